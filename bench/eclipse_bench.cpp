// The eclipse search anywhere on the Earth: one new moon that is an eclipse,
// judged under the default settings (the first passing place decides) and
// with a mask that makes the search look at every step of the window (a
// partial eclipse asked for "total only"); and the walk of EclipsePoints
// over the eclipses of 1990..2030, beside swe_sol_eclipse_when_glob over the
// same years. The eclipse finder's coverage grid of 2024-04-08 at its
// finest quality, beside a plain loop of the same ascendant and topocentric
// calls over the same cells and steps; and its search through ten years of
// solar eclipses.

#include <benchmark/benchmark.h>
#include <swephexp.h>

#include <vector>

#include "astro_kernel/chart/calculation_settings.h"
#include "astro_kernel/chart/chart_computation.h"
#include "astro_kernel/cycles/lunations.h"
#include "astro_kernel/reduction/coordinate_transforms.h"
#include "astro_kernel/reduction/place_angles.h"
#include "astrology/eclipses/eclipse_path.h"
#include "astrology/eclipses/eclipse_search.h"
#include "foundation/math/angle_math.h"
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

// The new moon of 2024-04-08 and the finder's "Highest" quality.
double TotalEclipseOf2024() {
  double moment = 0;
  LunationPoint(DateToCenturies(2024, 4, 9, 12), moment);
  return moment;
}

void BM_EclipsePathHighest(benchmark::State& state) {
  const double t = TotalEclipseOf2024();
  const TEclipseGridSize grid = QualityGrid(3);
  TEclipseComputeHooks hooks;
  hooks.Serve = [] {};
  int coverage = 0;
  for (auto _ : state) {
    TEclipsePath path(grid.HalfSteps, 0, 0, grid.CellDegrees, t);
    path.Compute(hooks);
    coverage = path.MaxCoverage;
  }
  state.counters["coverage"] = coverage;
}
BENCHMARK(BM_EclipsePathHighest)->Unit(benchmark::kMillisecond);

// The anchor: for every step and cell the ascendant and the Moon's
// topocentric place, as the grid asks for them, with the Moon's geocentric
// place of each step given.
void BM_PlainAscendantTopocentricLoop(benchmark::State& state) {
  const double t = TotalEclipseOf2024();
  const TEclipseGridSize grid = QualityGrid(3);
  const TEclipsePath cells(grid.HalfSteps, 0, 0, grid.CellDegrees, t);
  const double h = kEclipseHalfSpanHours / 24 / 36525;
  struct Step {
    double moment, longitude, latitude, distance;
  };
  std::vector<Step> steps;
  for (int i = -grid.HalfSteps; i <= grid.HalfSteps; ++i) {
    const double u = t + h * i / grid.HalfSteps;
    double lon = 0, lat = 0, helio = 0, declination = 0, helio_distance = 0, distance = 0;
    BodyPosition(1, u, lon, lat, helio, declination, helio_distance, distance);
    steps.push_back({u, lon, lat, distance});
  }
  double sum = 0;
  for (auto _ : state) {
    for (const Step& step : steps) {
      for (int k = 0; k < cells.LonCells; ++k) {
        const double lon = cells.CellLongitude(k);
        for (int j = 0; j < cells.LatCells; ++j) {
          const double lat = cells.CellLatitude(j);
          double moon_longitude = step.longitude, moon_latitude = step.latitude;
          sum += AscendantOfPlace(false, lon, lat, step.moment);
          TopocentricCorrection(moon_longitude, moon_latitude, lat, lon, step.moment,
                                step.distance);
          sum += moon_longitude + moon_latitude;
        }
      }
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_PlainAscendantTopocentricLoop)->Unit(benchmark::kMillisecond);

// The finder's search of 2015..2024 for solar eclipses (every candidate's
// grid at 7 half steps and 5 degrees).
void BM_SearchEventsTenYearsSolar(benchmark::State& state) {
  TEclipseSearchSettings settings;
  settings.FromYear = 2015;
  settings.Years = 10;
  TEclipseSearchHooks hooks;
  hooks.Serve = [] {};
  std::size_t found = 0;
  for (auto _ : state) found = SearchEvents(kSearchSolar, 0, settings, hooks).size();
  state.counters["eclipses"] = static_cast<double>(found);
}
BENCHMARK(BM_SearchEventsTenYearsSolar)->Unit(benchmark::kMillisecond);

}  // namespace
