/*
 * Turns each checked and calculated instrument into a polyline on the main chart.
 * DrawIntermarketProjection cuts the strips and DrawIntermarketInstrument draws one instrument: it
 * takes the lag and score of the selected candidate, has ProjectionPoints shift the bars by the
 * lag, fits the values to the height of the line's rectangle and then adds the scale and the
 * caption where the view asks for them. Pen, brush and font of the canvas carry over from step to
 * step, so the order of drawing counts.
 */
#include "analysis/ui/intermarket/intermarket_projection.h"

#include <QPoint>
#include <QRect>
#include <algorithm>
#include <cmath>
#include <exception>

#include "astro_kernel/ui/time_scale_drawing.h"
#include "foundation/math/angle_math.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "platform/canvas.h"
#include "price/history/price_history.h"

namespace pendrel {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr double kTintShare = 3;  // per cent of the way from white
constexpr int kSquareSide = 10;

struct TProjectionPoint {
  std::int32_t X;
  double Value;
  double OwnMoment;
};

// The line of the lag table for one lag, or null if there is none. The blank that ends the key
// keeps lag 1 from matching "lag=12 ". The pointer goes into LagLines and holds only while that
// list is unchanged.
const std::string* LagLineOf(const TSmallTickArray1& instrument, std::int32_t lag) {
  const std::string key = "lag=" + std::to_string(lag) + " ";
  for (const std::string& line : instrument.LagLines)
    if (line.find(key) != std::string::npos) return &line;
  return nullptr;
}

std::int32_t PointX(const TIntermarketView& view, const TRect& line_rect, std::int32_t slot) {
  if (view.ChartMode == 0)
    return ValueToPixel(line_rect.Left, line_rect.Right, view.LeftMoment, view.RightMoment,
                        view.Main->TimeAxis.Get(slot));
  return ValueToPixel(line_rect.Left, line_rect.Right, view.FirstSlot, view.LastSlot, slot);
}

std::vector<TProjectionPoint> ProjectionPoints(const TIntermarketView& view,
                                               const TSmallTickArray1& a, std::int32_t lag,
                                               const TRect& line_rect) {
  std::vector<TProjectionPoint> points;
  const std::int32_t map_count = a.BarMap.Count();
  const std::int32_t last_axis = view.Main->TimeAxis.Count() - 1;
  for (std::int32_t j = 0; j < a.Count() && j < map_count; ++j) {
    // Bar j is drawn where bar j + lag of the same instrument sits on the main axis. With a lag of
    // 5 and 100 mapped bars, bar 90 takes the slot of bar 95; bar 97 would need bar 102, so its
    // own slot, say 240, becomes 245.
    const std::int32_t k = lag + j;
    if (k < 0) continue;
    // Past the instrument's own data its own slot shifted by the lag
    // stands in: the projection into the future.
    const std::int32_t entry = k < map_count ? a.BarMap.Get(k) : a.BarMap.Get(j);
    if (entry == -1) continue;
    const std::int32_t b = k < map_count ? entry : entry + lag;
    // Slots count from 1. A projected slot past the end of the axis is dropped, as the axis has no
    // moment to place it by.
    if (b < 1 || b > last_axis || b < view.FirstSlot || b > view.LastSlot) continue;
    const TSmallTick& tick = a.Ticks[static_cast<std::size_t>(j)];
    double value = tick.Close;
    if (view.ViewOscillator)
      value = j < a.Oscillator.Count() ? a.Oscillator.Get(j) : kIntermarketEmpty;
    // The unshifted position in the instrument's own data; with ChartMode 0 it gives the dates of
    // the strip's time scale.
    const double own = view.ChartMode == 0 ? tick.Time : a.BarMap.Get(j);
    points.push_back({PointX(view, line_rect, b), value, own});
  }
  return points;
}

}  // namespace

std::string ProjectionCaption(const TSmallTickArray1& instrument) {
  std::int32_t lag = 0;
  double score = 0;
  std::string entry;
  if (instrument.SelectedCandidate(lag, score)) entry = CandidateText(lag, score);
  const std::size_t cut = entry.find(" r=");
  if (cut != std::string::npos) entry.erase(cut);
  return LeftShort(instrument.Name + " : " + entry, kProjectionTextMax);
}

void DrawIntermarketInstrument(platform::TCanvas& canvas, bool with_scale,
                               const TIntermarketView& view, TSmallTickArray1& instrument,
                               const TRect& cell, const TRect& line_rect,
                               const TScoreLabelSink& label) {
  std::int32_t lag = 0;
  double score = 0;
  if (view.Main == nullptr || !instrument.SelectedCandidate(lag, score)) return;
  const std::string* lag_line = LagLineOf(instrument, lag);

  canvas.pen =
      platform::TPen{instrument.Color, 1, platform::PenStyle::Solid, platform::PenMode::Copy};
  canvas.MoveTo(line_rect.Left, line_rect.Bottom);
  canvas.LineTo(line_rect.Right, line_rect.Bottom);
  // Reported before the points are known, so the label is set even when no bar falls into the
  // view.
  if (label) label(instrument, ScoreText(score), ScoreColor(lag));

  const std::vector<TProjectionPoint> points = ProjectionPoints(view, instrument, lag, line_rect);
  double lo = 1e300, hi = -1e300;
  for (const TProjectionPoint& p : points) {
    lo = std::min(lo, p.Value);
    hi = std::max(hi, p.Value);
  }
  std::int32_t first_x = cell.Left, last_x = cell.Right;
  // Equal values leave no range to scale by, so no line is drawn for them; first_x and last_x then
  // keep the strip's full width.
  if (!points.empty() && lo != hi) {
    canvas.pen.width = instrument.PenWidth;
    // A score of zero or less turns the line upside down, so that an inverse instrument runs with
    // the main chart. Between 100 at the top and 200 at the bottom, a value one fifth of the way
    // from lo to hi lands at 180 upright and at 120 inverted.
    const bool upright = score > 0;
    try {
      for (std::size_t i = 0; i < points.size(); ++i) {
        const std::int32_t y =
            upright ? ValueToPixel(line_rect.Bottom, line_rect.Top, lo, hi, points[i].Value)
                    : ValueToPixel(line_rect.Top, line_rect.Bottom, lo, hi, points[i].Value);
        if (i == 0)
          canvas.MoveTo(points[i].X, y);
        else
          canvas.LineTo(points[i].X, y);
      }
    } catch (const std::exception&) {
      // A failed drawing ends the line; the rest of the picture still goes.
    }
    first_x = points.front().X;
    last_x = points.back().X;
  }
  canvas.pen.width = 1;

  if (with_scale && first_x != last_x && points.size() >= 2) {
    canvas.brush = platform::TBrush{ColorByValue(kWhite, instrument.Color, 0, 100, kTintShare),
                                    platform::BrushStyle::Solid};
    canvas.FillRect(cell.Left, cell.Top, cell.Right, cell.Bottom);
    canvas.font.color = instrument.Color;
    if (view.ChartMode == 0) {
      const double own_first = points.front().OwnMoment, own_last = points.back().OwnMoment;
      double t1 = 0, t2 = 0;
      const CharSet blank{' '};
      // Words 2 and 3 of the lag line hold the two ends of the band. If either is not a number the
      // band is left out, but the time scale is still drawn.
      const bool numbers = lag_line != nullptr &&
                           TryStrToFloatAnySep(ExtractWord(2, *lag_line, blank), t1, 0) &&
                           TryStrToFloatAnySep(ExtractWord(3, *lag_line, blank), t2, 0);
      // Limits the band to the dates in view. With 100 to 200 in view, a band of 150 to 250 is
      // drawn from 150 to 200, while one of 250 to 300 shrinks to a single point and fails the t2
      // > t1 test.
      t1 = EnsureRangeFloat(own_first, own_last, t1);
      t2 = EnsureRangeFloat(own_first, own_last, t2);
      if (numbers && t2 > t1) {
        canvas.brush = platform::TBrush{kCorrelationBandColor, platform::BrushStyle::Solid};
        canvas.FillRect(ValueToPixel(first_x, last_x, own_first, own_last, t1), cell.Top,
                        ValueToPixel(first_x, last_x, own_first, own_last, t2), cell.Bottom);
      }
      DrawTimeScaleLabels(&view.Main->TradeTime, canvas,
                          TRect{first_x, cell.Top, last_x, cell.Bottom}, {}, false, nullptr,
                          "Arial", 0, own_first, own_last);
    }
  }

  if (view.SeparatePanel) {
    const TRect& text_rect = with_scale ? cell : line_rect;
    canvas.font.name = "Arial";
    canvas.font.size = 8;
    canvas.font.bold = true;
    canvas.font.color = instrument.Color;
    canvas.brush =
        platform::TBrush{kNameBackColor, view.ChartWithScale ? platform::BrushStyle::Solid
                                                             : platform::BrushStyle::Clear};
    const std::string text = ProjectionCaption(instrument);
    const int x = text_rect.Left + (text_rect.Right - text_rect.Left - canvas.TextWidth(text)) / 2;
    const int y = text_rect.Bottom - canvas.TextHeight("Y") - 1;
    canvas.TextOut(x, y, text);
    canvas.font.bold = false;
    canvas.brush = platform::TBrush{instrument.Color, platform::BrushStyle::Solid};
    canvas.FillRect(text_rect.Left, text_rect.Top, text_rect.Left + kSquareSide,
                    text_rect.Top + kSquareSide);
  }
}

void DrawIntermarketProjection(platform::TCanvas& canvas, const TRect& rect,
                               const TIntermarketView& view,
                               const std::vector<TSmallTickArray1*>& instruments,
                               const TScoreLabelSink& label) {
  std::vector<TSmallTickArray1*> shown;
  for (TSmallTickArray1* a : instruments)
    if (a->Shown && a->Calculated == 1) shown.push_back(a);
  const auto n = static_cast<int>(shown.size());
  // Only a separate panel on "Chart" puts the line into the strip itself. On "Chart+Scale" the
  // line goes to the price panel and the strip keeps scale and caption; without a separate panel
  // there is neither.
  const bool price_mode = !view.SeparatePanel || view.ChartWithScale;
  const bool with_scale = view.SeparatePanel && view.ChartWithScale;
  for (int k = 1; k <= n; ++k) {
    TSmallTickArray1& a = *shown[static_cast<std::size_t>(k - 1)];
    TRect cell{};
    GridCellRect(rect, 1, n, cell, k, 1, 0, 0);
    a.CellRect = cell;
    DrawIntermarketInstrument(canvas, with_scale, view, a, cell,
                              price_mode ? view.PricePanel : cell, label);
  }
}

}  // namespace pendrel
