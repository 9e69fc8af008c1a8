#include <gtest/gtest.h>

#include <filesystem>

#include "figures/charting_options.h"
#include "figures/primitive.h"
#include "foundation/time/calendar.h"
#include "platform/os.h"
#include "price/history/price_history.h"
#include "program_state.h"

namespace pendrel {
namespace {

TEST(MouseDrawing, TrendLineIsDrawnByOneDrag) {
  TPrimitive line(0, 0, nullptr, 0);
  EXPECT_FALSE(line.IsClickDrawn());
  line.AddClickPoint(0, false, 100, 1.0);
  EXPECT_EQ(line.ClickProceessed, 1);
  EXPECT_EQ(line.price_min, 100);
  EXPECT_EQ(line.t_min, 1.0);
  line.DragTo(0, 105, 1.5);  // the rubber band
  EXPECT_EQ(line.price_max, 105);
  EXPECT_EQ(line.ClickProceessed, 1);
  line.AddClickPoint(0, true, 110, 2.0);
  EXPECT_TRUE(line.IsComplete());
  EXPECT_EQ(line.price_max, 110);
  EXPECT_EQ(line.t_max, 2.0);
  // A complete figure takes nothing more.
  line.AddClickPoint(0, false, 1, 1);
  line.DragTo(0, 1, 1);
  EXPECT_EQ(line.price_max, 110);
  EXPECT_EQ(line.ClickProceessed, 2);
}

TEST(MouseDrawing, PitchforkTakesOneAnchorPerRelease) {
  TPrimitive fork(5, 0, nullptr, 0);
  EXPECT_TRUE(fork.IsClickDrawn());
  fork.AddClickPoint(0, false, 1, 1);
  EXPECT_EQ(fork.ClickProceessed, 0);
  fork.DragTo(0, 9, 9);  // nothing placed yet: nothing follows
  EXPECT_EQ(fork.price_min, kNoAnchor);
  fork.AddClickPoint(0, true, 1, 1);
  EXPECT_EQ(fork.ClickProceessed, 1);
  fork.DragTo(0, 2, 2);
  EXPECT_EQ(fork.price_max, 2);
  fork.AddClickPoint(0, true, 3, 3);
  fork.DragTo(0, 4, 4);
  EXPECT_EQ(fork.price_grid, 4);
  EXPECT_FALSE(fork.IsComplete());
  fork.AddClickPoint(0, true, 5, 5);
  EXPECT_TRUE(fork.IsComplete());
  EXPECT_EQ(fork.price_max, 3);
  EXPECT_EQ(fork.t_grid, 5);
}

TEST(MouseDrawing, KindRules) {
  // A click at one point: a trend line is degenerate, a support line is not.
  TPrimitive line(0, 0, nullptr, 0), support(1, 0, nullptr, 0);
  for (TPrimitive* f : {&line, &support}) {
    f->AddClickPoint(0, false, 5, 5);
    f->AddClickPoint(0, true, 5, 5);
    EXPECT_TRUE(f->IsComplete());
  }
  EXPECT_TRUE(line.IsDegenerate());
  EXPECT_FALSE(support.IsDegenerate());

  // The percentage's anchors share the second click's time.
  TPrimitive percentage(15, 0, nullptr, 0);
  percentage.AddClickPoint(0, false, 100, 1);
  percentage.AddClickPoint(0, true, 112, 3);
  EXPECT_EQ(percentage.t_min, 3);
  EXPECT_EQ(percentage.t_max, 3);

  // The one-point counter completes at the release, both anchors there.
  TPrimitive counter(23, 0, nullptr, 21);
  counter.AddClickPoint(0, false, 7, 7);
  EXPECT_EQ(counter.ClickProceessed, 0);
  counter.AddClickPoint(0, true, 8, 9);
  EXPECT_TRUE(counter.IsComplete());
  EXPECT_EQ(counter.price_min, 8);
  EXPECT_EQ(counter.t_max, 9);
  EXPECT_FALSE(counter.IsDegenerate());

  // A point without a price or time never reaches the figure.
  TPrimitive outside(0, 0, nullptr, 0);
  outside.AddClickPoint(0, false, kNoAnchor, 1);
  outside.AddClickPoint(0, false, 1, 2e10);
  EXPECT_EQ(outside.ClickProceessed, 0);

  // A point in another layout than the figure's is ignored.
  TPrimitive by_bar(0, 1, nullptr, 0);
  by_bar.AddClickPoint(0, false, 5, 5);
  EXPECT_EQ(by_bar.ClickProceessed, 0);
  by_bar.AddClickPoint(1, false, 5, 5);
  by_bar.DragTo(0, 6, 6);
  EXPECT_EQ(by_bar.price_max, kNoAnchor);

  // The spiral has no rubber band.
  TPrimitive spiral(26, 0, nullptr, 0);
  spiral.AddClickPoint(0, true, 1, 1);
  spiral.DragTo(0, 2, 2);
  EXPECT_EQ(spiral.price_max, kNoAnchor);

  // Five-anchor wave: the fifth follows the pointer after four clicks.
  TPrimitive wave(11, 0, nullptr, 3);
  for (int i = 1; i <= 4; ++i) wave.AddClickPoint(0, true, i, i);
  wave.DragTo(0, 50, 50);
  EXPECT_EQ(wave.price_grid2, 50);
}

TEST(MouseDrawing, Hints) {
  EXPECT_EQ(TPrimitive(5, 0, nullptr, 0).DrawingHint(),
            " Make 3 mouse clicks to draw the \"Pitchfork\" element");
  EXPECT_EQ(TPrimitive(0, 0, nullptr, 0).DrawingHint(),
            " Drag mouse to draw the \"Trend Line\" element");
  TPrimitive text(9, 0, nullptr, 0);
  text.Text_Text = std::string(255, 't');
  EXPECT_EQ(text.DrawingHint().size(), 255u);
}

// Seven bars around bar 10 of a daily history, lows and highs known.
class SwingSnapTest : public test::ProgramStateTest {
 protected:
  void SetUp() override {
    for (int i = 1; i <= 20; ++i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = i * DayInCenturies;
      bar->Fields[kHigh] = 110 + (i == 12 ? 20 : 0) + (i == 5 ? 50 : 0);
      bar->Fields[kLow] = 90 - (i == 8 ? 10 : 0) - (i == 15 ? 40 : 0);
      bar->Fields[kClose] = 100;
      ASSERT_TRUE(history_.AddBar(std::move(bar)));
    }
    history_.TimeAxis.Add(kNoAnchor);
    for (int i = 1; i <= 20; ++i) history_.TimeAxis.Add(i * DayInCenturies);
    history_.ComputeTimeRange();
    ChartingOptions().High_Low_LookUp_D = 3;
  }
  TTime_Set history_{100, DayInCenturies};
};

TEST_F(SwingSnapTest, ClickLandsOnTheNearerSwing) {
  // Bars 7..13: highest high 130 at bar 12, lowest low 80 at bar 8.
  TPrimitive f(0, 0, &history_, 0);
  double price = 106, time = 10 * DayInCenturies;
  f.SnapToSwing(price, time);
  EXPECT_EQ(price, 130);
  EXPECT_DOUBLE_EQ(time, 12 * DayInCenturies);
  price = 104, time = 10 * DayInCenturies;
  f.SnapToSwing(price, time);
  EXPECT_EQ(price, 80);
  EXPECT_DOUBLE_EQ(time, 8 * DayInCenturies);
  // Half way between goes to the high.
  price = 105, time = 10 * DayInCenturies;
  f.SnapToSwing(price, time);
  EXPECT_EQ(price, 130);

  // By bar the time is the axis position of the swing bar.
  TPrimitive by_bar(0, 1, &history_, 0);
  price = 106, time = 10;
  by_bar.SnapToSwing(price, time);
  EXPECT_EQ(price, 130);
  EXPECT_EQ(time, 12);

  // With catching on, every offered point is snapped.
  ChartingOptions().HighLowCatching = true;
  TPrimitive line(0, 0, &history_, 0);
  line.AddClickPoint(0, false, 104, 10 * DayInCenturies);
  EXPECT_EQ(line.price_min, 80);

  // No bars: the point stays.
  TTime_Set empty(10, DayInCenturies);
  TPrimitive lone(0, 0, &empty, 0);
  price = 1, time = 2;
  lone.SnapToSwing(price, time);
  EXPECT_EQ(price, 1);
  EXPECT_EQ(time, 2);
}

class ScriptTest : public test::ProgramStateTest {};

TEST_F(ScriptTest, ClickCountFromTheScript) {
  ASSERT_TRUE(test::WriteFileBytes(dir_.file("ellipse.scr"), "first line\r\nclickcount:4\r\n"));
  TPrimitive f(25, 0, nullptr, 0);
  EXPECT_TRUE(f.MouseSettings("ellipse.scr"));
  EXPECT_EQ(f.ClickCount, 4);
  ASSERT_NE(f.ScriptLines, nullptr);
  EXPECT_EQ(*f.ScriptLines, (std::vector<std::string>{"FIRST LINE", "CLICKCOUNT:4"}));
  EXPECT_EQ(f.ScriptFN, "ellipse.scr");

  // No whole number: the count stays and the reader is told.
  ASSERT_TRUE(test::WriteFileBytes(dir_.file("bad.scr"), "CLICKCOUNT:x\n"));
  EXPECT_FALSE(f.MouseSettings("bad.scr"));
  EXPECT_EQ(f.ClickCount, 4);

  // A missing file changes nothing but the name.
  EXPECT_TRUE(f.MouseSettings("missing.scr"));
  EXPECT_EQ(f.ClickCount, 4);
  EXPECT_TRUE(f.ScriptLines->empty());
}

TEST_F(ScriptTest, ScriptNamesStayInsideTheProgramFolder) {
  // The program folder is a sub-folder here, so a file beside it exists.
  std::filesystem::create_directories(dir_.file("prog/Scripts"));
  platform::SetProgramFolder(dir_.file("prog/"));
  ASSERT_TRUE(test::WriteFileBytes(dir_.file("outside.scr"), "CLICKCOUNT:7\n"));
  TPrimitive f(25, 0, nullptr, 0);
  EXPECT_FALSE(f.MouseSettings("../outside.scr"));
  EXPECT_FALSE(f.MouseSettings("Scripts/../../outside.scr"));
  EXPECT_FALSE(f.MouseSettings(dir_.file("outside.scr")));
  EXPECT_EQ(f.ClickCount, 3);
  // A sub-folder is fine, with either slash.
  ASSERT_TRUE(test::WriteFileBytes(dir_.file("prog/Scripts/s.scr"), "CLICKCOUNT:6\n"));
  EXPECT_TRUE(f.MouseSettings("Scripts\\s.scr"));
  EXPECT_EQ(f.ClickCount, 6);
}

}  // namespace
}  // namespace pendrel
