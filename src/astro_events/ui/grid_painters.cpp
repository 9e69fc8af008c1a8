/*
 * Paints event curves, presence bands, bar marks, price and time axes, captions and selection
 * markers onto a canvas, for a range of bars laid over a rectangle. The model and dynamic curve
 * functions are thin entries to CurveOverRange, which picks a drawing style from the event's type,
 * the style record and a mode. The curve painters take the bar-to-pixel mapping as a parameter, so
 * the same code serves an even grid and the history's time axis. Bars are numbered from 1, and
 * absent values are passed around as the missing value, not as zero. Options come from the shared
 * GridPaintSettings. Some painters restore the canvas through CanvasState, while others leave
 * their pen, brush or font set.
 */
#include "astro_events/ui/grid_painters.h"

#include <QPoint>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "astro_events/options/paint_settings.h"
#include "astro_events/per_bar/chart_selection.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/ui/time_scale_drawing.h"
#include "events/definitions/event_operations.h"
#include "foundation/chart/chart_record.h"
#include "foundation/drawing/canvas_drawing.h"
#include "foundation/drawing/gradient_bars.h"
#include "foundation/drawing/value_axes.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/short_string.h"
#include "platform/glyph_font.h"
#include "price/history/price_history.h"
#include "price/ui/price_chart.h"

namespace pendrel {
namespace {

using platform::RGBColor;
using platform::TCanvas;
using platform::TColor;

constexpr char kTextFont[] = "Arial";
constexpr TColor kGrey = RGBColor(192, 192, 192);
constexpr TColor kSelectionTeal = RGBColor(0, 128, 128);
constexpr int kGlyphTextSize = 10;

bool Drawable(const TRect& r) {
  return r.Right > r.Left && r.Bottom > r.Top;
}

// An event is present at a bar whose value is neither 0 nor missing.
bool Present(double v) {
  return v != 0 && !IsMissing(v);
}

// A bar outside the stored values reads as missing, so loops may ask for bar i + 1 without
// checking the end of the array.
double CurveValue(const TEventsWeightArray& curve, std::int32_t bar) {
  return bar >= 0 && static_cast<std::size_t>(bar) < curve.Values.size()
             ? static_cast<double>(curve.Values[static_cast<std::size_t>(bar)])
             : kMissing;
}

// Null stands for both a bar outside the list and an empty text, so callers need one test before
// drawing. The pointer refers into the curve and lives no longer than its Texts stay unchanged.
const std::string* CurveText(const TEventsWeightArray& curve, std::int32_t bar) {
  if (bar < 0 || static_cast<std::size_t>(bar) >= curve.Texts.size()) return nullptr;
  const std::string& t = curve.Texts[static_cast<std::size_t>(bar)];
  return t.empty() ? nullptr : &t;
}

// Bars of a range placed evenly over the rectangle.
struct GridX {
  // The first bar maps to the left edge and the last to the right one, with fractions allowed
  // between: over bars 1 to 5, bar 3 falls in the middle and 3.5 lies half a bar further on.
  std::int32_t left, right;
  double first, last;
  int operator()(double bar) const { return ValueToPixel(left, right, first, last, bar); }
};

// Bars placed at their moments' positions on the history's time axis.
struct AxisX {
  const TFindDynamic& table;
  std::int32_t left, right;
  double first_index, last_index;
  int operator()(double bar) const {
    // A fractional bar is placed by time, not by index: 7.5 becomes bar 7 plus half the time from
    // bar 7 to bar 8. A whole bar skips that step, so the last bar doesn't need the time of a
    // following one.
    const auto b = static_cast<std::int32_t>(std::floor(bar));
    double moment = table.TimeOfBar(b);
    if (bar != b) moment += (bar - b) * (table.TimeOfBar(b + 1) - moment);
    return ValueToPixel(left, right, first_index, last_index,
                        table.History().TimeToAxisPosition(moment));
  }
};

// Text written upward from (x, bottom), centred on x, in the glyph font.
void GlyphTextUp(TCanvas& canvas, int x, int bottom, const std::string& text) {
  // The font's name and size stay changed on return, while the angle is set to 0 and the brush to
  // solid. A caller that needs its own font afterwards has to save it first.
  canvas.font.name = platform::kGlyphFontName;
  canvas.font.size = kGlyphTextSize;
  canvas.font.angle = 900;
  canvas.brush.style = platform::BrushStyle::Clear;
  // Turned a quarter counter-clockwise about its top-left corner, the
  // text's cell lies right of x and above `bottom`.
  canvas.TextOut(x - canvas.TextHeight(text) / 2, bottom, text);
  canvas.font.angle = 0;
  canvas.brush.style = platform::BrushStyle::Solid;
}

void VerticalLine(TCanvas& canvas, int x, int y1, int y2) {
  canvas.MoveTo(x, y1);
  canvas.LineTo(x, y2);
}

// A band over the rectangle's height from x1 to x2; one pixel wide, a line.
void Band(TCanvas& canvas, const TRect& r, int x1, int x2, TColor colour) {
  // Accepts the two edges in either order. The narrow case is drawn as a line because a fill
  // between equal edges would cover nothing, and a short event would vanish when many bars share a
  // pixel.
  if (x2 < x1) std::swap(x1, x2);
  if (x2 - x1 <= 1) {
    canvas.pen.color = colour;
    VerticalLine(canvas, x1, r.Bottom - 1, r.Top - 1);
    return;
  }
  canvas.brush.color = colour;
  canvas.brush.style = platform::BrushStyle::Solid;
  canvas.FillRect(x1, r.Top, x2, r.Bottom);
}

template <class XMap>
void PresenceBand(const TEventsWeightArray& curve, TCanvas& canvas, const TRect& r,
                  std::int32_t first, std::int32_t last, const XMap& x, TColor colour) {
  // Works on pairs of neighbouring bars and gives a change of state half a bar. An event present
  // at bars 4 and 5 alone is drawn from 3.5 to 4, from 4 to 5 and from 5 to 5.5. A range of a
  // single bar has no pair and draws nothing.
  for (std::int32_t i = first; i < last; ++i) {
    const bool a = Present(CurveValue(curve, i)), b = Present(CurveValue(curve, i + 1));
    if (a && b)
      Band(canvas, r, x(i), x(i + 1), colour);
    else if (b)  // the event starts at i + 1
      Band(canvas, r, x(i + 0.5), x(i + 1), colour);
    else if (a)  // the event ends after i
      Band(canvas, r, x(i), x(i + 0.5), colour);
  }
}

// The width of the distribution's cells: coarser for fewer bars, so that a
// cell gathers enough bars to show a density.
int DistributionCellWidth(std::int32_t n) {
  // The limits are exclusive: 699 bars give cells of 50 pixels, 700 give 27.
  if (n < 700) return 50;
  if (n < 1700) return 27;
  if (n < 5000) return 9;
  if (n < 15000) return 5;
  return 3;
}

// Every bar where the event is present adds a weight of 100 to the cell
// under it; each cell is then tinted from white to grey by its share of the
// heaviest cell.
template <class XMap>
void DistributionCells(const TEventsWeightArray& curve, TCanvas& canvas, const TRect& r,
                       std::int32_t first, std::int32_t last, const XMap& x) {
  // The width follows the bar count of the whole table, not of the range shown, so a narrower
  // range keeps the same cells.
  const int width = DistributionCellWidth(DynamicBarCount());
  // The division rounds up to keep a partial cell at the right: 120 pixels with cells of 50 give
  // (120 + 49) / 50 = 3 cells, the last 20 pixels wide. The caller has rejected empty rectangles,
  // so there is at least one cell and max_element has something to point to.
  std::vector<double> sums(static_cast<std::size_t>((r.Right - r.Left + width - 1) / width), 0.0);
  for (std::int32_t i = first; i <= last; ++i) {
    if (!Present(CurveValue(curve, i))) continue;
    const int px = x(i);
    // The right edge is excluded because it can lie past the last cell: in a rectangle 100 pixels
    // wide with cells of 50, pixel 100 would index cell 2, while the cells are 0 and 1.
    if (px < r.Left || px >= r.Right) continue;
    sums[static_cast<std::size_t>((px - r.Left) / width)] += 100;
  }
  const double heaviest = *std::max_element(sums.begin(), sums.end());
  if (heaviest <= 0) return;
  canvas.brush.style = platform::BrushStyle::Solid;
  for (std::size_t k = 0; k < sums.size(); ++k) {
    if (sums[k] <= 0) continue;
    canvas.brush.color = ColorByValue(platform::clWhite, kGrey, 0, heaviest, sums[k]);
    const int x1 = r.Left + static_cast<int>(k) * width;
    // The last cell is cut at the rectangle's edge, since the cells together may be wider than the
    // rectangle.
    canvas.FillRect(x1, r.Top, std::min(x1 + width, r.Right), r.Bottom);
  }
}

// The value curve between the curve's own minimum and maximum: joined
// stretches of bars go out as one polyline each, so a long curve costs about
// what a single polyline of its points does.
template <class XMap>
void ValueCurve(const TEventsWeightArray& curve, TCanvas& canvas, const TRect& r, int height,
                std::int32_t first, std::int32_t last, const XMap& x, TColor colour) {
  const double lo = curve.Minimum, hi = curve.Maximum;
  // A flat curve has no scale to map onto. Written as a negation, the test also stops on a NaN
  // limit.
  if (!(lo < hi)) return;
  const int bottom = r.Bottom - 1, top = bottom - height;
  auto y = [&](double v) { return ValueToPixel(bottom, top, lo, hi, v); };
  canvas.pen.color = colour;
  // The zero line is drawn when zero lies strictly inside the scale; at either limit it would
  // coincide with the foot or the top of the curve.
  if (lo < 0 && hi > 0) {
    canvas.MoveTo(r.Left, y(0));
    canvas.LineTo(r.Right, y(0));
  }
  // The polylines bypass the canvas's own pen and go straight to the Qt painter, so mode and pen
  // are set here and undone by restore. A pen of width 0 is cosmetic in Qt: one pixel wide
  // whatever the transformation.
  QPainter& painter = canvas.Painter();
  painter.save();
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.setPen(QPen(platform::ToQColor(colour), 0));
  std::vector<QPoint> run;
  // The reserve doubles as the longest polyline: the loop flushes when the capacity is reached, so
  // the vector does not grow again. The count is formed in 64 bits because last - first + 1 could
  // overflow 32.
  run.reserve(static_cast<std::size_t>(
      std::min<std::int64_t>(std::int64_t{last} - first + 1, std::int64_t{1} << 20)));
  auto flush = [&] {
    if (run.size() > 1) painter.drawPolyline(run.data(), static_cast<int>(run.size()));
    run.clear();
  };
  for (std::int32_t i = first; i < last; ++i) {
    const double a = CurveValue(curve, i), b = CurveValue(curve, i + 1);
    // A stretch is broken by a missing value or by two zeros in a row, but a single zero is
    // joined. The values 0, 0, 5, 0, 0 give one line that rises from the second zero to 5 and
    // falls to the next zero.
    if (IsMissing(a) || IsMissing(b) || (a == 0 && b == 0)) {
      flush();
      continue;
    }
    if (run.empty()) run.emplace_back(x(i), y(a));
    run.emplace_back(x(i + 1), y(b));
    if (run.size() >= run.capacity()) {
      // The last point is carried over as the start of the next polyline; without it a gap of one
      // segment would show where a long run is split.
      const QPoint end = run.back();
      flush();
      run.push_back(end);
    }
  }
  flush();
  painter.restore();
}

// An arrow event's curve: the marker, the direction and the bar offsets of
// one or two arrows are kept in the definition's run-time values.
struct ArrowEvent {
  // a1 and a2 are the start and end of the first arrow as bar offsets from the event, b1 and b2
  // those of the second. A direction of 1 makes the first arrow point up; any other value makes it
  // point down.
  int direction, a1, a2, b1, b2;
};
// Leaves the output untouched when the definition is not an arrow event, so the fields may be read
// only after a true result.
bool ArrowOf(const TEventDef& def, ArrowEvent& arrow) {
  if (def.VVal2 != 100) return false;
  arrow = {def.VVal3, def.VVal4, def.VVal5, def.VVal6, def.VVal7};
  return true;
}

void Arrow(TCanvas& canvas, int x1, int y1, int x2, int y2, TColor colour) {
  canvas.pen.color = colour;
  // 12-pixel barbs, spread about 0.35 of their length from the shaft.
  DrawArrow(canvas, x1, y1, x2, y2, -12, 19.3);
}

template <class XMap>
void Arrows(const TEventsWeightArray& curve, const ArrowEvent& arrow, TCanvas& canvas, int bottom,
            int top, std::int32_t first, std::int32_t last, const XMap& x) {
  // The direction fixes the colours too: the upward arrow is red and the downward one blue,
  // whichever of them comes first.
  const bool up = arrow.direction == 1;
  const TColor first_colour = up ? RGBColor(255, 0, 0) : RGBColor(0, 0, 255);
  const TColor second_colour = up ? RGBColor(0, 0, 255) : RGBColor(255, 0, 0);
  for (std::int32_t b = first; b <= last; ++b) {
    // The range limits the event bars, not the arrow ends. For an upward event at bar 20 with a1 =
    // -3 and a2 = 0, the shaft runs from the bottom at bar 17 to the top at bar 20.
    if (!Present(CurveValue(curve, b))) continue;
    Arrow(canvas, x(b + arrow.a1), up ? bottom : top, x(b + arrow.a2), up ? top : bottom,
          first_colour);
    // A zero in either offset means there is no second arrow, so that arrow cannot start or end on
    // the event's own bar. When there is one, it points the opposite way.
    if (arrow.b1 != 0 && arrow.b2 != 0)
      Arrow(canvas, x(b + arrow.b1), up ? top : bottom, x(b + arrow.b2), up ? bottom : top,
            second_colour);
  }
}

// Ticks at the listed occurrences; names lifted one above the other where
// they would touch.
void NamedTicks(const TFindDynamic& table, const TEventsWeightArray& curve, TCanvas& canvas,
                const TRect& r, int height, bool with_texts, std::int32_t first,
                std::int32_t last) {
  // Occurrences carry their own moments and are placed by time between the first and last bar, not
  // through the bar mapping. A tick can therefore fall between two bars.
  const double t1 = table.TimeOfBar(first), t2 = table.TimeOfBar(last);
  const int bottom = r.Bottom - 1;
  int previous_x = 0, lift = 0, previous_length = 0;
  bool had_label = false;
  for (std::int32_t k = 0; k < curve.Names.Count(); ++k) {
    const TDoubleAndString& item = curve.Names.Get(k);
    if (IsMissing(item.Value)) continue;
    const int x = ValueToPixel(r.Left, r.Right, t1, t2, item.Value);
    VerticalLine(canvas, x, bottom, bottom - height);
    if (!with_texts || item.Text.empty()) continue;
    const TColor keep = canvas.font.color;
    canvas.font.name = platform::kGlyphFontName;
    canvas.font.size = kGlyphTextSize;
    // The glyph font has to be set before this, since the height and the width below are measured
    // in it. The height of the unturned text is the horizontal room a turned name takes.
    const int close = canvas.TextHeight("Y");
    // The lift grows by the length of the previous name plus 4 pixels as long as neighbours are
    // closer than one text height. With names 30 and 20 pixels long at x = 100 and 105 and a third
    // at 108, the lifts are 0, 34 and 58; the next name further away starts at 0 again.
    lift = had_label && std::abs(x - previous_x) < close ? lift + previous_length + 4 : 0;
    previous_length = canvas.TextWidth(item.Text);
    GlyphTextUp(canvas, x, bottom - 2 - lift, item.Text);
    canvas.font.color = keep;
    previous_x = x;
    had_label = true;
  }
}

template <class XMap>
void CurveOverRange(const TFindDynamic& table, const TEventsWeightArray& curve, TCanvas& canvas,
                    const TRect& r, const TCurveStyle& style, std::int32_t first, std::int32_t last,
                    int mode, int pen_width, bool by_names, const XMap& x) {
  // The mode and the pen width accept -1, meaning the setting from GridPaintSettings and a width
  // of 1. The check on the rectangle here is what the helpers below rely on.
  if (!Drawable(r) || first > last) return;
  canvas.pen.width = 1;
  canvas.pen.style = platform::PenStyle::Solid;
  canvas.pen.mode = platform::PenMode::Copy;
  canvas.pen.color = style.PenColor;
  canvas.brush.color = style.BrushColor;
  canvas.brush.style = platform::BrushStyle::Solid;
  // These extremes cover the shown bars only. When each of them is missing, lo stays above hi and
  // the test further down ends the drawing.
  double lo = 1e18, hi = -1e18;
  for (std::int32_t b = first; b <= last; ++b) {
    const double v = CurveValue(curve, b);
    if (IsMissing(v)) continue;
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  // Filled before that test, so a range without a usable spread still gets its background.
  if (style.FillBackground) canvas.FillRect(r.Left, r.Top, r.Right, r.Bottom);
  // About 2% of the height stays free above the curve: a rectangle 200 pixels high gives a curve
  // height of 196.
  const int height = static_cast<int>(std::nearbyint(0.98 * (r.Bottom - r.Top)));
  const bool yes_no = curve.Event.CM == 1;
  if (yes_no)
    canvas.pen.color = style.TickColor;
  else
    canvas.brush.color = style.BandColor;
  // Ends the drawing, value scale included, when the shown values are all equal or all missing.
  if (!(lo < hi)) return;

  const int bottom = r.Bottom - 1, top = bottom - height;
  if (yes_no) {
    ArrowEvent arrow{};
    if (ArrowOf(curve.Event, arrow)) {
      Arrows(curve, arrow, canvas, bottom, top, first, last, x);
    } else {
      if (pen_width != -1) canvas.pen.width = pen_width;
      // Listed occurrences are preferred when the caller allows them, because they have exact
      // moments; otherwise the ticks stand on the bars themselves.
      if (by_names && curve.Names.Count() > 0) {
        NamedTicks(table, curve, canvas, r, height, style.WithTexts, first, last);
      } else {
        for (std::int32_t b = first; b <= last; ++b) {
          if (!Present(CurveValue(curve, b))) continue;
          const int px = x(b);
          VerticalLine(canvas, px, bottom, top);
          const std::string* text = style.WithTexts ? CurveText(curve, b) : nullptr;
          if (text != nullptr) GlyphTextUp(canvas, px + 1, bottom - 2, *text);
        }
      }
      canvas.pen.width = 1;
    }
  } else {
    if (mode == -1) mode = GridPaintSettings().CurveMode;
    // For an event that gives no curve, the curve modes fall back to their presence counterparts:
    // 2 becomes the band and 3 the distribution cells.
    if (style.PlainEvents && !EventGivesCurve(curve.Event)) {
      if (mode == 2) mode = 0;
      if (mode == 3) mode = 1;
    }
    if (mode == 1)
      DistributionCells(curve, canvas, r, first, last, x);
    else if (mode == 2 || mode == 3)
      ValueCurve(curve, canvas, r, height, first, last, x, style.PenColor);
    else
      PresenceBand(curve, canvas, r, first, last, x, style.BandColor);
  }
  // Drawn last so that the axis lies over the curve. The early return above means lo is below hi
  // here.
  if (style.ValueScale) {
    canvas.pen.color = platform::clBlack;
    DrawValueAxis(canvas, r, 1, lo, hi, "");
  }
}

// Pen, brush and font as they were when the painter was called.
class CanvasState {
 public:
  // The copies are taken on construction, so the object must be declared before the first change
  // to the canvas. The destructor puts them back on early returns as well; copying is disabled
  // because a second object would restore them once more.
  explicit CanvasState(TCanvas& canvas)
      : canvas_(canvas), pen_(canvas.pen), brush_(canvas.brush), font_(canvas.font) {}
  ~CanvasState() {
    canvas_.pen = pen_;
    canvas_.brush = brush_;
    canvas_.font = font_;
  }
  CanvasState(const CanvasState&) = delete;
  CanvasState& operator=(const CanvasState&) = delete;

 private:
  TCanvas& canvas_;
  platform::TPen pen_;
  platform::TBrush brush_;
  platform::TFontSpec font_;
};

void SelectionMarkerAt(TCanvas& canvas, const TRect& r, int x, std::int32_t mode) {
  const TGridPaintSettings& settings = GridPaintSettings();
  CanvasState keep(canvas);
  canvas.pen.width = 1;
  canvas.pen.mode = platform::PenMode::Copy;
  canvas.pen.color = settings.MarkerPenColor;
  canvas.brush.color = settings.MarkerBrushColor;
  canvas.brush.style = platform::BrushStyle::Solid;
  if (mode == 1) {
    canvas.pen.style = platform::PenStyle::Solid;
    canvas.pen.color = kSelectionTeal;
    VerticalLine(canvas, x, r.Bottom - 1, r.Top - 1);
    // Starting from a fresh font drops an angle or style left behind by an earlier painter, which
    // would otherwise turn or restyle the letter.
    canvas.font = platform::TFontSpec{};
    canvas.font.name = kTextFont;
    canvas.font.size = 13;
    canvas.font.bold = true;
    canvas.font.color = platform::clBlack;
    canvas.brush.style = platform::BrushStyle::Clear;
    // The letter is centred under the line and lies 3 pixels below the rectangle, so the caller
    // has to leave room there.
    canvas.TextOut(x - canvas.TextWidth("E") / 2, r.Bottom + 3, "E");
  } else {
    // Settings above 6 are taken as 6 before the cast to the pen style.
    canvas.pen.style = static_cast<platform::PenStyle>(std::min<int>(settings.MarkerPenStyle, 6));
    VerticalLine(canvas, x, r.Bottom - 1, r.Top - 1);
  }
  // Back to a solid pen, or the outlines of the end dots would take the line's dash pattern.
  canvas.pen.style = platform::PenStyle::Solid;
  canvas.pen.color = platform::clRed;
  canvas.brush.style = platform::BrushStyle::Solid;
  canvas.brush.color = platform::clRed;
  canvas.Ellipse(x - 3, r.Top, x + 3, r.Top + 6);
  canvas.Ellipse(x - 3, r.Bottom - 6, x + 3, r.Bottom);
}

// The range of the axis field: the Close, or the first field in use.
void PriceAxis(const TTime_Set& history, TCanvas& canvas, const TRect& r, std::uint8_t side,
               const std::array<double, kSlotCount>& lows,
               const std::array<double, kSlotCount>& highs) {
  if (!Drawable(r)) return;
  int field = -1;
  if (GridPaintSettings().PriceAxisOfClose != 0) {
    field = kClose;
  } else {
    // Takes the lowest of the fields 0 to 14 that has a name; the loop condition stops the search
    // as soon as one is found.
    for (int k = 0; k <= 14 && field < 0; ++k)
      if (!history.FieldNames[static_cast<std::size_t>(k)].empty()) field = k;
  }
  if (field < 0) return;
  const double lo = lows[static_cast<std::size_t>(field)];
  const double hi = highs[static_cast<std::size_t>(field)];
  // Equal limits would give the axis no scale, and a missing one marks a field without values.
  if (lo == hi || IsMissing(lo) || IsMissing(hi)) return;
  CanvasState keep(canvas);
  canvas.font.name = kTextFont;
  canvas.brush.style = platform::BrushStyle::Clear;
  canvas.pen = platform::TPen{};
  DrawValueAxis(canvas, r, side, lo, hi, "");
}

// A slot's line over the bars of t1..t2 on the scale 0..10,000 whatever its
// own range: the small chart's indicator pane compares charts at one scale.
// A bar without a value breaks the line.
void SlotOnFixedScale(const TTime_Set& h, TCanvas& canvas, const TRect& r, int slot, double t1,
                      double t2) {
  if (!Drawable(r) || !(t1 < t2)) return;
  const auto k = static_cast<std::size_t>(slot);
  // A stored width of 0 is raised to 1.
  canvas.pen = {h.Slots.NormalColour[k], std::max<int>(1, h.Slots.LineWidth[k])};
  bool joined = false;
  for (std::int32_t i = 1; i <= h.BarCount(); ++i) {
    const TSingle_Time_Set* bar = h.Bar(i);
    const double v = bar->Fields[k];
    // A bar outside the time range breaks the line just as a missing value does, so the next bar
    // that qualifies starts with MoveTo and no stroke crosses the gap.
    if (bar->Moment < t1 || bar->Moment > t2 || IsMissing(v)) {
      joined = false;
      continue;
    }
    const int x = ValueToPixel(r.Left, r.Right, t1, t2, bar->Moment);
    // The scale is turned over, since pixel rows grow downward: 0 lies on the bottom row, 10,000
    // at the top and 5,000 halfway.
    const int y = ValueToPixel(r.Bottom - 1, r.Top, 0, 10000, v);
    if (joined)
      canvas.LineTo(x, y);
    else
      canvas.MoveTo(x, y);
    joined = true;
  }
}

// Both edges come from the same rounded expression, so panes that share a percentage meet without
// gap or overlap: at a height of 101, rows 0 to 75 end at offset 75 and rows 75 to 100 begin
// there.
TRect Rows(const TRect& r, int from_pct, int to_pct) {
  const int h = r.Bottom - r.Top;
  return {r.Left, r.Top + h * from_pct / 100, r.Right, r.Top + h * to_pct / 100};
}

}  // namespace

void DrawDynamicCurve(const TFindDynamic& table, const TEventsWeightArray& curve,
                      platform::TCanvas& canvas, const TRect& rect, const TCurveStyle& style) {
  // Covers the whole table on an even grid, with the mode from the settings and ticks on bars
  // rather than at listed occurrences.
  const std::int32_t n = DynamicBarCount();
  CurveOverRange(table, curve, canvas, rect, style, 1, n, -1, -1, false,
                 GridX{rect.Left, rect.Right, 1.0, static_cast<double>(n)});
}

void DrawModelCurve(const TFindDynamic& table, const TEventsWeightArray& curve,
                    platform::TCanvas& canvas, const TRect& rect, const TCurveStyle& style,
                    std::int32_t first, std::int32_t last, int mode, int pen_width) {
  CurveOverRange(
      table, curve, canvas, rect, style, first, last, mode, pen_width, true,
      GridX{rect.Left, rect.Right, static_cast<double>(first), static_cast<double>(last)});
}

void DrawModelCurveWithPrice(const TFindDynamic& table, const TEventsWeightArray& curve,
                             platform::TCanvas& canvas, const TRect& rect, const TCurveStyle& style,
                             double t1, double t2, std::int32_t first_index,
                             std::int32_t last_index, int mode, int pen_width) {
  // The times choose which bars are drawn, while first_index and last_index are positions on the
  // history's time axis and set the horizontal scale. The two pairs are in different units and
  // must not be exchanged.
  const std::int32_t first = table.BarOfTimeClamped(t1), last = table.BarOfTimeClamped(t2);
  CurveOverRange(table, curve, canvas, rect, style, first, last, mode, pen_width, true,
                 AxisX{table, rect.Left, rect.Right, static_cast<double>(first_index),
                       static_cast<double>(last_index)});
}

void DrawEventPresenceInRange(const TFindDynamic& /*table*/, const TEventsWeightArray& curve,
                              bool with_texts, platform::TCanvas& canvas, const TRect& rect,
                              std::int32_t first, std::int32_t last) {
  if (!Drawable(rect) || first > last) return;
  const GridX x{rect.Left, rect.Right, static_cast<double>(first), static_cast<double>(last)};
  if (curve.Event.CM != 1) {
    // The caller chooses the colours through the canvas: the current brush paints the band, and
    // the current pen draws the ticks of a yes/no event.
    const TColor band = canvas.brush.color;
    PresenceBand(curve, canvas, rect, first, last, x, band);
    canvas.brush.color = band;
    return;
  }
  for (std::int32_t b = first; b <= last; ++b) {
    if (!Present(CurveValue(curve, b))) continue;
    const int px = x(b);
    VerticalLine(canvas, px, rect.Bottom - 1, rect.Top - 1);
    const std::string* text = with_texts ? CurveText(curve, b) : nullptr;
    if (text != nullptr) {
      // GlyphTextUp leaves its own font behind, so the caller's is kept and put back around it.
      const platform::TFontSpec font = canvas.font;
      GlyphTextUp(canvas, px + 1, rect.Bottom - 2, *text);
      canvas.font = font;
    }
  }
}

void DrawEventPresence(const TFindDynamic& table, const TEventsWeightArray& curve, bool with_texts,
                       platform::TCanvas& canvas, const TRect& rect) {
  DrawEventPresenceInRange(table, curve, with_texts, canvas, rect, 1, DynamicBarCount());
}

void DrawIntervalBandInRange(const TFindDynamic& table, platform::TCanvas& canvas,
                             const TRect& rect, platform::TColor colour, std::int32_t first,
                             std::int32_t last) {
  if (!Drawable(rect) || first > last) return;
  const GridX x{rect.Left, rect.Right, static_cast<double>(first), static_cast<double>(last)};
  canvas.pen.color = colour;
  canvas.pen.style = platform::PenStyle::Solid;
  canvas.pen.width = 1;
  canvas.brush.color = colour;
  canvas.brush.style = platform::BrushStyle::Solid;
  for (const TMarkedInterval& k : table.MarkedIntervals) {
    // An interval whose ends fall on the same pixel becomes a line, as a rectangle of no width
    // could disappear. The minimum and maximum below accept ends in either order.
    const int x1 = x(k.First), x2 = x(k.Last);
    if (x1 == x2)
      VerticalLine(canvas, x1, rect.Bottom - 1, rect.Top - 1);
    else
      canvas.Rectangle(std::min(x1, x2), rect.Top, std::max(x1, x2), rect.Bottom);
  }
}

void DrawIntervalBand(const TFindDynamic& table, platform::TCanvas& canvas, const TRect& rect,
                      platform::TColor colour) {
  DrawIntervalBandInRange(table, canvas, rect, colour, 1, DynamicBarCount());
}

void DrawBarMarks(const TFindDynamic& table, platform::TCanvas& canvas, const TRect& rect,
                  int base_kind, int style) {
  // Bar 0 holds no mark of its own but a flag for the whole set: -1 there means there is nothing
  // to draw.
  const TDynamicBar* marker = table.Bar(0);
  const std::int32_t n = DynamicBarCount();
  if (!Drawable(rect) || marker == nullptr || marker->Mark == -1.0 || n < 1) return;
  const double base = base_kind == 0 ? 1.0 : 0.0;
  double lo = 1e9, hi = -1e9;
  for (std::int32_t b = 1; b <= n; ++b) {
    const double m = table.Bar(b)->Mark;
    lo = std::min(lo, m);
    hi = std::max(hi, m);
  }
  // The base is included in the scale so that its line stays inside the rectangle even when the
  // marks all lie on one side of it.
  lo = std::min(lo, base);
  hi = std::max(hi, base);
  const int bottom = rect.Bottom - 1, top = rect.Top;
  auto y = [&](double v) { return ValueToPixel(bottom, top, lo, hi, v); };
  const GridX x{rect.Left, rect.Right, 1.0, static_cast<double>(n)};
  CanvasState keep(canvas);
  canvas.pen = platform::TPen{};
  // Marks that all sit on the base leave only the base line to draw; its
  // height then comes from a flat scale, at the foot.
  if (lo < hi) {
    if (style == 0) {
      for (std::int32_t b = 1; b < n; ++b) {
        const double m1 = table.Bar(b)->Mark, m2 = table.Bar(b + 1)->Mark;
        // Segments lying wholly on the base are left to the base line drawn at the end.
        if (m1 == base && m2 == base) continue;
        // The colour follows the mean of the two ends. With a base of 1, marks of 0.8 and 1.4
        // average 1.1 and give green, while 0.8 and 1.1 average 0.95 and give red.
        canvas.pen.color = (m1 + m2) / 2 >= base ? RGBColor(0, 128, 0) : RGBColor(255, 0, 0);
        canvas.MoveTo(x(b), y(m1));
        canvas.LineTo(x(b + 1), y(m2));
      }
    } else if (n > 1) {
      TBarPainter painter;
      MapBarScale(painter, 1, n, lo, hi, base, rect, &canvas, RGBColor(0, 0, 147),
                  RGBColor(0, 0, 255), RGBColor(0, 0, 147), RGBColor(150, 150, 255), 6);
      for (std::int32_t b = 1; b <= n; ++b) {
        const double m = table.Bar(b)->Mark;
        if (m != base) DrawBarCell(painter, b, 0, m, 100);
      }
    }
  }
  // The bars or segments may have changed the pen, so it is reset; drawing the base line last
  // keeps it visible on top of them.
  canvas.pen = platform::TPen{};
  canvas.MoveTo(rect.Left, y(base));
  canvas.LineTo(rect.Right, y(base));
}

void DrawPriceAxis(const TFindDynamic& table, platform::TCanvas& canvas, const TRect& rect,
                   std::uint8_t side) {
  const TTime_Set& h = table.History();
  // Uses the limits of the history's fields, where DrawPriceAxisAlt uses those of the view.
  PriceAxis(h, canvas, rect, side, h.FieldMin, h.FieldMax);
}

void DrawPriceAxisAlt(const TFindDynamic& table, platform::TCanvas& canvas, const TRect& rect,
                      std::uint8_t side) {
  const TTime_Set& h = table.History();
  PriceAxis(h, canvas, rect, side, h.ViewMin, h.ViewMax);
}

void DrawModelCaption(const TFindDynamic& table, platform::TCanvas& canvas, const TRect& rect,
                      bool with_chart) {
  if (GridPaintSettings().ShowCaption == 0 || !Drawable(rect)) return;
  std::vector<std::string> lines{ShortenWithDots(table.History().LoadedFileName, 15)};
  const std::string& chart = ProgramCharts()[0].ChartName;
  // A chart whose name begins with "No Name" gets no second line.
  if (with_chart && !chart.starts_with("No Name")) lines.push_back(ShortenWithDots(chart, 15));
  CanvasState keep(canvas);
  canvas.font = platform::TFontSpec{};
  canvas.font.name = kTextFont;
  canvas.font.italic = true;
  // A line a 39th of the picture's height, held between 7 and 11 points.
  canvas.font.SetCellHeight((rect.Bottom - rect.Top) / 39);
  // The size is read back in points because the request was made in pixels. A picture 780 pixels
  // high asks for a cell of 20; if that comes out below 7 or above 11 points, the nearer limit is
  // set.
  if (const int points = canvas.FontPoints(); points < 7 || points > 11)
    canvas.font.size = std::clamp(points, 7, 11);
  int width = canvas.TextWidth(lines[0]) + 10;
  if (lines.size() > 1) width = std::max(width, canvas.TextWidth(lines[1]) + 6);
  // Measured after the size is settled, since the box and the line spacing both depend on it. With
  // a line height of 16, two lines make a box of 2 * 16 + 2 = 34 pixels.
  const int line_height = canvas.TextHeight("YH") + 2;
  canvas.pen = platform::TPen{};
  canvas.brush.color = RGBColor(255, 255, 174);
  canvas.brush.style = platform::BrushStyle::Solid;
  canvas.Rectangle(rect.Left, rect.Top, rect.Left + width,
                   rect.Top + line_height * static_cast<int>(lines.size()) + 2);
  canvas.brush.style = platform::BrushStyle::Clear;
  for (std::size_t i = 0; i < lines.size(); ++i)
    canvas.TextOut(rect.Left + 4, rect.Top + 1 + line_height * static_cast<int>(i), lines[i]);
}

void DrawTimeAxis(const TFindDynamic& table, platform::TCanvas& canvas, const TRect& rect,
                  double first, double last) {
  if (!Drawable(rect) || !(first < last)) return;
  const TTime_Set& h = table.History();
  DrawTimeScale(&h.TradeTime, canvas, rect, {}, nullptr, kTextFont, h.ViewTimeZone(),
                table.SeriesZoneHours(), first, last);
}

void DrawDynamicChart(const TFindDynamic& table, platform::TCanvas& canvas, const TRect& rect,
                      platform::TColor background, int layout, bool with_model_curve,
                      bool fill_background) {
  if (!Drawable(rect)) return;
  CanvasState keep(canvas);
  if (fill_background) {
    canvas.brush = {background, platform::BrushStyle::Solid};
    canvas.FillRect(rect.Left, rect.Top, rect.Right, rect.Bottom);
  }
  const TTime_Set& h = table.History();
  // Slot 4 gets a pane of its own when shown, taking a quarter of the height from the prices. At a
  // height of 400, layout 1 gives 200 for prices, 100 for the slot and 100 for the time axis;
  // other layouts give 300 and 100 with no time axis.
  const bool with_indicator = h.ShownSlots.test(4);
  TRect price, indicator{}, time{};
  if (with_indicator) {
    price = Rows(rect, 0, layout == 1 ? 50 : 75);
    indicator = layout == 1 ? Rows(rect, 50, 75) : Rows(rect, 75, 100);
  } else {
    price = Rows(rect, 0, layout == 1 ? 75 : 100);
  }
  if (layout == 1) time = Rows(rect, 75, 100);

  // Goes first because it fills the price pane with the background and would cover prices drawn
  // earlier.
  if (with_model_curve) {
    TCurveStyle style;
    style.FillBackground = true;
    style.BrushColor = background;
    style.BandColor = kGrey;
    DrawDynamicCurve(table, table.WeightArrays[kModelCurveArray], canvas, price, style);
  }
  const double t1 = table.FirstMoment(), t2 = table.LastMoment();
  // Bars up to any moment: the small chart has no learning border.
  constexpr double kNoBorder = 1e7;
  const bool loaded = h.Loaded && h.BarCount() > 0;
  // The same setting that puts the price axis on the Close also switches the price chart itself on
  // here.
  if (loaded && GridPaintSettings().PriceAxisOfClose != 0)
    DrawChartByTime(h, canvas, price, platform::clBlack, platform::clBlack, t1, t2, 0, kNoBorder);
  if (loaded) {
    // Slots with a panel of their own, and slot 4 in its pane, are not laid
    // over the prices.
    TSlotSet over_prices;
    for (int k = 0; k < kSlotCount; ++k)
      if (h.ShownSlots.test(static_cast<std::size_t>(k)) && k != 4 &&
          h.Slots.PanelIndex[static_cast<std::size_t>(k)] <= 1)
        over_prices.set(static_cast<std::size_t>(k));
    DrawFieldsByTime(h, canvas, price, over_prices, h.Slots.NormalColour, h.Slots.SelectColour,
                     kSlotLine, t1, t2, 0, kNoBorder);
    if (with_indicator) SlotOnFixedScale(h, canvas, indicator, 4, t1, t2);
  }
  // The chart painters may leave any pen behind, so the line under the price pane starts from a
  // fresh one.
  canvas.pen = platform::TPen{};
  canvas.MoveTo(price.Left, price.Bottom - 1);
  canvas.LineTo(price.Right, price.Bottom - 1);
  if (layout == 1) DrawTimeAxis(table, canvas, time, t1, t2);
}

void DrawSelectionMarker(const TFindDynamic& table, platform::TCanvas& canvas, const TRect& rect,
                         std::int32_t first_bar, std::int32_t last_bar) {
  const TChartSelection& selection = ProgramChartSelection();
  if (IsMissing(selection.Moment) || GridPaintSettings().ShowSelection == 0 || !Drawable(rect))
    return;
  const double t1 = table.TimeOfBar(first_bar), t2 = table.TimeOfBar(last_bar);
  // The selected moment has to lie within the shown bars; it is then placed by time, so the marker
  // may stand between two of them.
  if (!(t1 < t2) || selection.Moment < t1 || selection.Moment > t2) return;
  const int x = ValueToPixel(rect.Left, rect.Right, t1, t2, selection.Moment);
  // The right edge belongs to the next area, so a moment that maps exactly onto it gets no marker.
  if (x < rect.Left || x >= rect.Right) return;
  SelectionMarkerAt(canvas, rect, x, selection.Mode);
}

void DrawSelectionMarkerOnAxis(const TTime_Set& history, platform::TCanvas& canvas,
                               const TRect& rect, std::int32_t first_index,
                               std::int32_t last_index) {
  const TChartSelection& selection = ProgramChartSelection();
  if (IsMissing(selection.Moment) || GridPaintSettings().ShowSelection == 0 || !Drawable(rect) ||
      first_index >= last_index || history.TimeAxis.Count() < 2)
    return;
  // Here the moment is first turned into an entry of the time axis, so the marker stands on an
  // entry and lines up with a chart spaced by entries instead of by time.
  const std::int32_t entry = history.TimeToAxisIndex(0, selection.Moment);
  if (entry < first_index || entry > last_index) return;
  const int x = ValueToPixel(rect.Left, rect.Right, first_index, last_index, entry);
  if (x < rect.Left || x >= rect.Right) return;
  SelectionMarkerAt(canvas, rect, x, selection.Mode);
}

void DrawIntervalKindItem(platform::TCanvas& canvas, int kind, const TRect& rect, bool selected) {
  static constexpr const char* kLetters[] = {"A", "B", "A+B", "C", "B+C", "S", "$"};
  // Kinds 0 to 6 match the seven letterings above; another number draws nothing, not even the
  // background.
  if (kind < 0 || kind > 6 || !Drawable(rect)) return;
  CanvasState keep(canvas);
  canvas.brush = {selected ? RGBColor(40, 160, 255) : platform::clWhite,
                  platform::BrushStyle::Solid};
  canvas.FillRect(rect.Left, rect.Top, rect.Right, rect.Bottom);
  canvas.font = platform::TFontSpec{};
  canvas.font.name = kTextFont;
  canvas.font.size = 8;
  canvas.font.bold = true;
  canvas.brush.style = platform::BrushStyle::Clear;
  const char* letters = kLetters[kind];
  // The letters are centred in a height of 17 pixels, whatever the rectangle's own: text 13 pixels
  // high starts 2 pixels down.
  canvas.TextOut(rect.Left + 25, rect.Top + (17 - canvas.TextHeight(letters)) / 2, letters);
  // The last two kinds consist of their letters alone and have no entry in the table of covered
  // swatches.
  if (kind > 4) return;

  // Three swatches, 8, 8 and 7 pixels wide: training, verifying, testing.
  const int widths[3] = {8, 8, 7};
  const TColor colours[3] = {TrainingIntervalColor(), VerifyingIntervalColor(),
                             TestingIntervalColor()};
  int edges[4] = {rect.Left + 2, 0, 0, 0};
  // Each edge is the previous one plus a width. With rect.Left at 0 the edges are 2, 10, 18 and
  // 25, and neighbouring swatches share one.
  for (int i = 0; i < 3; ++i) edges[i + 1] = edges[i] + widths[i];
  const int top = rect.Top + 3, bottom = rect.Top + 14;
  canvas.pen = platform::TPen{};
  canvas.brush.style = platform::BrushStyle::Solid;
  for (int i = 0; i < 3; ++i) {
    canvas.brush.color = colours[i];
    canvas.Rectangle(edges[i], top, edges[i + 1], bottom);
  }
  // The swatches each kind covers, first and last.
  static constexpr int kCovered[5][2] = {{0, 0}, {1, 1}, {0, 1}, {2, 2}, {1, 2}};
  // The frame reaches one pixel beyond the swatches it encloses. Kind 4 covers swatches 1 and 2,
  // so with the edges 2, 10, 18 and 25 it runs from 10 - 1 = 9 to 25 + 1 = 26.
  const int x1 = edges[kCovered[kind][0]] - 1, x2 = edges[kCovered[kind][1] + 1] + 1;
  canvas.pen.color = platform::clRed;
  // A clear brush keeps the frame from painting over the swatches inside it.
  canvas.brush.style = platform::BrushStyle::Clear;
  canvas.Rectangle(x1, top - 1, x2, bottom + 1);
  // A second line just under the frame's upper edge makes that edge two pixels thick.
  canvas.MoveTo(x1, top);
  canvas.LineTo(x2, top);
}

}  // namespace pendrel
