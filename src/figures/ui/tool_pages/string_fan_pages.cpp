/*
 * Builds tool pages 16, 20, 21, 22 and 24 and moves values between their controls and the current
 * figure. ShowFigure loads the controls from the figure; the handlers go the other way, asking
 * Edited() for the figure, writing its fields and calling Repaint. Where several controls share
 * one writer, that writer stores all of them at once, so loading them one by one must not reach
 * the figure. The cycle and harmonic texts are stored on a button press instead of while typing.
 */
#include "figures/ui/tool_pages/string_fan_pages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "figures/editing/fan_object_items.h"
#include "figures/primitive.h"
#include "figures/ui/line_style_edit.h"
#include "figures/ui/tool_pages/page_controls.h"
#include "foundation/chart/name_tables.h"
#include "foundation/files/program_files.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/glyph_font.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"

using pendrel::TPrimitive;

namespace {

constexpr char kPatternFilter[] = "Cycles Pattern (*.c_p)";

// Item i stands for 10 to the power i - 6: item 0 is 0.000001, item 6 is 1 and item 10 is 10000.
// Figures store the item's index, so a changed order would change the scale of existing figures.
QStringList ScaleItems() {
  QStringList items;
  for (const char* price :
       {"0.000001", "0.00001", "0.0001", "0.001", "0.01", "0.1", "1", "10", "100", "1000", "10000"})
    items << QString("1 deg=%1 $").arg(price);
  return items;
}

// A labelled row: the label, then the control.
QWidget* LabelledRow(QWidget* parent, const QString& label, QWidget* control) {
  // The control becomes a child of the row, so hiding the row hides label and control together;
  // ShowMultiFan does this with ScaleToRow.
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new QLabel(label, row));
  layout->addWidget(control, 1);
  control->setParent(row);
  return row;
}

// The multi-planetary fan's objects: each as its glyph (and the basis's),
// in the object's colour, grey and struck out without a heliocentric
// position; the check box as the list draws it.
class TFanObjectDelegate : public QStyledItemDelegate {
 public:
  // Takes a function instead of a pointer because the figure can change during the delegate's
  // life; it is asked again at each paint.
  TFanObjectDelegate(QObject* parent, std::function<const TPrimitive*()> figure)
      : QStyledItemDelegate(parent), figure_(std::move(figure)) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    // With the text removed and the selection cleared, the style draws the check box without the
    // object's name or a highlight. The glyph is then painted into the place the text would have
    // had.
    opt.text.clear();
    opt.state &= ~QStyle::State_Selected;
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : nullptr;
    if (!style) return;
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    const QRect text_rect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
    painter->save();
    painter->fillRect(text_rect, Qt::white);
    const TPrimitive* f = figure_();
    // Without a figure the text area is left plain white.
    if (f != nullptr) {
      const pendrel::TFanObjectItem item = pendrel::FanObjectItem(*f, index.row());
      QFont font(pendrel::platform::kGlyphFontName);
      font.setPixelSize(15);
      font.setStrikeOut(item.struck_out);
      // The height of "Y" is used for every item instead of that of its own text, so all glyphs
      // start at the same height in their rows. A text area 20 high and a "Y" 16 high put the top
      // 2 pixels down.
      const QSizeF y_size = pendrel::platform::GlyphTextSize(font, "Y");
      const qreal top = text_rect.top() + (text_rect.height() - y_size.height()) / 2;
      painter->setPen(pendrel::platform::ToQColor(item.color));
      pendrel::platform::DrawGlyphText(*painter, font, QPointF(text_rect.left() + 1, top),
                                       item.text);
    }
    painter->restore();
  }

 private:
  std::function<const TPrimitive*()> figure_;
};

}  // namespace

// All pages are built up front because ShowFigure sets some controls, such as Panel6 and
// ComboBox15A, whatever the figure's kind. The numbers 16, 22 and 24 are also the kinds that
// ShowFigure tests for.
TStringFanPages::TStringFanPages(TToolWindowPages& window) : TToolPageGroup(window) {
  BuildStringPage(Page(16));
  BuildSlicePages(Page(20), Page(21));
  BuildMultiFanPage(Page(22));
  BuildFanPage(Page(24));
}

// Builds the string page: styles and scale on top, then one tab for the kind of calculation and
// one for the price field it works on. Primitive1617_Kind decides which of the "F", "AR" and "H"
// tabs applies.
void TStringFanPages::BuildStringPage(QWidget* page) {
  SpeedButton21 = pendrel::NewSpeedButton(page, "SpeedButton21", "Wave");
  ConnectLineStyle(SpeedButton21, &TPrimitive::Fib_Base_Line);
  SpeedButton22 = pendrel::NewSpeedButton(page, "SpeedButton22", "Over.");
  ConnectLineStyle(SpeedButton22, &TPrimitive::Retr_Line);
  BitBtn40 = pendrel::NewNamedButton(page, "BitBtn40", "Base");
  ConnectLineStyle(BitBtn40, &TPrimitive::Pitchfork_Angle_Style);
  ComboBox21 =
      pendrel::NewNamedCombo(page, "ComboBox21", {"Autoscale", "Scale Manually", "Full Screen"});
  // A list cleared by SetIndex reports -1. The test for it keeps an out-of-range value in the
  // figure from being replaced merely because it was shown.
  QObject::connect(ComboBox21, &QComboBox::currentIndexChanged, ComboBox21, [this](int i) {
    if (i < 0 || !Edited()) return;
    Edited()->Primitive1617_Val2 = i;
    Repaint();
  });
  SpinEdit8 = pendrel::NamedSpin(page, "SpinEdit8", 1, 48, 12);
  QObject::connect(SpinEdit8, &QSpinBox::valueChanged, SpinEdit8, [this](int v) {
    TPrimitive* f = Edited();
    if (!f) return;
    // The autoregressive string takes its order from its own tab.
    if (f->Primitive1617_Kind != 1) f->Primitive1617_Val1 = v;
    Repaint();
  });

  auto* sub_pages = new QTabWidget(page);
  auto* kind_page = new QWidget;
  auto* target_page = new QWidget;
  sub_pages->addTab(kind_page, "Kind");
  sub_pages->addTab(target_page, "Target");

  PageControl4 = new QTabWidget(kind_page);
  PageControl4->setObjectName("PageControl4");
  auto* f_tab = new QWidget;
  auto* ar_tab = new QWidget;
  auto* h_tab = new QWidget;
  PageControl4->addTab(f_tab, "F");
  PageControl4->addTab(ar_tab, "AR");
  PageControl4->addTab(h_tab, "H");
  // The current tab mirrors Primitive1617_Kind, which ShowString reads; nothing on this page
  // writes the kind back from a tab.
  RefusePageChanges(PageControl4);
  (new QVBoxLayout(kind_page))->addWidget(PageControl4);

  ComboBox24 = pendrel::NewNamedCombo(f_tab, "ComboBox24", {"Sin", "Step", "Triangle"});
  QObject::connect(ComboBox24, &QComboBox::currentIndexChanged, ComboBox24, [this](int i) {
    if (i < 0 || !Edited()) return;
    Edited()->Primitive1617_Val5 = i;
    Repaint();
  });
  CheckBox30 = pendrel::NewNamedCheck(f_tab, "CheckBox30", "View Overtones");
  // The field is an integer: 1 or 0 is stored here, while ShowString takes anything but 0 as
  // ticked.
  QObject::connect(CheckBox30, &QCheckBox::toggled, CheckBox30, [this](bool on) {
    if (!Edited()) return;
    Edited()->Primitive1617_Val3 = on ? 1 : 0;
    Repaint();
  });
  auto* f_layout = new QFormLayout(f_tab);
  f_layout->addRow("WaveForm", ComboBox24);
  f_layout->addRow(CheckBox30);

  SpinEdit10 = pendrel::NamedSpin(ar_tab, "SpinEdit10", 3, 1000, 5);
  QObject::connect(SpinEdit10, &QSpinBox::valueChanged, SpinEdit10, [this](int v) {
    TPrimitive* f = Edited();
    if (!f) return;
    // Primitive1617_Val1 has two meanings: the order for kind 1, the number of overtones
    // otherwise. SpinEdit8 has the opposite test, so for a kind 1 figure of order 5 a change there
    // leaves the 5 alone.
    if (f->Primitive1617_Kind == 1) f->Primitive1617_Val1 = v;
    Repaint();
  });
  (new QFormLayout(ar_tab))->addRow("AR order", SpinEdit10);

  MemoC = new QPlainTextEdit(h_tab);
  MemoC->setObjectName("MemoC");
  BitBtn42 = pendrel::NewNamedButton(h_tab, "BitBtn42", "OK");
  // Typing in the memo leaves the figure as it is; the text reaches it through ApplyCycles, from
  // this button or after a file is opened.
  QObject::connect(BitBtn42, &QPushButton::clicked, BitBtn42, [this] { ApplyCycles(); });
  BitBtn43 = pendrel::NewNamedButton(h_tab, "BitBtn43", "Open");
  QObject::connect(BitBtn43, &QPushButton::clicked, BitBtn43, [this] { OpenPattern(); });
  BitBtn44 = pendrel::NewNamedButton(h_tab, "BitBtn44", "Save");
  QObject::connect(BitBtn44, &QPushButton::clicked, BitBtn44, [this] { SavePattern(); });
  Panel6 = new QLabel("days", h_tab);
  Panel6->setObjectName("Panel6");
  Panel6->setFrameShape(QFrame::Panel);
  auto* h_buttons = new QHBoxLayout;
  h_buttons->addWidget(Panel6);
  h_buttons->addWidget(BitBtn42);
  h_buttons->addWidget(BitBtn43);
  h_buttons->addWidget(BitBtn44);
  auto* h_layout = new QVBoxLayout(h_tab);
  h_layout->addWidget(MemoC, 1);
  h_layout->addLayout(h_buttons);

  ListBox2 = new QListWidget(target_page);
  ListBox2->setObjectName("ListBox2");
  // The row number is what the figure stores, so the rows must keep the order of PriceFieldNames.
  for (const std::string& name : pendrel::PriceFieldNames())
    ListBox2->addItem(pendrel::platform::ToQt(name));
  // A click is handled, not a change of the current row, so the setCurrentRow call in ShowString
  // does not write to the figure.
  QObject::connect(ListBox2, &QListWidget::itemClicked, ListBox2, [this](QListWidgetItem* item) {
    if (!Edited() || !item) return;
    Edited()->Primitive1617_Val4 = ListBox2->row(item);
    Repaint();
  });
  (new QVBoxLayout(target_page))->addWidget(ListBox2);

  auto* styles = new QHBoxLayout;
  styles->addWidget(SpeedButton21);
  styles->addWidget(SpeedButton22);
  styles->addWidget(BitBtn40);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(styles);
  layout->addWidget(ComboBox21);
  layout->addWidget(LabelledRow(page, "Overtones", SpinEdit8));
  layout->addWidget(sub_pages, 1);
}

// Builds the two slice pages. The price slice edits a line style and a time scale flag; the
// planetary slice edits an amount, a location and the pair of objects with their "Geo", "Helio" or
// "Phase" choice.
void TStringFanPages::BuildSlicePages(QWidget* price_slice_page, QWidget* planetary_slice_page) {
  BitBtn41 = pendrel::NewNamedButton(price_slice_page, "BitBtn41", "Line Style");
  QObject::connect(BitBtn41, &QPushButton::clicked, BitBtn41, [this] {
    TPrimitive* f = Edited();
    if (!f) return;
    // The colour and width alone are handed over, so the rest of the style stays as it is.
    pendrel::EditLineWidthColor(f->Pitchfork_Angle_Style.PenColor,
                                f->Pitchfork_Angle_Style.PenWidth);
    Repaint();
  });
  CheckBox31 = BindCheck(pendrel::NewNamedCheck(price_slice_page, "CheckBox31", "ViewTime Scale"),
                         &TPrimitive::Chart_View_Scale);
  auto* price_layout = new QVBoxLayout(price_slice_page);
  price_layout->addWidget(BitBtn41);
  price_layout->addWidget(CheckBox31);
  price_layout->addStretch();

  QWidget* page = planetary_slice_page;
  SpinEdit9 = BindSpin(pendrel::NamedSpin(page, "SpinEdit9", 1, 1000, 5),
                       &TPrimitive::Pl_Adjusted_Chart_Amount);
  ComboBox23 = BindIndex(
      pendrel::NewNamedCombo(page, "ComboBox23", {"All together", "Veritcal", "Vertical+Data"}),
      &TPrimitive::Pl_Adjusted_Chart_Location);
  const QStringList objects = pendrel::FigureObjectNames();
  ComboBox15A = pendrel::NewNamedCombo(page, "ComboBox15A", objects);
  ComboBox16A = pendrel::NewNamedCombo(page, "ComboBox16A", objects);
  ComboBox17A = pendrel::NewNamedCombo(page, "ComboBox17A", {"Geo", "Helio", "Phase"});
  for (QComboBox* list : {ComboBox15A, ComboBox16A, ComboBox17A})
    QObject::connect(list, &QComboBox::currentIndexChanged, list, [this] {
      // Whichever list changed, all three are stored, and a list without a current item is stored
      // as -1. ShowFigure sets them one after another, so Edited() has to yield no figure
      // meanwhile; otherwise the first change would store the old items of the other two.
      TPrimitive* f = Edited();
      if (!f) return;
      f->Pl_Time_Lines_Obj1 = ComboBox15A->currentIndex();
      f->Pl_Time_Lines_Obj2 = ComboBox16A->currentIndex();
      f->Pl_Time_Lines_Zod = ComboBox17A->currentIndex();
      Repaint();
    });
  auto* layout = new QFormLayout(page);
  layout->addRow("Amount", SpinEdit9);
  layout->addRow(ComboBox23);
  layout->addRow(ComboBox15A);
  layout->addRow(ComboBox16A);
  layout->addRow(ComboBox17A);
}

// Builds the multi-planetary fan page. Two scale rows are made, and ShowMultiFan shows the one
// that fits the figure's PlLines_Kind.
void TStringFanPages::BuildMultiFanPage(QWidget* page) {
  const QStringList objects = pendrel::FigureObjectNames();
  ComboBox26 = pendrel::NewNamedCombo(page, "ComboBox26", objects);
  QObject::connect(ComboBox26, &QComboBox::currentIndexChanged, ComboBox26, [this](int i) {
    if (i < 0 || !Edited()) return;
    Edited()->PlLines_ScaleObj = i;
    Repaint();
  });
  ScaleToRow = LabelledRow(page, "Scale to", ComboBox26);
  ComboBox28 = pendrel::NewNamedCombo(page, "ComboBox28", ScaleItems());
  SpeedButton23 = pendrel::NewSpeedButton(page, "SpeedButton23", "+");
  SpeedButton23->setCheckable(true);
  QObject::connect(SpeedButton23, &QToolButton::toggled, SpeedButton23, [this](bool down) {
    // The face is updated before the figure is asked for, so it matches the button's state even
    // when there is nothing to edit.
    SpeedButton23->setText(down ? "-" : "+");
    if (!Edited()) return;
    Edited()->PlLines_PlusMinus = down;
    Repaint();
  });
  // One container holds the scale list and the sign button, so a single setVisible call hides or
  // shows both with their label.
  ScaleRow = new QWidget(page);
  auto* scale_row = new QHBoxLayout(ScaleRow);
  scale_row->setContentsMargins(0, 0, 0, 0);
  scale_row->addWidget(new QLabel("Scale", ScaleRow));
  scale_row->addWidget(ComboBox28, 1);
  scale_row->addWidget(SpeedButton23);
  ComboBox28->setParent(ScaleRow);
  SpeedButton23->setParent(ScaleRow);
  SpinEdit11 = pendrel::NamedSpin(page, "SpinEdit11", 1, 100, 1);
  QObject::connect(SpinEdit11, &QSpinBox::valueChanged, SpinEdit11, [this](int v) {
    if (!Edited()) return;
    Edited()->PlLines_H = v;
    Repaint();
  });
  SpinEdit12 = pendrel::NamedSpin(page, "SpinEdit12", 1, 10, 1);
  QObject::connect(SpinEdit12, &QSpinBox::valueChanged, SpinEdit12, [this](int v) {
    if (!Edited()) return;
    Edited()->PlLines_Width = v;
    Repaint();
  });
  // "Itself" comes before the objects, so item and object differ by one: item 0 is stored as -1,
  // item 1 (the Sun) as 0 and item 12 ("MC") as 11. ShowMultiFan adds the 1 back.
  ComboBox30 = pendrel::NewNamedCombo(page, "ComboBox30", QStringList("Itself") + objects);
  QObject::connect(ComboBox30, &QComboBox::currentIndexChanged, ComboBox30, [this](int i) {
    if (i < 0 || !Edited()) return;
    Edited()->PlLines_BasisObj = i - 1;
    // The items are painted from the figure, not from their own data, so the list cannot notice
    // this change and has to be told to redraw.
    CheckListBox3->viewport()->update();
    Repaint();
  });

  CheckListBox3 = new TCheckListBox(page);
  CheckListBox3->setObjectName("CheckListBox3");
  CheckListBox3->setFlow(QListView::LeftToRight);
  CheckListBox3->setWrapping(true);
  CheckListBox3->setResizeMode(QListView::Adjust);
  CheckListBox3->setGridSize(QSize(60, 20));
  // Twelve rows are added in object order; the delegate uses the row as the object number and
  // draws a glyph in place of the name.
  for (const QString& name : objects) CheckListBox3->AddItem(pendrel::platform::FromQt(name));
  // Painting reads through Figure(), while the handlers that write go through Edited().
  CheckListBox3->setItemDelegate(new TFanObjectDelegate(
      CheckListBox3, [this] { return static_cast<const TPrimitive*>(Figure()); }));
  QObject::connect(CheckListBox3, &QListWidget::itemChanged, CheckListBox3, [this] {
    TPrimitive* f = Edited();
    if (!f) return;
    // The set is rebuilt from the check boxes at each change. Rows 10 and 11, "Asc" and "MC", are
    // not read, so ticking them adds nothing to the figure.
    f->PlLines_Obj.reset();
    for (int i = 0; i < 10; ++i)
      if (CheckListBox3->Checked(i)) f->PlLines_Obj.set(static_cast<std::size_t>(i));
    Repaint();
  });
  QObject::connect(CheckListBox3, &QListWidget::itemDoubleClicked, CheckListBox3,
                   [this](QListWidgetItem* item) { EditObjectColour(CheckListBox3->row(item)); });

  ComboBox27 = pendrel::NewNamedCombo(page, "ComboBox27", {"Geo", "Helio"});
  ComboBox29 = pendrel::NewNamedCombo(page, "ComboBox29", {"Alignment righ", "Whole scale"});
  // ComboBox28 sits in ScaleRow further up but shares its writer with these two lists, so it is
  // connected here once all three exist.
  for (QComboBox* list : {ComboBox27, ComboBox28, ComboBox29})
    QObject::connect(list, &QComboBox::currentIndexChanged, list, [this] { WriteMultiFanScale(); });
  CheckBox32 = pendrel::NewNamedCheck(page, "CheckBox32", "Mirror");
  QObject::connect(CheckBox32, &QCheckBox::toggled, CheckBox32, [this](bool on) {
    if (!Edited()) return;
    Edited()->PlLines_Mirror = on;
    Repaint();
  });

  auto* sizes = new QFormLayout;
  sizes->addRow("H", SpinEdit11);
  sizes->addRow("W", SpinEdit12);
  sizes->addRow("Basis", ComboBox30);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(ScaleToRow);
  layout->addWidget(ScaleRow);
  layout->addLayout(sizes);
  layout->addWidget(CheckListBox3, 1);
  layout->addWidget(ComboBox27);
  layout->addWidget(ComboBox29);
  layout->addWidget(CheckBox32);
}

// Builds the single-planet fan page. Its lists, sign button and mirror box share WriteFan, while
// the harmonics and the line style have writers of their own. The planet list has the ten bodies
// without "Asc" and "MC".
void TStringFanPages::BuildFanPage(QWidget* page) {
  ComboBox39 = pendrel::NewNamedCombo(page, "ComboBox39",
                                      {"Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter",
                                       "Saturn", "Uranus", "Neptune", "Pluto"});
  ComboBox38 = pendrel::NewNamedCombo(page, "ComboBox38", {"Geo", "Helio"});
  ComboBox37 = pendrel::NewNamedCombo(page, "ComboBox37", {"Alignment righ", "Whole scale"});
  ComboBox36 = pendrel::NewNamedCombo(page, "ComboBox36", ScaleItems());
  for (QComboBox* list : {ComboBox39, ComboBox38, ComboBox37, ComboBox36})
    QObject::connect(list, &QComboBox::currentIndexChanged, list, [this] { WriteFan(); });
  SpeedButton26 = pendrel::NewSpeedButton(page, "SpeedButton26", "+/-");
  SpeedButton26->setCheckable(true);
  QObject::connect(SpeedButton26, &QToolButton::toggled, SpeedButton26, [this] { WriteFan(); });
  CheckBox35 = pendrel::NewNamedCheck(page, "CheckBox35", "Mirror");
  QObject::connect(CheckBox35, &QCheckBox::toggled, CheckBox35, [this] { WriteFan(); });
  auto* harmonics = new QGroupBox("Harmonics", page);
  Edit9 = new QLineEdit(harmonics);
  Edit9->setObjectName("Edit9");
  BitBtn50 = pendrel::NewNamedButton(harmonics, "BitBtn50", "OK");
  // The harmonics are taken as typed when OK is pressed; WriteFan leaves them out, so other
  // changes on the page do not store a half-typed text.
  QObject::connect(BitBtn50, &QPushButton::clicked, BitBtn50, [this] {
    if (!Edited()) return;
    Edited()->PlLines1_H = pendrel::platform::FromQt(Edit9->text());
    Repaint();
  });
  auto* harmonics_row = new QHBoxLayout(harmonics);
  harmonics_row->addWidget(Edit9);
  harmonics_row->addWidget(BitBtn50);
  BitBtn51 = pendrel::NewNamedButton(page, "BitBtn51", "Line Style");
  QObject::connect(BitBtn51, &QPushButton::clicked, BitBtn51, [this] {
    TPrimitive* f = Edited();
    if (!f) return;
    // This is the same field that the "Wave" button of the string page edits.
    pendrel::EditLineWidthColor(f->Fib_Base_Line.PenColor, f->Fib_Base_Line.PenWidth);
    Repaint();
  });
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(LabelledRow(page, "Planet", ComboBox39));
  layout->addWidget(ComboBox38);
  layout->addWidget(ComboBox37);
  auto* scale = new QHBoxLayout;
  scale->addWidget(new QLabel("Scale", page));
  scale->addWidget(ComboBox36, 1);
  scale->addWidget(SpeedButton26);
  layout->addLayout(scale);
  layout->addWidget(CheckBox35);
  layout->addWidget(harmonics);
  layout->addWidget(BitBtn51);
  layout->addStretch();
}

// Loads the controls from the figure. The string and fan pages are loaded for their own kinds
// alone, while the three lists of the planetary slice are loaded for any figure.
void TStringFanPages::ShowFigure(TPrimitive& f) {
  // The unit beside the cycles is "bars" when TimeBar is 1 and "days" for any other value.
  Panel6->setText(f.TimeBar == 1 ? "bars" : "days");
  if (f.Kind == 16) ShowString(f);
  pendrel::SetIndex(ComboBox15A, f.Pl_Time_Lines_Obj1);
  pendrel::SetIndex(ComboBox16A, f.Pl_Time_Lines_Obj2);
  pendrel::SetIndex(ComboBox17A, f.Pl_Time_Lines_Zod);
  if (f.Kind == 22) ShowMultiFan(f);
  if (f.Kind == 24) ShowFan(f);
}

// Shows a string figure. Values outside a list's range leave it without a current item, and a kind
// without a tab leaves the current tab in place.
void TStringFanPages::ShowString(TPrimitive& f) {
  pendrel::SetIndex(ComboBox21, f.Primitive1617_Val2);
  if (f.Primitive1617_Kind == 0 || f.Primitive1617_Kind == 2)
    SpinEdit8->setValue(f.Primitive1617_Val1);
  // Primitive1617_Val1 goes to the one spin box that owns it for this kind, and the other keeps
  // its earlier number.
  if (f.Primitive1617_Kind == 1) SpinEdit10->setValue(f.Primitive1617_Val1);
  if (f.Primitive1617_Kind >= 0 && f.Primitive1617_Kind < PageControl4->count())
    PageControl4->setCurrentIndex(f.Primitive1617_Kind);
  pendrel::SetIndex(ComboBox24, f.Primitive1617_Val5);
  CheckBox30->setChecked(f.Primitive1617_Val3 != 0);
  ListBox2->setCurrentRow(f.Primitive1617_Val4 >= 0 && f.Primitive1617_Val4 < ListBox2->count()
                              ? f.Primitive1617_Val4
                              : -1);
  QStringList cycles;
  for (const QString& word : pendrel::platform::ToQt(f.Advanced_Lines).split('@'))
    if (!word.isEmpty()) cycles << word;
  MemoC->setPlainText(cycles.join('\n'));
}

void TStringFanPages::ApplyCycles() {
  TPrimitive* f = Edited();
  if (!f) return;
  std::string text;
  for (const std::string& line : pendrel::MemoLines(*MemoC)) text += line + "@";
  f->Advanced_Lines = text;
  Repaint();
}

// Loads a cycle pattern into the memo and applies it at once, without waiting for OK. A cancelled
// dialog or a failed read returns before the memo is touched.
void TStringFanPages::OpenPattern() {
  const auto name =
      pendrel::platform::OpenFileDialog("Open", pendrel::ProgramFilePath(""), kPatternFilter);
  if (!name) return;
  std::string bytes;
  if (!pendrel::platform::ReadFileBytes(*name, bytes)) {
    pendrel::platform::ShowMessage("The file " + *name + " could not be read.");
    return;
  }
  QString text = pendrel::platform::ToQt(bytes);
  // SavePattern ends lines with a carriage return and line feed; the memo's lines are split at the
  // line feed alone.
  text.replace("\r\n", "\n");
  MemoC->setPlainText(text);
  ApplyCycles();
}

// Saves what the memo shows, including changes not yet applied to the figure. The lines are
// written one a row, not in the "@" form the figure keeps.
void TStringFanPages::SavePattern() {
  const auto name =
      pendrel::platform::SaveFileDialog("Save", pendrel::ProgramFilePath(""), kPatternFilter);
  if (!name) return;
  // The extension is set after the dialog, so that the file matches the filter with which
  // OpenPattern lists patterns.
  const std::string file_name = pendrel::ChangeFileExt(*name, ".c_p");
  std::string bytes;
  for (const std::string& line : pendrel::MemoLines(*MemoC)) bytes += line + "\r\n";
  if (!pendrel::platform::WriteFileAtomic(file_name, bytes))
    pendrel::platform::ShowMessage("The file " + file_name + " could not be written.");
}

void TStringFanPages::EditObjectColour(int item) {
  TPrimitive* f = Edited();
  // Only the ten bodies keep a colour; the ascendant and the midheaven
  // have none to edit.
  if (!f || item < 0 || item >= static_cast<int>(f->PlLines_Color.size())) return;
  // A reference into the figure, so a chosen colour is stored directly; a cancelled dialog leaves
  // the old one.
  std::int32_t& colour = f->PlLines_Color[static_cast<std::size_t>(item)];
  if (const auto chosen = pendrel::platform::ColorDialog(static_cast<std::uint32_t>(colour)))
    colour = static_cast<std::int32_t>(*chosen);
  CheckListBox3->viewport()->update();
  Repaint();
}

// Loads the multi-planetary fan page. Kind 1 shows the "Scale to" row, kind 0 the price scale row,
// and any other kind neither.
void TStringFanPages::ShowMultiFan(TPrimitive& f) {
  ScaleToRow->setVisible(f.PlLines_Kind == 1);
  ScaleRow->setVisible(f.PlLines_Kind == 0);
  pendrel::SetIndex(ComboBox26, f.PlLines_ScaleObj);
  pendrel::SetIndex(ComboBox28, f.PlLines_Scale);
  SpeedButton23->setChecked(f.PlLines_PlusMinus);
  // The text is set here as well because toggled is not sent when the button already has the
  // wanted state.
  SpeedButton23->setText(f.PlLines_PlusMinus ? "-" : "+");
  SpinEdit11->setValue(f.PlLines_H);
  SpinEdit12->setValue(f.PlLines_Width);
  pendrel::SetIndex(ComboBox30, f.PlLines_BasisObj + 1);
  // Each box is set, ticked or not, so nothing remains from the figure shown before. The check i <
  // 10 comes first, so the set is not asked about "Asc" and "MC", which stay unticked.
  for (int i = 0; i < CheckListBox3->count(); ++i)
    CheckListBox3->SetChecked(i, i < 10 && f.PlLines_Obj.test(static_cast<std::size_t>(i)));
  pendrel::SetIndex(ComboBox27, f.PlLines_Zod);
  pendrel::SetIndex(ComboBox29, f.PlLines_Allign);
  CheckBox32->setChecked(f.PlLines_Mirror);
  // Colours, basis and zodiac may differ while the ticks are the same, so the glyphs are redrawn
  // in any case.
  CheckListBox3->viewport()->update();
}

// Stores the three lists together, whichever changed. As with the planetary slice, Edited() has to
// yield no figure while ShowMultiFan sets them in turn.
void TStringFanPages::WriteMultiFanScale() {
  TPrimitive* f = Edited();
  if (!f) return;
  f->PlLines_Zod = ComboBox27->currentIndex();
  f->PlLines_Allign = ComboBox29->currentIndex();
  f->PlLines_Scale = ComboBox28->currentIndex();
  // The choice between "Geo" and "Helio" can change how the delegate draws the objects, so the
  // list is redrawn along with the chart.
  CheckListBox3->viewport()->update();
  Repaint();
}

// Loads the single-planet fan page. Most of these setters can trigger WriteFan, which reads all
// the controls, so Edited() must yield no figure until the last is set; otherwise old values would
// overwrite those still to be shown.
void TStringFanPages::ShowFan(TPrimitive& f) {
  pendrel::SetIndex(ComboBox39, f.PlLines1_Obj);
  pendrel::SetIndex(ComboBox38, f.PlLines1_Zod);
  pendrel::SetIndex(ComboBox37, f.PlLines1_Allign);
  pendrel::SetIndex(ComboBox36, f.PlLines1_Scale);
  SpeedButton26->setChecked(f.PlLines1_PlusMinus);
  CheckBox35->setChecked(f.PlLines1_Mirror);
  Edit9->setText(pendrel::platform::ToQt(f.PlLines1_H.str()));
}

// Stores the lists, the sign button and the mirror box in one go. A list without a current item is
// stored as -1, which SetIndex shows as no item again.
void TStringFanPages::WriteFan() {
  TPrimitive* f = Edited();
  if (!f) return;
  f->PlLines1_Obj = ComboBox39->currentIndex();
  f->PlLines1_Zod = ComboBox38->currentIndex();
  f->PlLines1_Allign = ComboBox37->currentIndex();
  f->PlLines1_Scale = ComboBox36->currentIndex();
  f->PlLines1_PlusMinus = SpeedButton26->isChecked();
  f->PlLines1_Mirror = CheckBox35->isChecked();
  Repaint();
}
