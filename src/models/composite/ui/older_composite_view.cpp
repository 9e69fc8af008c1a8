/*
 * Draws a composite model over a dynamic table's bars, as a price panel with curve, index, target
 * and trade marks and as a composite diagram with zones, and turns the mouse on the panel into
 * selections, zooms and trading ranges. First and Last hold the viewed points, counted from 1, and
 * the panel's drawing and mouse conversions work on them. Drawing reads the model's results, while
 * a drag can set its trading range and have the signals recomputed. DrawCompositeDiagram must run
 * before DiagramAngleText, which reads the plot rectangle it stores.
 */
#include "models/composite/ui/older_composite_view.h"

#include <QImage>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "astro_events/per_bar/chart_selection.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/ui/grid_painters.h"
#include "astro_kernel/series/position_series.h"
#include "astro_kernel/ui/series_drawing.h"
#include "events/records/position_conditions.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/chart/name_tables.h"
#include "foundation/drawing/canvas_drawing.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/angle_text.h"
#include "models/composite/box/composite_box.h"
#include "models/composite/composite_colors.h"
#include "models/composite/older/older_composite.h"
#include "platform/canvas.h"
#include "platform/forms.h"
#include "platform/glyph_font.h"
#include "price/history/price_history.h"
#include "price/indicators/indicator_memory.h"
#include "price/indicators/indicator_settings.h"
#include "price/series/field_ranges.h"
#include "price/ui/price_chart.h"
#include "shell/lbc_profile.h"
#include "shell/main_chart_cursor.h"
#include "shell/notifications.h"

namespace pendrel {
namespace {

using platform::TCanvas;
using platform::TColor;

// A band of r on a 1-to-100 scale across and down.
TRect Band(const TRect& r, int left, int top, int right, int bottom) {
  TRect out;
  MapRect(TRect{1, 1, 100, 100}, TRect{left, top, right, bottom}, r, out);
  return out;
}

// Starts from a fresh font spec, so bold or any other attribute left by earlier text is dropped. A
// caller that wants bold has to set it after this call, as DrawAspectMarkers does.
void Font(TCanvas& canvas, const char* name, int size, TColor color = platform::clBlack) {
  canvas.font = platform::TFontSpec{};
  canvas.font.name = name;
  canvas.font.size = size;
  canvas.font.color = color;
}

// Cuts trailing spaces only; leading ones stay, and a text of nothing but spaces comes back empty.
std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Valid objects are 0 to 39. Any other number gives an empty name instead of an index past the
// table.
std::string ObjectName(std::int32_t object) {
  if (object < 0 || object >= 40) return "";
  return Trimmed(ObjectNames()[static_cast<std::size_t>(object)]);
}

// The codes for which DrawAspectMarkers may mark aspects on the angle page. DrawCurrentPosition
// keeps a separate list that leaves out kTermPhase, so a new code has to be considered in both
// places.
bool LongitudeLike(std::int32_t code) {
  return code == kTermGeo || code == kTermRightAscension || code == kTermHelio ||
         code == kTermPhase || code == kTermInMundo;
}

// The split intervals' curves by their order from the last interval:
// red, blue, black, magenta, lime, teal, grey.
constexpr std::array<TColor, 7> kIntervalColors = {
    platform::clRed,  platform::clBlue, platform::clBlack, platform::clFuchsia,
    platform::clLime, platform::clTeal, platform::clGray};

std::int32_t Width(const TRect& r) {
  return r.Right - r.Left;
}
std::int32_t Height(const TRect& r) {
  return r.Bottom - r.Top;
}

}  // namespace

TOlderCompositeView::TOlderCompositeView(TOlderCompositeModel& model, TFindDynamic* table,
                                         const TPredictorProfile* profile)
    : model_(model), table_(table), profile_(profile) {
  ShowAll();
}

// Never below 1, so that without a table, or with an empty one, the range 1 to Points() still
// holds one point.
std::int32_t TOlderCompositeView::Points() const {
  return table_ != nullptr ? std::max(table_->Positions(), 1) : 1;
}

// Without a table the moment is kMissing, and so are FirstMoment and LastMoment, which come
// through here.
double TOlderCompositeView::PointMoment(std::int32_t point) const {
  return table_ != nullptr ? table_->TimeOfBar(point) : kMissing;
}

double TOlderCompositeView::FirstMoment() const {
  return PointMoment(First);
}
double TOlderCompositeView::LastMoment() const {
  return PointMoment(Last);
}

void TOlderCompositeView::ShowAll() {
  First = 1;
  Last = Points();
}

bool TOlderCompositeView::ViewButton(TViewStep step) {
  return StepViewRange(step, First, Last, 1, Points(), 3);
}

// ---- the mouse on the price panel

std::int32_t TOlderCompositeView::PointAt(int x, int width) const {
  // Pixel 0 is First and pixel width is Last: with First 10, Last 110 and width 200, x = 50 gives
  // point 35. The width is raised to 1 so that the scale has a length.
  const double p = LinearInterpolate(First, Last, 0, std::max(width, 1), x);
  // The clamp keeps the value within what a 32-bit integer can hold before the cast. The result
  // may still lie outside 1 to Points() when the mouse has left the panel; MouseRelease clips it.
  return static_cast<std::int32_t>(std::nearbyint(std::clamp(p, -1e9, 1e9)));
}

// Linear in time between the two end moments, whereas PointAt is linear in point numbers. The two
// agree exactly only where the bars are evenly spaced in time.
double TOlderCompositeView::MomentAt(int x, int width) const {
  return LinearInterpolate(FirstMoment(), LastMoment(), 0, std::max(width, 1), x);
}

void TOlderCompositeView::PublishCursor(int x, int width) {
  if (table_ == nullptr) return;
  const double moment = MomentAt(x, width);
  // The shared cursor and the text are both set before the message goes out, so that a receiver
  // reading them finds the new position.
  MainChartCursor().Moment = moment;
  CursorText.clear();
  table_->History().TimeToText(1, false, moment, false, false, false, CursorText);
  platform::BroadcastUserMessage(kCursorMovedMessage, 0, 0);
}

void TOlderCompositeView::MousePress(int x, int y) {
  // Both corners start at the press, so a release without a move measures a distance of 0 and
  // counts as a click.
  drag_start_ = drag_now_ = QPoint(x, y);
}

// Publishes the cursor whether or not a button is held. The result tells the caller if a drag is
// on, which is when the rubber band has moved.
bool TOlderCompositeView::MouseMove(int x, int y, int width) {
  const bool band = Dragging();
  if (band) drag_now_ = QPoint(x, y);
  PublishCursor(x, width);
  return band;
}

// Ends a drag and acts on it by MouseMode: selection mode takes a click or a range, the other
// modes need a range to zoom, to set the trading range, or both.
void TOlderCompositeView::MouseRelease(int x, int y, int width) {
  if (!Dragging()) return;
  drag_now_ = QPoint(x, y);
  const std::int32_t n = Points();
  std::int32_t a = PointAt(drag_start_.x(), width), b = PointAt(x, width);
  // Orders and clips the ends. With view 1 to 101, width 100 and 101 points, a drag from x = 60 to
  // x = -10 gives 61 and -9, swapped to -9 and 61, then clipped to 1 and 61.
  if (a > b) std::swap(a, b);
  a = std::max(a, 1);
  b = std::min(b, n);
  const bool filled = table_ != nullptr && table_->BarsFilled;
  if (MouseMode == kPanelSelection) {
    TChartSelection& selection = ProgramChartSelection();
    // Only the horizontal distance decides between click and range; vertical movement is ignored.
    if (std::abs(x - drag_start_.x()) < kClickPixels) {
      // A click needs filled bars to find its nearest bar; without them the earlier selection is
      // left as it was.
      if (filled) {
        selection.Moment = MomentAt(x, width);
        selection.Index = table_->NearestBarOfTime(selection.Moment);
        platform::BroadcastUserMessage(kChartSelectionMessage, 0, 0);
      }
    } else {
      // A range clears the single-point selection. Index -1 also makes DrawCurrentPosition draw
      // nothing.
      selection.Moment = kMissing;
      selection.Index = -1;
      selection.FirstBar = a;
      selection.LastBar = b;
      // The range is stored in either case, but announced only when there are bars to show it on.
      if (filled) {
        platform::BroadcastUserMessage(kChartSelectionMessage, 0, 0);
        platform::BroadcastUserMessage(kRepaintMessage, 0, 0);
      }
    }
  } else if (b - a > 1) {
    // The ends must lie at least two points apart, so 5 to 6 is ignored and 5 to 7 is taken. In
    // kPanelZoomAndTrading both blocks below run on the same range.
    if (MouseMode == kPanelZoom || MouseMode == kPanelZoomAndTrading) {
      First = a;
      Last = b;
    }
    if (MouseMode == kPanelTrading || MouseMode == kPanelZoomAndTrading) {
      model_.TradeFirst = a;
      model_.TradeLast = b;
      // Comes after both trading limits are set, since the signals are to be computed for the new
      // range.
      model_.ComputeBuySell();
    }
  }
  // Reached in every mode, also when the range was too short, so no drag outlives its release.
  drag_start_ = drag_now_ = QPoint(kNoPanelDrag, 0);
}

void TOlderCompositeView::DrawRubberBand(TCanvas& canvas) const {
  if (!Dragging()) return;
  // Drawn in XOR, so that the same band drawn again takes it away.
  canvas.pen =
      platform::TPen{platform::clWhite, 1, platform::PenStyle::Dot, platform::PenMode::Xor};
  // The clear brush leaves only the outline, so the panel stays visible inside the band.
  canvas.brush.style = platform::BrushStyle::Clear;
  const QRect band = QRect(drag_start_, drag_now_).normalized();
  // QRect's right and bottom are the last pixels inside the band, hence the added 1 for the outer
  // edges.
  canvas.Rectangle(band.left(), band.top(), band.right() + 1, band.bottom() + 1);
  canvas.pen = platform::TPen{};
  canvas.brush = platform::TBrush{};
}

// ---- the price panel

void TOlderCompositeView::DrawPricePanel(TCanvas& canvas, const TRect& rect, bool background) {
  canvas.brush = platform::TBrush{};
  canvas.pen = platform::TPen{};
  // Reset here because DrawMarks leaves early when there is nothing to mark, and a value from the
  // previous drawing would otherwise remain.
  LastMarksSparse = false;
  if (table_ == nullptr || !table_->BarsFilled) {
    canvas.FillRect(rect.Left, rect.Top, rect.Right, rect.Bottom);
    return;
  }
  // The top 6 percent stay free, the curves take the part down to 68 and the time axis the rest.
  const TRect area = Band(rect, 1, 7, 100, 68);
  const TRect axis = Band(rect, 1, 68, 100, 100);
  const double t_first = FirstMoment(), t_last = LastMoment();

  const double lbc = profile_ != nullptr ? profile_->Lbc() : kMissing;
  if (background && !IsMissing(lbc)) {
    const ProgramFlags& p = Program();
    const TColor train = platform::RGBColor(p.LearningColorRed, p.LearningColorGreen, 255);
    const TColor verify = platform::RGBColor(255, p.TestColorGreen, p.TestColorBlue);
    // The background is split at lbc: training colour before it, verification colour after it.
    // With t_first 100, t_last 200, lbc 150 and a panel from 0 to 400 the split falls at 200. An
    // lbc at or before the view colours everything as verification, one at or past its end
    // everything as training.
    int split = rect.Right;  // everything trains
    if (lbc <= t_first)
      split = rect.Left;
    else if (lbc < t_last)
      split = ValueToPixel(rect.Left, rect.Right, t_first, t_last, lbc);
    canvas.brush.color = train;
    canvas.FillRect(rect.Left, rect.Top, split, rect.Bottom);
    canvas.brush.color = verify;
    canvas.FillRect(split, rect.Top, rect.Right, rect.Bottom);
    canvas.brush.color = platform::clWhite;
    profile_->DrawVerificationBand(canvas, rect, t_first, t_last);
  } else {
    canvas.FillRect(rect.Left, rect.Top, rect.Right, rect.Bottom);
  }

  // Curve, index and target each on a scale of their own.
  const TDArray& curve = model_.Composite();
  double low = 0, high = 0;
  DefinedRange(curve, First, Last, low, high);
  canvas.pen.width = LineWidth;
  // An inverted range is taken to mean that there is nothing to draw. The marks get the same low
  // and high as the curve, otherwise they would not sit on it.
  if (low <= high) DrawSeriesRange(curve, canvas, area, First, Last, low, high);
  canvas.pen.width = 1;
  if (low <= high) DrawMarks(canvas, area, low, high);

  TTime_Set& history = table_->History();
  canvas.font.color = platform::clBlack;
  ComputeFieldRangesInTime(history, false, t_first, t_last, t_last);
  if (DrawIndex) {
    // A negative slot means there is no index curve to draw; the rest of the panel is still drawn.
    const std::int32_t slot = history.ComputeIndicator(model_.Options.AnalyzedIndex, nullptr);
    if (slot >= 0)
      DrawFieldByTime(history, canvas, area, slot, platform::clRed, platform::clRed, kSlotLine,
                      t_first, t_last, 0, LineWidth, 10000);
  }
  if (DrawTarget) {
    const TDArray& target = model_.Index();
    double t_low = 0, t_high = 0;
    DefinedRange(target, First, Last, t_low, t_high);
    canvas.pen = platform::TPen{platform::clBlue, LineWidth};
    if (t_low <= t_high) DrawSeriesRangeConnected(target, canvas, area, First, Last, t_low, t_high);
    canvas.pen = platform::TPen{};
  }
  DrawTimeAxis(*table_, canvas, axis, t_first, t_last);
  DrawSelectionMarker(*table_, canvas, area, First, Last);
  canvas.pen.color = platform::clBlack;
  // Drawn last, because XOR works on the pixels already there; anything painted later would cover
  // the band.
  DrawRubberBand(canvas);
}

// Works in two passes. The first counts the marks that fall inside the area, since their density
// picks one arrow style for all of them; the second draws.
void TOlderCompositeView::DrawMarks(TCanvas& canvas, const TRect& area, double low, double high) {
  const TDArray* marks = model_.TradeSignals();
  if (!model_.ShowBuySell || marks == nullptr) return;
  const TDArray& curve = model_.Composite();
  const auto x_of = [&](std::int32_t i) {
    return ValueToPixel(area.Left, area.Right, First, Last, i);
  };
  const auto shown = [&](std::int32_t i) {
    const int x = x_of(i);
    // A signal of 0 means no trade at that point, and a missing one is treated alike.
    return marks->GetValue(i) != 0 && !IsMissing(marks->GetValue(i)) && x >= area.Left &&
           x <= area.Right;
  };
  std::int32_t count = 0;
  for (std::int32_t i = marks->First(); i <= marks->Last(); ++i)
    if (shown(i)) ++count;
  if (count == 0) return;
  // Sparse means more than 20 pixels per mark: 20 marks across 600 pixels give 30 and wide arrows,
  // 40 marks give 15 and narrow ones.
  LastMarksSparse = static_cast<double>(Width(area)) / count > 20;
  const int d = std::abs(Height(area)) / 5;
  canvas.brush.color = platform::clYellow;
  for (std::int32_t i = marks->First(); i <= marks->Last(); ++i) {
    // A mark on a point without a curve value has no height to stand at, so it is left out here
    // although it was counted above.
    if (!shown(i) || IsMissing(curve.GetValue(i))) continue;
    // Negative signals are buys. Pixel rows grow downward, so a buy reaches up from the curve by a
    // fifth of the area's height and a sell reaches down by as much.
    const bool buy = marks->GetValue(i) < 0;
    const int x = x_of(i);
    const int y = ValueToPixel(area.Bottom, area.Top, low, high, curve.GetValue(i));
    const int dy = buy ? -d : d;
    canvas.pen = platform::TPen{buy ? platform::clBlue : platform::clRed, 3};
    canvas.Ellipse(x - 2, y - 2, x + 3, y + 3);
    // The foundation's arrows take the head value before the head angle.
    if (LastMarksSparse)
      DrawArrowWide(canvas, x, y, x, y + dy, 0.7);
    else
      DrawArrow(canvas, x, y, x, y + dy, 0.7, 12);
  }
  canvas.pen = platform::TPen{};
  canvas.brush = platform::TBrush{};
}

void TOlderCompositeView::DrawResultBar(TCanvas& canvas, const TRect& rect) const {
  canvas.brush = platform::TBrush{};
  canvas.FillRect(rect.Left, rect.Top, rect.Right, rect.Bottom);
  DrawStyledLine(canvas, rect, model_.ResultLine);
}

// Shows where the viewed range lies within the whole series: the band runs over the view's
// moments, the scale from the first point to the last.
void TOlderCompositeView::DrawPositionStrip(TCanvas& canvas, const TRect& rect) const {
  if (table_ == nullptr) return;
  // The foundation's bar takes the band before the scale.
  DrawValueBar(canvas, rect, FirstMoment(), LastMoment(), PointMoment(1), PointMoment(Points()));
}

// ---- the composite diagram

std::string TOlderCompositeView::DiagramCaption() {
  // Besides the text this sets DiagramH and TooFewCycles. The aspect markers, phase marks and
  // position arrow read the first and the caption's colour depends on the second, so the caption
  // has to be built before they are drawn.
  const TOlderCompositeOptions& o = model_.Options;
  const std::int32_t code = OlderCoordinateCode(o.CoordinateItem);
  std::string caption;
  // Two different objects read as "A / B position" for a midpoint or "A - B angle" otherwise; the
  // same object twice reads as a single position.
  if (o.FirstObject != o.SecondObject) {
    caption = ObjectName(o.FirstObject) + " " + (o.MidPoint ? "/" : "-") + " " +
              ObjectName(o.SecondObject) + (o.MidPoint ? " position " : " angle ");
  } else {
    caption = ObjectName(o.FirstObject) + " position ";
  }
  caption += TermCoordinateCaption(code, false);
  DiagramH = model_.HarmonicFactor();
  // A factor of 0 is taken as 1, which also means that no harmonic is written in the caption.
  if (DiagramH == 0) DiagramH = 1;
  if (DiagramH != 1) {
    char h[64];
    // Written with six decimals, so a factor of 2 shows as "2.000000H".
    std::snprintf(h, sizeof h, "%f", DiagramH);
    caption += std::string("  ") + h + "H";
  }
  const double cycles = model_.TrainingCycles();
  TooFewCycles = cycles < 2;
  if (!IsMissing(cycles)) {
    // For example 1.5 cycles give "(only  1.50 cycles)", while 3.25 cycles give "(last  3.25
    // cycles)" under kDependingOnPeriod and "( 3.25 cycles)" in the other modes.
    if (TooFewCycles)
      caption += "  (only ";
    else
      caption += o.BasicIntervalMode == kDependingOnPeriod ? "  (last " : "  (";
    char c[64];
    std::snprintf(c, sizeof c, "%5.2f", cycles);
    caption += std::string(c) + " cycles)";
  }
  if (o.RandomTest) caption += "  Random Test !!!";
  return caption;
}

void TOlderCompositeView::DrawCompositeDiagram(TCanvas& canvas, const TRect& rect, bool clear_first,
                                               bool zones, bool no_caption) {
  // An invalid model leaves the canvas untouched, even when clear_first is set. Unfilled bars,
  // tested further down, do leave a cleared rectangle.
  if (!model_.Valid) return;
  canvas.brush = platform::TBrush{};
  canvas.pen = platform::TPen{};
  if (clear_first) canvas.FillRect(rect.Left, rect.Top, rect.Right, rect.Bottom);
  if (table_ == nullptr || !table_->BarsFilled) return;
  const TOlderCompositeOptions& o = model_.Options;

  std::string caption;
  // Built even when no_caption is set, because the drawing below needs the values that
  // DiagramCaption stores.
  if (o.AngleBetweenPage) caption = DiagramCaption();
  TRect area = rect;
  TRect caption_rect = rect;
  Font(canvas, "Arial", 9);
  if (!no_caption) {
    caption_rect.Bottom = rect.Top + canvas.TextHeight("YhgIHIY") + 2;
    area.Top = caption_rect.Bottom;
  }
  const bool calculate = o.CalculateZones && model_.IntervalControlsEnabled;
  const bool zones_shown = zones && o.ZoneKind != kZonesEmpty;
  // The diagram's share of the height in percent: 100 alone, 96 above the predictable zones, 60
  // above the zones strip, 55 with both. For a height of 500 with both, the diagram takes 0 to
  // 275, the strip 275 to 480 and the zones band 480 to 500.
  std::int32_t share = calculate ? 96 : 100;
  if (zones_shown) share = calculate ? 55 : 60;
  TRect diagram = area;
  diagram.Bottom = area.Top + Height(area) * share / 100;

  // The main distribution, its scale and the index caption beside it.
  TDistribution& d = model_.Distribution;
  const std::uint8_t degree_axis = TermCoordinateIsLinear(model_.Code) ? 0 : 1;
  TRect plot;
  d.PlotRect(diagram, plot);
  // Kept so that DiagramAngleText can turn a mouse position on this plot back into an angle.
  diagram_plot_ = plot;
  d.SetCaption("");
  // Without ViewSummary plain bars are drawn into the plot itself; the two summary styles get the
  // whole diagram rectangle.
  if (!ViewSummary)
    d.DrawBars(canvas, plot, 0, 0, 0, 100);
  else if (!ColoredStyle)
    d.DrawCurveChart(canvas, diagram, degree_axis, 1, 0, 100, 0, 0);
  else
    d.Draw(canvas, diagram, degree_axis, 1, 0, 100, 0, 0);
  TRect scale;
  d.ScaleRect(diagram, 0, 100, scale);
  std::string index_caption;
  IndicatorCaption(o.AnalyzedIndex, index_caption);
  DrawRotatedText(canvas, scale, index_caption, "Arial", 8);

  // The interval curves come first and the markers after them, so that the lines and labels lie on
  // top of the curves.
  if (calculate) DrawIntervalCurves(canvas, diagram, plot);
  DrawAspectMarkers(canvas, plot);
  if (o.AngleBetweenPage) DrawPhaseMarks(canvas, plot);
  DrawCurrentPosition(canvas, plot);

  if (!no_caption) {
    // Grey instead of yellow warns that the distribution rests on fewer than two cycles.
    canvas.brush.color = TooFewCycles ? platform::RGBColor(215, 212, 212) : platform::clYellow;
    canvas.pen = platform::TPen{};
    canvas.FillRect(caption_rect.Left, caption_rect.Top, caption_rect.Right, caption_rect.Bottom);
    Font(canvas, "Arial", 11);
    // Set after the fill: the clear brush lets the text stand on the coloured strip without a box
    // of its own.
    canvas.brush.style = platform::BrushStyle::Clear;
    canvas.TextOut(caption_rect.Left + 2, caption_rect.Top, caption);
    canvas.brush = platform::TBrush{};
  }

  // The same 96 percent as the diagram's share above. Changing one without the other would leave a
  // gap or an overlap between diagram and band.
  const std::int32_t band_top = area.Top + Height(area) * 96 / 100;
  if (zones_shown) {
    TRect strip = area;
    strip.Top = diagram.Bottom;
    strip.Bottom = calculate ? band_top : area.Bottom;
    DrawZonesStrip(canvas, strip, plot);
  }
  if (calculate && area.Bottom > band_top) {
    // The predictable zones along the term's range.
    const TCompositeColors& colors = CompositeColors();
    const TRect band{plot.Left, band_top, plot.Right, area.Bottom};
    canvas.brush.color = colors[kInactiveZonesColor];
    canvas.FillRect(band.Left, band.Top, band.Right, band.Bottom);
    model_.ZonesMask.DrawColorBandAll(canvas, band, colors[kInactiveZonesColor],
                                      colors[kPredictabilityHighColor],
                                      colors[kPredictabilityLowColor]);
    canvas.brush = platform::TBrush{};
  }
}

void TOlderCompositeView::DrawIntervalCurves(TCanvas& canvas, const TRect& rect,
                                             const TRect& plot) {
  // The clamp keeps the index into the model's interval arrays within bounds, whatever the option
  // holds.
  const std::int32_t n = std::clamp(model_.Options.SplitIntervals, 1, kIntervalDistributions);
  TColor color = platform::clBlack;
  int line = 0;
  for (std::int32_t i = n; i >= 1; --i) {
    // k counts back from the last interval. With three intervals the third is red, the second blue
    // and the first black. Past the seventh curve the colour is not changed, so the remaining ones
    // stay grey.
    const std::int32_t k = n - i + 1;
    if (k <= static_cast<std::int32_t>(kIntervalColors.size()))
      color = kIntervalColors[static_cast<std::size_t>(k - 1)];
    canvas.pen = platform::TPen{color, 1};
    const auto slot = static_cast<std::size_t>(i - 1);
    model_.Intervals[slot].DrawCurve(canvas, rect, 0, 100);
    const double from = model_.IntervalEarliest[slot], to = model_.IntervalLatest[slot];
    // Dates are written only for an interval with a real span. The line counter moves on only
    // then, so skipped intervals leave no empty rows.
    if (Dates && from < to && table_ != nullptr) {
      std::string a, b;
      table_->History().FormatTime(0, false, from, false, a);
      table_->History().FormatTime(0, false, to, false, b);
      Font(canvas, "Arial", 8, color);
      canvas.brush.style = platform::BrushStyle::Clear;
      const int h = canvas.TextHeight("Yg");
      canvas.TextOut(plot.Left + 4, plot.Top + 2 + line * h, a + " - " + b);
      canvas.brush = platform::TBrush{};
      ++line;
    }
  }
  canvas.pen = platform::TPen{};
}

void TOlderCompositeView::DrawAspectMarkers(TCanvas& canvas, const TRect& plot) const {
  const TOlderCompositeOptions& o = model_.Options;
  // On the angle page the markers need a real angle between two different objects: no midpoint, no
  // inner pair, a longitude-like code and a harmonic factor of 1. Off that page they are drawn
  // without these conditions.
  const bool term_markers = o.AngleBetweenPage && LongitudeLike(model_.Code) && DiagramH == 1 &&
                            o.FirstObject != o.SecondObject && !o.MidPoint &&
                            !AspectPairIsInner(o.SecondObject, o.FirstObject, model_.Code);
  if (!term_markers && o.AngleBetweenPage) return;
  struct Marker {
    double angle;
    std::size_t glyph;
  };
  // Opposition, sextiles, squares and trines with their glyphs: aspects 5,
  // 2, 3 and 4 of the aspect table.
  constexpr Marker kMarkers[] = {{180, 5}, {60, 2},  {300, 2}, {90, 3},
                                 {270, 3}, {120, 4}, {240, 4}};
  for (const Marker& m : kMarkers) {
    // The angle is placed on the term's own range: with 0 to 360 across a plot from 0 to 720, the
    // square at 90 falls on pixel 180.
    const int x = ValueToPixel(plot.Left, plot.Right, model_.RangeLow, model_.RangeHigh, m.angle);
    canvas.pen = platform::TPen{platform::clBlack, 1, platform::PenStyle::DashDot};
    canvas.MoveTo(x, plot.Top);
    canvas.LineTo(x, plot.Bottom);
    Font(canvas, platform::kGlyphFontName, 13);
    canvas.font.bold = true;
    canvas.brush.style = platform::BrushStyle::Clear;
    const std::string& glyph = AspectGlyphs()[m.glyph];
    canvas.TextOut(x - canvas.TextWidth(glyph) / 2, plot.Top, glyph);
    canvas.brush = platform::TBrush{};
  }
  canvas.pen = platform::TPen{};
}

void TOlderCompositeView::DrawPhaseMarks(TCanvas& canvas, const TRect& plot) const {
  const TOlderCompositeOptions& o = model_.Options;
  // Phase marks make sense only for one object taken with itself under the phase code; other
  // diagrams return without drawing.
  if (model_.Code != kTermPhase || o.FirstObject != o.SecondObject) return;
  const auto x_of = [&](double angle) {
    return ValueToPixel(plot.Left, plot.Right, model_.RangeLow, model_.RangeHigh, angle);
  };
  if ((o.FirstObject == 2 || o.FirstObject == 3) && DiagramH == 1) {
    // The bands where the body stands too close to the Sun to be seen.
    const double a = o.FirstObject == 2 ? 55 : 42;
    canvas.brush.color = platform::RGBColor(192, 192, 192);
    // The phase runs round a circle, so the band around 0 appears in two pieces: for 55 degrees, 0
    // to 55 at the left and 305 to 360 at the right.
    canvas.FillRect(x_of(0), plot.Top, x_of(a), plot.Bottom);
    canvas.FillRect(x_of(360 - a), plot.Top, x_of(360), plot.Bottom);
    canvas.brush = platform::TBrush{};
  }
  Font(canvas, "Arial", 8);
  canvas.brush.style = platform::BrushStyle::Clear;
  // Lines at every 45 degrees split the circle into eight parts, each labelled where it begins: 45
  // gets 2, 180 gets 5 and 315 gets 8. The first part starts at the plot's edge and has no label.
  for (int k = 1; k <= 7; ++k) {
    const int x = x_of(45.0 * k);
    canvas.pen = platform::TPen{platform::clGray, 1, platform::PenStyle::Dot};
    canvas.MoveTo(x, plot.Top);
    canvas.LineTo(x, plot.Bottom);
    const std::string label = std::to_string(k + 1);
    canvas.TextOut(x - canvas.TextWidth(label) / 2, plot.Top, label);
  }
  canvas.brush = platform::TBrush{};
  canvas.pen = platform::TPen{};
}

void TOlderCompositeView::DrawCurrentPosition(TCanvas& canvas, const TRect& plot) const {
  const std::int32_t point = ProgramChartSelection().Index;
  // Without a table Points() is 1, so this test returns for every index and also protects the uses
  // of table_ below. It also ensures that point + 1 exists.
  if (point < 1 || point >= Points()) return;  // none, or the last point
  const TDArray& term = model_.Term();
  const double v = term.GetValue(point), next = term.GetValue(point + 1);
  if (IsMissing(v)) return;
  const std::int32_t code = model_.Code;
  const bool circular =
      code == kTermGeo || code == kTermRightAscension || code == kTermHelio || code == kTermInMundo;
  bool growing = false;
  // A plain comparison would read a step from 359 to 1 as a fall, so circular codes use the arc
  // between the values. A negative harmonic factor turns the direction round. If the next value is
  // missing, the arrow points left as for a falling term.
  if (!IsMissing(next)) growing = circular ? ArcDifference(v, next) * DiagramH > 0 : next > v;
  const int x = ValueToPixel(plot.Left, plot.Right, model_.RangeLow, model_.RangeHigh, v);
  const int dir = growing ? 24 : -24;
  canvas.pen = platform::TPen{};
  canvas.MoveTo(x, plot.Top);
  canvas.LineTo(x, plot.Bottom);
  const int y = plot.Top + 8;
  // The foundation's arrow takes the head value before the head angle.
  DrawArrow(canvas, x, y, x + dir, y, 0.8, 12);
  std::string text;
  table_->History().TimeToText(0, false, table_->TimeOfBar(point), false, true, false, text);
  Font(canvas, "Arial", 8);
  canvas.brush.style = platform::BrushStyle::Clear;
  const int w = canvas.TextWidth(text);
  // The time goes right of the line, or left of it if it would reach the plot's edge: with the
  // edge at 500, x = 470 and a text 40 wide, it starts at 426.
  const int tx = x + w + 4 < plot.Right ? x + 4 : x - w - 4;
  canvas.TextOut(tx, y + 4, text);
  canvas.brush = platform::TBrush{};
}

void TOlderCompositeView::DrawZonesStrip(TCanvas& canvas, const TRect& strip,
                                         const TRect& plot) const {
  // An image needs a positive size, so a strip squeezed to nothing is skipped.
  if (Width(strip) <= 0 || Height(strip) <= 0) return;
  const TOlderCompositeOptions& o = model_.Options;
  const TCompositeColors& colors = CompositeColors();
  QImage picture(Width(strip), Height(strip), QImage::Format_RGB32);
  picture.fill(platform::ToQColor(platform::RGBColor(255, 255, 229)));
  {
    // The strip is painted off screen and copied at the end. The inner scope ends this canvas
    // before the picture is drawn, and the bars below are handled the same way.
    TCanvas c(&picture);
    // The plot's columns shifted into the picture's coordinates, so that zones line up with the
    // diagram above.
    const TRect local{plot.Left - strip.Left, 0, plot.Right - strip.Left, Height(strip)};
    const auto x_of = [&](double v) {
      return ValueToPixel(local.Left, local.Right, model_.RangeLow, model_.RangeHigh, v);
    };
    // Buy zones and points take the upper half, sell zones and points the lower.
    const int middle = Height(strip) / 2;
    if (o.ShowZoneAz) {
      // The zone distributions as coloured columns, laid over the strip so
      // that what is drawn there stays visible.
      for (int side = 0; side < 2; ++side) {
        const TDistribution& zones = side == 0 ? model_.BuyZones : model_.SellZones;
        const int top = side == 0 ? 0 : middle;
        QImage bars(Width(strip), middle, QImage::Format_RGB32);
        // White has all bits set and therefore changes nothing under AND; only the coloured
        // columns leave a trace on the strip.
        bars.fill(Qt::white);
        {
          TCanvas b(&bars);
          // Drawn from a copy, since the model's distribution is reached here only through a const
          // reference.
          TDistribution copy = zones;
          copy.DrawBars(b, TRect{local.Left, 0, local.Right, middle}, o.CriticalChiSquare, 0, 0,
                        100);
        }
        c.DrawAnd(0, top, bars);
      }
    }
    if (o.ShowZonePoints) {
      for (int side = 0; side < 2; ++side) {
        const TQoraDoubleList& points = side == 0 ? model_.BuyList : model_.SellList;
        c.pen = platform::TPen{colors[side == 0 ? kTopPointColor : kBottomPointColor], 1};
        const int top = side == 0 ? 0 : middle, bottom = side == 0 ? middle : Height(strip);
        for (std::int32_t i = 0; i < points.Count(); ++i) {
          if (IsMissing(points.Get(i))) continue;
          const int x = x_of(points.Get(i));
          c.MoveTo(x, top);
          c.LineTo(x, bottom);
        }
      }
    }
    // The count of event points after the summation sign.
    Font(c, "Arial", 8);
    c.brush.style = platform::BrushStyle::Clear;
    QFont symbol = c.QtFont();
    c.Painter().setFont(symbol);
    c.Painter().setPen(Qt::black);
    // Qt takes this point as the text's baseline, not its top, so a full line height is needed to
    // bring the text into view.
    c.Painter().drawText(QPoint(2, c.TextHeight("Yg")),
                         QString(QChar(0x03A3)) + "=" + QString::number(model_.ZoneEventCount));
    // Stays empty for zone kinds other than the two below. The zigzag percentage comes from the
    // shared settings, the minimum change from the model's options.
    std::string kind;
    char number[32];
    if (o.ZoneKind == kZonesTurningPoints) {
      std::snprintf(number, sizeof number, "%4.1f", SharedZigzagSettings().ZigPercent());
      kind = std::string("Zigzag ") + number + "%";
    } else if (o.ZoneKind == kZonesStrongMoves) {
      std::snprintf(number, sizeof number, "%4.1f", o.MinChanges);
      kind = std::string("Min Price Changes ") + number + "%";
    }
    c.TextOut(2, Height(strip) - c.TextHeight("Yg") - 1, kind);
  }
  canvas.Draw(strip.Left, strip.Top, picture);
}

// Reverses the diagram's horizontal scale: with a range of 0 to 360 and a plot from 50 to 770, x =
// 230 gives 90 degrees.
std::string TOlderCompositeView::DiagramAngleText(int x) const {
  const TOlderCompositeOptions& o = model_.Options;
  const double angle = LinearInterpolate(model_.RangeLow, model_.RangeHigh, diagram_plot_.Left,
                                         diagram_plot_.Right, x);
  // A single object has a position, written in zodiac form where the pair is allowed for the code
  // and as a fixed-format angle otherwise. Two objects give an angle between them.
  if (o.FirstObject == o.SecondObject) {
    return AspectPairAllowed(o.SecondObject, o.FirstObject, model_.Code)
               ? ZodiacPosToStr(5, angle)
               : AngleToStrFixed(1, angle);
  }
  return AngleToStr(1, angle);
}

}  // namespace pendrel
