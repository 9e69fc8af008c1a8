#pragma once
// RunMacroCommand: one RunMacro line of a solution script, for the runner
// (scripts/ui/solution_runner.h). The commands open, set up, train, rank
// and close the spectrum and neural-net windows; they reach the windows
// through the shell's script interfaces (shell/script_model_windows.h),
// and act on a window of the run only while it is alive.
//
// The ranking commands and the control-r report are here too: they rank
// every open neural-net window (in the order the windows were made) by its
// control r.
#include <QPointer>
#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "scripts/ui/solution_runner.h"
#include "shell/script_model_windows.h"
#include "shell/ui/solution_commands.h"

class QWidget;
class TForm1;
class TServePanel;

namespace pendrel {

// One trained net's control-r results (NN_CALCULATE_CONTROL_R).
struct TModelInfo {
  std::string Name;    // the service panel's caption, at most 50 characters
  std::string Target;  // the net's first output, at most 50 characters
  double NNWhole = 1e10;
  double NNFirstHalf = 1e10;
  double NNSecondHalf = 1e10;
  double LinWhole = 1e10;
  double LinFirstHalf = 1e10;
  double LinSecondHalf = 1e10;
  std::int32_t PointsWhole = 0;
  std::int32_t PointsFirstHalf = 0;
  std::int32_t PointsSecondHalf = 0;
  // Empty once the window has closed.
  QPointer<QWidget> Window;
};

// The open neural-net windows, in the order they were made.
std::vector<QPointer<QWidget>> OpenNeuralNetWindows();

// The caption of a model window's service panel (the window's caption
// without a panel), and a new one for the panel, the window and the net's
// model name (at most 50 characters).
std::string ModelCaption(QWidget& window);
void SetModelCaption(QWidget& window, const std::string& text);
// The service panel of a model window; null for another window.
TServePanel* ServePanelOf(QWidget& window);
// Frees a window of the run (after the current event); a registered one
// is no longer registered.
void FreeRunWindow(QWidget* window);

void RunMacroCommand(TSolutionRun& run, const std::string& line);

// The ranking commands.
void CalculateControlRInfo(TSolutionRun& run);
void RankNetsByControlR(TForm1& main_window, std::ostream* report);
void ShowBestNetOnly(TForm1& main_window);
void KeepBestAndWorstNets(TForm1& main_window);
void DropWeakModelInfo();
void WriteControlRReport(TForm1& main_window);
void TrainAllNNWindows(std::int32_t steps);

// True, after telling the user to stop it, while a neural net trains.
bool IsNeuralNetTraining();

// Fills the runner's macro hooks (the commands and the built-in macros)
// and the main window's training test.
void RegisterMacroCommands();

}  // namespace pendrel
