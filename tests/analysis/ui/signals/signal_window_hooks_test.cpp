// The signal windows as the neural-net window reaches them through
// SignalWindows(): the editor modally with its intervals and each line's
// own output settings, "Choose Index" and the report window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <cmath>

#include "analysis/ui/signals/signals_editor_window.h"
#include "analysis/ui/signals/strategy_report_windows.h"
#include "models/neural/signals/signal_windows.h"
#include "models/neural/signals/signals_fixture.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"

namespace pendrel {
namespace {

// Both tests call the hooks in SignalWindows(), as the neural-net window would. SetUp fills them
// through RegisterSignalWindows, and TearDown empties them again so that no later test reaches
// these windows by chance.
class SignalWindowHooks : public test::SignalsTest {
 protected:
  void SetUp() override {
    test::SignalsTest::SetUp();
    RegisterSignalWindows();
    std::vector<double> closes, values;
    for (int i = 0; i < 60; ++i) {
      // A triangle wave with a period of 10 bars: 1 at bar 0, 0 at bar 5 and 0.4 at bar 7. Closes
      // and line values are both made from it, so bar 0 has close 110 and value 0.9, and the line
      // turns exactly where the price does.
      const double v = std::fabs(std::fmod(i, 10.0) - 5) / 5;
      closes.push_back(100 + 10 * v);
      values_.push_back(0.1 + 0.8 * v);
    }
    AddBars(closes);
    engine_ = MakeBss(60);
  }
  void TearDown() override {
    SignalWindows() = {};
    test::SignalsTest::TearDown();
  }
  std::vector<double> values_;
  std::unique_ptr<TBSS> engine_;
  platform::TestDialogs dialogs_;
};

TEST_F(SignalWindowHooks, TheEditorEditsTheChosenLinesOutput) {
  // Output 0 shows its linear line alone, output 1 both.
  TSignalEditorRequest request;
  request.Engine = engine_.get();
  for (const char* name : {"Lin: A", "NN: B", "Lin: B"})
    request.Lines.push_back(std::make_unique<TBSS_Proj_Line>(*Line(values_), name));
  request.LineOutputs = {0, 1, 1};
  request.Settings = {TBSS_Params{11, 0, 7, 40, 60}, TBSS_Params{22, 0, 7, 40, 60}};
  request.LbcIndex = 30;
  request.LastIndex = 59;
  request.VerifyEndIndex = 32;
  request.DropVerificationChoice = true;
  int intervals = 0;
  double shown_swing = 0;
  // The handler runs inside EditSignals, so what it reads is stored in locals and checked after
  // the call.
  dialogs_.AnswerModal([&](QWidget& w) {
    auto& editor = dynamic_cast<TWWPD_BSS&>(w);
    editor.show();
    intervals = editor.ComboBox2->count();
    // The first line is output 0's, whatever its position.
    editor.ComboBox1->setCurrentIndex(0);
    // The test loads and stores the options itself, in the order the editor needs: select the
    // line, load its options, change the frame, store them.
    editor.LoadLineOptions();
    TBSS_Params shown;
    editor.WFr_BSS1->GetOptions(shown);
    shown_swing = shown.MinimumSwing;
    editor.ComboBox1->setCurrentIndex(1);
    editor.LoadLineOptions();
    // The struct still holds the options of output 0, but the two entries differ only in the
    // swing, so 44 is the one real change to output 1.
    shown.MinimumSwing = 44;
    editor.WFr_BSS1->SetOptions(shown);
    editor.StoreLineOptions();
    editor.hide();
    return platform::mrOk;
  });
  ASSERT_TRUE(SignalWindows().EditSignals(request));
  EXPECT_EQ(intervals, 2);
  EXPECT_EQ(shown_swing, 11);
  EXPECT_EQ(request.Settings[0].MinimumSwing, 11);
  EXPECT_EQ(request.Settings[1].MinimumSwing, 44);
  // The request owns its lines, and it must hold all three again because the second call uses it
  // once more.
  EXPECT_EQ(request.Lines.size(), 3u);

  // Cancel gives nothing back; a long verification keeps three intervals.
  request.DropVerificationChoice = false;
  dialogs_.AnswerModal([&](QWidget& w) {
    auto& editor = dynamic_cast<TWWPD_BSS&>(w);
    intervals = editor.ComboBox2->count();
    // This changes the editor's own copy, and cancelling must keep 55 out of the request.
    editor.LineOptions[1].MinimumSwing = 55;
    return platform::mrCancel;
  });
  EXPECT_FALSE(SignalWindows().EditSignals(request));
  EXPECT_EQ(intervals, 3);
  EXPECT_EQ(request.Settings[1].MinimumSwing, 44);
}

TEST_F(SignalWindowHooks, ChooseIndexAndTheReportWindow) {
  const std::vector<TReportLineChoice> lines = {{"No active: Neural Net: A", false},
                                                {"Linear Model: A", true}};
  dialogs_.AnswerModal([](QWidget& w) {
    auto& dialog = dynamic_cast<TWUPD_BSS_Report_Index&>(w);
    dialog.show();
    EXPECT_EQ(dialog.ListBox1->count(), 2);
    // The flag in the second entry marks it as active, so the dialog must open with row 1
    // selected.
    EXPECT_EQ(dialog.ListBox1->currentRow(), 1);
    dialog.ComboBox1->setCurrentIndex(2);
    dialog.hide();
    return platform::mrOk;
  });
  TReportChoice choice;
  ASSERT_TRUE(SignalWindows().ChooseReportLine(nullptr, lines, choice));
  EXPECT_EQ(choice.Line, 1);
  EXPECT_EQ(choice.Coverage, 2);
  EXPECT_EQ(choice.CoverageText, "VERIFYING interval only");
  // No answer is queued for this call, and it must report that nothing was chosen. The report
  // below still uses the first choice, with coverage 2.
  EXPECT_FALSE(SignalWindows().ChooseReportLine(nullptr, lines, choice));

  const TBSS_Proj_Line line(*Line(values_), "Linear Model: A");
  TStrategyReportRequest request;
  request.Engine = engine_.get();
  // The request only points to the engine and the line, so both must outlive the call.
  request.Line = &line;
  request.Choice = choice;
  request.HostCaption = "NN 1";
  request.LbcIndex = 20;
  request.LastIndex = 59;
  request.VerifyEndIndex = 40;
  SignalWindows().ShowStrategyReport(request);
  TWUPD_BSS_Report* report = nullptr;
  // The report is not modal and the call hands back no window, so it is looked up among the
  // visible top-level widgets.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* r = dynamic_cast<TWUPD_BSS_Report*>(w); r != nullptr && r->isVisible()) report = r;
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(platform::FromQt(report->windowTitle()), "Pendrel Strategy Report (NN 1)");
  // The verification interval alone has no recommended signals.
  EXPECT_EQ(report->PageControl1->count(), 2);
  report->close();
}

}  // namespace
}  // namespace pendrel
