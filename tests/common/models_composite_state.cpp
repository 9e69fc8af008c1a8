// The astro composite models' program-wide records, for
// test::SavedProgramState.
#include "models/composite/box/composite_box.h"
#include "models/composite/composite_colors.h"
#include "models/composite/composite_settings.h"
#include "models/composite/smoothing_orbs.h"
#include "program_state.h"

namespace pendrel::test {
namespace {

// Copies four composite records into the snapshot's list when called; SaveRecord binds each by
// reference, so the accessors must return objects that outlive the snapshot.
void SaveCompositeRecords(RestoreList& r) {
  SaveRecord(r, CompositeSettings());
  SaveRecord(r, CompositeColors());
  SaveRecord(r, SmoothingOrbTable());
  SaveRecord(r, CompositeBoxSettings());
}

// The call matters, not the bool: it runs during static initialisation.
const bool kRegistered = RegisterProgramRecords(&SaveCompositeRecords);

}  // namespace
}  // namespace pendrel::test
