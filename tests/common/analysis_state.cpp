// The technical-analysis tools' program-wide records, for
// test::SavedProgramState.
#include "analysis/golden_mean/retracement_ratios.h"
#include "analysis/turning_points/turning_point_model.h"
#include "program_state.h"

namespace pendrel::test {
namespace {

void SaveAnalysisRecords(RestoreList& r) {
  SaveRecord(r, RetracementRatios());
  SaveRecord(r, StandardRatios());
}

const bool kRegistered = RegisterProgramRecords(&SaveAnalysisRecords);

}  // namespace
}  // namespace pendrel::test
