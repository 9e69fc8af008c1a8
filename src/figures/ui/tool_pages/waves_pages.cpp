/*
 * Builds and runs pages 11 and 13, which share the edits behind their "Base" and overtone buttons.
 * Cycle_Kind steers both pages: ShowFigure picks the visible controls from it, and IsPlanetaryBar
 * uses it to switch those buttons from line styles to bar colours. The two object lists and the
 * Geo/Helio/Phase list are written together by ObjectsChanged, whether the user changes one of
 * them or ChoosePlanet sets several. The manual fields move the figure's anchors, and
 * ShowAnchorTexts refreshes them from the figure. The steps memo stays with the window, so
 * EqualSteps only fills it and asks the window to apply it.
 */
#include "figures/ui/tool_pages/waves_pages.h"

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
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "figures/charting_options.h"
#include "figures/editing/planetary_placing.h"
#include "figures/editing/time_series_export.h"
#include "figures/primitive.h"
#include "figures/ui/line_style_edit.h"
#include "figures/ui/tool_pages/page_controls.h"
#include "foundation/ui/num_input.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"

using pendrel::TPrimitive;

namespace {

// Both ends count: with 100 and 110 as limits, 110 is in range and 111 is not.
bool InRange(int v, int low, int high) {
  return v >= low && v <= high;
}

// The planet menu: caption and number (a negative number is a phase).
struct TPlanetItem {
  const char* caption;
  // Zero and above is an item index for both object lists. For a phase, the number without its
  // sign is the index in the first list, so -3 picks the same item there as 3.
  int number;
};
// The order here is only that of the menu. ChoosePlanet receives the number and not the row:
// "Mars" stands in row 7, counted from 0, but sends 4.
constexpr TPlanetItem kPlanetMenu[] = {
    {"Sun", 0},     {"Moon", 1},    {"Moon Phase", -1}, {"Mercury Phase", -2}, {"Venus Phase", -3},
    {"Mercury", 2}, {"Venus", 3},   {"Mars", 4},        {"Jupiter", 5},        {"Saturn", 6},
    {"Uranus", 7},  {"Neptune", 8}, {"Pluto", 9}};

// The position in this table is the sign number that PlaceFirstAnchor passes on and
// ShowAnchorTexts selects, so the order must not change.
constexpr const char* kSignAbbreviations[] = {"Ar",  "Ta", "Gem", "Canc", "Leo", "Vir",
                                              "Lib", "Sc", "Sag", "Capr", "Aq",  "Pis"};

}  // namespace

TWavesPages::TWavesPages(TToolWindowPages& window) : TToolPageGroup(window) {
  QWidget* waves_page = Page(11);
  QWidget* planetary_page = Page(13);
  // Page 11.
  BitBtn24 = pendrel::NewNamedButton(waves_page, "BitBtn24", "Base");
  QObject::connect(BitBtn24, &QPushButton::clicked, BitBtn24, [this] { EditBase(); });
  // The item index is what the figure stores, for example 2 for "Point Price". New items belong at
  // the end, or existing figures change their meaning.
  ComboBox11 = BindIndex(pendrel::NewNamedCombo(waves_page, "ComboBox11",
                                                {"None", "Point Periods", "Point Price",
                                                 "Point Data", "Point Price + Data"}),
                         &TPrimitive::Cycle_Digits);
  GroupProlong = new QGroupBox("Prolong cycles", waves_page);
  SpinEdit4 = BindSpin(pendrel::NamedSpin(GroupProlong, "SpinEdit4", 0, 100, 0),
                       &TPrimitive::Cycle_Prolong_Ahead);
  SpinEdit5 = BindSpin(pendrel::NamedSpin(GroupProlong, "SpinEdit5", 0, 100, 0),
                       &TPrimitive::Cycle_Prolong_Back);
  auto* prolong = new QFormLayout(GroupProlong);
  prolong->addRow("Ahead", SpinEdit4);
  prolong->addRow("Back", SpinEdit5);
  BitBtn31 = pendrel::NewNamedButton(waves_page, "BitBtn31", "Overtone lines");
  QObject::connect(BitBtn31, &QPushButton::clicked, BitBtn31, [this] { EditOvertones(); });
  GroupSubHarm = new QGroupBox("Overtones (in %)", waves_page);
  BitBtn32 = pendrel::NewNamedButton(GroupSubHarm, "BitBtn32", "OK");
  // The percentages reach the figure only on "OK". Text typed and not confirmed is replaced at the
  // next fill.
  Edit7 = BindTextOnOk(pendrel::NewNamedEdit(GroupSubHarm, "Edit7"), BitBtn32,
                       &TPrimitive::Cycle_SubHarm);
  auto* subharm = new QHBoxLayout(GroupSubHarm);
  subharm->addWidget(Edit7);
  subharm->addWidget(BitBtn32);
  CheckListBox2 = new TCheckListBox(waves_page);
  CheckListBox2->setObjectName("CheckListBox2");
  // Three columns: items flow left to right and wrap.
  CheckListBox2->setFlow(QListView::LeftToRight);
  CheckListBox2->setWrapping(true);
  CheckListBox2->setResizeMode(QListView::Adjust);
  CheckListBox2->setGridSize(QSize(56, 18));
  // Row i stands for overtone i + 2, from row 0 for "2 H" to row 10 for "12 H". The handler below
  // and ShowFigure both rely on this offset. The rows are added before the handler is connected,
  // so adding them does not trigger it.
  for (int h = 2; h <= 12; ++h) CheckListBox2->AddItem(std::to_string(h) + " H");
  QObject::connect(CheckListBox2, &QListWidget::itemChanged, CheckListBox2, [this] {
    if (!Edited()) return;
    TPrimitive& f = *Edited();
    // The whole set is rebuilt from the list at each change, so a bit without a row, such as 0 or
    // 1, is cleared as well. With only "2 H" and "5 H" checked, rows 0 and 3 set bits 2 and 5.
    f.Cycle_Overtones.reset();
    for (int i = 0; i < CheckListBox2->count(); ++i)
      if (CheckListBox2->Checked(i)) f.Cycle_Overtones.set(static_cast<std::size_t>(i + 2));
    Repaint();
  });
  auto* waves = new QVBoxLayout(waves_page);
  waves->addWidget(BitBtn24);
  waves->addWidget(ComboBox11);
  waves->addWidget(GroupProlong);
  waves->addWidget(BitBtn31);
  waves->addWidget(GroupSubHarm);
  waves->addWidget(CheckListBox2, 1);

  // Page 13.
  BitBtn33 = pendrel::NewNamedButton(planetary_page, "BitBtn33", "Base");
  QObject::connect(BitBtn33, &QPushButton::clicked, BitBtn33, [this] { EditBase(); });
  BitBtn34 = pendrel::NewNamedButton(planetary_page, "BitBtn34", "Overtones");
  QObject::connect(BitBtn34, &QPushButton::clicked, BitBtn34, [this] { EditOvertones(); });
  ComboBox14 = BindIndex(pendrel::NewNamedCombo(planetary_page, "ComboBox14",
                                                {"No point", "Point angles", "Angles & planet"}),
                         &TPrimitive::Pl_Time_Lines_Point_Angle);
  const QStringList objects = pendrel::FigureObjectNames();
  ComboBox15 = pendrel::NewNamedCombo(planetary_page, "ComboBox15", objects);
  ComboBox16 = pendrel::NewNamedCombo(planetary_page, "ComboBox16", objects);
  ComboBox17 = pendrel::NewNamedCombo(planetary_page, "ComboBox17", {"Geo", "Helio", "Phase"});
  // These lists are not bound one by one, because a planet choice changes several at once. While
  // choosing_ is set their handlers stay quiet, and ChoosePlanet makes a single write at the end.
  for (QComboBox* list : {ComboBox15, ComboBox16, ComboBox17})
    QObject::connect(list, &QComboBox::currentIndexChanged, list, [this] {
      if (!choosing_) ObjectsChanged();
    });
  SpeedButton15 = new QToolButton(planetary_page);
  SpeedButton15->setObjectName("SpeedButton15");
  SpeedButton15->setText(QString::fromUtf8("\u2609"));
  PopupMenu3 = new QMenu(SpeedButton15);
  PopupMenu3->setObjectName("PopupMenu3");
  for (const TPlanetItem& item : kPlanetMenu) {
    QAction* action = PopupMenu3->addAction(item.caption);
    const int number = item.number;
    QObject::connect(action, &QAction::triggered, action, [this, number] { ChoosePlanet(number); });
  }
  QObject::connect(SpeedButton15, &QToolButton::clicked, SpeedButton15,
                   [this] { PopupMenu3->popup(QCursor::pos()); });
  SpinEdit17 = pendrel::NamedSpin(planetary_page, "SpinEdit17", 1, 100, 9);
  // The font size lives in the charting options and not in the figure, so it is shared by the
  // figures that read it. Edited() serves here only to ignore the change made by ShowFigure.
  QObject::connect(SpinEdit17, &QSpinBox::valueChanged, SpinEdit17, [this](int v) {
    if (!Edited()) return;
    pendrel::ChartingOptions().PlanetaryTimeFontSize = v;
    Repaint();
  });

  GroupManual = new QGroupBox("Manually (deg.minsec)", planetary_page);
  NumInp4 = new TNumInp(GroupManual);
  NumInp4->setObjectName("NumInp4");
  NumInp4->SetMin(-1e9);
  NumInp4->SetMax(1e9);
  NumInp4->SetDecimals(4);
  NumInp4->setText("10");
  BitBtn36 = pendrel::NewNamedButton(GroupManual, "BitBtn36", QString::fromUtf8("\u2192"));
  QObject::connect(BitBtn36, &QPushButton::clicked, BitBtn36, [this] { PlaceSecondAnchor(); });
  Edit12 = new QLineEdit("10", GroupManual);
  Edit12->setObjectName("Edit12");
  ComboBox43 = new QComboBox(GroupManual);
  ComboBox43->setObjectName("ComboBox43");
  for (const char* sign : kSignAbbreviations) ComboBox43->addItem(sign);
  ComboBox43->setCurrentIndex(0);
  BitBtn62 = pendrel::NewNamedButton(GroupManual, "BitBtn62", QString::fromUtf8("\u2192"));
  QObject::connect(BitBtn62, &QPushButton::clicked, BitBtn62, [this] { PlaceFirstAnchor(); });
  auto* manual = new QGridLayout(GroupManual);
  manual->addWidget(new QLabel("Step", GroupManual), 0, 0);
  manual->addWidget(NumInp4, 0, 1, 1, 2);
  manual->addWidget(BitBtn36, 0, 3);
  manual->addWidget(new QLabel("Initial angle", GroupManual), 1, 0);
  manual->addWidget(Edit12, 1, 1);
  manual->addWidget(ComboBox43, 1, 2);
  manual->addWidget(BitBtn62, 1, 3);

  GroupMaxLines = new QGroupBox(planetary_page);
  SpinEdit6 = BindSpin(pendrel::NamedSpin(GroupMaxLines, "SpinEdit6", 0, 10000, 0),
                       &TPrimitive::Pl_Time_Lines_MaxLines1);
  SpinEdit6->setSingleStep(10);
  (new QFormLayout(GroupMaxLines))->addRow("Max Lines", SpinEdit6);
  ComboBox25 =
      BindIndex(pendrel::NewNamedCombo(planetary_page, "ComboBox25", {"Line", "Arrow", "All"}),
                &TPrimitive::Pl_Time_Lines_What_Draw);

  // The steps memo and its "Ok" belong to the window, which rebuilds the
  // steps on OK; the equal steps join them in their group.
  GroupSteps = qobject_cast<QGroupBox*>(window_.StepsMemo()->parentWidget());
  // The group was found as the parent of the window's memo, so the window must have put the memo
  // into a QGroupBox before it makes this page group.
  SpinEdit14 = pendrel::NamedSpin(GroupSteps, "SpinEdit14", 1, 360, 12);
  BitBtn47 = pendrel::NewNamedButton(GroupSteps, "BitBtn47", "H");
  QObject::connect(BitBtn47, &QPushButton::clicked, BitBtn47, [this] { EqualSteps(); });
  auto* equal = new QHBoxLayout;
  equal->addWidget(SpinEdit14);
  equal->addWidget(BitBtn47);
  // The cast is unchecked: the group must already have a box layout when this runs.
  static_cast<QBoxLayout*>(GroupSteps->layout())->addLayout(equal);

  BitBtn61 = pendrel::NewNamedButton(planetary_page, "BitBtn61", "");
  // One button with two jobs, decided at the click by the same test that ShowFigure uses for its
  // caption and icon: the line style for a planetary bar, the export of the lines otherwise.
  QObject::connect(BitBtn61, &QPushButton::clicked, BitBtn61, [this] {
    if (IsPlanetaryBar()) {
      if (!Edited()) return;
      pendrel::EditLineStyle(Edited()->Cycle_Line_Style);
      Repaint();
    } else {
      ExportLines();
    }
  });
  CheckBox42 = BindCheck(pendrel::NewNamedCheck(planetary_page, "CheckBox42", "Fillout bar"),
                         &TPrimitive::Bar_FillOut);

  auto* top = new QGridLayout;
  top->addWidget(BitBtn33, 0, 0);
  top->addWidget(BitBtn34, 0, 1);
  top->addWidget(ComboBox14, 1, 0, 1, 2);
  top->addWidget(ComboBox15, 2, 0);
  top->addWidget(ComboBox16, 2, 1);
  top->addWidget(ComboBox17, 3, 0);
  top->addWidget(SpeedButton15, 3, 1, Qt::AlignLeft);
  auto* font = new QHBoxLayout;
  font->addWidget(new QLabel("Font", planetary_page));
  font->addWidget(SpinEdit17);
  font->addWidget(ComboBox25);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(BitBtn61);
  bottom->addWidget(CheckBox42);
  // Unlike page 11, this page must come with a box layout already set. The inserts at 0 to 3 go
  // above what the page already holds, and the last row goes below it.
  auto* column = static_cast<QBoxLayout*>(planetary_page->layout());
  column->insertLayout(0, top);
  column->insertLayout(1, font);
  column->insertWidget(2, GroupManual);
  column->insertWidget(3, GroupMaxLines);
  column->addLayout(bottom);
}

// Reads Figure() and not Edited(), so the answer does not depend on whether the window is filling.
// Kind is tested too, because Cycle_Kind alone does not tell that the figure belongs to page 13.
bool TWavesPages::IsPlanetaryBar() const {
  const TPrimitive* f = Figure();
  return f != nullptr && f->Kind == 13 && InRange(f->Cycle_Kind, 100, 110);
}

// Serves the "Base" buttons of both pages. For a planetary bar it picks the colour of the up bar,
// and an empty result from the dialog keeps the old one; otherwise it opens the style dialog on
// the figure's own Cycle_Line_Style.
void TWavesPages::EditBase() {
  TPrimitive* f = Edited();
  if (!f) return;
  if (IsPlanetaryBar()) {
    if (auto colour = pendrel::platform::ColorDialog(static_cast<std::uint32_t>(f->Bar_Color_Plus)))
      f->Bar_Color_Plus = static_cast<std::int32_t>(*colour);
  } else {
    pendrel::EditLineStyle(f->Cycle_Line_Style);
  }
  Repaint();
}

// The counterpart of EditBase, with the same split: the down bar's colour for a planetary bar,
// Parallel_Line_Line for other figures.
void TWavesPages::EditOvertones() {
  TPrimitive* f = Edited();
  if (!f) return;
  if (IsPlanetaryBar()) {
    if (auto colour =
            pendrel::platform::ColorDialog(static_cast<std::uint32_t>(f->Bar_Color_Minus)))
      f->Bar_Color_Minus = static_cast<std::int32_t>(*colour);
  } else {
    pendrel::EditLineStyle(f->Parallel_Line_Line);
  }
  Repaint();
}

void TWavesPages::ShowFigure(TPrimitive& f) {
  const int cycle = f.Cycle_Kind;
  // Page 11: its rules follow the sub-kind whatever the figure's kind.
  for (int i = 0; i < CheckListBox2->count(); ++i)
    CheckListBox2->SetChecked(i, f.Cycle_Overtones.test(static_cast<std::size_t>(i + 2)));
  // For sub-kind 7 the point labels and the prolonging give way to the percentages, while the
  // overtone line button stays. Sub-kinds 0 and 1 have that button and the check list; sub-kind 2
  // has the button without the list.
  ComboBox11->setVisible(cycle != 7);
  GroupProlong->setVisible(cycle != 7);
  BitBtn31->setVisible(cycle < 3 || cycle == 7);
  GroupSubHarm->setVisible(cycle == 7);
  CheckListBox2->setVisible(cycle < 2);

  // Page 13.
  pendrel::SetIndex(ComboBox15, f.Pl_Time_Lines_Obj1);
  // ObjectsChanged counts on Edited() being null here. A write after the first list alone would
  // store the previous figure's entries from the other two.
  pendrel::SetIndex(ComboBox16, f.Pl_Time_Lines_Obj2);
  pendrel::SetIndex(ComboBox17, f.Pl_Time_Lines_Zod);
  SpinEdit17->setValue(pendrel::ChartingOptions().PlanetaryTimeFontSize);

  const bool planetary = f.Kind == 13;
  // The two flags differ only at 100. Such a figure has the bar's colours and fill option but
  // keeps the object lists and the manual group; 101 to 110 lose both.
  const bool bar = planetary && InRange(cycle, 100, 110);
  const bool bar_of_time = planetary && InRange(cycle, 101, 110);
  GroupManual->setVisible(planetary && (cycle == 0 || cycle == 100));
  // For kind 13 exactly one of the two groups shows: the steps for sub-kind 3, the line limit for
  // the others.
  GroupMaxLines->setVisible(planetary && cycle != 3);
  GroupSteps->setVisible(planetary && cycle == 3);
  BitBtn33->setText(bar ? "Up bar" : "Base");
  BitBtn34->setText(bar ? "Down bar" : "Overtones");
  BitBtn61->setText(bar ? "Line" : "");
  BitBtn61->setIcon(bar ? QIcon() : QIcon::fromTheme("document-save"));
  BitBtn61->setToolTip(bar ? "" : "Save lines into Excel file");
  // The export window belongs to the shell; without it there is nothing to
  // save the lines with.
  BitBtn61->setEnabled(bar || pendrel::SaveTimeSeriesWindow() != nullptr);
  ComboBox25->setVisible(!bar);
  CheckBox42->setVisible(bar);
  for (QWidget* w : {static_cast<QWidget*>(ComboBox14), static_cast<QWidget*>(ComboBox15),
                     static_cast<QWidget*>(ComboBox16), static_cast<QWidget*>(ComboBox17),
                     static_cast<QWidget*>(SpeedButton15)})
    w->setVisible(!bar_of_time);
  if (bar_of_time) GroupManual->hide();
  // The same condition that shows the manual group, so its texts are worked out only when they can
  // be seen.
  if (planetary && (cycle == 0 || cycle == 100)) ShowAnchorTexts();
}

// Reads through Figure() because it also runs during a fill, when Edited() is null. If
// PlanetaryAnchorTexts gives nothing, the fields keep what they show.
void TWavesPages::ShowAnchorTexts() {
  const TPrimitive* f = Figure();
  if (!f) return;
  const auto texts = pendrel::PlanetaryAnchorTexts(*f);
  if (!texts) return;
  NumInp4->setText(QString::fromStdString(texts->step));
  Edit12->setText(QString::fromStdString(texts->initial_angle));
  // A negative sign means that the angle comes without one: the sign list is hidden and its index
  // left alone, since there is no item to select.
  ComboBox43->setVisible(texts->sign >= 0);
  if (texts->sign >= 0) ComboBox43->setCurrentIndex(texts->sign);
}

// Stores the three lists in one go. The anchor texts are worked out from the figure, so they must
// be refreshed after the fields are written.
void TWavesPages::ObjectsChanged() {
  TPrimitive* f = Edited();
  if (!f) return;
  f->Pl_Time_Lines_Obj1 = ComboBox15->currentIndex();
  f->Pl_Time_Lines_Obj2 = ComboBox16->currentIndex();
  f->Pl_Time_Lines_Zod = ComboBox17->currentIndex();
  ShowAnchorTexts();
  Repaint();
}

// Turns a menu number into list positions. For 4 both object lists go to item 4 and the third list
// stays as it is. For -2 the first goes to 2, the second to 0 and the third to 1, "Helio"; for -1
// they go to 1, 0 and 0, "Geo".
void TWavesPages::ChoosePlanet(int n) {
  choosing_ = true;
  if (n >= 0) {
    ComboBox15->setCurrentIndex(n);
    ComboBox16->setCurrentIndex(n);
  } else {
    ComboBox15->setCurrentIndex(-n);
    ComboBox16->setCurrentIndex(0);
    ComboBox17->setCurrentIndex(n == -1 ? 0 : 1);  // the Moon's phase is geocentric
  }
  // The flag must be down before the write, or the next change by hand would be ignored. The
  // direct call also covers the case where no index changed and Qt sent no signal.
  choosing_ = false;
  ObjectsChanged();
}

void TWavesPages::PlaceSecondAnchor() {
  TPrimitive* f = Edited();
  if (!f) return;
  // The step goes over as typed, and the chart is repainted only when the call reports success.
  if (pendrel::PlaceSecondAnchorByStep(*f, NumInp4->text().toStdString())) Repaint();
}

void TWavesPages::PlaceFirstAnchor() {
  TPrimitive* f = Edited();
  if (!f) return;
  // The step is passed together with the angle and the sign index, so what stands in the step
  // field matters for this button too.
  if (pendrel::PlaceFirstAnchorByAngle(*f, Edit12->text().toStdString(), ComboBox43->currentIndex(),
                                       NumInp4->text().toStdString()))
    Repaint();
}

void TWavesPages::EqualSteps() {
  // The memo has to be filled first, because ApplySteps takes the steps from it, just as after
  // typing them and pressing the window's own "Ok".
  window_.StepsMemo()->setPlainText(
      QString::fromStdString(pendrel::EqualStepsText(SpinEdit14->value())));
  window_.ApplySteps();
}

void TWavesPages::ExportLines() {
  TPrimitive* f = Edited();
  if (!f) return;
  pendrel::TTimeSeriesExport series;
  series.mode = 1;
  // This is the address of the owner's time zone and not a copy, so it is good only as long as the
  // owner keeps that object. A figure without an owner is exported with a null zone.
  series.zone = f->Owner != nullptr ? &f->Owner->ViewTimeZone() : nullptr;
  series.pairs = f->LineMoments;
  pendrel::ShowSaveTimeSeries(std::move(series));
}
