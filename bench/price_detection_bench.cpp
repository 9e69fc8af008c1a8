// The detection of a text price file's layout on a full sample of 2500
// lines that no pair reads, so that every prefix pattern is tried: the
// slowest detection the window can run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "price/files/price_file_detection.h"

namespace {

void BM_DetectUnreadableFile(benchmark::State& state) {
  const auto path = std::filesystem::temp_directory_path() / "pendrel_detection_bench.txt";
  {
    std::ofstream out(path);
    for (int i = 0; i < pendrel::kDetectionSourceLines; ++i)
      out << "row" << i << " 10.5 11 9.5 10.25 1000\r\n";
  }
  for (auto _ : state) {
    auto r = pendrel::DetectPriceFileFormat(path.string(), 0, 0, 0, pendrel::TLayoutReading{});
    benchmark::DoNotOptimize(r.Found);
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_DetectUnreadableFile)->Unit(benchmark::kMillisecond);

void BM_DetectDailyFile(benchmark::State& state) {
  const auto path = std::filesystem::temp_directory_path() / "pendrel_detection_daily.txt";
  {
    std::ofstream out(path);
    char line[64];
    for (int i = 0; i < pendrel::kDetectionSourceLines; ++i) {
      std::snprintf(line, sizeof line, "%02d/%02d/%04d,1,2,0,1\r\n", i % 12 + 1, i % 28 + 1,
                    1990 + i / 336);
      out << line;
    }
  }
  for (auto _ : state) {
    auto r = pendrel::DetectPriceFileFormat(path.string(), 0, 0, 0, pendrel::TLayoutReading{});
    benchmark::DoNotOptimize(r.Found);
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_DetectDailyFile)->Unit(benchmark::kMillisecond);

}  // namespace
