/*
 * Installation ties menu items and buttons to free functions that take the main window, most of
 * them with a test that tells whether the command can be offered. The functions follow three
 * patterns: bring back a window the start-up made, build one by class name through the window
 * registry, or run a dialog modally. Windows are looked up again at the click, not remembered from
 * installation, and a lookup that finds nothing ends the command quietly. Windows that need the
 * model receive the main window's links and font in a hand-over before they are shown.
 */
#include "commands/tool_window_commands.h"

#include <QAbstractButton>
#include <QAction>
#include <QLayout>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include "commands/command_controls.h"
#include "foundation/files/program_files.h"
#include "foundation/program/main_window_controls.h"
#include "foundation/program/notifications.h"
#include "foundation/ui/named_controls.h"
#include "foundation/ui/text_printing.h"
#include "foundation/ui/window_services.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/os.h"
#include "price/ui/data_feed_window.h"
#include "shell/notifications.h"
#include "shell/ui/main_window.h"
#include "shell/ui/main_window_hooks.h"
#include "shell/ui/window_registry.h"

namespace pendrel {
namespace {

// Null is accepted, so callers can pass a lookup's result straight in. For a window that is
// already visible show() changes nothing, and raise() is what brings it out from behind the
// others.
void ShowAgain(QWidget* window) {
  if (window == nullptr) return;
  window->show();
  window->raise();
}

// Gives back a test, not an answer: the lookup runs whenever the test is called, so a window made
// after installation still counts. The lambda keeps only the pointer, so form_name must outlive
// it, as the header's constants do.
std::function<bool()> StartupWindowMade(const char* form_name) {
  return [form_name] { return StartupWindow(form_name) != nullptr; };
}

}  // namespace

void SpectrumCommittee1Click(TForm1&) {
  ShowAgain(StartupWindow(kSpectrumCommitteeForm));
}

void CurrentInformation1Click(TForm1&) {
  ShowAgain(StartupWindow(kCurrentInfoForm));
}

void Clipboard1Click(TForm1& window) {
  QWidget* clipboard = StartupWindow(kEventsClipboardForm);
  if (clipboard == nullptr) return;
  // The hand-over is repeated on every call, so a window that stayed open gets the present links
  // and font. One that takes no hand-over is simply shown.
  if (auto* receiver = dynamic_cast<TWindowHandOverReceiver*>(clipboard)) {
    TWindowHandOver hand_over;
    hand_over.Links = window.ModelWindowLinks();
    hand_over.Font = window.font();
    receiver->TakeHandOver(hand_over);
  }
  ShowAgain(clipboard);
}

void SpeedButtonDataFeedingClick(TForm1&) {
  TWW_DataFeed* feed = DataFeedWindow().data();
  if (feed == nullptr) return;
  // Placed before it is shown, so that it appears at its new position; an open window also moves
  // to the pointer on each click.
  PlaceNearCursor(*feed, true, true);
  ShowAgain(feed);
}

void BitBtn8Click(TForm1& window) {
  QWidget* objects = StartupWindow(kUserObjectsForm);
  if (objects == nullptr) return;
  if (platform::ExecModal(*objects) != platform::mrOk) return;
  // The order matters: the forms are told first, then the queue is emptied, and only then is the
  // view refreshed, so the refresh follows whatever the broadcast set off. Leaving the dialog
  // without OK skips all three steps.
  BroadcastToFormsAndWait(kModelsInvalidMessage, 1, 0);
  ProcessPendingMessages();
  // The button is found by its object name and the step is skipped without it; click() also does
  // nothing while the button is disabled.
  if (auto* refresh = window.findChild<QAbstractButton*>("SpeedButton37")) refresh->click();
}

void Help2Click(TForm1&) {
  // The search ignores letter case because some file systems tell "PD_PD.HTM" from "pd_pd.htm".
  // The path that was found is the one opened, and an empty result means there is no such file.
  const std::string page = platform::FindFileIgnoringCase(ProgramFilePath("Help") + kHelpPage);
  if (page.empty()) {
    platform::MessageBox("The help page " + ProgramFilePath("Help") + kHelpPage +
                             " is missing: it is installed with the program; install it again.",
                         "Help", platform::MsgButtons::Ok, platform::MsgIcon::Warning);
    return;
  }
  if (!platform::OpenDocument(page))
    platform::MessageBox("No program of the desktop opens the help page " + page + ".", "Help",
                         platform::MsgButtons::Ok, platform::MsgIcon::Warning);
}

void StatisticInformation1Click(TForm1& window) {
  TWindowHandOver hand_over;
  hand_over.Links = window.ModelWindowLinks();
  hand_over.Font = window.font();
  QWidget* made = CreateWindowOfClass(kStatisticsClass, hand_over);
  if (made == nullptr) return;
  // The window may be destroyed while its modal loop runs. The guarded pointer is then null and
  // deleting it does nothing, where the plain pointer would be deleted twice.
  const QPointer<QWidget> statistics = made;
  made->setFont(hand_over.Font);
  platform::ExecModal(*made);
  delete statistics.data();
}

void BitBtn13Click(TForm1& window) {
  QWidget* info = StartupWindow(kInformationWindowForm);
  if (info == nullptr) return;
  info->setFont(window.font());
  ShowAgain(info);
}

void BitBtn46Click(TForm1& window) {
  QWidget* manager = CreateWindowOfClass(kFileManagerClass, &window);
  if (manager == nullptr) return;
  manager->setFont(window.font());
  manager->show();
}

void BitBtn14Click(TForm1& window) {
  // One fast view serves the main window; the button shows it again.
  QWidget* view = platform::FindWindowByClass(kFastViewClass);
  // Links and font are handed over only when the view is made; a view found by its class is shown
  // again as it stands.
  if (view == nullptr) {
    TWindowHandOver hand_over;
    hand_over.Links = window.ModelWindowLinks();
    hand_over.Font = window.font();
    view = CreateWindowOfClass(kFastViewClass, hand_over, &window);
  }
  ShowAgain(view);
}

void PrintSetup1Click(TForm1&) {
  platform::PrintDialog(ProgramPrinter());
}

void InstallToolWindowCommands(TForm1& w) {
  TForm1* window = &w;
  // The control must not be null, since it is dereferenced for the marking. Its type decides the
  // signal: triggered for a menu item, clicked for a button. The main window is the context
  // object, so Qt drops the connections when it is destroyed.
  const auto wire = [&w](QObject* control, std::function<void()> command,
                         std::function<bool()> available = {}) {
    if (auto* item = qobject_cast<QAction*>(control))
      QObject::connect(item, &QAction::triggered, &w, command);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
      QObject::connect(button, &QAbstractButton::clicked, &w, command);
    MarkCommandBuilt(*control, std::move(available));
  };
  wire(
      CommandMenuItem(w.Tools1, "SpectrumCommittee1", "Spectrum Committee"),
      [window] { SpectrumCommittee1Click(*window); }, StartupWindowMade(kSpectrumCommitteeForm));
  wire(
      CommandMenuItem(w.Tools1, "Clipboard1", "Events Clipboard Content"),
      [window] { Clipboard1Click(*window); }, StartupWindowMade(kEventsClipboardForm));
  // This window is made anew for each click, so the test asks whether its class is registered, not
  // whether a window exists.
  wire(
      CommandMenuItem(w.Tools1, "StatisticInformation1", "Statistic Information"),
      [window] { StatisticInformation1Click(*window); },
      [] { return WindowClassRegistered(kStatisticsClass); });
  MainWindowHooks().ShowEventsClipboard = [](TForm1& main) { Clipboard1Click(main); };
  QAction* info = CommandMenuItem(w.View1, "CurrentInformation1", "Current Information");
  // Beside the other windows of the "View" menu.
  w.View1->removeAction(info);
  // insertAction puts the item directly before PriceDataInformation1. Removing it from the menu
  // only detached it, so the pointer is still valid.
  w.View1->insertAction(w.PriceDataInformation1, info);
  wire(
      info, [window] { CurrentInformation1Click(*window); }, StartupWindowMade(kCurrentInfoForm));

  QToolButton* feed =
      CommandButton(w.Panel3, "SpeedButtonDataFeeding", "Data Feeding", "Data Feeding");
  InsertAfter(w.Panel3, w.SpeedButtonChartPanel, feed);
  wire(
      feed, [window] { SpeedButtonDataFeedingClick(*window); },
      [] { return DataFeedWindow() != nullptr; });

  QPushButton* objects = NewNamedButton(w.TabSheet2, "BitBtn8", "Options");
  if (QLayout* page = w.TabSheet2->layout()) page->addWidget(objects);
  wire(
      objects, [window] { BitBtn8Click(*window); }, StartupWindowMade(kUserObjectsForm));

  // The ZezudUvovuv page's "Info" and "File Manager".
  wire(
      w.BitBtn13, [window] { BitBtn13Click(*window); }, StartupWindowMade(kInformationWindowForm));
  wire(
      w.BitBtn46, [window] { BitBtn46Click(*window); },
      [] { return WindowClassRegistered(kFileManagerClass); });

  wire(
      w.BitBtn14, [window] { BitBtn14Click(*window); },
      [] { return WindowClassRegistered(kFastViewClass); });

  wire(w.Help2, [window] { Help2Click(*window); });
  wire(w.PrintSetup1, [window] { PrintSetup1Click(*window); });
  // No rule governs these two.
  w.Help2->setEnabled(true);
  w.PrintSetup1->setEnabled(true);
}

}  // namespace pendrel
