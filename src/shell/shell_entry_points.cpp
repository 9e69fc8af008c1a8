#include "shell/shell_entry_points.h"

namespace pendrel {

TShellEntryPoints& ShellEntryPoints() {
  static TShellEntryPoints entry_points;
  return entry_points;
}

std::string& ModelLineName() {
  static std::string name;
  return name;
}

}  // namespace pendrel
