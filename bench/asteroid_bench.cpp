// The Asteroid List's sort by speed: 600,000 generated file lines ordered by
// their speed field, beside std::stable_sort of the same keys alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "astrology/objects/asteroid_file.h"

namespace {

constexpr int kLines = 600'000;

std::vector<std::string> Lines() {
  std::mt19937 random(211);
  std::uniform_real_distribution<double> speed(0.0, 1.5), period(1.0, 400.0);
  std::vector<std::string> lines;
  lines.reserve(kLines);
  for (int i = 1; i <= kLines; ++i)
    lines.push_back(pendrel::AsteroidLine("Asteroid" + std::to_string(i), i,
                                          // A few equal keys, as rounded speeds have.
                                          std::round(speed(random) * 1e4) / 1e4, period(random)));
  return lines;
}

void BM_SortAsteroidLinesBySpeed(benchmark::State& state) {
  const std::vector<std::string> lines = Lines();
  // Freed and copied afresh with the clock stopped, so only the sort is
  // timed and every run starts from lines laid out as a file read lays
  // them out (not from the last run's order).
  std::vector<std::string> work;
  for (auto _ : state) {
    state.PauseTiming();
    work = std::vector<std::string>();
    work = lines;
    state.ResumeTiming();
    pendrel::SortAsteroidLines(work, 2, false);
    benchmark::DoNotOptimize(work.front());
  }
}
BENCHMARK(BM_SortAsteroidLinesBySpeed)->Unit(benchmark::kMillisecond);

// The anchor: the keys alone, already read, sorted stably.
void BM_StableSortSpeedKeys(benchmark::State& state) {
  const std::vector<std::string> lines = Lines();
  std::vector<double> keys;
  for (const std::string& line : lines) keys.push_back(*pendrel::AsteroidValue(line, 3));
  std::vector<double> work;
  for (auto _ : state) {
    state.PauseTiming();
    work = keys;
    state.ResumeTiming();
    std::stable_sort(work.begin(), work.end());
    benchmark::DoNotOptimize(work.front());
  }
}
BENCHMARK(BM_StableSortSpeedKeys)->Unit(benchmark::kMillisecond);

}  // namespace
