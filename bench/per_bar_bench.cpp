// Setting up the per-bar table for a million bars, beside a plain loop that
// sets a block of as many records to their empty state. The table reuses
// its block for the same bar count; a new count takes a new block, whose
// pages the system first has to provide. The allocations per run are
// counted: the table makes one block, never one record at a time.

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#include <benchmark/benchmark.h>

#include "astro_events/per_bar/dynamic_table.h"

namespace {

std::atomic<std::int64_t> g_allocations{0};

}  // namespace

// Every allocation of the program is counted; the counter's operator new
// takes its memory from malloc, which GCC cannot see.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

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

}  // namespace
