/*
 * Checks the helpers that build program paths, test for read-only files, and create, delete and
 * copy files. The fixture makes its own temporary folder the program folder, so paths are compared
 * with dir_.path(), which already ends with a slash. Failures come back as results or pass
 * silently, and the tests then look at the disk to see that nothing was made or lost.
 */
#include "foundation/files/program_files.h"

#include <sys/stat.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/dialogs.h"
#include "platform/os.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

using test::ProgramDirTest;
using test::ReadFileBytes;
using test::WriteFileBytes;

using ProgramFiles = ProgramDirTest;

TEST_F(ProgramFiles, ProgramFilePathEndsWithSlash) {
  EXPECT_EQ(ProgramFilePath(""), dir_.path());
  EXPECT_EQ(ProgramFilePath("Ini"), dir_.path() + "Ini/");
  // A slash that is already there is not doubled, and backslashes in the next case become slashes.
  EXPECT_EQ(ProgramFilePath("Temp/"), dir_.path() + "Temp/");
  EXPECT_EQ(ProgramFilePath("Work\\Old"), dir_.path() + "Work/Old/");
  EXPECT_EQ(ProgramFilePath(EphemerisFolderName), dir_.path() + "EPHEM/");
  EXPECT_EQ(IniFileName(), "Pendrel_ini1b_0.ini");
  EXPECT_EQ(StockIndexIniFileName(), "PD_StockIndex1_0.ini");
}

TEST_F(ProgramFiles, CheckReadOnlyByOwnerWriteBit) {
  const std::string path = dir_.file("prices.txt");
  ASSERT_TRUE(WriteFileBytes(path, "1,2,3\r\n"));
  struct Case {
    mode_t mode;
    bool read_only;
  } cases[] = {{0444, true}, {0400, true}, {0644, false}, {0200, false}, {0466, true}};
  platform::TestDialogs dialogs;
  // Only the owner's write bit (0200) decides. 0466 is read-only although group and others may
  // write, and 0200 is not, although nobody may read it.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::oct << c.mode);
    ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
    EXPECT_EQ(CheckReadOnly(path, false), c.read_only);
  }
  EXPECT_TRUE(dialogs.Shown().empty());
  // A missing file does not count as read-only, so no message appears even though one was asked
  // for.
  EXPECT_FALSE(CheckReadOnly(dir_.file("missing.txt"), true));
  EXPECT_TRUE(dialogs.Shown().empty());

  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  // The answer is set before the call because CheckReadOnly shows its message while it runs.
  dialogs.Answer(platform::mrOk);
  EXPECT_TRUE(CheckReadOnly(path, true));
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].text, "The file " + path + " is read only!");
  EXPECT_EQ(dialogs.Shown()[0].caption, "");
}

TEST_F(ProgramFiles, WriteFolderInfoOnlyInANewFolder) {
  const std::string temp = ProgramFilePath("Temp");
  // The folder does not exist yet: this call creates it together with its note.
  WriteFolderInfo(temp, "Temp Directory");
  EXPECT_EQ(ReadFileBytes(temp + "Info.txt"), "Temp Directory\r\n");
  WriteFolderInfo(temp, "Other");  // already has its note
  EXPECT_EQ(ReadFileBytes(temp + "Info.txt"), "Temp Directory\r\n");

  const std::string existing = dir_.file("BT");
  std::filesystem::create_directory(existing);
  WriteFolderInfo(existing, "Back Testing Directory");
  // A folder that was there before stays without a note, even though it has none.
  EXPECT_FALSE(std::filesystem::exists(existing + "/Info.txt"));

  // Only the last folder of a path is created, not its missing parents, so "no" must not appear
  // either.
  WriteFolderInfo(dir_.file("no/such/parent"), "x");  // fails silently
  EXPECT_FALSE(std::filesystem::exists(dir_.file("no")));
}

TEST_F(ProgramFiles, DeleteFileIfExists) {
  const std::string path = dir_.file("a.$$$");
  EXPECT_FALSE(DeleteFileIfExists(path));
  ASSERT_TRUE(WriteFileBytes(path, "x"));
  EXPECT_TRUE(DeleteFileIfExists(path));
  EXPECT_FALSE(std::filesystem::exists(path));
  std::filesystem::create_directory(dir_.file("folder"));
  // The name exists but is a folder, so it is left alone and the result is false.
  EXPECT_FALSE(DeleteFileIfExists(dir_.file("folder")));
  EXPECT_TRUE(std::filesystem::exists(dir_.file("folder")));
}

TEST_F(ProgramFiles, CopyFileBytewiseReportsFailureByResult) {
  const std::string source = dir_.file("source.bin");
  const std::string target = dir_.file("target.bin");
  // The length keeps the zero byte and what follows it. A copy that stopped at zero or converted
  // CR LF would differ.
  std::string bytes("a\0b\r\n\xFF", 6);
  ASSERT_TRUE(WriteFileBytes(source, bytes));
  EXPECT_TRUE(CopyFileBytewise(source, target));
  EXPECT_EQ(ReadFileBytes(target), bytes);

  ASSERT_TRUE(WriteFileBytes(source, "new"));
  EXPECT_TRUE(CopyFileBytewise(source, target));  // replaces the old target
  EXPECT_EQ(ReadFileBytes(target), "new");

  EXPECT_FALSE(CopyFileBytewise(dir_.file("missing"), dir_.file("made")));
  // A missing source must not leave an empty target behind.
  EXPECT_FALSE(std::filesystem::exists(dir_.file("made")));
  EXPECT_FALSE(CopyFileBytewise(source, dir_.file("no/such/folder/t")));
  std::filesystem::create_directory(dir_.file("folder"));
  EXPECT_FALSE(CopyFileBytewise(dir_.file("folder"), dir_.file("made")));

  ASSERT_EQ(chmod(target.c_str(), 0444), 0);
  ASSERT_TRUE(WriteFileBytes(source, "newer"));
  EXPECT_FALSE(CopyFileBytewise(source, target));  // read-only target refused
  EXPECT_EQ(ReadFileBytes(target), "new");

  ASSERT_EQ(chmod(target.c_str(), 0644), 0);
  platform::SetFailRenameForTests(true);
  EXPECT_FALSE(CopyFileBytewise(source, target));  // a failed write keeps the old file
  // Turned off at once, since the switch would otherwise make later writes fail as well.
  platform::SetFailRenameForTests(false);
  EXPECT_EQ(ReadFileBytes(target), "new");
}

TEST(ChangeFileExt, ReplacesTheLastExtensionOfTheNameOnly) {
  struct Case {
    const char* name;
    const char* expected;
  };
  // Only the part after the last dot is replaced, so "chart.tar.gz" keeps ".tar". A name without a
  // dot gets the extension added, and an empty name becomes just the extension.
  const Case cases[] = {
      {"Picture.bmp", "Picture.jpg"},
      {"/data/charts/Chart1.bmp", "/data/charts/Chart1.jpg"},
      {"/data/v1.2/Chart", "/data/v1.2/Chart.jpg"},  // a dot in the folder is no extension
      {"chart.tar.gz", "chart.tar.jpg"},
      {"", ".jpg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ChangeFileExt(c.name, ".jpg"), c.expected);
  }
}

}  // namespace
}  // namespace pendrel
