/*
 * Drives the charting panel through its buttons, list and spin boxes, and checks the effect on the
 * figures of a TTime_Set and on the program's options. A hook stands in for the figure editor and
 * records which figure it was given and how large the group was. Figures are added to the history
 * first and then announced by a broadcast, after which the list is expected to match. Answers to
 * dialogs are queued in TestDialogs before the click that opens the dialog.
 */
#include "figures/ui/charting_panel.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include "figures/charting_options.h"
#include "figures/figure_services.h"
#include "figures/primitive.h"
#include "foundation/program/notifications.h"
#include "foundation/program/program_flags.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "price/files/task_file.h"
#include "price/history/price_history.h"
#include "program_state.h"

namespace pendrel {
namespace {

class ChartingPanelTest : public test::ProgramStateTest {
 protected:
  void SetUp() override {
    RegisterFigureServices();
    panel_.SetTimeSet(&history_);
    TWW_Primitive_Panel::SetFigureEditorHook(
        [this](TPrimitive& f, const std::vector<TPrimitive*>& group, QWidget*, double, double) {
          // Addresses are kept, not copies, so a test can tell exactly which figure was passed to
          // the editor.
          edited_.push_back(&f);
          group_size_ = group.size();
        });
  }
  // The hook is static and captures this, so it must be cleared before the fixture goes away, or a
  // later call would reach a destroyed object.
  void TearDown() override { TWW_Primitive_Panel::SetFigureEditorHook(nullptr); }
  // Builds a complete figure with anchors (10, 1) and (30, 2) and hands it to the history, which
  // owns it from then on. The returned reference survives later additions because the figure
  // itself stays in place on the heap, but not its deletion.
  TPrimitive& Add(int kind, int sub_kind) {
    auto f = std::make_unique<TPrimitive>(kind, 0, &history_, static_cast<std::uint8_t>(sub_kind));
    f->t_min = 10, f->t_max = 30, f->price_min = 1, f->price_max = 2;
    f->ClickProceessed = f->ClickCount;
    TPrimitive& raw = *f;
    history_.AddPrimitive(std::move(f));
    BroadcastToForms(kFiguresChangedMessage, 0, 0);  // as the main window does
    return raw;
  }
  // The cast is unchecked and holds because these tests put only TPrimitive objects into the
  // history. An index is good only until a figure is deleted.
  const TPrimitive& Figure(std::size_t i) const {
    return static_cast<const TPrimitive&>(*history_.Primitives()[i]);
  }
  void Select(int row) { panel_.ListBox1->setCurrentRow(row); }

  // Declared before the panel so that it is destroyed after it; the panel holds its address.
  TTime_Set history_{10, 1.0};
  TWW_Primitive_Panel panel_;
  std::vector<TPrimitive*> edited_;
  // Starts at a number no test expects, so a hook that never ran cannot pass for a real group.
  std::size_t group_size_ = 99;
};

TEST_F(ChartingPanelTest, EmptyHistoryLeavesEverythingIdle) {
  EXPECT_EQ(panel_.windowTitle(), "Charting Panel");
  EXPECT_EQ(panel_.ListBox1->count(), 0);
  EXPECT_FALSE(panel_.BitBtn2->isEnabled());
  EXPECT_FALSE(panel_.BitBtn3->isEnabled());
  EXPECT_EQ(panel_.SpeedButton1->toolTip(), "Delete ");
  // Buttons clicked with no figure selected must neither change the history nor open the editor.
  panel_.SpeedButton1->click();
  panel_.SpeedButton4->click();
  panel_.SpeedButton3->click();
  EXPECT_TRUE(history_.Primitives().empty());
  EXPECT_TRUE(edited_.empty());
  EXPECT_EQ(panel_.DrawingMode(), TDrawingMode::Free);
}

TEST_F(ChartingPanelTest, ListFollowsTheFiguresAndTheCheckMarkShowsOrHides) {
  Add(0, 0);
  Add(13, 101);
  ASSERT_EQ(panel_.ListBox1->count(), 2);
  EXPECT_EQ(panel_.ListBox1->ItemText(1), Figure(1).Caption());
  EXPECT_TRUE(panel_.ListBox1->Checked(0));
  // Taking the check mark off only clears Use; the figure stays in the history and in the list.
  panel_.ListBox1->SetChecked(0, false);
  EXPECT_FALSE(Figure(0).Use);
  EXPECT_EQ(panel_.ListBox1->count(), 2);

  Select(1);
  EXPECT_TRUE(panel_.BitBtn3->isEnabled());  // a time-interval bar
  Select(0);
  EXPECT_FALSE(panel_.BitBtn3->isEnabled());
  panel_.SpeedButton1->click();  // Delete
  ASSERT_EQ(history_.Primitives().size(), 1u);
  // The second figure has moved up to index 0, and its sub-kind 101 proves that the selected one
  // was deleted.
  EXPECT_EQ(Figure(0).Cycle_Kind, 101);
  panel_.SpeedButton2->click();  // Clear
  EXPECT_TRUE(history_.Primitives().empty());
  EXPECT_EQ(panel_.ListBox1->count(), 0);
}

TEST_F(ChartingPanelTest, TwoDimensionalGroupLeavesOutTheAngleSeparation) {
  // An angle separation alone enables the button, yet the click finds no figure for the group and
  // opens nothing.
  Add(23, 17);  // planetary angle separation
  EXPECT_TRUE(panel_.BitBtn2->isEnabled());
  panel_.BitBtn2->click();
  EXPECT_TRUE(edited_.empty());

  TPrimitive& distance = Add(23, 18);
  Add(23, 9);
  panel_.BitBtn2->click();
  // Of the three figures, 23/18 and 23/9 form the group, and the editor opens once, on the first
  // of them.
  ASSERT_EQ(edited_.size(), 1u);
  EXPECT_EQ(edited_[0], &distance);
  EXPECT_EQ(group_size_, 2u);
}

TEST_F(ChartingPanelTest, CopyOfALockedFigureIsLockedAndListed) {
  Add(0, 0).Locked = true;
  Select(0);
  panel_.SpeedButton4->click();
  ASSERT_EQ(history_.Primitives().size(), 2u);
  EXPECT_TRUE(Figure(1).Locked);
  EXPECT_EQ(Figure(1).t_max, Figure(0).t_max);
  EXPECT_EQ(panel_.ListBox1->count(), 2);

  panel_.SpeedButton6->click();  // Unlock All
  EXPECT_FALSE(Figure(0).Locked || Figure(1).Locked);
  panel_.SpeedButton5->click();  // Lock All
  EXPECT_TRUE(Figure(0).Locked && Figure(1).Locked);
}

// Opening adds to the figures already there instead of replacing them: 2 at the start, 2 from each
// of two loads and none from the cancelled one make 6. The last is the second figure of the second
// load, hence Counter_Kind 18.
TEST_F(ChartingPanelTest, OpenAddsTheFileFiguresAndSaveWritesACht) {
  Add(0, 0);
  Add(23, 18);
  platform::TestDialogs dialogs;
  dialogs.AnswerText(dir_.file("figures.txt"));  // saved as .cht
  panel_.SpeedButton8->click();
  dialogs.AnswerText(dir_.file("figures.cht"));
  panel_.SpeedButton7->click();
  dialogs.AnswerText(dir_.file("figures.cht"));
  panel_.SpeedButton7->click();
  dialogs.Answer(platform::mrCancel);
  panel_.SpeedButton7->click();
  EXPECT_EQ(history_.Primitives().size(), 6u);
  EXPECT_EQ(panel_.ListBox1->count(), 6);
  EXPECT_EQ(Figure(5).Counter_Kind, 18);
}

TEST_F(ChartingPanelTest, HarmonicOfATimeIntervalBar) {
  Add(13, 101);
  Select(0);
  platform::TestDialogs dialogs;
  // The three answers are used in order, one per click. Cancel must win over a valid number, and
  // neither 0 nor a word can divide the interval.
  dialogs.AnswerText("2", platform::mrCancel);  // Cancel adds nothing
  dialogs.AnswerText("0");
  dialogs.AnswerText("two");
  for (int i = 0; i < 3; ++i) panel_.BitBtn3->click();
  EXPECT_EQ(history_.Primitives().size(), 1u);
  EXPECT_TRUE(edited_.empty());

  dialogs.AnswerText("2");
  panel_.BitBtn3->click();
  ASSERT_EQ(history_.Primitives().size(), 2u);
  // The second harmonic keeps the start and halves the length: 30 - 10 = 20, so the new bar runs
  // from 10 to 20.
  EXPECT_EQ(Figure(1).t_min, 10);
  EXPECT_EQ(Figure(1).t_max, 20);
  ASSERT_EQ(edited_.size(), 1u);
  EXPECT_EQ(edited_[0], &Figure(1));
  ASSERT_FALSE(dialogs.Shown().empty());
  EXPECT_EQ(dialogs.Shown().back().caption, "Harmonic");
  EXPECT_EQ(dialogs.Shown().back().text, "Input Harmonic");
}

TEST_F(ChartingPanelTest, OptionControlsWriteTheirOptions) {
  panel_.LoadOptions();
  EXPECT_EQ(panel_.SpinEdit3->value(), ChartingOptions().Primitive_Metka_Radius);
  panel_.SpinEdit1->setValue(17);
  panel_.SpinEdit5->setValue(42);
  // The values arrive without any OK or apply step. The two spin boxes write to different places,
  // one to Program() and one to ChartingOptions().
  EXPECT_EQ(Program().PrimitivePickRadius, 17);
  EXPECT_EQ(ChartingOptions().PD_Critical_X_Cycles_For_Angle_Presentation, 42);
  platform::TestDialogs dialogs;
  dialogs.AnswerColor(0x123456);
  panel_.BitBtn1->click();
  EXPECT_EQ(ChartingOptions().Primitive_Metka_Color1, 0x123456);
  panel_.SpeedButton10->click();
  EXPECT_EQ(panel_.DrawingMode(), TDrawingMode::Up45);
}

}  // namespace
}  // namespace pendrel
