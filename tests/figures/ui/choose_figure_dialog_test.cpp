/*
 * Drives ChooseFigure through TestDialogs, whose AnswerModal callback stands in for the user while
 * the list is open. The fixture fills figures and captions in step, so a row of the list is also
 * an index into figures_. The tests compare the Use flags before, during and after the modal call,
 * along with the result: the selected row on mrOk, -1 on mrCancel. The last test reaches the
 * dialog through the figure services once it is registered there.
 */
#include "figures/ui/choose_figure_dialog.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QListWidget>
#include <memory>

#include "figures/figure_services.h"
#include "figures/primitive.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "program_state.h"

namespace pendrel {
namespace {

class RepaintListener : public TForm {
 public:
  bool UserMessage(int message, std::intptr_t, std::intptr_t) override {
    if (message == kRepaintChartMessage) ++received;
    return message == kRepaintChartMessage;
  }
  int received = 0;
};

class ChooseFigureTest : public test::ProgramStateTest {
 protected:
  void Make(int n) {
    for (int i = 0; i < n; ++i) {
      owned_.push_back(std::make_unique<TPrimitive>(0, 0, nullptr, 0));
      figures_.push_back(owned_.back().get());
      captions_.push_back("Figure " + std::to_string(i));
    }
  }
  // Returns a copy of the flags, so a snapshot taken while the dialog is open can still be
  // compared after they change back.
  std::vector<bool> Shown() const {
    std::vector<bool> use;
    for (const TPrimitiveAbstract* f : figures_) use.push_back(f->Use);
    return use;
  }
  // Owns the figures that figures_ points to. Each sits in its own allocation, so the pointers
  // stay good when this vector grows.
  std::vector<std::unique_ptr<TPrimitive>> owned_;
  std::vector<TPrimitiveAbstract*> figures_;
  std::vector<std::string> captions_;
};

TEST_F(ChooseFigureTest, PreviewsTheSelectedFigureAndPutsTheFlagsBack) {
  Make(3);
  figures_[1]->Use = false;  // hidden before the list opens
  RepaintListener listener;
  platform::TestDialogs dialogs;
  std::vector<bool> while_first, while_second;
  dialogs.AnswerModal([&](QWidget& w) {
    auto& form = static_cast<TWWA_T_Set_Primitive&>(w);
    EXPECT_EQ(form.windowTitle(), "Choose Figure");
    EXPECT_EQ(form.size(), QSize(322, 160));
    EXPECT_EQ(form.ListBox1->count(), 3);
    EXPECT_EQ(form.ListBox1->item(2)->text(), "Figure 2");
    // Row 0 is already selected when the form opens, so figure 0 is previewed without a click.
    while_first = Shown();
    form.ListBox1->setCurrentRow(1);
    while_second = Shown();
    return platform::mrOk;
  });
  EXPECT_EQ(ChooseFigure(captions_, figures_), 1);
  EXPECT_EQ(while_first, (std::vector<bool>{true, false, false}));
  EXPECT_EQ(while_second, (std::vector<bool>{false, true, false}));
  // Figure 1 was chosen, yet it is hidden again: the preview leaves no trace in the flags,
  // whatever the answer.
  EXPECT_EQ(Shown(), (std::vector<bool>{true, false, true}));
  EXPECT_GE(listener.received, 3);  // shown, clicked, closed
}

TEST_F(ChooseFigureTest, CancelGivesNoneAndEveryFlagBack) {
  // Beyond 256 lines too.
  Make(300);
  // Hides 0, 3, 6 and so on up to 297, so neither "all shown" nor "all hidden" would pass as a
  // correct restore.
  for (std::size_t i = 0; i < figures_.size(); i += 3) figures_[i]->Use = false;
  const std::vector<bool> before = Shown();
  platform::TestDialogs dialogs;
  dialogs.AnswerModal([](QWidget& w) {
    static_cast<TWWA_T_Set_Primitive&>(w).ListBox1->setCurrentRow(280);
    return platform::mrCancel;
  });
  EXPECT_EQ(ChooseFigure(captions_, figures_), -1);
  EXPECT_EQ(Shown(), before);
}

TEST_F(ChooseFigureTest, ThePointerGoesBack) {
  Make(2);
  QCursor::setPos(50, 60);
  // Some platforms ignore setPos, and the check at the end would then say nothing about
  // ChooseFigure.
  if (QCursor::pos() != QPoint(50, 60)) GTEST_SKIP() << "this platform does not move the pointer";
  platform::TestDialogs dialogs;
  dialogs.AnswerModal([](QWidget&) {
    QCursor::setPos(200, 210);
    return platform::mrOk;
  });
  ChooseFigure(captions_, figures_);
  EXPECT_EQ(QCursor::pos(), QPoint(50, 60));
}

TEST_F(ChooseFigureTest, RegisteredAsThePickingChoice) {
  Make(2);
  RegisterFigureServices();
  RegisterChooseFigureDialog();
  platform::TestDialogs dialogs;
  dialogs.AnswerModal([](QWidget& w) {
    static_cast<TWWA_T_Set_Primitive&>(w).ListBox1->setCurrentRow(1);
    return platform::mrOk;
  });
  EXPECT_EQ(FigureServices()->ChooseFigure(captions_, figures_), 1);
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  // The recorded caption is the form's class name, not its window title "Choose Figure".
  EXPECT_EQ(dialogs.Shown()[0].caption, "TWWA_T_Set_Primitive");
  SetChooseFigureHook(nullptr);
}

}  // namespace
}  // namespace pendrel
