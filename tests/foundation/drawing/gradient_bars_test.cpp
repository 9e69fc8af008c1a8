/*
 * Checks columns and bars painted in gradient bands by reading the pixels back. MapBarScale must
 * run first: it fills a TBarPainter with the scale, the colours and the canvas, and the cell
 * functions then draw from that painter. The gradient bars take their range and colours directly
 * and need no painter. The last test holds the batch drawing of many cells against drawing them
 * one at a time.
 */
#include "foundation/drawing/gradient_bars.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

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
  // Minimum and maximum are both 5, so the maximum is raised to 6 to keep the scale from having no
  // height. No canvas is needed for mapping alone.
  MapBarScale(p, 0, 10, 5, 5, 5, TRect{0, 0, 100, 50}, nullptr, platform::clBlack, platform::clRed,
              platform::clBlack, platform::clBlue, 200);
  EXPECT_EQ(p.Min, 5);
  EXPECT_EQ(p.Max, 6);
  // The 200 steps asked for are cut to 73 here; the second call below asks for 1 and gets 3.
  EXPECT_EQ(p.Steps, 73);
  EXPECT_EQ(p.BarWidth, 11);  // 100 / 10, plus 1 from 3 up
  EXPECT_EQ(p.BasePixel, 50);
  EXPECT_EQ(p.Mark, -1000000);
  EXPECT_EQ(p.PosColors[0], platform::clBlack);
  // The colours are indexed from 0 to Steps inclusive, one more colour than there are steps.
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
    // Cell 1 of 0..2 is centred at x = 20 in a width of 40, the column sampled below. Its value is
    // the maximum and the base is the minimum, so it fills the full height.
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
  // At intensity 0 the colour has faded fully to white. In mode 1 the colour is combined bit by
  // bit with what is there: white AND red gives red.
  for (const Case& c : {Case{"intensity 0", 0, 0}, Case{"blended", 1, 100}}) {
    SCOPED_TRACE(c.name);
    QImage img = White(20, 40);
    {
      platform::TCanvas canvas(&img);
      // The line has to be on the canvas before the column, since the test is about what the
      // column does to it.
      canvas.pen.color = platform::clBlack;
      canvas.MoveTo(0, 30);
      canvas.LineTo(20, 30);
      TBarPainter p;
      // Both ends of each gradient are red, so the bands share one exact colour and the check does
      // not depend on which band is hit.
      MapBarScale(p, 0, 2, 0, 10, 0, TRect{0, 0, 20, 40}, &canvas, platform::clRed, platform::clRed,
                  platform::clRed, platform::clRed, 5);
      // The value 5 on 0..10 reaches from the bottom, 40, up to row 20, so both sampled rows, 30
      // and 35, lie inside the column.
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
    // The base is at row 50 and one unit takes 5 rows, so -5 ends at row 75: row 60 is inside, row
    // 80 is past the end.
    DrawBarCell(p, 2, 0, -5, 100);
    // The side argument -1 gives the right half of the column centred at x = 10. The value 5 rises
    // to row 25, so row 40 lies within its height.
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
    // The value -6 is halfway along -10..-2, so the column covers about half the height. It takes
    // the negative colours although it lies above the base.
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
    // First and last index are both 3, which leaves no span to spread cells over. The two bars
    // further down have a scale of 4..4 instead.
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
    // A hundred steps on 15 pixels cannot each have a pixel. The value equals the maximum, so the
    // bar must also cover the full width and leave no white.
    DrawGradientBarH(c, TRect{0, 0, 15, 5}, platform::clBlue, platform::clRed, 100, 0, 1, 1, 0);
  }
  const std::set<std::uint32_t> used = Colours(img);
  EXPECT_LE(used.size(), 15u);
  EXPECT_FALSE(used.count(platform::clWhite));
  EXPECT_EQ(platform::FromQColor(img.pixelColor(0, 2)), platform::clBlue);

  QImage half = White(20, 40);
  {
    platform::TCanvas c(&half);
    // The value 5 on 0..10 fills half the length: rows 20 to 40 here, and the right half of the
    // width for the next bar, whose last argument is 1. That bar stays in the rows 0 to 10, so the
    // two do not overlap.
    DrawGradientBarV(c, TRect{0, 0, 20, 40}, platform::clRed, platform::clRed, 10, 0, 10, 5, 0);
    DrawGradientBarH(c, TRect{0, 0, 20, 10}, platform::clBlue, platform::clBlue, 10, 0, 10, 5, 1);
  }
  EXPECT_EQ(platform::FromQColor(half.pixelColor(5, 35)), platform::clRed);  // up from the bottom
  EXPECT_EQ(platform::FromQColor(half.pixelColor(5, 15)), platform::clWhite);
  EXPECT_EQ(platform::FromQColor(half.pixelColor(15, 5)), platform::clBlue);  // from the right
  EXPECT_EQ(platform::FromQColor(half.pixelColor(2, 5)), platform::clWhite);
}

// The cells drawn together must give the very picture of drawing them one
// by one, also where a dozen cells share a pixel column and later columns
// hide parts of earlier ones.
TEST(GradientBars, CellsDrawnTogetherMatchCellByCell) {
  constexpr double kEmpty = 1e10;
  struct Case {
    const char* name;
    double min, max, base;
    std::int32_t mode;
    double threshold;
    int width;
  };
  const Case cases[] = {
      {"positive, 12 cells a pixel", 0.2, 3, 0.2, 0, 1.5, 120},
      {"both signs", -2, 3, 0, 0, 1, 97},
      {"all negative", -4, -0.5, -4, 0, 2, 150},
      {"blended", -2, 3, 0, 1, 1, 120},
      {"wide columns", -1, 1, 0, 0, 0.5, 1400},
  };
  std::vector<double> values(1501);
  for (std::size_t i = 0; i < values.size(); ++i) {
    const double x = static_cast<double>(i);
    // A slow wave plus a fast one keeps neighbouring columns at different heights, so that later
    // ones hide parts of earlier ones. Every 97th cell from index 5 on is empty. The sum stays
    // within -3..3.
    values[i] = i % 97 == 5 ? kEmpty : std::sin(x / 40) * 2 + std::cos(x * 1.7);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<double> v = values;
    // Empty cells must be left out of the clamping, or 1e10 would turn into the maximum and be
    // drawn as a column.
    for (double& x : v)
      if (x != kEmpty) x = std::clamp(x, c.min, c.max);
    // Each run gets a new image, the same line beneath and a newly mapped painter, so the two
    // pictures can differ only through the way the cells are drawn.
    const auto draw = [&](bool together) {
      QImage img = White(c.width, 90);
      platform::TCanvas canvas(&img);
      canvas.pen.color = platform::clBlack;
      canvas.MoveTo(0, 45);
      canvas.LineTo(c.width, 45);
      TBarPainter p;
      MapBarScale(p, 0, static_cast<std::int32_t>(v.size()) - 1, c.min, c.max, c.base,
                  TRect{2, 3, c.width - 2, 88}, &canvas, platform::clBlack, platform::clRed,
                  platform::clBlack, platform::clBlue, 24);
      if (together) {
        // The last argument is the intensity of cells below the threshold; the loop in the other
        // branch spells out the rule. With a threshold of 1, the value -1 counts by its size and
        // gets 100, and 0.9 gets 50.
        DrawBarCells(p, v, kEmpty, c.mode, c.threshold, 50);
      } else {
        for (std::size_t i = 0; i < v.size(); ++i)
          if (v[i] != kEmpty)
            DrawBarCell(p, static_cast<std::int32_t>(i), c.mode, v[i],
                        std::fabs(v[i]) >= c.threshold ? 100 : 50);
      }
      return img;
    };
    const QImage one_by_one = draw(false);
    // Guards the comparison: two pictures with next to nothing on them would match as well.
    EXPECT_GT(Colours(one_by_one).size(), 10u);
    EXPECT_TRUE(draw(true) == one_by_one);
  }
}

}  // namespace
}  // namespace pendrel
