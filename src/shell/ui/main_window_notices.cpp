// The notifications the main window answers itself (repaint requests, the
// ZezudUvovuv lists, dialog requests, the Auto Break Inspector and the
// model-window protocol 1374) and the status line's train/test and
// correction captions.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/chart/calculation_settings.h"
#include "astro_kernel/time/trade_time.h"
#include "foundation/program/main_window_controls.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/price_index_frame.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/indicators/indicator_memory.h"
#include "price/source/data_source.h"
#include "price/ui/download_dialog.h"
#include "price/ui/main_indicator.h"
#include "shell/model_requests.h"
#include "shell/notifications.h"
#include "shell/ui/event_editor_hooks.h"
#include "shell/ui/main_window.h"
#include "shell/ui/main_window_hooks.h"

using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

namespace {

// The notifications of this window's own group.
constexpr int kZezudUvovuvListsMessage = 1343;
constexpr int kModelButtonsMessage = 1362;
constexpr int kStrategyListMessage = 1368;
constexpr int kAutoBreakInspectorMessage = 1369;
constexpr int kCurrentMomentMessage = 2348;
constexpr int kEventsModelMessage = 1404;
constexpr std::intptr_t kBradleyOnClipboard = 100;
// Show the events clipboard's window.
constexpr int kShowEventsClipboardMessage = 1411;
// A model placed in the ZezudUvovuv page, the events clipboard made its
// model; the two numbers between them are answered and do nothing.
constexpr int kModelToZezudUvovuvMessage = 1376;
constexpr int kClipboardToZezudUvovuvMessage = 1378;
constexpr int kUnusedModelMessage1 = 1375;
constexpr int kUnusedModelMessage2 = 1377;
// The "Random LBC" window asks for one step.
constexpr int kRandomLbcStepMessage = 1425;

// 1363 with 1000: the data-feed frames ask for the price-history source.
constexpr std::intptr_t kChooseSourceRequest = 1000;

// Remembers the selected entry, refills the box and selects the entry again
// (the first when none was selected).
void RefillKeepingSelection(QComboBox& box, const std::vector<std::string>& items) {
  // The position is kept, not the text, so if the names change order the selection lands on a
  // different entry. It has to be read before clear(), which resets it to -1. With entry 4
  // selected and only three new items, 4 is outside 0 to 2 and the first entry is taken; an empty
  // list leaves nothing selected.
  const int selected = box.currentIndex();
  box.clear();
  for (const std::string& item : items) box.addItem(ToQt(item));
  if (box.count() > 0) box.setCurrentIndex(selected >= 0 && selected < box.count() ? selected : 0);
}

}  // namespace

namespace pendrel {

// The one shared set of hooks, built on the first call and handed out by reference, so what one
// caller installs every later caller sees.
TEventEditorHooks& EventEditorHooks() {
  static TEventEditorHooks hooks;
  return hooks;
}

}  // namespace pendrel

// True means the number belongs to this window, not that something happened: a message whose hook
// is not installed, or whose code is unknown to its handler, still counts as answered.
bool TForm1::MainWindowNotice(int message, std::intptr_t arg1, std::intptr_t arg2) {
  switch (message) {
    case kZezudUvovuvListsMessage:
      RefreshZezudUvovuvLists();
      return true;
    case pendrel::kRepaintMessage:
    case kModelButtonsMessage:
    case kStrategyListMessage:
      RepaintPanels();
      return true;
    case kCurrentMomentMessage:
      CurrentMomentChanged();
      return true;
    case pendrel::kZigzagDialogMessage:
      OpenDialogRequest(arg1);
      return true;
    case kAutoBreakInspectorMessage:
      ShowAutoBreakInspector(arg2);
      return true;
    case kModelWindowMessage:
      ModelWindowNotice(arg1, arg2);
      return true;
    case kEventsModelMessage:
      EventsModelMessage(arg1);
      return true;
    case pendrel::kNNModelRequestMessage:
      if (const auto& build = pendrel::MainWindowHooks().NeuralNetModelRequest)
        build(*this, arg1, arg2);
      return true;
    case pendrel::kIndicatorPreviewMessage:
      ApplyIndicatorPreview();
      return true;
    case kShowEventsClipboardMessage:
      if (const auto& show = pendrel::MainWindowHooks().ShowEventsClipboard) show(*this);
      return true;
    case kModelToZezudUvovuvMessage:
      ModelToZezudUvovuv(arg1);
      return true;
    case kClipboardToZezudUvovuvMessage:
      ClipboardToZezudUvovuv(arg1, arg2);
      return true;
    // Answered here so that they do not reach the handlers tried under default.
    case kUnusedModelMessage1:
    case kUnusedModelMessage2:
      return true;
    case kRandomLbcStepMessage:
      if (const auto& step = pendrel::MainWindowHooks().RandomLbcStep) step(*this, arg1);
      return true;
    default:
      // The handlers are tried from left to right and the first that returns true ends the search,
      // so their order decides who gets a number that two of them know. False goes back only when
      // all three decline.
      return LbcViewNotice(message, arg1) || ZarNotice(message, arg1, arg2) ||
             NavigationNotice(message);
  }
}

// Codes other than 100 are dropped without a trace, as is 100 itself while no hook is installed.
void TForm1::EventsModelMessage(std::intptr_t code) {
  if (code != kBradleyOnClipboard) return;
  if (const auto& open = pendrel::MainWindowHooks().OpenBradleyOnEventsClipboard) open(*this);
}

// update() only queues a paint event, so several requests in a row end in one painting, after
// control has returned to the event loop.
void TForm1::RepaintPanels() {
  PaintBoxM->update();
  FlickerFreePaintBox1->update();
}

void TForm1::CurrentMomentChanged() {
  RepaintPanels();
  if (const auto& send = pendrel::MainWindowHooks().SendChartToCompanion) send(*this);
}

// The formula goes into Edit1 first because ComboBox4 takes its first entry from there; with no
// formula hook the text already in Edit1 is used. The extra entry shifts ComboBox4 by one against
// ComboBox2: the event at index 2 there stands at index 3 here.
void TForm1::RefreshZezudUvovuvLists() {
  if (const auto& formula = pendrel::EventEditorHooks().EventsEditorFormula)
    Edit1->setText(ToQt(formula()));
  std::vector<std::string> names;
  ModelEvents.FillNames(names, true);
  RefillKeepingSelection(*ComboBox2, names);
  // The formula first, then the events.
  names.insert(names.begin(), FromQt(Edit1->text()));
  RefillKeepingSelection(*ComboBox4, names);
  // The flag is cleared before the repaint is asked for, and a refresh that finds it already clear
  // causes no repaint.
  if (UleStripShown) {
    UleStripShown = 0;
    RepaintPanels();
  }
}

void TForm1::OpenDialogRequest(std::intptr_t code) {
  if (code == 100) {
    pendrel::EditZigzagSettings(font(), pendrel::SharedZigzagSettings(), &bar_table_->History());
  } else if (code == kChooseSourceRequest) {
    ChoosePriceDataSource();
  }
}

bool TForm1::ChoosePriceDataSource() {
  THistoryRange range{bar_table_->FirstMoment(), bar_table_->LastMoment()};
  // Passed by address, so the font needs a named local that lives until the call returns.
  const QFont shown = font();
  return pendrel::OpenPriceHistoryFile(range, bar_table_->History(), {},
                                       pendrel::ChosenDataSource(), &shown);
}

// Keeps one inspector per owner. The search covers hidden top-level windows too, so an inspector
// that was merely hidden comes back as it was, and a new one is made only when no window carries
// this owner.
void TForm1::ShowAutoBreakInspector(std::intptr_t owner) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* inspector = dynamic_cast<pendrel::TAutoBreakInspector*>(w);
    if (inspector != nullptr && inspector->OwnerIdentity == owner) {
      w->show();
      return;
    }
  }
  const auto& make = pendrel::EventEditorHooks().MakeAutoBreakInspector;
  if (!make) return;
  QWidget* made = make();
  auto* inspector = dynamic_cast<pendrel::TAutoBreakInspector*>(made);
  if (inspector == nullptr) return;
  made->setFont(font());
  // Without this mark the next request for the same owner would not find the window and would make
  // a second one.
  inspector->OwnerIdentity = owner;
  made->show();
}

void TForm1::ModelWindowNotice(std::intptr_t code, std::intptr_t argument) {
  // Done for every code, including those the switch passes over, so any notice from a model window
  // also refreshes the status line.
  UpdateStatusCaptions();
  switch (code) {
    case kLayoutPanelsCode:
      LayoutServePanels();
      break;
    case kRepaintCode:
      RepaintPanels();
      break;
    case kTakeMouseCode:
      // The argument is a window's address as a number. It is only compared with the existing
      // top-level windows and never turned back into a pointer, so a number that matches none of
      // them changes nothing. A window already marked as closing is passed over.
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<TPredictorFormActiveMouse*>(w);
        if (window == nullptr || window->Tag == kModelWindowClosingTag ||
            reinterpret_cast<std::intptr_t>(window) != argument)
          continue;
        // Only the planetary-picture time window works on the chart's mouse.
        if (auto* client = dynamic_cast<pendrel::TChartMouseClient*>(window)) {
          // The three hooks hold a bare pointer and do not keep the window alive, so they must be
          // cleared before it is destroyed.
          MouseUpHook = [client](Qt::MouseButton b, Qt::KeyboardModifiers k, int x, int y) {
            client->ChartMouseUp(b, k, x, y);
          };
          MouseDownHook = [client](Qt::MouseButton b, Qt::KeyboardModifiers k, int x, int y) {
            client->ChartMouseDown(b, k, x, y);
          };
          MouseMoveHook = [client](Qt::MouseButton b, Qt::KeyboardModifiers k, int x, int y) {
            client->ChartMouseMove(b, k, x, y);
          };
          MouseOwnerWindow() = window;
          MouseMode = 5;
        }
        pendrel::ProcessPendingMessages();
      }
      break;
    case kMouseBackCode:
      // The window that held the mouse holds it no more.
      ClearMouseHooks();
      MouseOwnerWindow() = nullptr;
      break;
    case kReleaseMouseToolCode:
      // Both buttons are released first, so at most one ends up pressed: 0 presses SpeedButton5, 1
      // presses SpeedButton6, and another value leaves both up.
      SpeedButton5->setChecked(false);
      SpeedButton6->setChecked(false);
      ClearMouseHooks();
      if (argument == 0) SpeedButton5->setChecked(true);
      if (argument == 1) SpeedButton6->setChecked(true);
      break;
    default:
      // 101 the model windows answer themselves.
      break;
  }
}

void TForm1::UpdateStatusCaptions() {
  const pendrel::TTime_Set& history = bar_table_->History();
  // The profile exists only from late in FormShow until FormClose drops it, and notices can arrive
  // outside that span; -1 then leaves the caption blank. With k = 700 and n = 1000 the text is "
  // 700 train/300 test (1000)".
  const std::int32_t k = lbc_profile_ ? lbc_profile_->LbcBarIndex() : -1;
  const std::int32_t n = history.BarCount();
  StatusPanels[3]->setText(k == -1
                               ? QString()
                               : ToQt(" " + std::to_string(k) + " train/" + std::to_string(n - k) +
                                      " test (" + std::to_string(n) + ")"));
  // Indexed by a comparison with zero, so any nonzero setting reads as ON and the index stays 0 or
  // 1.
  static constexpr const char* kOnOff[] = {"OFF", "ON"};
  const pendrel::CalculationSettings& settings = pendrel::Calculation();
  std::string frame;
  pendrel::TimeFrameText(history.TradeTime, 1, frame);
  StatusPanels[5]->setText(ToQt(std::string("Parallax(") + kOnOff[settings.ParalaksDetect != 0] +
                                ") Aberration(" + kOnOff[settings.UseVLight != 0] + ") " + frame));
}

// The mode is 1 or 0 by CheckBox1 alone, and 3 or 2 when CheckBox5 is checked and a diagram is
// possible. An installed hook decides that in place of ModelHasDiagramEvents, and neither is asked
// while CheckBox5 is clear.
void TForm1::CheckBox1Click() {
  LowerPanelMode = CheckBox1->isChecked() ? 1 : 0;
  const auto& diagram = pendrel::MainWindowHooks().ZezudUvovuvDiagramPossible;
  if (CheckBox5->isChecked() && (diagram ? diagram() : ModelHasDiagramEvents()))
    LowerPanelMode = CheckBox1->isChecked() ? 3 : 2;
  RepaintPanels();
}
