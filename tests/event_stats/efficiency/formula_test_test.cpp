// The efficiency test of the events formula over a small history whose bar
// i lies at grid bar i, the formula's result set by hand: the profile in
// both counting modes, the listings, the statistics and the learning border.
#include "event_stats/efficiency/formula_test.h"

#include <gtest/gtest.h>

#include <vector>

#include "astro_events/per_bar/weight_arrays.h"
#include "close_price_table.h"
#include "foundation/math/missing_value.h"
#include "price/history/price_history.h"

namespace pendrel {
namespace {

using test::BarMoment;
using test::RisingFrom100;

class FormulaTestTest : public test::ClosePriceTableTest {
 protected:
  // The formula holds at the given slots.
  TFormulaEfficiencyTest& Make(const std::vector<std::int32_t>& slots, std::int32_t k = 5) {
    std::vector<float>& result = table_.WeightArrays[kModelCurveArray].Values;
    result.assign(static_cast<std::size_t>(table_.Positions()) + 2, 0);
    for (const std::int32_t s : slots) result[static_cast<std::size_t>(s)] = 1;
    test_ = std::make_unique<TFormulaEfficiencyTest>(table_);
    test_->LineTemplate = "%g->%g=%g";
    test_->K = k;
    test_->ResetTestedInterval();
    test_->FindEventBars();
    return *test_;
  }
  std::unique_ptr<TFormulaEfficiencyTest> test_;
};

TEST_F(FormulaTestTest, UnchangedPriceGivesOneEverywhere) {
  Fresh(std::vector<double>(40, 50.0));
  for (const TFormulaOffsetMode mode :
       {TFormulaOffsetMode::AbsoluteTime, TFormulaOffsetMode::TradeDays}) {
    TFormulaEfficiencyTest& t = Make({10, 20, 30});
    t.Mode = mode;
    EXPECT_TRUE(t.ComputeProfile(nullptr));
    EXPECT_EQ(t.EventBars, 3);
    for (std::int32_t k = -5; k <= 5; ++k) {
      EXPECT_DOUBLE_EQ(t.Profile[k], 1.0) << k;
      EXPECT_EQ(t.Counts[k], 3) << k;
    }
  }
}

TEST_F(FormulaTestTest, TradeDaysCountPriceBarsAcrossAGap) {
  Fresh(RisingFrom100(40));
  table_.History().DeleteBar(20);  // no price bar at grid bar 20
  table_.History().ComputeTimeRange();
  TFormulaEfficiencyTest& t = Make({19});
  t.Proportional = false;
  t.Mode = TFormulaOffsetMode::TradeDays;
  t.ComputeProfile(nullptr);
  // The bar after the event bar's is grid bar 21 (close 120).
  EXPECT_EQ(t.Profile[1], 120);
  EXPECT_EQ(t.Profile[-1], 117);
  t.Mode = TFormulaOffsetMode::AbsoluteTime;
  t.ComputeProfile(nullptr);
  EXPECT_EQ(t.Profile[2], 120);
  EXPECT_EQ(t.Profile[0], 118);
}

// Each event bar's series holds, at every offset, the Close that many price
// bars on from its nearest bar over the Close there, and nothing where the
// offset runs past the history: across a gap, and with the grid going on
// after the last price bar.
TEST_F(FormulaTestTest, TradeDaysSeriesFollowTheHistorysBarOffsets) {
  Fresh(RisingFrom100(30), 40);
  table_.History().DeleteBar(20);
  table_.History().ComputeTimeRange();
  const TTime_Set& history = table_.History();
  TFormulaEfficiencyTest& t = Make({8, 19, 27, 33});
  t.Mode = TFormulaOffsetMode::TradeDays;
  ASSERT_TRUE(t.ComputeProfile(nullptr));
  std::int32_t missing = 0;
  for (const std::int32_t slot : {8, 19, 27, 33}) {
    const double m = table_.TimeOfBar(slot);
    const double at = history.FieldValueAtBarTime(3, 0, m);
    ASSERT_NE(t.Series[static_cast<std::size_t>(slot)], nullptr) << slot;
    for (std::int32_t k = -5; k <= 5; ++k) {
      const double a = history.FieldValueAtBarOffset(3, 0, k, m);
      const double got = t.Series[static_cast<std::size_t>(slot)]->GetValue(k);
      if (IsMissing(a)) {
        EXPECT_TRUE(IsMissing(got)) << slot << " " << k;
        ++missing;
      } else {
        EXPECT_NEAR(got, a / at, 1e-9) << slot << " " << k;
      }
    }
  }
  EXPECT_GT(missing, 0);  // some offsets of slot 33 run past the last price bar
}

TEST_F(FormulaTestTest, TooFewSlotsKeepZeros) {
  Fresh(RisingFrom100(9));
  TFormulaEfficiencyTest& t = Make({5});
  t.ComputeProfile(nullptr);
  EXPECT_EQ(t.EventBars, 0);
  for (std::int32_t k = -5; k <= 5; ++k) EXPECT_EQ(t.Profile[k], 0);
}

TEST_F(FormulaTestTest, DragListsTradesAndTestsTheirDirections) {
  Fresh(RisingFrom100(60));
  TFormulaEfficiencyTest& t = Make({15, 30, 45, 58});
  t.ComputeProfile(nullptr);
  // Released off the points: the entry stays for the next release.
  t.Entry = 0;
  t.ListTrades(kNoOffset);
  EXPECT_EQ(t.Entry, 0);
  t.ListTrades(3);
  EXPECT_EQ(t.Exit, 3);
  // Slot 58 + 3 lies past the table: no trade.
  ASSERT_EQ(t.Trades.size(), 3u);
  EXPECT_EQ(t.TradeLines[0], "114->117=3");
  EXPECT_DOUBLE_EQ(t.Trades[0].EntryMoment, BarMoment(15));
  EXPECT_DOUBLE_EQ(t.Trades[0].Occurrence, BarMoment(15));
  EXPECT_EQ(t.Rises, 3);
  EXPECT_EQ(t.Falls, 0);
  EXPECT_EQ(t.ExpectedRises, 3);
  EXPECT_EQ(t.UpDownText, "...");
  // Moves of ratios, in per cent; cells of 10 whatever the count.
  EXPECT_NEAR(t.Moves[15], (117.0 / 114 - 1) * 100, 1e-4);
  EXPECT_TRUE(IsMissing(t.Moves[16]));
  EXPECT_EQ(t.Distribution.LastCell, 1500 / 100);

  // A click on one point lists the bar moves there.
  t.Entry = 2;
  t.ListTrades(2);
  EXPECT_EQ(t.Entry, kNoOffset);
  ASSERT_EQ(t.Trades.size(), 3u);  // slot 58 + 2 is the last slot
  EXPECT_EQ(t.TradeLines[0], "116->117=1");
  EXPECT_EQ(t.Rises + t.Falls + t.ExpectedRises + t.ExpectedFalls, 0);
}

TEST_F(FormulaTestTest, AbsoluteTimeTradesStayInsideTheTestedInterval) {
  Fresh(RisingFrom100(30));
  // Slot 2 - 1 is the first moment itself, not inside the interval.
  TFormulaEfficiencyTest& t = Make({2, 12});
  t.Mode = TFormulaOffsetMode::AbsoluteTime;
  t.ComputeProfile(nullptr);
  t.Entry = -1;
  t.ListTrades(2);
  ASSERT_EQ(t.Trades.size(), 1u);
  EXPECT_EQ(t.Trades[0].EntryPrice, 110);
  EXPECT_EQ(t.Trades[0].ExitPrice, 113);
  EXPECT_EQ(t.Rises, 1);
}

TEST_F(FormulaTestTest, LearningBorderEndsTheTestedInterval) {
  Fresh(RisingFrom100(30));
  TFormulaEfficiencyTest& t = Make({});
  EXPECT_EQ(t.Interval.LastBar, 30);
  t.LbcSlot = 20;
  t.ResetTestedInterval();
  EXPECT_EQ(t.Interval.LastBar, 20);
  EXPECT_DOUBLE_EQ(t.Interval.End, BarMoment(20));
  EXPECT_DOUBLE_EQ(t.Interval.Start, BarMoment(1));
}

}  // namespace
}  // namespace pendrel
