// The event model editors' program-wide records, for test::SavedProgramState.
#include "event_editors/auto_break.h"
#include "event_editors/chooser_state.h"
#include "event_editors/prediction_file.h"
#include "program_state.h"

namespace pendrel::test {
namespace {

void SaveEventEditorRecords(RestoreList& r) {
  SaveRecord(r, ChooserState());
  SaveRecord(r, OrbStepTable());
  SaveRecord(r, RecalculateAfterSteps());
  SaveRecord(r, HypothesisSortSettings());
}

const bool kRegistered = RegisterProgramRecords(&SaveEventEditorRecords);

}  // namespace
}  // namespace pendrel::test
