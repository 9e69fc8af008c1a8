/*
 * Runs five modal dialogs in which the user sets up groups of neural-net input events. Each
 * Execute goes through RunGenerator, which loads the kept settings, shows the window and stores
 * the settings again; only after OK are the controls read into a settings structure or period list
 * and given to a generator with the caller's event list. While a window is open, signals and
 * timers recompute its dependent texts and control states from the controls themselves. Three
 * dialogs share one settings file under separate sections, and the wavelet and natural-cycle
 * dialogs have files of their own.
 */
#include "models/neural/ui/input_generator_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "events/models/event_models.h"
#include "foundation/chart/name_tables.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/program/program_flags.h"
#include "foundation/ui/num_input.h"
#include "foundation/ui/window_services.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "price/ui/form_parts.h"
#include "price/ui/indicator_dialogs.h"
#include "shell/criteria_sources.h"
#include "shell/ui/event_editor_hooks.h"

using pendrel::Named;
using pendrel::NamedSpin;
using pendrel::NewNamedCombo;
using pendrel::platform::Cp1251;
using pendrel::platform::ToQt;

// The name is joined on directly, without adding a separator, so ProgramFilePath has to return the
// folder in a form that can be extended like this. The other helpers and dialogs get their
// settings paths through here.
std::string InputGeneratorSettingsFile(const std::string& name) {
  return pendrel::ProgramFilePath("Ini") + name;
}

namespace {

// Shared by the autoregression, price-bar and divisor dialogs, which keep apart by section name:
// AUTOREGRESSION, PRICE_BAR and FRACTALS. The spelling is part of the file name on disk, so
// altering it would leave already stored settings unread.
constexpr char kDefaultInputsFile[] = "Defaul_Inputs.ini";

// Takes the UTF-8 literal through code page 1251 and back to a Qt string, the same byte form ToQt
// decodes elsewhere in these dialogs. Captions passed here therefore have to stay within the
// characters of that code page.
QString Ru(std::u8string_view text) {
  return ToQt(Cp1251(text));
}

// A sunken read-only label used as a display field for computed text such as event counts and
// prediction horizons. The object name is set as well, so the field can be found by name.
QLabel* Panel(QWidget* parent, const char* name) {
  auto* label = Named(new QLabel(parent), name);
  label->setFrameShape(QFrame::Panel);
  label->setFrameShadow(QFrame::Sunken);
  return label;
}

// OK and Cancel, ending the modal run.
void AddOkCancel(QWidget& form, QPushButton*& ok, QPushButton*& cancel, QBoxLayout* layout) {
  // The buttons are returned through pointer references so that the dialog's own members are
  // filled; the wavelet dialog later disables its OK button through that member. The lambdas keep
  // a reference to the form, which holds because the buttons are children of the form and do not
  // outlive it.
  ok = Named(new QPushButton("OK", &form), "BitBtn1");
  cancel = Named(new QPushButton("Cancel", &form), "BitBtn2");
  QObject::connect(ok, &QPushButton::clicked,
                   [&form] { pendrel::FinishModal(form, pendrel::platform::mrOk); });
  QObject::connect(cancel, &QPushButton::clicked,
                   [&form] { pendrel::FinishModal(form, pendrel::platform::mrCancel); });
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(ok);
  row->addWidget(cancel);
  layout->addLayout(row);
}

// Compares names in upper case after decoding them to Qt strings, so "Options" matches "OPTIONS"
// and the case of Cyrillic letters is ignored too, which a bytewise comparison would miss. With no
// sections at all the answer is false.
bool HasSection(const pendrel::TSpecIniFile& ini, const std::string& section) {
  std::vector<std::string> names;
  ini.ReadSections(names);
  const QString wanted = ToQt(section).toUpper();
  return std::any_of(names.begin(), names.end(),
                     [&](const std::string& n) { return ToQt(n).toUpper() == wanted; });
}

// Reads the controls only from a section the file holds, so a missing file
// or section leaves the dialog's defaults (a check list would otherwise end
// all unchecked).
void ReadSection(const std::string& file, const std::string& section,
                 const std::vector<QObject*>& controls) {
  pendrel::TSpecIniFile ini(file);
  if (HasSection(ini, section)) ini.ReadControls(section, controls);
}

void WriteSection(const std::string& file, const std::string& section,
                  const std::vector<QObject*>& controls) {
  // The folder has to exist before the file can be written, for example on the first use of any
  // dialog. mkpath also succeeds when the folder is already there, so it can run on each write.
  QDir().mkpath(ToQt(pendrel::ProgramFilePath("Ini")));
  pendrel::TSpecIniFile ini(file);
  ini.WriteControls(section, controls);
}

// The grade button: the fuzzification-grade dialog on the spin edit, up to
// its maximum.
void EditGrade(QSpinBox& spin) {
  // The grade dialog is reached through a hook that may be unset; the button then does nothing.
  // The spin box takes the new grade only when the hook returns true, and setValue still holds it
  // within the box's range, for example 2 to 10 for the autoregression grade.
  const auto& edit = pendrel::EventEditorHooks().EditFuzzificationGrade;
  int grade = spin.value();
  if (edit && edit(grade, spin.maximum())) spin.setValue(grade);
}

// Runs the form modally beside the mouse cursor; the settings are read
// before and written after, whatever the outcome.
template <class Form>
bool RunGenerator(Form& form, bool near_cursor) {
  // Reading comes first so that the window opens with the kept values already in its controls. The
  // form is still alive when this returns, so Execute can take the final settings from the
  // controls after the window has closed. Only the wavelet dialog passes near_cursor as false and
  // skips the placement.
  form.ReadSettings();
  if (near_cursor) pendrel::PlaceNearCursor(form, true, true);
  const int result = pendrel::platform::ExecModal(form);
  form.WriteSettings();
  return result == pendrel::platform::mrOk;
}

// Draws the 12 by 12 pixel icon in code instead of loading one: a blue disc for a derived
// indicator and a green square for a raw price field, on a transparent ground so that the list's
// background shows through.
QIcon IndicatorPicture(bool derived) {
  QPixmap pixmap(12, 12);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setPen(Qt::NoPen);
  painter.setBrush(derived ? QColor(0, 0, 160) : QColor(0, 128, 0));
  if (derived)
    painter.drawEllipse(1, 1, 10, 10);
  else
    painter.drawRect(1, 1, 10, 10);
  return QIcon(pixmap);
}

std::string DefaultInputsFile() {
  return InputGeneratorSettingsFile(kDefaultInputsFile);
}

}  // namespace

// ---- Autoregression -----------------------------------------------------

RUR_S50_AddPrice3_PD::RUR_S50_AddPrice3_PD(QWidget* parent) : TAjustXYForm(parent) {
  setObjectName("RUR_S50_AddPrice3_PD");
  setWindowTitle("AutoRegerssion Model");
  resize(620, 520);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QGridLayout;
  layout->addLayout(top);

  top->addWidget(new QLabel("Order", this), 0, 0);
  // NamedSpin takes the minimum, the maximum and then the starting value, so the order runs from 1
  // to 1000 and starts at 15. The starting value remains when the settings file has no section for
  // this dialog.
  SpinEdit1 = NamedSpin(this, "SpinEdit1", 1, 1000, 15);
  top->addWidget(SpinEdit1, 0, 1);
  Label1 = Named(new QLabel("This figure has impact on ", this), "Label1");
  top->addWidget(Label1, 0, 2);
  Panel2 = Panel(this, "Panel2");
  top->addWidget(Panel2, 0, 3);
  Label2 = Named(new QLabel("bars ahead", this), "Label2");
  top->addWidget(Label2, 0, 4);
  top->addWidget(new QLabel("Mask (1 use,0 not use)     LBC", this), 1, 0, 1, 2);
  // Starts with 38 ones, so each position of the initial mask is in use. The text goes to the
  // generator as typed; the line edit sets no input mask or validator.
  ARMask = Named(new QLineEdit(QString(38, '1'), this), "ARMask");
  top->addWidget(ARMask, 1, 2, 1, 3);

  GroupBox2 = Named(new QWidget(this), "GroupBox2");
  auto* grades = new QHBoxLayout(GroupBox2);
  Label3 = Named(new QLabel("Maximum Momentum Lag", GroupBox2), "Label3");
  grades->addWidget(Label3);
  SpinEdit2 = NamedSpin(GroupBox2, "SpinEdit2", 1, 10, 2);
  grades->addWidget(SpinEdit2);
  Label4 = Named(new QLabel("Fuzzy Grade", GroupBox2), "Label4");
  grades->addWidget(Label4);
  SpinEdit3 = NamedSpin(GroupBox2, "SpinEdit3", 2, 10, 4);
  grades->addWidget(SpinEdit3);
  SpeedButton1 = Named(new QPushButton("...", GroupBox2), "SpeedButton1");
  grades->addWidget(SpeedButton1);
  layout->addWidget(GroupBox2);
  connect(SpeedButton1, &QPushButton::clicked, this, [this] { EditGrade(*SpinEdit3); });

  layout->addWidget(new QLabel("Use Idicators ", this));
  CheckListBox1 = Named(new TCheckListBox(this), "CheckListBox1");
  // Four columns: the items flow down and wrap into the next column.
  CheckListBox1->setFlow(QListView::TopToBottom);
  // Together with the top-to-bottom flow, wrapping produces the columns. The Adjust mode lays the
  // items out again when the window is resized; without it the columns would keep their first
  // arrangement.
  CheckListBox1->setWrapping(true);
  CheckListBox1->setResizeMode(QListView::Adjust);
  const auto& names = pendrel::PriceFieldShortNames();
  for (int i = 0; i < static_cast<int>(names.size()); ++i) {
    CheckListBox1->AddItem(names[static_cast<std::size_t>(i)]);
    QListWidgetItem* item = CheckListBox1->item(i);
    // The field's index travels with the item, and both Settings and the click handler read it
    // from here. It is an index into the price-field name tables, so it has to stay below their
    // size.
    item->setData(Qt::UserRole, i);
    // Derived indicators show the second picture, raw fields the first.
    item->setIcon(IndicatorPicture(!pendrel::IsRawPriceField(i)));
  }
  layout->addWidget(CheckListBox1, 1);
  Panel3 = Panel(this, "Panel3");
  layout->addWidget(Panel3);
  // A click shows the long name of the field, since the list itself has room only for the short
  // one. The stored index selects the name from PriceFieldNames, which must run parallel to the
  // short-name table.
  connect(CheckListBox1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    const int i = item->data(Qt::UserRole).toInt();
    Panel3->setText(ToQt(pendrel::PriceFieldNames()[static_cast<std::size_t>(i)]));
    UpdateSummary();
  });

  // The position matters, not the text: index 1 uses the indicators as they are, and Settings
  // treats any other index as fuzzy neurons. Reordering the two entries would swap the modes.
  ComboBox1 =
      NewNamedCombo(this, "ComboBox1", {"Create Fuzzy Neurons", "Use Indicators as itself"}, 0);
  layout->addWidget(ComboBox1);
  Panel1 = Panel(this, "Panel1");
  layout->addWidget(Panel1);
  // A hidden field that holds the signature UpdateSummary builds from the current settings. It has
  // to exist before the first call of UpdateSummary, which writes to it without a check.
  Edit1 = Named(new QLineEdit(this), "Edit1");
  Edit1->hide();
  AddOkCancel(*this, BitBtn1, BitBtn2, layout);

  // The signals are connected only now, after every control that UpdateSummary touches has been
  // created and the indicator list filled. Connected earlier, the first AddItem could call it
  // while Panel1 or Edit1 was still unset.
  for (QSpinBox* spin : {SpinEdit1, SpinEdit2, SpinEdit3})
    connect(spin, &QSpinBox::valueChanged, this, [this] { UpdateSummary(); });
  connect(ARMask, &QLineEdit::textChanged, this, [this] { UpdateSummary(); });
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { UpdateSummary(); });
  connect(CheckListBox1, &QListWidget::itemChanged, this, [this] { UpdateSummary(); });
  // Repeats the summary each second on top of the signals, so the count and signature also follow
  // anything that changes without a signal from these controls. The timer is a child of the dialog
  // and ends with it.
  Timer1 = new QTimer(this);
  Timer1->setInterval(1000);
  connect(Timer1, &QTimer::timeout, this, [this] { UpdateSummary(); });
  Timer1->start();
  Timer2 = new QTimer(this);
  Timer2->setInterval(700);
  // Rewrites only the horizon text, from the order alone, and more often than the full summary.
  // UpdateSummary sets the same text, so a change of its wording has to be made in both places.
  connect(Timer2, &QTimer::timeout, this, [this] {
    Panel2->setText(QString("Prediction Horizon = %1 price bars")
                        .arg(pendrel::PredictionHorizon(SpinEdit1->value())));
  });
  Timer2->start();

  // The Russian captions replace the English ones given at creation, so this has to follow the
  // creation of the labels. The object names stay as they are, and nothing that looks controls up
  // by name is affected.
  setWindowTitle(Ru(u8"Модель Регрессии"));
  Label3->setText(Ru(u8"Нормализ. цена изменяется  1 ... "));
  Label1->setText(Ru(u8"Влияние простирается до "));
  Label2->setText(Ru(u8"точек после"));
  UpdateSummary();
}

// Builds the settings afresh from the controls on each call, so there is no second copy to keep in
// step. Checked items give field indexes in list order: with rows 0 and 3 checked, Indicators
// becomes {0, 3}. An empty list is passed on as such.
pendrel::TAutoregressionSettings RUR_S50_AddPrice3_PD::Settings() const {
  pendrel::TAutoregressionSettings s;
  s.Order = SpinEdit1->value();
  s.Mask = pendrel::platform::FromQt(ARMask->text());
  s.MaxMomentumLag = SpinEdit2->value();
  s.FuzzyGrade = SpinEdit3->value();
  for (int i = 0; i < CheckListBox1->count(); ++i)
    if (CheckListBox1->Checked(i))
      s.Indicators.push_back(CheckListBox1->item(i)->data(Qt::UserRole).toInt());
  s.FuzzyNeurons = ComboBox1->currentIndex() != 1;
  return s;
}

// Calls GenerateAutoregression with a null list, which yields the number of events without storing
// any; Execute calls the same function with the real list, so the count shown and the events made
// come from one calculation. The names collected for the signature keep the order of s.Indicators.
// The grade controls are hidden when fuzzy neurons are not wanted, but their values still go into
// Settings.
void RUR_S50_AddPrice3_PD::UpdateSummary() {
  const pendrel::TAutoregressionSettings s = Settings();
  Panel1->setText(QString::number(pendrel::GenerateAutoregression(s, nullptr)) + " Events");
  Panel2->setText(
      QString("Prediction Horizon = %1 price bars").arg(pendrel::PredictionHorizon(s.Order)));
  std::vector<std::string> names;
  for (const std::int32_t c : s.Indicators)
    names.push_back(pendrel::PriceFieldShortNames()[static_cast<std::size_t>(c)]);
  Edit1->setText(ToQt(pendrel::AutoregressionSignature(s, names)));
  GroupBox2->setVisible(s.FuzzyNeurons);
}

void RUR_S50_AddPrice3_PD::ReadSettings() {
  // The mode is written but not read: every opening starts with fuzzy
  // neurons.
  ReadSection(DefaultInputsFile(), "AUTOREGRESSION",
              {SpinEdit1, SpinEdit2, SpinEdit3, CheckListBox1, ARMask});
  // Called explicitly because the signals fire only for controls whose value really changed. With
  // no stored section nothing changes, and the summary still has to match the controls.
  UpdateSummary();
}

void RUR_S50_AddPrice3_PD::WriteSettings() {
  WriteSection(DefaultInputsFile(), "AUTOREGRESSION",
               {SpinEdit1, SpinEdit2, SpinEdit3, CheckListBox1, ComboBox1, ARMask});
}

// On Cancel the list is left untouched, though the settings have been stored. True means only that
// OK was pressed; the settings may still have produced no events.
bool RUR_S50_AddPrice3_PD::Execute(pendrel::TEvList& list) {
  if (!RunGenerator(*this, true)) return false;
  pendrel::GenerateAutoregression(Settings(), &list);
  return true;
}

// A break key raises the program-wide flag that long-running work can test to stop. The event
// still goes on to the base class, so the form's ordinary key handling is kept.
void RUR_S50_AddPrice3_PD::keyPressEvent(QKeyEvent* event) {
  if (pendrel::IsBreakKey(event->text())) pendrel::Program().GlobalBreakFlag = true;
  TAjustXYForm::keyPressEvent(event);
}

// ---- Price-bar proportions ----------------------------------------------

RUR_S50_AddPrice1_PD::RUR_S50_AddPrice1_PD(QWidget* parent) : TAjustXYForm(parent) {
  setObjectName("RUR_S50_AddPrice1_PD");
  setWindowTitle("Price Bar Proportions (HLOC)");
  resize(560, 460);
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  layout->addLayout(grid);

  grid->addWidget(new QLabel("Order", this), 0, 0);
  SpinEdit1 = NamedSpin(this, "SpinEdit1", 1, 500, 15);
  grid->addWidget(SpinEdit1, 0, 1);
  Label5 = Named(new QLabel("This figure has impact on ", this), "Label5");
  grid->addWidget(Label5, 0, 2);
  Panel2 = Panel(this, "Panel2");
  grid->addWidget(Panel2, 0, 3);
  Label6 = Named(new QLabel("bars ahead", this), "Label6");
  grid->addWidget(Label6, 0, 4);
  grid->addWidget(new QLabel("Mask (1,0)  LBC", this), 1, 0, 1, 2);
  ARMask = Named(new QLineEdit(QString(38, '1'), this), "ARMask");
  grid->addWidget(ARMask, 1, 2, 1, 3);

  Label1 = Named(new QLabel("HL Fuzzy grade is between 0...", this), "Label1");
  grid->addWidget(Label1, 2, 0, 1, 2);
  // The three grade boxes belong to HL, CO and OL in that order, each from 1 to 20, and each has
  // its own button for the grade dialog. Settings copies them by this same assignment.
  SpinEdit2 = NamedSpin(this, "SpinEdit2", 1, 20, 4);
  grid->addWidget(SpinEdit2, 2, 3);
  SpeedButton1 = Named(new QPushButton("...", this), "SpeedButton1");
  grid->addWidget(SpeedButton1, 2, 4);
  Label2 = Named(new QLabel("CO Fuzzy grade between", this), "Label2");
  grid->addWidget(Label2, 3, 0, 1, 2);
  Label4 = Named(new QLabel(this), "Label4");
  grid->addWidget(Label4, 3, 2);
  SpinEdit3 = NamedSpin(this, "SpinEdit3", 1, 20, 3);
  grid->addWidget(SpinEdit3, 3, 3);
  SpeedButton2 = Named(new QPushButton("...", this), "SpeedButton2");
  grid->addWidget(SpeedButton2, 3, 4);
  Label3 = Named(new QLabel("OL Fuzzy grade between 0 ...", this), "Label3");
  grid->addWidget(Label3, 4, 0, 1, 2);
  SpinEdit4 = NamedSpin(this, "SpinEdit4", 1, 20, 3);
  grid->addWidget(SpinEdit4, 4, 3);
  SpeedButton3 = Named(new QPushButton("...", this), "SpeedButton3");
  grid->addWidget(SpeedButton3, 4, 4);
  connect(SpeedButton1, &QPushButton::clicked, this, [this] { EditGrade(*SpinEdit2); });
  connect(SpeedButton2, &QPushButton::clicked, this, [this] { EditGrade(*SpinEdit3); });
  connect(SpeedButton3, &QPushButton::clicked, this, [this] { EditGrade(*SpinEdit4); });

  // Created empty and filled at the end of the constructor, once the controls that UpdateSummary
  // reads and writes exist. The index becomes the Algorithm value, so the order of the items is
  // fixed.
  ComboBox1 = Named(new QComboBox(this), "ComboBox1");
  layout->addWidget(ComboBox1);
  ComboBox2 =
      NewNamedCombo(this, "ComboBox2", {"No separation", "Week separation", "Hour separtation"}, 0);
  layout->addWidget(ComboBox2);
  CheckListBox1 = Named(new TCheckListBox(this), "CheckListBox1");
  // The rows stand for HL, CO and OL in this order, and Settings copies the three checks by
  // position into Separated. All three start checked, so separation, once chosen, applies to the
  // whole bar until the user unchecks a part.
  for (const char* p : {"HL", "CO", "OL"}) CheckListBox1->AddItem(p);
  for (int i = 0; i < 3; ++i) CheckListBox1->SetChecked(i, true);
  CheckListBox1->setMaximumHeight(70);
  layout->addWidget(CheckListBox1);

  // The CO formula that the program option chooses is named in the memo.
  const char* formula = pendrel::Program().BodyToRangeFormula == 1
                            ? "(Close - Open) / Close"
                            : "(Close - Open) / (High - Low)";
  Memo2 = Named(new QPlainTextEdit(this), "Memo2");
  Memo2->setReadOnly(true);
  // Worked through for a bar with open 100, high 110, low 95 and close 105: HL is 15/105, about
  // 0.14, and OL is 5/15, about 0.33. CO is 5/105, about 0.05, with the first formula and 5/15,
  // about 0.33, with the second. The option is read once, when the window is built, so a later
  // change of it does not alter this text.
  Memo2->setPlainText(
      QString("CO = %1\nHL = (High - Low) / Close\nOL = (Open - Low) / (High - Low)").arg(formula));
  Memo2->setMaximumHeight(70);
  layout->addWidget(Memo2);
  Panel1 = Panel(this, "Panel1");
  layout->addWidget(Panel1);
  Edit1 = Named(new QLineEdit(this), "Edit1");
  Edit1->hide();
  AddOkCancel(*this, BitBtn1, BitBtn2, layout);

  for (QSpinBox* spin : {SpinEdit1, SpinEdit2, SpinEdit3, SpinEdit4})
    connect(spin, &QSpinBox::valueChanged, this, [this] { UpdateSummary(); });
  for (QComboBox* combo : {ComboBox1, ComboBox2})
    connect(combo, &QComboBox::currentIndexChanged, this, [this] { UpdateSummary(); });
  Timer1 = new QTimer(this);
  Timer1->setInterval(300);
  connect(Timer1, &QTimer::timeout, this, [this] { UpdateSummary(); });
  Timer1->start();

  setWindowTitle(Ru(u8"Структура ценового Бара"));
  Label1->setText(Ru(u8"HL изменяется 0..."));
  Label2->setText(Ru(u8"CO изменяется"));
  Label3->setText(Ru(u8"OL изменяется 0 ..."));
  Label5->setText(Ru(u8"Влияние простирается до "));
  Label6->setText(Ru(u8"точек после"));
  for (int a = 0; a < 5; ++a)
    ComboBox1->addItem(a == 0   ? "Bar= 1 Word: (HL,CO,OL)"
                       : a == 4 ? "Bar= 3 Words: (HL) + (CO) + (OL)"
                                : ToQt("Bar= 2 Words: " + pendrel::PriceBarWordsText(a)));
  // Selects the form with three separate words. The first addItem has already moved the index from
  // -1 to 0 and so triggered UpdateSummary, which is why the filling stands after all the other
  // controls are made.
  ComboBox1->setCurrentIndex(4);
  UpdateSummary();
}

pendrel::TPriceBarSettings RUR_S50_AddPrice1_PD::Settings() const {
  pendrel::TPriceBarSettings s;
  s.Order = SpinEdit1->value();
  s.Mask = pendrel::platform::FromQt(ARMask->text());
  s.GradesHL = SpinEdit2->value();
  s.GradesCO = SpinEdit3->value();
  s.GradesOL = SpinEdit4->value();
  s.Algorithm = ComboBox1->currentIndex();
  s.Separation = ComboBox2->currentIndex();
  for (int i = 0; i < 3; ++i) s.Separated[static_cast<std::size_t>(i)] = CheckListBox1->Checked(i);
  return s;
}

// CO can fall on either side of zero, as the close may lie below the open, so its lower limit is
// shown as the negative of its grade: a grade of 3 reads "-3 ..." before the box holding 3. HL and
// OL start from 0 and need no such label. The HL, CO and OL checks appear only when a separation
// is chosen and the algorithm is 4, where each part is a word of its own.
void RUR_S50_AddPrice1_PD::UpdateSummary() {
  const pendrel::TPriceBarSettings s = Settings();
  Label4->setText(QString::number(-s.GradesCO) + " ...");
  Panel1->setText(QString::number(pendrel::PriceBarEventCount(s)) + " Events");
  Panel2->setText(
      QString("Prediction Horizon = %1 price bars").arg(pendrel::PredictionHorizon(s.Order)));
  Edit1->setText(ToQt(pendrel::PriceBarSignature(s)));
  CheckListBox1->setVisible(s.Separation != 0 && s.Algorithm == 4);
}

void RUR_S50_AddPrice1_PD::ReadSettings() {
  // The separation mode and its three checks are not among the stored controls, so they come from
  // the window's current state rather than from the file. WriteSettings has to name the same
  // controls as this list.
  ReadSection(DefaultInputsFile(), "PRICE_BAR",
              {SpinEdit1, SpinEdit2, SpinEdit3, SpinEdit4, ComboBox1, ARMask});
  UpdateSummary();
}

void RUR_S50_AddPrice1_PD::WriteSettings() {
  WriteSection(DefaultInputsFile(), "PRICE_BAR",
               {SpinEdit1, SpinEdit2, SpinEdit3, SpinEdit4, ComboBox1, ARMask});
}

bool RUR_S50_AddPrice1_PD::Execute(pendrel::TEvList& list) {
  if (!RunGenerator(*this, true)) return false;
  pendrel::GeneratePriceBars(Settings(), list);
  return true;
}

// ---- Divisors -------------------------------------------------------------

RUR_S50_AddPrice10_PD::RUR_S50_AddPrice10_PD(QWidget* parent) : TAjustXYForm(parent) {
  setObjectName("RUR_S50_AddPrice10_PD");
  setWindowTitle("Divisors");
  resize(360, 420);
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel("Max Divisor", this));
  SpinEdit1 = NamedSpin(this, "SpinEdit1", 2, 200, 57);
  row->addWidget(SpinEdit1);
  layout->addLayout(row);
  layout->addWidget(new QLabel("Algorithm", this));
  ComboBox1 = NewNamedCombo(this, "ComboBox1", {"Simple", "Compact"}, 0);
  layout->addWidget(ComboBox1);
  ComboBox2 = NewNamedCombo(this, "ComboBox2", {"Straight Counting", "Intraday Counting"}, 0);
  layout->addWidget(ComboBox2);
  Panel1 = Panel(this, "Panel1");
  layout->addWidget(Panel1);
  CheckListBox1 = Named(new TCheckListBox(this), "CheckListBox1");
  layout->addWidget(CheckListBox1, 1);
  AddOkCancel(*this, BitBtn1, BitBtn2, layout);
  // Changing the maximum builds the list anew. The signal is connected before the first explicit
  // RebuildDivisors call, which is still needed because the starting value was set before the
  // connection existed.
  connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { RebuildDivisors(); });
  connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this] { UpdatePanels(); });
  RebuildDivisors();
  UpdatePanels();
}

// Row i stands for divisor i + 2, so a maximum of 57 gives 56 rows, from "divisor 2" in row 0 to
// "divisor 57" in row 55. Each rebuild checks all rows again, and checks the user had cleared are
// lost when the maximum changes.
void RUR_S50_AddPrice10_PD::RebuildDivisors() {
  CheckListBox1->clear();
  for (int d = 2; d <= SpinEdit1->value(); ++d) {
    CheckListBox1->AddItem("divisor " + std::to_string(d));
    CheckListBox1->SetChecked(d - 2, true);
  }
}

// The recommendation is of use only for intraday counting, so the panel is hidden otherwise. It
// shows half of MaxBarOfDay: 48 gives "Recommend 24". That value must be set before Execute, which
// refreshes the text ahead of showing the window.
void RUR_S50_AddPrice10_PD::UpdatePanels() {
  const bool intraday = ComboBox2->currentIndex() == 1;
  Panel1->setVisible(intraday);
  Panel1->setText(QString("Recommend %1").arg(MaxBarOfDay / 2));
}

pendrel::TDivisorSettings RUR_S50_AddPrice10_PD::Settings() const {
  pendrel::TDivisorSettings s;
  s.MaxDivisor = SpinEdit1->value();
  s.Algorithm = ComboBox1->currentIndex();
  s.Counting = ComboBox2->currentIndex();
  // Turns the row back into the divisor by the rule RebuildDivisors uses. With rows 0, 1 and 3
  // checked, Divisors becomes {2, 3, 5}. If the list ever started at another number, both methods
  // would have to change together.
  for (int i = 0; i < CheckListBox1->count(); ++i)
    if (CheckListBox1->Checked(i)) s.Divisors.push_back(i + 2);
  return s;
}

void RUR_S50_AddPrice10_PD::ReadSettings() {
  // The divisor count first, so that the list it rebuilds takes the kept
  // checks.
  ReadSection(DefaultInputsFile(), "FRACTALS", {SpinEdit1, ComboBox1, ComboBox2});
  ReadSection(DefaultInputsFile(), "FRACTALS", {CheckListBox1});
  UpdatePanels();
}

void RUR_S50_AddPrice10_PD::WriteSettings() {
  WriteSection(DefaultInputsFile(), "FRACTALS", {SpinEdit1, ComboBox1, ComboBox2, CheckListBox1});
}

bool RUR_S50_AddPrice10_PD::Execute(pendrel::TEvList& list) {
  UpdatePanels();
  if (!RunGenerator(*this, true)) return false;
  pendrel::GenerateDivisors(Settings(), list);
  return true;
}

// ---- Regular wavelets ---------------------------------------------------

TCommitteePicture::TCommitteePicture(QWidget* parent, const std::vector<double>& periods)
    : QWidget(parent), periods_(periods) {}

// Paints the white ground itself, so the area stays blank when no drawing function is registered.
// The function gets the whole widget rectangle and the current periods at each repaint.
void TCommitteePicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  const auto& draw = pendrel::CriteriaSources().DrawCommittee;
  if (draw) draw(painter, rect(), periods_);
}

RUR_S50_InteractCycles::RUR_S50_InteractCycles(QWidget* parent) : TAjustXYForm(parent) {
  setObjectName("RUR_S50_InteractCycles");
  setWindowTitle("Regular Wavelet");
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  resize(560, 480);
  auto* layout = new QVBoxLayout(this);
  PageControl1 = Named(new QTabWidget(this), "PageControl1");
  layout->addWidget(PageControl1, 1);

  TabSheet1 = Named(new QWidget, "TabSheet1");
  auto* even = new QGridLayout(TabSheet1);
  // Sets the limits before the value, so the value is given to an input that already knows its
  // range. The inputs are first made as children of the window and move to the tab page when its
  // grid layout takes them in.
  auto num = [this](const char* name, double low, double high, double value) {
    auto* n = Named(new TNumInp(this), name);
    n->SetMin(low);
    n->SetMax(high);
    n->SetValue(value);
    return n;
  };
  even->addWidget(new QLabel("Min Cycle (Days/Bars)"), 0, 0);
  NumInp1 = num("NumInp1", 1, 100000, 10);
  even->addWidget(NumInp1, 0, 1);
  even->addWidget(new QLabel("Max Cycle (Days/Bars)"), 1, 0);
  NumInp2 = num("NumInp2", 1, 100000, 1500);
  even->addWidget(NumInp2, 1, 1);
  even->addWidget(new QLabel("N="), 2, 0);
  SpinEdit1 = NamedSpin(TabSheet1, "SpinEdit1", 5, 1000, 300);
  even->addWidget(SpinEdit1, 2, 1);
  even->addWidget(new QLabel("Scale"), 3, 0);
  ComboBox3 =
      NewNamedCombo(TabSheet1, "ComboBox3", {"Even Frequency", "Even Period", "Logarithm"}, 2);
  even->addWidget(ComboBox3, 3, 1);
  ComboBox4 = NewNamedCombo(TabSheet1, "ComboBox4", {"Days", "Bars"}, 0);
  even->addWidget(ComboBox4, 4, 1);
  PageControl1->addTab(TabSheet1, "Even Distributed Wavelets");

  TabSheet2 = Named(new QWidget, "TabSheet2");
  auto* committee = new QGridLayout(TabSheet2);
  committee->addWidget(new QLabel("N="), 0, 0);
  SpinEdit2 = NamedSpin(TabSheet2, "SpinEdit2", 5, 1000, 100);
  committee->addWidget(SpinEdit2, 0, 1);
  committee->addWidget(new QLabel("Amount of Overtones"), 1, 0);
  SpinEdit3 = NamedSpin(TabSheet2, "SpinEdit3", 1, 20, 3);
  committee->addWidget(SpinEdit3, 1, 1);
  committee->addWidget(new QLabel("Min Period="), 2, 0);
  SpinEdit4 = NamedSpin(TabSheet2, "SpinEdit4", 5, 1000, 10);
  committee->addWidget(SpinEdit4, 2, 1);
  committee->addWidget(new QLabel("ticks"), 2, 2);
  Button1 = Named(new QPushButton("Try", TabSheet2), "Button1");
  Button2 = Named(new QPushButton("Clear", TabSheet2), "Button2");
  committee->addWidget(Button1, 3, 0);
  committee->addWidget(Button2, 3, 1);
  Panel1 = Panel(TabSheet2, "Panel1");
  committee->addWidget(Panel1, 3, 2);
  PaintBox1 = new TCommitteePicture(TabSheet2, CommitteePeriods);
  PaintBox1->setObjectName("PaintBox1");
  PaintBox1->setMinimumHeight(120);
  committee->addWidget(PaintBox1, 4, 0, 1, 3);
  PageControl1->addTab(TabSheet2, "Wavelets from Spectrum Committee");
  // Committee periods exist only after a press of "Try". Until then the OK button is disabled on
  // this page, and "Clear" brings that state back.
  connect(Button1, &QPushButton::clicked, this, [this] { TryClick(); });
  connect(Button2, &QPushButton::clicked, this, [this] { ClearClick(); });

  auto* form = new QGridLayout;
  layout->addLayout(form);
  ComboBox1 = NewNamedCombo(this, "ComboBox1", {"Classical Wavelet", "Advanced Wave Form "}, 1);
  form->addWidget(ComboBox1, 0, 0, 1, 2);
  form->addWidget(new QLabel("Step", this), 1, 0);
  // The texts are themselves the data: Form converts the chosen one to a number, so the entries
  // have to remain plain numerals. Index 8 starts the box at 120.
  ComboBox2 =
      NewNamedCombo(this, "ComboBox2", {"5", "10", "15", "20", "30", "45", "60", "90", "120"}, 8);
  form->addWidget(ComboBox2, 1, 1);
  ComboBox6 = NewNamedCombo(this, "ComboBox6", {"Bell", "Mexican Hat"}, 0);
  form->addWidget(ComboBox6, 1, 2);
  form->addWidget(new QLabel("Wave Form", this), 2, 0);
  ComboBox8 = NewNamedCombo(this, "ComboBox8", {"Sine", "Step", "Triangle", "Saw"}, 0);
  form->addWidget(ComboBox8, 2, 1);
  form->addWidget(new QLabel("Wave Form Borders", this), 3, 0);
  ComboBox9 = NewNamedCombo(this, "ComboBox9", {"None", "Back", "Back/Front"}, 0);
  form->addWidget(ComboBox9, 3, 1);
  form->addWidget(new QLabel("Memory", this), 4, 0);
  NumInp3 = num("NumInp3", 1, 10000, 12);
  form->addWidget(NumInp3, 4, 1);
  AddOkCancel(*this, BitBtn1, BitBtn2, layout);
  for (QComboBox* combo : {ComboBox1, ComboBox9})
    connect(combo, &QComboBox::currentIndexChanged, this, [this] { UpdateFormControls(); });

  // No signal is connected for a change of tab, so this timer brings the OK button up to date, at
  // most about half a second after the user switches pages.
  Timer1 = new QTimer(this);
  Timer1->setInterval(500);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  Timer1->start();
  UpdateFormControls();
  Timer1Timer();
}

// The classical wavelet uses the step and the bell or hat shape, the advanced one the wave form
// and its borders. Memory counts only for an advanced form with borders other than "None".
// Disabled controls keep their values, and Form still copies them.
void RUR_S50_InteractCycles::UpdateFormControls() {
  const bool advanced = ComboBox1->currentIndex() == 1;
  ComboBox2->setEnabled(!advanced);
  ComboBox6->setEnabled(!advanced);
  ComboBox8->setEnabled(advanced);
  ComboBox9->setEnabled(advanced);
  NumInp3->setEnabled(advanced && ComboBox9->currentIndex() != 0);
}

// On the committee page OK needs at least one period, since otherwise there would be nothing to
// build wavelets from; on the even page it is always enabled. TryClick and ClearClick call this
// directly so that the button and the count change at once.
void RUR_S50_InteractCycles::Timer1Timer() {
  const bool committee = PageControl1->currentIndex() == 1;
  BitBtn1->setEnabled(!committee || !CommitteePeriods.empty());
  Panel1->setText(QString::number(CommitteePeriods.size()));
}

// An unset source gives an empty set, the same state as after "Clear". Each press replaces the
// earlier periods rather than adding to them, and the repaint request is needed because assigning
// the vector does not redraw the picture.
void RUR_S50_InteractCycles::TryClick() {
  const auto& cycles = pendrel::CriteriaSources().CommitteeCycles;
  CommitteePeriods = cycles ? cycles(SpinEdit2->value()) : std::vector<double>{};
  PaintBox1->update();
  Timer1Timer();
}

void RUR_S50_InteractCycles::ClearClick() {
  CommitteePeriods.clear();
  PaintBox1->update();
  Timer1Timer();
}

// The visible page decides which controls count. The committee page extends the periods found by
// "Try", using the overtone count, the minimum period and BarDays. The even page spreads its own:
// by default 300 periods between 10 and 1500 days on the logarithmic scale. Form makes the same
// choice of page, so both must be read in the same state.
std::vector<double> RUR_S50_InteractCycles::Periods() const {
  if (PageControl1->currentIndex() == 1)
    return pendrel::CommitteeWaveletPeriods(CommitteePeriods, SpinEdit3->value(),
                                            SpinEdit4->value(), BarDays);
  return pendrel::EvenWaveletPeriods(NumInp1->Value(), NumInp2->Value(), SpinEdit1->value(),
                                     ComboBox3->currentIndex(), ComboBox4->currentIndex() == 1);
}

pendrel::TWaveletForm RUR_S50_InteractCycles::Form() const {
  pendrel::TWaveletForm f;
  f.Advanced = ComboBox1->currentIndex() == 1;
  f.StepDegrees = ComboBox2->currentText().toDouble();
  f.Shape = ComboBox6->currentIndex();
  f.WaveForm = ComboBox8->currentIndex();
  f.Borders = ComboBox9->currentIndex();
  f.Memory = NumInp3->Value();
  // Committee periods are in days.
  f.Bars = PageControl1->currentIndex() == 0 && ComboBox4->currentIndex() == 1;
  return f;
}

void RUR_S50_InteractCycles::ReadSettings() {
  const std::string file = InputGeneratorSettingsFile("Wavelets5.in5");
  if (!pendrel::platform::FindFileIgnoringCase(file).empty())
    ReadSection(file, "OPTIONS",
                {SpinEdit1, NumInp1, NumInp2, ComboBox3, ComboBox4, ComboBox1, ComboBox2, SpinEdit2,
                 SpinEdit3, SpinEdit4, ComboBox6, ComboBox8, ComboBox9, NumInp3});
  // The committee page is offered only when the source exists and reports cycles. Hiding the tab
  // is not enough: page 0 must also be selected, or Periods would go on taking the committee
  // branch and the OK button would follow its rule. The check runs at each opening, as it is part
  // of ReadSettings.
  const auto& has = pendrel::CriteriaSources().CommitteeHasCycles;
  const bool committee = has && has();
  PageControl1->setTabVisible(1, committee);
  if (!committee) PageControl1->setCurrentIndex(0);
  UpdateFormControls();
  Timer1Timer();
}

void RUR_S50_InteractCycles::WriteSettings() {
  WriteSection(InputGeneratorSettingsFile("Wavelets5.in5"), "OPTIONS",
               {SpinEdit1, NumInp1, NumInp2, ComboBox3, ComboBox4, ComboBox1, ComboBox2, SpinEdit2,
                SpinEdit3, SpinEdit4, ComboBox6, ComboBox8, ComboBox9, NumInp3});
}

// Periods and Form are both read after the window has closed, while the controls and
// CommitteePeriods still hold their last state. On Cancel neither is used and the list stays as it
// was.
bool RUR_S50_InteractCycles::Execute(pendrel::TEvList& list) {
  if (!RunGenerator(*this, false)) return false;
  pendrel::GenerateWavelets(Periods(), Form(), list);
  return true;
}

// ---- Natural cycles -----------------------------------------------------

TPD_NN_Inputs_Sesonal::TPD_NN_Inputs_Sesonal(QWidget* parent) : TAjustXYForm(parent) {
  setObjectName("TPD_NN_Inputs_Sesonal");
  setWindowTitle("Natural Cycles");
  resize(360, 360);
  auto* layout = new QGridLayout(this);
  auto check = [this](const char* name, const char* text, bool on) {
    auto* box = Named(new QCheckBox(text, this), name);
    box->setChecked(on);
    return box;
  };
  CheckBox1 = check("CheckBox1", "Annual", true);
  layout->addWidget(CheckBox1, 0, 0);
  layout->addWidget(new QLabel("Accuracy", this), 0, 1);
  // Settings passes on the index, not the duration, so the order of the entries has to match what
  // the generator expects. Index 6 starts the box at "15 days".
  ComboBox1 = NewNamedCombo(
      this, "ComboBox1",
      {"12 hours", "1 day", "2 days", "3 days", "5 days", "10 days", "15 days", "20 days"}, 6);
  layout->addWidget(ComboBox1, 0, 2);
  CheckBox2 = check("CheckBox2", "Days of Month", false);
  layout->addWidget(CheckBox2, 1, 0);
  CheckBox3 = check("CheckBox3", "Days of Week", false);
  layout->addWidget(CheckBox3, 2, 0);
  CheckBox4 = check("CheckBox4", "Hour of Day", false);
  layout->addWidget(CheckBox4, 3, 0);
  CheckBox5 = check("CheckBox5", "Hour", true);
  CheckBox6 = check("CheckBox6", "30 min", false);
  CheckBox7 = check("CheckBox7", "20 min", false);
  CheckBox8 = check("CheckBox8", "10 min", false);
  auto* hours = new QHBoxLayout;
  for (QCheckBox* box : {CheckBox5, CheckBox6, CheckBox7, CheckBox8}) hours->addWidget(box);
  layout->addLayout(hours, 4, 0, 1, 3);
  CheckBox9 = check("CheckBox9", "Moon Phases", false);
  layout->addWidget(CheckBox9, 5, 0);
  layout->addWidget(new QLabel("Accuracy", this), 5, 1);
  ComboBox2 = NewNamedCombo(this, "ComboBox2", {"12 hours", "1 day", "2 days"}, 0);
  layout->addWidget(ComboBox2, 5, 2);
  // The window uses a grid, while AddOkCancel needs a box layout to add its row to; this one is
  // placed across all three columns for that purpose.
  auto* buttons = new QHBoxLayout;
  layout->addLayout(buttons, 6, 0, 1, 3);
  AddOkCancel(*this, BitBtn1, BitBtn2, buttons);

  connect(CheckBox4, &QCheckBox::toggled, this, [this] { Timer1Timer(); });
  Timer1 = new QTimer(this);
  Timer1->setInterval(300);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  Timer1->start();
  Timer1Timer();
}

// The four interval boxes mean something only while "Hour of Day" is checked. They are disabled,
// not cleared, so the choice returns when the box is checked again. The toggled signal calls this
// at once, and the timer repeats it.
void TPD_NN_Inputs_Sesonal::Timer1Timer() {
  for (QCheckBox* box : {CheckBox5, CheckBox6, CheckBox7, CheckBox8})
    box->setEnabled(CheckBox4->isChecked());
}

// The interval flags are copied even while "Hour of Day" is off, so HourOfDay has to be looked at
// before them. With the starting values, Annual and Hours60 are true and HourOfDay is false.
pendrel::TNaturalCycleSettings TPD_NN_Inputs_Sesonal::Settings() const {
  pendrel::TNaturalCycleSettings s;
  s.Annual = CheckBox1->isChecked();
  s.AnnualAccuracy = ComboBox1->currentIndex();
  s.DaysOfMonth = CheckBox2->isChecked();
  s.DaysOfWeek = CheckBox3->isChecked();
  s.HourOfDay = CheckBox4->isChecked();
  s.Hours60 = CheckBox5->isChecked();
  s.Minutes30 = CheckBox6->isChecked();
  s.Minutes20 = CheckBox7->isChecked();
  s.Minutes10 = CheckBox8->isChecked();
  s.MoonPhases = CheckBox9->isChecked();
  s.MoonAccuracy = ComboBox2->currentIndex();
  return s;
}

namespace {

// The natural-cycles window keeps its own keys in the same file, whose name
// it spells with capitals: whichever exists is used.
std::string NaturalCyclesFile() {
  return InputGeneratorSettingsFile("natural_cycles.ini");
}

}  // namespace

void TPD_NN_Inputs_Sesonal::ReadSettings() {
  ReadSection(NaturalCyclesFile(), "OPTIONS",
              {CheckBox1, ComboBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6,
               CheckBox7, CheckBox8, CheckBox9, ComboBox2});
  // The hours of the day exist only for intraday bars.
  CheckBox4->setChecked(Intraday);
  // This follows the reading of the file on purpose: the stored state of the box is overruled, so
  // intraday bars open with hours checked and other bars with hours off. Disabling the box keeps
  // the user from switching it on where it does not apply. Intraday must be set before Execute,
  // which gets here through RunGenerator.
  CheckBox4->setEnabled(Intraday);
  Timer1Timer();
}

void TPD_NN_Inputs_Sesonal::WriteSettings() {
  WriteSection(NaturalCyclesFile(), "OPTIONS",
               {CheckBox1, ComboBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6,
                CheckBox7, CheckBox8, CheckBox9, ComboBox2});
}

bool TPD_NN_Inputs_Sesonal::Execute(pendrel::TEvList& list) {
  if (!RunGenerator(*this, true)) return false;
  // Intraday goes to the generator beside the settings, so the generator sees the kind of bars
  // directly and not only through the state of the "Hour of Day" box.
  pendrel::GenerateNaturalCycles(Settings(), Intraday, list);
  return true;
}
