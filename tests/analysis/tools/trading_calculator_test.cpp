// The trading calculator's runs over small histories and its result lines.
#include "analysis/tools/trading_calculator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/math/uniform_random.h"
#include "foundation/time/calendar.h"
#include "price/history/price_history.h"

namespace pendrel {
namespace {

// One bar's open and close; Load derives the high and the low from them, and the moment from the
// bar's place in the list.
struct TOpenClose {
  double Open, Close;
};

// Replaces the contents of h, so one test can load several histories in turn. A bar that is
// refused ends Load alone: ASSERT_TRUE returns from this function and the calling test runs on
// with the bars loaded so far.
void Load(TTime_Set& h, const std::vector<TOpenClose>& bars, double step = DayInCenturies) {
  h.ClearBars();
  h.TimeTick = step;
  for (std::size_t i = 0; i < bars.size(); ++i) {
    auto bar = std::make_unique<TSingle_Time_Set>();
    bar->Moment = DateToCenturies(2010, 1, 1, 0) + static_cast<double>(i) * step;
    bar->Fields[kOpen] = bars[i].Open;
    bar->Fields[kClose] = bars[i].Close;
    bar->Fields[kHigh] = std::max(bars[i].Open, bars[i].Close) + 1;
    bar->Fields[kLow] = std::min(bars[i].Open, bars[i].Close) - 1;
    ASSERT_TRUE(h.AddBar(std::move(bar)));
  }
  h.ComputeTimeRange();
}

// Closes rising and falling by turns, each bar opening at the close before.
std::vector<TOpenClose> Zigzag(int n) {
  std::vector<TOpenClose> bars;
  double close = 100;
  for (int i = 0; i < n; ++i) {
    const double open = close;
    // One bar in three falls by 2 and the other two rise by 3, so the closes from 100 run 98, 101,
    // 104, 102, 105, 108. No bar closes at its own open, so no trade over a single bar comes out
    // at zero.
    close += i % 3 == 0 ? -2 : 3;
    bars.push_back({open, close});
  }
  return bars;
}

class TradingCalculatorTest : public ::testing::Test {
 protected:
  TTime_Set history_{1000, DayInCenturies};
  // Left unseeded where the hit rate is 100 or 0 or where only trades are counted, because the
  // draws do not matter there. The test that compares runs with each other seeds it.
  TUniformRandom random_;
  TCalculatorRuns runs_;
  // The tests lean on the defaults: an initial capital of 100 and no reinvesting.
  TEconomicSettings options_;
};

TEST_F(TradingCalculatorTest, AlwaysRightForecastsMakeEqualRuns) {
  Load(history_, Zigzag(50));
  options_.Reinvest = 100;
  SimulateForecastTrading(history_, options_, 100, 5, random_, runs_);
  ASSERT_EQ(runs_.FinalCapitals.Count(), 100);
  double min = 0, max = 0;
  runs_.FinalCapitals.MinMax(min, max);
  // Exact equality is meant: at a hit rate of 100 no draw can change a trade, so all runs repeat
  // the same arithmetic, and the report shows a variance of zero.
  EXPECT_EQ(min, max);
  EXPECT_GT(min, options_.InitialCapital);
  // Steps from bars 1, 6, ..., 41 (the exit 46 < 50; 46 + 5 is not).
  EXPECT_EQ(runs_.Trades, 9);
  const std::vector<std::string> lines = CalculatorReport(options_, runs_, 1.0);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "Initial capital=$100.00");
  EXPECT_NE(lines[1].find("% (Var=0.00000%)"), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find("% (Var=0.00000%)"), std::string::npos) << lines[2];
  EXPECT_EQ(lines[3], "Total trades=9  (9 trades per year)");
}

TEST_F(TradingCalculatorTest, WithoutReinvestingTheCapitalStays) {
  Load(history_, Zigzag(60));
  // At a hit rate of 60 the runs differ by their draws. The fixed seed makes the spread of total
  // profits checked below the same on every run of the test.
  random_.Seed(7);
  SimulateForecastTrading(history_, options_, 60, 2, random_, runs_);
  double min = 0, max = 0;
  runs_.FinalCapitals.MinMax(min, max);
  EXPECT_EQ(min, 100);
  EXPECT_EQ(max, 100);
  runs_.TotalProfits.MinMax(min, max);
  EXPECT_LT(min, max);
}

TEST_F(TradingCalculatorTest, HorizonOneTradesEachBarFromOpenToCloseUpToTheThirdLast) {
  // Always right: the result of each trade is the size of the bar's move.
  const std::vector<TOpenClose> bars = {{100, 104}, {104, 102}, {102, 107}, {107, 50}, {50, 60}};
  Load(history_, bars);
  SimulateForecastTrading(history_, options_, 100, 1, random_, runs_, 1);
  EXPECT_EQ(runs_.Trades, 3);
  // The moves 4, 2 and 5 are each taken relative to the bar's open on a capital of 100, about
  // 10.82 in all. The fall from 107 to 50 is there to show up at once if the fourth bar were
  // traded too.
  EXPECT_DOUBLE_EQ(runs_.TotalProfits.Get(0), 100 * (4.0 / 100 + 2.0 / 104 + 5.0 / 102));
  // Always wrong (a draw is never at or below 0 but for exactly 0): every
  // bar is lost.
  SimulateForecastTrading(history_, options_, 0, 1, random_, runs_, 1);
  EXPECT_DOUBLE_EQ(runs_.TotalProfits.Get(0), -100 * (4.0 / 100 + 2.0 / 104 + 5.0 / 102));
}

TEST_F(TradingCalculatorTest, AHistoryOfAtMostHorizonPlusOneBarsTradesNothing) {
  // With a horizon of 5, six bars are still one too few: a trade from bar 1 would exit at bar 6,
  // and the exit has to lie before the last bar. Seven bars, loaded after the loop, allow exactly
  // that trade.
  for (int bars : {0, 1, 5, 6}) {
    SCOPED_TRACE(bars);
    Load(history_, Zigzag(bars));
    SimulateForecastTrading(history_, options_, 60, 5, random_, runs_);
    EXPECT_EQ(runs_.Trades, 0);
    EXPECT_EQ(runs_.FinalCapitals.Get(0), 100);
    // The last of the 100 runs is filled in even when nothing is traded.
    EXPECT_EQ(runs_.TotalProfits.Get(99), 0);
    EXPECT_EQ(CalculatorReport(options_, runs_, HistoryYears(history_))[3],
              "Total trades=0  (0 trades per year)");
  }
  Load(history_, Zigzag(7));
  SimulateForecastTrading(history_, options_, 60, 5, random_, runs_);
  EXPECT_EQ(runs_.Trades, 1);
}

TEST_F(TradingCalculatorTest, SpreadAndCommissionPerTrade) {
  Load(history_, {{100, 101}, {101, 101}, {101, 101}});
  options_.InitialCapital = 1000;
  options_.Spread = 0.02;
  SimulateForecastTrading(history_, options_, 100, 1, random_, runs_, 1);
  // The move from 100 to 101 earns 10 on 1000. The spread takes 0.4 of it, twice 0.02 per 100 of
  // capital.
  EXPECT_NEAR(runs_.TotalProfits.Get(0), 9.6, 1e-12);
  // A commission of 1 per cent is taken from the capital held before the
  // trade: 10 of 1000, then of the reinvested capital.
  Load(history_, {{100, 110}, {110, 121}, {121, 121}, {121, 121}});
  options_.Spread = 0;
  options_.Commission = 1;
  options_.CommissionUnit = 1;
  options_.Reinvest = 100;
  SimulateForecastTrading(history_, options_, 100, 1, random_, runs_, 1);
  const double first = 1000 * 0.1 - 10;
  const double c = 1000 + first;
  // The first trade leaves 1000 + 100 - 10 = 1090. The second earns 109 on that and pays 10.9,
  // which gives 1188.1; a commission on the initial capital would give 1189.
  EXPECT_NEAR(runs_.FinalCapitals.Get(0), c + c * 0.1 - c * 0.01, 1e-9);
}

TEST_F(TradingCalculatorTest, TradesPerYearOverTheHistorysSpan) {
  // Hourly bars over one day: 24 trades in 1/365 year.
  std::vector<TOpenClose> bars = Zigzag(26);
  Load(history_, bars, DayInCenturies / 24);
  // 26 hourly bars span 25 hours, from the first moment to the last, hence 25 / 24 days.
  EXPECT_NEAR(HistoryYears(history_), 25.0 / 24 / 365.24219879, 1e-12);
  SimulateForecastTrading(history_, options_, 50, 1, random_, runs_);
  EXPECT_EQ(runs_.Trades, 24);
  const std::string line = CalculatorReport(options_, runs_, HistoryYears(history_))[3];
  // 24 trades in 25 hours come to about 8415.2 a year, printed as the nearest whole number, 8415.
  EXPECT_EQ(line, "Total trades=24  (" +
                      std::to_string(
                          static_cast<long long>(std::nearbyint(24 / HistoryYears(history_)))) +
                      " trades per year)");
  // A history that spans no time: no rate.
  EXPECT_EQ(CalculatorReport(options_, runs_, 0)[3], "Total trades=24  (0 trades per year)");
}

}  // namespace
}  // namespace pendrel
