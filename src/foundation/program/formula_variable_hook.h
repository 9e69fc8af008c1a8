#pragma once
// How the price keywords bind their names into the formula variables
// (foundation/program/formula_variables.h), and how a formula is evaluated
// by the layers below the formula language. The hook starts bound to the
// program's table (ClearFormulaVariables and SetFormulaVariable) and to a
// reader of plain numbers; the formula language puts its evaluation in at
// start, and a test may put its own calls in. With none set nothing is
// bound and nothing evaluates.
#include <functional>
#include <string>

namespace pendrel {

struct TFormulaVariableHook {
  // Empties the names of every slot of the table.
  std::function<void()> Clear;
  // Stores the name and value in the first free slot; with `skip_missing`
  // a value of 1e10 or more is not stored.
  std::function<void(const std::string& name, bool skip_missing, double value)> Set;
  // The value of a formula over the variables of the table; false when it
  // does not evaluate.
  std::function<bool(const std::string& formula, double& value)> Evaluate;
};

TFormulaVariableHook& FormulaVariableHook();

}  // namespace pendrel
