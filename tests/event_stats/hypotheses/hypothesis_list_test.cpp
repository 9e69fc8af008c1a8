// The hypothesis list: its statistics, the test of yes/no and graded events
// against the marked intervals, the hypothesis file both ways, the list
// operations and the bar scores.
#include "event_stats/hypotheses/hypothesis_list.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "events/definitions/event_ini.h"
#include "events/models/formula_models.h"
#include "foundation/chart/chart_record.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/math/real6.h"
#include "foundation/time/calendar.h"
#include "hypothesis_events.h"
#include "platform/os.h"
#include "program_state.h"

namespace pendrel {
namespace {

using test::MarsIn;
using test::NewMoon;

// A hundred bars make the 25 marked ones a share of exactly 0.25, the divisor in the expected
// ratios below.
constexpr std::int32_t kN = 100;

// kN daily bars whose records hold Mars at 10 degrees a bar: MarsIn(5, 25)
// holds at bars 4, 5, 40, 41, 76 and 77. The Sun stands at 5 degrees and
// the Moon moves 20 degrees a bar, so NewMoon occurs at bars 18.25, 36.25,
// 54.25, 72.25 and 90.25 (nearest bars 18, 36, ...). Bars 1..25 are marked.
class HypothesisListTest : public test::ProgramStateTest {
 protected:
  HypothesisListTest() {
    // Bar i stands i - 1 days after the first, in centuries, so the last bar ends the range
    // exactly.
    table_.SetTimeRange(0.2, 0.2 + (kN - 1) * DayInCenturies);
    EXPECT_EQ(table_.Reallocate(kN), TReallocation::Done);
    test::FillHypothesisBars(table_, kN);
    table_.MarkedIntervals = {{1, 25}};
  }

  TFindDynamic table_;
  // The list works on table_ itself: it sees marks that a case changes later and writes its scores
  // into the bars. table_ therefore has to be declared first, to be built before the list and
  // destroyed after it.
  THypothesisList list_{table_};
  // Scratch list that TestItem and ApplyAll receive from the caller; testing a yes/no event leaves
  // its occurrences here.
  TSingleEventsList work_;
};

// The ratio is the hit share over the marked share: 5 of 10 against 250 of 1000 gives 0.5 / 0.25 =
// 2. The margin is 1.5 times the root of the rounded expected hits, over the occurrences, over the
// marked share. Without hits, occurrences or marks the ratio falls back to the neutral 1.0.
TEST(HypothesisStatistics, RatioMarginAndFlags) {
  const struct {
    const char* name;
    std::int32_t occurrences, hits, marked, total;
    double ratio, margin;
    std::int32_t expected;
    bool significant, frequent;
  } cases[] = {
      // 2.5 expected hits round to the even 2.
      {"few", 10, 5, 250, 1000, 2.0, 1.5 * std::sqrt(2.0) / 10 / 0.25, 2, false, false},
      {"many", 200, 160, 250, 1000, 3.2, 1.5 * std::sqrt(50.0) / 200 / 0.25, 50, true, true},
      {"nothing marked", 200, 0, 0, 1000, 1.0, 0, 0, false, false},
      {"no occurrence", 0, 0, 250, 1000, 1.0, 0, 0, false, false},
      {"no hit", 40, 0, 250, 1000, 1.0, 1.5 * std::sqrt(10.0) / 40 / 0.25, 10, false, false},
      {"no bar", 5, 0, 0, 0, 1.0, 0, 0, false, false},
      // Below chance: significant with more than 120 hits, outside 1 - margin.
      {"rare", 1000, 130, 250, 1000, 0.52, 1.5 * std::sqrt(250.0) / 1000 / 0.25, 250, true, false},
      // A marked share above 0.75 is the bar of the frequent flag.
      {"wide marks", 10, 9, 800, 1000, 1.125, 1.5 * std::sqrt(8.0) / 10 / 0.8, 8, false, true},
      {"wide marks, short", 10, 7, 800, 1000, 0.875, 1.5 * std::sqrt(8.0) / 10 / 0.8, 8, false,
       false},
      {"three hits", 3, 3, 250, 1000, 4.0, 1.5 * std::sqrt(1.0) / 3 / 0.25, 1, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    THypothesisItem item;
    // A flag left from an earlier run, which the computation has to clear along with the two it
    // sets itself.
    item.Flags.set(7);
    item.Occurrences = c.occurrences;
    item.Hits = c.hits;
    ComputeHypothesisStatistics(item, c.marked, c.total);
    EXPECT_NEAR(item.Ratio, c.ratio, 1e-12);
    EXPECT_NEAR(item.ErrorMargin, c.margin, 1e-12);
    EXPECT_EQ(item.ExpectedHits, c.expected);
    // Lying outside the margin is not enough: "few" has ratio 2.0 against 1 + 0.85 but only 5
    // hits. "rare" has 130 hits, and its 0.52 lies below 1 - 0.095.
    EXPECT_EQ(item.Significant(), c.significant);
    // The hit share decides, together with a minimum of hits: 3 of 3 is too few, while 9 of 10
    // passes a marked share of 0.8 and 7 of 10 does not.
    EXPECT_EQ(item.Frequent(), c.frequent);
    EXPECT_FALSE(item.Flags.test(7));
  }
  THypothesisItem few;
  few.Occurrences = 10;
  few.Hits = 5;
  ComputeHypothesisStatistics(few, 250, 1000);
  // The same margin as a plain number: 1.5 * 1.4142 / 10 / 0.25. With the unrounded 2.5 expected
  // hits it would be 0.9487.
  EXPECT_NEAR(few.ErrorMargin, 0.8485, 1e-4);
}

TEST(HypothesisTexts, RatioTextEffectSignAndFilter) {
  EXPECT_EQ(RatioText(1.25), " 25.00%");
  // Ratios below 1 are inverted first, 1 / 0.8 = 1.25, so an effect and its mirror image print the
  // same strength; the sign comes from EffectSign.
  EXPECT_EQ(RatioText(0.8), " 25.00%");
  EXPECT_EQ(RatioText(1.0), "  0.00%");
  EXPECT_EQ(RatioText(3.2), "220.00%");
  EXPECT_EQ(RatioText(1.2), " 20.00%");
  for (const auto& [ratio, sign] : std::vector<std::pair<double, int>>{
           {0.999, -1}, {1.0, 1}, {0.0, 1}, {0.5, -1}, {2.0, 1}, {-0.5, 1}}) {
    THypothesisItem item;
    item.Ratio = ratio;
    // Only ratios between 0 and 1 count as negative. Zero and below give +1, so the sign is never
    // 0.
    EXPECT_EQ(EffectSign(item), sign) << ratio;
  }
  // Strength 1.20 and frequency 5.
  const struct {
    double ratio;
    std::int32_t occurrences;
    bool flag, passes;
  } filter[] = {
      {0.83, 5, false, true}, {0.84, 5, false, false}, {0.83, 4, false, false},
      {0.83, 4, true, true},  {1.2, 5, false, true},   {1.19, 50, false, false},
      {1.19, 1, true, true},
  };
  for (const auto& f : filter) {
    THypothesisItem item;
    item.Ratio = f.ratio;
    item.Occurrences = f.occurrences;
    if (f.flag) item.Flags.set(kFrequentBit);
    // The strength limit is inclusive and applies to the inverted ratio too: 1 / 0.83 = 1.205
    // passes 1.2, 1 / 0.84 = 1.190 does not. The frequent flag lets an item through whatever its
    // strength and count.
    EXPECT_EQ(PassesHypothesisFilter(item, 1.2, 5), f.passes) << f.ratio << " " << f.occurrences;
  }
}

TEST_F(HypothesisListTest, YesNoEventCountsOccurrencesUpToTheBarLimit) {
  ASSERT_TRUE(list_.Append(NewMoon()));
  THypothesisItem& item = list_.Item(0);
  item.Flags.set(5);
  const struct {
    std::int32_t last_bar, occurrences, hits;
  } cases[] = {
      {kN, 5, 1}, {50, 2, 1}, {19, 1, 1}, {18, 0, 0}, {-1, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.last_bar);
    // The limit is compared with the moment, not its nearest bar: the occurrence at 18.25 counts
    // up to bar 19 but not up to bar 18, though it is bar 18 that scores the hit.
    list_.TestItem(item, 25, kN, work_, c.last_bar);
    // The work list keeps the occurrences of the whole table; the bar limit restricts only what is
    // counted.
    EXPECT_EQ(work_.Count(), 5);
    EXPECT_EQ(item.Occurrences, c.occurrences);
    EXPECT_EQ(item.Hits, c.hits);
    // Limit 100 gives (1 / 5) / 0.25 = 0.8, limit 50 gives (1 / 2) / 0.25 = 2.
    const double ratio = c.occurrences == 0 ? 1.0 : (double(c.hits) / c.occurrences) / 0.25;
    EXPECT_NEAR(item.Ratio, ratio, 1e-12);
    EXPECT_FALSE(item.Flags.test(5));
  }
  // Every occurrence inside the marks: frequent once more than 3 hit.
  table_.MarkedIntervals = {{1, kN}};
  // The number of marked bars is passed in and has to agree with the intervals just set. With
  // every bar marked, 5 hits of 5 are exactly what chance gives, so the ratio is 1.
  list_.TestItem(item, kN, kN, work_, kN);
  EXPECT_EQ(item.Hits, 5);
  EXPECT_DOUBLE_EQ(item.Ratio, 1.0);
  EXPECT_TRUE(item.Frequent());
  EXPECT_FALSE(item.Significant());
}

TEST_F(HypothesisListTest, GradedEventCountsBarsWhereItHolds) {
  ASSERT_TRUE(list_.Append(MarsIn(5, 25)));
  THypothesisItem& item = list_.Item(0);
  list_.TestItem(item, 25, kN, work_, kN);
  EXPECT_EQ(item.Occurrences, 6);  // 4, 5, 40, 41, 76, 77
  EXPECT_EQ(item.Hits, 2);
  EXPECT_NEAR(item.Ratio, (2.0 / 6) / 0.25, 1e-12);
  EXPECT_EQ(item.ExpectedHits, 2);  // 1.5 rounds to the even 2
  // A graded event is counted bar by bar and leaves no occurrences in the work list.
  EXPECT_EQ(work_.Count(), 0);
  // Bar limit 40: bars 4, 5 and 40.
  list_.TestItem(item, 25, kN, work_, 40);
  // The limit is inclusive: bar 40 itself still counts.
  EXPECT_EQ(item.Occurrences, 3);
  EXPECT_EQ(item.Hits, 2);
  // Marks moved onto the second pair.
  table_.MarkedIntervals = {{39, 41}};
  list_.TestItem(item, 3, kN, work_, kN);
  // Now bars 40 and 41 are the hits, and 4 and 5 no longer are.
  EXPECT_EQ(item.Hits, 2);
  // A state flag other than 0 or 1 counts nothing.
  item.Event.CM = 2;
  list_.TestItem(item, 3, kN, work_, kN);
  EXPECT_EQ(item.Occurrences, 0);
  EXPECT_DOUBLE_EQ(item.Ratio, 1.0);
}

// A hypothesis file as another program wrote it.
void WriteLines(const std::string& file, const std::vector<std::string>& lines) {
  // Binary mode keeps the line ends exactly as written here on every platform.
  std::ofstream out(file, std::ios::binary);
  for (const std::string& line : lines) out << line << "\r\n";
}

std::string ReadAll(const std::string& file) {
  // Binary again, so that comparing two files also compares their line ends.
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(HypothesisListTest, LoadStopsAtTheFirstSectionItCannotRead) {
  const std::string file = ProgramFilePath("") + "gaps.hyp";
  {
    // The block closes this ini object before the list opens the same file.
    TSpecIniFile ini(file);
    ini.WriteString("OPTIONS", "HEADER", "Gaps");
    for (int i : {0, 1, 3})
      WriteEventToIni(MarsIn(i, 25), ini, "Event" + std::to_string(i), 1, "", 1e10, 1e10);
    ASSERT_TRUE(ini.UpdateFile());
  }
  // Sections are read by counting up from Event0, so the gap at Event2 ends the load and Event3 is
  // not reached.
  EXPECT_EQ(list_.LoadFromFile(file, false), 2);
  ASSERT_EQ(list_.Count(), 2);
  EXPECT_EQ(list_.Item(1).Event, MarsIn(1, 25));
  // Appending adds behind; loading anew replaces; selections start at 0.
  list_.Item(0).Selected = 1;
  EXPECT_EQ(list_.LoadFromFile(file, true), 2);
  EXPECT_EQ(list_.Count(), 4);
  EXPECT_EQ(list_.Item(2).Event, MarsIn(0, 25));
  EXPECT_EQ(list_.LoadFromFile(file, false), 2);
  EXPECT_EQ(list_.Count(), 2);
  EXPECT_EQ(list_.Item(0).Selected, 0);

  // A missing file, or one without "Event0", loads nothing.
  WriteLines(ProgramFilePath("") + "late.hyp", {"[OPTIONS]", "HEADER=x", "[Event1]", "_H=", "T=4"});
  for (const char* name : {"missing.hyp", "late.hyp"}) {
    SCOPED_TRACE(name);
    // Appending nothing leaves the two items alone, while a replacing load empties the list even
    // when the file yields nothing.
    EXPECT_EQ(list_.LoadFromFile(ProgramFilePath("") + name, true), 0);
    EXPECT_EQ(list_.Count(), 2);
    EXPECT_EQ(list_.LoadFromFile(ProgramFilePath("") + name, false), 0);
    EXPECT_EQ(list_.Count(), 0);
    // Refills the list, so that the next name also starts from two items.
    list_.LoadFromFile(file, false);
  }
}

TEST_F(HypothesisListTest, FullListIgnoresFurtherItemsSilently) {
  // Leaves exactly one free place for a file of two.
  for (int i = 0; i < kHypothesisCapacity - 1; ++i) ASSERT_TRUE(list_.Append(NewMoon()));
  const std::string file = ProgramFilePath("") + "two.hyp";
  THypothesisList two(table_);
  two.Append(MarsIn(1, 25));
  two.Append(MarsIn(2, 25));
  ASSERT_TRUE(two.SaveToFile(file, "Two"));
  // The result counts the items added, not those found in the file.
  EXPECT_EQ(list_.LoadFromFile(file, true), 1);
  EXPECT_EQ(list_.Count(), kHypothesisCapacity);
  EXPECT_EQ(list_.Item(kHypothesisCapacity - 1).Event, MarsIn(1, 25));
  EXPECT_TRUE(list_.Full());
  EXPECT_FALSE(list_.Append(MarsIn(3, 25)));
  EXPECT_FALSE(list_.Insert(0, MarsIn(3, 25)));
  EXPECT_EQ(list_.LoadFromFile(file, true), 0);
  EXPECT_EQ(list_.Count(), kHypothesisCapacity);
}

TEST_F(HypothesisListTest, SaveKeepsTheFilesOtherContent) {
  const std::string file = ProgramFilePath("") + "kept.hyp";
  WriteLines(file, {"[OPTIONS]", "HEADER=Old", "FORMULA=L1*L2", "[Event0]", "_H=old", "T=4",
                    "[Event2]", "_H=stale", "T=4", "[Notes]", "Text=keep me"});
  ASSERT_TRUE(list_.Append(MarsIn(5, 25)));
  ASSERT_TRUE(list_.Append(MarsIn(6, 25)));
  list_.Item(0).Ratio = 0.5;
  list_.Item(1).Ratio = 1.5;
  // The header is cut to 255 characters on saving.
  ASSERT_TRUE(list_.SaveToFile(file, std::string(300, 'h')));

  const TSpecIniFile ini(file);
  EXPECT_EQ(ini.ReadString("OPTIONS", "HEADER", ""), std::string(255, 'h'));
  // Saving replaces the header and the event sections; other keys and sections stay.
  EXPECT_EQ(ini.ReadString("OPTIONS", "FORMULA", ""), "L1*L2");
  EXPECT_EQ(ini.ReadString("Notes", "Text", ""), "keep me");
  // The list has two items, so a section beyond them has to go: left in place, Event2 would load
  // as a third hypothesis.
  EXPECT_EQ(ini.ReadString("Event2", "_H", "none"), "none");
  EXPECT_EQ(ini.ReadString("Event0", "_H", "none"), "");
  // WEIGHT carries the sign of the effect: ratio 0.5 is stored as -1, 1.5 as 1.
  EXPECT_EQ(ini.ReadFloat("Event0", "WEIGHT", 0), -1);
  EXPECT_EQ(ini.ReadFloat("Event1", "WEIGHT", 0), 1);
  EXPECT_EQ(ini.ReadString("Event1", "Orb_Prop", "none"), "none");
  EXPECT_EQ(ini.ReadString("Event1", "Orb_Shift", "none"), "none");

  THypothesisList again(table_);
  EXPECT_EQ(again.LoadFromFile(file, false), 2);
  EXPECT_EQ(again.Item(0).Event, MarsIn(5, 25));
  EXPECT_EQ(again.Item(1).Event, MarsIn(6, 25));
}

TEST_F(HypothesisListTest, SavingOverASectionNamedTwiceLeavesNoStaleEvent) {
  const std::string file = ProgramFilePath("") + "twice.hyp";
  // If only the first of the two sections were removed, the second would surface under the same
  // name and load as an event.
  WriteLines(file, {"[OPTIONS]", "HEADER=Old", "[Event0]", "x=1", "[Event0]", "_H=stale", "T=4"});
  ASSERT_TRUE(list_.Append(MarsIn(5, 25)));
  ASSERT_TRUE(list_.SaveToFile(file, "New"));
  THypothesisList again(table_);
  EXPECT_EQ(again.LoadFromFile(file, false), 1);
  EXPECT_EQ(again.Item(0).Event, MarsIn(5, 25));
  // An empty list has to remove Event0 altogether, or the deleted hypothesis would come back on
  // loading.
  list_.Delete(0);
  ASSERT_TRUE(list_.SaveToFile(file, "Empty"));
  EXPECT_EQ(again.LoadFromFile(file, false), 0);
  EXPECT_EQ(ReadAll(file).find("stale"), std::string::npos) << ReadAll(file);

  // A saved list reads back and saves again to the same bytes.
  for (int lo : {1, 2, 3}) ASSERT_TRUE(list_.Append(MarsIn(lo, 25)));
  const std::string saved = ProgramFilePath("") + "saved.hyp";
  ASSERT_TRUE(list_.SaveToFile(saved, "Three"));
  THypothesisList back(table_);
  ASSERT_EQ(back.LoadFromFile(saved, false), 3);
  const std::string copy = ProgramFilePath("") + "copy.hyp";
  ASSERT_TRUE(back.SaveToFile(copy, "Three"));
  // Compares bytes rather than events, so a change in key order, number format or line ends shows
  // up too.
  EXPECT_EQ(ReadAll(copy), ReadAll(saved));
}

TEST_F(HypothesisListTest, FailedSaveKeepsTheOldFile) {
  const std::string file = ProgramFilePath("") + "old.hyp";
  ASSERT_TRUE(list_.Append(MarsIn(5, 25)));
  ASSERT_TRUE(list_.SaveToFile(file, "Old"));
  const std::string before = ReadAll(file);
  ASSERT_TRUE(list_.Append(MarsIn(6, 25)));
  // The switch outlives this test, so the checks up to its reset are EXPECTs: an ASSERT would
  // return early and leave it on for later tests.
  platform::SetFailRenameForTests(true);
  EXPECT_FALSE(list_.SaveToFile(file, "New"));
  platform::SetFailRenameForTests(false);
  EXPECT_EQ(ReadAll(file), before);
  // On POSIX, renaming over a file needs write permission for its directory, not for the file, so
  // the refusal of a read-only file cannot be left to the rename.
  ASSERT_EQ(chmod(platform::NativePath(file).c_str(), 0444), 0);
  EXPECT_FALSE(list_.SaveToFile(file, "New"));
  EXPECT_EQ(ReadAll(file), before);
  chmod(platform::NativePath(file).c_str(), 0644);
}

TEST_F(HypothesisListTest, InsertAndDeleteMoveTheRecords) {
  for (int lo : {1, 2, 3}) ASSERT_TRUE(list_.Append(MarsIn(lo, 25)));
  // A result on the second record, to show that moving carries whole records and not just their
  // events.
  list_.Item(1).Hits = 7;
  ASSERT_TRUE(list_.Insert(1, MarsIn(9, 25)));
  ASSERT_EQ(list_.Count(), 4);
  EXPECT_EQ(list_.Item(1).Event, MarsIn(9, 25));
  // The new record starts with fresh results, not with the 7 hits of the one it pushed back.
  EXPECT_EQ(list_.Item(1).Hits, 0);
  EXPECT_EQ(list_.Item(2).Event, MarsIn(2, 25));
  EXPECT_EQ(list_.Item(2).Hits, 7);
  // With four items, positions 0 to 4 are valid; 4 appends and 5 would leave a gap.
  EXPECT_FALSE(list_.Insert(5, MarsIn(9, 25)));
  ASSERT_TRUE(list_.Insert(4, MarsIn(4, 25)));  // at the end

  const THypothesisItem* first_record = &list_.Item(0);
  list_.Delete(0);
  list_.Delete(-1);
  // After the first deletion the list holds four items, so 4 is one past the end and, like -1, is
  // ignored.
  list_.Delete(4);
  ASSERT_EQ(list_.Count(), 4);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(list_.Item(i).Event, MarsIn(std::vector<int>{9, 2, 3, 4}[i], 25)) << i;
  // The records stay in place; only their contents move.
  EXPECT_EQ(&list_.Item(0), first_record);
  list_.Clear();
  EXPECT_EQ(list_.Count(), 0);
}

TEST_F(HypothesisListTest, BarScoresFoldTheAppliedRatios) {
  ASSERT_TRUE(list_.Append(MarsIn(5, 25)));   // bars 4, 5, 40, 41, 76, 77
  ASSERT_TRUE(list_.Append(NewMoon()));       // bars 18, 36, 54, 72, 90
  ASSERT_TRUE(list_.Append(MarsIn(15, 25)));  // bars 5, 41, 77
  list_.Item(0).Ratio = 2.0;
  list_.Item(1).Ratio = 3.0;
  list_.Item(2).Ratio = 0.5;
  list_.Item(0).Apply = 1;
  list_.Item(2).Apply = 1;
  std::vector<int> gauge;
  int closed = 0;
  THypothesisProgress progress{[&](std::uint8_t p) { gauge.push_back(p); }, [&] { ++closed; }};

  // Mode 0 multiplies from 1.0: bar 4 gets 2.0, bar 5 gets 2.0 * 0.5 = 1.0. The new moon is not
  // applied, so its ratio of 3.0 enters nowhere.
  list_.ApplyAll(0, work_, progress);
  EXPECT_EQ(table_.Bar(0)->Mark, 1);
  EXPECT_EQ(table_.Bar(1)->Mark, 1.0);
  EXPECT_EQ(table_.Bar(4)->Mark, 2.0);
  EXPECT_EQ(table_.Bar(5)->Mark, 1.0);
  EXPECT_EQ(table_.Bar(77)->Mark, 1.0);
  EXPECT_EQ(table_.Bar(76)->Mark, 2.0);
  // The gauge steps once for each item, applied or not: 0, 33 and 66 of three, then 100 at the
  // end.
  EXPECT_EQ(gauge, (std::vector<int>{0, 33, 66, 100}));
  EXPECT_EQ(closed, 1);

  // Mode 1 adds logarithms from 0: bar 41 gets log 2 + log 0.5 = 0. Bar 0 holds 1 in both modes.
  list_.ApplyAll(1, work_);
  EXPECT_EQ(table_.Bar(0)->Mark, 1);
  EXPECT_EQ(table_.Bar(3)->Mark, 0);
  EXPECT_DOUBLE_EQ(table_.Bar(4)->Mark, std::log(2.0));
  EXPECT_DOUBLE_EQ(table_.Bar(41)->Mark, 0);

  // A yes/no event scores the bars of its occurrences; a ratio of 0 adds
  // nothing to a sum of logarithms.
  list_.Item(1).Apply = 1;
  list_.Item(0).Ratio = 0;
  list_.ApplyAll(1, work_);
  EXPECT_DOUBLE_EQ(table_.Bar(18)->Mark, std::log(3.0));
  EXPECT_DOUBLE_EQ(table_.Bar(19)->Mark, 0);
  EXPECT_DOUBLE_EQ(table_.Bar(4)->Mark, 0);
  EXPECT_DOUBLE_EQ(table_.Bar(5)->Mark, std::log(0.5));
  // In a product the ratio of 0 does take effect: bar 4 becomes 0, and bar 5 becomes 0 * 0.5 = 0.
  list_.ApplyAll(0, work_);
  EXPECT_DOUBLE_EQ(table_.Bar(4)->Mark, 0);
  EXPECT_DOUBLE_EQ(table_.Bar(5)->Mark, 0);
  EXPECT_DOUBLE_EQ(table_.Bar(90)->Mark, 3.0);
  EXPECT_DOUBLE_EQ(table_.Bar(91)->Mark, 1.0);

  // An empty list leaves every score at its start value.
  list_.Clear();
  // The scores are reset even with nothing to apply: bar 5 held 0 from the run before.
  list_.ApplyAll(0, work_);
  EXPECT_EQ(table_.Bar(5)->Mark, 1.0);
  EXPECT_EQ(table_.Bar(0)->Mark, 1);
}

}  // namespace
}  // namespace pendrel
