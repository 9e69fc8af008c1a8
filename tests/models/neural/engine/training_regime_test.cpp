/*
 * Checks a training regime's defaults, its limit on training bars, the packed record it saves and
 * loads, and the icon it draws. Each test works on regimes of its own, so no state passes between
 * the tests. The record test first compares the saved bytes at fixed offsets and then loads those
 * same bytes, which pins the layout apart from the round trip: a change made alike to saving and
 * loading would still fail.
 */
#include "models/neural/engine/training_regime.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>

#include "foundation/files/byte_fields.h"
#include "platform/canvas.h"

namespace pendrel {
namespace {

TEST(TrainingRegime, DefaultsAndTrainingBars) {
  TTrainingRegime regime;
  EXPECT_EQ(regime.Kind, kRegimeLastBars);
  EXPECT_EQ(regime.TrainingBars(), 1000);
  EXPECT_EQ(regime.FirstDouble, 5.0);
  EXPECT_EQ(regime.SecondDouble, 2.2);
  EXPECT_EQ(regime.Sm(), 6.0);
  EXPECT_EQ(regime.ErrorKind, kErrorAbsolute);
  // Bars sets the limit for the last-bars kind alone; these other kinds answer one million
  // although Bars is still 1000.
  for (std::uint8_t kind : {0, 2, 3, 4}) {
    regime.Kind = kind;
    EXPECT_EQ(regime.TrainingBars(), 1000000) << int(kind);
  }
  TQoraDoubleList axis;
  for (int i = 0; i < 5; ++i) axis.Add(i * 0.001);
  // A leftover weight shows whether the reset replaces the list: had the 7 stayed, there would be
  // six entries for the five axis points.
  regime.Weights.Add(7);
  regime.ResetFrameWeights(axis);
  ASSERT_EQ(regime.Weights.Count(), 5);
  EXPECT_EQ(regime.Weights.Sum(), 5);
}

TEST(TrainingRegime, StreamRecord) {
  TTrainingRegime regime;
  regime.Kind = kRegimeLinearDistributed;
  regime.Bars = 250;
  regime.FirstDouble = -1.5;
  regime.SecondDouble = 3.25;
  regime.Memory = 9.5;
  regime.ErrorKind = kErrorInversions;
  // The x is data already in the stream. Saving must append after it, so the 33 bytes of the
  // record start at offset 1.
  std::string bytes = "x";
  regime.SaveToStream(bytes);
  ASSERT_EQ(bytes.size(), 1 + 33u);
  const auto* at = reinterpret_cast<const std::uint8_t*>(bytes.data()) + 1;
  EXPECT_EQ(at[0], 2);
  EXPECT_EQ(GetField<std::int32_t>(at + 1), 250);
  EXPECT_EQ(GetField<double>(at + 5), -1.5);
  EXPECT_EQ(GetField<double>(at + 13), 3.25);
  EXPECT_EQ(GetField<double>(at + 21), 9.5);
  EXPECT_EQ(GetField<std::int32_t>(at + 29), 1);

  const std::span<const std::uint8_t> record(at, 33);
  TTrainingRegime read;
  ASSERT_TRUE(read.LoadFromStream(record, kNetFormatV7));
  EXPECT_EQ(read.Kind, 2);
  EXPECT_EQ(read.Bars, 250);
  EXPECT_EQ(read.FirstDouble, -1.5);
  EXPECT_EQ(read.SecondDouble, 3.25);
  EXPECT_EQ(read.Memory, 9.5);
  EXPECT_EQ(read.ErrorKind, 1);
  // Too few bytes for the tag's record: nothing read.
  TTrainingRegime untouched;
  EXPECT_FALSE(untouched.LoadFromStream(record.first(32), kNetFormatV7));
  EXPECT_FALSE(untouched.LoadFromStream(record.first(20), kNetFormatV5));
  EXPECT_EQ(untouched.Bars, 1000);
  // One byte of Kind, four of Bars and three doubles make 1 + 4 + 24 = 29; the four bytes of
  // ErrorKind bring the later record to 33.
  EXPECT_EQ(TTrainingRegime::StreamSize(kNetFormatV6), 29u);
}

// The pictures beside the regime choices, read pixel by pixel.
TEST(TrainingRegime, Icons) {
  constexpr platform::TColor kOrange = 0x9FD3FF, kViolet = 0xFF7765, kBlue = 0xFF0000;
  struct Pixel {
    int x, y;
    platform::TColor color;
  };
  // Kind 9 lies outside 0..4 and must show plain ground at points where other kinds draw.
  struct Case {
    std::uint8_t kind;
    std::vector<Pixel> pixels;
    // Some pixel of the number's corner (x 20..47, y 5..17) in this colour.
    platform::TColor text = 0x1FFFFFFF;
  } cases[] = {
      {0, {{0, 0, kOrange}, {24, 15, kBlue}, {24, 5, kOrange}, {0, 15, kOrange}}},
      {1, {{5, 5, kViolet}, {11, 23, kViolet}, {12, 2, kOrange}, {30, 20, kBlue}}, 0x000000},
      {2, {{5, 5, kViolet}, {14, 2, kOrange}, {46, 22, kViolet}}, 0x000000},
      {3, {{5, 5, kViolet}, {46, 22, kViolet}}, 0x00FFFF},
      {4, {{24, 15, kBlue}, {25, 7, kBlue}, {10, 5, kOrange}}},
      {9, {{24, 15, kOrange}, {5, 5, kOrange}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.kind));
    TTrainingRegime regime;
    regime.Kind = c.kind;
    regime.Bars = 500;
    // Left empty on purpose: DrawIcon has to give the image its size of 49 by 24.
    QImage image;
    regime.DrawIcon(image);
    ASSERT_EQ(image.width(), 49);
    ASSERT_EQ(image.height(), 24);
    for (const Pixel& p : c.pixels)
      EXPECT_EQ(platform::FromQColor(image.pixelColor(p.x, p.y)), p.color) << p.x << "," << p.y;
    // 0x1FFFFFFF is above the 24-bit colours, so it marks a case without a number to look for.
    if (c.text == 0x1FFFFFFF) continue;
    // The number's letters: pixels of about its colour (the small letters'
    // edges are blended with the ground).
    const QColor text = platform::ToQColor(c.text);
    bool found = false;
    for (int y = 5; y < 18 && !found; ++y)
      for (int x = 20; x < 48 && !found; ++x) {
        const QColor p = image.pixelColor(x, y);
        found = std::abs(p.red() - text.red()) < 64 && std::abs(p.green() - text.green()) < 64 &&
                std::abs(p.blue() - text.blue()) < 64;
      }
    EXPECT_TRUE(found);
  }
}

}  // namespace
}  // namespace pendrel
