/*
 * Composes whole wheels by preparing a shared drawing state and then calling the ring, object and
 * aspect-line layers in that order, so the lines come last. Both wheel functions first set the
 * canvas, then fit the design to the rectangle, and only afterwards read the centre and rotation
 * that the layers receive. One takes its data from the program's charts and first aspect list, the
 * other from its caller.
 */
#include "astrology/wheel/chart_wheels.h"

#include <numeric>

#include "astrology/wheel/aspect_lines.h"
#include "astrology/wheel/zodiac_rings.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/chart/zodiac.h"
#include "platform/canvas.h"

namespace pendrel {
namespace {

TByteSet KindSet(std::initializer_list<int> kinds) {
  TByteSet set;
  for (int k : kinds) set.set(static_cast<std::size_t>(k));
  return set;
}

}  // namespace

void PrepareWheel(TWheelState& state, const TRect& rect, const TWheelLayout& layout,
                  std::span<const double, kChartObjectCount> p1, std::uint16_t ascendant_flag) {
  ApplyWheelLayout(state, layout);
  SetHouseProjection(state, p1, layout);
  FitWheelIntoRect(state, rect);
  // Entry 18 is the Ascendant, whose longitude and flag together set the rotation.
  SetWheelRotation(state, ascendant_flag, p1[18]);
}

TGlyphMap IdentityGlyphMap() {
  TGlyphMap map;
  std::iota(map.begin(), map.end(), std::uint16_t{0});
  return map;
}

void BeginWheelDrawing(TWheelState& state, platform::TCanvas& canvas, std::uint32_t back_color) {
  // The state keeps a pointer, so the canvas must outlive every use of the state that draws
  // through it.
  state.Canvas = &canvas;
  canvas.pen.color = platform::clBlack;
  canvas.pen.width = 1;
  state.BackColor = back_color;
  canvas.brush.color = back_color;
}

void DrawNatalWheel(TWheelState& state, std::uint8_t chart_index, platform::TCanvas& canvas,
                    const TRect& rect, const TGlyphMap& glyph_map, bool fill_sectors,
                    std::uint32_t back_color, const TWheelParts& parts, bool focus_rect,
                    bool compute_sides) {
  // The index counts from 1: chart 1 is ProgramCharts()[0]. With 0 or a number above
  // kProgramChartCount the function returns before the state or the position row is touched.
  if (chart_index < 1 || chart_index > kProgramChartCount) return;
  const TChartRec& chart = ProgramCharts()[chart_index - 1u];
  const TChartRec& second = ProgramCharts()[1];
  const TWheelLayout& layout = WheelLayout1();
  BeginWheelDrawing(state, canvas, back_color);
  PrepareWheel(state, rect, layout, chart.GeoLongitude, chart.ObjectFlags[18]);
  const TWheelCentre centre = WheelCentreOf(state);
  if (parts[1])
    DrawZodiacRings(state, centre, state.Rotation, layout, fill_sectors,
                    HouseCuspsValid(chart.GeoLongitude), chart.GeoLongitude, {});
  if (parts[2])
    DrawWheelObjects(state, true, chart.GeoLongitude, chart.DailySpeed, chart.ObjectFlags, false,
                     second.GeoLongitude, second.DailySpeed, second.ObjectFlags, centre, layout,
                     state.Rotation, glyph_map, focus_rect, compute_sides);
  // The aspect search reads the chart's positions from here whatever was
  // drawn.
  ObjectPositionRows()[1] = chart.GeoLongitude;
  // The empty tag set shuts nothing out, as kind 10 passes without a tag. Both ends of that kind
  // come from the first chart, so the second chart's longitudes are not read for these lines.
  if (parts[2])
    DrawAspectLines(state, chart.GeoLongitude, second.GeoLongitude, &ProgramAspectLists()[0],
                    centre, layout, state.Rotation, {}, KindSet({kEventNatal}));
}

void DrawChartWheel(TWheelStateEx& state, platform::TCanvas& canvas, const TRect& rect,
                    std::span<const double, kChartObjectCount> p1, const TObjectFlags& flags1,
                    bool two_charts, std::span<const double, kChartObjectCount> p2,
                    const TObjectFlags& flags2, const TAspectList* aspects,
                    const TGlyphMap& glyph_map, bool fill_sectors, std::uint32_t back_color,
                    const TWheelParts& parts, bool focus_rect, bool compute_sides,
                    const TBodySpeeds& speeds1) {
  const TWheelLayout& chosen = two_charts ? WheelLayout2() : WheelLayout1();
  BeginWheelDrawing(state, canvas, back_color);
  PrepareWheel(state, rect, chosen, p1, flags1[18]);
  // The layers below get the design through this copy, so the reference they receive is tied to
  // the state and not to the program's design.
  state.LayoutCopy = chosen;
  const TWheelLayout& layout = state.LayoutCopy;
  const TWheelCentre centre = WheelCentreOf(state);
  if (parts[1])
    DrawZodiacRings(state, centre, state.Rotation, layout, fill_sectors, HouseCuspsValid(p1), p1,
                    {});
  if (!parts[2]) return;
  // ChartMarkValues() goes in where the natal wheel passes the second chart's daily speeds, as
  // this function receives speeds for the first chart only.
  DrawWheelObjects(state, true, p1, speeds1, flags1, two_charts, p2, ChartMarkValues(), flags2,
                   centre, layout, state.Rotation, glyph_map, focus_rect, compute_sides);
  DrawAspectLines(state, p1, p2, aspects, centre, layout, state.Rotation, {},
                  KindSet({kEventNatal, kEventChart1To2, kEventChart2}));
}

}  // namespace pendrel
