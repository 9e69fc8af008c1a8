/*
 * Checks how a price history is sized into a bar grid, how its bars per local day are estimated
 * and how its caption is worded. The grid cases pass plain numbers, while the estimate reads a
 * history that HourlyHistory has filled and given a time axis. Moments and steps are in centuries,
 * so the step tolerances are relative.
 */
#include "shell/history_setup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/time/calendar.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"

namespace pendrel {
namespace {

constexpr double kDay = DayInCenturies;
constexpr double kHour = DayInCenturies / 24;

TEST(HistoryBarGrid, CountsBothEndsSnapsTwiceAndStretchesTheStep) {
  const double first = DateToCenturies(2020, 1, 6, 0);
  struct Case {
    const char* what;
    double range, step;
    std::int32_t loaded;
    std::int32_t bars;
    double expected_step;
  };
  const Case cases[] = {
      {"10 days at a day, 11 bars", 10 * kDay, kDay, 11, 11, kDay},
      // 51 bars are fewer than the 100 loaded: 12 hours give 101.
      {"100 bars over 50 days", 50 * kDay, kDay, 100, 101, kDay / 2},
      // 11, then 21 at 12 hours, then 41 at 6 hours: no third snap.
      {"snapped twice at most", 10 * kDay, kDay, 1000, 41, kDay / 4},
      // A range off the steps: the step is stretched over the bars.
      {"10.4 days at a day", 10.4 * kDay, kDay, 5, 11, 1.04 * kDay},
      {"one bar keeps its length", 0, kDay, 1, 1, kDay},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto grid = HistoryBarGrid(first, first + c.range, c.step, c.loaded);
    ASSERT_TRUE(grid.has_value());
    EXPECT_EQ(grid->Bars, c.bars);
    EXPECT_NEAR(grid->Step, c.expected_step, 1e-12 * c.expected_step);
  }
}

// One-second steps would need 17,280,001 bars, so the count stops at kMaxDynamicBars and the step
// widens until those bars still span the whole range.
TEST(HistoryBarGrid, BeyondTheTableItHoldsTenMillionBarsOverTheRange) {
  const double first = DateToCenturies(2000, 1, 1, 0);
  const double range = 200 * kDay;  // 17,280,000 seconds
  const auto grid = HistoryBarGrid(first, first + range, kDay / 86400, 5000);
  ASSERT_TRUE(grid.has_value());
  EXPECT_EQ(grid->Bars, kMaxDynamicBars);
  EXPECT_NEAR(grid->Step, range / (kMaxDynamicBars - 1), 1e-12 * grid->Step);
}

TEST(HistoryBarGrid, NothingToSizeForGivesNothing) {
  const double first = DateToCenturies(2020, 1, 6, 0);
  const double last = first + 10 * kDay;
  EXPECT_FALSE(HistoryBarGrid(first, last, 0, 11));
  EXPECT_FALSE(HistoryBarGrid(first, last, -kDay, 11));
  EXPECT_FALSE(HistoryBarGrid(first, last, 1e10, 11));
  EXPECT_FALSE(HistoryBarGrid(first, last, std::nan(""), 11));
  EXPECT_FALSE(HistoryBarGrid(first, last, kDay, 0));
  EXPECT_FALSE(HistoryBarGrid(last, first, kDay, 11));
  EXPECT_FALSE(HistoryBarGrid(first, 1e10, kDay, 11));
}

// Bars of an hour from `open` UT, `per_day` of them on each of `days`
// weekdays from Monday 6 January 2020, with the time axis over them.
std::unique_ptr<TTime_Set> HourlyHistory(int days, int per_day, double open_hour,
                                         double zone_hours) {
  auto h = std::make_unique<TTime_Set>(10000, kHour);
  h->StandardOffset = zone_hours;
  for (int d = 0; d < days; ++d)
    for (int i = 0; i < per_day; ++i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      // The hour may pass 24: opening at 20 with i = 6 gives 26, which is 02:00 UT on the next
      // date.
      bar->Moment = DateToCenturies(2020, 1, 6 + d, 0) + (open_hour + i) * kHour;
      for (int f = 0; f < 4; ++f) bar->Fields[static_cast<std::size_t>(f)] = 100 + i;
      EXPECT_TRUE(h->AddBar(std::move(bar)));
    }
  // The range is computed once all bars are in, before LastBarTime is handed on as the axis end.
  h->ComputeTimeRange();
  h->BuildTimeAxis(h->LastBarTime);
  return h;
}

// Seven bars leave six after the first; three leave two, which is raised to the minimum of 5.
// Split at UT midnight, the last case would fall into groups of four and three instead of one
// local day of seven.
TEST(DiurnalEstimate, CountsTheBarsAfterTheFirstOfEachLocalDay) {
  struct Case {
    const char* what;
    int per_day;
    double open_hour, zone_hours;
    std::int32_t expected;
  };
  const Case cases[] = {
      {"seven bars a session", 7, 10, 0, 6},
      {"three bars a session: at least 5", 3, 10, 0, 5},
      // 20:00 to 02:00 UT is 15:00 to 21:00 in New York: one local day.
      {"a session over UT midnight, one local day", 7, 20, -5, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto h = HourlyHistory(5, c.per_day, c.open_hour, c.zone_hours);
    EXPECT_EQ(DiurnalEstimate(*h), c.expected);
  }
  EXPECT_EQ(DiurnalLabel(6), "bars(diurnal=6)");
}

TEST(DiurnalEstimate, DailyHistoriesHaveNone) {
  TTime_Set h(100, kDay);
  EXPECT_FALSE(DiurnalEstimate(h).has_value());
}

// Nearness is relative to the frame: 0.75 h is 0.25 / 1 from an hour but 0.25 / 0.5 from half an
// hour. In plain hours the two would tie.
TEST(PriceHistoryCaption, NamesTheNearestTimeFrame) {
  struct Case {
    double step;
    const char* caption;
  };
  const Case cases[] = {
      {kDay, "Pendrel:  ibm.txt  daily"},
      {kHour, "Pendrel:  ibm.txt  1 h"},
      // 0.25 from an hour, 0.5 from half an hour.
      {0.75 * kHour, "Pendrel:  ibm.txt  1 h"},
      {7 * kDay, "Pendrel:  ibm.txt  7 d"},
      {30 * kDay, "Pendrel:  ibm.txt  month"},
  };
  for (const Case& c : cases) EXPECT_EQ(PriceHistoryCaption("ibm.txt", c.step), c.caption);
}

}  // namespace
}  // namespace pendrel
