// The graphical ephemeris's position series of the ten planets over 7,000
// steps (the "Medium" quality), beside a plain loop of the same chart
// computations: the series should cost no more than the charts it is made
// of.

#include <benchmark/benchmark.h>

#include "astro_kernel/chart/chart_computation.h"
#include "astrology/ephemeris/graphical_ephemeris.h"
#include "foundation/time/calendar.h"

namespace {

using namespace pendrel;

constexpr int kSteps = 7000;

TChartRec NatalChart() {
  TChartRec chart;
  chart.BirthData.Year = 1990;
  chart.BirthData.Month = 6;
  chart.BirthData.Day = 15;
  chart.BirthData.LocalTime = 12;
  chart.BirthData.Latitude = 51.3;
  chart.ObjectFlags.fill(0);
  for (int i = 0; i < 10; ++i) chart.ObjectFlags[static_cast<std::size_t>(i)] = 1;
  ComputeChart(chart, 0);
  return chart;
}

const double kStart = DateToCenturies(2024, 1, 1, 0);
const double kEnd = DateToCenturies(2025, 1, 1, 0);

void BM_PositionSeriesTenPlanets(benchmark::State& state) {
  const TChartRec natal = NatalChart();
  TElementList elements;
  for (int i = 0; i < 10; ++i)
    elements.push_back(std::make_unique<TTableElement>(kTableRadixObject, 0, 1, 0, 0, 1e10,
                                                       static_cast<std::uint8_t>(i), nullptr));
  TEphemerisSeries series;
  for (auto _ : state) {
    ComputePositionSeries(elements, natal, natal, series, kSteps, kEnd, kStart, nullptr);
    benchmark::DoNotOptimize(series.Values.Maximum);
  }
}
BENCHMARK(BM_PositionSeriesTenPlanets)->Unit(benchmark::kMillisecond);

// The anchor: the same 7,000 charts of the ten planets, each value read.
void BM_PlainChartLoopTenPlanets(benchmark::State& state) {
  const TChartRec natal = NatalChart();
  for (auto _ : state) {
    TChartRec work = natal;
    double sum = 0;
    for (int i = 0; i < kSteps; ++i) {
      work.Moment = StepMoment(i, kSteps - 1, kStart, kEnd);
      ComputeChart(work, 1);
      for (int k = 0; k < 10; ++k) sum += work.GeoLongitude[static_cast<std::size_t>(k)];
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_PlainChartLoopTenPlanets)->Unit(benchmark::kMillisecond);

}  // namespace
