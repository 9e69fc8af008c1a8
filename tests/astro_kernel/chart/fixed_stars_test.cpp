#include "astro_kernel/chart/fixed_stars.h"

#include <gtest/gtest.h>

namespace pendrel {
namespace {

TEST(FixedStars, PrecessionIsLinearFromTheEpoch) {
  EXPECT_EQ(PrecessionSince(0.74, 0.74), 0);
  EXPECT_NEAR(PrecessionSince(1.74, 0.74), 1.3972222, 1e-12);
  EXPECT_NEAR(PrecessionSince(0.24, 0.74), -0.6986111, 1e-12);
}

TEST(FixedStars, LongitudeNearAPrecessedStarFindsIt) {
  // A century after the epoch every star has moved on by 1.3972222 degrees.
  const double moment = 1.74;
  const double aldebaran = 69.41 + 1.3972222;
  double value = 99;
  EXPECT_EQ(FixedStarInAspect(aldebaran - 0.3, moment, value), 1);
  EXPECT_NEAR(value, -0.3, 1e-9);

  // Sheat, at 359 and an orb of 0.33, across 0 degrees.
  const double sheat = 359.0 + 1.3972222 - 360;
  EXPECT_EQ(FixedStarInAspect(sheat + 0.3, moment, value), 15);
  EXPECT_NEAR(value, 0.3, 1e-9);

  value = 99;
  EXPECT_EQ(FixedStarInAspect(sheat + 0.4, moment, value), 0);
  EXPECT_EQ(value, 99);
  // Without the precession Aldebaran lies 1.1 degrees away.
  EXPECT_EQ(FixedStarInAspect(69.41 - 0.3, moment, value), 0);
}

TEST(FixedStars, FirstStarInTableOrderWins) {
  // Spika (23, 203.46) and Arctur (29, 203.86) lie 0.4 apart, each with an
  // orb of 0.5: a longitude between them meets Spika first.
  double value = 0;
  EXPECT_EQ(FixedStarInAspect(203.66, 0.74, value), 23);
}

}  // namespace
}  // namespace pendrel
