#include "shell/shell_entry_points.h"

namespace pendrel {

TShellEntryPoints& ShellEntryPoints() {
  static TShellEntryPoints entry_points;
  return entry_points;
}

}  // namespace pendrel
