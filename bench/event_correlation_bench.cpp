// "Calculate" of the event-indicator correlation over a per-bar table of
// 1,000,000 bars on a history of as many daily bars, with 5 bins and an
// event on every bar, beside ResampleToBars of the same indicator record
// alone, run in the same program. The run also reports the heap allocations
// per bar (allocation_counter.h).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <span>
#include <vector>

#include "allocation_counter.h"
#include "analysis/tools/event_correlation.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/per_bar/grid_utilities.h"
#include "foundation/time/calendar.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"
#include "price/series/temp_array.h"

namespace pendrel {
namespace {

constexpr int kBars = 1'000'000;

struct Fixture {
  Fixture() : table(MakeTable()), work(kBars) {
    TTime_Set& h = table->History();
    h.TimeTick = DayInCenturies;
    std::mt19937 engine(23);
    std::normal_distribution<double> step(0, 1);
    std::uniform_int_distribution<int> event(1, 4);
    double close = 1000;
    const double first = DateToCenturies(1000, 1, 1, 12);
    for (int i = 1; i <= kBars; ++i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = first + (i - 1) * DayInCenturies;
      close += step(engine);
      bar->Fields[kOpen] = bar->Fields[kHigh] = bar->Fields[kLow] = bar->Fields[kClose] = close;
      h.AddBar(std::move(bar));
      events.push_back(event(engine) + 0.1 * step(engine));
    }
    h.AfterLoad();
    table->SetTimeRange(h.Bar(1)->Moment, h.Bar(kBars)->Moment);
    table->Reallocate(kBars);
    record = DefaultPriceIndex();
  }
  static std::unique_ptr<TFindDynamic> MakeTable() {
    MaxBars() = kBars;
    return std::make_unique<TFindDynamic>();
  }
  std::unique_ptr<TFindDynamic> table;
  TTempArray work;
  std::vector<double> events;  // bars 1 .. N at 0 .. N - 1
  TPriceIndexRecord record;
  TEventCorrelation result;
};

Fixture& Shared() {
  static Fixture f;
  return f;
}

void BM_EventCorrelation(benchmark::State& state) {
  Fixture& f = Shared();
  const TEventCorrelationSettings settings{5, 4, 50, 3};
  CalculateEventCorrelation(*f.table, f.events, f.record, settings, f.work, f.result);
  const std::int64_t before = bench::g_allocations.load();
  for (auto _ : state) {
    CalculateEventCorrelation(*f.table, f.events, f.record, settings, f.work, f.result);
    benchmark::DoNotOptimize(f.result.ChiMax);
  }
  state.counters["allocations_per_bar"] =
      static_cast<double>(bench::g_allocations.load() - before) /
      (static_cast<double>(state.iterations()) * kBars);
  state.counters["points"] = f.result.Points.Count();
}
BENCHMARK(BM_EventCorrelation)->Unit(benchmark::kMillisecond);

// The anchor: the indicator laid on the bars, which "Calculate" does first.
void BM_ResampleToBarsAlone(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    ResampleToBars(*f.table, f.record, f.work);
    benchmark::DoNotOptimize(f.work[kBars]);
  }
}
BENCHMARK(BM_ResampleToBarsAlone)->Unit(benchmark::kMillisecond);

// The statistics alone, on the indicator laid once: what "Calculate" adds to
// the anchor.
void BM_EventStatisticsAlone(benchmark::State& state) {
  Fixture& f = Shared();
  ResampleToBars(*f.table, f.record, f.work);
  const std::span<const double> indicator(f.work.Values.data() + 1, kBars);
  const TEventCorrelationSettings settings{5, 4, 50, 3};
  for (auto _ : state) {
    ComputeEventCorrelation(f.events, indicator, true, settings, f.result);
    benchmark::DoNotOptimize(f.result.ChiMax);
  }
}
BENCHMARK(BM_EventStatisticsAlone)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pendrel

BENCHMARK_MAIN();
