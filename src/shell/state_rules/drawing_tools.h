#pragma once
// What the main window's drawing tools compute without a window: the point
// a click on the main chart gives the figure being drawn, and the planetary
// bar figures seeded from a cycle of the planetary time scale so that they
// stand on the chart without a click.
#include <cstdint>
#include <memory>
#include <optional>

#include "foundation/math/rect.h"

namespace pendrel {

class TPlanetary_T;
class TPrimitive;
class TTime_Set;

// The main chart's scales as the last paint left them: the price panel, its
// prices from the bottom row up to the top row, and the axis values across
// it (moments in the time view, axis positions in the bar view).
struct TChartScales {
  TRect Plot;
  double PriceLow = 0;
  double PriceHigh = 0;
  double AxisFirst = 0;
  double AxisLast = 0;
};

struct TClickPoint {
  double Price = 0;
  double Time = 0;
};

// The point a press or release at (x, y) hands the figure: its price from
// the pixel row over the price scale; its time the mouse moment in the time
// view (view_mode 0), the axis position under the column in the bar view
// (1). None while the mouse is off the chart (moment or price 1e10) or the
// panel has no height.
std::optional<TClickPoint> FigureClickPoint(std::uint8_t view_mode, double mouse_moment,
                                            double mouse_price, int x, int y,
                                            const TChartScales& chart);

// The colour moved 35 % further away from white, channel by channel: the
// second bar figure of a pair, one shade deeper than the first.
std::uint32_t DeeperTint(std::uint32_t colour);

// The bar colours of a new planetary bar figure.
inline constexpr std::int32_t kPlanetaryBarPlus = 0xD3FFD5;
inline constexpr std::int32_t kPlanetaryBarMinus = 0xD3D4FF;

// A planetary bar figure (kind 13, sub-kind 100) of the pair (body1,
// body2) for the history, placed and locked: it starts at the moment
// nearest the last bar at which the pair's planetary time passes one of the
// degrees origin, origin + step, ... (looked for up to five cycles of the
// pair back, within the history) and ends where the planetary time has
// grown by `width` degrees. The anchors' prices are the last bar's Close;
// in the bar view (view_mode 1) their times are time-axis positions. None
// for an empty history, a step that is not positive, a scale without
// values for the pair, or no boundary within the history.
std::unique_ptr<TPrimitive> SeedPlanetaryBar(TTime_Set& history, TPlanetary_T& scale,
                                             std::uint8_t view_mode, int body1, int body2, int step,
                                             double width, double origin, int kind);

}  // namespace pendrel
