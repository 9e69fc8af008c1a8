#include "astrology/wheel/object_glyphs.h"

#include <algorithm>
#include <cmath>

#include "astrology/settings/astro_options.h"
#include "astrology/wheel/position_labels.h"
#include "astrology/wheel/zodiac_rings.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/chart/zodiac.h"
#include "foundation/math/angle_math.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/glyph_bitmaps.h"
#include "foundation/text/packed_dms.h"
#include "platform/canvas.h"
#include "platform/glyph_font.h"

namespace pendrel {
namespace {

constexpr double kPositionHair = 1.0 / 360000;

// The screen angle in [0, 360) of a wheel angle and the anchor point of
// design radius r there.
struct TAnchor {
  double Angle = 0;
  TPoint Point;
};

TAnchor AnchorOf(const TWheelState& state, std::int32_t cx, std::int32_t cy, std::int32_t radius,
                 const TWheelLayout& layout, std::int32_t r, double rotation, double angle) {
  const TWheelGeometry g(state, {cx, cy, radius}, layout, rotation);
  double a = FloatMod(360, g.ScreenAngle(angle));
  if (a >= 360) a -= 360;
  return {a, g.Point(r, a)};
}

std::int32_t AspectHeight(const TWheelState& state, std::int32_t height) {
  return static_cast<std::int32_t>(std::trunc(height * DeviceAspect(state)));
}

// True when the text holds a sign glyph (the only glyphs a label carries).
bool HoldsSignGlyph(std::string_view text) {
  for (int s = 1; s <= 12; ++s) {
    const std::string& glyph = SignGlyphs()[static_cast<std::size_t>(s)];
    if (!glyph.empty() && text.find(glyph) != std::string_view::npos) return true;
  }
  return false;
}

// Labels and marks: regular and black, in the glyph font when they carry a
// glyph. A label of plain text (degrees, minutes, sign abbreviations) is
// written in the chart text font: through the glyph font some of its
// letters would come out as the glyphs of the hypothetical bodies.
void SetLabelFont(platform::TCanvas& canvas, std::int32_t height, std::string_view text) {
  platform::TFontSpec& font = canvas.font;
  font.name = text == "#" || HoldsSignGlyph(text) ? std::string(platform::kGlyphFontName)
                                                  : Program().StandardFontName;
  font.bold = font.italic = font.underline = font.strikeout = false;
  font.SetCellHeight(height);
  font.angle = 0;
  font.color = platform::clBlack;
}

// The canvas's dotted frame, drawn so that drawing it twice takes it away.
void DrawFocusFrame(platform::TCanvas& canvas, int x1, int y1, int x2, int y2) {
  const platform::TPen pen = canvas.pen;
  canvas.pen = {platform::clWhite, 1, platform::PenStyle::Dot, platform::PenMode::Xor};
  const QPoint corners[] = {{x1, y1}, {x2 - 1, y1}, {x2 - 1, y2 - 1}, {x1, y2 - 1}, {x1, y1}};
  canvas.Polyline(corners);
  canvas.pen = pen;
}

// The label's left edge: before the glyph, or after its box. A label that
// would run off the picture (the Ascendant's beside a wheel that fills it)
// is moved back inside, rather than shown cut.
int LabelLeft(platform::TCanvas& canvas, std::string_view text, int x, int box_width,
              bool right_side) {
  const int width = canvas.TextWidth(text);
  const int left = right_side ? x + box_width : x - width;
  const QPaintDevice* device = canvas.Painter().device();
  if (device == nullptr) return left;
  const QRect picture = canvas.Painter().transform().inverted().mapRect(
      QRect(0, 0, device->width(), device->height()));
  return std::clamp(left, picture.left(), std::max(picture.left(), picture.right() + 1 - width));
}

}  // namespace

void DrawObjectGlyph(const TWheelState& state, std::string_view glyph, std::int32_t centre_x,
                     std::int32_t centre_y, std::int32_t radius, const TWheelLayout& layout,
                     std::int32_t r, double rotation, double angle, const std::string& font_name,
                     std::int32_t font_height, std::uint32_t color, std::uint8_t style,
                     TPoint& position, TGlyphExtent& box, TPoint shift, bool focus_rect,
                     std::string_view label, std::string_view retro, bool& right_side,
                     bool& lower_half, bool compute_sides) {
  if (!state.Canvas || layout.RMax <= 0) return;
  platform::TCanvas& canvas = *state.Canvas;
  const TAnchor anchor = AnchorOf(state, centre_x, centre_y, radius, layout, r, rotation, angle);
  int x = anchor.Point.X, y = anchor.Point.Y;
  if (compute_sides) {
    right_side = anchor.Angle < 90 || anchor.Angle > 270;
    lower_half = anchor.Angle > 180;
  }
  const std::int32_t h = AspectHeight(state, font_height);
  SetWheelFont(state, font_name, h, color, style);
  const bool no_glyph = glyph == kNoGlyphText;
  box = {};
  if (!no_glyph) {
    const int th = canvas.TextHeight(glyph);
    x = x - h / 2 + (h * shift.X) / kGlyphShiftDivisor;
    y = y - th / 2 - (th * shift.Y) / kGlyphShiftDivisor;
    GlyphTextOutColored(canvas, x, y, glyph);
    box = {canvas.TextWidth(glyph), th};
  }
  const std::int32_t lh = state.LabelHeight;
  if (!label.empty()) {
    SetLabelFont(canvas, lh, label);
    if (!retro.empty() && right_side) lower_half = false;
    if (label.find(kLabelLineBreak) == std::string_view::npos) {
      const int top = lower_half ? y + (4 * box.Height) / 5 - lh / 4 : y - lh / 4;
      GlyphTextOutColored(canvas, LabelLeft(canvas, label, x, box.Width, right_side), top, label);
    } else {
      // Line by line from the glyph's top; empty lines take no room.
      int top = y;
      std::size_t from = 0;
      while (from <= label.size()) {
        const std::size_t to = std::min(label.find(kLabelLineBreak, from), label.size());
        const std::string_view line = label.substr(from, to - from);
        if (!line.empty()) {
          GlyphTextOutColored(canvas, LabelLeft(canvas, line, x, box.Width, right_side), top, line);
          top += canvas.TextHeight(line);
        }
        from = to + 1;
      }
    }
  }
  if (!retro.empty()) {
    SetLabelFont(canvas, static_cast<std::int32_t>(std::trunc(lh * 1.2)), retro);
    GlyphTextOutColored(canvas, x + box.Width, y + lh - lh / 4, retro);
  }
  if (focus_rect) DrawFocusFrame(canvas, x, y, x + box.Width, y + box.Height);
  if (no_glyph) {
    // The box of a glyph-less object is that of object 0's glyph in the
    // font now selected.
    const std::string& measure = ObjectGlyphs()[0];
    box = {canvas.TextWidth(measure), canvas.TextHeight(measure)};
    x = x - h / 2 + (h * shift.X) / kGlyphShiftDivisor;
    y = y - box.Height / 2 - (box.Height * shift.Y) / kGlyphShiftDivisor;
  }
  position = {x, y};
}

TRadialPieces RadialLabelPieces(int format, double true_position) {
  TRadialPieces pieces;
  if (!std::isfinite(true_position)) return pieces;
  const double v = std::min(true_position + kPositionHair, 360.0);
  const DegreeParts p = SplitDegrees(FloatMod(30, v));
  const int minutes = p.seconds > 30 && p.minutes < 59 ? p.minutes + 1 : p.minutes;
  double reduced = FloatMod(360, v);
  if (reduced >= 360) reduced -= 360;
  pieces.Sign = std::clamp(SignNumber(reduced), 1, 12);
  const std::string d = std::to_string(p.degrees), d1 = std::to_string(p.degrees + 1);
  const std::string m = std::to_string(minutes);
  const auto add = [&](std::string text) { pieces.Texts[pieces.Count++] = std::move(text); };
  const auto add_sign = [&] {
    pieces.SignPiece = pieces.Count;
    add(SignGlyphs()[static_cast<std::size_t>(pieces.Sign)]);
  };
  switch (format) {
    case 1:
      add(d1);
      break;
    case 2:
      add(d1 + kDegreeSign);
      break;
    case 3:
      add(d + kDegreeSign);
      add(m + "'");
      break;
    case 4:
      add(d1);
      add_sign();
      break;
    case 5:
      add(d);
      add_sign();
      add(m);
      break;
    case 6:
      add(d + kDegreeSign);
      add_sign();
      add(m + "'");
      break;
    default:
      break;
  }
  return pieces;
}

void DrawObjectGlyphRadial(const TWheelState& state, std::string_view glyph, std::int32_t centre_x,
                           std::int32_t centre_y, std::int32_t radius, const TWheelLayout& layout,
                           std::int32_t r, double rotation, double angle,
                           const std::string& font_name, std::int32_t font_height,
                           std::uint32_t color, std::uint8_t style, TPoint& position,
                           TGlyphExtent& box, TPoint shift, bool focus_rect, std::string_view,
                           std::string_view retro, bool&, bool&, bool, double true_position) {
  if (!state.Canvas || layout.RMax <= 0) return;
  platform::TCanvas& canvas = *state.Canvas;
  const TAnchor anchor = AnchorOf(state, centre_x, centre_y, radius, layout, r, rotation, angle);
  const std::int32_t h = AspectHeight(state, font_height);
  SetWheelFont(state, font_name, h, color, style);
  const int th = canvas.TextHeight(glyph), tw = canvas.TextWidth(glyph);
  int ax = anchor.Point.X + (h * shift.X) / kGlyphShiftDivisor;
  int ay = anchor.Point.Y - (th * shift.Y) / kGlyphShiftDivisor;
  const int x = anchor.Point.X - tw / 2 + (h * shift.X) / kGlyphShiftDivisor;
  const int y = anchor.Point.Y - th / 2 - (th * shift.Y) / kGlyphShiftDivisor;
  GlyphTextOutColored(canvas, x, y, glyph);
  box = {tw, th};
  position = {x, y};

  // Each piece steps toward the centre by half the glyph's box and half its
  // own size; by half the piece before it instead where that piece is the
  // wider (a "28°" beside a narrow glyph), so that no piece covers another.
  const double cos_a = CosDeg(anchor.Angle), sin_a = SinDeg(anchor.Angle);
  const double aspect = DeviceAspect(state);
  int before = 0;             // the width of the piece written last
  double before_letters = 0;  // and the height of its cell
  const auto piece = [&](const std::string& name, bool bold, std::int32_t height,
                         std::uint32_t piece_color, std::string_view text) {
    platform::TFontSpec& font = canvas.font;
    font.name = name;
    font.bold = bold;
    font.italic = font.underline = font.strikeout = false;
    font.SetCellHeight(height);
    font.angle = 0;
    font.color = piece_color;
    const int w = canvas.TextWidth(text);
    const int ph = RoundPixel(canvas.TextHeight(text) * 0.5);
    const double letters = canvas.TextHeight(text);
    double dx = cos_a * (std::max(box.Width, before) + w) * 0.5;
    double dy = sin_a * (box.Height + ph) * 0.5 * aspect;
    if (before > 0) {
      // Along a slanting radius neither part of the step may clear the piece
      // before: the step grows until one of them does.
      const double tx = dx != 0 ? (before + w) * 0.5 / std::fabs(dx) : 1e9;
      const double ty = dy != 0 ? (before_letters + letters) * 0.5 / std::fabs(dy) : 1e9;
      const double t = std::min(tx, ty);
      if (t > 1 && t < 1e9) dx *= t, dy *= t;
    }
    ax -= RoundPixel(dx);
    ay += RoundPixel(dy);
    before = w;
    before_letters = letters;
    GlyphTextOutColored(canvas, ax - w / 2, ay - ph / 2, text);
  };
  const std::int32_t lh = state.LabelHeight;
  const TRadialPieces pieces = RadialLabelPieces(layout.Position_Pointer_Format, true_position);
  for (int i = 0; i < pieces.Count; ++i) {
    const std::string& text = pieces.Texts[static_cast<std::size_t>(i)];
    if (i == pieces.SignPiece) {
      const TGlyphStyle& sign = SignGlyphTable()[static_cast<std::size_t>(pieces.Sign)];
      piece(sign.font_name, false, RoundPixel(lh * 1.2), sign.color, text);
    } else {
      piece("Arial", true, lh, platform::clBlack, text);
    }
  }
  if (!retro.empty()) piece(platform::kGlyphFontName, false, lh, platform::clBlack, "#");
  if (focus_rect) DrawFocusFrame(canvas, x, y, x + box.Width, y + box.Height);
}

}  // namespace pendrel
