// The back-testing windows: the progress window's buttons acting on a run
// (Break, Pause, Backup, closing), the scenario editor's lists and files,
// the scenario dialogs' expansion, and the scenario-open dialog's list,
// check and legend.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "../workspace/workspace_fixture.h"
#include "astro_kernel/time/date_time_text.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/program/price_index_record.h"
#include "models/neural/backtest/backtest_files.h"
#include "models/neural/backtest/backtest_runner.h"
#include "models/neural/backtest/backtest_settings.h"
#include "models/neural/backtest/scenario_lists.h"
#include "models/neural/ui/backtest_open_dialog.h"
#include "models/neural/ui/backtest_option_dialogs.h"
#include "models/neural/ui/backtest_progress_window.h"
#include "models/neural/ui/backtest_scenario_dialogs.h"
#include "models/neural/ui/backtest_scenario_editor.h"
#include "models/neural/ui/net_option_dialogs.h"
#include "models/neural/ui/nn_workspace_frame.h"
#include "models/neural/ui/training_interval_window.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"
#include "shell/solution_style.h"
#include "shell/ui/dialog_hooks.h"

namespace pendrel::test {
namespace {

using platform::FromQt;
using platform::mrCancel;
using platform::mrNo;
using platform::mrOk;
using platform::mrYes;
using platform::ToQt;

// Adapts a handler written for one concrete form to the QWidget callback that AnswerModal takes;
// the value it returns is the modal result the opening code sees. The cast is to a reference, so
// when the program opens another form than the one next in line, dynamic_cast throws std::bad_cast
// instead of running the handler on the wrong window.
template <class Form>
std::function<int(QWidget&)> Drive(std::function<int(Form&)> drive) {
  return [drive](QWidget& w) { return drive(dynamic_cast<Form&>(w)); };
}

// Puts the LBC on bar 200 of 300, which leaves room on both sides for the tests that count bars
// back from it (training) and forward from it (testing). Tests that expect moments around the LBC
// depend on these two numbers.
class BackTestingWindowsTest : public WorkspaceFixture {
 protected:
  void SetUp() override {
    Load(300);
    profile.SetLbc(Moment(200));
    // Tests append file names straight to this path, so it has to end in a separator. Creating a
    // folder that already exists is not an error.
    std::filesystem::create_directories(ProgramFilePath("Lib"));
  }
  // A scenario of one model file, one output and one criterion.
  void Fill(TBack_Testing_Info& info, int increments) {
    TBT_Model_Info m;
    // Only the name is recorded; no file is written. A test that needs the model to be found has
    // to call SaveModel("sun.hyp", ...) itself.
    m.Name = "sun.hyp";
    m.TrainingSteps = 10;
    m.HiddenNeurons = 3;
    info.Models.push_back(m);
    // The scenario takes ownership of the output. The table and the axis are fixture members, so
    // they outlive every scenario, editor or dialog a test declares locally.
    info.Outputs.push_back(std::make_unique<TStockEventStruct>(table, Axis(), UpDown(1.0)));
    TBT_Criterion c;
    c.BarsAfterLbc = 5;
    info.Criteria.push_back(c);
    // Steps are counted from 0 up to and including this number: 3 increments give the four steps
    // 0, 1, 2 and 3.
    info.Increments = increments;
  }
  // Filled on the first call and returned by reference, so later calls give the same axis without
  // adding the moments twice. Its 300 entries have to match the Load(300) in SetUp().
  TQoraDoubleList& Axis() {
    if (axis_.Count() == 0)
      for (int i = 0; i < 300; ++i) axis_.Add(Moment(i));
    return axis_;
  }
  // Holds the scripted answers, used up in the order they were queued, and records each dialog
  // shown. That lets a test check the wording of a question as well as the absence of one.
  platform::TestDialogs dialogs;
  TQoraDoubleList axis_;
};

// Break and Skip are two separate bytes owned by the caller. The window only raises them to 1;
// acting on them is left to the run.
TEST_F(BackTestingWindowsTest, BreakAsksAndOnlyYesSetsTheFlag) {
  TBack_Testing_Info info;
  TWWPD_NN_BT_3 window;
  // The window writes through these pointers, so both bytes have to stay alive from Start() to
  // Finish().
  std::uint8_t brk = 0, skip = 0;
  window.Start(info, &brk, &skip, 5);
  // The answer has to be queued before the click, because click() runs the handler at once and the
  // question is asked and answered inside it.
  dialogs.Answer(mrNo);
  window.BitBtn1->click();
  EXPECT_EQ(brk, 0);
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].text, "Do you really want to break the Back Testing procedure?");
  dialogs.Answer(mrYes);
  window.BitBtn1->click();
  EXPECT_EQ(brk, 1);
  // No answer is queued for this button: it raises its flag without asking.
  window.BitBtn3->click();
  EXPECT_EQ(skip, 1);
  window.Finish();
}

// The last argument of Start() decides about the bar: 1 hides it, 2 shows it. isHidden() is asked
// because it reports the bar's own state whatever the state of its parent.
TEST_F(BackTestingWindowsTest, ProgressBarHiddenBelowTwoIncrementsAndClosingRefusedMidRun) {
  TBack_Testing_Info info;
  TWWPD_NN_BT_3 window;
  std::uint8_t brk = 0, skip = 0;
  window.Start(info, &brk, &skip, 1);
  EXPECT_TRUE(window.ProgressBar1->isHidden());
  // QWidget::close() returns false when the close event is ignored, which is how the refusal shows
  // here. The window has to stay up, since the run still works with it until Finish().
  EXPECT_FALSE(window.close());
  EXPECT_TRUE(window.isVisible());
  window.Finish();
  EXPECT_FALSE(window.isVisible());
  // The same window serves a second run, so Start() must bring back a bar that the previous run
  // had hidden.
  window.Start(info, &brk, &skip, 2);
  EXPECT_FALSE(window.ProgressBar1->isHidden());
  window.Finish();
  EXPECT_TRUE(window.close());
}

TEST_F(BackTestingWindowsTest, PauseHoldsTheRunAtItsNextHandBack) {
  TBack_Testing_Info info;
  TWWPD_NN_BT_3 window;
  std::uint8_t brk = 0, skip = 0;
  window.Start(info, &brk, &skip, 5);
  // "Pause" is pressed while a step trains; the press reaches the window
  // at the run's next hand-back, which then stands still until the button
  // is released.
  std::vector<std::string> order;
  // The first click() does not return while the button is down: it keeps handling events, and the
  // second timer fires inside it. That one releases the button, and only then does the first call
  // go on to "released". Hence "releasing" stands before "released" in the expected order.
  QTimer::singleShot(0, &window, [&] {
    order.push_back("pressed");
    window.SpeedButton1->click();
    order.push_back("released");
  });
  // This timer has to be started before the wait begins, as nothing else would release the button.
  // Its 30 ms are longer than the 5 ms wait on purpose of the order: without a hold the run would
  // go on before "releasing" is ever recorded.
  QTimer::singleShot(30, &window, [&] {
    order.push_back("releasing");
    window.SpeedButton1->click();
  });
  // Plays the part of the run handing control back. It asks for 5 ms, but cannot return before the
  // timer callback it is running has unwound, so it lasts as long as the pause.
  QTest::qWait(5);
  order.push_back("run goes on");
  EXPECT_EQ(order, (std::vector<std::string>{"pressed", "releasing", "released", "run goes on"}));
  window.Finish();
}

TEST_F(BackTestingWindowsTest, BackupBeforeAnyScoredStepWritesEveryStepUnscored) {
  TBack_Testing_Info info;
  Fill(info, 3);
  ASSERT_TRUE(info.AllocateResults());
  TWWPD_NN_BT_3 window;
  std::uint8_t brk = 0, skip = 0;
  window.Start(info, &brk, &skip, 3);
  // The folder part of the name is dropped and the extension added: "../early" ends up as
  // "early.bt_result" in "Reports", not one folder above it.
  BackTestingSettings().BTBackupName = "../early";
  window.BitBtn4->click();
  const std::string path = ProgramFilePath("Reports") + "early.bt_result";
  ASSERT_TRUE(std::filesystem::exists(path));
  TBack_Testing_Info read;
  std::string error;
  ASSERT_TRUE(ReadBackTestingInfo(read, path, table, Axis(), true, error)) << error;
  ASSERT_TRUE(read.HasResults()) << error;
  // The bound is inclusive because three increments hold four steps. State 0 is a step without a
  // score; a scored one holds 1, as the run through the frame shows further down.
  for (int j = 0; j <= 3; ++j) EXPECT_EQ(read.State(0, 0, 0, j, 0), 0);
  window.Finish();
}

// AppendTo() adds to the vector and never clears it. With the combo at 0 the text "10, 20; 30"
// gives three criteria, commas, semicolons and blanks all separating; at 1 the dialog adds a
// single criterion of Kind 1, which makes four.
TEST_F(BackTestingWindowsTest, CriteriaDialogSplitsTheBarCounts) {
  TWWPD_NN_BT_2 dialog;
  dialog.Edit1->setText("10, 20; 30");
  std::vector<TBT_Criterion> criteria;
  dialog.ComboBox1->setCurrentIndex(0);
  dialog.AppendTo(criteria);
  dialog.ComboBox1->setCurrentIndex(1);
  dialog.AppendTo(criteria);
  ASSERT_EQ(criteria.size(), 4u);
  EXPECT_EQ(criteria[2].BarsAfterLbc, 30);
  EXPECT_EQ(criteria[3].Kind, 1);
  // No count can be read from this text. The button goes off with the text change itself, without
  // a call to a timer handler.
  dialog.Edit1->setText("x ;");
  EXPECT_FALSE(dialog.BitBtn1->isEnabled());
}

TEST_F(BackTestingWindowsTest, ModelsDialogGivesAModelPerNameAndInterval) {
  // Saved before the dialog is built, because the list is expected to hold the file as soon as the
  // constructor is done.
  SaveModel("a.hyp", YesNoCriteria(3));
  TWWPD_NN_BT_1 dialog(false);
  // The spectral and astro models, then the file.
  ASSERT_EQ(dialog.CheckListBox1->count(), 3);
  dialog.CheckListBox1->item(2)->setCheckState(Qt::Checked);
  // Two intervals in one text: "500:250" is 500 bars with a retraining interval of 250, "1000" is
  // an interval without one. One checked file times two intervals gives two models.
  dialog.Edit1->setText("500:250 1000");
  dialog.ComboBox1->setCurrentIndex(1);
  // The timer handler refreshes the button and the count of chosen models. Calling it directly
  // spares the test an event loop and a wait.
  dialog.Timer1Timer();
  EXPECT_TRUE(dialog.BitBtn1->isEnabled());
  EXPECT_EQ(FromQt(dialog.Panel1->text()), "1 models choosen");
  std::vector<TBT_Model_Info> models;
  TUniformRandom random;
  dialog.AppendTo(models, random);
  ASSERT_EQ(models.size(), 2u);
  EXPECT_EQ(models[0].Name, "a.hyp");
  EXPECT_EQ(models[0].RetrainingInterval, 250);
  // With the combo at 0 the interval text is left out of account, so the one checked file gives
  // one model although the text still holds two intervals.
  dialog.ComboBox1->setCurrentIndex(0);
  // Needed because AppendTo() only appends; without it the two models from before would be counted
  // again.
  models.clear();
  dialog.AppendTo(models, random);
  EXPECT_EQ(models.size(), 1u);
}

// The options group follows the focused model; its button edits the
// dialog's own record through the program's style dialog, which gets that
// record for the time it is open, and the record is kept in "bt1.ini".
TEST_F(BackTestingWindowsTest, ModelsDialogEditsAndKeepsTheSpectrumAndAstroOptions) {
  // Without a stored record the dialog starts from the program's style, which the first comparison
  // relies on. A file left from an earlier dialog would win over that style.
  std::filesystem::remove(TWWPD_NN_BT_1::SettingsFile());
  // A copy, not a reference: the style it is taken from is overwritten and restored several times
  // below, and each check compares against the state before that.
  const T_PD_All_Options program = CurrentSolutionStyle();
  {
    // The scope destroys this dialog before the file is read back, so the checks after it see what
    // was left on disk and not what the dialog still holds.
    TWWPD_NN_BT_1 dialog(false);
    EXPECT_EQ(dialog.Options, program);
    dialog.CheckListBox1->setCurrentRow(1);  // the astro model
    dialog.Timer1Timer();
    // isVisibleTo() asks whether the group would show if the dialog did. isVisible() would be
    // false here in any case, as the dialog itself is never shown.
    EXPECT_TRUE(dialog.GroupBoxOptions->isVisibleTo(&dialog));
    EXPECT_EQ(FromQt(dialog.GroupBoxOptions->title()), "Astro Options");
    EXPECT_EQ(FromQt(dialog.LabelOptions->text()), ProjectionSummary(dialog.Options.AstroCycles));
    // No style dialog registered: the button is off.
    EXPECT_FALSE(dialog.BitBtnOptions->isEnabled());
    dialog.CheckListBox1->setCurrentRow(0);
    dialog.Timer1Timer();
    EXPECT_EQ(FromQt(dialog.BitBtnOptions->text()), "Spectrum Options");
    EXPECT_EQ(FromQt(dialog.LabelOptions->text()),
              ModelSettingsSummary(dialog.Options.FixedCycles));

    std::vector<int> pages;
    bool accept = false;
    // Each call writes 13 and 9 into the current style whatever it answers. The first call is
    // cancelled, so the second must find the program's value again; the second is accepted, so the
    // third must find 13. That covers both the swap in and the swap back.
    ShellDialogs().ShowSolutionStyleOptions = [&](int page, const QFont&) {
      pages.push_back(page);
      // The third call follows an accepted one.
      EXPECT_EQ(CurrentSolutionStyle().AstroCycles.Overtones,
                pages.size() <= 2 ? program.AstroCycles.Overtones : 13);
      CurrentSolutionStyle().AstroCycles.Overtones = 13;
      CurrentSolutionStyle().FixedCycles.StrongestCycles = 9;
      return accept;
    };
    // The button's state is worked out in the timer handler, so a newly registered style dialog is
    // noticed only after this call.
    dialog.Timer1Timer();
    EXPECT_TRUE(dialog.BitBtnOptions->isEnabled());
    dialog.CheckListBox1->setCurrentRow(1);
    dialog.OptionsClick();  // cancelled
    EXPECT_EQ(dialog.Options, program);
    accept = true;
    dialog.BitBtnOptions->click();
    dialog.CheckListBox1->setCurrentRow(0);
    dialog.OptionsClick();
    // The hook is global while the handler refers to locals of this scope, so it has to be taken
    // out before they go.
    ShellDialogs().ShowSolutionStyleOptions = nullptr;
    EXPECT_EQ(pages, (std::vector<int>{kSolutionStyleAstroPage, kSolutionStyleAstroPage,
                                       kSolutionStyleSpectrumPage}));
    // The program's own style must come back after an accepted edit too; the new values belong to
    // the dialog's record alone.
    EXPECT_EQ(CurrentSolutionStyle(), program);
    EXPECT_EQ(dialog.Options.AstroCycles.Overtones, 13);
    EXPECT_EQ(dialog.Options.FixedCycles.StrongestCycles, 9);
    // The models carry them.
    dialog.CheckListBox1->item(1)->setCheckState(Qt::Checked);
    std::vector<TBT_Model_Info> models;
    TUniformRandom random;
    dialog.AppendTo(models, random);
    ASSERT_EQ(models.size(), 1u);
    EXPECT_EQ(models[0].AstroCycles.Overtones, 13);
    EXPECT_EQ(models[0].FixedCycles.StrongestCycles, 9);
  }
  TSpecIniFile ini(TWWPD_NN_BT_1::SettingsFile());
  T_PD_All_Options stored;
  AllOptionsFromText(stored, ini.ReadString("OPTIONS", "SPECTRUM_COMPOSITE_OPTIONS", ""));
  EXPECT_EQ(stored.AstroCycles.Overtones, 13);
  // The stored record now takes precedence: the program's style was restored above, so 13 and 9
  // can only come from the file.
  TWWPD_NN_BT_1 again(false);
  EXPECT_EQ(again.Options.AstroCycles.Overtones, 13);
  EXPECT_EQ(again.Options.FixedCycles.StrongestCycles, 9);
}

// Modal answers are queued in the order in which the windows open, not in which they close. The
// criteria dialog comes first, then the calculator that its handler opens, then a plain cancel for
// the second calculator. The models half repeats the pattern with the training side.
TEST_F(BackTestingWindowsTest, EditorsDialogsAddTheCalculatorsCounts) {
  TWWPD_NN_BT editor;
  editor.Table = &table;
  editor.Moments = &Axis();
  editor.Profile = &profile;
  // Formats a bar's moment with the table's own time zone, so the expected range texts follow the
  // loaded data instead of being fixed strings.
  const auto time = [&](int i) {
    std::string text;
    LocalDateTimeText(1, false, text, Moment(i), table.SeriesZoneHours());
    return text;
  };
  // Criteria: the testing half around the LBC; its count joins the list.
  dialogs.AnswerModal(Drive<TWWPD_NN_BT_2>([&](TWWPD_NN_BT_2& d) {
    d.ComboBox1->setCurrentIndex(0);
    d.Edit1->setText("30");
    EXPECT_EQ(FromQt(d.SpeedButtonCalc->toolTip()), "Calculator");
    // Opens the calculator queued below and returns once that is closed, so the edit already holds
    // the added count on the next line.
    d.SpeedButtonCalc->click();
    EXPECT_EQ(FromQt(d.Edit1->text()), "30 45");
    d.SpeedButtonCalc->click();  // cancelled
    EXPECT_EQ(FromQt(d.Edit1->text()), "30 45");
    return mrOk;
  }));
  dialogs.AnswerModal(Drive<TWWPD_NN_BT_Calc>([&](TWWPD_NN_BT_Calc& d) {
    EXPECT_FALSE(d.TrainingHalf->isVisibleTo(&d));
    // Testing counts forward from the LBC: 45 bars from bar 200 end at bar 245. The training half
    // further down counts back, so 150 bars begin at bar 50.
    d.SpinEdit2->setValue(45);
    EXPECT_EQ(FromQt(d.Panel3->text()), "from " + time(200) + "  to  " + time(245));
    return mrOk;
  }));
  dialogs.Answer(mrCancel);
  editor.SpeedButton7Click();
  ASSERT_EQ(editor.Info->CriterionCount(), 2);
  // One dialog run adds one criterion per count in "30 45", in the order of the text, so the
  // calculator's count is the second.
  EXPECT_EQ(editor.Info->Criteria[1].BarsAfterLbc, 45);

  // Models: the training half, offered with the regime of an interval list.
  SaveModel("a.hyp", YesNoCriteria(3));
  dialogs.AnswerModal(Drive<TWWPD_NN_BT_1>([&](TWWPD_NN_BT_1& d) {
    // At 0 no interval list is in use, so the calculator has nowhere to put its count and its
    // button is off; at 1 it is on.
    d.ComboBox1->setCurrentIndex(0);
    d.Timer1Timer();
    EXPECT_FALSE(d.SpeedButtonCalc->isEnabled());
    d.ComboBox1->setCurrentIndex(1);
    d.Timer1Timer();
    EXPECT_TRUE(d.SpeedButtonCalc->isEnabled());
    d.Edit1->setText("1000");
    d.SpeedButtonCalc->click();
    EXPECT_EQ(FromQt(d.Edit1->text()), "1000 150");
    // Model files follow the built-in models in the list, so the last row is the only file saved
    // here, "a.hyp".
    d.CheckListBox1->item(d.CheckListBox1->count() - 1)->setCheckState(Qt::Checked);
    return mrOk;
  }));
  dialogs.AnswerModal(Drive<TWWPD_NN_BT_Calc>([&](TWWPD_NN_BT_Calc& d) {
    EXPECT_FALSE(d.TestingHalf->isVisibleTo(&d));
    d.SpinEdit1->setValue(150);
    EXPECT_EQ(FromQt(d.Panel1->text()), "from " + time(50) + "  to  " + time(200));
    return mrOk;
  }));
  editor.SpeedButton4Click();
  ASSERT_EQ(editor.Info->ModelCount(), 2);
  EXPECT_EQ(editor.Info->Models[1].BasicInterval, 150);
  // Nothing left in the queue proves that each expected window did open, and so that the checks
  // inside the handlers ran.
  EXPECT_EQ(dialogs.Pending(), 0u);
}

TEST_F(BackTestingWindowsTest, EditorNeedsOutputsModelsAndCriteriaToRunOrSave) {
  TWWPD_NN_BT editor;
  editor.Table = &table;
  editor.Moments = &Axis();
  editor.Timer1Timer();
  EXPECT_FALSE(editor.BitBtn1->isEnabled());
  EXPECT_FALSE(editor.BitBtn4->isEnabled());
  // The records are changed behind the editor's back, so nothing on screen follows until
  // RefreshLists() is called.
  Fill(*editor.Info, 2);
  editor.Modified = true;
  editor.RefreshLists();
  EXPECT_TRUE(editor.BitBtn1->isEnabled());
  EXPECT_TRUE(editor.BitBtn4->isEnabled());
  // The model file is missing from "Lib".
  EXPECT_EQ(FromQt(editor.Panel13->text()), "Error! Can not find files: sun.hyp;!");
  // Saving the file clears the first complaint. The panel holds one message at a time, and the
  // shortage of test points can only be seen once the missing file is dealt with.
  SaveModel("sun.hyp", YesNoCriteria(3));
  editor.BarsAvailable = 3;
  editor.RefreshTestingPoints();
  EXPECT_EQ(FromQt(editor.Panel13->text()), "Not enough test points. Needs " +
                                                std::to_string(editor.Info->TestingPointsNeeded()) +
                                                " testing points, available 3");
  // An output over a marked series stands behind a bullet.
  TOutputDefinition marked = UpDown(2.0);
  marked.Index = BuiltInDefaultPriceIndex();
  editor.Info->Outputs.push_back(std::make_unique<TStockEventStruct>(table, Axis(), marked));
  editor.RefreshLists();
  ASSERT_EQ(editor.ListBox1->count(), 2);
  EXPECT_EQ(editor.ListBox1->item(0)->text(), ToQt(UpDown(1.0).FullName));
  EXPECT_EQ(editor.ListBox1->item(1)->text(), QString(QChar(0x2022)) + " " + ToQt(marked.FullName));
}

TEST_F(BackTestingWindowsTest, EditorSavesToLibAndNewResetsWithoutAskingWhenUnchanged) {
  TWWPD_NN_BT editor;
  editor.Table = &table;
  editor.Moments = &Axis();
  Fill(*editor.Info, 2);
  editor.Info->Name = "first";
  editor.Refresh();
  // Given without an extension; the editor adds ".bt" itself, which the path checked below relies
  // on.
  dialogs.AnswerText(ProgramFilePath("Lib") + "scenario");
  editor.BitBtn6Click();
  const std::string saved = ProgramFilePath("Lib") + "scenario.bt";
  ASSERT_TRUE(std::filesystem::exists(saved));
  EXPECT_FALSE(editor.Modified);
  // Drops the record of the save, so that the empty list after "New" speaks for "New" alone.
  dialogs.ClearShown();
  editor.BitBtn5Click();
  EXPECT_TRUE(dialogs.Shown().empty());
  EXPECT_TRUE(editor.Info->IsEmpty());
  // Reading it back, then a change: "New" asks first.
  ASSERT_TRUE(editor.OpenScenario(saved));
  EXPECT_EQ(editor.Info->ModelCount(), 1);
  EXPECT_EQ(FromQt(editor.Edit1->text()), "first");
  // This click counts as a change to the scenario just read, and that is what makes "New" ask. The
  // answer "No" is queued before "New" runs.
  editor.SpeedButton9Click();
  dialogs.Answer(mrNo);
  editor.BitBtn5Click();
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].text, "The Back Testing scenario file " + saved +
                                         " has been changed. Do you want to save it?");
}

TEST_F(BackTestingWindowsTest, OpenDialogListsLibThenReports) {
  {
    // Built while no scenario file exists yet: the list is empty, and the timer handler has to
    // cope with having no row to look at.
    TWWPD_NN_BT_Open dialog(table, Axis(), 100, &profile);
    EXPECT_EQ(dialog.ListBox1->count(), 0);
    dialog.Timer1Timer();
    EXPECT_FALSE(dialog.BitBtn1->isEnabled());
  }
  TBack_Testing_Info info;
  Fill(info, 2);
  SaveModel("sun.hyp", YesNoCriteria(3));
  // Written first but not listed first: "A.BT" goes before it by name. The second file and the one
  // in "Reports" have upper-case extensions, which have to be found as well.
  ASSERT_TRUE(WriteBackTestingInfo(info, ProgramFilePath("Lib") + "b.bt", false));
  ASSERT_TRUE(WriteBackTestingInfo(info, ProgramFilePath("Lib") + "A.BT", false));
  std::filesystem::create_directories(ProgramFilePath("Reports"));
  ASSERT_TRUE(WriteBackTestingInfo(info, ProgramFilePath("Reports") + "run.BT_RESULT", false));
  const std::vector<std::string> files = BackTestingScenarioFiles();
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files[0], ProgramFilePath("Lib") + "A.BT");
  EXPECT_EQ(files[2], ProgramFilePath("Reports") + "run.BT_RESULT");
}

TEST_F(BackTestingWindowsTest, OpenDialogRefusesAScenarioNeedingMoreBarsAndShowsTheLegend) {
  TBack_Testing_Info info;
  Fill(info, 2);
  info.Legend = {"<script>alert(1)</script>", "second & last"};
  SaveModel("sun.hyp", YesNoCriteria(3));
  ASSERT_TRUE(WriteBackTestingInfo(info, ProgramFilePath("Lib") + "s.bt", false));
  // Taken from the scenario instead of a fixed number, so the test holds the limit exactly: one
  // point less is refused, and just as many are accepted.
  const std::int64_t needed = info.TestingPointsNeeded();
  {
    TWWPD_NN_BT_Open dialog(table, Axis(), static_cast<std::int32_t>(needed - 1), &profile);
    // Only the file name is matched, without its folder and without regard to case, so this finds
    // "s.bt" in "Lib".
    dialog.Highlight("elsewhere/S.BT");
    ASSERT_EQ(dialog.ListBox1->currentRow(), 0);
    EXPECT_TRUE(dialog.CheckFailed());
    dialog.Timer1Timer();
    EXPECT_FALSE(dialog.BitBtn1->isEnabled());
    EXPECT_EQ(FromQt(dialog.Panel3->text()),
              "Back Testing needs " + std::to_string(needed) + " testing points, while available " +
                  std::to_string(needed - 1) + " testing points only!!!");
    // No legend page beside the scenario: its lines, escaped.
    std::ifstream in(ProgramFilePath("") + "Temp$.htm");
    const std::string page((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(page, "&lt;script&gt;alert(1)&lt;/script&gt;<br>\r\nsecond &amp; last<br>\r\n");
  }
  TWWPD_NN_BT_Open dialog(table, Axis(), static_cast<std::int32_t>(needed), &profile);
  dialog.Highlight("s.bt");
  dialog.Timer1Timer();
  EXPECT_TRUE(dialog.BitBtn1->isEnabled());
  EXPECT_EQ(dialog.Chosen(), ProgramFilePath("Lib") + "s.bt");
}

class BackTestingFrameTest : public WorkspaceFixture {
 protected:
  void SetUp() override {
    Load(300);
    profile.SetLbc(Moment(200));
    // A failed assertion here ends SetUp(), and GoogleTest then skips the test body, so no test
    // works on a table without bars.
    ASSERT_TRUE(table.FillBars(false, false));
    frame.Init({&table, nullptr, &profile, nullptr, &results});
    frame.BuildTimeAxis();
    SaveModel("sun.hyp", YesNoCriteria(3));
  }
  // Declared before the frame, which is given its address. Members are destroyed in reverse order,
  // so the frame goes first and never holds a pointer to a dead window.
  TPD_NN_InfoWindow results;
  platform::TestDialogs dialogs;
  TTPD_NN_Window frame;
};

TEST_F(BackTestingFrameTest, TheEditorsScenarioRunsFromTheMenuAndEndsWithTheBestModel) {
  const double lbc = profile.Lbc();
  frame.BackTestingSeed = 4;
  TBack_Testing_Info* shown = nullptr;
  // Keeps the address of the scenario handed to the viewer. Comparing it later shows that the
  // viewer gets the editor's own scenario and not a copy.
  frame.BackTestingViewer = [&](TBack_Testing_Info& info) { shown = &info; };
  dialogs.AnswerModal(Drive<TWWPD_NN_BT>([&](TWWPD_NN_BT& editor) {
    TBack_Testing_Info& info = *editor.Info;
    TBT_Model_Info m;
    m.Name = "sun.hyp";
    m.TrainingSteps = 50;
    m.HiddenNeurons = 3;
    info.Models.push_back(m);
    info.Outputs.push_back(
        std::make_unique<TStockEventStruct>(table, frame.Model->TimeAxis, UpDown(1.0)));
    TBT_Criterion c;
    c.BarsAfterLbc = 5;
    info.Criteria.push_back(c);
    // Brings the editor in line with the records pushed directly into its scenario. The controls
    // are set after this call, so that a refresh cannot put older values over them.
    editor.Refresh();
    editor.SpinEdit1->setValue(2);
    editor.ComboBox1->setCurrentIndex(0);
    editor.Edit1->setText("Frame run");
    editor.Timer1Timer();
    EXPECT_TRUE(editor.BitBtn1->isEnabled());
    editor.BitBtn1->click();
    return mrOk;
  }));
  frame.CreateEditBackTestingScenario1Click();
  // The editor has to outlive its modal run, because the scenario with its results stays in it and
  // is read from there.
  ASSERT_NE(frame.Editor, nullptr);
  const TBack_Testing_Info& info = *frame.Editor->Info;
  EXPECT_EQ(info.Name, "Frame run");
  for (int j = 0; j <= 2; ++j) EXPECT_EQ(info.State(0, 0, 0, j, 0), 1) << j;
  EXPECT_EQ(shown, frame.Editor->Info.get());
  // A finished run has to give the workspace back as it found it: the LBC where it was, the runner
  // mode at 0, the timer attached and the progress window hidden.
  EXPECT_EQ(profile.Lbc(), lbc);
  EXPECT_EQ(frame.Model->RunnerMode, 0);
  EXPECT_FALSE(frame.TimerDetached);
  EXPECT_FALSE(frame.Progress->isVisible());
  bool best = false;
  for (const platform::ShownDialog& d : dialogs.Shown())
    if (d.text == "The best model sun.hyp is set in your Neural Network!") best = true;
  EXPECT_TRUE(best);
}

TEST_F(BackTestingWindowsTest, IntervalTableMarksMissingCorrelationsAndSelectsTheBestRow) {
  TWWPD_NN_BT_TrainingInt window;
  window.Timer1Timer();
  EXPECT_TRUE(window.BitBtn1->isEnabled());
  TIntervalSearchResult result;
  result.Lengths = {100, 200, 400};
  // Each row holds two values for the single output, the second shown under "LIN Up"; 1e10 marks a
  // missing one. Rows 0 and 2 lack one value each, so only row 1, with 200 bars, can be the best,
  // although row 2 also holds a 0.6.
  result.Rows = {{0.2, 1e10}, {0.6, 0.1}, {1e10, 0.6}};
  window.ShowTrainingIntervalResults(result, {"Up"}, 1.0);
  EXPECT_EQ(window.StringGrid1->columnCount(), 3);
  EXPECT_EQ(FromQt(window.StringGrid1->horizontalHeaderItem(2)->text()), "LIN Up");
  EXPECT_EQ(FromQt(window.StringGrid1->item(0, 2)->text()), "****");
  // Rows of a single value are passed over.
  EXPECT_EQ(window.StringGrid1->currentRow(), 1);
  EXPECT_EQ(window.ChosenLength(), 200);
  EXPECT_EQ(FromQt(window.Panel2->text()), "Training Interval=200 bars");
  // One button serves two stages: once results are shown it no longer starts the search but sets
  // the chosen length.
  EXPECT_EQ(FromQt(window.BitBtn1->text()), "Set Training Int.");
  // The chart takes the first value of each row and keeps 1e10 for the missing one, so its points
  // stay aligned with the rows.
  EXPECT_EQ(window.ChartValues(), (std::vector<double>{0.2, 0.6, 1e10}));
}

TEST_F(BackTestingFrameTest, IntervalSearchTrainsEachLengthAndSetsTheChosenOne) {
  ASSERT_TRUE(frame.Model->AddOutput(UpDown(1.0)));
  ASSERT_EQ(frame.Model->SetInputsFromRequest([] {
    TBT_Model_Info m;
    m.Name = "sun.hyp";
    m.HiddenNeurons = 3;
    return m;
  }()),
            0);
  dialogs.AnswerModal(Drive<TWWPD_NN_BT_TrainingInt>([&](TWWPD_NN_BT_TrainingInt& w) {
    w.SpinEdit1->setValue(50);
    w.SpinEdit2->setValue(5);
    w.SpinEdit3->setValue(100);
    w.SpinEdit4->setValue(20);
    // The first click runs the search and fills the table; the second, after a row is picked,
    // takes that row's length and ends the dialog's work.
    w.BitBtn1->click();
    EXPECT_FALSE(w.StringGrid1->isHidden());
    EXPECT_EQ(w.StringGrid1->rowCount(), 5);
    // LBC bar 200: from 50 bars to 199.
    EXPECT_EQ(FromQt(w.StringGrid1->item(0, 0)->text()).substr(0, 3), "50 ");
    EXPECT_EQ(FromQt(w.StringGrid1->item(4, 0)->text()).substr(0, 4), "199 ");
    // Row 1 is the second of five lengths, so the expected result is computed with the same index,
    // 1, through TrainingIntervalLength().
    w.StringGrid1->setCurrentCell(1, 1);
    w.BitBtn1->click();
    return mrOk;
  }));
  frame.FidingthebestTrainingIntervalfixedLBC1Click();
  EXPECT_EQ(frame.Model->Regime->Kind, kRegimeLastBars);
  EXPECT_EQ(frame.Model->Regime->Bars, TrainingIntervalLength(1, 5, 200, 50));
}

}  // namespace
}  // namespace pendrel::test
