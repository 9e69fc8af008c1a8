#pragma once
// The Sun's series of the planetary time scale for tests: its apparent
// longitude from the Swiss Ephemeris (libswe) at every grid point from
// mid-2022 to the end of 2025, counted on without wrapping, and carried on
// at its mean motion outside those years.
#include <swephexp.h>

#include <vector>

#include "astro_kernel/time/planetary_time.h"
#include "foundation/time/calendar.h"

namespace pendrel::test {

inline double SweJulianDay(double moment) {
  return 2415020.0 + moment * 36525.0;
}
inline double MomentOfJulianDay(double jd) {
  return (jd - 2415020.0) / 36525.0;
}

inline void UseSweEphemeris() {
  static char path[] = "/usr/share/libswe/ephe";
  swe_set_ephe_path(path);
}

inline double SweSunLongitude(double moment) {
  UseSweEphemeris();
  double xx[6];
  char error[AS_MAXCH];
  swe_calc_ut(SweJulianDay(moment), SE_SUN, SEFLG_SWIEPH, xx, error);
  return xx[0];
}

inline const std::vector<double>& SunSeries() {
  static const std::vector<double> series = [] {
    std::vector<double> v(kPlanetaryGridValues, 0.0);
    const int first = static_cast<int>(PlanetaryGridIndex(DateToCenturies(2022, 6, 1, 0)));
    const int last = static_cast<int>(PlanetaryGridIndex(DateToCenturies(2025, 12, 31, 0)));
    double turns = 0, previous = SweSunLongitude(PlanetaryGridMoment(first));
    for (int j = first; j <= last; ++j) {
      const double lon = SweSunLongitude(PlanetaryGridMoment(j));
      if (lon < previous - 180) turns += 360;
      previous = lon;
      v[static_cast<std::size_t>(j)] = lon + turns;
    }
    constexpr double kMeanStep = 0.98564736 / 2;
    for (int j = first - 1; j >= 1; --j)
      v[static_cast<std::size_t>(j)] = v[static_cast<std::size_t>(j + 1)] - kMeanStep;
    for (int j = last + 1; j < kPlanetaryGridValues; ++j)
      v[static_cast<std::size_t>(j)] = v[static_cast<std::size_t>(j - 1)] + kMeanStep;
    return v;
  }();
  return series;
}

}  // namespace pendrel::test
