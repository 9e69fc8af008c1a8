// The spectrum models' program-wide records, for test::SavedProgramState.
#include "models/spectrum/turbo_cycles/turbo_cycles_model.h"
#include "models/spectrum/turbo_spectrum.h"
#include "program_state.h"

namespace pendrel::test {
namespace {

void SaveSpectrumRecords(RestoreList& r) {
  SaveRecord(r, TurboSettings());
  SaveRecord(r, CurrentTurboModel());
}

const bool kRegistered = RegisterProgramRecords(&SaveSpectrumRecords);

}  // namespace
}  // namespace pendrel::test
