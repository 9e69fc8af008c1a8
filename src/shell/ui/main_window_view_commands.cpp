// The main window's view buttons, "Refresh", the chart's mouse tools and the
// keyboard break: each a short sequence of steps over the plain navigation
// arithmetic of shell/state_rules.
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/program/program_flags.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "price/history/price_history.h"
#include "shell/state_rules/view_navigation.h"
#include "shell/state_rules/zar_layout.h"
#include "shell/ui/main_window.h"

using pendrel::TFindDynamic;
using pendrel::TTime_Set;
using pendrel::TViewRules;
using pendrel::TViewSpan;

bool TForm1::TimeRulesApply() const {
  return ViewMode == 0 || PageControl1->currentWidget() == TabSheet2;
}

TViewRules TForm1::NavigationRules() const {
  const TFindDynamic& table = BarTable();
  return TimeRulesApply() ? TViewRules{true, table.BarCount()}
                          : TViewRules{false, table.History().TimeAxis.Count()};
}

void TForm1::ApplyNavigatedView(const TViewSpan& view) {
  if (TimeRulesApply()) {
    IntervalStack.Push(ViewFirstSlot, ViewLastSlot);
    ApplyBarView(view.First, view.Last);
  } else {
    ApplyAxisView(view.First, view.Last);
  }
}

TViewSpan TForm1::NavigatedView() const {
  return TimeRulesApply() ? TViewSpan{ViewFirstSlot, ViewLastSlot}
                          : TViewSpan{ViewFirstIndex, ViewLastIndex};
}

void TForm1::SpeedButton8Click() {
  IntervalStack.Push(ViewFirstSlot, ViewLastSlot);
  ViewWholeTable(*this);
  RepaintPanels();
}

namespace {

// While the neural net's results panel is shown, the view buttons move its
// view instead: the click goes to the panel's own button of that name.
bool ClickedOnNeuralPanel(QWidget& panel_host, const char* button) {
  if (panel_host.isHidden()) return false;
  if (auto* own = panel_host.findChild<QToolButton*>(button)) own->click();
  return true;
}

}  // namespace

void TForm1::SpeedButton9Click() {
  if (ClickedOnNeuralPanel(*PD_NN_InfoWindow1, "SpeedButton4")) return;
  if (auto view = pendrel::NarrowView(NavigatedView(), NavigationRules(),
                                      pendrel::Program().ZoomAnchorPercent))
    ApplyNavigatedView(*view);
}

void TForm1::SpeedButton11Click() {
  if (ClickedOnNeuralPanel(*PD_NN_InfoWindow1, "SpeedButton5")) return;
  if (auto view = pendrel::ShiftViewLeft(NavigatedView(), NavigationRules()))
    ApplyNavigatedView(*view);
}

void TForm1::ShiftViewRight() {
  if (ClickedOnNeuralPanel(*PD_NN_InfoWindow1, "SpeedButton6")) return;
  if (auto view = pendrel::ShiftViewRight(NavigatedView(), NavigationRules()))
    ApplyNavigatedView(*view);
}

void TForm1::SpeedButton37Click() {
  CloseAllSolutions();
  BarTable().BarsFilled = false;
}

void TForm1::ResetZezudUvovuvResults() {
  UleStripShown = 0;
  UleResultState = 0;
  UleEventNames.clear();
  CheckBox2->setEnabled(bar_table_->BarsFilled && bar_table_->History().BarCount() > 0);
}

void TForm1::SetMouseMode(int mode) {
  ClearMouseHooks();
  MouseMode = mode;
  SpeedButton5->setChecked(mode == 0);
  SpeedButton6->setChecked(mode == 1);
  ReleaseDrawingToolButtons();
}

void TForm1::FormKeyPress(char32_t key) {
  if (pendrel::IsBreakKey(key)) pendrel::Program().GlobalBreakFlag = true;
  ++Tag;
}

void TForm1::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  // A release that a control passed on is not one on the bare window.
  if (event->button() == Qt::LeftButton && rect().contains(at) && childAt(at) == nullptr) ++Tag;
  TQoraFontForm::mouseReleaseEvent(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  // The window sees every key typed into it or its controls first. A key a
  // control leaves unused goes on to its parents through this filter again:
  // it is counted once, at the first of them.
  if (event->type() == QEvent::KeyRelease) {
    last_key_event_ = nullptr;
  } else if (event->type() == QEvent::KeyPress) {
    auto* widget = qobject_cast<QWidget*>(watched);
    auto* last = qobject_cast<QWidget*>(last_key_receiver_.data());
    const bool passed_on = event == last_key_event_ && last != nullptr && widget != nullptr &&
                           widget != last && widget->isAncestorOf(last);
    if (widget != nullptr && widget->window() == this && !passed_on) {
      last_key_event_ = event;
      last_key_receiver_ = watched;
      const QString text = static_cast<QKeyEvent*>(event)->text();
      FormKeyPress(text.isEmpty() ? U'\0' : text.toUcs4().value(0));
      MoveCursorByKey(static_cast<QKeyEvent*>(event)->key());
    } else if (passed_on) {
      last_key_receiver_ = watched;
    }
  }
  return TQoraFontForm::eventFilter(watched, event);
}

void TForm1::BuildCommands() {
  // "Narrow" stands between "Maximize" and "Un-Magnify"; "TMin / TMax"
  // and "Refresh" follow the view buttons.
  SpeedButton9 = MainWindowToolButton(Panel6, "SpeedButton9", "><", "Narrow viewed interval");
  SpeedButton12 = MainWindowToolButton(Panel6, "SpeedButton12", "TMin", "TMin / TMax");
  SpeedButton37 = MainWindowToolButton(Panel6, "SpeedButton37", "Refresh", "Refresh");
  if (auto* row = qobject_cast<QHBoxLayout*>(Panel6->layout())) {
    row->insertWidget(row->indexOf(SpeedButton8) + 1, SpeedButton9);
    row->insertWidget(row->indexOf(SpeedButton72) + 1, SpeedButton12);
    row->insertWidget(row->indexOf(SpeedButton12) + 1, SpeedButton37);
  }
  connect(SpeedButton8, &QToolButton::clicked, this, [this] { SpeedButton8Click(); });
  connect(SpeedButton9, &QToolButton::clicked, this, [this] { SpeedButton9Click(); });
  connect(SpeedButton10, &QToolButton::clicked, this, [this] { ShiftViewRight(); });
  connect(SpeedButton11, &QToolButton::clicked, this, [this] { SpeedButton11Click(); });
  connect(SpeedButton37, &QToolButton::clicked, this, [this] { SpeedButton37Click(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(SpeedButton5, &QToolButton::clicked, this, [this] { SetMouseMode(0); });
  connect(SpeedButton6, &QToolButton::clicked, this, [this] { SetMouseMode(1); });
  BuildZezudUvovuvCommands();
  BuildWindowCommands();
  BuildLbcCommands();
  BuildZarCommands();
  BuildNavigationCommands();
  BuildDrawingTools();
  BuildHistoryNotes();
  qApp->installEventFilter(this);
}
