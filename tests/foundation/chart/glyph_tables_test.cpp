/*
 * Tests the glyph tables and the text form in which a glyph's style is stored. InitNameTables
 * copies the glyphs out of the style table into the lists that are read later, so a changed style
 * shows only after it has run again. The sector glyphs do not follow the styles. Writing a style
 * to text and reading it back must give the same style, and damaged text must fall back on the
 * given default, field by field.
 */
#include "foundation/chart/glyph_tables.h"

#include <gtest/gtest.h>

#include "foundation/chart/name_tables.h"
#include "foundation/math/missing_value.h"
#include "platform/text_codec.h"
#include "program_state.h"

namespace pendrel {
namespace {

TEST(GlyphTables, InitCopiesGlyphTextsAndClearsMarks) {
  // A mark is set first, so the check below proves that InitNameTables clears it.
  ChartMarkValues()[3] = 12.5;
  InitNameTables();
  for (int i = 0; i < 40; ++i) EXPECT_EQ(ObjectGlyphs()[i], ObjectGlyphStyles()[i].glyph);
  for (int s = 1; s <= 12; ++s) {
    EXPECT_EQ(SignGlyphs()[s], SignGlyphTable()[s].glyph);
    // Objects 18 to 29 are the house cusps, so sign 1 pairs with object 18 and sign 12 with object
    // 29.
    EXPECT_EQ(AltSignGlyphs()[s], ObjectGlyphs()[17 + s]);
  }
  for (int a = 1; a <= 84; ++a) EXPECT_FALSE(AspectGlyphs()[a].empty());
  for (double v : ChartMarkValues()) EXPECT_TRUE(IsMissing(v));
  // The week starts with Sunday at index 0 and ends with Saturday at 6.
  EXPECT_EQ(ShortDayNames()[0], platform::Cp1251(u8"Вс"));
  EXPECT_EQ(ShortDayNames()[6], platform::Cp1251(u8"Сб"));
}

class SectorGlyphsTest : public test::ProgramStateTest {};

// The sector texts are the built-in cusp codes; the glyph settings that
// change the cusp glyphs (and with them the house texts) leave them alone.
TEST_F(SectorGlyphsTest, AreTheBuiltInCuspCodesWhateverTheSettings) {
  const unsigned char codes[12] = {0x83, 0x85, 0x86, 0x87, 0x89, 0x8A,
                                   0x8B, 0x8D, 0x8E, 0x8F, 0x91, 0x92};
  // The style has to change before InitNameTables, which does the copying.
  ObjectGlyphStyles()[18].glyph = "A";
  InitNameTables();
  EXPECT_EQ(AltSignGlyphs()[1], "A");
  EXPECT_TRUE(SectorGlyphs()[0].empty());
  for (int s = 1; s <= 12; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(SectorGlyphs()[s], std::string(1, static_cast<char>(codes[s - 1])));
  }
}

TEST(GlyphTables, StyleTextFormIsTheStoredOne) {
  const TGlyphStyle style{"A", "QoraFont", 12, TGlyphStyle::kBold, 255};
  std::string text;
  GlyphStyleToText(style, text);
  // Byte 2 parts a name from its value and byte 1 ends an item, while the style marks follow the
  // colour after another byte 2. The font is not written. The literals are split because a hex
  // escape takes in all hex digits after it: "\x02" directly followed by "A" would read as one
  // escape.
  EXPECT_EQ(text,
            "F_Ch\x02"
            "A\x01"
            "F_Size\x02"
            "12\x01"
            "F_Color\x02"
            "255\x02"
            "fsBold");
}

TEST(GlyphTables, StyleSurvivesWriteAndRead) {
  // Glyph and size differ from those of every case, so a field that wrongly came from the defaults
  // would show.
  const TGlyphStyle defaults{"\xD5", "QoraFont", 10, 0, 0};
  const TGlyphStyle cases[] = {
      {"A", "QoraFont", 12, TGlyphStyle::kBold, 255},
      {"\xD6\xC9", "QoraFont", 14, TGlyphStyle::kBold | TGlyphStyle::kItalic, 0xFF0000},
      {"x", "QoraFont", 8, TGlyphStyle::kItalic, 0},
      {"y", "QoraFont", 9, 0, 0x80000005},  // a system colour
  };
  for (const TGlyphStyle& style : cases) {
    SCOPED_TRACE(style.glyph);
    std::string text;
    GlyphStyleToText(style, text);
    TGlyphStyle back;
    TextToGlyphStyle(text, defaults, back);
    EXPECT_EQ(back, style);
  }
}

TEST(GlyphTables, ReadingFallsBackToTheDefault) {
  // The font here is one that no case expects back, which shows that it is not taken from the
  // default. Italic is set because it survives only the empty text: any other text clears the
  // marks unless it names one itself.
  const TGlyphStyle defaults{"\xD5", "Other", 10, TGlyphStyle::kItalic, 0x123456};
  TGlyphStyle out;
  const struct {
    const char* name;
    std::string text;
    TGlyphStyle expected;
  } cases[] = {
      {"empty text keeps everything but the font",
       "",
       {"\xD5", "QoraFont", 10, TGlyphStyle::kItalic, 0x123456}},
      {"size and colour that are no numbers",
       "F_Ch\x02"
       "B\x01"
       "F_Size\x02"
       "big\x01"
       "F_Color\x02"
       "red",
       {"B", "QoraFont", 10, 0, 0x123456}},
      {"size out of range",
       "F_Size\x02"
       "70000",
       {"\xD5", "QoraFont", 10, 0, 0x123456}},
      {"glyph of code 0 takes the default's",
       std::string("F_Ch\x02", 5) + '\0' +
           "\x01"
           "F_Size\x02"
           "7",
       {"\xD5", "QoraFont", 7, 0, 0x123456}},
      {"mark in an item of its own",
       "F_Size\x02"
       "9\x01\x02"
       "fsItalic\x01\x01",
       {"\xD5", "QoraFont", 9, TGlyphStyle::kItalic, 0x123456}},
      {"unknown items are skipped",
       "X\x02"
       "1\x01"
       "F_Color\x02"
       "-1",
       {"\xD5", "QoraFont", 10, 0, 0xFFFFFFFF}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The same output is used for all cases, so a field left unwritten would carry over from the
    // case before.
    TextToGlyphStyle(c.text, defaults, out);
    EXPECT_EQ(out, c.expected);
  }
}

TEST(GlyphTables, LongDamagedTextReadsInOnePass) {
  // 256 KB of items: a scan from the start for each item took seconds.
  std::string text;
  // Each round adds 13 bytes, which makes about 20,000 items that set the size to 9.
  while (text.size() < 256 * 1024)
    text +=
        "F_Size\x02"
        "9\x01\x02"
        "x\x02\x01";
  text +=
      "F_Size\x02"
      "11\x02"
      "fsBold";
  const TGlyphStyle defaults{"\xD5", "QoraFont", 10, 0, 0};
  TGlyphStyle out;
  TextToGlyphStyle(text, defaults, out);
  // The last size in the text wins, so 11 replaces all the nines before it.
  EXPECT_EQ(out, (TGlyphStyle{"\xD5", "QoraFont", 11, TGlyphStyle::kBold, 0}));
}

}  // namespace
}  // namespace pendrel
