/*
 * Checks the source history: text entries whose words are joined by '*', the list that holds them
 * newest first, and the file the list is kept in. Entries are built and taken apart by word index,
 * pushed into a plain vector, then written to disk and read back for comparison.
 */
#include "price/source/source_history.h"

#include <gtest/gtest.h>

#include "platform/os.h"
#include "program_state.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

class SourceHistory : public test::ProgramStateTest {};

TEST_F(SourceHistory, EntriesAndTheirWords) {
  const std::string file = FileHistoryEntry("/data/TIME_SET/daily.txt", "/data/TIME_SET/", 0);
  EXPECT_EQ(file, "/data/TIME_SET/daily.txt*/data/TIME_SET/*0");
  EXPECT_EQ(EntryWord(file, 0), "/data/TIME_SET/daily.txt");
  EXPECT_EQ(EntryWord(file, 1), "/data/TIME_SET/");
  EXPECT_EQ(EntryNumber(file, 2), 0);
  EXPECT_EQ(FolderHistoryEntry("/m/", 2), "/m/*2");
  EXPECT_EQ(EntryNumber("/m/*2", 1), 2);
  // A word that is no number and a word that is not there both give -1, so 0 remains a real page
  // number.
  EXPECT_EQ(EntryNumber("a*b*x", 2), -1);
  EXPECT_EQ(EntryNumber("a*b", 2), -1);
  EXPECT_EQ(EntryWord("a*b", 5), "");
}

TEST_F(SourceHistory, NewestFirstWithoutRepeatsAndAtMostFifteen) {
  std::vector<std::string> list;
  PushHistoryEntry(list, "a*f*0");
  PushHistoryEntry(list, "b*f*0");
  // Pushing an entry already held moves it to the front instead of adding a second copy.
  PushHistoryEntry(list, "a*f*0");
  EXPECT_EQ(list, (std::vector<std::string>{"a*f*0", "b*f*0"}));
  // Fifteen pushes onto the two entries held would make 17, so the two oldest drop off the back.
  for (int i = 0; i < 15; ++i) PushHistoryEntry(list, "n" + std::to_string(i) + "*f*0");
  ASSERT_EQ(list.size(), 15u);
  EXPECT_EQ(list.front(), "n14*f*0");
  EXPECT_EQ(list.back(), "n0*f*0");  // a and b pushed out
}

TEST_F(SourceHistory, FilesRoundTripAndAMissingFileIsEmpty) {
  const std::string path = SourceHistoryPath(kFileHistoryFile);
  EXPECT_TRUE(ReadSourceHistory(path).empty());
  const std::vector<std::string> list{"x.txt*/d/*0", "S*/m/*2"};
  ASSERT_TRUE(WriteSourceHistory(path, list));
  // The last entry ends in CR LF too.
  EXPECT_EQ(test::ReadFileBytes(path), "x.txt*/d/*0\r\nS*/m/*2\r\n");
  EXPECT_EQ(ReadSourceHistory(path), list);
}

// An entry holds a file's full name and its folder, so a deep folder makes
// it longer than one short line; it reads back whole, page number and all.
TEST_F(SourceHistory, LongEntriesReadBackWhole) {
  // The folder is 13 + 200 + 1 = 214 characters, which makes the file entry 223 + 1 + 214 + 1 + 1
  // = 440 long.
  const std::string folder = "/home/trader/" + std::string(200, 'f') + "/";
  const std::vector<std::string> list{FileHistoryEntry(folder + "daily.txt", folder, 0),
                                      FolderHistoryEntry(folder, 2)};
  const std::string path = SourceHistoryPath(kFileHistoryFile);
  ASSERT_TRUE(WriteSourceHistory(path, list));
  const std::vector<std::string> read = ReadSourceHistory(path);
  EXPECT_EQ(read, list);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(EntryNumber(read[0], 2), 0);
  EXPECT_EQ(EntryWord(read[1], 0), folder);
}

}  // namespace
}  // namespace pendrel
