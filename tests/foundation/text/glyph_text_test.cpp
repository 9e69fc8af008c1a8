/*
 * Checks how single-byte glyph characters become words and how object sets and position lists
 * become text. The fixture fills the name tables before each test body runs. Many inputs and
 * expectations are read from the live glyph tables, so they follow whatever characters those
 * tables hold. Two tests write to shared tables to force a different outcome, and each does so
 * before the call that depends on it.
 */
#include "foundation/text/glyph_text.h"

#include <gtest/gtest.h>

#include "foundation/chart/aspect_table.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/chart/name_tables.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/angle_text.h"
#include "platform/text_codec.h"
#include "program_state.h"

namespace pendrel {
namespace {

class GlyphTextTest : public test::ProgramStateTest {
 protected:
  void SetUp() override { InitNameTables(); }
};

TEST_F(GlyphTextTest, CharactersToWords) {
  using platform::Cp1251;
  // Expected texts are Cp1251 bytes and include the trailing blank that separates a word from the
  // next one. Digits, letters and characters without a meaning come back unchanged.
  const struct {
    const char* name;
    std::string glyph;
    std::string expected;
  } cases[] = {
      {"digit", "7", "7"},
      {"Sun", ObjectGlyphs()[0], Cp1251(u8"Солнце ")},
      {"ascendant", ObjectGlyphs()[18], "ASC "},
      {"Aries", SignGlyphs()[1], Cp1251(u8"Овен ")},
      {"trine", AspectGlyphs()[4], "120\xB0 "},
      {"parallel", AspectGlyphs()[22], Cp1251(u8"Параллель ")},
      {"upper-case letter", "P", "P"},
      {"list mark", "@", "@"},
      {"retrograde", "#", "Rx "},
      {"natal", "<", "nat "},
      {"yes/no arrow", "\xF7", "->"},
      {"graded", "\xF6", " in "},
      {"up", "\xF4", " "},
      {"towards", "\xC8", "<->"},
      {"star", "\xFE", "* "},
      {"Cupido", "e", Cp1251(u8"Купидон ")},
      {"Poseidon", "\xBD", Cp1251(u8"Посейдон ")},
      {"plain character", "x", "x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the first byte is converted below, so a table entry that is empty or longer must stop
    // the test here.
    ASSERT_EQ(c.glyph.size(), 1u);
    std::string out;
    GlyphCharToText(c.glyph[0], out);
    EXPECT_EQ(out, c.expected);
  }
}

TEST_F(GlyphTextTest, HouseGlyphsAreNamedWhenNoObjectHasThem) {
  // Cusps count from the ascendant at index 18, so house 5 is 18 + 4 = 22.
  ObjectGlyphs()[22] = "%";  // house 5's cusp now shows another glyph
  std::string out;
  GlyphCharToText(AltSignGlyphs()[5][0], out);
  EXPECT_EQ(out, "H5 ");
}

TEST_F(GlyphTextTest, GlyphTextAppends) {
  std::string out = "E: ";
  GlyphText(ObjectGlyphs()[1] + AspectGlyphs()[3] + ObjectGlyphs()[9] + "#", out);
  EXPECT_EQ(out, "E: " + platform::Cp1251(u8"Луна  90° Плутон Rx "));
  // The 250 characters leave room for five more, fewer than the seven of the Sun's word with its
  // blank, so the text must stop at exactly 255.
  std::string longer(250, 'x');
  GlyphText(std::string(20, ObjectGlyphs()[0][0]), longer);
  EXPECT_EQ(longer.size(), 255u);
}

TEST_F(GlyphTextTest, SetTexts) {
  // The mode says what the numbers stand for: 0 objects, 1 aspects, 2 signs, 3 houses. A complete
  // known group gives its name; otherwise glyphs are joined in ascending order, so {1, 0, 18}
  // starts with object 0.
  const struct {
    const char* name;
    ObjectSet set;
    int mode;
    std::string expected;
  } cases[] = {
      {"planets", ObjectSet::Range(0, 9), 0, "PLANETS"},
      {"planets and node", ObjectSet::Range(0, 9).Add(30), 0, "PLANETS AND " + ObjectGlyphs()[30]},
      {"some objects", {1, 0, 18}, 0, ObjectGlyphs()[0] + ObjectGlyphs()[1] + ObjectGlyphs()[18]},
      {"aspects in use", {2, 4, 30}, 1, AspectGlyphs()[2] + AspectGlyphs()[4]},
      {"fire", {1, 5, 9}, 2, "FIRE SIGNS"},
      {"all signs", ObjectSet::Range(1, 12), 2, "ALL ZOD"},
      {"night", {2, 4, 6, 8, 10, 12}, 2, "NIGHT(NOCTURNAL) SIGNS"},
      {"eastern half", {1, 2, 3, 10, 11, 12}, 2, "EASTER HEMISPHERE"},
      {"western half", ObjectSet::Range(4, 9), 2, "WESTERN HEMISPHERE"},
      {"two signs", {1, 2}, 2, SignGlyphs()[1] + SignGlyphs()[2]},
      {"houses", {1, 10}, 3, AltSignGlyphs()[1] + AltSignGlyphs()[10]},
      {"unknown mode", {1}, 4, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out;
    SignGroupsText(c.set, c.mode, out);
    EXPECT_EQ(out, c.expected);
  }
  // Mode 1 also depends on this table: with no aspect in use, even 1 and 2 give nothing. It is
  // cleared after the loop because the cases above need it.
  AspectTable().InUse = 0;
  std::string out;
  SignGroupsText({1, 2}, 1, out);
  EXPECT_EQ(out, "");
}

TEST_F(GlyphTextTest, PositionList) {
  std::array<double, 40> longitudes;
  std::array<double, 40> speeds;
  longitudes.fill(0);
  speeds.fill(kMissing);
  std::array<std::uint16_t, 40> flags{};
  flags[0] = 1;
  flags[2] = 9;
  flags[20] = 1;
  longitudes[0] = 135.5;
  longitudes[2] = 10;
  speeds[2] = -0.5;
  longitudes[20] = 40;
  speeds[20] = -1;  // cusps are never retrograde
  // The old entry must disappear, since each call replaces the list. Three objects have nonzero
  // flags, hence three lines.
  std::vector<std::string> lines = {"old"};
  ListPositions(longitudes, speeds, flags, true, 201, lines);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], ObjectGlyphs()[0] + "-" + ZodiacPosToStr(201, 135.5) + " ");
  EXPECT_EQ(lines[1], ObjectGlyphs()[2] + "-" + ZodiacPosToStr(201, 10) + " #");
  EXPECT_EQ(lines[2], ObjectGlyphs()[20] + "-" + ZodiacPosToStr(201, 40) + " ");
  // The speed of object 2 is still -0.5, so only the false argument can remove the "#" mark.
  ListPositions(longitudes, speeds, flags, false, 201, lines);
  EXPECT_EQ(lines[1], ObjectGlyphs()[2] + "-" + ZodiacPosToStr(201, 10) + " ");
}

}  // namespace
}  // namespace pendrel
