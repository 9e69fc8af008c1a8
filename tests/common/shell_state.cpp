// The shell's program-wide records, for test::SavedProgramState.
#include "program_state.h"
#include "shell/criteria_sources.h"
#include "shell/hypothesis_test.h"
#include "shell/main_chart_cursor.h"
#include "shell/main_chart_layout.h"
#include "shell/model_requests.h"
#include "shell/run_options.h"
#include "shell/shell_entry_points.h"
#include "shell/solution_style.h"
#include "shell/state_rules/solution_defaults.h"
#include "shell/strategy_elements.h"
#include "shell/style_editor_hooks.h"
#include "shell/style_export.h"

namespace pendrel::test {
namespace {

void SaveShellRecords(RestoreList& r) {
  SaveRecord(r, MainChartCursor());
  SaveRecord(r, RunOptions());
  SaveRecord(r, CriteriaSources());
  SaveRecord(r, MainChartView());
  SaveRecord(r, PictureSizes());
  SaveRecord(r, NextCurveColorIndex());
  SaveRecord(r, CurrentSolutionStyle());
  SaveRecord(r, ShellEntryPoints());
  SaveRecord(r, StyleEditorHooks());
  SaveRecord(r, ModelLineName());
  SaveRecord(r, NNModelRequestState());
  SaveRecord(r, LastSolutionScript());
  SaveRecord(r, HypothesisState());
  // Elements are owned and cannot be copied: each test starts and ends
  // with an empty table.
  ClearStrategyElements();
  r.push_back([] { ClearStrategyElements(); });
}

const bool kRegistered = RegisterProgramRecords(&SaveShellRecords);

}  // namespace
}  // namespace pendrel::test
