// The hypothesis sort's selection, distribution and starting minimum, and
// the prediction file with its notes.
#include "event_editors/prediction_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "events/definitions/event_ini.h"
#include "events/definitions/event_templates.h"
#include "foundation/files/settings_file.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

// A hypothesis list in plain vectors.
class TRows : public TSortableHypotheses {
 public:
  // Stays an aggregate with defaults, so a test can write {3, 2.0} for N and Corr. The order of
  // these two members therefore matters.
  struct Row {
    std::int32_t N = 10;
    double Corr = 1;
    bool Selected = false;
    bool Essential = false;
    // Starting from the first template lets a row made of N and Corr alone be written out as an
    // event.
    TEventDef Event = EventTemplates()[0];
  };
  explicit TRows(std::vector<Row> rows) : rows(std::move(rows)) {}
  int Count() const override { return static_cast<int>(rows.size()); }
  // Access through at() throws on a bad index, so a wrong index from the code under test shows up
  // as a failure.
  std::int32_t Occurrences(int i) const override { return rows.at(i).N; }
  double Corr(int i) const override { return rows.at(i).Corr; }
  void SetCorr(int i, double c) override { rows.at(i).Corr = c; }
  bool Selected(int i) const override { return rows.at(i).Selected; }
  void SetSelected(int i, bool s) override { rows.at(i).Selected = s; }
  void SetEssential(int i, bool e) override { rows.at(i).Essential = e; }
  TEventDef Event(int i) const override { return rows.at(i).Event; }
  // Later rows move down by one, so indexes held from before the call no longer fit. erase does
  // not check i, which must be a valid row.
  void Delete(int i) override { rows.erase(rows.begin() + i); }
  // Public so that tests can set N and Event, which have no setter here, and can look at the flags
  // directly.
  std::vector<Row> rows;
};

// Builds one row for each correlation, in the given order and with the same number of occurrences.
TRows WithCorr(std::initializer_list<double> corrs, std::int32_t n = 10) {
  std::vector<TRows::Row> rows;
  for (double c : corrs) {
    TRows::Row r;
    r.N = n;
    r.Corr = c;
    rows.push_back(r);
  }
  return TRows(rows);
}

TEST(HypothesisSortTest, OnlyCorrelationsOutsideTheLevelsWithEnoughOccurrencesAreSelected) {
  TRows list = WithCorr({0.5, 1.2, 0.0, 1.0});
  // This correlation lies far outside the levels, so only its 3 occurrences, below the minimum of
  // 10, can keep it out. The other rows have exactly 10, which is enough.
  list.rows.push_back({3, 2.0});
  THypothesisSortSettings levels;
  levels.MinOccurrence = 10;
  EXPECT_EQ(SelectHypotheses(list, levels), (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(list.rows[0].Selected);
  EXPECT_FALSE(list.rows[4].Selected) << "too few occurrences";
  // With levels of 0.5 and 1.5, the value 0.5 sits on the lower level and counts as outside, while
  // 1.2 and 1.0 now lie between them and drop out.
  levels.UpLevel = 1.5;
  levels.DownLevel = 0.5;
  list.rows[0].Selected = true;
  EXPECT_EQ(SelectHypotheses(list, levels), (std::vector<int>{0, 2}));
  EXPECT_FALSE(list.rows[1].Selected) << "a new run clears the flags it does not set";
}

TEST(HypothesisSortTest, TheDistributionTruncatesTowardZeroAndSkipsValuesOutsideItsBins) {
  // The bin is ten times the correlation with its fraction cut off: 1.05 gives 10 and 2.05 gives
  // 20. -0.05 gives -0.5, which truncates to bin 0, where rounding down would lose it. 2.1 and
  // -0.1 give 21 and -1, outside the bins.
  const TRows list = WithCorr({2.1, -0.1, -0.05, 0.04, 1.0, 1.05, 2.05, 1e10, 3});
  const TCorrelationDistribution d = CorrelationDistribution(list);
  EXPECT_EQ(d.Bins[0], 2) << "-0.05 and 0.04";
  EXPECT_EQ(d.Bins[10], 2);
  EXPECT_EQ(d.Bins[20], 1);
  int total = 0;
  for (std::int32_t b : d.Bins) total += b;
  // Five of the nine values are counted; the other four are skipped, not gathered in the end bins.
  EXPECT_EQ(total, 5);
  // This is the height of the fullest bin, not its index.
  EXPECT_EQ(d.Largest, 2);
}

TEST(HypothesisSortTest, TheStartingMinimumIsAQuarterOfTheMeanAndZeroForNoHypotheses) {
  TRows list = WithCorr({1, 1, 1});
  list.rows[0].N = 10;
  list.rows[1].N = 20;
  list.rows[2].N = 33;  // mean 21
  // A quarter of 21 is 5.25, and the minimum is the whole number 5.
  EXPECT_EQ(StartingMinOccurrence(list), 5);
  EXPECT_EQ(LargestOccurrence(list), 33);
  const TRows empty({});
  // An empty list has no mean, so the minimum is set to 0 without dividing by the count. The
  // largest occurrence is 1 here, not 0.
  EXPECT_EQ(StartingMinOccurrence(empty), 0);
  EXPECT_EQ(LargestOccurrence(empty), 1);
}

TEST(HypothesisSortTest, InvertingTwiceGivesTheCorrelationsBack) {
  // 1e10 is the mark for a missing value. Zero and the mark change places, which is what makes the
  // second inversion restore the zero.
  TRows list = WithCorr({2, 0.5, 0, 1e10});
  InvertCorrelations(list);
  EXPECT_DOUBLE_EQ(list.rows[0].Corr, 0.5);
  EXPECT_DOUBLE_EQ(list.rows[1].Corr, 2);
  EXPECT_EQ(list.rows[2].Corr, 1e10) << "no division by zero";
  EXPECT_EQ(list.rows[3].Corr, 0);
  InvertCorrelations(list);
  EXPECT_DOUBLE_EQ(list.rows[0].Corr, 2);
  EXPECT_EQ(list.rows[2].Corr, 0);
}

TEST(HypothesisSortTest, TheSummaryGivesTheShareInPerCent) {
  EXPECT_EQ(SelectionSummary(2, 5), "use 40.00% hypothesis (2 from 5)");
  // The share is padded to five characters, hence the two blanks before 0.00, and a total of zero
  // gives 0 rather than a division by zero.
  EXPECT_EQ(SelectionSummary(0, 0), "use  0.00% hypothesis (0 from 0)");
}

class PredictionFileTest : public ::testing::Test {
 protected:
  // The prediction and notes files go into DYN, which has to exist before the first write.
  void SetUp() override { std::filesystem::create_directories(dir_.file("DYN")); }
  test::TempProgramDir dir_;
  // Collects the messages that the code shows, so that a test can read them back through Shown().
  platform::TestDialogs dialogs_;
};

TEST_F(PredictionFileTest, ANewFileReplacesTheEventSectionsAndKeepsTheOthers) {
  const std::string file = PredictionFilePath("Test");
  EXPECT_EQ(file, dir_.file("DYN/Test.PRD"));
  {
    TSpecIniFile old(file);
    // Five old sections against three new ones: Event3 and Event4 must be removed, as overwriting
    // alone would leave them behind.
    for (int k = 0; k < 5; ++k) old.WriteString("Event" + std::to_string(k), "_H", "old");
    // Not one of the numbered event sections.
    old.WriteString("Event01", "_H", "kept");
    // Kept as well, so this number lies past the range of sections that the writer clears.
    old.WriteString("Event12001", "_H", "kept");
    old.WriteString("OTHER", "KEY", "kept");
    old.WriteString("OPTIONS", "MORE", "kept too");
    ASSERT_TRUE(old.UpdateFile());
  }
  TRows list = WithCorr({1.2, 0.5, 0.0, 1e10, 1.5});
  // Row 2 is the second index in the selection below, so its colour has to turn up in Event1.
  // Sections are numbered by place in the selection, not by row.
  list.rows[2].Event.C = 0x123456;
  WritePredictionFile(file, "short description", list, {0, 2, 3});

  TSpecIniFile ini(file);
  std::vector<std::string> sections;
  ini.ReadSections(sections);
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    const bool present =
        std::find(sections.begin(), sections.end(), "Event" + std::to_string(k)) != sections.end();
    EXPECT_EQ(present, k < 3);
  }
  EXPECT_EQ(ini.ReadString("OTHER", "KEY", ""), "kept");
  EXPECT_EQ(ini.ReadString("Event01", "_H", ""), "kept");
  EXPECT_EQ(ini.ReadString("Event12001", "_H", ""), "kept");
  EXPECT_EQ(ini.ReadString("OPTIONS", "MORE", ""), "kept too");
  EXPECT_EQ(ini.ReadString("OPTIONS", "HEADER", ""), "short description");
  EXPECT_DOUBLE_EQ(ini.ReadFloat("Event0", "WEIGHT", 0), 1.2);
  // Event2 comes from row 3, whose correlation is the missing mark 1e10; the key is left out
  // rather than written with that number.
  EXPECT_EQ(ini.ReadString("Event2", "WEIGHT", "none"), "none") << "a missing CORR";
  // The default is none, so an empty answer means that the key is there with no text and that the
  // old value is gone.
  EXPECT_EQ(ini.ReadString("Event0", "_H", "none"), "");
  EXPECT_EQ(ini.ReadString("Event0", "Orb_Prop", "none"), "none");

  TEventDef read;
  double weight = 0, orb_prop = 0, orb_shift = 0;
  std::string name;
  ASSERT_TRUE(ReadEventFromIni(read, weight, ini, "Event1", name, orb_prop, orb_shift, 0));
  EXPECT_EQ(read.C, 0x123456);
  EXPECT_DOUBLE_EQ(weight, 0.0);
  EXPECT_EQ(ReadPredictionHeader(file), "short description");
  // A file that does not exist gives no value, which a caller can tell from an empty header.
  EXPECT_FALSE(ReadPredictionHeader(dir_.file("DYN/None.PRD")).has_value());
}

TEST_F(PredictionFileTest, ASectionNamedTwiceIsReplacedWhole) {
  const std::string file = PredictionFilePath("Twice");
  // Only the second Event0 holds the stale text, so removing just the first section of that name
  // would leave it in the file.
  ASSERT_TRUE(platform::WriteFileAtomic(file, "[Event0]\r\nx=1\r\n[Event0]\r\n_H=stale\r\n"));
  const TRows list = WithCorr({1.2});
  // An empty selection writes no event section, which leaves OPTIONS with the header as the only
  // section.
  ASSERT_TRUE(WritePredictionFile(file, "new", list, {}));
  const TSpecIniFile ini(file);
  std::vector<std::string> sections;
  ini.ReadSections(sections);
  EXPECT_EQ(sections, std::vector<std::string>{"OPTIONS"});
  // The raw bytes are searched too, which would find leftover text that the list of sections does
  // not show.
  EXPECT_EQ(test::ReadFileBytes(file).find("stale"), std::string::npos);
}

TEST_F(PredictionFileTest, AReadOnlyFileIsRefusedAndKept) {
  const std::string file = PredictionFilePath("Locked");
  ASSERT_TRUE(platform::WriteFileAtomic(file, "[OPTIONS]\r\nHEADER=old\r\n"));
  std::filesystem::permissions(file, std::filesystem::perms::owner_read);
  const TRows list = WithCorr({1.2});
  EXPECT_FALSE(WritePredictionFile(file, "new", list, {0}));
  EXPECT_EQ(ReadPredictionHeader(file), "old");
  // Stops the test if no message was shown, because back() on an empty list is undefined.
  ASSERT_FALSE(dialogs_.Shown().empty());
  EXPECT_NE(dialogs_.Shown().back().text.find("read only"), std::string::npos);

  const std::string notes = PredictionNotesPath("Locked");
  // The notes are a file of their own and can still be written while the prediction file is read
  // only.
  ASSERT_TRUE(WritePredictionNotes(notes, {"one", "two"}));
  EXPECT_EQ(test::ReadFileBytes(notes), "one\r\ntwo\r\n");
  // The last line ends in CR LF like the first, and reading must not turn that into a third, empty
  // line.
  EXPECT_EQ(ReadPredictionNotes(notes), (std::vector<std::string>{"one", "two"}));
  std::filesystem::permissions(notes, std::filesystem::perms::owner_read);
  EXPECT_FALSE(WritePredictionNotes(notes, {"three"}));
  // Two lines are still there, so the refused write of a single line did not touch the file.
  EXPECT_EQ(ReadPredictionNotes(notes).size(), 2u);
  EXPECT_TRUE(ReadPredictionNotes(dir_.file("DYN/None.INF")).empty());
}

}  // namespace
}  // namespace pendrel
