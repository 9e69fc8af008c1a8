#pragma once
// The arithmetic of the time frame of the program's per-bar table: the tick
// sizes the user chooses the bar step from, and the two rules that turn a
// range and a step into a bar count. The Time Frame window applies them.
#include <array>
#include <cstdint>
#include <string_view>

namespace pendrel {

struct TTickSize {
  std::string_view Name;
  double Days = 0;
};

inline constexpr int kTickSizeCount = 26;
// From "1 sec" to "1 y", in the order of the window's list.
extern const std::array<TTickSize, kTickSizeCount> kTickSizes;

// The bar step of tick size 0..25 in Julian centuries.
double TickStep(int index);
// The tick size nearest to a bar step (centuries): the smallest relative
// difference |days - step| / days, the first of equal ones.
int NearestTickSize(double step);

// A bar count with the grid step that goes with it (centuries).
struct TBarGrid {
  std::int32_t Bars = 1;
  double Step = 0;
};

// Rule A, for a range whose ends lie on the bars: one bar on each step and
// on both ends, N = round(range / step) + 1, the step becoming range / (N -
// 1); beyond the table's 10,000,000 bars N is that and the step range /
// 9,999,999.
TBarGrid GridWithBothEnds(double range, double step);
// Rule B: N = round(range / step), held to 1 .. 10,000,000; the step is
// kept as it is. A step longer than twice the range still gives one bar.
TBarGrid GridOfSteps(double range, double step);

}  // namespace pendrel
