// The newer composite window's remaining commands: the controls they need,
// the curve export, the alpha line, option files, help and pictures, the
// colours and the curve list, the 'Fast Access' grid, the Composite Box
// buttons, the report panel, the zone and target controls and the small
// message handlers.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "astro_events/per_bar/chart_selection.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/ui/grid_painters.h"
#include "events/fundamentals/fundamental_series.h"
#include "figures/editing/time_series_export.h"
#include "figures/ui/line_style_edit.h"
#include "foundation/drawing/canvas_drawing.h"
#include "foundation/files/program_files.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/main_window_controls.h"
#include "foundation/program/notifications.h"
#include "foundation/program/price_index_record.h"
#include "foundation/text/short_string.h"
#include "foundation/ui/advisor.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/help_viewer.h"
#include "foundation/ui/item_pictures.h"
#include "foundation/ui/named_controls.h"
#include "foundation/ui/num_input.h"
#include "foundation/ui/picture_dialog.h"
#include "foundation/ui/picture_files.h"
#include "foundation/ui/price_index_frame.h"
#include "foundation/ui/shared_dialogs.h"
#include "models/composite/box/box_term.h"
#include "models/composite/busy_scope.h"
#include "models/composite/composite_settings.h"
#include "models/composite/newer/newer_composite.h"
#include "models/composite/older/older_composite.h"
#include "models/composite/ui/box_optimization_window.h"
#include "models/composite/ui/color_legend.h"
#include "models/composite/ui/composite_box_window.h"
#include "models/composite/ui/composite_spectrum.h"
#include "models/composite/ui/item_picture_delegate.h"
#include "models/composite/ui/newer_composite_window.h"
#include "models/composite/ui/picture_delivery.h"
#include "platform/canvas.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/shape.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/indicators/indicator_memory.h"
#include "price/series/temp_array.h"
#include "price/ui/filtered_wave.h"
#include "shell/lbc_profile.h"
#include "shell/notifications.h"
#include "shell/run_options.h"
#include "shell/strategy_elements.h"
#include "shell/ui/event_editor_hooks.h"
#include "shell/ui/strategy_element_creation.h"
#include "shell/ui/style_dialogs.h"

namespace {

using pendrel::platform::TCanvas;
using pendrel::platform::TColor;

// Notifications of this window beyond the shell's.
constexpr int kCompositePanelRepaintMessage = 1389;
// UserMessage answers this one with true and does nothing, so the base class never sees it.
constexpr int kIgnoredMessage1384 = 1384;

// TColor keeps red in the lowest byte and blue in the highest: 0xCDCEFF is blue 205, green 206 and
// red 255.
constexpr TColor kGridCurrent = 0x00FFFF;   // (255, 255, 0)
constexpr TColor kGridDiagonal = 0xCDCEFF;  // (255, 206, 205)
constexpr TColor kGridInBox = 0x0000FF;     // (255, 0, 0)
constexpr TColor kGridCross = 0x808000;     // (0, 128, 128)

using pendrel::Make;
using pendrel::NewSpeedButton;

// WireCommands finds the PopupMenu3 entries by this object name, so renaming one here means
// renaming it in the table there.
QAction* Item(QMenu* menu, const char* name, const char* text) {
  QAction* action = menu->addAction(text);
  action->setObjectName(name);
  return action;
}

// The menu is a child of the given parent and goes with it; it opens through Popup and not by
// itself.
QMenu* Menu(QWidget* parent, const char* name) {
  auto* menu = new QMenu(parent);
  menu->setObjectName(name);
  return menu;
}

// Appends a row of widgets to a page or group whose layout is a column.
void AddRow(QWidget* host, std::initializer_list<QWidget*> widgets) {
  // The host must already have a layout, since both branches below use it.
  auto* column = qobject_cast<QVBoxLayout*>(host->layout());
  auto* line = new QHBoxLayout;
  for (QWidget* w : widgets) line->addWidget(w);
  line->addStretch();
  // The row goes in front of the column's last item, which therefore stays last, and below the
  // rows added earlier. With 5 items the row gets index 4; for an empty column the index is held
  // at 0.
  if (column != nullptr)
    column->insertLayout(std::max(column->count() - 1, 0), line);
  else
    host->layout()->addItem(line);
}

}  // namespace

// What the box shows while the user types: the typed number when it is one
// within the box's range, else the box's value.
double TypedValue(const TNumInp& box) {
  bool number = false;
  const double v = box.text().trimmed().toDouble(&number);
  return number && v >= box.Min() && v <= box.Max() ? v : box.Value();
}

namespace {

// Returns at once without waiting for a choice; the choice arrives later through the triggered
// signal of the action.
void Popup(QMenu* menu) {
  menu->popup(QCursor::pos());
}

// The grid's cells are painted by the window: the current row and column,
// the diagonal and the pairs the Box already holds.
class TGridDelegate : public QStyledItemDelegate {
 public:
  TGridDelegate(QObject* parent, std::function<void(QPainter&, const QRect&, int, int)> draw)
      : QStyledItemDelegate(parent), draw_(std::move(draw)) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    // Save and restore keep the pen and other painter settings of one cell from reaching the next.
    painter->save();
    draw_(*painter, option.rect, index.row(), index.column());
    painter->restore();
  }

 private:
  std::function<void(QPainter&, const QRect&, int, int)> draw_;
};

}  // namespace

// ---- controls

void RUR_S22_NewNew::BuildCommandControls() {
  // The alpha line and the wave scan on the 'Target Function' page.
  QWidget* target = NumInp3->parentWidget();
  // The page is reached through NumInp3, so that control and its page's layout must exist before
  // this method runs. The same holds for the other controls whose parent or layout is used below.
  BitBtn7 = pendrel::NewNamedButton(target, "BitBtn7", "OK");
  SpeedButton1OptimizeWave = NewSpeedButton(target, "SpeedButton1OptimizeWave", "Optimize");
  SpeedButton1OptimizeWave->setToolTip("Optimize the alpha on the training interval");
  AddRow(target, {BitBtn7, SpeedButton1OptimizeWave});
  ListBox2 = Make<QListWidget>(target, "ListBox2");
  AddRow(target, {ListBox2});

  BitBtn18 = pendrel::NewNamedButton(GroupBoxCompOpt, "BitBtn18", "Hide");
  GroupBoxCompOpt->layout()->addWidget(BitBtn18);

  // The term page: the standard cycles, the templates and the committee.
  QWidget* term = ComboBox5->parentWidget();
  BitBtn24 = pendrel::NewNamedButton(term, "BitBtn24", "*");
  BitBtn24->setToolTip("Standard Criteria");
  PopupMenu3 = Menu(BitBtn24, "PopupMenu3");
  Item(PopupMenu3, "AnnualCycle1", "Annual Cycle");
  Item(PopupMenu3, "PresidentialCycle1", "Presidential Cycle (4 years)");
  Item(PopupMenu3, "KitchenCycle34years1", "Kitchen Cycle (40 months)");
  Item(PopupMenu3, "JuglarCycle9years1", "Juglar Cycle (9 years)");
  Item(PopupMenu3, "DecimalCycle10years1", "Decimal Cycle (10 years)");
  Item(PopupMenu3, "DailyCycleforintraday1", "Daily Cycle (for intraday)");
  Item(PopupMenu3, "Other1", "Other ...");
  BitBtn10 = pendrel::NewNamedButton(term, "BitBtn10", "Committee");
  PopupMenu4 = Menu(BitBtn10, "PopupMenu4");
  CurrentComposite2 = Item(PopupMenu4, "CurrentComposite2", "Current Composite");
  CompositeBox2 = Item(PopupMenu4, "CompositeBox2", "Composite Box");
  SpinEdit1 = Make<QSpinBox>(term, "SpinEdit1");
  SpinEdit1->setRange(2, 50);
  SpinEdit1->setValue(4);
  SpinEdit1->setToolTip("Amount of committee terms");
  AddRow(term, {BitBtn24, BitBtn10, SpinEdit1});
  GroupBox2 = Make<QGroupBox>(term, "GroupBox2");
  GroupBox2->setTitle("Templates");
  ComboBox12 = Make<QComboBox>(GroupBox2, "ComboBox12");
  (new QVBoxLayout(GroupBox2))->addWidget(ComboBox12);
  GroupBox4 = Make<QGroupBox>(term, "GroupBox4");
  GroupBox4->setTitle("Terms");
  ListBox3 = Make<QListWidget>(GroupBox4, "ListBox3");
  (new QVBoxLayout(GroupBox4))->addWidget(ListBox3);
  AddRow(term, {GroupBox2, GroupBox4});
  // Both groups start hidden, together with the template box and the term list inside them.
  GroupBox2->hide();
  GroupBox4->hide();

  // The options column: export, strategy curves, help, pictures, colours,
  // transparency, the Box buttons and the report panel.
  SpeedButtonExel = NewSpeedButton(GroupBox7, "SpeedButtonExel", "Excel");
  SpeedButtonExel->setToolTip("Save Time Series");
  SpeedButton151 = NewSpeedButton(GroupBox7, "SpeedButton151", "Strategy");
  PopupMenu2 = Menu(SpeedButton151, "PopupMenu2");
  CurrentComposite1 = Item(PopupMenu2, "CurrentComposite1", "Current Composite");
  CompositeBox1 = Item(PopupMenu2, "CompositeBox1", "Composite Box");
  SpeedButtonHelp = NewSpeedButton(GroupBox7, "SpeedButtonHelp", "?");
  SpeedButton33 = NewSpeedButton(GroupBox7, "SpeedButton33", "Print/Copy/Save");
  BitBtn5 = pendrel::NewNamedButton(GroupBox7, "BitBtn5", "Color Legend");
  AddRow(GroupBox7, {SpeedButtonExel, SpeedButton151, SpeedButtonHelp, SpeedButton33, BitBtn5});
  ScrollBar1 = Make<QScrollBar>(GroupBox7, "ScrollBar1");
  // A QScrollBar made from its parent alone is vertical, so the orientation has to be set.
  ScrollBar1->setOrientation(Qt::Horizontal);
  // The upper end of 200 keeps the windows visible: ScrollBar1Change turns it into an opacity of
  // 55/255, about 0.22, and 0 into fully opaque.
  ScrollBar1->setRange(0, 200);
  ScrollBar1->setValue(0);
  BitBtn26 = pendrel::NewNamedButton(GroupBox7, "BitBtn26", "Open");
  BitBtn26->setToolTip("Open Composite Terms List File");
  SpeedButtonOptParameters = NewSpeedButton(GroupBox7, "SpeedButtonOptParameters", "Opt");
  SpeedButtonOptParameters->setToolTip("Optimize Composite Box Parameters");
  SpeedButtonAutoSelection =
      NewSpeedButton(GroupBox7, "SpeedButtonAutoSelection", "Auto Selection");
  SpeedButton18 = NewSpeedButton(GroupBox7, "SpeedButton18", "Report Panel", true);
  AddRow(GroupBox7,
         {ScrollBar1, BitBtn26, SpeedButtonOptParameters, SpeedButtonAutoSelection, SpeedButton18});
  BitBtn25 = pendrel::NewNamedButton(GroupBox10, "BitBtn25", "Hide");
  GroupBox10->layout()->addWidget(BitBtn25);
  // Agrees with SpeedButton18 being up; SpeedButton18Click and BitBtn25Click keep the panel and
  // the button in step from then on.
  GroupBox10->setVisible(false);

  BitBtn20 = pendrel::NewNamedButton(GroupBox5, "BitBtn20", "H!");
  GroupBox5->layout()->addWidget(BitBtn20);
  // A double click adds the cell's pair to the Box, so it must not open a cell editor, as it would
  // by default in a QTableWidget.
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Row 0 and column 0 of the cells take the place of headers, which is why the objects start at
  // row and column 1.
  StringGrid1->horizontalHeader()->hide();
  StringGrid1->verticalHeader()->hide();
  StringGrid1->setItemDelegate(
      new TGridDelegate(StringGrid1, [this](QPainter& p, const QRect& cell, int row, int column) {
        // A QTableWidget gives null for a cell that was never filled; it is drawn without text.
        QTableWidgetItem* item = StringGrid1->item(row, column);
        const QString text = item != nullptr ? item->text() : QString();
        TColor fill = pendrel::platform::FromQColor(StringGrid1->palette().base().color());
        // Combo items count from 0 and the grid's object cells from 1, so item 2 is row 3. With
        // nothing selected, the index -1 gives row 0, the heading row.
        const int current_row = ComboBox1->currentIndex() + 1;
        const int current_column = ComboBox2->currentIndex() + 1;
        if (row == current_row || column == current_column) fill = kGridCurrent;
        // Tested after the current row and column, so the diagonal keeps its own colour where they
        // cross it.
        if (row == column) fill = kGridDiagonal;
        p.fillRect(cell, pendrel::platform::ToQColor(fill));
        p.setPen(Qt::black);
        p.drawText(cell.adjusted(1, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop, text);
        // A pair stands in the grid twice, but is marked once, on or above the diagonal: for
        // objects 2 and 5 that is row 2, column 5. GridPairInBox accepts either order, so no boxed
        // pair goes unmarked. The fill comes after the text and covers it.
        if (row > 0 && column > 0 && column >= row && GridPairInBox(row, column)) {
          p.fillRect(cell, pendrel::platform::ToQColor(kGridInBox));
          p.setPen(pendrel::platform::ToQColor(kGridCross));
          p.drawLine(cell.topLeft(), cell.bottomRight());
          p.drawLine(cell.topRight(), cell.bottomLeft());
        }
      }));

  // The zone and context rows.
  QWidget* zones = ComboBox7->parentWidget();
  BitBtn12CTX = pendrel::NewNamedButton(zones, "BitBtn12CTX", "Set Context");
  BitBtn16 = pendrel::NewNamedButton(zones, "BitBtn16", "Clear Context");
  AddRow(zones, {BitBtn12CTX, BitBtn16});
  BitBtn14 = pendrel::NewNamedButton(Panel27, "BitBtn14", "Ok");
  Panel27->layout()->addWidget(BitBtn14);

  SpeedButton17 = NewSpeedButton(GroupBox3, "SpeedButton17", "Inf");
  SpeedButton17->setToolTip("Buy/Sell Prices");
  GroupBox3->layout()->addWidget(SpeedButton17);

  // Each delegate is a child of its combo box, so the box pointer it captures lives as long as the
  // delegate does.
  for (QComboBox* box : {ComboBox11, ComboBox3})
    box->setItemDelegate(new pendrel::TItemPictureDelegate(
        box, [box](TCanvas& canvas, int index, const pendrel::TRect& r, bool selected) {
          pendrel::DrawTrainingRangeItem(box, canvas, index, r,
                                         selected ? pendrel::kOdSelected : 0u);
        }));
  ComboBox10->setItemDelegate(new pendrel::TItemPictureDelegate(
      ComboBox10, [](TCanvas& canvas, int index, const pendrel::TRect& r, bool selected) {
        pendrel::DrawIntervalKindItem(canvas, index, r, selected);
      }));
  // State and colours are read at paint time, so a changed line colour needs nothing more than an
  // update of the list's viewport.
  CheckListBox1->setItemDelegate(new pendrel::TItemPictureDelegate(
      CheckListBox1, [this](TCanvas& canvas, int index, const pendrel::TRect& r, bool selected) {
        // The check mark's square, then the text in the line's colour.
        const int box = std::min(r.Bottom - r.Top - 2, 12);
        canvas.pen.color = pendrel::platform::clBlack;
        canvas.brush.color = pendrel::platform::clWhite;
        // For a row 20 high box is 12: the square runs from 1 to 13 in both directions, the tick
        // goes through (3, 7), (7, 11) and (11, 3), and the text starts at 17, measured from the
        // row's top left corner.
        canvas.Rectangle(r.Left + 1, r.Top + 1, r.Left + 1 + box, r.Top + 1 + box);
        if (CheckListBox1->Checked(index)) {
          canvas.MoveTo(r.Left + 3, r.Top + 1 + box / 2);
          canvas.LineTo(r.Left + 1 + box / 2, r.Top + box - 1);
          canvas.LineTo(r.Left + box - 1, r.Top + 3);
        }
        // The bar starts to the right of the square, so the check mark stays readable on a
        // selected row.
        if (selected) {
          canvas.brush.color = pendrel::platform::clSilver;
          canvas.FillRect(r.Left + box + 3, r.Top, r.Right, r.Bottom);
        }
        // With a clear brush the text is drawn without a background of its own, and the silver bar
        // shows behind it.
        canvas.brush.style = pendrel::platform::BrushStyle::Clear;
        // The index test guards LineColors, and an item beyond the lines that have a colour is
        // written in black.
        canvas.font.color = index >= 0 && index < kNewerLineItems
                                ? LineColors[static_cast<std::size_t>(index)]
                                : pendrel::platform::clBlack;
        canvas.TextOut(r.Left + box + 5, r.Top, CheckListBox1->ItemText(index));
        canvas.brush.style = pendrel::platform::BrushStyle::Solid;
      }));
  // The rectangle starts at 0, 0 because the canvas uses the paint box's own coordinates.
  PaintBox4->OnPaint = [this](pendrel::TFlickerFreePaintBox* box, TCanvas& canvas) {
    PaintBox4Paint(canvas, pendrel::TRect{0, 0, box->width(), box->height()});
  };
}

// Runs after BuildCommandControls, since it connects controls made there and looks up menu entries
// by the names given there. Controls built elsewhere, such as BitBtnOpt and Save1, must exist by
// then as well.
void RUR_S22_NewNew::WireCommands() {
  connect(BitBtnOpt, &QPushButton::clicked, this, [this] { BitBtnOptClick(); });
  connect(BitBtn19, &QPushButton::clicked, this, [this] { BitBtn19Click(); });
  // currentIndexChanged also fires when code changes the index. Where just the user's choice
  // should count, as for ComboBox12 or ComboBox7, activated is connected instead.
  connect(ComboBoxOrbRPO, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
          [this] { ComboBoxOrbRPOChange(); });
  connect(BitBtn18, &QPushButton::clicked, this, [this] { BitBtn18Click(); });
  connect(SpeedButton1OptimizeWave, &QToolButton::clicked, this,
          [this] { SpeedButton1OptimizeWaveClick(); });
  connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });

  connect(BitBtn24, &QPushButton::clicked, this, [this] { Popup(PopupMenu3); });
  // Pairs the entry's object name with its handler. A name that no entry has would make findChild
  // give null, and that entry would stay unconnected.
  const std::pair<const char*, void (RUR_S22_NewNew::*)()> cycles[] = {
      {"AnnualCycle1", &RUR_S22_NewNew::AnnualCycle1Click},
      {"PresidentialCycle1", &RUR_S22_NewNew::PresidentialCycle1Click},
      {"KitchenCycle34years1", &RUR_S22_NewNew::KitchenCycle34years1Click},
      {"JuglarCycle9years1", &RUR_S22_NewNew::JuglarCycle9years1Click},
      {"DecimalCycle10years1", &RUR_S22_NewNew::DecimalCycle10years1Click},
      {"DailyCycleforintraday1", &RUR_S22_NewNew::DailyCycleforintraday1Click},
      {"Other1", &RUR_S22_NewNew::Other1Click}};
  // The handler is copied into the lambda by name, because C++17 does not let a structured binding
  // be captured directly. The copy also outlives the local table.
  for (const auto& [name, handler] : cycles)
    connect(PopupMenu3->findChild<QAction*>(name), &QAction::triggered, this,
            [this, handler = handler] { (this->*handler)(); });
  connect(NumInp4, &QLineEdit::textChanged, this, [this] { NumInp4Change(); });
  connect(ComboBox12, QOverload<int>::of(&QComboBox::activated), this,
          [this] { ComboBox12Change(); });
  connect(ListBox3, &QListWidget::itemClicked, this, [this] { ListBox3Click(); });
  // Whether the Box can supply a committee is decided anew at each opening, because the Box and
  // its terms may have changed since the last time. The entry needs a Box of at least two terms.
  connect(BitBtn10, &QPushButton::clicked, this, [this] {
    RUR_S22NNN_SumNew3* box = CompositeBoxWindow.data();
    CompositeBox2->setEnabled(box != nullptr && box->Terms().size() > 1);
    Popup(PopupMenu4);
  });
  connect(CurrentComposite2, &QAction::triggered, this, [this] { CurrentComposite2Click(); });
  connect(CompositeBox2, &QAction::triggered, this, [this] { CompositeBox2Click(); });

  connect(SpeedButtonExel, &QToolButton::clicked, this, [this] { ExcelClick(); });
  connect(SpeedButton151, &QToolButton::clicked, this, [this] { Popup(PopupMenu2); });
  connect(CurrentComposite1, &QAction::triggered, this, [this] { SpeedButton15Click(); });
  connect(CompositeBox1, &QAction::triggered, this, [this] { CompositeBox1Click(); });
  connect(Save1, &QAction::triggered, this, [this] { Save1Click(); });
  connect(SaveasPDComponent1, &QAction::triggered, this, [this] { SaveasPDComponent1Click(); });
  connect(Readthesoptionsfromfile1, &QAction::triggered, this,
          [this] { Readthesoptionsfromfile1Click(); });
  connect(SpeedButtonHelp, &QToolButton::clicked, this, [this] { SpeedButtonHelpClick(); });
  connect(SpeedButton33, &QToolButton::clicked, this, [this] { SpeedButton33Click(); });
  connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
  connect(SpeedButtonColor, &QToolButton::clicked, this, [this] { SpeedButtonColorClick(); });
  connect(SpeedButtonColor1, &QToolButton::clicked, this, [this] { SpeedButtonColor1Click(); });
  connect(CheckListBox1, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { CheckListBox1Click(CheckListBox1->row(item)); });
  // The first click of the pair has already gone through CheckListBox1Click, which enabled or
  // disabled the button for this item.
  connect(CheckListBox1, &QListWidget::itemDoubleClicked, this, [this] {
    if (SpeedButtonColor1->isEnabled()) SpeedButtonColor1->click();
  });
  connect(ScrollBar1, &QScrollBar::valueChanged, this, [this] { ScrollBar1Change(); });
  connect(StringGrid1, &QTableWidget::cellClicked, this,
          [this](int row, int column) { StringGrid1Click(row, column); });
  connect(StringGrid1, &QTableWidget::cellDoubleClicked, this,
          [this](int row, int column) { StringGrid1DblClick(row, column); });
  connect(BitBtn20, &QPushButton::clicked, this, [this] { BitBtn20Click(); });
  connect(BitBtn26, &QPushButton::clicked, this, [this] { BitBtn26Click(); });
  connect(SpeedButtonOptParameters, &QToolButton::clicked, this,
          [this] { SpeedButtonOptParametersClick(); });
  connect(SpeedButtonAutoSelection, &QToolButton::clicked, this,
          [this] { SpeedButtonAutoSelectionClick(); });
  connect(SpeedButtonFlip, &QToolButton::clicked, this, [this] { SpeedButtonFlipClick(); });
  connect(SpeedButton18, &QToolButton::clicked, this, [this] { SpeedButton18Click(); });
  connect(BitBtn25, &QPushButton::clicked, this, [this] { BitBtn25Click(); });
  connect(ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });

  connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
  connect(BitBtn12CTX, &QPushButton::clicked, this, [this] { BitBtn12CTXClick(); });
  connect(BitBtn16, &QPushButton::clicked, this, [this] { BitBtn16Click(); });
  connect(BitBtn23, &QPushButton::clicked, this, [this] { BitBtn23Click(); });
  connect(ComboBox7, QOverload<int>::of(&QComboBox::activated), this,
          [this] { Recalculate(true); });
  connect(BitBtn14, &QPushButton::clicked, this, [this] { Recalculate(true); });
  connect(SpinEdit4, QOverload<int>::of(&QSpinBox::valueChanged), this,
          [this] { Recalculate(true); });
  // These four options change how the diagram is drawn and not what is calculated, so a repaint is
  // enough.
  for (QCheckBox* box : {CheckBox10, CheckBox11, CheckBox1, CheckBox8})
    connect(box, &QCheckBox::clicked, this, [this] { PaintBox1->update(); });
  connect(ComboBox11, QOverload<int>::of(&QComboBox::activated), this,
          [this] { ComboBox11Click(); });
  connect(ComboBox13, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
          [this] { ComboBox13Change(); });
  connect(BitBtn9, &QPushButton::clicked, this, [this] { BitBtn9Click(); });
  connect(SpeedButton17, &QToolButton::clicked, this, [this] { SpeedButton17Click(); });
  // Fires at each keystroke, which is why NumInp10Change reads the typed text. BitBtn21Click takes
  // the edit's Value instead.
  connect(NumInp10, &QLineEdit::textChanged, this, [this] { NumInp10Change(); });
  connect(BitBtn21, &QPushButton::clicked, this, [this] { BitBtn21Click(); });
  connect(ComboBox10, QOverload<int>::of(&QComboBox::activated), this,
          [this] { ComboBox10Change(); });
}

// ---- curve export and the alpha line

void RUR_S22_NewNew::ExcelClick() {
  // Exports the composite as pairs of time and value; without a model or a table the button does
  // nothing.
  if (model_ == nullptr || Dynamic() == nullptr) return;
  pendrel::TTimeSeriesExport series;
  series.mode = 1;
  // A pointer to the history's own time zone and no copy, so the table must stay alive while the
  // export uses it.
  series.zone = &Dynamic()->History().ViewTimeZone();
  pendrel::TDArray& curve = model_->CompositeCurve();
  // Cells count from 1. The smaller of the two limits keeps the loop inside both the model's cells
  // and the curve.
  const std::int32_t n = std::min(model_->Cells(), curve.Last());
  for (std::int32_t x = 1; x <= n; ++x) {
    const double v = curve.GetValue(x);
    // Missing cells are left out, so the file has gaps there and not a placeholder number.
    if (!pendrel::IsMissing(v)) series.pairs.emplace_back(Dynamic()->TimeOfBar(x), v);
  }
  pendrel::ShowSaveTimeSeries(std::move(series));
}

namespace {

// The composite's cells 1..N scaled onto 0..1 as a curve element.
std::unique_ptr<pendrel::TStrategyElement> CompositeElement(pendrel::TNewerCompositeModel& m,
                                                            const std::string& name) {
  pendrel::TFindDynamic* table = m.Table();
  if (table == nullptr) return nullptr;
  std::vector<float> values = pendrel::ScaledToUnit(m.CompositeCurve());
  // Makes the list exactly as long as the model's cells. With 500 cells and 480 values, 20 missing
  // values are appended; surplus values are cut off, and a negative cell count gives an empty
  // list.
  values.resize(static_cast<std::size_t>(std::max(m.Cells(), 0)),
                static_cast<float>(pendrel::kMissing));
  return std::make_unique<pendrel::TCurveElement>(
      *table, values, pendrel::LeftShort(name, pendrel::kStrategyNameMax), pendrel::kOwnScale);
}

}  // namespace

// The lambda tests the model again, because it runs when CreateStrategyElement asks for the
// element, which may be later than the test made here.
void RUR_S22_NewNew::SpeedButton15Click() {
  if (model_ == nullptr) return;
  pendrel::CreateStrategyElement(
      font(), "Composite",
      [this](const std::string& name) {
        return model_ != nullptr ? CompositeElement(*model_, name) : nullptr;
      },
      this);
}

// Adds the same element as SpeedButton15Click, but with the name, colour and style given by the
// caller instead of a dialog.
void RUR_S22_NewNew::AddCompositeCurveElement(const std::string& name, TColor colour, int style) {
  if (model_ == nullptr) return;
  pendrel::AddStrategyElement(CompositeElement(*model_, name), colour, style);
}

// Recalculates the composite with the alpha now in NumInp3. A click that arrives during a
// calculation is dropped, since pending messages can be handled in the middle of one and a second
// run must not nest in the first.
void RUR_S22_NewNew::BitBtn7Click() {
  if (model_ == nullptr || Dynamic() == nullptr || recalculating_ || model_->Calculating) return;
  {
    // Cleared on every way out: a flag left set keeps the main window's
    // real-time updates off.
    const pendrel::TBusyScope busy(pendrel::RunOptions().MainBusyFlag);
    const pendrel::TBusyScope running(recalculating_);
    // Stored before ReadOptions and CalculateComposite, so that the new alpha is already in the
    // settings when the calculation runs.
    pendrel::CompositeSettings().Alpha = NumInp3->Value();
    ReadOptions();
    model_->CalculateComposite();
    // The window's model is tested again after the wait, because it may be gone by then. The buy
    // and sell points come last, since they need the finished composite.
    WaitWhileBusy();
    ShowTargetText();
    if (model_ != nullptr) model_->ComputeBuySellPoints();
  }
  // Results and repaints come after the block, when both busy flags have been released.
  ShowResults();
  PaintBox1->update();
  PaintBox4->update();
  PaintBox2->update();
}

// The button shows "/" while checked and "-" while not, the same signs TermCaption puts between
// the names. Handling the pending messages lets the new sign appear before the recalculation
// begins.
void RUR_S22_NewNew::SpeedButton16Click() {
  SpeedButton16->setText(SpeedButton16->isChecked() ? "/" : "-");
  pendrel::ProcessPendingMessages();
  Recalculate(false);
}

// ---- option files, help and pictures

void RUR_S22_NewNew::Save1Click() {
  SaveOptions(DefaultOptionsPath());
}

void RUR_S22_NewNew::SaveasPDComponent1Click() {
  // Serves both as the dialog's starting folder and as the folder the component is saved in.
  const std::string folder = pendrel::ProgramFilePath("Ini");
  const std::optional<std::string> chosen =
      pendrel::platform::SaveFileDialog("", folder, "PD Component (Composite) (*.in1)");
  if (!chosen) return;
  // Components stay in the "Ini" folder whatever folder the dialog was in.
  std::filesystem::path name = std::filesystem::path(*chosen).filename();
  // A path that ends in a separator has an empty file name, and a lone dot or two dots name a
  // folder; none of them can become a component's name.
  if (name.empty() || name == "." || name == "..") return;
  // "abc.txt" and "abc" both become "abc.in1", the extension the reading dialog filters for.
  name.replace_extension(".in1");
  // The folder and the name are joined without a separator, so the code relies on ProgramFilePath
  // to end the folder with one.
  SaveOptions(folder + name.string());
}

void RUR_S22_NewNew::Readthesoptionsfromfile1Click() {
  const std::optional<std::string> chosen = pendrel::platform::OpenFileDialog(
      "", pendrel::ProgramFilePath("Ini"), "PD Component (Composite) (*.in1);;All files (*)");
  if (chosen) LoadOptions(*chosen);
}

void RUR_S22_NewNew::SpeedButtonHelpClick() {
  pendrel::ShowHtmlHelp(pendrel::ProgramFilePath("Help") + "pd_composite.htm", false, 1);
}

void RUR_S22_NewNew::SpeedButton33Click() {
  // The paint box's size is the picture size offered first, with a bitmap file as the first choice
  // of target.
  pendrel::TRect rect{0, 0, PaintBox1->width(), PaintBox1->height()};
  int target = pendrel::ptFile, format = pendrel::pfBmp;
  std::string file_name, header = "NO_HEADER";
  if (!pendrel::ExportPicture(pendrel::kAllPictureTargets, rect, true, target, file_name, header, 0,
                              format, 100, 100))
    return;
  // The diagram is drawn anew for the output's own rectangle and not copied from the screen.
  pendrel::DeliverPicture(target, rect, file_name,
                          [this](TCanvas& canvas, const pendrel::TRect& r) {
                            DrawCompositeDiagram(canvas, r, true, true, false);
                          });
}

void RUR_S22_NewNew::BitBtn5Click() {
  if (model_ == nullptr) return;
  // The legend gets the addresses of the model's three distributions, so they must stay valid for
  // as long as it reads them.
  pendrel::OpenColorLegend(PaintBox1, &model_->DiagramDistribution, &model_->UpZoneDistribution,
                           &model_->DownZoneDistribution);
}

// ---- colours and the curve list

void RUR_S22_NewNew::SpeedButtonColorClick() {
  RUR_S22NNN_SumNew3* box = CompositeBoxWindow.data();
  // The button edits the Box line as soon as the Box has a term, and otherwise the composite line.
  const int line = box != nullptr && !box->Terms().empty() ? kBoxLine : kCompositeLine;
  // Colour, width and title are edited as copies, so cancelling the dialog changes nothing.
  std::int32_t colour = static_cast<std::int32_t>(LineColors[static_cast<std::size_t>(line)]);
  std::int32_t width = LineWidths[static_cast<std::size_t>(line)];
  std::string title = pendrel::platform::FromQt(windowTitle());
  if (!pendrel::EditCurveStyle(colour, width, title, 255)) return;
  LineColors[static_cast<std::size_t>(line)] = static_cast<TColor>(colour);
  LineWidths[static_cast<std::size_t>(line)] = width;
  // From here on the accepted style is spread: to the colour shape, the form's line colour, the
  // window title, the serve panel's name and the curve list, and then to the other forms by a
  // message.
  Shape1->SetBrushColor(static_cast<TColor>(colour));
  SetLineColor(static_cast<TColor>(colour));
  setWindowTitle(pendrel::platform::ToQt(title));
  if (TServePanel* panel = ServePanel()) panel->NameLabel->setText(pendrel::platform::ToQt(title));
  CheckListBox1->viewport()->update();
  pendrel::BroadcastToForms(pendrel::kRepaintMessage, 0, 0);
}

void RUR_S22_NewNew::SpeedButtonColor1Click() {
  const int item = CheckListBox1->currentRow();
  // Items beyond kTargetLine have no colour or width to edit. CheckListBox1Click uses the same
  // limit to enable the button.
  if (item < 0 || item > kTargetLine) return;
  const auto k = static_cast<std::size_t>(item);
  std::int32_t colour = static_cast<std::int32_t>(LineColors[k]);
  std::int32_t width = LineWidths[k];
  if (!pendrel::EditLineWidthColor(colour, width)) return;
  LineColors[k] = static_cast<TColor>(colour);
  LineWidths[k] = width;
  Shape1->SetBrushColor(static_cast<TColor>(colour));
  CheckListBox1->viewport()->update();
  RepaintMainChart();
}

// Three items also control a panel of this window. The panel takes the check mark's state and is
// not flipped, so a click that leaves the mark unchanged leaves the panel unchanged too.
void RUR_S22_NewNew::CheckListBox1Click(int item) {
  RepaintMainChart();
  const bool on = CheckListBox1->Checked(item);
  if (item == kFastAccessLine) GroupBox5->setVisible(on);
  if (item == kFullSizeLine) GroupBox3->setVisible(on);
  if (item == kOptimizeLine) GroupBoxCompOpt->setVisible(on);
  SpeedButtonColor1->setEnabled(item >= 0 && item <= kTargetLine);
}

void RUR_S22_NewNew::ScrollBar1Change() {
  // Position 0 gives 1.0, 100 gives 155/255 or about 0.61, and the end at 200 about 0.22. An
  // existing Box follows, so that both windows look alike.
  const double opacity = (255 - ScrollBar1->value()) / 255.0;
  setWindowOpacity(opacity);
  if (RUR_S22NNN_SumNew3* box = CompositeBoxWindow.data()) box->setWindowOpacity(opacity);
}

// ---- 'Fast Access' and the Composite Box buttons

void RUR_S22_NewNew::StringGrid1Click(int row, int column) {
  // Row 0 and column 0 are headings and stand for no object.
  if (row < 1 || column < 1) return;
  {
    // With both boxes silenced, the pair causes one recalculation below and not one per box. Row
    // 3, column 5 selects item 2 of ComboBox1 and item 4 of ComboBox2.
    const QSignalBlocker quiet1(ComboBox1), quiet2(ComboBox2);
    ComboBox2->setCurrentIndex(column - 1);
    ComboBox1->setCurrentIndex(row - 1);
  }
  // The highlighted row and column are painted from the combo boxes, whose signals were blocked,
  // so the grid must be told to repaint.
  StringGrid1->viewport()->update();
  Recalculate(false);
}

void RUR_S22_NewNew::StringGrid1DblClick(int row, int column) {
  if (row < 1 || column < 1) return;
  // Selecting the cell first brings the model up to its pair, because the term is then made from
  // the model's objects and not from the grid.
  StringGrid1Click(row, column);
  SpeedButton4->click();
  // Repainted once more, so that a pair now in the Box shows its mark.
  StringGrid1->viewport()->update();
}

// Runs for each painted cell on or above the diagonal and walks through the Box's terms. A match
// needs the current coordinate kind and the two objects in either order; the harmonic is not
// compared, so a pair boxed under another harmonic is marked as well.
bool RUR_S22_NewNew::GridPairInBox(int row, int column) const {
  RUR_S22NNN_SumNew3* box = CompositeBoxWindow.data();
  if (box == nullptr || model_ == nullptr) return false;
  // An item index outside the box would give an empty QVariant, whose toInt is 0, and that could
  // be mistaken for an object with the number 0.
  if (column - 1 >= ComboBox2->count() || row - 1 >= ComboBox1->count()) return false;
  const int a = ComboBox2->itemData(column - 1).toInt();
  const int b = ComboBox1->itemData(row - 1).toInt();
  const std::int32_t kind = pendrel::NewerKindCode(ComboBox5->currentIndex());
  for (const auto& term : box->Terms())
    if (term->Zod == kind &&
        ((term->Obj1 == a && term->Obj2 == b) || (term->Obj1 == b && term->Obj2 == a)))
      return true;
  return false;
}

// SetChecked does not pass through the itemClicked connection, so the panel is hidden here by
// hand.
void RUR_S22_NewNew::BitBtn20Click() {
  CheckListBox1->SetChecked(kFastAccessLine, false);
  GroupBox5->hide();
}

void RUR_S22_NewNew::BitBtn26Click() {
  // The Box is made when needed and its pointer is read again afterwards; an open Box keeps its
  // window state.
  if (CompositeBoxWindow.isNull()) BitBtn1Click();
  if (RUR_S22NNN_SumNew3* box = CompositeBoxWindow.data()) box->OpenTermListClick();
}

void RUR_S22_NewNew::SpeedButtonOptParametersClick() {
  if (OptimizeWindow == nullptr) return;
  OptimizeWindow->move(QCursor::pos());
  // The window gets this window's profile and table before IntervalChanged is called, so that the
  // interval is worked out for the present data and not for that of an earlier opening.
  OptimizeWindow->Profile = Profile();
  OptimizeWindow->PerBarTable = Dynamic();
  OptimizeWindow->OKButton->setText("OK");
  OptimizeWindow->IntervalChanged();
  pendrel::platform::ExecModal(*OptimizeWindow);
}

void RUR_S22_NewNew::SpeedButtonAutoSelectionClick() {
  // setChecked does not emit clicked, so the handler that shows the report panel is called
  // directly before BitBtn3 is pressed.
  SpeedButton18->setChecked(true);
  SpeedButton18Click();
  BitBtn3->click();
}

void RUR_S22_NewNew::CompositeBox1Click() {
  if (RUR_S22NNN_SumNew3* box = CompositeBoxWindow.data()) box->StrategyElementClick();
}

// The Box holds a pointer to this same flip button, given to it by BitBtn1Click, so its sum is
// renewed along with this window's composite.
void RUR_S22_NewNew::SpeedButtonFlipClick() {
  Recalculate(false);
  if (RUR_S22NNN_SumNew3* box = CompositeBoxWindow.data()) box->RecalculateSum();
}

// ---- report panel

void RUR_S22_NewNew::SpeedButton18Click() {
  GroupBox10->setVisible(SpeedButton18->isChecked());
}

// The row is used directly as an index into ResultTerms, so the list and the vector must be filled
// in the same order. A row without a term is ignored. The click just sets the controls; the user
// starts any recalculation.
void RUR_S22_NewNew::ListBox1Click() {
  const int row = ListBox1->currentRow();
  if (row < 0 || row >= static_cast<int>(ResultTerms.size())) return;
  SelectTermOfBoxTerm(ResultTerms[static_cast<std::size_t>(row)].get());
}

void RUR_S22_NewNew::BitBtn25Click() {
  GroupBox10->hide();
  // Releases the toggle as well; otherwise the next press would uncheck it and the panel would
  // stay hidden.
  SpeedButton18->setChecked(false);
}

// ---- zones, target and buy/sell

void RUR_S22_NewNew::BitBtn6Click() {
  if (Dynamic() == nullptr) return;
  // Bars count from 1 up to Positions, so the work array has one element more than there are bars.
  pendrel::TTempArray work(Dynamic()->Positions() + 1);
  if (!pendrel::EditZigzagSettings(font(), pendrel::SharedZigzagSettings(), Dynamic(), &work))
    return;
  // The dialog edits the shared settings, and this window takes its own copy after they are
  // accepted. On cancel, the earlier copy stays and nothing is recalculated.
  Zigzag = pendrel::SharedZigzagSettings();
  Recalculate(true);
}

void RUR_S22_NewNew::BitBtn12CTXClick() {
  const auto& edit = pendrel::EventEditorHooks().EditSingleEvent;
  // The editor is an optional hook; while none is installed, the button does nothing.
  if (!edit) return;
  // Edited as a copy, so a cancelled dialog leaves the present context in force.
  pendrel::TEventDef def = ZoneContext;
  std::string name;
  if (!edit(def, name, 255, false)) return;
  ZoneContext = def;
  Recalculate(true);
}

void RUR_S22_NewNew::BitBtn16Click() {
  // The model's own empty event is preferred, and a default one stands in while there is no model.
  ZoneContext = model_ != nullptr ? model_->EmptyEvent : pendrel::TEventDef{};
  Recalculate(true);
}

void RUR_S22_NewNew::BitBtn23Click() {
  const std::optional<std::string> chosen =
      pendrel::platform::OpenFileDialog("", pendrel::ProgramFilePath(pendrel::kFundamentalsFolder),
                                        "Fundamentals (*.fnd_d);;All files (*)");
  // Tested after the dialog, and before the series is cleared, so that a cancelled choice keeps
  // the series loaded earlier.
  if (!chosen || Dynamic() == nullptr || model_ == nullptr) return;
  pendrel::TFindDynamic& table = *Dynamic();
  const pendrel::TOneFundamentalDisckret loaded(*chosen);
  const std::int32_t n = model_->Cells();
  // Starts from missing values, so nothing of an earlier file remains and bars without an entry
  // stay missing. With 500 cells the list has 600 places, numbered 0 to 599.
  Zones.FundamentalsSeries.assign(static_cast<std::size_t>(std::max(n, 0) + 100),
                                  pendrel::kMissing);
  const double first = table.TimeOfBar(1), last = table.TimeOfBar(n);
  for (std::int32_t k = 0; k < loaded.Count(); ++k) {
    const pendrel::TDoubleAndDouble& pair = loaded.Get(k);
    // Entries before the first or after the last bar are skipped; the nearest bar search would
    // otherwise pile them onto the ends.
    if (pair.X < first || pair.X > last) continue;
    // Several entries can have the same nearest bar; the one read last is then kept. The range
    // test that follows protects the write into the series.
    const std::int32_t x = table.NearestBarOfTime(pair.X);
    if (x < 0 || x >= static_cast<std::int32_t>(Zones.FundamentalsSeries.size())) continue;
    Zones.FundamentalsSeries[static_cast<std::size_t>(x)] = pair.Y;
  }
  Recalculate(true);
}

void RUR_S22_NewNew::BitBtn9Click() {
  // Without a table the dialog still opens, but with no history to work from.
  pendrel::TTime_Set* history = Dynamic() != nullptr ? &Dynamic()->History() : nullptr;
  if (pendrel::EditPriceIndex(TargetSettings, history)) {
    // No indicator kind of the price side has an astronomical period, so
    // every new target is detrended by 'Auto Adjust'.
    const int algorithm = pendrel::kAutoAdjustTarget;
    // The cursor is led to ComboBox8 just when its choice is about to change, to show the user
    // what was switched.
    if (algorithm != ComboBox8->currentIndex()) pendrel::AdvisorMoveCursor(BitBtn9, *ComboBox8);
    {
      // Silenced so that the switch itself starts nothing; the Recalculate(true) below covers the
      // new target and the new algorithm together.
      const QSignalBlocker quiet(ComboBox8);
      ComboBox8->setCurrentIndex(algorithm);
    }
    pendrel::ProcessPendingMessages();
    Recalculate(true);
  }
  // Runs after a cancelled dialog too.
  ShowTargetCaption();
}

void RUR_S22_NewNew::SpeedButton17Click() {
  if (model_ == nullptr) return;
  pendrel::ShowInfoPopup("Buy/Sell Prices", model_->TradesLog, font().family().toStdString());
}

// Follows the typing: the swing takes effect while the number is being entered, and a half-typed
// or out of range text falls back to the edit's value through TypedValue. The composite itself is
// not recalculated, just its buy and sell points.
void RUR_S22_NewNew::NumInp10Change() {
  if (model_ == nullptr) return;
  model_->Options.Swing = TypedValue(*NumInp10);
  model_->ComputeBuySellPoints();
  ShowResults();
  PaintBox2->update();
  PaintBox4->update();
}

void RUR_S22_NewNew::BitBtn21Click() {
  // The two numbers are taken over just while CheckBox4 is checked. Both paint boxes are repainted
  // in either case, so unchecking it shows at once.
  if (model_ != nullptr && CheckBox4->isChecked()) {
    model_->Options.Swing = NumInp10->Value();
    model_->Options.MinSpread = NumInp1->Value();
    model_->ComputeBuySellPoints();
    ShowResults();
  }
  PaintBox2->update();
  PaintBox4->update();
}

void RUR_S22_NewNew::ComboBox10Change() {
  if (model_ == nullptr) return;
  // An empty selection, -1, counts as the first interval. Just the correlation is computed again,
  // since the composite does not depend on this choice here.
  model_->Options.CorrelationInterval = std::max(ComboBox10->currentIndex(), 0);
  model_->ComputeCorrelation();
  ShowResults();
}

void RUR_S22_NewNew::ComboBox11Click() {
  // The number edit and its label belong to this one choice and are hidden for the others. The
  // method repaints but does not recalculate.
  const bool memory = ComboBox11->currentIndex() == pendrel::kDependingOnPeriod;
  Label31->setVisible(memory);
  NumInp8->setVisible(memory);
  PaintBox1->update();
}

void RUR_S22_NewNew::ComboBox13Change() {
  // Written to the shared composite settings and not to a field of this window; nothing is
  // repainted here.
  pendrel::CompositeSettings().EmphasisLevel = std::max(ComboBox13->currentIndex(), 0);
}

// ---- painting and messages

void RUR_S22_NewNew::PaintBox4Paint(TCanvas& canvas, const pendrel::TRect& rect) {
  pendrel::TFindDynamic* table = Dynamic();
  // At least one bar is needed, because the times of bar 1 and of the last bar give the ends of
  // the scale.
  if (table == nullptr || table->Positions() < 1) return;
  pendrel::DrawValueBar(canvas, rect, ViewStartMoment, ViewEndMoment, table->TimeOfBar(1),
                        table->TimeOfBar(table->Positions()));
}

// True means the message has been dealt with here; one this window does not know gets the base
// class's answer.
bool RUR_S22_NewNew::UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  switch (message) {
    case pendrel::kChartSelectionMessage:
      PaintBox1->update();
      PaintBox4->update();
      PaintBox2->update();
      return true;
    // Both messages concern PaintBox2 alone, while a changed chart selection above repaints three
    // boxes.
    case pendrel::kRepaintMessage:
    case kCompositePanelRepaintMessage:
      PaintBox2->update();
      return true;
    case pendrel::kCompositeTemplatesChanged:
      FillTemplateList();
      return true;
    case kCompositeSpectrumMessage:
      // Only "Calculate" asks for something; a marked frequency is kept by
      // the spectrum window alone.
      if (arg1 == 0 && SpectrumWindow != nullptr) {
        // The target is passed on just when the model has a series and its curve holds data over
        // its whole range. In the other cases the spectrum window gets null, keeps the curve it
        // showed and tells the user there is no target yet.
        pendrel::TDArray* target =
            model_ != nullptr && model_->HasSeries() ? &model_->TargetCurve() : nullptr;
        const bool calculated =
            target != nullptr && target->HasData(target->First(), target->Last());
        pendrel::CalculateCompositeSpectrum(*SpectrumWindow, calculated ? target : nullptr);
      }
      // The marker notifications with 1 and 2 end here as well and are not passed to the base
      // class.
      return true;
    case kIgnoredMessage1384:
      return true;
    default:
      return TPredictorForm::UserMessage(message, arg1, arg2);
  }
}
