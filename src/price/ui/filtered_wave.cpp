/*
 * Runs the modal editor for zigzag settings, with a live preview, and writes its turning points to
 * a chart file. Control changes go through Recalculate, which copies the controls into the shared
 * zigzag record, computes the series into r_ and swings_, and puts the line into a free indicator
 * slot of the history. The paint handlers then draw from that slot and from the view and swing
 * intervals left in the form. EditZigzagSettings is the entry: it loads the settings, sets the
 * table and calls Prepare, in that order, before the form is shown. The caller's settings are
 * written only after OK.
 */
#include "price/ui/filtered_wave.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "astro_kernel/database/chart_database.h"
#include "astro_kernel/database/chart_files.h"
#include "foundation/drawing/value_axes.h"
#include "foundation/files/program_files.h"
#include "foundation/math/angle_math.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/number_text.h"
#include "foundation/text/packed_dms.h"
#include "foundation/time/calendar.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/num_input.h"
#include "foundation/ui/price_index_frame.h"
#include "platform/dialogs.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/indicators/indicator_memory.h"
#include "price/indicators/zigzag_series.h"
#include "price/series/field_ranges.h"
#include "price/series/per_bar_table.h"
#include "price/ui/form_parts.h"
#include "price/ui/indicator_dialogs.h"
#include "price/ui/price_chart.h"
#include "price/ui/time_marks.h"

using pendrel::kMissing;
using pendrel::TRect;
using pendrel::platform::Cp1251;
using pendrel::platform::ToQt;
namespace platform = pendrel::platform;
using pendrel::FinishModal;
using pendrel::Named;
using pendrel::NamedSpin;

namespace {

// Positions of ScrollBar1 run from 1 to this value; the last one stands for the full span of the
// chosen range.
constexpr int kScrollMax = 400;
// Prepare looks for an unnamed slot from here to kLastIndicatorSlot to hold the preview line. The
// slots 0 to 6 below are the ones offered as source fields in ComboBox1.
constexpr int kFirstIndicatorSlot = 7;
constexpr int kLastIndicatorSlot = 15;
// The view buttons move or resize the view by this share of its span.
constexpr double kViewStep = 0.06;
constexpr platform::TColor kViewBand = 0xA2FFFF;
constexpr platform::TColor kMagnifyGround = 0xCBFFFF;

// Per cent that the whole scroll bar stands for in each scale range.
constexpr double kRangeSpan[] = {25, 10, 2, 0.5};

QToolButton* Tool(QWidget* parent, const char* name, const char* text) {
  auto* b = Named(new QToolButton(parent), name);
  b->setText(text);
  return b;
}

TRect BoxRect(const QWidget* box) {
  return TRect{0, 0, box->width(), box->height()};
}

bool Known(double v) {
  return !pendrel::IsMissing(v);
}

}  // namespace

// ---- TII_I3_Add -------------------------------------------------------------

TII_I3_Add::TII_I3_Add(QWidget* parent) : TQoraFontForm(parent) {
  setObjectName("II_I3_Add");
  setWindowTitle("Save to File");
  RadioButton1 = Named(new QRadioButton("Highest Points", this), "RadioButton1");
  RadioButton2 = Named(new QRadioButton("Bottom Points", this), "RadioButton2");
  RadioButton3 = Named(new QRadioButton("Both", this), "RadioButton3");
  RadioButton3->setChecked(true);
  BitBtn1 = Named(new QPushButton("OK", this), "BitBtn1");
  BitBtn2 = Named(new QPushButton("Cancel", this), "BitBtn2");
  auto* layout = new QVBoxLayout(this);
  // The element type is spelled out because radio buttons and push buttons are different pointer
  // types and would not deduce to one list.
  for (QWidget* w :
       std::initializer_list<QWidget*>{RadioButton1, RadioButton2, RadioButton3, BitBtn1, BitBtn2})
    layout->addWidget(w);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { FinishModal(*this, platform::mrOk); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { FinishModal(*this, platform::mrCancel); });
}

// ---- TII_I3 -----------------------------------------------------------------

TII_I3::TII_I3(QWidget* parent) : TAjustXYForm(parent) {
  setObjectName("II_I3");
  setWindowTitle(ToQt(Cp1251(u8"Filtered Wave (Зигзаг)")));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  Label2 = Named(new QLabel(this), "Label2");
  Label2->setStyleSheet("color: red");
  ComboBox1 = Named(new QComboBox(this), "ComboBox1");
  // Hidden, but still in use: its index is the field stored in the settings and drawn by
  // DrawChart, and an empty list makes EditZigzagSettings return false.
  ComboBox1->hide();
  Label1 = Named(new QLabel(ToQt(Cp1251(u8"Индекс")), this), "Label1");
  Label1->hide();
  ScrollBar1 = Named(new QScrollBar(Qt::Horizontal, this), "ScrollBar1");
  // The minimum of 1 keeps the bar from giving a critical change of zero.
  ScrollBar1->setRange(1, kScrollMax);
  ComboBox2 = Named(new QComboBox(this), "ComboBox2");
  // The item order is that of kRangeSpan, as the index picks the span there.
  ComboBox2->addItems({"0% - 25%", "0% - 10%", "0% - 2% ", "0%- 0.5%"});
  Label5 = Named(new QLabel(ToQt(Cp1251(u8"Сглаживание")), this), "Label5");
  SpinEdit2 = NamedSpin(this, "SpinEdit2", 0, 1000, 0);
  Panel5 = Named(new QLabel(this), "Panel5");
  Panel5->setStyleSheet("color: red");
  CheckBox4 = Named(new QCheckBox("Skip Gaps", this), "CheckBox4");
  // Never shown, yet loaded and stored with the other controls, so the record's value passes
  // through the dialog unchanged.
  CheckBox4->hide();
  ComboBox4 = Named(new QComboBox(this), "ComboBox4");
  // The index is the form number of the record. 0 is the plain line; 1 and above go through
  // DetrendZigzag.
  ComboBox4->addItems(
      {"Zigzag", "Detrended Zg.", "Up/Down Trend Zones", "Half Wave Trend Zones", "Trend Phase"});
  Label6 = Named(new QLabel("Proportion in", this), "Label6");
  ComboBox3 = Named(new QComboBox(this), "ComboBox3");
  ComboBox3->addItems({"Price Bar", "Time"});
  Label7 = Named(new QLabel("Curvature", this), "Label7");
  NumInp1 = Named(new TNumInp(this), "NumInp1");
  NumInp1->SetDatatype(TNumDataType::dtDouble);
  NumInp1->SetDecimals(3);
  NumInp1->SetMin(0.001);
  NumInp1->SetMax(10);
  NumInp1->SetValue(1);
  BitBtn3 = Named(new QPushButton("Ok", this), "BitBtn3");
  ComboBox5 = Named(new QComboBox(this), "ComboBox5");
  ComboBox5->addItems({"Wave=C-C", "Wave=H-L"});
  Label10 = Named(new QLabel(this), "Label10");
  Label8 = Named(new QLabel("Last Wave", this), "Label8");
  SpinEdit3 = NamedSpin(this, "SpinEdit3", 25, 100, 50);
  Label9 = Named(new QLabel("%", this), "Label9");
  CheckBox8 = Named(new QCheckBox("Force", this), "CheckBox8");
  CheckBox2 = Named(new QCheckBox(ToQt(Cp1251(u8"High/Low схема")), this), "CheckBox2");
  CheckBox2->setChecked(true);
  PaintBox1 = Named(new pendrel::TFlickerFreePaintBox(this), "PaintBox1");
  BitBtn_Save = Named(new QPushButton("Save", this), "BitBtn_Save");
  BitBtn_Save->setToolTip("Save turning points to the file");
  SpeedButton6 = Tool(this, "SpeedButton6", "Drag");
  SpeedButton1 = Tool(this, "SpeedButton1", "Session");
  // Auto-exclusive buttons of one parent release each other, so either dragging or session picking
  // is active in the whole chart.
  for (QToolButton* b : {SpeedButton6, SpeedButton1}) {
    b->setCheckable(true);
    b->setAutoExclusive(true);
    b->setToolTip("Magnify Cursor");
  }
  SpeedButton6->setChecked(true);
  SpeedButton8 = Tool(this, "SpeedButton8", "All");
  SpeedButton7 = Tool(this, "SpeedButton7", "<>");
  SpeedButton9 = Tool(this, "SpeedButton9", "><");
  SpeedButton10 = Tool(this, "SpeedButton10", ">");
  SpeedButton11 = Tool(this, "SpeedButton11", "<");
  Panel6 = Named(new QLabel("Drag mouse to select magnifying interval", this), "Panel6");
  Panel7 = Named(new QLabel(this), "Panel7");
  Label3 = Named(new QLabel(ToQt(Cp1251(u8"Увеличение")), this), "Label3");
  PaintBox2 = Named(new pendrel::TFlickerFreePaintBox(this), "PaintBox2");
  GroupBox3 = Named(new QGroupBox("Last Swings", this), "GroupBox3");
  PaintBox4 = Named(new pendrel::TFlickerFreePaintBox(GroupBox3), "PaintBox4");
  BitBtn1 = Named(new QPushButton("OK", this), "BitBtn1");
  BitBtn2 = Named(new QPushButton("Cancel", this), "BitBtn2");
  CheckBox1 = Named(new QCheckBox(ToQt(Cp1251(u8"Показать цену")), this), "CheckBox1");
  CheckBox1->setChecked(true);
  GroupBox2 = Named(new QGroupBox("Av. Transaction Length", this), "GroupBox2");
  Panel10 = Named(new QLabel(GroupBox2), "Panel10");
  Panel10->setStyleSheet("color: red");
  GroupBox1 = Named(new QGroupBox("Top/Bottom proportion", this), "GroupBox1");
  PaintBox3 = Named(new pendrel::TFlickerFreePaintBox(GroupBox1), "PaintBox3");
  Label4 = Named(new QLabel("Smooth", GroupBox1), "Label4");
  SpinEdit1 = NamedSpin(GroupBox1, "SpinEdit1", 0, 50, 0);
  Timer1 = new QTimer(this);
  Timer1->setInterval(500);

  for (auto* box : {PaintBox1, PaintBox2, PaintBox3, PaintBox4}) {
    box->setMinimumSize(120, 80);
    box->Color = platform::clWhite;
  }
  (new QVBoxLayout(GroupBox3))->addWidget(PaintBox4);
  (new QVBoxLayout(GroupBox2))->addWidget(Panel10);
  auto* proportions = new QGridLayout(GroupBox1);
  proportions->addWidget(PaintBox3, 0, 0, 1, 2);
  proportions->addWidget(Label4, 1, 0);
  proportions->addWidget(SpinEdit1, 1, 1);
  auto* tools = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{BitBtn_Save, SpeedButton6, SpeedButton1,
                                                    SpeedButton8, SpeedButton7, SpeedButton9,
                                                    SpeedButton10, SpeedButton11, Panel6, Panel7})
    tools->addWidget(w);
  auto* controls = new QGridLayout;
  controls->addWidget(Label2, 0, 0, 1, 2);
  controls->addWidget(ScrollBar1, 0, 2, 1, 3);
  controls->addWidget(ComboBox2, 0, 5);
  controls->addWidget(Label5, 1, 0);
  controls->addWidget(SpinEdit2, 1, 1);
  controls->addWidget(Panel5, 1, 2);
  controls->addWidget(ComboBox4, 1, 3);
  controls->addWidget(Label6, 1, 4);
  controls->addWidget(ComboBox3, 1, 5);
  controls->addWidget(Label7, 2, 0);
  controls->addWidget(NumInp1, 2, 1);
  controls->addWidget(BitBtn3, 2, 2);
  controls->addWidget(ComboBox5, 2, 3);
  controls->addWidget(Label8, 2, 4);
  controls->addWidget(SpinEdit3, 2, 5);
  controls->addWidget(Label9, 2, 6);
  controls->addWidget(CheckBox8, 3, 0);
  controls->addWidget(CheckBox2, 3, 1);
  controls->addWidget(CheckBox1, 3, 2);
  controls->addWidget(BitBtn1, 3, 4);
  controls->addWidget(BitBtn2, 3, 5);
  auto* right = new QVBoxLayout;
  right->addWidget(Label3);
  right->addWidget(PaintBox2, 2);
  right->addWidget(GroupBox3, 2);
  right->addWidget(GroupBox2);
  right->addWidget(GroupBox1, 2);
  auto* left = new QVBoxLayout;
  left->addLayout(tools);
  left->addWidget(PaintBox1, 1);
  auto* body = new QHBoxLayout;
  body->addLayout(left, 3);
  body->addLayout(right, 2);
  auto* all = new QVBoxLayout(this);
  all->addLayout(body, 1);
  all->addLayout(controls);

  // Shows the whole history. The drag frame comes last because DrawChart fills the ground first
  // and would cover it.
  PaintBox1->OnPaint = [this](pendrel::TFlickerFreePaintBox* box, platform::TCanvas& canvas) {
    if (table_ == nullptr) return;
    DrawChart(canvas, BoxRect(box), table_->FirstMoment(), table_->LastMoment(), true,
              platform::clWhite, true);
    DrawDragFrame(canvas, box);
  };
  // Shows only ViewStart to ViewEnd, with ranges computed for that interval, so the prices fill
  // the height of the chart.
  PaintBox2->OnPaint = [this](pendrel::TFlickerFreePaintBox* box, platform::TCanvas& canvas) {
    if (table_ == nullptr) return;
    DrawChart(canvas, BoxRect(box), ViewStart, ViewEnd, false, kMagnifyGround, false);
    DrawDragFrame(canvas, box);
  };
  // The interval and ground colour come from the last Recalculate. This box gets no mouse hooks
  // and no drag frame.
  PaintBox4->OnPaint = [this](pendrel::TFlickerFreePaintBox* box, platform::TCanvas& canvas) {
    if (table_ != nullptr)
      DrawChart(canvas, BoxRect(box), SwingStart, SwingEnd, false,
                Direction > 0 ? 0xFFDDDD : 0xDDDDFF, false);
  };
  PaintBox3->OnPaint = [this](pendrel::TFlickerFreePaintBox* box, platform::TCanvas& canvas) {
    DrawProportions(canvas, BoxRect(box));
  };
  for (pendrel::TFlickerFreePaintBox* box : {PaintBox1, PaintBox2}) HookChartMouse(box);

  connect(ScrollBar1, &QScrollBar::valueChanged, this, [this] { ScrollChanged(); });
  // The guard matters in Prepare, which sets the range from Percent; without it the old scroll
  // position would overwrite Percent first.
  connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this] {
    if (!Updating) ScrollChanged();
  });
  // Shared by the controls that change the series. While LoadSettings or Prepare fills the
  // controls it does nothing, so a half-loaded state is never stored or computed.
  const auto recalc = [this] {
    if (Updating) return;
    Recalculate();
    RepaintCharts();
  };
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, recalc);
  connect(SpinEdit2, &QSpinBox::valueChanged, this, recalc);
  connect(CheckBox2, &QCheckBox::toggled, this, recalc);
  connect(ComboBox5, &QComboBox::currentIndexChanged, this, recalc);
  connect(CheckBox8, &QCheckBox::toggled, this, recalc);
  // The curvature input is accepted and the program-wide basis is set before recalc, so the new
  // computation already uses both. The basis lives in the program flags, not in the settings
  // record.
  const auto proportion = [this, recalc] {
    if (Updating) return;
    NumInp1->AcceptInput();
    pendrel::Program().DetrendedZigzagBasis = static_cast<std::uint8_t>(ComboBox3->currentIndex());
    recalc();
  };
  connect(ComboBox3, &QComboBox::currentIndexChanged, this, proportion);
  connect(ComboBox4, &QComboBox::currentIndexChanged, this, proportion);
  connect(BitBtn3, &QPushButton::clicked, this, proportion);
  connect(CheckBox1, &QCheckBox::toggled, this, [this] { RepaintCharts(); });
  connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { PaintBox3->update(); });
  // The wave choice is shown only with the High/Low scheme. It is polled, so it follows the check
  // box within about half a second.
  connect(Timer1, &QTimer::timeout, this,
          [this] { ComboBox5->setVisible(CheckBox2->isChecked()); });
  connect(SpeedButton8, &QToolButton::clicked, this, [this] { MoveView(0); });
  connect(SpeedButton7, &QToolButton::clicked, this, [this] { MoveView(1); });
  connect(SpeedButton9, &QToolButton::clicked, this, [this] { MoveView(2); });
  connect(SpeedButton10, &QToolButton::clicked, this, [this] { MoveView(3); });
  connect(SpeedButton11, &QToolButton::clicked, this, [this] { MoveView(4); });
  // The sign of Percent carries the outcome: positive after OK, negative after Cancel.
  // LoadSettings takes the absolute value, so a negative stored percentage still loads.
  connect(BitBtn1, &QPushButton::clicked, this, [this] {
    Percent = std::fabs(Percent);
    FinishModal(*this, platform::mrOk);
  });
  connect(BitBtn2, &QPushButton::clicked, this, [this] {
    Percent = -std::fabs(Percent);
    FinishModal(*this, platform::mrCancel);
  });
  connect(BitBtn_Save, &QPushButton::clicked, this, [this] { SaveClicked(); });
  Timer1->start();
  resize(900, 600);
}

TII_I3::~TII_I3() = default;

// Copies the record into the controls with Updating set, so the change signals don't recalculate
// on partly loaded values. The field is not taken over, since Prepare chooses it. Call this before
// Prepare, which derives the range and scroll position from Percent.
void TII_I3::LoadSettings(const pendrel::TIndicatorSettings& s) {
  Updating = true;
  ComboBox5->setCurrentIndex(s.ZigWaveHL());
  CheckBox8->setChecked(s.ZigForce() == 1);
  SpinEdit3->setValue(s.ZigLastWave());
  Percent = std::fabs(s.ZigPercent());
  CheckBox2->setChecked(s.ZigHighLow() != 0);
  ComboBox4->setCurrentIndex(s.ZigForm());
  SpinEdit2->setValue(s.ZigSmooth());
  CheckBox4->setChecked(s.ZigSkipGaps() != 0);
  NumInp1->SetValue(s.ZigCurvature());
  Updating = false;
}

// The inverse of LoadSettings, plus the kind and the field. It serves both the shared record on
// each recalculation and the caller's record after OK.
void TII_I3::StoreSettings(pendrel::TIndicatorSettings& s) const {
  s.SetKind(pendrel::kIndexZigzag);
  s.SetZigPercent(Percent);
  s.SetZigField(ComboBox1->currentIndex());
  s.SetZigHighLow(CheckBox2->isChecked() ? 1 : 0);
  s.SetZigForm(ComboBox4->currentIndex());
  s.SetZigCurvature(NumInp1->Value());
  s.SetZigSmooth(SpinEdit2->value());
  s.SetZigSkipGaps(CheckBox4->isChecked() ? 1 : 0);
  // An empty selection has index -1, which would become 255 in the unsigned byte; it is stored as
  // 0 instead.
  s.SetZigWaveHL(static_cast<std::uint8_t>(std::max(0, ComboBox5->currentIndex())));
  s.SetZigForce(CheckBox8->isChecked() ? 1 : 0);
  s.SetZigLastWave(static_cast<std::uint8_t>(SpinEdit3->value()));
}

// Both pointers are kept without ownership and must stay valid while the form is in use. A null
// table makes calculation and drawing return early; a null result means no copy of the series is
// handed out.
void TII_I3::SetTable(pendrel::TPerBarTable* table, pendrel::TTempArray* result) {
  table_ = table;
  result_ = result;
}

// Share of the range's span at a scroll position. Range 1 spans 10 %, so position 200 gives 200 *
// 10 / 400 = 5 %. A range outside 0 to 3 is clamped to the nearest one.
double TII_I3::PercentOfPosition(int range, int position) {
  return position * kRangeSpan[std::clamp(range, 0, 3)] / kScrollMax;
}

int TII_I3::Range() const {
  return std::clamp(ComboBox2->currentIndex(), 0, 3);
}

// Brings the form into its starting state for the table set before: fields, range, preview slot,
// first calculation and first view. Recalculate is called directly at the end, because the signal
// handlers are held off by Updating.
void TII_I3::Prepare() {
  Updating = true;
  ComboBox1->clear();
  if (table_ != nullptr) {
    const pendrel::TTime_Set& h = table_->History();
    for (std::size_t k = 0; k <= 6; ++k)
      if (!h.FieldNames[k].empty()) ComboBox1->addItem(ToQt(h.FieldNames[k]));
  }
  // The zigzag starts on Close, whatever field the record names.
  ComboBox1->setCurrentIndex(std::min(3, ComboBox1->count() - 1));
  ComboBox2->setCurrentIndex(0);
  // -10000 marks that no drag is running; DrawDragFrame tests for it.
  drag_start_ = drag_now_ = -10000;
  ComboBox3->setCurrentIndex(pendrel::Program().DetrendedZigzagBasis == 0 ? 0 : 1);
  SpeedButton1->setEnabled(table_ != nullptr && table_->History().IsIntraday());
  // Takes the first unnamed slot. With none free it stays -1, and the series is then neither
  // stored in the history nor drawn.
  PreviewSlot = -1;
  if (table_ != nullptr)
    for (int s = kFirstIndicatorSlot; s <= kLastIndicatorSlot && PreviewSlot < 0; ++s)
      if (table_->History().FieldNames[static_cast<std::size_t>(s)].empty()) PreviewSlot = s;
  // Picks the finest range in which the value lies in the lower half of the bar; larger values
  // than 5 % use the widest. 3 % gives range 1, 0.8 % gives range 2.
  const int range = Percent <= 0.25 ? 3 : Percent <= 1 ? 2 : Percent <= 5 ? 1 : 0;
  // Scroll steps per per cent, 400 divided by each span in kRangeSpan, so the two tables must
  // change together. 3 % in range 1 gives position 120, and PercentOfPosition turns 120 back into
  // 3.
  const double per_step[] = {16, 40, 200, 800};
  ComboBox2->setCurrentIndex(range);
  // A change beyond the range's end leaves the bar at its end.
  ScrollBar1->blockSignals(true);
  // With the signals blocked, Percent keeps its exact value instead of being rounded to a step: 30
  // % puts the bar at 400 but stays 30.
  ScrollBar1->setValue(static_cast<int>(std::lround(Percent * per_step[range])));
  ScrollBar1->blockSignals(false);
  Label2->setText(ToQt("Waves greater than " + pendrel::StrFormat("%6.3f", Percent) + "%"));
  Recalculate();
  if (table_ != nullptr) {
    ViewStart = table_->FirstMoment();
    // The magnified chart starts on the first hundred positions, or on the whole history when it
    // is shorter.
    ViewEnd = table_->Positions() >= 100 ? table_->PositionMoment(100) : table_->LastMoment();
  }
  Updating = false;
}

// Takes Percent from the bar and range, then recomputes and repaints. One step is 1/400 of the
// span, which is 0.0625 % in the widest range.
void TII_I3::ScrollChanged() {
  Percent = PercentOfPosition(Range(), ScrollBar1->value());
  Label2->setText(ToQt("Critical change=" + pendrel::StrFormat("%6.3f", Percent) + "%"));
  Recalculate();
  RepaintCharts();
}

// Computes the series from the current controls and refreshes what depends on it: last turn, swing
// interval, preview slot, result copy and the texts. It does not repaint, so callers other than
// Prepare call RepaintCharts afterwards.
void TII_I3::Recalculate() {
  if (table_ == nullptr) return;
  pendrel::TTime_Set& h = table_->History();
  LastTurnTime = LastTurnValue = kMissing;
  // A reference to the program's shared record, so each recalculation writes the current controls
  // there, not just OK.
  pendrel::TIndicatorSettings& shared = pendrel::SharedZigzagSettings();
  StoreSettings(shared);
  shared.SetKind(pendrel::kIndexZigzag);
  // The line itself first: its turning points give the last swings.
  pendrel::TIndicatorSettings line = shared;
  // The turns are searched on the plain line even when another form is selected; the detrending
  // follows further down on the same array.
  line.SetZigForm(0);
  swings_.Clear();
  r_ = pendrel::TTempArray(h.BarCount());
  pendrel::ZigzagSeries(h, line, r_, &swings_);
  const std::int32_t n = r_.Count();
  std::vector<std::int32_t> turns;
  // Bars count from 1 and a turn needs a neighbour on each side, so the first and last bars can't
  // be turns.
  for (std::int32_t i = 2; i <= n - 1; ++i) {
    const double next = r_.NextDifferentValue(i);
    if (!Known(r_[i - 1]) || !Known(r_[i]) || !Known(next)) continue;
    // Positive only when the bar lies above both compared values or below both. For 10, 12, 11 it
    // is (12 - 11) * (12 - 10) = 2, a peak. On a bar equal to its predecessor the product is 0, so
    // a flat top counts once.
    if ((r_[i] - next) * (r_[i] - r_[i - 1]) > 0) {
      turns.push_back(i);
      // Each turn found overwrites the last, so after the loop these hold the latest one: 1 for a
      // peak, -1 for a bottom. Without any turn, Direction keeps its earlier value.
      Direction = r_[i] > next ? 1 : -1;
      LastTurnTime = h.Bar(i)->Moment;
      LastTurnValue = r_[i];
    }
  }
  // After a peak the running swing goes down, hence a positive Direction is titled as a downtrend.
  GroupBox3->setTitle(Direction > 0 ? "Last Swings (Downtrend)" : "Last Swings (Uptrend)");
  GroupBox3->setStyleSheet(Direction > 0 ? "QGroupBox { color: #0000FF }"
                                         : "QGroupBox { color: #FF0000 }");
  if (n > 0) {
    SwingEnd = h.Bar(n)->Moment;
    // Starting at the fourth turn from the end shows three finished swings and the running one.
    // With fewer turns the chart starts at the first bar.
    SwingStart = turns.size() >= 4 ? h.Bar(turns[turns.size() - 4])->Moment : h.Bar(1)->Moment;
  }
  const std::int32_t form = shared.ZigForm();
  if (form >= 1 && form <= 10) {
    pendrel::DetrendZigzag(h, form, shared.ZigCurvature(), r_);
    // The detrended series is no longer on the price scale, so the turn's value becomes 1 or -1.
    if (Known(LastTurnValue)) LastTurnValue = Direction;
  }
  // The chart routines draw fields of the history, so the series has to be in a slot before it can
  // be painted.
  if (PreviewSlot >= 0) r_.StoreInField(h, static_cast<std::uint8_t>(PreviewSlot));
  if (result_ != nullptr) result_->CopyFrom(r_);
  Panel5->setText(QString::number(r_.TurningPointCount()) + " turnings");
  Panel10->clear();
  // The mean leg length is in centuries; dividing by DayInCenturies gives the days to print. The
  // text stays empty when the duration is missing or there are no legs.
  if (Known(swings_.TotalDuration) && swings_.LegCount != 0)
    Panel10->setText(ToQt(pendrel::PeriodToStr(
        0, swings_.TotalDuration / swings_.LegCount / pendrel::DayInCenturies)));
}

// Sets the magnified interval after ordering its ends and clamping them to the history. The span
// must exceed min_bars bar intervals: with 3, a span of exactly three is refused and four is
// accepted. On refusal the view stays as it was and false is returned.
bool TII_I3::SetView(double start, double end, double min_bars) {
  if (table_ == nullptr) return false;
  // A drag from right to left gives its ends in reverse.
  if (end < start) std::swap(start, end);
  start = std::clamp(start, table_->FirstMoment(), table_->LastMoment());
  end = std::clamp(end, table_->FirstMoment(), table_->LastMoment());
  // Moments a whole number of bars apart differ by that many bar intervals
  // only up to rounding.
  if (end - start <= min_bars * table_->History().TimeTick * (1 + 1e-9)) return false;
  ViewStart = start;
  ViewEnd = end;
  RepaintCharts();
  return true;
}

// Commands of the view buttons: 0 shows all, 1 widens, 2 narrows, 3 moves later, 4 moves earlier.
// A span of 100 becomes 112 when widened and 88 when narrowed. SetView clamps each end by itself,
// so a move against the end of the history shortens the view.
void TII_I3::MoveView(int how) {
  if (table_ == nullptr) return;
  const double step = (ViewEnd - ViewStart) * kViewStep;
  switch (how) {
    case 0:
      SetView(table_->FirstMoment(), table_->LastMoment(), 3);
      break;
    case 1:
      SetView(ViewStart - step, ViewEnd + step, 3);
      break;
    case 2:
      SetView(ViewStart + step, ViewEnd - step, 3);
      break;
    case 3:
      SetView(ViewStart + step, ViewEnd + step, 3);
      break;
    case 4:
      SetView(ViewStart - step, ViewEnd - step, 3);
      break;
    default:
      break;
  }
}

// Writes one chart record per turning point of the current series: choice 0 takes both kinds, 1
// peaks, 2 bottoms. It reads r_, so Recalculate must have run, and a detrended form gives the
// turns of the detrended series. False means no table or a failed write.
bool TII_I3::SaveTurningPoints(const std::string& file_name, int choice) {
  if (table_ == nullptr) return false;
  const pendrel::TTime_Set& h = table_->History();
  pendrel::TBirthData place;
  place.TimeZone = pendrel::DecimalToPackedDMS(table_->SeriesZoneHours());
  place.Latitude = h.DLatitude;
  place.Longitude = h.DLongitude;
  std::vector<pendrel::TChartDbRecord> records;
  for (const pendrel::TTurningPoint& p : pendrel::StrictTurningPoints(r_, table_->Positions())) {
    if ((choice == 1 && !p.Peak) || (choice == 2 && p.Peak)) continue;
    // Each record starts from a fresh copy holding the common place and zone, and only the moment
    // differs.
    pendrel::TBirthData block = place;
    pendrel::SetChartFromCenturies(block, h.Bar(p.Bar)->Moment);
    records.push_back(pendrel::ChartToDbRecord(block, choice == 0 ? "Turning Point"
                                                      : p.Peak    ? "high"
                                                                  : "bottom"));
  }
  return pendrel::WriteChartFile(records, file_name);
}

// Asks first for the kind of points, then for the file name; cancelling either one writes nothing.
// A failed write is reported with the name used.
void TII_I3::SaveClicked() {
  TII_I3_Add ask(this);
  ask.setFont(font());
  if (platform::ExecModal(ask) != platform::mrOk) return;
  const int choice = ask.RadioButton1->isChecked() ? 1 : ask.RadioButton2->isChecked() ? 2 : 0;
  const auto name = platform::SaveFileDialog("Save turning points", pendrel::ProgramFilePath(""),
                                             "Orbitane Format (*.kvx)");
  if (!name) return;
  // The extension is set here whatever was typed, so the name may differ from the one entered in
  // the dialog.
  const std::string file = pendrel::ChangeFileExt(*name, ".KVX");
  if (!SaveTurningPoints(file, choice))
    platform::ShowMessage("The file could not be written: " + file);
}

void TII_I3::RepaintCharts() {
  for (QWidget* box : std::initializer_list<QWidget*>{PaintBox1, PaintBox2, PaintBox3, PaintBox4})
    box->update();
}

// Draws one chart for the interval t1 to t2. With whole set it uses the ranges of the full history
// and marks the magnified interval in the strip below; otherwise it computes ranges for the
// interval and restores the old ones at the end.
void TII_I3::DrawChart(platform::TCanvas& canvas, const TRect& r, double t1, double t2, bool whole,
                       platform::TColor ground, bool time_scale) {
  canvas.brush = platform::TBrush{ground, platform::BrushStyle::Solid};
  canvas.FillRect(r.Left, r.Top, r.Right, r.Bottom);
  // Written as a negation so that an interval with a NaN end is refused as well as an empty or
  // reversed one.
  if (table_ == nullptr || !(t2 > t1)) return;
  pendrel::TTime_Set& h = table_->History();
  const int w = r.Right - r.Left, hgt = r.Bottom - r.Top;
  // The side margins must agree with MomentAtX, or the mouse would pick other moments than those
  // drawn. The lowest fifth is left for the time scale.
  const TRect chart{r.Left + w / 10, r.Top, r.Left + w * 95 / 100, r.Top + hgt * 80 / 100};
  if (whole) {
    canvas.brush.color = kViewBand;
    canvas.FillRect(pendrel::ValueToPixel(chart.Left, chart.Right, t1, t2, ViewStart), chart.Bottom,
                    pendrel::ValueToPixel(chart.Left, chart.Right, t1, t2, ViewEnd), r.Bottom);
  } else {
    // Paired with RestoreFieldRanges at the end of the method; a return added in between would
    // leave the history with the ranges of this interval.
    pendrel::SaveFieldRanges(h);
    pendrel::ComputeFieldRangesInTime(h, false, t1, t2, t2);
  }
  const int field = std::max(0, ComboBox1->currentIndex());
  const auto f = static_cast<std::size_t>(field);
  if (CheckBox1->isChecked()) {
    if (CheckBox2->isChecked()) {
      if (whole)
        pendrel::DrawBarsInTimeRange(h, canvas, chart, platform::clBlack, 0, t1, t2, 0);
      else
        pendrel::DrawChartByTime(h, canvas, chart, platform::clBlack, 0, t1, t2, 0, 1e7);
    } else if (whole) {
      pendrel::DrawFieldCurveInTimeRange(h, canvas, chart, field, platform::clBlack, 0, 1, t1, t2,
                                         0, 1e7);
    } else {
      pendrel::DrawFieldByTime(h, canvas, chart, field, platform::clBlack, 0, 1, t1, t2, 0, -1,
                               1e7);
    }
  }
  if (PreviewSlot >= 0) {
    const auto p = static_cast<std::size_t>(PreviewSlot);
    const std::int32_t form = ComboBox4->currentIndex();
    const bool detrended = form >= 1 && form <= 10;
    // References into the history's range tables, so the assignments below set the scale that the
    // drawing routines use for the preview slot.
    auto& low = whole ? h.FieldMin : h.ViewMin;
    auto& high = whole ? h.FieldMax : h.ViewMax;
    h.Slots.ScaleGroup[p] = 0;
    // The plain zigzag borrows the range of the price field and so lies on the prices. Form 4 is
    // scaled from 0 to 1, the other forms from -1 to 1. This has to follow the range computation
    // above, which supplies the borrowed values.
    low[p] = detrended ? (form == 4 ? 0 : -1) : low[f];
    high[p] = detrended ? 1 : high[f];
    h.Slots.LineWidth[p] = 2;
    if (whole)
      pendrel::DrawFieldCurveInTimeRange(h, canvas, chart, PreviewSlot, platform::clRed, 0, 1, t1,
                                         t2, 0, 1e7);
    else
      pendrel::DrawFieldByTime(h, canvas, chart, PreviewSlot, platform::clRed, 0, 1, t1, t2, 0, -1,
                               1e7);
    h.Slots.LineWidth[p] = 1;
    // The last turn is marked only on the plain line in the whole chart, where LastTurnValue is
    // still a price: yellow for a peak, lime for a bottom.
    if (whole && form == 0 && Known(LastTurnTime) && LastTurnTime >= t1 && LastTurnTime <= t2) {
      const int x = pendrel::ValueToPixel(chart.Left, chart.Right, t1, t2, LastTurnTime);
      // Bottom comes before top because pixel rows grow downwards while prices grow upwards.
      const int y = pendrel::ValueToPixel(chart.Bottom, chart.Top, low[p], high[p], LastTurnValue);
      canvas.pen = platform::TPen{platform::clRed, 1};
      canvas.brush = platform::TBrush{Direction > 0 ? platform::clYellow : platform::clLime,
                                      platform::BrushStyle::Solid};
      canvas.Ellipse(x - 4, y - 4, x + 4, y + 4);
    }
  }
  if (time_scale)
    pendrel::DrawHistoryTimeScale(h, canvas, TRect{chart.Left, chart.Bottom, chart.Right, r.Bottom},
                                  t1, t2, nullptr, {});
  if (!whole) pendrel::RestoreFieldRanges(h);
}

// Draws the distribution of the ratios in swings_ as a smoothed curve over a value axis. Fewer
// than two ratios, or ratios that are all missing or all equal, leave the box blank.
void TII_I3::DrawProportions(platform::TCanvas& canvas, const TRect& r) {
  canvas.brush = platform::TBrush{platform::clWhite, platform::BrushStyle::Solid};
  canvas.FillRect(r.Left, r.Top, r.Right, r.Bottom);
  const pendrel::TQoraDoubleList& ratios = swings_.Ratios;
  if (ratios.Count() < 2) return;
  // Start values beyond real ratios, so the first known one sets both. If none is known, low stays
  // above high and the test after the loop ends the drawing.
  double low = 1e300, high = -1e300;
  for (std::int32_t i = 0; i < ratios.Count(); ++i) {
    const double v = ratios.Get(i);
    if (!Known(v)) continue;
    low = std::min(low, v);
    high = std::max(high, v);
  }
  if (!(high > low)) return;
  pendrel::TQoraDoubleList counts;
  // Half as many classes as ratios, but at least three: 20 ratios give 10 classes, 4 give 3.
  ratios.HistogramCounts(std::max(3, ratios.Count() / 2), counts, low, high);
  counts.Smooth(SpinEdit1->value(), 3);
  const TRect curve{r.Left, r.Top, r.Right, r.Top + (r.Bottom - r.Top) * 70 / 100};
  canvas.pen = platform::TPen{platform::clRed, 2};
  counts.DrawCurve(canvas, curve);
  canvas.pen = platform::TPen{platform::clBlack, 1};
  pendrel::DrawValueAxisVertical(canvas, TRect{r.Left, curve.Bottom, r.Right, r.Bottom}, "", low,
                                 high, 0);
  // The blue line at 1.27 is drawn only when that ratio lies strictly inside the axis.
  if (1.27 > low && 1.27 < high) {
    const int x = pendrel::ValueToPixel(r.Left, r.Right, low, high, 1.27);
    canvas.pen = platform::TPen{platform::clBlue, 1};
    canvas.MoveTo(x, r.Top);
    canvas.LineTo(x, r.Bottom);
  }
}

// Both mouse charts call this, but only the one where the drag began gets the frame. The ends are
// ordered for leftward drags, and the extra pixel keeps a frame visible before the mouse has
// moved.
void TII_I3::DrawDragFrame(platform::TCanvas& canvas, const QWidget* box) {
  if (drag_box_ != box || drag_start_ == -10000) return;
  canvas.pen = platform::TPen{platform::clBlack, 1, platform::PenStyle::Dot};
  canvas.brush.style = platform::BrushStyle::Clear;
  canvas.Rectangle(std::min(drag_start_, drag_now_), 0, std::max(drag_start_, drag_now_) + 1,
                   box->height());
}

// Turns a pixel back into a moment. In a box 600 wide the chart runs from 60 to 570, so x = 315
// gives the middle of t1 to t2. Pixels in the margins give moments outside the interval, which
// SetView clamps.
double TII_I3::MomentAtX(const QWidget* box, int x, double t1, double t2) const {
  // Both charts draw into 10 % .. 95 % of their box's width.
  const int w = box->width();
  const int left = w / 10, right = w * 95 / 100;
  // A box too narrow to have a chart would otherwise divide by zero.
  if (right == left) return t1;
  return t1 + (t2 - t1) * (x - left) / static_cast<double>(right - left);
}

void TII_I3::HookChartMouse(pendrel::TFlickerFreePaintBox* box) {
  box->OnMouseDown = [this](auto* sender, const auto& m) {
    ChartMouse(sender, QEvent::MouseButtonPress, m.X);
  };
  box->OnMouseMove = [this](auto* sender, const auto& m) {
    ChartMouse(sender, QEvent::MouseMove, m.X);
  };
  box->OnMouseUp = [this](auto* sender, const auto& m) {
    ChartMouse(sender, QEvent::MouseButtonRelease, m.X);
  };
  // Without tracking, moves arrive only with a button held, and the date in Panel7 would not
  // follow the pointer.
  box->setMouseTracking(true);
}

// Handles press, move and release for both charts. t1 and t2 must be the interval the box was
// painted with, since they turn pixels into moments. A drag selects the new view; in session mode
// a press on the whole chart selects it at once.
void TII_I3::ChartMouse(QWidget* box, QEvent::Type what, int x) {
  if (table_ == nullptr) return;
  const bool whole = box == PaintBox1;
  const double t1 = whole ? table_->FirstMoment() : ViewStart;
  const double t2 = whole ? table_->LastMoment() : ViewEnd;
  pendrel::TTime_Set& h = table_->History();
  switch (what) {
    case QEvent::MouseButtonPress:
      if (whole && SpeedButton1->isChecked()) {
        // The session of the clicked bar, when it has five bars or more.
        const std::int32_t bar = h.BarIndexAtTime(0, MomentAtX(box, x, t1, t2));
        const std::int32_t session = h.BarSession(bar);
        // Both ends grow from the clicked bar while the neighbour has the same session number,
        // stopping at the first and last bars of the history.
        std::int32_t first = bar, last = bar;
        while (first > 1 && h.BarSession(first - 1) == session) --first;
        while (last < h.BarCount() && h.BarSession(last + 1) == session) ++last;
        if (last - first + 1 >= 5) SetView(h.Bar(first)->Moment, h.Bar(last)->Moment, 0);
        // Returns before drag_box_ is set, so the release that follows has no drag to finish.
        return;
      }
      drag_box_ = box;
      drag_start_ = drag_now_ = x;
      return;
    case QEvent::MouseMove:
      if (!whole) {
        std::string text;
        h.TimeToText(1, false, MomentAtX(box, x, t1, t2), false, false, false, text);
        Panel7->setText(ToQt(text));
      }
      if (drag_box_ == box) {
        drag_now_ = x;
        box->update();
      }
      return;
    case QEvent::MouseButtonRelease:
      if (drag_box_ == box) {
        // The whole chart accepts spans of more than one bar, the magnified one more than three. A
        // click without movement has a span of zero, so SetView refuses it and the view stays.
        SetView(MomentAtX(box, drag_start_, t1, t2), MomentAtX(box, x, t1, t2), whole ? 1 : 3);
        drag_box_ = nullptr;
        drag_start_ = drag_now_ = -10000;
      }
      return;
    default:
      return;
  }
}

// A break key raises the program-wide break flag; the event still goes on to the base form, so its
// own key handling works as usual.
void TII_I3::keyPressEvent(QKeyEvent* event) {
  if (pendrel::IsBreakKey(event->text())) pendrel::Program().GlobalBreakFlag = true;
  TAjustXYForm::keyPressEvent(event);
}

// ---- entry routine ----------------------------------------------------------

namespace pendrel {

// Edits settings in a modal form and returns true only after OK, leaving them untouched otherwise.
// A null table selects the program's own one; result, when given, receives the series at each
// recalculation, also when the dialog is cancelled later.
bool EditZigzagSettings(const QFont& font, TIndicatorSettings& settings, TPerBarTable* table,
                        TTempArray* result) {
  TII_I3 form;
  form.setFont(font);
  form.LoadSettings(settings);
  form.SetTable(table != nullptr ? table : ProgramPerBarTable(), result);
  form.Prepare();
  // Without any named field there is no valid index to store, so even OK counts as not accepted.
  if (platform::ExecModal(form) != platform::mrOk || form.ComboBox1->currentIndex() < 0)
    return false;
  form.StoreSettings(settings);
  return true;
}

// Registers the dialog under a callback that takes a history instead of a bar table. A null
// history returns false without opening the form.
void RegisterZigzagDialog() {
  RegisterEditZigzagSettings([](const QFont& font, TPriceIndexRecord& index, TTime_Set* history) {
    if (history == nullptr) return false;
    // A local table is enough, as the modal form that points to it ends before this scope does.
    THistoryBarTable table(*history);
    return EditZigzagSettings(font, index, &table, nullptr);
  });
}

}  // namespace pendrel
