// The planetary terms search: 10 objects (the Sun to Pluto moving evenly),
// 3 verification intervals and 12 harmonics on 5,000 daily bars, every pair
// accepted (a critical correlation of -1) so that every range is fitted and
// verified. The ranges it fits are written to
// $PENDREL_BENCH_INPUTS/planetary_terms_work.txt, where
// bench/planetary_terms_anchor.py does the same projections and
// correlations with numpy matrix products.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>

#include "astro_events/per_bar/dynamic_table.h"
#include "events/records/position_conditions.h"
#include "foundation/chart/element_record.h"
#include "foundation/chart/object_cycles.h"
#include "foundation/math/angle_math.h"
#include "foundation/program/program_flags.h"
#include "models/spectrum/planetary_terms.h"
#include "price/history/price_history.h"
#include "price/series/temp_array.h"
#include "shell/lbc_profile.h"

namespace {

constexpr int kBars = 5000;
// One day in Julian centuries, the unit of the moments here: bar d lies at 1 + d / 36525.
constexpr double kDay = 1.0 / 36525;
// Mean geocentric and heliocentric daily motions of the Sun to Pluto
// (degrees a day; the Sun's heliocentric motion is the Earth's).
constexpr std::array<double, 10> kGeoRate = {0.98565, 13.17640, 1.38,    1.20,    0.52403,
                                             0.08309, 0.03346,  0.01173, 0.00598, 0.00397};
// The Moon's 0 marks a body without a heliocentric motion; the constructor stores no heliocentric
// longitude for it.
constexpr std::array<double, 10> kHelioRate = {0.98565, 0,       4.09234, 1.60213, 0.52403,
                                               0.08309, 0.03346, 0.01173, 0.00598, 0.00397};

// The constructor fills the price history first, then sizes the table and writes one record per
// bar, and last points the setup at its own members. The setup holds the addresses of the table
// and the profile, and TargetOf captures this, so a TBench must stay where it was built. The table
// is declared before the profile, which is constructed from it.
struct TBench {
  pendrel::TFindDynamic table;
  pendrel::TPredictorProfile profile{table};
  pendrel::TTempArray target{kBars};
  pendrel::TTermSearchSetup setup;

  TBench() {
    pendrel::Program().ExcludeWeekendsInNN = false;
    pendrel::TTime_Set& history = table.History();
    history.TimeTick = kDay;
    for (int d = 0; d < kBars; ++d) {
      auto bar = std::make_unique<pendrel::TSingle_Time_Set>();
      bar->Moment = 1 + d * kDay;
      for (std::size_t f = 0; f < 4; ++f) bar->Fields[f] = 100;
      history.AddBar(std::move(bar));
    }
    history.ComputeTimeRange();
    history.BuildTimeAxis(1 + (kBars + 10) * kDay);
    // The range ends on the last bar, so 5,000 bars span 4,999 days; the axis above runs 11 days
    // past that bar.
    table.SetTimeRange(1, 1 + (kBars - 1) * kDay);
    table.Reallocate(kBars);
    table.SetActiveObjects(false, false);
    // Rows count from 1 and days from 0, so row 1 has the moment and the angles of the history's
    // first bar.
    for (int row = 1; row <= kBars; ++row) {
      pendrel::TDynamicBar& rec = *table.Bar(row);
      pendrel::ClearElementRecord(rec);
      const double day = row - 1;
      rec.Moment = table.TimeOfBar(row);
      for (std::size_t o = 0; o < 10; ++o) {
        // The modulus comes first: the Moon on day 30 is at 30 + 395.292 = 425.292, stored as
        // 65.292.
        rec.Longitudes[o] =
            pendrel::DoubleToReal6OrMissing(pendrel::FloatMod(360, 30.0 * o + kGeoRate[o] * day));
        if (kHelioRate[o] > 0)
          rec.Arrays[pendrel::kHelioLongitudeArray][o] =
              static_cast<float>(pendrel::FloatMod(360, 20.0 * o + kHelioRate[o] * day));
      }
      // The added ripple is deterministic, so runs can be compared: 0.19 at row 1, 0.38 at row 2,
      // repeating every 100 rows.
      target[row] = std::sin(2 * std::numbers::pi * day / 29.53) + 0.01 * ((row * 7919) % 100);
    }
    profile.SetLbc(1 + (kBars - 1) * kDay);
    setup.Table = &table;
    setup.Profile = &profile;
    setup.Criteria.Algorithm = 1;
    setup.Criteria.MemoryCycles = 6;
    setup.Criteria.Overtones = 12;
    setup.Criteria.MinOvertoneTicks = 5;
    setup.Criteria.IndependentIntervals = 3;
    setup.Criteria.CriticalCorrelation = -1;
    setup.Criteria.RestrictionBars = 50000;
    setup.Criteria.Objects = pendrel::ObjectSet::Range(0, 9);
    // Each moment gets the same target, which stays owned by this object.
    setup.TargetOf = [this](double) { return &target; };
  }

  // Every range the search fits: "kind i j inner harmonics start mid end".
  void WriteWork(const std::string& path) const {
    std::ofstream out(path);
    out.precision(17);
    const double min_overtone = setup.Criteria.MinOvertoneTicks * kDay;
    for (int kind : {0, 2, 7})
      for (int i = 0; i < 10; ++i)
        for (int j = i; j < 10; ++j) {
          // Kind 7 takes a body only with itself; the other kinds also take each unordered pair
          // once, as j starts at i.
          if (kind == 7 && i != j) continue;
          const double pc = pendrel::PairCyclePeriod(i, j, kind);
          if (pc >= 1e10) continue;
          // The highest harmonic whose period still lasts 5 days: a cycle of 29.53 days gives 5,
          // since 29.53 / 5 is 5.9 and 29.53 / 6 is 4.9.
          int fitted = 0;
          for (int h = 1; h <= 12; ++h)
            if (pc / h >= min_overtone) fitted = h;
          for (int k = 0; k < 3; ++k) {
            std::int32_t s = 0, m = 0, e = 0;
            // The cycle is passed in days, though pc is in centuries. The first interval without a
            // range ends the pair, and later ones are not tried.
            if (!pendrel::CriteriaBarRange(setup.Criteria, table, profile, pc * 36525, k, s, m, e))
              break;
            out << kind << ' ' << i << ' ' << j << ' '
                << (pendrel::AspectPairIsInner(i, j, kind) ? 1 : 0) << ' ' << fitted << ' ' << s
                << ' ' << m << ' ' << e << '\n';
          }
        }
  }
};

void BM_PlanetaryTermsSearch(benchmark::State& state) {
  TBench bench;
  // Written before the timed loop, so the file output stays out of the measurement; without the
  // variable the search still runs.
  if (const char* dir = std::getenv("PENDREL_BENCH_INPUTS"))
    bench.WriteWork(std::string(dir) + "/planetary_terms_work.txt");
  pendrel::TTermList terms;
  for (auto _ : state) {
    pendrel::SearchPlanetaryTerms(bench.setup, terms);
    benchmark::DoNotOptimize(terms.size());
  }
  state.counters["terms"] = static_cast<double>(terms.size());
}
BENCHMARK(BM_PlanetaryTermsSearch)->Unit(benchmark::kMillisecond);

}  // namespace
