/*
 * Edits one set of projection-line criteria in three group boxes and plugs that editor into the
 * style editor's hooks. The constructor builds the boxes with their own start values; SetCriteria
 * then loads a record, and GetCriteria reads the controls back into one. The object set is the
 * exception: it lives in the Objects member, which BitBtn5Click passes to a chooser, and the
 * button only displays it. A change to Objects therefore has to be followed by
 * UpdateObjectsCaption.
 */
#include "models/spectrum/ui/criteria_frame.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <functional>
#include <string>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/ui/object_set_dialog.h"
#include "foundation/text/glyph_text.h"
#include "foundation/text/packed_dms.h"
#include "foundation/ui/item_pictures.h"
#include "foundation/ui/mask_edits.h"
#include "foundation/ui/num_input.h"
#include "models/spectrum/ui/time_metric_dialog.h"
#include "platform/canvas.h"
#include "platform/glyph_font.h"
#include "platform/text_codec_qt.h"
#include "price/ui/form_parts.h"
#include "shell/style_editor_hooks.h"

namespace {

using pendrel::Named;
using pendrel::NamedSpin;

TNumInp* Number(QWidget* parent, const char* name, double low, double high, double value) {
  auto* edit = Named(new TNumInp(parent), name);
  edit->SetDatatype(TNumDataType::dtDouble);
  edit->SetNumericType(TNumericType::ntFixed);
  edit->SetDecimals(2);
  edit->SetMin(low);
  edit->SetMax(high);
  edit->SetValue(value);
  return edit;
}

// The edit is given packed degrees, minutes and seconds, so decimal degrees are converted on the
// way in, here and in SetCriteria. GetCriteria takes RealValue as it comes, with no conversion of
// its own.
THEditMask* Orb(QWidget* parent, const char* name, double degrees) {
  auto* edit = Named(new THEditMask(parent), name);
  edit->SetEditMaskType(TEditMaskType::L90);
  edit->SetValue(pendrel::DecimalToPackedDMS(degrees));
  return edit;
}

}  // namespace

namespace pendrel {

TCanvasItemDelegate::TCanvasItemDelegate(QObject* parent, Draw draw)
    : QStyledItemDelegate(parent), draw_(std::move(draw)) {}

void TCanvasItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
  painter->save();
  platform::TCanvas canvas(*painter);
  const QRect r = option.rect;
  // QRect's right() and bottom() name the last pixel inside, while TRect takes the first one past
  // it: a row 100 pixels wide from 0 has right() 99 and is passed on as 0 to 100. An item that has
  // only the focus counts as selected too.
  draw_(canvas, index.row(), TRect{r.left(), r.top(), r.right() + 1, r.bottom() + 1},
        (option.state & (QStyle::State_Selected | QStyle::State_HasFocus)) != 0);
  painter->restore();
}

}  // namespace pendrel

TTFrame_Composite_Criteria::TTFrame_Composite_Criteria(QWidget* parent) : QFrame(parent) {
  setObjectName("TFrame_Composite_Criteria1");
  auto* column = new QVBoxLayout(this);
  BuildCalculationBox();
  BuildVerificationBox();
  BuildFamBox();
  column->addWidget(GroupBox1);
  column->addWidget(GroupBox2);
  column->addWidget(GroupBox3);
  column->addStretch(1);
  // Sets the first enabled state by hand, since connecting ComboBox1 runs nothing. The edit and
  // labels it touches must exist by now, so it follows the three build calls.
  ComboBox1Change();
}

void TTFrame_Composite_Criteria::BuildCalculationBox() {
  GroupBox1 = Named(new QGroupBox("Projection Line Calculation", this), "GroupBox1");
  auto* form = new QFormLayout(GroupBox1);
  ComboBox1 = Named(new QComboBox(GroupBox1), "ComboBox1");
  ComboBox1->addItems({"All Points", "Last Cycles (Multi Frame)"});
  ComboBox1->setCurrentIndex(1);
  ComboBox1->setItemDelegate(new pendrel::TCanvasItemDelegate(
      ComboBox1, [box = ComboBox1](pendrel::platform::TCanvas& canvas, int index,
                                   const pendrel::TRect& r, bool selected) {
        pendrel::DrawTrainingRangeItem(box, canvas, index, r, selected ? pendrel::kOdSelected : 0u);
      }));
  // QComboBox::activated fires only on a user's choice, so a setCurrentIndex from code, as in
  // SetCriteria, does not reach the handler.
  connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
  form->addRow(Named(new QLabel("Algorithm", GroupBox1), "Label1"), ComboBox1);
  Label2 = Named(new QLabel("To Calculate Projection Line Use", GroupBox1), "Label2");
  NumInp1 = Number(GroupBox1, "NumInp1", 2, 10000, 6);
  Label3 = Named(new QLabel("cycles (stock market memory)", GroupBox1), "Label3");
  auto* memory = new QHBoxLayout;
  memory->addWidget(NumInp1);
  memory->addWidget(Label3);
  form->addRow(Label2, memory);
  SpinEdit1 = NamedSpin(GroupBox1, "SpinEdit1", 3, 36, 12);
  auto* overtones = new QHBoxLayout;
  overtones->addWidget(SpinEdit1);
  overtones->addWidget(new QLabel("overtones", GroupBox1));
  form->addRow(new QLabel("Use", GroupBox1), overtones);
  SpinEdit7 = NamedSpin(GroupBox1, "SpinEdit7", 1, 1000, 5);
  auto* ticks = new QHBoxLayout;
  ticks->addWidget(SpinEdit7);
  ticks->addWidget(new QLabel("ticks", GroupBox1));
  form->addRow(new QLabel("Min overtone", GroupBox1), ticks);
}

void TTFrame_Composite_Criteria::BuildVerificationBox() {
  GroupBox2 = Named(new QGroupBox("Projection Line Verification", this), "GroupBox2");
  auto* form = new QFormLayout(GroupBox2);
  NumInp2 = Number(GroupBox2, "NumInp2", 0.5, 10000, 1.2);
  auto* cycles = new QHBoxLayout;
  cycles->addWidget(NumInp2);
  cycles->addWidget(new QLabel("cycles", GroupBox2));
  form->addRow(new QLabel("To Verify Use", GroupBox2), cycles);
  NumInp3 = Number(GroupBox2, "NumInp3", -1, 0.99, 0.15);
  form->addRow(new QLabel("Critical Correlation", GroupBox2), NumInp3);
  SpinEdit3 = NamedSpin(GroupBox2, "SpinEdit3", 100, 1000000, 50000);
  form->addRow(new QLabel("Restriction", GroupBox2), SpinEdit3);
  SpinEdit2 = NamedSpin(GroupBox2, "SpinEdit2", 1, 10, 1);
  auto* intervals = new QHBoxLayout;
  intervals->addWidget(SpinEdit2);
  intervals->addWidget(new QLabel("independent intervals", GroupBox2));
  form->addRow(new QLabel("Provide verification on", GroupBox2), intervals);
}

void TTFrame_Composite_Criteria::BuildFamBox() {
  GroupBox3 = Named(new QGroupBox("FAM Model", this), "GroupBox3");
  auto* form = new QFormLayout(GroupBox3);
  BitBtn5 = Named(new QPushButton(GroupBox3), "BitBtn5");
  // The caption is glyph text from SignGroupsText and needs the glyph font to be readable. The
  // button's own font is copied so that only the family changes.
  QFont glyphs = BitBtn5->font();
  glyphs.setFamily(pendrel::platform::kGlyphFontName);
  BitBtn5->setFont(glyphs);
  connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
  form->addRow(new QLabel("Objects", GroupBox3), BitBtn5);
  HEditMask1 = Orb(GroupBox3, "HEditMask1", 15);
  form->addRow(new QLabel("Accuracy (Orb)", GroupBox3), HEditMask1);
  HEditMask2 = Orb(GroupBox3, "HEditMask2", 10);
  form->addRow(new QLabel("Accuracy for Sun-Mercury,Venus", GroupBox3), HEditMask2);
  HEditMask3 = Orb(GroupBox3, "HEditMask3", 30);
  form->addRow(new QLabel("Accuracy for Moon", GroupBox3), HEditMask3);
  UpdateObjectsCaption();
}

void TTFrame_Composite_Criteria::GetCriteria(pendrel::TProjectionLineCriteria& c) const {
  // currentIndex is -1 when nothing is chosen; without the max the cast would turn that into 255
  // instead of 0.
  c.Algorithm = static_cast<std::uint8_t>(std::max(ComboBox1->currentIndex(), 0));
  c.MemoryCycles = NumInp1->Value();
  c.Overtones = SpinEdit1->value();
  c.MinOvertoneTicks = SpinEdit7->value();
  c.VerifyCycles = NumInp2->Value();
  c.CriticalCorrelation = NumInp3->Value();
  c.IndependentIntervals = SpinEdit2->value();
  c.RestrictionBars = SpinEdit3->value();
  c.Objects = Objects;
  c.OrbAccuracy = HEditMask1->RealValue();
  c.OrbAccuracyInner = HEditMask2->RealValue();
  c.OrbAccuracyMoon = HEditMask3->RealValue();
}

void TTFrame_Composite_Criteria::SetCriteria(const pendrel::TProjectionLineCriteria& c,
                                             pendrel::TFindDynamic* table) {
  // The pointer is kept without taking ownership, so the table must stay alive for as long as
  // BitBtn5Click may use it, or until another SetCriteria call replaces it.
  Dynamic = table;
  // An algorithm number the box has no entry for falls back to 1: a record with 4 shows the second
  // entry, and GetCriteria then returns 1.
  ComboBox1->setCurrentIndex(c.Algorithm <= 1 ? c.Algorithm : 1);
  NumInp1->SetValue(c.MemoryCycles);
  // A QSpinBox clips to its range, so a number outside it comes back from GetCriteria as the
  // nearest bound.
  SpinEdit1->setValue(c.Overtones);
  SpinEdit7->setValue(c.MinOvertoneTicks);
  NumInp2->SetValue(c.VerifyCycles);
  NumInp3->SetValue(c.CriticalCorrelation);
  SpinEdit2->setValue(c.IndependentIntervals);
  Objects = c.Objects;
  UpdateObjectsCaption();
  HEditMask1->SetValue(pendrel::DecimalToPackedDMS(c.OrbAccuracy));
  HEditMask2->SetValue(pendrel::DecimalToPackedDMS(c.OrbAccuracyInner));
  HEditMask3->SetValue(pendrel::DecimalToPackedDMS(c.OrbAccuracyMoon));
  SpinEdit3->setValue(c.RestrictionBars);
}

void TTFrame_Composite_Criteria::ComboBox1Change() {
  // Entry 0 works on all points and needs no cycle count. Disabling leaves the number in the edit,
  // and GetCriteria still returns it.
  const bool memory = ComboBox1->currentIndex() == 1;
  for (QWidget* w : {static_cast<QWidget*>(NumInp1), static_cast<QWidget*>(Label2),
                     static_cast<QWidget*>(Label3)})
    w->setEnabled(memory);
}

void TTFrame_Composite_Criteria::BitBtn5Click() {
  // Without a table this set stays as constructed and the dialog still opens. Objects itself is
  // passed, not a copy, so the caption is rebuilt afterwards whatever the user did.
  pendrel::ObjectSet offered;
  if (Dynamic != nullptr) Dynamic->GetActiveObjects(offered);
  pendrel::ChooseObjectSet(Objects, offered, "Involved Objects", 0, 250);
  UpdateObjectsCaption();
}

void TTFrame_Composite_Criteria::UpdateObjectsCaption() {
  std::string text;
  pendrel::SignGroupsText(Objects, 0, text);
  BitBtn5->setText(pendrel::platform::ToQt(text));
}

namespace pendrel {

void RegisterStyleEditorCriteria() {
  TStyleEditorHooks& hooks = StyleEditorHooks();
  // The hooks deal in plain QWidget: the style editor keeps what Make returned and hands the same
  // widget back to Set and Get.
  hooks.CriteriaFrame.Make = [](QWidget* parent) -> QWidget* {
    return new TTFrame_Composite_Criteria(parent);
  };
  hooks.CriteriaFrame.Set = [](QWidget& frame, const TProjectionLineCriteria& criteria,
                               TFindDynamic* table) {
    // A widget of another class is passed over: qobject_cast gives null and Set does nothing,
    // while Get leaves the criteria as the caller had them.
    if (auto* f = qobject_cast<TTFrame_Composite_Criteria*>(&frame))
      f->SetCriteria(criteria, table);
  };
  hooks.CriteriaFrame.Get = [](QWidget& frame, TProjectionLineCriteria& criteria) {
    if (auto* f = qobject_cast<TTFrame_Composite_Criteria*>(&frame)) f->GetCriteria(criteria);
  };
  hooks.EditTimeMetric = [](TMetricSettings& metric, QWidget* owner) {
    // The bare name is the function in pendrel, not the hook of the same name being assigned, so
    // the lambda does not call itself.
    return EditTimeMetric(metric, owner);
  };
}

}  // namespace pendrel
