#include "foundation/program/formula_variable_hook.h"

#include "foundation/program/formula_variables.h"

namespace pendrel {

TFormulaVariableHook& FormulaVariableHook() {
  // Bound to the program's one table from the start; tests put their own in.
  static TFormulaVariableHook hook{[] { ClearFormulaVariables(); },
                                   [](const std::string& name, bool skip_missing, double value) {
                                     SetFormulaVariable(name, skip_missing, value);
                                   }};
  return hook;
}

}  // namespace pendrel
