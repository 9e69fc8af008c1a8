// The FAM builder's spectrum preview over 10,000 daily bars: ComputeSpectrum
// (400 periods, the three-point smoothing included) beside a plain loop of
// the same 400 x 10,000 sine and cosine sums over plain arrays. Both report
// their heap allocations per bar (through this program's operator new,
// allocation_counter.h).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <vector>

#include "allocation_counter.h"
#include "foundation/lists/typed_lists.h"
#include "foundation/time/calendar.h"
#include "models/planetary/fam_cycles.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"
#include "price/series/temp_array.h"

namespace pendrel {
namespace {

using bench::g_allocations;

constexpr std::int32_t kBars = 10'000;
constexpr double kDay = 1.0 / 36525;

struct Input {
  TTime_Set history{kBars + 1, kDay};
  std::unique_ptr<TTempArray> series;
  std::vector<double> moments, values;
};

// Daily closes with a 40-day and a 170-day cycle from 1990 on.
Input& Bars() {
  static const std::unique_ptr<Input> input = [] {
    auto in = std::make_unique<Input>();
    in->history.TimeTick = kDay;
    in->series = std::make_unique<TTempArray>(kBars + 1);
    const double first = DateToCenturies(1990, 1, 1, 0);
    for (std::int32_t i = 0; i < kBars; ++i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = first + i * kDay;
      const double v = 100 + 5 * std::sin(2 * std::numbers::pi * i / 40) +
                       3 * std::cos(2 * std::numbers::pi * i / 170);
      for (int f = 0; f < 4; ++f) bar->Fields[static_cast<std::size_t>(f)] = v;
      in->moments.push_back(bar->Moment);
      in->values.push_back(v);
      (*in->series)[i + 1] = v;
      if (!in->history.AddBar(std::move(bar))) std::abort();
    }
    in->history.ComputeTimeRange();
    return in;
  }();
  return *input;
}

void BM_FamComputeSpectrum(benchmark::State& state) {
  Input& in = Bars();
  const TSpectrumRange range = SpectrumRangeOf(in.history);
  TQoraDoubleList spectrum;
  std::int64_t allocations = 0;
  for (auto _ : state) {
    const std::int64_t before = g_allocations.load();
    ComputeSpectrum(in.history, *in.series, kBars, range, spectrum);
    allocations += g_allocations.load() - before;
    benchmark::DoNotOptimize(spectrum.Count());
  }
  state.counters["allocations_per_bar"] =
      static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * kBars);
}
BENCHMARK(BM_FamComputeSpectrum)->Unit(benchmark::kMillisecond);

// The same sums: the phase of every bar at every period, its sine and
// cosine weighted by the value, and the amplitude.
void BM_PlainSpectrumSums(benchmark::State& state) {
  Input& in = Bars();
  const TSpectrumRange range = SpectrumRangeOf(in.history);
  std::vector<double> amplitudes(kSpectrumPeriods);
  constexpr double kRadians = std::numbers::pi / 180;
  for (auto _ : state) {
    for (std::int32_t i = 0; i < kSpectrumPeriods; ++i) {
      const double period =
          range.Shortest * std::exp(std::log(range.Longest / range.Shortest) * i / 399) * kDay;
      double s = 0, c = 0;
      for (std::size_t j = 0; j < in.moments.size(); ++j) {
        const double phase = std::fmod(360 * in.moments[j] / period, 360.0) * kRadians;
        s += in.values[j] * std::sin(phase);
        c += in.values[j] * std::cos(phase);
      }
      amplitudes[static_cast<std::size_t>(i)] = std::hypot(c, s);
    }
    benchmark::DoNotOptimize(amplitudes.data());
  }
}
BENCHMARK(BM_PlainSpectrumSums)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pendrel

BENCHMARK_MAIN();
