// (a) The turning-points indicator's evaluation of 20 events at 5,000 price
// bars (EvaluateTurningPointEvents) beside the same CalcEventSeries calls
// in a bare loop; allocations per bar. (b) The best picture search's score
// of one candidate over 5,000 rows (ScoreCandidate: the ten-harmonic fit
// and four correlations) beside a plain loop of the same ten-harmonic sums
// over the fitting rows and the fitted values over all rows; allocations
// per candidate. Allocations are counted through this program's operator
// new (allocation_counter.h).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <vector>

#include <memory>

#include "allocation_counter.h"
#include "astro_events/engine/event_series.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "events/models/event_models.h"
#include "foundation/chart/chart_record.h"
#include "foundation/lists/bit_sets.h"
#include "foundation/math/real6.h"
#include "foundation/time/calendar.h"
#include "models/planetary/planetary_pictures.h"
#include "models/planetary/turning_points.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"

namespace pendrel {
namespace {

using bench::g_allocations;

constexpr int kRows = 5000;
constexpr double kDay = 1.0 / 36525;

struct Input {
  std::vector<double> values, target, moments;
  TPictureRows rows{1, 3000, 4000, 4000, 4500, 4500, 5000};
};

const Input& Rows() {
  static const Input input = [] {
    Input in;
    in.values.assign(kRows + 1, 1e10);
    in.target.assign(kRows + 1, 1e10);
    in.moments.assign(kRows + 1, 1e10);
    for (int k = 1; k <= kRows; ++k) {
      const double v = std::fmod(1.7 * k, 360.0);
      in.values[static_cast<std::size_t>(k)] = v;
      in.target[static_cast<std::size_t>(k)] =
          std::sin(v * std::numbers::pi / 180) + 0.3 * std::sin(0.01 * k);
      in.moments[static_cast<std::size_t>(k)] = k * kDay;
    }
    return in;
  }();
  return input;
}

constexpr int kBars = 5000;
constexpr int kEvents = 20;

// A table of 5,000 daily rows, object 3 moving 10 degrees a row, a price
// bar at every row; 20 events of object 3 in a part of a sign.
struct Indicator {
  TFindDynamic table;
  TEvList events;
};

Indicator& IndicatorInput() {
  static const std::unique_ptr<Indicator> input = [] {
    auto in = std::make_unique<Indicator>();
    const double first = DateToCenturies(2000, 1, 1, 0);
    in->table.SetTimeRange(first, first + (kBars - 1) * kDay);
    if (in->table.Reallocate(kBars) != TReallocation::Done) std::abort();
    TTime_Set& history = in->table.History();
    history.TimeTick = kDay;
    for (int i = 1; i <= kBars; ++i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = in->table.TimeOfBar(i);
      if (!history.AddBar(std::move(bar))) std::abort();
    }
    for (int b = -kBarsBefore; b <= kBars + kBarsAfter; ++b)
      in->table.Bar(b)->Longitudes[3] = *DoubleToReal6(std::fmod(10.0 * b + 36000, 360));
    ProgramCharts()[0].ObjectFlags.fill(1);
    for (int e = 0; e < kEvents; ++e) {
      TEventDef def;
      def.SetKind(4);
      def.CM = 0;
      auto& f = *def.Fields<4>();
      f.C0 = 1;
      f.C1 = ObjectSet{3};
      f.C2 = ObjectSet{1 + e % 12};
      f.C3 = 0;
      f.C4 = e % 3;
      f.C5 = 20 + e % 10;
      in->events.Add(def, "", 1, 1e10, 1e10, 2.7);
    }
    return in;
  }();
  return *input;
}

void BM_TurningPointEvaluation(benchmark::State& state) {
  Indicator& in = IndicatorInput();
  std::vector<std::unique_ptr<TQoraHugeBits>> bits;
  std::int64_t allocations = 0;
  for (auto _ : state) {
    const std::int64_t before = g_allocations.load();
    EvaluateTurningPointEvents(in.table, in.events, bits, [](std::int32_t) { return true; });
    // Less the bit sets themselves (the set and its block), made once a run.
    allocations += g_allocations.load() - before - 2 * kEvents;
    benchmark::DoNotOptimize(bits.data());
  }
  state.counters["other_allocations_per_bar"] =
      static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * kBars);
}
BENCHMARK(BM_TurningPointEvaluation)->Unit(benchmark::kMillisecond);

// The anchor: the same engine calls, the results summed.
void BM_BareEventCalls(benchmark::State& state) {
  Indicator& in = IndicatorInput();
  for (auto _ : state) {
    int held = 0;
    EventCall call;
    EventSeriesSums sums;
    for (int i = 1; i <= kBars; ++i) {
      const std::int32_t row = in.table.NearestBarOfTime(in.table.History().Bar(i)->Moment);
      if (!in.table.BarCall(row, 0, call)) continue;
      for (const TEvListItem& item : in.events.ItemList()) {
        sums = EventSeriesSums{};
        held += CalcEventSeries(item.event, call, nullptr, sums) != 0 ? 1 : 0;
      }
    }
    benchmark::DoNotOptimize(held);
  }
}
BENCHMARK(BM_BareEventCalls)->Unit(benchmark::kMillisecond);

void BM_ScoreCandidate(benchmark::State& state) {
  const Input& in = Rows();
  const TPictureSeries series{in.values, in.target, in.moments};
  TPictureScorer scorer;
  TPictureScore score;
  const TPictureFit fit{7, 1};
  // One call to grow the work columns.
  scorer.ScoreCandidate(series, 211, in.rows, fit, true, 0.15, score);
  std::int64_t allocations = 0;
  for (auto _ : state) {
    const std::int64_t before = g_allocations.load();
    benchmark::DoNotOptimize(scorer.ScoreCandidate(series, 211, in.rows, fit, true, 0.15, score));
    allocations += g_allocations.load() - before;
  }
  state.counters["allocations_per_candidate"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ScoreCandidate)->Unit(benchmark::kMicrosecond);

// The anchor: the sums of the fit over rows 1 .. 3000, then the fitted
// value at every row once.
void BM_PlainHarmonicSums(benchmark::State& state) {
  const Input& in = Rows();
  constexpr double kRadians = std::numbers::pi / 180;
  std::vector<double> fitted(kRows + 1);
  for (auto _ : state) {
    double c[20] = {};
    for (int k = 1; k <= 3000; ++k) {
      const double v = in.values[static_cast<std::size_t>(k)];
      const double t = in.target[static_cast<std::size_t>(k)];
      for (int h = 1; h <= 10; ++h) {
        c[2 * h - 2] += t * std::sin(h * v * kRadians);
        c[2 * h - 1] += t * std::cos(h * v * kRadians);
      }
    }
    for (int k = 1; k <= kRows; ++k) {
      const double v = in.values[static_cast<std::size_t>(k)];
      double f = 0;
      for (int h = 1; h <= 10; ++h)
        f += c[2 * h - 2] / 3000 * std::sin(h * v * kRadians) +
             c[2 * h - 1] / 3000 * std::cos(h * v * kRadians);
      fitted[static_cast<std::size_t>(k)] = f;
    }
    benchmark::DoNotOptimize(fitted.data());
  }
}
BENCHMARK(BM_PlainHarmonicSums)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pendrel

BENCHMARK_MAIN();
