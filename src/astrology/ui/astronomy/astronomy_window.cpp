/*
 * Shows a table of astronomical values for the chosen objects and, below it, a diagram of how one
 * selected cell changes over an interval. State holds the table cells, the interval ends, the
 * computed series and the visible range of steps, and the handlers work on it before repainting.
 * FillTable refreshes the cells, the selection names the series, BitBtn4Click computes it and
 * DrawSeriesDiagram draws it. Painting also sets the plot rectangles that the mouse handlers use
 * to turn pixels back into steps. Long computations pump events, so Busy keeps other handlers from
 * changing the state under them.
 */
#include "astrology/ui/astronomy/astronomy_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRubberBand>
#include <QSplitter>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "astro_events/per_bar/chart_selection.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/ui/object_set_dialog.h"
#include "astro_kernel/time/date_time_text.h"
#include "astro_kernel/ui/time_scale_drawing.h"
#include "astrology/astronomy/daily_table_file.h"
#include "foundation/drawing/degree_axes.h"
#include "foundation/drawing/value_axes.h"
#include "foundation/files/program_files.h"
#include "foundation/math/angle_math.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/glyph_text.h"
#include "foundation/time/calendar.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/named_controls.h"
#include "foundation/ui/picture_dialog.h"
#include "foundation/ui/picture_files.h"
#include "foundation/ui/progress_windows.h"
#include "foundation/ui/table_output.h"
#include "foundation/ui/text_printing.h"
#include "platform/dialogs.h"
#include "platform/glyph_font.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"
#include "shell/ui/dialog_hooks.h"

using pendrel::TRect;
using pendrel::platform::Cp1251;
using pendrel::platform::FromQt;
using pendrel::platform::RGBColor;
using pendrel::platform::TColor;
using pendrel::platform::ToQt;

namespace {

constexpr char kClassName[] = "TWW_Astron";
// Stored in DragStart's x to mean that no drag is running. It lies far outside the coordinates of
// the diagram, so a real press cannot be mistaken for it.
constexpr int kNoDrag = -10000;
// Least widths in pixels, with the name column first and then the value columns. FitColumnsToCells
// widens a column beyond these when its text needs it but does not go below them.
constexpr int kColumnWidths[pendrel::kAstronomyColumns + 1] = {36, 131, 78, 81, 83, 96, 86, 76, 79};
constexpr int kStatusWidths[3] = {320, 150, 120};
constexpr int kMostPictureSide = 2000;
// The codes of a cell, as the glyph table reads them.
constexpr int kCodesRole = Qt::UserRole + 1;

constexpr TColor kRetroShade = RGBColor(214, 213, 255);
constexpr TColor kOutShade = RGBColor(255, 201, 199);
constexpr TColor kRed = RGBColor(255, 0, 0);
constexpr TColor kBlue = RGBColor(0, 0, 255);
constexpr TColor kZeroLine = RGBColor(0, 128, 128);

// The literal takes the same way to the screen as the program's own texts, through code page 1251,
// so its characters have to exist in that code page.
QString Russian(std::u8string_view text) {
  return ToQt(Cp1251(text));
}

QToolButton* ToolButton(QWidget* parent, const char* name, const char* text, const char* hint) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setText(text);
  button->setToolTip(hint);
  button->setAutoRaise(true);
  return button;
}

using pendrel::NewNamedButton;

}  // namespace

namespace pendrel {

// Draws the stored glyph codes instead of the item's display text. Row 0 and column 0 are painted
// in the button colour and never as selected. The bold font of the selected cell and the inset of
// 3 pixels are what FitColumnsToCells allows for, so a change here has to be made there as well.
void TAstronomyCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
  const bool selected =
      (option.state & QStyle::State_Selected) != 0 && index.row() > 0 && index.column() > 0;
  const bool fixed = index.row() == 0 || index.column() == 0;
  painter->save();
  painter->fillRect(option.rect, selected ? QColor(255, 255, 0)
                                 : fixed  ? option.palette.button().color()
                                          : QColor(255, 255, 255));
  QFont font = option.font;
  font.setBold(selected);
  painter->setPen(Qt::black);
  const std::string codes = index.data(kCodesRole).toByteArray().toStdString();
  platform::DrawGlyphText(*painter, font, QPointF(option.rect.left() + 3, option.rect.top() + 1),
                          codes);
  painter->restore();
}

void RegisterAstronomyWindow() {
  RegisterWindowClass(kClassName, [](QWidget* parent) { return new TWW_Astron(parent); });
}

}  // namespace pendrel

// Builds the table, diagram, series group and status bar, then starts the timers that keep the
// buttons' enabled state current. Nothing is computed here: the table is first filled when the
// window is shown. Because the window deletes itself on closing, it has to be created with new,
// and pointers to it end with the close.
TWW_Astron::TWW_Astron(QWidget* parent)
    : TAjustYForm(parent, Qt::Window | Qt::WindowStaysOnTopHint),
      State(std::make_unique<pendrel::TAstronomyState>()) {
  setObjectName("WW_Astron");
  setWindowTitle("Astronomy");
  setAttribute(Qt::WA_DeleteOnClose);
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(2, 2, 2, 2);
  auto* splitter = new QSplitter(Qt::Vertical, this);
  splitter->setObjectName("Splitter1");
  splitter->setStyleSheet("QSplitter::handle { background: yellow; }");
  splitter->setHandleWidth(4);
  root->addWidget(splitter, 1);

  auto* top = new QWidget(splitter);
  auto* top_layout = new QHBoxLayout(top);
  top_layout->setContentsMargins(0, 0, 0, 0);
  BitBtn1 = NewNamedButton(top, "BitBtn1", "T");
  BitBtn1->setToolTip("Table");
  BitBtn1->setFixedSize(22, 22);
  top_layout->addWidget(BitBtn1, 0, Qt::AlignTop);
  BuildTable();
  top_layout->addWidget(StringGrid1, 1);

  auto* bottom = new QWidget(splitter);
  auto* bottom_layout = new QHBoxLayout(bottom);
  bottom_layout->setContentsMargins(0, 0, 0, 0);
  auto* diagram = new QVBoxLayout;
  BuildToolBar();
  diagram->addWidget(ToolBar1);
  PaintBox1 = new pendrel::TFlickerFreePaintBox(bottom);
  PaintBox1->setObjectName("PaintBox1");
  PaintBox1->setCursor(Qt::CrossCursor);
  // Without tracking, Qt reports moves only while a button is held, and the readout in the status
  // bar would not follow a free pointer.
  PaintBox1->setMouseTracking(true);
  PaintBox1->setMinimumHeight(160);
  PaintBox1->OnMouseDown = [this](auto*, const auto& m) { MouseDown(m.X, m.Y); };
  PaintBox1->OnMouseMove = [this](auto*, const auto& m) {
    MouseMove(m.X, m.Y, (m.Buttons & (Qt::LeftButton | Qt::RightButton)) != 0);
  };
  PaintBox1->OnMouseUp = [this](auto*, const auto& m) { MouseUp(m.X, m.Y); };
  PaintBox1->OnPaint = [this](pendrel::TFlickerFreePaintBox* box, pendrel::platform::TCanvas& c) {
    // The white ground is painted here because DrawSeriesDiagram returns at once when there is no
    // series and would leave the box unpainted.
    c.brush = {pendrel::platform::clWhite, pendrel::platform::BrushStyle::Solid};
    c.FillRect(0, 0, box->width(), box->height());
    DrawSeriesDiagram(c, TRect{0, 0, box->width(), box->height()});
  };
  diagram->addWidget(PaintBox1, 1);
  bottom_layout->addLayout(diagram, 1);
  BuildSeriesGroup();
  bottom_layout->addWidget(GroupBox1);
  splitter->setStretchFactor(0, 1);
  splitter->setStretchFactor(1, 2);
  splitter->setSizes({230, 330});
  BuildStatusBar();
  root->addWidget(StatusBar1);
  // As a child of the paint box the band shares its coordinates, so mouse positions can be used as
  // its geometry without conversion.
  rubber_band_ = new QRubberBand(QRubberBand::Rectangle, PaintBox1);

  Timer1 = new pendrel::platform::TTimer(this);
  Timer1->SetInterval(kTimerMs);
  Timer1->OnTimer = [this] { Timer1Timer(); };
  Timer1->SetEnabled(true);
  Timer2 = new pendrel::platform::TTimer(this);
  Timer2->SetInterval(kTimerMs);
  Timer2->OnTimer = [this] { Timer2Timer(); };
  Timer2->SetEnabled(true);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  resize(880, 600);
}

TWW_Astron::~TWW_Astron() = default;

void TWW_Astron::BuildTable() {
  StringGrid1 = new QTableWidget(this);
  StringGrid1->setObjectName("StringGrid1");
  StringGrid1->setColumnCount(pendrel::kAstronomyColumns + 1);
  StringGrid1->horizontalHeader()->hide();
  StringGrid1->verticalHeader()->hide();
  StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  StringGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid1->setItemDelegate(new pendrel::TAstronomyCellDelegate(StringGrid1));
  StringGrid1->setFont(pendrel::platform::GlyphControlFont(StringGrid1->font()));
  for (int c = 0; c <= pendrel::kAstronomyColumns; ++c)
    StringGrid1->setColumnWidth(c, kColumnWidths[c]);
  StringGrid1->verticalHeader()->setDefaultSectionSize(20);
  connect(StringGrid1, &QTableWidget::currentCellChanged, this, [this](int row, int col, int, int) {
    // The header row and the name column are fixed: the chosen cell is a
    // value cell.
    if (StringGrid1->rowCount() > 1 && (row < 1 || col < 1)) {
      // Moving the current cell raises this signal again, and that nested call updates the panels,
      // hence the return. A click on row 0, column 3 ends on row 1, column 3. With just a header
      // row there is no value cell to move to, which the row count test covers.
      StringGrid1->setCurrentCell(std::max(row, 1), std::max(col, 1));
      return;
    }
    UpdatePanels();
  });
  connect(StringGrid1, &QTableWidget::cellDoubleClicked, this,
          [this](int, int) { StringGrid1DblClick(); });
}

void TWW_Astron::BuildToolBar() {
  ToolBar1 = new QFrame(this);
  ToolBar1->setObjectName("ToolBar1");
  auto* bar = new QHBoxLayout(ToolBar1);
  bar->setContentsMargins(0, 0, 0, 0);
  bar->setSpacing(1);
  SpeedButton5 = ToolButton(ToolBar1, "SpeedButton5", "\xE2\x86\x94", "Move");
  SpeedButton6 = ToolButton(ToolBar1, "SpeedButton6", "\xE2\x8A\x95", "Zoom");
  for (QToolButton* b : {SpeedButton5, SpeedButton6}) {
    b->setCheckable(true);
    // Qt makes auto-exclusive buttons of one parent switch each other off, so Move and Zoom act as
    // a pair of radio buttons. The other buttons of the bar do not set this and stay plain push
    // buttons.
    b->setAutoExclusive(true);
  }
  SpeedButton6->setChecked(true);
  SpeedButton8 = ToolButton(ToolBar1, "SpeedButton8", "[ ]", "Whole range");
  SpeedButton7 = ToolButton(ToolBar1, "SpeedButton7", "< >", "Wider");
  SpeedButton9 = ToolButton(ToolBar1, "SpeedButton9", "> <", "Narrower");
  SpeedButton10 = ToolButton(ToolBar1, "SpeedButton10", ">>", "Later");
  SpeedButton11 = ToolButton(ToolBar1, "SpeedButton11", "<<", "Earlier");
  SpeedButton1 = ToolButton(ToolBar1, "SpeedButton1", "Pic", "Save as picture");
  SpeedButton3 = ToolButton(ToolBar1, "SpeedButton3", "DAT", "Save as text file");
  for (QToolButton* b : {SpeedButton5, SpeedButton6, SpeedButton8, SpeedButton7, SpeedButton9,
                         SpeedButton10, SpeedButton11, SpeedButton1, SpeedButton3})
    bar->addWidget(b);
  bar->addStretch(1);
  // The inner handler outlives this function, so it captures the kind by value; a reference would
  // dangle by the time of the click.
  const auto zoom = [this](QToolButton* b, pendrel::SeriesZoom kind) {
    connect(b, &QToolButton::clicked, this, [this, kind] { Zoom(kind); });
  };
  zoom(SpeedButton8, pendrel::SeriesZoom::Whole);
  zoom(SpeedButton7, pendrel::SeriesZoom::Wider);
  zoom(SpeedButton9, pendrel::SeriesZoom::Narrower);
  zoom(SpeedButton10, pendrel::SeriesZoom::Later);
  zoom(SpeedButton11, pendrel::SeriesZoom::Earlier);
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
}

void TWW_Astron::BuildSeriesGroup() {
  GroupBox1 = new QGroupBox(Russian(u8"Динамика для "), this);
  GroupBox1->setObjectName("GroupBox1");
  GroupBox1->setFixedWidth(170);
  auto* layout = new QVBoxLayout(GroupBox1);
  Panel7 = new QLabel(GroupBox1);
  Panel7->setObjectName("Panel7");
  Panel7->setAutoFillBackground(true);
  Panel7->setStyleSheet("QLabel { background: yellow; }");
  Panel7->setAlignment(Qt::AlignCenter);
  Panel7->setMinimumHeight(22);
  layout->addWidget(Panel7);
  BitBtn2 = NewNamedButton(GroupBox1, "BitBtn2", Russian(u8"T Мин."));
  BitBtn3 = NewNamedButton(GroupBox1, "BitBtn3", Russian(u8"T Макс."));
  layout->addWidget(BitBtn2);
  layout->addWidget(BitBtn3);
  Panel2 = new QLabel(GroupBox1);
  Panel2->setObjectName("Panel2");
  Panel2->setFrameShape(QFrame::StyledPanel);
  Panel2->setWordWrap(true);
  layout->addWidget(Panel2);
  BitBtn7 = NewNamedButton(GroupBox1, "BitBtn7", "");
  BitBtn7->setToolTip("Objects");
  layout->addWidget(BitBtn7);
  BitBtn4 = NewNamedButton(GroupBox1, "BitBtn4", Russian(u8"Вычислить"));
  layout->addWidget(BitBtn4);
  CheckBox1 = new QCheckBox("Retro/Out of border", GroupBox1);
  CheckBox1->setObjectName("CheckBox1");
  CheckBox1->setChecked(true);
  layout->addWidget(CheckBox1);
  layout->addStretch(1);
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
  // The shading is chosen while painting from intervals already in the state, so a repaint is
  // enough and the series need not be computed again.
  connect(CheckBox1, &QCheckBox::clicked, this, [this] { PaintBox1->update(); });
}

void TWW_Astron::BuildStatusBar() {
  StatusBar1 = new QFrame(this);
  StatusBar1->setObjectName("StatusBar1");
  auto* bar = new QHBoxLayout(StatusBar1);
  bar->setContentsMargins(0, 0, 0, 0);
  // Addresses of the label members, in the order of kStatusWidths, so that one loop can create the
  // labels and store them.
  QLabel** panels[3] = {&StatusPanel0, &StatusPanel1, &StatusPanel2};
  for (int i = 0; i < 3; ++i) {
    auto* panel = new QLabel(StatusBar1);
    panel->setObjectName(QString("StatusPanel%1").arg(i));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFixedWidth(kStatusWidths[i]);
    bar->addWidget(panel);
    *panels[i] = panel;
  }
  bar->addStretch(1);
}

// Has to run before the first show if the first filling of the table is to use the bar table's
// history. Without a bar table FillTable passes a null history.
void TWW_Astron::TakeHandOver(const pendrel::TWindowHandOver& hand_over) {
  table_ = hand_over.Links.BarTable;
  setFont(hand_over.Font);
}

// The selection message counts as handled even when the window is hidden or busy, but the table is
// then left as it is. Refilling during a computation would rewrite the state that the computation
// is working on.
bool TWW_Astron::UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  if (message == pendrel::kChartSelectionMessage) {
    if (isVisible() && !Busy) {
      FillTable();
      PaintBox1->update();
    }
    return true;
  }
  return TAjustYForm::UserMessage(message, arg1, arg2);
}

void TWW_Astron::showEvent(QShowEvent* event) {
  TAjustYForm::showEvent(event);
  // Qt sends a show event at every showing. The guard keeps the interval, the series and the
  // visible range when a hidden window is shown again.
  if (shown_once_) return;
  shown_once_ = true;
  FormShow();
}

void TWW_Astron::closeEvent(QCloseEvent* event) {
  // A series or a daily file runs from inside this window's event loop.
  if (Busy) {
    // The window deletes itself on closing, so accepting the event here would destroy State while
    // the computation further up the call stack still uses it.
    event->ignore();
    return;
  }
  TAjustYForm::closeEvent(event);
}

// Sets the start values on the first show. FillTable goes first because the interval is laid
// around the window chart's moment, which has to be current by then.
void TWW_Astron::FormShow() {
  DragStart.setX(kNoDrag);
  auto& s = *State;
  FillTable();
  const double moment = s.WindowChart.Moment;
  s.TMinData = s.WindowChart.BirthData;
  s.TMaxData = s.WindowChart.BirthData;
  // The birth data was copied to both ends beforehand, so only the moment moves. Moments count in
  // centuries, so the half span in days is converted before it is subtracted or added.
  pendrel::SetChartFromCenturies(s.TMinData, moment - kHalfSpanDays * pendrel::kDaysToCenturies);
  pendrel::SetChartFromCenturies(s.TMaxData, moment + kHalfSpanDays * pendrel::kDaysToCenturies);
  s.DropSeries();
  std::string objects;
  pendrel::SignGroupsText(pendrel::AstronomyObjectSet(), 0, objects);
  pendrel::platform::SetGlyphCaption(BitBtn7, objects);
  UpdatePanels();
  // Steps count from 1, so the whole series is the range 1..kSeriesSteps. Code that indexes Values
  // or OutFlags by step relies on this.
  s.FirstStep = 1;
  s.LastStep = pendrel::kSeriesSteps;
  // Called directly so that the buttons are right at once instead of after the first timer
  // interval.
  Timer1Timer();
  Timer2Timer();
}

void TWW_Astron::FillTable() {
  auto& charts = pendrel::ProgramCharts();
  pendrel::FillAstronomyTable(*State, charts[kWindowChartSource],
                              pendrel::ChartSelectionTime(pendrel::ProgramChartSelection()),
                              charts[0].Moment, table_ != nullptr ? &table_->History() : nullptr);
  setWindowTitle(ToQt(State->Caption));
  ShowTableRows();
  StatusPanel1->setText(ToQt(State->AyanamsaText));
}

void TWW_Astron::ShowTableRows() {
  const int row = StringGrid1->currentRow();
  const int col = StringGrid1->currentColumn();
  // Rebuilding the items would raise currentCellChanged with half-filled contents, so signals are
  // held back until the function ends. The panels therefore do not update by themselves, and
  // UpdatePanels is called explicitly at the end.
  const QSignalBlocker block(StringGrid1);
  const auto& cells = State->Cells;
  StringGrid1->clearContents();
  StringGrid1->setRowCount(static_cast<int>(cells.size()));
  for (std::size_t r = 0; r < cells.size(); ++r)
    for (std::size_t c = 0; c < cells[r].size(); ++c) {
      auto* item = new QTableWidgetItem(pendrel::platform::GlyphTextForControl(cells[r][c]));
      // The display text is already converted for the control. The delegate needs the unconverted
      // codes, so they are kept beside it under their own role.
      item->setData(kCodesRole, QByteArray::fromStdString(cells[r][c]));
      if (r == 0 || c == 0) item->setFlags(Qt::ItemIsEnabled);
      StringGrid1->setItem(static_cast<int>(r), static_cast<int>(c), item);
    }
  FitColumnsToCells();
  // Restores the earlier selection as far as it still fits: row 12 in a table of 8 lines becomes
  // 7, and -1 for no selection becomes 1. The size test matters because std::clamp is undefined
  // when the upper bound is below the lower.
  if (cells.size() > 1)
    StringGrid1->setCurrentCell(std::clamp(row, 1, static_cast<int>(cells.size()) - 1),
                                std::clamp(col, 1, pendrel::kAstronomyColumns));
  UpdatePanels();
}

void TWW_Astron::FitColumnsToCells() {
  // A column keeps its width unless a header or value would be cut; the
  // selected cell is drawn bold, so its width is measured bold, plus the
  // delegate's 3-pixel inset on either side.
  QFont bold = StringGrid1->font();
  bold.setBold(true);
  const auto& cells = State->Cells;
  for (int c = 0; c <= pendrel::kAstronomyColumns; ++c) {
    qreal widest = 0;
    for (const auto& line : cells)
      if (static_cast<std::size_t>(c) < line.size())
        widest = std::max(
            widest,
            pendrel::platform::GlyphTextSize(bold, line[static_cast<std::size_t>(c)]).width());
    // The measured width is rounded up before the two insets are added. For column 1, with a least
    // width of 131, text of 140.2 pixels gives 141 + 6 = 147, while text of 90 leaves it at 131.
    StringGrid1->setColumnWidth(
        c, std::max(kColumnWidths[c], static_cast<int>(std::ceil(widest)) + 6));
  }
}

// Qt gives -1 when there is no current cell, so callers test for at least 1, which rules out the
// header row as well.
int TWW_Astron::SelectedRow() const {
  return StringGrid1->currentRow();
}

int TWW_Astron::SelectedColumn() const {
  return StringGrid1->currentColumn();
}

// Shows the length of the interval and names the selected cell from its row name and column
// header. The name stays empty when no value cell is selected. Other handlers depend on that: an
// empty name disables the compute button and stops a double click, and ComputeSeries receives the
// name as the title.
void TWW_Astron::UpdatePanels() {
  const auto& s = *State;
  const double days =
      (pendrel::ChartUTCenturies(s.TMaxData) - pendrel::ChartUTCenturies(s.TMinData)) /
      pendrel::kDaysToCenturies;
  Panel2->setText(Russian(u8"Интервал ") + ToQt(pendrel::PeriodToStr(0, days)));
  const int row = SelectedRow();
  const int col = SelectedColumn();
  std::string title;
  if (row >= 1 && col >= 1 && row < static_cast<int>(s.Cells.size()) &&
      col <= pendrel::kAstronomyColumns)
    title = s.Cells[static_cast<std::size_t>(row)][0] + "  " +
            s.Cells[0][static_cast<std::size_t>(col)];
  pendrel::platform::SetGlyphCaption(Panel7, title);
}

// Runs on every tick, so the button follows changes of Busy, the selection and the title without
// each of them having to update it.
void TWW_Astron::Timer1Timer() {
  BitBtn4->setEnabled(!Busy && SelectedRow() >= 1 && SelectedColumn() >= 1 &&
                      !pendrel::platform::GlyphCaption(Panel7).empty());
}

void TWW_Astron::Timer2Timer() {
  const bool series = State->HasSeries();
  SpeedButton1->setEnabled(series);
  SpeedButton3->setEnabled(series);
  CheckBox1->setEnabled(State->Intervals.Count() > 0);
}

void TWW_Astron::BitBtn1Click() {
  pendrel::ExportStringGrid(*StringGrid1, "NULL");
}

// Edits one end of the interval. The dialog works on a program chart by number, so the end is
// copied into the work chart, edited there and copied back. ComputeSeries and WriteDailyTable are
// given the same chart, so this must not run while either is busy.
void TWW_Astron::EditMoment(bool last) {
  const auto& edit = pendrel::ShellDialogs().EditChartData;
  if (Busy || !edit) return;
  auto& s = *State;
  const char* name = last ? "TMax" : "TMin";
  pendrel::TChartRec& chart4 = pendrel::ProgramCharts()[kWorkChart];
  chart4.BirthData = last ? s.TMaxData : s.TMinData;
  chart4.ChartName = name;
  edit(kWorkChart, font(), name, kMomentDialogFlags);
  // Whatever the answer, the series of the old interval is gone.
  s.DropSeries();
  PaintBox1->update();
  (last ? s.TMaxData : s.TMinData) = chart4.BirthData;
  // Comes after the edited end is stored, since the user may have entered a minimum later than the
  // maximum and both ends are needed to put them in order.
  pendrel::OrderSeriesInterval(s);
  UpdatePanels();
}

void TWW_Astron::BitBtn2Click() {
  EditMoment(false);
}

void TWW_Astron::BitBtn3Click() {
  EditMoment(true);
}

// The dialog changes the set returned by AstronomyObjectSet in place. The caption and the table
// are both made from that set, so they are renewed after it.
void TWW_Astron::BitBtn7Click() {
  if (Busy) return;
  pendrel::ObjectSet all;
  pendrel::AllObjectsSet(all);
  pendrel::ChooseObjectSet(pendrel::AstronomyObjectSet(), all, "", 0, 250);
  std::string objects;
  pendrel::SignGroupsText(pendrel::AstronomyObjectSet(), 0, objects);
  pendrel::platform::SetGlyphCaption(BitBtn7, objects);
  FillTable();
}

void TWW_Astron::BitBtn4Click() {
  if (Busy) return;
  const int row = SelectedRow();
  const int col = SelectedColumn();
  if (row < 1 || col < 1) return;
  // Raised before anything can pump events. Disabling the window stops clicks and keys in it, but
  // a selection message or a close request can still arrive, and Busy is what holds those off.
  Busy = true;
  setEnabled(false);
  pendrel::TSeriesProgress progress;
  progress.Show = [] { pendrel::ShowProgress("", "...", false); };
  progress.Step = [](int percent) {
    pendrel::SetProgress(static_cast<std::uint8_t>(percent));
    // Always true, so this computation runs to its end. The file export further down passes on the
    // progress window's abort instead.
    return true;
  };
  progress.Pump = [] { QCoreApplication::processEvents(); };
  progress.Close = [] { pendrel::CreateProgressWindow(); };
  pendrel::ComputeSeries(*State, row, col, pendrel::platform::GlyphCaption(Panel7),
                         pendrel::ProgramCharts()[kWorkChart], &progress);
  setEnabled(true);
  Busy = false;
  PaintBox1->update();
  // Enables the picture and text buttons at once, without waiting for the next tick.
  Timer2Timer();
}

void TWW_Astron::StringGrid1DblClick() {
  if (!pendrel::platform::GlyphCaption(Panel7).empty()) BitBtn4Click();
}

pendrel::TStepRange TWW_Astron::View() const {
  return {State->FirstStep, State->LastStep};
}

void TWW_Astron::SetView(const pendrel::TStepRange& view) {
  State->FirstStep = view.First;
  State->LastStep = view.Last;
  PaintBox1->update();
}

// The new range is stored only when ZoomSeriesRange reports one; otherwise the view and the
// picture stay as they are.
void TWW_Astron::Zoom(pendrel::SeriesZoom button) {
  pendrel::TStepRange view;
  if (pendrel::ZoomSeriesRange(button, View(), view)) SetView(view);
}

std::string TWW_Astron::SeriesFontName() const {
  return FromQt(font().family());
}

// Draws the visible steps into any rectangle, for the screen as well as for exported pictures.
// Later parts cover earlier ones, so the order is shading, curve, zero line, axes, title and the
// line of the current moment. The plot and axis rectangles are members because MouseMove and
// MouseUp convert pixels with them.
void TWW_Astron::DrawSeriesDiagram(pendrel::platform::TCanvas& canvas, const TRect& rect) {
  using pendrel::platform::BrushStyle;
  using pendrel::platform::PenStyle;
  auto& s = *State;
  if (!s.HasSeries()) return;
  // Keeps both ends usable as indexes and the last step no lower than the first, whatever range
  // the state holds.
  const int first = std::clamp(s.FirstStep, 1, pendrel::kSeriesSteps);
  const int last = std::clamp(s.LastStep, first, pendrel::kSeriesSteps);
  // A missing value (an altitude or distance the chart has none of) is left
  // out of the range and the lines.
  double min = 1e18, max = -1e18;
  for (int i = first; i <= last; ++i) {
    const double v = s.Values[static_cast<std::size_t>(i)];
    if (pendrel::IsMissing(v)) continue;
    min = std::min(min, v);
    max = std::max(max, v);
  }
  // The limits start out crossed, and only a present value uncrosses them. If they are still
  // crossed, every value in view is missing and there is no scale to draw on.
  if (min > max) return;
  // Column 1 is drawn on a scale of the circle. A curve that comes within 5 degrees of either end
  // gets the full end: 3.2..356 becomes 0..360, while 40..80 stays.
  if (s.SeriesColumn == 1) {
    if (min < 5) min = 0;
    if (max > 355) max = 360;
  }
  // The layout is given in per cent of the target. For 800 by 400 pixels the plot takes x 120..800
  // and y 12..300, with the value axis to its left and the time axis below.
  const TRect frame{0, 0, 100, 100};
  pendrel::MapRect(frame, TRect{15, 3, 100, 75}, rect, PlotRect);
  pendrel::MapRect(frame, TRect{15, 75, 100, 100}, rect, TimeAxisRect);
  pendrel::MapRect(frame, TRect{0, 3, 15, 75}, rect, ValueAxisRect);
  if (CheckBox1->isChecked() && s.Intervals.Count() > 0) {
    canvas.pen = {pendrel::platform::clBlack, 1, PenStyle::Clear};
    canvas.brush = {s.SeriesColumn == 1 ? kRetroShade : kOutShade, BrushStyle::Solid};
    s.Intervals.DrawIntervals(canvas, PlotRect, first, last);
  }
  const auto x_of = [&](double step) {
    return pendrel::ValueToPixel(PlotRect.Left, PlotRect.Right, first, last, step);
  };
  // The maximum is passed first because pixel rows grow downwards, so the largest value lands on
  // the top edge.
  const auto y_of = [&](double v) {
    return pendrel::ValueToPixel(PlotRect.Top, PlotRect.Bottom, max, min, v);
  };
  // Each pass draws the piece from step i to i + 1, so the loop stops one short of the last step.
  // A missing value at either end leaves a gap instead of a line to a false height.
  for (int i = first; i < last; ++i) {
    const double a = s.Values[static_cast<std::size_t>(i)];
    const double b = s.Values[static_cast<std::size_t>(i + 1)];
    if (pendrel::IsMissing(a) || pendrel::IsMissing(b)) continue;
    // One flagged end is enough to make the piece red and thicker, so the marking also covers the
    // pieces that lead into and out of a flagged stretch.
    const bool out = s.OutFlags[static_cast<std::size_t>(i)] != 0 ||
                     s.OutFlags[static_cast<std::size_t>(i + 1)] != 0;
    canvas.pen = out ? pendrel::platform::TPen{kRed, 3} : pendrel::platform::TPen{kBlue, 2};
    canvas.MoveTo(x_of(i), y_of(a));
    canvas.LineTo(x_of(i + 1), y_of(b));
  }
  // The product is negative only when the range has values on both sides of zero. A range that
  // starts exactly at 0 gets no line.
  if (min * max < 0) {
    canvas.pen = {kZeroLine, 1};
    canvas.MoveTo(PlotRect.Left, y_of(0));
    canvas.LineTo(PlotRect.Right, y_of(0));
  }
  const double start = pendrel::SeriesStartMoment(s);
  const double end = pendrel::SeriesEndMoment(s);
  canvas.pen = {pendrel::platform::clBlack, 1};
  canvas.brush.style = BrushStyle::Clear;
  canvas.font = pendrel::platform::TFontSpec{};
  canvas.font.name = SeriesFontName();
  pendrel::DrawTimeScaleLabels(nullptr, canvas, TimeAxisRect, {}, true, nullptr, SeriesFontName(),
                               pendrel::ChartTimeZone(s.TMinData), start, end);
  // Set afresh because the time scale was drawn with this canvas and may have left another font in
  // it.
  canvas.font = pendrel::platform::TFontSpec{};
  canvas.font.name = SeriesFontName();
  if (s.SeriesColumn == 1)
    pendrel::DrawPositionAxis(canvas, ValueAxisRect, min, max, nullptr);
  else
    pendrel::DrawValueAxis(canvas, ValueAxisRect, 1, min, max, s.UnitText);
  // The title, in the glyph font: it starts with the object's glyph.
  QFont title_font = pendrel::platform::GlyphControlFont(font());
  title_font.setPointSize(11);
  const QSizeF size = pendrel::platform::GlyphTextSize(title_font, s.SeriesTitle);
  QPainter& painter = canvas.Painter();
  painter.save();
  painter.setPen(Qt::black);
  pendrel::platform::DrawGlyphText(
      painter, title_font,
      QPointF(PlotRect.Left + (PlotRect.Right - PlotRect.Left - size.width()) / 2, rect.Top),
      s.SeriesTitle);
  painter.restore();
  const double now = s.WindowChart.Moment;
  // The window chart's moment gets a line only when it lies strictly inside the visible span;
  // zoomed away from it, the line disappears.
  if (now > start && now < end) {
    const int x = static_cast<int>(
        std::nearbyint(pendrel::LinearInterpolate(PlotRect.Left, PlotRect.Right, start, end, now)));
    canvas.pen = {kRed, 1, PenStyle::DashDot};
    canvas.MoveTo(x, rect.Top);
    canvas.LineTo(x, rect.Bottom);
  }
}

void TWW_Astron::DrawExportedPicture(pendrel::platform::TCanvas& canvas, TRect rect) {
  const int w = rect.Right - rect.Left;
  const int h = rect.Bottom - rect.Top;
  canvas.font = pendrel::platform::TFontSpec{};
  canvas.font.name = SeriesFontName();
  canvas.font.size = 11;
  const std::string header = "Astronomy";
  // Limits the header to a twentieth of the height, 20 pixels for a picture of 400. The size may
  // have either sign afterwards, so the loop below moves it towards zero, 11 to 10 or -11 to -10,
  // and stops at a magnitude of 1 even if the text is still too wide.
  if (canvas.TextHeight(header) > h / 20) canvas.font.SetCellHeight(h / 20);
  // Smaller by one until the header takes at most three quarters of the width.
  while (canvas.TextWidth(header) > w * 3 / 4 && std::abs(canvas.font.size) > 1)
    canvas.font.size += canvas.font.size > 0 ? -1 : 1;
  canvas.brush.style = pendrel::platform::BrushStyle::Clear;
  canvas.TextOut(rect.Left + (w - canvas.TextWidth(header)) / 20, rect.Top, header);
  // The rectangle is a copy, so moving its top reserves the header's strip for this drawing
  // without affecting the caller.
  rect.Top += canvas.TextHeight(header);
  DrawSeriesDiagram(canvas, rect);
}

QImage TWW_Astron::Picture(int width, int height) {
  // Each side is held to 1..2000 by itself, so a large request can change its proportions: 4000 by
  // 1000 becomes 2000 by 1000.
  const int w = std::clamp(width, 1, kMostPictureSide);
  const int h = std::clamp(height, 1, kMostPictureSide);
  QImage bitmap(w, h, QImage::Format_RGB32);
  // A new QImage has undefined contents, and the drawing does not cover the whole area, so the
  // ground has to be filled first.
  bitmap.fill(Qt::white);
  pendrel::platform::TCanvas canvas(&bitmap);
  DrawExportedPicture(canvas, TRect{0, 0, w, h});
  return bitmap;
}

void TWW_Astron::SpeedButton1Click() {
  if (!State->HasSeries()) return;
  std::string header = "NO_HEADER", file_name;
  TRect rect{0, 0, PaintBox1->width(), PaintBox1->height()};
  int target = pendrel::ptFile, format = pendrel::pfBmp;
  if (!pendrel::ExportPicture(pendrel::kAllPictureTargets, rect, true, target, file_name, header, 0,
                              format, PaintBox1->width(), PaintBox1->height()))
    return;
  if (target == pendrel::ptPrinter) {
    QPrinter& printer = pendrel::ProgramPrinter();
    // The printer object is shared by the program, so its orientation is remembered and put back
    // after printing, also when the painter could not begin.
    const QPageLayout::Orientation orientation = printer.pageLayout().orientation();
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName("Document Printing ...");
    {
      // The inner block ends the painter and its canvas before the orientation is changed back,
      // since the page layout should not change while a painter is active on the printer.
      QPainter painter;
      if (painter.begin(&printer)) {
        pendrel::platform::TCanvas canvas(painter);
        DrawExportedPicture(canvas, rect);
        painter.end();
      }
    }
    printer.setPageOrientation(orientation);
    return;
  }
  const QImage bitmap = Picture(rect.Right - rect.Left, rect.Bottom - rect.Top);
  if (target == pendrel::ptClipboard) {
    QGuiApplication::clipboard()->setImage(bitmap);
    return;
  }
  // The picture in the format whose extension the dialog gave the name.
  pendrel::SavePicture(bitmap, file_name, format);
}

void TWW_Astron::SpeedButton3Click() {
  auto& s = *State;
  if (Busy || !s.HasSeries()) return;
  const int row = SelectedRow();
  const int col = SelectedColumn();
  if (row < 1 || row >= static_cast<int>(s.RowObjects.size()) || col < 1) return;
  // The object of the selected row, as the series has it.
  const int object = s.RowObjects[static_cast<std::size_t>(row)];
  // Objects beyond kLastFullObject can be written for column 1 only, so the other columns return
  // before a file name is asked for.
  if (col > 1 && object > pendrel::kLastFullObject) return;
  const auto chosen = pendrel::platform::SaveFileDialog("", "", "DATA FILE (*.DAT)");
  if (!chosen) return;
  // The extension is forced whatever the user typed, so "moon.txt" is written as "moon.DAT". An
  // error message names this final path too.
  const std::string file = pendrel::ChangeFileExt(*chosen, ".DAT");
  Busy = true;
  pendrel::TSeriesProgress progress;
  progress.Show = [] { pendrel::ShowProgress("", "...", true); };
  progress.Step = [](int percent) {
    pendrel::SetProgress(static_cast<std::uint8_t>(percent));
    // False asks the writer to stop. The abort can be noticed because Pump lets the progress
    // window handle its clicks in between.
    return !pendrel::ProgressAborted();
  };
  progress.Pump = [] { QCoreApplication::processEvents(); };
  progress.Close = [] { pendrel::CreateProgressWindow(); };
  const auto result = pendrel::WriteDailyTable(file, s.TMinData, s.TMaxData, object, col,
                                               pendrel::ProgramCharts()[kWorkChart], &progress);
  Busy = false;
  if (!result.Written) pendrel::platform::ShowFileError(file, pendrel::platform::FileAccess::Write);
}

// A press while a computation runs starts no drag, so DragStart keeps its marker and the later
// move and release find nothing to do.
void TWW_Astron::MouseDown(int x, int y) {
  if (Busy) return;
  DragStart = DragEnd = QPoint(x, y);
}

// Does two jobs: it shows the value and time under the pointer, and it keeps the selection frame
// up to date during a drag. The readout comes first and works without a button held.
void TWW_Astron::MouseMove(int x, int y, bool button_held) {
  auto& s = *State;
  if (!s.HasSeries()) {
    StatusPanel0->clear();
  } else {
    const int left = PlotRect.Left;
    const int right = PlotRect.Right;
    // Inverts the horizontal scale of the drawing. With the plot at 100..500 and steps 1..401 in
    // view, x = 200 is a quarter of the way and gives step 101.
    const double step = pendrel::LinearInterpolate(s.FirstStep, s.LastStep, left, right, x);
    const auto i = static_cast<int>(std::nearbyint(step));
    std::string value;
    // Over the axes the interpolation runs past the visible range and may leave the series. The
    // value is then left blank, while the moment is still shown.
    if (i >= 1 && i <= pendrel::kSeriesSteps) {
      char text[64];
      std::snprintf(text, sizeof text, "%9.5f", s.Values[static_cast<std::size_t>(i)]);
      value = (text + s.UnitText).substr(0, 25);
    }
    const double moment = pendrel::LinearInterpolate(pendrel::SeriesStartMoment(s),
                                                     pendrel::SeriesEndMoment(s), left, right, x);
    std::string when;
    pendrel::LocalDateTimeText(1, false, when, moment, pendrel::ChartTimeZone(s.TMinData));
    StatusPanel0->setText(ToQt("  " + when + "    " + value));
  }
  if (DragStart.x() == kNoDrag) return;
  // The button went up without a release reaching this box. The drag is dropped here without
  // changing the range, otherwise the frame would follow a free pointer.
  if (!button_held) {
    DragStart.setX(kNoDrag);
    rubber_band_->hide();
    return;
  }
  // The focus rectangle follows the pointer (in place of an XOR frame).
  DragEnd = QPoint(x, y);
  // Dragging left or upwards gives a rectangle of negative size; normalized swaps its sides so
  // that the band has a valid geometry.
  rubber_band_->setGeometry(QRect(DragStart, DragEnd).normalized());
  rubber_band_->show();
}

void TWW_Astron::MouseUp(int x, int y) {
  rubber_band_->hide();
  if (DragStart.x() == kNoDrag) return;
  DragEnd = QPoint(x, y);
  pendrel::TStepRange view;
  // The range changes when Move is off, a series exists and DragSeriesRange accepts the drag. Just
  // the x positions count, so the height of the frame has no effect on the result.
  if (!SpeedButton5->isChecked() && State->HasSeries() &&
      pendrel::DragSeriesRange(DragStart.x(), DragEnd.x(), PlotRect.Left, PlotRect.Right, View(),
                               view)) {
    State->FirstStep = view.First;
    State->LastStep = view.Last;
  }
  // Cleared after the drag's start has been used. If it kept its value, the next move would be
  // taken for part of the same drag.
  DragStart.setX(kNoDrag);
  PaintBox1->update();
}
