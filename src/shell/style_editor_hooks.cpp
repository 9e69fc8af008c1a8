/*
 * Keeps one program-wide set of hooks, built on the first call.
 */
#include "shell/style_editor_hooks.h"

namespace pendrel {

TStyleEditorHooks& StyleEditorHooks() {
  static TStyleEditorHooks hooks;
  return hooks;
}

}  // namespace pendrel
