/*
 * Checks the functions that compare events, convert them, and answer questions about them without
 * computing any positions. Most tests build a small record of one kind, set the few fields that
 * matter and look at the result just on either side of a rule. Definitions and hits are compared
 * by different rules, and many answers depend on a mode field inside the kind. A few answers also
 * depend on program-wide flags and orb settings, which the last test changes as it goes, so the
 * order of its steps matters.
 */
#include "events/definitions/event_operations.h"

#include <gtest/gtest.h>

#include "astro_kernel/chart/orb_settings.h"
#include "foundation/program/program_flags.h"
#include "foundation/time/calendar.h"
#include "program_state.h"

namespace pendrel {
namespace {

template <int K>
TEventDef Event(EventFields<K>** fields = nullptr) {
  TEventDef e;
  e.SetKind(K);
  if (fields) *fields = e.Fields<K>();
  return e;
}

// K is given by the caller and Change is deduced. The change runs after SetKind, since before it
// the record has no fields of kind K to hand over.
template <int K, class Change>
TEventDef With(Change change) {
  TEventDef e;
  e.SetKind(K);
  change(*e.Fields<K>());
  return e;
}

using EventOperations = test::ProgramStateTest;

TEST_F(EventOperations, SameEventDefIgnoresOrbAndUnusedFields) {
  const TEventDef base4 = With<4>([](auto& f) { f.C5 = 1; });
  EXPECT_TRUE(SameEventDef(base4, base4));
  EXPECT_FALSE(SameEventDef(base4, With<4>([](auto& f) { f.C5 = 2; })));

  // NEV1 is the mode and decides which other fields count: mode 5 looks at NEV8, mode 25 at NEV9
  // but not NEV8, and mode 0 at neither.
  auto cycle = [](int mode, int nev8, double nev9) {
    return With<30>([&](auto& f) {
      f.NEV1 = static_cast<std::uint8_t>(mode);
      f.NEV8 = static_cast<std::uint8_t>(nev8);
      f.NEV9 = nev9;
    });
  };
  EXPECT_FALSE(SameEventDef(cycle(5, 1, 0), cycle(5, 2, 0)));
  EXPECT_FALSE(SameEventDef(cycle(25, 1, 1), cycle(25, 1, 2)));
  // Fields the mode does not use do not count.
  EXPECT_TRUE(SameEventDef(cycle(25, 1, 1), cycle(25, 2, 1)));
  EXPECT_TRUE(SameEventDef(cycle(0, 1, 1), cycle(0, 2, 2)));
  EXPECT_FALSE(SameEventDef(cycle(4, 0, 0), cycle(5, 0, 0)));

  const TEventDef aspect = With<2>([](auto& f) { f.A6 = 3; });
  // A6 is the orb, which does not make two definitions different, while Lag, a tag or the kind
  // does.
  EXPECT_TRUE(SameEventDef(aspect, With<2>([](auto& f) { f.A6 = 8; })));
  TEventDef lagged = aspect;
  lagged.Lag = 2;
  EXPECT_FALSE(SameEventDef(aspect, lagged));
  TEventDef tagged = aspect;
  tagged.SourceTag = 1;
  EXPECT_FALSE(SameEventDef(aspect, tagged));
  TEventDef other = aspect;
  other.SetKind(3);
  EXPECT_FALSE(SameEventDef(aspect, other));

  // Position conditions compare by their meaning: empty ones are alike
  // whatever their unused fields hold.
  EXPECT_TRUE(SameEventDef(aspect, With<2>([](auto& f) { f.A11.HousesTransit = 1; })));
  EXPECT_FALSE(SameEventDef(aspect, With<2>([](auto& f) { f.A11.Signs = ObjectSet{1}; })));

  // Rule status: RS3 chooses which of its fields count.
  auto rule = [](int mode, int rs5) {
    return With<21>([&](auto& f) {
      f.RS3 = static_cast<std::uint8_t>(mode);
      f.RS5 = ObjectSet{rs5};
      // RS9 follows the mode, so it is equal within each pair below and cannot cause a difference
      // by itself.
      f.RS9 = mode;
    });
  };
  EXPECT_FALSE(SameEventDef(rule(1, 1), rule(1, 2)));
  EXPECT_TRUE(SameEventDef(rule(0, 1), rule(0, 2)));

  // Planetary hours: only the planets count in definitions.
  auto hours = [](int kind) { return With<32>([&](auto& f) { f.PL_HOURS2 = kind; }); };
  EXPECT_TRUE(SameEventDef(hours(0), hours(1)));

  TEventDef high1, high2;
  // Kinds this high have no fields of their own, so the header alone decides.
  high1.SetKind(60);
  high2.SetKind(60);
  EXPECT_TRUE(SameEventDef(high1, high2));
}

TEST_F(EventOperations, SameHit) {
  TEventHit a;
  a.SetKind(2);
  a.Fields<2>()->A1 = 3;
  TEventHit b = a;
  // Lag and the orb belong to neither hit's identity here; the object in A1 does.
  b.Lag = 5;
  b.Fields<2>()->A6 = 9;
  EXPECT_TRUE(SameHit(a, b));
  b.Fields<2>()->A1 = 4;
  EXPECT_FALSE(SameHit(a, b));

  TEventHit h1;
  h1.SetKind(32);
  TEventHit h2 = h1;
  h2.Fields<32>()->PL_HOURS2 = 1;
  // The opposite of the rule for definitions, where PL_HOURS2 does not count.
  EXPECT_FALSE(SameHit(h1, h2));

  TEventHit s1;
  s1.SetKind(26);
  TEventHit s2 = s1;
  s2.Fields<26>()->ATA6 = 2;
  EXPECT_TRUE(SameHit(s1, s2));
  // In a hit ATA2 is a single number, whereas in a definition it is a list reached by index.
  s2.Fields<26>()->ATA2 = 433;
  EXPECT_FALSE(SameHit(s1, s2));
}

TEST_F(EventOperations, MakeStateAndOrbEvent) {
  TEventDef phase = With<7>([](auto& f) { f.F0 = 4; });
  const TEventDef phase_before = phase;
  // On refusal the record must be left exactly as it was, so a caller can go on using it.
  EXPECT_FALSE(MakeStateEvent(phase));
  EXPECT_EQ(phase, phase_before);

  TEventDef pattern = Event<36>();
  const TEventDef pattern_before = pattern;
  EXPECT_TRUE(MakeStateEvent(pattern));
  EXPECT_EQ(pattern, pattern_before);

  TEventDef position = With<4>([](auto& f) {
    f.C4 = 10;
    f.C5 = 20;
  });
  EXPECT_TRUE(MakeStateEvent(position));
  EXPECT_EQ(position.CM, 1);
  // C5 starts at 20 and ends at 10, the value held in C4.
  EXPECT_EQ(position.Fields<4>()->C5, 10);

  TEventDef angles = With<31>([](auto& f) { f.NUMANGL6 = 14; });
  EXPECT_TRUE(MakeStateEvent(angles));
  // Success does not imply that CM was set: this kind is accepted with CM still 0, and whether it
  // is accepted depends on NUMANGL6.
  EXPECT_EQ(angles.CM, 0);
  angles.Fields<31>()->NUMANGL6 = 9;
  EXPECT_FALSE(MakeStateEvent(angles));

  TEventDef aspect = With<2>([](auto& f) { f.A6 = 6; });
  aspect.CM = 1;
  // An orb of 1e10 means "none given", so A6 keeps its 6; a real orb such as 2.5 replaces it. CM
  // goes back to 0 either way.
  EXPECT_TRUE(MakeOrbEvent(aspect, 1e10));
  EXPECT_EQ(aspect.CM, 0);
  EXPECT_EQ(aspect.Fields<2>()->A6, 6);
  aspect.CM = 1;
  EXPECT_TRUE(MakeOrbEvent(aspect, 2.5));
  EXPECT_EQ(aspect.Fields<2>()->A6, 2.5);

  TEventDef speed = Event<5>();
  speed.CM = 1;
  EXPECT_TRUE(MakeOrbEvent(speed, 3));
  // Kind 5 reports success too, but its CM stays as it was, so the result does not say that
  // anything changed.
  EXPECT_EQ(speed.CM, 1);
}

TEST_F(EventOperations, SpeedClassAndObjectCodes) {
  struct Case {
    int object;
    double speed;
    int expected;
  };
  // The limits differ by object. For object 0, 59/60 = 0.98333 is already class 1 while 0.98 is
  // class 0, so the lower limit is inclusive. Object 15 gives class 2 for 0 as well as 99.
  for (const Case& c : {Case{0, 0.99, 1},
                        {0, 1.0, 2},
                        {0, 0.98, 0},
                        {0, 59.0 / 60, 1},
                        {1, 13.5, 2},
                        {1, 11.9, 0},
                        {9, 1.0 / 60, 2},
                        {15, 0, 2},
                        {15, 99, 2}}) {
    EXPECT_EQ(SpeedClass(1, c.object, c.speed), c.expected) << c.object << " " << c.speed;
    EXPECT_EQ(SpeedClass(0, c.object, c.speed), c.expected);
  }
  EXPECT_EQ(ObjectCodeSet(""), ObjectSet{});
  // The text is read in groups of three, and the third character is the object's letter counted
  // from A, so B is 1 and D is 3.
  EXPECT_EQ(ObjectCodeSet("xxB"), ObjectSet{1});
  EXPECT_EQ(ObjectCodeSet("xxBxxD"), (ObjectSet{1, 3}));
  // The digit 1 lies before A and adds nothing, and the lone x at the end is not a full group.
  EXPECT_EQ(ObjectCodeSet("xx1xxDx"), ObjectSet{3});
  // The character must be read as an unsigned byte: 255 - 65 = 190. Read as signed it would be
  // negative.
  EXPECT_EQ(ObjectCodeSet("xx\xff"), ObjectSet{255 - 'A'});
}

TEST_F(EventOperations, AspectWeightsAndAspectSets) {
  auto conj = [](ObjectSet a1, ObjectSet a4, ObjectSet aspects) {
    return With<2>([&](auto& f) {
      f.A1 = a1;
      f.A4 = a4;
      f.A2 = aspects;
    });
  };
  // The weight of aspect 1 depends on the objects: 6 alone against 0, 1 and 2 gives -2, yet 6 and
  // 7 together against 4 give 2.
  EXPECT_EQ(AspectEventDefaultWeight(conj({6}, {0, 1, 2}, {1})), -2);
  EXPECT_EQ(AspectEventDefaultWeight(conj({0, 1}, {31}, {1})), -2);
  EXPECT_EQ(AspectEventDefaultWeight(conj({0}, {4}, {1})), 2);
  EXPECT_EQ(AspectEventDefaultWeight(conj({6, 7}, {4}, {1})), 2);
  EXPECT_EQ(AspectEventDefaultWeight(conj({0}, {4}, {3})), -1);
  EXPECT_EQ(AspectEventDefaultWeight(conj({0}, {4}, {5})), -2);
  // Aspects of both signs in one set do not cancel or add up; the result is the neutral 1 that
  // kinds without aspects also get.
  EXPECT_EQ(AspectEventDefaultWeight(conj({0}, {4}, {1, 5})), 1);
  EXPECT_EQ(AspectEventDefaultWeight(Event<3>()), 1);
  // The sign alone: a term editor starts an event at +1 or -1.
  EXPECT_EQ(EventDefaultSign(conj({6}, {0, 1, 2}, {1})), -1);
  EXPECT_EQ(EventDefaultSign(conj({0}, {4}, {1})), 1);
  EXPECT_EQ(EventDefaultSign(conj({0}, {4}, {3})), -1);
  EXPECT_EQ(EventDefaultSign(conj({0}, {4}, {5})), -1);
  EXPECT_EQ(EventDefaultSign(Event<42>()), 1);

  EXPECT_EQ(EventAspectSet(conj({0}, {4}, {1, 5})), (ObjectSet{1, 5}));
  TEventDef rule = With<21>([](auto& f) { f.RS8 = ObjectSet{2}; });
  EXPECT_TRUE(EventAspectSet(rule).Empty());
  // RS8 was filled all along, but it counts as an aspect set only once RS3 is 3.
  rule.Fields<21>()->RS3 = 3;
  EXPECT_EQ(EventAspectSet(rule), ObjectSet{2});
  EXPECT_TRUE(EventAspectSet(Event<0>()).Empty());
}

TEST_F(EventOperations, CollectEventObjects) {
  const TEventDef phase = With<7>([](auto& f) {
    f.F0 = 4;
    f.F1 = 1;
  });
  // The same two sets are passed to all calls below. Each call has to empty them first, or the 18
  // to 29 left by one call would show up in the next expected value.
  ObjectSet first, second;
  CollectEventObjects(phase, first, second, true);
  EXPECT_TRUE(first.Empty());
  EXPECT_EQ(second, (ObjectSet{0, 1, 4}));
  CollectEventObjects(phase, first, second, false);
  EXPECT_EQ(first, ObjectSet::Range(18, 29));

  // Natal and current sides, and the houses of a position condition.
  const TEventDef aspect = With<2>([](auto& f) {
    f.A0 = 0;
    f.A1 = ObjectSet{2};
    f.A3 = 1;
    f.A4 = ObjectSet{5, 6};
    // One house is enough to need all twelve house objects, 18 to 29. HousesTransit 1 puts them on
    // the current side, next to the objects of A4.
    f.A44.Houses = ObjectSet{3};
    f.A44.HousesTransit = 1;
  });
  CollectEventObjects(aspect, first, second, true);
  EXPECT_EQ(first, ObjectSet{2});
  EXPECT_EQ(second, (ObjectSet{5, 6} | ObjectSet::Range(18, 29)));

  // A side selector other than 0 and 1 adds nothing.
  const TEventDef zodiac = With<0>([](auto& f) {
    f.P0 = 2;
    f.P1 = ObjectSet{3};
  });
  CollectEventObjects(zodiac, first, second, true);
  EXPECT_TRUE(first.Empty());
  EXPECT_TRUE(second.Empty());

  const TEventDef cycles = With<30>([](auto& f) {
    f.NEV1 = 2;
    f.NEV2 = 1;
  });
  CollectEventObjects(cycles, first, second, true);
  // Object 1 is left out of the range 0 to 9 for this mode.
  EXPECT_EQ(second, (ObjectSet{0, 2, 3, 4, 5, 6, 7, 8, 9}));

  const TEventDef code = With<22>([](auto& f) {
    f.MM1 = 0;
    f.MM3 = "xxCxxF";
  });
  CollectEventObjects(code, first, second, true);
  EXPECT_EQ(first, (ObjectSet{2, 5}));
}

TEST_F(EventOperations, MoonAspectStep) {
  const TEventDef moon = With<2>([](auto& f) {
    f.A0 = 1;
    f.A1 = ObjectSet{1};
  });
  // The step is a time in centuries, hence the division of DayInCenturies. The limit lies between
  // a sixth and a fifth of a day, and longer steps are allowed.
  EXPECT_TRUE(MoonAspectStepAllowed(moon, DayInCenturies / 5));
  EXPECT_FALSE(MoonAspectStepAllowed(moon, DayInCenturies / 6));
  const TEventDef natal_moon = With<2>([](auto& f) { f.A1 = ObjectSet{1}; });
  // Without A0 = 1 the moon is on the natal side, and even a step of a whole century is refused.
  EXPECT_FALSE(MoonAspectStepAllowed(natal_moon, 1));
  EXPECT_FALSE(MoonAspectStepAllowed(Event<3>(), 1));
}

TEST_F(EventOperations, ValueKindPredicates) {
  TEventDef aspect = Event<2>();
  EXPECT_TRUE(EventGivesCurve(aspect));
  aspect.CM = 1;
  EXPECT_FALSE(EventGivesCurve(aspect));
  EXPECT_TRUE(EventGivesCurve(Event<41>()));
  EXPECT_FALSE(EventGivesCurve(With<30>([](auto& f) { f.NEV1 = 3; })));
  EXPECT_TRUE(EventGivesCurve(With<30>([](auto& f) { f.NEV1 = 25; })));
  TEventDef angles = With<31>([](auto& f) { f.NUMANGL6 = 20; });
  angles.CM = 1;
  // CM 1 took the curve away from the aspect above, but not from this kind with NUMANGL6 at 20.
  EXPECT_TRUE(EventGivesCurve(angles));
  EXPECT_TRUE(EventHasValueScale(angles));
  angles.Fields<31>()->NUMANGL6 = 3;
  EXPECT_FALSE(EventHasValueScale(angles));

  TEventDef wavelet = Event<40>();
  EXPECT_TRUE(EventGivesCurve(wavelet));
  EXPECT_TRUE(EventIsSinglePair(wavelet));
  // The flag is program-wide and stays off for the rest of this test, so the series mode of the
  // wavelet is also checked with it off.
  Program().SupOptimizationForWavelets = false;
  EXPECT_FALSE(EventGivesCurve(wavelet));
  EXPECT_FALSE(EventIsSinglePair(wavelet));

  TEventDef price = Event<34>();
  EXPECT_FALSE(EventHasValueScale(price));
  price.Fields<34>()->PRICE3.Kind = 4;
  EXPECT_TRUE(EventHasValueScale(price));
  EXPECT_FALSE(PriceEventUsesMode2(price));
  TEventDef bar = Event<35>();
  bar.Fields<35>()->PRICE7.Kind = 2;
  EXPECT_TRUE(PriceEventUsesMode2(bar));

  EXPECT_TRUE(EventIsSimpleCycle(Event<30>()));
  EXPECT_FALSE(EventIsSimpleCycle(Event<29>()));

  TEventDef pair = With<2>([](auto& f) {
    f.A1 = ObjectSet{0};
    f.A4 = ObjectSet{4};
    f.A6 = 5;
  });
  EXPECT_TRUE(EventIsSinglePair(pair));
  EXPECT_EQ(EventOrbWidth(pair), 5);
  // The width is 5, yet with 1 as the second argument -4.5 is already outside and 4 is not. With
  // 1e10 there is no limit, so 40 passes.
  EXPECT_TRUE(EventOrbExceeded(pair, 1, -4.5));
  EXPECT_FALSE(EventOrbExceeded(pair, 1, 4));
  EXPECT_FALSE(EventOrbExceeded(pair, 1e10, 40));
  pair.Fields<2>()->A4 = ObjectSet{4, 5};
  EXPECT_FALSE(EventIsSinglePair(pair));
  // A kind without an orb reports 1e10, the value that stands for "none".
  EXPECT_EQ(EventOrbWidth(Event<5>()), 1e10);
  TEventDef asteroid = Event<26>();
  // One entry in the list makes a single pair wherever it stands; index 7 shows that the first
  // place is not special.
  asteroid.Fields<26>()->ATA2[7] = 433;
  EXPECT_TRUE(EventIsSinglePair(asteroid));

  // Aspect events take their series mode from this shared setting, while the wavelet ignores it
  // and follows its own INTERACT_4.
  Orbs().OrbFigureKind = 3;
  EXPECT_EQ(EventSeriesMode(Event<2>()), 3);
  EXPECT_EQ(EventSeriesMode(wavelet), 1);
  wavelet.Fields<40>()->INTERACT_4 = 1;
  EXPECT_EQ(EventSeriesMode(wavelet), 4);
}

}  // namespace
}  // namespace pendrel
