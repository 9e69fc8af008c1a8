#include "shell/startup_hooks.h"

#include "events/formula/formula_language.h"
#include "figures/figure_services.h"

namespace pendrel {

void RegisterComputationHooks() {
  RegisterFigureServices();
  RegisterFormulaEvaluation();
}

}  // namespace pendrel
