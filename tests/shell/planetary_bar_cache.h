#pragma once
// A planetary time scale of straight lines for the bar figures' tests: the
// Sun turns one degree a day, the Sun-Moon pair 36 (a ten-day lunation)
// and Jupiter half a degree; every pair stands on a whole turn at `zero`.
#include <string>
#include <vector>

#include "astro_kernel/time/planetary_time.h"
#include "foundation/time/calendar.h"

namespace pendrel::test {

inline constexpr double kSunPerDay = 1.0;
inline constexpr double kLunationDays = 10.0;
inline constexpr double kJupiterPerDay = 0.5;

inline bool WriteLinearPlanetaryCache(const std::string& path, double zero) {
  const auto line = [zero](int a, int b, double per_day) {
    TPlanetaryRecord r;
    r.BodyA = a;
    r.BodyB = b;
    r.Kind = 0;
    r.Period = 360 / per_day;
    for (int j = 1; j < kPlanetaryGridValues; ++j)
      r.Values[static_cast<std::size_t>(j)] =
          720 + per_day * (PlanetaryGridMoment(j) - zero) / DayInCenturies;
    return r;
  };
  const std::vector<TPlanetaryRecord> records = {
      line(0, 0, kSunPerDay), line(0, 1, 360 / kLunationDays), line(5, 5, kJupiterPerDay)};
  return WritePlanetaryCache(path, records);
}

}  // namespace pendrel::test
