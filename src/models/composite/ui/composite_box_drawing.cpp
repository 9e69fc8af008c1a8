/*
 * Paints the Composite Box pictures: the panel with the sum curve, the panel of a single term, and
 * a picture that joins a term panel with the term's curve. Nothing is kept between calls; what to
 * show comes from the box model, the term and the style. The painting runs from back to front, so
 * the order of calls decides what covers what. The canvas carries its pen, brush and font from one
 * step to the next, so the helpers put back a default pen or brush after changing it.
 */
#include "models/composite/ui/composite_box_drawing.h"

#include <QPoint>
#include <algorithm>
#include <array>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/ui/grid_painters.h"
#include "astro_kernel/series/position_series.h"
#include "astro_kernel/ui/series_drawing.h"
#include "events/records/position_conditions.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/drawing/watermark.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "models/composite/box/box_term.h"
#include "models/composite/box/composite_box.h"
#include "models/composite/composite_term.h"
#include "platform/canvas.h"
#include "platform/glyph_font.h"
#include "shell/lbc_profile.h"

namespace pendrel {
namespace {

using platform::TCanvas;
using platform::TColor;

constexpr TColor kDarkGreen = platform::RGBColor(0, 100, 0);
constexpr TColor kDarkRed = platform::RGBColor(139, 0, 0);

// A band of r on a 1-to-100 grid across and down.
TRect Band(const TRect& r, int left, int top, int right, int bottom) {
  // The grid starts at 1, so 1 to 100 covers the whole of r. Bands that share a number, such as 5
  // to 75 and 75 to 100, meet without a gap.
  TRect out;
  MapRect(TRect{1, 1, 100, 100}, TRect{left, top, right, bottom}, r, out);
  return out;
}

// The series over the view on its own scale there.
void DrawOwnScale(const TDArray& series, TCanvas& canvas, const TRect& area, std::int32_t first,
                  std::int32_t last, TColor colour, int width) {
  double low = 0, high = 0;
  // Each curve is stretched to its own range within the view: one running from -2 to 2 and one
  // from 0 to 100 both fill the area, so their heights can't be compared. A flat curve has no
  // height to scale by and is not drawn.
  DefinedRange(series, first, last, low, high);
  if (!(low < high)) return;
  canvas.pen = platform::TPen{colour, width};
  DrawSeriesRange(series, canvas, area, first, last, low, high);
  canvas.pen = platform::TPen{};
}

// Paints the training colour left of the LBC and the testing colour right of it. For a view from
// time 100 to 200, an LBC of 125 puts the split a quarter of the way across. An LBC at or before
// the start makes the whole view testing; one at or after the end, or a missing one, makes it all
// training.
void DrawBackground(const TCompositeBoxModel& box, TCanvas& canvas, const TRect& plot) {
  const TPredictorProfile* profile = box.Profile();
  const double lbc = profile != nullptr ? profile->Lbc() : kMissing;
  const double t1 = box.ViewFirstTime, t2 = box.ViewLastTime;
  int split = plot.Right;  // the whole view trains
  if (!IsMissing(lbc) && lbc <= t1)
    split = plot.Left;
  else if (!IsMissing(lbc) && lbc < t2)
    split = ValueToPixel(plot.Left, plot.Right, t1, t2, lbc);
  canvas.brush = platform::TBrush{};
  canvas.brush.color = TPredictorProfile::TrainColor();
  canvas.FillRect(plot.Left, plot.Top, split, plot.Bottom);
  canvas.brush.color = TPredictorProfile::TestColor();
  canvas.FillRect(split, plot.Top, plot.Right, plot.Bottom);
  canvas.brush = platform::TBrush{};
}

void DrawMarks(const TCompositeBoxModel& box, TCanvas& canvas, const TRect& plot) {
  const TDArray* marks = box.Signals();
  if (marks == nullptr) return;
  const TDArray& sum = box.Sum();
  double low = 0, high = 0;
  // The same range that DrawOwnScale finds for the sum curve, so the marks sit on the drawn line.
  // The two have to stay alike.
  DefinedRange(sum, box.ViewFirst, box.ViewLast, low, high);
  if (!(low < high)) return;
  const int half = kMarkTriangleWidth / 2;
  // The marks may cover fewer bars than the view, so the loop runs over their overlap only.
  const std::int32_t from = std::max(marks->First(), box.ViewFirst);
  const std::int32_t to = std::min(marks->Last(), box.ViewLast);
  for (std::int32_t i = from; i <= to; ++i) {
    const double m = marks->GetValue(i), v = sum.GetValue(i);
    // Only exact values of 1 (sell) and -1 (buy) count as marks, and a bar without a sum value has
    // no height to place one at.
    if ((m != 1 && m != -1) || IsMissing(v)) continue;
    const int x = ValueToPixel(plot.Left, plot.Right, box.ViewFirst, box.ViewLast, i);
    // Bottom comes before Top because pixel rows grow downwards: the low value belongs at the
    // bottom of the plot.
    const int y = ValueToPixel(plot.Bottom, plot.Top, low, high, v);
    if (box.Rules().BandMarks) {
      // The older Box's arrow heads: a buy below its point, a sell above.
      const bool buy = m < 0;
      // With y = 100 a buy has its base at 102 and its tip at 95, so it points up; a sell has its
      // base at 100 and its tip at 107, so it points down.
      const int h = buy ? -7 : 7, d = buy ? 2 : 0;
      const std::array<QPoint, 4> head = {QPoint(x - 4, y + d), QPoint(x, y + d + h),
                                          QPoint(x + 4, y + d), QPoint(x - 3, y + d)};
      canvas.pen =
          platform::TPen{buy ? platform::RGBColor(0, 128, 0) : platform::RGBColor(255, 0, 0), 1};
      canvas.brush.color = buy ? platform::RGBColor(0, 255, 0) : platform::RGBColor(255, 45, 47);
      canvas.Polygon(head);
      continue;
    }
    std::array<QPoint, 3> triangle;
    if (m < 0) {
      // A buy points up, just above the point.
      triangle = {QPoint(x - half, y - 1), QPoint(x + half, y - 1),
                  QPoint(x, y - 1 - kMarkTriangleHeight)};
      canvas.pen = platform::TPen{kDarkGreen, 1};
      canvas.brush.color = platform::clLime;
    } else {
      // A sell mirrors the buy: its base lies one pixel under the point and its tip points down.
      triangle = {QPoint(x - half, y + 1), QPoint(x + half, y + 1),
                  QPoint(x, y + 1 + kMarkTriangleHeight)};
      canvas.pen = platform::TPen{kDarkRed, 1};
      canvas.brush.color = platform::clRed;
    }
    canvas.Polygon(triangle);
  }
  canvas.pen = platform::TPen{};
  canvas.brush = platform::TBrush{};
}

// Opposition, sextiles, squares and trines at their phase angles, with the
// glyphs of the aspect table; aspects of tension red, of ease blue.
void DrawAspectMarkers(TCanvas& canvas, const TRect& plot) {
  // The glyph is an index into AspectGlyphs(), not a character.
  struct Marker {
    double angle;
    std::size_t glyph;
    TColor colour;
  };
  // Aspects 5, 2, 3 and 4 of the aspect table.
  static constexpr std::array<Marker, 7> kMarkers = {{{180, 5, platform::clRed},
                                                      {60, 2, platform::clBlue},
                                                      {300, 2, platform::clBlue},
                                                      {90, 3, platform::clRed},
                                                      {270, 3, platform::clRed},
                                                      {120, 4, platform::clBlue},
                                                      {240, 4, platform::clBlue}}};
  for (const Marker& m : kMarkers) {
    // The plot's width stands for the full circle, so an aspect other than the opposition appears
    // twice, at its angle and at 360 minus it, as the sextile does at 60 and 300.
    const int x = ValueToPixel(plot.Left, plot.Right, 0, 360, m.angle);
    canvas.pen = platform::TPen{m.colour, 1, platform::PenStyle::Dot};
    canvas.MoveTo(x, plot.Top);
    canvas.LineTo(x, plot.Bottom);
    // The font is set before the text is measured, since the centring depends on the glyph's width
    // in that very font.
    canvas.font = platform::TFontSpec{};
    canvas.font.name = platform::kGlyphFontName;
    canvas.font.size = 13;
    canvas.font.bold = true;
    canvas.font.color = m.colour;
    canvas.brush.style = platform::BrushStyle::Clear;
    const std::string& glyph = AspectGlyphs()[m.glyph];
    canvas.TextOut(x - canvas.TextWidth(glyph) / 2, plot.Top, glyph);
    canvas.brush = platform::TBrush{};
  }
  canvas.pen = platform::TPen{};
}

// Splits the circle into eight parts of 45 degrees and labels the start of each part with its
// number. Line k = 3 stands at 135 degrees and is labelled 4. The first part starts at the plot's
// left edge and gets neither line nor label.
void DrawPhaseMarkers(TCanvas& canvas, const TRect& plot) {
  canvas.font = platform::TFontSpec{};
  canvas.font.name = "Arial";
  canvas.font.size = 8;
  canvas.brush.style = platform::BrushStyle::Clear;
  for (int k = 1; k <= 7; ++k) {
    const int x = ValueToPixel(plot.Left, plot.Right, 0, 360, 45.0 * k);
    canvas.pen = platform::TPen{platform::clGray, 1, platform::PenStyle::Dot};
    canvas.MoveTo(x, plot.Top);
    canvas.LineTo(x, plot.Bottom);
    const std::string label = std::to_string(k + 1);
    canvas.TextOut(x - canvas.TextWidth(label) / 2, plot.Top, label);
  }
  canvas.brush = platform::TBrush{};
  canvas.pen = platform::TPen{};
}

// Lists the coordinates whose two-body terms can get aspect markers in DrawBoxTermPanel. The
// sidereal one also needs the Sidereal rule there.
bool DividesByHarmonic(std::int32_t zod) {
  return zod == kTermGeo || zod == kTermRightAscension || zod == kTermHelio || zod == kTermPhase ||
         zod == kTermInMundo || zod == kTermSidereal;
}

}  // namespace

// DrawBoxSumPanel takes its plot from here, so positions worked out from this rectangle agree with
// the drawn curves. The axis strip there starts at the same 75 and has to follow a change of it.
TRect BoxSumPlotRect(const TRect& rect) {
  return Band(rect, 1, 5, 100, 75);
}

// Without a table the panel is only cleared. Without a profile the verification band is left out
// and the background is all training colour.
void DrawBoxSumPanel(const TCompositeBoxModel& box, TCanvas& canvas, const TRect& rect,
                     const TBoxSumPanelStyle& style) {
  canvas.pen = platform::TPen{};
  canvas.brush = platform::TBrush{};
  canvas.FillRect(rect.Left, rect.Top, rect.Right, rect.Bottom);
  const TFindDynamic* table = box.Table();
  if (table == nullptr) return;
  const TRect plot = BoxSumPlotRect(rect);
  const TRect strip = Band(rect, 1, 75, 100, 100);
  const std::int32_t first = box.ViewFirst, last = box.ViewLast;
  const double t1 = box.ViewFirstTime, t2 = box.ViewLastTime;
  DrawBackground(box, canvas, plot);
  if (const TPredictorProfile* profile = box.Profile())
    profile->DrawVerificationBand(canvas, strip, t1, t2);

  DrawOwnScale(box.TargetCurve(), canvas, plot, first, last, platform::clRed, 1);
  // The band is cut to the plot where the profit interval reaches beyond the view: bars 50 to 150
  // in a view of 100 to 200 are painted from the left edge to the middle. An empty interval paints
  // nothing.
  if (style.ProfitBand && box.ProfitTo > box.ProfitFrom) {
    const int x1 = ValueToPixel(plot.Left, plot.Right, first, last, box.ProfitFrom);
    const int x2 = ValueToPixel(plot.Left, plot.Right, first, last, box.ProfitTo);
    canvas.brush.color = platform::clLime;
    canvas.FillRect(std::max(x1, plot.Left), plot.Bottom - kProfitBandHeight,
                    std::min(x2, plot.Right), plot.Bottom);
    canvas.brush = platform::TBrush{};
  }
  // Drawn after the target curve and the profit band, so the thicker black sum line stays on top
  // of them.
  DrawOwnScale(box.Sum(), canvas, plot, first, last, platform::clBlack, 2);
  if (style.Watermark) DrawWatermark(canvas, rect, true, 2);
  if (style.BuySellMarks) DrawMarks(box, canvas, plot);
  if (style.Term != nullptr)
    DrawOwnScale(style.Term->Curve(), canvas, plot, first, last, platform::clBlue, 1);
  // The axis is placed by time and the selection marker by bar number, so the model's view times
  // and view bars have to describe the same stretch.
  DrawTimeAxis(*table, canvas, strip, t1, t2);
  DrawSelectionMarker(*table, canvas, plot, first, last);
}

void DrawBoxTermPanel(TCompositeBoxTerm* term, TCanvas& canvas, const TRect& rect,
                      bool report_caption) {
  canvas.pen = platform::TPen{};
  canvas.brush = platform::TBrush{};
  canvas.FillRect(rect.Left, rect.Top, rect.Right, rect.Bottom);
  if (term == nullptr) return;
  canvas.font = platform::TFontSpec{};
  canvas.font.name = "Arial";
  canvas.font.size = 11;
  TRect caption = rect;
  // The caption's height is measured in the font set just above, so the font has to come first.
  // The distribution gets the space that remains below.
  caption.Bottom = rect.Top + canvas.TextHeight("YhgIHIY") + 2;
  TRect area = rect;
  area.Top = caption.Bottom;

  TDistribution& d = term->Distribution;
  const std::uint8_t degree_axis = TermCoordinateIsLinear(term->Zod) ? 0 : 1;
  TRect plot;
  d.PlotRect(area, plot);
  // The distribution's own caption is emptied, because the yellow strip carries the text. This
  // changes the term's distribution itself, not a copy.
  d.SetCaption("");
  d.Draw(canvas, area, degree_axis, 1, 0, 100, 0, 0);

  // A fixed-period term gets the aspect lines in any case. Another term needs two different
  // bodies, a listed coordinate, and neither a signed arc nor a midpoint.
  const bool pair_markers =
      term->Kind == kFixedPeriodBoxTerm ||
      (DividesByHarmonic(term->Zod) && (term->Zod != kTermSidereal || term->Rules().Sidereal) &&
       term->Obj1 != term->Obj2 && !term->SignedArc() && !term->Midpoint);
  if (pair_markers) DrawAspectMarkers(canvas, plot);
  // The phase of a single body gets the eight-part lines. An astro term never has both sets, as
  // the aspect lines ask for two different bodies.
  if (term->Kind == kAstroBoxTerm && term->Zod == kTermPhase && term->Obj1 == term->Obj2)
    DrawPhaseMarkers(canvas, plot);

  canvas.pen = platform::TPen{};
  canvas.brush.color = platform::clYellow;
  canvas.FillRect(caption.Left, caption.Top, caption.Right, caption.Bottom);
  // Set again because drawing the aspect markers leaves the glyph font on the canvas.
  canvas.font = platform::TFontSpec{};
  canvas.font.name = "Arial";
  canvas.font.size = 11;
  canvas.brush.style = platform::BrushStyle::Clear;
  const std::string text = BoxTermCaption(*term, report_caption);
  // Centres the text: 60 pixels of text in a strip 100 wide start at 20. Text of 140 pixels would
  // start at -20, so the lower limit below moves it to the left edge and keeps its beginning
  // readable.
  const int x = caption.Left + (caption.Right - caption.Left - canvas.TextWidth(text)) / 2;
  canvas.TextOut(std::max(x, caption.Left), caption.Top + 1, text);
  canvas.brush = platform::TBrush{};
}

void DrawBoxTermPicture(const TCompositeBoxModel& box, TCompositeBoxTerm& term, TCanvas& canvas,
                        const TRect& rect) {
  canvas.pen = platform::TPen{};
  canvas.brush = platform::TBrush{};
  canvas.FillRect(rect.Left, rect.Top, rect.Right, rect.Bottom);
  // The halves end at 49 and start at 51, which leaves a narrow gap between them.
  DrawBoxTermPanel(&term, canvas, Band(rect, 1, 1, 49, 100), true);

  const TRect right = Band(rect, 51, 1, 100, 100);
  canvas.font = platform::TFontSpec{};
  canvas.font.name = "Arial";
  canvas.font.size = 11;
  TRect caption = right;
  // Measured with the same font and sample text as in DrawBoxTermPanel, so both yellow strips have
  // equal height.
  caption.Bottom = right.Top + canvas.TextHeight("YhgIHIY") + 2;
  canvas.brush.color = platform::clYellow;
  canvas.FillRect(caption.Left, caption.Top, caption.Right, caption.Bottom);
  canvas.brush.style = platform::BrushStyle::Clear;
  const std::string title = "Composite Activity";
  canvas.TextOut(caption.Left + (caption.Right - caption.Left - canvas.TextWidth(title)) / 2,
                 caption.Top + 1, title);
  canvas.brush = platform::TBrush{};
  const TFindDynamic* table = box.Table();
  // Without a table the title stays and the space under it is left empty.
  if (table == nullptr) return;
  TRect below = right;
  below.Top = caption.Bottom;
  const TRect plot = Band(below, 1, 1, 100, 80);
  const TRect axis = Band(below, 1, 80, 100, 100);
  // Uses the box's current view, so this curve covers the same bars as the sum panel.
  DrawOwnScale(term.Curve(), canvas, plot, box.ViewFirst, box.ViewLast, platform::clBlack, 1);
  DrawTimeAxis(*table, canvas, axis, box.ViewFirstTime, box.ViewLastTime);
}

}  // namespace pendrel
