// The event model's program-wide records, for test::SavedProgramState.
#include "events/definitions/event_templates.h"
#include "program_state.h"

namespace pendrel::test {
namespace {

void SaveEventRecords(RestoreList& r) {
  SaveRecord(r, EventTemplates());
}

const bool kRegistered = RegisterProgramRecords(&SaveEventRecords);

}  // namespace
}  // namespace pendrel::test
