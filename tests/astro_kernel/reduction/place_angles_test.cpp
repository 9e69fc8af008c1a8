/*
 * Checks the angles of a place on Earth (midheaven, ascendant and vertex) and the conversion
 * between right ascension and longitude on the ecliptic. The conversion is tested against its own
 * inverse, the angles against swe_houses, and the continuous form against the wrapped one. Moments
 * are Julian centuries, which JulianDay turns into the day numbers the Swiss Ephemeris takes.
 */
#include "astro_kernel/reduction/place_angles.h"

#include <cmath>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "astro_kernel/reduction/angle_search.h"
#include "foundation/math/angle_math.h"
#include "foundation/time/calendar.h"

namespace pendrel {
namespace {

// Moment 0 is JD 2415020 and a century has 36525 days, so moment 1.0 gives 2451545, which is
// 2000-01-01 12h.
double JulianDay(double moment) {
  return moment * 36525 + 2415020;
}

TEST(PlaceAngles, RightAscensionAndLongitudeAreInverse) {
  for (double longitude = 0; longitude < 360; longitude += 17.5) {
    const double ra = RightAscensionOfLongitude(longitude);
    EXPECT_GE(ra, 0);
    EXPECT_LT(ra, 360);
    // ArcDifference is needed because longitude 0 may come back just below 360.
    EXPECT_NEAR(ArcDifference(LongitudeOfRightAscension(ra), longitude), 0, 1e-9) << longitude;
  }
  // The equinoxes and solstices keep their place.
  EXPECT_NEAR(RightAscensionOfLongitude(90), 90, 1e-9);
  EXPECT_NEAR(RightAscensionOfLongitude(270), 270, 1e-9);
  // The obliquity changes with the moment, but the ecliptic crosses the equator at 180, so that
  // point stays fixed.
  EXPECT_NEAR(RightAscensionAtTime(180, 1.24), 180, 1e-9);
}

// The midheaven, ascendant and vertex of the Swiss Ephemeris's house
// computation (swe_houses, Placidus; the angles do not depend on the house
// system). Our sidereal time is the mean one, so a few thousandths of a
// degree apart.
TEST(PlaceAngles, AgreeWithTheSwissEphemeris) {
  struct Place {
    const char* name;
    double latitude, longitude;
  };
  for (const Place& place : {Place{"New York", 40.71, -74.0}, Place{"Moscow", 55.75, 37.62},
                             Place{"Sydney", -33.87, 151.21}, Place{"Quito", -0.22, -78.5}}) {
    for (double moment : {DateToCenturies(1987, 10, 19, 14.5), DateToCenturies(2024, 3, 1, 3.25),
                          DateToCenturies(2030, 7, 15, 21.0)}) {
      SCOPED_TRACE(std::string(place.name) + " " + std::to_string(moment));
      double cusps[13] = {}, ascmc[10] = {};
      // The places stay below the polar circles, where Placidus cusps exist. In ascmc, index 0 is
      // the ascendant, 1 the midheaven and 3 the vertex.
      swe_houses(JulianDay(moment), place.latitude, place.longitude, 'P', cusps, ascmc);
      EXPECT_NEAR(ArcDifference(MidheavenOfPlace(false, place.longitude, moment), ascmc[1]), 0,
                  0.02);
      // The ascendant and vertex can move faster than the midheaven, which enlarges the effect of
      // the sidereal time difference; hence the wider tolerances.
      EXPECT_NEAR(
          ArcDifference(AscendantOfPlace(false, place.longitude, place.latitude, moment), ascmc[0]),
          0, 0.03);
      EXPECT_NEAR(ArcDifference(VertexOfPlace(place.longitude, place.latitude, moment), ascmc[3]),
                  0, 0.05);
    }
  }
}

// With the first argument true the angle keeps counting past 360. Over two days of half-hour steps
// it must grow steadily and still reduce to the wrapped value.
TEST(PlaceAngles, ContinuousFormGrowsWithoutWrapping) {
  const double longitude = 30, latitude = 50;
  const double start = DateToCenturies(2024, 1, 1, 0);
  const double step = DayInCenturies / 48;  // half an hour
  double previous_mc = MidheavenOfPlace(true, longitude, start);
  double previous_asc = AscendantOfPlace(true, longitude, latitude, start);
  for (int i = 1; i <= 96; ++i) {
    const double t = start + i * step;
    const double mc = MidheavenOfPlace(true, longitude, t);
    const double asc = AscendantOfPlace(true, longitude, latitude, t);
    EXPECT_GT(mc, previous_mc);
    // Half an hour turns the sky by about 7.5 degrees, so the midheaven moves roughly 7 to 8; a
    // jump of a full circle would fail here.
    EXPECT_LT(mc - previous_mc, 30);
    EXPECT_GT(asc, previous_asc);
    EXPECT_NEAR(FloatMod(360, mc), MidheavenOfPlace(false, longitude, t), 1e-6);
    EXPECT_NEAR(FloatMod(360, asc), AscendantOfPlace(false, longitude, latitude, t), 1e-6);
    previous_mc = mc;
    previous_asc = asc;
  }
  // About one sidereal day's turn, 360.9856 degrees, in a day.
  EXPECT_NEAR(MidheavenOfPlace(true, longitude, start + DayInCenturies) -
                  MidheavenOfPlace(true, longitude, start),
              360.9856, 0.5);
}

}  // namespace
}  // namespace pendrel
