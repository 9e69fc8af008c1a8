// The back-testing run over a recording stand-in of the workspace: the
// shifts of each LBC mode and their limits, the steps a resume or a break
// leaves, the backups and the report, what a model that cannot be loaded
// does, the end of a run (what is restored, the best model) and a
// workspace that goes away in the middle of a run.
#include "models/neural/backtest/backtest_runner.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backtest_fixture.h"
#include "foundation/files/program_files.h"
#include "models/neural/backtest/backtest_files.h"
#include "models/neural/backtest/backtest_settings.h"
#include "models/neural/engine/neural_settings.h"
#include "models/neural/workspace/nn_workspace.h"

namespace pendrel::test {
namespace {

// Moments are counted in centuries of 36525 days, so this is one day, and bar b of the daily
// history lies at b * kDay.
constexpr double kDay = 1.0 / 36525.0;

// A daily history of `bars` bars whose LBC starts at bar `lbc`; every call
// that matters is written into `log`.
class FakeHost : public TBackTestingHost {
 public:
  FakeHost(int bars, int lbc) : bars_(bars) {
    // The LBC is put a third of a day past its bar because LbcIndex truncates. Exactly on the bar,
    // a rounding error in the division could give 99 instead of 100.
    lbc_ = BarMoment(lbc) + kDay / 3;
    // One interval wide enough to admit every bar, so the filter restricts nothing until a test
    // clears it.
    filter_.Add(-1e9, 1e9, 0);
  }

  // The hook runs before Gone is read, so a hook that sets Gone makes this very call return false.
  bool HandBack() override {
    ++hand_backs;
    if (OnHandBack) OnHandBack();
    return !Gone;
  }
  std::int32_t BarCount() const override { return bars_; }
  double BarMoment(std::int32_t bar) const override { return bar * kDay; }
  double BarClose(std::int32_t bar) const override { return 100 + bar; }
  double BarLength() const override { return kDay; }
  // Without a test's own function every bar is at 16 o'clock.
  double LocalHour(std::int32_t bar) const override { return Hours ? Hours(bar) : 16.0; }
  double LocalMoment(std::int32_t bar) const override { return BarMoment(bar); }
  // The fraction of a day is dropped, so the LBC of bar 100, a third of a day later, still reads
  // "bar 100".
  std::string MomentText(double moment) const override {
    return "bar " + std::to_string(static_cast<int>(moment / kDay));
  }
  // The sign changes at every bar, so no stretch of the history is without a crossing of zero.
  void Oscillator(std::vector<double>& values) override {
    values.assign(static_cast<std::size_t>(bars_), 0);
    for (int b = 0; b < bars_; ++b) values[static_cast<std::size_t>(b)] = b % 2 == 0 ? 1 : -1;
  }
  const TQoraDoubleAndDoubleList& LbcFilter() const override { return filter_; }
  double Lbc() const override { return lbc_; }
  void SetLbc(double moment) override {
    lbc_ = moment;
    Touch("lbc");
  }
  std::int32_t LbcIndex() const override { return static_cast<std::int32_t>(lbc_ / kDay); }
  std::int32_t TrainingStart() const override { return start_; }
  void SetTrainingStart(std::int32_t bar) override { start_ = bar; }
  void SetOutputs(const TOutputList&) override { Touch("outputs"); }
  // The attempt is logged before its outcome is known, so counts of "load" entries include the
  // failed ones. A failure returns -1 and keeps the earlier criteria count, unless
  // EmptyWhenUnloadable makes it 0; a success sets it to 5.
  int SetInputsFromRequest(const TBT_Model_Info& model, bool) override {
    Touch("load " + model.Name);
    if (Unloadable.contains(model.Name)) {
      criteria_ = EmptyWhenUnloadable ? 0 : criteria_;
      return -1;
    }
    criteria_ = 5;
    return 0;
  }
  std::int32_t CriteriaCount() const override { return criteria_; }
  // Writes a real file, so that a test can check on the disk that the run has removed it at its
  // end.
  bool SaveCurrentInputs(const std::string& file_name) override {
    std::ofstream(file_name) << "inputs";
    return true;
  }
  void SetRegimeAll() override { regime = "all"; }
  void SetRegimeLast(std::int32_t bars) override { regime = "last " + std::to_string(bars); }
  void SetRegimeMultiframe(double) override { regime = "multiframe"; }
  void RandomizeNet() override {}
  void RandomizeSubOptimization() override {}
  // The bar and the step count are recorded before the hook runs. A step that is broken or skipped
  // from within OnTrain therefore still counts as trained.
  void Train(std::int64_t steps) override {
    trained_bars.push_back(LbcIndex());
    trained_steps.push_back(steps);
    if (OnTrain) OnTrain();
  }
  void CalculateInputs(std::int32_t, std::int32_t) override {}
  // Hiding counts up while restoring sets 0, so a value of 0 after the run means that no hiding
  // came after the last restoring.
  void HideBarsAfterLbc() override { ++hidden; }
  void RestoreBarsAfterLbc() override { hidden = 0; }
  // Gives each criterion of the step the same value, for output 0 and part 0 only, with 1e10 as
  // the absent second value. It leaves State alone: the marks that the tests compare are not made
  // here.
  void ScoreCriteria(TBack_Testing_Info& info, std::string& performance) override {
    scored.push_back({info.CurrentModel, info.CurrentStep});
    for (std::int32_t c = 0; c < info.CriterionCount(); ++c)
      info.Outcome(info.CurrentModel, 0, 0, info.CurrentStep, c) = {ScoreValue, 1e10};
    performance = "r=0.5";
  }
  bool SetBestModel(const TBT_Model_Info& model, std::int32_t) override {
    Touch("best " + model.Name);
    return true;
  }
  void EnableForBackTesting(bool enable) override { enabled = enable; }
  std::vector<std::string> Captions() const override { return captions; }
  void SetCaptions(const std::vector<std::string>& c) override { captions = c; }
  void SetCloseButton(bool shown) override { close_button = shown; }
  void RunEnded() override { Touch("ended"); }
  void Message(const std::string& text) override { messages.push_back(text); }

  // Records the call and notices whether it came after the workspace had gone. Only the setters of
  // the LBC, the outputs, the inputs and the best model and the end of the run pass through here;
  // the other calls are not watched.
  void Touch(const std::string& what) {
    log.push_back(what);
    if (Gone) touched_after_gone = true;
  }

  // Names of the models whose loading fails, compared with the whole model name.
  std::set<std::string> Unloadable;
  bool EmptyWhenUnloadable = false;
  bool Gone = false;
  double ScoreValue = 1;
  std::function<double(int)> Hours;
  // Called in each HandBack, where a test can act between the parts of a step; OnTrain acts inside
  // the training itself.
  std::function<void()> OnHandBack;
  std::function<void()> OnTrain;
  TQoraDoubleAndDoubleList filter_;

  std::vector<std::string> log;
  std::vector<std::string> messages;
  std::vector<std::string> captions{"main", "app", "host"};
  std::vector<std::int32_t> trained_bars;
  std::vector<std::int64_t> trained_steps;
  std::vector<std::pair<int, int>> scored;
  std::string regime;
  int hand_backs = 0;
  int hidden = 0;
  bool enabled = true;
  bool close_button = true;
  bool touched_after_gone = false;

 private:
  int bars_;
  double lbc_ = 0;
  // An unusual start value, so that a test can tell a restored training start from one that was
  // merely reset to 0.
  std::int32_t start_ = 7;
  std::int32_t criteria_ = 5;
};

// Notes what the run reports to its progress window, without showing anything.
class RecordingProgress : public TBackTestingProgress {
 public:
  void Update(const TBack_Testing_Info&, std::int32_t) override { ++updates; }
  // Copies the marks at the moment of the call, since info belongs to the caller and may change
  // later. Only model 0, output 0, part 0 and criterion 0 are kept.
  void ShowResults(TBack_Testing_Info& info) override {
    shown = &info;
    states_at_show.clear();
    for (std::int32_t j = 0; j <= info.Increments; ++j)
      states_at_show.push_back(info.State(0, 0, 0, j, 0));
  }
  void Finish() override { finished = true; }
  int updates = 0;
  TBack_Testing_Info* shown = nullptr;
  std::vector<std::int32_t> states_at_show;
  bool finished = false;
};

// Joins the host, the progress and the runner for the tests. Most tests describe a run with
// Scenario, change single settings or hooks, call Run and then read what the host and info hold.
class BackTestingRunnerTest : public BackTestingTest {
 protected:
  // Steps run from 0 to `increments` inclusive, so 3 increments make 4 steps per model. There is
  // one output and one criterion, of kind 0.
  void Scenario(int models, int increments, int mode, int shift = 20) {
    Fill(info, models, 1, increments, {0});
    info.LbcMode = static_cast<std::uint8_t>(mode);
    info.Shift = shift;
    info.Randomize = 0;
  }
  std::vector<std::int32_t> States(int model) const {
    std::vector<std::int32_t> s;
    for (std::int32_t j = 0; j <= info.Increments; ++j) s.push_back(info.State(model, 0, 0, j, 0));
    return s;
  }
  void Run(bool resume = false) {
    // A fixed seed makes the random borders the same in every execution of a test.
    runner.Seed = 7;
    runner.Run(info, resume);
  }

  TBack_Testing_Info info;
  FakeHost host{300, 100};
  RecordingProgress progress;
  TUniformRandom random;
  // Declared last because it is built from the three members above. Members are destroyed in
  // reverse order, so the runner goes before the objects it was given.
  TBackTestingRunner runner{host, progress, random};
};

TEST_F(BackTestingRunnerTest, ConstantShiftWalksEveryModelAndScoresEachStep) {
  Scenario(2, 3, 0);
  Run();
  // Shifts 0..N for each model, 20 bars apart from the LBC bar.
  EXPECT_EQ(host.trained_bars, (std::vector<std::int32_t>{100, 120, 140, 160, 100, 120, 140, 160}));
  EXPECT_EQ(States(0), (std::vector<std::int32_t>{1, 1, 1, 1}));
  EXPECT_EQ(States(1), (std::vector<std::int32_t>{1, 1, 1, 1}));
  // The model is loaded once, at the first shift; the retraining steps
  // follow the first training.
  EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "load m0.hyp"), 1);
  // The first training of a model takes 1000 steps and the next shift, which goes on from the
  // trained net, only 200.
  EXPECT_EQ(host.trained_steps[0], 1000);
  EXPECT_EQ(host.trained_steps[1], 200);
  EXPECT_EQ(host.regime, "last 100");
  EXPECT_EQ(info.StepLabels[1], "bar 120");
  // Step 2 ends at bar 140, and the close of a bar is 100 plus its number, hence 240.
  EXPECT_EQ(info.StepCloses[2], 240);
  // The counter runs on over the models: 2 models with 4 steps each give 8.
  EXPECT_EQ(runner.StepCounter(), 8);
}

TEST_F(BackTestingRunnerTest, NoIncrementsRunOneShiftPerModel) {
  Scenario(3, 0, 0);
  Run();
  EXPECT_EQ(host.trained_bars, (std::vector<std::int32_t>{100, 100, 100}));
}

TEST_F(BackTestingRunnerTest, RunRestoresTheWorkspaceAndSetsTheBestModel) {
  Scenario(2, 2, 0);
  const double lbc = host.Lbc();
  const TNNSettings settings = NNSettings();
  // The scenario's rate must differ from the user's own, or the later comparison would hold even
  // if nothing were restored.
  info.General.LR = settings.LR * 3;
  info.Name = "My test";
  Run();
  EXPECT_EQ(host.Lbc(), lbc);
  EXPECT_EQ(host.TrainingStart(), 7);
  EXPECT_EQ(host.captions, (std::vector<std::string>{"main", "app", "host"}));
  EXPECT_TRUE(host.close_button);
  EXPECT_TRUE(host.enabled);
  EXPECT_EQ(NNSettings().LR, settings.LR);
  EXPECT_FALSE(std::filesystem::exists(CurrentInputsFilePath()));
  EXPECT_EQ(host.hidden, 0);
  EXPECT_TRUE(progress.finished);
  EXPECT_EQ(progress.shown, &info);
  ASSERT_FALSE(host.messages.empty());
  // Both models score 1 in every step, so this also shows that the first of equal models is taken.
  EXPECT_EQ(host.messages.back(), "The best model m0.hyp is set in your Neural Network!");
  // The host hears of the end only after everything else that is logged, the setting of the best
  // model included.
  EXPECT_EQ(host.log.back(), "ended");
}

TEST_F(BackTestingRunnerTest, GeneratedBestModelsCannotBeSet) {
  Scenario(1, 1, 0);
  info.Models[0].Name = kSpectralModelName;
  Run();
  EXPECT_EQ(host.messages.back(), "This model can not be set in your Neural Network!");
  // The spectral model's inputs follow the LBC: it is loaded at each shift.
  EXPECT_EQ(std::count(host.log.begin(), host.log.end(), std::string("load ") + kSpectralModelName),
            2);
}

TEST_F(BackTestingRunnerTest, ConstantShiftEndsAtTheLastBar) {
  struct Case {
    int lbc;
    std::vector<std::int32_t> trained;
  };
  // 300 bars: bar 298 is still a border, bar 299 (the last) is not.
  for (const Case& c : {Case{258, {258, 278, 298}}, Case{259, {259, 279}}}) {
    // Each case needs its own host, since the LBC bar is fixed in the constructor. From 258 the
    // next border after 298 would be 318; from 259 it would be 299, so the model ends one step
    // earlier.
    FakeHost h(300, c.lbc);
    RecordingProgress p;
    TBackTestingRunner r(h, p, random);
    Scenario(1, 5, 0);
    r.Run(info, false);
    EXPECT_EQ(h.trained_bars, c.trained) << c.lbc;
    EXPECT_EQ(r.ModelEndings[0], kLbcOutOfRange) << c.lbc;
  }
}

TEST_F(BackTestingRunnerTest, RandomModesKeepDrawnBordersApart) {
  for (int mode : {1, 2, 3}) {
    Scenario(1, 30, mode);
    host.trained_bars.clear();
    Run();
    // A copy is sorted, because the borders are drawn in no particular order and the checks below
    // compare neighbours.
    std::vector<std::int32_t> bars = host.trained_bars;
    ASSERT_EQ(bars.size(), 31u) << mode;
    std::sort(bars.begin(), bars.end());
    EXPECT_EQ(std::adjacent_find(bars.begin(), bars.end()), bars.end()) << mode;
    // Mode 2 may draw neighbouring bars; the other two random modes keep their borders at least
    // three bars apart.
    if (mode != 2) {
      for (std::size_t k = 1; k < bars.size(); ++k) EXPECT_GT(bars[k] - bars[k - 1], 2) << mode;
    }
    // Each lies between the LBC bar and the last bar less the criteria's
    // span and four bars.
    EXPECT_GE(bars.front(), 100);
    // With the span of 5 that criterion kind 0 has, the highest border allowed is 299 - 4 - 5 =
    // 290.
    EXPECT_LE(bars.back(), 299 - 4 - info.VerificationSpan(true));
  }
}

TEST_F(BackTestingRunnerTest, RandomModesRunOutOfPointsOnAShortHistory) {
  // Room for 5 borders 100..104 only (the span of criterion kind 0 is 5).
  FakeHost h(114, 100);
  RecordingProgress p;
  TBackTestingRunner r(h, p, random);
  // Asks for 21 borders where 5 exist. Mode 2 is used because it has no minimum distance, so the
  // draw can use up every one of them before it gives up.
  Scenario(1, 20, 2);
  r.Seed = 3;
  r.Run(info, false);
  EXPECT_EQ(r.ModelEndings[0], kNotEnoughPoints);
  std::vector<std::int32_t> bars = h.trained_bars;
  std::sort(bars.begin(), bars.end());
  EXPECT_EQ(bars, (std::vector<std::int32_t>{100, 101, 102, 103, 104}));
}

TEST_F(BackTestingRunnerTest, AnEmptyLbcFilterAdmitsNoRandomBorder) {
  host.filter_.Clear();
  // Mode 0 is the counter-check: its shifts are constant and do not consult the filter, so all 3
  // steps still train.
  for (int mode : {0, 1, 2, 3}) {
    Scenario(1, 2, mode);
    host.trained_bars.clear();
    Run();
    if (mode == 0) {
      EXPECT_EQ(host.trained_bars.size(), 3u);
    } else {
      EXPECT_TRUE(host.trained_bars.empty()) << mode;
      EXPECT_EQ(runner.ModelEndings[0], kNotEnoughPoints) << mode;
    }
  }
}

TEST_F(BackTestingRunnerTest, TimeFilterTakesTheQualifyingShifts) {
  // The bar after a candidate must lie between 9 and 17 o'clock: here the
  // odd bars do.
  host.Hours = [](int bar) { return bar % 2 == 1 ? 10.0 : 20.0; };
  Scenario(1, 2, 0, 1);
  info.Lbc0H = 9;
  info.Lbc24H = 17;
  Run();
  EXPECT_EQ(host.trained_bars, (std::vector<std::int32_t>{100, 102, 104}));
  // A filter no bar passes walks to the end of the history.
  host.Hours = [](int) { return 20.0; };
  host.trained_bars.clear();
  Run();
  EXPECT_TRUE(host.trained_bars.empty());
  EXPECT_EQ(runner.ModelEndings[0], kLbcOutOfRange);
}

TEST_F(BackTestingRunnerTest, ResumeContinuesWithTheUnscoredSteps) {
  Scenario(1, 4, 0);
  // The results must be allocated before single steps can be marked as scored.
  ASSERT_TRUE(info.AllocateResults());
  // With steps 0 and 2 marked, steps 1, 3 and 4 remain, which are the bars 120, 160 and 180.
  info.State(0, 0, 0, 0, 0) = 1;
  info.State(0, 0, 0, 2, 0) = 1;
  Run(true);
  EXPECT_EQ(host.trained_bars, (std::vector<std::int32_t>{120, 160, 180}));
  // Everything scored: a further resume trains nothing and still ends.
  host.trained_bars.clear();
  host.log.clear();
  Run(true);
  EXPECT_TRUE(host.trained_bars.empty());
  EXPECT_EQ(host.log.back(), "ended");
  // Without resume the results start afresh.
  Run(false);
  EXPECT_EQ(host.trained_bars.size(), 5u);
}

TEST_F(BackTestingRunnerTest, BreakEndsTheRunAfterTheCurrentStepUnscored) {
  Scenario(2, 11, 0);
  // "Break" is pressed while step 8 trains.
  host.OnTrain = [&] {
    if (runner.StepCounter() == 8) runner.BreakFlag = 1;
  };
  Run();
  EXPECT_EQ(host.trained_bars.size(), 8u);
  EXPECT_EQ(host.scored.size(), 7u);
  EXPECT_EQ(progress.states_at_show,
            (std::vector<std::int32_t>{1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(progress.finished);
  // A break before the training of a step skips the training as well.
  host.trained_bars.clear();
  host.OnTrain = nullptr;
  // The flag from the first run does not carry over: the second run trains steps 1 and 2 and stops
  // in step 3 before its training.
  host.OnHandBack = [&] {
    if (runner.StepCounter() == 3) runner.BreakFlag = 1;
  };
  Run();
  EXPECT_EQ(host.trained_bars.size(), 2u);
}

TEST_F(BackTestingRunnerTest, SkipEndsTheModelAndTheRunGoesOn) {
  Scenario(2, 5, 0);
  host.OnTrain = [&] {
    // Counter 2 is the second step of model 0. Unlike a break, the skip ends this model alone.
    if (runner.StepCounter() == 2) runner.SkipFlag = 1;
  };
  Run();
  // Model 0 stops in its second step, unscored; model 1 runs whole.
  EXPECT_EQ(States(0), (std::vector<std::int32_t>{1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(States(1), (std::vector<std::int32_t>{1, 1, 1, 1, 1, 1}));
  // A step that ends early must still give back the bars it hid after the LBC.
  EXPECT_EQ(host.hidden, 0);
}

TEST_F(BackTestingRunnerTest, AModelThatCannotBeLoadedIsSkipped) {
  Scenario(2, 2, 0);
  info.Pictures = 1;
  // The criteria count stays at 5 after the failed load, so inputs are still present and the run
  // can go on to m1. With a count of 0 it would end altogether.
  host.Unloadable = {"m0.hyp"};
  Run();
  // It is tried again at every shift: no step trains another model's
  // inputs under its name.
  EXPECT_EQ(host.trained_bars, (std::vector<std::int32_t>{100, 120, 140}));
  // A model that loads is asked for once, at its first shift; this one is asked for at each of its
  // 3 shifts.
  EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "load m0.hyp"), 3);
  EXPECT_EQ(States(0), (std::vector<std::int32_t>{0, 0, 0}));
  std::ifstream in(DetailedReportPath(BackTestingSettings().BTReportName));
  std::stringstream report;
  report << in.rdbuf();
  EXPECT_NE(report.str().find("skipped"), std::string::npos);
  // The step of a skipped model still gets its label.
  EXPECT_EQ(info.StepLabels[0], "bar 100");
}

TEST_F(BackTestingRunnerTest, NoInputsAtAllEndTheRun) {
  Scenario(2, 2, 0);
  host.Unloadable = {"m0.hyp"};
  // The failed load now leaves no criteria at all. That ends the whole run, so m1 is not even
  // tried.
  host.EmptyWhenUnloadable = true;
  Run();
  EXPECT_TRUE(host.trained_bars.empty());
  EXPECT_NE(std::find(host.messages.begin(), host.messages.end(), kNoInputsMessage),
            host.messages.end());
  EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "load m1.hyp"), 0);
  EXPECT_EQ(host.log.back(), "ended");
}

TEST_F(BackTestingRunnerTest, AutoBreakAbandonsAHopelessModel) {
  // Each model has 21 steps, so without the auto-break 42 steps would train. Here each stops after
  // its fourth, when the sample reaches the minimum size with a success rate of 0 against the 54
  // per cent asked for.
  Scenario(2, 20, 0, 5);
  info.AutoBreak = 1;
  info.AutoBreakMinPercentage = 54;
  info.AutoBreakMinSampleSize = 4;
  host.ScoreValue = -0.3;  // a failure of a correlation criterion
  Run();
  // Four failures make each model hopeless.
  EXPECT_EQ(host.trained_bars.size(), 8u);
}

TEST_F(BackTestingRunnerTest, BackupsFollowTheTenthStepEveryIntervalSteps) {
  BackTestingSettings().BackupInterval = 5;
  // Only the last part of the name may count: the directories are dropped and the backup stays
  // within Reports.
  BackTestingSettings().BTBackupName = "../../outside/backup name";
  // 24 increments make 25 steps. Step 10 is a multiple of the interval too but brings no backup,
  // as only later steps do.
  Scenario(1, 24, 0, 5);
  Run();
  // Steps 15, 20 and 25.
  EXPECT_EQ(runner.BackupsWritten(), 3);
  EXPECT_EQ(BackTestingBackupPath(), ProgramFilePath("Reports") + "backup name.bt_result");
  EXPECT_TRUE(std::filesystem::exists(BackTestingBackupPath()));
  EXPECT_FALSE(std::filesystem::exists(ProgramFilePath("") + "../outside"));
  // Fewer than 15 steps: none.
  Scenario(1, 13, 0, 5);
  Run();
  EXPECT_EQ(runner.BackupsWritten(), 0);
}

TEST_F(BackTestingRunnerTest, BackupMidRunHoldsTheScoredSteps) {
  // Among the 15 steps only step 11 is a multiple of 11. The backup is written after that step is
  // scored, so it holds steps 0 to 10 as scored and 11 to 14 as still open.
  BackTestingSettings().BackupInterval = 11;
  Scenario(1, 14, 0, 5);
  Run();
  ASSERT_EQ(runner.BackupsWritten(), 1);
  TBack_Testing_Info read;
  std::string error;
  ASSERT_TRUE(ReadBackTestingInfo(read, BackTestingBackupPath(), table, Axis(), true, error))
      << error;
  ASSERT_TRUE(read.HasResults()) << error;
  for (std::int32_t j = 0; j <= 14; ++j) EXPECT_EQ(read.State(0, 0, 0, j, 0), j <= 10 ? 1 : 0) << j;
}

TEST_F(BackTestingRunnerTest, ReportHoldsAPictureAndTheTextsOfEachStep) {
  // The directory goes, and so do the hyphen and the dot, which leaves "myreportv2" as the base
  // for the report and its pictures.
  BackTestingSettings().BTReportName = "../my-report.v2";
  Scenario(1, 1, 0);
  info.Pictures = 1;
  // A name with markup characters must arrive escaped in the report, so the raw tag may not occur
  // anywhere in it.
  info.Models[0].Name = "a&b<i>.hyp";
  Run();
  const std::string path = ProgramFilePath("Reports") + "myreportv2.htm";
  EXPECT_EQ(info.ReportFileName, path);
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  const std::string report = s.str();
  EXPECT_NE(report.find("Pendrel Back Testing Report"), std::string::npos);
  // The pictures are numbered from 1, one for each of the two steps.
  EXPECT_NE(report.find(R"(<img border="0" src="myreportv2_1.jpg">)"), std::string::npos);
  EXPECT_NE(report.find(R"(src="myreportv2_2.jpg")"), std::string::npos);
  EXPECT_NE(report.find("<b>Training Interval:</b> bar 0 - bar 100"), std::string::npos);
  EXPECT_NE(report.find("<b>Model Performance:<br></b>r=0.5"), std::string::npos);
  EXPECT_EQ(report.find("<i>"), std::string::npos);
  EXPECT_NE(report.find("a&amp;b&lt;i&gt;.hyp"), std::string::npos);
  EXPECT_NE(report.find("<hr><br><br>"), std::string::npos);
}

TEST_F(BackTestingRunnerTest, NamesThatLeaveNoBaseWriteNoFile) {
  // All characters of the report name are dropped, and the backup name has nothing after its
  // directory. Both bases are empty, so nothing is written, yet the run itself trains its two
  // steps as usual.
  BackTestingSettings().BTReportName = "-.-";
  BackTestingSettings().BTBackupName = "dir/";
  EXPECT_EQ(BackTestingBackupPath(), "");
  EXPECT_FALSE(WriteBackTestingBackup(info));
  Scenario(1, 1, 0);
  info.Pictures = 1;
  Run();
  EXPECT_EQ(info.ReportFileName, "");
  EXPECT_EQ(host.trained_bars.size(), 2u);
  EXPECT_FALSE(std::filesystem::exists(ProgramFilePath("Reports") + ".htm"));
}

TEST_F(BackTestingRunnerTest, AWorkspaceGoneMidRunIsNotTouchedAgain) {
  Scenario(2, 5, 0);
  host.OnHandBack = [&] {
    // From this moment HandBack returns false, and the run must leave at once: no restoring, no
    // best model, no "ended". Only its own state is put in order, so Running is false.
    if (runner.StepCounter() == 3) host.Gone = true;
  };
  Run();
  EXPECT_FALSE(host.touched_after_gone);
  EXPECT_FALSE(progress.finished);
  EXPECT_FALSE(runner.Running());
}

// The dot with the letters after it decides, in any case and at any place in the name, so a
// further ending does not matter while a missing dot does.
TEST_F(BackTestingRunnerTest, ResultsNamesAreResumedInAnyCase) {
  for (const auto& [name, resume] :
       std::vector<std::pair<std::string, bool>>{{"a.bt_result", true},
                                                 {"Lib/A.BT_Results", true},
                                                 {"x.Bt_ResulT.bak", true},
                                                 {"a.bt", false},
                                                 {"bt_result", false}})
    EXPECT_EQ(IsBackTestingResultsName(name), resume) << name;
}

TEST_F(BackTestingRunnerTest, ATruncatedResultsFileIsRefused) {
  Scenario(1, 3, 0);
  Run();
  const std::string path = ProgramFilePath("Reports") + "run.bt_result";
  ASSERT_TRUE(WriteBackTestingInfo(info, path, true));
  TBack_Testing_Info read;
  bool resume = false;
  std::string error;
  ASSERT_TRUE(ReadScenarioForRun(read, path, table, Axis(), resume, error)) << error;
  EXPECT_TRUE(resume);
  EXPECT_TRUE(read.HasResults());
  const std::string data = BackTestingDataFileName(path);
  // The results lie in a data file of their own beside the scenario. Cutting that file in half
  // leaves the scenario readable but its results incomplete.
  std::filesystem::resize_file(data, std::filesystem::file_size(data) / 2);
  EXPECT_FALSE(ReadScenarioForRun(read, path, table, Axis(), resume, error));
  EXPECT_FALSE(error.empty());
  // `read` still held the results of the successful reading, so the refusal must also clear them.
  EXPECT_FALSE(read.HasResults());
  // A scenario file starts afresh.
  const std::string scenario = ProgramFilePath("Lib") + "run.bt";
  std::filesystem::create_directories(ProgramFilePath("Lib"));
  // Written without results, so the reading must also turn `resume`, still true from the first
  // reading, back to false.
  ASSERT_TRUE(WriteBackTestingInfo(info, scenario, false));
  EXPECT_TRUE(ReadScenarioForRun(read, scenario, table, Axis(), resume, error)) << error;
  EXPECT_FALSE(resume);
}

}  // namespace
}  // namespace pendrel::test
