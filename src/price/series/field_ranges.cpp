/*
 * Computes the lowest and highest value of each field slot, over the whole history or over a
 * stretch of time, for use as scales. A scan starts from empty ranges, widens them bar by bar,
 * then gives slots of one scale group a common range and at last adds margins to the price group.
 * That order matters, because margins are a share of the joined range. Results go into the
 * history's Field* or View* arrays, which can also be saved and put back.
 */
#include "price/series/field_ranges.h"

#include <algorithm>
#include <array>

#include "foundation/program/program_flags.h"
#include "price/history/price_history.h"

namespace pendrel {

namespace {

using Ranges = std::array<double, kSlotCount>;

// Group 1 is the one that gets margins; group 100 is set to 0..100 when a full scan finishes. 100
// is also the last group that JoinScaleGroups visits.
constexpr int kPriceGroup = 1;
constexpr int kPercentGroup = 100;

bool Used(const TTime_Set& history, int slot) {
  return !history.FieldNames[slot].empty();
}
int Group(const TTime_Set& history, int slot) {
  return history.Slots.ScaleGroup[slot];
}

void Widen(const TSingle_Time_Set& bar, Ranges& lo, Ranges& hi) {
  for (int s = 0; s < kSlotCount; ++s) {
    const double v = bar.Fields[s];
    // A missing value must not reach min or max, or it would stretch the scale to the marker
    // itself.
    if (IsMissing(v)) continue;
    lo[s] = std::min(lo[s], v);
    hi[s] = std::max(hi[s], v);
  }
}

// Takes two passes per group: collect the common range, then hand it to each member. Slots with
// 10..20 and 5..12 in one group both end at 5..20. Unused slots neither add to the range nor
// receive it, and a slot whose group is outside 1..100 keeps its own.
void JoinScaleGroups(const TTime_Set& history, Ranges& lo, Ranges& hi) {
  for (int g = 1; g <= kPercentGroup; ++g) {
    double gl = kEmptyRangeMin;
    double gh = kEmptyRangeMax;
    bool any = false;
    for (int s = 0; s < kSlotCount; ++s) {
      if (!Used(history, s) || Group(history, s) != g) continue;
      any = true;
      gl = std::min(gl, lo[s]);
      gh = std::max(gh, hi[s]);
    }
    if (!any) continue;
    for (int s = 0; s < kSlotCount; ++s) {
      if (!Used(history, s) || Group(history, s) != g) continue;
      lo[s] = gl;
      hi[s] = gh;
    }
  }
}

void ApplyPriceMargins(const TTime_Set& history, Ranges& lo, Ranges& hi) {
  const double above = Program().ExpandMaxVForClose;
  const double below = Program().ExpandMinVForClose;
  for (int s = 0; s < kSlotCount; ++s) {
    // A flat or still empty range is skipped, as it has no height to take a share of.
    if (!Used(history, s) || Group(history, s) != kPriceGroup || !(lo[s] < hi[s])) continue;
    // One hundredth of the height, taken before either bound moves. For 100..200 d is 1, so a
    // setting of 10 adds 5 above and gives 205.
    const double d = (hi[s] - lo[s]) / 100;
    hi[s] += above * d / 2;
    lo[s] = MarginBelow(below * d / 2, lo[s]);
  }
}

// 0 to 0 without bars; the empty range otherwise. False when there is
// nothing more to do (no bars or a single one).
bool StartRanges(const TTime_Set& history, Ranges& lo, Ranges& hi) {
  lo.fill(0);
  hi.fill(0);
  const std::int32_t n = history.BarCount();
  if (n == 0) return false;
  lo.fill(kEmptyRangeMin);
  hi.fill(kEmptyRangeMax);
  // A single bar returns false too, but leaves the empty range behind, not zeros.
  return n > 1;
}

}  // namespace

// Keeps the margin from carrying the bound to zero or across it, by halving it up to three times.
// For value 3 and margin 10, the results -7 and -2 are refused and 2.5 gives 0.5. If the fourth
// try fails as well, or the value is 0, the bound becomes 0.
double MarginBelow(double margin, double value) {
  for (int i = 0; i < 4; ++i) {
    if ((value - margin) * value > 0) return value - margin;
    margin /= 2;
  }
  return 0;
}

// The history's ranges are reset at once, but the scan gathers in its own copies; the history sees
// the result at Finish.
TFieldRangeScan::TFieldRangeScan(TTime_Set& history) : history_(history) {
  widens_ = StartRanges(history, history.FieldMin, history.FieldMax);
  low_ = history.FieldMin;
  high_ = history.FieldMax;
}

void TFieldRangeScan::Add(const TSingle_Time_Set& bar) {
  Widen(bar, low_, high_);
}

void TFieldRangeScan::Finish() {
  Ranges& lo = history_.FieldMin;
  Ranges& hi = history_.FieldMax;
  lo = low_;
  hi = high_;
  JoinScaleGroups(history_, lo, hi);
  for (int s = 0; s < kSlotCount; ++s) {
    if (Used(history_, s) && Group(history_, s) == kPercentGroup) {
      lo[s] = 0;
      hi[s] = 100;
    }
  }
  // Copied after the join and the fixed per cent range, yet before the margins, which would
  // otherwise be included.
  history_.FieldMinUnpadded = lo;
  history_.FieldMaxUnpadded = hi;
  ApplyPriceMargins(history_, lo, hi);
}

void ComputeFieldRanges(TTime_Set& history) {
  TFieldRangeScan scan(history);
  if (!scan.Widens()) return;
  const std::int32_t n = history.BarCount();
  for (std::int32_t i = 1; i <= n; ++i) {
    TSingle_Time_Set* bar = history.Bar(i);
    scan.Add(*bar);
    // At the two ends this asks for bars 0 and n + 1, so Bar must accept both numbers.
    bar->Prev = history.Bar(i - 1);
    bar->Next = history.Bar(i + 1);
  }
  scan.Finish();
}

void ComputeFieldRangesInTime(TTime_Set& history, bool margins, double t1, double t2, double t3) {
  Ranges& lo = history.ViewMin;
  Ranges& hi = history.ViewMax;
  if (!StartRanges(history, lo, hi)) return;
  const std::int32_t n = history.BarCount();
  if (margins) {
    for (std::int32_t i = 1; i <= n; ++i) {
      const double m = history.Bar(i)->Moment;
      if (m < t1 || m > t2) continue;
      // Moves the start back by some bars from the first one in view: bar 50 with a margin of 5
      // starts at bar 45. The inner max ignores a negative setting, the outer one stops at bar 1.
      const std::int32_t back = std::max(1, i - std::max(0, Program().LbcViewLeftMargin));
      t1 = std::min(t1, history.Bar(back)->Moment);
      break;
    }
  }
  for (std::int32_t i = 1; i <= n; ++i) {
    const TSingle_Time_Set& bar = *history.Bar(i);
    // t3 is a second upper limit, so the earlier of t2 and t3 ends the stretch.
    if (bar.Moment < t1 || bar.Moment > t2 || bar.Moment > t3) continue;
    Widen(bar, lo, hi);
  }
  JoinScaleGroups(history, lo, hi);
  if (margins) ApplyPriceMargins(history, lo, hi);
}

// There is one saved set per history, so a second save overwrites the first.
void SaveFieldRanges(TTime_Set& history) {
  history.SavedFieldMin = history.FieldMin;
  history.SavedFieldMax = history.FieldMax;
  history.SavedViewMin = history.ViewMin;
  history.SavedViewMax = history.ViewMax;
}

void RestoreFieldRanges(TTime_Set& history) {
  history.FieldMin = history.SavedFieldMin;
  history.FieldMax = history.SavedFieldMax;
  history.ViewMin = history.SavedViewMin;
  history.ViewMax = history.SavedViewMax;
}

void WidenMainPanelScales(TTime_Set& history, double lo, double hi) {
  const auto widen = [&](double& vmin, double& vmax) {
    if (vmin < vmax) {
      vmin = std::min(vmin, lo);
      vmax = std::max(vmax, hi);
    } else {
      // An empty or flat range is replaced instead of widened, so its old bounds leave no trace.
      vmin = lo;
      vmax = hi;
    }
  };
  for (std::size_t k = 0; k < static_cast<std::size_t>(kSlotCount); ++k) {
    if (history.FieldNames[k].empty() || history.Slots.ScaleGroup[k] != 1) continue;
    widen(history.ViewMin[k], history.ViewMax[k]);
    widen(history.FieldMin[k], history.FieldMax[k]);
  }
}

static_assert(kSlotCount == 16);

// Copies the four ranges now and puts them back when the object goes out of scope, also on an
// early return. The copies live in the object, so scopes may nest and the Saved* arrays stay free.
// The history must outlive it.
TKeptFieldRanges::TKeptFieldRanges(TTime_Set& history)
    : history_(history),
      field_min_(history.FieldMin),
      field_max_(history.FieldMax),
      view_min_(history.ViewMin),
      view_max_(history.ViewMax) {}

TKeptFieldRanges::~TKeptFieldRanges() {
  history_.FieldMin = field_min_;
  history_.FieldMax = field_max_;
  history_.ViewMin = view_min_;
  history_.ViewMax = view_max_;
}

}  // namespace pendrel
