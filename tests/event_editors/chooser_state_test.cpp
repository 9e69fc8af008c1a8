// The criteria chooser's remembered state and its orb/step file.
#include "event_editors/chooser_state.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "program_state.h"

namespace pendrel {
namespace {

using test::ProgramStateTest;

// Checks the field values of a fresh TChooserState and the trip of a TOrbStepTable through the ini
// file that OrbStepFileName names. WriteFile puts raw text at that path, so a test can feed the
// reader input of its own making, while the other file tests go through WriteOrbStepTable. The
// fallback value is 3, and the tests separate the cases where it replaces one entry from those
// where it replaces the whole table.
class ChooserStateTest : public ProgramStateTest {
 protected:
  static void WriteFile(const std::string& text) {
    std::ofstream(OrbStepFileName(), std::ios::binary) << text;
  }
};

TEST_F(ChooserStateTest, StartsWithThePickerSetsAndControls) {
  const TChooserState state;
  EXPECT_EQ(state.AspectFirst, (ObjectSet{0, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(state.AspectAspects, ObjectSet::Range(1, 5));
  EXPECT_EQ(state.FamSecond, (ObjectSet{0, 2, 3, 4, 5, 6, 7, 8, 9, 30}));
  EXPECT_EQ(state.RisesFirst, (ObjectSet{0, 2, 3, 4, 5, 6}));
  EXPECT_EQ(state.ArtificialAspects, (ObjectSet{1, 5}));
  EXPECT_TRUE(state.PositionHouses.Empty());
  const ObjectSet restricted =
      ObjectSet::Range(0, 14) | ObjectSet::Range(18, 30) | ObjectSet{32, 33, 34, 38, 39};
  EXPECT_EQ(state.RestrictedTransit, restricted);
  EXPECT_EQ(state.StelliumHarmonics, ObjectSet{1});
  EXPECT_EQ(state.SavedBirthData.Year, kNoSavedBirthYear);
  EXPECT_EQ(state.FamStepIndex, 7);
  EXPECT_EQ(state.FamOverlapIndex, 8);
  EXPECT_EQ(state.AspectOrb, 10.0);
  EXPECT_TRUE(state.FamPosition);
  EXPECT_FALSE(state.FamAspects);
  EXPECT_TRUE(state.LastModelFile.empty());
}

TEST_F(ChooserStateTest, OrbStepFileRoundTripsAndDefaultsToThree) {
  EXPECT_EQ(OrbStepFileName(), ProgramFilePath("") + "IterOrbStep0.ini");
  TOrbStepTable table;
  // Zeros beforehand show that the read itself assigns 3 to each entry when there is no file.
  table.fill(0);
  ReadOrbStepTable(table);  // no file
  for (double v : table) EXPECT_EQ(v, 3);

  // Both values are exact in binary and fit ten decimals, so the tables can be compared with ==
  // after the trip through text.
  table[0] = 2.5;
  table[39] = 0.25;
  ASSERT_TRUE(WriteOrbStepTable(table));
  TOrbStepTable back;
  back.fill(0);
  ReadOrbStepTable(back);
  EXPECT_EQ(back, table);
  const TSpecIniFile ini(OrbStepFileName());
  EXPECT_EQ(ini.ReadString("OPTIONS", "D39", ""), "0.2500000000");
}

TEST_F(ChooserStateTest, BadOrbStepValues) {
  TOrbStepTable table;
  // A missing or unreadable key gives 3 alone.
  WriteFile("[OPTIONS]\r\nD0=1.5\r\nD1=abc\r\n");
  ReadOrbStepTable(table);
  EXPECT_EQ(table[0], 1.5);
  EXPECT_EQ(table[1], 3);
  EXPECT_EQ(table[2], 3);
  // A value that is no finite number makes the whole file suspect.
  WriteFile("[OPTIONS]\r\nD0=1.5\r\nD5=nan\r\n");
  // The table still holds 1.5 from the read above and the file offers D0=1.5 again, so a 3 in
  // entry 0 shows that the nan in D5 discards good keys too.
  ReadOrbStepTable(table);
  for (double v : table) EXPECT_EQ(v, 3);
}

TEST_F(ChooserStateTest, AFailedWriteKeepsTheOldFile) {
  TOrbStepTable table;
  table.fill(4);
  ASSERT_TRUE(WriteOrbStepTable(table));
  std::filesystem::permissions(OrbStepFileName(), std::filesystem::perms::owner_read);
  // The new content must differ from the 4s on disk, or the final check could not tell a kept file
  // from a replaced one.
  table.fill(1);
  EXPECT_FALSE(WriteOrbStepTable(table));
  TOrbStepTable back;
  ReadOrbStepTable(back);
  EXPECT_EQ(back[7], 4);
}

}  // namespace
}  // namespace pendrel
