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
#include "events/formula/formula_language.h"
#include "events/models/formula_models.h"
#include "foundation/chart/chart_record.h"
#include "foundation/program/formula_variables.h"
#include "foundation/text/packed_dms.h"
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

namespace pendrel {
namespace {

// The event model over the table: AddEventSeries of five graded events over
// 10,000 filled daily bars, combined by their sum, beside its anchor in the
// same run: the same CalcEventSeries calls bar by bar and the same formula
// evaluations, written into plain arrays. The difference is the cost of the
// table's own bookkeeping (the calls it builds per bar, the weight arrays,
// the progress counting, the model check).
constexpr std::int32_t kModelBars = 10'000;
constexpr int kModelEvents = 5;
constexpr const char* kModelFormula = "L1+L2+L3+L4+L5";

struct ModelFixture {
  TFindDynamic table;
  TEventsList list;
  std::vector<TEventDef> events;

  ModelFixture() {
    const double first = DateToCenturies(1990, 1, 2, 0);
    table.SetTimeRange(first, first + (kModelBars - 1) * DayInCenturies);
    table.Reallocate(kModelBars);
    table.History().TimeTick = DayInCenturies;
    table.History().StandardOffset = -5;
    table.SetActiveObjects(true, false);
    table.FillBars(false, false);
    ProgramCharts()[0].ObjectFlags.fill(1);
    // Aspects of the Sun, the Moon and the planets to each other, each
    // event from one object to all ten.
    for (int j = 0; j < kModelEvents; ++j) {
      TEventDef def;
      def.SetKind(2);
      def.CM = 0;
      auto& f = *def.Fields<2>();
      f.A0 = f.A3 = 1;
      f.A1 = ObjectSet{j};
      f.A4 = ObjectSet::Range(0, 9);
      f.A2 = ObjectSet::Range(1, 12);
      f.A6 = 3;
      list.Add(def, true);
      TEventDef held;
      list.GetEvent(j, held);
      events.push_back(held);
    }
  }

  // The call the table builds for bar b.
  EventCall CallAt(std::int32_t bar) const {
    EventCall call;
    for (std::size_t s = 0; s < 4; ++s)
      call.Bars[s] = table.Bar(bar - 1 + static_cast<std::int32_t>(s));
    const TChartRec& chart = ProgramCharts()[0];
    call.Charts = {&chart, &chart, &chart, &chart};
    call.CurChartMoment = chart.Moment;
    const TTime_Set& h = table.History();
    call.PlaceLatitude = PackedDMSToDecimal(h.DLatitude);
    call.PlaceLongitude = PackedDMSToDecimal(h.DLongitude);
    call.CurBarMoment = table.TimeOfBar(bar);
    call.ZoneHours = h.ExchangeZone.OffsetAtUT(call.CurBarMoment, table.SeriesZoneHours());
    call.BarStepDays = (table.LastMoment() - table.FirstMoment()) / kModelBars / DayInCenturies;
    call.ChartStepDays = 1;
    call.RefineMoment = true;
    return call;
  }
};

ModelFixture& SharedModel() {
  static auto* fixture = new ModelFixture;
  return *fixture;
}

void ReportModel(benchmark::State& state, std::int64_t allocations, double checksum) {
  const double bars = static_cast<double>(state.iterations()) * kModelBars;
  state.counters["allocations_per_bar"] = static_cast<double>(allocations) / bars;
  state.counters["model_sum"] = checksum;
}

void BM_AddEventSeriesFiveEvents(benchmark::State& state) {
  ModelFixture& f = SharedModel();
  std::int64_t allocations = 0;
  double checksum = 0;
  for (auto _ : state) {
    const std::int64_t before = g_allocations.load();
    f.table.AddEventSeries(f.list, true, kModelFormula, nullptr, 0, 1);
    allocations += g_allocations.load() - before;
    checksum = 0;
    for (std::int32_t b = 1; b <= kModelBars; ++b)
      checksum += f.table.WeightArrays[kModelCurveArray].Values[static_cast<std::size_t>(b)];
  }
  ReportModel(state, allocations, checksum);
}
BENCHMARK(BM_AddEventSeriesFiveEvents)->Unit(benchmark::kMillisecond);

void BM_PlainSeriesLoopFiveEvents(benchmark::State& state) {
  ModelFixture& f = SharedModel();
  std::vector<std::vector<float>> curves(kModelEvents, std::vector<float>(kModelBars + 2));
  std::vector<float> model(kModelBars + 2);
  std::vector<double> values(kModelEvents);
  std::int64_t allocations = 0;
  double checksum = 0;
  for (auto _ : state) {
    const std::int64_t before = g_allocations.load();
    for (std::size_t j = 0; j < curves.size(); ++j)
      for (std::int32_t b = 1; b <= kModelBars; ++b) {
        EventSeriesSums sums;
        CalcEventSeries(f.events[j], f.CallAt(b), nullptr, sums);
        curves[j][static_cast<std::size_t>(b)] = static_cast<float>(sums.Occurrences);
      }
    BindFormulaEventValues({}, true);
    for (std::int32_t b = 1; b <= kModelBars; ++b) {
      for (std::size_t j = 0; j < curves.size(); ++j)
        values[j] = curves[j][static_cast<std::size_t>(b)];
      BindFormulaEventValues(values, false);
      double v = 0;
      model[static_cast<std::size_t>(b)] =
          static_cast<float>(EvaluateFormula(kModelFormula, v) ? v : 0.0);
    }
    allocations += g_allocations.load() - before;
    checksum = 0;
    for (std::int32_t b = 1; b <= kModelBars; ++b) checksum += model[static_cast<std::size_t>(b)];
  }
  ReportModel(state, allocations, checksum);
}
BENCHMARK(BM_PlainSeriesLoopFiveEvents)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pendrel
