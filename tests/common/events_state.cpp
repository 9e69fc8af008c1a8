// The event model's program-wide records, for test::SavedProgramState.
#include "events/definitions/event_templates.h"
#include "events/knowledge/knowledge_base.h"
#include "events/models/event_models.h"
#include "events/models/model_groups.h"
#include "program_state.h"

namespace pendrel::test {
namespace {

// A record left out of this list is not handed to SaveRecord here, so changes a test makes to it
// could reach later tests.
void SaveEventRecords(RestoreList& r) {
  SaveRecord(r, EventTemplates());
  SaveRecord(r, EventsClipboard());
  SaveRecord(r, ModelHooks());
  SaveRecord(r, ModelProtectionKey());
  SaveRecord(r, ModelOrbWeight());
  SaveRecord(r, KnowledgeHooks());
}

// The constant exists for its initializer's side effect, which registers the function above.
const bool kRegistered = RegisterProgramRecords(&SaveEventRecords);

}  // namespace
}  // namespace pendrel::test
