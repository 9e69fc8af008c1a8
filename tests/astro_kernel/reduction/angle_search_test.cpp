#include "astro_kernel/reduction/angle_search.h"

#include <cmath>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "astro_kernel/chart/chart_computation.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/time/calendar.h"

namespace pendrel {
namespace {

TEST(FindAngleTime, ReachesTheTargetOfAnUnevenMotion) {
  // 13 degrees a day with a wobble of 5 degrees, across 360.
  const auto angle = [](double t) {
    const double days = t / DayInCenturies;
    return FloatMod(360, 350 + 13 * days + 5 * std::sin(days));
  };
  const double T = FindAngleTime(angle, 0, DayInCenturies / 4, 40);
  EXPECT_NEAR(ArcDifference(angle(T), 40), 0, 0.00025);
  EXPECT_GT(T, 0);
  EXPECT_LT(T, 5 * DayInCenturies);
}

TEST(FindAngleTime, FindsTheEquinoxOfTheSwissEphemeris) {
  // The Sun reaches 0 degrees on 2024 March 20 near 03:06 UT; the moment
  // the Swiss Ephemeris gives (swe_solcross_ut) is the reference.
  const double start = DateToCenturies(2024, 3, 10, 0);
  const auto sun = [](double t) { return SunOrMoonLongitude(false, t); };
  const double T = FindAngleTime(sun, start, DayInCenturies, 0);
  char error[256] = "";
  const double jd = swe_solcross_ut(0, start * 36525 + 2415020, SEFLG_SWIEPH, error);
  EXPECT_NEAR((T * 36525 + 2415020 - jd) * 1440, 0, 2.0);  // minutes
}

TEST(FindAngleTime, StillAngleGivesNoMoment) {
  EXPECT_TRUE(IsMissing(FindAngleTime([](double) { return 12.0; }, 0, 0.001, 40)));
}

TEST(SphericalDistance, CombinesTwoOffsets) {
  EXPECT_NEAR(SphericalDistance(0, 0), 0, 1e-12);
  EXPECT_NEAR(SphericalDistance(3, 0), 3, 1e-9);
  EXPECT_NEAR(SphericalDistance(0, -4), 4, 1e-9);
  EXPECT_NEAR(SphericalDistance(3, 4), 4.9977, 1e-3);  // a little less than the plane's 5
  EXPECT_NEAR(SphericalDistance(180, 0), 180, 1e-9);
}

TEST(ClosestApproach, PassBetweenTheEnds) {
  double minimum = 99;
  // From 2 degrees before to 2 degrees past with a latitude offset of 0.5:
  // the pair passes within 0.5.
  EXPECT_TRUE(ClosestApproachWithin(minimum, 3, 1, 0, 1, -2, 0.5, 2, 0.5));
  EXPECT_NEAR(minimum, 0.51, 0.02);
  // The same pass is not closer than a limit of 0.3.
  EXPECT_FALSE(ClosestApproachWithin(minimum, 3, 0.3, 0, 1, -2, 0.5, 2, 0.5));
  // An end beyond the orb: no test at all, the minimum left alone.
  minimum = 99;
  EXPECT_FALSE(ClosestApproachWithin(minimum, 1.5, 1, 0, 1, -2, 0.5, 2, 0.5));
  EXPECT_EQ(minimum, 99);
}

TEST(ClosestApproach, OppositionAcrossZeroDegrees) {
  double minimum = 99;
  // Body 1 from 358 to 2, body 2 from 179 to 181 the other way round; both
  // ends 1 degree from the opposition, exact in between.
  EXPECT_TRUE(ClosestOppositionWithin(minimum, 2, 0.5, 0, 1, 358, 0, 179, 0, 2, 0, 181, 0));
  EXPECT_LT(minimum, 0.1);
  minimum = 99;
  EXPECT_FALSE(ClosestOppositionWithin(minimum, 2, 0.5, 0, 1, 350, 0, 179, 0, 2, 0, 181, 0));
  EXPECT_EQ(minimum, 99);
}

}  // namespace
}  // namespace pendrel
