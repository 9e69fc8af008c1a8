/*
 * Shows the wavelet matrix of a series as a coloured picture, time across and cycle period
 * upwards, and lets the user zoom, filter and export it. Fill loads the series and period frame,
 * BitBtn1Click has Diagram compute the matrix, and the painters read it from there. The view is
 * held as item and row indexes and as the moments and periods derived from them by
 * SetViewFromIndexes. PaintBox1Paint also sets PlotRect, on which the mouse mapping relies. Events
 * are served during a calculation, so Calculating guards against a second start and against
 * closing.
 */
#include "models/spectrum/ui/wavelet_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/ui/grid_painters.h"
#include "foundation/drawing/value_axes.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/number_text.h"
#include "foundation/time/calendar.h"
#include "foundation/ui/named_controls.h"
#include "models/spectrum/cycle_extraction.h"
#include "models/spectrum/ui/spectrum_analyzer.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/series/field_ranges.h"
#include "price/ui/price_chart.h"

using pendrel::platform::TCanvas;
using pendrel::platform::TColor;

namespace {

// The period axis converts days to years with this length, while the "y" unit of the period frame
// counts 365 days.
constexpr double kSolarYearDays = 365.24219879;
constexpr TColor kBackground = pendrel::platform::clBlack;

// The queue served at most every 10 ms, so that the items of a row do not
// wait on the window system; the row gauge in the window.
class WaveletProgress : public pendrel::TSpectrumProgress {
 public:
  explicit WaveletProgress(QProgressBar* gauge) : gauge_(gauge) {}
  // The timer is not valid before the first call, so that call serves the queue at once. It
  // restarts after processEvents, so time spent in handlers does not count towards the 10 ms.
  // Clicks, repaints and timers run inside this call, in the middle of the calculation.
  void ServeQueue() override {
    if (timer_.isValid() && timer_.elapsed() < 10) return;
    QCoreApplication::processEvents();
    timer_.start();
  }
  void Gauge(std::int32_t percent) override {
    if (gauge_ != nullptr) gauge_->setValue(std::clamp(percent, 0, 100));
  }

 private:
  // Becomes null by itself if the bar is deleted while events are served, which is why Gauge tests
  // it.
  QPointer<QProgressBar> gauge_;
  QElapsedTimer timer_;
};

// A TColor holds red in its lowest byte and blue in its third, the reverse of QRgb: 0x0000FF gives
// red 255, green 0, blue 0.
QRgb ToRgb(TColor c) {
  return qRgb(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
              static_cast<int>((c >> 16) & 0xFF));
}

// The period of a cycle line of the analyzer, in days; 1e10 when unreadable.
double CycleLineDays(const std::string& line) {
  double days = pendrel::kMissing;
  std::int32_t index = 0;
  pendrel::ParseCycleLine(line, days, index);
  return days;
}

using pendrel::NamedSpin;
using pendrel::NewNamedButton;
using pendrel::NewNamedCheck;

}  // namespace

RUR_S29N_Wavelet::RUR_S29N_Wavelet(QWidget* parent) : TQoraFontForm(parent) {
  setObjectName("RUR_S29N_Wavelet");
  setWindowTitle("Wavelet Diagram");
  resize(820, 560);
  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  BuildToolbar();
  left->addWidget(Panel8);
  auto* diagram = new QHBoxLayout;
  PaintBox1 = new TSpectrumPaintBox(this);
  PaintBox1->setObjectName("PaintBox1");
  PaintBox1->setMinimumSize(420, 300);
  PaintBox1->setCursor(Qt::CrossCursor);
  PaintBox1->OnPaint = [this](TCanvas& c, const pendrel::TRect& r) { PaintBox1Paint(c, r); };
  PaintBox1->OnMouseDown = [this](Qt::MouseButton b, int x, int y) { PaintBox1MouseDown(b, x, y); };
  PaintBox1->OnMouseMove = [this](Qt::MouseButton b, int x, int y) { PaintBox1MouseMove(b, x, y); };
  PaintBox1->OnMouseUp = [this](Qt::MouseButton b, int x, int y) { PaintBox1MouseUp(b, x, y); };
  diagram->addWidget(PaintBox1, 1);
  FlickerFreePaintBox1 = new TSpectrumPaintBox(this);
  FlickerFreePaintBox1->setObjectName("FlickerFreePaintBox1");
  FlickerFreePaintBox1->setFixedWidth(16);
  FlickerFreePaintBox1->OnPaint = [this](TCanvas& c, const pendrel::TRect& r) {
    FlickerFreePaintBox1Paint(c, r);
  };
  diagram->addWidget(FlickerFreePaintBox1);
  left->addLayout(diagram, 1);
  Panel5 = new QWidget(this);
  Panel5->setObjectName("Panel5");
  auto* busy = new QHBoxLayout(Panel5);
  Gauge1 = new QProgressBar(Panel5);
  Gauge1->setObjectName("Gauge1");
  Gauge1->setRange(0, 100);
  busy->addWidget(Gauge1, 1);
  BitBtn3 = NewNamedButton(Panel5, "BitBtn3", "Break");
  // The click just sets the flag. Calculate was given its address, and the click gets here during
  // the run because ServeQueue processes events.
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BreakFlag = true; });
  busy->addWidget(BitBtn3);
  Panel5->hide();
  left->addWidget(Panel5);
  layout->addLayout(left, 1);

  auto* side = new QWidget(this);
  side->setFixedWidth(190);
  auto* side_layout = new QVBoxLayout(side);
  side_layout->setContentsMargins(0, 0, 0, 0);
  BitBtn1 = NewNamedButton(side, "BitBtn1", "Calculate");
  connect(BitBtn1, &QPushButton::clicked, this, &RUR_S29N_Wavelet::BitBtn1Click);
  side_layout->addWidget(BitBtn1);
  BuildFilterGroup(side);
  BuildInformationGroup(side);
  BuildViewGroup(side);
  BuildPeriodFrame(side);
  side_layout->addStretch(1);
  layout->addWidget(side);

  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(500);
  connect(Timer1, &QTimer::timeout, this, &RUR_S29N_Wavelet::Timer1Timer);
  Timer1->start();
  Diagram.Rows = SpinEdit1->value();
  Diagram.AmpLevel = pendrel::kMissing;
  // Called last because it reads SpinEdit1, SpinEdit2, SpinEdit6 and ComboBox6, which the group
  // builders create. They connect the signals after setting the start values, so it does not run
  // before these controls exist.
  PeriodFrameChanged();
}

RUR_S29N_Wavelet::~RUR_S29N_Wavelet() = default;

void RUR_S29N_Wavelet::BuildToolbar() {
  Panel8 = new QWidget(this);
  Panel8->setObjectName("Panel8");
  auto* bar = new QHBoxLayout(Panel8);
  bar->setContentsMargins(0, 0, 0, 0);
  SpeedButton8 = NewNamedButton(Panel8, "SpeedButton8", "Full Time");
  SpeedButton7 = NewNamedButton(Panel8, "SpeedButton7", "Wider");
  SpeedButton9 = NewNamedButton(Panel8, "SpeedButton9", "Narrower");
  SpeedButton11 = NewNamedButton(Panel8, "SpeedButton11", "Earlier");
  SpeedButton10 = NewNamedButton(Panel8, "SpeedButton10", "Later");
  BitBtn2 = NewNamedButton(Panel8, "BitBtn2", "Full Size");
  connect(SpeedButton8, &QPushButton::clicked, this, &RUR_S29N_Wavelet::SpeedButton8Click);
  // The first argument widens (1) or narrows (-1) the view at both ends; the second moves it later
  // (1) or earlier (-1).
  connect(SpeedButton7, &QPushButton::clicked, this, [this] { ShiftView(1, 0); });
  connect(SpeedButton9, &QPushButton::clicked, this, [this] { ShiftView(-1, 0); });
  connect(SpeedButton10, &QPushButton::clicked, this, [this] { ShiftView(0, 1); });
  connect(SpeedButton11, &QPushButton::clicked, this, [this] { ShiftView(0, -1); });
  connect(BitBtn2, &QPushButton::clicked, this, &RUR_S29N_Wavelet::BitBtn2Click);
  for (QPushButton* b :
       {SpeedButton8, SpeedButton7, SpeedButton9, SpeedButton11, SpeedButton10, BitBtn2})
    bar->addWidget(b);
  auto* caption = new QLabel("X-Axis Time  Y-Axis Cycles Intencity", Panel8);
  bar->addWidget(caption, 1);
}

void RUR_S29N_Wavelet::BuildFilterGroup(QWidget* side) {
  GroupFilter = new QGroupBox("Filter", side);
  GroupFilter->setObjectName("GroupFilter");
  auto* g = new QVBoxLayout(GroupFilter);
  PaintBoxFilter = new TSpectrumPaintBox(GroupFilter);
  PaintBoxFilter->setObjectName("PaintBoxFilter");
  PaintBoxFilter->setFixedHeight(18);
  PaintBoxFilter->OnPaint = [this](TCanvas& c, const pendrel::TRect& r) {
    PaintBoxFilterPaint(c, r);
  };
  PaintBoxFilter->OnMouseDown = [this](Qt::MouseButton b, int x, int y) {
    PaintBoxFilterMouseDown(b, x, y);
  };
  g->addWidget(PaintBoxFilter);
  auto* row = new QHBoxLayout;
  CheckBox2 = NewNamedCheck(GroupFilter, "CheckBox2", "Use Filter", false);
  // The filter is applied while painting, so a toggle needs a repaint and no new calculation.
  connect(CheckBox2, &QCheckBox::toggled, this, [this] { PaintBox1->Invalidate(); });
  row->addWidget(CheckBox2, 1);
  SpeedButton1 = NewNamedButton(GroupFilter, "SpeedButton1", "Export...");
  connect(SpeedButton1, &QPushButton::clicked, this, &RUR_S29N_Wavelet::SpeedButton1Click);
  row->addWidget(SpeedButton1);
  g->addLayout(row);
  side->layout()->addWidget(GroupFilter);
}

void RUR_S29N_Wavelet::BuildInformationGroup(QWidget* side) {
  auto* box = new QGroupBox("Information", side);
  auto* g = new QVBoxLayout(box);
  Label2 = new QLabel(box);
  Label2->setObjectName("Label2");
  Label3 = new QLabel(box);
  Label3->setObjectName("Label3");
  g->addWidget(Label2);
  g->addWidget(Label3);
  side->layout()->addWidget(box);
}

void RUR_S29N_Wavelet::BuildViewGroup(QWidget* side) {
  auto* box = new QGroupBox("View", side);
  auto* g = new QVBoxLayout(box);
  auto* quality = new QHBoxLayout;
  quality->addWidget(new QLabel("Quality", box));
  SpinEdit1 = NamedSpin(box, "SpinEdit1", 50, 10000, 100);
  // The value is the number of period rows in the matrix, so a change discards the computed
  // result, unlike the view options below, which just repaint.
  connect(SpinEdit1, &QSpinBox::valueChanged, this, &RUR_S29N_Wavelet::PeriodFrameChanged);
  quality->addWidget(SpinEdit1);
  g->addLayout(quality);
  CheckBox1 = NewNamedCheck(box, "CheckBox1", "Show Cycles", true);
  CheckBox3 = NewNamedCheck(box, "CheckBox3", "Maxima Skeleton", false);
  CheckBox4 = NewNamedCheck(box, "CheckBox4", "Price Chart", false);
  for (QCheckBox* c : {CheckBox1, CheckBox3, CheckBox4}) {
    connect(c, &QCheckBox::toggled, this, [this] { PaintBox1->Invalidate(); });
    g->addWidget(c);
  }
  ComboBox1 = new QComboBox(box);
  ComboBox1->setObjectName("ComboBox1");
  // PaintBox1Paint takes index 1 as phase, so the order of the items matters.
  ComboBox1->addItems({"Amplitude", "Phase"});
  ComboBox1->setCurrentIndex(0);
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { PaintBox1->Invalidate(); });
  g->addWidget(ComboBox1);
  side->layout()->addWidget(box);
}

void RUR_S29N_Wavelet::BuildPeriodFrame(QWidget* side) {
  auto* box = new QGroupBox("Period Frame", side);
  auto* g = new QVBoxLayout(box);
  auto* min_row = new QHBoxLayout;
  min_row->addWidget(new QLabel("Min=", box));
  SpinEdit6 = NamedSpin(box, "SpinEdit6", 1, 10000, 10);
  min_row->addWidget(SpinEdit6);
  min_row->addWidget(new QLabel("ticks", box));
  g->addLayout(min_row);
  auto* max_row = new QHBoxLayout;
  max_row->addWidget(new QLabel("Max=", box));
  SpinEdit2 = NamedSpin(box, "SpinEdit2", 1, 1000000, 10);
  max_row->addWidget(SpinEdit2);
  ComboBox6 = new QComboBox(box);
  ComboBox6->setObjectName("ComboBox6");
  // The order must match kUnits in PeriodFrameChanged: 0 is days, 1 years, 2 hours.
  ComboBox6->addItems({"d", "y", "h"});
  max_row->addWidget(ComboBox6);
  g->addLayout(max_row);
  connect(SpinEdit6, &QSpinBox::valueChanged, this, &RUR_S29N_Wavelet::PeriodFrameChanged);
  connect(SpinEdit2, &QSpinBox::valueChanged, this, &RUR_S29N_Wavelet::PeriodFrameChanged);
  connect(ComboBox6, &QComboBox::currentIndexChanged, this, &RUR_S29N_Wavelet::PeriodFrameChanged);
  side->layout()->addWidget(box);
}

// ---- Filling and the period frame ----

void RUR_S29N_Wavelet::Fill(const std::vector<double>& values, double t0, double t1,
                            pendrel::TFindDynamic* dynamic,
                            const std::vector<std::string>* cycle_lines,
                            QListWidget* cycle_selector, int min_ticks, int max_value,
                            int unit_index) {
  // The old result is dropped first, since it belongs to the series about to be replaced.
  Diagram.Invalidate();
  Diagram.Series.Clear();
  for (double v : values) Diagram.Series.Add(v);
  Diagram.T0 = t0;
  Diagram.T1 = t1;
  Dynamic = dynamic;
  // The lines are kept by pointer, not copied: the caller's vector must outlive its use here, and
  // changes to it show at the next repaint.
  CycleLines = cycle_lines;
  CycleSelector = cycle_selector;
  // Dynamic has to be set by now, because a change of these controls runs PeriodFrameChanged,
  // which takes the bar interval from it.
  SpinEdit6->setValue(min_ticks);
  SpinEdit2->setValue(max_value);
  ComboBox6->setCurrentIndex(std::clamp(unit_index, 0, 2));
  // A control that already has the value sends no signal, so the frame is recomputed here in any
  // case, for the new bar interval.
  PeriodFrameChanged();
  BitBtn2Click();
}

double RUR_S29N_Wavelet::BarInterval() const {
  // Without a bar table the interval is 0; the lower period limit then becomes 0 and the strip
  // beside the diagram shows no band.
  return Dynamic != nullptr ? Dynamic->History().TimeTick : 0;
}

// Turns the controls into the period limits of Diagram, held in centuries. The minimum counts bars
// and the maximum counts the chosen unit: Min=10 and Max=2 with "y" give a frame from ten bar
// intervals to 730 days.
void RUR_S29N_Wavelet::PeriodFrameChanged() {
  static constexpr double kUnits[3] = {pendrel::kDaysToCenturies, 365 * pendrel::kDaysToCenturies,
                                       pendrel::kDaysToCenturies / 24};
  Diagram.BarInterval = BarInterval();
  Diagram.MinPeriod = SpinEdit6->value() * Diagram.BarInterval;
  Diagram.MaxPeriod = std::max(SpinEdit2->value(), SpinEdit2->minimum()) *
                      kUnits[std::clamp(ComboBox6->currentIndex(), 0, 2)];
  Diagram.Rows = SpinEdit1->value();
  // A matrix computed for other limits or another number of rows no longer fits, so it is
  // discarded and the diagram goes blank until the next calculation.
  if (Diagram.Calculated) {
    Diagram.Invalidate();
    Repaint();
  }
}

void RUR_S29N_Wavelet::Timer1Timer() {
  // Polled by Timer1, so the button can lag behind the frame by up to half a second.
  BitBtn1->setEnabled(!Calculating && Diagram.MaxPeriod > Diagram.MinPeriod);
}

// ---- Calculation ----

void RUR_S29N_Wavelet::BitBtn1Click() {
  // Tested again because the button may still be enabled when the frame has just become invalid.
  // The negated comparison also refuses a NaN limit.
  if (Calculating || !(Diagram.MaxPeriod > Diagram.MinPeriod)) return;
  // Must be set before Calculate serves events: it keeps Timer1 from enabling the button, a nested
  // call from starting, and closeEvent from accepting.
  Calculating = true;
  BitBtn1->setEnabled(false);
  Panel5->show();
  // Cleared for each run, so that a Break from an earlier one does not carry over.
  BreakFlag = false;
  WaveletProgress progress(Gauge1);
  std::string message;
  const pendrel::TWaveletOutcome outcome =
      Diagram.Calculate(SpinEdit1->value(), &BreakFlag, &progress, message);
  Calculating = false;
  BitBtn1->setEnabled(true);
  Panel5->hide();
  // The view goes back to the full matrix whatever the outcome, so a former zoom is lost.
  BitBtn2Click();
  // With no cursor period the strip shows no band until the mouse moves over the diagram again.
  CursorPeriod = pendrel::kMissing;
  PaintBoxFilter->Invalidate();
  FlickerFreePaintBox1->Invalidate();
  if (outcome == pendrel::TWaveletOutcome::NoMemory) pendrel::platform::ShowMessage(message);
}

void RUR_S29N_Wavelet::showEvent(QShowEvent* event) {
  TQoraFontForm::showEvent(event);
  // Each show event resets the view, so a zoom does not survive hiding and showing the window.
  BitBtn2Click();
}

void RUR_S29N_Wavelet::RepaintDiagram() {
  PaintBox1->Invalidate();
}

void RUR_S29N_Wavelet::closeEvent(QCloseEvent* event) {
  // Calculate is still on the call stack and works with Diagram, BreakFlag and Gauge1 of this
  // window, so a close request that arrives through ServeQueue is refused. The user can press
  // Break first.
  if (Calculating) {
    event->ignore();
    return;
  }
  TQoraFontForm::closeEvent(event);
}

// ---- View ----

void RUR_S29N_Wavelet::SetViewFromIndexes() {
  // The picture is drawn from the indexes, but the axes, cycle lines, skeleton and price chart
  // from these four values. Any change of the indexes must therefore end here, or the overlays no
  // longer lie over their cells.
  ViewT0 = Diagram.MomentAtItem(FirstItem);
  ViewT1 = Diagram.MomentAtItem(LastItem);
  ViewMinPeriod = Diagram.PeriodAtRow(FirstRow);
  ViewMaxPeriod = Diagram.PeriodAtRow(LastRow);
}

void RUR_S29N_Wavelet::Repaint() {
  PaintBox1->Invalidate();
  // The strip places its band by the visible period range too, so it is redrawn along with the
  // diagram.
  FlickerFreePaintBox1->Invalidate();
}

void RUR_S29N_Wavelet::BitBtn2Click() {
  FirstItem = 0;
  // An empty series gives -1, which is below FirstItem, and PaintBox1Paint then leaves the diagram
  // blank.
  LastItem = Diagram.Series.Count() - 1;
  FirstRow = 0;
  LastRow = Diagram.Rows - 1;
  SetViewFromIndexes();
  Repaint();
}

// Resets the time range alone; the visible rows, and so a zoom in period, stay as they are.
void RUR_S29N_Wavelet::SpeedButton8Click() {
  FirstItem = 0;
  LastItem = Diagram.Series.Count() - 1;
  SetViewFromIndexes();
  Repaint();
}

// Moves the ends of the time range by 6.5 percent of its span. For items 100 to 300 the step is
// 13: widening gives 87 to 313, moving later gives 113 to 313. Each end is clamped by itself, so
// with 305 as the last item the move gives 113 to 305.
void RUR_S29N_Wavelet::ShiftView(int widen, int shift) {
  const std::int32_t last_item = Diagram.Series.Count() - 1;
  // At least one item, since a short span would round to no step: 0.065 * 5 is 0.325.
  const auto step = std::max<std::int32_t>(
      1, static_cast<std::int32_t>(std::nearbyint(0.065 * (LastItem - FirstItem))));
  std::int32_t first = FirstItem - widen * step + shift * step;
  std::int32_t last = LastItem + widen * step + shift * step;
  first = std::clamp(first, 0, std::max(last_item, 0));
  last = std::clamp(last, 0, std::max(last_item, 0));
  // A range that would get too short is refused as a whole and the present view stays.
  if (last - first + 1 < kMinZoomCells) return;
  FirstItem = first;
  LastItem = last;
  SetViewFromIndexes();
  Repaint();
}

// ---- Mapping ----

std::int32_t RUR_S29N_Wavelet::ItemAtX(int x) const {
  // Finds the item whose cell lies under the pixel. With 50 visible items on a plot 200 pixels
  // wide, an x 101 pixels from the left gives floor(101 * 50 / 200) = 25 items after FirstItem.
  // The final clamp takes care of a drag that ends outside the plot.
  const int width = std::max(PlotRect.Right - PlotRect.Left, 1);
  const std::int32_t n = LastItem - FirstItem + 1;
  const auto at =
      static_cast<std::int32_t>(std::floor(static_cast<double>(x - PlotRect.Left) * n / width));
  return std::clamp(FirstItem + at, FirstItem, LastItem);
}

std::int32_t RUR_S29N_Wavelet::RowAtY(int y) const {
  const int height = std::max(PlotRect.Bottom - PlotRect.Top, 1);
  const std::int32_t n = LastRow - FirstRow + 1;
  // Counted from the bottom, because the lowest visible row is drawn there. At the top edge the
  // result is n, one too many, and the clamp brings it back to LastRow.
  const auto at =
      static_cast<std::int32_t>(std::floor(static_cast<double>(PlotRect.Bottom - y) * n / height));
  return std::clamp(FirstRow + at, FirstRow, LastRow);
}

// Linear and not clamped: below the plot the result goes under ViewMinPeriod and may even be
// negative, so the strip painter tests for a period above 0.
double RUR_S29N_Wavelet::PeriodAtY(int y) const {
  const int height = std::max(PlotRect.Bottom - PlotRect.Top, 1);
  return ViewMinPeriod + (ViewMaxPeriod - ViewMinPeriod) * (PlotRect.Bottom - y) / height;
}

// The inverse of PeriodAtY. With a view from 10 to 30 on a plot from y 0 to 200, period 15 lies a
// quarter of the way up, at y 150. A period outside the view gives a y outside the plot, so
// callers filter or clamp. A zero span would divide by zero and gives the bottom edge.
int RUR_S29N_Wavelet::YOfPeriod(double period) const {
  const double span = ViewMaxPeriod - ViewMinPeriod;
  if (span == 0) return PlotRect.Bottom;
  return PlotRect.Bottom - static_cast<int>(std::lround((period - ViewMinPeriod) / span *
                                                        (PlotRect.Bottom - PlotRect.Top)));
}

// Gives a moment on the continuous time scale, not that of the nearest item.
double RUR_S29N_Wavelet::MomentAtX(int x) const {
  const int width = std::max(PlotRect.Right - PlotRect.Left, 1);
  return ViewT0 + (ViewT1 - ViewT0) * (x - PlotRect.Left) / width;
}

// ---- Painting ----

void RUR_S29N_Wavelet::PaintBox1Paint(TCanvas& canvas, const pendrel::TRect& rect) {
  const int w = rect.Right - rect.Left;
  const int h = rect.Bottom - rect.Top;
  // Kept as a member because the mouse mapping and the strip painter use the same rectangle. A box
  // of 500 by 400 gives a plot from 100 to 485 across and 12 to 320 down; the margins hold the
  // axes.
  PlotRect = {rect.Left + w * 20 / 100, rect.Top + h * 3 / 100, rect.Left + w * 97 / 100,
              rect.Top + h * 80 / 100};
  canvas.brush = {kBackground, pendrel::platform::BrushStyle::Solid};
  canvas.FillRect(rect.Left, rect.Top, rect.Right, rect.Bottom);
  if (!Diagram.Calculated || Diagram.Items() == 0 || LastItem < FirstItem || LastRow < FirstRow)
    return;
  // The mode selects three things together: the values, the filter level and, further down, the
  // list of skeleton points.
  const bool phase_mode = ComboBox1->currentIndex() == 1;
  const double level = phase_mode ? Diagram.OscLevel : Diagram.AmpLevel;
  auto value = [&](std::int32_t i, std::int32_t r) {
    return phase_mode ? Diagram.Oscillation(i, r) : Diagram.Amplitude(i, r);
  };

  // The period axis in days, or in years beyond one and a half.
  double low = ViewMinPeriod / pendrel::kDaysToCenturies;
  double high = ViewMaxPeriod / pendrel::kDaysToCenturies;
  std::string unit = "d";
  // A frame up to 730 days is above the limit of about 548, so its axis ends near 2.0 "y".
  if (high > 1.5 * kSolarYearDays) {
    low /= kSolarYearDays;
    high /= kSolarYearDays;
    unit = "y";
  }
  canvas.font.color = pendrel::platform::clWhite;
  pendrel::DrawValueAxis(canvas,
                         {rect.Left + w * 1 / 100, PlotRect.Top, PlotRect.Left, PlotRect.Bottom}, 1,
                         low, high, unit);
  if (Dynamic != nullptr)
    pendrel::DrawTimeAxis(*Dynamic, canvas,
                          {PlotRect.Left, PlotRect.Bottom, PlotRect.Right, rect.Bottom}, ViewT0,
                          ViewT1);

  // The range starts inverted so that the first present value replaces both ends. It covers just
  // the visible cells, so a zoom spreads the colours anew. If no value is present, all cells count
  // as hidden and the inverted range is not used for a colour.
  double vmin = 1e42;
  double vmax = -1e42;
  for (std::int32_t i = FirstItem; i <= LastItem; ++i)
    for (std::int32_t r = FirstRow; r <= LastRow; ++r) {
      const double v = value(i, r);
      if (pendrel::IsMissing(v)) continue;
      vmin = std::min(vmin, v);
      vmax = std::max(vmax, v);
    }
  // One picture cell per visible matrix cell, or per pixel where the cells
  // are finer than the pixels, stretched over the plot.
  const int plot_w = std::max(PlotRect.Right - PlotRect.Left, 1);
  const int plot_h = std::max(PlotRect.Bottom - PlotRect.Top, 1);
  const std::int32_t items = LastItem - FirstItem + 1;
  const std::int32_t rows = LastRow - FirstRow + 1;
  const int cols = std::min(items, plot_w);
  const int lines = std::min(rows, plot_h);
  QImage cells(cols, lines, QImage::Format_RGB32);
  const QRgb background = ToRgb(kBackground);
  for (int y = 0; y < lines; ++y) {
    const std::int32_t r = LastRow - static_cast<std::int32_t>(std::int64_t{y} * rows / lines);
    auto* line = reinterpret_cast<QRgb*>(cells.scanLine(y));
    for (int x = 0; x < cols; ++x) {
      const std::int32_t i = FirstItem + static_cast<std::int32_t>(std::int64_t{x} * items / cols);
      const double v = value(i, r);
      // Missing values are hidden whether or not the filter is on; with the filter on, a value
      // equal to the level is hidden too.
      const bool hidden = pendrel::IsMissing(v) || (CheckBox2->isChecked() && v <= level);
      line[x] =
          hidden ? background : ToRgb(pendrel::ColorByValue(LowColor, HighColor, vmin, vmax, v));
    }
  }
  canvas.StretchDraw(QRect(PlotRect.Left, PlotRect.Top, plot_w, plot_h), cells);

  if (CheckBox4->isChecked() && Dynamic != nullptr && Dynamic->History().BarCount() > 0) {
    pendrel::TTime_Set& history = Dynamic->History();
    // The ranges are computed over the same moments as the visible matrix, before the chart is
    // drawn over it.
    pendrel::ComputeFieldRangesInTime(history, false, ViewT0, ViewT1, pendrel::kMissing);
    pendrel::DrawChartByTime(history, canvas, PlotRect, pendrel::platform::clWhite,
                             pendrel::platform::clWhite, ViewT0, ViewT1, 0, history.LastBarTime);
  }
  if (CheckBox1->isChecked() && CycleLines != nullptr) {
    // Without a selector the row is -1, which matches no line, so none is highlighted. Rows of the
    // selector are taken to have the same order as CycleLines.
    const int selected = CycleSelector != nullptr ? CycleSelector->currentRow() : -1;
    for (std::size_t k = 0; k < CycleLines->size(); ++k) {
      const double days = CycleLineDays((*CycleLines)[k]);
      if (pendrel::IsMissing(days)) continue;
      const double period = days * pendrel::kDaysToCenturies;
      // YOfPeriod does not clamp, so a line outside the view would be drawn outside the plot.
      if (period < ViewMinPeriod || period > ViewMaxPeriod) continue;
      const bool chosen = static_cast<int>(k) == selected;
      canvas.pen = {chosen ? pendrel::platform::clYellow : pendrel::platform::clWhite,
                    chosen ? 2 : 1,
                    chosen ? pendrel::platform::PenStyle::Solid : pendrel::platform::PenStyle::Dot,
                    pendrel::platform::PenMode::Copy};
      const int y = YOfPeriod(period);
      canvas.MoveTo(PlotRect.Left, y);
      canvas.LineTo(PlotRect.Right, y);
    }
  }
  if (CheckBox3->isChecked()) {
    const pendrel::TQoraDoubleAndDoubleList& points =
        phase_mode ? Diagram.CycleTops : Diagram.Skeleton;
    canvas.pen = {pendrel::platform::clBlack, 1, pendrel::platform::PenStyle::Solid,
                  pendrel::platform::PenMode::Copy};
    canvas.brush = {pendrel::platform::clBlack, pendrel::platform::BrushStyle::Solid};
    const double t_span = ViewT1 - ViewT0;
    for (std::int32_t k = 0; k < points.Count(); ++k) {
      const pendrel::TDoubleAndDouble& p = points.Get(k);
      // X is a moment and Y a period, both in the units of the view.
      if (p.X < ViewT0 || p.X > ViewT1 || p.Y < ViewMinPeriod || p.Y > ViewMaxPeriod) continue;
      // A view of a single moment has no span to divide by; its points go to the left edge.
      const int x =
          t_span == 0
              ? PlotRect.Left
              : PlotRect.Left + static_cast<int>(std::lround((p.X - ViewT0) / t_span * plot_w));
      const int y = YOfPeriod(p.Y);
      canvas.FillRect(x - 1, y - 1, x + 1, y + 1);
    }
  }
}

// Paints the colour scale with the same two colours as the matrix, so a position on it stands for
// a value between the lowest and the highest. The marker shows the filter level.
void RUR_S29N_Wavelet::PaintBoxFilterPaint(TCanvas& canvas, const pendrel::TRect& rect) {
  const int width = std::max(rect.Right - rect.Left, 1);
  for (int x = rect.Left; x < rect.Right; ++x) {
    canvas.brush = {pendrel::ColorByValue(LowColor, HighColor, rect.Left, rect.Right - 1, x),
                    pendrel::platform::BrushStyle::Solid};
    canvas.FillRect(x, rect.Top, x + 1, rect.Bottom);
  }
  // No marker without a level or with an empty amplitude range, which would divide by zero. For
  // amplitudes 2 to 10, level 4 and width 161 it stands at 0.25 * 160 = 40 pixels from the left.
  if (pendrel::IsMissing(Diagram.AmpLevel) || !(Diagram.AmpMax > Diagram.AmpMin)) return;
  const int x =
      rect.Left + static_cast<int>(std::lround((Diagram.AmpLevel - Diagram.AmpMin) /
                                               (Diagram.AmpMax - Diagram.AmpMin) * (width - 1)));
  canvas.pen = {pendrel::platform::clBlack, 2, pendrel::platform::PenStyle::Solid,
                pendrel::platform::PenMode::Copy};
  canvas.MoveTo(x, rect.Top);
  canvas.LineTo(x, rect.Bottom);
}

void RUR_S29N_Wavelet::PaintBoxFilterMouseDown(Qt::MouseButton, int x, int) {
  if (!Diagram.Calculated) return;
  const double f =
      std::clamp(static_cast<double>(x) / std::max(PaintBoxFilter->width() - 1, 1), 0.0, 1.0);
  // Both levels are set at the same fraction of their ranges, so the filter keeps its position
  // when the user changes between amplitude and phase.
  Diagram.AmpLevel = Diagram.AmpMin + f * (Diagram.AmpMax - Diagram.AmpMin);
  Diagram.OscLevel = Diagram.OscMin + f * (Diagram.OscMax - Diagram.OscMin);
  PaintBoxFilter->Invalidate();
  // With the filter off the level does not affect the picture.
  if (CheckBox2->isChecked()) PaintBox1->Invalidate();
}

void RUR_S29N_Wavelet::FlickerFreePaintBox1Paint(TCanvas& canvas, const pendrel::TRect& rect) {
  canvas.brush = {pendrel::platform::clSilver, pendrel::platform::BrushStyle::Solid};
  canvas.FillRect(rect.Left, rect.Top, rect.Right, rect.Bottom);
  if (pendrel::IsMissing(CursorPeriod) || !(CursorPeriod > 0) || Diagram.BarInterval <= 0) return;
  // The degrees of the cycle that one bar covers: a period of 40 bars gives 9.
  const double step = 360 * Diagram.BarInterval / CursorPeriod;
  // The dispersion for that step, divided by the step and multiplied by the period, is the half
  // height of the band in the units of CursorPeriod.
  const double half = pendrel::TQoraSpectrum::Morlet_Wavelet_Dispersion(step) * CursorPeriod / step;
  // Longer periods lie higher, so the sum gives the top edge. The clamps keep a band wider than
  // the view within the height of the plot.
  const int top = std::clamp(YOfPeriod(CursorPeriod + half), PlotRect.Top, PlotRect.Bottom);
  const int bottom = std::clamp(YOfPeriod(CursorPeriod - half), PlotRect.Top, PlotRect.Bottom);
  canvas.brush = {pendrel::platform::clYellow, pendrel::platform::BrushStyle::Solid};
  canvas.FillRect(rect.Left + 2, top, rect.Right - 2, bottom + 1);
  const int y = YOfPeriod(CursorPeriod);
  canvas.pen = {pendrel::platform::clRed, 2, pendrel::platform::PenStyle::Solid,
                pendrel::platform::PenMode::Copy};
  canvas.MoveTo(rect.Left, y);
  canvas.LineTo(rect.Right, y);
}

// ---- Mouse ----

void RUR_S29N_Wavelet::DrawBand() {
  // Exclusive-or drawing undoes itself when repeated on the same pixels, so a second call with
  // unchanged Down and Drag values erases the band. The clear brush keeps the inside untouched.
  // The corners are sorted because the drag may go in any direction.
  PaintBox1->DrawOnPicture([&](TCanvas& canvas) {
    canvas.pen = {pendrel::platform::clWhite, 1, pendrel::platform::PenStyle::Dot,
                  pendrel::platform::PenMode::Xor};
    canvas.brush.style = pendrel::platform::BrushStyle::Clear;
    canvas.Rectangle(std::min(DownX, DragX), std::min(DownY, DragY), std::max(DownX, DragX) + 1,
                     std::max(DownY, DragY) + 1);
  });
}

void RUR_S29N_Wavelet::PaintBox1MouseDown(Qt::MouseButton, int x, int y) {
  if (!Diagram.Calculated) return;
  // A DownX other than kNoDrag marks a running drag; both corners start at the same point.
  DownX = DragX = x;
  DownY = DragY = y;
}

void RUR_S29N_Wavelet::PaintBox1MouseMove(Qt::MouseButton, int x, int y) {
  if (!Diagram.Calculated) return;
  // Read by FlickerFreePaintBox1Paint, which is why the strip is invalidated below on each move.
  CursorPeriod = PeriodAtY(y);
  Label2->setText(
      pendrel::platform::ToQt(pendrel::PeriodToStr(1, CursorPeriod / pendrel::kDaysToCenturies)));
  const double moment = MomentAtX(x);
  // The plain number remains as the text when there is no bar table to format the moment.
  std::string when = pendrel::FloatToAdaptive(false, moment);
  if (Dynamic != nullptr) Dynamic->History().TimeToText(1, false, moment, false, true, false, when);
  Label3->setText(pendrel::platform::ToQt(when));
  FlickerFreePaintBox1->Invalidate();
  if (DownX != kNoDrag) {
    // Inverted: drawn again where it was, the old band vanishes.
    DrawBand();
    DragX = x;
    DragY = y;
    DrawBand();
  }
}

void RUR_S29N_Wavelet::PaintBox1MouseUp(Qt::MouseButton, int x, int y) {
  // A release can come without a recorded press, for example when the button went down before
  // there was a matrix.
  if (!Diagram.Calculated || DownX == kNoDrag) return;
  const std::int32_t i1 = ItemAtX(std::min(DownX, x));
  const std::int32_t i2 = ItemAtX(std::max(DownX, x));
  // The bottom of the band is the lower period.
  const std::int32_t r1 = RowAtY(std::max(DownY, y));
  const std::int32_t r2 = RowAtY(std::min(DownY, y));
  // The drag ends before the repaint; the band needs no erasing, since the picture is painted
  // anew.
  DownX = DownY = DragX = DragY = kNoDrag;
  // Time and period are judged separately, so a wide, flat drag zooms in time and leaves the rows
  // alone. With 100 items on 500 pixels, a drag from 100 to 199 pixels after the left edge covers
  // items 20 to 39, which counts as 20 cells.
  if (i2 - i1 + 1 >= kMinZoomCells) {
    FirstItem = i1;
    LastItem = i2;
  }
  if (r2 - r1 + 1 >= kMinZoomCells) {
    FirstRow = r1;
    LastRow = r2;
  }
  SetViewFromIndexes();
  Repaint();
}

// ---- Export ----

std::vector<std::string> RUR_S29N_Wavelet::ExportLines() const {
  std::vector<std::string> lines;
  const std::int32_t count = Diagram.TopCount.Count();
  // The first and the last item are left out: five counts give lines for items 1, 2 and 3, and two
  // or fewer give none.
  for (std::int32_t i = 1; i + 1 < count; ++i) {
    const double moment = Diagram.MomentAtItem(i);
    std::string when = pendrel::FloatToAdaptive(false, moment);
    if (Dynamic != nullptr)
      Dynamic->History().TimeToText(1, false, moment, false, true, false, when);
    lines.push_back(when + "    " + pendrel::FloatToFixed(5, 2, Diagram.TopCount.Get(i)));
  }
  return lines;
}

void RUR_S29N_Wavelet::SpeedButton1Click() {
  if (!Diagram.Calculated) return;
  const auto chosen = pendrel::platform::SaveFileDialog("Save", "", "Text File (*.txt)");
  // Without a chosen file nothing is written and no message appears.
  if (!chosen) return;
  std::string text;
  // Every line, the last one included, ends with CR LF, and the whole text is put together before
  // the file is written.
  for (const std::string& line : ExportLines()) text += line + "\r\n";
  if (!pendrel::platform::WriteFileAtomic(*chosen, text))
    pendrel::platform::ShowMessage("The file " + *chosen + " could not be written.");
}
