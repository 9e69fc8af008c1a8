/*
 * Builds the Turbo Cycles model window and turns its controls into cycle selections and projection
 * curves drawn on the main chart. Data runs one way: the price indices become target curves, the
 * spectrum is computed from them, cycle lines are selected, and a fit yields the projection and
 * its rate. Each control restarts that chain at the stage it affects. Two flags guard the flow:
 * filling_ silences control signals while code fills widgets, and busy_ turns away outside
 * messages during a recalculation. The history, profile and chart come from the window links, so
 * little happens before those are set.
 */
#include "models/spectrum/ui/turbo_cycles_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "astro_events/per_bar/dynamic_table.h"
#include "figures/editing/time_series_export.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/notifications.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/number_text.h"
#include "foundation/ui/num_input.h"
#include "foundation/ui/price_index_frame.h"
#include "models/spectrum/ui/side_window_parts.h"
#include "models/spectrum/ui/turbo_back_test_window.h"
#include "models/spectrum/ui/turbo_window_parts.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/shape.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/indicators/indicator_settings.h"
#include "price/ui/form_parts.h"
#include "shell/lbc_profile.h"
#include "shell/strategy_elements.h"
#include "shell/ui/strategy_element_creation.h"
#include "shell/ui/style_dialogs.h"

namespace platform = pendrel::platform;
using pendrel::platform::TCanvas;
using pendrel::platform::TColor;

namespace {

// Each colour is used twice, for a check box caption and for the curve that box switches on, so
// the captions act as the legend of the chart. Keep both uses on the same constant.
constexpr TColor kTargetColor = 0xC08000;
constexpr TColor kRateColor = 0x008000;
// Shared by SaveTask and LoadTask. With a different name here, the control values in task files
// already saved would no longer be found.
constexpr char kControlsSection[] = "CONTROLS";
// The main chart's repaint request.
constexpr int kRepaintRequestMessage = 1349;

QToolButton* Tool(QWidget* parent, const char* name, const char* caption, const char* hint) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setText(caption);
  button->setToolTip(hint);
  return button;
}

QLabel* Caption(QWidget* parent, const char* text) {
  return new QLabel(text, parent);
}

// Both palette roles are set so that the caption changes colour whichever of the two the widget's
// style draws it with.
void SetTextColor(QWidget& widget, TColor color) {
  QPalette p = widget.palette();
  p.setColor(QPalette::WindowText, platform::ToQColor(color));
  p.setColor(QPalette::ButtonText, platform::ToQColor(color));
  widget.setPalette(p);
}

}  // namespace

// ---- the Add Cycle dialog

TDD_Add_Cycle::TDD_Add_Cycle(QWidget* parent) : TQoraFontForm(parent) {
  setObjectName("DD_Add_Cycle");
  setWindowTitle("Add Cycle");
  resize(260, 110);
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  layout->addLayout(row);
  row->addWidget(Caption(this, "Period="));
  NumInp1 = pendrel::TurboNumberBox(this, "NumInp1", 0, 1000000, 100, 7);
  row->addWidget(NumInp1);
  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName("ComboBox1");
  // The order is part of the code: AskCyclePeriod casts the list index to TCycleUnit and back, so
  // the items must stay in step with that enumeration.
  ComboBox1->addItems({"Bars", "Days", "Years", "Months", "Weeks", "Hours", "Minutes"});
  ComboBox1->setCurrentIndex(1);
  row->addWidget(ComboBox1);
  pendrel::AddOkCancelRow(*this, *layout, BitBtn1, BitBtn2);
}

// Splits the preset into a value and a unit for the dialog, then joins the user's entries again
// with SignedCyclePeriod. Any result other than mrOk gives kMissing, which callers must test
// before using the period.
double AskCyclePeriod(double preset) {
  TDD_Add_Cycle dialog;
  const pendrel::TCyclePreset p = pendrel::CyclePresetOf(preset);
  dialog.NumInp1->SetValue(p.Value);
  dialog.ComboBox1->setCurrentIndex(static_cast<int>(p.Unit));
  if (platform::ExecModal(dialog) != platform::mrOk) return pendrel::kMissing;
  return pendrel::SignedCyclePeriod(
      dialog.NumInp1->Value(), static_cast<pendrel::TCycleUnit>(dialog.ComboBox1->currentIndex()));
}

// Does nothing until OnPaint is assigned, which BuildCycles does. The canvas exists for this one
// paint event, so a handler must not keep a reference to it.
void TTurboDiagramBox::paintEvent(QPaintEvent*) {
  if (!OnPaint) return;
  TCanvas canvas(this);
  OnPaint(canvas);
}

// ---- the window

TTTPD_Turbo_Spectrum10::TTTPD_Turbo_Spectrum10(QWidget* parent) : TPredictorForm(parent) {
  setObjectName("TTPD_Turbo_Spectrum10");
  setWindowTitle("Turbo Cycles");
  resize(760, 560);
  // Both targets start from the default price index. They need values before the first
  // BuildTargets, which hands them to the model.
  SpectrumTarget = pendrel::DefaultPriceIndex();
  ForecastTarget = pendrel::DefaultPriceIndex();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(BuildSettings());
  layout->addWidget(BuildTools());
  layout->addWidget(BuildCycles(), 1);
  // Comes after the three Build methods because it connects the widgets they create, and because
  // the starting values set there then cause no recalculation. For the same reason the forecast
  // controls are brought into line by an explicit call below.
  WireTriggers();
  ShowForecastKind();
}

TTTPD_Turbo_Spectrum10::~TTTPD_Turbo_Spectrum10() {
  // The base repaints the chart: nothing of this window is drawn then.
  Tag = kModelWindowClosingTag;
}

// Builds the numeric inputs. ComboBox1, ComboBox2 and SpinEdit2 are number boxes in spite of their
// names: they are read with Value() and report through editingFinished, not through spin or combo
// box signals.
QWidget* TTTPD_Turbo_Spectrum10::BuildSettings() {
  auto* box = new QWidget(this);
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(0, 0, 0, 0);
  SpinEdit5 = pendrel::NamedSpin(box, "SpinEdit5", 0, 100, 5);
  SpinEdit3 = pendrel::NamedSpin(box, "SpinEdit3", 1, 50, 12);
  SpinEdit1 = pendrel::NamedSpin(box, "SpinEdit1", -1000000, 100, 6);
  SpinEdit2 = pendrel::TurboNumberBox(box, "SpinEdit2", 0.1, 100, 3.0, 2);
  BitBtn1 = pendrel::Named(new QPushButton("ok", box), "BitBtn1");
  SpinEdit6 = pendrel::NamedSpin(box, "SpinEdit6", 100, 1000000, 750);
  ComboBox2 = pendrel::TurboNumberBox(box, "ComboBox2", 0, 100, 0, 2);
  ComboBox1 = pendrel::TurboNumberBox(box, "ComboBox1", 0, 100, 0, 2);
  SpinEdit4 = pendrel::NamedSpin(box, "SpinEdit4", 0, 90, 7);
  BitBtn5 = pendrel::Named(new QPushButton("OK", box), "BitBtn5");
  int c = 0;
  // Places a caption in column c and its widget in column c + 1. c is captured by reference, so
  // assigning it between calls moves the next pairs: c = 3 fills columns 3 and 4, c = 5 fills 5
  // and 6.
  const auto put = [&](int row, QWidget* w, const char* caption) {
    grid->addWidget(Caption(box, caption), row, c);
    grid->addWidget(w, row, c + 1);
  };
  put(0, SpinEdit5, "First");
  grid->addWidget(Caption(box, "cycles"), 0, 2);
  put(1, SpinEdit3, "Overtones");
  put(2, SpinEdit4, "Critical F");
  grid->addWidget(Caption(box, "%"), 2, 2);
  c = 3;
  put(0, SpinEdit1, "SM(P)=");
  put(1, SpinEdit6, "Max");
  put(2, ComboBox2, "E(P)");
  c = 5;
  put(0, SpinEdit2, "SM(F)=");
  put(1, ComboBox1, "E(F)");
  grid->addWidget(BitBtn1, 2, 5);
  grid->addWidget(BitBtn5, 2, 6);
  SpeedButton2 = Tool(box, "SpeedButton2", "Indicator", "Spectrum target");
  ComboBox3 = new QComboBox(box);
  ComboBox3->setObjectName("ComboBox3");
  // Index 1, "Variable RPO", is tested by number in Inputs and ShowForecastKind, so new entries
  // belong at the end of the list.
  ComboBox3->addItems({"Indicator", "Variable RPO"});
  SpeedButton6 = Tool(box, "SpeedButton6", "Ind.", "Forecast target");
  NumInp1 = pendrel::TurboNumberBox(box, "NumInp1", 0.05, 50, 0.25, 2);
  grid->addWidget(SpeedButton2, 0, 7);
  grid->addWidget(Caption(box, "Forecast"), 1, 7);
  grid->addWidget(ComboBox3, 1, 8);
  grid->addWidget(SpeedButton6, 2, 7);
  grid->addWidget(NumInp1, 2, 8);
  return box;
}

QWidget* TTTPD_Turbo_Spectrum10::BuildTools() {
  auto* bar = new QWidget(this);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  SpeedButton1 = Tool(bar, "SpeedButton1", "Line", "Line style");
  InfoShape = new TShape(bar);
  InfoShape->setObjectName("InfoShape");
  InfoShape->setFixedSize(18, 18);
  SpeedButtonFlip = Tool(bar, "SpeedButtonFlip", "Inverse Diagram", "Inverse Diagram");
  SpeedButtonFlip->setCheckable(true);
  CheckBox1 = new QCheckBox("Target", bar);
  CheckBox1->setObjectName("CheckBox1");
  SetTextColor(*CheckBox1, kTargetColor);
  CheckBox2 = new QCheckBox("Deriv.", bar);
  CheckBox2->setObjectName("CheckBox2");
  CheckBox2->setToolTip("Desplay Derivative");
  SetTextColor(*CheckBox2, kRateColor);
  TrackBar1 = new QSlider(Qt::Horizontal, bar);
  TrackBar1->setObjectName("TrackBar1");
  TrackBar1->setRange(50, 255);
  // Set before the slider is connected, so it changes no opacity by itself; showEvent applies it
  // through ApplyTransparency.
  TrackBar1->setValue(70);
  SpeedButton3 = Tool(bar, "SpeedButton3", "Open", "Open task");
  SpeedButton4 = Tool(bar, "SpeedButton4", "Save", "Save task");
  SpeedButton5 = Tool(bar, "SpeedButton5", "BT", "Get model from Back Testing Library");
  SpeedButton7 = Tool(bar, "SpeedButton7", "st", "Into Strategy");
  SpeedButton8 = Tool(bar, "SpeedButton8", "*", "Back Testing Data Base Viewer");
  SpeedButton22 = Tool(bar, "SpeedButton22", "xls", "Save into Excel File");
  for (QWidget* w : std::initializer_list<QWidget*>{
           SpeedButton1, InfoShape, SpeedButtonFlip, CheckBox1, CheckBox2, TrackBar1, SpeedButton3,
           SpeedButton4, SpeedButton5, SpeedButton7, SpeedButton8, SpeedButton22})
    row->addWidget(w);
  row->addStretch(1);
  return bar;
}

QWidget* TTTPD_Turbo_Spectrum10::BuildCycles() {
  auto* area = new QWidget(this);
  auto* row = new QHBoxLayout(area);
  row->setContentsMargins(0, 0, 0, 0);
  GroupBox1 = new QGroupBox("Dominant Cycles (total=0 cycles)", area);
  GroupBox1->setObjectName("GroupBox1");
  auto* cycles = new QVBoxLayout(GroupBox1);
  StringGrid1 = new QTableWidget(GroupBox1);
  StringGrid1->setObjectName("StringGrid1");
  // Cells can't be edited, which leaves the double click free for ToggleRow to switch a cycle on
  // or off.
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid1->verticalHeader()->hide();
  cycles->addWidget(StringGrid1);
  row->addWidget(GroupBox1, 1);

  auto* right = new QVBoxLayout;
  row->addLayout(right, 1);
  PaintBox1 = new TTurboDiagramBox(area);
  PaintBox1->setObjectName("PaintBox1");
  PaintBox1->setMinimumSize(300, 180);
  PaintBox1->setToolTip("Cycles Intencity");
  // The box has no drawing code of its own; DrawDiagram reads the model at paint time, so
  // PaintBox1->update() is enough to show a new spectrum or selection.
  PaintBox1->OnPaint = [this](TCanvas& canvas) { DrawDiagram(canvas); };
  right->addWidget(PaintBox1, 1);
  auto* manual = new QGroupBox("Add manually", area);
  manual->setObjectName("GroupBox2");
  auto* manual_layout = new QHBoxLayout(manual);
  CheckListBox1 = new TCheckListBox(manual);
  CheckListBox1->setObjectName("CheckListBox1");
  manual_layout->addWidget(CheckListBox1, 1);
  auto* buttons = new QVBoxLayout;
  manual_layout->addLayout(buttons);
  BitBtn2 = pendrel::Named(new QPushButton("Add cycle manually", manual), "BitBtn2");
  BitBtn3 = pendrel::Named(new QPushButton("Delete cycle", manual), "BitBtn3");
  BitBtn4 = pendrel::Named(new QPushButton("Delete ALL cycles", manual), "BitBtn4");
  for (QWidget* w : {BitBtn2, BitBtn3, BitBtn4}) buttons->addWidget(w);
  right->addWidget(manual);
  return area;
}

// Sorts the controls by how much work a change needs. "full" recomputes the spectrum and all that
// follows, "selection" keeps the spectrum and chooses cycles again, and "fit" keeps the chosen
// cycles and renews the curves. For example, a change of SpinEdit4 reselects from the existing
// spectrum, while a change of SpinEdit6 starts from the spectrum itself. A control put into too
// light a group would leave results that don't match its value.
void TTTPD_Turbo_Spectrum10::WireTriggers() {
  const auto full = [this] { Trigger(true, true); };
  const auto selection = [this] { Trigger(false, true); };
  // Bypasses Trigger, so it has to test filling_ itself and ask for the repaint that Recalculate
  // would otherwise request.
  const auto fit = [this] {
    if (filling_) return;
    Refit();
    RepaintChart();
  };
  connect(SpinEdit1, &QSpinBox::valueChanged, this, full);
  connect(SpinEdit6, &QSpinBox::valueChanged, this, full);
  connect(BitBtn5, &QPushButton::clicked, this, full);
  // Swaps the visible forecast controls first, then recalculates, since the kind of forecast is
  // one of the model's inputs.
  connect(ComboBox3, &QComboBox::currentIndexChanged, this, [this, full] {
    ShowForecastKind();
    full();
  });
  connect(SpinEdit5, &QSpinBox::valueChanged, this, selection);
  connect(SpinEdit4, &QSpinBox::valueChanged, this, selection);
  connect(SpeedButtonFlip, &QToolButton::toggled, this, selection);
  connect(BitBtn1, &QPushButton::clicked, this, fit);
  connect(SpinEdit3, &QSpinBox::valueChanged, this, fit);
  // editingFinished comes on Enter or when the box loses focus, so a half-typed number doesn't
  // start a fit.
  for (TNumInp* box : {SpinEdit2, ComboBox2, ComboBox1})
    connect(box, &QLineEdit::editingFinished, this, fit);
  connect(CheckBox1, &QCheckBox::toggled, this, [this] { RepaintChart(); });
  connect(CheckBox2, &QCheckBox::toggled, this, [this] { RepaintChart(); });
  connect(TrackBar1, &QSlider::valueChanged, this, [this] { ApplyTransparency(); });
  connect(SpeedButton2, &QToolButton::clicked, this, [this] {
    // A false result leaves the targets as they are. After an edit the target curves must be
    // rebuilt before Recalculate, which works on the curves the model already holds and never
    // reads the price index itself.
    if (!pendrel::EditPriceIndex(SpectrumTarget, History())) return;
    BuildTargets();
    Recalculate(-1, true, true);
  });
  connect(SpeedButton6, &QToolButton::clicked, this, [this] {
    if (!pendrel::EditPriceIndex(ForecastTarget, History())) return;
    BuildTargets();
    Recalculate(-1, true, true);
  });
  // Only the Status column reacts; a double click on a period or fitness cell does nothing.
  connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
    if (column == 0) ToggleRow(row);
  });
  // Writes the tick back into the first character of the manual line, '1' for used and '0' for
  // unused. The list row serves as the index into ManualCycles, so both must keep the same order.
  // Without the filling_ test, FillManualList would come back here for every row it adds.
  connect(CheckListBox1, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    if (filling_) return;
    const int row = CheckListBox1->row(item);
    if (row < 0 || row >= static_cast<int>(ManualCycles.size())) return;
    std::string& line = ManualCycles[static_cast<std::size_t>(row)];
    if (line.empty()) return;
    line[0] = item->checkState() == Qt::Checked ? '1' : '0';
    Recalculate(-1, true, true);
  });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { AddManualCycle(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { DeleteManualCycle(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { DeleteAllManualCycles(); });
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { EditLineStyle(); });
  connect(SpeedButton3, &QToolButton::clicked, this, [this] {
    const auto file =
        platform::OpenFileDialog("Open task", pendrel::ProgramFilePath(""), "Turbo Cycles (*.tsc)");
    if (file) LoadTask(*file);
  });
  connect(SpeedButton4, &QToolButton::clicked, this, [this] {
    const auto file =
        platform::SaveFileDialog("Save task", pendrel::ProgramFilePath(""), "Turbo Cycles (*.tsc)");
    if (!file) return;
    // Forces the .tsc extension whatever was typed, so the file shows up under the filter of the
    // open dialog.
    const std::string name = pendrel::ChangeFileExt(*file, ".tsc");
    if (!SaveTask(name)) platform::ShowMessage("The task could not be written to " + name);
  });
  connect(SpeedButton5, &QToolButton::clicked, this, [this] { OpenModelsLibrary(); });
  connect(SpeedButton7, &QToolButton::clicked, this, [this] { IntoStrategy(); });
  connect(SpeedButton8, &QToolButton::clicked, this, [this] { OpenBackTestViewer(); });
  connect(SpeedButton22, &QToolButton::clicked, this, [this] { SaveIntoExcel(); });
}

void TTTPD_Turbo_Spectrum10::TakeHandOver(const pendrel::TWindowHandOver& hand_over) {
  setFont(hand_over.Font);
  SetLinks(hand_over.Links);
}

// The second string is ignored: a file holds one task, in the same format as the one written by
// the "Save" button.
void TTTPD_Turbo_Spectrum10::LoadSettings(const std::string& file_name, const std::string&) {
  LoadTask(file_name);
}

bool TTTPD_Turbo_Spectrum10::SaveSettings(const std::string& file_name, const std::string&) {
  return SaveTask(file_name);
}

// Null until the links carry a bar table. Callers test for that, which is why the window can be
// created and shown before it has data.
pendrel::TTime_Set* TTTPD_Turbo_Spectrum10::History() const {
  return Links().BarTable != nullptr ? &Links().BarTable->History() : nullptr;
}

void TTTPD_Turbo_Spectrum10::showEvent(QShowEvent* event) {
  TPredictorForm::showEvent(event);
  // The model's existence marks the set-up as done, so hiding and showing the window again keeps
  // its title, width and results. Without a history BuildTargets creates no model, and the next
  // show runs the set-up again.
  if (model_ != nullptr) return;
  // The number is the count of open windows, with this one included when it is top-level: opened
  // beside one other, it becomes "Turbo Cycles 2".
  setWindowTitle("Turbo Cycles " + QString::number(pendrel::OpenTurboCyclesWindows()));
  if (TServePanel* panel = ServePanel()) {
    panel->NameLabel->setText(windowTitle());
    // Lets eventFilter see mouse presses on the panel's colour mark.
    panel->ColorShape->installEventFilter(this);
  }
  LineWidth = 2;
  BuildTargets();
  Recalculate(-1, true, true);
  ApplyTransparency();
  ShowForecastKind();
}

// Creates the model on first use with a history and afterwards keeps it, renewing only its target
// curves. It computes no spectrum or projection, so callers follow it with Recalculate.
void TTTPD_Turbo_Spectrum10::BuildTargets() {
  pendrel::TTime_Set* history = History();
  if (history == nullptr) return;
  if (model_ == nullptr) model_ = std::make_unique<pendrel::TTurboCyclesModel>(*history);
  model_->BuildTargets(SpectrumTarget, ForecastTarget);
}

// Takes one snapshot of the controls. Recalculate passes the same snapshot to the spectrum, the
// selection and the fit, so the stages can't work with different settings.
pendrel::TTurboCyclesInputs TTTPD_Turbo_Spectrum10::Inputs() const {
  pendrel::TTurboCyclesInputs in;
  in.FirstN = SpinEdit5->value();
  in.Overtones = SpinEdit3->value();
  in.SpectrumMemory = SpinEdit1->value();
  in.ForecastMemory = SpinEdit2->Value();
  in.MaxPeriod = SpinEdit6->value();
  in.SpectrumWeight = ComboBox2->Value();
  in.ForecastWeight = ComboBox1->Value();
  in.CriticalFitness = SpinEdit4->value();
  in.VariableRpo = ComboBox3->currentIndex() == 1;
  in.RpoFactor = NumInp1->Value();
  in.Inverse = SpeedButtonFlip->isChecked();
  return in;
}

// Entry point for control signals. Setting a widget from code emits the same signals as the user
// does, so filling_ stops LoadTask and SetModel from recalculating after each value.
void TTTPD_Turbo_Spectrum10::Trigger(bool spectrum, bool projection) {
  if (filling_) return;
  Recalculate(-1, spectrum, projection);
}

// Runs the chain from the requested stage. An lbc of -1 means "take the bar from the profile" and
// stays -1 when there is no profile; another value is used as given. Does nothing before
// BuildTargets has made the model.
void TTTPD_Turbo_Spectrum10::Recalculate(std::int32_t lbc, bool spectrum, bool projection) {
  if (model_ == nullptr) return;
  if (lbc == -1 && Links().Profile != nullptr) lbc = Links().Profile->LbcBarIndex();
  // While this is set, ModelWindowMessage and UserMessage don't start a second recalculation on
  // the model being changed. An early return added below would have to clear it, or the window
  // would stop following the LBC.
  busy_ = true;
  const pendrel::TTurboCyclesInputs in = Inputs();
  // The old curves go first, so a call that stops before the fit can't leave a projection
  // belonging to earlier inputs.
  model_->Projection.Clear();
  model_->Rate.Clear();
  if (spectrum) model_->ComputeSpectrum(lbc, in);
  if (projection) {
    // The order matters: the selection uses the spectrum, and the fit uses the selected cycles.
    // The manual lines join in here, which is why changing them needs no new target curves.
    model_->SelectCycles(in, ManualCycles);
    FillGrid();
    model_->Fit(lbc, in);
    RepaintChart();
  }
  PaintBox1->update();
  busy_ = false;
}

// Renews the fit alone, with the current LBC and inputs. The spectrum, the selection and any
// status the user toggled in the grid stay as they are. It requests no repaint; callers do that.
void TTTPD_Turbo_Spectrum10::Refit() {
  if (model_ == nullptr) return;
  std::int32_t lbc = -1;
  if (Links().Profile != nullptr) lbc = Links().Profile->LbcBarIndex();
  model_->Fit(lbc, Inputs());
}

// Rebuilds the whole table from the model's cycle lines. Table row r is line r of model_->Cycles,
// and ToggleRow depends on that, so the rows must not be sorted or filtered.
void TTTPD_Turbo_Spectrum10::FillGrid() {
  const std::vector<std::string> empty;
  const std::vector<std::string>& lines = model_ != nullptr ? model_->Cycles : empty;
  GroupBox1->setTitle(platform::ToQt(pendrel::CycleGridCaption(lines)));
  const pendrel::TTime_Set* history = History();
  const bool days = history != nullptr && !history->IsIntraday();
  // The days column exists only for histories that aren't intraday; for the others the factor is 0
  // and the fourth cell is never shown.
  const double days_per_bar = days ? pendrel::DaysPerBar(*history) : 0;
  // clear() also removes the header items, so the labels have to be set again afterwards, once the
  // column count is known.
  StringGrid1->clear();
  QStringList headers = {"Status", "Period", "Fitness"};
  if (days) headers << "Period (days)";
  StringGrid1->setColumnCount(static_cast<int>(headers.size()));
  StringGrid1->setHorizontalHeaderLabels(headers);
  StringGrid1->setRowCount(static_cast<int>(lines.size()));
  const QColor silver = platform::ToQColor(platform::clSilver);
  const QColor light_yellow(255, 255, 210);
  for (std::size_t r = 0; r < lines.size(); ++r) {
    const pendrel::TCycleGridRow row = pendrel::CycleGridRow(lines[r], days_per_bar);
    // Four entries cover the largest column count; with three columns the loop stops before Days.
    const std::string cells[] = {row.Status, row.Period, row.Fitness, row.Days};
    for (int c = 0; c < StringGrid1->columnCount(); ++c) {
      auto* item = new QTableWidgetItem(platform::ToQt(cells[static_cast<std::size_t>(c)]));
      // The status cell keeps its light yellow in every row. The remaining cells turn silver when
      // the cycle isn't used.
      if (c == 0)
        item->setBackground(light_yellow);
      else if (!row.Used)
        item->setBackground(silver);
      StringGrid1->setItem(static_cast<int>(r), c, item);
    }
  }
}

void TTTPD_Turbo_Spectrum10::FillManualList() {
  // Adding and ticking items emits itemChanged, whose handler edits ManualCycles and recalculates.
  // The flag is a plain bool and is cleared at the end, so calling this inside another filling_
  // section would end that section early.
  filling_ = true;
  CheckListBox1->clear();
  for (const std::string& line : ManualCycles) {
    CheckListBox1->AddItem(pendrel::CyclePeriodCell(line));
    CheckListBox1->SetChecked(CheckListBox1->count() - 1, pendrel::CycleLineUsed(line));
  }
  filling_ = false;
}

void TTTPD_Turbo_Spectrum10::ToggleRow(int row) {
  if (model_ == nullptr || row < 0 || row >= static_cast<int>(model_->Cycles.size())) return;
  // Changes the line in the model, then only refits. Both the diagram and the chart need
  // repainting, because a switched-off cycle loses its red line as well as its part in the fit.
  pendrel::ToggleCycleState(model_->Cycles[static_cast<std::size_t>(row)]);
  FillGrid();
  Refit();
  PaintBox1->update();
  RepaintChart();
}

void TTTPD_Turbo_Spectrum10::AddManualCycle() {
  const double period = AskCyclePeriod(LastManualPeriod);
  // A missing period means the dialog was cancelled; the list and the curves stay untouched.
  if (pendrel::IsMissing(period)) return;
  ManualCycles.push_back(pendrel::ManualCycleLine(period));
  Recalculate(-1, true, true);
  FillManualList();
}

void TTTPD_Turbo_Spectrum10::DeleteManualCycle() {
  const int row = CheckListBox1->currentRow();
  // currentRow() is -1 when no row is current. The vector is edited first and the list refilled
  // from it, which keeps their indices equal.
  if (row < 0 || row >= static_cast<int>(ManualCycles.size())) return;
  ManualCycles.erase(ManualCycles.begin() + row);
  FillManualList();
  Recalculate(-1, true, true);
}

void TTTPD_Turbo_Spectrum10::DeleteAllManualCycles() {
  ManualCycles.clear();
  FillManualList();
  Recalculate(-1, true, true);
}

// Shows either the forecast target button or the RPO factor box, as each belongs to one kind of
// forecast.
void TTTPD_Turbo_Spectrum10::ShowForecastKind() {
  const bool rpo = ComboBox3->currentIndex() == 1;
  SpeedButton6->setVisible(!rpo);
  NumInp1->setVisible(rpo);
}

void TTTPD_Turbo_Spectrum10::ApplyTransparency() {
  // The track bar's alpha is Max + Min - position (235 at the default 70,
  // opaque at 50); the program options say whether windows blend at all.
  const int alpha = TrackBar1->maximum() + TrackBar1->minimum() - TrackBar1->value();
  // The slider runs backwards: position 255 gives alpha 50, an opacity of about 0.2, and the
  // default 70 gives 235, about 0.92. Since the range starts at 50, the window can't become fully
  // invisible.
  setWindowOpacity(pendrel::Program().PD_AlphaBlendValue_Use ? alpha / 255.0 : 1.0);
}

void TTTPD_Turbo_Spectrum10::RepaintChart() {
  if (QWidget* chart = Links().ChartPaintBox) chart->update();
}

// One list serves both writing and reading, so a control added here is saved and restored
// together.
std::vector<QObject*> TTTPD_Turbo_Spectrum10::TaskControls() const {
  return {SpinEdit4, SpinEdit3, SpinEdit1, SpinEdit2, SpinEdit5, ComboBox2,
          ComboBox1, CheckBox1, SpinEdit6, ComboBox3, NumInp1};
}

// The manual cycles are stored as one joined string, not through their list box. The return value
// is that of UpdateFile, which the "Save" button uses to report a failed write.
bool TTTPD_Turbo_Spectrum10::SaveTask(const std::string& file_name) {
  pendrel::TSpecIniFile ini(file_name);
  ini.WriteControls(kControlsSection, TaskControls());
  ini.WriteString("MANUAL", "CYCLES", pendrel::JoinManualCycles(ManualCycles));
  ini.WriteInteger("VIEW", "COLOR", static_cast<std::int32_t>(LineColor()));
  ini.WriteInteger("VIEW", "W", LineWidth);
  ini.WriteString("VIEW", "HEADER", platform::FromQt(windowTitle()));
  pendrel::WriteIndicatorSettings(ini, "TargetIndexPast", SpectrumTarget);
  pendrel::WriteIndicatorSettings(ini, "TargetIndexFuture", ForecastTarget);
  return ini.UpdateFile();
}

// Current values serve as the defaults for the manual cycles and view entries, so one that is
// absent from the file keeps its present setting.
void TTTPD_Turbo_Spectrum10::LoadTask(const std::string& file_name) {
  pendrel::TSpecIniFile ini(file_name);
  // Holds back the control signals until everything is read; otherwise the first restored values
  // would be calculated together with old ones.
  filling_ = true;
  ini.ReadControls(kControlsSection, TaskControls());
  ShowForecastKind();
  ManualCycles = pendrel::SplitManualCycles(
      ini.ReadString("MANUAL", "CYCLES", pendrel::JoinManualCycles(ManualCycles)));
  const auto color =
      static_cast<TColor>(ini.ReadInteger("VIEW", "COLOR", static_cast<std::int32_t>(LineColor())));
  LineWidth = ini.ReadInteger("VIEW", "W", LineWidth);
  const std::string header = ini.ReadString("VIEW", "HEADER", platform::FromQt(windowTitle()));
  pendrel::ReadIndicatorSettings(ini, "TargetIndexPast", SpectrumTarget);
  pendrel::ReadIndicatorSettings(ini, "TargetIndexFuture", ForecastTarget);
  filling_ = false;
  SetLineColor(color);
  setWindowTitle(platform::ToQt(header));
  if (TServePanel* panel = ServePanel()) panel->NameLabel->setText(windowTitle());
  // The restored price indices need new target curves before the single recalculation that ends
  // the load.
  BuildTargets();
  FillManualList();
  Recalculate(-1, true, true);
}

// Copies the seven parameters into the controls and recalculates once. Settings that aren't among
// them, such as the critical fitness, the targets and the manual cycles, keep their values and
// still affect the result. A spin box limits what it is given to its own range, so the inputs are
// read back from the controls, not from m.
void TTTPD_Turbo_Spectrum10::SetModel(const pendrel::TTurboModelParams& m) {
  filling_ = true;
  SpinEdit5->setValue(m.Cycles);
  SpinEdit3->setValue(m.Over);
  // This control holds whole numbers, so a fraction is rounded, halves away from zero: 6.5 becomes
  // 7 and -6.5 becomes -7.
  SpinEdit1->setValue(static_cast<int>(std::lround(m.sm1)));
  SpinEdit2->SetValue(m.sm2);
  SpinEdit6->setValue(m.MaxPeriod);
  ComboBox2->SetValue(m.e1);
  ComboBox1->SetValue(m.e2);
  filling_ = false;
  Recalculate(-1, true, true);
}

void TTTPD_Turbo_Spectrum10::ShowLineColor(TColor color) {
  InfoShape->SetBrushColor(color);
}

void TTTPD_Turbo_Spectrum10::CreateServePanel() {
  TPredictorForm::CreateServePanel();
  // The button belongs to the panel the base has just created, so the base call must come first.
  if (TServePanel* panel = ServePanel()) panel->SeparatePanelButton->setChecked(false);
}

bool TTTPD_Turbo_Spectrum10::eventFilter(QObject* watched, QEvent* event) {
  // A press on the service panel's colour mark is the line-style button's.
  if (event->type() == QEvent::MouseButtonPress && ServePanel() != nullptr &&
      watched == ServePanel()->ColorShape) {
    EditLineStyle();
    // True ends the event here, so the colour mark itself doesn't get the press.
    return true;
  }
  return TPredictorForm::eventFilter(watched, event);
}

void TTTPD_Turbo_Spectrum10::EditLineStyle() {
  // The dialog edits copies, so leaving it without acceptance changes neither the curve nor the
  // title.
  auto color = static_cast<std::int32_t>(LineColor());
  std::int32_t width = LineWidth;
  std::string name = platform::FromQt(windowTitle());
  if (!pendrel::EditCurveStyle(color, width, name, 255)) return;
  SetLineColor(static_cast<TColor>(color));
  setWindowTitle(platform::ToQt(name));
  if (TServePanel* panel = ServePanel()) panel->NameLabel->setText(windowTitle());
  LineWidth = width;
  RepaintChart();
  // RepaintChart reaches only the linked chart; the broadcast passes the request to the program's
  // forms.
  pendrel::BroadcastToForms(kRepaintRequestMessage, 0, 0);
}

void TTTPD_Turbo_Spectrum10::IntoStrategy() {
  pendrel::TTime_Set* history = History();
  if (history == nullptr || history->BarCount() < 1 || model_ == nullptr ||
      Links().BarTable == nullptr)
    return;
  pendrel::TFindDynamic& table = *Links().BarTable;
  const pendrel::TQoraDoubleList& projection = model_->Projection;
  // Builds the element once a name is known. It captures local variables by reference, so it may
  // be called only while IntoStrategy is still running.
  const auto make = [&](const std::string& name) -> std::unique_ptr<pendrel::TStrategyElement> {
    // The axis and the projection can differ in length, so the shorter one sets the limit. An
    // empty projection gives -1 and both loops are skipped.
    const std::int32_t last = std::min(history->TimeAxis.Count() - 1, projection.Count() - 1);
    // The starting bounds are reversed on purpose: with no valid value high stays below low, and
    // the scaling step then adds no point. Otherwise values map to 0..1; with low 20 and high 60,
    // a projection of 30 becomes 0.25.
    double low = 1e300;
    double high = -1e300;
    for (std::int32_t i = 1; i <= last; ++i)
      if (!pendrel::IsMissing(projection.Get(i))) {
        low = std::min(low, projection.Get(i));
        high = std::max(high, projection.Get(i));
      }
    auto element = std::make_unique<pendrel::TCurveTScaleElement>(table, name.substr(0, 120));
    // The element runs from 0 to 1; a flat curve gives it no point.
    if (high > low)
      for (std::int32_t i = 1; i <= last; ++i)
        if (!pendrel::IsMissing(projection.Get(i)))
          element->AddPoint(history->TimeAxis.Get(i), (projection.Get(i) - low) / (high - low));
    element->Resample();
    return element;
  };
  pendrel::CreateStrategyElement(font(), "Turbo Cycle", make, this);
}

// Exports the projection as pairs of time and value, starting at bar 1. A bar is left out when
// either its value or its time is missing, so the series may have gaps.
void TTTPD_Turbo_Spectrum10::SaveIntoExcel() {
  pendrel::TTime_Set* history = History();
  if (history == nullptr || model_ == nullptr) return;
  pendrel::TTimeSeriesExport series;
  series.caption = "Turbo Cycles";
  series.zone = &history->ViewTimeZone();
  const pendrel::TQoraDoubleList& projection = model_->Projection;
  const std::int32_t last = std::min(history->TimeAxis.Count() - 1, projection.Count() - 1);
  for (std::int32_t i = 1; i <= last; ++i)
    if (!pendrel::IsMissing(projection.Get(i)) && !pendrel::IsMissing(history->TimeAxis.Get(i)))
      series.pairs.emplace_back(history->TimeAxis.Get(i), projection.Get(i));
  pendrel::ShowSaveTimeSeries(std::move(series));
}

void TTTPD_Turbo_Spectrum10::OpenBackTestViewer() {
  // Passing this window as the receiver lets a model chosen there come back through UserMessage.
  if (pendrel::TTime_Set* history = History()) pendrel::OpenTurboCyclesBT(*history, this);
}

void TTTPD_Turbo_Spectrum10::OpenModelsLibrary() {
  // The result isn't needed here: an accepted model arrives as a message and is applied by
  // SetModel.
  pendrel::ShowTurboModels(
      pendrel::ProgramFilePath(pendrel::kTurboBtFolder) + pendrel::kTurboLibraryFile, this);
}

bool TTTPD_Turbo_Spectrum10::ModelWindowMessage(std::intptr_t code, std::intptr_t argument) {
  // "Close All Solutions" closes this window as it does every other.
  if (code == kCloseAllCode) return TPredictorForm::ModelWindowMessage(code, argument);
  // A message that arrives during a calculation is dropped before last_lbc_ is updated, so the
  // next one still sees the change.
  if (busy_ || Links().Profile == nullptr) return true;
  const std::int32_t lbc = Links().Profile->LbcBarIndex();
  // Repeated messages for the same bar cost nothing; a recalculation runs only when the LBC bar
  // differs from the last one handled here.
  if (lbc != last_lbc_) {
    last_lbc_ = lbc;
    Recalculate(lbc, true, true);
  }
  return true;
}

bool TTTPD_Turbo_Spectrum10::UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  if (message == pendrel::kPriceDataAddedMessage) {
    pendrel::TTime_Set* history = History();
    if (busy_ || history == nullptr) return true;
    // The same notice without a change in the number of bars is ignored. When the number has
    // changed, the target curves are rebuilt first, since they must cover the new bars.
    if (history->BarCount() != last_bar_count_) {
      last_bar_count_ = history->BarCount();
      BuildTargets();
      Recalculate(-1, true, true);
    }
    return true;
  }
  if (message == pendrel::kSetTurboModelMessage) {
    // The parameters aren't in the message: the sender has to store them in CurrentTurboModel()
    // before sending.
    SetModel(pendrel::CurrentTurboModel());
    return true;
  }
  return TPredictorForm::UserMessage(message, arg1, arg2);
}

// ---- drawing

void TTTPD_Turbo_Spectrum10::DrawProjection(TCanvas& canvas, const pendrel::TRect& panel,
                                            const pendrel::TRect&, bool, bool bar_view) {
  pendrel::TTime_Set* history = History();
  if (Tag == kModelWindowClosingTag || model_ == nullptr || history == nullptr) return;
  const TModelWindowLinks& links = Links();
  // Draws one curve in the chart's current mode, by bar index or by time. Missing view limits or
  // an empty curve draw nothing.
  const auto draw = [&](const pendrel::TQoraDoubleList& curve) {
    if (curve.Count() == 0) return;
    if (bar_view) {
      if (links.ViewFirstIndex == nullptr || links.ViewLastIndex == nullptr) return;
      // The view may reach past either end of the curve, so both limits are clamped. The
      // empty-curve test above keeps the upper bound from being -1, which std::clamp doesn't
      // allow. With 500 points and a view of 450 to 620, bars 450 to 499 are drawn.
      const std::int32_t first = std::clamp(*links.ViewFirstIndex, 0, curve.Count() - 1);
      const std::int32_t last = std::clamp(*links.ViewLastIndex, 0, curve.Count() - 1);
      if (last > first) curve.DrawCurveRange(canvas, panel, first, last);
      return;
    }
    if (links.ViewFirstMoment == nullptr || links.ViewLastMoment == nullptr) return;
    // Neighbours further apart than 5 bars lie across a gap of the history.
    curve.DrawCurveByTime(canvas, panel, *links.ViewFirstMoment, *links.ViewLastMoment,
                          history->TimeAxis, 5 * history->TimeTick);
  };
  canvas.pen.color = LineColor();
  canvas.pen.width = LineWidth;
  draw(model_->Projection);
  // The rate keeps the line width of the projection; the target goes back to a width of 1 and is
  // drawn last, on top of both.
  if (CheckBox2->isChecked()) {
    canvas.pen.color = kRateColor;
    draw(model_->Rate);
  }
  if (CheckBox1->isChecked()) {
    canvas.pen.color = kTargetColor;
    canvas.pen.width = 1;
    draw(model_->TargetCurve);
  }
}

// Paints the frame, the amplitude curve, silver lines at tagged spectrum points, red lines at the
// cycles in use, and a logarithmic period scale. Without an engine, or with fewer than two points,
// just the empty frame remains.
void TTTPD_Turbo_Spectrum10::DrawDiagram(TCanvas& canvas) {
  const int w = PaintBox1->width();
  const int h = PaintBox1->height();
  canvas.brush.color = platform::clWhite;
  canvas.FillRect(0, 0, w, h);
  canvas.pen.color = platform::clBlack;
  canvas.pen.width = 1;
  canvas.FrameRect(QRect(0, 0, w, h));
  canvas.font.name = "Arial";
  canvas.font.size = 9;
  // Percentages in whole pixels: a box of 300 by 180 gives left 9, top 5, right 294 and bottom
  // 108. The lower 40% is left for the scale and its labels.
  const pendrel::TRect area{w * 3 / 100, h * 3 / 100, w * 98 / 100, h * 60 / 100};
  if (model_ == nullptr || model_->Engine == nullptr) return;
  const pendrel::TTurboSpectrum& engine = *model_->Engine;
  const std::int32_t count = engine.Spectrum.Count();
  if (count < 2) return;
  pendrel::TQoraDoubleList amplitudes;
  for (std::int32_t i = 0; i < count; ++i) amplitudes.Add(engine.Spectrum.Get(i).Y);
  canvas.pen.color = platform::clTeal;
  amplitudes.DrawCurve(canvas, area);
  canvas.pen.color = platform::clSilver;
  for (std::int32_t i = 0; i < count; ++i) {
    if (engine.Spectrum.Get(i).Tag != 1) continue;
    // Placed by point index, like the amplitude curve, so the line meets its point. The period
    // marks below use a logarithmic scale instead; the two agree where the points are evenly
    // spaced in the logarithm of the period.
    const int x = pendrel::ValueToPixel(area.Left, area.Right, 0, count - 1, i);
    canvas.MoveTo(x, area.Top);
    canvas.LineTo(x, area.Bottom);
  }
  const double low = engine.MinPeriod;
  const double high = engine.MaxPeriod;
  // Guards x_of: the logarithm needs a positive low, and equal limits would divide by log(1) = 0.
  // Written as negations, the tests also turn away NaN.
  if (!(low > 0) || !(high > low)) return;
  // Equal ratios of periods take equal widths. With limits 10 and 1000, a period of 100 gives log
  // 10 / log 100 = 0.5, the middle of the area.
  const auto x_of = [&](double period) {
    return pendrel::ValueToPixel(area.Left, area.Right, 0, 1,
                                 std::log(period / low) / std::log(high / low));
  };
  canvas.pen.color = platform::clRed;
  for (const std::string& line : model_->Cycles) {
    // A leading '0' marks a cycle that is switched off, so toggling a row in the grid adds or
    // removes its red line.
    if (line.empty() || line[0] == '0') continue;
    const std::string period = pendrel::CycleLineField(line, 2);
    // Periods in days have no place on the bar scale.
    if (period.find('D') != std::string::npos || period.find('d') != std::string::npos) continue;
    double p = pendrel::kMissing;
    // Text that isn't a number, and periods that aren't positive, are skipped, since x_of can't
    // place them.
    if (!pendrel::TryStrToFloatAnySep(period, p, pendrel::kMissing) || !(p > 0)) continue;
    const int x = x_of(p);
    canvas.MoveTo(x, area.Top);
    canvas.LineTo(x, area.Bottom);
  }
  // The period scale: a tick and label at each round period of the range.
  canvas.pen.color = platform::clBlack;
  canvas.font.color = platform::clBlack;
  const int strip = h * 60 / 100 + 4;
  canvas.MoveTo(area.Left, strip);
  canvas.LineTo(area.Right, strip);
  // Walks through 1, 2 and 5 times each power of ten and keeps what lies within the limits. For a
  // range of 10 to 750 the ticks are 10, 20, 50, 100, 200 and 500.
  for (double decade = 1; decade <= high * 10; decade *= 10)
    for (double step : {1.0, 2.0, 5.0}) {
      const double p = decade * step;
      if (p < low || p > high) continue;
      const int x = x_of(p);
      canvas.MoveTo(x, strip);
      canvas.LineTo(x, strip + 5);
      const std::string label = pendrel::StrFormat("%g", p);
      // Shifted left by half its width, so the label is centred under its tick.
      canvas.TextOut(x - canvas.TextWidth(label) / 2, strip + 7, label);
    }
  const std::string unit = "bars";
  canvas.TextOut(area.Right - canvas.TextWidth(unit), h - canvas.TextHeight(unit) - 2, unit);
}

namespace pendrel {

// Counts the top-level windows of this class that are neither closing nor released. showEvent uses
// the result to number a new window's title.
int OpenTurboCyclesWindows() {
  int count = 0;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* window = qobject_cast<TTTPD_Turbo_Spectrum10*>(widget);
    if (window != nullptr && window->Tag != kModelWindowClosingTag && !window->Released()) ++count;
  }
  return count;
}

// Ties the class name to a factory, so the window can be created by name. It has to run before the
// first such request.
void RegisterTurboCyclesWindow() {
  RegisterWindowClass(TTTPD_Turbo_Spectrum10::kClassName,
                      [](QWidget* parent) { return new TTTPD_Turbo_Spectrum10(parent); });
}

}  // namespace pendrel
