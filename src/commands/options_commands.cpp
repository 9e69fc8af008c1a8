/*
 * Adds the small commands of the main window's menus and carries them out. InstallOptionsCommands
 * needs a window whose menus already exist; it joins each item to a handler here or to a dialog
 * slot of ShellDialogs(), and an item that depends on a slot or on price bars also gets a test
 * that decides whether it is offered. The handlers take the bar table from the window they are
 * given and the ephemeris from ProgramFastEphemeris(). Only the help address is kept here between
 * calls.
 */
#include "commands/options_commands.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QPointer>
#include <functional>

#include "astro_events/fast_ephemeris/compact_ephemeris.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "commands/command_controls.h"
#include "foundation/files/program_files.h"
#include "foundation/program/main_window_controls.h"
#include "foundation/program/notifications.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/report_frame.h"
#include "foundation/ui/help_viewer.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "price/history/price_history.h"
#include "shell/notifications.h"
#include "shell/state_rules/solution_defaults.h"
#include "shell/ui/about_box.h"
#include "shell/ui/dialog_hooks.h"
#include "shell/ui/main_window.h"

namespace pendrel {

// One instance, made at the first call and shared by its callers; an Address written through this
// reference is what the next HelpOnline1Click opens.
TOnlineHelpSettings& OnlineHelpSettings() {
  static TOnlineHelpSettings settings;
  return settings;
}

std::string OnlineHelpAddress() {
  const std::string& address = OnlineHelpSettings().Address;
  return address.empty() ? ReportFrame().site_address : address;
}

void RectreateFastEphemersis1Click(TForm1&) {
  ProgramFastEphemeris().BuildDefault();
}

void CustomizeObjects1Click(TForm1& window) {
  const auto& show = ShellDialogs().ShowCustomizeObjectsDialog;
  if (!show) return;
  show(window.font());
  // Read before the broadcast and the refresh click, so the reason shown below depends on the
  // table as the dialog left it, whatever those two steps do to it.
  const bool was_filled = window.BarTable().BarsFilled;
  // The open models were computed with the old objects.
  BroadcastToFormsAndWait(kModelsInvalidMessage, 1, 0);
  ProcessPendingMessages();
  // The button is looked up by name; without one the refresh is skipped, and click() does nothing
  // on a disabled button.
  if (auto* refresh = window.findChild<QAbstractButton*>("SpeedButton37")) refresh->click();
  if (was_filled)
    window.ShowCalculateReason("The added objects were edited: calculate the table again.");
  if (Program().PD_Use_Fast_Ephemeris &&
      platform::MessageBox(kRecreateFastEphemerisQuestion, "", platform::MsgButtons::YesNo) ==
          platform::mrYes)
    ProgramFastEphemeris().BuildDefault();
}

void SaveChartasText1Click(TForm1& window) {
  const TTime_Set& history = window.BarTable().History();
  const std::optional<std::string> chosen = platform::SaveFileDialog(
      "Save Chart as Text", ProgramFilePath(""), "Text files (*.txt);;All files (*)");
  if (!chosen || chosen->empty()) return;
  if (!history.WriteAsciiFile(*chosen, 0, false, true))
    platform::MessageBox("Can not write file " + *chosen);
}

void HelpOnline1Click(TForm1&) {
  const std::string address = OnlineHelpAddress();
  if (address.empty()) {
    platform::MessageBox(kNoHelpAddressMessage, "Help Online", platform::MsgButtons::Ok,
                         platform::MsgIcon::Information);
    return;
  }
  ShowHtmlHelp(address, false, 1);
}

void About1Click(TForm1& window) {
  TAboutTexts texts;
  texts.ProductName = "Pendrel";
  texts.Version = BuildText();
  std::erase(texts.Version, '(');
  std::erase(texts.Version, ')');
  const TTime_Set& history = window.BarTable().History();
  // Without bars the memory line is neither computed nor shown, and Memory stays empty.
  texts.ShowMemory = history.BarCount() > 0;
  if (texts.ShowMemory) {
    // What the bars and the per-bar charts take.
    texts.Memory = AboutMemoryLine(history.BarCount(), DynamicBarCount());
  }
  // The QPointer turns null if the box is destroyed while its modal loop runs, and deleting null
  // does nothing, so the box cannot be freed twice.
  QPointer<TTPD_About> box = MakeAboutBox(texts, &window);
  box->setFont(window.font());
  platform::ExecModal(*box);
  delete box.data();
}

void InstallOptionsCommands(TForm1& w) {
  TForm1* window = &w;
  const auto wire = [&w](QAction* item, std::function<void()> command,
                         std::function<bool()> available = {}) {
    QObject::connect(item, &QAction::triggered, &w, std::move(command));
    MarkCommandBuilt(*item, std::move(available));
  };
  // "Customize Objects" stands first in "Options"; the rest follow it.
  QMenu* options = w.Options1;
  // Stays null when "Customize Objects" is missing or last; insertAction with a null anchor
  // appends, so the items then go to the end of the menu.
  QAction* after_objects = nullptr;
  const QList<QAction*> items = options->actions();
  if (const qsizetype at = items.indexOf(w.CustomizeObjects1); at >= 0 && at + 1 < items.size())
    after_objects = items[at + 1];
  const auto options_item = [&](const char* name, const char* caption) {
    QAction* item = CommandMenuItem(options, name, caption);
    // Taken out and put back before the same anchor, so the items end up in the order of the calls
    // below: "Recreate Fast Ephemeris", "Customize Aspects", "Orbis Figure".
    options->removeAction(item);
    options->insertAction(after_objects, item);
    return item;
  };
  wire(options_item("RectreateFastEphemersis1", "Recreate Fast Ephemeris"),
       [window] { RectreateFastEphemersis1Click(*window); });
  // The test looks at the slot when it is called, not now, so a dialog registered after this
  // installation still counts.
  wire(
      w.CustomizeObjects1, [window] { CustomizeObjects1Click(*window); },
      [] { return static_cast<bool>(ShellDialogs().ShowCustomizeObjectsDialog); });
  wire(
      options_item("CostomizeAspects1", "Customize Aspects"),
      [window] { ShellDialogs().ShowOrbsDialog(window->font()); },
      [] { return static_cast<bool>(ShellDialogs().ShowOrbsDialog); });
  wire(
      options_item("OrbisFigure1", "Orbis Figure"),
      [] { ShellDialogs().ShowAspectStrengthDialog(); },
      [] { return static_cast<bool>(ShellDialogs().ShowAspectStrengthDialog); });
  wire(
      CommandMenuItem(w.Tools1, "SynchronizeyoucomputerwithInternet1",
                      "Synchronize your computer with Internet Time"),
      [] { ShellDialogs().SynchronizeComputerClock(); },
      [] { return static_cast<bool>(ShellDialogs().SynchronizeComputerClock); });
  QAction* help = CommandMenuItem(w.Help1, "HelpOnline1", "Help Online");
  w.Help1->removeAction(help);
  w.Help1->insertAction(w.SupportingLine1, help);
  wire(help, [window] { HelpOnline1Click(*window); });
  QObject::connect(w.About1, &QAction::triggered, &w, [window] { About1Click(*window); });
  wire(
      CommandMenuItem(w.PopupMenu8, "SaveChartasText1", "Save Chart as Text"),
      [window] { SaveChartasText1Click(*window); },
      [window] { return window->BarTable().History().BarCount() > 0; });
}

}  // namespace pendrel
