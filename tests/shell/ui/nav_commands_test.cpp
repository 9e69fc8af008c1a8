// The main window's smaller view commands through their controls: the LBC
// and view shifted together, the chart's popup items, "Invisible after
// LBC", the window-size scheme, the margin buttons, the viewed time zone,
// the repeat of held buttons, the arrow keys and the status bar's feed
// switch.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include "foundation/files/program_files.h"
#include "foundation/program/program_flags.h"
#include "main_window_fixture.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"
#include "price/feeds/data_feed.h"
#include "price/source/data_source.h"
#include "price/ui/data_feed_window.h"
#include "shell/lbc_profile.h"
#include "shell/main_chart_cursor.h"
#include "shell/main_window_rules.h"
#include "shell/notifications.h"
#include "shell/run_options.h"
#include "shell/ui/view_options_window.h"

namespace pendrel::test {
namespace {

using Heard = std::vector<std::pair<int, std::intptr_t>>;

// Each test drives the shown main window through its own controls and then reads the state back.
// Listening goes through listener_, which keeps broadcast messages in order as pairs of message
// number and value, so a test clears it just before the step it checks, or the messages of the
// setup would be counted too.
class NavCommands : public MainWindowTestBase {
 protected:
  // The view as bar slots, which count from 1. These are the fields to compare while the time
  // combo box stands at its initial choice.
  static TViewSpan Slots(const TForm1& w) { return {w.ViewFirstSlot, w.ViewLastSlot}; }
  // The same view as positions on the time axis, which the bar view (combo index 1) works with.
  // The axis can hold more entries than there are bars, so these numbers are not interchangeable
  // with slots.
  static TViewSpan Entries(const TForm1& w) { return {w.ViewFirstIndex, w.ViewLastIndex}; }
  TNoticeRecorder listener_;
};

TEST_F(NavCommands, LbcAndViewMoveTogetherByOneBar) {
  TForm1& w = ShownWithTable(60);
  TPredictorProfile& profile = *w.LbcProfile();
  const TTime_Set& h = w.BarTable().History();
  // LBC on bar 20 inside a view of slots 10 to 30: one click must give bar 21 and slots 11 to 31,
  // so the view keeps its width.
  profile.SetLbc(h.Bar(20)->Moment);
  w.ViewFirstSlot = 10;
  w.ViewLastSlot = 30;
  listener_.Heard.clear();
  // The pointer is set to a real bar first. Otherwise the later check for 1e10 could pass without
  // the click having reset anything.
  MainChartCursor() = {h.Bar(25)->Moment, 100.0, -1};
  w.SpeedButton49->click();
  EXPECT_EQ(profile.Lbc(), h.Bar(21)->Moment);
  // Both pointers are unset until the mouse moves again.
  EXPECT_EQ(MainChartCursor().Moment, 1e10);
  EXPECT_EQ(MainChartCursor().Price, 1e10);
  EXPECT_EQ(Slots(w), (TViewSpan{11, 31}));
  // Slot, moment and axis index describe the same edge of the view. A command that changes one has
  // to bring the others along, so the moment is checked against the slot and the index against the
  // moment.
  EXPECT_EQ(w.ViewFirstMoment, w.BarTable().TimeOfBar(11));
  EXPECT_EQ(w.ViewLastIndex, h.TimeToAxisIndex(0, w.ViewLastMoment));
  EXPECT_FALSE(w.StaticTextPricePointer->isVisible());
  // After the view's width notice (1434).
  ASSERT_EQ(listener_.Heard.size(), 3u);
  // Order matters here: the repaint request comes before the notice to the model windows, and both
  // carry 1001.
  EXPECT_EQ(listener_.Heard[1], (std::pair<int, std::intptr_t>{kRepaintMessage, 1001}));
  EXPECT_EQ(listener_.Heard[2], (std::pair<int, std::intptr_t>{kModelWindowMessage, 1001}));

  // The bar view moves the axis positions by the LBC's.
  w.ComboBoxViewTime->setCurrentIndex(1);
  w.ViewFirstIndex = 5;
  w.ViewLastIndex = 25;
  // The step is measured from the LBC itself instead of being taken as 1, so the check holds
  // however many axis entries lie between two bars.
  const std::int32_t axis = profile.LbcAxisIndex();
  w.ShiftLBCViewonebar1->trigger();
  const std::int32_t moved = profile.LbcAxisIndex() - axis;
  EXPECT_GT(moved, 0);
  EXPECT_EQ(Entries(w), (TViewSpan{5 + moved, 25 + moved}));

  // At the last bar nothing moves and nothing is said.
  profile.LbcToLastBar();
  const TViewSpan view = Entries(w);
  // The list must be empty before the click, because the rule under test is that a refused move
  // sends no message at all.
  listener_.Heard.clear();
  w.SpeedButton49->click();
  EXPECT_EQ(Entries(w), view);
  EXPECT_TRUE(listener_.Heard.empty());
}

TEST_F(NavCommands, PopupItemsAndInvisibleAfterLbc) {
  TForm1& w = ShownWithTable(60);
  TPredictorProfile& profile = *w.LbcProfile();
  const TTime_Set& h = w.BarTable().History();
  // The popup item takes its target from LbcCandidate, so setting that field stands in for
  // choosing a bar on the chart.
  w.LbcCandidate = h.Bar(30)->Moment;
  listener_.Heard.clear();
  w.SetLBCat1->trigger();
  EXPECT_EQ(profile.Lbc(), h.Bar(30)->Moment);
  // The whole list is compared, so an extra message would fail the test as surely as a missing
  // one.
  EXPECT_EQ(listener_.Heard, (Heard{{kModelWindowMessage, 1001}}));

  // Only the first slot is moved. The popup item must still write both ends, 1 and 60, the full
  // range of the table.
  w.ViewFirstSlot = 10;
  w.Maximizeviewedinterval1->trigger();
  EXPECT_EQ(Slots(w), (TViewSpan{1, 60}));

  // With the button up CutMoment gives this fixed value whatever the LBC is; with it down it gives
  // the LBC.
  EXPECT_EQ(w.CutMoment(), 10'000'000.0);
  listener_.Heard.clear();
  w.SpeedButton70->click();
  EXPECT_EQ(w.CutMoment(), profile.Lbc());
  // The notice of the changed cut goes out before the repaint request, so listeners know of the
  // new state when they draw.
  EXPECT_EQ(listener_.Heard, (Heard{{kInvisibleAfterLbcMessage, 0}, {kRepaintMessage, 0}}));

  // The item works as a switch: the first trigger leaves 0 and the second brings back 1.
  w.MouseMovementCrossHair1->trigger();
  EXPECT_EQ(Program().CrossHairCursor, 0);
  w.MouseMovementCrossHair1->trigger();
  EXPECT_EQ(Program().CrossHairCursor, 1);
  w.CheckBox6->click();
  EXPECT_TRUE(Program().PD_Use_Fast_Ephemeris);
}

TEST_F(NavCommands, WindowSizeSchemeFiles) {
  TForm1& w = ShownWithTable(60);
  const std::string sizes = ProgramFilePath("") + "FormSize.ini";
  // Recognisable contents, so that the next check can tell an untouched file from a rewritten or
  // emptied one.
  ASSERT_TRUE(platform::WriteFileAtomic(sizes, "[old]"));
  listener_.Heard.clear();
  w.N125Size1->trigger();  // no "FormSize125.def": nothing
  std::string bytes;
  ASSERT_TRUE(platform::ReadFileBytes(sizes, bytes));
  EXPECT_EQ(bytes, "[old]");
  EXPECT_TRUE(listener_.Heard.empty());

  // With the scheme's .def file in place, the same command replaces the contents of FormSize.ini
  // with it.
  ASSERT_TRUE(platform::WriteFileAtomic(ProgramFilePath("") + "FormSize125.def", "[large]"));
  w.N125Size1->trigger();
  ASSERT_TRUE(platform::ReadFileBytes(sizes, bytes));
  EXPECT_EQ(bytes, "[large]");
  // The value sent with 1433 tells the two commands apart: 0 after a stored scheme was put in
  // place, 100 for the normal size.
  EXPECT_EQ(listener_.Heard, (Heard{{1433, 0}}));

  listener_.Heard.clear();
  w.NormalSize1->trigger();
  EXPECT_FALSE(Exists("FormSize.ini"));
  EXPECT_EQ(listener_.Heard, (Heard{{1433, 100}}));
  w.NormalSize1->trigger();  // nothing to delete: still told
  EXPECT_EQ(listener_.Heard.size(), 2u);
}

TEST_F(NavCommands, MarginArrowsStepTheViewOptions) {
  TForm1& w = ShownWithTable(60);
  // The numbers are picked around the step of 5: up from 6 gives 11, down from 5 gives exactly 0,
  // and one more step down would give -5 without the clamp.
  Program().ExpandMaxVForClose = 6;
  Program().ExpandMinVForClose = 5;
  Program().PD_Vertical_Scale_Step = 5;
  const QList<QToolButton*> top = w.SpinButton1->findChildren<QToolButton*>();
  const QList<QToolButton*> bottom = w.SpinButton2->findChildren<QToolButton*>();
  // The buttons are reached by position, 0 for up and 1 for down. A wrong count has to stop the
  // test here, before an index runs past the list.
  ASSERT_EQ(top.size(), 2);
  ASSERT_EQ(bottom.size(), 2);
  top[0]->click();
  EXPECT_EQ(Program().ExpandMaxVForClose, 11);
  bottom[1]->click();
  EXPECT_EQ(Program().ExpandMinVForClose, 0);
  bottom[1]->click();  // clamped at 0
  EXPECT_EQ(Program().ExpandMinVForClose, 0);
}

TEST_F(NavCommands, ViewedTimeZoneFromItsFile) {
  const std::string zone = ProgramFilePath("") + "Tokyo.tz";
  // The zone file has to exist before the window is shown, because the menu's items are made from
  // the files found by then.
  ASSERT_TRUE(platform::WriteFileAtomic(zone, "Place=Tokyo\r\n"));
  TForm1& w = ShownWithTable(60);
  TTime_Set& h = w.BarTable().History();
  QAction* item = nullptr;
  QAction* exchange = nullptr;
  // The items are found by caption, so their order in the menu does not matter. A caption that is
  // missing leaves its pointer null, and the two ASSERT lines stop the test before it is used.
  for (QAction* a : w.PopupMenu11->actions()) {
    if (a->text() == "Tokyo") item = a;
    if (a->text() == "Current Exchange Time Zone") exchange = a;
  }
  ASSERT_NE(item, nullptr);
  ASSERT_NE(exchange, nullptr);
  item->trigger();
  // ViewZone is null while times are shown in the exchange's own zone, so a pointer here means
  // that another zone is being viewed.
  ASSERT_NE(h.ViewZone, nullptr);
  EXPECT_EQ(h.ViewZone->Place, "Tokyo");
  listener_.Heard.clear();
  // The place name is needed only for the status text, which quotes it in brackets.
  h.ExchangeZone.Place = "New York";
  exchange->trigger();
  EXPECT_EQ(h.ViewZone, nullptr);
  EXPECT_EQ(listener_.Heard, (Heard{{kRepaintMessage, 0}}));
  EXPECT_EQ(w.StatusPanels[0]->text(), "Times now in the exchange's zone (New York)");
  listener_.Heard.clear();
  // No viewed zone: nothing changes, and the status line says so.
  exchange->trigger();
  EXPECT_TRUE(listener_.Heard.empty());
  EXPECT_EQ(w.StatusPanels[0]->text(), "Times already in the exchange's zone (New York)");
  // A file deleted after the menu was made does nothing.
  ASSERT_TRUE(DeleteFileIfExists(zone));
  item->trigger();
  EXPECT_EQ(h.ViewZone, nullptr);
  EXPECT_TRUE(listener_.Heard.empty());
}

TEST_F(NavCommands, HeldButtonsRepeatAndTheRepeatInterval) {
  TForm1& w = ShownWithTable(60);
  // With the anchor at 50 percent one repeat widens the view equally at both ends: 20 to 40
  // becomes 19 to 41.
  Program().ZoomAnchorPercent = 50;
  w.ViewFirstSlot = 20;
  w.ViewLastSlot = 40;
  // Setting the button down holds it without a click, and calling the timer's handler directly
  // gives one repeat without waiting. Once the button is up, the same call must change nothing.
  w.SpeedButton7->setDown(true);
  w.Timer5Timer();
  EXPECT_EQ(Slots(w), (TViewSpan{19, 41}));
  w.SpeedButton7->setDown(false);
  w.Timer5Timer();
  EXPECT_EQ(Slots(w), (TViewSpan{19, 41}));
  Program().Mouse_Speed_Screen1 = 20;
  // The window takes over the new interval when this message arrives. 20 is raised to the minimum
  // of 50, while 400 is used as it is.
  platform::BroadcastUserMessage(1422, 0, 0);
  EXPECT_EQ(w.Timer5->Interval(), 50);
  Program().Mouse_Speed_Screen1 = 400;
  platform::BroadcastUserMessage(1422, 0, 0);
  EXPECT_EQ(w.Timer5->Interval(), 400);
}

TEST_F(NavCommands, ArrowKeysNudgeTheCursorWithinTheScreen) {
  TForm1& w = ShownWithTable(60);
  QCursor::setPos(100, 100);
  // Some platforms ignore a request to place the cursor, and then none of the positions below
  // could be checked.
  if (QCursor::pos() != QPoint(100, 100)) GTEST_SKIP() << "this platform cannot place the cursor";
  EXPECT_TRUE(w.MoveCursorByKey(Qt::Key_Right));
  EXPECT_EQ(QCursor::pos(), QPoint(101, 100));
  EXPECT_TRUE(w.MoveCursorByKey(Qt::Key_Up));
  EXPECT_EQ(QCursor::pos(), QPoint(101, 99));
  // The return value tells whether the key was one of the arrows, so the caller can pass other
  // keys on.
  EXPECT_FALSE(w.MoveCursorByKey(Qt::Key_A));
  // From the corner a step left would lead to x = -1; the cursor has to stay where it is.
  QCursor::setPos(0, 0);
  w.MoveCursorByKey(Qt::Key_Left);
  EXPECT_EQ(QCursor::pos(), QPoint(0, 0));
}

TEST_F(NavCommands, StatusBarLightSwitchesTheFeed) {
  TForm1& w = ShownWithTable(60);
  TWW_DataFeed feed;
  // The window reaches the feed through this pointer, so the test's own feed takes the place of
  // the program's. Its TimeSet has to be the main history, the one the feed adds bars to.
  DataFeedWindow() = &feed;
  feed.TimeSet = &w.BarTable().History();
  // The light sits at the left edge of panel 4, and the click is judged by its x alone: 5 pixels
  // in hits it, 30 pixels in misses.
  const int light = w.StatusPanels[4]->geometry().left();
  w.StatusBar1MouseUp(light + 5);
  // ActiveBarCount doubles as the switch: -1 is off, and 0 or more is on.
  EXPECT_GE(feed.ActiveBarCount, 0) << "switched on";
  w.StatusBar1MouseUp(light + 30);  // past the light: nothing
  EXPECT_GE(feed.ActiveBarCount, 0);
  // The text of panel 3 is what marks a running download, so setting it is enough to block the
  // switch and clearing it lifts the block.
  w.StatusPanels[3]->setText(kDownloadingText);
  w.StatusBar1MouseUp(light + 5);
  EXPECT_GE(feed.ActiveBarCount, 0) << "not while downloading";
  w.StatusPanels[3]->clear();
  w.StatusBar1MouseUp(light + 5);
  EXPECT_EQ(feed.ActiveBarCount, -1);
}

TEST_F(NavCommands, NewFeedBarsUpdateTheHistoryUnlessBusy) {
  TForm1& w = ShownWithTable(60);
  TTime_Set& h = w.BarTable().History();
  // The last bar (2 March 2017) and one after it.
  const std::string file = ProgramFilePath("") + "feed.txt";
  ASSERT_TRUE(
      platform::WriteFileAtomic(file,
                                "03/01/2017,100,102,98,101\r\n03/02/2017,100,102,98,101\r\n"
                                "03/03/2017,101,103,99,102\r\n03/04/2017,101,103,99,102\r\n"));
  h.DataSource.Kind = kSourceFile;
  h.DataSource.FromFile.FileName = file;
  h.DataSource.FromFile.DateLayout = 5;
  h.DataSource.FromFile.Columns = {1, 2, 3, 4, 0, 0, 0};
  // The two busy flags are tried one at a time, so each is shown to hold back the refresh without
  // help from the other.
  RunOptions().MainBusyFlag = true;
  listener_.Heard.clear();
  platform::BroadcastUserMessage(kRefreshFromSourceMessage, 0, 2);
  EXPECT_EQ(h.BarCount(), 60) << "a long computation runs";
  RunOptions().MainBusyFlag = false;
  w.FillInProgress = 1;
  platform::BroadcastUserMessage(kRefreshFromSourceMessage, 0, 2);
  EXPECT_EQ(h.BarCount(), 60) << "\"Calculate\" fills the table";
  w.FillInProgress = 0;

  TWW_DataFeed feed;
  DataFeedWindow() = &feed;
  // The refresh reads these controls of the feed window: one moves the LBC to the last bar, the
  // other rescales the view with 10 as its reach back and 5 as its room ahead.
  feed.CheckBox_LBC_Last_Bar->setChecked(true);
  feed.CheckBox1->setChecked(true);
  feed.SpinEdit2->setValue(10);
  feed.SpinEdit3->setValue(5);
  listener_.Heard.clear();
  // The data pointer stands on bar 30.
  MainChartCursor() = {h.Bar(30)->Moment, 100.0, -1};
  w.StatusPanels[0]->clear();
  platform::BroadcastUserMessage(kRefreshFromSourceMessage, 0, 2);
  ASSERT_GT(h.BarCount(), 60);
  std::string pointer;
  // A daily chart's status line shows the date without a time of day.
  h.TimeToText(1, false, h.Bar(30)->Moment, true, true, true, pointer);
  // Without this check two empty strings would compare equal below, and a refresh that wrote
  // nothing would pass.
  EXPECT_FALSE(pointer.empty());
  EXPECT_EQ(platform::FromQt(w.StatusPanels[0]->text()), pointer);
  EXPECT_EQ(w.LbcProfile()->Lbc(), h.LastBarTime) << "Set LBC on last bar";
  EXPECT_EQ(w.ViewFirstIndex, h.BarCount() - 10) << "Auto scale";
  // The room after the last bar is limited by the end of the time axis. With 62 bars the view
  // would run from 52 to 67, or to the last axis entry if that comes first.
  EXPECT_EQ(w.ViewLastIndex, std::min(h.BarCount() + 5, h.TimeAxis.Count() - 1));
  EXPECT_EQ(platform::FromQt(w.StatusPanels[2]->text()).rfind("Last: ", 0), 0u);
  ASSERT_GE(listener_.Heard.size(), 2u);
  // Only the end of the list is fixed: 1389 and then the repaint. Earlier messages may vary in
  // number, which is why the check counts from the back.
  EXPECT_EQ(listener_.Heard[listener_.Heard.size() - 2].first, 1389);
  EXPECT_EQ(listener_.Heard.back().first, kRepaintMessage);
  // Without a data pointer panel 0 keeps its text.
  MainChartCursor() = {};
  w.StatusPanels[0]->setText("kept");
  platform::BroadcastUserMessage(kRefreshFromSourceMessage, 0, 2);
  EXPECT_EQ(w.StatusPanels[0]->text(), "kept");
  // The price side's refresh goes the same way.
  ASSERT_TRUE(MainWindowPriceHooks().RefreshFromSource);
}

}  // namespace
}  // namespace pendrel::test
