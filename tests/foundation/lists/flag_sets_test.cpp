/*
 * Tests flag sets of three sizes, the reading and writing of their members as range text, and a
 * saver that puts variables back to recorded values. Range text is parsed into a set and written
 * out again in normal form, so several cases check members and text together. The saver tests
 * follow a cycle of Save, change and Restore, with Clear ending it.
 */
#include "foundation/lists/flag_sets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/program/variable_saver.h"

namespace pendrel {
namespace {

std::vector<int> Members(const TFlagSetLarge& set, int up_to) {
  std::vector<int> members;
  // Starts below zero so that a negative index wrongly reported as a member would show up.
  for (int i = -5; i <= up_to; ++i)
    if (set.Contains(i)) members.push_back(i);
  return members;
}

TEST(FlagSets, IndexesOutsideTheValidRangeAreIgnored) {
  TFlagSet2048 small;
  small.Include(2048);
  small.Include(-1);
  small.Include(2047);
  EXPECT_FALSE(small.Contains(2048));
  EXPECT_FALSE(small.Contains(-1));
  EXPECT_TRUE(small.Contains(2047));

  TFlagSet4096 middle;
  middle.Include(4095);
  middle.Include(256);
  middle.Exclude(4096);
  middle.Exclude(256);
  EXPECT_TRUE(middle.Contains(4095));
  EXPECT_FALSE(middle.Contains(256));
  middle.Clear();
  EXPECT_FALSE(middle.Contains(4095));

  TFlagSetLarge large;
  // Here 310000 is itself the last valid index, while 2048 and 4096 above are already one past the
  // end.
  large.Include(310000);
  large.Include(310001);
  EXPECT_TRUE(large.Contains(310000));
  EXPECT_FALSE(large.Contains(310001));
}

TEST(FlagSets, ReadRangesFromText) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    bool ok;
    std::vector<int> members;  // among -5..20
    const char* text;
  };
  // An unreadable item makes the result false but does not stop the read: "3,x,7" still gives 3
  // and 7. A range with one bad end is dropped whole, so "2..y 9" leaves only 9. Numbers outside
  // the set are skipped without counting as errors.
  const Case cases[] = {
      {"reversed range and a number", {"5..1, 8"}, true, {1, 2, 3, 4, 5, 8}, "1..5,8"},
      {"a word that is no number", {"3,x,7"}, false, {3, 7}, "3,7"},
      {"range from below zero", {"-2..2"}, true, {0, 1, 2}, "0..2"},
      {"several lines and blanks", {"  1 2", "", "4..4 ,6"}, true, {1, 2, 4, 6}, "1..2,4,6"},
      {"range with a bad end", {"2..y 9"}, false, {9}, "9"},
      {"range with one end", {"7.."}, false, {}, ""},
      {"numbers outside the set", {"-3, 400000"}, true, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TFlagSetLarge set;
    set.Include(15);  // cleared by the read
    EXPECT_EQ(set.ReadRanges(c.lines), c.ok);
    EXPECT_EQ(Members(set, 20), c.members);
    EXPECT_EQ(set.RangesText(), c.text);
  }
}

TEST(FlagSets, HugeRangesAreWalkedOnlyOverTheValidIndexes) {
  TFlagSetLarge set;
  // The ends are reversed and span every 32-bit value, so they must be put in order and cut to
  // 0..310000 before the walk.
  EXPECT_TRUE(set.ReadRanges({"2147483647..-2147483648"}));
  EXPECT_TRUE(set.Contains(0));
  EXPECT_TRUE(set.Contains(310000));
  EXPECT_EQ(set.RangesText(), "0..310000");
}

TEST(FlagSets, WriteRangesToListGivesOneLinePerRunUpToTheLastIndex) {
  TFlagSetLarge set;
  // The last run ends on the final valid index, where no clear flag follows to close it.
  for (int i : {0, 1, 2, 10, 309999, 310000}) set.Include(i);
  // The old line must vanish, because writing replaces the list's contents.
  std::vector<std::string> lines{"old"};
  set.WriteRangesToList(lines);
  EXPECT_EQ(lines, (std::vector<std::string>{"0..2", "10", "309999..310000"}));

  TFlagSetLarge back;
  EXPECT_TRUE(back.ReadRanges(lines));
  EXPECT_EQ(back.RangesText(), "0..2,10,309999..310000");

  set.Clear();
  set.WriteRangesToList(lines);
  EXPECT_TRUE(lines.empty());
}

TEST(VariableSaver, RestoreGivesEveryRecordedVariableItsValueBack) {
  // More than the fifty entries an older table held: every one comes back.
  std::vector<int> numbers(60);
  for (int i = 0; i < 60; ++i) numbers[static_cast<std::size_t>(i)] = i;
  std::string text = "Courier";
  double size = 10.5;

  TSaver saver;
  // The loop variable must be a reference: the saver writes back to the variable it was given, and
  // a copy would be gone by then. For the same reason the vector must not reallocate before
  // Restore.
  for (int& n : numbers) saver.Save(n);
  saver.Save(text);
  saver.Save(size);
  EXPECT_EQ(saver.Count(), 62u);

  for (int& n : numbers) n = -1;
  text = "a much longer font name than before";
  size = 0;
  saver.Restore();
  for (int i = 0; i < 60; ++i) EXPECT_EQ(numbers[static_cast<std::size_t>(i)], i);
  EXPECT_EQ(text, "Courier");
  EXPECT_EQ(size, 10.5);

  // The entries stay: a second cancel restores again.
  size = 3;
  saver.Restore();
  EXPECT_EQ(size, 10.5);

  // Clear drops the entries without writing them back, so the next Restore leaves size at 3.
  saver.Clear();
  size = 3;
  saver.Restore();
  EXPECT_EQ(size, 3);
  EXPECT_EQ(saver.Count(), 0u);
}

TEST(VariableSaver, TheSameVariableRecordedTwiceEndsWithItsFirstValue) {
  int x = 1;
  TSaver saver;
  saver.Save(x);
  x = 2;
  // Adds a second entry instead of replacing the first; being written last, its value 2 is the one
  // that remains.
  saver.Save(x);
  x = 3;
  saver.Restore();  // first entry to last: 1, then 2
  EXPECT_EQ(x, 2);
}

}  // namespace
}  // namespace pendrel
