// The price kinds of the engine over a small daily history: price moves
// (34), bar shapes with the calendar filter (35) and bar numbers against a
// period (37).
#include "astro_events/price_events/price_event_kinds.h"

#include <gtest/gtest.h>

#include "astro_events/kinds/test_sky.h"
#include "astro_events/price_events/test_history.h"

namespace pendrel {
namespace {

using test::Target;

constexpr int kClosePrice = 3;
constexpr int kCloseMinusOpen = 8;  // "!(C-O)", a signed indicator

class PriceKindTest : public test::PriceHistoryTest {
 protected:
  // The evaluated bar `bar` of the history (the moment of bar 1 for one
  // outside it).
  bool EvalAt(std::int32_t bar) {
    source.CurrentBar = source.ExtendedBar = bar;
    const TSingle_Time_Set* b = history.Bar(bar);
    sky.call.CurBarMoment = b != nullptr ? b->Moment : Start();
    return sky.Eval();
  }
  double Value() const { return static_cast<double>(sky.result.Value); }

  test::TestSky sky;
};

TEST_F(PriceKindTest, PriceMovesOccurAtTheBarsMoment) {
  for (double c : {100.0, 103.0, 101.0, 104.0}) AddClose(c);
  Finish();
  sky.call.PriceEvents = &source;
  auto& k = sky.Kind<34>(1);
  k.PRICE5 = kClosePrice;
  k.PRICE2 = 1;
  k.PRICE3 = Target(1, 2);  // a rise of 2 % over one bar
  sky.call.RefineMoment = false;
  ASSERT_TRUE(EvalAt(2));
  EXPECT_EQ(Value(), 1);
  EXPECT_EQ(sky.result.OutHit.Moment, history.Bar(2)->Moment);
  EXPECT_FALSE(EvalAt(3));
  EXPECT_EQ(Value(), 0);
  EXPECT_TRUE(IsMissing(sky.result.OutHit.Moment));
  EXPECT_TRUE(EvalAt(4));
  // PRICE0 looks that many bars back.
  sky.hit.Fields<34>()->PRICE0 = 1;
  EXPECT_TRUE(EvalAt(3));
  EXPECT_FALSE(EvalAt(2));
  // The graded value of the target: the level placed among the levels.
  source.ComputeDistributions();
  source.PrepareGrades(TPrice_Ev_Calculate_Info{});
  sky.hit.Fields<34>()->PRICE0 = 0;
  sky.hit.Fields<34>()->PRICE2 = 0;
  sky.hit.Fields<34>()->PRICE3 = Target(4, 0);
  ASSERT_TRUE(EvalAt(3));
  EXPECT_DOUBLE_EQ(Value(), 0.25);

  // No bar, a bar after the history, no source, a look-back that leaves
  // the bar numbers: false.
  EXPECT_FALSE(EvalAt(-1));
  EXPECT_FALSE(EvalAt(5));
  sky.hit.Fields<34>()->PRICE0 = -2147483647 - 1;
  EXPECT_FALSE(EvalAt(3));
  sky.hit.Fields<34>()->PRICE0 = 0;
  sky.call.PriceEvents = nullptr;
  EXPECT_FALSE(EvalAt(3));
  EXPECT_EQ(Value(), 0);
}

TEST_F(PriceKindTest, ASignedIndicatorAtLevelZeroFiresOnItsChangeOfSign) {
  // Close - Open: +, +, -, -, +.
  AddBar(100, 106, 99, 105);
  AddBar(105, 109, 104, 108);
  AddBar(108, 109, 100, 101);
  AddBar(101, 102, 98, 99);
  AddBar(99, 104, 98, 103);
  Finish();
  sky.call.PriceEvents = &source;
  auto& k = sky.Kind<34>(0);
  k.PRICE5 = kCloseMinusOpen;
  k.PRICE3 = Target(0, 0, 0);
  const bool expected[] = {false, false, true, false, true};
  for (std::int32_t bar = 1; bar <= 5; ++bar) {
    SCOPED_TRACE(bar);
    EXPECT_EQ(EvalAt(bar), expected[bar - 1]);
    EXPECT_EQ(Value(), expected[bar - 1] ? 1 : 0);
  }
  // Another level tests the target itself: at most 0 points below zero.
  sky.hit.Fields<34>()->PRICE3 = Target(0, 0, 1);
  EXPECT_TRUE(EvalAt(4));
  EXPECT_FALSE(EvalAt(5));
  // So does a field that cannot be negative.
  sky.hit.Fields<34>()->PRICE5 = kClosePrice;
  sky.hit.Fields<34>()->PRICE3 = Target(0, 200, 0);
  EXPECT_FALSE(EvalAt(3));
}

TEST_F(PriceKindTest, BarShapesWithTheCalendarFilter) {
  // Monday 2 March 1998 16:00 UT onwards, daily.
  AddBar(100, 110, 90, 105);
  AddBar(100, 104, 96, 101);
  AddBar(100, 110, 90, 105);
  Finish();
  sky.call.PriceEvents = &source;
  auto& k = sky.Kind<35>(0);
  k.PRICE3 = k.PRICE5 = k.PRICE7 = Target(3, 0);
  for (std::int32_t bar = 1; bar <= 3; ++bar) {
    SCOPED_TRACE(bar);
    EXPECT_TRUE(EvalAt(bar));
    EXPECT_EQ(Value(), 0);
    EXPECT_EQ(sky.result.OutHit.Moment, history.Bar(bar)->Moment);
  }
  // Past the last bar no target is met, which leaves inactive ones as they
  // are; a moment without a bar is false.
  EXPECT_TRUE(EvalAt(4));
  EXPECT_EQ(Value(), 0);
  EXPECT_FALSE(EvalAt(-1));

  k.PRICE3 = Target(0, 10);  // a range of at least 10 points
  EXPECT_TRUE(EvalAt(1));
  EXPECT_DOUBLE_EQ(Value(), 1.0 / 3);
  EXPECT_FALSE(EvalAt(2));
  k.PRICE1 = 1;  // the bar before
  EXPECT_TRUE(EvalAt(2));
  EXPECT_FALSE(EvalAt(1));
  k.PRICE1 = 0;

  // Weekdays 1 Monday .. 7 Sunday of the local date.
  k.PRICE8 = 2;
  EXPECT_FALSE(EvalAt(1));
  EXPECT_FALSE(EvalAt(3));
  k.PRICE8 = 3;  // Wednesday, bar 3
  EXPECT_TRUE(EvalAt(3));
  sky.call.ZoneHours = 9;  // Thursday 01:00 there
  EXPECT_FALSE(EvalAt(3));
  sky.call.ZoneHours = 0;
  k.PRICE8 = -1;

  // Hour h takes h - 1 <= hours < h of the local time.
  struct Case {
    const char* name;
    double hours;  // UT of the evaluated moment
    int wanted;
    bool passes;
  } cases[] = {
      {"9:30 in hour 10", 9.5, 10, true},    {"10:00 not in hour 10", 10, 10, false},
      {"9:00 in hour 10", 9, 10, true},      {"23:59 in hour 24", 23.99, 24, true},
      {"0:00 not in hour 24", 0, 24, false}, {"0:30 in hour 1", 0.5, 1, true},
  };
  source.CurrentBar = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    k.PRICE9 = c.wanted;
    sky.call.CurBarMoment = DateToCenturies(1998, 3, 2, c.hours);
    EXPECT_EQ(sky.Eval(), c.passes);
  }
  // A passed filter still needs the bar.
  k.PRICE9 = 10;
  sky.call.CurBarMoment = DateToCenturies(1998, 3, 2, 9.5);
  source.CurrentBar = -1;
  EXPECT_FALSE(sky.Eval());

  sky.call.PriceEvents = nullptr;
  k.PRICE9 = -1;
  EXPECT_FALSE(EvalAt(1));
}

// A bar stamped on a whole hour h:00 belongs to hour h + 1, whatever the day
// and the zone: the local hours that come back from a moment lie a hair
// below or above the whole hour on many days.
TEST_F(PriceKindTest, WholeHourBarsFallInTheHourAfterThem) {
  sky.call.PriceEvents = &source;
  source.CurrentBar = 1;
  auto& k = sky.Kind<35>(0);
  k.PRICE3 = k.PRICE5 = k.PRICE7 = Target(3, 0);
  int wrong = 0;
  for (int zone : {-5, 0, 3}) {
    sky.call.ZoneHours = zone;
    for (int day = 1; day <= 28; ++day) {
      for (int local = 0; local < 24; ++local) {
        sky.call.CurBarMoment = DateToCenturies(2024, 2, day, local - zone);
        k.PRICE9 = local + 1;
        if (!sky.Eval()) ++wrong;
        k.PRICE9 = local == 0 ? 24 : local;
        if (sky.Eval()) ++wrong;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST_F(PriceKindTest, BarNumbersAgainstAPeriod) {
  sky.call.PriceEvents = &source;  // no bars needed for the bar numbers
  struct Case {
    const char* name;
    int period;
    ObjectSet remainders;
    std::int32_t bar;
    bool holds;
    double value;
  } cases[] = {
      {"P 7: on the remainder", 7, {0}, 14, true, 1.0},
      {"P 7: one after", 7, {0}, 15, true, 0.6},
      {"P 7: one before", 7, {0}, 13, true, 0.6},
      {"P 7: two before", 7, {0}, 12, true, 0.4},
      {"P 7: two after", 7, {0}, 16, true, 0.4},
      {"P 7: three before", 7, {0}, 11, true, 0.2},
      {"P 7: three after", 7, {0}, 17, true, 0.2},
      {"P 4: never 0.2", 4, {0}, 2, true, 0.4},
      {"P 2: odd bars false", 2, {0}, 7, false, 0},
      {"P 2: even bars", 2, {0}, 8, true, 1.0},
      {"P 3: one off", 3, {0}, 4, true, 0.6},
      {"P 5, R 4: 1 + 3, since 1 - 2 leaves -1", 5, {4}, 1, true, 0.2},
      {"P 5, R 4: bar 0 is not next to -1", 5, {4}, 0, false, 0},
      {"P 1", 1, {0}, 9, true, 1.0},
      {"P 0", 0, {0}, 9, false, 0},
      {"negative P", -7, {0}, 14, false, 0},
      {"no remainder", 7, {}, 14, false, 0},
      {"no bar", 7, {0}, -1, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& k = sky.Kind<37>(1);
    k.PR_M1 = c.period;
    k.PR_M2 = c.remainders;
    EXPECT_EQ(EvalAt(c.bar), c.holds);
    EXPECT_DOUBLE_EQ(Value(), c.value);
  }
  // Bars beyond the history count on.
  auto& k = sky.Kind<37>(1);
  k.PR_M1 = 7;
  k.PR_M2 = ObjectSet{0};
  source.CurrentBar = 70;
  EXPECT_TRUE(sky.Eval());
  k.PR_M0 = 3;
  EXPECT_FALSE(sky.Eval());
  sky.call.PriceEvents = nullptr;
  k.PR_M0 = 0;
  EXPECT_FALSE(sky.Eval());
}

TEST_F(PriceKindTest, BarsOfTheDayAgainstAPeriod) {
  for (int i = 0; i < 6; ++i) AddClose(100);
  Finish();
  for (std::int32_t i : {1, 2, 3, 4}) history.SetBarSession(i, 1);
  history.SetBarSession(5, 2);
  history.SetBarSession(6, 0);
  sky.call.PriceEvents = &source;
  auto& k = sky.Kind<37>(0);
  k.PR_M0 = 1;
  k.PR_M1 = 2;
  k.PR_M2 = ObjectSet{1};
  // Places 0, 1, 2, 3, 0 and none: no neighbouring grades here.
  const bool expected[] = {false, true, false, true, false, false, false};
  for (std::int32_t bar = 1; bar <= 7; ++bar) {
    SCOPED_TRACE(bar);
    EXPECT_EQ(EvalAt(bar), expected[bar - 1]);
    EXPECT_EQ(Value(), expected[bar - 1] ? 1 : 0);
  }
}

}  // namespace
}  // namespace pendrel
