// The Mesa prediction of order 100 at the end of 100,000 bars (the fit and
// the run of the recursion), beside LAPACK's dgesv on the same system; and
// the Turbo Wavelet projection of 1,000 periods over 50,000 entries, beside
// a plain loop of the same wavelet products over every entry, with its
// allocations per entry.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "allocation_counter.h"
#include "astro_kernel/cycles/wave_forms.h"
#include "models/spectrum/mesa/mesa_prediction.h"
#include "models/spectrum/turbo_wavelet/turbo_wavelet.h"

// Times two library routines, each against a reference computation over the same input.
// NoisySeries reseeds its generator at every call, so both sides of a pair work on equal series,
// built before the timed loop starts. The first pair works at the last bar with the same order.
// The second takes its period bank from WaveletBank and shares one centre and entry range, so a
// change to those constants moves both sides together.
extern "C" void dgesv_(int* n, int* nrhs, double* a, int* lda, int* ipiv, double* b, int* ldb,
                       int* info);

namespace {

constexpr int kBars = 100000;
constexpr int kOrder = 100;

// Bars sit at indices 1..n, so a bar number indexes the vector directly; slot 0 only holds the
// filler 1e10 and must stay out of any sum.
std::vector<double> NoisySeries(int n) {
  std::mt19937 random(5);
  std::normal_distribution<double> noise(0, 1);
  std::vector<double> x(static_cast<std::size_t>(n) + 1, 1e10);
  for (int t = 1; t <= n; ++t)
    x[static_cast<std::size_t>(t)] =
        100 + 10 * std::sin(t / 17.0) + 4 * std::cos(t / 61.0) + noise(random);
  return x;
}

void BM_MesaPredict(benchmark::State& state) {
  const std::vector<double> x = NoisySeries(kBars);
  pendrel::TMesaPrediction fit;
  for (auto _ : state) {
    if (!pendrel::MesaPredict(x, kBars, kOrder, fit)) state.SkipWithError("no prediction");
    benchmark::DoNotOptimize(fit.Values.data());
  }
}
BENCHMARK(BM_MesaPredict)->Unit(benchmark::kMicrosecond);

// The same p x p system, column by column as LAPACK reads it.
void BM_LapackDgesv(benchmark::State& state) {
  const std::vector<double> x = NoisySeries(kBars);
  const int p = kOrder;
  std::vector<double> v;
  // Collects the last 200 bars newest first: v[0] is x[100000] and v[199] is x[99801].
  for (int t = kBars; static_cast<int>(v.size()) < 2 * p; --t)
    v.push_back(x[static_cast<std::size_t>(t)]);
  std::vector<double> a0(static_cast<std::size_t>(p * p));
  std::vector<double> b0(static_cast<std::size_t>(p));
  // Each row sets 100 consecutive bars, oldest first, against the bar that follows them: row 1
  // holds x[99801]..x[99900] with x[99901] on the right, and row 100 has x[100000] on the right.
  for (int i = 1; i <= p; ++i) {
    for (int j = 1; j <= p; ++j)
      a0[static_cast<std::size_t>((j - 1) * p + (i - 1))] =
          v[static_cast<std::size_t>(2 * p - i - j + 1)];
    b0[static_cast<std::size_t>(i - 1)] = v[static_cast<std::size_t>(p - i)];
  }
  std::vector<double> a, b;
  std::vector<int> pivots(static_cast<std::size_t>(p));
  for (auto _ : state) {
    // dgesv overwrites the matrix with its LU factors and the right side with the solution, so
    // both are restored each time; the copying counts in the measured time.
    a = a0;
    b = b0;
    int n = p, one = 1, info = 0;
    dgesv_(&n, &one, a.data(), &n, pivots.data(), b.data(), &n, &info);
    if (info != 0) state.SkipWithError("singular");
    benchmark::DoNotOptimize(b.data());
  }
}
BENCHMARK(BM_LapackDgesv)->Unit(benchmark::kMicrosecond);

// The centre lies inside the bars and the entries run 5,000 past the last bar, so closes may be
// indexed up to the centre but not over the whole entry range.
constexpr int kEntries = 50000;
constexpr int kWaveletBars = 45000;
constexpr int kCentre = 40000;

pendrel::TTurboWaveletSettings WaveletBank() {
  pendrel::TTurboWaveletSettings s;
  s.MinCycle = 10;
  s.MaxCycle = 2000;
  s.Periods = 1000;
  s.Alpha = 5;
  s.Beta = 1;
  return s;
}

void BM_TurboWaveletProjection(benchmark::State& state) {
  const std::vector<double> closes = NoisySeries(kWaveletBars);
  const pendrel::TTurboWaveletSettings s = WaveletBank();
  std::vector<double> curve;
  std::int64_t allocations = 0;
  for (auto _ : state) {
    const std::int64_t before = pendrel::bench::g_allocations.load();
    pendrel::TurboWaveletProjection(closes, kEntries, s, kCentre, 1, kEntries - 1, curve);
    allocations += pendrel::bench::g_allocations.load() - before;
    benchmark::DoNotOptimize(curve.data());
  }
  state.counters["allocations_per_entry"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations()) / kEntries;
}
BENCHMARK(BM_TurboWaveletProjection)->Unit(benchmark::kMillisecond)->Iterations(2);

// Every period's sums over its support, then both wavelets at every entry.
void BM_PlainTurboWaveletLoop(benchmark::State& state) {
  const std::vector<double> closes = NoisySeries(kWaveletBars);
  const pendrel::TTurboWaveletSettings s = WaveletBank();
  std::vector<double> curve(kEntries);
  for (auto _ : state) {
    std::fill(curve.begin(), curve.end(), 1e10);
    for (int k = 1; k <= s.Periods; ++k) {
      // Periods are spaced geometrically: k = 1 gives 10, k = 1000 gives 2000, and each is about
      // 1.0053 times the one before.
      const double p = s.MinCycle * std::pow(s.MaxCycle / s.MinCycle,
                                             static_cast<double>(k - 1) / (s.Periods - 1));
      double from = 0, to = 0;
      pendrel::WaveletSupport(kCentre, p, s.Beta, s.Alpha, from, to);
      double sa = 0, sb = 0;
      // The lower bound keeps the filler in slot 0 out of the sums, and the upper one stops at the
      // centre, so no later close contributes.
      for (long j = std::max(1L, std::lround(from)); j <= std::min<long>(kCentre, std::lround(to));
           ++j) {
        const double x = static_cast<double>(j);
        sa += pendrel::WaveletValue(0, kCentre, x, p, s.Beta, s.Alpha) *
              closes[static_cast<std::size_t>(j)];
        sb += pendrel::WaveletValue(1, kCentre, x, p, s.Beta, s.Alpha) *
              closes[static_cast<std::size_t>(j)];
      }
      for (int i = 1; i < kEntries; ++i) {
        const double x = i;
        const double v = pendrel::WaveletValue(0, kCentre, x, p, s.Beta, s.Alpha) * sa +
                         pendrel::WaveletValue(1, kCentre, x, p, s.Beta, s.Alpha) * sb;
        double& cell = curve[static_cast<std::size_t>(i)];
        // 1e10 marks an entry without a value yet: the first period replaces it and later periods
        // add to it.
        cell = cell == 1e10 ? v : cell + v;
      }
    }
    benchmark::DoNotOptimize(curve.data());
  }
}
// One pass already makes about 100 million WaveletValue calls in the entry loop, so the iteration
// count is fixed.
BENCHMARK(BM_PlainTurboWaveletLoop)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
