// Event series over the per-bar table.
//
// CalcEventSeries of an aspect event (kind 2) with every object, both sides
// and every aspect of the table over 1,000 daily bars filled by the kernel,
// beside its anchor in the same run: the usable variants of that event built
// once and handed to EventValueAt at every bar. The difference is the cost
// of the expansion itself, the loops over objects without positions
// included. Both report their heap allocations per bar.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "astro_events/engine/event_series.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/time/calendar.h"
#include "price/history/price_history.h"

#include "allocation_counter.h"

using pendrel::bench::g_allocations;

namespace pendrel {
namespace {

constexpr std::int32_t kBars = 1000;

// 1,000 daily bars from 2020 with the daily history's objects switched on,
// filled once for every benchmark.
struct Fixture {
  TFindDynamic table;
  TChartRec natal;
  TEventDef event;

  Fixture() {
    const double first = DateToCenturies(2020, 1, 2, 0);
    table.SetTimeRange(first, first + (kBars - 1) * DayInCenturies);
    table.Reallocate(kBars);
    table.History().TimeTick = DayInCenturies;
    table.History().StandardOffset = -5;
    table.SetActiveObjects(true, false);
    table.FillBars(false, false);
    natal.ObjectFlags.fill(1);
    event.SetKind(2);
    event.CM = 0;
    auto& f = *event.Fields<2>();
    f.A0 = f.A3 = 1;
    f.A1 = f.A4 = ObjectSet::Range(0, kChartObjectCount - 1);
    f.A2 = ObjectSet::Range(1, 84);
    f.A6 = 2;
  }

  EventCall CallAt(std::int32_t bar) const {
    EventCall call;
    for (std::size_t s = 0; s < 4; ++s) {
      call.Bars[s] = table.Bar(bar - 1 + static_cast<std::int32_t>(s));
      call.Charts[s] = &natal;
    }
    call.BarStepDays = 1;
    call.ChartStepDays = 1;
    call.CurBarMoment = table.TimeOfBar(bar);
    call.CurChartMoment = natal.Moment;
    call.RefineMoment = true;
    return call;
  }
};

const Fixture& Shared() {
  static const auto* fixture = new Fixture;
  return *fixture;
}

void Report(benchmark::State& state, std::int64_t allocations, std::int64_t evaluations) {
  const double bars = static_cast<double>(state.iterations()) * kBars;
  state.counters["allocations_per_bar"] = static_cast<double>(allocations) / bars;
  state.counters["evaluations_per_bar"] = static_cast<double>(evaluations) / bars;
}

void BM_CalcEventSeriesKind2(benchmark::State& state) {
  const Fixture& f = Shared();
  std::int64_t allocations = 0;
  std::int64_t count = 0;
  {
    // The program's tables that the first evaluation sets up.
    EventSeriesSums sums;
    CalcEventSeries(f.event, f.CallAt(1), nullptr, sums);
  }
  for (auto _ : state) {
    const std::int64_t before = g_allocations.load();
    for (std::int32_t b = 1; b <= kBars; ++b) {
      EventSeriesSums sums;
      count += CalcEventSeries(f.event, f.CallAt(b), nullptr, sums);
      benchmark::DoNotOptimize(sums);
    }
    allocations += g_allocations.load() - before;
  }
  benchmark::DoNotOptimize(count);
  // The variants handed to the engine at one bar, counted outside the timing.
  std::int64_t evaluations = 0;
  EventSeriesSums sums;
  CalcEventSeries(f.event, f.CallAt(1), nullptr, sums, [&](const EventCall&, EventResult&) {
    ++evaluations;
    return false;
  });
  Report(state, allocations, evaluations * state.iterations() * kBars);
  state.counters["occurrences_per_bar"] =
      static_cast<double>(count) / (static_cast<double>(state.iterations()) * kBars);
}
BENCHMARK(BM_CalcEventSeriesKind2)->Unit(benchmark::kMillisecond);

void BM_EventValueAtUsableVariants(benchmark::State& state) {
  const Fixture& f = Shared();
  // The variants CalcEventSeries evaluates at the first bar; every bar has
  // the same objects switched on, so they are the usable ones everywhere.
  std::vector<TEventHit> variants;
  {
    EventSeriesSums sums;
    CalcEventSeries(f.event, f.CallAt(1), nullptr, sums,
                    [&variants](const EventCall& call, EventResult&) {
                      variants.push_back(*call.Hit);
                      return false;
                    });
  }
  std::int64_t allocations = 0, evaluations = 0;
  std::int64_t count = 0;
  EventResult result;
  for (auto _ : state) {
    const std::int64_t before = g_allocations.load();
    for (std::int32_t b = 1; b <= kBars; ++b) {
      EventCall call = f.CallAt(b);
      long double sum = 0;
      for (const TEventHit& v : variants) {
        call.Hit = &v;
        if (EventValueAt(call, result)) {
          ++count;
          sum += result.Value;
        }
      }
      evaluations += static_cast<std::int64_t>(variants.size());
      benchmark::DoNotOptimize(sum);
    }
    allocations += g_allocations.load() - before;
  }
  benchmark::DoNotOptimize(count);
  Report(state, allocations, evaluations);
  state.counters["occurrences_per_bar"] =
      static_cast<double>(count) / (static_cast<double>(state.iterations()) * kBars);
}
BENCHMARK(BM_EventValueAtUsableVariants)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pendrel
