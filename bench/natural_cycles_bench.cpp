// The natural cycles and the Black Box index: the eight daily curves with
// 100 harmonics over 20,000 bars on a 25,000-entry axis (beside numpy's
// matrix products of the same sums, bench/natural_cycles_anchor.py), and
// the index of 200 events over 20,000 slots beside one plain pass over the
// same cells. Both report their allocations per bar.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "allocation_counter.h"
#include "foundation/program/program_flags.h"
#include "foundation/time/calendar.h"
#include "models/spectrum/black_box/black_box.h"
#include "models/spectrum/natural_cycles/natural_cycles.h"
#include "price/history/price_history.h"
#include "price/series/temp_array.h"

namespace pendrel {
namespace {

using bench::g_allocations;

constexpr int kBars = 20000;
constexpr int kAxis = 25000;
constexpr int kEvents = 200;

struct NaturalFixture {
  NaturalFixture() {
    // Every future day is an axis entry: 25,000 in all.
    Program().ExcludeWeekendsInNN = false;
    const double first = DateToCenturies(1960, 1, 4, 0);
    for (int j = 1; j <= kBars; ++j) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = first + (j - 1) * DayInCenturies;
      for (int f = 0; f < 4; ++f) bar->Fields[f] = 100;
      history.AddBar(std::move(bar));
    }
    history.ComputeTimeRange();
    history.BuildTimeAxis(history.LastBarTime + (kAxis - kBars - 1) * DayInCenturies);
    target = std::make_unique<TTempArray>(history.TimeAxis.Count() + 1);
    for (int j = 1; j <= kBars; ++j) (*target)[j] = std::sin(j / 37.0) + 0.5 * std::cos(j / 11.0);
    settings.Shown.fill(true);
    settings.Harmonics = 100;
  }
  TTime_Set history{100000, DayInCenturies};
  std::unique_ptr<TTempArray> target;
  TNaturalCycleSettings settings;
  std::array<TQoraDoubleList, kNaturalCurveCount> curves;
};

void BM_NaturalCycles(benchmark::State& state) {
  static auto* f = new NaturalFixture;
  std::int64_t allocations = 0;
  for (auto _ : state) {
    const std::int64_t before = g_allocations.load();
    ComputeNaturalCycles(f->history, *f->target, kBars, f->settings, f->curves);
    allocations += g_allocations.load() - before;
  }
  state.counters["axis"] = f->history.TimeAxis.Count() - 1;
  state.counters["allocations_per_bar"] =
      static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * kBars);
}
BENCHMARK(BM_NaturalCycles)->Unit(benchmark::kMillisecond);

TBlackBoxModel& Box() {
  static auto* box = [] {
    auto* b = new TBlackBoxModel;
    for (int e = 0; e < kEvents; ++e) {
      TEventDef def;
      def.Lag = e;
      b->AddEvent(def, "");
      auto series = std::make_unique<TQoraSingleList>();
      series->Add(kMissing);
      for (int p = 1; p <= kBars; ++p)
        series->Add((p * 7 + e) % 13 == 0 ? kMissing : std::sin(p * 0.01 + e));
      b->Series.push_back(std::move(series));
    }
    b->Calculated = true;
    return b;
  }();
  return *box;
}

void BM_BlackBoxIndex(benchmark::State& state) {
  TBlackBoxModel& box = Box();
  box.ComputeIndex();
  std::int64_t allocations = 0;
  for (auto _ : state) {
    const std::int64_t before = g_allocations.load();
    box.ComputeIndex();
    allocations += g_allocations.load() - before;
    benchmark::DoNotOptimize(box.Index.Get(1));
  }
  state.counters["allocations_per_bar"] =
      static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * kBars);
}
BENCHMARK(BM_BlackBoxIndex)->Unit(benchmark::kMillisecond);

// The same cells read once each and summed, nothing kept.
void BM_PlainCellPass(benchmark::State& state) {
  TBlackBoxModel& box = Box();
  for (auto _ : state) {
    double sum = 0;
    for (const auto& series : box.Series)
      for (std::int32_t p = 1; p < series->Count(); ++p) {
        const double cell = series->Get(p);
        if (!IsMissing(cell)) sum += cell;
      }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_PlainCellPass)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pendrel

BENCHMARK_MAIN();
