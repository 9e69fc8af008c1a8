/*
 * Checks the edits that reshape a pitchfork through its three anchors: t_min is the handle, t_max
 * and t_grid the two others. Moving the handle first stores its position on an undo list, and
 * undoing takes the latest position back from there. Widening shifts only the second and third
 * anchors and has no undo entry, so narrowing is a new calculation.
 */
#include "figures/editing/pitchfork_edits.h"

#include <gtest/gtest.h>

#include "figures/primitive.h"

namespace pendrel {
namespace {

TPrimitive Fork(double t1, double p1, double t2, double p2, double t3 = 20, double p3 = 90) {
  TPrimitive f(5, 1, nullptr, 0);
  f.t_min = t1, f.price_min = p1, f.t_max = t2, f.price_max = p2, f.t_grid = t3, f.price_grid = p3;
  return f;
}

TEST(PitchforkEditsTest, TheHandleMovesByAShareOfThePriceSpanOrOfTheWay) {
  struct Case {
    const char* name;
    int mode;
    double percent, p2;
    double t, p;  // where the handle goes
  };
  // By price span only the price changes: 100 + 50% of (80 - 100) = 90. Along the line time moves
  // as well: -100% of 10 bars and 20 price units leads to -10 and 80.
  const Case cases[] = {
      {"towards a higher second anchor", kByPriceSpan, 50, 120, 0, 110},
      {"towards a lower second anchor", kByPriceSpan, 50, 80, 0, 90},
      {"a negative share moves away", kByPriceSpan, -50, 120, 0, 90},
      {"equal prices leave it", kByPriceSpan, 50, 100, 0, 100},
      {"half the way along the line", kAlongFirstLine, 50, 120, 5, 110},
      {"back along the line", kAlongFirstLine, -100, 120, -10, 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPrimitive f = Fork(0, 100, 10, c.p2);
    TQoraDoubleAndDoubleList undo;
    MoveForkHandle(f, c.mode, c.percent, undo);
    EXPECT_DOUBLE_EQ(f.t_min, c.t);
    EXPECT_DOUBLE_EQ(f.price_min, c.p);
    ASSERT_EQ(undo.Count(), 1);  // an entry even when nothing moved
    EXPECT_EQ(undo.Get(0).X, 0);
    EXPECT_EQ(undo.Get(0).Y, 100);
    EXPECT_EQ(f.t_max, 10);  // the other anchors stay
    EXPECT_EQ(f.price_max, c.p2);
  }
}

TEST(PitchforkEditsTest, UndoingEveryMoveRestoresTheHandleExactly) {
  TPrimitive f = Fork(0.3, 101.7, 10.1, 123.9);
  TQoraDoubleAndDoubleList undo;
  MoveForkHandle(f, kByPriceSpan, 33.3, undo);
  MoveForkHandle(f, kAlongFirstLine, 17.1, undo);
  MoveForkHandle(f, kByPriceSpan, -7.7, undo);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(UndoForkHandle(f, undo));
  // Exact equality holds because undo restores the stored numbers; reversing the percentages would
  // leave rounding errors.
  EXPECT_EQ(f.t_min, 0.3);
  EXPECT_EQ(f.price_min, 101.7);
  // An empty undo list reports false and moves nothing.
  EXPECT_FALSE(UndoForkHandle(f, undo));
  EXPECT_EQ(f.price_min, 101.7);
}

TEST(PitchforkEditsTest, WideningChangesTheForkByTwoPerCentAndDoesNotUndoExactly) {
  TPrimitive f = Fork(0, 100, 10, 120, 20, 80);  // second to third: 10 bars, -40
  // Each anchor moves outwards by one per cent of the distance between them: 0.1 bars and 0.4 in
  // price.
  WidenPitchfork(f, true);
  EXPECT_DOUBLE_EQ(f.t_grid, 20.1);
  EXPECT_DOUBLE_EQ(f.price_grid, 79.6);
  EXPECT_DOUBLE_EQ(f.t_max, 9.9);
  EXPECT_DOUBLE_EQ(f.price_max, 120.4);
  EXPECT_EQ(f.t_min, 0);
  EXPECT_EQ(f.price_min, 100);
  WidenPitchfork(f, false);  // one per cent of the new, wider distance
  // The price distance is now 120.4 - 79.6 = 40.8, so the step back is 0.408 and ends at 80.008
  // instead of 80.
  EXPECT_DOUBLE_EQ(f.price_grid, 79.6 + 40.8 / 100);
  EXPECT_NE(f.price_grid, 80);
  EXPECT_NEAR(f.price_max - f.price_grid, 40.8 * 0.98, 1e-9);
}

}  // namespace
}  // namespace pendrel
