/*
 * Checks three event kinds that judge how several bodies stand to one another: closed figures
 * around an anchor, a body ahead of or behind a reference, and a body between two others. Most
 * tests fill a TestSky with longitudes for four steps, write the fields of the kind, and compare
 * what Eval returns and the weight it leaves in the result. One test calls the pair-weight and
 * near-point helpers directly. Expected weights of exactly 1 rest on the cosine orb figure that
 * the fixture puts into the shared orb settings before each test.
 */
#include "astro_events/kinds/pattern_events.h"

#include <gtest/gtest.h>

#include "astro_kernel/chart/orb_settings.h"
#include "program_state.h"
#include "test_sky.h"

namespace pendrel {
namespace {

using test::TestSky;

class PatternEventTest : public test::ProgramStateTest {
 protected:
  // The base set-up runs first, so the orb figure is changed on top of the state it prepares.
  void SetUp() override {
    test::ProgramStateTest::SetUp();
    Orbs().OrbFigureKind = 1;  // cosine: 1 at exactness
  }
};

// Natal anchor Sun at `anchor`, transit bodies 1.. at `bodies`; pattern
// `number` within orb 5.
struct PatternSky : TestSky {
  // The anchor is placed both as natal and as transit object 0, so either `source` finds it. The
  // other bodies are numbered from 1 in list order, get the same longitude in the geocentric and
  // the heliocentric positions, and join the set F4. All four steps are equal, so nothing moves.
  PatternSky(int number, double anchor, std::initializer_list<double> bodies, int source = 1) {
    Natal(0, {anchor, anchor, anchor, anchor});
    Transit(0, {anchor, anchor, anchor, anchor});
    auto& k = Kind<10>(0);
    k.F1 = 0;
    k.F2 = 0;
    k.F3 = static_cast<std::uint8_t>(source);
    k.F5 = static_cast<std::uint8_t>(number);
    k.F6 = 5;
    int n = 1;
    for (double b : bodies) {
      Transit(n, {b, b, b, b});
      TransitArray(0, n, {b, b, b, b});
      k.F4.Add(n++);
    }
  }
};

TEST_F(PatternEventTest, PatternsFoundAndMissed) {
  struct Case {
    const char* name;
    int pattern;
    double anchor;
    std::initializer_list<double> bodies;
    bool holds;
    // A negative number stands for a weight strictly between 0 and 1, for figures that are within
    // the orb but not exact.
    double value;
  };
  // Every link of a figure is measured, not just those to the anchor. In the missed T square 94
  // and 266 are each 4 degrees off their squares to 0, inside the orb of 5, but they are 172
  // apart, 8 short of an opposition. With 90 and 272 that link is only 2 off, and the figure
  // holds.
  const Case cases[] = {
      {"exact grand trine", 1, 10, {130, 250}, true, 1},
      {"grand trine across 0", 1, 300, {60, 180}, true, 1},
      {"grand trine, a corner empty", 1, 10, {130, 200}, false, 0},
      {"T square, opposition link missed", 5, 0, {94, 266}, false, 0},
      {"T square within the orb", 5, 0, {90, 272}, true, -1},
      {"mystic rectangle only mirrored", 3, 0, {300, 180, 120}, true, 1},
      {"mystic rectangle forward", 3, 0, {60, 180, 240}, true, 1},
      {"120-60-180 both ways adds up", 8, 0, {60, 240, 300, 120}, true, 2},
      {"120-60-180 one way", 8, 0, {60, 240}, true, 1},
      {"grand sextile", 10, 0, {60, 120, 180, 240, 300}, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PatternSky sky(c.pattern, c.anchor, c.bodies);
    EXPECT_EQ(sky.Eval(), c.holds);
    if (c.value >= 0) {
      EXPECT_NEAR(static_cast<double>(sky.result.Value), c.value, 1e-9);
    } else {
      EXPECT_GT(sky.result.Value, 0);
      EXPECT_LT(sky.result.Value, 1);
    }
  }
}

TEST_F(PatternEventTest, MissingPositionsAndBadInputFindNothing) {
  // A member of the set without a position never fills a corner.
  PatternSky sky(1, 10, {130, 250});
  // Takes away only body 2, the corner at 250, at the evaluated step.
  sky.bars[1].Longitudes[2] = *DoubleToReal6(1e10);
  EXPECT_FALSE(sky.Eval());

  // Heliocentric positions of the blocks exist for bodies 0..14 only: a body
  // numbered 20 at the right place fills nothing there, yet does in geo.
  PatternSky helio(1, 10, {130});
  helio.Transit(20, {250, 250, 250, 250});
  helio.hit.Fields<10>()->F4.Add(20);
  EXPECT_TRUE(helio.Eval());
  helio.hit.Fields<10>()->F7 = 1;
  // Gives the anchor a heliocentric place, so that the refusal comes from body 20 and not from a
  // missing anchor.
  helio.charts[1].HelioLongitude[0] = 10;
  EXPECT_FALSE(helio.Eval());

  PatternSky bad(1, 10, {130, 250});
  // Each field is put back to a good value before the next one is spoiled, so every refusal has a
  // single cause. Pattern numbers run from 1 to 10, and 0 and 11 test both edges.
  auto& k = *bad.hit.Fields<10>();
  for (int number : {0, 11, 255}) {
    k.F5 = static_cast<std::uint8_t>(number);
    EXPECT_FALSE(bad.Eval()) << number;
  }
  k.F5 = 1;
  k.F7 = 2;
  EXPECT_FALSE(bad.Eval());
  k.F7 = 0;
  k.F2 = 40;  // no such anchor
  EXPECT_FALSE(bad.Eval());
}

TEST_F(PatternEventTest, LinkWeightCountsOrderedPairs) {
  PatternPositions p{};
  // Zero is a valid longitude, so the zeroed array has to be filled with the missing mark before
  // three bodies are placed.
  p.fill(1e10);
  p[1] = 0;
  p[2] = 120;
  p[3] = 121;
  const ObjectSet all{1, 2, 3};
  long double v = 0;
  // Both 1 and 2 in both corners: (1, 2) and (2, 1) count, (1, 1) does not.
  PairLinkWeight(p, all, 5, {1, 2}, {1, 2}, 120, v);
  EXPECT_NEAR(static_cast<double>(v), 2, 1e-12);
  v = 0;
  // Body 2 is exactly 120 from body 1 and adds 1; body 3 is 1 degree off within an orb of 5 and
  // adds a little less, so the sum stays just under 2.
  PairLinkWeight(p, all, 5, {1}, {2, 3}, -120, v);  // the angle's size counts
  EXPECT_GT(v, 1.5);
  EXPECT_LT(v, 2);
  v = 0;
  PairLinkWeight(p, ObjectSet{1}, 5, {1}, {2, 3}, 120, v);  // not in the set
  EXPECT_EQ(v, 0);
  EXPECT_EQ(ObjectsNearPoint(p, all, 1, 120.5), (ObjectSet{2, 3}));
  // The distance is taken across 0: from 359.5 to body 1 at 0 is half a degree.
  EXPECT_EQ(ObjectsNearPoint(p, all, 1, 359.5), ObjectSet{1});
}

TEST_F(PatternEventTest, BackAndFront) {
  struct Case {
    const char* name;
    double body, reference;
    int side;
    double arc;
    bool holds;
  };
  // The arc is counted forward through 0: from 359 to 10 is 11 degrees, below 15 but not below 11.
  // Counted the other way it is 349, so the body is not behind.
  const Case cases[] = {
      {"10 ahead of 359 within 15", 10, 359, 0, 15, true},
      {"10 ahead of 359, arc 11 is strict", 10, 359, 0, 11, false},
      {"10 is not behind 359", 10, 359, 1, 15, false},
      {"350 behind 0", 350, 0, 1, 15, true},
      {"equal counts as ahead", 40, 40, 0, 1, true},
      {"equal is not behind", 40, 40, 1, 1, false},
      {"another side value", 10, 359, 2, 15, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestSky sky;
    sky.Transit(3, {c.body, c.body, c.body, c.body});
    sky.Natal(5, {c.reference, c.reference, c.reference, c.reference});
    auto& k = sky.Kind<11>(0);
    k.LR1 = 1;
    k.LR2 = 3;
    k.LR3 = 0;
    k.LR4 = 5;
    k.LR5 = static_cast<std::uint8_t>(c.side);
    k.LR6 = c.arc;
    EXPECT_EQ(sky.Eval(), c.holds);
  }
}

TEST_F(PatternEventTest, BetweenTwoBodies) {
  struct Case {
    const char* name;
    double a, b, c, largest;
    int motion;
    double a_before;  // A at the previous step
    bool holds;
    // The weight from the position stays in the result even when the motion test refuses the
    // event, so two rows expect 1 without a hold. A caller has to go by what Eval returns, not by
    // a weight above 0.
    double value;
  };
  const Case cases[] = {
      {"at the midpoint across 0", 5, 350, 20, 31, 0, 5, true, 1},
      {"B and C 30 apart, largest 30", 5, 350, 20, 30, 0, 5, false, 0},
      {"on B", 350, 350, 20, 31, 0, 350, true, 0.5},
      {"outside", 30, 350, 20, 31, 0, 30, false, 0},
      {"B on C, A there too", 40, 40, 40, 1, 0, 40, true, 0},
      {"B on C, A elsewhere", 41, 40, 40, 1, 0, 41, false, 0},
      // A moved from 1 to 5: nearer C (20), farther from B (350).
      {"nearing C, not B: 4", 5, 350, 20, 31, 4, 1, true, 1},
      {"nearing C, not B: 3 fails", 5, 350, 20, 31, 3, 1, false, 1},
      {"nearing both fails", 5, 350, 20, 31, 1, 1, false, 1},
      {"another motion value keeps it", 5, 350, 20, 31, 9, 1, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestSky sky;
    // Only step 0 differs, so the motion is judged between the previous step and the evaluated
    // one.
    sky.Transit(1, {c.a_before, c.a, c.a, c.a});
    sky.Transit(2, {c.b, c.b, c.b, c.b});
    sky.Transit(3, {c.c, c.c, c.c, c.c});
    auto& k = sky.Kind<12>(0);
    k.BT1 = k.BT3 = 1;
    k.BT2 = 1;
    k.BT4 = 2;
    k.BT5 = 3;
    k.BT6 = c.largest;
    k.BT7 = c.motion;
    EXPECT_EQ(sky.Eval(), c.holds);
    EXPECT_NEAR(static_cast<double>(sky.result.Value), c.value, 1e-9);
  }
}

TEST_F(PatternEventTest, NatalBodyBetweenTransitsStandsStill) {
  // A natal A against transit B and C reads the evaluated chart record at
  // every step, so it never nears either of them.
  TestSky sky;
  sky.Natal(1, {1, 5, 5, 5});
  sky.Transit(2, {350, 350, 350, 350});
  sky.Transit(3, {20, 20, 20, 20});
  auto& k = sky.Kind<12>(0);
  k.BT1 = 0;
  k.BT2 = 1;
  k.BT3 = 1;
  k.BT4 = 2;
  k.BT5 = 3;
  k.BT6 = 31;
  // This motion value holds while A stands still. It fails once A is seen going from 1 to 5, which
  // brings it from 19 to 15 degrees from C.
  k.BT7 = 2;
  EXPECT_TRUE(sky.Eval());
  k.BT3 = 0;  // all natal: the records move
  sky.Natal(2, {350, 350, 350, 350});
  sky.Natal(3, {20, 20, 20, 20});
  EXPECT_FALSE(sky.Eval());
}

}  // namespace
}  // namespace pendrel
