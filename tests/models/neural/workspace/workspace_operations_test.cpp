// The workspace operations without a window: the control-r ranges, the
// regime rules and the interval search's lengths and best row, the
// multiframe weights and exclusions, the minimum-occurrence filter, the
// extension to a longer axis and the reconstruction of lines and closes.
#include "models/neural/workspace/workspace_operations.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "events/definitions/event_templates.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/price_index_record.h"
#include "models/neural/engine/neural_settings.h"
#include "price/history/price_bar.h"
#include "shell/lbc_profile.h"
#include "workspace_fixture.h"

namespace pendrel::test {
namespace {

TEST(WorkspaceRules, ControlRangesRoundHalvesToEven) {
  std::int32_t first = 0, last = 0;
  // b - a = 101: the halves meet at a + 50 (50.5 goes to 50).
  ControlRangeBars(1000, 1101, 0.5, 0.0, first, last);
  EXPECT_EQ(first, 1000);
  EXPECT_EQ(last, 1050);
  ControlRangeBars(1000, 1101, 1.0, 0.5, first, last);
  EXPECT_EQ(first, 1050);
  EXPECT_EQ(last, 1101);
  ControlRangeBars(1000, 1103, 1.0, 0.5, first, last);  // 51.5 goes to 52
  EXPECT_EQ(first, 1052);
}

TEST(WorkspaceRules, LastPointsFallBackToMOnlyWhenGiven) {
  EXPECT_EQ(LastPointsCount(5000, 500, 3000), 500);
  EXPECT_EQ(LastPointsCount(5000, -1, 3000), 5000);
  EXPECT_EQ(LastPointsCount(1000, 500, 3000), 1000);
}

TEST(WorkspaceRules, BestRowSkipsFlatRowsAndKeepsTheFirstHighest) {
  EXPECT_EQ(SearchBestRow({{0.2, 0.1}, {0.5, 0.5}, {0.3, 0.1}, {0.3, 0.2}}), 2);
  // One value or none makes a row flat; with no other row the first wins.
  EXPECT_EQ(SearchBestRow({{0.9, 1e10}, {1e10, 1e10}}), 0);
  EXPECT_EQ(SearchBestRow({{0.9, 1e10}, {0.1, 0.4}}), 1);
  EXPECT_EQ(SearchBestRow({}), -1);
}

TEST(WorkspaceRules, EmaDistanceTargetNeedsEqualPeriodsOfTheClose) {
  TOutputDefinition def;
  def.OutKind = kOutputPriceIndex;
  def.Index.SetKind(kIndexRelativeOscillator);
  def.Index.SetRpoWindow1(1);
  def.Index.SetRpoWindow2(12);
  def.Index.SetRpoWindow3(12);
  def.Index.SetRpoMethod(1);
  def.Index.SetRpoField(kClose);
  TFindDynamic table;
  TQoraDoubleList axis;
  TStockEventStruct output(table, axis, def);
  EXPECT_EQ(EmaDistancePeriod(output), 12);
  output.Definition.Index.SetRpoWindow3(13);
  EXPECT_EQ(EmaDistancePeriod(output), 0);
  output.Definition.Index.SetRpoWindow3(12);
  output.Definition.Index.SetRpoMethod(0);
  EXPECT_EQ(EmaDistancePeriod(output), 0);
}

TEST(WorkspaceRules, ReconstructCloseFollowsTheAverageAndStartsAtTheRealClose) {
  TRPO_Reconstr identity;  // Low 0, High 1, Slope 1, Intercept 0
  identity.Slope = 1;
  const std::vector<double> closes{100};
  TQoraDoubleAndDoubleList pairs;
  pairs.Add(100, 10, 0);
  pairs.Add(1e10, -10, 0);
  // P = 1: the average is the last close itself.
  EXPECT_EQ(ReconstructClose(pairs, identity, 1, closes), (std::vector<double>{100, 89}));
  // Without a first real close there is no shift.
  pairs.Get(0).X = 1e10;
  EXPECT_EQ(ReconstructClose(pairs, identity, 1, closes), (std::vector<double>{110, 99}));
  // A value the mapping cannot take stays missing and leaves the average.
  pairs.Get(0).Y = 1e10;
  EXPECT_EQ(ReconstructClose(pairs, identity, 1, closes), (std::vector<double>{1e10, 90}));
  EXPECT_TRUE(ReconstructClose({}, identity, 1, closes).empty());
}

TEST(WorkspaceRules, ReconstructCloseSeedsTheAverageWithTheFirstClose) {
  TRPO_Reconstr identity;
  identity.Slope = 1;
  const std::vector<double> closes{100, 103, 106};
  TQoraDoubleAndDoubleList pairs;
  pairs.Add(1e10, 0, 2);
  // P = 3, alpha 0.5: 100, then 101.5, then 103.75 at the pair's bar.
  const std::vector<double> c = ReconstructClose(pairs, identity, 3, closes);
  ASSERT_EQ(c.size(), 1u);
  EXPECT_DOUBLE_EQ(c[0], 103.75);
}

class WorkspaceOperationsTest : public WorkspaceFixture {
 protected:
  void SetUp() override {
    settings_ = NNSettings();
    ProgramRandom().Seed(5);
  }
  void TearDown() override { NNSettings() = settings_; }

  void Start(int bars, TEvList criteria) {
    Load(bars);
    profile.SetLbc(Moment(bars / 2));
    profile.SetVerifyEnd();
    ws.Init({&table, &profile, nullptr});
    ws.BuildTimeAxis();
    ASSERT_TRUE(ws.AddOutput(UpDown(1.0)));
    ws.Net->Block.OrbDriver = kOrbDriverNone;
    ws.SetCriteria(criteria);
  }
  // Cycles of the given periods in days.
  static TEvList Cycles(const std::vector<double>& days) {
    TEvList list;
    for (double p : days) {
      TEventDef e;
      MakeCycleEvent(e, p, 0);
      list.Add(e, "", 1, 1e10, 1e10, 1);
    }
    return list;
  }

  TNNSettings settings_;
  TNNWorkspace ws;
};

TEST_F(WorkspaceOperationsTest, MultiframeWeightsFadeBeyondTheMemory) {
  Start(1200, Cycles({10, 10}));
  ws.Regime->Kind = kRegimeMultiframe;
  ws.Regime->Memory = 6.0;
  TMultiframeWeights mf;
  std::vector<double> w(4, -1);
  // Up to 60 days apart every weight stays 1.
  mf.Weights(ws, 100, 160, 0.6, w);
  EXPECT_EQ(w[0], 1.0);
  EXPECT_EQ(w[1], 1.0);
  EXPECT_EQ(w[2], -1.0);  // beyond the inputs nothing is written
  // 84 days apart: x = 84 c / 60.
  for (double c : {0.6, 4.9, 5.0}) {
    mf.Weights(ws, 184, 100, c, w);
    const double expected = c < 5 ? std::exp(-1.4 * c) : 0.0;
    EXPECT_DOUBLE_EQ(w[0], expected) << c;
  }
  // Any other regime keeps every weight.
  ws.Regime->Kind = kRegimeLastBars;
  mf.Weights(ws, 184, 100, 0.6, w);
  EXPECT_EQ(w[0], 1.0);
}

TEST_F(WorkspaceOperationsTest, MultiframeExcludesInputsBeyondSeventeenMemories) {
  Start(1200, Cycles({10, 5}));
  ws.Regime->Kind = kRegimeMultiframe;
  ws.Regime->Memory = 6.0;
  TMultiframeWeights mf;
  TBlockBits mask(100);
  mask.SetBit(7, true);
  // 600 days: beyond 17 x 6 x 5 = 510 for the second, within 1020 for the first.
  mf.Excluded(ws, 700, 100, mask);
  EXPECT_FALSE(mask.GetBit(0));
  EXPECT_TRUE(mask.GetBit(1));
  EXPECT_FALSE(mask.GetBit(7));
  ws.Regime->Kind = kRegimeAllBars;
  mf.Excluded(ws, 700, 100, mask);
  EXPECT_FALSE(mask.GetBit(1));
}

TEST_F(WorkspaceOperationsTest, MinimumOccurrenceFiltersInputsSeenTooRarely) {
  Start(100, YesNoCriteria(3));
  const std::int32_t n = ws.TimeAxis.Count();
  const std::vector<std::vector<int>> hits{{10}, {5, 20, 30}, {}};
  for (std::int32_t k = 0; k < 3; ++k) {
    TSimpleInputSSearch& input = ws.Inputs->Item(k);
    input.SetBarCount(n);
    for (std::int32_t bar = 0; bar < n; ++bar) input.SetRawValue(bar, 0);
    for (int bar : hits[static_cast<std::size_t>(k)]) input.SetRawValue(bar, 1);
  }
  ws.Regime->Kind = kRegimeAllBars;
  EXPECT_EQ(FilterActiveInputs(ws, 2, {}), 1);
  EXPECT_FALSE(ws.Inputs->Item(0).Enabled());
  EXPECT_TRUE(ws.Inputs->Item(1).Enabled());
  EXPECT_FALSE(ws.Inputs->Item(2).Enabled());
  EXPECT_EQ(ws.InputCount, 1);
  for (int min : {0, 1}) {
    EXPECT_EQ(FilterActiveInputs(ws, min, {}), 3);
    EXPECT_TRUE(ws.Inputs->Item(0).Enabled());
  }
  // The last-bars regime counts only from LBC - N - 1 on.
  ws.Regime->Kind = kRegimeLastBars;
  ws.Regime->Bars = ws.LbcIndex() - 22;  // from bar 21: one hit of the second is left
  EXPECT_EQ(FilterActiveInputs(ws, 2, {}), 0);
  // A false answer ends the loop after the first input.
  ws.Regime->Kind = kRegimeAllBars;
  int calls = 0;
  FilterActiveInputs(ws, 2, [&](std::int32_t) { return ++calls < 1; });
  EXPECT_EQ(calls, 1);
}

TEST_F(WorkspaceOperationsTest, ExtendingWidensASingleIndexAndPadsTheSeries) {
  Start(100, YesNoCriteria(3));
  const std::int32_t n = ws.TimeAxis.Count();
  TNNOutputResults& r = *ws.Results[0];
  r.NNView.Refill(n - 10, 0.25);
  r.Signals[0].Refill(n - 10, 1);
  r.NNAll.Clear();
  ws.ViewFirstIndex = ws.ViewLastIndex = 40;
  ExtendToAxis(ws);
  EXPECT_EQ(ws.ViewFirstIndex, 37);
  EXPECT_EQ(ws.ViewLastIndex, 45);
  EXPECT_EQ(r.NNView.Count(), n);
  EXPECT_EQ(r.NNView.Get(n - 11), 0.25);
  EXPECT_EQ(r.NNView.Get(n - 1), kMissing);
  EXPECT_EQ(r.Signals[0].Get(n - 1), 0);
  EXPECT_EQ(r.NNAll.Count(), 0);
  // At the axis's end the widening is held to it.
  ws.ViewFirstIndex = ws.ViewLastIndex = n + 20;
  ExtendToAxis(ws);
  EXPECT_EQ(ws.ViewFirstIndex, n - 4);
  EXPECT_EQ(ws.ViewLastIndex, n - 1);
}

TEST_F(WorkspaceOperationsTest, ReconstructionSumsFromTheNeutralLevel) {
  Start(100, YesNoCriteria(3));
  const std::int32_t n = ws.TimeAxis.Count();
  const std::int32_t a = ws.LbcIndex();
  TNNOutputResults& r = *ws.Results[0];
  const auto fill = [&] {
    r.NNView.Refill(n, kMissing);
    r.LinearView.Refill(n, kMissing);
    for (std::int32_t j = a - 5; j < n; ++j) r.NNView.Put(j, j < a ? 0.9 : 0.5);
    r.NNView.Put(a, 0.7);
    r.LinearView.Put(a, 0.2);
    r.LinearView.Put(a + 1, 0.6);
  };
  fill();
  TReconstructionSettings s;
  s.Choice = kNullReal;
  EXPECT_EQ(ReconstructLines(ws, n - 1, TNNLineSet::View, s), 0.5);
  EXPECT_EQ(r.NNView.Get(a - 1), 0.9);  // before the LBC nothing changes
  for (std::int32_t j = a; j < n; ++j) EXPECT_DOUBLE_EQ(r.NNView.Get(j), 0.7) << j;
  EXPECT_DOUBLE_EQ(r.LinearView.Get(a + 1), 0.3);
  EXPECT_EQ(ws.ViewReconstructed, 1);

  // The average after the LBC finds no value past the line's end.
  fill();
  for (std::int32_t j = a; j < n; ++j) r.NNView.Put(j, kMissing);
  s.Choice = kNullAverageAfter;
  EXPECT_EQ(ReconstructLines(ws, n - 1, TNNLineSet::View, s), 0.5);
  // The average before the LBC: five values 0.9 and the LBC's 0.7.
  fill();
  s.Choice = kNullAverageBefore;
  s.Bars = 10;
  EXPECT_DOUBLE_EQ(ReconstructLines(ws, n - 1, TNNLineSet::View, s), (5 * 0.9 + 0.7) / 6);
  fill();
  s.Choice = kNullSpecific;
  s.Specific = 0.25;
  EXPECT_EQ(ReconstructLines(ws, a + 1, TNNLineSet::View, s), 0.25);
  EXPECT_DOUBLE_EQ(r.NNView.Get(a + 1), 0.95);
  EXPECT_DOUBLE_EQ(r.NNView.Get(a + 2), 0.5);  // past the end
  // Only the linear line shown: it is summed from the level all the same.
  fill();
  ws.Net->Block.UseNN = 0;
  s.Choice = kNullReal;
  ReconstructLines(ws, n - 1, TNNLineSet::View, s);
  EXPECT_DOUBLE_EQ(r.NNView.Get(a + 1), 0.5);
  EXPECT_DOUBLE_EQ(r.LinearView.Get(a + 1), 0.3);
  EXPECT_EQ(NullText(0.5), "NULL=0.5000");
}

TEST_F(WorkspaceOperationsTest, NeuralNetNullIsTheNetWithoutInputs) {
  Start(100, YesNoCriteria(3));
  TReconstructionSettings s;
  s.Choice = kNullNeuralNet;
  const std::int32_t n = ws.TimeAxis.Count();
  ws.Results[0]->NNView.Refill(n, kMissing);
  std::vector<double> values(ws.Net->ValuesRoom());
  ASSERT_TRUE(ws.Net->ForwardNull(values));
  EXPECT_DOUBLE_EQ(ReconstructLines(ws, n - 1, TNNLineSet::View, s), values[0]);
}

TEST_F(WorkspaceOperationsTest, PairsMapTheModelOntoTheTargetBeforeTheLbc) {
  Start(100, YesNoCriteria(3));
  BuildReconstructionPairs(ws, 20, {});
  const TRPO_Reconstr& nn = ws.Results[0]->NNReconstruction;
  EXPECT_EQ(nn.Count(), 21);
  EXPECT_EQ(nn.Get(0).Tag, ws.LbcIndex() - 20);
  EXPECT_EQ(ws.Results[0]->LinearReconstruction.Count(), 21);
  // A stop after the first bar keeps what was gathered.
  BuildReconstructionPairs(ws, 20, [](std::int32_t) { return false; });
  EXPECT_EQ(nn.Count(), 1);
}

}  // namespace
}  // namespace pendrel::test
