/*
 * Builds the turning points window and runs its work in three stages: gathering events, evaluating
 * them at the bars, and testing them against the zigzag. Events come in from files, the chooser,
 * the single event editor or the builders, and changes of the list end in ListChanged, which drops
 * the statistics and clears Calculated. BitBtn1Click turns Events into EventBits, then
 * ComputeStatistics turns the bits and a fresh zigzag into Stats, the two list boxes,
 * SignificantEvents and Indicator. DrawProjection and BitBtn5Click only read Indicator. Two flags
 * guard the state: Busy turns commands away while messages are pumped during the evaluation, and
 * Calculated says whether EventBits match Events.
 */
#include "models/planetary/ui/turning_points_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>

#include "astro_events/per_bar/dynamic_table.h"
#include "events/definitions/event_templates.h"
#include "events/names/event_display_names.h"
#include "events/records/event_kind.h"
#include "figures/ui/line_style_edit.h"
#include "foundation/files/program_files.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/main_window_controls.h"
#include "foundation/text/short_string.h"
#include "foundation/ui/named_controls.h"
#include "foundation/ui/num_input.h"
#include "models/planetary/ui/aspects_builder_window.h"
#include "models/planetary/ui/terms_builder_window.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/glyph_font.h"
#include "platform/os.h"
#include "platform/shape.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/indicators/indicator_memory.h"
#include "price/series/temp_array.h"
#include "price/ui/filtered_wave.h"
#include "shell/criteria_sources.h"
#include "shell/lbc_profile.h"
#include "shell/notifications.h"
#include "shell/strategy_elements.h"
#include "shell/ui/event_editor_hooks.h"
#include "shell/ui/strategy_element_creation.h"

namespace platform = pendrel::platform;

namespace {

// The zigzag's output form: the detrended zigzag.
constexpr std::int32_t kDetrendedZigzag = 1;
// Item parameters of an event put into the list.
constexpr double kEventWeight = 1.0;
constexpr double kKernelParameter = 2.7;
// Segments of the indicator further apart than this are still joined.
constexpr double kLargestTimeGap = 1e13;
constexpr int kEventNameMax = 255;
// Given by UpdateSummary to the sample size label and its spin box when the chosen minimum reaches
// the limit for the current mode and turning point count.
constexpr platform::TColor kWarningColor = 0x0000FF;

using pendrel::NewNamedLabel;

// Sets two palette roles because the callers pass different widgets: a label draws its text with
// WindowText, a spin box with Text.
void SetTextColor(QWidget* widget, platform::TColor color) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, platform::ToQColor(color));
  palette.setColor(QPalette::Text, platform::ToQColor(color));
  widget->setPalette(palette);
}

// Used to match file extensions whatever their case. The lambda takes unsigned char because
// std::toupper is undefined for negative values, which a plain char can hold for bytes above 127
// in a path.
std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

}  // namespace

// The vertical layout has to exist before the three Build methods run, since each of them adds to
// layout(). Their order is also the order of the rows on screen. The table is not needed here:
// what depends on it waits for showEvent.
TWWPD_Stat_TP::TWWPD_Stat_TP(QWidget* parent) : TPredictorForm(parent) {
  setObjectName("WWPD_Stat_TP");
  setWindowTitle("Turning Points Astro Indicator");
  setWindowFlag(Qt::WindowStaysOnTopHint);
  resize(kClientWidth, kClientHeight);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 0);
  layout->setSpacing(2);
  // Gives the first 'Add one Event' a valid definition to edit. Later calls start from the last
  // event that was accepted.
  LastEvent = pendrel::EventTemplates()[pendrel::EventKind::Zodiac];
  BuildToolBar();
  BuildTestControls();
  BuildLists();
}

TWWPD_Stat_TP::~TWWPD_Stat_TP() {
  // The base's destructor repaints the chart: nothing is drawn from here on.
  Indicator.Clear();
}

void TWWPD_Stat_TP::BuildToolBar() {
  auto* row = new QHBoxLayout;
  layout()->addItem(row);
  SpeedButton1 = pendrel::NewSpeedButton(this, "SpeedButton1", "+");
  SpeedButton1->setToolTip("Add Events");
  SpeedButton2 = pendrel::NewSpeedButton(this, "SpeedButton2", "New");
  SpeedButton2->setToolTip("Create List of Events");
  SpeedButton3 = pendrel::NewSpeedButton(this, "SpeedButton3", "Clear");
  SpeedButton3->setToolTip("Clear Events List");
  SpeedButton4 = pendrel::NewSpeedButton(this, "SpeedButton4", "Save");
  SpeedButton4->setToolTip("Save Events List into File");
  SpeedButton5 = pendrel::NewSpeedButton(this, "SpeedButton5", "Zigzag");
  SpeedButton5->setToolTip("Define Turning Points");
  BitBtn1 = pendrel::NewNamedButton(this, "BitBtn1", "Calculate");
  Gauge1 = new QProgressBar(this);
  // The range matches the percentage that the evaluation hands to its callback. The bar stays
  // hidden except while BitBtn1Click runs.
  Gauge1->setObjectName("Gauge1");
  Gauge1->setRange(0, 100);
  Gauge1->hide();
  InfoShape = new TShape(this);
  InfoShape->setObjectName("InfoShape");
  InfoShape->SetShapeKind(TShape::Kind::RoundSquare);
  InfoShape->setFixedSize(14, 14);
  SpeedButtonColor = pendrel::NewSpeedButton(this, "SpeedButtonColor", "...");
  SpeedButtonColor->setToolTip("Line Colour and Width");
  for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton1, SpeedButton2, SpeedButton3,
                                                    SpeedButton4, SpeedButton5, BitBtn1, Gauge1})
    row->addWidget(w);
  row->addStretch(1);
  row->addWidget(InfoShape);
  row->addWidget(SpeedButtonColor);

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName("PopupMenu1");
  const auto item = [this](QMenu* menu, const char* name, const char* text) {
    QAction* action = menu->addAction(text);
    action->setObjectName(name);
    return action;
  };
  LoadFromFile1 = item(PopupMenu1, "LoadFromFile1", "Load Events From File");
  AddoneEvent1 = item(PopupMenu1, "AddoneEvent1", "Add one Event");
  PopupMenu1->addSeparator();
  AddAspectsModel1 = item(PopupMenu1, "AddAspectsModel1", "Tarnsit-Transit Aspects Model");
  RulersDetrimentsTermsFaces1 =
      item(PopupMenu1, "RulersDetrimentsTermsFaces1", "Rulers/Detriments/Terms/Faces Model");
  QMenu* graded = PopupMenu1->addMenu("Graded Speed Model");
  graded->setObjectName("GradedSpeedModel1");
  PlanetsMon1 = item(graded, "PlanetsMon1", "Planets + Moon");
  Planets1 = item(graded, "Planets1", "Planets");

  // The button opens a menu instead of adding anything itself. Busy is tested here so that the
  // menu does not open during a run, and the handlers behind its items test it again.
  connect(SpeedButton1, &QToolButton::clicked, this, [this] {
    if (!Busy) PopupMenu1->popup(QCursor::pos());
  });
  connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
  connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
  connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
  connect(SpeedButton5, &QToolButton::clicked, this, [this] { SpeedButton5Click(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(SpeedButtonColor, &QToolButton::clicked, this, [this] { SpeedButtonColorClick(); });
  connect(LoadFromFile1, &QAction::triggered, this, [this] { LoadFromFile1Click(); });
  connect(AddoneEvent1, &QAction::triggered, this, [this] { AddoneEvent1Click(); });
  connect(AddAspectsModel1, &QAction::triggered, this, [this] { AddAspectsModel1Click(); });
  connect(RulersDetrimentsTermsFaces1, &QAction::triggered, this,
          [this] { RulersDetrimentsTermsFaces1Click(); });
  // Both graded speed items share one loader and differ only in the file name they pass.
  connect(PlanetsMon1, &QAction::triggered, this,
          [this] { LoadStandardModel(pendrel::kGradedSpeedModel); });
  connect(Planets1, &QAction::triggered, this,
          [this] { LoadStandardModel(pendrel::kGradedSpeedModelNoMoon); });
}

void TWWPD_Stat_TP::BuildTestControls() {
  auto* row = new QHBoxLayout;
  layout()->addItem(row);
  Label1 = NewNamedLabel(this, "Label1", "Min Sample Size=");
  SpinEdit1 = pendrel::NamedSpin(this, "SpinEdit1", 5, 500, 20);
  Label2 = NewNamedLabel(this, "Label2", "Critical Chi Sq.=");
  NumInp1 = new TNumInp(this);
  NumInp1->setObjectName("NumInp1");
  NumInp1->SetDigits(2);
  NumInp1->SetMin(1.0);
  NumInp1->SetMax(10.0);
  NumInp1->SetValue(3.0);
  ComboBox1 = pendrel::NewNamedCombo(this, "ComboBox1",
                                     {"Top+Bottom", "Top Only", "Bottom Only", "Turning Points"});
  ComboBox1->setCurrentIndex(pendrel::kTopsAndBottoms);
  BitBtn2 = pendrel::NewNamedButton(this, "BitBtn2", "OK");
  for (QWidget* w :
       std::initializer_list<QWidget*>{Label1, SpinEdit1, Label2, NumInp1, ComboBox1, BitBtn2})
    row->addWidget(w);
  row->addStretch(1);
  // Connected after the starting values are set, so building the row does not call UpdateSummary,
  // which writes to StatusPanel and reads ListBox2, both made later by BuildLists. These signals
  // refresh only the summary. The statistics keep the old mode and sample size until OK or
  // Calculate, and NumInp1 has no connection at all, so a new critical value is also read only
  // then.
  connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { UpdateSummary(); });
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { UpdateSummary(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

void TWWPD_Stat_TP::BuildLists() {
  // Both lists get the same glyph font because both show the text that EventDisplayName returns.
  const QFont glyphs(platform::kGlyphFontName, 10);
  auto* events = new QGroupBox("Events", this);
  events->setObjectName("GroupBox1");
  auto* events_layout = new QVBoxLayout(events);
  ListBox1 = new QListWidget(events);
  ListBox1->setObjectName("ListBox1");
  ListBox1->setFont(glyphs);
  events_layout->addWidget(ListBox1);
  layout()->addWidget(events);

  auto* significant = new QGroupBox("Stat Significant Events", this);
  significant->setObjectName("GroupBox2");
  auto* significant_layout = new QHBoxLayout(significant);
  ListBox2 = new QListWidget(significant);
  ListBox2->setObjectName("ListBox2");
  ListBox2->setFont(glyphs);
  significant_layout->addWidget(ListBox2, 1);
  auto* buttons = new QVBoxLayout;
  BitBtn3 = pendrel::NewNamedButton(significant, "BitBtn3", "Save");
  BitBtn3->setToolTip("Save Events into file");
  BitBtn4 = pendrel::NewNamedButton(significant, "BitBtn4", "Clip");
  BitBtn4->setToolTip("Events into Clipboard");
  BitBtn5 = pendrel::NewNamedButton(significant, "BitBtn5", "St");
  for (QWidget* w : std::initializer_list<QWidget*>{BitBtn3, BitBtn4, BitBtn5})
    buttons->addWidget(w);
  buttons->addStretch(1);
  significant_layout->addLayout(buttons);
  layout()->addWidget(significant);

  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName("StatusBar1");
  StatusPanel = NewNamedLabel(StatusBar1, "StatusPanel0", "");
  StatusBar1->addWidget(StatusPanel, 1);
  layout()->addWidget(StatusBar1);

  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
  connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
}

// ---- the model-window protocol

void TWWPD_Stat_TP::TakeHandOver(const pendrel::TWindowHandOver& hand_over) {
  // The links have to arrive before the first show: Table() reads them, and showEvent sizes its
  // work array from that table only once.
  setFont(hand_over.Font);
  SetLinks(hand_over.Links);
}

void TWWPD_Stat_TP::CreateServePanel() {
  TPredictorForm::CreateServePanel();
  // The base call comes first because it is what sets up the panel. ServePanel() is still tested
  // for null, in which case there is no button to press.
  if (TServePanel* panel = ServePanel()) panel->SeparatePanelButton->setChecked(true);
}

void TWWPD_Stat_TP::ShowLineColor(platform::TColor color) {
  // InfoShape is more than a colour sample: its brush is where DrawProjection and
  // SpeedButtonColorClick read the line colour from.
  InfoShape->SetBrushColor(color);
}

bool TWWPD_Stat_TP::ModelWindowMessage(std::intptr_t code, std::intptr_t argument) {
  // The summary is refreshed for each model window message, whatever its code, and before the base
  // handles it. LbcBar() and the zigzag are read anew there, so the counts follow changes made
  // outside this window.
  UpdateSummary();
  return TPredictorForm::ModelWindowMessage(code, argument);
}

bool TWWPD_Stat_TP::UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  // While Calculate runs the window goes only once the run has returned.
  const bool closes =
      message == kModelDataInvalidMessage ||
      (message == kModelWindowMessage && arg1 == kCloseAllCode && DescendantState == 0);
  if (Busy && closes) {
    // The request is remembered and reported as handled instead of reaching the base, which could
    // otherwise take the window away while EvaluateTurningPointEvents still uses Events and
    // EventBits further up the stack. BitBtn1Click acts on the flag at its end.
    close_pending_ = true;
    return true;
  }
  return TPredictorForm::UserMessage(message, arg1, arg2);
}

void TWWPD_Stat_TP::showEvent(QShowEvent* event) {
  TPredictorForm::showEvent(event);
  // A non-null work_ marks that the first show has been dealt with. Hiding and showing the window
  // again therefore keeps the statistics and the zigzag the user has set.
  if (work_ != nullptr) return;
  const pendrel::TFindDynamic* table = Table();
  const std::int32_t rows = table != nullptr ? table->BarCount() : 0;
  const std::int32_t bars = table != nullptr ? table->History().BarCount() : 0;
  // The array takes the larger of the two counts, so it is long enough for the table's rows and
  // for the history's bars. With 900 rows and 1000 bars it holds 1000 values.
  work_ = std::make_unique<pendrel::TTempArray>(std::max(rows, bars));
  Stats.clear();
  // The window works on its own copy of the shared settings. The output form is forced here and
  // again after each edit, so the statistics always get the detrended zigzag.
  Zigzag = pendrel::SharedZigzagSettings();
  Zigzag.SetZigForm(kDetrendedZigzag);
  UpdateSummary();
  RepaintChart();
}

void TWWPD_Stat_TP::closeEvent(QCloseEvent* event) {
  // Closing by the user is refused during a run and not remembered, unlike the messages that
  // UserMessage postpones: the user has to close the window again afterwards.
  if (Busy) {
    event->ignore();
    return;
  }
  TPredictorForm::closeEvent(event);
}

void TWWPD_Stat_TP::RepaintChart() {
  // update() only queues a paint, so the curve appears when the event loop next runs. Without a
  // chart in the links nothing happens.
  if (QWidget* chart = Links().ChartPaintBox) chart->update();
}

// ---- the event sources

void TWWPD_Stat_TP::ListChanged() {
  // Each change of Events has to end here. EventBits are matched to events by position, so after a
  // change they no longer fit. They are left in memory, but with Calculated false neither OK nor
  // ComputeStatistics reads them, and the next Calculate replaces them.
  Stats.clear();
  Calculated = false;
  FillEventLists();
  UpdateSummary();
}

// Drops the former list, unlike the chooser and 'Add one Event', which add to it.
void TWWPD_Stat_TP::ReplaceEvents(const pendrel::TEvList& events) {
  Events.Assign(events);
  ListChanged();
}

void TWWPD_Stat_TP::SpeedButton2Click() {
  if (Busy) return;
  // The hook may be unset, in which case only the refresh below takes place. The choice is
  // collected in a list of its own, so a cancelled chooser leaves Events as they were.
  const auto& choose = pendrel::CriteriaSources().OpenCriteriaChooser;
  pendrel::TEvList chosen;
  if (choose && choose(font(), chosen, Table(), false, false, nullptr, {}))
    Events.AppendFrom(chosen);
  // The chooser clears the statistics even when it was cancelled.
  ListChanged();
}

void TWWPD_Stat_TP::SpeedButton3Click() {
  if (Busy) return;
  Events.Clear();
  ListChanged();
}

void TWWPD_Stat_TP::LoadFromFile1Click() {
  if (Busy) return;
  const std::optional<std::string> chosen = platform::OpenFileDialog(
      "", pendrel::ProgramFilePath("Lib"), "Events File (*.hyp *.HYP);;ZAR File (*.lmd *.LMD)");
  if (!chosen) return;
  const std::string upper = Upper(*chosen);
  // Starts empty and is filled by one of two readers, picked by the extension found in the
  // upper-cased path. A path with neither extension leaves it empty, and the current list is then
  // replaced by an empty one.
  pendrel::TEvList read;
  if (upper.find(".HYP") != std::string::npos)
    read.LoadFromFile(*chosen, "", 0);
  else if (upper.find(".LMD") != std::string::npos)
    read.LoadHeaderFrom(*chosen);
  ReplaceEvents(read);
}

void TWWPD_Stat_TP::AddoneEvent1Click() {
  if (Busy) return;
  const auto& edit = pendrel::EventEditorHooks().EditSingleEvent;
  if (!edit) return;
  // The editor works on a copy. LastEvent is written only after the edit is accepted, so
  // cancelling changes neither the list nor the next starting point.
  pendrel::TEventDef event = LastEvent;
  std::string name;
  if (!edit(event, name, kEventNameMax, false)) return;
  LastEvent = event;
  Events.Add(event, "", kEventWeight, pendrel::kMissing, pendrel::kMissing, kKernelParameter);
  ListChanged();
}

void TWWPD_Stat_TP::AddAspectsModel1Click() {
  if (Busy) return;
  pendrel::TEvList built;
  if (pendrel::RunAspectsBuilder(built)) ReplaceEvents(built);
}

void TWWPD_Stat_TP::RulersDetrimentsTermsFaces1Click() {
  if (Busy) return;
  pendrel::TEvList built;
  int add_to_list = 0;
  // Decides whether the builder offers "In Mundo": only for an intraday history, and not when
  // there is no table.
  const bool intraday = Table() != nullptr && Table()->History().IsIntraday();
  if (pendrel::RunTermsBuilder(Table(), Links().Profile, built, intraday, add_to_list))
    ReplaceEvents(built);
}

void TWWPD_Stat_TP::LoadStandardModel(const std::string& file_name) {
  if (Busy) return;
  const std::string folder = pendrel::ProgramFilePath("Lib");
  // The file is looked up without regard to case and then read under the name actually found,
  // which matters on file systems that tell "Stand.hyp" from "stand.hyp". An empty result means
  // there is no such file, and the current list is kept.
  const std::string found = platform::FindFileIgnoringCase(folder + file_name);
  if (found.empty()) {
    platform::MessageBox("Can not find file " + folder + file_name, "");
    return;
  }
  pendrel::TEvList read;
  read.LoadFromFile(found, "", 0);
  ReplaceEvents(read);
}

void TWWPD_Stat_TP::SaveEvents(pendrel::TEvList& events) {
  const std::optional<std::string> chosen =
      platform::SaveFileDialog("", pendrel::ProgramFilePath("Lib"), "Events File (*.hyp)");
  if (chosen) events.SaveToFile(*chosen, "");
}

void TWWPD_Stat_TP::SpeedButton4Click() {
  SaveEvents(Events);
}

void TWWPD_Stat_TP::BitBtn3Click() {
  SaveEvents(SignificantEvents);
}

void TWWPD_Stat_TP::BitBtn4Click() {
  pendrel::CopyToEventsClipboard(SignificantEvents);
}

void TWWPD_Stat_TP::SpeedButton5Click() {
  if (Busy) return;
  // Zigzag is edited in place. EventBits depend on the events and the bars but not on the zigzag,
  // so Calculated is left alone and OK stays available.
  if (pendrel::EditZigzagSettings(font(), Zigzag, Table(), nullptr)) {
    Zigzag.SetZigForm(kDetrendedZigzag);
    // The bits stay: OK recomputes the statistics for the new zigzag.
    Stats.clear();
    FillEventLists();
  }
  UpdateSummary();
}

// ---- the evaluation and the statistics

std::int32_t TWWPD_Stat_TP::LbcBar() const {
  // Without a profile the result is -1. Bars count from 1, so UpdateSummary can tell this from a
  // real bar and leaves the end date blank.
  return Links().Profile != nullptr ? Links().Profile->LbcBarIndex() : -1;
}

pendrel::TTurningPointTest TWWPD_Stat_TP::CurrentTest() const {
  // Takes a snapshot of the controls, so every event of one ComputeStatistics pass is judged by
  // the same mode, LBC, sample size and critical value.
  pendrel::TTurningPointTest test;
  test.Mode = ComboBox1->currentIndex();
  test.Lbc = LbcBar();
  test.MinSample = SpinEdit1->value();
  test.CriticalChiSquare = NumInp1->Value();
  return test;
}

bool TWWPD_Stat_TP::ComputeZigzag(pendrel::TTempArray& work) const {
  if (Table() == nullptr) return false;
  // Filled with the missing value first, so that a bar the indicator leaves unwritten reads as
  // missing and not as a value from an earlier zigzag.
  work.Fill(pendrel::kMissing);
  Table()->History().ComputeIndicator(Zigzag, &work);
  return true;
}

void TWWPD_Stat_TP::EnableListCommands(bool enabled) {
  // Switches the buttons without looking at their own conditions. Passing true therefore has to be
  // followed by UpdateSummary, which sets BitBtn1 and BitBtn2 again by the sample size, the event
  // count and Calculated. The save buttons are not in the list and stay usable.
  for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton1, SpeedButton2, SpeedButton3,
                                                    SpeedButton5, BitBtn1, BitBtn2})
    w->setEnabled(enabled);
}

void TWWPD_Stat_TP::BitBtn1Click() {
  if (Busy || Table() == nullptr) return;
  // Set before anything is cleared or pumped. The callback below processes pending messages, so
  // clicks and close requests can arrive inside this method, and the handlers rely on this flag to
  // turn them away.
  Busy = true;
  EnableListCommands(false);
  Stats.clear();
  EventBits.clear();
  Calculated = false;
  Indicator.Clear();
  // Item 0 is a placeholder, as bar i is stored at item i and bars start at 1. Until the
  // statistics are done the indicator thus has a count of 1 and no bar, so a repaint during the
  // run finds no old curve.
  Indicator.Add(pendrel::kMissing);
  Gauge1->setValue(0);
  Gauge1->show();
  pendrel::EvaluateTurningPointEvents(*Table(), Events, EventBits, [this](std::int32_t percent) {
    Gauge1->setValue(percent);
    pendrel::ProcessPendingMessages();
    return true;
  });
  // Calculated and Busy have to change before ComputeStatistics: it returns early when Calculated
  // is false, and the UpdateSummary at its end keeps both buttons disabled while Busy is true.
  Calculated = true;
  Busy = false;
  EnableListCommands(true);
  ComputeStatistics();
  Gauge1->hide();
  // The postponed close comes last because nothing may touch the window after Release. The tag is
  // set first, as UpdateSummary and DrawProjection return at once when they see it.
  if (close_pending_) {
    Tag = kModelWindowClosingTag;
    Release();
  }
}

void TWWPD_Stat_TP::BitBtn2Click() {
  if (Busy || !Calculated) return;
  ComputeStatistics();
}

void TWWPD_Stat_TP::ComputeStatistics() {
  // One empty record per event is made before the checks, so Stats and Events have equal length.
  // FillEventLists compares the two sizes to decide whether it can show statistics.
  Stats.assign(static_cast<std::size_t>(Events.Count()), pendrel::TTPEventStat{});
  if (!Calculated || work_ == nullptr || Table() == nullptr) return;
  ComputeZigzag(*work_);
  const pendrel::TTurningPointTest test = CurrentTest();
  const std::span<const double> zigzag(work_->Values);
  // Borrowed pointers, valid only while EventBits is unchanged, so they are kept local to this
  // call. Entry j belongs to Stats[j], the pairing TurningPointIndicator is given below.
  std::vector<const pendrel::TBlockBits*> bits;
  for (std::size_t j = 0; j < Stats.size() && j < EventBits.size(); ++j) {
    Stats[j] = pendrel::TurningPointStatistics(*EventBits[j], zigzag, test);
    bits.push_back(EventBits[j].get());
  }
  FillEventLists();
  pendrel::TurningPointIndicator(bits, Stats, test.Mode, Table()->History().BarCount(), Indicator);
  RepaintChart();
  UpdateSummary();
}

// Rebuilds both list boxes and SignificantEvents together, so row k of ListBox2 is item k of
// SignificantEvents. It has to run before UpdateSummary, which takes the number of important
// events from ListBox2.
void TWWPD_Stat_TP::FillEventLists() {
  ListBox1->clear();
  ListBox2->clear();
  SignificantEvents.Clear();
  // Both conditions are needed. After a zigzag edit Calculated is still true but Stats is empty:
  // with 5 events, 0 is not 5, so the names appear without figures and no event counts as
  // significant until OK.
  const bool with_stats = Calculated && Stats.size() == static_cast<std::size_t>(Events.Count());
  for (int j = 0; j < Events.Count(); ++j) {
    const pendrel::TEventDef& event = Events.ItemList()[static_cast<std::size_t>(j)].event;
    std::string text = pendrel::EventDisplayName(event, true, "MAXORB");
    if (with_stats) {
      const pendrel::TTPEventStat& stat = Stats[static_cast<std::size_t>(j)];
      text = pendrel::LeftShort(text + " " + pendrel::StatisticsText(stat), 255);
      if (pendrel::IsSignificant(stat.Verdict)) {
        ListBox2->addItem(platform::ToQt(text));
        SignificantEvents.Add(event, "", kEventWeight, pendrel::kMissing, pendrel::kMissing,
                              kKernelParameter);
      }
    }
    ListBox1->addItem(platform::ToQt(text));
  }
}

void TWWPD_Stat_TP::UpdateSummary() {
  if (Tag == kModelWindowClosingTag || Table() == nullptr) return;
  const std::int32_t lbc = LbcBar();
  {
    // Counts on a temporary array, so work_ is left alone. The size falls back to the bar count
    // when the window has not been shown yet and work_ is null.
    pendrel::TTempArray work(work_ != nullptr ? work_->Count() : Table()->History().BarCount());
    ComputeZigzag(work);
    TurningPointCount = pendrel::CountTurningPoints(std::span<const double>(work.Values), lbc);
  }
  const pendrel::TTime_Set& history = Table()->History();
  std::string first, last;
  if (history.BarCount() >= 1) history.FormatTime(1, false, history.Bar(1)->Moment, false, first);
  // The LBC has to be a bar of the history before its moment is read. With -1, or a bar past the
  // end, the second date stays empty.
  if (lbc >= 1 && lbc <= history.BarCount())
    history.FormatTime(1, false, history.Bar(lbc)->Moment, false, last);
  StatusPanel->setText(platform::ToQt(std::to_string(TurningPointCount) + " turning points, " +
                                      std::to_string(Events.Count()) + " events, " +
                                      std::to_string(ListBox2->count()) + " important events (" +
                                      "analyzed interval " + first + "  " + last + ")"));
  const int mode = ComboBox1->currentIndex();
  Label1->setText(platform::ToQt("Min Sample Size (" + std::to_string(SpinEdit1->minimum()) + ".." +
                                 std::to_string(pendrel::SampleLimit(mode, TurningPointCount)) +
                                 ")"));
  // The comparison is strict: with a limit of 30, a minimum of 29 is shown in black and 30 in the
  // warning colour. The colour is only a hint, as CalculateAllowed decides separately whether
  // BitBtn1 is enabled.
  const bool sample_fits = SpinEdit1->value() < pendrel::SampleLimit(mode, TurningPointCount);
  BitBtn1->setEnabled(!Busy && pendrel::CalculateAllowed(mode, SpinEdit1->value(),
                                                         TurningPointCount, Events.Count() > 0));
  const platform::TColor color = sample_fits ? platform::clBlack : kWarningColor;
  SetTextColor(Label1, color);
  SetTextColor(SpinEdit1, color);
  BitBtn2->setEnabled(!Busy && Calculated);
}

// ---- colour, strategy element and drawing

void TWWPD_Stat_TP::SpeedButtonColorClick() {
  // Colour and width are edited in local copies and stored only when the dialog is accepted. The
  // broadcast then asks for a repaint.
  auto color = static_cast<std::int32_t>(InfoShape->BrushColor());
  std::int32_t width = LineWidth;
  if (!pendrel::EditLineWidthColor(color, width)) return;
  LineWidth = width;
  SetLineColor(static_cast<platform::TColor>(color));
  platform::BroadcastUserMessage(pendrel::kRepaintMessage, 0, 0);
}

void TWWPD_Stat_TP::BitBtn5Click() {
  if (Indicator.Count() == 0 || Table() == nullptr) return;
  pendrel::TFindDynamic& table = *Table();
  const pendrel::TTime_Set& history = table.History();
  const auto make = [&](const std::string& name) -> std::unique_ptr<pendrel::TStrategyElement> {
    // Item 0 of both lists is skipped and the shorter list sets the end: with 101 indicator items
    // and 121 times, last is 100, and bars 1 to 100 are used.
    const std::int32_t last = std::min(Indicator.Count(), history.TimeAxis.Count()) - 1;
    // The range starts inverted, so the first real value replaces both ends. If every value is
    // missing, high stays below low and no point is added. Otherwise values are scaled to 0..1:
    // with low -2 and high 3, a value of 0 becomes (0 + 2) / 5 = 0.4.
    double low = 1e300, high = -1e300;
    for (std::int32_t i = 1; i <= last; ++i)
      if (const double v = Indicator.Get(i); !pendrel::IsMissing(v)) {
        low = std::min(low, v);
        high = std::max(high, v);
      }
    auto element = std::make_unique<pendrel::TCurveTScaleElement>(table, name.substr(0, 120));
    // A flat indicator gives the element no point.
    if (high > low)
      for (std::int32_t i = 1; i <= last; ++i)
        if (const double v = Indicator.Get(i); !pendrel::IsMissing(v))
          element->AddPoint(history.TimeAxis.Get(i), (v - low) / (high - low));
    element->Resample();
    return element;
  };
  pendrel::CreateStrategyElement(font(), pendrel::kTurningPointsStrategyName, make, this);
}

void TWWPD_Stat_TP::DrawProjection(platform::TCanvas& canvas, const pendrel::TRect& rect,
                                   const pendrel::TRect&, bool, bool bar_view) {
  if (Tag == kModelWindowClosingTag || Table() == nullptr) return;
  // Pen, brush and font are copied here and put back at the end, because the canvas belongs to the
  // caller and goes on being used after this call. A new early return below this point would have
  // to restore them too.
  const platform::TPen pen = canvas.pen;
  const platform::TBrush brush = canvas.brush;
  const platform::TFontSpec font = canvas.font;
  canvas.pen = {InfoShape->BrushColor(), LineWidth, platform::PenStyle::Solid,
                platform::PenMode::Copy};
  const TModelWindowLinks& links = Links();
  const std::int32_t count = Indicator.Count();
  if (!bar_view && links.ViewFirstMoment != nullptr && links.ViewLastMoment != nullptr) {
    Indicator.DrawCurveByTime(canvas, rect, *links.ViewFirstMoment, *links.ViewLastMoment,
                              Table()->History().TimeAxis, kLargestTimeGap);
  } else if (bar_view && links.ViewFirstIndex != nullptr && links.ViewLastIndex != nullptr &&
             count > 1) {
    // The view may reach past the indicator's bars.
    const std::int32_t first = std::clamp(*links.ViewFirstIndex, 0, count - 1);
    // With 101 items, a view of 50 to 130 draws 50 to 100, while a view of 120 to 130 collapses to
    // 100 and 100 and draws nothing. The count > 1 test above keeps the upper bound from falling
    // below 0, which std::clamp does not allow.
    const std::int32_t last = std::clamp(*links.ViewLastIndex, 0, count - 1);
    if (first < last) Indicator.DrawCurveRange(canvas, rect, first, last);
  }
  if (SeparatePanel()) {
    canvas.font = {};
    canvas.font.name = "Arial";
    canvas.font.size = 8;
    canvas.font.color = platform::clBlack;
    canvas.brush.style = platform::BrushStyle::Clear;
    // The captions name what the ends of the panel stand for in the chosen mode. Only the combined
    // mode uses both ends, its lower caption being raised by its own text height to stay inside
    // the panel. The default branch serves the "Turning Points" entry.
    switch (ComboBox1->currentIndex()) {
      case pendrel::kTopsAndBottoms:
        canvas.TextOut(rect.Left, rect.Top, "top");
        canvas.TextOut(rect.Left, rect.Bottom - canvas.TextHeight("bottom"), "bottom");
        break;
      case pendrel::kTopsOnly:
        canvas.TextOut(rect.Left, rect.Top, "top");
        break;
      case pendrel::kBottomsOnly:
        canvas.TextOut(rect.Left, rect.Top, "bottom");
        break;
      default:
        canvas.TextOut(rect.Left, rect.Top, "turning point");
        break;
    }
  }
  canvas.pen = pen;
  canvas.brush = brush;
  canvas.font = font;
}

namespace pendrel {

// Has to run before a window is opened under this class name. The factory returns a plain pointer:
// a parent, when given, owns the window by Qt's rules.
void RegisterTurningPointsWindow() {
  RegisterWindowClass(kTurningPointsWindowClassName,
                      [](QWidget* parent) { return new TWWPD_Stat_TP(parent); });
}

}  // namespace pendrel
