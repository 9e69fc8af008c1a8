/*
 * Paints three boxes of a turning point analysis: the distribution of swing ratios, the last
 * swings with the measured ones marked, and a view of the latest bars with the price under the
 * pointer. ScaleX and ScaleValueAtX translate between values and pixels on the distribution's
 * scale. DrawDistribution stores the rectangle of that scale in TDistributionMouse and marks it
 * ready, so that pointer positions can be turned back into values. The other two boxes compute the
 * history's visible ranges for their own stretch of time before they draw, and both place lines
 * and marks by those ranges.
 */
#include "analysis/ui/turning_points/analyzer_boxes.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "analysis/ui/turning_points/analyzer_overlay.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/ui/grid_painters.h"
#include "foundation/drawing/canvas_drawing.h"
#include "foundation/drawing/value_axes.h"
#include "foundation/math/angle_math.h"
#include "foundation/text/number_text.h"
#include "foundation/ui/cursor_lines.h"
#include "price/history/price_history.h"
#include "price/series/field_ranges.h"
#include "price/ui/price_chart.h"

namespace pendrel {

namespace {

using platform::BrushStyle;
using platform::TColor;

constexpr TColor kFibColor = platform::clFuchsia;
// In pixels and independent of the box, unlike the rectangles around it, which are shares of the
// box.
constexpr std::int32_t kStripeHeight = 70;

void DrawBars(const TTime_Set& history, platform::TCanvas& canvas, const TRect& r, double t1,
              double t2) {
  DrawChartByTime(history, canvas, r, history.Slots.NormalColour[kClose],
                  history.Slots.SelectColour[kClose], t1, t2, 0, kMissing);
}

// Draws each enabled standard ratio with both signs, so 0.618 gives one line at 0.618 and one at
// -0.618 where both fall on the scale. ScalePosition converts the ratio to the scale in use, and
// positions that are missing or outside it are left out.
void DrawStandardRatioLines(platform::TCanvas& canvas, const TTurningPointAnalyzer& model,
                            const TRect& scale, const TRect& area) {
  // "Fib" shows them.
  if (!model.Settings.Fib) return;
  canvas.pen = platform::TPen{kFibColor, 1};
  for (const TStandardRatio& slot : StandardRatios()) {
    if (slot.Value == kNotCollected || !slot.Enabled) continue;
    for (double s : {slot.Value, -slot.Value}) {
      const double v = model.ScalePosition(s);
      // The magnitude is tested, so the sign of a missing value does not matter.
      if (IsMissing(std::fabs(v)) || !model.InsideScale(v)) continue;
      const std::int32_t x = ScaleX(model, scale, v);
      canvas.MoveTo(x, area.Bottom);
      canvas.LineTo(x, area.Top);
    }
  }
}

void DrawDensityCurve(platform::TCanvas& canvas, const TTurningPointAnalyzer& model,
                      const TRect& scale, const TRect& curve) {
  const TQoraDoubleAndDoubleList& profile = model.Profile;
  const std::int32_t n = profile.Count();
  if (n == 0) return;
  // A cumulative profile on the second scale can run from high to low positions. Its growing sums
  // would then climb towards the left; exchanging top and bottom makes the curve rise from left to
  // right again.
  bool upside_down = false;
  if (model.Settings.Cumulative && model.SecondScale())
    upside_down = profile.Get(n - 1).X < profile.Get(0).X;
  std::vector<QPoint> line;
  for (std::int32_t k = 0; k < n; ++k) {
    const TDoubleAndDouble& pair = profile.Get(k);
    std::int32_t x = 0;
    if (model.SecondScale()) {
      // A point without a position is dropped, and its neighbours are joined directly.
      if (IsMissing(std::fabs(pair.X))) continue;
      x = ScaleX(model, scale, pair.X);
    } else {
      // Without the second scale the points are spread evenly by index: five of them over 400
      // pixels stand at 0, 100, 200, 300 and 400. Multiplying before the integer division keeps
      // the steps even, and a single point is set apart because n - 1 would be 0.
      x = n == 1 ? scale.Left : scale.Left + (scale.Right - scale.Left) * k / (n - 1);
    }
    const std::int32_t y =
        upside_down
            ? ValueToPixel(curve.Top, curve.Bottom, model.DensityMin, model.DensityMax, pair.Y)
            : ValueToPixel(curve.Bottom, curve.Top, model.DensityMin, model.DensityMax, pair.Y);
    line.emplace_back(x, y);
  }
  canvas.pen = platform::TPen{platform::clTeal, 2};
  // A line needs two points, and skipped ones may leave fewer even when the profile is longer.
  if (line.size() > 1) canvas.Polyline(line);
}

void DrawStripes(platform::TCanvas& canvas, const TTurningPointAnalyzer& model, const TRect& scale,
                 const TRect& stripes) {
  const TColor forecast = model.TurnPoints.ForecastColor(platform::clBlack);
  // Counts the stripes already drawn in each pixel column. A new key starts at 0, so three ratios
  // falling on the same column pass 0, 1 and 2 to StripeColor, and the last of them is what stays
  // visible.
  std::map<std::int32_t, std::int32_t> drawn;
  const TQoraDoubleList& ratios = model.Proportion.Ratios;
  for (std::int32_t k = 0; k < ratios.Count(); ++k) {
    const double v = model.ScalePosition(ratios.Get(k));
    if (IsMissing(std::fabs(v)) || !model.InsideScale(v)) continue;
    const std::int32_t x = ScaleX(model, scale, v);
    canvas.pen = platform::TPen{StripeColor(forecast, drawn[x]++), 1};
    canvas.MoveTo(x, stripes.Bottom);
    canvas.LineTo(x, stripes.Bottom - kStripeHeight);
  }
}

// Fills the bands that belong to the chosen kind and to the present type of scale, then draws the
// axis over them with a clear brush so that they show between the labels.
void DrawBandStrip(platform::TCanvas& canvas, const TTurningPointAnalyzer& model,
                   const TFindDynamic& table, const TRect& scale, const TRect& strip) {
  const bool time_scale = model.TimeScale();
  canvas.brush = platform::TBrush{platform::clSilver};
  for (const TLine_Type& band : model.Bands) {
    if (band.Definition.Kind != model.Settings.Kind) continue;
    if ((band.Definition.Kind == kTimeRetracement) != time_scale) continue;
    // The limits have to be in the units of the scale: ratios on the first scale, moments or price
    // levels on the second.
    const double a = !model.SecondScale() ? band.RatioFrom
                     : time_scale         ? band.TimeFrom
                                          : band.LevelFrom;
    const double b = !model.SecondScale() ? band.RatioTo : time_scale ? band.TimeTo : band.LevelTo;
    if (IsMissing(std::fabs(a)) || IsMissing(std::fabs(b))) continue;
    // Limits far off the scale are cut to one pixel beyond the strip. A band wholly outside thus
    // collapses to a column just past the edge and leaves nothing inside.
    const std::int32_t x1 = std::clamp(ScaleX(model, scale, a), strip.Left - 1, strip.Right + 1);
    const std::int32_t x2 = std::clamp(ScaleX(model, scale, b), strip.Left - 1, strip.Right + 1);
    // The limits may come in either order on the scale, hence min and max. The added pixel keeps a
    // band visible when both limits share a column: 120 and 120 fill from 120 to 121.
    canvas.FillRect(std::min(x1, x2), strip.Top, std::max(x1, x2) + 1, strip.Bottom);
  }
  canvas.pen = platform::TPen{platform::clBlack, 1};
  canvas.brush.style = BrushStyle::Clear;
  canvas.font = ArialFont(8, platform::clBlack);
  if (time_scale)
    DrawTimeAxis(table, canvas, strip, model.ProfilePriceMin, model.ProfilePriceMax);
  else
    DrawValueAxisVertical(canvas, strip, "", model.ScaleLow(), model.ScaleHigh(), 0);
  canvas.brush.style = BrushStyle::Solid;
}

}  // namespace

// The reverse of ScaleX, up to rounding. On a scale from 0 to 2 over pixels 0 to 200, x = 50 gives
// 0 + 2 * 50 / 200 = 0.5. A rectangle without width returns the low end instead of dividing by
// zero, and an x outside the rectangle gives a value beyond the scale.
double ScaleValueAtX(const TTurningPointAnalyzer& model, const TRect& scale, std::int32_t x) {
  if (scale.Right == scale.Left) return model.ScaleLow();
  return model.ScaleLow() +
         (model.ScaleHigh() - model.ScaleLow()) * (x - scale.Left) / (scale.Right - scale.Left);
}

// Does not limit its result, so callers test InsideScale first or clamp the pixel afterwards.
std::int32_t ScaleX(const TTurningPointAnalyzer& model, const TRect& scale, double v) {
  return ValueToPixel(scale.Left, scale.Right, model.ScaleLow(), model.ScaleHigh(), v);
}

void DrawDistribution(platform::TCanvas& canvas, const TRect& box,
                      const TTurningPointAnalyzer& model, const TFindDynamic& table,
                      const std::string& order_text, TDistributionMouse& mouse) {
  // Cleared first and set again in the last line, so a box that shows just the notice does not
  // offer an outdated scale to the pointer.
  mouse.DistributionReady = false;
  if (!model.DistributionDrawable()) {
    canvas.brush = platform::TBrush{platform::clSilver};
    canvas.FillRect(box.Left, box.Top, box.Right, box.Bottom);
    canvas.font = ArialFont(11, platform::clRed);
    canvas.TextOut(box.Left + 2, box.Top + 2, kNoDistributionNotice);
    return;
  }
  canvas.brush = platform::TBrush{platform::clWhite};
  canvas.FillRect(box.Left, box.Top, box.Right, box.Bottom);
  canvas.font = ArialFont(8, platform::clBlack);
  // With an empty text the height of a sample is used, so the title bar keeps its height.
  const std::int32_t title = canvas.TextHeight(order_text.empty() ? "Ay" : order_text);
  canvas.brush = platform::TBrush{platform::clYellow};
  canvas.FillRect(box.Left, box.Top, box.Right, box.Top + title);
  const TRect area{box.Left, box.Top + title, box.Right, box.Bottom};
  const bool histogram = model.Settings.Histogram;
  const TRect curve = PercentPart(area, 2, 2, 99, 55);
  // With the histogram the curve takes the upper part and the stripes a narrow one below it;
  // without it the stripes get the whole height down to 70.
  const TRect stripes =
      histogram ? PercentPart(area, 2, 55, 99, 70) : PercentPart(area, 2, 2, 99, 70);
  const TRect strip = PercentPart(area, 2, 70, 99, 100);
  // One rectangle serves the curve, the stripes and the band strip, as they share the sides 2 and
  // 99. Changing one of them alone would shift its contents against the others.
  const TRect& scale = stripes;

  if (histogram && model.Profile.Count() > 0) {
    DrawDensityCurve(canvas, model, scale, curve);
    DrawStandardRatioLines(canvas, model, scale, curve);
    canvas.pen = platform::TPen{platform::clBlack, 1};
    canvas.MoveTo(curve.Left, curve.Bottom);
    canvas.LineTo(curve.Right, curve.Bottom);
  }
  DrawStripes(canvas, model, scale, stripes);
  // Drawn after the stripes here, which would otherwise cover the ratio lines in the area they
  // share.
  if (!histogram) DrawStandardRatioLines(canvas, model, scale, stripes);
  DrawBandStrip(canvas, model, table, scale, strip);

  mouse.ScaleRect = stripes;
  canvas.font = ArialFont(8, platform::clBlack);
  canvas.brush.style = BrushStyle::Clear;
  const std::string size = "Sample Size=" + std::to_string(model.RatiosInRange);
  canvas.TextOut(box.Left + 2, box.Bottom - canvas.TextHeight(size), size);
  const std::string head = "Distribution for " + order_text;
  canvas.TextOut((box.Left + box.Right - canvas.TextWidth(head)) / 2, box.Top, head);
  canvas.brush.style = BrushStyle::Solid;
  // The picture is new: no cursor line stands on it.
  ResetMarker(mouse.CrossMarker);
  mouse.DistributionReady = true;
}

// Tells how many swings back the drawing reaches, at least three. Offsets count back from the last
// turning point, and one more swing is added before the farthest: offsets -4 and -3 give max(3, 5,
// 4) = 5, a level offset of -1 gives 3.
std::int32_t LastSwingCount(const TRatioDefinition& d) {
  if (d.Kind == kPriceLevel) return std::max(3, std::abs(d.OffsetC) + 1);
  return std::max({3, std::abs(d.OffsetA) + 1, std::abs(d.OffsetB) + 1});
}

// Draws the bars and swings from a few turning points back up to the last bar and marks the swings
// the ratio compares. The first arrow and line show the reference in the turn colour, those
// towards EndValue the forecast.
void DrawLastSwings(TFindDynamic& table, platform::TCanvas& canvas,
                    const TTurnPoint_Info_List& points, const TProportion_2Terms& proportion,
                    const TRect& rect) {
  canvas.brush = platform::TBrush{points.LastDirection == 1 ? platform::RGBColor(221, 221, 255)
                                                            : platform::RGBColor(255, 221, 221)};
  canvas.FillRect(rect.Left, rect.Top, rect.Right, rect.Bottom);
  const TRatioDefinition& d = proportion.Definition;
  const std::int32_t last = points.Count() - 1;
  const std::int32_t first = std::max(0, last - LastSwingCount(d));
  // Fewer than two turning points make no swing, and the tinted ground is all that is drawn. An
  // empty list lands here as well, with last at -1.
  if (last - first < 1) return;
  TTime_Set& history = table.History();
  // Has to be made before the ranges are recomputed, since ViewMin and ViewMax belong to the
  // history and not to this box. It lives to the end of the function, through the early return
  // too.
  const TKeptFieldRanges kept(history);
  const double t1 = points.Get(first)->Moment;
  const double t2 = history.LastBarTime;
  const TRect r{rect.Left + 3, rect.Top + 4, rect.Right - 7, rect.Bottom - 21};
  ComputeFieldRangesInTime(history, false, t1, t2, t2);
  DrawBars(history, canvas, r, t1, t2);
  const double low = history.ViewMin[kClose], high = history.ViewMax[kClose];
  const auto x_of = [&](double moment) { return ValueToPixel(r.Left, r.Right, t1, t2, moment); };
  const auto y_of = [&](double price) { return ValueToPixel(r.Bottom, r.Top, low, high, price); };
  const auto point = [&](std::int32_t j) {
    const TTurnPoint_Info& p = *points.Get(j);
    return QPoint(x_of(p.Moment), y_of(p.Price));
  };
  // EndValue takes no part in the computed price range, so a forecast can point far above or below
  // the bars; the clip keeps it within the box.
  canvas.SetClipRect(QRect(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top));
  canvas.pen = platform::TPen{platform::clGreen, 1};
  for (std::int32_t j = first + 1; j <= last; ++j) {
    canvas.MoveTo(point(j - 1).x(), point(j - 1).y());
    canvas.LineTo(point(j).x(), point(j).y());
  }
  const TColor turn = points.TurnColor(platform::clBlack);
  const TColor forecast = points.ForecastColor(platform::clBlack);
  const bool has_end = !IsMissing(points.EndValue);
  // The 0 is a filler: end is used only where has_end is true.
  const QPoint end(x_of(t2), has_end ? y_of(points.EndValue) : 0);
  const QPoint at_last = point(last);
  // An arrow across a swing: upright over its height, level over its
  // duration, at the swing's later end. DrawArrow takes the head's size
  // before its angle.
  const auto measured = [&](QPoint from, QPoint to, bool height) {
    // Changes the width alone, so the arrow keeps the colour of the pen the caller has just set.
    canvas.pen.width = 3;
    if (height)
      DrawArrow(canvas, to.x(), from.y(), to.x(), to.y(), 0.57, 12);
    else
      DrawArrow(canvas, from.x(), to.y(), to.x(), to.y(), 0.57, 12);
  };
  if (d.Kind == kPriceRetracement || d.Kind == kTimeRetracement) {
    const std::int32_t a = last + d.OffsetA, b = last + d.OffsetB;
    const bool height = d.Kind == kPriceRetracement;
    // With too few turning points an offset would reach before the start of the list; nothing is
    // marked then.
    if (a >= 0 && b >= 0 && a <= last && b <= last) {
      // The smaller index is the earlier point, so the line and its arrow run forward in time
      // whichever offset is larger.
      const QPoint from = point(std::min(a, b)), to = point(std::max(a, b));
      canvas.pen = platform::TPen{turn, 2};
      canvas.MoveTo(from.x(), from.y());
      canvas.LineTo(to.x(), to.y());
      measured(from, to, height);
      if (has_end) {
        canvas.pen = platform::TPen{forecast, 2};
        canvas.MoveTo(at_last.x(), at_last.y());
        canvas.LineTo(end.x(), end.y());
        measured(at_last, end, height);
      }
    }
  } else if (d.Kind == kPriceLevel) {
    const std::int32_t c = last + d.OffsetC;
    if (c >= 0 && c <= last) {
      const QPoint ref = point(c);
      // At a point of direction 1 the arrow starts 25 pixels above and points down to it,
      // otherwise it comes from below.
      const std::int32_t side = points.Get(c)->Direction == 1 ? -25 : 25;
      canvas.pen = platform::TPen{turn, 3};
      DrawArrow(canvas, ref.x(), ref.y() + side, ref.x(), ref.y(), 0.21, 12);
      if (has_end) {
        canvas.pen = platform::TPen{forecast, 3};
        DrawArrow(canvas, ref.x(), ref.y(), end.x(), end.y(), 0.21, 12);
        canvas.pen = platform::TPen{platform::clTeal, 1};
        canvas.MoveTo(at_last.x(), at_last.y());
        canvas.LineTo(end.x(), end.y());
      }
    }
  }
  // The clip is lifted ahead of the return below, so it does not stay on the canvas for whoever
  // draws next.
  canvas.ClearClip();
  if (!has_end) return;
  const TTurnPoint_Info& p = *points.Get(last);
  DrawTurningPointMark(canvas, at_last.x(), at_last.y(), p.Direction);
  std::string date;
  history.FormatTime(0, false, p.Moment, false, date);
  canvas.font = ArialFont(8, turn, true);
  canvas.brush.style = BrushStyle::Clear;
  const int w = canvas.TextWidth(date), h = canvas.TextHeight(date);
  // The date stands 6 pixels left of the point but is pushed back into the box. The inner max is
  // needed because std::clamp requires its upper bound not to be below the lower: a text of 120 in
  // a box from 0 to 100 gets the bounds 0 and 0.
  const int x = std::clamp(at_last.x() - 6 - w, rect.Left, std::max(rect.Left, rect.Right - w));
  const int y = std::clamp(p.Direction == 1 ? at_last.y() - 5 - h : at_last.y() + 5, rect.Top,
                           std::max(rect.Top, rect.Bottom - h));
  canvas.TextOut(x, y, date);
  canvas.brush.style = BrushStyle::Solid;
}

void DrawViewBox(platform::TCanvas& canvas, const TRect& rect, const TTurningPointAnalyzer& model,
                 TFindDynamic& table) {
  canvas.brush = platform::TBrush{platform::clWhite};
  canvas.FillRect(rect.Left, rect.Top, rect.Right, rect.Bottom);
  TTime_Set& history = table.History();
  const std::int32_t n = history.BarCount();
  if (n < 1) return;
  const TRect bars = PercentPart(rect, 20, 4, 100, 97);
  const TRect axis = PercentPart(rect, 1, 4, 20, 97);
  // Bars are numbered from 1. With 500 bars and ViewLast 100 the view starts at bar 400; a
  // ViewLast beyond the history starts it at bar 1.
  const std::int32_t first = std::clamp(n - model.Settings.ViewLast, 1, n);
  const double t1 = history.Bar(first)->Moment;
  const double t_last = history.Bar(n)->Moment;
  // Leaves room after the last bar, a quarter of the time shown: 80 days of bars are followed by
  // 20 empty ones, so the bars fill four fifths of the width.
  const double t2 = t_last + (t_last - t1) / 4;
  const TKeptFieldRanges kept(history);
  ComputeFieldRangesInTime(history, false, t1, t2, t2);
  // The range is widened to take in the price under the pointer, so its line cannot leave the
  // chart. This has to happen before low and high are read, as the bars, the scale and the marks
  // depend on them.
  if (!IsMissing(model.HoverPrice)) {
    history.ViewMin[kClose] = std::min(history.ViewMin[kClose], model.HoverPrice);
    history.ViewMax[kClose] = std::max(history.ViewMax[kClose], model.HoverPrice);
  }
  const double low = history.ViewMin[kClose], high = history.ViewMax[kClose];
  DrawBars(history, canvas, bars, t1, t2);
  const TColor forecast = model.TurnPoints.ForecastColor(platform::clBlack);
  if (!IsMissing(model.HoverPrice)) {
    const std::int32_t y = ValueToPixel(bars.Bottom, bars.Top, low, high, model.HoverPrice);
    canvas.pen =
        platform::TPen{model.TurnPoints.LastDirection == 1 ? platform::clBlue : platform::clRed, 1};
    canvas.MoveTo(bars.Left, y);
    canvas.LineTo(bars.Right, y);
    canvas.font = ArialFont(8, forecast);
    canvas.brush.style = BrushStyle::Clear;
    const std::string text = FloatToStrPoint(model.HoverPrice);
    const int h = canvas.TextHeight(text);
    // The text goes above the line if that lies more than 50 pixels below the top, otherwise under
    // it, where it does not run out of the chart.
    canvas.TextOut(bars.Left + 2, y - bars.Top > 50 ? y - h : y + 1, text);
    canvas.brush.style = BrushStyle::Solid;
  }
  canvas.pen = platform::TPen{platform::clBlack, 1};
  canvas.font = ArialFont(8, platform::clBlack);
  canvas.brush.style = BrushStyle::Clear;
  // A flat price range has no scale to divide, so the axis is left out.
  if (low < high) DrawValueAxis(canvas, axis, 1, low, high, "");
  canvas.brush.style = BrushStyle::Solid;
  const TTurnPoint_Info* p = model.TurnPoints.Get(model.TurnPoints.Count() - 1);
  // An empty list asks for index -1 above, so the pointer is tested before use. A turning point
  // older than the first bar shown gets no mark, as it would fall left of the chart.
  if (p != nullptr && p->Moment >= t1 && p->Moment <= t2)
    DrawTurningPointMark(canvas, ValueToPixel(bars.Left, bars.Right, t1, t2, p->Moment),
                         ValueToPixel(bars.Bottom, bars.Top, low, high, p->Price), p->Direction);
}

}  // namespace pendrel
