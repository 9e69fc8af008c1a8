/*
 * Builds a weight-per-price profile from a history's closes and paints it into a strip in one of
 * three views. Compute fills the levels together with their price and weight ranges, and Draw
 * reads the levels and the weight range, so Compute has to run first. The price scale is not taken
 * from the profile but passed to Draw by its caller. Two free functions find the range of the
 * closes in view and stretch the price panel's ranges to hold a given range.
 */
#include "shell/market_profile.h"

#include <QPoint>
#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "price/history/price_history.h"

namespace pendrel {

void TMarketProfile::Compute(const TTime_Set& history, std::int32_t bars, double bin_percent,
                             TProfileWeight weight) {
  // The old result is dropped before any return, so a history without bars leaves an empty profile
  // and not the previous one.
  Bins.Clear();
  PriceLow = kMissing;
  PriceHigh = kMissing;
  WeightLow = 1e26;
  WeightHigh = -1e26;
  const std::int32_t n = history.BarCount();
  if (n < 1) return;
  // Bars are numbered from 1. A count above the history's length starts at bar 1, and a count of
  // zero or below leaves just the last bar. The clamp needs n of at least 1, which the return
  // above ensures.
  const std::int32_t first = std::clamp(n - bars, 1, n);
  struct Level {
    double price, weight;
  };
  std::vector<Level> work;
  work.reserve(static_cast<std::size_t>(n - first + 1));
  for (std::int32_t j = first; j <= n; ++j) {
    const TSingle_Time_Set& bar = *history.Bar(j);
    const double close = bar.Fields[kClose];
    double w = 1.0;
    if (weight == TProfileWeight::Volume) w = bar.Fields[kVolume];
    if (weight == TProfileWeight::TrueRange) w = bar.PriceChange(false, false);
    if (IsMissing(w)) continue;
    work.push_back({close, w});
  }
  // Stable, so equal prices keep the order of their bars.
  std::stable_sort(work.begin(), work.end(),
                   [](const Level& a, const Level& b) { return a.price > b.price; });
  // The smoothing loop uses one index for both lists, so Bins has to hold the levels in the order
  // of the work list.
  for (const Level& l : work) Bins.Add(l.price, l.weight, 0);
  const double b = bin_percent / 100;
  // The distance is relative to level i, so the test is not symmetric. At 1 percent, 101.005 takes
  // in 100 (0.00995), but 100 does not take in 101.005 (0.01005).
  const auto near = [&](std::size_t i, std::size_t j) {
    return std::fabs((work[i].price - work[j].price) / work[i].price) <= b;
  };
  // The highest and the lowest level keep their own weight. The walks stop
  // at the first level farther than b; neighbours are read from the work
  // list, so each level sums the bars' own weights.
  for (std::size_t i = 1; i + 1 < work.size(); ++i) {
    // Prices 103, 100.5, 100, 99.8 and 90 of weight 1 at 1 percent become weights 1, 3, 3, 3, 1.
    // Neighbourhoods overlap, so the levels can add up to more than the bars' total weight.
    double sum = work[i].weight;
    // The index is unsigned: it is tested before it is decremented, so the walk ends after level 0
    // without wrapping round.
    for (std::size_t j = i; j-- > 0 && near(i, j);) sum += work[j].weight;
    for (std::size_t j = i + 1; j < work.size() && near(i, j); ++j) sum += work[j].weight;
    Bins.Get(static_cast<std::int32_t>(i)).Y = sum;
  }
  // With no levels the prices stay kMissing; going on would leave the 1e26 starting values in
  // them.
  if (Bins.Count() == 0) return;
  PriceLow = 1e26;
  PriceHigh = -1e26;
  for (std::int32_t i = 0; i < Bins.Count(); ++i) {
    const TDoubleAndDouble& p = Bins.Get(i);
    PriceLow = std::min(PriceLow, p.X);
    PriceHigh = std::max(PriceHigh, p.X);
    WeightLow = std::min(WeightLow, p.Y);
    WeightHigh = std::max(WeightHigh, p.Y);
  }
}

void TMarketProfile::Draw(platform::TCanvas& canvas, const TRect& strip, double price_low,
                          double price_high, TProfileView view, platform::TColor line_color,
                          std::int32_t line_width, platform::TColor background) const {
  // The strip is painted before the range check, so an old profile is wiped even when no level can
  // be placed.
  canvas.brush.color = background;
  canvas.brush.style = platform::BrushStyle::Solid;
  canvas.FillRect(strip.Left, strip.Top, strip.Right, strip.Bottom);
  // All prices equal (or none): no scale to place the levels on.
  if (IsMissing(price_low) || IsMissing(price_high) || !(price_high > price_low)) return;
  // Bottom is passed before Top because pixel rows grow downwards while prices should grow
  // upwards.
  const auto y_of = [&](double p) {
    return ValueToPixel(strip.Bottom, strip.Top, price_low, price_high, p);
  };
  const auto drawn = [&](std::int32_t i) {
    const TDoubleAndDouble& p = Bins.Get(i);
    return p.Y != 0 && p.X >= price_low && p.X <= price_high;
  };
  TRect area;
  MapRect(TRect{0, 0, 100, 100}, TRect{1, 1, 95, 100}, strip, area);
  // Equal weights all stand at the area's left edge.
  const auto x_of = [&](double w) {
    return ValueToPixel(area.Left, area.Right, WeightLow, WeightHigh, w);
  };
  switch (view) {
    case TProfileView::Histogram: {
      std::vector<QPoint> points;
      for (std::int32_t i = 0; i < Bins.Count(); ++i)
        if (drawn(i)) points.emplace_back(x_of(Bins.Get(i).Y), y_of(Bins.Get(i).X));
      canvas.pen.width = line_width;
      canvas.pen.color = line_color;
      canvas.Polyline(points);
      canvas.pen.width = 1;
      break;
    }
    case TProfileView::Colored:
      // Each band lies between two neighbouring levels and takes the colour of their mean weight,
      // so n levels give at most n - 1 bands. A level that is not drawn leaves a gap on both of
      // its sides.
      for (std::int32_t i = 0; i + 1 < Bins.Count(); ++i) {
        if (!drawn(i) || !drawn(i + 1)) continue;
        const TDoubleAndDouble &a = Bins.Get(i), &b = Bins.Get(i + 1);
        // Blue for the lightest levels to red for the heaviest.
        canvas.brush.color =
            ColorByValue(0xFF0000, 0x0000FF, WeightLow, WeightHigh, (a.Y + b.Y) / 2);
        canvas.FillRect(strip.Left, y_of(a.X), strip.Right, y_of(b.X));
      }
      break;
    case TProfileView::Bars:
      canvas.pen.width = 1;
      canvas.pen.color = line_color;
      for (std::int32_t i = 0; i < Bins.Count(); ++i) {
        if (!drawn(i)) continue;
        const std::int32_t y = y_of(Bins.Get(i).X);
        canvas.MoveTo(area.Left, y);
        // The lightest level gets a line without length, as WeightLow stands at the area's left
        // edge.
        canvas.LineTo(x_of(Bins.Get(i).Y), y);
      }
      break;
  }
}

void ViewedCloseRange(const TTime_Set& history, bool whole_history, double first_moment,
                      double last_moment, double& low, double& high) {
  low = 1e26;
  high = -1e26;
  for (std::int32_t j = 1; j <= history.BarCount(); ++j) {
    const TSingle_Time_Set& bar = *history.Bar(j);
    if (!whole_history && (bar.Moment < first_moment || bar.Moment > last_moment)) continue;
    const double c = bar.Fields[kClose];
    if (IsMissing(c)) continue;
    low = std::min(low, c);
    high = std::max(high, c);
  }
  // The limits start inverted, so low is still above high only when no close was accepted.
  if (low > high) low = high = kMissing;
}

void WidenPricePanelRanges(TTime_Set& history, double low, double high) {
  // A missing limit is a huge number, and taking it in would stretch the scale far beyond the
  // prices.
  if (IsMissing(low) || IsMissing(high)) return;
  for (std::size_t i = 0; i < 16; ++i) {
    if (history.FieldNames[i].empty() || history.Slots.ScaleGroup[i] != 1) continue;
    // The ranges only ever grow here, so repeating the call with the same limits changes nothing.
    history.FieldMin[i] = std::min(history.FieldMin[i], low);
    history.FieldMax[i] = std::max(history.FieldMax[i], high);
    history.ViewMin[i] = std::min(history.ViewMin[i], low);
    history.ViewMax[i] = std::max(history.ViewMax[i], high);
  }
}

}  // namespace pendrel
