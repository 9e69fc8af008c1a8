#include "astro_kernel/time/rise_set.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "astro_kernel/chart/calculation_settings.h"
#include "foundation/chart/chart_record.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/program_flags.h"
#include "foundation/time/calendar.h"
#include "program_state.h"

namespace pendrel {
namespace {

double JulianDay(double moment) {
  return moment * 36525 + 2415020;
}

// The next rising, setting or transit of the Sun's centre after `moment`
// by the Swiss Ephemeris (swe_rise_trans), as a kernel moment.
double SwissEvent(double moment, double latitude, double longitude, int32 what) {
  char path[] = "/usr/share/libswe/ephe";
  swe_set_ephe_path(path);
  double geopos[3] = {longitude, latitude, 0};
  double tret[10] = {};
  char error[256] = "";
  const int32 rc = swe_rise_trans(JulianDay(moment), SE_SUN, nullptr, SEFLG_SWIEPH, what, geopos,
                                  1013.25, 15, tret, error);
  EXPECT_EQ(rc, 0) << error;
  return (tret[0] - 2415020) / 36525;
}

double Minutes(double centuries) {
  return centuries * 36525 * 1440;
}

class RiseSetTest : public test::ProgramStateTest {};

// Over a year at 40 degrees north the geometric rising and setting of the
// Sun's centre (no refraction) agree with the Swiss Ephemeris within five
// minutes; the setting, computed with the sidereal time of the rising, runs
// a few minutes late by design.
TEST_F(RiseSetTest, SunOverAYearAgreesWithTheSwissEphemeris) {
  const double latitude = 40, longitude = -75;
  const int32 flags = SE_BIT_DISC_CENTER | SE_BIT_NO_REFRACTION;
  const double first = DateToCenturies(2023, 1, 1, 17);  // local noon
  for (int day = 0; day < 365; day += 7) {
    const double moment = first + day / 36525.0;
    SCOPED_TRACE("day " + std::to_string(day));
    double rise = 0, set = 0;
    FindRiseSetTime(kObjSun, moment, latitude, longitude, rise, set);
    ASSERT_FALSE(IsMissing(rise));
    const double swiss_rise =
        SwissEvent(moment - 0.5 / 36525, latitude, longitude, SE_CALC_RISE | flags);
    const double swiss_set = SwissEvent(swiss_rise, latitude, longitude, SE_CALC_SET | flags);
    EXPECT_NEAR(Minutes(rise - swiss_rise), 0, 5);
    EXPECT_NEAR(Minutes(set - swiss_set), 0, 5);
    EXPECT_LE(rise, moment);
    EXPECT_GT(set, rise);
  }
}

TEST_F(RiseSetTest, RefractionRefinesTheMoments) {
  // With refraction and the upper limb the Sun's rising comes earlier and its
  // setting later; the refined moments match the Swiss Ephemeris's apparent
  // upper limb (its standard refraction) within two minutes.
  const double latitude = 52.5, longitude = 13.4;
  const double moment = DateToCenturies(2024, 6, 1, 11);
  double plain_rise = 0, plain_set = 0;
  FindRiseSetTime(kObjSun, moment, latitude, longitude, plain_rise, plain_set);
  Calculation().RisingAlgorithmKind = 1;
  Program().RisingAlgorithmUseRefraction = true;
  double rise = 0, set = 0;
  FindRiseSetTime(kObjSun, moment, latitude, longitude, rise, set);
  EXPECT_LT(rise, plain_rise);
  EXPECT_GT(set, plain_set);
  const double swiss_rise =
      SwissEvent(DateToCenturies(2024, 6, 1, 0), latitude, longitude, SE_CALC_RISE);
  const double swiss_set = SwissEvent(swiss_rise, latitude, longitude, SE_CALC_SET);
  EXPECT_NEAR(Minutes(rise - swiss_rise), 0, 2);
  EXPECT_NEAR(Minutes(set - swiss_set), 0, 2);
}

TEST_F(RiseSetTest, PolarDayAndNightGiveNoMoments) {
  double rise = 0, set = 0;
  FindRiseSetTime(kObjSun, DateToCenturies(2024, 6, 21, 12), 75, 20, rise, set);
  EXPECT_TRUE(IsMissing(rise));
  EXPECT_TRUE(IsMissing(set));
  FindRiseSetTime(kObjSun, DateToCenturies(2024, 12, 21, 12), 75, 20, rise, set);
  EXPECT_TRUE(IsMissing(rise));
  EXPECT_TRUE(IsMissing(set));
}

TEST_F(RiseSetTest, CulminationsAgreeWithTheSwissEphemeris) {
  const double longitude = 37.62, latitude = 55.75;
  const double start = DateToCenturies(2024, 2, 10, 6);
  const double upper = FindCulmination(false, longitude, start);
  const double swiss_upper = SwissEvent(start, latitude, longitude, SE_CALC_MTRANSIT);
  EXPECT_NEAR(Minutes(upper - swiss_upper), 0, 1);
  const double lower = FindCulmination(true, longitude, start + 0.5 / 36525);
  const double swiss_lower = SwissEvent(start + 0.5 / 36525, latitude, longitude, SE_CALC_ITRANSIT);
  EXPECT_NEAR(Minutes(lower - swiss_lower), 0, 1);
}

}  // namespace
}  // namespace pendrel
