/*
 * Paints the analyzer's results onto the main chart in two independent passes, one for the side
 * strip and one for the bands and mouse levels in the price panel. Both take their price scale
 * from ChartPriceRange, where low >= high means that nothing can be placed by price. Within a pass
 * later drawing covers earlier drawing, so the strip's background comes first and the zigzag last.
 * Model and view are read and never changed. The shared state is the canvas: helpers leave their
 * pen, brush and font behind, so each step sets what it needs before drawing.
 */
#include "analysis/ui/turning_points/analyzer_overlay.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/drawing/canvas_drawing.h"
#include "foundation/drawing/value_axes.h"
#include "foundation/math/angle_math.h"
#include "foundation/text/number_text.h"
#include "price/history/price_history.h"
#include "shell/main_chart_layout.h"

namespace pendrel {
namespace {

using platform::BrushStyle;
using platform::PenStyle;
using platform::TColor;

constexpr std::int32_t kStripeLength = 35;
constexpr std::int32_t kMarkRadius = 4;
constexpr std::size_t kPointTextMax = 36;

// Keeps a pixel of a far value within a few pixels of the rectangle, so
// that no coordinate overflows.
std::int32_t Height(const TRect& r, double low, double high, double v) {
  // Bottom is passed before Top because pixel rows grow downwards: low maps to the bottom row and
  // high to the top row.
  return std::clamp(ValueToPixel(r.Bottom, r.Top, low, high, v), r.Top - 2, r.Bottom + 2);
}

// The product is zero or negative exactly when v lies between a and b, ends included, and the two
// bounds may come in either order. For v = 5, a = 10, b = 3 it is -5 * 2 = -10, so v is inside.
bool Inside(double v, double a, double b) {
  return (v - a) * (v - b) <= 0;
}

// Turns a turning point into a pixel column. It holds references to the view and the plot, so it
// must not outlive them.
struct TPlace {
  const TAnalyzerChartView& View;
  const TRect& Plot;
  bool BarView;
  std::int32_t X(const TTurnPoint_Info& p) const {
    // Bar positions are evenly spaced whatever time lies between them. With bars 1 to 101 shown, a
    // point at bar 51 lands in the middle of the plot, while by moments it may land elsewhere.
    if (BarView)
      return ValueToPixel(Plot.Left, Plot.Right, View.FirstIndex, View.LastIndex, p.BarIndex);
    return ValueToPixel(Plot.Left, Plot.Right, View.FirstMoment, View.LastMoment, p.Moment);
  }
};

// The moments of the first and the last shown table bar.
void ViewTimeRange(const TAnalyzerChartView& view, double& first, double& last) {
  first = view.Table->TimeOfBar(view.FirstSlot);
  last = view.Table->TimeOfBar(view.LastSlot);
}

// Projects the last turning point by each collected ratio and draws the resulting price as a short
// horizontal stripe. In leading mode the stripe's length shows the lead indicator at the bar
// belonging to that ratio; otherwise all stripes have the same length.
void DrawStripeLevels(const TTurningPointAnalyzer& model, const TAnalyzerChartView& view,
                      platform::TCanvas& canvas, const TRect& t, double low, double high,
                      TColor forecast) {
  const bool leading = model.Settings.DrawAs == kProfileStripesLeading;
  // A strip from 100 to 200 gets stripes ending at 135; one from 100 to 120 ends them at its own
  // edge, 120.
  const std::int32_t end = std::min(t.Left + kStripeLength, t.Right);
  const bool lead_range = !IsMissing(model.LeadMin) && model.LeadMax > model.LeadMin;
  // Leading stripes take their length from the lead range, so with a missing or empty range there
  // is no scale and nothing is drawn.
  if (leading && !lead_range) return;
  const TTime_Set& history = view.Table->History();
  const TProportion_2Terms& p = model.Proportion;
  const std::int32_t last = model.TurnPoints.Count() - 1;
  // Counts the stripes already drawn on each pixel row, so that levels falling on the same row
  // darken it.
  std::map<std::int32_t, std::int32_t> drawn;
  for (std::int32_t k = 0; k < p.Ratios.Count(); ++k) {
    const double level = model.TurnPoints.ProjectByRatio(p.Definition, last, p.Ratios.Get(k));
    // A level must lie both in the chart's range and in the profile's own price range, which can
    // be the narrower one.
    if (IsMissing(std::fabs(level)) || !Inside(level, low, high) ||
        !Inside(level, model.ProfilePriceMin, model.ProfilePriceMax))
      continue;
    std::int32_t x = end;
    if (leading) {
      // Bars runs parallel to Ratios: entry k names the bar whose lead value goes with ratio k.
      // Without that bar or its value the stripe is skipped and does not count towards its row's
      // shade.
      const TSingle_Time_Set* bar = history.Bar(p.Bars.Get(k));
      const double lead = bar != nullptr ? bar->FieldValue(model.Settings.LeadIndicator) : kMissing;
      if (IsMissing(lead)) continue;
      x = ValueToPixel(t.Left, end, model.LeadMin, model.LeadMax, lead);
    }
    const std::int32_t y = ValueToPixel(t.Bottom, t.Top, low, high, level);
    // A row not yet in the map starts at 0, and the post-increment passes the count before this
    // stripe. Three levels on one row thus get shares 0.5, 0.75 and 1 of the colour.
    canvas.pen = platform::TPen{StripeColor(forecast, drawn[y]++), 1};
    canvas.MoveTo(t.Left, y);
    canvas.LineTo(x, y);
  }
  if (!leading) return;
  // The zero line is drawn only when zero lies strictly within the lead range.
  if (model.LeadMin < 0 && model.LeadMax > 0) {
    const std::int32_t x = ValueToPixel(t.Left, end, model.LeadMin, model.LeadMax, 0);
    canvas.pen = platform::TPen{platform::clTeal, 1, PenStyle::DashDot};
    canvas.MoveTo(x, t.Top);
    canvas.LineTo(x, t.Bottom);
  }
  // Bars are numbered from 1, so the bar count is also the number of the last bar. Its lead value
  // gives the red line against which the stripe lengths can be compared.
  const TSingle_Time_Set* bar = history.Bar(history.BarCount());
  const double now = bar != nullptr ? bar->FieldValue(model.Settings.LeadIndicator) : kMissing;
  if (IsMissing(now)) return;
  // The latest value may lie beyond the collected range; the clamp then puts the line at the
  // nearer end of the stripe area.
  const std::int32_t x = ValueToPixel(t.Left, end, model.LeadMin, model.LeadMax,
                                      std::clamp(now, model.LeadMin, model.LeadMax));
  canvas.pen = platform::TPen{platform::clRed, 1};
  canvas.MoveTo(x, t.Top);
  canvas.LineTo(x, t.Bottom);
}

// Draws the density over price, each profile pair holding a price in X and a density in Y. The
// histogram setting gives a curve whose distance from the left edge is the density; otherwise each
// price step becomes a block coloured from blue to red.
void DrawDensity(const TTurningPointAnalyzer& model, platform::TCanvas& canvas, const TRect& t,
                 double low, double high, TColor forecast) {
  // The density takes the left 60 per cent of the strip: from 200 to 250 it ends at 230.
  const std::int32_t axis_end =
      t.Left + static_cast<std::int32_t>(std::nearbyint(0.6 * (t.Right - t.Left)));
  const TQoraDoubleAndDoubleList& profile = model.Profile;
  // Pairs with zero density are left out, so the curve joins its neighbours directly across them,
  // while the blocks leave a gap there.
  const auto usable = [&](const TDoubleAndDouble& pair) {
    return pair.Y != 0 && !IsMissing(std::fabs(pair.X)) && Inside(pair.X, low, high) &&
           Inside(pair.X, model.ProfilePriceMin, model.ProfilePriceMax);
  };
  if (model.Settings.DrawAs == kProfileHistogram) {
    std::vector<QPoint> line;
    for (std::int32_t k = 0; k < profile.Count(); ++k) {
      const TDoubleAndDouble& pair = profile.Get(k);
      if (!usable(pair)) continue;
      line.emplace_back(ValueToPixel(t.Left, axis_end, model.DensityMin, model.DensityMax, pair.Y),
                        ValueToPixel(t.Bottom, t.Top, low, high, pair.X));
    }
    canvas.pen = platform::TPen{forecast, 1};
    if (line.size() > 1) canvas.Polyline(line);
    return;
  }
  for (std::int32_t k = 1; k < profile.Count(); ++k) {
    const TDoubleAndDouble& a = profile.Get(k - 1);
    const TDoubleAndDouble& b = profile.Get(k);
    if (!usable(a) || !usable(b)) continue;
    // A block spans two neighbouring prices and takes the colour of their mean density: densities
    // 2 and 4 give the colour for 3.
    canvas.brush = platform::TBrush{ColorByValue(
        platform::clBlue, platform::clRed, model.DensityMin, model.DensityMax, (a.Y + b.Y) / 2)};
    canvas.FillRect(t.Left, ValueToPixel(t.Bottom, t.Top, low, high, a.X), axis_end,
                    ValueToPixel(t.Bottom, t.Top, low, high, b.X));
  }
}

void DrawLabels(const TTurningPointAnalyzer& model, const TAnalyzerChartView& view,
                platform::TCanvas& canvas, const TRect& t, TColor forecast) {
  canvas.font = ArialFont(9, platform::clYellow);
  // The box's height comes from the sample text, not from the text shown, so it stays the same
  // when the label changes. The returned bottom is where the next box starts.
  const auto box = [&](int top, const std::string& sample, const std::string& text) {
    const int bottom = top + canvas.TextHeight(sample) + 5;
    canvas.pen = platform::TPen{platform::clTeal, 1};
    canvas.brush = platform::TBrush{forecast};
    canvas.Rectangle(t.Left, top, t.Right, bottom);
    canvas.brush.style = BrushStyle::Clear;
    canvas.TextOut(t.Left + 2, top + 2, text);
    return bottom;
  };
  // The turning point to come is a top after a bottom.
  const int below =
      box(t.Top, "TOPBOTTOM", model.TurnPoints.LastDirection == -1 ? "Top" : "Bottom");
  box(below, "0123456789", view.HeightText);
}

// Draws an arrow in the strip from the last turning point's price to the end value, then links it
// to the point in the price panel. The arrow needs only the two prices in range; the mark and its
// text also need the point's moment in the shown time.
void DrawLastPoint(const TTurningPointAnalyzer& model, const TAnalyzerChartView& view,
                   platform::TCanvas& canvas, const TRect& t, const TPlace& place, double low,
                   double high, TColor forecast, TColor turn) {
  const TTurnPoint_Info_List& points = model.TurnPoints;
  if (points.Count() < 2 || IsMissing(points.EndValue)) return;
  const TTurnPoint_Info& p = *points.Get(points.Count() - 1);
  if (!Inside(p.Price, low, high) || !Inside(points.EndValue, low, high)) return;
  const TRect& plot = place.Plot;
  const std::int32_t y = Height(plot, low, high, std::clamp(p.Price, low, high));
  const std::int32_t y_end = Height(plot, low, high, std::clamp(points.EndValue, low, high));
  const std::int32_t x_arrow = t.Left + 5;
  // Equal rows would give an arrow without length or direction.
  if (y != y_end) {
    canvas.pen = platform::TPen{forecast, 1};
    // DrawArrow takes the head's size before its angle.
    DrawArrow(canvas, x_arrow, y, x_arrow, y_end, -15, 12);
    canvas.pen.width = 3;
    DrawGradientLine(canvas, {x_arrow, y}, {x_arrow, y_end}, forecast, turn, 50);
    canvas.pen.width = 1;
  }
  double first = 0, last = 0;
  ViewTimeRange(view, first, last);
  if (!Inside(p.Moment, first, last)) return;
  const std::int32_t x = place.X(p);
  canvas.pen = platform::TPen{forecast, 1, PenStyle::DashDot};
  canvas.MoveTo(x, y);
  canvas.LineTo(x_arrow, y);
  DrawTurningPointMark(canvas, x, y, p.Direction);
  std::string date;
  view.Table->History().FormatTime(0, false, p.Moment, false, date);
  std::string text = FloatToStrPoint(p.Price) + " on " + date;
  // The limit counts bytes, and a longer text is cut off at its end.
  if (text.size() > kPointTextMax) text.resize(kPointTextMax);
  canvas.font = ArialFont(8, turn, true);
  // The mark leaves a filled brush behind, which must be cleared before the text is written over
  // the chart.
  canvas.brush.style = BrushStyle::Clear;
  const int h = canvas.TextHeight(text);
  // The text goes above a top and below a bottom, clear of the mark. For y = 100 and a height of
  // 12 it starts at 84 or at 105.
  const int ty = p.Direction == 1 ? y - kMarkRadius - h : y + kMarkRadius + 1;
  // The inner max keeps the upper bound from falling below the lower one in a plot less tall than
  // the text, which std::clamp does not allow.
  canvas.TextOut(x - kMarkRadius - 2 - canvas.TextWidth(text),
                 std::clamp(ty, plot.Top, std::max(plot.Top, plot.Bottom - h)), text);
}

void DrawZigzag(const TTurningPointAnalyzer& model, const TAnalyzerChartView& view,
                platform::TCanvas& canvas, const TPlace& place, double low, double high,
                TColor forecast) {
  const TTurnPoint_Info_List& points = model.TurnPoints;
  if (points.Count() < 2) return;
  double first = 0, last = 0;
  ViewTimeRange(view, first, last);
  const auto in_view = [&](const TTurnPoint_Info& p) {
    return Inside(p.Moment, first, last) && Inside(p.Price, low, high);
  };
  const TRect& plot = place.Plot;
  canvas.pen = platform::TPen{forecast, 1};
  for (std::int32_t k = 1; k < points.Count(); ++k) {
    const TTurnPoint_Info& a = *points.Get(k - 1);
    const TTurnPoint_Info& b = *points.Get(k);
    // One end in view is enough for a leg to be drawn.
    if (!in_view(a) && !in_view(b)) continue;
    double x1 = place.X(a), y1 = Height(plot, low, high, a.Price);
    double x2 = place.X(b), y2 = Height(plot, low, high, b.Price);
    // A leg reaching past the panel's edge is cut there.
    for (const std::int32_t edge : {plot.Left, plot.Right}) {
      const bool past1 = edge == plot.Left ? x1 < edge : x1 > edge;
      const bool past2 = edge == plot.Left ? x2 < edge : x2 > edge;
      // Only a leg with exactly one end past this edge is cut. Its ends then have different
      // columns, so the interpolation never divides by zero.
      if (past1 == past2) continue;
      // The height must be taken before the end is moved to the edge. With columns -50 and 50,
      // heights 100 and 200 and an edge at 0, the end moves to column 0 and height 150.
      const double y = LinearInterpolate(y1, y2, x1, x2, edge);
      (past1 ? x1 : x2) = edge;
      (past1 ? y1 : y2) = y;
    }
    canvas.MoveTo(static_cast<int>(x1), static_cast<int>(std::nearbyint(y1)));
    canvas.LineTo(static_cast<int>(x2), static_cast<int>(std::nearbyint(y2)));
  }
}

}  // namespace

void DrawTurningPointMark(platform::TCanvas& canvas, int x, int y, std::int32_t direction) {
  canvas.pen = platform::TPen{platform::clRed, 1};
  canvas.brush = platform::TBrush{direction == 1 ? platform::clYellow : platform::clLime};
  // The far edges get one pixel more: for x = 100 the box runs from 96 to 105, nine columns
  // centred on 100 when the right edge is exclusive.
  canvas.Ellipse(x - kMarkRadius, y - kMarkRadius, x + kMarkRadius + 1, y + kMarkRadius + 1);
}

platform::TFontSpec ArialFont(int size, TColor color, bool bold) {
  platform::TFontSpec f;
  f.name = "Arial";
  f.size = size;
  f.color = color;
  f.bold = bold;
  return f;
}

TRect PercentPart(const TRect& area, std::int32_t left, std::int32_t top, std::int32_t right,
                  std::int32_t bottom) {
  TRect r;
  // The frame starts at 1, not 0, so 1, 1, 100, 100 stands for the whole area.
  MapRect(TRect{1, 1, 100, 100}, TRect{left, top, right, bottom}, area, r);
  return r;
}

TColor TowardsColor(TColor color, double share) {
  return ColorByValue(platform::clWhite, color, 0, 1, share);
}

TColor StripeColor(TColor color, std::int32_t drawn) {
  if (drawn == 0) return TowardsColor(color, 0.5);
  if (drawn == 1) return TowardsColor(color, 0.75);
  return color;
}

std::int32_t ProfileWidth(const TTurningPointAnalyzer& model, platform::TCanvas& canvas,
                          const TRect& chart) {
  return model.ProfileShown() ? StandardSideColumnWidth(canvas, chart) : 0;
}

void ChartPriceRange(const TAnalyzerChartView& view, double& low, double& high) {
  // This inverted pair marks an empty range and remains when there is no table; callers test low <
  // high before scaling.
  low = 1;
  high = 0;
  if (view.Table == nullptr) return;
  const TTime_Set& history = view.Table->History();
  // The axis holds a placeholder at entry 0.
  const std::int32_t axis_bars = history.TimeAxis.Count() - 1;
  // An axis of 501 entries has 500 bars, so only a view from 1 to 500 takes the whole history's
  // range.
  const bool whole = view.FirstIndex == 1 && view.LastIndex == axis_bars;
  low = whole ? history.FieldMin[kClose] : history.ViewMin[kClose];
  high = whole ? history.FieldMax[kClose] : history.ViewMax[kClose];
}

void DrawProfileStrip(const TTurningPointAnalyzer& model, const TAnalyzerChartView& view,
                      platform::TCanvas& canvas, const TRect& strip, bool bar_view, std::int32_t k,
                      const TRect& plot) {
  if (!model.Settings.ViewProfile || view.Table == nullptr) return;
  double low = 0, high = 0;
  ChartPriceRange(view, low, high);
  const TColor forecast = model.TurnPoints.ForecastColor(platform::clBlack);
  const TColor turn = model.TurnPoints.TurnColor(platform::clBlack);
  const TRect& t = strip;
  const bool time = model.Settings.Kind == kTimeRetracement;
  const bool scaled = low < high;
  // A time retracement projects moments, not prices, so it gets no strip, levels or labels here;
  // its zigzag can still be drawn below.
  if (!time) {
    canvas.brush = platform::TBrush{TowardsColor(forecast, 0.1)};
    canvas.pen = platform::TPen{platform::clTeal, 1};
    canvas.Rectangle(t.Left, t.Top, t.Right, t.Bottom);
    canvas.font = ArialFont(9, platform::clBlack);
    // Only the first strip carries the price axis; the others share its scale and get just a
    // dividing line.
    if (k == 0) {
      if (scaled) {
        canvas.pen = platform::TPen{platform::clBlack, 1};
        canvas.brush.style = BrushStyle::Clear;
        DrawValueAxis(canvas, t, 1, low, high, "");
      }
    } else {
      canvas.pen = platform::TPen{platform::clTeal, 1};
      canvas.MoveTo(t.Left, t.Top);
      canvas.LineTo(t.Left, t.Bottom);
    }
    if (scaled) {
      if (model.Settings.DrawAs == kProfileStripes ||
          model.Settings.DrawAs == kProfileStripesLeading)
        DrawStripeLevels(model, view, canvas, t, low, high, forecast);
      else
        DrawDensity(model, canvas, t, low, high, forecast);
    }
    DrawLabels(model, view, canvas, t, forecast);
  }
  if (!scaled) return;
  const TPlace place{view, plot, bar_view};
  if (model.Settings.PointLastTp) {
    if (!time) DrawLastPoint(model, view, canvas, t, place, low, high, forecast, turn);
  }
  if (model.Settings.Zigzag) DrawZigzag(model, view, canvas, place, low, high, forecast);
  // Labels and texts leave the brush clear, so it is made solid again for later drawing.
  canvas.brush.style = BrushStyle::Solid;
}

void DrawAnalyzerProjection(const TTurningPointAnalyzer& model, const TAnalyzerChartView& view,
                            platform::TCanvas& canvas, const TRect& r) {
  if (view.Table == nullptr) return;
  double low = 0, high = 0;
  ChartPriceRange(view, low, high);
  const double t1 = view.FirstMoment, t2 = view.LastMoment;
  for (std::size_t j = 0; j < model.Bands.size(); ++j) {
    const TLine_Type& band = model.Bands[j];
    std::int32_t a = 0, b = 0;
    const bool time = band.Definition.Kind == kTimeRetracement;
    if (time) {
      // A band with neither edge in the view: wholly before, after or
      // around it.
      if (!Inside(band.TimeFrom, t1, t2) && !Inside(band.TimeTo, t1, t2)) continue;
      a = std::clamp(ValueToPixel(r.Left, r.Right, t1, t2, band.TimeFrom), r.Left, r.Right);
      b = std::clamp(ValueToPixel(r.Left, r.Right, t1, t2, band.TimeTo), r.Left, r.Right);
    } else {
      if (!(low < high)) continue;
      // A band edge beyond the range stops two pixels outside the panel, so its outline there does
      // not look like a real edge.
      a = Height(r, low, high, band.LevelFrom);
      b = Height(r, low, high, band.LevelTo);
    }
    // A higher price has a smaller row, so a band given from low to high arrives reversed.
    if (a > b) std::swap(a, b);
    const TColor color = band.Direction == -1 ? kTopTurnColor : kBottomTurnColor;
    const bool selected = static_cast<std::int32_t>(j) == view.SelectedBand;
    // Under three pixels there is no room for an outline with hatching. Rows 100 and 103 give a
    // hatched box, 100 and 102 a solid fill, and equal rows a single line.
    const bool narrow = b - a < 3;
    canvas.pen = platform::TPen{selected ? platform::clLime : color, 1};
    // A wide selected band keeps its own hatch colour inside a lime outline; a narrow one has no
    // separate outline and turns lime altogether.
    canvas.brush = platform::TBrush{selected && narrow ? platform::clLime : color,
                                    narrow ? BrushStyle::Solid : BrushStyle::DiagCross};
    if (!narrow) {
      if (time)
        canvas.Rectangle(a, r.Top, b + 1, r.Bottom);
      else
        canvas.Rectangle(r.Left, a, r.Right, b + 1);
    } else if (a == b) {
      if (time) {
        canvas.MoveTo(a, r.Top);
        canvas.LineTo(a, r.Bottom);
      } else {
        canvas.MoveTo(r.Left, a);
        canvas.LineTo(r.Right, a);
      }
    } else if (time) {
      canvas.FillRect(a, r.Top, b + 1, r.Bottom);
    } else {
      canvas.FillRect(r.Left, a, r.Right, b + 1);
    }
    canvas.brush.style = BrushStyle::Solid;
  }
  // Both mouse lines depend on a usable price range, even the vertical one, which is placed by
  // moment.
  if (!model.Settings.Main || !view.WindowVisible || !(low < high)) return;
  canvas.pen = platform::TPen{platform::clTeal, 1};
  if (!IsMissing(model.HoverPrice) && Inside(model.HoverPrice, low, high)) {
    const std::int32_t y = ValueToPixel(r.Bottom, r.Top, low, high, model.HoverPrice);
    canvas.MoveTo(r.Left, y);
    canvas.LineTo(r.Right, y);
  }
  if (!IsMissing(model.HoverMoment) && Inside(model.HoverMoment, t1, t2)) {
    const std::int32_t x = ValueToPixel(r.Left, r.Right, t1, t2, model.HoverMoment);
    canvas.MoveTo(x, r.Top);
    canvas.LineTo(x, r.Bottom);
  }
}

}  // namespace pendrel
