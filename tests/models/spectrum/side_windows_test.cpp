// What the spectrum side windows compute: the committee's normalisation,
// period axis and view steps; the stock-memory committee's members; the
// wave event of a cycle and the first row of its frame; the Harmonics Box
// sum and view; the picker's cycle from a drag and the event it returns.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "events/definitions/event_templates.h"
#include "foundation/lists/typed_lists.h"
#include "foundation/math/angle_math.h"
#include "foundation/time/calendar.h"
#include "models/spectrum/cycle_picker.h"
#include "models/spectrum/cycles_wave.h"
#include "models/spectrum/harmonics_box.h"
#include "models/spectrum/spectrum_committee.h"

namespace pendrel {
namespace {

// Each value is multiplied by the number of pairs over the sum of values. In the row with an empty
// item that is 3 / (2 + 2), which turns 2 into 1.5. A value of 1e10 marks an empty item and has to
// come through unscaled, and a sum of 0 leaves the list alone because it cannot be divided by.
TEST(SpectrumCommittee, NormalisesToAMeanOfOneUnlessTheSumIsZero) {
  struct Case {
    const char* name;
    std::vector<double> y;
    std::vector<double> expected;
  };
  const Case cases[] = {
      {"mean of one", {1, 2, 3, 6}, {1 * 4.0 / 12, 2 * 4.0 / 12, 3 * 4.0 / 12, 6 * 4.0 / 12}},
      // n counts every pair, the sum only the non-empty ones.
      {"empty items", {2, 1e10, 2}, {1.5, 1e10, 1.5}},
      {"sum of zero", {1, -1, 0}, {1, -1, 0}},
      {"all empty", {1e10, 1e10}, {1e10, 1e10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TQoraDoubleAndDoubleList pairs;
    for (std::size_t i = 0; i < c.y.size(); ++i) pairs.Add(10.0 + i, c.y[i], 0);
    NormaliseCommitteeComponent(pairs);
    for (std::size_t i = 0; i < c.y.size(); ++i)
      EXPECT_DOUBLE_EQ(pairs.Get(static_cast<std::int32_t>(i)).Y, c.expected[i]);
  }
}

// Peaks of all components are ranked by value, and one that lies within 3 % of a stronger peak
// already taken is dropped. 14.3 is about 2.1 % from 14 and weaker, 4.5 against 5, so it goes. The
// count limits the result and does not pad it: asking for five here gives three.
TEST(SpectrumCommittee, PeaksStrongestFirstOncePerCycle) {
  // Periods 10, 11, ... with these values.
  const auto fill = [](TQoraDoubleAndDoubleList& pairs, const std::vector<double>& y) {
    for (std::size_t i = 0; i < y.size(); ++i) pairs.Add(10.0 + static_cast<double>(i), y[i], 0);
  };
  TQoraDoubleAndDoubleList a;
  fill(a, {1, 3, 1, 1, 5, 2, 2, 4, 4, 1});
  // a's cycle of 14 again a little off (14.3 lies within 3 % of it), and
  // two of its own at 21 and 28.
  TQoraDoubleAndDoubleList b;
  for (const auto& [period, value] : std::vector<std::pair<double, double>>{
           {13.5, 0}, {14.3, 4.5}, {16, 0}, {21, 6}, {24, 0}, {28, 2.5}, {30, 1}})
    b.Add(period, value, 0);
  struct Case {
    const char* what;
    std::vector<const TQoraDoubleAndDoubleList*> components;
    int count;
    std::vector<double> periods;
  };
  const Case cases[] = {
      // 14 (5), 17 (4, the first of a flat top), 11 (3); the ends never.
      {"one component", {&a}, 5, {14, 17, 11}},
      {"fewer asked", {&a}, 2, {14, 17}},
      // b's 21 (6) first, then a's 14 (b's 14.3 passed over), 17, 11 and
      // b's 28.
      {"two components", {&a, &b}, 10, {21, 14, 17, 11, 28}},
      {"none asked", {&a}, 0, {}},
      {"no components", {}, 3, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CommitteePeaks(c.components, c.count), c.periods);
  }
  // A peak next to an empty value is not one.
  TQoraDoubleAndDoubleList gap;
  fill(gap, {1, 3, 1, 1e10, 5, 1});
  // The empty item at 13 must neither count as the highest peak, despite its size, nor serve as a
  // lower neighbour for the 5 at 14. That leaves 11.
  EXPECT_EQ(CommitteePeaks({&gap}, 3), (std::vector<double>{11}));
}

// The pixel follows the logarithm of the period: 200 * ln(100 / 10) / ln(1000 / 10) = 100. ShowAll
// has to come first here, because both conversions work on the view and not on the full range.
TEST(SpectrumCommittee, LogarithmicAxisBothWaysAndADegenerateRange) {
  TCommitteeAxis axis;
  axis.PeriodMin = 10;
  axis.PeriodMax = 1000;
  axis.ShowAll();
  EXPECT_EQ(axis.XOfPeriod(0, 200, 10), 0);
  EXPECT_EQ(axis.XOfPeriod(0, 200, 100), 100);  // the geometric middle
  EXPECT_EQ(axis.XOfPeriod(0, 200, 1000), 200);
  EXPECT_NEAR(axis.PeriodOfX(0, 200, 100), 100, 1e-9);
  EXPECT_DOUBLE_EQ(axis.PeriodOfX(0, 200, 500), 1000);  // clamped to the range
  // Going from pixel to period and back must return the same pixel, which needs rounding to the
  // nearest one; cutting off the fraction could lose a pixel to a tiny error in the logarithm.
  for (int x : {0, 37, 150, 200})
    EXPECT_EQ(axis.XOfPeriod(0, 200, axis.PeriodOfX(0, 200, x)), x) << x;

  // One period only (a one-point component, a zero-width zoom): no division
  // by ln 1.
  axis.ViewMin = axis.ViewMax = 50;
  // With a range of one period each period falls on the middle pixel and each pixel gives that
  // period back.
  EXPECT_EQ(axis.XOfPeriod(0, 200, 50), 100);
  EXPECT_EQ(axis.XOfPeriod(0, 200, 70), 100);
  EXPECT_DOUBLE_EQ(axis.PeriodOfX(0, 200, 20), 50);
}

// The arguments of Step are a fraction of the current span, a widening direction and a shift
// direction. The steps build on each other: 0.05 * 20 widens 40 to 60 into 39 to 61, and the shift
// then takes 0.07 of the new span of 22.
TEST(SpectrumCommittee, ViewStepsClampAndRefuseAnInvertedRange) {
  TCommitteeAxis axis;
  axis.PeriodMin = 0;
  axis.PeriodMax = 100;
  axis.ViewMin = 40;
  axis.ViewMax = 60;
  EXPECT_TRUE(axis.Step(0.05, 1, 0));  // wider by 1 each side
  EXPECT_DOUBLE_EQ(axis.ViewMin, 39);
  EXPECT_DOUBLE_EQ(axis.ViewMax, 61);
  EXPECT_TRUE(axis.Step(0.07, 0, 1));  // longer by 0.07 x 22
  EXPECT_DOUBLE_EQ(axis.ViewMin, 39 + 1.54);
  axis.ViewMin = 95;
  axis.ViewMax = 100;
  EXPECT_TRUE(axis.Step(0.07, 0, 1));  // clamped at the end
  EXPECT_DOUBLE_EQ(axis.ViewMax, 100);
  // A step that leaves the ends inverted is refused and changes nothing.
  axis.ViewMin = 60;
  axis.ViewMax = 40;
  EXPECT_FALSE(axis.Step(0.05, -1, 0));
  EXPECT_DOUBLE_EQ(axis.ViewMin, 60);
  TCommitteeAxis empty;
  // An axis that has been given no range refuses to step as well.
  EXPECT_FALSE(empty.Step(0.05, 1, 0));
}

TEST(SpectrumCommittee, EightColoursInTurn) {
  EXPECT_EQ(CommitteeColour(0), 0x0000FFu);
  EXPECT_EQ(CommitteeColour(1), 0xFF0000u);
  // The low byte is red and the high byte blue, so 0x008080 mixes red and green, and 0x808000
  // green and blue.
  EXPECT_EQ(CommitteeColour(6), 0x008080u);  // olive
  EXPECT_EQ(CommitteeColour(7), 0x808000u);  // teal
  EXPECT_EQ(CommitteeColour(8), CommitteeColour(0));
}

// Three members spread evenly from 1 to 7 are 3 apart: 1, 4 and 7. Colours run from the first to
// the last in the same way, and the line argument is 2 at both ends and 1 between them. Members
// are counted from 1, hence the k - 1 for the arrays.
TEST(CyclesWave, CommitteeMembersFromMinToMax) {
  const std::vector<double> memories = CommitteeStockMemories(1, 7, 3);
  ASSERT_EQ(memories.size(), 3u);
  const char* names[] = {"Cycle Model, SM=1.0", "Cycle Model, SM=4.0", "Cycle Model, SM=7.0"};
  const std::uint32_t colours[] = {0x0000FF, ColorByValue(0x0000FF, 0xFF0000, 1, 3, 2), 0xFF0000};
  const int arguments[] = {2, 1, 2};
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(CommitteeLineName(memories[static_cast<std::size_t>(k - 1)]), names[k - 1]);
    EXPECT_EQ(CommitteeLineColour(k, 3), colours[k - 1]);
    EXPECT_EQ(CommitteeLineArgument(k, 3), arguments[k - 1]);
  }
  // Written out like the names above, this value takes 33 characters after the 16 of the text, 49
  // in all.
  EXPECT_LE(CommitteeLineName(1.23456789e30).size(), 50u);
}

TEST(CyclesWave, TheWaveEventOfEachMetric) {
  TEventDef wave_template;
  wave_template.SetKind(41);
  // Lag and the term are filled on purpose: the checks below show that both are cleared in the
  // prepared event and not carried over from the template.
  wave_template.Lag = 5;
  wave_template.Fields<41>()->UWAVE.Terms[3] = {1, 2, 3};
  TMetricSettings metric;
  metric.ObjectA = 4;
  metric.ObjectB = 6;
  metric.PlanetMode = 1;
  struct Case {
    const char* name;
    std::int32_t metric;
    double period;
    std::uint8_t type;
    double stored_period;
  };
  // The wave's type tells the unit, so the sign that marks bars is dropped and -20 is stored as
  // 20. For the other metric a rate is stored, and 90 becomes 360 / 90 = 4.
  const Case cases[] = {
      {"time", kCalendarMetric, 50, 1, 50},
      {"bars, stored negative", kPriceBarMetric, -20, 2, 20},
      {"other metric, a rate", kOtherMetric, 90, 3, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TEventDef event;
    ASSERT_TRUE(PrepareWaveEvent(wave_template, c.metric, metric, 2, c.period, event));
    EXPECT_EQ(event.Lag, 0);
    EXPECT_EQ(event.VVal1, 1);
    const TWaveRecord& wave = event.Fields<41>()->UWAVE;
    EXPECT_EQ(wave.Type, c.type);
    EXPECT_EQ(wave.Form, 2);
    EXPECT_DOUBLE_EQ(wave.Period, c.stored_period);
    EXPECT_EQ(wave.Terms[3], TWaveTerm{});
    if (c.metric == kOtherMetric) {
      EXPECT_EQ(wave.Objects[0], 4);
      EXPECT_EQ(wave.Objects[1], 6);
      EXPECT_EQ(wave.Coordinate, 1);
    }
  }
  TEventDef untouched;
  // An unknown metric is refused before the event is touched, so the caller's event still equals a
  // new one.
  EXPECT_FALSE(PrepareWaveEvent(wave_template, 3, metric, 0, 10, untouched));
  EXPECT_EQ(untouched, TEventDef{});
}

// An empty item adds nothing, so the second sum is 2 and not 1e10.
TEST(HarmonicsBox, SumOfTheTickedCurves) {
  TQoraDoubleList a, b;
  for (double v : {1.0, 2.0, 3.0}) a.Add(v);
  for (double v : {10.0, 1e10, 30.0}) b.Add(v);
  TQoraDoubleList sum;
  SumTickedHarmonics({&a, &b}, {true, true}, 3, sum);
  EXPECT_EQ(std::vector<double>(sum.Items().begin(), sum.Items().end()),
            (std::vector<double>{11, 2, 33}));
  // The same list is passed again: its old sums have to go. With nothing ticked the result is
  // still three items long, all 0.
  SumTickedHarmonics({&a, &b}, {false, false}, 3, sum);
  EXPECT_EQ(std::vector<double>(sum.Items().begin(), sum.Items().end()),
            (std::vector<double>{0, 0, 0}));
}

// The ends are whole indices from 0 to 999. Widening moves each end by 0.065 * 200 = 13, the other
// buttons by 0.06 * 200 = 12. A span of 199 gives 11.94, which comes out as 12. At a border one
// end is held and the other moves on, as 205 does to 193.
TEST(HarmonicsBox, ViewStepsAndDragZoom) {
  struct Case {
    const char* name;
    THarmonicsView view;
    int button;
    bool applied;
    THarmonicsView expected;
  };
  const Case cases[] = {
      {"wider by 0.065 of the span", {100, 300}, 0, true, {87, 313}},
      {"narrower by 0.06", {100, 300}, 1, true, {112, 288}},
      {"later", {100, 300}, 2, true, {112, 312}},
      {"earlier, clamped at 0", {5, 205}, 3, true, {0, 193}},
      {"later clamped at the end", {800, 999}, 2, true, {812, 999}},
      {"narrowing below 5 indices", {10, 15}, 1, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto next = StepHarmonicsView(c.view, 1000, c.button);
    ASSERT_EQ(next.has_value(), c.applied);
    // A refused step has no result to compare; the expected view in that row is just a filler.
    if (!c.applied) continue;
    EXPECT_EQ(next->First, c.expected.First);
    EXPECT_EQ(next->Last, c.expected.Last);
  }
  EXPECT_FALSE(DragHarmonicsView(50, 60, 1000).has_value());
  // A span of 11 passes where the 10 above was refused, and a drag to the left comes back with its
  // ends in order.
  const auto zoom = DragHarmonicsView(61, 50, 1000);
  ASSERT_TRUE(zoom.has_value());
  EXPECT_EQ(zoom->First, 50);
  EXPECT_EQ(zoom->Last, 61);
}

constexpr double kDay = DayInCenturies;

// The dragged distance is the period, and the action tells which phase was marked. With 20 days,
// bottoms are moved 10 days later to reach the tops, beginnings 5 and half-way points 15. A drag
// to the left stores the tops in rising order and keeps its direction in Reversed.
TEST(CyclePicker, DragsGiveTopsAndPeriods) {
  struct Case {
    const char* name;
    double t1, t2;
    int action;
    double top1, top2;
    bool reversed;
  };
  const double t = 1.0;
  const Case cases[] = {
      {"tops", t, t + 20 * kDay, kPickTop, t, t + 20 * kDay, false},
      {"bottoms 20 days apart", t, t + 20 * kDay, kPickBottom, t + 10 * kDay, t + 30 * kDay, false},
      {"beginnings", t, t + 20 * kDay, kPickBeginning, t + 5 * kDay, t + 25 * kDay, false},
      {"half-way points", t, t + 20 * kDay, kPickHalfWay, t + 15 * kDay, t + 35 * kDay, false},
      {"right to left", t + 20 * kDay, t, kPickTop, t, t + 20 * kDay, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPickedCycle cycle;
    cycle.SetFromDrag(c.t1, c.t2, c.action);
    ASSERT_TRUE(cycle.Exists());
    EXPECT_NEAR(cycle.Top1, c.top1, 1e-12);
    EXPECT_NEAR(cycle.Top2, c.top2, 1e-12);
    EXPECT_EQ(cycle.Reversed, c.reversed);
  }
  TPickedCycle none;
  // Equal moments would mean a period of 0, so no cycle comes into being.
  none.SetFromDrag(t, t, kPickTop);
  EXPECT_FALSE(none.Exists());
}

// The reference is the top where the drag began, here the later one at day 30, which is why the
// direction must be remembered. One hundred days cover entries 1 to 101, so day 30 is entry 31.
TEST(CyclePicker, TheEventKeepsTheReferenceTopAndThePeriodsUnit) {
  TPickerView view;
  view.Start = 1.0;
  view.End = 1.0 + 100 * kDay;
  view.First = 1;
  view.Last = 101;  // one entry a day
  TPickedCycle cycle;
  cycle.SetFromDrag(1.0 + 30 * kDay, 1.0 + 10 * kDay, kPickTop);  // right to left

  TEventDef time_event;
  ASSERT_TRUE(MakePickedCycleEvent(cycle, false, view, time_event));
  TEventDef expected;
  MakeCycleEvent(expected, 20, 1.0 + 30 * kDay);  // the later top, 20 days
  EXPECT_NEAR(time_event.Fields<30>()->NEV3, 20, 1e-9);
  // The period counts 36525 days a century, the event a day of 2.737850787e-5.
  EXPECT_NEAR(time_event.Fields<30>()->NEV4, expected.Fields<30>()->NEV4, 1e-3);

  TEventDef bar_event;
  ASSERT_TRUE(MakePickedCycleEvent(cycle, true, view, bar_event));
  // The sign carries the unit: a negative period counts bars, a positive one days.
  EXPECT_NEAR(bar_event.Fields<30>()->NEV3, -20, 1e-9);
  TEventDef expected_bars;
  MakeCycleEvent(expected_bars, -20, 31);  // the axis position of the later top
  EXPECT_NEAR(bar_event.Fields<30>()->NEV4, expected_bars.Fields<30>()->NEV4, 1e-6);

  TEventDef untouched;
  EXPECT_FALSE(MakePickedCycleEvent(TPickedCycle{}, false, view, untouched));
  EXPECT_EQ(untouched, TEventDef{});
}

// Top lines start from 10 in steps of 2, bottom lines half a period away. The bottom at 9 lies
// before the first top and on the border of the range, and both are allowed.
TEST(CyclePicker, LinesSineAndRanges) {
  TPickedCycle cycle;
  cycle.SetFromDrag(10, 12, kPickTop);
  EXPECT_EQ(CycleMoments(cycle, 0, 9, 17), (std::vector<double>{10, 12, 14, 16}));
  EXPECT_EQ(CycleMoments(cycle, 1, 9, 14), (std::vector<double>{9, 11, 13}));
  EXPECT_NEAR(CycleSine(cycle, 10), 1, 1e-12);
  EXPECT_NEAR(CycleSine(cycle, 12), 1, 1e-12);
  EXPECT_NEAR(CycleSine(cycle, 11), -1, 1e-12);
  // Ranges: clamped into the whole, refused below the minimum.
  const auto r = ClampPickerRange(5, -3, 0, 10, 3);
  ASSERT_TRUE(r.has_value());
  // The reversed ends are put in order and -3 is raised to 0, giving 0 to 5.
  EXPECT_EQ(*r, std::make_pair(0.0, 5.0));
  EXPECT_FALSE(ClampPickerRange(4, 6, 0, 10, 3).has_value());
  // Stepping moves the ends by 0.065 of the span without regard to any border; keeping them inside
  // is the job of ClampPickerRange.
  EXPECT_EQ(StepPickerRange(0, 100, 0), std::make_pair(-6.5, 106.5));
  EXPECT_EQ(StepPickerRange(0, 100, 3), std::make_pair(-6.5, 93.5));
}

}  // namespace
}  // namespace pendrel
