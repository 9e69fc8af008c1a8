/*
 * Drives the window in which a solution script and its run options are chosen. The tests fill the
 * Solutions folder with small scripts, then either build the window directly and look at its
 * widgets, or queue a modal handler and check the TSolutionChoice that comes back. Selecting a
 * script sets its menu, target page and description, while the timer method decides which buttons
 * are enabled, so tests call it by hand before they rely on a button. A hook set by the fixture
 * catches the target that OK writes.
 */
#include "scripts/ui/open_scenario_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <filesystem>
#include <optional>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/files/program_files.h"
#include "foundation/ui/price_index_frame.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/shape.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "program_state.h"
#include "scripts/script_header.h"
#include "scripts/ui/style_editor.h"
#include "shell/shell_entry_points.h"
#include "shell/solution_style.h"
#include "shell/style_editor_hooks.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

using platform::FromQt;

// A disabled button ignores click(), and the result then stays unset and reads as 0. A test that
// presses OK therefore calls Timer1Timer() first.
int Click(QWidget& w, QPushButton* button) {
  button->click();
  return w.property("modalResult").toInt();
}

// Ends each line with CR LF, the last one included.
std::string Lines(std::initializer_list<const char*> lines) {
  std::string s;
  for (const char* line : lines) s += std::string(line) + "\r\n";
  return s;
}

// Holds what the windows need to outlive them: the table they are given, the scripted dialogs and
// the target caught by the hook.
class OpenScenarioTest : public test::ProgramStateTest {
 protected:
  OpenScenarioTest() {
    // Creating Doc creates the Solutions folder above it as well.
    std::filesystem::create_directories(SolutionsFolder() + "Doc");
    CurrentSolutionStyle().Name = "Now";
    StyleEditorHooks().WriteSolutionsTarget = [this](const TPriceIndexRecord& target) {
      written_ = target;
      return true;
    };
  }
  // ASSERT_TRUE needs a function that returns void. When it fails it leaves this helper, and the
  // test itself goes on.
  void Script(const std::string& name, const std::string& text) {
    ASSERT_TRUE(test::WriteFileBytes(SolutionsFolder() + name, text));
  }
  // Each script stands for one case. a.pd has a menu of three, a model kind and the target page;
  // Line11.PD has its menu one line too late; Multi.PD has a page of its own in Doc; Plain.PD
  // carries its description in the script. notes.txt holds a menu key but has the wrong extension.
  void Fixture() {
    Script("a.pd",
           Lines({"VARIANT_MENU:first@second@third", "USE_MODELS:SPECTRUM", "VARY_TARGET"}));
    Script("Line11.PD",
           Lines({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "VARIANT_MENU:late@menu"}));
    Script("Multi.PD", Lines({"VARIANT_MENU:x@y", "VARIANT_MULTISELECTION", "MODEL_BACK_TESTED"}));
    ASSERT_TRUE(test::WriteFileBytes(SolutionsFolder() + "Doc/Multi.htm", "<p>About Multi</p>"));
    Script("Plain.PD",
           Lines({"VARIANT_MENU:p@q", "VARIANT_MULTISELECTION",
                  "HTML_INFO@mail meEMAIL_ADD_REPLACEMENTexample.org@", "VARIANT_MULTISELECTION"}));
    Script("abcdefghijklmnopqrstu.PD", "");
    Script("notes.txt", "VARIANT_MENU:no");
  }
  // Compares names with their letter case. ADD_FAILURE is used because an ASSERT cannot leave a
  // function that returns a value. Some callers use the result as an index at once, so the name
  // must be one that Fixture() writes.
  int Row(TWWPD_PD_Script_Open& window, const std::string& name) {
    for (int i = 0; i < window.ListBox1->count(); ++i)
      if (FromQt(window.ListBox1->item(i)->text()) == name) return i;
    ADD_FAILURE() << name;
    return -1;
  }
  void Select(TWWPD_PD_Script_Open& window, const std::string& name) {
    window.ListBox1->setCurrentRow(Row(window, name));
    // Setting the row from code sends no click, so the click method is called directly.
    window.ListBox1Click();
  }
  platform::TestDialogs dialogs_;
  TFindDynamic table_;
  std::optional<TPriceIndexRecord> written_;
};

TEST_F(OpenScenarioTest, ListsTheScriptsWithTheirHeaderKeys) {
  Fixture();
  TWWPD_PD_Script_Open window(&table_, nullptr);
  // The Russian captions are converted to code page 1251 to match the bytes that FromQt returns.
  EXPECT_EQ(FromQt(window.windowTitle()), platform::Cp1251(u8"Открыть сценарий Готовых Решений"));
  EXPECT_EQ(FromQt(window.BitBtn2->text()), platform::Cp1251(u8"Отмена"));
  EXPECT_EQ(FromQt(window.ComboBox1->itemText(0)), "Back Testing");
  EXPECT_EQ(FromQt(window.GroupBox1->title()), platform::Cp1251(u8"Сценарии"));
  ASSERT_EQ(window.ListBox1->count(), 5) << "every *.PD whatever its case, nothing else";
  // Scripts() is in the same order as the rows of the list, so a row found by name is an index
  // into both.
  const auto& a = window.Scripts()[static_cast<std::size_t>(Row(window, "a.pd"))];
  EXPECT_EQ(a.Menu, "first@second@third");
  EXPECT_TRUE(a.UsesSpectrum);
  EXPECT_FALSE(a.UsesComposite);
  EXPECT_TRUE(a.VaryTarget);
  // A script without a menu holds a single blank here, not an empty string.
  EXPECT_EQ(window.Scripts()[static_cast<std::size_t>(Row(window, "Line11.PD"))].Menu, " ")
      << "a menu on line 11 is not read";
  EXPECT_TRUE(window.Scripts()[static_cast<std::size_t>(Row(window, "Multi.PD"))].BackTested);
  // 21 characters are drawn as 17 and "..".
  EXPECT_EQ(window.ItemText(Row(window, "abcdefghijklmnopqrstu.PD")), "abcdefghijklmnopq..");
  EXPECT_EQ(window.ItemText(Row(window, "a.pd")), "a.pd");
}

TEST_F(OpenScenarioTest, ShowingAScriptSetsItsMenuTargetPageAndDescription) {
  Fixture();
  TWWPD_PD_Script_Open window(&table_, nullptr);
  window.show();
  Select(window, "a.pd");
  EXPECT_TRUE(window.Shape1->isVisible());
  EXPECT_EQ(window.ComboBoxMenu->count(), 3);
  EXPECT_EQ(window.ComboBoxMenu->currentIndex(), 0);
  EXPECT_EQ(window.CheckListBoxMenu->count(), 3);
  // The tick list is filled and fully ticked even while it is hidden. The variant set returned
  // later is taken from these ticks.
  EXPECT_TRUE(window.CheckListBoxMenu->Checked(2));
  EXPECT_TRUE(window.CheckListBoxMenu->isHidden());
  EXPECT_TRUE(window.TargetPageShown());
  EXPECT_EQ(FromQt(window.StatusBar1->currentMessage()),
            "0 training, 0 testing points are available");
  // No page of its own: the temporary page names the script.
  EXPECT_TRUE(window.ShownPage().empty());
  EXPECT_FALSE(window.BitBtn3->isEnabled());
  // Temp$.htm is written again when a script without its own page is selected: a.pd puts its name
  // there, Plain.PD its own fragment.
  EXPECT_EQ(test::ReadFileBytes(SolutionsFolder() + "Doc/Temp$.htm"),
            "<br><br><h3><center>Pendrel: <font color=red>a.pd</color>");
  // Calling the timer's method directly updates the buttons without waiting for the event loop.
  window.Timer1Timer();
  EXPECT_TRUE(window.BitBtn4->isEnabled());
  EXPECT_TRUE(window.BitBtn1->isEnabled());
  window.CheckBox1->setChecked(true);
  window.Timer1Timer();
  EXPECT_FALSE(window.BitBtn4->isEnabled()) << "no style while step by step";
  EXPECT_TRUE(window.CheckBox2->isEnabled());
  EXPECT_EQ(FromQt(window.Panel5->text()), "Now");

  Select(window, "Line11.PD");
  EXPECT_FALSE(window.Shape1->isVisible());
  EXPECT_FALSE(window.TargetPageShown());
  // The ticked box alone would disable the style button. Clearing it leaves the missing model kind
  // as the reason.
  window.CheckBox1->setChecked(false);
  window.Timer1Timer();
  EXPECT_FALSE(window.BitBtn4->isEnabled()) << "no model kind";

  // The HTML_INFO@ fragment, and the multi-selection list it comes after.
  Select(window, "Plain.PD");
  // The "@" after example.org ends the fragment, and the placeholder inside it becomes "@"
  // afterwards; the other order would cut the text at "mail me".
  EXPECT_EQ(test::ReadFileBytes(SolutionsFolder() + "Doc/Temp$.htm"), "mail me@example.org");
  EXPECT_FALSE(window.CheckListBoxMenu->isHidden());
  EXPECT_TRUE(window.ComboBoxMenu->isHidden());
  EXPECT_NE(FromQt(window.WebBrowser1->toPlainText()).find("mail me@example.org"),
            std::string::npos);

  // A page of its own is shown and can be opened; the list stays single.
  Select(window, "Multi.PD");
  // Multi.PD has the multi-selection key just as Plain.PD does. What differs is the file
  // Doc/Multi.htm.
  EXPECT_TRUE(window.CheckListBoxMenu->isHidden());
  EXPECT_FALSE(window.ShownPage().empty());
  EXPECT_TRUE(window.BitBtn3->isEnabled());
  EXPECT_EQ(FromQt(window.WebBrowser1->toPlainText()), "About Multi");
  std::vector<std::string> opened;
  // The hook takes the place of opening the page, and true reports success. It refers to the local
  // vector, so it must be removed before that vector goes out of scope.
  platform::SetLaunchHookForTests([&](const std::string& what, const std::vector<std::string>&) {
    opened.push_back(what);
    return true;
  });
  window.BitBtn3->click();
  platform::SetLaunchHookForTests(nullptr);
  EXPECT_EQ(opened, std::vector<std::string>{window.ShownPage()});
}

TEST_F(OpenScenarioTest, OkReturnsTheChoiceAndWritesTheTargetWhenItsPageIsShown) {
  Fixture();
  // Registration fills the entry point that is called below, so the choice is made along the path
  // the shell uses.
  RegisterOpenScenario();
  ASSERT_TRUE(ShellEntryPoints().ChooseSolutionScript);
  dialogs_.AnswerModal([](QWidget& w) {
    auto& window = dynamic_cast<TWWPD_PD_Script_Open&>(w);
    window.show();
    EXPECT_EQ(FromQt(window.ListBox1->currentItem()->text()), "a.pd") << "the last script";
    window.ComboBoxMenu->setCurrentIndex(2);
    // Entries 0 and 2 stay ticked. A bitset string starts with the highest bit, so "101" below
    // sets bits 2 and 0, and AllVariantsChecked turns false.
    window.CheckListBoxMenu->SetChecked(1, false);
    window.ComboBox1->setCurrentIndex(1);
    window.CheckBox1->setChecked(true);
    window.CheckBox3->setChecked(true);
    window.SpeedButtonBackGround->click();
    window.Frame_Stock_Index1->KindBox->setCurrentIndex(1);
    window.Timer1Timer();
    return Click(window, window.BitBtn1);
  });
  const TSolutionChoice choice =
      ShellEntryPoints().ChooseSolutionScript("/old/place/A.PD", table_, nullptr);
  // Of "/old/place/A.PD" the file name alone counts, compared without letter case. The result has
  // the Solutions folder and the name as it is on disk.
  EXPECT_EQ(choice.ScriptFile, SolutionsFolder() + "a.pd");
  EXPECT_TRUE(choice.Options.FinalForecast);
  EXPECT_TRUE(choice.Options.StepByStep);
  EXPECT_TRUE(choice.Options.Advisor);
  EXPECT_TRUE(choice.Options.PredictionZones);
  EXPECT_TRUE(choice.Options.Background);
  // The variant number is the index in the combo box, counted from 0, and does not depend on the
  // ticks.
  EXPECT_EQ(choice.Options.VariantNumber, 2);
  EXPECT_EQ(choice.Options.VariantSet, std::bitset<256>("101"));
  EXPECT_FALSE(choice.Options.AllVariantsChecked);
  ASSERT_TRUE(written_.has_value());
  EXPECT_EQ(written_->Kind(), 1);

  // A script without the target page writes none; a page and a
  // multi-selection run with every variant.
  written_.reset();
  dialogs_.AnswerModal([](QWidget& w) {
    auto& window = dynamic_cast<TWWPD_PD_Script_Open&>(w);
    window.show();
    window.Timer1Timer();
    return Click(window, window.BitBtn1);
  });
  const TSolutionChoice multi = OpenScenario("multi.pd", table_, nullptr);
  EXPECT_EQ(multi.ScriptFile, SolutionsFolder() + "Multi.PD");
  EXPECT_TRUE(multi.Options.AllVariantsChecked);
  // The menu "x@y" has two entries, both still ticked, so bits 0 and 1 are set.
  EXPECT_EQ(multi.Options.VariantSet, std::bitset<256>("11"));
  EXPECT_FALSE(written_.has_value());
}

TEST_F(OpenScenarioTest, CancelKeepsTheVariantsAndBackgroundButNoFile) {
  Fixture();
  dialogs_.AnswerModal([](QWidget& w) {
    auto& window = dynamic_cast<TWWPD_PD_Script_Open&>(w);
    window.show();
    window.ComboBoxMenu->setCurrentIndex(1);
    // This button clears all the ticks. Three entries were ticked at the start, and the one set
    // after the click is the single bit in the result.
    window.SpeedButton2->click();
    window.CheckListBoxMenu->SetChecked(0, true);
    window.SpeedButtonBackGround->click();
    window.CheckBox1->setChecked(true);
    return Click(window, window.BitBtn2);
  });
  const TSolutionChoice choice = OpenScenario("A.pd", table_, nullptr);
  // An empty file name is how the caller sees that the window was cancelled, since some options
  // come back filled all the same.
  EXPECT_TRUE(choice.ScriptFile.empty());
  EXPECT_EQ(choice.Options.VariantNumber, 1);
  EXPECT_EQ(choice.Options.VariantSet, std::bitset<256>("1"));
  EXPECT_FALSE(choice.Options.AllVariantsChecked);
  EXPECT_TRUE(choice.Options.Background);
  EXPECT_FALSE(choice.Options.StepByStep) << "the switches come back on OK only";
  EXPECT_FALSE(written_.has_value());
}

TEST_F(OpenScenarioTest, NoScriptsLeavesOkDisabled) {
  dialogs_.AnswerModal([](QWidget& w) {
    auto& window = dynamic_cast<TWWPD_PD_Script_Open&>(w);
    window.show();
    window.Timer1Timer();
    EXPECT_EQ(window.ListBox1->count(), 0);
    EXPECT_FALSE(window.BitBtn1->isEnabled());
    EXPECT_FALSE(window.BitBtn4->isEnabled());
    return Click(window, window.BitBtn2);
  });
  // Fixture() is not called, so the folder has no scripts and the name passed in cannot be found.
  const TSolutionChoice choice = OpenScenario("PD3.PD", table_, nullptr);
  EXPECT_TRUE(choice.ScriptFile.empty());
  // With no script the menu has no entry and its index is -1. A tick list without entries counts
  // as fully checked.
  EXPECT_EQ(choice.Options.VariantNumber, -1);
  EXPECT_TRUE(choice.Options.AllVariantsChecked);
}

TEST_F(OpenScenarioTest, StyleOpensTheEditorOnTheScriptsModelPages) {
  Fixture();
  dialogs_.AnswerModal([](QWidget& w) {
    auto& window = dynamic_cast<TWWPD_PD_Script_Open&>(w);
    window.show();
    window.Timer1Timer();
    window.BitBtn4->click();
    return Click(window, window.BitBtn2);
  });
  // Queued second because the editor opens from inside the first handler, at the click on the
  // style button.
  dialogs_.AnswerModal([](QWidget& w) {
    auto& editor = dynamic_cast<TWWPD_T_Solutions_Options&>(w);
    editor.show();
    EXPECT_FALSE(editor.PageControl1->isTabVisible(0));
    EXPECT_TRUE(editor.PageControl1->isTabVisible(1));
    EXPECT_FALSE(editor.BitBtnAdd->isHidden()) << "not restricted";
    return Click(editor, editor.BitBtnCancel);
  });
  OpenScenario("a.pd", table_, nullptr);
  // Shows that both handlers ran. If the editor had not opened, its handler would still be waiting
  // and its checks would have been skipped without a failure.
  EXPECT_EQ(dialogs_.Pending(), 0u);
}

}  // namespace
}  // namespace pendrel
