#include "price/axis/forecast_horizon.h"

#include <cmath>

#include <gtest/gtest.h>

#include "foundation/math/missing_value.h"
#include "foundation/time/calendar.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"
#include "program_state.h"

namespace pendrel {
namespace {

// Bars at `hours` UT on the given dates, every price 100.
void AddBars(TTime_Set& history, const std::vector<std::array<int, 3>>& dates, double hours) {
  for (const auto& d : dates) {
    auto bar = std::make_unique<TSingle_Time_Set>();
    bar->Moment = DateToCenturies(d[0], d[1], d[2], hours);
    for (int f = 0; f < 4; ++f) bar->Fields[static_cast<std::size_t>(f)] = 100;
    ASSERT_TRUE(history.AddBar(std::move(bar)));
  }
  history.SortBarsByTime();
  history.AfterLoad();
}

// Weekdays from Monday 2 June 2003 to Friday 27 June 2003.
std::vector<std::array<int, 3>> JuneWeekdays() {
  std::vector<std::array<int, 3>> dates;
  for (int day = 2; day <= 27; ++day)
    if ((day - 2) % 7 < 5) dates.push_back({2003, 6, day});
  return dates;
}

class ForecastHorizon : public test::ProgramStateTest {};

TEST_F(ForecastHorizon, DailyBarsWalkOverTradingDays) {
  TTime_Set history(100, DayInCenturies);
  history.ExchangeZone = T_TZ{};
  history.StandardOffset = 0;
  history.TradeTime.Mode = 0;
  history.TradeTime.NoWeekends = true;
  AddBars(history, JuneWeekdays(), 12);
  ASSERT_EQ(history.DetectSessionKind(DayInCenturies), 0);
  // Five trading days after Friday 27 June: Friday 4 July, not Wednesday 2 July.
  EXPECT_NEAR(ForecastHorizonEnd(history, DayInCenturies, 5), DateToCenturies(2003, 7, 4, 12),
              1e-9);
  // A record of another session kind: calendar steps.
  history.TradeTime.Mode = 1;
  EXPECT_NEAR(ForecastHorizonEnd(history, DayInCenturies, 5), DateToCenturies(2003, 7, 2, 12),
              1e-9);
}

TEST_F(ForecastHorizon, WalkEndsWithoutTradingTime) {
  TTime_Set history(100, DayInCenturies);
  history.TradeTime.Mode = 0;
  AddBars(history, JuneWeekdays(), 12);
  // A zero bar interval never reaches a new trading day: the walk stops
  // after 10 N + 1 steps.
  history.TimeTick = 0;
  EXPECT_EQ(ForecastHorizonEnd(history, DayInCenturies, 3), history.LastBarTime);
  TTime_Set empty(100, DayInCenturies);
  EXPECT_EQ(ForecastHorizonEnd(empty, DayInCenturies, 3), empty.LastBarTime);
}

TEST_F(ForecastHorizon, LogarithmTwiceAndMissingValues) {
  TTime_Set history(100, DayInCenturies);
  AddBars(history, {{2003, 6, 2}, {2003, 6, 3}, {2003, 6, 4}}, 12);
  history.Bar(2)->Fields[0] = 0;
  history.Bar(3)->Fields[1] = kMissing;
  history.Bar(1)->Fields[4] = 100;
  TakeLogarithmOfPrices(history);
  EXPECT_DOUBLE_EQ(history.Bar(1)->Fields[3], 2);
  EXPECT_EQ(history.Bar(2)->Fields[0], 0);
  EXPECT_EQ(history.Bar(3)->Fields[1], kMissing);
  TakeLogarithmOfPrices(history);
  EXPECT_DOUBLE_EQ(history.Bar(1)->Fields[3], std::log10(2.0));
  EXPECT_EQ(history.Bar(1)->Fields[4], 100);  // volume untouched
}

}  // namespace
}  // namespace pendrel
