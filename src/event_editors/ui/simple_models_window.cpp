/*
 * Computes one curve from a list of events and a formula over them and paints it on the main
 * chart. Events and Formula hold the model; opening, choosing or handing over a model fills them,
 * CalculateModel turns them into results_, and DrawProjection reads results_ whenever the chart
 * repaints. Code that replaces the events from a file or the chooser clears Computed, so the chart
 * shows no curve of the former model. The calculation runs on the user interface thread and
 * dispatches pending messages meanwhile, so busy_ guards the entry points that could be reached
 * again from inside it. The bar table, chart and view limits come through Links() and are tested
 * for null before use.
 */
#include "event_editors/ui/simple_models_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/ui/grid_painters.h"
#include "event_editors/ui/criteria_chooser.h"
#include "event_editors/ui/read_model_dialog.h"
#include "events/models/event_models.h"
#include "foundation/files/settings_file.h"
#include "foundation/program/main_window_controls.h"
#include "foundation/program/notifications.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/short_string.h"
#include "foundation/ui/named_controls.h"
#include "foundation/ui/price_index_frame.h"
#include "platform/dialogs.h"
#include "platform/glyph_font.h"
#include "platform/shape.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/ui/form_parts.h"
#include "shell/lbc_profile.h"
#include "shell/ui/main_window.h"
#include "shell/ui/style_dialogs.h"
#include "shell/ui/worksheet_kinds.h"

namespace platform = pendrel::platform;
using platform::FromQt;
using platform::ToQt;

namespace {

constexpr char kOptions[] = "OPTIONS";
constexpr int kRepaintRequest = 1349;
// The worksheet sections of one window: its model, then its settings.
constexpr char kModelSectionPrefix[] = "SIMPLE_ULE_";
constexpr char kSettingsSectionPrefix[] = "OPT_SIMPLE_ULE_";

}  // namespace

// The order of the steps matters. The root layout must exist before BuildToolBar, which adds its
// row through layout(), and PageControl1 before the page builders, which use it as parent. The
// rows stand in the window in the order they are added here.
TMM_ULE1::TMM_ULE1(QWidget* parent)
    : TPredictorForm(parent), results_(std::make_unique<pendrel::TSimpleModelResults>()) {
  setObjectName("MM_ULE1");
  setWindowTitle("Simple Models");
  setWindowFlag(Qt::WindowStaysOnTopHint);
  resize(kClientWidth, kClientHeight);
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(2, 2, 2, 2);
  root->setSpacing(2);
  BuildToolBar();
  LabelHint = pendrel::Named(new QLabel(this), "LabelHint");
  LabelHint->setWordWrap(true);
  LabelHint->setStyleSheet("color: #800000;");
  LabelHint->hide();
  root->addWidget(LabelHint);
  PageControl1 = pendrel::Named(new QTabWidget(this), "PageControl1");
  root->addWidget(PageControl1, 1);
  BuildModelPage();
  BuildViewPage();
  BuildOptionsPage();
  ProgressBar1 = pendrel::Named(new QProgressBar(this), "ProgressBar1");
  // Progress positions are percentages throughout, also those the lag optimisation works out.
  ProgressBar1->setRange(0, 100);
  ProgressBar1->hide();
  root->addWidget(ProgressBar1);
  // Survives "Close All Solutions" unless the main window clears the mark.
  DescendantState = 1;
  Target = pendrel::DefaultPriceIndex();
  // The slider got its start value before its signal was connected, so the first opacity is set by
  // hand. With the range 50 to 255 and the value 70 it is (50 + 255 - 70) / 255, about 0.92.
  setWindowOpacity((TrackBar1->minimum() + TrackBar1->maximum() - TrackBar1->value()) / 255.0);
}

TMM_ULE1::~TMM_ULE1() {
  // The base's destructor repaints the chart: nothing is drawn from here on.
  results_->Computed = false;
}

void TMM_ULE1::BuildToolBar() {
  auto* bar = new QHBoxLayout;
  static_cast<QVBoxLayout*>(layout())->addLayout(bar);
  InfoShape = pendrel::Named(new TShape(this), "InfoShape");
  InfoShape->SetShapeKind(TShape::Kind::RoundSquare);
  InfoShape->setFixedSize(14, 14);
  SpeedButton1 = pendrel::NewSpeedButton(this, "SpeedButton1", "Style");
  SpeedButton2 = pendrel::NewSpeedButton(this, "SpeedButton2", "Open");
  SpeedButton5 = pendrel::NewSpeedButton(this, "SpeedButton5", "List");
  SpeedButton5->setToolTip("Download list");
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName("PopupMenu1");
  QAction* list_item = PopupMenu1->addAction("List of Events");
  list_item->setObjectName("ListofEvents1");
  BitBtn1 = pendrel::NewNamedButton(this, "BitBtn1", "Calculate");
  BitBtn2 = pendrel::NewNamedButton(this, "BitBtn2", "Break");
  // 'Break' takes turns with 'Calculate': CalculateModel shows the one and hides the other while
  // it runs.
  BitBtn2->hide();
  SpeedButton3 = pendrel::NewSpeedButton(this, "SpeedButton3", "Opt");
  for (QWidget* w : std::initializer_list<QWidget*>{InfoShape, SpeedButton1, SpeedButton2,
                                                    SpeedButton5, BitBtn1, BitBtn2, SpeedButton3})
    bar->addWidget(w);
  bar->addStretch(1);

  connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
  connect(SpeedButton5, &QToolButton::clicked, this, [this] { PopupMenu1->popup(QCursor::pos()); });
  connect(list_item, &QAction::triggered, this, [this] { ListOfEventsClick(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  // The click only raises the flag; the running calculation asks for it through its Broken hook.
  // The click can arrive at all because the calculation dispatches pending messages.
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BreakFlag = true; });
  connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
}

void TMM_ULE1::BuildModelPage() {
  auto* page = new QWidget(PageControl1);
  page->setObjectName("TabSheet1");
  PageControl1->addTab(page, "Model");
  auto* column = new QVBoxLayout(page);
  ListBox1 = pendrel::Named(new QListWidget(page), "ListBox1");
  ListBox1->setFont(QFont(platform::kGlyphFontName));
  column->addWidget(ListBox1, 2);
  VEdit1 = pendrel::Named(new QPlainTextEdit(page), "VEdit1");
  QFont bold = VEdit1->font();
  bold.setBold(true);
  VEdit1->setFont(bold);
  // The start formula is the plain series of the first event, which DrawProjection treats as a
  // special case.
  VEdit1->setPlainText("L1");
  column->addWidget(VEdit1, 1);
}

void TMM_ULE1::BuildViewPage() {
  auto* page = new QWidget(PageControl1);
  page->setObjectName("TabSheet2");
  PageControl1->addTab(page, "View");
  auto* grid = new QGridLayout(page);
  ComboBox1 = pendrel::NewNamedCombo(page, "ComboBox1", {"Colored Style", "Simple Line"});
  ComboBox1->setCurrentIndex(0);
  CheckBox1 = pendrel::NewNamedCheck(page, "CheckBox1", "Marks");
  TrackBar1 = pendrel::Named(new QSlider(Qt::Horizontal, page), "TrackBar1");
  TrackBar1->setToolTip("Transparency");
  TrackBar1->setRange(50, 255);
  TrackBar1->setValue(70);
  TrackBar2 = pendrel::Named(new QSlider(Qt::Horizontal, page), "TrackBar2");
  TrackBar2->setRange(10, 250);
  TrackBar2->setValue(100);
  grid->addWidget(ComboBox1, 0, 0, 1, 2);
  grid->addWidget(CheckBox1, 1, 0, 1, 2);
  grid->addWidget(new QLabel("Trnsparency", page), 2, 0);
  grid->addWidget(TrackBar1, 2, 1);
  grid->addWidget(new QLabel("Height", page), 3, 0);
  grid->addWidget(TrackBar2, 3, 1);

  // clicked and activated fire for the user's actions only, while valueChanged also fires when
  // code sets the slider. LoadModelSettings changes all three controls and therefore asks for a
  // repaint itself.
  connect(CheckBox1, &QCheckBox::clicked, this, [this] { RepaintChart(); });
  connect(ComboBox1, &QComboBox::activated, this, [this] { RepaintChart(); });
  connect(TrackBar2, &QSlider::valueChanged, this, [this] { RepaintChart(); });
  // Position 50 is opaque, 255 the most transparent.
  connect(TrackBar1, &QSlider::valueChanged, this, [this](int position) {
    // Subtracting from the sum of both ends mirrors the slider: position 255 gives 50 / 255, about
    // 0.2, so the window never becomes fully invisible.
    setWindowOpacity((TrackBar1->minimum() + TrackBar1->maximum() - position) / 255.0);
  });
}

void TMM_ULE1::BuildOptionsPage() {
  auto* page = new QWidget(PageControl1);
  page->setObjectName("TabSheet3");
  PageControl1->addTab(page, "Opt.");
  auto* grid = new QGridLayout(page);
  ComboBox2 = pendrel::NewNamedCombo(page, "ComboBox2",
                                     {"All bars", "All bars before LBC", "% bars before LBC"});
  ComboBox2->setCurrentIndex(1);
  SpinEdit2 = pendrel::NamedSpin(page, "SpinEdit2", 300, 100000, 300);
  // Item 1 was chosen before the signal below was connected, so the field is hidden by hand here.
  // It shows for item 2 only.
  SpinEdit2->setVisible(false);
  SpeedButton4 = pendrel::NewSpeedButton(page, "SpeedButton4", "Target");
  SpinEdit1 = pendrel::NamedSpin(page, "SpinEdit1", 0, 100, 0);
  grid->addWidget(new QLabel("To optimize use", page), 0, 0);
  grid->addWidget(ComboBox2, 0, 1);
  grid->addWidget(SpinEdit2, 1, 1);
  grid->addWidget(SpeedButton4, 2, 0);
  grid->addWidget(new QLabel("Max Lag", page), 3, 0);
  grid->addWidget(SpinEdit1, 3, 1);

  connect(ComboBox2, &QComboBox::currentIndexChanged, this,
          [this](int item) { SpinEdit2->setVisible(item == 2); });
  connect(SpeedButton4, &QToolButton::clicked, this, [this] {
    pendrel::TFindDynamic* table = Links().BarTable;
    // Target is edited in place and read by the next calculation; a change here does not start
    // one. Without a bar table the editor gets a null history.
    pendrel::EditPriceIndex(Target, table != nullptr ? &table->History() : nullptr);
  });
}

// ---- the model

void TMM_ULE1::FillList() {
  std::vector<std::string> lines;
  Events.FillNames(lines, true);
  ListBox1->clear();
  for (const std::string& line : lines) ListBox1->addItem(ToQt(line));
}

// Sets the stored formula and the editor together. Typing changes the editor alone, and the two
// meet again when a calculation or a save takes over the editor's text.
void TMM_ULE1::SetFormulaText(const std::string& formula) {
  Formula = formula;
  VEdit1->setPlainText(ToQt(formula));
}

// The user may break a long formula over several lines: "L1+" above "L2" gives "L1+L2".
std::string TMM_ULE1::EditorFormula() const {
  return FromQt(VEdit1->toPlainText().remove('\n').remove('\r'));
}

// Replaces the model without calculating it. The list passed in must not be this window's own
// Events, which is cleared before the copying starts.
void TMM_ULE1::SetModel(const pendrel::TEventsList* events, const std::string& formula) {
  Events.Clear();
  if (events == nullptr) {
    Formula.clear();
    VEdit1->clear();
    ListBox1->clear();
    return;
  }
  // Each event at its own slot: the formula names them by their numbers,
  // also when an empty slot lies between them.
  pendrel::TEventDef def;
  for (int i = 0; i < pendrel::kFormulaModelSlots; ++i) {
    if (!events->Occupied(i)) continue;
    events->GetEvent(i, def);
    Events.PlaceEvent(i, def);
  }
  // The colours follow the slots, so they are set anew once all events are in place.
  Events.RecolorByIndex();
  Events.UserName = events->UserName;
  FillList();
  SetFormulaText(formula);
}

// The chosen event moves to the front whatever its index was: event 4 of the list becomes L1 here.
// A null list or an empty slot leaves a model without events, still under the formula "L1".
void TMM_ULE1::SetSingleEvent(const pendrel::TEventsList* events, int index) {
  Events.Clear();
  if (events != nullptr && events->Occupied(index)) {
    pendrel::TEventDef def;
    events->GetEvent(index, def);
    Events.AddAndRecolor(def);
  }
  FillList();
  SetFormulaText("L1");
}

void TMM_ULE1::SetSimpleModel(const pendrel::TEventsList& events, const std::string& formula) {
  SetModel(&events, formula);
}

// ---- the calculation

pendrel::TBarStretch TMM_ULE1::Stretch() const {
  pendrel::TFindDynamic* table = Links().BarTable;
  const std::int32_t price_bars = table != nullptr ? table->History().BarCount() : 0;
  const std::int32_t lbc = Links().Profile != nullptr ? Links().Profile->LbcBarIndex() : -1;
  return pendrel::CorrelationStretch(ComboBox2->currentIndex(), price_bars, lbc,
                                     SpinEdit2->value());
}

// Runs one calculation and returns when it has ended, whether finished, broken or empty. low and
// high are positions of the progress bar: 0 and 100 for a full run, the same number twice for one
// step of the lag optimisation. A call during a run, or without a bar table, returns at once and
// leaves even Formula alone.
void TMM_ULE1::CalculateModel(int low, int high, const std::string& formula) {
  pendrel::TFindDynamic* table = Links().BarTable;
  if (busy_ || table == nullptr) return;
  Formula = formula;
  pendrel::TTableModelSource source(*table, Target);
  busy_ = true;
  // Cleared at each start, so a flag found set after the call means that this very run was broken.
  BreakFlag = false;
  pendrel::TSimpleModelHooks hooks;
  bool started = false;
  hooks.Progress = [this](int position) { ProgressBar1->setValue(position); };
  // The buttons are swapped at the first call of this hook, not before, so a calculation that ends
  // without calling it does not make them flicker. The hook captures locals by reference and must
  // not outlive this call.
  hooks.ProcessMessages = [&] {
    if (!started) {
      started = true;
      ProgressBar1->show();
      BitBtn1->hide();
      BitBtn2->show();
    }
    // From here a click on any button or an attempt to close the window may be handled in the
    // middle of the calculation. The busy_ tests in CalculateModel, SpeedButton3Click and
    // closeEvent exist for this.
    pendrel::ProcessPendingMessages();
  };
  hooks.Broken = [this] { return BreakFlag; };
  hooks.ShowError = [](const std::string& message) {
    platform::MessageBox(message, "", platform::MsgButtons::Ok);
  };
  const pendrel::TSimpleModelOutcome outcome =
      calculator_.Calculate(*results_, Events, source, formula, Stretch(), low, high, hooks);
  // Must come before the repaint, since DrawProjection draws nothing while busy_ is set.
  busy_ = false;
  // Nothing computed is said, not left to an empty chart.
  if (outcome == pendrel::TSimpleModelOutcome::kNothing)
    LabelHint->setText(Events.Count() == 0
                           ? "Nothing to calculate: the model has no events. Choose them with "
                             "\"List\" > \"List of Events\" or open a model with \"Open\"."
                           : "Nothing to calculate: the main chart has no calculated bars. Load a "
                             "price history and press \"Calculate\" in the main window.");
  LabelHint->setVisible(outcome == pendrel::TSimpleModelOutcome::kNothing);
  RepaintChart();
  ProgressBar1->hide();
  BitBtn2->hide();
  BitBtn1->show();
}

// Takes the text as it stands in the editor, so a formula typed just now counts without any
// further step.
void TMM_ULE1::BitBtn1Click() {
  CalculateModel(0, 100, EditorFormula());
}

bool TMM_ULE1::LagOptimizationAvailable() const {
  return SpeedButton1->isEnabled();
}

std::string TMM_ULE1::LagOptimizationCaption() const {
  const TServePanel* panel = ServePanel();
  return pendrel::platform::FromQt(panel != nullptr ? panel->NameLabel->text() : windowTitle());
}

void TMM_ULE1::ClearLagOptimizationStop() {
  BreakFlag = false;
}

void TMM_ULE1::OptimizeLags() {
  SpeedButton3Click();
}

// With 'Max Lag' 0 the lags stay and only the linear formula is taken over. Otherwise each lag is
// tried on all events at once, the best one is picked for each event, and the model is calculated
// with that mixture.
void TMM_ULE1::SpeedButton3Click() {
  if (busy_) return;
  const int max_lag = SpinEdit1->value();
  if (max_lag == 0) {
    // The linear formula is a product of a calculation, so one has to run first if there is no
    // valid result. The second run below then computes the curve of the new formula.
    if (!results_->Computed) BitBtn1Click();
    SetFormulaText(results_->LinearFormula);
    BitBtn1Click();
    return;
  }
  // Read once before the trials, so typing in the editor meanwhile cannot make them use different
  // formulas.
  const std::string formula = EditorFormula();
  pendrel::TEventDef def;
  // Writes the lags into the events themselves, so those the model came with are lost after the
  // first trial. Empty slots are passed over, and the list is refilled because the events have
  // changed.
  const auto set_lags = [this, &def](const auto& lag_of) {
    for (int i = 0; i < pendrel::kFormulaModelSlots; ++i) {
      if (!Events.Occupied(i)) continue;
      Events.GetEvent(i, def);
      def.Lag = lag_of(i);
      Events.SetEvent(i, def);
    }
    FillList();
  };
  const auto best = pendrel::OptimiseLags(
      max_lag,
      [&](std::int32_t lag) {
        set_lags([lag](int) { return lag; });
        // Turns the lag into a percentage. With max_lag 5 there are 11 lags from -5 to 5: -5 gives
        // 0, 0 gives 500 / 11 rounded to 45, and 5 gives 1000 / 11 rounded to 91.
        const int position =
            static_cast<int>(std::nearbyint((lag + max_lag) * 100.0 / (2 * max_lag + 1)));
        CalculateModel(position, position, formula);
      },
      results_->Correlations, [this] { return BreakFlag; });
  set_lags([&best](int i) { return best[static_cast<std::size_t>(i)]; });
  // Two runs are needed. The first correlates the events at their chosen lags, which yields the
  // linear formula for just these lags; the second draws the curve of that formula.
  BitBtn1Click();
  SetFormulaText(results_->LinearFormula);
  BitBtn1Click();
  RepaintChart();
  ProgressBar1->hide();
}

// ---- the handlers

void TMM_ULE1::SpeedButton1Click() {
  std::int32_t color = static_cast<std::int32_t>(LineColor());
  auto background = static_cast<std::int32_t>(BackgroundColor);
  std::string name = pendrel::LeftShort(FromQt(windowTitle()), 255);
  pendrel::EditCurveStyle(color, background, LineWidth, name, 255);
  BackgroundColor = static_cast<platform::TColor>(background);
  SetLineColor(static_cast<platform::TColor>(color));
  SetCaption(name);
  RepaintChart();
  pendrel::BroadcastToForms(kRepaintRequest, 0, 0);
}

void TMM_ULE1::SpeedButton2Click() {
  std::string file;
  // A cancelled dialog or an unreadable file leaves the caption alone. The empty settings name
  // keeps the present colours and view.
  if (!pendrel::ReadModelDialog("*.lmd", 0, file) || !LoadModelSettings(file, "")) return;
  const std::size_t slash = file.find_last_of("/\\");
  const std::string bare = slash == std::string::npos ? file : file.substr(slash + 1);
  // The caption is the file name up to the first '^': "Trend^x.lmd" gives "Trend". A name without
  // '^' keeps its extension.
  SetCaption(pendrel::ExtractWord(1, bare, pendrel::CharSet{'^'}));
}

void TMM_ULE1::ListOfEventsClick() {
  pendrel::TEvList list;
  if (!pendrel::RunCriteriaChooser(font(), list, Links().BarTable, false, false, nullptr, {}))
    return;
  // Cleared only after the chooser was accepted, so cancelling keeps the model. Chosen events
  // beyond the number of slots are dropped.
  Events.Clear();
  for (const pendrel::TEvListItem& item : list.ItemList()) {
    if (Events.Count() >= pendrel::kFormulaModelSlots) break;
    Events.AddAndRecolor(item.event);
  }
  SetFormulaText("L1");
  FillList();
  // The old curve belongs to other events and must not be painted under the new ones. No
  // calculation starts here; the user presses 'Calculate'.
  results_->Computed = false;
  RepaintChart();
}

// update() only schedules the painting, so several calls in a row cost one repaint.
void TMM_ULE1::RepaintChart() {
  if (QWidget* chart = Links().ChartPaintBox) chart->update();
}

// Keeps the window title and the name on the service panel equal; the title is what gets saved as
// C6.
void TMM_ULE1::SetCaption(const std::string& caption) {
  setWindowTitle(ToQt(caption));
  if (TServePanel* panel = ServePanel()) panel->NameLabel->setText(windowTitle());
}

void TMM_ULE1::ShowLineColor(platform::TColor color) {
  InfoShape->SetBrushColor(color);
}

// ---- settings

bool TMM_ULE1::LoadModelSettings(const std::string& model_file, const std::string& settings_file) {
  if (model_file.empty()) return true;
  std::string formula, message;
  // A file that is no events list leaves the model and its settings as they
  // were.
  if (!Events.LoadFromFile(model_file, formula, &message)) {
    platform::MessageBox(message, "", platform::MsgButtons::Ok, platform::MsgIcon::Warning);
    return false;
  }
  SetFormulaText(formula);
  FillList();
  results_->Computed = false;
  if (!settings_file.empty()) {
    const pendrel::TSpecIniFile ini(settings_file);
    SetLineColor(static_cast<platform::TColor>(
        ini.ReadInteger(kOptions, "C1", static_cast<std::int32_t>(LineColor()))));
    BackgroundColor = static_cast<platform::TColor>(
        ini.ReadInteger(kOptions, "C2", static_cast<std::int32_t>(BackgroundColor)));
    const int style = ini.ReadInteger(kOptions, "C3", ComboBox1->currentIndex());
    // An index outside the combo's items would leave it without a choice, so it is ignored. The
    // height needs no such test, because the slider holds any value within 10 to 250.
    if (style >= 0 && style < ComboBox1->count()) ComboBox1->setCurrentIndex(style);
    CheckBox1->setChecked(ini.ReadBool(kOptions, "C4", CheckBox1->isChecked()));
    if (TServePanel* panel = ServePanel())
      panel->SeparatePanelButton->setChecked(
          ini.ReadBool(kOptions, "C5", panel->SeparatePanelButton->isChecked()));
    SetCaption(ini.ReadString(kOptions, "C6", FromQt(windowTitle())));
    TrackBar2->setValue(ini.ReadInteger(kOptions, "C7", TrackBar2->value()));
  }
  BitBtn1Click();
  RepaintChart();
  return true;
}

void TMM_ULE1::LoadSettings(const std::string& model_file, const std::string& settings_file) {
  LoadModelSettings(model_file, settings_file);
}

// Takes the editor's text over first, so a formula that was typed but never calculated is saved
// too. The keys and their types must match those read in LoadModelSettings.
bool TMM_ULE1::SaveModelSettings(const std::string& model_file, const std::string& settings_file) {
  Formula = EditorFormula();
  bool ok = Events.SaveToFile(model_file, Formula);
  if (!settings_file.empty()) {
    pendrel::TSpecIniFile ini(settings_file);
    ini.WriteInteger(kOptions, "C1", static_cast<std::int32_t>(LineColor()));
    ini.WriteInteger(kOptions, "C2", static_cast<std::int32_t>(BackgroundColor));
    ini.WriteInteger(kOptions, "C3", ComboBox1->currentIndex());
    ini.WriteBool(kOptions, "C4", CheckBox1->isChecked());
    ini.WriteBool(kOptions, "C5", SeparatePanel());
    ini.WriteString(kOptions, "C6", FromQt(windowTitle()));
    ini.WriteInteger(kOptions, "C7", TrackBar2->value());
    // UpdateFile stands first in the condition so that the settings are written even when saving
    // the model has failed.
    ok = ini.UpdateFile() && ok;
  }
  return ok;
}

bool TMM_ULE1::SaveSettings(const std::string& model_file, const std::string& settings_file) {
  return SaveModelSettings(model_file, settings_file);
}

// ---- the model-window protocol

void TMM_ULE1::TakeHandOver(const pendrel::TWindowHandOver& hand_over) {
  setFont(hand_over.Font);
  SetLinks(hand_over.Links);
}

void TMM_ULE1::CreateServePanel() {
  // The base creates the panel, so its button and label can be set only after this call.
  TPredictorForm::CreateServePanel();
  if (TServePanel* panel = ServePanel()) {
    panel->SeparatePanelButton->setChecked(true);
    panel->NameLabel->setText(windowTitle());
  }
}

int TMM_ULE1::PanelHeightPercent() const {
  return TrackBar2->value();
}

// The results were computed from bars that no longer hold, so they are dropped but the model stays
// for another calculation. Other messages go to the base.
bool TMM_ULE1::UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  if (message == kModelDataInvalidMessage) {
    results_->Computed = false;
    RepaintChart();
    return true;
  }
  return TPredictorForm::UserMessage(message, arg1, arg2);
}

void TMM_ULE1::showEvent(QShowEvent* event) {
  TPredictorForm::showEvent(event);
  if (shape_wired_) return;
  shape_wired_ = true;
  if (TServePanel* panel = ServePanel()) panel->ColorShape->installEventFilter(this);
}

bool TMM_ULE1::eventFilter(QObject* watched, QEvent* event) {
  // The event type first: while the service panel is being destroyed its
  // children still send events here, and the panel is no longer one to ask.
  if (event->type() == QEvent::MouseButtonPress) {
    TServePanel* panel = ServePanel();
    // The press is not swallowed: the base still gets the event below.
    if (panel != nullptr && watched == panel->ColorShape) SpeedButton1Click();
  }
  return TPredictorForm::eventFilter(watched, event);
}

// During a run, Calculate is still on the call stack and works with this window's members, so the
// window must not go away under it.
void TMM_ULE1::closeEvent(QCloseEvent* event) {
  if (busy_) {
    event->ignore();
    return;
  }
  TPredictorForm::closeEvent(event);
}

// Paints the last result, either over the prices or in a panel of its own. It leaves without a
// stroke when there is no valid result, a run is filling it, the table is missing or the window is
// closing.
void TMM_ULE1::DrawProjection(platform::TCanvas& canvas, const pendrel::TRect& rect,
                              const pendrel::TRect&, bool, bool bar_view) {
  pendrel::TFindDynamic* table = Links().BarTable;
  if (!results_->Computed || busy_ || table == nullptr || Tag == kModelWindowClosingTag) return;
  const bool separate = SeparatePanel();
  // The canvas is shared with the rest of the chart, so pen, brush and font are copied here and
  // put back at the end.
  const platform::TPen pen = canvas.pen;
  const platform::TBrush brush = canvas.brush;
  const platform::TFontSpec font = canvas.font;
  bool colored = false;
  if (separate) {
    canvas.brush = {BackgroundColor, platform::BrushStyle::Solid};
    canvas.FillRect(rect.Left, rect.Top, rect.Right, rect.Bottom);
    canvas.font = {};
    canvas.font.name = "Arial";
    canvas.font.size = 8;
    canvas.font.color = platform::clBlack;
    canvas.brush.style = platform::BrushStyle::Clear;
    const pendrel::CharSet caret{'^'};
    // The model's name may have two parts divided by '^': for "A^B" the panel shows A at its top
    // and B at its bottom.
    const std::string first = pendrel::ExtractWord(1, Events.UserName, caret);
    const std::string second = pendrel::ExtractWord(2, Events.UserName, caret);
    const bool left = pendrel::Program().PriceScaleSide == 0;
    const auto x_of = [&](const std::string& text) {
      // The captions stand outside the panel, on the side of the price scale. On the left they end
      // one pixel before it: with the edge at 60 and a text 25 wide, x is 34.
      return left ? rect.Left - canvas.TextWidth(text) - 1 : rect.Right + 1;
    };
    canvas.TextOut(x_of(first), rect.Top, first);
    canvas.TextOut(x_of(second), rect.Bottom - canvas.TextHeight(second), second);
    colored = ComboBox1->currentIndex() == 0;
  }
  // A model that is just its first event shows that event's own series instead of the formula's
  // curve. The test is exact, so "L1" with a second event present, or any other spelling, takes
  // the formula's curve.
  const bool own_series = Events.Count() == 1 && Events.Occupied(0) && Formula == "L1";
  const pendrel::TEventsWeightArray& curve =
      results_->Series[own_series ? 0 : pendrel::kModelCurveArray];
  pendrel::TCurveStyle style;
  style.WithTexts = CheckBox1->isChecked();
  style.FillBackground = false;
  style.PenColor = LineColor();
  style.TickColor = LineColor();
  style.BandColor = LineColor();
  style.BrushColor = BackgroundColor;
  // The coloured style applies in a separate panel only; over the prices the mode is 2 whatever
  // the combo says.
  const int mode = colored ? -1 : 2;
  const TModelWindowLinks& links = Links();
  // The two views are limited differently: by slots here, by moments and bar indexes in the bar
  // view. If a needed limit is null the curve is left out, though a separate panel still gets its
  // background and captions.
  if (!bar_view) {
    if (links.ViewFirstSlot != nullptr && links.ViewLastSlot != nullptr)
      pendrel::DrawModelCurve(*table, curve, canvas, rect, style, *links.ViewFirstSlot,
                              *links.ViewLastSlot, mode, LineWidth);
  } else if (links.ViewFirstMoment != nullptr && links.ViewLastMoment != nullptr &&
             links.ViewFirstIndex != nullptr && links.ViewLastIndex != nullptr) {
    pendrel::DrawModelCurveWithPrice(*table, curve, canvas, rect, style, *links.ViewFirstMoment,
                                     *links.ViewLastMoment, *links.ViewFirstIndex,
                                     *links.ViewLastIndex, mode, LineWidth);
  }
  canvas.pen = pen;
  canvas.brush = brush;
  canvas.font = font;
}

namespace pendrel {

void RegisterSimpleModelsWindow() {
  RegisterWindowClass(kSimpleModelClass, [](QWidget* parent) { return new TMM_ULE1(parent); });
  TWorksheetKind kind;
  kind.ClassName = kSimpleModelClass;
  // The order of the parts is the order of the files in both functions below: files[0] is the
  // model, files[1] the settings.
  kind.Parts = {{kModelSectionPrefix, "Temp.$$$"}, {kSettingsSectionPrefix, "Temp1.$$$"}};
  kind.OpenPanel = "Reading Simple ZAR";
  kind.Write = [](QWidget& window, const std::vector<std::string>& files) {
    auto* model = qobject_cast<TMM_ULE1*>(&window);
    // A window of another class makes the cast null and counts as not written.
    return model != nullptr && model->SaveSettings(files[0], files[1]);
  };
  kind.Create = [](TForm1& main_window, const std::vector<std::string>& files, TWorksheetOpening&) {
    main_window.OpenSimpleModelWindowFromFile(files[0], files[1]);
    // Its model and settings files never fail to read: it reports nothing.
    return TWorksheetUnread{};
  };
  RegisterWorksheetKind(std::move(kind));
}

}  // namespace pendrel
