// The turning-point model of the analyzer over 1,000,000 daily bars of a
// random walk: BuildTurningPoints with a 2 per cent swing and the ratios of
// the first "Order" row collected, beside the same work done directly: the
// four series read from the bars, then ZigzagHighLow on them (the zigzag
// alone on series filled beforehand is shown too), run in the same program. The run also reports
// the heap allocations per bar (allocation_counter.h).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "allocation_counter.h"
#include "analysis/turning_points/turning_point_model.h"
#include "price/series/temp_array.h"
#include "price_bench_history.h"

namespace pendrel {
namespace {

constexpr std::int32_t kBars = 1'000'000;
constexpr double kSwing = 2.0;
// Force on, the last swing at 70 per cent.
constexpr std::uint16_t kFlags = (70 << 8) | 1;

struct Fixture {
  Fixture() : history(bench::RandomWalkHistory(kBars)) {
    history->BuildTimeAxis(history->LastBarTime);
  }
  std::unique_ptr<TTime_Set> history;
};

Fixture& Shared() {
  static Fixture f;
  return f;
}

void BM_BuildTurningPoints(benchmark::State& state) {
  Fixture& f = Shared();
  TTurnPoint_Info_List points;
  TProportion_2Terms proportion;
  TRatioDefinition definition = RatioOrders()[0];
  // The lists reach their size.
  points.BuildTurningPoints(*f.history, kNoAstro, 1'000'000'000, kFlags, 0, kSwing);
  points.CollectRatios(definition, proportion);
  const std::int64_t before = bench::g_allocations.load();
  for (auto _ : state) {
    points.BuildTurningPoints(*f.history, kNoAstro, 1'000'000'000, kFlags, 0, kSwing);
    points.CollectRatios(definition, proportion);
    benchmark::DoNotOptimize(proportion.Ratios.Count());
  }
  state.counters["allocations_per_bar"] =
      static_cast<double>(bench::g_allocations.load() - before) /
      (static_cast<double>(state.iterations()) * kBars);
  state.counters["turning_points"] = points.Count();
  state.counters["ratios"] = proportion.Ratios.Count();
}
BENCHMARK(BM_BuildTurningPoints)->Unit(benchmark::kMillisecond);

// The anchor: the zigzag engine alone, its series filled beforehand.
void BM_ZigzagHighLowAlone(benchmark::State& state) {
  Fixture& f = Shared();
  const TTime_Set& h = *f.history;
  TTempArray highs(kBars), lows(kBars), closes(kBars), moments(kBars), line(kBars), work(kBars),
      smoothed(kBars);
  highs.FillFromField(h, kHigh);
  lows.FillFromField(h, kLow);
  closes.FillFromField(h, kClose);
  moments.FillFromBarTimes(h);
  for (auto _ : state) {
    closes.ZigzagHighLow(line, nullptr, /*last_leg=*/1, /*second_pass_percent=*/70,
                         /*wave_mode=*/0, lows, highs, work, smoothed, moments, /*enabled=*/1,
                         /*passes=*/0, kSwing);
    benchmark::DoNotOptimize(line[kBars / 2]);
  }
}
BENCHMARK(BM_ZigzagHighLowAlone)->Unit(benchmark::kMillisecond);

// The work the build must do: the four series read from the bars, each
// bar a record of its own, then the zigzag engine on them.
void BM_ReadSeriesAndZigzag(benchmark::State& state) {
  Fixture& f = Shared();
  const TTime_Set& h = *f.history;
  TTempArray highs(kBars), lows(kBars), closes(kBars), moments(kBars), line(kBars), work(kBars),
      smoothed(kBars);
  for (auto _ : state) {
    for (std::int32_t i = 1; i <= kBars; ++i) {
      const TSingle_Time_Set& bar = *h.Bar(i);
      highs[i] = bar.Fields[kHigh];
      lows[i] = bar.Fields[kLow];
      closes[i] = bar.Fields[kClose];
      moments[i] = bar.Moment;
    }
    closes.ZigzagHighLow(line, nullptr, /*last_leg=*/1, /*second_pass_percent=*/70,
                         /*wave_mode=*/0, lows, highs, work, smoothed, moments, /*enabled=*/1,
                         /*passes=*/0, kSwing);
    benchmark::DoNotOptimize(line[kBars / 2]);
  }
}
BENCHMARK(BM_ReadSeriesAndZigzag)->Unit(benchmark::kMillisecond);

// What the build adds to the zigzag alone besides the turning points: the four
// series read from the bars, each bar a record of its own.
void BM_ReadBarSeries(benchmark::State& state) {
  Fixture& f = Shared();
  const TTime_Set& h = *f.history;
  TTempArray highs(kBars), lows(kBars), closes(kBars), moments(kBars);
  for (auto _ : state) {
    for (std::int32_t i = 1; i <= kBars; ++i) {
      const TSingle_Time_Set& bar = *h.Bar(i);
      highs[i] = bar.Fields[kHigh];
      lows[i] = bar.Fields[kLow];
      closes[i] = bar.Fields[kClose];
      moments[i] = bar.Moment;
    }
    benchmark::DoNotOptimize(moments[kBars]);
  }
}
BENCHMARK(BM_ReadBarSeries)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pendrel

BENCHMARK_MAIN();
