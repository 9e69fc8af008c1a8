#include "astro_events/per_bar/dynamic_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "fake_progress.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/real6.h"
#include "price/history/price_history.h"
#include "program_state.h"

namespace pendrel {
namespace {

using TableTest = test::ProgramStateTest;

using test::FakeProgress;

bool IsEmpty(const TDynamicBar& bar) {
  return IsMissing(Real6ToDouble(bar.Longitudes[0])) &&
         IsMissing(Real6ToDouble(bar.Longitudes[39])) && IsMissing(bar.Arrays[0][0]) &&
         IsMissing(bar.Arrays[5][14]) && bar.HourRuler == 100 && bar.LunarDay == 100;
}

// Every slot from -100 to N + 102 holds an empty record, and none beyond.
void ExpectEverySlotEmpty(const TFindDynamic& table) {
  const std::int32_t n = table.Positions();
  for (std::int32_t i = -kBarsBefore; i <= n + kBarsAfter; ++i) {
    ASSERT_NE(table.Bar(i), nullptr) << i;
    ASSERT_TRUE(IsEmpty(*table.Bar(i))) << i;
  }
  EXPECT_EQ(table.Bar(-kBarsBefore - 1), nullptr);
  EXPECT_EQ(table.Bar(n + kBarsAfter + 1), nullptr);
}

TEST_F(TableTest, CreatedOnTheProgramBarCountWithEmptyRecordsAndMarks) {
  TFindDynamic table;
  EXPECT_EQ(table.Positions(), 100);
  EXPECT_EQ(DynamicBarCount(), 100);
  EXPECT_EQ(table.EventCount(), 0);
  ExpectEverySlotEmpty(table);
  EXPECT_EQ(table.Bar(0)->Mark, -1.0);
  EXPECT_EQ(table.Bar(1)->Mark, 1.0);
  EXPECT_EQ(table.Bar(100)->Mark, 1.0);
  EXPECT_TRUE(table.MarkedIntervals.empty());
  EXPECT_FALSE(table.BarsFilled);
  EXPECT_FALSE(table.SeriesAdded);
  for (const TEventsWeightArray& w : table.WeightArrays) {
    EXPECT_TRUE(w.Values.empty());
    EXPECT_EQ(w.Names.Count(), 0);
  }
  // The history starts with a day's step and no bars.
  EXPECT_EQ(table.History().BarCount(), 0);
  EXPECT_DOUBLE_EQ(table.History().TimeTick, 2.737850787e-05);
}

TEST_F(TableTest, ConversionsOverFiveBars) {
  TFindDynamic table;
  ASSERT_EQ(table.Reallocate(5), TReallocation::Done);
  // A step of 1 between bars: bar b lies at 9 + b.
  table.SetTimeRange(10, 14);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    double moment;
    std::int32_t bar, clamped, nearest;
  };
  const Case cases[] = {
      {"first moment", 10, 1, 1, 1},
      {"last moment", 14, -1, 5, 5},
      {"inside", 12, 3, 3, 3},
      {"just before the last", 13.99, 5, 5, 5},
      // Ties of the nearest bar go to the even number: 1 + round(0.5) = 1.
      {"tie below", 10.5, 1, 1, 1},
      {"tie above", 11.5, 2, 2, 3},
      {"before", 9.5, -1, 1, -1},
      {"after", 14.5, -1, 5, -1},
      {"missing value", kMissing, -1, 5, -1},
      {"far before", -1e300, -1, 1, -1},
      {"NaN", nan, -1, 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(table.BarOfTime(c.moment), c.bar);
    EXPECT_EQ(table.BarOfTimeClamped(c.moment), c.clamped);
    EXPECT_EQ(table.NearestBarOfTime(c.moment), c.nearest);
  }
  // Bars outside 1..N extrapolate the grid by one step each.
  EXPECT_DOUBLE_EQ(table.TimeOfBar(1), 10);
  EXPECT_DOUBLE_EQ(table.TimeOfBar(5), 14);
  EXPECT_DOUBLE_EQ(table.TimeOfBar(0), 9);
  EXPECT_DOUBLE_EQ(table.TimeOfBar(6), 15);
  EXPECT_DOUBLE_EQ(table.TimeOfBar(-100), -91);
  // The price windows see the same grid through the base interface.
  const TPerBarTable& base = table;
  for (std::int32_t p : {-100, 0, 1, 3, 5, 6, 107})
    EXPECT_EQ(base.PositionMoment(p), table.TimeOfBar(p)) << p;
}

TEST_F(TableTest, DegenerateGrids) {
  TFindDynamic table;
  // One bar: every bar lies at the first moment.
  ASSERT_EQ(table.Reallocate(1), TReallocation::Done);
  table.SetTimeRange(10, 20);
  for (std::int32_t b : {-100, 0, 1, 2, 103}) EXPECT_EQ(table.TimeOfBar(b), 10) << b;
  EXPECT_EQ(table.NearestBarOfTime(20), 1);
  EXPECT_EQ(table.BarOfTimeClamped(20), 1);

  // The first moment equal to the last: bar 1 there, no bar elsewhere, and
  // no division by zero.
  ASSERT_EQ(table.Reallocate(3), TReallocation::Done);
  table.SetTimeRange(10, 10);
  EXPECT_EQ(table.BarOfTime(10), 1);
  EXPECT_EQ(table.NearestBarOfTime(10), 1);
  EXPECT_EQ(table.BarOfTimeClamped(10), 1);
  for (double m : {9.0, 11.0, kMissing, std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_EQ(table.BarOfTime(m), -1) << m;
    EXPECT_EQ(table.NearestBarOfTime(m), -1) << m;
    EXPECT_FALSE(table.TimeInMarkedInterval(m)) << m;
  }
  EXPECT_EQ(table.BarOfTimeClamped(9), 1);
  EXPECT_EQ(table.BarOfTimeClamped(11), 3);
  EXPECT_EQ(table.TimeOfBar(3), 10);
}

TEST_F(TableTest, MarkedIntervalsAndFlags) {
  TFindDynamic table;
  ASSERT_EQ(table.Reallocate(5), TReallocation::Done);
  table.SetTimeRange(10, 14);
  for (std::int32_t b = -1; b <= 7; ++b) EXPECT_FALSE(table.InMarkedInterval(b)) << b;

  const std::vector<std::uint8_t> flags = {0, 1, 1, 0, 1};
  table.FlagsToMarkedIntervals(flags);
  EXPECT_EQ(table.MarkedIntervals,
            (std::vector<TMarkedInterval>{{2, 3}, {5, 5}}));  // a run at bar N ends there
  EXPECT_TRUE(table.InMarkedInterval(3));
  EXPECT_FALSE(table.InMarkedInterval(4));
  // The nearest bar decides for a moment.
  EXPECT_TRUE(table.TimeInMarkedInterval(11.4));
  EXPECT_FALSE(table.TimeInMarkedInterval(12.6));
  EXPECT_TRUE(table.TimeInMarkedInterval(14));
  EXPECT_FALSE(table.TimeInMarkedInterval(14.1));

  // A run reaching bar N through non-zero flags; a run opened by another
  // value than 1 is none; flags missing past the span's end count as 0.
  table.FlagsToMarkedIntervals(std::vector<std::uint8_t>{2, 1, 2, 2, 2});
  EXPECT_EQ(table.MarkedIntervals, (std::vector<TMarkedInterval>{{2, 5}}));
  table.FlagsToMarkedIntervals(std::vector<std::uint8_t>{1, 1});
  EXPECT_EQ(table.MarkedIntervals, (std::vector<TMarkedInterval>{{1, 2}}));
}

TEST_F(TableTest, FlagsMergeTouchingAndOverlappingIntervals) {
  TFindDynamic table;
  ASSERT_EQ(table.Reallocate(10), TReallocation::Done);
  table.MarkedIntervals = {{2, 4}, {5, 5}, {4, 7}, {9, 12}, {-3, 0}};
  std::vector<std::uint8_t> flags(16, 7);
  table.MarkedBarsToFlags(flags);
  EXPECT_EQ(flags, (std::vector<std::uint8_t>{0, 1, 1, 1, 1, 1, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0}));
  table.FlagsToMarkedIntervals(flags);
  EXPECT_EQ(table.MarkedIntervals, (std::vector<TMarkedInterval>{{2, 7}, {9, 10}}));
}

TEST_F(TableTest, MoreRunsThanTheOldStoreHeld) {
  TFindDynamic table;
  ASSERT_EQ(table.Reallocate(40'000), TReallocation::Done);
  std::vector<std::uint8_t> flags(40'000, 0);
  for (std::size_t i = 0; i < flags.size(); i += 2) flags[i] = 1;
  table.FlagsToMarkedIntervals(flags);
  ASSERT_EQ(table.MarkedIntervals.size(), 20'000u);
  EXPECT_EQ(table.MarkedIntervals.back(), (TMarkedInterval{39'999, 39'999}));
}

TEST_F(TableTest, ReallocationKeepsOrReplacesTheRecords) {
  TFindDynamic table;
  ASSERT_EQ(table.Reallocate(5), TReallocation::Done);
  EXPECT_EQ(DynamicBarCount(), 5);
  table.MarkedIntervals = {{1, 2}};
  table.BarsFilled = true;
  TDynamicBar* const first_record = table.Bar(-100);
  table.Bar(3)->Longitudes[0] = *DoubleToReal6(123.5);
  table.Bar(107)->Arrays[2][1] = 4;

  // The same count: the same records, set back to their empty state.
  ASSERT_EQ(table.Reallocate(5), TReallocation::Done);
  EXPECT_EQ(table.Positions(), 5);
  EXPECT_EQ(table.Bar(-100), first_record);
  EXPECT_TRUE(table.MarkedIntervals.empty());
  EXPECT_FALSE(table.BarsFilled);
  ExpectEverySlotEmpty(table);

  ASSERT_EQ(table.Reallocate(1000), TReallocation::Done);
  EXPECT_EQ(DynamicBarCount(), 1000);
  ExpectEverySlotEmpty(table);
  EXPECT_EQ(table.EstimatedSize(), 1003 * 658);
  ASSERT_EQ(table.Reallocate(1000, 1), TReallocation::Done);
  EXPECT_EQ(table.EstimatedSize(), 1003 * (24 + 658));

  // Counts the table cannot hold change nothing.
  table.MarkedIntervals = {{1, 2}};
  for (auto [bars, events] : {std::pair{0, 0}, {-5, 0}, {10'000'001, 0}, {10, 2}, {10, -1}}) {
    EXPECT_EQ(table.Reallocate(bars, events), TReallocation::Refused) << bars << " " << events;
    EXPECT_EQ(table.Positions(), 1000);
    EXPECT_EQ(DynamicBarCount(), 1000);
    EXPECT_EQ(table.MarkedIntervals.size(), 1u);
  }
}

TEST_F(TableTest, EstimatedSizeNeedsSixtyFourBits) {
  // Ten million bars of 658 bytes pass 2^31 by far.
  EXPECT_EQ(EstimatedTableSize(0, 10'000'000, 0), std::int64_t{10'000'003} * 658);
  EXPECT_GT(EstimatedTableSize(0, 10'000'000, 0), std::int64_t{1} << 32);
  EXPECT_EQ(EstimatedTableSize(250'000, 3'500'000, 1), 1'000'000 + std::int64_t{3'500'003} * 682);

  TFindDynamic table;
  for (int i = 0; i < 3; ++i) table.History().AddBar(std::make_unique<TSingle_Time_Set>());
  ASSERT_EQ(table.Reallocate(7), TReallocation::Done);
  EXPECT_EQ(table.EstimatedSize(), EstimatedTableSize(3, 7, 0));
}

TEST_F(TableTest, ProgressShowsTheAllocation) {
  TFindDynamic table;
  FakeProgress progress;
  ASSERT_EQ(table.Reallocate(1000, 0, &progress), TReallocation::Done);
  EXPECT_EQ(progress.lines, (std::vector<std::string>{"", "Allocate memory ..."}));
  // Slots -100, -50, ..., 1100: the gauge from 0 rises to 100 and never
  // leaves 0..100; the memory load at -500 ... 1000.
  ASSERT_EQ(progress.gauge.size(), 25u);
  EXPECT_EQ(progress.gauge.front(), 0);
  EXPECT_EQ(progress.gauge[12], 49);  // slot 500 of 1002
  EXPECT_EQ(progress.gauge.back(), 100);
  EXPECT_TRUE(std::is_sorted(progress.gauge.begin(), progress.gauge.end()));
  ASSERT_EQ(progress.captions.size(), 3u);  // slots 0, 500 and 1000
  const std::string& caption = progress.captions[0];
  EXPECT_EQ(caption.rfind("Use ", 0), 0u) << caption;
  EXPECT_EQ(caption.substr(caption.size() - 8), "% memory") << caption;
  EXPECT_TRUE(progress.closed);
  EXPECT_EQ(table.Positions(), 1000);
  ExpectEverySlotEmpty(table);
}

TEST_F(TableTest, AbortKeepsAtLeastOneBarAndEverySlot) {
  struct Case {
    const char* name;
    int abort_at;  // the n-th question: slots -100, -50, 0, 50, ...
    std::int32_t bars;
  };
  // At slot 50 fewer slots are set up than one bar needs; at slot 500 the
  // bars are those whose spare slots are all there.
  for (const Case& c : {Case{"slot 50", 4, 1}, Case{"slot 500", 13, 398}}) {
    SCOPED_TRACE(c.name);
    TFindDynamic table;
    table.History().AddBar(std::make_unique<TSingle_Time_Set>());
    FakeProgress progress(c.abort_at);
    EXPECT_EQ(table.Reallocate(1000, 0, &progress), TReallocation::Aborted);
    EXPECT_EQ(table.Positions(), c.bars);
    EXPECT_EQ(DynamicBarCount(), c.bars);
    EXPECT_TRUE(progress.closed);
    EXPECT_EQ(table.History().BarCount(), 0);
    ExpectEverySlotEmpty(table);
    // The next reallocation of the same count sets up every slot.
    ASSERT_EQ(table.Reallocate(1000), TReallocation::Done);
    ExpectEverySlotEmpty(table);
  }
}

TEST_F(TableTest, FailedAllocationLeavesOneBar) {
  TFindDynamic table;
  ASSERT_EQ(table.Reallocate(50), TReallocation::Done);
  table.SetTimeRange(10, 20);
  TFindDynamic::FailNextAllocationForTests();
  FakeProgress progress;
  EXPECT_EQ(table.Reallocate(2'000, 0, &progress), TReallocation::OutOfMemory);
  EXPECT_EQ(progress.messages, (std::vector<std::string>{"Out of memory !"}));
  EXPECT_EQ(table.Positions(), 1);
  EXPECT_EQ(DynamicBarCount(), 1);
  ExpectEverySlotEmpty(table);
  EXPECT_EQ(table.EstimatedSize(), EstimatedTableSize(0, 1, 0));
  // The grid still converts.
  EXPECT_EQ(table.NearestBarOfTime(20), 1);
  // And a later reallocation gets its records.
  EXPECT_EQ(table.Reallocate(2'000), TReallocation::Done);
  ExpectEverySlotEmpty(table);
}

TEST_F(TableTest, BarMarks) {
  TFindDynamic table;
  ASSERT_EQ(table.Reallocate(4), TReallocation::Done);
  table.SetBarMarks(0.0);
  EXPECT_EQ(table.Bar(0)->Mark, -1.0);
  for (std::int32_t b = 1; b <= 4; ++b) EXPECT_EQ(table.Bar(b)->Mark, 0.0) << b;
  EXPECT_EQ(table.Bar(5)->Mark, 1.0);
}

}  // namespace
}  // namespace pendrel
