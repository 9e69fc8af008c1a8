// The main window's LBC buttons, "Expand viewed interval", the panel items
// of the View menu and the page list, the painted status panels, the
// navigation strip and the free-memory panel.
#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include "astro_events/per_bar/dynamic_table.h"
#include "figures/charting_options.h"
#include "foundation/drawing/canvas_drawing.h"
#include "foundation/program/notifications.h"
#include "foundation/program/program_flags.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/ui/data_feed_window.h"
#include "shell/main_window_rules.h"
#include "shell/notifications.h"
#include "shell/state_rules/view_navigation.h"
#include "shell/ui/command_items.h"
#include "shell/ui/lbc_picker.h"
#include "shell/ui/main_window.h"
#include "shell/ui/main_window_hooks.h"

using namespace pendrel;

namespace {

// Paints a status panel through the window instead of the label's text.
class TStatusPanelPainter : public QObject {
 public:
  // StatusBar1DrawPanel reads the text from the window's own panel list, so the panel number given
  // here has to be the index of the label the filter is installed on.
  TStatusPanelPainter(TForm1& window, int panel, QObject* parent)
      : QObject(parent), window_(window), panel_(panel) {}

 protected:
  // Returning true for a paint event keeps QLabel from drawing its text as well. The label still
  // holds the text, and setText still schedules the repaint that ends up here.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint) return false;
    auto* label = static_cast<QLabel*>(watched);
    QPainter painter(label);
    platform::TCanvas canvas(painter);
    // QRect's right and bottom name the last pixel inside, while the TRect passed on ends one past
    // it. Contents 100 pixels wide from 0 have right() 99 and give Right 100.
    const QRect inner = label->contentsRect();
    window_.StatusBar1DrawPanel(
        canvas, panel_, TRect{inner.left(), inner.top(), inner.right() + 1, inner.bottom() + 1});
    return true;
  }

 private:
  TForm1& window_;
  int panel_;
};

// Hands a right-button move over a panel or tool bar to the window.
class TRightDragFilter : public QObject {
 public:
  TRightDragFilter(TForm1& window, QObject* parent) : QObject(parent), window_(window) {}

 protected:
  // The event is handed on and false is returned, so the panel or tool bar still handles the move
  // itself. PaintBox1MouseMove decides whether a right-drag is under way, which is why no button
  // is tested here.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseMove) {
      const auto* move = static_cast<QMouseEvent*>(event);
      window_.PaintBox1MouseMove(static_cast<QWidget*>(watched), move->buttons(),
                                 move->position().toPoint().x());
    }
    return false;
  }

 private:
  TForm1& window_;
};

// These four numbers are the messages LbcViewNotice claims. A message with another number falls to
// its default case and is reported as not handled.
constexpr int kVerifyEndMessage = 1383;
constexpr int kEditEventMessage = 1385;
constexpr int kShowPanelsMessage = 1388;
constexpr int kNewBarsMessage = 1389;
// What a pending chart drag is not.
constexpr int kNoDrag = -10000;

}  // namespace

// Runs after BuildChartMouse, because SpeedButton100 is created there and serves here both as a
// place mark in the tool column and as a signal source. SpeedButton9 and SpeedButton37 must exist
// too, since the new buttons are placed after them.
void TForm1::BuildLbcCommands() {
  auto* row = qobject_cast<QHBoxLayout*>(Panel6->layout());
  SpeedButton7 = MainWindowToolButton(Panel6, "SpeedButton7", "<>", "Expand viewed interval");
  SpeedButton16 = MainWindowToolButton(Panel6, "SpeedButton16", "LBC>|",
                                       "Set LBC at Last Price Bar (Final Forecast)");
  SpeedButton15 =
      MainWindowToolButton(Panel6, "SpeedButton15", "LBC+1", "Shift LBC one bart ahead");
  SpeedButtonLBCManually =
      MainWindowToolButton(Panel6, "SpeedButtonLBCManually", "LBC...", "Set LBC manually");
  if (row != nullptr) {
    // indexOf gives -1 for a widget that is not in the layout, so the + 1 then puts the new button
    // at the front instead of failing.
    row->insertWidget(row->indexOf(SpeedButton9) + 1, SpeedButton7);
    // Looked up after SpeedButton7 has gone in, since that insertion may shift the positions. With
    // SpeedButton37 at 6, the three buttons land at 7, 8 and 9 in the order of the list.
    int at = row->indexOf(SpeedButton37) + 1;
    for (QToolButton* b : {SpeedButton16, SpeedButton15, SpeedButtonLBCManually})
      row->insertWidget(at++, b);
  }
  SpeedButton44 = MainWindowToolButton(Panel11, "SpeedButton44", "H/L",
                                       "Enable/Disable High/Low Auto Catching");
  SpeedButton44->setCheckable(true);
  if (auto* tools = qobject_cast<QVBoxLayout*>(Panel11->layout()))
    tools->insertWidget(tools->indexOf(SpeedButton100) + 1, SpeedButton44);
  SpeedButtonFlip = MainWindowToolButton(TabSheet2, "SpeedButtonFlip", "Flip", "Inverse Diagram");
  SpeedButtonFlip->setCheckable(true);
  SpeedButtonFlip->setEnabled(false);
  // Inserting at count() - 1 puts the button ahead of the page's last item, which stays last.
  if (auto* page = qobject_cast<QVBoxLayout*>(TabSheet2->layout()))
    page->insertWidget(page->count() - 1, SpeedButtonFlip);

  View1->addSeparator();
  SetLBCatLastPriceBar1 =
      pendrel::CommandMenuItem(View1, "SetLBCatLastPriceBar1", "Set LBC at Last Price Bar");
  ShiftLBConebarahead1 =
      pendrel::CommandMenuItem(View1, "ShiftLBConebarahead1", "Shift LBC one bar ahead");

  connect(SpeedButton7, &QToolButton::clicked, this, [this] { SpeedButton7Click(); });
  connect(SpeedButton16, &QToolButton::clicked, this, [this] { SpeedButton16Click(); });
  // The menu item and the tool button lead to the same method, so a change to the command reaches
  // both.
  connect(SetLBCatLastPriceBar1, &QAction::triggered, this, [this] { SpeedButton16Click(); });
  connect(SpeedButton15, &QToolButton::clicked, this, [this] { SpeedButton15Click(); });
  connect(ShiftLBConebarahead1, &QAction::triggered, this, [this] { SpeedButton15Click(); });
  connect(SpeedButtonLBCManually, &QToolButton::clicked, this,
          [this] { SpeedButtonLBCManuallyClick(); });
  // Bound to clicked, not toggled: the handler presses the button again with setChecked(true), and
  // that call emits no clicked signal, so it does not run itself a second time. It also means that
  // clicking the pressed button leaves it pressed.
  connect(SpeedButton100, &QToolButton::clicked, this, [this] { SpeedButton100Click(); });
  // toggled also fires when code changes the button's state, so the option follows the button
  // however it was switched.
  connect(SpeedButton44, &QToolButton::toggled, this,
          [](bool down) { ChartingOptions().HighLowCatching = down; });
  connect(SpeedButtonFlip, &QToolButton::clicked, this, [this] { SpeedButtonFlipClick(); });
  connect(ComboBoxViewTime, &QComboBox::currentIndexChanged, this,
          [this] { ComboBoxViewTimeChange(); });
  // The chart renderer reads these; they only repaint.
  connect(PricePointer1, &QAction::triggered, this, [this] { PaintBoxM->update(); });
  connect(SpeedButtonPrimiteveEdit, &QToolButton::clicked, this, [this] { PaintBoxM->update(); });
  connect(ComboBox4, &QComboBox::activated, this, [this] { PaintBoxM->update(); });
  // A double click starts BitBtn6 while the page at index 1 is open; on the other pages it does
  // nothing here.
  connect(ListView1, &QListWidget::itemDoubleClicked, this, [this] {
    if (PageControl1->currentIndex() == 1) BitBtn6->click();
  });

  // The painted status panels, the strip and the right-drag hand-over.
  for (int panel : {0, 4})
    StatusPanels[static_cast<std::size_t>(panel)]->installEventFilter(
        new TStatusPanelPainter(*this, panel, this));
  FlickerFreePaintBox1->OnPaint = [this](TFlickerFreePaintBox*, platform::TCanvas& canvas) {
    FlickerFreePaintBox1Paint(canvas);
  };
  FlickerFreePaintBox1->OnMouseMove = [this](pendrel::TFlickerFreePaintBox* box, const auto& m) {
    PaintBox1MouseMove(box, m.Buttons, m.X);
  };
  // One filter serves all three widgets because it keeps no state about them; the widget concerned
  // arrives with each event.
  auto* drag = new TRightDragFilter(*this, this);
  for (QWidget* w : {Panel3, Panel6, StatusBar1}) w->installEventFilter(drag);
}

// ---- The learning border ----

void TForm1::ShowLbcStatus() {
  // 1e10 stands for "no moment". Without a border the panel keeps its former text.
  if (!lbc_profile_ || lbc_profile_->Lbc() >= 1e10) return;
  StatusPanels[1]->setText(platform::ToQt("LBC: " + ChartMomentText(lbc_profile_->Lbc(), false)));
}

// The border is moved before the messages go out, so a form that reads it on receipt finds the new
// moment. Model windows and repainting are told separately.
void TForm1::SpeedButton16Click() {
  if (!lbc_profile_) return;
  lbc_profile_->LbcToLastBar();
  ShowLbcStatus();
  BroadcastToForms(kModelWindowMessage, kLbcMovedCode, 0);
  BroadcastToForms(kRepaintMessage, kLbcMovedCode, 0);
}

void TForm1::SpeedButton15Click() {
  if (!lbc_profile_) return;
  // The move always reports success; only a changed moment is a move.
  const double before = lbc_profile_->Lbc();
  lbc_profile_->MoveLbcByBars(1);
  if (lbc_profile_->Lbc() == before) return;
  ShowLbcStatus();
  BroadcastToForms(kRepaintMessage, kLbcMovedCode, 0);
  BroadcastToForms(kModelWindowMessage, kLbcMovedCode, 0);
}

void TForm1::SpeedButtonLBCManuallyClick() {
  if (!lbc_profile_) return;
  // A false result ends the command with the status panel unchanged and no message sent.
  if (!PickLbcFromPriceBars(*bar_table_, *lbc_profile_)) return;
  ShowLbcStatus();
  BroadcastToForms(kModelWindowMessage, kLbcMovedCode, 0);
}

// Drops whatever gesture or window hook was active before the tool is chosen: the cleared
// PressPoint stops the right-drag hand-over and the 1e10 anchor stops Pan. setChecked(true) then
// releases the pointer and magnify buttons through the toggled handler set in BuildChartMouse.
void TForm1::SpeedButton100Click() {
  ClearMouseHooks();
  PressPoint = DragPoint = TPoint{kNoDrag, 0};
  PressAnchor = 1e10;
  MouseMode = 100;
  SpeedButton100->setChecked(true);
  ReleaseDrawingToolButtons();
}

// ---- The view ----

void TForm1::ApplyBarView(std::int32_t first, std::int32_t last) {
  // The view is kept three ways: as bar slots, as moments and as time-axis entries. Here the slots
  // lead: the moments come from them and the entries from the moments, so the order of the
  // assignments matters. EnsureMinViewWidth may then widen the entries, while slots and moments
  // stay as asked.
  const TTime_Set& history = bar_table_->History();
  ViewFirstSlot = first;
  ViewLastSlot = last;
  ViewFirstMoment = bar_table_->TimeOfBar(first);
  ViewLastMoment = bar_table_->TimeOfBar(last);
  ViewFirstIndex = history.TimeToAxisIndex(0, ViewFirstMoment);
  ViewLastIndex = history.TimeToAxisIndex(0, ViewLastMoment);
  EnsureMinViewWidth();
  RepaintPanels();
}

void TForm1::ApplyAxisView(std::int32_t first, std::int32_t last) {
  const TTime_Set& history = bar_table_->History();
  ViewFirstIndex = first;
  ViewLastIndex = last;
  // Here the entries lead, so they are widened first. Slots and moments computed before this call
  // would describe the narrower range.
  EnsureMinViewWidth();
  ViewFirstSlot = bar_table_->BarOfTimeClamped(history.TimeAxis.Get(ViewFirstIndex));
  ViewLastSlot = bar_table_->BarOfTimeClamped(history.TimeAxis.Get(ViewLastIndex));
  ViewFirstMoment = bar_table_->TimeOfBar(ViewFirstSlot);
  ViewLastMoment = bar_table_->TimeOfBar(ViewLastSlot);
  RepaintPanels();
}

void TForm1::SpeedButton7Click() {
  // The neural-net information view takes the command while it is shown.
  if (!PD_NN_InfoWindow1->isHidden()) return;
  const std::int32_t anchor = Program().ZoomAnchorPercent;
  if (TimeRulesApply()) {
    const auto view = WidenView({ViewFirstSlot, ViewLastSlot}, bar_table_->BarCount(), anchor);
    // No result means the view cannot be widened; the method leaves before it pushes anything, so
    // the interval stack gains no entry for a view that did not change.
    if (!view) return;
    // Pushed before ApplyBarView, which overwrites both fields.
    IntervalStack.Push(ViewFirstSlot, ViewLastSlot);
    ApplyBarView(view->First, view->Last);
    return;
  }
  const TTime_Set& history = bar_table_->History();
  const std::int32_t entries = history.TimeAxis.Count();
  if (entries <= 3) return;
  // Time-axis entries run from 1 to Count() - 1, so the upper limit is entries - 1: with 101
  // entries the view can reach 100.
  const auto view = WidenView({ViewFirstIndex, ViewLastIndex}, entries - 1, anchor);
  if (view) ApplyAxisView(view->First, view->Last);
}

void TForm1::ComboBoxViewTimeChange() {
  // currentIndex() is -1 when nothing is selected, and the clamp turns that into 0. BarAxis reads
  // 1 as the bar axis.
  ViewMode = static_cast<std::uint8_t>(std::clamp(ComboBoxViewTime->currentIndex(), 0, 1));
  BroadcastToForms(kRepaintMessage, 0, 0);
}

void TForm1::SpeedButtonFlipClick() {
  // A reference, so Invert changes the stored curve itself and not a copy. The button's checked
  // state is not consulted; each click inverts again.
  TEventsWeightArray& curve = bar_table_->WeightArrays[kWeightArrayCount - 1];
  if (UleStripShown != 0 && curve.Bars() > 0) curve.Invert();
  PaintBoxM->update();
}

// ---- Panels and pages ----

void TForm1::SolutionPanel1Click() {
  if (SolutionPanel1->isChecked()) {
    // The bar takes back the lines its buttons need.
    Panel3->setMinimumHeight(0);
    Panel3->setMaximumHeight(ToolbarHeight);
    Panel2->show();
  } else {
    // One line of the bar, however many its buttons need.
    Panel3->setMaximumHeight(SpeedButton1->sizeHint().height() + 2);
    Panel2->hide();
  }
}

// The check marks of the menu items decide what is shown. FormResize comes last because it places
// the floating chart controls, and their position depends on the room the panels leave.
void TForm1::ApplyPanels() {
  Panel3->setVisible(MainPanael1->isChecked());
  Panel6->setVisible(AdditionalPanel1->isChecked());
  Panel11->setVisible(ChartingPanel1->isChecked());
  SolutionPanel1Click();
  FormResize();
}

// Code 1 shows the three panels and 0 hides them; another code just lays the form out again. The
// menu's check marks are not touched, so the next ApplyPanels returns to what they say.
void TForm1::ShowMainPanels(std::intptr_t code) {
  if (code == 0 || code == 1)
    for (QWidget* w : {Panel2, Panel3, Panel6}) w->setVisible(code == 1);
  FormResize();
}

void TForm1::SelectPageListEntry(int index) {
  // A list without a current row reports -1. An index beyond the last page still moves the list's
  // row, but leaves the page as it is.
  if (index < 0) return;
  if (ListView1->currentRow() != index) ListView1->setCurrentRow(index);
  if (index < PageControl1->count()) PageControl1->setCurrentIndex(index);
  // The tabs themselves take no room: the page list chooses the page.
  PageControl1->tabBar()->setFixedSize(1, 1);
  RepaintPanels();
}

// ---- The status bar, the strip and the memory panel ----

void TForm1::StatusBar1DrawPanel(platform::TCanvas& canvas, int panel, const TRect& rect) {
  // A panel may name a file: its letters outside the code page are kept.
  const std::string text =
      platform::FromQtPath(StatusPanels[static_cast<std::size_t>(panel)]->text());
  canvas.brush = platform::TBrush{platform::clWhite, platform::BrushStyle::Solid};
  canvas.FillRect(rect.Left, rect.Top, rect.Right, rect.Bottom);
  // The brush is cleared after the fill so that the text is drawn without a background box of its
  // own.
  canvas.brush.style = platform::BrushStyle::Clear;
  // Centres the line by the height of "Yy", so the baseline does not depend on the text. In a
  // panel 20 high with text 14 high it starts 3 below the top.
  const int text_y = rect.Top + (rect.Bottom - rect.Top - canvas.TextHeight("Yy")) / 2;
  if (panel == 0) {
    // CursorStatus chooses this colour together with the text of panel 0.
    canvas.font.color = StatusBarTag;
    canvas.TextOut(rect.Left + 7, text_y, text);
    return;
  }
  if (panel != 4) return;
  // Silver with black text stands while there is no feed window. With one, the lamp is green when
  // connected and red when not, and the text takes a contrasting colour.
  platform::TColor fill = platform::clSilver, ink = platform::clBlack;
  if (const TWW_DataFeed* feed = DataFeedWindow().data()) {
    fill = feed->FeedConnected != 0 ? platform::clGreen : platform::clRed;
    ink = feed->FeedConnected != 0 ? platform::clRed : platform::clBlue;
  }
  // Tested after the feed state so that yellow wins over it during a download. The text colour
  // stays as the feed set it.
  if (text == kDownloadingText) fill = platform::clYellow;
  canvas.font.color = ink;
  // The text starts at 21 because the lamp drawn below takes the first 17 pixels.
  canvas.TextOut(rect.Left + 21, text_y, text);
  canvas.pen =
      platform::TPen{platform::clBlack, 1, platform::PenStyle::Solid, platform::PenMode::Copy};
  canvas.brush = platform::TBrush{fill, platform::BrushStyle::Solid};
  canvas.RoundRect(rect.Left, rect.Top + 1, rect.Left + 17, rect.Bottom - 1, 2, 2);
  canvas.RoundRect(rect.Left + 2, rect.Top + 3, rect.Left + 15, rect.Bottom - 3, 2, 2);
}

void TForm1::FlickerFreePaintBox1Paint(platform::TCanvas& canvas) {
  const TRect client{0, 0, FlickerFreePaintBox1->width(), FlickerFreePaintBox1->height()};
  DrawValueBar(canvas, client, ViewFirstMoment, ViewLastMoment, bar_table_->FirstMoment(),
               bar_table_->LastMoment());
}

void TForm1::ShowFreeMemory() {
  const TFreeMemoryPanel shown = FreeMemoryPanel(platform::FreePhysicalMemory());
  Panel10->setText(platform::ToQt(shown.Text));
  // Without this a label does not paint its palette's Window colour, and the colour set below
  // would not show.
  Panel10->setAutoFillBackground(true);
  QPalette palette = Panel10->palette();
  palette.setColor(QPalette::Window, platform::ToQColor(shown.Colour));
  Panel10->setPalette(palette);
}

// Ends a right-button drag that has left the chart for a neighbouring panel or the strip, by
// passing the chart a release on its bottom row. Without a pressed point there is no gesture to
// end, and the move is ignored.
void TForm1::PaintBox1MouseMove(QWidget* sender, Qt::MouseButtons buttons, int x) {
  if (!buttons.testFlag(Qt::RightButton) || PressPoint.X == kNoDrag || sender == nullptr) return;
  // The two widgets have different origins, so x goes through screen coordinates. In a panel that
  // starts 100 pixels to the right of the chart, x = 30 becomes 130.
  const int chart_x = PaintBoxM->mapFromGlobal(sender->mapToGlobal(QPoint(x, 0))).x();
  PaintBoxMMouseUp(Qt::RightButton, Qt::NoModifier, chart_x, PaintBoxM->height() - 1);
}

// ---- Notifications ----

bool TForm1::LbcViewNotice(int message, std::intptr_t arg1) {
  // True tells the caller that the message was dealt with, even if there was nothing to do, as
  // when the verify end arrives without a profile.
  switch (message) {
    case kVerifyEndMessage:
      if (lbc_profile_) lbc_profile_->SetVerifyEnd();
      return true;
    case kEditEventMessage:
      // click() does nothing while the button is disabled, so the message cannot start a command
      // the user could not start.
      BitBtn6->click();
      return true;
    case kShowPanelsMessage:
      ShowMainPanels(arg1);
      return true;
    case kNewBarsMessage:
      // The cycles are recalculated when the box is ticked and a hook is installed; the repaint
      // below follows in either case.
      if (CheckBox7->isChecked())
        if (const auto& recalculate = MainWindowHooks().RecalculateNaturalCycles) recalculate();
      RepaintPanels();
      return true;
    default:
      return false;
  }
}
