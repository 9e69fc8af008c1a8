// The similar-periods search over a long model, beside its anchor run in the
// same program: the same sums (the key's and the stretch's means, Sxy, Sxx,
// Syy and r) over the same stretches in one plain loop, without classes,
// the time limit or the result list.
//
// The back test on 1,000 daily bars with the default lists (self
// similarity, order and committee from each list), beside the same search
// and committee calls made directly over the same drawn bars: what the
// test adds is the drawing of bars, the scoring and the report's lists.
//
// The model: 200,000 ticks of a random walk; the key: 51 closes (order 50).
// The search also reports its heap allocations per stretch (through this
// program's operator new, allocation_counter.h): the scan makes none; the
// result list makes some hundreds per search (its items and its sorts).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "allocation_counter.h"
#include "analysis/similarity/similar_periods.h"
#include "analysis/similarity/similarity_back_test.h"
#include "foundation/math/uniform_random.h"
#include "foundation/time/calendar.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"

namespace pendrel {
namespace {

constexpr int kTicks = 200000;
constexpr int kOrder = 50;
constexpr int kKey = kOrder + 1;
constexpr long kStretches = kTicks - 2 * kKey;

struct Fixture {
  Fixture() {
    std::mt19937 engine(1);
    std::normal_distribution<double> step(0, 1);
    double x = 1000;
    for (int i = 0; i < kTicks; ++i) {
      model.Ticks.push_back({1.0 + i * 2.7e-5, x});
      model.Times.push_back(model.Ticks.back().Time);
      closes.push_back(x);
      x += step(engine);
    }
    model.SetAllClasses(1);
    for (int j = 0; j < kKey; ++j) {
      key_values.push_back(x);
      key.Add(x);
      x += step(engine);
    }
  }
  TSmallTickArray model;
  std::vector<double> closes;
  std::vector<double> key_values;
  TQoraDoubleList key;
};

Fixture& Shared() {
  static Fixture f;
  return f;
}

void BM_SearchSimilarByPrice(benchmark::State& state) {
  Fixture& f = Shared();
  TUniformRandom random;
  TQoraDoubleAndIntList results;
  std::int64_t allocations = 0;
  for (auto _ : state) {
    const std::int64_t before = bench::g_allocations.load();
    SearchSimilarByPrice(f.model, 1, f.key, {true, false}, 75, nullptr, results, 1e10, random);
    allocations += bench::g_allocations.load() - before;
    benchmark::DoNotOptimize(results.Count());
  }
  state.counters["allocations_per_stretch"] =
      static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * kStretches);
}
BENCHMARK(BM_SearchSimilarByPrice)->Unit(benchmark::kMillisecond);

void BM_PlainSimilaritySums(benchmark::State& state) {
  Fixture& f = Shared();
  const double* key = f.key_values.data();
  for (auto _ : state) {
    double best = -2;
    long best_at = -1;
    for (long i = 0; i < kStretches; ++i) {
      const double* y = f.closes.data() + i;
      double kx = 0, hx = 0;
      for (int j = 0; j < kKey; ++j) {
        kx += key[j];
        hx += y[j];
      }
      kx /= kKey;
      hx /= kKey;
      double sxy = 0, sxx = 0, syy = 0;
      for (int j = 0; j < kKey; ++j) {
        const double dx = kx - key[j], dy = hx - y[j];
        sxy += dx * dy;
        sxx += dx * dx;
        syy += dy * dy;
      }
      if (sxx == 0 || syy == 0) continue;
      const double r = sxy / std::sqrt(sxx * syy);
      if (r > best) {
        best = r;
        best_at = i;
      }
    }
    benchmark::DoNotOptimize(best);
    benchmark::DoNotOptimize(best_at);
  }
}
BENCHMARK(BM_PlainSimilaritySums)->Unit(benchmark::kMillisecond);

constexpr int kBackTestBars = 1000;

// 1,000 weekday bars of a random walk with 60 days of axis beyond them, and
// a finder on the history itself.
struct BackTestFixture {
  BackTestFixture() : history(5000, DayInCenturies) {
    std::mt19937 engine(7);
    std::normal_distribution<double> step(0, 1);
    double x = 1000, day = DateToCenturies(2003, 1, 6, 14.5);
    for (int i = 0; i < kBackTestBars; ++i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = day;
      for (int f = 0; f < 4; ++f) bar->Fields[static_cast<std::size_t>(f)] = x;
      history.AddBar(std::move(bar));
      x += step(engine);
      day += (i % 5 == 4 ? 3 : 1) * DayInCenturies;
    }
    history.AfterLoad();
    history.BuildTimeAxis(history.Bar(kBackTestBars)->Moment + 60 * DayInCenturies);
  }
  std::unique_ptr<TSimilarityFinder> Finder(TUniformRandom& random) const {
    auto finder = std::make_unique<TSimilarityFinder>(history, nullptr, random);
    TDownload_From_File self;
    self.Kind = 3;
    bool downloaded = false;
    LoadSmallTickArray(self, &history, 0, finder->Model, {}, downloaded, -1);
    finder->ApplyFilter();
    finder->ResetLines();
    return finder;
  }
  TTime_Set history;
  // The bars the first back test drew, for the anchor.
  std::vector<std::int32_t> drawn;
};

BackTestFixture& SharedBackTest() {
  static BackTestFixture f;
  return f;
}

void BM_SimilarityBackTest(benchmark::State& state) {
  BackTestFixture& f = SharedBackTest();
  for (auto _ : state) {
    TUniformRandom random;
    auto finder = f.Finder(random);
    TSimilarityBackTest test(*finder, random);
    TSimilarityReport report;
    test.Run(TBackTestInputs{}, report);
    f.drawn = test.DrawnBars();
    benchmark::DoNotOptimize(report.ScoreLists.size());
  }
  state.counters["bars"] = static_cast<double>(f.drawn.size());
}
BENCHMARK(BM_SimilarityBackTest)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_SimilaritySearchesAlone(benchmark::State& state) {
  BackTestFixture& f = SharedBackTest();
  const TBackTestInputs inputs;
  const std::vector<std::int32_t> orders = ReadIntegerList(inputs.Orders);
  const std::vector<std::int32_t> forecasts = ReadIntegerList(inputs.Forecasts);
  const std::vector<std::int32_t> committees = ReadIntegerList(inputs.Committees);
  for (auto _ : state) {
    TUniformRandom random;
    auto finder = f.Finder(random);
    finder->Settings.View = 1;
    for (std::int32_t b : f.drawn)
      for (std::int32_t k : committees)
        for (std::int32_t n : orders) {
          finder->Settings.Order = n;
          finder->Settings.CommitteeSize = k;
          finder->FindSimilarPeriods(finder->MainClasses[static_cast<std::size_t>(b)], b,
                                     inputs.ShiftDays);
          if (finder->Results.Count() == 0) continue;
          for (std::int32_t h : forecasts) {
            finder->Settings.Horizon = h;
            finder->ComputeCommittee(b);
          }
        }
    benchmark::DoNotOptimize(finder->AverageLine.Count());
  }
}
BENCHMARK(BM_SimilaritySearchesAlone)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace pendrel

BENCHMARK_MAIN();
