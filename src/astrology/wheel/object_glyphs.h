#pragma once
// One chart object on the wheel: its glyph at a radius and wheel angle, with
// its position label beside it (on the side away from the wheel's vertical
// axis) and its retrograde mark at the lower right; or, in the radial
// presentation, the glyph centred on its point with the position written as
// a column of pieces toward the centre (degrees, sign glyph, minutes, mark).
// Both hand back the glyph's top-left corner and box.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "astrology/wheel/wheel_layout.h"

namespace pendrel {

// The glyph text that draws no glyph (only the label).
inline constexpr std::string_view kNoGlyphText{"\0", 1};
// The divisor of a glyph's shift.
inline constexpr int kGlyphShiftDivisor = 40;

// Draws the glyph of `font_height` pixels (before the aspect correction) at
// design radius `r` and wheel angle `angle`. With `compute_sides` the label's
// side is worked out from the screen angle (right of the glyph in the right
// half, 90 and 270 counting as left; below its top in the lower half, 180
// counting as upper); a retrograde glyph on the right keeps its label at the
// top. The label, of one or more lines (code 1 separates them), and the mark
// are written in the glyph font in black at the state's LabelHeight. The
// shift moves the glyph in 1/40 of its font height (x) and of its text
// height (y). For the text of code 0 no glyph is drawn; its box is measured
// afterwards on object 0's glyph.
void DrawObjectGlyph(const TWheelState& state, std::string_view glyph, std::int32_t centre_x,
                     std::int32_t centre_y, std::int32_t radius, const TWheelLayout& layout,
                     std::int32_t r, double rotation, double angle, const std::string& font_name,
                     std::int32_t font_height, std::uint32_t color, std::uint8_t style,
                     TPoint& position, TGlyphExtent& box, TPoint shift, bool focus_rect,
                     std::string_view label, std::string_view retro, bool& right_side,
                     bool& lower_half, bool compute_sides);

// The radial presentation: the glyph centred on its width, then the pieces
// of the design's label format for `true_position`, each stepping from the
// glyph's box toward the centre; "#" last when `retro` is not empty. The
// label and the side arguments are not used.
void DrawObjectGlyphRadial(const TWheelState& state, std::string_view glyph, std::int32_t centre_x,
                           std::int32_t centre_y, std::int32_t radius, const TWheelLayout& layout,
                           std::int32_t r, double rotation, double angle,
                           const std::string& font_name, std::int32_t font_height,
                           std::uint32_t color, std::uint8_t style, TPoint& position,
                           TGlyphExtent& box, TPoint shift, bool focus_rect, std::string_view label,
                           std::string_view retro, bool& right_side, bool& lower_half,
                           bool compute_sides, double true_position);

// The texts of the radial pieces of a position, in order, without the mark:
// format 1 "16", 2 "16°", 3 "15°" "21'", 4 "16" and the sign glyph, 5 "15",
// the glyph and "21", 6 "15°", the glyph and "21'"; 0 and above 6 none.
struct TRadialPieces {
  std::array<std::string, 3> Texts;
  int Count = 0;
  int SignPiece = -1;  // which piece is the sign glyph, -1 none
  int Sign = 0;        // 1..12
};
TRadialPieces RadialLabelPieces(int format, double true_position);

}  // namespace pendrel
