// The shell windows' program-wide records, for test::SavedProgramState.
#include "program_state.h"
#include "shell/ui/about_box.h"
#include "shell/ui/dialog_hooks.h"
#include "shell/ui/event_editor_hooks.h"
#include "shell/ui/main_window_hooks.h"
#include "shell/ui/view_options_window.h"
#include "shell/ui/window_registry.h"
#include "shell/ui/worksheet_kinds.h"

namespace pendrel::test {
namespace {

// Puts the shell windows' seven records into the snapshot's list; a record missing here would
// carry a test's change into the next test.
void SaveShellUiRecords(RestoreList& r) {
  SaveRecord(r, ShellDialogs());
  SaveRecord(r, AboutSettings());
  SaveRecord(r, MainWindowHooks());
  SaveRecord(r, MainWindowIndicatorIndex());
  SaveRecord(r, EventEditorHooks());
  SaveRecord(r, WindowRegistryState());
  SaveRecord(r, WorksheetKinds());
}

// Runs once as the program loads; each later snapshot calls the saver again and so copies the
// values of that moment.
const bool kRegistered = RegisterProgramRecords(&SaveShellUiRecords);

}  // namespace
}  // namespace pendrel::test
