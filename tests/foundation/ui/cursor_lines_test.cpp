/*
 * Draws cursor lines on an image by inverting pixels and compares the result with the untouched
 * picture. Inverting twice restores a pixel, so the same operation shows a line and removes it,
 * and a marker has to remember where a line stands. A draw call takes away the line at the marker
 * before it shows the new one, while an erase call inverts at the marker and leaves the marker
 * alone. InvertedPixels finds what changed, and the tests compare that with the exact points
 * expected.
 */
#include "foundation/ui/cursor_lines.h"

#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <vector>

#include "foundation/program/program_flags.h"
#include "program_state.h"

namespace pendrel {
namespace {

using platform::TCanvas;

// Lies well inside the 40 by 30 picture, so that a line running past the rectangle would show up
// as extra changed pixels.
constexpr TRect kRect{5, 5, 35, 25};

// A picture whose every pixel differs from its neighbours.
QImage Picture() {
  // The largest channel values are 234, 232 and 204, so none overflows a byte.
  QImage image(40, 30, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x * 6, y * 8, (x + y) * 3));
  return image;
}

// The pixels that differ from the image before the draw, each checked to be inverted.
std::vector<QPoint> InvertedPixels(const QImage& before, const QImage& after) {
  // Points are gathered row by row from the top; an expected list must be built in the same order
  // to compare equal.
  std::vector<QPoint> changed;
  for (int y = 0; y < before.height(); ++y)
    for (int x = 0; x < before.width(); ++x) {
      const QRgb a = before.pixel(x, y), b = after.pixel(x, y);
      if (a == b) continue;
      // The mask drops the alpha byte and compares just the three colour channels.
      EXPECT_EQ(b & 0xFFFFFF, ~a & 0xFFFFFF) << x << "," << y;
      changed.push_back({x, y});
    }
  return changed;
}

// The top row is left out and the bottom row belongs to the line: y runs from 6 to 25, which makes
// 20 points.
std::vector<QPoint> VerticalLine(int x) {
  std::vector<QPoint> points;
  for (int y = kRect.Top + 1; y <= kRect.Bottom; ++y) points.push_back({x, y});
  return points;
}

class CursorLinesTest : public test::ProgramStateTest {
 protected:
  // Runs the drawing on a canvas over the image, then lets the canvas go so
  // the pixels are final.
  void Draw(QImage& image, const std::function<void(TCanvas&)>& draw) {
    TCanvas canvas(&image);
    draw(canvas);
  }
};

TEST_F(CursorLinesTest, MovingTheVerticalLineLeavesExactlyOneLine) {
  const QImage original = Picture();
  QImage image = original;
  std::int32_t marker = 0;
  ResetMarker(marker);
  EXPECT_EQ(marker, kNoCursorLine);

  Draw(image, [&](TCanvas& c) { DrawCrossCursor(marker, 10, false, kRect, c); });
  EXPECT_EQ(marker, 10);
  EXPECT_EQ(InvertedPixels(original, image), VerticalLine(10));

  // The same place again and then elsewhere: still one line.
  Draw(image, [&](TCanvas& c) { DrawCrossCursor(marker, 10, false, kRect, c); });
  EXPECT_EQ(InvertedPixels(original, image), VerticalLine(10));
  // The line at 10 must be inverted back before the one at 20 appears; otherwise both columns
  // would be reported.
  Draw(image, [&](TCanvas& c) { DrawCrossCursor(marker, 20, false, kRect, c); });
  EXPECT_EQ(InvertedPixels(original, image), VerticalLine(20));

  // Removing it restores every pixel; removing again draws nothing.
  Draw(image, [&](TCanvas& c) { DrawCrossCursor(marker, 0, true, kRect, c); });
  EXPECT_EQ(marker, kNoCursorLine);
  EXPECT_EQ(image, original);
  Draw(image, [&](TCanvas& c) { DrawCrossCursor(marker, 0, true, kRect, c); });
  EXPECT_EQ(marker, kNoCursorLine);
  EXPECT_EQ(image, original);
}

TEST_F(CursorLinesTest, EraseAfterARepaintPutsTheLineBack) {
  const QImage original = Picture();
  QImage image = original;
  std::int32_t marker = kNoCursorLine;
  Draw(image, [&](TCanvas& c) { DrawCrossCursor(marker, 12, false, kRect, c); });
  image = original;  // the window repainted its picture
  // The marker still says 12 although the repaint wiped the line, so inverting there brings it
  // back. A window can therefore call this after each repaint.
  Draw(image, [&](TCanvas& c) { EraseCrossCursor(marker, c, kRect); });
  EXPECT_EQ(marker, 12);
  EXPECT_EQ(InvertedPixels(original, image), VerticalLine(12));
}

TEST_F(CursorLinesTest, CrossHairCrossingPixelKeepsThePictureColour) {
  const QImage original = Picture();
  QImage image = original;
  TCrossHairMarker marker;
  Draw(image, [&](TCanvas& c) { DrawCursorLines(marker, 10, 15, false, kRect, c); });
  EXPECT_EQ(marker.X, 10);
  EXPECT_EQ(marker.Y, 15);
  // The vertical line covers y 6 to 25 and the horizontal one x 5 to 34. The crossing is inverted
  // twice and so drops out, leaving 19 + 29 = 48 points.
  std::vector<QPoint> expected;
  for (int y = kRect.Top + 1; y <= kRect.Bottom; ++y)
    for (int x = kRect.Left; x < kRect.Right; ++x)
      if ((x == 10) != (y == 15)) expected.push_back({x, y});
  EXPECT_EQ(InvertedPixels(original, image), expected);
  EXPECT_EQ(image.pixel(10, 15), original.pixel(10, 15));

  Draw(image, [&](TCanvas& c) { DrawCursorLines(marker, 30, 8, false, kRect, c); });
  Draw(image, [&](TCanvas& c) { EraseCursorLines(marker, c, kRect); });
  EXPECT_EQ(image, original);  // erase without a repaint removes the lines
  EXPECT_EQ(marker.X, 30);
  // Just X is set to the "no line" value; Y keeps its old 8.
  ResetMarker2(marker);  // so the window says that no line is shown
  EXPECT_EQ(marker.X, kNoCursorLine);
  EXPECT_EQ(marker.Y, 8);

  // With X reset there is nothing to take away first, so this call only adds lines. Had X still
  // been 30, the call would have inverted pixels of a line that is no longer there.
  Draw(image, [&](TCanvas& c) { DrawCursorLines(marker, 30, 8, false, kRect, c); });
  Draw(image, [&](TCanvas& c) { DrawCursorLines(marker, 0, 0, true, kRect, c); });
  EXPECT_EQ(marker.X, kNoCursorLine);
  EXPECT_EQ(marker.Y, 8);
  EXPECT_EQ(image, original);
}

TEST_F(CursorLinesTest, NothingHappensWhileTheCrossHairIsOff) {
  // Switches off all four functions, the removing call included.
  Program().CrossHairCursor = 0;
  const QImage original = Picture();
  QImage image = original;
  // The markers start at a real position instead of kNoCursorLine, so that a change to them would
  // be seen.
  std::int32_t marker = 7;
  TCrossHairMarker cross{7, 7};
  Draw(image, [&](TCanvas& c) {
    DrawCrossCursor(marker, 10, false, kRect, c);
    EraseCrossCursor(marker, c, kRect);
    DrawCursorLines(cross, 10, 10, false, kRect, c);
    EraseCursorLines(cross, c, kRect);
    DrawCursorLines(cross, 10, 10, true, kRect, c);
  });
  EXPECT_EQ(marker, 7);
  EXPECT_EQ(cross.X, 7);
  EXPECT_EQ(image, original);
}

TEST_F(CursorLinesTest, CanvasDrawsNormallyAfterwards) {
  QImage image = Picture();
  TCanvas canvas(&image);
  canvas.pen.color = platform::clRed;
  canvas.pen.width = 3;
  canvas.pen.style = platform::PenStyle::Dot;
  canvas.brush.style = platform::BrushStyle::Cross;
  std::int32_t marker = kNoCursorLine;
  // The caller's pen and brush are not put back: red, dotted and 3 wide become silver, solid and 1
  // wide. The mode must return to Copy, or whatever is drawn next would be combined with the
  // pixels below it.
  DrawCrossCursor(marker, 10, false, kRect, canvas);
  EXPECT_EQ(canvas.pen.mode, platform::PenMode::Copy);
  EXPECT_EQ(canvas.pen.style, platform::PenStyle::Solid);
  EXPECT_EQ(canvas.brush.style, platform::BrushStyle::Solid);
  EXPECT_EQ(canvas.pen.color, platform::clSilver);
  EXPECT_EQ(canvas.pen.width, 1);
}

}  // namespace
}  // namespace pendrel
