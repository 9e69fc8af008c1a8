/*
 * Checks what a chart record holds before anyone fills it, and how birth data is packed. A
 * default-built record must show flags of 0 and missing values, so that a gap is never mistaken
 * for 0 degrees. The program-wide charts must start with their fixed flags, and a birth data block
 * must come back from its bytes unchanged, apart from text that was cut.
 */
#include "foundation/chart/chart_record.h"

#include <array>
#include <string>

#include <gtest/gtest.h>

namespace pendrel {
namespace {

TEST(ChartRecord, NewRecordHoldsOnlyMissingValues) {
  const TChartRec chart;
  for (int i = 0; i < kChartObjectCount; ++i) {
    EXPECT_EQ(chart.ObjectFlags[i], 0);
    EXPECT_TRUE(IsMissing(chart.GeoLongitude[i]));
    EXPECT_TRUE(IsMissing(chart.StepDeclination[i]));
  }
  for (int i = 0; i < kChartBodyCount; ++i) EXPECT_TRUE(IsMissing(chart.DailySpeed[i]));
  for (int i = 0; i < kChartPhaseCount; ++i) EXPECT_TRUE(IsMissing(chart.StepPhaseValue[i]));
  EXPECT_TRUE(IsMissing(chart.EclipseMoment2));
}

TEST(ChartRecord, ProgramChartsAndStartupFlags) {
  auto& charts = ProgramCharts();
  ASSERT_EQ(charts.size(), 6u);
  std::string flags;
  // One digit is written per object, which works because the flags here are 0, 1 or 9.
  for (std::uint16_t f : charts[0].ObjectFlags) flags += static_cast<char>('0' + f);
  // 0..14 on, 15..17 off, 18 on, 19..26 second set, 27 on, 28..29 second
  // set, 30 on, 31..39 off.
  EXPECT_EQ(flags,
            "111111111111111000199999999199100000000"
            "0");
  for (std::uint16_t f : charts[1].ObjectFlags) EXPECT_EQ(f, 0);
}

TEST(ChartRecord, BirthDataPacksInto131Bytes) {
  TBirthData block;
  block.Year = -44;
  block.Month = 3;
  block.Day = 15;
  block.LocalTime = 11.3015;
  block.TimeZone = -5.3;
  block.Text = std::string(90, 'x');  // cut to 78
  block.Latitude = 41.5330;
  block.Longitude = 12.2900;
  block.FurtherValue = 2.5;
  std::array<std::uint8_t, kBirthDataBytes> bytes{};
  PackBirthData(block, bytes);
  EXPECT_EQ(bytes[0], 0xD4);  // -44, little-endian
  EXPECT_EQ(bytes[3], 0xFF);
  // This is the text's length byte. Three 4-byte integers and two doubles come before it, 78
  // characters and three doubles after it: 28 + 1 + 78 + 24 = 131.
  EXPECT_EQ(bytes[28], 78);
  TBirthData back;
  UnpackBirthData(bytes, back);
  EXPECT_EQ(back.Year, -44);
  EXPECT_EQ(back.Day, 15);
  EXPECT_EQ(back.LocalTime, 11.3015);
  EXPECT_EQ(back.TimeZone, -5.3);
  EXPECT_EQ(back.Text, std::string(78, 'x'));
  EXPECT_EQ(back.Latitude, 41.5330);
  EXPECT_EQ(back.Longitude, 12.29);
  EXPECT_EQ(back.FurtherValue, 2.5);
}

}  // namespace
}  // namespace pendrel
