// The Statistics window's correlation matrix of 20 fields over 100,000
// bars, beside a plain loop of the same Pearson sums over double arrays;
// the "New Moon" point list over 100,000 bars, beside the same kernel
// longitude calls in a plain loop.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "analysis/golden_mean/price_points.h"
#include "analysis/statistics/field_statistics.h"
#include "astro_kernel/chart/body_at_time.h"
#include "foundation/text/packed_dms.h"
#include "foundation/time/calendar.h"
#include "price/history/price_history.h"

namespace pendrel {
namespace {

// Times two library calls, the correlation matrix and the new-moon point list, each against a
// hand-written loop over the same bars. One shared fixture feeds all four benchmarks: it builds
// the history, then copies the field values out of it into plain vectors. The library calls and
// the moon loop read the history, while the Pearson loop reads the copies, so its time contains no
// field look-ups.
constexpr int kBars = 100000;
constexpr int kFields = 20;

// A random walk of OHLCV bars, four hours apart from 1990 on.
struct Fixture {
  Fixture() {
    // The fixed seed repeats the same walk in each run. The draws are taken in the order close,
    // high, low, volume, so reordering them changes the series.
    std::mt19937 engine(167);
    std::normal_distribution<double> step(0, 1);
    double close = 1000;
    const double first = DateToCenturies(1990, 1, 1, 0);
    for (int i = 0; i < kBars; ++i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      // Bar 6 lies one day after bar 0; the 100,000 bars span about 16,667 days, into 2035.
      bar->Moment = first + i * DayInCenturies / 6;
      const double open = close;
      close += step(engine);
      bar->Fields[kOpen] = open;
      bar->Fields[kClose] = close;
      // The absolute value keeps the high at or above both open and close, and the low at or below
      // them.
      bar->Fields[kHigh] = std::max(open, close) + std::fabs(step(engine));
      bar->Fields[kLow] = std::min(open, close) - std::fabs(step(engine));
      bar->Fields[kVolume] = 1000 + 100 * std::fabs(step(engine));
      history.AddBar(std::move(bar));
    }
    history.AfterLoad();
    for (int f = 0; f < kFields; ++f) fields.push_back(f);
    for (int f : fields) {
      series.emplace_back();
      // Bars count from 1 but the vector from 0, so element k holds bar k + 1.
      for (int b = 1; b <= kBars; ++b) series.back().push_back(history.Bar(b)->FieldValue(f));
    }
  }
  TTime_Set history{kBars + 10, DayInCenturies / 6};
  std::vector<int> fields;
  std::vector<std::vector<double>> series;
};

Fixture& Shared() {
  // Built on the first call and kept. Each benchmark calls this before its timed loop, so the
  // set-up is not measured.
  static Fixture f;
  return f;
}

void BM_CorrelationMatrix20(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    const TCorrelationMatrix m = CorrelationMatrix(f.history, f.fields, 0.5);
    benchmark::DoNotOptimize(m.Strong.size());
  }
}
BENCHMARK(BM_CorrelationMatrix20)->Unit(benchmark::kMillisecond);

// The same sums over the series taken once: per pair, the pairs with both
// values, their means, then the products.
void BM_PlainPearsonSums20(benchmark::State& state) {
  Fixture& f = Shared();
  // Declared outside the loops because clear() keeps the capacity: later pairs refill the buffers
  // without allocating.
  std::vector<double> a, b;
  for (auto _ : state) {
    double total = 0;
    // Each unordered pair is taken once: 20 fields give 20 * 19 / 2 = 190 pairs.
    for (std::size_t i = 0; i < f.series.size(); ++i)
      for (std::size_t j = i + 1; j < f.series.size(); ++j) {
        a.clear();
        b.clear();
        for (std::size_t k = 0; k < f.series[i].size(); ++k) {
          const double x = f.series[i][k], y = f.series[j][k];
          // 1e10 marks an absent value. Skipping the bar for both fields keeps a[k] and b[k] on
          // the same bar.
          if (x == 1e10 || y == 1e10) continue;
          a.push_back(x);
          b.push_back(y);
        }
        const auto n = static_cast<double>(a.size());
        // Leaves before the divisions by n, so an empty pair never divides by zero.
        if (a.size() <= 2) continue;
        double ma = 0, mb = 0;
        for (std::size_t k = 0; k < a.size(); ++k) {
          ma += a[k];
          mb += b[k];
        }
        ma /= n;
        mb /= n;
        double c = 0, sa = 0, sb = 0;
        for (std::size_t k = 0; k < a.size(); ++k) {
          c += (a[k] - ma) * (b[k] - mb);
          sa += (a[k] - ma) * (a[k] - ma);
          sb += (b[k] - mb) * (b[k] - mb);
        }
        // A constant field has a zero sum of squares; dividing by it would give NaN and spoil the
        // total.
        if (sa > 0 && sb > 0) total += c / std::sqrt(sa * sb);
      }
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_PlainPearsonSums20)->Unit(benchmark::kMillisecond);

void BM_NewMoonList(benchmark::State& state) {
  Fixture& f = Shared();
  TPointList points;
  for (auto _ : state) {
    ComputePointList(f.history, TPointListKind::NewMoon, points);
    benchmark::DoNotOptimize(points.Bars.size());
  }
  // The size after the last pass, not a sum over the iterations.
  state.counters["new_moons"] = static_cast<double>(points.Bars.size());
}
BENCHMARK(BM_NewMoonList)->Unit(benchmark::kMillisecond);

// The Sun's and the Moon's longitude at every bar.
void BM_PlainMoonCalls(benchmark::State& state) {
  Fixture& f = Shared();
  // Converted once, outside the timing.
  const double latitude = PackedDMSToDecimal(f.history.DLatitude);
  const double longitude = PackedDMSToDecimal(f.history.DLongitude);
  for (auto _ : state) {
    double sum = 0;
    for (int b = 1; b <= kBars; ++b) {
      const double t = f.history.Bar(b)->Moment;
      // The difference is not wrapped to a circle; it only makes both results count in the sum.
      sum += ObjectValueAtTime(1, 0, t, latitude, longitude) -
             ObjectValueAtTime(0, 0, t, latitude, longitude);
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_PlainMoonCalls)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pendrel

BENCHMARK_MAIN();
