/*
 * Divides the time from one sunrise to the next into hours and gives each a ruler. FindSolarDay
 * must succeed first, as it supplies the sunrises, the sunset and the ruler's place from which
 * RulerOfHour and StartOfHour work. ComputePlanetaryHours does this for the day around one moment
 * and finds the current hour; ComputePlanetaryHoursRange repeats it over a span and lists the
 * starts. The program's algorithm setting chooses between halves (day and night) and quarters
 * bounded by the culminations.
 */
#include "astro_kernel/time/planetary_hours.h"

#include <cmath>
#include <vector>

#include "astro_kernel/time/rise_set.h"
#include "foundation/chart/chart_record.h"
#include "foundation/lists/pair_lists.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/program_flags.h"
#include "foundation/time/calendar.h"

namespace pendrel {
namespace {

// Sunrise, sunset and the next sunrise of the day, its ruler's position in
// the Chaldean order (0..6), and with the quarter division the two
// culminations.
struct SolarDay {
  double rise1 = kMissing, set1 = kMissing, rise2 = kMissing;
  double upper = kMissing, lower = kMissing;
  int ruler_position = 0;
};

bool FindSolarDay(double longitude, double latitude, double moment, bool quarters, SolarDay& day) {
  FindRiseSetTime(kObjSun, moment, latitude, longitude, day.rise1, day.set1);
  if (IsMissing(day.rise1)) return false;
  double set2 = kMissing;
  // Asking from 1.3 days after the first sunrise yields the following one; the sunset that comes
  // with it is not used.
  FindRiseSetTime(kObjSun, day.rise1 + 1.3 * DayInCenturies, latitude, longitude, day.rise2, set2);
  if (IsMissing(day.rise2)) return false;
  if (quarters) {
    day.upper = FindCulmination(false, longitude, day.rise1 + DayInCenturies / 4);
    day.lower = FindCulmination(true, longitude, day.set1 + DayInCenturies / 4);
    if (IsMissing(day.upper) || IsMissing(day.lower)) return false;
  }
  // The weekday of the sunrise by the local mean solar time of the place.
  int year = 0, month = 0, date = 0;
  double hours = 0, packed = 0;
  // Longitude 120 adds a third of a day, so a sunrise at 22:00 UT on Saturday counts as 06:00 on
  // Sunday.
  CenturiesToDate(day.rise1 + longitude / 360 * DayInCenturies, year, month, date, hours, packed);
  const int weekday = DayOfWeek(year, month, date);  // 1 = Sunday
  if (weekday == 0) return false;
  const std::uint8_t ruler = WeekdayRulers()[static_cast<std::size_t>(weekday - 1)];
  // Both tables hold the numbers 0..6 once each, so a match is certain. Monday has ruler 1, which
  // stands at position 3.
  for (int i = 0; i < 7; ++i)
    if (ChaldeanOrder()[static_cast<std::size_t>(i)] == ruler) day.ruler_position = i;
  return true;
}

std::uint8_t RulerOfHour(const SolarDay& day, int k) {
  // k counts from 1, so hour 1 gets the day's own ruler. Because 24 % 7 is 3, a 25th hour after
  // Sunday's position 0 would reach 3, Monday's position.
  return ChaldeanOrder()[static_cast<std::size_t>((k - 1 + day.ruler_position) % 7)];
}

double StartOfHour(const SolarDay& day, int k, int algorithm) {
  if (algorithm == 1) {
    const std::array<double, 5> bounds = {day.rise1, day.upper, day.set1, day.lower, day.rise2};
    // For k = 8 this is quarter 1, and the hour starts one sixth of the way from upper to set1. k
    // must be 1..24 to stay inside bounds, and the culminations must have been found.
    const int quarter = (k - 1) / 6;
    const double from = bounds[static_cast<std::size_t>(quarter)];
    const double to = bounds[static_cast<std::size_t>(quarter + 1)];
    return from + (to - from) * ((k - 1) % 6) / 6;
  }
  if (k <= 12) return day.rise1 + (day.set1 - day.rise1) * (k - 1) / 12;
  return day.set1 + (day.rise2 - day.set1) * (k - 13) / 12;
}

void FillTable(const SolarDay& day, int algorithm, PlanetaryHourTable& hours) {
  for (int k = 1; k <= 24; ++k) {
    TPlanetaryHour& hour = hours[static_cast<std::size_t>(k - 1)];
    hour.Ruler = RulerOfHour(day, k);
    hour.Start = StartOfHour(day, k, algorithm);
  }
}

}  // namespace

const std::array<std::uint8_t, 7>& WeekdayRulers() {
  static const std::array<std::uint8_t, 7> rulers = {0, 1, 4, 2, 5, 3, 6};
  return rulers;
}

const std::array<std::uint8_t, 7>& ChaldeanOrder() {
  static const std::array<std::uint8_t, 7> order = {0, 3, 2, 1, 6, 5, 4};
  return order;
}

bool ComputePlanetaryHours(double longitude, double latitude, double moment,
                           PlanetaryHourTable& hours, int& current) {
  const int algorithm = Program().PlanetaryHoursAlgorithm == 1 ? 1 : 0;
  SolarDay day;
  if (!FindSolarDay(longitude, latitude, moment, algorithm == 1, day)) return false;
  FillTable(day, algorithm, hours);
  for (int k = 1; k <= 24; ++k) {
    const double start = hours[static_cast<std::size_t>(k - 1)].Start;
    const double end = k == 24 ? day.rise2 : hours[static_cast<std::size_t>(k)].Start;
    // The start belongs to the hour and the end to the next one, so no moment falls in two. If
    // none matches, current keeps the caller's value.
    if (start <= moment && moment < end) {
      current = k;
      break;
    }
  }
  return true;
}

void ComputePlanetaryHoursRange(TQoraDoubleAndIntList& list, int hours_per_day, double longitude,
                                double latitude, double first, double last) {
  list.Clear();
  if (hours_per_day <= 0) return;
  const int algorithm = Program().PlanetaryHoursAlgorithm == 1 ? 1 : 0;
  const bool quarters = hours_per_day == 24 && algorithm == 1;
  // Rounds a third of a day apart meet each sunrise more than once; a day
  // is listed at its first meeting only.
  double last_rise = kMissing;
  // Starting a day early brings in the day already running at first. Days are listed whole, so
  // entries may lie outside first..last.
  for (double t = first - DayInCenturies; t <= last; t += DayInCenturies / 3) {
    SolarDay day;
    if (!FindSolarDay(longitude, latitude, t, quarters, day)) continue;
    if (!IsMissing(last_rise) && std::abs(day.rise1 - last_rise) < DayInCenturies / 4) continue;
    last_rise = day.rise1;
    if (hours_per_day == 24) {
      PlanetaryHourTable hours;
      FillTable(day, algorithm, hours);
      for (const TPlanetaryHour& hour : hours) list.Add(hour.Start, hour.Ruler, 0);
      continue;
    }
    // An odd count gives the extra hour to the night: 13 becomes 6 and 7.
    const int day_hours = hours_per_day / 2;
    const int night_hours = hours_per_day - day_hours;
    for (int k = 1; k <= hours_per_day; ++k) {
      const double start =
          k <= day_hours ? day.rise1 + (day.set1 - day.rise1) * (k - 1) / day_hours
                         : day.set1 + (day.rise2 - day.set1) * (k - 1 - day_hours) / night_hours;
      list.Add(start, RulerOfHour(day, k), 0);
    }
  }
}

int WeekdayOfDate(int year, int month, int day) {
  const int sunday_first = DayOfWeek(year, month, day);
  if (sunday_first == 0) return 0;
  // Renumbers from Sunday = 1 to Monday = 1: Monday goes from 2 to 1, Sunday from 1 to 7.
  return (sunday_first + 5) % 7 + 1;
}

}  // namespace pendrel
