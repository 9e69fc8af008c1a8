/*
 * Checks how a library line is split at "@" into a marker, a text and a formula, and how a file is
 * loaded into one entry per line. The parser needs only the text, while the file test runs in a
 * temporary program folder, where the default library file does not exist.
 */
#include "figures/sr_library.h"

#include <gtest/gtest.h>

#include "program_state.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

using namespace platform;

TEST(SRLibraryLine, MarkersHeadingsAndWords) {
  struct Case {
    const char* line;
    bool heading;
    const char* text;
    const char* formula;
    TColor colour;
  };
  // The first field picks the colour, as "P@Two words" is teal without naming one; an unknown or
  // lower-case marker gives black. A "//" line is not split even where it holds "@", and fields
  // after the formula are dropped.
  const Case cases[] = {
      {"// Pivot levels @ daily", true, "// Pivot levels @ daily", "", clRed},
      {"P@Pivot@HLC:Teal", false, "Pivot", "HLC:Teal", clTeal},
      {"S@@Support 1@@S1:Blue@extra", false, "Support 1", "S1:Blue", clBlue},  // runs of "@"
      {"R@Resistance 1@R1:Red", false, "Resistance 1", "R1:Red", clRed},
      {"E@Edge@E:Green", false, "Edge", "E:Green", clGreen},
      {"P@Two words", false, "Two words", "", clTeal},  // no formula
      {"X@Other@O:Black", false, "Other", "O:Black", clBlack},
      {"p@lower case@L", false, "lower case", "L", clBlack},
      {"", false, "", "", clBlack},
  };
  for (const Case& c : cases) {
    const TSRLibraryLine l = ParseSRLibraryLine(c.line);
    EXPECT_EQ(l.Line, c.line);
    EXPECT_EQ(l.Heading, c.heading) << c.line;
    EXPECT_EQ(l.Text, c.text) << c.line;
    EXPECT_EQ(l.Formula, c.formula) << c.line;
    EXPECT_EQ(l.Colour, c.colour) << c.line;
  }
}

class SRLibraryFile : public test::ProgramStateTest {};

TEST_F(SRLibraryFile, ReadsEveryLineAndAMissingFileGivesNone) {
  EXPECT_TRUE(LoadSRLibrary(SRLibraryFileName()).empty());
  EXPECT_EQ(SRLibraryFileName(), dir_.file("Lib/PD_SR_Library.rs_lib"));

  const std::string file = dir_.file("lib.rs_lib");
  // The last line has no line break and still counts, which makes four entries with the empty one.
  ASSERT_TRUE(test::WriteFileBytes(file, "//Head\r\nP@A@F1\r\n\r\nS@B@F2"));
  const auto lines = LoadSRLibrary(file);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_TRUE(lines[0].Heading);
  EXPECT_EQ(lines[1].Formula, "F1");
  EXPECT_EQ(lines[2].Line, "");  // an empty line keeps its place
  EXPECT_EQ(lines[3].Formula, "F2");

  ASSERT_TRUE(test::WriteFileBytes(file, "P@A@F1\n"));
  EXPECT_EQ(LoadSRLibrary(file).size(), 1u);  // a final line break adds no line
}

}  // namespace
}  // namespace pendrel
