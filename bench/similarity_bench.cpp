// The similar-periods search over a long model, beside its anchor run in the
// same program: the same sums (the key's and the stretch's means, Sxy, Sxx,
// Syy and r) over the same stretches in one plain loop, without classes,
// the time limit or the result list.
//
// The model: 200,000 ticks of a random walk; the key: 51 closes (order 50).
// The search also reports its heap allocations per stretch (through this
// program's operator new, allocation_counter.h): the scan makes none; the
// result list makes some hundreds per search (its items and its sorts).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "allocation_counter.h"
#include "analysis/similarity/similar_periods.h"
#include "foundation/math/uniform_random.h"

namespace pendrel {
namespace {

constexpr int kTicks = 200000;
constexpr int kOrder = 50;
constexpr int kKey = kOrder + 1;
constexpr long kStretches = kTicks - 2 * kKey;

struct Fixture {
  Fixture() {
    std::mt19937 engine(1);
    std::normal_distribution<double> step(0, 1);
    double x = 1000;
    for (int i = 0; i < kTicks; ++i) {
      model.Ticks.push_back({1.0 + i * 2.7e-5, x});
      model.Times.push_back(model.Ticks.back().Time);
      closes.push_back(x);
      x += step(engine);
    }
    model.SetAllClasses(1);
    for (int j = 0; j < kKey; ++j) {
      key_values.push_back(x);
      key.Add(x);
      x += step(engine);
    }
  }
  TSmallTickArray model;
  std::vector<double> closes;
  std::vector<double> key_values;
  TQoraDoubleList key;
};

Fixture& Shared() {
  static Fixture f;
  return f;
}

void BM_SearchSimilarByPrice(benchmark::State& state) {
  Fixture& f = Shared();
  TUniformRandom random;
  TQoraDoubleAndIntList results;
  std::int64_t allocations = 0;
  for (auto _ : state) {
    const std::int64_t before = bench::g_allocations.load();
    SearchSimilarByPrice(f.model, 1, f.key, {true, false}, 75, nullptr, results, 1e10, random);
    allocations += bench::g_allocations.load() - before;
    benchmark::DoNotOptimize(results.Count());
  }
  state.counters["allocations_per_stretch"] =
      static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * kStretches);
}
BENCHMARK(BM_SearchSimilarByPrice)->Unit(benchmark::kMillisecond);

void BM_PlainSimilaritySums(benchmark::State& state) {
  Fixture& f = Shared();
  const double* key = f.key_values.data();
  for (auto _ : state) {
    double best = -2;
    long best_at = -1;
    for (long i = 0; i < kStretches; ++i) {
      const double* y = f.closes.data() + i;
      double kx = 0, hx = 0;
      for (int j = 0; j < kKey; ++j) {
        kx += key[j];
        hx += y[j];
      }
      kx /= kKey;
      hx /= kKey;
      double sxy = 0, sxx = 0, syy = 0;
      for (int j = 0; j < kKey; ++j) {
        const double dx = kx - key[j], dy = hx - y[j];
        sxy += dx * dy;
        sxx += dx * dx;
        syy += dy * dy;
      }
      if (sxx == 0 || syy == 0) continue;
      const double r = sxy / std::sqrt(sxx * syy);
      if (r > best) {
        best = r;
        best_at = i;
      }
    }
    benchmark::DoNotOptimize(best);
    benchmark::DoNotOptimize(best_at);
  }
}
BENCHMARK(BM_PlainSimilaritySums)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pendrel

BENCHMARK_MAIN();
