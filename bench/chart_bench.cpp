// The chart of the program's start (its default object flags, New York) at
// 10,000 consecutive days, beside swe_calc for the same bodies over the same
// days in the same run. One iteration is the whole run of 10,000 days.

#include <benchmark/benchmark.h>
#include <swephexp.h>

#include "astro_kernel/chart/calculation_settings.h"
#include "astro_kernel/chart/chart_computation.h"
#include "astro_kernel/ephemeris/swiss_ephemeris.h"
#include "foundation/chart/chart_record.h"
#include "foundation/time/calendar.h"

namespace {

using namespace pendrel;

constexpr int kDays = 10000;

TChartRec StartChart() {
  TChartRec chart;
  chart.BirthData.TimeZone = -5;
  chart.BirthData.Latitude = 40.4251;
  chart.BirthData.Longitude = -74.0023;
  SetStartupObjectFlags(chart);
  return chart;
}

void BM_ComputeChart(benchmark::State& state) {
  LoadSwissLibrary();
  Calculation().UseSwissEphemStatus = static_cast<int>(state.range(0));
  TChartRec chart = StartChart();
  const double start = DateToCenturies(2000, 1, 1, 17);
  for (auto _ : state) {
    for (int day = 0; day < kDays; ++day) {
      chart.Moment = start + day / 36525.0;
      ComputeChart(chart, 1);
      benchmark::DoNotOptimize(chart.GeoLongitude);
    }
  }
  state.SetItemsProcessed(state.iterations() * kDays);
}
BENCHMARK(BM_ComputeChart)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The bodies of the default flags the library can give: Sun .. Pluto, the
// true node, Chiron, Ceres, Juno, Pallas, Vesta; geocentric and heliocentric
// as the binding asks for them.
void BM_SweCalc(benchmark::State& state) {
  char path[] = "/usr/share/libswe/ephe";
  swe_set_ephe_path(path);
  const int bodies[] = {SE_SUN,    SE_MOON,   SE_MERCURY, SE_VENUS, SE_MARS,      SE_JUPITER,
                        SE_SATURN, SE_URANUS, SE_NEPTUNE, SE_PLUTO, SE_TRUE_NODE, SE_CHIRON,
                        SE_CERES,  SE_JUNO,   SE_PALLAS,  SE_VESTA};
  const double start = 2451545.0 + 5.0 / 24;
  double xx[6];
  char error[AS_MAXCH];
  for (auto _ : state) {
    for (int day = 0; day < kDays; ++day) {
      const double jd = start + day;
      const double tt = jd + swe_deltat(jd);
      for (int body : bodies) {
        swe_calc(tt, body, 0, xx, error);
        benchmark::DoNotOptimize(xx);
        swe_calc(tt, body, SEFLG_HELCTR, xx, error);
        benchmark::DoNotOptimize(xx);
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * kDays);
}
BENCHMARK(BM_SweCalc)->Unit(benchmark::kMillisecond);

}  // namespace
