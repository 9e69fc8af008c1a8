/*
 * Runs a modal editor over a caller's list of planetary lines: the user picks a line, recolours or
 * deletes it, and switches its single copies on or off. The edits go straight into the caller's
 * list, so closing the window has nothing to hand back. The price history is drawn once into the
 * Background image, and each paint lays the selected line over that image. The row of the line
 * list is the index into the caller's list, and the copy list, colour swatch and chart all follow
 * from it. Refilling a list blocks its signals, so the code that refills also has to update what
 * depends on the selection.
 */
#include "models/planetary/ui/lines_editor_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <string>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/ui/time_scale_drawing.h"
#include "foundation/math/angle_math.h"
#include "foundation/ui/named_controls.h"
#include "models/planetary/line_tables.h"
#include "models/planetary/planetary_lines.h"
#include "models/planetary/ui/lines_module_window.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/shape.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/ui/price_chart.h"

namespace platform = pendrel::platform;
using pendrel::TRect;

namespace {

// The picture in per cent: the chart to the right of the value-axis strip
// and above the time axis.
constexpr int kAxisLeft = static_cast<int>(pendrel::kLineChartValueAxisShare * 100);
constexpr int kAxisTop = static_cast<int>(100 - pendrel::kLineChartTimeAxisShare * 100);

// Maps a rectangle given in per cent of the box to the box's own coordinates, so the layout scales
// with the window.
TRect Part(const TRect& box, int left, int top, int right, int bottom) {
  TRect r;
  pendrel::MapRect(TRect{0, 0, 100, 100}, TRect{left, top, right, bottom}, box, r);
  return r;
}

}  // namespace

// Builds the controls only. Dynamic and Lines are read when the window is shown, so they have to
// be assigned between construction and showing.
TS_S37Edit::TS_S37Edit(QWidget* parent) : TAjustXYForm(parent) {
  setObjectName("S37Edit");
  setWindowTitle("Edit Planetary Lines");
  resize(760, 480);
  auto* grid = new QGridLayout(this);
  PaintBox1 = new pendrel::TLinesChartBox(this);
  PaintBox1->setObjectName("PaintBox1");
  PaintBox1->setCursor(Qt::ArrowCursor);
  PaintBox1->OnPaint = [this](platform::TCanvas& c, const TRect& r) { PaintBox1Paint(c, r); };
  // The chart spans both grid rows, while the line list and the copy panel share the right column.
  grid->addWidget(PaintBox1, 0, 0, 2, 1);
  grid->setColumnStretch(0, 1);

  auto* lines = new QVBoxLayout;
  Label2 = new QLabel("Planets Lines", this);
  Label2->setObjectName("Label2");
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName("ListBox1");
  auto* colour = new QHBoxLayout;
  Shape1 = new TShape(this);
  Shape1->setObjectName("Shape1");
  Shape1->setFixedSize(24, 24);
  BitBtn5 = pendrel::NewNamedButton(this, "BitBtn5", "Color");
  colour->addWidget(Shape1);
  colour->addWidget(BitBtn5);
  auto* buttons = new QHBoxLayout;
  BitBtn1 = pendrel::NewNamedButton(this, "BitBtn1", "Delete");
  BitBtn2 = pendrel::NewNamedButton(this, "BitBtn2", "Clear");
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  BitBtn4 = pendrel::NewNamedButton(this, "BitBtn4", "OK");
  lines->addWidget(Label2);
  lines->addWidget(ListBox1, 1);
  lines->addLayout(colour);
  lines->addLayout(buttons);
  lines->addWidget(BitBtn4);
  grid->addLayout(lines, 0, 1);

  Panel6 = new QWidget(this);
  Panel6->setObjectName("Panel6");
  auto* copies = new QVBoxLayout(Panel6);
  copies->setContentsMargins(0, 0, 0, 0);
  Label1 = new QLabel("Subharmonics", Panel6);
  Label1->setObjectName("Label1");
  CheckListBox1 = new TCheckListBox(Panel6);
  CheckListBox1->setObjectName("CheckListBox1");
  BitBtn3 = pendrel::NewNamedButton(Panel6, "BitBtn3", "Uncheck All");
  copies->addWidget(Label1);
  copies->addWidget(CheckListBox1, 1);
  copies->addWidget(BitBtn3);
  // Stays hidden until FillCopyList finds a planetary line selected, since other kinds of line
  // have no copy flags to show.
  Panel6->hide();
  grid->addWidget(Panel6, 1, 1);
  grid->setRowStretch(0, 1);
  grid->setRowStretch(1, 1);

  connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
  connect(CheckListBox1, &QListWidget::currentRowChanged, this,
          [this] { CheckListBox1ClickCheck(); });
  connect(CheckListBox1, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    // A check toggled on an item makes that item the selected copy.
    if (CheckListBox1->currentItem() != item) {
      // Without the block, moving the current row would run the check handler here and then again
      // just below.
      const QSignalBlocker block(CheckListBox1);
      CheckListBox1->setCurrentItem(item);
    }
    CheckListBox1ClickCheck();
  });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { close(); });
}

TS_S37Edit::~TS_S37Edit() = default;

void TS_S37Edit::showEvent(QShowEvent* event) {
  TAjustXYForm::showEvent(event);
  // Runs on every show, so a reopened window refills its list, selects the first line and redraws
  // the background.
  FormShow();
}

void TS_S37Edit::FormShow() {
  Label2->setText(platform::ToQt(platform::Cp1251(u8"Планетарные линии")));
  BitBtn1->setText(platform::ToQt(platform::Cp1251(u8"Удалить")));
  BitBtn2->setText(platform::ToQt(platform::Cp1251(u8"Очистка")));
  BitBtn5->setText(platform::ToQt(platform::Cp1251(u8"Цвет")));
  BitBtn4->setText("OK");
  Label1->setText(platform::ToQt(platform::Cp1251(u8"Субгармоники")));
  BitBtn3->setText("Uncheck All");
  FillLineList(0);
  RenderBackground();
}

void TS_S37Edit::closeEvent(QCloseEvent* event) {
  // A null Background also marks the chart as not rendered, which makes resizeEvent skip its
  // redraw until FormShow renders again.
  Background = QImage();
  TAjustXYForm::closeEvent(event);
}

void TS_S37Edit::resizeEvent(QResizeEvent* event) {
  TAjustXYForm::resizeEvent(event);
  if (!Background.isNull()) RenderBackground();
}

// Returns a pointer into the caller's list, or null with no list, no current row or a row past the
// end. Fetch it again after a deletion rather than keeping it.
pendrel::TLineAbstract* TS_S37Edit::Selected() const {
  const int row = ListBox1->currentRow();
  if (Lines == nullptr || row < 0 || row >= static_cast<int>(Lines->Count())) return nullptr;
  return &(*Lines)[static_cast<std::size_t>(row)];
}

// Rebuilds the captions and selects the given row, clamped to the list: index 5 with three lines
// selects row 2. An index of -1 selects nothing.
void TS_S37Edit::FillLineList(int index) {
  {
    const QSignalBlocker block(ListBox1);
    ListBox1->clear();
    if (Lines != nullptr)
      for (std::size_t i = 0; i < Lines->Count(); ++i)
        ListBox1->addItem(platform::ToQt((*Lines)[i].GetCaption()));
    if (ListBox1->count() > 0 && index != -1)
      ListBox1->setCurrentRow(std::clamp(index, 0, ListBox1->count() - 1));
  }
  // The signals were blocked above, so ListBox1Click did not run and its work is done by hand
  // here.
  FillCopyList();
  if (const pendrel::TLineAbstract* line = Selected()) Shape1->SetBrushColor(line->Color);
}

void TS_S37Edit::FillCopyList() {
  // Filling the checks would otherwise reach the itemChanged handler, which moves the current row
  // and writes the flags back while they are being read.
  const QSignalBlocker block(CheckListBox1);
  CheckListBox1->clear();
  const pendrel::TLineAbstract* line = Selected();
  if (line == nullptr) return;
  const auto* planets = dynamic_cast<const pendrel::TPlanetsLine*>(line);
  Panel6->setVisible(planets != nullptr);
  if (planets == nullptr) return;
  // Copies past the flag set cannot be switched, so the list stops there.
  const std::int64_t last =
      std::min<std::int64_t>(planets->LastCopy - planets->FirstCopy, pendrel::TFlagSet4096::kLast);
  // Rows count from zero whatever FirstCopy is, and the row is the flag's index. With FirstCopy -2
  // and LastCopy 3, last is 5 and rows 0 to 5 appear.
  for (std::int64_t j = 0; j <= last; ++j) {
    CheckListBox1->AddItem(std::to_string(j));
    CheckListBox1->SetChecked(static_cast<int>(j),
                              planets->EnabledCopies.Contains(static_cast<int>(j)));
  }
}

void TS_S37Edit::RenderBackground() {
  const QSize size = PaintBox1->size();
  // At least one pixel each way, because an image of zero size is null and would count as not
  // rendered.
  Background = QImage(std::max(size.width(), 1), std::max(size.height(), 1), QImage::Format_RGB32);
  platform::TCanvas canvas(&Background);
  const TRect box{0, 0, Background.width(), Background.height()};
  canvas.pen = platform::TPen{};
  canvas.brush = platform::TBrush{platform::clWhite, platform::BrushStyle::Solid};
  canvas.Rectangle(box.Left, box.Top, box.Right, box.Bottom);
  // Set before the test for a missing table, because PaintBox1Paint places the selected line in
  // this rectangle.
  ChartRect = Part(box, kAxisLeft, 0, 100, kAxisTop);
  const TRect time_axis = Part(box, kAxisLeft, kAxisTop, 100, 100);
  if (Dynamic == nullptr) return;
  const pendrel::TTime_Set& history = Dynamic->History();
  const double t1 = Dynamic->FirstMoment(), t2 = Dynamic->LastMoment();
  if (Dynamic->PriceBarsShown())
    pendrel::DrawBarsInTimeRange(history, canvas, ChartRect,
                                 history.Slots.NormalColour[pendrel::kClose],
                                 history.Slots.SelectColour[pendrel::kClose], t1, t2, 0);
  // Drawn after the bars, so the curves lie on top of them.
  pendrel::DrawFieldCurvesInTimeRange(history, canvas, ChartRect, history.ShownSlots,
                                      history.Slots.NormalColour, history.Slots.SelectColour,
                                      pendrel::kSlotLine, t1, t2, 0, t2);
  pendrel::DrawTimeScaleLabels(&history.TradeTime, canvas, time_axis, {}, false, nullptr, "Arial",
                               Dynamic->SeriesZoneHours(), t1, t2);
}

void TS_S37Edit::PaintBox1Paint(platform::TCanvas& canvas, const TRect& box) {
  // The layout may size the chart after the window's own resize.
  if (!Background.isNull() && Background.size() != PaintBox1->size()) RenderBackground();
  if (Background.isNull()) {
    canvas.pen = platform::TPen{};
    canvas.brush = platform::TBrush{platform::clWhite, platform::BrushStyle::Solid};
    canvas.FillRect(box.Left, box.Top, box.Right, box.Bottom);
  } else {
    canvas.Draw(0, 0, Background);
  }
  pendrel::TLineAbstract* line = Selected();
  if (line == nullptr) return;
  // The current copy row goes into the drawing colours, so a change of row needs a repaint even
  // when no flag changed. It is -1 when no copy is current.
  const pendrel::TLineColors colors{0x0000FF, 0xFF0000, 0xC0C0C0, CheckListBox1->currentRow()};
  line->DrawOnHistory(canvas, ChartRect, 0, colors);
}

void TS_S37Edit::ListBox1Click() {
  FillCopyList();
  // The refill left no current copy, so this call changes no flag and only asks for a repaint.
  CheckListBox1ClickCheck();
  if (const pendrel::TLineAbstract* line = Selected()) Shape1->SetBrushColor(line->Color);
}

// Copies the current row's check into the line's flag set rather than toggling it. A mere move to
// another row therefore writes back the value already there.
void TS_S37Edit::CheckListBox1ClickCheck() {
  auto* planets = dynamic_cast<pendrel::TPlanetsLine*>(Selected());
  const int row = CheckListBox1->currentRow();
  if (planets != nullptr && row >= 0 && row <= pendrel::TFlagSet4096::kLast) {
    if (CheckListBox1->Checked(row))
      planets->EnabledCopies.Include(row);
    else
      planets->EnabledCopies.Exclude(row);
  }
  PaintBox1->update();
}

void TS_S37Edit::BitBtn3Click() {
  auto* planets = dynamic_cast<pendrel::TPlanetsLine*>(Selected());
  if (planets == nullptr) return;
  planets->EnabledCopies.Clear();
  // Rereads the cleared flags into the checks, which also drops the current copy row.
  FillCopyList();
  PaintBox1->update();
}

void TS_S37Edit::BitBtn1Click() {
  const int row = ListBox1->currentRow();
  // Covers a missing list and an invalid row as well, so the deletion below has a valid index.
  if (Selected() == nullptr) return;
  Lines->Delete(static_cast<std::size_t>(row));
  // Selection returns to the first remaining line; when the last one is gone, Selected gives null
  // and the paint shows the background alone.
  FillLineList(0);
  PaintBox1->update();
}

void TS_S37Edit::BitBtn2Click() {
  if (Lines != nullptr) Lines->Clear();
  FillLineList(-1);
  PaintBox1->update();
}

void TS_S37Edit::BitBtn5Click() {
  pendrel::TLineAbstract* line = Selected();
  if (line == nullptr) return;
  const std::optional<platform::TColor> color = platform::ColorDialog(line->Color);
  // No colour comes back when the dialog is cancelled, and the line keeps its own.
  if (!color) return;
  line->Color = *color;
  Shape1->SetBrushColor(line->Color);
  PaintBox1->update();
}

namespace pendrel {

// Blocks until the window closes. The window borrows the table and the list, and both are set
// before ExecModal because showing it already reads them.
void RunLinesEditor(const QFont& font, TFindDynamic& dynamic, TLineList& lines) {
  TS_S37Edit window;
  window.setFont(font);
  window.Dynamic = &dynamic;
  window.Lines = &lines;
  platform::ExecModal(window);
}

}  // namespace pendrel
