// Each indicator kind over 100,000 and 1,000,000 daily bars, into a work
// array as the windows ask for a series, beside the floor of any per-bar
// pass: a loop that reads every bar once and writes one double per bar.
#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "price/series/temp_array.h"
#include "price_bench_history.h"

namespace {

using pendrel::TIndicatorSettings;
using pendrel::TTime_Set;

// Builds the history for a bar count on the first request and keeps it for the rest of the run, so
// every indicator and the plain pass walk the same bars at a given size. Callers fetch it before
// their timed loop, which keeps the cost of building it out of the figures.
TTime_Set& History(std::int32_t n) {
  static std::map<std::int32_t, std::unique_ptr<TTime_Set>> histories;
  auto& h = histories[n];
  if (!h) h = pendrel::bench::RandomWalkHistory(n);
  return *h;
}

// The name becomes the tail of the benchmark's registered name, and set is applied to freshly
// constructed settings, so a setter that is not called leaves its constructed value in force;
// Macd, for one, chooses only the kind.
struct Kind {
  const char* name;
  std::function<void(TIndicatorSettings&)> set;
};

const std::vector<Kind>& Kinds() {
  using namespace pendrel;
  // Static because the registered benchmarks hold references to these elements and run long after
  // registration; a list returned by value would leave them dangling.
  static const std::vector<Kind> kinds = {
      {"MovingAverageSimple20",
       [](TIndicatorSettings& s) {
         s.SetKind(kIndexMovingAverage), s.SetMaWindow(20), s.SetMaMethod(0), s.SetMaField(3);
       }},
      {"MovingAverageExponent20",
       [](TIndicatorSettings& s) {
         s.SetKind(kIndexMovingAverage), s.SetMaWindow(20), s.SetMaMethod(1), s.SetMaField(3);
       }},
      {"MovingAverageSymmetric1_20",
       [](TIndicatorSettings& s) {
         s.SetKind(kIndexMovingAverage), s.SetMaWindow(20), s.SetMaMethod(2), s.SetMaField(3);
       }},
      {"MovingAverageSymmetric2_20",
       [](TIndicatorSettings& s) {
         s.SetKind(kIndexMovingAverage), s.SetMaWindow(20), s.SetMaMethod(3), s.SetMaField(3);
       }},
      {"Oscillator20",
       [](TIndicatorSettings& s) {
         s.SetKind(kIndexOscillator), s.SetOscWindow(20), s.SetOscMethod(0), s.SetOscField(3);
       }},
      {"RelativeOscillator10_20",
       [](TIndicatorSettings& s) {
         s.SetKind(kIndexRelativeOscillator), s.SetRpoWindow1(10), s.SetRpoWindow2(20),
             s.SetRpoWindow3(0), s.SetRpoMethod(1), s.SetRpoField(3);
       }},
      {"Macd", [](TIndicatorSettings& s) { s.SetKind(kIndexMacd); }},
      {"Zigzag5pc",
       [](TIndicatorSettings& s) {
         s.SetKind(kIndexZigzag), s.SetZigField(3), s.SetZigPercent(5), s.SetZigForm(0),
             s.SetZigCurvature(1), s.SetZigLastWave(100);
       }},
      {"IntradayChange", [](TIndicatorSettings& s) { s.SetKind(kIndexIntradayChange); }},
      {"Volatility",
       [](TIndicatorSettings& s) {
         s.SetKind(kIndexVolatility), s.SetVolKind(0), s.SetVolMethod(1), s.SetVolAlpha(0.1);
       }},
      {"Rsi14", [](TIndicatorSettings& s) { s.SetKind(kIndexRsi), s.SetRsiPeriod(14); }},
      {"BigChanges",
       [](TIndicatorSettings& s) {
         s.SetKind(kIndexBigChanges), s.SetBigInPercent(1), s.SetBigMinChange(1);
       }},
      {"Adx14", [](TIndicatorSettings& s) { s.SetKind(kIndexAdx), s.SetAdxPeriod(14); }},
      {"Hurst50",
       [](TIndicatorSettings& s) {
         s.SetKind(kIndexHurst), s.SetHurstWindow(50), s.SetHurstKind(0);
       }},
      {"SmoothMomentum",
       [](TIndicatorSettings& s) {
         s.SetKind(kIndexSmoothMomentum), s.SetSmField(3), s.SetSmWindow(3), s.SetSmMethod(0),
             s.SetSmLag(5);
       }},
  };
  return kinds;
}

// Settings and work array are made once, ahead of the loop, so an iteration times ComputeIndicator
// alone, writing over the same array each time.
void Indicator(benchmark::State& state, const Kind& kind) {
  TTime_Set& h = History(static_cast<std::int32_t>(state.range(0)));
  TIndicatorSettings settings;
  kind.set(settings);
  pendrel::TTempArray dest(h.BarCount());
  for (auto _ : state) {
    benchmark::DoNotOptimize(h.ComputeIndicator(settings, &dest));
    benchmark::ClobberMemory();
  }
  // An item is one bar, so the reported rate is bars per second and can be compared across both
  // sizes and with the plain pass.
  state.SetItemsProcessed(state.iterations() * h.BarCount());
}

// The floor: every bar read once, one double written per bar.
void BM_PlainPass(benchmark::State& state) {
  TTime_Set& h = History(static_cast<std::int32_t>(state.range(0)));
  const std::int32_t n = h.BarCount();
  pendrel::TTempArray dest(n);
  for (auto _ : state) {
    // Bars and work array are both indexed from 1, hence the loop from 1 to n inclusive.
    for (std::int32_t i = 1; i <= n; ++i) dest[i] = h.Bar(i)->Fields[pendrel::kClose];
    // Makes the compiler treat the stores as observed, so that it does not drop them as dead.
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PlainPass)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// Initializing this constant registers the benchmarks, since their names come from a run-time list
// that the BENCHMARK macro cannot walk. Each kind runs at both sizes, such as
// BM_Indicator_Rsi14/100000 and BM_Indicator_Rsi14/1000000.
const bool kRegistered = [] {
  for (const Kind& kind : Kinds())
    benchmark::RegisterBenchmark((std::string("BM_Indicator_") + kind.name).c_str(),
                                 [&kind](benchmark::State& state) { Indicator(state, kind); })
        ->Arg(100'000)
        ->Arg(1'000'000)
        ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
