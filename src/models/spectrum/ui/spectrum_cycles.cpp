// The Spectrum Analyzer's cycles: the 'Extracted Cycles' list and its
// commands, the cycle model and the Cycle Box, the files they write, and
// the harmonic fit with the 'Harmonics Box'.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "astro_events/per_bar/dynamic_table.h"
#include "events/models/event_models.h"
#include "foundation/files/program_files.h"
#include "foundation/math/angle_math.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/number_text.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/named_controls.h"
#include "foundation/ui/num_input.h"
#include "models/spectrum/cycle_extraction.h"
#include "models/spectrum/harmonics_box.h"
#include "models/spectrum/ui/criteria_frame.h"
#include "models/spectrum/ui/spectrum_analyzer.h"
#include "models/spectrum/ui/wavelet_window.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/series/temp_array.h"
#include "shell/lbc_profile.h"

using pendrel::platform::ToQt;

namespace {

// A Julian century in days. Calendar periods and times are held in centuries and multiplied by
// this for texts and lists in days: 0.002 centuries reads as 73.05 days.
constexpr double kDaysPerCentury = 36525;
// The main window's request to open the Bradley barometer on the events
// clipboard.
constexpr int kEventsModelMessage = 1404;
constexpr std::intptr_t kOpenBradleyOnClipboard = 100;

// Works byte by byte. The cast to unsigned char is needed because toupper is undefined for
// negative values, which a plain char above 127 can have.
std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The format must take exactly one double. snprintf cuts a result longer than 63 characters
// instead of writing past the buffer.
std::string Format(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Takes out blanks anywhere in the text, which strips the padding that a fixed-width format puts
// before a short number.
std::string WithoutBlanks(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  return text;
}

// Drops leading blanks only; a text made up of blanks gives an empty string.
std::string TrimLeft(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

// Compares whole texts exactly. The extracted list and the Cycle Box both use this to recognise a
// cycle they already hold, so the same period written differently counts as another line.
bool Contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

using pendrel::NewNamedButton;

// The parent widget owns the list and deletes it.
QListWidget* List(QWidget* parent, const char* name) {
  auto* list = new QListWidget(parent);
  list->setObjectName(name);
  return list;
}

}  // namespace

namespace pendrel {

// Hook for the code that shows the Harmonics Box. It is returned by reference so that it can be
// assigned, and it is empty until then, so BitBtn11Click tests it before calling.
std::function<void(const THarmonicsBoxContent&)>& HarmonicsBoxWindow() {
  static std::function<void(const THarmonicsBoxContent&)> window;
  return window;
}

// Period texts of the Cycle Box, one per line and shared by every analyzer window in the process.
// Periods counted in price bars are stored with a minus sign, which keeps them apart from calendar
// periods.
std::vector<std::string>& CycleBoxList() {
  static std::vector<std::string> list;
  return list;
}

// Events of the Cycle Box, also shared by the whole process. RebuildCycleBox empties and refills
// this list, so anything added to it elsewhere lasts only until the next rebuild.
TEvList& CycleBoxEvents() {
  static TEvList events;
  return events;
}

}  // namespace pendrel

// Creates the cycle controls inside panels, group boxes and tabs that must already exist, then
// connects them to their handlers. PaintBox3 and BitBtn2 are used here without being created, so
// they must exist before the call too.
void RUR_S29N1::BuildCycleControls() {
  auto* tools = new QHBoxLayout(Panel8);
  tools->setContentsMargins(0, 0, 0, 0);
  SpeedButton1 = NewNamedButton(Panel8, "SpeedButton1", "Extract Nearest Strongest Cycle");
  SpeedButton6 = NewNamedButton(Panel8, "SpeedButton6", "Magnify");
  // The exclusive group makes the two checkable buttons a mode switch: pressing one releases the
  // other, and extraction is the mode at the start.
  auto* modes = new QButtonGroup(Panel8);
  for (QPushButton* b : {SpeedButton1, SpeedButton6}) {
    b->setCheckable(true);
    modes->addButton(b);
    tools->addWidget(b);
  }
  modes->setExclusive(true);
  SpeedButton1->setChecked(true);
  Label6 = new QLabel(Panel8);
  Label6->setObjectName("Label6");
  Label1 = new QLabel(Panel8);
  Label1->setObjectName("Label1");
  Label1->setStyleSheet("color: red; font-weight: bold");
  tools->addWidget(Label6, 1);
  tools->addWidget(Label1, 1);

  // The layout must already be a QGridLayout with its upper rows in use. The static_cast does not
  // check this, and a missing layout would give a null pointer.
  auto* extracted = static_cast<QGridLayout*>(GroupBox3->layout());
  ListBox1 = new TCheckListBox(GroupBox3);
  ListBox1->setObjectName("ListBox1");
  // A cycle is dragged from here onto a Ruro Zuduv window's chart.
  ListBox1->setDragEnabled(true);
  ListBox1->setDragDropMode(QAbstractItemView::DragOnly);
  extracted->addWidget(ListBox1, 4, 0, 1, 3);
  BitBtn3 = NewNamedButton(GroupBox3, "BitBtn3", "Delete Cycle");
  BitBtn4 = NewNamedButton(GroupBox3, "BitBtn4", "Clear");
  BitBtn16 = NewNamedButton(GroupBox3, "BitBtn16", "Harmonics Box");
  extracted->addWidget(BitBtn3, 5, 0);
  extracted->addWidget(BitBtn4, 5, 1);
  extracted->addWidget(BitBtn16, 5, 2);
  CheckBox4 = new QCheckBox("Point Cycles", GroupBox3);
  CheckBox4->setObjectName("CheckBox4");
  extracted->addWidget(CheckBox4, 6, 0, 1, 2);
  BitBtn15 = NewNamedButton(GroupBox3, "BitBtn15", "Wavelet");
  extracted->addWidget(BitBtn15, 6, 2);
  connect(BitBtn15, &QPushButton::clicked, this, [this] { BitBtn15Click(); });
  SpeedButton20 = NewNamedButton(GroupBox3, "SpeedButton20", "...");
  extracted->addWidget(SpeedButton20, 6, 2);

  auto* box = new QVBoxLayout(GroupBox7);
  GroupBox9 = new QGroupBox("Cycle Box (->Events Clipboard)", GroupBox7);
  GroupBox9->setObjectName("GroupBox9");
  box->addWidget(GroupBox9);
  auto* cycle_box = new QGridLayout(GroupBox9);
  ListBox2 = List(GroupBox9, "ListBox2");
  cycle_box->addWidget(ListBox2, 0, 0, 1, 3);
  Panel7 = new QLabel("0", GroupBox9);
  Panel7->setObjectName("Panel7");
  cycle_box->addWidget(Panel7, 1, 0, 1, 3);
  BitBtn5 = NewNamedButton(GroupBox9, "BitBtn5", "Delete Cycle");
  BitBtn6 = NewNamedButton(GroupBox9, "BitBtn6", "Clear");
  SpeedButton5 = NewNamedButton(GroupBox9, "SpeedButton5", "Harmonic Box");
  cycle_box->addWidget(BitBtn5, 2, 0);
  cycle_box->addWidget(BitBtn6, 2, 1);
  cycle_box->addWidget(SpeedButton5, 2, 2);
  BitBtnAll = NewNamedButton(GroupBox9, "BitBtnAll", "Extract Cycles and Add to Cycle Box");
  cycle_box->addWidget(BitBtnAll, 3, 0, 1, 3);
  BitBtn181 = NewNamedButton(GroupBox9, "BitBtn181", "Save as Events File (*.hyp)");
  cycle_box->addWidget(BitBtn181, 4, 0, 1, 3);

  auto* activity = new QGridLayout(GroupBox8);
  ListBox3 = List(GroupBox8, "ListBox3");
  activity->addWidget(ListBox3, 0, 0, 1, 2);
  activity->addWidget(new QLabel("Ov.", GroupBox8), 1, 0);
  SpinEdit9 = new QSpinBox(GroupBox8);
  SpinEdit9->setObjectName("SpinEdit9");
  SpinEdit9->setRange(1, 15);
  SpinEdit9->setValue(3);
  activity->addWidget(SpinEdit9, 1, 1);
  PaintBox4A = new pendrel::TFlickerFreePaintBox(GroupBox8);
  PaintBox4A->setObjectName("PaintBox4A");
  PaintBox4A->setMinimumHeight(60);
  PaintBox4A->hide();
  // The handler gets the full client area in the box's own coordinates, so the drawing follows the
  // current size of the box.
  PaintBox4A->OnPaint = [this](pendrel::TFlickerFreePaintBox* sender,
                               pendrel::platform::TCanvas& canvas) {
    PaintBox4APaint(canvas, {0, 0, sender->width(), sender->height()});
  };
  activity->addWidget(PaintBox4A, 2, 0, 1, 2);
  // Without mouse tracking Qt reports movement only while a button is held down, and
  // PaintBox4AMouseMove would not follow a free pointer.
  PaintBox4A->setMouseTracking(true);
  PaintBox4A->OnMouseDown = [this](auto*, const auto& m) { PaintBox4AMouseDown(m.X); };
  PaintBox4A->OnMouseMove = [this](auto*, const auto& m) { PaintBox4AMouseMove(m.X); };
  BitBtn13 = NewNamedButton(GroupBox8, "BitBtn13", "S");
  BitBtn13->setToolTip("Claclucale Spectrum for Activity Diagram");
  BitBtn13->setEnabled(false);
  BitBtn180 = NewNamedButton(GroupBox8, "BitBtn180", "Break");
  BitBtn180->hide();
  BitBtn18A = NewNamedButton(GroupBox8, "BitBtn18A", "Hide");
  BitBtn18A->hide();
  SpeedButton12 = NewNamedButton(GroupBox8, "SpeedButton12", "C");
  SpeedButton12->setToolTip("Clear");
  SpeedButton13 = NewNamedButton(GroupBox8, "SpeedButton13", "A");
  SpeedButton13->setToolTip("Revealing Astro Cycles");
  Panel23 = new QLabel(GroupBox8);
  Panel23->setObjectName("Panel23");
  FlickerFreePaintBox1 = new pendrel::TFlickerFreePaintBox(GroupBox8);
  FlickerFreePaintBox1->setObjectName("FlickerFreePaintBox1");
  FlickerFreePaintBox1->setFixedSize(40, 40);
  FlickerFreePaintBox1->hide();
  FlickerFreePaintBox1->OnPaint = [this](pendrel::TFlickerFreePaintBox* sender,
                                         pendrel::platform::TCanvas& canvas) {
    FlickerFreePaintBox1Paint(canvas, {0, 0, sender->width(), sender->height()});
  };
  activity->addWidget(BitBtn13, 3, 0);
  activity->addWidget(BitBtn180, 3, 1);
  activity->addWidget(BitBtn18A, 4, 0);
  activity->addWidget(SpeedButton12, 4, 1);
  activity->addWidget(SpeedButton13, 5, 0);
  activity->addWidget(Panel23, 6, 0, 1, 2);
  activity->addWidget(FlickerFreePaintBox1, 5, 1);
  SpeedButton21 = NewNamedButton(Panel8, "SpeedButton21", "W");
  SpeedButton21->setToolTip("Extract First 5 Astro W-Cyles");
  tools->addWidget(SpeedButton21);
  connect(BitBtn13, &QPushButton::clicked, this, [this] { BitBtn13Click(); });
  connect(BitBtn180, &QPushButton::clicked, this, [this] { BitBtn180Click(); });
  connect(BitBtn18A, &QPushButton::clicked, this, [this] { ShowWCyclePanel(false); });
  connect(SpeedButton12, &QPushButton::clicked, this, [this] { SpeedButton12Click(); });
  connect(SpeedButton13, &QPushButton::clicked, this, [this] { SpeedButton13Click(); });
  connect(SpeedButton21, &QPushButton::clicked, this, [this] { ExtractAstroCycles(5); });

  // As with GroupBox3, the tab must already carry a QGridLayout, because the cast is unchecked.
  auto* astro = static_cast<QGridLayout*>(TabSheet1->layout());
  ListBox4 = List(TabSheet1, "ListBox4");
  astro->addWidget(ListBox4, 3, 0, 1, 2);
  TFrame_Composite_Criteria1 = new TTFrame_Composite_Criteria(TabSheet1);
  astro->addWidget(TFrame_Composite_Criteria1, 0, 2, 4, 1);

  PaintBox3->OnPaint = [this](pendrel::platform::TCanvas& canvas, const pendrel::TRect& rect) {
    PaintBox3Paint(canvas, rect);
  };
  PaintBox3->OnMouseDown = [this](Qt::MouseButton b, int x, int y) { PaintBox3MouseDown(b, x, y); };
  PaintBox3->OnMouseMove = [this](Qt::MouseButton b, int x, int y) { PaintBox3MouseMove(b, x, y); };
  PaintBox3->OnMouseUp = [this](Qt::MouseButton b, int x, int y) { PaintBox3MouseUp(b, x, y); };

  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
  // One handler serves both delete cases: it looks at the current page to decide whether an astro
  // term or a Cycle Box line is removed.
  connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtnRestrict(); });
  connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
  // The handler's number differs from the button's. This button opens the curves of the extracted
  // cycles, while SpeedButton5, with nearly the same caption, fits the cycle model.
  connect(BitBtn16, &QPushButton::clicked, this, [this] { BitBtn11Click(); });
  connect(BitBtn181, &QPushButton::clicked, this, [this] { BitBtn181Click(); });
  connect(BitBtnAll, &QPushButton::clicked, this, [this] { BitBtnAllClick(); });
  connect(SpeedButton5, &QPushButton::clicked, this, [this] { SpeedButton5Click(); });
  connect(SpeedButton20, &QPushButton::clicked, this, [this] { SpeedButton20Click(); });
  connect(CheckBox4, &QCheckBox::toggled, this, [this] { RepaintPeriodogram(); });
  connect(ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
  BuildCyclesWaveControls();
}

void RUR_S29N1::RepaintPeriodogram() {
  PaintBox3->Invalidate();
}

// ---- Cycle extraction ----

void RUR_S29N1::ComputeBackground() {
  // The namespace is needed: the bare name would find this member function instead of the free
  // function that fills Background from the spectrum.
  pendrel::ComputeBackground(Calc.Spectrum, Background);
}

// Gives the period at a grid position in the unit of the list lines: days for the calendar metric,
// the metric's own unit otherwise. Calculations that use ItemSpan need Calc.PeriodAt instead,
// which is not converted.
double RUR_S29N1::LinePeriodAt(std::int32_t i) const {
  const double p = Calc.PeriodAt(i);
  return MetricIndex == pendrel::kCalendarMetric ? p * kDaysPerCentury : p;
}

// Builds the peak finder afresh from the present spectrum and background, so no state has to be
// kept in step. The period found comes back through the reference, in the unit of LinePeriodAt.
bool RUR_S29N1::IsSpectrumPeak(std::int32_t i, std::int32_t w, double& period,
                               std::int32_t rule) const {
  const pendrel::TCyclePeaks peaks(Calc.Spectrum, Background,
                                   [this](std::int32_t k) { return LinePeriodAt(k); });
  return peaks.IsSpectrumPeak(i, w, period, rule);
}

// Adds the cycle's line and one event to each of the two phase lists. BitBtn3Click deletes by the
// same row number in all three, so they must be filled together and in the same order. Returns
// false when the exact line is already listed.
bool RUR_S29N1::AddExtractedCycle(double period, std::int32_t index) {
  const std::string line = pendrel::CycleLineText(period, index);
  if (Contains(CycleTexts, line)) return false;
  CycleTexts.push_back(line);
  // Quarter 0 and quarter 1 stand for phases of 0 and 90 degrees. Two sine-shaped waves a quarter
  // cycle apart can be weighted to give a wave of any phase.
  for (std::int32_t quarter : {0, 1}) {
    pendrel::TEventDef event;
    MakeCycleEvent(quarter, event, period);
    pendrel::AddCycleItem(quarter == 0 ? CycleEventsPhase0 : CycleEventsPhase90, event);
  }
  return true;
}

void RUR_S29N1::BitBtn1Click() {
  // Needs a computed spectrum and a view at least five grid steps wide: from 10 to 14 nothing
  // happens, from 10 to 15 the search runs.
  if (Calc.Spectrum.Count() == 0 || ViewLast - ViewFirst < 5) return;
  const pendrel::TCyclePeaks peaks(Calc.Spectrum, Background,
                                   [this](std::int32_t k) { return LinePeriodAt(k); });
  bool loose = false;
  // The predicate tells the search which lines are already extracted. Positions are limited to the
  // visible part of the periodogram.
  const auto candidates = peaks.Strongest(
      ViewFirst, ViewLast, SpinEditBestXCycles->value(),
      [this](const std::string& line) { return Contains(CycleTexts, line); }, loose);
  // The flag is only ever raised here, so a later search that manages without the loose rule does
  // not reset it.
  if (loose) LooseRuleUsed = true;
  for (const auto& c : candidates) AddExtractedCycle(c.Period, c.Index);
  RefreshCycleList();
  RepaintPeriodogram();
}

// Returns true whenever a peak is found at the position, even if its line was already in the list.
// The list box and periodogram are not refreshed here, so that is left to the caller.
bool RUR_S29N1::ExtractCycleAt(std::int32_t i) {
  const pendrel::TCyclePeaks peaks(Calc.Spectrum, Background,
                                   [this](std::int32_t k) { return LinePeriodAt(k); });
  double period = 0;
  if (!peaks.PeakAt(i, period)) return false;
  AddExtractedCycle(period, i);
  return true;
}

// Rebuilds the list box from CycleTexts. For the calendar and price bar metrics item i belongs to
// CycleTexts[i], which deletion and the checked test in AddCyclesToModel rely on.
void RUR_S29N1::RefreshCycleList() {
  ListBox1->clear();
  for (const std::string& line : CycleTexts) {
    double period = 0;
    std::int32_t index = 0;
    pendrel::ParseCycleLine(line, period, index);
    const double fit = CycleFitAt(index);
    std::string fit_text;
    // kMissing means that no fit could be computed, and the line is then shown without one. A fit
    // of 4 is formatted as a padded 4.0 and becomes (FIT: 4.0).
    if (fit != pendrel::kMissing) {
      fit_text = " (FIT: " + WithoutBlanks(Format("%5.1f", fit)) + ")";
      // Limits the addition to 25 characters. The fixed text takes 8 of them, so a number longer
      // than 17 characters loses its end and the closing bracket.
      if (fit_text.size() > 25) fit_text.resize(25);
    }
    std::string text;
    if (MetricIndex == pendrel::kCalendarMetric) {
      text =
          Upper(pendrel::PeriodToStr(1, period)) + " " + NearestPointCycleText(period) + fit_text;
    } else if (MetricIndex == pendrel::kPriceBarMetric) {
      text = Upper(Format("%9.4f", period)) + " BAR" + fit_text;
    } else {
      // Another metric is described by its own settings; without them the
      // line gets no item.
      continue;
    }
    ListBox1->AddItem(text);
    // Each rebuild ticks every item again, so boxes the user had cleared do not survive an
    // extraction or a deletion.
    ListBox1->SetChecked(ListBox1->count() - 1, true);
  }
  // The wavelet window holds pointers to CycleTexts and to this list box, so it has to redraw
  // whenever they change.
  if (WaveletWindow != nullptr) WaveletWindow->RepaintDiagram();
}

void RUR_S29N1::BitBtn3Click() {
  const int k = ListBox1->currentRow();
  // currentRow is -1 when nothing is selected.
  if (k < 0 || k >= static_cast<int>(CycleTexts.size())) return;
  CycleTexts.erase(CycleTexts.begin() + k);
  if (k < CycleEventsPhase0.Count()) CycleEventsPhase0.Delete(k);
  if (k < CycleEventsPhase90.Count()) CycleEventsPhase90.Delete(k);
  RefreshCycleList();
  // The rebuild loses the selection, so it is set again. After row 2 of five is deleted, row 2
  // holds the former row 3 and is selected; after the last row is deleted nothing is.
  ListBox1->setCurrentRow(k < ListBox1->count() ? k : -1);
  RepaintPeriodogram();
}

// Empties the extracted list and both its event lists. The Cycle Box and the cycle model are left
// as they are.
void RUR_S29N1::BitBtn4Click() {
  CycleTexts.clear();
  CycleEventsPhase0.Clear();
  CycleEventsPhase90.Clear();
  RefreshCycleList();
  RepaintPeriodogram();
}

void RUR_S29N1::ListBox1Click() {
  if (CheckBox2->isChecked()) ComputeCycleActivity(SelectedCyclePeriod());
  RepaintPeriodogram();
  if (WaveletWindow != nullptr) WaveletWindow->RepaintDiagram();
}

// ---- Cycle model and Cycle Box ----

pendrel::TCycleWaveSettings RUR_S29N1::WaveSettings() const {
  pendrel::TCycleWaveSettings s;
  // A combo box without a selection reports -1, which is raised to the first choice here and for
  // the borders.
  s.WaveForm = std::max(ComboBox8->currentIndex(), 0);
  s.Metric = MetricIndex;
  s.Borders = std::max(ComboBox9->currentIndex(), 0);
  s.Cycles = NumInp3->Value();
  s.Curvature = NumInp4->Value();
  return s;
}

// Builds one wave event of the given period, with quarter 0 or 1 as the phase step. For the other
// metric the event comes from the TimeWaveEvent hook, and the result is false when the hook is
// unset or declines.
bool RUR_S29N1::MakeCycleEvent(std::int32_t quarter, pendrel::TEventDef& event,
                               double period) const {
  if (MetricIndex == pendrel::kOtherMetric) {
    event = pendrel::TEventDef{};
    return TimeWaveEvent && TimeWaveEvent(quarter, ComboBox7->currentIndex(), period, event);
  }
  event = pendrel::WaveFormCycleEvent(WaveSettings(), period, quarter * 90.0);
  return true;
}

// Adds the wave at 0 and 90 degrees, leaving out a phase for which no event could be made.
void RUR_S29N1::AddCycleBoxEvents(double period) {
  pendrel::TEvList& events = pendrel::CycleBoxEvents();
  for (std::int32_t quarter : {0, 1}) {
    pendrel::TEventDef event;
    if (MakeCycleEvent(quarter, event, period)) pendrel::AddCycleItem(events, event);
  }
}

// Rebuilds the visible lists, the shared events and the clipboard from the stored lines, W cycles
// and astro data. It must run after each change to any of these. While CycleBoxLocked is set
// nothing is touched.
void RUR_S29N1::RebuildCycleBox() {
  if (CycleBoxLocked) return;
  pendrel::TEvList& events = pendrel::CycleBoxEvents();
  ListBox2->clear();
  events.Clear();
  bool weekly = false;
  // BarLength is in centuries, so this gives the length of a bar in days.
  const double bar_days = BarLength() * kDaysPerCentury;
  double p = 0;
  for (const std::string& line : pendrel::CycleBoxList()) {
    // Stored texts may be padded on the left, as overtones written with a fixed width can be, so
    // blanks are trimmed before the number is read.
    pendrel::StrToFloatPair(TrimLeft(line), p);
    std::string text;
    if (MetricIndex == pendrel::kCalendarMetric)
      text = pendrel::PeriodToStr(1, p);
    else if (MetricIndex == pendrel::kPriceBarMetric)
      text = Format("%12.5f", std::fabs(p)) + " bars";
    // One row per line, so that a selected row names its line.
    ListBox2->addItem(ToQt(text));
    // The sign only marks a period in bars, so the size is compared without it.
    const double size = std::fabs(p);
    // A period near one week is 6 to 8 calendar days or 4 to 6 price bars. Such a line gets no
    // wave: a line of 7.02 days, or of -5 in bars, only sets the weekly flag.
    const bool weekday_cycle =
        (MetricIndex == pendrel::kCalendarMetric && size >= 6 && size <= 8) ||
        (MetricIndex == pendrel::kPriceBarMetric && size >= 4 && size <= 6);
    if (weekday_cycle)
      weekly = true;
    else
      AddCycleBoxEvents(p);
  }
  // These rows come after the stored lines, so row numbers below the size of CycleBoxList still
  // name their line.
  if (MetricIndex == pendrel::kCalendarMetric)
    for (int i = 0; i < ListBox3->count(); ++i)
      ListBox2->addItem("W Cycle " + ListBox3->item(i)->text());
  for (std::int32_t i = 0; i < WCyclePeriods.Count(); ++i) {
    const double period = WCyclePeriods.Get(i);
    // Adds each W cycle with its overtones up to SpinEdit9, as long as they are longer than
    // SpinEdit7 bars. With a period of 30 days, one-day bars, SpinEdit7 at 10 and SpinEdit9 at 3,
    // the periods 30 and 15 are added, but 10 is not.
    for (int k = 1; k <= SpinEdit9->value(); ++k)
      if (SpinEdit7->value() * bar_days < period / k)
        pendrel::AddWaveletCycleEvents(events, period / k);
  }
  events.AppendFrom(AstroEvents);
  ListBox4->clear();
  // One row per term in the same order, because BitBtnRestrict uses the selected row as the index
  // into AstroTerms.
  for (const auto& term : AstroTerms) ListBox4->addItem(ToQt(term->Text()));
  // Shows the counts by source, for example 4 + 2 w cycl. + 1 astro, leaving out W cycles or astro
  // terms when there are none.
  std::string panel = std::to_string(pendrel::CycleBoxList().size());
  if (ListBox3->count() > 0) panel += " + " + std::to_string(ListBox3->count()) + " w cycl.";
  if (ListBox4->count() > 0) panel += " + " + std::to_string(ListBox4->count()) + " astro";
  Panel7->setText(ToQt(panel));
  // Added once, however many lines have a period near a week.
  if (weekly) events.AddWeekdayEvents();
  try {
    // An empty box clears the clipboard, so that cycles just removed do not stay available there.
    if (events.Count() > 0)
      pendrel::CopyToEventsClipboard(events);
    else
      pendrel::ClearEventsClipboard();
  } catch (...) {
    // The Cycle Box stays as built; the clipboard keeps what it held.
  }
  ServeQueue(3);
}

namespace {

// Checked takes only the ticked items of ListBox1, while All ignores the ticks.
enum class TCycleChoice { Checked, All };

}  // namespace

// Adds the cycles of the extracted list to the model and the Cycle Box.
static void AddCyclesToModel(RUR_S29N1& w, TCycleChoice choice) {
  // Read once, so that all events added in this run share the same wave form and borders.
  const pendrel::TCycleWaveSettings settings = w.WaveSettings();
  // Cycle numbers go on from the cycles already in the model, so a second
  // 'Selected' gives its cycles groups of their own.
  std::int32_t c = w.CycleModelPeriods.Count();
  const double ticks = w.SpinEdit7->value();
  const bool bars = w.MetricIndex == pendrel::kPriceBarMetric;
  // The shortest period accepted, in the unit of the lines. SpinEdit7 counts bars: at 10, with
  // bars of two days, the limit is 20 days for the calendar metric and simply 10 for price bars.
  const double m =
      w.MetricIndex == pendrel::kCalendarMetric ? ticks * w.BarLength() * kDaysPerCentury : ticks;
  std::vector<std::string>& box = pendrel::CycleBoxList();
  double p = 0;
  for (std::size_t i = 0; i < w.CycleTexts.size(); ++i) {
    if (choice == TCycleChoice::Checked && !w.ListBox1->Checked(static_cast<int>(i))) continue;
    const std::string word = pendrel::CycleLinePeriodWord(w.CycleTexts[i]);
    // The minus sign marks a period in bars. It must be added before the duplicate test, because
    // the box holds the signed text.
    const std::string stored = bars ? "-" + word : word;
    // A line already in the box is skipped altogether, so it gets no second set of events in the
    // model.
    if (Contains(box, stored)) continue;
    pendrel::StrToFloatPair(word, p);
    // Written as a negated comparison so that a value that is not a number is refused too.
    if (!(p >= m)) continue;
    // The number is taken only after the checks, so skipped cycles leave no gaps. For modelled
    // metrics it equals the index at which the period is added to CycleModelPeriods.
    const std::int32_t number = c++;
    const bool modelled = w.MetricIndex != pendrel::kOtherMetric;
    // Adds the two phases of one period under the current cycle number. The overtones go through
    // here as well, so they share the number of their base cycle.
    const auto add_events = [&](double period) {
      if (!modelled) return;
      for (double phase : {0.0, 90.0})
        pendrel::AddCycleItem(w.CycleModel,
                              pendrel::CycleModelEvent(settings, number, period, phase));
    };
    box.push_back(stored);
    if (modelled) w.CycleModelPeriods.Add(bars ? -p : p);
    add_events(bars ? -p : p);
    // Overtones start at half the period and stop being added below the limit. With a period of
    // 60, a limit of 20 and SpinEdit3 at 4, the periods 30 and 20 are added and 15 is not.
    for (int k = 2; k <= w.SpinEdit3->value(); ++k) {
      if (!(m <= std::fabs(p) / k)) continue;
      const double overtone = bars ? -p / k : p / k;
      box.push_back(pendrel::FloatToFixed(20, 10, overtone));
      add_events(overtone);
    }
  }
  // Needed even if nothing was added: it also refreshes the event list and the clipboard with the
  // present settings.
  w.RebuildCycleBox();
}

void RUR_S29N1::BitBtn2Click() {
  AddCyclesToModel(*this, TCycleChoice::Checked);
}

int RUR_S29N1::ChosenMetric() const {
  return ComboBox4->currentIndex();
}

// The order matters. BitBtn2Click ends by putting the Cycle Box events on the clipboard, and the
// second copy then replaces them with the cycle model.
void RUR_S29N1::PutSelectedCyclesOnClipboard() {
  BitBtn2Click();
  pendrel::CopyToEventsClipboard(CycleModel);
}

void RUR_S29N1::BitBtn7Click() {
  AddCyclesToModel(*this, TCycleChoice::All);
}

// Runs the whole chain: calculate if SpeedButton2 is available, empty the box and model, extract,
// then add everything listed. Cycles extracted earlier stay in the list and are added as well.
void RUR_S29N1::BitBtnAllClick() {
  if (SpeedButton2->isEnabled()) SpeedButton2Click();
  // Box and model are emptied together. If the old lines stayed, AddCyclesToModel would skip those
  // cycles as already present and they would be missing from the new model.
  pendrel::CycleBoxList().clear();
  CycleModel.Clear();
  CycleModelPeriods.Clear();
  BitBtn1Click();
  BitBtn7Click();
}

// Deletes the selected astro term on the TabSheet1 page, and the selected Cycle Box line on any
// other page.
void RUR_S29N1::BitBtnRestrict() {
  if (PageControl1->currentWidget() == TabSheet1) {
    const int k = ListBox4->currentRow();
    if (k < 0 || k >= static_cast<int>(AstroTerms.size())) return;
    AstroTerms.erase(AstroTerms.begin() + k);
    RebuildCycleBox();
    ListBox4->setCurrentRow(k < ListBox4->count() ? k : -1);
    return;
  }
  std::vector<std::string>& box = pendrel::CycleBoxList();
  const int k = ListBox2->currentRow();
  // ListBox2 can show more rows than there are stored lines. The extra ones are W cycles, and this
  // test leaves them alone.
  if (k < 0 || k >= static_cast<int>(box.size())) return;
  box.erase(box.begin() + k);
  RebuildCycleBox();
  ListBox2->setCurrentRow(k < ListBox2->count() ? k : -1);
}

// Clears what belongs to the current page: the astro terms with their events, or the box lines
// with the cycle model. Emptying CycleModelPeriods also restarts the cycle numbers at 0.
void RUR_S29N1::BitBtn6Click() {
  if (PageControl1->currentWidget() == TabSheet1) {
    AstroEvents.Clear();
    AstroTerms.clear();
  } else {
    pendrel::CycleBoxList().clear();
    CycleModel.Clear();
    CycleModelPeriods.Clear();
  }
  RebuildCycleBox();
}

void RUR_S29N1::BitBtn8Click() {
  // With an empty Cycle Box, every extracted cycle that passes the length limit is taken, so
  // confirming without a choice still delivers cycles.
  if (ListBox2->count() == 0) BitBtn7Click();
  ServeQueue();
  // In an external run the window stays open and no modal result is set.
  if (ExternalRun) return;
  // The result of a modal run ends with the window.
  setProperty("modalResult", pendrel::platform::mrOk);
  close();
}

void RUR_S29N1::BitBtn9Click() {
  if (ExternalRun) return;
  setProperty("modalResult", pendrel::platform::mrCancel);
  close();
}

void RUR_S29N1::BitBtn181Click() {
  // The folder is created before the dialog opens because the dialog starts in it.
  const std::string folder = pendrel::ProgramFilePath("Lib");
  if (!QDir().mkpath(ToQt(folder))) {
    pendrel::platform::ShowMessage("The folder " + folder +
                                   " cannot be created; the events file was not saved.");
    return;
  }
  const std::optional<std::string> chosen =
      pendrel::platform::SaveFileDialog("Save as Events File", folder, "Events File (*.hyp)");
  // No value or an empty name means that no file was chosen, and nothing is saved.
  if (!chosen || chosen->empty()) return;
  // Saves the events of the Cycle Box, not the fitted CycleModel. The extension is forced to .hyp
  // whatever the user typed.
  pendrel::CycleBoxEvents().SaveToFile(pendrel::ChangeFileExt(*chosen, ".hyp"), "");
}

// An empty result means that there is no file to write: no table, a mode other than the two
// handled, or no usable name. A loaded file C:\data\abc.txt gives WWWabc.cyc, or WWWabc.cyc1 in
// the last-bars mode.
std::string RUR_S29N1::ExtractedCyclesFileName() const {
  const int mode = ComboBox2->currentIndex();
  if (Dynamic == nullptr ||
      (mode != pendrel::kDependingOnPeriodMode && mode != pendrel::kLastBarsMode))
    return {};
  // Only the loaded file's own name: whatever folder it came from, the file
  // lands in the program folder.
  std::string name = Dynamic->History().LoadedFile;
  // Turning backslashes into slashes lets one search find the last folder separator on either
  // platform. Without a separator find_last_of gives npos, and adding 1 wraps to 0, which keeps
  // the whole name.
  std::replace(name.begin(), name.end(), '\\', '/');
  name = name.substr(name.find_last_of('/') + 1);
  if (name.empty() || name == "." || name == "..") return {};
  return pendrel::ChangeFileExt(pendrel::ProgramFilePath("") + "WWW" + name,
                                mode == pendrel::kDependingOnPeriodMode ? ".cyc" : ".cyc1");
}

// Writes a date line followed by one period per extracted cycle, each ended by CR and LF. Returns
// false when there is no file name or the writing fails, and only the second case shows a message.
bool RUR_S29N1::SpeedButton20Click() {
  const std::string file = ExtractedCyclesFileName();
  if (file.empty()) return false;
  const pendrel::TTime_Set& history = Dynamic->History();
  double lbc = Profile != nullptr ? Profile->Lbc() : pendrel::kMissing;
  // kMissing and anything above it count as no moment. The last moment of the table then dates the
  // file.
  if (lbc >= pendrel::kMissing) lbc = Dynamic->LastMoment();
  std::string date;
  history.FormatTime(0, false, lbc, false, date);
  std::string text = date + "\r\n";
  for (const std::string& line : CycleTexts) {
    double period = 0;
    std::int32_t index = 0;
    pendrel::ParseCycleLine(line, period, index);
    text += pendrel::FloatToAdaptive(true, period) + "\r\n";
  }
  if (!pendrel::platform::WriteFileAtomic(file, text)) {
    pendrel::platform::ShowMessage("The file " + file + " cannot be written.");
    return false;
  }
  return true;
}

// Distance between neighbouring items of the series, in the unit of Calc.PeriodAt: 1 for price
// bars, otherwise the mean slot length in centuries. It also falls back to 1 when there is no
// table.
double RUR_S29N1::ItemSpan() const {
  if (MetricIndex == pendrel::kPriceBarMetric || Dynamic == nullptr) return 1.0;
  // One item is one slot of the per-bar table.
  const std::int32_t table_slots = Dynamic->Positions();
  // n slots have n - 1 gaps, so 101 slots over one century give 0.01. A table with one slot would
  // divide by zero and uses the bar length instead.
  return table_slots > 1 ? (Dynamic->LastMoment() - Dynamic->FirstMoment()) / (table_slots - 1)
                         : BarLength();
}

// Correlates the series with a wave of the period at this grid position. Returns kMissing where no
// fit is defined, and RefreshCycleList then leaves the fit out.
double RUR_S29N1::CycleFitAt(std::int32_t grid_index) const {
  if (MultiFrameMode == pendrel::kLastBarsMode || MetricIndex == pendrel::kOtherMetric)
    return pendrel::kMissing;
  const pendrel::TQoraSpectrum& series = Calc.SeriesCopy;
  const std::int32_t count = series.Count();
  const double period = Calc.PeriodAt(grid_index);
  if (count == 0 || !(period > 0)) return pendrel::kMissing;
  // Phase advance per item in degrees. With price bars and a period of 40 each item moves the wave
  // on by 9 degrees.
  const double step = 360 * ItemSpan() / period;
  // Outside the all-points mode only the last NumInp3 cycles are compared. With an end at 500, a
  // period of 40 and 3 cycles, the comparison starts at 380.
  const double from_x = MultiFrameMode == pendrel::kAllPointsMode
                            ? SeriesStartX
                            : SeriesEndX - period * NumInp3->Value();
  // Converts the start to an item index and keeps at least ten items when there are that many.
  // With 200 items the start is at most 190; with fewer than ten it is 0.
  const std::int32_t first =
      std::clamp(pendrel::ValueToPixel(0, count - 1, SeriesStartX, SeriesEndX, from_x), 0,
                 std::max(count - 10, 0));
  return series.Spectrum_Simple_Fourie1_Correlation(first, count - 1, step, 1);
}

// ---- Harmonic fit ----

void RUR_S29N1::SpeedButton5Click() {
  FitCycleModel();
}

// Fits the weights of the events in CycleModel to the analysed series, then hands the model over
// through the events clipboard. Without a table or a series it does nothing.
void RUR_S29N1::FitCycleModel() {
  if (Dynamic == nullptr || !SeriesArray) return;
  pendrel::TTime_Set& history = Dynamic->History();
  // At least 1, because std::clamp needs an upper bound that is not below the lower one, even for
  // an empty history.
  const std::int32_t bars = std::max(history.BarCount(), 1);
  const std::int32_t lbc_bar = Profile != nullptr ? Profile->LbcBarIndex() : bars;
  const auto clamp_bar = [&](std::int32_t b) { return std::clamp(b, 1, bars); };
  std::int32_t first = 1;
  std::int32_t last = 1;
  // Price bars and table rows are counted differently. This branch works in bar numbers: with the
  // LBC at bar 500 and LastBars at 200 the range is 300 to 500. A LastBars of -1 starts at 1.
  if (MetricIndex == pendrel::kPriceBarMetric) {
    last = clamp_bar(lbc_bar);
    if (LastBars != -1) first = clamp_bar(last - LastBars);
  } else {
    // LastBars still counts price bars here, so the start is found in the price history first and
    // its moment is then turned into a table row.
    last = Profile != nullptr ? Profile->LbcTableBar() : Dynamic->Positions();
    if (LastBars != -1)
      first = Dynamic->BarOfTimeClamped(history.Bar(clamp_bar(lbc_bar - LastBars))->Moment);
  }
  ServeQueue();
  Gauge1->setValue(0);
  Gauge1->show();
  // The range has to be set before the target series is built, and the start and end values copied
  // into the fit range below are read after both steps.
  SetSeriesRange(first, last);
  BuildTargetSeries();
  pendrel::TQoraSpectrum series;
  // The rows are limited to those the series array holds, so a range reaching past its end is cut
  // short.
  const std::int32_t top = static_cast<std::int32_t>(SeriesArray->Values.size()) - 1;
  for (std::int32_t row = std::max(first, 0); row <= std::min(last, top); ++row)
    series.Add((*SeriesArray)[row]);

  pendrel::TCycleFitRange range;
  range.MultiFrameMode = MultiFrameMode;
  range.ItemSpan = ItemSpan();
  range.StartTime = SeriesStartTime;
  range.FirstBar = first;
  range.StartX = SeriesStartX;
  range.EndX = SeriesEndX;
  range.Cycles = NumInp3->Value();
  const std::int32_t n = CycleModel.Count();
  pendrel::FitCycleWeights(series, CycleModel, range, [&](std::int32_t i) {
    // Progress in percent: five events show 0, 25, 50, 75 and 100. A single event would divide by
    // zero, so it stays at 0.
    Gauge1->setValue(n > 1 ? 100 * i / (n - 1) : 0);
    // Lets the gauge repaint while the fit keeps this thread busy.
    QCoreApplication::processEvents();
  });
  pendrel::SetCycleGroups(CycleModel, CycleModelPeriods);
  pendrel::CopyToEventsClipboard(CycleModel);
  Gauge1->setValue(0);
  Gauge1->hide();
  // Sent only after the copy, because the request is to open what is on the events clipboard.
  // Without a main window the model still stays there.
  if (TForm* main = pendrel::platform::FindWindowByClass("TForm1"))
    pendrel::platform::SendUserMessage(main, kEventsModelMessage, kOpenBradleyOnClipboard, 0);
}

// Phase in degrees of the cosine that best matches the given period. The period must be in the
// unit of ItemSpan, so BitBtn11Click converts its days to centuries first. A period that is not
// positive gives 0.
double RUR_S29N1::PhaseAtPeriod(double period) const {
  if (!(period > 0)) return 0;
  const double step = 360 * ItemSpan() / period;
  // The phase origin is the moment of the first analysed item; the phase is
  // that of the cosines the Harmonics Box draws.
  const double phase0 = pendrel::FloatMod(360, 360 * SeriesStartTime / period);
  return pendrel::CosinePhase(Calc.SeriesSpectrum, step, phase0);
}

// Works in two passes. The first finds phase and amplitude of each cycle, the second turns
// amplitudes into shares of their sum and draws the curves, which is possible only once the sum is
// known.
void RUR_S29N1::BitBtn11Click() {
  static constexpr pendrel::platform::TColor kColours[] = {
      pendrel::platform::clRed, pendrel::platform::clBlue, pendrel::platform::clBlack,
      pendrel::platform::clLime, pendrel::platform::clFuchsia};
  struct TCycle {
    double Days = 0;
    double Phase = 0;
    double Amplitude = 0;
  };
  std::vector<TCycle> cycles;
  // Goes through the list backwards, so the cycle extracted last comes first and gets the first
  // colour.
  for (auto line = CycleTexts.rbegin(); line != CycleTexts.rend(); ++line) {
    double days = 0;
    std::int32_t index = 0;
    pendrel::ParseCycleLine(*line, days, index);
    if (!(days > 0)) continue;
    TCycle cycle;
    cycle.Days = days;
    cycle.Phase = PhaseAtPeriod(days / kDaysPerCentury);
    const double step = 360 * ItemSpan() / (days / kDaysPerCentury);
    const pendrel::TQoraSpectrum& series = Calc.SeriesSpectrum;
    // ComboBox1 chooses how the amplitude is measured; an empty or unknown choice uses the simple
    // Fourier amplitude.
    switch (ComboBox1->currentIndex()) {
      case 1:
        cycle.Amplitude = series.Spectrum_Covariation_Fourie(step);
        break;
      case 2:
        cycle.Amplitude = series.Spectrum_MorletWavelet(step);
        break;
      default:
        cycle.Amplitude = series.Spectrum_Simple_Fourie(step);
        break;
    }
    cycles.push_back(cycle);
  }
  double sum = 0;
  // Amplitudes can be negative, so their sizes are summed while each share keeps its sign: 3 and
  // -1 give a sum of 4 and shares of 75% and -25%.
  for (const TCycle& c : cycles) sum += std::fabs(c.Amplitude);
  // Avoids a division by zero when there are no cycles or all amplitudes are zero; the shares are
  // then 0.
  if (sum == 0) sum = 1;

  pendrel::THarmonicsBoxContent content;
  content.Font = font();
  content.Dynamic = Dynamic;
  content.Profile = Profile;
  const std::int32_t rows = Dynamic != nullptr ? Dynamic->Positions() : 0;
  content.HarmonicSum.assign(static_cast<std::size_t>(std::max(rows, 0)), 0.0);
  for (std::size_t j = 0; j < cycles.size(); ++j) {
    const double weight = 100 * cycles[j].Amplitude / sum;
    std::string period_text = pendrel::PeriodToStr(0, cycles[j].Days);
    // Removes trailing blanks. For a text of blanks the search gives npos, and adding 1 wraps to
    // 0, so everything is erased.
    period_text.erase(period_text.find_last_not_of(' ') + 1);
    content.Lines.push_back(period_text + "  Ampl=" + pendrel::FloatToFixed(5, 2, weight) + "%");
    // The colours repeat from the sixth cycle on. The divisor must match the number of entries in
    // kColours.
    content.Colours.push_back(kColours[j % 5]);
    std::vector<double> curve;
    const double period = cycles[j].Days / kDaysPerCentury;
    // Table rows count from 1 while the vectors count from 0, hence t - 1 for the sum.
    for (std::int32_t t = 1; t <= rows; ++t) {
      const double tau = Dynamic->TimeOfBar(t);
      // The wave is taken from the absolute time of the row, which is why PhaseAtPeriod refers its
      // phase to the same time origin. The phase is converted from degrees to radians.
      const double v = weight * std::cos(2 * std::numbers::pi * tau / period +
                                         cycles[j].Phase * std::numbers::pi / 180);
      curve.push_back(v);
      content.HarmonicSum[static_cast<std::size_t>(t - 1)] += v;
    }
    content.Harmonics.push_back(std::move(curve));
  }
  // Rows beyond the end of the series get kMissing, so the target has as many points as each
  // harmonic curve.
  for (std::int32_t t = 1; t <= rows; ++t)
    content.Target.push_back(SeriesArray &&
                                     t < static_cast<std::int32_t>(SeriesArray->Values.size())
                                 ? (*SeriesArray)[t]
                                 : pendrel::kMissing);
  // The content is kept in the window as well, so it is up to date even if no function to show it
  // has been installed.
  Harmonics = content;
  if (const auto& show = pendrel::HarmonicsBoxWindow()) show(Harmonics);
}

void RUR_S29N1::BitBtn15Click() {
  // The diagram measures calendar time only, from a computed periodogram.
  if (Calc.Spectrum.Count() == 0 || MetricIndex != 0 || Dynamic == nullptr || Profile == nullptr ||
      WaveletWindow == nullptr || !SeriesArray)
    return;
  // Ends at the last price bar's row or at the end of the series, whichever comes first, so that
  // no index runs past the array.
  const std::int32_t last = std::min<std::int32_t>(
      Profile->LastPriceBarTableBar(), static_cast<std::int32_t>(SeriesArray->Values.size()) - 1);
  std::vector<double> values;
  for (std::int32_t row = 1; row <= last; ++row) values.push_back((*SeriesArray)[row]);
  WaveletWindow->setFont(font());
  // The end row is raised to at least 1 so that its time can be read when there are no values. The
  // window receives pointers to the live cycle texts and list box, not copies, which is why later
  // changes only need a redraw.
  WaveletWindow->Fill(values, Dynamic->TimeOfBar(1), Dynamic->TimeOfBar(std::max(last, 1)), Dynamic,
                      &CycleTexts, ListBox1, SpinEdit6->value(), SpinEdit1->value(),
                      ComboBox6->currentIndex());
  WaveletWindow->show();
  WaveletWindow->raise();
}
