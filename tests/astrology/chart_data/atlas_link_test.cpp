/*
 * Checks three parts of the link to the atlas program: the argument texts built from a chart's
 * data, the fixed record of 125 bytes that carries a place, and the search for the program itself.
 * The function that writes records also builds most of the bad input for the one that parses them.
 * The path test works on real files in a temporary program folder and needs its steps in order,
 * since each builds on the files and settings left by the one before.
 */
#include "astrology/chart_data/atlas_link.h"

#include <gtest/gtest.h>

#include <limits>

#include "foundation/files/ini_file.h"
#include "foundation/files/program_files.h"
#include "program_state.h"
#include "shell/state_rules/companion_programs.h"

namespace pendrel {
namespace {

// Packed degrees become decimal ones with four places: 40.4251 is 40 + 42/60 + 51/3600 = 40.7142.
// The sign survives when the degrees are 0, as -0.3 gives -0.5000. Blanks in the place become "@".
TEST(AtlasLink, TheSevenArguments) {
  // 46 deg 57' N, 7 deg 26' E; 40 deg 42' 51" N, 74 deg 00' 23" W.
  EXPECT_EQ(AtlasProgramArguments(5, 3, 2008, "Natal", 46.57, 7.26, "Bern"),
            (std::vector<std::string>{"5", "3", "2008", "Natal", "46.9500", "7.4333", "Bern"}));
  EXPECT_EQ(AtlasProgramArguments(1, 12, -44, "Current_Date", 40.4251, -74.0023, "New York City"),
            (std::vector<std::string>{"1", "12", "-44", "Current_Date", "40.7142", "-74.0064",
                                      "New@York@City"}));
  EXPECT_EQ(AtlasProgramArguments(1, 1, 2000, "Data", 0, -0.3, ""),
            (std::vector<std::string>{"1", "1", "2000", "Data", "0.0000", "-0.5000", ""}));
}

TEST(AtlasLink, RecordsRoundTripAndOnlyWellFormedOnesAreTaken) {
  const TAtlasLink bern{"Bern", 1.0, 46.57, 7.26};
  const std::string bytes = AtlasLinkRecordBytes(bern);
  ASSERT_EQ(bytes.size(), kAtlasLinkRecordBytes);
  // The place is stored with its length in front, here 4 for "Bern".
  EXPECT_EQ(bytes[0], 4);
  EXPECT_EQ(ParseAtlasLinkRecord(bytes), bern);
  // The longest place and the exact limits of latitude and longitude are still accepted.
  const TAtlasLink longest{std::string(100, 'x'), -10.3, -90, -180};
  EXPECT_EQ(ParseAtlasLinkRecord(AtlasLinkRecordBytes(longest)), longest);

  // A NaN compares false with every limit, so a plain range check can let it through.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // A length of 200 is negative where char is signed, and has to be refused like 101.
  struct Case {
    const char* name;
    std::string bytes;
  } refused[] = {
      {"124 bytes", bytes.substr(0, 124)},
      {"126 bytes", bytes + '\0'},
      {"empty", ""},
      {"place of 101", std::string(1, static_cast<char>(101)) + bytes.substr(1)},
      {"place of 200", std::string(1, static_cast<char>(200)) + bytes.substr(1)},
      {"zone beyond a day", AtlasLinkRecordBytes({"a", 24.5, 0, 0})},
      {"latitude beyond the pole", AtlasLinkRecordBytes({"a", 0, 90.01, 0})},
      {"longitude beyond 180", AtlasLinkRecordBytes({"a", 0, 0, -180.5})},
      {"not a number", AtlasLinkRecordBytes({"a", 0, nan, 0})},
      {"infinite", AtlasLinkRecordBytes({"a", std::numeric_limits<double>::infinity(), 0, 0})},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(ParseAtlasLinkRecord(c.bytes));
  }
}

class AtlasProgram : public test::ProgramStateTest {};

TEST_F(AtlasProgram, ThePathIsThatOfAProgramInTheProgramFolder) {
  EXPECT_EQ(AtlasProgramPath(), "");
  ASSERT_TRUE(test::WriteFileBytes(dir_.file("pd_atlas"), "#!/bin/sh\n"));
  EXPECT_EQ(AtlasProgramPath(), dir_.file("pd_atlas"));
  {
    // The block ends the settings object before the path is asked for again.
    TBigIniFile settings(ProgramFilePath("") + IniFileName());
    settings.WriteString(kCompanionSection, kAtlasProgramKey, "../pd_atlas");
    settings.UpdateFile();
  }
  // A name that leads out of the program folder gives no path.
  EXPECT_EQ(AtlasProgramPath(), "");
  {
    TBigIniFile settings(ProgramFilePath("") + IniFileName());
    settings.WriteString(kCompanionSection, kAtlasProgramKey, "Atlas9");
    settings.UpdateFile();
  }
  // "pd_atlas" is still in the folder, but a configured name that is not found does not fall back
  // to it.
  EXPECT_EQ(AtlasProgramPath(), "");
  ASSERT_TRUE(test::WriteFileBytes(dir_.file("ATLAS9"), "#!/bin/sh\n"));
  // Found regardless of case, and returned as the file is spelled on disk.
  EXPECT_EQ(AtlasProgramPath(), dir_.file("ATLAS9"));
}

}  // namespace
}  // namespace pendrel
