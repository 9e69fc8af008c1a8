/*
 * Draws the watermark and the title box on white images and finds the text by searching for rows
 * with its exact colour. Watermark() returns settings shared by the tests, so a test that changes
 * them has to set them back. Some checks look at the font of the canvas after the call, because
 * the functions differ in whether they leave it changed.
 */
#include "foundation/drawing/watermark.h"

#include <QImage>

#include <gtest/gtest.h>

#include "platform/canvas.h"
#include "test_images.h"

namespace pendrel {
namespace {

using test::At;
using test::White;

// Rows (top, bottom) holding pixels of exactly `color`; (-1, -1) when none.
std::pair<int, int> RowsOf(const QImage& img, std::uint32_t color) {
  int top = -1, bottom = -1;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (At(img, x, y) == color) {
        // Rows are scanned downward, so the first match fixes the top and each later one moves the
        // bottom.
        if (top < 0) top = y;
        bottom = y;
      }
  return {top, bottom};
}

TEST(Watermark, TextPlacesWithoutBackground) {
  struct Case {
    int position;
    int min_top, max_bottom;
  } cases[] = {{0, 1, 60}, {1, 1, 100}, {2, 100, 199}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    QImage img = White(500, 200);
    {
      platform::TCanvas canvas(&img);
      DrawWatermark(canvas, TRect{0, 0, 500, 200}, true, c.position);
      // The call leaves its own bold italic font on the canvas, with the colour back to black
      // although the text was written in the watermark colour.
      EXPECT_EQ(canvas.font.color, platform::clBlack);
      EXPECT_TRUE(canvas.font.bold && canvas.font.italic);
      // A line a fifth of the rectangle's height.
      EXPECT_LE(canvas.TextHeight("Kg"), 40);
      EXPECT_GE(canvas.TextHeight("Kg"), 39);
    }
    EXPECT_EQ(At(img, 0, 0), platform::clWhite) << "no background";
    const auto [top, bottom] = RowsOf(img, Watermark().color);
    // RowsOf gives -1 when the colour is missing, and without this stop the limit on the bottom
    // row would then pass.
    ASSERT_GE(top, 0) << "text in the watermark colour";
    EXPECT_GE(top, c.min_top);
    EXPECT_LE(bottom, c.max_bottom);
  }
}

TEST(Watermark, GradientBackgroundAndItsSwitch) {
  QImage img = White(500, 200);
  {
    platform::TCanvas canvas(&img);
    DrawWatermark(canvas, TRect{0, 0, 500, 200}, false, 2);
  }
  EXPECT_EQ(At(img, 0, 199), 11909375u) << "light pink at the bottom";
  EXPECT_NE(At(img, 0, 0), platform::clWhite);
  EXPECT_GE(RowsOf(img, 10070271).first, 100) << "the darker text at the bottom of a gradient";
  // On a gradient the usual text colour must not appear at all, since the darker one takes its
  // place.
  EXPECT_LT(RowsOf(img, Watermark().color).first, 0);

  // With the switch off, the same arguments as above must give a plain background and the usual
  // text colour.
  Watermark().gradient_background = false;
  QImage plain = White(500, 200);
  {
    platform::TCanvas canvas(&plain);
    DrawWatermark(canvas, TRect{0, 0, 500, 200}, false, 2);
  }
  // Set back before the checks, so the shared setting is right again for the tests that follow.
  Watermark().gradient_background = true;
  EXPECT_EQ(At(plain, 0, 199), platform::clWhite);
  EXPECT_GE(RowsOf(plain, Watermark().color).first, 100);
}

TEST(Watermark, FittedTextRestoresTheFont) {
  QImage img = White(300, 80);
  {
    platform::TCanvas canvas(&img);
    // Known values to compare with afterwards; the fitted text, unlike DrawWatermark, must put the
    // font back.
    canvas.font.name = "DejaVu Sans";
    canvas.font.size = 9;
    DrawWatermarkFitted(canvas, TRect{0, 0, 300, 80});
    EXPECT_EQ(canvas.font.name, "DejaVu Sans");
    EXPECT_EQ(canvas.font.size, 9);
    EXPECT_FALSE(canvas.font.bold);
  }
  const auto [top, bottom] = RowsOf(img, Watermark().color);
  ASSERT_GE(top, 0);
  EXPECT_LT(top, 40);
  EXPECT_GT(bottom, 40) << "centred vertically";
  EXPECT_EQ(At(img, 0, 0), platform::clWhite);
}

TEST(Watermark, TitleBox) {
  QImage img = White(200, 20);
  {
    platform::TCanvas canvas(&img);
    DrawTitleBox(canvas, TRect{0, 0, 200, 20}, "Composite");
    // A line four fifths of the title box's height.
    EXPECT_LE(canvas.TextHeight("Kg"), 16);
    EXPECT_GE(canvas.TextHeight("Kg"), 15);
  }
  // The corner shows the blue of the box, and the yellow text must leave the top row free.
  EXPECT_EQ(At(img, 0, 0), platform::clBlue);
  EXPECT_GE(RowsOf(img, platform::clYellow).first, 1);
}

}  // namespace
}  // namespace pendrel
