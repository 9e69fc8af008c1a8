// The main window's smaller view commands: the LBC and view shifted
// together, the chart's popup items for the LBC and the whole view,
// "Invisible after LBC", the pointer and cross-hair switches, "Minimize",
// the window-size scheme, the margin buttons, the viewed time zone, the
// fast-ephemeris switch, clearing the figures and the strategy, the repeat
// of held navigation buttons, the arrow keys and the data feed's switch in
// the status bar.
#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/time/time_zone_history.h"
#include "foundation/files/program_files.h"
#include "foundation/program/main_window_controls.h"
#include "foundation/program/notifications.h"
#include "foundation/program/program_flags.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"
#include "price/feeds/data_feed.h"
#include "price/history/price_history.h"
#include "price/series/field_ranges.h"
#include "price/source/data_source.h"
#include "price/ui/data_feed_window.h"
#include "shell/main_chart_cursor.h"
#include "shell/main_window_rules.h"
#include "shell/notifications.h"
#include "shell/run_options.h"
#include "shell/ui/chart_drop.h"
#include "shell/ui/command_items.h"
#include "shell/ui/main_window.h"
#include "shell/ui/strategy_list_windows.h"
#include "shell/ui/view_options_window.h"
#include "shell/ui/window_registry.h"

using namespace pendrel;

namespace {

// These numbers travel as broadcast messages. The minimized, window-size and new-bars ones are
// sent from here with BroadcastToForms; the repeat-interval, LBC-status and to-front ones arrive
// in NavigationNotice.
constexpr int kMinimizedMessage = 1424;
constexpr int kWindowSizesMessage = 1433;
constexpr int kRepeatIntervalMessage = 1422;
constexpr int kLbcStatusMessage = 1423;
constexpr int kToFrontMessage = 1432;
constexpr int kNewBarsMessage = 1389;
// A chart drag is not under way.
constexpr int kNoDrag = -10000;
// The data-feed switch is the light at the start of panel 4.
constexpr int kFeedLightWidth = 18;

// The up and down arrows of a margin pair.
QToolButton* Arrow(QWidget* pair, int which) {
  // Gives null unless the pair holds exactly two tool buttons, so callers must test the result.
  // The index follows the order findChildren returns: BuildNavigationCommands treats 0 as the step
  // up and 1 as the step down.
  const QList<QToolButton*> arrows = pair->findChildren<QToolButton*>();
  return arrows.size() == 2 ? arrows[which] : nullptr;
}

// A mouse release on the status bar, at its own x.
class TStatusBarRelease : public QObject {
 public:
  // Holds the window by reference, so the filter must not outlive it. BuildNavigationCommands
  // passes the window as the parent too, and Qt then deletes the filter along with it.
  TStatusBarRelease(TForm1& window, QObject* parent) : QObject(parent), window_(window) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease) {
      const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
      window_.StatusBar1MouseUp(at.x());
    }
    // False lets the event go on to the status bar itself; the filter only listens.
    return false;
  }

 private:
  TForm1& window_;
};

}  // namespace

// Needs the panels, menus and buttons it refers to already built, because it adds to them and
// connects them. Run it once per window: a second run would connect everything again, and a single
// click on SpeedButton49 would then move the LBC twice.
void TForm1::BuildNavigationCommands() {
  SpeedButton49 = MainWindowToolButton(Panel6, "SpeedButton49", "LBC+V",
                                       "Shift LBC + View Interval one bar ahead");
  // Puts the new button just after SpeedButton15. Should that button not be in the row, indexOf
  // gives -1 and the new one lands at position 0.
  if (auto* row = qobject_cast<QBoxLayout*>(Panel6->layout()))
    row->insertWidget(row->indexOf(SpeedButton15) + 1, SpeedButton49);
  ShiftLBCViewonebar1 = CommandMenuItem(View1, "ShiftLBCViewonebar1", "Shift LBC+View on one bar");
  ShiftLBCViewonebar1->setShortcut(QKeySequence("Ctrl+L"));
  MinimizeMaximize1 = CommandMenuItem(View1, "MinimizeMaximize1", "Minimize");
  MinimizeMaximize1->setShortcut(QKeySequence("Shift+F12"));
  QMenu* sizes = View1->addMenu("Form Size");
  sizes->setObjectName("FormSize1");
  N125Size1 = CommandMenuItem(sizes, "N125Size1", "125% Size");
  NormalSize1 = CommandMenuItem(sizes, "NormalSize1", "Normal Size");
  Maximizeviewedinterval1 = CommandMenuItem(PopupMenu8, "Maximizeviewedinterval1",
                                            "Maximize viewed interval", ShowAllULEitems1);
  PriceChartOnly1->setShortcut(QKeySequence("Ctrl+Shift+F8"));
  DataPointer1->setShortcut(QKeySequence("Ctrl+Shift+F6"));

  connect(SpeedButton49, &QToolButton::clicked, this, [this] { SpeedButton49Click(); });
  connect(ShiftLBCViewonebar1, &QAction::triggered, this, [this] { SpeedButton49Click(); });
  connect(SetLBCat1, &QAction::triggered, this, [this] { SetLBCat1Click(); });
  connect(Maximizeviewedinterval1, &QAction::triggered, this, [this] {
    if (SpeedButton8->isEnabled()) SpeedButton8->click();
  });
  connect(SpeedButton70, &QToolButton::clicked, this, [] {
    BroadcastToForms(kInvisibleAfterLbcMessage, 0, 0);
    BroadcastToForms(kRepaintMessage, 0, 0);
  });
  connect(DataPointer1, &QAction::triggered, this, [this] { PaintBoxM->update(); });
  connect(MouseMovementCrossHair1, &QAction::triggered, this, [this](bool checked) {
    Program().CrossHairCursor = checked ? 1 : 0;
    PaintBoxM->update();
  });
  connect(MinimizeMaximize1, &QAction::triggered, this, [this] { MinimizeMaximize1Click(); });
  connect(N125Size1, &QAction::triggered, this, [this] { N125Size1Click(); });
  connect(NormalSize1, &QAction::triggered, this, [this] { NormalSize1Click(); });
  // Connects the four arrows. Each lambda copies its own top and which, so the top pair's first
  // arrow calls StepMargin(true, 1) and its second StepMargin(true, -1). A pair without its two
  // arrows is skipped.
  for (int top = 0; top < 2; ++top)
    for (int which = 0; which < 2; ++which)
      if (QToolButton* arrow = Arrow(top == 1 ? SpinButton1 : SpinButton2, which))
        connect(arrow, &QToolButton::clicked, this,
                [this, top, which] { StepMargin(top == 1, which == 0 ? 1 : -1); });
  connect(BitBtn19, &QPushButton::clicked, this, [this] { PopupMenu11->popup(QCursor::pos()); });
  connect(CheckBox6, &QCheckBox::toggled, this,
          [](bool on) { Program().PD_Use_Fast_Ephemeris = on; });
  connect(SpeedButton60, &QToolButton::clicked, this, [this] {
    bar_table_->History().ClearPrimitives();
    PaintBoxM->update();
  });
  // "Clear Strategy" of the tool bar and of the chart's menu: the strategy
  // window's "Clear".
  const auto clear_strategy = [] {
    // Pressing the window's own button keeps a single path for clearing. Without a strategy window
    // nothing happens.
    if (RUR_StratNew* strategy = StrategyWindow()) strategy->BitBtn7->click();
  };
  ClearStrategy1 = CommandMenuItem(PopupMenu8, "ClearStrategy1", "Clear Strategy");
  connect(ClearStrategy1, &QAction::triggered, this, clear_strategy);
  connect(SpeedButton61, &QToolButton::clicked, this, clear_strategy);
  // "Magnifying Window" of the chart's menu; its command comes with the
  // commands library.
  MagnifyingWindow1 = CommandMenuItem(PopupMenu8, "MagnifyingWindow1", "Magnifying Window");
  PopupMenu8->setToolTipsVisible(true);
  // Their commands are here now.
  for (QWidget* w :
       std::initializer_list<QWidget*>{SpeedButton60, SpeedButton61, SpeedButton70, CheckBox6})
    w->setEnabled(true);
  Timer5->SetEnabled(true);
  auto* release = new TStatusBarRelease(*this, this);
  // The bar takes the mouse for its panels.
  for (QLabel* panel : StatusPanels) panel->setAttribute(Qt::WA_TransparentForMouseEvents);
  StatusBar1->installEventFilter(release);
  InstallChartDrop(*this);
}

// ---- The LBC with the view ----

void TForm1::SpeedButton49Click() {
  // Moves the LBC first, then measures how far it really went and shifts both ends of the view by
  // that amount. With the LBC going from bar 100 to 101, a view of 40 to 120 becomes 41 to 121.
  if (!lbc_profile_) return;
  TFindDynamic& table = *bar_table_;
  TTime_Set& history = table.History();
  // Reads the LBC afresh on each call, so the same expression serves before and after the move. A
  // moment of 1e10 or more means no LBC is set, and counts as bar 1.
  const auto lbc_bar = [&] {
    return lbc_profile_->Lbc() >= 1e10 ? 1 : table.BarOfTimeClamped(lbc_profile_->Lbc());
  };
  const std::int32_t bar_before = lbc_bar();
  const std::int32_t axis_before = lbc_profile_->LbcAxisIndex();
  const double lbc_before = lbc_profile_->Lbc();
  lbc_profile_->MoveLbcByBars(1);
  // The move always reports success; an unchanged moment is a refusal.
  if (lbc_profile_->Lbc() == lbc_before) return;
  // The view is shifted in the unit that is in force: bars under the time rules, entries of the
  // time axis otherwise. The shift has to be measured in that same unit, as one bar need not be
  // one axis entry.
  if (TimeRulesApply()) {
    const std::int32_t shift = lbc_bar() - bar_before;
    // At least 1, since std::clamp needs a lower bound not above the upper one, even for an empty
    // table. The ends are clamped separately, so at the edge the view narrows: with 500 bars, 400
    // to 500 becomes 401 to 500.
    const std::int32_t n = std::max(table.BarCount(), 1);
    ApplyBarView(std::clamp(ViewFirstSlot + shift, 1, n), std::clamp(ViewLastSlot + shift, 1, n));
  } else {
    const std::int32_t shift = lbc_profile_->LbcAxisIndex() - axis_before;
    const std::int32_t last_entry = std::max(history.TimeAxis.Count() - 1, 1);
    ApplyAxisView(std::clamp(ViewFirstIndex + shift, 1, last_entry),
                  std::clamp(ViewLastIndex + shift, 1, last_entry));
  }
  ShowLbcStatus();
  // The pointers wait for the next mouse move.
  MainChartCursor().Moment = MainChartCursor().PointerMoment = 1e10;
  // 1e10 marks these as unset; RefreshAfterNewBars tests the moment the same way and then leaves
  // the first status panel alone. The reset comes before the broadcasts, so forms that repaint on
  // them find no old pointer.
  MainChartCursor().Price = 1e10;
  PricePointerShown = DataPointerShown = false;
  StaticTextPricePointer->hide();
  StaticTextDataPointer->hide();
  BroadcastToForms(kRepaintMessage, kLbcMovedCode, 0);
  BroadcastToForms(kModelWindowMessage, kLbcMovedCode, 0);
}

void TForm1::SetLBCat1Click() {
  // A candidate of 1e10 or more means there is no moment to set. Unlike SpeedButton49Click, this
  // leaves the view where it is.
  if (!lbc_profile_ || LbcCandidate >= 1e10) return;
  lbc_profile_->SetLbc(LbcCandidate);
  ShowLbcStatus();
  BroadcastToForms(kModelWindowMessage, kLbcMovedCode, 0);
}

// The LBC's moment while SpeedButton70 is checked and an LBC is set, otherwise a fixed moment.
// That fallback lies below 1e10, so a test for an unset moment does not catch it.
double TForm1::CutMoment() const {
  if (SpeedButton70->isChecked() && lbc_profile_ && lbc_profile_->Lbc() < 1e10)
    return lbc_profile_->Lbc();
  return 10'000'000.0;
}

// ---- The window ----

void TForm1::MinimizeMaximize1Click() {
  // The flag changes before the window state, so code that runs during the change already sees the
  // new value. Restoring goes to the maximized state, whatever the size was before. The message
  // carries 1 for restored and 0 for minimized.
  if (isMinimized()) {
    Program().ProgramMinimized = false;
    showMaximized();
    BroadcastToForms(kMinimizedMessage, 1, 0);
  } else {
    Program().ProgramMinimized = true;
    showMinimized();
    BroadcastToForms(kMinimizedMessage, 0, 0);
  }
}

// Copies the 125% scheme byte for byte over FormSize.ini and then tells the forms. If reading or
// writing fails it returns false before any message goes out.
bool TForm1::N125Size1Click() {
  std::string bytes;
  if (!platform::ReadFileBytes(ProgramFilePath("") + "FormSize125.def", bytes)) return false;
  if (!platform::WriteFileAtomic(ProgramFilePath("") + "FormSize.ini", bytes)) return false;
  // Queued events run here, so other handlers may be called before the forms hear of the new
  // sizes.
  for (int i = 0; i < 3; ++i) ProcessPendingMessages();
  BroadcastToForms(kWindowSizesMessage, 0, 0);
  return true;
}

void TForm1::NormalSize1Click() {
  // Normal size is the absence of FormSize.ini, so choosing it twice does no harm. The 100 in the
  // message tells it apart from the 0 sent for the 125% scheme.
  DeleteFileIfExists(ProgramFilePath("") + "FormSize.ini");
  for (int i = 0; i < 2; ++i) ProcessPendingMessages();
  BroadcastToForms(kWindowSizesMessage, 100, 0);
}

// Starts from the program's stored margin, not from the number in the box, and shows the view
// window first if there is none. With a margin of 10 and a step of 5, direction -1 puts 5 in the
// box. Nothing here stores the margin; that is left to whatever follows the box's change of value.
void TForm1::StepMargin(bool top, int direction) {
  RUR_S13_PD* view = findChild<RUR_S13_PD*>();
  if (view == nullptr) view = ShowMainWindowView(*this);
  QSpinBox* edit = top ? view->SpinEdit2 : view->SpinEdit3;
  const int current = top ? Program().ExpandMaxVForClose : Program().ExpandMinVForClose;
  edit->setValue(std::clamp(current + direction * Program().PD_Vertical_Scale_Step, edit->minimum(),
                            edit->maximum()));
}

// ---- The viewed time zone ----

void TForm1::CurrenExchaneTimeZoe1Click() {
  TTime_Set& history = bar_table_->History();
  const bool viewed = history.ViewZone != nullptr;
  if (viewed) {
    // The history holds a plain pointer to the zone that viewed_zone_ owns, so it is cleared
    // before the owner lets the zone go.
    history.ViewZone = nullptr;
    viewed_zone_.reset();
    BroadcastToForms(kRepaintMessage, 0, 0);
  }
  // The status line says which zone the times are in, also when the chart
  // already showed the exchange's and nothing else changes.
  const std::string place =
      history.ExchangeZone.Place.empty() ? "" : " (" + history.ExchangeZone.Place + ")";
  StatusPanels[0]->setText(platform::ToQt(
      (viewed ? "Times now in the exchange's zone" : "Times already in the exchange's zone") +
      place));
}

void TForm1::ChangeTSMenu(const std::string& zone_file) {
  // The file may have gone since the menu was made.
  if (platform::FindFileIgnoringCase(zone_file).empty()) return;
  // Loaded into a separate object, so a file that fails to load leaves the present zone in use.
  auto zone = std::make_unique<T_TZ>();
  if (!zone->LoadFromFile(zone_file)) return;
  TTime_Set& history = bar_table_->History();
  // The history is pointed at the new zone before the assignment below destroys the old one; the
  // reverse order would leave it with a dangling pointer for a moment. Moving the unique_ptr does
  // not change the object's address.
  history.ViewZone = zone.get();
  viewed_zone_ = std::move(zone);
  BroadcastToForms(kRepaintMessage, 0, 0);
}

// ---- Timers, keys and the status bar ----

void TForm1::Timer5Timer() {
  // A tick that falls within painting is skipped; a button still held is served by the next one.
  if (painting_) return;
  if (SpeedButton7->isDown()) SpeedButton7Click();
  if (SpeedButton9->isDown()) SpeedButton9Click();
  if (SpeedButton10->isDown()) ShiftViewRight();
  if (SpeedButton11->isDown()) SpeedButton11Click();
}

// True means the message was handled here, false that the caller may try it elsewhere.
bool TForm1::NavigationNotice(int message) {
  switch (message) {
    case kRepeatIntervalMessage:
      // Keeps the stored setting within 50 to 3000: a 10 becomes 50, which stops held buttons from
      // flooding the window with steps.
      Timer5->SetInterval(std::clamp(Program().Mouse_Speed_Screen1, 50, 3000));
      return true;
    case kLbcStatusMessage:
      ShowLbcStatus();
      UpdateStatusCaptions();
      return true;
    case kRefreshFromSourceMessage:
      OnDataFeedBars();
      return true;
    case kFeatureSetMessage:
      ApplyFeatureSet();
      return true;
    case kToFrontMessage:
      if (isMinimized()) showMaximized();
      raise();
      activateWindow();
      return true;
    default:
      return false;
  }
}

// Moves the mouse pointer by one pixel. Screen y grows downwards, so the up arrow is -1. Other
// keys return false and stay free for the caller.
bool TForm1::MoveCursorByKey(int key) {
  QPoint step;
  switch (key) {
    case Qt::Key_Left:
      step = {-1, 0};
      break;
    case Qt::Key_Right:
      step = {1, 0};
      break;
    case Qt::Key_Up:
      step = {0, -1};
      break;
    case Qt::Key_Down:
      step = {0, 1};
      break;
    default:
      return false;
  }
  const QPoint at = QCursor::pos();
  QScreen* screen = QGuiApplication::screenAt(at);
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  QPoint to = at + step;
  if (screen != nullptr) {
    const QRect area = screen->geometry();
    // QRect's right and bottom are the last pixels inside, so a 1920-pixel screen starting at 0
    // allows x from 0 to 1919. The pointer thus stops at the edge of its screen and does not cross
    // to a neighbour.
    to.setX(std::clamp(to.x(), area.left(), area.right()));
    to.setY(std::clamp(to.y(), area.top(), area.bottom()));
  }
  QCursor::setPos(to);
  return true;
}

void TForm1::StatusBar1MouseUp(int x) {
  // While this panel shows the downloading text, clicks on the bar are ignored.
  if (StatusPanels[3]->text() == kDownloadingText) return;
  const int light = StatusPanels[4]->geometry().left();
  TWW_DataFeed* feed = DataFeedWindow().data();
  // With the panel starting at 300, the light takes x from 300 to 317. The switch also needs the
  // feed window and at least one bar. A negative ActiveBarCount presses SpeedButton1, anything
  // else SpeedButton2.
  if (x >= light && x < light + kFeedLightWidth && feed != nullptr &&
      bar_table_->History().BarCount() > 0)
    (feed->ActiveBarCount < 0 ? feed->SpeedButton1 : feed->SpeedButton2)->click();
  for (int panel : {0, 4}) StatusPanels[static_cast<std::size_t>(panel)]->update();
}

// ---- New bars from the data feed ----

void TForm1::OnDataFeedBars() {
  // A notice that arrives during other work is dropped, not queued.
  if (RunOptions().MainBusyFlag || FillInProgress != 0 || bar_table_->History().FeedUpdateBusy)
    return;
  RealTimeUpdate(bar_table_->History().DataSource);
  StatusBar1->update();
}

void TForm1::RealTimeUpdate(const TDataFeed_Info& source) {
  // A copy, because OnDataFeedBars passes a reference into the history itself, and handlers run by
  // ProcessPendingMessages could change it midway.
  const TDataFeed_Info info = source;
  TTime_Set& history = bar_table_->History();
  if (history.FeedUpdateBusy) return;
  if (info.Kind == kSourceFile || info.Kind == kSourceESignal) {
    ProcessPendingMessages();
    // Saved before the bars change; RefreshAfterNewBars restores it after its reset.
    history.SaveIndicatorState();
    history.ComputeTimeRange();
    history.UpdateFromTextFeed(info, 1e10);
  }
  RefreshAfterNewBars();
  ProcessPendingMessages();
}

// The order matters: the time axis is rebuilt before the view is placed, as the view's indexes are
// looked up in it.
void TForm1::RefreshAfterNewBars() {
  TFindDynamic& table = *bar_table_;
  TTime_Set& history = table.History();
  history.ResetIndicators();
  history.RestoreIndicatorState();
  // Slots below 7 are not recomputed here.
  for (std::uint8_t slot = 7; slot < kSlotCount; ++slot)
    history.ComputeIntoSlot(slot, history.Slots.IndicatorSettings[slot]);
  history.ComputeTimeRange();
  ComputeFieldRanges(history);
  history.BuildTimeAxis(table.LastMoment());
  if (const TWW_DataFeed* feed = DataFeedWindow().data()) {
    if (feed->CheckBox_LBC_Last_Bar->isChecked()) SpeedButton16Click();
    // The view follows new bars only when no figure is being drawn and no drag is under way, or
    // the chart would shift beneath the mouse.
    if (feed->CheckBox1->isChecked() && !FigureUnderConstruction && PressPoint.X == kNoDrag) {
      const std::int32_t n = history.BarCount();
      const std::int32_t last_entry = std::max(history.TimeAxis.Count() - 1, 1);
      // With 500 bars, 100 before and 20 after, the view runs from entry 400 to 520; if the axis
      // ends at entry 510, the right end becomes 510.
      ViewFirstIndex = std::clamp(n - feed->SpinEdit2->value(), 1, last_entry);
      ViewLastIndex = std::clamp(n + feed->SpinEdit3->value(), 1, last_entry);
      // Bars are derived from the axis indexes and moments from the bars, so the three pairs
      // describe one view. Set them together and in this order.
      ViewFirstSlot = table.BarOfTimeClamped(history.TimeAxis.Get(ViewFirstIndex));
      ViewLastSlot = table.BarOfTimeClamped(history.TimeAxis.Get(ViewLastIndex));
      ViewFirstMoment = table.TimeOfBar(ViewFirstSlot);
      ViewLastMoment = table.TimeOfBar(ViewLastSlot);
    }
  }
  if (const double pointer = MainChartCursor().Moment; pointer < 1e10)
    StatusPanels[0]->setText(platform::ToQt(ChartMomentText(pointer, true)));
  ShowLbcStatus();
  if (history.BarCount() > 0)
    StatusPanels[2]->setText(
        platform::ToQt("Last: " + ChartMomentText(history.LastBarTime, false)));
  BroadcastToForms(kNewBarsMessage, 0, 0);
  BroadcastToForms(kRepaintMessage, 0, 0);
}
