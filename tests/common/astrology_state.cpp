// The astrology subsystem's program-wide records, for
// test::SavedProgramState.
#include "astrology/settings/astro_options.h"
#include "program_state.h"

namespace pendrel::test {
namespace {

void SaveAstrologyRecords(RestoreList& r) {
  SaveRecord(r, ZodiacOptions());
  SaveRecord(r, TimeDisplayMode());
}

const bool kRegistered = RegisterProgramRecords(&SaveAstrologyRecords);

}  // namespace
}  // namespace pendrel::test
