// The efficiency test of an event's occurrences over a small history whose
// bar i lies at grid bar i: profiles in both modes, the sample, the control
// moments, the trade listings and the up/down test.
#include "event_stats/efficiency/efficiency_test.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "close_price_table.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/uniform_random.h"
#include "foundation/program/program_flags.h"

namespace pendrel {
namespace {

using test::BarMoment;
using test::RisingFrom100;

class EfficiencyTestTest : public test::ClosePriceTableTest {
 protected:
  // Occurrences at the given bars (0: an occurrence without a moment).
  TEfficiencyTest& Make(const std::vector<std::int32_t>& bars, std::int32_t k = 10) {
    test_ = std::make_unique<TEfficiencyTest>(table_);
    test_->Event.CM = 1;
    test_->LineTemplate = "%g->%g=%g";
    test_->K = k;
    test_->ResetIntervalToHistory();
    test::AddOccurrences(test_->Hits, bars);
    ProgramRandom().Seed(7);
    test_->MakeControlMoments(ProgramRandom());
    return *test_;
  }

  std::unique_ptr<TEfficiencyTest> test_;
};

TEST_F(EfficiencyTestTest, RisingHistoryGivesProfileKInPoints) {
  Program().Effic_Test_Value_Kind1 = 1;
  Fresh(RisingFrom100(60));
  for (const TOffsetMode mode : {TOffsetMode::Time, TOffsetMode::PriceBars}) {
    SCOPED_TRACE(mode == TOffsetMode::Time ? "Time" : "Price Bars");
    TEfficiencyTest& t = Make({15, 30, 0, 45});
    t.Mode = mode;
    std::vector<std::int32_t> percents;
    EXPECT_TRUE(t.ComputeProfile([&](std::int32_t p) {
      percents.push_back(p);
      return true;
    }));
    for (std::int32_t k = -10; k <= 10; ++k) {
      EXPECT_DOUBLE_EQ(t.Profile[k], k) << k;
      EXPECT_EQ(t.Counts[k], 3) << k;
    }
    EXPECT_EQ(t.SampleSize, 3);
    EXPECT_EQ(t.Occurrences, 4);
    ASSERT_TRUE(t.Series[1]);
    EXPECT_DOUBLE_EQ(t.Series[1]->GetValue(-4), -4);
    EXPECT_TRUE(IsMissing(t.Series[2]->GetValue(0)));
    // After each offset, 1 .. 100 per cent.
    ASSERT_EQ(percents.size(), 21u);
    EXPECT_EQ(percents.front(), 100 / 21);
    EXPECT_EQ(percents.back(), 100);
  }
}

TEST_F(EfficiencyTestTest, ControlMomentsRepeatWithTheSeedAndStayInTheTable) {
  Fresh(RisingFrom100(60));
  TEfficiencyTest& t = Make({15, 30, 45});
  const std::vector<std::string> first = t.ControlMoments[0];
  ASSERT_EQ(first.size(), 3u);
  EXPECT_EQ(t.ControlMoments[1].size(), 3u);
  EXPECT_NE(t.ControlMoments[0], t.ControlMoments[1]);
  for (const auto& list : t.ControlMoments)
    for (const std::string& text : list) {
      EXPECT_EQ(text.size(), 15u);
      const double m = std::strtod(text.c_str(), nullptr);
      EXPECT_GE(m, BarMoment(1));
      EXPECT_LE(m, BarMoment(60));
    }
  ProgramRandom().Seed(7);
  t.MakeControlMoments(ProgramRandom());
  EXPECT_EQ(t.ControlMoments[0], first);
  // A rising history rises at random moments too.
  Program().Effic_Test_Value_Kind1 = 1;
  t.ComputeProfile(nullptr);
  for (std::int32_t k = -10; k <= 10; ++k)
    if (t.ControlCounts[k] > 0) {
      EXPECT_NEAR(t.ControlProfile[k], k, 1.0) << k;
    }
}

TEST_F(EfficiencyTestTest, TooFewSlotsOrNoOccurrencesLeaveZeros) {
  // K = 10 needs 20 slots; with exactly 20 the computation runs, though no
  // occurrence can lie K bars from both ends.
  for (const std::int32_t n : {19, 20}) {
    SCOPED_TRACE(n);
    Fresh(RisingFrom100(n));
    TEfficiencyTest& t = Make({10});
    t.ComputeProfile(nullptr);
    EXPECT_EQ(t.Occurrences, n == 20 ? 1 : 0);
    EXPECT_EQ(t.Series.size(), n == 20 ? 1u : 0u);
    for (std::int32_t k = -10; k <= 10; ++k) EXPECT_EQ(t.Profile[k], 0);
    EXPECT_EQ(t.SampleSize, 0);
  }
  // An event that does not happen at single moments has no occurrences.
  TEfficiencyTest& t = Make({});
  t.ComputeProfile(nullptr);
  for (std::int32_t k = -10; k <= 10; ++k) EXPECT_EQ(t.Profile[k], 0);
  EXPECT_EQ(t.SampleSize, 0);
}

TEST_F(EfficiencyTestTest, OccurrenceNearTheLastBarCountsInTheSampleOnly) {
  // 30 bars of history on a grid of 40 slots; K = 5.
  Program().Effic_Test_Value_Kind1 = 1;
  Fresh(RisingFrom100(30), 40);
  TEfficiencyTest& t = Make({28}, 5);
  t.ComputeProfile(nullptr);
  EXPECT_EQ(t.SampleSize, 1);
  EXPECT_EQ(t.Counts[2], 1);
  EXPECT_EQ(t.Counts[3], 0);
  EXPECT_EQ(t.Profile[3], 0);
}

TEST_F(EfficiencyTestTest, MissingPricesAndZeroPricesAreNotCounted) {
  std::vector<double> closes = RisingFrom100(40);
  closes[19] = kMissing;  // bar 20
  closes[24] = 0;         // bar 25
  Fresh(closes);
  TEfficiencyTest& t = Make({15, 25}, 5);
  t.ComputeProfile(nullptr);
  // Bar 15 + 5 is missing; bar 25 has a price of 0: no change counts from it.
  EXPECT_EQ(t.Counts[5], 0);
  EXPECT_EQ(t.Counts[4], 1);
  EXPECT_TRUE(IsMissing(t.Series[1]->GetValue(1)));
}

TEST_F(EfficiencyTestTest, DragListsTradesInOrderAndTestsThem) {
  Fresh(RisingFrom100(60));
  TEfficiencyTest& t = Make({15, 20, 25, 30, 35, 40, 45});
  t.ComputeProfile(nullptr);
  t.Entry = 3;  // pressed on 3
  t.ListTrades(-2, true);
  EXPECT_EQ(t.Entry, -2);
  EXPECT_EQ(t.Exit, 3);
  ASSERT_EQ(t.Trades.size(), 7u);
  // Close of the bar at or before each end.
  EXPECT_EQ(t.Trades[0].EntryPrice, 100 + 12);
  EXPECT_EQ(t.Trades[0].ExitPrice, 100 + 17);
  EXPECT_DOUBLE_EQ(t.Trades[0].EntryMoment, BarMoment(13));
  EXPECT_DOUBLE_EQ(t.Trades[0].Occurrence, BarMoment(15));
  EXPECT_EQ(t.TradeLines[0], "112->117=5");
  EXPECT_EQ(t.Rises, 7);
  EXPECT_EQ(t.Falls, 0);
  // Every pair of a rising history rises: all 7 expected to rise.
  EXPECT_EQ(t.BaseRiseShare, 100);
  EXPECT_EQ(t.ExpectedRises, 7);
  EXPECT_EQ(t.ExpectedFalls, 0);
  EXPECT_EQ(t.UpDown.FirstOffset, -2);
  EXPECT_EQ(t.UpDown.SecondOffset, 3);
  EXPECT_EQ(t.UpDownText, "...");
  // Fewer than 10 occurrences: cells of 36.
  EXPECT_EQ(t.Distribution.LastCell, 1500 / 360);
  // Per cent changes of a rising history: every move is a rise.
  ASSERT_EQ(t.Moves.size(), 7u);
  for (const float m : t.Moves) EXPECT_TRUE(m > 0 && !IsMissing(m)) << m;
}

TEST_F(EfficiencyTestTest, ReleaseWherePressedListsBarMovesAndOffThePointsClears) {
  std::vector<double> closes = RisingFrom100(40);
  closes[20] = closes[19];  // bar 21 repeats bar 20
  Fresh(closes);
  TEfficiencyTest& t = Make({18, 25});
  t.ComputeProfile(nullptr);
  t.Entry = 2;
  t.ListTrades(2, true);
  EXPECT_EQ(t.Entry, kNoOffset);
  ASSERT_EQ(t.Trades.size(), 2u);
  EXPECT_EQ(t.TradeLines[0], "*****");
  EXPECT_EQ(t.TradeLines[1], "126->127=1");
  EXPECT_DOUBLE_EQ(t.Trades[1].EntryMoment, BarMoment(27));
  EXPECT_EQ(t.Rises + t.Falls + t.ExpectedRises + t.ExpectedFalls, 0);

  t.Entry = 2;
  t.ListTrades(kNoOffset, true);
  EXPECT_EQ(t.Entry, kNoOffset);
  EXPECT_EQ(t.Exit, kNoOffset);
  EXPECT_TRUE(t.Trades.empty());
  EXPECT_TRUE(t.TradeLines.empty());
}

TEST_F(EfficiencyTestTest, WindowRelistsItsOwnOffsetsInPriceBars) {
  Fresh(RisingFrom100(60));
  TEfficiencyTest& t = Make({15, 30, 45});
  t.Mode = TOffsetMode::PriceBars;
  t.ComputeProfile(nullptr);
  t.Entry = 0;
  t.Exit = 1;
  t.ListTrades(kNoOffset, false);
  ASSERT_EQ(t.Trades.size(), 3u);
  EXPECT_EQ(t.Trades[2].EntryPrice, 144);
  EXPECT_EQ(t.Trades[2].ExitPrice, 145);
  EXPECT_EQ(t.Entry, 0);
  EXPECT_EQ(t.Exit, 1);
}

}  // namespace
}  // namespace pendrel
