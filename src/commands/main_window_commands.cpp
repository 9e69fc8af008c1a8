/*
 * Runs the installers of the command groups one after another on the same main window. No result
 * is looked at, so one group does not hold back the next. A second run would connect controls such
 * as SpeedButton13 twice, and one click would open two windows.
 */
#include "commands/main_window_commands.h"

#include "commands/analysis_window_commands.h"
#include "commands/annual_cycle_command.h"
#include "commands/main_chart_commands.h"
#include "commands/model_window_commands.h"
#include "commands/options_commands.h"
#include "commands/price_history_commands.h"
#include "commands/solution_window_commands.h"
#include "commands/tool_window_commands.h"
#include "commands/window_opener_commands.h"
#include "commands/worksheet_commands.h"

namespace pendrel {

void InstallMainWindowCommands(TForm1& window) {
  InstallPriceHistoryCommands(window);
  InstallModelWindowCommands(window);
  InstallToolWindowCommands(window);
  InstallAnnualCycleCommand(window);
  InstallAnalysisWindowCommands(window);
  InstallMainChartCommands(window);
  InstallWorksheetCommands(window);
  InstallOptionsCommands(window);
  InstallSolutionWindowCommands(window);
  InstallWindowOpenerCommands(window);
}

}  // namespace pendrel
