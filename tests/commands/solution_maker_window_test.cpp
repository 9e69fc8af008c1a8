// The Solution Maker as the user reaches it: the main window's "Solutions
// Maker" item, the neural-net library's regime frame, and stand-ins for the
// FAM builder and the standard models library.
#include "scripts/ui/solution_maker_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextBrowser>
#include <filesystem>
#include <string>
#include <vector>

#include "commands/main_window_commands.h"
#include "main_window_fixture.h"
#include "models/neural/ui/training_regime_dialogs.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/shape.h"
#include "platform/text_codec_qt.h"
#include "scripts/script_format.h"
#include "scripts/script_header.h"
#include "scripts/ui/style_editor.h"
#include "shell/criteria_sources.h"
#include "shell/shell_entry_points.h"
#include "shell/solution_style.h"

namespace pendrel {
namespace {

using platform::FromQt;

class SolutionMakerWindowTest : public test::MainWindowTestBase {
 protected:
  void SetUp() override {
    MainWindowTestBase::SetUp();
    std::filesystem::create_directories(dir_.file("Solutions"));
    TForm1& w = Shown();
    LoadHistory(120);
    InstallMainWindowCommands(w);
    RegisterSolutionMaker();
    RegisterStyleEditorRegime();
    RegisterStyleEditor();
    // Stands in for the FAM builder and checks what the Maker hands it: the main window's own
    // table and profile, and -1 for add_to_list. With fam_lines_ empty it returns false, as a
    // builder that produced nothing.
    CriteriaSources().RunFamBuilder = [this](TFindDynamic* table, TPredictorProfile* profile,
                                             TEvList&, int& add_to_list,
                                             std::vector<std::string>* lines) {
      EXPECT_EQ(table, &window_->BarTable());
      EXPECT_EQ(profile, window_->LbcProfile());
      EXPECT_EQ(add_to_list, -1);
      if (lines != nullptr) *lines = fam_lines_;
      return !fam_lines_.empty();
    };
    // An empty library_file_ plays the user cancelling the chooser.
    ShellEntryPoints().ChooseLibraryModel = [this](const QFont&) { return library_file_; };
    CurrentSolutionStyle() = DefaultSolutionStyle();
    // The current style is global, so a known name lets a test tell whether it survived the Maker.
    CurrentSolutionStyle().Name = "Before";
  }

  // topLevelWidgets() returns its list by value, so deleting a window does not disturb the loop.
  void TearDown() override {
    // A Maker a failed test left open is not found by the next one.
    for (QWidget* top : QApplication::topLevelWidgets())
      if (qobject_cast<TWWPD_Make_PD*>(top) != nullptr) delete top;
    MainWindowTestBase::TearDown();
  }

  // The Maker, opened through the main window's menu item.
  QPointer<TWWPD_Make_PD> Open() {
    // The menu item is looked up by object name, so renaming the action breaks the tests that call
    // Open().
    auto* item = window_->findChild<QAction*>("SolutionMaker1");
    EXPECT_NE(item, nullptr);
    if (item == nullptr) return nullptr;
    window_->Timer1Timer();  // the state timer offers the command
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    // trigger() hands back no window, so the Maker is searched for by type. The visibility test
    // passes over one that is closed but not yet freed. The QPointer result turns null once the
    // window is deleted, which the tests use to see it go.
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* maker = qobject_cast<TWWPD_Make_PD*>(top); maker != nullptr && maker->isVisible())
        return maker;
    ADD_FAILURE() << "no Solution Maker shown";
    return nullptr;
  }

  std::vector<std::string> ScriptLines(const std::string& name) {
    std::vector<std::string> lines;
    EXPECT_TRUE(ReadScriptLines(dir_.file("Solutions/" + name), lines));
    return lines;
  }

  platform::TestDialogs dialogs_;
  std::vector<std::string> fam_lines_;
  std::string library_file_;
};

TEST_F(SolutionMakerWindowTest, ModelsKeepTheirLinesAndStyleAndTheStyleComesBack) {
  // This copy is compared three times below: with the summary panel, with the spectrum model that
  // was added first, and with the style after OK.
  const T_PD_All_Options before = CurrentSolutionStyle();
  QPointer<TWWPD_Make_PD> maker = Open();
  ASSERT_TRUE(maker);
  EXPECT_EQ(maker->windowTitle(), "Solution Maker");
  EXPECT_TRUE(maker->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(maker->isModal());
  EXPECT_EQ(FromQt(maker->PanelSummary->text()), ModelSettingsSummary(before.FixedCycles));
  EXPECT_EQ(maker->ShapeColor->BrushColor(), platform::clRed);
  EXPECT_TRUE(maker->CheckBoxEmbed->isChecked());
  // The state of the OK button is refreshed by the timer handler, so the tests call it by hand
  // before they look at the button or click it.
  maker->Timer1Timer();
  EXPECT_FALSE(maker->BitBtnOk->isEnabled()) << "no model yet";

  // A spectrum model under the style current now; then "Spectrum Options"
  // changes the current style.
  maker->EditHeader->setText("Spectrum");
  // The model is added before the options change, so it must hold its own copy of the style. List
  // item 0 and lines[2] are later compared with the old style, not with the one that has 33
  // cycles.
  maker->BitBtnAddModel->click();
  // The handler is only queued here and runs when the click below opens the editor. Its return
  // value stands for the dialog's modal result, which the editor's OK button leaves in a property.
  dialogs_.AnswerModal([](QWidget& w) {
    auto& editor = dynamic_cast<TWWPD_T_Solutions_Options&>(w);
    editor.show();
    EXPECT_FALSE(editor.PageControl1->isTabVisible(0));
    editor.EditStrongest->setValue(33);
    editor.BitBtnOk->click();
    return editor.property("modalResult").toInt();
  });
  maker->BitBtnSpectrumOptions->click();
  ASSERT_EQ(CurrentSolutionStyle().FixedCycles.StrongestCycles, 33);
  EXPECT_EQ(FromQt(maker->PanelSummary->text()),
            ModelSettingsSummary(CurrentSolutionStyle().FixedCycles));

  // Two library models; the library list is cleared between them.
  maker->PageControl1->setCurrentWidget(maker->TabSheetLibrary);
  ASSERT_NE(maker->RegimeFrame, nullptr);
  auto* bars = maker->RegimeFrame->findChild<QSpinBox*>("SpinEdit1");
  auto* units = maker->RegimeFrame->findChild<QSpinBox*>("SpinEdit2");
  ASSERT_TRUE(bars && units);
  EXPECT_EQ(bars->value(), 1000);
  EXPECT_EQ(bars->minimum(), 7);
  EXPECT_EQ(bars->maximum(), 1'000'000);
  EXPECT_EQ(units->value(), 32);
  EXPECT_TRUE(maker->RegimeFrame->findChild<QComboBox*>("ComboBox1")->isHidden());
  EXPECT_TRUE(maker->RegimeFrame->findChild<QWidget*>("Panel2")->isHidden());
  EXPECT_NE(maker->RegimeFrame->findChild<QWidget*>("Panel1")->findChild<QLabel*>(), nullptr);
  EXPECT_EQ(maker->RegimeFrame->findChild<QWidget*>("Panel1")->findChild<QLabel*>()->text(),
            "Training Interval");
  fam_lines_ = {"FAM:SUN,MOON, DYNAMIC,10"};
  maker->BitBtnAddFam->click();
  library_file_ = "a.mdl";
  maker->BitBtnAddLibrary->click();
  ASSERT_EQ(maker->ListBoxLibrary->count(), 2);
  EXPECT_EQ(FromQt(maker->ListBoxLibrary->item(1)->text()), "LIBRARY:a.mdl");
  // Bars and units are set before the model is added and reappear in its script block: 500 as
  // NN_SET_TRAIN_LAST_N_POINTS@500 and 16 as RUN_NN@16.
  bars->setValue(500);
  units->setValue(16);
  maker->EditHeader->setText("First Net");
  maker->SpinEditSteps->setValue(2000);
  // The script holds the colour as a decimal number, so 0x00FF00 is expected below as 65280.
  dialogs_.AnswerColor(0x00FF00);
  maker->BitBtnColor->click();
  maker->BitBtnAddModel->click();
  // The first net must keep its lines after the list is emptied, and the second must start without
  // them. Items 1 and 2 of the model list check both.
  maker->BitBtnClearLines->click();
  library_file_ = "b.mdl";
  maker->BitBtnAddLibrary->click();
  library_file_.clear();
  maker->BitBtnAddLibrary->click();  // cancelled: nothing added
  maker->EditHeader->setText("Second Net");
  maker->BitBtnAddModel->click();
  ASSERT_EQ(maker->Models.size(), 3u);
  ASSERT_EQ(maker->ListBoxModels->count(), 3);
  EXPECT_EQ(FromQt(maker->ListBoxModels->item(0)->text()),
            "Spectrum Model  " + ModelSettingsSummary(before.FixedCycles));
  EXPECT_EQ(FromQt(maker->ListBoxModels->item(1)->text()),
            "Model FAM:SUN,MOON, DYNAMIC,10;LIBRARY:a.mdl;");
  EXPECT_EQ(FromQt(maker->ListBoxModels->item(2)->text()), "Model LIBRARY:b.mdl;");

  maker->CheckBoxEmbed->setChecked(false);
  // Each memo line is followed by one space when the lines are joined, which gives "Line one Line
  // two " with a trailing space.
  maker->Memo1->setPlainText("Line one\nLine two");
  maker->Timer1Timer();
  ASSERT_TRUE(maker->BitBtnOk->isEnabled());
  // Only the base name of the answer is kept. The folder is replaced by Solutions and .txt by .pd,
  // so the file read below is "My Solution.pd".
  dialogs_.AnswerText("/somewhere/else/My Solution.txt");
  maker->BitBtnOk->click();
  test::FreeReleased();
  EXPECT_FALSE(maker) << "OK closes and frees the window";
  EXPECT_EQ(CurrentSolutionStyle(), before) << "the style is put back";

  const std::vector<std::string> lines = ScriptLines("My Solution.pd");
  // Two header lines come first, then a block per model: spectrum at 2 to 8, first net at 9 to 22,
  // second net at 23 to 35. The second net is one line shorter because it has one input line where
  // the first has two.
  ASSERT_EQ(lines.size(), 2u + 7u + 14u + 13u);
  EXPECT_EQ(lines[0], "VARY_TARGET");
  EXPECT_EQ(lines[1], "HTML_Info@Line one Line two ");
  EXPECT_EQ(lines[2], "USE_PD_STYLE:" + AllOptionsToText(before));
  EXPECT_EQ(lines[5], "RunMacro@NN_SET_CAPTION@Spectrum");
  const std::vector<std::string> first(lines.begin() + 9, lines.begin() + 23);
  EXPECT_EQ(first[0], "RunMacro@RUN_NN@16");
  // The "FAM:" prefix is dropped and the rest of the entry goes between the brackets.
  EXPECT_EQ(first[1], "RunMacro@NN_SET_FAM_INPUTS[SUN,MOON, DYNAMIC,10]@Loading the Model");
  EXPECT_EQ(first[2], "RunMacro@NN_ADD_MODEL_FROM_FILE@a.mdl@Loading the Model");
  EXPECT_EQ(first[5], "RunMacro@NN_SET_VISIBLE_COLORS@65280");
  EXPECT_EQ(first[6], "RunMacro@NN_SET_CAPTION@First Net");
  EXPECT_EQ(first[8], "RunMacro@NN_SET_TRAIN_LAST_N_POINTS@500");
  EXPECT_EQ(first[9], "RunMacro@NN_TRAIN@2000@Training Neural Net. Please wait ...");
  const std::vector<std::string> second(lines.begin() + 23, lines.end());
  EXPECT_EQ(second[1], "RunMacro@NN_ADD_MODEL_FROM_FILE@b.mdl@Loading the Model");
  EXPECT_EQ(second[2], "RunMacro@NN_GET_OUTPUTS@Target.out@");
  EXPECT_EQ(second[5], "RunMacro@NN_SET_CAPTION@Second Net");
}

TEST_F(SolutionMakerWindowTest, HtmlDescriptionIsShownAndWrittenAsOneWord) {
  const std::string page = dir_.file("Solutions/desc.htm");
  // The page holds an @, which also separates the fields of a script line, and line breaks, which
  // a one-line entry cannot hold.
  ASSERT_TRUE(platform::WriteFileAtomic(
      page, "<p>Ask me@example.com</p>\r\n<img src=\"http://example.com/x.png\">\r\n"));
  QPointer<TWWPD_Make_PD> maker = Open();
  ASSERT_TRUE(maker);
  // OK stays disabled without a model, so one is added although this test is about the
  // description.
  maker->BitBtnAddModel->click();
  maker->PageControl2->setCurrentIndex(1);
  dialogs_.AnswerText(page);
  maker->BitBtnOpenHtml->click();
  EXPECT_EQ(maker->HtmlFile, page);
  EXPECT_TRUE(maker->WebBrowser1->toPlainText().contains("Ask me@example.com"));
  EXPECT_FALSE(maker->WebBrowser1->openLinks());
  maker->Timer1Timer();
  dialogs_.AnswerText(dir_.file("Solutions/html.pd"));
  maker->BitBtnOk->click();
  test::FreeReleased();
  const std::vector<std::string> lines = ScriptLines("html.pd");
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[1],
            "HTML_Info@<p>Ask meEMAIL_ADD_REPLACEMENTexample.com</p><img "
            "src=\"http://example.com/x.png\">");
  // Reading restores the @ but not the line breaks, so the two tags stay joined.
  TScriptHeader header = ReadScriptHeader(lines);
  EXPECT_EQ(header.HtmlInfo, "<p>Ask me@example.com</p><img src=\"http://example.com/x.png\">")
      << "the reader gives the address back";

  // A forgotten page gives an empty description.
  maker = Open();
  ASSERT_TRUE(maker);
  maker->BitBtnAddModel->click();
  maker->PageControl2->setCurrentIndex(1);
  dialogs_.AnswerText(page);
  maker->BitBtnOpenHtml->click();
  maker->BitBtnClearHtml->click();
  EXPECT_TRUE(maker->HtmlFile.empty());
  EXPECT_TRUE(maker->WebBrowser1->toPlainText().isEmpty());
  maker->Timer1Timer();
  dialogs_.AnswerText(dir_.file("Solutions/none.pd"));
  maker->BitBtnOk->click();
  test::FreeReleased();
  EXPECT_EQ(ScriptLines("none.pd").at(1), "HTML_Info@");
}

TEST_F(SolutionMakerWindowTest, CancelledSaveWritesNothingAndAFailedWriteKeepsTheWindow) {
  QPointer<TWWPD_Make_PD> maker = Open();
  ASSERT_TRUE(maker);
  maker->BitBtnAddModel->click();
  // With no row selected, Delete must leave the list as it is.
  maker->BitBtnDeleteModel->click();  // nothing selected
  EXPECT_EQ(maker->Models.size(), 1u);
  maker->ListBoxModels->setCurrentRow(0);
  maker->BitBtnDeleteModel->click();
  EXPECT_TRUE(maker->Models.empty());
  maker->BitBtnAddModel->click();
  maker->Timer1Timer();

  // The rename fails: a message, nothing written, the window stays.
  platform::SetFailRenameForTests(true);
  // Two answers are queued: the file name for the save dialog and mrOk for the error message that
  // follows.
  dialogs_.AnswerText(dir_.file("Solutions/fail.pd"));
  dialogs_.Answer(platform::mrOk);
  maker->BitBtnOk->click();
  platform::SetFailRenameForTests(false);
  // Released windows are freed first, so a Maker that had wrongly closed would show up as a null
  // pointer in the next check.
  test::FreeReleased();
  ASSERT_TRUE(maker) << "a failed write leaves the Maker open";
  ASSERT_FALSE(dialogs_.Shown().empty());
  EXPECT_EQ(dialogs_.Shown().back().kind, platform::DialogKind::Message);
  EXPECT_NE(dialogs_.Shown().back().text.find("fail.pd"), std::string::npos);
  EXPECT_TRUE(platform::FindFileIgnoringCase(dir_.file("Solutions/fail.pd")).empty());

  // A cancelled save dialog: nothing written, the window closed.
  const auto before = platform::FindFiles(dir_.file("Solutions"), "*.*");
  dialogs_.AnswerText("", platform::mrCancel);
  maker->BitBtnOk->click();
  test::FreeReleased();
  EXPECT_FALSE(maker);
  // Comparing the whole folder listing also catches a stray file under some other name.
  EXPECT_EQ(platform::FindFiles(dir_.file("Solutions"), "*.*"), before);
  EXPECT_EQ(CurrentSolutionStyle().Name, "Before");
}

}  // namespace
}  // namespace pendrel
