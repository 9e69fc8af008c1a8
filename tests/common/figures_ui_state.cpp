// The chart figures' windows' program-wide records, for
// test::SavedProgramState.
#include "figures/ui/line_style_edit.h"
#include "program_state.h"

namespace pendrel::test {
namespace {

void SaveFigureWindowRecords(RestoreList& r) {
  SaveRecord(r, LineStyleEditor());
  SaveRecord(r, LineWidthColorEditor());
}

const bool kRegistered = RegisterProgramRecords(&SaveFigureWindowRecords);

}  // namespace
}  // namespace pendrel::test
