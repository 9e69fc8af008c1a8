// The Astronomy window's series of the Moon's longitude over its 1,500
// steps, beside 1,500 direct chart computations of the same work chart: the
// series should cost no more than the charts it is made of, and allocate
// nothing per step (allocation_counter.h).

#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "astro_kernel/chart/chart_computation.h"
#include "astrology/astronomy/astronomy_table.h"
#include "astrology/astronomy/coordinate_series.h"
#include "foundation/text/packed_dms.h"
#include "foundation/time/calendar.h"

namespace {

using namespace pendrel;
using bench::g_allocations;

TBirthData LondonAt(int year, int month, int day) {
  TBirthData b;
  b.Year = year;
  b.Month = month;
  b.Day = day;
  b.LocalTime = 12;
  b.Latitude = DecimalToPackedDMS(51.5);
  b.Longitude = DecimalToPackedDMS(-0.1);
  return b;
}

// The table at 5 March 2008 with the Moon in row 1, the interval a year.
void Prepare(TAstronomyState& s) {
  AstronomyObjectSet() = ObjectSet{1};
  TChartRec chart3;
  chart3.BirthData = LondonAt(2008, 3, 5);
  FillAstronomyTable(s, chart3, DateToCenturies(2008, 3, 5, 12), kMissing, nullptr);
  s.TMinData = LondonAt(2008, 1, 1);
  s.TMaxData = LondonAt(2009, 1, 1);
}

void BM_AstronomySeriesMoon(benchmark::State& state) {
  TAstronomyState s;
  Prepare(s);
  TChartRec work;
  ComputeSeries(s, 1, 1, "Moon", work, nullptr);
  std::int64_t allocations = 0;
  for (auto _ : state) {
    const std::int64_t before = g_allocations.load();
    ComputeSeries(s, 1, 1, "Moon", work, nullptr);
    allocations += g_allocations.load() - before;
    benchmark::DoNotOptimize(s.Values[kSeriesSteps]);
  }
  state.counters["allocations_per_step"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations() * kSeriesSteps);
}
BENCHMARK(BM_AstronomySeriesMoon)->Unit(benchmark::kMillisecond);

// The anchor: the same work chart computed at the same 1,500 moments.
void BM_AstronomyDirectCharts(benchmark::State& state) {
  TAstronomyState s;
  Prepare(s);
  TChartRec work;
  FlagSeriesObject(work, 1);
  work.BirthData = s.TMinData;
  for (auto _ : state) {
    double sum = 0;
    for (int i = 1; i <= kSeriesSteps; ++i) {
      work.Moment = StepMoment(s, i);
      ComputeChart(work, 1);
      sum += work.GeoLongitude[1];
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_AstronomyDirectCharts)->Unit(benchmark::kMillisecond);

}  // namespace
