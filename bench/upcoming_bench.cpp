// The Upcoming Events calculation of the 1,464 "Active Degress" events of
// daily bars over 10,000 daily bars with 60 days of future grid, beside the
// same FindEventHits calls alone in the same run: what the statistics add to
// the occurrence search (the counts in the window, the tests, the effect
// records, the ranking and the future occurrences). Both report their heap
// allocations per occurrence found.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "allocation_counter.h"
#include "analysis/upcoming/upcoming_statistics.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "events/definitions/event_operations.h"
#include "events/models/event_models.h"
#include "foundation/time/calendar.h"
#include "price/history/price_history.h"
#include "price_bench_history.h"

using pendrel::bench::g_allocations;

namespace pendrel {
namespace {

constexpr std::int32_t kBars = 10000;
constexpr std::int32_t kFuture = 60;

// A random walk of daily bars, the grid filled by the kernel once for both
// figures.
struct Fixture {
  TFindDynamic table;
  TUpcomingStatistics stats{&table, [] { return 0.0; }};
  std::int64_t occurrences = 0;

  Fixture() {
    // The shared daily walk, its bars taken into the table's own history.
    const std::unique_ptr<TTime_Set> walk = bench::RandomWalkHistory(kBars);
    TTime_Set& h = table.History();
    h.TimeTick = DayInCenturies;
    for (std::int32_t i = 1; i <= kBars; ++i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = walk->Bar(i)->Moment;
      bar->Fields = walk->Bar(i)->Fields;
      h.AddBar(std::move(bar));
    }
    h.AfterLoad();
    const double first = h.Bar(1)->Moment;
    table.SetTimeRange(first, first + (kBars + kFuture - 1) * DayInCenturies);
    table.Reallocate(kBars + kFuture);
    table.SetActiveObjects(false, false);
    table.FillBars(false, false);
    // As the window takes them: yes/no events.
    LoadActiveDegrees(stats.Events, h);
    for (TEvListItem& item : stats.Events.ItemList()) MakeStateEvent(item.event);
    // One search of every event first, so that neither figure pays for the
    // first touch of the records; it also counts the occurrences.
    TSingleEventsList hits;
    for (std::int32_t k = 0; k < stats.Events.Count(); ++k) {
      table.FindEventHits(stats.Events.ItemPtr(k)->event, hits, nullptr, true, nullptr);
      occurrences += hits.Count();
    }
  }
};

Fixture& Shared() {
  static auto* fixture = new Fixture;
  return *fixture;
}

void Report(benchmark::State& state, const Fixture& f, std::int64_t allocations) {
  const double found = static_cast<double>(f.occurrences) * static_cast<double>(state.iterations());
  state.counters["events"] = f.stats.Events.Count();
  state.counters["occurrences"] = static_cast<double>(f.occurrences);
  state.counters["effects"] = static_cast<double>(f.stats.Effects.size());
  state.counters["allocations_per_occurrence"] = static_cast<double>(allocations) / found;
}

void BM_UpcomingCalculate(benchmark::State& state) {
  Fixture& f = Shared();
  std::int64_t allocations = 0;
  for (auto _ : state) {
    const std::int64_t before = g_allocations.load();
    const TUpcomingResult result = f.stats.Calculate();
    allocations += g_allocations.load() - before;
    benchmark::DoNotOptimize(result.CountText.size());
  }
  Report(state, f, allocations);
}
BENCHMARK(BM_UpcomingCalculate)->Unit(benchmark::kMillisecond);

// The same occurrence searches into one reused list, nothing else.
void BM_FindEventHitsAlone(benchmark::State& state) {
  Fixture& f = Shared();
  TSingleEventsList hits;
  std::int64_t allocations = 0;
  for (auto _ : state) {
    const std::int64_t before = g_allocations.load();
    std::int64_t count = 0;
    for (std::int32_t k = 0; k < f.stats.Events.Count(); ++k) {
      f.table.FindEventHits(f.stats.Events.ItemPtr(k)->event, hits, nullptr, true, nullptr);
      count += hits.Count();
    }
    allocations += g_allocations.load() - before;
    benchmark::DoNotOptimize(count);
  }
  Report(state, f, allocations);
}
BENCHMARK(BM_FindEventHitsAlone)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pendrel

BENCHMARK_MAIN();
