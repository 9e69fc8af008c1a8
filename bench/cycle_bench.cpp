// Cycle-chart models: the build of new-moon charts (kind 1) and of sunrise
// charts (kind 0) over ten years of daily bars, each beside a plain loop of
// the same crossing searches on ObjectValueAtTime and the same casts
// (ComputeChart of program chart 4 at the moments found) in the same run;
// and the scoring of 100,000 bars with three events beside the same
// CalcEventSeries calls at every chart. What the engine adds to the kernel
// and the event engine is its bookkeeping: the blocks, the miss test, the
// bar map and the score series.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "astro_events/engine/event_series.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/chart/body_at_time.h"
#include "astro_kernel/chart/chart_computation.h"
#include "astro_kernel/reduction/angle_search.h"
#include "astrology/cycles/cycle_history.h"
#include "events/definitions/event_templates.h"
#include "foundation/chart/chart_record.h"
#include "foundation/math/angle_math.h"
#include "foundation/time/calendar.h"
#include "price/history/price_history.h"

namespace pendrel {
namespace {

constexpr double kLatitude = 40;
constexpr double kLongitude = -74;
constexpr std::int32_t kTenYearsOfDays = 3653;
constexpr std::int32_t kScoredBars = 100000;
constexpr int kSun = 0;
constexpr int kMoon = 1;
constexpr int kAscendant = 18;

// A table of `bars` bars over [first, first + span] at 40 N 74 W with the
// bodies 0..14 switched on.
std::unique_ptr<TFindDynamic> Table(std::int32_t bars, double span_days) {
  auto table = std::make_unique<TFindDynamic>();
  const double first = DateToCenturies(2010, 1, 4, 0);
  table->SetTimeRange(first, first + span_days * DayInCenturies);
  table->Reallocate(bars);
  table->History().DLatitude = kLatitude;
  table->History().DLongitude = kLongitude;
  table->ActiveObjects.fill(0);
  for (std::size_t n = 0; n < 15; ++n) table->ActiveObjects[n] = 1;
  return table;
}

// One body (or several) in a set of signs, on the transit side.
TEventDef InSigns(ObjectSet objects, ObjectSet signs) {
  TEventDef e;
  auto& f = StartFromTemplate<0>(e);
  e.CM = 0;
  f.P0 = 1;
  f.P1 = objects;
  f.P3 = signs;
  f.P4 = 0;
  return e;
}

struct BuildFixture {
  std::unique_ptr<TFindDynamic> table = Table(kTenYearsOfDays, kTenYearsOfDays - 1);
  TCir_History history{*table};
  std::vector<double> starts;  // where each search of the build started
  std::size_t charts = 0;

  explicit BuildFixture(int kind) {
    BuildCycleHistory(history, kind, ProgramCharts()[0]);
    charts = history.Charts.size();
    // The starts the build used: the first, then each chart + Advance x P.
    const TCycleKindRule& rule = CycleKindRule(kind);
    const double period = rule.PeriodDays * DayInCenturies;
    starts.push_back(table->FirstMoment() - rule.FirstStart * period);
    for (std::size_t j = 0; j + 1 < charts; ++j)
      starts.push_back(history.Charts[j].Moment + rule.Advance * period);
  }
};

BuildFixture& Shared(int kind) {
  static auto* new_moons = new BuildFixture(1);
  static auto* sunrises = new BuildFixture(0);
  return kind == 1 ? *new_moons : *sunrises;
}

void BM_BuildCycleHistory(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0));
  BuildFixture& f = Shared(kind);
  for (auto _ : state) {
    BuildCycleHistory(f.history, kind, ProgramCharts()[0]);
    benchmark::DoNotOptimize(f.history.Charts.size());
  }
  state.counters["charts"] = static_cast<double>(f.history.Charts.size());
}
BENCHMARK(BM_BuildCycleHistory)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The same searches from the same starts, the angle read straight from
// ObjectValueAtTime, and ComputeChart of chart 4 at each moment found.
void BM_SearchesAndCastsAlone(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0));
  BuildFixture& f = Shared(kind);
  const int a = kind == 0 ? kAscendant : kMoon;
  const AngleAtMoment angle = [a](double t) {
    return FloatMod(360, ObjectValueAtTime(a, 0, t, kLatitude, kLongitude) -
                             ObjectValueAtTime(kSun, 0, t, kLatitude, kLongitude));
  };
  const double step = CycleKindRule(kind).FirstStepDays * DayInCenturies;
  TChartRec& chart = ProgramCharts()[4];
  chart.ObjectFlags = f.history.ObjectSwitches;
  chart.BirthData.Latitude = kLatitude;
  chart.BirthData.Longitude = kLongitude;
  for (auto _ : state) {
    for (const double start : f.starts) {
      chart.Moment = FindAngleTime(angle, start, step, 0);
      benchmark::DoNotOptimize(ComputeChart(chart, 1));
    }
  }
  state.counters["charts"] = static_cast<double>(f.charts);
}
BENCHMARK(BM_SearchesAndCastsAlone)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Sunrise charts over ten years, 100,000 bars scored with three events; one
// scoring first, so that both figures find the charts' neighbour blocks
// cast.
struct ScoreFixture {
  std::unique_ptr<TFindDynamic> table = Table(kScoredBars, kTenYearsOfDays - 1);
  TCir_History history{*table};
  std::int64_t occurrences = 0;

  ScoreFixture() {
    history.Events = {{InSigns({kSun}, {1, 2, 3, 4, 5, 6}), 2},
                      {InSigns({kMoon}, {1, 4, 7, 10}), -1},
                      {InSigns({2, 3, 4}, {5, 9}), 0.5}};
    BuildCycleHistory(history, 0, ProgramCharts()[0]);
    history.ComputeScores();
    for (const TCirChart& chart : history.Charts)
      occurrences += static_cast<std::int64_t>(chart.Events.size());
  }
};

ScoreFixture& Scored() {
  static auto* fixture = new ScoreFixture;
  return *fixture;
}

void BM_ComputeScores(benchmark::State& state) {
  ScoreFixture& f = Scored();
  for (auto _ : state) {
    f.history.ComputeScores();
    benchmark::DoNotOptimize(f.history.ScoreMax);
  }
  state.counters["charts"] = static_cast<double>(f.history.Charts.size());
  state.counters["occurrences"] = static_cast<double>(f.occurrences);
}
BENCHMARK(BM_ComputeScores)->Unit(benchmark::kMillisecond);

// The same CalcEventSeries calls, each chart once with its four blocks.
void BM_EventSeriesAlone(benchmark::State& state) {
  ScoreFixture& f = Scored();
  const TChartRec& natal = ProgramCharts()[0];
  for (auto _ : state) {
    double sum = 0;
    for (const TCirChart& chart : f.history.Charts) {
      if (!chart.Neighbours) continue;
      const auto& around = *chart.Neighbours;
      EventCall call;
      call.Bars = {&around[0], &chart.Astro, &around[1], &around[2]};
      call.Charts = {&natal, &natal, &natal, &natal};
      call.BarStepDays = 0.01;
      call.ChartStepDays = 1.0;
      call.CurBarMoment = chart.Moment;
      call.CurChartMoment = natal.Moment;
      call.ZoneHours = 0;
      call.PlaceLatitude = kLatitude;
      call.PlaceLongitude = kLongitude;
      for (const TCirEvent& event : f.history.Events) {
        EventSeriesSums sums;
        sum += CalcEventSeries(event.Definition, call, nullptr, sums) * event.Weight;
      }
    }
    benchmark::DoNotOptimize(sum);
  }
  state.counters["charts"] = static_cast<double>(f.history.Charts.size());
}
BENCHMARK(BM_EventSeriesAlone)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pendrel

BENCHMARK_MAIN();
