// The input generators: how many events each family gives and what they
// carry.
#include "models/neural/workspace/input_generators.h"

#include <gtest/gtest.h>

#include "events/models/event_models.h"
#include "foundation/chart/chart_record.h"

namespace pendrel::test {
namespace {

// Runs the input generators on small settings and checks both how many events they return and what
// those events hold. A test fills a settings struct, passes it with a fresh TEvList to a
// generator, compares the returned number with a product worked out by hand, and then reads chosen
// items through the typed Fields<N>() view of their event. The list order matters, since items are
// picked by position from counts such as 24 + 31 + 7. The period helpers, signatures and divisor
// function are checked directly, without a list.
constexpr int kClose = 3;
constexpr int kRsi = 6;             // derived, never negative
constexpr int kCloseMinusOpen = 8;  // derived, signed

// Holds the values outside the event itself that generated items share, whichever family made
// them. The comparisons are exact, so a generator has to store these constants as they are and not
// compute them.
void ExpectStandardItem(const TEvListItem& item) {
  EXPECT_FALSE(item.name.has_value());
  EXPECT_EQ(item.WEIGHT, 1.0);
  EXPECT_EQ(item.Orb_Prop, 1e10);
  EXPECT_EQ(item.Orb_Shift, 1e10);
  EXPECT_EQ(item.OrbKernelParam, 2.7);
}

// With order 3 the mask "101" keeps lags 1 and 3. A raw field multiplies them by 2 momentum lags
// and the grades -2..2, so 2 x 2 x 5 = 20. A derived indicator has no momentum lags: the unsigned
// one gives 2 x 3 = 6 and the signed one 2 x 5 = 10.
TEST(InputGeneratorsTest, AutoregressionCounts) {
  struct Case {
    const char* name;
    int order;
    const char* mask;
    int indicator;
    bool fuzzy;
    int expected;
  };
  const Case cases[] = {
      {"raw field: 2 lags x 2 momentum lags x 5 grades", 3, "101", kClose, true, 20},
      {"derived unsigned: 2 lags x grades 0..2", 3, "101", kRsi, true, 6},
      {"derived signed: 2 lags x grades -2..2", 3, "101", kCloseMinusOpen, true, 10},
      {"as itself, raw: one per lag and momentum lag", 3, "101", kClose, false, 4},
      {"as itself, derived: one per lag", 3, "101", kRsi, false, 2},
      {"short mask padded with 1", 3, "", kRsi, false, 3},
      {"order below 1", 0, "", kClose, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TAutoregressionSettings s;
    s.Order = c.order;
    s.Mask = c.mask;
    s.MaxMomentumLag = 2;
    s.FuzzyGrade = 2;
    s.Indicators = {c.indicator};
    s.FuzzyNeurons = c.fuzzy;
    TEvList list;
    EXPECT_EQ(GenerateAutoregression(s, &list), c.expected);
    EXPECT_EQ(list.Count(), c.expected);
    // Without a list the generator still returns the full count, so a caller can learn the number
    // before making events.
    EXPECT_EQ(GenerateAutoregression(s, nullptr), c.expected);
  }
}

// The mask "01" leaves lag 2 alone. Close then gives the seven grades -3..3 at momentum lag 1, and
// RSI the four grades 0..3, in the order of s.Indicators.
TEST(InputGeneratorsTest, AutoregressionEventFields) {
  TAutoregressionSettings s;
  s.Order = 2;
  s.Mask = "01";
  s.MaxMomentumLag = 1;
  s.FuzzyGrade = 3;
  s.Indicators = {kClose, kRsi};
  TEvList list;
  // A shorter list has to stop the test here, because item 7 is read below.
  ASSERT_EQ(GenerateAutoregression(s, &list), 7 + 4);
  const TEventDef& first = list.ItemList().at(0).event;
  ASSERT_EQ(first.T, 34);
  EXPECT_EQ(first.CM, 0);
  const auto* f = first.Fields<34>();
  EXPECT_EQ(f->PRICE0, 2);
  EXPECT_EQ(f->PRICE2, 1);
  EXPECT_EQ(f->PRICE5, kClose);
  // The last two numbers of the target are the grade and the highest grade: Close starts at -3 of
  // 3, while RSI further down starts at 0 of 3.
  EXPECT_EQ(f->PRICE3, (TPriceChangeTarget{2, 0, -3, 3}));
  // The derived indicator follows with momentum lag 0 and grades 0..3.
  const auto* d = list.ItemList().at(7).event.Fields<34>();
  EXPECT_EQ(d->PRICE2, 0);
  EXPECT_EQ(d->PRICE5, kRsi);
  EXPECT_EQ(d->PRICE3, (TPriceChangeTarget{2, 0, 0, 3}));
  for (const TEvListItem& item : list.ItemList()) ExpectStandardItem(item);

  // With the fuzzy neurons off the indicator enters as itself: the target's first number becomes 4
  // and both grade numbers are 0.
  s.FuzzyNeurons = false;
  TEvList itself;
  GenerateAutoregression(s, &itself);
  EXPECT_EQ(itself.ItemList().at(0).event.Fields<34>()->PRICE3, (TPriceChangeTarget{4, 0, 0, 0}));
}

TEST(InputGeneratorsTest, LagsBeyondTheMaskCountAsUsed) {
  TAutoregressionSettings s;
  s.Order = 260;
  // The mask switches off all the lags it covers. The ten events left are lags 251 to 260, so the
  // mask covers 250 lags and those past its end are used.
  s.Mask = std::string(kInputMaskLength, '0');
  s.Indicators = {kRsi};
  s.FuzzyNeurons = false;
  TEvList list;
  ASSERT_EQ(GenerateAutoregression(s, &list), 10);
  EXPECT_EQ(list.ItemList().at(0).event.Fields<34>()->PRICE0, 251);
  EXPECT_EQ(list.ItemList().at(9).event.Fields<34>()->PRICE0, 260);
}

TEST(InputGeneratorsTest, HorizonAndSignatures) {
  // The values fit half the order with ties rounded to the even number, and never less than 1:
  // order 5 gives 2.5 and so 2, order 7 gives 3.5 and so 4, order 1 gives 0.5 but is held to 1.
  const std::pair<int, int> horizons[] = {{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 2}, {7, 4}, {15, 8}};
  for (const auto& [order, h] : horizons) {
    SCOPED_TRACE(order);
    EXPECT_EQ(PredictionHorizon(order), h);
  }
  // Apart from Order the settings keep their defaults, so M Lag=2 and Grade=4 in the text change
  // when the defaults do. The same holds for the price bar text below, which sets nothing.
  TAutoregressionSettings a;
  a.Order = 15;
  EXPECT_EQ(AutoregressionSignature(a, {"Close", "RSI"}),
            "AutoRegression:: Horizon=7; Indicators:Close,RSI  [Order=15 M Lag=2 Grade=4]");
  TPriceBarSettings p;
  EXPECT_EQ(PriceBarSignature(p),
            "Price Bar:: Horizon=7;  Model: (HL) + (CO) + (OL)  [Order=15 Grades: HL=4 CO=3 OL=3]");
}

// Proportions joined in one word multiply their grades and separate words add: (HL,CO) + (OL)
// gives 5 x 7 + 4 = 39 events per lag. Separation 1 multiplies by 7 weekdays and 2 by 24 hours.
TEST(InputGeneratorsTest, PriceBarCountsAgreeWithTheEventsMade) {
  struct Case {
    const char* name;
    int algorithm;
    int separation;
    int per_lag;  // events per lag and separation value
  };
  // nHL 4, nCO 3, nOL 3: 5 HL grades, 7 CO grades, 4 OL grades.
  const Case cases[] = {
      {"1 word", 0, 0, 5 * 7 * 4},
      {"(HL,CO) + (OL)", 1, 0, 5 * 7 + 4},
      {"(HL) + (CO,OL)", 2, 0, 5 + 7 * 4},
      {"(HL,OL) + (CO)", 3, 0, 5 * 4 + 7},
      {"3 words", 4, 0, 5 + 7 + 4},
      {"1 word by weekday", 0, 1, 5 * 7 * 4 * 7},
      {"3 words by hour", 4, 2, (5 + 7 + 4) * 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPriceBarSettings s;
    s.Order = 2;
    s.Algorithm = c.algorithm;
    s.Separation = c.separation;
    TEvList list;
    EXPECT_EQ(GeneratePriceBars(s, list), 2 * c.per_lag);
    // The count made without events agrees here because no mask is set and no proportion is taken
    // out of the separation. The next test shows where the two numbers part.
    EXPECT_EQ(PriceBarEventCount(s), 2 * c.per_lag);
  }
}

TEST(InputGeneratorsTest, PriceBarFieldsAndUnseparatedProportions) {
  TPriceBarSettings s;
  s.Order = 3;
  s.Mask = "010";
  s.Algorithm = 4;
  s.Separation = 1;
  // The flags stand for HL, CO and OL in that order. With lag 2 alone left by the mask this makes
  // 35 + 7 + 28 = 70 events, while PriceBarEventCount gives 7 x 3 x 16 = 336.
  s.Separated = {true, false, true};
  TEvList list;
  // One lag; HL and OL in every weekday, CO once without a weekday.
  ASSERT_EQ(GeneratePriceBars(s, list), 5 * 7 + 7 + 4 * 7);
  // The count shown ignores the mask and the unseparated proportion.
  EXPECT_EQ(PriceBarEventCount(s), 7 * 3 * 16);
  int co_events = 0;
  for (const TEvListItem& item : list.ItemList()) {
    ExpectStandardItem(item);
    const TEventDef& e = item.event;
    // The type is settled before the fields of type 35 are read through the pointer.
    ASSERT_EQ(e.T, 35);
    EXPECT_EQ(e.CM, 1);
    const auto* f = e.Fields<35>();
    EXPECT_EQ(f->PRICE1, 2);
    EXPECT_EQ(f->PRICE9, -1);
    // Kind 2 in PRICE5 picks out the CO events. They carry -1 instead of a weekday in PRICE8, and
    // their HL place holds {3, 0, 0, 1}, the same filler the first HL event has in PRICE7.
    if (f->PRICE5.Kind == 2) {
      ++co_events;
      EXPECT_EQ(f->PRICE8, -1);
      EXPECT_EQ(f->PRICE3, (TPriceChangeTarget{3, 0, 0, 1}));
      EXPECT_EQ(f->PRICE5.Count, 3);
    } else {
      EXPECT_GE(f->PRICE8, 1);
      EXPECT_LE(f->PRICE8, 7);
    }
  }
  EXPECT_EQ(co_events, 7);
  // The first event: Monday, HL grade 0 of 4.
  const auto* first = list.ItemList().at(0).event.Fields<35>();
  EXPECT_EQ(first->PRICE8, 1);
  EXPECT_EQ(first->PRICE3, (TPriceChangeTarget{2, 0, 0, 4}));
  EXPECT_EQ(first->PRICE7, (TPriceChangeTarget{3, 0, 0, 1}));

  s.Order = 0;
  TEvList none;
  EXPECT_EQ(GeneratePriceBars(s, none), 0);
}

TEST(InputGeneratorsTest, Divisors) {
  // A prime such as 7 gives 1, and that value decides the size of the residue sets in the compact
  // algorithm below.
  const std::pair<int, int> largest[] = {{12, 6}, {7, 1}, {9, 3}, {2, 1}, {200, 100}};
  for (const auto& [d, q] : largest) {
    SCOPED_TRACE(d);
    EXPECT_EQ(LargestProperDivisor(d), q);
  }

  // The compact algorithm groups residues in runs as long as the largest proper divisor: 12 has 6,
  // so its residues fall into 0..5 and 6..11. For the prime 7 the runs have length 1, which gives
  // seven events.
  TDivisorSettings s;
  s.MaxDivisor = 12;
  s.Algorithm = 1;
  s.Counting = 1;
  s.Divisors = {12};
  TEvList compact;
  ASSERT_EQ(GenerateDivisors(s, compact), 2);
  const auto* a = compact.ItemList().at(0).event.Fields<37>();
  EXPECT_EQ(a->PR_M0, 1);
  EXPECT_EQ(a->PR_M1, 12);
  EXPECT_EQ(a->PR_M2, ObjectSet::Range(0, 5));
  EXPECT_EQ(compact.ItemList().at(1).event.Fields<37>()->PR_M2, ObjectSet::Range(6, 11));
  ExpectStandardItem(compact.ItemList().at(0));

  s.Divisors = {7};
  TEvList prime;
  ASSERT_EQ(GenerateDivisors(s, prime), 7);
  EXPECT_EQ(prime.ItemList().at(6).event.Fields<37>()->PR_M2, ObjectSet{6});

  // Simple: one residue each; unchecked divisors and those above the
  // maximum give nothing.
  s.Algorithm = 0;
  s.MaxDivisor = 5;
  s.Divisors = {3, 5, 7};
  // Divisor 3 gives 3 residues and 5 gives 5, together 8. Divisor 7 lies above the maximum of 5
  // and adds nothing.
  TEvList simple;
  EXPECT_EQ(GenerateDivisors(s, simple), 8);
}

// Mode 2 spaces periods by a constant ratio, 1 by a constant difference and 0 by a constant
// frequency step; the last argument set to true returns them negated. In the committee case the
// shortest overtone is 10 x 1.5 = 15 days: 60 gives 60, 30, 20, and 30 gives 30, 15 but not 10.
// The second 30 is kept.
TEST(InputGeneratorsTest, WaveletPeriods) {
  const std::vector<double> log = EvenWaveletPeriods(10, 1000, 3, 2, false);
  ASSERT_EQ(log.size(), 3u);
  EXPECT_NEAR(log[0], 10, 1e-9);
  EXPECT_NEAR(log[1], 100, 1e-9);
  EXPECT_NEAR(log[2], 1000, 1e-9);

  const std::vector<double> even = EvenWaveletPeriods(10, 30, 3, 1, true);
  EXPECT_EQ(even, (std::vector<double>{-10, -20, -30}));
  // Even frequency: 1/10, 1/15 (the middle frequency), 1/30.
  const std::vector<double> freq = EvenWaveletPeriods(10, 30, 3, 0, false);
  ASSERT_EQ(freq.size(), 3u);
  EXPECT_NEAR(freq[1], 15, 1e-9);
  EXPECT_NEAR(freq[2], 30, 1e-9);
  EXPECT_TRUE(EvenWaveletPeriods(10, 30, 0, 2, false).empty());

  // Overtones of at least 10 bars of 1.5 days.
  EXPECT_EQ(CommitteeWaveletPeriods({60, 30}, 3, 10, 1.5),
            (std::vector<double>{60, 30, 20, 30, 15}));
}

TEST(InputGeneratorsTest, WaveletEvents) {
  TWaveletForm classical;
  classical.Advanced = false;
  classical.StepDegrees = 120;
  classical.Shape = 1;
  TEvList list;
  // A step of 120 degrees gives three phases per period, so two periods make six events. Those of
  // the first period come first, and its negative sign is kept.
  ASSERT_EQ(GenerateWavelets({-20, 50}, classical, list), 6);
  const double phases[] = {0, 120, 240};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const TEventDef& e = list.ItemList().at(i).event;
    ASSERT_EQ(e.T, 40);
    EXPECT_EQ(e.Fields<40>()->INTERACT_1, -20);
    EXPECT_EQ(e.Fields<40>()->INTERACT_2, phases[i]);
    EXPECT_EQ(e.Fields<40>()->INTERACT_3, 120);
    EXPECT_EQ(e.Fields<40>()->INTERACT_4, 1);
    ExpectStandardItem(list.ItemList().at(i));
  }

  // An advanced wave gives two events per period, at phases 0 and 90. Here the period -20 is
  // stored as 20 and W_6 is 1.
  TWaveletForm advanced;
  advanced.WaveForm = 2;
  advanced.Borders = 1;
  advanced.Memory = 40;
  advanced.Bars = true;
  TEvList waves;
  ASSERT_EQ(GenerateWavelets({-20}, advanced, waves), 2);
  for (int i = 0; i < 2; ++i) {
    const auto* w = waves.ItemList().at(i).event.Fields<44>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->W_1, 2);
    EXPECT_EQ(w->W_2, 1);
    EXPECT_EQ(w->W_3, 20);
    EXPECT_EQ(w->W_4, i * 90.0);
    EXPECT_EQ(w->W_5, 40);
    EXPECT_EQ(w->W_6, 1);
  }
}

// The groups follow one another in a fixed order: 360 / 15 = 24 annual events, 31 days of the
// month, 7 weekdays, 48 half hours and 360 / 6 = 60 moon events. HourOfDay together with Minutes30
// gives 48 events, not 24 more.
TEST(InputGeneratorsTest, NaturalCyclesInOrder) {
  TNaturalCycleSettings s;
  s.AnnualAccuracy = 6;  // "15 days"
  s.DaysOfMonth = true;
  s.DaysOfWeek = true;
  s.HourOfDay = true;
  s.Minutes30 = true;
  s.MoonPhases = true;
  s.MoonAccuracy = 0;  // 6 degrees
  TEvList list;
  ASSERT_EQ(GenerateNaturalCycles(s, true, list), 24 + 31 + 7 + 48 + 60);
  // Item 1 is the second annual step, so it starts at 15 with a width of 15.
  const auto* annual = list.ItemList().at(1).event.Fields<8>();
  ASSERT_NE(annual, nullptr);
  EXPECT_EQ(annual->AN1, 1);
  EXPECT_EQ(annual->AN2, ObjectSet{kObjSun});
  EXPECT_EQ(annual->AN4, ObjectSet{kObjSun});
  EXPECT_EQ(annual->AN5, 15);
  EXPECT_EQ(annual->AN6, 15);
  const auto* month = list.ItemList().at(24 + 30).event.Fields<14>();
  ASSERT_NE(month, nullptr);
  EXPECT_EQ(month->DAY1, 1);
  EXPECT_EQ(month->DAY3, ObjectSet{31});
  const auto* week = list.ItemList().at(24 + 31).event.Fields<14>();
  EXPECT_EQ(week->DAY1, 0);
  EXPECT_EQ(week->DAY2, ObjectSet{1});
  // The second half hour of the day, minutes 30 to 59 of its hour.
  const auto* range = list.ItemList().at(24 + 31 + 7 + 1).event.Fields<14>();
  EXPECT_EQ(range->DAY1, 3);
  EXPECT_EQ(range->DAY5, 30);
  EXPECT_EQ(range->DAY6, 59);
  // The last moon event starts at 59 x 6 = 354, which closes the circle with its width of 6.
  const auto* moon = list.ItemList().at(list.Count() - 1).event.Fields<8>();
  ASSERT_NE(moon, nullptr);
  EXPECT_EQ(moon->AN2, ObjectSet{kObjMoon});
  EXPECT_EQ(moon->AN4, ObjectSet{kObjSun});
  EXPECT_EQ(moon->AN5, 354);
  EXPECT_EQ(moon->AN6, 6);
  for (const TEvListItem& item : list.ItemList()) ExpectStandardItem(item);

  // A daily history has no hours of the day.
  TEvList daily;
  // Minutes30 is still set, yet the 48 half hours drop out when the second argument is false.
  EXPECT_EQ(GenerateNaturalCycles(s, false, daily), 24 + 31 + 7 + 60);
}

}  // namespace
}  // namespace pendrel::test
