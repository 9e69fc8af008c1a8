/*
 * Builds the tabbed page 2 and the separate page 4 and links them to the figure's fields. Simple
 * options are bound directly to a field. The level list shows only part of the figure's ratio
 * table, so rows_ maps each list item to its table row, and drawing, checking, styling and
 * deleting all go through that map. After a level is added or deleted, SetCheckListBox1 must
 * rebuild list and map together. Zones are kept in the figure as text and their list is rebuilt
 * from it after each change.
 */
#include "figures/ui/tool_pages/fibonacci_pages.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "figures/editing/anchor_snaps.h"
#include "figures/editing/level_edits.h"
#include "figures/ui/line_style_edit.h"
#include "figures/ui/tool_pages/owner_drawn_items.h"
#include "foundation/text/number_text.h"
#include "foundation/ui/dialog_parts.h"
#include "foundation/ui/named_controls.h"
#include "foundation/ui/num_input.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"
#include "price/series/per_bar_table.h"

using pendrel::TPrimitive;

namespace {

// The value comes last, when the decimals and both limits are already in place.
TNumInp* NewNumInp(QWidget* parent, const char* name, double low, double high, int decimals,
                   double value) {
  auto* input = new TNumInp(parent);
  input->setObjectName(name);
  input->SetDecimals(decimals);
  input->SetMin(low);
  input->SetMax(high);
  input->SetValue(value);
  return input;
}

// A group of check boxes side by side.
QGroupBox* CheckGroup(QWidget* parent, const char* title, std::initializer_list<QCheckBox*> boxes) {
  // The boxes arrive as children of the page and are handed to the group, which then owns them and
  // lays them out in the order given.
  auto* group = new QGroupBox(title, parent);
  auto* row = new QHBoxLayout(group);
  for (QCheckBox* box : boxes) {
    box->setParent(group);
    row->addWidget(box);
  }
  return group;
}

// The most levels a table holds.
constexpr int kMaxLevels = static_cast<int>(pendrel::kRatioLevelCount);

}  // namespace

// One colour for the whole program run, shared by all windows. It is returned by reference because
// AddZone both reads it as the dialog's start colour and writes the user's choice back.
pendrel::platform::TColor& LastZoneColor() {
  static pendrel::platform::TColor colour = kFirstZoneColor;
  return colour;
}

// The three tab pages are made without a parent since addTab takes them over. Page 4 is a page of
// the window itself and not a tab.
TFibonacciPages::TFibonacciPages(TToolWindowPages& window) : TToolPageGroup(window) {
  QWidget* fib = Page(2);
  FibPages = new QTabWidget(fib);
  FibPages->setObjectName("FibPages");
  auto* view = new QWidget;
  auto* levels = new QWidget;
  auto* zones = new QWidget;
  FibPages->addTab(view, "View");
  FibPages->addTab(levels, "Retracements");
  FibPages->addTab(zones, "AZ");
  (new QVBoxLayout(fib))->addWidget(FibPages);
  BuildView(view);
  BuildRetracements(levels);
  BuildZones(zones);
  Build128(Page(4));
}

// These controls need no code of their own: each is bound to one field. For the combo boxes the
// field is the index, so in ComboBox4 0 stands for "$" and 2 for "%", and the order of entries
// must not change.
void TFibonacciPages::BuildView(QWidget* page) {
  SpeedButton2 = pendrel::NewSpeedButton(page, "SpeedButton2", "Base Line");
  ConnectLineStyle(SpeedButton2, &TPrimitive::Fib_Base_Line);
  ComboBox1 = BindIndex(pendrel::NewNamedCombo(page, "ComboBox1", {"All Lines", "Exp"}),
                        &TPrimitive::Fib_InRec_Prolong);
  CheckBox11 =
      BindCheck(pendrel::NewNamedCheck(page, "CheckBox11", "Price"), &TPrimitive::Fib_InvertPrice);
  CheckBox12 =
      BindCheck(pendrel::NewNamedCheck(page, "CheckBox12", "Time"), &TPrimitive::Fib_InvertTime);
  CheckBox1 = BindCheck(pendrel::NewNamedCheck(page, "CheckBox1", "Price"), &TPrimitive::Fib_Price);
  CheckBox2 = BindCheck(pendrel::NewNamedCheck(page, "CheckBox2", "Time"), &TPrimitive::Fib_Time);
  CheckBox5 =
      BindCheck(pendrel::NewNamedCheck(page, "CheckBox5", "Digits"), &TPrimitive::Fib_Digits);
  CheckBox8 =
      BindCheck(pendrel::NewNamedCheck(page, "CheckBox8", "Data"), &TPrimitive::Fib_DigitsTime);
  ComboBox4 = BindIndex(pendrel::NewNamedCombo(page, "ComboBox4", {"$", "%+$", "%"}),
                        &TPrimitive::Fib_Percent);
  ComboBox8 = BindIndex(NewProlongCombo(page, "ComboBox8"), &TPrimitive::Fib_Prolong);

  auto* layout = new QVBoxLayout(page);
  auto* top = new QFormLayout;
  top->addRow(SpeedButton2);
  top->addRow("Prolong", ComboBox1);
  layout->addLayout(top);
  layout->addWidget(CheckGroup(page, "Reversals", {CheckBox11, CheckBox12}));
  layout->addWidget(CheckGroup(page, "Lines", {CheckBox1, CheckBox2}));
  QGroupBox* marks = CheckGroup(page, "Marks", {CheckBox5, CheckBox8});
  // CheckGroup accepts check boxes only, so the combo box is moved into the finished group by
  // hand.
  ComboBox4->setParent(marks);
  marks->layout()->addWidget(ComboBox4);
  layout->addWidget(marks);
  layout->addWidget(ComboBox8);
  layout->addStretch();
}

void TFibonacciPages::BuildRetracements(QWidget* page) {
  CheckListBox1 = new TCheckListBox(page);
  CheckListBox1->setObjectName("CheckListBox1");
  // The callback fetches the level when it paints instead of keeping a copy in the item, so a
  // changed style needs only a redraw of the list. It draws nothing when there is no figure or the
  // item has no table row.
  OwnerDrawList(CheckListBox1, 16,
                [this](QPainter& painter, int index, const QRect& rect, bool selected, bool) {
                  const TPrimitive* figure = Figure();
                  const int row = LevelRow(index);
                  if (!figure || row < 0) return;
                  DrawLevelItem(painter, figure->FibRatios[static_cast<std::size_t>(row)], rect,
                                selected, CheckListBox1->palette().color(QPalette::Base));
                });
  auto* panel = new QWidget(page);
  panel->setObjectName("Panel3");
  NumInp1 = NewNumInp(panel, "NumInp1", -5000, 5000, 4, 70);
  BitBtn10 = pendrel::NewNamedButton(panel, "BitBtn10", "+");
  BitBtn10->setToolTip("Add retracement");
  BitBtn9 = pendrel::NewNamedButton(panel, "BitBtn9", "-");
  BitBtn9->setToolTip("Delete retracement");
  BitBtn5 = pendrel::NewNamedButton(panel, "BitBtn5", "Style");
  ComboBox3 = pendrel::NewNamedCombo(panel, "ComboBox3", {"All", "Price only", "Time Only"});
  // Stays disabled until ShowSelectedLevel finds a selected level that is shown.
  ComboBox3->setEnabled(false);

  // itemChanged comes for changes made by the program as well as for the user's clicks;
  // showing_level_ marks the program's own, which must not be written back or repainted.
  QObject::connect(
      CheckListBox1, &QListWidget::itemChanged, CheckListBox1, [this](QListWidgetItem* item) {
        TPrimitive* figure = Edited();
        const int index = CheckListBox1->row(item);
        const int row = LevelRow(index);
        if (!figure || showing_level_ || row < 0) return;
        // Clicking a check mark need not select its item, so the row is made current to let the
        // controls below the list describe the level just changed.
        CheckListBox1->setCurrentRow(index);
        figure->FibRatios[static_cast<std::size_t>(row)].Shown = item->checkState() == Qt::Checked;
        // Called even if the row was current already, when setCurrentRow sends no signal: the axes
        // box is enabled only for a shown level and must follow the new check state.
        ShowSelectedLevel();
        Repaint();
      });
  QObject::connect(CheckListBox1, &QListWidget::currentRowChanged, CheckListBox1,
                   [this] { ShowSelectedLevel(); });
  QObject::connect(CheckListBox1, &QListWidget::itemDoubleClicked, CheckListBox1,
                   [this] { EditLevelStyle(); });
  // Stores the index as the axes code, 0 for both, 1 for price only and 2 for time only. The flag
  // keeps ShowSelectedLevel, which sets this box, from writing to the level it is showing.
  QObject::connect(ComboBox3, &QComboBox::currentIndexChanged, ComboBox3, [this](int index) {
    pendrel::TRatioLevel* level = SelectedLevel();
    if (!level || !Edited() || showing_level_ || index < 0) return;
    level->Axes = static_cast<std::uint8_t>(index);
    Repaint();
  });
  QObject::connect(BitBtn10, &QPushButton::clicked, BitBtn10, [this] { AddLevel(); });
  QObject::connect(BitBtn9, &QPushButton::clicked, BitBtn9, [this] { DeleteLevel(); });
  QObject::connect(BitBtn5, &QPushButton::clicked, BitBtn5, [this] { EditLevelStyle(); });

  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->addWidget(new QLabel("%", panel), 0, 0);
  grid->addWidget(NumInp1, 0, 1);
  grid->addWidget(BitBtn10, 0, 2);
  grid->addWidget(BitBtn9, 0, 3);
  grid->addWidget(BitBtn5, 1, 0, 1, 2);
  grid->addWidget(ComboBox3, 1, 2, 1, 2);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(CheckListBox1, 1);
  layout->addWidget(panel);
}

// Zones can be added one at a time but are removed only all together, as the list offers no
// deletion of a single line.
void TFibonacciPages::BuildZones(QWidget* page) {
  NumInp2 = NewNumInp(page, "NumInp2", -1000, 1000, 2, 50);
  NumInp3 = NewNumInp(page, "NumInp3", -1000, 1000, 2, 60);
  BitBtn22 = pendrel::NewNamedButton(page, "BitBtn22", "Add AZ");
  BitBtn23 = pendrel::NewNamedButton(page, "BitBtn23", "Clear");
  ListBox1 = new QListWidget(page);
  ListBox1->setObjectName("ListBox1");
  QObject::connect(BitBtn22, &QPushButton::clicked, BitBtn22, [this] { AddZone(); });
  // Empties the stored text first and then refills the list from it, so the list cannot differ
  // from the figure.
  QObject::connect(BitBtn23, &QPushButton::clicked, BitBtn23, [this] {
    TPrimitive* figure = Edited();
    if (!figure) return;
    figure->Fib_AZ.clear();
    SetListBox1();
    Repaint();
  });
  auto* grid = new QGridLayout(page);
  grid->addWidget(NumInp2, 0, 0);
  grid->addWidget(new QLabel("%", page), 0, 1);
  grid->addWidget(NumInp3, 1, 0);
  grid->addWidget(new QLabel("%", page), 1, 1);
  grid->addWidget(BitBtn22, 0, 2);
  grid->addWidget(BitBtn23, 1, 2);
  grid->addWidget(ListBox1, 2, 0, 1, 3);
}

// The page for figures of Kind 4. Its options have fields of their own, but its two line styles
// are shared: Fib_Base_Line is the very field behind "Base Line" on the View tab.
void TFibonacciPages::Build128(QWidget* page) {
  BitBtn3 = pendrel::NewNamedButton(page, "BitBtn3", "OK");
  // The OK button has to exist before this call, as the text is bound to the field through it.
  Edit1 = BindTextOnOk(pendrel::NewNamedEdit(page, "Edit1"), BitBtn3, &TPrimitive::Ratio_128);
  SpinEdit3 = new QSpinBox(page);
  SpinEdit3->setObjectName("SpinEdit3");
  // Handed to Snap128 as it stands, so the snap always gets a number from 1 to 50.
  SpinEdit3->setRange(1, 50);
  SpinEdit3->setValue(3);
  BitBtn4 = pendrel::NewNamedButton(page, "BitBtn4", "Snap");
  QObject::connect(BitBtn4, &QPushButton::clicked, BitBtn4, [this] { Snap(); });
  Panel2 = new QLabel(page);
  Panel2->setObjectName("Panel2");
  Panel2->setFrameShape(QFrame::Panel);
  Panel2->setAlignment(Qt::AlignCenter);
  auto* styles = new QGroupBox("Line Styles", page);
  SpeedButton6 = pendrel::NewSpeedButton(styles, "SpeedButton6", "Base Lines");
  ConnectLineStyle(SpeedButton6, &TPrimitive::Fib_Base_Line);
  SpeedButton7 = pendrel::NewSpeedButton(styles, "SpeedButton7", "Lines");
  ConnectLineStyle(SpeedButton7, &TPrimitive::Retr_Line);
  auto* style_row = new QHBoxLayout(styles);
  style_row->addWidget(SpeedButton6);
  style_row->addWidget(SpeedButton7);
  CheckBox3 =
      BindCheck(pendrel::NewNamedCheck(page, "CheckBox3", "Digits"), &TPrimitive::Digits_128);
  CheckBox4 =
      BindCheck(pendrel::NewNamedCheck(page, "CheckBox4", "HLH"), &TPrimitive::DrawLine_128);
  CheckBox6 =
      BindCheck(pendrel::NewNamedCheck(page, "CheckBox6", "Price"), &TPrimitive::Draw_Price_128);
  CheckBox7 =
      BindCheck(pendrel::NewNamedCheck(page, "CheckBox7", "Time"), &TPrimitive::Draw_Time_128);
  CheckBox9 =
      BindCheck(pendrel::NewNamedCheck(page, "CheckBox9", "Data"), &TPrimitive::DigitsTime_128);

  auto* grid = new QGridLayout(page);
  grid->addWidget(Edit1, 0, 0, 1, 2);
  grid->addWidget(BitBtn3, 0, 2);
  grid->addWidget(SpinEdit3, 1, 0, 1, 2);
  grid->addWidget(BitBtn4, 1, 2);
  grid->addWidget(Panel2, 2, 0, 1, 3);
  grid->addWidget(styles, 3, 0, 1, 3);
  grid->addWidget(CheckBox3, 4, 0);
  grid->addWidget(CheckBox4, 4, 1);
  grid->addWidget(CheckBox6, 5, 0);
  grid->addWidget(CheckBox7, 5, 1);
  grid->addWidget(CheckBox9, 5, 2);
  grid->setRowStretch(6, 1);
}

// Both lists are refilled whatever the kind, and they read Figure() rather than the argument, so
// the window must already regard this figure as the shown one. The high-low label applies to Kind
// 4 alone and otherwise keeps its last text.
void TFibonacciPages::ShowFigure(TPrimitive& figure) {
  SetCheckListBox1();
  SetListBox1();
  if (figure.Kind == 4)
    Panel2->setText(pendrel::Is128HighLowHigh(figure) ? "High-Low-High" : "Low-High-Low");
}

// Deleting and styling need a selected level; adding does not, so its button is left alone.
void TFibonacciPages::UpdateControls() {
  const bool selected = SelectedLevel() != nullptr;
  BitBtn9->setEnabled(selected);
  BitBtn5->setEnabled(selected);
}

// Turns a list item into a row of FibRatios. With rows_ holding 0, 2 and 5, item 1 gives row 2,
// while item 3 gives -1. An item of -1, Qt's answer for no current row, also gives -1, so callers
// need just one test.
int TFibonacciPages::LevelRow(int item) const {
  return item >= 0 && item < static_cast<int>(rows_.size()) ? rows_[static_cast<std::size_t>(item)]
                                                            : -1;
}

// Points straight into the figure's table, so use it at once and do not keep it across adding or
// deleting a level. It goes by Figure(), which is why methods that write through it ask Edited()
// as well.
pendrel::TRatioLevel* TFibonacciPages::SelectedLevel() const {
  TPrimitive* figure = Figure();
  const int row = LevelRow(CheckListBox1->currentRow());
  return figure && row >= 0 ? &figure->FibRatios[static_cast<std::size_t>(row)] : nullptr;
}

void TFibonacciPages::SetCheckListBox1() {
  const TPrimitive* figure = Figure();
  showing_level_ = true;
  CheckListBox1->clear();
  // Filled before the items, because drawing and itemChanged look their rows up here as soon as
  // items appear. Without a figure it is empty, so the loop below never touches the null pointer.
  rows_ = figure ? pendrel::ListedLevelRows(figure->FibRatios) : std::vector<int>{};
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const pendrel::TRatioLevel& level = figure->FibRatios[static_cast<std::size_t>(rows_[i])];
    CheckListBox1->AddItem(pendrel::FormatPercentLabel(level.Ratio));
    CheckListBox1->SetChecked(static_cast<int>(i), level.Shown);
  }
  showing_level_ = false;
  // A rebuilt list may have lost its selection, so the axes box and buttons are brought into line.
  ShowSelectedLevel();
}

// A level that is not shown can still be deleted or styled, but its axes cannot be chosen. With no
// selection the box keeps its last entry and is merely disabled.
void TFibonacciPages::ShowSelectedLevel() {
  const pendrel::TRatioLevel* level = SelectedLevel();
  showing_level_ = true;
  if (level) ComboBox3->setCurrentIndex(level->Axes);
  ComboBox3->setEnabled(level && level->Shown);
  showing_level_ = false;
  UpdateControls();  // at once, not only at the window's next tick
}

void TFibonacciPages::AddLevel() {
  TPrimitive* figure = Edited();
  if (!figure) return;
  // Counts the listed levels. At the limit the user gets a message and the table stays untouched.
  if (static_cast<int>(rows_.size()) >= kMaxLevels) {
    pendrel::platform::MessageBox(
        "Nor more than " + pendrel::IntToShortStr(kMaxLevels) + " retracements!", "");
    return;
  }
  // The result is a row of the table, not a position in the list; the two differ as soon as some
  // rows are not listed.
  const int row = pendrel::AddRatioLevel(figure->FibRatios, NumInp1->Value());
  Repaint();
  SetCheckListBox1();
  // Searches the rebuilt map for the item that stands for the new row and selects it. The list
  // must have been refilled first, or the search would use the old map.
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i] == row) CheckListBox1->setCurrentRow(static_cast<int>(i));
}

// The row is looked up before the deletion, while the map still matches the table; afterwards the
// map is stale and is rebuilt at once.
void TFibonacciPages::DeleteLevel() {
  TPrimitive* figure = Edited();
  const int row = LevelRow(CheckListBox1->currentRow());
  if (!figure || row < 0) return;
  pendrel::DeleteRatioLevel(figure->FibRatios, row);
  SetCheckListBox1();
  Repaint();
}

void TFibonacciPages::EditLevelStyle() {
  pendrel::TRatioLevel* level = SelectedLevel();
  if (!level || !Edited()) return;
  // The editor works on a TLineStyle, so the level is converted, edited as a local copy and
  // converted back.
  pendrel::TLineStyle style = pendrel::LevelToLineStyle(*level);
  pendrel::EditLineStyle(style);
  pendrel::LineStyleToLevel(style, *level);
  Repaint();
  // The item's text and check state have not changed, so the list would not redraw by itself, yet
  // its drawing depends on the style.
  CheckListBox1->viewport()->update();
}

// Without a figure the list is left empty.
void TFibonacciPages::SetListBox1() {
  ListBox1->clear();
  if (const TPrimitive* figure = Figure())
    for (const std::string& line : pendrel::ZoneLines(figure->Fib_AZ))
      ListBox1->addItem(pendrel::platform::ToQt(line));
}

// Asks for the colour first and adds the zone only if one was chosen. The two percentages go on in
// the order of their fields, with no sorting here.
void TFibonacciPages::AddZone() {
  TPrimitive* figure = Edited();
  if (!figure) return;
  const std::optional<pendrel::platform::TColor> colour =
      pendrel::platform::ColorDialog(LastZoneColor());
  // Cancelling leaves both the figure and the remembered colour as they were.
  if (!colour) return;
  LastZoneColor() = *colour;
  pendrel::AppendZoneEntry(figure->Fib_AZ,
                           pendrel::ZoneEntry(NumInp2->Value(), NumInp3->Value(), *colour));
  Repaint();
  SetListBox1();
}

// Needs the program's per-bar table for its price history; without the table or a figure to edit,
// the button does nothing.
void TFibonacciPages::Snap() {
  TPrimitive* figure = Edited();
  pendrel::TPerBarTable* table = pendrel::ProgramPerBarTable();
  if (!figure || !table) return;
  pendrel::Snap128(*figure, table->History(), SpinEdit3->value());
  Repaint();
}
