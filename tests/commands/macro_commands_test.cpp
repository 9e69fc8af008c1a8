// The macro commands of a solution script, run as the user runs a script:
// the main window's Solutions button, the chooser answered with a script of
// the "Solutions" folder. The neural-net windows are doubles behind the
// shell's script interface, opened through the main window's command hook.
#include "scripts/ui/macro_commands_run.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "commands/main_window_commands.h"
#include "commands/model_window_commands.h"
#include "foundation/program/program_flags.h"
#include "foundation/ui/check_list_grid.h"
#include "main_window_fixture.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "scripts/ui/solution_progress_window.h"
#include "scripts/ui/solution_runner.h"
#include "shell/lbc_profile.h"
#include "shell/model_requests.h"
#include "shell/notifications.h"
#include "shell/script_model_windows.h"
#include "shell/shell_entry_points.h"
#include "shell/solution_style.h"
#include "shell/strategy_elements.h"
#include "shell/ui/solution_commands.h"
#include "shell/ui/strategy_list_windows.h"
#include "shell/ui/window_registry.h"

namespace pendrel {
namespace {

using Calls = std::vector<std::string>;

std::string Num(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", x);
  return text;
}

// A neural-net window that records what the commands ask of it.
class TFakeNet : public TPredictorForm, public TScriptNeuralNet {
 public:
  TFakeNet() { setWindowTitle("Fake Net"); }
  void DrawProjection(platform::TCanvas&, const TRect&, const TRect&, bool, bool) override {}

  // Most overrides here only append a line to Log_, in call order, so a test can compare a whole
  // script run with one list. A bool is logged as 1 or 0: a neural line without the linear one
  // reads "Show 1 0".
  void ScriptShowModels(bool nn, bool linear) override { Log("Show", nn, linear); }
  // Kept as a flag and not logged, so switching the signals adds no entry to the lists the tests
  // compare; tests read Signals instead.
  void ScriptSetShowBuySell(bool on) override { Signals = on; }
  void ScriptSetBuySellBox(bool on) override { Log("BuySellBox", on); }
  // The label belongs to the progress window, so only a guarded pointer is kept.
  void ScriptSetProgressLabel(QLabel* label) override { Label = label; }
  void ScriptSetPredictableZones(bool on) override { Log("Zones", on); }
  // Hands out the address of the member itself, which lets a test prove by pointer comparison that
  // the progress window's break flag is this net's flag and not a copy.
  bool* ScriptBreakFlag() override { return &Break; }
  QObject* ScriptBreakOwner() override { return this; }
  void ScriptSetHiddenUnits(std::int32_t count) override { Log("Hidden", count); }
  void ScriptSetTrainingRegime(const TTrainingRegimeOptions& r) override {
    Log("Regime", r.Kind, r.LastBars, r.HiddenUnits);
  }
  void ScriptLoadModelFromClipboard() override { Log("FromClipboard"); }
  void ScriptLoadModelFromFile(const std::string& path, bool replace) override {
    Log("FromFile " + path, replace);
  }
  void ScriptLoadModelFromString(const std::string& text) override { Log("FromString " + text); }
  void ScriptSetTrainLastPoints(std::int32_t n, std::int32_t m) override {
    Log("LastPoints", n, m);
  }
  void ScriptSetTrainAllPoints() override { Log("AllPoints"); }
  void ScriptSetMultiframeTraining(double memory) override { Log("Multiframe", memory); }
  void ScriptLoadOutputsFromFile(const std::string& path) override { Log("Outputs " + path); }
  // Logs the set as a number: bit 0 alone gives "Visible 1". to_ulong() throws when a bit beyond
  // the width of unsigned long is set, so this double suits tests that use low targets.
  void ScriptSetVisibleTargets(const std::bitset<256>& set) override {
    Log("Visible", static_cast<double>(set.to_ulong()));
  }
  void ScriptSetOutputColors(std::uint32_t nn, std::uint32_t linear) override {
    Log("Colors", static_cast<double>(nn), static_cast<double>(linear));
  }
  // Object sets are logged by their size and not by their members; "Position 5 2 10" is five
  // objects, kind 2, orb 10.
  void ScriptAddPositionInputs(const ObjectSet& objects, int kind, double orb) override {
    Log("Position", objects.Count(), kind, orb);
  }
  void ScriptAddAspectInputs(double orb) override { Log("Aspects", orb); }
  void ScriptAddFamInputs(int first, int second, int kind, double orb) override {
    Log("FamPair", first, second, kind, orb);
  }
  void ScriptAddFamInputsForObjects(int first, const ObjectSet& objects, int kind,
                                    double orb) override {
    Log("FamPlanets", first, objects.Count(), kind, orb);
  }
  void ScriptSetModelName(const std::string& name) override { ModelName = name; }
  // The true result tells the caller that the output was accepted; refusal by a net is not played
  // here, so a value that leaves no log line was held back before it reached the net.
  bool ScriptSetRelOscOutput(std::int32_t period) override {
    Log("RelOsc", period);
    return true;
  }
  bool ScriptSetStandardOutput(const std::string& name) override {
    Log("Standard " + name);
    return true;
  }
  void ScriptSetFastSolutionOutput() override { Log("FastOutput"); }
  bool ScriptSetZigzagOutput(double percent) override {
    Log("Zigzag", percent);
    return true;
  }
  void ScriptShowResultsPanel(bool shown) override { Log("Results", shown); }
  void ScriptToMainWindow() override { Log("MainWindow"); }
  bool ScriptMainWindowEnabled() const override { return true; }
  void ScriptShowTrainingButton(bool) override {}
  QWidget* ScriptOptionsButton() override { return this; }
  void ScriptTrainForSteps(std::int32_t steps, bool set_view) override {
    Log("Train", steps, set_view);
  }
  void ScriptTrainWithPredictableZone(std::int32_t a, std::int32_t b, std::int32_t c) override {
    Log("TrainPZ", a, b, c);
  }
  // Fixed answers for commands that change one half of the regime and keep the other. The 700
  // comes back in the expected "SetRegime 1 700", where the script names only the kind.
  std::int32_t ScriptRegimeKind() const override { return 3; }
  std::int32_t ScriptRegimeCount() const override { return 700; }
  void ScriptSetRegime(std::int32_t kind, std::int32_t count) override {
    Log("SetRegime", kind, count);
  }
  void ScriptSetRegimeFromRequest(std::int32_t kind, double memory, std::int32_t n) override {
    Log("RequestRegime", kind, memory, n);
  }
  void ScriptCalculateControlR() override { Log("ControlR"); }
  std::array<double, 9> ScriptControlStatistics() const override { return Statistics; }
  double ScriptControlR() const override { return R; }
  std::string ScriptFirstOutputName() const override { return "Close"; }
  void ScriptSetHighlightFirstBars(std::int32_t n) override { Log("Highlight", n); }
  void ScriptSetReconstructionDisplay(bool on) override { Log("Reconstruction", on); }
  std::int32_t ScriptThickness() const override { return Thickness; }
  void ScriptSetThickness(std::int32_t t) override { Thickness = t; }
  // Writes the current title into the page, so the output can be told apart by net.
  bool ScriptWriteSignalsHtml(std::ostream& out) override {
    out << "<signals of " << platform::FromQt(windowTitle()) << ">";
    return true;
  }
  bool ScriptTraining() const override { return Training; }
  bool ScriptTrained() const override { return true; }
  void ScriptClearBreak() override { Break = false; }
  void ScriptAstroBox() override {}
  void ScriptStoreLineColor() override {}

  // The fold expression appends each value after a space, converted to double and printed by Num,
  // in argument order. Log("LastPoints", 500, 200) stores "LastPoints 500 200"; a call with no
  // values stores the bare text.
  template <class... T>
  void Log(const std::string& what, T... values) {
    std::string line = what;
    ((line += " " + Num(static_cast<double>(values))), ...);
    Log_.push_back(line);
  }

  Calls Log_;
  bool Break = false;
  bool Signals = false;
  bool Training = false;
  // 1e10 stands for "not measured": a net left at this default takes no part in the ranking by r,
  // as the ranking tests below rely on.
  double R = 1e10;
  // Starts at the middle thickness, so both a raise to 3 for the best net and a drop to 1 for the
  // worst are visible.
  std::int32_t Thickness = 2;
  std::string ModelName;
  std::array<double, 9> Statistics{1e10, 1e10, 1e10, 1e10, 1e10, 1e10, 0, 0, 0};
  // Reads as null once the label is destroyed as well as after the net was told to drop it, so a
  // look at it after the run never touches a dead label.
  QPointer<QLabel> Label;
};

// A Spectrum Analyzer that notes what the fast commands ask of it into a
// log that outlives it.
class TFakeSpectrum : public TForm, public TScriptSpectrum {
 public:
  // The log is shared because the analyzer is closed within the command under test; the test still
  // holds its own reference when it reads the entries afterwards.
  explicit TFakeSpectrum(std::shared_ptr<Calls> log) : log_(std::move(log)) {}
  void ScriptLoadOptions(const std::string&) override {}
  void ScriptLoadTarget(const std::string& path) override { log_->push_back("Target " + path); }
  void ScriptSetLastCycles(double) override {}
  void ScriptSetMaxPriceBars(std::int32_t) override {}
  void ScriptApplySolutionStyle() override { log_->push_back("Style"); }
  // The " shown" suffix records whether the window was visible at the moment of extraction, which
  // makes the order "show first, then extract" part of the expected text.
  void ScriptExtractCycles(std::int32_t astro_cycles) override {
    log_->push_back("Extract " + std::to_string(astro_cycles) + (isVisible() ? " shown" : ""));
  }
  QWidget* ScriptTargetPanel() override { return this; }
  QWidget* ScriptPeriodFramePanel() override { return this; }

 private:
  std::shared_ptr<Calls> log_;
};

// Drives scripts through the real button and runner, with the chooser and the net factory
// replaced. Each net that gets opened is entered in nets_ in order of creation, so a test
// addresses it by index even after other nets were closed.
class MacroCommandsTest : public test::MainWindowTestBase {
 protected:
  // The base set-up comes first because the window, its table and the temporary folder are used
  // right after it. The hooks capture this fixture and are called later, during a run.
  void SetUp() override {
    MainWindowTestBase::SetUp();
    std::filesystem::create_directories(dir_.file("Solutions"));
    TForm1& w = Shown();
    LoadHistory(300);
    w.BarTable().BarsFilled = true;
    InstallMainWindowCommands(w);
    w.LbcProfile()->SetLbc(w.BarTable().History().Bar(150)->Moment);
    RegisterSolutionRunner();
    RegisterMacroCommands();
    // Returns a copy of choice_ as it stands at the time of the call, so a test may change the
    // options up to the moment it calls Run.
    ShellEntryPoints().ChooseSolutionScript = [this](const std::string&, TFindDynamic&,
                                                     TPredictorProfile*) { return choice_; };
    ScriptModelWindowHooks().OpenNeuralNet = [this]() -> QWidget* { return NewNet(); };
  }
  // The hooks go first, since they refer to this fixture or to locals of the finished test. The
  // remaining nets are deleted while the main window they were linked to still exists; for a net
  // already closed the QPointer is null and delete does nothing.
  void TearDown() override {
    ScriptModelWindowHooks() = {};
    SolutionRunHooks() = {};
    RegisterWindowClass(kSpectrumClass, nullptr);
    for (const QPointer<TFakeNet>& net : nets_) delete net.data();
    MainWindowTestBase::TearDown();
  }

  // The number in the title is taken before the net is stored, so nets_[0] is "Net 1" and nets_[2]
  // is "Net 3". Clearing nets_ starts the numbering again. Besides serving the hook, tests call
  // this directly to open nets without a script.
  TFakeNet* NewNet() {
    auto* net = CreateModelWindow<TFakeNet>(window_->ModelWindowLinks());
    net->setWindowTitle(QString("Net %1").arg(nets_.size() + 1));
    net->ServePanel()->NameLabel->setText(net->windowTitle());
    nets_.emplace_back(net);
    return net;
  }

  // The Solutions button on a script of these lines.
  void Run(const std::vector<std::string>& lines, bool all_variants_checked = true) {
    // The script is written afresh for each call, one command per line, and replaces that of an
    // earlier Run. A failed ASSERT in here leaves only this function; the test that called it goes
    // on.
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    ASSERT_TRUE(platform::WriteFileAtomic(dir_.file("Solutions/fixture.pd"), bytes));
    choice_.ScriptFile = dir_.file("Solutions/fixture.pd");
    choice_.Options.AllVariantsChecked = all_variants_checked;
    // The tick is served by hand before the click, because click() on a disabled button does
    // nothing and the script would silently not run.
    window_->Timer1Timer();
    auto* button = window_->findChild<QToolButton*>("SpeedButton3");
    ASSERT_NE(button, nullptr);
    button->click();
    // Windows that a script closed are really freed here. After Run a null entry in nets_
    // therefore means a closed net, which the tests use as their proof.
    test::FreeReleased();
  }

  // The net must still be open, since the guarded pointer is dereferenced unchecked; tests look at
  // nets_[i] first where a net may have been closed. An index past the end throws from at().
  TFakeNet& Net(std::size_t i) { return *nets_.at(i); }

  TSolutionChoice choice_;
  std::vector<QPointer<TFakeNet>> nets_;
  // Statistics for the nets in order of creation: entry i belongs to nets_[i].
  std::vector<std::array<double, 9>> results_;
};

TEST_F(MacroCommandsTest, TrainingNeedsTheRegisteredNetAndTakesItsDefaults) {
  // The first nn_train comes before any net is registered and leaves no trace; the same lower-case
  // line after RUN_NN trains the default 10000 steps. "7k" is no number and also falls back to
  // 10000. The forced period of 60 replaces the 90 in the next command, and with empty arguments
  // both other values become 10000: "TrainPZ 10000 60 10000".
  Run({"RunMacro@nn_train", "RunMacro@RUN_NN@5", "RunMacro@nn_train", "RunMacro@NN_TRAIN@7000",
       "RunMacro@NN_TRAIN@7k", "FORCE_PZ_PERIOD:60", "RunMacro@NN_TRAIN_WITH_PZ@5000,90,3000",
       "RunMacro@NN_TRAIN_WITH_PZ@;"});
  ASSERT_EQ(nets_.size(), 1u);
  EXPECT_EQ(Net(0).Log_,
            (Calls{"Show 1 0", "Zones 0", "Hidden 5", "Train 10000 1", "Train 7000 1",
                   "Train 10000 1", "TrainPZ 5000 60 3000", "TrainPZ 10000 60 10000"}));
  EXPECT_TRUE(Net(0).Signals);
  // The run gave the window its border icons back and let go of its label.
  EXPECT_TRUE(Net(0).windowFlags() & Qt::WindowMinMaxButtonsHint);
  EXPECT_EQ(Net(0).Label, nullptr);
}

TEST_F(MacroCommandsTest, RunNetTakesTheProgressLabelAndTheBreakFlag) {
  choice_.Options.PredictionZones = true;
  bool linked = false;
  bool had_label = false;
  // This replaces the hook that SetUp registered, so the lambda has to pass the line on to
  // RunMacroCommand itself. The comparisons are made inside it because the progress window and its
  // label are at hand only while the run lasts.
  SolutionRunHooks().RunMacroCommand = [&](TSolutionRun& run, const std::string& line) {
    RunMacroCommand(run, line);
    if (line != "RunMacro@RUN_NN@x") return;
    had_label = Net(0).Label == run.Progress->Label1;
    linked = run.Progress->ModuleBreak() == &Net(0).Break;
    // Registered: no border icons, in the screen's bottom-right corner.
    EXPECT_FALSE(Net(0).windowFlags() & Qt::WindowMinMaxButtonsHint);
  };
  Run({"RunMacro@RUN_NN@x"});
  EXPECT_TRUE(had_label);
  // Set only if the pointers were equal during the run; had the hook never met the line, both
  // flags would still be false and the test would fail.
  EXPECT_TRUE(linked);
  // No hidden units from an argument that is no integer.
  EXPECT_EQ(Net(0).Log_, (Calls{"Show 1 0", "Zones 1"}));
}

TEST_F(MacroCommandsTest, OutputsInputsAndSettingsOfTheNet) {
  // Files in three places: the Solutions folder, its parent and Lib. They show which folder a
  // command looks in and which names it turns down.
  std::ofstream(dir_.file("Solutions/Target.out")) << "[OUTPUT0]\r\n";
  std::ofstream(dir_.file("Lib_only.txt")) << "x";
  std::filesystem::create_directories(dir_.file("Lib"));
  std::ofstream(dir_.file("Lib/Model.txt")) << "x";
  // Refused values leave no entry: zigzag 0 and 100, period 0, the path that climbs out of the
  // folder, the missing model and the two commands that do nothing here. "2,5" is read like "2.5",
  // and PLANETS counts the same in first or second place for Phase, while with Dynamic it adds no
  // FamPlanets entry. "model.txt" finds Lib/Model.txt despite the different case.
  Run({"RunMacro@RUN_NN",
       "RunMacro@NN_SET_ZIGZAG_OUTPUTS@0",
       "RunMacro@NN_SET_ZIGZAG_OUTPUTS@100",
       "RunMacro@NN_SET_ZIGZAG_OUTPUTS@2.5",
       "RunMacro@NN_SET_ZIGZAG_OUTPUTS@2,5",
       "RunMacro@NN_SET_RPO_OUTPUTS@0",
       "RunMacro@NN_SET_RPO_OUTPUTS@12",
       "RunMacro@NN_SET_FAM_INPUTS[PLANETS,Moon,Phase,30]",
       "RunMacro@NN_SET_FAM_INPUTS[Moon,PLANETS,Phase,30]",
       "RunMacro@NN_SET_FAM_INPUTS[Sun,Moon,Dynamic,10]",
       "RunMacro@NN_SET_FAM_INPUTS[PLANETS,Moon,Dynamic,10]",
       "RunMacro@NN_SET_FAM10_HELIO_INPUTS",
       "RunMacro@NN_SET_PTOLEMY_10_GEO_INPUTS",
       "RunMacro@NN_GET_OUTPUTS@Target.out",
       "RunMacro@NN_GET_OUTPUTS@../Lib_only.txt",
       "RunMacro@NN_MODEL_FROM_FILE@model.txt",
       "RunMacro@NN_ADD_MODEL_FROM_FILE@Missing.txt",
       "RunMacro@NN_SET_TRAIN_LAST_N_POINTS@500 ;200",
       "RunMacro@NN_SET_TRAIN_LAST_N_POINTS",
       "RunMacro@NN_SET_MULTIFRAME_TRAINING",
       "RunMacro@NN_SET_TRAINING_REGIME@1",
       "RunMacro@NN_SET_VISIBLE_COLORS@Red,nothing",
       "RunMacro@NN_SET_VISIBLE_TARGETS",
       "RunMacro@NN_HIGHLIGHT_FIRST_BARS",
       "RunMacro@NO_SUCH_COMMAND@1",
       "RunMacro@COMPOSITE_REPORT@x",
       "RunMacro@NN_SET_CAPTION@Spectrum Model"});
  // The entries follow the order of the script. Commands without an argument show their defaults:
  // last points 1000 and -1, multiframe memory 1e+10, highlight 0. In the colors line Red is 255
  // and the unknown name becomes 4294967295, printed with six digits.
  const Calls expected = {
      "Show 1 0",
      "Zones 0",
      "Zigzag 2.5",
      "Zigzag 2.5",
      "RelOsc 12",
      "FamPlanets 1 9 7 30",
      "FamPlanets 1 9 7 30",
      "FamPair 0 1 5 10",
      "Position 5 2 10",
      "Aspects 10",
      "Outputs " + dir_.file("Solutions/Target.out"),
      "FromFile " + dir_.file("Lib/Model.txt") + " 1",
      "LastPoints 500 200",
      "LastPoints 1000 -1",
      "Multiframe 1e+10",
      "SetRegime 1 700",
      "Colors 255 4.29497e+09",
      "Visible 1",
      "Highlight 0",
  };
  EXPECT_EQ(Net(0).Log_, expected);
  EXPECT_EQ(platform::FromQt(Net(0).windowTitle()), "Spectrum Model");
  EXPECT_EQ(platform::FromQt(Net(0).ServePanel()->NameLabel->text()), "Spectrum Model");
  EXPECT_EQ(Net(0).ModelName, "Spectrum Model");
  // The panel took the first color of the pair, the same 255 that the log shows for Red.
  EXPECT_EQ(Net(0).ServePanel()->Color, 0x0000FFu);
}

TEST_F(MacroCommandsTest, ClosingFollowsTheVariantsAndForgetsTheWindow) {
  // With the variants not all checked NN_CLOSE leaves the net open, and the following command
  // still reaches it as the last log entry shows.
  Run({"RunMacro@RUN_NN", "RunMacro@NN_CLOSE", "RunMacro@NN_HIGHLIGHT_FIRST_BARS@4"}, false);
  ASSERT_NE(nets_[0], nullptr);
  EXPECT_EQ(Net(0).Log_.back(), "Highlight 4");

  // Now the close is carried out, and the command after it must find no registered net instead of
  // using the freed one. The net of this run is nets_[1], since the indices run on across calls.
  Run({"RunMacro@RUN_NN", "RunMacro@NN_CLOSE", "RunMacro@NN_HIGHLIGHT_FIRST_BARS@4"});
  EXPECT_EQ(nets_[1], nullptr);
  // A net closed by hand is no longer acted on either.
  Run({"RunMacro@RUN_NN", "RunMacro@NN_SET_UNCHECK"});
  ASSERT_NE(nets_[2], nullptr);
  EXPECT_FALSE(Net(2).ServePanel()->CheckBoxVisible->isChecked());
  // The net is deleted right before its training command is passed on, so the command meets a
  // registration whose window is gone. nets_[3] exists by then because RUN_NN on the line before
  // opened it.
  SolutionRunHooks().RunMacroCommand = [&](TSolutionRun& run, const std::string& line) {
    if (line == "RunMacro@NN_TRAIN") delete nets_[3].data();
    RunMacroCommand(run, line);
  };
  Run({"RunMacro@RUN_NN", "RunMacro@NN_TRAIN"});
  EXPECT_EQ(nets_[3], nullptr);
}

TEST_F(MacroCommandsTest, AnEmptyCommandKeepsTheStatusText) {
  std::string label_after;
  // The label is given a known text before each command and read straight after it, within the
  // run. "RunMacro@" leaves "step 120" alone, while a command with a name clears it.
  SolutionRunHooks().RunMacroCommand = [&](TSolutionRun& run, const std::string& line) {
    run.Progress->Label1->setText("step 120");
    RunMacroCommand(run, line);
    label_after = platform::FromQt(run.Progress->Label1->text());
  };
  Run({"RunMacro@"});
  EXPECT_EQ(label_after, "step 120");
  Run({"RunMacro@NO_VERIFY"});
  EXPECT_EQ(label_after, "");
}

TEST_F(MacroCommandsTest, RankingMarksTheBestAndTheWorst) {
  // These nets are opened outside any script, and the ranking still finds them: it goes over the
  // open nets, not just the one the run registered.
  for (double r : {0.40, 0.10, -0.20}) NewNet()->R = r;
  // By r the order is 0.40, 0.10, -0.20, which gives thickness 3, 2 and 1. Only the first gets its
  // signals switched on and lends its name to the main window.
  Run({"RunMacro@NN_SET_THICKNESS_PZ"});
  EXPECT_EQ(Net(0).Thickness, 3);
  EXPECT_EQ(Net(1).Thickness, 2);
  EXPECT_EQ(Net(2).Thickness, 1);
  EXPECT_TRUE(Net(0).Signals);
  EXPECT_FALSE(Net(1).Signals);
  EXPECT_EQ(window_->BestModelName, "Net 1");

  // All values are negative now. The highest, -0.01, earns no mark as best: its thickness goes
  // from 3 back to 2 and the best name is emptied, while -0.10 is still marked as the worst. The
  // same nets are used again, so this also shows that marks of the earlier ranking are taken back.
  for (std::size_t i = 0; i < 3; ++i) Net(i).R = std::array{-0.01, -0.05, -0.10}[i];
  Run({"RunMacro@NN_SET_THICKNESS_PZ_VISIBLE_THEBESTONLY"});
  EXPECT_EQ(Net(0).Thickness, 2);
  EXPECT_EQ(Net(2).Thickness, 1);
  EXPECT_EQ(window_->BestModelName, "");
  EXPECT_FALSE(Net(0).ServePanel()->CheckBoxVisible->isChecked());

  // With one measured net every open net is the best; the name is the last
  // one's.
  for (std::size_t i = 0; i < 3; ++i) Net(i).R = i == 1 ? 0.25 : 1e10;
  Run({"RunMacro@NN_SET_THICKNESS_PZ"});
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(Net(i).Thickness, 3);
    EXPECT_TRUE(Net(i).Signals);
  }
  EXPECT_EQ(window_->BestModelName, "Net 3");
}

TEST_F(MacroCommandsTest, KeepingBestAndWorstClosesTheWeakAndMarksCaptionsOnce) {
  NewNet()->R = 0.2;
  NewNet()->R = 0.02;
  NewNet()->R = -0.1;
  NewNet();  // not measured
  // The command runs twice over the same nets. The second pass meets captions that already end in
  // "r=0.2000" and must not append the value again.
  Run({"RunMacro@NN_SET_THICKNESS_PZ_VISIBLE_THEBESTWORSTONLY",
       "RunMacro@NN_SET_THICKNESS_PZ_VISIBLE_THEBESTWORSTONLY"});
  // Of the measured nets 0.2 and -0.1 stay and 0.02 is closed as too weak. The unmeasured net
  // stays as well, with its caption unchanged.
  ASSERT_NE(nets_[0], nullptr);
  EXPECT_EQ(nets_[1], nullptr);
  ASSERT_NE(nets_[2], nullptr);
  ASSERT_NE(nets_[3], nullptr);
  EXPECT_EQ(platform::FromQt(Net(0).windowTitle()), "Net 1 r=0.2000");
  EXPECT_EQ(window_->BestModelName, "Net 1 r=0.2000");
  EXPECT_EQ(Net(2).ModelName, "Net 3 r=-0.1000");
  EXPECT_EQ(Net(0).Log_.back(), "Colors 255 255");
  // 1.67117e+07 is 16711680, or 0xFF0000, cut to six digits; the best net got 255, or 0x0000FF.
  // Both lines of a net take the same color.
  EXPECT_EQ(Net(2).Log_.back(), "Colors 1.67117e+07 1.67117e+07");
  EXPECT_EQ(platform::FromQt(Net(3).windowTitle()), "Net 4");

  // Starts over with an empty list, so that the next nets are again index 0 and 1. The entry of
  // the closed net is null and deleting it is harmless.
  for (const QPointer<TFakeNet>& net : nets_) delete net.data();
  nets_.clear();
  NewNet()->R = 0.02;
  NewNet()->R = -0.02;
  // Being best or worst is not enough to stay: with 0.02 and -0.02 both are below the strength
  // asked for, and both are closed.
  Run({"RunMacro@NN_SET_THICKNESS_PZ_VISIBLE_THEBESTWORSTONLY"});
  EXPECT_EQ(nets_[0], nullptr);
  EXPECT_EQ(nets_[1], nullptr);
}

TEST_F(MacroCommandsTest, ControlRReportKeepsTheThreeBest) {
  platform::TestDialogs dialogs;
  // Without a net there is nothing to analyze: one message is shown and no page is written. This
  // must come before the second run, which creates the file.
  Run({"RunMacro@NN_SET_CONTROL_R_INFO"});
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_NE(dialogs.Shown()[0].text.find("It is impossible to perform the analysis!"),
            std::string::npos);
  EXPECT_FALSE(Exists("control_r.htm"));

  std::vector<std::string> lines;
  // Three lines per net: open, name, measure. The caption carries r through Num, so the row to
  // look for in the page is simply "<td>r 0.5</td>".
  for (double r : {0.1, 0.5, -0.2, 0.3, 0.2}) {
    lines.push_back("RunMacro@RUN_NN");
    lines.push_back("RunMacro@NN_SET_CAPTION@r " + Num(r));
    lines.push_back("RunMacro@NN_CALCULATE_CONTROL_R");
    std::array<double, 9> s{r, r / 2, 1e10, 0, 0, 0, 40, 20, 20};
    results_.push_back(s);
  }
  lines.push_back("RunMacro@NN_SET_CONTROL_R_INFO");
  // Just before a net is measured it gets its own statistics. The newest net is the one RUN_NN has
  // opened last, so with three nets open index 2 is used, the entry for -0.2.
  SolutionRunHooks().RunMacroCommand = [&](TSolutionRun& run, const std::string& line) {
    if (line == "RunMacro@NN_CALCULATE_CONTROL_R")
      nets_.back()->Statistics = results_[nets_.size() - 1];
    RunMacroCommand(run, line);
  };
  // Drops the message of the first run; otherwise the loop after the second run would report it as
  // a failure.
  dialogs.ClearShown();
  Run(lines);
  // Any dialog in this run is unexpected, and its text goes into the failure to say what went
  // wrong.
  for (const auto& shown : dialogs.Shown()) ADD_FAILURE() << shown.text;

  ASSERT_TRUE(Exists("control_r.htm"));
  std::string page;
  ASSERT_TRUE(platform::ReadFileBytes(dir_.file("control_r.htm"), page));
  // The rows are ordered by falling r whatever the order of creation, so position in the page text
  // stands for rank: 0.5, then 0.3, then -0.2. All five nets are reported, also the two that are
  // closed.
  const std::size_t best = page.find("<td>r 0.5</td>");
  ASSERT_NE(best, std::string::npos);
  EXPECT_LT(best, page.find("<td>r 0.3</td>"));
  EXPECT_LT(page.find("<td>r 0.3</td>"), page.find("<td>r -0.2</td>"));
  EXPECT_NE(page.find("Analyzed 5 models"), std::string::npos);
  EXPECT_NE(page.find("Target: Close"), std::string::npos);
  // The nets of r 0.5, 0.3 and 0.2 stay open; 0.1 and -0.2 are closed.
  EXPECT_NE(nets_[1], nullptr);
  EXPECT_NE(nets_[3], nullptr);
  EXPECT_NE(nets_[4], nullptr);
  EXPECT_EQ(nets_[0], nullptr);
  EXPECT_EQ(nets_[2], nullptr);
}

// ---- the main window's fast-solution commands -----------------------------

TEST_F(MacroCommandsTest, ModelRequestBuildsTrainsAndShowsANet) {
  TNNModelRequest request;
  TNNModelRequestArea area{};
  // The values can be followed into the log: 0 and 1 come back as "Show 0 1", the 2 and 6.5 as
  // "RequestRegime 2 6.5 0" and the 7 as "Hidden 7".
  MakeNNModelRequest(request, 0, 1, 2, 0, 0, 6.5, 7, "Spectrum Model", area);
  std::intptr_t arg1 = 0, arg2 = 0;
  NNModelRequestArguments(area, arg1, arg2);
  // request and area stay alive in this scope while the message is handled, and the net is
  // expected as soon as the call returns, so the command has to run within the send.
  platform::SendUserMessage(window_.get(), kNNModelRequestMessage, arg1, arg2);
  ASSERT_EQ(nets_.size(), 1u);
  // A linear model on 300 bars trains the second mode's 12000 steps; last-N
  // 0 keeps the regime's count.
  EXPECT_EQ(Net(0).Log_, (Calls{"FromClipboard", "Show 0 1", "Hidden 7", "RequestRegime 2 6.5 0",
                                "FastOutput", "Train 12000 1", "MainWindow", "Results 0"}));
  EXPECT_EQ(platform::FromQt(Net(0).windowTitle()), "Spectrum Model");
  EXPECT_EQ(Net(0).ModelName, "Spectrum Model");
}

TEST_F(MacroCommandsTest, CloseAllSolutionsWaitsForTrainingAndTheUsersYes) {
  platform::TestDialogs dialogs;
  // A training net blocks the command before any question: the one dialog shown is the order to
  // stop the training.
  NewNet()->Training = true;
  QAction* item = window_->findChild<QAction*>("CloseAllSolutions1");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->shortcut(), QKeySequence("Shift+Del"));
  item->trigger();
  test::FreeReleased();
  ASSERT_NE(nets_[0], nullptr);
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].text,
            "You should stop Neural Net training!\r\nPress \"Stop\" button in Neural Net window.");
  Net(0).Training = false;
  // Once training is over the user is asked. No keeps the net and Yes closes it; FreeReleased runs
  // after each trigger so that a wrongly closed net would already read as null.
  dialogs.Answer(platform::mrNo);
  item->trigger();
  test::FreeReleased();
  ASSERT_NE(nets_[0], nullptr);
  dialogs.Answer(platform::mrYes);
  item->trigger();
  test::FreeReleased();
  EXPECT_EQ(nets_[0], nullptr);
}

TEST_F(MacroCommandsTest, SignalSwitchesReachEveryNet) {
  NewNet();
  NewNet();
  // On and then off, so that each net must have both entries in this order; an action that reached
  // only one net would leave the other log empty.
  window_->findChild<QAction*>("NN_EnableNeuralNetBuySellSignals1")->trigger();
  window_->findChild<QAction*>("NN_DisableNeuralNetBuySellSignals1")->trigger();
  for (std::size_t i = 0; i < 2; ++i)
    EXPECT_EQ(Net(i).Log_, (Calls{"BuySellBox 1", "BuySellBox 0"}));
}

// Fast Spectrum Solution in its automatic mode: the analyzer is prepared,
// extracts its cycles and is closed; the net is linear only unless the
// style or the program option asks for the neural line, and trains the
// steps of its kind for the length of the history.
TEST_F(MacroCommandsTest, FastSpectrumSolutionTrainsByModelKindAndHistoryLength) {
  auto spectrum_log = std::make_shared<Calls>();
  RegisterWindowClass(kSpectrumClass,
                      [spectrum_log](QWidget*) { return new TFakeSpectrum(spectrum_log); });
  // The first case is the only linear one. Each of the three switches alone, option 1, wavelet
  // cycles 3 or metric 2, is enough for the neural line. For that line the steps grow with the
  // history: 15000 for 5000 bars, 20000 for 10000 and 25000 for 20000, against 12000 for the
  // linear model on 5000.
  struct Case {
    int bars;
    int wavelet_cycles;
    int metric;
    int option;
    const char* show;
    int steps;
  } cases[] = {
      {5000, 0, 0, 0, "Show 0 1", 12000},  {5000, 0, 0, 1, "Show 1 0", 15000},
      {10000, 0, 0, 1, "Show 1 0", 20000}, {20000, 0, 0, 1, "Show 1 0", 25000},
      {5000, 3, 0, 0, "Show 1 0", 15000},  {5000, 0, 2, 0, "Show 1 0", 15000},
  };
  // Outlives the loop: the dialog stand-in stays installed for the runs after it.
  int dialogs = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.bars) + " bars, wavelet cycles " +
                 std::to_string(c.wavelet_cycles) + ", metric " + std::to_string(c.metric) +
                 ", option " + std::to_string(c.option));
    // Each case starts without nets, so its own net is Net(0) and exactly one may exist at the
    // end.
    for (const QPointer<TFakeNet>& net : nets_) delete net.data();
    nets_.clear();
    spectrum_log->clear();
    TForm1& w = *window_;
    // The old bars go before the new are loaded, as the number of bars decides the training steps.
    w.BarTable().History().ClearBars();
    LoadHistory(c.bars);
    // The last 60 bars in view: the chart repaints quickly.
    w.ViewFirstMoment = w.BarTable().History().Bar(c.bars - 60)->Moment;
    w.ViewFirstIndex = w.ViewLastIndex - 60;
    dialogs = 0;
    // Stands in for the dialog: leaving manual at false and returning true is the user's OK in
    // automatic mode. The counter proves that it was asked exactly once.
    ShellEntryPoints().ChooseFastSolution = [&](TFindDynamic*, int kind, bool& manual,
                                                bool show_manual) {
      ++dialogs;
      EXPECT_EQ(kind, 2);
      EXPECT_TRUE(show_manual);
      manual = false;
      return true;
    };
    // A reference to the current style that the command reads, so the changes outlast the loop;
    // the runs after it work with the values of the last case.
    T_PD_All_Options& style = CurrentSolutionStyle();
    style.FixedCycles.WaveletCycles = c.wavelet_cycles;
    style.FixedCycles.MetricMode = c.metric;
    style.FixedCyclesRegime.Kind = 2;
    style.FixedCyclesRegime.LastBars = 0;
    style.FixedCyclesRegime.MemoryCycles = 3.5;
    style.FixedCyclesRegime.HiddenUnits = 6;
    Program().Spectrum_FastSolutionModel = static_cast<std::uint8_t>(c.option);
    // Refreshes the state of the menu items after the new history; trigger() on a disabled action
    // would do nothing.
    w.Timer1Timer();
    QAction* item = w.findChild<QAction*>("FastSpectrumSolution1");
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    EXPECT_EQ(item->shortcut(), QKeySequence("Ctrl+Alt+S"));
    item->trigger();
    test::FreeReleased();

    EXPECT_EQ(dialogs, 1);
    // No "Target" entry here, since the folder holds no Target.out yet. The cycle count of the
    // style is passed on as it is: 3 gives "Extract 3 shown".
    EXPECT_EQ(*spectrum_log,
              (Calls{"Style", "Extract " + std::to_string(c.wavelet_cycles) + " shown"}));
    for (QWidget* top : QApplication::topLevelWidgets())
      EXPECT_EQ(dynamic_cast<TFakeSpectrum*>(top), nullptr) << "the analyzer is closed";
    ASSERT_EQ(nets_.size(), 1u);
    EXPECT_EQ(Net(0).Log_,
              (Calls{"FromClipboard", c.show, "Hidden 6", "RequestRegime 2 3.5 0", "FastOutput",
                     "Train " + std::to_string(c.steps) + " 1", "MainWindow", "Results 0"}));
    EXPECT_EQ(platform::FromQt(Net(0).windowTitle()), "Spectrum Model");
    EXPECT_EQ(platform::FromQt(Net(0).ServePanel()->NameLabel->text()), "Spectrum Model");
  }

  // The solutions' target is loaded into the analyzer when there is one;
  // Cancel in the dialog makes nothing.
  spectrum_log->clear();
  // From now on the target file exists, and its entry is expected between the style and the
  // extraction.
  std::ofstream(dir_.file("Solutions/Target.out")) << "[OUTPUT0]\r\n";
  window_->findChild<QAction*>("FastSpectrumSolution1")->trigger();
  test::FreeReleased();
  ASSERT_EQ(spectrum_log->size(), 3u);
  EXPECT_EQ((*spectrum_log)[1], "Target " + dir_.file("Solutions/Target.out"));
  // The list was not cleared after the last case, so its net and the new one make two.
  EXPECT_EQ(nets_.size(), 2u);
  // False is the answer of a cancelled dialog. The analyzer log stays empty and the number of nets
  // stays at 2, so the question comes before any window is prepared.
  ShellEntryPoints().ChooseFastSolution = [](TFindDynamic*, int, bool&, bool) { return false; };
  spectrum_log->clear();
  window_->findChild<QAction*>("FastSpectrumSolution1")->trigger();
  EXPECT_TRUE(spectrum_log->empty());
  EXPECT_EQ(nets_.size(), 2u);
}

// "Strategy" from its button, its menu item and the strategy count among
// the tool bar's buttons: the strategy window on the main window's table,
// LBC profile and font.
TEST_F(MacroCommandsTest, StrategyCommandsShowTheStrategyWindow) {
  RegisterStrategyWindows();
  TForm1& w = *window_;
  QFont font = w.font();
  // The font is changed before the commands run, so the strategy window has to take it from the
  // main window to pass the comparison below.
  font.setPointSize(13);
  w.setFont(font);
  w.Timer1Timer();
  auto* button = w.findChild<QToolButton*>("SpeedButtonStrat");
  auto* item = w.findChild<QAction*>("Strategy1");
  ASSERT_NE(button, nullptr);
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(button->isEnabled());
  EXPECT_EQ(button->toolTip(), "Strategy");
  // Asks for the window anew on each call, as there may be none before the first command. It
  // counts as shown only when it is visible and works on this main window's own table and profile,
  // compared by address.
  const auto shown = [&w] {
    RUR_StratNew* s = StrategyWindow();
    return s != nullptr && s->isVisible() && s->Table == &w.BarTable() &&
           s->Profile == w.LbcProfile() && s->font() == w.font();
  };
  EXPECT_FALSE(shown());
  button->click();
  EXPECT_TRUE(shown());
  // Hidden after each check, so that the next command has to bring the window back itself.
  StrategyWindow()->hide();
  item->trigger();
  EXPECT_TRUE(shown());
  StrategyWindow()->hide();

  // The count shows once the list holds an element, and opens it too.
  const int n = w.BarTable().Positions();
  // One value per position of the table, all 1, kept under a name that the list is expected to
  // show later.
  ASSERT_TRUE(PutStrategyElement(
      FreeElementSlot(), std::make_unique<TCurveElement>(
                             w.BarTable(), std::vector<float>(static_cast<std::size_t>(n), 1.0f),
                             "Kept curve", kOwnScale)));
  platform::BroadcastUserMessage(kStrategyElementsMessage, 0, 0);
  // The main chart is painted by a direct call onto an image of the size of the paint box, so the
  // count button can be checked without waiting for the event loop.
  QImage image(800, 600, QImage::Format_RGB32);
  w.PaintBoxM->resize(800, 600);
  platform::TCanvas canvas(&image);
  w.PaintBoxMPaint(w.PaintBoxM, canvas);
  ASSERT_FALSE(w.SpeedButton58->isHidden());
  EXPECT_EQ(w.SpeedButton58->text(), "1");
  ASSERT_TRUE(w.SpeedButton58->isEnabled());
  w.SpeedButton58->click();
  EXPECT_TRUE(shown());
  EXPECT_EQ(StrategyWindow()->CheckListBox1->Items().Get(1), "Kept curve");
  // The window holds pointers to the table and the profile of the main window, so it is freed
  // before TearDown.
  FreeStrategyWindows();
}

TEST_F(MacroCommandsTest, UnMagnifyTakesBackTheLastViewOnly) {
  TForm1& w = *window_;
  w.ViewFirstSlot = 20;
  w.ViewLastSlot = 80;
  const auto view = [&w] { return std::pair(w.ViewFirstSlot, w.ViewLastSlot); };
  const auto before = view();
  auto* undo = w.findChild<QToolButton*>("SpeedButtonUnDo");
  ASSERT_NE(undo, nullptr);
  // With the stack emptied there is no view to go back to. The handler is called directly, past
  // any disabled state of the button, and must leave 20 to 80 as it is.
  w.IntervalStack.Clear();
  w.SpeedButtonUnDoClick();
  EXPECT_EQ(view(), before);
  // This changes the view and so gives the undo button something to take back; the tick then
  // enables the button for the real click.
  w.SpeedButton8Click();
  EXPECT_NE(view(), before);
  w.Timer1Timer();
  ASSERT_TRUE(undo->isEnabled());
  undo->click();
  EXPECT_EQ(view(), before);
}

TEST_F(MacroCommandsTest, PausePressedTwicePutsBackTheFirstCaption) {
  TForm1& w = *window_;
  w.setWindowTitle("Pendrel - fixture");
  int served = 0;
  std::vector<std::string> captions;
  // The pump is copied before it is replaced, because the replacement refers to locals of this
  // test and must not stay behind.
  const std::function<void()> pump = PauseMessagePump();
  PauseMessagePump() = [&] {
    // The tenth message presses Pause again from inside the first pause. The counter runs on
    // through both rounds, so this happens once and does not nest further. The caption is read
    // before and after the inner press: both must be the pause caption, since the inner press must
    // not take that caption for the original.
    if (++served == 10) {
      captions.push_back(platform::FromQt(w.windowTitle()));
      w.Pause1->trigger();
      captions.push_back(platform::FromQt(w.windowTitle()));
    }
  };
  EXPECT_EQ(w.Pause1->shortcut(), QKeySequence("Ctrl+P"));
  w.Pause1->trigger();
  PauseMessagePump() = pump;
  EXPECT_FALSE(w.Pause1->isChecked());
  EXPECT_EQ(captions, (std::vector<std::string>{kPauseCaption, kPauseCaption}));
  EXPECT_EQ(platform::FromQt(w.windowTitle()), "Pendrel - fixture");
  // The inner press served its own round.
  EXPECT_EQ(served, 2 * kPauseMessagesPerRound);
}

}  // namespace
}  // namespace pendrel
