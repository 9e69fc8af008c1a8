#include "foundation/chart/chart_record.h"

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
  for (std::uint16_t f : charts[0].ObjectFlags) flags += static_cast<char>('0' + f);
  // 0..14 on, 15..17 off, 18 on, 19..26 second set, 27 on, 28..29 second
  // set, 30 on, 31..39 off.
  EXPECT_EQ(flags,
            "111111111111111000199999999199100000000"
            "0");
  for (std::uint16_t f : charts[1].ObjectFlags) EXPECT_EQ(f, 0);
}

}  // namespace
}  // namespace pendrel
