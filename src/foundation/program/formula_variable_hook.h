#pragma once
// The formula variable table belongs to the formula language, a layer above
// the price histories. The price keywords bind their names into it through
// these two calls, which the formula library registers at start (its own
// ClearFormulaVariables and SetFormulaVariable); while none is registered
// nothing is bound.
#include <functional>
#include <string>

namespace pendrel {

struct TFormulaVariableHook {
  // Empties every slot of the table.
  std::function<void()> Clear;
  // Stores the name and value in the first free slot; with `skip_missing`
  // a value of 1e10 or more is not stored.
  std::function<void(const std::string& name, bool skip_missing, double value)> Set;
};

TFormulaVariableHook& FormulaVariableHook();

}  // namespace pendrel
