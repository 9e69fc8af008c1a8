// The price pattern search with "Correlation", L = 100 and stretch factor 1
// over a history of 200,000 daily bars (a random walk of closes), searched
// back from the last bar, beside a plain loop of the Pearson sums over the
// same stretches, run in the same program. The run also reports the heap
// allocations per compared candidate (allocation_counter.h).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "allocation_counter.h"
#include "analysis/patterns/pattern_search.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/time/calendar.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"

namespace pendrel {
namespace {

constexpr int kBars = 200'000;
constexpr int kLength = 100;

struct Fixture {
  Fixture() : search(table) {
    TTime_Set& h = table.History();
    h.TimeTick = DayInCenturies;
    std::mt19937 engine(17);
    std::normal_distribution<double> step(0, 1);
    double close = 1000;
    const double first = DateToCenturies(1500, 1, 1, 12);
    for (int i = 1; i <= kBars; ++i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = first + (i - 1) * DayInCenturies;
      close += step(engine);
      bar->Fields[kOpen] = bar->Fields[kHigh] = bar->Fields[kLow] = bar->Fields[kClose] = close;
      closes.push_back(close);
      h.AddBar(std::move(bar));
    }
    h.AfterLoad();
    search.Settings.Target.SetKind(kIndexStandard);
    search.Settings.Target.SetStdField(kClose);
    search.CreateSeries();
  }
  TFindDynamic table;
  TPatternSearch search;
  std::vector<double> closes;  // bars 1 .. N at 0 .. N - 1
};

Fixture& Shared() {
  static Fixture f;
  return f;
}

void BM_FindPatterns(benchmark::State& state) {
  Fixture& f = Shared();
  f.search.FindPatterns(kBars, f.search.Results);  // the lists reach their size
  const std::int64_t before = bench::g_allocations.load();
  for (auto _ : state) {
    f.search.FindPatterns(kBars, f.search.Results);
    benchmark::DoNotOptimize(f.search.Results.Count());
  }
  const double candidates = kBars - 2 * kLength;
  state.counters["allocations_per_candidate"] =
      static_cast<double>(bench::g_allocations.load() - before) /
      (static_cast<double>(state.iterations()) * candidates);
  state.counters["candidates"] = candidates;
  state.counters["results"] = f.search.Results.Count();
}
BENCHMARK(BM_FindPatterns)->Unit(benchmark::kMillisecond);

// The anchor: for every candidate c = 1 .. N - 2L the Pearson sums of the
// stretch c .. c + L - 1 against the last L closes, in one pass.
void BM_PlainPatternSums(benchmark::State& state) {
  Fixture& f = Shared();
  const double* latest = f.closes.data() + kBars - kLength;
  for (auto _ : state) {
    double total = 0;
    for (int c = 1; c <= kBars - 2 * kLength; ++c) {
      const double* x = f.closes.data() + (c - 1);
      double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
      for (int k = 0; k < kLength; ++k) {
        sx += x[k];
        sy += latest[k];
        sxx += x[k] * x[k];
        syy += latest[k] * latest[k];
        sxy += x[k] * latest[k];
      }
      const double n = kLength;
      total += (sxy - sx * sy / n) / std::sqrt((sxx - sx * sx / n) * (syy - sy * sy / n));
    }
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_PlainPatternSums)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pendrel

BENCHMARK_MAIN();
