// The best picture search's score of one candidate over 5,000 rows
// (ScoreCandidate: the ten-harmonic fit and four correlations) beside a
// plain loop of the same ten-harmonic sums over the fitting rows and the
// fitted values over all rows. Both report their heap allocations per
// candidate (through this program's operator new, allocation_counter.h).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "allocation_counter.h"
#include "models/planetary/planetary_pictures.h"

namespace pendrel {
namespace {

using bench::g_allocations;

constexpr int kRows = 5000;
constexpr double kDay = 1.0 / 36525;

struct Input {
  std::vector<double> values, target, moments;
  TPictureRows rows{1, 3000, 4000, 4000, 4500, 4500, 5000};
};

const Input& Rows() {
  static const Input input = [] {
    Input in;
    in.values.assign(kRows + 1, 1e10);
    in.target.assign(kRows + 1, 1e10);
    in.moments.assign(kRows + 1, 1e10);
    for (int k = 1; k <= kRows; ++k) {
      const double v = std::fmod(1.7 * k, 360.0);
      in.values[static_cast<std::size_t>(k)] = v;
      in.target[static_cast<std::size_t>(k)] =
          std::sin(v * std::numbers::pi / 180) + 0.3 * std::sin(0.01 * k);
      in.moments[static_cast<std::size_t>(k)] = k * kDay;
    }
    return in;
  }();
  return input;
}

void BM_ScoreCandidate(benchmark::State& state) {
  const Input& in = Rows();
  const TPictureSeries series{in.values, in.target, in.moments};
  TPictureScorer scorer;
  TPictureScore score;
  const TPictureFit fit{7, 1};
  // One call to grow the work columns.
  scorer.ScoreCandidate(series, 211, in.rows, fit, true, 0.15, score);
  std::int64_t allocations = 0;
  for (auto _ : state) {
    const std::int64_t before = g_allocations.load();
    benchmark::DoNotOptimize(scorer.ScoreCandidate(series, 211, in.rows, fit, true, 0.15, score));
    allocations += g_allocations.load() - before;
  }
  state.counters["allocations_per_candidate"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ScoreCandidate)->Unit(benchmark::kMicrosecond);

// The anchor: the sums of the fit over rows 1 .. 3000, then the fitted
// value at every row once.
void BM_PlainHarmonicSums(benchmark::State& state) {
  const Input& in = Rows();
  constexpr double kRadians = std::numbers::pi / 180;
  std::vector<double> fitted(kRows + 1);
  for (auto _ : state) {
    double c[20] = {};
    for (int k = 1; k <= 3000; ++k) {
      const double v = in.values[static_cast<std::size_t>(k)];
      const double t = in.target[static_cast<std::size_t>(k)];
      for (int h = 1; h <= 10; ++h) {
        c[2 * h - 2] += t * std::sin(h * v * kRadians);
        c[2 * h - 1] += t * std::cos(h * v * kRadians);
      }
    }
    for (int k = 1; k <= kRows; ++k) {
      const double v = in.values[static_cast<std::size_t>(k)];
      double f = 0;
      for (int h = 1; h <= 10; ++h)
        f += c[2 * h - 2] / 3000 * std::sin(h * v * kRadians) +
             c[2 * h - 1] / 3000 * std::cos(h * v * kRadians);
      fitted[static_cast<std::size_t>(k)] = f;
    }
    benchmark::DoNotOptimize(fitted.data());
  }
}
BENCHMARK(BM_PlainHarmonicSums)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pendrel

BENCHMARK_MAIN();
