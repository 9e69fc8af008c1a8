#include "foundation/drawing/canvas_drawing.h"

#include <QImage>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/math/angle_math.h"
#include "foundation/program/program_flags.h"
#include "platform/canvas.h"
#include "test_images.h"

namespace pendrel {
namespace {

using platform::TCanvas;

using test::At;
using test::CellSize;
using test::White;

// Pixels of one colour inside [x0, x1) x [y0, y1).
int CountOf(const QImage& img, std::uint32_t color, int x0 = 0, int y0 = 0, int x1 = -1,
            int y1 = -1) {
  if (x1 < 0) x1 = img.width();
  if (y1 < 0) y1 = img.height();
  int n = 0;
  for (int y = std::max(0, y0); y < std::min(y1, img.height()); ++y)
    for (int x = std::max(0, x0); x < std::min(x1, img.width()); ++x) n += At(img, x, y) == color;
  return n;
}

int Ink(const QImage& img, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) {
  if (x1 < 0) x1 = img.width();
  if (y1 < 0) y1 = img.height();
  return (x1 - x0) * (y1 - y0) - CountOf(img, platform::clWhite, x0, y0, x1, y1);
}

TEST(CanvasDrawing, TextLinesSkipEmptyRuns) {
  EXPECT_EQ(TextLines("a&&bc&"), (std::vector<std::string>{"a", "bc"}));
  EXPECT_TRUE(TextLines("&").empty());
  EXPECT_EQ(TextLines("one"), (std::vector<std::string>{"one"}));
}

TEST(CanvasDrawing, PlotContextKeepsTheColourOfAMonochromeDevice) {
  QImage colour = White(10, 10);
  QImage mono(10, 10, QImage::Format_Mono);
  for (QImage* img : {&colour, &mono}) {
    TCanvas c(img);
    TPlotContext ctx{&c};
    InitPlotContext(ctx);
    EXPECT_GT(ctx.AspectX, 0);
    EXPECT_EQ(ctx.AspectX, ctx.AspectY);
    c.pen.color = platform::clBlack;
    DrawStyledLine(ctx, 0, 5, 10, 5, 1, 2, platform::clRed);
    EXPECT_EQ(c.pen.style, platform::PenStyle::Dash);
    EXPECT_EQ(c.pen.width, 2);
    if (img == &mono) {
      EXPECT_EQ(ctx.NumColors, 2);
      EXPECT_EQ(c.pen.color, platform::clBlack);
    } else {
      EXPECT_EQ(c.pen.color, platform::clRed);
    }
  }
  QImage circle = White(30, 30);
  {
    TCanvas c(&circle);
    TPlotContext ctx{&c};
    InitPlotContext(ctx);
    DrawCircle(ctx, 15, 15, 10, 10);
  }
  EXPECT_EQ(At(circle, 15, 15), platform::clWhite);  // an outline, not filled
  EXPECT_GT(Ink(circle, 0, 0, 30, 10), 0);
  EXPECT_GT(Ink(circle, 0, 20, 30, 30), 0);
}

TEST(CanvasDrawing, ACircleOfTheLargestRadiusKeepsItsBox) {
  // A radius of the largest integer (a damaged wheel design) is held far
  // past the canvas instead of wrapping its box round: the ellipse, wide
  // past any canvas and 20 pixels high, still crosses it at its top and
  // bottom and leaves its middle empty.
  QImage wide = White(30, 30);
  {
    TCanvas c(&wide);
    TPlotContext ctx{&c};
    InitPlotContext(ctx);
    DrawCircle(ctx, 15, 15, INT_MAX, 10);
    DrawCircle(ctx, INT_MIN, INT_MAX, INT_MAX, INT_MAX);
  }
  EXPECT_GT(Ink(wide, 0, 3, 30, 8), 0);
  EXPECT_GT(Ink(wide, 0, 23, 30, 28), 0);
  EXPECT_EQ(Ink(wide, 0, 10, 30, 20), 0);
}

TEST(CanvasDrawing, GradientLineStepsThroughTheColours) {
  QImage img = White(40, 5);
  {
    TCanvas c(&img);
    DrawGradientLine(c, TPoint{0, 2}, TPoint{39, 2}, platform::clRed, platform::clBlue, 0);
  }
  EXPECT_EQ(Ink(img), 0);
  {
    TCanvas c(&img);
    DrawGradientLine(c, TPoint{0, 2}, TPoint{39, 2}, platform::clRed, platform::clBlue, 3);
  }
  // Step 1 ends at the start point; steps 2 and 3 are halfway and full blue.
  EXPECT_EQ(At(img, 5, 2), ColorByValue(platform::clRed, platform::clBlue, 1, 3, 2));
  EXPECT_EQ(At(img, 30, 2), platform::clBlue);
}

TEST(CanvasDrawing, NegativeHeadScaleGivesBarbsOfFixedLength) {
  for (int length : {40, 200}) {
    SCOPED_TRACE(length);
    QImage img = White(260, 40);
    {
      TCanvas c(&img);
      DrawArrow(c, 10, 20, 10 + length, 20, -8, 30);
    }
    // Off the shaft row the ink is the two barbs: 8 pixels long at 30
    // degrees, so 4 rows above and below and 7 columns back from the head.
    int left = 1000, right = -1, top = 1000, bottom = -1;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 260; ++x)
        if (y != 20 && At(img, x, y) != platform::clWhite) {
          left = std::min(left, x);
          right = std::max(right, x);
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    const int head = 10 + static_cast<int>(std::trunc(length * 0.95));
    EXPECT_LE(right, head);
    EXPECT_GE(left, head - 7);
    EXPECT_GE(top, 20 - 4);
    EXPECT_LE(bottom, 20 + 4);
    EXPECT_LT(top, 20);
    EXPECT_GT(bottom, 20);
    EXPECT_NE(At(img, 9 + length, 20), platform::clWhite);  // the shaft runs past the head
  }
  QImage wide = White(100, 20);
  TCanvas c(&wide);
  DrawArrowWide(c, 10, 10, 90, 10, 0.1);
  EXPECT_EQ(c.pen.width, 3);
}

TEST(CanvasDrawing, FittedTextShrinksByStepsOfSevenTenths) {
  QImage img = White(400, 100);
  TCanvas c(&img);
  DrawTextFitted(c, TRect{0, 0, 400, 100}, 0, "Ab&Cd", 0);
  // Heights tried: 137, 95, 66, 46, ...; the first that fits is kept. A
  // height is the line the text takes.
  std::vector<int> series;
  for (int h = 196, i = 0; i < 20; ++i) series.push_back(h = static_cast<int>(std::trunc(0.7 * h)));
  const auto it = std::find_if(series.begin(), series.end(),
                               [&](int h) { return CellSize(c.font.name, h) == c.font.size; });
  ASSERT_NE(it, series.end()) << c.font.size;
  EXPECT_LE(c.TextHeight("Ab"), *it);
  EXPECT_TRUE(TextFits("Ab&Cd", c, 397, 98));
  if (it != series.begin()) {
    c.font.SetCellHeight(*(it - 1));
    EXPECT_FALSE(TextFits("Ab&Cd", c, 397, 98));
  }
  EXPECT_EQ(c.font.name, Program().StandardFontName);
  EXPECT_GT(Ink(img), 0);

  // Never fits: 20 reductions end at height 0, the smallest face; then
  // the caps, -10 at 10 points, 12 at a tallest character of 12 pixels.
  QImage narrow = White(5, 100);
  TCanvas n(&narrow);
  DrawTextFitted(n, TRect{0, 0, 5, 100}, -10, "Wide text", kFontBold);
  EXPECT_EQ(n.font.size, -1);
  EXPECT_TRUE(n.font.bold);
  QImage capped = White(400, 100);
  TCanvas m(&capped);
  DrawTextFitted(m, TRect{0, 0, 400, 100}, -10, "x", 0);
  EXPECT_EQ(m.font.size, 10);
  DrawTextFitted(m, TRect{0, 0, 400, 100}, 12, "x", 0);
  EXPECT_LE(MaxCharHeight(m), 13);
}

TEST(CanvasDrawing, FitFontHeightEndsAlsoForARatioOfOne) {
  QImage img = White(10, 10);
  TCanvas c(&img);
  EXPECT_EQ(FitFontHeight(1, 1, "abc", c, 1), 300);
  EXPECT_EQ(FitFontHeight(1, 1, "abc", c, 0), 300);
  EXPECT_EQ(FitFontHeight(1, 1, "abc", c, 2), 1);
  const int h = FitFontHeight(40, 1000, "abc", c, 2);
  EXPECT_TRUE(h == 150 || h == 75 || h == 37 || h == 18 || h == 9 || h == 4) << h;
  EXPECT_LE(c.TextHeight("abc"), 40);
  EXPECT_EQ(HeightForPixels(1, c), 1);
}

TEST(CanvasDrawing, TextInRectGoesAboveWhenItDoesNotFit) {
  QImage img = White(100, 120);
  {
    TCanvas c(&img);
    c.font.size = -12;
    const int line = c.TextHeight("A");
    const TRect r{0, 80, 100, 80 + 2 * line};
    DrawTextInRect(c, r, "A&B&C", 1, platform::clRed);
    EXPECT_EQ(c.font.color, platform::clBlack);  // restored
    EXPECT_EQ(Ink(img, 0, r.Top, 100, 120), 0);
    EXPECT_GT(CountOf(img, platform::clRed, 0, r.Top - 3 * line - 1, 100, r.Top), 0);
  }
  QImage clipped = White(100, 40);
  {
    TCanvas c(&clipped);
    c.font.size = -12;
    DrawTextInRect(c, TRect{0, 10, 100, 20}, "A&B&C", 0, platform::clRed);
    DrawTextInRect(c, TRect{0, 0, 100, 40}, "A", 7, platform::clRed);  // no such mode
  }
  EXPECT_EQ(Ink(clipped, 0, 0, 100, 10), 0);
  EXPECT_EQ(Ink(clipped, 0, 20, 100, 40), 0);
  EXPECT_GT(Ink(clipped, 0, 10, 100, 20), 0);
}

TEST(CanvasDrawing, StyledTextSwitchesColourAndStyle) {
  QImage img = White(60, 30);
  {
    TCanvas c(&img);
    c.font.size = -16;
    DrawStyledText(c, 2, 2,
                   std::string("\x15\x02"
                               "A\x01"
                               "B",
                               5));
    EXPECT_FALSE(c.font.bold);
    EXPECT_EQ(c.font.color, platform::clBlack);
  }
  // Compare with the two letters drawn plainly, each in its colour.
  QImage plain = White(60, 30);
  {
    TCanvas c(&plain);
    c.font.size = -16;
    DrawStyledText(c, 2, 2,
                   std::string("\x02"
                               "A\x01"
                               "B",
                               4));
  }
  const int split = 30;
  EXPECT_GT(CountOf(img, platform::clRed, 0, 0, split),
            CountOf(plain, platform::clRed, 0, 0, split));
  EXPECT_EQ(CountOf(img, platform::clBlue), CountOf(plain, platform::clBlue));
  EXPECT_GT(CountOf(img, platform::clBlue), 0);
  EXPECT_EQ(CountOf(img, platform::clRed, split), 0);
}

// A result line in a box 18 pixels high, as the composite windows draw it:
// every character whole inside the box, the font lowered to the box's height
// and, for a long line, to its width; the codes take no room.
TEST(CanvasDrawing, StyledLineFitsItsBox) {
  const std::string line = std::string("Profit=\x02") + "7.93" + std::string(1, '\0') +
                           "%  (B/H=\x01" + "3.62" + std::string(1, '\0') + "%) gains, losses";
  int least_width = 0;
  {
    QImage probe = White(10, 10);
    TCanvas canvas(&probe);
    canvas.font.SetCellHeight(kLeastStyledLineSize);
    least_width = StyledTextWidth(canvas, line);
  }
  for (const int width : {least_width * 3, least_width + 3}) {
    SCOPED_TRACE(width);
    QImage img = White(width + 40, 60);
    const TRect box{20, 20, 20 + width, 38};
    {
      TCanvas canvas(&img);
      DrawStyledLine(canvas, box, line);
    }
    // Both coloured numbers are written (small letters have few pixels of
    // their pure colour).
    const auto inked = [&](bool red) {
      int n = 0;
      for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
          const QColor p = img.pixelColor(x, y);
          n += (red ? p.red() - p.blue() : p.blue() - p.red()) > 100;
        }
      return n;
    };
    EXPECT_GT(inked(true), 0);
    EXPECT_GT(inked(false), 0);
    EXPECT_EQ(Ink(img), Ink(img, box.Left, box.Top, box.Right, box.Bottom))
        << "ink outside the box";
  }
}

TEST(CanvasDrawing, StyledTextWidthIsTheDrawnWidth) {
  QImage img = White(10, 10);
  TCanvas canvas(&img);
  canvas.font.size = -12;
  const int a = canvas.TextWidth("A");
  canvas.font.bold = true;
  const int bold_b = canvas.TextWidth("B");
  canvas.font.bold = false;
  EXPECT_EQ(StyledTextWidth(canvas, "AB"), a + canvas.TextWidth("B") + 2);
  EXPECT_EQ(StyledTextWidth(canvas, std::string("\x02") + "A\x15" + "B"), a + bold_b + 2);
  EXPECT_FALSE(canvas.font.bold);
}

TEST(CanvasDrawing, AlignedAndRotatedTexts) {
  QImage img = White(200, 40);
  {
    TCanvas c(&img);
    DrawTextAligned(c, TRect{0, 0, 200, 40}, "Right", 2);
  }
  EXPECT_EQ(Ink(img, 0, 0, 100, 40), 0);
  EXPECT_GT(Ink(img, 150, 0, 200, 40), 0);

  QImage up = White(60, 200);
  {
    TCanvas c(&up);
    int width = -1;
    DrawRotatedTextCentered(c, 30, TRect{0, 0, 60, 200}, "Upward", "DejaVu Sans", 12, 0, 1, width);
    EXPECT_GT(width, 20);
    EXPECT_EQ(c.font.size, 12);
    EXPECT_EQ(c.font.angle, 0);
    int other = -1;
    DrawRotatedTextCentered(c, 30, TRect{0, 0, 60, 200}, "Upward", "DejaVu Sans", 12, 9, 1, other);
    EXPECT_EQ(other, width);  // measured even when nothing is drawn
  }
  // Right of x = 30, rising from the bottom edge.
  EXPECT_EQ(Ink(up, 0, 0, 30, 200), 0);
  EXPECT_GT(Ink(up, 30, 150, 60, 200), 0);
  EXPECT_EQ(Ink(up, 30, 0, 60, 100), 0);

  QImage first = White(50, 20);
  {
    TCanvas c(&first);
    const std::vector<std::string> texts = {"A far too long caption", "Ok"};
    DrawFirstFittingText(c, TRect{0, 0, 50, 20}, texts);
  }
  EXPECT_GT(Ink(first), 0);
  EXPECT_EQ(Ink(first, 0, 0, 10, 20), 0);  // the short text, centred
}

TEST(CanvasDrawing, ValueBar) {
  QImage img = White(100, 10);
  {
    TCanvas c(&img);
    DrawValueBar(c, TRect{0, 0, 100, 10}, 20, 50, 10, 10);
    DrawValueBar(c, TRect{0, 0, 100, 10}, 1e10, 50, 0, 100);
  }
  EXPECT_EQ(Ink(img), 0);
  {
    TCanvas c(&img);
    DrawValueBar(c, TRect{0, 0, 100, 10}, 20, 50, 0, 100);
  }
  EXPECT_EQ(At(img, 5, 5), 0xFFB1B1u);
  EXPECT_EQ(At(img, 35, 5), platform::clYellow);
  EXPECT_EQ(At(img, 20, 5), platform::clRed);
  EXPECT_EQ(At(img, 70, 5), 0xFFB1B1u);
}

}  // namespace
}  // namespace pendrel
