// The eclipse search anywhere on the Earth: one new moon that is an eclipse,
// judged under the default settings (the first passing place decides) and
// with a mask that makes the search look at every step of the window (a
// partial eclipse asked for "total only"); and the walk of EclipsePoints
// over the eclipses of 1990..2030, beside swe_sol_eclipse_when_glob over the
// same years.

#include <benchmark/benchmark.h>
#include <swephexp.h>

#include "astro_kernel/chart/calculation_settings.h"
#include "astro_kernel/cycles/lunations.h"
#include "foundation/time/calendar.h"

namespace {

using namespace pendrel;

constexpr double kDay = 1.0 / 36525;

// 2025-03-29, partial (93 % of the Sun, seen from the western half), and
// 2024-04-08, total.
void BM_IsEclipse(benchmark::State& state) {
  const bool total = state.range(0) != 0;
  const int coverage = static_cast<int>(state.range(1));
  const std::uint8_t kinds = static_cast<std::uint8_t>(state.range(2));
  Calculation().EclipseSearchMode = 1;
  Calculation().EclipseMinCoverage = static_cast<std::uint8_t>(coverage);
  Calculation().EclipseKinds = kinds;
  const double new_moon =
      LunationMoment(0, DateToCenturies(total ? 2024 : 2025, total ? 4 : 3, 1, 0));
  for (auto _ : state) benchmark::DoNotOptimize(IsEclipse(new_moon, 0, 0));
}
BENCHMARK(BM_IsEclipse)
    ->ArgNames({"total", "coverage", "kinds"})
    ->Args({0, 50, 15})
    ->Args({0, 50, kEclipseTotal})
    ->Args({0, 95, 15})
    ->Args({1, 50, 15})
    ->Args({1, 100, 15})
    ->Unit(benchmark::kMillisecond);

void BM_EclipsePointsOver40Years(benchmark::State& state) {
  Calculation().EclipseSearchMode = 1;
  Calculation().EclipseMinCoverage = static_cast<std::uint8_t>(state.range(0));
  Calculation().EclipseKinds = 15;
  const double to = DateToCenturies(2031, 1, 1, 0);
  int found = 0;
  for (auto _ : state) {
    ProgramEclipseCache().Reset();
    found = 0;
    for (double T = DateToCenturies(1990, 1, 1, 0);;) {
      const EclipseResult r = EclipsePoints(T, 0, 0);
      if (IsMissing(r.moment2) || r.moment2 > to) break;
      ++found;
      T = r.moment2 + kDay;
    }
  }
  state.counters["eclipses"] = found;
}
BENCHMARK(BM_EclipsePointsOver40Years)->Arg(50)->Arg(95)->Unit(benchmark::kMillisecond);

void BM_SwissEclipsesOver40Years(benchmark::State& state) {
  char path[] = "/usr/share/libswe/ephe";
  swe_set_ephe_path(path);
  const double to = swe_julday(2031, 1, 1, 0, SE_GREG_CAL);
  int found = 0;
  for (auto _ : state) {
    found = 0;
    for (double jd = swe_julday(1990, 1, 1, 0, SE_GREG_CAL);;) {
      double tret[10] = {};
      char error[256] = "";
      if (swe_sol_eclipse_when_glob(jd, SEFLG_SWIEPH, 0, tret, 0, error) <= 0 || tret[0] > to)
        break;
      ++found;
      jd = tret[0] + 1;
    }
  }
  state.counters["eclipses"] = found;
}
BENCHMARK(BM_SwissEclipsesOver40Years)->Unit(benchmark::kMillisecond);

}  // namespace
