#include "shell/ui/commands/main_window_commands.h"

#include "shell/ui/commands/price_history_commands.h"

namespace pendrel {

void InstallMainWindowCommands(TForm1& window) {
  InstallPriceHistoryCommands(window);
}

}  // namespace pendrel
