// A solution run as the user starts it: the main window's Solutions
// button, the chooser answered with a script in the "Solutions" folder,
// the runner registered as the program registers it. The macro commands
// are a recording handler and the built-in macro a short table.
#include "scripts/ui/solution_runner.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <filesystem>
#include <string>
#include <vector>

#include "commands/main_window_commands.h"
#include "foundation/program/main_window_controls.h"
#include "main_window_fixture.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "scripts/ui/open_scenario_window.h"
#include "scripts/ui/solution_progress_window.h"
#include "shell/lbc_profile.h"
#include "shell/shell_entry_points.h"
#include "shell/solution_style.h"
#include "shell/state_rules/solution_defaults.h"

namespace pendrel {
namespace {

// The style name is stored with each line because the runner puts the old style back at the end,
// when it is too late to look. The defaulted comparison lets a test check the whole list at once.
struct THandedOn {
  std::string Line;
  std::string Style;  // the current style's name at the time
  bool operator==(const THandedOn&) const = default;
};

// The name and one number are enough to tell two styles apart; the other fields keep their
// defaults.
T_PD_All_Options NamedStyle(const std::string& name, std::int32_t hidden_units) {
  T_PD_All_Options o;
  o.Name = name;
  o.AstroRegime.HiddenUnits = hidden_units;
  return o;
}

// A test writes fixture.pd with WriteScript, sets on_command_ if it wants to act during the run,
// and calls Run, which clicks the button and returns when the run has ended. The hooks set in
// SetUp feed choice_ to the runner, count its pumps in pumps_ and record the macro lines in
// handed_. These members add up over several runs within a test.
class SolutionRunTest : public test::MainWindowTestBase {
 protected:
  void SetUp() override {
    MainWindowTestBase::SetUp();
    std::filesystem::create_directories(dir_.file("Solutions"));
    TForm1& w = Shown();
    LoadHistory(300);
    w.BarTable().BarsFilled = true;
    InstallMainWindowCommands(w);
    PlaceLbcBeforeLastBars(150);
    RegisterSolutionRunner();
    ShellEntryPoints().ChooseSolutionScript = [this](const std::string&, TFindDynamic&,
                                                     TPredictorProfile*) { return choice_; };
    // The tests compare pumps_ with exact totals, so a change in how often the runner pumps shows
    // up there.
    SolutionQueuePump() = [this] {
      ++pumps_;
      ProcessPendingMessages();
    };
    // The line is recorded before on_command_ is called, so the callback finds its own line as the
    // last entry of handed_.
    SolutionRunHooks().RunMacroCommand = [this](TSolutionRun& run, const std::string& line) {
      handed_.push_back({line, CurrentSolutionStyle().Name});
      if (on_command_) on_command_(run, line);
    };
    CurrentSolutionStyle() = NamedStyle("Before", 7);
  }

  // The LBC on the bar that leaves n bars after it on the time axis.
  void PlaceLbcBeforeLastBars(int n) {
    // Bars are numbered from 1, so with 300 bars and n = 150 the LBC goes on bar 150 and bars 151
    // to 300 follow it.
    TForm1& w = *window_;
    const TTime_Set& h = w.BarTable().History();
    w.LbcProfile()->SetLbc(h.Bar(h.BarCount() - n)->Moment);
    ASSERT_EQ(h.BarCount() - w.LbcProfile()->LbcAxisIndex(), n);
  }

  // The file name is fixed, so each call replaces the script of the one before.
  void WriteScript(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    ASSERT_TRUE(platform::WriteFileAtomic(dir_.file("Solutions/fixture.pd"), bytes));
  }

  // The Solutions button, the chooser answering the fixture with variant v.
  void Run(std::int32_t v = 1, bool final_forecast = false) {
    choice_.ScriptFile = dir_.file("Solutions/fixture.pd");
    choice_.Options.VariantNumber = v;
    choice_.Options.FinalForecast = final_forecast;
    // The timer handler refreshes the button's state, which is asserted before the click.
    window_->Timer1Timer();
    auto* button = window_->findChild<QToolButton*>("SpeedButton3");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());
    button->click();
  }

  // Valid only while a run is going on, because the progress window is gone afterwards. The tests
  // therefore call it from on_command_.
  static std::vector<std::string> Stages() {
    std::vector<std::string> stages;
    const QListWidget* list = SolutionProgressWindow()->ListBox1;
    for (int i = 0; i < list->count(); ++i)
      stages.push_back(platform::FromQt(list->item(i)->text()));
    return stages;
  }

  // Frees released windows first, then looks both at the runner's own pointer and for a window of
  // that class, so one that is merely forgotten is found too.
  static bool ProgressWindowGone() {
    test::FreeReleased();
    return !SolutionProgressWindow() && platform::FindWindowByClass("TWWPD_T_Solutions") == nullptr;
  }

  TSolutionChoice choice_;
  int pumps_ = 0;
  std::vector<THandedOn> handed_;
  std::function<void(TSolutionRun&, const std::string&)> on_command_;
};

TEST_F(SolutionRunTest, RunsTheActiveLinesOfTheChosenVariant) {
  // With variant 1 chosen, the VARIANT:0 and VARIANT:1 blocks run, while VARIANT:2 and
  // EXCLUDE_VARIANT:0 are skipped. A new block line ends the block before it. The stage name is
  // the fourth field, even on a line that is no command, and "runmacro" in lower case is still
  // recognised.
  const std::vector<std::string> script = {
      "VARIANT_MENU:A@B@C",
      "A comment@with@a@Comment stage",
      "USE_PD_STYLE:" + AllOptionsToText(NamedStyle("Fixture", 3)),
      "VARIANT:0",
      "RunMacro@CMD0@arg0@Stage 0",
      "VARIANT:1",
      "runmacro@CMD1@arg1@Stage 1",
      "VARIANT:2",
      "RunMacro@CMD2@arg2@Stage 2",
      "FORCE_PZ_PERIOD:60",
      "EXCLUDE_VARIANT:0",
      "RunMacro@CMDX@argx@Stage X",
      "VARIANT_END:",
      "RunMacro@LAST@ @Last stage",
  };
  WriteScript(script);
  std::vector<std::string> stages_seen;
  std::vector<std::string> current_seen;
  on_command_ = [&](TSolutionRun& run, const std::string&) {
    ASSERT_EQ(run.Progress, SolutionProgressWindow().data());
    EXPECT_EQ(run.Options.VariantNumber, 1);
    EXPECT_EQ(run.ReportFile, nullptr);
    EXPECT_TRUE(run.Progress->isVisible());
    EXPECT_EQ(run.Progress->pos(), QPoint(1, 1));
    EXPECT_EQ(platform::FromQt(run.Progress->windowTitle()), "Pendrel: fixture.pd");
    EXPECT_EQ(platform::FromQt(run.Progress->Panel1->text()), "Back Testing Mode");
    EXPECT_EQ(CurrentSolutionStyle().AstroRegime.HiddenUnits, 3);
    // The list is already complete at each command, since a first pass over the script gathers the
    // stages before a second one runs the lines.
    stages_seen = Stages();
    current_seen.push_back(run.Progress->CurrentStage + " at " +
                           std::to_string(run.Progress->ListBox1->currentRow()));
  };
  Run(1);
  EXPECT_EQ(stages_seen, (std::vector<std::string>{"Comment stage", "Stage 0", "Stage 1", "Stage 2",
                                                   "Stage X", "Last stage"}));
  // The selection follows the script through the skipped blocks too.
  EXPECT_EQ(current_seen,
            (std::vector<std::string>{"Stage 0 at 1", "Stage 1 at 2", "Last stage at 5"}));
  EXPECT_EQ(handed_, (std::vector<THandedOn>{{"RunMacro@CMD0@arg0@Stage 0", "Fixture"},
                                             {"runmacro@CMD1@arg1@Stage 1", "Fixture"},
                                             {"RunMacro@LAST@ @Last stage", "Fixture"}}));
  EXPECT_EQ(CurrentSolutionStyle(), NamedStyle("Before", 7));
  // The FORCE_PZ_PERIOD line stands inside the skipped VARIANT:2 block and takes effect all the
  // same.
  EXPECT_EQ(window_->ForcedPZPeriod, 60);
  EXPECT_TRUE(ProgressWindowGone());
  // Five times after each line but the active style line, and five times
  // between the passes.
  EXPECT_EQ(pumps_, 5 * (static_cast<int>(script.size()) - 1) + 5);
  EXPECT_TRUE(UnservedMacroLines().empty());
}

TEST_F(SolutionRunTest, BreakFromTheFirstCommandEndsTheRun) {
  WriteScript({"USE_PD_STYLE:" + AllOptionsToText(NamedStyle("Fixture", 3)), "RunMacro@FIRST@ @One",
               "RunMacro@SECOND@ @Two", "FORCE_PZ_PERIOD:60"});
  // A stale name shows that the run clears it even when it is broken off.
  window_->BestModelName = "left from before";
  // Break is clicked while the first command is still being handled. That command finishes, and
  // the lines after it are not reached.
  on_command_ = [](TSolutionRun& run, const std::string&) { run.Progress->BitBtn1->click(); };
  Run();
  ASSERT_EQ(handed_.size(), 1u);
  EXPECT_EQ(handed_[0].Line, "RunMacro@FIRST@ @One");
  EXPECT_TRUE(window_->SolutionBreak);
  EXPECT_EQ(window_->BestModelName, "");
  // FORCE_PZ_PERIOD comes after the break, so the period stays at -1. This also shows that the
  // first pass does not apply it.
  EXPECT_EQ(window_->ForcedPZPeriod, -1);
  EXPECT_EQ(CurrentSolutionStyle(), NamedStyle("Before", 7));
  EXPECT_TRUE(ProgressWindowGone());
}

TEST_F(SolutionRunTest, BuiltInMacrosExpandAndStopAfterTheirCurrentLine) {
  std::vector<bool> asked;
  // The flag tells the two macros apart: true for the name ending in _PZ, false for the other.
  SolutionRunHooks().BuiltInMacro = [&](bool prediction_zones) {
    asked.push_back(prediction_zones);
    return std::vector<std::string>{"RunMacro@M1@ @Macro one", "RunMacro@M2@ @Macro two",
                                    "RunMacro@M3@ @Macro three"};
  };
  WriteScript({"RunMacro@MACRO_SPECTRUM_NN_MODEL_PZ", "RunMacro@MACRO_SPECTRUM_NN_MODEL",
               "RunMacro@AFTER@ @After"});
  std::vector<std::string> stages;
  on_command_ = [&](TSolutionRun& run, const std::string& line) {
    stages = Stages();
    // Both macros contain the line M2, so the count picks the second one: three lines from the
    // first macro, then M1 and M2 make five.
    if (line == "RunMacro@M2@ @Macro two" && handed_.size() == 5) run.Progress->BitBtn1->click();
  };
  Run();
  // Pass 1 asks for both macros, pass 2 for the two it runs.
  EXPECT_EQ(asked, (std::vector<bool>{true, false, true, false}));
  // Three stages come from each macro and one from the last line. "After" is listed although Break
  // keeps it from running.
  EXPECT_EQ(stages, (std::vector<std::string>{"Macro one", "Macro two", "Macro three", "Macro one",
                                              "Macro two", "Macro three", "After"}));
  std::vector<std::string> lines;
  for (const THandedOn& h : handed_) lines.push_back(h.Line);
  EXPECT_EQ(lines, (std::vector<std::string>{"RunMacro@M1@ @Macro one", "RunMacro@M2@ @Macro two",
                                             "RunMacro@M3@ @Macro three", "RunMacro@M1@ @Macro one",
                                             "RunMacro@M2@ @Macro two"}));
  // 5 between the passes, twice per macro line, once for Break.
  EXPECT_EQ(pumps_, 5 + 2 * 5 + 1);
}

TEST_F(SolutionRunTest, TooFewBarsAfterTheLbcShowsTheMessageAndRunsNothing) {
  WriteScript({"AMOUNT_OF_TEST_BARS_AT_LEAST:200", "RunMacro@FIRST@ @One"});
  Run();
  EXPECT_TRUE(handed_.empty());
  // The script asks for 200 bars and only 150 follow the LBC, so exactly one message is expected
  // and the command after it is not run.
  ASSERT_EQ(dialogs_.Shown().size(), 1u);
  EXPECT_EQ(dialogs_.Shown()[0].text,
            "You need to have at least 200 price bars on TESTING (red interval)!");
  EXPECT_EQ(dialogs_.Shown()[0].caption, "");
  EXPECT_TRUE(ProgressWindowGone());

  // 150 bars after the LBC are enough for 151; a value that is no integer
  // checks nothing; the check holds inside a skipped block as well.
  struct Case {
    // The handed field is the number of commands expected to run. In the skipped-block case FIRST
    // runs and SECOND does not, because the check is made when its line is reached and not before
    // the run.
    const char* label;
    std::vector<std::string> lines;
    std::size_t handed;
  } cases[] = {
      {"enough bars", {"AMOUNT_OF_TEST_BARS_AT_LEAST:151", "RunMacro@FIRST@ @One"}, 1},
      {"no integer", {"AMOUNT_OF_TEST_BARS_AT_LEAST:many", "RunMacro@FIRST@ @One"}, 1},
      {"in a skipped block",
       {"RunMacro@FIRST@ @One", "VARIANT:2", "AMOUNT_OF_TEST_BARS_AT_LEAST:300",
        "VARIANT_END:", "RunMacro@SECOND@ @Two"},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Both records grow from run to run, so they are emptied for each case.
    handed_.clear();
    dialogs_.ClearShown();
    WriteScript(c.lines);
    Run();
    EXPECT_EQ(handed_.size(), c.handed);
  }
}

TEST_F(SolutionRunTest, FinalForecastMovesTheLbcToTheLastBar) {
  WriteScript({"RunMacro@FIRST@ @One"});
  std::string mode;
  on_command_ = [&](TSolutionRun& run, const std::string&) {
    mode = platform::FromQt(run.Progress->Panel1->text());
    EXPECT_TRUE(run.Options.FinalForecast);
  };
  Run(-1, true);
  EXPECT_EQ(mode, "Final Forecast Mode");
  const TTime_Set& h = window_->BarTable().History();
  // Bars count from 1, so BarCount() is the index of the last one.
  EXPECT_EQ(window_->LbcProfile()->Lbc(), h.Bar(h.BarCount())->Moment);
}

TEST_F(SolutionRunTest, WhatRunsNothing) {
  // A missing script shows nothing and keeps the style.
  choice_.ScriptFile = dir_.file("Solutions/missing.pd");
  // The button is clicked directly because Run would set the script file back to the fixture.
  window_->Timer1Timer();
  window_->findChild<QToolButton*>("SpeedButton3")->click();
  // No pump at all means the runner gave up before its first pass.
  EXPECT_EQ(pumps_, 0);
  EXPECT_EQ(CurrentSolutionStyle(), NamedStyle("Before", 7));

  // A second run started while one runs is refused.
  WriteScript({"RunMacro@FIRST@ @One"});
  on_command_ = [&](TSolutionRun& run, const std::string&) {
    EXPECT_TRUE(SolutionRunning());
    // A refused call returns at once. If it were accepted, it would come back to this callback and
    // handed_ would hold more than one line.
    RunSolutionScript(run.MainWindow, nullptr, run.ScriptFile, false, false, false, false, -1, {},
                      true);
  };
  Run();
  EXPECT_EQ(handed_.size(), 1u);
  EXPECT_FALSE(SolutionRunning());

  // Without the macro commands the lines are kept unserved.
  SolutionRunHooks().RunMacroCommand = nullptr;
  Run();
  EXPECT_EQ(UnservedMacroLines(), (std::vector<std::string>{"RunMacro@FIRST@ @One"}));
}

// A spectrum window the script left open is closed at the end; the
// neural-net window stays, with its border icons back.
TEST_F(SolutionRunTest, EndOfRunGivesTheDrivenWindowsBack) {
  WriteScript({"RunMacro@OPEN@ @Open"});
  QPointer<QWidget> spectrum, net;
  on_command_ = [&](TSolutionRun&, const std::string&) {
    // The windows are created without minimize and system menu hints, so finding those on the net
    // window later proves that the end of the run put them back.
    for (QPointer<QWidget>* w : {&spectrum, &net}) {
      *w = new TForm(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
      (*w)->show();
    }
    // The runner knows the windows a script has opened through these two global pointers, so the
    // callback must set both for the end of the run to deal with them.
    RunSpectrumWindow() = spectrum;
    RunNNWindow() = net;
  };
  Run();
  test::FreeReleased();
  EXPECT_TRUE(spectrum.isNull());
  ASSERT_FALSE(net.isNull());
  EXPECT_TRUE(net->isVisible());
  EXPECT_TRUE(net->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(net->windowFlags() & Qt::WindowSystemMenuHint);
  EXPECT_FALSE(RunSpectrumWindow());
  // The runner leaves the net window alive, so the test has to delete it.
  delete net.data();
}

}  // namespace
}  // namespace pendrel

namespace pendrel {
namespace {

// The Solutions button opens the real chooser: it lists the folder's
// scripts, counts the bars around the LBC, and the chosen script runs.
TEST_F(SolutionRunTest, SolutionsButtonRunsTheScriptChosenInTheOpenScenarioWindow) {
  WriteScript({"VARIANT_MENU:A@B", "VARIANT:1", "RunMacro@CMD1@arg1@Stage 1", "VARIANT_END:"});
  RegisterOpenScenario();
  platform::TestDialogs dialogs;
  std::string status;
  dialogs.AnswerModal([&](QWidget& w) {
    auto& open = dynamic_cast<TWWPD_PD_Script_Open&>(w);
    open.show();
    EXPECT_EQ(open.ListBox1->count(), 1);
    status = platform::FromQt(open.StatusBar1->currentMessage());
    // Index 1 is the second menu entry, B, and must select the VARIANT:1 block.
    open.ComboBoxMenu->setCurrentIndex(1);
    open.Timer1Timer();
    open.BitBtn1->click();
    return open.property("modalResult").toInt();
  });
  window_->Timer1Timer();
  auto* button = window_->findChild<QToolButton*>("SpeedButton3");
  ASSERT_NE(button, nullptr);
  button->click();
  const TPredictorProfile& profile = *window_->LbcProfile();
  // The expected counts are taken from the profile after the run, which works because this run
  // leaves the LBC where it was.
  EXPECT_EQ(status, std::to_string(profile.CountBarsOfInterval(kTrainingInterval)) + " training, " +
                        std::to_string(profile.CountBarsOfInterval(kTestingInterval)) +
                        " testing points are available");
  ASSERT_EQ(handed_.size(), 1u);
  EXPECT_NE(handed_[0].Line.find("CMD1"), std::string::npos) << "variant B ran";
  EXPECT_EQ(LastSolutionScript(), dir_.file("Solutions/fixture.pd"));
}

}  // namespace
}  // namespace pendrel
