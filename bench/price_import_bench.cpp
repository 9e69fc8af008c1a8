// "Add from File" on a text price file of 100,000 daily lines that
// make_price_inputs wrote into $PENDREL_BENCH_INPUTS: the layout detection
// (every date layout and time format on the file's sample; the counter
// gives the pairs tried), then the appending import of the whole file after
// a history of one bar before it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "foundation/math/missing_value.h"
#include "foundation/time/calendar.h"
#include "price/files/price_file_detection.h"
#include "price/history/price_history.h"

namespace {

std::string Input() {
  const char* folder = std::getenv("PENDREL_BENCH_INPUTS");
  return folder == nullptr ? std::string() : std::string(folder) + "/detect.txt";
}

void BM_DetectLayout(benchmark::State& state) {
  const std::string file = Input();
  if (file.empty()) {
    state.SkipWithError("PENDREL_BENCH_INPUTS is not set (./build.sh bench sets it)");
    return;
  }
  for (auto _ : state) {
    auto r = pendrel::DetectPriceFileFormat(file, 0, 0, 0, pendrel::TLayoutReading{});
    if (!r.Found) {
      state.SkipWithError("no layout reads the file");
      return;
    }
    benchmark::DoNotOptimize(r.DateLayout);
  }
  state.counters["candidates"] = pendrel::kDateLayoutCount * pendrel::kTimeLayoutCount;
}
BENCHMARK(BM_DetectLayout)->Unit(benchmark::kMillisecond);

void BM_AppendDetectedFile(benchmark::State& state) {
  const std::string file = Input();
  if (file.empty()) {
    state.SkipWithError("PENDREL_BENCH_INPUTS is not set (./build.sh bench sets it)");
    return;
  }
  const auto detected = pendrel::DetectPriceFileFormat(file, 0, 0, 0, pendrel::TLayoutReading{});
  pendrel::TFileAppendChoice choice;
  choice.DateLayout = detected.DateLayout;
  choice.TimeFormat = detected.TimeLayout;
  choice.SkipMode = detected.SkipMode;
  choice.ExcludeWeekend = false;
  for (auto _ : state) {
    state.PauseTiming();
    auto h = std::make_unique<pendrel::TTime_Set>(200'000, pendrel::DayInCenturies);
    auto bar = std::make_unique<pendrel::TSingle_Time_Set>();
    bar->Moment = pendrel::DateToCenturies(299, 12, 31, 0);
    for (int f : {pendrel::kOpen, pendrel::kHigh, pendrel::kLow, pendrel::kClose})
      bar->Fields[static_cast<std::size_t>(f)] = 1000;
    h->AddBar(std::move(bar));
    h->AfterLoad();
    state.ResumeTiming();
    std::string message;
    const std::int32_t result =
        pendrel::AppendDetectedFile(*h, file, choice, pendrel::kMissing, nullptr, message);
    if (result != 0 || h->BarCount() != 100'001) {
      state.SkipWithError(("the import gave " + std::to_string(result) + " (" + message +
                           ") with " + std::to_string(h->BarCount()) + " bars")
                              .c_str());
      return;
    }
    state.PauseTiming();
    h.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AppendDetectedFile)->Unit(benchmark::kMillisecond);

}  // namespace
