#include "astrology/wheel/zodiac_rings.h"

#include <cmath>

#include "astrology/settings/astro_options.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/math/angle_math.h"
#include "foundation/text/glyph_bitmaps.h"
#include "platform/canvas.h"

namespace pendrel {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kHatchGrey = 0x808080;
// Share of the element colour in the tint of a house sector.
constexpr double kHouseTint = 0.32;
// Far enough that the direction of a sector's radial, rounded to pixels,
// is exact to well below a degree's sixteenth.
constexpr double kRadialReach = 100000;

// The frame's drawing on one canvas, in one geometry.
class TRingPainter {
 public:
  TRingPainter(TWheelState& state, const TWheelGeometry& geometry)
      : state_(state), canvas_(*state.Canvas), g_(geometry) {}

  // Outline of the circle of design radius r; nothing for r = 0.
  void Ring(std::int32_t r) {
    if (r == 0) return;
    const TWheelCentre& c = g_.Centre();
    DrawCircle(state_, c.X, c.Y, g_.RadiusX(r), g_.RadiusY(r));
  }

  // The circle of design radius r filled with the brush, without outline.
  void FilledCircle(std::int32_t r) {
    const TWheelCentre& c = g_.Centre();
    const std::int32_t rx = g_.RadiusX(r), ry = g_.RadiusY(r);
    WithoutOutline([&] { canvas_.Ellipse(c.X - rx, c.Y - ry, c.X + rx, c.Y + ry); });
  }

  // A wedge of the circle of design radius r between the wheel angles a1
  // and a2 in the direction the zodiac runs, filled with the brush. A wedge
  // of no width draws nothing (the canvas would take it for a full turn).
  void Sector(std::int32_t r, double a1, double a2) {
    const bool ccw = ZodiacOptions().Left_Right_Circle;
    const double from = g_.ScreenAngle(ccw ? a1 : a2);
    const double to = g_.ScreenAngle(ccw ? a2 : a1);
    const double sweep = FloatMod(360, to - from);
    if (!(sweep > 0.01 && sweep < 359.99)) return;
    const TWheelCentre& c = g_.Centre();
    const std::int32_t rx = g_.RadiusX(r), ry = g_.RadiusY(r);
    const TPoint p1 = Radial(from), p2 = Radial(to);
    WithoutOutline(
        [&] { canvas_.Pie(c.X - rx, c.Y - ry, c.X + rx, c.Y + ry, p1.X, p1.Y, p2.X, p2.Y); });
  }

  // A radial line from design radius r1 to r2 at a screen angle.
  void RadialLine(std::int32_t r1, std::int32_t r2, std::uint32_t color, double screen_angle,
                  std::int32_t width) {
    SetPenStyle(state_, 0, width, color);
    const TPoint a = g_.Point(r1, screen_angle), b = g_.Point(r2, screen_angle);
    DrawLine(state_, a.X, a.Y, b.X, b.Y);
  }

  // A radial line every `step` degrees of longitude from r1 to r2, in the
  // tick colour; nothing when r1 or r2 is 0.
  void Ticks(std::int32_t r1, std::int32_t r2, int step, std::int32_t width) {
    if (r1 == 0 || r2 == 0) return;
    const std::uint32_t color = WheelColors().Color_Deg_Metka;
    for (int i = 0; i < 360 / step; ++i)
      RadialLine(r1, r2, color, g_.ScreenAngle(LongitudeToWheel(state_, step * i)), width);
  }

 private:
  TPoint Radial(double screen_angle) const {
    const TWheelCentre& c = g_.Centre();
    return {RoundPixel(c.X + CosDeg(screen_angle) * kRadialReach),
            RoundPixel(c.Y - SinDeg(screen_angle) * kRadialReach * g_.Aspect())};
  }

  // Fills carry no outline: the rings and sign lines are drawn on their
  // own, and a style without sign lines shows none.
  template <class Draw>
  void WithoutOutline(const Draw& draw) {
    const platform::PenStyle style = canvas_.pen.style;
    canvas_.pen.style = platform::PenStyle::Clear;
    draw();
    canvas_.pen.style = style;
  }

  TWheelState& state_;
  platform::TCanvas& canvas_;
  const TWheelGeometry& g_;
};

void FillSectors(TWheelState& state, TRingPainter& paint, const TWheelLayout& layout,
                 bool houses_valid, std::span<const double, kChartObjectCount> positions,
                 const TSignSet& sign_mask) {
  platform::TCanvas& canvas = *state.Canvas;
  const TWheelColors& colors = WheelColors();
  for (int s = 1; s <= 12; ++s) {
    canvas.brush = sign_mask[static_cast<std::size_t>(s)]
                       ? platform::TBrush{kHatchGrey, platform::BrushStyle::DiagCross}
                       : platform::TBrush{colors.Element((s - 1) % 4), platform::BrushStyle::Solid};
    paint.Sector(layout.R4, LongitudeToWheel(state, (s - 1) * 30.0),
                 LongitudeToWheel(state, s * 30.0));
    canvas.brush.style = platform::BrushStyle::Solid;
  }
  canvas.brush = {state.BackColor, platform::BrushStyle::Solid};
  if (layout.R5 != 0 && layout.Fill_Second_Wheel == 1) {
    canvas.brush.color = colors.Color_Second_Wheel_Filler;
    paint.FilledCircle(layout.R3);
    canvas.brush.color = state.BackColor;
    paint.FilledCircle(layout.R5);
  } else {
    paint.FilledCircle(layout.R3);
  }
  if (layout.Fill_House == 1 && houses_valid) {
    for (int h = 1; h <= 12; ++h) {
      const double cusp = positions[static_cast<std::size_t>(17 + h)];
      const double next = positions[static_cast<std::size_t>(h == 12 ? 18 : 18 + h)];
      canvas.brush.color = ColorByValue(kWhite, colors.Element((h - 1) % 4), 0, 1, kHouseTint);
      paint.Sector(layout.House_Coil_R1, LongitudeToWheel(state, cusp),
                   LongitudeToWheel(state, next));
    }
    canvas.brush.color = state.BackColor;
    paint.FilledCircle(layout.R1);
  }
}

}  // namespace

void SetWheelFont(const TWheelState& state, const std::string& font_name, std::int32_t height,
                  std::uint32_t color, std::uint8_t style) {
  platform::TFontSpec& font = state.Canvas->font;
  font.name = font_name;
  font.bold = (style & kFontBold) != 0;
  font.italic = (style & kFontItalic) != 0;
  font.underline = (style & kFontUnderline) != 0;
  font.strikeout = (style & kFontStrikeOut) != 0;
  font.angle = 0;
  font.SetCellHeight(height);
  if (state.NumColors != 2) font.color = color;
}

void DrawWheelGlyph(const TWheelState& state, std::string_view text, const TWheelCentre& centre,
                    const TWheelLayout& layout, std::int32_t r, double rotation, double wheel_angle,
                    const std::string& font_name, std::int32_t height, std::uint32_t color,
                    std::uint8_t style) {
  const TWheelGeometry g(state, centre, layout, rotation);
  if (!state.Canvas || !g.Valid()) return;
  const TPoint p = g.Point(r, FloatMod(360, g.ScreenAngle(wheel_angle)));
  SetWheelFont(state, font_name,
               static_cast<std::int32_t>(std::trunc(DeviceAspect(state) * height)), color, style);
  platform::TCanvas& canvas = *state.Canvas;
  const int x = p.X - canvas.TextWidth(text) / 2;
  const int y = p.Y - canvas.TextHeight(text) / 2;
  GlyphTextOutColored(canvas, x, y, text);
}

void DrawZodiacRings(TWheelState& state, const TWheelCentre& centre, double rotation,
                     const TWheelLayout& layout, bool fill_sectors, bool houses_valid,
                     std::span<const double, kChartObjectCount> positions,
                     const TSignSet& sign_mask) {
  const TWheelGeometry g(state, centre, layout, rotation);
  if (!state.Canvas || !g.Valid()) return;
  platform::TCanvas& canvas = *state.Canvas;
  TRingPainter paint(state, g);
  const TWheelColors& colors = WheelColors();
  const auto pen_width = [&](std::int32_t width) {
    return ScaledPenWidth(state, width, layout.RMax, centre.Radius);
  };

  if (fill_sectors && ZodiacOptions().Draw_Elements)
    FillSectors(state, paint, layout, houses_valid, positions, sign_mask);

  SetPenStyle(state, 0, 1, colors.Color_Circle);
  canvas.pen.width = pen_width(layout.R1_2_Width);
  paint.Ring(layout.R1);
  canvas.pen.width = pen_width(1);
  if (layout.Style == 0) paint.Ring(layout.R2);
  canvas.pen.width = pen_width(layout.R3_Width);
  paint.Ring(layout.R3);
  SetPenStyle(state, 0, 2, colors.Color_Circle);
  canvas.pen.width = pen_width(layout.R4_Width);
  paint.Ring(layout.R4);
  canvas.pen.width = pen_width(layout.R5_Width);
  paint.Ring(layout.R5);

  // Ticks inward from a circle (style 1 with houses) or outward from R1.
  const auto ticks_from = [&](std::int32_t r, int sign) {
    if (layout.R_2_USE != 0) paint.Ticks(r, AddRadii(r, sign * std::int64_t{layout.R_2}), 2, 1);
    if (layout.R_5_USE != 0) paint.Ticks(r, AddRadii(r, sign * std::int64_t{layout.R_5}), 5, 1);
    if (layout.R_10_USE != 0) paint.Ticks(r, AddRadii(r, sign * std::int64_t{layout.R_10}), 10, 1);
  };
  if (layout.Style == 1 && houses_valid) {
    ticks_from(layout.R3, -1);
    paint.Ticks(layout.R3, layout.R4, 30, 1);
    if (layout.R5 != 0) ticks_from(layout.R5, -1);
  } else {
    ticks_from(layout.R1, +1);
  }
  canvas.pen.width = pen_width(layout.R_30_Width);
  if (layout.Style == 0)
    paint.Ticks(layout.R_30_MIN, layout.R_30_MAX, 30, pen_width(layout.R_30_Width));
  canvas.pen.width = pen_width(1);
  // Text is written without a background box from here on.
  canvas.brush.style = platform::BrushStyle::Clear;

  if (layout.R_ZOD == 0 || layout.R_ZOD >= layout.RMax) return;
  for (int s = 1; s <= 12; ++s) {
    const TGlyphStyle& e = SignGlyphTable()[static_cast<std::size_t>(s)];
    const std::int32_t base = ScaledGlyphHeight(state, e.size, centre.Radius);
    const bool masked = sign_mask[static_cast<std::size_t>(s)];
    const double size = masked ? static_cast<double>(base) * layout.ZOD_SIZE * 1.15 / 100
                               : static_cast<double>(base) * layout.ZOD_SIZE / 100;
    const auto height = static_cast<std::int32_t>(std::trunc(size));
    const auto style = static_cast<std::uint8_t>(masked ? e.style | kFontUnderline : e.style);
    DrawWheelGlyph(state, e.glyph, centre, layout, layout.R_ZOD, rotation,
                   LongitudeToWheel(state, (s - 1) * 30.0 + 15), e.font_name, height, e.color,
                   style);
  }
}

}  // namespace pendrel
