/*
 * Holds the worksheet kinds in one list searched by the prefix of their first part.
 */
#include "shell/ui/worksheet_kinds.h"

#include <algorithm>

namespace pendrel {

std::vector<TWorksheetKind>& WorksheetKinds() {
  static std::vector<TWorksheetKind> kinds;
  return kinds;
}

void RegisterWorksheetKind(TWorksheetKind kind) {
  // Every stored kind has a first part, which the front() calls rely on.
  if (kind.Parts.empty()) return;
  auto& kinds = WorksheetKinds();
  const std::string prefix = kind.Parts.front().Prefix;
  std::erase_if(kinds, [&](const TWorksheetKind& k) { return k.Parts.front().Prefix == prefix; });
  // A replacement moves to the end of the list.
  if (kind.Write && kind.Create) kinds.push_back(std::move(kind));
}

const TWorksheetKind* WorksheetKind(const std::string& prefix) {
  for (const TWorksheetKind& kind : WorksheetKinds())
    if (kind.Parts.front().Prefix == prefix) return &kind;
  return nullptr;
}

}  // namespace pendrel
