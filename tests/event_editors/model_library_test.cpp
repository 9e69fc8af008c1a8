// The model library: its categories, the models listed under each, the
// replace keys and the prepared copy with the body's number.
#include "event_editors/model_library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "foundation/files/program_files.h"
#include "platform/os.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

// Runs the model library functions on real files in a temporary program folder. The tests follow a
// model from the category index through the file listing and the replace keys to the prepared copy
// in the Ini folder. Write and Read work on raw bytes, so the tests can check line ends and can
// compare a copy with its source exactly.
class ModelLibraryTest : public test::ProgramDirTest {
 protected:
  // An ofstream does not create folders, so these must exist before a test calls Write.
  void SetUp() override {
    for (const char* folder : {"Events_Lib", "Ini", "DYN"})
      std::filesystem::create_directories(dir_.file(folder));
  }
  void Write(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // code under test opens it.
    std::ofstream(dir_.file(name), std::ios::binary) << text;
  }
  std::string Read(const std::string& path) {
    std::string bytes;
    platform::ReadFileBytes(path, bytes);
    return bytes;
  }
};

TEST_F(ModelLibraryTest, CategoriesAndTheirModels) {
  // In ITEMS an @ separates the categories and a ^ separates the key from the title: A^First is
  // key A with title First.
  Write("Events_Lib/db.ini", "[OPTIONS]\r\nITEMS=A^First@B^Second\r\n");
  Write("Events_Lib/b^Mars cycles.lmd", "");
  Write("Events_Lib/AB^x.lmd", "");
  Write("Events_Lib/a^Moon.phases.lmd", "");
  Write("Events_Lib/A^other.txt", "");
  const auto categories = ReadModelCategories(ModelLibraryFolder() + kModelLibraryIndex);
  ASSERT_EQ(categories.size(), 2u);
  EXPECT_EQ(categories[0], (TModelCategory{"A", "First"}));
  EXPECT_EQ(categories[1], (TModelCategory{"B", "Second"}));

  const auto first = ListLibraryModels(ModelLibraryFolder(), "*.lmd", "A");
  ASSERT_EQ(first.size(), 1u) << "AB^x.lmd does not begin with A^";
  // The shown name runs from the ^ to the first dot, so a^Moon.phases.lmd shows Moon. Its small a
  // still matches category A.
  EXPECT_EQ(first[0].Shown, "Moon");
  const auto second = ListLibraryModels(ModelLibraryFolder(), "*.lmd", "B");
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].Shown, "Mars cycles");
  // The path keeps the spelling on disk, with a small b, although the category asked for was B.
  EXPECT_EQ(second[0].Path, ModelLibraryFolder() + "b^Mars cycles.lmd");
}

TEST_F(ModelLibraryTest, MissingIndexOrFolderListsNothing) {
  EXPECT_TRUE(ReadModelCategories(ModelLibraryFolder() + kModelLibraryIndex).empty());
  // An index with an empty list must give no category at all, not one with an empty key.
  Write("Events_Lib/db.ini", "[OPTIONS]\r\nITEMS=\r\n");
  EXPECT_TRUE(ReadModelCategories(ModelLibraryFolder() + kModelLibraryIndex).empty());
  EXPECT_TRUE(ListModelFolder(dir_.file("NoSuchFolder/"), "*.lmd").empty());
  EXPECT_TRUE(ListLibraryModels(dir_.file("NoSuchFolder/"), "*.lmd", "A").empty());
}

TEST_F(ModelLibraryTest, FolderFilesAndTheirDescriptions) {
  Write("DYN/b.lmd", "[OPTIONS]\r\nUSERNAME=\r\nHeader=From header\r\n");
  Write("DYN/a.LMD", "[OPTIONS]\r\nUSERNAME=Named\r\nHeader=ignored\r\n");
  Write("DYN/c.txt", "");
  const auto files = ListModelFolder(DefaultModelFolder(), "*.lmd");
  ASSERT_EQ(files.size(), 2u);
  // The list is sorted by name, since b.lmd was written first, and the pattern ignores letter
  // case. Unlike the library list, this one shows the whole file name.
  EXPECT_EQ(files[0].Shown, "a.LMD");
  EXPECT_EQ(ReadModelDescription(files[0].Path), "Named");
  // USERNAME wins when it has text; b.lmd has it empty, so the Header value is used.
  EXPECT_EQ(ReadModelDescription(files[1].Path), "From header");
  EXPECT_EQ(ModelDocumentFile(files[1].Path), DefaultModelFolder() + "b.doc");
}

TEST_F(ModelLibraryTest, PlaceholderCopyReadsTheBodysNumber) {
  // The line for P1 ends in a bare line feed on purpose, and P2 holds the placeholder twice. The
  // copy must replace each occurrence and end both lines with CR LF.
  const std::string model =
      "[OPTIONS]\r\nFORMULA=L1\r\n[Event0]\r\nP1=@OBJECT1\nP2=@OBJECT1,@OBJECT1\r\n"
      "[REPLACE]\r\n@OBJECT1=1\r\n@HEADER_OBJECT1=Planet\r\n";
  Write("Events_Lib/P^Body.lmd", model);
  std::string caption;
  const auto keys = ReadReplaceKeys(ModelLibraryFolder() + "P^Body.lmd", caption);
  EXPECT_EQ(caption, "Planet");
  ASSERT_EQ(keys.size(), 2u);
  const auto copy = PreparePlaceholderCopy(ModelLibraryFolder() + "P^Body.lmd", keys, 4);
  ASSERT_TRUE(copy.has_value());
  EXPECT_EQ(*copy, ProgramFilePath("Ini") + "P^Body.lmd");
  const std::string text = Read(*copy);
  // The search text includes the @ and the equals sign, so it finds the key line itself.
  // @HEADER_OBJECT1= does not match, because an underscore stands before its OBJECT1.
  EXPECT_EQ(text.find("@OBJECT1="), std::string::npos);
  EXPECT_NE(text.find("P1=4\r\nP2=4,4\r\n"), std::string::npos);
  // The library's own file is left as it was.
  EXPECT_EQ(Read(ModelLibraryFolder() + "P^Body.lmd"), model);
}

TEST_F(ModelLibraryTest, KeysWithoutThePlaceholderGiveAnUnchangedCopy) {
  Write("Events_Lib/P^Other.lmd", "[Event0]\r\nP1=@OBJECT1\r\n[REPLACE]\r\n@HEADER_OBJECT1=X\r\n");
  std::string caption;
  const auto keys = ReadReplaceKeys(ModelLibraryFolder() + "P^Other.lmd", caption);
  // The event uses @OBJECT1 but the section does not list it as a key. Replacement depends on the
  // keys, not on the text of the events, so P1 keeps its placeholder.
  ASSERT_EQ(keys, std::vector<std::string>{"@HEADER_OBJECT1"});
  const auto copy = PreparePlaceholderCopy(ModelLibraryFolder() + "P^Other.lmd", keys, 4);
  ASSERT_TRUE(copy.has_value());
  EXPECT_EQ(Read(*copy), Read(ModelLibraryFolder() + "P^Other.lmd"));
}

TEST_F(ModelLibraryTest, ACopyThatCannotBeWrittenGivesNoName) {
  Write("Events_Lib/P^Body.lmd", "[REPLACE]\r\n@OBJECT1=1\r\n");
  const std::vector<std::string> keys = {"@OBJECT1"};
  platform::SetFailRenameForTests(true);
  EXPECT_FALSE(PreparePlaceholderCopy(ModelLibraryFolder() + "P^Body.lmd", keys, 2).has_value());
  // The switch must be off again before the next call, so that the empty answer there comes from
  // the source file that does not exist.
  platform::SetFailRenameForTests(false);
  EXPECT_FALSE(PreparePlaceholderCopy(ModelLibraryFolder() + "P^None.lmd", keys, 2).has_value());
}

}  // namespace
}  // namespace pendrel
