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
#include "astro_kernel/series/position_series.h"
#include "foundation/math/uniform_random.h"
#include "foundation/time/calendar.h"
#include "models/neural/engine/output_definition.h"
#include "models/neural/engine/price_targets.h"
#include "models/neural/signals/trade_simulation.h"
#include "price/history/price_history.h"
#include "price/series/temp_array.h"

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

// The per-bar targets of the neural-net outputs over 1,000,000 daily bars
// of a random walk, each beside ComputeIndicator of the indicator it reads
// alone (the close for the price changes, a 5 % zigzag of the close for the
// turning points, the program's default price index for the price index).
constexpr std::int32_t kTargetBars = 1'000'000;

struct TargetHistory {
  TargetHistory() : history(kTargetBars, DayInCenturies) {
    TUniformRandom random;
    random.Seed(5);
    double v = 1000;
    const double start = DateToCenturies(1900, 1, 2, 16);
    for (std::int32_t i = 0; i < kTargetBars; ++i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = start + i * DayInCenturies;
      v *= 1 + (random.Value() - 0.5) * 0.04;
      bar->Fields[kOpen] = v * (1 + (random.Value() - 0.5) * 0.01);
      bar->Fields[kClose] = v;
      bar->Fields[kHigh] = v * 1.01;
      bar->Fields[kLow] = v * 0.99;
      if (history.BarCount() > 0) {
        bar->Prev = history.Bar(history.BarCount());
        bar->Prev->Next = bar.get();
      }
      history.AddBar(std::move(bar));
    }
    history.ComputeTimeRange();
  }
  TTime_Set history;
};

TargetHistory& Targets() {
  static TargetHistory targets;
  return targets;
}

// 0 up 1 %, 1 TOP of a 5 % zigzag, 2 its trend changes, 3 its detrended
// zigzag, 4 the default price index.
TOutputDefinition TargetDefinition(std::int64_t family) {
  TOutputDefinition def;
  TPriceIndexRecord zigzag;
  zigzag.SetKind(kIndexZigzag);
  zigzag.SetZigField(kClose);
  zigzag.SetZigPercent(5.0);
  zigzag.SetZigCurvature(1.0);
  switch (family) {
    case 0:
      def.OutKind = kOutputPriceChange;
      def.CriticalChange = 0.01;
      def.Index.SetKind(kIndexStandard);
      def.Index.SetStdField(kClose);
      break;
    case 1:
    case 2:
    case 3:
      def.OutKind = kOutputTurningPoints;
      def.Switches[family == 1   ? kSwitchTop
                   : family == 2 ? kSwitchTrendChanges
                                 : kSwitchDetrendedZigzag] = 1;
      def.Index = zigzag;
      if (family == 3) def.Index.SetZigForm(1);
      break;
    default:
      def.OutKind = kOutputPriceIndex;
      def.Index = BuiltInDefaultPriceIndex();
      break;
  }
  return def;
}

void CountPerTargetBar(benchmark::State& state, std::int64_t before) {
  state.counters["allocations_per_bar"] =
      static_cast<double>(bench::g_allocations.load() - before) /
      (static_cast<double>(state.iterations()) * kTargetBars);
}

// The anchor: the indicator the target reads, computed alone.
void BM_TargetIndicator(benchmark::State& state) {
  TTime_Set& h = Targets().history;
  TPriceIndexRecord index = TargetDefinition(state.range(0)).Index;
  if (index.Kind() == kIndexZigzag) index.SetZigForm(0);
  const std::int64_t before = bench::g_allocations.load();
  for (auto _ : state) {
    TTempArray work(h.BarCount() + 1);
    h.ComputeIndicator(index, &work);
    benchmark::DoNotOptimize(work[h.BarCount()]);
  }
  CountPerTargetBar(state, before);
}
BENCHMARK(BM_TargetIndicator)->Arg(0)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_OutputTarget(benchmark::State& state) {
  TTime_Set& h = Targets().history;
  TOutputDefinition def = TargetDefinition(state.range(0));
  const bool events = def.OutKind == kOutputPriceChange || state.range(0) == 1;
  TQoraIntegerList list;
  TDArray series(0, h.BarCount() - 1);
  const std::int64_t before = bench::g_allocations.load();
  for (auto _ : state) {
    ComputeOutputTarget(h, def, events ? &list : nullptr, events ? nullptr : &series);
    benchmark::DoNotOptimize(series.GetValue(h.BarCount() - 1));
  }
  CountPerTargetBar(state, before);
  state.counters["events"] = static_cast<double>(list.Count());
}
BENCHMARK(BM_OutputTarget)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
