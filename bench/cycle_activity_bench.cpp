// The cycle activity: one Morlet row at a 500-item period over 10,000 items,
// beside scipy's fftconvolve of the same kernel with the series
// (bench/spectrum_anchor.py); and the 400-point W-cycle spectrum of that
// activity beside a plain loop of the same sums.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "foundation/lists/typed_lists.h"
#include "models/spectrum/cycle_activity.h"
#include "models/spectrum/qora_spectrum.h"

namespace {

constexpr int kItems = 10'000;
constexpr double kPeriod = 500;
// The W-cycle frame in items: a tenth of the series up to all of it.
constexpr double kFrameMin = 1000;
constexpr double kFrameMax = 10'000;

// The series of the anchor: two cycles and a saw-tooth of small steps.
void FillSeries(pendrel::TQoraSpectrum& series) {
  for (int i = 0; i < kItems; ++i)
    series.Add(std::sin(2 * std::numbers::pi * i / 37.3) +
               0.5 * std::cos(2 * std::numbers::pi * i / 11.1) + 0.001 * ((i * 7919) % 1000));
}

void FillActivity(pendrel::TQoraSpectrum& activity) {
  pendrel::TQoraSpectrum series;
  FillSeries(series);
  pendrel::TQoraDoubleList row;
  pendrel::ComputeCycleActivity(series, 360 / kPeriod, nullptr, row);
  for (std::int32_t i = 0; i < row.Count(); ++i) activity.Add(row.Get(i));
}

void BM_CycleActivity(benchmark::State& state) {
  pendrel::TQoraSpectrum series;
  FillSeries(series);
  pendrel::TQoraDoubleList activity;
  for (auto _ : state) {
    pendrel::ComputeCycleActivity(series, 360 / kPeriod, nullptr, activity);
    benchmark::DoNotOptimize(activity.Get(kItems / 2));
  }
}
BENCHMARK(BM_CycleActivity)->Unit(benchmark::kMillisecond);

void BM_WCycleSpectrum(benchmark::State& state) {
  pendrel::TQoraSpectrum activity;
  FillActivity(activity);
  pendrel::TQoraDoubleList amplitudes;
  for (auto _ : state) {
    pendrel::WCycleAmplitudes(activity, kFrameMin, kFrameMax, 1, amplitudes);
    benchmark::DoNotOptimize(amplitudes.Get(0));
  }
}
BENCHMARK(BM_WCycleSpectrum)->Unit(benchmark::kMillisecond);

// The same 400 amplitudes with one sine and one cosine of the reduced angle
// per item.
void BM_PlainWCycleLoop(benchmark::State& state) {
  pendrel::TQoraSpectrum activity;
  FillActivity(activity);
  std::vector<double> x;
  for (std::int32_t i = 0; i < activity.Count(); ++i) x.push_back(activity.Get(i));
  std::vector<double> out(pendrel::kWCyclePeriods);
  for (auto _ : state) {
    for (int j = 0; j < pendrel::kWCyclePeriods; ++j) {
      const double period = kFrameMin + (kFrameMax - kFrameMin) * j / (pendrel::kWCyclePeriods - 1);
      const double step = 360 / period;
      double s = 0;
      double c = 0;
      for (std::size_t i = 0; i < x.size(); ++i) {
        const double a = std::fmod(static_cast<double>(i) * step, 360.0) * (std::numbers::pi / 180);
        s += x[i] * std::sin(a);
        c += x[i] * std::cos(a);
      }
      out[static_cast<std::size_t>(j)] = std::hypot(s, c);
    }
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_PlainWCycleLoop)->Unit(benchmark::kMillisecond);

}  // namespace
