/*
 * Lets the user choose which bar and which price field stand for each end of a price move, and
 * draws the choice on a fixed sample line. ShowPricePointsDialog copies the program options into
 * list rows, runs the dialog and copies the rows back on OK. While it runs, a changed row repaints
 * the paint box, whose handler reads the lists again, so the drawing keeps no state of its own.
 * The drawing function takes plain arguments and knows nothing of the dialog.
 */
#include "event_stats/ui/price_points_dialog.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>

#include "foundation/drawing/canvas_drawing.h"
#include "foundation/math/angle_math.h"
#include "foundation/program/program_flags.h"
#include "foundation/ui/dialog_parts.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/window_sizes.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"
#include "price/ui/form_parts.h"
#include "shell/ui/dialog_hooks.h"

namespace {

// Rows 0, 1 and 2 stand for the option values -1, 0 and 1. PaintBox1Paint compares the selected
// text with the first and last entry, so a new order must be carried through there and in
// ShowPricePointsDialog.
const char* const kBarItems[] = {"Nearest  LEFT Price", "Nearest Price", "Nearest RIGHT Price"};
// The row number itself is stored as the field option, so reordering these would change the
// meaning of values already stored.
const char* const kFieldItems[] = {"Close", "Open", "High", "Low"};

// The list is made just tall enough for its items. It needs at least one, as the height is taken
// from row 0.
QListWidget* NewList(QWidget* parent, const char* name, const char* const* items, int count) {
  auto* list = new QListWidget(parent);
  list->setObjectName(name);
  for (int i = 0; i < count; ++i) list->addItem(items[i]);
  // For 3 items with rows 17 high and a frame of 1 this gives 17 * 3 + 2 + 2 = 55.
  list->setFixedHeight(list->sizeHintForRow(0) * count + 2 * list->frameWidth() + 2);
  return list;
}

QLabel* NewCaption(QWidget* parent, const char* name, const char* text, const char* color) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  QFont f = label->font();
  f.setBold(true);
  label->setFont(f);
  label->setStyleSheet(QString("color: %1").arg(color));
  return label;
}

// The text of a list's selection; empty without one.
std::string SelectedText(const QListWidget& list) {
  const QListWidgetItem* item = list.currentItem();
  return item != nullptr && list.currentRow() >= 0 ? pendrel::platform::FromQt(item->text())
                                                   : std::string();
}

// Selects item `row`, or nothing when the list has no such item.
void SelectRow(QListWidget& list, int row) {
  // An option outside the list's range ends up as no selection. Since OK writes back only lists
  // with a selection, such a value stays unchanged unless the user picks a row.
  if (row >= 0 && row < list.count())
    list.setCurrentRow(row);
  else
    list.setCurrentRow(-1);
}

}  // namespace

TDD_Involved_Prices::TDD_Involved_Prices(QWidget* parent) : TQoraFontForm(parent, Qt::Dialog) {
  setObjectName("DD_Involved_Prices");
  setWindowTitle("Algorithm to calculate price points");
  auto* grid = new QGridLayout(this);
  auto* top = new QLabel("Used in Easy Expert and Efficiency Test", this);
  top->setObjectName("Panel1");
  top->setAlignment(Qt::AlignCenter);
  top->setFrameShape(QFrame::Panel);
  grid->addWidget(top, 0, 0, 1, 2);
  Label1 = NewCaption(this, "Label1", "Left Price", "blue");
  Label2 = NewCaption(this, "Label2", "Right Price", "red");
  ListBox1 = NewList(this, "ListBox1", kBarItems, 3);
  ListBox3 = NewList(this, "ListBox3", kFieldItems, 4);
  ListBox2 = NewList(this, "ListBox2", kBarItems, 3);
  ListBox4 = NewList(this, "ListBox4", kFieldItems, 4);
  auto* left = new QHBoxLayout;
  left->addWidget(ListBox1, 3);
  left->addWidget(ListBox3, 1);
  auto* right = new QHBoxLayout;
  right->addWidget(ListBox2, 3);
  right->addWidget(ListBox4, 1);
  grid->addWidget(Label1, 1, 0);
  grid->addLayout(left, 2, 0);
  grid->addWidget(Label2, 1, 1);
  grid->addLayout(right, 2, 1);
  PaintBox1 = new pendrel::TFlickerFreePaintBox(this);
  PaintBox1->setObjectName("PaintBox1");
  PaintBox1->setMinimumSize(360, 200);
  // Capturing this is sound because the paint box is a child of the dialog and goes with it.
  PaintBox1->OnPaint = [this](pendrel::TFlickerFreePaintBox*, pendrel::platform::TCanvas& canvas) {
    PaintBox1Paint(canvas);
  };
  grid->addWidget(PaintBox1, 3, 0, 1, 2);
  BitBtn1 = pendrel::NewNamedButton(this, "BitBtn1", "OK");
  BitBtn2 = pendrel::NewNamedButton(this, "BitBtn2", "Cancel");
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(BitBtn1);
  row->addWidget(BitBtn2);
  grid->addLayout(row, 4, 0, 1, 2);
  connect(BitBtn1, &QPushButton::clicked, this,
          [this] { pendrel::FinishModal(*this, pendrel::platform::mrOk); });
  connect(BitBtn2, &QPushButton::clicked, this,
          [this] { pendrel::FinishModal(*this, pendrel::platform::mrCancel); });
  // Any change of row repaints the illustration, also the changes made while the options are
  // loaded.
  for (QListWidget* list : {ListBox1, ListBox2, ListBox3, ListBox4})
    connect(list, &QListWidget::currentRowChanged, PaintBox1, [this] { PaintBox1->update(); });
  resize(sizeHint());
}

void TDD_Involved_Prices::PaintBox1Paint(pendrel::platform::TCanvas& canvas) {
  const pendrel::TRect box{0, 0, PaintBox1->width(), PaintBox1->height()};
  const std::string left = SelectedText(*ListBox1);
  const std::string right = SelectedText(*ListBox2);
  // Without a selection the left side counts as nearest left, while the right side counts as not
  // nearest right.
  pendrel::DrawPricePointsIllustration(canvas, box, left.empty() || left == kBarItems[0],
                                       right == kBarItems[2], SelectedText(*ListBox3),
                                       SelectedText(*ListBox4));
}

namespace pendrel {

void DrawPricePointsIllustration(platform::TCanvas& canvas, const TRect& box,
                                 bool left_nearest_left, bool right_nearest_right,
                                 const std::string& left_field, const std::string& right_field) {
  canvas.brush.style = platform::BrushStyle::Solid;
  canvas.brush.color = platform::clWhite;
  canvas.FillRect(box.Left, box.Top, box.Right, box.Bottom);
  TRect r;
  // The plot keeps a margin of a tenth on each side: a box of 360 by 200 gives about 36, 20 to
  // 324, 180.
  MapRect(TRect{0, 0, 100, 100}, TRect{10, 10, 90, 90}, box, r);
  canvas.brush.color = 0x85FEFF;
  canvas.FillRect(r.Left, r.Top, r.Right, r.Bottom);

  // The index is the x position, 0 to 5. The value scale runs to 7, so the highest point, 5.9,
  // leaves room for a label above it.
  const double values[6] = {3, 4, 2, 1, 2.8, 5.9};
  auto x_of = [&](double x) { return ValueToPixel(r.Left, r.Right, 0, 5, x); };
  // Bottom is given before Top because pixel rows grow downwards while values must grow upwards.
  auto y_of = [&](double v) { return ValueToPixel(r.Bottom, r.Top, 0, 7, v); };
  // A fresh pen drops whatever settings earlier drawing left on the canvas.
  canvas.pen = platform::TPen{};
  canvas.pen.color = platform::clBlack;
  canvas.pen.width = 2;
  canvas.MoveTo(x_of(0), y_of(values[0]));
  for (int i = 1; i < 6; ++i) canvas.LineTo(x_of(i), y_of(values[i]));
  canvas.pen.width = 1;
  canvas.pen.color = platform::clRed;
  canvas.brush.color = platform::clRed;
  // Point 0 only starts the line and gets no dot, as no choice can lead to it.
  for (int i = 1; i < 6; ++i) {
    const int x = x_of(i);
    const int y = y_of(values[i]);
    canvas.Ellipse(x - 5, y - 5, x + 5, y + 5);
  }

  // The begin and the end moment.
  canvas.pen.color = platform::clBlue;
  // The begin moment 1.7 lies between points 1 and 2: point 1 is the nearest on the left, point 2
  // the nearest overall and also the nearest on the right. That is why one flag is enough for this
  // side.
  canvas.MoveTo(x_of(1.7), r.Top);
  canvas.LineTo(x_of(1.7), r.Bottom);
  canvas.pen.color = platform::clRed;
  // The end moment 4.3 mirrors this: point 4 is nearest overall and on the left, point 5 the
  // nearest on the right.
  canvas.MoveTo(x_of(4.3), r.Top);
  canvas.LineTo(x_of(4.3), r.Bottom);

  // These indices depend on the two moments above; moving a moment past a point or past the middle
  // between two points calls for other indices.
  const int left = left_nearest_left ? 1 : 2;
  const int right = right_nearest_right ? 5 : 4;
  const int x1 = x_of(left);
  const int y1 = y_of(values[left]);
  const int x2 = x_of(right);
  const int y2 = y_of(values[right]);
  canvas.pen.color = platform::clBlack;
  DrawArrow(canvas, x1, y1, x2, y2, 0.2, 12);

  // A clear brush keeps the labels from painting a background over the line and dots.
  canvas.brush.style = platform::BrushStyle::Clear;
  canvas.font.bold = true;
  // Measured after bold is set, so the height fits the font used. The extra 5 equals the radius of
  // a dot and lifts the label clear of it.
  const int above = canvas.TextHeight("Y") + 5;
  canvas.TextOut(x1 - 15, y1 - above, left_field);
  canvas.TextOut(x2 - 15, y2 - above, right_field);
}

void ShowPricePointsDialog(bool FixedToClose) {
  TDD_Involved_Prices dialog;
  const ProgramFlags::MainWindowFont& main_font = Program().MainFont;
  // Without a configured name the dialog keeps its own font, and a size of 0 or less leaves the
  // default point size.
  if (!main_font.Name.empty()) {
    QFont f(QString::fromStdString(main_font.Name));
    if (main_font.Size > 0) f.setPointSize(main_font.Size);
    f.setBold(main_font.Bold);
    dialog.setFont(f);
  }
  ProgramFlags& p = Program();
  // Shifts the option to a row: -1 becomes row 0, 0 row 1 and 1 row 2. The write-back below
  // subtracts the same 1.
  SelectRow(*dialog.ListBox1, p.GetInvolvedPrices_TBeg + 1);
  SelectRow(*dialog.ListBox2, p.GetInvolvedPrices_TEnd + 1);
  if (FixedToClose) {
    for (QListWidget* list : {dialog.ListBox3, dialog.ListBox4}) {
      // Row 0 is "Close", so the labels in the illustration also read Close in this mode.
      list->setCurrentRow(0);
      list->setEnabled(false);
    }
  } else {
    SelectRow(*dialog.ListBox3, p.GetInvolvedPrices_TBeg_Index);
    SelectRow(*dialog.ListBox4, p.GetInvolvedPrices_TEnd_Index);
  }
  // Anything but OK leaves the four options as they were.
  if (platform::ExecModal(dialog) != platform::mrOk) return;
  if (dialog.ListBox1->currentRow() >= 0)
    p.GetInvolvedPrices_TBeg = dialog.ListBox1->currentRow() - 1;
  if (dialog.ListBox2->currentRow() >= 0)
    p.GetInvolvedPrices_TEnd = dialog.ListBox2->currentRow() - 1;
  // The field lists were forced to row 0 in this mode; going on would overwrite the stored field
  // options with Close.
  if (FixedToClose) return;
  if (dialog.ListBox3->currentRow() >= 0)
    p.GetInvolvedPrices_TBeg_Index = dialog.ListBox3->currentRow();
  if (dialog.ListBox4->currentRow() >= 0)
    p.GetInvolvedPrices_TEnd_Index = dialog.ListBox4->currentRow();
}

void RegisterPricePointsDialog() {
  // Opened through this hook, the dialog leaves the field lists free to choose.
  ShellDialogs().ShowPricePointsDialog = [] { ShowPricePointsDialog(false); };
}

}  // namespace pendrel
