// The Moon's band over ten years (a step of a quarter of a day): the
// phenomena computation on the chart computation beside the same
// ObjectValueAtTime calls in a bare loop. Both report their heap
// allocations per step (through this program's operator new,
// allocation_counter.h); the band's own items are the only allocations of
// the computation, about 1,650 of them against 14,600 steps.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "allocation_counter.h"
#include "astro_kernel/chart/body_at_time.h"
#include "foundation/time/calendar.h"
#include "models/planetary/phenomena.h"

namespace pendrel {
namespace {

using bench::g_allocations;

constexpr double kDay = 1.0 / 36525;
constexpr double kLatitude = 40.7, kLongitude = -74.0;

double First() {
  return DateToCenturies(2010, 1, 1, 0);
}
double Last() {
  return DateToCenturies(2020, 1, 1, 0);
}

void BM_PhenomenaMoonTenYears(benchmark::State& state) {
  TPhenomenaRequest request;
  request.Kind = kPhenomenaMoon;
  request.First = First();
  request.Last = Last();
  TChartSky sky(kLatitude, kLongitude);
  TPhenomenaBands bands;
  std::int64_t allocations = 0, steps = 0;
  for (auto _ : state) {
    std::int64_t run_steps = 0;
    const std::int64_t before = g_allocations.load();
    ComputePhenomena(request, sky, bands, [&run_steps](std::int32_t) {
      ++run_steps;
      return true;
    });
    allocations += g_allocations.load() - before - bands.MainBand.Count();
    steps += run_steps;
    benchmark::DoNotOptimize(bands.MainBand.Count());
  }
  state.counters["items"] = bands.MainBand.Count();
  // Less one allocation an item (the item; its one-glyph text fits the
  // string's own storage).
  state.counters["other_allocations_per_step"] =
      static_cast<double>(allocations) / static_cast<double>(steps);
}
BENCHMARK(BM_PhenomenaMoonTenYears)->Unit(benchmark::kMillisecond);

// The anchor: the Moon's longitude at the same moments.
void BM_BareMoonLongitudes(benchmark::State& state) {
  std::int64_t allocations = 0, steps = 0;
  for (auto _ : state) {
    const std::int64_t before = g_allocations.load();
    double sum = 0;
    const double step = kDay / 4;
    double t = First() - 3 * kDay;
    sum += ObjectValueAtTime(1, 0, t, kLatitude, kLongitude);
    for (; t <= Last(); t += step) {
      sum += ObjectValueAtTime(1, 0, t + step, kLatitude, kLongitude);
      ++steps;
    }
    allocations += g_allocations.load() - before;
    benchmark::DoNotOptimize(sum);
  }
  state.counters["allocations_per_step"] =
      static_cast<double>(allocations) / static_cast<double>(steps);
}
BENCHMARK(BM_BareMoonLongitudes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pendrel

BENCHMARK_MAIN();
