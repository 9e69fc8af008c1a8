#include "figures/editing/anchor_snaps.h"

#include <gtest/gtest.h>

#include "figures/editing/swing_bars.h"
#include "figures/primitive.h"
#include "program_state.h"

namespace pendrel {
namespace {

class AnchorSnapTest : public test::ProgramStateTest {
 protected:
  void SetUp() override { test::AddSwingBars(history_); }
  // A "128" figure with anchors at days 6, 11 and 14.
  TPrimitive Figure(int time_bar, double p1, double p2, double p3) {
    TPrimitive f(4, time_bar, &history_, 0);
    const double scale = time_bar == 1 ? 1 : DayInCenturies;
    f.t_min = 6 * scale, f.t_max = 11 * scale, f.t_grid = 14 * scale;
    f.price_min = p1, f.price_max = p2, f.price_grid = p3;
    return f;
  }
  TTime_Set history_{100, DayInCenturies};
};

TEST_F(AnchorSnapTest, The128SnapTakesHighsOrLowsByTheMiddleOfTheFirstTwo) {
  // Middle 120 above 100: the first two go to highs, the third to a low.
  TPrimitive f = Figure(0, 115, 125, 100);
  EXPECT_TRUE(Is128HighLowHigh(f));
  Snap128(f, history_, 3);
  EXPECT_EQ(f.price_min, 160);  // bars 3..9: the high at bar 5
  EXPECT_DOUBLE_EQ(f.t_min, 5 * DayInCenturies);
  EXPECT_EQ(f.price_max, 130);  // bars 8..14: bar 12
  EXPECT_DOUBLE_EQ(f.t_max, 12 * DayInCenturies);
  EXPECT_EQ(f.price_grid, 50);  // bars 11..17: bar 15
  EXPECT_DOUBLE_EQ(f.t_grid, 15 * DayInCenturies);

  // The middle equal to the third price: the first two are lows.
  TPrimitive level = Figure(0, 90, 110, 100);
  EXPECT_FALSE(Is128HighLowHigh(level));
  Snap128(level, history_, 3);
  EXPECT_EQ(level.price_min, 80);
  EXPECT_DOUBLE_EQ(level.t_min, 8 * DayInCenturies);
  EXPECT_EQ(level.price_max, 80);
  EXPECT_EQ(level.price_grid, 130);
  EXPECT_DOUBLE_EQ(level.t_grid, 12 * DayInCenturies);
}

TEST_F(AnchorSnapTest, The128SnapByBarWritesBarIndexesAndRadiusZeroKeepsTheBar) {
  TPrimitive f = Figure(1, 115, 125, 100);
  Snap128(f, history_, 3);
  EXPECT_EQ(f.t_min, 5);
  EXPECT_EQ(f.t_max, 12);
  EXPECT_EQ(f.t_grid, 15);

  TPrimitive own = Figure(1, 115, 125, 100);
  Snap128(own, history_, 0);
  EXPECT_EQ(own.price_min, 110);
  EXPECT_EQ(own.t_min, 6);
  EXPECT_EQ(own.price_grid, 90);
  EXPECT_EQ(own.t_grid, 14);
}

TEST_F(AnchorSnapTest, WithoutBarsThe128AnchorsStay) {
  TTime_Set empty(10, DayInCenturies);
  TPrimitive f = Figure(0, 115, 125, 100);
  const TPrimitive before = Figure(0, 115, 125, 100);
  Snap128(f, empty, 3);
  EXPECT_EQ(f.price_min, before.price_min);
  EXPECT_EQ(f.t_min, before.t_min);
  EXPECT_EQ(f.price_grid, before.price_grid);
  EXPECT_EQ(f.t_grid, before.t_grid);
}

}  // namespace
}  // namespace pendrel
