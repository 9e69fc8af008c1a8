#pragma once
// How the price keywords bind their names into the formula variables
// (foundation/program/formula_variables.h). The hook starts bound to the
// program's table (ClearFormulaVariables and SetFormulaVariable); a test may
// put its own calls in, and with none set nothing is bound.
#include <functional>
#include <string>

namespace pendrel {

struct TFormulaVariableHook {
  // Empties the names of every slot of the table.
  std::function<void()> Clear;
  // Stores the name and value in the first free slot; with `skip_missing`
  // a value of 1e10 or more is not stored.
  std::function<void(const std::string& name, bool skip_missing, double value)> Set;
};

TFormulaVariableHook& FormulaVariableHook();

}  // namespace pendrel
