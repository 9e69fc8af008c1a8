/*
 * Checks the path of level formulas between their forms: one text separated by semicolons, a list
 * of strings, and a file with one formula per line. Splitting and reading both drop empty pieces,
 * so joined or written formulas come back as the same list. Merging library formulas works on the
 * list form.
 */
#include "figures/editing/level_files.h"

#include <gtest/gtest.h>

#include "program_state.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

using Lines = std::vector<std::string>;

class LevelFilesTest : public test::ProgramStateTest {
 protected:
  // Each call overwrites the same file. The check is EXPECT because ASSERT cannot be used in a
  // function that returns a value.
  std::string File(const std::string& bytes) {
    const std::string name = dir_.file("levels.sr");
    EXPECT_TRUE(test::WriteFileBytes(name, bytes));
    return name;
  }
};

TEST_F(LevelFilesTest, FormulasSplitAtSemicolonsAndJoinBack) {
  const std::string text = "HLC:Teal;2*HLC-H:Blue;2*HLC-L:Red";
  const Lines formulas = SplitLevelFormulas(text + ";;");
  EXPECT_EQ(formulas, (Lines{"HLC:Teal", "2*HLC-H:Blue", "2*HLC-L:Red"}));
  // Joining ends each formula with a semicolon, the last one too, while an empty list gives an
  // empty text.
  EXPECT_EQ(JoinLevelFormulas(formulas), text + ";");
  EXPECT_TRUE(SplitLevelFormulas("").empty());
  EXPECT_EQ(JoinLevelFormulas({}), "");
}

TEST_F(LevelFilesTest, ReadingSkipsEmptyLinesAndAnyLineWithAComment) {
  struct Case {
    const char* name;
    const char* bytes;
    Lines formulas;
  };
  const Case cases[] = {
      {"formulas and comments", "H:Red\r\n// pivots\r\n\r\nL:Blue // low\r\nC\n", {"H:Red", "C"}},
      {"only comments", "// one\r\n//two\r\n", {}},
      {"no line end at the close", "H\r\nL", {"H", "L"}},
      {"empty file", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The old entry must vanish on a successful read, even of an empty file; a failed read leaves
    // the list alone.
    Lines formulas{"kept?"};
    EXPECT_TRUE(ReadLevelFile(File(c.bytes), formulas));
    EXPECT_EQ(formulas, c.formulas);
  }
  Lines formulas{"kept"};
  EXPECT_FALSE(ReadLevelFile(dir_.file("missing.sr"), formulas));
  EXPECT_EQ(formulas, Lines{"kept"});
}

TEST_F(LevelFilesTest, WrittenUnderTheSrNameAndReadBack) {
  EXPECT_EQ(LevelFileName("/x/levels.txt"), "/x/levels.sr");
  EXPECT_EQ(LevelFileName("/x/levels"), "/x/levels.sr");
  // Only a dot in the last path part starts an extension; the folder's dot stays.
  EXPECT_EQ(LevelFileName("/x.y/levels"), "/x.y/levels.sr");
  EXPECT_EQ(LevelFileName("/x/levels.sr"), "/x/levels.sr");

  const std::string name = dir_.file("out.sr");
  ASSERT_TRUE(WriteLevelFile(name, {"H:Red", "L:Blue"}));
  EXPECT_EQ(test::ReadFileBytes(name), "H:Red\r\nL:Blue\r\n");
  Lines back;
  ASSERT_TRUE(ReadLevelFile(name, back));
  EXPECT_EQ(back, (Lines{"H:Red", "L:Blue"}));
  // Missing folders are not created.
  EXPECT_FALSE(WriteLevelFile(dir_.file("no/such/folder/out.sr"), {"H"}));
}

TEST_F(LevelFilesTest, LibraryFormulasAlreadyListedInAnyCaseAreNotAddedTwice) {
  Lines lines{"HLC:Teal"};
  // The third formula repeats the second, so additions are compared with each other too.
  AddMissingFormulas(lines, {"hlc:TEAL", "2*HLC-H:Blue", "2*hlc-h:blue"});
  EXPECT_EQ(lines, (Lines{"HLC:Teal", "2*HLC-H:Blue"}));
}

}  // namespace
}  // namespace pendrel
