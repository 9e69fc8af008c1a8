// The Ruro Zuduv picker as the events model editor runs it (PickEasyCycle):
// a cycle dragged in the 'Time' and the 'Bar' view and returned on OK, the
// mouse actions, what clears the cycle, what leaves the event untouched,
// and the zoom that keeps three bars in view.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <functional>

#include "events/definitions/event_templates.h"
#include "models/spectrum/ui/cycle_picker_window.h"
#include "models/spectrum/ui/spectrum_window_fixture.h"
#include "platform/dialogs.h"
#include "price/history/price_history.h"

namespace pendrel {
namespace {

// Runs the cycle picker as a modal window over 600 loaded daily bars and checks both the window
// while it is open and the event it hands back. Pick installs a callback that plays the user: it
// drags on the chart, inspects the window and returns the modal answer, which decides whether
// PickEasyCycle writes the event. Checks on the window therefore sit inside the callback, while
// checks on the event follow the call. Mouse and timer handlers are called directly, so no test
// waits for real input or time.
class CyclePickerTest : public SpectrumWindowTest {
 protected:
  void SetUp() override {
    SpectrumWindowTest::SetUp();
    Load(600);
  }

  // Runs the picker; `drive` works the window and returns its answer.
  bool Pick(std::function<int(TWW_EdEv_PickCycle&)> drive, TEventDef& event) {
    platform::TestDialogs dialogs;
    // The answer has to be in place before PickEasyCycle opens the window, which happens inside
    // that call.
    dialogs.AnswerModal([&](QWidget& form) {
      auto& w = static_cast<TWW_EdEv_PickCycle&>(form);
      // A fixed width of 600 pixels is what the tests' pixel numbers rest on; the picture is then
      // painted once before any mouse handler runs.
      w.FlickerFreePaintBox1->resize(600, 400);
      w.FlickerFreePaintBox1->Picture();
      return drive(w);
    });
    return PickEasyCycle(table_, 0, 0, event);
  }

  // Press, two moves and release, in that order. x1 may be greater than x2 for a drag to the left.
  static void Drag(TWW_EdEv_PickCycle& w, int x1, int x2) {
    w.PaintBox1MouseDown(Qt::LeftButton, x1, 50);
    w.PaintBox1MouseMove(Qt::LeftButton, (x1 + x2) / 2, 60);
    w.PaintBox1MouseMove(Qt::LeftButton, x2, 70);
    w.PaintBox1MouseUp(Qt::LeftButton, x2, 70);
  }

  static int PressOk(TWW_EdEv_PickCycle& w) {
    // The timer handler brings the buttons' enabled state up to date, so it runs by hand before OK
    // is looked at.
    w.Timer1Timer();
    // Without a cycle OK stays disabled and the answer is cancel, so Pick returns false.
    if (!w.BitBtn1->isEnabled()) return platform::mrCancel;
    w.BitBtn1->click();
    // The click leaves its result in this property, which is passed on as the callback's answer.
    return w.property("modalResult").toInt();
  }

  // One pixel a day from the first bar on.
  static void DayPerPixel(TWW_EdEv_PickCycle& w) {
    // With the box 600 pixels wide, pixel x stands for the moment 1 + x * kDay; pixel 100 is 100
    // days after the start.
    w.View.Start = 1;
    w.View.End = 1 + 600 * kDay;
  }
};

TEST_F(CyclePickerTest, ARightToLeftDragKeepsTheLaterTopAsTheReference) {
  // Declared outside the callback because the expected event is built after the window has closed.
  double t1 = 0, t2 = 0;
  TEventDef event;
  ASSERT_TRUE(Pick(
      [&](TWW_EdEv_PickCycle& w) {
        EXPECT_FALSE(w.BarView());
        EXPECT_DOUBLE_EQ(w.View.Start, table_.FirstMoment());
        Drag(w, 300, 100);
        t1 = w.View.MomentAtPixel(0, 600, 100);
        t2 = w.View.MomentAtPixel(0, 600, 300);
        EXPECT_TRUE(w.Cycle.Reversed);
        // The tops are stored in time order even though the drag ran backwards; only Reversed
        // remembers the direction.
        EXPECT_DOUBLE_EQ(w.Cycle.Top1, t1);
        EXPECT_DOUBLE_EQ(w.Cycle.Top2, t2);
        EXPECT_EQ(w.Panel4->text().left(8), "Period= ");
        return PressOk(w);
      },
      event));
  TEventDef expected;
  // Moments are in units of 36525 days, so the factor turns the period into days. The reference is
  // t2, the later top, because the drag was reversed.
  MakeCycleEvent(expected, (t2 - t1) * 36525, t2);
  ASSERT_EQ(event.T, 30);
  EXPECT_DOUBLE_EQ(event.Fields<30>()->NEV3, expected.Fields<30>()->NEV3);
  EXPECT_DOUBLE_EQ(event.Fields<30>()->NEV4, expected.Fields<30>()->NEV4);
}

TEST_F(CyclePickerTest, BottomsTwentyDaysApartGiveTopsTenDaysLater) {
  TEventDef event;
  ASSERT_TRUE(Pick(
      [&](TWW_EdEv_PickCycle& w) {
        DayPerPixel(w);
        w.ComboBox1->setCurrentIndex(kPickBottom);
        Drag(w, 100, 120);
        // The bottoms at days 100 and 120 give a period of 20 days, and a top lies half a period
        // after its bottom: days 110 and 130.
        EXPECT_NEAR(w.Cycle.Top1, 1 + 110 * kDay, 1e-12);
        EXPECT_NEAR(w.Cycle.Top2, 1 + 130 * kDay, 1e-12);
        return PressOk(w);
      },
      event));
  EXPECT_NEAR(event.Fields<30>()->NEV3, 20, 1e-9);
}

TEST_F(CyclePickerTest, TheBarViewReturnsANegativePeriodAtAnAxisPosition) {
  double reference = 0;
  double bars = 0;
  TEventDef event;
  ASSERT_TRUE(Pick(
      [&](TWW_EdEv_PickCycle& w) {
        w.ComboBoxViewTime->setCurrentIndex(1);
        EXPECT_TRUE(w.BarView());
        EXPECT_EQ(w.View.First, 1);
        EXPECT_EQ(w.View.Last, table_.History().TimeAxis.Count() - 1);
        Drag(w, 100, 160);
        // In this view the cycle is measured in positions on the bar axis, so the period is a
        // difference of positions, not of moments.
        reference = w.View.PositionOf(w.Cycle.Top1);
        bars = w.View.PositionOf(w.Cycle.Top2) - reference;
        EXPECT_GT(bars, 50);
        EXPECT_NE(w.Panel4->text().indexOf(" bars"), -1);
        return PressOk(w);
      },
      event));
  TEventDef expected;
  // The minus sign is what tells a period in bars from one in days; a positive value would read as
  // days.
  MakeCycleEvent(expected, -bars, reference);
  EXPECT_DOUBLE_EQ(event.Fields<30>()->NEV3, -bars);
  EXPECT_DOUBLE_EQ(event.Fields<30>()->NEV4, expected.Fields<30>()->NEV4);
}

TEST_F(CyclePickerTest, WhatClearsTheCycleAndWhatLeavesTheEventAlone) {
  TEventDef event;
  // A kind other than the picker's 30, so any write to the event would show in the comparison.
  event.SetKind(8);
  const TEventDef before = event;
  EXPECT_FALSE(Pick(
      [&](TWW_EdEv_PickCycle& w) {
        Drag(w, 100, 200);
        EXPECT_TRUE(w.Cycle.Exists());
        w.ComboBoxViewTime->setCurrentIndex(1);
        EXPECT_FALSE(w.Cycle.Exists()) << "switching views";
        // Each clearing step needs a new drag first, otherwise the next check would pass on an
        // already empty cycle.
        Drag(w, 100, 200);
        w.ComboBox1->setCurrentIndex(kPickHalfWay);
        EXPECT_FALSE(w.Cycle.Exists()) << "another mouse action";
        Drag(w, 100, 200);
        w.PaintBox1MouseDown(Qt::LeftButton, 250, 50);
        w.PaintBox1MouseUp(Qt::LeftButton, 250, 50);
        EXPECT_FALSE(w.Cycle.Exists()) << "a click without movement";
        w.Timer1Timer();
        EXPECT_FALSE(w.BitBtn1->isEnabled());
        EXPECT_FALSE(w.SpeedButton1->isEnabled());
        // OK is disabled by now, so this answers cancel and Pick must return false.
        return PressOk(w);
      },
      event));
  EXPECT_EQ(event, before);
  // A cycle drawn, but the window closed without OK.
  EXPECT_FALSE(Pick(
      [&](TWW_EdEv_PickCycle& w) {
        Drag(w, 100, 200);
        return int{platform::mrCancel};
      },
      event));
  EXPECT_EQ(event, before);
}

TEST_F(CyclePickerTest, ShiftMovesTheCycleAndZoomsKeepThreeBars) {
  TEventDef event;
  Pick(
      [&](TWW_EdEv_PickCycle& w) {
        DayPerPixel(w);
        Drag(w, 100, 130);
        w.SpeedButton1->setChecked(true);
        w.PaintBox1MouseDown(Qt::LeftButton, 300, 50);
        w.PaintBox1MouseMove(Qt::LeftButton, 310, 50);
        // The first top jumps to the pointer: it was at day 100 and is now at day 310, not at 110
        // as a shift by the mouse's ten pixels would give. The second follows, keeping the 30
        // days.
        EXPECT_NEAR(w.Cycle.Top1, 1 + 310 * kDay, 1e-12);
        EXPECT_NEAR(w.Cycle.Period(), 30 * kDay, 1e-12);
        w.PaintBox1MouseUp(Qt::LeftButton, 310, 50);

        w.SpeedButton6->setChecked(true);
        const double start = w.View.Start;
        w.PaintBox1MouseDown(Qt::LeftButton, 200, 50);
        w.PaintBox1MouseUp(Qt::LeftButton, 202, 50);  // two bars: ignored
        EXPECT_DOUBLE_EQ(w.View.Start, start);
        // A hundred bars, dragged right to left: accepted, with the ends put in order.
        w.PaintBox1MouseDown(Qt::LeftButton, 300, 50);
        w.PaintBox1MouseUp(Qt::LeftButton, 200, 50);
        EXPECT_NEAR(w.View.Start, 1 + 200 * kDay, 1e-12);
        EXPECT_NEAR(w.View.End, 1 + 300 * kDay, 1e-12);
        // Narrower until under three bars: the last steps are refused.
        for (int i = 0; i < 100; ++i) w.SpeedButton9->click();
        // The small allowance covers rounding in the moments; the limit itself is three bar
        // lengths.
        EXPECT_GE(w.View.End - w.View.Start, 3 * table_.History().TimeTick - 1e-12);
        // Goes back to the whole history, whose end is the table's last moment, not the day 600
        // set by DayPerPixel.
        w.SpeedButton8->click();
        EXPECT_DOUBLE_EQ(w.View.End, table_.LastMoment());
        return int{platform::mrCancel};
      },
      event);
}

}  // namespace
}  // namespace pendrel
