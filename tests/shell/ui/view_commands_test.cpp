// The main window's view buttons, "Refresh", the mouse tools and the
// keyboard break, on an offscreen window with a 60-bar daily history.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "events/names/event_display_names.h"
#include "foundation/chart/chart_record.h"
#include "foundation/program/program_flags.h"
#include "foundation/ui/progress_windows.h"
#include "main_window_fixture.h"
#include "platform/forms.h"
#include "platform/text_codec.h"
#include "shell/lbc_profile.h"
#include "shell/ui/dialog_hooks.h"
#include "shell/ui/info_windows.h"
#include "shell/ui/view_options_window.h"

namespace pendrel::test {
namespace {

// Tests on a main window whose view is held in three forms: bar slots, axis entries and moments.
// Commands may start from the slots or from the entries, and the other forms must follow.
class ViewCommands : public MainWindowTestBase {
 protected:
  // The table holds slots 1 to 60, so an untouched view is {1, 60} with a span of 59.
  TForm1& Loaded() { return ShownWithTable(60); }
  static TViewSpan Slots(const TForm1& w) { return {w.ViewFirstSlot, w.ViewLastSlot}; }
  static TViewSpan Entries(const TForm1& w) { return {w.ViewFirstIndex, w.ViewLastIndex}; }
  // The moments and the axis entries follow the slots of the view.
  static void ExpectConsistent(const TForm1& w) {
    const TFindDynamic& table = w.BarTable();
    // Exact comparison is intended: both sides should come from the same TimeOfBar lookup, with no
    // arithmetic in between.
    EXPECT_EQ(w.ViewFirstMoment, table.TimeOfBar(w.ViewFirstSlot));
    EXPECT_EQ(w.ViewLastMoment, table.TimeOfBar(w.ViewLastSlot));
    // A difference of 4 means that at least five axis entries stay in view.
    EXPECT_GE(w.ViewLastIndex - w.ViewFirstIndex, 4);
  }
};

TEST_F(ViewCommands, TimeRulesNarrowAndShiftOnTheStackAndStopAtTheEnds) {
  TForm1& w = Loaded();
  // At 100 the right edge is the anchor, so narrowing takes its bars from the left end alone.
  Program().ZoomAnchorPercent = 100;
  w.SpeedButton9->click();  // span 59: 5 bars off the left
  // 1 + 5 = 6 on the left, while the right edge stays at 60.
  EXPECT_EQ(Slots(w), (TViewSpan{6, 60}));
  EXPECT_EQ(w.IntervalStack.Count(), 1);
  ExpectConsistent(w);
  EXPECT_EQ(w.ViewLastIndex, w.BarTable().History().TimeToAxisIndex(0, w.ViewLastMoment));

  w.SpeedButton11->click();  // span 54: 2 bars
  // Both edges move by the same 2 bars, 6 to 4 and 60 to 58, so the span of 54 is kept.
  EXPECT_EQ(Slots(w), (TViewSpan{4, 58}));
  w.SpeedButton10->click();
  EXPECT_EQ(Slots(w), (TViewSpan{6, 60}));
  // One narrowing and two shifts have each pushed one entry.
  EXPECT_EQ(w.IntervalStack.Count(), 3);
  w.SpeedButton10->click();  // past the last bar: nothing, nothing pushed
  EXPECT_EQ(Slots(w), (TViewSpan{6, 60}));
  EXPECT_EQ(w.IntervalStack.Count(), 3);

  w.SpeedButton8->click();
  // Showing the whole table is a view change like the others and pushes an entry too.
  EXPECT_EQ(Slots(w), (TViewSpan{1, 60}));
  EXPECT_EQ(w.IntervalStack.Count(), 4);
  // There is nothing to the left of bar 1, so neither the view nor the stack changes.
  w.SpeedButton11->click();  // at bar 1
  EXPECT_EQ(Slots(w), (TViewSpan{1, 60}));
  EXPECT_EQ(w.IntervalStack.Count(), 4);
}

TEST_F(ViewCommands, BarRulesMoveAxisEntriesWithoutTheStack) {
  TForm1& w = Loaded();
  // Mode 1 moves the view by axis entries and leaves the interval stack alone.
  w.ViewMode = 1;
  const std::int32_t last_entry = w.ViewLastIndex;
  w.SpeedButton11Click();  // at entry 1
  EXPECT_EQ(Entries(w), (TViewSpan{1, last_entry}));
  // A hundred shifts are more than 60 bars can take, so the loop is certain to run into the stop.
  for (int click = 0; click < 100; ++click) w.ShiftViewRight();
  EXPECT_EQ(w.ViewLastIndex, last_entry);
  // The last entry stands still while the first one moves up, so the view shrinks until 12 entries
  // are left (a difference of 11) and then stops.
  EXPECT_EQ(w.ViewLastIndex - w.ViewFirstIndex, 11);
  EXPECT_EQ(w.IntervalStack.Count(), 0);
  const TFindDynamic& table = w.BarTable();
  // In this mode the slots are derived: the time of the axis entry is looked up and turned into
  // the bar that holds it.
  EXPECT_EQ(w.ViewFirstSlot,
            table.BarOfTimeClamped(table.History().TimeAxis.Get(w.ViewFirstIndex)));
  ExpectConsistent(w);

  // On the ZezudUvovuv page the time rules hold in the bar view too.
  w.PageControl1->setCurrentWidget(w.TabSheet2);
  // Starts again from the full view, so the span below can be worked out from {1, 60}.
  ViewWholeTable(w);
  w.SpeedButton9Click();
  EXPECT_EQ(w.IntervalStack.Count(), 1);
  // Three bars go from each end here, 1 to 4 and 60 to 57, unlike the test with the anchor at 100.
  EXPECT_EQ(Slots(w), (TViewSpan{4, 57}));
}

TEST_F(ViewCommands, RefreshAndTheMouseToolsTakeTheChartBack) {
  TForm1& w = Loaded();
  // A filled table and a pushed interval are planted so that the effect of "Refresh" can be seen.
  w.BarTable().BarsFilled = true;
  w.IntervalStack.Push(3, 30);
  w.SpeedButton37->click();
  EXPECT_FALSE(w.BarTable().BarsFilled);
  EXPECT_EQ(w.IntervalStack.Count(), 0);

  // An empty function stands for a tool that has taken over the mouse; choosing a mouse tool has
  // to drop it.
  w.MouseDownHook = [](Qt::MouseButton, Qt::KeyboardModifiers, int, int) {};
  w.SpeedButton6->click();
  EXPECT_EQ(w.MouseMode, 1);
  EXPECT_FALSE(w.MouseDownHook);
  EXPECT_TRUE(w.SpeedButton6->isChecked());
  // The two tool buttons exclude each other, so checking one must release the other.
  EXPECT_FALSE(w.SpeedButton5->isChecked());
  w.SpeedButton5->click();
  EXPECT_EQ(w.MouseMode, 0);
  EXPECT_TRUE(w.SpeedButton5->isChecked());
}

TEST_F(ViewCommands, CalculateFillsTheTableAtTheExchangeAndResetsTheResults) {
  TForm1& w = Loaded();
  TBirthData& exchange = ProgramCharts()[2].BirthData;
  exchange.Latitude = 40.75;
  exchange.Longitude = -73.98;
  // Results of an earlier calculation. They belong to the old table and must be gone once the bars
  // are filled again.
  w.UleResultState = 2;
  w.UleEventNames = {"Sun conjunct Moon"};
  w.UleStripShown = 1;
  w.IntervalStack.Push(2, 20);
  // Offered as soon as the window is up.
  ASSERT_TRUE(w.BitBtn1->isEnabled());
  w.BitBtn1->click();
  const TFindDynamic& table = w.BarTable();
  EXPECT_TRUE(table.BarsFilled);
  EXPECT_FALSE(table.SeriesAdded);
  // The history takes its place from chart 2, where the exchange was entered above.
  EXPECT_EQ(table.History().DLatitude, 40.75);
  EXPECT_EQ(table.History().DLongitude, -73.98);
  EXPECT_EQ(w.UleResultState, 0);
  EXPECT_EQ(w.UleStripShown, 0);
  EXPECT_TRUE(w.UleEventNames.empty());
  EXPECT_EQ(w.IntervalStack.Count(), 0);
  EXPECT_EQ(w.FillInProgress, 0);
}

TEST_F(ViewCommands, CalculateStoppedPartWayStaysOfferedAndStillResets) {
  // The table is built by hand because this test needs 300 bars instead of the 60 that Loaded
  // gives, enough for the abort to arrive while the fill is running.
  TForm1& w = Shown();
  LoadHistory(300);
  TTime_Set& h = w.BarTable().History();
  w.BarTable().SetTimeRange(h.FirstBarTime, h.LastBarTime);
  ASSERT_EQ(w.BarTable().Reallocate(300), TReallocation::Done);
  w.UleResultState = 2;
  w.UleStripShown = 1;
  // A form that listens beside the main window and keeps the first argument of message 1352,
  // ignoring other numbers.
  struct TInvalidations : TForm {
    bool UserMessage(int message, std::intptr_t arg1, std::intptr_t) override {
      if (message == 1352) Heard.push_back(arg1);
      return false;
    }
    std::vector<std::intptr_t> Heard;
  } listener;
  // The user presses the progress window's abort button while the bars
  // are filled.
  QTimer::singleShot(0, [] { TT_Progr()->Button1->click(); });
  // The click returns only when the fill has ended. The zero timer queued before it fires as soon
  // as the fill lets Qt process events.
  w.BitBtn1->click();
  EXPECT_TRUE(TT_Progr()->isHidden());
  // A stopped fill leaves the table unfilled, but the old results are dropped all the same, since
  // the bars they were based on have been touched.
  EXPECT_FALSE(w.BarTable().BarsFilled);
  EXPECT_EQ(w.UleResultState, 0);
  EXPECT_EQ(w.UleStripShown, 0);
  EXPECT_EQ(w.FillInProgress, 0);
  // Exactly one such message is expected, with argument 2, even though the fill was cut short.
  EXPECT_EQ(listener.Heard, std::vector<std::intptr_t>{2});
  // The timer handler updates which controls are shown and enabled; calling it directly saves
  // waiting for the timer.
  w.Timer1Timer();
  EXPECT_FALSE(w.GroupBox1->isHidden());
  EXPECT_TRUE(w.BitBtn1->isEnabled());
}

TEST_F(ViewCommands, AnEmptyModelCannotBeCalculated) {
  TForm1& w = Loaded();
  w.UleResultState = 2;
  w.UleStripShown = 1;
  w.UleEventNames = {"old"};
  // Qt ignores click() on a disabled button, so the button is enabled by hand to reach the
  // handler.
  w.BitBtn7->setEnabled(true);
  w.BitBtn7->click();
  ASSERT_EQ(dialogs_.Shown().size(), 1u);
  EXPECT_EQ(dialogs_.Shown()[0].text, platform::Cp1251(u8"Логическое выражение неопределено !"));
  // The refusal still clears the old results, so nothing stale stays on show beside the message.
  EXPECT_EQ(w.UleResultState, 0);
  EXPECT_EQ(w.UleStripShown, 0);
  EXPECT_TRUE(w.UleEventNames.empty());
}

TEST_F(ViewCommands, TheZezudUvovuvModelIsCalculatedOverTheFilledTable) {
  TForm1& w = Loaded();
  // The model is calculated over a filled table, so the bars have to come first.
  w.BitBtn1->click();
  ASSERT_TRUE(w.BarTable().BarsFilled);
  w.Timer1Timer();
  TEventDef cycle;
  cycle.SetKind(30);  // a simple cycle: no astro data needed
  ASSERT_TRUE(w.ModelEvents.AddAndRecolor(cycle));
  // The expression names the single event added above.
  w.Edit1->setText("L1");
  // Switched off beforehand, so that finding it enabled at the end proves the calculation did it.
  w.CheckBox3->setEnabled(false);
  w.PageControl1->setCurrentWidget(w.TabSheet2);
  ASSERT_TRUE(w.BitBtn7->isEnabled());
  w.BitBtn7->click();
  EXPECT_TRUE(w.BarTable().SeriesAdded);
  EXPECT_EQ(w.UleStripShown, 1);
  EXPECT_EQ(w.UleResultState, 2);
  ASSERT_EQ(w.UleEventNames.size(), 1u);
  // The stored name is cut to 60 characters; substr leaves a shorter name whole.
  EXPECT_EQ(w.UleEventNames[0], EventDisplayName(cycle, true, "MAXORB").substr(0, 60));
  EXPECT_TRUE(w.CheckBox3->isEnabled());
  EXPECT_TRUE(dialogs_.Shown().empty());
}

TEST_F(ViewCommands, OptionsAndTimeFrameOpenFromTheirButtonsAndMenus) {
  TForm1& w = Loaded();
  w.BitBtn4->click();
  w.MTOptions1->trigger();
  // The button and the menu item must open the same window, which the loop checks by comparing
  // captions.
  ASSERT_EQ(dialogs_.Shown().size(), 2u);
  for (const platform::ShownDialog& d : dialogs_.Shown()) {
    EXPECT_EQ(d.kind, platform::DialogKind::Modal);
    EXPECT_EQ(d.caption, dialogs_.Shown()[0].caption);
  }
  // "TMin / TMax", even cancelled, shows the whole table, unfilled, with the
  // LBC at 85 per cent.
  dialogs_.ClearShown();
  // A narrowed view and a filled table are set up first, since otherwise the reset after the
  // dialog would not show.
  w.SpeedButton9->click();
  w.BarTable().BarsFilled = true;
  w.MinTmax1->trigger();
  ASSERT_EQ(dialogs_.Shown().size(), 1u);
  EXPECT_EQ(dialogs_.Shown()[0].kind, platform::DialogKind::Modal);
  EXPECT_NE(dialogs_.Shown()[0].caption, "");
  EXPECT_FALSE(w.BarTable().BarsFilled);
  EXPECT_EQ(Slots(w), (TViewSpan{1, w.BarTable().BarCount()}));
  const TTime_Set& h = w.BarTable().History();
  // For a span of 59 days, 0.85 gives 50.15 days after the first bar. One tick of tolerance allows
  // for a position that lies on a bar.
  EXPECT_NEAR(w.LbcProfile()->Lbc(), h.FirstBarTime + 0.85 * (h.LastBarTime - h.FirstBarTime),
              h.TimeTick);
  w.SpeedButton12->click();
  EXPECT_EQ(dialogs_.Shown().size(), 2u);
}

TEST_F(ViewCommands, FirstTradeDateEditsChartZeroAsNatal) {
  TForm1& w = Loaded();
  // Without the chart-data dialog the command is off.
  EXPECT_FALSE(w.SpeedButton4->isEnabled());
  EXPECT_FALSE(w.FirstTradeData1->isEnabled());
  struct Asked {
    int chart = -1;
    std::string caption;
    int flags = -1;
  } asked;
  // The hook reads this by reference, so one hook plays first a cancel and then an acceptance.
  bool accept = false;
  ShellDialogs().EditChartData = [&](int chart, const QFont&, const std::string& caption,
                                     int flags) {
    asked = {chart, caption, flags};
    // The edit changes only the year; the chart's Moment is left stale for the command to compute.
    if (accept) ProgramCharts()[0].BirthData.Year = 1990;
    return accept;
  };
  // The controls take notice of the new hook when the timer handler runs.
  w.Timer1Timer();
  ASSERT_TRUE(w.SpeedButton4->isEnabled());
  EXPECT_TRUE(w.FirstTradeData1->isEnabled());
  w.BarTable().BarsFilled = true;
  w.SpeedButton4->click();  // cancelled
  // The natal chart, with the data bank, the contact button and the
  // computer location offered.
  EXPECT_EQ(asked.chart, 0);
  EXPECT_EQ(asked.caption, "Natal");
  EXPECT_EQ(asked.flags, 0b010111);
  // A cancel must not cost the user the filled table.
  EXPECT_TRUE(w.BarTable().BarsFilled);
  EXPECT_EQ(w.FirstTradeDateSet, 0);
  EXPECT_TRUE(w.LabelCalculateReason->isHidden());
  accept = true;
  // Kept from before the edit, to tell a recomputed moment from the old one.
  const double moment = ProgramCharts()[0].Moment;
  w.FirstTradeData1->trigger();
  EXPECT_FALSE(w.BarTable().BarsFilled);
  EXPECT_EQ(w.FirstTradeDateSet, 1);
  // The "Calculate" box comes back saying why.
  EXPECT_FALSE(w.LabelCalculateReason->isHidden());
  EXPECT_TRUE(w.LabelCalculateReason->text().contains("first trade date"));
  // The box has to be at least as wide as the text needs, or the reason would be cut off.
  EXPECT_GE(w.GroupBox1->width(), w.LabelCalculateReason->sizeHint().width());
  // The edited chart is the one computed again.
  EXPECT_NE(ProgramCharts()[0].Moment, moment);
  EXPECT_NEAR(ProgramCharts()[0].Moment, ChartUTCenturies(ProgramCharts()[0].BirthData), 1e-9);
  // The hook refers to local variables of this test, so it must not outlive them.
  ShellDialogs().EditChartData = nullptr;
}

TEST_F(ViewCommands, BreakKeysSetTheBreakFlagAndEveryKeyCounts) {
  TForm1& w = Shown();
  // Tag is compared with its starting value, because the window may already have counted
  // something.
  const std::int32_t tag = w.Tag;
  QTest::keyClicks(&w, "ab");
  EXPECT_FALSE(Program().GlobalBreakFlag);
  EXPECT_EQ(w.Tag, tag + 2);
  QTest::keyClick(&w, 'x');
  EXPECT_TRUE(Program().GlobalBreakFlag);
  // Capital X and the Cyrillic letter che in both cases, which shares the key with X on the
  // Russian layout. The key code is sent as unknown, so the text alone has to identify the break.
  for (const char* key : {"X", "\u0447", "\u0427"}) {
    // Cleared before each key, since the flag left by the previous one would hide a failure.
    Program().GlobalBreakFlag = false;
    QTest::sendKeyEvent(QTest::Press, &w, Qt::Key_unknown, QString::fromUtf8(key), Qt::NoModifier);
    EXPECT_TRUE(Program().GlobalBreakFlag) << key;
  }
  // Two plain letters, one x and the three keys of the loop make 6.
  EXPECT_EQ(w.Tag, tag + 6);
  Program().GlobalBreakFlag = false;
}

TEST_F(ViewCommands, ClicksOnTheBareWindowCountAndClicksOnControlsDoNot) {
  TForm1& w = Shown();
  w.resize(1200, 800);
  // The panels tile the window edge to edge; a strip along its foot is left
  // bare, as a window whose panels leave a gap has it.
  w.layout()->setContentsMargins(0, 0, 0, 4);
  // Lets the new margins take effect before the window is searched with childAt.
  QApplication::processEvents();
  // A point of the window that no control covers.
  QPoint bare(-1, -1);
  // The steps of 2 pixels are smaller than the 4-pixel strip, so the search cannot step over it.
  for (int y = 0; y < w.height() && bare.x() < 0; y += 2)
    for (int x = 0; x < w.width() && bare.x() < 0; x += 2)
      if (w.childAt(x, y) == nullptr) bare = {x, y};
  ASSERT_GE(bare.x(), 0) << "the window has a bare spot between its panels";
  const std::int32_t tag = w.Tag;
  QTest::mouseClick(&w, Qt::LeftButton, {}, bare);
  EXPECT_EQ(w.Tag, tag + 1);
  // A label passes its clicks on to the window: they are not counted.
  QWidget* label = w.StatusPanels[0];
  QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center());
  // Plays the click as the window receives it from the label, at the label's own position. The
  // window must see that a control lies there and leave the count as it is.
  QTest::mouseClick(&w, Qt::LeftButton, {}, label->mapTo(&w, label->rect().center()));
  EXPECT_EQ(w.Tag, tag + 1);
}

}  // namespace
}  // namespace pendrel::test
