// The built-in spectrum model of a solution script, from end to end: the
// main window's Solutions button runs a script of the one line
// "RunMacro@MACRO_SPECTRUM_NN_MODEL" with the real macro commands, the real
// Spectrum Analyzer and the real neural-net window, registered as the
// program registers them.
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "commands/main_window_commands.h"
#include "events/models/event_models.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/price_index_record.h"
#include "main_window_fixture.h"
#include "models/neural/engine/stock_event.h"
#include "models/neural/engine/training_regime.h"
#include "models/neural/ui/nn_model_window.h"
#include "models/neural/ui/nn_script_control.h"
#include "models/neural/ui/nn_workspace_frame.h"
#include "models/spectrum/ui/spectrum_analyzer.h"
#include "models/spectrum/ui/spectrum_script_control.h"
#include "platform/text_codec_qt.h"
#include "price/indicators/indicator_settings.h"
#include "scripts/ui/macro_commands_run.h"
#include "scripts/ui/solution_runner.h"
#include "shell/lbc_profile.h"
#include "shell/model_requests.h"
#include "shell/script_model_windows.h"
#include "shell/shell_entry_points.h"
#include "shell/ui/window_registry.h"

namespace pendrel {
namespace {

constexpr int kBars = 600;
constexpr double kCycleBars = 40;

// A three-bar simple average of the close: not the analyzer's own target.
TPriceIndexRecord AverageOfClose() {
  TPriceIndexRecord target;
  target.SetKind(kIndexMovingAverage);
  target.SetMaWindow(3);
  target.SetMaMethod(0);
  target.SetMaField(3);
  return target;
}

std::string Caption(const TPriceIndexRecord& index) {
  std::string caption;
  IndicatorCaption(index, caption);
  return caption;
}

template <class W>
std::vector<W*> LiveWindows() {
  std::vector<W*> found;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* w = qobject_cast<W*>(top); w != nullptr && !w->Released()) found.push_back(w);
  return found;
}

class SpectrumSolutionTest : public test::MainWindowTestBase {
 protected:
  void SetUp() override {
    MainWindowTestBase::SetUp();
    // 600 daily bars whose close swings with a 40-bar cycle; the LBC 100
    // bars before the end.
    TForm1& w = ShownWithTable(kBars, kCycleBars / (2 * std::numbers::pi));
    const TTime_Set& h = w.BarTable().History();
    w.LbcProfile()->SetLbc(h.Bar(kBars - 100)->Moment);
    ASSERT_TRUE(w.BarTable().FillBars(false, false));
    // The last 150 bars in view: the chart repaints quickly while the nets
    // train.
    w.ViewFirstSlot = kBars - 150;
    w.ViewFirstIndex = kBars - 150;
    w.ViewFirstMoment = h.Bar(kBars - 150)->Moment;
    InstallMainWindowCommands(w);
    RegisterSpectrumAnalyzerWindow();
    RegisterNeuralNetWindow();
    RegisterSolutionRunner();
    RegisterMacroCommands();
    RegisterNeuralNetScriptControl();
    RegisterSpectrumScriptControl();
    ShellEntryPoints().ChooseSolutionScript = [this](const std::string&, TFindDynamic&,
                                                     TPredictorProfile*) { return choice_; };
  }
  void TearDown() override {
    for (TWWPD_NN* net : LiveWindows<TWWPD_NN>()) delete net;
    test::FreeReleased();
    ScriptModelWindowHooks() = {};
    SolutionRunHooks() = {};
    RegisterWindowClass(TWWPD_NN::kClassName, nullptr);
    RegisterWindowClass("RUR_S29N1", nullptr);
    MainWindowTestBase::TearDown();
  }

  // The Solutions button on a script of these lines in "Solutions".
  void Run(const std::vector<std::string>& lines) {
    std::filesystem::create_directories(dir_.file("Solutions"));
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    ASSERT_TRUE(platform::WriteFileAtomic(dir_.file("Solutions/fixture.pd"), bytes));
    choice_.ScriptFile = dir_.file("Solutions/fixture.pd");
    window_->Timer1Timer();
    auto* button = window_->findChild<QToolButton*>("SpeedButton3");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());
    button->click();
    test::FreeReleased();
  }

  QImage MainChart() {
    QImage image(800, 600, QImage::Format_RGB32);
    window_->PaintBoxM->resize(800, 600);
    platform::TCanvas canvas(&image);
    window_->PaintBoxMPaint(window_->PaintBoxM, canvas);
    return image;
  }

  TSolutionChoice choice_;
};

TEST_F(SpectrumSolutionTest, BuiltInMacroLeavesOneTrainedSpectrumModelOnTheChart) {
  const TPriceIndexRecord target = AverageOfClose();
  ASSERT_NE(target, DefaultPriceIndex());
  ASSERT_TRUE(WriteTargetFile(target));

  // What the analyzer worked on and left on the events clipboard once it
  // had extracted its cycles.
  TPriceIndexRecord analysed;
  TEvList extracted;
  std::vector<double> periods;
  int analyzers_after_close = -1;
  SolutionRunHooks().RunMacroCommand = [&](TSolutionRun& run, const std::string& line) {
    RunMacroCommand(run, line);
    if (line.find("SPECTRUM_EXTRACT_CYCLES") != std::string::npos) {
      ASSERT_FALSE(SpectrumAnalyzer().isNull());
      analysed = SpectrumAnalyzer()->PriceIndex;
      const TQoraDoubleList& found = SpectrumAnalyzer()->CycleModelPeriods;
      for (std::int32_t i = 0; i < found.Count(); ++i) periods.push_back(std::fabs(found.Get(i)));
      PasteFromEventsClipboard(extracted);
    }
    if (line == "RunMacro@SPECTRUM_CLOSE") {
      test::FreeReleased();
      analyzers_after_close = static_cast<int>(LiveWindows<RUR_S29N1>().size());
    }
  };
  const QImage before = MainChart();
  Run({"RunMacro@MACRO_SPECTRUM_NN_MODEL"});

  EXPECT_EQ(Caption(analysed), Caption(target)) << "the analyzer loaded the target of Target.out";
  // The cycle of the closes is among those it found.
  EXPECT_TRUE(std::any_of(periods.begin(), periods.end(),
                          [](double p) { return std::fabs(p - kCycleBars) < 1; }));
  ASSERT_GE(extracted.Count(), 2);
  EXPECT_EQ(analyzers_after_close, 0);
  EXPECT_TRUE(LiveWindows<RUR_S29N1>().empty());

  const std::vector<TWWPD_NN*> nets = LiveWindows<TWWPD_NN>();
  ASSERT_EQ(nets.size(), 1u);
  TWWPD_NN& net = *nets[0];
  EXPECT_EQ(platform::FromQt(net.windowTitle()), "Spectrum Model");
  EXPECT_EQ(platform::FromQt(net.ServePanel()->NameLabel->text()), "Spectrum Model");
  const TNNWorkspace& model = *net.Frame->Model;
  // Its inputs are the cycles the analyzer extracted, taken as any model
  // loaded into a net; its one output the target.
  TEvList inputs = extracted;
  inputs.CheckCycleItems();
  inputs.SetOrbShiftMode(1);
  EXPECT_TRUE(model.Criteria.ToText("") == inputs.ToText(""));
  ASSERT_EQ(model.Outputs.size(), 1u);
  EXPECT_EQ(Caption(model.Outputs[0]->Definition.Index), Caption(target));
  EXPECT_EQ(model.Outputs[0]->FullName, Caption(target));
  EXPECT_EQ(model.TotalSteps, 7000);

  // The projection is drawn over the main chart, up to the end of the
  // table beyond the LBC.
  ASSERT_TRUE(net.ProjectionVisible());
  const TQoraDoubleList& line = model.Results[0]->NNAll;
  ASSERT_EQ(line.Count(), model.TimeAxis.Count());
  EXPECT_FALSE(IsMissing(line.Get(model.LbcIndex() + 50)));
  const QImage with = MainChart();
  EXPECT_NE(with, before);
  net.ServePanel()->CheckBoxVisible->setChecked(false);
  EXPECT_NE(MainChart(), with);
}

// 1402 builds the net of a model request with the real window: a linear
// model on the events clipboard, trained the linear steps for 600 bars; a
// last-N of 0 keeps the workspace's count, another value replaces it.
TEST_F(SpectrumSolutionTest, ModelRequestBuildsATrainedNetWithTheRequestedRegime) {
  const auto open = ScriptModelWindowHooks().OpenNeuralNet;
  ASSERT_TRUE(open);
  auto* plain = qobject_cast<TWWPD_NN*>(open());
  ASSERT_NE(plain, nullptr);
  const std::int32_t kept = plain->Frame->Model->Regime->Bars;
  delete plain;
  ASSERT_NE(kept, 120);

  EventsClipboard().Clear();
  EventsClipboard().AddWeekdayEvents();
  for (const std::uint16_t last_n : {0, 120}) {
    SCOPED_TRACE(last_n);
    for (TWWPD_NN* net : LiveWindows<TWWPD_NN>()) delete net;
    TNNModelRequest request;
    TNNModelRequestArea area{};
    MakeNNModelRequest(request, 0, 1, kRegimeLastBars, last_n, 0, 6.5, 7, "Fast Model", area);
    std::intptr_t arg1 = 0, arg2 = 0;
    NNModelRequestArguments(area, arg1, arg2);
    platform::SendUserMessage(window_.get(), kNNModelRequestMessage, arg1, arg2);
    test::FreeReleased();

    const std::vector<TWWPD_NN*> nets = LiveWindows<TWWPD_NN>();
    ASSERT_EQ(nets.size(), 1u);
    const TTPD_NN_Window& frame = *nets[0]->Frame;
    EXPECT_EQ(platform::FromQt(nets[0]->windowTitle()), "Fast Model");
    EXPECT_FALSE(frame.CheckBox_Show_NN->isChecked());
    EXPECT_TRUE(frame.CheckBox_Show_BB->isChecked());
    EXPECT_EQ(frame.Model->Criteria.Count(), EventsClipboard().Count() + 1);
    EXPECT_EQ(frame.Model->Regime->Memory, 6.5);
    EXPECT_EQ(frame.Model->Regime->Bars, last_n == 0 ? kept : 120);
    EXPECT_EQ(frame.Model->TotalSteps, 12000);
    ASSERT_EQ(frame.Model->Outputs.size(), 1u);
    EXPECT_EQ(frame.Model->Outputs[0]->FullName, "Rel. Osc. (1,25,25)");
    EXPECT_TRUE(nets[0]->ProjectionVisible());
  }
}

}  // namespace
}  // namespace pendrel
