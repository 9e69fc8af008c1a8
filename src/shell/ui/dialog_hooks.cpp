/*
 * Holds the single hook table, created on the first call.
 */
#include "shell/ui/dialog_hooks.h"

namespace pendrel {

TShellDialogHooks& ShellDialogs() {
  static TShellDialogHooks hooks;
  return hooks;
}

}  // namespace pendrel
