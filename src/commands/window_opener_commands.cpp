/*
 * Each control of the main window is connected to a free function that opens one window or starts
 * one program, and several controls may share a function. The functions differ in how long their
 * window lives: the price information and natal windows are reused, while the daily aspects window
 * is made anew on each click. The main window is the context of the connections, so they end with
 * it.
 */
#include "commands/window_opener_commands.h"

#include <QAbstractButton>
#include <QAction>
#include <QPushButton>
#include <QToolButton>
#include <initializer_list>
#include <string>

#include "foundation/files/ini_file.h"
#include "foundation/files/program_files.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "shell/state_rules/companion_programs.h"
#include "shell/ui/event_editor_hooks.h"
#include "shell/ui/info_windows.h"
#include "shell/ui/main_window.h"
#include "shell/ui/view_options_window.h"
#include "shell/ui/window_registry.h"

namespace pendrel {

namespace {

constexpr char kNatalWheelClass[] = "RUR_Natal";
constexpr char kDailyAspectsClass[] = "TD_History";

}  // namespace

void SpeedButton26Click(TForm1& window) {
  ShowMainWindowView(window);
}

void SpeedButton17Click(TForm1& window) {
  // A reference to the main window's own guarded pointer, so the assignment below is remembered
  // for the next click. Once the window is destroyed the pointer reads null, and the next click
  // makes a new one.
  QPointer<RUR_S18>& info = window.PriceDataInformationWindow();
  if (info) {
    info->show();
    info->raise();
    return;
  }
  info = ShowPriceDataInformation(window.BarTable(), window.font());
}

void SpeedButton34Click(TForm1& window) {
  // The window the start made, else one of the main window's own.
  QWidget* natal = StartupWindow("SS_Natal");
  if (natal == nullptr) {
    natal = window.findChild<QWidget*>(kNatalWheelClass, Qt::FindDirectChildrenOnly);
    if (natal == nullptr) natal = CreateWindowOfClass(kNatalWheelClass, &window);
    if (natal == nullptr) return;
    // The search above goes by object name, so this name lets the next click find the window
    // instead of making another.
    natal->setObjectName(kNatalWheelClass);
  }
  natal->setFont(window.font());
  natal->show();
  natal->raise();
}

void SpeedButtonDailyAspectsClick(TForm1& window) {
  QWidget* daily = CreateWindowOfClass(kDailyAspectsClass);
  if (daily == nullptr) return;
  daily->setFont(window.font());
  daily->show();
  daily->raise();
}

void BitBtn6Click(TForm1& window) {
  // With no editor hook installed the click does nothing.
  if (const auto& open = EventEditorHooks().OpenEventsModelEditor) open(window);
}

bool StartCompanionProgram(int which) {
  const TBigIniFile settings(ProgramFilePath("") + IniFileName());
  // Only 1 selects the server key; 0 or another number reads the program key. The same number
  // later chooses the arguments.
  const std::string name = settings.ReadString(
      kCompanionSection, which == 1 ? kCompanionServerKey : kCompanionProgramKey, "");
  const std::string path = CompanionProgramPath(ProgramFilePath(""), name);
  if (path.empty()) {
    platform::MessageBox("No companion program is set up.");
    return false;
  }
  if (!platform::StartProgram(path, CompanionProgramArguments(which))) {
    platform::MessageBox("The program " + path + " could not be started.");
    return false;
  }
  return true;
}

void InstallWindowOpenerCommands(TForm1& window) {
  TForm1* w = &window;
  QObject::connect(w->SpeedButton26, &QToolButton::clicked, w, [w] { SpeedButton26Click(*w); });
  QObject::connect(w->MainWindowView1, &QAction::triggered, w, [w] { SpeedButton26Click(*w); });
  QObject::connect(w->SpeedButton17, &QToolButton::clicked, w, [w] { SpeedButton17Click(*w); });
  QObject::connect(w->PriceDataInformation1, &QAction::triggered, w,
                   [w] { SpeedButton17Click(*w); });
  QObject::connect(w->SpeedButton34, &QToolButton::clicked, w, [w] { SpeedButton34Click(*w); });
  QObject::connect(w->SpeedButtonDailyAspects, &QToolButton::clicked, w,
                   [w] { SpeedButtonDailyAspectsClick(*w); });
  // The list needs one element type, so the buttons are held as QAbstractButton, the class that
  // declares clicked.
  for (QAbstractButton* b :
       std::initializer_list<QAbstractButton*>{w->BitBtn6, w->SpeedButton19, w->SpeedButton59})
    QObject::connect(b, &QAbstractButton::clicked, w, [w] { BitBtn6Click(*w); });
  // The result can be dropped, because a failed start has already been reported to the user.
  QObject::connect(w->AstrologyProgram1, &QAction::triggered, w, [] { StartCompanionProgram(0); });
  QObject::connect(w->AstrologyProgram2, &QAction::triggered, w, [] { StartCompanionProgram(1); });
}

}  // namespace pendrel
