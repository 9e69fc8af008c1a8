/*
 * Turns a mouse drag into a price cycle and the cycle into an event, a set of moments or a sine
 * value. SetFromDrag reduces each kind of drag to two consecutive tops, so the later steps work
 * from Top1 and the period alone, apart from the reference top chosen by Reversed. The range
 * functions work on plain numbers and keep no state.
 */
#include "models/spectrum/cycle_picker.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "events/definitions/event_templates.h"

namespace pendrel {

namespace {
constexpr double kDaysPerCentury = 36525;
constexpr std::int32_t kCycleLineCount = 2000;
}  // namespace

double TPickerView::PositionOf(double moment) const {
  if (End == Start) return First;
  // Linear between the two ranges: halfway through the time range, with First = 1 and Last = 101,
  // the position is 51. Moments outside the range are extrapolated.
  return First + (Last - First) * (moment - Start) / (End - Start);
}

double TPickerView::MomentAtPixel(std::int32_t left, std::int32_t right, std::int32_t x) const {
  if (right == left) return Start;
  return Start + (End - Start) * (x - left) / (right - left);
}

void TPickedCycle::SetFromDrag(double t1, double t2, int action) {
  // Clearing first means that a drag of no length leaves no cycle behind.
  Clear();
  if (t1 == t2) return;
  Reversed = t2 < t1;
  Top1 = std::min(t1, t2);
  Top2 = std::max(t1, t2);
  const double d = Top2 - Top1;
  double shift = 0;
  switch (action) {
    case kPickBottom:
      shift = d / 2;
      break;
    case kPickBeginning:
      shift = d / 4;
      break;
    case kPickHalfWay:
      shift = 3 * d / 4;
      break;
    default:
      break;
  }
  // Both ends move by the same amount, so the period stays. A drag between bottoms from 10 to 2 is
  // ordered to 2 and 10, shifted by 4, and gives tops at 6 and 14 with Reversed set.
  Top1 += shift;
  Top2 += shift;
}

void TPickedCycle::ShiftTo(double moment) {
  if (!Exists()) return;
  // Read before Top1 changes, since the period is the difference of the tops.
  const double period = Period();
  Top1 = moment;
  Top2 = moment + period;
}

bool MakePickedCycleEvent(const TPickedCycle& cycle, bool bar_view, const TPickerView& view,
                          TEventDef& event) {
  if (!cycle.Exists()) return false;
  const double reference = cycle.Reversed ? cycle.Top2 : cycle.Top1;
  if (bar_view) {
    // Tops at positions 40 and 60 give -20; the minus sign marks a period in axis entries.
    const double period = -(view.PositionOf(cycle.Top2) - view.PositionOf(cycle.Top1));
    MakeCycleEvent(event, period, view.PositionOf(reference));
  } else {
    MakeCycleEvent(event, cycle.Period() * kDaysPerCentury, reference);
  }
  return true;
}

std::vector<double> CycleMoments(const TPickedCycle& cycle, double offset, double start,
                                 double end) {
  std::vector<double> moments;
  const double p = cycle.Period();
  if (!cycle.Exists() || !(p > 0)) return moments;
  for (std::int32_t k = -kCycleLineCount; k <= kCycleLineCount; ++k) {
    // Each moment is computed from Top1, not from the one before, so rounding errors do not add
    // up.
    const double t = cycle.Top1 + k * p + offset;
    if (t >= start && t <= end) moments.push_back(t);
  }
  return moments;
}

double CycleSine(const TPickedCycle& cycle, double moment) {
  const double p = cycle.Period();
  // A cleared cycle has both tops at 1e10, hence period 0, and gives 0 here.
  if (!(p > 0)) return 0;
  const double degrees = 90 + 360 * (moment - cycle.Top1) / p;
  return std::sin(degrees * std::numbers::pi / 180);
}

std::optional<std::pair<double, double>> ClampPickerRange(double a, double b, double whole_start,
                                                          double whole_end, double minimum) {
  const double low = std::min(whole_start, whole_end);
  const double high = std::max(whole_start, whole_end);
  const double x1 = std::clamp(std::min(a, b), low, high);
  const double x2 = std::clamp(std::max(a, b), low, high);
  // A range wholly outside the limits collapses onto one edge, and any positive minimum refuses
  // it. With limits 0..10, the ends 14 and 8 become 8..10.
  if (x2 - x1 < minimum) return std::nullopt;
  return std::make_pair(x1, x2);
}

std::pair<double, double> StepPickerRange(double start, double end, int button) {
  // The step follows the current width, so narrower does not exactly undo wider: 100 grows to 113
  // and then shrinks to 98.31.
  const double d = 0.065 * (end - start);
  switch (button) {
    case 0:
      return {start - d, end + d};
    case 1:
      return {start + d, end - d};
    case 2:
      return {start + d, end + d};
    case 3:
      return {start - d, end - d};
    default:
      return {start, end};
  }
}

}  // namespace pendrel
