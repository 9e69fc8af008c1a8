/*
 * Checks the lowest and highest value computed for each field slot of a price history, over all
 * bars and over a time window. A slot's name and scale group steer the result: group 1 gets
 * margins, slots in group 5 share one range, and group 100 is fixed at 0 to 100 over the whole
 * history. Ranges are stored in the history object itself, so they must be computed again after a
 * name, group or bar changes.
 */
#include "price/series/field_ranges.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/program/program_flags.h"
#include "foundation/time/calendar.h"
#include "price/history/price_history.h"
#include "program_state.h"

namespace pendrel {
namespace {

using FieldRanges = test::ProgramStateTest;

// Bars a day apart; slot 3 (Close) takes `closes`, slot 6 `extra`.
void AddBars(TTime_Set& history, const std::vector<double>& closes,
             const std::vector<double>& extra = {}) {
  // Bar i gets the moment of day i + 1, so bars and days both count from 1. The time window test
  // relies on this.
  for (std::size_t i = 0; i < closes.size(); ++i) {
    auto bar = std::make_unique<TSingle_Time_Set>();
    bar->Moment = static_cast<double>(i + 1) * DayInCenturies;
    // Slots without a given value must read as missing, not as zero, or they would pull the
    // minimum down.
    bar->Fields.fill(kMissing);
    bar->Fields[kClose] = closes[i];
    if (i < extra.size()) bar->Fields[6] = extra[i];
    ASSERT_TRUE(history.AddBar(std::move(bar)));
  }
}

TEST_F(FieldRanges, MarginBelowKeepsTheSign) {
  EXPECT_EQ(MarginBelow(2.5, 100), 97.5);
  EXPECT_EQ(MarginBelow(25, 0.5), 0);
  // The full margin would give -5, so half of it is taken: 20 - 12.5 = 7.5. From 0.5 even a
  // reduced margin does not fit, and the result is 0. A negative value takes the full margin.
  EXPECT_EQ(MarginBelow(25, 20), 7.5);  // 25 / 2
  EXPECT_EQ(MarginBelow(3, 0), 0);
  EXPECT_EQ(MarginBelow(3, -10), -13);
}

TEST_F(FieldRanges, PriceScaleGetsMargins) {
  struct Case {
    double low, high, bottom, top;
  };
  // The bottom margin is 2.5% of the range and the top margin 3%. For 100 to 200 that gives 97.5
  // and 203. For 0.5 to 1000.5 the bottom margin of 25 would cross zero, so the bottom is 0. Equal
  // low and high have no range and get no margin.
  for (const Case& c :
       {Case{100, 200, 97.5, 203}, Case{0.5, 1000.5, 0, 1030.5}, Case{50, 50, 50, 50}}) {
    TTime_Set history(10, DayInCenturies);
    // The missing value in the middle must be skipped in both minimum and maximum.
    AddBars(history, {c.low, kMissing, c.high});
    history.FieldNames[kClose] = "Close";
    history.Slots.ScaleGroup[kClose] = 1;
    ComputeFieldRanges(history);
    EXPECT_DOUBLE_EQ(history.FieldMin[kClose], c.bottom) << c.low;
    EXPECT_DOUBLE_EQ(history.FieldMax[kClose], c.top) << c.high;
    EXPECT_EQ(history.FieldMinUnpadded[kClose], c.low);
    EXPECT_EQ(history.FieldMaxUnpadded[kClose], c.high);
    // The bars are linked in order.
    EXPECT_EQ(history.Bar(1)->Prev, nullptr);
    EXPECT_EQ(history.Bar(2)->Prev, history.Bar(1));
    EXPECT_EQ(history.Bar(3)->Next, nullptr);
  }
}

TEST_F(FieldRanges, ScaleGroups) {
  TTime_Set history(10, DayInCenturies);
  AddBars(history, {1, 3, 2}, {2, 8, 5});
  for (int slot : {3, 6}) {
    history.FieldNames[slot] = "x";
    history.Slots.ScaleGroup[slot] = 5;
  }
  // Closes span 1 to 3 and slot 6 spans 2 to 8, so both slots get 1 to 8, without margins.
  ComputeFieldRanges(history);
  for (int slot : {3, 6}) {
    EXPECT_EQ(history.FieldMin[slot], 1);
    EXPECT_EQ(history.FieldMax[slot], 8);
  }
  // An unnamed slot keeps its own values and joins no group.
  history.FieldNames[6].clear();
  ComputeFieldRanges(history);
  EXPECT_EQ(history.FieldMax[kClose], 3);
  EXPECT_EQ(history.FieldMin[6], 2);
  // The percentage scale is 0..100 over the whole history, its own values
  // in time.
  history.FieldNames[6] = "RSI";
  history.Slots.ScaleGroup[6] = 100;
  ComputeFieldRanges(history);
  EXPECT_EQ(history.FieldMin[6], 0);
  EXPECT_EQ(history.FieldMax[6], 100);
  ComputeFieldRangesInTime(history, false, 0, 1, 1e7);
  EXPECT_EQ(history.ViewMin[6], 2);
  EXPECT_EQ(history.ViewMax[6], 8);
  // Unused slots are empty.
  EXPECT_EQ(history.FieldMin[10], kEmptyRangeMin);
  EXPECT_EQ(history.ViewMax[10], kEmptyRangeMax);
}

TEST_F(FieldRanges, NoBarsAndOneBar) {
  TTime_Set history(10, DayInCenturies);
  // Filled with 7 so that the 0 expected below proves an empty history is written to, not skipped.
  history.FieldMin.fill(7);
  ComputeFieldRanges(history);
  EXPECT_EQ(history.FieldMin[kClose], 0);
  EXPECT_EQ(history.FieldMax[kClose], 0);
  AddBars(history, {5});
  ComputeFieldRanges(history);
  ComputeFieldRangesInTime(history, true, 0, 1, 1e7);
  // One bar is not enough for a range: despite the close of 5, the slot gets the empty markers,
  // whereas no bars at all gave 0.
  EXPECT_EQ(history.FieldMin[kClose], kEmptyRangeMin);
  EXPECT_EQ(history.FieldMax[kClose], kEmptyRangeMax);
  EXPECT_EQ(history.ViewMin[kClose], kEmptyRangeMin);
}

TEST_F(FieldRanges, InTimeRanges) {
  TTime_Set history(200, DayInCenturies);
  std::vector<double> closes;
  // Each close equals its day number, so an expected limit tells directly which bar it came from.
  for (int i = 1; i <= 150; ++i) closes.push_back(i);
  AddBars(history, closes);
  history.FieldNames[kClose] = "Close";
  history.Slots.ScaleGroup[kClose] = 1;
  const double t1 = 100 * DayInCenturies, t2 = 120 * DayInCenturies;
  // With margins the 30 bars before the view count as well.
  ComputeFieldRangesInTime(history, true, t1, t2, 1e7);
  // The window of days 100 to 120 is widened back to day 70, a range of 50, which gives 68.75 and
  // 121.5.
  EXPECT_DOUBLE_EQ(history.ViewMin[kClose], 70 - 50 * 0.025);
  EXPECT_DOUBLE_EQ(history.ViewMax[kClose], 120 + 50 * 0.03);
  // Without margins the earlier bars are left out too, and the last argument cuts the window at
  // day 110.
  ComputeFieldRangesInTime(history, false, t1, t2, 110 * DayInCenturies);
  EXPECT_EQ(history.ViewMin[kClose], 100);
  EXPECT_EQ(history.ViewMax[kClose], 110);
  // More bars than exist before the view, so the range starts at the first bar and runs from 1 to
  // 120. The margin of 2.975 is halved twice, as 1 - 1.4875 is still below zero, leaving 0.25625.
  Program().LbcViewLeftMargin = 200;
  ComputeFieldRangesInTime(history, false, t1, t2, 1e7);
  ComputeFieldRangesInTime(history, true, t1, t2, 1e7);
  EXPECT_DOUBLE_EQ(history.ViewMin[kClose], 1 - 5 * (119.0 / 100) / 2 / 4);

  // The saved copies leave the unpadded ranges alone.
  ComputeFieldRanges(history);
  SaveFieldRanges(history);
  // Overwrites the ranges after saving, so the value checked below has to come from the saved
  // copy.
  history.FieldMin.fill(-1);
  history.ViewMax.fill(-1);
  history.FieldMinUnpadded.fill(-2);
  RestoreFieldRanges(history);
  EXPECT_DOUBLE_EQ(history.FieldMin[kClose], 1 - 5 * (149.0 / 100) / 2 / 4);
  EXPECT_EQ(history.FieldMinUnpadded[kClose], -2);
}

}  // namespace
}  // namespace pendrel
