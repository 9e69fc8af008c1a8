/*
 * Checks the stepping of a visible range inside fixed limits. StepViewRange changes first and last
 * in place and returns whether they moved. Single steps are traced first, then steps are repeated
 * until they are refused, which shows that zooming and shifting come to an end.
 */
#include "models/composite/view_range.h"

#include <gtest/gtest.h>

namespace pendrel {
namespace {

TEST(ViewRange, StepsOfThePricePanel) {
  // Points 1..100; zooming out needs 3 points, the others 5.
  struct Case {
    const char* name;
    TViewStep step;
    std::int32_t first, last;
    bool changed;
    std::int32_t new_first, new_last;
  } cases[] = {
      {"show all", kViewShowAll, 20, 30, true, 1, 100},
      {"show all again", kViewShowAll, 1, 100, false, 1, 100},
      // 0.06 w rounds to 0 for widths 5 to 8.
      {"zoom in on 5", kViewZoomIn, 10, 15, false, 10, 15},
      {"zoom in on 8", kViewZoomIn, 10, 18, false, 10, 18},
      {"zoom in on 9", kViewZoomIn, 10, 19, true, 11, 18},
      {"zoom in on 4", kViewZoomIn, 10, 14, false, 10, 14},
      {"zoom out on 3", kViewZoomOut, 10, 13, true, 9, 14},
      {"zoom out on 2", kViewZoomOut, 10, 12, false, 10, 12},
      {"zoom out at the start", kViewZoomOut, 1, 50, true, 1, 53},
      {"zoom out on everything", kViewZoomOut, 1, 100, false, 1, 100},
      {"later", kViewShiftLater, 20, 40, true, 21, 41},
      {"later against the end", kViewShiftLater, 90, 100, true, 91, 100},
      {"later on 4", kViewShiftLater, 96, 100, false, 96, 100},
      {"earlier", kViewShiftEarlier, 20, 70, true, 17, 67},
      {"earlier against the start", kViewShiftEarlier, 1, 10, true, 1, 9},
  };
  // A step is 0.06 of the width last - first, rounded. Width 9 gives 0.54, so 1, and 10..19
  // becomes 11..18; zooming out and shifting move by at least 1.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::int32_t first = c.first, last = c.last;
    EXPECT_EQ(StepViewRange(c.step, first, last, 1, 100, 3), c.changed);
    EXPECT_EQ(first, c.new_first);
    EXPECT_EQ(last, c.new_last);
  }
}

TEST(ViewRange, ZoomOutReachesBothEndsAndShiftsNarrowThere) {
  std::int32_t first = 50, last = 53;
  int steps = 0;
  while (StepViewRange(kViewZoomOut, first, last, 1, 100, 3)) ++steps;
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 100);
  // first has 49 points to go and moves at least one a step.
  EXPECT_LE(steps, 49);
  // Shifting later stops when fewer than 5 points are left.
  first = 60;
  last = 100;
  while (StepViewRange(kViewShiftLater, first, last, 1, 100, 3)) ASSERT_LT(first, last);
  EXPECT_EQ(last, 100);
  // Against the end just first moves, and the last step takes the width from 5 to 4.
  EXPECT_EQ(last - first, 4);
  // The spectrum's indexes start at 0 and zoom out from 5 on.
  first = 0;
  last = 4;
  EXPECT_FALSE(StepViewRange(kViewZoomOut, first, last, 0, 299, 5));
  first = 0;
  last = 5;
  // Width 5 meets the minimum of 5; first is held at 0, so last alone moves.
  EXPECT_TRUE(StepViewRange(kViewZoomOut, first, last, 0, 299, 5));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 6);
}

}  // namespace
}  // namespace pendrel
