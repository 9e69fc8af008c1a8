/*
 * Checks how a bar spacing is matched to a named tick size and how a range and a step become a
 * grid of bars. Steps are written as multiples of one day in the calendar's unit. Both grid rules
 * run on the same input, so each row shows where their counts differ.
 */
#include "shell/time_frame.h"

#include <gtest/gtest.h>

#include "foundation/time/calendar.h"

namespace pendrel {
namespace {

constexpr double kDay = DayInCenturies;

TEST(TimeFrame, NearestTickSize) {
  struct Case {
    const char* name;
    double step;
    std::string_view expected;
  } cases[] = {
      {"daily bars", kDay, "1 d"},
      {"hourly bars", kDay / 24, "1 h"},
      {"five-minute bars", 5 * kDay / 1440, "5 min"},
      {"weekly bars", 7 * kDay, "7 d"},
      {"five days: a quarter above 4 d, more below 7 d", 5 * kDay, "4 d"},
      {"six days: less below 7 d than above 4 d", 6 * kDay, "7 d"},
      {"monthly bars of 31 days", 31 * kDay, "month"},
      {"yearly bars", 365 * kDay, "1 y"},
      {"one second", kDay / 86400, "1 sec"},
      {"far below the table", kDay / 1e9, "1 sec"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(kTickSizes[static_cast<std::size_t>(NearestTickSize(c.step))].Name, c.expected);
  }
  // The year here is 365.24219879 days, yet the 365-day step above finds "1 y", because the match
  // is to the nearest size.
  EXPECT_DOUBLE_EQ(TickStep(18), kDay);
  EXPECT_DOUBLE_EQ(TickStep(25), 365.24219879 * kDay);
}

TEST(TimeFrame, BarCountRules) {
  // 2.5 steps round to 2: rule B gives 2 bars, rule A one more. A range of 0.005 steps rounds to
  // 0, but rule B still gives 1. Second bars over 200 days would number 17,280,000, so the cap
  // applies.
  struct Case {
    const char* name;
    double range_days;
    double step_days;
    std::int32_t both_ends;  // rule A
    std::int32_t of_steps;   // rule B
  } cases[] = {
      {"ten days of daily bars", 10, 1, 11, 10},
      {"two and a half steps round to even", 2.5, 1, 3, 2},
      {"three and a half steps round to even", 3.5, 1, 5, 4},
      {"two days at a year's step", 2, 365.24219879, 1, 1},
      {"more than the table holds", 200, 1.0 / 86400, 10'000'000, 10'000'000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double range = c.range_days * kDay;
    const double step = c.step_days * kDay;
    const TBarGrid a = GridWithBothEnds(range, step);
    const TBarGrid b = GridOfSteps(range, step);
    EXPECT_EQ(a.Bars, c.both_ends);
    EXPECT_EQ(b.Bars, c.of_steps);
    // Rule B keeps the step; rule A spaces the bars over the range.
    EXPECT_EQ(b.Step, step);
    // A single bar has no interval, and the division would be by zero.
    if (a.Bars > 1) {
      EXPECT_NEAR(a.Step, range / (a.Bars - 1), 1e-18);
    }
  }
  // The capped grid spans the range with its 10,000,000 bars.
  const TBarGrid capped = GridWithBothEnds(200 * kDay, kDay / 86400);
  EXPECT_DOUBLE_EQ(capped.Step, 200 * kDay / 9'999'999);
}

}  // namespace
}  // namespace pendrel
