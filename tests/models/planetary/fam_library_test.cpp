// The FAM cycle library: its lines, the description of a cycle-grid text
// and the library file.
#include "models/planetary/fam_library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/chart/name_tables.h"
#include "foundation/chart/object_cycles.h"
#include "foundation/files/program_files.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/short_string.h"
#include "foundation/time/calendar.h"
#include "platform/os.h"
#include "program_state.h"

namespace pendrel {
namespace {

// Takes the cycle library from a single line up to a file: a line is put together and split again,
// its cycle text is turned into a readable description, and a list of lines goes to disk and back.
// Expected object names and file paths come from the program's own calls, so a change of a name or
// folder does not break these tests. The fixture adds nothing to ProgramStateTest.
class FamLibraryTest : public test::ProgramStateTest {};

std::string Name(int object) {
  return TrimRightShort(ObjectNames()[static_cast<std::size_t>(object)]);
}

TEST_F(FamLibraryTest, LinesHoldTheDescriptionAndTheCycles) {
  const std::string line = FamLibraryLine("Moon cycles", "0;0;1;10@");
  // The text after \x01 is a literal of its own because a hex escape takes in every hex digit that
  // follows it, and the cycles begin with 0.
  EXPECT_EQ(line, std::string("Moon cycles\x01") + "0;0;1;10@");
  EXPECT_EQ(FamLibraryDescription(line), "Moon cycles");
  EXPECT_EQ(FamLibraryCycles(line), "0;0;1;10@");
  // No separator: all description, no cycles.
  EXPECT_EQ(FamLibraryDescription("just text"), "just text");
  EXPECT_EQ(FamLibraryCycles("just text"), "");
}

// An entry is a grid number, two objects and a last field, closed by @. 1;2;4;5@ names objects 2
// and 4 with the suffix Helio; 3;3;3;1@ has equal objects and gives a single name. A negative or
// unreadable grid, object 40 or an empty object drops the entry, while an unreadable last field
// changes nothing.
TEST_F(FamLibraryTest, DescribedCycles) {
  const std::string sun_moon = Name(0) + "-" + Name(1);
  const struct {
    const char* text;
    std::string plain;
  } rows[] = {
      {"0;0;1;10@", sun_moon + " Geo;  "},
      {"1;2;4;5@3;3;3;1@", Name(2) + "-" + Name(4) + " Helio;  " + Name(3) + " Dyn;  "},
      {"2;0;1;x@", sun_moon + " Phase;  "},
      {"7;0;1;10@", sun_moon + ";  "},  // an unknown grid: no suffix
      {"-1;0;1;10@x;0;1;10@0;0;40;1@0;;1;2@", ""},
      {"", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(DescribeCycles(row.text, false), row.plain);
  }
  // With periods: the pair's cycle in days for the grids 0..3 only.
  const double synodic = PairCyclePeriod(0, 1, 0) / DayInCenturies;
  // Pins the period to a known number first, since the expected text below is built from the same
  // PairCyclePeriod call.
  EXPECT_NEAR(synodic, 29.53, 0.01) << "the mean synodic month";
  EXPECT_EQ(DescribeCycles("0;0;1;10@7;0;1;10@", true),
            sun_moon + " Geo  " + PeriodToStr(0, static_cast<long double>(synodic)) + ";  " +
                sun_moon + ";  ");
}

TEST_F(FamLibraryTest, FileRoundTripAndAReadOnlyLibrary) {
  std::filesystem::create_directories(ProgramFilePath("Lib"));
  const std::string file = ProgramFilePath("Lib") + "cycles.fam_library";
  const std::vector<std::string> lines = {FamLibraryLine("A", "0;0;1;10@"), "B only"};
  ASSERT_TRUE(WriteFamLibrary(file, lines));
  std::string bytes;
  ASSERT_TRUE(platform::ReadFileBytes(file, bytes));
  // Both lines end in CR LF, the last one too, and a line without a separator is written as it
  // stands.
  EXPECT_EQ(bytes, lines[0] + "\r\n" + lines[1] + "\r\n");
  // The old entry must be gone afterwards: reading replaces the list and does not append to it.
  std::vector<std::string> read{"old"};
  ASSERT_TRUE(ReadFamLibrary(file, read));
  EXPECT_EQ(read, lines);

  std::filesystem::permissions(file, std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  EXPECT_FALSE(WriteFamLibrary(file, {"new"}));
  ASSERT_TRUE(platform::ReadFileBytes(file, bytes));
  EXPECT_EQ(bytes, lines[0] + "\r\n" + lines[1] + "\r\n");
  EXPECT_FALSE(ReadFamLibrary(ProgramFilePath("Lib") + "missing.fam_library", read));
  // The list still held the two lines read above, so a failed read empties it.
  EXPECT_TRUE(read.empty());
}

}  // namespace
}  // namespace pendrel
