/*
 * Builds and runs a modal window that edits the price history held by the TPerBarTable it is
 * given; changes go straight into that history, with no copy to confirm or discard. A successful
 * add, delete or import is followed by refilling the grid, the labels and the proposed date and
 * repainting the chart. For files, a click in the list runs a detection whose result stays in
 * detection_; RefreshLists turns it into marks, and AddFromFile imports with whatever layout and
 * time format the two lists then show. busy_ is set during a detection or an import, which keeps a
 * second one from starting and the window from closing.
 */
#include "price/ui/add_record_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "foundation/files/program_files.h"
#include "foundation/program/program_flags.h"
#include "foundation/ui/busy_animation.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/window_sizes.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "price/files/price_record_editor.h"
#include "price/history/price_history.h"
#include "price/series/field_ranges.h"
#include "price/series/per_bar_table.h"
#include "price/ui/add_record_drawing.h"
#include "price/ui/form_parts.h"
#include "price/ui/price_file_dialogs.h"

using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

namespace {

// The date and the six fields of a bar. Both grids and the loops over the editor's cells count on
// this number, so field f of a bar stands in column f + 1.
constexpr int kColumns = 7;
const char* const kFileMask[] = {"*.ASC", "*.TXT", "*.PRN", "*.LST", "*.CSV",
                                 "*.asc", "*.txt", "*.prn", "*.lst", "*.csv"};

// The user's input that reaches a window's controls.
bool IsUserInput(const QEvent* event) {
  // Paint, timer and layout events are left out on purpose: the event filter drops what is named
  // here, and the window must still redraw and animate during a detection. ShortcutOverride is
  // listed because Qt sends it ahead of a key press to ask whether a widget wants the key.
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::ShortcutOverride:
      return true;
    default:
      return false;
  }
}

// Both grids get the same columns, so the editor row lines up with the bars. The date column is
// widened last, because the default size set before it applies to all columns. The minimum width
// in BuildRecordViews repeats these numbers: 135 + 6 * 64 = 519 pixels before frame and scroll
// bar; change them together.
QTableWidget* MakeGrid(QWidget* parent, const char* name, int rows) {
  auto* grid = pendrel::Named(new QTableWidget(rows, kColumns, parent), name);
  grid->verticalHeader()->hide();
  grid->horizontalHeader()->setDefaultSectionSize(64);
  grid->verticalHeader()->setDefaultSectionSize(20);
  grid->setColumnWidth(0, 135);
  return grid;
}

}  // namespace

// The order of the steps matters: the controls are built first, then the timer and the handlers
// that use them, and the history is read into the controls last. dynamics is kept as a reference,
// so it must outlive the window.
TFF_Add::TFF_Add(pendrel::TPerBarTable& dynamics, QWidget* parent)
    : TForm(parent, Qt::Dialog), dynamics_(dynamics) {
  setObjectName("FF_Add");
  setWindowTitle("Add Price Record");
  setFixedSize(778, 502);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->setSpacing(4);

  BuildRecordViews(layout);

  // The edit page goes first because it creates PageControl1, to which BuildFilePage adds its own
  // page. Both pages must be in place before the height limit below is taken from the size hint.
  BuildEditPage();
  QFileSystemModel* folders = BuildFilePage();
  // The pages take the room they need; the grid and the chart the rest.
  PageControl1->setMaximumHeight(PageControl1->minimumSizeHint().height() + 8);
  layout->addWidget(PageControl1);

  BuildBottomPanel(layout);

  deleteTimer_ = new QTimer(this);
  deleteTimer_->setInterval(500);
  // The button follows the selection by polling, so it may lag a click by up to half a second.
  // currentRow() is -1 when no row is current. DeleteRecord checks the row again itself and does
  // not rely on the button's state.
  connect(deleteTimer_, &QTimer::timeout, this,
          [this] { BitBtn5->setEnabled(StringGrid1->currentRow() >= 0); });
  deleteTimer_->start();
  BitBtn5->setEnabled(false);

  // Connected only now, so that filling the combo boxes does not call RefreshLists: adding the
  // first item to an empty QComboBox already changes its current index.
  ConnectControls(folders);

  // Showing.
  ComboBox1->setCurrentIndex(0);
  ComboBox3->setCurrentIndex(0);
  SetDirectory(pendrel::StockFolderToOpen());
  // FillGrid also writes the headings of the editor row, while FillEditor supplies that row's
  // cells.
  FillGrid();
  FillEditor();
  UpdateLabels();
}

// The number of records shown, their grid and the chart beside it.
void TFF_Add::BuildRecordViews(QVBoxLayout* layout) {
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel("Show last", this));
  SpinEdit1 = pendrel::NamedSpin(this, "SpinEdit1", 5, 200, 15);
  top->addWidget(SpinEdit1);
  top->addWidget(new QLabel("records", this));
  top->addStretch();
  layout->addLayout(top);
  auto* upper = new QHBoxLayout;
  // Starts without rows; FillGrid sets the row count from the history each time it runs.
  StringGrid1 = MakeGrid(this, "StringGrid1", 0);
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  // One whole row at a time, so that currentRow() names exactly one bar for DeleteRecord.
  StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  StringGrid1->setItemDelegate(new pendrel::TRecordGridDelegate(StringGrid1));
  StringGrid1->horizontalHeader()->setStyleSheet(
      "QHeaderView::section { background-color: " +
      pendrel::platform::ToQColor(pendrel::kRecordHeaderColour).name() +
      "; border: 0px; border-right: 1px solid gray; border-bottom: 1px solid gray; }");
  // Every column in view, with room for a scroll bar.
  StringGrid1->setMinimumWidth(135 + 6 * 64 + 2 * StringGrid1->frameWidth() +
                               StringGrid1->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
  upper->addWidget(StringGrid1);
  auto* chartGroup = new QGroupBox("Price Chart", this);
  PaintBox1 = pendrel::Named(new pendrel::TFlickerFreePaintBox(chartGroup), "PaintBox1");
  PaintBox1->Color = pendrel::platform::clWhite;
  // The history and the spin box are read at paint time, so a plain update() is enough to bring
  // the chart up to date. The first bar comes from the same FirstShownBar call as in FillGrid,
  // which keeps chart and grid on the same stretch of bars.
  PaintBox1->OnPaint = [this](pendrel::TFlickerFreePaintBox* box,
                              pendrel::platform::TCanvas& canvas) {
    pendrel::DrawRecordChart(dynamics_, canvas, pendrel::TRect{0, 0, box->width(), box->height()},
                             pendrel::FirstShownBar(dynamics_.History(), SpinEdit1->value()));
  };
  (new QVBoxLayout(chartGroup))->addWidget(PaintBox1);
  upper->addWidget(chartGroup, 1);
  layout->addLayout(upper, 1);
}

void TFF_Add::BuildEditPage() {
  PageControl1 = pendrel::Named(new QTabWidget(this), "PageControl1");
  auto* editPage = new QWidget(PageControl1);
  auto* editLayout = new QVBoxLayout(editPage);
  auto* editorGroup = new QGroupBox("Price Editor", editPage);
  // A single row that keeps Qt's default edit triggers, unlike the grid of bars, so its cells can
  // be typed in. AddRecord reads them back as text.
  StringGrid2 = MakeGrid(editorGroup, "StringGrid2", 1);
  (new QVBoxLayout(editorGroup))->addWidget(StringGrid2);
  editLayout->addWidget(editorGroup);
  auto* editButtons = new QHBoxLayout;
  BitBtn1 = pendrel::Named(new QPushButton("Add Record", editPage), "BitBtn1");
  BitBtn5 = pendrel::Named(new QPushButton("Delete Record", editPage), "BitBtn5");
  editButtons->addWidget(BitBtn1);
  editButtons->addWidget(BitBtn5);
  editLayout->addLayout(editButtons);
  PageControl1->addTab(editPage, "Add Price");
}

// The page that detects a file's layout and appends its bars; the folder
// tree's model goes to the handlers.
QFileSystemModel* TFF_Add::BuildFilePage() {
  auto* filePage = new QWidget(PageControl1);
  auto* fileLayout = new QGridLayout(filePage);
  auto* folders = new QFileSystemModel(filePage);
  // The tree holds folders only; the files of the chosen folder are listed separately by
  // SetDirectory.
  folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
  folders->setRootPath("/");
  DirectoryListBox1 = pendrel::Named(new QTreeView(filePage), "DirectoryListBox1");
  DirectoryListBox1->setModel(folders);
  // Hides all columns of the file system model but the first, which is the name.
  for (int c = 1; c < folders->columnCount(); ++c) DirectoryListBox1->hideColumn(c);
  FileListBox1 = pendrel::Named(new QListWidget(filePage), "FileListBox1");
  fileLayout->setSpacing(4);
  fileLayout->addWidget(DirectoryListBox1, 0, 0);
  fileLayout->addWidget(FileListBox1, 0, 1);
  ComboBox1 = pendrel::Named(new pendrel::TDetectionComboBox(filePage), "ComboBox1");
  ComboBox3 = pendrel::Named(new pendrel::TDetectionComboBox(filePage), "ComboBox3");
  ComboBox4 = pendrel::Named(new QComboBox(filePage), "ComboBox4");
  // The item's position is the skip mode itself: the index goes unchanged to the detection and the
  // import, and the detected mode comes back as an index. The order of the items must therefore
  // follow the mode numbers.
  for (int i = 0; i < pendrel::kDetectionSkipModes; ++i)
    ComboBox4->addItem(pendrel::SkipModeItems()[static_cast<std::size_t>(i)]);
  // Here too the position carries the meaning: item t is the second index into detection_.Cells,
  // and the date layout's item in ComboBox1 is the first.
  for (const char* item : pendrel::TimeLayoutItems()) ComboBox3->addItem(item);
  // The first 14 captions are rewritten for the time format whenever the
  // lists refresh.
  for (int d = 0; d < pendrel::kDateLayoutCount; ++d)
    ComboBox1->addItem(ToQt(pendrel::InitialLayoutCaption(d)));
  // The captions are long: the closed lists stay narrow and the open ones
  // show them whole.
  for (QComboBox* box : {static_cast<QComboBox*>(ComboBox1), static_cast<QComboBox*>(ComboBox3)}) {
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(24);
    box->view()->setMinimumWidth(box->view()->sizeHintForColumn(0) + 40);
  }
  auto* ascii = new QGroupBox("Ascii Format", filePage);
  (new QVBoxLayout(ascii))->addWidget(ComboBox1);
  auto* time = new QGroupBox("Time Format", filePage);
  (new QVBoxLayout(time))->addWidget(ComboBox3);
  CheckBox2 = pendrel::Named(new QCheckBox("0,1..y means 2000,2001..y", filePage), "CheckBox2");
  CheckBox2->setChecked(true);
  CheckBox1 = pendrel::Named(new QCheckBox("Exclude weekend", filePage), "CheckBox1");
  CheckBox1->setChecked(true);
  GroupBox6 = pendrel::Named(new QGroupBox("Day changes at", filePage), "GroupBox6");
  SpinEdit2 = pendrel::NamedSpin(GroupBox6, "SpinEdit2", 0, 23, 0);
  auto* dayChange = new QHBoxLayout(GroupBox6);
  dayChange->addWidget(SpinEdit2);
  dayChange->addWidget(new QLabel("'o clock", GroupBox6));
  // Hidden but still in use: AddFromFile reads SpinEdit2 and passes its value on as the hour of
  // the day change.
  GroupBox6->hide();
  auto* separators = new QGroupBox("Deliminators", filePage);
  RadioButton1 = pendrel::Named(new QRadioButton("5.49", separators), "RadioButton1");
  RadioButton2 = pendrel::Named(new QRadioButton("5,49", separators), "RadioButton2");
  RadioButton1->setChecked(true);
  auto* separatorLayout = new QHBoxLayout(separators);
  separatorLayout->addWidget(RadioButton1);
  separatorLayout->addWidget(RadioButton2);
  Label8 = pendrel::Named(new QLabel(filePage), "Label8");
  // Shown over the file list while a detection runs, outside the page's
  // layout so that nothing moves.
  Panel14 = pendrel::Named(new QFrame(filePage), "Panel14");
  Panel14->setFrameShape(QFrame::Panel);
  Panel14->setFrameShadow(QFrame::Raised);
  Panel14->setAutoFillBackground(true);
  Animate1 = pendrel::Named(new pendrel::TBusyAnimation(Panel14), "Animate1");
  (new QHBoxLayout(Panel14))->addWidget(Animate1);
  Panel14->adjustSize();
  // DetectSelectedFile places, raises and shows this panel; leaving its inner block hides it
  // again.
  Panel14->hide();
  Panel15 = pendrel::Named(new QLabel("...", filePage), "Panel15");
  BitBtn4 = pendrel::Named(new QPushButton("Add from File", filePage), "BitBtn4");
  BitBtn7 = pendrel::Named(new QPushButton("Format", filePage), "BitBtn7");
  Animate1->setFixedSize(Animate1->sizeHint());
  auto* format = new QVBoxLayout;
  format->setSpacing(2);
  auto* prefix = new QHBoxLayout;
  prefix->addWidget(ComboBox4, 1);
  prefix->addWidget(BitBtn7);
  format->addWidget(ascii);
  format->addWidget(time);
  format->addLayout(prefix);
  format->addWidget(Label8);
  format->addStretch();
  fileLayout->addLayout(format, 0, 2);
  auto* options = new QVBoxLayout;
  options->setSpacing(2);
  for (QWidget* w : std::initializer_list<QWidget*>{CheckBox2, CheckBox1, GroupBox6, separators,
                                                    Panel15, BitBtn4})
    options->addWidget(w);
  options->addStretch();
  fileLayout->addLayout(options, 0, 3);
  PageControl1->addTab(filePage, "Add from File");
  return folders;
}

void TFF_Add::BuildBottomPanel(QVBoxLayout* layout) {
  auto* bottom = new QHBoxLayout;
  BitBtn3 = pendrel::Named(new QPushButton("Save to File", this), "BitBtn3");
  BitBtn2 = pendrel::Named(new QPushButton("Exit", this), "BitBtn2");
  auto* newPrices = new QGroupBox("New Prices Frame", this);
  // UpdateLabels fills these three: the first moment in blue, the last in red and the number of
  // records in bold at the right.
  Label6 = pendrel::Named(new QLabel(newPrices), "Label6");
  Label6->setStyleSheet("color: blue");
  Label7 = pendrel::Named(new QLabel(newPrices), "Label7");
  Label7->setStyleSheet("color: red");
  Label3 = pendrel::Named(new QLabel(newPrices), "Label3");
  Label3->setStyleSheet("font-weight: bold");
  Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  auto* frameLayout = new QHBoxLayout(newPrices);
  frameLayout->addWidget(Label6);
  frameLayout->addWidget(Label7);
  frameLayout->addWidget(Label3, 1);
  bottom->addWidget(BitBtn3);
  bottom->addWidget(BitBtn2);
  bottom->addWidget(newPrices, 1);
  layout->addLayout(bottom);
}

void TFF_Add::ConnectControls(QFileSystemModel* folders) {
  // The number of rows affects only the grid and the chart; the editor row and the labels describe
  // the whole history and need no refresh.
  connect(SpinEdit1, qOverload<int>(&QSpinBox::valueChanged), this, [this] {
    FillGrid();
    RepaintChart();
  });
  // Repaints the whole grid, so that the row left and the row entered are both drawn afresh in
  // full width by the delegate.
  connect(StringGrid1, &QTableWidget::cellClicked, this,
          [this] { StringGrid1->viewport()->update(); });
  connect(BitBtn1, &QPushButton::clicked, this, &TFF_Add::AddRecord);
  connect(BitBtn5, &QPushButton::clicked, this, &TFF_Add::DeleteRecord);
  connect(BitBtn3, &QPushButton::clicked, this, &TFF_Add::SaveToFile);
  connect(BitBtn4, &QPushButton::clicked, this, &TFF_Add::AddFromFile);
  // Goes through close() and so through closeEvent, which refuses while a detection or an import
  // is running.
  connect(BitBtn2, &QPushButton::clicked, this, [this] { close(); });
  connect(BitBtn7, &QPushButton::clicked, this, [this] {
    // The dialog edits the first six columns; the seventh stays.
    std::array<std::uint8_t, 6> positions{};
    // The dialog works on a copy, so ColumnMap changes only when it is accepted. For example, if
    // 1,2,3,4,5,6 comes back as 1,2,4,3,5,6, the map becomes 1,2,4,3,5,6,7.
    std::copy_n(ColumnMap.begin(), 6, positions.begin());
    if (pendrel::EditColumnPositions(positions, nullptr, this))
      std::copy_n(positions.begin(), 6, ColumnMap.begin());
  });
  // clicked comes from the mouse only, so SetDirectory can move the tree's current folder without
  // being called again through this handler.
  connect(DirectoryListBox1, &QTreeView::clicked, this, [this, folders](const QModelIndex& index) {
    SetDirectory(pendrel::platform::FromQtPath(folders->filePath(index)));
  });
  // Every click on a file detects again, also on the one already selected, with the current
  // choices of the combo boxes as its starting point.
  connect(FileListBox1, &QListWidget::itemClicked, this, [this] { DetectSelectedFile(); });
  // Changing either list alters the marks of the other, because each shows its pairs with the
  // other's current item.
  connect(ComboBox3, qOverload<int>(&QComboBox::currentIndexChanged), this,
          [this] { RefreshLists(); });
  connect(ComboBox1, qOverload<int>(&QComboBox::currentIndexChanged), this,
          [this] { RefreshLists(); });
}

double TFF_Add::ZoneHours() const {
  return dynamics_.SeriesZoneHours();
}

void TFF_Add::Message(const std::string& text) {
  pendrel::platform::MessageBox(text, "");
}

void TFF_Add::SetDirectory(const std::string& folder) {
  // The folder is kept with a closing slash so that SelectedFile can simply append the name:
  // "/data" is stored as "/data/".
  directory_ = folder;
  if (!directory_.empty() && directory_.back() != '/') directory_ += '/';
  // Emptying the list also drops the selection, so SelectedFile returns an empty string until a
  // file of the new folder is chosen.
  FileListBox1->clear();
  QStringList masks;
  for (const char* m : kFileMask) masks << m;
  for (const QString& name : QDir(ToQt(directory_)).entryList(masks, QDir::Files, QDir::Name))
    FileListBox1->addItem(name);
  // The tree shows the folder whose files are listed.
  if (auto* folders = qobject_cast<QFileSystemModel*>(DirectoryListBox1->model())) {
    // The slash is taken off again to look the folder up in the tree: "/data/" becomes "/data",
    // while the root "/" stays whole thanks to the size test.
    QString path = ToQt(directory_);
    if (path.size() > 1 && path.endsWith('/')) path.chop(1);
    const QModelIndex at = folders->index(path);
    // Skipped when the tree already stands on the folder, as after a click in it, so the view does
    // not scroll under the user's pointer.
    if (at.isValid() && DirectoryListBox1->currentIndex() != at) {
      DirectoryListBox1->setCurrentIndex(at);
      DirectoryListBox1->scrollTo(at);
    }
  }
}

// Returns the full path of the current file, or an empty string when none is current; the callers
// take the empty string as nothing to do.
std::string TFF_Add::SelectedFile() const {
  const QListWidgetItem* item = FileListBox1->currentItem();
  return item ? directory_ + pendrel::platform::FromQtPath(item->text()) : std::string();
}

void TFF_Add::FillGrid() {
  pendrel::TTime_Set& h = dynamics_.History();
  const QStringList header{"Date",
                           ToQt(h.FieldNames[0]),
                           ToQt(h.FieldNames[1]),
                           ToQt(h.FieldNames[2]),
                           ToQt(h.FieldNames[3]),
                           ToQt(h.FieldNames[4]),
                           ToQt(h.FieldNames[5])};
  StringGrid1->setHorizontalHeaderLabels(header);
  QStringList editorHeader = header;
  // The heading tells the order in which the date must be typed. It depends on the same DateOrder
  // flag that AddRecord hands to AddEditorRecord.
  editorHeader[0] = pendrel::Program().DateOrder == 1 ? "Date MM/DD/YYYY" : "Date DD/MM/YYYY";
  StringGrid2->setHorizontalHeaderLabels(editorHeader);
  const std::int32_t first = pendrel::FirstShownBar(h, SpinEdit1->value());
  // Bars count from 1 and rows from 0. With 100 bars and first at 86 this gives 100 - 86 + 1 = 15
  // rows, bar 86 in row 0 and bar 100 in row 14. DeleteRecord relies on the last row being the
  // last bar.
  StringGrid1->setRowCount(h.BarCount() - first + 1);
  for (std::int32_t i = first; i <= h.BarCount(); ++i) {
    const auto& bar = *h.Bar(i);
    const int row = i - first;
    auto set = [&](int column, const std::string& text) {
      // The table owns its items and deletes the one that was in the cell, so refilling needs no
      // clean-up.
      StringGrid1->setItem(row, column, new QTableWidgetItem(ToQt(text)));
    };
    set(0, pendrel::RecordDateText(bar.Moment, ZoneHours()));
    for (int f = 0; f < 6; ++f)
      set(f + 1, pendrel::RecordValueText(h, f, bar.Fields[static_cast<std::size_t>(f)]));
  }
}

void TFF_Add::RepaintChart() {
  PaintBox1->update();
}

void TFF_Add::FillEditor() {
  // Fills all seven cells and runs only when the window is built. Later changes replace just the
  // date cell, so that typed values survive.
  const pendrel::TEditorCells cells = pendrel::NextRecordCells(dynamics_.History(), ZoneHours());
  for (int c = 0; c < kColumns; ++c)
    StringGrid2->setItem(0, c, new QTableWidgetItem(ToQt(cells[static_cast<std::size_t>(c)])));
}

void TFF_Add::UpdateLabels() {
  pendrel::TTime_Set& h = dynamics_.History();
  Label3->setText(QString::number(h.BarCount()) + "  Records");
  // Bar(1) and the last bar exist only in a history with bars, so an empty one clears both labels
  // and stops here.
  if (h.BarCount() == 0) {
    Label6->clear();
    Label7->clear();
    return;
  }
  Label6->setText(ToQt("from " + pendrel::RecordDateText(h.Bar(1)->Moment, ZoneHours())));
  Label7->setText(ToQt("to " + pendrel::RecordDateText(h.Bar(h.BarCount())->Moment, ZoneHours())));
}

void TFF_Add::AddRecord() {
  pendrel::TEditorCells cells;
  for (int c = 0; c < kColumns; ++c) {
    const QTableWidgetItem* item = StringGrid2->item(0, c);
    // A cell without an item has a null pointer and counts as empty text; judging the text is left
    // to AddEditorRecord.
    cells[static_cast<std::size_t>(c)] = item ? FromQt(item->text()) : std::string();
  }
  const auto& flags = pendrel::Program();
  std::string message;
  if (pendrel::AddEditorRecord(dynamics_.History(), cells, flags.DateOrder, flags.TimeOrder == 1,
                               pendrel::RecordSpanEnd(dynamics_), message)) {
    FillGrid();
    UpdateLabels();
    // The values stay as typed; only the date moves on.
    const pendrel::TEditorCells next = pendrel::NextRecordCells(dynamics_.History(), ZoneHours());
    StringGrid2->setItem(0, 0, new QTableWidgetItem(ToQt(next[0])));
  } else {
    // A refused record leaves the grid, the labels and the editor row as they are, so the entry
    // can be corrected and sent again.
    Message(message);
  }
  RepaintChart();
}

void TFF_Add::DeleteRecord() {
  pendrel::TTime_Set& h = dynamics_.History();
  const int row = StringGrid1->currentRow();
  // The delete button's state may be half a second old, so the row is checked here before it is
  // turned into a bar.
  if (row < 0 || row >= StringGrid1->rowCount()) return;
  // Counts back from the end, since the grid's last row is the last bar. With 100 bars in 15 rows,
  // row 14 gives 100 + 14 - 15 + 1 = 100 and row 0 gives 86.
  const std::int32_t bar = h.BarCount() + row - StringGrid1->rowCount() + 1;
  if (bar < 1 || bar > h.BarCount()) return;
  h.DeleteBar(bar);
  // The bar removed may have held the first or last moment or the highest or lowest value of a
  // field, so both kinds of range are computed anew before anything is redrawn.
  h.ComputeTimeRange();
  pendrel::ComputeFieldRanges(h);
  FillGrid();
  // Deleting the last bar changes which record comes next, so the proposed date is taken again;
  // the other editor cells stay.
  const pendrel::TEditorCells next = pendrel::NextRecordCells(h, ZoneHours());
  StringGrid2->setItem(0, 0, new QTableWidgetItem(ToQt(next[0])));
  UpdateLabels();
  RepaintChart();
}

void TFF_Add::SaveToFile() {
  const auto chosen =
      pendrel::platform::SaveFileDialog("Save to File", directory_, "ASC Files (*.ASC)");
  // Nothing was chosen, so nothing is written.
  if (!chosen) return;
  // The name gets its extension before the overwrite question, so the file
  // asked about is the file written.
  const std::string name = pendrel::AsciiSaveName(*chosen);
  // The dialog asked about the name as chosen; a changed name is asked
  // about again.
  if (name != *chosen && std::filesystem::exists(pendrel::platform::NativePath(name)) &&
      pendrel::platform::MessageBox(name + " already exists. Replace it?", "",
                                    pendrel::platform::MsgButtons::YesNo) !=
          pendrel::platform::mrYes)
    return;
  if (!pendrel::SaveRecordsAsAscii(dynamics_.History(), name, ZoneHours()))
    Message("Cannot write " + name);
}

void TFF_Add::RefreshLists() {
  // currentIndex() is -1 when a combo box has no current item. It is raised to 0 because a
  // negative number cast to size_t would index far outside the cells.
  const auto time = static_cast<std::size_t>(std::max(ComboBox3->currentIndex(), 0));
  const auto layout = static_cast<std::size_t>(std::max(ComboBox1->currentIndex(), 0));
  // This method is itself the handler of both boxes' index changes, so their signals are held back
  // while the items are rewritten.
  const QSignalBlocker block1(ComboBox1);
  const QSignalBlocker block3(ComboBox3);
  // The layout items show the pairs of the current time format, the time
  // items those of the current layout; only a layout item tells of several
  // layouts.
  for (int d = 0; d < pendrel::kDateLayoutCount; ++d) {
    // Cells is indexed by date layout, then time format. With layout 3 and time format 2 current,
    // the layout list shows Cells[d][2] for each d and the time list shows Cells[3][t] for each t.
    const auto& cell = detection_.Cells[static_cast<std::size_t>(d)][time];
    ComboBox1->setItemText(d, ToQt(pendrel::AddRecordLayoutCaption(d, static_cast<int>(time))));
    ComboBox1->SetItemMarks(d, cell.Parsed, cell.SeveralLayouts, cell.Descending);
  }
  for (int t = 0; t < pendrel::kTimeLayoutCount; ++t) {
    const auto& cell = detection_.Cells[layout][static_cast<std::size_t>(t)];
    ComboBox3->SetItemMarks(t, cell.Parsed, false, cell.Descending);
  }
}

bool TFF_Add::eventFilter(QObject* watched, QEvent* event) {
  // While a detection runs the events keep coming, but the user's clicks
  // and keys on this window are dropped: the file detected stays the one
  // selected.
  if (busy_ && IsUserInput(event)) {
    // The filter sits on the application and sees the events of all its objects. Only input to
    // widgets whose top-level window is this one is swallowed; returning true ends its delivery.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget != nullptr && widget->window() == this) return true;
  }
  return TForm::eventFilter(watched, event);
}

void TFF_Add::DetectSelectedFile() {
  // The detection's callback processes events, so this method could be entered again while it is
  // still running; busy_ stops that.
  if (busy_) return;
  const std::string file = SelectedFile();
  if (file.empty()) return;
  busy_ = true;
  // The panel and the file list are both children of the page, so the list's geometry is already
  // in the panel's coordinates. Subtracting the panel's own centre puts centre on centre.
  Panel14->move(FileListBox1->geometry().center() - Panel14->rect().center());
  Panel14->raise();
  Panel14->show();
  Animate1->Start();
  qApp->installEventFilter(this);
  {
    // However the detection ends, the window takes input and closes again.
    struct Ending {
      // The destructor runs at the end of the block, also on an exception, and so before any
      // message box below: by then the filter is gone and busy_ is false.
      TFF_Add* w;
      ~Ending() {
        qApp->removeEventFilter(w);
        w->Animate1->Stop();
        w->Panel14->hide();
        w->busy_ = false;
      }
    } ending{this};
    pendrel::TLayoutReading reading;
    // Only the address of the history's zone is handed over, so the history must stay in place for
    // the whole call.
    reading.Zone = &dynamics_.History().ExchangeZone;
    reading.TwoDigitYears2000 = CheckBox2->isChecked();
    // The indexes of the three combo boxes go in with the file. The callback lets Qt handle
    // waiting events, which keeps the animation and repainting alive during the work.
    detection_ = pendrel::DetectPriceFileFormat(
        file, ComboBox4->currentIndex(), ComboBox1->currentIndex(), ComboBox3->currentIndex(),
        reading, [] { QCoreApplication::processEvents(); });
  }
  // The file could not be read: the status text is shown as a message, and the choices in the
  // combo boxes stay as they were.
  if (detection_.ReadFailed) {
    Message(detection_.Status);
    return;
  }
  {
    // Both indexes are set in silence, and RefreshLists runs once at the end. Otherwise the first
    // change would refresh the lists with the new date layout paired with the old time format.
    const QSignalBlocker block1(ComboBox1);
    const QSignalBlocker block3(ComboBox3);
    ComboBox1->setCurrentIndex(detection_.DateLayout);
    ComboBox3->setCurrentIndex(detection_.TimeLayout);
  }
  ComboBox4->setCurrentIndex(detection_.SkipMode);
  Label8->setText(ToQt(detection_.Status));
  Label8->setStyleSheet(detection_.Found ? "color: black" : "color: red");
  RefreshLists();
}

void TFF_Add::AddFromFile() {
  const std::string file = SelectedFile();
  if (busy_ || file.empty() || ComboBox1->currentIndex() < 0) return;
  busy_ = true;
  // The import blocks input by disabling the whole window, where a detection uses the event
  // filter. Both set busy_, which closeEvent checks.
  setEnabled(false);
  pendrel::TFileAppendChoice choice;
  choice.DateLayout = ComboBox1->currentIndex();
  choice.TimeFormat = std::max(ComboBox3->currentIndex(), 0);
  choice.SkipMode = ComboBox4->currentIndex();
  // The order is looked up for the pair now chosen, which may differ from the detected one if the
  // user changed a list. Without a successful detection the file is taken as not descending.
  choice.Descending = detection_.Found && detection_
                                              .Cells[static_cast<std::size_t>(choice.DateLayout)]
                                                    [static_cast<std::size_t>(choice.TimeFormat)]
                                              .Descending;
  choice.TwoDigitYears2000 = CheckBox2->isChecked();
  choice.ExcludeWeekend = CheckBox1->isChecked();
  choice.DayChangeHour = SpinEdit2->value();
  choice.Columns = ColumnMap;
  std::string message;
  pendrel::TTime_Set& h = dynamics_.History();
  // Kept to tell afterwards whether the import added bars, whatever its answer.
  const std::int32_t bars_before = h.BarCount();
  const std::int32_t answer = pendrel::AppendDetectedFile(
      h, file, choice, pendrel::RecordSpanEnd(dynamics_),
      [this](const std::string& caption) { Panel15->setText(ToQt(caption)); }, message);
  // Enabled again before any message box is shown, so the window is usable as soon as that box
  // closes.
  setEnabled(true);
  busy_ = false;
  // The bars an import kept are shown, also when it stopped at a bad line.
  if (h.BarCount() != bars_before) {
    // Done only when the number of bars changed, and before the ranges are computed, so these
    // slots are gone by the time the grid and chart are refreshed.
    for (std::int32_t slot = 7; slot <= 15; ++slot) h.DeleteIndicator(slot);
    h.ComputeTimeRange();
    pendrel::ComputeFieldRanges(h);
    FillGrid();
    UpdateLabels();
    const pendrel::TEditorCells next = pendrel::NextRecordCells(h, ZoneHours());
    StringGrid2->setItem(0, 0, new QTableWidgetItem(ToQt(next[0])));
  }
  // An import that ran to its end without adding a bar gets a message of its own; in other cases
  // the text set by AppendDetectedFile, if there is one, is shown.
  if (answer == pendrel::kImportDone && h.BarCount() == bars_before)
    message = "No bars added: the file holds none after the last bar within the time span";
  if (!message.empty()) Message(message);
  RepaintChart();
}

void TFF_Add::closeEvent(QCloseEvent* event) {
  // A detection or an import still works on the history.
  if (busy_) {
    // Ignoring the event keeps the window open; the user can close it once busy_ is cleared.
    event->ignore();
    return;
  }
  TForm::closeEvent(event);
}

namespace pendrel {

// The window lives on the stack for one showing, so each call starts with a fresh detection and
// column order, and its controls and timer are destroyed on return. The call returns when the
// modal loop ends.
void ShowAddPriceRecord(const QFont& font, TPerBarTable& dynamics) {
  TFF_Add window(dynamics);
  window.setFont(font);
  CentreOnScreen(window);
  platform::ExecModal(window);
}

}  // namespace pendrel
