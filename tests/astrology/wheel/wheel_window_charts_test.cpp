// The wheel windows' charts: computed again from the local date, time and
// zone of their birth data (checked against the Swiss Ephemeris), through
// the work chart, with their aspects, position and aspect lines; and the
// program's aspects between its first two charts found anew.
#include "astrology/wheel/wheel_window_charts.h"

#include <gtest/gtest.h>
#include <swephexp.h>

#include <cmath>

#include "foundation/math/angle_math.h"
#include "program_state.h"

namespace pendrel {
namespace {

class WheelWindowCharts : public test::ProgramStateTest {
 protected:
  // 5 March 2024, 14:30 local time at 5 hours east.
  static TChartRec Chart(double zone) {
    TChartRec chart;
    chart.ChartName = "Tashkent";
    chart.BirthData.Year = 2024;
    chart.BirthData.Month = 3;
    chart.BirthData.Day = 5;
    chart.BirthData.LocalTime = 14.30;
    chart.BirthData.TimeZone = zone;
    chart.BirthData.Latitude = 41.18;
    chart.BirthData.Longitude = 69.16;
    chart.ObjectFlags.fill(0);
    for (int i = 0; i < 10; ++i) chart.ObjectFlags[static_cast<std::size_t>(i)] = 1;
    return chart;
  }
  static double SwissSun(double ut_hours) {
    const double jd = swe_julday(2024, 3, 5, ut_hours, SE_GREG_CAL);
    double xx[6];
    char error[256];
    EXPECT_GE(swe_calc_ut(jd, SE_SUN, SEFLG_MOSEPH, xx, error), 0) << error;
    return xx[0];
  }
};

TEST_F(WheelWindowCharts, TheMomentComesFromTheLocalTimeAndZoneThroughTheWorkChart) {
  TChartRec chart = Chart(5.0);
  TAspectList aspects;
  RecomputeWheelChart(chart, aspects);
  // 14:30 at 5 hours east is 9:30 UT.
  EXPECT_LT(std::fabs(ArcDifference(chart.GeoLongitude[0], SwissSun(9.5))), 0.003);
  TChartRec greenwich = Chart(0.0);
  RecomputeWheelChart(greenwich, aspects);
  EXPECT_LT(std::fabs(ArcDifference(greenwich.GeoLongitude[0], SwissSun(14.5))), 0.003);
  EXPECT_GT(std::fabs(greenwich.GeoLongitude[0] - chart.GeoLongitude[0]), 0.15);
  // The work chart keeps the last computed copy.
  EXPECT_EQ(ProgramCharts()[4].BirthData.TimeZone, 0.0);
  EXPECT_EQ(ProgramCharts()[4].GeoLongitude, greenwich.GeoLongitude);
  EXPECT_EQ(ProgramCharts()[4].ChartName, "Tashkent");

  // Aspects within the chart only, between flagged objects.
  ASSERT_GT(aspects.Count, 0);
  for (int i = 0; i < aspects.Count; ++i) {
    const TAspectRecord& r = aspects.Records[static_cast<std::size_t>(i)];
    EXPECT_EQ(r.Kind, 10);
    EXPECT_LT(r.First, 10);
    EXPECT_LT(r.Second, 10);
  }
  EXPECT_EQ(WheelAspectLines(aspects).size(), aspects.Count);
  EXPECT_EQ(WheelPositionLines(greenwich, true, 0).size(), 10u);
}

TEST_F(WheelWindowCharts, TheFirstTwoChartsAspectsGoToTheThirdList) {
  ProgramCharts()[0] = Chart(5.0);
  ProgramCharts()[1] = Chart(0.0);
  ProgramCharts()[1].BirthData.Month = 9;
  // Only the aspects are found again while no chart is asked for.
  RecalcChartsAndAspects(0, 0);
  EXPECT_EQ(ProgramAspectLists()[2].Count, 0);
  RecalcChartsAndAspects(1 | 2, 0);
  const TAspectList& list = ProgramAspectLists()[2];
  ASSERT_GT(list.Count, 0);
  for (int i = 0; i < list.Count; ++i)
    EXPECT_EQ(list.Records[static_cast<std::size_t>(i)].Kind, 11);
  EXPECT_EQ(ProgramAspectLists()[0].Count, 0);
}

}  // namespace
}  // namespace pendrel
