#include "events/utilities/pattern_figure.h"

#include <gtest/gtest.h>

#include <QImage>

#include "platform/canvas.h"
#include "test_images.h"

namespace pendrel {
namespace {

using platform::clBlack;
using platform::clRed;
using platform::clWhite;

// The grand trine in a 104-pixel square: radius 50 about (52, 52), its
// corners at angle 0 (left), 120 (lower right) and 240 (upper right).
TEST(PatternFigure, GrandTrineIsARedTriangleInTheCircle) {
  QImage image = test::White(104, 104);
  image.fill(Qt::green);
  {
    platform::TCanvas canvas(&image);
    DrawPatternFigure(canvas, TRect{0, 0, 104, 104}, *AspectPatternByNumber(1));
  }
  const int cx = 52;
  const int cy = 52;
  // The circle's pixels at its top and bottom.
  EXPECT_EQ(test::At(image, cx, cy - 50), clBlack);
  EXPECT_EQ(test::At(image, cx, cy + 50), clBlack);
  // The middle of each side of the triangle is red.
  EXPECT_EQ(test::At(image, (2 + 77) / 2, (52 + 95) / 2), clRed);  // left to lower right
  EXPECT_EQ(test::At(image, 77, 52), clRed);                       // the vertical side
  EXPECT_EQ(test::At(image, (2 + 77) / 2, (52 + 9) / 2), clRed);   // upper right to left
  // Inside the triangle, outside it within the circle, and the corner of
  // the rectangle are white.
  EXPECT_EQ(test::At(image, cx, cy), clWhite);
  EXPECT_EQ(test::At(image, cx - 25, cy - 30), clWhite);
  EXPECT_EQ(test::At(image, 90, 52), clWhite);
  EXPECT_EQ(test::At(image, 1, 1), clWhite);
}

}  // namespace
}  // namespace pendrel
