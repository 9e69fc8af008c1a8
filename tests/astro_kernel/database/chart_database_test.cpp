/*
 * Encodes a chart record into its fixed byte layout, reads single fields at their offsets and
 * decodes it back, then exercises the program's chart list. The layout test keeps one record and
 * one buffer and re-encodes them with changed values. The list test puts data into the shared
 * program charts, and FillFromCurrentCharts must carry it into the list.
 */
#include "astro_kernel/database/chart_database.h"

#include <array>

#include <gtest/gtest.h>

#include "foundation/files/byte_fields.h"
#include "program_state.h"

namespace pendrel {
namespace {

class ChartDatabaseTest : public test::ProgramStateTest {};

TEST_F(ChartDatabaseTest, RecordFieldsSitAtTheirOffsets) {
  TChartDbRecord r;
  r.Header.Year = 1999;
  r.Header.Month = 12;
  r.Header.Day = 31;
  r.Header.LocalTime = 23.5959;
  r.Header.TimeZone = -8;
  r.Header.Text = "Los Angeles";
  r.Header.Latitude = 34.0310;
  r.Header.Longitude = -118.1437;
  r.Header.FurtherValue = 1.25;
  // The name is longer than its field on purpose. Byte 125 holds the length and the letters start
  // at 126, so 100 letters end at byte 225.
  r.Name = std::string(120, 'n');
  r.Mark = 5;
  // The extension starts at byte 228, so its element 140 lands at 368.
  r.Extension[140] = 7;
  std::array<std::uint8_t, kChartDbRecordBytes> bytes{};
  EncodeChartDbRecord(r, bytes);
  EXPECT_EQ(GetField<std::int16_t>(bytes.data() + 0), 1999);
  EXPECT_EQ(GetField<double>(bytes.data() + 6), 23.5959);
  EXPECT_EQ(GetField<double>(bytes.data() + 14), -8);
  EXPECT_EQ(bytes[22], 11);
  EXPECT_EQ(GetField<double>(bytes.data() + 101), 34.0310);
  EXPECT_EQ(GetField<double>(bytes.data() + 117), 1.25);
  EXPECT_EQ(bytes[125], 100);  // the name cut to 100
  EXPECT_EQ(bytes[227], 5);
  EXPECT_EQ(bytes[368], 7);
  TChartDbRecord back;
  DecodeChartDbRecord(bytes, back);
  EXPECT_EQ(back.Header.Text, "Los Angeles");
  EXPECT_EQ(back.Header.Longitude, -118.1437);
  EXPECT_EQ(back.Name, std::string(100, 'n'));
  EXPECT_EQ(back.Extension, r.Extension);
  // The year keeps its sign (charts before the common era); month and day
  // come back without sign.
  for (const int year : {-1, -99, -32768, 32767, 0}) {
    r.Header.Year = year;
    EncodeChartDbRecord(r, bytes);
    DecodeChartDbRecord(bytes, back);
    EXPECT_EQ(back.Header.Year, year);
  }
  // The bytes of -1 read without sign give 65535.
  PutField(bytes.data() + 2, std::int16_t{-1});
  DecodeChartDbRecord(bytes, back);
  EXPECT_EQ(back.Header.Month, 65535);
}

TEST_F(ChartDatabaseTest, ProgramListFollowsTheCurrentCharts) {
  ProgramCharts()[1].ChartName = "Second";
  ProgramCharts()[1].Extension[0] = 42;
  TOperating_BD& list = ProgramChartList();
  ASSERT_GE(list.Count(), 3);
  TChartDbRecord r;
  ASSERT_TRUE(list.Get(1, r));
  r.Mark = 3;
  ASSERT_TRUE(list.Put(1, r));
  list.FillFromCurrentCharts();
  ASSERT_TRUE(list.Get(1, r));
  EXPECT_EQ(r.Name, "Second");
  EXPECT_EQ(r.Extension[0], 42);
  EXPECT_EQ(r.Mark, 3);  // kept

  std::int16_t index = -1;
  // Chart 2 here is ProgramCharts()[1]: AddChart counts charts from one, while Get and Put count
  // from zero.
  ASSERT_TRUE(list.AddChart(2, 6, index));
  EXPECT_EQ(index, list.Count() - 1);
  ASSERT_TRUE(list.Get(index, r));
  EXPECT_EQ(r.Mark, 6);
  EXPECT_EQ(r.Name, "Second");
  EXPECT_FALSE(list.AddChart(7, 0, index));
  EXPECT_FALSE(list.Get(99, r));

  // Only the birth data is passed, so the 42 in this chart's extension must not reach the new
  // record.
  const TChartDbRecord made = ChartToDbRecord(ProgramCharts()[1].BirthData, "x");
  EXPECT_EQ(made.Extension[0], 0);
}

}  // namespace
}  // namespace pendrel
