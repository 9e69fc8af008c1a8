#pragma once
// Texts built from glyph-font characters: the readable words of a glyph
// text, the text of an object, aspect, sign or house set, and the position
// list of a chart.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/chart/object_set.h"

namespace pendrel {

// The readable text of one glyph-font character: digits stay, object, sign
// and aspect glyphs give their names followed by a blank, house glyphs
// "H" + number, marks their words; anything else stays as it is.
void GlyphCharToText(char c, std::string& out);
// Appends the readable text of every character of `glyphs` to `out`.
void GlyphText(std::string_view glyphs, std::string& out);

// Appends the text of a set: mode 0 objects ("PLANETS" for all of 0..9),
// 1 aspects in use, 2 signs (group names such as "FIRE SIGNS" for exact
// groups), 3 houses.
void SignGroupsText(const ObjectSet& set, int mode, std::string& out);

// One line per flagged object: its glyph, "-", its zodiac position in the
// style, and "#" for a retrograde body when asked for.
void ListPositions(const std::array<double, 40>& longitudes,
                   const std::array<double, 40>& daily_speeds,
                   const std::array<std::uint16_t, 40>& flags, bool show_retrograde,
                   int zodiac_style, std::vector<std::string>& lines);

}  // namespace pendrel
