/*
 * Does the arithmetic of a zoomable chart view: changing the visible pixel range, turning a mouse
 * drag into a range, and converting between pixels and moments. Chart pixels count from 1 to the
 * chart width, while diagram pixels count from 0. The zoom and shift functions build a candidate
 * range and store it only if it passes their checks, so a false result leaves the view untouched.
 */
#include "models/neural/workspace/nn_view_range.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace pendrel {

namespace {

constexpr double kZoomShare = 0.065;
constexpr double kShiftShare = 0.06;
constexpr std::int32_t kMinViewWidth = 5;
constexpr std::int32_t kMinZoomOutWidth = 3;
constexpr std::int32_t kLastPixelsShown = 10;

// The step is a rounded share of the visible width, so wide views move faster: a width of 200
// gives 13 pixels for zooming and 12 for shifting.
std::int32_t Share(const TNNViewRange& view, double share) {
  return static_cast<std::int32_t>(std::nearbyint(share * (view.Last - view.First)));
}

}  // namespace

bool ZoomOutView(TNNViewRange& view, std::int32_t chart_width) {
  const std::int32_t d = Share(view, kZoomShare);
  TNNViewRange next{view.First - std::max(d, 1), view.Last + std::max(d, 1)};
  // Each end is held to the chart separately, so a view touching one edge still grows at the
  // other.
  next.First = std::clamp(next.First, 1, std::max(chart_width, 1));
  next.Last = std::clamp(next.Last, 1, std::max(chart_width, 1));
  if (next.Last - next.First < kMinZoomOutWidth) return false;
  view = next;
  return true;
}

bool ZoomInView(TNNViewRange& view, std::int32_t chart_width) {
  const std::int32_t d = Share(view, kZoomShare);
  const TNNViewRange next{std::max(view.First + d, 1), std::min(view.Last - d, chart_width)};
  if (next.Last - next.First < kMinViewWidth) return false;
  view = next;
  return true;
}

bool ShiftViewRightBy(TNNViewRange& view, std::int32_t chart_width) {
  const std::int32_t d = std::max(Share(view, kShiftShare), 1);
  const TNNViewRange next{std::max(view.First + d, 1), view.Last + d};
  // A shift that would pass the edge is refused, not shortened: 1..101 moves by 6, so it needs a
  // chart at least 107 wide.
  if (next.Last > chart_width || next.Last - next.First < kMinViewWidth) return false;
  view = next;
  return true;
}

bool ShiftViewLeftBy(TNNViewRange& view, std::int32_t chart_width) {
  const std::int32_t d = std::max(Share(view, kShiftShare), 1);
  const TNNViewRange next{view.First - d, std::min(view.Last - d, chart_width)};
  if (next.First < 1 || next.Last - next.First < kMinViewWidth) return false;
  view = next;
  return true;
}

TNNViewRange AllTestingPoints(std::int32_t lbc_pixel, std::int32_t chart_width) {
  TNNViewRange view{lbc_pixel, chart_width};
  // With the LBC at 498 on a chart 500 wide, the two pixels left are too few to show, so the view
  // starts at 490.
  if (view.Last - view.First < kMinViewWidth)
    view.First = std::max(chart_width - kLastPixelsShown, 1);
  return view;
}

TNNDragEnd ResolveDrag(std::int32_t start_pixel, std::int32_t end_pixel, TNNViewRange view,
                       std::int32_t chart_width) {
  TNNDragEnd end;
  end.View = view;
  if (std::abs(start_pixel - end_pixel) > kNNClickPixels) {
    end.Click = false;
    end.View = {std::min(start_pixel, end_pixel), std::max(start_pixel, end_pixel)};
  }
  // The limits apply to a click as well, where the view handed in is returned apart from this
  // trimming.
  end.View.First = std::max(end.View.First, 1);
  end.View.Last = std::min(end.View.Last, chart_width);
  return end;
}

double ChartPixelToMoment(double pixel, std::int32_t chart_width, double first_moment,
                          double last_moment) {
  if (chart_width <= 1) return first_moment;
  // Pixel 1 is the first moment and pixel chart_width the last, hence the two "- 1". At width 101
  // over moments 0 to 50, pixel 51 gives 25, and MomentToChartPixel turns 25 back into 51.
  return first_moment + (pixel - 1) * (last_moment - first_moment) / (chart_width - 1);
}

double MomentToChartPixel(double moment, std::int32_t chart_width, double first_moment,
                          double last_moment) {
  if (last_moment == first_moment) return 1;
  return 1 + (moment - first_moment) * (chart_width - 1) / (last_moment - first_moment);
}

double DiagramToChartPixel(std::int32_t x, std::int32_t diagram_width, double from, double to) {
  if (diagram_width <= 1) return from;
  return from + x * (to - from) / (diagram_width - 1);
}

double ChartPixelToDiagram(double pixel, std::int32_t diagram_width, double from, double to) {
  if (to == from) return 0;
  return (pixel - from) * (diagram_width - 1) / (to - from);
}

TNNCursorZone CursorZone(double moment, double lbc, double last_bar) {
  // Tested first, so a moment after the last bar is forecasting even if the LBC lies later still.
  // A moment exactly on the LBC belongs to training.
  if (moment > last_bar) return TNNCursorZone::Forecasting;
  return moment <= lbc ? TNNCursorZone::Training : TNNCursorZone::Testing;
}

std::string CursorZoneText(TNNCursorZone zone) {
  switch (zone) {
    case TNNCursorZone::Training:
      return "  Training";
    case TNNCursorZone::Testing:
      return "  Testing";
    case TNNCursorZone::Forecasting:
      break;
  }
  return " Forecasting";
}

std::uint32_t CursorZoneColor(TNNCursorZone zone) {
  switch (zone) {
    case TNNCursorZone::Training:
      // The colour values hold blue in the high byte and red in the low one.
      return 0xFF0000;  // blue
    case TNNCursorZone::Testing:
      return 0x0000FF;  // red
    case TNNCursorZone::Forecasting:
      break;
  }
  return 0xFF00FF;  // magenta
}

std::string ResultsPanelCaption(const std::string& model_caption) {
  // The 16 characters of the prefix count towards the limit, so a long model caption is what gets
  // cut.
  return (" Results Panel: " + model_caption).substr(0, kResultsCaptionRoom);
}

}  // namespace pendrel
