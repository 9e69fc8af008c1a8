// The planetary models' program-wide records, for test::SavedProgramState.
#include "models/planetary/event_set_builders.h"
#include "models/planetary/line_tables.h"
#include "program_state.h"

namespace pendrel::test {
namespace {

void SavePlanetaryRecords(RestoreList& r) {
  SaveRecord(r, CurrentNumeralSystem());
  SaveRecord(r, AspectsBuilderSets());
}

const bool kRegistered = RegisterProgramRecords(&SavePlanetaryRecords);

}  // namespace
}  // namespace pendrel::test
