#pragma once
// The vertical ranges of the sixteen field slots of a price history: over
// the whole history and over a span of time. Used slots (with a name) of one
// scale group share a range; group 1 is the price scale, which gets the
// margins of the program's ExpandMaxVForClose and ExpandMinVForClose, and
// group 100 the fixed percentage scale 0..100. An empty range is 1e22 to
// -1e22.
#include <array>
#include <cstdint>

namespace pendrel {

class TTime_Set;
class TSingle_Time_Set;

inline constexpr double kEmptyRangeMin = 1e22;
inline constexpr double kEmptyRangeMax = -1e22;

// FieldMin/FieldMax (with margins) and FieldMinUnpadded/FieldMaxUnpadded
// over every bar; the bars' Prev and Next links are rebuilt. No bars give 0
// to 0, one bar the empty range (links untouched).
void ComputeFieldRanges(TTime_Set& history);

// ComputeFieldRanges in steps, for a pass over the bars that does more: the
// history's ranges start at construction; when Widens(), every bar is
// added in order and Finish sets the ranges. The links are the caller's.
class TFieldRangeScan {
 public:
  explicit TFieldRangeScan(TTime_Set& history);
  // Two bars or more: without them the ranges are final at construction.
  bool Widens() const { return widens_; }
  void Add(const TSingle_Time_Set& bar);
  void Finish();

 private:
  TTime_Set& history_;
  // Kept apart from the history, so the bar records cannot alias them.
  std::array<double, 16> low_{}, high_{};
  bool widens_ = false;
};
// ViewMin/ViewMax over the bars with t1 <= moment <= t2 and moment <= t3.
// With margins the span starts the program's LbcViewLeftMargin bars before
// its first bar and the price scale gets its margins.
void ComputeFieldRangesInTime(TTime_Set& history, bool margins, double t1, double t2, double t3);
// Copies FieldMin, FieldMax, ViewMin and ViewMax to the saved arrays, and
// back.
void SaveFieldRanges(TTime_Set& history);
void RestoreFieldRanges(TTime_Set& history);
// Widens both scale pairs (FieldMin/FieldMax and ViewMin/ViewMax) of every
// named slot of scale group 1, the main price panel, to take in lo..hi; an
// unordered pair becomes lo..hi.
void WidenMainPanelScales(TTime_Set& history, double lo, double hi);
// The history's four scale arrays (FieldMin, FieldMax, ViewMin, ViewMax),
// put back when the keeper goes: a window that scales its own picture on
// the history leaves the main chart's ranges as they were.
class TKeptFieldRanges {
 public:
  explicit TKeptFieldRanges(TTime_Set& history);
  ~TKeptFieldRanges();
  TKeptFieldRanges(const TKeptFieldRanges&) = delete;
  TKeptFieldRanges& operator=(const TKeptFieldRanges&) = delete;

 private:
  TTime_Set& history_;
  std::array<double, 16> field_min_{}, field_max_{}, view_min_{}, view_max_{};
};

// `value` lowered by `margin`, halved up to three times so as not to reach
// or cross zero; 0 when even margin / 8 would.
double MarginBelow(double margin, double value);

}  // namespace pendrel
