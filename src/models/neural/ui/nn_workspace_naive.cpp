// The workspace frame's naive forecast test: the dialog, run again after
// each calculation until the user closes it; the test itself walks the
// LBC over the back-testing editor's scenario with the runner's own shift
// placement.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSpinBox>
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/uniform_random.h"
#include "foundation/ui/progress_windows.h"
#include "foundation/ui/window_services.h"
#include "models/neural/backtest/workspace_host.h"
#include "models/neural/ui/backtest_scenario_editor.h"
#include "models/neural/ui/naive_test_dialog.h"
#include "models/neural/ui/nn_workspace_frame.h"
#include "models/neural/workspace/naive_forecast_test.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "shell/lbc_profile.h"

namespace {

// The scenario's shifts placed by the back-testing runner, the progress
// window's gauge and abort.
class TScenarioShifts : public pendrel::TNaiveShiftSource {
 public:
  TScenarioShifts(pendrel::TWorkspaceBackTestingHost& host, pendrel::TBack_Testing_Info& info,
                  QPointer<TTPD_NN_Window> frame)
      : host_(host),
        info_(info),
        runner_(host, progress_, pendrel::ProgramRandom()),
        frame_(std::move(frame)),
        base_(host.LbcIndex()),
        lbc_(host.Lbc()) {}

  std::optional<std::int32_t> Place(std::int32_t shift) override {
    // The training start is not the test's: no regime kind is passed.
    const pendrel::TLbcPlacement p = runner_.PlaceLbc(info_, base_, shift, -1, 0, used_);
    if (!p.Message.empty()) return std::nullopt;
    return p.Bar;
  }
  void Restore() override { host_.SetLbc(lbc_); }
  bool Progress(std::int32_t percent) override {
    pendrel::SetProgress(static_cast<std::uint8_t>(std::clamp(percent, 0, 100)));
    return frame_ != nullptr && !pendrel::ProgressAborted();
  }

 private:
  pendrel::TWorkspaceBackTestingHost& host_;
  pendrel::TBack_Testing_Info& info_;
  pendrel::TBackTestingProgress progress_;
  pendrel::TBackTestingRunner runner_;
  QPointer<TTPD_NN_Window> frame_;
  std::int32_t base_;
  double lbc_;
  std::vector<std::int32_t> used_;
};

pendrel::TNaiveTestOptions DialogOptions(const TWNaive_Index& d) {
  pendrel::TNaiveTestOptions o;
  o.MinOrder = d.SpinEdit3->value();
  o.MaxOrder = d.SpinEdit1->value();
  o.Horizon = d.SpinEdit2->value();
  o.LinearRegression = d.CheckBox2->isChecked();
  o.AutoRegression = d.CheckBox1->isChecked();
  o.ConstantTrend = d.CheckBox3->isChecked();
  o.RandomCurve = d.CheckBox4->isChecked();
  o.GrowthCurve = d.CheckBox5->isChecked();
  o.SquareCurve = d.CheckBox6->isChecked();
  o.CurveOrder = d.SpinEdit5->value();
  o.Shifts = d.SpinEdit4->value();
  return o;
}

// One field of every loaded bar; 1e10 for a field the history lacks.
std::vector<double> FieldColumn(const pendrel::TTime_Set& history, int slot) {
  std::vector<double> values(static_cast<std::size_t>(std::max(history.BarCount(), 0)),
                             pendrel::kMissing);
  if (slot < 0 || slot >= pendrel::kBarFieldCount) return values;
  for (std::size_t x = 0; x < values.size(); ++x)
    if (const pendrel::TSingle_Time_Set* bar = history.Bar(static_cast<std::int32_t>(x) + 1))
      values[x] = bar->Fields[static_cast<std::size_t>(slot)];
  return values;
}

}  // namespace

void TTPD_NN_Window::RunNaiveForecastTest() {
  if (Model->Table == nullptr || Model->Profile == nullptr || Model->RunnerMode != 0 ||
      LoopRunning())
    return;
  const pendrel::TTime_Set& history = Model->Table->History();
  QPointer<TTPD_NN_Window> self(this);
  // Owned by the frame too: freed here, or with the frame should it go
  // while the dialog is shown.
  QPointer<TWNaive_Index> dialog = new TWNaive_Index(Model->Table, this);
  dialog->setFont(font());
  pendrel::PlaceNearCursor(*dialog, true, true);
  const std::int32_t lbc_bar = Model->LbcIndex();
  const std::int32_t maximum = std::max(0, history.BarCount() - lbc_bar - 1);
  dialog->Label8->setText(
      pendrel::platform::ToQt("times (maximum=" + std::to_string(maximum) + ")"));
  const double saved_lbc = Model->Profile->Lbc();

  while (pendrel::platform::ExecModal(*dialog) == pendrel::platform::mrOk) {
    if (self == nullptr || dialog == nullptr || Model->Destroyed != 0) return;
    const pendrel::TNaiveTestOptions options = DialogOptions(*dialog);
    // The editor's scenario is the one the test walks; its outputs become
    // the workspace's, the net rebuilt for them.
    std::shared_ptr<pendrel::TBack_Testing_Info> info = ScenarioEditor().Info;
    if (info == nullptr) break;
    SetOutputs(info->Outputs, true);

    pendrel::TNaiveForecastTest test;
    test.Modeling = FieldColumn(history, dialog->ComboBox1->currentIndex());
    test.Forecasting = FieldColumn(history, dialog->ComboBox2->currentIndex());
    pendrel::ShowProgress("", "Calculate ...", true);
    std::vector<std::string> report;
    {
      pendrel::TWorkspaceBackTestingHost host(*Model, *Run);
      host.Filter = &LbcFilter;
      host.Record = info.get();
      TScenarioShifts shifts(host, *info, self);
      report = test.Run(options, Model->LbcIndex(), shifts, pendrel::ProgramRandom());
    }
    pendrel::CreateProgressWindow();
    if (self == nullptr || dialog == nullptr || Model->Destroyed != 0) return;

    Model->Profile->SetLbc(saved_lbc);
    QStringList lines;
    for (const std::string& line : report) lines << pendrel::platform::ToQt(line);
    dialog->Memo1->setPlainText(lines.join('\n'));
    RefreshDiagrams();
    RepaintMainChart();
  }
  delete dialog.data();
}
