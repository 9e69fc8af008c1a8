// The workspace model driven without a window: its view range and time
// axis, the index operations, the upkeep of outputs and criteria with the
// net rebuilt behind them, the script setters and the model requests of
// back testing.
#include "models/neural/workspace/nn_workspace.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include <gtest/gtest.h>

#include "foundation/chart/name_tables.h"
#include "foundation/program/program_flags.h"
#include "models/neural/backtest/backtest_record.h"
#include "models/neural/engine/neural_settings.h"
#include "price/indicators/indicator_memory.h"
#include "workspace_fixture.h"

namespace pendrel::test {
namespace {

// Tests start from a model that is initialised, has its time axis and counts its callbacks. Those
// that check Init itself or need another axis call Load and Init on their own or rebuild the axis.
class NNWorkspaceTest : public WorkspaceFixture {
 protected:
  // The LBC goes to four fifths of the bars, bar 80 of 100, and the end of verification is set
  // after it because it depends on the LBC. The callbacks are attached last, so both counters
  // leave out whatever Init and the axis do.
  void Start(int bars, int future_days = 0) {
    Load(bars, future_days);
    profile.SetLbc(Moment(bars * 4 / 5));
    profile.SetVerifyEnd();
    model.Init({&table, &profile, nullptr});
    model.BuildTimeAxis();
    model.OnRepaint = [this] { ++repaints; };
    model.OnNetRebuilt = [this] { ++rebuilds; };
  }
  // Outputs and criteria that make a net.
  void Define(int outputs, int criteria) {
    // Each output gets its own level, 1, 2, 3 and so on, so a test can tell which one is left. A
    // failing ASSERT_TRUE leaves only this helper; the calling test goes on.
    for (int k = 0; k < outputs; ++k) ASSERT_TRUE(model.AddOutput(UpDown(1.0 + k)));
    model.SetCriteria(YesNoCriteria(criteria));
  }

  // The model is given the addresses of the inherited table and profile. As a member of the
  // derived class it is destroyed before them.
  TNNWorkspace model;
  int repaints = 0;
  int rebuilds = 0;
};

// The half width is half the room right of the LBC, held to 20..365, and the range is then held to
// the chart. With width 2000 and LBC 200 the room is 1800, its half 900 becomes 365, and 200 - 365
// is raised to 1.
TEST(NNWorkspaceView, RangeAroundTheLbc) {
  struct Case {
    const char* name;
    std::int32_t width, lbc, first, last;
  } cases[] = {
      {"LBC at the right edge: 20 each side, held to the chart", 1000, 1000, 980, 1000},
      {"wide room: the half width held to 365, the left end to 1", 2000, 200, 1, 565},
      {"half the room right of the LBC", 100, 50, 25, 75},
      {"LBC near the left edge", 1000, 10, 1, 375},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TNNViewRange r = ViewRangeAroundLbc(c.width, c.lbc);
    EXPECT_EQ(r.First, c.first);
    EXPECT_EQ(r.Last, c.last);
  }
}

TEST_F(NNWorkspaceTest, InitTakesTheViewAroundTheProfilesLbc) {
  Load(400);
  profile.LbcToLastBar();
  model.Init({&table, &profile, nullptr});
  // With the LBC on the last of 400 bars there is no room to its right, so the least half width of
  // 20 applies.
  EXPECT_EQ(model.ViewFirst, 380);
  EXPECT_EQ(model.ViewLast, 400);
  EXPECT_EQ(model.Net->LayerCount(), 3);
  // Init creates a net with its layers laid out, but it stays unbuilt until there are outputs and
  // criteria.
  EXPECT_FALSE(model.Net->IsBuilt());
  EXPECT_EQ(model.LineColor, -1);
  EXPECT_EQ(model.ReferenceValues[0], 1e10);
  EXPECT_EQ(model.NNValues.size(), kNNWorkVectorSize);
  model.Done();
  EXPECT_EQ(model.Destroyed, 1);
  // Done releases the net while the model object itself lives on, so its fields can still be read.
  EXPECT_EQ(model.Net, nullptr);
}

TEST_F(NNWorkspaceTest, TimeAxisReachesTheEndOfTheTablesRange) {
  // The flag is read when the axis is built. It has to be set before Start, and changing it later
  // needs another BuildTimeAxis.
  Program().ExcludeWeekendsInNN = false;
  Start(100, 10);
  ASSERT_EQ(model.TimeAxis.Count(), 110);
  EXPECT_EQ(model.TimeAxis.Get(0), Moment(0));
  EXPECT_NEAR(model.TimeAxis.Get(109), Moment(109), 1e-12);
  EXPECT_EQ(model.TrainingCounts.Count(), 110);
  EXPECT_EQ(model.Regime->Weights.Count(), 110);
  ASSERT_EQ(model.PairList.Count(), 1);
  EXPECT_EQ(model.PairList.Get(0).X, Moment(0));
  EXPECT_EQ(model.LbcAxisIndex, 80);
  EXPECT_EQ(model.WindowHalfWidth, -1);

  // With trading days only, the future moments leave out the weekends
  // (16:00 exchange time on 4 January 2010 is a Monday).
  Program().ExcludeWeekendsInNN = true;
  model.BuildTimeAxis();
  // Day 0 is a Monday, so of the future days 100 to 109 only 103 and 104 fall on a weekend, which
  // leaves 8.
  EXPECT_EQ(model.TimeAxis.Count(), 100 + 8);
  // The check starts behind the table's own bars, because these fall on every day of the week and
  // stay in the axis.
  for (std::int32_t i = 100; i < model.TimeAxis.Count(); ++i) {
    // Moments are fractions of a century, so the quotient can lie just below a whole day; rounding
    // keeps it from slipping to the day before.
    const std::int32_t day = static_cast<std::int32_t>(
        std::lround((model.TimeAxis.Get(i) - Moment(0)) / DayInCenturies));
    EXPECT_NE(day % 7, 5) << "a Saturday";
    EXPECT_NE(day % 7, 6) << "a Sunday";
  }
}

TEST_F(NNWorkspaceTest, IndexOperationsOnTheAxis) {
  Start(100, 5);
  // Within half a second of a bar counts as that bar.
  profile.SetLbc(Moment(40) + 0.4 / 86400 * DayInCenturies);
  EXPECT_EQ(model.LbcIndex(), 40);
  profile.SetLbc(Moment(40) - 0.4 / 86400 * DayInCenturies);
  // Without the tolerance a moment 0.4 seconds early would give bar 39.
  EXPECT_EQ(model.LbcIndex(), 40);
  // Between bars, the one before.
  profile.SetLbc(Moment(40) + 0.5 * DayInCenturies);
  EXPECT_EQ(model.LbcIndex(), 40);
  // Only the table's bars count, not the future days: 99 - 40 = 59.
  EXPECT_EQ(model.BarsAfterLbc(), 59);
  EXPECT_NEAR(model.HistoryDaysBeforeLbc(), 40.5, 1e-6);
  // Half the way from there to the last bar.
  Program().VerificationShare = 50;
  profile.SetVerifyEnd();
  // From day 40.5 half the way to day 99 is 69.75, and the bar before that is 69.
  EXPECT_EQ(model.VerifyEndIndex(), 69);
  // Before every moment there is none, and every bar lies after the LBC.
  profile.SetLbc(Moment(0) - DayInCenturies);
  EXPECT_EQ(model.LbcIndex(), -1);
  // The index -1 fits the same count: 99 - (-1) = 100.
  EXPECT_EQ(model.BarsAfterLbc(), 100);
  profile.SetLbc(Moment(99));
  EXPECT_EQ(model.BarsAfterLbc(), 0);
  EXPECT_EQ(model.LastBarIndex(), 99);
  profile.SetVerifyEnd();
  // With the LBC on the last bar nothing is left to share out, so the end of verification falls on
  // that bar too.
  EXPECT_EQ(model.VerifyEndIndex(), 99);
}

TEST_F(NNWorkspaceTest, OutputsAndCriteriaRebuildTheNetKeepingItsSettings) {
  Start(200);
  model.Net->Block.HiddenUnits = 7;
  model.Net->Block.Author = "me";
  ASSERT_TRUE(model.AddOutput(UpDown(2)));
  EXPECT_EQ(rebuilds, 0) << "no criteria yet";
  // The names in the net's settings follow the list of outputs even while no net can be built;
  // each name ends with "@".
  EXPECT_EQ(model.Net->Block.OutputNames, "Price goes up 2.000000@");
  model.SetCriteria(YesNoCriteria(3));
  ASSERT_EQ(rebuilds, 1);
  ASSERT_TRUE(model.Net->IsBuilt());
  // The 7 was set on the unbuilt net, so a rebuild has to carry the settings over into the new
  // one.
  EXPECT_EQ(model.Net->Topology(), "3->7->1");
  EXPECT_EQ(model.Net->Block.Author, "me");
  // The net works on the workspace's own inputs object, so the two must be replaced together.
  EXPECT_EQ(model.Net->Inputs(), model.Inputs.get());
  EXPECT_EQ(model.Inputs->Count(), 3);

  // A locked workspace keeps its net.
  model.InputsLock = 1;
  // The lock holds back the rebuild only: the output still joins the list, and the RebuildNet
  // further down picks it up as the second one.
  ASSERT_TRUE(model.AddOutput(UpDown(3)));
  EXPECT_EQ(model.Net->Topology(), "3->7->1");
  model.InputsLock = 0;

  // Two hidden layers from the kept settings.
  model.Net->Block.Kind = 4;
  model.Net->Block.SecondHiddenUnits = 5;
  model.RebuildNet();
  EXPECT_EQ(model.Net->Topology(), "3->7->5->2");
  // The number in brackets is the model's InputCount, still 0 here. With two hidden layers the
  // last two numbers are padded to two places.
  EXPECT_EQ(model.NetShapeText(), "3(0)->7-> 5-> 2");
}

TEST_F(NNWorkspaceTest, DeletingTheSelectedOutputForgetsTheNetFile) {
  Start(200);
  Define(3, 2);
  model.NetFileName = "saved.nn1";
  // Taken after Define, whose own changes may already have asked for repaints.
  const int before = repaints;
  EXPECT_FALSE(model.DeleteOutput(-1));
  // Index 3 is one past the end of three outputs; a refused index must leave the net's file name
  // alone as well.
  EXPECT_FALSE(model.DeleteOutput(3));
  EXPECT_EQ(model.NetFileName, "saved.nn1");
  ASSERT_TRUE(model.DeleteOutput(1));
  EXPECT_EQ(model.Outputs.size(), 2u);
  // The later outputs move up, so the one with level 3 now stands at index 1.
  EXPECT_EQ(model.Outputs[1]->FullName, UpDown(3).FullName);
  EXPECT_TRUE(model.NetFileName.empty());
  EXPECT_GT(repaints, before);
  EXPECT_EQ(model.Net->OutputCount(), 2);
  model.DeleteAllOutputs();
  EXPECT_TRUE(model.Outputs.empty());
}

TEST_F(NNWorkspaceTest, TwentyFourOutputsAtMost) {
  Start(100);
  // No criteria are set, so filling the list builds no net.
  for (int k = 0; k < kMaxNNOutputs; ++k) ASSERT_TRUE(model.AddOutput(UpDown(1 + k)));
  EXPECT_FALSE(model.AddOutput(UpDown(50)));
  EXPECT_EQ(model.Outputs.size(), 24u);
}

TEST_F(NNWorkspaceTest, ZigzagOutputReplacesAllAndKeepsTheNetFile) {
  Start(200);
  Define(3, 2);
  model.NetFileName = "saved.nn1";
  model.NewOutputColor = 0x00FF00;
  EXPECT_FALSE(model.SetZigzagOutput(0));
  // The percentage has to lie strictly between 0 and 100, and a refused value leaves the old
  // outputs in place.
  EXPECT_FALSE(model.SetZigzagOutput(100));
  EXPECT_EQ(model.Outputs.size(), 3u);

  ASSERT_TRUE(model.SetZigzagOutput(4.5));
  ASSERT_EQ(model.Outputs.size(), 1u);
  const TStockEventStruct& out = *model.Outputs[0];
  EXPECT_EQ(out.FullName, "RDetr Zigzag");
  EXPECT_EQ(out.ShortName, "RDetr Zigzag");
  // Unlike deleting an output, this replacement does not clear the file name.
  EXPECT_EQ(model.NetFileName, "saved.nn1");
  EXPECT_EQ(out.NNColor, 0x00FF00u);
  const TOutputDefinition& def = out.Definition;
  EXPECT_EQ(def.OutKind, kOutputPriceIndex);
  EXPECT_EQ(def.Kind, 4);
  EXPECT_EQ(def.Index.Kind(), kIndexZigzag);
  EXPECT_TRUE(def.Index.ZigHighLow());
  EXPECT_EQ(def.Index.ZigField(), 3);
  EXPECT_EQ(def.Index.ZigSmooth(), 0);
  EXPECT_EQ(def.Index.ZigPercent(), 4.5);
  EXPECT_EQ(def.Index.ZigForm(), 1);
  EXPECT_EQ(def.Index.ZigCurvature(), 1.0);
  EXPECT_EQ(def.Index.ZigLastWave(), 70);
  EXPECT_EQ(def.LinearLineColor, 0xFF0000u);
  EXPECT_EQ(model.Net->OutputCount(), 1);
}

TEST_F(NNWorkspaceTest, StandardAndOscillatorOutputs) {
  Start(200);
  Define(2, 2);
  EXPECT_FALSE(model.SetStandardOutputByName("no such field"));
  EXPECT_EQ(model.Outputs.size(), 2u) << "an unknown field name changes nothing";
  const int close = PriceFieldIndex("Close");
  // The index is cast to an unsigned type below, where a negative value would reach far outside
  // the name table.
  ASSERT_GE(close, 0);
  ASSERT_TRUE(model.SetStandardOutputByName("  cLoSe "));
  ASSERT_EQ(model.Outputs.size(), 1u);
  // The lookup ignores case and surrounding spaces, and the output takes the table's spelling, not
  // the caller's.
  EXPECT_EQ(model.Outputs[0]->FullName, PriceFieldNames()[static_cast<std::size_t>(close)]);
  EXPECT_EQ(model.Outputs[0]->Definition.Index.StdField(), close);

  EXPECT_FALSE(model.SetRelOscOutput(0));
  // The one argument fills the second and third windows; the first is fixed at 1.
  ASSERT_TRUE(model.SetRelOscOutput(14));
  const TPriceIndexRecord& index = model.Outputs[0]->Definition.Index;
  EXPECT_EQ(model.Outputs[0]->FullName, "Rel. Osc. (1,14,14)");
  EXPECT_EQ(index.Kind(), kIndexRelativeOscillator);
  EXPECT_EQ(index.RpoWindow1(), 1);
  EXPECT_EQ(index.RpoWindow2(), 14);
  EXPECT_EQ(index.RpoWindow3(), 14);
}

TEST_F(NNWorkspaceTest, OutputsOfAnotherModel) {
  Start(200);
  Define(2, 2);
  TNNWorkspace other;
  other.Init({&table, &profile, nullptr});
  other.BuildTimeAxis();
  // The other model gets no criteria, so it has no built net: only its list of outputs is needed
  // as a source.
  ASSERT_TRUE(other.AddOutput(UpDown(5, true)));
  model.NetFileName = "saved.nn1";
  model.SetOutputs(other.Outputs, true);
  ASSERT_EQ(model.Outputs.size(), 1u);
  EXPECT_EQ(model.Outputs[0]->FullName, UpDown(5, true).FullName);
  EXPECT_TRUE(model.NetFileName.empty());
  EXPECT_EQ(model.Net->OutputCount(), 1);
  // Its own list as the source.
  model.SetOutputs(model.Outputs, false);
  // Source and target are the same list here, so emptying the target before reading the source
  // would lose the output.
  EXPECT_EQ(model.Outputs.size(), 1u);
}

TEST_F(NNWorkspaceTest, NetTexts) {
  Start(500);
  ASSERT_TRUE(model.AddOutput(UpDown(2)));
  model.SetCriteria(YesNoCriteria(1));
  // A single criterion is too few for a net, and the text says so instead of giving a ratio.
  EXPECT_EQ(model.NetInputsText(), "No Inputs");
  model.SetCriteria(YesNoCriteria(3));
  const double pixel = profile.LbcTableBar();
  char expected[64];
  std::snprintf(expected, sizeof expected, "N. Inp/N. Out=%5.1f", pixel / 3);
  EXPECT_EQ(model.NetInputsText(), expected);
  // 3 inputs, 32 hidden units, 1 output: 1 + 32 x 3 + 1 x 32 weights... as
  // the net counts them.
  std::snprintf(expected, sizeof expected, "NN Weight=%5.2f K",
                static_cast<double>(model.Net->WeightCount()) / 1000);
  EXPECT_EQ(model.NetWeightText(), expected);
  EXPECT_EQ(model.NetShapeText(), "3(0)->32->1");
  model.InputCount = 12;
  // The text is put together from the current fields at each call, so changing InputCount shows
  // without a rebuild.
  EXPECT_EQ(model.NetShapeText(), "3(12)->32->1");
  model.DeleteAllOutputs();
  TNNWorkspace fresh;
  fresh.Init({&table, &profile, nullptr});
  fresh.SetCriteria(YesNoCriteria(3));
  // With criteria but no outputs there is no net to describe, so the text falls back to the two
  // counts.
  EXPECT_EQ(fresh.NetShapeText(), "3 inputs->0 outputs");
}

// Each request starts from a workspace with a built net of 3 inputs and 1 output, so a test can
// tell whether the request replaced it.
class WorkspaceRequestTest : public NNWorkspaceTest {
 protected:
  void SetUp() override {
    Start(200);
    Define(1, 3);
    net_before = model.Net.get();
  }
  // The 9 hidden units differ from the 32 the net has by default, so a request that took effect
  // can be seen in the topology.
  static TBT_Model_Info Request(const std::string& name) {
    TBT_Model_Info m;
    m.Name = name;
    m.HiddenNeurons = 9;
    m.ModelChoice = 1;
    return m;
  }
  // Compared by address only and never dereferenced, since a rebuild may have released that net.
  const TNeuroNet* net_before = nullptr;
};

TEST_F(WorkspaceRequestTest, AMissingSetChangesNothing) {
  for (const char* name : {"absent.hyp", "Current Model"}) {
    SCOPED_TRACE(name);
    if (std::string(name) == "Current Model") model.SetCriteria(YesNoCriteria(1));
    const int count = model.Criteria.Count();
    // Count and net are taken again in each round, after SetCriteria, so that its own effect isn't
    // mistaken for one of the request.
    net_before = model.Net.get();
    EXPECT_EQ(model.SetInputsFromRequest(Request(name)), -1);
    EXPECT_EQ(model.Criteria.Count(), count);
    EXPECT_EQ(model.Net.get(), net_before);
  }
}

TEST_F(WorkspaceRequestTest, AFileOfLibSetsInputsHiddenUnitsAndTheModels) {
  SaveModel("five.hyp", YesNoCriteria(5));
  // Only the file part of the name counts: a scenario cannot point
  // outside "Lib".
  ASSERT_EQ(model.SetInputsFromRequest(Request("../elsewhere/five.hyp")), 0);
  // The file's five events and the constant cycle the net expects.
  EXPECT_EQ(model.Criteria.Count(), 6);
  // The inputs are made anew from the five events and the constant cycle, and the topology below
  // starts with the same 6.
  EXPECT_EQ(model.Inputs->Count(), 6);
  EXPECT_EQ(model.Net->Block.HiddenUnits, 9);
  EXPECT_EQ(model.Net->Topology(), "6->9->1");
  // The request's ModelChoice of 1 switches the neural model on and the linear one off.
  EXPECT_EQ(model.Net->Block.UseNN, 1);
  EXPECT_EQ(model.Net->Block.UseLIN, 0);
}

TEST_F(WorkspaceRequestTest, TooFewCriteriaReplaceThemWithoutARebuild) {
  SaveModel("empty.hyp", TEvList{});
  const std::int32_t inputs = model.Inputs->Count();
  // Unlike a missing file, an empty set is read and takes the place of the criteria before the
  // request fails, so -1 does not mean that nothing changed.
  EXPECT_EQ(model.SetInputsFromRequest(Request("empty.hyp")), -1);
  // Only the constant cycle is left; the net still matches its old inputs.
  EXPECT_EQ(model.Criteria.Count(), 1);
  EXPECT_EQ(model.Net.get(), net_before);
  EXPECT_EQ(model.Inputs->Count(), inputs);
  // A generated set has nothing to generate it yet.
  EXPECT_EQ(model.SetInputsFromRequest(Request("Spectral NN Model")), -1);
  EXPECT_EQ(model.Net.get(), net_before);
}

TEST_F(WorkspaceRequestTest, CurrentModelReadsTheSavedInputs) {
  // The file must exist before the request, because "Current Model" is read from it and not from
  // the criteria in memory.
  ASSERT_TRUE(YesNoCriteria(4).SaveToFile(CurrentInputsFilePath(), ""));
  ASSERT_EQ(model.SetInputsFromRequest(Request("Current Model")), 0);
  // Four saved events and the constant cycle make 5, where the workspace had 3 before.
  EXPECT_EQ(model.Criteria.Count(), 5);
  EXPECT_NE(model.Net.get(), net_before);
}

}  // namespace
}  // namespace pendrel::test
