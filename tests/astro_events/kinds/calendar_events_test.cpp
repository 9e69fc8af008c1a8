// The calendar kind on local dates and times: the bar's moment plus its
// zone offset.
#include "astro_events/kinds/calendar_events.h"

#include <gtest/gtest.h>

#include "foundation/time/calendar.h"
#include "sky_steps.h"

namespace pendrel {
namespace {

using test::SkySteps;

double Ut(int year, int month, int day, double hours) {
  return DateToCenturies(year, month, day, hours);
}

TEventHit Calendar(int form, int variant) {
  TEventHit hit;
  hit.SetKind(14);
  hit.CM = static_cast<std::uint8_t>(form);
  hit.Fields<14>()->DAY1 = static_cast<std::uint8_t>(variant);
  return hit;
}

TEST(Calendar, StateOfTheLocalDateAndTime) {
  struct Case {
    const char* name;
    double moment;
    double zone;
    int variant;
    int wanted;  // weekday, day, month, first minute or digit
    int last_minute;
    bool holds;
  } cases[] = {
      // 2024-01-07 is a Sunday; 23:30 UT at zone +1 is Monday 00:30.
      {"23:30 UT, zone +1: Monday", Ut(2024, 1, 7, 23.5), 1, 0, 1, 0, true},
      {"23:30 UT, zone +1: no longer Sunday", Ut(2024, 1, 7, 23.5), 1, 0, 7, 0, false},
      {"23:30 UT, zone 0: Sunday", Ut(2024, 1, 7, 23.5), 0, 0, 7, 0, true},
      {"23:30 UT, zone +1: the 8th", Ut(2024, 1, 7, 23.5), 1, 1, 8, 0, true},
      {"zone -5: still the 7th", Ut(2024, 1, 8, 3), -5, 1, 7, 0, true},
      {"month across the year's end", Ut(2023, 12, 31, 23.5), 1, 2, 1, 0, true},
      {"minute 0 in 0..59", Ut(2024, 1, 7, 0), 0, 3, 0, 59, true},
      {"minute 59 in 0..59", Ut(2024, 1, 7, 59.0 / 60), 0, 3, 0, 59, true},
      {"minute 60 not in 0..59", Ut(2024, 1, 7, 1), 0, 3, 0, 59, false},
      {"23:59:50 rounds to 24:00 and counts as 1439", Ut(2024, 1, 7, 23 + 59.0 / 60 + 50.0 / 3600),
       0, 3, 1439, 1439, true},
      {"minute 90 by local time", Ut(2024, 1, 7, 22.5), 3, 3, 90, 90, true},
      {"last digit of 2024", Ut(2024, 6, 1, 12), 0, 4, 4, 0, true},
      {"last digit of 2025", Ut(2025, 6, 1, 12), 0, 4, 4, 0, false},
      {"2024 is a leap year", Ut(2024, 6, 1, 12), 0, 5, 0, 0, true},
      {"2100 is none", Ut(2100, 6, 1, 12), 0, 5, 0, 0, false},
      {"2000 is one", Ut(2000, 6, 1, 12), 0, 5, 0, 0, true},
      {"no seventh variant", Ut(2024, 6, 1, 12), 0, 6, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SkySteps sky;
    sky.call.CurBarMoment = c.moment;
    sky.call.ZoneHours = c.zone;
    TEventHit hit = Calendar(0, c.variant);
    auto& f = *hit.Fields<14>();
    const auto wanted = static_cast<std::uint8_t>(c.wanted);
    f.DAY2 = f.DAY3 = f.DAY4 = f.DAY7 = wanted;
    f.DAY5 = c.wanted;
    f.DAY6 = c.last_minute;
    EXPECT_EQ(sky.Evaluate(hit), c.holds);
  }
}

// Daily bars at 00:00 UT in a zone of +3 hours: a month begins on its first
// bar, and the moment of the start is local midnight in universal time.
TEST(Calendar, StartOfAMonthOnDailyBars) {
  for (int month = 1; month <= 3; ++month) {
    SCOPED_TRACE(month);
    TEventHit hit = Calendar(1, 2);
    hit.Fields<14>()->DAY4 = static_cast<std::uint8_t>(month);
    int starts = 0;
    for (double t = Ut(2024, 1, 1, 0); t < Ut(2024, 4, 1, 0); t += DayInCenturies) {
      SkySteps sky;
      sky.call.CurBarMoment = t;
      sky.call.ZoneHours = 3;
      sky.call.BarStepDays = 1;
      if (!sky.Evaluate(hit)) continue;
      ++starts;
      EXPECT_NEAR(t, Ut(2024, month, 1, 0), 1e-9);
      EXPECT_NEAR(sky.result.OutHit.Moment, Ut(2024, month, 1, 0) - 3 * DayInCenturies / 24, 1e-12);
    }
    // January's first bar has no earlier bar in January: it starts too.
    EXPECT_EQ(starts, 1);
  }
}

TEST(Calendar, StartFormOnlyForWeekdaysDaysAndMonths) {
  SkySteps sky;
  sky.call.CurBarMoment = Ut(2024, 1, 8, 0.5);  // Monday
  sky.call.BarStepDays = 1;
  TEventHit weekday = Calendar(1, 0);
  weekday.Fields<14>()->DAY2 = 1;
  EXPECT_TRUE(sky.Evaluate(weekday));
  // An hourly bar later on that Monday began no weekday.
  sky.call.CurBarMoment = Ut(2024, 1, 8, 5);
  sky.call.BarStepDays = 1.0 / 24;
  EXPECT_FALSE(sky.Evaluate(weekday));
  for (int variant : {3, 4, 5}) {
    SCOPED_TRACE(variant);
    TEventHit hit = Calendar(1, variant);
    auto& f = *hit.Fields<14>();
    f.DAY5 = 0;
    f.DAY6 = 1439;
    f.DAY7 = 4;
    EXPECT_FALSE(sky.Evaluate(hit));
  }
  weekday.CM = 2;
  EXPECT_FALSE(sky.Evaluate(weekday));
}

}  // namespace
}  // namespace pendrel
