// The Events Information window's 'Optimize Profit' over offsets -20..20
// (820 pairs) for 2,000 occurrences on 100,000 daily bars, beside a plain
// loop of the same GetInvolvedPrices calls and products; the hypothesis
// test of a graded event over 100,000 filled bars, beside a plain loop of
// the same CalcEventSeries calls and marked-interval tests; and the
// efficiency test's profile in "Time" mode with K = 100 over 20,000
// occurrences on 200,000 hourly bars, beside a plain loop of the same four
// price lookups per offset and occurrence; the events formula's profile in
// 'Trade Days' with K = 100 over 10,000 event bars of 200,000 slots, beside
// a plain loop of the same price lookup per offset and event bar. The
// ZezudUvovuv date list: the
// ALL CULMINATIONS sort of 200,000 occurrences of four events beside
// std::stable_sort of the same (moment, text) pairs, and the graded
// interval listing over 1,000,000 bars beside the same CalcEventSeries
// calls; each reports the ratio of the two times of one run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "astro_events/engine/event_series.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/per_bar/grid_utilities.h"
#include "astro_events/per_bar/weight_arrays.h"
#include "event_stats/efficiency/efficiency_test.h"
#include "event_stats/efficiency/formula_test.h"
#include "event_stats/efficiency/simple_strategy.h"
#include "event_stats/hypotheses/hypothesis_list.h"
#include "event_stats/zezuduvovuv/date_list.h"
#include "events/models/formula_models.h"
#include "foundation/chart/chart_record.h"
#include "foundation/lists/pair_lists.h"
#include "foundation/math/real6.h"
#include "foundation/math/uniform_random.h"
#include "foundation/program/program_flags.h"
#include "foundation/time/calendar.h"
#include "price/history/price_history.h"

namespace pendrel {
namespace {

// `bars` bars of a random walk of the Close from 1000 (at least 1), one every
// `interval` from `first`, each opening at the Close before it.
void AddRandomWalk(TTime_Set& history, int bars, double first, double interval, unsigned seed) {
  std::mt19937 engine(seed);
  std::normal_distribution<double> step(0, 1);
  history.TimeTick = interval;
  double close = 1000;
  for (int i = 0; i < bars; ++i) {
    auto bar = std::make_unique<TSingle_Time_Set>();
    bar->Moment = first + i * interval;
    const double open = close;
    close = std::max(1.0, close + step(engine));
    bar->Fields[kOpen] = open;
    bar->Fields[kClose] = close;
    bar->Fields[kHigh] = std::max(open, close) + 1;
    bar->Fields[kLow] = std::min(open, close) - 1;
    history.AddBar(std::move(bar));
  }
  history.AfterLoad();
}

// Mars in Taurus between 35 and 55 degrees, a graded event.
TEventDef MarsInTaurus() {
  TEventDef event;
  event.SetKind(4);
  event.CM = 0;
  auto& f = *event.Fields<4>();
  f.C0 = 1;
  f.C1 = ObjectSet{3};
  f.C2 = ObjectSet{2};
  f.C4 = 5;
  f.C5 = 25;
  return event;
}

constexpr int kBars = 100000;
constexpr int kOccurrences = 2000;
constexpr int kRange = 20;

// A random walk of daily bars; occurrences every 50 bars, half a day after
// the bar.
struct Fixture {
  Fixture() {
    const double first = DateToCenturies(1800, 1, 1, 0);
    AddRandomWalk(table.History(), kBars, first, DayInCenturies, 158);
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
    event = MarsInTaurus();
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

constexpr int kHourlyBars = 200000;
constexpr int kProfileOccurrences = 20000;
constexpr int kInterval = 100;

// A random walk of hourly bars; an occurrence every 10 bars, a quarter of
// an hour after the bar. The per-bar table spans the history in 2,000
// slots (the profile needs 2K of them).
struct ProfileFixture {
  ProfileFixture() : test(table) {
    const double hour = DayInCenturies / 24;
    const double first = DateToCenturies(1990, 1, 1, 0);
    AddRandomWalk(table.History(), kHourlyBars, first, hour, 159);
    table.Reallocate(2000);
    table.SetTimeRange(first, first + (kHourlyBars - 1) * hour);
    test.Event.CM = 1;
    test.K = kInterval;
    test.ResetIntervalToHistory();
    for (int k = 0; k < kProfileOccurrences; ++k) {
      TEventHit hit;
      hit.CM = 1;
      hit.Moment = first + (200 + 10 * k + 0.25) * hour;
      test.Hits.Add(hit);
    }
    ProgramRandom().Seed(159);
    test.MakeControlMoments(ProgramRandom());
    for (const std::string& text : test.ControlMoments[0])
      control.push_back(std::strtod(text.c_str(), nullptr));
    test.ComputeProfile(nullptr);
  }
  TFindDynamic table;
  TEfficiencyTest test;
  std::vector<double> control;
};

ProfileFixture& SharedProfile() {
  static ProfileFixture f;
  return f;
}

void BM_EfficiencyProfileTime100(benchmark::State& state) {
  ProfileFixture& f = SharedProfile();
  std::int64_t before = 0;
  for (auto _ : state) {
    before = bench::g_allocations.load();
    f.test.ComputeProfile([](std::int32_t) { return true; });
    benchmark::DoNotOptimize(f.test.Profile[1]);
  }
  // One change series per occurrence (the series and its values: two
  // allocations), the moment and price lists and the callback are made once
  // per computation; nothing is made per offset.
  const double per_computation = static_cast<double>(bench::g_allocations.load() - before);
  state.counters["allocations_per_offset_beyond_the_series"] =
      (per_computation - 2.0 * kProfileOccurrences) / (2 * kInterval + 1);
}
BENCHMARK(BM_EfficiencyProfileTime100)->Unit(benchmark::kMillisecond);

// The four lookups of each offset and occurrence: the price after k bar
// intervals and at the occurrence, and the same at its control moment.
void BM_PlainProfileLookups100(benchmark::State& state) {
  ProfileFixture& f = SharedProfile();
  const TTime_Set& history = f.table.History();
  const double step = history.TimeTick;
  for (auto _ : state) {
    double sum = 0;
    for (int k = -kInterval; k <= kInterval; ++k)
      for (std::size_t i = 0; i < f.test.Moments.size(); ++i) {
        const double m = f.test.Moments[i];
        const double c = f.control[i];
        sum +=
            history.FieldValueAtBarTime(3, 1, m + k * step) - history.FieldValueAtBarTime(3, 1, m) +
            history.FieldValueAtBarTime(3, 1, c + k * step) - history.FieldValueAtBarTime(3, 1, c);
      }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_PlainProfileLookups100)->Unit(benchmark::kMillisecond);

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Four events of 50,000 occurrences each, every event's list in moment
// order as its search finds them, one after the other: the date list of
// ALL CULMINATIONS before its sort. The texts are of the list's length.
constexpr int kCulminationEvents = 4;
constexpr int kCulminationsPerEvent = 50000;

std::vector<std::pair<double, std::string>> CulminationItems() {
  std::vector<std::pair<double, std::string>> items;
  const double first = DateToCenturies(1900, 1, 1, 0);
  for (int e = 0; e < kCulminationEvents; ++e) {
    const double period = (7.0 + 3.0 * e) * DayInCenturies;
    for (int k = 0; k < kCulminationsPerEvent; ++k)
      items.emplace_back(first + (0.37 * e + k) * period,
                         "01.01.1900  00:00" + std::string(1, '\0') + "     Event " +
                             std::to_string(e) + " " + std::string(40, 'x'));
  }
  return items;
}

void BM_AllCulminationsSort200k(benchmark::State& state) {
  const std::vector<std::pair<double, std::string>> items = CulminationItems();
  double sort_seconds = 0, stable_seconds = 0;
  for (auto _ : state) {
    // The lists are filled outside the timed parts: the sorts are compared.
    TQoraDoubleAndStringList list;
    for (const auto& [moment, text] : items) list.Add(text, moment, 0, 0, 0);
    std::vector<std::pair<double, std::string>> pairs = items;
    auto start = std::chrono::steady_clock::now();
    list.SortByValue(-1, nullptr);
    sort_seconds += Seconds(start);
    benchmark::DoNotOptimize(list.Get(0).Value);
    start = std::chrono::steady_clock::now();
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    stable_seconds += Seconds(start);
    benchmark::DoNotOptimize(pairs.front().first);
  }
  state.counters["date_list_ms"] = 1000 * sort_seconds / static_cast<double>(state.iterations());
  state.counters["stable_sort_ms"] =
      1000 * stable_seconds / static_cast<double>(state.iterations());
  state.counters["ratio"] = sort_seconds / stable_seconds;
}
BENCHMARK(BM_AllCulminationsSort200k)->Unit(benchmark::kMillisecond);

// 1,000,000 daily bars whose records hold Mars at 1 degree a bar: Mars in
// Taurus between 35 and 55 degrees holds on 21 bars of every 360, so some
// 2,800 intervals close.
constexpr int kListingBars = 1000000;

struct ListingFixture {
  ListingFixture() {
    ProgramCharts()[0].ObjectFlags.fill(1);
    table.Reallocate(kListingBars);
    const double first = DateToCenturies(1000, 1, 1, 0);
    table.History().TimeTick = DayInCenturies;
    table.SetTimeRange(first, first + (kListingBars - 1) * DayInCenturies);
    for (std::int32_t b = -kBarsBefore; b <= kListingBars + kBarsAfter; ++b)
      table.Bar(b)->Longitudes[3] = *DoubleToReal6(std::fmod(1.0 * b + 3.6e6, 360));
    table.BarsFilled = true;
    event = MarsInTaurus();
    model.Add(event, true);
  }
  TFindDynamic table;
  TEventDef event;
  TEventsList model;
};

void BM_GradedIntervalListing1M(benchmark::State& state) {
  static ListingFixture f;
  TDateListBuilder builder(f.model, f.table);
  builder.Build(0, 2);  // the lines' first growth is not timed
  double listing_seconds = 0, plain_seconds = 0;
  std::int64_t allocations = 0;
  for (auto _ : state) {
    const std::int64_t before = bench::g_allocations.load();
    auto start = std::chrono::steady_clock::now();
    builder.Build(0, 2);
    listing_seconds += Seconds(start);
    allocations += bench::g_allocations.load() - before;
    benchmark::DoNotOptimize(builder.Lines.size());
    start = std::chrono::steady_clock::now();
    std::int32_t held = 0;
    double sum = 0;
    for (std::int32_t b = 1; b <= kListingBars; ++b) {
      EventCall call;
      if (!f.table.BarCall(b, 0, call)) continue;
      EventSeriesSums sums;
      if (CalcEventSeries(f.event, call, nullptr, sums) != 0) {
        ++held;
        sum += static_cast<double>(sums.Sum1);
      }
    }
    plain_seconds += Seconds(start);
    benchmark::DoNotOptimize(held);
    benchmark::DoNotOptimize(sum);
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["lines"] = static_cast<double>(builder.Lines.size());
  state.counters["ratio"] = listing_seconds / plain_seconds;
  state.counters["allocations_per_bar"] = static_cast<double>(allocations) / runs / kListingBars;
  state.counters["allocations_per_line"] =
      static_cast<double>(allocations) / runs / static_cast<double>(builder.Lines.size());
}
BENCHMARK(BM_GradedIntervalListing1M)->Unit(benchmark::kMillisecond)->Iterations(3);

constexpr int kFormulaSlots = 200000;
constexpr int kEventBars = 10000;

// A random walk of 200,000 hourly bars, one per-bar slot each; the formula
// holds at every 20th slot from slot 110.
struct FormulaFixture {
  FormulaFixture() : test(table) {
    const double hour = DayInCenturies / 24;
    const double first = DateToCenturies(1990, 1, 1, 0);
    AddRandomWalk(table.History(), kFormulaSlots, first, hour, 160);
    table.Reallocate(kFormulaSlots);
    table.SetTimeRange(first, first + (kFormulaSlots - 1) * hour);
    std::vector<float>& result = table.WeightArrays[kModelCurveArray].Values;
    result.assign(static_cast<std::size_t>(table.Positions()) + 2, 0);
    for (int k = 0; k < kEventBars; ++k) result[static_cast<std::size_t>(110 + 20 * k)] = 1;
    test.K = kInterval;
    test.Mode = TFormulaOffsetMode::TradeDays;
    test.ResetTestedInterval();
    test.FindEventBars();
    for (std::int32_t i = 1; i <= table.Positions(); ++i)
      if (test.Flags[static_cast<std::size_t>(i)] != 0) moments.push_back(table.TimeOfBar(i));
    test.ComputeProfile(nullptr);
  }
  TFindDynamic table;
  TFormulaEfficiencyTest test;
  std::vector<double> moments;
};

FormulaFixture& SharedFormula() {
  static FormulaFixture f;
  return f;
}

void BM_FormulaProfileTradeDays100(benchmark::State& state) {
  FormulaFixture& f = SharedFormula();
  std::int64_t before = 0;
  for (auto _ : state) {
    before = bench::g_allocations.load();
    f.test.ComputeProfile([](std::int32_t) { return true; });
    benchmark::DoNotOptimize(f.test.Profile[1]);
  }
  // One change series per event bar (two allocations), the series and move
  // slots and the callback once per computation; nothing per offset.
  const double per_computation = static_cast<double>(bench::g_allocations.load() - before);
  state.counters["allocations_per_offset_beyond_the_series"] =
      (per_computation - 2.0 * kEventBars) / (2 * kInterval + 1);
}
BENCHMARK(BM_FormulaProfileTradeDays100)->Unit(benchmark::kMillisecond);

// The lookup of each offset and event bar: the Close k bars on from the bar
// nearest to it, as a ratio to the Close of that bar.
void BM_PlainFormulaLookups100(benchmark::State& state) {
  FormulaFixture& f = SharedFormula();
  const TTime_Set& history = f.table.History();
  for (auto _ : state) {
    double sum = 0;
    for (int k = -kInterval; k <= kInterval; ++k)
      for (const double t : f.moments) sum += history.FieldValueAtBarOffset(3, 0, k, t);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_PlainFormulaLookups100)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pendrel

BENCHMARK_MAIN();
