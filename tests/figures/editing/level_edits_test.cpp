/*
 * Checks the editing of two kinds of level storage: a fixed table of ratio rows, where a special
 * ratio marks an unused row, and a length-limited text of zone entries. Deleting closes the gap in
 * the table and adding takes the first unused row, so the listed rows normally run from 0 without
 * holes. Zone entries are formatted first, then appended whole or refused.
 */
#include "figures/editing/level_edits.h"

#include <gtest/gtest.h>

namespace pendrel {
namespace {

// Goes through the listed rows rather than the raw table, so unused rows drop out and the order is
// the one the list shows.
std::vector<double> Ratios(const TRatioTable& table) {
  std::vector<double> ratios;
  for (int row : ListedLevelRows(table))
    ratios.push_back(table[static_cast<std::size_t>(row)].Ratio);
  return ratios;
}

TEST(LevelEditsTest, DeletingKeepsTheUsedRowsAtTheFrontInTheirOrder) {
  TRatioTable table = DefaultRatioTable();  // twelve used rows
  table[2].PenColor = 0x123456;             // 61.8 moves with its colours
  DeleteRatioLevel(table, 1);               // 50
  EXPECT_EQ(Ratios(table),
            (std::vector<double>{38.2, 61.8, 100, 138.2, 150, 161.8, 200, 238.2, 250, 261.8, 300}));
  EXPECT_EQ(table[1].PenColor, 0x123456);
  EXPECT_EQ(ListedLevelRows(table), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));

  // Adding after deletions fills the first unused row, shown.
  table[11].Shown = false;
  EXPECT_EQ(AddRatioLevel(table, 23.6), 11);
  EXPECT_TRUE(table[11].Shown);
  EXPECT_EQ(Ratios(table).back(), 23.6);

  // Row numbers outside the table are ignored.
  DeleteRatioLevel(table, 500);  // outside: nothing
  DeleteRatioLevel(table, -1);
  EXPECT_EQ(Ratios(table).size(), 12u);
}

TEST(LevelEditsTest, DeletingTheOnlyLevelLeavesNoneAndAFullTableTakesNoMore) {
  TRatioTable table = DefaultRatioTable();
  // Later rows move up after each deletion, so deleting row 0 eleven times leaves the last ratio,
  // 300.
  for (int i = 0; i < 11; ++i) DeleteRatioLevel(table, 0);
  ASSERT_EQ(Ratios(table), (std::vector<double>{300}));
  DeleteRatioLevel(table, 0);
  EXPECT_TRUE(ListedLevelRows(table).empty());
  for (const TRatioLevel& level : table) EXPECT_EQ(level.Ratio, kEmptyRatio);

  // The first ratio added is 0, which must count as a used level and not as an empty row.
  for (std::size_t i = 0; i < kRatioLevelCount; ++i)
    ASSERT_EQ(AddRatioLevel(table, static_cast<double>(i)), static_cast<int>(i));
  const TRatioTable full = table;
  EXPECT_EQ(AddRatioLevel(table, 1), -1);
  EXPECT_EQ(table, full);
}

// Eleven levels are listed here, but row 11 still holds 300. Taking the list's count as the next
// free row would overwrite it.
TEST(LevelEditsTest, ATableWithAGapGetsTheGapFilledNotAUsedRowOverwritten) {
  TRatioTable table = DefaultRatioTable();
  table[3].Ratio = kEmptyRatio;  // as a settings file may hold it
  EXPECT_EQ(ListedLevelRows(table).size(), 11u);
  EXPECT_EQ(AddRatioLevel(table, 75), 3);
  EXPECT_EQ(table[11].Ratio, 300);  // the row at the list's count stays
}

TEST(LevelEditsTest, ZoneEntries) {
  struct Case {
    double first, second;
    platform::TColor colour;
    const char* entry;
  };
  const Case cases[] = {
      {-12.5, 200, 255, "-12.50,200.00,255;"},
      {50, 60, 0x7CFFFB, "50.00,60.00,8191995;"},
      {-1000, 1000, 0, "-1000.00,1000.00,0;"},
  };
  // The colour is written as a decimal number: 0x7CFFFB becomes 8191995.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(ZoneEntry(c.first, c.second, c.colour), c.entry);
  }

  TZoneText zones;
  EXPECT_TRUE(AppendZoneEntry(zones, "-12.50,200.00,255;"));
  EXPECT_TRUE(AppendZoneEntry(zones, "50.00,60.00,8191995;"));
  EXPECT_EQ(zones, "-12.50,200.00,255;50.00,60.00,8191995;");
  // Empty pieces between semicolons are dropped.
  EXPECT_EQ(ZoneLines(zones.str() + ";;"),
            (std::vector<std::string>{"-12.50,200.00,255", "50.00,60.00,8191995"}));

  // An entry that would be cut is not added at all.
  zones = std::string(100, 'x');
  EXPECT_FALSE(AppendZoneEntry(zones, "-1000.00,1000.00,16777215;"));  // 26 characters
  EXPECT_EQ(zones.size(), 100u);
  EXPECT_TRUE(AppendZoneEntry(zones, "10.00,20.00,1677721;"));  // exactly 120
  EXPECT_EQ(zones.size(), 120u);
  EXPECT_TRUE(ZoneLines("").empty());
}

}  // namespace
}  // namespace pendrel
