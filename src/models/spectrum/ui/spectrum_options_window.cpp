// The Spectrum Analyzer's metric and options: the choice of the time metric
// (with the menu of planetary clocks), the option controls that leave the
// periodogram to be recalculated, the captions they feed, the zoom buttons,
// the 300 ms upkeep of the controls, the window's notices and its
// transparency.
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/angle_text.h"
#include "foundation/ui/cursor_lines.h"
#include "foundation/ui/item_pictures.h"
#include "foundation/ui/mask_edits.h"
#include "foundation/ui/num_input.h"
#include "models/spectrum/periodogram.h"
#include "models/spectrum/ui/spectrum_analyzer.h"
#include "models/spectrum/ui/time_metric_dialog.h"
#include "platform/check_list_box.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/series/temp_array.h"
#include "price/ui/form_parts.h"
#include "shell/lbc_profile.h"

using pendrel::platform::TCanvas;
using pendrel::platform::ToQt;

namespace {

// Connects the option controls to one path: an edit empties Calc.Spectrum, refreshes the captions
// or period frame that depend on it, and repaints the periodogram, so no result computed with the
// old options stays on view. An empty spectrum is the shared sign of "not calculated", which the
// zoom buttons and the upkeep timer test. A change of metric goes further and also drops the
// cycles found so far. Button states are not set by the option handlers but polled by the timer
// from the current state.
constexpr double kDaysPerCentury = 36525;
constexpr int kUpkeepMilliseconds = 300;
// The ground of the window function's plot.
constexpr pendrel::platform::TColor kWindowPlotGround = 0xDFE0E2;

// |P(101) - P(100)| x 360 / P(100): how far apart neighbouring grid points
// lie, as an angle.
double ResolutionAngle(const pendrel::TPeriodogram& calc) {
  // A percentage step between neighbours becomes degrees of one full turn. With P(100) = 50 and
  // P(101) = 50.5 the result is 0.5 * 360 / 50 = 3.6 degrees. A zero period gives 0 instead of a
  // division by zero.
  const double p100 = calc.PeriodAt(100);
  return p100 != 0 ? std::fabs((calc.PeriodAt(101) - p100) * 360 / p100) : 0;
}

// The MultiFrame modes drawn as their pictures of the training range, in the
// open list and on the combo box's face.
class TMultiFrameItems : public QStyledItemDelegate {
 public:
  // The combo box is the parent and so owns the delegate; setItemDelegate alone does not take
  // ownership. The same object serves twice: as delegate for the open list and as event filter for
  // the closed face.
  explicit TMultiFrameItems(QComboBox* combo) : QStyledItemDelegate(combo), combo_(combo) {
    combo->setItemDelegate(this);
    combo->installEventFilter(this);
  }
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const std::uint32_t state = option.state & QStyle::State_Selected ? pendrel::kOdSelected : 0u;
    Draw(*painter, index.row(), option.rect, state);
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // Rows are kept at least 18 pixels high so that the picture has room even with a small font.
    return QStyledItemDelegate::sizeHint(option, index).expandedTo(QSize(0, 18));
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    // All but the combo box's own paint event goes to the base class, which has filtering of its
    // own to do for item editors.
    if (watched != combo_ || event->type() != QEvent::Paint)
      return QStyledItemDelegate::eventFilter(watched, event);
    QStylePainter painter(combo_);
    const QRect field = pendrel::PaintComboFace(combo_, painter);
    // With no current item (index -1) only the bare face is painted.
    if (combo_->currentIndex() >= 0) Draw(painter, combo_->currentIndex(), field, 0);
    // Returning true stops the combo box from painting itself over the picture.
    return true;
  }

 private:
  void Draw(QPainter& painter, int row, const QRect& r, std::uint32_t state) const {
    TCanvas canvas(painter);
    canvas.brush.color = pendrel::platform::clWhite;
    // QRect::right() and bottom() are the last pixels inside, while the target rectangle ends one
    // past them: left 0 and width 20 give right() = 19, passed on as 20.
    pendrel::DrawTrainingRangeItem(combo_, canvas, row,
                                   {r.left(), r.top(), r.right() + 1, r.bottom() + 1}, state);
  }
  QComboBox* combo_;
};

}  // namespace

// The panels, group boxes and the controls connected at the end must already exist, and each
// layout must be of the type it is cast to, as static_cast does not check. The connections come
// last so that no handler can run before the labels and the paint box it writes to are there.
void RUR_S29N1::BuildOptionControls() {
  // The metric's own buttons under the metric list.
  auto* column = static_cast<QVBoxLayout*>(Panel10->layout());
  auto* metric = new QHBoxLayout;
  BitBtnhooseMetric = pendrel::Named(new QPushButton("Metric ...", Panel10), "BitBtnhooseMetric");
  BitBtnhooseMetric->setToolTip("Choose Metric");
  BitBtnMetricMenu = pendrel::Named(new QPushButton("*", Panel10), "BitBtnMetricMenu");
  metric->addWidget(BitBtnhooseMetric, 1);
  metric->addWidget(BitBtnMetricMenu);
  column->insertLayout(column->indexOf(ComboBox4) + 1, metric);
  // Both buttons apply to the "other" metric only; ComboBox4Change enables them when that entry is
  // chosen.
  BitBtnhooseMetric->setEnabled(false);
  BitBtnMetricMenu->setEnabled(false);
  PopupMenu2 = new QMenu(this);
  PopupMenu2->setObjectName("PopupMenu2");
  // -1 stands for "no item yet", so the menu does not open with a separator. Afterwards a
  // separator goes in wherever the coordinate differs from the one before: coordinates 0, 0, 1
  // give a single one, ahead of the third item.
  std::int32_t group = -1;
  for (const pendrel::TPlanetTimeItem& item : pendrel::PlanetTimeItems()) {
    if (group != -1 && item.Coordinate != group) PopupMenu2->addSeparator();
    group = item.Coordinate;
    // The lambda holds its own copy of the item, since it runs long after the loop's reference is
    // gone.
    PopupMenu2->addAction(item.Caption, this,
                          [this, item] { SetPlanetMetric(item.Body, item.Coordinate); });
  }

  auto* quality = static_cast<QHBoxLayout*>(GroupBox11->layout());
  Label2 = pendrel::Named(new QLabel(GroupBox11), "Label2");
  quality->addWidget(Label2);
  auto* extra = static_cast<QGridLayout*>(GroupBox12->layout());
  Label171 = pendrel::Named(new QLabel(GroupBox12), "Label171");
  extra->addWidget(Label171, 0, 2);
  BitBtn17 = pendrel::Named(new QPushButton("ok", GroupBox12), "BitBtn17");
  extra->addWidget(BitBtn17, 0, 3);
  auto* options = static_cast<QGridLayout*>(TabSheet4->layout());
  Panel3 = pendrel::Named(new QLabel(TabSheet4), "Panel3");
  options->addWidget(Panel3, 4, 1);
  PaintBox2 = new TSpectrumPaintBox(TabSheet4);
  PaintBox2->setObjectName("PaintBox2");
  PaintBox2->setMinimumSize(60, 40);
  PaintBox2->OnPaint = [this](TCanvas& canvas, const pendrel::TRect& rect) {
    PaintBox2Paint(canvas, rect);
  };
  options->addWidget(PaintBox2, 4, 3);
  new TMultiFrameItems(ComboBox2);
  Panel1 = pendrel::Named(new QLabel(GroupBox3), "Panel1");
  static_cast<QGridLayout*>(GroupBox3->layout())->addWidget(Panel1, 2, 3);

  // The zoom buttons on the periodogram's tool bar.
  auto* tools = static_cast<QHBoxLayout*>(Panel8->layout());
  SpeedButton8 = pendrel::Named(new QPushButton("<>", Panel8), "SpeedButton8");
  SpeedButton8->setToolTip("Whole range");
  SpeedButton7 = pendrel::Named(new QPushButton("-", Panel8), "SpeedButton7");
  SpeedButton9 = pendrel::Named(new QPushButton("+", Panel8), "SpeedButton9");
  SpeedButton10 = pendrel::Named(new QPushButton(">", Panel8), "SpeedButton10");
  SpeedButton11 = pendrel::Named(new QPushButton("<", Panel8), "SpeedButton11");
  // The order of the rows is the order on the tool bar, so "<" stands before ">" although it is
  // created after it.
  const std::pair<QPushButton*, pendrel::TSpectrumZoom> zooms[] = {
      {SpeedButton8, pendrel::TSpectrumZoom::Whole},
      {SpeedButton7, pendrel::TSpectrumZoom::Widen},
      {SpeedButton9, pendrel::TSpectrumZoom::Narrow},
      {SpeedButton11, pendrel::TSpectrumZoom::ShiftShorter},
      {SpeedButton10, pendrel::TSpectrumZoom::ShiftLonger}};
  for (const auto& [button, zoom] : zooms) {
    tools->addWidget(button);
    connect(button, &QPushButton::clicked, this, [this, zoom] { ZoomSpectrum(zoom); });
  }

  // Only the interval is set here; nothing ticks until the timer is started.
  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(kUpkeepMilliseconds);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

  connect(BitBtnhooseMetric, &QPushButton::clicked, this, [this] { BitBtnhooseMetricClick(); });
  connect(BitBtnMetricMenu, &QPushButton::clicked, this, [this] { BitBtnMetricMenuClick(); });
  // The spin boxes and check boxes signal on changes made from code too, whereas
  // QComboBox::activated fires only when the user picks an entry. Code that sets a combo box must
  // therefore do the follow-up work itself, as ScriptSetMaxPriceBars does with RecalcMaxPeriod.
  connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { SpinEdit1Change(); });
  connect(ComboBox6, &QComboBox::activated, this, [this] { SpinEdit1Change(); });
  connect(SpinEdit6, &QSpinBox::valueChanged, this, [this] { SpinEdit6Change(); });
  connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
  connect(ComboBox2, &QComboBox::activated, this, [this] { ComboBox1Change(); });
  connect(NumInp3, &QLineEdit::editingFinished, this, [this] { ComboBox1Change(); });
  connect(ComboBox3, &QComboBox::activated, this, [this] { ComboBox3Change(); });
  connect(SpinEdit8, &QSpinBox::valueChanged, this, [this] { SpinEdit8Change(); });
  // The button runs the same handler as the spin box, so the current value can be applied again
  // without altering it.
  connect(BitBtn17, &QPushButton::clicked, this, [this] { SpinEdit8Change(); });
  connect(CheckBox1, &QCheckBox::toggled, this, [this] { SpinEdit8Change(); });
  connect(SpinEdit10, &QSpinBox::valueChanged, this, [this] { SpinEdit8Change(); });
  connect(SpinEdit5, &QSpinBox::valueChanged, this, [this] { SpinEdit5Change(); });
  for (QSpinBox* box : {SpinEdit2, SpinEdit4})
    connect(box, &QSpinBox::valueChanged, this, [this] { OptionChange(); });
  for (TCheckListBox* box : {CheckListBox1, CheckListBox2})
    connect(box, &QListWidget::itemChanged, this, [this] { OptionChange(); });
  connect(TrackBar1, &QSlider::valueChanged, this, [this] { OptionChange(); });
  connect(CheckBox2, &QCheckBox::toggled, this, [this] { CheckBox2Click(); });
  connect(CheckBox3, &QCheckBox::toggled, this, [this] { CheckBox3Click(); });
}

// ---- Metric ----

void RUR_S29N1::ComboBox4Change() {
  // Cycles found under one metric have no meaning under another, so they go together with the
  // spectrum. MetricIndex is not touched here; ComboBox4Click takes it over.
  Calc.Spectrum.Clear();
  CycleTexts.clear();
  UpdateAlgorithmCaptions();
  pendrel::CycleBoxList().clear();
  RefreshCycleList();
  RebuildCycleBox();
  RepaintPeriodogram();
  const bool other = ComboBox4->currentIndex() == pendrel::kOtherMetric;
  BitBtnhooseMetric->setEnabled(other);
  BitBtnMetricMenu->setEnabled(other);
}

void RUR_S29N1::ComboBox4Click() {
  // Also the common end of the metric dialog and the planet menu, which change MetricSettings and
  // then call this to put the settings into effect.
  Calc.Spectrum.Clear();
  MetricIndex = ComboBox4->currentIndex();
  // The series is rebuilt only for the "other" metric and only once a dynamic table exists. It
  // comes before the period frame and captions are refreshed, so these follow the new metric.
  if (MetricIndex == pendrel::kOtherMetric && Dynamic != nullptr)
    Metric.BuildSeries(MetricSettings, *Dynamic);
  pendrel::CycleBoxList().clear();
  CycleModel.Clear();
  CycleModelPeriods.Clear();
  CycleTexts.clear();
  RebuildCycleBox();
  UpdatePeriodFrame();
  // Written after UpdatePeriodFrame so that this text is the one that stays.
  Label13->setText(" ticks");
  UpdateAlgorithmCaptions();
  RepaintPeriodogram();
}

void RUR_S29N1::BitBtnhooseMetricClick() {
  // Cancelling the dialog leaves the settings, the spectrum and the cycles as they were.
  if (pendrel::EditTimeMetric(MetricSettings, this)) ComboBox4Click();
}

void RUR_S29N1::BitBtnMetricMenuClick() {
  PopupMenu2->popup(QCursor::pos());
}

void RUR_S29N1::SetPlanetMetric(std::int32_t body, std::int32_t coordinate) {
  // Kind 0 is the planetary page of the metric dialog, and PlanetMode is the index in its third
  // list. Naming the same body twice makes the clock that of a single planet instead of a pair.
  MetricSettings.Kind = 0;
  MetricSettings.ObjectA = body;
  MetricSettings.ObjectB = body;
  MetricSettings.PlanetMode = coordinate;
  ComboBox4Click();
}

// ---- Options ----

void RUR_S29N1::InvalidateSpectrum(const std::function<void()>& between) {
  // The spectrum is emptied first, so the optional step in between already sees the "not
  // calculated" state, and the repaint comes last to show whatever that step changed. An empty
  // function is allowed and skipped.
  Calc.Spectrum.Clear();
  if (between) between();
  RepaintPeriodogram();
}

void RUR_S29N1::SpinEdit1Change() {
  InvalidateSpectrum([this] { UpdatePeriodFrame(); });
}

void RUR_S29N1::SpinEdit6Change() {
  InvalidateSpectrum([this] {
    UpdatePeriodFrame();
    Label13->setText(" ticks");
  });
}

void RUR_S29N1::ComboBox1Change() {
  // While Updating is set, changes to these controls are ignored and the spectrum is kept.
  if (Updating) return;
  InvalidateSpectrum([this] {
    UpdatePeriodFrame();
    // Only in the mode that depends on the period does the training range differ from one period
    // to the next; the other modes share one basic interval.
    Panel22->setText(ComboBox2->currentIndex() == pendrel::kDependingOnPeriodMode
                         ? "MultiFrame Spectrum"
                         : "Basic Interval (BI)");
  });
}

void RUR_S29N1::ComboBox3Change() {
  InvalidateSpectrum([this] {
    UpdatePeriodFrame();
    // The small plot draws the window function chosen in ComboBox3, so it has to be redrawn along
    // with the periodogram.
    PaintBox2->Invalidate();
  });
}

void RUR_S29N1::SpinEdit8Change() {
  InvalidateSpectrum([this] {
    UpdateAlgorithmCaptions();
    UpdatePeriodFrame();
  });
}

void RUR_S29N1::SpinEdit5Change() {
  InvalidateSpectrum([this] {
    // The empty grid takes the new quality, so the resolution shown is the
    // one the next calculation will have.
    Calc.Settings.Quality = SpinEdit5->value();
    UpdateAlgorithmCaptions();
  });
}

void RUR_S29N1::OptionChange() {
  // For options that no caption or period limit depends on: dropping the result is enough.
  InvalidateSpectrum();
}

std::string RUR_S29N1::ResolutionText(std::int32_t mode) const {
  // Mode 0 gives the short label, any other value the long one.
  return (mode == 0 ? "dA=" : "Spectral resolution=") +
         pendrel::AngleToStr(1, ResolutionAngle(Calc));
}

void RUR_S29N1::UpdateAlgorithmCaptions() {
  // BarLength() is in centuries, so a count of bars times the bar length times kDaysPerCentury is
  // a length in days. Five daily bars come to 5 / 36525 * 36525 = 5 days.
  const double bar = BarLength();
  const double r = ResolutionAngle(Calc);
  Label2->setText(ToQt(ResolutionText(1)));
  // A value of 0 leaves the label blank instead of showing a zero length.
  Label171->setText(SpinEdit8->value() == 0 ? QString()
                                            : ToQt(pendrel::PeriodToStr(
                                                  0, SpinEdit8->value() * bar * kDaysPerCentury)));
  // One resolution angle, times NumInp2, times 2 for both sides: 3.6 degrees with NumInp2 at 2
  // gives 14.4 degrees. Panel3 and Label21 show the same angle.
  const std::string angle = pendrel::AngleToStr(1, r * NumInp2->Value() * 2);
  Panel3->setText(ToQt(angle));
  Label21->setText(ToQt("steps " + angle));
  // Under the price bar metric a tick is a bar, so the count itself is shown; under the others it
  // is turned into a length of time.
  if (MetricIndex == pendrel::kPriceBarMetric)
    Label15->setText(ToQt(" ticks (" + std::to_string(SpinEdit7->value()) + "bars)"));
  else
    Label15->setText(ToQt(
        " ticks (" + pendrel::PeriodToStr(0, SpinEdit7->value() * bar * kDaysPerCentury) + ")"));
}

std::int32_t RUR_S29N1::SmoothingPointCount() const {
  return pendrel::SmoothingPointCount(NumInp2->Value());
}

double RUR_S29N1::OtherMetricSpectrumAt(double period) const {
  pendrel::TQoraDoubleList series;
  // Without a series array the list stays empty, and OtherMetricSpectrumOf answers 0 for that
  // case.
  if (SeriesArray)
    for (double v : SeriesArray->Values) series.Add(v);
  return OtherMetricSpectrumOf(series, period);
}

double RUR_S29N1::OtherMetricSpectrumOf(const pendrel::TQoraDoubleList& series,
                                        double period) const {
  // Metric.Step is a divisor below, so a missing or zero step ends here with 0, as does the lack
  // of a table, a profile or a series. A result of 0 can thus also mean "nothing to compute".
  if (pendrel::IsMissing(Metric.Step) || !(Metric.Step != 0) || Dynamic == nullptr ||
      Profile == nullptr || !SeriesArray)
    return 0;
  // In each mode the range ends at the table row of the LBC, so later rows do not enter the
  // amplitude. Only the start varies; without a limit it is row 1.
  const std::int32_t last = Profile->LbcTableBar();
  std::int32_t first = 1;
  if (MultiFrameMode == pendrel::kDependingOnPeriodMode) {
    // period / Metric.Step is a number of bars and BarLength() turns it into time. A period of 30
    // with a step of 0.5 is 60 bars; with NumInp3 at 3 the range starts 180 bar lengths before the
    // LBC.
    first =
        Dynamic->BarOfTime(Profile->Lbc() - period * BarLength() / Metric.Step * NumInp3->Value());
  } else if (MultiFrameMode == pendrel::kLastBarsMode) {
    const pendrel::TTime_Set& history = Dynamic->History();
    const std::int32_t bars = history.BarCount();
    // Needed before the clamp below, which would otherwise yield bar 1 of an empty history.
    if (bars == 0) return 0;
    // Counts back from the LBC and keeps the bar within 1 to bars. LBC bar 500 less 200 gives 300;
    // 200 less 500 would be negative and becomes 1; an LBC past the last bar is held at the last
    // bar.
    const std::int32_t bar =
        std::max(1, std::min(bars, Profile->LbcBarIndex() - LongEditMask1->Value()));
    // The number found is a bar of the price history, while the amplitude works on rows of the
    // dynamic table, so it is translated through the bar's moment.
    first = Dynamic->BarOfTime(history.Bar(bar)->Moment);
  }
  return Metric.SpectralAmplitude(series, first, last, period);
}

void RUR_S29N1::PaintBox2Paint(TCanvas& canvas, const pendrel::TRect& rect) {
  canvas.brush = {pendrel::platform::clWhite, pendrel::platform::BrushStyle::Solid};
  canvas.FillRect(rect.Left, rect.Top, rect.Right, rect.Bottom);
  const std::int32_t w = rect.Right - rect.Left;
  const std::int32_t h = rect.Bottom - rect.Top;
  // Leaves a margin of 7 percent on each side: a box 100 pixels wide is plotted from 7 to 93.
  const pendrel::TRect inner{rect.Left + w * 7 / 100, rect.Top + h * 7 / 100,
                             rect.Left + w * 93 / 100, rect.Top + h * 93 / 100};
  canvas.brush = {kWindowPlotGround, pendrel::platform::BrushStyle::Solid};
  canvas.FillRect(inner.Left, inner.Top, inner.Right, inner.Bottom);
  canvas.pen = {pendrel::platform::clBlack, 1};
  canvas.MoveTo(inner.Left, inner.Bottom);
  canvas.LineTo(inner.Right, inner.Bottom);
  canvas.pen = {pendrel::platform::clRed, 2};
  // With nothing selected the index is -1, and the first window function is drawn.
  const std::int32_t window = std::max(ComboBox3->currentIndex(), 0);
  for (std::int32_t k = -20; k <= 20; ++k) {
    // The 41 points spread evenly over the width: in a plot 200 pixels wide, k = -20 falls at 0, k
    // = -10 at 50 and k = 20 at 200.
    const std::int32_t x =
        inner.Left +
        static_cast<std::int32_t>(std::lround((k + 20) / 40.0 * (inner.Right - inner.Left)));
    const double v = pendrel::SpectrumWindowWeight(window, k, 20);
    // Pixel rows grow downwards, so the height is taken off the bottom: weight 0 lies on the base
    // line and weight 1 at the upper edge.
    const std::int32_t y =
        inner.Bottom - static_cast<std::int32_t>(std::lround(v * (inner.Bottom - inner.Top)));
    if (k == -20)
      canvas.MoveTo(x, y);
    else
      canvas.LineTo(x, y);
  }
}

void RUR_S29N1::CheckBox2Click() {
  // The group appears only when both the box is ticked and the calendar metric is selected. The
  // spectrum is left alone.
  GroupBox8->setVisible(CheckBox2->isChecked() &&
                        ComboBox4->currentIndex() == pendrel::kCalendarMetric);
}

void RUR_S29N1::ApplyTransparency() {
  // The program's setting counts from 0 to 255 and Qt wants 0 to 1: 128 becomes about 0.5.
  // Unticking the box restores full opacity.
  setWindowOpacity(CheckBox3->isChecked() ? pendrel::Program().PD_AlphaBlendValue / 255.0 : 1.0);
}

void RUR_S29N1::CheckBox3Click() {
  ApplyTransparency();
}

void RUR_S29N1::FormActivate() {
  // The marker belongs to the picture about to be replaced, so it is reset before the repaint, as
  // in ZoomSpectrum.
  pendrel::ResetMarker(CursorMarker);
  RepaintPeriodogram();
}

void RUR_S29N1::changeEvent(QEvent* event) {
  TQoraFontForm::changeEvent(event);
  // Qt sends ActivationChange both when the window gains activation and when it loses it;
  // isActiveWindow() picks out the gain.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

void RUR_S29N1::keyPressEvent(QKeyEvent* event) {
  // text() is the typed character, so it follows the keyboard layout and Shift, which is why both
  // cases are compared. The break flag is shared by the whole program, and the key still goes on
  // to the base class.
  const QString key = event->text();
  // The Cyrillic letter on the same key as "x" breaks too.
  if (key == "x" || key == "X" || key == QChar(0x0447) || key == QChar(0x0427))
    pendrel::Program().GlobalBreakFlag = true;
  TQoraFontForm::keyPressEvent(event);
}

void RUR_S29N1::ZoomSpectrum(pendrel::TSpectrumZoom zoom) {
  // An empty spectrum or a view of zero width leaves nothing to scale. Zooming moves only the view
  // limits; the spectrum is kept and not recalculated.
  if (Calc.Spectrum.Count() == 0 || ViewLast == ViewFirst) return;
  pendrel::ZoomSpectrumView(zoom, Calc.Spectrum.Count(), ViewFirst, ViewLast);
  pendrel::ResetMarker(CursorMarker);
  RepaintPeriodogram();
}

// ---- Upkeep ----

void RUR_S29N1::SetStayOnTop(bool on) {
  // Changing a window flag makes Qt hide the window, so a visible one must be shown again
  // afterwards. The early return spares the window this at each tick of the timer.
  if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == on) return;
  const bool visible = isVisible();
  setWindowFlag(Qt::WindowStaysOnTopHint, on);
  if (visible) show();
}

void RUR_S29N1::Timer1Timer() {
  // Until a dynamic table is set the controls stay as they are; the test also covers the uses of
  // Dynamic further down.
  if (Dynamic == nullptr) return;
  if (!pendrel::Program().ProgramMinimized) SetStayOnTop(true);
  Panel1->setText(QString::number(ListBox1->count()));
  // An empty or reversed period range leaves nothing to calculate.
  SpeedButton2->setEnabled(PeriodMax() > PeriodMin());
  const bool calendar = MetricIndex == pendrel::kCalendarMetric;
  const bool spectrum = Calc.Spectrum.Count() > 0;
  BitBtn16->setEnabled(!CycleTexts.empty() && calendar);
  const int mode = ComboBox2->currentIndex();
  // Each mode shows only the field that limits its training range: NumInp3 for the range that
  // grows with the period, LongEditMask1 for the last bars.
  NumInp3->setVisible(mode == pendrel::kDependingOnPeriodMode);
  Label24->setVisible(mode == pendrel::kDependingOnPeriodMode);
  LongEditMask1->setVisible(mode == pendrel::kLastBarsMode);
  Label10->setVisible(mode == pendrel::kLastBarsMode);
  BitBtn15->setEnabled(spectrum && calendar);
  const bool astro = calendar || MetricIndex == pendrel::kOtherMetric;
  SpeedButton13->setEnabled(astro);
  SpeedButton15->setEnabled(astro);
  BitBtn1->setEnabled(spectrum);
  BitBtn13->setEnabled(!pendrel::IsMissing(ActivityPeriod) && CycleActivityCopy.Count() > 0 &&
                       ComboBox4->currentIndex() == pendrel::kCalendarMetric);
  BitBtn5->setEnabled(PageControl1->currentWidget() == TabSheet3);
  // A committee run needs history before the LBC to move the border over.
  const double lbc = Profile != nullptr ? Profile->Lbc() : pendrel::kMissing;
  // The order of the tests matters: Bar(1) is read only when the history has bars, and a missing
  // LBC is ruled out before it is used in the subtraction. With daily bars, an LBC 12 days after
  // the first bar has room; exactly 10 days is not enough.
  const bool room = Dynamic->History().BarCount() > 0 && !pendrel::IsMissing(lbc) &&
                    lbc - Dynamic->History().Bar(1)->Moment > 10 * BarLength();
  // Reads back the state of SpeedButton13, so that button has to be set earlier in the same tick.
  // Memo1 appears just when this button is off.
  SpeedButton18->setEnabled(room && SpeedButton13->isEnabled());
  Memo1->setVisible(!SpeedButton18->isEnabled());
  SpeedButton21->setEnabled(ListBox1->count() > 0);
  ComboBox7->setVisible(MetricIndex == pendrel::kOtherMetric);
  SpeedButton5->setEnabled(!pendrel::CycleBoxList().empty() && MetricIndex < pendrel::kOtherMetric);
  BitBtnWave->setEnabled(ListBox1->count() > 0 && MetricIndex < 3 && !ExternalRun);
}

void RUR_S29N1::ModelWindowNotice(std::intptr_t code) {
  // Notices that arrive during a calculation are dropped whole, so the spectrum being filled is
  // not cleared halfway.
  if (Calculating) return;
  // 0 keeps the old spectrum when the LBC moves, 2 clears it and calculates again at once, and
  // other values only clear it. The labels are refreshed for any notice code.
  const std::int32_t rule = pendrel::Program().PD_Update_Spectrum_When_LBC_Changed;
  if (code == kLbcMovedCode && rule != 0) {
    Calc.Spectrum.Clear();
    RepaintPeriodogram();
    if (rule == 2) SpeedButton2Click();
  }
  UpdateVaryLbcLabels();
}
