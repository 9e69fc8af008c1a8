/*
 * Runs the fast solution dialog through scripted answers and checks what comes out of it: the
 * target, the current style and the manual flag. Each test first queues a handler and then opens
 * the dialog; the handler works the controls and returns the result of the button it clicked. A
 * hook set by the fixture catches the target, so a test can tell whether one was written and
 * which.
 */
#include "scripts/ui/fast_solution_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <filesystem>
#include <optional>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/files/settings_file.h"
#include "foundation/ui/price_index_frame.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"
#include "price/indicators/indicator_settings.h"
#include "program_state.h"
#include "scripts/script_header.h"
#include "scripts/ui/style_editor.h"
#include "shell/shell_entry_points.h"
#include "shell/solution_style.h"
#include "shell/style_editor_hooks.h"

namespace pendrel {
namespace {

using platform::FromQt;

// The result is read after the click because the button's handler sets it on the dialog. The
// caller returns it as the answer of the modal call; a property that was not set reads as 0.
int Click(QWidget& w, QPushButton* button) {
  button->click();
  return w.property("modalResult").toInt();
}

class FastSolutionTest : public test::ProgramStateTest {
 protected:
  FastSolutionTest() {
    std::filesystem::create_directories(SolutionsFolder());
    CurrentSolutionStyle() = DefaultSolutionStyle();
    // A name other than the default's shows that the dialog's panel takes its text from the
    // current style.
    CurrentSolutionStyle().Name = "Now";
    // The hook holds a pointer to this fixture, so it must not be called once the test object is
    // gone.
    StyleEditorHooks().WriteSolutionsTarget = [this](const TPriceIndexRecord& target) {
      written_ = target;
      return true;
    };
  }
  platform::TestDialogs dialogs_;
  TFindDynamic table_;
  // Empty until the hook runs, so has_value() tells whether a target was written.
  std::optional<TPriceIndexRecord> written_;
};

TEST_F(FastSolutionTest, OkWritesTheFramesTargetAndCancelWritesNothing) {
  const TPriceIndexRecord start = DefaultPriceIndex();
  for (const bool ok : {false, true}) {
    // Both passes share one fixture, so a target left from one pass must not count in the next.
    written_.reset();
    dialogs_.AnswerModal([ok, start](QWidget& w) {
      auto& dialog = dynamic_cast<TWWPD_Fast_Solution&>(w);
      dialog.show();
      EXPECT_EQ(dialog.windowTitle(), "Fast Solution");
      // Without "Target.out" the program's default target is shown.
      EXPECT_EQ(dialog.Target, start);
      TPriceIndexRecord shown = start;
      dialog.Frame_Stock_Index1->SaveIndex(shown);
      EXPECT_EQ(shown, start);
      EXPECT_EQ(FromQt(dialog.PanelStyle->text()), "Now");
      EXPECT_EQ(dialog.Frame_Stock_Index1->SelectorKinds().size(), 13u)
          << "every kind of 0..72 the frame knows";
      // OK has to write this choice as kind 2, while Cancel after the same change has to leave
      // written_ empty.
      dialog.Frame_Stock_Index1->KindBox->setCurrentIndex(2);
      return Click(dialog, ok ? dialog.BitBtn1 : dialog.BitBtn2);
    });
    // The box is not shown in this test, so the flag must come back false from both OK and Cancel.
    bool manual = true;
    EXPECT_EQ(ExecuteFastSolutionDialog(&table_, 1, manual, false), ok);
    EXPECT_FALSE(manual);
    EXPECT_EQ(written_.has_value(), ok);
    if (ok) {
      EXPECT_EQ(written_->Kind(), 2);
    }
  }
}

TEST_F(FastSolutionTest, TargetFileIsShownWhenThere) {
  TPriceIndexRecord file_target = DefaultPriceIndex();
  // These values differ from the default target, so the comparison fails if the file is ignored.
  // UpdateFile has to run before the dialog opens, or there is no file to find.
  file_target.SetKind(kIndexMovingAverage);
  file_target.SetMaWindow(21);
  TSpecIniFile ini(SolutionsFolder() + "Target.out");
  WriteIndicatorSettings(ini, "OUTPUT0", file_target);
  ASSERT_TRUE(ini.UpdateFile());
  dialogs_.AnswerModal([&](QWidget& w) {
    auto& dialog = dynamic_cast<TWWPD_Fast_Solution&>(w);
    dialog.show();
    EXPECT_EQ(dialog.Target, file_target);
    return Click(dialog, dialog.BitBtn2);
  });
  bool manual = false;
  ExecuteFastSolutionDialog(&table_, 2, manual, true);
}

TEST_F(FastSolutionTest, ManualFlagFollowsTheBoxOnlyWhenShown) {
  struct Case {
    bool shown;
    bool ticked;
    bool ok;
    bool flag;
  };
  // In the second row the dialog is cancelled and still hands back the tick. In the last two the
  // box is hidden, and the flag is false although the box is ticked.
  const Case cases[] = {{true, true, true, true},
                        {true, true, false, true},
                        {true, false, true, false},
                        {false, true, true, false},
                        {false, true, false, false}};
  for (const Case& c : cases) {
    dialogs_.AnswerModal([c](QWidget& w) {
      auto& dialog = dynamic_cast<TWWPD_Fast_Solution&>(w);
      dialog.show();
      EXPECT_EQ(dialog.CheckBoxManually->isVisible(), c.shown);
      dialog.CheckBoxManually->setChecked(c.ticked);
      return Click(dialog, c.ok ? dialog.BitBtn1 : dialog.BitBtn2);
    });
    // The flag starts as the opposite of the expected value, so a call that left it alone would
    // fail.
    bool manual = !c.flag;
    ExecuteFastSolutionDialog(&table_, 2, manual, c.shown);
    EXPECT_EQ(manual, c.flag) << c.shown << c.ticked << c.ok;
  }
}

TEST_F(FastSolutionTest, StyleChosenInTheEditorStaysAfterCancel) {
  RegisterFastSolutionDialog();
  ASSERT_TRUE(ShellEntryPoints().ChooseFastSolution);
  // The handlers are used in the order they are queued. The style button opens the editor while
  // this first handler is still running, so the editor's handler must be queued before the call
  // below starts.
  dialogs_.AnswerModal([](QWidget& w) {
    auto& dialog = dynamic_cast<TWWPD_Fast_Solution&>(w);
    dialog.show();
    dialog.BitBtnStyle->click();
    EXPECT_EQ(FromQt(dialog.PanelStyle->text()), "Now");
    return Click(dialog, dialog.BitBtn2);
  });
  dialogs_.AnswerModal([](QWidget& w) {
    auto& editor = dynamic_cast<TWWPD_T_Solutions_Options&>(w);
    editor.show();
    // The dialog's kind is the page shown.
    EXPECT_TRUE(editor.PageControl1->isTabVisible(1));
    EXPECT_FALSE(editor.PageControl1->isTabVisible(0));
    // The editor's OK puts the 12 into the current style, and the dialog's Cancel afterwards does
    // not take it back.
    editor.EditStrongest->setValue(12);
    return Click(editor, editor.BitBtnOk);
  });
  bool manual = false;
  EXPECT_FALSE(ShellEntryPoints().ChooseFastSolution(&table_, 2, manual, false));
  EXPECT_EQ(CurrentSolutionStyle().FixedCycles.StrongestCycles, 12);
  EXPECT_FALSE(written_.has_value());
}

TEST_F(FastSolutionTest, TargetThatCannotBeWrittenKeepsTheDialogOpen) {
  StyleEditorHooks().WriteSolutionsTarget = [](const TPriceIndexRecord&) { return false; };
  dialogs_.AnswerModal([this](QWidget& w) {
    auto& dialog = dynamic_cast<TWWPD_Fast_Solution&>(w);
    dialog.show();
    // The failed write must leave the dialog open with a message on top, so this click gives no
    // answer yet. The Cancel click below is what ends the modal call.
    dialog.BitBtn1->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialogs_.Shown().back().kind, platform::DialogKind::Message);
    return Click(dialog, dialog.BitBtn2);
  });
  bool manual = false;
  EXPECT_FALSE(ExecuteFastSolutionDialog(&table_, 1, manual, false));
}

}  // namespace
}  // namespace pendrel
