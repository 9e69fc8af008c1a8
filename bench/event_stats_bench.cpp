// The Events Information window's 'Optimize Profit' over offsets -20..20
// (820 pairs) for 2,000 occurrences on 100,000 daily bars, beside a plain
// loop of the same GetInvolvedPrices calls and products.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "allocation_counter.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/per_bar/grid_utilities.h"
#include "event_stats/efficiency/simple_strategy.h"
#include "foundation/program/program_flags.h"
#include "foundation/time/calendar.h"
#include "price/history/price_history.h"

namespace pendrel {
namespace {

constexpr int kBars = 100000;
constexpr int kOccurrences = 2000;
constexpr int kRange = 20;

// A random walk of daily bars; occurrences every 50 bars, half a day after
// the bar.
struct Fixture {
  Fixture() {
    std::mt19937 engine(158);
    std::normal_distribution<double> step(0, 1);
    TTime_Set& history = table.History();
    history.TimeTick = DayInCenturies;
    double close = 1000;
    const double first = DateToCenturies(1800, 1, 1, 0);
    for (int i = 0; i < kBars; ++i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = first + i * DayInCenturies;
      const double open = close;
      close = std::max(1.0, close + step(engine));
      bar->Fields[kOpen] = open;
      bar->Fields[kClose] = close;
      bar->Fields[kHigh] = std::max(open, close) + 1;
      bar->Fields[kLow] = std::min(open, close) - 1;
      history.AddBar(std::move(bar));
    }
    history.AfterLoad();
    tester.Table = &table;
    for (int k = 0; k < kOccurrences; ++k)
      tester.Points.emplace_back(first + (25 + 50 * k + 0.5) * DayInCenturies);
    tester.TradeStart = tester.HoldStart = first;
    tester.TradeEnd = tester.HoldEnd = first + (kBars - 1) * DayInCenturies;
    tester.BoxLow = -kRange;
    tester.BoxHigh = kRange;
    tester.BuildLines = false;
    // One search first, so that neither figure pays for the first touch of
    // the bars.
    tester.Optimize(TStrategyCriterion::Profit, {});
  }
  TFindDynamic table;
  TSimpleStrategyTester tester;
};

Fixture& Shared() {
  static Fixture f;
  return f;
}

void BM_OptimizeProfit20(benchmark::State& state) {
  Fixture& f = Shared();
  std::int64_t before = 0;
  for (auto _ : state) {
    before = bench::g_allocations.load();
    f.tester.Optimize(TStrategyCriterion::Profit, {});
    benchmark::DoNotOptimize(f.tester.BuyOffset);
  }
  // The search's own records (820) are the only allocations it makes.
  state.counters["allocations_per_occurrence_and_pair"] =
      static_cast<double>(bench::g_allocations.load() - before - 820) / (kOccurrences * 820.0);
}
BENCHMARK(BM_OptimizeProfit20)->Unit(benchmark::kMillisecond);

// The same interval tests, price calls and products for every pair.
void BM_PlainInvolvedPrices20(benchmark::State& state) {
  Fixture& f = Shared();
  const double step = f.table.History().TimeTick;
  for (auto _ : state) {
    double best = -1e16;
    for (int b = -kRange; b < kRange; ++b)
      for (int s = b + 1; s <= kRange; ++s) {
        double capital = 1;
        for (const TPointInfo& p : f.tester.Points) {
          const double entry = p.Moment + b * step;
          const double exit = p.Moment + s * step;
          if (entry < f.tester.TradeStart || exit > f.tester.TradeEnd) continue;
          std::int32_t bb = 0;
          std::int32_t eb = 0;
          double e = 0;
          double x = 0;
          if (GetInvolvedPrices(f.table, bb, eb, entry, exit, e, x, -1) && e != 0) capital *= x / e;
        }
        best = std::max(best, capital);
      }
    benchmark::DoNotOptimize(best);
  }
}
BENCHMARK(BM_PlainInvolvedPrices20)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pendrel

BENCHMARK_MAIN();
