#include "astro_events/per_bar/lunar_day.h"

#include <gtest/gtest.h>
#include <swephexp.h>

#include <cmath>
#include <cstring>
#include <string>

#include "astro_events/per_bar/fixed_star_names.h"
#include "astro_kernel/chart/calculation_settings.h"
#include "astro_kernel/ephemeris/swiss_ephemeris.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/packed_dms.h"
#include "foundation/time/calendar.h"
#include "program_state.h"

namespace pendrel {
namespace {

constexpr double kMinute = DayInCenturies / 1440;

double JulianDay(double moment) {
  return moment * 36525 + 2415020;
}
double Moment(double jd_ut) {
  return (jd_ut - 2415020) / 36525;
}

void UseSwissFiles() {
  char path[] = "/usr/share/libswe/ephe";
  swe_set_ephe_path(path);
}

// The conjunction of the Sun and the Moon in longitude near `moment` by the
// Swiss Ephemeris, as a UT moment: secant steps on the elongation.
double SwissNewMoon(double moment) {
  UseSwissFiles();
  auto elongation = [](double jd_ut) {
    double sun[6], moon[6];
    char error[AS_MAXCH];
    const double tt = jd_ut + swe_deltat(jd_ut);
    EXPECT_GE(swe_calc(tt, SE_SUN, SEFLG_SWIEPH, sun, error), 0) << error;
    EXPECT_GE(swe_calc(tt, SE_MOON, SEFLG_SWIEPH, moon, error), 0) << error;
    return ArcDifference(sun[0], moon[0]);
  };
  double jd = JulianDay(moment);
  for (int i = 0; i < 6; ++i) jd -= elongation(jd) / 12.19;  // degrees a day apart
  return Moment(jd);
}

// The next rising of the Moon's centre without refraction after `moment`.
double SwissMoonRise(double moment, double latitude, double longitude) {
  UseSwissFiles();
  double geopos[3] = {longitude, latitude, 0};
  double tret[10] = {};
  char error[AS_MAXCH] = "";
  const int32 rc = swe_rise_trans(JulianDay(moment), SE_MOON, nullptr, SEFLG_SWIEPH,
                                  SE_CALC_RISE | SE_BIT_DISC_CENTER | SE_BIT_NO_REFRACTION, geopos,
                                  1013.25, 15, tret, error);
  EXPECT_EQ(rc, 0) << error;
  return Moment(tret[0]);
}

TBirthData Place(double moment, double latitude, double longitude) {
  TBirthData block;
  block.Latitude = DecimalToPackedDMS(latitude);
  block.Longitude = DecimalToPackedDMS(longitude);
  block.TimeZone = -5;
  SetChartFromCenturies(block, moment);
  return block;
}

struct Day {
  int day = 0;
  double start = 0;
};
Day LunarDay(double moment, double latitude = 40.7, double longitude = -74) {
  std::uint8_t day = 0;
  Day d;
  LunarDayAt(Place(moment, latitude, longitude), day, d.start);
  d.day = day;
  return d;
}

using LunarDayTest = test::ProgramStateTest;

// New York in the lunation of 2024 April 8 (new moon 18:21 UT) to May 8
// (03:22 UT); the reference moments are the Swiss Ephemeris's.
TEST_F(LunarDayTest, NewYorkInTheLunationOfApril2024) {
  const double new_moon = SwissNewMoon(DateToCenturies(2024, 4, 8, 18.3));
  const double next_new_moon = SwissNewMoon(DateToCenturies(2024, 5, 8, 3.4));
  const double first_rise = SwissMoonRise(new_moon, 40.7, -74);
  ASSERT_GT(first_rise, new_moon + 8 * 60 * kMinute);  // the next morning

  // After the new moon, before the moonrise: day 1 from the new moon.
  const Day one = LunarDay(new_moon + 90 * kMinute);
  EXPECT_EQ(one.day, 1);
  EXPECT_NEAR(one.start, new_moon, 10 * kMinute);

  // After the first moonrise: day 2 from it. The kernel finds the rise of
  // the Moon's centre without its parallax, which alone puts it some 6
  // minutes early.
  const Day two = LunarDay(first_rise + 60 * kMinute);
  EXPECT_EQ(two.day, 2);
  EXPECT_NEAR(two.start, first_rise, 10 * kMinute);
  RecordProperty("day_2_start_minus_swiss_rise_minutes",
                 std::to_string((two.start - first_rise) / kMinute));

  // Just before the next new moon: the last day, which ends there.
  const Day last = LunarDay(next_new_moon - 30 * kMinute);
  EXPECT_GE(last.day, 29);
  EXPECT_LE(last.day, 30);
  const Day after = LunarDay(next_new_moon + 15 * kMinute);
  EXPECT_EQ(after.day, 1);
  EXPECT_NEAR(after.start, next_new_moon, 10 * kMinute);
  EXPECT_GT(after.start, last.start);

  // In between every day follows the one before.
  Day previous = one;
  for (double t = new_moon + 60 * kMinute; t < next_new_moon - 60 * kMinute;
       t += 0.5 * DayInCenturies) {
    const Day d = LunarDay(t);
    ASSERT_GE(d.day, previous.day);
    ASSERT_LE(d.day, previous.day + 1);
    ASSERT_LE(d.start, t);
    previous = d;
  }
  EXPECT_EQ(previous.day, last.day);
}

// At 80 degrees north the Moon does not rise for days on end; those dates
// pass on to the next moonrise instead of ending the month there.
TEST_F(LunarDayTest, DatesWithoutAMoonriseDoNotEndTheMonth) {
  const double new_moon = SwissNewMoon(DateToCenturies(2024, 4, 8, 18.3));
  const double next_new_moon = SwissNewMoon(DateToCenturies(2024, 5, 8, 3.4));
  int previous = 1;
  int longest_day = 0;
  double last_start = new_moon - kMinute;
  for (double t = new_moon + 60 * kMinute; t < next_new_moon - 60 * kMinute;
       t += 0.5 * DayInCenturies) {
    const Day d = LunarDay(t, 80, 15);
    ASSERT_GE(d.day, 1) << t;
    ASSERT_LE(d.day, 30) << t;
    ASSERT_GE(d.day, previous) << t;
    ASSERT_GE(d.start, last_start - 2 * kMinute) << t;
    longest_day = std::max(longest_day, static_cast<int>((t - d.start) / DayInCenturies));
    previous = d.day;
    last_start = d.start;
  }
  EXPECT_GE(longest_day, 3);  // the days without a rise belong to one lunar day
}

// The kept days of one search serve later moments, earlier ones and other
// places as a search of their own does.
TEST_F(LunarDayTest, KeptDaysAnswerAsAFreshSearch) {
  TLunarDays days;
  struct Case {
    int month, day;
    double hour, latitude;
  } cases[] = {{4, 20, 3, 40.7}, {4, 25, 12, 40.7}, {4, 12, 0, 40.7}, {4, 8, 21, 40.7},
               {5, 8, 2, 40.7},  {4, 25, 12, 52.5}, {5, 2, 6, 40.7},  {5, 9, 6, 40.7}};
  int yields = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.month) + "-" + std::to_string(c.day));
    const TBirthData block = Place(DateToCenturies(2024, c.month, c.day, c.hour), c.latitude, -74);
    std::uint8_t kept = 0, fresh = 0;
    double kept_start = 0, fresh_start = 0;
    days.Find(block, kept, kept_start, [&yields] { ++yields; });
    LunarDayAt(block, fresh, fresh_start);
    EXPECT_EQ(kept, fresh);
    EXPECT_EQ(kept_start, fresh_start);
  }
  // April 20 searches days 1..12, April 25 only 13..17, April 12 and 8
  // none, May 8 the rest of the month; then another place, and two more
  // lunations.
  EXPECT_LT(yields, 12 + 5 + 13 + 17 + 25 + 1 + 2);
}

TEST_F(LunarDayTest, MissingMomentGivesNoDayAtOnce) {
  TBirthData block = Place(DateToCenturies(2024, 4, 9, 0), 40.7, -74);
  block.LocalTime = kMissing;
  std::uint8_t day = 7;
  double start = 0;
  int yields = 0;
  LunarDayAt(block, day, start, [&yields] { ++yields; });
  EXPECT_EQ(day, 100);
  EXPECT_EQ(start, kMissing);
  EXPECT_EQ(yields, 0);
  // A moment inside the month is found after a day per yield.
  LunarDayAt(Place(DateToCenturies(2024, 4, 12, 0), 40.7, -74), day, start,
             [&yields] { ++yields; });
  EXPECT_EQ(yields, day);
}

// Names of the star table's rows as the catalogue wants them.
TEST_F(LunarDayTest, FixedStarNames) {
  const TFixedStarRecord deneb{"Deneb Algedi ", "deCap", 2.87};
  EXPECT_EQ(FixedStarLookupName(deneb), "DenebAlgedi,deCap");
  EXPECT_EQ(FixedStarLookupName({"Gal. Center", "SgrA*", 0}), "Gal.Center,SgrA*");
  EXPECT_EQ(FixedStarLookupName({std::string(200, 'a'), std::string(200, 'b'), 0}).size(), 255u);

  // What reaches the library's fixed-star routine.
  LoadSwissLibrary();
  ASSERT_TRUE(SwissBinding().loaded);
  SwissBindingState& binding = SwissBinding();
  const SwissFunctions saved = binding.functions;
  static std::string asked;
  asked.clear();
  binding.functions.fixstar = [](char* star, double, std::int32_t, double* xx, char*) {
    if (asked.empty()) asked = star;
    for (int i = 0; i < 6; ++i) xx[i] = 10 + i;
    return std::int32_t{0};
  };
  SwissPosition position;
  const double t = DateToCenturies(2024, 1, 1, 0);
  EXPECT_TRUE(FixedStarPositionByRecord(deneb, t, position));
  binding.functions = saved;
  EXPECT_EQ(asked, "Deneb Algedi,deCap");

  // The catalogue knows the star by that key: Deneb Algedi stands near 23
  // degrees 47 minutes of Aquarius.
  Calculation().SwessPath.clear();
  Calculation().SwessPathAdd.clear();
  ASSERT_TRUE(FixedStarPositionByRecord(deneb, t, position));
  EXPECT_NEAR(position.geo_longitude, 323.8, 0.1);

  // Without the library: false.
  SetSwissLibraryHiddenForTests(true);
  EXPECT_FALSE(FixedStarPositionByRecord(deneb, t, position));
  SetSwissLibraryHiddenForTests(false);
}

}  // namespace
}  // namespace pendrel
