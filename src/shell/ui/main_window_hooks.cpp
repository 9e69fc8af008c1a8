/*
 * Holds the program's one set of hooks, created empty at first use.
 */
#include "shell/ui/main_window_hooks.h"

namespace pendrel {

TMainWindowHooks& MainWindowHooks() {
  static TMainWindowHooks hooks;
  return hooks;
}

}  // namespace pendrel
