// The workspace's training run and its all-bars calculation, each beside
// an anchor run in the same program over the same net:
//   - 10,000 training steps of a 300-input, 32-hidden, 2-output net over
//     2,000 bars through TNNTrainingRun (the workspace's default regime,
//     the last 1,000 bars before the LBC, a progress callback that does
//     nothing), beside 10,000 bare forward passes and TrainStep3 calls on
//     preset bars;
//   - the all-bars calculation over the 2,000 moments of the axis, beside
//     2,000 bare forward passes.
// Both run the net alone (no linear model), as the anchors do. The run
// also reports its heap allocations per step (through this program's
// operator new), which must stay 0.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "events/definitions/event_templates.h"
#include "events/models/event_models.h"
#include "foundation/time/calendar.h"
#include "models/neural/engine/neural_settings.h"
#include "models/neural/engine/output_definition.h"
#include "models/neural/workspace/nn_workspace.h"
#include "models/neural/workspace/training_run.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"
#include "shell/lbc_profile.h"

#include "allocation_counter.h"
#include "wave_history.h"

using pendrel::bench::g_allocations;

namespace pendrel {
namespace {

constexpr int kBars = 2000, kInputs = 300, kSteps = 10000;

TOutputDefinition UpDown(double percent, bool down) {
  TOutputDefinition def;
  def.OutKind = kOutputPriceChange;
  def.CriticalChange = percent / 100;
  def.Direction = down ? 1 : 0;
  def.Kind = down ? 0 : 1;
  def.FullName = down ? "Price goes down" : "Price goes up";
  def.ShortName = def.FullName;
  return def;
}

struct Fixture {
  Fixture() : run(ws, ProgramRandom()) {
    ProgramRandom().Seed(3);
    bench::FillWaveHistory(table, kBars, 0.05);
    profile.SetLbc(bench::WaveMoment(kBars * 4 / 5));
    ws.Init({&table, &profile, nullptr});
    ws.BuildTimeAxis();
    ws.AddOutput(UpDown(1, false));
    ws.AddOutput(UpDown(1, true));
    // Inputs that keep a value at every bar: no orb optimisation.
    ws.Net->Block.OrbDriver = kOrbDriverNone;
    TEvList criteria;
    for (int k = 0; k < kInputs; ++k) {
      TEventDef e;
      MakePositionEvent(0, 0, 0, 360.0 * k / kInputs, 0, 0, e);
      criteria.Add(e, "Sun " + std::to_string(k), 1, 1e10, 1e10, 1);
    }
    ws.SetCriteria(criteria);
    ws.SetModelMode(1);
    TUniformRandom values;
    values.Seed(5);
    for (std::int32_t k = 0; k < ws.Inputs->Count(); ++k) {
      TSimpleInputSSearch& input = ws.Inputs->Item(k);
      input.SetBarCount(ws.TimeAxis.Count());
      for (std::int32_t bar = 0; bar < ws.TimeAxis.Count(); ++bar)
        input.SetRawValue(bar, values.Value() < 0.2 ? 1 : 0);
    }
    ws.Calculated = 1;
    ws.Net->SetInputs(ws.Inputs.get());
    run.Controls.StopOption = kStopTrainSteps;
    run.Controls.StepThousands = kSteps / 1000;
    run.Controls.RefreshSteps = 1'000'000;  // no view refresh inside the steps
  }
  TFindDynamic table;
  TPredictorProfile profile{table};
  TNNWorkspace ws;
  TNNTrainingRun run;
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

void BM_TrainingRun(benchmark::State& state) {
  Fixture& f = Shared();
  std::int64_t allocations = 0, counted_steps = 0;
  std::int64_t at_start = 0;
  f.run.Progress = [&](const TNNProgress& p) {
    if (p.Work != TNNWork::Training) return true;
    if (p.Done == 100) at_start = g_allocations.load();
    if (p.Done == kSteps - 100) {
      allocations += g_allocations.load() - at_start;
      counted_steps += kSteps - 200;
    }
    return true;
  };
  for (auto _ : state) {
    f.run.Train(true);
    benchmark::DoNotOptimize(f.ws.NNValues.data());
  }
  if (f.ws.TotalSteps == 0) state.SkipWithError("the run trained nothing");
  state.counters["allocations_per_step"] =
      counted_steps > 0 ? static_cast<double>(allocations) / static_cast<double>(counted_steps)
                        : -1;
}
BENCHMARK(BM_TrainingRun)->Unit(benchmark::kMillisecond);

void BM_BareTrainStep3(benchmark::State& state) {
  Fixture& f = Shared();
  TNeuroNet& net = *f.ws.Net;
  const std::int32_t lbc = f.ws.LbcIndex();
  TUniformRandom draws;
  draws.Seed(9);
  std::vector<std::int32_t> bars(kSteps);
  for (std::int32_t& bar : bars) bar = lbc - draws.Below(1000);
  std::vector<double> targets(f.ws.Targets.size(), 0.0);
  std::vector<std::vector<double>> bar_targets(bars.size());
  for (std::size_t s = 0; s < bars.size(); ++s)
    for (const auto& output : f.ws.Outputs) bar_targets[s].push_back(output->ValueAt(bars[s]));
  TBlockBits mask(kInputMaskBits);
  TOutputSet outputs;
  outputs.set();
  const TNNSettings& settings = net.Settings();
  for (auto _ : state) {
    for (std::size_t s = 0; s < bars.size(); ++s) {
      net.Forward(bars[s], lbc, true, f.ws.TrainingWeights, f.ws.NNValues, kNoProbe, false);
      std::copy(bar_targets[s].begin(), bar_targets[s].end(), targets.begin());
      net.TrainStep3(*f.ws.Regime, bars[s], settings.LR, settings.Momentum, f.ws.NNValues, targets,
                     nullptr, &mask, outputs);
    }
    benchmark::DoNotOptimize(f.ws.NNValues.data());
  }
}
BENCHMARK(BM_BareTrainStep3)->Unit(benchmark::kMillisecond);

void BM_AllBars(benchmark::State& state) {
  Fixture& f = Shared();
  f.run.Progress = nullptr;
  for (auto _ : state) {
    f.run.CalculateAllBars();
    benchmark::DoNotOptimize(f.ws.Results[0]->NNAll.Items().data());
  }
  if (f.ws.Results[0]->NNAll.Count() != kBars) state.SkipWithError("not every bar calculated");
}
BENCHMARK(BM_AllBars)->Unit(benchmark::kMillisecond);

void BM_BareForward(benchmark::State& state) {
  Fixture& f = Shared();
  TNeuroNet& net = *f.ws.Net;
  const std::int32_t lbc = f.ws.LbcIndex();
  for (auto _ : state) {
    for (std::int32_t bar = 0; bar < kBars; ++bar)
      net.Forward(bar, lbc, false, f.ws.CalculationWeights, f.ws.NNValues, kNoProbe, false);
    benchmark::DoNotOptimize(f.ws.NNValues.data());
  }
}
BENCHMARK(BM_BareForward)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pendrel

BENCHMARK_MAIN();
