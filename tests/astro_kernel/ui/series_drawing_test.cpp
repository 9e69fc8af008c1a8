/*
 * Draws series of eleven values into small white images and tests single pixels for ink. Index
 * runs along x and value along y, larger values higher, except in the magnitude drawing, which
 * measures downwards from the top edge. Each canvas lives in an inner block, so that it is gone
 * before the image is read.
 */
#include "astro_kernel/ui/series_drawing.h"

#include <QImage>

#include <gtest/gtest.h>

#include "astro_kernel/series/position_series.h"
#include "foundation/math/missing_value.h"
#include "platform/canvas.h"

namespace pendrel {
namespace {

using platform::TCanvas;
using platform::TColor;

// TColor keeps red in the low byte and blue in the high one, the reverse of the usual RRGGBB
// notation.
constexpr TColor kRed = 0x0000FF;
constexpr TColor kBlue = 0xFF0000;

// A white 101 x 101 image: index 0..10 maps to x = 0, 10, .., 100.
QImage Blank() {
  QImage image(101, 101, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

bool Inked(const QImage& image, int x, int y) {
  return image.pixelColor(x, y) != QColor(Qt::white);
}

// Counts columns with at least one pixel that is not white, so 0 means a blank image.
int InkedColumns(const QImage& image) {
  int columns = 0;
  for (int x = 0; x < image.width(); ++x) {
    for (int y = 0; y < image.height(); ++y) {
      if (Inked(image, x, y)) {
        ++columns;
        break;
      }
    }
  }
  return columns;
}

// The right and bottom edges are the last pixels of the image. On a scale of 0 to 100 a value
// therefore lies at y = 100 - value.
const TRect kRect{0, 0, 100, 100};

TEST(SeriesDrawing, MissingValuesBreakTheLine) {
  TDArray s(0, 10);
  s.Fill(50);
  s.SetValue(5, kMissing);
  QImage image = Blank();
  {
    TCanvas canvas(&image);
    DrawSeries(s, canvas, kRect, 0, 100);
  }
  EXPECT_TRUE(Inked(image, 20, 50));
  EXPECT_TRUE(Inked(image, 80, 50));
  EXPECT_FALSE(Inked(image, 45, 50));  // the segments 4-5 and 5-6 are left out
  EXPECT_FALSE(Inked(image, 55, 50));
}

TEST(SeriesDrawing, ConnectedLineBridgesGaps) {
  TDArray s(0, 10);
  s.Fill(kMissing);
  s.SetValue(1, 20);
  s.SetValue(2, 20);
  s.SetValue(7, 20);
  s.SetValue(8, 20);
  QImage image = Blank();
  {
    TCanvas canvas(&image);
    DrawSeriesRangeConnected(s, canvas, kRect, 0, 10, 0, 100);
  }
  // Value 20 lies at y = 80; the line runs on from x = 20 to x = 70.
  EXPECT_TRUE(Inked(image, 45, 80));
  // Index 0 is missing and has no earlier value to be joined to, so nothing is drawn before x =
  // 10.
  EXPECT_FALSE(Inked(image, 5, 80));
}

TEST(SeriesDrawing, LargerValuesDrawHigherAndEmptyRangesDrawNothing) {
  TDArray s(0, 10);
  for (int i = 0; i <= 10; ++i) s.SetValue(i, i * 10);
  QImage image = Blank();
  {
    TCanvas canvas(&image);
    DrawSeries(s, canvas, kRect, 0, 100);
  }
  EXPECT_TRUE(Inked(image, 10, 90));
  EXPECT_TRUE(Inked(image, 90, 10));

  QImage none = Blank();
  {
    TCanvas canvas(&none);
    DrawSeries(s, canvas, kRect, 5, 5);  // high not above low
    TDArray empty(0, 10);
    empty.Fill(kMissing);
    DrawSeriesShifted(empty, canvas, kRect, 0);
    // The search for the range stores its result in the series; with no value present, the minimum
    // stays at its starting 1e38.
    EXPECT_EQ(empty.Minimum, 1e38);
    DrawSeriesShiftedIn(empty, canvas, kRect, 3, 0, 100);
  }
  EXPECT_EQ(InkedColumns(none), 0);
}

TEST(SeriesDrawing, ShiftedScalesBetweenItsOwnRange) {
  TDArray s(0, 10);
  for (int i = 0; i <= 10; ++i) s.SetValue(i, 1000 + i);
  QImage image = Blank();
  {
    TCanvas canvas(&image);
    DrawSeriesShifted(s, canvas, kRect, 0);
  }
  // The range found is 1000 to 1010, so 1005 at index 5 lands in the middle, at x = 50 and y = 50.
  EXPECT_EQ(s.Minimum, 1000);
  EXPECT_EQ(s.Maximum, 1010);
  EXPECT_TRUE(Inked(image, 50, 50));
}

TEST(SeriesDrawing, MagnitudeColoursGrowingAndShrinking) {
  TDArray s(0, 10);
  // The values fall from 0 to -50 at index 5, then jump to 40 and shrink to 0. By magnitude that
  // is one peak: growing parts take the first colour, shrinking ones the second. At x = 25 the
  // line is halfway between 20 and 30, hence y = 25.
  for (int i = 0; i <= 10; ++i) s.SetValue(i, i <= 5 ? -10.0 * i : 10.0 * (10 - i));
  QImage image = Blank();
  {
    TCanvas canvas(&image);
    DrawSeriesMagnitude(s, canvas, kRect, kRed, kBlue, 100);
  }
  // |value| 0 is at the top: x = 0 at y = 0, the peak |50| at y = 50.
  EXPECT_EQ(image.pixelColor(25, 25), QColor(Qt::red));
  EXPECT_EQ(image.pixelColor(75, 25), QColor(Qt::blue));
}

}  // namespace
}  // namespace pendrel
