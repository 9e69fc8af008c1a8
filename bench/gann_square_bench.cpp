// One repaint of a Gann square repeated 1000 times each way: 2001 x 2001
// boxes, each with its sides, diagonals, half-diagonals and circle, on an
// 800 x 600 chart where nearly all of them lie off the panel.

#include <QGuiApplication>
#include <QImage>
#include <cstdlib>

#include <benchmark/benchmark.h>

#include "figures/primitive.h"
#include "foundation/time/calendar.h"
#include "platform/canvas.h"

namespace {

using namespace pendrel;

void BM_GannSquare(benchmark::State& state) {
  static int argc = 1;
  static char name[] = "gann_square_bench";
  static char* argv[] = {name, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QGuiApplication app(argc, argv);
  QImage image(800, 600, QImage::Format_RGB32);
  image.fill(Qt::white);
  platform::TCanvas canvas(&image);
  TPrimitive f(14, 0, nullptr, 0);
  f.price_min = 100;
  f.t_min = 20 * DayInCenturies;
  f.price_max = 110;
  f.t_max = 30 * DayInCenturies;
  f.ClickProceessed = f.ClickCount;
  f.Gann_Sq_Prolong = static_cast<std::int32_t>(state.range(0));
  const TRect panel{40, 20, 760, 560};
  for (auto _ : state) {
    f.Draw(canvas, panel, {40, 560, 760, 580}, 60, 160, 0, 100 * DayInCenturies, 0, false, 1, 0);
    benchmark::ClobberMemory();
  }
  state.counters["boxes"] =
      static_cast<double>((2 * state.range(0) + 1) * (2 * state.range(0) + 1));
}

BENCHMARK(BM_GannSquare)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
