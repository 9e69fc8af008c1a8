// A back-testing run over a real workspace and its training run: loading
// a model of "Lib", the training at each random LBC and what the scoring
// sees, repeated from one seed.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "events/definitions/event_templates.h"
#include "models/neural/backtest/backtest_runner.h"
#include "models/neural/backtest/backtest_settings.h"
#include "models/neural/backtest/hidden_bars.h"
#include "models/neural/backtest/workspace_host.h"
#include "models/neural/engine/neural_settings.h"
#include "models/neural/workspace/workspace_fixture.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"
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

  // A model of the file trained on the last 100 bars, with 4 hidden units.
  static TBT_Model_Info LastBarsModel(const std::string& name, std::int32_t steps) {
    TBT_Model_Info m;
    m.Name = name;
    m.RegimeKind = 1;
    m.BasicInterval = 100;
    m.TrainingSteps = steps;
    m.HiddenNeurons = 4;
    return m;
  }

  // Per step the scored value and the LBC bar.
  std::vector<std::pair<double, double>> RunOnce(std::uint32_t seed) {
    TBack_Testing_Info info;
    Fill(info, LastBarsModel("sun.hyp", 300));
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

// With the bars after the LBC hidden, every training finds its inputs to
// be calculated again; a back test keeps the values of inputs that read no
// prices instead and scores exactly as if it had calculated them. Inputs
// that read prices are calculated at every training.
TEST_F(BackTestingWorkspaceTest, HiddenBarsRecalculateOnlyTheInputsThatReadPrices) {
  // Turns the keeping off, as every run did before it was there.
  struct RecalculatingHost : TWorkspaceBackTestingHost {
    using TWorkspaceBackTestingHost::TWorkspaceBackTestingHost;
    void SetBackTestingMode(bool on) override {
      TWorkspaceBackTestingHost::SetBackTestingMode(on);
      run_.KeepUnchangedInputs(false);
    }
  };
  TEvList priced = YesNoCriteria(3);
  TEventDef cycle;
  MakeCycleEvent(cycle, -30, 0);
  priced.Add(cycle, "cycle of 30 bars", 1, 1e10, 1e10, 1);
  SaveModel("priced.hyp", priced);
  int calculations = 0;
  run.Progress = [&calculations](const TNNProgress& p) {
    if (p.Work == TNNWork::Inputs && p.Done == 1) ++calculations;
    return true;
  };
  const auto run_with = [&](TWorkspaceBackTestingHost& with, const std::string& model) {
    with.Filter = &filter;
    with.Scorer = host.Scorer;
    TBackTestingRunner r{with, progress, ProgramRandom()};
    TBack_Testing_Info info;
    Fill(info, LastBarsModel(model, 200));
    info.Shift = 10;
    info.LbcMode = 0;
    r.Seed = 5;
    calculations = 0;
    r.Run(info, false);
    std::vector<std::pair<double, double>> out;
    for (std::int32_t j = 0; j <= info.Increments; ++j) {
      EXPECT_EQ(info.State(0, 0, 0, j, 0), 1) << j;
      out.push_back({info.Outcome(0, 0, 0, j, 0).Value, info.Outcome(0, 0, 0, j, 0).Value2});
    }
    return std::pair{out, calculations};
  };
  ASSERT_TRUE(BackTestingSettings().StrictStyle);
  RecalculatingHost recalculating{ws, run};
  // The load at the first shift, then every training of the four shifts.
  const auto [recalculated, all] = run_with(recalculating, "sun.hyp");
  EXPECT_EQ(all, 5);
  const auto [kept, once] = run_with(host, "sun.hyp");
  EXPECT_EQ(once, 1);
  EXPECT_EQ(kept, recalculated);
  const auto [priced_recalculated, priced_all] = run_with(recalculating, "priced.hyp");
  const auto [priced_kept, priced_too] = run_with(host, "priced.hyp");
  EXPECT_EQ(priced_all, 5);
  EXPECT_EQ(priced_too, 5);
  EXPECT_EQ(priced_kept, priced_recalculated);
}

// "Strictly Style": the bars after the LBC are emptied while a step trains
// and come back whole; with the option off nothing changes.
TEST_F(BackTestingWorkspaceTest, HiddenBarsComeBackWholeAndOnlyWithTheOption) {
  const TTime_Set& h = table.History();
  const std::int32_t lbc = ws.LbcIndex();
  const auto closes = [&] {
    std::vector<double> c;
    for (std::int32_t i = 1; i <= h.BarCount(); ++i) c.push_back(h.Bar(i)->Fields[kClose]);
    return c;
  };
  const std::vector<double> before = closes();
  // Events of the first output after the LBC.
  const auto events_after = [&] {
    std::int32_t n = 0;
    if (ws.Outputs[0]->EventBars != nullptr)
      for (std::int32_t bar : ws.Outputs[0]->EventBars->Items()) n += bar > lbc ? 1 : 0;
    return n;
  };
  ASSERT_GT(events_after(), 0);

  BackTestingSettings().StrictStyle = false;
  host.HideBarsAfterLbc();
  EXPECT_EQ(closes(), before);
  EXPECT_TRUE(ws.HiddenBars.empty());

  BackTestingSettings().StrictStyle = true;
  TBack_Testing_Info info;
  info.Outputs.push_back(std::make_unique<TStockEventStruct>(table, ws.TimeAxis, UpDown(0.5)));
  host.Record = &info;
  host.HideBarsAfterLbc();
  ASSERT_EQ(static_cast<std::int32_t>(ws.HiddenBars.size()), h.BarCount() - lbc - 1);
  EXPECT_EQ(ws.FirstHiddenBar, lbc + 1);
  EXPECT_EQ(h.Bar(lbc + 1)->Fields[kClose],
            before[static_cast<std::size_t>(lbc)]);  // the LBC bar stays
  for (std::int32_t i = lbc + 2; i <= h.BarCount(); ++i) {
    EXPECT_EQ(h.Bar(i)->Fields[kClose], 1e10) << i;
    EXPECT_EQ(h.Bar(i)->Moment, Moment(i - 1)) << i;
  }
  // The scenario's output, made on the emptied bars: no target after the LBC.
  ASSERT_EQ(ws.Outputs.size(), 1u);
  EXPECT_EQ(ws.Outputs[0]->Definition.FullName, UpDown(0.5).FullName);
  EXPECT_EQ(events_after(), 0);
  // A second hide keeps the saved bars.
  host.HideBarsAfterLbc();
  host.RestoreBarsAfterLbc();
  EXPECT_EQ(closes(), before);
  EXPECT_TRUE(ws.HiddenBars.empty());
  EXPECT_GT(events_after(), 0);
}

TEST_F(BackTestingWorkspaceTest, BestModelTakesTheChosenOutputAloneAndSkipsMissingFiles) {
  TBack_Testing_Info info;
  info.Outputs.push_back(std::make_unique<TStockEventStruct>(table, ws.TimeAxis, UpDown(1.0)));
  info.Outputs.push_back(
      std::make_unique<TStockEventStruct>(table, ws.TimeAxis, UpDown(3.0, true)));
  TBT_Model_Info current;
  current.Name = kCurrentModelName;
  TBT_Model_Info missing;
  missing.Name = "no_such_model.hyp";
  TBT_Model_Info spectral;
  spectral.Name = "Spectral NN Model";
  info.Models = {current, missing, spectral};
  info.BestOutput = 1;
  ws.SetCriteria(YesNoCriteria(3));
  const std::int32_t criteria = ws.Criteria.Count();
  struct Messages : TWorkspaceBackTestingHost {
    using TWorkspaceBackTestingHost::TWorkspaceBackTestingHost;
    void Message(const std::string& text) override { said.push_back(text); }
    std::vector<std::string> said;
  } messages{ws, run};
  messages.Record = &info;

  info.BestModel = -1;
  SetBestBackTestingModel(messages, info);
  EXPECT_TRUE(messages.said.empty());
  EXPECT_EQ(ws.Outputs[0]->Definition.FullName, UpDown(1.0).FullName);

  // "Current Model": the inputs stay, the outputs become the chosen one.
  info.BestModel = 0;
  SetBestBackTestingModel(messages, info);
  EXPECT_EQ(ws.Criteria.Count(), criteria);
  ASSERT_EQ(ws.Outputs.size(), 1u);
  EXPECT_EQ(ws.Outputs[0]->Definition.FullName, UpDown(3.0, true).FullName);
  ASSERT_EQ(messages.said.size(), 1u);
  EXPECT_EQ(messages.said[0], "The best model Current Model is set in your Neural Network!");

  // A model whose file is missing: nothing changes, nothing is said.
  ws.SetOutputs(info.Outputs, true);
  info.BestModel = 1;
  SetBestBackTestingModel(messages, info);
  EXPECT_EQ(ws.Outputs.size(), 2u);
  EXPECT_EQ(messages.said.size(), 1u);

  info.BestModel = 2;
  SetBestBackTestingModel(messages, info);
  EXPECT_EQ(ws.Outputs.size(), 2u);
  ASSERT_EQ(messages.said.size(), 2u);
  EXPECT_EQ(messages.said[1], "This model can not be set in your Neural Network!");
}

}  // namespace
}  // namespace pendrel::test
