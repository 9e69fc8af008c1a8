/*
 * Checks the progress windows and the remaining-time text against a clock that moves only when a
 * test advances it. The program-wide functions ShowProgress and SetProgress act on one shared
 * window, which CreateProgressWindow replaces, so the fixture makes a new one before and after
 * each of its tests. Abort state, the minimized flag, the wait estimate and an optional second
 * gauge are shared too, and the tests follow how one call changes what a later call shows. The
 * last two tests check the estimate by itself, without a window.
 */
#include "foundation/ui/progress_windows.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/program/main_window_controls.h"
#include "foundation/program/program_flags.h"
#include "foundation/time/wait_estimate.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"

namespace {

// The main window's side-panel gauge as the progress window sees it.
class TFakeGauge : public pendrel::TProgressGaugeRef {
 public:
  void SetVisible(bool v) override { visible = v; }
  void SetProgress(std::int32_t p) override { percent = p; }
  bool visible = false;
  // No progress call here passes -1, so this value means that SetProgress has not been called.
  std::int32_t percent = -1;
};

// Records the notifications it receives.
class TListener : public TForm {
 public:
  // Messages of any number are kept, which is why the abort test looks at the last entry and not
  // at a count.
  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override {
    received.push_back({message, arg1, arg2});
    return true;
  }
  struct Message {
    int number;
    std::intptr_t arg1, arg2;
  };
  std::vector<Message> received;
};

}  // namespace

namespace pendrel {
namespace {

// A clock the test moves by hand; the real one and the program flags come
// back afterwards.
class ProgressWindows : public ::testing::Test {
 protected:
  void SetUp() override { CreateProgressWindow(); }
  void TearDown() override {
    CreateProgressWindow();
    Program().ProgramMinimized = false;
  }
  // As a fixture member the clock is built before SetUp and destroyed after TearDown, so both
  // window creations run under test time.
  platform::TestClock clock_{5000};
};

TEST_F(ProgressWindows, SetProgressWhileHiddenShowsAnEmptyAbortableWindow) {
  ASSERT_FALSE(TT_Progr()->isVisible());
  SetProgress(50);
  TTT_Progr* w = TT_Progr();
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->windowTitle(), "");
  EXPECT_EQ(w->Label1->text(), "");
  EXPECT_TRUE(w->Button1->isVisible());
  EXPECT_EQ(w->Button1->text(), platform::ToQt(platform::Cp1251(u8"Прервать")));
  EXPECT_EQ(w->Gauge1->value(), 50);
  EXPECT_FALSE(w->Panel2->isVisible());
  EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

  SetProgressCaption("Bar 10 of 20");
  EXPECT_EQ(w->Label1->text(), "Bar 10 of 20");
}

TEST_F(ProgressWindows, ShowProgressSetsTextsAndAbortButton) {
  ShowProgress("Search", "Looking for aspects", false);
  TTT_Progr* w = TT_Progr();
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->windowTitle(), "Search");
  EXPECT_EQ(w->Label1->text(), "Looking for aspects");
  EXPECT_FALSE(w->Button1->isVisible());
  EXPECT_EQ(w->Gauge1->value(), 0);

  // A fresh window takes the old one away.
  CreateProgressWindow();
  // The old pointer is only compared as an address; the window it named has been replaced and must
  // not be used.
  EXPECT_NE(TT_Progr(), w);
  EXPECT_FALSE(TT_Progr()->isVisible());
}

TEST_F(ProgressWindows, AbortBroadcastsAndHoldsUntilNextShow) {
  TListener listener;
  ShowProgress("Fit", "Fitting", true);
  SetProgress(40);
  QTest::mouseClick(TT_Progr()->Button1, Qt::LeftButton);
  ASSERT_FALSE(listener.received.empty());
  EXPECT_EQ(listener.received.back().number, kProgressAbortMessage);
  EXPECT_EQ(listener.received.back().arg1, 0);
  EXPECT_EQ(listener.received.back().arg2, 0);
  EXPECT_TRUE(ProgressAborted());
  // Aborting also empties the gauge, which stood at 40.
  EXPECT_EQ(TT_Progr()->Gauge1->value(), 0);
  SetProgress(60);
  EXPECT_TRUE(ProgressAborted()) << "a later step does not clear it";
  ShowProgress("Fit", "Again", true);
  EXPECT_FALSE(ProgressAborted());
}

TEST_F(ProgressWindows, MinimizedProgramShowsNothing) {
  Program().ProgramMinimized = true;
  ShowProgress("Search", "Looking", true);
  EXPECT_FALSE(TT_Progr()->isVisible());
  SetProgress(30);
  EXPECT_FALSE(TT_Progr()->isVisible());
  EXPECT_EQ(TT_Progr()->Gauge1->value(), 30) << "the hidden gauge still follows";

  Program().ProgramMinimized = false;
  TT_Progr()->show();
  EXPECT_TRUE(TT_Progr()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  // Qt does nothing on show() for a visible window, so it is hidden first; the next show then sets
  // the stay-on-top flag from the current minimized state.
  TT_Progr()->hide();
  Program().ProgramMinimized = true;
  TT_Progr()->show();
  EXPECT_FALSE(TT_Progr()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(ProgressWindows, GaugeNotification) {
  TT_Progr()->UserMessage(kSetGaugeMessage, 70, 0);
  EXPECT_EQ(TT_Progr()->Gauge1->value(), 70);
  ProgressPicture()->UserMessage(kSetGaugeMessage, 25, 0);
  EXPECT_EQ(ProgressPicture()->Gauge1->value(), 25);

  ProgressPicture()->hide();
  // The value has to be set after the window is shown, since showing resets the gauge to 0; the
  // other order would lose the 80.
  ProgressPicture()->ShowProgressPicture(80);
  EXPECT_TRUE(ProgressPicture()->isVisible());
  EXPECT_EQ(ProgressPicture()->Gauge1->value(), 80);
  EXPECT_EQ(ProgressPicture()->windowTitle(), "....");
  ProgressPicture()->hide();
  ProgressPicture()->show();
  EXPECT_EQ(ProgressPicture()->Gauge1->value(), 0) << "showing empties the gauge";
  ProgressPicture()->hide();
}

TEST_F(ProgressWindows, RemainingTimeLine) {
  ShowProgress("Recalc", "Positions", true);
  QLabel* line = TT_Progr()->Label2;
  UpdateWaitEstimate(10);
  EXPECT_EQ(line->text(), "") << "no estimate running";

  StartWaitEstimate(0, 100);
  EXPECT_TRUE(TT_Progr()->Panel2->isVisible());
  UpdateWaitEstimate(10);
  EXPECT_EQ(line->text(), "") << "no time has passed";
  clock_.Advance(10000);  // 10 units in 10 s: 90 units left take 90 s
  UpdateWaitEstimate(10);
  EXPECT_EQ(line->text(), "Wait about 90.0 s");
  UpdateWaitEstimate(0);
  EXPECT_EQ(line->text(), "") << "nothing done yet";

  ShowProgress("Recalc", "Positions", true);
  EXPECT_FALSE(TT_Progr()->Panel2->isVisible());
  // Time and progress both move on here, so an empty line can only mean that no estimate is
  // running.
  clock_.Advance(1000);
  UpdateWaitEstimate(50);
  EXPECT_EQ(line->text(), "") << "ShowProgress stops the estimate";
}

TEST_F(ProgressWindows, SecondGaugeMirrorsTheProgress) {
  TFakeGauge gauge;
  MainControls().ProgressSecondGauge = &gauge;
  ShowProgress("Load", "Loading", true);
  EXPECT_TRUE(gauge.visible);
  SetProgress(35);
  EXPECT_EQ(gauge.percent, 35);
  CreateProgressWindow();
  EXPECT_FALSE(gauge.visible);

  Program().ProgramMinimized = true;
  SetProgress(45);
  EXPECT_EQ(gauge.percent, 45) << "mirrored while minimized too";
  // The controls hold a plain pointer to a local object. TearDown creates another window, which
  // hides the registered gauge, so the pointer must be cleared before the local goes out of scope.
  MainControls().ProgressSecondGauge = nullptr;
}

// The time left is elapsed time * units left / units done, with units counted from start. In the
// offset case 60 - 10 = 50 units took 50 s and 110 - 60 = 50 remain, giving 50.0 s. A start_ms of
// 0 means no estimate and yields nullopt, while a running estimate with no elapsed time or no
// finished units yields an empty string.
TEST(WaitEstimate, Texts) {
  struct Case {
    const char* name;
    std::int64_t start, total, start_ms, done, now;
    std::optional<std::string> text;
  } cases[] = {
      {"no estimate", 0, 100, 0, 10, 500, std::nullopt},
      {"same ms", 0, 100, 500, 10, 500, ""},
      {"nothing done", 5, 100, 500, 5, 900, ""},
      {"an hour left", 0, 3601, 1000, 1, 2000, "Wait about 60 m: 0 s"},
      {"started at an offset", 10, 110, 1000, 60, 51000, "Wait about 50.0 s"},
      {"two days left", 0, 172801, 1, 1, 1001, "Wait about 2 d"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WaitEstimateText(c.start, c.total, c.start_ms, c.done, c.now), c.text);
  }
}

TEST(WaitEstimate, FreeStandingObject) {
  platform::TestClock clock(0);
  TWaitAbout wait;
  wait.Start(0, 20);
  EXPECT_EQ(wait.GetText(), "");
  // Ten units in 2 s leave ten more, hence 2.0 s.
  clock.Advance(2000);
  wait.Text(10);
  EXPECT_EQ(wait.GetText(), "Wait about 2.0 s") << "a start at time 0 still runs an estimate";
}

}  // namespace
}  // namespace pendrel
