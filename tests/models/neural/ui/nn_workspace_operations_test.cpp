// The frame's operations that scripts and the main window drive, offscreen:
// colours and their notification to the host, the regime setters and the
// net caption of the minimum-occurrence filter, scripted training and its
// Stop, the predictable zone against numpy, the control statistics, the
// Astro Box, the interval search through its window, and the loaders'
// refusal of missing files.
#include "models/neural/ui/nn_workspace_frame.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "../../../common/python_oracle.h"
#include "../workspace/workspace_fixture.h"
#include "events/models/event_models.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/notifications.h"
#include "foundation/program/price_index_record.h"
#include "models/neural/ui/net_option_dialogs.h"
#include "models/neural/ui/nn_model_window.h"
#include "models/neural/ui/reconstruction_windows.h"
#include "models/neural/ui/training_interval_window.h"
#include "models/neural/workspace/workspace_operations.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"

namespace pendrel::test {
namespace {

using platform::FromQt;

// A host window that records what the frame sends it.
class RecordingHost : public TForm {
 public:
  // One message as it arrived. The two arguments stay raw integers because their meaning depends
  // on the message, so the checks below compare them number by number.
  struct Sent {
    int message;
    std::intptr_t arg1, arg2;
  };
  // Answers true to any message, so the frame always finds its host accepting. The entries keep
  // the order of arrival, which lets a test read the latest one with sent.back().
  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override {
    sent.push_back({message, arg1, arg2});
    return true;
  }
  std::vector<Sent> sent;
};

class FrameOperationsTest : public WorkspaceFixture {
 protected:
  // Builds the state the tests start from: bars, LBC, table, time axis, one output, then the
  // criteria. The LBC sits at the truncated product, so 200 bars with a share of 0.8 put it at
  // Moment(160). The time axis is built after Init has handed over the table and profile. The
  // function returns void because ASSERT_TRUE leaves it with a bare return.
  void Start(int bars, double lbc_share = 0.8, int criteria = 3) {
    Load(bars);
    profile.SetLbc(Moment(static_cast<int>(bars * lbc_share)));
    profile.SetVerifyEnd();
    ASSERT_TRUE(table.FillBars(false, false));
    frame.Init({&table, &host, &profile, nullptr, &results});
    frame.BuildTimeAxis();
    ASSERT_TRUE(frame.Model->AddOutput(UpDown(1)));
    frame.Model->Net->Block.OrbDriver = kOrbDriverNone;
    frame.Model->SetCriteria(YesNoCriteria(criteria));
  }
  // Hides the fixture's method of the same name and passes it this frame's model. The qualified
  // call is needed, since the plain name would find this overload first and not compile with an
  // argument.
  void PresetInputs() { WorkspaceFixture::PresetInputs(*frame.Model); }
  RecordingHost host;
  TPD_NN_InfoWindow results;
  platform::TestDialogs dialogs;
  // Declared last and therefore destroyed first, while the host and results whose addresses Init
  // received still exist.
  TTPD_NN_Window frame;
};

// The two colours differ from each other and from later values, so a swap of the net's and the
// linear line's colour would show up in the checks.
TEST_F(FrameOperationsTest, ColoursKeepMinusOneAndTellTheHost) {
  Start(200);
  TStockEventStruct& output = *frame.Model->Outputs[0];
  output.NNColor = 0x0000FF;
  output.LinearColor = 0xFF0000;
  // Drops whatever the setup sent, so the size check below counts the messages of a single call.
  host.sent.clear();
  frame.SetOutputColors(TTPD_NN_Window::kKeepColor, TTPD_NN_Window::kKeepColor);
  EXPECT_EQ(output.NNColor, 0x0000FFu);
  EXPECT_EQ(output.LinearColor, 0xFF0000u);
  // Keeping both colours still tells the host once. The message carries 0 and the net line's
  // colour, which the model's LineColor takes over as well.
  ASSERT_EQ(host.sent.size(), 1u);
  EXPECT_EQ(host.sent[0].message, 1406);
  EXPECT_EQ(host.sent[0].arg1, 0);
  EXPECT_EQ(host.sent[0].arg2, 0x0000FF);
  EXPECT_EQ(frame.Model->LineColor, 0x0000FF);

  // A real colour beside kKeepColor changes one line and leaves the other, so the two arguments
  // work independently.
  frame.SetOutputColors(0x00FF00, TTPD_NN_Window::kKeepColor);
  EXPECT_EQ(output.NNColor, 0x00FF00u);
  EXPECT_EQ(output.LinearColor, 0xFF0000u);
  // With the linear line alone the swatch takes the linear colour.
  frame.ShowLinearLineOnly();
  // Showing the linear line alone does more than tick boxes: it also clears UseNN in the net's own
  // block, and ShowLineColor then sends 0xFF0000 instead of the net's colour.
  EXPECT_EQ(frame.Model->Net->Block.UseNN, 0);
  EXPECT_FALSE(frame.CheckBox_Show_NN->isChecked());
  EXPECT_TRUE(frame.CheckBox_Show_BB->isChecked());
  frame.ShowLineColor();
  EXPECT_EQ(host.sent.back().arg2, 0xFF0000);
  // Storing the swatch's colour gives it to both lines then.
  frame.Model->LineColor = 0x123456;
  frame.StoreLineColor();
  EXPECT_EQ(output.NNColor, 0x123456u);
  EXPECT_EQ(output.LinearColor, 0x123456u);

  // Without outputs the colour operations do nothing.
  frame.Model->DeleteAllOutputs();
  // Emptied once more, so that a message from any of the three calls below would be caught. They
  // must also cope with having no Outputs[0] to read.
  host.sent.clear();
  frame.SetOutputColors(1, 2);
  frame.ShowLineColor();
  frame.StoreLineColor();
  EXPECT_TRUE(host.sent.empty());
}

TEST_F(FrameOperationsTest, RegimeSettersAndTheRegimeButton) {
  Start(400);
  TTrainingRegime& regime = *frame.Model->Regime;
  // 400 bars with the default share put the LBC near index 320, which leaves more than 300 bars in
  // front of it.
  ASSERT_GT(frame.LbcIndex(), 300);
  // The optional second argument is an upper limit: 5000 with limit 500 gives 500, while 200 with
  // the same limit stays 200. Without a limit 5000 is stored as asked, although just 400 bars are
  // loaded.
  frame.SetTrainLastPoints(5000, 500);
  EXPECT_EQ(regime.Kind, kRegimeLastBars);
  EXPECT_EQ(regime.Bars, 500);
  frame.SetTrainLastPoints(5000);
  EXPECT_EQ(regime.Bars, 5000);
  frame.SetTrainLastPoints(200, 500);
  EXPECT_EQ(regime.Bars, 200);
  // kKeepMemory switches the kind and leaves the memory alone, so the 6.0 checked here is a value
  // that no earlier line of the test has set.
  frame.SetMultiframeTraining(kKeepMemory);
  EXPECT_EQ(regime.Kind, kRegimeMultiframe);
  EXPECT_EQ(regime.Memory, 6.0);
  frame.SetMultiframeTraining(4.5);
  EXPECT_EQ(regime.Memory, 4.5);
  // A pixmap in the box shows that the setter has also drawn the regime, with no paint event
  // needed from a visible window.
  EXPECT_FALSE(frame.PaintBox2->pixmap().isNull());
  frame.SpeedButton30->click();
  EXPECT_EQ(regime.Kind, kRegimeAllBars);
  // The whole regime in one call. Its last member, 12, has to reach both the stored HiddenUnits
  // and the real size of layer 2; checking one of them alone would miss a net that was not
  // rebuilt.
  frame.SetTrainingRegime({2, 700, 3.0, 12});
  EXPECT_EQ(regime.Kind, 2);
  EXPECT_EQ(regime.Bars, 700);
  EXPECT_EQ(regime.Memory, 3.0);
  EXPECT_EQ(frame.Model->Net->Block.HiddenUnits, 12);
  EXPECT_EQ(frame.Model->Net->LayerSize(2), 12);
}

// Twelve inputs get hand-made occurrences so that the filter's result is known in advance: with a
// minimum of 2, the input that occurs once drops out and eleven stay active.
TEST_F(FrameOperationsTest, MinimumOccurrenceCountsTheActiveInputsInTheCaption) {
  Start(200, 0.8, 12);
  // A second output, so the caption ends in 2 and cannot be confused with a count of one.
  ASSERT_TRUE(frame.Model->AddOutput(UpDown(2)));
  TNNWorkspace& ws = *frame.Model;
  const std::int32_t n = ws.TimeAxis.Count();
  for (std::int32_t k = 0; k < ws.Inputs->Count(); ++k) {
    TSimpleInputSSearch& input = ws.Inputs->Item(k);
    // The bar count comes first so that the input has room for the raw values written next. Every
    // bar is then zeroed, which leaves the hits at bars 10, 30 and 50 as the sole occurrences.
    input.SetBarCount(n);
    for (std::int32_t bar = 0; bar < n; ++bar) input.SetRawValue(bar, 0);
    // Input 0 occurs once, the others three times.
    for (int hit = 0; hit < (k == 0 ? 1 : 3); ++hit) input.SetRawValue(10 + 20 * hit, 1);
  }
  frame.Model->Regime->Kind = kRegimeAllBars;
  frame.SpinEdit2->setValue(2);
  // An untrained net keeps its inputs and caption on a regime change.
  const QString before = frame.Panel17->text();
  frame.UpdateActiveInputs(true);
  EXPECT_EQ(frame.Panel17->text(), before);
  EXPECT_TRUE(ws.Inputs->Item(0).Enabled());
  // Marks the net as calculated without training it. The same call that changed nothing a moment
  // ago now applies the filter and rewrites the caption.
  ws.Calculated = 1;
  frame.UpdateActiveInputs(true);
  EXPECT_EQ(FromQt(frame.Panel17->text()), "12(11)->32->2");
  EXPECT_FALSE(ws.Inputs->Item(0).Enabled());
  // Uses isHidden because the frame is never shown: isVisible would be false for all its children,
  // whereas isHidden tells which ones were hidden explicitly.
  EXPECT_TRUE(frame.Panel4->isHidden());
  // A minimum of 1 lets input 0 back in, so the number in brackets rises from 11 to 12. Inputs
  // that were switched off must therefore be counted again and not stay out.
  frame.SpinEdit2->setValue(1);
  frame.UpdateActiveInputs(false);
  EXPECT_EQ(FromQt(frame.Panel17->text()), "12(12)->32->2");
}

TEST_F(FrameOperationsTest, ScriptedTrainingSetsAClampedViewAndStopsOnBreak) {
  Start(200, 0.95);
  TNNWorkspace& ws = *frame.Model;
  const std::int32_t i = frame.LbcIndex();
  const std::int32_t last = ws.TimeAxis.Count() - 1;
  // Makes sure that the LBC lies less than 100 bars before the end of the axis; otherwise the
  // view's right edge would not need clamping and the check on ViewLast would fail.
  ASSERT_GT(i + 100, last);
  frame.TrainForSteps(30, true);
  // The view is stored as table bars, not as axis indexes, hence the way through the axis time and
  // BarOfTimeClamped. It starts 50 indexes before the LBC.
  EXPECT_EQ(ws.ViewFirst, table.BarOfTimeClamped(ws.TimeAxis.Get(i - 50)));
  EXPECT_EQ(ws.ViewLast, table.BarOfTimeClamped(ws.TimeAxis.Get(last)));
  EXPECT_EQ(ws.TotalSteps, 30);
  EXPECT_EQ(ws.StepsWithoutSender, 1) << "the scripted count comes back";
  EXPECT_TRUE(frame.SpeedButton9->isChecked());
  // A Stop press skips every later step of a scripted run.
  frame.SpeedButton18Click();
  // The Stop was pressed while nothing ran, yet it holds for both scripted runs that follow: the
  // total stays at 30 and the LBC stays at index i.
  frame.TrainForSteps(30, true);
  frame.TrainWithPredictableZone(10, 20, 10);
  EXPECT_EQ(ws.TotalSteps, 30);
  EXPECT_DOUBLE_EQ(profile.Lbc(), ws.TimeAxis.Get(i));
}

TEST_F(FrameOperationsTest, PredictableZoneCorrelationMatchesNumpy) {
  // Skipped and not failed on a machine without numpy, since the reference value comes from there.
  if (!PythonModulesPresent("numpy")) GTEST_SKIP() << "python3-numpy";
  Start(200, 0.5);
  PresetInputs();
  TNNWorkspace& ws = *frame.Model;
  const std::int32_t i = frame.LbcIndex();
  const double lbc = profile.Lbc();
  // A zone longer than the bars before the LBC starts at index 1.
  frame.TrainWithPredictableZone(50, 5000, 20);
  EXPECT_EQ(ws.TotalSteps, 70);
  EXPECT_DOUBLE_EQ(profile.Lbc(), lbc);
  ASSERT_FALSE(IsMissing(frame.ZoneCorrelation));
  const std::string path = dir_.file("zone.txt");
  {
    std::ofstream out(path);
    // Seventeen significant digits bring a double back unchanged from text. The stream's default
    // of six would ruin the comparison to 1e-12.
    out.precision(17);
    const TQoraDoubleList& line = ws.Results[0]->NNAll;
    // Runs from 1 to the LBC inclusive, the same zone the frame has to fall back to when 5000 bars
    // are asked for. Pairs with a missing value on either side are left out.
    for (std::int32_t b = 1; b <= i; ++b)
      if (!IsMissing(line.Get(b)) && !IsMissing(ws.Outputs[0]->ValueAt(b)))
        out << ws.Outputs[0]->ValueAt(b) << " " << line.Get(b) << "\n";
  }
  const auto answer = RunPythonOracle("corrcoef_oracle.py", path, 1);
  ASSERT_EQ(answer[0].size(), 1u);
  EXPECT_NEAR(frame.ZoneCorrelation, answer[0][0], 1e-12);
}

TEST_F(FrameOperationsTest, ControlRFillsTheNineStatistics) {
  Start(300, 0.5);
  PresetInputs();
  frame.TrainForSteps(20, true);
  frame.CalculateControlR();
  for (std::size_t k = 0; k < 9; ++k) EXPECT_FALSE(IsMissing(frame.ControlStatistics[k])) << k;
  // StatisticList still holds the figures of the range calculated last, so entries 6 and 7 can be
  // checked against it directly.
  EXPECT_EQ(frame.ControlStatistics[6], frame.Model->StatisticList.Get(0));
  EXPECT_EQ(frame.ControlStatistics[7], frame.Model->StatisticList.Get(1));
  // The last range is the second half of the testing interval.
  const std::int32_t a = profile.LbcAxisIndex();
  const std::int32_t b = table.BarOfTimeClamped(table.History().LastBarTime);
  // ControlRangeBars returns its result through these two references. The frame leaves its view on
  // that last range, which the two checks below rely on.
  std::int32_t first = 0, last = 0;
  ControlRangeBars(a, b, 1.0, 0.5, first, last);
  EXPECT_EQ(frame.Model->ViewFirst, first);
  EXPECT_EQ(frame.Model->ViewLast, last);
  EXPECT_GT(frame.ControlStatistics[2], frame.ControlStatistics[5]);
}

TEST_F(FrameOperationsTest, AstroBoxPutsTheWeightedInputsOnTheClipboard) {
  Start(200);
  frame.BitBtn4->click();
  const TEvList& clip = EventsClipboard();
  // Three events, one for each of the three criteria that Start sets by default.
  ASSERT_EQ(clip.Count(), 3);
  const TNeuro& unit = frame.Model->Net->Unit(1, 1);
  // The event list counts from 1 and the connections from 0, so the first event belongs to
  // connection 0.
  EXPECT_EQ(clip.GetItem(1).WEIGHT, unit.Connection(0).weight);
}

TEST_F(FrameOperationsTest, MissingFilesChangeNothing) {
  Start(200);
  frame.LoadModelFromFile("/no/such/model.hyp", true);
  EXPECT_EQ(frame.Model->Criteria.Count(), 3);
  frame.LoadOutputsFromFile("/no/such/outputs.nn_out");
  EXPECT_EQ(frame.Model->Outputs.size(), 1u);
  // A model text replaces the criteria and turns both lines on; the
  // constant cycle the net expects is added.
  frame.ShowLinearLineOnly();
  // The text replaces the three criteria of the setup: four from the text and the added constant
  // cycle make 5. It also undoes the linear-only display chosen just before.
  frame.LoadModelFromString(YesNoCriteria(4).ToText(""));
  EXPECT_EQ(frame.Model->Criteria.Count(), 5);
  EXPECT_EQ(frame.Model->Net->Block.UseNN, 1);
  EXPECT_TRUE(frame.CheckBox_Show_NN->isChecked());
  // A file adds to them unless it replaces them.
  const std::string path = SaveModel("two.hyp", YesNoCriteria(2));
  // Adding gives 5 + 2 = 7, with no second constant cycle. Replacing with the same file gives 2 +
  // 1 = 3.
  frame.LoadModelFromFile(path, false);
  EXPECT_EQ(frame.Model->Criteria.Count(), 7);
  frame.LoadModelFromFile(path, true);
  EXPECT_EQ(frame.Model->Criteria.Count(), 3);
}

TEST_F(FrameOperationsTest, IntervalSearchRefusesWithoutFiveBarsAfterTheLbc) {
  Start(200, 0.99);
  // The LBC at bar 198 of 200 leaves fewer than five bars, and the refusal must come before any
  // dialog opens.
  ASSERT_LT(frame.BarsAfterLbc(), 5);
  frame.FidingthebestTrainingIntervalfixedLBC1Click();
  EXPECT_TRUE(dialogs.Shown().empty());
}

TEST_F(FrameOperationsTest, IntervalSearchTrainsEachLengthAndSetsTheChosenOne) {
  Start(300, 0.5);
  const std::int32_t after = frame.BarsAfterLbc();
  std::vector<std::int32_t> lengths;
  // The callback plays the user while the search window is open. Its cast to a reference throws if
  // some other window appears.
  dialogs.AnswerModal([&](QWidget& w) {
    auto& d = dynamic_cast<TWWPD_NN_BT_TrainingInt&>(w);
    EXPECT_EQ(d.SpinEdit4->value(), std::min(after, 100000));
    EXPECT_EQ(FromQt(d.Label4->text()), "bars after LBC (Maximum " + std::to_string(after) + ")");
    d.SpinEdit1->setValue(1000);  // at least the LBC index: every test L - 1
    // Five tests of 100 steps each, which explains the 500 total steps checked at the end.
    d.SpinEdit2->setValue(5);
    d.SpinEdit3->setValue(100);
    // The same button has two roles. The first click runs the tests and fills the grid; the
    // caption then changes, and the second click accepts the chosen length and closes with a modal
    // result.
    d.BitBtn1Click();
    EXPECT_FALSE(d.StringGrid1->isHidden());
    EXPECT_EQ(FromQt(d.BitBtn1->text()), "Set Training Int.");
    EXPECT_EQ(d.StringGrid1->rowCount(), 5);
    EXPECT_EQ(FromQt(d.StringGrid1->horizontalHeaderItem(0)->text()), "Training Int.");
    d.BitBtn1Click();
    return d.property("modalResult").toInt();
  });
  frame.FidingthebestTrainingIntervalfixedLBC1Click();
  EXPECT_EQ(frame.Model->TotalSteps, 500);
  EXPECT_EQ(frame.Model->Regime->Kind, kRegimeLastBars);
  // The start length of 1000 exceeds the bars available, so the length that is set ends up one
  // below the LBC index.
  EXPECT_EQ(frame.Model->Regime->Bars, frame.LbcIndex() - 1);
}

TEST_F(FrameOperationsTest, IntervalSearchStopsAfterTheRunningTestWithoutATable) {
  Start(300, 0.5);
  dialogs.AnswerModal([&](QWidget& w) {
    auto& d = dynamic_cast<TWWPD_NN_BT_TrainingInt&>(w);
    d.SpinEdit2->setValue(5);
    d.SpinEdit3->setValue(100);
    // Stop is pressed while the first test trains.
    QTimer::singleShot(0, [&] { frame.SpeedButton18Click(); });
    d.BitBtn1Click();
    EXPECT_TRUE(d.StringGrid1->isHidden());
    return static_cast<int>(platform::mrCancel);
  });
  frame.FidingthebestTrainingIntervalfixedLBC1Click();
  // A full search would make 500 steps; a stopped one may not go beyond the 100 of its first test.
  EXPECT_LE(frame.Model->TotalSteps, 100);
}

TEST_F(FrameOperationsTest, AverageButtonReportsBothSidesOfTheLbc) {
  Start(200, 0.5);
  frame.TrainForSteps(20, true);
  std::vector<std::string> messages;
  // Collects the text that the frame would report, so the wording can be checked. The size is
  // asserted before messages[0] is read.
  frame.OnMessage = [&](const std::string& text) { messages.push_back(text); };
  frame.CheckBox7Reconstruct->setChecked(true);
  frame.BitBtn9->click();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].starts_with("Before ")) << messages[0];
  EXPECT_NE(messages[0].find("  After "), std::string::npos);
  EXPECT_TRUE(FromQt(frame.Panel19->text()).starts_with("NULL="));
}

TEST_F(FrameOperationsTest, ReconstructionCloseListsTheDatesAndCloses) {
  Start(200, 0.5);
  PresetInputs();
  frame.TrainForSteps(20, true);
  TOutputDefinition def;
  def.OutKind = kOutputPriceIndex;
  def.Index.SetKind(kIndexRelativeOscillator);
  // A first window of 1 stands for the close itself, set against an average over 5 bars, as the
  // name given below says.
  def.Index.SetRpoWindow1(1);
  def.Index.SetRpoWindow2(5);
  def.Index.SetRpoWindow3(5);
  def.Index.SetRpoMethod(1);
  def.Index.SetRpoField(kClose);
  def.FullName = def.ShortName = "Close to EMA 5";
  ASSERT_TRUE(frame.Model->AddOutput(def));
  // The model has a new output, so the inputs are preset and the net is trained again before the
  // reconstruction reads its line.
  PresetInputs();
  frame.TrainForSteps(20, true);
  frame.ShowReconstructionClose(10, 1);
  auto* window = qobject_cast<TWWPD_NN_Experiment2A*>(frame.ReconstructionClose.data());
  ASSERT_NE(window, nullptr);
  const std::string text = FromQt(window->RichEdit1->toPlainText());
  EXPECT_TRUE(text.starts_with("DATA  RECONSTRUCTED-CLOSE  REAL-CLOSE\n")) << text;
  // The LBC and the ten bars after it, each with its real close.
  EXPECT_EQ(window->Lines.size(), 11u);
  EXPECT_EQ(window->A.Count(), 11);
  // The rebuilt curve starts at the LBC's real close.
  EXPECT_DOUBLE_EQ(window->A.Get(0), window->B.Get(0));
  EXPECT_EQ(window->Lines[0].find('\t') != std::string::npos, true);
  // The window outlives the call that opened it, so the test deletes it itself, before the
  // fixture's frame goes.
  delete window;
}

// Uses the frame inside a real window instead of the fixture's own, because the broadcast below
// goes to forms and the window has to pass it on.
TEST_F(FrameOperationsTest, NewBarsReachTheFrameThroughItsWindow) {
  TWWPD_NN window;
  Load(100);
  profile.SetLbc(Moment(80));
  ASSERT_TRUE(table.FillBars(false, false));
  window.Frame->Init({&table, &window, &profile, nullptr, &results});
  window.Frame->BuildTimeAxis();
  ASSERT_TRUE(window.Frame->Model->AddOutput(UpDown(1)));
  TNNOutputResults& r = *window.Frame->Model->Results[0];
  r.NNView.Refill(100, 0.5);
  // Ten more bars, as "Add Price Data" adds them.
  TTime_Set& h = table.History();
  for (int i = 100; i < 110; ++i) {
    auto bar = std::make_unique<TSingle_Time_Set>();
    bar->Moment = Moment(i);
    bar->Fields[kClose] = 100;
    // Bars count from 1, so Bar(BarCount()) is the current last bar. Both links are set through
    // the raw pointer before AddBar takes ownership of the new one.
    bar->Prev = h.Bar(h.BarCount());
    bar->Prev->Next = bar.get();
    ASSERT_TRUE(h.AddBar(std::move(bar)));
  }
  // The time range is computed first, since the next line copies its first and last times into the
  // table. The broadcast comes after the table has grown to 110 bars, so the frame rebuilds from
  // finished data.
  h.ComputeTimeRange();
  table.SetTimeRange(h.FirstBarTime, h.LastBarTime);
  ASSERT_EQ(table.Reallocate(110), TReallocation::Done);
  BroadcastToForms(1389, 0, 0);
  EXPECT_EQ(window.Frame->Model->TimeAxis.Count(), 110);
  // The reference taken before the broadcast is still used: the results object is extended in
  // place, and the added bars hold kMissing, not a copy of 0.5.
  EXPECT_EQ(r.NNView.Count(), 110);
  EXPECT_EQ(r.NNView.Get(109), kMissing);
  EXPECT_EQ(window.Frame->Model->DrawingSuspended, 0);
  // Done ends the frame's work while the window, the table and the profile it was given still
  // exist.
  window.Frame->Done();
}

}  // namespace
}  // namespace pendrel::test
