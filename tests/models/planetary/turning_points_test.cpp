// The turning-points statistics on a small zigzag and hand-made counts: the
// turning points, the counts over the bars before the learning border, the
// rounded expected counts, the verdicts of the four modes against a table
// of (observed, expected, critical) cases worked by hand, the indicator and
// the texts of the event list.
#include "models/planetary/turning_points.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "events/models/event_models.h"
#include "events/records/event_records.h"
#include "foundation/chart/chart_record.h"
#include "foundation/lists/bit_sets.h"
#include "foundation/lists/typed_lists.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/real6.h"
#include "foundation/time/calendar.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"
#include "program_state.h"

namespace pendrel {
namespace {

TEST(TurningPoints, NeedThreeValuesAndAStrictTurn) {
  const struct {
    const char* name;
    std::vector<double> z;
    bool turn;
  } cases[] = {
      {"top", {1, 2, 1}, true},
      {"bottom", {2, 1, 3}, true},
      {"rising", {1, 2, 3}, false},
      {"flat before", {2, 2, 1}, false},
      {"flat after", {1, 2, 2}, false},
      {"no value before", {kMissing, 2, 1}, false},
      {"no value after", {1, 2, kMissing}, false},
      {"no value at the bar", {1, kMissing, 1}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsTurningPoint(c.z, 1), c.turn);
  }
  // Beyond the series there is no value.
  EXPECT_FALSE(IsTurningPoint(std::vector<double>{1, 2}, 1));
  EXPECT_FALSE(IsTurningPoint(std::vector<double>{1, 2}, 0));
}

// Bars 0 .. 12 alternating 2, 1, 2, 1 ...: every bar from 1 a turning
// point, tops at the even bars. The learning border at bar 10: bars 2 .. 9
// are analysed (bar 1 and the border itself are not).
class TurningPointCounts : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i <= 12; ++i) zigzag_.push_back(i % 2 == 0 ? 2 : 1);
    for (int bar : {1, 2, 3, 4, 10, 11}) event_.SetBit(bar, true);
  }
  TTPEventStat Stat(int mode, std::int32_t lbc = 10) const {
    TTurningPointTest test;
    test.Mode = mode;
    test.Lbc = lbc;
    test.MinSample = 0;
    return TurningPointStatistics(event_, zigzag_, test);
  }
  std::vector<double> zigzag_;
  TQoraHugeBits event_{22};
};

TEST_F(TurningPointCounts, CountTheBarsBeforeTheBorderOnly) {
  EXPECT_EQ(CountTurningPoints(zigzag_, 10), 8);
  const TTPEventStat s = Stat(kTopsAndBottoms);
  EXPECT_EQ(s.Bars, 8);
  EXPECT_EQ(s.EventBars, 3);
  EXPECT_EQ(s.Tops, 4);
  EXPECT_EQ(s.Bottoms, 4);
  EXPECT_EQ(s.TurningPoints, 8);
  EXPECT_EQ(s.EventTops, 2);
  EXPECT_EQ(s.EventBottoms, 1);
  EXPECT_EQ(s.EventTurns, 3);
  // 4 x 3 / 8 = 1.5 rounds to the even 2; 8 x 3 / 8 = 3.
  EXPECT_EQ(s.ExpectedTops, 2);
  EXPECT_EQ(s.ExpectedBottoms, 2);
  EXPECT_EQ(s.ExpectedTurns, 3);
  // The modes count the tops or the bottoms they test; the turning points
  // always.
  const TTPEventStat tops = Stat(kTopsOnly);
  EXPECT_EQ(tops.Tops, 4);
  EXPECT_EQ(tops.Bottoms, 0);
  EXPECT_EQ(tops.EventBottoms, 0);
  EXPECT_EQ(tops.TurningPoints, 8);
  const TTPEventStat bottoms = Stat(kBottomsOnly);
  EXPECT_EQ(bottoms.Tops, 0);
  EXPECT_EQ(bottoms.Bottoms, 4);
  EXPECT_EQ(Stat(kTurningPointsMode).Tops, 4);
  EXPECT_EQ(Stat(kTurningPointsMode).Bottoms, 4);
  // 2.5 rounds to 2: a border at bar 12 analyses bars 2 .. 11, where the
  // event holds at 5 of 10 bars, with 5 tops.
  const TTPEventStat longer = Stat(kTopsAndBottoms, 12);
  EXPECT_EQ(longer.Bars, 10);
  EXPECT_EQ(longer.EventBars, 5);
  EXPECT_EQ(longer.ExpectedTops, 2);
}

TEST_F(TurningPointCounts, WithoutAnAnalysedBarNothingIsExpectedOrTested) {
  for (std::int32_t lbc : {0, 1, 2}) {
    SCOPED_TRACE(lbc);
    const TTPEventStat s = Stat(kTopsOnly, lbc);
    EXPECT_EQ(s, TTPEventStat{});
    EXPECT_EQ(s.Verdict, kNotTested);
  }
}

// The verdicts, worked by hand: X = (o - e)^2 / e against C with >=.
TEST(TurningPointVerdicts, FollowTheSampleRuleAndTheChiSquareTerm) {
  struct Case {
    const char* name;
    int mode;
    std::int32_t tops, bottoms, turns, expected_tops, expected_bottoms, expected_turns;
    std::int32_t sample;
    double critical;
    std::int32_t verdict;
  };
  const Case cases[] = {
      // (25 - 10)^2 / 10 = 22.5: a tie is judged at the bottoms.
      {"mode 0, a tie", 0, 25, 25, 50, 10, 10, 20, 20, 3, kSignificantBottom},
      {"mode 0, more tops as expected", 0, 30, 25, 55, 30, 10, 20, 20, 3, kTestedAtTops},
      // (30 - 40)^2 / 40 = 2.5 >= 2, but a shortfall.
      {"mode 0, a shortfall", 0, 30, 25, 55, 40, 10, 20, 20, 2, kTestedAtTops},
      {"mode 0, an excess at tops", 0, 30, 25, 55, 20, 10, 20, 20, 5, kSignificantTop},
      {"mode 0, too few", 0, 20, 20, 40, 5, 5, 10, 20, 3, kNotTested},
      {"mode 0, enough bottoms", 0, 5, 21, 26, 5, 20, 10, 20, 3, kTestedAtBottoms},
      {"mode 1, a shortfall counts", 1, 30, 0, 30, 40, 0, 20, 20, 2, kSignificantTop},
      {"mode 1, at the critical value", 1, 30, 0, 30, 40, 0, 20, 20, 2.5, kSignificantTop},
      {"mode 1, just below it", 1, 30, 0, 30, 40, 0, 20, 20, 2.51, kTestedAtTops},
      {"mode 1, bottoms do not count", 1, 20, 50, 70, 10, 10, 20, 20, 1, kNotTested},
      // Nothing expected: the term is 0 and never passes.
      {"mode 1, nothing expected", 1, 25, 0, 25, 0, 0, 0, 20, 1, kTestedAtTops},
      // (25 - 20)^2 / 20 = 1.25.
      {"mode 2", 2, 0, 25, 25, 0, 20, 20, 20, 1.25, kSignificantBottom},
      {"mode 2, not significant", 2, 0, 25, 25, 0, 20, 20, 20, 1.3, kTestedAtBottoms},
      {"mode 3, tops and bottoms together", 3, 11, 10, 21, 5, 5, 21, 20, 3, kTestedAtTurningPoints},
      // (21 - 11)^2 / 11 = 9.09.
      {"mode 3, significant", 3, 11, 10, 21, 5, 5, 11, 20, 9, kSignificantTurningPoints},
      {"mode 3, too few", 3, 10, 10, 20, 5, 5, 10, 20, 3, kNotTested},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTPEventStat s;
    s.EventTops = c.tops;
    s.EventBottoms = c.bottoms;
    s.EventTurns = c.turns;
    s.ExpectedTops = c.expected_tops;
    s.ExpectedBottoms = c.expected_bottoms;
    s.ExpectedTurns = c.expected_turns;
    TTurningPointTest test;
    test.Mode = c.mode;
    test.MinSample = c.sample;
    test.CriticalChiSquare = c.critical;
    EXPECT_EQ(TurningPointVerdict(s, test), c.verdict);
  }
}

TEST(TurningPointIndicator, CountsTheSignificantEventsThatHold) {
  TQoraHugeBits a(20), b(20), c(20);
  for (int bar : {1, 2, 15}) a.SetBit(bar, true);
  for (int bar : {2, 3, 15}) b.SetBit(bar, true);
  for (int bar = 1; bar <= 15; ++bar) c.SetBit(bar, true);
  std::vector<TTPEventStat> stats(3);
  stats[0].Verdict = kSignificantTop;
  stats[1].Verdict = kSignificantBottom;
  stats[2].Verdict = kTestedAtTops;
  TQoraDoubleList indicator;
  // Mode 0: tops up, bottoms down; bar 15 lies after any border.
  TurningPointIndicator({&a, &b, &c}, stats, kTopsAndBottoms, 15, indicator);
  ASSERT_EQ(indicator.Count(), 16);
  EXPECT_TRUE(IsMissing(indicator.Get(0)));
  EXPECT_EQ(indicator.Get(1), 1);
  EXPECT_EQ(indicator.Get(2), 0);
  EXPECT_EQ(indicator.Get(3), -1);
  EXPECT_EQ(indicator.Get(4), 0);
  EXPECT_EQ(indicator.Get(15), 0);
  // Mode 2: the significant bottoms count upwards.
  TurningPointIndicator({&a, &b, &c}, stats, kBottomsOnly, 15, indicator);
  EXPECT_EQ(indicator.Get(1), 0);
  EXPECT_EQ(indicator.Get(3), 1);
  EXPECT_EQ(indicator.Get(15), 1);
  const struct {
    int mode;
    std::int32_t verdict;
    int weight;
  } weights[] = {{0, 10, 1},  {0, -10, -1}, {0, 1000, 0}, {1, 10, 1}, {1, -10, 0},
                 {2, -10, 1}, {2, 10, 0},   {3, 1000, 1}, {3, 10, 0}, {3, 100, 0}};
  for (const auto& w : weights) EXPECT_EQ(IndicatorWeight(w.mode, w.verdict), w.weight);
}

TEST(TurningPointTexts, ShowTheCountsAndMarkTheSignificantInRed) {
  const auto stat = [](std::int32_t verdict) {
    TTPEventStat s;
    s.Verdict = verdict;
    s.EventTops = 30;
    s.ExpectedTops = 20;
    s.EventBottoms = 12;
    s.ExpectedBottoms = 8;
    s.EventTurns = 42;
    s.ExpectedTurns = 28;
    return s;
  };
  const std::string red =
      "\x01"
      "255";
  const struct {
    std::int32_t verdict;
    std::string text;
  } cases[] = {
      {kNotTested, "NOT ACTIVE"},
      {kTestedAtTops, "  TOPS 30  (CONTROL 20)"},
      {kTestedAtBottoms, "  BOTTOMS 12  (CONTROL 8)"},
      {kSignificantTop, "  STAT. SIGNIFICANT TOP 30  (CONTROL 20)   ,CHI SQ: 5.0" + red},
      {kSignificantBottom, "  STAT. SIGNIFICANT BOTTOM 12  (CONTROL 8)   ,CHI SQ: 2.0" + red},
      {kTestedAtTurningPoints, "  TURNING POINTS 42  CONTROL (28)"},
      {kSignificantTurningPoints,
       "  STAT. SIGNIFICANT TURNING POINTS 42 (CONTROL 28)   ,CHI SQ: 7.0" + red},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.verdict);
    EXPECT_EQ(StatisticsText(stat(c.verdict)), c.text);
    EXPECT_EQ(IsSignificant(c.verdict), c.text.find(red) != std::string::npos);
  }
}

// With the default sample of 20, Calculate needs 42 turning points before
// the border (21 in mode 3) and an event.
TEST(TurningPointSummary, CalculateNeedsEnoughTurningPoints) {
  EXPECT_TRUE(CalculateAllowed(kTopsAndBottoms, 20, 42, true));
  EXPECT_FALSE(CalculateAllowed(kTopsAndBottoms, 20, 41, true));
  EXPECT_FALSE(CalculateAllowed(kTopsAndBottoms, 20, 42, false));
  EXPECT_TRUE(CalculateAllowed(kBottomsOnly, 20, 43, true));
  EXPECT_TRUE(CalculateAllowed(kTurningPointsMode, 20, 21, true));
  EXPECT_FALSE(CalculateAllowed(kTurningPointsMode, 20, 20, true));
  EXPECT_EQ(SampleLimit(kTopsOnly, 41), 20);
  EXPECT_EQ(SampleLimit(kTurningPointsMode, 41), 41);
}

class TurningPointEvents : public test::ProgramStateTest {};

// Object 3 in Taurus between 30 + lo and 30 + hi degrees, a graded event.
TEventDef InTaurus(double lo, double hi) {
  TEventDef def;
  def.SetKind(4);
  def.CM = 0;
  auto& f = *def.Fields<4>();
  f.C0 = 1;
  f.C1 = ObjectSet{3};
  f.C2 = ObjectSet{2};
  f.C3 = 0;
  f.C4 = lo;
  f.C5 = hi;
  return def;
}

// A table of 100 daily rows whose records hold object 3 at 10 degrees a
// row, with a price bar at every row's moment: InTaurus(5, 25) holds at
// bars 4, 5, 40, 41, 76 and 77, InTaurus(15, 25) at 5, 41 and 77.
TEST_F(TurningPointEvents, EachEventGetsABitPerPriceBar) {
  TFindDynamic table;
  const double first = DateToCenturies(2020, 1, 1, 0);
  table.SetTimeRange(first, first + 99 * DayInCenturies);
  ASSERT_EQ(table.Reallocate(100), TReallocation::Done);
  TTime_Set& history = table.History();
  history.TimeTick = DayInCenturies;
  for (std::int32_t i = 1; i <= 100; ++i) {
    auto bar = std::make_unique<TSingle_Time_Set>();
    bar->Moment = table.TimeOfBar(i);
    ASSERT_TRUE(history.AddBar(std::move(bar)));
  }
  for (std::int32_t b = -kBarsBefore; b <= 100 + kBarsAfter; ++b)
    table.Bar(b)->Longitudes[3] = *DoubleToReal6(std::fmod(10.0 * b + 3600, 360));
  ProgramCharts()[0].ObjectFlags.fill(1);
  TEvList events;
  events.Add(InTaurus(5, 25), "", 1, 1e10, 1e10, 2.7);
  events.Add(InTaurus(15, 25), "", 1, 1e10, 1e10, 2.7);
  std::vector<std::unique_ptr<TQoraHugeBits>> bits;
  std::vector<std::int32_t> shown;
  ASSERT_TRUE(EvaluateTurningPointEvents(table, events, bits, [&](std::int32_t percent) {
    shown.push_back(percent);
    return true;
  }));
  ASSERT_EQ(bits.size(), 2u);
  EXPECT_EQ(bits[0]->MaxIndex(), 110);
  const auto set = [](const TQoraHugeBits& b) {
    std::vector<int> bars;
    for (int i = 0; i <= b.MaxIndex(); ++i)
      if (b.GetBit(i)) bars.push_back(i);
    return bars;
  };
  EXPECT_EQ(set(*bits[0]), (std::vector<int>{4, 5, 40, 41, 76, 77}));
  EXPECT_EQ(set(*bits[1]), (std::vector<int>{5, 41, 77}));
  ASSERT_EQ(shown.size(), 100u);
  EXPECT_EQ(shown.front(), 0);
  EXPECT_EQ(shown.back(), 100);
  // A stop leaves the bars not reached unset.
  EXPECT_FALSE(EvaluateTurningPointEvents(table, events, bits,
                                          [](std::int32_t percent) { return percent < 30; }));
  EXPECT_EQ(set(*bits[0]), (std::vector<int>{4, 5}));
}

}  // namespace
}  // namespace pendrel
