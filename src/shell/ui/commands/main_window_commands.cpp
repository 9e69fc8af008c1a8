/*
 * Runs the installers of the command groups one after another on the same main window, so that a
 * single call at start binds them all; a new group needs its own call here.
 */
#include "shell/ui/commands/main_window_commands.h"

#include "shell/ui/commands/analysis_window_commands.h"
#include "shell/ui/commands/annual_cycle_command.h"
#include "shell/ui/commands/model_window_commands.h"
#include "shell/ui/commands/options_commands.h"
#include "shell/ui/commands/price_history_commands.h"
#include "shell/ui/commands/solution_window_commands.h"
#include "shell/ui/commands/tool_window_commands.h"
#include "shell/ui/commands/worksheet_commands.h"

namespace pendrel {

void InstallMainWindowCommands(TForm1& window) {
  InstallPriceHistoryCommands(window);
  InstallModelWindowCommands(window);
  InstallToolWindowCommands(window);
  InstallAnnualCycleCommand(window);
  InstallAnalysisWindowCommands(window);
  InstallWorksheetCommands(window);
  InstallOptionsCommands(window);
  InstallSolutionWindowCommands(window);
}

}  // namespace pendrel
