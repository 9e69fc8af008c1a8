// The neural-net model window reached through the main window's "Neural
// Net" command, offscreen: a small workspace trains until "Stop" is pressed
// during the run, refuses to close while it trains and closes afterwards;
// a random-LBC step retrains it unless it is locked or lacks its events.
#include "models/neural/ui/nn_model_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <set>

#include <gtest/gtest.h>

#include "commands/main_window_commands.h"
#include "commands/random_lbc.h"
#include "events/definitions/event_templates.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "main_window_fixture.h"
#include "models/neural/engine/output_definition.h"
#include "models/neural/ui/net_option_dialogs.h"
#include "models/neural/ui/nn_workspace_frame.h"
#include "models/neural/workspace/input_generators.h"
#include "models/neural/workspace/nn_view_range.h"
#include "neural_net_presets.h"
#include "platform/text_codec_qt.h"
#include "shell/lbc_profile.h"
#include "shell/ui/window_registry.h"

namespace pendrel::test {
namespace {

class NeuralNetWindowTest : public MainWindowTestBase {
 protected:
  void TearDown() override {
    delete net_.data();
    FreeReleased();
    RegisterWindowClass(TWWPD_NN::kClassName, nullptr);
    MainWindowTestBase::TearDown();
  }
  TWWPD_NN* OpenThroughTheMenu() {
    TForm1& w = ShownWithTable(200);
    w.LbcProfile()->SetLbc(w.BarTable().History().Bar(160)->Moment);
    EXPECT_TRUE(w.BarTable().FillBars(false, false));
    net_ = OpenNeuralNetFromTheMenu(w);
    return net_;
  }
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
  QObject::connect(&poll, &QTimer::timeout, [&] {
    const std::int32_t steps = frame.Model->TotalSteps;
    if (steps >= 300 && !close_refused) close_refused = !net->close();
    if (steps >= 600 && !stop_pressed) {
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
  EXPECT_LT(steps, 700);
  EXPECT_EQ(frame.Model->Training, 0);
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

TEST_F(NeuralNetWindowTest, RandomLbcStepTrainsAnUnlockedNetWithItsEvents) {
  TWWPD_NN* net = OpenThroughTheMenu();
  ASSERT_NE(net, nullptr);
  TTPD_NN_Window& frame = *net->Frame;
  ASSERT_TRUE(frame.Model->Initialised());
  TRandomLbcParams params;
  params.KSteps = 1;
  params.RecalculateSpectra = false;

  // Without output events the step leaves the net alone.
  frame.Model->SetCriteria(SunCriteria());
  RunRandomLbcWindows(params, {}, {net});
  EXPECT_EQ(frame.Model->TotalSteps, 0);

  ASSERT_TRUE(frame.Model->AddOutput(PriceGoesUp()));
  frame.Timer1Timer();
  frame.CheckBox1->setChecked(true);
  EXPECT_TRUE(net->RandomLbcBusy()) << "a locked workspace is left alone";
  RunRandomLbcWindows(params, {}, {net});
  EXPECT_EQ(frame.Model->TotalSteps, 0);

  frame.CheckBox1->setChecked(false);
  EXPECT_FALSE(net->RandomLbcBusy());
  EXPECT_EQ(net->RandomLbcInputEvents(), 3);
  EXPECT_EQ(net->RandomLbcOutputEvents(), 1);
  EXPECT_FALSE(net->RandomLbcTrained());
  frame.Model->StopTraining = 1;  // a Stop left over from an earlier run
  RunRandomLbcWindows(params, {}, {net});
  EXPECT_GE(frame.Model->TotalSteps, 1000);
  EXPECT_EQ(frame.Model->Training, 0);
  EXPECT_TRUE(net->RandomLbcTrained());
  EXPECT_FALSE(frame.SpeedButton9->isChecked()) << "the results panel button is raised";

  // The next step trains on from a randomised net.
  const std::int32_t before = frame.Model->TotalSteps;
  RunRandomLbcWindows(params, {}, {net});
  EXPECT_GT(frame.Model->TotalSteps, before);
  EXPECT_TRUE(net->close());
}

TEST_F(NeuralNetWindowTest, ResultsPanelDragSetsTheViewAndTheStatusLine) {
  TWWPD_NN* net = OpenThroughTheMenu();
  ASSERT_NE(net, nullptr);
  TTPD_NN_Window& frame = *net->Frame;
  ASSERT_TRUE(frame.Model->AddOutput(PriceGoesUp()));
  frame.Model->SetCriteria(SunCriteria());
  frame.Model->Caption = "Sun and price";
  frame.SpeedButton1Click(false);
  ASSERT_EQ(frame.Model->Calculated, 1);
  net->resize(900, 700);
  QTest::mouseClick(frame.SpeedButton9, Qt::LeftButton);
  QCoreApplication::processEvents();
  TPD_NN_InfoWindow& panel = *net->ResultsPanel;
  ASSERT_FALSE(panel.isHidden());
  EXPECT_EQ(platform::FromQt(panel.Label1->text()), " Results Panel: Sun and price");

  // A drag over the view diagram: the range between its two ends.
  QWidget* m2 = panel.PaintBoxM2;
  ASSERT_GT(m2->width(), 50);
  const std::int32_t first = frame.Model->ViewFirst, last = frame.Model->ViewLast;
  const auto x_of = [&](std::int32_t pixel) {
    return static_cast<int>(std::lround(ChartPixelToDiagram(pixel, m2->width(), first, last)));
  };
  const std::int32_t a = first + (last - first) / 4, b = first + (last - first) * 3 / 4;
  QTest::mousePress(m2, Qt::LeftButton, {}, QPoint(x_of(b), 30));
  QTest::mouseRelease(m2, Qt::LeftButton, {}, QPoint(x_of(a), 30));
  EXPECT_EQ(frame.Model->ViewFirst, a);
  EXPECT_EQ(frame.Model->ViewLast, b);
  EXPECT_GT(panel.StringGrid1->rowCount(), 0) << "the view was calculated";

  // The mouse over it fills the main window's status line.
  QMouseEvent move(QEvent::MouseMove, QPointF(5, 30), m2->mapToGlobal(QPointF(5, 30)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(m2, &move);
  TForm1& w = *TForm1::Instance();
  EXPECT_TRUE(platform::FromQt(w.StatusPanels[0]->text()).ends_with("  Training"));
  EXPECT_TRUE(platform::FromQt(w.StatusPanels[1]->text()).starts_with("LBC: "));
  EXPECT_TRUE(platform::FromQt(w.StatusPanels[2]->text()).starts_with("Last: "));
  EXPECT_TRUE(net->close());
}

// A relative oscillator forecast from autoregression inputs (Close and
// RSI, order 6), trained, then "Main Window": after the learning border the
// net's line holds the model's values while its inputs still read prices
// before the border (6 bars), and no made-up constant beyond them; the
// target there is the oscillator itself.
TEST_F(NeuralNetWindowTest, AfterTheBorderTheLineIsTheModelsForecastAndTheTargetThePrices) {
  TWWPD_NN* net = OpenThroughTheMenu();
  ASSERT_NE(net, nullptr);
  TTPD_NN_Window& frame = *net->Frame;
  ASSERT_TRUE(frame.Model->SetRelOscOutput(10));
  TAutoregressionSettings ar;
  ar.Order = 6;
  ar.Indicators = {3, 6};  // Close, RSI
  TEvList criteria;
  ASSERT_GT(GenerateAutoregression(ar, &criteria), 0);
  frame.Model->SetCriteria(criteria);
  frame.Model->StepsWithoutSender = 500;
  frame.SpeedButton1Click(false);
  ASSERT_EQ(frame.Model->Calculated, 1);
  frame.BitBtn1->click();
  const std::int32_t lbc = frame.Model->LbcIndex();
  const TQoraDoubleList& line = frame.Model->Results[0]->NNAll;
  const TStockEventStruct& target = *frame.Model->Outputs[0];
  ASSERT_GE(line.Count(), 200);
  std::set<double> forecast, target_after;
  for (std::int32_t i = lbc + 1; i <= lbc + ar.Order; ++i) {
    SCOPED_TRACE(i);
    ASSERT_LT(line.Get(i), 1e10) << "a forecast while the inputs read prices before the border";
    forecast.insert(line.Get(i));
  }
  EXPECT_EQ(forecast.size(), static_cast<std::size_t>(ar.Order)) << "no repeated constant";
  for (std::int32_t i = lbc + ar.Order + 1; i < 200; ++i) {
    EXPECT_GE(line.Get(i), 1e10) << "nothing drawn where the net has no input, bar " << i;
    if (target.ValueAt(i) < 1e10) target_after.insert(target.ValueAt(i));
  }
  EXPECT_GT(target_after.size(), 10u) << "the target after the border is the oscillator";
  EXPECT_TRUE(net->close());
}

}  // namespace
}  // namespace pendrel::test
