// The event engine's program-wide records, for test::SavedProgramState.
#include "astro_events/engine/engine_settings.h"
#include "astro_events/options/program_options.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "program_state.h"

namespace pendrel::test {
namespace {

void SaveAstroEventRecords(RestoreList& r) {
  SaveRecord(r, Engine());
  SaveRecord(r, detail::DynamicBarCountStorage());
  SaveRecord(r, ProgramOptions());
}

const bool kRegistered = RegisterProgramRecords(&SaveAstroEventRecords);

}  // namespace
}  // namespace pendrel::test
