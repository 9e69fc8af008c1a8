#pragma once
// The shell's window registry: which window classes of the higher
// subsystems exist in this build, and the windows the program keeps for its
// whole run.
//
// A subsystem above the shell registers one factory per window class name
// ("TWSp_Committee", "TWW_EdEv", ...) when the program starts; the shell and
// its commands make those windows by name and never link the subsystem. A
// class nobody registered makes no window: the start-up skips its row and
// the command that would open it does nothing (or is disabled).
//
// The start-up windows are kept by form name ("WSp_Committee"); each lives
// until FreeStartupWindows, and a command shows it again through
// StartupWindow. The references are guarded: a window deleted on its own
// leaves an empty reference, never a dangling one.
//
// A command hands the window it opens the hand-over (TWindowHandOver): a
// window that needs more than its factory's parent takes it through
// TWindowHandOverReceiver, before it is shown.
#include <QFont>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/chart/chart_record.h"
#include "shell/ui/model_window.h"

namespace pendrel {
class TScanList;
}

namespace pendrel {

// Makes one window of the class, owned by `parent` when one is given.
using TWindowFactory = std::function<QWidget*(QWidget* parent)>;

// A second registration of a name replaces the first; an empty factory
// removes the name.
void RegisterWindowClass(const std::string& class_name, TWindowFactory factory);
bool WindowClassRegistered(const std::string& class_name);
// A new window of the class (its object name still the factory's), or null
// when the class is not registered or its factory made none.
QWidget* CreateWindowOfClass(const std::string& class_name, QWidget* parent = nullptr);
// Every registered name, sorted.
std::vector<std::string> RegisteredWindowClasses();

// What the main window hands a window it opens: the model windows' links
// (which CreateModelWindow keeps on the window), and what some tool windows
// read besides.
struct TWindowHandOver {
  TModelWindowLinks Links;
  QFont Font;
  // False when code, not a menu item or button, opens the window (a
  // script, the annual-cycle command).
  bool FromControl = true;
  // A named per-bar series (the correlation window): bars 1 .. count at
  // 0 .. count - 1; the name at most 255 characters.
  std::string SeriesName;
  std::vector<double> Series;
  // The chart the main window shows the techniques for.
  std::int32_t ChartNumber = 0;
  // Copies of the program charts a tool window works on, and the year it
  // starts from.
  std::vector<TChartRec> Charts;
  std::int32_t Year = 0;
  // A technique list of the window's own, read afresh from the technique
  // file.
  std::shared_ptr<TScanList> Techniques;
  // The per-bar table's bar count and first and last moment as they are
  // now, and the mode a window is opened in.
  std::int32_t BarCount = 0;
  double FirstMoment = 0;
  double LastMoment = 0;
  std::int32_t Mode = 0;
  // The ZezudUvovuv page's formula edit.
  QPointer<QLineEdit> FormulaEdit;
};

// A window that a worksheet opens with its saved settings derives from
// this as well; the command says when each step comes.
class TWindowSettingsReceiver {
 public:
  virtual ~TWindowSettingsReceiver() = default;
  // The window is being opened from a file: before its settings are read.
  virtual void MarkOpenedFromFile() {}
  // The settings of the file (and its section, where the window keeps
  // several), applied to the window.
  virtual void LoadSettings(const std::string& file_name, const std::string& section) = 0;
  // Its calculate button, for the windows whose command runs the
  // calculation once the settings are in.
  virtual void ClickCalculate() {}
};

// A window that a worksheet saves derives from this as well: its settings
// into the file (and the second file, for a window that keeps two). False
// when it has nothing to write.
class TWindowSettingsWriter {
 public:
  virtual ~TWindowSettingsWriter() = default;
  virtual bool SaveSettings(const std::string& file_name, const std::string& second_file) = 0;
};

// A window that reads the hand-over derives from this as well.
class TWindowHandOverReceiver {
 public:
  virtual ~TWindowHandOverReceiver() = default;
  virtual void TakeHandOver(const TWindowHandOver& hand_over) = 0;
};

// A new window of the class that has taken the hand-over, not yet shown;
// null as CreateWindowOfClass.
QWidget* CreateWindowOfClass(const std::string& class_name, const TWindowHandOver& hand_over,
                             QWidget* parent = nullptr);

// Whether a control's command can run in this build: a control given a test
// is offered by the main window's state timer only while the test says yes
// (and its rules allow it). The test lives as long as the control.
void SetCommandAvailability(QObject& control, std::function<bool()> available);
// True for a control without a test.
bool CommandAvailable(const QObject& control);
// Controls that were given a test, among `root`'s children.
std::vector<QObject*> ControlsWithAvailability(const QObject& root);

// The form name of the ZezudUvovuv information window, which the main
// window's chart pick, its 'Info' and its 'Calculate' reach.
inline constexpr char kInformationWindowForm[] = "SS_S3";

// The start-up window of that form name, null when the start-up skipped it
// or it is gone.
QWidget* StartupWindow(const std::string& form_name);
// Keeps `window` under its form name (which becomes its object name); with
// `owned` the registry deletes it in FreeStartupWindows, otherwise its
// parent or its own accessor does. A name kept before names the new window
// from then on.
void AddStartupWindow(const std::string& form_name, QWidget* window, bool owned);
// The form names kept, in the order they were added.
std::vector<std::string> StartupWindowNames();
// Deletes the owned windows still alive, last added first, and forgets
// every name.
void FreeStartupWindows();
// At the end of the run, after the event loop: deletes, in the order they
// were made, the windows still open that are neither `main_window` nor a
// start-up window (a model window whose running work refused the close
// that the exit asked for), so that what they write as they go is kept.
void FreeWindowsLeftOpen(const QWidget* main_window);

// The registry's whole state, for tests to save and put back.
struct TWindowRegistryState {
  std::map<std::string, TWindowFactory> Factories;
  struct TKept {
    std::string FormName;
    QPointer<QWidget> Window;
    bool Owned = false;
  };
  std::vector<TKept> Startup;
};
TWindowRegistryState& WindowRegistryState();

}  // namespace pendrel
