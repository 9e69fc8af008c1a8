#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "figures/figure_canvas.h"
#include "figures/figure_frame.h"
#include "figures/primitive.h"
#include "program_state.h"

namespace pendrel {
namespace {

using test::FigureAt;
using test::FigureCanvas;

constexpr std::uint32_t kEllipse = 0x808000;
constexpr std::uint32_t kPolygon = 0x0000FF;
constexpr std::uint32_t kChord = 0xFF0000;
constexpr std::uint32_t kWhite = 0xFFFFFF;

TEST(FreeEllipsePointTest, ConjugateSemiDiameters) {
  struct Case {
    const char* name;
    TPoint p1, p2, p3;
    double c, s;
    TPoint expected;
  } cases[] = {
      {"0 degrees is P2", {100, 200}, {300, 200}, {200, 100}, 1, 0, {300, 200}},
      {"90 degrees is P3", {100, 200}, {300, 200}, {200, 100}, 0, 1, {200, 100}},
      {"180 degrees is P1", {100, 200}, {300, 200}, {200, 100}, -1, 0, {100, 200}},
      {"270 degrees is opposite P3", {100, 200}, {300, 200}, {200, 100}, 0, -1, {200, 300}},
      {"half size", {100, 200}, {300, 200}, {200, 100}, 0.5, 0, {250, 200}},
      {"slanted", {0, 0}, {100, 100}, {0, 100}, 0, 1, {0, 100}},
      {"halves to even", {0, 0}, {1, 0}, {0, 0}, 0, 0, {0, 0}},
      {"halves to even up", {0, 0}, {3, 0}, {0, 0}, 0, 0, {2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FreeEllipsePoint(c.p1, c.p2, c.p3, c.c, c.s), c.expected);
  }
}

class FreeEllipseTest : public test::ProgramStateTest {
 protected:
  // The circle of radius 50 about (150, 100): P1 (100, 100), P2 (200, 100),
  // P3 (150, 50); every line solid, the chords blue.
  TPrimitive Ellipse(const char* harmonics = "", bool axis = false) {
    TPrimitive f = FigureAt(chart, 25, 0, {{100, 100}, {200, 100}, {150, 50}});
    f.Free_Ellipse_Harmonics = harmonics;
    f.Free_Ellipse_View_Axis = axis;
    f.Retr_Line.PenStyle = 0;
    f.Pitchfork_Angle_Style = {static_cast<std::int32_t>(kChord), 0, 0, 1};
    return f;
  }
  // Pixels of the colour from `from` to `to` pixels away from the centre.
  int CountWithin(std::uint32_t colour, double from, double to) {
    const QImage& img = chart.Image();
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const double d = std::hypot(x - 150, y - 100);
        n += d >= from && d <= to && test::At(img, x, y) == colour;
      }
    return n;
  }

  FigureCanvas chart;
};

TEST_F(FreeEllipseTest, CircleThroughTheAnchors) {
  TPrimitive f = Ellipse();
  chart.Draw(f, 1);
  EXPECT_GT(chart.Count(kEllipse), 250);
  EXPECT_EQ(CountWithin(kEllipse, 0, 48.5) + CountWithin(kEllipse, 51.5, 1000), 0);
  for (auto [x, y] : {std::pair{100, 100}, {200, 100}, {150, 50}, {150, 150}})
    EXPECT_TRUE(chart.Near(kEllipse, x, y)) << x << "," << y;
}

TEST_F(FreeEllipseTest, HarmonicsAndAxes) {
  {
    // 50, 100 and 200 per cent; the axes reach the largest, cut at the panel.
    TPrimitive f = Ellipse("50% 200%", true);
    chart.Draw(f, 1);
    EXPECT_TRUE(chart.Near(kEllipse, 168, 82));  // the half-size ring at 45 degrees
    EXPECT_TRUE(chart.Near(kEllipse, 63, 50));   // the double ring at 150 degrees
    EXPECT_EQ(chart.At(60, 100), kEllipse);      // the axis beyond the circle
    EXPECT_EQ(chart.At(150, 25), kEllipse);
    EXPECT_EQ(chart.At(150, 15), kWhite);  // outside the panel
    EXPECT_EQ(chart.At(30, 100), kWhite);
  }
  struct Case {
    const char* words;
    bool ring_at_10;  // a 10 per cent ring and its axes
  } cases[] = {
      {"", false},  {"many", false},  // a word that is no number is skipped
      {"10", true}, {"10%", true},   {"many 10%", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    chart.Clear();
    TPrimitive f = Ellipse(c.words, true);
    chart.Draw(f, 1);
    // With no harmonic the axes are a cross of a hundredth of the diameters,
    // here under a pixel.
    EXPECT_EQ(CountWithin(kEllipse, 3, 40) > 0, c.ring_at_10);
    EXPECT_EQ(chart.At(153, 100) == kEllipse, c.ring_at_10);
    EXPECT_EQ(chart.At(150, 60), kWhite);
  }
}

TEST_F(FreeEllipseTest, InscribedPolygonAndChords) {
  {
    // Order 4: the square P1, (150, 150), P2, P3 and its diagonals.
    TPrimitive f = Ellipse();
    f.Free_Ellipse_Draw_Figure = true;
    f.Free_Ellipse_Draw_Figure_Order = 4;
    f.Free_Ellipse_Draw_Figure_Chords = false;
    chart.Draw(f, 1);
    for (auto [x, y] : {std::pair{125, 125}, {175, 125}, {175, 75}, {125, 75}})
      EXPECT_TRUE(chart.Near(kPolygon, x, y)) << x << "," << y;
    EXPECT_EQ(chart.Count(kChord), 0);
    f.Free_Ellipse_Draw_Figure_Chords = true;
    chart.Draw(f, 1);
    EXPECT_EQ(chart.At(130, 100), kChord);
    EXPECT_EQ(chart.At(150, 80), kChord);
  }
  chart.Clear();
  {
    // Order 5 with chords: a five-pointed star with an empty middle.
    TPrimitive f = Ellipse();
    f.Free_Ellipse_Draw_Figure = true;
    chart.Draw(f, 1);
    ASSERT_EQ(f.Free_Ellipse_Draw_Figure_Order, 5);
    EXPECT_TRUE(chart.Near(kChord, 145, 115));  // chord from corner 1 to corner 3
    EXPECT_GT(CountWithin(kChord, 16, 48), 200);
    EXPECT_EQ(CountWithin(kChord, 0, 14), 0);
    EXPECT_TRUE(chart.Near(kPolygon, 100, 100, 2));
  }
  for (int order : {0, -3}) {
    SCOPED_TRACE(order);
    chart.Clear();
    TPrimitive f = Ellipse();
    f.Free_Ellipse_Draw_Figure = true;
    f.Free_Ellipse_Draw_Figure_Order = order;
    chart.Draw(f, 1);
    EXPECT_EQ(chart.Count(kPolygon) + chart.Count(kChord), 0);
    EXPECT_GT(chart.Count(kEllipse), 0);
  }
  chart.Clear();
  {
    // No chords without the polygon.
    TPrimitive f = Ellipse();
    f.Free_Ellipse_Draw_Figure = false;
    chart.Draw(f, 1);
    EXPECT_EQ(chart.Count(kPolygon) + chart.Count(kChord), 0);
  }
}

TEST_F(FreeEllipseTest, OnlyTheForegroundPass) {
  TPrimitive f = Ellipse("50% 200%", true);
  f.Free_Ellipse_Draw_Figure = true;
  chart.Draw(f, 0);
  chart.Draw(f, 3);
  EXPECT_EQ(chart.Count(kWhite), 300 * 200);
}

TEST_F(FreeEllipseTest, AnchorsWhilePlaced) {
  TPrimitive f = Ellipse();
  f.price_grid = f.t_grid = kNoAnchor;
  f.ClickProceessed = 2;
  chart.Draw(f, 1);
  EXPECT_EQ(chart.Count(kEllipse), 0);
  EXPECT_TRUE(chart.Near(0x800080, 100, 96, 0));
  EXPECT_TRUE(chart.Near(0x800080, 200, 96, 0));
}

TEST_F(FreeEllipseTest, DegenerateAnchorsEndAndUnclip) {
  struct Case {
    const char* name;
    std::initializer_list<std::pair<double, double>> anchors;
    const char* harmonics;
  } cases[] = {
      {"one pixel", {{150, 100}, {150, 100}, {150, 100}}, "50% 200%"},
      {"on one line", {{100, 100}, {200, 100}, {150, 100}}, "50%"},
      {"huge harmonic", {{100, 100}, {200, 100}, {150, 50}}, "1e9 1e300"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    chart.Clear();
    TPrimitive f = FigureAt(chart, 25, 0, c.anchors);
    f.Free_Ellipse_Harmonics = c.harmonics;
    f.Free_Ellipse_Draw_Figure = true;
    f.Free_Ellipse_Draw_Figure_Order = 2;
    chart.Draw(f, 1);
    platform::TCanvas& canvas = chart.Canvas();
    canvas.pen = {};
    canvas.MoveTo(5, 5);
    canvas.LineTo(20, 5);
    EXPECT_EQ(chart.At(10, 5), 0u);  // drawn outside the panel: no clip left
  }
}

}  // namespace
}  // namespace pendrel
