#pragma once
// What the Ruro Zuduv picker computes: a price cycle given by two
// consecutive tops, set from a mouse drag between two tops, bottoms,
// beginnings or half-way points, its view ranges in the 'Time' and 'Bar'
// views, and the cycle event it returns.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "events/records/event_records.h"

namespace pendrel {

// 'Mouse Action': what the two ends of a drag stand on.
inline constexpr int kPickTop = 0;
inline constexpr int kPickBottom = 1;
inline constexpr int kPickBeginning = 2;
inline constexpr int kPickHalfWay = 3;

// The picker's views: a time range (Julian centuries) and a range of the
// price history's time-axis entries; moments map to pixels by the time
// range in both, and to axis positions by the two ranges together.
struct TPickerView {
  double Start = 0;
  double End = 0;
  std::int32_t First = 1;
  std::int32_t Last = 1;
  // The axis position of a moment; Start itself when the range is empty.
  double PositionOf(double moment) const;
  double MomentAtPixel(std::int32_t left, std::int32_t right, std::int32_t x) const;
};

struct TPickedCycle {
  double Top1 = 1e10;  // 1e10: no cycle
  double Top2 = 1e10;
  bool Reversed = false;  // the drag went from right to left

  bool Exists() const { return Top1 < 1e10; }
  void Clear() { *this = {}; }
  double Period() const { return Top2 - Top1; }
  // The cycle of a drag from moment t1 to t2 (no cycle when they are one):
  // ordered, Reversed when swapped, both ends moved onto tops by the action:
  // a bottom lies half a period, a beginning a quarter and a half-way point
  // three quarters before the next top.
  void SetFromDrag(double t1, double t2, int action);
  // 'Shift Cycle': the first top to the moment, the period kept.
  void ShiftTo(double moment);
};

// The event of the cycle (kind 30) by MakeCycleEvent: in the 'Time' view
// the reference top (the later one after a right-to-left drag) and the
// period in days; in the 'Bar' view the reference's axis position and the
// negative period in axis entries. False without a cycle.
bool MakePickedCycleEvent(const TPickedCycle& cycle, bool bar_view, const TPickerView& view,
                          TEventDef& event);

// The moments t = Top1 + k P + offset (k = -2000..2000) inside start..end,
// in order; offset 0 tops, P / 2 bottoms, -P / 4 beginnings, -3 P / 4
// half-way points.
std::vector<double> CycleMoments(const TPickedCycle& cycle, double offset, double start,
                                 double end);
// The sine of the cycle's phase at the moment: 90 degrees at Top1, 450 at
// Top2, so the wave peaks at the tops.
double CycleSine(const TPickedCycle& cycle, double moment);

// A new range low..high for one of the views, clamped to whole..whole_end
// and ordered; nothing when it spans less than `minimum`.
std::optional<std::pair<double, double>> ClampPickerRange(double a, double b, double whole_start,
                                                          double whole_end, double minimum);
// The view buttons on a range: 0 wider, 1 narrower (6.5 % of the width each
// side), 2 later, 3 earlier (6.5 %).
std::pair<double, double> StepPickerRange(double start, double end, int button);

}  // namespace pendrel
