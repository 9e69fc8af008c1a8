// Setting up the per-bar table for a million bars, beside a plain loop that
// sets a block of as many records to their empty state. The table reuses
// its block for the same bar count; a new count takes a new block, whose
// pages the system first has to provide. The allocations per run are
// counted: the table makes one block, never one record at a time.
//
// The fast ephemeris of 1950..2030 built once, then read at 10,000 daily
// moments and filling 10,000 daily bars, beside swe_calc for the 16 bodies
// of the chart benchmark at the same moments (the files of Debian's
// swe-standard-data; the run stops when the library falls back on its
// analytical theory).

#include <stdlib.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "astro_events/fast_ephemeris/compact_ephemeris.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/program/program_flags.h"
#include "foundation/time/calendar.h"
#include "platform/os.h"
#include "price/history/price_history.h"
#include "swe_anchor.h"

#include "allocation_counter.h"

using pendrel::bench::g_allocations;

namespace {

using namespace pendrel;

constexpr std::int32_t kSpare = kBarsBefore + kBarsAfter + 1;

void CountAllocations(benchmark::State& state, std::int64_t before) {
  state.counters["allocations"] = benchmark::Counter(
      static_cast<double>(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
}

// The same bar count every time: the records are set back to empty.
void BM_Reallocate(benchmark::State& state) {
  const auto bars = static_cast<std::int32_t>(state.range(0));
  TFindDynamic table;
  table.Reallocate(bars);
  const std::int64_t before = g_allocations.load();
  for (auto _ : state) {
    table.Reallocate(bars);
    benchmark::DoNotOptimize(table.Bar(bars)->Mark);
  }
  CountAllocations(state, before);
}
BENCHMARK(BM_Reallocate)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// A count other than the last one every time: a new block each run.
void BM_ReallocateNewCount(benchmark::State& state) {
  const auto bars = static_cast<std::int32_t>(state.range(0));
  TFindDynamic table;
  // A table made after another run may start on the count of its last one.
  table.Reallocate(100);
  std::int32_t step = 0;
  const std::int64_t before = g_allocations.load();
  for (auto _ : state) {
    table.Reallocate(bars + (step ^= 1));
    benchmark::DoNotOptimize(table.Bar(bars)->Mark);
  }
  CountAllocations(state, before);
}
BENCHMARK(BM_ReallocateNewCount)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// The anchor: one block of as many records, each set to the empty state.
void BM_ClearRecords(benchmark::State& state) {
  std::vector<TDynamicBar> block(static_cast<std::size_t>(state.range(0)) + kSpare);
  for (auto _ : state) {
    for (TDynamicBar& bar : block) ClearElementRecord(bar);
    benchmark::DoNotOptimize(block.back().Mark);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ClearRecords)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// The anchor of a new block: the same loop over a block made for the run.
void BM_ClearRecordsNewBlock(benchmark::State& state) {
  const std::size_t count = static_cast<std::size_t>(state.range(0)) + kSpare;
  for (auto _ : state) {
    std::vector<TDynamicBar> block(count);
    for (TDynamicBar& bar : block) ClearElementRecord(bar);
    benchmark::DoNotOptimize(block.back().Mark);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ClearRecordsNewBlock)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

constexpr int kDays = 10000;
// 2000 January 1, 17:00 UT, as the chart benchmark starts.
const double kStart = DateToCenturies(2000, 1, 1, 17);

// A program folder of the run's own, removed at the end.
void UseBenchFolder() {
  static const std::string folder = [] {
    char name[] = "/tmp/pendrel_bench_XXXXXX";
    if (mkdtemp(name) == nullptr) std::abort();
    std::atexit([] { std::filesystem::remove_all(platform::ProgramFolder()); });
    return std::string(name) + "/";
  }();
  platform::SetProgramFolder(folder);
}

// The files of the default years, built by the build benchmark or here.
bool CacheFilesExist() {
  return std::filesystem::exists(TCompactEphem::FileName() + kFastHeaderExtension);
}

bool EnsureCacheLoaded(benchmark::State& state) {
  UseBenchFolder();
  if (!CacheFilesExist()) BuildFastEphemeris(TCompactEphem::FileName(), 1950, 2030, 12, nullptr);
  std::string message;
  if (!ProgramFastEphemeris().Load(TCompactEphem::FileName(), 1, message)) {
    state.SkipWithError(("the fast ephemeris did not load: " + message).c_str());
    return false;
  }
  return true;
}

// The whole build of 1950..2030: 58,441 moments, twice.
void BM_BuildFastEphemeris(benchmark::State& state) {
  UseBenchFolder();
  for (auto _ : state) {
    if (BuildFastEphemeris(TCompactEphem::FileName(), 1950, 2030, 12, nullptr) !=
        TFastBuild::Created)
      state.SkipWithError("the build failed");
  }
  state.counters["records"] = FastEphemerisGrid(1950, 2030, 12).Count;
}
BENCHMARK(BM_BuildFastEphemeris)->Iterations(1)->Unit(benchmark::kSecond);

// Reading the 33 MB of visible positions into memory.
void BM_LoadFastEphemeris(benchmark::State& state) {
  if (!EnsureCacheLoaded(state)) return;
  std::string message;
  for (auto _ : state) {
    ProgramFastEphemeris().Unload();
    ProgramFastEphemeris().Load(TCompactEphem::FileName(), 1, message);
  }
}
BENCHMARK(BM_LoadFastEphemeris)->Unit(benchmark::kMillisecond);

void BM_ReadFastEphemeris(benchmark::State& state) {
  if (!EnsureCacheLoaded(state)) return;
  const TCompactEphem& cache = ProgramFastEphemeris();
  TElementRecord bar;
  for (auto _ : state) {
    for (int day = 0; day < kDays; ++day) {
      ReadFastEphemeris(cache, false, false, kStart + day * DayInCenturies, 40.7, -74, bar);
      benchmark::DoNotOptimize(bar.Longitudes);
    }
  }
  state.SetItemsProcessed(state.iterations() * kDays);
}
BENCHMARK(BM_ReadFastEphemeris)->Unit(benchmark::kMillisecond);

// The anchor, at the same moments.
void BM_SweCalcDailyMoments(benchmark::State& state) {
  if (!bench::SweAnchorReady()) {
    state.SkipWithError(
        "swe_calc fell back on its analytical theory: the files of swe-standard-data are "
        "missing");
    return;
  }
  for (auto _ : state) bench::SweCalcDays(kDays);
  state.SetItemsProcessed(state.iterations() * kDays);
}
BENCHMARK(BM_SweCalcDailyMoments)->Unit(benchmark::kMillisecond);

// A daily history of 10,000 bars with its 20 default objects, no planetary
// hours or lunar days.
std::unique_ptr<TFindDynamic> DailyTable() {
  auto table = std::make_unique<TFindDynamic>();
  table->SetTimeRange(kStart, kStart + (kDays - 1) * DayInCenturies);
  table->Reallocate(kDays);
  table->History().TimeTick = DayInCenturies;
  table->SetActiveObjects(true, false);
  return table;
}

void FillBars(benchmark::State& state, bool from_cache) {
  if (from_cache && !EnsureCacheLoaded(state)) return;
  Program().PD_Use_Fast_Ephemeris = from_cache;
  auto table = DailyTable();
  table->FillBars(false, false);
  const std::int64_t before = g_allocations.load();
  for (auto _ : state) {
    table->FillBars(false, false);
    benchmark::DoNotOptimize(table->Bar(kDays)->Longitudes);
  }
  const double bars =
      static_cast<double>(state.iterations()) * (kDays + kBarsBefore + kBarsAfter + 1);
  state.counters["allocations_per_bar"] = static_cast<double>(g_allocations.load() - before) / bars;
  Program().PD_Use_Fast_Ephemeris = false;
}

void BM_FillBarsFromCache(benchmark::State& state) {
  FillBars(state, true);
}
BENCHMARK(BM_FillBarsFromCache)->Unit(benchmark::kMillisecond);

// The same fill by the kernel, for comparison.
void BM_FillBarsByKernel(benchmark::State& state) {
  FillBars(state, false);
}
BENCHMARK(BM_FillBarsByKernel)->Unit(benchmark::kMillisecond);

}  // namespace
