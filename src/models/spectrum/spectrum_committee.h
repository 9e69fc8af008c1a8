#pragma once
// The spectrum committee: periodograms (components) taken at different
// learning borders or on different targets, each normalised to a mean of 1
// and overlaid on one logarithmic period axis, and the program's list of
// marked period intervals (CommitteeIntervals), which the neural-net cycles
// window reads. The window itself is models/spectrum/ui/committee_window.h.
#include <cstdint>
#include <vector>

#include "foundation/lists/xy_series_list.h"

namespace pendrel {

// The marked period intervals of the program, X the lower and Y the upper
// period in days; it outlives every window.
TQoraDoubleAndDoubleList& CommitteeIntervals();

// Divides the component's non-empty Y by their mean: Y x n / S, n the
// number of pairs and S the sum of the non-empty Y. A sum of 0 (or no
// non-empty Y) leaves the values as they are.
void NormaliseCommitteeComponent(TQoraDoubleAndDoubleList& pairs);

// The cycles the committee holds: the periods (days) of up to `count` of
// the strongest peaks of the components, strongest first. A peak is a point
// above the one before it and not below the one after it (the ends and
// empty values are never peaks); a peak within 3 % of the period of a
// stronger one already taken (the same cycle seen in another component) is
// passed over. Empty without components, peaks or a positive count.
std::vector<double> CommitteePeaks(const std::vector<const TQoraDoubleAndDoubleList*>& components,
                                   int count);

// The shown period range of the committee and the range of all components
// (days). The axis is logarithmic.
struct TCommitteeAxis {
  double PeriodMin = 1e36;
  double PeriodMax = -1e36;
  double ViewMin = 1e36;
  double ViewMax = -1e36;

  // Whether any component set the range.
  bool HasRange() const { return PeriodMin <= PeriodMax; }
  // The x of a period in x0..x1. A shown range of one period (or one that a
  // logarithm cannot take) puts every period in the middle.
  std::int32_t XOfPeriod(std::int32_t x0, std::int32_t x1, double period) const;
  // The period of an x, clamped to PeriodMin..PeriodMax; ViewMin for a range
  // of one period.
  double PeriodOfX(std::int32_t x0, std::int32_t x1, std::int32_t x) const;
  // The view ends move by `fraction` of the shown span: widen +1 moves them
  // apart, -1 together; shift +1 moves both to longer periods, -1 to
  // shorter. Each end is clamped to the whole range; nothing changes (false)
  // when the new span would be negative.
  bool Step(double fraction, int widen, int shift);
  void ShowAll() {
    ViewMin = PeriodMin;
    ViewMax = PeriodMax;
  }
};

// Component k's colour (0x00BBGGRR): red, blue, lime, aqua, black, purple,
// olive, teal, then again.
std::uint32_t CommitteeColour(std::int32_t k);

}  // namespace pendrel
