// The price chart on a 1600 x 900 picture: a view of 2,000 daily bars and
// the whole history of 1,000,000, as a close line and as bars, beside
// QPainter drawing the same number of line segments with no logic around
// them, and, for the whole history, one segment per pixel column.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QLine>
#include <QPainter>
#include <map>
#include <random>
#include <vector>

#include "platform/canvas.h"
#include "price/ui/price_chart.h"
#include "price_bench_history.h"

namespace {

using pendrel::TTime_Set;

constexpr int kWidth = 1600, kHeight = 900;
constexpr std::int32_t kBars = 1'000'000;
constexpr std::int32_t kView = 2'000;
const pendrel::TRect kRect{0, 0, kWidth - 1, kHeight - 1};

TTime_Set& History() {
  static std::unique_ptr<TTime_Set> h;
  if (!h) {
    h = pendrel::bench::RandomWalkHistory(kBars);
    h->Loaded = true;
    h->ViewMin = h->FieldMin;
    h->ViewMax = h->FieldMax;
  }
  return *h;
}

void Chart(benchmark::State& state, std::uint8_t style, std::int32_t first, std::int32_t last) {
  TTime_Set& h = History();
  h.ChartStyle = style;
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  pendrel::platform::TCanvas canvas(&image);
  for (auto _ : state) {
    pendrel::DrawChartByBars(h, canvas, kRect, 0, 0, first, last, 0, 1e7);
    benchmark::ClobberMemory();
  }
}

void BM_ChartViewCloseLine(benchmark::State& state) {
  Chart(state, 0, kBars - kView + 1, kBars);
}
void BM_ChartViewBars(benchmark::State& state) {
  Chart(state, 1, kBars - kView + 1, kBars);
}
void BM_ChartWholeCloseLine(benchmark::State& state) {
  Chart(state, 0, 1, kBars);
}
void BM_ChartWholeBars(benchmark::State& state) {
  Chart(state, 1, 1, kBars);
}

// The floor: `count` one-pixel segments of a random walk across the
// picture, drawn by QPainter alone.
void Segments(benchmark::State& state, std::int32_t count) {
  std::vector<QLine> lines;
  std::mt19937_64 random(3);
  int y = kHeight / 2;
  for (std::int32_t i = 0; i < count; ++i) {
    const int x1 = static_cast<int>(static_cast<std::int64_t>(i) * (kWidth - 1) / count);
    const int x2 = static_cast<int>(static_cast<std::int64_t>(i + 1) * (kWidth - 1) / count);
    const int next = std::clamp(y + static_cast<int>(random() % 21) - 10, 0, kHeight - 1);
    lines.emplace_back(x1, y, x2, next);
    y = next;
  }
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(Qt::black, 0));
  for (auto _ : state) {
    for (const QLine& line : lines) painter.drawLine(line);
    benchmark::ClobberMemory();
  }
}
void BM_QPainterSegments(benchmark::State& state) {
  Segments(state, static_cast<std::int32_t>(state.range(0)));
}
// 1,999 segments join the 2,000 closes of the view, three segments draw
// each bar; one segment per pixel column is the floor for the whole
// history.
BENCHMARK(BM_ChartViewCloseLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChartViewBars)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChartWholeCloseLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartWholeBars)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPainterSegments)
    ->Arg(kView - 1)
    ->Arg(3 * kView)
    ->Arg(kWidth)
    ->Arg(kBars - 1)
    ->Unit(benchmark::kMicrosecond);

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
