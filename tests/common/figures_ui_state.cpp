// The chart figures' windows' program-wide records, for
// test::SavedProgramState.
#include "figures/ui/line_style_edit.h"
#include "figures/ui/tool_pages/fibonacci_pages.h"
#include "program_state.h"

namespace pendrel::test {
namespace {

void SaveFigureWindowRecords(RestoreList& r) {
  SaveRecord(r, LineStyleEditor());
  SaveRecord(r, LineWidthColorEditor());
  SaveRecord(r, LastZoneColor());
}

const bool kRegistered = RegisterProgramRecords(&SaveFigureWindowRecords);

}  // namespace
}  // namespace pendrel::test
