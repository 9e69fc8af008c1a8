/*
 * Fills two script hooks with lambdas that run the main window's own click handlers and return the
 * window.
 */
#include "shell/ui/commands/solution_window_commands.h"

#include <QPointer>

#include "shell/script_model_windows.h"
#include "shell/ui/commands/model_window_commands.h"
#include "shell/ui/main_window.h"

namespace pendrel {

void InstallSolutionWindowCommands(TForm1& window) {
  // A guarded pointer, because the hooks outlive this call: once the main window is destroyed they
  // return null.
  const QPointer<TForm1> main(&window);
  TScriptModelWindowHooks& hooks = ScriptModelWindowHooks();
  hooks.OpenNeuralNet = [main]() -> QWidget* {
    return main ? SpeedButton13Click(*main, false) : nullptr;
  };
  hooks.OpenSpectrum = [main]() -> QWidget* {
    return main ? SpeedButton14Click(*main, false) : nullptr;
  };
}

}  // namespace pendrel
