// The magnifying window painted as a caller would use it: a range and the
// switch set on the main window's table, with recorded event strengths.
#include "shell/ui/magnifying_window.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <map>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "program_state.h"

namespace pendrel::test {
namespace {

QRgb Rgb(std::uint32_t bgr) {
  return qRgb(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
              static_cast<int>((bgr >> 16) & 0xFF));
}

class MagnifyingWindow : public ProgramStateTest {
 protected:
  void SetUp() override {
    ProgramStateTest::SetUp();
    table_.SetTimeRange(1.0, 1.0 + 9.0 / 36525);
    ASSERT_EQ(table_.Reallocate(10), TReallocation::Done);
    window_.Table = &table_;
    // Balances: bar 1 +5 (the range's end), bar 3 +2, bar 5 -3, bar 7 +4.
    const std::map<std::int32_t, std::vector<std::int8_t>> strengths = {
        {1, {5}}, {3, {3, -1}}, {5, {-1, -2}}, {7, {4}}, {8, {2, -2}}};
    window_.EventStrengths = [strengths](std::int32_t bar) {
      const auto it = strengths.find(bar);
      return it == strengths.end() ? std::vector<std::int8_t>{} : it->second;
    };
    window_.show();
  }
  QImage Columns() { return window_.PaintBox2->grab().toImage(); }
  // More than half of the time scale's pixels are white.
  bool ScaleGroundWhite() {
    const QImage image = window_.PaintBox1->grab().toImage();
    int white = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) white += image.pixel(x, y) == qRgb(255, 255, 255);
    return 2 * white > image.width() * image.height();
  }
  // The pixel of the middle of bar b's column at balance v, on the scale
  // from -3 (bottom) to 5 (top) over bars 1 .. 10.
  QRgb At(const QImage& image, double bar, double v) {
    const int x = static_cast<int>(std::lround((bar - 1) * image.width() / 9.0));
    const int y = static_cast<int>(std::lround(image.height() - (v + 3) * image.height() / 8.0));
    return image.pixel(x, y);
  }

  TFindDynamic table_;
  RUR_S2 window_;
};

TEST_F(MagnifyingWindow, ShownWithItsCaptionAndSize) {
  EXPECT_EQ(platform::FromQt(window_.windowTitle()), platform::Cp1251(u8"Увеличение"));
  EXPECT_EQ(window_.objectName(), "SS_S2");
  EXPECT_EQ(window_.PaintBox1->height(), 81);
  EXPECT_EQ(window_.PaintBox2->height(), window_.height() - 81);
}

TEST_F(MagnifyingWindow, OnlyTheGroundWithoutSwitchOrRange) {
  for (const auto& [on, first, last] : {std::tuple{false, 1, 10}, std::tuple{true, 0, 0}}) {
    window_.Switch = on;
    window_.FirstBar = first;
    window_.LastBar = last;
    const QImage image = Columns();
    bool only_ground = true;
    for (int y = 0; y < image.height(); y += 3)
      for (int x = 0; x < image.width(); x += 3)
        only_ground = only_ground && image.pixel(x, y) == Rgb(RUR_S2::kGroundColor);
    EXPECT_TRUE(only_ground) << on << " " << first << " " << last;
    // The time scale stays unpainted as well.
    EXPECT_FALSE(ScaleGroundWhite());
  }
}

TEST_F(MagnifyingWindow, ColumnsOfTheBalanceInsideTheRange) {
  window_.Switch = true;
  window_.FirstBar = 1;
  window_.LastBar = 10;
  const QImage image = Columns();
  const QRgb ground = Rgb(RUR_S2::kGroundColor);
  EXPECT_EQ(At(image, 3, 1), Rgb(kBalanceUpColor));
  EXPECT_EQ(At(image, 3, 3), ground);  // above its +2
  EXPECT_EQ(At(image, 5, -1.5), Rgb(kBalanceDownColor));
  EXPECT_EQ(At(image, 5, 1), ground);
  EXPECT_EQ(At(image, 7, 3.5), Rgb(kBalanceUpColor));
  // Balance 0 (bar 4, and bar 8 whose strengths cancel) leaves no column;
  // the first bar is the range's end.
  EXPECT_EQ(At(image, 4, -1), ground);
  EXPECT_EQ(At(image, 8, -1), ground);
  EXPECT_EQ(At(image, 1.2, 1), ground);
  // The time scale's ground is white under the same condition.
  EXPECT_TRUE(ScaleGroundWhite());
}

}  // namespace
}  // namespace pendrel::test
