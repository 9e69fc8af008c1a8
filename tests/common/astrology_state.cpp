// The astrology subsystem's program-wide records, for
// test::SavedProgramState.
#include "astrology/astronomy/astronomy_table.h"
#include "astrology/chart_data/internet_time.h"
#include "astrology/objects/object_forms.h"
#include "astrology/settings/astro_options.h"
#include "astrology/settings/astro_settings.h"
#include "astrology/wheel/wheel_layout.h"
#include "program_state.h"

namespace pendrel::test {
namespace {

// Each line hands SaveRecord the object an accessor returns, together with the shared restore
// list. Nothing discovers records by itself, so a new program-wide record of this subsystem needs
// its own line here.
void SaveAstrologyRecords(RestoreList& r) {
  SaveRecord(r, ZodiacOptions());
  SaveRecord(r, TimeDisplayMode());
  SaveRecord(r, WheelLayout1());
  SaveRecord(r, WheelLayout2());
  SaveRecord(r, WheelColors());
  SaveRecord(r, ProgramWheelStates());
  SaveRecord(r, AstroSettings());
  SaveRecord(r, AddedObjectsHook());
  SaveRecord(r, DefaultObjectGlyph());
  SaveRecord(r, ResultantBodySet());
  SaveRecord(r, InternetTimeServer());
  SaveRecord(r, ComputerClockSource());
  SaveRecord(r, AstronomyObjectSet());
}

// Initializing this constant makes the registering call; the function has internal linkage, so no
// other source file could name it to register it.
const bool kRegistered = RegisterProgramRecords(&SaveAstrologyRecords);

}  // namespace
}  // namespace pendrel::test
