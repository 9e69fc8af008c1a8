// The frame's trading signals offscreen, on model lines set by hand: the
// four signal lists per output from each output's own settings, the text of
// the chosen diagram line, the line chooser kept in step with the shown
// line, the hand-over to the algorithm editor and to the strategy report
// (fakes of the windows' library), and the HTML table of the signals.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTextEdit>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../workspace/workspace_fixture.h"
#include "models/neural/signals/signal_windows.h"
#include "models/neural/ui/net_option_dialogs.h"
#include "models/neural/ui/nn_workspace_frame.h"
#include "models/neural/workspace/workspace_signals.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/text_codec_qt.h"

namespace pendrel::test {
namespace {

using platform::FromQt;

// Keeps the first argument of message 1374 and drops all other messages, so a test can compare the
// repaints alone. True is returned either way.
class RecordingHost : public TForm {
 public:
  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t) override {
    if (message == 1374) repaints.push_back(arg1);
    return true;
  }
  std::vector<std::intptr_t> repaints;
};

// A zigzag between 0.1 and 0.9 with lows every `period` indexes from
// `phase` on.
double Zig(std::int32_t i, std::int32_t period, std::int32_t phase) {
  // Half is also the divisor below, so the period must be at least 2.
  const std::int32_t half = period / 2;
  // The second modulo keeps k in 0 to period - 1 when i lies before the phase, as % keeps the sign
  // in C++. With i = 0, period 16 and phase 3, -3 becomes 13.
  const std::int32_t k = ((i - phase) % period + period) % period;
  // Runs from 0.9 at k = 0 down to 0.1 at k = half and back. The k = 13 above gives 0.1 + 0.8 * 5
  // / 8 = 0.6. The 0.8 stands first, so the division is done in doubles.
  return 0.1 + 0.8 * std::abs(k - half) / half;
}

// Gives every model line a known zigzag in place of a trained net's output, and computes the
// expected signals with an engine separate from the frame's.
class SignalsFrameTest : public WorkspaceFixture {
 protected:
  void SetUp() override {
    WorkspaceFixture::SetUp();
    // The window hooks are shared by the whole program, so each test begins with none set.
    SignalWindows() = {};
  }
  void TearDown() override {
    // The hooks hold lambdas that capture a test's locals by reference. Those locals are gone once
    // the body has ended, so the hooks are cleared before anything else is torn down.
    SignalWindows() = {};
    WorkspaceFixture::TearDown();
  }
  void Start(int outputs = 2) {
    Load(120, 10);
    profile.SetLbc(Moment(100));
    profile.SetVerifyEnd();
    ASSERT_TRUE(table.FillBars(false, false));
    // The strategy report quotes this title as its host caption.
    host.setWindowTitle("Host NN");
    frame.Init({&table, &host, &profile, nullptr, &results});
    frame.BuildTimeAxis();
    ASSERT_TRUE(frame.Model->AddOutput(UpDown(1)));
    if (outputs > 1) {
      // The second output is the opposite direction of the first, so its full name differs and the
      // line lists can be told apart by name.
      ASSERT_TRUE(frame.Model->AddOutput(UpDown(1, true)));
    }
    frame.Model->SetCriteria(YesNoCriteria(3));
    n = frame.Model->TimeAxis.Count();
    // The tests use n - 1 as the end of the projection lines, so the axis must reach beyond the
    // 120 bars loaded.
    ASSERT_GT(n, 120);
    // Each line its own turning points.
    for (int o = 0; o < outputs; ++o) {
      TNNOutputResults& r = *frame.Model->Results[static_cast<std::size_t>(o)];
      // The order fixes each line's phase: 0, 3, 6 and 9. With periods of 16 for the first output
      // and 20 for the second, a signal list made from the wrong line would not match.
      TQoraDoubleList* lists[] = {&r.NNView, &r.LinearView, &r.NNAll, &r.LinearAll};
      for (int l = 0; l < 4; ++l) {
        lists[l]->Clear();
        for (std::int32_t i = 0; i < n; ++i) lists[l]->Add(Zig(i, 16 + 4 * o, 3 * l));
      }
    }
    // The diagram covers indexes 20 to 90, both included. It ends before the LBC at 100 and well
    // before the last index, which some tests depend on.
    frame.Model->ViewFirstIndex = 20;
    frame.Model->ViewLastIndex = 90;
    // Marks the model as calculated, since its lines were filled by hand and no training has run.
    frame.Model->Calculated = 1;
  }
  TNNOutputResults& R(int o) { return *frame.Model->Results[static_cast<std::size_t>(o)]; }
  // Returns a reference into the output's own definition, so an assignment through it changes what
  // the frame will use next.
  TBSS_Params& Settings(int o) {
    return frame.Model->Outputs[static_cast<std::size_t>(o)]->Definition.BSS;
  }
  // The engine's signals of a line, from a run of its own.
  std::vector<std::int32_t> Expected(const TBSS_Params& settings, const TQoraDoubleList& line,
                                     std::int32_t first, std::int32_t last) {
    TBSS engine(table, frame.Model->TimeAxis);
    // Fills the engine's IndicatorValues, which MakeSignals reads in its third argument, so the
    // two calls cannot change places.
    MakeIndicatorSignals(engine, settings);
    TQoraIntegerList out;
    MakeSignals(settings, line, engine.IndicatorValues, first, last, out);
    return Values(out);
  }
  static std::vector<std::int32_t> Values(const TQoraIntegerList& list) {
    const auto items = list.Items();
    return {items.begin(), items.end()};
  }
  // Counts the entries that are not zero. A list has an entry for every index it covers, and zero
  // means no signal there.
  static int Signals(const TQoraIntegerList& list) { return list.Count() - list.CountOf(0); }

  RecordingHost host;
  TPD_NN_InfoWindow results;
  platform::TestDialogs dialogs;
  // Declared after the host, results and dialogs, so it is destroyed before them.
  TTPD_NN_Window frame;
  std::int32_t n = 0;
};

TEST_F(SignalsFrameTest, EachOutputsSettingsMakeItsFourSignalLists) {
  Start();
  // The two outputs get different settings, so using one output's settings for both would fail the
  // comparison.
  Settings(0) = {10, 2, 5, 30, 70};  // RSI confirmation
  Settings(1) = {10, 0, 7, 40, 60};
  // Two flags joined by a bitwise or: one asks for the diagram lists, the other for the projection
  // lists.
  frame.RecalculateSignals(kDiagramLineSignals | kProjectionLineSignals);
  for (int o = 0; o < 2; ++o) {
    SCOPED_TRACE(o);
    const TNNOutputResults& r = R(o);
    EXPECT_EQ(Values(r.Signals[kNNDiagramSignals]), Expected(Settings(o), r.NNView, 20, 90));
    EXPECT_EQ(Values(r.Signals[kLinearDiagramSignals]),
              Expected(Settings(o), r.LinearView, 20, 90));
    // The projection lists run over the whole axis, from 0 to n - 1, unlike the diagram lists with
    // their 20 to 90.
    EXPECT_EQ(Values(r.Signals[kNNProjectionSignals]), Expected(Settings(o), r.NNAll, 0, n - 1));
    EXPECT_EQ(Values(r.Signals[kLinearProjectionSignals]),
              Expected(Settings(o), r.LinearAll, 0, n - 1));
    // The diagram lists mark nothing outside the diagram's index range.
    for (std::int32_t i = 0; i < n; ++i)
      if (i < 20 || i > 90) {
        ASSERT_EQ(r.Signals[kNNDiagramSignals].Get(i), 0) << i;
      }
  }
  // Guards against two empty lists passing as equal. It also sets the count that has to survive
  // the partial recalculation below.
  EXPECT_GT(Signals(R(1).Signals[kNNProjectionSignals]), 4);
  // Bit 0 alone leaves the projection lists as they were.
  Settings(1).MinimumSwing = 90;
  frame.RecalculateSignals(kDiagramLineSignals);
  EXPECT_EQ(Signals(R(1).Signals[kNNDiagramSignals]), 0);
  EXPECT_GT(Signals(R(1).Signals[kNNProjectionSignals]), 4);
}

TEST_F(SignalsFrameTest, TheChosenDiagramLineGivesTheText) {
  Start();
  // Switched off so that the explicit RecalculateSignals call, and not the choosers, produces the
  // text.
  frame.CheckBox_Show_BuySell->setChecked(false);
  // Pairs a diagram line with a text choice. A line index is twice the output plus 0 for the net
  // or 1 for the linear line, so 3 means the linear line of output 1.
  struct Case {
    int line, text;
  } cases[] = {{0, 0}, {3, 1}, {2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Leftover text that has to vanish, so a call that wrote nothing cannot pass as an empty
    // result.
    frame.RichEditBSS->setPlainText("old");
    frame.ComboBoxBSS->setCurrentIndex(c.line);
    frame.ComboBox3->setCurrentIndex(c.text);
    frame.RecalculateSignals(kDiagramLineSignals);
    TStyledLineList expected;
    const TNNOutputResults& r = R(c.line / 2);
    WriteSignalText(*frame.Model, c.line % 2 == 0 ? r.NNView : r.LinearView, Settings(c.line / 2),
                    c.text, expected);
    std::string text;
    // Joins the lines with a newline between them and none at the end, the way toPlainText returns
    // them.
    for (const TStyledLine& l : expected.Lines) text += (text.empty() ? "" : "\n") + l.Text;
    // The diagram's range lies before the last bar: no future signals.
    EXPECT_EQ(expected.Lines.empty(), c.text == 2);
    EXPECT_EQ(FromQt(frame.RichEditBSS->toPlainText()), text);
  }
  // A line without values: no signals, no text.
  R(1).LinearView.Fill(kMissing);
  frame.ComboBoxBSS->setCurrentIndex(3);
  frame.RichEditBSS->setPlainText("old");
  frame.RecalculateSignals(kDiagramLineSignals);
  EXPECT_TRUE(frame.RichEditBSS->toPlainText().isEmpty());
  // A line with no values leaves an empty list, not one filled with zeros.
  EXPECT_EQ(R(1).Signals[kLinearDiagramSignals].Count(), 0);

  // The view's check box recalculates only when checked; the choosers
  // only while it is.
  for (auto& list : R(0).Signals) list.Clear();
  // Emits the chooser's signal directly, as a user's pick would. With the box unchecked, the
  // cleared lists must stay empty.
  frame.ComboBox3->activated(0);
  EXPECT_EQ(R(0).Signals[kNNDiagramSignals].Count(), 0);
  // click() toggles the box from unchecked to checked and runs its handler. That fills the diagram
  // lists but not the projection lists, which were cleared as well.
  frame.CheckBox_Show_BuySell->click();
  ASSERT_TRUE(frame.CheckBox_Show_BuySell->isChecked());
  EXPECT_GT(Signals(R(0).Signals[kNNDiagramSignals]), 0);
  EXPECT_EQ(R(0).Signals[kNNProjectionSignals].Count(), 0);
  R(0).Signals[kNNDiagramSignals].Clear();
  frame.ComboBox3->activated(0);
  EXPECT_GT(Signals(R(0).Signals[kNNDiagramSignals]), 0);
}

TEST_F(SignalsFrameTest, OneOutputKeepsTheChosenLineInStepWithTheShownLine) {
  // With one output, entry 0 is the net and entry 1 the linear line. If the chosen one is hidden,
  // the choice moves to the one shown: linear alone turns 0 into 1. With both shown, or with two
  // outputs, the choice stays.
  struct Case {
    int outputs;
    bool nn, linear;
    int chosen, after;
  } cases[] = {
      {1, false, true, 0, 1}, {1, true, false, 1, 0}, {1, true, true, 0, 0},
      {1, true, true, 1, 1},  {2, false, true, 0, 0}, {2, true, false, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.outputs << c.nn << c.linear << c.chosen);
    frame.ComboBoxBSS->clear();
    // Two entries per output, as the line index counts them. The frame is used without Start, so
    // the rule is tested on the widgets alone.
    for (int i = 0; i < 2 * c.outputs; ++i) frame.ComboBoxBSS->addItem("line");
    frame.CheckBox_Show_NN->setChecked(c.nn);
    frame.CheckBox_Show_BB->setChecked(c.linear);
    frame.ComboBoxBSS->setCurrentIndex(c.chosen);
    frame.ComboBoxBSSChange();
    EXPECT_EQ(frame.ComboBoxBSS->currentIndex(), c.after);
  }
}

TEST_F(SignalsFrameTest, TheEditorGetsTheLinesAndGivesTheSettingsBack) {
  Start();
  // The NN projection line of output 1 holds no value: it is left out.
  R(1).NNAll.Fill(kMissing);
  std::vector<std::string> names;
  std::vector<std::int32_t> owners;
  TSignalEditorRequest seen;
  bool answer = true;
  // Stands in for the editor window. It copies what the checks need, because the request is at
  // hand just for the call, then edits the second output's settings. The returned flag plays OK or
  // Cancel.
  SignalWindows().EditSignals = [&](TSignalEditorRequest& request) {
    names.clear();
    for (const auto& line : request.Lines) names.push_back(line->Name);
    owners = request.LineOutputs;
    seen.LbcIndex = request.LbcIndex;
    seen.LastIndex = request.LastIndex;
    seen.VerifyEndIndex = request.VerifyEndIndex;
    seen.DropVerificationChoice = request.DropVerificationChoice;
    EXPECT_NE(request.Engine, nullptr);
    EXPECT_EQ(request.Settings.size(), 2u);
    request.Settings[1].MinimumSwing = 33;
    request.Settings[1].Kind = 1;
    return answer;
  };
  // The third interval choice needs at least five bars between the LBC and the end of
  // verification; this makes sure that the first pass has them.
  ASSERT_GE(frame.VerifyEndIndex() - frame.LbcIndex(), 5);
  // The button has to be enabled by the timer's handler first, since click() does nothing on a
  // disabled button.
  frame.Timer1Timer();
  ASSERT_TRUE(frame.BitBtnBuySellSignals->isEnabled());
  frame.BitBtnBuySellSignals->click();
  const std::string up = frame.Model->Outputs[0]->FullName;
  const std::string down = frame.Model->Outputs[1]->FullName;
  EXPECT_EQ(names, (std::vector<std::string>{"NN: " + up, "Lin: " + up, "Lin: " + down}));
  // Each line names its output. With the net line of output 1 left out, the owners are 0, 0, 1, so
  // a line's position no longer gives its output.
  EXPECT_EQ(owners, (std::vector<std::int32_t>{0, 0, 1}));
  EXPECT_EQ(seen.LbcIndex, frame.LbcIndex());
  EXPECT_EQ(seen.LastIndex, n - 1);
  EXPECT_EQ(seen.VerifyEndIndex, frame.VerifyEndIndex());
  EXPECT_FALSE(seen.DropVerificationChoice);
  EXPECT_EQ(Settings(1).MinimumSwing, 33);
  EXPECT_EQ(Settings(1).Kind, 1);
  // Both parts recalculated with the new settings, a repaint per output.
  EXPECT_EQ(Values(R(1).Signals[kLinearProjectionSignals]),
            Expected(Settings(1), R(1).LinearAll, 0, n - 1));
  EXPECT_EQ(Values(R(1).Signals[kLinearDiagramSignals]),
            Expected(Settings(1), R(1).LinearView, 20, 90));
  // Two outputs, so two repaint messages, both with 2 as their first argument.
  EXPECT_EQ(host.repaints, (std::vector<std::intptr_t>{2, 2}));

  // A verification interval under 5 bars drops the third interval choice;
  // Cancel keeps the settings.
  profile.LbcToVerifyEnd();
  // The hook captured this flag by reference, so the same lambda now answers Cancel.
  answer = false;
  host.repaints.clear();
  frame.BitBtnBuySellSignalsClick();
  EXPECT_TRUE(seen.DropVerificationChoice);
  EXPECT_EQ(Settings(1).MinimumSwing, 33);
  EXPECT_TRUE(host.repaints.empty());
}

TEST_F(SignalsFrameTest, TheReportListsEveryLineAndCoversTheChosenRange) {
  Start();
  // Switches the net off in the model, so its lines are listed with the prefix for inactive ones
  // and with Shown false, but not left out.
  frame.Model->Net->Block.UseNN = 0;
  std::vector<TReportLineChoice> listed;
  TReportChoice answer{1, 2, "VERIFYING interval only"};
  bool ok = true;
  SignalWindows().ChooseReportLine = [&](const QFont*, const std::vector<TReportLineChoice>& lines,
                                         TReportChoice& choice) {
    listed = lines;
    choice = answer;
    return ok;
  };
  int reports = 0;
  TStrategyReportRequest seen;
  std::string line_name;
  // Copies the members one by one, including the line's name, so the checks do not depend on the
  // request after the call.
  SignalWindows().ShowStrategyReport = [&](const TStrategyReportRequest& request) {
    ++reports;
    seen.Settings = request.Settings;
    seen.Choice = request.Choice;
    seen.HostCaption = request.HostCaption;
    seen.LbcIndex = request.LbcIndex;
    seen.LastIndex = request.LastIndex;
    seen.VerifyEndIndex = request.VerifyEndIndex;
    line_name = request.Line->Name;
  };
  Settings(0).MinimumSwing = 21;
  frame.BitBtnBuySellReportClick();
  const std::string up = frame.Model->Outputs[0]->FullName;
  const std::string down = frame.Model->Outputs[1]->FullName;
  ASSERT_EQ(listed.size(), 4u);
  EXPECT_EQ(listed[0].Name, "No active: Neural Net: " + up);
  EXPECT_FALSE(listed[0].Shown);
  EXPECT_EQ(listed[1].Name, "Linear Model: " + up);
  EXPECT_TRUE(listed[1].Shown);
  EXPECT_EQ(listed[2].Name, "No active: Neural Net: " + down);
  EXPECT_EQ(listed[3].Name, "Linear Model: " + down);
  ASSERT_EQ(reports, 1);
  EXPECT_EQ(line_name, "Linear Model: " + up);
  EXPECT_EQ(seen.Settings.MinimumSwing, 21);
  EXPECT_EQ(seen.Choice.Coverage, 2);
  EXPECT_EQ(seen.Choice.CoverageText, "VERIFYING interval only");
  EXPECT_EQ(seen.HostCaption, "Host NN");
  EXPECT_EQ(seen.LbcIndex, frame.LbcIndex());
  EXPECT_EQ(seen.LastIndex, n - 1);
  EXPECT_EQ(seen.VerifyEndIndex, frame.VerifyEndIndex());

  // Cancelled, or no line chosen: no report.
  ok = false;
  frame.BitBtnBuySellReportClick();
  ok = true;
  // Now the dialog is accepted but names no line. The count must stay at 1, as it did after the
  // cancelled dialog.
  answer.Line = -1;
  frame.BitBtnBuySellReportClick();
  EXPECT_EQ(reports, 1);
}

TEST_F(SignalsFrameTest, TheHtmlTableHoldsTheFirstShownLinesSignals) {
  Start();
  // With the net hidden, the first shown line is the first output's linear one, which the expected
  // table is built from.
  frame.CheckBox_Show_NN->setChecked(false);
  frame.CheckBox_Show_BB->setChecked(true);
  std::ostringstream html;
  ASSERT_TRUE(frame.WriteSignalsHtml(html));
  // The first output's linear projection line, traded over every index.
  TBSS engine(table, frame.Model->TimeAxis);
  SimulateTradesOnList(engine, R(0).LinearAll, Settings(0), 0, n - 1);
  // Ensures that the comparison below covers several rows and not an empty table.
  ASSERT_GE(engine.Transactions.size(), 4u);
  std::string expected =
      "<p align=\"center\"><table border=\"1\" width=\"49%\"><tr><td width=\"45%\"><p "
      "align=\"center\"><b>Buy/Sell Signals&nbsp;</b></td><td width=\"55%\"> <p "
      "align=\"center\"><b>Data</b></td></tr>\r\n";
  for (const TTransaction& t : engine.Transactions) {
    std::string date;
    // The time comes from the axis entry at the trade's index, and the text is returned through
    // the last argument.
    table.History().FormatTime(1, false, frame.Model->TimeAxis.Get(t.Index), false, date);
    ASSERT_FALSE(date.empty());
    expected += "<tr><td><p align=\"center\"><b>";
    // A positive signal is a sell and anything else a buy, so the sign must not be read the other
    // way round.
    expected +=
        t.Signal > 0
            ? "<font color=\"#FF0000\"><img border=\"0\" src=\"sell_signal.jpg\">Sell</font>"
            : "<font color=\"#0000FF\"><img border=\"0\" src=\"buy_signal.jpg\">Buy</font>";
    expected += "</b></td><td><p align=\"center\"><b>" + date + "</b></td></tr>\r\n";
  }
  expected += "</table><br><br><br>\r\n";
  EXPECT_EQ(html.str(), expected);

  TQoraDoubleAndIntList collected;
  frame.CollectShownSignals(collected);
  // The collected list must match the trades in number and order: Int1 holds the index on the axis
  // and Value the signed signal.
  ASSERT_EQ(collected.Count(), static_cast<std::int32_t>(engine.Transactions.size()));
  EXPECT_EQ(collected.Get(0).Int1, engine.Transactions[0].Index);
  EXPECT_EQ(collected.Get(0).Value, engine.Transactions[0].Signal);

  // No line shown, or no signal on the line: nothing written.
  struct Case {
    bool nn, linear, flat;
  } cases[] = {{false, false, false}, {true, true, true}};
  for (const Case& c : cases) {
    frame.CheckBox_Show_NN->setChecked(c.nn);
    frame.CheckBox_Show_BB->setChecked(c.linear);
    // A constant line has no turning points and so gives no signal. The linear line of the same
    // output still has some, but the net line is now the first one shown, so nothing is written.
    if (c.flat) R(0).NNAll.Fill(0.5);
    std::ostringstream none;
    EXPECT_FALSE(frame.WriteSignalsHtml(none));
    EXPECT_TRUE(none.str().empty());
  }
}

}  // namespace
}  // namespace pendrel::test
