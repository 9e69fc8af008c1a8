// The best planetary lines search with its default options (objects 0..9,
// Geo and Helio, harmonics 1..12, subharmonics: 61,200 candidates) on a
// 2,000-bar daily table with 12 active points, beside a plain loop of the
// same arithmetic over arrays: each candidate's bar reads, difference,
// sign, unwrapping and scaling, its range and copies, the visible-copy
// count and the tests of the points on every copy. The search reports its
// heap allocations per bar (allocation_counter.h).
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
#include "models/planetary/best_lines.h"
#include "models/planetary/line_tables.h"
#include "price/history/price_history.h"

namespace pendrel {
namespace {

using bench::g_allocations;

constexpr std::int32_t kBars = 2'000;
constexpr double kPriceLow = 900, kPriceHigh = 1500;

// Ten bodies moving at rates from the Moon's to Pluto's, each with a wobble,
// in both longitudes.
TFindDynamic& Table() {
  // Built on the first call and then shared by both benchmarks; each calls Table() before its
  // timing loop, so filling the bars is never timed.
  static const std::unique_ptr<TFindDynamic> table =
      bench::MakeDailyTable(kBars, [](TDynamicBar& bar, std::int32_t i) {
        const double rates[10] = {0.9856, 13.176, 1.38,  1.2,   0.524,
                                  0.083,  0.033,  0.012, 0.006, 0.004};
        for (int o = 0; o < 10; ++o) {
          // The wobble is 3 degrees either way, and its period grows with the object: 2 * pi * 20,
          // about 126 bars, for object 0 and 2 * pi * 83, about 521 bars, for object 9.
          const double wobble = 3 * std::sin(i / (20.0 + 7 * o));
          bar.Longitudes[static_cast<std::size_t>(o)] =
              DoubleToReal6OrMissing(FloatMod(360, 37 * o + rates[o] * i + wobble));
          // The second longitude runs at nine tenths of the rate, from another start and without
          // the wobble, so the two coordinates give different series for the same pair.
          bar.Arrays[kHelioLongitudeArray][static_cast<std::size_t>(o)] =
              static_cast<float>(FloatMod(360, 11 * o + rates[o] * 0.9 * i));
        }
      });
  return *table;
}

std::vector<LinesPoint> Points() {
  std::vector<LinesPoint> points;
  // Kinds alternate, six of each sign. Bars run from 100 to 1750 and prices from 1000 to 1434.5 (k
  // = 11: 1000 + 412.5 + 22), so each point lies inside the bar and price limits of Options().
  for (int k = 0; k < 12; ++k)
    points.push_back(LinesPoint{100 + 150 * k, static_cast<std::int8_t>(k % 2 ? 1 : -1),
                                1000 + 37.5 * k + (k % 3) * 11});
  return points;
}

TBestLinesOptions Options() {
  TBestLinesOptions o;
  o.FirstBar = 2;
  o.LastBar = kBars - 1;
  o.PriceLow = kPriceLow;
  o.PriceHigh = kPriceHigh;
  return o;
}

void BM_BestLinesSearch(benchmark::State& state) {
  TFindDynamic& table = Table();
  const std::vector<LinesPoint> points = Points();
  std::int64_t allocations = 0, kept = 0, done = 0;
  for (auto _ : state) {
    TBestLinesSearch search(table, Options(), points, std::nullopt);
    std::vector<std::unique_ptr<TLineAbstract>> out;
    // Reserved before the counter is read, so that growth of this vector up to 100,000 lines does
    // not show up as allocations of the search.
    out.reserve(100'000);
    const std::int64_t before = g_allocations.load();
    const TBestLinesResult r = search.Run(out);
    allocations += g_allocations.load() - before;
    kept = r.Important;
    done = r.Done;
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["candidates"] = static_cast<double>(done);
  state.counters["kept"] = static_cast<double>(kept);
  // The divisor is iterations * candidates * bars, so the figure is per bar of one candidate: at
  // 61,200 candidates, 122,400 allocations in a run would show as 0.001.
  state.counters["allocations_per_bar"] =
      static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * done * kBars);
}
BENCHMARK(BM_BestLinesSearch)->Unit(benchmark::kMillisecond);

// The same candidates in the same order, computed into a plain array.
void BM_PlainSearchLoop(benchmark::State& state) {
  TFindDynamic& table = Table();
  const std::vector<LinesPoint> points = Points();
  // One buffer serves all candidates. It is indexed by bar number from 1, as p.Bar is, hence the
  // extra slot.
  std::vector<double> values(kBars + 1);
  const double a = 0.002;
  for (auto _ : state) {
    std::int64_t qualifying = 0, candidates = 0;
    for (int c : {kCoordinateGeo, kCoordinateHelio}) {
      const int code = c == kCoordinateGeo ? 0 : 2;
      // Object 1 has no place in the second coordinate. With i == j allowed, that leaves 45 pairs
      // there against 55 in the first.
      const auto helio_body = [](int o) { return o == 0 || (o >= 2 && o <= 14); };
      for (int i = 0; i < 10; ++i)
        for (int j = i; j < 10; ++j) {
          if (c == kCoordinateHelio && !(helio_body(i) && helio_body(j))) continue;
          // A pair has 34 variants per scale and sign: one for n = 1, and three for each n from 2
          // to 12 (factor 1/n at two densities, factor n at one). 100 pairs * 34 * 2 signs make
          // 6,800 candidates per scale.
          for (int n = 1; n <= 12; ++n)
            for (int t = 0; t <= (n == 1 ? 0 : 1); ++t)
              for (int k = 0; k < kScaleCount; ++k)
                for (int density = 0; density <= (n > 1 && t == 0 ? 1 : 0); ++density)
                  for (int sign : {-1, 1}) {
                    // Counted before the skips below, so candidates without a visible copy are
                    // included.
                    ++candidates;
                    const double factor = t == 0 ? 1.0 / n : n;
                    const double scale = factor * ScaleMultiplier(k);
                    double low = 0, high = 0;
                    bench::PairSeries(table, kBars, i, j, code, sign, scale, values, low, high);
                    const double turn = 360 * ScaleMultiplier(k);
                    // Density 1 occurs only with factor 1/n, so the step becomes n turns: n = 3
                    // spaces the copies 1080 scaled degrees apart instead of 360.
                    const double step = density == 1 ? turn / factor : turn;
                    // Copy x spans low + x * step to high + x * step. The casts cut toward zero,
                    // so the range may take in a copy just outside the prices: with step 360, low
                    // 0 and high 300 it is 1 to 5, though copy 1 ends at 660 and copy 5 starts at
                    // 1800.
                    const auto first = static_cast<std::int64_t>((kPriceLow - high) / step);
                    const auto last = static_cast<std::int64_t>((kPriceHigh - low) / step) + 1;
                    if (last - first > kMostCopySpan) continue;
                    if (bench::VisibleCopies(values, kBars, first, last, step, low, high, kPriceLow,
                                             kPriceHigh) == 0)
                      continue;
                    for (std::int64_t x = first; x <= last; ++x) {
                      int tops = 0, bottoms = 0;
                      for (const LinesPoint& p : points) {
                        const double v =
                            values[static_cast<std::size_t>(p.Bar)] + static_cast<double>(x) * step;
                        // The tolerance is relative to the point's price: a point at 1000 counts
                        // when the copy passes less than 2 away.
                        if (std::abs(p.Price - v) < std::abs(p.Price) * a)
                          (p.Kind > 0 ? tops : bottoms)++;
                      }
                      // Two points of the same kind are needed on one copy; one top and one bottom
                      // do not qualify.
                      if (tops >= 2 || bottoms >= 2) ++qualifying;
                    }
                  }
        }
    }
    benchmark::DoNotOptimize(qualifying);
    benchmark::DoNotOptimize(candidates);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PlainSearchLoop)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pendrel

BENCHMARK_MAIN();
