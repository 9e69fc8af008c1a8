#pragma once
// The pixel arithmetic of the neural-net results panel: the view range is a
// range of main-chart pixels (1 .. chart width); the panel's view buttons
// move and widen it, a drag on a diagram sets it, and the diagrams map
// their own x positions onto main-chart pixels and moments.
//
//   TNNViewRange view{first, last};
//   if (ZoomInView(view, chart_width)) { /* calculate the new view */ }
#include <cstdint>
#include <string>

#include "models/neural/workspace/nn_workspace.h"

namespace pendrel {

// A drag of at most this many main-chart pixels is a click.
inline constexpr std::int32_t kNNClickPixels = 5;
// The longest panel caption, " Results Panel: " included.
inline constexpr std::size_t kResultsCaptionRoom = 66;

// The view buttons. Each moves the sides by a share of the width w = last -
// first (rounded to the nearest pixel) and applies the new range only when
// its rule holds; false, the range as it was, otherwise.
//
// 6.5 % out at each side, a side that would not move moving out by 1, held
// to 1..chart width; applied from a width of 3.
bool ZoomOutView(TNNViewRange& view, std::int32_t chart_width);
// 6.5 % in at each side, held to 1..chart width; applied from a width of 5.
bool ZoomInView(TNNViewRange& view, std::int32_t chart_width);
// 6 % to the right (or left), a side that would not move moving by 1;
// applied when the range stays inside the chart with a width of 5 or more.
bool ShiftViewRightBy(TNNViewRange& view, std::int32_t chart_width);
bool ShiftViewLeftBy(TNNViewRange& view, std::int32_t chart_width);
// From the LBC's pixel to the chart's right edge; when that is narrower
// than 5 pixels, the last 10 pixels of the chart.
TNNViewRange AllTestingPoints(std::int32_t lbc_pixel, std::int32_t chart_width);

// The end of a drag on a diagram, both ends as main-chart pixels: a new
// view range (sides in order, held to 1..chart width) when they lie more
// than kNNClickPixels apart, otherwise a click (the range as it was).
struct TNNDragEnd {
  bool Click = true;
  TNNViewRange View;
};
TNNDragEnd ResolveDrag(std::int32_t start_pixel, std::int32_t end_pixel, TNNViewRange view,
                       std::int32_t chart_width);

// The moment of a main-chart pixel (1 .. chart width mapped linearly onto
// first .. last moment of the visible span), and the pixel of a moment.
double ChartPixelToMoment(double pixel, std::int32_t chart_width, double first_moment,
                          double last_moment);
double MomentToChartPixel(double moment, std::int32_t chart_width, double first_moment,
                          double last_moment);
// A diagram's x (0 .. width - 1) mapped onto main-chart pixels from .. to.
double DiagramToChartPixel(std::int32_t x, std::int32_t diagram_width, double from, double to);
// The reverse: the diagram x of a main-chart pixel.
double ChartPixelToDiagram(double pixel, std::int32_t diagram_width, double from, double to);

// Where a moment under the mouse lies: at or before the LBC, after it, or
// after the last bar; the status text appended and the status colour.
enum class TNNCursorZone { Training, Testing, Forecasting };
TNNCursorZone CursorZone(double moment, double lbc, double last_bar);
std::string CursorZoneText(TNNCursorZone zone);
std::uint32_t CursorZoneColor(TNNCursorZone zone);

// " Results Panel: " and the model caption, cut to kResultsCaptionRoom.
std::string ResultsPanelCaption(const std::string& model_caption);

}  // namespace pendrel
