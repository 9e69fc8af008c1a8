#pragma once
// How the object list of the multi-planetary fan's editing page shows each
// object: its glyph text in the glyph font, after it "-" and the basis's
// glyph when the fan is measured from a basis, in the object's colour, or
// grey and struck out where the object has no heliocentric position.
#include <cstdint>
#include <string>

namespace pendrel {

class TPrimitive;

// The list's items: the Sun .. Pluto, then the ascendant and the midheaven.
inline constexpr int kFanObjectItems = 12;

// The glyph table numbers the ascendant and the midheaven as the astrology
// settings do (18 and 27); the list's items 10 and 11 show those glyphs.
std::string FanObjectGlyph(int item);

struct TFanObjectItem {
  std::string text;         // glyph codes, at most 20
  std::uint32_t color = 0;  // 0x00BBGGRR
  bool struck_out = false;
};
inline constexpr std::uint32_t kNoPositionGrey = 0x808080;

TFanObjectItem FanObjectItem(const TPrimitive& figure, int item);

}  // namespace pendrel
