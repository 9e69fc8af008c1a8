/*
 * Shows the dialog in which the user picks a price source, and puts the bars read from it into a
 * history the caller owns. A folder change refills three source pages: text files, CSI securities
 * and MSFL securities. Choosing a text file starts a layout analysis whose table of date and time
 * pairs drives the format lists, the preview and the Load button. Load replaces the history and
 * Add appends to it; both keep the window non-idle while progress callbacks let events run, so
 * closing is refused until they end. The two functions at the end set up a form, run it modally
 * and carry its range, bar size or source description back to the caller.
 */
#include "price/ui/download_dialog.h"

#include "foundation/ui/named_controls.h"
#include "platform/message_socket.h"
#include "platform/msfl.h"
#include "price/files/metastock_security.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QFileSystemModel>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <filesystem>
#include <optional>

#include "astro_kernel/time/date_time_text.h"
#include "foundation/chart/chart_record.h"
#include "foundation/drawing/canvas_drawing.h"
#include "foundation/files/line_reader.h"
#include "foundation/files/program_files.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/short_string.h"
#include "foundation/time/calendar.h"
#include "foundation/ui/advisor.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"
#include "price/axis/forecast_horizon.h"
#include "price/files/csi_file.h"
#include "price/files/date_text_parsing.h"
#include "price/files/import_layouts.h"
#include "price/history/price_history.h"
#include "price/series/field_ranges.h"
#include "price/source/portfolio.h"
#include "price/ui/form_parts.h"
#include "price/ui/market_dialogs.h"
#include "price/ui/price_chart.h"
#include "price/ui/price_file_dialogs.h"
#include "price/ui/split_remover.h"
#include "price/ui/time_marks.h"

using pendrel::Named;
using pendrel::NamedSpin;
using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

namespace {

// A folder that is not there (the program's own TIME_SET or Intermarket
// before a file was saved in it, a data folder since removed) opens at the
// nearest folder above it that is: the tree then starts beside the user's
// files, not collapsed at "/".
std::string NearestFolder(const std::string& folder) {
  // The error_code overload of is_directory makes an unreadable or malformed path count as not
  // being a folder instead of throwing. An empty text or an existing folder comes back exactly as
  // given. For example, with "/data/old/" gone and "/data" present, the loop steps through
  // "/data/old" to "/data" and stops there.
  std::error_code error;
  std::filesystem::path path(pendrel::platform::NativePath(folder));
  if (folder.empty() || std::filesystem::is_directory(path, error)) return folder;
  while (!path.empty() && !std::filesystem::is_directory(path, error)) {
    const std::filesystem::path parent = path.parent_path();
    // The root is its own parent, so without this break a path whose root cannot be opened would
    // keep the loop running for ever. A relative path ends differently: its parent becomes empty
    // and the loop condition stops it.
    if (parent == path) break;
    path = parent;
  }
  // When nothing on the way up exists, the folder is returned as asked, so the caller still has a
  // text to show and to search in.
  if (path.empty() || !std::filesystem::is_directory(path, error)) return folder;
  return pendrel::AddBackslash(pendrel::platform::FromNativePath(path.string()));
}

// FillFileList splits this list at the semicolons and runs one file search per mask. The "All"
// button replaces it with "*.*".
constexpr char kPriceFileMasks[] = "*.ASC;*.TXT;*.PRN;*.LST;*.CSV;*.CSF;*.AQI";
// Lines of the selected file shown in the preview memo.
constexpr int kPreviewLines = 100;

// Literals are written in UTF-8 here and pass through Cp1251 to ToQt, the conversion the other
// std::string texts of this dialog take on their way to the screen.
QString U(const char8_t* utf8) {
  return ToQt(pendrel::platform::Cp1251(utf8));
}

// The parent widget owns the button, so nothing here deletes it. An empty hint leaves the button
// without a tool tip.
QPushButton* Button(QWidget* parent, const char* name, const QString& caption,
                    const QString& hint = {}) {
  auto* button = Named(new QPushButton(caption, parent), name);
  if (!hint.isEmpty()) button->setToolTip(hint);
  return button;
}

using pendrel::NewNamedLabel;

// The small chart of the loaded bars; the window paints it and handles
// the drag that cuts an interval.
class TPreviewBox : public QWidget {
 public:
  // Mouse tracking delivers move events with no button held. PreviewMouseMove needs them to show
  // the time under the cursor before a drag has begun.
  explicit TPreviewBox(TFF_Open* form) : QWidget(form), form_(form) { setMouseTracking(true); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    form_->PaintPreview(painter);
  }
  void mousePressEvent(QMouseEvent* event) override {
    form_->PreviewMouseDown(event->position().toPoint());
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    form_->PreviewMouseMove(event->position().toPoint());
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    form_->PreviewMouseUp(event->position().toPoint());
  }

 private:
  TFF_Open* form_;
};

// Items of the date and time lists marked by the layout analysis: a green
// circle for a pair that reads, grey text for one that does not, a red "!"
// (date list only) where another date layout reads as well and a purple "B"
// where the lines run newest first. `date_list` tells which list's item
// pairs with the other list's selection.
class TLayoutItemDelegate : public QStyledItemDelegate {
 public:
  // The form is the parent because QComboBox::setItemDelegate does not take ownership; the
  // delegate then lives exactly as long as the dialog whose table it reads.
  TLayoutItemDelegate(TFF_Open* form, bool date_list)
      : QStyledItemDelegate(form), form_(form), date_list_(date_list) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    // The cell is looked up at each painting and nothing is kept here, so new results show up as
    // soon as the lists are repainted. A missing cell and one that does not read are drawn alike,
    // in grey and without a circle.
    const pendrel::TLayoutCell* cell = Cell(index.row());
    const QRect r = option.rect;
    const int h = r.height();
    painter->save();
    painter->fillRect(r, option.state & QStyle::State_Selected ? option.palette.highlight()
                                                               : option.palette.base());
    const bool valid = cell && cell->Valid;
    if (valid) {
      painter->setPen(QColor(0, 0, 255));
      painter->setBrush(QColor(0, 255, 0));
      painter->drawEllipse(QRect(r.left(), r.top(), h - 1, h - 1));
      QFont marks = painter->font();
      // Qt refuses a pixel size of zero or less, hence the lower limit of 1 for a very flat row.
      // The marks share fixed squares: with a row height of 16 the circle takes the first 15
      // pixels, "B" starts at 22 and the text at 36, so names line up whether or not a mark is
      // drawn.
      marks.setPixelSize(std::max(1, h - 1));
      painter->setFont(marks);
      if (date_list_ && cell->Ambiguous) {
        painter->setPen(QColor(255, 0, 0));
        painter->drawText(QPoint(r.left() + h / 2 - 2, r.top() + h - 2), "!");
      }
      if (cell->Descending) {
        painter->setPen(QColor(128, 0, 128));
        painter->drawText(QPoint(r.left() + h + h / 2 - 2, r.top() + h - 2), "B");
      }
      // The mark font was set in pixels of the row height; the list's own font has to come back
      // before the item text is drawn.
      painter->setFont(option.font);
    }
    painter->setPen(!valid ? QColor(128, 128, 128)
                    : option.state & QStyle::State_Selected
                        ? option.palette.highlightedText().color()
                        : option.palette.text().color());
    painter->drawText(r.adjusted(2 * h + 4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                      index.data().toString());
    painter->restore();
  }

 private:
  const pendrel::TLayoutCell* Cell(int row) const {
    // The painted list supplies its row and the other list its current selection. Row 3 of the
    // date list with time item 1 selected therefore reads Layouts[3][1]. If the other list has no
    // selection its index is -1 and the row has no cell.
    const int other =
        date_list_ ? form_->ComboBox3->currentIndex() : form_->ComboBox1->currentIndex();
    const int date = date_list_ ? row : other, time = date_list_ ? other : row;
    if (date < 0 || time < 0 || date > pendrel::kDateLayoutCount ||
        time > pendrel::kTimeLayoutCount)
      return nullptr;
    return &form_->Layouts[static_cast<std::size_t>(date)][static_cast<std::size_t>(time)];
  }

  TFF_Open* form_;
  bool date_list_;
};

// Cells of the MetaStock grid: a ground colour by column, stronger in the
// selected row, whose first cell gets a red triangle pointing at the name.
// Names are bold; the last-time column of data rows is in a small Arial.
class TEquitiesDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    static constexpr std::array<pendrel::platform::TColor, 11> kGround{
        0xD1D1D2, 0xFFFED4, 0xFFDDFF, 0xC7FFFF, 0xFFD1D1, 0xDCDDFF,
        0xD1D1D2, 0xD1D1D2, 0xFFFED4, 0xFFDDFF, 0xC7FFFF};
    static constexpr std::array<pendrel::platform::TColor, 11> kSelected{
        0x6FFFFF, 0xA2FFE0, 0xA2D2FF, 0xA2E3E4, 0xFFA3C7, 0x71FFFF,
        0x6FFFFF, 0x6FFFFF, 0xA2FFE0, 0xA2D2FF, 0xA2E3E4};
    // Both colour tables have eleven entries, one per grid column, and the clamp keeps the lookup
    // inside them for an index outside 0 to 10.
    const int column = std::clamp(index.column(), 0, 10);
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    const QRect r = option.rect;
    painter->save();
    pendrel::platform::TCanvas canvas(*painter);
    canvas.brush.color = (selected ? kSelected : kGround)[static_cast<std::size_t>(column)];
    canvas.pen.style = pendrel::platform::PenStyle::Clear;
    canvas.FillRect(r);
    pendrel::TRect text_rect{r.left(), r.top(), r.right(), r.bottom()};
    // The triangle is 4 pixels wide and the text rectangle moves by 5, so the name does not run
    // into it. Pen and brush turn red here; the brush is cleared again below before the text is
    // drawn.
    if (selected && column == 0) {
      canvas.pen.style = pendrel::platform::PenStyle::Solid;
      canvas.pen.color = pendrel::platform::clRed;
      canvas.brush.color = pendrel::platform::clRed;
      const std::array<QPoint, 3> triangle{QPoint(r.left(), r.top()),
                                           QPoint(r.left() + 4, r.top() + r.height() / 2),
                                           QPoint(r.left(), r.bottom())};
      canvas.Polygon(triangle);
      text_rect.Left += 5;
    }
    canvas.brush.style = pendrel::platform::BrushStyle::Clear;
    canvas.font.name = FromQt(option.font.family());
    canvas.font.size = 8;
    canvas.font.color = pendrel::platform::clBlack;
    canvas.font.bold = column == 0;
    if (column == 6) canvas.font.name = "Arial";
    // Names, periodicities and the date and time columns start at the left;
    // the others are centred where they fit.
    const bool left = column == 0 || column == 2 || column == 4 || column == 5 || column == 6;
    pendrel::DrawTextAligned(canvas, text_rect, FromQt(index.data().toString()), left ? 1 : 0);
    painter->restore();
  }
};

// The page icons: a page with something to load, and an empty one.
QIcon PageIcon(bool filled) {
  QPixmap pixmap(12, 12);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(filled ? QColor(0, 128, 0) : QColor(128, 128, 128));
  painter.setBrush(filled ? QColor(0, 200, 0) : QColor(Qt::transparent));
  painter.drawEllipse(QRect(1, 1, 9, 9));
  // Painting is ended before the pixmap goes into the icon, so the icon takes a finished picture
  // that no painter still holds.
  painter.end();
  return QIcon(pixmap);
}

// Empty parts are dropped, so "*.ASC;;*.TXT" gives two masks. When no further semicolon is found,
// end becomes the text's size and start moves one past it, which ends the loop; the comparison
// with <= only lets a trailing semicolon pass through once without adding anything.
std::vector<std::string> SplitMasks(const std::string& masks) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start <= masks.size()) {
    std::size_t end = masks.find(';', start);
    if (end == std::string::npos) end = masks.size();
    if (end > start) out.push_back(masks.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

}  // namespace

namespace pendrel {

// One hook for the whole program, set from outside before the dialog opens. FormActivate runs it
// once and clears it; while it is set, Load treats the import as an automated run.
std::function<void(TFF_Open&)>& OpenDialogActivateHook() {
  static std::function<void(TFF_Open&)> hook;
  return hook;
}

// A flag for code that wants the open dialog to go away without holding a pointer to it. FormShow
// clears it, so a request made before the showing has no effect, and the 500 ms timer looks at it
// afterwards.
bool& OpenDialogCloseRequest() {
  static bool request = false;
  return request;
}

// Carries the selected file name from one dialog to the next within the program's run: FormDestroy
// writes it, and FormShow selects that file again when no particular file was asked for.
std::string& LastStockFile() {
  static std::string file;
  return file;
}

// Empty until some other part supplies a writer. UpdateButtons keeps the "www" button disabled for
// that time and WriteWww returns at once.
WwwFileWriter& WwwExportWriter() {
  static WwwFileWriter writer;
  return writer;
}

}  // namespace pendrel

// The order matters. The three build steps create the controls that the later lines disable, fill
// and connect; the lists are filled before the signals are connected, so filling them runs no
// handler; sources_ comes last because it is handed finished controls. The history is not known
// yet: Prepare sets it after construction, which is why so many methods start by testing TimeSet.
TFF_Open::TFF_Open(QWidget* parent) : TForm(parent, Qt::Dialog) {
  setObjectName("TFF_Open");
  setWindowTitle("Open File");
  auto* root = new QGridLayout(this);
  BuildSourcePages(root);
  BuildSidePanel(root);
  BuildLowerPanel(root);

  // Sources and tools that come with their own windows; present and off.
  // The bar grid waits for loaded bars (the timer enables it).
  for (QPushButton* off : {BitBtn13, BitBtn16, BitBtn11, BitBtn15, BitBtn5, SpeedButton2,
                           SpeedButton3, SpeedButton4, SpeedButton5, BitBtn17})
    off->setEnabled(false);

  // Each entry of ColumnOrder gives the column in which a field stands, the fields counted as
  // open, high, low, close, volume, open interest. For lines that begin with the volume, the open
  // is in column 2, the high in 3, the low in 4, the close in 5 and the volume in 1, hence 2, 3,
  // 4, 5, 1, 6.
  PopupMenu1 = Named(new QMenu(this), "PopupMenu1");
  PopupMenu1->addAction("Open,High,Low,Close,Volume,Open Int",
                        [this] { ColumnOrder = {1, 2, 3, 4, 5, 6, 7}; });
  PopupMenu1->addAction("Volume,Open,High,Low,Close,Open Int",
                        [this] { ColumnOrder = {2, 3, 4, 5, 1, 6, 8}; });
  // FormShow enables the timer when there is a history, and Finish stops it before the window
  // closes.
  TimerCounter = Named(new pendrel::platform::TTimer(this), "TimerCounter");
  TimerCounter->SetInterval(500);
  TimerCounter->OnTimer = [this] { TimerCounterTimer(); };

  ComboBox1->setItemDelegate(new TLayoutItemDelegate(this, true));
  ComboBox3->setItemDelegate(new TLayoutItemDelegate(this, false));

  // FormCreate.
  for (int i = 0; i < pendrel::kDateLayoutCount; ++i)
    ComboBox1->addItem(ToQt(pendrel::DateLayoutName(i, 0)));
  // The position in this list is used directly as the bar size index, for example by
  // BarSizeCenturies, so the items must stay in the table's order, with none left out or sorted.
  for (const auto& size : pendrel::BarSizeTable()) ComboBox2->addItem(ToQt(size.Caption));
  // Text and ground have the same grey, so the caption cannot be seen but keeps its place in the
  // layout. AnalyseSelectedFile turns it white on red when there is a choice to make.
  Panel6->setStyleSheet("background-color: #C0C0C0; color: #C0C0C0;");
  ComboBox4->setCurrentIndex(0);
  ConnectFileControls();
  ConnectButtons();
  sources_ = std::make_unique<pendrel::TDownloadSources>(
      *this, pendrel::TDownloadSources::TControls{GroupBox7, SpeedButton2, ComboBox5, SpeedButton3,
                                                  ComboBox6, SpeedButton4, SpeedButton5, BitBtn11,
                                                  BitBtn15, BitBtn13, BitBtn16});
}

// The order of the tabs is part of the logic: index 0 is text, 1 CSI and 2 MSFL. Load,
// FillSourceInfo, ShowPageContents and the stored StockPageIndex rely on these numbers, so a new
// page belongs at the end.
void TFF_Open::BuildSourcePages(QGridLayout* root) {
  // Pages of the sources.
  PageControl1 = Named(new QTabWidget(this), "PageControl1");
  TabSheet1 = Named(new QWidget, "TabSheet1");
  TabSheet2 = Named(new QWidget, "TabSheet2");
  TabSheet3 = Named(new QWidget, "TabSheet3");
  PageControl1->addTab(TabSheet1, "Text Format");
  PageControl1->addTab(TabSheet2, "CSI Format");
  PageControl1->addTab(TabSheet3, "MetaStock Format");
  root->addWidget(PageControl1, 0, 0, 1, 2);

  auto* text = new QGridLayout(TabSheet1);
  Edit1 = Named(new QLineEdit(TabSheet1), "Edit1");
  Edit1->setPlaceholderText("Search");
  FileListBox1 = Named(new QListWidget(TabSheet1), "FileListBox1");
  SpeedButton6 = Button(TabSheet1, "SpeedButton6", "All");
  SpeedButton6->setCheckable(true);
  Label6 = NewNamedLabel(TabSheet1, "Label6", "Preview");
  Label6->setWordWrap(true);
  Memo1 = Named(new QPlainTextEdit(TabSheet1), "Memo1");
  Memo1->setReadOnly(true);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Panel6 = NewNamedLabel(TabSheet1, "Panel6", "Multiple Formats Choices");
  Panel14 = NewNamedLabel(TabSheet1, "Panel14", "Specify Format ...");
  // This label has a second duty: AnalyseSelectedFile shows it while it works and takes a label
  // that is not hidden as the sign of an analysis under way. It must start hidden, or no file
  // would be analysed.
  Panel14->hide();
  text->addWidget(Edit1, 0, 0);
  text->addWidget(SpeedButton6, 0, 1);
  text->addWidget(FileListBox1, 1, 0, 3, 2);
  text->addWidget(Label6, 0, 2);
  text->addWidget(Memo1, 1, 2);
  text->addWidget(Panel6, 2, 2);
  text->addWidget(Panel14, 2, 2);
  BuildTextFormatGroup(text);

  auto* csi = new QVBoxLayout(TabSheet2);
  SCI_ListBox = Named(new QListWidget(TabSheet2), "SCI_ListBox");
  csi->addWidget(SCI_ListBox);

  auto* meta = new QVBoxLayout(TabSheet3);
  Edit2 = Named(new QLineEdit(TabSheet3), "Edit2");
  Edit2->setPlaceholderText("Search");
  BitBtn17 = Button(TabSheet3, "BitBtn17", "Update List");
  // Ten columns are for the user; the eleventh holds the security's handle as text, which
  // ReadSecurity converts back to a number.
  StrGridEquities = Named(new QTableWidget(0, 11, TabSheet3), "StrGridEquities");
  StatusBar1 = Named(new QFrame(TabSheet3), "StatusBar1");
  auto* meta_status = new QHBoxLayout(StatusBar1);
  for (auto& panel : StatusBar1Panels) {
    panel = new QLabel(StatusBar1);
    meta_status->addWidget(panel);
  }
  meta->addWidget(Edit2);
  meta->addWidget(BitBtn17);
  meta->addWidget(StrGridEquities);
  meta->addWidget(StatusBar1);
  CsiFile = std::make_unique<pendrel::TCSI_File>();
  StrGridEquities->setItemDelegate(new TEquitiesDelegate(StrGridEquities));
  StrGridEquities->horizontalHeader()->setStyleSheet(
      "QHeaderView::section { background-color: #D2D1D1; }");
  // Called last on this page because it writes into the grid and into the status labels created
  // above.
  InitMetaStock();
}

// The date and time layouts, the skip mode and the trade time of a text file.
void TFF_Open::BuildTextFormatGroup(QGridLayout* text) {
  GroupBox1 = Named(new QGroupBox("Text Format", TabSheet1), "GroupBox1");
  auto* format = new QGridLayout(GroupBox1);
  Label4 = NewNamedLabel(GroupBox1, "Label4", "Date");
  ComboBox1 = Named(new QComboBox(GroupBox1), "ComboBox1");
  Label5 = NewNamedLabel(GroupBox1, "Label5", "Time");
  ComboBox3 = Named(new QComboBox(GroupBox1), "ComboBox3");
  // Item 0 stands for lines without a time; the market dialog behind the "Time Zone" button gets
  // its time controls in that case alone.
  for (const char* item : pendrel::TimeLayoutItems()) ComboBox3->addItem(ToQt(item));
  GroupBox6 = Named(new QGroupBox("Format", GroupBox1), "GroupBox6");
  auto* skip = new QHBoxLayout(GroupBox6);
  ComboBox4 = Named(new QComboBox(GroupBox6), "ComboBox4");
  for (const char* item : pendrel::SkipModeItems()) ComboBox4->addItem(ToQt(item));
  BitBtn7 = Button(GroupBox6, "BitBtn7", "...", "Format");
  BitBtn6 = Button(GroupBox6, "BitBtn6", "OHLC", {});
  skip->addWidget(ComboBox4);
  skip->addWidget(BitBtn7);
  skip->addWidget(BitBtn6);
  Label12 = NewNamedLabel(GroupBox1, "Label12", "Time Zone");
  BitBtn12 = Button(GroupBox1, "BitBtn12", "...");
  // When ticked, Load imports without asking for the market. OpenPriceHistory sets it from the
  // program's DownloadWithoutTZDialog flag and stores it back when the dialog closes.
  CheckBox5 = Named(new QCheckBox("Auto", GroupBox1), "CheckBox5");
  Label13 = NewNamedLabel(GroupBox1, "Label13", "Trade Days/Hours");
  BitBtn14 = Button(GroupBox1, "BitBtn14", "...", "Trade Days (Hours)");
  CheckBox3 = Named(new QCheckBox(GroupBox1), "CheckBox3");
  CheckBox3->setToolTip("Auto trade days/hours determination");
  // On from the start, so CheckTradeDays offers to take over the trading days it detects; without
  // the tick it gives advice at most.
  CheckBox3->setChecked(true);
  GroupBox2 = Named(new QGroupBox("Day changes at", GroupBox1), "GroupBox2");
  auto* day = new QHBoxLayout(GroupBox2);
  SpinEdit2 = NamedSpin(GroupBox2, "SpinEdit2", 0, 23, 0);
  Label8 = NewNamedLabel(GroupBox2, "Label8", "'o clock");
  day->addWidget(SpinEdit2);
  day->addWidget(Label8);
  // Hidden, yet ImportSettings still reads the spin box inside it, which starts at 0.
  GroupBox2->hide();
  format->addWidget(Label4, 0, 0);
  format->addWidget(ComboBox1, 0, 1, 1, 3);
  format->addWidget(Label5, 1, 0);
  format->addWidget(ComboBox3, 1, 1, 1, 3);
  format->addWidget(GroupBox6, 2, 0, 1, 4);
  format->addWidget(Label12, 3, 0);
  format->addWidget(BitBtn12, 3, 1);
  format->addWidget(CheckBox5, 3, 2);
  format->addWidget(Label13, 4, 0);
  format->addWidget(BitBtn14, 4, 1);
  format->addWidget(CheckBox3, 4, 2);
  format->addWidget(GroupBox2, 5, 0, 1, 4);
  text->addWidget(GroupBox1, 3, 2);
}

void TFF_Open::BuildSidePanel(QGridLayout* root) {
  // Folder, history lists, bar size and horizon on the right.
  auto* side = new QVBoxLayout;
  BuildFolderGroups(side);
  BuildBarGroup(side);
  BuildHorizonGroup(side);
  root->addLayout(side, 0, 2);
}

void TFF_Open::BuildFolderGroups(QVBoxLayout* side) {
  GroupBox4 = Named(new QGroupBox("Directory", this), "GroupBox4");
  auto* folder_box = new QGridLayout(GroupBox4);
  // The model reads folders in the background as they are needed, so a folder's row may not have
  // its final place when SetDirectory selects it. The reveal timer in ConnectFileControls deals
  // with that.
  folders_ = new QFileSystemModel(this);
  folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
  folders_->setRootPath("/");
  DirectoryListBox1 = Named(new QTreeView(GroupBox4), "DirectoryListBox1");
  DirectoryListBox1->setModel(folders_);
  // Column 0 is the folder's name; the remaining columns of the file system model, such as size
  // and date, are hidden.
  for (int column = 1; column < folders_->columnCount(); ++column)
    DirectoryListBox1->hideColumn(column);
  DirectoryListBox1->header()->hide();
  // Room for a dozen folders: the tree is where the user finds the file.
  DirectoryListBox1->setMinimumHeight(12 * DirectoryListBox1->fontMetrics().height());
  SpeedButton1 = Button(GroupBox4, "SpeedButton1", "TIME_SET", "Default Directory");
  BitBtn18 = Button(GroupBox4, "BitBtn18", "Ln", "Logarithm scale");
  EditFolder = Named(new QLineEdit(GroupBox4), "EditFolder");
  EditFolder->setToolTip("Folder (type a path and press Enter)");
  SpeedButtonBrowse = Button(GroupBox4, "SpeedButtonBrowse", "...", "Choose a file");
  folder_box->addWidget(EditFolder, 0, 0);
  folder_box->addWidget(SpeedButtonBrowse, 0, 1);
  folder_box->addWidget(DirectoryListBox1, 1, 0, 1, 2);
  folder_box->addWidget(SpeedButton1, 2, 0);
  folder_box->addWidget(BitBtn18, 2, 1);
  side->addWidget(GroupBox4);

  GroupBox7 = Named(new QGroupBox("History", this), "GroupBox7");
  auto* history_box = new QGridLayout(GroupBox7);
  SpeedButton2 = Button(GroupBox7, "SpeedButton2", "...", "Set Directory");
  ComboBox5 = Named(new QComboBox(GroupBox7), "ComboBox5");
  SpeedButton3 = Button(GroupBox7, "SpeedButton3", "...", "Set File");
  ComboBox6 = Named(new QComboBox(GroupBox7), "ComboBox6");
  history_box->addWidget(SpeedButton2, 0, 0);
  history_box->addWidget(ComboBox5, 0, 1);
  history_box->addWidget(SpeedButton3, 1, 0);
  history_box->addWidget(ComboBox6, 1, 1);
  // The group stays hidden here and is handed to sources_ together with its two lists and buttons.
  GroupBox7->hide();
  side->addWidget(GroupBox7);
}

// The bar size, how much to download and the options of the import.
void TFF_Open::BuildBarGroup(QVBoxLayout* side) {
  Panel8 = Named(new QFrame(this), "Panel8");
  auto* bar_box = new QGridLayout(Panel8);
  Label1 = NewNamedLabel(Panel8, "Label1", "Bar=");
  ComboBox2 = Named(new QComboBox(Panel8), "ComboBox2");
  ComboBox7 = Named(new QComboBox(Panel8), "ComboBox7");
  ComboBox7->addItems({"Download all", "Download last"});
  // Read by ImportSettings when "Download last" is chosen, and shown in that case only. The first
  // item is selected at the start, so the box begins hidden.
  SpinEdit1 = NamedSpin(Panel8, "SpinEdit1", 1, 10'000'000, 1000);
  SpinEdit1->hide();
  PageControl2 = Named(new QTabWidget(Panel8), "PageControl2");
  auto* options = new QWidget;
  auto* options_box = new QVBoxLayout(options);
  CheckBox1 = Named(new QCheckBox("Exclude double records", options), "CheckBox1");
  CheckBox1->setChecked(true);
  CheckBox2 = Named(new QCheckBox("0,1..y means 2000,2001..y", options), "CheckBox2");
  CheckBox2->setChecked(true);
  options_box->addWidget(CheckBox1);
  options_box->addWidget(CheckBox2);
  auto* gaps = new QWidget;
  auto* gaps_box = new QHBoxLayout(gaps);
  Label14 = NewNamedLabel(gaps, "Label14", "Delete gaps");
  BitBtn9 = Button(gaps, "BitBtn9", "...", "Split Gap Remover");
  gaps_box->addWidget(Label14);
  gaps_box->addWidget(BitBtn9);
  auto* delimiters = new QWidget;
  auto* delimiters_box = new QHBoxLayout(delimiters);
  RadioGroup1 = Named(new QGroupBox("Deliminators", delimiters), "RadioGroup1");
  auto* radio = new QHBoxLayout(RadioGroup1);
  RadioButton1 = Named(new QRadioButton("5.49", RadioGroup1), "RadioButton1");
  RadioButton2 = Named(new QRadioButton("5,49", RadioGroup1), "RadioButton2");
  RadioButton1->setChecked(true);
  radio->addWidget(RadioButton1);
  radio->addWidget(RadioButton2);
  SpeedButton5 = Button(delimiters, "SpeedButton5", "Open Portfolio");
  SpeedButton4 = Button(delimiters, "SpeedButton4", "Add to Portfolio");
  SpeedButton5->hide();
  SpeedButton4->hide();
  delimiters_box->addWidget(RadioGroup1);
  delimiters_box->addWidget(SpeedButton5);
  delimiters_box->addWidget(SpeedButton4);
  PageControl2->addTab(options, "Options");
  PageControl2->addTab(gaps, "Gaps");
  PageControl2->addTab(delimiters, "Deliminators");
  bar_box->addWidget(Label1, 0, 0);
  bar_box->addWidget(ComboBox2, 0, 1);
  bar_box->addWidget(ComboBox7, 1, 0);
  bar_box->addWidget(SpinEdit1, 1, 1);
  bar_box->addWidget(PageControl2, 2, 0, 1, 2);
  side->addWidget(Panel8);
}

void TFF_Open::BuildHorizonGroup(QVBoxLayout* side) {
  GroupBox5 = Named(new QGroupBox("Forecast Horizon", this), "GroupBox5");
  auto* horizon = new QGridLayout(GroupBox5);
  SpinEdit1Bars = NamedSpin(GroupBox5, "SpinEdit1Bars", 1, 50'000, 100);
  Label7 = NewNamedLabel(GroupBox5, "Label7", "bars");
  // The blue label takes the time of the last bar and the red one the end of the forecast horizon;
  // ShowHorizonDates fills or clears both together.
  Label10 = NewNamedLabel(GroupBox5, "Label10", {});
  Label10->setStyleSheet("color: blue;");
  Label9 = NewNamedLabel(GroupBox5, "Label9", {});
  Label9->setStyleSheet("color: red;");
  Panel9 = Named(new QFrame(GroupBox5), "Panel9");
  SpeedButton9 = Button(GroupBox5, "SpeedButton9", "www");
  horizon->addWidget(SpinEdit1Bars, 0, 0);
  horizon->addWidget(Label7, 0, 1);
  horizon->addWidget(Label10, 1, 0, 1, 2);
  horizon->addWidget(Label9, 2, 0, 1, 2);
  horizon->addWidget(Panel9, 3, 0);
  horizon->addWidget(SpeedButton9, 3, 1);
  side->addWidget(GroupBox5);
}

void TFF_Open::BuildLowerPanel(QGridLayout* root) {
  // The lower panel: preview of the bars, status and the buttons.
  auto* lower = new QGridLayout;
  PaintBox1 = Named(new TPreviewBox(this), "PaintBox1");
  PaintBox1->setCursor(Qt::CrossCursor);
  PaintBox1->setMinimumHeight(120);
  Label3 = NewNamedLabel(this, "Label3", "Drag mouse to extract any time interval");
  BitBtn5 = Button(this, "BitBtn5", "Edit");
  BitBtn8 = Button(this, "BitBtn8", "Save", "Save As Text File");
  Panel5 = NewNamedLabel(this, "Panel5", {});
  Panel5->setStyleSheet("color: yellow; background-color: red; font-weight: bold;");
  // The panel carries the progress text of a running import. Load, Add and the two security
  // readers show it before their work and hide it afterwards.
  Panel5->hide();
  StatusBar2 = Named(new QFrame(this), "StatusBar2");
  auto* status = new QHBoxLayout(StatusBar2);
  // One minimum width for each of the three status labels: messages and the time under the cursor,
  // the last bar with the bar count, and the file name.
  const std::array<int, 3> widths{120, 200, 50};
  for (std::size_t i = 0; i < StatusBar2Panels.size(); ++i) {
    StatusBar2Panels[i] = new QLabel(StatusBar2);
    StatusBar2Panels[i]->setMinimumWidth(widths[i]);
    status->addWidget(StatusBar2Panels[i]);
  }
  lower->addWidget(PaintBox1, 0, 0, 1, 6);
  lower->addWidget(Label3, 1, 0);
  lower->addWidget(BitBtn5, 1, 1);
  lower->addWidget(BitBtn8, 1, 2);
  lower->addWidget(Panel5, 1, 3, 1, 3);
  lower->addWidget(StatusBar2, 2, 0, 1, 6);
  Panel4 = NewNamedLabel(this, "Panel4", "Download");
  BitBtn1 = Button(this, "BitBtn1", "Load ", "Download from file");
  BitBtn13 = Button(this, "BitBtn13", "More", "Download from ...");
  Panel7 = NewNamedLabel(this, "Panel7", "Update");
  BitBtn4 = Button(this, "BitBtn4", "Add", "Update from file");
  BitBtn16 = Button(this, "BitBtn16", "More", "Update from ...");
  BitBtn2 = Button(this, "BitBtn2", "OK");
  BitBtn3 = Button(this, "BitBtn3", "Break");
  BitBtn3->hide();
  BitBtn11 = Button(this, "BitBtn11", "DF", "Data Feeding");
  BitBtn15 = Button(this, "BitBtn15", "U", "Update");
  SpeedButton8 = Button(this, "SpeedButton8", "f");
  BitBtn11->hide();
  BitBtn15->hide();
  SpeedButton8->hide();
  // The panel marks the mode in which a source is merely chosen. OpenPriceHistoryFile shows it,
  // and Load does nothing as long as it is not hidden; its own OK button is the one that ends the
  // dialog with mrOk.
  DF_Panel = Named(new QFrame(this), "DF_Panel");
  auto* df = new QHBoxLayout(DF_Panel);
  BitBtn10 = Button(DF_Panel, "BitBtn10", "OK");
  df->addWidget(BitBtn10);
  DF_Panel->hide();
  lower->addWidget(Panel4, 3, 0);
  lower->addWidget(BitBtn1, 3, 1);
  lower->addWidget(BitBtn13, 3, 2);
  lower->addWidget(Panel7, 3, 3);
  lower->addWidget(BitBtn4, 3, 4);
  lower->addWidget(BitBtn16, 3, 5);
  lower->addWidget(DF_Panel, 4, 0, 1, 3);
  lower->addWidget(BitBtn3, 4, 3);
  lower->addWidget(BitBtn2, 4, 5);
  root->addLayout(lower, 1, 0, 1, 3);
}

// The folder tree, the file lists and the layout lists.
void TFF_Open::ConnectFileControls() {
  connect(DirectoryListBox1, &QTreeView::clicked, this, [this](const QModelIndex& index) {
    SetDirectory(pendrel::platform::FromQtPath(folders_->filePath(index)));
  });
  connect(FileListBox1, &QListWidget::currentRowChanged, this, [this] { AnalyseSelectedFile(); });
  connect(PageControl1, &QTabWidget::currentChanged, this, [this] { UpdateButtons(); });
  // The activated signal comes from the user's choice alone. AnalyseSelectedFile sets this list
  // itself, and with currentIndexChanged that would start the next analysis from inside the first.
  connect(ComboBox4, &QComboBox::activated, this, [this] { AnalyseSelectedFile(); });
  // The wording of a date layout depends on the time layout beside it, so a change of time layout
  // rewrites the texts. Items are renamed in place and not refilled, which keeps the current date
  // selection.
  connect(ComboBox3, &QComboBox::currentIndexChanged, this, [this](int time_layout) {
    for (int i = 0; i < ComboBox1->count(); ++i)
      ComboBox1->setItemText(i, ToQt(pendrel::DateLayoutName(i, time_layout)));
  });
  // A valid pair chosen in either list brings its bar size; the status bar
  // names why the pair does not read.
  for (QComboBox* list : {ComboBox1, ComboBox3}) {
    // Two signals with different duties. The user's own choice may bring a bar size along, while a
    // change made by the program must not, since AnalyseSelectedFile sets the bar size it found
    // itself. Buttons and the status message follow both kinds of change.
    connect(list, &QComboBox::activated, this, [this] {
      if (SelectedCell().Valid) ComboBox2->setCurrentIndex(SelectedCell().BarSizeIndex);
    });
    connect(list, &QComboBox::currentIndexChanged, this, [this] {
      UpdateButtons();
      const int date = ComboBox1->currentIndex(), time = ComboBox3->currentIndex();
      if (date >= 0 && time >= 0)
        StatusBar2Panels[0]->setText(
            ToQt(LayoutMessages[static_cast<std::size_t>(date)][static_cast<std::size_t>(time)]));
    });
  }
  // Selects the first name that begins with the typed text, ignoring case; without a match the
  // selection stays where it was. Clearing the box selects the first file, because an empty text
  // is the beginning of any name. The selection starts the analysis through currentRowChanged.
  connect(Edit1, &QLineEdit::textChanged, this, [this](const QString& search) {
    const QString wanted = search.toUpper();
    for (int i = 0; i < FileListBox1->count(); ++i)
      if (FileListBox1->item(i)->text().toUpper().startsWith(wanted)) {
        FileListBox1->setCurrentRow(i);
        return;
      }
  });
  connect(SpeedButton1, &QPushButton::clicked, this,
          [this] { SetDirectory(pendrel::ProgramFilePath("TIME_SET")); });
  connect(EditFolder, &QLineEdit::returnPressed, this, [this] { EditFolderEntered(); });
  connect(SpeedButtonBrowse, &QPushButton::clicked, this, [this] { SpeedButtonBrowseClick(); });
  // The tree learns its folders later than it is told where to look: the
  // current folder is brought into view once its branch has been read and
  // sorted (the sort comes after the read and moves the rows again).
  auto* reveal = new QTimer(this);
  reveal->setSingleShot(true);
  reveal->setInterval(0);
  connect(reveal, &QTimer::timeout, this, [this] {
    const QModelIndex at = DirectoryListBox1->currentIndex();
    if (at.isValid()) DirectoryListBox1->scrollTo(at, QAbstractItemView::PositionAtCenter);
  });
  // Starting a running single-shot timer restarts it, so a burst of load and sort signals ends in
  // one scroll, made after the pending events have been handled.
  connect(folders_, &QFileSystemModel::directoryLoaded, reveal, qOverload<>(&QTimer::start));
  connect(folders_, &QAbstractItemModel::layoutChanged, reveal, qOverload<>(&QTimer::start));
  // The list is rebuilt with another set of masks, so row numbers change; the selection is
  // therefore carried over by name.
  connect(SpeedButton6, &QPushButton::toggled, this, [this] {
    const std::string selected = SelectedFile();
    FillFileList();
    SelectFile(selected);
  });
  connect(SCI_ListBox, &QListWidget::itemClicked, this, [this] { ComboBox2->setCurrentIndex(18); });
}

void TFF_Open::ConnectButtons() {
  connect(BitBtn1, &QPushButton::clicked, this, [this] { Load(); });
  connect(BitBtn17, &QPushButton::clicked, this, [this] { ListSecurities(); });
  // SecurityCount counts from 1 and grid rows from 0, hence row - 1. As in the file search, the
  // first name with the typed beginning wins, and a missing item is passed over.
  connect(Edit2, &QLineEdit::textChanged, this, [this](const QString& search) {
    const QString wanted = search.toUpper();
    for (int row = 1; row <= SecurityCount; ++row) {
      const QTableWidgetItem* item = StrGridEquities->item(row - 1, 0);
      if (item && item->text().toUpper().startsWith(wanted)) {
        StrGridEquities->selectRow(row - 1);
        return;
      }
    }
  });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { Add(); });
  // This click can arrive during an import because the progress callback processes events, and
  // SetIdle leaves this button out of the controls it disables. The click just raises a flag on
  // the history; the import returns in its own time, and Load or Add then finishes as usual.
  connect(BitBtn3, &QPushButton::clicked, this, [this] {
    if (TimeSet) TimeSet->LoadBreak = true;
    BitBtn3->hide();
    ShowHorizonDates();
  });
  // The code mrCancel loses nothing here: OpenPriceHistory does not look at the modal result but
  // compares what changed. For OpenPriceHistoryFile the same button does mean that no source was
  // chosen.
  connect(BitBtn2, &QPushButton::clicked, this, [this] { Finish(pendrel::platform::mrCancel); });
  connect(BitBtn6, &QPushButton::clicked, this, [this] { PopupMenu1->popup(QCursor::pos()); });
  connect(BitBtn8, &QPushButton::clicked, this, [this] { SaveAsText(); });
  connect(SpeedButton8, &QPushButton::clicked, this, [this] { SaveCloseRecords(); });
  connect(SpeedButton9, &QPushButton::clicked, this, [this] { WriteWww(); });
  // The separator is a setting of the whole program. The sample is judged again at once, so the
  // label tells whether the values read with the new choice. The clicked signal does not come from
  // setChecked, so the program can set the buttons without running this.
  for (QRadioButton* button : {RadioButton1, RadioButton2})
    connect(button, &QRadioButton::clicked, this, [this] {
      pendrel::PriceProgram().DecimalComma = !RadioButton1->isChecked();
      ShowSampleValues();
    });
  connect(ComboBox7, &QComboBox::currentIndexChanged, this,
          [this](int index) { SpinEdit1->setVisible(index == 1); });
  // The range has to be recomputed first: ShowHorizonDates and the preview both read Range.End.
  // Prepare blocks this signal while it puts in the stored number.
  connect(SpinEdit1Bars, &QSpinBox::valueChanged, this, [this] {
    UpdateForecastRange();
    ShowHorizonDates();
    PaintBox1->update();
  });
  connect(BitBtn18, &QPushButton::clicked, this, [this] { LogarithmOfPrices(); });
  connect(BitBtn5, &QPushButton::clicked, this, [this] {
    if (!TimeSet) return;
    pendrel::ViewPriceBars(*TimeSet, this);
    // The bar grid works on the history itself, so the field ranges are computed again before the
    // information and the charts are refreshed.
    pendrel::ComputeFieldRanges(*TimeSet);
    ShowHistoryInfo();
    RepaintAll();
  });
  connect(BitBtn7, &QPushButton::clicked, this, [this] {
    // The dialog edits the first six entries of ColumnOrder, from open to open interest. The
    // seventh is not copied in either direction and keeps its value.
    std::array<std::uint8_t, 6> positions{};
    std::copy_n(ColumnOrder.begin(), 6, positions.begin());
    // The preview lines as the chosen skip mode leaves them.
    std::vector<std::string> lines;
    for (const QString& line : Memo1->toPlainText().split('\n')) {
      std::string text = FromQt(line);
      // The preview still shows whole lines. The leading fields that the skip mode leaves out are
      // removed here, so that the column numbers in the dialog count from the same field as in the
      // import.
      pendrel::SkipLeadingFields(text,
                                 static_cast<std::uint8_t>(std::max(0, ComboBox4->currentIndex())));
      lines.push_back(text);
    }
    if (pendrel::EditColumnPositions(positions, &lines, this))
      std::copy_n(positions.begin(), 6, ColumnOrder.begin());
  });
  connect(BitBtn14, &QPushButton::clicked, this, [this] { EditHistoryTradeDays(); });
  connect(BitBtn9, &QPushButton::clicked, this, [this] {
    if (!TimeSet) return;
    pendrel::ShowSplitRemover(*TimeSet, &font());
    // The remover may have rescaled bars in place.
    HistoryChanged = HistoryChanged || TimeSet->BarCount() > 1;
    ShowHistoryInfo();
    RepaintAll();
  });
  // The market dialog as an import asks it; its time controls only for
  // lines without a time.
  connect(BitBtn12, &QPushButton::clicked, this, [this] {
    if (TimeSet)
      TimeSet->AskMarketLocation(pendrel::ProgramCharts()[0].BirthData,
                                 ComboBox3->currentIndex() == 0);
  });
  connect(BitBtn10, &QPushButton::clicked, this, [this] {
    // The description must be complete before the modal loop ends, because OpenPriceHistoryFile
    // reads Source as soon as it returns.
    FillSourceInfo();
    Finish(pendrel::platform::mrOk);
  });
}

// FormDestroy comes first because it reads the folder, the page and the selections while the
// controls still exist; Qt deletes the child widgets after this body. The MSFL directory is closed
// before the library is shut down.
TFF_Open::~TFF_Open() {
  FormDestroy();
  if (MsflDirectory != pendrel::kMsflNoDirectory) pendrel::MSFL1_CloseDirectory(MsflDirectory);
  pendrel::MSFL1_Shutdown();
}

void TFF_Open::InitMetaStock() {
  const std::int32_t started = pendrel::MSFL1_Initialize("MSFL ReadOnly", "Pendrel", 6510);
  MsflDirectory = pendrel::kMsflNoDirectory;
  // A library that does not start costs the dialog one page: the user sees the error, the grid is
  // disabled and the other two pages work as before.
  if (started != pendrel::kMsflOk) {
    ShowMsflError(started);
    StrGridEquities->setEnabled(false);
    StatusBar1Panels[1]->setText("Not active");
    return;
  }
  static const std::array<std::pair<const char*, int>, 11> columns{{{"Security", 142},
                                                                    {"Symbol", 68},
                                                                    {"Periodicity", 100},
                                                                    {"First Date", 100},
                                                                    {"Last Date", 100},
                                                                    {"First Time", 100},
                                                                    {"Last Time", 100},
                                                                    {"Start Time", 100},
                                                                    {"End Time", 100},
                                                                    {"Collection", 100},
                                                                    {"", 0}}};
  QStringList titles;
  for (const auto& column : columns) titles << column.first;
  StrGridEquities->setHorizontalHeaderLabels(titles);
  for (int c = 0; c < 11; ++c)
    StrGridEquities->setColumnWidth(c, columns[static_cast<std::size_t>(c)].second);
  // The handle in this column is for ReadSecurity; hiding it does not remove its items.
  StrGridEquities->hideColumn(10);
  StrGridEquities->setSelectionBehavior(QAbstractItemView::SelectRows);
  StrGridEquities->setSelectionMode(QAbstractItemView::SingleSelection);
  StrGridEquities->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

namespace {

// The hourglass while a folder's list or a security's records are read.
struct TBusyCursor {
  // Qt keeps override cursors on a stack, so each set needs exactly one restore. The destructor
  // gives it on every way out of a scope, and copying is forbidden because a copy would restore a
  // second time.
  TBusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TBusyCursor() { QGuiApplication::restoreOverrideCursor(); }
  TBusyCursor(const TBusyCursor&) = delete;
  TBusyCursor& operator=(const TBusyCursor&) = delete;
};

// The date is a number of the form yyyymmdd. For 20240315 the remainder by 10000 is 315, which
// gives month 3; the remainder by 100 gives day 15; division by 10000 gives 2024. The text is
// "03/15/2024". Zero or a negative number gives an empty cell.
QString MsflDateText(std::int32_t date) {
  if (date <= 0) return {};
  return QString::asprintf("%02d/%02d/%04d", date % 10000 / 100, date % 100, date / 10000);
}

}  // namespace

void TFF_Open::ListSecurities() {
  StatusBar1Panels[0]->setText("Reading Securities ...");
  // Lets the label appear before the reading starts, which otherwise keeps the event loop waiting.
  QCoreApplication::processEvents();
  const TBusyCursor busy;
  StrGridEquities->setRowCount(0);
  SecurityCount = 0;
  // The directory of the previous folder is closed and the marker reset before the new one is
  // opened. A failed open then leaves no handle behind that the next call or the destructor would
  // close a second time.
  if (MsflDirectory != pendrel::kMsflNoDirectory) pendrel::MSFL1_CloseDirectory(MsflDirectory);
  MsflDirectory = pendrel::kMsflNoDirectory;
  if (pendrel::MSFL1_OpenDirectory(directory_.c_str(), MsflDirectory, 0) != pendrel::kMsflOk) {
    StrGridEquities->setEnabled(false);
    MsflDirectory = pendrel::kMsflNoDirectory;
    StatusBar1Panels[0]->setText("Error for open directory");
    return;
  }
  StrGridEquities->setEnabled(true);
  std::int32_t count = 0;
  pendrel::MSFL1_GetSecurityCount(MsflDirectory, count);
  StatusBar1Panels[0]->setText(QString("Securities :%1").arg(count));
  if (count > 0) {
    pendrel::MsflSecurityInfo info;
    std::int32_t result = pendrel::MSFL1_GetFirstSecurityInfo(MsflDirectory, info);
    if (result != pendrel::kMsflOk && result != pendrel::kMsflLastSecurity) ShowMsflError(result);
    // The code for the last security still comes with a filled record, so that row is added before
    // the loop ends; testing for kMsflOk alone would drop the last name. SecurityCount grows with
    // the rows really received and not from the count the library reported.
    while (result == pendrel::kMsflOk || result == pendrel::kMsflLastSecurity) {
      ++SecurityCount;
      StrGridEquities->setRowCount(SecurityCount);
      const int row = SecurityCount - 1;
      const QString cells[11] = {QString::fromLatin1(info.Name.data()),
                                 ToQt(info.Symbol),
                                 ToQt(pendrel::MsflPeriodicityText(info.Period, info.Interval)),
                                 MsflDateText(info.FirstDate),
                                 MsflDateText(info.LastDate),
                                 {},
                                 {},
                                 {},
                                 {},
                                 {},
                                 QString::number(info.Handle)};
      // The grid takes ownership of the items, and setRowCount(0) at the next listing deletes
      // them.
      for (int c = 0; c < 11; ++c) StrGridEquities->setItem(row, c, new QTableWidgetItem(cells[c]));
      SecurityName = info.Name.data();
      if (result == pendrel::kMsflLastSecurity) break;
      // The search goes on from the handle of the record just shown and overwrites that record, so
      // whatever is needed from it has to be copied before this call.
      result = pendrel::MSFL1_GetNextSecurityInfo(info.Handle, info);
      if (result != pendrel::kMsflOk && result != pendrel::kMsflLastSecurity) ShowMsflError(result);
    }
  }
  StatusBar1Panels[0]->setText("Ready");
}

void TFF_Open::ShowMsflError(std::int32_t result) {
  pendrel::platform::MessageBox(
      std::to_string(result) + " " + pendrel::MSFL1_GetErrorMessage(result), "",
      pendrel::platform::MsgButtons::Ok, pendrel::platform::MsgIcon::Error);
}

// Returns -1 when there is no history, no security or no item in the row, and otherwise the result
// of LoadBarsFromData, where Load takes 0 for success. With no row selected, currentRow is -1 and
// the first security is read.
std::int32_t TFF_Open::ReadSecurity() {
  if (SecurityCount <= 0 || !TimeSet) return -1;
  const int row = std::max(0, StrGridEquities->currentRow());
  const QTableWidgetItem* handle_item = StrGridEquities->item(row, 10);
  const QTableWidgetItem* name_item = StrGridEquities->item(row, 0);
  if (!handle_item || !name_item) return -1;
  const std::int32_t handle = handle_item->text().toInt();
  // Only while the records are read: the market dialog may follow.
  std::optional<TBusyCursor> busy;
  busy.emplace();
  SecurityName = FromQt(name_item->text());
  // The security is locked from before its records are counted until they have been read, and
  // released before the history is loaded, since that step may keep a dialog open for some time.
  pendrel::MSFL1_LockSecurity(handle, 128);
  std::int16_t count = 0;
  pendrel::MSFL1_GetDataRecordCount(handle, count);
  StatusBar1Panels[0]->setText(QString("Price Records :%1").arg(count));
  StatusBar1Panels[1]->setText(ToQt(SecurityName));
  StatusBar1Panels[2]->setText("Reading Price Information");
  // An immediate repaint, because the records are read without returning to the event loop and the
  // new texts would otherwise appear too late.
  StatusBar1->repaint();
  std::int32_t read = 0;
  std::vector<pendrel::TPriceData> records = pendrel::ReadMsflRecords(handle, read);
  StatusBar1Panels[0]->setText("Ready");
  StatusBar1Panels[1]->clear();
  StatusBar1Panels[2]->setText(QString("%1 read").arg(read));
  pendrel::MSFL1_UnlockSecurity(handle);
  // Ends the hourglass before the history is loaded, so that a dialog opened by the load has the
  // normal cursor.
  busy.reset();
  pendrel::MarkDateOnlyRecords(records);
  // The distance between the records suggests a bar size. An index of 0 or below leaves the user's
  // choice alone. OpenPriceHistory takes the history's TimeTick from this list when the dialog
  // closes.
  const int bar_size = pendrel::NearestBarSize(pendrel::MsflRecordsInterval(records));
  if (bar_size > 0) ComboBox2->setCurrentIndex(bar_size);
  Panel5->show();
  const std::int32_t result = TimeSet->LoadBarsFromData(
      records,
      [this](const std::string& caption) {
        Panel5->setText(ToQt(caption));
        QCoreApplication::processEvents();
      },
      false, 1e10, true, SecurityName);
  Panel5->hide();
  return result;
}

void TFF_Open::FormShow() {
  // Results of an earlier showing are dropped first, so the buttons cannot act on a layout table
  // that belongs to another file.
  Layouts = {};
  LayoutFound = false;
  Idle = true;
  pendrel::OpenDialogCloseRequest() = false;
  ColumnOrder = {1, 2, 3, 4, 5, 6, 7};
  Memo1->setFont(QFont("Courier New", 8));
  FileListBox1->show();
  ComboBox1->setCurrentIndex(0);
  auto& flags = pendrel::Program();
  // A file to be loaded at once is left to FormActivate, which sets folder and selection itself
  // after the window has appeared. Otherwise the folder comes either from the file to be opened or
  // from the stored settings.
  if (FileToLoad.empty()) {
    if (!FileToOpen.empty()) {
      const std::string file = pendrel::platform::NormalizeSlashes(FileToOpen);
      const std::size_t slash = file.rfind('/');
      // The path is cut at the last slash: "/data/a.txt" gives the folder "/data" and the name
      // "a.txt". A bare name is looked for in the current folder.
      SetDirectory(slash == std::string::npos ? std::string(".") : file.substr(0, slash));
      SelectFile(slash == std::string::npos ? file : file.substr(slash + 1));
    } else {
      SetDirectory(pendrel::StockFolderToOpen());
      // A stored page index that names no page is ignored.
      if (PageControl1->isTabEnabled(flags.StockPageIndex))
        PageControl1->setCurrentIndex(flags.StockPageIndex);
      // The stored row counts the grid's title row: 1 is the first security.
      if (PageControl1->currentIndex() == 2 && flags.StockGridEquitiesRow >= 1 &&
          flags.StockGridEquitiesRow <= SecurityCount)
        StrGridEquities->selectRow(flags.StockGridEquitiesRow - 1);
      if (!pendrel::LastStockFile().empty()) SelectFile(pendrel::LastStockFile());
    }
  }
  SetCaption();
  Label6->setText(U(u8"Содержание"));
  for (int i = 0; i < 6; ++i) ComboBox3->setItemText(i, ToQt(pendrel::TimeLayoutShownItem(i)));
  GroupBox2->setTitle(U(u8"Смена дня в"));
  Label8->setText(U(u8"часов"));
  CheckBox1->setText(U(u8"Исключить выходные"));
  RadioGroup1->setTitle(U(u8"Разделит."));
  BitBtn5->setText(U(u8"Просмотр"));
  BitBtn1->setText(U(u8"Загрузить"));
  BitBtn4->setText(QString());
  BitBtn3->setText(U(u8"Прервать"));
  BitBtn2->setText(U(u8"Выход"));
  (pendrel::PriceProgram().DecimalComma ? RadioButton2 : RadioButton1)->setChecked(true);
  AnalyseLayouts = true;
  ComboBox3->setCurrentIndex(0);
  // Without a history there is nothing for the timer to watch, so it stays off.
  if (TimeSet) TimerCounter->SetEnabled(true);
  UpdateButtons();
  ShowHistoryInfo();
  ShowHorizonDates();
  const auto& feed = pendrel::DataFeedHooks();
  // QAbstractButton::click does nothing on a disabled button. The constructor disables this one,
  // so feeding starts here only if it has been enabled since.
  if (StartFeeding && feed.Ready && feed.Ready()) BitBtn11->click();
}

void TFF_Open::FormActivate() {
  QCoreApplication::processEvents();
  auto& hook = pendrel::OpenDialogActivateHook();
  if (hook) {
    // The hook stays set while it runs: a load it starts is an automated
    // run and goes on without the market dialog.
    auto run = hook;
    // A copy is run, so that the function object survives even if the code it calls puts another
    // hook in its place. Clearing the hook afterwards makes it work for one showing.
    run(*this);
    pendrel::OpenDialogActivateHook() = nullptr;
  }
  if (!FileToLoad.empty()) {
    const std::string file = pendrel::platform::NormalizeSlashes(FileToLoad);
    const std::size_t slash = file.rfind('/');
    if (slash != std::string::npos) SetDirectory(file.substr(0, slash));
    SelectFile(slash == std::string::npos ? file : file.substr(slash + 1));
    // SelectFile starts an analysis through the change of row, but setting the row that is already
    // current gives no signal. The direct call makes sure that Load finds the layouts of this very
    // file.
    AnalyseSelectedFile();
    Load();
  }
}

void TFF_Open::showEvent(QShowEvent* event) {
  TForm::showEvent(event);
  // The zero timer puts the work off until the event loop runs, so a hook or a load starts after
  // this event has been handled and not in the middle of it. With this window as the context, the
  // call is dropped if the window is gone by then.
  QTimer::singleShot(0, this, [this] { FormActivate(); });
}

void TFF_Open::closeEvent(QCloseEvent* event) {
  // A running import lets the event loop run; the window stays until it ends.
  if (!Idle) {
    event->ignore();
    return;
  }
  TForm::closeEvent(event);
}

void TFF_Open::keyPressEvent(QKeyEvent* event) {
  // The two Cyrillic letters, small and capital, sit on the X key of a Russian keyboard, so the
  // same key works in either layout. The event ends here and is not passed on.
  const QString key = event->text();
  if (key == "x" || key == "X" || key == QString(QChar(0x0447)) || key == QString(QChar(0x0427))) {
    pendrel::Program().GlobalBreakFlag = true;
    return;
  }
  TForm::keyPressEvent(event);
}

// A running import still writes into the caller's history, so the dialog must not end under it;
// the call is then simply ignored. The timer is stopped first, so that no tick reaches a dialog
// that is closing.
void TFF_Open::Finish(int result) {
  if (!Idle) return;
  TimerCounter->SetEnabled(false);
  pendrel::FinishModal(*this, result);
}

void TFF_Open::FormDestroy() {
  // Folder, page and selection are remembered for the general dialog alone; looking for one
  // particular file must not move the place where the next download starts.
  if (FileToOpen.empty()) {
    auto& flags = pendrel::Program();
    flags.StockDirectory = directory_;
    flags.StockPageIndex = PageControl1->currentIndex();
    // Stored counting from 1. With no row selected, currentRow is -1 and 0 is stored, which
    // FormShow passes over because it asks for at least 1.
    if (flags.StockPageIndex == 2) flags.StockGridEquitiesRow = StrGridEquities->currentRow() + 1;
    pendrel::LastStockFile() = SelectedFile();
  }
  pendrel::OpenDialogActivateHook() = nullptr;
  sources_->Save();
}

bool TFF_Open::UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  if (message == pendrel::kFeederFileMessage) {
    sources_->FeederFileMessage(arg1, arg2);
    return true;
  }
  return TForm::UserMessage(message, arg1, arg2);
}

int TFF_Open::SourcePage() const {
  return PageControl1->currentIndex();
}

int TFF_Open::SourcePageCount() const {
  return PageControl1->count();
}

void TFF_Open::ShowSourcePage(int page) {
  PageControl1->setCurrentIndex(page);
}

// For callers that have added a file to the folder. It is refused during an import; otherwise the
// selection returns by name, which also analyses that file again.
void TFF_Open::RefreshFileList() {
  if (!Idle) return;
  const std::string selected = SelectedFile();
  FillFileList();
  if (!selected.empty()) SelectFile(selected);
}

// Unlike the search box this needs the full name in the same case. It takes the first match and
// leaves the selection alone when there is none.
bool TFF_Open::SelectSecurity(const std::string& name) {
  for (int row = 0; row < StrGridEquities->rowCount(); ++row) {
    const QTableWidgetItem* item = StrGridEquities->item(row, 0);
    if (item && FromQt(item->text()) == name) {
      StrGridEquities->selectRow(row);
      return true;
    }
  }
  return false;
}

void TFF_Open::ShowTransferredHistory() {
  UpdateForecastRange();
  ShowHorizonDates();
  PaintBox1->update();
}

void TFF_Open::SetCaption() {
  if (TimeSet && !TimeSet->LoadedFileName.empty())
    setWindowTitle("File: " + ToQt(TimeSet->LoadedFileName));
  else
    setWindowTitle("Download Price History");
}

void TFF_Open::SetDirectory(const std::string& folder) {
  // From here on directory_ is the folder the three lists read, so it must be set before they are
  // filled. It carries its closing separator, because file names are appended to it directly, as
  // in directory_ + name.
  directory_ = NearestFolder(pendrel::AddBackslash(pendrel::platform::NormalizeSlashes(folder)));
  const QModelIndex index = folders_->index(ToQt(directory_));
  if (index.isValid()) {
    // Setting the current index does not give the tree's clicked signal, so this does not lead
    // back into SetDirectory.
    DirectoryListBox1->setCurrentIndex(index);
    DirectoryListBox1->scrollTo(index, QAbstractItemView::PositionAtCenter);
  }
  EditFolder->setText(ToQt(directory_));
  FillFileList();
  CsiFile->ReadMaster(directory_);
  SCI_ListBox->clear();
  for (const std::string& name : CsiFile->Names) SCI_ListBox->addItem(ToQt(name));
  ListSecurities();
  // Comes last because it counts the contents of all three lists.
  ShowPageContents();
}

void TFF_Open::EditFolderEntered() {
  const std::string folder = pendrel::platform::NormalizeSlashes(
      pendrel::platform::FromQtPath(EditFolder->text().trimmed()));
  std::error_code error;
  // A mistyped folder is refused here and the box returns to the folder in use. SetDirectory alone
  // would quietly move to the nearest folder above it.
  if (folder.empty() ||
      !std::filesystem::is_directory(pendrel::platform::NativePath(folder), error)) {
    pendrel::platform::MessageBox("There is no folder " + folder + ".", "Download Price History",
                                  pendrel::platform::MsgButtons::Ok,
                                  pendrel::platform::MsgIcon::Warning);
    EditFolder->setText(ToQt(directory_));
    return;
  }
  SetDirectory(folder);
}

void TFF_Open::SpeedButtonBrowseClick() {
  const std::optional<std::string> chosen =
      pendrel::platform::OpenFileDialog("Open Price History File", directory_,
                                        "Price files (*.txt *.csv *.prn *.dat);;All files (*)");
  if (!chosen) return;
  const std::string file = pendrel::platform::NormalizeSlashes(*chosen);
  const std::size_t slash = file.rfind('/');
  if (slash == std::string::npos) return;
  SetDirectory(file.substr(0, slash));
  SelectFile(file.substr(slash + 1));
}

void TFF_Open::ShowPageContents() {
  const std::array<bool, 3> filled{FileListBox1->count() > 0, SCI_ListBox->count() > 0,
                                   SecurityCount > 0};
  for (int page = 0; page < 3; ++page)
    PageControl1->setTabIcon(page, PageIcon(filled[static_cast<std::size_t>(page)]));
  // If just one page has something to load, it is brought to the front: with no files, some CSI
  // names and no securities the flags are false, true, false and page 1 is chosen. With none or
  // several filled, the user's page stays.
  if (std::count(filled.begin(), filled.end(), true) == 1)
    PageControl1->setCurrentIndex(
        static_cast<int>(std::find(filled.begin(), filled.end(), true) - filled.begin()));
}

void TFF_Open::FillFileList() {
  // Signals are held back while the list is rebuilt, or the changing row would start analyses of
  // files nobody chose. Afterwards no row is selected.
  FileListBox1->blockSignals(true);
  FileListBox1->clear();
  std::vector<std::string> names;
  const std::string masks = SpeedButton6->isChecked() ? std::string("*.*") : kPriceFileMasks;
  for (const std::string& mask : SplitMasks(masks))
    for (std::string& name : pendrel::platform::FindFiles(directory_, mask))
      names.push_back(std::move(name));
  // A file can match more than one mask. The names are sorted first because unique removes equal
  // neighbours only.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  for (const std::string& name : names) FileListBox1->addItem(ToQt(name));
  FileListBox1->setCurrentRow(-1);
  FileListBox1->blockSignals(false);
  Memo1->clear();
}

// Compares without regard to ASCII case, so a name stored in another spelling is still found. The
// result is false, and the selection unchanged, when the folder does not hold the file.
bool TFF_Open::SelectFile(const std::string& name) {
  const std::string wanted = pendrel::UpperAscii(name);
  for (int i = 0; i < FileListBox1->count(); ++i)
    if (pendrel::UpperAscii(pendrel::platform::FromQtPath(FileListBox1->item(i)->text())) ==
        wanted) {
      FileListBox1->setCurrentRow(i);
      return true;
    }
  return false;
}

std::string TFF_Open::SelectedFile() const {
  const QListWidgetItem* item = FileListBox1->currentItem();
  return item && FileListBox1->currentRow() >= 0 ? pendrel::platform::FromQtPath(item->text())
                                                 : std::string();
}

void TFF_Open::AnalyseSelectedFile(const std::vector<std::string>* lines) {
  // The destructor of this small object refreshes the buttons on each way out, including the early
  // returns, so that Load is not left enabled for a file without a valid layout.
  const struct TRefresh {
    TFF_Open& window;
    ~TRefresh() { window.UpdateButtons(); }
  } refresh{*this};
  // A Panel14 that is not hidden means that an analysis is under way or the panel was shown on
  // purpose, and a call for the selected file returns. Lines handed in by a caller go through even
  // then.
  if (!lines && !Panel14->isHidden()) return;
  StatusBar2Panels[0]->clear();
  Memo1->clear();
  Layouts = {};
  LayoutMessages = {};
  LayoutFound = false;
  const std::string name = SelectedFile();
  // This test stands after the clearing on purpose: with no file selected, the preview and the
  // table must be empty and not those of the previous file.
  if ((name.empty() && !lines) || !AnalyseLayouts) return;
  Panel14->show();
  Panel14->repaint();
  const pendrel::TLayoutAnalysis a = pendrel::AnalyseLayouts(
      lines ? std::string() : directory_ + name, lines, ComboBox4->currentIndex(), SampleReading(),
      ComboBox3->currentIndex());
  // Kept so that ShowSampleValues can judge another decimal separator without reading the file
  // again.
  sample_lines_ = a.Sample.Lines;
  QStringList preview;
  for (const std::string& line : a.Sample.Preview) preview << ToQt(line);
  Memo1->setPlainText(preview.join('\n'));
  DataFormatHeader = a.Sample.DataFormatHeader;
  TimeFormatHeader = a.Sample.TimeFormatHeader;
  // The tables are stored before the lists below are set, because the lists' change handlers read
  // Layouts and LayoutMessages for the new pair. A negative layout or bar size means that the
  // analysis proposes nothing, and the present selection stays.
  Layouts = a.Cells;
  LayoutMessages = a.Messages;
  LayoutFound = a.Found;
  ComboBox4->setCurrentIndex(a.SkipMode);
  if (a.TimeLayout >= 0) ComboBox3->setCurrentIndex(a.TimeLayout);
  if (a.DateLayout >= 0) ComboBox1->setCurrentIndex(a.DateLayout);
  if (a.BarSize >= 0) ComboBox2->setCurrentIndex(a.BarSize);
  // Values with a decimal comma between semicolons choose "5,49".
  if (a.Found && a.DecimalComma != pendrel::PriceProgram().DecimalComma) {
    pendrel::PriceProgram().DecimalComma = a.DecimalComma;
    (a.DecimalComma ? RadioButton2 : RadioButton1)->setChecked(true);
  }
  ShowSampleValues();
  // Red only when the file can be read more than one way (or not at all):
  // layouts that agree on every date are no choice to make.
  Panel6->setStyleSheet(a.ReadingCount != 1 ? "background-color: red; color: white;"
                                            : "background-color: #C0C0C0; color: #C0C0C0;");
  // The delegates paint from Layouts, and a list whose index did not change would otherwise keep
  // its old look.
  ComboBox1->update();
  ComboBox3->update();
  Panel14->hide();
}

// Gathers the current choices for the analysis and for the check of the sample values, so that
// both read a line the same way. Without a history there is no zone and 9.5 stands in for the
// default time. The zone is a pointer into the history and must not outlive it.
pendrel::TLayoutReading TFF_Open::SampleReading() const {
  pendrel::TLayoutReading reading;
  reading.Zone = TimeSet ? &TimeSet->ExchangeZone : nullptr;
  reading.DefaultHours = TimeSet ? TimeSet->DefaultTime : 9.5;
  reading.TwoDigitYears2000 = CheckBox2->isChecked();
  reading.Columns = ColumnOrder;
  reading.DecimalComma = pendrel::PriceProgram().DecimalComma;
  return reading;
}

void TFF_Open::ShowSampleValues() {
  const pendrel::TLayoutReading reading = SampleReading();
  // Values are judged only once a layout was found; otherwise the first message applies and the
  // separator is not blamed. This gives three outcomes: unknown format, dates that read with
  // values that do not, and a sample that reads. The first two are shown in red.
  const bool values_read =
      !LayoutFound ||
      pendrel::SampleValuesRead(
          sample_lines_,
          pendrel::ChosenLayout(ComboBox1->currentIndex(), ComboBox3->currentIndex(),
                                ComboBox4->currentIndex(), reading),
          reading, reading.DecimalComma);
  if (!LayoutFound) {
    Label6->setText(U(u8"Неизвестный формат !") + "\n" + ToQt(pendrel::AcceptedLayoutsText()));
  } else if (!values_read) {
    // The dates read, the values not with the decimal separator chosen.
    Label6->setText(reading.DecimalComma ? U(u8"Значения не читаются с разделителем 5,49")
                                         : U(u8"Значения не читаются с разделителем 5.49"));
  } else {
    Label6->setText(U(u8"Содержание"));
  }
  Label6->setStyleSheet(LayoutFound && values_read ? "color: black;" : "color: red;");
}

int TFF_Open::SelectedBarSize() const {
  return ComboBox2->currentIndex();
}

const pendrel::TLayoutCell& TFF_Open::SelectedCell() const {
  // The function returns a reference, so the empty cell for a missing selection has to be static
  // to remain valid after the return.
  static const pendrel::TLayoutCell none;
  const int date = ComboBox1->currentIndex();
  const int time = ComboBox3->currentIndex();
  if (date < 0 || time < 0 || date > pendrel::kDateLayoutCount || time > pendrel::kTimeLayoutCount)
    return none;
  return Layouts[static_cast<std::size_t>(date)][static_cast<std::size_t>(time)];
}

pendrel::TLineImportSettings TFF_Open::ImportSettings() const {
  pendrel::TLineImportSettings settings;
  // A list without a selection has index -1, which would become 255 in a byte; the limit turns it
  // into layout 0. Load and Add test the date selection themselves before they get here with a
  // file.
  settings.Layout.DateLayout = static_cast<std::uint8_t>(std::max(0, ComboBox1->currentIndex()));
  settings.Layout.TimeLayout = static_cast<std::uint8_t>(std::max(0, ComboBox3->currentIndex()));
  settings.Layout.SkipMode = static_cast<std::uint8_t>(std::max(0, ComboBox4->currentIndex()));
  settings.Layout.Columns = ColumnOrder;
  settings.Layout.TwoDigitYears2000 = CheckBox2->isChecked();
  settings.Layout.DayChangeHour = static_cast<std::uint8_t>(SpinEdit2->value());
  settings.ExcludeDoubles = CheckBox1->isChecked();
  // The order of the lines comes from the analysed cell and not from a control, so the settings
  // fit the date and time pair chosen at this moment.
  settings.NewestFirst = SelectedCell().Descending;
  settings.SkipNonTrading = false;
  // The value -1 means no limit. With "Download last" and 1000 in the box, 1000 is passed on.
  settings.LastLines = ComboBox7->currentIndex() == 1 ? SpinEdit1->value() : -1;
  return settings;
}

// Brackets an import. Progress callbacks process events, so the controls that could change the
// source or start a second import must be off beforehand; the Break button is left out and stays
// usable. Each call with false needs a later call with true, or Finish and closeEvent would refuse
// to close the window for good.
void TFF_Open::SetIdle(bool flag) {
  for (QWidget* control : std::initializer_list<QWidget*>{PageControl1, GroupBox1, BitBtn2, BitBtn1,
                                                          BitBtn4, DirectoryListBox1})
    control->setEnabled(flag);
  Idle = flag;
  // Runs after Idle is set and corrects the blanket enabling above: Load and Add come back only if
  // there is something for them to do.
  UpdateButtons();
  QCoreApplication::processEvents();
}

void TFF_Open::ReportResult(std::int32_t result, bool adding, const std::string& file,
                            const std::string& last_line, std::int32_t line_count) {
  // An empty message means that the result needs no word to the user.
  const std::string message =
      pendrel::ImportResultMessage(result, adding, file, last_line, line_count, pendrel::MaxBars());
  if (!message.empty())
    pendrel::platform::MessageBox(message, "", pendrel::platform::MsgButtons::Ok);
}

namespace {

// What tells whether an import touched the history, whatever its result.
struct THistoryMark {
  std::int32_t bars;
  double first, last;
  bool loaded;
  // Equality compares the bar count, both end times and the loaded flag. A reload that changes
  // prices alone looks unchanged here, which is why the callers also count a successful result as
  // a change.
  bool operator==(const THistoryMark&) const = default;
};

THistoryMark Mark(const pendrel::TTime_Set& history) {
  return {history.BarCount(), history.FirstBarTime, history.LastBarTime, history.Loaded};
}

}  // namespace

void TFF_Open::Load(const std::vector<std::string>* lines) {
  // Refused without a history, while a source is merely being chosen, and while another import
  // runs. The last case can arise because an import processes events.
  if (!TimeSet || !DF_Panel->isHidden() || !Idle) return;
  pendrel::TTime_Set& history = *TimeSet;
  const int bar_size = SelectedBarSize();
  // The bar size reaches the import through the history and not through the settings, so it is
  // written before the import starts.
  if (bar_size >= 0) history.TimeTick = pendrel::BarSizeCenturies(bar_size);
  bool loaded = false;
  if (PageControl1->currentIndex() == 0) {
    if (!SelectedCell().Valid) return;
    const std::string name = SelectedFile();
    if (!name.empty() || lines) {
      if (ComboBox1->currentIndex() < 0) return;
      const std::string path =
          lines ? std::string(pendrel::kImportedLinesSource) : directory_ + name;
      SetIdle(false);
      BitBtn3->show();
      Panel5->show();
      pendrel::TLineImportSettings settings = ImportSettings();
      settings.AskMarket = !CheckBox5->isChecked();
      // A hook that is still set means that nobody sits at the dialog; the import then goes on
      // even if the market is not given.
      settings.ContinueWithoutMarket = static_cast<bool>(pendrel::OpenDialogActivateHook());
      std::string last_line;
      std::int32_t line_count = 0;
      // Taken before the import and compared after it, because the result code alone does not tell
      // whether the history was touched.
      const THistoryMark before = Mark(history);
      const std::int32_t result = history.ImportPriceLines(
          path, lines, settings, last_line, line_count, [this](const std::string& caption) {
            Panel5->setText(ToQt(caption));
            QCoreApplication::processEvents();
          });
      Panel5->hide();
      // A load that does not end well has left the history as it was.
      loaded = result == pendrel::kImportDone;
      HistoryChanged = HistoryChanged || loaded || !(before == Mark(history));
      if (loaded && history.AllBarsFlat) history.ShownSlots.set(3);
      if (loaded && !lines) sources_->AddToHistory(directory_ + name, directory_, 0);
      ReportResult(result, false, name, last_line, line_count);
      ShowRepeatsLeftOut(loaded);
      SetCaption();
      // Idle returns after the message box of ReportResult has been answered, so the dialog cannot
      // be closed while that box is open.
      SetIdle(true);
    }
  }
  if (PageControl1->currentIndex() == 1 && SCI_ListBox->currentRow() >= 0)
    loaded = LoadCsiSecurity();
  if (PageControl1->currentIndex() == 2 && SecurityCount > 0) {
    SetIdle(false);
    const THistoryMark before = Mark(history);
    loaded = ReadSecurity() == 0;
    if (loaded) sources_->AddToHistory(SecurityName, directory_, 2);
    HistoryChanged = HistoryChanged || loaded || !(before == Mark(history));
    if (loaded && history.AllBarsFlat) history.ShownSlots.set(3);
    SetCaption();
    SetIdle(true);
  }
  // The range follows the history only after a successful load; otherwise the caller's range stays
  // as it is. The steps below run in either case, and CheckTradeDays comes last because it may ask
  // a question, which the user should see with the new bars already on the screen.
  if (loaded) UpdateForecastRange();
  RepaintAll();
  BitBtn3->hide();
  ShowHistoryInfo();
  ShowHorizonDates();
  CheckTradeDays();
}

bool TFF_Open::LoadCsiSecurity() {
  pendrel::TTime_Set& history = *TimeSet;
  // The row serves as the index into CsiFile->Names. That holds because SetDirectory fills the
  // list from this array in its own order; sorting the list would load the wrong security. Load
  // has already checked that a row is selected and that there is a history.
  const int index = SCI_ListBox->currentRow();
  std::string name = CsiFile->Names[static_cast<std::size_t>(index)];
  while (!name.empty() && name.back() == ' ') name.pop_back();
  sources_->AddToHistory(FromQt(SCI_ListBox->item(index)->text()), directory_, 1);
  SetIdle(false);
  const THistoryMark before = Mark(history);
  // The result 0 means that CsiFile->Bars holds the records, and -1 that the file is not there.
  // For another value the reader's ErrorText is shown.
  const std::int32_t read = CsiFile->LoadSecurity(index);
  bool loaded = false;
  if (read == 0) {
    Panel5->show();
    loaded = history.LoadBarsFromData(
                 CsiFile->Bars,
                 [this](const std::string& caption) {
                   Panel5->setText(ToQt(caption));
                   QCoreApplication::processEvents();
                 },
                 false, 1e10, true, name) == 0;
    Panel5->hide();
    if (loaded)
      setWindowTitle(
          ToQt(pendrel::platform::Cp1251(u8"Временной ряд : ") + name + " (SCI Format)"));
  } else {
    // A date that does not read names the file and the record.
    const std::string message =
        read == -1 ? "File " + CsiFile->FileName + " does not exist !" : CsiFile->ErrorText;
    pendrel::platform::MessageBox(message, "", pendrel::platform::MsgButtons::Ok);
  }
  HistoryChanged = HistoryChanged || loaded || !(before == Mark(history));
  SetIdle(true);
  return loaded;
}

void TFF_Open::CheckTradeDays() {
  if (!TimeSet) return;
  pendrel::TTime_Set& history = *TimeSet;
  const double step = SelectedStep();
  // The kinds match the texts further down: 0 daily, 1 daily intraday, 2 weekly intraday. The
  // value -1 means that no kind can be told from the bars.
  std::int32_t kind = history.DetectSessionKind(step);
  history.SessionMismatch = kind != history.TradeTime.Mode;
  const bool has_bars = history.BarCount() > 0;
  // DetectTradeTime fills DetectedTradeTime, so it has to stand before the comparison that reads
  // it; the short circuit skips that comparison when the detection fails. The question comes when
  // the kind differs and there are bars, or when days and hours differ within the same kind.
  if (CheckBox3->isChecked() && history.DetectTradeTime(DetectedTradeTime, step) &&
      ((has_bars && history.SessionMismatch) ||
       !pendrel::SameTradeTime(history.TradeTime, DetectedTradeTime))) {
    std::string frame;
    pendrel::TimeFrameText(DetectedTradeTime, 0, frame);
    const std::string question =
        "It looks like the downloaded data are:\n" + frame +
        "\nWould you like to set trading days/hours automaically (Yes/No)?";
    if (pendrel::platform::MessageBox(question, "You have to change trade days/hours option",
                                      pendrel::platform::MsgButtons::YesNo) ==
        pendrel::platform::mrYes) {
      history.TradeTime = DetectedTradeTime;
      // With both values equal the advice below is skipped: a user who has just agreed gets no
      // warning. After a No with kind 1 against setting 0, the advice names "DAILY INTRADAY" for
      // the data and "DAILY" for the setting.
      kind = history.TradeTime.Mode;
      history.SessionMismatch = false;
      Label13->setVisible(true);
      Label13->setProperty("Tag", 0);
      Label13->setStyleSheet("color: black;");
      PaintBox1->update();
    }
  }
  if (has_bars && kind != history.TradeTime.Mode) {
    static constexpr const char* kDownloaded[] = {"Downloaded data is DAILY",
                                                  "Downloaded data is DAILY INTRADAY",
                                                  "Downloaded data is WEEKLY INTRADAY"};
    static constexpr const char* kSetting[] = {"your setting is DAILY",
                                               "your setting is DAILY INTRADAY",
                                               "your setting is WEEKLY INTRADY"};
    std::string advice = "Check trade days/hours!";
    // Both tables have three entries; these tests keep an unknown kind or mode from reading past
    // them, and the advice is then shortened to the lines that can be given.
    if (kind >= 0 && kind <= 2) advice += std::string("\n") + kDownloaded[kind];
    if (kind != -1 && history.TradeTime.Mode <= 2)
      advice += std::string("\n") + kSetting[history.TradeTime.Mode];
    pendrel::AdvisorMoveCursor(nullptr, *BitBtn14);
    pendrel::ShowAdvisorMessageShort(advice);
  }
}

void TFF_Open::LogarithmOfPrices() {
  if (!TimeSet) return;
  pendrel::TakeLogarithmOfPrices(*TimeSet);
  PaintBox1->update();
}

void TFF_Open::EditHistoryTradeDays() {
  if (!TimeSet) return;
  pendrel::EditTradeDays(TimeSet->TradeTime, "Trade days/hours");
  // Comes first among the refreshes, because the horizon labels and the preview are both drawn
  // from Range.
  UpdateForecastRange();
  ShowHistoryInfo();
  ShowHorizonDates();
  RepaintAll();
}

double TFF_Open::MomentAtX(int x) const {
  // The full width stands for the whole of Range, in proportion. With a width of 400 and a range
  // from 1.0 to 1.2, x = 100 gives 1.05. The limit of 1 avoids a division by zero before the box
  // has a size. A mouse dragged outside the box gives a moment outside the range.
  const int width = std::max(1, PaintBox1->width());
  return Range.Start + (Range.End - Range.Start) * x / width;
}

void TFF_Open::PreviewMouseDown(QPoint point) {
  DragStart = point;
  DragEnd = point;
}

void TFF_Open::PreviewMouseMove(QPoint point) {
  if (TimeSet && TimeSet->Loaded) {
    std::string text;
    const double moment = MomentAtX(point.x());
    // A history without usable times can give moments that are no dates. They are not formatted,
    // and the label is then left empty.
    if (std::isfinite(moment) && std::fabs(moment) < 1e9)
      pendrel::LocalDateTimeText(1, false, text, moment, TimeSet->StandardOffset);
    StatusBar2Panels[0]->setText(ToQt(text));
  }
  // An x of -10000 in DragStart means that no drag is going on. PreviewMouseUp puts it back, and
  // the same test decides whether PaintPreview draws the frame.
  if (DragStart.x() != -10000) {
    DragEnd = point;
    PaintBox1->update();
  }
}

void TFF_Open::PreviewMouseUp(QPoint point) {
  DragEnd = point;
  if (TimeSet && TimeSet->Loaded && DragStart.x() != -10000) {
    double t1 = MomentAtX(DragStart.x());
    double t2 = MomentAtX(point.x());
    // A drag to the left is as good as one to the right. The limits that follow bring the interval
    // back to the bars, since the right part of the preview shows the forecast horizon, where no
    // bar can be cut.
    if (t1 > t2) std::swap(t1, t2);
    t2 = std::min(t2, TimeSet->LastBarTime);
    t1 = std::max(t1, TimeSet->FirstBarTime);
    const std::int32_t bars = TimeSet->BarCount();
    TimeSet->CropToInterval(t1, t2);
    ShowHistoryInfo();
    // A click without movement keeps every bar: nothing was cut.
    HistoryChanged = HistoryChanged || TimeSet->BarCount() != bars;
  }
  // The drag ends before the repaint, so the dotted frame disappears, and the range is taken again
  // from the bars that are left.
  DragStart.setX(-10000);
  UpdateForecastRange();
  ShowHorizonDates();
  RepaintAll();
}

void TFF_Open::PaintPreview(QPainter& painter) {
  const QRect box = PaintBox1->rect();
  // Bars get the upper six tenths and the time scale the rest. With a height of 120 the split is
  // at 72: bars from 0 to 71, scale from 72 to 119. Both are drawn over the same Range, so times
  // in the two parts stand above each other.
  const int split = box.top() + box.height() * 6 / 10;
  PreviewBarsRect = QRect(QPoint(box.left(), box.top()), QPoint(box.right(), split - 1));
  PreviewScaleRect = QRect(QPoint(box.left(), split), box.bottomRight());
  painter.fillRect(box, QColor(0xFF, 0xFF, 0xB6));
  if (!TimeSet || !TimeSet->Loaded) return;
  const auto to_rect = [](const QRect& r) {
    return pendrel::TRect{r.left(), r.top(), r.right(), r.bottom()};
  };
  const pendrel::TRect bars = to_rect(PreviewBarsRect);
  pendrel::platform::TCanvas canvas(painter);
  canvas.pen.width = 1;
  pendrel::DrawHistoryTimeScale(*TimeSet, canvas, to_rect(PreviewScaleRect), Range.Start, Range.End,
                                nullptr, {});
  const auto& options = pendrel::Program();
  pendrel::DrawBarsInTimeRange(*TimeSet, canvas, bars, options.GraphBarColorPlus,
                               options.GraphBarColorMinus, Range.Start, Range.End, 0);
  // From 50,000 bars on this curve is left out and the bars are drawn alone.
  if (TimeSet->BarCount() < 50'000)
    pendrel::DrawFieldCurveInTimeRange(*TimeSet, canvas, bars, 3, options.StockColor,
                                       options.StockColor, 0, Range.Start, Range.End, 0,
                                       TimeSet->LastBarTime);
  if (DragStart.x() != -10000) {
    // The rectangle is normalized because the drag may have gone to the left or upwards.
    painter.setPen(Qt::DotLine);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(DragStart, DragEnd).normalized());
  }
  QFont font("Arial", 9);
  font.setBold(true);
  font.setItalic(true);
  painter.setFont(font);
  painter.setPen(Qt::black);
  // Qt places text by its baseline, so the ascent is added to bring the top of the letters to the
  // edge of the box.
  painter.drawText(QPoint(1, 1 + QFontMetrics(font).ascent()), ToQt(TradeKindText));
}

void TFF_Open::Add(const std::vector<std::string>* lines) {
  if (!TimeSet || !Idle) return;
  pendrel::TTime_Set& history = *TimeSet;
  const int bar_size = SelectedBarSize();
  // As in Load, the bar size goes into the history before the lines are read.
  if (bar_size >= 0) history.TimeTick = pendrel::BarSizeCenturies(bar_size);
  const std::string name = SelectedFile();
  if (name.empty() && !lines) return;
  if (!lines && ComboBox1->currentIndex() < 0) return;
  const std::string path = lines ? std::string(pendrel::kImportedLinesSource) : directory_ + name;
  SetIdle(false);
  BitBtn3->show();
  Panel5->show();
  std::string last_line;
  std::int32_t line_count = 0;
  const THistoryMark before = Mark(history);
  const std::int32_t result = history.AppendPriceLines(
      path, lines, 1e10, ImportSettings(), last_line, line_count,
      [this](const std::string& caption) {
        Panel5->setText(ToQt(caption));
        QCoreApplication::processEvents();
      },
      1e11);
  Panel5->hide();
  // Bars appended before a bad line stay: that is a change too.
  HistoryChanged = HistoryChanged || result == pendrel::kImportDone || !(before == Mark(history));
  ReportResult(result, true, name, last_line, line_count);
  // The mark decides here and not the result, so that repeats are also reported after an import
  // that stopped at a bad line but had already appended bars.
  ShowRepeatsLeftOut(!(before == Mark(history)));
  SetIdle(true);
  SetCaption();
  // A first range over the bars alone for the repaint; UpdateForecastRange below adds the horizon.
  Range = {history.FirstBarTime, history.LastBarTime};
  RepaintAll();
  BitBtn3->hide();
  ShowHistoryInfo();
  UpdateForecastRange();
  ShowHorizonDates();
}

void TFF_Open::ShowRepeatsLeftOut(bool changed) {
  // "Exclude double records" drops a bar that repeats the one before it;
  // in a file of closes those are the quiet days, so the user learns how
  // many went.
  const std::int32_t repeats = TimeSet ? TimeSet->RepeatsLeftOut : 0;
  if (changed && repeats > 0)
    StatusBar2Panels[0]->setText(QString::number(repeats) + (repeats == 1
                                                                 ? " repeated bar left out"
                                                                 : " repeated bars left out"));
  else
    StatusBar2Panels[0]->clear();
}

void TFF_Open::RepaintAll() {
  PaintBox1->update();
  // RepaintControl is the caller's own widget, which may show the same history behind the dialog.
  // It may be null.
  if (RepaintControl) RepaintControl->update();
}

void TFF_Open::UpdateForecastRange() {
  if (!TimeSet) return;
  // The range starts at the first bar. Its end is then moved to the horizon, the chosen number of
  // bars at the chosen step, so changing the bar size, the number or the bars makes this call
  // necessary before the dates are shown.
  Range = {TimeSet->FirstBarTime, TimeSet->LastBarTime};
  Range.End = pendrel::ForecastHorizonEnd(*TimeSet, SelectedStep(), SpinEdit1Bars->value());
}

double TFF_Open::SelectedStep() const {
  const int bar_size = SelectedBarSize();
  // With no bar size selected a step of one day is used, so callers get a usable step in any case.
  return bar_size >= 0 ? pendrel::BarSizeCenturies(bar_size) : pendrel::DayInCenturies;
}

void TFF_Open::ShowHistoryInfo() {
  if (!TimeSet) return;
  std::string text;
  if (TimeSet->BarCount() > 0) {
    std::string time;
    TimeSet->FormatTime(0, true, TimeSet->LastBarTime, false, time);
    text = "Last bar: " + time + " (" + std::to_string(TimeSet->BarCount()) + ")";
  }
  StatusBar2Panels[1]->setText(ToQt(text));
  StatusBar2Panels[2]->setText(pendrel::Program().StockPageIndex == 0 ? ToQt(SelectedFile())
                                                                      : QString());
  const bool gaps = TimeSet->HasSplitGap(30);
  // A Tag of 1 makes TimerCounterTimer blink the label, and 0 leaves it steady. The same agreement
  // holds for Label13 below.
  Label14->setProperty("Tag", gaps ? 1 : 0);
  // The blinking may have left it hidden when the gaps went.
  if (!gaps) Label14->setVisible(true);
  const std::int32_t kind = TimeSet->DetectSessionKind(SelectedStep());
  const bool differs = kind != TimeSet->TradeTime.Mode;
  TimeSet->SessionMismatch = differs;
  // Made visible first, because the last blink may have left the label hidden and a Tag of 0 would
  // then keep it that way.
  Label13->setVisible(true);
  Label13->setProperty("Tag", differs ? 1 : 0);
  TradeKindText = pendrel::SessionKindName(kind);
  Label13->setStyleSheet(TimeSet->BarCount() > 0 && differs ? "color: red;" : "color: black;");
}

void TFF_Open::ShowHorizonDates() {
  if (!TimeSet) return;
  // The dates need more than two bars and a first time below 1e10; otherwise both labels are
  // cleared, so no date of an earlier history stays on the screen.
  if (TimeSet->BarCount() > 2 && TimeSet->FirstBarTime < 1e10) {
    std::string end, last;
    pendrel::LocalDateTimeText(10, false, end, Range.End, TimeSet->StandardOffset);
    pendrel::LocalDateTimeText(10, false, last, TimeSet->LastBarTime, TimeSet->StandardOffset);
    Label9->setText(ToQt(end));
    Label10->setText(ToQt(last));
  } else {
    Label9->clear();
    Label10->clear();
  }
}

void TFF_Open::TimerCounterTimer() {
  if (!TimeSet) return;
  UpdateButtons();
  // The state is flipped at each tick, so a marked label is hidden for 500 ms and then shown for
  // 500 ms. isHidden asks for the label's own state; isVisible would also be false while the tab
  // page around Label14 is not in front, and the label could not alternate.
  for (QLabel* mark : {Label13, Label14})
    if (mark->property("Tag").toInt() == 1) mark->setVisible(mark->isHidden());
  sources_->Timer();
  // If an import is running, Finish ignores the call, but the request stays set, so the dialog
  // closes at the first tick after the import has ended.
  if (pendrel::OpenDialogCloseRequest()) Finish(pendrel::platform::mrCancel);
}

void TFF_Open::UpdateButtons() {
  if (!TimeSet) return;
  const bool has_bars = TimeSet->BarCount() > 0;
  // Adding needs bars to add to, so an empty history allows loading only.
  BitBtn4->setEnabled(Idle && has_bars);
  BitBtn8->setEnabled(TimeSet->Loaded);
  BitBtn5->setEnabled(TimeSet->Loaded);
  const std::string caption =
      pendrel::FormatBoxCaption(ComboBox1->currentIndex(), ComboBox3->currentIndex());
  if (!caption.empty()) GroupBox1->setTitle(ToQt(caption));
  SpeedButton9->setEnabled(TimeSet->Loaded && static_cast<bool>(pendrel::WwwExportWriter()));
  // The date and time pair must read on the text page alone; the other two sources bring their own
  // dates, so an invalid pair does not block them.
  BitBtn1->setEnabled(Idle && ComboBox1->currentIndex() >= 0 && ComboBox3->currentIndex() >= 0 &&
                      (SelectedCell().Valid || PageControl1->currentIndex() != 0));
}

// Writes the chosen source into Source. The name is cleared first and stays empty when nothing is
// selected on the page. It is a file name for text and a security's name for the other two kinds;
// OpenPriceHistoryFile puts the folder in front of it for text files.
void TFF_Open::FillSourceInfo() {
  auto& file = Source.FromFile;
  file.FileKind = PageControl1->currentIndex();
  file.Folder = directory_;
  file.FileName.clear();
  if (file.FileKind == 0) {
    file.FileName = SelectedFile();
  } else if (file.FileKind == 1) {
    if (SCI_ListBox->currentRow() >= 0) file.FileName = FromQt(SCI_ListBox->currentItem()->text());
  } else if (SecurityCount > 0 && StrGridEquities->currentRow() >= 0) {
    if (const QTableWidgetItem* item = StrGridEquities->item(StrGridEquities->currentRow(), 0))
      file.FileName = FromQt(item->text());
  }
  file.DateLayout = ComboBox1->currentIndex();
  file.TimeLayout = ComboBox3->currentIndex();
  file.SkipMode = ComboBox4->currentIndex();
  file.Columns = ColumnOrder;
  file.ExcludeDoubles = CheckBox1->isChecked();
  file.NewestFirst = SelectedCell().Descending ? 1 : 0;
  file.TwoDigitYears2000 = CheckBox2->isChecked();
  file.DecimalComma = pendrel::PriceProgram().DecimalComma;
}

void TFF_Open::SaveAsText() {
  if (!TimeSet) return;
  const auto file =
      pendrel::platform::SaveFileDialog("Save As Text File", pendrel::ProgramFilePath("TIME_SET"),
                                        "Exel Text File (*.csv *.txt *.asc)");
  if (!file) return;
  std::string name = *file;
  // A dot before the last slash belongs to a folder and is no extension: "/data.old/bars" becomes
  // "/data.old/bars.csv", while "/data/bars.txt" stays as it is.
  if (name.rfind('.') == std::string::npos || name.rfind('.') < name.rfind('/')) name += ".csv";
  if (!TimeSet->WriteAsciiFile(name, 0, false, true))
    pendrel::platform::MessageBox("Cannot write " + name, "", pendrel::platform::MsgButtons::Ok,
                                  pendrel::platform::MsgIcon::Error);
  const std::string selected = SelectedFile();
  // The new file may lie in the folder on display, so the list is read again and the former
  // selection restored by name.
  FillFileList();
  SelectFile(selected);
}

void TFF_Open::SaveCloseRecords() {
  if (!TimeSet) return;
  const auto file =
      pendrel::platform::SaveFileDialog("Fundamentals", directory_, "Fundamentals (*.fnd)");
  if (file && !TimeSet->WriteCloseRecords(*file))
    pendrel::platform::MessageBox("Cannot write " + *file, "", pendrel::platform::MsgButtons::Ok,
                                  pendrel::platform::MsgIcon::Error);
}

void TFF_Open::WriteWww() {
  auto& writer = pendrel::WwwExportWriter();
  if (!TimeSet || !writer) return;
  const std::string path = pendrel::WwwExportPath(TimeSet->LoadedFileName);
  const int bar_size = SelectedBarSize();
  // Nothing is written without an export path or a bar size; the user gets no message in that
  // case.
  if (path.empty() || bar_size < 0) return;
  Panel5->show();
  const bool written = writer(*TimeSet, path, pendrel::BarSizeCenturies(bar_size));
  Panel5->hide();
  if (!written)
    pendrel::platform::MessageBox("Cannot write " + path, "", pendrel::platform::MsgButtons::Ok,
                                  pendrel::platform::MsgIcon::Error);
}

namespace pendrel {

namespace {

void Prepare(TFF_Open& form, TTime_Set& history, const THistoryRange& range, const QFont* font) {
  if (font) form.setFont(*font);
  form.TimeSet = &history;
  form.Range = range;
  form.HistoryChanged = false;
  form.ComboBox2->setCurrentIndex(ClosestBarSize(history.TimeTick / DayInCenturies));
  // The signal is blocked because its handler recomputes Range and would overwrite the caller's
  // range stored a few lines above.
  form.SpinEdit1Bars->blockSignals(true);
  form.SpinEdit1Bars->setValue(Program().PredictSpan);
  form.SpinEdit1Bars->blockSignals(false);
}

}  // namespace

bool OpenPriceHistory(const std::string& file_to_load, THistoryRange& range, bool start_feeding,
                      QWidget* repaint_control, const QFont* font, TTime_Set& history) {
  auto form = std::make_unique<TFF_Open>();
  form->FileToLoad = file_to_load;
  form->StartFeeding = start_feeding;
  form->RepaintControl = repaint_control;
  Prepare(*form, history, range, font);
  // Taken after Prepare has chosen the nearest listed size. The comparison at the end is thus
  // between two positions in the list, and a TimeTick that matches no listed size exactly does not
  // count as a change.
  const int chosen_bar_size = form->SelectedBarSize();
  form->CheckBox5->setChecked(Program().DownloadWithoutTZDialog);
  form->FormShow();
  platform::ExecModal(*form);
  Program().DownloadWithoutTZDialog = form->CheckBox5->isChecked();
  // Besides new bars, another bar size or horizon counts as a change for the caller. PredictSpan
  // is overwritten after this comparison; the other way round the horizon could not differ.
  const bool result = form->HistoryChanged || form->SelectedBarSize() != chosen_bar_size ||
                      form->SpinEdit1Bars->value() != Program().PredictSpan;
  Program().PredictSpan = form->SpinEdit1Bars->value();
  // Written whatever the result, since Load and Add have set TimeTick from the list as it stood
  // then, and the user or the import may have changed the list afterwards.
  if (form->SelectedBarSize() >= 0) history.TimeTick = BarSizeCenturies(form->SelectedBarSize());
  if (result) form->UpdateForecastRange();
  range = form->Range;
  return result;
}

bool OpenPriceHistoryFile(THistoryRange& range, TTime_Set& history, const std::string& file_to_open,
                          TDataFeed_Info& source, const QFont* font) {
  auto form = std::make_unique<TFF_Open>();
  form->FileToOpen = file_to_open;
  form->Source = source;
  Prepare(*form, history, range, font);
  form->ComboBox2->setEnabled(false);
  form->SpinEdit1Bars->setEnabled(false);
  // Showing this panel is what turns the dialog into a mere chooser: Load sees it and returns. It
  // works before the window itself is on the screen, because isHidden reports the panel's own
  // state.
  form->DF_Panel->show();
  for (QWidget* hidden :
       std::initializer_list<QWidget*>{form->GroupBox5, form->BitBtn5, form->BitBtn8, form->Label3,
                                       form->Panel5, form->PaintBox1, form->StatusBar2})
    hidden->hide();
  form->FormShow();
  const bool result = platform::ExecModal(*form) == platform::mrOk;
  if (result) {
    // The caller's description is replaced only on mrOk, so after a Cancel it is as before. For a
    // text file the bare name becomes a full path here; for the other two kinds the name of a
    // security is kept unchanged.
    source = form->Source;
    if (source.FromFile.FileKind == 0)
      source.FromFile.FileName = AddBackslash(source.FromFile.Folder) + source.FromFile.FileName;
  }
  range = form->Range;
  return result;
}

}  // namespace pendrel
