// The wavelet diagram: 500 Morlet rows (periods 10 to 1,000 items, linear)
// over 10,000 items, amplitudes and phases, beside scipy's fftconvolve of the
// same 500 kernels with the series (bench/spectrum_anchor.py).
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <string>

#include "foundation/time/calendar.h"
#include "models/spectrum/wavelet_diagram.h"

namespace {

constexpr int kItems = 10'000;
constexpr int kRows = 500;

// The series of the anchor: two cycles and a saw-tooth of small steps.
void Fill(pendrel::TWaveletDiagram& d) {
  for (int i = 0; i < kItems; ++i)
    d.Series.Add(std::sin(2 * std::numbers::pi * i / 37.3) +
                 0.5 * std::cos(2 * std::numbers::pi * i / 11.1) + 0.001 * ((i * 7919) % 1000));
  d.T0 = 1;
  d.T1 = 1 + (kItems - 1) * pendrel::kDaysToCenturies;
  d.BarInterval = pendrel::kDaysToCenturies;
  d.MinPeriod = 10 * pendrel::kDaysToCenturies;
  d.MaxPeriod = 1000 * pendrel::kDaysToCenturies;
}

void BM_WaveletRows(benchmark::State& state) {
  pendrel::TWaveletDiagram d;
  Fill(d);
  std::string message;
  for (auto _ : state) {
    d.Calculate(kRows, nullptr, nullptr, message);
    benchmark::DoNotOptimize(d.AmpMax);
  }
}
BENCHMARK(BM_WaveletRows)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
