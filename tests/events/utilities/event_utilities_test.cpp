/*
 * Checks the helpers that read an event's fields by its kind: which two objects it pairs, how long
 * its cycle lasts, which price field it uses and whether its wave form is limited. EventPeriod
 * fills two outputs, a time in centuries and a number of bars, and the one that does not apply is
 * kMissing. The pair rules checked first explain the periods of the pair events further down.
 */
#include "events/utilities/event_utilities.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/chart/object_cycles.h"
#include "foundation/math/missing_value.h"
#include "foundation/time/calendar.h"

namespace pendrel {
namespace {

TEST(EventUtilities, LowestMemberAndSelection) {
  // An empty set gives -1, which cannot be mistaken for a member because 0 is a valid object
  // number.
  EXPECT_EQ(LowestSetMember(ObjectSet{}), -1);
  EXPECT_EQ(LowestSetMember(ObjectSet{9, 3, 40}), 3);
  EXPECT_EQ(LowestSetMember(ObjectSet{255}), 255);
  ObjectSet selection{1, 47};
  ClearObjectSelection(selection);
  EXPECT_TRUE(selection.Empty());
}

// Mode 1 is a transit side and 0 a natal one. A transit side must hold exactly one object. A natal
// side adds none of its own, so the transit object is returned twice, and the natal set may hold
// several; two natal sides give no pair.
TEST(EventUtilities, PairObjects) {
  struct Row {
    const char* name;
    int mode1;
    ObjectSet set1;
    int mode2;
    ObjectSet set2;
    bool ok;
    int o1, o2;
  };
  const std::vector<Row> rows = {
      {"two transit sides", 1, {3}, 1, {5}, true, 3, 5},
      {"natal first side", 0, {3}, 1, {5}, true, 5, 5},
      {"natal second side", 1, {3}, 0, {1, 2}, true, 3, 3},
      {"transit side of two", 1, {3, 4}, 1, {5}, false, -1, -1},
      {"empty transit side", 1, {}, 0, {5}, false, -1, -1},
      {"both natal", 0, {3}, 0, {5}, false, -1, -1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    int o1 = 99;
    int o2 = 99;
    EXPECT_EQ(EventPairObjects(r.mode1, r.set1, r.mode2, r.set2, o1, o2), r.ok);
    // The objects are compared only on success, so the -1 entries in the failing rows are fillers
    // and no promise about the outputs.
    if (r.ok) {
      EXPECT_EQ(o1, r.o1);
      EXPECT_EQ(o2, r.o2);
    }
  }
}

TEST(EventUtilities, PeriodsOfPairEvents) {
  constexpr double kDay = DayInCenturies;
  double time = 0;
  double bars = 0;

  // An aspect of natal Sun to transiting Jupiter goes by Jupiter alone
  // (4331.94 days); transiting Sun and Jupiter by their synodic cycle of
  // 398.88 days (Meeus, Astronomical Algorithms, table 36.A); the harmonic
  // divides it.
  TEventDef aspect;
  aspect.SetKind(2);
  auto* a = aspect.Fields<2>();
  a->A0 = 0;
  a->A1 = ObjectSet{0};
  a->A3 = 1;
  a->A4 = ObjectSet{5};
  EventPeriod(aspect, time, bars);
  EXPECT_NEAR(time / kDay, 4331.94, 0.01);
  EXPECT_EQ(bars, kMissing);
  a->A0 = 1;
  a->A9 = 2;
  // Harmonic 2 halves the synodic cycle: 398.88 / 2 = 199.44 days.
  EventPeriod(aspect, time, bars);
  EXPECT_NEAR(time / kDay, 398.88 / 2, 0.01);
  // A harmonic of 0 yields no period instead of a division by zero.
  a->A9 = 0;
  EventPeriod(aspect, time, bars);
  EXPECT_EQ(time, kMissing);
  // A pair without a cycle stays without one whatever the harmonic.
  a->A9 = 3;
  a->A1 = ObjectSet{100};
  EventPeriod(aspect, time, bars);
  EXPECT_EQ(time, kMissing);
  // Two objects on a transit side: no pair, no period.
  a->A1 = ObjectSet{0, 1};
  EventPeriod(aspect, time, bars);
  EXPECT_EQ(time, kMissing);

  TEventDef sign;
  sign.SetKind(4);
  sign.Fields<4>()->C0 = 1;
  sign.Fields<4>()->C1 = ObjectSet{6};
  EventPeriod(sign, time, bars);
  // A single moving object is paired with itself, which gives its own period.
  EXPECT_EQ(time, PairCyclePeriod(6, 6, 0));

  TEventDef position;
  position.SetKind(5);
  position.Fields<5>()->V1 = 1;
  position.Fields<5>()->V2 = ObjectSet{2};
  position.Fields<5>()->V3 = 2;
  EventPeriod(position, time, bars);
  EXPECT_NEAR(time / kDay, 87.969, 1e-6);  // Mercury's heliocentric year

  TEventDef angle;
  angle.SetKind(8);
  auto* an = angle.Fields<8>();
  an->AN1 = 1;
  an->AN2 = ObjectSet{0};
  an->AN3 = 1;
  an->AN4 = ObjectSet{6};
  EventPeriod(angle, time, bars);
  EXPECT_EQ(time, PairCyclePeriod(0, 6, 0));

  TEventDef back_front;
  back_front.SetKind(11);
  auto* lr = back_front.Fields<11>();
  lr->LR1 = 1;
  lr->LR2 = ObjectSet{0};
  lr->LR3 = 1;
  // The second object is a plain number here, not a set as in the aspect and angle events.
  lr->LR4 = 5;
  EventPeriod(back_front, time, bars);
  EXPECT_NEAR(time / kDay, 398.88, 0.01);

  TEventDef config;
  config.SetKind(13);
  auto* ct = config.Fields<13>();
  // The value 2 leads to the pair's cycle with 7 as the last argument, and 3 leads to no period.
  ct->CT0 = 2;
  ct->CT1 = 1;
  ct->CT2 = ObjectSet{0};
  ct->CT3 = 1;
  ct->CT4 = 5;
  EventPeriod(config, time, bars);
  EXPECT_EQ(time, PairCyclePeriod(0, 5, 7));
  ct->CT0 = 3;
  EventPeriod(config, time, bars);
  EXPECT_EQ(time, kMissing);
}

// These kinds carry their period as a number, and a selector field decides whether it counts days
// or bars. The sign is dropped, so -7 becomes 7 bars and -3 becomes 3 days.
TEST(EventUtilities, PeriodsHeldInDaysOrBars) {
  constexpr double kDay = DayInCenturies;
  double time = 0;
  double bars = 0;
  TEventDef cycle;
  cycle.SetKind(30);
  auto* nev = cycle.Fields<30>();
  // Of the selector values tried, 4 reads the number as days, 25 as bars, and 3 gives neither.
  nev->NEV1 = 4;
  nev->NEV3 = 12.5;
  EventPeriod(cycle, time, bars);
  EXPECT_DOUBLE_EQ(time, 12.5 * kDay);
  EXPECT_EQ(bars, kMissing);
  nev->NEV1 = 25;
  nev->NEV3 = -7;
  EventPeriod(cycle, time, bars);
  EXPECT_EQ(time, kMissing);
  EXPECT_EQ(bars, 7);
  // Both outputs are written afresh on each call, so the 7 bars of the call before must not
  // survive.
  nev->NEV1 = 3;
  EventPeriod(cycle, time, bars);
  EXPECT_EQ(bars, kMissing);

  TEventDef wavelet;
  wavelet.SetKind(40);
  wavelet.Fields<40>()->INTERACT_1 = 0;
  EventPeriod(wavelet, time, bars);
  // A stored 0 is passed on as 0 bars and not turned into kMissing.
  EXPECT_EQ(bars, 0);

  TEventDef form;
  form.SetKind(44);
  form.Fields<44>()->W_3 = -3;
  EventPeriod(form, time, bars);
  EXPECT_DOUBLE_EQ(time, 3 * kDay);
  form.Fields<44>()->W_2 = 1;
  EventPeriod(form, time, bars);
  EXPECT_EQ(bars, 3);
  EXPECT_EQ(time, kMissing);

  TEventDef other;
  other.SetKind(0);
  EventPeriod(other, time, bars);
  EXPECT_EQ(time, kMissing);
  EXPECT_EQ(bars, kMissing);
}

TEST(EventUtilities, PriceFieldAndLimitedWaveForm) {
  TEventDef price;
  price.SetKind(34);
  price.Fields<34>()->PRICE5 = 3;
  EXPECT_EQ(EventPriceField(price), 3);
  TEventDef other;
  other.SetKind(35);
  // Kinds without a price field answer -1.
  EXPECT_EQ(EventPriceField(other), -1);

  TEventDef form;
  form.SetKind(44);
  EXPECT_FALSE(IsLimitedWaveFormEvent(form));
  form.Fields<44>()->W_6 = 0x100;  // only the low byte counts
  EXPECT_FALSE(IsLimitedWaveFormEvent(form));
  // The low byte of 0x101 is 1, while that of 0x100 above is 0.
  form.Fields<44>()->W_6 = 0x101;
  EXPECT_TRUE(IsLimitedWaveFormEvent(form));
  EXPECT_FALSE(IsLimitedWaveFormEvent(price));
}

}  // namespace
}  // namespace pendrel
