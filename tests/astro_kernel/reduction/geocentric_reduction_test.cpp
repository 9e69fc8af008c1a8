/*
 * Checks the steps that turn heliocentric positions into geocentric vectors, from the basic angle
 * and rotation helpers up to GeocentricPosition. The test of its modes rebuilds the expected
 * vectors from PositionAndVelocity and the geometric result, so the rates and the light-time
 * factor are repeated here and must change together with the code. The last test follows the Moon
 * through two centuries and compares MoonEquatorial with LunarCoordinates. T counts Julian
 * centuries from J2000, and angles are in degrees.
 */
#include "astro_kernel/reduction/geocentric_reduction.h"

#include <cmath>

#include <gtest/gtest.h>

#include "astro_kernel/ephemeris/lunar_theory.h"
#include "astro_kernel/ephemeris/solar_theory.h"

namespace pendrel {
namespace {

// Results lie in (-180, 180], with 0 for the undefined angle at the origin. The last case sits
// 5.7e-8 degrees past -180, well over the tolerance, so neither a plain -180 nor a +180 would
// pass.
TEST(GeocentricReduction, ArcTan2DegSignedQuadrants) {
  struct Case {
    double y, x, expected;
  } cases[] = {{0, 0, 0},       {1, 1, 45},
               {1, -1, 135},    {-1, -1, -135},
               {0, -1, 180},    {-1, 0, -90},
               {1, 0, 90},      {0, 1, 0},
               {1, 1e-300, 90}, {-1e-9, -1, -180 + 1e-9 * 57.29577951308232}};
  for (const auto& c : cases) {
    EXPECT_NEAR(ArcTan2DegSigned(c.y, c.x), c.expected, 1e-9) << c.y << ", " << c.x;
  }
}

TEST(GeocentricReduction, PolarCartesianRoundTrip) {
  // The zero vector has no direction; both angles must come back as 0, not as NaN.
  const PolarCoordinates origin = CartesianToPolar(0, 0, 0);
  EXPECT_EQ(origin.R, 0.0);
  EXPECT_EQ(origin.theta, 0.0);
  EXPECT_EQ(origin.phi, 0.0);
  const PolarCoordinates pole = CartesianToPolar(0, 0, 1);
  EXPECT_EQ(pole.theta, 90.0);
  EXPECT_EQ(pole.phi, 0.0);
  EXPECT_EQ(pole.R, 1.0);
  // Just below the positive x axis: the angle folds to 0, never to 360.
  const PolarCoordinates below = CartesianToPolar(1.0, -1e-17, 0.0);
  // The raw angle is about -5.7e-16 degrees. Adding 360 rounds to exactly 360.0 in a double, so a
  // plain fold would break the half-open range.
  EXPECT_GE(below.phi, 0.0);
  EXPECT_LT(below.phi, 360.0);
  for (double phi : {0.0, 10.0, 179.9, 180.0, 270.0, 359.99}) {
    // Theta stops short of the poles, where phi is lost and could not come back.
    for (double theta : {-89.0, -5.0, 0.0, 33.3}) {
      const Vector3 v = PolarToCartesian(2.5, theta, phi);
      const PolarCoordinates p = CartesianToPolar(v);
      EXPECT_NEAR(p.R, 2.5, 1e-12);
      EXPECT_NEAR(p.theta, theta, 1e-9);
      // The remainder lets a phi of 0 return as 359.999... without failing.
      EXPECT_NEAR(std::remainder(p.phi - phi, 360.0), 0.0, 1e-9);
      EXPECT_GE(p.phi, 0.0);
      EXPECT_LT(p.phi, 360.0);
    }
  }
}

TEST(GeocentricReduction, EclipticToEquatorialRotatesByMeanObliquity) {
  Vector3 v{0, 1, 0};
  // The turn is about the x axis, so the unit y vector becomes (0, cos e, sin e), with e = 23.4393
  // degrees at T = 0.
  EclipticToEquatorialVector(0.0, v);
  EXPECT_NEAR(v.x, 0.0, 1e-12);
  EXPECT_NEAR(v.y, 0.917482, 5e-7);
  EXPECT_NEAR(v.z, 0.397777, 5e-7);
  // A century later the obliquity is 46.8" smaller.
  Vector3 w{0, 1, 0};
  EclipticToEquatorialVector(1.0, w);
  EXPECT_NEAR(std::atan2(w.z, w.y) * 57.29577951308232 * 3600.0,
              23.43929111 * 3600.0 - 46.8150 - 0.00059 + 0.001813, 1e-6);
}

TEST(GeocentricReduction, NutationIsASmallRotation) {
  Vector3 v = PolarToCartesian(1.0, 10.0, 40.0);
  const Vector3 before = v;
  ApplyNutation(0.0, v);
  const double len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  EXPECT_NEAR(len, 1.0, 1e-8);
  const double moved =
      std::sqrt((v.x - before.x) * (v.x - before.x) + (v.y - before.y) * (v.y - before.y) +
                (v.z - before.z) * (v.z - before.z));
  // Nutation in longitude stays below about 20".
  EXPECT_GT(moved, 1e-6);
  // On a unit vector the displacement equals the angle in radians, and 206264.8 arc seconds make
  // one radian.
  EXPECT_LT(moved, 20.0 / 206264.8);
}

TEST(GeocentricReduction, EarthGivesZeroGeocentricVector) {
  // The body and Sun arguments do not cancel each other, so the zero has to come from the
  // kReduceEarth case, even with kApparent asked for.
  const GeocentricResult g =
      GeocentricPosition(0.3, 100.0, 1.0, 1.0, 280.0, 0.0, 0.98, kReduceEarth, kApparent);
  EXPECT_EQ(g.geo.x, 0.0);
  EXPECT_EQ(g.geo.y, 0.0);
  EXPECT_EQ(g.geo.z, 0.0);
  EXPECT_EQ(g.delta0, 0.0);
}

TEST(GeocentricReduction, ModesMoveAgainstTheRightMotion) {
  const double T = 0.1;
  const EclipticPosition sun = SolarCoordinates(T);
  const double lp = 120.0, bp = 1.2, rp = 5.2;  // a Jupiter-like body
  const GeocentricResult g0 =
      GeocentricPosition(T, lp, bp, rp, sun.L, sun.B, sun.R, kReduceJupiter, kGeometric);
  EXPECT_EQ(g0.geo.x, g0.helio.x + g0.sun.x);
  EXPECT_EQ(g0.geo.y, g0.helio.y + g0.sun.y);
  EXPECT_EQ(g0.geo.z, g0.helio.z + g0.sun.z);
  const GeocentricResult other = GeocentricPosition(T, lp, bp, rp, sun.L, sun.B, sun.R, 42, 7);
  EXPECT_EQ(other.geo.x, g0.geo.x);  // unknown mode: geometric

  // Mode 1 shifts by light time times the body's own velocity only; mode 2
  // adds the velocity of the Sun vector. Both scale with the distance.
  Vector3 pos, vel, spos, svel;
  // The mean anomaly is a count of revolutions with the whole turns removed: at T = 0.1 it is
  // 0.0565314 + 0.8430296 = 0.8995610 of a turn, about 5.652 radians.
  const double m =
      6.283185307 * (0.0565314 + 8.4302963 * T - std::floor(0.0565314 + 8.4302963 * T));
  PositionAndVelocity(lp, bp, rp, 14.50 + 1.41 * std::cos(m), 0.33 * std::sin(m),
                      3.66 * std::sin(m), pos, vel);
  const double ms =
      6.283185307 * (0.9931266 + 99.9973604 * T - std::floor(0.9931266 + 99.9973604 * T));
  PositionAndVelocity(sun.L, sun.B, sun.R, 172.00 + 5.75 * std::sin(ms), 0.0, 2.87 * std::cos(ms),
                      spos, svel);
  // The rates above are in units of 1e-4, which this factor takes out again. It uses the geometric
  // distance delta0, so the result must report that same distance in the corrected modes too.
  const double fac = 0.00578 * g0.delta0 * 1e-4;
  const GeocentricResult g1 =
      GeocentricPosition(T, lp, bp, rp, sun.L, sun.B, sun.R, kReduceJupiter, kAstrometric);
  const GeocentricResult g2 =
      GeocentricPosition(T, lp, bp, rp, sun.L, sun.B, sun.R, kReduceJupiter, kApparent);
  EXPECT_NEAR(g1.geo.x, g0.geo.x - fac * vel.x, 1e-14);
  EXPECT_NEAR(g1.geo.y, g0.geo.y - fac * vel.y, 1e-14);
  EXPECT_NEAR(g1.geo.z, g0.geo.z - fac * vel.z, 1e-14);
  EXPECT_NEAR(g2.geo.x, g0.geo.x - fac * (vel.x + svel.x), 1e-14);
  EXPECT_NEAR(g2.geo.y, g0.geo.y - fac * (vel.y + svel.y), 1e-14);
  EXPECT_NEAR(g2.geo.z, g0.geo.z - fac * (vel.z + svel.z), 1e-14);
  EXPECT_EQ(g1.delta0, g0.delta0);

  // The Sun: body at the origin, only the Earth's motion enters (aberration
  // of about 20.5").
  const GeocentricResult s0 =
      GeocentricPosition(T, 0, 0, 0, sun.L, sun.B, sun.R, kReduceSun, kGeometric);
  const GeocentricResult s2 =
      GeocentricPosition(T, 0, 0, 0, sun.L, sun.B, sun.R, kReduceSun, kApparent);
  EXPECT_EQ(s0.geo.x, s0.sun.x);
  // The plain difference works because the Sun stands near 280 degrees at T = 0.1; close to 0 it
  // would need the remainder.
  const double shift = CartesianToPolar(s0.geo).phi - CartesianToPolar(s2.geo).phi;
  EXPECT_NEAR(shift * 3600.0, 20.5, 0.5);
}

TEST(MoonEquatorial, RightAscensionInRangeAndDistanceKept) {
  // Includes moments with the Moon just west of the equinox (RA near 360).
  int near_full_circle = 0;
  // A step is about 33 days, in which the Moon makes some 1.2 revolutions, so successive samples
  // fall in different parts of the circle.
  for (double T = -1.0; T < 1.0; T += 0.00091) {
    const EquatorialPosition q = MoonEquatorial(T);
    const EclipticPosition e = LunarCoordinates(T);
    ASSERT_GE(q.ra, 0.0);
    ASSERT_LT(q.ra, 360.0);
    // The nutation step is a first-order rotation: the length changes only
    // in the second order of the nutation angles (below 1e-8).
    ASSERT_NEAR(q.R, e.R, 1e-8 * e.R);
    near_full_circle += q.ra > 355.0;
  }
  // Without a sample above 355 the upper bound on the right ascension would hold without having
  // been tried near the edge.
  EXPECT_GT(near_full_circle, 0);
}

}  // namespace
}  // namespace pendrel
