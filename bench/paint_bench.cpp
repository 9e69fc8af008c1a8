// The value curve of 100,000 dynamic bars drawn into a 1,000-pixel picture
// by DrawDynamicCurve, beside one QPainter polyline of the same 100,000
// points with the same pen. The curve has neither zeros nor gaps, so the
// painter joins every bar; the allocations of a run are counted.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <random>
#include <vector>

#include "allocation_counter.h"
#include "astro_events/options/paint_settings.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/ui/grid_painters.h"
#include "foundation/math/angle_math.h"
#include "platform/canvas.h"

namespace {

using namespace pendrel;

constexpr std::int32_t kBars = 100'000;
constexpr int kWidth = 1000, kHeight = 400;
const TRect kRect{0, 0, kWidth, kHeight};

// A random walk kept well away from 0, on bars 1..N.
struct Setup {
  Setup() {
    table.Reallocate(kBars);
    table.SetTimeRange(1, 2);
    TEventsWeightArray& c = table.WeightArrays[kModelCurveArray];
    c.Values.assign(kBars + 2, 0.0f);
    std::mt19937_64 random(11);
    double v = 100;
    c.Minimum = 1e18, c.Maximum = -1e18;
    for (std::int32_t b = 1; b <= kBars; ++b) {
      v += static_cast<double>(random() % 201) / 100 - 1;
      c.Values[static_cast<std::size_t>(b)] = static_cast<float>(v);
      c.Minimum = std::min(c.Minimum, v);
      c.Maximum = std::max(c.Maximum, v);
    }
    c.Event.SetKind(13);  // a graded curve
  }
  TFindDynamic table;
};

Setup& Data() {
  static Setup setup;
  return setup;
}

void BM_DynamicCurve(benchmark::State& state) {
  Setup& s = Data();
  GridPaintSettings().CurveMode = 2;
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  platform::TCanvas canvas(&image);
  TCurveStyle style;
  style.PenColor = platform::clBlue;
  const TEventsWeightArray& curve = s.table.WeightArrays[kModelCurveArray];
  const std::int64_t before = bench::g_allocations.load();
  for (auto _ : state) {
    DrawDynamicCurve(s.table, curve, canvas, kRect, style);
    benchmark::ClobberMemory();
  }
  state.counters["allocations_per_bar"] =
      benchmark::Counter(static_cast<double>(bench::g_allocations.load() - before) / kBars,
                         benchmark::Counter::kAvgIterations);
}

// The same points, as the painter maps them, in one call.
void BM_QPainterPolyline(benchmark::State& state) {
  Setup& s = Data();
  const TEventsWeightArray& curve = s.table.WeightArrays[kModelCurveArray];
  const int bottom = kHeight - 1, top = bottom - static_cast<int>(0.98 * kHeight + 0.5);
  std::vector<QPoint> points;
  points.reserve(kBars);
  for (std::int32_t b = 1; b <= kBars; ++b)
    points.emplace_back(ValueToPixel(0, kWidth, 1, kBars, b),
                        ValueToPixel(bottom, top, curve.Minimum, curve.Maximum,
                                     curve.Values[static_cast<std::size_t>(b)]));
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setPen(QPen(platform::ToQColor(platform::clBlue), 0));
  for (auto _ : state) {
    painter.drawPolyline(points.data(), static_cast<int>(points.size()));
    benchmark::ClobberMemory();
  }
}

BENCHMARK(BM_DynamicCurve)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QPainterPolyline)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
