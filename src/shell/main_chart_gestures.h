#pragma once
// The arithmetic behind the main chart's mouse: pixels onto the viewed
// axis, the pan that keeps the pressed moment under the pointer, the zoom
// range of a drag, the least view width and where the cursor stands against
// the learning border. Plain numbers only, so the window's handlers stay a
// sequence of steps over these.
#include <cstdint>
#include <string>

namespace pendrel {

// The x of a press point while no press is in progress.
inline constexpr std::int32_t kNoPress = -10000;
// Moments and prices of 1e10 or more are none.
bool NoChartValue(double value);

// A release fewer than 5 pixels across from the press is a click.
bool IsClickRelease(std::int32_t press_x, std::int32_t release_x);

// x across [left, right] onto [first, last] linearly; `first` for a
// rectangle of no width.
double PixelToAxis(std::int32_t x, std::int32_t left, std::int32_t right, double first,
                   double last);
// y down [top, bottom] onto [high, low] linearly; 1e10 for a rectangle of
// no height.
double PixelToPrice(std::int32_t y, std::int32_t top, std::int32_t bottom, double high, double low);

struct TAxisSpan {
  double First = 0;
  double Last = 0;
};
// The view after panning: `anchor` (the value under the press) under x,
// `span` wide across [left, right].
TAxisSpan PannedSpan(double anchor, double span, std::int32_t x, std::int32_t left,
                     std::int32_t right);

// A fractional time-axis position rounded to an entry of 1 .. entries - 1.
std::int32_t AxisEntry(double position, std::int32_t entries);

struct TEntrySpan {
  std::int32_t First = 1;
  std::int32_t Last = 1;
};
// The viewed axis positions kept at least 4 apart: the last moves 4 on
// (held to 1 .. entries - 1), then, still too narrow, the first 4 back.
TEntrySpan WidenToMinimumView(std::int32_t first, std::int32_t last, std::int32_t entries);

// The ends of a zoom drag held to lo..hi and put in order; false when they
// lie fewer than 2 steps apart, which leaves the view as it is.
bool ZoomRange(std::int32_t a, std::int32_t b, std::int32_t lo, std::int32_t hi, TEntrySpan& out);

// The suffix of the status line's moment and the colour (0x00BBGGRR) it is
// painted in: "  Training" blue at or before the learning border (always
// without one), "  Testing" red after it, " Forecasting" fuchsia after it
// and after the last bar.
struct TCursorPlace {
  std::string Suffix;
  std::uint32_t Colour = 0;
};
inline constexpr std::uint32_t kTrainingColour = 0xFF0000;
inline constexpr std::uint32_t kTestingColour = 0x0000FF;
inline constexpr std::uint32_t kForecastingColour = 0xFF00FF;
TCursorPlace CursorPlace(double moment, double lbc, double last_bar);

}  // namespace pendrel
