// The neural-net models' program-wide records, for test::SavedProgramState.
#include "models/neural/backtest/backtest_settings.h"
#include "models/neural/engine/neural_settings.h"
#include "models/neural/signals/trade_simulation.h"
#include "program_state.h"

namespace pendrel::test {
namespace {

// Adds one restore per neural record to the list, each holding the value the record had at the
// call.
void SaveNeuralRecords(RestoreList& r) {
  SaveRecord(r, NNSettings());
  SaveRecord(r, ProgramSignalSettings());
  SaveRecord(r, BackTestingSettings());
}

// Gives the registration a place to run during static initialisation.
const bool kRegistered = RegisterProgramRecords(&SaveNeuralRecords);

}  // namespace
}  // namespace pendrel::test
