#include "price/ui/add_record_window.h"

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
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "foundation/files/program_files.h"
#include "foundation/program/program_flags.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "price/files/price_record_editor.h"
#include "price/history/price_history.h"
#include "price/series/field_ranges.h"
#include "price/series/per_bar_table.h"
#include "price/ui/form_parts.h"
#include "price/ui/price_file_dialogs.h"

using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

namespace {

constexpr int kColumns = 7;
const char* const kFileMask[] = {"*.ASC", "*.TXT", "*.PRN", "*.LST", "*.CSV",
                                 "*.asc", "*.txt", "*.prn", "*.lst", "*.csv"};

// Column colours of the data rows and of the selected row ($BBGGRR).
constexpr QRgb kDataColours[kColumns] = {0xD2D1D1, 0xD4FEFF, 0xFFDDFF, 0xFFFFC7,
                                         0xD1D1FF, 0xFFDDDC, 0xD2D1D1};

QTableWidget* MakeGrid(QWidget* parent, const char* name, int rows) {
  auto* grid = pendrel::Named(new QTableWidget(rows, kColumns, parent), name);
  grid->verticalHeader()->hide();
  grid->setColumnWidth(0, 135);
  return grid;
}

}  // namespace

TFF_Add::TFF_Add(pendrel::TPerBarTable& dynamics, QWidget* parent)
    : TForm(parent, Qt::Dialog), dynamics_(dynamics) {
  setObjectName("FF_Add");
  setWindowTitle("Add Price Record");
  resize(778, 502);
  auto* layout = new QVBoxLayout(this);

  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel("Show last", this));
  SpinEdit1 = pendrel::NamedSpin(this, "SpinEdit1", 5, 200, 15);
  top->addWidget(SpinEdit1);
  top->addWidget(new QLabel("records", this));
  top->addStretch();
  layout->addLayout(top);
  StringGrid1 = MakeGrid(this, "StringGrid1", 0);
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  layout->addWidget(StringGrid1);

  PageControl1 = pendrel::Named(new QTabWidget(this), "PageControl1");
  auto* editPage = new QWidget(PageControl1);
  auto* editLayout = new QVBoxLayout(editPage);
  StringGrid2 = MakeGrid(editPage, "StringGrid2", 1);
  editLayout->addWidget(StringGrid2);
  auto* editButtons = new QHBoxLayout;
  BitBtn1 = pendrel::Named(new QPushButton("Add Record", editPage), "BitBtn1");
  BitBtn5 = pendrel::Named(new QPushButton("Delete Record", editPage), "BitBtn5");
  editButtons->addWidget(BitBtn1);
  editButtons->addWidget(BitBtn5);
  editLayout->addLayout(editButtons);
  PageControl1->addTab(editPage, "Add Price");

  auto* filePage = new QWidget(PageControl1);
  auto* fileLayout = new QGridLayout(filePage);
  auto* folders = new QFileSystemModel(filePage);
  folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
  folders->setRootPath("/");
  DirectoryListBox1 = pendrel::Named(new QTreeView(filePage), "DirectoryListBox1");
  DirectoryListBox1->setModel(folders);
  for (int c = 1; c < folders->columnCount(); ++c) DirectoryListBox1->hideColumn(c);
  FileListBox1 = pendrel::Named(new QListWidget(filePage), "FileListBox1");
  fileLayout->addWidget(DirectoryListBox1, 0, 0, 4, 1);
  fileLayout->addWidget(FileListBox1, 0, 1, 4, 1);
  ComboBox1 = pendrel::Named(new QComboBox(filePage), "ComboBox1");
  ComboBox3 = pendrel::Named(new QComboBox(filePage), "ComboBox3");
  ComboBox4 = pendrel::Named(new QComboBox(filePage), "ComboBox4");
  for (int i = 0; i < pendrel::kDetectionSkipModes; ++i)
    ComboBox4->addItem(pendrel::SkipModeItems()[static_cast<std::size_t>(i)]);
  for (const char* item : pendrel::TimeLayoutItems()) ComboBox3->addItem(item);
  for (int d = 0; d < pendrel::kDateLayoutCount; ++d)
    ComboBox1->addItem(ToQt(pendrel::AddRecordLayoutCaption(d, 0)));
  auto* ascii = new QGroupBox("Ascii Format", filePage);
  (new QVBoxLayout(ascii))->addWidget(ComboBox1);
  auto* time = new QGroupBox("Time Format", filePage);
  (new QVBoxLayout(time))->addWidget(ComboBox3);
  fileLayout->addWidget(ascii, 0, 2);
  fileLayout->addWidget(time, 1, 2);
  fileLayout->addWidget(ComboBox4, 2, 2);
  CheckBox2 = pendrel::Named(new QCheckBox("0,1..y means 2000,2001..y", filePage), "CheckBox2");
  CheckBox2->setChecked(true);
  CheckBox1 = pendrel::Named(new QCheckBox("Exclude weekend", filePage), "CheckBox1");
  CheckBox1->setChecked(true);
  SpinEdit2 = pendrel::NamedSpin(filePage, "SpinEdit2", 0, 23, 0);
  SpinEdit2->hide();
  Label8 = pendrel::Named(new QLabel(filePage), "Label8");
  Panel14 = pendrel::Named(new QLabel("...", filePage), "Panel14");
  Panel14->hide();
  Panel15 = pendrel::Named(new QLabel("...", filePage), "Panel15");
  BitBtn4 = pendrel::Named(new QPushButton("Add from File", filePage), "BitBtn4");
  BitBtn7 = pendrel::Named(new QPushButton("Format", filePage), "BitBtn7");
  auto* options = new QVBoxLayout;
  for (QWidget* w :
       std::initializer_list<QWidget*>{CheckBox2, CheckBox1, Label8, Panel14, Panel15, BitBtn4})
    options->addWidget(w);
  fileLayout->addLayout(options, 3, 2);
  PageControl1->addTab(filePage, "Add from File");
  layout->addWidget(PageControl1);

  auto* bottom = new QHBoxLayout;
  BitBtn3 = pendrel::Named(new QPushButton("Save to File", this), "BitBtn3");
  BitBtn2 = pendrel::Named(new QPushButton("Exit", this), "BitBtn2");
  Label6 = pendrel::Named(new QLabel(this), "Label6");
  Label6->setStyleSheet("color: blue");
  Label7 = pendrel::Named(new QLabel(this), "Label7");
  Label7->setStyleSheet("color: red");
  Label3 = pendrel::Named(new QLabel(this), "Label3");
  Label3->setStyleSheet("font-weight: bold");
  Label3->setAlignment(Qt::AlignRight);
  for (QWidget* w : std::initializer_list<QWidget*>{BitBtn3, BitBtn2, Label6, Label7, Label3})
    bottom->addWidget(w);
  layout->addLayout(bottom);

  deleteTimer_ = new QTimer(this);
  deleteTimer_->setInterval(500);
  connect(deleteTimer_, &QTimer::timeout, this,
          [this] { BitBtn5->setEnabled(StringGrid1->currentRow() >= 0); });
  deleteTimer_->start();
  BitBtn5->setEnabled(false);

  connect(SpinEdit1, qOverload<int>(&QSpinBox::valueChanged), this, [this] { FillGrid(); });
  connect(BitBtn1, &QPushButton::clicked, this, &TFF_Add::AddRecord);
  connect(BitBtn5, &QPushButton::clicked, this, &TFF_Add::DeleteRecord);
  connect(BitBtn3, &QPushButton::clicked, this, &TFF_Add::SaveToFile);
  connect(BitBtn4, &QPushButton::clicked, this, &TFF_Add::AddFromFile);
  connect(BitBtn2, &QPushButton::clicked, this, [this] { close(); });
  connect(BitBtn7, &QPushButton::clicked, this, [this] {
    // The dialog edits the first six columns; the seventh stays.
    std::array<std::uint8_t, 6> positions{};
    std::copy_n(ColumnMap.begin(), 6, positions.begin());
    if (pendrel::EditColumnPositions(positions, nullptr, this))
      std::copy_n(positions.begin(), 6, ColumnMap.begin());
  });
  connect(DirectoryListBox1, &QTreeView::clicked, this, [this, folders](const QModelIndex& index) {
    SetDirectory(FromQt(folders->filePath(index)));
  });
  connect(FileListBox1, &QListWidget::itemClicked, this, [this] { DetectSelectedFile(); });
  connect(ComboBox3, qOverload<int>(&QComboBox::currentIndexChanged), this,
          [this] { RefreshLists(); });
  connect(ComboBox1, qOverload<int>(&QComboBox::currentIndexChanged), this,
          [this] { RefreshLists(); });

  // Showing.
  ComboBox1->setCurrentIndex(0);
  ComboBox3->setCurrentIndex(0);
  const auto& flags = pendrel::Program();
  SetDirectory(flags.StockDirectory.empty() ? pendrel::ProgramFilePath("TIME_SET")
                                            : flags.StockDirectory);
  FillGrid();
  FillEditor();
  UpdateLabels();
}

double TFF_Add::ZoneHours() const {
  return dynamics_.SeriesZoneHours();
}

void TFF_Add::Message(const std::string& text) {
  pendrel::platform::MessageBox(text, "");
}

void TFF_Add::SetDirectory(const std::string& folder) {
  directory_ = folder;
  if (!directory_.empty() && directory_.back() != '/') directory_ += '/';
  FileListBox1->clear();
  QStringList masks;
  for (const char* m : kFileMask) masks << m;
  for (const QString& name : QDir(ToQt(directory_)).entryList(masks, QDir::Files, QDir::Name))
    FileListBox1->addItem(name);
}

std::string TFF_Add::SelectedFile() const {
  const QListWidgetItem* item = FileListBox1->currentItem();
  return item ? directory_ + FromQt(item->text()) : std::string();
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
  editorHeader[0] = pendrel::Program().DateOrder == 1 ? "Date MM/DD/YYYY" : "Date DD/MM/YYYY";
  StringGrid2->setHorizontalHeaderLabels(editorHeader);
  const std::int32_t first = pendrel::FirstShownBar(h, SpinEdit1->value());
  StringGrid1->setRowCount(h.BarCount() - first + 1);
  for (std::int32_t i = first; i <= h.BarCount(); ++i) {
    const auto& bar = *h.Bar(i);
    const int row = i - first;
    auto set = [&](int column, const std::string& text) {
      auto* item = new QTableWidgetItem(ToQt(text));
      item->setBackground(QColor(qBlue(kDataColours[column]), qGreen(kDataColours[column]),
                                 qRed(kDataColours[column])));
      StringGrid1->setItem(row, column, item);
    };
    set(0, pendrel::RecordDateText(bar.Moment, ZoneHours()));
    for (int f = 0; f < 6; ++f)
      set(f + 1, pendrel::RecordValueText(h, f, bar.Fields[static_cast<std::size_t>(f)]));
  }
}

void TFF_Add::FillEditor() {
  const pendrel::TEditorCells cells = pendrel::NextRecordCells(dynamics_.History(), ZoneHours());
  for (int c = 0; c < kColumns; ++c)
    StringGrid2->setItem(0, c, new QTableWidgetItem(ToQt(cells[static_cast<std::size_t>(c)])));
}

void TFF_Add::UpdateLabels() {
  pendrel::TTime_Set& h = dynamics_.History();
  Label3->setText(QString::number(h.BarCount()) + "  Records");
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
    cells[static_cast<std::size_t>(c)] = item ? FromQt(item->text()) : std::string();
  }
  const auto& flags = pendrel::Program();
  std::string message;
  if (!pendrel::AddEditorRecord(dynamics_.History(), cells, flags.DateOrder, flags.TimeOrder == 1,
                                dynamics_.LastMoment(), message)) {
    Message(message);
    return;
  }
  FillGrid();
  UpdateLabels();
  // The values stay as typed; only the date moves on.
  const pendrel::TEditorCells next = pendrel::NextRecordCells(dynamics_.History(), ZoneHours());
  StringGrid2->setItem(0, 0, new QTableWidgetItem(ToQt(next[0])));
}

void TFF_Add::DeleteRecord() {
  pendrel::TTime_Set& h = dynamics_.History();
  const int row = StringGrid1->currentRow();
  if (row < 0 || row >= StringGrid1->rowCount()) return;
  const std::int32_t bar = h.BarCount() + row - StringGrid1->rowCount() + 1;
  if (bar < 1 || bar > h.BarCount()) return;
  h.DeleteBar(bar);
  h.ComputeTimeRange();
  pendrel::ComputeFieldRanges(h);
  FillGrid();
  const pendrel::TEditorCells next = pendrel::NextRecordCells(h, ZoneHours());
  StringGrid2->setItem(0, 0, new QTableWidgetItem(ToQt(next[0])));
  UpdateLabels();
}

void TFF_Add::SaveToFile() {
  const auto chosen =
      pendrel::platform::SaveFileDialog("Save to File", directory_, "ASC Files (*.ASC)");
  if (!chosen) return;
  // The name gets its extension before the overwrite question, so the file
  // asked about is the file written.
  const std::string name = pendrel::AsciiSaveName(*chosen);
  // The dialog asked about the name as chosen; a changed name is asked
  // about again.
  if (name != *chosen && std::filesystem::exists(name) &&
      pendrel::platform::MessageBox(name + " already exists. Replace it?", "",
                                    pendrel::platform::MsgButtons::YesNo) !=
          pendrel::platform::mrYes)
    return;
  if (!pendrel::SaveRecordsAsAscii(dynamics_.History(), name, ZoneHours()))
    Message("Cannot write " + name);
}

void TFF_Add::RefreshLists() {
  const int time = std::max(ComboBox3->currentIndex(), 0);
  const int layout = std::max(ComboBox1->currentIndex(), 0);
  const QSignalBlocker block1(ComboBox1);
  const QSignalBlocker block3(ComboBox3);
  auto mark = [](QComboBox* box, int index, const pendrel::TDetectionCell& cell, bool several,
                 const std::string& text) {
    std::string shown = text;
    if (cell.Parsed) {
      shown = std::string(cell.Descending ? "B " : "") + (several ? "! " : "") + text;
      box->setItemData(index, QColor(Qt::darkGreen), Qt::DecorationRole);
      box->setItemData(index, QVariant(), Qt::ForegroundRole);
    } else {
      box->setItemData(index, QVariant(), Qt::DecorationRole);
      box->setItemData(index, QColor(0x80, 0x80, 0x80), Qt::ForegroundRole);
    }
    box->setItemText(index, ToQt(shown));
  };
  for (int d = 0; d < pendrel::kDateLayoutCount; ++d) {
    const auto& cell =
        detection_.Cells[static_cast<std::size_t>(d)][static_cast<std::size_t>(time)];
    mark(ComboBox1, d, cell, cell.SeveralLayouts, pendrel::AddRecordLayoutCaption(d, time));
  }
  for (int t = 0; t < pendrel::kTimeLayoutCount; ++t) {
    const auto& cell =
        detection_.Cells[static_cast<std::size_t>(layout)][static_cast<std::size_t>(t)];
    mark(ComboBox3, t, cell, false, pendrel::TimeLayoutItems()[static_cast<std::size_t>(t)]);
  }
}

void TFF_Add::DetectSelectedFile() {
  if (busy_) return;
  const std::string file = SelectedFile();
  if (file.empty()) return;
  busy_ = true;
  Panel14->show();
  pendrel::TLayoutReading reading;
  reading.Zone = &dynamics_.History().ExchangeZone;
  reading.TwoDigitYears2000 = CheckBox2->isChecked();
  detection_ =
      pendrel::DetectPriceFileFormat(file, ComboBox4->currentIndex(), ComboBox1->currentIndex(),
                                     ComboBox3->currentIndex(), reading);
  Panel14->hide();
  busy_ = false;
  if (detection_.ReadFailed) {
    Message(detection_.Status);
    return;
  }
  {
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
  setEnabled(false);
  pendrel::TFileAppendChoice choice;
  choice.DateLayout = ComboBox1->currentIndex();
  choice.TimeFormat = std::max(ComboBox3->currentIndex(), 0);
  choice.SkipMode = ComboBox4->currentIndex();
  choice.Descending = detection_.Found && detection_
                                              .Cells[static_cast<std::size_t>(choice.DateLayout)]
                                                    [static_cast<std::size_t>(choice.TimeFormat)]
                                              .Descending;
  choice.TwoDigitYears2000 = CheckBox2->isChecked();
  choice.ExcludeWeekend = CheckBox1->isChecked();
  choice.DayChangeHour = SpinEdit2->value();
  choice.Columns = ColumnMap;
  std::string message;
  const std::int32_t answer = pendrel::AppendDetectedFile(
      dynamics_.History(), file, choice, dynamics_.LastMoment(),
      [this](const std::string& caption) { Panel15->setText(ToQt(caption)); }, message);
  setEnabled(true);
  busy_ = false;
  if (answer == pendrel::kImportDone) {
    pendrel::TTime_Set& h = dynamics_.History();
    for (std::int32_t slot = 7; slot <= 15; ++slot) h.DeleteIndicator(slot);
    h.ComputeTimeRange();
    pendrel::ComputeFieldRanges(h);
    FillGrid();
    UpdateLabels();
    const pendrel::TEditorCells next = pendrel::NextRecordCells(h, ZoneHours());
    StringGrid2->setItem(0, 0, new QTableWidgetItem(ToQt(next[0])));
  } else if (!message.empty()) {
    Message(message);
  }
}

void TFF_Add::closeEvent(QCloseEvent* event) {
  // A detection or an import still works on the history.
  if (busy_) {
    event->ignore();
    return;
  }
  TForm::closeEvent(event);
}

namespace pendrel {

void ShowAddPriceRecord(const QFont& font, TPerBarTable& dynamics) {
  TFF_Add window(dynamics);
  window.setFont(font);
  platform::ExecModal(window);
}

}  // namespace pendrel
