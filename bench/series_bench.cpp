// Cost of one call of each analytical series beside the Swiss Ephemeris
// (swe_calc with the same body and the matching flags) in the same run.
// Each iteration moves the moment on by 1.37 days so that no cache of the
// ephemeris library can answer from the previous call.
//
// BM_TenBodiesInTimeOrder: the apparent geocentric places of the Sun ..
// Pluto as the program's entry point gives them (BodyPosition), the ten
// bodies of one moment, then the next day's, as charts and tables over a
// history ask for them; beside it swe_calc for the same bodies with its
// default flags (apparent places) on the same moments, where the library's
// caches of the last moment and of its file segments work for it. One
// iteration is one moment, ten positions.

#include <benchmark/benchmark.h>

#include "astro_kernel/chart/chart_computation.h"
#include "astro_kernel/ephemeris/lunar_theory.h"
#include "astro_kernel/ephemeris/planetary_series.h"
#include "astro_kernel/ephemeris/solar_theory.h"

#ifdef PENDREL_HAVE_SWE
#include <swephexp.h>

#include "swe_anchor.h"
#endif

namespace {

using pendrel::EclipticPosition;

constexpr double kStepDays = 1.37;
constexpr double kStartJd = 2451545.0;
constexpr double kSpanDays = 36525.0;

template <EclipticPosition (*Series)(double)>
void BM_Series(benchmark::State& state) {
  double jd = kStartJd;
  for (auto _ : state) {
    EclipticPosition p = Series((jd - 2451545.0) / 36525.0);
    benchmark::DoNotOptimize(p);
    jd += kStepDays;
    if (jd > kStartJd + kSpanDays) jd = kStartJd;
  }
}

BENCHMARK(BM_Series<pendrel::SolarCoordinates>)->Name("Series/0_Sun");
BENCHMARK(BM_Series<pendrel::LunarCoordinates>)->Name("Series/1_Moon");
BENCHMARK(BM_Series<pendrel::MercuryCoordinates>)->Name("Series/2_Mercury");
BENCHMARK(BM_Series<pendrel::VenusCoordinates>)->Name("Series/3_Venus");
BENCHMARK(BM_Series<pendrel::MarsCoordinates>)->Name("Series/4_Mars");
BENCHMARK(BM_Series<pendrel::JupiterCoordinates>)->Name("Series/5_Jupiter");
BENCHMARK(BM_Series<pendrel::SaturnCoordinates>)->Name("Series/6_Saturn");
BENCHMARK(BM_Series<pendrel::UranusCoordinates>)->Name("Series/7_Uranus");
BENCHMARK(BM_Series<pendrel::NeptuneCoordinates>)->Name("Series/8_Neptune");
BENCHMARK(BM_Series<pendrel::PlutoCoordinates>)->Name("Series/9_Pluto");

void BM_MoonEquatorial(benchmark::State& state) {
  double jd = kStartJd;
  for (auto _ : state) {
    auto q = pendrel::MoonEquatorial((jd - 2451545.0) / 36525.0);
    benchmark::DoNotOptimize(q);
    jd += kStepDays;
    if (jd > kStartJd + kSpanDays) jd = kStartJd;
  }
}
BENCHMARK(BM_MoonEquatorial)->Name("Series/1_MoonEquatorial");

// One day a step, over a century from 2000 January 1, 0h UT.
constexpr double kDayInCenturies = 1.0 / 36525.0;
constexpr double kTimeOrderStart = 1.0;  // kernel moment of JD 2451545.0 - 0.5
constexpr int kTimeOrderDays = 36525;

void BM_TenBodiesInTimeOrder(benchmark::State& state) {
  int day = 0;
  for (auto _ : state) {
    const double T = kTimeOrderStart - 0.5 * kDayInCenturies + day * kDayInCenturies;
    for (int body = 0; body <= 9; ++body) {
      double longitude, latitude, helio_longitude, declination, helio_distance, distance;
      pendrel::BodyPosition(body, T, longitude, latitude, helio_longitude, declination,
                            helio_distance, distance);
      benchmark::DoNotOptimize(longitude);
      benchmark::DoNotOptimize(latitude);
      benchmark::DoNotOptimize(distance);
    }
    if (++day == kTimeOrderDays) day = 0;
  }
  state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BM_TenBodiesInTimeOrder);

#ifdef PENDREL_HAVE_SWE
void BM_SweCalcTenBodiesInTimeOrder(benchmark::State& state) {
  if (!pendrel::bench::SweAnchorReady()) {
    state.SkipWithError("swe_calc fell back on its analytical theory: no ephemeris files");
    return;
  }
  int day = 0;
  double xx[6];
  char err[AS_MAXCH];
  for (auto _ : state) {
    const double T = kTimeOrderStart - 0.5 * kDayInCenturies + day * kDayInCenturies;
    const double jd = T * 36525.0 + 2415020.0;
    const double tt = jd + swe_deltat(jd);
    for (int body = SE_SUN; body <= SE_PLUTO; ++body) {
      if (swe_calc(tt, body, SEFLG_SWIEPH, xx, err) < 0) {
        state.SkipWithError(err);
        return;
      }
      benchmark::DoNotOptimize(xx);
    }
    if (++day == kTimeOrderDays) day = 0;
  }
  state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BM_SweCalcTenBodiesInTimeOrder);

// Geometric positions of the mean equinox of date, as the series give them:
// geocentric for the Sun and the Moon, heliocentric for the planets.
void BM_SweCalc(benchmark::State& state) {
  static const bool path_set = [] {
    char path[] = "/usr/share/libswe/ephe";
    swe_set_ephe_path(path);
    return true;
  }();
  benchmark::DoNotOptimize(path_set);
  const int body = static_cast<int>(state.range(0));
  int32 flags = SEFLG_SWIEPH | SEFLG_TRUEPOS | SEFLG_NONUT;
  if (body >= SE_MERCURY) flags |= SEFLG_HELCTR;
  double jd = kStartJd;
  double xx[6];
  char err[AS_MAXCH];
  int32 rc = 0;
  for (auto _ : state) {
    rc = swe_calc(jd, body, flags, xx, err);
    benchmark::DoNotOptimize(xx);
    jd += kStepDays;
    if (jd > kStartJd + kSpanDays) jd = kStartJd;
  }
  // A missing data file makes the library fall back to its Moshier theory.
  if (rc < 0)
    state.SkipWithError(err);
  else if ((rc & SEFLG_SWIEPH) == 0)
    state.SetLabel("fell back to Moshier");
}
BENCHMARK(BM_SweCalc)->Name("SweCalc")->DenseRange(SE_SUN, SE_PLUTO);
#endif

}  // namespace
