// The Spectrum Analyzer's cycle activity: the activity of the chosen
// extracted cycle, its W-cycle spectrum with the picked W-cycles, and the
// astronomical cycles of that activity found by the cycle-activity terms
// window.
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/ui/grid_painters.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/angle_text.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "models/spectrum/cycle_activity.h"
#include "models/spectrum/cycle_extraction.h"
#include "models/spectrum/cycle_model.h"
#include "models/spectrum/ui/criteria_frame.h"
#include "models/spectrum/ui/planetary_terms_window.h"
#include "models/spectrum/ui/spectrum_analyzer.h"
#include "platform/check_list_box.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/series/temp_array.h"
#include "shell/solution_style.h"

using pendrel::platform::ToQt;

namespace {

// The light yellow ground of the Lissajous figure.
constexpr pendrel::platform::TColor kLissajousGround = 0x80FFFF;

}  // namespace

// Rows of ListBox1 and entries of CycleTexts share one index. No selected row (-1) or a row past
// the texts gives the missing marker, and so does a line in which no period was found. The marker
// is returned as it is, while any other period loses its sign.
double RUR_S29N1::SelectedCyclePeriod() const {
  const int row = ListBox1->currentRow();
  if (row < 0 || row >= static_cast<int>(CycleTexts.size())) return pendrel::kMissing;
  double period = pendrel::kMissing;
  std::int32_t index = 0;
  pendrel::ParseCycleLine(CycleTexts[static_cast<std::size_t>(row)], period, index);
  return pendrel::IsMissing(period) ? period : std::fabs(period);
}

// ActivityPeriod is stored before the checks, because painting reads it for the label and the
// Lissajous figure. Writing the test as !(period > 0) also turns away NaN, along with zero and
// negative periods; the activity is then left empty.
void RUR_S29N1::ComputeCycleActivity(double period) {
  ActivityPeriod = period;
  CycleActivity.Clear();
  if (pendrel::IsMissing(period) || !(period > 0)) {
    PaintBox1->update();
    return;
  }
  // For the price bar metric the step is 360 / period: a period of 40 bars gives 9 per bar, so 40
  // steps make one full turn.
  Animate1->show();
  // Price bars count the period in items; otherwise it is days.
  const double step = MetricIndex == pendrel::kPriceBarMetric
                          ? 360 / period
                          : pendrel::ActivityStep(period, BarLength());
  // The flag is cleared before the run so that an earlier break does not stop this one. The
  // computation gets its address, and the progress callback serves events, so a handler can set it
  // midway.
  ActivityBreak = false;
  BitBtn180->show();
  // The diagram shows the activity as far as it has come.
  pendrel::ComputeCycleActivity(Calc.SeriesSpectrum, step, &ActivityBreak, CycleActivity, [this] {
    // update() only queues a paint; processEvents() lets it happen while the computation still
    // runs. It also lets other handlers run in the middle of this method.
    PaintBox1->update();
    QCoreApplication::processEvents();
  });
  BitBtn180->hide();
  // The copy is the input of BitBtn13Click. The W-cycle spectrum belonged to the previous
  // activity, so it is emptied, and clicks on its diagram do nothing until it is computed again.
  CycleActivityCopy.Clear();
  WCycleSpectrum.Clear();
  for (std::int32_t i = 0; i < CycleActivity.Count(); ++i)
    CycleActivityCopy.Add(CycleActivity.Get(i));
  BitBtn13->setEnabled(CycleActivity.Count() > 0);
  Animate1->hide();
  PaintBox1->update();
}

// The price bar metric gets only the plain ground. Otherwise the colour band comes first, with the
// period text over it, and the time axis is added whenever there is a table.
void RUR_S29N1::PaintBox1Paint(pendrel::platform::TCanvas& canvas, const pendrel::TRect& rect) {
  canvas.brush = {PaintBox1->Color, pendrel::platform::BrushStyle::Solid};
  canvas.FillRect(rect.Left, rect.Top, rect.Right, rect.Bottom);
  if (MetricIndex == pendrel::kPriceBarMetric) return;
  canvas.pen = {pendrel::platform::clYellow, 1};
  canvas.font.color = pendrel::platform::clYellow;
  if (!pendrel::IsMissing(ActivityPeriod)) {
    CycleActivity.DrawColorBandAll(canvas, rect, pendrel::platform::clBlue,
                                   pendrel::platform::clRed, pendrel::platform::clBlue);
    std::string text = pendrel::PeriodToStr(0, ActivityPeriod);
    if (text.size() > 25) text.resize(25);
    canvas.font.bold = true;
    // A clear brush keeps the text from painting a box over the colour band.
    canvas.brush.style = pendrel::platform::BrushStyle::Clear;
    canvas.TextOut(rect.Left + 5, rect.Bottom - 5 - canvas.TextHeight(text), text);
    canvas.font.bold = false;
  }
  if (Dynamic != nullptr)
    pendrel::DrawTimeAxis(*Dynamic, canvas, rect, SeriesStartTime, SeriesEndTime);
}

// The figure needs both the activity period and the period under the cursor, so only the ground
// shows until the mouse has moved over the W-cycle diagram.
void RUR_S29N1::FlickerFreePaintBox1Paint(pendrel::platform::TCanvas& canvas,
                                          const pendrel::TRect& rect) {
  canvas.brush = {kLissajousGround, pendrel::platform::BrushStyle::Solid};
  canvas.FillRect(rect.Left, rect.Top, rect.Right, rect.Bottom);
  canvas.pen = {pendrel::platform::clRed, 1};
  if (!pendrel::IsMissing(ActivityPeriod) && !pendrel::IsMissing(WCycleCursorPeriod))
    DrawLissajous(canvas, rect, ActivityPeriod, WCycleCursorPeriod);
}

// Loads the frame from WCyclesCriteria, starting from default criteria. The frame's change handler
// is called by hand once the fields are set. CriteriaToText is the way back.
void RUR_S29N1::CriteriaFromText() {
  pendrel::TProjectionLineCriteria criteria;
  pendrel::SpectrumOptionsFromText(criteria, WCyclesCriteria);
  TFrame_Composite_Criteria1->SetCriteria(criteria, Dynamic);
  TFrame_Composite_Criteria1->ComboBox1Change();
}

void RUR_S29N1::CriteriaToText() {
  pendrel::TProjectionLineCriteria criteria;
  TFrame_Composite_Criteria1->GetCriteria(criteria);
  WCyclesCriteria = pendrel::SpectrumOptionsToText(criteria);
}

void RUR_S29N1::ShowWCyclePanel(bool visible) {
  PaintBox4A->setVisible(visible);
  BitBtn18A->setVisible(visible);
  FlickerFreePaintBox1->setVisible(visible);
}

// Works on the copy that ComputeCycleActivity leaves behind. The unit is 1 for price bars,
// otherwise the bar length.
void RUR_S29N1::BitBtn13Click() {
  if (CycleActivityCopy.Count() == 0) return;
  ShowWCyclePanel(true);
  const double unit = MetricIndex == pendrel::kPriceBarMetric ? 1.0 : BarLength();
  Gauge1->show();
  pendrel::WCycleSpectrum(CycleActivityCopy, PeriodMin(), PeriodMax(), unit, WCycleSpectrum,
                          [this](std::int32_t percent) { Gauge1->setValue(percent); });
  Gauge1->hide();
  PaintBox4A->update();
}

void RUR_S29N1::PaintBox4AMouseDown(int x) {
  const std::int32_t count = WCycleSpectrum.Count();
  if (count < 2) return;
  // The mapping runs from box pixels to spectrum indices: with 101 values, a click halfway across
  // the box lands on index 50. The max keeps the width from being zero.
  const std::int32_t j0 =
      pendrel::ValueToPixel(0, count - 1, 0, std::max(PaintBox4A->width(), 1), x);
  // Without a peak near the click nothing is added, yet the diagram and lists are still refreshed.
  const double f = pendrel::NearestActivityPeak(WCycleSpectrum, j0);
  if (!pendrel::IsMissing(f))
    WCyclePeriods.Add(pendrel::WCyclePeriodDays(PeriodMin(), PeriodMax(), f, count));
  PaintBox4A->update();
  RefillWCycleList();
  RebuildCycleBox();
}

void RUR_S29N1::PaintBox4AMouseMove(int x) {
  const int width = std::max(PaintBox4A->width(), 1);
  // The x position runs linearly from PeriodMin to PeriodMax, and 36525 turns centuries into days.
  // Limits of 0.001 and 0.003 with x at half the width give 0.002, or 73.05 days.
  WCycleCursorPeriod =
      (PeriodMin() + (PeriodMax() - PeriodMin()) * x / static_cast<double>(width)) * 36525;
  Panel23->setText(ToQt(pendrel::PeriodToStr(0, WCycleCursorPeriod) + "  of  " +
                        pendrel::PeriodToStr(0, ActivityPeriod) + " cycle activity"));
  FlickerFreePaintBox1->update();
}

void RUR_S29N1::RefillWCycleList() {
  ListBox3->clear();
  for (std::int32_t i = 0; i < WCyclePeriods.Count(); ++i)
    ListBox3->addItem(ToQt(pendrel::PeriodToStr(0, WCyclePeriods.Get(i))));
}

// Emptying the periods needs the same three refreshes as adding one, as the diagram, ListBox3 and
// the cycle box all follow WCyclePeriods.
void RUR_S29N1::SpeedButton12Click() {
  WCyclePeriods.Clear();
  PaintBox4A->update();
  RefillWCycleList();
  RebuildCycleBox();
}

// Needs a table and a computed activity, or nothing happens. The activity is first turned into a
// target sized by the history's bars and the table's positions. With ask the terms window opens;
// without it the search runs directly with the same arguments.
void RUR_S29N1::FindActivityTerms(bool ask) {
  if (Dynamic == nullptr || CycleActivity.Count() == 0) return;
  const pendrel::TTempArray target =
      pendrel::ActivityTarget(CycleActivity, Dynamic->History().BarCount(), Dynamic->Positions());
  pendrel::TProjectionLineCriteria criteria;
  TFrame_Composite_Criteria1->GetCriteria(criteria);
  if (ask)
    pendrel::OpenCycleActivityTerms(*Dynamic, Profile, criteria, &target, &AstroEvents, &AstroTerms,
                                    ActivityPeriod);
  else
    pendrel::RunCycleActivityTerms(*Dynamic, Profile, criteria, &target, &AstroEvents, &AstroTerms,
                                   ActivityPeriod);
  RebuildCycleBox();
}

void RUR_S29N1::SpeedButton13Click() {
  FindActivityTerms(true);
}

// A valid row is selected and its click handler called directly, and the queue is served before
// the search. A row out of range skips this, so the search uses the activity already there.
void RUR_S29N1::ExtractAstroCyclesOf(int i) {
  if (!CheckBox2->isChecked()) CheckBox2->setChecked(true);
  if (i >= 0 && i < ListBox1->count()) {
    ListBox1->setCurrentRow(i);
    ListBox1Click();
    ServeQueue(3);
  }
  FindActivityTerms(false);
}

// The limit is tested after a cycle has been searched, so the total can pass n: with n = 5, counts
// of 3 and then 7 stop after the second cycle. Terms already in AstroTerms count too, and n = 0
// does nothing.
void RUR_S29N1::ExtractAstroCycles(int n) {
  if (n == 0) return;
  ActivityBreak = false;
  for (int i = 0; i < ListBox1->count(); ++i) {
    ExtractAstroCyclesOf(i);
    if (ActivityBreak || static_cast<int>(AstroTerms.size()) >= n) break;
  }
}
