#pragma once
// The short texts written beside the glyphs of a wheel: an object's place
// within its sign in the design's label format, the house cusps' zodiac
// positions with the sign glyph, the intercepted mark "(H)" and the
// retrograde mark "#". Labels of two lines separate them by the character
// of code 1.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "astrology/wheel/wheel_layout.h"

namespace pendrel {

inline constexpr char kLabelLineBreak = '\x01';
inline constexpr std::size_t kMaxLabelLength = 24;

// The label of format 0..6 (0 and above 6: empty) of a longitude. On ring 1
// 1/360000 degree is added first, so a position a hair below a whole degree
// or minute reads as that degree or minute; ring 2 takes the longitude as it
// is.
std::string StandardPositionLabel(int format, double longitude, int ring);

// The label of object `object` of a ring: the standard label, replaced or
// marked for the house cusps (objects 18..29) by the design's style, the
// number of charts shown and the zodiac options. `positions` are the ring's
// longitudes (the intercepted mark compares a cusp with the next one).
std::string WheelObjectLabel(int object, std::span<const double, kChartObjectCount> positions,
                             int ring, bool two_charts, const TWheelLayout& layout);

// "#" for the bodies 0..14 whose daily speed is known and negative, else
// empty.
std::string RetrogradeMark(int object, double speed);

// A zodiac position with the sign written as its glyph: styles 0..3 the
// angle within the sign as AngleToStr writes it, a blank and the glyph; 4
// the running degree and the glyph; 5 and 6 two lines, the degrees with the
// glyph (6 with the degree sign) above the two-digit minutes (6 with "'").
// The minutes are truncated, raised by one above 30 seconds below 59.
std::string CuspPosToGlyphStr(int style, double position);

// The text without its blanks, at most 20 characters.
std::string RemoveSpaces(std::string_view text);

}  // namespace pendrel
