// One repaint of a spiral of 10,000 turns (3.6 million vertices a line) by
// each radius law, with its axes, on an 800 x 600 chart where nearly all
// its turns lie far off the panel.

#include <QGuiApplication>
#include <QImage>
#include <cstdlib>

#include <benchmark/benchmark.h>

#include "figures/primitive.h"
#include "foundation/time/calendar.h"
#include "platform/canvas.h"

namespace {

using namespace pendrel;

void BM_Spiral(benchmark::State& state) {
  static int argc = 1;
  static char name[] = "spiral_bench";
  static char* argv[] = {name, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QGuiApplication app(argc, argv);
  QImage image(800, 600, QImage::Format_RGB32);
  image.fill(Qt::white);
  platform::TCanvas canvas(&image);
  TPrimitive f(26, 0, nullptr, 0);
  f.price_min = 100;
  f.t_min = 50 * DayInCenturies;
  f.price_max = 100;
  f.t_max = 52 * DayInCenturies;
  f.price_grid = 101;
  f.t_grid = 50 * DayInCenturies;
  f.ClickProceessed = f.ClickCount;
  f.Spiral_Function = static_cast<std::int32_t>(state.range(0));
  f.Spiral_Cycles = 10000;
  f.Spiral_Add_Lines = "";
  f.Spiral_Axis = true;
  const TRect panel{40, 20, 760, 560};
  for (auto _ : state) {
    f.Draw(canvas, panel, {40, 560, 760, 580}, 60, 160, 0, 100 * DayInCenturies, 0, false, 1, 0);
    benchmark::ClobberMemory();
  }
  state.counters["vertices"] = 3600001;
}
BENCHMARK(BM_Spiral)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
