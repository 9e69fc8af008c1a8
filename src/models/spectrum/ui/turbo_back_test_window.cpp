/*
 * Runs back tests of turbo cycles models over a price history, and lists, filters, saves and
 * reopens the resulting records; a second dialog picks models from a library file. The scenario
 * controls are read into a TTurboScenario, a TTurboBackTest fills records from it, and these move
 * into Results, which the other pages work on. List lines point into Results by index, so the list
 * is refilled after sorting. Long work stays on the calling thread and processes messages from its
 * callbacks; running_ marks a back test in progress. A chosen record reaches the receiver through
 * CurrentTurboModel() and a message.
 */
#include "models/spectrum/ui/turbo_back_test_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/math/uniform_random.h"
#include "foundation/program/main_window_controls.h"
#include "foundation/text/angle_text.h"
#include "foundation/ui/num_input.h"
#include "models/spectrum/turbo_cycles/turbo_cycles_model.h"
#include "models/spectrum/turbo_spectrum.h"
#include "models/spectrum/ui/side_window_parts.h"
#include "models/spectrum/ui/turbo_window_parts.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/ui/form_parts.h"

namespace platform = pendrel::platform;
using pendrel::TBT_Info;

namespace {

constexpr char kScenarioSection[] = "CONTROLS";
constexpr int kViewerHeight = 400;

// With `upper` set, typed text is turned to capitals. textEdited reports the user's typing and not
// setText, so the handler does not set itself off. For the same reason text loaded from a scenario
// file is not converted here, and Scenario() converts it again.
QLineEdit* Edit(QWidget* parent, const char* name, const char* text, bool upper = false) {
  auto* edit = new QLineEdit(text, parent);
  edit->setObjectName(name);
  if (upper)
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& t) {
      if (t != t.toUpper()) edit->setText(t.toUpper());
    });
  return edit;
}

QPlainTextEdit* Memo(QWidget* parent, const char* name) {
  auto* memo = new QPlainTextEdit(parent);
  memo->setObjectName(name);
  memo->setReadOnly(true);
  return memo;
}

QProgressBar* Gauge(QWidget* parent, const char* name) {
  auto* bar = new QProgressBar(parent);
  bar->setObjectName(name);
  bar->setRange(0, 100);
  bar->setValue(0);
  return bar;
}

void SetBackground(QLabel& label, QColor color) {
  // A label does not fill its own background by default; without this the palette colour would not
  // show.
  label.setAutoFillBackground(true);
  QPalette p = label.palette();
  p.setColor(QPalette::Window, color);
  label.setPalette(p);
}

std::string WithExtension(const std::string& file, const char* extension) {
  return pendrel::ChangeFileExt(file, extension);
}

}  // namespace

// All pages are built before the default scenario is loaded, because loading writes into their
// controls. The order of the tabs is fixed: Calculate and ShowAsViewer address the pages by index,
// from 0 for the scenario to 4 for the fixed parameters.
TTTPD_Turbo_Spectrum_BT::TTTPD_Turbo_Spectrum_BT(QWidget* parent) : TQoraFontForm(parent) {
  setObjectName("TTPD_Turbo_Spectrum_BT");
  setWindowTitle("Turbo Cycles Back Testing");
  resize(720, 560);
  auto* layout = new QVBoxLayout(this);
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  layout->addWidget(PageControl1);
  PageControl1->addTab(BuildScenarioPage(), "BT");
  PageControl1->addTab(BuildResultsPage(), "Back Testing Results");
  PageControl1->addTab(BuildInversionsPage(), "Inversions");
  PageControl1->addTab(BuildStatisticPage(), "Statistic");
  PageControl1->addTab(BuildFixedPage(), "Fixed Parameters");
  const std::string scenario = Folder() + pendrel::kDefaultTurboScenario;
  if (!platform::FindFileIgnoringCase(scenario).empty()) LoadScenario(scenario);
  // Connected after the load, so the default scenario is estimated once and not again for each
  // field it fills. The results name, the storage box, the autosave count and the confirmation
  // intervals do not refresh the estimate.
  for (QLineEdit* edit : {Edit1, Edit8, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit11})
    connect(edit, &QLineEdit::textChanged, this, [this] { Estimate(); });
  for (QSpinBox* spin : {SpinEdit1, SpinEdit2, SpinEdit3})
    connect(spin, &QSpinBox::valueChanged, this, [this] { Estimate(); });
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { Estimate(); });
}

TTTPD_Turbo_Spectrum_BT::~TTTPD_Turbo_Spectrum_BT() = default;

std::string TTTPD_Turbo_Spectrum_BT::Folder() {
  return pendrel::ProgramFilePath(pendrel::kTurboBtFolder);
}

QWidget* TTTPD_Turbo_Spectrum_BT::BuildScenarioPage() {
  auto* page = new QWidget(PageControl1);
  page->setObjectName("TabSheetBT");
  auto* grid = new QGridLayout(page);
  // A default scenario supplies the starting values, so the page and the structure cannot drift
  // apart.
  const pendrel::TTurboScenario d;
  SpinEdit1 = pendrel::NamedSpin(page, "SpinEdit1", 1, 1000000, d.SampleSize);
  ComboBox1 = new QComboBox(page);
  ComboBox1->setObjectName("ComboBox1");
  // The index is cast to and from TBorderKind here and in Scenario(), so these entries have to
  // stay in the order of that type. Calculate also relies on index 1 being "Random".
  ComboBox1->addItems({"Subsequent", "Random", "One By One"});
  ComboBox1->setCurrentIndex(static_cast<int>(d.Kind));
  SpinEdit2 = pendrel::NamedSpin(page, "SpinEdit2", 100, 1000000, d.Testing);
  SpinEdit3 = pendrel::NamedSpin(page, "SpinEdit3", 0, 1000000, d.Validate);
  // The records hold 16 confirmation intervals.
  SpinEdit6 = pendrel::NamedSpin(page, "SpinEdit6", 2, TBT_Info::kBuckets, d.Intervals);
  Edit1 = Edit(page, "Edit1", d.Criteria.c_str(), true);
  Edit8 = Edit(page, "Edit8", d.Targets.c_str(), true);
  Edit2 = Edit(page, "Edit2", d.SpectrumMemories.c_str());
  Edit3 = Edit(page, "Edit3", d.SpectrumWeights.c_str());
  Edit4 = Edit(page, "Edit4", d.ForecastMemories.c_str());
  Edit5 = Edit(page, "Edit5", d.ForecastWeights.c_str());
  Edit6 = Edit(page, "Edit6", d.CycleCounts.c_str());
  Edit7 = Edit(page, "Edit7", d.Overtones.c_str());
  Edit11 = Edit(page, "Edit11", d.MaxPeriods.c_str());
  CheckBox1 = new QCheckBox("Storage", page);
  CheckBox1->setObjectName("CheckBox1");
  Edit14 = Edit(page, "Edit14", d.ResultsName.c_str());
  SpinEdit7 = pendrel::NamedSpin(page, "SpinEdit7", 1, 100, d.AutosaveEvery);
  int row = 0;
  // Adds one captioned line and moves on to the next row. `row` is captured by reference, so after
  // the last call it is the first free row, which the progress box takes.
  const auto put = [&](const char* caption, QWidget* w) {
    grid->addWidget(new QLabel(caption, page), row, 0);
    grid->addWidget(w, row, 1);
    ++row;
  };
  put("Sample Size", SpinEdit1);
  put("Kind", ComboBox1);
  put("Testing interval", SpinEdit2);
  put("Validate interval", SpinEdit3);
  put("Confirmation intervals", SpinEdit6);
  put("BT criteria", Edit1);
  put("Target (Past target/Future target)", Edit8);
  put("SM(P)", Edit2);
  put("E(P)", Edit3);
  put("SM(F)", Edit4);
  put("E(F)", Edit5);
  put("Amount dominant cycles (%X)", Edit6);
  put("Amount overtones (Ov)", Edit7);
  put("Max (%P)=", Edit11);
  grid->addWidget(CheckBox1, row++, 1);
  put("Results", Edit14);
  put("Autosave (x1000)", SpinEdit7);

  Panel1 = new QLabel(page);
  Panel1->setObjectName("Panel1");
  Panel2 = new QLabel(page);
  Panel2->setObjectName("Panel2");
  SetBackground(*Panel2, Qt::white);
  grid->addWidget(Panel1, 0, 2, 1, 2);
  grid->addWidget(Panel2, 1, 2, 1, 2);
  BitBtnCalculate = pendrel::Named(new QPushButton("Calculate", page), "BitBtnCalculate");
  BitBtnBreak = pendrel::Named(new QPushButton("Break", page), "BitBtnBreak");
  BitBtnBreak->hide();
  SpeedButtonPause = new QToolButton(page);
  SpeedButtonPause->setObjectName("SpeedButtonPause");
  SpeedButtonPause->setText("Pause");
  SpeedButtonPause->setCheckable(true);
  grid->addWidget(BitBtnCalculate, 2, 2);
  grid->addWidget(BitBtnBreak, 2, 3);
  grid->addWidget(SpeedButtonPause, 3, 3);
  BitBtnOpenScenario = pendrel::Named(new QPushButton("Open Scenario", page), "BitBtnOpenScenario");
  BitBtnSaveScenario = pendrel::Named(new QPushButton("Save Scenario", page), "BitBtnSaveScenario");
  BitBtnDefaultScenario =
      pendrel::Named(new QPushButton("Save as Default", page), "BitBtnDefaultScenario");
  BitBtnQuickSave = pendrel::Named(new QPushButton("!!!", page), "BitBtnQuickSave");
  grid->addWidget(BitBtnOpenScenario, 4, 2);
  grid->addWidget(BitBtnSaveScenario, 5, 2);
  grid->addWidget(BitBtnDefaultScenario, 6, 2);
  grid->addWidget(BitBtnQuickSave, 7, 2);
  ProgressBox = new QWidget(page);
  ProgressBox->setObjectName("ProgressBox");
  auto* progress = new QVBoxLayout(ProgressBox);
  PanelStatus = new QLabel(ProgressBox);
  PanelStatus->setObjectName("PanelStatus");
  PanelRemains = new QLabel(ProgressBox);
  PanelRemains->setObjectName("PanelRemains");
  ProgressBar1 = Gauge(ProgressBox, "ProgressBar1");
  for (QWidget* w : std::initializer_list<QWidget*>{PanelStatus, PanelRemains, ProgressBar1})
    progress->addWidget(w);
  ProgressBox->hide();
  grid->addWidget(ProgressBox, row, 0, 1, 4);
  // The controls a run disables.
  for (QWidget* w : ScenarioWidgets()) w->setProperty("Tag", 1000);

  connect(BitBtnCalculate, &QPushButton::clicked, this, [this] { Calculate(); });
  connect(BitBtnBreak, &QPushButton::clicked, this, [this] { Break(); });
  connect(BitBtnOpenScenario, &QPushButton::clicked, this, [this] {
    const auto file =
        platform::OpenFileDialog("Open Scenario", Folder(), "BT Scenario (*.spectrum_bt)");
    if (file) LoadScenario(*file);
  });
  connect(BitBtnSaveScenario, &QPushButton::clicked, this, [this] {
    const auto file =
        platform::SaveFileDialog("Save Scenario", Folder(), "BT Scenario (*.spectrum_bt)");
    // The chosen name gets the scenario extension whatever the user typed, so the open dialog's
    // filter finds the file again.
    if (file) SaveScenario(WithExtension(*file, pendrel::kTurboScenarioExtension));
  });
  connect(BitBtnDefaultScenario, &QPushButton::clicked, this,
          [this] { SaveScenario(Folder() + pendrel::kDefaultTurboScenario); });
  connect(BitBtnQuickSave, &QPushButton::clicked, this, [this] { QuickSave(); });
  return page;
}

QWidget* TTTPD_Turbo_Spectrum_BT::BuildResultsPage() {
  auto* page = new QWidget(PageControl1);
  page->setObjectName("TabSheetResults");
  auto* layout = new QVBoxLayout(page);
  auto* sort = new QHBoxLayout;
  layout->addLayout(sort);
  sort->addWidget(new QLabel("Sort by", page));
  ComboBoxSort = new QComboBox(page);
  ComboBoxSort->setObjectName("ComboBoxSort");
  // The index is cast to TTurboSortKey in Sort, so the entries have to stay in the order of that
  // type.
  ComboBoxSort->addItems({"Testing", "Testing+Validate", "Intervals"});
  sort->addWidget(ComboBoxSort);
  BitBtnSort = pendrel::Named(new QPushButton("Ok", page), "BitBtnSort");
  sort->addWidget(BitBtnSort);
  sort->addWidget(new QLabel("Key Word", page));
  EditKeyWord = Edit(page, "EditKeyWord", "");
  sort->addWidget(EditKeyWord);
  sort->addWidget(new QLabel("Critical effect %", page));
  NumInpEffect = pendrel::TurboNumberBox(page, "NumInpEffect", 0, 100, 0, 2);
  sort->addWidget(NumInpEffect);
  BitBtnFilter = pendrel::Named(new QPushButton("OK", page), "BitBtnFilter");
  sort->addWidget(BitBtnFilter);
  PanelCount = new QLabel(page);
  PanelCount->setObjectName("PanelCount");
  SetBackground(*PanelCount, Qt::yellow);
  sort->addWidget(PanelCount);
  ProgressBar2 = Gauge(page, "ProgressBar2");
  layout->addWidget(ProgressBar2);
  auto* lists = new QHBoxLayout;
  layout->addLayout(lists, 1);
  ListBox1 = new QListWidget(page);
  ListBox1->setObjectName("ListBox1");
  lists->addWidget(ListBox1, 3);
  auto* intervals = new QVBoxLayout;
  lists->addLayout(intervals, 1);
  intervals->addWidget(new QLabel("Intervals confirmation", page));
  MemoIntervals = Memo(page, "MemoIntervals");
  intervals->addWidget(MemoIntervals);
  BitBtnClear1 = pendrel::Named(new QPushButton("Cl", page), "BitBtnClear1");
  intervals->addWidget(BitBtnClear1);
  auto* files = new QHBoxLayout;
  layout->addLayout(files);
  BitBtnClear2 = pendrel::Named(new QPushButton("Cl", page), "BitBtnClear2");
  BitBtnSave = pendrel::Named(new QPushButton("Save", page), "BitBtnSave");
  BitBtnSaveFiltered = pendrel::Named(new QPushButton("Save Listed", page), "BitBtnSaveFiltered");
  BitBtnOpen = pendrel::Named(new QPushButton("Open", page), "BitBtnOpen");
  BitBtnSetModel = pendrel::Named(new QPushButton("Set Model", page), "BitBtnSetModel");
  // Hidden until ShowAsViewer shows it, since setting a model is offered when the window was
  // opened as a viewer.
  BitBtnSetModel->hide();
  EditInstrument = Edit(page, "EditInstrument", "");
  EditBar = Edit(page, "EditBar", "");
  EditHorizon = Edit(page, "EditHorizon", "");
  BitBtnToLibrary = pendrel::Named(new QPushButton("->", page), "BitBtnToLibrary");
  BitBtnClose = pendrel::Named(new QPushButton("Close", page), "BitBtnClose");
  for (QWidget* w : std::initializer_list<QWidget*>{BitBtnClear2, BitBtnSave, BitBtnSaveFiltered,
                                                    BitBtnOpen, BitBtnSetModel})
    files->addWidget(w);
  files->addWidget(new QLabel("Instrument", page));
  files->addWidget(EditInstrument);
  files->addWidget(new QLabel("Bar", page));
  files->addWidget(EditBar);
  files->addWidget(new QLabel("Horizon", page));
  files->addWidget(EditHorizon);
  files->addWidget(BitBtnToLibrary);
  files->addWidget(BitBtnClose);

  connect(BitBtnSort, &QPushButton::clicked, this, [this] { Sort(false); });
  connect(BitBtnFilter, &QPushButton::clicked, this, [this] { FillResultList(); });
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int row) { ShowIntervals(row); });
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] {
    // isHidden() asks whether the button itself was hidden. It does not depend on the window or
    // the page being on screen, so it serves as the test for viewer mode.
    if (!BitBtnSetModel->isHidden()) SetModel();
  });
  connect(BitBtnClear1, &QPushButton::clicked, this, [this] { MemoIntervals->clear(); });
  // Empties the display and leaves Results alone. "Save" still writes all records afterwards,
  // while "Save Listed" goes by the lines in the list.
  connect(BitBtnClear2, &QPushButton::clicked, this, [this] { ListBox1->clear(); });
  // The handlers below capture this lambda by value, because the local is gone once the page is
  // built. Its own capture is the window, which outlives the buttons.
  const auto save = [this](bool filtered) {
    const auto file = platform::SaveFileDialog("Save Results", Folder(),
                                               "BT PD Spectrumresults (*.spectrum_results)");
    if (file) SaveResults(WithExtension(*file, pendrel::kTurboResultsExtension), filtered);
  };
  connect(BitBtnSave, &QPushButton::clicked, this, [save] { save(false); });
  connect(BitBtnSaveFiltered, &QPushButton::clicked, this, [save] { save(true); });
  connect(BitBtnOpen, &QPushButton::clicked, this, [this] {
    const auto file = platform::OpenFileDialog("Open Results", Folder(),
                                               "BT PD Spectrumresults (*.spectrum_results)");
    if (file) OpenResults(*file);
  });
  connect(BitBtnSetModel, &QPushButton::clicked, this, [this] { SetModel(); });
  connect(BitBtnToLibrary, &QPushButton::clicked, this, [this] { ToLibrary(); });
  connect(BitBtnClose, &QPushButton::clicked, this, [this] { close(); });
  return page;
}

QWidget* TTTPD_Turbo_Spectrum_BT::BuildInversionsPage() {
  auto* page = new QWidget(PageControl1);
  page->setObjectName("TabSheetInversions");
  auto* layout = new QVBoxLayout(page);
  auto* row = new QHBoxLayout;
  layout->addLayout(row);
  row->addWidget(new QLabel("Memory", page));
  SpinEditMemory = pendrel::NamedSpin(page, "SpinEditMemory", 2, 1000, 10);
  row->addWidget(SpinEditMemory);
  BitBtnInversions = pendrel::Named(new QPushButton("Calculate", page), "BitBtnInversions");
  BitBtnInversionsBreak = pendrel::Named(new QPushButton("Break", page), "BitBtnInversionsBreak");
  row->addWidget(BitBtnInversions);
  row->addWidget(BitBtnInversionsBreak);
  ProgressBar3 = Gauge(page, "ProgressBar3");
  layout->addWidget(ProgressBar3);
  MemoInversions = Memo(page, "MemoInversions");
  layout->addWidget(MemoInversions, 1);
  connect(BitBtnInversions, &QPushButton::clicked, this, [this] { CalculateInversions(); });
  // Sets a flag and nothing more. CalculateInversions tests it before the next record, so the
  // record being evaluated is still completed.
  connect(BitBtnInversionsBreak, &QPushButton::clicked, this, [this] { inversions_break_ = true; });
  return page;
}

QWidget* TTTPD_Turbo_Spectrum_BT::BuildStatisticPage() {
  auto* page = new QWidget(PageControl1);
  page->setObjectName("TabSheetStatistic");
  auto* layout = new QVBoxLayout(page);
  auto* row = new QHBoxLayout;
  layout->addLayout(row);
  row->addWidget(new QLabel("Critical Effect=", page));
  NumInpCriticalEffect = pendrel::TurboNumberBox(page, "NumInpCriticalEffect", 0, 100, 51, 2);
  row->addWidget(NumInpCriticalEffect);
  row->addWidget(new QLabel("Horizon=", page));
  EditStatHorizon = Edit(page, "EditStatHorizon", "6CD");
  row->addWidget(EditStatHorizon);
  BitBtnStatistic = pendrel::Named(new QPushButton("Calculate", page), "BitBtnStatistic");
  row->addWidget(BitBtnStatistic);
  MemoStatistic = Memo(page, "MemoStatistic");
  layout->addWidget(MemoStatistic, 1);
  connect(BitBtnStatistic, &QPushButton::clicked, this, [this] { CalculateStatistic(); });
  return page;
}

QWidget* TTTPD_Turbo_Spectrum_BT::BuildFixedPage() {
  auto* page = new QWidget(PageControl1);
  page->setObjectName("TabSheetFixed");
  auto* grid = new QGridLayout(page);
  // The boxes start with the defaults of TTurboSettings. showEvent replaces them with the settings
  // in force, and edits take effect when "OK" stores them.
  const pendrel::TTurboSettings d;
  NumInp3 = pendrel::TurboNumberBox(page, "NumInp3", 2, 100, d.TurboSpectrumMinPeriod, 2);
  NumInp4 = pendrel::TurboNumberBox(page, "NumInp4", 2, 100, d.TurboHarmonicMinPeriod, 2);
  NumInp5 = pendrel::TurboNumberBox(page, "NumInp5", 2, 100, d.TurboHistoryDivMaxPeriod, 2);
  SpinEdit8 = pendrel::NamedSpin(page, "SpinEdit8", 0, 100, d.TurboSmoothPeriod);
  SpinEdit9 = pendrel::NamedSpin(page, "SpinEdit9", 3, 100, d.TurboExtractionWidth);
  SpinEdit10 = pendrel::NamedSpin(page, "SpinEdit10", 10, 10000, d.TurboGridSteps);
  int row = 0;
  for (auto [caption, w] : std::initializer_list<std::pair<const char*, QWidget*>>{
           {"Spectrum Min Period", NumInp3},
           {"Napquest", NumInp4},
           {"AvailableHistory_Div_MaxPeriod", NumInp5},
           {"Smooth", SpinEdit8},
           {"Extraction", SpinEdit9},
           {"Quality", SpinEdit10}}) {
    grid->addWidget(new QLabel(caption, page), row, 0);
    grid->addWidget(w, row, 1);
    ++row;
  }
  BitBtnFixed = pendrel::Named(new QPushButton("OK", page), "BitBtnFixed");
  grid->addWidget(BitBtnFixed, row, 1);
  grid->setRowStretch(row + 1, 1);
  connect(BitBtnFixed, &QPushButton::clicked, this, [this] { StoreFixedParameters(); });
  return page;
}

// The controls whose values a scenario file keeps, used for both writing and reading. The storage
// box and the autosave count are not among them, so loading a scenario leaves these two as they
// are.
std::vector<QObject*> TTTPD_Turbo_Spectrum_BT::ScenarioControls() const {
  return {SpinEdit1, ComboBox1, SpinEdit2, SpinEdit3, Edit1,     Edit8,  Edit2, Edit3,
          Edit4,     Edit5,     Edit6,     Edit7,     SpinEdit6, Edit11, Edit14};
}

// The controls that Calculate disables for the length of a run and enables again afterwards. Break
// and Pause are left out, because the user needs them during the run.
std::vector<QWidget*> TTTPD_Turbo_Spectrum_BT::ScenarioWidgets() const {
  return {SpinEdit1,
          ComboBox1,
          SpinEdit2,
          SpinEdit3,
          SpinEdit6,
          Edit1,
          Edit8,
          Edit2,
          Edit3,
          Edit4,
          Edit5,
          Edit6,
          Edit7,
          Edit11,
          CheckBox1,
          Edit14,
          SpinEdit7,
          BitBtnCalculate,
          BitBtnOpenScenario,
          BitBtnSaveScenario,
          BitBtnDefaultScenario};
}

// Takes a snapshot of the controls. A run gets this copy and does not read the scenario fields
// again.
pendrel::TTurboScenario TTTPD_Turbo_Spectrum_BT::Scenario() const {
  pendrel::TTurboScenario s;
  s.SampleSize = SpinEdit1->value();
  // A combo box without a selection reports -1, which is taken as the first kind.
  s.Kind = static_cast<pendrel::TBorderKind>(std::max(ComboBox1->currentIndex(), 0));
  s.Testing = SpinEdit2->value();
  s.Validate = SpinEdit3->value();
  s.Intervals = SpinEdit6->value();
  // Repeated here because a scenario file or a default text does not pass through the capitalising
  // handler of the field.
  s.Criteria = platform::FromQt(Edit1->text().toUpper());
  s.Targets = platform::FromQt(Edit8->text().toUpper());
  s.SpectrumMemories = platform::FromQt(Edit2->text());
  s.SpectrumWeights = platform::FromQt(Edit3->text());
  s.ForecastMemories = platform::FromQt(Edit4->text());
  s.ForecastWeights = platform::FromQt(Edit5->text());
  s.CycleCounts = platform::FromQt(Edit6->text());
  s.Overtones = platform::FromQt(Edit7->text());
  s.MaxPeriods = platform::FromQt(Edit11->text());
  s.Storage = CheckBox1->isChecked();
  s.ResultsName = platform::FromQtPath(Edit14->text());
  s.AutosaveEvery = SpinEdit7->value();
  return s;
}

// Recomputes the two panels from the controls. Without a history the bar count is passed as -1 and
// the second panel stays white; it turns red when a history is set and the estimate reports it as
// too short.
void TTTPD_Turbo_Spectrum_BT::Estimate() {
  const pendrel::TTurboEstimate e =
      pendrel::EstimateTurboScenario(Scenario(), History != nullptr ? History->BarCount() : -1);
  Panel1->setText(platform::ToQt(e.ModelsText));
  Panel2->setText(platform::ToQt(e.BarsText));
  SetBackground(*Panel2, History != nullptr && e.Short ? QColor(Qt::red) : QColor(Qt::white));
}

void TTTPD_Turbo_Spectrum_BT::TakeHandOver(const pendrel::TWindowHandOver& hand_over) {
  // Keeps a pointer into the bar table, so the table has to outlive the window's use of it. A
  // hand-over without a table leaves the present history in place.
  if (hand_over.Links.BarTable != nullptr) History = &hand_over.Links.BarTable->History();
}

// The history may have been handed over after the constructor's estimate, so it is made again
// here. Fixed parameters typed but not stored are replaced by the settings in force.
void TTTPD_Turbo_Spectrum_BT::showEvent(QShowEvent* event) {
  TQoraFontForm::showEvent(event);
  ShowFixedParameters();
  Estimate();
}

// Progress processes messages during a run, so a click on the close button can arrive in the
// middle of Calculate. Where WA_DeleteOnClose is set, accepting it would schedule the window's
// deletion while Calculate is still on the call stack.
void TTTPD_Turbo_Spectrum_BT::closeEvent(QCloseEvent* event) {
  // The run works on the records and the history this window holds.
  if (running_) {
    platform::ShowMessage("You should press \"Break\" before colse!");
    event->ignore();
    return;
  }
  TQoraFontForm::closeEvent(event);
}

// Called by the run between its steps: shows the progress, lets the window react, and returns
// false to stop the run once break_ is set.
bool TTTPD_Turbo_Spectrum_BT::Progress(const pendrel::TTurboProgress& p) {
  std::string moment;
  // A moment of 1e10 or more is not formatted; the text after "LBC=" then stays empty.
  if (History != nullptr && p.BorderMoment < 1e10)
    History->FormatTime(0, false, p.BorderMoment, false, moment);
  PanelStatus->setText(platform::ToQt(std::to_string(p.Borders) + " LBC analyzed " +
                                      std::to_string(p.Lines) +
                                      " projection lines analyzed LBC=" + moment));
  // With 250 of 1000 borders done the bar shows 25. An empty total shows 0 and avoids a division
  // by zero.
  ProgressBar1->setValue(p.Total > 0 ? static_cast<int>(100 * p.Borders / p.Total) : 0);
  const double seconds = static_cast<double>(clock_.elapsed()) / 1000;
  if (seconds > 0 && p.Borders > 0) {
    // The time per finished border is projected onto the rest and converted from seconds to days.
    // With 200 of 1000 borders done in 60 seconds, 800 * 60 / 200 gives 240 seconds, or about
    // 0.0028 days. The test above keeps both divisors, the finished borders and the seconds, above
    // zero.
    const double remaining_days =
        static_cast<double>(p.Total - p.Borders) * seconds / static_cast<double>(p.Borders) / 86400;
    PanelRemains->setText(platform::ToQt(
        pendrel::PeriodToStr(0, static_cast<long double>(remaining_days)) + " remains ; speed=" +
        std::to_string(std::lround(static_cast<double>(p.Lines) / seconds)) + " lines/sec"));
  }
  pendrel::ProcessPendingMessages();
  // Pause holds the run inside this callback. Events are still served, so releasing the button or
  // breaking the run ends the wait.
  while (SpeedButtonPause->isChecked() && !break_)
    for (int i = 0; i < 4; ++i) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  return !break_;
}

// Runs the scenario from start to end before it returns. A second call during a run, or a call
// without a history, does nothing.
void TTTPD_Turbo_Spectrum_BT::Calculate() {
  if (running_ || History == nullptr) return;
  // Set before anything that processes messages, since closing, opening results and storing the
  // fixed parameters all depend on it.
  running_ = true;
  // A break left over from the previous run would otherwise stop this one at its first progress
  // report.
  break_ = false;
  BitBtnBreak->show();
  ProgressBox->show();
  ListBox1->clear();
  MemoInversions->clear();
  BitBtnOpen->setEnabled(false);
  for (QWidget* w : ScenarioWidgets()) w->setEnabled(false);
  pendrel::TTurboBackTest run(*History, Scenario());
  const bool prepared = run.Prepare();
  pendrel::TUniformRandom random;
  // The seed is the low 32 bits of the clock in milliseconds. It wraps after about 49.7 days, so
  // runs started at different moments normally get different seeds.
  random.Seed(static_cast<std::uint32_t>(QDateTime::currentMSecsSinceEpoch()));
  clock_.start();
  if (prepared) {
    // The first callback reports progress and can stop the run. The second is the autosave, which
    // has to read run.Records because Results receives them after Run has returned.
    run.Run(
        random, [this](const pendrel::TTurboProgress& p) { return Progress(p); },
        [this, &run] {
          // The records the run fills are saved as they stand.
          pendrel::SaveTurboResults(
              Folder() + platform::FromQtPath(Edit14->text()) + pendrel::kTurboResultsExtension,
              run.Records);
        });
    // Done whether the run finished or was broken off, so the records gathered until then are
    // kept. When Prepare fails this is skipped and the earlier Results stay.
    Results = std::move(run.Records);
  }
  // Sorting processes messages too, which is why running_ is still set here.
  Sort(true);
  for (QWidget* w : ScenarioWidgets()) w->setEnabled(true);
  BitBtnOpen->setEnabled(true);
  BitBtnBreak->hide();
  ProgressBox->hide();
  // Index 2 is the "Inversions" page. It is unavailable after a run with index 1, "Random".
  PageControl1->setTabEnabled(2, ComboBox1->currentIndex() != 1);
  running_ = false;
  QuickSave();
}

// Orders Results by the chosen key and refills the list. With `recompute` the records first update
// their derived values, as needed after a run; records read from a file are sorted as they were
// loaded.
void TTTPD_Turbo_Spectrum_BT::Sort(bool recompute) {
  if (Results.empty()) return;
  if (recompute)
    for (const auto& r : Results) r->Recalculate();
  const auto count = static_cast<std::int32_t>(Results.size());
  pendrel::SortTurboRecords(
      Results, static_cast<pendrel::TTurboSortKey>(std::max(ComboBoxSort->currentIndex(), 0)),
      [this, count](std::int32_t pass) {
        // The bar assumes count / 2 + 1 passes: with 10 records the divisor is 6, so pass 3 shows
        // 50. With five records or fewer it is not moved.
        if (count > 5) ProgressBar2->setValue(pass * 100 / (count / 2 + 1));
        pendrel::ProcessPendingMessages();
      });
  ProgressBar2->setValue(0);
  FillResultList();
}

// Lists the records that pass the key word and the critical effect. Results itself is not
// filtered, so clearing the conditions and filling again brings the other records back.
void TTTPD_Turbo_Spectrum_BT::FillResultList() {
  ListBox1->clear();
  const std::string key = platform::FromQt(EditKeyWord->text());
  const double effect = NumInpEffect->Value();
  int listed = 0;
  for (std::size_t i = 0; i < Results.size(); ++i) {
    if (!pendrel::TurboRecordShown(*Results[i], key, effect)) continue;
    auto* item = new QListWidgetItem(platform::ToQt(Results[i]->ResultText()), ListBox1);
    // The filter leaves gaps, so a line's row is not its index in Results. If records 0 and 2
    // pass, rows 0 and 1 carry the values 0 and 2. RecordOfLine reads this value.
    item->setData(Qt::UserRole, static_cast<int>(i));
    PanelCount->setText(QString::number(++listed));
  }
  // Needed when no record passes, because the loop updates the count at a match.
  PanelCount->setText(QString::number(listed));
}

// Turns a list line into its record, or null when the line or the index kept in it is out of
// range. Results keeps ownership, so the pointer must not be held across a change of Results.
TBT_Info* TTTPD_Turbo_Spectrum_BT::RecordOfLine(int line) const {
  if (line < 0 || line >= ListBox1->count()) return nullptr;
  const int i = ListBox1->item(line)->data(Qt::UserRole).toInt();
  return i >= 0 && i < static_cast<int>(Results.size()) ? Results[static_cast<std::size_t>(i)].get()
                                                        : nullptr;
}

// Clearing the list makes the current row -1. No record is found for it, and the memo keeps its
// last text.
void TTTPD_Turbo_Spectrum_BT::ShowIntervals(int line) {
  const TBT_Info* r = RecordOfLine(line);
  if (r == nullptr) return;
  std::vector<std::string> lines;
  r->BucketLines(lines);
  MemoIntervals->clear();
  for (const std::string& text : lines) MemoIntervals->appendPlainText(platform::ToQt(text));
}

// Writes all records or the listed ones. A full save also writes the scenario beside the results
// under the same name with the scenario extension; a filtered save does not.
bool TTTPD_Turbo_Spectrum_BT::SaveResults(const std::string& file, bool filtered_only) {
  // Declared outside the branch because `records` may point to it until the file is written.
  std::vector<std::unique_ptr<TBT_Info>> listed;
  const std::vector<std::unique_ptr<TBT_Info>>* records = &Results;
  if (filtered_only) {
    // Copies through the record's own line, so the kept results stay as
    // they are.
    for (int line = 0; line < ListBox1->count(); ++line)
      if (const TBT_Info* r = RecordOfLine(line))
        if (auto copy = TBT_Info::CreateFromText(r->Tag, r->ToText()))
          listed.push_back(std::move(copy));
    records = &listed;
  }
  // Creates the program's own folder if it does not exist yet. A path chosen elsewhere in the
  // dialog has to exist already.
  QDir().mkpath(platform::ToQt(Folder()));
  const bool ok = pendrel::SaveTurboResults(file, *records);
  if (ok && !filtered_only) SaveScenario(WithExtension(file, pendrel::kTurboScenarioExtension));
  PanelCount->setText(QString::number(records->size()) + " models written");
  if (!ok) platform::ShowMessage("The results could not be written to " + file);
  return ok;
}

// Replaces the current records, which is refused during a run. The list is then sorted by the key
// selected at the moment.
void TTTPD_Turbo_Spectrum_BT::OpenResults(const std::string& file) {
  if (running_) return;
  Results = pendrel::LoadTurboResults(file);
  PanelCount->setText(QString::number(Results.size()) + " models read");
  Sort(false);
}

// Uses the same path as the autosave in Calculate, so the save at the end of a run overwrites the
// last autosave with the sorted records.
void TTTPD_Turbo_Spectrum_BT::QuickSave() {
  SaveResults(Folder() + platform::FromQtPath(Edit14->text()) + pendrel::kTurboResultsExtension,
              false);
}

bool TTTPD_Turbo_Spectrum_BT::SaveScenario(const std::string& file) {
  QDir().mkpath(platform::ToQt(Folder()));
  pendrel::TSpecIniFile ini(file);
  ini.WriteControls(kScenarioSection, ScenarioControls());
  return ini.UpdateFile();
}

void TTTPD_Turbo_Spectrum_BT::LoadScenario(const std::string& file) {
  pendrel::TSpecIniFile ini(file);
  ini.ReadControls(kScenarioSection, ScenarioControls());
  // Called explicitly because the constructor loads the default scenario before the change
  // handlers are connected.
  Estimate();
}

// Makes the selected record's parameters the current turbo model and then notifies the receiver.
// The message carries no data, so the model has to be stored first. If the receiver is null or not
// a TForm, the model is still set and no message is sent.
void TTTPD_Turbo_Spectrum_BT::SetModel() {
  const TBT_Info* r = RecordOfLine(ListBox1->currentRow());
  if (r == nullptr) return;
  pendrel::CurrentTurboModel() = r->Params;
  if (auto* form = qobject_cast<TForm*>(Receiver.data()))
    platform::SendUserMessage(form, pendrel::kSetTurboModelMessage, 0, 0);
}

// Appends the selected record to the library file with the three labels typed by the user. The
// record goes in as its own text, from which the library dialog recreates it through
// CreateFromText.
bool TTTPD_Turbo_Spectrum_BT::ToLibrary() {
  const TBT_Info* r = RecordOfLine(ListBox1->currentRow());
  if (r == nullptr) return false;
  QDir().mkpath(platform::ToQt(Folder()));
  const std::string file = Folder() + pendrel::kTurboLibraryFile;
  const bool ok = pendrel::AppendTurboLibrary(
      file, {platform::FromQt(EditInstrument->text()), platform::FromQt(EditBar->text()),
             platform::FromQt(EditHorizon->text()), r->ToText()});
  if (!ok) platform::ShowMessage("The models library could not be written: " + file);
  return ok;
}

void TTTPD_Turbo_Spectrum_BT::CalculateStatistic() {
  MemoStatistic->clear();
  for (const std::string& line : pendrel::TurboParameterStatistics(
           Results, NumInpCriticalEffect->Value(), platform::FromQt(EditStatHorizon->text())))
    MemoStatistic->appendPlainText(platform::ToQt(line));
}

// Evaluates the records one after another with the chosen memory and prints each result as it is
// ready. The evaluation works on the records in Results themselves, not on copies.
void TTTPD_Turbo_Spectrum_BT::CalculateInversions() {
  if (running_) return;
  inversions_break_ = false;
  MemoInversions->clear();
  const auto count = static_cast<int>(Results.size());
  for (int i = 0; i < count && !inversions_break_; ++i) {
    TBT_Info& r = *Results[static_cast<std::size_t>(i)];
    r.EvaluateInversions(SpinEditMemory->value());
    MemoInversions->appendPlainText(platform::ToQt(r.ResultText()));
    // Counts the record just finished: with three records the bar shows 33, 66 and 100.
    ProgressBar3->setValue(count > 0 ? (i + 1) * 100 / count : 0);
    pendrel::ProcessPendingMessages();
  }
}

// Reads the settings shared with the other turbo windows, so changes made elsewhere appear at the
// next show.
void TTTPD_Turbo_Spectrum_BT::ShowFixedParameters() {
  const pendrel::TTurboSettings& s = pendrel::TurboSettings();
  NumInp3->SetValue(s.TurboSpectrumMinPeriod);
  NumInp4->SetValue(s.TurboHarmonicMinPeriod);
  NumInp5->SetValue(s.TurboHistoryDivMaxPeriod);
  SpinEdit8->setValue(s.TurboSmoothPeriod);
  SpinEdit9->setValue(s.TurboExtractionWidth);
  SpinEdit10->setValue(s.TurboGridSteps);
}

void TTTPD_Turbo_Spectrum_BT::StoreFixedParameters() {
  // Settings every turbo window reads at its next recomputation; not while
  // a run reads them.
  if (running_) return;
  pendrel::TTurboSettings& s = pendrel::TurboSettings();
  s.TurboSpectrumMinPeriod = NumInp3->Value();
  s.TurboHarmonicMinPeriod = NumInp4->Value();
  s.TurboHistoryDivMaxPeriod = NumInp5->Value();
  s.TurboSmoothPeriod = SpinEdit8->value();
  s.TurboExtractionWidth = SpinEdit9->value();
  s.TurboGridSteps = SpinEdit10->value();
}

// Reduces the window to the results page and offers "Set Model". The results page is selected
// before the others are hidden, so the current page is one that stays visible.
void TTTPD_Turbo_Spectrum_BT::ShowAsViewer() {
  PageControl1->setCurrentIndex(1);
  for (int page : {0, 2, 3, 4}) {
    PageControl1->setTabVisible(page, false);
    // A hidden page does not hold the window to its size.
    PageControl1->widget(page)->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  }
  BitBtnSetModel->show();
  resize(width(), kViewerHeight);
}

// ---- the models library

TTTPD_Turbo_Models::TTTPD_Turbo_Models(QWidget* parent) : TQoraFontForm(parent) {
  setObjectName("TTPD_Turbo_Models");
  setWindowTitle("Turbo Cycles Models Library");
  resize(640, 420);
  auto* layout = new QVBoxLayout(this);
  Models = new QTableWidget(this);
  Models->setObjectName("Models");
  Models->setColumnCount(3);
  Models->setHorizontalHeaderLabels({"Instrument", "Bar", "Forecast Horizon"});
  Models->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Models->setSelectionBehavior(QAbstractItemView::SelectRows);
  layout->addWidget(Models, 1);
  auto* details = new QHBoxLayout;
  layout->addWidget(new QLabel("Details", this));
  layout->addLayout(details, 1);
  MemoDescription = Memo(this, "MemoDescription");
  MemoIntervals = Memo(this, "MemoIntervals");
  details->addWidget(MemoDescription, 2);
  details->addWidget(MemoIntervals, 1);
  // Fills in the two button pointers, so the lines that use them have to follow it.
  pendrel::AddOkCancelRow(*this, *layout, BitBtnOK, BitBtnCancel);
  BitBtnOK->setObjectName("BitBtnOK");
  BitBtnCancel->setObjectName("BitBtnCancel");
  BitBtnOK->setEnabled(false);
  connect(Models, &QTableWidget::cellClicked, this, [this](int row, int) { ShowEntry(row); });
}

// Table row i stands for Entries[i]. ShowEntry uses the row as an index, so the table must not be
// sorted on its own. An empty library hides the table.
void TTTPD_Turbo_Models::Load(const std::string& file) {
  Entries = pendrel::ReadTurboLibrary(file);
  Models->setRowCount(static_cast<int>(Entries.size()));
  for (std::size_t i = 0; i < Entries.size(); ++i) {
    const pendrel::TTurboLibraryEntry& e = Entries[i];
    const std::string cells[] = {e.Instrument, e.Bar, e.Horizon};
    for (int c = 0; c < 3; ++c)
      Models->setItem(static_cast<int>(i), c,
                      new QTableWidgetItem(platform::ToQt(cells[static_cast<std::size_t>(c)])));
  }
  Models->setVisible(!Entries.empty());
}

void TTTPD_Turbo_Models::ShowEntry(int row) {
  if (row < 0 || row >= static_cast<int>(Entries.size())) return;
  // The choice is recorded before the record is parsed. An entry whose text cannot be read leaves
  // both memos empty, and ShowTurboModels returns false if it is confirmed.
  chosen_ = row;
  BitBtnOK->setEnabled(true);
  MemoDescription->clear();
  MemoIntervals->clear();
  const auto record = TBT_Info::CreateFromText(0, Entries[static_cast<std::size_t>(row)].Record);
  if (record == nullptr) return;
  MemoDescription->setPlainText(platform::ToQt(record->ResultText()));
  std::vector<std::string> lines;
  record->BucketLines(lines);
  for (const std::string& line : lines) MemoIntervals->appendPlainText(platform::ToQt(line));
}

namespace pendrel {

// Opens the window for viewing and choosing results. It has no parent and deletes itself when
// closed, so the returned pointer is valid until then. The history is stored by address and has to
// outlive the window.
TTTPD_Turbo_Spectrum_BT* OpenTurboCyclesBT(const TTime_Set& history, QWidget* receiver) {
  auto* window = new TTTPD_Turbo_Spectrum_BT;
  window->setAttribute(Qt::WA_DeleteOnClose);
  // Set before the show, because showEvent makes an estimate from the history.
  window->History = &history;
  window->Receiver = receiver;
  window->ShowAsViewer();
  window->show();
  // After the show, which gives a window its kept size.
  window->resize(window->width(), kViewerHeight);
  return window;
}

// A window created this way shows all its pages and starts without a history. Calculate does
// nothing until TakeHandOver provides one.
void RegisterTurboBackTestWindow() {
  RegisterWindowClass(TTTPD_Turbo_Spectrum_BT::kClassName, [](QWidget* parent) {
    auto* window = new TTTPD_Turbo_Spectrum_BT(parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    return window;
  });
}

// Lets the user pick a model from the library and makes it the current one. False is returned,
// with the current model untouched, when the file is not found, the dialog is cancelled, nothing
// was chosen or the record cannot be read. As in SetModel, the parameters are stored before the
// receiver is told.
bool ShowTurboModels(const std::string& file, QWidget* receiver) {
  const std::string found = platform::FindFileIgnoringCase(file);
  if (found.empty()) return false;
  TTTPD_Turbo_Models dialog;
  dialog.Load(found);
  if (platform::ExecModal(dialog) != platform::mrOk || dialog.Chosen() < 0) return false;
  const auto record =
      TBT_Info::CreateFromText(0, dialog.Entries[static_cast<std::size_t>(dialog.Chosen())].Record);
  if (record == nullptr) return false;
  CurrentTurboModel() = record->Params;
  if (auto* form = qobject_cast<TForm*>(receiver))
    platform::SendUserMessage(form, kSetTurboModelMessage, 0, 0);
  return true;
}

}  // namespace pendrel
