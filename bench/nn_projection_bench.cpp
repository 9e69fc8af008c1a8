// The neural-net module window's projection: DrawNNProjection of two
// outputs' NN lines with their buy and sell marks over 2,000 viewed bars of
// a 1,000,000-moment time axis into a 1600 x 600 picture, beside the 3,998
// QPainter line segments of the same two lines (laid out before the
// timing) in the same run. The drawing reports its heap allocations per
// viewed bar (allocation_counter.h).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "allocation_counter.h"
#include "foundation/lists/typed_lists.h"
#include "foundation/math/angle_math.h"
#include "foundation/time/calendar.h"
#include "models/neural/engine/output_definition.h"
#include "models/neural/engine/stock_event.h"
#include "models/neural/ui/nn_projection_drawing.h"
#include "platform/canvas.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"
#include "price/series/per_bar_table.h"

namespace pendrel {
namespace {

using bench::g_allocations;

// Times the projection drawing of two output lines with their marks, beside the bare line segments
// of the same data. Fixture() builds one Setup in place and both benchmarks share it; its view
// holds pointers to the axis, history, table, lines and marks next to it. The axis has far more
// moments than are viewed, while the history covers just the first kBars of them. The drawing
// benchmark works from the view, and the segment benchmark maps the same range to pixels before
// its timed loop.
constexpr int kAxis = 1'000'000;
constexpr int kBars = 5'000;
// The view covers axis positions 1500 to 3499, which lies inside the 5,000 bars of the history.
constexpr int kFirstViewed = 1'500, kViewed = 2'000;
constexpr int kWidth = 1600, kHeight = 600;

// Later members refer to earlier ones: the table is built from the history, and the outputs from
// the table and the axis. Reverse destruction removes the users first. The view points into this
// object, so it must stay at one address.
struct Setup {
  std::unique_ptr<TTime_Set> history;
  std::unique_ptr<THistoryBarTable> table;
  TQoraDoubleList axis;
  std::vector<std::unique_ptr<TStockEventStruct>> outputs;
  std::array<TQoraDoubleList, 2> lines;
  std::array<TQoraIntegerList, 2> marks;
  TNNProjectionView view;
};

// The lists are neither copied nor moved: the set-up is filled in place.
void Fill(Setup& f) {
  {
    const double first = DateToCenturies(1990, 1, 1, 0);
    f.history = std::make_unique<TTime_Set>(kBars + 10, DayInCenturies);
    for (int i = 0; i < kBars; ++i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = first + i * DayInCenturies;
      for (int field = 0; field < 4; ++field) bar->Fields[static_cast<std::size_t>(field)] = 100;
      // A refused bar would leave the history short and the timing meaningless, so the run stops
      // here.
      if (!f.history->AddBar(std::move(bar))) std::abort();
    }
    f.history->ComputeTimeRange();
    // Built after all the bars are added and the time range is computed.
    f.table = std::make_unique<THistoryBarTable>(*f.history);
    f.axis.Refill(kAxis, 0);
    for (int i = 0; i < kAxis; ++i) f.axis.Put(i, first + i * DayInCenturies);
    for (int o = 0; o < 2; ++o) {
      TOutputDefinition def;
      def.FullName = def.ShortName = "Output " + std::to_string(o);
      def.NNLineColor = o == 0 ? 0x0000FF : 0xFF0000;
      f.outputs.push_back(std::make_unique<TStockEventStruct>(*f.table, f.axis, def));
      f.lines[static_cast<std::size_t>(o)].Refill(kAxis, 0);
      f.marks[static_cast<std::size_t>(o)].Refill(kAxis, 0);
      for (int i = 0; i < kAxis; ++i) {
        // The lines swing between 0.1 and 0.9. The divisors 20 and 27 give waves of about 126 and
        // 170 bars, so the two lines cross instead of covering each other.
        f.lines[static_cast<std::size_t>(o)].Put(i, 0.5 + 0.4 * std::sin(i / (20.0 + 7 * o)));
        // A buy or a sell every 40 bars.
        if (i % 40 == 0) f.marks[static_cast<std::size_t>(o)].Put(i, i % 80 == 0 ? -1 : 1);
      }
    }
    TNNProjectionView& v = f.view;
    v.TimeAxis = &f.axis;
    v.History = f.history.get();
    v.Table = f.table.get();
    v.FirstMoment = f.axis.Get(kFirstViewed);
    v.LastMoment = f.axis.Get(kFirstViewed + kViewed - 1);
    // Position 2500, the middle of the viewed range.
    v.Lbc = kFirstViewed + kViewed / 2;
    v.Marks = true;
    v.Steps = 1000;
    for (int o = 0; o < 2; ++o) {
      TNNProjectionOutput out;
      out.Output = f.outputs[static_cast<std::size_t>(o)].get();
      out.Ticked = true;
      out.NNLine = &f.lines[static_cast<std::size_t>(o)];
      out.NNMarks = &f.marks[static_cast<std::size_t>(o)];
      v.Outputs.push_back(out);
    }
  }
}

Setup& Fixture() {
  static Setup s;
  // The comma expression runs Fill once, when this static is first initialised, and s is already
  // constructed by then.
  static const bool filled = (Fill(s), true);
  (void)filled;
  return s;
}

void BM_NNProjectionDraw(benchmark::State& state) {
  Setup& f = Fixture();
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  const TRect plot{0, 0, kWidth, kHeight};
  std::int64_t allocations = 0;
  for (auto _ : state) {
    image.fill(Qt::white);
    platform::TCanvas canvas(&image);
    // Read after the canvas is made, so its set-up is timed but not counted as allocations of the
    // drawing.
    const std::int64_t before = g_allocations.load();
    benchmark::DoNotOptimize(DrawNNProjection(canvas, plot, plot, f.view));
    allocations += g_allocations.load() - before;
  }
  state.counters["allocations_per_bar"] =
      static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * kViewed);
}
BENCHMARK(BM_NNProjectionDraw)->Unit(benchmark::kMillisecond);

// The same two lines as 3,998 segments of a pen of the same width.
void BM_NNProjectionSegments(benchmark::State& state) {
  Setup& f = Fixture();
  std::vector<std::vector<QPoint>> lines(2);
  for (int o = 0; o < 2; ++o) {
    const TQoraDoubleList& line = f.lines[static_cast<std::size_t>(o)];
    double lo = 0, hi = 0;
    // The range includes both ends, so the last viewed bar is kFirstViewed + kViewed - 1. The
    // limits come from the viewed bars alone, and passing hi before lo below puts the highest
    // value at the top, since pixel rows grow downwards.
    line.MinMaxInRange(lo, hi, 1e10, kFirstViewed, kFirstViewed + kViewed - 1);
    for (int j = kFirstViewed; j < kFirstViewed + kViewed; ++j)
      lines[static_cast<std::size_t>(o)].emplace_back(
          ValueToPixel(0, kWidth, f.view.FirstMoment, f.view.LastMoment, f.axis.Get(j)),
          ValueToPixel(0, kHeight, hi, lo, line.Get(j)));
  }
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  int segments = 0;
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter painter(&image);
    // Reset in every iteration, so the counter reports one picture: 2 lines of 2,000 points give 2
    // * 1,999 = 3,998.
    segments = 0;
    for (const std::vector<QPoint>& points : lines) {
      // The width comes from the view, so both benchmarks draw with the same one.
      painter.setPen(QPen(Qt::red, f.view.LineWidth));
      for (std::size_t i = 1; i < points.size(); ++i, ++segments)
        painter.drawLine(points[i - 1], points[i]);
    }
  }
  state.counters["segments"] = segments;
}
BENCHMARK(BM_NNProjectionSegments)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pendrel

int main(int argc, char** argv) {
  // Must be set before the QGuiApplication is constructed, which is when Qt chooses its platform
  // plugin; offscreen lets the benchmark run without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
