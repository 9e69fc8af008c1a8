// The chart figures' program-wide records, for test::SavedProgramState.
#include "figures/charting_options.h"
#include "figures/editing/time_series_export.h"
#include "program_state.h"

namespace pendrel::test {
namespace {

void SaveFigureRecords(RestoreList& r) {
  SaveRecord(r, ChartingOptions());
  SaveRecord(r, SaveTimeSeriesWindow());
}

const bool kRegistered = RegisterProgramRecords(&SaveFigureRecords);

}  // namespace
}  // namespace pendrel::test
