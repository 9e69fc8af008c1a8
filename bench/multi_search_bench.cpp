// The natal multi-search over 2,000 generated natal charts with a model of
// three transit-natal events, beside a plain loop of the event engine's
// calls for each chart in the same run: the natal chart computed three
// times (one per natal slot of the engine) and one CalcEventListSeries, and
// the same loop computing the chart once, as the search does (the three
// slots hold one chart).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "astro_events/engine/event_series.h"
#include "astro_kernel/chart/chart_computation.h"
#include "astro_kernel/database/chart_database.h"
#include "astrology/search/multi_search.h"
#include "events/models/event_models.h"
#include "foundation/chart/object_set.h"
#include "foundation/lists/pair_lists.h"
#include "foundation/time/calendar.h"

namespace pendrel {
namespace {

constexpr int kCharts = 2000;
constexpr double kLatitude = 40.4200;
constexpr double kLongitude = -74.0000;

// A transit-natal aspect between one transiting and one natal body.
void Aspect(TEventsList& list, int transit, int natal, int aspect) {
  TEventDef def;
  def.SetKind(2);
  auto& k = *def.Fields<2>();
  k.A0 = 1;
  k.A3 = 0;
  k.A1 = ObjectSet{transit};
  k.A4 = ObjectSet{natal};
  k.A2 = ObjectSet{aspect};
  list.Add(def, true);
}

struct Fixture {
  TEventsList model;
  TNatalSearch search;
  std::vector<TNatal_Info> natals;
  int found = 0;

  Fixture() {
    Aspect(model, 0, 0, 1);  // Sun conjunct the natal Sun
    Aspect(model, 1, 1, 2);  // Moon opposite the natal Moon
    Aspect(model, 4, 0, 3);  // Mars square the natal Sun
    const double t = DateToCenturies(2020, 6, 1, 12);
    search = PrepareNatalSearch(model, "L1+2*L2-L3", t, kLatitude, kLongitude);
    std::mt19937_64 random(20261230);
    std::uniform_real_distribution<double> days(-60 * 365.25, 0);
    natals.reserve(kCharts);
    for (int i = 0; i < kCharts; ++i) {
      TBirthData b;
      b.Latitude = kLatitude;
      b.Longitude = kLongitude;
      b.TimeZone = 0;
      SetChartFromCenturies(b, t + days(random) * DayInCenturies);
      natals.push_back(TNatal_Info::Create(ChartToDbRecord(b, "N" + std::to_string(i))));
    }
  }
};

Fixture& Shared() {
  static auto* fixture = new Fixture;
  return *fixture;
}

void BM_NatalSearch(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    TQoraDoubleAndStringList results;
    std::vector<std::string> lines;
    f.found = RunNatalSearch(f.search, f.natals, results, lines).Found;
    benchmark::DoNotOptimize(results.Count());
  }
  state.counters["charts"] = kCharts;
  state.counters["found"] = f.found;
}
BENCHMARK(BM_NatalSearch)->Unit(benchmark::kMillisecond);

// The engine's calls alone: `computations` ComputeChart of the natal chart
// and one CalcEventListSeries per chart.
void EngineCallsAlone(benchmark::State& state, int computations) {
  Fixture& f = Shared();
  TChartRec& chart = ProgramCharts()[4];
  for (auto _ : state) {
    double sum = 0;
    for (const TNatal_Info& natal : f.natals) {
      chart.BirthData = natal.NatalChart.BirthData;
      chart.ObjectFlags = f.search.NatalFlags;
      for (int k = 0; k < computations; ++k) {
        chart.Moment = ChartUTCenturies(chart.BirthData);
        ComputeChart(chart, 1);
      }
      EventCall call;
      call.Bars = {&f.search.Transit[0], &f.search.Transit[1], &f.search.Transit[2],
                   &f.search.Transit[2]};
      call.Charts = {&chart, &chart, &chart, &chart};
      call.BarStepDays = 1.0 / 24;
      call.ChartStepDays = 1.0 / 1152;
      call.CurBarMoment = f.search.Moment;
      call.CurChartMoment = chart.Moment;
      call.PlaceLatitude = f.search.Latitude;
      call.PlaceLongitude = f.search.Longitude;
      double w = 0;
      CalcEventListSeries(f.model, call, f.search.Formula, nullptr, w);
      sum += w;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.counters["charts"] = kCharts;
}

void BM_ThreeComputationsAndSeries(benchmark::State& state) {
  EngineCallsAlone(state, 3);
}
BENCHMARK(BM_ThreeComputationsAndSeries)->Unit(benchmark::kMillisecond);

void BM_OneComputationAndSeries(benchmark::State& state) {
  EngineCallsAlone(state, 1);
}
BENCHMARK(BM_OneComputationAndSeries)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pendrel

BENCHMARK_MAIN();
