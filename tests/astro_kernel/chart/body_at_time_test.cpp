/*
 * Checks the helpers that compute one object for a moment and place, comparing them with a direct
 * body computation. They work in a shared scratch chart that each call overwrites, so the checks
 * on that chart depend on which call came last.
 */
#include "astro_kernel/chart/body_at_time.h"

#include <gtest/gtest.h>

#include "astro_kernel/chart/chart_computation.h"
#include "foundation/chart/chart_record.h"
#include "foundation/chart/chart_values.h"
#include "foundation/math/missing_value.h"
#include "foundation/time/calendar.h"
#include "program_state.h"

namespace pendrel {
namespace {

class BodyAtTimeTest : public test::ProgramStateTest {};

TEST_F(BodyAtTimeTest, OneBodyInTheScratchChart) {
  const double moment = DateToCenturies(2024, 5, 1, 6);
  double longitude = 0, latitude = 0;
  ObjectPositionAtTime(kObjMars, moment, 52, 13, longitude, latitude);
  double geo_lon = 0, geo_lat = 0, helio = 0, dec = 0, hd = 0, gd = 0;
  BodyPosition(kObjMars, moment, geo_lon, geo_lat, helio, dec, hd, gd);
  EXPECT_NEAR(longitude, geo_lon, 1e-6);
  EXPECT_NEAR(latitude, geo_lat, 1e-6);

  // The scratch chart holds that one body now, at the moment and place.
  const TChartRec& scratch = ProgramCharts()[kScratchChart];
  // Exact equality requires the moment to be stored as given, not rebuilt from a calendar date.
  EXPECT_EQ(scratch.Moment, moment);
  EXPECT_EQ(scratch.ObjectFlags[kObjMars], 1);
  EXPECT_EQ(scratch.ObjectFlags[kObjSun], 0);
  EXPECT_NEAR(ChartLatitude(scratch.BirthData), 52, 1e-9);

  // Declination (kind 3) and the sidereal longitude of the next call.
  EXPECT_NEAR(ObjectValueAtTime(kObjMars, 3, moment, 52, 13), dec, 1e-6);
  const double sidereal = SiderealLongitudeAtTime(kObjVenus, moment, 52, 13);
  EXPECT_FALSE(IsMissing(sidereal));
  // The reference still views the live scratch chart, where the Venus call has cleared the Mars
  // flag.
  EXPECT_EQ(scratch.ObjectFlags[kObjMars], 0);
  // The count is one past the last object number, and such a number yields the missing value.
  EXPECT_TRUE(IsMissing(ObjectValueAtTime(kChartObjectCount, 0, moment, 52, 13)));
}

}  // namespace
}  // namespace pendrel
