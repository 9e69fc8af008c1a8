// Planetary picture time over 30 years. ComputePicture of a three-term
// picture (some 21,900 half-day values and 10,958 daily bars) beside the
// same planetary-time calls summed into a plain array; AddLinesForValue of
// 100 values over that curve, beside the crossing test in numpy
// (bench/picture_time_anchor.py, on the same curve). Both report their heap
// allocations per curve value (allocation_counter.h).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "astro_kernel/time/planetary_time.h"
#include "foundation/time/calendar.h"
#include "models/planetary/picture_time.h"
#include "platform/os.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"
#include "price/series/per_bar_table.h"

namespace pendrel {
namespace {

using bench::g_allocations;

constexpr int kYears = 30;
constexpr int kDays = 10958;  // 1995 .. 2024

// The series of the anchor script: degrees per grid step, and a swing.
double BodyValue(int body, int j) {
  switch (body) {
    case 0:
      return 0.49282 * j;
    case 1:
      return 6.5881 * j;
    default:
      return 0.26 * j + 20 * std::sin(2 * std::numbers::pi * j / 1560);
  }
}

struct Setup {
  std::unique_ptr<TTime_Set> history;
  std::unique_ptr<THistoryBarTable> table;
  std::unique_ptr<TPlanetary_T> scale;
  std::unique_ptr<TPlanetaryPicture> picture;
};

Setup& Fixture() {
  static Setup s = [] {
    Setup f;
    char pattern[] = "/tmp/pendrel_picture_XXXXXX";
    const char* folder = mkdtemp(pattern);
    if (folder == nullptr) std::abort();
    platform::SetProgramFolder(std::string(folder) + "/");
    std::vector<TPlanetaryRecord> records;
    for (int body : {0, 1, 4}) {
      TPlanetaryRecord r;
      r.BodyA = r.BodyB = body;
      r.Period = 365.25;
      for (int j = 1; j < kPlanetaryGridValues; ++j)
        r.Values[static_cast<std::size_t>(j)] = BodyValue(body, j);
      records.push_back(std::move(r));
    }
    if (!WritePlanetaryCache(std::string(folder) + "/" + TPlanetary_T::MetricsCacheFileName(),
                             records))
      std::abort();
    f.scale = std::make_unique<TPlanetary_T>(TPlanetary_T::MetricsCacheFileName());
    f.history = std::make_unique<TTime_Set>(kDays + 10, DayInCenturies);
    const double first = DateToCenturies(1995, 1, 1, 0);
    for (int i = 0; i < kDays; ++i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = first + i * DayInCenturies;
      bar->Fields[3] = 100;
      if (!f.history->AddBar(std::move(bar))) std::abort();
    }
    f.history->ComputeTimeRange();
    f.history->DLatitude = f.history->DLongitude = 0;
    f.table = std::make_unique<THistoryBarTable>(*f.history);
    f.picture = std::make_unique<TPlanetaryPicture>(*f.table, f.scale.get());
    f.picture->AddTerm(1, false, 1, 0);
    f.picture->AddTerm(1, false, 2, 4);
    f.picture->AddTerm(-1, true, 3, 1);
    if (!f.picture->ComputePicture(nullptr)) std::abort();
    return f;
  }();
  return s;
}

void BM_ComputePicture(benchmark::State& state) {
  TPlanetaryPicture& picture = *Fixture().picture;
  std::int64_t allocations = 0;
  for (auto _ : state) {
    const std::int64_t before = g_allocations.load();
    picture.ComputePicture(nullptr);
    allocations += g_allocations.load() - before;
    benchmark::DoNotOptimize(picture.Curve.data());
  }
  state.counters["curve_values"] = static_cast<double>(picture.Curve.size());
  state.counters["allocations_per_value"] =
      static_cast<double>(allocations) /
      (static_cast<double>(state.iterations()) * static_cast<double>(picture.Curve.size()));
}
BENCHMARK(BM_ComputePicture)->Unit(benchmark::kMillisecond);

// The same calls: every half day from the first bar to one step past the
// last, then every bar, each term's planetary time weighted and summed.
void BM_PlainPlanetaryTimeLoop(benchmark::State& state) {
  Setup& f = Fixture();
  const TPlanetaryPicture& picture = *f.picture;
  const double first = f.table->FirstMoment(), last = f.table->LastMoment();
  std::vector<double> curve(picture.Curve.size() + 1), bars(kDays + 1);
  for (auto _ : state) {
    std::size_t j = 0;
    for (double t = first;; t = first + static_cast<double>(++j) * kPictureStep) {
      double sum = 0;
      for (const TPictureTerm& term : picture.Terms)
        sum += term.Coefficient * f.scale->PlanetaryTime(term.Body, term.Body, 0, 0, t, 0);
      curve[j] = sum;
      if (t > last) break;
    }
    for (int b = 1; b <= kDays; ++b) {
      double sum = 0;
      for (const TPictureTerm& term : picture.Terms)
        sum += term.Coefficient *
               f.scale->PlanetaryTime(term.Body, term.Body, 0, 0, f.history->Bar(b)->Moment, 0);
      bars[static_cast<std::size_t>(b)] = sum;
    }
    benchmark::DoNotOptimize(curve.data());
    benchmark::DoNotOptimize(bars.data());
  }
}
BENCHMARK(BM_PlainPlanetaryTimeLoop)->Unit(benchmark::kMillisecond);

// 100 values spread over the curve's range, each with every crossing.
void BM_AddLinesForValue(benchmark::State& state) {
  TPlanetaryPicture& picture = *Fixture().picture;
  const auto [low, high] = std::minmax_element(picture.Curve.begin(), picture.Curve.end());
  std::vector<double> values;
  for (int k = 0; k < 100; ++k) values.push_back(*low + (*high - *low) * (k + 0.5) / 100);
  const std::string label = "label";
  std::size_t lines = 0;
  for (auto _ : state) {
    picture.ClearLines();
    for (double v : values) picture.AddLinesForValue(0xFF, label, v);
    lines = picture.Lines.size();
    benchmark::DoNotOptimize(picture.Lines.data());
  }
  state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_AddLinesForValue)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pendrel

BENCHMARK_MAIN();
