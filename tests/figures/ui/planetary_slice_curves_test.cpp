#include <gtest/gtest.h>

#include "figures/kinds/planetary_figures.h"
#include "figures/planetary_fixture.h"
#include "price/chart/chart_drawing_hooks.h"
#include "price/ui/chart_drawing.h"

namespace pendrel {
namespace {

using test::At;
using test::Day;

// The slice draws its curves with the price chart's own field drawing.
class SliceCurvesTest : public test::PlanetaryFigureTest {
 protected:
  void TearDown() override {
    ChartDrawing() = {};
    PlanetaryFigureTest::TearDown();
  }
};

TEST_F(SliceCurvesTest, EarlierStretchIsDrawnInsideTheSlice) {
  RegisterChartDrawing();
  axis_start_ = Day(1);
  axis_end_ = Day(30);  // 12 pixels a day
  // One earlier return of the made-up pair (day 5, 6 hours): its Close
  // curve fills the slice between days 15 and 20 in red.
  TPrimitive f = Figure(21, 0, 100, Day(15, 6), 110, Day(20, 6));
  f.Pl_Time_Lines_Obj1 = 0;
  f.Pl_Time_Lines_Obj2 = 1;
  f.Pl_Adjusted_Chart_Amount = 3;
  f.Pl_Adjusted_Chart_Location = 0;
  const auto saved_min = history_.ViewMin;
  Draw(f, 1);
  QImage& img = Done();
  int inside = 0, outside = 0;
  for (int x = 0; x < img.width(); ++x)
    for (int y = 0; y < img.height(); ++y) {
      if (At(img, x, y) != 0x0000FF) continue;
      (x >= X(Day(15, 6)) && x <= X(Day(20, 6)) ? inside : outside)++;
    }
  // A line across most of the slice's 60 columns (the turned label left
  // of the first anchor stays outside them).
  EXPECT_GE(inside, 48);
  // Only the anchor label, left of the first anchor, is red outside.
  for (int x = X(Day(20, 6)) + 1; x < img.width(); ++x)
    for (int y = 0; y < img.height(); ++y) EXPECT_NE(At(img, x, y), 0x0000FFu);
  EXPECT_EQ(history_.ViewMin, saved_min);
}

}  // namespace
}  // namespace pendrel
