#include "astro_kernel/time/planetary_hours.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "astro_kernel/time/rise_set.h"
#include "foundation/chart/chart_record.h"
#include "foundation/lists/pair_lists.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/program_flags.h"
#include "foundation/time/calendar.h"
#include "program_state.h"

namespace pendrel {
namespace {

TEST(WeekdayOfDate, CountsFromMonday) {
  struct Case {
    int year, month, day, expected;
  };
  for (const Case& c : {Case{2024, 1, 1, 1}, Case{2024, 1, 7, 7}, Case{2024, 2, 29, 4},
                        Case{1960, 1, 3, 7}, Case{2023, 2, 29, 0}}) {
    EXPECT_EQ(WeekdayOfDate(c.year, c.month, c.day), c.expected)
        << c.year << "-" << c.month << "-" << c.day;
  }
}

class PlanetaryHoursTest : public test::ProgramStateTest {};

TEST_F(PlanetaryHoursTest, EqualHoursStartAtSunriseAndSunset) {
  Program().PlanetaryHoursAlgorithm = 0;
  const double latitude = 40, longitude = -75;
  const double moment = DateToCenturies(2024, 1, 7, 17);  // Sunday, local noon
  PlanetaryHourTable hours;
  int current = -1;
  ASSERT_TRUE(ComputePlanetaryHours(longitude, latitude, moment, hours, current));
  double rise = 0, set = 0;
  FindRiseSetTime(kObjSun, moment, latitude, longitude, rise, set);
  EXPECT_DOUBLE_EQ(hours[0].Start, rise);
  EXPECT_DOUBLE_EQ(hours[12].Start, set);
  // Hours grow in time; the day hours of January are shorter than the night's.
  for (int k = 1; k < 24; ++k) EXPECT_GT(hours[k].Start, hours[k - 1].Start);
  EXPECT_LT(hours[1].Start - hours[0].Start, hours[13].Start - hours[12].Start);
  // A Sunday's first hour is the Sun's, then the Chaldean order: Venus,
  // Mercury, Moon, Saturn, Jupiter, Mars, Sun again.
  const int rulers[] = {0, 3, 2, 1, 6, 5, 4, 0};
  for (int k = 0; k < 8; ++k) EXPECT_EQ(hours[k].Ruler, rulers[k]) << k;
  // Local noon lies in the sixth or seventh day hour.
  EXPECT_TRUE(current == 6 || current == 7) << current;
  EXPECT_LE(hours[current - 1].Start, moment);
  EXPECT_GT(hours[current].Start, moment);
}

TEST_F(PlanetaryHoursTest, DayRulerFollowsTheLocalWeekdayEverywhere) {
  Program().PlanetaryHoursAlgorithm = 0;
  struct Place {
    const char* name;
    double latitude, longitude;
  };
  // Local noon of Sunday 2024 January 7 and of Monday the 8th.
  for (const Place& p : {Place{"New York", 40.7, -74}, Place{"London", 51.5, 0},
                         Place{"Cape Town", -33.9, 18.4}, Place{"Tokyo", 35.7, 139.7},
                         Place{"Sydney", -33.9, 151.2}, Place{"Santiago", -33.4, -70.6}}) {
    SCOPED_TRACE(p.name);
    const double local_noon = 12 - p.longitude / 15;
    PlanetaryHourTable hours;
    int current = 0;
    ASSERT_TRUE(ComputePlanetaryHours(p.longitude, p.latitude,
                                      DateToCenturies(2024, 1, 7, local_noon), hours, current));
    EXPECT_EQ(hours[0].Ruler, 0);  // Sunday: the Sun
    ASSERT_TRUE(ComputePlanetaryHours(p.longitude, p.latitude,
                                      DateToCenturies(2024, 1, 8, local_noon), hours, current));
    EXPECT_EQ(hours[0].Ruler, 1);  // Monday: the Moon
  }
}

TEST_F(PlanetaryHoursTest, QuartersMeetAtTheCulminations) {
  Program().PlanetaryHoursAlgorithm = 1;
  const double latitude = 48.85, longitude = 2.35;
  const double moment = DateToCenturies(2024, 6, 10, 12);
  PlanetaryHourTable hours;
  int current = 0;
  ASSERT_TRUE(ComputePlanetaryHours(longitude, latitude, moment, hours, current));
  double rise = 0, set = 0;
  FindRiseSetTime(kObjSun, moment, latitude, longitude, rise, set);
  EXPECT_DOUBLE_EQ(hours[0].Start, rise);
  EXPECT_DOUBLE_EQ(hours[12].Start, set);
  // Hour 7 starts at the upper culmination, near 11:50 UT in Paris.
  EXPECT_NEAR(hours[6].Start, FindCulmination(false, longitude, rise + DayInCenturies / 4), 1e-12);
  EXPECT_NEAR(hours[6].Start, DateToCenturies(2024, 6, 10, 11.83), 5 * DayInCenturies / 1440);
}

TEST_F(PlanetaryHoursTest, NoHoursWhereTheSunStaysUp) {
  PlanetaryHourTable hours{};
  int current = -7;
  EXPECT_FALSE(ComputePlanetaryHours(20, 75, DateToCenturies(2024, 6, 21, 12), hours, current));
  EXPECT_EQ(current, -7);
}

TEST_F(PlanetaryHoursTest, RangeListsEveryDayOnce) {
  Program().PlanetaryHoursAlgorithm = 0;
  const double latitude = 40, longitude = 0;
  const double first = DateToCenturies(2024, 3, 4, 0), last = DateToCenturies(2024, 3, 7, 0);
  TQoraDoubleAndIntList list;
  ComputePlanetaryHoursRange(list, 24, longitude, latitude, first, last);
  // The days from March 2 (the rise before the day before `first`) on.
  ASSERT_GE(list.Count(), 24 * 5);
  ASSERT_EQ(list.Count() % 24, 0);
  for (int i = 1; i < list.Count(); ++i) EXPECT_GT(list.Get(i).Value, list.Get(i - 1).Value) << i;
  // Each day's first hour carries its weekday's ruler; consecutive days'
  // rulers follow the weekday table.
  const auto& rulers = WeekdayRulers();
  int day_index = -1;
  for (int k = 0; k < 7; ++k)
    if (rulers[k] == list.Get(0).Int1) day_index = k;
  ASSERT_GE(day_index, 0);
  for (int d = 1; d < list.Count() / 24; ++d)
    EXPECT_EQ(list.Get(24 * d).Int1, rulers[(day_index + d) % 7]) << d;

  // Eight hours a day: four from sunrise to sunset, four to the next sunrise.
  ComputePlanetaryHoursRange(list, 8, longitude, latitude, first, last);
  ASSERT_EQ(list.Count() % 8, 0);
  double rise = 0, set = 0;
  FindRiseSetTime(kObjSun, list.Get(0).Value + DayInCenturies / 2, latitude, longitude, rise, set);
  EXPECT_NEAR(list.Get(0).Value, rise, 1e-9);
  EXPECT_NEAR(list.Get(4).Value, set, 1e-9);
}

}  // namespace
}  // namespace pendrel
