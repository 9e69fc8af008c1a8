// The back-testing record of 20 models x 3 outputs x 2 parts x 500 steps x
// 10 criteria: its statistics recounted, beside one plain pass over the
// same outcomes that only counts signs; and the results file written and
// read, beside a bare fwrite and fread of the companion's bytes (and the
// same bytes through the safe writer, shown for the cost of its flush).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/math/uniform_random.h"
#include "foundation/time/calendar.h"
#include "models/neural/backtest/backtest_files.h"
#include "models/neural/backtest/backtest_statistics.h"
#include "platform/os.h"
#include "price/history/price_history.h"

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
  }

  TFindDynamic table;
  TQoraDoubleList axis;
  TBack_Testing_Info info;
  std::string file;
  std::string data;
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
  const std::span<const TBTOutcome> cells = r.info.Outcomes();
  const std::size_t stride = r.info.StepStride();
  for (auto _ : state) {
    std::int64_t p = 0, m_count = 0;
    double sum = 0;
    for (std::int32_t m = 0; m < kModels; ++m)
      for (std::int32_t o = 0; o < kOutputs; ++o)
        for (std::int32_t k = 0; k < 2; ++k)
          for (std::int32_t c = 0; c < kCriteria; ++c) {
            std::size_t at = r.info.CellIndex(m, o, k, 0, c);
            for (std::int32_t s = 0; s < kSteps; ++s, at += stride) {
              const double v = cells[at].Value;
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

void BM_ReadBackTestingInfo(benchmark::State& state) {
  Record& r = Shared();
  for (auto _ : state) {
    TBack_Testing_Info info;
    std::string error;
    if (!ReadBackTestingInfo(info, r.file, r.table, r.axis, true, error) || !info.HasResults())
      state.SkipWithError("read failed");
    benchmark::DoNotOptimize(info.Outcomes().data());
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

}  // namespace

BENCHMARK_MAIN();
