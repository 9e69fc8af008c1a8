// The planetary models' program-wide records, for test::SavedProgramState.
#include "models/planetary/line_tables.h"
#include "program_state.h"

namespace pendrel::test {
namespace {

void SavePlanetaryRecords(RestoreList& r) {
  SaveRecord(r, CurrentNumeralSystem());
}

const bool kRegistered = RegisterProgramRecords(&SavePlanetaryRecords);

}  // namespace
}  // namespace pendrel::test
