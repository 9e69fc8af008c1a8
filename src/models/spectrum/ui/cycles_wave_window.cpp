// The Spectrum Analyzer's 'Create Cycles Wave': each checked cycle becomes
// a wave event fitted to the target over its stock-memory frame before the
// LBC; the events make one model, which goes through the events clipboard
// onto the main chart as a model line. With "Depending on Period" the
// "Forecast Stock Memory" dialog chooses the stock memory, or a committee
// of stock memories that each give a coloured model line.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/per_bar/grid_utilities.h"
#include "astro_events/per_bar/wave_fit.h"
#include "events/definitions/event_templates.h"
#include "events/models/event_models.h"
#include "events/records/event_kind.h"
#include "events/waves/wave_records.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/notifications.h"
#include "foundation/time/calendar.h"
#include "foundation/ui/mask_edits.h"
#include "foundation/ui/num_input.h"
#include "foundation/ui/price_index_frame.h"
#include "models/spectrum/cycle_extraction.h"
#include "models/spectrum/cycles_wave.h"
#include "models/spectrum/ui/forecast_sm_dialog.h"
#include "models/spectrum/ui/spectrum_analyzer.h"
#include "platform/check_list_box.h"
#include "platform/forms.h"
#include "price/history/price_history.h"
#include "price/series/temp_array.h"
#include "shell/lbc_profile.h"
#include "shell/shell_entry_points.h"

using pendrel::EventKind;

namespace {

// The main window makes a model line from the events clipboard; it clears
// its own model after a committee.
constexpr int kModelLineMessage = 1378;
constexpr int kClearModelMessage = 1426;

// Puts the analyzer back however the run ends: the list and the window
// enabled, the animation hidden.
class TWaveRunGuard {
 public:
  explicit TWaveRunGuard(RUR_S29N1& window) : window_(&window) {}
  ~TWaveRunGuard() {
    if (window_ == nullptr) return;
    window_->Calculating = false;
    window_->ListBox1->setEnabled(true);
    window_->setEnabled(true);
    window_->Animate1->hide();
  }
  TWaveRunGuard(const TWaveRunGuard&) = delete;
  TWaveRunGuard& operator=(const TWaveRunGuard&) = delete;

 private:
  QPointer<RUR_S29N1> window_;
};

// Puts the model-line name back as it was when it leaves its scope.
class TModelLineNameKeeper {
 public:
  TModelLineNameKeeper() : name_(pendrel::ModelLineName()) {}
  ~TModelLineNameKeeper() { pendrel::ModelLineName() = name_; }
  TModelLineNameKeeper(const TModelLineNameKeeper&) = delete;
  TModelLineNameKeeper& operator=(const TModelLineNameKeeper&) = delete;

 private:
  std::string name_;
};

// The strategy window's "Clear", when the window is there.
void ClearStrategy() {
  TForm* strategy = pendrel::platform::FindWindowByClass("RUR_StratNew");
  if (strategy == nullptr) return;
  if (auto* clear = strategy->findChild<QPushButton*>("BitBtn7")) clear->click();
}

}  // namespace

void RUR_S29N1::BuildCyclesWaveControls() {
  auto* extracted = static_cast<QGridLayout*>(GroupBox3->layout());
  BitBtnWave = new QPushButton("Create Cycles Wave", GroupBox3);
  BitBtnWave->setObjectName("BitBtnWave");
  extracted->addWidget(BitBtnWave, 7, 0, 1, 2);
  auto* animation = new QLabel("Working ...", GroupBox3);
  animation->setObjectName("Animate1");
  animation->hide();
  Animate1 = animation;
  extracted->addWidget(Animate1, 7, 2);
  connect(BitBtnWave, &QPushButton::clicked, this, [this] { BitBtnWaveClick(); });
}

void RUR_S29N1::BitBtnWaveClick() {
  const std::int32_t metric = ComboBox4->currentIndex();
  if (metric > pendrel::kOtherMetric || metric < 0) return;
  if (metric == pendrel::kOtherMetric && MetricSettings.Kind != 0) return;
  if (ListBox1->count() == 0 || !ListBox1->isEnabled()) return;
  if (Calculating || Dynamic == nullptr) return;

  double stock_memory = NumInp3->Value();
  auto dialog = std::make_unique<RUR_S29NN1_Forecast_SM>();
  dialog->setFont(font());
  const bool depending = ComboBox2->currentIndex() == pendrel::kDependingOnPeriodMode;
  if (depending) {
    if (!dialog->Run()) return;
    stock_memory = dialog->NumInp1->Value();
  }
  TWaveRunGuard guard(*this);
  if (depending && dialog->CommitteePage()) {
    if (dialog->CheckBox1->isChecked()) ClearStrategy();
    const std::int32_t amount = dialog->SpinEdit1->value();
    const std::vector<double> memories =
        pendrel::CommitteeStockMemories(dialog->NumInp2->Value(), dialog->NumInp3->Value(), amount);
    QPointer<RUR_S29N1> alive(this);
    for (std::int32_t k = 1; k <= static_cast<std::int32_t>(memories.size()); ++k) {
      BuildWaveModel(memories[static_cast<std::size_t>(k - 1)]);
      if (alive == nullptr) return;
      pendrel::ModelLineName() =
          pendrel::CommitteeLineName(memories[static_cast<std::size_t>(k - 1)]);
      pendrel::BroadcastToForms(
          kModelLineMessage, static_cast<std::uint16_t>(pendrel::CommitteeLineArgument(k, amount)),
          static_cast<std::int32_t>(pendrel::CommitteeLineColour(k, amount)));
    }
    if (TForm* main = pendrel::platform::FindWindowByClass("TForm1"))
      pendrel::platform::SendUserMessage(main, kClearModelMessage, 0, 0);
    pendrel::ModelLineName() = "ZAR";
    return;
  }
  BuildWaveModel(stock_memory);
  // The single line is named after its stock memory as a committee's lines
  // are; the name asked for before comes back however the notice ends.
  const TModelLineNameKeeper kept;
  pendrel::ModelLineName() = pendrel::CommitteeLineName(stock_memory);
  pendrel::BroadcastToForms(kModelLineMessage, 1, 0);
}

void RUR_S29N1::BuildWaveModel(double stock_memory) {
  pendrel::TTime_Set& history = Dynamic->History();
  const std::int32_t metric = ComboBox4->currentIndex();
  const std::int32_t rows = Dynamic->Positions();
  const std::int32_t bars = history.BarCount();
  // The target: by price bar for the bar metric, by table row otherwise.
  pendrel::TTempArray target(std::max({bars, rows, 1}));
  target.Fill(pendrel::kMissing);
  Frame_Stock_Index1->SaveIndex(PriceIndex);
  if (metric == pendrel::kPriceBarMetric) {
    history.ComputeIndicator(PriceIndex, &target);
  } else {
    pendrel::TTempArray resampled(std::max(rows, 1));
    resampled.Fill(pendrel::kMissing);
    pendrel::ResampleToBars(*Dynamic, PriceIndex, resampled);
    // The resampled values start at row 1.
    for (std::int32_t r = 1; r <= rows && r < static_cast<std::int32_t>(resampled.Values.size());
         ++r)
      target[r] = resampled[r];
  }

  Calculating = true;
  ListBox1->setEnabled(false);
  setEnabled(false);
  Animate1->show();
  ServeQueue();
  QPointer<RUR_S29N1> alive(this);
  pendrel::TEvList model;

  const std::int32_t lbc_row = Profile != nullptr ? Profile->LbcTableBar() : rows;
  const std::int32_t lbc_bar = Profile != nullptr ? Profile->LbcBarIndex() : bars;
  pendrel::TMetric metric_scale;
  if (metric == pendrel::kOtherMetric) metric_scale.BuildSeries(MetricSettings, *Dynamic);
  const double bar_days = history.TimeTick / pendrel::DayInCenturies;
  const pendrel::TEventDef& wave_template = pendrel::EventTemplates()[EventKind::Wave];
  for (int k = 0; k < ListBox1->count() && k < static_cast<int>(CycleTexts.size()); ++k) {
    if (!ListBox1->Checked(k)) continue;
    double period = 0;
    std::int32_t index = 0;
    pendrel::ParseCycleLine(CycleTexts[static_cast<std::size_t>(k)], period, index);
    if (period == 0 || pendrel::IsMissing(period)) continue;
    pendrel::TEventDef event;
    if (!pendrel::PrepareWaveEvent(wave_template, metric, MetricSettings, ComboBox8->currentIndex(),
                                   period, event))
      continue;
    pendrel::TWaveFrame frame;
    frame.MultiFrame = ComboBox2->currentIndex();
    frame.Metric = metric;
    frame.StockMemory = stock_memory;
    frame.Period = period;
    frame.LastBars = LongEditMask1->Value();
    frame.LbcRow = std::clamp(lbc_row, 1, std::max(rows, 1));
    frame.LbcPriceBar = lbc_bar;
    frame.MetricPerBar = pendrel::IsMissing(metric_scale.Step) ? 1 : metric_scale.Step;
    pendrel::TWaveFitRequest request;
    request.First = pendrel::WaveFirstRow(*Dynamic, frame);
    request.Last = frame.LbcRow;
    request.Overtones = SpinEdit3->value();
    request.Shortest =
        metric == pendrel::kPriceBarMetric ? SpinEdit7->value() : SpinEdit7->value() * bar_days;
    pendrel::TWaveRecord& wave = event.Fields<EventKind::Wave>()->UWAVE;
    pendrel::FitWaveEvent(*Dynamic, target, request, wave);
    model.Add(event, pendrel::WaveEventText(wave), 1.0, pendrel::kMissing, pendrel::kMissing,
              pendrel::kCycleItemKernel);
    ServeQueue();
    if (alive == nullptr) return;
  }
  pendrel::CopyToEventsClipboard(model);
  ServeQueue(2);
  if (alive == nullptr) return;
  ServeQueue(3);
}
