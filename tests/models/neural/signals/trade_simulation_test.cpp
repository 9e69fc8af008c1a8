#include "models/neural/signals/trade_simulation.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "signals_fixture.h"

namespace pendrel {
namespace {

constexpr double E = kMissing;

class TradeSimulation : public test::SignalsTest {
 protected:
  // A line of n values swinging 0.1, 0.9, 0.1, ...: every value but the
  // last is a confirmed turn, so n - 1 transactions, a buy at each even
  // index and a sell at each odd one.
  static std::unique_ptr<TQoraDoubleList> Zigzag(std::int32_t n) {
    auto line = std::make_unique<TQoraDoubleList>();
    for (std::int32_t i = 0; i < n; ++i) line->Add(i % 2 == 0 ? 0.1 : 0.9);
    return line;
  }
  // The closes as bars and the zigzag over them, simulated over all of it.
  std::unique_ptr<TBSS> Simulate(const std::vector<double>& closes) {
    AddBars(closes);
    auto bss = MakeBss(static_cast<std::int32_t>(closes.size()));
    SimulateTradesOnList(*bss, *Zigzag(static_cast<std::int32_t>(closes.size())), TBSS_Params{}, 0,
                         static_cast<std::int32_t>(closes.size()) - 1);
    return bss;
  }
};

TEST_F(TradeSimulation, SignalsAreTheConfirmedSwingsOfTheRange) {
  const auto line = Line({0.5, 0.2, 0.6, 0.1, 0.7, 0.65});
  const TQoraDoubleList none;
  struct Case {
    const char* name;
    double swing;
    std::int32_t first, last;
    std::vector<std::int32_t> expected;
  };
  const std::vector<Case> cases = {
      // The last high is never confirmed: the line ends above its threshold.
      {"whole line", 10, 0, 5, {0, -1, 1, -1, 0, 0}},
      // Index 3, past the range, confirms the high at 2.
      {"look-ahead past the range", 10, 0, 2, {0, -1, 1, 0, 0, 0}},
      {"range from the high", 10, 2, 5, {0, 0, 0, -1, 0, 0}},
      {"a wide swing", 50, 0, 5, {0, 0, 0, -1, 0, 0}},
      {"no swing that large", 70, 0, 5, {0, 0, 0, 0, 0, 0}},
  };
  TQoraIntegerList out;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBSS_Params params;
    params.MinimumSwing = c.swing;
    MakeSignals(params, *line, none, c.first, c.last, out);
    EXPECT_EQ(Values(out), c.expected);
  }
}

TEST_F(TradeSimulation, ConfirmedKindsFilterTheMarksByZone) {
  // Marks -1, 1, -1, 1, -1, 1, -1 and an unconfirmed last high.
  const auto line = Zigzag(8);
  struct Case {
    const char* name;
    std::int32_t kind;
    double min, max;
    std::vector<double> indicator;
    std::vector<std::int32_t> expected;
  };
  const std::vector<Case> cases = {
      {"no indicator values", 2, 40, 60, {E, E, E, E, E, E, E, E}, {0, 0, 0, 0, 0, 0, 0, 0}},
      {"every mark in its zone",
       1,
       40,
       60,
       {30, 70, 30, 70, 30, 70, 30, 70},
       {-1, 1, -1, 1, -1, 1, -1, 0}},
      // The first mark in the buy zone is a high, and becomes the buy; then
      // the zones must alternate, whatever the marks' directions.
      {"zones against the marks",
       2,
       40,
       60,
       {50, 30, 70, 50, 70, 30, 50, 50},
       {0, -1, 1, 0, 0, -1, 0, 0}},
      // Min is tested first: every value lies in the buy zone.
      {"Min above Max", 2, 60, 40, {50, 50, 50, 50, 50, 50, 50, 50}, {-1, 0, 0, 0, 0, 0, 0, 0}},
      {"kind 0 ignores the indicator",
       0,
       40,
       60,
       {50, 50, 50, 50, 50, 50, 50, 50},
       {-1, 1, -1, 1, -1, 1, -1, 0}},
      {"an indicator shorter than the line", 2, 40, 60, {30, 70}, {-1, 1, 0, 0, 0, 0, 0, 0}},
  };
  TQoraIntegerList out;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBSS_Params params;
    params.Kind = c.kind;
    params.Min = c.min;
    params.Max = c.max;
    MakeSignals(params, *line, *Line(c.indicator), 0, 7, out);
    EXPECT_EQ(Values(out), c.expected);
  }
}

TEST_F(TradeSimulation, ConfirmedKindsTradeNothingBeforeTheIndicatorIsMade) {
  std::vector<double> closes;
  for (int i = 0; i < 40; ++i) closes.push_back(100 + (i % 2 == 0 ? -i : i) * 0.5);
  AddBars(closes);
  for (std::int32_t kind : {1, 2}) {
    SCOPED_TRACE(kind);
    auto bss = MakeBss(40);
    TBSS_Params params;
    params.Kind = kind;
    // Zones that every indicator value lies in: only the missing values of
    // a fresh simulation can keep it from trading.
    params.Min = 100;
    params.Max = 0;
    SimulateTradesOnList(*bss, *Zigzag(40), params, 0, 39);
    EXPECT_TRUE(bss->Transactions.empty());
    EXPECT_EQ(bss->Wins + bss->Losses, 0);
    MakeIndicatorSignals(*bss, params);
    SimulateTradesOnList(*bss, *Zigzag(40), params, 0, 39);
    EXPECT_FALSE(bss->Transactions.empty());
  }
}

TEST_F(TradeSimulation, ConfirmationZone) {
  TBSS_Params p;
  p.Kind = 1;
  EXPECT_EQ(ConfirmationZone(p, 40), -1);
  EXPECT_EQ(ConfirmationZone(p, 50), 0);
  EXPECT_EQ(ConfirmationZone(p, 60), 1);
  EXPECT_EQ(ConfirmationZone(p, E), 0);
  p.Min = 70;  // above Max: the buy zone wins where both hold
  EXPECT_EQ(ConfirmationZone(p, 65), -1);
  p.Kind = 0;
  EXPECT_EQ(ConfirmationZone(p, 10), 0);
}

TEST_F(TradeSimulation, IndicatorValuesComeFromTheHistorysBars) {
  std::vector<double> closes;
  for (int i = 0; i < 30; ++i) closes.push_back(100 + (i * 7 % 11) - i * 0.3);
  AddBars(closes);
  std::vector<TSingle_Time_Set*> bars;
  for (std::int32_t i = 1; i <= table.History().BarCount(); ++i)
    bars.push_back(table.History().Bar(i));
  struct Case {
    const char* name;
    std::int32_t kind;
    const char* keyword;
  };
  for (const Case& c : {Case{"stochastic", 1, "DSLOW:6:3"}, Case{"RSI", 2, "RSI:6"}}) {
    SCOPED_TRACE(c.name);
    // Five future moments past the bars keep no value.
    auto bss = MakeBss(35);
    TBSS_Params params;
    params.Kind = c.kind;
    params.Period = 6;
    MakeIndicatorSignals(*bss, params);
    TQoraDoubleList expected;
    TTime_Set::ComputeIndicatorSeries(bars, c.keyword, expected);
    ASSERT_EQ(bss->IndicatorValues.Count(), 35);
    std::int32_t known = 0;
    for (std::int32_t k = 0; k < 30; ++k) {
      EXPECT_EQ(bss->IndicatorValues.Get(k), expected.Get(k)) << k;
      known += IsMissing(expected.Get(k)) ? 0 : 1;
    }
    EXPECT_GT(known, 15);
    for (std::int32_t k = 30; k < 35; ++k) EXPECT_EQ(bss->IndicatorValues.Get(k), E);
  }
  // Kind 0 leaves the values as they are; an axis shorter than the bars
  // takes the first values.
  auto bss = MakeBss(10);
  bss->IndicatorValues.Put(3, 42);
  MakeIndicatorSignals(*bss, TBSS_Params{});
  EXPECT_EQ(bss->IndicatorValues.Get(3), 42);
  TBSS_Params rsi;
  rsi.Kind = 2;
  MakeIndicatorSignals(*bss, rsi);
  EXPECT_EQ(bss->IndicatorValues.Count(), 10);
}

TEST_F(TradeSimulation, CapitalHoldingAndStatistics) {
  // Buy 10, sell 12, buy 8, sell 6, buy 9; the last value is no turn.
  auto bss = Simulate({10, 12, 8, 6, 9, 9});
  ASSERT_EQ(bss->Transactions.size(), 5u);
  struct Expected {
    std::int32_t index, signal;
    double capital, holding;
  };
  const std::vector<Expected> expected = {
      {0, -1, 100, 10}, {1, 1, 120, 10}, {2, -1, 120, 15}, {3, 1, 90, 15}, {4, -1, 90, 10}};
  for (std::size_t k = 0; k < expected.size(); ++k) {
    SCOPED_TRACE(k);
    const TTransaction& t = bss->Transactions[k];
    EXPECT_EQ(t.Index, expected[k].index);
    EXPECT_EQ(t.Signal, expected[k].signal);
    EXPECT_DOUBLE_EQ(t.Capital, expected[k].capital);
    EXPECT_DOUBLE_EQ(t.Holding, expected[k].holding);
    EXPECT_EQ(t.Previous, k == 0 ? nullptr : &bss->Transactions[k - 1]);
    EXPECT_EQ(t.High, t.Close + 1);
    EXPECT_EQ(t.Low, t.Close - 1);
  }
  EXPECT_DOUBLE_EQ(bss->NetProfit, -10);
  EXPECT_DOUBLE_EQ(bss->RelativeProfit, -0.1);
  EXPECT_NEAR(bss->BuyHoldProfit, -10, 1e-12);
  // Win, win, lose, lose after the first, which has no previous.
  EXPECT_EQ(bss->Wins, 2);
  EXPECT_EQ(bss->Losses, 2);
  EXPECT_EQ(bss->LongestWinningRun, 2);
  EXPECT_EQ(bss->LongestLosingRun, 2);
  // Two completed sells are too few for the trade statistics.
  EXPECT_EQ(bss->GrossProfit, E);
  EXPECT_EQ(bss->GrossLoss, E);
  EXPECT_EQ(bss->LargestWinIndex, -1);
  // Four differences of a day each.
  EXPECT_NEAR(bss->AverageLength, 1, 1e-9);
  EXPECT_NEAR(bss->ShortestLength, 1, 1e-9);
  EXPECT_NEAR(bss->LongestLength, 1, 1e-9);
  // Every transaction is priced: the period runs to the last one.
  EXPECT_EQ(bss->LastPricedPosition, 4);
  EXPECT_NEAR(bss->TradingPeriod, 4, 1e-9);
}

TEST_F(TradeSimulation, TradeStatisticsNeedThreeSellsAndLengthsFiveTransactions) {
  struct Case {
    const char* name;
    std::vector<double> closes;
    bool trade_statistics, lengths;
  };
  // n closes give n - 1 transactions and (n - 1) / 2 completed sells.
  const std::vector<Case> cases = {
      {"3 transactions, 1 sell", {10, 12, 10, 12}, false, false},
      {"4 transactions, 2 sells", {10, 12, 10, 12, 10}, false, false},
      {"5 transactions, 2 sells", {10, 12, 10, 12, 10, 12}, false, true},
      {"6 transactions, 3 sells", {10, 12, 10, 9, 10, 12, 11}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    table.History().ClearBars();
    auto bss = Simulate(c.closes);
    EXPECT_EQ(!IsMissing(bss->GrossProfit), c.trade_statistics);
    EXPECT_EQ(!IsMissing(bss->AverageWin), c.trade_statistics);
    EXPECT_EQ(!IsMissing(bss->LargestWin), c.trade_statistics);
    EXPECT_EQ(!IsMissing(bss->AverageLength), c.lengths);
    EXPECT_EQ(!IsMissing(bss->ShortestLength), c.lengths);
  }
}

TEST_F(TradeSimulation, ProfitsOfThreeSells) {
  auto bss = Simulate({10, 12, 10, 9, 10, 12, 11});
  EXPECT_NEAR(bss->GrossProfit, 41.6, 1e-9);
  EXPECT_NEAR(bss->AverageWin, 20.8, 1e-9);
  EXPECT_NEAR(bss->GrossLoss, -12, 1e-9);
  EXPECT_NEAR(bss->AverageLoss, -12, 1e-9);
  EXPECT_NEAR(bss->LargestWin, 21.6, 1e-9);
  EXPECT_EQ(bss->LargestWinIndex, 5);
  EXPECT_NEAR(bss->LargestLoss, -12, 1e-9);
  EXPECT_EQ(bss->LargestLossIndex, 3);
  EXPECT_NEAR(bss->GrossRatio, 41.6 / -12, 1e-9);
  // Without a losing sell there is no loss and no ratio.
  table.History().ClearBars();
  bss = Simulate({10, 12, 10, 12, 10, 12, 10});
  EXPECT_NEAR(bss->GrossProfit, 20 + 24 + 28.8, 1e-9);
  EXPECT_EQ(bss->GrossLoss, E);
  EXPECT_EQ(bss->AverageLoss, E);
  EXPECT_EQ(bss->LargestLoss, E);
  EXPECT_EQ(bss->LargestLossIndex, -1);
  EXPECT_EQ(bss->GrossRatio, E);
}

TEST_F(TradeSimulation, ZeroClosesLeaveHoldingAndCapital) {
  // Buy 10, sell 12, then a buy and a sell at 0, then buy 10 and sell 11.
  auto bss = Simulate({10, 12, 0, 0, 10, 11, 11});
  ASSERT_EQ(bss->Transactions.size(), 6u);
  const auto& t = bss->Transactions;
  EXPECT_DOUBLE_EQ(t[2].Holding, 10);  // the holding of the first buy
  EXPECT_DOUBLE_EQ(t[2].Capital, 120);
  EXPECT_DOUBLE_EQ(t[3].Capital, 120);  // not 0 x 10
  EXPECT_DOUBLE_EQ(t[4].Holding, 12);
  EXPECT_DOUBLE_EQ(t[5].Capital, 132);
  EXPECT_NEAR(bss->NetProfit, 32, 1e-9);
}

TEST_F(TradeSimulation, ARangeBeyondTheBarsHasOnlyFutureSignals) {
  AddBars({10, 11, 12, 13, 14, 15, 16, 17, 18, 19});
  auto bss = MakeBss(30);
  SimulateTradesOnList(*bss, *Zigzag(30), TBSS_Params{}, 15, 29);
  ASSERT_EQ(bss->Transactions.size(), 13u);
  for (const TTransaction& t : bss->Transactions) {
    EXPECT_EQ(t.Close, E);
    EXPECT_EQ(t.Capital, 0);
    EXPECT_EQ(TransactionResult(t), 0);
  }
  EXPECT_EQ(bss->Transactions.front().Signal, -1);
  EXPECT_EQ(bss->Transactions.front().Index, 16);
  EXPECT_EQ(bss->NetProfit, 0);
  EXPECT_EQ(bss->BuyHoldProfit, E);
  EXPECT_EQ(bss->GrossProfit, E);
  EXPECT_EQ(bss->Wins + bss->Losses, 0);
  EXPECT_EQ(bss->TradingPeriod, E);
  EXPECT_EQ(bss->LastPricedPosition, -1);
  // The future moments still give the lengths.
  EXPECT_NEAR(bss->AverageLength, 1, 1e-9);
}

TEST_F(TradeSimulation, PricedThenFutureTransactionsEndTheTradingPeriod) {
  AddBars({10, 12, 10, 12, 10});
  auto bss = MakeBss(12);
  SimulateTradesOnList(*bss, *Zigzag(12), TBSS_Params{}, 0, 11);
  ASSERT_EQ(bss->Transactions.size(), 11u);
  // Positions 0..4 have bars; position 4 is the last priced one.
  EXPECT_EQ(bss->LastPricedPosition, 4);
  EXPECT_NEAR(bss->TradingPeriod, 4, 1e-9);
  EXPECT_NEAR(bss->NetProfit, 44, 1e-9);  // two sells of 10 units and 12 at 12
}

TEST_F(TradeSimulation, NoSwingOfTheMinimumSizeNoTransactions) {
  AddBars({10, 11, 12, 13, 14, 15});
  auto bss = MakeBss(6);
  SimulateTradesOnList(*bss, *Line({0.5, 0.52, 0.49, 0.55, 0.5, 0.51}), TBSS_Params{}, 0, 5);
  EXPECT_TRUE(bss->Transactions.empty());
  EXPECT_EQ(bss->NetProfit, 0);
  EXPECT_EQ(bss->AverageLength, E);
  EXPECT_EQ(bss->LongestWinningRun, 0);
  EXPECT_NEAR(bss->BuyHoldProfit, 50, 1e-9);
}

TEST_F(TradeSimulation, RunsLongerThan250AreReportedAs250) {
  std::vector<double> closes;
  for (int i = 0; i < 600; ++i) closes.push_back(i % 2 == 0 ? 10 : 11);
  // Buys below the last sell and sells above the last buy: every decided
  // transaction wins.
  auto bss = Simulate(closes);
  EXPECT_EQ(bss->Wins, 598);
  EXPECT_EQ(bss->Losses, 0);
  EXPECT_EQ(bss->LongestWinningRun, 250);
  EXPECT_EQ(bss->LongestLosingRun, 0);
}

TEST_F(TradeSimulation, ARepeatedRunStartsAfresh) {
  AddBars({10, 12, 8, 6, 9, 9});
  auto bss = MakeBss(6);
  const auto line = Zigzag(6);
  SimulateTradesOnList(*bss, *line, TBSS_Params{}, 0, 5);
  ASSERT_EQ(bss->Transactions.size(), 5u);
  // A range from index 3: the first trough is at 4 and nothing follows.
  const TBSS_Proj_Line projection(*line, std::string(300, 'n'));
  EXPECT_EQ(projection.Name.size(), 255u);
  SimulateTrades(*bss, projection, TBSS_Params{}, 3, 5);
  ASSERT_EQ(bss->Transactions.size(), 1u);
  EXPECT_EQ(bss->Transactions[0].Index, 4);
  EXPECT_EQ(bss->Transactions[0].Previous, nullptr);
  EXPECT_EQ(bss->Wins + bss->Losses, 0);
  EXPECT_EQ(bss->AverageLength, E);
  // Bounds outside the line are clamped to it.
  SimulateTradesOnList(*bss, *line, TBSS_Params{}, -5, 50);
  EXPECT_EQ(bss->Transactions.size(), 5u);
  // Empty ranges: before the line, and last before first.
  for (const auto& [first, last] : {std::pair{-9, -5}, std::pair{4, 1}}) {
    SCOPED_TRACE(first);
    SimulateTradesOnList(*bss, *line, TBSS_Params{}, first, last);
    EXPECT_TRUE(bss->Transactions.empty());
    EXPECT_EQ(bss->NetProfit, 0);
    EXPECT_EQ(bss->BuyHoldProfit, E);
    EXPECT_EQ(bss->GrossProfit, E);
    EXPECT_EQ(bss->AverageLength, E);
    EXPECT_EQ(bss->LastPricedPosition, -1);
    EXPECT_EQ(bss->Wins + bss->Losses + bss->LongestWinningRun + bss->LongestLosingRun, 0);
  }
}

TEST_F(TradeSimulation, TransactionResultAndProfit) {
  TTransaction before;
  before.Signal = 1;
  before.Close = 10;
  before.Capital = 100;
  struct Case {
    const char* name;
    std::int32_t signal;
    double close, previous_close;
    bool has_previous;
    std::int32_t result;
  };
  const std::vector<Case> cases = {
      {"buy below the sell", -1, 9, 10, true, 1},
      {"buy at the sell's close", -1, 10, 10, true, -1},
      {"buy above the sell", -1, 11, 10, true, -1},
      {"sell above the buy", 1, 11, 10, true, 1},
      {"sell at the buy's close", 1, 10, 10, true, -1},
      {"sell below the buy", 1, 9, 10, true, -1},
      {"no previous", 1, 11, 10, false, 0},
      {"no signal", 0, 11, 10, true, 0},
      {"no close", 1, E, 10, true, 0},
      {"no previous close", 1, 11, E, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    before.Close = c.previous_close;
    TTransaction t;
    t.Signal = c.signal;
    t.Close = c.close;
    t.Capital = 130;
    t.Previous = c.has_previous ? &before : nullptr;
    EXPECT_EQ(TransactionResult(t), c.result);
    const bool profit =
        c.signal == 1 && c.has_previous && !IsMissing(c.close) && !IsMissing(c.previous_close);
    EXPECT_EQ(TransactionProfit(t), profit ? 30 : E);
  }
}

}  // namespace
}  // namespace pendrel
