// The price-file window's whole Load of a text price file, as
// OpenPriceHistory runs it without the dialog: the layout analysis of the
// file and the full import with the settings the window passes, the load
// completion of the history included. The input
// is iso_minute.txt of make_price_inputs in $PENDREL_BENCH_INPUTS: a
// million one-minute bars in ISO 8601 lines, beside which the pandas anchor
// reads the same file.
//
// BM_LoadIsoMinuteMemory loads it once more and counts the peak resident
// memory the load added and the heap the loaded history holds.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "foundation/math/missing_value.h"
#include "foundation/time/calendar.h"
#include "price/files/import_layouts.h"
#include "price/history/price_history.h"

namespace {

constexpr std::int32_t kBars = 1'000'000;
constexpr double kMinute = pendrel::DayInCenturies / 1440;

std::string Input() {
  const char* folder = std::getenv("PENDREL_BENCH_INPUTS");
  return folder == nullptr ? std::string() : std::string(folder) + "/iso_minute.txt";
}

// The window's Load; "" when it loaded every bar, else what went wrong.
std::string Load(pendrel::TTime_Set& history, const std::string& file) {
  pendrel::TLayoutReading reading;
  reading.Zone = &history.ExchangeZone;
  reading.DefaultHours = history.DefaultTime;
  const pendrel::TLayoutAnalysis a = pendrel::AnalyseLayouts(file, nullptr, 0, reading, 0);
  if (!a.Found || a.DateLayout < 0 || a.TimeLayout < 0) return "no layout reads the file";
  pendrel::TLineImportSettings settings;
  settings.Layout = pendrel::ChosenLayout(a.DateLayout, a.TimeLayout, a.SkipMode, reading);
  settings.ExcludeDoubles = true;  // "Exclude double records", checked
  settings.NewestFirst =
      a.Cells[static_cast<std::size_t>(a.DateLayout)][static_cast<std::size_t>(a.TimeLayout)]
          .Descending;
  std::string last_line;
  std::int32_t line_count = 0;
  // The window shows the progress: the import's caption every 100 lines.
  const std::int32_t result = history.ImportPriceLines(
      file, nullptr, settings, last_line, line_count,
      [](const std::string& caption) { benchmark::DoNotOptimize(caption.data()); });
  // The repeats "Exclude double records" leaves out are the flat minutes of
  // a low-priced stock.
  if (result != 0 || history.BarCount() + history.RepeatsLeftOut != kBars)
    return "the import gave " + std::to_string(result) + " with " +
           std::to_string(history.BarCount()) + " bars";
  return {};
}

void BM_LoadIsoMinuteFile(benchmark::State& state) {
  const std::string file = Input();
  if (file.empty()) {
    state.SkipWithError("PENDREL_BENCH_INPUTS is not set (./build.sh bench sets it)");
    return;
  }
  for (auto _ : state) {
    auto history = std::make_unique<pendrel::TTime_Set>(kBars, kMinute);
    const std::string failed = Load(*history, file);
    if (!failed.empty()) {
      state.SkipWithError(failed.c_str());
      return;
    }
    state.PauseTiming();
    history.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kBars);
}
BENCHMARK(BM_LoadIsoMinuteFile)->Unit(benchmark::kMillisecond)->Iterations(3);

// A field of /proc/self/status in bytes ("VmRSS", "VmHWM").
double StatusBytes(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string key;
  double kib = 0;
  while (status >> key) {
    if (key == std::string(field) + ":") {
      status >> kib;
      return kib * 1024;
    }
    status.ignore(1 << 12, '\n');
  }
  return 0;
}

// The heap in use, mapped blocks (the file's buffer, the bar table) too.
double HeapBytes() {
  const struct mallinfo2 m = mallinfo2();
  return static_cast<double>(m.uordblks + m.hblkhd);
}

void BM_LoadIsoMinuteMemory(benchmark::State& state) {
  const std::string file = Input();
  if (file.empty()) {
    state.SkipWithError("PENDREL_BENCH_INPUTS is not set (./build.sh bench sets it)");
    return;
  }
  double peak = 0, heap = 0;
  for (auto _ : state) {
    malloc_trim(0);
    const double resident = StatusBytes("VmRSS");
    const double heap_before = HeapBytes();
    // The peak from here on: writing 5 resets the process's high-water mark.
    std::ofstream("/proc/self/clear_refs") << "5";
    auto history = std::make_unique<pendrel::TTime_Set>(kBars, kMinute);
    const std::string failed = Load(*history, file);
    if (!failed.empty()) {
      state.SkipWithError(failed.c_str());
      return;
    }
    peak = StatusBytes("VmHWM") - resident;
    heap = HeapBytes() - heap_before;
    state.PauseTiming();
    history.reset();
    state.ResumeTiming();
  }
  state.counters["peak_resident_bytes"] = peak;
  state.counters["history_heap_bytes"] = heap;
}
BENCHMARK(BM_LoadIsoMinuteMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
