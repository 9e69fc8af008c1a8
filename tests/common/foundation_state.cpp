// The foundation's program-wide records, for test::SavedProgramState.
#include "foundation/chart/aspect_table.h"
#include "foundation/chart/chart_record.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/chart/name_tables.h"
#include "foundation/chart/point_formula.h"
#include "foundation/chart/zodiac.h"
#include "foundation/drawing/watermark.h"
#include "foundation/math/label_spreading.h"
#include "foundation/math/uniform_random.h"
#include "foundation/program/added_object_store.h"
#include "foundation/program/formula_variable_hook.h"
#include "foundation/program/formula_variables.h"
#include "foundation/program/main_window_controls.h"
#include "foundation/program/price_index_record.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/glyph_bitmaps.h"
#include "foundation/text/report_frame.h"
#include "foundation/text/table_export.h"
#include "program_state.h"

namespace pendrel::test {
namespace {

// Runs as a callback with the list to fill. Most records go through SaveRecord; the price field
// names and the added objects push their own restore steps.
void SaveFoundationRecords(RestoreList& r) {
  SaveRecord(r, Program());
  SaveRecord(r, ProgramFormula());
  SaveRecord(r, ProgramCharts());
  SaveRecord(r, AspectTable());
  SaveRecord(r, Dignities());
  SaveRecord(r, FigureFormula());
  SaveRecord(r, ObjectGlyphStyles());
  SaveRecord(r, SignGlyphTable());
  SaveRecord(r, AspectGlyphStyles());
  SaveRecord(r, ObjectGlyphs());
  SaveRecord(r, SignGlyphs());
  SaveRecord(r, AltSignGlyphs());
  SaveRecord(r, AspectGlyphs());
  SaveRecord(r, ChartMarkValues());
  SaveRecord(r, ShortDayNames());
  // Both name lists are captured when the state is saved, so the step holds the names as they were
  // before the test. They are put back through SetPriceFieldName, which sets a long and a short
  // name together by index.
  r.push_back([long_names = PriceFieldNames(), short_names = PriceFieldShortNames()] {
    // The long list alone bounds the loop, so the short list must have at least as many entries.
    for (std::size_t i = 0; i < long_names.size(); ++i)
      SetPriceFieldName(static_cast<int>(i), long_names[i], short_names[i]);
  });
  SaveRecord(r, GlyphBitmaps());
  SaveRecord(r, ReportFrame());
  SaveRecord(r, LastTableFileName());
  SaveRecord(r, DefaultPriceIndex());
  SaveRecord(r, MainControls());
  SaveRecord(r, FormulaVariableHook());
  SaveRecord(r, Watermark());
  SaveRecord(r, ProgramRandom());
  SaveRecord(r, RandomTableCursor());
  // The added objects are owned, not copied: each test starts with an empty
  // store and leaves one.
  ClearNewObjects();
  // The step captures nothing: objects present before the save are gone and are not brought back.
  r.push_back([] { ClearNewObjects(); });
}

// Taking the function's address here is its only use in this file; without this line none of the
// records above would be saved.
const bool kRegistered = RegisterProgramRecords(&SaveFoundationRecords);

}  // namespace
}  // namespace pendrel::test
