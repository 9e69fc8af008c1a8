// The price-event source over a small daily history: moves of fields, the
// targets of price moves and bar shapes, the distributions and their grades,
// bars of a day and of a moment.
#include "astro_events/price_events/price_event_source.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "astro_events/engine/engine_settings.h"
#include "astro_events/price_events/test_history.h"
#include "events/records/event_records.h"
#include "foundation/program/program_flags.h"

namespace pendrel {
namespace {

using test::Target;

constexpr int kClosePrice = 3;  // relative moves
constexpr int kRsi = 6;         // moves in points

class PriceEventSourceTest : public test::PriceHistoryTest {};

TEST_F(PriceEventSourceTest, MovesArePointsOrRelativeToTheLaterValue) {
  for (double c : {100.0, 110.0, 0.0}) AddClose(c);
  SetSlot(kRsi, {40, 42, 45});
  Finish();
  EXPECT_EQ(FieldMove(history, 3, 2, kRsi), 5);
  EXPECT_NEAR(FieldMove(history, 2, 1, kClosePrice), 10.0 / 110, 1e-15);
  EXPECT_EQ(FieldMove(history, 2, 0, kClosePrice), 110);
  // A relative move to 0 has no value; a level of 0 is one.
  EXPECT_TRUE(IsMissing(FieldMove(history, 3, 1, kClosePrice)));
  EXPECT_EQ(FieldMove(history, 3, 0, kClosePrice), 0);
  EXPECT_TRUE(IsMissing(FieldMove(history, 1, 1, kRsi)));
  EXPECT_TRUE(IsMissing(FieldMove(history, 4, 0, kRsi)));
  EXPECT_TRUE(IsMissing(FieldMove(history, 2, 1, 111)));

  EXPECT_TRUE(PointChangeIndicators().Contains(6));
  EXPECT_TRUE(PointChangeIndicators().Contains(9));
  EXPECT_TRUE(PointChangeIndicators().Contains(14));
  EXPECT_TRUE(PointChangeIndicators().Contains(110));
  for (int f : {0, 3, 5, 10, 13}) EXPECT_FALSE(PointChangeIndicators().Contains(f)) << f;
}

TEST_F(PriceEventSourceTest, TargetsOfLevelsAndMoves) {
  // Bars 1..4: CLOSE 100, 103, 0, 105; RSI 40, 41, 0, -1, with bar 5 for
  // a move of five points.
  AddClose(100);
  AddClose(103);
  AddClose(0);
  AddClose(105);
  AddClose(110);
  SetSlot(kRsi, {40, 41, 0, -1, 4});
  Finish();
  struct Case {
    const char* name;
    std::int32_t bar, move;
    int field;
    TPriceChangeTarget target;
    bool reached;
    double value;
  } cases[] = {
      {"points 0 at level, field at 0", 3, 0, kRsi, Target(0, 0), true, 1},
      {"points 0 at level, field below 0", 4, 0, kRsi, Target(0, 0), true, 1},
      {"points 0 at level, field above 0", 2, 0, kRsi, Target(0, 0), false, 0},
      {"points 5, a one-bar rise of 5", 5, 1, kRsi, Target(0, 5), true, 1},
      {"points 5 on a relative field: a plain difference", 5, 1, kClosePrice, Target(0, 5), true,
       1},
      {"points 6, a rise of 5", 5, 1, kRsi, Target(0, 6), false, 0},
      {"points -1 against a fall of 1", 4, 1, kRsi, Target(0, -1), true, 1},
      {"per cent 2 on a rise from 100 to 103", 2, 1, kClosePrice, Target(1, 2), true, 1},
      {"per cent -2 on that rise", 2, 1, kClosePrice, Target(1, -2), false, 0},
      {"per cent 50 on RSI 40 -> 41 is a difference of 0.5", 2, 1, kRsi, Target(1, 50), true, 1},
      {"per cent 150 on RSI 40 -> 41", 2, 1, kRsi, Target(1, 150), false, 0},
      {"the move starts before bar 1", 2, 2, kRsi, Target(0, -100), false, 0},
      {"the bar lies after the last one", 6, 1, kRsi, Target(0, -100), false, 0},
      {"bar 0", 0, 0, kRsi, Target(0, -100), false, 0},
      {"relative field at 0, points", 3, 1, kClosePrice, Target(0, -1000), false, 0},
      {"relative field at 0, level", 3, 0, kClosePrice, Target(0, 0), false, 0},
      {"relative field at 0, value itself", 3, 0, kClosePrice, Target(4, 0), false, 0},
      {"not active", 2, 1, kRsi, Target(3, 0), false, 0},
      {"unknown kind", 2, 1, kRsi, Target(9, 0), false, 0},
      {"field past 110", 2, 1, 111, Target(0, -100), false, 0},
      {"negative field", 2, 1, -1, Target(0, -100), false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double value = -7;
    EXPECT_EQ(source.TargetReached(c.bar, c.move, c.field, c.target, value), c.reached);
    EXPECT_NEAR(value, c.value, 1e-12);
  }
}

TEST_F(PriceEventSourceTest, ValueItselfIsPlacedAmongTheLevels) {
  for (double c : {100.0, 150.0, 200.0, 120.0}) AddClose(c);
  Finish();
  source.ComputeDistributions();
  source.PrepareGrades(TPrice_Ev_Calculate_Info{});
  EXPECT_EQ(source.Distribution(0, kClosePrice).MinValue, 100);
  EXPECT_EQ(source.Distribution(0, kClosePrice).MaxValue, 200);
  double value = 0;
  ASSERT_TRUE(source.TargetReached(2, 0, kClosePrice, Target(4, 0), value));
  EXPECT_DOUBLE_EQ(value, 0.5);
  // A move is placed between the bounds of the levels too.
  ASSERT_TRUE(source.TargetReached(4, 1, kClosePrice, Target(4, 0), value));
  EXPECT_DOUBLE_EQ(value, ((120.0 - 200) / 120 - 100) / 100);

  // Equal bounds, and a field without values (no range at all), place
  // nothing.
  TTime_Set flat{100, DayInCenturies};
  for (int i = 0; i < 3; ++i) {
    auto bar = std::make_unique<TSingle_Time_Set>();
    bar->Fields.fill(kMissing);
    bar->Moment = Start() + i * DayInCenturies;
    bar->Fields[kClose] = 150;
    bar->Fields[kRsi] = 50;
    flat.AddBar(std::move(bar));
  }
  Engine().ChosenPriceIndicators = ObjectSet{kClosePrice};
  TPrice_Ev_TTime_Set flat_source(flat);
  flat_source.ComputeDistributions();
  flat_source.PrepareGrades(TPrice_Ev_Calculate_Info{});
  value = -1;
  EXPECT_TRUE(flat_source.TargetReached(2, 0, kClosePrice, Target(4, 0), value));
  EXPECT_EQ(value, 0);
  value = -1;
  EXPECT_TRUE(flat_source.TargetReached(2, 0, kRsi, Target(4, 0), value));
  EXPECT_EQ(value, 0);
}

TEST_F(PriceEventSourceTest, SignChangesNeedTwoPresentValuesOfOppositeSign) {
  for (int i = 0; i < 5; ++i) AddClose(100);
  SetSlot(kRsi, {-1, 2, 0, 2, kMissing});
  Finish();
  EXPECT_FALSE(source.FieldChangesSign(1, kRsi));
  EXPECT_TRUE(source.FieldChangesSign(2, kRsi));
  EXPECT_FALSE(source.FieldChangesSign(3, kRsi));
  EXPECT_FALSE(source.FieldChangesSign(4, kRsi));
  EXPECT_FALSE(source.FieldChangesSign(5, kRsi));
  EXPECT_FALSE(source.FieldChangesSign(6, kRsi));
  EXPECT_FALSE(source.FieldChangesSign(2, 200));
}

// Bar numbers come from a look-back that a stored event sets freely: at the
// ends of their range the bar before, or the bar a move starts from, lies
// outside the history too, with no wrap into it.
TEST_F(PriceEventSourceTest, BarsAtTheEndsOfTheNumberRangeAreOutside) {
  for (int i = 0; i < 3; ++i) AddClose(100 + i);
  SetSlot(kRsi, {40, 42, 45});
  Finish();
  constexpr std::int32_t kLowest = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kHighest = std::numeric_limits<std::int32_t>::max();
  double value = 1;
  EXPECT_TRUE(IsMissing(FieldMove(history, kLowest + 1, 2, kRsi)));
  EXPECT_TRUE(IsMissing(FieldMove(history, kHighest, -2, kRsi)));
  EXPECT_FALSE(source.TargetReached(kLowest + 1, 2, kRsi, Target(0, 0), value));
  EXPECT_FALSE(source.TargetReached(kHighest, -2, kRsi, Target(0, 0), value));
  EXPECT_EQ(value, 0);
  EXPECT_FALSE(source.FieldChangesSign(kLowest, kRsi));
}

TEST_F(PriceEventSourceTest, DistributionsHoldTheChosenFieldsWithoutZeros) {
  // CLOSE 100, 100, 110, 0, 120: the unchanged pair, the zero close and the
  // move from it are left out.
  AddBar(99, 101, 98, 100);
  AddBar(100, 100, 100, 100);  // a doji with no range
  AddBar(100, 112, 100, 110);
  AddBar(0, 0, 0, 0);
  AddBar(110, 125, 105, 120);
  SetSlot(kRsi, {40, 45, 45, 30, 50});
  Finish();
  Engine().ChosenPriceIndicators = ObjectSet{kClosePrice, kRsi};
  std::vector<std::pair<int, int>> steps;
  source.ComputeDistributions([&](int done, int total) { steps.emplace_back(done, total); });
  ASSERT_FALSE(steps.empty());
  EXPECT_EQ(steps.back().first, steps.back().second);
  for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_LE(steps[i - 1].first, steps[i].first);

  const auto values = [](const TPriceDistribution& d) {
    std::vector<double> v;
    for (std::int32_t i = 0; i < d.List.Count(); ++i) v.push_back(d.List.Get(i));
    return v;
  };
  const auto near = [](std::vector<double> got, std::vector<double> want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-9) << i;
  };
  near(values(source.Distribution(0, kClosePrice)), {100, 100, 110, 120});
  near(values(source.Distribution(1, kClosePrice)), {10.0 / 110});
  near(values(source.Distribution(2, kClosePrice)), {10.0 / 110, 10.0 / 120});
  near(values(source.Distribution(0, kRsi)), {40, 45, 45, 30, 50});
  near(values(source.Distribution(1, kRsi)), {5, -15, 20});
  near(values(source.Distribution(2, kRsi)), {5, -15, 5});
  EXPECT_EQ(source.Distribution(0, 0).List.Count(), 0);  // OPEN is not chosen
  // The doji has no range, so no body ratio and no lower shadow; the zero
  // bar and the shadow of 0 add nothing either.
  near(values(source.RangeDistribution()), {3.0 / 100, 12.0 / 110, 20.0 / 120});
  near(values(source.BodyDistribution()), {1.0 / 3, 10.0 / 12, 10.0 / 20});
  near(values(source.LowerShadowDistribution()), {1.0 / 3, 5.0 / 20});

  // A second run starts afresh.
  Engine().ChosenPriceIndicators = ObjectSet{kRsi};
  source.ComputeDistributions();
  EXPECT_EQ(source.Distribution(0, kClosePrice).List.Count(), 0);
  EXPECT_EQ(source.Distribution(0, kRsi).List.Count(), 5);

  // An empty history leaves every distribution empty.
  TTime_Set empty{10, DayInCenturies};
  TPrice_Ev_TTime_Set empty_source(empty);
  steps.clear();
  empty_source.ComputeDistributions([&](int done, int total) { steps.emplace_back(done, total); });
  EXPECT_EQ(empty_source.Distribution(1, kRsi).List.Count(), 0);
  EXPECT_EQ(empty_source.RangeDistribution().List.Count(), 0);
  ASSERT_FALSE(steps.empty());
  EXPECT_EQ(steps.back().first, steps.back().second);
}

TEST_F(PriceEventSourceTest, GradesAreBuiltForTheCountsTheRunAsks) {
  for (int i = 0; i < 60; ++i) AddClose(100 + (i % 7) * (i % 2 == 0 ? 1 : -1));
  Finish();
  Engine().ChosenPriceIndicators = ObjectSet{kClosePrice};
  source.ComputeDistributions();
  TPrice_Ev_Calculate_Info info;
  for (int count : {3, 5}) {
    TEventDef def;
    def.SetKind(34);
    def.Fields<34>()->PRICE5 = kClosePrice;
    def.Fields<34>()->PRICE3 = Target(2, 0, 1, count);
    info.AddRecord(def);
  }
  TEventDef shape;
  shape.SetKind(35);
  shape.Fields<35>()->PRICE3 = Target(2, 0, 1, 4);
  shape.Fields<35>()->PRICE5 = Target(0, 0, 1, 6);    // counted though not fuzzy
  shape.Fields<35>()->PRICE7 = Target(3, 0, 1, 300);  // beyond any set
  info.AddRecord(shape);
  source.PrepareGrades(info);
  for (int row = 0; row < kDistributionRows; ++row) {
    SCOPED_TRACE(row);
    const TQoraDoubleDistributedListCentral& d = source.Distribution(row, kClosePrice).List;
    EXPECT_EQ(d.Bins(3), 3);
    EXPECT_EQ(d.Bins(5), 5);
    EXPECT_EQ(d.Bins(4), 0);
  }
  EXPECT_EQ(source.Distribution(1, kRsi).List.Bins(3), 0);
  // Flat bars give no ratios: an asked count gets one bin.
  EXPECT_EQ(source.RangeDistribution().List.Bins(4), 1);
  EXPECT_EQ(source.BodyDistribution().List.Bins(4), 0);
  EXPECT_EQ(source.BodyDistribution().List.Bins(6), 1);
}

TEST_F(PriceEventSourceTest, FuzzyTargetsReachTheGradeOfTheMove) {
  // One-bar moves of CLOSE: rises and falls of 1 .. 10 per cent of the later
  // value, ten of each size.
  double close = 100;
  AddClose(close);
  for (int k = 0; k < 10; ++k) {
    for (int size = 1; size <= 10; ++size) {
      close = close / (1 - size / 100.0);  // (b - a) / b = size / 100
      AddClose(close);
      close = close / (1 + size / 100.0);
      AddClose(close);
    }
  }
  Finish();
  Engine().ChosenPriceIndicators = ObjectSet{kClosePrice};
  source.ComputeDistributions();
  TPrice_Ev_Calculate_Info info;
  info.FieldGrades[kClosePrice].Add(2);
  source.PrepareGrades(info);
  const TQoraDoubleDistributedListCentral& d = source.Distribution(1, kClosePrice).List;
  ASSERT_EQ(d.Bins(2), 2);

  // Bar 2 rose 1 %, bar 3 fell 1 %; bars 16 and 17 moved 8 %.
  struct Case {
    const char* name;
    std::int32_t bar;
    int level;
    bool reached;
  } cases[] = {
      {"a small rise in the lower grade", 2, 1, true},  {"not in the upper", 2, 2, false},
      {"a small fall in grade -1", 3, -1, true},        {"not in grade 1", 3, 1, false},
      {"a large rise in the upper grade", 16, 2, true}, {"a large fall in grade -2", 17, -2, true},
  };
  Program().FuzzyMembershipShape = 1;  // triangle: 0 outside the band's own edges
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double value = -1;
    EXPECT_EQ(source.TargetReached(c.bar, 1, kClosePrice, Target(2, 0, c.level, 2), value),
              c.reached);
    if (!c.reached) {
      EXPECT_EQ(value, 0);
      continue;
    }
    // The membership in the band that holds the move, edges low to high
    // on either side.
    const double move = FieldMove(history, c.bar, 1, kClosePrice);
    const int side = c.level > 0 ? 1 : -1;
    const double inner = d.Edge(2, side * (std::abs(c.level) - 1));
    const double outer = d.Edge(2, c.level);
    const double mid = (inner + outer) / 2, half = std::fabs(outer - inner) / 2;
    EXPECT_GT(value, 0);
    EXPECT_NEAR(value, 1 - std::fabs(move - mid) / half, 1e-9);
  }

  // A zero move is grade 0; counts without edges and moves without a
  // distribution are never reached.
  AddClose(history.Bar(history.BarCount())->Fields[kClose]);
  double value = -1;
  EXPECT_FALSE(source.TargetReached(history.BarCount(), 1, kClosePrice, Target(2, 0, 1, 2), value));
  EXPECT_EQ(value, 0);
  EXPECT_FALSE(source.TargetReached(2, 1, kClosePrice, Target(2, 0, 1, 1), value));
  EXPECT_FALSE(source.TargetReached(2, 1, kClosePrice, Target(2, 0, 1, 21), value));
  EXPECT_FALSE(source.TargetReached(5, 3, kClosePrice, Target(2, 0, 1, 2), value));
}

TEST_F(PriceEventSourceTest, BarShapeTargets) {
  AddBar(100, 110, 90, 105);   // range 20, body 5, lower shadow 10
  AddBar(100, 100, 100, 100);  // no range
  AddBar(kMissing, 110, 90, 105);
  AddBar(0, 110, 90, 105);
  Finish();
  using Op = bool (TPrice_Ev_TTime_Set::*)(std::int32_t, const TPriceChangeTarget&, double&) const;
  const Op range = &TPrice_Ev_TTime_Set::RangeTarget;
  const Op body = &TPrice_Ev_TTime_Set::BodyTarget;
  const Op lower = &TPrice_Ev_TTime_Set::LowerShadowTarget;
  struct Case {
    const char* name;
    Op op;
    std::int32_t bar;
    TPriceChangeTarget target;
    bool reached;
  } cases[] = {
      {"range of 20 points", range, 1, Target(0, 20), true},
      {"range of 21 points", range, 1, Target(0, 21), false},
      {"range 20 / 105 >= 19 %", range, 1, Target(1, 19), true},
      {"range 20 / 105 < 20 %", range, 1, Target(1, 20), false},
      {"body of 5 points", body, 1, Target(0, 5), true},
      {"body at most -1 point", body, 1, Target(0, -1), false},
      {"body 5 / 20 >= 24 %", body, 1, Target(1, 24), true},
      {"body 5 / 20 < 26 %", body, 1, Target(1, 26), false},
      {"lower shadow of 10 points", lower, 1, Target(0, 10), true},
      {"lower shadow 10 / 20 >= 49 %", lower, 1, Target(1, 49), true},
      {"lower shadow 10 / 20 < 51 %", lower, 1, Target(1, 51), false},
      {"no range: points still measure", range, 2, Target(0, 0), true},
      {"no range: no body ratio", body, 2, Target(1, -1000), false},
      {"no range: no shadow ratio", lower, 2, Target(1, -1000), false},
      {"missing open: no body", body, 3, Target(0, -1000), false},
      {"missing open: the range is there", range, 3, Target(0, 20), true},
      {"zero open: no shadow ratio", lower, 4, Target(1, -1000), false},
      {"value itself is never a shape target", range, 1, Target(4, 0), false},
      {"not active", body, 1, Target(3, 0), false},
      {"after the last bar", range, 5, Target(0, -1000), false},
      {"bar 0", range, 0, Target(0, -1000), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double value = -1;
    EXPECT_EQ((source.*c.op)(c.bar, c.target, value), c.reached);
    EXPECT_EQ(value, c.reached ? 1 : 0);
  }
  // The body ratio by the program's formula: (Close - Open) / Close.
  Program().BodyToRangeFormula = 1;
  double value = 0;
  EXPECT_TRUE(source.BodyTarget(1, Target(1, 4.7), value));
  EXPECT_FALSE(source.BodyTarget(1, Target(1, 4.8), value));
}

TEST_F(PriceEventSourceTest, BarShapeValueIsTheMeanOverThreeTargets) {
  AddBar(100, 110, 90, 105);
  AddBar(100, 104, 96, 101);
  Finish();
  TEventDef def;
  def.SetKind(35);
  auto& k = *def.Fields<35>();
  k.PRICE3 = k.PRICE5 = k.PRICE7 = Target(3, 0);
  for (std::int32_t bar : {1, 2}) EXPECT_EQ(source.BarShapeValue(def, bar), 0) << bar;
  // Outside the history inactive targets still count 0.
  EXPECT_EQ(source.BarShapeValue(def, 5), 0);

  k.PRICE3 = Target(0, 10);  // a range of at least 10 points
  EXPECT_DOUBLE_EQ(source.BarShapeValue(def, 1), 1.0 / 3);
  EXPECT_TRUE(IsMissing(source.BarShapeValue(def, 2)));
  EXPECT_TRUE(IsMissing(source.BarShapeValue(def, 3)));
  // PRICE1 looks that many bars back.
  k.PRICE1 = 1;
  EXPECT_DOUBLE_EQ(source.BarShapeValue(def, 2), 1.0 / 3);
  EXPECT_TRUE(IsMissing(source.BarShapeValue(def, 1)));
  k.PRICE1 = -2147483647;  // no overflow into a bar of the history
  EXPECT_TRUE(IsMissing(source.BarShapeValue(def, 2)));
  k.PRICE1 = 0;
  k.PRICE5 = Target(0, 4);  // met on bar 1 as well
  EXPECT_DOUBLE_EQ(source.BarShapeValue(def, 1), 2.0 / 3);

  TEventDef other;
  other.SetKind(34);
  EXPECT_TRUE(IsMissing(source.BarShapeValue(other, 1)));
}

TEST_F(PriceEventSourceTest, BarsOfADayAndOfAMoment) {
  for (int i = 0; i < 5; ++i) AddClose(100);
  Finish(3);
  for (std::int32_t i : {1, 2, 3}) history.SetBarSession(i, 1);
  history.SetBarSession(4, 2);
  history.SetBarSession(5, 0);
  const std::int32_t expected[] = {-1, 0, 1, 2, 0, -1, -1};
  for (std::int32_t bar = 0; bar <= 6; ++bar) EXPECT_EQ(source.BarOfDay(bar), expected[bar]) << bar;

  EXPECT_EQ(source.FirstBar(), 1);
  EXPECT_EQ(source.LastBar(), 5);
  // Entry j - 1 before the moment and entry j at or after it; the list goes
  // on over the coming bars.
  const double t2 = history.Bar(2)->Moment;
  EXPECT_EQ(source.BarOfMoment(t2), 2);
  EXPECT_EQ(source.BarOfMoment(t2 - 0.5 * DayInCenturies), 2);
  EXPECT_EQ(source.BarOfMoment(t2 + 0.5 * DayInCenturies), 3);
  ASSERT_GT(history.TimeAxis.Count(), 7);
  EXPECT_EQ(source.BarOfMoment(history.TimeAxis.Get(7)), 7);
  EXPECT_EQ(source.BarOfMoment(history.Bar(1)->Moment - DayInCenturies), -1);
  EXPECT_EQ(source.BarOfMoment(history.TimeAxis.Get(history.TimeAxis.Count() - 1) + 1), -1);
  EXPECT_EQ(source.BarMoment(2), t2);
  EXPECT_TRUE(IsMissing(source.BarMoment(0)));
  EXPECT_TRUE(IsMissing(source.BarMoment(-1)));
  EXPECT_TRUE(IsMissing(source.BarMoment(history.TimeAxis.Count())));
  // The bar numbers are the callers'.
  EXPECT_EQ(source.CurrentBar, 0);
  EXPECT_EQ(source.ExtendedBar, 0);
  EXPECT_EQ(source.ReferenceBar, 0);
}

}  // namespace
}  // namespace pendrel
