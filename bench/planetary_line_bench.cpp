// Planetary lines over 100,000 bars. Compute of a line beside a plain loop of
// the same reads of the bar records, unwrapping and scaling into a plain
// array; DrawOnHistory of a line of 200 copies into a 600 x 400
// picture beside QPainter drawing one segment per pixel column per copy.
// Both report their heap allocations per bar (through this program's
// operator new, allocation_counter.h).
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "allocation_counter.h"
#include "astro_events/engine/event_value.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/series/position_series.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/real6.h"
#include "foundation/time/calendar.h"
#include "models/planetary/line_tables.h"
#include "models/planetary/planetary_lines.h"
#include "platform/canvas.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"

namespace pendrel {
namespace {

using bench::g_allocations;

constexpr std::int32_t kBars = 100'000;
constexpr int kWidth = 600, kHeight = 400;

// A daily table whose records hold a Sun and a Moon moving at their mean
// rates, with a wobble, and a body swinging over 200 degrees.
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
  std::int64_t allocations = 0;
  for (auto _ : state) {
    const std::int64_t before = g_allocations.load();
    line.Compute(s, 0, 1800, std::nullopt);
    allocations += g_allocations.load() - before;
    benchmark::DoNotOptimize(line.Step);
  }
  state.counters["allocations_per_bar"] =
      static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * kBars);
  state.counters["copies"] = static_cast<double>(line.CopySpan());
}
BENCHMARK(BM_LineCompute)->Unit(benchmark::kMillisecond);

// The same read of the body from every bar, unwrapped (the plain
// difference where it lies within half a circle, as Compute takes it) and
// scaled into a plain array; `store` keeps the series as the line does, in
// 6-byte reals.
template <bool store>
void PlainComputeLoop(benchmark::State& state) {
  TFindDynamic& table = Table();
  std::vector<double> values(kBars + 1);
  TDArray series(1, kBars);
  const double scale = 2 * 0.1;
  for (auto _ : state) {
    double previous = kMissing;
    for (std::int32_t i = 1; i <= kBars; ++i) {
      double v = BlockCoordinate(*table.Bar(i), 4, 0, 0);
      if (!IsMissing(previous)) {
        const double d = v - previous;
        v = previous + (d > -180 && d <= 180 ? d : ArcDifference(previous, v));
      }
      previous = v;
      if constexpr (store)
        series.SetValue(i, v * scale);
      else
        values[static_cast<std::size_t>(i)] = v * scale;
    }
    benchmark::DoNotOptimize(values.data());
    benchmark::DoNotOptimize(series.Minimum);
    benchmark::ClobberMemory();
  }
}
void BM_PlainComputeLoop(benchmark::State& state) {
  PlainComputeLoop<false>(state);
}
void BM_PlainComputeLoopIntoTDArray(benchmark::State& state) {
  PlainComputeLoop<true>(state);
}
BENCHMARK(BM_PlainComputeLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainComputeLoopIntoTDArray)->Unit(benchmark::kMillisecond);

// A line of 200 copies: the swinging body at 90 times its angle, so each
// copy swings over a quarter of the picture's height, on a range of 150
// steps.
struct DrawnLine {
  std::unique_ptr<TPlanetsLine> line;
  double low = 0, high = 0;
};
const DrawnLine& Drawn() {
  static const DrawnLine drawn = [] {
    DrawnLine d;
    TPlanetsLineSettings s = Settings(4, 4);
    s.Harmonic = 90;
    s.Multiplier = 1;
    d.low = 0;
    d.high = 150 * 360.0 + 100;
    d.line = std::make_unique<TPlanetsLine>(&Table());
    d.line->Compute(s, d.low, d.high, std::nullopt);
    return d;
  }();
  return drawn;
}

void BM_LineDrawOnHistory(benchmark::State& state) {
  TFindDynamic& table = Table();
  const DrawnLine& d = Drawn();
  TPlanetsLine& line = *d.line;
  if (line.CopySpan() != 200) {
    state.SkipWithError("the line has no span of 200");
    return;
  }
  table.History().FieldMin[kClose] = d.low;
  table.History().FieldMax[kClose] = d.high;
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  const TRect rect{0, 0, kWidth, kHeight};
  std::int64_t allocations = 0;
  for (auto _ : state) {
    image.fill(Qt::white);
    platform::TCanvas canvas(&image);
    const std::int64_t before = g_allocations.load();
    line.DrawOnHistory(canvas, rect, 0, {platform::clRed, platform::clBlue});
    allocations += g_allocations.load() - before;
  }
  state.counters["allocations_per_bar"] =
      static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * kBars);
}
BENCHMARK(BM_LineDrawOnHistory)->Unit(benchmark::kMillisecond);

// QPainter alone drawing the same copies with one segment per pixel column:
// each column's point is the value at the column's first bar, laid out
// before the timing.
void BM_QPainterColumnSegments(benchmark::State& state) {
  const DrawnLine& d = Drawn();
  const TPlanetsLine& line = *d.line;
  std::vector<QPoint> points;
  for (std::int64_t k = line.FirstCopy; k <= line.LastCopy; ++k)
    for (int x = 0; x < kWidth; ++x) {
      const auto bar = static_cast<std::int32_t>(
          1 + std::llround(static_cast<double>(x) * (kBars - 1) / kWidth));
      points.emplace_back(x, ValueToPixel(kHeight, 0, d.low, d.high, line.CopyValue(k, bar)));
    }
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::blue, 0));
    for (std::size_t c = 0; c + 1 < points.size(); ++c)
      if ((c + 1) % kWidth != 0) painter.drawLine(points[c], points[c + 1]);
  }
}
BENCHMARK(BM_QPainterColumnSegments)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pendrel

BENCHMARK_MAIN();
