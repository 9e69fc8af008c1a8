/*
 * Fits a prediction to a chosen price index up to the learning border and draws its continuation
 * on the main chart rather than in its own window. The first show builds the time axis, prepares
 * the index frame and runs the first calculation. After that, changes of order, index or model
 * lead to Recalculate, which refits and asks the chart to repaint. DrawProjection combines three
 * pieces of shared state: Prediction for the values, TimeList for their times and lbc_bar_ for the
 * bar where they start.
 */
#include "models/spectrum/ui/mesa_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/program/program_flags.h"
#include "foundation/ui/price_index_frame.h"
#include "models/spectrum/mesa/mesa_prediction.h"
#include "models/spectrum/ui/turbo_wavelet_window.h"
#include "platform/shape.h"
#include "price/history/price_history.h"
#include "price/series/temp_array.h"
#include "price/ui/form_parts.h"
#include "shell/lbc_profile.h"

namespace platform = pendrel::platform;

TMM_Mesa::TMM_Mesa(QWidget* parent) : TPredictorForm(parent) {
  setObjectName("MM_Mesa");
  setWindowTitle("Mesa Wavelet");
  setWindowFlag(Qt::WindowStaysOnTopHint);
  resize(420, 360);
  auto* layout = new QVBoxLayout(this);
  Frame_Stock_Index1 = pendrel::Named(new TFrame_Stock_Index(this), "Frame_Stock_Index1");
  layout->addWidget(Frame_Stock_Index1, 1);
  auto* row = new QHBoxLayout;
  layout->addLayout(row);
  InfoShape = pendrel::Named(new TShape(this), "InfoShape");
  InfoShape->setFixedSize(18, 18);
  row->addWidget(InfoShape);
  row->addWidget(new QLabel("Order", this));
  SpinEdit1 = pendrel::NamedSpin(this, "SpinEdit1", pendrel::kMesaMinOrder, pendrel::kMesaMaxOrder,
                                 pendrel::kMesaDefaultOrder);
  row->addWidget(SpinEdit1);
  row->addStretch(1);
  connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { Recalculate(); });
}

// DrawProjection and ModelWindowMessage both test this tag and do nothing further once it is set,
// apart from the close-all code.
TMM_Mesa::~TMM_Mesa() {
  // The base repaints the chart: nothing of this window is drawn then.
  Tag = kModelWindowClosingTag;
}

// The links must arrive before the first show, because showEvent takes the bar table from them for
// its one-time setup.
void TMM_Mesa::TakeHandOver(const pendrel::TWindowHandOver& hand_over) {
  setFont(hand_over.Font);
  SetLinks(hand_over.Links);
}

void TMM_Mesa::CreateServePanel() {
  TPredictorForm::CreateServePanel();
  // The panel is fetched only after the base call that creates it, and a null panel is tolerated.
  if (TServePanel* panel = ServePanel()) panel->SeparatePanelButton->setChecked(true);
}

// This colours the marker square only; DrawProjection uses a fixed red pen.
void TMM_Mesa::ShowLineColor(platform::TColor color) {
  InfoShape->SetBrushColor(color);
}

void TMM_Mesa::showEvent(QShowEvent* event) {
  TPredictorForm::showEvent(event);
  // Setup waits for the first show because the links are not yet known in the constructor. Until
  // the flag is set, Recalculate returns at once, so an early order change does no work.
  if (shown_once_) return;
  shown_once_ = true;
  BuildTimeAxis();
  pendrel::TTime_Set* history =
      Links().BarTable != nullptr ? &Links().BarTable->History() : nullptr;
  Frame_Stock_Index1->Init(kPriceIndexChangedMessage, 0, history, pendrel::AllPriceIndexKinds());
  Frame_Stock_Index1->LoadIndex(pendrel::DefaultPriceIndex());
  Calculate();
  RepaintChart();
}

// Runs at the first show only; Recalculate renews the values but not this list. Without a bar
// table the list stays empty and DrawProjection finds no segment to draw.
void TMM_Mesa::BuildTimeAxis() {
  TimeList.Clear();
  const pendrel::TFindDynamic* table = Links().BarTable;
  if (table == nullptr) return;
  pendrel::BuildMesaTimeAxis(table->History(), table->LastMoment(),
                             pendrel::Program().ExcludeWeekendsInNN, table->SeriesZoneHours(),
                             TimeList);
}

void TMM_Mesa::Calculate() {
  // Clearing first means that a missing table, an uninitialised frame or a failed fit leaves
  // nothing to draw instead of an outdated curve.
  Prediction.Clear();
  pendrel::TFindDynamic* table = Links().BarTable;
  if (table == nullptr || !Frame_Stock_Index1->Initialized()) return;
  pendrel::TTime_Set& history = table->History();
  pendrel::TPriceIndexRecord index = pendrel::DefaultPriceIndex();
  // The default record is only a starting value; SaveIndex puts the frame's current choice into
  // it.
  Frame_Stock_Index1->SaveIndex(index);
  pendrel::TTempArray values(history.BarCount() + 1);
  history.ComputeIndicator(index, &values);
  // Without a profile the border is -1, and DrawProjection refuses anything below 1.
  lbc_bar_ = Links().Profile != nullptr ? Links().Profile->LbcBarIndex() : -1;
  pendrel::TMesaPrediction fit;
  if (pendrel::MesaPredict(values.Values, lbc_bar_, SpinEdit1->value(), fit))
    Prediction.AssignValues(fit.Values);
}

void TMM_Mesa::Recalculate() {
  if (!shown_once_) return;
  Calculate();
  RepaintChart();
}

void TMM_Mesa::RepaintChart() {
  if (QWidget* chart = Links().ChartPaintBox) chart->update();
}

// Apart from the close-all code, every message counts as a reason to refit, whatever its code or
// argument, unless the window is closing. It is reported as handled either way.
bool TMM_Mesa::ModelWindowMessage(std::intptr_t code, std::intptr_t argument) {
  // "Close All Solutions" closes this window as it does every other.
  if (code == kCloseAllCode) return TPredictorForm::ModelWindowMessage(code, argument);
  if (Tag != kModelWindowClosingTag && Closing == 0) Recalculate();
  return true;
}

bool TMM_Mesa::UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  if (message == kPriceIndexChangedMessage) {
    Recalculate();
    return true;
  }
  return TPredictorForm::UserMessage(message, arg1, arg2);
}

void TMM_Mesa::DrawProjection(platform::TCanvas& canvas, const pendrel::TRect& panel,
                              const pendrel::TRect&, bool, bool) {
  const TModelWindowLinks& links = Links();
  // The test for an empty prediction also protects the dereference of the minimum and maximum
  // below.
  if (Tag == kModelWindowClosingTag || Prediction.Count() == 0 || lbc_bar_ < 1 ||
      links.ViewFirstMoment == nullptr || links.ViewLastMoment == nullptr)
    return;
  double low = 0, high = 0;
  const auto values = Prediction.Items();
  // The scale covers the whole prediction, not just its visible part, so scrolling the chart does
  // not change the curve's height.
  const auto [min_it, max_it] = std::minmax_element(values.begin(), values.end());
  low = *min_it;
  high = *max_it;
  const double left = *links.ViewFirstMoment;
  const double right = *links.ViewLastMoment;
  // Equal bounds would divide by zero in the two mappings below. Written as a negated comparison,
  // the test also rejects NaN.
  if (!(low < high) || !(left < right)) return;
  // Its own scale, and x by time whether the chart runs by time or by bar.
  const auto x_of = [&](double t) {
    return panel.Left +
           static_cast<int>(std::lround((t - left) / (right - left) * (panel.Right - panel.Left)));
  };
  // With low 10, high 20 and a panel 300 pixels high, the value 15 lands 150 pixels above the
  // bottom.
  const auto y_of = [&](double v) {
    return panel.Bottom -
           static_cast<int>(std::lround((v - low) / (high - low) * (panel.Bottom - panel.Top)));
  };
  canvas.pen.color = platform::clRed;
  canvas.pen.width = 2;
  // u(s) stands at the time list's entry of bar position LBC bar + s.
  const std::int32_t count = Prediction.Count();
  // Each pass joins value s - 1 to value s. With lbc_bar_ 100, s = 1 runs from time entry 100 to
  // entry 101.
  for (std::int32_t s = 1; s < count; ++s) {
    const std::int32_t at = lbc_bar_ + s - 1;
    // Past the end of the time list no later segment can have a time, so the loop stops. A segment
    // outside the view is merely skipped, as later ones may still be visible; one with a single
    // end outside is dropped whole, not clipped.
    if (at + 1 >= TimeList.Count()) break;
    const double t1 = TimeList.Get(at);
    const double t2 = TimeList.Get(at + 1);
    if (t1 < left || t1 > right || t2 < left || t2 > right) continue;
    canvas.MoveTo(x_of(t1), y_of(Prediction.Get(s - 1)));
    canvas.LineTo(x_of(t2), y_of(Prediction.Get(s)));
  }
}

namespace pendrel {

// Registers a factory for each class under its class name; the caller supplies the parent for the
// new window.
void RegisterWaveletModelWindows() {
  RegisterWindowClass(TMM_Mesa::kClassName, [](QWidget* parent) { return new TMM_Mesa(parent); });
  RegisterWindowClass(TMMM_Wavelet1::kClassName,
                      [](QWidget* parent) { return new TMMM_Wavelet1(parent); });
}

}  // namespace pendrel
