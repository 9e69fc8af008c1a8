// The 'Simple Models' calculation of a five-event model over 10,000 daily
// bars of the per-bar table, beside a plain loop of the same event
// evaluations (CalcEventSeries through the table's call) and the same
// formula evaluations per bar. The allocations per run are counted: the
// occurrence list and the formula's values are reused, so no bar
// allocates.
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "astro_events/engine/event_series.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "event_editors/simple_model.h"
#include "events/formula/formula_language.h"
#include "foundation/chart/chart_record.h"
#include "foundation/program/formula_variables.h"
#include "foundation/time/calendar.h"
#include "price/history/price_history.h"

#include "allocation_counter.h"

using pendrel::bench::g_allocations;

namespace pendrel {
namespace {

constexpr std::int32_t kBars = 10'000;
constexpr int kEvents = 5;
const std::string kFormula = "L1+L2*L3-L4+L5";

struct Fixture {
  TFindDynamic table;
  TEventsList events;

  Fixture() {
    const double first = DateToCenturies(1990, 1, 2, 0);
    table.SetTimeRange(first, first + (kBars - 1) * DayInCenturies);
    table.Reallocate(kBars);
    table.History().TimeTick = DayInCenturies;
    table.SetActiveObjects(true, false);
    table.FillBars(false, false);
    ProgramCharts()[0].ObjectFlags.fill(1);
    // Aspects of the Sun and the Moon to five planets, 2 degrees of orb.
    for (int b = 2; b < 2 + kEvents; ++b) {
      TEventDef event;
      event.SetKind(2);
      event.CM = 0;
      auto& f = *event.Fields<2>();
      f.A0 = f.A3 = 1;
      f.A1 = ObjectSet{0, 1};
      f.A4 = ObjectSet{b};
      f.A2 = ObjectSet{1, 2, 3, 4, 5};
      f.A6 = 2;
      events.Add(event, true);
    }
  }
};

Fixture& Shared() {
  static auto* fixture = new Fixture;
  return *fixture;
}

void BM_SimpleModelCalculate(benchmark::State& state) {
  Fixture& f = Shared();
  TTableModelSource source(f.table, DefaultPriceIndex());
  auto results = std::make_unique<TSimpleModelResults>();
  TSimpleModelCalculator calculator;
  calculator.Calculate(*results, f.events, source, kFormula, {1, 0}, 0, 100);
  const std::int64_t before = g_allocations.load();
  for (auto _ : state) {
    calculator.Calculate(*results, f.events, source, kFormula, {1, 0}, 0, 100);
    benchmark::DoNotOptimize(results->Series[kModelCurveArray].Values.data());
  }
  state.counters["allocations"] = benchmark::Counter(
      static_cast<double>(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SimpleModelCalculate)->Unit(benchmark::kMillisecond);

// The anchor: the same calls in a bare loop into plain arrays.
void BM_PlainEventLoop(benchmark::State& state) {
  Fixture& f = Shared();
  std::vector<std::vector<float>> series(kEvents, std::vector<float>(kBars + 2));
  std::vector<float> model(kBars + 2);
  std::vector<double> values(kEvents);
  TEventDef def;
  const std::int64_t before = g_allocations.load();
  for (auto _ : state) {
    for (int i = 0; i < kEvents; ++i) {
      f.events.GetEvent(i, def);
      for (std::int32_t c = 1; c <= kBars; ++c) {
        EventCall call;
        EventSeriesSums sums;
        const double v =
            f.table.BarCall(c, def.Lag, call) ? CalcEventSeries(def, call, nullptr, sums) : 0;
        series[static_cast<std::size_t>(i)][static_cast<std::size_t>(c)] = static_cast<float>(v);
      }
    }
    for (std::int32_t c = 1; c <= kBars; ++c) {
      for (int i = 0; i < kEvents; ++i)
        values[static_cast<std::size_t>(i)] =
            series[static_cast<std::size_t>(i)][static_cast<std::size_t>(c)];
      BindFormulaEventValues(values, false);
      double v = 0;
      model[static_cast<std::size_t>(c)] =
          EvaluateFormula(kFormula, v) ? static_cast<float>(v) : 0.0f;
    }
    benchmark::DoNotOptimize(model.data());
  }
  state.counters["allocations"] = benchmark::Counter(
      static_cast<double>(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlainEventLoop)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pendrel

BENCHMARK_MAIN();
