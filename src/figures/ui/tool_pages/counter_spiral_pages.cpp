/*
 * Builds three tool pages and ties their controls to fields of the figure being edited. A
 * control's handler writes the field and repaints; ShowFigure goes the other way and loads the
 * fields into the controls. Objects, alignment and scale pass through SetInGroup, which also
 * reaches suitable members of the figure's group, while the other handlers here change the edited
 * figure alone. Shortcuts such as the scale arrows and the two popup menus fill the input field
 * first and then click its OK button, so a value is applied along the same path as a typed one.
 */
#include "figures/ui/tool_pages/counter_spiral_pages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "figures/editing/counter_scales.h"
#include "figures/primitive.h"
#include "figures/ui/line_style_edit.h"
#include "figures/ui/tool_pages/page_controls.h"
#include "foundation/math/missing_value.h"
#include "foundation/ui/list_popup_menu.h"
#include "foundation/ui/num_input.h"
#include "platform/text_codec_qt.h"

using pendrel::TPrimitive;

namespace {

// Caption for the kinds that ShowCounter's switch gives no scale text of their own.
constexpr char kScaleCaption[] = "Scale 1 degree=$X ";
const QString kHarmonicsCaption = QString::fromUtf8("Harmonics (50%=50% dist;50=50\u00B0)");

// Group members in distance groups 1 and 2 receive the object and coordinate choices.
bool TakesObjects(const TPrimitive& f) {
  return f.DistanceGroup() == 1 || f.DistanceGroup() == 2;
}
// Wider than TakesObjects: groups 1 to 6 take the scale, so a member of group 4 follows a scale
// change but not a change of object.
bool TakesScale(const TPrimitive& f) {
  return f.DistanceGroup() >= 1 && f.DistanceGroup() <= 6;
}
// Narrower than the other two tests, since it looks at the exact kind: only a counter (Kind 23)
// with Counter_Kind 9 passes.
bool TakesAlignment(const TPrimitive& f) {
  return f.Kind == 23 && f.Counter_Kind == 9;
}

}  // namespace

TCounterSpiralPages::TCounterSpiralPages(TToolWindowPages& window) : TToolPageGroup(window) {
  BuildCounterPage(Page(23));
  BuildEllipsePage(Page(25));
  BuildSpiralPage(Page(26));
}

// The edited figure gets the value without being asked; `takes` filters only the other members.
// Callers therefore must not count on `takes` having approved the edited figure. With no figure to
// edit nothing happens, not even a repaint.
template <class Takes, class Set>
void TCounterSpiralPages::SetInGroup(Takes takes, Set set) {
  TPrimitive* f = Edited();
  if (!f) return;
  set(*f);
  // The group may hold null entries and the edited figure itself; both are passed over, the latter
  // because it has been set already. One repaint after the loop serves the whole group.
  for (TPrimitive* member : window_.FigureGroup())
    if (member != nullptr && member != f && takes(*member)) set(*member);
  Repaint();
}

void TCounterSpiralPages::BuildCounterPage(QWidget* page) {
  ComboBox31 = new QComboBox(page);
  ComboBox31->setObjectName("ComboBox31");
  for (int kind = 0; kind < pendrel::kCounterKindCount; ++kind)
    ComboBox31->addItem(QString::fromStdString(pendrel::CounterKindName(kind)));
  // Hidden for good, yet ShowCounter still sets its index to the figure's counter kind.
  ComboBox31->hide();

  SpinEdit13 = pendrel::NamedSpin(page, "SpinEdit13", 2, 100, 9);
  // The box is made with the limits 2 and 100, which fit a byte, so the narrowing cast keeps the
  // value.
  QObject::connect(SpinEdit13, &QSpinBox::valueChanged, SpinEdit13, [this](int v) {
    if (!Edited()) return;
    Edited()->Counter_FontSize = static_cast<std::uint8_t>(v);
    Repaint();
  });
  // The choice is stored as its index, 0 for the angle, day or bar unit and 1 for the price.
  // ShowCounter renames entry 0 to suit the counter kind, so the stored meaning must stay with the
  // position and not with the text.
  ComboBox42 = BindIndex(pendrel::NewNamedCombo(page, "ComboBox42", {"deg", "$"}),
                         &TPrimitive::Counter_Distance_Price);
  BitBtn45 = pendrel::NewNamedButton(page, "BitBtn45", "Line Sytle");
  ConnectLineStyle(BitBtn45, &TPrimitive::Trend_Line);

  // Both object boxes share one name list, so an index means the same object in Counter_Obj and
  // Counter_Obj2.
  const QStringList objects = pendrel::FigureObjectNames();
  ComboBox32 = pendrel::NewNamedCombo(page, "ComboBox32", objects);
  ComboBox35 = pendrel::NewNamedCombo(page, "ComboBox35", objects);
  ComboBox33 = pendrel::NewNamedCombo(page, "ComboBox33", {"Geo", "Helio", "Phase"});
  // Qt reports index -1 when a combo box loses its current item. Without the test the cast to a
  // byte would store 255 as an object; the two handlers below guard against the same case.
  QObject::connect(ComboBox32, &QComboBox::currentIndexChanged, ComboBox32, [this](int i) {
    if (i < 0) return;
    SetInGroup(TakesObjects, [i](TPrimitive& f) { f.Counter_Obj = static_cast<std::uint8_t>(i); });
  });
  QObject::connect(ComboBox35, &QComboBox::currentIndexChanged, ComboBox35, [this](int i) {
    if (i < 0) return;
    SetInGroup(TakesObjects, [i](TPrimitive& f) { f.Counter_Obj2 = static_cast<std::uint8_t>(i); });
  });
  QObject::connect(ComboBox33, &QComboBox::currentIndexChanged, ComboBox33, [this](int i) {
    if (i < 0) return;
    SetInGroup(TakesObjects, [i](TPrimitive& f) { f.Counter_Zod = static_cast<std::uint8_t>(i); });
  });
  ComboBox34 = pendrel::NewNamedCombo(page, "ComboBox34", {"Righ-Bottom", "Left-Top"});
  // Here the field takes the index uncast, but -1 is still kept out, as it names no alignment.
  QObject::connect(ComboBox34, &QComboBox::currentIndexChanged, ComboBox34, [this](int i) {
    if (i < 0) return;
    SetInGroup(TakesAlignment, [i](TPrimitive& f) { f.Counter_Allign = i; });
  });

  GroupBox20 = new QGroupBox(kScaleCaption, page);
  GroupBox20->setObjectName("GroupBox20");
  NumInp7 = new TNumInp(GroupBox20);
  NumInp7->setObjectName("NumInp7");
  NumInp7->SetMin(-10000000);
  NumInp7->SetMax(10000000);
  NumInp7->SetDecimals(7);
  BitBtn48 = pendrel::NewNamedButton(GroupBox20, "BitBtn48", "OK");
  // The one place where a typed scale takes effect. StepScale and ChooseHarmonicScale click this
  // button instead of calling ApplyScale themselves.
  QObject::connect(BitBtn48, &QPushButton::clicked, BitBtn48, [this] { ApplyScale(); });
  SpinButton2Up = pendrel::NewSpeedButton(GroupBox20, "SpinButton2Up", "");
  SpinButton2Up->setArrowType(Qt::UpArrow);
  SpinButton2Down = pendrel::NewSpeedButton(GroupBox20, "SpinButton2Down", "");
  SpinButton2Down->setArrowType(Qt::DownArrow);
  QObject::connect(SpinButton2Up, &QToolButton::clicked, SpinButton2Up,
                   [this] { StepScale(true); });
  QObject::connect(SpinButton2Down, &QToolButton::clicked, SpinButton2Down,
                   [this] { StepScale(false); });
  SpeedButton25 = pendrel::NewSpeedButton(GroupBox20, "SpeedButton25", "H");
  SpeedButton25->setToolTip("Harmonic scales");
  QObject::connect(SpeedButton25, &QToolButton::clicked, SpeedButton25,
                   [this] { OfferHarmonicScales(); });
  CheckBox34 = pendrel::NewNamedCheck(GroupBox20, "CheckBox34", "Equidistant cycle");
  // The dependent controls are switched before the test for a figure, so they follow the box even
  // when there is nothing to edit.
  QObject::connect(CheckBox34, &QCheckBox::toggled, CheckBox34, [this](bool on) {
    ShowCycleControls();
    if (!Edited()) return;
    Edited()->Counter_Vew_Equdistant = on;
    Repaint();
  });
  CheckBox33 = BindCheck(pendrel::NewNamedCheck(GroupBox20, "CheckBox33", "Degr."),
                         &TPrimitive::Counter_PointXY);
  // A child of GroupBox20, so hiding the scale group hides the harmonics too, whatever the state
  // of CheckBox34.
  GroupBox21 = new QGroupBox(kHarmonicsCaption, GroupBox20);
  GroupBox21->setObjectName("GroupBox21");
  Edit8 = pendrel::NewNamedEdit(GroupBox21, "Edit8");
  BitBtn49 = pendrel::NewNamedButton(GroupBox21, "BitBtn49", "OK");
  // The text reaches the figure only through this button; typing in Edit8 alone changes nothing.
  // ChooseStackEntry clicks it as well.
  QObject::connect(BitBtn49, &QPushButton::clicked, BitBtn49, [this] { ApplyHarmonics(); });
  SpeedButton24 = pendrel::NewSpeedButton(GroupBox21, "SpeedButton24", "...");
  QObject::connect(SpeedButton24, &QToolButton::clicked, SpeedButton24,
                   [this] { ShowStackMenu(); });
  auto* harmonics = new QHBoxLayout(GroupBox21);
  harmonics->addWidget(Edit8, 1);
  harmonics->addWidget(BitBtn49);
  harmonics->addWidget(SpeedButton24);

  auto* arrows = new QVBoxLayout;
  arrows->setSpacing(0);
  arrows->addWidget(SpinButton2Up);
  arrows->addWidget(SpinButton2Down);
  auto* scale = new QGridLayout(GroupBox20);
  scale->addWidget(NumInp7, 0, 0);
  scale->addLayout(arrows, 0, 1);
  scale->addWidget(BitBtn48, 0, 2);
  scale->addWidget(SpeedButton25, 0, 3);
  scale->addWidget(CheckBox34, 1, 0, 1, 2);
  scale->addWidget(CheckBox33, 1, 2, 1, 2);
  scale->addWidget(GroupBox21, 2, 0, 1, 4);

  auto* top = new QFormLayout;
  top->addRow("Font Size", SpinEdit13);
  top->addRow("distance in", ComboBox42);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(top);
  layout->addWidget(BitBtn45);
  layout->addWidget(ComboBox32);
  layout->addWidget(ComboBox35);
  layout->addWidget(ComboBox33);
  layout->addWidget(ComboBox34);
  layout->addWidget(GroupBox20);
  layout->addStretch();
}

// The free ellipse has no line style fields of its own in use here: it borrows Fib_Base_Line for
// its outline button, Retr_Line for the polygon and Pitchfork_Angle_Style for the chords. A change
// to the use of those fields elsewhere therefore touches the ellipse too.
void TCounterSpiralPages::BuildEllipsePage(QWidget* page) {
  BitBtn52 = pendrel::NewNamedButton(page, "BitBtn52", "Line Style");
  // Unlike the other style buttons, this one hands the editor just the colour and width of the
  // line, by field, and so bypasses ConnectLineStyle.
  QObject::connect(BitBtn52, &QPushButton::clicked, BitBtn52, [this] {
    TPrimitive* f = Edited();
    if (!f) return;
    pendrel::EditLineWidthColor(f->Fib_Base_Line.PenColor, f->Fib_Base_Line.PenWidth);
    Repaint();
  });
  CheckBox36 = pendrel::NewNamedCheck(page, "CheckBox36", "View Axis");
  QObject::connect(CheckBox36, &QCheckBox::toggled, CheckBox36, [this](bool on) {
    if (!Edited()) return;
    Edited()->Free_Ellipse_View_Axis = on;
    Repaint();
  });
  auto* harmonics = new QGroupBox("Harmonics", page);
  Edit10 = pendrel::NewNamedEdit(harmonics, "Edit10");
  BitBtn53 = pendrel::NewNamedButton(harmonics, "BitBtn53", "OK");
  // Read on OK and not while typing, so a half-written list never reaches the figure.
  QObject::connect(BitBtn53, &QPushButton::clicked, BitBtn53, [this] {
    if (!Edited()) return;
    Edited()->Free_Ellipse_Harmonics = pendrel::platform::FromQt(Edit10->text());
    Repaint();
  });
  auto* harmonics_row = new QHBoxLayout(harmonics);
  harmonics_row->addWidget(Edit10);
  harmonics_row->addWidget(BitBtn53);
  BitBtn54 = pendrel::NewNamedButton(page, "BitBtn54", "Polygon");
  ConnectLineStyle(BitBtn54, &TPrimitive::Retr_Line);
  CheckBox37 = pendrel::NewNamedCheck(page, "CheckBox37", "Draw Polygon inside");
  QObject::connect(CheckBox37, &QCheckBox::toggled, CheckBox37, [this](bool on) {
    if (!Edited()) return;
    Edited()->Free_Ellipse_Draw_Figure = on;
    Repaint();
  });
  // The order starts at 3, the fewest corners a polygon can have.
  SpinEdit15 = pendrel::NamedSpin(page, "SpinEdit15", 3, 100, 7);
  QObject::connect(SpinEdit15, &QSpinBox::valueChanged, SpinEdit15, [this](int v) {
    if (!Edited()) return;
    Edited()->Free_Ellipse_Draw_Figure_Order = v;
    Repaint();
  });
  CheckBox38 = pendrel::NewNamedCheck(page, "CheckBox38", "Additional Chords");
  QObject::connect(CheckBox38, &QCheckBox::toggled, CheckBox38, [this](bool on) {
    if (!Edited()) return;
    Edited()->Free_Ellipse_Draw_Figure_Chords = on;
    Repaint();
  });
  BitBtn55 = pendrel::NewNamedButton(page, "BitBtn55", "Chords");
  ConnectLineStyle(BitBtn55, &TPrimitive::Pitchfork_Angle_Style);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(BitBtn52);
  layout->addWidget(CheckBox36);
  layout->addWidget(harmonics);
  layout->addWidget(BitBtn54);
  layout->addWidget(CheckBox37);
  layout->addWidget(SpinEdit15);
  layout->addWidget(CheckBox38);
  layout->addWidget(BitBtn55);
  layout->addStretch();
}

// As with the ellipse, the four styles live in fields shared with other figures: Fib_Base_Line and
// Retr_Line for the spiral, the two Parallel_Line fields for its inverse.
void TCounterSpiralPages::BuildSpiralPage(QWidget* page) {
  SpinEdit16 = pendrel::NamedSpin(page, "SpinEdit16", 1, 10000, 10);
  QObject::connect(SpinEdit16, &QSpinBox::valueChanged, SpinEdit16, [this](int v) {
    if (!Edited()) return;
    Edited()->Spiral_Cycles = v;
    Repaint();
  });
  // The index is stored as Spiral_Function, so the order of the entries is part of the figure's
  // data: 0 linear, 1 Fibonacci, 2 square. Reordering them would change the meaning of figures
  // already made.
  ComboBox40 = pendrel::NewNamedCombo(
      page, "ComboBox40",
      {"Linear Spiral (0,1,2,3,4,5,6,7,8)", "Fibonacci Spiral (0,1,1,2,3,5,8,13,21)",
       "Square Spiral (0,1,4,9,16,25,36,49,64)"});
  QObject::connect(ComboBox40, &QComboBox::currentIndexChanged, ComboBox40, [this](int i) {
    if (i < 0 || !Edited()) return;
    Edited()->Spiral_Function = i;
    Repaint();
  });
  // The index carries quadrant and sense together. Entries 0 to 3 are quadrants 1 to 4
  // anti-clockwise and 4 to 7 the same quadrants clockwise, so index 5 means quadrant 2 clockwise.
  // New entries may not be put between these.
  ComboBox41 = pendrel::NewNamedCombo(
      page, "ComboBox41",
      {"1 Quadr. - Anti-Clock", "2 Quadr. - Anti-Clock", "3 Quadr. - Anti-Clock",
       "4 Quadr. - Anti-Clock", "1 Quadr. - Clockwise", "2 Quadr. - Clockwise",
       "3 Quadr. - Clockwise", "4 Quadr. - Clockwise", ""});
  QObject::connect(ComboBox41, &QComboBox::currentIndexChanged, ComboBox41, [this](int i) {
    if (i < 0 || !Edited()) return;
    Edited()->Spiral_Direction = i;
    Repaint();
  });
  BitBtn56 = pendrel::NewNamedButton(page, "BitBtn56", "Base");
  ConnectLineStyle(BitBtn56, &TPrimitive::Fib_Base_Line);
  BitBtn57 = pendrel::NewNamedButton(page, "BitBtn57", "Base Harmonics");
  ConnectLineStyle(BitBtn57, &TPrimitive::Retr_Line);
  BitBtn58 = pendrel::NewNamedButton(page, "BitBtn58", "Inverse");
  ConnectLineStyle(BitBtn58, &TPrimitive::Parallel_Line_Base_Line);
  BitBtn59 = pendrel::NewNamedButton(page, "BitBtn59", "Inverse Harmonics");
  ConnectLineStyle(BitBtn59, &TPrimitive::Parallel_Line_Line);
  CheckBox39 = pendrel::NewNamedCheck(page, "CheckBox39", "View Inverse");
  QObject::connect(CheckBox39, &QCheckBox::toggled, CheckBox39, [this](bool on) {
    if (!Edited()) return;
    Edited()->Spiral_Inverse = on;
    Repaint();
  });
  auto* harmonics = new QGroupBox("Harmonics (in degrees)", page);
  Edit11 = pendrel::NewNamedEdit(harmonics, "Edit11");
  BitBtn60 = pendrel::NewNamedButton(harmonics, "BitBtn60", "OK");
  // Stored as text exactly as typed; no check or parsing takes place on this page.
  QObject::connect(BitBtn60, &QPushButton::clicked, BitBtn60, [this] {
    if (!Edited()) return;
    Edited()->Spiral_Add_Lines = pendrel::platform::FromQt(Edit11->text());
    Repaint();
  });
  auto* harmonics_row = new QHBoxLayout(harmonics);
  harmonics_row->addWidget(Edit11);
  harmonics_row->addWidget(BitBtn60);
  CheckBox40 = pendrel::NewNamedCheck(page, "CheckBox40", "Axis");
  QObject::connect(CheckBox40, &QCheckBox::toggled, CheckBox40, [this](bool on) {
    if (!Edited()) return;
    Edited()->Spiral_Axis = on;
    Repaint();
  });
  CheckBox41 = pendrel::NewNamedCheck(page, "CheckBox41", "Ellipse");
  QObject::connect(CheckBox41, &QCheckBox::toggled, CheckBox41, [this](bool on) {
    if (!Edited()) return;
    Edited()->Spiral_View_Ellipse = on;
    Repaint();
  });
  auto* form = new QFormLayout;
  form->addRow("cycles", SpinEdit16);
  form->addRow(ComboBox40);
  form->addRow("Direction", ComboBox41);
  auto* styles = new QGridLayout;
  styles->addWidget(BitBtn56, 0, 0);
  styles->addWidget(BitBtn57, 0, 1);
  styles->addWidget(BitBtn58, 1, 0);
  styles->addWidget(BitBtn59, 1, 1);
  auto* views = new QHBoxLayout;
  views->addWidget(CheckBox40);
  views->addWidget(CheckBox41);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(form);
  layout->addLayout(styles);
  layout->addWidget(CheckBox39);
  layout->addWidget(harmonics);
  layout->addLayout(views);
  layout->addStretch();
}

// The counter controls are loaded for a figure of any kind, the ellipse and spiral controls only
// for kinds 25 and 26.
void TCounterSpiralPages::ShowFigure(TPrimitive& f) {
  ShowCounter(f);
  if (f.Kind == 25) ShowEllipse(f);
  if (f.Kind == 26) ShowSpiral(f);
}

// Loads the values first and then decides, from the counter kind, which controls are visible and
// how they are captioned. Setting a control to a new value runs its change handler, which is why
// the handlers ask Edited() before they write.
void TCounterSpiralPages::ShowCounter(TPrimitive& f) {
  const int kind = f.Counter_Kind;
  pendrel::SetIndex(ComboBox31, kind);
  SpinEdit13->setValue(f.Counter_FontSize);
  pendrel::SetIndex(ComboBox32, f.Counter_Obj);
  pendrel::SetIndex(ComboBox35, f.Counter_Obj2);
  pendrel::SetIndex(ComboBox33, f.Counter_Zod);
  pendrel::SetIndex(ComboBox34, f.Counter_Allign);
  NumInp7->SetValue(f.Counter_Scale);
  CheckBox34->setChecked(f.Counter_Vew_Equdistant);
  Edit8->setText(pendrel::platform::ToQt(f.Counter_Vew_Harmonics.str()));

  // Objects and scale are separate questions: kind 17 shows objects without a scale, kind 20 a
  // scale without objects, and kinds 9 and 21 show both.
  const bool planetary = kind == 9 || kind == 17 || kind == 21;
  ComboBox32->setVisible(planetary);
  ComboBox35->setVisible(planetary);
  ComboBox33->setVisible(planetary);
  GroupBox20->setVisible(kind == 9 || (kind >= 18 && kind <= 22));
  // Needed although CheckBox34 has a handler: setChecked emits toggled only when the state
  // changes, so a figure with the same setting as the last one would not refresh the visibility.
  ShowCycleControls();

  // Starting from the defaults on each call wipes the captions of the figure shown before. After
  // kind 18 with its days, kind 9 gets the degree texts back without naming them in its case.
  QString scale = kScaleCaption, harmonics = kHarmonicsCaption, unit = "deg";
  switch (kind) {
    case 9:
    case 20:
      scale = "Scale: 1 degree=$X";
      break;
    case 18:
      scale = "Scale: 1 day=$X";
      harmonics = "Harmonics (50%=50% dist;50=50 d)";
      unit = "days";
      break;
    case 19:
      scale = "Scale: 1 bar =$X";
      harmonics = "Harmonics (50%=50% dist;50=50 b)";
      unit = "bars";
      break;
    // These two keep the default scale caption and the degree unit; only the harmonics box changes
    // its meaning, to radii.
    case 21:
    case 22:
      harmonics = "Radius in degrees";
      break;
    default:
      break;
  }
  GroupBox20->setTitle(scale);
  GroupBox21->setTitle(harmonics);
  // Changes the text of the entry but not the current index, so the bound handler does not run and
  // the figure's unit choice stays.
  ComboBox42->setItemText(0, unit);
}

// Goes by the check box and not by the figure, so it also works without one; CheckBox34 must be
// set before the call.
void TCounterSpiralPages::ShowCycleControls() {
  CheckBox33->setVisible(CheckBox34->isChecked());
  GroupBox21->setVisible(CheckBox34->isChecked());
}

// The value is read once and captured by copy, so all members get the same number even if setting
// them were to disturb the input.
void TCounterSpiralPages::ApplyScale() {
  const double scale = NumInp7->Value();
  SetInGroup(TakesScale, [scale](TPrimitive& f) { f.Counter_Scale = scale; });
}

// Steps from the number now in the field, so a typed scale that was not yet applied is the
// starting point, not the figure's stored scale. The click then runs ApplyScale.
void TCounterSpiralPages::StepScale(bool up) {
  NumInp7->SetValue(pendrel::ScaleLadderStep(NumInp7->Value(), up));
  BitBtn48->click();
}

// Reads the angle file anew on each call, so edits to it show up the next time the menu is opened.
// The results go into a member because the menu's callback looks the chosen scale up by its tag
// after this method has built the menu.
void TCounterSpiralPages::OfferHarmonicScales() {
  const TPrimitive* f = Edited();
  if (!f) return;
  pendrel::HarmonicScales(pendrel::ReadHarmonicAngles(pendrel::HarmonicAnglesFileName()),
                          f->CounterTimeSpan, f->CounterPriceSpan, HarmonicScaleList);
  // No fitting scale means no menu, rather than an empty one.
  if (HarmonicScaleList.Count() == 0) return;
  const QPoint at = QCursor::pos();
  pendrel::ShowListPopupMenu(
      ScaleMenu, SpeedButton25, HarmonicScaleList, [this](int tag) { ChooseHarmonicScale(tag); },
      at.x(), at.y());
}

// An index outside the list is ignored, so the list must still be the one the menu was built from.
void TCounterSpiralPages::ChooseHarmonicScale(int index) {
  if (index < 0 || index >= HarmonicScaleList.Count()) return;
  const double value = HarmonicScaleList.Get(index).Value;
  // A missing value leaves the field alone; the click below then applies the number already there.
  if (!pendrel::IsMissing(value)) NumInp7->SetValue(value);
  BitBtn48->click();
  SpeedButton25->update();
}

// Sets the edited figure only, since harmonics are not passed on to the group. The text is saved
// in the window's stack first, where the menu of SpeedButton24 can offer it again.
void TCounterSpiralPages::ApplyHarmonics() {
  TPrimitive* f = Edited();
  if (!f) return;
  const std::string text = pendrel::platform::FromQt(Edit8->text());
  pendrel::PushHarmonicsText(window_.HarmonicsStack(), text);
  f->Counter_Vew_Harmonics = text;
  Repaint();
}

// The menu shows the live stack of the window, and the callback's tag is used as an index into it.
void TCounterSpiralPages::ShowStackMenu() {
  const QPoint at = QCursor::pos();
  pendrel::ShowListPopupMenu(
      StackMenu, SpeedButton24, window_.HarmonicsStack(),
      [this](int tag) { ChooseStackEntry(tag); }, at.x(), at.y());
}

void TCounterSpiralPages::ChooseStackEntry(int index) {
  if (index < 0 || index >= static_cast<int>(window_.HarmonicsStack().size())) return;
  // The entry is copied into the field before the click. That matters because the click runs
  // ApplyHarmonics, which pushes onto the same stack and may move its entries; it reads the text
  // from the field, not from the stack.
  Edit8->setText(
      pendrel::platform::ToQt(window_.HarmonicsStack()[static_cast<std::size_t>(index)]));
  BitBtn49->click();
  SpeedButton24->update();
}

// The line styles have no control to load, as their buttons open an editor on the figure's own
// fields.
void TCounterSpiralPages::ShowEllipse(TPrimitive& f) {
  CheckBox36->setChecked(f.Free_Ellipse_View_Axis);
  Edit10->setText(pendrel::platform::ToQt(f.Free_Ellipse_Harmonics.str()));
  CheckBox37->setChecked(f.Free_Ellipse_Draw_Figure);
  SpinEdit15->setValue(f.Free_Ellipse_Draw_Figure_Order);
  CheckBox38->setChecked(f.Free_Ellipse_Draw_Figure_Chords);
}

// Both combo boxes are set by the raw stored index, the reverse of their handlers, so the lists
// built in BuildSpiralPage must keep their order.
void TCounterSpiralPages::ShowSpiral(TPrimitive& f) {
  SpinEdit16->setValue(f.Spiral_Cycles);
  pendrel::SetIndex(ComboBox40, f.Spiral_Function);
  pendrel::SetIndex(ComboBox41, f.Spiral_Direction);
  CheckBox39->setChecked(f.Spiral_Inverse);
  Edit11->setText(pendrel::platform::ToQt(f.Spiral_Add_Lines.str()));
  CheckBox40->setChecked(f.Spiral_Axis);
  CheckBox41->setChecked(f.Spiral_View_Ellipse);
}
