// The newer composite's whole calculation on a 10,000-cell table (the
// Sun's geocentric longitude at the first harmonic, an orb of 10 degrees,
// every cell training), beside as many bare spreads of the same orb into a
// distribution: the spreads are the one part of the calculation that costs
// more than a pass over the cells, so the rest is held to the same again.
#include <cmath>
#include <cstdint>
#include <memory>

#include <benchmark/benchmark.h>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/series/position_series.h"
#include "foundation/drawing/distribution.h"
#include "foundation/math/real6.h"
#include "foundation/time/calendar.h"
#include "models/composite/newer/newer_composite.h"
#include "price/history/price_history.h"
#include "price/series/field_ranges.h"
#include "shell/lbc_profile.h"

namespace {

using namespace pendrel;

constexpr std::int32_t kCells = 10'000;

double SunAt(std::int32_t i) {
  return std::fmod(280 + 0.9856 * (i - 1), 360);
}

struct Table {
  Table() : profile(table) {
    const double start = DateToCenturies(1990, 1, 2, 16);
    table.SetTimeRange(start, start + (kCells - 1) * DayInCenturies);
    table.Reallocate(kCells);
    TTime_Set& history = table.History();
    history.TimeTick = DayInCenturies;
    for (std::int32_t i = 1; i <= kCells; ++i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = table.TimeOfBar(i);
      const double p = 100 + 0.01 * i + 5 * std::sin(i / 30.0);
      for (std::size_t f = 0; f < 4; ++f) bar->Fields[f] = p;
      history.AddBar(std::move(bar));
      TDynamicBar& cell = *table.Bar(i);
      for (std::size_t k = 0; k < 15; ++k)
        cell.Longitudes[k] = DoubleToReal6OrMissing(std::fmod(SunAt(i) + 20.0 * k, 360));
    }
    history.ComputeTimeRange();
    ComputeFieldRanges(history);
    table.BarsFilled = true;
    profile.SetLbc(table.TimeOfBar(kCells));
  }
  TFindDynamic table;
  TPredictorProfile profile;
};

Table& Shared() {
  static Table table;
  return table;
}

void BM_CalculateComposite(benchmark::State& state) {
  Table& t = Shared();
  TNewerCompositeModel model(&t.table, &t.profile);
  model.Options.TargetSettings.SetStdField(3);
  for (auto _ : state) {
    model.CalculateComposite();
    benchmark::DoNotOptimize(model.CompositeCurve().GetValue(kCells));
  }
  state.counters["orb"] = model.SmoothingOrb;
}
BENCHMARK(BM_CalculateComposite)->Unit(benchmark::kMillisecond);

void BM_BareSpreads(benchmark::State& state) {
  TDistribution d;
  for (auto _ : state) {
    d.SetRange(0, 360);
    for (std::int32_t i = 1; i <= kCells; ++i) d.AddSpread(1, SunAt(i), 10, 1.0, 1);
    benchmark::DoNotOptimize(d.Sum[750]);
  }
}
BENCHMARK(BM_BareSpreads)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
