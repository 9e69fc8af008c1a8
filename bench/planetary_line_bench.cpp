// Planetary lines over 100,000 bars. Compute of a line beside a plain loop of
// the same reads of the bar records, unwrapping and scaling into a plain
// array; DrawOnHistory of a line of 200 copies into a 600 x 400
// picture beside QPainter drawing one segment per pixel column per copy.
// Both report their heap allocations per bar (through this program's
// operator new).
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "astro_events/engine/event_value.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/real6.h"
#include "foundation/time/calendar.h"
#include "models/planetary/line_tables.h"
#include "models/planetary/planetary_lines.h"
#include "platform/canvas.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"

namespace {

std::atomic<long> g_allocations{0};

}  // namespace

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace pendrel {
namespace {

constexpr std::int32_t kBars = 100'000;
constexpr int kWidth = 600, kHeight = 400;

// A daily table whose records hold a Sun and a Moon moving at their mean
// rates, with a wobble, so the difference turns once a synodic month.
TFindDynamic& Table() {
  static const std::unique_ptr<TFindDynamic> table = [] {
    auto t = std::make_unique<TFindDynamic>();
    const double first = DateToCenturies(1800, 1, 1, 0);
    t->SetTimeRange(first, first + (kBars - 1) * DayInCenturies);
    if (t->Reallocate(kBars) != TReallocation::Done) std::abort();
    t->History().TimeTick = DayInCenturies;
    for (std::int32_t i = -kBarsBefore; i <= kBars + kBarsAfter; ++i) {
      TDynamicBar& bar = *t->Bar(i);
      bar.Longitudes[0] =
          DoubleToReal6OrMissing(FloatMod(360, 0.9856 * i + 2 * std::sin(i / 58.0)));
      bar.Longitudes[1] = DoubleToReal6OrMissing(FloatMod(360, 13.176 * i + 6 * std::sin(i / 4.4)));
      // A body that swings back and forth over 200 degrees.
      bar.Longitudes[4] = DoubleToReal6OrMissing(FloatMod(360, 180 + 100 * std::sin(i / 700.0)));
    }
    return t;
  }();
  return *table;
}

TPlanetsLineSettings Settings(int a, int b) {
  TPlanetsLineSettings s;
  s.ChartA = s.ChartB = kChartTransit;
  s.ObjectA = a;
  s.ObjectB = b;
  s.Coordinate = kCoordinateGeo;
  s.Quantity = kQuantityPosition;
  s.Harmonic = 2;
  s.HarmonicMode = 1;
  s.Multiplier = 0.1;
  s.DensityMode = 0;
  s.Sign = 1;
  s.ScaleIndex = 3;
  return s;
}

// The swinging body at twice its angle, a tenth of a unit a degree, on a
// range of some fifty copies, so the visible copies are counted.
void BM_LineCompute(benchmark::State& state) {
  TFindDynamic& table = Table();
  TPlanetsLine line(&table);
  const TPlanetsLineSettings s = Settings(4, 4);
  line.Compute(s, 0, 1800, std::nullopt);
  long allocations = 0;
  for (auto _ : state) {
    const long before = g_allocations.load();
    line.Compute(s, 0, 1800, std::nullopt);
    allocations += g_allocations.load() - before;
    benchmark::DoNotOptimize(line.Step);
  }
  state.counters["allocations_per_bar"] =
      static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * kBars);
  state.counters["copies"] = static_cast<double>(line.CopySpan());
}
BENCHMARK(BM_LineCompute)->Unit(benchmark::kMillisecond);

// The same read of the body from every bar, unwrapped and scaled into a
// plain array.
void BM_PlainComputeLoop(benchmark::State& state) {
  TFindDynamic& table = Table();
  std::vector<double> values(kBars + 1);
  const double scale = 2 * 0.1;
  for (auto _ : state) {
    double previous = kMissing;
    for (std::int32_t i = 1; i <= kBars; ++i) {
      const TDynamicBar& bar = *table.Bar(i);
      double v = BlockCoordinate(bar, 4, 0, 0);
      if (!IsMissing(previous)) v = previous + ArcDifference(previous, v);
      previous = v;
      values[static_cast<std::size_t>(i)] = v * scale;
    }
    benchmark::DoNotOptimize(values.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PlainComputeLoop)->Unit(benchmark::kMillisecond);

// A line of 200 copies: the swinging body on a range of 199 steps.
void BM_LineDrawOnHistory(benchmark::State& state) {
  TFindDynamic& table = Table();
  TPlanetsLineSettings s = Settings(4, 4);
  s.Harmonic = 1;
  s.Multiplier = 1;
  const double low = 0, high = 199 * 360.0 + 100;
  TPlanetsLine line(&table);
  line.Compute(s, low, high, std::nullopt);
  if (line.CopySpan() != 200) {
    state.SkipWithError("the line has no span of 200");
    return;
  }
  table.History().FieldMin[kClose] = low;
  table.History().FieldMax[kClose] = high;
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  const TRect rect{0, 0, kWidth, kHeight};
  long allocations = 0;
  for (auto _ : state) {
    image.fill(Qt::white);
    platform::TCanvas canvas(&image);
    const long before = g_allocations.load();
    line.DrawOnHistory(canvas, rect, 0, {platform::clRed, platform::clBlue});
    allocations += g_allocations.load() - before;
  }
  state.counters["allocations_per_bar"] =
      static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * kBars);
}
BENCHMARK(BM_LineDrawOnHistory)->Unit(benchmark::kMillisecond);

// QPainter alone: 200 copies of one segment per pixel column.
void BM_QPainterColumnSegments(benchmark::State& state) {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::blue, 0));
    for (int copy = 0; copy < 200; ++copy) {
      const int y = 2 * copy;
      for (int x = 0; x + 1 < kWidth; ++x)
        painter.drawLine(x, y + (x / 7) % 2, x + 1, y + ((x + 1) / 7) % 2);
    }
  }
}
BENCHMARK(BM_QPainterColumnSegments)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pendrel

BENCHMARK_MAIN();
