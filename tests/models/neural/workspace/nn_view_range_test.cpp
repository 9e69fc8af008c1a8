// The results panel's pixel arithmetic: the view buttons' rules, the view
// range of a drag (a click at 5 pixels or less, either direction the
// same), the mapping between diagram, chart pixels and moments, the
// cursor's zone texts and the panel caption.
#include "models/neural/workspace/nn_view_range.h"

#include <gtest/gtest.h>

namespace pendrel {
namespace {

using Button = bool (*)(TNNViewRange&, std::int32_t);

// Zooming takes 6.5 % of the range's width off or onto each side, and shifting moves both ends by
// 6 %, each rounded to whole pixels. For 100..200 the zoom step is 6.5, which ties to 6 and gives
// 106..194. Where the step rounds to 0, zooming out and shifting still move by 1, so a narrow view
// can't get stuck.
TEST(NNViewButtons, RulesOfEachButton) {
  struct Case {
    const char* name;
    Button button;
    std::int32_t first, last, width;
    bool applied;
    std::int32_t new_first, new_last;
  } cases[] = {
      {"zoom in on 4 pixels: 0.26 rounds to 0, width 4 < 5", ZoomInView, 10, 14, 100, false, 10,
       14},
      {"zoom in on 8 pixels: 0.52 rounds to 1 each side", ZoomInView, 10, 18, 100, true, 11, 17},
      {"zoom in on 100 pixels: 6.5 each side, ties to even", ZoomInView, 100, 200, 500, true, 106,
       194},
      {"zoom out: a side that does not move moves out by 1", ZoomOutView, 10, 14, 100, true, 9, 15},
      {"zoom out held to the chart on both sides", ZoomOutView, 1, 100, 100, true, 1, 100},
      {"zoom out held at one side", ZoomOutView, 1, 50, 100, true, 1, 53},
      {"shift right by 6 %", ShiftViewRightBy, 100, 200, 500, true, 106, 206},
      {"shift right past the edge is refused", ShiftViewRightBy, 400, 498, 500, false, 400, 498},
      {"shift right of a narrow range moves by 1", ShiftViewRightBy, 10, 16, 100, true, 11, 17},
      {"shift left by 6 %", ShiftViewLeftBy, 100, 200, 500, true, 94, 194},
      {"shift left past the first pixel is refused", ShiftViewLeftBy, 3, 103, 500, false, 3, 103},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TNNViewRange view{c.first, c.last};
    // A refused press has to return false and also leave the range alone, which is why the refused
    // cases expect their own input back.
    EXPECT_EQ(c.button(view, c.width), c.applied);
    EXPECT_EQ(view.First, c.new_first);
    EXPECT_EQ(view.Last, c.new_last);
  }
}

// The range runs from the LBC to the right edge, but starts at least 10 pixels before that edge.
TEST(NNViewButtons, AllTestingPoints) {
  const TNNViewRange wide = AllTestingPoints(600, 1000);
  EXPECT_EQ(wide.First, 600);
  EXPECT_EQ(wide.Last, 1000);
  // The LBC 3 pixels from the right edge: the last 10 pixels.
  const TNNViewRange narrow = AllTestingPoints(997, 1000);
  EXPECT_EQ(narrow.First, 990);
  EXPECT_EQ(narrow.Last, 1000);
  // 8 - 10 would be -2, so the start is held to pixel 1, the first of the chart.
  EXPECT_EQ(AllTestingPoints(7, 8).First, 1);
}

TEST(NNViewDrag, ClickOrNewRange) {
  const TNNViewRange before{100, 300};
  struct Case {
    const char* name;
    std::int32_t start, end;
    bool click;
    std::int32_t first, last;
  } cases[] = {
      {"5 pixels is a click: the view stays", 200, 205, true, 100, 300},
      {"5 pixels back is a click", 205, 200, true, 100, 300},
      {"6 pixels is a drag", 200, 206, false, 200, 206},
      {"left to right", 150, 400, false, 150, 400},
      {"right to left gives the same range", 400, 150, false, 150, 400},
      {"held to the chart", -20, 700, false, 1, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Whether it was a click is decided by the distance alone. A click hands back the view from
    // before the drag; a drag orders its two ends and holds them to 1..500.
    const TNNDragEnd end = ResolveDrag(c.start, c.end, before, 500);
    EXPECT_EQ(end.Click, c.click);
    EXPECT_EQ(end.View.First, c.first);
    EXPECT_EQ(end.View.Last, c.last);
  }
}

// Chart pixels count from 1 and diagram pixels from 0, so a width of n spans n - 1 steps. Pixel 51
// of 101 gives 10 + 50 x 10 / 100 = 15.
TEST(NNViewMapping, PixelsMomentsAndDiagram) {
  EXPECT_DOUBLE_EQ(ChartPixelToMoment(1, 101, 10, 20), 10);
  EXPECT_DOUBLE_EQ(ChartPixelToMoment(101, 101, 10, 20), 20);
  EXPECT_DOUBLE_EQ(ChartPixelToMoment(51, 101, 10, 20), 15);
  EXPECT_DOUBLE_EQ(MomentToChartPixel(15, 101, 10, 20), 51);
  EXPECT_DOUBLE_EQ(DiagramToChartPixel(0, 201, 1, 401), 1);
  EXPECT_DOUBLE_EQ(DiagramToChartPixel(200, 201, 1, 401), 401);
  EXPECT_DOUBLE_EQ(ChartPixelToDiagram(201, 201, 1, 401), 100);
  // With one pixel there are 0 steps to divide by, so the first moment is the answer.
  EXPECT_DOUBLE_EQ(ChartPixelToMoment(7, 1, 10, 20), 10) << "a chart of one pixel";
}

TEST(NNViewCursor, ZonesAndCaption) {
  // A moment exactly at the LBC still belongs to training.
  EXPECT_EQ(CursorZoneText(CursorZone(5, 5, 9)), "  Training");
  EXPECT_EQ(CursorZoneText(CursorZone(6, 5, 9)), "  Testing");
  EXPECT_EQ(CursorZoneText(CursorZone(9.5, 5, 9)), " Forecasting");
  EXPECT_EQ(CursorZoneColor(TNNCursorZone::Forecasting), 0xFF00FFu);
  EXPECT_EQ(CursorZoneColor(TNNCursorZone::Training), 0xFF0000u);
  const std::string caption = ResultsPanelCaption(std::string(60, 'x'));
  // The prefix has 16 characters and the name is cut to 50, which makes 66.
  EXPECT_EQ(caption.size(), 66u);
  EXPECT_EQ(caption, " Results Panel: " + std::string(50, 'x'));
  EXPECT_EQ(ResultsPanelCaption("Net"), " Results Panel: Net");
}

}  // namespace
}  // namespace pendrel
