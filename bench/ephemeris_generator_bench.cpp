// The ephemeris generator: 10,000 daily rows of the ten default objects,
// beside a plain loop of the same technique calls (at most 1.1 times it),
// and the aspect search over those rows (module 90, both kinds of events),
// beside one IsBetweenArc call per row pair and object pair with values (at
// most 3 times it). The search allocates nothing per row pair: its
// allocations per run are reported. The horizontal and the vertical diagram
// of 20,000 rows of ten objects on a 1600 x 1000 picture, each beside the
// same number of plain segments drawn through the canvas's Lines (at most
// 1.5 times them). A
// pointer move over the finished horizontal diagram, its cursor lines
// moved, beside a plain repaint of the same bands from the picture.
#include <benchmark/benchmark.h>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegion>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "allocation_counter.h"
#include "astro_events/techniques/technique.h"
#include "astro_kernel/chart/chart_computation.h"
#include "astrology/ephemeris/ephemeris_computation.h"
#include "astrology/ui/ephemeris/ephemeris_horizontal.h"
#include "astrology/ui/ephemeris/ephemeris_vertical.h"
#include "foundation/math/angle_math.h"
#include "foundation/time/calendar.h"
#include "foundation/ui/cursor_lines.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "platform/canvas.h"

namespace {

using namespace pendrel;

constexpr int kRows = 10000;

// A technique list with the sky of the moment itself.
TScanList& Techniques() {
  static TScanList list = [] {
    TScanList l;
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "pendrel_ephemeris_generator_bench.scn";
    std::ofstream(file)
        << "[T]\r\nName=Transit\r\nKind=0\r\nTimeConv=SIMPLE_RATIO\r\n"
           "AdditionalR=1\r\nAdditionalI=0\r\nTransitCoordFrom=0\r\nCuspFromObj=-1\r\n";
    l.LoadFromFile(file.string());
    std::filesystem::remove(file);
    return l;
  }();
  return list;
}

TEphemerisComputation& Computation() {
  static TEphemerisComputation e = [] {
    TChartRec& natal = ProgramCharts()[0];
    SetStartupObjectFlags(natal);
    natal.BirthData.Year = 1990;
    natal.BirthData.Month = 1;
    natal.BirthData.Day = 1;
    natal.BirthData.LocalTime = 12;
    ComputeChart(natal, 0);
    TEphemerisComputation c;
    c.TransitSet = ObjectSet{0, 2, 3, 4, 5, 6, 7, 8, 9, 30};
    c.NatalSet = ObjectSet::Range(0, 9) | ObjectSet{18, 27, 30};
    c.TransitBirthData.Year = 2000;
    c.TransitBirthData.Month = 1;
    c.TransitBirthData.Day = 1;
    c.LineCount = kRows;
    c.UpdateTimeRange(kEphemerisDefaultStep);
    return c;
  }();
  return e;
}

TEphemerisAspectOptions NoEvents() {
  TEphemerisAspectOptions o;
  o.NatalTransit = o.TransitTransit = false;
  return o;
}

void BM_EphemerisRows(benchmark::State& state) {
  TEphemerisComputation& e = Computation();
  for (auto _ : state) benchmark::DoNotOptimize(e.ComputeEphemeris({}, Techniques(), NoEvents()));
}
BENCHMARK(BM_EphemerisRows)->Unit(benchmark::kMillisecond);

// The anchor: the technique calls of the same rows and nothing else.
void BM_PlainTechniqueCalls(benchmark::State& state) {
  TEphemerisComputation& e = Computation();
  TScan& scan = Techniques().GetItem(0);
  TChartRec natal = ProgramCharts()[0];
  for (auto _ : state) {
    for (int i = 1; i <= kRows + 1; ++i) {
      scan.CalcPositions(natal, e.TransitBirthData, 0, e.GridMoment(i));
      benchmark::DoNotOptimize(scan.Positions.GeoLongitude[0]);
    }
  }
}
BENCHMARK(BM_PlainTechniqueCalls)->Unit(benchmark::kMillisecond);

void BM_EphemerisAspects(benchmark::State& state) {
  TEphemerisComputation& e = Computation();
  if (!e.HasRows()) e.ComputeEphemeris({}, Techniques(), NoEvents());
  TEphemerisAspectOptions options;
  options.ModuleItem = 3;
  options.TransitTransit = true;
  std::int64_t allocations = 0;
  for (auto _ : state) {
    const std::int64_t before = bench::g_allocations.load();
    e.FindEphemerisAspects(options);
    allocations = bench::g_allocations.load() - before;
    benchmark::DoNotOptimize(e.AspectList.data());
  }
  state.counters["events"] = static_cast<double>(e.AspectList.size());
  state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(BM_EphemerisAspects)->Unit(benchmark::kMillisecond);

// The anchor: one arc test per row pair and object pair with values (each
// transit object against each natal point, and each pair of transit
// objects).
void BM_ArcTestPerPair(benchmark::State& state) {
  TEphemerisComputation& e = Computation();
  if (!e.HasRows()) e.ComputeEphemeris({}, Techniques(), NoEvents());
  const std::int32_t n = e.RowCount();
  for (auto _ : state) {
    int hits = 0;
    for (std::int32_t i = 1; i < n; ++i) {
      const auto& now = e.DiagramValues[static_cast<std::size_t>(i)];
      const auto& next = e.DiagramValues[static_cast<std::size_t>(i) + 1];
      for (int j = 0; j < kEphemerisObjectCount; ++j) {
        const auto uj = static_cast<std::size_t>(j);
        if (IsMissing(now[uj]) || IsMissing(next[uj])) continue;
        for (int k = 0; k < kEphemerisObjectCount; ++k) {
          const auto uk = static_cast<std::size_t>(k);
          if (e.NatalSet.Contains(k) && !IsMissing(e.NatalChart.GeoLongitude[uk]))
            hits += IsBetweenArc(now[uj], e.NatalChart.GeoLongitude[uk], next[uj]);
          if (k > j && !IsMissing(now[uk]) && !IsMissing(next[uk]))
            hits += IsBetweenArc(now[uj], now[uk], next[uj]);
        }
      }
    }
    benchmark::DoNotOptimize(hits);
  }
}
BENCHMARK(BM_ArcTestPerPair)->Unit(benchmark::kMillisecond);

// The diagrams draw text: the toolkit's application must exist.
void EnsureApplication() {
  static int argc = 1;
  static char name[] = "ephemeris_generator_bench";
  static char* argv[] = {name, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QGuiApplication app(argc, argv);
}

constexpr int kDiagramRows = 20000;
constexpr int kPictureWidth = 1600, kPictureHeight = 1000;

// 20,000 daily rows of the ten default objects, with their aspect events.
TEphemerisComputation& DiagramComputation() {
  static TEphemerisComputation e = [] {
    TEphemerisComputation c = Computation();
    c.LineCount = kDiagramRows;
    c.UpdateTimeRange(kEphemerisDefaultStep);
    TEphemerisAspectOptions aspects;
    aspects.ModuleItem = 3;
    c.ComputeEphemeris({}, Techniques(), aspects);
    return c;
  }();
  return e;
}

// The segments a diagram draws: each pair of rows and each object with a
// value in both.
int SegmentCount(const TEphemerisComputation& e) {
  int count = 0;
  for (std::int32_t i = 1; i < e.RowCount(); ++i)
    for (std::size_t j = 0; j < kEphemerisObjectCount; ++j)
      count += !IsMissing(e.DiagramValues[static_cast<std::size_t>(i)][j]) &&
                       !IsMissing(e.DiagramValues[static_cast<std::size_t>(i) + 1][j])
                   ? 1
                   : 0;
  return count;
}

void BM_HorizontalDiagram(benchmark::State& state) {
  EnsureApplication();
  TEphemerisComputation& e = DiagramComputation();
  QImage image(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
  THorizontalDiagramOptions options;
  options.ModuleItem = 3;
  THorizontalDiagramResult result;
  for (auto _ : state) {
    image.fill(Qt::white);
    platform::TCanvas canvas(&image);
    DrawHorizontalDiagram(canvas, TRect{0, 0, kPictureWidth, kPictureHeight}, e, options, true,
                          result);
  }
  state.counters["segments"] = SegmentCount(e);
  state.counters["events"] = static_cast<double>(e.AspectList.size());
}
BENCHMARK(BM_HorizontalDiagram)->Unit(benchmark::kMillisecond);

void BM_VerticalDiagram(benchmark::State& state) {
  EnsureApplication();
  TEphemerisComputation& e = DiagramComputation();
  QImage image(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
  TVerticalDiagramOptions options;
  TVerticalDiagramResult result;
  for (auto _ : state) {
    platform::TCanvas canvas(&image);
    DrawVerticalDiagram(canvas, TRect{0, 0, kPictureWidth, kPictureHeight}, e, options, result);
    DrawCursorBand(canvas, e, options, "cursor", result);
  }
  state.counters["segments"] = SegmentCount(e);
}
BENCHMARK(BM_VerticalDiagram)->Unit(benchmark::kMillisecond);

// The anchor of both: as many plain coloured segments across the same
// picture, each from one row's pixel to the next, handed to the canvas a
// block at a time through Lines, as the diagrams hand theirs. Before it is
// timed, its picture is checked against the same segments drawn one
// MoveTo and LineTo at a time.
constexpr std::size_t kAnchorBlock = 4096;

platform::TCanvas::TSegment AnchorSegment(int k) {
  const int object = k % 10;
  const int x = k / 10 * kPictureWidth / kDiagramRows;
  const int y = (object * 97 + k) % kPictureHeight;
  return {x, y, x + 1, (y + 3) % kPictureHeight, static_cast<platform::TColor>(0x101010 * object)};
}

void DrawAnchorLines(platform::TCanvas& canvas, int segments,
                     std::vector<platform::TCanvas::TSegment>& block) {
  canvas.pen = platform::TPen{0, 1};
  block.clear();
  for (int k = 0; k < segments; ++k) {
    block.push_back(AnchorSegment(k));
    if (block.size() == kAnchorBlock) {
      canvas.Lines(block);
      block.clear();
    }
  }
  canvas.Lines(block);
}

void BM_PlainCanvasLines(benchmark::State& state) {
  EnsureApplication();
  TEphemerisComputation& e = DiagramComputation();
  const int segments = SegmentCount(e);
  QImage image(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
  std::vector<platform::TCanvas::TSegment> block;
  block.reserve(kAnchorBlock);
  {
    QImage one_by_one(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    one_by_one.fill(Qt::white);
    platform::TCanvas canvas(&one_by_one);
    for (int k = 0; k < segments; ++k) {
      const platform::TCanvas::TSegment s = AnchorSegment(k);
      canvas.pen = platform::TPen{s.color, 1};
      canvas.MoveTo(s.x1, s.y1);
      canvas.LineTo(s.x2, s.y2);
    }
    image.fill(Qt::white);
    platform::TCanvas blocks(&image);
    DrawAnchorLines(blocks, segments, block);
    if (image != one_by_one) {
      state.SkipWithError("the segments through Lines differ from MoveTo and LineTo");
      return;
    }
  }
  for (auto _ : state) {
    image.fill(Qt::white);
    platform::TCanvas canvas(&image);
    DrawAnchorLines(canvas, segments, block);
  }
  state.counters["segments"] = segments;
}
BENCHMARK(BM_PlainCanvasLines)->Unit(benchmark::kMillisecond);

// A pointer move over the finished horizontal diagram: the cursor lines
// leave one column and row and reach the next, and only those bands are
// painted again, from the kept picture with the lines over it.
struct TPointerMove {
  QImage picture{kPictureWidth, kPictureHeight, QImage::Format_RGB32};
  QImage screen{kPictureWidth, kPictureHeight, QImage::Format_RGB32};
  TPointerMove() {
    EnsureApplication();
    picture.fill(Qt::white);
    platform::TCanvas canvas(&picture);
    THorizontalDiagramOptions options;
    options.ModuleItem = 3;
    THorizontalDiagramResult result;
    DrawHorizontalDiagram(canvas, TRect{0, 0, kPictureWidth, kPictureHeight}, DiagramComputation(),
                          options, true, result);
    screen = picture.copy();
  }
  static QRegion Lines(const TCrossHairMarker& m) {
    return QRegion(m.X, 0, 1, kPictureHeight) + QRegion(0, m.Y, kPictureWidth, 1);
  }
};

void BM_HorizontalPointerMove(benchmark::State& state) {
  TPointerMove move;
  TCrossHairMarker marker{700, 500};
  const TRect rect{0, 0, kPictureWidth, kPictureHeight};
  int step = 0;
  for (auto _ : state) {
    const QRegion before = TPointerMove::Lines(marker);
    marker = {700 + step % 50, 500 + step % 30};
    ++step;
    const QRegion changed = before + TPointerMove::Lines(marker);
    QPainter screen(&move.screen);
    PaintOverlayBands(
        move.picture, changed,
        [&](platform::TCanvas& canvas) { EraseCursorLines(marker, canvas, rect); }, screen);
  }
}
BENCHMARK(BM_HorizontalPointerMove)->Unit(benchmark::kMicrosecond);

// The anchor of the move: the same bands copied from the picture onto the
// screen, nothing drawn over them.
void BM_PlainBandRepaint(benchmark::State& state) {
  TPointerMove move;
  TCrossHairMarker marker{700, 500};
  int step = 0;
  for (auto _ : state) {
    const QRegion before = TPointerMove::Lines(marker);
    marker = {700 + step % 50, 500 + step % 30};
    ++step;
    const QRegion changed = before + TPointerMove::Lines(marker);
    QPainter screen(&move.screen);
    for (const QRect& band : changed) screen.drawImage(band.topLeft(), move.picture, band);
  }
}
BENCHMARK(BM_PlainBandRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace
