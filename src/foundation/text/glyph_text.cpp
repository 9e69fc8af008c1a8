/*
 * Translates between chart symbols and readable text, using lookup tables for objects, signs,
 * aspects and houses. GlyphCharToText searches those tables by glyph, and GlyphText runs a whole
 * string through it one character at a time. SignGroupsText and ListPositions go the other way and
 * index the tables by number to build glyph strings. Object numbers start at 0, while sign, aspect
 * and house numbers start at 1.
 */
#include "foundation/text/glyph_text.h"

#include "foundation/chart/aspect_table.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/chart/name_tables.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/short_string.h"

namespace pendrel {
namespace {

// The blank is added before the cut, so a name of max_length or more characters loses it and the
// result never exceeds max_length.
std::string Named(const std::string& name, std::size_t max_length) {
  return (name + " ").substr(0, max_length);
}

}  // namespace

// The first match wins, in the order objects, signs, aspects, houses, fixed marks, extra bodies.
// Reordering the searches would change the text of a character that two tables share.
void GlyphCharToText(char c, std::string& out) {
  out.assign(1, c);
  // Unsigned, because the cases from 200 up could not match where char is signed.
  const auto code = static_cast<unsigned char>(c);
  if (c >= '0' && c <= '9') return;
  // Capital letters skip the object table, so they can only be read as a sign or something later
  // in the order.
  if (!(c >= 'A' && c <= 'Z')) {
    for (std::size_t i = 0; i < 40; ++i)
      if (ObjectGlyphs()[i] == out) {
        out = Named(ObjectNames()[i], 15);
        return;
      }
  }
  for (std::size_t s = 1; s <= 12; ++s)
    if (SignGlyphs()[s] == out) {
      out = Named(SignNames()[s], 10);
      return;
    }
  for (int a = 1; a <= kAspectTableSize; ++a)
    if (AspectGlyphs()[static_cast<std::size_t>(a)] == out) {
      out = Named(AspectTable()[a].Name, 11);
      return;
    }
  // "@" (64) and "?" (63) stop here unchanged, before the house table is searched.
  if (code == 64 || code == 63) return;
  for (std::size_t h = 1; h <= 12; ++h)
    if (AltSignGlyphs()[h] == out) {
      // Four characters fit the longest form: house 10 gives "H10 " with its blank.
      out = ("H" + std::to_string(h) + " ").substr(0, 4);
      return;
    }
  switch (code) {
    case '$':
      out = "$";
      return;
    case '<':
      out = "nat ";
      return;
    case '=':
      out = "p ";
      return;
    case '#':
      out = "Rx ";
      return;
    case 254:
      out = "* ";
      return;
    case 244:
    case 245:
      out = " ";
      return;
    case 247:
      out = "->";
      return;
    case 246:
      out = " in ";
      return;
    case '!':
      out = "!";
      return;
    case 200:
      out = "<->";
      return;
    default:
      break;
  }
  for (const UranianBody& body : UranianBodies())
    if (body.glyph_code == code) {
      out = body.name + " ";
      return;
    }
}

void GlyphText(std::string_view glyphs, std::string& out) {
  std::string piece;
  for (char c : glyphs) {
    GlyphCharToText(c, piece);
    // The cut is applied after each piece, so the next piece is appended to text that has already
    // been cut.
    out = CutToShort(out + piece);
  }
}

void SignGroupsText(const ObjectSet& set, int mode, std::string& out) {
  switch (mode) {
    case 0: {
      // The ten objects 0 to 9 are replaced by one word only when all are present. For 0 to 9 plus
      // 12, rest keeps 12 and the text is "PLANETS AND " followed by the glyph of 12.
      ObjectSet rest = set;
      bool planets = true;
      for (int i = 0; i <= 9; ++i) planets = planets && set.Contains(i);
      if (planets) {
        for (int i = 0; i <= 9; ++i) rest.Remove(i);
        out += rest.Empty() ? "PLANETS" : "PLANETS AND ";
      }
      for (int i = 0; i < 40; ++i)
        if (rest.Contains(i)) out += ObjectGlyphs()[static_cast<std::size_t>(i)];
      break;
    }
    case 1: {
      // Members above the number of aspects in use are left out of the text.
      const int in_use = AspectsInUse();
      for (int a = 1; a <= in_use; ++a)
        if (set.Contains(a)) out += AspectGlyphs()[static_cast<std::size_t>(a)];
      break;
    }
    case 2: {
      static const struct {
        ObjectSet signs;
        const char* text;
      } kGroups[] = {
          {ObjectSet::Range(1, 12), "ALL ZOD"},
          {{1, 5, 9}, "FIRE SIGNS"},
          {{2, 6, 10}, "EARTH SIGNS"},
          {{3, 7, 11}, "AIR SIGNS"},
          {{4, 8, 12}, "WATER SIGNS"},
          {{1, 4, 7, 10}, "CARDINAL SIGNS"},
          {{2, 5, 8, 11}, "FIXED SIGNS"},
          {{3, 6, 9, 12}, "MUTABLE SIGNS"},
          {{1, 2, 3, 10, 11, 12}, "EASTER HEMISPHERE"},
          {ObjectSet::Range(4, 9), "WESTERN HEMISPHERE"},
          {ObjectSet::Range(1, 6), "LOWER HEMISPHERE"},
          {ObjectSet::Range(7, 12), "UPPER HEMISPHERE"},
          {{1, 3, 5, 7, 9, 11}, "DAY(DIURNAL) SIGNS"},
          {{2, 4, 6, 8, 10, 12}, "NIGHT(NOCTURNAL) SIGNS"},
      };
      // Only an exact match gives a group name: {1, 5, 9} is "FIRE SIGNS", but {1, 5} falls
      // through to the single glyphs.
      for (const auto& group : kGroups)
        if (set == group.signs) {
          out = group.text;
          return;
        }
      for (int s = 1; s <= 12; ++s)
        if (set.Contains(s)) out += SignGlyphs()[static_cast<std::size_t>(s)];
      break;
    }
    case 3:
      for (int h = 1; h <= 12; ++h)
        if (set.Contains(h)) out += AltSignGlyphs()[static_cast<std::size_t>(h)];
      break;
    default:
      break;
  }
  out = CutToShort(out);
}

void ListPositions(const std::array<double, 40>& longitudes,
                   const std::array<double, 40>& daily_speeds,
                   const std::array<std::uint16_t, 40>& flags, bool show_retrograde,
                   int zodiac_style, std::vector<std::string>& lines) {
  lines.clear();
  // The three arrays are parallel, indexed by object number; a zero flag leaves the object out.
  for (std::size_t i = 0; i < 40; ++i) {
    if (flags[i] == 0) continue;
    const double speed = daily_speeds[i];
    // Objects above 14 never get the mark, and a speed of exactly 0 does not count as retrograde.
    const bool retrograde = show_retrograde && i <= 14 && !IsMissing(speed) && speed < 0;
    lines.push_back(CutToShort(ObjectGlyphs()[i] + "-" +
                               ZodiacPosToStr(zodiac_style, longitudes[i]) + " " +
                               (retrograde ? "#" : "")));
  }
}

}  // namespace pendrel
