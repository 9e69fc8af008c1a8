// The planetary lines optimization with "Max Multiply" 5 (19,440 lines) on a
// 2,000-bar daily table with three filtered waves, beside a plain loop of
// the same value, copy and tolerance arithmetic over arrays: each line's
// bar reads, difference, sign, unwrapping and scaling, its range and
// copies with the visible-copy count, and the touch test of every turning point on every copy. The
// search reports its heap allocations per bar (allocation_counter.h).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "allocation_counter.h"
#include "astro_events/engine/event_value.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/real6.h"
#include "foundation/time/calendar.h"
#include "line_search_bench.h"
#include "models/planetary/line_tables.h"
#include "models/planetary/lines_optimization.h"
#include "price/history/price_history.h"

namespace pendrel {
namespace {

using bench::g_allocations;

constexpr std::int32_t kBars = 2'000;
constexpr double kLow = 900, kHigh = 1500;

// Fifteen bodies moving at rates from the Moon's to Pluto's, each with a
// wobble.
TFindDynamic& Table() {
  static const std::unique_ptr<TFindDynamic> table =
      bench::MakeDailyTable(kBars, [](TDynamicBar& bar, std::int32_t i) {
        for (int o = 0; o < 15; ++o) {
          const double rate = 13.2 / (1 + o * o * 0.7);
          bar.Longitudes[static_cast<std::size_t>(o)] = DoubleToReal6OrMissing(
              FloatMod(360, 23 * o + rate * i + 3 * std::sin(i / (20.0 + 7 * o))));
        }
      });
  return *table;
}

// Three waves' turning points: swings of 40, 90 and 200 bars.
std::vector<std::vector<WavePoint>> Waves() {
  std::vector<std::vector<WavePoint>> waves;
  for (int period : {40, 90, 200}) {
    std::vector<WavePoint> points;
    for (int bar = period / 2; bar < kBars; bar += period / 2)
      points.push_back(WavePoint{bar, static_cast<std::int8_t>((bar / (period / 2)) % 2 ? 1 : -1),
                                 1200 + 150 * std::sin(bar / 97.0)});
    waves.push_back(std::move(points));
  }
  return waves;
}

TLinesOptimizationOptions Options() {
  TLinesOptimizationOptions o;
  o.PriceLow = kLow;
  o.PriceHigh = kHigh;
  return o;
}

void BM_LinesOptimization(benchmark::State& state) {
  TFindDynamic& table = Table();
  std::int64_t allocations = 0, kept = 0, done = 0;
  for (auto _ : state) {
    TLinesOptimization search(table, Options(), Waves());
    std::vector<std::unique_ptr<TPlanetsLine>> out;
    out.reserve(20'000);
    const std::int64_t before = g_allocations.load();
    const TLinesOptimizationResult r = search.Run(out);
    allocations += g_allocations.load() - before;
    kept = static_cast<std::int64_t>(out.size());
    done = r.Done;
  }
  state.counters["lines"] = static_cast<double>(done);
  state.counters["kept"] = static_cast<double>(kept);
  state.counters["allocations_per_bar"] =
      static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * done * kBars);
}
BENCHMARK(BM_LinesOptimization)->Unit(benchmark::kMillisecond);

void BM_PlainOptimizationLoop(benchmark::State& state) {
  TFindDynamic& table = Table();
  std::vector<WavePoint> points;
  for (const auto& w : Waves()) points.insert(points.end(), w.begin(), w.end());
  std::vector<double> values(kBars + 1);
  const double e = 0.001;
  for (auto _ : state) {
    std::int64_t accepted = 0;
    for (int a = 0; a < 15; ++a)
      for (int b = a; b < 15; ++b)
        for (int h = 1; h <= 5; ++h)
          for (int mode = 0; mode <= (h >= 2 ? 1 : 0); ++mode)
            for (int k = 0; k < kScaleCount; ++k)
              for (int sign : {-1, 1}) {
                const double scale = (mode == 0 ? 1.0 / h : h) * ScaleMultiplier(k);
                double low = 0, high = 0;
                bench::PairSeries(table, kBars, a, b, 0, sign, scale, values, low, high);
                const double step = 360 * ScaleMultiplier(k);
                const auto first = static_cast<std::int64_t>((kLow - high) / step);
                const auto last = static_cast<std::int64_t>((kHigh - low) / step) + 1;
                // The visible copies, counted as a line counts them for its
                // status text when it has at most 200.
                if (last - first <= kMostCopySpan)
                  accepted += bench::VisibleCopies(values, kBars, first, last, step, low, high,
                                                   kLow, kHigh);
                // The copies each point can touch, from its value.
                for (const WavePoint& p : points) {
                  const double base = values[static_cast<std::size_t>(p.Bar)];
                  const double tolerance = std::abs(p.Value) * e;
                  const auto from = std::max(
                      first,
                      static_cast<std::int64_t>(std::floor((p.Value - base - tolerance) / step)));
                  const auto to = std::min(
                      last,
                      static_cast<std::int64_t>(std::ceil((p.Value - base + tolerance) / step)));
                  for (std::int64_t c = from; c <= to; ++c)
                    if (std::abs(p.Value - (base + static_cast<double>(c) * step)) < tolerance)
                      ++accepted;
                }
              }
    benchmark::DoNotOptimize(accepted);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PlainOptimizationLoop)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pendrel

BENCHMARK_MAIN();
