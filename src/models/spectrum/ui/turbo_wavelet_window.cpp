/*
 * Builds a small settings form, computes a projection curve from its inputs and draws that curve
 * on the main chart. A click on the button runs ComputeProjection, which reads the inputs through
 * Settings, fills Curve from the linked bar table and asks the chart to repaint. DrawProjection
 * reads the stored Curve without computing anything, so edited inputs show after the next click.
 * Both work through the links taken over in TakeHandOver and do nothing while there is no bar
 * table.
 */
#include "models/spectrum/ui/turbo_wavelet_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/ui/num_input.h"
#include "models/spectrum/ui/turbo_window_parts.h"
#include "platform/shape.h"
#include "price/history/price_history.h"
#include "price/ui/form_parts.h"
#include "shell/lbc_profile.h"

namespace platform = pendrel::platform;

namespace {
// Neighbouring entries are joined whatever the gap between their moments.
constexpr double kNoGapLimit = 1e13;
}  // namespace

TMMM_Wavelet1::TMMM_Wavelet1(QWidget* parent) : TPredictorForm(parent) {
  setObjectName("MMM_Wavelet1");
  setWindowTitle("Turbo Wavelet");
  resize(360, 170);
  // The inputs start from a default-constructed settings object, so the form opens with the
  // model's own defaults and no second copy of them is kept here.
  const pendrel::TTurboWaveletSettings defaults;
  auto* layout = new QVBoxLayout(this);
  auto* panel = pendrel::Named(new QWidget(this), "Panel1");
  layout->addWidget(panel);
  auto* grid = new QGridLayout(panel);
  NumInp1 = pendrel::TurboNumberBox(panel, "NumInp1", 2, 10000, defaults.MinCycle, 2);
  NumInp2 = pendrel::TurboNumberBox(panel, "NumInp2", 2, 10000, defaults.MaxCycle, 2);
  SpinEdit1 = pendrel::NamedSpin(panel, "SpinEdit1", 2, 1000, defaults.Periods);
  NumInp3 = pendrel::TurboNumberBox(panel, "NumInp3", 2, 10000, defaults.Alpha, 2);
  NumInp4 = pendrel::TurboNumberBox(panel, "NumInp4", 0, 10, defaults.Beta, 2);
  const auto put = [&](int row, int column, const char* caption, QWidget* w) {
    grid->addWidget(new QLabel(caption, panel), row, column);
    grid->addWidget(w, row, column + 1);
  };
  put(0, 0, "Min cycle", NumInp1);
  grid->addWidget(new QLabel("bars", panel), 0, 2);
  put(1, 0, "Max cycle", NumInp2);
  grid->addWidget(new QLabel("bars", panel), 1, 2);
  put(2, 0, "N", SpinEdit1);
  put(0, 3, "Alpha=", NumInp3);
  put(1, 3, "Beta=", NumInp4);
  auto* row = new QHBoxLayout;
  layout->addLayout(row);
  InfoShape = pendrel::Named(new TShape(this), "InfoShape");
  InfoShape->setFixedSize(18, 18);
  row->addWidget(InfoShape);
  row->addStretch(1);
  BitBtn1 = pendrel::Named(new QPushButton("OK", this), "BitBtn1");
  row->addWidget(BitBtn1);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { ComputeProjection(); });
}

TMMM_Wavelet1::~TMMM_Wavelet1() {
  // DrawProjection tests this tag and returns at once when it is set.
  Tag = kModelWindowClosingTag;
}

void TMMM_Wavelet1::TakeHandOver(const pendrel::TWindowHandOver& hand_over) {
  setFont(hand_over.Font);
  SetLinks(hand_over.Links);
}

void TMMM_Wavelet1::CreateServePanel() {
  // The base call comes first because ServePanel() is asked for the panel right after it; the
  // answer may be null.
  TPredictorForm::CreateServePanel();
  if (TServePanel* panel = ServePanel()) panel->SeparatePanelButton->setChecked(true);
}

void TMMM_Wavelet1::ShowLineColor(platform::TColor color) {
  InfoShape->SetBrushColor(color);
}

pendrel::TTurboWaveletSettings TMMM_Wavelet1::Settings() const {
  pendrel::TTurboWaveletSettings s;
  s.MinCycle = NumInp1->Value();
  s.MaxCycle = NumInp2->Value();
  s.Periods = SpinEdit1->value();
  s.Alpha = NumInp3->Value();
  s.Beta = NumInp4->Value();
  return s;
}

void TMMM_Wavelet1::ComputeProjection() {
  const TModelWindowLinks& links = Links();
  if (links.BarTable == nullptr) return;
  const pendrel::TTime_Set& history = links.BarTable->History();
  // Without a profile the LBC index is passed as -1, which is not a valid bar index.
  const std::int32_t lbc = links.Profile != nullptr ? links.Profile->LbcBarIndex() : -1;
  pendrel::TurboWaveletProjection(history, Settings(), lbc, 1, history.TimeAxis.Count() - 1, Curve);
  if (QWidget* chart = links.ChartPaintBox) chart->update();
}

void TMMM_Wavelet1::DrawProjection(platform::TCanvas& canvas, const pendrel::TRect& panel,
                                   const pendrel::TRect&, bool, bool bar_view) {
  const TModelWindowLinks& links = Links();
  // The count test also serves the clamps below, whose upper bound Count() - 1 must not fall under
  // 0.
  if (Tag == kModelWindowClosingTag || links.BarTable == nullptr || Curve.Count() == 0) return;
  const pendrel::TTime_Set& history = links.BarTable->History();
  canvas.SetClipRect(
      QRect(panel.Left, panel.Top, panel.Right - panel.Left, panel.Bottom - panel.Top));
  canvas.pen.color = LineColor();
  canvas.pen.width = 1;
  if (bar_view) {
    if (links.ViewFirstIndex != nullptr && links.ViewLastIndex != nullptr) {
      // The view can reach past the curve, which keeps the length it got at the last computation:
      // with 500 values, a view of 450 to 620 is drawn as 450 to 499.
      const std::int32_t first = std::clamp(*links.ViewFirstIndex, 0, Curve.Count() - 1);
      const std::int32_t last = std::clamp(*links.ViewLastIndex, 0, Curve.Count() - 1);
      if (last > first) Curve.DrawCurveRange(canvas, panel, first, last);
    }
  } else if (links.ViewFirstMoment != nullptr && links.ViewLastMoment != nullptr) {
    Curve.DrawCurveByTime(canvas, panel, *links.ViewFirstMoment, *links.ViewLastMoment,
                          history.TimeAxis, kNoGapLimit);
  }
  // The clip is lifted so that later drawing on the same canvas is not cut to this panel.
  canvas.ClearClip();
}
