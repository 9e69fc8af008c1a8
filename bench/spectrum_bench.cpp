// The periodogram's sums: CalculateSpectrum by the plain Fourier method over
// every item (1,800 grid points, 10,000 items, no period short) beside a
// plain loop of the same sums with one sine and cosine per item, and the
// autocovariances of 20,000 items. bench/spectrum_anchor.py times numpy on
// the same series.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "models/spectrum/periodogram.h"

namespace {

// The series both sides compute: two cycles and a saw-tooth of small steps,
// no random numbers, so numpy makes the same values from the same formula.
std::vector<double> BenchSeries(int n) {
  std::vector<double> x(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i)
    x[static_cast<std::size_t>(i)] = std::sin(2 * std::numbers::pi * i / 37.3) +
                                     0.5 * std::cos(2 * std::numbers::pi * i / 11.1) +
                                     0.001 * ((i * 7919) % 1000);
  return x;
}

constexpr int kItems = 10'000;
constexpr int kGrid = 1800;
constexpr double kPeriodMin = 10;
constexpr double kPeriodMax = 2000;

void SetUp(pendrel::TPeriodogram& p, const std::vector<double>& x) {
  for (double v : x) {
    p.SeriesSpectrum.Add(v);
    p.SeriesCopy.Add(v);
  }
  pendrel::TPeriodogramSettings& s = p.Settings;
  s.Quality = kGrid;
  s.PeriodMin = kPeriodMin;
  s.PeriodMax = kPeriodMax;
  s.Unit = 1;
  s.Method = pendrel::kFourierMethod;
  s.MultiFrameMode = pendrel::kAllPointsMode;
  s.CriticalPeriod = 0;
  s.PeriodogramSmoothing = 0;
  s.SeriesStartX = 1;
  s.SeriesEndX = kItems;
}

void BM_CalculateSpectrum(benchmark::State& state) {
  const std::vector<double> x = BenchSeries(kItems);
  for (auto _ : state) {
    state.PauseTiming();
    pendrel::TPeriodogram p;
    SetUp(p, x);
    state.ResumeTiming();
    p.Calculate();
    benchmark::DoNotOptimize(p.SpectrumMax);
  }
}
BENCHMARK(BM_CalculateSpectrum)->Unit(benchmark::kMillisecond);

// The same 1,800 amplitudes with one sine and one cosine of the reduced
// angle per item.
void BM_PlainSpectrumLoop(benchmark::State& state) {
  const std::vector<double> x = BenchSeries(kItems);
  std::vector<double> out(kGrid);
  for (auto _ : state) {
    for (int i = 0; i < kGrid; ++i) {
      const double period = kPeriodMin * std::pow(kPeriodMax / kPeriodMin, i / (kGrid - 1.0));
      const double step = 360 / period;
      double s = 0;
      double c = 0;
      for (int j = 0; j < kItems; ++j) {
        const double a = std::fmod(j * step, 360.0) * (std::numbers::pi / 180);
        s += x[static_cast<std::size_t>(j)] * std::sin(a);
        c += x[static_cast<std::size_t>(j)] * std::cos(a);
      }
      out[static_cast<std::size_t>(i)] = std::hypot(s, c) / std::pow(period, 0.75);
    }
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_PlainSpectrumLoop)->Unit(benchmark::kMillisecond);

void BM_InitAutoCovariation(benchmark::State& state) {
  pendrel::TQoraSpectrum series;
  for (double v : BenchSeries(static_cast<int>(state.range(0)))) series.Add(v);
  for (auto _ : state) {
    series.Init_AutoCovariation(false);
    benchmark::DoNotOptimize(series.AutoCovariation().Get(1));
  }
}
BENCHMARK(BM_InitAutoCovariation)->Arg(20'000)->Unit(benchmark::kMillisecond);

}  // namespace
