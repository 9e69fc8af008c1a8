// The shell's program-wide records, for test::SavedProgramState.
#include "program_state.h"
#include "shell/main_chart_cursor.h"
#include "shell/main_chart_layout.h"
#include "shell/run_options.h"
#include "shell/solution_style.h"
#include "shell/style_export.h"

namespace pendrel::test {
namespace {

void SaveShellRecords(RestoreList& r) {
  SaveRecord(r, MainChartCursor());
  SaveRecord(r, RunOptions());
  SaveRecord(r, MainChartView());
  SaveRecord(r, PictureSizes());
  SaveRecord(r, NextCurveColorIndex());
  SaveRecord(r, CurrentSolutionStyle());
}

const bool kRegistered = RegisterProgramRecords(&SaveShellRecords);

}  // namespace
}  // namespace pendrel::test
