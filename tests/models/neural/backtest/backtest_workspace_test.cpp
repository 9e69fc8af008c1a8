// A back-testing run over a real workspace and its training run: loading
// a model of "Lib", the training at each random LBC and what the scoring
// sees, repeated from one seed.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "events/definitions/event_templates.h"
#include "models/neural/backtest/backtest_runner.h"
#include "models/neural/backtest/workspace_host.h"
#include "models/neural/engine/neural_settings.h"
#include "models/neural/workspace/workspace_fixture.h"
#include "shell/lbc_profile.h"

namespace pendrel::test {
namespace {

class BackTestingWorkspaceTest : public WorkspaceFixture {
 protected:
  void SetUp() override {
    Load(400);
    profile.SetLbc(Moment(200));
    profile.SetVerifyEnd();
    ws.Init({&table, &profile, nullptr});
    ws.BuildTimeAxis();
    ASSERT_TRUE(ws.AddOutput(UpDown(1.0)));
    SaveModel("sun.hyp", YesNoCriteria(3));
    filter.Add(-1e9, 1e9, 0);
    host.Filter = &filter;
    host.Scorer = [this](TBack_Testing_Info& info, std::string&) {
      const std::int32_t lbc = ws.LbcIndex();
      run.CalculateRange(lbc + 1, lbc + 5);
      const TQoraDoubleList& nn = ws.Results[0]->NNView;
      info.Outcome(info.CurrentModel, 0, 0, info.CurrentStep, 0) = {
          nn.Count() > lbc + 1 ? nn.Get(lbc + 1) : 1e10, static_cast<double>(lbc)};
      steps.push_back(ws.TotalSteps);
    };
  }
  void TearDown() override { ws.Done(); }

  // A scenario of the model, one output, one 5-bar criterion and four
  // shifts.
  void Fill(TBack_Testing_Info& info, const TBT_Model_Info& model) {
    info.Models.push_back(model);
    info.Outputs.push_back(std::make_unique<TStockEventStruct>(table, ws.TimeAxis, UpDown(1.0)));
    TBT_Criterion c;
    c.BarsAfterLbc = 5;
    info.Criteria.push_back(c);
    info.Increments = 3;
  }

  // Per step the scored value and the LBC bar.
  std::vector<std::pair<double, double>> RunOnce(std::uint32_t seed) {
    TBT_Model_Info m;
    m.Name = "sun.hyp";
    m.RegimeKind = 1;
    m.BasicInterval = 100;
    m.TrainingSteps = 300;
    m.HiddenNeurons = 4;
    TBack_Testing_Info info;
    Fill(info, m);
    info.LbcMode = 2;
    runner.Seed = seed;
    runner.Run(info, false);
    std::vector<std::pair<double, double>> out;
    for (std::int32_t j = 0; j <= info.Increments; ++j) {
      EXPECT_EQ(info.State(0, 0, 0, j, 0), 1) << j;
      out.push_back({info.Outcome(0, 0, 0, j, 0).Value, info.Outcome(0, 0, 0, j, 0).Value2});
    }
    return out;
  }

  TNNWorkspace ws;
  TNNTrainingRun run{ws, ProgramRandom()};
  TWorkspaceBackTestingHost host{ws, run};
  TBackTestingProgress progress;
  TQoraDoubleAndDoubleList filter;
  std::vector<std::int32_t> steps;
  TBackTestingRunner runner{host, progress, ProgramRandom()};
};

TEST_F(BackTestingWorkspaceTest, OneSeedRepeatsTheDrawsTheWeightsAndTheOutcomes) {
  const double lbc = profile.Lbc();
  const auto first = RunOnce(17);
  EXPECT_EQ(profile.Lbc(), lbc);
  EXPECT_EQ(ws.RunnerMode, 0);
  // The model of "Lib" stays loaded (its three events and the constant).
  EXPECT_EQ(ws.Criteria.Count(), 4);
  for (const auto& [value, bar] : first) {
    EXPECT_NE(value, 1e10);
    EXPECT_GE(bar, 200);
  }
  // Each step trained its model's steps.
  EXPECT_EQ(steps, (std::vector<std::int32_t>{300, 300, 300, 300}));
  EXPECT_EQ(RunOnce(17), first);
  EXPECT_NE(RunOnce(18), first);
}

// A wave form with borders depends on where the LBC lies: the inputs are
// computed again at every shift although the model is loaded only once.
// Without borders, or with plain events, only the first shift computes.
TEST_F(BackTestingWorkspaceTest, ABorderedWaveFormRecomputesTheInputsAtEveryShift) {
  struct CountingHost : TWorkspaceBackTestingHost {
    using TWorkspaceBackTestingHost::TWorkspaceBackTestingHost;
    void CalculateInputs(std::int32_t first, std::int32_t last) override {
      ++calculations;
      TWorkspaceBackTestingHost::CalculateInputs(first, last);
    }
    int calculations = 0;
  };
  const auto run_with = [&](std::int32_t borders) {
    TEvList list = YesNoCriteria(2);
    TEventDef wave;
    MakeWaveFormEvent(0, 1, borders, 20, 0, 12, wave);
    list.Add(wave, "wave", 1, 1e10, 1e10, 1);
    SaveModel("wave.hyp", list);
    CountingHost counting{ws, run};
    counting.Filter = &filter;
    counting.Scorer = [](TBack_Testing_Info&, std::string&) {};
    TBackTestingRunner r{counting, progress, ProgramRandom()};
    TBT_Model_Info m;
    m.Name = "wave.hyp";
    m.TrainingSteps = 10;
    m.HiddenNeurons = 3;
    TBack_Testing_Info info;
    Fill(info, m);
    info.Shift = 10;
    info.LbcMode = 0;
    r.Seed = 1;
    r.Run(info, false);
    EXPECT_EQ(info.State(0, 0, 0, 3, 0), 1);
    EXPECT_EQ(counting.HasReferencedWaveform(), borders != 0);
    return counting.calculations;
  };
  EXPECT_EQ(run_with(0), 1);
  EXPECT_EQ(run_with(1), 4);
}

}  // namespace
}  // namespace pendrel::test
