#include "event_stats/efficiency/simple_strategy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "close_price_table.h"
#include "foundation/program/program_flags.h"

namespace pendrel {
namespace {

using test::BarMoment;
using test::kGridStep;

// Prices are the closes of the bars at or before each moment, so a trade
// from bar i to bar j reads close(i) and close(j).
class SimpleStrategyTest : public test::ClosePriceTableTest {
 protected:
  // A tester over the closes with occurrences at the given bars, tested over
  // the whole history.
  void Prepare(const std::vector<double>& closes, const std::vector<std::int32_t>& bars) {
    Load(closes);
    t_.Table = &table_;
    for (const std::int32_t b : bars) t_.Points.emplace_back(BarMoment(b));
    t_.TradeStart = t_.HoldStart = BarMoment(1);
    t_.TradeEnd = t_.HoldEnd = BarMoment(static_cast<std::int32_t>(closes.size()));
  }

  TSimpleStrategyTester t_;
};

TEST_F(SimpleStrategyTest, OffsetsAreExchangedAndStatesFollowTheInterval) {
  Prepare(test::RisingCloses(20), {3, 10, 17});
  t_.BuyOffset = 5;
  t_.SellOffset = 2;
  EXPECT_TRUE(t_.ComputeTradeStatistics());
  EXPECT_EQ(t_.BuyOffset, 2);
  EXPECT_EQ(t_.SellOffset, 5);
  // Bar 3 trades bar 5 -> 8, bar 10 trades 12 -> 15; bar 17 would leave at
  // bar 22, past the tested interval.
  EXPECT_EQ(t_.Points[0].State, 0);
  EXPECT_EQ(t_.Points[0].EntryPrice, 14);
  EXPECT_EQ(t_.Points[0].ExitPrice, 17);
  EXPECT_EQ(t_.Points[1].State, 0);
  EXPECT_EQ(t_.Points[2].State, 2);
  EXPECT_EQ(t_.Stats.WinningTrades, 2);
  EXPECT_EQ(t_.Stats.LosingTrades, 0);
  EXPECT_NEAR(t_.Stats.CapitalFactor, 17.0 / 14 * 24 / 21, 1e-12);

  // An exit one bar past the end of the interval, entry inside.
  t_.TradeEnd = BarMoment(14);
  t_.ComputeTradeStatistics();
  EXPECT_EQ(t_.Points[1].State, 2);
  EXPECT_EQ(t_.Stats.WinningTrades, 1);
  // The occurrence itself outside: the moments of 1e10 as well.
  t_.Points.emplace_back(1e10);
  t_.Points.emplace_back(BarMoment(1) - kGridStep);
  t_.ComputeTradeStatistics();
  EXPECT_EQ(t_.Points[3].State, 2);
  EXPECT_EQ(t_.Points[4].State, 2);
  // A trade that needs the first bar's price has none.
  t_.Points.emplace_back(BarMoment(1));
  t_.TradeStart = BarMoment(1) - 10 * kGridStep;
  t_.BuyOffset = -1;
  t_.SellOffset = 1;
  t_.ComputeTradeStatistics();
  EXPECT_EQ(t_.Points[5].State, 1);
  EXPECT_EQ(t_.Points[5].EntryPrice, kNoPrice);
  EXPECT_EQ(t_.Points[5].ExitPrice, kNoPrice);
}

TEST_F(SimpleStrategyTest, LongAndShortCountTheSameTradeOppositeWays) {
  Prepare({90, 100, 110}, {2});
  t_.BuyOffset = 0;
  t_.SellOffset = 1;
  t_.Strategy = 0;
  t_.ComputeTradeStatistics();
  EXPECT_EQ(t_.Stats.WinningTrades, 1);
  EXPECT_EQ(t_.Stats.LosingTrades, 0);
  EXPECT_DOUBLE_EQ(t_.Stats.LargestWin, 10);
  EXPECT_DOUBLE_EQ(t_.Stats.LargestLoss, 1e20);
  EXPECT_DOUBLE_EQ(t_.Stats.BestWinRatio, 1.1);
  EXPECT_DOUBLE_EQ(t_.Stats.CapitalFactor, 1.1);
  EXPECT_NEAR(t_.Stats.BuyAndHold, (110.0 - 90) / 90 * 100, 1e-12);

  t_.Strategy = 1;
  t_.ComputeTradeStatistics();
  EXPECT_EQ(t_.Stats.WinningTrades, 0);
  EXPECT_EQ(t_.Stats.LosingTrades, 1);
  EXPECT_DOUBLE_EQ(t_.Stats.LargestLoss, -10);
  EXPECT_DOUBLE_EQ(t_.Stats.LargestWin, -1e20);
  EXPECT_DOUBLE_EQ(t_.Stats.WorstLossRatio, 100.0 / 110);
  EXPECT_DOUBLE_EQ(t_.Stats.CapitalFactor, 100.0 / 110);
  EXPECT_NEAR(t_.Stats.BuyAndHold, (90.0 - 110) / 90 * 100, 1e-12);
}

TEST_F(SimpleStrategyTest, BadInputCountsNothing) {
  // No occurrences.
  Prepare(test::RisingCloses(10), {});
  t_.BuyOffset = 0;
  t_.SellOffset = 1;
  EXPECT_FALSE(t_.ComputeTradeStatistics());
  EXPECT_EQ(t_.Stats.WinningTrades + t_.Stats.LosingTrades, 0);
  EXPECT_EQ(t_.Stats.CapitalFactor, 1.0);
  EXPECT_EQ(t_.TransactionLines, std::vector<std::string>{"All transactions:"});

  // A table without bars.
  TFindDynamic empty;
  TSimpleStrategyTester bare;
  bare.Table = &empty;
  bare.Points.emplace_back(1.0);
  bare.TradeStart = 0;
  bare.TradeEnd = 2;
  bare.BuyOffset = 0;
  bare.SellOffset = 1;
  EXPECT_FALSE(bare.ComputeTradeStatistics());
  EXPECT_EQ(bare.Points[0].State, 1);
  EXPECT_EQ(bare.Stats.CapitalFactor, 1.0);
  EXPECT_EQ(bare.Stats.BuyAndHold, 0);
}

TEST_F(SimpleStrategyTest, BuyAndHoldOfAZeroStartIsZero) {
  Prepare({0, 5, 6}, {});
  t_.ComputeTradeStatistics();
  EXPECT_EQ(t_.Stats.BuyAndHold, 0);
}

TEST_F(SimpleStrategyTest, BuyAndHoldWithoutACloseAtEitherEndIsZero) {
  const std::vector<std::vector<double>> cases = {{100, 5, kMissing}, {kMissing, 5, 100}};
  for (const auto& closes : cases)
    for (const int strategy : {0, 1}) {
      SCOPED_TRACE(testing::Message() << "first " << closes[0] << " strategy " << strategy);
      Prepare(closes, {});
      t_.Strategy = strategy;
      t_.ComputeTradeStatistics();
      EXPECT_EQ(t_.Stats.BuyAndHold, 0);
    }
}

TEST_F(SimpleStrategyTest, TransactionLinesRecommendTheWinningDirection) {
  Prepare(test::RisingCloses(20), {3, 18});
  t_.BuyOffset = 0;
  t_.SellOffset = 3;  // bar 18 leaves at 21, outside
  t_.ComputeTradeStatistics();
  ASSERT_EQ(t_.TransactionLines.size(), 4u);
  EXPECT_NE(t_.TransactionLines[0].find("  ->expecting UP"), std::string::npos);
  EXPECT_EQ(t_.TransactionLines[1], "All transactions:");
  // Every occurrence, whatever its state: entry, three blanks, exit.
  std::string entry;
  std::string exit;
  table_.History().FormatTime(1, false, BarMoment(3), true, entry);
  table_.History().FormatTime(1, false, BarMoment(6), true, exit);
  EXPECT_EQ(t_.TransactionLines[2], entry + "   " + exit);
  // The short strategy loses here: the recommendation is the other way.
  t_.Strategy = 1;
  t_.ComputeTradeStatistics();
  EXPECT_NE(t_.TransactionLines[0].find("  ->expecting UP"), std::string::npos);
  EXPECT_EQ(t_.Stats.LosingTrades, 1);
}

TEST_F(SimpleStrategyTest, AsManyWinsAsLossesWriteOnlyTheHeading) {
  Prepare({10, 11, 12, 11, 10, 11}, {2, 4});
  t_.BuyOffset = 0;
  t_.SellOffset = 1;
  t_.ComputeTradeStatistics();
  EXPECT_EQ(t_.Stats.WinningTrades, 1);
  EXPECT_EQ(t_.Stats.LosingTrades, 1);
  EXPECT_EQ(t_.TransactionLines, std::vector<std::string>{"All transactions:"});
}

TEST(SimpleStrategyTexts, OffsetsAndDescriptions) {
  struct OffsetCase {
    std::int32_t offset;
    std::int32_t form;
    const char* want;
  };
  const OffsetCase offsets[] = {
      {0, 0, "Culmination"}, {0, 1, "Culm."},     {-3, 0, "3 before"},
      {-3, 1, "3 bef."},     {12, 0, "12 after"}, {12, 1, "12 aft."},
  };
  for (const OffsetCase& c : offsets) EXPECT_EQ(OffsetText(c.offset, c.form), c.want);

  struct DescriptionCase {
    std::int32_t w;
    std::int32_t l;
    const char* want;
  };
  const DescriptionCase descriptions[] = {
      {7, 3, "Long  2 bef. -> 3 aft. 70.00% Up (7/3)"},
      {3, 7, "Short  2 bef. -> 3 aft. 70.00% Down (7/3)"},
      {5, 5, "Short  2 bef. -> 3 aft. 50.00% Down (5/5)"},
      {0, 0, "Short  2 bef. -> 3 aft. 0.00% Down (0/0)"},
      {1, 0, "Long  2 bef. -> 3 aft. 100.00% Up (1/0)"},
  };
  for (const DescriptionCase& c : descriptions) {
    auto info = TSimpleStrategyInfo::Create();
    info->BuyOffset = -2;
    info->SellOffset = 3;
    info->WinningTrades = c.w;
    info->LosingTrades = c.l;
    info->Score = c.w - c.l;
    EXPECT_EQ(info->Description(), c.want);
  }

  auto source = TSimpleStrategyInfo::Create();
  source->BuyOffset = 1;
  source->Lines = {"a", "b"};
  auto copy = TSimpleStrategyInfo::CreateCopy(*source);
  source->Lines.clear();
  EXPECT_EQ(copy->BuyOffset, 1);
  EXPECT_EQ(copy->Lines, (std::vector<std::string>{"a", "b"}));
}

TEST_F(SimpleStrategyTest, ProfitSearchKeepsTheFirstOfEqualPairs) {
  // A flat history: no pair trades, every capital factor is 1.0, so the
  // first pair tried wins.
  Prepare(std::vector<double>(40, 50.0), {20});
  t_.BoxLow = -10;
  t_.BoxHigh = 10;
  std::vector<std::int32_t> gauges;
  TSimpleStrategyTester::TSearchHooks hooks;
  hooks.ShowGauge = [&](std::int32_t g) { gauges.push_back(g); };
  t_.Optimize(TStrategyCriterion::Profit, hooks);
  EXPECT_EQ(t_.Strategies.size(), 210u);  // N (2N + 1) for N = 10
  EXPECT_EQ(t_.BuyOffset, -10);
  EXPECT_EQ(t_.SellOffset, -9);
  ASSERT_FALSE(gauges.empty());
  EXPECT_EQ(gauges.front(), 1);
  EXPECT_EQ(gauges.back(), 100);
  for (const auto& r : t_.Strategies) EXPECT_TRUE(r->Lines.empty());

  // Nothing to try: (0, 0).
  t_.BoxLow = t_.BoxHigh = 4;
  t_.Optimize(TStrategyCriterion::Profit, {});
  EXPECT_TRUE(t_.Strategies.empty());
  EXPECT_EQ(t_.BuyOffset, 0);
  EXPECT_EQ(t_.SellOffset, 0);
}

TEST_F(SimpleStrategyTest, SearchesFindTheBestPairAndSortTheRecords) {
  // Rises to bar 10, then falls: the best long trade enters at the bottom
  // before the occurrence (bar 5) and leaves at the top.
  std::vector<double> closes = {10, 9, 8, 7, 6, 7, 8, 9, 10, 12, 11, 10, 9, 8, 7, 6};
  Prepare(closes, {5});
  t_.BoxLow = -3;
  t_.BoxHigh = 5;
  t_.Optimize(TStrategyCriterion::Profit, {});
  EXPECT_EQ(t_.BuyOffset, 0);
  EXPECT_EQ(t_.SellOffset, 5);
  // Sorted by |score|, largest first; equal scores in creation order.
  for (std::size_t i = 1; i < t_.Strategies.size(); ++i) {
    const auto& a = *t_.Strategies[i - 1];
    const auto& b = *t_.Strategies[i];
    ASSERT_GE(std::fabs(a.Score), std::fabs(b.Score));
    if (std::fabs(a.Score) == std::fabs(b.Score)) {
      EXPECT_TRUE(a.BuyOffset < b.BuyOffset ||
                  (a.BuyOffset == b.BuyOffset && a.SellOffset < b.SellOffset));
    }
  }

  // The risk search counts winners: the first winning pair in search order
  // (entry at bar 2, 9, exit at bar 9, 10) beats every later win. Each
  // record keeps its pair's transaction lines.
  t_.Optimize(TStrategyCriterion::Risk, {});
  EXPECT_EQ(t_.BuyOffset, -3);
  EXPECT_EQ(t_.SellOffset, 4);
  for (const auto& r : t_.Strategies) ASSERT_FALSE(r->Lines.empty());
}

TEST_F(SimpleStrategyTest, BreakKeepsTheRecordsMadeSoFar) {
  Prepare(test::RisingCloses(30), {15});
  t_.BoxLow = -5;
  t_.BoxHigh = 5;
  int passes = 0;
  TSimpleStrategyTester::TSearchHooks hooks;
  hooks.ProcessEvents = [&] {
    if (++passes == 3) t_.BreakFlag = true;
  };
  t_.Optimize(TStrategyCriterion::Profit, hooks);
  EXPECT_EQ(t_.Strategies.size(), 3u);
  // Pairs (-5, -4) and (-5, -3) were judged; the third only recorded.
  EXPECT_EQ(t_.BuyOffset, -5);
  EXPECT_EQ(t_.SellOffset, -3);
  // The next search starts afresh.
  t_.Optimize(TStrategyCriterion::Profit, {});
  EXPECT_EQ(t_.Strategies.size(), 55u);
  EXPECT_FALSE(t_.BreakFlag);
}

TEST_F(SimpleStrategyTest, MoveListsByDateOrBySize) {
  // Moves from bar 2, 4, 6, 8 to the next bar: +10 %, +20 %, -5 %, +10 %.
  Prepare({1, 10, 11, 10, 12, 20, 19, 10, 11, 11}, {2, 4, 6, 8});
  t_.BuyOffset = 0;
  t_.SellOffset = 1;
  t_.ComputeTradeStatistics();
  t_.FillMoveLists(false);
  ASSERT_EQ(t_.UpList.size(), 3u);
  ASSERT_EQ(t_.DownList.size(), 1u);
  EXPECT_EQ(t_.UpList[0].Moment, BarMoment(2));
  EXPECT_NEAR(t_.DownList[0].Move, 0.05, 1e-12);
  t_.ClearMoveLists();
  t_.FillMoveLists(true);
  ASSERT_EQ(t_.UpList.size(), 3u);
  EXPECT_NEAR(t_.UpList[0].Move, 0.2, 1e-12);
  EXPECT_EQ(t_.UpList[0].Moment, BarMoment(4));
  // Equal moves keep occurrence order.
  EXPECT_EQ(t_.UpList[1].Moment, BarMoment(2));
  EXPECT_EQ(t_.UpList[2].Moment, BarMoment(8));
}

}  // namespace
}  // namespace pendrel
