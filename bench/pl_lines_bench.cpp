// The planetary line of "Planetary Lines (New)". Compute of a Sun line over
// 10,000 axis entries beside the same planetary-time calls in a bare loop
// into a plain array; Draw of a fan of about 101 curves over 2,000 shown
// bars into a 1200 x 600 picture beside one QPainter drawPolyline of the
// same curves' points. Each reports its heap allocations per point
// (allocation_counter.h).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "astro_kernel/time/planetary_time.h"
#include "foundation/math/angle_math.h"
#include "foundation/text/packed_dms.h"
#include "foundation/time/calendar.h"
#include "models/planetary/pl_line.h"
#include "platform/canvas.h"
#include "platform/os.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"

namespace pendrel {
namespace {

using bench::g_allocations;

constexpr int kEntries = 10'000;
constexpr int kShown = 2'000;
constexpr int kWidth = 1200, kHeight = 600;

// A slow Sun with a wobble, so that a fan of some hundred curves fills the
// price range over the shown bars.
double SunValue(int j) {
  return 0.01 * j + 5 * std::sin(j / 50.0);
}

struct Setup {
  std::unique_ptr<TTime_Set> history;
  std::unique_ptr<TPlLine> line;
  double low = 0, high = 0;
};

Setup& Fixture() {
  static Setup s = [] {
    Setup f;
    char pattern[] = "/tmp/pendrel_pl_lines_XXXXXX";
    const char* folder = mkdtemp(pattern);
    if (folder == nullptr) std::abort();
    platform::SetProgramFolder(std::string(folder) + "/");
    TPlanetaryRecord r;
    r.Period = 365.25;
    for (int j = 1; j < kPlanetaryGridValues; ++j)
      r.Values[static_cast<std::size_t>(j)] = SunValue(j);
    const std::vector<TPlanetaryRecord> records = {r};
    if (!WritePlanetaryCache(std::string(folder) + "/" + TPlanetary_T::MetricsCacheFileName(),
                             records))
      std::abort();
    f.history = std::make_unique<TTime_Set>(kEntries + 10, DayInCenturies);
    f.history->TimeTick = DayInCenturies;
    const double first = DateToCenturies(1995, 1, 1, 0);
    for (int i = 0; i < kEntries - 1; ++i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = first + i * DayInCenturies;
      bar->Fields[3] = 100;
      if (!f.history->AddBar(std::move(bar))) std::abort();
    }
    f.history->ComputeTimeRange();
    f.history->BuildTimeAxis(f.history->LastBarTime);
    TPlLineRecord rec;
    rec.object1 = rec.object2 = 0;
    rec.harmonic = 100;  // a step of 3.6
    f.line = std::make_unique<TPlLine>(f.history.get(), first, rec);
    if (f.line->values.Count() != f.history->TimeAxis.Count()) std::abort();
    const double v = f.line->values.Get(kShown / 2);
    f.low = v - 150;
    f.high = v + 150;
    return f;
  }();
  return s;
}

void BM_PlLineCompute(benchmark::State& state) {
  Setup& f = Fixture();
  const std::int64_t before = g_allocations.load();
  for (auto _ : state) {
    f.line->Compute();
    benchmark::DoNotOptimize(f.line->values.Get(kEntries / 2));
  }
  state.counters["entries"] = f.line->values.Count();
  state.counters["allocs/entry"] =
      static_cast<double>(g_allocations.load() - before) /
      (static_cast<double>(state.iterations()) * f.line->values.Count());
}
BENCHMARK(BM_PlLineCompute)->Unit(benchmark::kMicrosecond);

// The same planetary-time calls, one per axis entry, into a plain array.
void BM_BarePlanetaryTime(benchmark::State& state) {
  Setup& f = Fixture();
  const TTime_Set& h = *f.history;
  const double longitude = PackedDMSToDecimal(h.DLongitude);
  const double latitude = PackedDMSToDecimal(h.DLatitude);
  std::vector<double> out(static_cast<std::size_t>(h.TimeAxis.Count()));
  TPlanetary_T& scale = ProgramPlanetaryTime();
  for (auto _ : state) {
    for (std::int32_t i = 1; i < h.TimeAxis.Count(); ++i)
      out[static_cast<std::size_t>(i)] =
          scale.PlanetaryTime(0, 0, longitude, latitude, h.TimeAxis.Get(i), 0);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_BarePlanetaryTime)->Unit(benchmark::kMicrosecond);

void BM_PlLineDraw(benchmark::State& state) {
  Setup& f = Fixture();
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  std::string status;
  std::int64_t allocations = 0;
  for (auto _ : state) {
    image.fill(Qt::white);
    platform::TCanvas canvas(&image);
    const std::int64_t before = g_allocations.load();
    f.line->Draw(canvas, {0, 0, kWidth, kHeight}, status, true, false, 1, 1, kShown, 0, 0, f.low,
                 f.high);
    allocations += g_allocations.load() - before;
  }
  if (status != "OK") state.SkipWithError(status.c_str());
  state.counters["allocs/point"] =
      static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * 101 * kShown);
}
BENCHMARK(BM_PlLineDraw)->Unit(benchmark::kMillisecond);

// One polyline through the points of the same curves, laid out before the
// timing.
void BM_QPainterPolyline(benchmark::State& state) {
  Setup& f = Fixture();
  const TPlLine& line = *f.line;
  double lo = 1e9, hi = -1e9;
  for (int s = 0; s <= 5; ++s) {
    const double v = line.values.Get(ValueToPixel(1, kShown, 0, 5, s));
    lo = std::min(lo, std::trunc((f.low - v) / line.step) - 1);
    hi = std::max(hi, std::trunc((f.high - v) / line.step) + 1);
  }
  std::vector<QPoint> points;
  for (double k = lo; k <= hi; ++k)
    for (int j = 1; j <= kShown; ++j)
      points.emplace_back(
          ValueToPixel(0, kWidth, 1, kShown, j),
          ValueToPixel(kHeight, 0, f.low, f.high, line.values.Get(j) + k * line.step));
  state.counters["curves"] = hi - lo + 1;
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::red, 1));
    painter.drawPolyline(points.data(), static_cast<int>(points.size()));
  }
}
BENCHMARK(BM_QPainterPolyline)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pendrel

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
