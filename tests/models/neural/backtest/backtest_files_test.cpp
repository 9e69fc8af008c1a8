/*
 * Tests the writing of a back-testing record to a scenario file and its binary companion, and the
 * reading of both back. The scenario is INI text with the lists and options; the companion, named
 * after it with the extension .bt_dat, holds outcome cells, statistics and step data. The tests
 * fill a record, write it into a temporary directory, in several cases alter one of the two files,
 * and read them to see what is restored, defaulted or kept. A bad scenario makes the reading
 * return false, while an unfit or absent companion leaves it true and the record without results.
 */
#include "models/neural/backtest/backtest_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <utility>

#include "foundation/files/settings_file.h"
#include "models/neural/backtest/backtest_fixture.h"
#include "platform/os.h"
#include "temp_dir.h"

namespace pendrel::test {
namespace {

class FilesTest : public BackTestingTest {
 protected:
  // Two models, three outputs, steps 0 to 5 and four criteria. The options set below differ from
  // those of a new record (Shift 7 against 20, LbcMode 1 against 2, Detailed 0 against 1), so an
  // option that is not read back shows as its default.
  void MakeScenario(TBack_Testing_Info& info) {
    Fill(info, 2, 3, 5, {0, 1, 6, 9});
    info.Name = "Scenario A";
    info.Shift = 7;
    info.Randomize = 0;
    info.LbcMode = 1;
    info.SingularShift = 2;
    info.Lbc0H = 9.5;
    info.Lbc24H = 16.25;
    info.AutoBreak = 1;
    info.AutoBreakMinPercentage = 51.5;
    info.AutoBreakMinSampleSize = 30;
    info.Detailed = 0;
    info.Legend = {"first line", "second line"};
    info.General = {0.01, 0.002, 0.3, 0.4, 6, 70};
    // The best indices are the last valid ones of their dimensions: model 1 of 2, output 2 of 3, k
    // 1 of 2, criterion 3 of 4.
    info.BestModel = 1;
    info.BestOutput = 2;
    info.BestK = 1;
    info.BestCriterion = 3;
    // The second model departs from what Fill gives, in its name and inside an option block, so
    // comparing the model lists also covers the nested options.
    info.Models[1].Name = "Astro NN Model";
    info.Models[1].AstroCycles.Overtones = 9;
  }

  // Reads with the same price table and axis that Fill builds its outputs on. Results are asked
  // for unless a test passes false.
  bool Read(TBack_Testing_Info& info, const std::string& file, std::string& error,
            bool with_results = true) {
    return ReadBackTestingInfo(info, file, table, Axis(), with_results, error);
  }
};

// Field checks find a value that is lost or altered; writing the read record again and comparing
// bytes also covers what no check names.
TEST_F(FilesTest, ResultsWriteReadWriteGiveTheSameBytes) {
  TBack_Testing_Info info;
  MakeScenario(info);
  FillResults(info);
  const std::string file = dir_.file("run.bt_result");
  ASSERT_TRUE(WriteBackTestingInfo(info, file, true));
  const std::string data = dir_.file("run.bt_dat");
  const std::string bytes = ReadFileBytes(data);
  // 2·3·2·6·4 cells of 16 and 4 bytes, 2·3·2·4 statistics of 36, 6 steps
  // of 31 + 8.
  EXPECT_EQ(bytes.size(), 7722u);
  // 288 cells of 20 bytes are 5760, 48 statistics of 36 are 1728 and 6 steps of 39 are 234,
  // together 7722. Passing true includes the step part.
  EXPECT_EQ(BackTestingDataBytes(info, true), 7722u);

  TBack_Testing_Info back;
  std::string error;
  ASSERT_TRUE(Read(back, file, error)) << error;
  // The return value alone is not enough: a companion of the wrong size also gives true, with the
  // reason in the error text.
  EXPECT_EQ(error, "");
  EXPECT_EQ(back.Name, "Scenario A");
  EXPECT_EQ(back.Version, 3);
  EXPECT_EQ(back.Models, info.Models);
  EXPECT_EQ(back.Criteria, info.Criteria);
  ASSERT_EQ(back.OutputCount(), 3);
  EXPECT_EQ(back.Outputs[2]->Definition.ShortName, "out2");
  EXPECT_EQ(back.Increments, 5);
  EXPECT_EQ(back.Shift, 7);
  EXPECT_EQ(back.Randomize, 0);
  EXPECT_EQ(back.LbcMode, 1);
  EXPECT_EQ(back.SingularShift, 2);
  EXPECT_EQ(back.Lbc0H, 9.5);
  EXPECT_EQ(back.Lbc24H, 16.25);
  EXPECT_EQ(back.AutoBreak, 1);
  EXPECT_EQ(back.AutoBreakMinPercentage, 51.5);
  EXPECT_EQ(back.AutoBreakMinSampleSize, 30);
  EXPECT_EQ(back.Detailed, 0);
  EXPECT_EQ(back.Legend, info.Legend);
  EXPECT_EQ(back.General, info.General);
  EXPECT_EQ(back.BestModel, 1);
  EXPECT_EQ(back.BestOutput, 2);
  EXPECT_EQ(back.BestK, 1);
  EXPECT_EQ(back.BestCriterion, 3);
  ASSERT_TRUE(back.HasResults());
  // FillResults builds a value from its indices: 1·10000 + 2·1000 + 1·100 + 5·10 + 3 = 12153, with
  // the negative in Value2. A cell read into the wrong place therefore carries a number that
  // betrays its origin.
  EXPECT_EQ(back.Outcome(1, 2, 1, 5, 3).Value, 12153);
  EXPECT_EQ(back.Outcome(1, 2, 1, 5, 3).Value2, -12153);
  EXPECT_EQ(back.Outcome(0, 1, 0, 4, 2).Value, 1042);
  // States follow (s + c) % 2, here (3 + 0) % 2 = 1.
  EXPECT_EQ(back.State(0, 0, 0, 3, 0), 1);
  EXPECT_EQ(back.Stat(1, 2, 0, 1), info.Stat(1, 2, 0, 1));
  EXPECT_EQ(back.StepLabels[4], "step 4");
  EXPECT_EQ(back.StepMoments[4], Moment(4));
  // Step 5 is the last counted one. Step 6 lies in the room, which the file does not hold, so it
  // keeps the empty value 1e10.
  EXPECT_EQ(back.StepMoments[6], 1e10);

  const std::string scenario = ReadFileBytes(file);
  ASSERT_TRUE(WriteBackTestingInfo(back, file, true));
  EXPECT_EQ(ReadFileBytes(data), bytes);
  EXPECT_EQ(ReadFileBytes(file), scenario);
}

// A companion of some 1.7 MB, read through more than one buffer, with rows
// of 48 and 12 bytes that straddle the buffer's ends: every counted cell
// reads back as written and every cell of the room as fresh results give it.
TEST_F(FilesTest, LargeResultsReadBackCellByCellWithTheRoomEmpty) {
  TBack_Testing_Info info;
  // 2999 increments make 3000 steps, since step 0 counts too.
  Fill(info, 2, 2, 2999, {0, 1, 6});
  FillResults(info);
  const std::string file = dir_.file("large.bt_result");
  ASSERT_TRUE(WriteBackTestingInfo(info, file, true));
  // The cells alone exceed the bound: 2·2·2·3000·3 = 72000 cells of 20 bytes are 1440000 bytes,
  // against 1048576.
  ASSERT_GT(ReadFileBytes(dir_.file("large.bt_dat")).size(), std::size_t{1} << 20);

  TBack_Testing_Info back;
  std::string error;
  ASSERT_TRUE(Read(back, file, error)) << error;
  ASSERT_EQ(error, "");
  ASSERT_TRUE(back.HasResults());
  // Both counters guard against a loop that checks nothing: the counted cells must come to exactly
  // 72000 and the room must not be empty.
  std::int64_t counted = 0, room = 0;
  // The room: 5 models, 3 outputs and 5 criteria beyond the counts, N + 32
  // steps in all.
  for (std::int32_t m = 0; m < 2 + 5; ++m)
    for (std::int32_t o = 0; o < 2 + 3; ++o)
      for (std::int32_t k = 0; k < 2; ++k)
        for (std::int32_t s = 0; s < 2999 + 32; ++s)
          for (std::int32_t c = 0; c < 3 + 5; ++c) {
            // ASSERT ends the test at the first wrong cell; with EXPECT a shifted read could
            // report well over a million failures.
            ASSERT_TRUE(back.InResults(m, o, k, s, c));
            const TBTOutcome& cell = back.Outcome(m, o, k, s, c);
            // Cells inside all the counts must match the record that was written; a cell beyond
            // even one count belongs to the room.
            if (m < 2 && o < 2 && s < 3000 && c < 3) {
              ++counted;
              ASSERT_EQ(cell.Value, info.Outcome(m, o, k, s, c).Value);
              ASSERT_EQ(cell.Value2, info.Outcome(m, o, k, s, c).Value2);
              ASSERT_EQ(back.State(m, o, k, s, c), info.State(m, o, k, s, c));
            } else {
              ++room;
              ASSERT_EQ(cell.Value, 1e10) << m << " " << o << " " << k << " " << s << " " << c;
              ASSERT_EQ(cell.Value2, 1e10);
              ASSERT_EQ(back.State(m, o, k, s, c), 0);
            }
          }
  EXPECT_EQ(counted, 2 * 2 * 2 * 3000 * 3);
  // Index 7 is the first past 2 + 5 models, and step 3031 the first past steps 0 to 3030.
  EXPECT_FALSE(back.InResults(7, 0, 0, 0, 0));
  EXPECT_FALSE(back.InResults(0, 0, 0, 2999 + 32, 0));
  EXPECT_EQ(back.Stat(1, 1, 1, 2), info.Stat(1, 1, 1, 2));
  EXPECT_EQ(back.StepLabels[2999], "step 2999");
  EXPECT_EQ(back.StepMoments[2999], Moment(2999));
  EXPECT_GT(room, 0);
}

// Lists grown after the results were made: the cells made before keep
// their values, a room cell written since is stored, the rest is empty.
TEST_F(FilesTest, ResultsOfGrownListsKeepTheirCellsAndTheRestEmpty) {
  TBack_Testing_Info info;
  Fill(info, 2, 2, 3, {0, 1});
  FillResults(info);
  TBack_Testing_Info more;
  // Supplies the longer lists: three models for two, three criteria for two, and 5 increments for
  // 3.
  Fill(more, 3, 2, 5, {0, 1, 6});
  info.Models = more.Models;
  info.Criteria = more.Criteria;
  info.Increments = 5;
  // The results are not allocated again, so this cell lies in the room in three dimensions at
  // once: model 2, step 4 and criterion 2 are all past the old counts. The new counts take it in,
  // so it has to reach the file.
  info.Outcome(2, 1, 1, 4, 2) = {5, 6};
  info.State(2, 1, 1, 4, 2) = 1;
  const std::string file = dir_.file("grown.bt_result");
  ASSERT_TRUE(WriteBackTestingInfo(info, file, true));

  TBack_Testing_Info back;
  std::string error;
  ASSERT_TRUE(Read(back, file, error)) << error;
  ASSERT_TRUE(back.HasResults());
  for (std::int32_t m = 0; m < 3; ++m)
    for (std::int32_t o = 0; o < 2; ++o)
      for (std::int32_t k = 0; k < 2; ++k)
        for (std::int32_t s = 0; s <= 5; ++s)
          for (std::int32_t c = 0; c < 3; ++c) {
            // Both records are read as const, so the comparison goes through the reading access
            // and not the writing one.
            const TBTOutcome& cell = std::as_const(back).Outcome(m, o, k, s, c);
            const TBTOutcome& was = std::as_const(info).Outcome(m, o, k, s, c);
            ASSERT_EQ(cell.Value, was.Value) << m << o << k << s << c;
            ASSERT_EQ(cell.Value2, was.Value2);
            ASSERT_EQ(back.State(m, o, k, s, c), info.State(m, o, k, s, c));
            // The old counts covered models 0 and 1, steps 0 to 3 and criteria 0 and 1. Past any
            // of them a cell is empty, apart from the one written above.
            if (m >= 2 || s > 3 || c >= 2) {
              const bool written = m == 2 && o == 1 && k == 1 && s == 4 && c == 2;
              ASSERT_EQ(cell.Value, written ? 5 : 1e10);
              ASSERT_EQ(back.State(m, o, k, s, c), written ? 1 : 0);
            }
          }
  // An old cell, by the fill rule 10000 + 1000 + 100 + 30 + 1, kept its place although the counts
  // around it grew.
  EXPECT_EQ(back.Outcome(1, 1, 1, 3, 1).Value, 11131);
  // Read back with the lists as the file has them, the bytes are the same.
  const std::string bytes = ReadFileBytes(dir_.file("grown.bt_dat"));
  ASSERT_TRUE(WriteBackTestingInfo(back, file, true));
  EXPECT_EQ(ReadFileBytes(dir_.file("grown.bt_dat")), bytes);
}

// Results read one after another, with the same counts, hold each file's
// own values, whether the last record is gone or still holds its own.
TEST_F(FilesTest, ResultsReadAfterOthersHoldTheirOwnValues) {
  TBack_Testing_Info a, b;
  Fill(a, 2, 2, 40, {0, 1, 6});
  Fill(b, 2, 2, 40, {0, 1, 6});
  FillResults(a);
  FillResults(b);
  for (std::int32_t m = 0; m < 2; ++m)
    for (std::int32_t s = 0; s <= 40; ++s) {
      // Makes b differ from a in one series per model. State 7 cannot come from FillResults, which
      // gives 0 or 1, and the values are zero or negative where a has positive ones, so a's cells
      // left in b would be noticed.
      b.Outcome(m, 1, 0, s, 2) = {-0.5 * s, 0.0};
      b.State(m, 1, 0, s, 2) = 7;
    }
  const std::string file_a = dir_.file("a.bt_result"), file_b = dir_.file("b.bt_result");
  ASSERT_TRUE(WriteBackTestingInfo(a, file_a, true));
  ASSERT_TRUE(WriteBackTestingInfo(b, file_b, true));
  // Compares outcomes and states over the counts given to Fill above; the loop limits must change
  // together with them. Statistics and step labels are not compared.
  const auto same = [](const TBack_Testing_Info& x, const TBack_Testing_Info& y) {
    for (std::int32_t m = 0; m < 2; ++m)
      for (std::int32_t o = 0; o < 2; ++o)
        for (std::int32_t k = 0; k < 2; ++k)
          for (std::int32_t s = 0; s <= 40; ++s)
            for (std::int32_t c = 0; c < 3; ++c)
              if (x.Outcome(m, o, k, s, c).Value != y.Outcome(m, o, k, s, c).Value ||
                  x.Outcome(m, o, k, s, c).Value2 != y.Outcome(m, o, k, s, c).Value2 ||
                  x.State(m, o, k, s, c) != y.State(m, o, k, s, c))
                return false;
    return true;
  };
  std::string error;
  {
    // This record ends with the block, so the next read starts after its storage has been given
    // up. The third read below takes place while the second record is still alive.
    TBack_Testing_Info first;
    ASSERT_TRUE(Read(first, file_a, error)) << error;
    EXPECT_TRUE(same(first, a));
  }
  TBack_Testing_Info second, third;
  ASSERT_TRUE(Read(second, file_b, error)) << error;
  EXPECT_TRUE(same(second, b));
  ASSERT_TRUE(Read(third, file_a, error)) << error;
  EXPECT_TRUE(same(third, a));
  // Checked again because reading the third record must not disturb the second.
  EXPECT_TRUE(same(second, b));
  // Fresh results after a read start empty.
  third.FreeResults();
  // Freed and allocated anew, the record must show empty cells, not the values it held from file
  // a.
  ASSERT_TRUE(third.AllocateResults());
  bool empty = true;
  for (std::int32_t m = 0; m < 2; ++m)
    for (std::int32_t o = 0; o < 2; ++o)
      for (std::int32_t k = 0; k < 2; ++k)
        for (std::int32_t s = 0; s <= 40; ++s)
          for (std::int32_t c = 0; c < 3; ++c)
            empty = empty && third.Outcome(m, o, k, s, c).Value == 1e10 &&
                    third.Outcome(m, o, k, s, c).Value2 == 1e10 && third.State(m, o, k, s, c) == 0;
  EXPECT_TRUE(empty);
}

// Pins the scenario's layout: the sections, the exact order of keys in BT_OPTIONS and the text of
// a criterion.
TEST_F(FilesTest, ScenarioKeysInOrderAndNoCompanionWithoutResults) {
  TBack_Testing_Info info;
  MakeScenario(info);
  // Replaces the lists by one model, one output and two criteria; the options set by MakeScenario
  // stay.
  Fill(info, 1, 1, 5, {0, 7});
  const std::string file = dir_.file("plain.bt");
  // Results are asked for but none were allocated. That is no failure: the scenario is written and
  // the companion is left out.
  ASSERT_TRUE(WriteBackTestingInfo(info, file, true));  // no results to write
  EXPECT_TRUE(platform::FindFileIgnoringCase(dir_.file("plain.bt_dat")).empty());
  const TSpecIniFile ini(file);
  std::vector<std::string> sections, keys;
  ini.ReadSections(sections);
  EXPECT_EQ(sections, (std::vector<std::string>{"OPTIONS", "OUTPUT0", "BT_OPTIONS"}));
  ini.ReadSection("BT_OPTIONS", keys);
  // The comparison covers the whole list, so a key that is added, dropped or moved fails here. The
  // spelling is part of the file format: the next test sets the shift through BT_IncrimentShift
  // just as it stands.
  EXPECT_EQ(keys, (std::vector<std::string>{"BT_Name",
                                            "BT_Version",
                                            "BT_InputL_Count",
                                            "BT_InputL_0",
                                            "BT_Criteria_Count",
                                            "BT_Test_0",
                                            "BT_Test_1",
                                            "BT_IncrementLBCTimes",
                                            "BT_IncrimentShift",
                                            "BT_Randomize",
                                            "BT_Normalize_LBC",
                                            "BT_Singular_Shift",
                                            "BT_LBC_0H_1",
                                            "BT_LBC_24H_1",
                                            "BT_AutoBreak",
                                            "BT_AutoBreak_MinPercentage",
                                            "BT_AutoBreak_MinSampleSize",
                                            "BT_Create_Detailed",
                                            "BT_Info_ABOUT",
                                            "GENERAL_OPTIONS",
                                            "InputL_Best",
                                            "OutPutL_Best",
                                            "NN_BB_Best",
                                            "Criteria_Best"}));
  // Fill sets the kind to 7 and the bars to 5 + 7 = 12; the other seven words are the defaults of
  // a criterion.
  EXPECT_EQ(ini.ReadString("BT_OPTIONS", "BT_Test_1", ""), "7;12;0;0;10.0;0;0;10;0");
  EXPECT_EQ(ini.ReadInteger("BT_OPTIONS", "BT_Version", 0), 3);
}

TEST_F(FilesTest, MissingKeysGiveTheReadingDefaults) {
  {
    TSpecIniFile ini(dir_.file("bare.bt"));
    // The file holds this single key, so the other fields show what reading does when a key is
    // absent.
    ini.WriteString("BT_OPTIONS", "BT_IncrimentShift", "33");
    ASSERT_TRUE(ini.UpdateFile());
  }
  TBack_Testing_Info info;
  // The record starts with values unlike the defaults, and 12 increments are neither its former 5
  // nor a new record's. That separates fields set to a default from fields left alone.
  MakeScenario(info);
  info.Increments = 12;
  std::string error;
  ASSERT_TRUE(Read(info, dir_.file("bare.bt"), error)) << error;
  EXPECT_EQ(info.Name, "Back Testing");
  EXPECT_EQ(info.Version, 0);
  // 54 is the reading default and not the record's earlier 51.5, so an absent key overwrites this
  // field.
  EXPECT_EQ(info.AutoBreakMinPercentage, 54);
  EXPECT_EQ(info.AutoBreakMinSampleSize, 100);
  EXPECT_EQ(info.AutoBreak, 0);
  EXPECT_EQ(info.Lbc0H, 0);
  EXPECT_EQ(info.Lbc24H, 24);
  EXPECT_EQ(info.SingularShift, 0);
  // -1 marks that no best combination is known; 0 would name the first entry.
  EXPECT_EQ(info.BestModel, -1);
  EXPECT_EQ(info.BestOutput, -1);
  EXPECT_EQ(info.BestK, -1);
  EXPECT_EQ(info.BestCriterion, -1);
  EXPECT_TRUE(info.Models.empty());
  EXPECT_TRUE(info.Criteria.empty());
  EXPECT_TRUE(info.Outputs.empty());
  EXPECT_TRUE(info.Legend.empty());
  // The rest keep the record's values; the general options come from the
  // program's.
  EXPECT_EQ(info.Shift, 33);
  EXPECT_EQ(info.Increments, 12);
  EXPECT_EQ(info.LbcMode, 1);
  EXPECT_EQ(info.General, GeneralOptionsOf(NNSettings()));
  EXPECT_FALSE(info.HasResults());

  // A missing scenario is a failure, unlike a missing companion.
  EXPECT_FALSE(Read(info, dir_.file("nowhere.bt"), error));
  EXPECT_EQ(error, "The file " + dir_.file("nowhere.bt") + " does not exist");
}

TEST_F(FilesTest, ConversionErrorEndsTheReadingAndNamesTheWord) {
  TBack_Testing_Info info;
  MakeScenario(info);
  const std::string file = dir_.file("bad.bt");
  ASSERT_TRUE(WriteBackTestingInfo(info, file, false));
  {
    TSpecIniFile ini(file);
    // Word 4 of the second model, its training steps, is no integer. The first model is left
    // readable.
    ini.WriteString("BT_OPTIONS", "BT_InputL_1", "x.hyp;1;300;oops;10;0;200");
    ASSERT_TRUE(ini.UpdateFile());
  }
  TBack_Testing_Info back;
  back.Shift = 99;
  std::string error;
  EXPECT_FALSE(Read(back, file, error));
  // The reading puts the key in front of the message that parsing the model text gives.
  EXPECT_EQ(error, "BT_InputL_1: word 4 (\"oops\") is not an integer");
  // What came before the bad key is kept, here the name and the first model. What comes after it
  // is untouched: no criteria, Shift still 99, and the percentage at a new record's 54 although
  // the file says 51.5.
  EXPECT_EQ(back.Name, "Scenario A");
  ASSERT_EQ(back.ModelCount(), 1);
  EXPECT_TRUE(back.Criteria.empty());
  EXPECT_EQ(back.Shift, 99);
  EXPECT_EQ(back.AutoBreakMinPercentage, 54);

  {
    TSpecIniFile ini(file);
    // The model is mended so that the reading gets as far as the criteria, where the third one is
    // now bad.
    ini.WriteString("BT_OPTIONS", "BT_InputL_1", ModelInfoToText(info.Models[1]));
    ini.WriteString("BT_OPTIONS", "BT_Test_2", "six;20");
    ASSERT_TRUE(ini.UpdateFile());
  }
  EXPECT_FALSE(Read(back, file, error));
  EXPECT_EQ(error, "BT_Test_2: word 1 (\"six\") is not an integer");
  // The two good criteria stay and the failed one is not added.
  EXPECT_EQ(back.CriterionCount(), 2);
}

TEST_F(FilesTest, ShortOrMissingCompanionLeavesNoResults) {
  TBack_Testing_Info info;
  MakeScenario(info);
  FillResults(info);
  const std::string file = dir_.file("run.bt_result");
  ASSERT_TRUE(WriteBackTestingInfo(info, file, true));
  const std::string data = dir_.file("run.bt_dat");
  const std::string bytes = ReadFileBytes(data);

  TBack_Testing_Info back;
  std::string error;
  // The companion is present and complete here; passing false is what keeps the results out.
  ASSERT_TRUE(Read(back, file, error, false));
  EXPECT_FALSE(back.HasResults());

  // One byte short of its five blocks: none of the results is taken.
  ASSERT_TRUE(WriteFileBytes(data, bytes.substr(0, bytes.size() - 1)));
  // Still true, because the scenario itself was read. Although the first blocks are whole, a
  // companion of the wrong size gives no partial results.
  ASSERT_TRUE(Read(back, file, error));
  EXPECT_FALSE(back.HasResults());
  EXPECT_EQ(error, "The results file " + data +
                       " holds 7721 bytes where the scenario needs 7722; the results are not read");
  EXPECT_EQ(back.ModelCount(), 2);

  ASSERT_TRUE(platform::WriteFileAtomic(data, ""));
  ASSERT_TRUE(Read(back, file, error));
  EXPECT_FALSE(back.HasResults());

  std::remove(data.c_str());
  // Without a companion the scenario counts as one that has no results, so there is no error text
  // either.
  ASSERT_TRUE(Read(back, file, error));
  EXPECT_EQ(error, "");
  EXPECT_FALSE(back.HasResults());

  // The companion is found whatever the case of its name.
  ASSERT_TRUE(WriteFileBytes(dir_.file("RUN.BT_DAT"), bytes));
  // The lower-case file was removed above, so on a case-sensitive file system only a search that
  // ignores case can find this one.
  ASSERT_TRUE(Read(back, file, error));
  EXPECT_TRUE(back.HasResults());
}

TEST_F(FilesTest, TheLargestCountOfIncrementsIsRefusedByTheCompanionsSize) {
  TBack_Testing_Info info;
  MakeScenario(info);
  FillResults(info);
  const std::string file = dir_.file("run.bt_result");
  ASSERT_TRUE(WriteBackTestingInfo(info, file, true));
  {
    TSpecIniFile ini(file);
    // The largest 32-bit value: the number of steps, one more, no longer fits in 32 bits, so the
    // size has to be computed in 64.
    ini.WriteInteger("BT_OPTIONS", "BT_IncrementLBCTimes", 2147483647);
    ASSERT_TRUE(ini.UpdateFile());
  }
  TBack_Testing_Info back;
  std::string error;
  ASSERT_TRUE(Read(back, file, error));
  EXPECT_EQ(back.Increments, 2147483647);
  EXPECT_FALSE(back.HasResults());
  // 2^31 steps of 2·3·2·4 cells of 16 and 4 bytes and of 31 + 8 bytes,
  // and 2·3·2·4 statistics of 36.
  const std::int64_t steps = std::int64_t{2147483647} + 1;
  // Each step takes 2·3·2·4·20 + 39 = 999 bytes, so 2^31 steps and the 1728 bytes of statistics
  // come to 2145336166080. The message must show this number in full, without wrapping.
  const std::int64_t needed = 2 * 3 * 2 * steps * 4 * 20 + 2 * 3 * 2 * 4 * 36 + steps * 39;
  EXPECT_EQ(BackTestingDataBytes(back, true), static_cast<std::size_t>(needed));
  EXPECT_EQ(error, "The results file " + dir_.file("run.bt_dat") + " holds 7722 bytes where the " +
                       "scenario needs " + std::to_string(needed) + "; the results are not read");
}

// In version 2 the companion ends after the statistics, and the step labels and moments stand in
// the scenario's V_LBC and V_LBC_T sections.
TEST_F(FilesTest, OlderVersionKeepsStepsInSections) {
  TBack_Testing_Info info;
  MakeScenario(info);
  FillResults(info);
  const std::string file = dir_.file("old.bt_result");
  ASSERT_TRUE(WriteBackTestingInfo(info, file, true));
  const std::string data = dir_.file("old.bt_dat");
  const std::string bytes = ReadFileBytes(data);
  // Passing false leaves out the step part: 7722 - 234 = 7488 bytes.
  const std::size_t three_blocks = BackTestingDataBytes(info, false);
  EXPECT_EQ(three_blocks, 7722u - 6 * 39);
  ASSERT_TRUE(WriteFileBytes(data, bytes.substr(0, three_blocks)));
  {
    TSpecIniFile ini(file);
    // Cutting the companion is not enough; the version tells the reader which size to expect and
    // where to find the steps.
    ini.WriteInteger("BT_OPTIONS", "BT_Version", 2);
    ini.WriteString("V_LBC", "V_0", "12.01.2005");
    ini.WriteString("V_LBC", "V_5", "a label longer than thirty characters");
    ini.WriteFloat("V_LBC_T", "V_5", 1.05);
    ASSERT_TRUE(ini.UpdateFile());
  }
  TBack_Testing_Info back;
  std::string error;
  ASSERT_TRUE(Read(back, file, error)) << error;
  ASSERT_TRUE(back.HasResults());
  EXPECT_EQ(back.Version, 2);
  EXPECT_EQ(back.Outcome(1, 2, 1, 5, 3).Value, 12153);
  EXPECT_EQ(back.StepLabels[0], "12.01.2005");
  // A step without a key gets an empty label, and one without a moment gets 1e10, as step 0 does
  // below although it has a label.
  EXPECT_EQ(back.StepLabels[1], "");
  // A label is cut after 30 characters.
  EXPECT_EQ(back.StepLabels[5], "a label longer than thirty cha");
  EXPECT_EQ(back.StepMoments[0], 1e10);
  EXPECT_EQ(back.StepMoments[5], 1.05);
}

TEST_F(FilesTest, LegendKeepsAtMost126LinesAndUnreadableOptionsKeepCurrent) {
  TBack_Testing_Info info;
  MakeScenario(info);
  info.Legend.clear();
  for (int i = 0; i < 130; ++i) info.Legend.push_back("line " + std::to_string(i));
  const std::string file = dir_.file("legend.bt");
  ASSERT_TRUE(WriteBackTestingInfo(info, file, false));
  {
    TSpecIniFile ini(file);
    ini.WriteString("BT_OPTIONS", "GENERAL_OPTIONS", "garbage");
    ASSERT_TRUE(ini.UpdateFile());
  }
  // Set after the file was written with a rate of 0.3, so 0.0625 can come from the program's
  // settings alone.
  NNSettings().LR = 0.0625;
  TBack_Testing_Info back;
  std::string error;
  ASSERT_TRUE(Read(back, file, error)) << error;
  ASSERT_EQ(back.Legend.size(), 126u);
  EXPECT_EQ(back.Legend.back(), "line 125");
  EXPECT_EQ(back.General, GeneralOptionsOf(NNSettings()));
  EXPECT_EQ(back.General.LR, 0.0625);
}

TEST_F(FilesTest, FailedWriteKeepsTheOldFiles) {
  TBack_Testing_Info info;
  MakeScenario(info);
  FillResults(info);
  const std::string file = dir_.file("keep.bt_result");
  ASSERT_TRUE(WriteBackTestingInfo(info, file, true));
  const std::string scenario = ReadFileBytes(file);
  const std::string bytes = ReadFileBytes(dir_.file("keep.bt_dat"));
  // Name goes into the scenario and the outcome into the companion, so replacing either file would
  // show.
  info.Name = "changed";
  info.Outcome(0, 0, 0, 0, 0).Value = 5;
  platform::SetFailRenameForTests(true);
  // EXPECT and not ASSERT: a failed ASSERT would leave the test here with renaming still set to
  // fail.
  EXPECT_FALSE(WriteBackTestingInfo(info, file, true));
  platform::SetFailRenameForTests(false);
  EXPECT_EQ(ReadFileBytes(file), scenario);
  EXPECT_EQ(ReadFileBytes(dir_.file("keep.bt_dat")), bytes);
}

}  // namespace
}  // namespace pendrel::test
