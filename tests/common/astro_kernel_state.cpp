// The astronomy kernel's program-wide records, for test::SavedProgramState.
// The eclipse cache is also emptied, so every test starts with a cold one. The Swiss Ephemeris
// binding is a record too: a test that loads the library (as the program does at its start)
// has it for itself, and the next test finds it as the test before found it, not loaded by
// whichever test ran earlier. Tests that hide it undo that themselves.
#include "astro_kernel/atlas/atlas_towns.h"
#include "astro_kernel/chart/aspect_finder.h"
#include "astro_kernel/chart/calculation_settings.h"
#include "astro_kernel/chart/orb_settings.h"
#include "astro_kernel/cycles/lunations.h"
#include "astro_kernel/database/chart_database.h"
#include "astro_kernel/database/chart_files.h"
#include "astro_kernel/ephemeris/swiss_ephemeris.h"
#include "astro_kernel/ephemeris/theory_dispatcher.h"
#include "astro_kernel/time/planetary_time.h"
#include "astro_kernel/time/trade_time.h"
#include "program_state.h"

namespace pendrel::test {
namespace {

void SaveKernelRecords(RestoreList& r) {
  SaveRecord(r, Calculation());
  SaveRecord(r, Orbs());
  SaveRecord(r, ProgramEclipseCache());
  ProgramEclipseCache().Reset();
  SaveRecord(r, ProgramDispatcher());
  SaveRecord(r, SwissBinding());
  SaveRecord(r, DefaultTradeTime());
  SaveRecord(r, HolidayTable());
  SaveRecord(r, ProgramPlanetaryTime());
  SaveRecord(r, PlanetaryTimeHooks());
  SaveRecord(r, ProgramChartList());
  SaveRecord(r, ChartFiles());
  SaveRecord(r, AtlasChoice());
  SaveRecord(r, ProgramAspectLists());
  SaveRecord(r, ObjectPositionRows());
  SaveRecord(r, ObjectModeRows());
}

const bool kRegistered = RegisterProgramRecords(&SaveKernelRecords);

}  // namespace
}  // namespace pendrel::test
