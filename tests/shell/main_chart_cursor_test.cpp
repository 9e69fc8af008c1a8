// Which bar's drawn column the main chart's pointer is over, on the bar
// axis and on the time axis, and the moment the read-outs take from it.
#include "shell/main_chart_cursor.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/time/calendar.h"
#include "price/history/price_history.h"

namespace pendrel {
namespace {

constexpr double kDay = DayInCenturies;
constexpr double kHour = kDay / 24;

// Daily bars at 14:30 UT (09:30 in New York) on the given days of October
// 2000, the axis running two bar intervals past the last bar.
void Fill(TTime_Set& h, const std::vector<double>& moments) {
  h.TimeTick = kDay;
  for (const double m : moments) {
    auto bar = std::make_unique<TSingle_Time_Set>();
    bar->Moment = m;
    bar->Fields[kClose] = 36.45;
    ASSERT_TRUE(h.AddBar(std::move(bar)));
  }
  h.ComputeTimeRange();
  h.BuildTimeAxis(h.LastBarTime + 2 * kDay);
}

double Day(int day) {
  return DateToCenturies(2000, 10, day, 14.5);
}

TEST(ChartCursor, TheBarUnderThePointerOwnsItsColumn) {
  // Thursday 5, Friday 6, Monday 9 and Tuesday 10 October 2000.
  TTime_Set h(1000, kDay);
  Fill(h, {Day(5), Day(6), Day(9), Day(10)});
  ASSERT_EQ(h.TimeAxis.Count(), 7);  // entry 0, four bars, two slots after
  struct Case {
    const char* name;
    bool bar_axis;
    double position;
    int bar;
  } cases[] = {
      // The time axis: half a day to either side of the bar's moment.
      {"02:37 UT on the 6th, before its 09:30 bar", false, Day(6) - 11.88 * kHour, 2},
      {"on the bar", false, Day(6), 2},
      {"the evening after it", false, Day(6) + 9 * kHour, 2},
      {"just over half a day before", false, Day(6) - 12.1 * kHour, 1},
      {"Saturday noon, the weekend's gap", false, Day(6) + 21.5 * kHour, 0},
      {"Sunday", false, Day(8), 0},
      {"Sunday evening, within Monday's column", false, Day(9) - 11 * kHour, 3},
      {"past the last bar", false, Day(10) + 13 * kHour, 0},
      {"before the first bar", false, Day(5) - 13 * kHour, 0},
      {"within the first bar's column", false, Day(5) - 11 * kHour, 1},
      // The bar axis: the nearest entry, when it is a bar's.
      {"entry 2", true, 2.0, 2},
      {"just past the middle towards entry 2", true, 1.51, 2},
      {"just before the middle", true, 2.49, 2},
      {"the last bar's right half", true, 4.4, 4},
      {"a slot after the last bar", true, 5.0, 0},
      {"left of the first entry", true, 0.4, 0},
      {"no position", true, 1e10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BarUnderPointer(h, c.bar_axis, c.position), c.bar);
    const double pointer = c.bar_axis ? 1234.0 : c.position;
    EXPECT_EQ(ReadoutMoment(h, c.bar_axis, c.position, pointer),
              c.bar > 0 ? h.Bar(c.bar)->Moment : pointer);
  }
}

TEST(ChartCursor, TwoBarsOfOneDayKeepThePointersMoment) {
  // Friday the 6th has a second bar at 20:30 UT.
  TTime_Set h(1000, kDay);
  Fill(h, {Day(5), Day(6), Day(6) + 6 * kHour, Day(9)});
  for (const bool bar_axis : {false, true}) {
    SCOPED_TRACE(bar_axis ? "bar axis" : "time axis");
    EXPECT_EQ(BarUnderPointer(h, bar_axis, bar_axis ? 2.0 : Day(6)), 0);
    EXPECT_EQ(BarUnderPointer(h, bar_axis, bar_axis ? 3.0 : Day(6) + 6 * kHour), 0);
    EXPECT_EQ(BarUnderPointer(h, bar_axis, bar_axis ? 1.0 : Day(5)), 1);
    EXPECT_EQ(BarUnderPointer(h, bar_axis, bar_axis ? 4.0 : Day(9)), 4);
  }
  // Without a bar interval the time axis has no columns.
  TTime_Set untimed(1000, kDay);
  Fill(untimed, {Day(5), Day(6)});
  untimed.TimeTick = 0;
  EXPECT_EQ(BarUnderPointer(untimed, false, Day(6)), 0);
  const TTime_Set empty(1000, kDay);
  EXPECT_EQ(BarUnderPointer(empty, false, Day(6)), 0);
}

}  // namespace
}  // namespace pendrel
