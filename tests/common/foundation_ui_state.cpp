// The program-wide records of the foundation's windows, for
// test::SavedProgramState. The program's printer (ProgramPrinter) is a device
// that cannot be copied; tests that set it up restore it themselves.
#include "foundation/ui/picture_files.h"
#include "program_state.h"

namespace pendrel::test {
namespace {

void SaveFoundationUiRecords(RestoreList& r) {
  SaveRecord(r, PictureExport());
}

const bool kRegistered = RegisterProgramRecords(&SaveFoundationUiRecords);

}  // namespace
}  // namespace pendrel::test
