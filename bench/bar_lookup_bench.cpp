// The bar at a moment over 10,000 and 1,000,000 one-minute bars with
// nights and weekends: the time axis lookups (nearest entry, entry at or
// before) and the bar lookups, beside std::upper_bound over the same
// moments. Each iteration looks up one of 4096 moments drawn with a fixed
// seed over the whole history.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

#include "price_bench_history.h"

namespace {

using pendrel::TTime_Set;

struct Fixture {
  std::unique_ptr<TTime_Set> history;
  std::vector<double> moments;  // the bars'
  std::vector<double> asked;
};

Fixture& Data(std::int32_t n) {
  static std::map<std::int32_t, Fixture> data;
  Fixture& f = data[n];
  if (!f.history) {
    f.history = pendrel::bench::RandomWalkHistory(n, true);
    TTime_Set& h = *f.history;
    if (h.TimeAxis.Count() < 2) h.BuildTimeAxis(h.LastBarTime);
    for (std::int32_t i = 1; i <= h.BarCount(); ++i) f.moments.push_back(h.Bar(i)->Moment);
    std::mt19937_64 random(7);
    for (int i = 0; i < 4096; ++i)
      f.asked.push_back(h.FirstBarTime + (h.LastBarTime - h.FirstBarTime) *
                                             (static_cast<double>(random() >> 11) * 0x1.0p-53));
  }
  return f;
}

template <typename Lookup>
void Run(benchmark::State& state, Lookup lookup) {
  const Fixture& f = Data(static_cast<std::int32_t>(state.range(0)));
  std::size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(lookup(f, f.asked[k]));
    k = (k + 1) & 4095;
  }
}

void BM_AxisNearest(benchmark::State& state) {
  Run(state, [](const Fixture& f, double t) { return f.history->TimeToAxisIndex(0, t); });
}
void BM_AxisAtOrBefore(benchmark::State& state) {
  Run(state, [](const Fixture& f, double t) { return f.history->TimeToAxisIndex(1, t); });
}
void BM_BarAtOrBefore(benchmark::State& state) {
  Run(state, [](const Fixture& f, double t) { return f.history->BarIndexAtTime(1, t); });
}
void BM_NearestBar(benchmark::State& state) {
  Run(state, [](const Fixture& f, double t) { return f.history->NearestBarIndex(1, t); });
}
// The anchor: a binary search over the bars' moments.
void BM_UpperBound(benchmark::State& state) {
  Run(state, [](const Fixture& f, double t) {
    return std::upper_bound(f.moments.begin(), f.moments.end(), t) - f.moments.begin();
  });
}
BENCHMARK(BM_AxisNearest)->Arg(10'000)->Arg(1'000'000);
BENCHMARK(BM_AxisAtOrBefore)->Arg(10'000)->Arg(1'000'000);
BENCHMARK(BM_BarAtOrBefore)->Arg(10'000)->Arg(1'000'000);
BENCHMARK(BM_NearestBar)->Arg(10'000)->Arg(1'000'000);
BENCHMARK(BM_UpperBound)->Arg(10'000)->Arg(1'000'000);

}  // namespace
