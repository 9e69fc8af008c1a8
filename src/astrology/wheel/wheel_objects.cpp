#include "astrology/wheel/wheel_objects.h"

#include <cmath>
#include <numbers>
#include <string>

#include "astro_kernel/chart/midpoints.h"
#include "astrology/settings/astro_options.h"
#include "astrology/wheel/glyph_rows.h"
#include "astrology/wheel/object_glyphs.h"
#include "astrology/wheel/position_labels.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/chart/zodiac.h"
#include "foundation/drawing/canvas_drawing.h"
#include "foundation/math/label_spreading.h"
#include "foundation/math/missing_value.h"
#include "platform/canvas.h"

namespace pendrel {
namespace {

constexpr double kGlyphChord = 0.7941176470588235 * 0.85;  // of B x scale, in pixels
constexpr double kGlyphRowFactor = 0.86;                   // row distance of B x scale
constexpr double kStepShare = 0.8;                         // of the step, for the spreading
constexpr double kMaxStep = 10000000;

bool IsCusp(int o) {
  return o >= 18 && o <= 29;
}
bool IsCardinal(int o) {
  return o == 18 || o == 21 || o == 24 || o == 27;
}

ObjectSet HouseCusps() {
  return ObjectSet::Range(18, 29);
}

const TGlyphStyle& GlyphStyleOf(const TGlyphMap& map, int o) {
  const std::uint16_t entry = map[static_cast<std::size_t>(o)];
  return ObjectGlyphStyles()[entry < kChartObjectCount ? entry : static_cast<std::size_t>(o)];
}

// One ring's drawing.
class TRingDraw {
 public:
  TRingDraw(TWheelState& state, const TWheelCentre& centre, const TWheelLayout& layout,
            double rotation, const TGlyphMap& glyph_map, bool focus_rect, bool compute_sides,
            const TWheelSizes& sizes, bool two_charts)
      : state_(state),
        centre_(centre),
        layout_(layout),
        rotation_(rotation),
        map_(glyph_map),
        focus_(focus_rect),
        sides_(compute_sides),
        sizes_(sizes),
        two_charts_(two_charts) {}

  void Draw(int ring, std::span<const double, kChartObjectCount> pos, const TBodySpeeds& speed,
            const TObjectFlags& flags) {
    const bool first = ring == 1;
    const TWheelState::RadiusTable& glyph_r = first ? state_.RadixGlyphR : state_.TransGlyphR;
    const double step = GlyphStep(sizes_, centre_, layout_,
                                  first ? layout_.Radix_R_PLanets : layout_.Trans_R_PLanets);
    const double g = sizes_.Base * layout_.Scale_For_Planets_Size * kGlyphRowFactor / 100;
    std::array<double, kChartObjectCount> angles{}, radial{}, angular{};
    PositionsToWheel(state_, pos, angles);
    const int presentation = layout_.Radial_Font_Presentation;
    if (presentation == 0) {
      LayoutGlyphRows(angles, flags, radial, angular, HouseCusps(), g, kStepShare * step);
    } else if (presentation == 1) {
      SpreadZodiacLabels(angles, flags, HouseCusps(), kStepShare * step, angular);
    }
    const TWheelColors& colors = WheelColors();
    for (int o = 0; o < kChartObjectCount; ++o) {
      const auto i = static_cast<std::size_t>(o);
      if (flags[i] == 0 || IsMissing(pos[i])) continue;
      const double w = LongitudeToWheel(state_, pos[i]);
      if (first) {
        DrawPointerLine(
            state_, centre_, layout_, state_.RadixPointerR1[i], state_.RadixPointerR2[i], rotation_,
            w, IsCardinal(o) ? colors.Color_Card_Cusp_Chart1 : colors.Color_Planets_Metka_Chart1,
            IsCardinal(o) ? 2 : 1);
      } else {
        const std::uint32_t color = colors.Color_Planets_Metka_Chart2;
        if (!IsCusp(o))
          DrawPointerLine(state_, centre_, layout_, state_.RadixPointerR1[i],
                          state_.RadixPointerR2[i], rotation_, w, color, 1);
        DrawPointerLine(state_, centre_, layout_, state_.TransPointerR1[i],
                        state_.TransPointerR2[i], rotation_, w, color, IsCardinal(o) ? 2 : 1);
      }
      DrawPositionDot(state_, centre_, layout_,
                      first ? state_.RadixCircleR[i] : state_.TransCircleR[i], rotation_, w);
      if (presentation != 0 && presentation != 1) continue;
      const std::string label = WheelObjectLabel(o, pos, ring, two_charts_, layout_);
      const std::string retro = o <= 14 ? RetrogradeMark(o, speed[i]) : std::string();
      const std::int32_t r =
          glyph_r[i] + RoundPixel(layout_.RMax * radial[i] / static_cast<double>(centre_.Radius));
      Glyph(ring, o, r, w + angular[i], label, retro, pos[i]);
    }
  }

 private:
  void Glyph(int ring, int o, std::int32_t r, double angle, const std::string& label,
             const std::string& retro, double true_position) {
    const TGlyphStyle& style = GlyphStyleOf(map_, o);
    const std::int32_t height = ScaledGlyphHeight(
        state_,
        static_cast<std::int32_t>(std::trunc(style.size * layout_.Scale_For_Planets_Size / 100.0)),
        centre_.Radius);
    const std::size_t slot = static_cast<std::size_t>(o + (ring == 2 ? kChartObjectCount : 0));
    const bool cusp = IsCusp(o);
    std::uint8_t font_style = style.style;
    if (ring == 2 && cusp) font_style = static_cast<std::uint8_t>(font_style | kFontUnderline);
    bool right = state_.GlyphRightSide[slot], lower = state_.GlyphLowerHalf[slot];
    TPoint& position = state_.GlyphPos[slot];
    TGlyphExtent& box = state_.GlyphExtent[slot];
    const TPoint shift = state_.GlyphShift[slot];
    if (layout_.Radial_Font_Presentation == 1 && !cusp) {
      DrawObjectGlyphRadial(state_, style.glyph, centre_.X, centre_.Y, centre_.Radius, layout_, r,
                            rotation_, angle, style.font_name, height, style.color, font_style,
                            position, box, shift, focus_, label, retro, right, lower, sides_,
                            true_position);
    } else {
      // In the radial presentation the first chart's cusps show their label
      // alone when the house coil carries the house glyphs.
      const bool label_only =
          layout_.Radial_Font_Presentation == 1 && ring == 1 && layout_.Draw_House_Coil == 1;
      DrawObjectGlyph(state_, label_only ? kNoGlyphText : std::string_view(style.glyph), centre_.X,
                      centre_.Y, centre_.Radius, layout_, r, rotation_, angle, style.font_name,
                      height, style.color, font_style, position, box, shift, focus_, label, retro,
                      right, lower, sides_);
    }
    state_.GlyphRightSide[slot] = right;
    state_.GlyphLowerHalf[slot] = lower;
  }

  TWheelState& state_;
  const TWheelCentre& centre_;
  const TWheelLayout& layout_;
  double rotation_;
  const TGlyphMap& map_;
  bool focus_, sides_;
  TWheelSizes sizes_;
  bool two_charts_;
};

void DrawHouseNumbers(TWheelState& state, std::span<const double, kChartObjectCount> pos1,
                      const TWheelCentre& centre, const TWheelLayout& layout, double rotation) {
  SetPenStyle(state, 0, state.Canvas->pen.width, platform::clBlack);
  DrawWheelCircle(state, centre, layout, layout.House_Coil_R1);
  const std::int32_t r = (layout.House_Coil_R1 + layout.R1) / 2;
  for (int h = 1; h <= 12; ++h) {
    const double cusp = pos1[static_cast<std::size_t>(17 + h)];
    const double next = pos1[static_cast<std::size_t>(h == 12 ? 18 : 18 + h)];
    const TGlyphStyle& style = ObjectGlyphStyles()[static_cast<std::size_t>(17 + h)];
    TPoint position;
    TGlyphExtent box;
    bool right = true, lower = false;
    DrawObjectGlyph(state, style.glyph, centre.X, centre.Y, centre.Radius, layout, r, rotation,
                    LongitudeToWheel(state, Midpoint(cusp, next)), style.font_name,
                    state.LabelHeight, style.color, style.style, position, box, {}, false, "", "",
                    right, lower, false);
  }
}

}  // namespace

TWheelSizes WheelSizes(const TWheelState& state, const TWheelCentre& centre,
                       const TWheelLayout& layout) {
  TWheelSizes sizes;
  sizes.Base = ScaledGlyphHeight(state, ObjectGlyphStyles()[0].size, centre.Radius);
  sizes.LabelHeight = static_cast<std::int32_t>(
      std::trunc(sizes.Base * layout.Scale_For_Planets_Size * 0.52 * DeviceAspect(state) / 100));
  return sizes;
}

double GlyphStep(const TWheelSizes& sizes, const TWheelCentre& centre, const TWheelLayout& layout,
                 std::int32_t glyph_radius) {
  const double divisor = static_cast<double>(centre.Radius) * glyph_radius;
  if (divisor == 0) return 0;
  const double step = sizes.Base * layout.Scale_For_Planets_Size / 100.0 * kGlyphChord * 180 /
                      std::numbers::pi * layout.RMax / divisor;
  return std::isfinite(step) && std::fabs(step) <= kMaxStep ? step : 0;
}

TPoint WheelToXY(const TWheelState& state, const TWheelCentre& centre, const TWheelLayout& layout,
                 double r, double rotation, double w) {
  const TWheelGeometry g(state, centre, layout, rotation);
  return g.Point(r, g.ScreenAngle(w));
}

void DrawPointerLine(TWheelState& state, const TWheelCentre& centre, const TWheelLayout& layout,
                     double r_in, double r_out, double rotation, double w, std::uint32_t color,
                     std::int32_t width) {
  if (!state.Canvas) return;
  SetPenStyle(state, 0, width, color);
  const TPoint a = WheelToXY(state, centre, layout, r_in, rotation, w);
  const TPoint b = WheelToXY(state, centre, layout, r_out, rotation, w);
  DrawLine(state, a.X, a.Y, b.X, b.Y);
}

void DrawPositionDot(TWheelState& state, const TWheelCentre& centre, const TWheelLayout& layout,
                     double r, double rotation, double w) {
  if (!state.Canvas || r <= 5 || centre.Radius <= 150) return;
  const int d = centre.Radius > 300 ? 3 : 2;
  const TPoint p = WheelToXY(state, centre, layout, r, rotation, w);
  platform::TCanvas& canvas = *state.Canvas;
  SetPenStyle(state, 0, 1, platform::clRed);
  canvas.brush = {platform::clYellow, platform::BrushStyle::Solid};
  canvas.Ellipse(p.X - d, p.Y - d, p.X + d + 1, p.Y + d + 1);
  canvas.brush.style = platform::BrushStyle::Clear;
}

void DrawWheelCircle(TWheelState& state, const TWheelCentre& centre, const TWheelLayout& layout,
                     double r) {
  if (!state.Canvas || r == 0 || layout.RMax <= 0) return;
  const TWheelGeometry g(state, centre, layout, 0);
  DrawCircle(state, centre.X, centre.Y, g.RadiusX(r), g.RadiusY(r));
}

void DrawWheelObjects(TWheelState& state, bool draw_ring1,
                      std::span<const double, kChartObjectCount> pos1, const TBodySpeeds& speed1,
                      const TObjectFlags& flags1, bool ring2,
                      std::span<const double, kChartObjectCount> pos2, const TBodySpeeds& speed2,
                      const TObjectFlags& flags2, const TWheelCentre& centre,
                      const TWheelLayout& layout, double rotation, const TGlyphMap& glyph_map,
                      bool focus_rect, bool compute_sides) {
  if (!state.Canvas || centre.Radius == 0 || layout.RMax <= 0) return;
  // A glyph drawn far off the picture leaves the canvas set to the glyph
  // font before anything is measured.
  {
    const TGlyphStyle& style = GlyphStyleOf(glyph_map, 0);
    TPoint position;
    TGlyphExtent box;
    bool right = true, lower = false;
    DrawObjectGlyph(state, style.glyph, -10000, -10000, centre.Radius, layout, 0, rotation, 0,
                    style.font_name, 10, style.color, style.style, position, box, {}, false, "", "",
                    right, lower, false);
  }
  const TWheelSizes sizes = WheelSizes(state, centre, layout);
  state.LabelHeight = sizes.LabelHeight;
  state.GlyphPos.fill(TPoint{});
  state.Canvas->brush.style = platform::BrushStyle::Clear;
  TRingDraw draw(state, centre, layout, rotation, glyph_map, focus_rect, compute_sides, sizes,
                 ring2);
  if (draw_ring1) draw.Draw(1, pos1, speed1, flags1);
  if (ring2) draw.Draw(2, pos2, speed2, flags2);
  if (layout.Draw_House_Coil == 1 && HouseCuspsValid(pos1))
    DrawHouseNumbers(state, pos1, centre, layout, rotation);
}

}  // namespace pendrel
