/*
 * Checks the arithmetic behind mouse gestures on the chart: telling a click from a drag, turning
 * pixels into axis values and prices, panning, zooming and naming the period under the cursor. The
 * functions take plain numbers and need no window. Axis entries run from 1 to the entry count less
 * one, and spans are held inside those ends.
 */
#include "shell/main_chart_gestures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace pendrel {
namespace {

// The distance counts in both directions: 4 pixels is still a click, 5 is not. A release without a
// press is no click, whatever its position.
TEST(ChartGestures, ClickIsFewerThanFivePixelsAcross) {
  struct Case {
    int press, release;
    bool click;
  } cases[] = {{100, 100, true},  {100, 104, true}, {100, 96, true},
               {100, 105, false}, {100, 95, false}, {kNoPress, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.press) + " " + std::to_string(c.release));
    EXPECT_EQ(IsClickRelease(c.press, c.release), c.click);
  }
}

TEST(ChartGestures, PixelsMapLinearlyAndAPanKeepsTheAnchorUnderThePointer) {
  EXPECT_DOUBLE_EQ(PixelToAxis(10, 10, 110, 5.0, 15.0), 5.0);
  EXPECT_DOUBLE_EQ(PixelToAxis(60, 10, 110, 5.0, 15.0), 10.0);
  EXPECT_DOUBLE_EQ(PixelToAxis(110, 10, 110, 5.0, 15.0), 15.0);
  // With no width there is nothing to divide by, so the first value comes back.
  EXPECT_DOUBLE_EQ(PixelToAxis(50, 10, 10, 5.0, 15.0), 5.0);
  // Prices run up: the top is the high.
  EXPECT_DOUBLE_EQ(PixelToPrice(0, 0, 200, 120.0, 80.0), 120.0);
  EXPECT_DOUBLE_EQ(PixelToPrice(150, 0, 200, 120.0, 80.0), 90.0);
  EXPECT_GE(PixelToPrice(5, 7, 7, 120.0, 80.0), 1e10);

  // The value pressed at x = 30 is dragged to x = 80: it must lie under 80
  // afterwards, with the same span.
  const double anchor = PixelToAxis(30, 10, 110, 0.0, 100.0);
  // The anchor is 20 and pixel 80 lies 70 % across, so the span starts at 20 - 70 = -50. The start
  // is not held at the old lower end, or the anchor would slip from under the pointer.
  const TAxisSpan moved = PannedSpan(anchor, 100.0, 80, 10, 110);
  EXPECT_DOUBLE_EQ(moved.Last - moved.First, 100.0);
  EXPECT_DOUBLE_EQ(PixelToAxis(80, 10, 110, moved.First, moved.Last), anchor);
  EXPECT_DOUBLE_EQ(moved.First, -50.0);
}

// A span under four is widened. From 96 to 98 the end can only reach 99, still three apart, so the
// start drops to 92. With 4 entries the last position is 3, and the view stays at two.
TEST(ChartGestures, MinimumViewGrowsAtTheEndThenAtTheStart) {
  struct Case {
    const char* what;
    int first, last, entries;
    TEntrySpan expected;
  } cases[] = {
      {"two positions grow at the end", 10, 12, 100, {10, 16}},
      {"four apart stay", 10, 14, 100, {10, 14}},
      {"at the end the start moves back", 96, 98, 100, {92, 99}},
      {"an axis too short for four", 1, 2, 4, {1, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TEntrySpan got = WidenToMinimumView(c.first, c.last, c.entries);
    EXPECT_EQ(got.First, c.expected.First);
    EXPECT_EQ(got.Last, c.expected.Last);
  }
}

// The ends are ordered and held to the limits before the span is measured: 70 and 90 both become
// 60, which leaves no span and is refused.
TEST(ChartGestures, ZoomNeedsTwoStepsAndIsOrderedAndHeld) {
  TEntrySpan got{0, 0};
  EXPECT_FALSE(ZoomRange(10, 11, 1, 60, got));
  EXPECT_FALSE(ZoomRange(10, 10, 1, 60, got));
  ASSERT_TRUE(ZoomRange(12, 10, 1, 60, got));
  EXPECT_EQ(got.First, 10);
  EXPECT_EQ(got.Last, 12);
  ASSERT_TRUE(ZoomRange(-5, 80, 1, 60, got));
  EXPECT_EQ(got.First, 1);
  EXPECT_EQ(got.Last, 60);
  // Both ends beyond the history fall together.
  EXPECT_FALSE(ZoomRange(70, 90, 1, 60, got));
}

TEST(ChartGestures, AxisEntriesAreRoundedIntoTheAxis) {
  EXPECT_EQ(AxisEntry(3.4, 10), 3);
  EXPECT_EQ(AxisEntry(3.6, 10), 4);
  EXPECT_EQ(AxisEntry(2.5, 10), 2);  // ties to even
  EXPECT_EQ(AxisEntry(-4, 10), 1);
  EXPECT_EQ(AxisEntry(40, 10), 9);
  EXPECT_EQ(AxisEntry(std::numeric_limits<double>::quiet_NaN(), 10), 1);
}

// Both borders belong to the earlier period: 30 is still training and 40 still testing. The absent
// LBC is decided first, since moment 50 lies beyond the last bar and yet counts as training.
TEST(ChartGestures, CursorPlaceAgainstTheLearningBorder) {
  struct Case {
    const char* what;
    double moment, lbc, last;
    const char* suffix;
    std::uint32_t colour;
  } cases[] = {
      {"no LBC", 50, 1e10, 40, "  Training", kTrainingColour},
      {"at the LBC", 30, 30, 40, "  Training", kTrainingColour},
      {"after the LBC", 35, 30, 40, "  Testing", kTestingColour},
      {"at the last bar", 40, 30, 40, "  Testing", kTestingColour},
      {"beyond the last bar", 41, 30, 40, " Forecasting", kForecastingColour},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TCursorPlace place = CursorPlace(c.moment, c.lbc, c.last);
    EXPECT_EQ(place.Suffix, c.suffix);
    EXPECT_EQ(place.Colour, c.colour);
  }
  // The cases above compare against these same constants, so a changed colour value would show
  // only here.
  EXPECT_EQ(kTrainingColour, 0xFF0000u);
  EXPECT_EQ(kTestingColour, 0x0000FFu);
  EXPECT_EQ(kForecastingColour, 0xFF00FFu);
}

}  // namespace
}  // namespace pendrel
