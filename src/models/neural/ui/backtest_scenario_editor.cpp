/*
 * Edits one back-testing scenario, the record behind `Info`: its price events, models, criteria
 * and LBC settings. The list buttons change the record's vectors directly, often through a modal
 * dialog, then mark the scenario modified and rebuild the lists. The plain settings travel both
 * ways: `Refresh` copies them from the record into the controls and `StoreFields` copies most of
 * them back. A timer keeps the buttons and the title in step with the selection and the record.
 * Opening, saving and starting anew share `Modified` and the record's file name, while a modal
 * result of mrOk tells the caller to run the scenario.
 */
#include "models/neural/ui/backtest_scenario_editor.h"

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
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/files/program_files.h"
#include "foundation/program/notifications.h"
#include "foundation/program/price_index_record.h"
#include "models/neural/backtest/backtest_files.h"
#include "models/neural/backtest/backtest_runner.h"
#include "models/neural/backtest/backtest_texts.h"
#include "models/neural/ui/backtest_option_dialogs.h"
#include "models/neural/ui/backtest_scenario_dialogs.h"
#include "models/neural/ui/dialog_controls.h"
#include "models/neural/ui/training_regime_dialogs.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/ui/form_parts.h"
#include "shell/lbc_profile.h"
#include "shell/shell_entry_points.h"

using pendrel::FinishModal;
using pendrel::Named;
using pendrel::NamedNumInp;
using pendrel::NamedSpin;
using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

namespace {

// Both numbers must agree with what the receiving forms handle: this one goes to the host window
// alone, the next is broadcast to the forms.
constexpr int kNaiveForecastMessage = 1412;
constexpr int kIntervalsChanged = 1349;
// Applied twice to the scenario name: as the character limit of `Edit1`, and as a cut of the
// converted string in `BitBtn1Click`.
constexpr std::size_t kNameMax = 255;

QToolButton* Tool(QWidget* parent, const char* name, const char* text) {
  auto* b = Named(new QToolButton(parent), name);
  b->setText(text);
  return b;
}

// Without a hint the tool tip is set to an empty string, and Qt then shows none.
QPushButton* Push(QWidget* parent, const char* name, const char* text, const char* hint = "") {
  auto* b = Named(new QPushButton(text, parent), name);
  b->setToolTip(hint);
  return b;
}

// Accepts both kinds of slash, so a path written on either platform works: "D:\old\a.bt" and
// "old/a.bt" both give "a.bt". A name without a slash comes back whole, a path ending in a slash
// gives an empty string.
std::string FilePart(const std::string& path) {
  const auto slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// `Info` is created before the body runs because the closing `Refresh` reads it. That call also
// replaces the start values given to the controls below with those of a new record.
TWWPD_NN_BT::TWWPD_NN_BT(QWidget* parent)
    : TQoraFontForm(parent), Info(std::make_shared<pendrel::TBack_Testing_Info>()) {
  setObjectName("WWPD_NN_BT");
  setWindowTitle("Neural Net Backtesting ");
  resize(760, 560);
  auto* column = new QVBoxLayout(this);
  auto* header = new QGroupBox("Header", this);
  auto* header_row = new QHBoxLayout(header);
  Edit1 = Named(new QLineEdit(header), "Edit1");
  Edit1->setMaxLength(static_cast<int>(kNameMax));
  header_row->addWidget(Edit1);
  column->addWidget(header);

  // Builds one titled list with its count label and button row. `list` and `count` are references,
  // so the call fills the form's own members; the buttons come by value and must exist before the
  // call. The stretch of 1 lets the three lists share the spare height equally.
  const auto list_group = [this, column](const char* title, QListWidget*& list, const char* name,
                                         QLabel*& count,
                                         std::initializer_list<QToolButton*> buttons) {
    auto* group = new QGroupBox(title, this);
    auto* g = new QVBoxLayout(group);
    auto* row = new QHBoxLayout();
    count = new QLabel("0", group);
    row->addWidget(count);
    for (QToolButton* b : buttons) row->addWidget(b);
    row->addStretch();
    g->addLayout(row);
    list = Named(new QListWidget(group), name);
    g->addWidget(list);
    column->addWidget(group, 1);
  };
  SpeedButton1 = Tool(this, "SpeedButton1", "Add Output");
  SpeedButton2 = Tool(this, "SpeedButton2", "Delete Output");
  SpeedButton3 = Tool(this, "SpeedButton3", "Clear");
  SpeedButton4 = Tool(this, "SpeedButton4", "Add Inputs");
  SpeedButton5 = Tool(this, "SpeedButton5", "Delete Inputs");
  SpeedButton6 = Tool(this, "SpeedButton6", "Clear");
  SpeedButton11 = Tool(this, "SpeedButton11", "Modify");
  SpeedButton7 = Tool(this, "SpeedButton7", "Add Criteria");
  SpeedButton8 = Tool(this, "SpeedButton8", "Delete Criteria");
  SpeedButton9 = Tool(this, "SpeedButton9", "Clear");
  list_group("Price Events (Outputs)", ListBox1, "ListBox1", CountOutputs,
             {SpeedButton1, SpeedButton2, SpeedButton3});
  list_group("Model (Inputs)", ListBox2, "ListBox2", CountModels,
             {SpeedButton4, SpeedButton5, SpeedButton6, SpeedButton11});
  list_group("Back Testing Criteria", ListBox3, "ListBox3", CountCriteria,
             {SpeedButton7, SpeedButton8, SpeedButton9});

  auto* settings = new QFormLayout();
  SpinEdit1 = NamedSpin(this, "SpinEdit1", 0, pendrel::kMaxIncrements, 50);
  SpinEdit2 = NamedSpin(this, "SpinEdit2", 1, 1000, 20);
  CheckBox1 = Named(new QCheckBox("Randomize before Training", this), "CheckBox1");
  CheckBox1->setChecked(true);
  ComboBox1 = Named(new QComboBox(this), "ComboBox1");
  // The position of an entry is the stored `LbcMode`, 0 to 3. Reordering the texts would change
  // the meaning of saved scenarios and of the mode tests in `Timer1Timer` and
  // `RefreshTestingPoints`.
  ComboBox1->addItems(
      {"Constant Shift", "Normalized (Zero point)", "Random", "Normalized (Max/Min point)"});
  NumInp1 = NamedNumInp(this, "NumInp1", 0, 100, 2, 0);
  NumInp2 = NamedNumInp(this, "NumInp2", 0, 24, 2, 24);
  BitBtn11 = Push(this, "BitBtn11", "OK");
  SpinEdit4 = NamedSpin(this, "SpinEdit4", 0, 5, 0);
  SpeedButton10 = Tool(this, "SpeedButton10", "Debug");
  SpeedButton10->setCheckable(true);
  CheckBox2 = Named(new QCheckBox("Create Pictures", this), "CheckBox2");
  CheckBox3 = Named(new QCheckBox("Detailed", this), "CheckBox3");
  settings->addRow("Increment LBC (times)", SpinEdit1);
  settings->addRow("Shift LBC (bars ahead)", SpinEdit2);
  settings->addRow("", CheckBox1);
  settings->addRow("LBC", ComboBox1);
  auto* filter = new QHBoxLayout();
  filter->addWidget(NumInp1);
  filter->addWidget(NumInp2);
  filter->addWidget(BitBtn11);
  settings->addRow("Time Filter (military time 0..24)", filter);
  settings->addRow("Singular Shift", SpinEdit4);
  auto* flags = new QHBoxLayout();
  flags->addWidget(SpeedButton10);
  flags->addWidget(CheckBox2);
  flags->addWidget(CheckBox3);
  settings->addRow(flags);
  column->addLayout(settings);
  Panel13 = Named(new QLabel(this), "Panel13");
  column->addWidget(Panel13);

  auto* buttons = new QHBoxLayout();
  BitBtn1 = Push(this, "BitBtn1", "Close and Execute");
  BitBtn2 = Push(this, "BitBtn2", "Close");
  BitBtn3 = Push(this, "BitBtn3", "Open", "Open BackTesting Scenario");
  BitBtn4 = Push(this, "BitBtn4", "Save", "Save BackTesting Scenario");
  BitBtn6 = Push(this, "BitBtn6", "Save As");
  BitBtn5 = Push(this, "BitBtn5", "New");
  BitBtn7 = Push(this, "BitBtn7", "Options");
  BitBtn8 = Push(this, "BitBtn8", "...", "Training/Testing Intervals");
  BitBtn9 = Push(this, "BitBtn9", "Calculate!");
  BitBtn10 = Push(this, "BitBtn10", "F", "LBC Filter");
  BitBtn12 = Push(this, "BitBtn12", "General");
  BitBtn13 = Push(this, "BitBtn13", "Auto Break");
  for (QWidget* w : std::initializer_list<QWidget*>{BitBtn3, BitBtn4, BitBtn6, BitBtn5, BitBtn7,
                                                    BitBtn8, BitBtn9, BitBtn10, BitBtn12, BitBtn13})
    buttons->addWidget(w);
  buttons->addStretch();
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  column->addLayout(buttons);
  Timer1 = Named(new QTimer(this), "Timer1");
  Timer1->setInterval(700);

  // The handlers are wired before `Refresh` first sets the controls, so signals from that filling
  // do arrive here and are held off by `refreshing_`.
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  // Closing with mrCancel undoes nothing: the list buttons and the spin boxes have already written
  // into `Info`.
  connect(BitBtn2, &QPushButton::clicked, this,
          [this] { FinishModal(*this, pendrel::platform::mrCancel); });
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
  connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
  connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
  connect(SpeedButton5, &QToolButton::clicked, this, [this] { SpeedButton5Click(); });
  connect(SpeedButton6, &QToolButton::clicked, this, [this] { SpeedButton6Click(); });
  connect(SpeedButton11, &QToolButton::clicked, this, [this] { SpeedButton11Click(); });
  connect(SpeedButton7, &QToolButton::clicked, this, [this] { SpeedButton7Click(); });
  connect(SpeedButton8, &QToolButton::clicked, this, [this] { SpeedButton8Click(); });
  connect(SpeedButton9, &QToolButton::clicked, this, [this] { SpeedButton9Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
  connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
  connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
  connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });
  connect(BitBtn8, &QPushButton::clicked, this, [this] { BitBtn8Click(); });
  connect(BitBtn9, &QPushButton::clicked, this, [this] { BitBtn9Click(); });
  connect(BitBtn11, &QPushButton::clicked, this, [this] { BitBtn11Click(); });
  // The filter edited here is `*LbcFilter` and not a part of `Info`, so the scenario isn't marked
  // modified. All three pointers are dereferenced for the call and must be set; otherwise the
  // button does nothing.
  connect(BitBtn10, &QPushButton::clicked, this, [this] {
    if (LbcFilter != nullptr && Table != nullptr && Moments != nullptr)
      pendrel::EditLbcFilter(*LbcFilter, *Table, *Moments, this);
  });
  connect(BitBtn12, &QPushButton::clicked, this, [this] {
    if (pendrel::EditBackTestingGeneralOptions(Info->General, this)) MarkModified();
  });
  // Takes the whole record, whereas the dialog above gets only its `General` part; either one
  // marks the scenario only when it reports true.
  connect(BitBtn13, &QPushButton::clicked, this, [this] {
    if (pendrel::EditBackTestingAutoBreak(*Info, this)) MarkModified();
  });
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  // Every change of a setting marks the scenario modified.
  for (QSpinBox* s : {SpinEdit1, SpinEdit2, SpinEdit4})
    connect(s, &QSpinBox::valueChanged, this, [this] {
      // `setValue` emits valueChanged for code as well as for the user. The flag separates the
      // two, so that loading a scenario doesn't mark it modified.
      if (!refreshing_) {
        MarkModified();
        // Has to come before the new count, since `TestingPointsNeeded` reads the record and not
        // the spin boxes.
        StoreFields();
        RefreshTestingPoints();
      }
    });
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] {
    if (!refreshing_) {
      MarkModified();
      StoreFields();
      RefreshTestingPoints();
    }
  });
  // `clicked` isn't emitted by `setChecked`, so no test of `refreshing_` is needed. The state
  // itself reaches `Info` with the next `StoreFields`.
  connect(CheckBox1, &QCheckBox::clicked, this, [this] { MarkModified(); });
  Timer1->start();
  Refresh();
}

TWWPD_NN_BT::~TWWPD_NN_BT() = default;

void TWWPD_NN_BT::Refresh() {
  // Guards the record while the controls are filled one by one. Say `Info` holds 10 increments and
  // a shift of 5 while the controls show 50 and 20: setting `SpinEdit1` would fire its handler,
  // `StoreFields` would write the old 20 into `Shift`, and the next line would read that back.
  refreshing_ = true;
  const pendrel::TBack_Testing_Info& i = *Info;
  Edit1->setText(ToQt(i.Name));
  SpinEdit1->setValue(i.Increments);
  SpinEdit2->setValue(i.Shift);
  CheckBox1->setChecked(i.Randomize != 0);
  ComboBox1->setCurrentIndex(i.LbcMode);
  NumInp1->SetValue(i.Lbc0H);
  NumInp2->SetValue(i.Lbc24H);
  SpeedButton10->setChecked(i.DebugFlag != 0);
  CheckBox2->setChecked(i.Pictures != 0);
  CheckBox3->setChecked(i.Detailed != 0);
  SpinEdit4->setValue(i.SingularShift);
  refreshing_ = false;
  // Runs after the flag is cleared, which is harmless because it changes no control whose handler
  // stores fields.
  RefreshLists();
}

// Adds one row for each vector element in the same order, so a row number can serve as the vector
// index when an entry is deleted. `clear` drops the selection too, and the closing `Timer1Timer`
// disables the delete buttons at once.
void TWWPD_NN_BT::RefreshLists() {
  const pendrel::TBack_Testing_Info& i = *Info;
  ListBox1->clear();
  for (const auto& output : i.Outputs) {
    if (output == nullptr) {
      // An empty output still gets a row; skipping it would shift the rows below it against
      // `Info->Outputs`.
      ListBox1->addItem(QString());
      continue;
    }
    // A bullet (code page 1251) before the outputs of a marked series.
    const std::string mark =
        pendrel::IndicatorSettingsFlag(output->Definition.Index) ? "\x95 " : "";
    ListBox1->addItem(ToQt(mark + output->Definition.FullName));
  }
  ListBox2->clear();
  for (const pendrel::TBT_Model_Info& m : i.Models)
    ListBox2->addItem(ToQt(pendrel::NNModelDescription(m, 1)));
  ListBox3->clear();
  for (const pendrel::TBT_Criterion& c : i.Criteria)
    ListBox3->addItem(ToQt(pendrel::CriterionDescription(c, 1)));
  CountOutputs->setText(QString::number(i.OutputCount()));
  CountModels->setText(QString::number(i.ModelCount()));
  CountCriteria->setText(QString::number(i.CriterionCount()));
  RefreshTestingPoints();
  Timer1Timer();
}

// Compares the scenario's need with `BarsAvailable` and writes the verdict into `Panel13`. It only
// informs: the button that executes the scenario doesn't depend on it.
void TWWPD_NN_BT::RefreshTestingPoints() {
  const std::int64_t needed = Info->TestingPointsNeeded();
  const std::string missing = Info->MissingModelsText();
  // Mode 1 is "Normalized (Zero point)"; its count is shown as approximate.
  const std::string prefix = Info->LbcMode == 1 ? "~ " : "";
  std::string text;
  bool red = false;
  bool bold = false;
  // Missing model files outrank the count, so the points aren't mentioned until the files are
  // found. With all files present, a need of 120 against 100 available bars gives the red bold
  // text, while a need of exactly 100 still passes.
  if (!missing.empty()) {
    text = "Error! Can not find files: " + missing + "!";
    red = true;
  } else if (needed <= BarsAvailable) {
    text = "Needs " + prefix + std::to_string(needed) + " testing points, available " +
           std::to_string(BarsAvailable);
  } else {
    text = "Not enough test points. Needs " + prefix + std::to_string(needed) +
           " testing points, available " + std::to_string(BarsAvailable);
    red = bold = true;
  }
  Panel13->setText(ToQt(text));
  Panel13->setStyleSheet(QString(red ? "color: red;" : "color: black;") +
                         (bold ? " font-weight: bold;" : ""));
}

// Polled by the timer and also called from `RefreshLists`. No selection signal of the lists is
// connected, so a newly selected row enables its delete button only at the next step, up to about
// 700 ms later.
void TWWPD_NN_BT::Timer1Timer() {
  const pendrel::TBack_Testing_Info& i = *Info;
  SpeedButton2->setEnabled(ListBox1->currentRow() >= 0);
  SpeedButton3->setEnabled(i.OutputCount() > 0);
  SpeedButton5->setEnabled(ListBox2->currentRow() >= 0);
  SpeedButton6->setEnabled(i.ModelCount() > 0);
  SpeedButton11->setEnabled(i.ModelCount() > 0);
  SpeedButton8->setEnabled(ListBox3->currentRow() >= 0);
  SpeedButton9->setEnabled(i.CriterionCount() > 0);
  const bool complete = i.OutputCount() > 0 && i.ModelCount() > 0 && i.CriterionCount() > 0;
  BitBtn1->setEnabled(complete);
  // Taken from the combo box by position: "Constant Shift" (0) uses the shift, the randomizing and
  // the hours, "Random" (2) only the hours, and the two normalized modes none of them.
  const int mode = ComboBox1->currentIndex();
  SpinEdit2->setEnabled(mode == 0);
  CheckBox1->setEnabled(mode == 0);
  NumInp1->setEnabled(mode == 0 || mode == 2);
  NumInp2->setEnabled(mode == 0 || mode == 2);
  setWindowTitle(ToQt("Neural Net BackTesting : " +
                      (i.FileName.empty() ? std::string("New Scenario") : i.FileName)));
  // A scenario without outputs, models or criteria is not saved.
  BitBtn4->setEnabled(Modified && complete);
  // Needs a file name, so a new scenario gets its first name through `BitBtn4`, whose handler
  // calls `BitBtn6Click` directly.
  BitBtn6->setEnabled(!i.FileName.empty() && complete);
}

// Covers the settings that can change while the form is open. The hours are left to
// `BitBtn11Click`, and the name and the three flags to `BitBtn1Click`.
void TWWPD_NN_BT::StoreFields() {
  pendrel::TBack_Testing_Info& i = *Info;
  i.Increments = SpinEdit1->value();
  i.Shift = SpinEdit2->value();
  i.Randomize = CheckBox1->isChecked() ? 1 : 0;
  // A combo box without a selection reports -1, which would become 255 in the unsigned byte; the
  // lower bound turns it into mode 0.
  i.LbcMode = static_cast<std::uint8_t>(std::max(0, ComboBox1->currentIndex()));
  i.SingularShift = SpinEdit4->value();
}

// Completes the record before the modal loop ends, because the caller may read `Info` as soon as
// it sees mrOk.
void TWWPD_NN_BT::BitBtn1Click() {
  StoreFields();
  BitBtn11Click();
  pendrel::TBack_Testing_Info& i = *Info;
  i.DebugFlag = SpeedButton10->isChecked() ? 1 : 0;
  i.Pictures = CheckBox2->isChecked() ? 1 : 0;
  i.Detailed = CheckBox3->isChecked() ? 1 : 0;
  // The line edit limits characters; this cut limits the bytes of the converted string.
  i.Name = FromQt(Edit1->text()).substr(0, kNameMax);
  FinishModal(*this, pendrel::platform::mrOk);
}

void TWWPD_NN_BT::SpeedButton1Click() {
  // The dialog is supplied from outside and changes the vector itself. If none is set, or it
  // returns false, the scenario counts as unchanged.
  if (!AddOutputDialog || !AddOutputDialog(Info->Outputs)) return;
  MarkModified();
  RefreshLists();
}

void TWWPD_NN_BT::SpeedButton2Click() {
  const int row = ListBox1->currentRow();
  // The row is checked again although the button is disabled without a selection: that state is
  // only polled, and erasing at -1 would be undefined behaviour.
  if (row < 0 || row >= Info->OutputCount()) return;
  Info->Outputs.erase(Info->Outputs.begin() + row);
  MarkModified();
  RefreshLists();
}

void TWWPD_NN_BT::SpeedButton3Click() {
  Info->Outputs.clear();
  MarkModified();
  RefreshLists();
}

void TWWPD_NN_BT::SpeedButton4Click() {
  TWWPD_NN_BT_1 dialog(CurrentModelAvailable);
  dialog.setFont(font());
  dialog.Table = Table;
  // Without a profile there is no LBC bar, and -1 stands for that.
  dialog.LbcBar = Profile != nullptr ? Profile->LbcBarIndex() : -1;
  // The dialog was constructed before `Table` and `LbcBar` were set, so its controls are updated
  // here instead of waiting for its own timer.
  dialog.Timer1Timer();
  if (pendrel::platform::ExecModal(dialog) != pendrel::platform::mrOk) return;
  dialog.AppendTo(Info->Models, pendrel::ProgramRandom());
  MarkModified();
  RefreshLists();
}

void TWWPD_NN_BT::SpeedButton5Click() {
  const int row = ListBox2->currentRow();
  if (row < 0 || row >= Info->ModelCount()) return;
  Info->Models.erase(Info->Models.begin() + row);
  MarkModified();
  RefreshLists();
}

void TWWPD_NN_BT::SpeedButton6Click() {
  Info->Models.clear();
  MarkModified();
  RefreshLists();
}

void TWWPD_NN_BT::SpeedButton11Click() {
  TWWPD_NN_BT_4 dialog;
  dialog.setFont(font());
  if (pendrel::platform::ExecModal(dialog) != pendrel::platform::mrOk) return;
  // Applies the setting to the whole model list, whichever row is selected.
  dialog.ApplyTo(Info->Models);
  MarkModified();
  RefreshLists();
}

void TWWPD_NN_BT::SpeedButton7Click() {
  TWWPD_NN_BT_2 dialog;
  dialog.setFont(font());
  dialog.Table = Table;
  dialog.LbcBar = Profile != nullptr ? Profile->LbcBarIndex() : -1;
  if (pendrel::platform::ExecModal(dialog) != pendrel::platform::mrOk) return;
  dialog.AppendTo(Info->Criteria);
  MarkModified();
  RefreshLists();
}

void TWWPD_NN_BT::SpeedButton8Click() {
  const int row = ListBox3->currentRow();
  if (row < 0 || row >= Info->CriterionCount()) return;
  Info->Criteria.erase(Info->Criteria.begin() + row);
  MarkModified();
  RefreshLists();
}

void TWWPD_NN_BT::SpeedButton9Click() {
  Info->Criteria.clear();
  MarkModified();
  RefreshLists();
}

// Replaces the current scenario with one read from a file. `Table` and `Moments` are needed to
// read it, so without them nothing is touched and the result is false.
bool TWWPD_NN_BT::OpenScenario(const std::string& file_name) {
  if (Table == nullptr || Moments == nullptr) return false;
  std::string error;
  // The record is emptied before reading, so the previous entries are gone even when the read
  // fails; the `Refresh` in that branch makes the form show what `Info` then holds.
  Info->Clear();
  Info->FreeResults();
  if (!pendrel::ReadBackTestingInfo(*Info, file_name, *Table, *Moments, false, error)) {
    pendrel::platform::ShowMessage(error);
    Refresh();
    return false;
  }
  Info->FileName = file_name;
  Modified = false;
  Refresh();
  return true;
}

bool TWWPD_NN_BT::SaveScenario(const std::string& file_name) {
  // Brings in settings whose change didn't store them at once, such as the "Randomize before
  // Training" box.
  StoreFields();
  if (!pendrel::WriteBackTestingInfo(*Info, file_name, false)) {
    pendrel::platform::ShowMessage("Can not write the file " + file_name);
    return false;
  }
  // Name and flag change only after a successful write; a failed save leaves the scenario modified
  // under its former name. The title and the Save button follow at the next timer step.
  Info->FileName = file_name;
  Modified = false;
  return true;
}

void TWWPD_NN_BT::BitBtn3Click() {
  const auto file = pendrel::platform::OpenFileDialog(
      "Open BackTesting Scenario", pendrel::ProgramFilePath("Lib"), "Back Testing Scenario (*.bt)");
  if (file) OpenScenario(*file);
}

void TWWPD_NN_BT::BitBtn4Click() {
  // The scenario goes into "Lib" under its own file part, whatever folder
  // it was read from.
  if (Info->FileName.empty()) {
    BitBtn6Click();
    return;
  }
  // The folder is joined to the name without a separator, so the path returned for "Lib" has to
  // end in one. A scenario opened from "D:/old/a.bt" is written as "a.bt" in "Lib", and
  // `SaveScenario` makes that its new file name.
  SaveScenario(pendrel::ProgramFilePath("Lib") + FilePart(Info->FileName));
}

void TWWPD_NN_BT::BitBtn6Click() {
  auto file = pendrel::platform::SaveFileDialog(
      "Save BackTesting Scenario", pendrel::ProgramFilePath("Lib"), "Back Testing Scenario (*.bt)");
  if (!file || file->empty()) return;
  std::string name = *file;
  const auto dot = name.find_last_of('.');
  const auto slash = name.find_last_of('/');
  // A dot counts as the start of an extension only after the last slash. "runs/x.txt" becomes
  // "runs/x.bt"; in "v1.2/x" the dot at 2 lies before the slash at 4, so ".bt" is appended and the
  // folder name stays whole.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
    name += ".bt";
  else
    name = name.substr(0, dot) + ".bt";
  SaveScenario(name);
}

void TWWPD_NN_BT::BitBtn5Click() {
  if (Modified) {
    const std::string question = Info->FileName.empty()
                                     ? "Do you want to save this Back Testing scenario into file?"
                                     : "The Back Testing scenario file " + Info->FileName +
                                           " has been changed. Do you want to save it?";
    if (pendrel::platform::MessageBox(question, "Pendrel", pendrel::platform::MsgButtons::YesNo,
                                      pendrel::platform::MsgIcon::Question) ==
        pendrel::platform::mrYes)
      BitBtn4Click();
  }
  // A new record instead of `Clear()`: whoever still shares the old pointer keeps the old scenario
  // unchanged.
  Info = std::make_shared<pendrel::TBack_Testing_Info>();
  Modified = false;
  Refresh();
}

void TWWPD_NN_BT::BitBtn7Click() {
  // The entry point is optional; while the shell hasn't set it, the button does nothing.
  if (pendrel::ShellEntryPoints().ShowBackTestingOptions)
    pendrel::ShellEntryPoints().ShowBackTestingOptions();
}

void TWWPD_NN_BT::BitBtn8Click() {
  if (Profile == nullptr) return;
  if (!pendrel::ShowIntervalsDialog(static_cast<std::int32_t>(Info->TestingPointsNeeded()), -1,
                                    *Profile))
    return;
  if (Moments != nullptr && Table != nullptr) {
    std::int32_t last = -1;
    // Finds the last bar whose moment isn't after the LBC; the bars behind it are available for
    // testing. With 500 bars and a last index of 399 that leaves 500 - 1 - 399 = 100. If no moment
    // qualifies, `last` stays -1 and all 500 count. The bound at 0 covers a moment list longer
    // than the history.
    for (std::int32_t k = 0; k < Moments->Count(); ++k)
      if (Moments->Get(k) <= Profile->Lbc()) last = k;
    BarsAvailable = std::max(0, Table->History().BarCount() - 1 - last);
  }
  RefreshTestingPoints();
  // Sent after `BarsAvailable` is updated, so a form that reacts to the message finds the new
  // figure.
  pendrel::BroadcastToForms(kIntervalsChanged, 0, 0);
}

// The cast gives null both for an absent host and for one that is no `TForm`, and then no message
// is sent.
void TWWPD_NN_BT::BitBtn9Click() {
  if (auto* host = qobject_cast<TForm*>(HostWindow.data()))
    pendrel::platform::SendUserMessage(host, kNaiveForecastMessage, 0, 0);
}

// Serves its own OK button and `BitBtn1Click`. Typing new hours alone doesn't change `Info`; they
// count only after one of the two.
void TWWPD_NN_BT::BitBtn11Click() {
  Info->Lbc0H = NumInp1->Value();
  Info->Lbc24H = NumInp2->Value();
}
