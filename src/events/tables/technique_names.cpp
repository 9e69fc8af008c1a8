/*
 * Keeps one process-wide pair of name tables, filled entry by entry and read back by 1-based
 * number.
 */
#include "events/tables/technique_names.h"

#include "foundation/text/short_string.h"

namespace pendrel {
namespace {

std::string Entry(const std::vector<std::string>& table, int n) {
  // Zero would pass the size test and then index element -1, so it is refused first.
  if (n < 1 || static_cast<std::size_t>(n) > table.size()) return {};
  return table[static_cast<std::size_t>(n - 1)];
}

}  // namespace

TechniqueNameTables& TechniqueNames() {
  static TechniqueNameTables tables;
  return tables;
}

void ClearTechniqueNames() {
  TechniqueNames().Names.clear();
  TechniqueNames().ShortNames.clear();
}

void SetTechniqueNames(int n, const std::string& name, const std::string& short_name) {
  if (n < 1) return;
  auto& t = TechniqueNames();
  const auto size = static_cast<std::size_t>(n);
  // The tables only grow here, so storing a low entry never drops higher ones. Entry 4 in empty
  // tables leaves 1 to 3 as empty strings, which read like unset ones.
  if (t.Names.size() < size) t.Names.resize(size);
  if (t.ShortNames.size() < size) t.ShortNames.resize(size);
  t.Names[size - 1] = LeftShort(name, kTechniqueNameMax);
  t.ShortNames[size - 1] = LeftShort(short_name, kTechniqueShortNameMax);
}

std::string TechniqueName(int n) {
  return Entry(TechniqueNames().Names, n);
}

std::string TechniqueShortName(int n) {
  return Entry(TechniqueNames().ShortNames, n);
}

}  // namespace pendrel
