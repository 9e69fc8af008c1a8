// The back-testing record of 20 models x 3 outputs x 2 parts x 500 steps x
// 10 criteria: its statistics recounted, beside one plain pass over the
// same outcomes that only counts signs; and the results file written and
// read: the write beside the same bytes of both files through the safe
// writer, the read beside a bare fread of the companion's bytes (and the
// companion's bytes through the safe writer beside a bare fwrite, shown for
// the cost of its flush).
//
// The run: a scenario of 2 models (100 inputs, 16 hidden units, the net
// alone), 1 output and 3 criteria, 50 constant shifts of 2,000 training
// steps each on 3,000 bars, through TBackTestingRunner over a real
// workspace; beside the same trainings (each model's inputs calculated once,
// Forward and TrainStep3 at bars of the same training interval) and the
// scoring's forward passes called on the engine directly. The run reports its heap allocations per
// training step and per shift (through this program's operator new).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include "astro_events/per_bar/dynamic_table.h"
#include "events/definitions/event_templates.h"
#include "events/models/event_models.h"
#include "foundation/files/program_files.h"
#include "foundation/math/uniform_random.h"
#include "foundation/time/calendar.h"
#include "models/neural/backtest/backtest_files.h"
#include "models/neural/backtest/backtest_runner.h"
#include "models/neural/backtest/backtest_settings.h"
#include "models/neural/backtest/backtest_statistics.h"
#include "models/neural/backtest/workspace_host.h"
#include "models/neural/engine/neural_settings.h"
#include "models/neural/workspace/nn_workspace.h"
#include "models/neural/workspace/training_run.h"
#include "platform/os.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"
#include "shell/lbc_profile.h"

#include "allocation_counter.h"
#include "wave_history.h"

namespace {

using namespace pendrel;

constexpr std::int32_t kModels = 20;
constexpr std::int32_t kOutputs = 3;
constexpr std::int32_t kSteps = 500;
constexpr std::int32_t kCriteria = 10;

std::string BenchFolder() {
  const char* tmp = std::getenv("PENDREL_BENCH_INPUTS");
  std::string folder = std::string(tmp ? tmp : "/tmp") + "/backtest_bench/";
  std::filesystem::create_directories(folder);
  return folder;
}

struct Record {
  Record() {
    const double start = DateToCenturies(2000, 1, 3, 16);
    for (std::int32_t i = 0; i < 50; ++i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = start + i * DayInCenturies;
      bar->Fields[kClose] = 100 + i % 7;
      table.History().AddBar(std::move(bar));
      axis.Add(start + i * DayInCenturies);
    }
    for (std::int32_t m = 0; m < kModels; ++m) {
      TBT_Model_Info model;
      model.Name = "model" + std::to_string(m) + ".hyp";
      model.TrainingSteps = 1000;
      model.HiddenNeurons = 16;
      info.Models.push_back(model);
    }
    TOutputDefinition def;
    for (std::int32_t o = 0; o < kOutputs; ++o)
      info.Outputs.push_back(std::make_unique<TStockEventStruct>(table, axis, def));
    for (std::int32_t c = 0; c < kCriteria; ++c) {
      TBT_Criterion criterion;
      criterion.Kind = c;
      criterion.BarsAfterLbc = 10;
      info.Criteria.push_back(criterion);
    }
    info.Increments = kSteps - 1;
    info.AllocateResults();
    TUniformRandom random;
    random.Seed(7);
    for (std::int32_t m = 0; m < kModels; ++m)
      for (std::int32_t o = 0; o < kOutputs; ++o)
        for (std::int32_t k = 0; k < 2; ++k)
          for (std::int32_t s = 0; s < kSteps; ++s)
            for (std::int32_t c = 0; c < kCriteria; ++c) {
              const double r = random.Value();
              // About one outcome in ten is missing.
              info.Outcome(m, o, k, s, c) = {r < 0.1 ? 1e10 : 200 * r - 100, r};
            }
    for (std::int32_t s = 0; s < kSteps; ++s)
      info.StepMoments[static_cast<std::size_t>(s)] = start + s * DayInCenturies;
    file = BenchFolder() + "record.bt_result";
    WriteBackTestingInfo(info, file, true);
    platform::ReadFileBytes(BackTestingDataFileName(file), data);
    platform::ReadFileBytes(file, record_text);
  }

  TFindDynamic table;
  TQoraDoubleList axis;
  TBack_Testing_Info info;
  std::string file;
  std::string data;
  std::string record_text;
};

Record& Shared() {
  static Record record;
  return record;
}

void BM_RecountBackTestingStat(benchmark::State& state) {
  Record& r = Shared();
  TQoraDoubleList balance;
  for (auto _ : state) {
    std::int32_t effective = 0;
    RecountBackTestingStat(r.info, nullptr, effective, &balance);
    benchmark::DoNotOptimize(effective);
  }
}
BENCHMARK(BM_RecountBackTestingStat)->Unit(benchmark::kMillisecond);

// The same cells in the same order, counting signs and summing.
void BM_PlainOutcomePass(benchmark::State& state) {
  Record& r = Shared();
  for (auto _ : state) {
    std::int64_t p = 0, m_count = 0;
    double sum = 0;
    for (std::int32_t m = 0; m < kModels; ++m)
      for (std::int32_t o = 0; o < kOutputs; ++o)
        for (std::int32_t k = 0; k < 2; ++k)
          for (std::int32_t c = 0; c < kCriteria; ++c) {
            const auto cells = r.info.StepOutcomes(m, o, k, c);
            for (std::int32_t s = 0; s < kSteps; ++s) {
              const double v = cells.At(s).Value;
              if (v >= 1e10) continue;
              p += v > 0;
              m_count += v < 0;
              sum += v;
            }
          }
    benchmark::DoNotOptimize(p);
    benchmark::DoNotOptimize(m_count);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_PlainOutcomePass)->Unit(benchmark::kMillisecond);

void BM_WriteBackTestingInfo(benchmark::State& state) {
  Record& r = Shared();
  const std::string path = BenchFolder() + "write.bt_result";
  for (auto _ : state)
    if (!WriteBackTestingInfo(r.info, path, true)) state.SkipWithError("write failed");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(r.data.size()));
}
BENCHMARK(BM_WriteBackTestingInfo)->Unit(benchmark::kMillisecond);

void BM_BareFwrite(benchmark::State& state) {
  Record& r = Shared();
  const std::string path = BenchFolder() + "bare.bt_dat";
  for (auto _ : state) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(r.data.data(), 1, r.data.size(), f) != r.data.size())
      state.SkipWithError("fwrite failed");
    if (f) std::fclose(f);
  }
}
BENCHMARK(BM_BareFwrite)->Unit(benchmark::kMillisecond);

// The companion's bytes through the safe writer (temporary file, flush to
// disk, rename): what a write costs beyond fwrite before any formatting.
void BM_SafeWriteBytes(benchmark::State& state) {
  Record& r = Shared();
  const std::string path = BenchFolder() + "safe.bt_dat";
  for (auto _ : state)
    if (!platform::WriteFileAtomic(path, r.data)) state.SkipWithError("write failed");
}
BENCHMARK(BM_SafeWriteBytes)->Unit(benchmark::kMillisecond);

// The same bytes as WriteBackTestingInfo writes, the record's text and its
// companion, each through the safe writer: the write's floor, as the
// results must reach the disk whole or not at all.
void BM_SafeWriteRecordBytes(benchmark::State& state) {
  Record& r = Shared();
  const std::string path = BenchFolder() + "safe_record.bt_result";
  const std::string companion = BackTestingDataFileName(path);
  for (auto _ : state)
    if (!platform::WriteFileAtomic(path, r.record_text) ||
        !platform::WriteFileAtomic(companion, r.data))
      state.SkipWithError("write failed");
}
BENCHMARK(BM_SafeWriteRecordBytes)->Unit(benchmark::kMillisecond);

void BM_ReadBackTestingInfo(benchmark::State& state) {
  Record& r = Shared();
  for (auto _ : state) {
    TBack_Testing_Info info;
    std::string error;
    if (!ReadBackTestingInfo(info, r.file, r.table, r.axis, true, error) || !info.HasResults())
      state.SkipWithError("read failed");
    benchmark::DoNotOptimize(&info.Outcome(0, 0, 0, 0, 0));
  }
}
BENCHMARK(BM_ReadBackTestingInfo)->Unit(benchmark::kMillisecond);

void BM_BareFread(benchmark::State& state) {
  Record& r = Shared();
  const std::string path = BackTestingDataFileName(r.file);
  std::string buffer;
  for (auto _ : state) {
    buffer.resize(r.data.size());
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f || std::fread(buffer.data(), 1, buffer.size(), f) != buffer.size())
      state.SkipWithError("fread failed");
    if (f) std::fclose(f);
    benchmark::DoNotOptimize(buffer.data());
  }
}
BENCHMARK(BM_BareFread)->Unit(benchmark::kMillisecond);

// ---- The run ------------------------------------------------------------------

using bench::g_allocations;

constexpr std::int32_t kRunBars = 3000, kRunInputs = 100, kRunHidden = 16;
constexpr std::int32_t kRunShifts = 50, kRunShift = 20, kRunSteps = 2000;
constexpr std::int32_t kRunInterval = 1000, kRunFirstLbc = 1500;

TOutputDefinition PriceUp() {
  TOutputDefinition def;
  def.OutKind = kOutputPriceChange;
  def.CriticalChange = 0.01;
  def.Kind = 1;
  def.FullName = "Price goes up";
  def.ShortName = def.FullName;
  return def;
}

struct Run {
  Run() : run(ws, ProgramRandom()), host(ws, run) {
    ProgramRandom().Seed(3);
    bench::FillWaveHistory(table, kRunBars, 0.01, 3);
    profile.SetLbc(bench::WaveMoment(kRunFirstLbc));
    ws.Init({&table, &profile, nullptr});
    ws.BuildTimeAxis();

    // Two models of yes/no position events: the Sun and Mercury.
    std::filesystem::create_directories(ProgramFilePath("Lib"));
    for (int m = 0; m < 2; ++m) {
      TEvList list;
      for (std::int32_t k = 0; k < kRunInputs; ++k) {
        TEventDef e;
        MakePositionEvent(2 * m, 2 * m, 0, 360.0 * k / kRunInputs, 360.0 / kRunInputs, 0, e);
        list.Add(e, "p" + std::to_string(k), 1, 1e10, 1e10, 1);
      }
      const std::string name = m == 0 ? "sun.hyp" : "mercury.hyp";
      list.SaveToFile(ProgramFilePath("Lib") + name, "");
      TBT_Model_Info model;
      model.Name = name;
      model.RegimeKind = 1;
      model.BasicInterval = kRunInterval;
      model.RetrainingInterval = kRunInterval;
      model.TrainingSteps = kRunSteps;
      model.RetrainingSteps = kRunSteps;
      model.HiddenNeurons = kRunHidden;
      model.ModelChoice = 1;  // the net alone, as the anchor trains it
      models.push_back(model);
    }
    criteria.resize(3);
    criteria[0].Kind = 0;
    criteria[0].BarsAfterLbc = 10;
    criteria[1].Kind = 2;
    criteria[1].BarsAfterLbc = 20;
    criteria[2].Kind = 1;
    BackTestingSettings().BackupInterval = 0;
    host.Filter = &filter;
    filter.Add(-1e9, 1e9, 0);

    // The per-bar table gets the bodies the models read once per session:
    // neither the run nor the engine's trainings pay that fill.
    TOutputList outputs;
    outputs.push_back(std::make_unique<TStockEventStruct>(table, ws.TimeAxis, PriceUp()));
    ws.SetOutputs(outputs, true);
    for (const TBT_Model_Info& model : models)
      if (ws.SetInputsFromRequest(model) == 0) run.CalculateInputs(-1, -1);
  }

  void Fill(TBack_Testing_Info& info) {
    info.Models = models;
    info.Outputs.push_back(std::make_unique<TStockEventStruct>(table, ws.TimeAxis, PriceUp()));
    info.Criteria = criteria;
    info.Increments = kRunShifts - 1;
    info.Shift = kRunShift;
    info.LbcMode = 0;
    info.Randomize = 0;
    info.Pictures = 0;
  }

  TFindDynamic table;
  TPredictorProfile profile{table};
  TNNWorkspace ws;
  TNNTrainingRun run;
  TWorkspaceBackTestingHost host;
  TBackTestingProgress progress;
  TQoraDoubleAndDoubleList filter;
  std::vector<TBT_Model_Info> models;
  std::vector<TBT_Criterion> criteria;
};

Run& SharedRun() {
  static Run r;
  return r;
}

void BM_BackTestingRun(benchmark::State& state) {
  Run& r = SharedRun();
  std::int64_t step_allocations = 0, counted_steps = 0, at_step = 0;
  r.run.Progress = [&](const TNNProgress& p) {
    if (p.Work != TNNWork::Training) return true;
    if (p.Done == 100) at_step = g_allocations.load();
    if (p.Done == kRunSteps - 100) {
      step_allocations += g_allocations.load() - at_step;
      counted_steps += kRunSteps - 200;
    }
    return true;
  };
  std::int64_t run_allocations = 0, runs = 0;
  std::int32_t scored = 0;
  for (auto _ : state) {
    TBack_Testing_Info info;
    r.Fill(info);
    TBackTestingRunner runner(r.host, r.progress, ProgramRandom());
    runner.Seed = 5;
    r.host.Record = &info;
    const std::int64_t before = g_allocations.load();
    runner.Run(info, false);
    run_allocations += g_allocations.load() - before;
    r.host.Record = nullptr;
    ++runs;
    scored = 0;
    for (std::int32_t m = 0; m < info.ModelCount(); ++m)
      for (std::int32_t j = 0; j <= info.Increments; ++j) scored += info.State(m, 0, 0, j, 0) == 1;
  }
  r.run.Progress = nullptr;
  if (scored != 2 * kRunShifts) state.SkipWithError("not every shift was scored");
  state.counters["allocations_per_step"] =
      counted_steps > 0 ? static_cast<double>(step_allocations) / static_cast<double>(counted_steps)
                        : -1;
  state.counters["allocations_per_shift"] =
      runs > 0 ? static_cast<double>(run_allocations) / static_cast<double>(runs * 2 * kRunShifts)
               : -1;
}
BENCHMARK(BM_BackTestingRun)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same trainings and the scoring's forward passes on the engine: per
// model its inputs loaded and calculated once (a model trains on its own
// inputs, and the run must calculate them before its first training), then
// per shift 2,000 forward passes and TrainStep3 calls at bars drawn from the
// 1,000 bars before the LBC, then the forward passes over every criterion's
// bars after it.
void BM_EngineTrainings(benchmark::State& state) {
  Run& r = SharedRun();
  TNNWorkspace& ws = r.ws;
  ws.SetOutputs(
      [&] {
        TOutputList outputs;
        outputs.push_back(std::make_unique<TStockEventStruct>(r.table, ws.TimeAxis, PriceUp()));
        return outputs;
      }(),
      true);
  TBlockBits mask(kInputMaskBits);
  TOutputSet outputs;
  outputs.set();
  std::vector<double> targets(ws.Targets.size(), 0.0);
  std::fill(ws.TrainingWeights.begin(), ws.TrainingWeights.end(), 1.0);
  TUniformRandom draws;
  draws.Seed(9);
  for (auto _ : state) {
    for (std::size_t m = 0; m < r.models.size(); ++m) {
      if (ws.SetInputsFromRequest(r.models[m]) != 0 || !r.run.CalculateInputs(-1, -1)) {
        state.SkipWithError("the model cannot be loaded");
        return;
      }
      TNeuroNet& net = *ws.Net;
      net.SetInputs(ws.Inputs.get());
      const TNNSettings& settings = net.Settings();
      for (std::int32_t j = 0; j < kRunShifts; ++j) {
        const std::int32_t lbc = kRunFirstLbc + kRunShift * j;
        for (std::int32_t s = 0; s < kRunSteps; ++s) {
          const std::int32_t bar = lbc - draws.Below(kRunInterval);
          net.Forward(bar, lbc, true, ws.TrainingWeights, ws.NNValues, kNoProbe, false);
          for (std::size_t o = 0; o < ws.Outputs.size(); ++o)
            targets[o] = ws.Outputs[o]->ValueAt(bar);
          net.TrainStep3(*ws.Regime, bar, settings.LR, settings.Momentum, ws.NNValues, targets,
                         nullptr, &mask, outputs);
        }
        for (const TBT_Criterion& c : r.criteria) {
          const std::int32_t span = c.Kind == 1 ? 2 : c.BarsAfterLbc + 1;
          for (std::int32_t bar = lbc; bar <= lbc + span; ++bar)
            net.Forward(bar, lbc, false, ws.CalculationWeights, ws.NNValues, kNoProbe, false);
        }
      }
    }
    benchmark::DoNotOptimize(ws.NNValues.data());
  }
}
BENCHMARK(BM_EngineTrainings)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  std::string folder = (std::filesystem::temp_directory_path() / "pendrel-bench-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) return 1;
  platform::SetProgramFolder(folder + "/");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(folder);
  return 0;
}
