/*
 * Fills and searches the program's one table of formula variables. An entry with an empty name is
 * free, and the writers rely on that: they take the lowest free entry, while the lookup returns
 * the lowest match, so with duplicate names the earlier entry hides the later one.
 */
#include "foundation/program/formula_variables.h"

#include <algorithm>

#include "foundation/math/missing_value.h"

namespace pendrel {
namespace {

// Changes only a to z and does not depend on the locale; other bytes must match exactly.
char UpperChar(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Compared in place: the lookup runs for every variable of a formula at
// every bar of a series.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (UpperChar(a[i]) != UpperChar(b[i])) return false;
  return true;
}

}  // namespace

TFormulaState& ProgramFormula() {
  static TFormulaState state;
  return state;
}

void SetFormulaVariable(std::string_view name, bool skip_no_value, double value) {
  if (skip_no_value && IsMissing(value)) return;
  for (TFormulaVariable& entry : FormulaVariables()) {
    // Does not check for the same name further on, so storing a name twice makes two entries.
    if (!entry.Name.empty()) continue;
    entry.Name = std::string(name.substr(0, kFormulaNameMax));
    entry.Value = value;
    return;
  }
}

void AssignFormulaVariable(std::string_view name, bool skip_no_value, double value) {
  if (skip_no_value && IsMissing(value)) return;
  for (TFormulaVariable& entry : FormulaVariables()) {
    if (!entry.Name.empty() && entry.Name == name) {
      entry.Value = value;
      return;
    }
  }
  // Passes false because the missing-value test is already done: a missing value that gets this
  // far is meant to be stored.
  SetFormulaVariable(name, false, value);
}

int FindFormulaVariable(std::string_view name) {
  if (name.empty()) return 0;
  const auto& table = FormulaVariables();
  for (std::size_t i = 0; i < table.size(); ++i)
    if (!table[i].Name.empty() && SameIgnoringCase(table[i].Name, name))
      return static_cast<int>(i) + 1;
  return 0;
}

void ClearFormulaVariables() {
  for (TFormulaVariable& entry : FormulaVariables()) entry.Name.clear();
}

void BindFormulaEventValues(std::span<const double> values, bool empty_first) {
  auto& table = FormulaVariables();
  // Resets values as well as names, which ClearFormulaVariables does not.
  if (empty_first) table.fill(TFormulaVariable{});
  // Three values fill entries 1 to 3 as L1, L2 and L3; 600 values stop at L500.
  const std::size_t n = std::min(values.size(), table.size());
  for (std::size_t k = 1; k <= n; ++k)
    table[k - 1] = TFormulaVariable{"L" + std::to_string(k), values[k - 1]};
}

}  // namespace pendrel
