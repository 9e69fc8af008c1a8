/*
 * Checks how line styles and ratio levels are written to text and read back, plus the default
 * table and the percentage labels. Within a text \x01 separates fields, and \x02 ends each level
 * of a table. Reading a line style is lenient: a missing or unreadable field keeps the value the
 * caller passed in. Reading a level is stricter and can throw ELevelConvertError, and the default
 * table fills whatever a table text does not supply.
 */
#include "figures/line_styles.h"

#include <gtest/gtest.h>

namespace pendrel {
namespace {

TEST(LineStyleText, RoundTripAndPartialTexts) {
  const TLineStyle style{255, 65535, 0, 2};
  // The literals are split after each \x01 because a hex escape takes in all hex digits that
  // follow it.
  EXPECT_EQ(LineStyleToText(style),
            "255\x01"
            "65535\x01"
            "0\x01"
            "2");
  // Each starting value differs from its counterpart in style, so a field left unread fails the
  // comparison.
  TLineStyle back{1, 1, 1, 1};
  TextToLineStyle(LineStyleToText(style), back);
  EXPECT_EQ(back, style);

  TLineStyle partial{7, 7, 3, 4};
  TextToLineStyle(
      "10\x01"
      "20",
      partial);
  EXPECT_EQ(partial, (TLineStyle{10, 20, 3, 4}));
  // A word that is no number keeps its field; negative values read.
  TextToLineStyle(
      "x\x01-5\x01"
      "1.5\x01"
      "9",
      partial);
  // From {10, 20, 3, 4}: "x" keeps 10, "1.5" is no whole number and keeps 3, while -5 and 9 are
  // taken.
  EXPECT_EQ(partial, (TLineStyle{10, -5, 3, 9}));
}

TEST(RatioLevels, DefaultTable) {
  const TRatioTable& table = DefaultRatioTable();
  int with_ratio = 0, shown_with_ratio = 0;
  for (const TRatioLevel& level : table) {
    if (level.Ratio != kEmptyRatio) {
      ++with_ratio;
      shown_with_ratio += level.Shown;
    }
    EXPECT_EQ(level.BrushColor, 0x00FFFF);
    EXPECT_EQ(level.PenWidth, 1);
  }
  EXPECT_EQ(with_ratio, 12);
  EXPECT_EQ(shown_with_ratio, 8);
  EXPECT_EQ(table[0].PenColor, 0xFF0000);
  EXPECT_EQ(table[3].Ratio, 100);
  EXPECT_EQ(table[3].PenColor, 0x808000);
  EXPECT_EQ(table[11].Ratio, 300);
  // Empty levels are shown, except every tenth from level 22 (1-based).
  EXPECT_TRUE(table[12].Shown);
  EXPECT_FALSE(table[21].Shown);
  EXPECT_TRUE(table[22].Shown);
  EXPECT_FALSE(table[141].Shown);
}

TEST(RatioLevels, TableTextRoundTrip) {
  const std::string text = LevelTableToText(DefaultRatioTable());
  // rfind with position 0 tests only for a prefix; the ratio is written with seven decimals.
  EXPECT_EQ(text.rfind("38.2000000\x01"
                       "1\x01",
                       0),
            0u);
  EXPECT_EQ(text.back(), '\x02');
  std::size_t separators = 0;
  for (char c : text) separators += c == '\x02';
  EXPECT_EQ(separators, 142u);

  TRatioTable changed = DefaultRatioTable();
  changed[5] = {-12.25, false, 0x123456, 0x654321, 3, 4, 2};
  changed[141].Ratio = 999.5;
  TRatioTable back{};
  TextToLevelTable(LevelTableToText(changed), back);
  EXPECT_EQ(back, changed);
}

TEST(RatioLevels, TableTextLengths) {
  TRatioTable five_changed = DefaultRatioTable();
  for (int i = 0; i < 5; ++i) five_changed[static_cast<std::size_t>(i)].Ratio = 10 + i;
  std::string five;
  for (int i = 0; i < 5; ++i)
    five += LevelToText(five_changed[static_cast<std::size_t>(i)]) + '\x02';
  TRatioTable table{};
  TextToLevelTable(five, table);
  // The table started zeroed, so equality here shows that levels after the fifth were set to
  // defaults, not left alone.
  EXPECT_EQ(table, five_changed);

  std::string many;
  TRatioLevel level = DefaultRatioTable()[0];
  level.Ratio = 1;
  // 150 levels are eight more than the table holds; the surplus must be ignored.
  for (int i = 0; i < 150; ++i) many += LevelToText(level) + '\x02';
  TextToLevelTable(many, table);
  for (const TRatioLevel& l : table) EXPECT_EQ(l.Ratio, 1);
}

TEST(RatioLevels, BadLevelTexts) {
  const TRatioLevel base = DefaultRatioTable()[0];
  // A ratio that does not read and a shown word other than 0/1 keep the base.
  TRatioLevel level = TextToLevel(
      "abc\x01"
      "7\x01"
      "1\x01"
      "2\x01"
      "3\x01"
      "4\x01"
      "1",
      base);
  EXPECT_EQ(level.Ratio, base.Ratio);
  EXPECT_EQ(level.Shown, base.Shown);
  EXPECT_EQ(level.PenColor, 1);
  EXPECT_EQ(level.Axes, 1);
  EXPECT_EQ(TextToLevel("50,5\x01"
                        "0\x01"
                        "1\x01"
                        "2\x01"
                        "3\x01"
                        "4\x01"
                        "1",
                        base)
                .Ratio,
            50.5);

  // Six fields instead of seven: the missing last one throws.
  EXPECT_THROW(TextToLevel("50\x01"
                           "1\x01"
                           "1\x01"
                           "2\x01"
                           "3\x01"
                           "4",
                           base),
               ELevelConvertError);
  // Unlike a bad ratio, an unreadable number in a style field throws.
  EXPECT_THROW(TextToLevel("50\x01"
                           "1\x01"
                           "1\x01"
                           "x\x01"
                           "3\x01"
                           "4\x01"
                           "0",
                           base),
               ELevelConvertError);

  // Second level bad: raising keeps the first read, the rest default.
  TRatioLevel first = base;
  first.Ratio = 5;
  const std::string text = LevelToText(first) + '\x02' +
                           "1\x01"
                           "1\x01"
                           "q" +
                           '\x02' + LevelToText(first) + '\x02';
  TRatioTable table{};
  EXPECT_THROW(TextToLevelTable(text, table), ELevelConvertError);
  EXPECT_EQ(table[0].Ratio, 5);
  EXPECT_EQ(table[1], DefaultRatioTable()[1]);
  // The third text is valid, but reading stopped at the second, so this level stays default.
  EXPECT_EQ(table[2], DefaultRatioTable()[2]);
  // Keeping defaults for bad levels reads on past them.
  EXPECT_EQ(TextToLevelTable(text, table, TBadLevel::KeepDefault), 1);
  EXPECT_EQ(table[1], DefaultRatioTable()[1]);
  // The bad level still uses up its slot, so the third text lands at index 2.
  EXPECT_EQ(table[2].Ratio, 5);
}

TEST(RatioLevels, StyleConversions) {
  TRatioLevel level = DefaultRatioTable()[4];
  LineStyleToLevel({1, 2, 3, 4}, level);
  // Only the four style fields are overwritten.
  EXPECT_EQ(level.Ratio, 138.2);
  EXPECT_TRUE(level.Shown);
  EXPECT_EQ(LevelToLineStyle(level), (TLineStyle{1, 2, 3, 4}));
}

TEST(FormatPercentLabel, Cases) {
  EXPECT_EQ(FormatPercentLabel(61.8), "61.8%");
  EXPECT_EQ(FormatPercentLabel(100), "100.0%");
  EXPECT_EQ(FormatPercentLabel(161.8), "Ex: 161.8%");
  // The double nearest 23.45 lies just below it, so one decimal gives 23.4.
  EXPECT_EQ(FormatPercentLabel(-23.45), "-23.4%");
  // Zero counts as negative; the result here is -1, not 0.
  EXPECT_EQ(SignPlusMinus(0), -1.0);
  EXPECT_EQ(SignPlusMinus(0.1), 1.0);
}

}  // namespace
}  // namespace pendrel
