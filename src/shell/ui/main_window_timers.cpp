// The main window's state updates: the commands enabled or shown by the
// facts of shell/main_window_rules.h every 300 ms, the data-feed panel, the
// companion program's connection every second, the free memory every five
// seconds, the floating controls on resize, and the chart link.
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QSet>
#include <QTabWidget>
#include <QToolButton>

#include "astro_events/per_bar/chart_selection.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/files/program_files.h"
#include "foundation/program/main_window_controls.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "platform/message_socket.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"
#include "price/history/price_history.h"
#include "price/ui/data_feed_window.h"
#include "shell/chart_link.h"
#include "shell/main_window_rules.h"
#include "shell/run_options.h"
#include "shell/ui/dialog_hooks.h"
#include "shell/ui/main_window.h"
#include "shell/ui/main_window_hooks.h"
#include "shell/ui/window_registry.h"

using namespace pendrel;

namespace {

// Runs the resize handler when the window or its chart changes size.
class TResizeFilter : public QObject {
 public:
  TResizeFilter(TForm1& window, QObject* parent) : QObject(parent), window_(window) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize) window_.FormResize();
    return false;
  }

 private:
  TForm1& window_;
};

// The controls of a window by name, menus and their items included; the
// controls of the window's own tool windows are theirs, not its. Breadth
// first: the panels a window hosts (a model's service panel, the neural
// net's view) have controls of the same names as the window's own, deeper
// down, and a rule meant for the window's "Calculate" box must not show or
// hide theirs.
void CollectControls(QObject* root, QHash<QString, QObject*>& found) {
  QList<QObject*> level{root};
  while (!level.isEmpty()) {
    QList<QObject*> next;
    for (QObject* parent : level)
      for (QObject* child : parent->children()) {
        const auto* widget = qobject_cast<QWidget*>(child);
        if (widget != nullptr && widget->isWindow() &&
            qobject_cast<const QMenu*>(widget) == nullptr)
          continue;
        const QString name = child->objectName();
        if (!name.isEmpty() && !found.contains(name)) found.insert(name, child);
        next.push_back(child);
      }
    level = std::move(next);
  }
}

void Apply(QObject* control, TControlProperty property, bool on) {
  // A command this build cannot run is never offered.
  if (property == TControlProperty::Enabled && !CommandAvailable(*control)) on = false;
  if (auto* menu = qobject_cast<QMenu*>(control)) control = menu->menuAction();
  if (auto* action = qobject_cast<QAction*>(control)) {
    if (property == TControlProperty::Enabled && action->property(kPendingCommand).toBool())
      on = false;
    if (property == TControlProperty::Enabled && action->isEnabled() != on) action->setEnabled(on);
    if (property == TControlProperty::Visible && action->isVisible() != on) action->setVisible(on);
    return;
  }
  auto* widget = qobject_cast<QWidget*>(control);
  if (widget == nullptr) return;
  if (property == TControlProperty::Enabled && widget->property(kPendingCommand).toBool())
    on = false;
  if (property == TControlProperty::Enabled && widget->isEnabled() != on) widget->setEnabled(on);
  if (property == TControlProperty::Visible && widget->isHidden() == on) widget->setVisible(on);
}

QWidget* TopLevelNamed(const QString& name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name) return w;
  return nullptr;
}

}  // namespace

void TForm1::BuildStateTimers() {
  Timer1 = new platform::TTimer(this);
  Timer1->SetInterval(300);
  Timer1->OnTimer = [this] { Timer1Timer(); };
  Timer2 = new platform::TTimer(this);
  Timer2->SetInterval(1000);
  Timer2->OnTimer = [this] { Timer2Timer(); };
  Timer3 = new platform::TTimer(this);
  Timer3->SetInterval(5000);
  Timer3->OnTimer = [this] { Timer3Timer(); };
  for (platform::TTimer* t : {Timer1, Timer2, Timer3}) t->SetEnabled(true);
  companion_ = std::make_unique<platform::TMessageSocketClient>();
  MainWindowHooks().SendChartToCompanion = [](TForm1& w) { w.SendChartToCompanion(); };
  auto* filter = new TResizeFilter(*this, this);
  installEventFilter(filter);
  PaintBoxM->installEventFilter(filter);
  // The first tick's states from the start.
  Timer1Timer();
}

void TForm1::Timer1Timer() {
  if (!bar_table_) return;
  const TTime_Set& history = bar_table_->History();
  TMainWindowFacts facts;
  facts.HistoryLoaded = history.BarCount() > 0;
  facts.TableFilled = bar_table_->BarsFilled;
  facts.AstroTools = pendrel::UseAstro();
  facts.ZarShown = UleStripShown != 0;
  facts.Page = PageControl1->currentIndex();
  facts.LockTimeBarDown = SpeedButton72->isChecked();
  facts.NeuralInfoShown = !PD_NN_InfoWindow1->isHidden();
  facts.IntervalStackCount = IntervalStack.Count();
  facts.PricePointerShown = PricePointerShown;
  facts.DataPointerShown = DataPointerShown;
  facts.TimeView = ViewMode == 0;
  QHash<QString, QObject*> own;
  CollectControls(this, own);
  QHash<QString, QHash<QString, QObject*>> others;
  const std::vector<TControlState> states = MainWindowControlStates(facts);
  for (const TControlState& state : states) {
    const QString name = QString::fromStdString(state.Name);
    QObject* control = nullptr;
    if (state.Window.empty()) {
      control = own.value(name);
    } else {
      const QString window = QString::fromStdString(state.Window);
      if (!others.contains(window)) {
        QHash<QString, QObject*>& found = others[window];
        if (QWidget* w = TopLevelNamed(window)) CollectControls(w, found);
      }
      control = others[window].value(name);
    }
    if (control != nullptr) Apply(control, state.Property, state.On);
  }
  // Controls no rule names follow their availability alone.
  QSet<QObject*> ruled;
  for (const TControlState& state : states)
    if (state.Window.empty() && state.Property == TControlProperty::Enabled)
      ruled.insert(own.value(QString::fromStdString(state.Name)));
  for (QObject* control : ControlsWithAvailability(*this))
    if (!ruled.contains(control)) Apply(control, TControlProperty::Enabled, true);
  if (!GroupBox1->isHidden()) GroupBox1->raise();
  // "First Trade Date" needs the chart-data dialog, which a higher layer
  // registers.
  const bool chart_dialog = static_cast<bool>(pendrel::ShellDialogs().EditChartData);
  if (SpeedButton4 != nullptr) SpeedButton4->setEnabled(chart_dialog);
  FirstTradeData1->setEnabled(chart_dialog);

  // Panel 4: the data feed's instrument and last bar.
  std::string text;
  try {
    const TWW_DataFeed* feed = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if ((feed = qobject_cast<TWW_DataFeed*>(w)) != nullptr) break;
    std::string last_bar;
    const bool running = feed != nullptr && feed->ActiveBarCount >= 0;
    if (running && history.BarCount() > 0)
      history.TimeToText(0, false, history.LastBarTime, false, true, false, last_bar);
    text = DataFeedPanelText(feed != nullptr, history.LoadedFileName, running, last_bar);
  } catch (...) {
    text.clear();
  }
  if (StatusPanels[4]->text() != kDownloadingText) StatusPanels[4]->setText(platform::ToQt(text));
}

void TForm1::Timer2Timer() {
  if (!companion_->Connected()) companion_->Connect(kCompanionSocketName);
  CompanionWindow = static_cast<std::uintptr_t>(companion_->Handle());
}

void TForm1::Timer3Timer() {
  ShowFreeMemory();
}

void TForm1::FormResize() {
  // 1. "Calculate" over the chart, a quarter down.
  const QPoint chart = PaintBoxM->mapTo(this, QPoint(0, 0));
  const int menu = MainMenu1->isVisible() ? MainMenu1->height() : 0;
  GroupBox1->move(chart.x() + (PaintBoxM->width() - GroupBox1->width()) / 2,
                  menu + (PaintBoxM->height() - GroupBox1->height()) / 4 + Panel3->height());
  // 2, 3.
  PaintBoxM->update();
  StatusPanels[0]->setText(platform::ToQt(ScaleText));
  // 4. The margin buttons and the zone button at the chart's right edge,
  // inside it: the chart starts right where the drawing-tool bar ends, so
  // a further 3 pixels would cut them at the chart area's edge.
  const int left = PaintBoxM->x() + PaintBoxM->width() - SpinButton1->width();
  const int top = Panel6->isVisible() ? Panel6->height() : 0;
  SpinButton1->move(left, top);
  BitBtn19->move(left, top + SpinButton1->height());
  SpinButton2->move(left, top + PaintBoxM->height() - SpinButton2->height());
  // The read-outs float over the chart where the mouse puts them; one not
  // placed yet stands at the chart's corner at the size of its text (none
  // while it has none), not over the second tool bar's first controls.
  for (QLabel* label : {StaticTextPricePointer, StaticTextDataPointer}) {
    if (PaintBoxM->geometry().contains(label->geometry())) continue;
    label->resize(label->text().isEmpty() ? QSize(0, 0) : label->sizeHint());
    label->move(PaintBoxM->pos());
  }
}

void TForm1::SendChartToCompanion() {
  // A failed write leaves the old file; the companion is told either way.
  WriteInterLinkFile(ProgramFilePath("") + kInterLinkFileName,
                     ChartSelectionTime(ProgramChartSelection()));
  ProcessPendingMessages();
  ProcessPendingMessages();
  if (CompanionWindow != 0) companion_->Send(kCompanionChartsWritten, 0);
  CompanionWindow = static_cast<std::uintptr_t>(companion_->Handle());
}
