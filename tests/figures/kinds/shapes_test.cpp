/*
 * Draws the shape figures on a test chart pass by pass and checks the resulting pixels and
 * recorded labels. A test gives the anchors in pixels through Shape, calls chart.Draw with a pass
 * number, then samples points whose colour tells fill, outline or bare background. Finished closed
 * shapes and the wedge are checked in passes 0 and 3, the waves and saws in pass 1. Pixels pile up
 * on the chart from draw to draw, so tests that loop over cases clear it before each one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "figures/figure_canvas.h"
#include "figures/primitive.h"
#include "program_state.h"

namespace pendrel {
namespace {

using test::FigureAt;
using test::FigureCanvas;

constexpr std::uint32_t kOutline = 0x800000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr double kDay = FigureCanvas::kDay;

class ShapeTest : public test::ProgramStateTest {
 protected:
  // The sub kind picks the shape: 0 rectangle, 1 ellipse, 2 triangle, 3 free rectangle, 4 wedge, 5
  // and 6 the wave and saw, 7 irregular saw. Fewer anchors than the shape needs may be passed to
  // test one still being placed.
  TPrimitive Shape(std::uint8_t sub_kind, std::initializer_list<std::pair<double, double>> pixels) {
    return FigureAt(chart, 10, sub_kind, pixels);
  }
  static std::uint32_t Brush(const TPrimitive& f) {
    return static_cast<std::uint32_t>(f.Figure_Style.BrushColor);
  }
  // The clip region is gone: a line outside the panel reaches the picture.
  bool ClipRemoved() {
    // This paints on the picture itself, so call it after the pixel checks of a draw.
    platform::TCanvas& c = chart.Canvas();
    c.pen = {};
    c.pen.color = 0x123456;
    c.MoveTo(5, 5);
    c.LineTo(20, 5);
    return chart.At(10, 5) == 0x123456;
  }

  FigureCanvas chart;
};

TEST_F(ShapeTest, RectangleFillAndOutlineByPass) {
  struct Case {
    const char* name;
    bool background;
    std::uint8_t layer;
    bool fill, outline;
  } cases[] = {
      {"fill and outline", true, 0, true, true},
      {"outline again", true, 3, false, true},
      {"no background", false, 0, false, true},
      {"foreground", true, 1, false, false},
  };
  // Comparing each colour test with a bool checks both ways: the colour must be there when
  // expected and absent when not.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    chart.Clear();
    TPrimitive f = Shape(0, {{100, 60}, {200, 140}});
    f.Figure_BackGround = c.background;
    chart.Draw(f, c.layer);
    EXPECT_EQ(chart.At(150, 100) == Brush(f), c.fill);
    EXPECT_EQ(chart.At(199, 139) == Brush(f), c.fill);  // P2's own column and row
    for (auto [x, y] : {std::pair{100, 100}, {150, 60}, {200, 100}, {150, 140}})
      EXPECT_EQ(chart.At(x, y) == kOutline, c.outline) << x << "," << y;
    EXPECT_EQ(chart.At(201, 100), kWhite);
  }
  // Cut at the panel.
  chart.Clear();
  TPrimitive f = Shape(0, {{100, 60}, {290, 195}});
  chart.Draw(f, 0);
  // All three points lie inside the rectangle's own bounds, so only the cut can keep the last two
  // white.
  EXPECT_EQ(chart.At(240, 170), Brush(f));
  EXPECT_EQ(chart.At(260, 100), kWhite);
  EXPECT_EQ(chart.At(150, 190), kWhite);
}

TEST_F(ShapeTest, EllipseAboutTheFirstAnchor) {
  // P2 10 px right of and 10 px above P1: the circle of radius 14.
  TPrimitive f = Shape(1, {{150, 100}, {160, 90}});
  chart.Draw(f, 3);
  const QImage& img = chart.Image();
  int outline = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (test::At(img, x, y) == kOutline) {
        ++outline;
        // The outline runs over pixels 136 to 163, whose middle is 149.5 rather than 150, hence
        // the half-pixel centre.
        const double r = std::hypot(x - 149.5, y - 99.5);
        EXPECT_NEAR(r, 14, 1.1) << x << "," << y;
      }
  // The distance check above passes if no outline pixel is found at all; this count rules that
  // out. A full circle of radius 14 is about 88 pixels round.
  EXPECT_GT(outline, 60);
  for (auto [x, y] : {std::pair{136, 100}, {163, 100}, {150, 86}, {150, 113}, {160, 90}})
    EXPECT_TRUE(chart.Near(kOutline, x, y)) << x << "," << y;
  // The fill is drawn over the outline already there; the second point, 20 pixels above the
  // centre, lies beyond the radius.
  chart.Draw(f, 0);
  EXPECT_EQ(chart.At(150, 100), Brush(f));
  EXPECT_EQ(chart.At(150, 80), kWhite);
}

TEST_F(ShapeTest, EllipseOnOnePixelDrawsNothing) {
  TPrimitive f = Shape(1, {{150, 100}, {150, 100}});
  chart.Draw(f, 0);
  chart.Draw(f, 3);
  EXPECT_EQ(chart.Count(kOutline), 0);
  EXPECT_EQ(chart.Count(Brush(f)), 0);
  // Even when there is nothing to draw, the clip must not stay set.
  EXPECT_TRUE(ClipRemoved());
}

TEST_F(ShapeTest, FreeRectangleFourthCorner) {
  // P1 (0, 0), P2 (40, 0), P3 (60, 40) from (100, 60): P4 at (20, 40).
  TPrimitive f = Shape(3, {{100, 60}, {140, 60}, {160, 100}});
  chart.Draw(f, 0);
  // The side P4-P3 lies on row 100 from x 120 to 160; the points at 112 and 170 below check that
  // it stops at its corners.
  for (int x = 121; x < 160; x += 6) EXPECT_EQ(chart.At(x, 100), kOutline) << x;
  EXPECT_TRUE(chart.Near(kOutline, 120, 100, 0));
  EXPECT_TRUE(chart.Near(kOutline, 110, 80));  // the side P1-P4
  EXPECT_EQ(chart.At(112, 100), kWhite);
  EXPECT_EQ(chart.At(170, 100), kWhite);
  // On row 80 the slanted sides are at x 110 and 150, so 130 is inside.
  EXPECT_EQ(chart.At(130, 80), Brush(f));
  EXPECT_EQ(chart.At(102, 80), kWhite);  // outside, left of the side P1-P4
}

TEST_F(ShapeTest, TriangleAndWedge) {
  {
    TPrimitive f = Shape(2, {{100, 60}, {100, 140}, {200, 100}});
    chart.Draw(f, 0);
    EXPECT_EQ(chart.At(130, 100), Brush(f));
    // This is the middle of the side P1-P2, the same point that has to stay white for the wedge
    // below.
    EXPECT_EQ(chart.At(100, 100), kOutline);
    EXPECT_TRUE(chart.Near(kOutline, 150, 80));
  }
  chart.Clear();
  {
    // A wedge is never filled and has no side P1-P2.
    TPrimitive f = Shape(4, {{100, 60}, {100, 140}, {200, 100}});
    // With the background switched off, the missing fill would prove nothing about the wedge.
    ASSERT_TRUE(f.Figure_BackGround);
    chart.Draw(f, 0);
    chart.Draw(f, 3);
    EXPECT_EQ(chart.Count(Brush(f)), 0);
    EXPECT_TRUE(chart.Near(kOutline, 150, 80));
    EXPECT_TRUE(chart.Near(kOutline, 150, 120));
    EXPECT_EQ(chart.At(100, 100), kWhite);
  }
}

TEST_F(ShapeTest, ShapesBeingPlaced) {
  for (std::uint8_t sub_kind : {2, 3}) {
    // The line P1-P2 shows until the third anchor is placed.
    SCOPED_TRACE(static_cast<int>(sub_kind));
    chart.Clear();
    TPrimitive f = Shape(sub_kind, {{100, 60}, {200, 140}});
    f.ClickProceessed = 2;
    // The provisional line appears in the foreground pass, where a finished rectangle draws
    // nothing.
    chart.Draw(f, 1);
    EXPECT_TRUE(chart.Near(kOutline, 150, 100));
    EXPECT_GT(chart.Count(0x800080), 0);  // the marks
    EXPECT_EQ(chart.Count(Brush(f)), 0);
  }
  chart.Clear();
  // A rectangle with one anchor: its mark only.
  TPrimitive f = Shape(0, {{100, 60}});
  f.ClickProceessed = 1;
  chart.DrawAllPasses(f);
  EXPECT_EQ(chart.Count(kOutline), 0);
  EXPECT_GT(chart.Count(0x800080), 0);
  EXPECT_TRUE(chart.texts.empty());
}

TEST_F(ShapeTest, WaveAndSawFillThePanelWidth) {
  for (std::uint8_t sub_kind : {5, 6}) {
    SCOPED_TRACE(static_cast<int>(sub_kind));
    chart.Clear();
    // Half a period is 20 pixels, so the curve is back at P1's height at x 180.
    TPrimitive f = Shape(sub_kind, {{140, 140}, {160, 100}});
    chart.Draw(f, 0);
    chart.Draw(f, 3);
    EXPECT_EQ(chart.Count(kOutline), 0);
    chart.Draw(f, 1);
    // An outline pixel in each column shows that the curve repeats both ways from the anchors
    // without a gap.
    for (int x = chart.panel.Left; x < chart.panel.Right; ++x)
      EXPECT_FALSE(chart.RowsInColumn(kOutline, x).empty()) << x;
    EXPECT_TRUE(chart.Near(kOutline, 140, 140));
    EXPECT_TRUE(chart.Near(kOutline, 160, 100));
    EXPECT_TRUE(chart.Near(kOutline, 180, 140));
  }
}

TEST_F(ShapeTest, PeriodLabels) {
  struct Case {
    const char* name;
    std::uint8_t axis_mode;
    double t1, t2;
    const char* label;
    int x2;
  } cases[] = {
      {"by bar", 1, 2, 5, "3.0 bars", 100},
      {"by time", 0, 2 * kDay, 12 * kDay, "10 d", 170},
  };
  const int h = chart.Canvas().TextHeight("Yi");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    chart.Clear();
    chart.axis_mode = c.axis_mode;
    chart.axis_end = c.axis_mode == 1 ? 20 : 20 * kDay;
    // The zeros are placeholders: the times are set below, and just the heights 100 and 140 are
    // kept.
    TPrimitive f = Shape(5, {{0, 100}, {0, 140}});
    f.t_min = c.t1;
    f.t_max = c.t2;
    chart.DrawAllPasses(f);
    // One label after all the passes means that the passes do not repeat it.
    ASSERT_EQ(chart.texts.size(), 1u);
    EXPECT_EQ(chart.texts[0].text, c.label);
    // P2 lower on the screen than P1: below it.
    EXPECT_EQ(chart.texts[0].x, c.x2);
    EXPECT_EQ(chart.texts[0].y, 140 + h);
  }
}

TEST_F(ShapeTest, IrregularSawDrawsFiftyOneZigzags) {
  // Each copy is 3 px on from the last: the peaks of all 51 lie in the panel.
  TPrimitive f = Shape(7, {{127, 140}, {128, 100}, {130, 140}});
  chart.Draw(f, 0);
  EXPECT_EQ(chart.Count(kOutline), 0);
  chart.Draw(f, 1);
  int peaks = 0;
  // Row 100 is the height of P2, which the zigzags touch only at their peaks, one pixel each.
  for (int x = chart.panel.Left; x <= chart.panel.Right; ++x) peaks += chart.At(x, 100) == kOutline;
  EXPECT_EQ(peaks, 51);
  // The period is 130 - 127 = 3 pixels, so 25 copies back from 128 is 128 - 75 = 53. With 25 ahead
  // and the original that makes 51.
  EXPECT_EQ(chart.At(53, 100), kOutline);   // the 25th copy back
  EXPECT_EQ(chart.At(203, 100), kOutline);  // the 25th copy ahead
  // A 26th copy would peak here, still within the panel, so white means it was not drawn rather
  // than cut off.
  EXPECT_EQ(chart.At(50, 100), kWhite);
  EXPECT_EQ(chart.At(206, 100), kWhite);
}

TEST_F(ShapeTest, IrregularSawLabelsSwapSides) {
  const int h = chart.Canvas().TextHeight("Yi");
  struct Case {
    const char* name;
    double y1, y2;
    int first_y, second_y;  // P2's label, P3's label
  } cases[] = {
      {"P2 below P1", 100, 140, 140 + h, 100 - h},
      {"P2 above P1", 140, 100, 100 - h, 140 + h},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    chart.Clear();
    TPrimitive f = Shape(7, {{100, c.y1}, {130, c.y2}, {150, c.y1}});
    chart.Draw(f, 1);
    ASSERT_EQ(chart.texts.size(), 2u);
    EXPECT_EQ(chart.texts[0].x, 130);
    EXPECT_EQ(chart.texts[0].y, c.first_y);
    EXPECT_EQ(chart.texts[1].x, 150);
    EXPECT_EQ(chart.texts[1].y, c.second_y);
    // Each label gives the time from the anchor before it: 30 pixels are 3 days and 20 pixels are
    // 2.
    EXPECT_EQ(chart.texts[0].text, "3 d");
    EXPECT_EQ(chart.texts[1].text, "2 d");
  }
}

TEST_F(ShapeTest, ClipRegionRemovedOnEveryPath) {
  for (std::uint8_t sub_kind = 0; sub_kind <= 8; ++sub_kind) {
    SCOPED_TRACE(static_cast<int>(sub_kind));
    for (std::uint8_t layer : {0, 3, 1}) {
      // ClipRemoved leaves its line on the picture; without clearing, the next pass would find
      // that old line and pass even with the clip still set.
      chart.Clear();
      TPrimitive f = Shape(sub_kind, {{100, 60}, {200, 140}, {150, 100}});
      chart.Draw(f, layer);
      EXPECT_TRUE(ClipRemoved());
    }
  }
}

}  // namespace
}  // namespace pendrel
