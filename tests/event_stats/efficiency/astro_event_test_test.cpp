// The efficiency test of an astrological event over a small history whose
// bar i lies at grid bar i: graded flags from the event engine, profiles of
// both kinds with and without the trend, the listings and 'Min %'.
#include "event_stats/efficiency/astro_event_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "close_price_table.h"
#include "fake_progress.h"
#include "foundation/chart/chart_record.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/real6.h"
#include "foundation/program/program_flags.h"
#include "hypothesis_events.h"

namespace pendrel {
namespace {

using test::BarMoment;
using test::RisingFrom100;

class AstroEventTestTest : public test::ClosePriceTableTest {
 protected:
  // An instantaneous event with occurrences at the given bars (0: one
  // without a moment).
  TAstroEventTest& Instant(const std::vector<std::int32_t>& bars, std::int32_t k = 10) {
    test_ = std::make_unique<TAstroEventTest>(table_);
    test_->Event.CM = 1;
    test_->LineTemplate = "%g->%g=%g";
    test_->K = k;
    test_->ResetIntervalToHistory();
    test::AddOccurrences(test_->Hits, bars);
    return *test_;
  }
  // A graded event holding at the given slots.
  TAstroEventTest& Graded(const std::vector<std::int32_t>& slots, std::int32_t k = 10) {
    test_ = std::make_unique<TAstroEventTest>(table_);
    test_->Event.CM = 0;
    test_->K = k;
    test_->ResetIntervalToHistory();
    test_->Flags.assign(static_cast<std::size_t>(table_.Positions()) + 1, 0);
    for (const std::int32_t s : slots) test_->Flags[static_cast<std::size_t>(s)] = 1;
    return *test_;
  }

  std::unique_ptr<TAstroEventTest> test_;
};

TEST_F(AstroEventTestTest, RisingHistoryGivesProfileKAndItsTrendRemoved) {
  Program().Effic_Test_Value_Kind1 = 1;
  Fresh(RisingFrom100(60));
  for (const bool instantaneous : {true, false}) {
    for (const bool smoothed : {false, true}) {
      SCOPED_TRACE(std::string(instantaneous ? "instantaneous" : "graded") +
                   (smoothed ? ", smoothed" : ""));
      TAstroEventTest& t = instantaneous ? Instant({15, 0, 30, 45}) : Graded({15, 30, 45});
      t.Smoothed = smoothed;
      EXPECT_TRUE(t.ComputeProfile(nullptr));
      for (std::int32_t k = -10; k <= 10; ++k) {
        const double expected = smoothed ? k - (10.0 + k) * 20 / 21 : k;
        EXPECT_NEAR(t.Profile[k], expected, 1e-12) << k;
        EXPECT_EQ(t.Counts[k], 3) << k;
      }
      EXPECT_EQ(t.Occurrences, instantaneous ? 4 : 0);
    }
  }
}

TEST_F(AstroEventTestTest, TooFewSlotsAndZeroPrices) {
  Fresh(RisingFrom100(19));
  TAstroEventTest& t = Instant({10});
  std::int32_t calls = 0;
  t.ComputeProfile([&](std::int32_t) { return ++calls > 0; });
  EXPECT_EQ(calls, 0);
  for (std::int32_t k = -10; k <= 10; ++k) EXPECT_EQ(t.Profile[k], 0);

  // A price of 0 at the event's bar: counted for a graded event, not for
  // an instantaneous one. A missing price skips the change.
  std::vector<double> closes = RisingFrom100(40);
  closes[19] = 0;        // bar 20
  closes[9] = kMissing;  // bar 10
  Fresh(closes);
  TAstroEventTest& g = Graded({20}, 5);
  g.ComputeProfile(nullptr);
  EXPECT_EQ(g.Counts[3], 1);
  EXPECT_EQ(g.Profile[3], 0);
  TAstroEventTest& i = Instant({20, 15}, 5);
  i.ComputeProfile(nullptr);
  EXPECT_EQ(i.Counts[3], 1);
  EXPECT_EQ(i.Counts[-5], 0);  // bar 10 is missing for the second
  EXPECT_TRUE(IsMissing(i.Series[0]->GetValue(3)));
}

TEST_F(AstroEventTestTest, ProgressStopsAfterAnOffset) {
  Fresh(RisingFrom100(60));
  TAstroEventTest& t = Instant({15, 30});
  std::vector<std::int32_t> percents;
  EXPECT_FALSE(t.ComputeProfile([&](std::int32_t p) {
    percents.push_back(p);
    return percents.size() < 3;
  }));
  EXPECT_EQ(percents.size(), 3u);
  EXPECT_EQ(t.Counts[-8], 2);
  EXPECT_EQ(t.Counts[-7], 0);
}

TEST_F(AstroEventTestTest, GradedFlagsComeFromTheEventEngine) {
  Fresh(RisingFrom100(30), 32);
  // Mars at 10 degrees a slot: Taurus 35..55 holds it at slots 4 and 5.
  test::FillHypothesisBars(table_, 32);
  TAstroEventTest t(table_);
  t.Event = test::MarsIn(5, 25);
  test::FakeProgress progress;
  t.FindEvent(&progress);
  ASSERT_EQ(t.Flags.size(), 33u);
  for (std::int32_t i = 1; i <= 32; ++i)
    EXPECT_EQ(t.Flags[static_cast<std::size_t>(i)] != 0, i == 4 || i == 5) << i;
  EXPECT_TRUE(progress.closed);
  EXPECT_EQ(progress.gauge.back(), 100);
  EXPECT_EQ(t.Hits.Count(), 0);
}

TEST_F(AstroEventTestTest, DragListsTradesAboveMinMove) {
  // Closes 100.. rising, with a flat stretch at bars 28..32.
  std::vector<double> closes = RisingFrom100(60);
  for (int b = 28; b <= 32; ++b) closes[static_cast<std::size_t>(b - 1)] = 127;
  Fresh(closes);
  TAstroEventTest& t = Instant({15, 30, 45, 0});
  t.ComputeProfile(nullptr);
  t.Entry = 3;
  t.ListTrades(-2);
  EXPECT_EQ(t.Entry, -2);
  EXPECT_EQ(t.Exit, 3);
  // Bar 30's trade runs 28 -> 33 (127 -> 132).
  ASSERT_EQ(t.Trades.size(), 3u);
  EXPECT_EQ(t.TradeLines[1], "127->132=5");
  EXPECT_EQ(t.Rises, 3);
  EXPECT_EQ(t.Falls, 0);
  // 4 occurrences, one without a moment: cells of 36, three moves.
  EXPECT_EQ(t.Distribution.LastCell, 1500 / 360);
  EXPECT_TRUE(IsMissing(t.Moves[3]));

  // 112 -> 117 moves 4.46 %, 127 -> 132 3.94 %, 142 -> 147 3.52 %.
  t.MinMove = 3.6;
  t.Entry = -2;
  t.ListTrades(3);
  ASSERT_EQ(t.Trades.size(), 2u);
  EXPECT_EQ(t.Trades[1].EntryPrice, 127);
}

TEST_F(AstroEventTestTest, ReleaseWherePressedOrOffThePoints) {
  std::vector<double> closes = RisingFrom100(40);
  closes[20] = closes[19];  // bar 21 repeats bar 20
  Fresh(closes);
  TAstroEventTest& t = Instant({18, 25});
  t.ComputeProfile(nullptr);
  t.Entry = 2;
  t.ListTrades(2);
  EXPECT_EQ(t.Entry, kNoOffset);
  EXPECT_EQ(t.Exit, kNoOffset);
  ASSERT_EQ(t.TradeLines.size(), 2u);
  EXPECT_EQ(t.TradeLines[0], "*****");
  EXPECT_EQ(t.TradeLines[1], "126->127=1");
  EXPECT_EQ(t.Rises + t.Falls, 0);

  t.Entry = 2;
  t.ListTrades(kNoOffset);
  EXPECT_EQ(t.Entry, kNoOffset);
  EXPECT_EQ(t.Exit, kNoOffset);
  EXPECT_TRUE(t.Trades.empty());
}

TEST_F(AstroEventTestTest, TenOccurrencesRegroupInCellsOfTen) {
  Fresh(RisingFrom100(80));
  TAstroEventTest& t = Instant({12, 17, 22, 27, 32, 37, 42, 47, 52, 57});
  t.ComputeProfile(nullptr);
  t.Entry = 0;
  t.ListTrades(4);
  EXPECT_EQ(t.Trades.size(), 10u);
  EXPECT_EQ(t.Distribution.LastCell, 1500 / 100);
}

}  // namespace
}  // namespace pendrel
