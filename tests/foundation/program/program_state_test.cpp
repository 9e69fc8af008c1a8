// The fixture that keeps tests apart: whatever a test changes in the
// program-wide records is put back when it ends.
#include "program_state.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/chart/aspect_table.h"
#include "foundation/chart/chart_record.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/chart/point_formula.h"
#include "foundation/program/program_flags.h"
#include "platform/os.h"

namespace pendrel {
namespace {

TEST(ProgramState, EveryChangedRecordIsPutBack) {
  const ProgramFlags program = Program();
  const double moment = ProgramCharts()[3].Moment;
  const int aspects = AspectTable().InUse;
  const std::string formula = FigureFormula();
  const std::string glyph = ObjectGlyphs()[5];
  const std::string folder = platform::ProgramFolder();
  {
    test::SavedProgramState saved;
    Program().DateOrder = static_cast<std::uint8_t>(program.DateOrder + 1);
    ProgramCharts()[3].Moment = moment + 1;
    AspectTable().InUse = 0;
    FigureFormula() = "x";
    ObjectGlyphs()[5] = "?";
  }
  EXPECT_EQ(Program().DateOrder, program.DateOrder);
  EXPECT_EQ(ProgramCharts()[3].Moment, moment);
  EXPECT_EQ(AspectTable().InUse, aspects);
  EXPECT_EQ(FigureFormula(), formula);
  EXPECT_EQ(ObjectGlyphs()[5], glyph);
  EXPECT_EQ(platform::ProgramFolder(), folder);
}

class ProgramStateFixture : public test::ProgramStateTest {};

// The fixture's own program folder is a fresh one, and the previous one
// returns after the test (checked by the test above running either side).
TEST_F(ProgramStateFixture, GivesAFreshProgramFolder) {
  EXPECT_EQ(platform::ProgramFolder(), dir_.path());
  FigureFormula() = "changed";  // undone when the test ends
}

}  // namespace
}  // namespace pendrel
