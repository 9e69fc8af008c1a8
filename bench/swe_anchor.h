#pragma once
// The Swiss Ephemeris anchor of the astronomy benchmarks: swe_calc for the
// bodies of the chart's default flags that the library can give (Sun ..
// Pluto, the true node, Chiron, Ceres, Juno, Pallas, Vesta), geocentric and
// heliocentric, at consecutive days from 2000 January 1, 17:00 UT, at their
// dynamical time, on the files of Debian's swe-standard-data.
#include <swephexp.h>

#include <cstdint>

#include <benchmark/benchmark.h>

namespace pendrel::bench {

inline constexpr int kSweAnchorBodies[] = {
    SE_SUN,     SE_MOON,  SE_MERCURY,   SE_VENUS,  SE_MARS,  SE_JUPITER, SE_SATURN, SE_URANUS,
    SE_NEPTUNE, SE_PLUTO, SE_TRUE_NODE, SE_CHIRON, SE_CERES, SE_JUNO,    SE_PALLAS, SE_VESTA};
inline constexpr double kSweAnchorStart = 2451545.0 + 5.0 / 24;

// Points the library at the files; false when it falls back on its
// analytical theory for any body (the files are missing).
inline bool SweAnchorReady() {
  char path[] = "/usr/share/libswe/ephe";
  swe_set_ephe_path(path);
  double xx[6];
  char error[AS_MAXCH];
  for (int body : kSweAnchorBodies) {
    // Asked for the files, the library answers with the ephemeris it used.
    const std::int32_t flags =
        swe_calc(kSweAnchorStart + swe_deltat(kSweAnchorStart), body, SEFLG_SWIEPH, xx, error);
    if (flags < 0 || (flags & SEFLG_SWIEPH) == 0) return false;
  }
  return true;
}

inline void SweCalcDays(int days) {
  double xx[6];
  char error[AS_MAXCH];
  for (int day = 0; day < days; ++day) {
    const double jd = kSweAnchorStart + day;
    const double tt = jd + swe_deltat(jd);
    for (int body : kSweAnchorBodies) {
      swe_calc(tt, body, 0, xx, error);
      benchmark::DoNotOptimize(xx);
      swe_calc(tt, body, SEFLG_HELCTR, xx, error);
      benchmark::DoNotOptimize(xx);
    }
  }
}

}  // namespace pendrel::bench
