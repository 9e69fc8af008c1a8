/*
 * Turns a mouse position into a figure's anchor point, deepens a colour and builds planetary bar
 * figures already placed. The seeding reads the time scale in both directions: a moment gives a
 * planetary time, and a wanted planetary time gives back a moment. A value of 1e10 or more means
 * none, and the seeding tests each scale reading for it before building on it.
 */
#include "shell/state_rules/drawing_tools.h"

#include <cmath>
#include <utility>
#include <vector>

#include "astro_kernel/time/planetary_time.h"
#include "figures/primitive.h"
#include "foundation/chart/object_cycles.h"
#include "foundation/math/angle_math.h"
#include "foundation/text/packed_dms.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"
#include "shell/main_chart_gestures.h"

namespace pendrel {

namespace {

constexpr double kNone = 1e10;
// Cycles of the pair looked back for a boundary within the history.
constexpr int kSeedPasses = 5;
constexpr int kPlanetaryBarKind = 13;
constexpr std::uint8_t kPlanetaryBarSubKind = 100;

// The finite test comes first because NaN fails every comparison and would otherwise pass as a
// value.
bool IsNone(double value) {
  return !std::isfinite(value) || std::fabs(value) >= kNone;
}

}  // namespace

std::optional<TClickPoint> FigureClickPoint(std::uint8_t view_mode, double mouse_moment,
                                            double mouse_price, int x, int y,
                                            const TChartScales& chart) {
  // The moment is required in the bar view too, although the time then comes from x: it tells
  // whether the mouse is on the chart.
  if (IsNone(mouse_moment) || IsNone(mouse_price)) return std::nullopt;
  const double price =
      PixelToPrice(y, chart.Plot.Top, chart.Plot.Bottom, chart.PriceHigh, chart.PriceLow);
  if (IsNone(price)) return std::nullopt;
  const double time = view_mode == 1 ? PixelToAxis(x, chart.Plot.Left, chart.Plot.Right,
                                                   chart.AxisFirst, chart.AxisLast)
                                     : mouse_moment;
  return TClickPoint{price, time};
}

std::uint32_t DeeperTint(std::uint32_t colour) {
  // White at 0, the colour at 100: 135 lies 35 % beyond it.
  return ColorByValue(0xFFFFFF, colour, 0.0, 100.0, 135.0);
}

std::unique_ptr<TPrimitive> SeedPlanetaryBar(TTime_Set& history, TPlanetary_T& scale,
                                             std::uint8_t view_mode, int body1, int body2, int step,
                                             double width, double origin, int kind) {
  const std::int32_t count = history.BarCount();
  if (count == 0 || step <= 0) return nullptr;
  const double first = history.Bar(1)->Moment;
  const double last = history.Bar(count)->Moment;
  const double longitude = PackedDMSToDecimal(history.DLongitude);
  const double latitude = PackedDMSToDecimal(history.DLatitude);
  const double period = PairCyclePeriod(body1, body2, 0);

  double t = last;
  // (distance from the last bar, moment) of every boundary found.
  std::vector<std::pair<double, double>> boundaries;
  for (int pass = 0; pass < kSeedPasses; ++pass) {
    const double p = scale.PlanetaryTime(body1, body2, longitude, latitude, t, kind);
    if (IsNone(p)) return nullptr;
    // The division drops the remainder: step 90 tries four degrees, step 100 only three, and a
    // step above 360 none, which ends in no figure.
    for (int k = 0; k < 360 / step; ++k) {
      const double degree = k * step + origin;
      // Adding the arc keeps the target on p's own running scale: with p 350 and degree 10, an arc
      // of 20 gives 370, not 10.
      const double value = p + ArcDifference(p, degree);
      const double at = scale.UniversalTime(body1, body2, longitude, latitude, t, value, kind);
      // The product is zero or negative only when the moment lies between the first and last bar,
      // both included.
      if (!IsNone(at) && (at - first) * (at - last) <= 0)
        boundaries.emplace_back(std::fabs(last - at), at);
    }
    // A pair without a period cannot be looked for a cycle further back.
    if (!boundaries.empty() || IsNone(period) || period <= 0) break;
    // Reached only while nothing is found, so after a hit t is still the moment from which the
    // boundaries were computed, and the search for the end below starts from it too.
    t -= period;
  }
  if (boundaries.empty()) return nullptr;
  // The boundary nearest the last bar; of equally near ones the first found.
  std::pair<double, double> nearest = boundaries.front();
  for (const auto& b : boundaries)
    if (b.first < nearest.first) nearest = b;
  const double start = nearest.second;
  // Read again at the start moment, so that the width is counted from the value the scale gives
  // there. The end is not held to the history and may fall after the last bar.
  const double start_value = scale.PlanetaryTime(body1, body2, longitude, latitude, start, kind);
  if (IsNone(start_value)) return nullptr;
  const double end =
      scale.UniversalTime(body1, body2, longitude, latitude, t, start_value + width, kind);
  // A bar without its end would stand on a missing anchor.
  if (IsNone(end)) return nullptr;

  auto figure =
      std::make_unique<TPrimitive>(kPlanetaryBarKind, view_mode, &history, kPlanetaryBarSubKind);
  figure->Pl_Time_Lines_Obj1 = body1;
  figure->Pl_Time_Lines_Obj2 = body2;
  figure->Pl_Time_Lines_Zod = kind;
  figure->Bar_Color_Plus = kPlanetaryBarPlus;
  figure->Bar_Color_Minus = kPlanetaryBarMinus;
  figure->Bar_FillOut = true;
  figure->Pl_Time_Lines_MaxLines1 = 250;
  const double close = history.Bar(count)->Fields[kClose];
  const bool bar_view = view_mode == 1;
  figure->price_min = close;
  figure->t_min = bar_view ? history.TimeToAxisPosition(start) : start;
  figure->price_max = close;
  figure->t_max = bar_view ? history.TimeToAxisPosition(end) : end;
  figure->Locked = true;
  figure->ClickProceessed = 2;
  return figure;
}

}  // namespace pendrel
