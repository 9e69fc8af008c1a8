/*
 * A history of bars is turned into sessions, a mean step and a time axis, and moments, axis
 * positions and pixels are then converted into each other. The usual order is to add bars in time
 * order, call ComputeTimeRange, then BuildTimeAxis, and only then ask the lookups. Entry 0 of a
 * filled axis is a 1e10 placeholder, so bar i sits at entry i and the last valid entry is Count()
 * - 1. The weekend flag is program-wide state, set before an axis whose future slots depend on it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "foundation/program/program_flags.h"
#include "foundation/time/calendar.h"
#include "price/history/price_history.h"
#include "program_state.h"

namespace pendrel {
namespace {

class TimeAxis : public test::ProgramStateTest {};

constexpr double kHour = DayInCenturies / 24;

// Appends bars in the given order without sorting them or computing the range, so callers pass
// ascending moments and call ComputeTimeRange themselves. A failed ASSERT_TRUE leaves only this
// helper, not the calling test.
void AddBars(TTime_Set& history, std::initializer_list<double> moments) {
  for (double moment : moments) {
    auto bar = std::make_unique<TSingle_Time_Set>();
    bar->Moment = moment;
    bar->Fields[kClose] = 1;
    ASSERT_TRUE(history.AddBar(std::move(bar)));
  }
}

// Daily closes at 16:00 UT, Monday 2 March 1998 to Friday 13 March 1998.
void AddTwoWeeks(TTime_Set& history) {
  for (int day : {2, 3, 4, 5, 6, 9, 10, 11, 12, 13})
    AddBars(history, {DateToCenturies(1998, 3, day, 16)});
}

TEST_F(TimeAxis, DailySessionsRangeAndMeanStep) {
  TTime_Set history(100, DayInCenturies);
  AddTwoWeeks(history);
  history.ComputeTimeRange();
  EXPECT_EQ(history.FirstBarTime, DateToCenturies(1998, 3, 2, 16));
  EXPECT_EQ(history.LastBarTime, DateToCenturies(1998, 3, 13, 16));
  // Eight steps of a day and one over the weekend.
  EXPECT_NEAR(history.MeanStep / DayInCenturies, 11.0 / 9, 1e-6);
  for (int i = 1; i <= 10; ++i) {
    SCOPED_TRACE(i);
    // Bars 5 and 6 lie three days apart, from Friday to Monday, and that gap opens session 1.
    const int expected = i <= 5 ? 0 : 1;
    EXPECT_EQ(history.BarSession(i), expected);
    EXPECT_EQ(history.Bar(i)->Session, expected);
  }
}

TEST_F(TimeAxis, HourlyBarsStartASessionEachDay) {
  TTime_Set history(100, kHour);
  const double day1 = DateToCenturies(1998, 3, 2, 0);
  const double day2 = DateToCenturies(1998, 3, 3, 0);
  // 12:00 of the first day is missing: no new session for it.
  AddBars(history, {day1 + 10 * kHour, day1 + 11 * kHour, day1 + 13 * kHour, day1 + 14 * kHour,
                    day2 + 10 * kHour, day2 + 11 * kHour});
  history.ComputeTimeRange();
  // From 11:00 to 13:00 is a gap of two bar intervals and stays in session 0; the 20 hours from
  // 14:00 to 10:00 the next day start session 1.
  const int expected[] = {0, 0, 0, 0, 1, 1};
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(history.BarSession(i), expected[i - 1]) << i;
}

TEST_F(TimeAxis, FutureSlotsWithAndWithoutTradingDays) {
  TTime_Set history(100, DayInCenturies);
  AddTwoWeeks(history);
  history.ComputeTimeRange();
  const double last = history.LastBarTime;

  Program().ExcludeWeekendsInNN = false;
  // The last bar is Friday at 16:00. Whole days that fit into 4.5 days are 1 to 4, so the slots
  // run from Saturday to Tuesday and continue session 1.
  history.BuildTimeAxis(last + 4.5 * DayInCenturies);
  ASSERT_EQ(history.TimeAxis.Count(), 1 + 10 + 4);
  EXPECT_EQ(history.TimeAxis.Get(0), 1e10);
  EXPECT_EQ(history.AxisSessions.Get(0), -1);
  for (int i = 11; i <= 14; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(history.TimeAxis.Get(i), last + (i - 10) * DayInCenturies, 1e-12);
    EXPECT_EQ(history.AxisSessions.Get(i), 1);
  }

  // Saturday and Sunday are closed: Monday and Tuesday follow as a new session.
  Program().ExcludeWeekendsInNN = true;
  // Building again replaces the old axis instead of extending it. The end falls on Wednesday at
  // 04:00, so Wednesday's 16:00 slot no longer fits and two slots remain.
  history.BuildTimeAxis(last + 4.5 * DayInCenturies);
  ASSERT_EQ(history.TimeAxis.Count(), 1 + 10 + 2);
  EXPECT_NEAR(history.TimeAxis.Get(11), DateToCenturies(1998, 3, 16, 16), 1e-12);
  EXPECT_NEAR(history.TimeAxis.Get(12), DateToCenturies(1998, 3, 17, 16), 1e-12);
  EXPECT_EQ(history.AxisSessions.Get(11), 2);
  EXPECT_EQ(history.AxisSessions.Get(12), 2);

  // An end before the last bar adds nothing.
  history.BuildTimeAxis(last - DayInCenturies);
  EXPECT_EQ(history.TimeAxis.Count(), 11);
}

TEST_F(TimeAxis, ZeroOrNegativeBarIntervalAddsNoFutureSlot) {
  // Stepping by such an interval would never get past the end, so the build has to stop by itself
  // and keep just the placeholder and the ten bars.
  for (double tick : {0.0, -DayInCenturies}) {
    SCOPED_TRACE(tick);
    TTime_Set history(100, tick);
    AddTwoWeeks(history);
    history.ComputeTimeRange();
    history.BuildTimeAxis(history.LastBarTime + 10 * DayInCenturies);
    EXPECT_EQ(history.TimeAxis.Count(), 11);
    EXPECT_EQ(history.AxisSessions.Count(), 11);
  }
}

TEST_F(TimeAxis, MomentsPositionsAndIndexes) {
  Program().ExcludeWeekendsInNN = false;
  TTime_Set history(100, DayInCenturies);
  AddTwoWeeks(history);
  history.ComputeTimeRange();
  // Three future slots fit into 3.5 days: 1 + 10 + 3 = 14 entries, with 13 as the last valid
  // index.
  history.BuildTimeAxis(history.LastBarTime + 3.5 * DayInCenturies);
  const std::int32_t k = history.TimeAxis.Count();
  ASSERT_EQ(k, 14);
  auto at = [&](int i) { return history.TimeAxis.Get(i); };

  // Entry 5 is Friday, entry 6 Monday: a quarter of the weekend is 5.25.
  const double quarter = at(5) + 0.25 * (at(6) - at(5));
  EXPECT_NEAR(history.TimeToAxisPosition(quarter), 5.25, 1e-9);
  EXPECT_EQ(history.TimeToAxisIndex(1, quarter), 5);
  EXPECT_EQ(history.TimeToAxisIndex(0, quarter), 5);
  EXPECT_EQ(history.TimeToAxisIndex(0, at(5) + 0.75 * (at(6) - at(5))), 6);
  EXPECT_EQ(history.TimeToAxisIndex(0, at(5) + 0.5 * (at(6) - at(5))), 5);  // tie: the lower
  // A mode other than 0 and 1 gives entry 1, whatever the moment.
  EXPECT_EQ(history.TimeToAxisIndex(7, quarter), 1);
  for (int i = 1; i < k; ++i) {
    SCOPED_TRACE(i);
    // Mode 1 never rounds up, and past the last entry it stays on that entry.
    EXPECT_EQ(history.TimeToAxisIndex(1, at(i) + 0.1 * DayInCenturies), i);
    EXPECT_NEAR(history.TimeToAxisPosition(at(i)), i, 1e-9);
  }
  // The two ends differ: before the first entry the position runs on below 1, while beyond the
  // last entry it is held at k - 1.
  EXPECT_LT(history.TimeToAxisPosition(at(1) - 0.5 * DayInCenturies), 1);
  EXPECT_EQ(history.TimeToAxisPosition(at(k - 1) + 100 * DayInCenturies), k - 1);

  // Converting to a moment and back must return the same position, also inside the weekend (5.25)
  // and among the future slots (12.75).
  for (double position : {1.0, 2.5, 5.25, 9.9, 12.75}) {
    SCOPED_TRACE(position);
    EXPECT_NEAR(history.TimeToAxisPosition(history.AxisPositionToTime(false, position)), position,
                1e-9);
  }
  // 1e10 stands for no moment. The flag matters at the last entry, which has no successor to
  // interpolate towards: false gives 1e10 there, true gives the entry's own moment.
  EXPECT_EQ(history.AxisPositionToTime(true, 0.5), 1e10);
  EXPECT_EQ(history.AxisPositionToTime(false, k - 1), 1e10);
  EXPECT_EQ(history.AxisPositionToTime(true, k - 1), at(k - 1));
  EXPECT_EQ(history.AxisPositionToTime(true, k + 5), 1e10);
}

// Mode 1 on a Monday-to-Friday axis of 520 daily bars, whose weekends put
// the proportional guess on either side of the answer: a bar's own moment
// gives that bar, a moment between two bars the earlier one, as a plain
// binary search over the moments finds them. Equal moments (a bar given
// twice) give the last of them.
TEST_F(TimeAxis, ModeOneGivesTheEntryAtOrBeforeTheMoment) {
  Program().ExcludeWeekendsInNN = false;
  std::vector<double> days;
  for (int day = 0; days.size() < 520; ++day) {
    const double moment = DateToCenturies(1998, 3, 2, 0) + day * DayInCenturies;  // a Monday
    if (day % 7 < 5) days.push_back(moment);
  }
  const auto check = [](const std::vector<double>& moments) {
    TTime_Set history(1000, DayInCenturies);
    for (double m : moments) AddBars(history, {m});
    history.ComputeTimeRange();
    history.BuildTimeAxis(history.LastBarTime);
    ASSERT_EQ(history.TimeAxis.Count(), static_cast<std::int32_t>(moments.size()) + 1);
    // The number of moments at or before t is also the 1-based entry of the last of them. Before
    // the first moment that number is 0 and is raised to 1.
    const auto expected = [&](double t) {
      const auto above = std::upper_bound(moments.begin(), moments.end(), t);
      return std::max<std::int32_t>(1, static_cast<std::int32_t>(above - moments.begin()));
    };
    int wrong = 0;
    for (std::size_t i = 0; i < moments.size(); ++i) {
      // Each entry is asked at its own moment, 0.3 of the way to the next and just below the next.
      // For a bar given twice the next moment is the same one: with entries 4 and 5 equal, the
      // moment itself gives 5 and the value just below it gives 3.
      const double next = i + 1 < moments.size() ? moments[i + 1] : moments[i] + DayInCenturies;
      for (double t :
           {moments[i], moments[i] + 0.3 * (next - moments[i]), std::nextafter(next, -HUGE_VAL)}) {
        const std::int32_t got = history.TimeToAxisIndex(1, t);
        if (got != expected(t)) ++wrong;
        EXPECT_EQ(got, expected(t)) << "entry " << i + 1 << " at " << t;
        // One broken rule could fail at hundreds of entries, so the check gives up at the sixth
        // mismatch.
        if (wrong > 5) return;
      }
      // Where the lookup lands, the position lies on the entry itself.
      EXPECT_NEAR(history.TimeToAxisPosition(moments[i]), expected(moments[i]), 1e-9);
    }
    // Outside the axis and no number: the ends, as the modes define them.
    EXPECT_EQ(history.TimeToAxisIndex(1, moments.front() - DayInCenturies), 1);
    EXPECT_EQ(history.TimeToAxisIndex(1, moments.back() + DayInCenturies),
              static_cast<std::int32_t>(moments.size()));
    EXPECT_EQ(history.TimeToAxisIndex(1, std::nan("")), 1);
  };
  {
    SCOPED_TRACE("520 weekdays");
    check(days);
  }
  {
    SCOPED_TRACE("bars given twice");
    std::vector<double> twice;
    for (std::size_t i = 0; i < days.size(); ++i) {
      twice.push_back(days[i]);
      // Indexes 3, 40, 77 and so on up to 484 are doubled, which makes 534 bars.
      if (i % 37 == 3) twice.push_back(days[i]);
    }
    check(twice);
  }
}

TEST_F(TimeAxis, PixelToTime) {
  Program().ExcludeWeekendsInNN = false;
  TTime_Set history(100, DayInCenturies);
  AddTwoWeeks(history);
  history.ComputeTimeRange();
  history.BuildTimeAxis(history.LastBarTime);
  auto at = [&](int i) { return history.TimeAxis.Get(i); };
  double step = 0;
  // Pixels 0..90 show entries 1..10, ten pixels an entry.
  EXPECT_NEAR(history.PixelToTime(0, 90, 15, 1, 10, step), (at(2) + at(3)) / 2, 1e-12);
  // The step is the distance between the two entries around the pixel, counted in bar intervals.
  EXPECT_NEAR(step, 1, 1e-9);
  // Pixel 42 is position 1 + 42 / 10 = 5.2, a fifth of the way through the weekend.
  EXPECT_NEAR(history.PixelToTime(0, 90, 42, 1, 10, step), at(5) + 0.2 * (at(6) - at(5)), 1e-12);
  EXPECT_NEAR(step, 3, 1e-6);  // the weekend
  // Pixel 90 falls on entry 10, the last one, with no following entry to interpolate towards.
  EXPECT_EQ(history.PixelToTime(0, 90, 90, 1, 10, step), 1e10);

  // With a zero bar interval the step has no unit and comes back as 1e10, yet the moment is still
  // interpolated. The expected value is read from the first history, which holds the same bars.
  TTime_Set no_interval(100, 0);
  AddTwoWeeks(no_interval);
  no_interval.BuildTimeAxis(0);
  EXPECT_NEAR(no_interval.PixelToTime(0, 90, 15, 1, 10, step), (at(2) + at(3)) / 2, 1e-12);
  EXPECT_EQ(step, 1e10);
}

TEST_F(TimeAxis, EmptyHistoryAnswersWithEmptyAxisValues) {
  TTime_Set history(100, DayInCenturies);
  history.ComputeTimeRange();
  history.BuildTimeAxis(1);
  EXPECT_EQ(history.FirstBarTime, 1e10);
  EXPECT_EQ(history.LastBarTime, 1e10);
  // An empty history gets no placeholder entry either. The index lookups still answer 1, so a
  // result of 1 does not prove that entry 1 exists.
  EXPECT_EQ(history.TimeAxis.Count(), 0);
  EXPECT_EQ(history.AxisSessions.Count(), 0);
  EXPECT_EQ(history.TimeToAxisIndex(0, 0.5), 1);
  EXPECT_EQ(history.TimeToAxisIndex(1, 0.5), 1);
  EXPECT_EQ(history.TimeToAxisPosition(0.5), 1.0);
  EXPECT_EQ(history.AxisPositionToTime(true, 1), 1e10);
  double step = 0;
  EXPECT_EQ(history.PixelToTime(0, 100, 50, 1, 10, step), 1e10);
}

}  // namespace
}  // namespace pendrel
