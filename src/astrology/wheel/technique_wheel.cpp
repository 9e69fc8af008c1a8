/*
 * Draws the chart of a technique, either as a round wheel or, for kinds that do not fit a circle,
 * as a straight diagram of the bodies along a value axis. The registered hook unpacks its data and
 * calls DrawTechniqueWheel, which scales both charts' values and picks the form.
 * DrawTechniqueWheelBody then prepares the state and draws rings, objects and aspect lines in that
 * order. The state keeps the layout and rotation of that wheel, and DrawWheelPointer reads them,
 * so a wheel must have been drawn with the same state before a pointer is.
 */
#include "astrology/wheel/technique_wheel.h"

#include <cmath>
#include <memory>
#include <string>

#include "astro_events/techniques/technique.h"
#include "astrology/settings/astro_options.h"
#include "astrology/wheel/aspect_lines.h"
#include "astrology/wheel/zodiac_rings.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/chart/zodiac.h"
#include "foundation/drawing/value_axes.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/glyph_bitmaps.h"
#include "platform/canvas.h"
#include "platform/glyph_font.h"

namespace pendrel {
namespace {

constexpr int kMundaneKind = 7;
constexpr int kHelioKind = 4;
constexpr int kLastBody = 14;
constexpr std::uint32_t kZeroLineColor = 0x808000;
// The frame of the diagram's bands, in per cent of the rectangle.
constexpr TRect kPercentFrame{0, 0, 100, 100};
// Plot and axis share the range 7..93 across, so a body's line stands over its own value on the
// axis below.
constexpr TRect kPlotBand{7, 0, 93, 75};
constexpr TRect kAxisBand{7, 75, 93, 100};

// Works on a copy of a built-in layout, so fields not set here keep their built-in values. The
// two-chart variant pulls the inner radii in to make room for the outer chart. Style 0 with
// pointer format 1 gives cusp labels of whole degrees, plus the intercepted mark when it applies.
TWheelLayout Mundane(TWheelLayout l, bool two) {
  l.Style = 0;
  l.R1 = two ? 280 : 480;
  l.R3 = two ? 630 : 735;
  l.R4_Width = two ? 4 : 5;
  l.R5 = two ? 470 : 0;
  l.R_Aspect = two ? 260 : 458;
  l.R_10_USE = 1;
  l.R_10 = 40;
  l.R_ZOD = two ? 661 : 790;
  l.Radix_R_PLanets = two ? 350 : 575;
  l.Radix_RM1_Planets = two ? 260 : 450;
  l.Radix_RM2_Planets = two ? 305 : 510;
  l.Radix_R_Coord_Cuspids = two ? 765 : 960;
  l.Radix_R_Other_Cuspids = two ? 750 : 930;
  l.Radix_R_Points = two ? 350 : 565;
  l.Radix_RM1_Points = two ? 260 : 450;
  l.Radix_RM2_Points = two ? 305 : 510;
  l.Trans_R_PLanets = two ? 518 : 550;
  l.Trans_RM1_Planets = two ? 440 : 290;
  l.Trans_RM2_Planets = two ? 488 : 310;
  l.Trans_R_Points = two ? 518 : 550;
  l.Trans_RM1_Points = two ? 430 : 390;
  l.Trans_RM2_Points = two ? 488 : 310;
  l.Draw_House_Coil = 0;
  l.House_Coil_R1 = 0;
  l.Radial_Font_Presentation = 0;
  l.Position_Pointer_Format = 1;
  l.Scale_For_Planets_Size = 80;
  l.Equal_House = 0;
  l.Point_Asp = two ? 1 : 0;
  l.Fill_House = two ? 1 : 0;
  return l;
}

// The sign glyph styles, put back when the frame is drawn: the mundane kind
// shows the house glyphs in the sign ring.
class TSignGlyphsSaved {
 public:
  TSignGlyphsSaved() : saved_(SignGlyphTable()) {}
  // Restoring in the destructor puts the table back however the scope is left, an exception
  // included.
  ~TSignGlyphsSaved() { SignGlyphTable() = saved_; }
  // A copy would write the table back a second time, at a moment unrelated to the scope that saved
  // it.
  TSignGlyphsSaved(const TSignGlyphsSaved&) = delete;
  TSignGlyphsSaved& operator=(const TSignGlyphsSaved&) = delete;

 private:
  std::array<TGlyphStyle, 13> saved_;
};

// The signs that hold none of the twelve cusps.
TSignSet InterceptedSigns(std::span<const double, kChartObjectCount> values) {
  TSignSet signs;
  // All twelve signs start in the set and each cusp strikes out the one it falls in. If no cusp
  // lies in 90..120, sign 4 is left over. The values must be valid cusps, which the caller checks
  // with HouseCuspsValid.
  for (int s = 1; s <= 12; ++s) signs.set(static_cast<std::size_t>(s));
  for (int h = 0; h < 12; ++h) {
    double cusp = FloatMod(360, values[static_cast<std::size_t>(18 + h)]);
    if (cusp >= 360) cusp -= 360;
    const int sign = SignNumber(cusp);
    if (sign >= 1 && sign <= 12) signs.reset(static_cast<std::size_t>(sign));
  }
  return signs;
}

bool Shown(std::span<const double, kChartObjectCount> values, const TObjectFlags& flags,
           int object) {
  const auto i = static_cast<std::size_t>(object);
  return flags[i] != 0 && !IsMissing(values[i]);
}

// The first two characters of an object's glyph text.
std::string ShortGlyph(const TGlyphMap& map, int object) {
  const std::uint16_t entry = map[static_cast<std::size_t>(object)];
  // A map entry outside the object range falls back to the object's own glyph, which keeps the
  // table index in bounds.
  const std::string& glyph =
      ObjectGlyphs()[entry < kChartObjectCount ? entry : static_cast<std::size_t>(object)];
  return glyph.substr(0, 2);
}

}  // namespace

// Both layouts are built once at start-up from the built-in ones, so the mundane kind does not
// follow the layouts that WheelLayout1 and WheelLayout2 return.
const TWheelLayout kMundaneWheelLayout1 = Mundane(kBuiltInWheelLayout1, false);
const TWheelLayout kMundaneWheelLayout2 = Mundane(kBuiltInWheelLayout2, true);

// Kinds 1 and 3, and numbers outside 0..9, are sent to the straight diagram.
bool IsWheelKind(std::int32_t coord_kind) {
  return coord_kind == 0 || coord_kind == 2 || (coord_kind >= 4 && coord_kind <= 9);
}

void DrawTechniqueWheel(TTechniqueWheelState& state, platform::TCanvas& canvas, const TRect& rect,
                        std::int32_t coord_kind, std::int32_t harmonic,
                        const TPositionsRec& chart_a, const TObjectFlags& flags_a, bool two_charts,
                        const TPositionsRec& chart_b, const TObjectFlags& flags_b,
                        TAsp_List* aspects, const TGlyphMap& glyph_map, bool fill_sectors,
                        std::uint32_t back_color, const TWheelParts& parts, bool focus_rect,
                        bool compute_sides, const TBodySpeeds& speeds_a,
                        const TBodySpeeds& speeds_b, std::int32_t selected_object,
                        std::uint8_t aspect_mode) {
  state.CoordKind = coord_kind;
  state.Harmonic = harmonic;
  // Working flags: an object without a value in this kind is not shown.
  const auto values_of = [&](const TPositionsRec& chart, const TObjectFlags& flags,
                             TObjectFlags& working, std::array<double, kChartObjectCount>& values) {
    // The caller's flags are copied and left untouched. Missing values are switched off before
    // scaling, so ScaledChartValues and the drawing code work from the same set of shown objects.
    working = flags;
    for (int i = 0; i < kChartObjectCount; ++i)
      if (IsMissing(PositionsValue(chart, coord_kind, i))) working[static_cast<std::size_t>(i)] = 0;
    ScaledChartValues(chart, working, coord_kind, values, harmonic);
  };
  TObjectFlags working_a{}, working_b{};
  std::array<double, kChartObjectCount> values_a{}, values_b{};
  values_of(chart_a, flags_a, working_a, values_a);
  // Chart B is evaluated even when one chart is shown, so chart_b must always refer to a real
  // record; two_charts decides later whether it is drawn.
  values_of(chart_b, flags_b, working_b, values_b);
  if (!IsWheelKind(coord_kind)) {
    DrawCoordinateDiagram(canvas, rect, values_a, working_a, two_charts, values_b, working_b,
                          glyph_map);
    return;
  }
  // For kind 4 both charts take ChartMarkValues in place of the speeds passed in.
  const bool helio = coord_kind == kHelioKind;
  DrawTechniqueWheelBody(state, canvas, rect, coord_kind, values_a, working_a, two_charts, values_b,
                         working_b, aspects, glyph_map, fill_sectors, back_color, parts, focus_rect,
                         compute_sides, helio ? ChartMarkValues() : speeds_a,
                         helio ? ChartMarkValues() : speeds_b, selected_object, aspect_mode);
}

void DrawTechniqueWheelBody(TTechniqueWheelState& state, platform::TCanvas& canvas,
                            const TRect& rect, std::int32_t coord_kind,
                            std::span<const double, kChartObjectCount> values_a,
                            const TObjectFlags& flags_a, bool two_charts,
                            std::span<const double, kChartObjectCount> values_b,
                            const TObjectFlags& flags_b, TAsp_List* aspects,
                            const TGlyphMap& glyph_map, bool fill_sectors, std::uint32_t back_color,
                            const TWheelParts& parts, bool focus_rect, bool compute_sides,
                            const TBodySpeeds& speeds_a, const TBodySpeeds& speeds_b,
                            std::int32_t selected_object, std::uint8_t aspect_mode) {
  const bool mundane = coord_kind == kMundaneKind;
  const TWheelLayout& chosen = mundane ? (two_charts ? kMundaneWheelLayout2 : kMundaneWheelLayout1)
                               : two_charts ? WheelLayout2()
                                            : WheelLayout1();
  BeginWheelDrawing(state, canvas, back_color);
  // The centre, and the rotation used further down, are read from the state, so they have to
  // follow this call.
  PrepareWheel(state, rect, chosen, values_a, flags_a[18]);
  const TWheelCentre centre = WheelCentreOf(state);
  {
    // The inner block ends before the objects are drawn, so the borrowed glyphs serve the rings
    // alone and DrawWheelObjects finds the usual sign table again.
    const TSignGlyphsSaved saved;
    // Sign s borrows the style of object 17 + s: sign 1 takes that of object 18, the first cusp,
    // and sign 12 that of object 29.
    if (mundane)
      for (int s = 1; s <= 12; ++s)
        SignGlyphTable()[static_cast<std::size_t>(s)] =
            ObjectGlyphStyles()[static_cast<std::size_t>(17 + s)];
    // The copy is made even when the rings are switched off, since the objects, the aspect lines
    // and later pointers take their radii from it.
    state.LayoutCopy = chosen;
    const bool houses = HouseCuspsValid(values_a);
    // The set stays empty, with nothing highlighted, unless the option is on, a single chart is
    // shown and its cusps are valid.
    TSignSet highlighted;
    if (ZodiacOptions().Point_Intercepted_Sign && !two_charts && houses)
      highlighted = InterceptedSigns(values_a);
    if (parts[1])
      DrawZodiacRings(state, centre, state.Rotation, state.LayoutCopy, fill_sectors, houses,
                      values_a, highlighted);
  }
  // Part 2 governs the objects and the aspect lines together; without it the wheel ends with its
  // rings.
  if (!parts[2]) return;
  DrawWheelObjects(state, true, values_a, speeds_a, flags_a, two_charts, values_b, speeds_b,
                   flags_b, centre, state.LayoutCopy, state.Rotation, glyph_map, focus_rect,
                   compute_sides);
  // Kinds 1 to 100 are all let through, so the choice of lines is left to the aspect list, the
  // selected object and the mode.
  TByteSet kinds;
  for (int k = 1; k <= 100; ++k) kinds.set(static_cast<std::size_t>(k));
  DrawScanAspectLines(state, values_a, values_b, aspects, centre, state.LayoutCopy, state.Rotation,
                      selected_object, kinds, aspect_mode);
}

// Spreads crowded bodies over rows 0 to 2 in two passes, a lower-numbered body keeping the nearer
// row. With a gap of 2 and bodies 0, 1 and 2 at 10, 10.5 and 11, the first pass puts 1 and 2 in
// row 1 and the second moves 2 to row 2. Distances are plain differences without wrapping at 360.
// Flags alone decide who takes part, so a flagged body needs a real value; objects above 14 stay
// in row 0.
void AssignLabelRows(std::span<const double, kChartObjectCount> values, const TObjectFlags& flags,
                     std::array<std::uint16_t, kChartObjectCount>& rows, double min_gap) {
  rows.fill(0);
  const auto value = [&](int i) { return values[static_cast<std::size_t>(i)]; };
  const auto on = [&](int i) { return flags[static_cast<std::size_t>(i)] != 0; };
  const auto row = [&](int i) -> std::uint16_t& { return rows[static_cast<std::size_t>(i)]; };
  for (int i = 1; i <= kLastBody; ++i) {
    if (!on(i)) continue;
    for (int j = 0; j < i; ++j)
      if (on(j) && std::fabs(value(i) - value(j)) < min_gap) {
        row(i) = 1;
        break;
      }
  }
  for (int i = 1; i <= kLastBody; ++i) {
    if (!on(i) || row(i) != 1) continue;
    // A body already moved to row 2 no longer counts as a neighbour here, because its label has
    // left row 1.
    for (int j = 0; j < i; ++j)
      if (on(j) && row(j) == 1 && std::fabs(value(i) - value(j)) < min_gap) {
        row(i) = 2;
        break;
      }
  }
}

void DrawCoordinateDiagram(platform::TCanvas& canvas, const TRect& rect,
                           std::span<const double, kChartObjectCount> values_a,
                           const TObjectFlags& flags_a, bool two_charts,
                           std::span<const double, kChartObjectCount> values_b,
                           const TObjectFlags& flags_b, const TGlyphMap& glyph_map) {
  canvas.font.bold = canvas.font.italic = canvas.font.underline = canvas.font.strikeout = false;
  // The limits start inverted so that the first shown value sets both. If lo is still 1e9
  // afterwards, no body is shown and nothing is drawn.
  double lo = 1e9, hi = -1e9;
  const auto widen = [&](std::span<const double, kChartObjectCount> values,
                         const TObjectFlags& flags) {
    for (int i = 0; i <= kLastBody; ++i)
      if (Shown(values, flags, i)) {
        lo = std::min(lo, values[static_cast<std::size_t>(i)]);
        hi = std::max(hi, values[static_cast<std::size_t>(i)]);
      }
  };
  widen(values_a, flags_a);
  if (two_charts) widen(values_b, flags_b);
  if (lo == 1e9) return;

  TRect plot;
  MapRect(kPercentFrame, kPlotBand, rect, plot);
  const auto x_of = [&](double v) {
    // Divides by the range, so it may be called only when hi is above lo. The zero line meets this
    // because its limits have opposite signs, and the glyphs come after the test for an empty
    // range.
    return plot.Left + RoundPixel((v - lo) * (plot.Right - plot.Left) / (hi - lo));
  };
  // The product is negative only when zero lies strictly between the limits; a range that begins
  // or ends at zero gets no line.
  if (lo * hi < 0) {
    canvas.pen = {kZeroLineColor, 1, platform::PenStyle::DashDot};
    const int x = x_of(0);
    canvas.MoveTo(x, plot.Bottom);
    canvas.LineTo(x, plot.Top);
  }
  const int y_mid = (plot.Bottom + plot.Top) / 2;
  const int step = std::abs(plot.Bottom - plot.Top) / 10;
  canvas.pen = {platform::clBlack, 1, platform::PenStyle::Solid};
  canvas.MoveTo(plot.Left, y_mid);
  canvas.LineTo(plot.Right, y_mid);
  // With one distinct value there is no scale to place it on, so the drawing ends with the bare
  // middle line, without glyphs or value axis.
  if (!(hi > lo)) return;

  // Chart A below the axis, chart B above it.
  const auto chart = [&](std::span<const double, kChartObjectCount> values,
                         const TObjectFlags& flags, std::uint32_t color, int direction) {
    canvas.font.name = platform::kGlyphFontName;
    // The glyphs grow with the plot: a height of 200 gives a step of 20 and a size of 28. The
    // lower bound of 1 keeps a tiny rectangle from asking for size 0. The font must be set before
    // the texts are measured below.
    canvas.font.size = -std::max(1, RoundPixel(1.4 * step));
    canvas.brush.style = platform::BrushStyle::Clear;
    canvas.pen = {color, 1, platform::PenStyle::Solid};
    std::array<std::uint16_t, kChartObjectCount> rows{};
    // Bodies closer than a thirtieth of the shown range count as crowded, so a range of 60 degrees
    // gives a gap of 2. Rows are worked out per chart because the two charts lie on opposite sides
    // of the line.
    AssignLabelRows(values, flags, rows, (hi - lo) / 30);
    for (int i = 0; i <= kLastBody; ++i) {
      if (!Shown(values, flags, i)) continue;
      const int x = x_of(values[static_cast<std::size_t>(i)]);
      // Rows 0, 1 and 2 end one, two and three steps from the middle line. Each side is about five
      // steps deep, which leaves the rest for the glyph.
      const int end = y_mid + direction * (step + rows[static_cast<std::size_t>(i)] * step);
      canvas.MoveTo(x, y_mid);
      canvas.LineTo(x, end);
      const std::string text = ShortGlyph(glyph_map, i);
      // The colour follows the object itself, even where the glyph map gives it another object's
      // glyph.
      canvas.font.color = ObjectGlyphStyles()[static_cast<std::size_t>(i)].color;
      // Screen y grows downward, so chart A's glyph hangs from the end of its line, while chart
      // B's is raised by its height to stand on it.
      const int top = direction > 0 ? end : end - canvas.TextHeight(text);
      GlyphTextOutColored(canvas, x - canvas.TextWidth(text) / 2, top, text);
    }
  };
  chart(values_a, flags_a, platform::clBlue, +1);
  if (two_charts) chart(values_b, flags_b, platform::clRed, -1);

  TRect axis;
  MapRect(kPercentFrame, kAxisBand, rect, axis);
  canvas.pen = {platform::clBlack, 1, platform::PenStyle::Solid};
  // The chart drawing leaves the glyph font and a body's colour on the canvas, so both are
  // replaced before the axis is lettered.
  canvas.font.name = "Arial";
  canvas.font.color = platform::clBlack;
  DrawValueAxisVertical(canvas, axis, "\xB0", lo, hi, 0);
}

void DrawWheelPointer(TTechniqueWheelState& state, char ch, platform::TCanvas& canvas,
                      double inner_fraction, double outer_fraction, double longitude_a,
                      double longitude_b, std::uint32_t color, std::int32_t width) {
  // The state holds this pointer after the call returns, so the next drawing has to set its own
  // canvas.
  state.Canvas = &canvas;
  const TWheelLayout& layout = state.LayoutCopy;
  const TWheelCentre centre = WheelCentreOf(state);
  // Fractions of RMax are cut to whole design units: half of 999 gives 499.
  const double inner = std::trunc(layout.RMax * inner_fraction);
  const double outer = std::trunc(layout.RMax * outer_fraction);
  DrawPointerLine(state, centre, layout, inner, outer, state.Rotation,
                  LongitudeToWheel(state, longitude_a), color, width);
  // The character sits at the outer radius but at longitude_b, so it can stand beside the line
  // when that differs from longitude_a. Its box is centred on the point, in the font the canvas
  // already has.
  const TPoint p =
      WheelToXY(state, centre, layout, outer, state.Rotation, LongitudeToWheel(state, longitude_b));
  canvas.brush.style = platform::BrushStyle::Clear;
  const std::string text(1, ch);
  canvas.TextOut(p.X - canvas.TextWidth(text) / 2, p.Y - canvas.TextHeight(text) / 2, text);
}

// The settings are read at each call, so changed colours or element filling show in the next
// drawing that has no options of its own.
TTechniqueWheelOptions DefaultTechniqueWheelOptions() {
  TTechniqueWheelOptions options;
  options.FillSectors = ZodiacOptions().Draw_Elements;
  options.BackColor = WheelColors().Color_SkyColor;
  return options;
}

void RegisterTechniqueWheel() {
  SetTechniqueWheelHook([](const TechniqueWheelData& data) {
    if (!data.Canvas) return;
    // The technique keeps its drawing state among its wheel marks.
    std::shared_ptr<TTechniqueWheelState> state;
    if (data.Marks) {
      // The first mark is cast without a check, so the list's front must be a TTechniqueWheelState
      // or null. Keeping it there carries the state from one drawing to the next.
      if (data.Marks->empty()) data.Marks->push_back(std::make_shared<TTechniqueWheelState>());
      state = std::static_pointer_cast<TTechniqueWheelState>(data.Marks->front());
    }
    // Without a mark list, or with a null first mark, a temporary state serves this one drawing
    // and is then dropped.
    if (!state) state = std::make_shared<TTechniqueWheelState>();
    if (data.ResetMarks) ResetWheelMarks(*state);
    // The options pointer is cast unchecked, so whoever fills it must supply a
    // TTechniqueWheelOptions.
    const TTechniqueWheelOptions options =
        data.Options ? *static_cast<const TTechniqueWheelOptions*>(data.Options)
                     : DefaultTechniqueWheelOptions();
    const TBodySpeeds& inner = data.DefaultMotions ? ChartMarkValues() : data.InnerMotions;
    const TBodySpeeds& outer = data.DefaultMotions ? ChartMarkValues() : data.OuterMotions;
    DrawTechniqueWheel(*state, *data.Canvas, data.Rect, options.CoordKind, options.Harmonic,
                       data.Inner, data.Inner.Flags, data.HasOuter, data.Outer, data.Outer.Flags,
                       data.Aspects, options.GlyphMap, options.FillSectors, options.BackColor,
                       options.Parts, options.FocusRect, options.ComputeSides, inner, outer,
                       options.SelectedObject, options.AspectMode);
  });
}

}  // namespace pendrel
