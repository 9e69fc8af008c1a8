// The chart wheel's object layer: two full rings in the radial presentation
// drawn on a 600 x 600 picture, beside the two label spreadings it runs
// (SpreadZodiacLabels on the same wheel angles, flags and step), which are
// its floor. Heap allocations per drawn glyph are counted
// (allocation_counter.h).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <cmath>
#include <numeric>

#include "allocation_counter.h"
#include "astrology/wheel/wheel_layout.h"
#include "astrology/wheel/wheel_objects.h"
#include "foundation/math/label_spreading.h"
#include "foundation/math/uniform_random.h"
#include "platform/canvas.h"

namespace pendrel {
namespace {

constexpr int kSize = 600;
constexpr int kGlyphs = 2 * kChartObjectCount;

struct TSetup {
  std::array<double, kChartObjectCount> pos1{}, pos2{};
  TBodySpeeds speeds{};
  TObjectFlags flags{};
  TGlyphMap map{};
  TWheelLayout layout = kBuiltInWheelLayout2;

  TSetup() {
    // Bodies bunched in a few signs, as real charts have them; the cusps
    // every 30 degrees from 17.
    for (int o = 0; o < kChartObjectCount; ++o) {
      const auto i = static_cast<std::size_t>(o);
      pos1[i] = std::fmod(o * 23.7 + (o % 3) * 1.3, 360);
      pos2[i] = std::fmod(o * 31.1 + 5, 360);
      speeds[i % speeds.size()] = o % 4 == 0 ? -0.3 : 0.8;
      flags[i] = 1;
    }
    for (int h = 0; h < 12; ++h) pos1[static_cast<std::size_t>(18 + h)] = 17 + 30 * h;
    std::iota(map.begin(), map.end(), std::uint16_t{0});
    layout.Radial_Font_Presentation = 1;
  }
};

TSetup& Data() {
  static TSetup setup;
  return setup;
}

// The state as the chart wheel's entry point leaves it before the objects.
void Prepare(TWheelState& wheel, platform::TCanvas& canvas, const TSetup& s) {
  wheel.Canvas = &canvas;
  ApplyWheelLayout(wheel, s.layout);
  SetHouseProjection(wheel, s.pos1, s.layout);
  FitWheelIntoRect(wheel, {0, 0, kSize, kSize});
  SetWheelRotation(wheel, 1, s.pos1[18]);
  ResetWheelMarks(wheel);
  ProgramRandom().Seed(1);
}

void BM_WheelObjects(benchmark::State& state) {
  TSetup& s = Data();
  QImage image(kSize, kSize, QImage::Format_RGB32);
  image.fill(Qt::white);
  platform::TCanvas canvas(&image);
  TWheelState wheel;
  Prepare(wheel, canvas, s);
  std::int64_t allocations = 0;
  for (auto _ : state) {
    const std::int64_t before = bench::g_allocations.load();
    DrawWheelObjects(wheel, true, s.pos1, s.speeds, s.flags, true, s.pos2, s.speeds, s.flags,
                     WheelCentreOf(wheel), s.layout, wheel.Rotation, s.map, false, true);
    allocations += bench::g_allocations.load() - before;
    benchmark::ClobberMemory();
  }
  state.counters["allocations_per_glyph"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations()) / kGlyphs;
}

// The spreadings alone: the same angles, flags, excluded cusps and step.
void BM_SpreadTwice(benchmark::State& state) {
  TSetup& s = Data();
  QImage image(kSize, kSize, QImage::Format_RGB32);
  platform::TCanvas canvas(&image);
  TWheelState wheel;
  Prepare(wheel, canvas, s);
  const TWheelCentre centre = WheelCentreOf(wheel);
  const TWheelSizes sizes = WheelSizes(wheel, centre, s.layout);
  const double step1 = 0.8 * GlyphStep(sizes, centre, s.layout, s.layout.Radix_R_PLanets);
  const double step2 = 0.8 * GlyphStep(sizes, centre, s.layout, s.layout.Trans_R_PLanets);
  std::array<double, kChartObjectCount> angles1{}, angles2{}, offsets{};
  PositionsToWheel(wheel, s.pos1, angles1);
  PositionsToWheel(wheel, s.pos2, angles2);
  const ObjectSet cusps = ObjectSet::Range(18, 29);
  for (auto _ : state) {
    SpreadZodiacLabels(angles1, s.flags, cusps, step1, offsets);
    SpreadZodiacLabels(angles2, s.flags, cusps, step2, offsets);
    benchmark::DoNotOptimize(offsets);
  }
}

BENCHMARK(BM_WheelObjects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpreadTwice)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pendrel

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
