// The solution run's program-wide hooks and lists, for
// test::SavedProgramState.
#include "program_state.h"
#include "scripts/portfolio_files.h"
#include "scripts/ui/portfolio_run.h"
#include "scripts/ui/solution_progress_window.h"
#include "scripts/ui/solution_runner.h"

namespace pendrel::test {
namespace {

void SaveScriptsUiRecords(RestoreList& r) {
  SaveRecord(r, SolutionRunHooks());
  SaveRecord(r, UnservedMacroLines());
  SaveRecord(r, SolutionQueuePump());
  SaveRecord(r, PortfolioOutput());
  SaveRecord(r, PortfolioSourceLine());
}

const bool kRegistered = RegisterProgramRecords(&SaveScriptsUiRecords);

}  // namespace
}  // namespace pendrel::test
