// The Square of Nine's look-ups at 100 cycles (40,401 cells): 10,000 hovers
// (the cell under a point) and 10,000 cells of moments, beside 10,000
// std::upper_bound calls on the cells' moments, run in the same program.
// The run also reports the heap allocations per look-up
// (allocation_counter.h).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "analysis/square_of_nine/square_cells.h"

namespace pendrel {
namespace {

constexpr int kLookups = 10'000;

struct Fixture {
  Fixture() {
    square.Options.Cycles = 100;
    square.Options.StartYear = 1990;
    square.BuildSquare({[](const std::string& s) { return static_cast<int>(6 * s.size()); },
                        [](const std::string&) { return 12; }},
                       {});
    for (int k = 1; k <= square.LaidOut(); ++k) moments.push_back(square.Cell(k).CellMoment);
    std::mt19937 engine(3);
    std::uniform_int_distribution<int> x(0, square.Width - 1), y(0, square.Height - 1);
    std::uniform_real_distribution<double> t(moments.front(), moments.back());
    for (int i = 0; i < kLookups; ++i) {
      points.push_back({x(engine), y(engine)});
      times.push_back(t(engine));
    }
  }
  TSquareOfNine square;
  std::vector<double> moments;
  std::vector<TSq9Point> points;
  std::vector<double> times;
};

Fixture& Shared() {
  static Fixture f;
  return f;
}

void BM_Sq9Lookups(benchmark::State& state) {
  Fixture& f = Shared();
  const std::int64_t before = bench::g_allocations.load();
  for (auto _ : state) {
    std::int64_t sum = 0;
    for (const TSq9Point& p : f.points) {
      f.square.HoverAt(p.X, p.Y);
      sum += f.square.HoverCell;
    }
    for (double t : f.times) sum += f.square.CellOfMoment(t);
    benchmark::DoNotOptimize(sum);
  }
  state.counters["allocations_per_lookup"] =
      static_cast<double>(bench::g_allocations.load() - before) /
      (static_cast<double>(state.iterations()) * 2 * kLookups);
}
BENCHMARK(BM_Sq9Lookups);

// The anchor: a plain binary search per moment.
void BM_Sq9UpperBound(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    std::int64_t sum = 0;
    for (double t : f.times)
      sum += std::upper_bound(f.moments.begin(), f.moments.end(), t) - f.moments.begin();
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_Sq9UpperBound);

}  // namespace
}  // namespace pendrel

BENCHMARK_MAIN();
