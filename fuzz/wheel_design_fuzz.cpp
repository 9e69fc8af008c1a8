// Wheel designs (".ZDI") and palettes (".PLT"): the input is read as a
// design of either section over the built-in one and as a palette. The
// design written reads back with every field and writes the same bytes
// again; the wheel's frame is drawn with it on a small picture, then a whole
// chart wheel (objects, pointer lines, house numbers) of one or two charts.
#include <QImage>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "astrology/wheel/chart_wheels.h"
#include "astrology/wheel/wheel_layout.h"
#include "astrology/wheel/zodiac_rings.h"
#include "foundation/math/missing_value.h"
#include "fuzz_support.h"
#include "platform/canvas.h"

using pendrel::fuzz::Check;

namespace {

bool SameLayout(const pendrel::TWheelLayout& a, const pendrel::TWheelLayout& b) {
  for (const pendrel::TWheelLayoutKey& key : pendrel::WheelLayoutKeys())
    if (a.*key.Field != b.*key.Field) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  pendrel::fuzz::EnsureApplication();
  const std::string& folder = pendrel::fuzz::TempFolder();
  const bool second = data[0] % 2 == 1;
  const std::string section = second ? "ZOD_2" : "ZOD_1";
  pendrel::fuzz::WriteTempFile(folder + "in.ZDI", pendrel::fuzz::Bytes(data + 1, size - 1));
  pendrel::TWheelLayout layout =
      second ? pendrel::kBuiltInWheelLayout2 : pendrel::kBuiltInWheelLayout1;
  pendrel::ReadWheelLayout(layout, folder + "in.ZDI", section);
  pendrel::TWheelColors colors;
  pendrel::ReadWheelColors(colors, folder + "in.ZDI");

  const std::string once = folder + "once.ZDI", twice = folder + "twice.ZDI";
  std::remove(once.c_str());
  std::remove(twice.c_str());
  Check(pendrel::WriteWheelLayout(layout, once, section), "a design cannot be written");
  pendrel::TWheelLayout back;
  pendrel::ReadWheelLayout(back, once, section);
  Check(SameLayout(back, layout), "a design reads back otherwise");
  Check(pendrel::WriteWheelLayout(back, twice, section), "a design read back cannot be written");
  Check(pendrel::fuzz::ReadTempFile(once) == pendrel::fuzz::ReadTempFile(twice),
        "a design writes other bytes a second time");

  // The frame over a chart with its house cusps every 30 degrees.
  std::array<double, pendrel::kChartObjectCount> positions;
  positions.fill(pendrel::kMissing);
  for (int h = 0; h < 12; ++h) positions[static_cast<std::size_t>(18 + h)] = 15.0 + 30 * h;
  QImage image(96, 96, QImage::Format_RGB32);
  pendrel::platform::TCanvas canvas(&image);
  pendrel::TWheelState state;
  pendrel::ResetWheelMarks(state);
  state.Canvas = &canvas;
  pendrel::PrepareWheel(state, {0, 0, 96, 96}, layout, positions, 1);
  pendrel::BeginWheelDrawing(state, canvas, colors.Color_SkyColor);
  pendrel::DrawZodiacRings(state, pendrel::WheelCentreOf(state), state.Rotation, layout, true, true,
                           positions, {});

  // A few bodies and a point spread round the wheel and the cusps (each
  // further label only costs time spreading them); the second chart a
  // little further on.
  std::array<double, pendrel::kChartObjectCount> later;
  pendrel::TObjectFlags flags{};
  for (const std::size_t o : {0, 1, 5, 15}) positions[o] = 3.0 + 24 * static_cast<double>(o);
  for (std::size_t o = 0; o < positions.size(); ++o) {
    if (!pendrel::IsMissing(positions[o])) flags[o] = 1;
    later[o] = pendrel::IsMissing(positions[o]) ? positions[o] : positions[o] + 11;
  }
  pendrel::TBodySpeeds speeds;
  speeds.fill(-1);
  (second ? pendrel::WheelLayout2() : pendrel::WheelLayout1()) = layout;
  pendrel::TWheelStateEx chart;
  pendrel::ResetWheelMarks(chart);
  image.fill(Qt::white);
  pendrel::DrawChartWheel(chart, canvas, {0, 0, 96, 96}, positions, flags, second, later, flags,
                          nullptr, pendrel::IdentityGlyphMap(), true, colors.Color_SkyColor,
                          pendrel::AllWheelParts(), true, true, speeds);
  return 0;
}
