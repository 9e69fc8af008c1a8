#include "foundation/program/formula_variable_hook.h"

#include "foundation/program/formula_variables.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"

namespace pendrel {

namespace {

// Until the formula language is bound, a formula must be a plain number
// ("30", "1.30", either decimal separator); blanks around it are ignored.
bool PlainNumber(const std::string& formula, double& value) {
  const std::string text = TrimShort(formula);
  if (text.empty()) return false;
  return TryStrToFloatAnySep(text, value, 1e10);
}

}  // namespace

TFormulaVariableHook& FormulaVariableHook() {
  // Bound to the program's one table from the start; tests put their own in.
  static TFormulaVariableHook hook{[] { ClearFormulaVariables(); },
                                   [](const std::string& name, bool skip_missing, double value) {
                                     SetFormulaVariable(name, skip_missing, value);
                                   },
                                   PlainNumber};
  return hook;
}

}  // namespace pendrel
