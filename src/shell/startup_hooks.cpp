/*
 * Connects the figures library, the formula evaluation and the charting options to the layers that
 * reach them through hooks. The one public function runs the three registrations in turn; the last
 * ties option names to fields of the shared charting options.
 */
#include "shell/startup_hooks.h"

#include "astro_events/options/program_options.h"
#include "events/formula/formula_language.h"
#include "figures/charting_options.h"
#include "figures/figure_services.h"

namespace pendrel {

namespace {

// The figures' charting options are kept by the program options files,
// whose table sits below the figures.
void BindChartingOptions() {
  // Held by reference, so the accessors below are made from the shared object's fields and not
  // from a local copy.
  TChartingOptions& o = ChartingOptions();
  BindProgramOption("Use_Active_Cursor", FieldAccess(o.Use_Active_Cursor));
  BindProgramOption("Use_Design_Hints", FieldAccess(o.Use_Design_Hints));
  BindProgramOption("Primitive_Metka_Radius", FieldAccess(o.Primitive_Metka_Radius));
  BindProgramOption("High_Low_LookUp_D", ByteAccess(o.High_Low_LookUp_D));
  // The option's name lacks the 1 that ends the field's.
  BindProgramOption("Primitive_Metka_Color", FieldAccess(o.Primitive_Metka_Color1));
  BindProgramOption("Primitive_Fib_Ellipse_Adjust_To",
                    FieldAccess(o.Primitive_Fib_Ellipse_Adjust_To));
  BindProgramOption("PD_Charting_Tools_MultiSelection",
                    FieldAccess(o.PD_Charting_Tools_MultiSelection));
  BindProgramOption("PD_Critical_X_Cycles_For_Angle_Presentation",
                    FieldAccess(o.PD_Critical_X_Cycles_For_Angle_Presentation));
}

}  // namespace

void RegisterComputationHooks() {
  RegisterFigureServices();
  RegisterFormulaEvaluation();
  BindChartingOptions();
}

}  // namespace pendrel
