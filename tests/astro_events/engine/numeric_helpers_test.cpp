#include "astro_events/engine/numeric_helpers.h"

#include <gtest/gtest.h>

#include <cmath>

#include "astro_kernel/reduction/coordinate_transforms.h"
#include "foundation/math/missing_value.h"

namespace pendrel {
namespace {

TEST(NumericHelpers, HarmonicCoordinate) {
  EXPECT_DOUBLE_EQ(HarmonicCoordinate(2, 0, 200), 40);
  EXPECT_DOUBLE_EQ(HarmonicCoordinate(2, 3, 200), 200);
  EXPECT_DOUBLE_EQ(HarmonicCoordinate(2, 4, 3), 6);
  EXPECT_DOUBLE_EQ(HarmonicCoordinate(3, 1, -30), 270);
  EXPECT_DOUBLE_EQ(HarmonicCoordinate(2, 5, -200), -400);     // declination not reduced
  EXPECT_DOUBLE_EQ(HarmonicCoordinate(2, 128 + 0, 200), 40);  // high bit ignored
  for (int code : {9, 11, 12, 14, 127})
    EXPECT_DOUBLE_EQ(HarmonicCoordinate(2, static_cast<std::uint8_t>(code), 7), 7);
}

TEST(NumericHelpers, BetweenValues) {
  EXPECT_TRUE(IsBetweenValues(5, 5, 1));
  EXPECT_TRUE(IsBetweenValues(1, 3, 5));
  EXPECT_TRUE(IsBetweenValues(5, 3, 1));
  EXPECT_FALSE(IsBetweenValues(1, 6, 5));
}

TEST(NumericHelpers, CombineCoordinates) {
  EXPECT_DOUBLE_EQ(CombineCoordinates(0, -1, 10, 350), 20);
  EXPECT_DOUBLE_EQ(CombineCoordinates(5, -1, 10, 350), -340);
  EXPECT_DOUBLE_EQ(CombineCoordinates(0, 1, 350, 10), 0);
  EXPECT_DOUBLE_EQ(CombineCoordinates(4, 1, 2, 4), 3);
  EXPECT_DOUBLE_EQ(CombineCoordinates(2, 1, 100, 300), 20);
  EXPECT_TRUE(IsMissing(CombineCoordinates(0, 0, 1, 2)));
}

TEST(NumericHelpers, CrossingMoment) {
  EXPECT_DOUBLE_EQ(CrossingMoment(0, 350, 1, 10, 0), 0.5);
  EXPECT_DOUBLE_EQ(CrossingMoment(2, 10, 4, 20, 12.5), 2.5);
  EXPECT_DOUBLE_EQ(CrossingMoment(2, 10, 4, 10, 12.5), 2);  // no arc travelled
  // Retrograde across the seam.
  EXPECT_DOUBLE_EQ(CrossingMoment(0, 5, 1, 355, 0), 0.5);
}

TEST(NumericHelpers, PairKeysAndSmallOperations) {
  EXPECT_EQ(ObjectPairKey(0, 0), 10001);
  EXPECT_EQ(ObjectPairKey(3, 1), 20004);
  EXPECT_EQ(ObjectPairKey(1, 3), 20004);
  EXPECT_EQ(Cube(-3.0L), -27.0L);
  EXPECT_NEAR(SinRadians(M_PI / 6 + 20 * M_PI), 0.5, 1e-12);
  EXPECT_NEAR(CosRadians(-M_PI / 3), 0.5, 1e-12);
  EXPECT_EQ(SinRadians(INFINITY), 0);
  EXPECT_EQ(ThreeLevelFraction(10, 0, 4), 1);
  EXPECT_EQ(ThreeLevelFraction(10, 0, 10), 0);
  EXPECT_EQ(ThreeLevelFraction(10, 0, 12), 0.5);
  EXPECT_EQ(ThreeLevelFraction(3, 3, 12), 0);
  EXPECT_EQ(ArcOrSupplement(30, 0, 40), 40);
  EXPECT_EQ(ArcOrSupplement(50, 0, 40), 140);
}

TEST(NumericHelpers, VertexAndInflectionOfSampledPolynomials) {
  // f(t) = 3 (t - 1.37)^2 - 2 sampled at 1, 1.5, 2.
  auto quad = [](double t) { return 3 * (t - 1.37) * (t - 1.37) - 2; };
  EXPECT_NEAR(ParabolaVertexMoment(1, quad(1), 1.5, quad(1.5), 2, quad(2)), 1.37, 1e-12);
  // f(t) = (t - 0.3)^3 - 4 t has its inflection at 0.3.
  auto cubic = [](double t) { return std::pow(t - 0.3, 3) - 4 * t; };
  EXPECT_NEAR(
      CubicInflectionMoment(0, cubic(0), 0.25, cubic(0.25), 0.5, cubic(0.5), 0.75, cubic(0.75)),
      0.3, 1e-12);
  // Samples on a line (and on a parabola for the cubic) give the middle moment.
  EXPECT_EQ(ParabolaVertexMoment(0, 1, 1, 2, 2, 3), 1);
  EXPECT_EQ(CubicInflectionMoment(0, 0, 1, 1, 2, 4, 3, 9), 1);
}

TEST(NumericHelpers, AspectCrossing) {
  // A square whose bodies pass each other between the two steps.
  EXPECT_FALSE(AspectCrossingValid(4, 10, 12, 14, 11));
  EXPECT_TRUE(AspectCrossingValid(4, 10, 100, 12, 100));
  EXPECT_TRUE(AspectCrossingValid(1, 10, 12, 14, 11));
  EXPECT_TRUE(AspectCrossingValid(5, 10, 12, 14, 11));
}

TEST(NumericHelpers, TidalTerms) {
  const double t = 0.9, lat = 40, lon = -74;
  double zl = 0, zb = 0;
  EquatorialToEcliptic(t, LocalSiderealTime(t, lon) * 15, lat, zl, zb);
  // A body of the Sun's mass at 1 AU in the zenith is the reference itself.
  EXPECT_NEAR(TidalVerticalForce(0, t, lat, lon, zl, zb, 1), 1, 1e-9);
  EXPECT_NEAR(TidalVerticalForce(5, t, lat, lon, zl, zb, 1), static_cast<double>(kBodyMass[5]),
              1e-12);
  EXPECT_NEAR(TidalHorizontalForce(0, t, lat, lon, zl, zb, 1), 0, 1e-3);
  // At right angles to the zenith: no vertical pull, the full sideways one.
  const double side_b = zb >= 0 ? zb - 90 : zb + 90;
  EXPECT_NEAR(TidalVerticalForce(0, t, lat, lon, zl, side_b, 1), 0, 1e-9);
  EXPECT_NEAR(TidalHorizontalForce(0, t, lat, lon, zl, side_b, 1), 1, 1e-8);
  // The horizontal term falls with the square of the distance.
  EXPECT_NEAR(TidalHorizontalForce(0, t, lat, lon, zl, side_b, 2), 0.25, 1e-8);
  EXPECT_TRUE(IsMissing(TidalVerticalForce(11, t, lat, lon, 0, 0, 1)));
}

}  // namespace
}  // namespace pendrel
