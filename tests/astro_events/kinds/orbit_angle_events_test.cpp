#include "astro_events/kinds/orbit_angle_events.h"

#include <gtest/gtest.h>

#include "astro_kernel/chart/orb_settings.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/program_flags.h"
#include "foundation/time/calendar.h"
#include "program_state.h"
#include "test_sky.h"

namespace pendrel {
namespace {

using test::TestSky;

class OrbitAngleEventTest : public test::ProgramStateTest {
 protected:
  void SetUp() override {
    test::ProgramStateTest::SetUp();
    Orbs().OrbFigureKind = 1;  // cosine: 1 at exactness
  }
};

// Floating angle of transit Moon (object 1) against natal Mars (object 4)
// at 100 in every chart record, target 90, orb 5.
struct FloatingSky : TestSky {
  explicit FloatingSky(std::array<double, 4> moon, int cm = 0, std::uint8_t wanted = 0) {
    Transit(1, moon);
    Natal(4, {100, 100, 100, 100});
    auto& k = Kind<8>(cm);
    k.AN1 = 1;
    k.AN2 = 1;
    k.AN3 = 0;
    k.AN4 = 4;
    k.AN5 = 90;
    k.AN6 = 5;
    k.AN8 = wanted;
  }
};

TEST_F(OrbitAngleEventTest, FloatingAngleGradedByOrbWithMotionState) {
  // 110 -> 90: on the target, applying.
  FloatingSky on({350, 10, 30, 50});
  ASSERT_TRUE(on.Eval());
  EXPECT_NEAR(static_cast<double>(on.result.Value), 1, 1e-9);
  EXPECT_NEAR(static_cast<double>(on.result.Value2), 0, 1e-9);
  EXPECT_EQ(on.Out<8>().AN8, 1);

  // 100 -> 60 jumps across 90 by more than the orb: the crossing holds.
  FloatingSky jump({0, 40, 80, 120});
  ASSERT_TRUE(jump.Eval());
  EXPECT_NEAR(static_cast<double>(jump.result.Value2), 30, 1e-9);

  // 90 -> 88 leaves the target: wanted applying finds nothing, separating
  // holds.
  FloatingSky apart({10, 12, 14, 16}, 0, 1);
  EXPECT_FALSE(apart.Eval());
  EXPECT_EQ(apart.Out<8>().AN8, 0);
  FloatingSky apart2({10, 12, 14, 16}, 0, 2);
  EXPECT_TRUE(apart2.Eval());
  EXPECT_EQ(apart2.Out<8>().AN8, 2);

  // 60 -> 58: outside the orb and no crossing.
  EXPECT_FALSE(FloatingSky({40, 42, 44, 46}).Eval());
}

TEST_F(OrbitAngleEventTest, FloatingAngleOfOneBodyAndOfPlainCoordinates) {
  // The natal Sun with itself is its own longitude: at 3 against target 0.
  TestSky sun;
  sun.Natal(0, {3, 3, 3, 3});
  auto& k = sun.Kind<8>(0);
  k.AN5 = 0;
  k.AN6 = 5;
  ASSERT_TRUE(sun.Eval());
  EXPECT_NEAR(static_cast<double>(sun.result.Value2), -3, 1e-9);

  // Declinations 5 and 3: a difference of -2 stays -2, deviation +2.
  TestSky decl;
  for (auto& c : decl.charts) {
    c.Declination[0] = 5;
    c.Declination[2] = 3;
  }
  auto& d = decl.Kind<8>(0);
  d.AN2 = 0;
  d.AN4 = 2;
  d.AN5 = 0;
  d.AN6 = 3;
  d.AN7 = 5;
  ASSERT_TRUE(decl.Eval());
  EXPECT_NEAR(static_cast<double>(decl.result.Value2), 2, 1e-9);

  // The midpoint of 10 and 20 against 15.
  TestSky mid;
  mid.Natal(0, {10, 10, 10, 10});
  mid.Natal(2, {20, 20, 20, 20});
  auto& m = mid.Kind<8>(0);
  m.AN2 = 0;
  m.AN4 = 2;
  m.AN5 = 15;
  m.AN6 = 1;
  m.AN61 = 1;
  ASSERT_TRUE(mid.Eval());
  EXPECT_NEAR(static_cast<double>(mid.result.Value2), 0, 1e-9);
}

TEST_F(OrbitAngleEventTest, FloatingAngleExactCrossing) {
  // 90.5 -> 89.5 crosses 90 half-way through the step.
  FloatingSky cross({9, 9.5, 10.5, 11}, 1);
  cross.call.RefineMoment = true;
  ASSERT_TRUE(cross.Eval());
  EXPECT_EQ(cross.result.Value, 1);
  EXPECT_NEAR(cross.result.OutHit.Moment, cross.call.CurBarMoment + 0.5 * DayInCenturies, 1e-9);

  // A deviation of exactly 0 fails the strict sign test on either side.
  EXPECT_FALSE(FloatingSky({9, 10, 11, 12}, 1).Eval());
  EXPECT_FALSE(FloatingSky({8, 9, 10, 11}, 1).Eval());
  EXPECT_FALSE(FloatingSky({9, 9.5, 10.5, 11}, 2).Eval());
}

TEST_F(OrbitAngleEventTest, FloatingAngleRefusesMissingAndBadInput) {
  // A missing natal position is no angle of 1e10.
  FloatingSky missing({350, 10, 30, 50});
  missing.charts[1].GeoLongitude[4] = kMissing;
  EXPECT_FALSE(missing.Eval());

  FloatingSky far({350, 10, 30, 50});
  far.hit.Fields<8>()->AN4 = 40;
  EXPECT_FALSE(far.Eval());
  FloatingSky combination({350, 10, 30, 50});
  combination.hit.Fields<8>()->AN61 = 2;
  EXPECT_FALSE(combination.Eval());
  FloatingSky coordinate({350, 10, 30, 50});
  coordinate.hit.Fields<8>()->AN7 = 10;
  EXPECT_FALSE(coordinate.Eval());
  // Illumination reads the heliocentric arrays, missing here.
  FloatingSky illum({350, 10, 30, 50});
  illum.hit.Fields<8>()->AN7 = 9;
  EXPECT_FALSE(illum.Eval());
}

TEST_F(OrbitAngleEventTest, OrbitPointLongitudes) {
  EXPECT_NEAR(OrbitPointLongitude(4, 0, 0.5), 335.13, 1e-9);
  EXPECT_NEAR(OrbitPointLongitude(4, 1, 0.5), 155.13, 1e-9);
  EXPECT_NEAR(OrbitPointLongitude(2, 2, 0.5), 47.74, 1e-9);
  EXPECT_NEAR(OrbitPointLongitude(2, 3, 0.5), 227.74, 1e-9);
  // A century on, Neptune's perihelion has moved back 37373.57".
  EXPECT_NEAR(OrbitPointLongitude(8, 0, 1.5), 38.31 - 37373.57 / 3600, 1e-9);
  EXPECT_TRUE(IsMissing(OrbitPointLongitude(0, 0, 0.5)));
  EXPECT_TRUE(IsMissing(OrbitPointLongitude(1, 2, 0.5)));
  EXPECT_TRUE(IsMissing(OrbitPointLongitude(10, 0, 0.5)));
}

// Transit Mars (object 4) with heliocentric longitudes `l` at 1950.
struct OrbitSky : TestSky {
  OrbitSky(std::array<double, 4> l, int point, double orb) : TestSky(0.5) {
    TransitArray(0, 4, l);
    auto& k = Kind<9>(0);
    k.O1 = 1;
    k.O2 = 4;
    k.O3 = static_cast<std::uint8_t>(point);
    k.O4 = orb;
  }
};

TEST_F(OrbitAngleEventTest, OrbitPointPassages) {
  EXPECT_TRUE(OrbitSky({335, 336, 337, 338}, 0, 2).Eval());
  EXPECT_FALSE(OrbitSky({335, 336, 337, 338}, 0, 0.8).Eval());
  EXPECT_FALSE(OrbitSky({335, 336, 337, 338}, 1, 2).Eval());

  OrbitSky exact({333, 334, 336, 338}, 0, 0);
  exact.call.RefineMoment = true;
  ASSERT_TRUE(exact.Eval());
  EXPECT_NEAR((exact.result.OutHit.Moment - 0.5) / DayInCenturies, 0.565, 1e-6);
  EXPECT_FALSE(OrbitSky({336, 337, 338, 339}, 0, 0).Eval());

  // The Sun and the Moon have no such points; 6 is no point.
  OrbitSky sun({335, 336, 337, 338}, 0, 2);
  sun.hit.Fields<9>()->O2 = 0;
  EXPECT_FALSE(sun.Eval());
  EXPECT_FALSE(OrbitSky({335, 336, 337, 338}, 6, 2).Eval());
}

TEST_F(OrbitAngleEventTest, DistanceExtremes) {
  struct Case {
    const char* name;
    std::array<double, 4> d;
    int point;
    bool holds;
  };
  const Case cases[] = {
      {"flat after the least", {1.02, 1.01, 1.01, 1.02}, 4, false},
      {"perigee", {1.02, 1.01, 1.02, 1.03}, 4, true},
      {"perigee is no apogee", {1.02, 1.01, 1.02, 1.03}, 5, false},
      {"apogee", {1.01, 1.02, 1.01, 1.0}, 5, true},
      {"still falling", {1.03, 1.02, 1.01, 1.0}, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestSky sky(0.5, 3);
    sky.TransitArray(2, 4, c.d);
    auto& k = sky.Kind<9>(1);
    k.O1 = 1;
    k.O2 = 4;
    k.O3 = static_cast<std::uint8_t>(c.point);
    sky.call.RefineMoment = true;
    EXPECT_EQ(sky.Eval(), c.holds);
    // Symmetric samples put the vertex on the bar itself.
    if (c.holds) {
      EXPECT_NEAR(sky.result.OutHit.Moment, 0.5, 1e-12);
    }
  }
  // A missing distance finds nothing.
  TestSky missing(0.5, 3);
  missing.TransitArray(2, 4, {1.02, 1.01, 1.02, 1.03});
  missing.bars[0].Arrays[2][4] = static_cast<float>(kMissing);
  auto& k = missing.Kind<9>(1);
  k.O1 = 1;
  k.O2 = 4;
  k.O3 = 4;
  EXPECT_FALSE(missing.Eval());
}

// Transit Sun (0) and Mars (4) at a pair of longitudes now and next.
struct TowardsSky : TestSky {
  TowardsSky(double a_now, double b_now, double a_next, double b_next, double angle, int from = 0) {
    Transit(0, {a_now, a_now, a_next, a_next});
    Transit(4, {b_now, b_now, b_next, b_next});
    auto& k = Kind<13>(0);
    k.CT1 = k.CT3 = 1;
    k.CT2 = 0;
    k.CT4 = 4;
    k.CT5 = static_cast<std::uint8_t>(from);
    k.CT6 = angle;
  }
};

TEST_F(OrbitAngleEventTest, TowardsAndFromAnAspect) {
  struct Case {
    const char* name;
    double a_now, b_now, a_next, b_next, angle;
    int from;
    bool holds;
    double value;
  };
  const Case cases[] = {
      {"trine beyond 120, room 60", 0, 125, 0, 123, 120, 0, true, 1},
      {"trine short of 120, room 120", 0, 100, 0, 102, 120, 0, true, 1},
      {"orb 70 of room 120", 0, 50, 0, 50.5, 120, 0, true, 0.5},
      {"leaving the trine", 0, 123, 0, 125, 120, 1, true, 1},
      {"closing is not from", 0, 125, 0, 123, 120, 1, false, 0},
      {"orb unchanged: towards", 0, 125, 0, 125, 120, 0, false, 0},
      {"orb unchanged: from", 0, 125, 0, 125, 120, 1, false, 0},
      {"conjunction within 8, 10 apart", 0, 10, 0, 9, -8, 0, false, 0},
      {"conjunction within 8, 6 apart closing", 0, 6, 0, 5, -8, 0, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TowardsSky sky(c.a_now, c.b_now, c.a_next, c.b_next, c.angle, c.from);
    EXPECT_EQ(sky.Eval(), c.holds);
    EXPECT_NEAR(static_cast<double>(sky.result.Value), c.value, 1e-12);
  }
  // The first weighting gives every hold 1.
  Program().DynamicModelVersion = 0;
  TowardsSky first(0, 50, 0, 50.5, 120);
  ASSERT_TRUE(first.Eval());
  EXPECT_EQ(first.result.Value, 1);
}

TEST_F(OrbitAngleEventTest, TowardsOneBodyHarmonicAndDeclination) {
  // One body against the points 90 either side of 0.
  TestSky one;
  one.Transit(4, {84, 85, 87, 89});
  auto& k = one.Kind<13>(0);
  k.CT1 = k.CT3 = 1;
  k.CT2 = k.CT4 = 4;
  k.CT6 = 90;
  EXPECT_TRUE(one.Eval());
  k.CT5 = 1;
  EXPECT_FALSE(one.Eval());

  // The second harmonic turns 100 and 190 into 200 and 20, an exact
  // opposition that 191 then leaves; unreduced, 191 closes on it.
  TowardsSky plain(100, 190, 100, 191, 180);
  EXPECT_TRUE(plain.Eval());
  TowardsSky harmonic(100, 190, 100, 191, 180, 1);
  harmonic.hit.Fields<13>()->CT7 = 2;
  EXPECT_TRUE(harmonic.Eval());

  // Declination gap: the Sun at 0, Mars from 30 to 20 on the ecliptic.
  TowardsSky decl(0, 30, 0, 20, 0);
  for (int body : {0, 4}) decl.TransitArray(kLatitudeArray, body, {0, 0, 0, 0});
  decl.hit.Fields<13>()->CT0 = 4;
  ASSERT_TRUE(decl.Eval());
  EXPECT_EQ(decl.result.Value, 1);
  decl.hit.Fields<13>()->CT5 = 1;
  EXPECT_FALSE(decl.Eval());
  // Both natal: never.
  TestSky natal;
  for (auto& c : natal.charts) {
    c.Declination[0] = 0;
    c.Declination[4] = 10;
  }
  natal.charts[2].Declination[4] = 5;
  auto& n = natal.Kind<13>(0);
  n.CT0 = 4;
  n.CT4 = 4;
  EXPECT_FALSE(natal.Eval());

  // A missing position is never a measure.
  TowardsSky missing(0, 125, 0, 123, 120);
  missing.bars[2].Longitudes[4] = *DoubleToReal6(kMissing);
  EXPECT_FALSE(missing.Eval());
}

}  // namespace
}  // namespace pendrel
