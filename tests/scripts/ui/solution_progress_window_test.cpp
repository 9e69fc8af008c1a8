/*
 * Exercises the progress window of a running solution: its stage list, mode panel, break, pause
 * and opacity. The fixture owns the main break flag that the window points to and puts a counter
 * in place of the queue pump. Tests then press buttons or call the timer handler directly, and
 * read the result from the flags, the pump count and the visible controls.
 */
#include "scripts/ui/solution_progress_window.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <memory>

#include "foundation/program/program_flags.h"
#include "platform/canvas.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"
#include "program_state.h"

namespace pendrel {
namespace {

class ProgressWindowTest : public test::ProgramStateTest {
 protected:
  void SetUp() override {
    SolutionQueuePump() = [this] { ++pumps_; };
    window_ = std::make_unique<TWWPD_T_Solutions>();
    window_->MainBreak = &main_break_;
  }
  // Declared before window_, so it is destroyed after the window that holds its address.
  bool main_break_ = false;
  int pumps_ = 0;
  std::unique_ptr<TWWPD_T_Solutions> window_;
};

TEST_F(ProgressWindowTest, CaptionsAndLooks) {
  TWWPD_T_Solutions& w = *window_;
  EXPECT_EQ(w.BitBtn1->text(), platform::ToQt(platform::Cp1251(u8"Прервать")));
  EXPECT_EQ(w.BitBtn2->text(), platform::ToQt(platform::Cp1251(u8"Продолжить")));
  EXPECT_EQ(w.BitBtn3->text(), platform::ToQt(platform::Cp1251(u8"Справка")));
  EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_EQ(w.Timer1->Interval(), 300);

  struct Case {
    const char* label;
    int item;
    // The numbers keep red in the low byte, so 0x0000FF is the red ground of the current item.
    // With stage 1 current, item 0 counts as done and item 2 as still to come.
    TStageItemLook look;
  } cases[] = {
      {"done", 0, {0x808000, 0xD3DEFF, false, 0}},
      {"current", 1, {0x00FFFF, 0x0000FF, true, 1}},
      {"to come", 2, {0x000000, 0xFFFFFF, false, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const TStageItemLook look = StageItemLook(c.item, 1);
    EXPECT_EQ(look.Text, c.look.Text);
    EXPECT_EQ(look.Back, c.look.Back);
    EXPECT_EQ(look.Bold, c.look.Bold);
    EXPECT_EQ(look.Image, c.look.Image);
  }

  // The list as drawn: the current item on red, the others on their own
  // grounds, 17 pixels each.
  for (const char* stage : {"One", "Two", "Three"}) w.AddStage(stage);
  w.SetStage("One");
  // An empty stage name neither moves the current index nor enters the history.
  w.SetStage("");
  w.SetStage("Two");
  EXPECT_EQ(w.CurrentIndex, 1);
  EXPECT_EQ(w.History, (std::vector<std::string>{"One", "Two"}));
  EXPECT_EQ(w.ListBox1->currentRow(), 1);
  w.resize(300, 300);
  w.show();
  const QImage image = w.ListBox1->viewport()->grab().toImage();
  // Sampled near the right edge, where the short captions do not reach and only the ground is
  // painted.
  const int x = w.ListBox1->viewport()->width() - 4;
  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    const QRect r = w.ListBox1->visualItemRect(w.ListBox1->item(row));
    EXPECT_EQ(r.height(), 17);
    EXPECT_EQ(image.pixelColor(x, r.center().y()), platform::ToQColor(StageItemLook(row, 1).Back));
  }
}

TEST_F(ProgressWindowTest, ModePanel) {
  window_->SetMode(false);
  EXPECT_EQ(window_->Panel1->text(), "Back Testing Mode");
  EXPECT_EQ(window_->Panel1->palette().color(QPalette::Window), QColor(0, 0, 255));
  EXPECT_EQ(window_->Panel1->palette().color(QPalette::WindowText), QColor(255, 255, 255));
  window_->SetMode(true);
  EXPECT_EQ(window_->Panel1->text(), "Final Forecast Mode");
  EXPECT_EQ(window_->Panel1->palette().color(QPalette::Window), QColor(255, 0, 0));
  EXPECT_EQ(window_->Panel1->palette().color(QPalette::WindowText), QColor(255, 255, 0));
}

TEST_F(ProgressWindowTest, BreakReachesTheWorkingWindowOnlyWhileItLives) {
  bool module_break = false;
  auto owner = std::make_unique<QObject>();
  // The module's flag is tied to the life of its owner object, because the window only borrows the
  // pointer.
  window_->SetModuleBreak(owner.get(), &module_break);
  window_->Paused = true;
  window_->BitBtn1->click();
  EXPECT_TRUE(main_break_);
  EXPECT_TRUE(module_break);
  EXPECT_FALSE(window_->Paused);
  EXPECT_EQ(pumps_, 1);

  // The owner is freed: Break writes nowhere but into the main flag.
  module_break = false;
  main_break_ = false;
  owner.reset();
  EXPECT_EQ(window_->ModuleBreak(), nullptr);
  window_->BitBtn1->click();
  EXPECT_TRUE(main_break_);
  EXPECT_FALSE(module_break);
}

TEST_F(ProgressWindowTest, ClosingIsBreak) {
  window_->show();
  window_->Paused = true;
  // The close is refused and the window hides itself instead, so the object stays usable for the
  // next stage.
  EXPECT_FALSE(window_->close());
  EXPECT_TRUE(main_break_);
  EXPECT_FALSE(window_->Paused);
  EXPECT_FALSE(window_->isVisible());
  // Break's pump and the close's own.
  EXPECT_EQ(pumps_, 2);
}

TEST_F(ProgressWindowTest, PausesWaitForContinueFourPassesARound) {
  TWWPD_T_Solutions& w = *window_;
  w.Paused = true;
  w.HelpPage = "step1.htm";
  w.show();
  w.Timer1Timer();
  EXPECT_TRUE(w.BitBtn2->isVisible());
  EXPECT_TRUE(w.BitBtn3->isVisible());
  SolutionQueuePump() = [&] {
    // Passes 1 to 4 are the first round. The click on pass 6 calls this hook again as pass 7,
    // which the exact comparison keeps from clicking twice. Passes 8 and 9 finish the second
    // round, as the pause is looked at only between rounds.
    if (++pumps_ == 6) w.BitBtn2->click();
  };
  w.WaitForContinue();
  // Two rounds of four passes, and Continue's own pump inside the second.
  EXPECT_EQ(pumps_, 9);
  EXPECT_FALSE(w.Paused);
  w.HelpPage.clear();
  w.Timer1Timer();
  EXPECT_FALSE(w.BitBtn2->isVisible());
  EXPECT_FALSE(w.BitBtn3->isVisible());
  EXPECT_TRUE(w.isVisible());
  // A break set elsewhere hides the window at the next tick.
  main_break_ = true;
  w.Timer1Timer();
  EXPECT_FALSE(w.isVisible());
}

TEST_F(ProgressWindowTest, SeeThroughInTheBackground) {
  Program().ProgramMinimized = true;
  window_->show();
  EXPECT_NEAR(window_->windowOpacity(), 180.0 / 255.0, 0.01);
  // Hidden and shown again, so that the changed flag is taken up on showing.
  window_->hide();
  Program().ProgramMinimized = false;
  window_->show();
  EXPECT_EQ(window_->windowOpacity(), 1.0);
}

}  // namespace
}  // namespace pendrel
