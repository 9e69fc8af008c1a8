// The Bradley term model.
//
// Calculate of a 20-event model (graded aspects of single pairs) over
// 10,000 daily bars filled by the kernel, beside its anchor in the same run:
// the same CalcEventSeries calls in a plain loop over the bars and items.
// Both report their heap allocations per bar.
//
// ComputeBarometer of 50 groups over 1,000,000 bars; its anchor is the same
// masked weighted sums in numpy (bench/bradley_anchor.py, run by
// run_benches.py) on series made by the same rule.
//
// 100,000 training steps on a 50-event model over 5,000 bars, beside as
// many bare RecomputeBar calls at the same bars; both report their heap
// allocations per step.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "astro_events/engine/event_series.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/chart/chart_record.h"
#include "foundation/time/calendar.h"
#include "models/planetary/bradley_terms.h"
#include "models/planetary/bradley_training.h"
#include "price/history/price_history.h"

#include "allocation_counter.h"

using pendrel::bench::g_allocations;

namespace pendrel {
namespace {

constexpr std::int32_t kBars = 10'000;
constexpr int kEvents = 20;
constexpr std::int32_t kGroups = 4;

struct Fixture {
  TFindDynamic table;
  std::unique_ptr<TBradleyTEvList> model;

  Fixture() {
    const double first = DateToCenturies(1990, 1, 2, 0);
    table.SetTimeRange(first, first + (kBars - 1) * DayInCenturies);
    table.Reallocate(kBars);
    table.History().TimeTick = DayInCenturies;
    table.SetActiveObjects(true, false);
    table.FillBars(false, false);
    ProgramCharts()[0].ObjectFlags.fill(1);
    model = std::make_unique<TBradleyTEvList>(table);
    model->GroupCount = kGroups;
    model->InitGroups();
    // Pairs of the ten planets with the major aspects, 2 degrees of orb.
    int made = 0;
    for (int a = 0; a < 10 && made < kEvents; ++a)
      for (int b = a + 1; b < 10 && made < kEvents; ++b, ++made) {
        TEventDef event;
        event.SetKind(2);
        event.CM = 0;
        event.GrInd = made % kGroups;
        auto& f = *event.Fields<2>();
        f.A0 = f.A3 = 1;
        f.A1 = ObjectSet{a};
        f.A4 = ObjectSet{b};
        f.A2 = ObjectSet{1, 2, 3, 4, 5};
        f.A6 = 2;
        model->Events.Add(event, "", 1.0, 1e10, 1e10, 2.2);
      }
  }
};

Fixture& Shared() {
  static auto* fixture = new Fixture;
  return *fixture;
}

void BM_BradleyCalculate(benchmark::State& state) {
  Fixture& f = Shared();
  f.model->Calculate(nullptr);  // the engine's tables and the hit store set up
  std::int64_t allocations = 0;
  for (auto _ : state) {
    const std::int64_t before = g_allocations.load();
    f.model->Calculate(nullptr);
    allocations += g_allocations.load() - before;
  }
  state.counters["allocations_per_bar"] =
      static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * kBars);
  state.counters["hits_per_bar"] = 0;
  std::int64_t hits = 0;
  for (std::int32_t b = 1; b <= kBars; ++b)
    hits += static_cast<std::int64_t>(f.model->BarHits(b).size());
  state.counters["hits_per_bar"] = static_cast<double>(hits) / kBars;
}
BENCHMARK(BM_BradleyCalculate)->Unit(benchmark::kMillisecond);

void BM_PlainEventSeriesLoop(benchmark::State& state) {
  Fixture& f = Shared();
  const TChartRec& chart = ProgramCharts()[0];
  const std::vector<TEvListItem>& items = f.model->Events.ItemList();
  std::int64_t allocations = 0, hits = 0;
  for (auto _ : state) {
    const std::int64_t before = g_allocations.load();
    for (std::int32_t b = 1; b <= kBars; ++b) {
      EventCall call;
      call.Charts = {&chart, &chart, &chart, &chart};
      call.BarStepDays = 1;
      call.CurBarMoment = f.table.FirstMoment() + (b - 1) * DayInCenturies;
      call.CurChartMoment = chart.Moment;
      call.RefineMoment = true;
      for (const TEvListItem& item : items) {
        for (std::int32_t s = 0; s < 4; ++s) call.Bars[s] = f.table.Bar(b - 1 + s);
        EventSeriesSums sums;
        hits += CalcEventSeries(item.event, call, nullptr, sums) != 0;
        benchmark::DoNotOptimize(sums);
      }
    }
    allocations += g_allocations.load() - before;
  }
  state.counters["allocations_per_bar"] =
      static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * kBars);
  state.counters["hits_per_bar"] =
      static_cast<double>(hits) / (static_cast<double>(state.iterations()) * kBars);
}
BENCHMARK(BM_PlainEventSeriesLoop)->Unit(benchmark::kMillisecond);

// The group series of the barometer benchmark; bradley_anchor.py makes the
// same: value (g * 7919 + b * 104729) mod 1000 / 100 - 5, no value where
// (g + b) mod 17 is 0; weight (g mod 7) - 3, use 0 for every tenth group.
constexpr std::int32_t kBarometerBars = 1'000'000;
constexpr std::int32_t kBarometerGroups = 50;

void BM_ComputeBarometer(benchmark::State& state) {
  TFindDynamic table;
  const double first = DateToCenturies(1990, 1, 2, 0);
  table.SetTimeRange(first, first + (kBarometerBars - 1) * DayInCenturies / 24);
  table.Reallocate(kBarometerBars);
  TBradleyTEvList model(table);
  model.GroupCount = kBarometerGroups;
  model.InitGroups();
  for (std::int32_t g = 0; g < kBarometerGroups; ++g) {
    model.Weights.Put(g, (g % 7) - 3);
    model.UseWeights.Put(g, g % 10 == 9 ? 0 : 1);
    TQoraDoubleList& s = *model.GroupSeries[static_cast<std::size_t>(g)];
    TQoraDoubleList& d = *model.GroupSpeeds[static_cast<std::size_t>(g)];
    const auto value = [g](std::int64_t b) {
      return (g + b) % 17 == 0 ? 1e10 : ((g * 7919 + b * 104729) % 1000) / 100.0 - 5;
    };
    for (std::int32_t b = 1; b <= kBarometerBars; ++b) {
      s.Put(b, value(b));
      if (b < kBarometerBars) {
        const double here = value(b), after = value(b + 1);
        d.Put(b, here == 1e10 || after == 1e10 ? 1e10 : after - here);
      }
    }
  }
  model.Calculated = true;
  for (auto _ : state) {
    model.ComputeBarometer(0, false, -1);
    benchmark::DoNotOptimize(model.TurningPoints.Count());
  }
  state.counters["turning_points"] = model.TurningPoints.Count();
}
BENCHMARK(BM_ComputeBarometer)->Unit(benchmark::kMillisecond)->Iterations(3);

// A 50-event model in 5 terms over 5,000 bars whose occurrences a rule
// gives (item k at the bars where (b * (k + 3)) mod 11 < 3), so that the
// steps are timed without the engine.
constexpr std::int32_t kTrainBars = 5000;
constexpr int kTrainEvents = 50;
constexpr std::int64_t kTrainSteps = 100'000;

struct TrainingFixture {
  TFindDynamic table;
  std::unique_ptr<TBradleyTEvList> model;
  std::vector<double> target;
  std::vector<std::int32_t> bars;

  TrainingFixture() {
    const double first = DateToCenturies(1990, 1, 2, 0);
    table.SetTimeRange(first, first + (kTrainBars - 1) * DayInCenturies);
    table.Reallocate(kTrainBars);
    model = std::make_unique<TBradleyTEvList>(table);
    model->Evaluate = [first](const EventCall& call, EventResult& result) {
      const int id = static_cast<int>(call.Hit->Fields<14>()->DAY2);
      const int b = static_cast<int>(std::lround((call.CurBarMoment - first) / DayInCenturies)) + 1;
      if ((b * (id + 3)) % 11 >= 3) return false;
      result.Value = 0.5 + 0.5 * std::sin(0.37 * b + id);
      result.Value2 = 0;
      return true;
    };
    model->GroupCount = 5;
    model->InitGroups();
    for (std::int32_t g = 0; g < 5; ++g) model->Weights.Put(g, 1 + g);
    for (int k = 0; k < kTrainEvents; ++k) {
      TEventDef event;
      event.SetKind(14);
      event.GrInd = k % 5;
      event.Fields<14>()->DAY2 = ObjectSet{k};
      model->Events.Add(event, "", 1.0, 1e10, 1e10, 2.2);
    }
    model->Calculate(nullptr);
    model->ComputeBarometer(0, false, -1);
    for (TEvListItem& item : model->Events.ItemList()) item.event.SeriesTag = 1;
    target.assign(kTrainBars + 1, 0.0);
    for (std::int32_t b = 1; b <= kTrainBars; ++b) target[b] = std::sin(0.01 * b);
    std::uint32_t r = 12345;
    for (std::int64_t i = 0; i < kTrainSteps; ++i) {
      r = r * 1664525u + 1013904223u;
      bars.push_back(1 + static_cast<std::int32_t>(r % kTrainBars));
    }
  }
};

TrainingFixture& Training() {
  static auto* fixture = new TrainingFixture;
  return *fixture;
}

void BM_TrainStep(benchmark::State& state) {
  TrainingFixture& f = Training();
  TTrainingTable table(*f.model);                   // as a run's start builds it
  TrainStep(*f.model, table, f.target, f.bars[0]);  // buffers set up
  std::int64_t allocations = 0;
  for (auto _ : state) {
    const std::int64_t before = g_allocations.load();
    for (std::int32_t bar : f.bars) TrainStep(*f.model, table, f.target, bar);
    allocations += g_allocations.load() - before;
  }
  state.counters["allocations_per_step"] =
      static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * kTrainSteps);
}
BENCHMARK(BM_TrainStep)->Unit(benchmark::kMillisecond);

void BM_RecomputeBar(benchmark::State& state) {
  TrainingFixture& f = Training();
  f.model->RecomputeBar(f.bars[0]);
  std::int64_t allocations = 0;
  for (auto _ : state) {
    const std::int64_t before = g_allocations.load();
    for (std::int32_t bar : f.bars) benchmark::DoNotOptimize(f.model->RecomputeBar(bar));
    allocations += g_allocations.load() - before;
  }
  state.counters["allocations_per_step"] =
      static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * kTrainSteps);
}
BENCHMARK(BM_RecomputeBar)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pendrel
