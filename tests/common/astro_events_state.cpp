// The event engine's program-wide records, for test::SavedProgramState.
#include "astro_events/engine/engine_settings.h"
#include "astro_events/fast_ephemeris/compact_ephemeris.h"
#include "astro_events/options/paint_settings.h"
#include "astro_events/options/program_options.h"
#include "astro_events/per_bar/chart_selection.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "program_state.h"

namespace pendrel::test {
namespace {

void SaveAstroEventRecords(RestoreList& r) {
  SaveRecord(r, Engine());
  SaveRecord(r, detail::DynamicBarCountStorage());
  SaveRecord(r, ProgramOptions());
  SaveRecord(r, ProgramChartSelection());
  SaveRecord(r, GridPaintSettings());
  SaveRecord(r, FastEphemerisWindow());
  // The fast ephemeris starts each test empty and is emptied after it: its
  // records are too many to copy for every test.
  ProgramFastEphemeris() = TCompactEphem();
  r.push_back([] { ProgramFastEphemeris() = TCompactEphem(); });
}

const bool kRegistered = RegisterProgramRecords(&SaveAstroEventRecords);

}  // namespace
}  // namespace pendrel::test
