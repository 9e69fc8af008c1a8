// The trading signals of a 100,000-bar random walk (scaled onto 0..1) at two
// swing sizes, and the whole trade simulation on a history of as many bars,
// beside one plain pass over the same line that only compares each value
// with its neighbours. Both signal routines look at each value a bounded
// number of times, so they are held to 3x of that pass. The allocations
// per bar are counted: the marks list grows a few times per run, never once
// per bar.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include <benchmark/benchmark.h>

#include "allocation_counter.h"

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/math/uniform_random.h"
#include "foundation/time/calendar.h"
#include "models/neural/signals/trade_simulation.h"
#include "price/history/price_history.h"

namespace {

using namespace pendrel;

constexpr std::int32_t kBars = 100'000;

struct Walk {
  Walk() {
    TUniformRandom random;
    random.Seed(3);
    std::vector<double> walk;
    double v = 0;
    for (std::int32_t i = 0; i < kBars; ++i) walk.push_back(v += random.Value() - 0.5);
    const auto [lowest, highest] = std::minmax_element(walk.begin(), walk.end());
    const double lo = *lowest, hi = *highest;
    for (double& w : walk) w = (w - lo) / (hi - lo);
    values = walk;
    for (double w : walk) line.Add(w);
    // Daily bars whose closes follow the line.
    TTime_Set& history = table.History();
    const double start = DateToCenturies(1990, 1, 2, 16);
    for (std::int32_t i = 0; i < kBars; ++i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = start + i * DayInCenturies;
      bar->Fields[kClose] = 50 + 50 * walk[static_cast<std::size_t>(i)];
      bar->Fields[kHigh] = bar->Fields[kClose] + 1;
      bar->Fields[kLow] = bar->Fields[kClose] - 1;
      history.AddBar(std::move(bar));
      axis.Add(start + i * DayInCenturies);
    }
    bss = std::make_unique<TBSS>(table, axis);
    projection = std::make_unique<TBSS_Proj_Line>(line, "walk");
  }
  std::vector<double> values;
  TQoraDoubleList line, axis;
  TFindDynamic table;
  std::unique_ptr<TBSS> bss;
  std::unique_ptr<TBSS_Proj_Line> projection;
};

Walk& Shared() {
  static Walk walk;
  return walk;
}

void CountPerBar(benchmark::State& state, std::int64_t before) {
  state.counters["allocations_per_bar"] =
      static_cast<double>(bench::g_allocations.load() - before) /
      (static_cast<double>(state.iterations()) * kBars);
}

// The plain pass: the values that lie above or below both neighbours.
void BM_NeighbourPass(benchmark::State& state) {
  const std::vector<double>& v = Shared().values;
  for (auto _ : state) {
    std::int32_t turns = 0;
    for (std::size_t i = 1; i + 1 < v.size(); ++i)
      turns += (v[i] > v[i - 1]) == (v[i] > v[i + 1]) ? 1 : 0;
    benchmark::DoNotOptimize(turns);
  }
}
BENCHMARK(BM_NeighbourPass)->Unit(benchmark::kMicrosecond);

// Minimum swing in hundredths of the line's range: 2 and 10.
void BM_MakeSignals(benchmark::State& state) {
  Walk& w = Shared();
  TBSS_Params params;
  params.MinimumSwing = static_cast<double>(state.range(0));
  TQoraIntegerList marks;
  std::int64_t signals = 0;
  const std::int64_t before = bench::g_allocations.load();
  for (auto _ : state) {
    MakeSignals(params, w.line, w.bss->IndicatorValues, 0, kBars - 1, marks);
    benchmark::DoNotOptimize(marks.Get(kBars - 1));
  }
  CountPerBar(state, before);
  for (std::int32_t i = 0; i < marks.Count(); ++i) signals += marks.Get(i) != 0;
  state.counters["signals"] = static_cast<double>(signals);
}
BENCHMARK(BM_MakeSignals)->Arg(2)->Arg(10)->Unit(benchmark::kMicrosecond);

void BM_SimulateTrades(benchmark::State& state) {
  Walk& w = Shared();
  TBSS_Params params;
  params.MinimumSwing = static_cast<double>(state.range(0));
  const std::int64_t before = bench::g_allocations.load();
  for (auto _ : state) {
    SimulateTrades(*w.bss, *w.projection, params, 0, kBars - 1);
    benchmark::DoNotOptimize(w.bss->NetProfit);
  }
  CountPerBar(state, before);
  state.counters["transactions"] = static_cast<double>(w.bss->Transactions.size());
}
BENCHMARK(BM_SimulateTrades)->Arg(2)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
