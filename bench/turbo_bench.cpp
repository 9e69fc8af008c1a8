// The turbo spectrum: ComputeSpectrum over 501 geometric periods (12 to
// 1,000 bars, windows of three periods) before bar 5,000, beside a plain loop
// of the same sine and cosine sums with one SinDeg and CosDeg per bar.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "foundation/math/angle_math.h"
#include "models/spectrum/turbo_spectrum.h"
#include "price/series/temp_array.h"

namespace {

// Times the engine's spectrum at the last bar of a synthetic two-cycle series, then a direct loop
// that builds the same period grid and sums each period's window bar by bar. Both take their
// series from one function and their limits from these constants, so a change here moves both
// sides together.
constexpr int kBars = 5000;
constexpr int kSteps = 500;
constexpr double kMin = 12;
constexpr double kMax = 1000;
constexpr double kWindow = 3;

pendrel::TTempArray BenchSeries() {
  pendrel::TTempArray x(kBars);
  // Filled from index 1, the lowest bar the loop below reads.
  for (int j = 1; j <= kBars; ++j)
    x[j] = std::sin(2 * std::numbers::pi * j / 37.3) +
           0.5 * std::cos(2 * std::numbers::pi * j / 111.1);
  return x;
}

void BM_TurboComputeSpectrum(benchmark::State& state) {
  const pendrel::TTempArray x = BenchSeries();
  pendrel::TTurboSpectrum engine(nullptr, kBars);
  for (auto _ : state) {
    engine.ComputeSpectrum(kBars, x, kWindow, 0, kMin, kMax, kSteps);
    benchmark::DoNotOptimize(engine.Peaks.Count());
  }
}
BENCHMARK(BM_TurboComputeSpectrum)->Unit(benchmark::kMillisecond);

void BM_PlainTurboLoop(benchmark::State& state) {
  const pendrel::TTempArray x = BenchSeries();
  // The history length also caps the longest period: a divisor of 10 would give 5000 / 10 = 500
  // instead of 1,000.
  const double max = std::min(kMax, kBars / pendrel::TurboSettings().TurboHistoryDivMaxPeriod);
  for (auto _ : state) {
    double total = 0;
    for (int i = 0; i <= kSteps; ++i) {
      // Equal ratios between steps: i = 0 gives 12 and i = 500 gives max.
      const double period = kMin * std::pow(max / kMin, static_cast<double>(i) / kSteps);
      // Period 12 reaches back 36 bars to 4964; the lower bound of 1 stops long windows at the
      // first bar.
      const int first = std::max(1, kBars - static_cast<int>(std::nearbyint(period * kWindow)));
      double s = 0;
      double c = 0;
      for (int j = first; j <= kBars; ++j) {
        const double phase = pendrel::FloatMod(360, j * 360 / period);
        s += pendrel::SinDeg(phase) * x[j];
        c += pendrel::CosDeg(phase) * x[j];
      }
      total += std::hypot(s, c);
    }
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_PlainTurboLoop)->Unit(benchmark::kMillisecond);

}  // namespace
