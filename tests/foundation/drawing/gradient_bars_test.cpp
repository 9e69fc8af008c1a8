#include "foundation/drawing/gradient_bars.h"

#include <QImage>
#include <set>

#include <gtest/gtest.h>

#include "platform/canvas.h"
#include "test_images.h"

namespace pendrel {
namespace {

using test::White;

std::set<std::uint32_t> Colours(const QImage& img) {
  std::set<std::uint32_t> out;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) out.insert(platform::FromQColor(img.pixelColor(x, y)));
  return out;
}

TEST(GradientBars, MapBarScaleFillsThePainter) {
  TBarPainter p;
  MapBarScale(p, 0, 10, 5, 5, 5, TRect{0, 0, 100, 50}, nullptr, platform::clBlack, platform::clRed,
              platform::clBlack, platform::clBlue, 200);
  EXPECT_EQ(p.Min, 5);
  EXPECT_EQ(p.Max, 6);
  EXPECT_EQ(p.Steps, 73);
  EXPECT_EQ(p.BarWidth, 11);  // 100 / 10, plus 1 from 3 up
  EXPECT_EQ(p.BasePixel, 50);
  EXPECT_EQ(p.Mark, -1000000);
  EXPECT_EQ(p.PosColors[0], platform::clBlack);
  EXPECT_EQ(p.PosColors[73], platform::clRed);
  MapBarScale(p, 0, 200, 0, 1, 0, TRect{0, 0, 100, 50}, nullptr, 0, 0, 0, 0, 1);
  EXPECT_EQ(p.BarWidth, 1);  // round(0.5) = 0 becomes 1
  EXPECT_EQ(p.Steps, 3);
}

TEST(GradientBars, AColumnAtMaxUsesTheWholeGradientOnce) {
  QImage img = White(40, 100);
  {
    platform::TCanvas c(&img);
    TBarPainter p;
    MapBarScale(p, 0, 2, 0, 10, 0, TRect{0, 0, 40, 100}, &c, platform::clBlack, platform::clRed,
                platform::clBlack, platform::clBlue, 24);
    DrawBarCell(p, 1, 0, 10, 100);
  }
  const std::set<std::uint32_t> used = Colours(img);
  // Steps + 1 band colours at most, plus the white background.
  EXPECT_LE(used.size(), 26u);
  EXPECT_TRUE(used.count(platform::clBlack));  // the band at the base
  // The top band takes a colour of the upper end of the gradient.
  EXPECT_NE(platform::FromQColor(img.pixelColor(20, 1)), platform::clWhite);
  EXPECT_NE(platform::FromQColor(img.pixelColor(20, 1)), platform::clBlack);
}

TEST(GradientBars, IntensityFadesTowardWhiteAndBlendingKeepsLines) {
  struct Case {
    const char* name;
    std::int32_t mode;
    double intensity;
  };
  for (const Case& c : {Case{"intensity 0", 0, 0}, Case{"blended", 1, 100}}) {
    SCOPED_TRACE(c.name);
    QImage img = White(20, 40);
    {
      platform::TCanvas canvas(&img);
      canvas.pen.color = platform::clBlack;
      canvas.MoveTo(0, 30);
      canvas.LineTo(20, 30);
      TBarPainter p;
      MapBarScale(p, 0, 2, 0, 10, 0, TRect{0, 0, 20, 40}, &canvas, platform::clRed, platform::clRed,
                  platform::clRed, platform::clRed, 5);
      DrawBarCell(p, 1, c.mode, 5, c.intensity);
    }
    const std::uint32_t inside = platform::FromQColor(img.pixelColor(10, 35));
    const std::uint32_t line = platform::FromQColor(img.pixelColor(10, 30));
    if (c.mode == 0) {
      EXPECT_EQ(inside, platform::clWhite);
      EXPECT_EQ(line, platform::clWhite);  // opaque: the band covers the line
    } else {
      EXPECT_EQ(inside, platform::clRed);
      EXPECT_EQ(line, platform::clBlack);  // red AND black stays black
    }
  }
}

TEST(GradientBars, DownHangingAndHalfColumns) {
  QImage img = White(40, 100);
  {
    platform::TCanvas c(&img);
    TBarPainter p;
    // Base 0 in a scale -10..10: a negative value hangs down from the middle.
    MapBarScale(p, 0, 4, -10, 10, 0, TRect{0, 0, 40, 100}, &c, platform::clRed, platform::clRed,
                platform::clBlue, platform::clBlue, 5);
    DrawBarCell(p, 2, 0, -5, 100);
    DrawBarCellHalf(p, 1, -1, 5);
  }
  EXPECT_EQ(platform::FromQColor(img.pixelColor(20, 60)), platform::clBlue);
  EXPECT_EQ(platform::FromQColor(img.pixelColor(20, 80)), platform::clWhite);  // ends at -5
  EXPECT_EQ(platform::FromQColor(img.pixelColor(12, 40)), platform::clRed);  // right half of x = 10
  EXPECT_EQ(platform::FromQColor(img.pixelColor(8, 40)), platform::clWhite);

  QImage hang = White(20, 100);
  {
    platform::TCanvas c(&hang);
    TBarPainter p;
    // Every value below 0 and the base at the minimum -10: columns hang from the top.
    MapBarScale(p, 0, 2, -10, -2, -10, TRect{0, 0, 20, 100}, &c, platform::clRed, platform::clRed,
                platform::clBlue, platform::clBlue, 5);
    DrawBarCell(p, 1, 0, -6, 100);
  }
  EXPECT_EQ(platform::FromQColor(hang.pixelColor(10, 2)), platform::clBlue);
  EXPECT_EQ(platform::FromQColor(hang.pixelColor(10, 90)), platform::clWhite);
}

TEST(GradientBars, EmptyRangesDrawNothing) {
  QImage img = White(30, 30);
  {
    platform::TCanvas c(&img);
    TBarPainter p;
    MapBarScale(p, 3, 3, 0, 10, 0, TRect{0, 0, 30, 30}, &c, platform::clRed, platform::clRed,
                platform::clBlue, platform::clBlue, 5);
    DrawBarCell(p, 3, 0, 5, 100);
    DrawBarCellNarrow(p, 3, 5);
    DrawGradientBarH(c, TRect{0, 0, 30, 30}, platform::clRed, platform::clBlue, 10, 4, 4, 4, 0);
    DrawGradientBarV(c, TRect{0, 0, 30, 30}, platform::clRed, platform::clBlue, 10, 4, 4, 4, 0);
  }
  EXPECT_EQ(Colours(img), (std::set<std::uint32_t>{platform::clWhite}));
}

TEST(GradientBars, GradientBarsUseAtMostOneColourPerPixel) {
  QImage img = White(15, 5);
  {
    platform::TCanvas c(&img);
    DrawGradientBarH(c, TRect{0, 0, 15, 5}, platform::clBlue, platform::clRed, 100, 0, 1, 1, 0);
  }
  const std::set<std::uint32_t> used = Colours(img);
  EXPECT_LE(used.size(), 15u);
  EXPECT_FALSE(used.count(platform::clWhite));
  EXPECT_EQ(platform::FromQColor(img.pixelColor(0, 2)), platform::clBlue);

  QImage half = White(20, 40);
  {
    platform::TCanvas c(&half);
    DrawGradientBarV(c, TRect{0, 0, 20, 40}, platform::clRed, platform::clRed, 10, 0, 10, 5, 0);
    DrawGradientBarH(c, TRect{0, 0, 20, 10}, platform::clBlue, platform::clBlue, 10, 0, 10, 5, 1);
  }
  EXPECT_EQ(platform::FromQColor(half.pixelColor(5, 35)), platform::clRed);  // up from the bottom
  EXPECT_EQ(platform::FromQColor(half.pixelColor(5, 15)), platform::clWhite);
  EXPECT_EQ(platform::FromQColor(half.pixelColor(15, 5)), platform::clBlue);  // from the right
  EXPECT_EQ(platform::FromQColor(half.pixelColor(2, 5)), platform::clWhite);
}

}  // namespace
}  // namespace pendrel
