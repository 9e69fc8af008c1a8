// The training run without a window: the bar each step trains by regime
// and mode, the step counts, refreshes and stop rules of a run, the linear
// model's resets, the correlation stop, the view's index range, the guards
// of the calculations and the reproducibility of a seeded run.
#include "models/neural/workspace/training_run.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <numeric>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/chart/object_set.h"
#include "foundation/lists/xy_series_list.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/real6.h"
#include "models/neural/engine/neural_settings.h"
#include "shell/lbc_profile.h"
#include "workspace_fixture.h"

namespace pendrel::test {
namespace {

// A view that records what a run shows.
class RecordingView : public TNNRunView {
 public:
  explicit RecordingView(const TNNWorkspace& ws) : ws_(ws) {}
  void Refreshed() override {
    if (ws_.Training != 0) refreshed_at.push_back(ws_.TotalSteps);
  }
  void ShowStepCounter(std::int32_t step) override { counter = step; }
  void Message(const std::string& text) override { messages.push_back(text); }
  void ShowRefill(bool shown) override { refill.push_back(shown); }
  std::vector<bool> refill;
  std::vector<std::int32_t> refreshed_at;
  std::vector<std::string> messages;
  std::int32_t counter = 0;

 private:
  const TNNWorkspace& ws_;
};

class TrainingRunTest : public WorkspaceFixture {
 protected:
  void SetUp() override {
    settings_ = NNSettings();
    ProgramRandom().Seed(11);
  }
  void TearDown() override { NNSettings() = settings_; }

  // A model of `outputs` up/down outputs over `criteria` inputs whose values
  // are set here rather than computed: input k is 1 at every bar whose
  // index is a multiple of k + 2, else 0. The inputs count as calculated.
  void Start(int bars, int outputs = 1, int criteria = 3) {
    Load(bars);
    profile.SetLbc(Moment(bars * 4 / 5));
    profile.SetVerifyEnd();
    ws.Init({&table, &profile, nullptr});
    ws.BuildTimeAxis();
    for (int k = 0; k < outputs; ++k) ASSERT_TRUE(ws.AddOutput(UpDown(1.0 + k)));
    // Without orb optimisation these inputs keep a value at every bar.
    ws.Net->Block.OrbDriver = kOrbDriverNone;
    ws.SetCriteria(YesNoCriteria(criteria));
    PresetInputs();
  }
  void PresetInputs() { WorkspaceFixture::PresetInputs(ws); }
  void Manual() { run.Controls.StopOption = kStopManually; }

  TNNSettings settings_;
  TNNWorkspace ws;
  TNNTrainingRun run{ws, ProgramRandom()};
};

// ---- Bar choice ------------------------------------------------------------

TEST_F(TrainingRunTest, RegularLastBarsWalkBackFromTheLbc) {
  Start(100);
  ws.Regime->Kind = kRegimeLastBars;
  ws.Regime->Bars = 2;  // the window: the LBC and the two bars before it
  run.Controls.SpecialTraining = kRegularTraining;
  const std::int32_t lbc = ws.LbcIndex();
  ws.TrainingCounts.Fill(0);
  std::vector<std::int32_t> chosen;
  for (int step = 1; step <= 4; ++step) {
    const std::int32_t bar = run.ChooseTrainingBar(lbc, step, 4);
    chosen.push_back(bar);
    ws.TrainingCounts.Put(bar, ws.TrainingCounts.Get(bar) + 1);
  }
  EXPECT_EQ(chosen, (std::vector<std::int32_t>{lbc, lbc - 1, lbc - 2, lbc}));
}

TEST_F(TrainingRunTest, EveryRegimeChoosesWithinItsRange) {
  Start(200);
  const std::int32_t lbc = ws.LbcIndex();
  ws.TrainingStart = 20;
  struct Row {
    const char* name;
    std::uint8_t kind;
    std::int32_t mode;
    std::int32_t low, high;
  };
  const Row rows[] = {
      {"all bars", kRegimeAllBars, 0, 20, lbc},
      {"multiframe", kRegimeMultiframe, 0, 20, lbc},
      {"last 30, random", kRegimeLastBars, kRandomTraining, lbc - 30, lbc},
      {"last 30, random+regular", kRegimeLastBars, kRandomRegularTraining, lbc - 30, lbc},
      {"last 30, random+random", kRegimeLastBars, kRandomRandomTraining, lbc - 30, lbc},
      {"linear distributed", kRegimeLinearDistributed, 0, lbc - 30, lbc},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ws.Regime->Kind = row.kind;
    ws.Regime->Bars = 30;
    run.Controls.SpecialTraining = row.mode;
    ws.TrainingCounts.Fill(0);
    std::map<std::int32_t, int> seen;
    for (int step = 1; step <= 2000; ++step) {
      const std::int32_t bar = run.ChooseTrainingBar(lbc, step, 2000);
      ASSERT_GE(bar, row.low);
      ASSERT_LE(bar, row.high);
      ++seen[bar];
      ws.TrainingCounts.Put(bar, ws.TrainingCounts.Get(bar) + 1);
    }
    EXPECT_GT(seen.size(), 10u) << "the draws spread over the range";
  }
}

TEST_F(TrainingRunTest, TwoPartModesKeepTheLastStepsToTheLastBars) {
  Start(200);
  const std::int32_t lbc = ws.LbcIndex();
  ws.Regime->Kind = kRegimeLastBars;
  ws.Regime->Bars = 40;
  run.Controls.SharedStepsPercent = 25;     // the last quarter of the steps...
  run.Controls.SharedLastBarsPercent = 10;  // ...on the last 4 bars
  for (std::int32_t mode : {kRandomRegularTraining, kRandomRandomTraining}) {
    SCOPED_TRACE(mode);
    run.Controls.SpecialTraining = mode;
    ws.TrainingCounts.Fill(0);
    for (int step = 750; step < 1000; ++step) {
      const std::int32_t bar = run.ChooseTrainingBar(lbc, step, 1000);
      ASSERT_GE(bar, lbc - 4);
      ASSERT_LE(bar, lbc);
    }
  }
  // A random draw takes the least-trained bar of the window.
  run.Controls.SpecialTraining = kRandomTraining;
  ws.TrainingCounts.Fill(5);
  ws.TrainingCounts.Put(lbc - 17, 4);
  EXPECT_EQ(run.ChooseTrainingBar(lbc, 1, 10), lbc - 17);
}

TEST_F(TrainingRunTest, WeightedRegimesFollowTheirWeights) {
  Start(200);
  const std::int32_t lbc = ws.LbcIndex();
  // The manual regime: only the weighed bars are trained.
  ws.Regime->Kind = kRegimeManual;
  ws.Regime->Weights.Fill(0);
  ws.Regime->Weights.Put(40, 100);
  ws.Regime->Weights.Put(90, 300);
  std::map<std::int32_t, int> seen;
  for (int step = 1; step <= 4000; ++step) ++seen[run.ChooseTrainingBar(lbc, step, 4000)];
  ASSERT_EQ(seen.size(), 2u) << "a bar of no weight is never chosen";
  EXPECT_NEAR(static_cast<double>(seen[90]) / seen[40], 3.0, 0.4);
  // Linear distribution: the later half of the window weighs about three
  // times the earlier.
  ws.Regime->Kind = kRegimeLinearDistributed;
  ws.Regime->Bars = 100;
  int late = 0, early = 0;
  for (int step = 1; step <= 4000; ++step)
    (run.ChooseTrainingBar(lbc, step, 4000) > lbc - 50 ? late : early)++;
  EXPECT_NEAR(static_cast<double>(late) / early, 3.0, 0.4);
  // A window of a single bar.
  ws.Regime->Bars = 0;
  EXPECT_EQ(run.ChooseTrainingBar(lbc, 1, 1), lbc);
  // A training start past the LBC: the start, whatever the draw.
  ws.Regime->Kind = kRegimeAllBars;
  ws.TrainingStart = lbc + 5;
  EXPECT_EQ(run.ChooseTrainingBar(lbc, 1, 1), lbc + 5);
}

// ---- Steps, refreshes and stop rules ---------------------------------------

TEST_F(TrainingRunTest, RefreshEveryMaxOf300AndTheRecalculateCount) {
  Start(120);
  RecordingView view(ws);
  run.View = &view;
  run.Controls.StopOption = kStopTrainSteps;
  run.Controls.StepThousands = 1;
  run.Controls.RefreshSteps = 100;
  ASSERT_TRUE(run.Train(true));
  EXPECT_EQ(ws.TotalSteps, 1000);
  EXPECT_EQ(view.refreshed_at, (std::vector<std::int32_t>{300, 600, 900}));
  EXPECT_EQ(view.counter, 1000) << "the counter is written every 10 steps";
  EXPECT_EQ(ws.Training, 0);
  EXPECT_EQ(std::accumulate(ws.TrainingCounts.Items().begin(), ws.TrainingCounts.Items().end(), 0),
            1000);
}

TEST_F(TrainingRunTest, TrainStepsIsFixedAtTheStartButEndsEarlyWhenLowered) {
  Start(120, 1, 2);
  run.Controls.StopOption = kStopTrainSteps;
  run.Controls.StepThousands = 20;
  run.Controls.RefreshSteps = 1000;
  // Raised during the run: still 20,000 steps.
  run.Progress = [this](const TNNProgress& p) {
    if (p.Work == TNNWork::Training && p.Done == 5000) run.Controls.StepThousands = 40;
    return true;
  };
  ASSERT_TRUE(run.Train(true));
  EXPECT_EQ(ws.TotalSteps, 20000);
  // Lowered to 2 at step 2,500: the run ends at the next refresh.
  ws.TotalSteps = 0;
  run.Progress = [this](const TNNProgress& p) {
    if (p.Work == TNNWork::Training && p.Done == 2500) run.Controls.StepThousands = 2;
    return true;
  };
  ASSERT_TRUE(run.Train(true));
  EXPECT_EQ(ws.TotalSteps, 3000);
}

TEST_F(TrainingRunTest, ManualRunsUntilStopAndACodeCallTrainsOneStep) {
  Start(120);
  RecordingView view(ws);
  run.View = &view;
  Manual();
  // "Stop" pressed while step 777 is the last done.
  run.Progress = [](const TNNProgress& p) {
    return !(p.Work == TNNWork::Training && p.Done == 777);
  };
  ASSERT_TRUE(run.Train(true));
  EXPECT_EQ(ws.TotalSteps, 777);
  EXPECT_EQ(ws.Net->GlobalStep(), 777);
  // From code, without sender: the steps-without-sender count, refreshed at
  // its last step.
  run.Progress = nullptr;
  view.refreshed_at.clear();
  ws.TotalSteps = 0;
  ASSERT_TRUE(run.Train(false));
  EXPECT_EQ(ws.TotalSteps, 1);
  EXPECT_EQ(view.refreshed_at, (std::vector<std::int32_t>{1}));
  ws.StepsWithoutSender = 301;
  run.Controls.RefreshSteps = 300;
  view.refreshed_at.clear();
  ws.TotalSteps = 0;
  ASSERT_TRUE(run.Train(false));
  EXPECT_EQ(view.refreshed_at, (std::vector<std::int32_t>{300, 301}));
}

TEST_F(TrainingRunTest, RunnerModeRefreshesByItsRedrawCount) {
  Start(120);
  RecordingView view(ws);
  run.View = &view;
  ws.RunnerMode = 1;
  NNSettings().RedrawCount = 3;
  struct Row {
    std::int32_t steps;
    std::vector<std::int32_t> refreshes;
  };
  // Fewer steps than redraws refresh at every step: the divisor is at least 1.
  const Row rows[] = {{9, {3, 6, 9}}, {10, {3, 6, 9, 10}}, {2, {1, 2}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.steps);
    run.RunnerSteps = row.steps;
    view.refreshed_at.clear();
    ws.TotalSteps = 0;
    ASSERT_TRUE(run.Train(true));
    EXPECT_EQ(view.refreshed_at, row.refreshes);
  }
}

TEST_F(TrainingRunTest, StartIsRefusedWithoutAModelOrWhileRunning) {
  Start(120);
  ws.Training = 1;
  EXPECT_FALSE(run.Train(true)) << "a second start while running";
  ws.Training = 0;
  ws.SetCriteria(YesNoCriteria(1));
  EXPECT_FALSE(run.Train(true)) << "fewer than 2 criteria";
  ws.SetCriteria(YesNoCriteria(2));
  ws.DeleteAllOutputs();
  EXPECT_FALSE(run.Train(true)) << "no outputs";
  EXPECT_EQ(ws.TotalSteps, 0);
}

TEST_F(TrainingRunTest, ACancelledInputCalculationTrainsNothing) {
  Start(120);
  ws.Calculated = 0;
  Manual();
  int calls = 0;
  run.Progress = [&calls](const TNNProgress& p) {
    return !(p.Work == TNNWork::Inputs && ++calls == 10);
  };
  EXPECT_FALSE(run.Train(true));
  EXPECT_EQ(ws.Calculated, 0);
  EXPECT_EQ(ws.TotalSteps, 0);
  EXPECT_EQ(ws.Training, 0);
  EXPECT_FALSE(run.CalculationShown());
  // Completed, it sets calculated.
  run.Progress = nullptr;
  EXPECT_TRUE(run.CalculateInputs(-1, -1));
  EXPECT_EQ(ws.Calculated, 1);
}

// The criteria read the Sun, which the unfilled table does not compute: the
// input calculation fills the records with it and leaves the program's
// active set as it was; with the Sun active nothing is refilled.
TEST_F(TrainingRunTest, InputCalculationFillsTheBodiesTheCriteriaNeed) {
  Start(60);
  ws.Calculated = 0;
  table.ActiveObjects.fill(0);
  table.ActiveObjects[5] = 1;
  const auto before = table.ActiveObjects;
  ASSERT_TRUE(IsMissing(Real6ToDouble(table.Bar(10)->Longitudes[0])));
  // The view's busy animation runs exactly while the records are refilled.
  RecordingView view(ws);
  run.View = &view;
  std::vector<TNNWork> works;
  bool refill_shown_while_filling = true;
  run.Progress = [&](const TNNProgress& p) {
    works.push_back(p.Work);
    if (p.Work == TNNWork::Bodies && view.refill != std::vector<bool>{true})
      refill_shown_while_filling = false;
    return true;
  };
  EXPECT_TRUE(run.CalculateInputs(-1, -1));
  EXPECT_EQ(view.refill, (std::vector<bool>{true, false}));
  EXPECT_TRUE(refill_shown_while_filling);
  run.View = nullptr;
  EXPECT_EQ(table.ActiveObjects, before);
  EXPECT_TRUE(table.BarsFilled);
  for (int bar : {1, 10, 60}) {
    const double sun = Real6ToDouble(table.Bar(bar)->Longitudes[0]);
    EXPECT_GE(sun, 0.0) << bar;
    EXPECT_LT(sun, 360.0) << bar;
  }
  // The Sun moves about a degree a day over these daily bars.
  const double step =
      Real6ToDouble(table.Bar(11)->Longitudes[0]) - Real6ToDouble(table.Bar(10)->Longitudes[0]);
  EXPECT_NEAR(step, 1.0, 0.05);
  ASSERT_FALSE(works.empty());
  EXPECT_EQ(works.front(), TNNWork::Bodies);
  EXPECT_EQ(ws.Calculated, 1);

  // The records still hold the Sun: the next calculation refills nothing,
  // until a fill of the narrower set replaces them.
  const TDynamicBar kept = *table.Bar(10);
  table.Bar(10)->Longitudes[0] = DoubleToReal6OrMissing(123.0);
  works.clear();
  EXPECT_TRUE(run.CalculateInputs(-1, -1));
  ASSERT_FALSE(works.empty());
  EXPECT_NE(works.front(), TNNWork::Bodies);
  EXPECT_EQ(Real6ToDouble(table.Bar(10)->Longitudes[0]), 123.0);
  *table.Bar(10) = kept;
  ASSERT_TRUE(table.FillBars(false, false));
  EXPECT_EQ(table.ActiveObjects, before);
  works.clear();
  EXPECT_TRUE(run.CalculateInputs(-1, -1));
  ASSERT_FALSE(works.empty());
  EXPECT_EQ(works.front(), TNNWork::Bodies);
  EXPECT_NEAR(
      Real6ToDouble(table.Bar(11)->Longitudes[0]) - Real6ToDouble(table.Bar(10)->Longitudes[0]),
      1.0, 0.05);
  table.BarsFilled = false;  // as a new history leaves it
  works.clear();
  EXPECT_TRUE(run.CalculateInputs(-1, -1));
  ASSERT_FALSE(works.empty());
  EXPECT_EQ(works.front(), TNNWork::Bodies);

  table.ActiveObjects[0] = 1;
  table.Bar(10)->Longitudes[0] = DoubleToReal6OrMissing(123.0);
  EXPECT_FALSE(run.WidenActiveBodies());
  EXPECT_EQ(Real6ToDouble(table.Bar(10)->Longitudes[0]), 123.0);
}

// A back test keeps the input values it made while nothing they are made
// from has changed: not the inputs, their values, the range, the time axis
// or the bar records. Hidden prices and a moved LBC change nothing for the
// events of the bodies, but they do for the events that read prices.
TEST_F(TrainingRunTest, ABackTestKeepsInputValuesOnlyWhileWhatTheyReadIsUnchanged) {
  Start(80);
  int calculations = 0;
  run.Progress = [&calculations](const TNNProgress& p) {
    if (p.Work == TNNWork::Inputs && p.Done == 1) ++calculations;
    return true;
  };
  const auto computes = [&](std::int32_t first = -1, std::int32_t last = -1) {
    const int before = calculations;
    ws.Calculated = 0;
    EXPECT_TRUE(run.CalculateInputs(first, last));
    EXPECT_EQ(ws.Calculated, 1);
    return calculations > before;
  };
  const auto values = [&] {
    std::vector<double> v;
    for (std::int32_t k = 0; k < ws.Inputs->Count(); ++k)
      for (std::int32_t bar = 0; bar < ws.TimeAxis.Count(); ++bar)
        v.push_back(ws.Inputs->Item(k).RawValue(bar));
    return v;
  };

  // Outside a back test every calculation computes.
  EXPECT_TRUE(computes());
  EXPECT_TRUE(computes());
  const std::vector<double> made = values();
  run.KeepUnchangedInputs(true);
  EXPECT_TRUE(computes());  // turning it on forgets what was made before
  EXPECT_FALSE(computes());
  TTime_Set& history = table.History();
  for (std::int32_t i = 61; i <= history.BarCount(); ++i) history.Bar(i)->Reset();
  profile.SetLbc(Moment(50));
  EXPECT_FALSE(computes());
  EXPECT_EQ(ws.LbcAxisIndex, ws.LbcIndex());
  EXPECT_EQ(values(), made);

  struct Change {
    const char* name;
    std::function<void()> apply;
  };
  const Change changes[] = {
      {"a value written from outside", [&] { ws.Inputs->Item(1).SetRawValue(10, 0.5); }},
      {"the records filled again", [&] { ASSERT_TRUE(table.FillBars(false, false)); }},
      {"the inputs made again", [&] { ws.SetCriteria(YesNoCriteria(3)); }},
      {"the keeping turned on again", [&] { run.KeepUnchangedInputs(true); }},
      {"another moment on the axis",
       [&] { ws.TimeAxis.Put(79, ws.TimeAxis.Get(79) + DayInCenturies / 2); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    change.apply();
    EXPECT_TRUE(computes());
    EXPECT_FALSE(computes());
  }
  ws.BuildTimeAxis();
  EXPECT_TRUE(computes());
  EXPECT_EQ(values(), made);

  // Another range is another calculation: it leaves the bars outside it
  // empty.
  EXPECT_TRUE(computes(0, 40));
  EXPECT_FALSE(computes(0, 40));
  EXPECT_TRUE(computes());

  // A cancelled calculation leaves nothing to keep.
  ws.Inputs->Item(1).SetRawValue(10, 0.5);
  run.Progress = [](const TNNProgress& p) { return !(p.Work == TNNWork::Inputs && p.Done == 10); };
  EXPECT_FALSE(run.CalculateInputs(-1, -1));
  run.Progress = [&calculations](const TNNProgress& p) {
    if (p.Work == TNNWork::Inputs && p.Done == 1) ++calculations;
    return true;
  };
  EXPECT_TRUE(computes());
  EXPECT_EQ(values(), made);

  // With an event that reads prices among the criteria every calculation
  // computes; a cycle counted in days reads none, one counted in bars does.
  struct Criterion {
    const char* name;
    TEventDef event;
    bool reads_prices;
  };
  Criterion rows[] = {
      {"a cycle of 30 days", {}, false},
      {"a cycle of 30 bars", {}, true},
      {"a wave form", {}, true},
  };
  MakeCycleEvent(rows[0].event, 30 * DayInCenturies, 0);
  MakeCycleEvent(rows[1].event, -30, 0);
  MakeWaveFormEvent(0, 1, 0, 20, 0, 12, rows[2].event);
  for (const Criterion& row : rows) {
    SCOPED_TRACE(row.name);
    TEvList criteria = YesNoCriteria(2);
    criteria.Add(row.event, row.name, 1, 1e10, 1e10, 1);
    ws.SetCriteria(criteria);
    EXPECT_TRUE(computes());
    EXPECT_EQ(computes(), row.reads_prices);
  }
}

// ---- The linear model's resets ---------------------------------------------

TEST_F(TrainingRunTest, LinearWeightsShrinkOnlyBeyondThree) {
  Start(120, 1, 2);
  ws.Regime->Kind = kRegimeLastBars;
  ws.Regime->Bars = 0;  // every step trains the LBC bar
  const std::int32_t lbc = ws.LbcIndex();
  for (std::int32_t k = 0; k < 2; ++k) ws.Inputs->Item(k).SetRawValue(lbc, k == 0 ? 1 : 0);
  struct Row {
    double weight;
    int resets;
  };
  const Row rows[] = {{3.0, 0}, {-3.0, 0}, {3.001, 1}, {-3.001, 1}, {2.5, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.weight);
    for (std::int32_t k = 0; k < 2; ++k) {
      ws.Net->LinWeight(k, 0) = k == 0 ? row.weight : 0;
      ws.Net->LinLastChange(k, 0) = 0;
    }
    ws.LinearResets = 0;
    ASSERT_TRUE(run.Train(false));
    EXPECT_EQ(ws.LinearResets, row.resets);
  }
}

// ---- Correlation stop ------------------------------------------------------

TEST_F(TrainingRunTest, CorrelationStopAnyAndAll) {
  Start(120, 1, 2);
  run.FillStopList();
  const auto set = [this](std::vector<double> nn, std::vector<double> linear) {
    TNNOutputResults& r = *ws.Results[0];
    r.NNCorrelations.Clear();
    r.LinearCorrelations.Clear();
    for (double v : nn) r.NNCorrelations.Add(v);
    for (double v : linear) r.LinearCorrelations.Add(v);
  };
  run.Controls.StopThreshold = 0.7;
  const std::string name = ws.Outputs[0]->FullName;
  struct Row {
    const char* what;
    bool all;
    std::vector<double> nn, linear;
    std::string stop;
  };
  const Row rows[] = {
      {"all, one low", true, {0.5, 0.8}, {0.5, 0.6}, ""},
      {"all, both high", true, {0.5, 0.8}, {0.5, 0.8}, kAllCorrelationsHigh},
      {"any, the linear high",
       false,
       {0.5, 0.6},
       {0.5, 0.75},
       "Correlation = 0.750 for Linear model \"" + name + "\""},
      {"any, the net first",
       false,
       {0.5, 0.9},
       {0.5, 0.8},
       "Correlation = 0.900 for Neural Net model \"" + name + "\""},
      {"a history of one value counts for nothing", false, {0.9}, {0.9}, ""},
      {"a missing last value counts for nothing",
       true,
       {0.5, kMissing},
       {0.5, 0.8},
       kAllCorrelationsHigh},
      {"exactly the threshold is not above it", false, {0.5, 0.7}, {0.5, 0.7}, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    run.Controls.StopWhenAll = row.all;
    set(row.nn, row.linear);
    EXPECT_EQ(run.CorrelationReached(), row.stop);
  }
  // An unchecked row is not counted.
  run.Controls.StopWhenAll = false;
  set({0.5, 0.9}, {0.5, 0.1});
  run.Controls.StopRowsChecked[0] = false;
  EXPECT_EQ(run.CorrelationReached(), "");
  // The label of a row: mean and deviation of its history.
  set({0.5, 0.7}, {});
  EXPECT_EQ(run.CorrelationLabel(0), " (av=0.600; var=0.100; N=2)");
  EXPECT_EQ(run.CorrelationLabel(1), "");
}

TEST_F(TrainingRunTest, ACorrelationRecordOverOneBarAddsOnlyTheStep) {
  Start(120, 2, 2);
  ws.StepsSinceReset = 42;
  const std::int32_t lbc_bar = profile.LbcTableBar();
  run.RecordCorrelationOver(lbc_bar, lbc_bar);
  EXPECT_EQ(ws.Results[0]->NNCorrelations.Count(), 0);
  EXPECT_EQ(ws.Results[1]->LinearCorrelations.Count(), 0);
  ASSERT_EQ(ws.StepList.Count(), 1);
  EXPECT_EQ(ws.StepList.Get(0), 42);
  run.RecordCorrelationOver(lbc_bar - 40, lbc_bar);
  for (int o = 0; o < 2; ++o) {
    EXPECT_EQ(ws.Results[static_cast<std::size_t>(o)]->NNCorrelations.Count(), 1);
    EXPECT_EQ(ws.Results[static_cast<std::size_t>(o)]->LinearCorrelations.Count(), 1);
  }
  EXPECT_EQ(ws.StepList.Count(), 2);
  run.ClearCorrelationHistory();
  EXPECT_EQ(ws.StepList.Count(), 0);
  EXPECT_EQ(ws.Results[0]->NNCorrelations.Count(), 0);
}

TEST_F(TrainingRunTest, ACorrelationStopEndsTheRunWithItsMessage) {
  Start(150, 1, 3);
  RecordingView view(ws);
  run.View = &view;
  run.Controls.StopOption = kStopCorrelation;
  run.Controls.StopInterval = kTrainingInterval;
  run.Controls.RefreshSteps = 300;
  // No correlation can exceed 1: a threshold of -1 stops at the second
  // record, when both histories hold two values.
  run.Controls.StopThreshold = -1;
  ASSERT_TRUE(run.Train(true));
  EXPECT_EQ(ws.TotalSteps, 600);
  ASSERT_EQ(view.messages.size(), 1u);
  EXPECT_TRUE(view.messages[0].starts_with("Correlation = ")) << view.messages[0];
  EXPECT_EQ(ws.StepList.Count(), 2);
}

// ---- Calculation -----------------------------------------------------------

TEST_F(TrainingRunTest, ViewPixelsToAxisIndexes) {
  Start(100);
  const std::int32_t n = ws.TimeAxis.Count();
  std::int32_t first = -7, last = -7;
  run.PixelsToIndexes(-20, -10, first, last);
  EXPECT_EQ(first, 0) << "both before the first moment";
  EXPECT_EQ(last, n - 1);
  // Table bar b lies on the axis moment b - 1 of this daily history.
  run.PixelsToIndexes(11, 31, first, last);
  EXPECT_EQ(first, 10);
  EXPECT_EQ(last, 30);
  run.PixelsToIndexes(40, 40, first, last);
  EXPECT_EQ(first, 39);
  EXPECT_EQ(last, 39);
}

TEST_F(TrainingRunTest, ViewCalculationFillsTheListsAndTheGrid) {
  Start(120, 2, 3);
  std::int32_t first = 0, last = 0;
  run.Controls.ShowDetermination = true;
  run.CalculateView(ws.ViewFirst, ws.ViewLast, first, last);
  ASSERT_LT(first, last);
  const TNNOutputResults& r = *ws.Results[0];
  EXPECT_EQ(r.NNView.Count(), ws.TimeAxis.Count());
  EXPECT_FALSE(IsMissing(r.NNView.Get(first)));
  EXPECT_FALSE(IsMissing(r.LinearView.Get(last)));
  if (first > 0) {
    EXPECT_TRUE(IsMissing(r.NNView.Get(first - 1)));
  }
  const TNNResultsGrid& grid = run.Grid();
  ASSERT_EQ(grid.Rows.size(), 4u);
  EXPECT_EQ(grid.Rows[0].Name, "NN " + ws.Outputs[0]->FullName);
  EXPECT_EQ(grid.Rows[3].Name, "LIN " + ws.Outputs[1]->FullName);
  EXPECT_EQ(ws.ViewBusy, 0);
  EXPECT_FALSE(run.CalculationShown());
  // Widths: no correlation label; R² adds 36.
  EXPECT_EQ(grid.PanelWidth, 238 + 36);
  EXPECT_EQ(grid.ValueColumnWidth, 80 + 36);
  EXPECT_EQ(ResultsPanelHeight(4, 20), 4 * 21 + 19);
  EXPECT_EQ(ResultsPanelHeight(40, 20), 5 * 20 + 19);
  EXPECT_EQ(ResultsPanelHeight(0, 20), 20 + 19);
}

TEST_F(TrainingRunTest, AllBarsCalculationDuringAnotherDoesNothing) {
  Start(120);
  int nested = 0;
  run.Progress = [this, &nested](const TNNProgress& p) {
    if (p.Work == TNNWork::View && nested++ == 0) run.CalculateAllBars();
    return true;
  };
  std::int32_t first = 0, last = 0;
  run.CalculateView(ws.ViewFirst, ws.ViewLast, first, last);
  EXPECT_EQ(ws.Results[0]->NNAll.Count(), 0) << "the second calculation did not run";
  run.Progress = nullptr;
  run.Controls.PredictableZones = true;
  run.Controls.ZoneFilter = 0.01;
  run.CalculateAllBars();
  const TNNOutputResults& r = *ws.Results[0];
  ASSERT_EQ(r.NNAll.Count(), ws.TimeAxis.Count());
  for (std::int32_t i = 0; i < r.NNAll.Count(); ++i) {
    ASSERT_FALSE(IsMissing(r.NNAll.Get(i))) << i;
    ASSERT_FALSE(IsMissing(r.LinearAll.Get(i))) << i;
  }
  ASSERT_EQ(r.Zones.Count(), ws.TimeAxis.Count());
  EXPECT_TRUE(IsMissing(r.Zones.Get(ws.LbcIndex() - 1))) << "zones start at the LBC";
}

// ---- Reproducibility -------------------------------------------------------

// The net's weights and the linear model's, as bytes.
std::vector<double> Weights(const TNeuroNet& net) {
  std::vector<double> out;
  for (std::int32_t layer = 2; layer <= net.LayerCount(); ++layer)
    for (std::int32_t u = 0; u < net.LayerSize(layer); ++u)
      for (const TNeuroConnection& c : net.Unit(layer, u).Connections()) {
        out.push_back(double{c.weight});
        out.push_back(double{c.last_change});
      }
  for (std::int32_t i = 0; i < net.LinRows(); ++i)
    for (std::int32_t o = 0; o < net.LinCols(); ++o) out.push_back(net.LinWeight(i, o));
  return out;
}

bool SameBits(const std::vector<double>& a, const std::vector<double>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

TEST_F(TrainingRunTest, SeededRunsRepeatBitForBit) {
  const auto trained = [this](bool stop_at_500) {
    ProgramRandom().Seed(99);
    ws.Init({&table, &profile, nullptr});
    ws.BuildTimeAxis();
    EXPECT_TRUE(ws.AddOutput(UpDown(1.0)));
    ws.Net->Block.OrbDriver = kOrbDriverNone;
    ws.SetCriteria(YesNoCriteria(4));
    PresetInputs();
    ws.Regime->Kind = kRegimeAllBars;
    if (stop_at_500) {
      Manual();
      run.Progress = [](const TNNProgress& p) {
        return !(p.Work == TNNWork::Training && p.Done == 500);
      };
      EXPECT_TRUE(run.Train(true));
    } else {
      run.Progress = nullptr;
      ws.StepsWithoutSender = 500;
      EXPECT_TRUE(run.Train(false));
    }
    EXPECT_EQ(ws.TotalSteps, 500);
    return Weights(*ws.Net);
  };
  Load(150);
  profile.SetLbc(Moment(120));
  const std::vector<double> stopped = trained(true);
  const std::vector<double> again = trained(true);
  const std::vector<double> counted = trained(false);
  EXPECT_TRUE(SameBits(stopped, again));
  EXPECT_TRUE(SameBits(stopped, counted)) << "stopped at 500 = the first 500 steps of a run";
}

}  // namespace
}  // namespace pendrel::test
