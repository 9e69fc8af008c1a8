// The program-wide records of the foundation's windows, for
// test::SavedProgramState. The program's printer (ProgramPrinter) is a device
// that cannot be copied; tests that set it up restore it themselves.
#include "foundation/ui/picture_files.h"
#include "program_state.h"

namespace pendrel::test {
namespace {

void SaveFoundationUiRecords(RestoreList& r) {
  // The picture memory is read from the program folder on first use and can
  // be forgotten (ResetPictureExportMemory), so it is no record to copy back
  // into: each test starts and ends with it unread, as a run starts.
  ResetPictureExportMemory();
  r.push_back([] { ResetPictureExportMemory(); });
}

const bool kRegistered = RegisterProgramRecords(&SaveFoundationUiRecords);

}  // namespace
}  // namespace pendrel::test
