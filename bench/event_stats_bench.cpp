// The Events Information window's 'Optimize Profit' over offsets -20..20
// (820 pairs) for 2,000 occurrences on 100,000 daily bars, beside a plain
// loop of the same GetInvolvedPrices calls and products; the hypothesis
// test of a graded event over 100,000 filled bars, beside a plain loop of
// the same CalcEventSeries calls and marked-interval tests.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "allocation_counter.h"
#include "astro_events/engine/event_series.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/per_bar/grid_utilities.h"
#include "event_stats/efficiency/simple_strategy.h"
#include "event_stats/hypotheses/hypothesis_list.h"
#include "events/models/formula_models.h"
#include "foundation/chart/chart_record.h"
#include "foundation/math/real6.h"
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

// 100,000 daily bars whose records hold Mars at 10 degrees a bar; Mars in
// Taurus between 35 and 55 degrees, a graded event, holds on two bars of
// every 36. One bar in four is marked.
struct HypothesisFixture {
  HypothesisFixture() {
    ProgramCharts()[0].ObjectFlags.fill(1);
    table.Reallocate(kBars);
    const double first = DateToCenturies(1800, 1, 1, 0);
    table.SetTimeRange(first, first + (kBars - 1) * DayInCenturies);
    for (std::int32_t b = -kBarsBefore; b <= kBars + kBarsAfter; ++b)
      table.Bar(b)->Longitudes[3] = *DoubleToReal6(std::fmod(10.0 * b + 3.6e6, 360));
    table.BarsFilled = true;
    for (std::int32_t b = 1; b + 9 <= kBars; b += 40) table.MarkedIntervals.push_back({b, b + 9});
    event.SetKind(4);
    event.CM = 0;
    auto& f = *event.Fields<4>();
    f.C0 = 1;
    f.C1 = ObjectSet{3};
    f.C2 = ObjectSet{2};
    f.C4 = 5;
    f.C5 = 25;
    list.Append(event);
  }
  TFindDynamic table;
  TEventDef event;
  THypothesisList list{table};
  TSingleEventsList work;
};

HypothesisFixture& SharedHypotheses() {
  static HypothesisFixture f;
  return f;
}

void BM_HypothesisTestGraded(benchmark::State& state) {
  HypothesisFixture& f = SharedHypotheses();
  std::int64_t before = 0;
  for (auto _ : state) {
    before = bench::g_allocations.load();
    f.list.TestItem(f.list.Item(0), kBars / 4, kBars, f.work, kBars);
    benchmark::DoNotOptimize(f.list.Item(0).Hits);
  }
  state.counters["allocations_per_bar"] =
      static_cast<double>(bench::g_allocations.load() - before) / kBars;
  state.counters["occurrences"] = f.list.Item(0).Occurrences;
}
BENCHMARK(BM_HypothesisTestGraded)->Unit(benchmark::kMillisecond);

// The same calls and interval tests, written out.
void BM_PlainGradedLoop(benchmark::State& state) {
  HypothesisFixture& f = SharedHypotheses();
  for (auto _ : state) {
    std::int32_t occurrences = 0, hits = 0;
    for (std::int32_t b = 1; b <= kBars; ++b) {
      EventCall call;
      if (!f.table.BarCall(b, 0, call)) continue;
      EventSeriesSums sums;
      if (CalcEventSeries(f.event, call, nullptr, sums) == 0) continue;
      ++occurrences;
      if (f.table.InMarkedInterval(b)) ++hits;
    }
    benchmark::DoNotOptimize(occurrences);
    benchmark::DoNotOptimize(hits);
  }
}
BENCHMARK(BM_PlainGradedLoop)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pendrel

BENCHMARK_MAIN();
