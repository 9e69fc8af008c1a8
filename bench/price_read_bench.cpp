// Reading the program's own text price files into a price history: the
// 1,000,000 daily and 1,000,000 one-minute bars that make_price_inputs
// wrote into $PENDREL_BENCH_INPUTS. The time covers the whole load, the load
// completion of the history included. Counters: the heap bytes the loaded
// history holds per bar, and the size of its bar record.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "foundation/math/missing_value.h"
#include "foundation/time/calendar.h"
#include "price/history/price_history.h"

namespace {

constexpr std::int32_t kBars = 1'000'000;
// MM/DD/YYYY, as the program writes its files.
constexpr std::uint8_t kMonthDayYear = 5;

std::string Input(const char* name) {
  const char* folder = std::getenv("PENDREL_BENCH_INPUTS");
  return folder == nullptr ? std::string() : std::string(folder) + "/" + name;
}

void Read(benchmark::State& state, const char* name, double interval) {
  const std::string file = Input(name);
  if (file.empty()) {
    state.SkipWithError("PENDREL_BENCH_INPUTS is not set (./build.sh bench sets it)");
    return;
  }
  double bytes_per_bar = 0;
  for (auto _ : state) {
    const std::size_t before = mallinfo2().uordblks;
    auto history = std::make_unique<pendrel::TTime_Set>(kBars, interval);
    const std::int32_t result = history->ImportAsciiFile(file, nullptr, pendrel::kMissing, nullptr,
                                                         false, kMonthDayYear, 0, -1);
    if (result != 0 || history->BarCount() != kBars) {
      state.SkipWithError(("the reader gave " + std::to_string(result) + " with " +
                           std::to_string(history->BarCount()) + " bars")
                              .c_str());
      return;
    }
    bytes_per_bar = static_cast<double>(mallinfo2().uordblks - before) / kBars;
    state.PauseTiming();
    history.reset();
    state.ResumeTiming();
  }
  state.counters["bytes_per_bar"] = bytes_per_bar;
  state.counters["record_bytes"] = sizeof(pendrel::TSingle_Time_Set);
  state.SetItemsProcessed(state.iterations() * kBars);
}

void BM_ReadDailyFile(benchmark::State& state) {
  Read(state, "daily.txt", pendrel::DayInCenturies);
}
void BM_ReadMinuteFile(benchmark::State& state) {
  Read(state, "minute.txt", pendrel::DayInCenturies / 1440);
}
BENCHMARK(BM_ReadDailyFile)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ReadMinuteFile)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
