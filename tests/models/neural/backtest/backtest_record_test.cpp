/*
 * Tests the back-testing record in memory and the text forms of its parts. The record tests fill
 * lists of models, outputs and criteria, allocate results sized from those counts plus spare room,
 * and check cell access, emptiness, step counts and the spans of data needed. The text tests turn
 * models, criteria and general options into separated words and back, and fix which words must be
 * readable and which fall back to a default or keep their value. Several tests change program-wide
 * settings first, because a record takes its general options from them when it is constructed.
 */
#include "models/neural/backtest/backtest_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "foundation/files/program_files.h"
#include "models/neural/backtest/backtest_fixture.h"
#include "models/neural/backtest/backtest_settings.h"
#include "platform/os.h"
#include "temp_dir.h"

namespace pendrel::test {
namespace {

using RecordTest = BackTestingTest;

TEST_F(RecordTest, NewRecordDefaultsStampAndCapturedOptions) {
  // These values have to be in place before the record is made, since its constructor copies them.
  NNSettings().LR = 0.125;
  NNSettings().TradesWindow = 77;
  // A name without the expected prefix shows that constructing a record replaces it.
  BackTestingSettings().BTReportName = "pd_bt_report";
  const TBack_Testing_Info info;
  EXPECT_EQ(info.Name, "Back Testing");
  EXPECT_EQ(info.Version, 3);
  EXPECT_EQ(info.Detailed, 1);
  EXPECT_EQ(info.Increments, 5);
  EXPECT_EQ(info.Shift, 20);
  EXPECT_EQ(info.Randomize, 1);
  EXPECT_EQ(info.LbcMode, 2);
  EXPECT_EQ(info.Lbc0H, 0);
  EXPECT_EQ(info.Lbc24H, 24);
  EXPECT_EQ(info.AutoBreak, 0);
  EXPECT_EQ(info.AutoBreakMinPercentage, 54);
  EXPECT_EQ(info.AutoBreakMinSampleSize, 100);
  EXPECT_FALSE(info.HasResults());
  EXPECT_TRUE(info.IsEmpty());
  EXPECT_EQ(info.General.LR, 0.125);
  EXPECT_EQ(info.General.TradesWindow, 77);
  // rfind with position 0 can match at the start alone, so this tests the prefix.
  EXPECT_EQ(BackTestingSettings().BTReportName.rfind("report_", 0), 0u);
  EXPECT_EQ(BackTestingSettings().BTBackupName.rfind("backup_", 0), 0u);
  // Both prefixes are seven characters long; what follows is the stamp, and report and backup must
  // share it.
  EXPECT_EQ(BackTestingSettings().BTReportName.substr(7),
            BackTestingSettings().BTBackupName.substr(7));

  // The day, hour and minute are not padded: five past nine gives 9_5.
  EXPECT_EQ(BackTestingStamp(2026, 12, 27, 9, 5), "27_December_2026 9_5");
  EXPECT_EQ(BackTestingStamp(1999, 1, 1, 23, 59), "1_January_1999 23_59");
}

TEST_F(RecordTest, ResultsAreSizedWithRoomAndEachCellIsItsOwn) {
  TBack_Testing_Info info;
  Fill(info, 2, 3, 5, {1, 2, 3, 4});
  EXPECT_FALSE(info.IsEmpty());
  ASSERT_TRUE(info.AllocateResults());
  // (2 + 5) x (3 + 3) x 2 x (5 + 32) x (4 + 5)
  EXPECT_EQ(info.Outcomes().size(), 7u * 6 * 2 * 37 * 9);
  // The per-step lists get the same room as the cells: 5 + 32 = 37.
  EXPECT_EQ(info.StepLabels.size(), 37u);
  EXPECT_EQ(info.StepMoments.size(), 37u);
  EXPECT_EQ(info.StepCloses.size(), 37u);
  for (const TBTOutcome& o : info.Outcomes()) {
    ASSERT_EQ(o.Value, 1e10);
    ASSERT_EQ(o.Value2, 1e10);
  }
  // The last valid index in each dimension: model 6 of 7, output 5 of 6, k 1 of 2, step 36 of 37,
  // criterion 8 of 9.
  EXPECT_EQ(info.State(6, 5, 1, 36, 8), 0);
  EXPECT_EQ(info.Forecast(6, 5, 1, 36, 8).Value, 1e10);
  EXPECT_EQ(info.Stat(6, 5, 1, 8), TBTStat{});
  EXPECT_EQ(info.StepMoments[36], 1e10);

  // Neighbours in every dimension are distinct cells.
  info.Outcome(1, 2, 1, 4, 3).Value = 7;
  info.Stat(1, 2, 1, 3).P = 9;
  // Each of these lines moves one index by one, in turn criterion, step, k, output and model. Two
  // cells sharing storage would show the 7.
  EXPECT_EQ(info.Outcome(1, 2, 1, 4, 2).Value, 1e10);
  EXPECT_EQ(info.Outcome(1, 2, 1, 3, 3).Value, 1e10);
  EXPECT_EQ(info.Outcome(1, 2, 0, 4, 3).Value, 1e10);
  EXPECT_EQ(info.Outcome(1, 1, 1, 4, 3).Value, 1e10);
  EXPECT_EQ(info.Outcome(0, 2, 1, 4, 3).Value, 1e10);
  EXPECT_EQ(info.Stat(1, 2, 0, 3).P, 0);
  // Going one step on moves the index by StepStride with the other indices unchanged.
  EXPECT_EQ(info.CellIndex(1, 2, 1, 5, 3) - info.CellIndex(1, 2, 1, 4, 3), info.StepStride());

  // The first index past the end of a dimension is outside, room included.
  EXPECT_FALSE(info.InResults(7, 0, 0, 0, 0));
  EXPECT_FALSE(info.InResults(0, 0, 2, 0, 0));
  EXPECT_FALSE(info.InResults(0, 0, 0, 37, 0));
  // Each index is checked against its own dimension; otherwise an output too many could land on a
  // cell of another model.
  EXPECT_THROW(info.Outcome(0, 6, 0, 0, 0), std::out_of_range);
  EXPECT_THROW(info.Stat(0, 0, 0, -1), std::out_of_range);

  // A fresh allocation clears what the last run left.
  ASSERT_TRUE(info.AllocateResults());
  // The counts are unchanged, so this also covers an allocation that could have reused the old
  // cells as they were.
  EXPECT_EQ(info.Outcome(1, 2, 1, 4, 3).Value, 1e10);
  EXPECT_EQ(info.Stat(1, 2, 1, 3).P, 0);
}

TEST_F(RecordTest, RoomCellsReadEmptyUntilWrittenAndValuesRoundTrip) {
  TBack_Testing_Info info;
  Fill(info, 2, 3, 5, {1, 2, 3, 4});
  ASSERT_TRUE(info.AllocateResults());
  // Reading goes through a const reference, apart from the writing access on info, so that looking
  // at a room cell is tested without asking for a writable one.
  const TBack_Testing_Info& read = info;
  // One cell in the counts and one beyond them in each dimension: the extra
  // models, outputs, steps and criteria lie in the room.
  struct Cell {
    const char* where;
    std::int32_t m, o, k, s, c;
  };
  // The counts are 2 models, 3 outputs, steps 0 to 5 and 4 criteria. The four room cells each sit
  // at the last index of the dimension they are named for.
  const Cell cells[] = {{"counted", 1, 2, 1, 5, 3},
                        {"model", 6, 0, 0, 0, 0},
                        {"output", 0, 5, 1, 2, 1},
                        {"step", 1, 2, 1, 36, 3},
                        {"criterion", 0, 0, 0, 5, 8}};
  for (const Cell& x : cells) {
    SCOPED_TRACE(x.where);
    EXPECT_EQ(read.Outcome(x.m, x.o, x.k, x.s, x.c).Value, 1e10);
    EXPECT_EQ(read.Outcome(x.m, x.o, x.k, x.s, x.c).Value2, 1e10);
    EXPECT_EQ(read.State(x.m, x.o, x.k, x.s, x.c), 0);
    // A step view fixes model, output, k and criterion and takes the step alone; it must agree
    // with direct access.
    EXPECT_EQ(read.StepOutcomes(x.m, x.o, x.k, x.c).At(x.s).Value, 1e10);
    EXPECT_EQ(read.StepStates(x.m, x.o, x.k, x.c).At(x.s), 0);
  }
  // 0 and 1e10 are stored as they are, next to other values, wherever the
  // cell lies; writing one room cell leaves the others empty.
  for (const Cell& x : cells) {
    SCOPED_TRACE(x.where);
    // 1e10 is also what an empty cell shows. Writing it beside a 0 must not make the cell count as
    // empty and lose the 0.
    info.Outcome(x.m, x.o, x.k, x.s, x.c) = {0.0, 1e10};
    info.State(x.m, x.o, x.k, x.s, x.c) = 3;
    EXPECT_EQ(read.Outcome(x.m, x.o, x.k, x.s, x.c).Value, 0.0);
    EXPECT_EQ(read.Outcome(x.m, x.o, x.k, x.s, x.c).Value2, 1e10);
    EXPECT_EQ(read.StepOutcomes(x.m, x.o, x.k, x.c).At(x.s).Value, 0.0);
    EXPECT_EQ(read.StepStates(x.m, x.o, x.k, x.c).At(x.s), 3);
    info.Outcome(x.m, x.o, x.k, x.s, x.c) = {1e10, -0.0};
    EXPECT_EQ(read.Outcome(x.m, x.o, x.k, x.s, x.c).Value, 1e10);
    // -0.0 equals 0.0 in a comparison, so the sign bit is needed to show that the value was kept
    // exactly.
    EXPECT_TRUE(std::signbit(read.Outcome(x.m, x.o, x.k, x.s, x.c).Value2));
  }
  // Neighbours of written room cells: the step after the model cell, the step before the step
  // cell, and the criterion before the criterion cell.
  EXPECT_EQ(read.Outcome(6, 0, 0, 1, 0).Value, 1e10);
  EXPECT_EQ(read.Outcome(1, 2, 1, 35, 3).Value, 1e10);
  EXPECT_EQ(read.State(0, 0, 0, 5, 7), 0);
  // A step view runs on from the counted steps into the room.
  info.Outcome(1, 2, 1, 4, 3).Value = 44;
  const auto steps = read.StepOutcomes(1, 2, 1, 3);
  EXPECT_EQ(steps.At(4).Value, 44);
  // Left by the loop above in the counted cell at step 5, the last counted step. Step 6 is the
  // first in the room.
  EXPECT_EQ(steps.At(5).Value2, -0.0);
  EXPECT_EQ(steps.At(6).Value, 1e10);
  EXPECT_EQ(steps.At(36).Value, 1e10);
  // The fixed indices are checked when the view is made, before any step is asked for.
  EXPECT_THROW(read.StepOutcomes(0, 0, 2, 0), std::out_of_range);
}

TEST_F(RecordTest, EmptyWhenAnyDimensionIsEmpty) {
  struct Case {
    const char* name;
    std::int32_t models, outputs, increments, criteria;
    bool empty;
  };
  // Zero increments still give step 0, so that record is not empty; it takes -1 to have no step.
  const Case cases[] = {{"all present", 1, 1, 0, 1, false},
                        {"no model", 0, 1, 5, 1, true},
                        {"no output", 1, 0, 5, 1, true},
                        {"no criterion", 1, 1, 5, 0, true},
                        {"no step", 1, 1, -1, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBack_Testing_Info info;
    // Parentheses matter: they make as many zeros as the case has criteria, while braces would
    // list the two numbers as kinds.
    Fill(info, c.models, c.outputs, c.increments, std::vector<std::int32_t>(c.criteria, 0));
    EXPECT_EQ(info.IsEmpty(), c.empty);
  }
}

TEST(ModelTextTest, TwelveWordsReadBackEveryField) {
  TBT_Model_Info m;
  m.Name = "trend.hyp";
  m.RegimeKind = 2;
  m.BasicInterval = 750;
  m.RetrainingInterval = 125;
  m.Memory = 7.25;
  m.TrainingSteps = 4000;
  m.RetrainingSteps = 900;
  m.StepUnit = 1;
  m.HiddenNeurons = 24;
  m.ModelChoice = 1;
  m.FixedCycles.BasicInterval = 2;
  m.FixedCycles.LastBars = 4321;
  m.FixedCycles.Overtones = 3;
  m.AstroCycles.MemoryCycles = 9.5;
  m.AstroCycles.MinOvertoneTicks = 11;
  const std::string text = ModelInfoToText(m);
  // The first eight words are name, regime kind, basic interval, training steps, hidden neurons,
  // model choice, retraining steps and memory.
  EXPECT_EQ(text.rfind("trend.hyp;2;750;4000;24;1;900;7.25;", 0), 0u);
  // The last two words are the retraining interval and the step unit. The two option blocks stand
  // between them and the first eight, and the comparison of whole models below covers those.
  EXPECT_EQ(text.substr(text.size() - 6), ";125;1");
  TBT_Model_Info back;
  std::string error;
  ASSERT_TRUE(ModelInfoFromText(text, back, error)) << error;
  EXPECT_EQ(back, m);
}

TEST(ModelTextTest, EightWordsKeepBasicIntervalAndStepUnitAndTheStyle) {
  test::SavedProgramState saved;
  // The short text carries no option blocks, so they are taken from the current style; unusual
  // values make that visible.
  CurrentSolutionStyle().FixedCycles.LastBars = 2222;
  CurrentSolutionStyle().AstroCycles.Overtones = 4;
  TBT_Model_Info m;
  std::string error;
  ASSERT_TRUE(ModelInfoFromText("old.hyp;1;640;3000;16;0;500;6.5", m, error)) << error;
  EXPECT_EQ(m.Name, "old.hyp");
  EXPECT_EQ(m.RegimeKind, 1);
  EXPECT_EQ(m.BasicInterval, 640);
  EXPECT_EQ(m.TrainingSteps, 3000);
  EXPECT_EQ(m.HiddenNeurons, 16);
  EXPECT_EQ(m.ModelChoice, 0);
  EXPECT_EQ(m.RetrainingSteps, 500);
  EXPECT_EQ(m.Memory, 6.5);
  // With no word of its own, the retraining interval takes the basic interval, 640.
  EXPECT_EQ(m.RetrainingInterval, 640);
  EXPECT_EQ(m.StepUnit, 0);
  EXPECT_EQ(m.FixedCycles.LastBars, 2222);
  EXPECT_EQ(m.AstroCycles.Overtones, 4);

  // Seven words: the memory keeps 5.0; an unreadable one does as well.
  ASSERT_TRUE(ModelInfoFromText("a;0;1;2;3;2;4", m, error));
  // The record still held 6.5 from the text above, so the memory is set back to 5.0 and not simply
  // left.
  EXPECT_EQ(m.Memory, 5.0);
  ASSERT_TRUE(ModelInfoFromText("a;0;1;2;3;2;4;lots;;;x;y", m, error));
  EXPECT_EQ(m.Memory, 5.0);
  // Word 11 is x, so the interval falls back to the basic interval, 1 in this text. Word 12 is y
  // and the step unit becomes 0.
  EXPECT_EQ(m.RetrainingInterval, 1);
  EXPECT_EQ(m.StepUnit, 0);
}

TEST(ModelTextTest, IntegerWordsTwoToSevenMustBeIntegers) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Words are counted from 1 with the name as the first. A word the text lacks is reported as
  // empty, and the empty text fails at word 2 because the name is not checked.
  const Case cases[] = {
      {"a;x;1;2;3;0;4", "word 2 (\"x\") is not an integer"},
      {"a;0;1;2.5;3;0;4", "word 4 (\"2.5\") is not an integer"},
      {"a;0;1;2;3;0;four;5.0", "word 7 (\"four\") is not an integer"},
      {"a;0;1;2;3;0", "word 7 (\"\") is not an integer"},
      {"", "word 2 (\"\") is not an integer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TBT_Model_Info m;
    m.Name = "kept";
    std::string error;
    EXPECT_FALSE(ModelInfoFromText(c.text, m, error));
    EXPECT_EQ(error, c.error);
    // A failed reading leaves the name as it was.
    EXPECT_EQ(m.Name, "kept");
  }
}

TEST(CriterionTextTest, RoundTripDefaultsAndIntegerWords) {
  TBT_Criterion c{7, 12, 3, 4, 2.5, 1, 1, 15, 2};
  EXPECT_EQ(CriterionToText(c), "7;12;3;4;2.5;1;1;15;2");
  TBT_Criterion back;
  std::string error;
  ASSERT_TRUE(CriterionFromText(CriterionToText(c), back, error)) << error;
  EXPECT_EQ(back, c);

  ASSERT_TRUE(CriterionFromText("6;20", back, error));
  // The record was full of other values, so words left out are reset to defaults, 10.0 and 10
  // among them, and not kept.
  EXPECT_EQ(back, (TBT_Criterion{6, 20, 0, 0, 10.0, 0, 0, 10, 0}));
  ASSERT_TRUE(CriterionFromText("6;20;z;1;wide", back, error));
  // Past the second word an unreadable one gets its default (z gives 0, wide gives 10.0) while the
  // readable 1 between them is taken.
  EXPECT_EQ(back, (TBT_Criterion{6, 20, 0, 1, 10.0, 0, 0, 10, 0}));
  EXPECT_EQ(CriterionToText(TBT_Criterion{}), "0;0;0;0;10.0;0;0;10;0");

  EXPECT_FALSE(CriterionFromText("6;x;1", back, error));
  EXPECT_EQ(error, "word 2 (\"x\") is not an integer");
  EXPECT_FALSE(CriterionFromText("", back, error));
}

TEST(GeneralOptionsTest, TextThroughItsSeparatorAndUnreadableWordsKept) {
  const TBTGeneralOptions o{0.031, 0.0045, 0.07, 0.85, 4, 120};
  const std::string text = GeneralOptionsToText(o);
  // Numbers are padded to 15 characters with seven decimals. The literal is split after a
  // separator because a hex escape takes all the hex digits that follow: the E of EMPTY or the 4
  // would become part of it.
  EXPECT_EQ(text,
            "      0.0310000\x01      0.0045000\x01      0.0700000\x01      0.8500000\x01"
            "EMPTY\x01"
            "4\x01"
            "120");
  // Distinct starting values show which options a reading has replaced.
  TBTGeneralOptions back{1, 2, 3, 4, 5, 6};
  GeneralOptionsFromText(text, back);
  EXPECT_EQ(back, o);

  TBTGeneralOptions kept{1, 2, 3, 4, 5, 6};
  GeneralOptionsFromText("", kept);
  EXPECT_EQ(kept, (TBTGeneralOptions{1, 2, 3, 4, 5, 6}));
  GeneralOptionsFromText("0.5;0.25", kept);  // no separator: one word that is no number
  EXPECT_EQ(kept, (TBTGeneralOptions{1, 2, 3, 4, 5, 6}));
  // Seven words carry six options, as the fifth is a filler that is passed over. The readable 0.5,
  // 0.9 and 8 replace options 2, 4 and 6, and the others keep 1, 3 and 5.
  GeneralOptionsFromText(
      "x\x01 0.5\x01y\x01 0.9\x01"
      "EMPTY\x01z\x01 8",
      kept);
  EXPECT_EQ(kept, (TBTGeneralOptions{1, 0.5, 3, 0.9, 5, 8}));
}

TEST_F(RecordTest, GeneralOptionsCapturedAndApplied) {
  TBack_Testing_Info info;
  TNNSettings settings;
  settings.NNVariance = 0.2;
  settings.Momentum = 0.3;
  settings.RedrawCount = 9;
  info.CaptureGeneralOptions(settings);
  // The order is NNVariance, LINVariance, LR, Momentum, RedrawCount and TradesWindow; the three
  // not set above come from the settings' defaults.
  EXPECT_EQ(info.General, (TBTGeneralOptions{0.2, settings.LINVariance, settings.LR, 0.3, 9,
                                             settings.TradesWindow}));
  info.General = {0.01, 0.02, 0.03, 0.04, 5, 60};
  info.ApplyGeneralOptions(settings);
  EXPECT_EQ(GeneralOptionsOf(settings), info.General);
  // Applying writes the six general options; a setting outside them keeps its value.
  EXPECT_EQ(settings.Noise, TNNSettings{}.Noise);
}

TEST_F(RecordTest, StepCountByStepRegimeAndUnit) {
  TBack_Testing_Info info;
  Fill(info, 1, 1, 5, {0});
  TBT_Model_Info& m = info.Models[0];  // 1000 training, 200 retraining, 300/100 bars
  struct Case {
    const char* name;
    std::int32_t step;
    std::uint8_t randomize, lbc_mode;
    std::int32_t unit;
    std::int64_t steps;
  };
  // Step 0 takes the 1000 training steps. A later step takes the 200 retraining steps if neither
  // Randomize nor LbcMode is set. With unit 1 the count is multiplied by the matching interval:
  // 200·100 = 20000 for retraining, 1000·300 = 300000 for training.
  const Case cases[] = {
      {"first step", 0, 0, 0, 0, 1000},
      {"later step retrains", 3, 0, 0, 0, 200},
      {"randomized", 3, 1, 0, 0, 1000},
      {"random LBC", 3, 0, 2, 0, 1000},
      {"normalised LBC", 3, 0, 1, 0, 1000},
      {"max/min LBC", 3, 0, 3, 0, 1000},
      {"epochs of the retraining interval", 3, 0, 0, 1, 200 * 100},
      {"epochs of the basic interval", 0, 0, 0, 1, 1000 * 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // StepCount works from the record's current model and step, so each case sets all the fields
    // it depends on; the record is shared by the cases.
    info.CurrentModel = 0;
    info.CurrentStep = c.step;
    info.Randomize = c.randomize;
    info.LbcMode = c.lbc_mode;
    m.StepUnit = c.unit;
    EXPECT_EQ(info.StepCount(), c.steps);
  }
  // The only model has index 0, so index 1 gives 0 steps.
  info.CurrentModel = 1;
  EXPECT_EQ(info.StepCount(), 0);
}

TEST_F(RecordTest, TestingPointsAndVerificationSpan) {
  TBack_Testing_Info info;
  Fill(info, 1, 1, 10, {});
  info.Shift = 20;
  info.General.TradesWindow = 300;
  TBT_Criterion corr{0, 15};
  TBT_Criterion next{1, 40};
  TBT_Criterion two{8, 0};
  two.TwoTradesWindow = 12;
  TBT_Criterion trades{7, 0};
  info.Criteria = {corr, next, two, trades};
  // The longest window leaves out the trades: max(15, 1, 22) = 22.
  EXPECT_EQ(info.CriterionSpan(corr), 15);
  // A next-bar criterion spans one bar whatever its BarsAfterLbc says, here 40.
  EXPECT_EQ(info.CriterionSpan(next), 1);
  EXPECT_EQ(info.CriterionSpan(two), 22);
  EXPECT_EQ(info.CriterionSpan(trades), 300);
  struct Case {
    std::uint8_t mode;
    std::int64_t needed;
  };
  // Modes 0 and 9 need N times Shift plus the longest window: 10·20 + 22 = 222. Mode 2 needs N
  // itself plus the window, 32, and mode 5 gives 0.
  for (const Case& c : {Case{0, 10 * 20 + 22}, Case{9, 222}, Case{1, 90 + 22}, Case{3, 112},
                        Case{4, 112}, Case{2, 10 + 22}, Case{5, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    info.LbcMode = c.mode;
    EXPECT_EQ(info.TestingPointsNeeded(), c.needed);
  }

  // Next-bar kinds add nothing; two trades need their window + 3; trades
  // counted need the trades window, twice when the first is left out.
  EXPECT_EQ(info.VerificationSpan(false), 15);
  info.Criteria = {next, two};
  EXPECT_EQ(info.VerificationSpan(false), 15);
  info.Criteria = {next};
  EXPECT_EQ(info.VerificationSpan(true), 1);
  info.Criteria = {corr, trades};
  // Passing true brings in the counted trades, whose window of 300 exceeds the 15 bars of corr;
  // passing false leaves them out, whatever their TradeMode.
  EXPECT_EQ(info.VerificationSpan(true), 300);
  info.Criteria[1].TradeMode = 1;
  EXPECT_EQ(info.VerificationSpan(true), 600);
  EXPECT_EQ(info.VerificationSpan(false), 15);
  TBT_Criterion wide{12, 50};
  info.Criteria = {wide};
  EXPECT_EQ(info.VerificationSpan(false), 50);
}

TEST_F(RecordTest, MissingModelFilesAreListedByName) {
  TBack_Testing_Info info;
  std::filesystem::create_directories(ProgramFilePath("Lib"));
  ASSERT_TRUE(WriteFileBytes(ProgramFilePath("Lib") + "Found.HYP", "[HEADER]\r\n"));
  // The first three names need no file, and the third shows that their case is ignored. found.hyp
  // matches Found.HYP, and of ../Lib/found.hyp the last part decides.
  for (const char* name : {"Current Model", "Spectral NN Model", "astro nn model", "found.hyp",
                           "gone.hyp", "../Lib/found.hyp", "C:\\Lib\\lost.hyp"}) {
    TBT_Model_Info m;
    m.Name = name;
    m.ModelChoice = 2;
    info.Models.push_back(m);
  }
  // Missing names are listed as they were given, path included, each followed by a semicolon.
  EXPECT_EQ(info.MissingModelsText(), "gone.hyp;C:\\Lib\\lost.hyp;");
  EXPECT_EQ(ModelFilePath(info.Models[5]), ProgramFilePath("Lib") + "found.hyp");
  EXPECT_FALSE(info.HasNeuralNetModel());
  // One model with choice 1 is enough, though the others keep 2.
  info.Models[3].ModelChoice = 1;
  EXPECT_TRUE(info.HasNeuralNetModel());
}

TEST_F(RecordTest, ModelSettersChangeTheOptionBlocksToo) {
  TBack_Testing_Info info;
  Fill(info, 2, 1, 1, {0});
  // The memory is kept in three places, the model and both option blocks, and the interval in two.
  // The setters change the copies together so that they cannot drift apart.
  info.SetModelMemory(1, 8.5);
  info.SetModelInterval(1, 1234);
  info.SetModelHidden(1, 48);
  // An index past the last model is ignored and changes nothing.
  info.SetModelHidden(2, 1);  // no such model
  const TBT_Model_Info& m = info.Models[1];
  EXPECT_EQ(m.Memory, 8.5);
  EXPECT_EQ(m.FixedCycles.MemoryCycles, 8.5);
  EXPECT_EQ(m.AstroCycles.MemoryCycles, 8.5);
  EXPECT_EQ(m.BasicInterval, 1234);
  EXPECT_EQ(m.FixedCycles.LastBars, 1234);
  EXPECT_EQ(m.HiddenNeurons, 48);
  EXPECT_EQ(info.Models[0].HiddenNeurons, 10);
  EXPECT_EQ(info.Models[0].Memory, 5.0);
}

TEST_F(RecordTest, ClearEmptiesTheListsLegendAndName) {
  TBack_Testing_Info info;
  Fill(info, 2, 2, 3, {0, 1});
  info.Legend = {"a", "b"};
  info.FileName = "x.bt";
  info.Name = "kept";
  // FileName is emptied with the lists and the legend, while Name stays.
  info.Clear();
  EXPECT_TRUE(info.Models.empty());
  EXPECT_TRUE(info.Outputs.empty());
  EXPECT_TRUE(info.Criteria.empty());
  EXPECT_TRUE(info.Legend.empty());
  EXPECT_TRUE(info.FileName.empty());
  EXPECT_EQ(info.Name, "kept");
}

}  // namespace
}  // namespace pendrel::test
