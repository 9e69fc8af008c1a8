/*
 * Builds three modal dialogs for a back-test scenario: one makes criteria, one makes models, and
 * one changes models that already exist. The first two turn their controls into a pattern record
 * and a list parsed from Edit1, and AppendTo hands both to shared helpers along with the caller's
 * vector. The third writes straight into the models it is given. Pressing OK closes the dialog and
 * alters no scenario data, so the caller has to call AppendTo or ApplyTo while the dialog object
 * still exists. The first two load their settings in the constructor and save them in the
 * destructor, whichever button closed them.
 */
#include "models/neural/ui/backtest_scenario_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <filesystem>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "models/neural/backtest/backtest_texts.h"
#include "models/neural/ui/backtest_option_dialogs.h"
#include "models/neural/ui/dialog_controls.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/ui/form_parts.h"
#include "shell/ui/dialog_hooks.h"

using pendrel::FinishModal;
using pendrel::Named;
using pendrel::NamedNumInp;
using pendrel::NamedSpin;
using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

namespace pendrel {
// The position in this list is the criterion's number: Pattern stores the combo row as Kind, and
// ComboBox1Change decides by the same row which controls apply. Row 7 is "#x Trades after LBC",
// for example, and turns on the trade controls. Inserting or reordering a text therefore means
// changing those tests too.
const std::vector<std::string>& CriterionKindTexts() {
  static const std::vector<std::string> texts = {
      "Calculates correlation  for #x price bars after LBC",
      "Compares the (Projection<->Target) movement for the NEXT price bar after LBC ",
      "Calculates the  (Projection<->Target) movement coincidence for #x price bars after LBC",
      "Compares the  (Projection<->Close) movement for the NEXT price bar after LBC ",
      "Calculates the  (Projection<->Close) movement coincidence for #x price bars after LBC",
      "Compares the (Reconstruction Close<->Close) movement for the NEXT price bar after LBC",
      "Directions #x price bars after LBC",
      "#x Trades after LBC",
      "2 Trades within %x bars after LBC ",
      "Variance"};
  return texts;
}
}  // namespace pendrel

namespace {

// The dialog's options record in "bt1.ini", as one text.
constexpr char kOptionsKey[] = "SPECTRUM_COMPOSITE_OPTIONS";

// Items go in before the index is set, because an empty combo box has no row to select. The
// callers connect their signals later, so filling the box triggers no handler.
QComboBox* Combo(QWidget* parent, const char* name, const std::vector<std::string>& items,
                 int index = 0) {
  auto* box = Named(new QComboBox(parent), name);
  for (const std::string& item : items) box->addItem(ToQt(item));
  box->setCurrentIndex(index);
  return box;
}

QLineEdit* Line(QWidget* parent, const char* name, const char* text) {
  auto* edit = Named(new QLineEdit(parent), name);
  edit->setText(text);
  return edit;
}

// Both buttons come back through the reference parameters, so the dialog's own fields are set here
// and must not be used before this call. The row has no parent until the caller adds it to a
// layout.
QHBoxLayout* OkCancel(QWidget* form, QPushButton*& ok, QPushButton*& cancel) {
  auto* row = new QHBoxLayout();
  ok = Named(new QPushButton("OK", form), "BitBtn1");
  cancel = Named(new QPushButton("Cancel", form), "BitBtn2");
  row->addStretch();
  row->addWidget(ok);
  row->addWidget(cancel);
  // The form is the connection's context object, so Qt drops the connection when the form is
  // destroyed and the captured pointer cannot be used afterwards.
  QObject::connect(ok, &QPushButton::clicked, form,
                   [form] { FinishModal(*form, pendrel::platform::mrOk); });
  QObject::connect(cancel, &QPushButton::clicked, form,
                   [form] { FinishModal(*form, pendrel::platform::mrCancel); });
  return row;
}

// The edit with the calculator's button beside it.
QHBoxLayout* WithCalculator(QWidget* parent, QLineEdit* edit, QToolButton*& button) {
  button = Named(new QToolButton(parent), "SpeedButtonCalc");
  button->setText("...");
  button->setToolTip("Calculator");
  auto* row = new QHBoxLayout();
  row->addWidget(edit, 1);
  row->addWidget(button);
  return row;
}

// The null test has to come first, since the bar count is read through the pointer. A table whose
// history holds no bars counts as unusable as well.
bool CalculatorUsable(const pendrel::TFindDynamic* table) {
  return table != nullptr && table->History().BarCount() > 0;
}

// Runs the calculator around the LBC and puts the chosen count after the
// edit's text unless the text already lists it.
void RunCalculator(QWidget& form, bool training, pendrel::TFindDynamic* table, std::int32_t lbc_bar,
                   QLineEdit& edit) {
  // This guard makes the dereference of the table below valid. The criteria dialog leaves its
  // button enabled without looking at the table, so a click can arrive here with none set.
  if (!CalculatorUsable(table)) return;
  // The calculator works on this copy of the text, and the edit is updated only when it reports
  // success. Setting the text fires textChanged, which makes the owning dialog decide again
  // whether OK is available.
  std::string text = FromQt(edit.text());
  if (pendrel::ShowIntervalCalculator(training, *table, lbc_bar, text, &form))
    edit.setText(ToQt(text));
}

// The row is stored as RegimeKind. Timer1Timer relies on the order: row 1 enables the interval
// edit and row 2 the memory value, while row 0 needs neither.
const std::vector<std::string> kRegimes = {"Train NN using ALL price bars on Training Interval",
                                           "Train NN using only LAST %x price bars before LBC",
                                           "Train NN using multiframe regime"};
// The row is stored as ModelChoice, and TWWPD_NN_BT_4::ApplyTo writes the same numbers from its
// two check boxes, so the order here and the values there must agree.
const std::vector<std::string> kModelChoices = {"Neural Net + Linear Model",
                                                "Neural Net Model Only", "Linear Model Only"};
// Shared by the model and the modify dialogs, which both store the row as StepUnit. Timer1Timer
// treats row 1 as "epoh" and anything else as steps.
const std::vector<std::string> kUnits = {"Steps", "Epoh"};

}  // namespace

// ---- Criteria ----------------------------------------------------------------

TWWPD_NN_BT_2::TWWPD_NN_BT_2(QWidget* parent) : TQoraFontForm(parent) {
  setObjectName("WWPD_NN_BT_2");
  setWindowTitle("Add Backtesting Criteria");
  auto* column = new QVBoxLayout(this);
  auto* form = new QFormLayout();
  ComboBox1 = Combo(this, "ComboBox1", pendrel::CriterionKindTexts());
  Heading = Named(new QLabel(this), "Heading");
  Edit1 = Line(this, "Edit1", "30");
  std::vector<std::string> methods;
  // Adding the names in numeric order makes the combo row equal to the method number, which
  // Pattern depends on when it stores the row as DirectionMethod. Row 6, for example, is method 6.
  for (int m = 0; m <= 6; ++m) methods.push_back(pendrel::DirectionMethodName(m));
  ComboBox2 = Combo(this, "ComboBox2", methods);
  SpinEdit1 = NamedSpin(this, "SpinEdit1", 1, 1000, 2);
  NumInp1 = NamedNumInp(this, "NumInp1", 0.001, 95, 4, 10);
  ComboBox3 = Combo(this, "ComboBox3", {"Normal", "Exclude first trade after LBC"});
  CheckBox1 = Named(new QCheckBox("Inv.", this), "CheckBox1");
  SpinEdit2 = NamedSpin(this, "SpinEdit2", 2, 10000, 10);
  ComboBox4 = Combo(this, "ComboBox4",
                    {"Compare: Forecast - Index", "Compare: Forecast - Close",
                     "Compare: Reconstructed from Forecast Close - Close"});
  form->addRow("Criterion", ComboBox1);
  form->addRow(Heading, WithCalculator(this, Edit1, SpeedButtonCalc));
  form->addRow("Method", ComboBox2);
  form->addRow("Amount of trades", SpinEdit1);
  form->addRow("Min Swing %", NumInp1);
  form->addRow("Trades", ComboBox3);
  form->addRow("", CheckBox1);
  form->addRow("Two trades within (after LBC)", SpinEdit2);
  form->addRow("Compare", ComboBox4);
  column->addLayout(form);
  column->addLayout(OkCancel(this, BitBtn1, BitBtn2));

  // Without a settings file the starting values given above stay in place. The restore runs before
  // the signals are connected, so no handler sees a half-restored dialog.
  if (std::filesystem::exists(pendrel::platform::NativePath(SettingsFile()))) {
    pendrel::TSpecIniFile ini(SettingsFile());
    ini.ReadControls("OPTIONS", KeptControls());
  }
  // The restored text may hold no usable bar count, and the dialog would then open with OK
  // disabled. This check must follow the restore to catch that.
  if (BarCounts().empty()) Edit1->setText("30");
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
  connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
  connect(SpeedButtonCalc, &QToolButton::clicked, this, [this] { CalculatorClick(); });
  // Neither handler has run yet, because the connections were made after the restore. Calling both
  // by hand brings the enabled controls, the heading and the OK button in line with the restored
  // values.
  ComboBox1Change();
  Edit1Change();
}

TWWPD_NN_BT_2::~TWWPD_NN_BT_2() {
  // The body of a destructor runs before Qt deletes the child widgets in the base class, so the
  // controls can still be read here. The values are kept after Cancel as well as after OK.
  pendrel::TSpecIniFile ini(SettingsFile());
  ini.WriteControls("OPTIONS", KeptControls());
}

std::string TWWPD_NN_BT_2::SettingsFile() {
  return pendrel::ProgramFilePath("") + "bt2.ini";
}

// Reading and writing share this list, so a control added here is both saved and restored.
// CheckBox1 and SpinEdit2 are not in it and start from their constructor values each time.
std::vector<QObject*> TWWPD_NN_BT_2::KeptControls() const {
  return {ComboBox1, Edit1, ComboBox2, SpinEdit1, NumInp1, ComboBox3, ComboBox4};
}

// Enables the controls that belong to the chosen criterion. Row 9 (variance), for example, turns
// on the bar counts and the compare mode but none of the trade controls. Disabled controls keep
// their values, and Pattern still reads them.
void TWWPD_NN_BT_2::ComboBox1Change() {
  const int k = ComboBox1->currentIndex();
  const bool bars = k == 0 || k == 2 || k == 4 || k == 6 || k == 9;
  Edit1->setEnabled(bars);
  SpeedButtonCalc->setEnabled(bars);
  ComboBox4->setEnabled(k == 0 || k == 9);
  ComboBox2->setEnabled(k == 6);
  for (QWidget* w : std::initializer_list<QWidget*>{SpinEdit1, NumInp1, ComboBox3, CheckBox1})
    w->setEnabled(k == 7);
  SpinEdit2->setEnabled(k == 8);
  Heading->setText(k == 0             ? "Calculates CORRELATION for"
                   : k == 2 || k == 4 ? "Calculates next day price movement COINCIDENCE for"
                   : k == 9           ? "Calculates VARIANCE for"
                                      : "Bars after LBC");
}

void TWWPD_NN_BT_2::CalculatorClick() {
  RunCalculator(*this, false, Table, LbcBar, *Edit1);
}

// The test looks at the text whatever the criterion is, because AppendTo passes the parsed counts
// on for every kind.
void TWWPD_NN_BT_2::Edit1Change() {
  BitBtn1->setEnabled(!BarCounts().empty());
}

std::vector<std::int32_t> TWWPD_NN_BT_2::BarCounts() const {
  return pendrel::ParseBarCounts(FromQt(Edit1->text()));
}

// Copies every setting regardless of Kind, so fields that do not belong to the chosen criterion
// carry whatever their disabled controls hold. The bar counts are left out, since AppendTo
// supplies them separately.
pendrel::TBT_Criterion TWWPD_NN_BT_2::Pattern() const {
  pendrel::TBT_Criterion c;
  c.Kind = ComboBox1->currentIndex();
  c.DirectionMethod = ComboBox2->currentIndex();
  c.AmountOfTrades = SpinEdit1->value();
  c.MinSwing = NumInp1->Value();
  c.TradeMode = ComboBox3->currentIndex();
  c.Inversion = CheckBox1->isChecked() ? 1 : 0;
  c.TwoTradesWindow = SpinEdit2->value();
  c.CompareMode = ComboBox4->currentIndex();
  return c;
}

void TWWPD_NN_BT_2::AppendTo(std::vector<pendrel::TBT_Criterion>& criteria) const {
  pendrel::AppendCriteria(criteria, Pattern(), BarCounts());
}

// ---- Models ------------------------------------------------------------------

TWWPD_NN_BT_1::TWWPD_NN_BT_1(bool current_model, QWidget* parent) : TQoraFontForm(parent) {
  setObjectName("WWPD_NN_BT_1");
  setWindowTitle("Add Input");
  auto* column = new QVBoxLayout(this);
  CheckListBox1 = Named(new QListWidget(this), "CheckListBox1");
  Panel1 = Named(new QLabel(this), "Panel1");
  Panel2 = Named(new QLabel(this), "Panel2");
  column->addWidget(CheckListBox1, 1);
  column->addWidget(Panel1);
  column->addWidget(Panel2);
  // Each call adds one list row and one entry in names_, which keeps the two in step by index.
  // ChosenNames and the options code look names up by row, so rows must not be added elsewhere,
  // sorted or removed. The shown text may differ from the name.
  const auto add = [this](const std::string& name, const std::string& shown) {
    auto* item = new QListWidgetItem(ToQt(shown), CheckListBox1);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    names_.push_back(name);
  };
  // The current model is offered only when the caller asks for it, and then takes row 0 and moves
  // the others down by one. That is why later code compares names and not fixed row numbers.
  if (current_model) add(pendrel::kCurrentModelName, pendrel::kCurrentModelName);
  add(pendrel::kSpectralModelName, " Extracts cycles from Spectrum and uses them as inputs for NN");
  add(pendrel::kAstroModelName, " Extracts astronomical cycles and uses them as inputs for NN");
  const std::string lib = pendrel::ProgramFilePath("Lib");
  for (const std::string& name : pendrel::platform::FindFiles(lib, "*.hpp"))
    add(name, name + " Protected Model");
  for (const std::string& name : pendrel::platform::FindFiles(lib, "*.hyp")) add(name, name);
  Panel2->setText(ToQt("The files located in : " + lib));

  auto* form = new QFormLayout();
  ComboBox1 = Combo(this, "ComboBox1", kRegimes);
  Edit1 = Line(this, "Edit1", "1000");
  NumInp1 = NamedNumInp(this, "NumInp1", 2, 100000, 2, 5);
  SpinEdit2 = NamedSpin(this, "SpinEdit2", 1, 1000000, 30000);
  SpinEdit4 = NamedSpin(this, "SpinEdit4", 1, 1000000, 15000);
  ComboBox3 = Combo(this, "ComboBox3", kUnits);
  SpinEdit3 = NamedSpin(this, "SpinEdit3", 1, 10000, 32);
  ComboBox2 = Combo(this, "ComboBox2", kModelChoices);
  form->addRow("Training regime", ComboBox1);
  form->addRow("Intervals", WithCalculator(this, Edit1, SpeedButtonCalc));
  form->addRow("Stock Market Memory", NumInp1);
  form->addRow("Train NN", SpinEdit2);
  form->addRow("Retrain NN", SpinEdit4);
  form->addRow("Unit", ComboBox3);
  form->addRow("Amount of hidden neurons", SpinEdit3);
  form->addRow("Model", ComboBox2);
  column->addLayout(form);

  GroupBoxOptions = Named(new QGroupBox("Spectrum Options", this), "GroupBoxOptions");
  auto* options_row = new QHBoxLayout(GroupBoxOptions);
  LabelOptions = Named(new QLabel(GroupBoxOptions), "LabelOptions");
  LabelOptions->setWordWrap(true);
  BitBtnOptions = Named(new QPushButton("Spectrum Options", GroupBoxOptions), "BitBtnOptions");
  options_row->addWidget(LabelOptions, 1);
  options_row->addWidget(BitBtnOptions);
  GroupBoxOptions->hide();
  column->addWidget(GroupBoxOptions);

  BitBtnMore = Named(new QPushButton("More", this), "BitBtnMore");
  column->addWidget(BitBtnMore);
  GroupBox3 = Named(new QGroupBox("Spectrum Options", this), "GroupBox3");
  auto* spectral = new QFormLayout(GroupBox3);
  Label10 = Named(new QLabel("Last Cycles", GroupBox3), "Label10");
  Edit2 = Line(GroupBox3, "Edit2", "");
  Edit3 = Line(GroupBox3, "Edit3", "10 20");
  Edit4 = Line(GroupBox3, "Edit4", "6");
  CheckBox2 = Named(new QCheckBox("R", GroupBox3), "CheckBox2");
  SpinEdit1 = NamedSpin(GroupBox3, "SpinEdit1", 1, 10000, 50);
  spectral->addRow(Label10, Edit2);
  spectral->addRow("N Overtones", Edit3);
  spectral->addRow("Min Overtone", Edit4);
  spectral->addRow(CheckBox2, SpinEdit1);
  GroupBox3->hide();
  column->addWidget(GroupBox3);
  column->addLayout(OkCancel(this, BitBtn1, BitBtn2));
  // isHidden tells whether the group itself was hidden, even while the dialog is not on screen,
  // where isVisible would be false either way. Passing it to setVisible flips the state, and the
  // caption is then chosen from the new state.
  connect(BitBtnMore, &QPushButton::clicked, this, [this] {
    GroupBox3->setVisible(GroupBox3->isHidden());
    BitBtnMore->setText(GroupBox3->isHidden() ? "More" : "Hide");
  });

  // The program's current style is the starting point, and option text saved by an earlier dialog
  // is applied over it. With no settings file or no saved text, the current style stands.
  Options = pendrel::CurrentSolutionStyle();
  if (std::filesystem::exists(pendrel::platform::NativePath(SettingsFile()))) {
    pendrel::TSpecIniFile ini(SettingsFile());
    ini.ReadControls("OPTIONS", KeptControls());
    const std::string text = ini.ReadString("OPTIONS", kOptionsKey, "");
    if (!text.empty()) pendrel::AllOptionsFromText(Options, text);
  }
  // Some inputs have no connection of their own, such as CheckBox2, ComboBox3 and the public
  // values Table and SpectralVariant. The timer picks up changes to them within about half a
  // second, while the connected signals below refresh the dialog at once.
  auto* timer = new QTimer(this);
  timer->setInterval(500);
  connect(timer, &QTimer::timeout, this, [this] { Timer1Timer(); });
  // The connections must come after all controls exist, because Timer1Timer touches controls from
  // every part of the dialog. Adding the list items earlier would otherwise have called it with
  // fields not yet created.
  connect(CheckListBox1, &QListWidget::itemChanged, this, [this] { Timer1Timer(); });
  connect(Edit1, &QLineEdit::textChanged, this, [this] { Timer1Timer(); });
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { Timer1Timer(); });
  connect(SpeedButtonCalc, &QToolButton::clicked, this, [this] { CalculatorClick(); });
  connect(CheckListBox1, &QListWidget::currentRowChanged, this, [this] { Timer1Timer(); });
  connect(BitBtnOptions, &QPushButton::clicked, this, [this] { OptionsClick(); });
  timer->start();
  Timer1Timer();
}

TWWPD_NN_BT_1::~TWWPD_NN_BT_1() {
  pendrel::TSpecIniFile ini(SettingsFile());
  ini.WriteControls("OPTIONS", KeptControls());
  ini.WriteString("OPTIONS", kOptionsKey, pendrel::AllOptionsToText(Options));
}

std::string TWWPD_NN_BT_1::SettingsFile() {
  return pendrel::ProgramFilePath("") + "bt1.ini";
}

// The ticked models, the memory value and the random count with its check box are not kept between
// dialogs. The spectrum and astro options are saved separately as one text.
std::vector<QObject*> TWWPD_NN_BT_1::KeptControls() const {
  return {ComboBox1, Edit1, SpinEdit2, SpinEdit3, SpinEdit4,
          ComboBox2, Edit2, Edit3,     Edit4,     ComboBox3};
}

// Recomputes the whole state of the dialog from its controls. It runs repeatedly, so it must stay
// cheap and give the same result when nothing has changed.
void TWWPD_NN_BT_1::Timer1Timer() {
  const std::size_t chosen = ChosenNames().size();
  Panel1->setText(ToQt(std::to_string(chosen) + " models choosen"));
  // OK needs at least one ticked model and at least one parsed interval. The interval text is
  // checked in all regimes, including those where its edit is disabled.
  BitBtn1->setEnabled(chosen > 0 && !Intervals().empty());
  const int regime = ComboBox1->currentIndex();
  Edit1->setEnabled(regime == 1);
  SpeedButtonCalc->setEnabled(regime == 1 && CalculatorUsable(Table));
  NumInp1->setEnabled(regime == 2);
  SpinEdit1->setEnabled(CheckBox2->isChecked());
  Label10->setText(SpectralVariant == 2 ? "Last Bars" : "Last Cycles");
  Edit2->setEnabled(SpectralVariant == 1 || SpectralVariant == 2);
  const QString unit = ComboBox3->currentIndex() == 1 ? "epoh" : "steps";
  SpinEdit2->setSuffix(" " + unit);
  SpinEdit4->setSuffix(" " + unit);

  // The list reports row -1 when no row is current, so the range test is needed before indexing
  // names_. The options group follows the current row and not the ticks: a model can be ticked
  // while another one's options are shown.
  const int row = CheckListBox1->currentRow();
  const std::string focused = row >= 0 && row < static_cast<int>(names_.size())
                                  ? names_[static_cast<std::size_t>(row)]
                                  : "";
  const bool spectral = focused == pendrel::kSpectralModelName;
  const bool astro = focused == pendrel::kAstroModelName;
  GroupBoxOptions->setVisible(spectral || astro);
  if (spectral || astro) {
    const QString caption = spectral ? "Spectrum Options" : "Astro Options";
    GroupBoxOptions->setTitle(caption);
    BitBtnOptions->setText(caption);
    LabelOptions->setText(ToQt(spectral ? pendrel::ModelSettingsSummary(Options.FixedCycles)
                                        : pendrel::ProjectionSummary(Options.AstroCycles)));
  }
  // The options dialog is reached through a hook that may be unset, in which case the button stays
  // disabled. OptionsClick makes the same test before calling it.
  BitBtnOptions->setEnabled(static_cast<bool>(pendrel::ShellDialogs().ShowSolutionStyleOptions));
}

void TWWPD_NN_BT_1::OptionsClick() {
  const auto& show = pendrel::ShellDialogs().ShowSolutionStyleOptions;
  if (!show) return;
  const int row = CheckListBox1->currentRow();
  const bool astro = row >= 0 && row < static_cast<int>(names_.size()) &&
                     names_[static_cast<std::size_t>(row)] == pendrel::kAstroModelName;
  // The dialog edits the program's style: it gets this dialog's record for
  // the time it is open.
  pendrel::T_PD_All_Options& style = pendrel::CurrentSolutionStyle();
  // This must be a copy, because style is a reference to the program's own record and the next
  // line overwrites it.
  const pendrel::T_PD_All_Options kept = style;
  style = Options;
  // Only the cycle and astro settings with their regimes are taken over, and only when the dialog
  // reports success. Other changes made there are dropped when the program's style is put back.
  if (show(astro ? pendrel::kSolutionStyleAstroPage : pendrel::kSolutionStyleSpectrumPage,
           font())) {
    Options.FixedCycles = style.FixedCycles;
    Options.FixedCyclesRegime = style.FixedCyclesRegime;
    Options.AstroCycles = style.AstroCycles;
    Options.AstroRegime = style.AstroRegime;
  }
  // Runs after either answer, so the program's style is the same as before the click. The dialog's
  // choices live on in Options alone.
  style = kept;
  // Shows the new summary at once instead of at the next timer tick.
  Timer1Timer();
}

void TWWPD_NN_BT_1::CalculatorClick() {
  RunCalculator(*this, true, Table, LbcBar, *Edit1);
}

// Returns the stored names in list order, not the shown texts, which can carry a description such
// as " Protected Model". The result is empty when nothing is ticked.
std::vector<std::string> TWWPD_NN_BT_1::ChosenNames() const {
  std::vector<std::string> chosen;
  for (int row = 0; row < CheckListBox1->count(); ++row)
    if (CheckListBox1->item(row)->checkState() == Qt::Checked)
      chosen.push_back(names_[static_cast<std::size_t>(row)]);
  return chosen;
}

// Holds the settings shared by all ticked models. Names, intervals and the spectral choice are not
// set here: AppendTo passes them to AppendModels next to this record.
pendrel::TBT_Model_Info TWWPD_NN_BT_1::Pattern() const {
  pendrel::TBT_Model_Info m;
  m.RegimeKind = ComboBox1->currentIndex();
  m.Memory = NumInp1->Value();
  m.TrainingSteps = SpinEdit2->value();
  m.RetrainingSteps = SpinEdit4->value();
  m.HiddenNeurons = SpinEdit3->value();
  m.ModelChoice = ComboBox2->currentIndex();
  m.StepUnit = ComboBox3->currentIndex();
  m.FixedCycles = Options.FixedCycles;
  m.AstroCycles = Options.AstroCycles;
  return m;
}

std::vector<pendrel::TIntervalPair> TWWPD_NN_BT_1::Intervals() const {
  // The regimes without an interval list train on the default interval.
  return pendrel::ParseTrainingIntervals(FromQt(Edit1->text()));
}

pendrel::TSpectralChoice TWWPD_NN_BT_1::Spectral() const {
  pendrel::TSpectralChoice s;
  // Whether the "More" group is open is part of the answer, so closing it changes the result even
  // though its fields keep their text. The fields are parsed and passed on in both cases.
  s.Shown = !GroupBox3->isHidden();
  s.Variant = SpectralVariant;
  s.Values = pendrel::ParsePositiveNumbers(FromQt(Edit2->text()));
  s.Overtones = pendrel::ParsePositiveNumbers(FromQt(Edit3->text()));
  s.MinOvertones = pendrel::ParsePositiveNumbers(FromQt(Edit4->text()));
  s.Random = CheckBox2->isChecked();
  s.RandomCount = SpinEdit1->value();
  return s;
}

// Existing entries are handed over with the new settings in the caller's own vector. The generator
// also comes from the caller by reference, so no separate random sequence is started here.
void TWWPD_NN_BT_1::AppendTo(std::vector<pendrel::TBT_Model_Info>& models,
                             pendrel::TUniformRandom& random) const {
  pendrel::AppendModels(models, ChosenNames(), Pattern(), Intervals(), Spectral(), random);
}

// ---- Modify ------------------------------------------------------------------

TWWPD_NN_BT_4::TWWPD_NN_BT_4(QWidget* parent) : TQoraFontForm(parent) {
  setObjectName("WWPD_NN_BT_4");
  setWindowTitle("Modify Neural Net Models");
  auto* column = new QVBoxLayout(this);
  PageControl1 = Named(new QTabWidget(this), "PageControl1");
  // The order of the calls below fixes the page numbers that ApplyTo tests. "Training Steps" is
  // the fourth call, for example, and so page 3. Adding a control to the row's layout moves it
  // from the dialog to the page.
  const auto page = [this](const char* title, QWidget* a, QWidget* b = nullptr) {
    auto* w = new QWidget;
    auto* row = new QHBoxLayout(w);
    row->addWidget(a);
    if (b != nullptr) row->addWidget(b);
    PageControl1->addTab(w, title);
  };
  NumInp1 = NamedNumInp(this, "NumInp1", 1, 100, 3, 9);
  LongEditMask1 = NamedSpin(this, "LongEditMask1", 100, 10000000, 1000);
  LongEditMask2 = NamedSpin(this, "LongEditMask2", 3, 1000, 10);
  SpinEdit1 = NamedSpin(this, "SpinEdit1", 1, 1000000, 10000);
  ComboBox1 = Combo(this, "ComboBox1", kUnits);
  CheckBox1 = Named(new QCheckBox("Neural Network Model", this), "CheckBox1");
  CheckBox1->setChecked(true);
  CheckBox2 = Named(new QCheckBox("Linear Model", this), "CheckBox2");
  page("Stock Market Memory", NumInp1);
  page("Training (Basic) Interval", LongEditMask1);
  page("Amount of Hidden Neurons", LongEditMask2);
  page("Training Steps", SpinEdit1, ComboBox1);
  page("NN/Linear", CheckBox1, CheckBox2);
  column->addWidget(PageControl1);
  column->addLayout(OkCancel(this, BitBtn1, BitBtn2));
}

// Changes the models in place, using the front tab only. Values edited on the other tabs are
// ignored, so one pass through the dialog changes one kind of setting.
void TWWPD_NN_BT_4::ApplyTo(std::vector<pendrel::TBT_Model_Info>& models) const {
  const int page = PageControl1->currentIndex();
  // The results follow the rows of kModelChoices: both boxes give 0, the neural net alone 1 and
  // the linear model alone 2. With only "Linear Model" ticked, the first two tests fail and the
  // third gives 2.
  const int choice = CheckBox1->isChecked() && CheckBox2->isChecked() ? 0
                     : CheckBox1->isChecked()                         ? 1
                     : CheckBox2->isChecked()                         ? 2
                                                                      : -1;
  // Every model in the vector gets the same value, so a caller that wants to change just some of
  // them must pass just those. An empty vector is left as it is.
  for (pendrel::TBT_Model_Info& m : models) {
    if (page == 0) m.Memory = NumInp1->Value();
    if (page == 1) m.BasicInterval = LongEditMask1->value();
    if (page == 2) m.HiddenNeurons = LongEditMask2->value();
    if (page == 3) {
      m.TrainingSteps = SpinEdit1->value();
      m.StepUnit = ComboBox1->currentIndex();
    }
    // Neither model checked leaves the choice as it was.
    if (page == 4 && choice >= 0) m.ModelChoice = choice;
  }
}
