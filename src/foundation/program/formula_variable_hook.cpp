#include "foundation/program/formula_variable_hook.h"

namespace pendrel {

TFormulaVariableHook& FormulaVariableHook() {
  static TFormulaVariableHook hook;
  return hook;
}

}  // namespace pendrel
