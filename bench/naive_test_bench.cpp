// The naive forecast test on 20,000 synthetic bars with 1,000 shifts and
// orders 2..10 (nine straight-line fits and five autoregressions at each
// shift), beside the same fits done by numpy's polyfit and lstsq
// (bench/naive_test_anchor.py, run by run_benches.py on the same series).
// The allocations of a run are counted per shift: the test's work lists
// are members, so after a first run a shift allocates nothing.
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include <benchmark/benchmark.h>

#include "allocation_counter.h"

#include "foundation/math/uniform_random.h"
#include "models/neural/workspace/naive_forecast_test.h"

namespace {

using namespace pendrel;

constexpr std::int32_t kBars = 20'000;
constexpr std::int32_t kLbc = 18'000;
constexpr std::int32_t kShifts = 1'000;

// The anchor makes the same series: a sine with a fixed saw-tooth noise.
std::vector<double> Series() {
  std::vector<double> v;
  for (std::int32_t i = 0; i < kBars; ++i)
    v.push_back(100 + 10 * std::sin(i / 9.0) + (static_cast<double>((i * 7919) % 1000) / 500 - 1));
  return v;
}

class NextBars : public TNaiveShiftSource {
 public:
  std::optional<std::int32_t> Place(std::int32_t shift) override {
    if (kLbc + shift >= kBars - 1) return std::nullopt;
    return kLbc + shift;
  }
};

void BM_NaiveForecastTest(benchmark::State& state) {
  TNaiveForecastTest test;
  test.Modeling = test.Forecasting = Series();
  TNaiveTestOptions o;
  o.MinOrder = 2;
  o.MaxOrder = 10;
  o.Horizon = 1;
  o.Shifts = kShifts;
  NextBars shifts;
  TUniformRandom random;
  benchmark::DoNotOptimize(test.Run(o, kLbc, shifts, random));  // the work lists grow once
  const std::int64_t before = bench::g_allocations.load();
  for (auto _ : state) benchmark::DoNotOptimize(test.Run(o, kLbc, shifts, random));
  state.counters["allocations_per_shift"] =
      static_cast<double>(bench::g_allocations.load() - before) /
      (static_cast<double>(state.iterations()) * (kShifts + 1));
}
BENCHMARK(BM_NaiveForecastTest)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
