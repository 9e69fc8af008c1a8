/*
 * Checks that registering the chart drawing fills the global hooks and that the two field hooks
 * really paint. A small history is built, its time and field ranges are computed, and the same ten
 * bars are drawn once by time and once by bar number onto a white image whose coloured pixels are
 * then counted.
 */
#include "price/ui/chart_drawing.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/test_images.h"
#include "foundation/time/calendar.h"
#include "platform/canvas.h"
#include "price/chart/chart_drawing_hooks.h"
#include "price/history/price_history.h"
#include "price/series/field_ranges.h"
#include "program_state.h"

namespace pendrel {
namespace {

class ChartDrawingTest : public test::ProgramStateTest {
 protected:
  // The hooks are global, so they are emptied to keep one test's registration from reaching the
  // next.
  void TearDown() override { ChartDrawing() = {}; }
};

// The registered field drawing draws the Close line in the given colour,
// by time and by bar, scaled to the current view ranges.
TEST_F(ChartDrawingTest, RegisteredFieldCurvesDrawInTheGivenColour) {
  TTime_Set history(100, DayInCenturies);
  for (int i = 1; i <= 10; ++i) {
    auto bar = std::make_unique<TSingle_Time_Set>();
    bar->Moment = i * DayInCenturies;
    // Alternating 10 and 20 makes the curve a zigzag, not a flat line.
    for (double& v : bar->Fields) v = i % 2 ? 10 : 20;
    ASSERT_TRUE(history.AddBar(std::move(bar)));
  }
  history.TimeAxis.Add(1e10);
  for (int i = 1; i <= 10; ++i) history.TimeAxis.Add(i * DayInCenturies);
  history.ComputeTimeRange();
  history.Loaded = true;
  ComputeFieldRangesInTime(history, false, 0, 11 * DayInCenturies, 10000);
  RegisterChartDrawing();
  ASSERT_TRUE(ChartDrawing().FieldByTime && ChartDrawing().FieldByBars &&
              ChartDrawing().TimeScale && ChartDrawing().TimeMarks);
  for (bool by_bar : {false, true}) {
    QImage image = test::White(120, 80);
    {
      // The canvas is destroyed at the end of this block, before the pixels are read.
      platform::TCanvas canvas(&image);
      const TRect r{10, 10, 110, 70};
      if (by_bar)
        ChartDrawing().FieldByBars(history, canvas, r, 3, 0x00FF00, 1, 1, 10);
      else
        ChartDrawing().FieldByTime(history, canvas, r, 3, 0x00FF00, 1, DayInCenturies,
                                   10 * DayInCenturies);
    }
    int green = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) green += test::At(image, x, y) == 0x00FF00u;
    // The rectangle is 100 pixels wide, so a flat line one pixel thick could not pass.
    EXPECT_GT(green, 100) << by_bar;
  }
}

}  // namespace
}  // namespace pendrel
