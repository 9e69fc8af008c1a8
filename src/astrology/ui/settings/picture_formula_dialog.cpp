/*
 * Edits the formula of one computed chart point, built from object terms, a constant position and
 * a steady yearly motion. The buttons change only the formula string and the two moments; a timer
 * turns that state into the displayed text and the enabled buttons, so handlers do not refresh
 * anything themselves. The circle calculator derives the constant and the rate from two positions
 * at two moments and replaces the whole formula. The result reaches the program's formula only
 * when the dialog ends with OK.
 */
#include "astrology/ui/settings/picture_formula_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "astrology/settings/picture_formula_edit.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/chart/point_formula.h"
#include "foundation/math/missing_value.h"
#include "foundation/time/calendar.h"
#include "foundation/ui/mask_edits.h"
#include "foundation/ui/named_controls.h"
#include "platform/dialogs.h"
#include "platform/glyph_font.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"
#include "price/ui/form_parts.h"
#include "shell/ui/dialog_hooks.h"

using pendrel::platform::Cp1251;
using pendrel::platform::ToQt;

namespace {

constexpr int kTimerMs = 200;
// The chart records the moments are edited on and taken from.
constexpr int kScratchChart = 5;
constexpr int kReferenceChart = 2;
// Index of the point the formula defines. Its glyph stands before the equals sign, and it is left
// out of the object list so that the formula cannot refer to itself.
constexpr int kFigureObject = 34;
// Degrees a year, as the label beside the rate field says.
constexpr double kStartRate = 100;

using pendrel::NewNamedButton;

THEditMask* MakeAngleEdit(QWidget* parent, const char* name, TEditMaskType kind, double value) {
  auto* edit = new THEditMask(parent);
  edit->setObjectName(name);
  edit->SetEditMaskType(kind);
  edit->SetValue(value);
  return edit;
}

QComboBox* MakeGlyphCombo(QWidget* parent, const char* name) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  combo->setFont(QFont(pendrel::platform::kGlyphFontName));
  return combo;
}

}  // namespace

TDD_Planetary_Picture::TDD_Planetary_Picture(QWidget* parent)
    : TQoraFontForm(parent, Qt::Dialog), T1(pendrel::kMissing), T2(pendrel::kMissing) {
  setObjectName("DD_Planetary_Picture");
  BuildControls();
  Timer1 = new pendrel::platform::TTimer(this);
  Timer1->SetInterval(kTimerMs);
  Timer1->OnTimer = [this] { Timer1Timer(); };
  Timer1->SetEnabled(true);
  // Needs the controls from BuildControls, as it fills the combo boxes and captions. The timer
  // method then runs once by hand, so the buttons are right before the first tick.
  FormCreate();
  Timer1Timer();
}

TDD_Planetary_Picture::~TDD_Planetary_Picture() = default;

void TDD_Planetary_Picture::BuildControls() {
  auto* root = new QVBoxLayout(this);
  auto* line = new QHBoxLayout;
  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName("Edit1");
  Edit1->setReadOnly(true);
  line->addWidget(Label1);
  line->addWidget(Edit1, 1);
  root->addLayout(line);

  auto* grid = new QGridLayout;
  ComboBox1 = MakeGlyphCombo(this, "ComboBox1");
  BitBtn4 = NewNamedButton(this, "BitBtn4", "+");
  BitBtn3 = NewNamedButton(this, "BitBtn3", "-");
  BitBtn5 = NewNamedButton(this, "BitBtn5", "Clear");
  grid->addWidget(ComboBox1, 0, 0, 1, 2);
  grid->addWidget(BitBtn4, 0, 2);
  grid->addWidget(BitBtn3, 0, 3);
  grid->addWidget(BitBtn5, 0, 4);
  ComboBox2 = MakeGlyphCombo(this, "ComboBox2");
  HEditMask1 = MakeAngleEdit(this, "HEditMask1", TEditMaskType::L90, 1);
  BitBtn6 = NewNamedButton(this, "BitBtn6", "+");
  grid->addWidget(ComboBox2, 1, 0);
  grid->addWidget(HEditMask1, 1, 1);
  grid->addWidget(BitBtn6, 1, 2);
  Label2 = new QLabel(this);
  Label2->setObjectName("Label2");
  grid->addWidget(Label2, 2, 0, 1, 5);
  HEditMask2 = MakeAngleEdit(this, "HEditMask2", TEditMaskType::L360, 0);
  Label3 = new QLabel(this);
  Label3->setObjectName("Label3");
  BitBtn7 = NewNamedButton(this, "BitBtn7", "+");
  BitBtn8 = NewNamedButton(this, "BitBtn8", "-");
  grid->addWidget(HEditMask2, 3, 0);
  grid->addWidget(Label3, 3, 1);
  grid->addWidget(BitBtn7, 3, 2);
  grid->addWidget(BitBtn8, 3, 3);
  root->addLayout(grid);

  auto* tools = new QHBoxLayout;
  GroupBox1 = new QGroupBox("Circle Calculator", this);
  GroupBox1->setObjectName("GroupBox1");
  auto* circle = new QGridLayout(GroupBox1);
  Label4 = new QLabel("L1=", GroupBox1);
  Label4->setObjectName("Label4");
  HEditMask3 = MakeAngleEdit(GroupBox1, "HEditMask3", TEditMaskType::L360, 10);
  BitBtn9 = NewNamedButton(GroupBox1, "BitBtn9", "T1");
  Label5 = new QLabel("L2=", GroupBox1);
  Label5->setObjectName("Label5");
  HEditMask4 = MakeAngleEdit(GroupBox1, "HEditMask4", TEditMaskType::L360, 30);
  BitBtn10 = NewNamedButton(GroupBox1, "BitBtn10", "T2");
  BitBtn11 = NewNamedButton(GroupBox1, "BitBtn11", "Calculate");
  circle->addWidget(Label4, 0, 0);
  circle->addWidget(HEditMask3, 0, 1);
  circle->addWidget(BitBtn9, 0, 2);
  circle->addWidget(Label5, 1, 0);
  circle->addWidget(HEditMask4, 1, 1);
  circle->addWidget(BitBtn10, 1, 2);
  circle->addWidget(BitBtn11, 2, 0, 1, 3);
  tools->addWidget(GroupBox1, 1);
  GroupBox2 = new QGroupBox("Special", this);
  GroupBox2->setObjectName("GroupBox2");
  auto* special = new QVBoxLayout(GroupBox2);
  BitBtn12 = NewNamedButton(GroupBox2, "BitBtn12", "GC");
  BitBtn12->setToolTip("Galactic Center");
  special->addWidget(BitBtn12);
  special->addStretch(1);
  tools->addWidget(GroupBox2);
  root->addLayout(tools);

  auto* buttons = new QHBoxLayout;
  BitBtn1 = NewNamedButton(this, "BitBtn1", "OK");
  BitBtn2 = NewNamedButton(this, "BitBtn2", "Cancel");
  buttons->addStretch(1);
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  root->addLayout(buttons);

  connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
  connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
  connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });
  connect(BitBtn8, &QPushButton::clicked, this, [this] { BitBtn8Click(); });
  connect(BitBtn9, &QPushButton::clicked, this, [this] { BitBtn9Click(); });
  connect(BitBtn10, &QPushButton::clicked, this, [this] { BitBtn10Click(); });
  connect(BitBtn11, &QPushButton::clicked, this, [this] { BitBtn11Click(); });
  connect(BitBtn12, &QPushButton::clicked, this, [this] { BitBtn12Click(); });
  connect(BitBtn1, &QPushButton::clicked, this,
          [this] { pendrel::FinishModal(*this, pendrel::platform::mrOk); });
  connect(BitBtn2, &QPushButton::clicked, this,
          [this] { pendrel::FinishModal(*this, pendrel::platform::mrCancel); });
  resize(520, 330);
}

void TDD_Planetary_Picture::FormCreate() {
  T1 = pendrel::kMissing;
  T2 = pendrel::kMissing;
  HEditMask2->SetEditMaskType(TEditMaskType::LPlusMinus360);
  HEditMask2->SetValue(kStartRate);
  // ObjectList runs parallel to the entries of ComboBox1 and must be cleared and filled together
  // with it. Because 15 and 16 are skipped, entry 14 is object 14 but entry 15 is object 17.
  ObjectList.Clear();
  ComboBox1->clear();
  const auto& glyphs = pendrel::ObjectGlyphs();
  for (int object = 0; object < pendrel::kChartObjectCount; ++object) {
    // The two house axes and the figure point itself stand in no formula.
    if (object == 15 || object == 16 || object == kFigureObject) continue;
    ComboBox1->addItem(ToQt(glyphs[static_cast<std::size_t>(object)]));
    ObjectList.Add(object);
  }
  ComboBox1->setCurrentIndex(0);
  ComboBox2->clear();
  const auto& signs = pendrel::SignGlyphs();
  // The glyph table counts signs from 1 while the combo box counts from 0. BitBtn6Click depends on
  // the 0-based index, where the first sign adds 0 degrees.
  for (int sign = 1; sign <= 12; ++sign)
    ComboBox2->addItem(ToQt(signs[static_cast<std::size_t>(sign)]));
  ComboBox2->setCurrentIndex(0);
  pendrel::platform::SetGlyphCaption(Label1, glyphs[kFigureObject] + "=");
  setWindowTitle(ToQt(Cp1251(u8"Радакция Планетарных Фигур")));
  BitBtn5->setText(ToQt(Cp1251(u8"Очистка")));
  Label2->setText(ToQt(Cp1251(u8"Равномерное движение(начало цикла 1.1.2000 0:00GMT)")));
  Label3->setText(ToQt(Cp1251(u8"градус/год")));
}

void TDD_Planetary_Picture::Timer1Timer() {
  std::string text;
  pendrel::FormulaToText(Formula, text);
  // Comparing first leaves an unchanged field alone, so a selection in it is not disturbed five
  // times a second.
  if (pendrel::platform::GlyphCaption(Edit1) != text)
    pendrel::platform::SetGlyphCaption(Edit1, text);
  // The moments are entered in the chart-data dialog; off while there is none.
  const bool chart_dialog = static_cast<bool>(pendrel::ShellDialogs().EditChartData);
  BitBtn9->setEnabled(chart_dialog);
  BitBtn10->setEnabled(chart_dialog);
  // A rate needs two known moments with some time between them, so equal moments keep Calculate
  // off.
  BitBtn11->setEnabled(!pendrel::IsMissing(T1) && !pendrel::IsMissing(T2) && T1 != T2);
}

// Translates the combo position into an object number, or -1 when nothing valid is selected; the
// callers then add no term.
int TDD_Planetary_Picture::SelectedObject() const {
  const int index = ComboBox1->currentIndex();
  return index >= 0 && index < ObjectList.Count() ? ObjectList.Get(index) : -1;
}

// The last argument gives the sign of the term: false here for plus, true in BitBtn3Click for
// minus. The rate buttons follow the same convention.
void TDD_Planetary_Picture::BitBtn4Click() {
  if (const int object = SelectedObject(); object >= 0)
    pendrel::AppendObjectTerm(Formula, object, false);
}

void TDD_Planetary_Picture::BitBtn3Click() {
  if (const int object = SelectedObject(); object >= 0)
    pendrel::AppendObjectTerm(Formula, object, true);
}

void TDD_Planetary_Picture::BitBtn5Click() {
  Formula.clear();
}

// Turns sign and degree into one position on the circle: the third sign has index 2, so 15 degrees
// in it gives 2 * 30 + 15 = 75.
void TDD_Planetary_Picture::BitBtn6Click() {
  // Adding 30 a sign to the packed degree keeps its minutes and seconds.
  pendrel::AppendConstantTerm(Formula, ComboBox2->currentIndex() * 30 + HEditMask1->Value());
}

void TDD_Planetary_Picture::BitBtn7Click() {
  pendrel::AppendRateTerm(Formula, HEditMask2->Value(), false);
}

void TDD_Planetary_Picture::BitBtn8Click() {
  pendrel::AppendRateTerm(Formula, HEditMask2->Value(), true);
}

// Lets the user enter one moment in the chart-data dialog. That dialog is given a chart number, so
// the data travels through the scratch record, whose birth data and name are overwritten on each
// call.
void TDD_Planetary_Picture::EditMoment(double& moment, pendrel::TBirthData& data,
                                       const char* name) {
  const auto& edit = pendrel::ShellDialogs().EditChartData;
  if (!edit) return;
  auto& charts = pendrel::ProgramCharts();
  // The first edit starts from the reference chart; once the moment is known, editing resumes from
  // the data entered before.
  if (pendrel::IsMissing(moment)) data = charts[kReferenceChart].BirthData;
  pendrel::TChartRec& scratch = charts[kScratchChart];
  scratch.BirthData = data;
  scratch.ChartName = name;
  // A cancelled edit returns before the moment is set. If it was still missing, the next call
  // starts from the reference chart again.
  if (!edit(kScratchChart, font(), name, pendrel::kChartDataComputerLocation)) return;
  data = scratch.BirthData;
  // Counted in centuries from 1900 January 0.5, so 2000 January 1.5 gives 1.0, the same scale that
  // BitBtn12Click assigns directly.
  moment = pendrel::ChartUTCenturies(data);
}

void TDD_Planetary_Picture::BitBtn9Click() {
  EditMoment(T1, T1Data, "TMin");
}

void TDD_Planetary_Picture::BitBtn10Click() {
  EditMoment(T2, T2Data, "TMax");
}

void TDD_Planetary_Picture::BitBtn11Click() {
  HEditMask3->AcceptInput();
  HEditMask4->AcceptInput();
  const auto result = pendrel::CircleCalculator(T1, HEditMask3->Value(), T2, HEditMask4->Value());
  // Without a result the fields and the current formula stay as they are.
  if (!result) return;
  // The fields show the parts of the result so that the user can reuse them with the + and -
  // buttons. The sign index is 0-based, matching ComboBox2.
  HEditMask2->SetValue(result->Rate);
  HEditMask1->SetValue(result->SignDegree);
  ComboBox2->setCurrentIndex(result->SignIndex);
  // The formula from the computed values, not from the fields, which show
  // whole seconds only.
  Formula = pendrel::CircleFormula(*result);
}

// Fills the calculator with the Galactic Center's position at two moments a century apart and runs
// it at once. The handler is called directly, so it does not matter that the timer may not have
// enabled Calculate yet.
void TDD_Planetary_Picture::BitBtn12Click() {
  const auto& reference = pendrel::ProgramCharts()[kReferenceChart].BirthData;
  // Both moments keep the zone and place they had, or take the reference
  // chart's.
  if (pendrel::IsMissing(T1)) T1Data = reference;
  if (pendrel::IsMissing(T2)) T2Data = reference;
  T1 = 0.0;  // 1900 January 0.5
  // Keeps the chart data in step with the moment, so a later click on T1 opens with this date and
  // not with the older one.
  pendrel::SetChartFromCenturies(T1Data, T1);
  HEditMask3->SetValue(pendrel::kGalacticCentre1900);
  T2 = 1.0;  // 2000 January 1.5
  pendrel::SetChartFromCenturies(T2Data, T2);
  HEditMask4->SetValue(pendrel::kGalacticCentre2000);
  BitBtn11Click();
}

namespace pendrel {

bool EditPlanetaryPictureFormula(const QFont& font) {
  TDD_Planetary_Picture dialog;
  dialog.setFont(font);
  // Works on a copy cut to kPictureFormulaMax characters; the program's formula is assigned only
  // after OK.
  dialog.Formula = FigureFormula().substr(0, kPictureFormulaMax);
  // The constructor's refresh ran while the formula was still empty, so this call shows the loaded
  // one without waiting for a tick.
  dialog.Timer1Timer();
  if (platform::ExecModal(dialog) != platform::mrOk) return false;
  FigureFormula() = dialog.Formula;
  return true;
}

// Fills the shell's entry with a function that drops the true or false result, so callers through
// the shell do not learn whether the formula was accepted.
void RegisterPlanetaryPictureDialog() {
  ShellDialogs().ShowPlanetaryPictureFormulaDialog = [](const QFont& font) {
    EditPlanetaryPictureFormula(font);
  };
}

}  // namespace pendrel
