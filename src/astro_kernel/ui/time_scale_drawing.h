#pragma once
// The time scale below a chart: an axis line, ticks of three sizes, inclined
// labels, grid lines across the chart for major labels, marks where the
// market is closed, a header naming the date when the labels do not, and a
// split with a marker where the shown zone changes inside a short span.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "foundation/math/rect.h"

namespace pendrel {

namespace platform {
class TCanvas;
}
class TTradeTime;
class T_TZ;

extern const std::array<std::string_view, 12> EngMonthAbbrev;

// The UT moment shown at a pixel column, for charts that place bars by slot
// rather than by time. Empty: time runs linearly between the edges.
using TPixelMoment = std::function<double(int x)>;

// One scale in one offset (hours) from the UT moments t1 at the left edge to
// t2 at the right. `grid` may be nullptr; with `header` the date of the left
// edge is written under the labels when they do not name it.
void DrawTimeScaleLabels(const TTradeTime* record, platform::TCanvas& canvas, const TRect& rect,
                         const TPixelMoment& pixel_moment, bool header, const TRect* grid,
                         const std::string& font_name, double offset, double t1, double t2);

// The scale in the offsets of `zone` (`default_offset` where it has none),
// split at the zone change when a span under 270 days holds one.
void DrawTimeScale(const TTradeTime* record, platform::TCanvas& canvas, const TRect& rect,
                   const TPixelMoment& pixel_moment, const TRect* grid,
                   const std::string& font_name, const T_TZ& zone, double default_offset, double t1,
                   double t2);

// A scale along the right edge with time running down from `top_moment` to
// `bottom_moment` (UT, shown `offset` hours ahead). Where the grid positions
// differ, each label gets a dashed line between them in `grid_colour`.
void DrawVerticalTimeScale(const TTradeTime* record, platform::TCanvas& canvas, const TRect& rect,
                           double top_moment, double bottom_moment, double offset,
                           const std::string& font_name, int grid_x1, int grid_x2,
                           std::uint32_t grid_colour);

// Ticks and labels at every whole number from..to along the top edge.
void DrawNumberScale(platform::TCanvas& canvas, const TRect& rect, double from, double to);

}  // namespace pendrel
