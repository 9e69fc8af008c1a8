/*
 * Holds the one hook record that every caller shares, built empty on first use.
 */
#include "shell/script_model_windows.h"

namespace pendrel {

TScriptModelWindowHooks& ScriptModelWindowHooks() {
  static TScriptModelWindowHooks hooks;
  return hooks;
}

}  // namespace pendrel
