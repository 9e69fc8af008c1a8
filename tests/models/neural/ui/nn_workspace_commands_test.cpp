// The workspace's smaller commands reached as a user reaches them,
// offscreen: the naive forecast test from the scenario editor's
// "Calculate!", the back-testing commands the runner calls back, the
// projection export, "to Strategy", "Set LBC" on the two diagrams, the
// control settings, the stop options, "Alfa=" and the next-bar caption.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../workspace/workspace_fixture.h"
#include "models/neural/ui/backtest_scenario_editor.h"
#include "models/neural/ui/naive_test_dialog.h"
#include "models/neural/ui/net_option_dialogs.h"
#include "models/neural/ui/nn_model_window.h"
#include "models/neural/ui/nn_workspace_frame.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"
#include "shell/lbc_profile.h"

namespace pendrel::test {
namespace {

using platform::FromQt;
using platform::mrCancel;
using platform::mrOk;

template <class Form>
std::function<int(QWidget&)> Drive(std::function<int(Form&)> drive) {
  return [drive](QWidget& w) { return drive(dynamic_cast<Form&>(w)); };
}

class WorkspaceCommandsTest : public WorkspaceFixture {
 protected:
  void SetUp() override {
    Load(400);
    profile.SetLbc(Moment(250));
    ASSERT_TRUE(table.FillBars(false, false));
    frame().Init({&table, &window, &profile, nullptr, &results});
    frame().BuildTimeAxis();
  }
  void TearDown() override { frame().Done(); }
  TTPD_NN_Window& frame() { return *window.Frame; }

  TPD_NN_InfoWindow results;
  platform::TestDialogs dialogs;
  TWWPD_NN window;
};

std::vector<std::string> MemoLines(const TWNaive_Index& d) {
  std::vector<std::string> lines;
  for (const QString& line : d.Memo1->toPlainText().split('\n')) lines.push_back(FromQt(line));
  return lines;
}

TEST_F(WorkspaceCommandsTest, NaiveTestRunsFromTheEditorsCalculateUntilClosed) {
  TWWPD_NN_BT& editor = frame().ScenarioEditor();
  editor.Info->Outputs.push_back(
      std::make_unique<TStockEventStruct>(table, frame().Model->TimeAxis, UpDown(2.0)));
  editor.Info->Shift = 1;
  editor.Info->LbcMode = 0;  // shift s puts the LBC s bars on
  const double lbc = profile.Lbc();
  std::vector<std::string> first, second;
  std::string maximum;
  dialogs.AnswerModal(Drive<TWWPD_NN_BT>([&](TWWPD_NN_BT& e) {
    e.BitBtn9->click();  // "Calculate!": notification 1412 to the net window
    return mrCancel;
  }));
  dialogs.AnswerModal(Drive<TWNaive_Index>([&](TWNaive_Index& d) {
    maximum = FromQt(d.Label8->text());
    d.SpinEdit4->setValue(100);
    d.CheckBox3->setChecked(true);
    d.BitBtn1->click();
    return d.property("modalResult").toInt();
  }));
  dialogs.AnswerModal(Drive<TWNaive_Index>([&](TWNaive_Index& d) {
    first = MemoLines(d);
    // The dialog shown again keeps its options: a second calculation.
    d.SpinEdit2->setValue(200);  // the horizon leaves too few bars
    d.BitBtn1->click();
    return d.property("modalResult").toInt();
  }));
  dialogs.AnswerModal(Drive<TWNaive_Index>([&](TWNaive_Index& d) {
    second = MemoLines(d);
    d.BitBtn2->click();
    return d.property("modalResult").toInt();
  }));
  frame().CreateEditBackTestingScenario1Click();
  EXPECT_EQ(dialogs.Pending(), 0u);

  // Bars 0..399, LBC at bar 250: 149 bars after it.
  EXPECT_EQ(maximum, "times (maximum=149)");
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first[0], "Sample Size: 100");
  const auto header = std::find(first.begin(), first.end(), "Model: Linear Regression:");
  ASSERT_NE(header, first.end());
  EXPECT_EQ((header + 1)->rfind("Order=2  ", 0), 0u) << *(header + 1);
  EXPECT_NE(std::find(first.begin(), first.end(), "Compare price now and 1 trades ago"),
            first.end());
  EXPECT_EQ(second, (std::vector<std::string>{
                        "Sample Size: 0", "Model: Linear Regression:",
                        "Model: Linear AutoRegression (AR):", "Model: Constant Trend:"}));
  // The LBC is where it was; the scenario's output is the workspace's.
  EXPECT_EQ(profile.Lbc(), lbc);
  ASSERT_EQ(frame().Model->Outputs.size(), 1u);
  EXPECT_EQ(frame().Model->Outputs[0]->Definition.FullName, UpDown(2.0).FullName);
  // The editor was closed without OK: no back test ran.
  EXPECT_EQ(frame().Model->RunnerMode, 0);
  EXPECT_FALSE(editor.Info->HasResults());
}

}  // namespace
}  // namespace pendrel::test
