#pragma once
// The value scales of the chart windows: a vertical axis with a power-of-ten
// tick step that writes large values in thousands, millions or billions, its
// horizontal sister with upward labels, an axis whose marks the caller
// gives, and a logarithmic axis of cycle periods built on it. They draw
// through the canvas inside a rectangle and keep no state.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/math/rect.h"

namespace pendrel {

namespace platform {
class TCanvas;
}
class TQoraDoubleAndStringList;

// The ticks i / S, Lo <= i <= Hi, of a scale Min..Max (those in [Min, Max)).
struct TAxisTicks {
  bool found = false;  // false: no step in 500 tries (a zero or negative range)
  double step = 1;     // S
  std::int64_t lo = 0, hi = 0;
  std::vector<double> values;
};
TAxisTicks AxisTicks(double min, double max);

// Side 0: at the left edge, 1: at the right edge. With empty units a Max
// above 5e4, 5e5 or 5e8 is written in " K", " M" or " B".
void DrawValueAxis(platform::TCanvas& canvas, const TRect& r, std::uint8_t side, double min,
                   double max, std::string units);
// Along the top (side 0) or bottom (1) edge, labels written upward.
void DrawValueAxisVertical(platform::TCanvas& canvas, const TRect& r, const std::string& units,
                           double min, double max, std::int32_t side);
// Along the top edge: each mark's value is its position on min..max and its
// text its label ("", " " or "-": a short tick; "*": a yellow triangle),
// written at the program's axis label angle.
void DrawLabelAxis(platform::TCanvas& canvas, const TRect& r, const TQoraDoubleAndStringList& marks,
                   double min, double max);
// The marks of a logarithmic period axis on left..right: kind 0 the periods
// of a day to a century, kind 1 round numbers followed by `units`; at most
// 25, the first 11 with their texts. No marks unless 0 < min < max.
void PeriodAxisMarks(std::uint8_t kind, const std::string& units, double min, double max,
                     std::int32_t left, std::int32_t right, TQoraDoubleAndStringList& marks);
void DrawPeriodAxis(platform::TCanvas& canvas, const TRect& r, std::uint8_t kind,
                    const std::string& units, double min, double max);
// x of `value` on the logarithmic scale min..max over left..right.
double PeriodAxisPos(std::int32_t left, std::int32_t right, double value, double min, double max);

}  // namespace pendrel
