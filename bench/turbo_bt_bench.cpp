// The turbo cycles back test of the default scenario at 50 random borders
// on a 3,000-bar series, beside the same spectra and fits called on the
// engine directly at the same borders (the anchor): the run adds the cycle
// selections, the short projections and their scoring. Reported: both
// times, their ratio (at most 1.3) and the heap allocations of the run
// beyond the anchor's per projection line, which come from the cycle
// selections; and, apart, the allocations of one projection line with its
// two scores once its buffers have grown (0 wanted).
#include <chrono>
#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "foundation/math/uniform_random.h"
#include "foundation/time/calendar.h"
#include "models/spectrum/turbo_cycles/turbo_back_test.h"
#include "models/spectrum/turbo_spectrum.h"
#include "price/history/price_history.h"
#include "price/series/temp_array.h"

namespace {

using namespace pendrel;

constexpr std::int32_t kBars = 3000;
constexpr std::int32_t kSamples = 50;

// Two cycles and noise about 100.
void Fill(TTime_Set& history) {
  std::mt19937 random(17);
  std::normal_distribution<double> noise(0, 0.5);
  const double first = DateToCenturies(2010, 1, 4, 0);
  for (std::int32_t j = 1; j <= kBars; ++j) {
    auto bar = std::make_unique<TSingle_Time_Set>();
    bar->Moment = first + (j - 1) * DayInCenturies;
    const double close = 100 + 3 * std::sin(2 * std::numbers::pi * j / 40) +
                         2 * std::sin(2 * std::numbers::pi * j / 95) + noise(random);
    bar->Fields[kOpen] = bar->Fields[kHigh] = bar->Fields[kLow] = bar->Fields[kClose] = close;
    history.AddBar(std::move(bar));
  }
  history.ComputeTimeRange();
  history.BuildTimeAxis(history.LastBarTime + 30 * DayInCenturies);
}

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// The engine calls of the run at its own borders, without selections,
// projections or scores.
void Anchor(TTime_Set& history, const TTurboBackTest& run) {
  const std::int32_t bc = history.BarCount();
  TTurboSpectrum engine(&history.TimeAxis, bc);
  TTempArray spectrum(bc + 1);
  TTempArray forecast(bc + 1);
  const TTurboSettings& s = TurboSettings();
  std::vector<std::string> lines;
  std::int32_t most = 0;
  for (std::int32_t o : run.OvertoneCounts) most = std::max(most, o);
  for (std::size_t t = 0; t < run.TargetWords.size(); ++t) {
    const auto periods = TargetPeriods(run.TargetWords[t]);
    if (!periods) continue;
    history.ComputeIndicator(TurboOscillatorIndex(periods->first), &spectrum);
    history.ComputeIndicator(TurboOscillatorIndex(periods->second), &forecast);
    for (std::int32_t p : run.Borders[t])
      for (std::int32_t m : run.MaxPeriods)
        for (double a : run.SpectrumMemories)
          for (double b : run.SpectrumWeights) {
            engine.ComputeSpectrum(p, spectrum, a, b, s.TurboSpectrumMinPeriod, m,
                                   s.TurboGridSteps);
            for (std::int32_t x : run.CycleCounts) {
              engine.ListCycles(x, lines, true, 3.0);
              for (double c : run.ForecastMemories) {
                if (c > a && a >= 0) continue;
                for (double d : run.ForecastWeights)
                  engine.FitHarmonics(p, lines, false, 0, nullptr, nullptr, forecast, d, most, c);
              }
            }
          }
  }
}

void BM_TurboBackTest(benchmark::State& state) {
  TTime_Set history(100000, DayInCenturies);
  Fill(history);
  TTurboScenario scenario;
  scenario.SampleSize = kSamples;
  for (auto _ : state) {
    TTurboBackTest run(history, scenario);
    run.Prepare();
    TUniformRandom random;
    random.Seed(5);
    std::int64_t lines = 0;
    const std::int64_t run_allocations_before = bench::g_allocations.load();
    const auto t0 = std::chrono::steady_clock::now();
    run.Run(random, [&lines](const TTurboProgress& p) {
      lines = p.Lines + 1;
      return true;
    });
    const auto t1 = std::chrono::steady_clock::now();
    const std::int64_t run_allocations = bench::g_allocations.load() - run_allocations_before;
    const std::int64_t anchor_allocations_before = bench::g_allocations.load();
    Anchor(history, run);
    const auto t2 = std::chrono::steady_clock::now();
    const std::int64_t anchor_allocations = bench::g_allocations.load() - anchor_allocations_before;
    const double run_s = Seconds(t1 - t0);
    const double anchor_s = Seconds(t2 - t1);
    state.counters["run_s"] = run_s;
    state.counters["anchor_s"] = anchor_s;
    state.counters["ratio"] = run_s / anchor_s;
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["extra_allocs_per_line"] =
        static_cast<double>(run_allocations - anchor_allocations) / static_cast<double>(lines);
  }
}
BENCHMARK(BM_TurboBackTest)->Iterations(1)->Unit(benchmark::kSecond);

// One projection line as the run makes it at a border: the short
// projection of a fitted model with a few harmonics, scored by direction
// and by correlation.
void BM_ProjectionLine(benchmark::State& state) {
  TTime_Set history(100000, DayInCenturies);
  Fill(history);
  TTurboSpectrum engine(&history.TimeAxis, history.BarCount());
  TTempArray series(history.BarCount() + 1);
  history.ComputeIndicator(TurboOscillatorIndex(50), &series);
  const std::int32_t p = 2000;
  engine.ComputeSpectrum(p, series, 7, 0, 12, 750, 500);
  std::vector<std::string> lines;
  engine.ListCycles(10, lines, true, 3.0);
  TQoraDoubleList periods;
  TTurboSpectrum::ParseCycleLines(lines, periods);
  engine.FitHarmonics(p, lines, false, 0, nullptr, nullptr, series, 0, 12, 3);
  TQoraDoubleList projection;
  std::vector<double> closes, estimates;
  const auto line = [&] {
    engine.BuildProjectionOfPeriods(periods.Items(), 6, false, p + 11, p, nullptr, &projection);
    benchmark::DoNotOptimize(
        ScoreTurboProjection(history, p, 10, true, projection, closes, estimates));
    benchmark::DoNotOptimize(
        ScoreTurboProjection(history, p, 10, false, projection, closes, estimates));
  };
  line();  // the buffers grow once
  const std::int64_t before = bench::g_allocations.load();
  std::int64_t n = 0;
  for (auto _ : state) {
    line();
    ++n;
  }
  state.counters["allocs_per_line"] =
      static_cast<double>(bench::g_allocations.load() - before) / static_cast<double>(n);
}
BENCHMARK(BM_ProjectionLine);

}  // namespace

BENCHMARK_MAIN();
