#include "astro_events/per_bar/signal_trades.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "astro_kernel/series/position_series.h"
#include "foundation/math/missing_value.h"
#include "foundation/time/calendar.h"
#include "grid_test_table.h"

namespace pendrel {
namespace {

using test::BarMoment;
using test::kGridStep;
using SignalTest = test::GridTableTest;

TDArray Signals(std::int32_t first, const std::vector<double>& values) {
  TDArray s(first, first + static_cast<std::int32_t>(values.size()) - 1);
  for (std::size_t i = 0; i < values.size(); ++i)
    s.SetValue(first + static_cast<std::int32_t>(i), values[i]);
  return s;
}

std::vector<double> Values(const TDArray& s) {
  std::vector<double> v;
  for (std::int32_t i = s.First(); i <= s.Last(); ++i) v.push_back(s.GetValue(i));
  return v;
}

TEST_F(SignalTest, FilterKeepsAlternatingSignalsFarEnoughApart) {
  const double none = kMissing;
  struct Case {
    const char* name;
    std::vector<double> closes;
    std::int32_t grid_bars;
    double percent;
    std::vector<double> signals, kept;
  };
  const std::vector<Case> cases = {
      {"a change of 10 % kept, then one under 5 % dropped",
       {100, 110, 105},
       0,
       5,
       {-1, 1, -1},
       {-1, 1, 0}},
      {"a sell before any buy and a second sell removed",
       {100, 100, 120, 130},
       0,
       5,
       {1, -1, 1, 1},
       {0, -1, 1, 0}},
      {"a dropped signal leaves the reference where it was",
       {100, 103, 108},
       0,
       5,
       {-1, 1, 1},
       {-1, 0, 1}},
      {"a buy without a price is no anchor", {none, 100, 110}, 0, 5, {-1, -1, 1}, {0, -1, 1}},
      {"without a buy nothing changes", {100, 120, 140}, 0, 5, {1, 0, 1}, {1, 0, 1}},
      {"other values go", {100, 120, 140, 160}, 0, 5, {-1, 0.5, 1, -2}, {-1, 0, 1, 0}},
      {"no percentage keeps signals without a price",
       {100, none, 90},
       0,
       0,
       {-1, 1, -1},
       {-1, 1, -1}},
      // Bars 4..8 lie after the history: they need only alternate.
      {"future bars keep every alternating signal",
       {100, 101, 102},
       8,
       50,
       {-1, 1, 0, 0, 1, -1, 1, 1},
       {-1, 0, 0, 0, 1, -1, 1, 0}},
      {"a future buy anchors", {100, 101, 102}, 6, 50, {1, 0, 0, -1, 1, -1}, {0, 0, 0, -1, 1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    table_.History().ClearBars();
    Load(c.closes, c.grid_bars);
    TDArray s = Signals(1, c.signals);
    FilterAlternatingSignals(table_, s, c.percent);
    EXPECT_EQ(Values(s), c.kept);
  }
}

TEST_F(SignalTest, TradesCountWinsLossesProfitAndUnits) {
  Load({100, 110, 105, 100, 100});
  // Padding at bar 0 and bar 5: the buy-and-hold search starts one bar in
  // from either end.
  const TDArray s = Signals(0, {0, -1, 1, -1, 1, 0});
  const TSignalTrades t = SimulateSignalTrades(table_, s);
  EXPECT_EQ(t.Trades, 4);
  // The sell at 110 after the buy at 100 and the buy at 105 after the sell
  // at 110 win; the sell at 100 after the buy at 105 loses.
  EXPECT_EQ(t.Wins, 2);
  EXPECT_EQ(t.Losses, 1);
  // 1000 buys 10 units, sold for 1100, which buy 1100 / 105 units, sold at
  // 100.
  const double money = 1100.0 / 105 * 100;
  EXPECT_NEAR(t.ProfitPct, money / 1000 * 100, 1e-9);
  EXPECT_NEAR(t.UnitsPct, 1100.0 / 105 / 10 * 100, 1e-9);
  EXPECT_NEAR(t.MeanDaysBetweenTrades, 3 * kGridStep / (4 * DayInCenturies), 1e-9);
  EXPECT_NEAR(t.AnnualPct,
              100 * std::exp(std::log(money / 1000) * 365.25 * DayInCenturies / (3 * kGridStep)),
              1e-9);
  EXPECT_NEAR(t.BuyHoldPct, 100, 1e-9);
}

TEST_F(SignalTest, ASingleSignalMakesNoProfitAndNoYearlyRate) {
  Load({100, 110, 120});
  const TSignalTrades t = SimulateSignalTrades(table_, Signals(1, {0, -1, 0}));
  EXPECT_EQ(t.Trades, 1);
  EXPECT_EQ(t.ProfitPct, 0);
  EXPECT_EQ(t.UnitsPct, 0);
  EXPECT_EQ(t.MeanDaysBetweenTrades, 0);
  EXPECT_EQ(t.Wins + t.Losses, 0);
  // The first and last trade on one bar: no rate instead of a division by 0.
  EXPECT_TRUE(IsMissing(t.AnnualPct));
}

TEST_F(SignalTest, ASaleForNothingHasNoYearlyRate) {
  Load({100, 0});
  const TSignalTrades t = SimulateSignalTrades(table_, Signals(1, {-1, 1}));
  EXPECT_EQ(t.Trades, 2);
  EXPECT_EQ(t.Losses, 1);
  EXPECT_EQ(t.ProfitPct, 0);
  EXPECT_TRUE(IsMissing(t.AnnualPct));  // no logarithm of 0
}

TEST_F(SignalTest, SellFirstAndMissingValuesAreNoSignal) {
  Load({100, 95, 90});
  const TSignalTrades t = SimulateSignalTrades(table_, Signals(1, {1, kMissing, -1}));
  // One unit sold for 100 buys 100 / 90 units.
  EXPECT_EQ(t.Trades, 2);
  EXPECT_EQ(t.Wins, 1);
  EXPECT_NEAR(t.ProfitPct, 100, 1e-9);
  EXPECT_NEAR(t.UnitsPct, 100.0 / 90 * 100, 1e-9);
  EXPECT_NEAR(t.AnnualPct, 100, 1e-9);
  // The buy at 90, then the sell at 100 found walking back.
  EXPECT_NEAR(t.BuyHoldPct, 100.0 / 90 * 100, 1e-9);
}

TEST_F(SignalTest, TradeLinesNameTheDateAndThePrice) {
  Load({100, kMissing, 120});
  std::vector<std::string> lines = {"old line"};
  const TSignalTrades t = SimulateSignalTrades(table_, Signals(1, {-1, 1, 0}), &lines);
  EXPECT_EQ(t.Trades, 2);
  ASSERT_EQ(lines.size(), 2u);
  std::string first, second;
  table_.History().TimeToText(1, false, BarMoment(1), false, true, false, first);
  table_.History().TimeToText(1, false, BarMoment(2), false, true, false, second);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(lines[0], "Buy " + first + "  100.00$");
  // A bar without a price trades at the last trade's price.
  EXPECT_EQ(lines[1], "Sell " + second + "  100.00$");
  EXPECT_EQ(t.Wins + t.Losses, 0);
  EXPECT_NEAR(t.ProfitPct, 100, 1e-9);
}

}  // namespace
}  // namespace pendrel
