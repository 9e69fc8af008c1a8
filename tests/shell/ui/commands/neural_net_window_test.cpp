// The neural-net model window reached through the main window's "Neural
// Net" command, offscreen: a small workspace trains until "Stop" is pressed
// during the run, refuses to close while it trains and closes afterwards.
#include "models/neural/ui/nn_model_window.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include "events/definitions/event_templates.h"
#include "main_window_fixture.h"
#include "models/neural/engine/output_definition.h"
#include "models/neural/ui/nn_workspace_frame.h"
#include "shell/lbc_profile.h"
#include "shell/ui/commands/main_window_commands.h"
#include "shell/ui/window_registry.h"

namespace pendrel::test {
namespace {

TOutputDefinition PriceGoesUp() {
  TOutputDefinition def;
  def.OutKind = kOutputPriceChange;
  // The change is a fraction, so 0.01 is the 1% of the names.
  def.CriticalChange = 0.01;
  def.Kind = 1;
  def.FullName = "Price goes up 1%";
  def.ShortName = "Up 1%";
  return def;
}

TEvList SunCriteria() {
  TEvList list;
  for (int k = 0; k < 3; ++k) {
    TEventDef e;
    // The three positions are a third of a circle apart: 0, 120 and 240 degrees for k = 0, 1 and
    // 2.
    MakePositionEvent(0, 0, 0, 120.0 * k, 0, 0, e);
    list.Add(e, "Sun " + std::to_string(k), 1, 1e10, 1e10, 1);
  }
  return list;
}

class NeuralNetWindowTest : public MainWindowTestBase {
 protected:
  void TearDown() override {
    // The window goes before the base class takes down the main window it was opened from. If it
    // is already gone the pointer is null, and deleting null does nothing.
    delete net_.data();
    FreeReleased();
    RegisterWindowClass(TWWPD_NN::kClassName, nullptr);
    MainWindowTestBase::TearDown();
  }
  TWWPD_NN* OpenThroughTheMenu() {
    TForm1& w = ShownWithTable(200);
    // The LBC is put on bar 160 of 200, so 40 bars lie after it. It is set and the bars are filled
    // before the timer handler runs and the menu item is expected to be enabled.
    w.LbcProfile()->SetLbc(w.BarTable().History().Bar(160)->Moment);
    EXPECT_TRUE(w.BarTable().FillBars(false, false));
    InstallMainWindowCommands(w);
    RegisterNeuralNetWindow();
    w.Timer1Timer();
    EXPECT_TRUE(w.NeuralNet1->isEnabled());
    w.NeuralNet1->trigger();
    // The trigger hands back no window, so it is looked up among the top-level widgets. If none is
    // found net_ stays null, which the test asserts on.
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* net = qobject_cast<TWWPD_NN*>(top)) net_ = net;
    return net_;
  }
  // QPointer turns null when the window is destroyed, so TearDown cannot delete it twice.
  QPointer<TWWPD_NN> net_;
};

TEST_F(NeuralNetWindowTest, TrainsUntilStopAndClosesOnlyAfterIt) {
  TWWPD_NN* net = OpenThroughTheMenu();
  ASSERT_NE(net, nullptr);
  EXPECT_TRUE(net->isVisible());
  TTPD_NN_Window& frame = *net->Frame;
  ASSERT_TRUE(frame.Model->Initialised());
  EXPECT_EQ(frame.Model->TimeAxis.Count(), 200);
  ASSERT_TRUE(frame.Model->AddOutput(PriceGoesUp()));
  frame.Model->SetCriteria(SunCriteria());
  frame.ComboBoxStop->setCurrentIndex(kStopManually);
  frame.Timer1Timer();
  ASSERT_TRUE(frame.SpeedButton1->isEnabled());

  // While the run goes on: a close at step 300 is refused, "Stop" is
  // pressed at step 600.
  bool close_refused = false;
  bool stop_pressed = false;
  QTimer poll;
  // The click on Start returns only when the run ends, so the close and the "Stop" have to come
  // from a timer that fires while the run processes events.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    const std::int32_t steps = frame.Model->TotalSteps;
    // A refused close sets the flag, which also ends the attempts.
    if (steps >= 300 && !close_refused) close_refused = !net->close();
    if (steps >= 600 && !stop_pressed) {
      // Set before the click, so that a timeout arriving during the click does not press "Stop"
      // again.
      stop_pressed = true;
      EXPECT_FALSE(frame.SpeedButton2->isHidden());
      QTest::mouseClick(frame.SpeedButton2, Qt::LeftButton);
    }
  });
  poll.start(0);
  QTest::mouseClick(frame.SpeedButton1, Qt::LeftButton);
  poll.stop();

  EXPECT_TRUE(close_refused) << "closing during a run is refused";
  ASSERT_TRUE(stop_pressed);
  const std::int32_t steps = frame.Model->TotalSteps;
  EXPECT_GE(steps, 600);
  // The poll sees the count only when events are processed, so the run may pass 600 a little
  // before it stops; 100 steps are allowed for that.
  EXPECT_LT(steps, 700);
  EXPECT_EQ(frame.Model->Training, 0);
  // One more round of events would let a step still waiting in the queue run and change the count.
  QCoreApplication::processEvents();
  EXPECT_EQ(frame.Model->TotalSteps, steps) << "the step counter stopped";
  EXPECT_TRUE(frame.Panel11->isHidden());
  frame.Timer1Timer();
  EXPECT_FALSE(frame.SpeedButton1->isHidden());
  EXPECT_TRUE(frame.SpeedButton1->isEnabled()) << "Start enabled again";
  EXPECT_TRUE(frame.SpeedButton2->isHidden());
  EXPECT_TRUE(net->close());
  EXPECT_TRUE(Exists("Ini/nn_controls.ini")) << "the host writes the settings when it closes";
}

}  // namespace
}  // namespace pendrel::test
