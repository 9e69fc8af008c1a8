// What the newer composite window shows of its model: the composite diagram
// (the target collected along the term's cycle, with its marks, the
// sub-interval curves, the current moment, the active-zone strip and the
// predictable-zone band), the composite panel over a zoomable view of the
// time axis, and what the pointer and its drags do over both.
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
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
#include "foundation/time/calendar.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/num_input.h"
#include "foundation/ui/picture_dialog.h"
#include "foundation/ui/picture_files.h"
#include "models/composite/box/composite_box.h"
#include "models/composite/composite_settings.h"
#include "models/composite/composite_term.h"
#include "models/composite/newer/newer_composite.h"
#include "models/composite/ui/newer_composite_window.h"
#include "models/composite/ui/picture_delivery.h"
#include "platform/canvas.h"
#include "platform/forms.h"
#include "platform/glyph_font.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/indicators/indicator_memory.h"
#include "price/series/field_ranges.h"
#include "price/ui/price_chart.h"
#include "shell/lbc_profile.h"
#include "shell/main_chart_cursor.h"
#include "shell/notifications.h"

namespace {

using pendrel::TRect;
using pendrel::platform::RGBColor;
using pendrel::platform::TCanvas;
using pendrel::platform::TColor;

constexpr TColor kTitleColor = RGBColor(255, 255, 0);
constexpr TColor kFewCyclesTitleColor = RGBColor(215, 212, 212);
constexpr TColor kZoneStripColor = RGBColor(255, 255, 229);
// Besides the two halves of the strip, this pair colours the split-interval curves:
// DrawDiagramIntervals grades from the lower colour to the upper one, so a change here changes
// both.
constexpr TColor kUpperZoneColor = RGBColor(255, 0, 0);
constexpr TColor kLowerZoneColor = RGBColor(0, 0, 255);
constexpr TColor kBandGround = RGBColor(192, 192, 192);
constexpr TColor kMercuryRetrograde = RGBColor(128, 128, 128);
constexpr TColor kOtherRetrograde = RGBColor(192, 192, 192);
// The price field drawn by 'Draw Index'.
constexpr int kCloseSlot = 3;

// A 16 x 16 picture at (x, y): a zigzag for turning points, else an up and
// a down arrow, in the strip's two colours.
void DrawZoneKindPicture(QPainter& painter, int x, int y, bool turning_points) {
  // The painter is lent by the canvas, so its pen, brush and antialiasing are saved here and put
  // back at the end. Later canvas drawing would otherwise inherit them.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  if (turning_points) {
    painter.setPen(QPen(QColor(0, 0, 0), 2));
    const QPoint zig[] = {
        {x + 1, y + 12}, {x + 5, y + 3}, {x + 9, y + 11}, {x + 12, y + 5}, {x + 15, y + 13}};
    painter.drawPolyline(zig, 5);
  } else {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 0, 0));
    // The up arrow fills the left half of the picture and the down arrow the right half. Each is a
    // triangle with a two-pixel shaft, and with no pen set the shapes have no outline.
    const QPoint up[] = {{x + 4, y + 1}, {x + 8, y + 7}, {x, y + 7}};
    painter.drawPolygon(up, 3);
    painter.drawRect(x + 3, y + 7, 2, 7);
    painter.setBrush(QColor(0, 0, 255));
    const QPoint down[] = {{x + 12, y + 15}, {x + 16, y + 9}, {x + 8, y + 9}};
    painter.drawPolygon(down, 3);
    painter.drawRect(x + 11, y + 2, 2, 7);
  }
  painter.restore();
}
// The year of the annual axis: the Sun's longitude 0 at the March equinox.
constexpr double kSolarYearDays = 365.24219879;

// A part of r on a 1-to-100 scale across and down.
TRect Part(const TRect& r, int left, int top, int right, int bottom) {
  // The scale starts at 1, not 0, so 1 is the near edge of r and 100 the far one. A boundary at 93
  // lies 92/99 of the way along, and two parts that name the same boundary meet there.
  TRect out;
  pendrel::MapRect(TRect{1, 1, 100, 100}, TRect{left, top, right, bottom}, r, out);
  return out;
}

// The whole font is reset before the arguments are applied, so no attribute of an earlier font
// survives. A caller that wants bold, italic or a colour has to ask for it in each call.
void SetFont(TCanvas& canvas, const char* name, int size,
             TColor colour = pendrel::platform::clBlack, bool bold = false, bool italic = false) {
  canvas.font = pendrel::platform::TFontSpec{};
  canvas.font.name = name;
  canvas.font.size = size;
  canvas.font.color = colour;
  canvas.font.bold = bold;
  canvas.font.italic = italic;
}

// Text drawn after this leaves the ground behind it alone. Only the style changes, so callers
// assign a fresh TBrush before the next fill. A fill under a clear brush would not cover anything.
void Transparent(TCanvas& canvas) {
  canvas.brush.style = pendrel::platform::BrushStyle::Clear;
}

// Gives an empty string for a code outside 0 to 39. The name is cut to 14 characters and loses its
// trailing blanks. For a name of blanks only, find_last_not_of returns npos, npos + 1 wraps to 0,
// and the whole string is erased.
std::string ObjectName(std::int32_t object) {
  if (object < 0 || object >= 40) return "";
  std::string name = pendrel::ObjectNames()[static_cast<std::size_t>(object)].substr(0, 14);
  name.erase(name.find_last_not_of(' ') + 1);
  return name;
}

// Tells the coordinates whose values wrap round the circle from the rest. The answer decides on
// the degree axis, on the sign bands and on how the direction of motion is compared.
bool LongitudeLike(std::int32_t code) {
  using namespace pendrel;
  return code == kTermGeo || code == kTermRightAscension || code == kTermHelio ||
         code == kTermInMundo || code == kTermSidereal;
}

int Height(const TRect& r) {
  return r.Bottom - r.Top;
}

// The first `percent` of the rows of r.
TRect TopRows(const TRect& r, int percent) {
  // Multiplying before dividing keeps the integer result close: 55 percent of 200 rows is 200 * 55
  // / 100 = 110, where 55 / 100 taken first would give 0.
  TRect out = r;
  out.Bottom = r.Top + Height(r) * percent / 100;
  return out;
}

}  // namespace

// ---- the diagram

void RUR_S22_NewNew::DrawDiagramMark(TCanvas& canvas, int x, const TRect& plot, bool bold,
                                     const std::string& glyph, TColor colour) {
  // The glyph is centred on x with its top 3 pixels above the plot, and the dotted line climbs
  // from the bottom of the plot to just under the glyph. On return the pen is solid again but
  // keeps the mark's colour.
  canvas.pen = pendrel::platform::TPen{colour, 1, pendrel::platform::PenStyle::Dot};
  SetFont(canvas, pendrel::platform::kGlyphFontName, 10, colour, bold);
  Transparent(canvas);
  const int top = plot.Top - 3;
  canvas.TextOut(x - canvas.TextWidth(glyph) / 2, top, glyph);
  canvas.MoveTo(x, plot.Bottom);
  canvas.LineTo(x, top + canvas.TextHeight(glyph));
  canvas.pen.style = pendrel::platform::PenStyle::Solid;
  canvas.brush = pendrel::platform::TBrush{};
}

void RUR_S22_NewNew::DrawCompositeDiagram(TCanvas& canvas, const TRect& rect, bool fill_background,
                                          bool show_zones, bool no_title) {
  // With no model or a term that cannot be computed nothing is painted, not even the ground, and
  // DiagramTitle and DiagramPlot keep their earlier values. An unfilled table is handled
  // differently below: the ground is cleared if asked for and the title is emptied.
  if (model_ == nullptr || !model_->TermComputable) return;
  pendrel::TNewerCompositeModel& m = *model_;
  pendrel::TFindDynamic* table = Dynamic();
  const bool one_object = m.FirstObject == m.SecondObject;
  const bool mid_point = SpeedButton16->isChecked();
  TRect r = rect;

  const std::int32_t kind = pendrel::NewerKindCode(ComboBox5->currentIndex());
  if (table == nullptr || !table->BarsFilled) {
    canvas.brush = pendrel::platform::TBrush{};
    if (fill_background) canvas.FillRect(rect.Left, rect.Top, rect.Right, rect.Bottom);
    DiagramTitle.clear();
    return;
  }
  // This must come before the drawing. Besides building the text, the call sets DiagramHarmonic,
  // which the bars, marks and moment read, and FewCycles, which chooses the ground of the title.
  std::string title = CompositeDiagramTitle(kind, one_object, mid_point);

  SetFont(canvas, "Arial", 9, pendrel::platform::clBlack, true, true);
  const int title_height = canvas.TextHeight("YhgIHIY") + 2;
  if (!no_title) r.Top += title_height;

  // The bars take the upper part; the zone strip and the band what is left.
  pendrel::TDistribution& d = m.DiagramDistribution;
  const bool zones_on = CheckBox9->isChecked() && CheckBox9->isEnabled();
  const bool strip_on = show_zones && ComboBox7->currentIndex() > 0;
  // z is the percentage of the height given to the bars: 55 with both strip and band, 60 with the
  // strip alone, 96 with the band alone and 100 with neither. The same z goes to the interval
  // curves, so they share the bars' area.
  int z = 100;
  TRect strip{}, band{};
  if (strip_on) {
    z = zones_on ? 55 : 60;
    d.BarRect(r, 0, z, strip);
    if (zones_on) {
      // With both shown, the space below the bars is divided again: the strip takes 1 to 93 of its
      // height and the band the last part, 93 to 100. A copy is needed because strip is
      // overwritten while both parts are measured from it.
      const TRect s = strip;
      band = Part(s, 1, 93, 100, 100);
      strip = Part(s, 1, 1, 100, 93);
    }
    strip.Top += 2;
    strip.Bottom -= 1;
  } else if (zones_on) {
    z = 96;
    d.BarRect(r, 0, z, band);
  }

  // The bars come first because they lay the ground and the frame. Marks, interval curves and the
  // selected moment go over them in that order, and anything drawn earlier could be covered.
  DrawDiagramBars(canvas, rect, r, z, kind, one_object, mid_point, fill_background);

  TRect plot;
  d.PlotRect(r, plot);
  DiagramPlot = plot;
  DrawDiagramMarks(canvas, r, plot, kind, one_object, mid_point);
  DrawDiagramIntervals(canvas, r, plot, z, kind, one_object);
  DrawDiagramMoment(canvas, r, plot, kind);

  if (CheckBox5->isChecked()) title += "  Random Test !!!";
  // The title is kept even when no_title leaves it undrawn, so it can still be read from
  // DiagramTitle after the call.
  DiagramTitle = title;
  if (!no_title) {
    SetFont(canvas, "Arial", 10, pendrel::platform::clBlack, true, true);
    canvas.pen = pendrel::platform::TPen{};
    // A training range with fewer than two cycles gets the grey ground in place of the yellow one,
    // in step with the word "only" in the title.
    canvas.brush = pendrel::platform::TBrush{FewCycles ? kFewCyclesTitleColor : kTitleColor};
    canvas.FillRect(rect.Left, rect.Top, rect.Right, rect.Top + title_height);
    Transparent(canvas);
    canvas.TextOut(rect.Left + (rect.Right - rect.Left - canvas.TextWidth(title)) / 2, rect.Top,
                   title);
    canvas.brush = pendrel::platform::TBrush{};
  }
  Panel11->setText("Predictable");

  if (strip_on && strip.Right > strip.Left && strip.Bottom > strip.Top)
    DrawDiagramZones(canvas, rect, strip);

  // band starts as all zeros and is set only when the predictable zones are on, so equal left and
  // right edges mean there is no band to draw.
  if (band.Left != band.Right) {
    band.Bottom -= 1;
    canvas.pen = pendrel::platform::TPen{};
    canvas.brush = pendrel::platform::TBrush{kBandGround};
    canvas.FillRect(band.Left, band.Top, band.Right, band.Bottom);
    m.PredictableZoneCells.DrawColorBandAll(canvas, band, RGBColor(255, 255, 0),
                                            RGBColor(255, 0, 0), RGBColor(255, 255, 255));
    canvas.brush = pendrel::platform::TBrush{};
  }
}

// The title of the term: its objects, coordinate and harmonic, and the
// cycles the training range holds.
std::string RUR_S22_NewNew::CompositeDiagramTitle(std::int32_t kind, bool one_object,
                                                  bool mid_point) {
  pendrel::TNewerCompositeModel& m = *model_;
  std::string title;
  DiagramHarmonic = pendrel::HarmonicMultiplier(ComboBox6->currentIndex(),
                                                pendrel::CompositeSettings().ManualHarmonic);
  // A multiplier of 0 is taken as 1. Left at 0 it would fail the tests for harmonic 1 and turn the
  // positions multiplied in DrawDiagramMoment into 0.
  if (DiagramHarmonic == 0) DiagramHarmonic = 1;
  // A single object gives "X position". For two, the second object is named first, as "B - A
  // angle", or as "B / A position" for the mid-point.
  if (one_object)
    title = ObjectName(m.FirstObject) + " position ";
  else
    title = ObjectName(m.SecondObject) + (mid_point ? " / " : " - ") + ObjectName(m.FirstObject) +
            (mid_point ? " position " : " angle ");
  title += pendrel::TermCoordinateCaption(kind, true);
  if (DiagramHarmonic != 1) {
    char h[64];
    // The format prints six decimals, so a multiplier of 3 appears as "3.000000H".
    std::snprintf(h, sizeof h, "%f", DiagramHarmonic);
    title += std::string("  ") + h + "H";
  }
  const double cycles = m.CyclesInTrainingRange();
  const double period = m.ComputeTermPeriod();
  // Having few cycles takes precedence over the "last" wording for a range that depends on the
  // period. With 1.5 cycles the text opens with "(only  1.50 cycles", where %5.2f pads the number
  // to five places.
  FewCycles = cycles < 2;
  // If the number of cycles is missing, the whole bracket is left out, the period with it. A
  // missing period alone drops only its own part.
  if (!pendrel::IsMissing(cycles)) {
    const std::string p =
        pendrel::IsMissing(period) ? "" : ",period=" + pendrel::PeriodToStr(0, period);
    char c[64];
    std::snprintf(c, sizeof c, "%5.2f", cycles);
    const char* opening = FewCycles                                                   ? "  (only "
                          : ComboBox11->currentIndex() == pendrel::kDependingOnPeriod ? "  (last "
                                                                                      : "  (";
    title += opening + std::string(c) + " cycles" + p + ")";
  }
  return title;
}

// The distribution's bars or curve with their frame and axes, the target's
// caption and the annual time axis.
void RUR_S22_NewNew::DrawDiagramBars(TCanvas& canvas, const TRect& rect, const TRect& r, int z,
                                     std::int32_t kind, bool one_object, bool mid_point,
                                     bool fill_background) {
  pendrel::TNewerCompositeModel& m = *model_;
  pendrel::TFindDynamic* table = Dynamic();
  pendrel::TDistribution& d = m.DiagramDistribution;
  // The degree axis needs a true position on the circle: one object or a mid-point, undivided by a
  // harmonic. The angle between two objects does not get it, whatever the coordinate.
  const bool degree_axis = LongitudeLike(kind) && DiagramHarmonic == 1 && (one_object || mid_point);
  // The annual axis makes sense only where the diagram follows the Sun's own geocentric longitude
  // over a full circle, because then a place on the cycle corresponds to a day of the year.
  const bool annual = kind == pendrel::kTermGeo && DiagramHarmonic == 1 && m.FirstObject == 0 &&
                      m.SecondObject == 0 && CheckBox16->isChecked();
  d.SetCaption("\xB0");
  const std::uint8_t in_mundo = kind == pendrel::kTermInMundo ? 1 : 0;
  const std::uint8_t fill = fill_background ? 1 : 0;
  if (CheckBox8->isChecked()) {
    // The band counts fit 30-degree sectors: in harmonic 3 one cycle covers 360 / 3 = 120 degrees,
    // which is 4 of them, and in harmonic 4 it covers 90 degrees, which is 3.
    const std::int32_t bands = LongitudeLike(kind) && one_object && DiagramHarmonic == 3   ? 4
                               : LongitudeLike(kind) && one_object && DiagramHarmonic == 4 ? 3
                                                                                           : 0;
    if (CheckBox3->isChecked())
      d.Draw(canvas, r, degree_axis ? 1 : 0, fill, 0, z, in_mundo, bands);
    else
      d.DrawCurveChart(canvas, r, degree_axis ? 1 : 0, fill, 0, z, in_mundo, bands);
  } else {
    // The compact form: the frame with its axes, the columns over it.
    d.DrawFrame(canvas, r, degree_axis ? 1 : 0, fill, 0, z, in_mundo);
    TRect plot;
    d.PlotRect(r, plot);
    // DrawFrame has already painted the ground and axes, so the fill is switched off for the
    // columns, which could otherwise wipe the frame. d is the model's own object, not a copy, so
    // the old setting has to be put back.
    const std::uint8_t keep = d.FillBackground;
    d.FillBackground = 0;
    d.DrawBars(canvas, TopRows(plot, z), 0, 0, 0, 100);
    d.FillBackground = keep;
  }

  if (ComboBox8->currentIndex() == pendrel::kSimpleIndexTarget) {
    TRect scale;
    d.ScaleRect(r, 0, z, scale);
    std::string caption;
    pendrel::IndicatorCaption(TargetSettings, caption);
    DrawRotatedText(canvas, scale, caption, "Arial", 8);
  }

  if (annual && table != nullptr) {
    TRect axis;
    d.AxisRect(r, axis);
    // The annual dates replace the ordinary axis, so its rows are first cleared over the full
    // width of rect.
    canvas.brush = pendrel::platform::TBrush{};
    canvas.FillRect(rect.Left, axis.Top, rect.Right, axis.Bottom);
    // Moments are counted in centuries of 36525 days, so the length of the year in days is divided
    // by 36525 before it is added.
    DrawTimeAxis(*table, canvas, axis, pendrel::DateToCenturies(2007, 3, 20, 0),
                 pendrel::DateToCenturies(2007, 3, 21, 0) + kSolarYearDays / 36525);
  }
}

// The marks over the plot: aspects, the mundane angles, the natal
// positions and the retrograde stretches of a phase.
void RUR_S22_NewNew::DrawDiagramMarks(TCanvas& canvas, const TRect& r, const TRect& plot,
                                      std::int32_t kind, bool one_object, bool mid_point) {
  pendrel::TNewerCompositeModel& m = *model_;
  pendrel::TDistribution& d = m.DiagramDistribution;
  // Maps an angle of the full circle to a pixel column: 0 is the left edge of the plot, 180 its
  // middle and 360 its right edge.
  const auto x_of = [&](double a) {
    return pendrel::ValueToPixel(plot.Left, plot.Right, 0, 360, a);
  };
  const bool natal = CheckBox15->isChecked();

  const bool aspect_kind =
      kind == 0 || kind == 1 || kind == 2 || kind == 7 || kind == 8 || kind == 10;
  // Aspects are marked only for the undivided angle between two different objects that are not an
  // inner pair. They also give way to the natal marks, since both kinds put their glyphs in the
  // same row at the top of the plot.
  if (aspect_kind && DiagramHarmonic == 1 && !one_object && !mid_point &&
      !pendrel::AspectPairIsInner(m.FirstObject, m.SecondObject, kind) && !natal) {
    // Opposition, sextiles, squares and trines (aspects 5, 2, 3 and 4).
    constexpr std::array<std::pair<double, std::size_t>, 7> kMarks = {
        {{180, 5}, {60, 2}, {300, 2}, {90, 3}, {270, 3}, {120, 4}, {240, 4}}};
    // Apart from the opposition, each aspect appears twice, since an angle and its complement to
    // 360 form the same aspect: 60 and 300 share the sextile's glyph and colour.
    for (const auto& [angle, aspect] : kMarks) {
      const pendrel::TGlyphStyle& style = pendrel::AspectGlyphStyles()[aspect];
      DrawDiagramMark(canvas, x_of(angle), plot, true, style.glyph, style.color);
    }
  }

  if (kind == pendrel::kTermInMundo && one_object && DiagramHarmonic == 1) {
    struct Mundane {
      double angle;
      const char* text;
      TColor colour;
      std::uint8_t side;
    };
    constexpr std::array<Mundane, 4> kMundane = {{{0, "Rise", RGBColor(255, 0, 0), 1},
                                                  {90, "Anti", RGBColor(0, 0, 0), 1},
                                                  {180, "Set", RGBColor(0, 0, 255), 0},
                                                  {270, "Culm", RGBColor(128, 0, 128), 0}}};
    for (const Mundane& mark : kMundane) {
      const int x = x_of(mark.angle);
      canvas.pen = pendrel::platform::TPen{mark.colour, 1, pendrel::platform::PenStyle::Dot};
      // Angle 0 falls on the left edge of the plot, where the frame already stands, so it gets its
      // label but no line.
      if (mark.angle != 0) {
        canvas.MoveTo(x, plot.Bottom);
        canvas.LineTo(x, plot.Top);
      }
      canvas.font.color = mark.colour;
      Transparent(canvas);
      pendrel::DrawRotatedTextAligned(canvas, x, plot, mark.text, "Arial", 8, 1, mark.side);
    }
    canvas.pen = pendrel::platform::TPen{};
    canvas.brush = pendrel::platform::TBrush{};
  }

  if (natal) {
    for (std::int32_t k = 0; k < 40; ++k) {
      // Of the forty object codes, only 0 to 9, 18 and 27 are marked. One whose position in the
      // term is missing is skipped.
      if (!(k < 10 || k == 18 || k == 27)) continue;
      const double v = m.NatalPositionInTerm(k);
      if (pendrel::IsMissing(v)) continue;
      const pendrel::TGlyphStyle& style = pendrel::ObjectGlyphStyles()[static_cast<std::size_t>(k)];
      // A natal position is given on the term's own scale, so it is placed by the diagram's range
      // and not by x_of, which assumes 0 to 360.
      DrawDiagramMark(
          canvas,
          pendrel::ValueToPixel(plot.Left, plot.Right, m.DiagramRangeLow, m.DiagramRangeHigh, v),
          plot, false, style.glyph, style.color);
    }
  }

  if (kind == pendrel::kTermPhase && one_object && m.FirstObject >= 2 && m.FirstObject <= 9 &&
      DiagramHarmonic == 1) {
    // Where the body moves backwards as seen from the Earth.
    constexpr std::array<double, 8> kRetrograde = {55, 42, 55, 73, 80, 82, 82, 82};
    // The table holds one half-width for each of the objects 2 to 9, hence the subtraction of 2,
    // and the range test above keeps the index inside it. Object 2 gives 55, so the grey runs from
    // 0 to 55 and from 305 to 360 degrees.
    const double a = kRetrograde[static_cast<std::size_t>(m.FirstObject - 2)];
    TRect x;
    d.AxisRect(r, x);
    // The stretches take only the lowest 11 pixel rows of the axis, leaving the rest of it
    // readable.
    x.Top = x.Bottom - 11;
    canvas.brush =
        pendrel::platform::TBrush{m.FirstObject == 2 ? kMercuryRetrograde : kOtherRetrograde};
    canvas.pen = pendrel::platform::TPen{};
    for (const TRect part : {TRect{x.Left, x.Top, x_of(a), x.Bottom},
                             TRect{x_of(360 - a), x.Top, x.Right, x.Bottom}}) {
      canvas.FillRect(part.Left, part.Top, part.Right, part.Bottom);
      Transparent(canvas);
      pendrel::DrawTextFitted(canvas, part, 9, "Rx", 0);
      // Transparent cleared the brush for the "Rx" label, so the solid colour is set again here.
      // Without it the second stretch would not be filled.
      canvas.brush =
          pendrel::platform::TBrush{m.FirstObject == 2 ? kMercuryRetrograde : kOtherRetrograde};
    }
    canvas.brush = pendrel::platform::TBrush{};
  }
}

// The curves of the split intervals with their dates, and the phase numbers.
void RUR_S22_NewNew::DrawDiagramIntervals(TCanvas& canvas, const TRect& r, const TRect& plot, int z,
                                          std::int32_t kind, bool one_object) {
  pendrel::TNewerCompositeModel& m = *model_;
  pendrel::TFindDynamic* table = Dynamic();
  const auto x_of = [&](double a) {
    return pendrel::ValueToPixel(plot.Left, plot.Right, 0, 360, a);
  };
  if (CheckBox9->isChecked() && table != nullptr) {
    const std::int32_t n = m.SplitIntervalCount();
    SetFont(canvas, "Arial", 8, pendrel::platform::clBlack, true);
    const int line = canvas.TextHeight("yY12789");
    // Going down from n to 1 draws interval 1 last, so its curve lies on top where curves cross.
    // The diagrams are counted from 1 but the date arrays from 0, hence the i - 1 below.
    for (std::int32_t i = n; i >= 1; --i) {
      pendrel::TDistribution* interval = m.IntervalDiagram(i);
      if (interval == nullptr) continue;
      // A single interval is drawn in white. The grading runs over the values 1 to n, and with n =
      // 1 that range would have no width.
      const TColor colour = n == 1
                                ? pendrel::platform::clWhite
                                : pendrel::ColorByValue(kLowerZoneColor, kUpperZoneColor, 1, n, i);
      canvas.pen = pendrel::platform::TPen{colour, 1};
      interval->DrawCurve(canvas, r, 0, z);
      const double from = m.IntervalEarliest[static_cast<std::size_t>(i - 1)];
      const double to = m.IntervalLatest[static_cast<std::size_t>(i - 1)];
      if (CheckBox1->isChecked() && to > from) {
        std::string a, b;
        table->History().FormatTime(0, false, from, false, a);
        table->History().FormatTime(0, false, to, false, b);
        SetFont(canvas, "Arial", 8, colour, true);
        Transparent(canvas);
        // Each date range has a row of its own, with interval n at the top. With n = 3, interval 3
        // is in row 0 and interval 1 in row 2. The rows use the line height measured before the
        // loop.
        canvas.TextOut(r.Left + 1, r.Top + 1 + (n - i) * line, a + " - " + b);
        canvas.brush = pendrel::platform::TBrush{};
      }
    }
    canvas.pen = pendrel::platform::TPen{};
  }

  if (kind == pendrel::kTermPhase && one_object)
    for (int k = 2; k <= 8; ++k)
      DrawDiagramMark(canvas, x_of((k - 1) * 45.0), plot, true, std::to_string(k),
                      pendrel::platform::clBlack);
}

// The chart's selected bar: a line at its position, the arrow of its
// motion and its moment.
void RUR_S22_NewNew::DrawDiagramMoment(TCanvas& canvas, const TRect& r, const TRect& plot,
                                       std::int32_t kind) {
  pendrel::TNewerCompositeModel& m = *model_;
  pendrel::TFindDynamic* table = Dynamic();
  pendrel::TDistribution& d = m.DiagramDistribution;
  const std::int32_t b = pendrel::ProgramChartSelection().Index;
  const pendrel::TDArray& pos = m.TermPositions();
  // The motion is judged from the selected bar and the one after it, so b + 1 must also lie within
  // the positions. With no bar selected, or with a missing position, nothing is drawn.
  if (b >= 1 && b < m.Cells() && b + 1 <= pos.Last() && table != nullptr &&
      !pendrel::IsMissing(pos.GetValue(b))) {
    const double here = pos.GetValue(b), next = pos.GetValue(b + 1);
    // On a circular coordinate the direction comes from the arc between the two bars, so a step
    // from 359 to 1 counts as forward, although a plain comparison would call it backward. Other
    // kinds are compared directly. If the next position is missing, the arrow points left.
    bool forward = false;
    if (!pendrel::IsMissing(next))
      forward = LongitudeLike(kind)
                    ? pendrel::ArcDifference(here * DiagramHarmonic, next * DiagramHarmonic) > 0
                    : here < next;
    const int dir = forward ? 24 : -24;
    const int x = pendrel::ValueToPixel(plot.Left, plot.Right, d.RangeLow(), d.RangeHigh(), here);
    const TRect& last = r;
    canvas.pen = pendrel::platform::TPen{};
    // The line crosses the whole of r and not just the plot, so the selected moment can also be
    // followed through the axis.
    canvas.MoveTo(x, last.Bottom);
    canvas.LineTo(x, last.Top);
    pendrel::DrawArrow(canvas, x, last.Top + 5, x + dir, last.Top + 5, 0.8, 12);
    std::string text;
    table->History().TimeToText(0, false, table->TimeOfBar(b), false, true, false, text);
    SetFont(canvas, "Arial", 8, pendrel::platform::clBlack, false, true);
    Transparent(canvas);
    const int w = canvas.TextWidth(text), h = canvas.TextHeight(text);
    // The text goes to the side with more room. In a plot from 0 to 400 with x = 300 and a text 80
    // wide, it starts at 300 - 3 - 80 = 217. In the left half it starts 3 pixels right of the
    // line.
    const int tx = x > (plot.Left + plot.Right) / 2 ? x - 3 - w : x + 3;
    canvas.TextOut(tx, last.Bottom - 1 - h, text);
    canvas.brush = pendrel::platform::TBrush{};
  }
}

void RUR_S22_NewNew::DrawDiagramZones(TCanvas& canvas, const TRect& rect, const TRect& a) {
  const pendrel::TNewerCompositeModel& m = *model_;
  // The strip is shown only when an entry past the first is chosen, so the kind is at least 1
  // here: 1 stands for turning points, 2 for price moves, and the rest is treated as fundamental.
  const int kind = ComboBox7->currentIndex();
  canvas.pen = pendrel::platform::TPen{};
  canvas.brush = pendrel::platform::TBrush{kZoneStripColor};
  canvas.FillRect(a.Left, a.Top, a.Right, a.Bottom);
  SetFont(canvas, "Arial", 8);
  const char* upper_label = kind == 1 ? "Top" : kind == 2 ? "Up" : "+ fund.";
  const char* lower_label = kind == 1 ? "Bottom" : kind == 2 ? "Down" : "- fund.";
  const int middle = (a.Top + a.Bottom) / 2;
  const auto x_of = [&](double v) {
    return pendrel::ValueToPixel(a.Left, a.Right, m.DiagramRangeLow, m.DiagramRangeHigh, v);
  };
  // Draws one half of the strip: its label to the left, then, if switched on, a tick for each
  // event and the columns of the zone distribution. from and to are the rows where the ticks start
  // and end, which differ between the halves.
  const auto half = [&](const TRect& h, TColor colour, const char* label, int label_gap,
                        const pendrel::TQoraDoubleList& points, int from, int to,
                        const pendrel::TDistribution& zones) {
    canvas.font.color = colour;
    canvas.pen = pendrel::platform::TPen{colour, 1};
    Transparent(canvas);
    canvas.TextOut(h.Left - label_gap - canvas.TextWidth(label),
                   (h.Top + h.Bottom - canvas.TextHeight(label)) / 2, label);
    if (CheckBox10->isChecked())
      for (std::int32_t i = 0; i < points.Count(); ++i) {
        const int x = x_of(points.Get(i));
        canvas.MoveTo(x, from);
        canvas.LineTo(x, to);
      }
    if (CheckBox11->isChecked()) {
      // Over a white picture, laid on with AND: what is drawn there already
      // shows through the columns.
      const int w = h.Right - h.Left + 1, ht = h.Bottom - h.Top + 1;
      if (w > 1 && ht > 1) {
        QImage bars(w, ht, QImage::Format_RGB32);
        // White has all its colour bits set, so under AND it leaves the canvas as it was. Only the
        // columns change what lies below, and the ticks drawn just before stay visible.
        bars.fill(Qt::white);
        {
          TCanvas c(&bars);
          // The distribution belongs to the model and is passed as const, so the fill is switched
          // off on a copy. The inner block ends the canvas on the picture before the picture is
          // laid on the strip.
          pendrel::TDistribution copy = zones;
          copy.FillBackground = 0;
          copy.DrawBars(c, TRect{0, 0, w - 1, ht - 1}, NumInp2->Value(), 0, 0, 100);
        }
        canvas.DrawAnd(h.Left, h.Top, bars);
      }
    }
  };
  const TRect upper{a.Left, a.Top, a.Right, middle};
  const TRect lower{a.Left, middle, a.Right, a.Bottom};
  // The upper ticks rise from the middle line and the lower ones from the bottom edge towards the
  // middle, so each tick stays within its own half.
  half(upper, kUpperZoneColor, upper_label, 3, Zones.UpPointPhases, middle, upper.Top + 1,
       m.UpZoneDistribution);
  half(lower, kLowerZoneColor, lower_label, 1, Zones.DownPointPhases, lower.Bottom - 2, middle,
       m.DownZoneDistribution);

  Transparent(canvas);
  canvas.pen = pendrel::platform::TPen{};
  canvas.MoveTo(a.Left, middle);
  canvas.LineTo(a.Right, middle);
  // The count of events after the summation sign.
  // The summation sign is drawn as its Unicode character.
  SetFont(canvas, "Arial", 8);
  const QString sum = QString(QChar(0x03A3)) + "=" + QString::number(Zones.ZonePointCount);
  // The text holds a character outside the single-byte range, so it is drawn as a QString straight
  // through Qt. The painter is therefore given the canvas's font explicitly.
  QPainter& painter = canvas.Painter();
  painter.setFont(canvas.QtFont());
  painter.setPen(Qt::black);
  const QFontMetrics metrics = painter.fontMetrics();
  // drawText takes the baseline and not the top of the text, so the ascent is added after
  // centring. With middle = 100, height 14 and ascent 11 the baseline is 100 - 7 + 11 = 104.
  painter.drawText(QPoint(lower.Left - 3 - metrics.horizontalAdvance(sum),
                          middle - metrics.height() / 2 + metrics.ascent()),
                   sum);
  // The kind's 16-pixel picture left of the count: a zigzag for turning
  // points, an up and a down arrow for the other kinds.
  DrawZoneKindPicture(painter, lower.Left - 3 - metrics.horizontalAdvance(sum) - 18, middle - 8,
                      kind == 1);

  SetFont(canvas, "Arial", 7);
  Transparent(canvas);
  std::string note;
  char number[32];
  if (kind == 1) {
    std::snprintf(number, sizeof number, "%4.1f", pendrel::SharedZigzagSettings().ZigPercent());
    note = std::string("Zigzag ") + number + "%";
  } else if (kind == 2) {
    std::snprintf(number, sizeof number, "%4.1f", NumInp5->Value());
    note = std::string("Min Price Changes ") + number + "%";
  } else {
    note = "Fundamental";
  }
  // The note stands in the bottom left corner of the whole diagram, not of the strip, so its place
  // does not depend on how the height was shared out.
  canvas.TextOut(rect.Left + 1, rect.Bottom - 1 - canvas.TextHeight(note), note);
  canvas.brush = pendrel::platform::TBrush{};
}

// ---- the panel

void RUR_S22_NewNew::DrawCompositePanel(TCanvas& canvas, const TRect& rect, bool show_intervals) {
  canvas.brush = pendrel::platform::TBrush{};
  canvas.pen = pendrel::platform::TPen{};
  pendrel::TFindDynamic* table = Dynamic();
  if (model_ == nullptr || table == nullptr) {
    canvas.FillRect(rect.Left, rect.Top, rect.Right, rect.Bottom);
    return;
  }
  pendrel::TNewerCompositeModel& m = *model_;
  // The curve area and the time axis meet at 68 on the part scale. The rows above 7 stay free,
  // which leaves room above the highest point of the curve.
  const TRect c = Part(rect, 1, 7, 100, 68);
  const TRect axis = Part(rect, 1, 68, 100, 100);
  canvas.FillRect(rect.Left, rect.Top, rect.Right, rect.Bottom);

  const pendrel::TPredictorProfile* profile = Profile();
  // A missing profile gives a missing boundary, which skips the shading below. That is also why
  // profile can be used there without another null test.
  const double lbc = profile != nullptr ? profile->Lbc() : pendrel::kMissing;
  if (show_intervals && !pendrel::IsMissing(lbc)) {
    const pendrel::ProgramFlags& p = pendrel::Program();
    const TColor train = RGBColor(p.LearningColorRed, p.LearningColorGreen, 255);
    const TColor test = RGBColor(255, p.TestColorGreen, p.TestColorBlue);
    // The boundary divides the view into a training and a test colour. After the end of the view
    // all of it is training, before the start all of it is test. For a boundary a quarter of the
    // way through a view 400 pixels wide the test colour starts 100 pixels in.
    int split = rect.Right;  // all of the view trains
    if (lbc < ViewStartMoment)
      split = rect.Left;
    else if (lbc <= ViewEndMoment)
      split = pendrel::ValueToPixel(rect.Left, rect.Right, ViewStartMoment, ViewEndMoment, lbc);
    canvas.brush.color = train;
    canvas.FillRect(rect.Left, rect.Top, split, rect.Bottom);
    canvas.brush.color = test;
    canvas.FillRect(split, rect.Top, rect.Right, rect.Bottom);
    canvas.brush = pendrel::platform::TBrush{};
    profile->DrawVerificationBand(canvas, rect, ViewStartMoment, ViewEndMoment);
  }

  const pendrel::TDArray& curve = m.CompositeCurve();
  double low = 0, high = 0;
  pendrel::DefinedRange(curve, ViewFirstCell, ViewLastCell, low, high);
  canvas.pen = pendrel::platform::TPen{pendrel::platform::clBlack, LineWidths[0]};
  // A low above the high is taken to mean that the view holds no defined value, so there is
  // nothing to scale. The buy and sell marks below depend on the same test.
  if (low <= high) DrawSeriesRange(curve, canvas, c, ViewFirstCell, ViewLastCell, low, high);
  canvas.pen = pendrel::platform::TPen{};

  const pendrel::TDArray* marks = m.BuySellMarks();
  if (CheckBox4->isChecked() && marks != nullptr && low <= high) {
    // The marked range is clipped to the bounds of the array before any cell is read.
    const std::int32_t first = std::max(m.BuySellFirstCell, marks->First());
    const std::int32_t last = std::min(m.BuySellLastCell, marks->Last());
    for (std::int32_t i = first; i <= last; ++i) {
      const double s = marks->GetValue(i);
      const double v = curve.GetValue(i);
      if (s == 0 || pendrel::IsMissing(s) || pendrel::IsMissing(v)) continue;
      const int x = pendrel::ValueToPixel(c.Left, c.Right, ViewFirstCell, ViewLastCell, i);
      // Bottom and Top are passed in reverse because pixel rows grow downwards while values grow
      // upwards: low lands on the bottom row and high on the top one.
      const int y = pendrel::ValueToPixel(c.Bottom, c.Top, low, high, v);
      const bool sell = s >= 0;
      canvas.pen = pendrel::platform::TPen{sell ? RGBColor(90, 0, 0) : RGBColor(0, 117, 0), 1};
      canvas.brush = pendrel::platform::TBrush{sell ? RGBColor(255, 45, 47) : RGBColor(0, 255, 0)};
      // A sell triangle hangs under the curve with its base at y + 1 and its tip at y + 10,
      // pointing down. A buy triangle stands above it with its base at y - 2 and its tip at y -
      // 11, pointing up. The first corner is repeated to close the shape.
      const int o = sell ? 1 : -2, depth = sell ? 9 : -9;
      const std::array<QPoint, 4> triangle = {QPoint(x - 5, y + o), QPoint(x, y + o + depth),
                                              QPoint(x + 5, y + o), QPoint(x - 5, y + o)};
      canvas.Polygon(triangle);
    }
    canvas.pen = pendrel::platform::TPen{};
    canvas.brush = pendrel::platform::TBrush{};
  }

  canvas.font.color = pendrel::platform::clBlack;
  pendrel::TTime_Set& history = table->History();
  // Price and time axis are placed by the moments of the first and last visible bars, the same
  // cells that bound the curve, so all three cover one span.
  const double t_first = table->TimeOfBar(ViewFirstCell), t_last = table->TimeOfBar(ViewLastCell);
  // The field ranges are computed for exactly the moments used in the drawing below, and with the
  // same last argument. The two calls have to stay in step, or the price would be scaled to
  // another stretch.
  pendrel::ComputeFieldRangesInTime(history, false, t_first, t_last, 10000.0);
  if (CheckBox7->isChecked())
    pendrel::DrawFieldByTime(history, canvas, c, kCloseSlot, pendrel::platform::clRed,
                             pendrel::platform::clRed, pendrel::kSlotLine, t_first, t_last, 0,
                             LineWidths[0], 10000.0);
  if (CheckBox6->isChecked()) {
    const pendrel::TDArray& target = m.TargetCurve();
    double t_low = 0, t_high = 0;
    // The target is scaled to its own lowest and highest value in the view, not to those of the
    // composite curve. The two can be compared in shape and timing but not in height.
    pendrel::DefinedRange(target, ViewFirstCell, ViewLastCell, t_low, t_high);
    canvas.pen = pendrel::platform::TPen{pendrel::platform::clBlue, LineWidths[0]};
    if (t_low <= t_high)
      DrawSeriesRangeConnected(target, canvas, c, ViewFirstCell, ViewLastCell, t_low, t_high);
    canvas.pen = pendrel::platform::TPen{};
  }
  DrawTimeAxis(*table, canvas, axis, t_first, t_last);
  // The marker's rectangle runs from the top of the curve to the bottom of the panel, so the
  // selection is also visible across the time axis.
  DrawSelectionMarker(*table, canvas, TRect{c.Left, c.Top, c.Right, rect.Bottom}, ViewFirstCell,
                      ViewLastCell);
  canvas.pen.color = pendrel::platform::clBlack;
}

// ---- the view range

double RUR_S22_NewNew::MomentOfCell(double cell) const {
  const pendrel::TFindDynamic* table = Dynamic();
  if (table == nullptr) return 0;
  const std::int32_t n = model_ != nullptr ? model_->Cells() : 1;
  // Cells are spread evenly between the first and the last bar, and fractions are allowed: with
  // 101 cells, cell 51 is exactly halfway in time. Where bars are unevenly spaced the result can
  // differ from TimeOfBar, though both ends agree. Without a table the moment is 0.
  return pendrel::LinearInterpolate(table->TimeOfBar(1), table->TimeOfBar(n), 1, n, cell);
}

// Clips the request to 1..n, then accepts or refuses it as a whole; a refusal changes nothing and
// returns false. The width is b - a. With n = 100, a request of -3 to 4 becomes 1 to 4, a width of
// 3, and is refused for a minimum of 5. Cells and moments are set together because the panel draws
// from both.
bool RUR_S22_NewNew::SetView(std::int32_t a, std::int32_t b, std::int32_t minimum) {
  const std::int32_t n = model_ != nullptr ? model_->Cells() : 1;
  a = std::max(a, 1);
  b = std::min(b, n);
  // A view narrower than the button allows is refused: never one of no
  // width.
  if (b - a < std::max(minimum, 1)) return false;
  ViewFirstCell = a;
  ViewLastCell = b;
  ViewStartMoment = MomentOfCell(a);
  ViewEndMoment = MomentOfCell(b);
  PaintBox2->update();
  PaintBox4->update();
  return true;
}

void RUR_S22_NewNew::ViewStep(pendrel::TViewStep step, std::int32_t minimum) {
  const std::int32_t n = model_ != nullptr ? model_->Cells() : 1;
  std::int32_t a = ViewFirstCell, b = ViewLastCell;
  // The proposal is worked out from the current view and written to a and b. SetView's answer is
  // ignored, so a step it refuses simply leaves the view as it is.
  pendrel::ProposeViewStep(step, ViewFirstCell, ViewLastCell, 1, n, a, b);
  SetView(a, b, minimum);
}

void RUR_S22_NewNew::SpeedButton8Click() {
  const std::int32_t n = model_ != nullptr ? model_->Cells() : 1;
  // The full range is set directly and not through SetView, which would refuse a model with a
  // single cell because its width is 0.
  ViewFirstCell = 1;
  ViewLastCell = n;
  ViewStartMoment = MomentOfCell(1);
  ViewEndMoment = MomentOfCell(n);
  PaintBox2->update();
  PaintBox4->update();
}
void RUR_S22_NewNew::SpeedButton7Click() {
  // A drag can narrow the view down to a width of 2. The lower minimum here accepts a widened view
  // from a width of 3 on, where the other steps ask for 5.
  ViewStep(pendrel::kViewZoomOut, 3);
}
void RUR_S22_NewNew::SpeedButton9Click() {
  ViewStep(pendrel::kViewZoomIn, 5);
}
void RUR_S22_NewNew::SpeedButton10Click() {
  ViewStep(pendrel::kViewShiftLater, 5);
}
void RUR_S22_NewNew::SpeedButton11Click() {
  ViewStep(pendrel::kViewShiftEarlier, 5);
}

void RUR_S22_NewNew::SpeedButton12Click() {
  TRect rect;
  int target = pendrel::ptFile, format = pendrel::pfBmp;
  std::string file_name, header = "NO_HEADER";
  if (!pendrel::ExportPicture(pendrel::kAllPictureTargets, rect, false, target, file_name, header,
                              0, format, 700, 600))
    return;
  // The panel is drawn afresh for the rectangle of the picture instead of being copied from the
  // screen. Passing false leaves out the training and test colours and the verification band.
  pendrel::DeliverPicture(target, rect, file_name, [this](TCanvas& canvas, const TRect& r) {
    DrawCompositePanel(canvas, r, false);
  });
}

// ---- the pointer

void RUR_S22_NewNew::PaintBox1MouseMove(int x) {
  if (model_ == nullptr) return;
  const pendrel::TNewerCompositeModel& m = *model_;
  const pendrel::TDistribution& d = m.DiagramDistribution;
  TRect plot;
  // The plot is computed for the whole box without allowing for the title row. That does no harm
  // here, since only its left and right edges are used.
  d.PlotRect(TRect{0, 0, PaintBox1->width(), PaintBox1->height()}, plot);
  // Clearing first means that a pointer outside the plot empties the panel instead of leaving the
  // last reading there.
  DiagramPointerText.clear();
  if (x >= plot.Left && x <= plot.Right) {
    const double v =
        pendrel::LinearInterpolate(d.RangeLow(), d.RangeHigh(), plot.Left, plot.Right, x);
    const std::int32_t code = m.CoordinateKind;
    if (ComboBox1->currentIndex() == ComboBox2->currentIndex()) {
      if (pendrel::AspectPairAllowed(m.FirstObject, m.SecondObject, code)) {
        // A value beyond one turn is shown as the number of the turn and the position within it.
        // For 750, trunc(750 / 360) + 1 = 3 gives "3 R+ " followed by the position of 30.
        DiagramPointerText = v > 360 ? std::to_string(static_cast<int>(std::trunc(v / 360)) + 1) +
                                           " R+ " +
                                           pendrel::ZodiacPosToStr(5, pendrel::FloatMod(360, v))
                                     : pendrel::ZodiacPosToStr(5, v);
      } else {
        DiagramPointerText = pendrel::AngleToStrFixed(1, v);
      }
    } else {
      DiagramPointerText = pendrel::AngleToStr(1, v);
    }
  }
  Panel6->setText(pendrel::platform::ToQt(DiagramPointerText));
}

std::int32_t RUR_S22_NewNew::CellAt(int x) const {
  // ValueToPixel serves here as a plain linear map in the other direction, from pixel to cell: in
  // a view of 1 to 101 on a box 500 wide, x = 250 gives cell 51. The width is at least 1 to avoid
  // a division by zero. An x outside the box gives a cell outside the view, so callers clip.
  return pendrel::ValueToPixel(ViewFirstCell, ViewLastCell, 0, std::max(PaintBox2->width(), 1), x);
}

void RUR_S22_NewNew::PaintBox2MouseDown(int x, int y) {
  // The first two values are the start of the drag and the last two its current end. A first value
  // of -1000 means that no drag is under way, and the other two handlers test for it.
  DragRect = {x, y, x, y};
}

void RUR_S22_NewNew::PaintBox2MouseMove(int x, int y) {
  if (DragRect[0] != -1000) {
    DragRect[2] = x;
    DragRect[3] = y;
    PaintBox2->update();
  }
  pendrel::TFindDynamic* table = Dynamic();
  if (table == nullptr) return;
  // The view's moments are taken again from the bars themselves, so the pointer's time is
  // interpolated between the real times of the first and last visible bars.
  ViewStartMoment = table->TimeOfBar(ViewFirstCell);
  ViewEndMoment = table->TimeOfBar(ViewLastCell);
  const double t = pendrel::LinearInterpolate(ViewStartMoment, ViewEndMoment, 0,
                                              std::max(PaintBox2->width(), 1), x);
  // The shared cursor has to hold the new moment before the message goes out at the end, because a
  // receiver that reads it on arrival would otherwise see the old one.
  pendrel::MainChartCursor().Moment = t;
  std::string text;
  table->History().TimeToText(0, false, t, false, true, false, text);
  StaticText1->setText(pendrel::platform::ToQt(text));
  pendrel::platform::BroadcastUserMessage(pendrel::kCursorMovedMessage, 0, 0);
}

void RUR_S22_NewNew::PaintBox2MouseUp(int x, int y) {
  // A release without a press, or without a model, only marks the drag as ended.
  if (DragRect[0] == -1000 || model_ == nullptr) {
    DragRect[0] = -1000;
    return;
  }
  DragRect[2] = x;
  DragRect[3] = y;
  pendrel::TNewerCompositeModel& m = *model_;
  pendrel::TFindDynamic* table = Dynamic();
  const std::int32_t n = m.Cells();
  const bool filled = table != nullptr && table->BarsFilled;
  std::int32_t a = CellAt(DragRect[0]), b = CellAt(x);
  // A drag may run from right to left, so the ends are put in order before they are clipped to
  // 1..n. Clipping is needed because the pointer can be released outside the box.
  if (a > b) std::swap(a, b);
  a = std::max(a, 1);
  b = std::min(b, n);
  if (SpeedButton5->isChecked()) {
    pendrel::TChartSelection& selection = pendrel::ProgramChartSelection();
    // Five pixels or more of horizontal movement make a range selection; anything less counts as a
    // click and selects a single bar. Vertical movement is not considered.
    if (std::abs(x - DragRect[0]) >= 5) {
      pendrel::SetChartSelection(selection, -1, 0, pendrel::kMissing);
      // The range fields are written after SetChartSelection so that they are what the messages
      // below announce. An index of -1 means no single bar is selected, and DrawDiagramMoment then
      // draws nothing.
      selection.Index = -1;
      selection.FirstBar = a;
      selection.LastBar = b;
      if (filled) {
        pendrel::platform::BroadcastUserMessage(pendrel::kChartSelectionMessage, 0, 0);
        pendrel::platform::BroadcastUserMessage(pendrel::kRepaintMessage, 0, 0);
      }
    } else if (filled) {
      const double moment = pendrel::LinearInterpolate(ViewStartMoment, ViewEndMoment, 0,
                                                       std::max(PaintBox2->width(), 1), x);
      pendrel::SetChartSelection(selection, -1, 0, moment);
      // The bar nearest to the clicked moment becomes the selected one, which DrawDiagramMoment
      // reads as its position on the cycle.
      selection.Index = table->NearestBarOfTime(moment);
      pendrel::platform::BroadcastUserMessage(pendrel::kChartSelectionMessage, 0, 0);
    }
  } else if (b - a >= 2) {
    // SpeedButton13 does both things at once. The cells were worked out before the zoom, which
    // matters because CellAt depends on the view: computed after SetView, the same pixels would
    // give other cells for the trading range.
    const bool zoom = SpeedButton6->isChecked() || SpeedButton13->isChecked();
    const bool trade = SpeedButton2->isChecked() || SpeedButton13->isChecked();
    if (zoom) SetView(a, b, 2);
    if (trade) {
      // The range has to be in place before the points are computed, and DrawCompositePanel later
      // draws the marks between these same two cells.
      m.BuySellFirstCell = a;
      m.BuySellLastCell = b;
      m.ComputeBuySellPoints();
      PaintBox3->update();
    }
  }
  // The drag is ended only now, because its start was needed above for the cells and for telling a
  // click from a drag. The repaints follow, so they already see no drag.
  DragRect[0] = -1000;
  PaintBox2->update();
  PaintBox4->update();
  const int interval = ComboBox10->currentIndex();
  // For these two choices the correlation is computed again and the results are refreshed after
  // each finished drag, once any new selection, view or trading range has been set.
  if (interval == 5 || interval == 6) {
    m.ComputeCorrelation();
    ShowResults();
  }
}
