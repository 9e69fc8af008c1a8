// The intermarket lag correlation of one instrument of 20,000 ticks against
// a history of 20,000 daily bars with W = 2,000 (4,001 lags), beside a plain
// loop of the same pair collection and Pearson sums over double arrays, run
// in the same program. The run also reports its heap allocations per lag
// (allocation_counter.h).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "allocation_counter.h"
#include "analysis/intermarket/lag_correlation.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"

namespace pendrel {
namespace {

constexpr int kBars = 20000;
constexpr int kWindow = 2000;
constexpr double kDay = 1.0 / 36525;

struct Fixture {
  Fixture() : main(kBars + 10, kDay) {
    for (int i = 1; i <= kBars; ++i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = 0.9 + (i - 1) * kDay;
      const double close = 100 + 10 * std::sin(i * 0.013) + 3 * std::sin(i * 0.31);
      bar->Fields[kOpen] = bar->Fields[kHigh] = bar->Fields[kLow] = bar->Fields[kClose] = close;
      main.AddBar(std::move(bar));
    }
    main.ComputeTimeRange();
    main.BuildTimeAxis(main.LastBarTime);
    for (int i = 1; i <= kBars; ++i) {
      const double moment = main.Bar(i)->Moment;
      instrument.Ticks.push_back({moment, 50 + 5 * std::sin((i + 9) * 0.013) + std::cos(i * 0.7)});
      instrument.Times.push_back(moment);
      closes.push_back(main.Bar(i)->Fields[kClose]);
    }
    BuildBarMap(instrument, main);
    run.Window = kWindow;
    run.MaxLag = 10000;
  }
  TTime_Set main;
  TSmallTickArray1 instrument;
  std::vector<double> closes;  // bars 1 .. N at 0 .. N - 1
  TIntermarketRun run;
};

Fixture& Shared() {
  static Fixture f;
  return f;
}

void BM_IntermarketCalculate(benchmark::State& state) {
  Fixture& f = Shared();
  TQoraDoubleList series;
  CalculateIntermarket(f.main, f.run, {&f.instrument}, series);  // the lists reach their size
  const std::int64_t before = bench::g_allocations.load();
  for (auto _ : state) {
    CalculateIntermarket(f.main, f.run, {&f.instrument}, series);
    benchmark::DoNotOptimize(f.instrument.LagResults.Count());
  }
  const double lags = 2.0 * MaxLagOf(f.run) + 1;
  state.counters["allocations_per_lag"] =
      static_cast<double>(bench::g_allocations.load() - before) /
      (static_cast<double>(state.iterations()) * lags);
  state.counters["lags"] = lags;
}
BENCHMARK(BM_IntermarketCalculate)->Unit(benchmark::kMillisecond);

// The anchor: the same pairs collected into two reused arrays and the
// two-pass Pearson sums over them, for every lag.
void BM_PlainLagLoop(benchmark::State& state) {
  Fixture& f = Shared();
  const std::span<const std::int32_t> map = f.instrument.BarMap.Items();
  const int n = f.instrument.Count();
  const int last = kBars, first = kBars - kWindow;
  std::vector<double> x, y;
  x.reserve(static_cast<std::size_t>(n));
  y.reserve(static_cast<std::size_t>(n));
  for (auto _ : state) {
    double total = 0;
    for (int g = -kWindow; g <= kWindow; ++g) {
      x.clear();
      y.clear();
      for (int j = std::max(0, -g); j <= std::min(n - 1, n - 1 - g); ++j) {
        const int b = map[static_cast<std::size_t>(j + g)];
        if (b == -1 || b < first || b > last) continue;
        x.push_back(f.closes[static_cast<std::size_t>(b - 1)]);
        y.push_back(f.instrument.Ticks[static_cast<std::size_t>(j)].Close);
      }
      if (x.size() < 3) continue;
      double mx = 0, my = 0;
      for (std::size_t i = 0; i < x.size(); ++i) {
        mx += x[i];
        my += y[i];
      }
      mx /= static_cast<double>(x.size());
      my /= static_cast<double>(y.size());
      double c = 0, qx = 0, qy = 0;
      for (std::size_t i = 0; i < x.size(); ++i) {
        c += (x[i] - mx) * (y[i] - my);
        qx += (x[i] - mx) * (x[i] - mx);
        qy += (y[i] - my) * (y[i] - my);
      }
      total += c / std::sqrt(qx * qy);
    }
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_PlainLagLoop)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pendrel

BENCHMARK_MAIN();
