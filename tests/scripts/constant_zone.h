#pragma once
// A zone history of one period from 1900 on: a constant offset (hours east
// of Greenwich) all year.
#include "astro_kernel/time/time_zone_history.h"
#include "foundation/time/calendar.h"

namespace pendrel::test {

inline T_TZ ConstantZone(double offset_hours) {
  T_TZ zone;
  TZonePeriod period;
  period.Offset = offset_hours;
  period.Year = 1900;
  period.Month = 1;
  period.Day = 1;
  period.LocalStart = DateToCenturies(1900, 1, 1, 0);
  period.UTStart = period.LocalStart - offset_hours / 24.0 * DayInCenturies;
  zone.Periods.push_back(period);
  return zone;
}

}  // namespace pendrel::test
