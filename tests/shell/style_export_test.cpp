#include "shell/style_export.h"

#include <gtest/gtest.h>

#include "astro_kernel/time/time_zone_history.h"
#include "foundation/program/program_flags.h"
#include "foundation/time/calendar.h"
#include "program_state.h"

namespace pendrel {
namespace {

using test::ProgramStateTest;

class PictureSizesTest : public ProgramStateTest {};

TEST_F(PictureSizesTest, NewestFirstNoneTwiceAtMostTwentyFive) {
  TPictureSizes& sizes = PictureSizes();
  EXPECT_EQ(sizes.PictureWidth, 200);
  EXPECT_EQ(sizes.PictureHeight, 200);
  ASSERT_TRUE(sizes.Recent.empty());
  sizes.Confirm(640, 480);
  sizes.Confirm(800, 600);
  sizes.Confirm(1024, 768);
  // A size already listed is used but leaves the order as it was.
  sizes.Confirm(640, 480);
  EXPECT_EQ(sizes.PictureWidth, 640);
  EXPECT_EQ(sizes.PictureHeight, 480);
  ASSERT_EQ(sizes.Recent.size(), 3u);
  EXPECT_EQ(sizes.Recent[0], (TPictureSizes::TSize{1024, 768}));
  EXPECT_EQ(sizes.Recent[2], (TPictureSizes::TSize{640, 480}));
  // Width and height swapped is another size.
  sizes.Confirm(480, 640);
  EXPECT_EQ(sizes.Recent.size(), 4u);

  sizes.Recent.clear();
  for (int i = 1; i <= 26; ++i) sizes.Confirm(100 + i, 50);
  ASSERT_EQ(sizes.Recent.size(), 25u);
  EXPECT_EQ(sizes.Recent.front(), (TPictureSizes::TSize{126, 50}));
  // The first of the 26 dropped out.
  EXPECT_EQ(sizes.Recent.back(), (TPictureSizes::TSize{102, 50}));
  EXPECT_EQ(PictureSizeText(sizes.Recent.front()), "W=126  H=50");
}

TEST(CurveColorIndexTest, CyclesOneToFourteenThenZeroNeverWhite) {
  int index = 1;
  std::vector<int> seen;
  for (int i = 0; i < 16; ++i) {
    index = CurveColorIndexAfter(index);
    seen.push_back(index);
  }
  const std::vector<int> expected = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0, 1, 2};
  EXPECT_EQ(seen, expected);
  // A user who picks white gets black offered next.
  EXPECT_EQ(CurveColorIndexAfter(15), 0);
}

TEST(StylePaletteTest, CellsAndNearestCell) {
  // Cell 16 g + 4 r + b by the channel levels 0, 85, 170, 255.
  EXPECT_EQ(StylePaletteColor(0), 0x000000u);
  EXPECT_EQ(StylePaletteColor(63), 0xFFFFFFu);
  EXPECT_EQ(StylePaletteColor(12), 0x0000FFu);  // r = 3: pure red (0x00BBGGRR)
  EXPECT_EQ(StylePaletteColor(48), 0x00FF00u);  // g = 3
  EXPECT_EQ(StylePaletteColor(3), 0xFF0000u);   // b = 3
  // g = 1, r = 2, b = 1.
  EXPECT_EQ(StylePaletteColor(16 + 8 + 1), 0x5555AAu);
  struct Case {
    const char* name;
    std::uint32_t color;
    int cell;
  } cases[] = {
      {"on the palette", 0x55AA55, 32 + 4 + 1},
      // 128 lies 42 from 170 and 43 from 85.
      {"grey", 0x808080, 42},
      {"light yellow, blue 204 nearer 170", 0xCCFFFF, 62},
      {"teal", 0x808000, 34},
      {"just below the middle of 0 and 85", 0x2A2A2A, 0},
      {"just above it", 0x2B2B2B, 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NearestStylePaletteCell(c.color), c.cell);
  }
}

TEST(TimeSeriesExportTest, FormatCodesAndFileForms) {
  EXPECT_EQ(ExportTimeStyle(0), 0);
  EXPECT_EQ(ExportTimeStyle(5), 5);
  EXPECT_EQ(ExportTimeStyle(6), 10);
  EXPECT_EQ(WithTxtExtension("/tmp/a/series.csv"), "/tmp/a/series.txt");
  EXPECT_EQ(WithTxtExtension("/tmp/a.b/series"), "/tmp/a.b/series.txt");
  EXPECT_EQ(WithTxtExtension("/tmp/series.txt"), "/tmp/series.txt");
  EXPECT_EQ(TimeSeriesFileText({"a", "b"}), "a\r\nb\r\n");
}

class TimeSeriesLinesTest : public ProgramStateTest {
 protected:
  // A zone three hours east of Greenwich all the time.
  static T_TZ ThreeEast() {
    T_TZ zone;
    zone.Place = "East";
    TZonePeriod period;
    period.Offset = 3;
    period.LocalStart = period.UTStart = DateToCenturies(1900, 1, 1, 0);
    zone.Periods.push_back(period);
    return zone;
  }
};

TEST_F(TimeSeriesLinesTest, PlainNumbersInModeZero) {
  TTimeSeriesExport series;
  series.mode = 0;
  series.pairs = {{1.5, -2.25}, {10, 1e10}};
  const std::vector<std::string> lines = TimeSeriesLines(series, 0, TWeekendRule::Exclude);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "   1.5000000   \t  -2.2500000");
  EXPECT_EQ(lines[1], "  10.0000000   \t10000000000.0000000");
}

TEST_F(TimeSeriesLinesTest, WeekendsByTheZonesLocalDate) {
  Program().DateOrder = 0;
  Program().TimeOrder = 0;
  const T_TZ zone = ThreeEast();
  // Friday 3 January 2020, 22:30 UT is Saturday 1:30 in the zone; Monday
  // 6 January 9:00 UT is a trading day there and in UT.
  const double friday_late = DateToCenturies(2020, 1, 3, 22.5);
  const double monday = DateToCenturies(2020, 1, 6, 9);
  TTimeSeriesExport series;
  series.mode = 1;
  series.zone = &zone;
  series.pairs = {{friday_late, 1}, {monday, 2}};

  std::vector<std::string> all = TimeSeriesLines(series, 1, TWeekendRule::UseAll);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].substr(0, all[0].find('\t')), "04.01.2020  01:30   ");
  EXPECT_EQ(all[1], "06.01.2020  12:00   \t   2.0000000");

  std::vector<std::string> kept = TimeSeriesLines(series, 1, TWeekendRule::Exclude);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0], all[1]);

  std::vector<std::string> marked = TimeSeriesLines(series, 1, TWeekendRule::Mark);
  ASSERT_EQ(marked.size(), 2u);
  EXPECT_EQ(marked[0], "* " + all[0]);
  EXPECT_EQ(marked[1], all[1]);

  // Without a zone the same moment is a Friday in UT and stays.
  series.zone = nullptr;
  EXPECT_EQ(TimeSeriesLines(series, 1, TWeekendRule::Exclude).size(), 2u);

  // The seventh format is the day and month name style; the 12-hour clock
  // shapes the texts while it is set.
  series.zone = &zone;
  Program().TimeOrder = 1;
  std::vector<std::string> twelve = TimeSeriesLines(series, 2, TWeekendRule::UseAll);
  EXPECT_NE(twelve[1].find("PM"), std::string::npos) << twelve[1];
  std::vector<std::string> named = TimeSeriesLines(series, 6, TWeekendRule::UseAll);
  EXPECT_EQ(named[1].rfind("6 ", 0), 0u) << named[1];
}

}  // namespace
}  // namespace pendrel
