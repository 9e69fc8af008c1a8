#include "price/chart/chart_layout.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/program/program_flags.h"
#include "foundation/time/calendar.h"
#include "price/history/price_history.h"
#include "program_state.h"

namespace pendrel {
namespace {

class ChartLayout : public test::ProgramStateTest {
 protected:
  void AddBars(TTime_Set& history, const std::vector<double>& moments) {
    for (double moment : moments) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = moment;
      bar->Fields = {10, 11, 9, 10};
      history.AddBar(std::move(bar));
    }
  }
};

TEST_F(ChartLayout, BarWidthByIndex) {
  struct Case {
    const char* name;
    std::int32_t pixels, first, last, density, width;
  } cases[] = {
      {"twenty steps over 400 pixels", 400, 1, 21, 125, 25},
      {"four steps are capped at 50", 400, 1, 5, 125, 50},
      {"2000 bars are under a pixel", 400, 1, 2000, 125, 0},
      {"density in per cent of a step", 400, 1, 21, 50, 10},
      {"a one-bar view has no step", 400, 7, 7, 125, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Program().JapaneseDensity = c.density;
    EXPECT_EQ(BarWidthByIndex(c.pixels, c.first, c.last), c.width);
  }
}

TEST_F(ChartLayout, BarWidthByTimeTakesTheFirstSteps) {
  const double day = DayInCenturies;
  // 2 January 1998 was a Friday: the second step spans the weekend.
  const double friday = DateToCenturies(1998, 1, 2, 16);
  TTime_Set history(100, day);
  AddBars(history, {friday, friday + 3 * day, friday + 4 * day, friday + 5 * day});
  // 20 days across 400 pixels: one day is 20 pixels, a bar 1.25 days.
  EXPECT_EQ(BarWidthByTime(history, 400, friday, friday + 20 * day), 25);
  // A span of no length has no scale.
  EXPECT_EQ(BarWidthByTime(history, 400, friday, friday), 0);
  // Three bars or fewer: the bar interval alone.
  TTime_Set short_history(100, 2 * day);
  AddBars(short_history, {friday, friday + 3 * day});
  EXPECT_EQ(BarWidthByTime(short_history, 400, friday, friday + 20 * day), 50);
  EXPECT_EQ(BarWidthByTime(short_history, 400, friday, friday + 200 * day), 5);
}

TEST_F(ChartLayout, CountdownText) {
  struct Case {
    double seconds;
    const char* text;
  } cases[] = {
      {250, " 4 : 10  "}, {330, " 5 : 30  "}, {249.6, " 4 : 10  "}, {59.9, " 1 : 0  "},
      {0, " 0 : 0  "},    {-3, " 0 : 0  "},   {7200, " 120 : 0  "}, {600000, " 10000 : 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(CountdownText(c.seconds), c.text);
  }
}

TEST_F(ChartLayout, CountdownMomentsAreInTheShownZone) {
  const double quarter = DayInCenturies / 96;
  // Wednesday 7 January 1998, 15:00 UT is the last bar of 15-minute bars.
  const double last = DateToCenturies(1998, 1, 7, 15);
  TTime_Set history(100, quarter);
  AddBars(history, {last - quarter, last});
  history.TradeTime.Mode = 1;  // a daily session 9:30 .. 16:00 local
  const double now = last + quarter - 250 * DayInCenturies / 86400;
  struct Case {
    const char* name;
    double zone_hours;
    bool trades;
    const char* next;
  } cases[] = {
      {"universal time", 0, true, "next 15:15"},
      {"New York", -5, true, "next 10:15"},
      {"Moscow", 3, false, "last"},  // 18:15 local is after the close
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    history.StandardOffset = c.zone_hours;
    const TBarCountdown countdown = BarCountdown(history, now);
    // Now and the bars are in one zone, so the time left is the same in
    // every zone.
    EXPECT_TRUE(countdown.Running());
    EXPECT_NEAR((countdown.Next - countdown.Now) / DayInCenturies * 86400, 250, 1e-3);
    EXPECT_NEAR(countdown.Last, last + c.zone_hours / 24 * DayInCenturies, 1e-12);
    EXPECT_EQ(countdown.NextTrades, c.trades);
    EXPECT_EQ(NextBarText(countdown), c.next);
  }
  // Before the last bar and at the next bar's moment the bar is not running.
  EXPECT_FALSE(BarCountdown(history, last - quarter).Running());
  EXPECT_FALSE(BarCountdown(history, last + quarter).Running());
}

TEST_F(ChartLayout, NoBarsGiveNoCountdown) {
  TTime_Set history(100, DayInCenturies / 96);
  const TBarCountdown c = BarCountdown(history, 1.0);
  EXPECT_EQ(c.Last, 0);
  EXPECT_EQ(c.Next, 0);
  EXPECT_FALSE(c.Running());
}

}  // namespace
}  // namespace pendrel
