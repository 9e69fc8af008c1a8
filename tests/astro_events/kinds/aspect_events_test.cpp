#include "astro_events/kinds/aspect_events.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "astro_kernel/chart/orb_settings.h"
#include "foundation/time/calendar.h"
#include "program_state.h"
#include "test_sky.h"

namespace pendrel {
namespace {

using test::TestSky;

constexpr int kConjunction = 1;
constexpr int kSquare = 3;
constexpr int kOpposition = 5;

class AspectEventTest : public test::ProgramStateTest {
 protected:
  void SetUp() override {
    test::ProgramStateTest::SetUp();
    Orbs().OrbFigureKind = 1;  // cosine
  }
};

double Cosine(double deviation, double orb) {
  return (std::cos(std::numbers::pi * deviation / orb) + 1) / 2;
}

// Transit Sun (first object) standing at `sun`, transit Moon (second) at
// steps 1..3.
struct PairSky : TestSky {
  PairSky(double sun, std::array<double, 3> moon, int aspect, double orb, int cm) {
    Transit(0, {sun, sun, sun, sun});
    Transit(1, {moon[0], moon[1], moon[2], moon[2]});
    auto& k = Kind<2>(cm);
    k.A0 = k.A3 = 1;
    k.A1 = 0;
    k.A4 = 1;
    k.A2 = static_cast<std::uint8_t>(aspect);
    k.A6 = orb;
  }
  HitFields<2>& K() { return *hit.Fields<2>(); }
};

TEST_F(AspectEventTest, GradedFormWeighsTheDistanceFromExactness) {
  struct Case {
    const char* name;
    std::array<double, 3> moon;
    double orb;
    int wanted_motion, harmonic;
    bool holds;
    double value, value2;
    int found_motion;
  };
  // The deviation is negative past the exact point (the Moon beyond 90).
  const Case cases[] = {
      {"orb 1, passed, 3 either side", {87, 93, 99}, 1, 0, 1, true, 1, 0, 0},
      {"orb 6, passed: the weight of step 2", {88, 92, 96}, 6, 0, 1, true, Cosine(2, 6), -2, 0},
      {"orb 2, within it", {90.5, 91, 91.5}, 2, 0, 1, true, Cosine(1, 2), -1, 0},
      {"orb 2, in the band but outside the orb", {92, 93, 94}, 2, 0, 1, false, 0, 0, 0},
      {"leaving the search band", {94, 96, 98}, 1, 0, 1, false, 0, 0, 0},
      {"applying wanted, separating", {91, 92, 93}, 6, 1, 1, false, Cosine(2, 6), -2, 0},
      {"separating wanted and found", {91, 92, 93}, 6, 2, 1, true, Cosine(2, 6), -2, 2},
      {"applying wanted and found", {92, 91, 90}, 6, 1, 1, true, Cosine(1, 6), -1, 1},
      {"harmonic 2: 180 apart is a conjunction", {190, 190, 190}, 3, 0, 2, true, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PairSky sky(c.harmonic == 2 ? 10 : 0, c.moon, c.harmonic == 2 ? kConjunction : kSquare, c.orb,
                0);
    sky.K().A5 = static_cast<std::uint8_t>(c.wanted_motion);
    sky.K().A9 = c.harmonic;
    EXPECT_EQ(sky.Eval(), c.holds);
    EXPECT_NEAR(static_cast<double>(sky.result.Value), c.value, 1e-9);
    EXPECT_NEAR(static_cast<double>(sky.result.Value2), c.value2, 1e-6);
    EXPECT_EQ(sky.Out<2>().A5, c.found_motion);
    if (c.holds) {
      EXPECT_EQ(sky.Out<2>().A2, sky.K().A2);
    }
  }
}

TEST_F(AspectEventTest, FrontBackAndAspectsNeverFound) {
  // The first object ahead of the second: FRONT holds, BACK does not.
  PairSky sky(100, {10, 10, 10}, kSquare, 3, 0);
  sky.K().A8 = 1;
  EXPECT_TRUE(sky.Eval());
  sky.K().A8 = 2;
  EXPECT_FALSE(sky.Eval());
  sky.K().A8 = 0;
  EXPECT_TRUE(sky.Eval());
  // The declination aspects, numbers past the table in use and objects past
  // 39 find nothing.
  for (int aspect : {22, 23, 25, 200}) {
    PairSky other(0, {0, 0, 0}, aspect, 3, 0);
    EXPECT_FALSE(other.Eval()) << aspect;
    other.hit.CM = 1;
    EXPECT_FALSE(other.Eval()) << aspect;
  }
  sky.K().A4 = 40;
  EXPECT_FALSE(sky.Eval());
  sky.K().A4 = 1;
  sky.K().V7 = 9;  // no such coordinate for aspects
  EXPECT_FALSE(sky.Eval());
}

TEST_F(AspectEventTest, ExactFormFindsTheCrossingAndItsMoment) {
  PairSky sky(0, {88, 89, 91}, kSquare, 1, 1);
  sky.call.RefineMoment = true;
  EXPECT_TRUE(sky.Eval());
  EXPECT_EQ(sky.result.Value, 1);
  EXPECT_EQ(sky.Out<2>().A2, kSquare);
  EXPECT_NEAR(sky.result.OutHit.Moment, sky.call.CurBarMoment + 0.5 * DayInCenturies, 1e-12);
  // The wanted motion plays no part in the exact form.
  sky.K().A5 = 1;
  EXPECT_TRUE(sky.Eval());
  // Not yet crossed.
  PairSky before(0, {86, 87, 89}, kSquare, 1, 1);
  EXPECT_FALSE(before.Eval());
  EXPECT_EQ(before.result.Value, 0);
}

TEST_F(AspectEventTest, HarmonicSearchWidthAndPassingEachOther) {
  // Harmonic 3 positions 60 -> 120 square the Sun's 0 at 30 degrees off
  // either side: only the 120-degree search of a harmonic finds it.
  PairSky sky(0, {15, 20, 40}, kSquare, 1, 1);
  sky.K().A9 = 3;
  EXPECT_TRUE(sky.Eval());
  PairSky plain(0, {45, 60, 120}, kSquare, 1, 1);
  EXPECT_FALSE(plain.Eval());
  Orbs().ExactAspectSearchOrb = 40;
  EXPECT_TRUE(plain.Eval());

  // The two pass a conjunction: the square's deviation changes sign (+87 to
  // -87 in harmonic 3) without any square being exact.
  PairSky passing(0, {358, 359, 1}, kSquare, 1, 1);
  passing.K().A9 = 3;
  EXPECT_FALSE(passing.Eval());
}

TEST_F(AspectEventTest, ConjunctionAndOppositionInSpace) {
  struct Case {
    const char* name;
    int aspect;
    double moon_longitude, moon_latitude;
    double orb;
    bool holds;
  };
  const Case cases[] = {
      {"3 north, orb 2", kConjunction, 40, 3, 2, false},
      {"1 north, orb 2", kConjunction, 40, 1, 2, true},
      {"opposite, 1 south, orb 2", kOpposition, 220, -1, 2, true},
      {"opposite, 3 south, orb 2", kOpposition, 220, -3, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PairSky sky(40, {c.moon_longitude - 1, c.moon_longitude, c.moon_longitude}, c.aspect, c.orb, 0);
    sky.TransitArray(1, 0, {0, 0, 0, 0});
    sky.TransitArray(1, 1, {c.moon_latitude, c.moon_latitude, c.moon_latitude, c.moon_latitude});
    sky.K().V7 = 3;
    EXPECT_EQ(sky.Eval(), c.holds);
    if (!c.holds) continue;
    EXPECT_NEAR(static_cast<double>(sky.result.Value2), std::fabs(c.moon_latitude), 1e-3);
    EXPECT_NEAR(static_cast<double>(sky.result.Value), Cosine(std::fabs(c.moon_latitude), c.orb),
                1e-3);
    EXPECT_EQ(sky.Out<2>().A2, c.aspect);
    // In the exact form a spherical conjunction or opposition is never found.
    sky.hit.CM = 1;
    EXPECT_FALSE(sky.Eval());
  }
}

TEST_F(AspectEventTest, NatalPointStandsStillUnlessTheChartMoves) {
  PairSky sky(0, {0, 0, 0}, kSquare, 1, 1);
  // Natal Sun crossing 0 in the chart records, transit Moon at 90.
  sky.Natal(0, {2, 1, -1, -2});
  sky.Transit(1, {90, 90, 90, 90});
  sky.K().A0 = 0;
  EXPECT_FALSE(sky.Eval());  // the natal Sun stands at 1 at every step
  sky.call.MovingChart = true;
  EXPECT_TRUE(sky.Eval());
}

// A pair (Sun, Moon) and a third object (Mercury), all transit unless a test
// says otherwise.
struct MidpointSky : TestSky {
  MidpointSky(std::array<double, 3> sun, std::array<double, 3> moon, std::array<double, 3> mercury,
              int aspect, double orb, int cm) {
    Transit(0, {sun[0], sun[1], sun[2], sun[2]});
    Transit(1, {moon[0], moon[1], moon[2], moon[2]});
    Transit(2, {mercury[0], mercury[1], mercury[2], mercury[2]});
    auto& k = Kind<3>(cm);
    k.M0 = k.M4 = 1;
    k.M1 = 0;
    k.M2 = 1;
    k.M5 = 2;
    k.M3 = static_cast<std::uint8_t>(aspect);
    k.M6 = orb;
  }
  HitFields<3>& K() { return *hit.Fields<3>(); }
};

TEST_F(AspectEventTest, MidpointGradedForm) {
  MidpointSky sky({10, 10, 10}, {30, 30, 30}, {19, 20, 21}, kConjunction, 2, 0);
  EXPECT_TRUE(sky.Eval());
  EXPECT_NEAR(static_cast<double>(sky.result.Value), 1, 1e-9);
  EXPECT_EQ(sky.Out<3>().M3, kConjunction);
  // Harmonic 4: the midpoint 20 becomes 80, the third object's 20 too; its
  // plain 80 would become 320.
  MidpointSky fourth({10, 10, 10}, {30, 30, 30}, {20, 20, 20}, kConjunction, 2, 0);
  fourth.K().M8 = 4;
  EXPECT_TRUE(fourth.Eval());
  MidpointSky plain80({10, 10, 10}, {30, 30, 30}, {80, 80, 80}, kConjunction, 2, 0);
  plain80.K().M8 = 4;
  EXPECT_FALSE(plain80.Eval());
  // No minimum search band: found at the evaluated step only is not enough.
  MidpointSky entering({10, 10, 10}, {30, 30, 30}, {17, 18.5, 20}, kConjunction, 2, 0);
  EXPECT_FALSE(entering.Eval());
}

TEST_F(AspectEventTest, MidpointOfItsOwnPairIsNoEvent) {
  // The Sun at the Sun/Moon midpoint: the Sun and the Moon conjunct.
  MidpointSky own({10, 10, 10}, {11, 11, 11}, {0, 0, 0}, kConjunction, 2, 0);
  own.K().M5 = 0;
  EXPECT_FALSE(own.Eval());
  own.hit.CM = 1;
  own.Transit(0, {9, 10, 12, 12});
  own.Transit(1, {11, 11, 11, 11});
  EXPECT_FALSE(own.Eval());
  // A natal Sun against the transit pair is another object.
  MidpointSky natal({10, 10, 10}, {11, 11, 11}, {0, 0, 0}, kConjunction, 2, 0);
  natal.K().M5 = 0;
  natal.K().M4 = 0;
  natal.Natal(0, {10.5, 10.5, 10.5, 10.5});
  EXPECT_TRUE(natal.Eval());
}

TEST_F(AspectEventTest, MidpointExactForm) {
  MidpointSky sky({10, 10, 10}, {30, 30, 30}, {18, 19, 21}, kConjunction, 2, 1);
  sky.call.RefineMoment = true;
  EXPECT_TRUE(sky.Eval());
  EXPECT_EQ(sky.result.Value, 1);
  EXPECT_NEAR(sky.result.OutHit.Moment, sky.call.CurBarMoment + 0.5 * DayInCenturies, 1e-12);
  // Found at both steps but not crossed: false, yet the value is 1.
  MidpointSky near({10, 10, 10}, {30, 30, 30}, {16, 17, 18}, kConjunction, 2, 1);
  EXPECT_FALSE(near.Eval());
  EXPECT_EQ(near.result.Value, 1);
  EXPECT_EQ(near.result.OutHit.Moment, 1e10);
}

TEST_F(AspectEventTest, MidpointInDeclination) {
  // Natal declinations -10 and +30: their midpoint on the circle is 10.
  MidpointSky sky({0, 0, 0}, {0, 0, 0}, {0, 0, 0}, kConjunction, 1, 0);
  for (std::size_t i = 0; i < 4; ++i) {
    sky.charts[i].Declination[0] = -10;
    sky.charts[i].Declination[1] = 30;
    sky.charts[i].Declination[2] = 10.5;
  }
  sky.K().M0 = sky.K().M4 = 0;
  sky.K().M7 = 5;
  EXPECT_TRUE(sky.Eval());
  sky.K().M7 = 4;  // latitudes are no coordinate of midpoints
  EXPECT_FALSE(sky.Eval());
}

}  // namespace
}  // namespace pendrel
