// The chart of the program's start (its default object flags, New York) at
// 10,000 consecutive days, beside swe_calc for the same bodies over the same
// days in the same run. One iteration is the whole run of 10,000 days.
// BM_ChartLibraryCalls times the library calls that the chart of the first
// two modes makes itself (the node and Chiron .. Vesta) on the same days:
// the part of the chart that no change of ours can make faster. The chart
// also reports its heap allocations (through this program's operator new),
// which must stay 0.

#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <new>

#include "astro_kernel/chart/calculation_settings.h"
#include "astro_kernel/chart/chart_computation.h"
#include "astro_kernel/ephemeris/swiss_ephemeris.h"
#include "foundation/chart/chart_record.h"
#include "foundation/time/calendar.h"
#include "swe_anchor.h"

namespace {

std::atomic<long> g_allocations{0};

}  // namespace

// Every allocation of the program counted, so that the chart's own can be
// shown (the library's C allocations are not ours to count).
[[gnu::noinline]] void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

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
  chart.Moment = start;
  ComputeChart(chart, 1);  // the library opens its files
  long allocations = 0;
  for (auto _ : state) {
    const long before = g_allocations.load();
    for (int day = 0; day < kDays; ++day) {
      chart.Moment = start + day / 36525.0;
      ComputeChart(chart, 1);
      benchmark::DoNotOptimize(chart.GeoLongitude);
    }
    allocations += g_allocations.load() - before;
  }
  state.SetItemsProcessed(state.iterations() * kDays);
  state.counters["allocations_per_chart"] =
      static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * kDays);
}
BENCHMARK(BM_ComputeChart)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_ChartLibraryCalls(benchmark::State& state) {
  LoadSwissLibrary();
  const double start = DateToCenturies(2000, 1, 1, 17);
  const int minor[] = {kSwissChiron, kSwissCeres, kSwissJuno, kSwissPallas, kSwissVesta};
  std::array<SwissPosition, 5> positions;
  std::array<bool, 5> found{};
  for (auto _ : state) {
    for (int day = 0; day < kDays; ++day) {
      const double T = start + day / 36525.0;
      SwissPosition node;
      SwissBodyPosition(kSwissTrueNode, T, node);
      benchmark::DoNotOptimize(node);
      SwissBodyPositions(minor, T, positions, found);
      benchmark::DoNotOptimize(positions);
    }
  }
  state.SetItemsProcessed(state.iterations() * kDays);
}
BENCHMARK(BM_ChartLibraryCalls)->Unit(benchmark::kMillisecond);

// The Swiss Ephemeris anchor over the same days.
void BM_SweCalc(benchmark::State& state) {
  if (!bench::SweAnchorReady()) {
    state.SkipWithError("swe_calc fell back on its analytical theory: no ephemeris files");
    return;
  }
  for (auto _ : state) bench::SweCalcDays(kDays);
  state.SetItemsProcessed(state.iterations() * kDays);
}
BENCHMARK(BM_SweCalc)->Unit(benchmark::kMillisecond);

}  // namespace
