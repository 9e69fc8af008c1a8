// The chaos tools over 100,000 daily bars, each beside its anchor run in
// the same program:
// - the R/S Hurst run with the overlap "90%", beside a plain loop of the
//   same window statistics (mean, population deviation, range of the
//   cumulative deviations) over a double array; the run also reports its
//   heap allocations per window (allocation_counter.h);
// - the index periodogram of the series, beside a plain loop of the same
//   sine and cosine sums.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

#include "allocation_counter.h"
#include "analysis/chaos/hurst.h"
#include "analysis/chaos/index_periodogram.h"
#include "price/series/temp_array.h"

namespace pendrel {
namespace {

constexpr int kBars = 100000;
constexpr double kDay = 1.0 / 36525;
constexpr int kDivisor = 10;  // "90%"

struct Fixture {
  // The TTempArray series are filled from index 1 and the vectors from 0, so values[i - 1] matches
  // series[i]. The fixed seed repeats the same noise in every run.
  Fixture() : series(kBars), moments(kBars) {
    std::mt19937 engine(7);
    std::normal_distribution<double> noise(0, 1);
    for (int i = 1; i <= kBars; ++i) {
      series[i] = noise(engine);
      // Moments are in centuries, one day (1 / 36525) apart.
      moments[i] = 0.9 + (i - 1) * kDay;
      values.push_back(series[i]);
      times.push_back(moments[i]);
    }
  }
  TTempArray series, moments;
  std::vector<double> values, times;
};

Fixture& Shared() {
  static Fixture f;
  return f;
}

void BM_HurstRescaledRange(benchmark::State& state) {
  Fixture& f = Shared();
  // Counts the windows with the same sizes and divisor as the run, ahead of the timing; it serves
  // only as the divisor of the allocation counter.
  std::int64_t windows = 0;
  for (int n : HurstWindowSizes(kBars))
    windows += static_cast<std::int64_t>(HurstWindowStarts(kBars, n, kDivisor).size());
  THurstData data;
  ComputeHurst(f.series, f.moments[1], f.moments[kBars], THurstAlgorithm::RescaledRange, kDivisor,
               data);  // the lists reach their size once
  // Read after the untimed first run, so the allocations that first size the lists stay out of the
  // figure.
  const std::int64_t before = bench::g_allocations.load();
  for (auto _ : state) {
    ComputeHurst(f.series, f.moments[1], f.moments[kBars], THurstAlgorithm::RescaledRange, kDivisor,
                 data);
    benchmark::DoNotOptimize(data.FHurstAll);
  }
  state.counters["allocations_per_window"] =
      static_cast<double>(bench::g_allocations.load() - before) /
      (static_cast<double>(state.iterations()) * static_cast<double>(windows));
  state.counters["windows"] = static_cast<double>(windows);
}
BENCHMARK(BM_HurstRescaledRange)->Unit(benchmark::kMillisecond);

void BM_PlainRescaledRangeLoop(benchmark::State& state) {
  const std::vector<double>& x = Shared().values;
  const std::vector<int> sizes = HurstWindowSizes(kBars);
  for (auto _ : state) {
    double total = 0;
    for (int n : sizes) {
      // A tenth of the window: n = 100 starts a window every 10 bars. Below n = 10 the division
      // gives 0, and without the floor of 1 the loop over starts would never end.
      const int step = std::max(n / kDivisor, 1);
      double sum_of_results = 0;
      int results = 0;
      for (int start = 0; start < kBars; start += step) {
        // Windows near the end are cut short rather than dropped: with n = 100 the one starting at
        // 99,950 holds 50 values. Those left with 5 or fewer are skipped.
        const int end = std::min(start + n, kBars);
        const int m = end - start;
        if (m <= 5) continue;
        double mean = 0;
        for (int i = start; i < end; ++i) mean += x[static_cast<std::size_t>(i)];
        mean /= m;
        double squares = 0;
        for (int i = start; i < end; ++i) {
          const double d = x[static_cast<std::size_t>(i)] - mean;
          squares += d * d;
        }
        const double sd = std::sqrt(squares / m);
        // The limits start beyond any sum, so the first cumulative deviation sets both, and the
        // zero before it is not part of the range. For 1, 3, 2, 2, 1, 3 the mean is 2, the sums
        // run -1, 0, 0, 0, -1, 0, and the range 1 over a deviation of 0.816 gives 1.22.
        double running = 0, lo = 1e300, hi = -1e300;
        for (int i = start; i < end; ++i) {
          running += x[static_cast<std::size_t>(i)] - mean;
          lo = std::min(lo, running);
          hi = std::max(hi, running);
        }
        // A constant window has neither range nor deviation; leaving it out avoids dividing by
        // zero.
        if (lo < hi && sd != 0) {
          sum_of_results += (hi - lo) / sd;
          ++results;
        }
      }
      // A size counts only with at least three usable windows, which also keeps the mean from
      // dividing by zero.
      if (results >= 3) total += std::log(sum_of_results / results);
    }
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_PlainRescaledRangeLoop)->Unit(benchmark::kMillisecond);

void BM_IndexPeriodogram(benchmark::State& state) {
  Fixture& f = Shared();
  TQoraDoubleList out;
  for (auto _ : state) {
    ComputeIndexPeriodogram(f.series, f.moments, 10, 40000, out);
    benchmark::DoNotOptimize(out.Get(0));
  }
}
BENCHMARK(BM_IndexPeriodogram)->Unit(benchmark::kMillisecond);

void BM_PlainPeriodogramSums(benchmark::State& state) {
  Fixture& f = Shared();
  std::vector<double> out(kIndexPeriodogramCount);
  for (auto _ : state) {
    for (int k = 0; k < kIndexPeriodogramCount; ++k) {
      // Periods are spaced evenly in the logarithm, each about 2.1% longer than the last: k = 0
      // gives 10 days and k = 399 gives 40,000, the limits passed to ComputeIndexPeriodogram. kDay
      // turns them into centuries, the unit of the moments.
      const double period = 10 * std::pow(4000.0, k / 399.0) * kDay;
      double s = 0, c = 0;
      for (int i = 0; i < kBars; ++i) {
        // The angle is reduced to one turn in degrees before it becomes radians. At the first bar,
        // 0.9 centuries hold 3287.25 periods of 10 days, which leaves 90 degrees.
        const double phase = std::fmod(360 * f.times[static_cast<std::size_t>(i)] / period, 360) *
                             std::numbers::pi / 180;
        s += f.values[static_cast<std::size_t>(i)] * std::sin(phase);
        c += f.values[static_cast<std::size_t>(i)] * std::cos(phase);
      }
      // The length of the sine and cosine sums does not depend on where the cycle's phase lies; it
      // is not divided by the number of bars.
      out[static_cast<std::size_t>(k)] = std::sqrt(s * s + c * c);
    }
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_PlainPeriodogramSums)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pendrel

BENCHMARK_MAIN();
