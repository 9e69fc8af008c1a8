// The multiframe input weights of 300 cycle inputs over 100,000 bar pairs,
// beside a plain loop of the same exponentials over the same periods. The
// weights reuse the caller's buffer: the allocations per call are counted
// and stay at 0.
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "allocation_counter.h"

#include "events/definitions/event_templates.h"
#include "foundation/time/calendar.h"
#include "models/neural/workspace/workspace_operations.h"

namespace {

using namespace pendrel;

constexpr std::int32_t kInputs = 300;
constexpr std::int32_t kPairs = 100'000;
constexpr double kMfImp = 0.6;

struct Model {
  Model() {
    for (std::int32_t i = 0; i < kPairs; ++i)
      ws.TimeAxis.Add(DateToCenturies(1990, 1, 2, 16) + i * DayInCenturies);
    TEvList criteria;
    for (std::int32_t k = 0; k < kInputs; ++k) {
      TEventDef e;
      periods.push_back(5.0 + k);
      MakeCycleEvent(e, periods.back(), 0);
      criteria.Add(e, "", 1, 1e10, 1e10, 1);
    }
    ws.Inputs = std::make_unique<TInputs>(criteria, false);
    ws.Regime = std::make_unique<TTrainingRegime>();
    ws.Regime->Kind = kRegimeMultiframe;
    ws.Regime->Memory = 6.0;
    weights.assign(kInputs, 1.0);
  }
  TNNWorkspace ws;
  std::vector<double> periods;
  std::vector<double> weights;
};

Model& Shared() {
  static Model model;
  return model;
}

// The pairs run from every bar to the last one, as the training's bars are
// weighed against the LBC.
void BM_PlainExponentials(benchmark::State& state) {
  Model& m = Shared();
  const double memory = m.ws.Regime->Memory;
  const double lbc = m.ws.TimeAxis.Get(kPairs - 1);
  for (auto _ : state) {
    for (std::int32_t a = 0; a < kPairs; ++a) {
      const double d = std::fabs(m.ws.TimeAxis.Get(a) - lbc) / DayInCenturies;
      for (std::size_t i = 0; i < m.weights.size(); ++i) {
        const double f = memory * m.periods[i];
        double w = 1.0;
        if (d > f) {
          const double x = d * kMfImp / f;
          w = x >= 7 ? 0.0 : std::exp(-x);
        }
        m.weights[i] = w;
      }
      benchmark::DoNotOptimize(m.weights.data());
    }
  }
}
BENCHMARK(BM_PlainExponentials)->Unit(benchmark::kMillisecond);

void BM_MultiframeInputWeights(benchmark::State& state) {
  Model& m = Shared();
  TMultiframeWeights mf;
  mf.Weights(m.ws, 0, kPairs - 1, kMfImp, m.weights);  // reads the periods once
  const std::int64_t before = bench::g_allocations.load();
  for (auto _ : state) {
    for (std::int32_t a = 0; a < kPairs; ++a) {
      mf.Weights(m.ws, a, kPairs - 1, kMfImp, m.weights);
      benchmark::DoNotOptimize(m.weights.data());
    }
  }
  state.counters["allocations_per_call"] =
      static_cast<double>(bench::g_allocations.load() - before) /
      (static_cast<double>(state.iterations()) * kPairs);
}
BENCHMARK(BM_MultiframeInputWeights)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
