// The neural-net models' program-wide records, for test::SavedProgramState.
#include "models/neural/engine/neural_settings.h"
#include "program_state.h"

namespace pendrel::test {
namespace {

void SaveNeuralRecords(RestoreList& r) {
  SaveRecord(r, NNSettings());
}

const bool kRegistered = RegisterProgramRecords(&SaveNeuralRecords);

}  // namespace
}  // namespace pendrel::test
