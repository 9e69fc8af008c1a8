// The main window's LBC buttons, "Expand viewed interval", the panel items
// and page list, the painted status panels, the navigation strip and the
// free-memory panel, each through its control on an offscreen window with
// a 60-bar daily history.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include "astro_events/per_bar/weight_arrays.h"
#include "figures/charting_options.h"
#include "foundation/program/program_flags.h"
#include "main_window_fixture.h"
#include "platform/text_codec_qt.h"
#include "price/ui/data_feed_window.h"
#include "shell/lbc_profile.h"
#include "shell/main_window_rules.h"
#include "shell/notifications.h"
#include "shell/ui/lbc_picker.h"
#include "shell/ui/main_window_hooks.h"

namespace pendrel::test {
namespace {

using Heard = std::vector<std::pair<int, std::intptr_t>>;

// Loading a history and moving the LBC can themselves post notices, so a test that compares what
// was heard empties listener_.Heard just before the step it checks. The comparison is of whole
// vectors of (message, parameter) pairs, so it holds the order and the number of notices as well
// as their codes.
class LbcViewCommands : public MainWindowTestBase {
 protected:
  TForm1& Loaded() { return ShownWithTable(60); }
  // The view is kept twice, as bar numbers (Slots) and as positions on the time axis (Entries).
  // Both count from 1: the whole 60-bar table is {1, 60} in bars.
  static TViewSpan Slots(const TForm1& w) { return {w.ViewFirstSlot, w.ViewLastSlot}; }
  static TViewSpan Entries(const TForm1& w) { return {w.ViewFirstIndex, w.ViewLastIndex}; }
  static std::string Panel(const TForm1& w, int i) {
    return platform::FromQt(w.StatusPanels[static_cast<std::size_t>(i)]->text());
  }
  // The colour of a status panel's pixel as the window paints it.
  static QRgb PanelPixel(TForm1& w, int panel, int x) {
    QLabel* label = w.StatusPanels[static_cast<std::size_t>(panel)];
    // A fixed size keeps the sampled pixel independent of how the layout has sized the label.
    label->resize(200, 20);
    const QImage image = label->grab().toImage();
    // x is counted from inside the frame, so a frame's width does not shift the sample; y is the
    // middle of the row.
    const QRect inner = label->contentsRect();
    return image.pixel(inner.left() + x, inner.top() + inner.height() / 2);
  }
  TNoticeRecorder listener_;
};

TEST_F(LbcViewCommands, LbcButtonsMoveTheBorderAndTellInTheirOrder) {
  TForm1& w = Loaded();
  TPredictorProfile& profile = *w.LbcProfile();
  const TTime_Set& h = w.BarTable().History();
  // Puts the LBC away from the last bar, so that the click below has a move to make.
  profile.SetLbcPercent(50);
  listener_.Heard.clear();

  w.SpeedButton16->click();
  EXPECT_EQ(profile.Lbc(), h.LastBarTime);
  EXPECT_EQ(profile.VerifyEnd(), h.LastBarTime);
  // rfind with position 0 can match only at the start, so this asks whether the text begins with
  // "LBC: ".
  EXPECT_EQ(Panel(w, 1).rfind("LBC: ", 0), 0u) << Panel(w, 1);
  EXPECT_EQ(listener_.Heard,
            (Heard{{kModelWindowMessage, kLbcMovedCode}, {kRepaintMessage, 1001}}));

  // At the last bar the shift reports a move that changes nothing: nothing
  // is said.
  listener_.Heard.clear();
  // A marker text: if the command rewrote the panel, it would be gone.
  w.StatusPanels[1]->setText("kept");
  w.SpeedButton15->click();
  EXPECT_EQ(profile.Lbc(), h.LastBarTime);
  EXPECT_EQ(Panel(w, 1), "kept");
  EXPECT_TRUE(listener_.Heard.empty());

  // Set on the profile directly, without a command. The list is still empty from the step before,
  // so the exact two notices expected below also show that SetLbc posts neither message by itself.
  profile.SetLbc(h.Bar(10)->Moment);
  w.ShiftLBConebarahead1->trigger();
  EXPECT_EQ(profile.Lbc(), h.Bar(11)->Moment);
  EXPECT_NE(Panel(w, 1), "kept");
  // The shift asks for the repaint first and tells the model windows second, the reverse of the
  // last-bar command above.
  EXPECT_EQ(listener_.Heard,
            (Heard{{kRepaintMessage, 1001}, {kModelWindowMessage, kLbcMovedCode}}));

  // The menu item of the first command does the same as its button.
  listener_.Heard.clear();
  w.SetLBCatLastPriceBar1->trigger();
  EXPECT_EQ(profile.Lbc(), h.LastBarTime);
  EXPECT_EQ(listener_.Heard.size(), 2u);
}

TEST_F(LbcViewCommands, ManualLbcTellsOnlyOnOk) {
  TForm1& w = Loaded();
  TPredictorProfile& profile = *w.LbcProfile();
  profile.SetLbcPercent(50);
  const double before = profile.Lbc();
  // The answer has to be in place before the click, because the dialog is opened and closed within
  // it.
  dialogs_.Answer(platform::mrCancel);
  listener_.Heard.clear();
  w.SpeedButtonLBCManually->click();
  EXPECT_EQ(profile.Lbc(), before);
  EXPECT_TRUE(listener_.Heard.empty());

  // Overwritten while the picker is open. If the answer below never ran, this start value would
  // pass the EXPECT_NE but fail the comparison with profile.Lbc().
  double chosen = 1e10;
  dialogs_.AnswerModal([&](QWidget& d) {
    // The cast is unchecked, so this answer may serve only a click that opens the picker.
    auto& picker = static_cast<TWW_TestVerify1&>(d);
    picker.show();
    picker.ListBox1->setCurrentRow(0);
    // Choosing a row moves the profile's LBC at once, before OK, which is why chosen is read here.
    // The handler is called directly because setCurrentRow is no mouse click.
    picker.ListBox1Click();
    chosen = profile.Lbc();
    picker.BitBtn1->click();
    return picker.property("modalResult").toInt();
  });
  w.SpeedButtonLBCManually->click();
  EXPECT_NE(chosen, before);
  EXPECT_EQ(profile.Lbc(), chosen);
  EXPECT_EQ(Panel(w, 1).rfind("LBC: ", 0), 0u);
  // Only the last notice is held; others may come before it while the picker is open.
  EXPECT_EQ(listener_.Heard.back(), (std::pair<int, std::intptr_t>{kModelWindowMessage, 1001}));
}

TEST_F(LbcViewCommands, LearningBoundCursorAndTheVerificationEndNotice) {
  TForm1& w = Loaded();
  // A real point, so that the reset to -10000 by the button can be seen.
  w.PressPoint = {50, 5};
  w.SpeedButton100->click();
  EXPECT_EQ(w.MouseMode, 100);
  EXPECT_TRUE(w.SpeedButton100->isChecked());
  EXPECT_FALSE(w.SpeedButton5->isChecked());
  EXPECT_EQ(w.PressPoint.X, -10000);

  TPredictorProfile& profile = *w.LbcProfile();
  profile.SetLbcPercent(50);
  const double before = profile.VerifyEnd();
  // The share must be set before the notice is sent: the notice makes the profile take it up, and
  // at 100 the verification end reaches the last bar.
  Program().VerificationShare = 100;
  platform::BroadcastUserMessage(1383, 0, 0);
  EXPECT_GT(profile.VerifyEnd(), before);
  EXPECT_EQ(profile.VerifyEnd(), w.BarTable().History().LastBarTime);
}

TEST_F(LbcViewCommands, ExpandByBarsPushesAndByAxisPositionsDoesNot) {
  TForm1& w = Loaded();
  // At 50 the widening falls evenly on both sides: 20..40 becomes 19..41.
  Program().ZoomAnchorPercent = 50;
  w.ViewFirstSlot = 20;
  w.ViewLastSlot = 40;
  w.SpeedButton7->click();  // 0.9 rounds to one bar each side
  EXPECT_EQ(Slots(w), (TViewSpan{19, 41}));
  EXPECT_EQ(w.IntervalStack.Count(), 1);
  // The test set bar numbers only. The command has to derive the moments and axis positions from
  // the new bars, or the forms of the view would disagree.
  EXPECT_EQ(w.ViewFirstMoment, w.BarTable().TimeOfBar(19));
  EXPECT_EQ(w.ViewLastIndex, w.BarTable().History().TimeToAxisIndex(0, w.ViewLastMoment));

  // The whole table stays as it is and the view before is still kept.
  ViewWholeTable(w);
  w.SpeedButton7->click();
  EXPECT_EQ(Slots(w), (TViewSpan{1, 60}));
  EXPECT_EQ(w.IntervalStack.Count(), 2);

  // The bar view widens the axis positions, clamped to the axis.
  w.ComboBoxViewTime->setCurrentIndex(1);
  // The steps below mean axis positions only in this mode, so the test stops here if the choice
  // did not take.
  ASSERT_EQ(w.ViewMode, 1);
  const std::int32_t entries = w.BarTable().History().TimeAxis.Count();
  w.ViewFirstIndex = 10;
  w.ViewLastIndex = 30;
  w.SpeedButton7->click();
  EXPECT_EQ(Entries(w), (TViewSpan{9, 31}));
  EXPECT_EQ(w.IntervalStack.Count(), 2);
  // In this mode the derivation runs the other way: the first bar comes from the moment at axis
  // position 9.
  EXPECT_EQ(w.ViewFirstSlot, w.BarTable().BarOfTimeClamped(w.BarTable().History().TimeAxis.Get(9)));
  w.ViewFirstIndex = 1;
  // The highest position is one less than the count and the lowest used is 1, so this view already
  // fills the axis and has to stay.
  w.ViewLastIndex = entries - 1;
  w.SpeedButton7->click();
  EXPECT_EQ(Entries(w), (TViewSpan{1, entries - 1}));
}

TEST_F(LbcViewCommands, ExpandNeverWidensThreeBars) {
  TForm1& w = ShownWithTable(3);
  w.SpeedButton7->click();
  EXPECT_EQ(Slots(w), (TViewSpan{1, 3}));
  // Unlike the full 60-bar view above, this refused widening keeps no earlier view on the stack.
  EXPECT_EQ(w.IntervalStack.Count(), 0);
}

TEST_F(LbcViewCommands, ViewTimeChoiceSetsTheModeAndAsksForARepaint) {
  TForm1& w = Loaded();
  EXPECT_EQ(platform::FromQt(w.ComboBoxViewTime->itemText(1)), "Bar");
  listener_.Heard.clear();
  w.ComboBoxViewTime->setCurrentIndex(1);
  EXPECT_EQ(w.ViewMode, 1);
  EXPECT_EQ(listener_.Heard, (Heard{{kRepaintMessage, 0}}));
  w.ComboBoxViewTime->setCurrentIndex(0);
  EXPECT_EQ(w.ViewMode, 0);
}

TEST_F(LbcViewCommands, PanelItemsAndTheShowPanelsNotice) {
  TForm1& w = Loaded();
  // Each item toggles its panel, so the second round of triggers below brings all three back.
  // isHidden reports the panel's own state, whether or not its parents are on screen.
  w.MainPanael1->trigger();
  EXPECT_TRUE(w.Panel3->isHidden());
  w.AdditionalPanel1->trigger();
  EXPECT_TRUE(w.Panel6->isHidden());
  w.ChartingPanel1->trigger();
  EXPECT_TRUE(w.Panel11->isHidden());
  for (QAction* a : {w.MainPanael1, w.AdditionalPanel1, w.ChartingPanel1}) a->trigger();
  EXPECT_FALSE(w.Panel3->isHidden());
  EXPECT_FALSE(w.Panel6->isHidden());
  EXPECT_FALSE(w.Panel11->isHidden());

  const int saved = w.Panel3->height();
  w.SolutionPanel1->trigger();
  EXPECT_TRUE(w.Panel2->isHidden());
  // Without Panel2 the toolbar shrinks to one row of buttons; showing it again restores
  // ToolbarHeight.
  EXPECT_EQ(w.Panel3->maximumHeight(), w.SpeedButton1->sizeHint().height() + 2);
  w.SolutionPanel1->trigger();
  EXPECT_FALSE(w.Panel2->isHidden());
  EXPECT_EQ(w.Panel3->maximumHeight(), w.ToolbarHeight);
  // Qt recalculates a layout lazily, so without this height() could still return the size from
  // before.
  w.layout()->activate();
  EXPECT_EQ(w.Panel3->height(), saved);

  // The first parameter decides: 0 hides the three panels, 1 shows them, and 2 leaves their
  // visibility as it finds it.
  platform::BroadcastUserMessage(1388, 0, 0);
  for (QWidget* panel : {w.Panel2, w.Panel3, w.Panel6}) EXPECT_TRUE(panel->isHidden());
  platform::BroadcastUserMessage(1388, 2, 0);  // only the layout
  for (QWidget* panel : {w.Panel2, w.Panel3, w.Panel6}) EXPECT_TRUE(panel->isHidden());
  platform::BroadcastUserMessage(1388, 1, 0);
  for (QWidget* panel : {w.Panel2, w.Panel3, w.Panel6}) EXPECT_FALSE(panel->isHidden());
}

TEST_F(LbcViewCommands, PageListChoosesThePageAndItsEditButton) {
  TForm1& w = Loaded();
  w.ListView1->setCurrentRow(1);
  EXPECT_EQ(w.PageControl1->currentIndex(), 1);
  EXPECT_EQ(w.PageControl1->tabBar()->size(), QSize(1, 1));
  // click() on a disabled button emits nothing, so the counts below need it enabled.
  w.BitBtn6->setEnabled(true);
  QSignalSpy edits(w.BitBtn6, &QPushButton::clicked);
  emit w.ListView1->itemDoubleClicked(w.ListView1->item(1));
  EXPECT_EQ(edits.count(), 1);
  platform::BroadcastUserMessage(1385, 0, 0);
  EXPECT_EQ(edits.count(), 2);
  w.ListView1->setCurrentRow(0);
  emit w.ListView1->itemDoubleClicked(w.ListView1->item(0));
  EXPECT_EQ(edits.count(), 2) << "only on the second page";
}

TEST_F(LbcViewCommands, InverseAndHighLowSwitches) {
  TForm1& w = Loaded();
  w.SpeedButton44->click();
  EXPECT_TRUE(ChartingOptions().HighLowCatching);
  w.SpeedButton44->click();
  EXPECT_FALSE(ChartingOptions().HighLowCatching);

  TEventsWeightArray& curve = w.BarTable().WeightArrays[kWeightArrayCount - 1];
  curve.SetSize(60);
  curve.Values[3] = 2.5f;
  curve.Values[4] = 1e10f;
  // Not before the model was calculated.
  w.SpeedButtonFlip->setEnabled(true);
  // The button is enabled, so the unchanged value shows that the handler itself checks
  // UleStripShown. Once that is 1, 2.5 becomes -2.5 while the 1e10 entry keeps its sign.
  w.SpeedButtonFlip->click();
  EXPECT_EQ(curve.Values[3], 2.5f);
  w.UleStripShown = 1;
  w.SpeedButtonFlip->click();
  EXPECT_EQ(curve.Values[3], -2.5f);
  EXPECT_EQ(curve.Values[4], 1e10f);
}

TEST_F(LbcViewCommands, StatusLightFollowsTheDataFeed) {
  TForm1& w = Loaded();
  w.StatusPanels[4]->setText("feed");
  // x = 8 falls on the light and x = 60 on the ground beside it. Each call grabs the label afresh,
  // so no repaint has to be requested between changes.
  EXPECT_EQ(QColor(PanelPixel(w, 4, 8)), QColor(192, 192, 192)) << "no feed: silver";
  EXPECT_EQ(QColor(PanelPixel(w, 4, 60)), QColor(Qt::white));
  {
    TWW_DataFeed feed;
    DataFeedWindow() = &feed;
    feed.FeedConnected = 0;
    EXPECT_EQ(QColor(PanelPixel(w, 4, 8)), QColor(255, 0, 0));
    feed.FeedConnected = 1;
    EXPECT_EQ(QColor(PanelPixel(w, 4, 8)), QColor(0, 128, 0));
    // FeedConnected is still 1 here, so the downloading text takes precedence over the connected
    // colour.
    w.StatusPanels[4]->setText(kDownloadingText);
    EXPECT_EQ(QColor(PanelPixel(w, 4, 8)), QColor(255, 255, 0));
  }
  // The feed was destroyed at the end of the scope, and the pointer to it must have become null by
  // itself.
  EXPECT_TRUE(DataFeedWindow().isNull());
  // Panel 0 writes its text in the cursor's colour on white.
  w.StatusPanels[0]->setText("MMMMMMMM");
  // Colours are stored as blue, green, red from the high byte down, so 0x0000FF is QColor(255, 0,
  // 0).
  w.StatusBarTag = 0x0000FF;
  const QImage image = [&] {
    w.StatusPanels[0]->resize(200, 20);
    return w.StatusPanels[0]->grab().toImage();
  }();
  // One pure red pixel is enough, since smoothing may blend the edges of the letters with the
  // white.
  bool red = false;
  for (int x = 0; x < image.width(); ++x)
    for (int y = 0; y < image.height(); ++y) red |= QColor(image.pixel(x, y)) == QColor(255, 0, 0);
  EXPECT_TRUE(red);
  EXPECT_EQ(QColor(image.pixel(3, 10)), QColor(Qt::white));
}

TEST_F(LbcViewCommands, NavigationStripShowsTheViewInsideTheHistory) {
  TForm1& w = Loaded();
  w.FlickerFreePaintBox1->resize(300, 40);
  const QImage whole = w.FlickerFreePaintBox1->grab().toImage();
  w.ViewFirstSlot = 1;
  w.ViewLastSlot = 20;
  // No command runs here to derive the moments from the bars, so both are set by hand.
  w.ViewFirstMoment = w.BarTable().TimeOfBar(1);
  w.ViewLastMoment = w.BarTable().TimeOfBar(20);
  const QImage start = w.FlickerFreePaintBox1->grab().toImage();
  // Within the view the strip is as before, past it not.
  EXPECT_EQ(start.pixel(20, 20), whole.pixel(20, 20));
  // Spread evenly, x = 280 of 300 is about bar 56 of 60, past the view's end at 20, while x = 20
  // is about bar 4, inside it.
  EXPECT_NE(start.pixel(280, 20), whole.pixel(280, 20));
}

TEST_F(LbcViewCommands, FreeMemoryPanel) {
  struct Case {
    std::uint64_t bytes;
    const char* text;
    std::uint32_t colour;
  } cases[] = {
      {500'000'000, "500.000 Mb free", 0x00FFFF}, {500'001'000, "500.001 Mb free", 0x00FF00},
      {100'000'000, "100.000 Mb free", 0x0000FF}, {100'001'000, "100.001 Mb free", 0x00FFFF},
      {1'500'000, "  1.500 Mb free", 0x0000FF},
  };
  // The limits belong to the lower colour: exactly 500 Mb is yellow and 500.001 green, exactly 100
  // Mb is red and 100.001 yellow. An Mb is 1,000,000 bytes, and the number is padded to seven
  // characters.
  for (const Case& c : cases) {
    const TFreeMemoryPanel panel = FreeMemoryPanel(c.bytes);
    EXPECT_EQ(panel.Text, c.text);
    EXPECT_EQ(panel.Colour, c.colour) << c.text;
  }
  TForm1& w = Loaded();
  w.Panel10->clear();
  w.Timer3Timer();
  const std::string shown = platform::FromQt(w.Panel10->text());
  // Seven characters of number and eight of " Mb free" make 15. The assertion also guards the
  // subtraction below, which would wrap on a shorter text.
  ASSERT_GE(shown.size(), 15u);
  EXPECT_EQ(shown.substr(shown.size() - 8), " Mb free");
  EXPECT_TRUE(w.Panel10->autoFillBackground());
}

TEST_F(LbcViewCommands, RightDragOverTheLowerPanelEndsOnTheChart) {
  TForm1& w = Loaded();
  w.PaintBoxM->resize(400, 300);
  w.PressPoint = {-10000, 0};
  // A move event names no button of its own; the held right button appears only in the buttons
  // argument.
  QMouseEvent idle(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::RightButton,
                   Qt::NoModifier);
  QCoreApplication::sendEvent(w.FlickerFreePaintBox1, &idle);
  EXPECT_EQ(w.DragPoint.X, -10000) << "no drag pending: nothing";
  // Far from the press, so the release is no click that opens the menu.
  w.PressPoint = {350, 100};
  QCoreApplication::sendEvent(w.FlickerFreePaintBox1, &idle);
  EXPECT_EQ(w.PressPoint.X, -10000);
  // The drag ends on the chart's bottom row: with a height of 300 that is y = 299, whatever the y
  // in the other panel.
  EXPECT_EQ(w.DragPoint.Y, w.PaintBoxM->height() - 1);
}

TEST_F(LbcViewCommands, NewBarsRecalculateTheNaturalCyclesWhileTheyAreShown) {
  TForm1& w = Loaded();
  int recalculated = 0;
  MainWindowHooks().RecalculateNaturalCycles = [&] { ++recalculated; };
  platform::BroadcastUserMessage(1389, 0, 0);
  EXPECT_EQ(recalculated, 0);
  w.CheckBox7->setChecked(true);
  platform::BroadcastUserMessage(1389, 0, 0);
  EXPECT_EQ(recalculated, 1);
  // The hook outlives this test but captures a local by reference, so it must be cleared before
  // returning. The checks above are EXPECTs, which do not leave the test early.
  MainWindowHooks().RecalculateNaturalCycles = nullptr;
}

}  // namespace
}  // namespace pendrel::test
