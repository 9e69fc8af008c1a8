/*
 * Lets the user pick a foreign chart file, reads its charts into charts_ and writes that list out
 * again in one of three formats. A change of format or folder runs ApplyFormat, which refills the
 * file list; a click on a file reads it and ShowCharts displays the result. Row i of ListBox1
 * stands for charts_[i], and the transit stamp relies on that. The convert buttons work from
 * charts_ in memory, not from the source file, and a timer keeps them disabled while charts_ is
 * empty.
 */
#include "astrology/ui/data_bank/chart_converter_window.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QVBoxLayout>
#include <algorithm>

#include "astrology/data_bank/asc_chart_file.h"
#include "astrology/data_bank/zet_chart_file.h"
#include "foundation/files/program_files.h"
#include "foundation/ui/dialog_parts.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"
#include "price/ui/form_parts.h"

using pendrel::Named;
using pendrel::platform::Cp1251;
using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

namespace {

// The convert buttons are polled at this interval, so their state may trail a change of charts_ by
// up to 300 ms.
constexpr int kTimerMs = 300;

// The save dialog's filter from a "Title|*.EXT" pair.
std::string SaveFilter(const char* title, const char* mask) {
  // "Quorin File" with "*.QRN" becomes "Quorin File (*.QRN)", the form in which Qt file dialogs
  // take a filter.
  return std::string(title) + " (" + mask + ")";
}

}  // namespace

// The three Build methods come first because the layouts below use the widgets they create.
// FormCreate comes last: it writes to the status panel and sets the convert buttons, so those must
// already exist.
TFormSolarFireConvert::TFormSolarFireConvert(QWidget* parent) : TQoraFontForm(parent, Qt::Dialog) {
  setObjectName("FormSolarFireConvert");
  setWindowTitle("Quorin Convertor");
  BuildPicker();
  BuildLists();
  BuildButtons();
  StatusBar1 = Named(new QStatusBar(this), "StatusBar1");
  StatusBar1->setSizeGripEnabled(false);
  StatusPanel0 = Named(new QLabel(StatusBar1), "StatusPanel0");
  StatusBar1->addWidget(StatusPanel0, 1);

  auto* top = new QHBoxLayout;
  top->addWidget(GroupBox1, 1);
  auto* lists = new QVBoxLayout;
  lists->addWidget(ListBox1, 3);
  lists->addWidget(GroupBox2, 1);
  top->addLayout(lists, 1);
  auto* stamp = new QHBoxLayout;
  stamp->addWidget(DateTimePicker1);
  stamp->addWidget(BitBtn4);
  stamp->addStretch();
  auto* converts = new QHBoxLayout;
  for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3}) converts->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addLayout(stamp);
  layout->addLayout(converts);
  layout->addWidget(StatusBar1);
  resize(760, 520);

  Timer1 = new pendrel::platform::TTimer(this);
  Timer1->SetInterval(kTimerMs);
  Timer1->OnTimer = [this] { Timer1Timer(); };
  Timer1->SetEnabled(true);
  FormCreate();
}

void TFormSolarFireConvert::BuildPicker() {
  GroupBox1 = Named(new QGroupBox("Files", this), "GroupBox1");
  ComboBox1 = Named(new QComboBox(GroupBox1), "ComboBox1");
  // Filled before the signals are connected below. The first item added to an empty combo box
  // becomes current and emits currentIndexChanged, which would otherwise run ApplyFormat before
  // the folder tree and file list exist.
  for (const pendrel::TForeignFormatItem& item : pendrel::ForeignFormatItems())
    ComboBox1->addItem(ToQt(item.Item));
  DriveComboBox1 = Named(new TDriveComboBox(GroupBox1), "DriveComboBox1");
  DirectoryListBox1 = Named(new TFolderTree(GroupBox1), "DirectoryListBox1");
  FileListBox1 = Named(new QListWidget(GroupBox1), "FileListBox1");
  auto* column = new QVBoxLayout(GroupBox1);
  column->addWidget(ComboBox1);
  column->addWidget(DriveComboBox1);
  column->addWidget(DirectoryListBox1, 1);
  column->addWidget(FileListBox1, 1);

  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ApplyFormat(); });
  // The activated signal comes from a choice by the user, not from setting the index in code, so
  // FormCreate can set the drive without sending the tree to the drive's root.
  connect(DriveComboBox1, &QComboBox::activated, this, [this] { DriveComboBox1Change(); });
  // Keyboard moves in the tree count as well as clicks. The connection belongs to the selection
  // model the tree has now; a later setModel would give the tree a new one and leave this
  // connection behind.
  connect(DirectoryListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this] { ApplyFormat(); });
  connect(FileListBox1, &QListWidget::itemClicked, this, [this] { FileListBox1Click(); });
}

void TFormSolarFireConvert::BuildLists() {
  ListBox1 = Named(new QListWidget(this), "ListBox1");
  GroupBox2 = Named(new QGroupBox("Errors ", this), "GroupBox2");
  // The red is set on the group so that its title shows it and ListBox2, created as its child,
  // inherits it.
  QPalette red = GroupBox2->palette();
  red.setColor(QPalette::WindowText, Qt::red);
  red.setColor(QPalette::Text, Qt::red);
  GroupBox2->setPalette(red);
  ListBox2 = Named(new QListWidget(GroupBox2), "ListBox2");
  auto* box = new QVBoxLayout(GroupBox2);
  box->addWidget(ListBox2);
  // Hidden until ShowCharts receives at least one error row.
  GroupBox2->setVisible(false);
}

void TFormSolarFireConvert::BuildButtons() {
  DateTimePicker1 = Named(new QDateEdit(QDate::currentDate(), this), "DateTimePicker1");
  DateTimePicker1->setCalendarPopup(true);
  BitBtn4 = pendrel::NewNamedButton(this, "BitBtn4", "Set Transit event");
  BitBtn1 = pendrel::NewNamedButton(this, "BitBtn1", "Convert to Quorin Format (*.QRN)");
  BitBtn2 = pendrel::NewNamedButton(this, "BitBtn2", "Convert to Zet Format (*.ZBS)");
  BitBtn3 = pendrel::NewNamedButton(this, "BitBtn3", "Convert to Solar Fire ASC Format (*.ASC)");
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
}

void TFormSolarFireConvert::FormCreate() {
  setWindowTitle(ToQt(Cp1251(u8"Корадин Конвертор")));
  GroupBox1->setTitle(ToQt(Cp1251(u8"Файлы")));
  BitBtn1->setText(ToQt(Cp1251(u8"Конвертировать в Корадин (*.QRN)")));
  BitBtn2->setText(ToQt(Cp1251(u8"Конвертировать в Zet (*.ZBS)")));
  BitBtn3->setText(ToQt(Cp1251(u8"Конвертировать в Solar Fire asc format (*.ASC)")));
  {
    // Keeps the tree's currentChanged from running ApplyFormat while the start folder is being
    // set; the single call below does it once format and folder are both in place.
    const QSignalBlocker quiet(DirectoryListBox1->selectionModel());
    const std::string folder = pendrel::ProgramFilePath("");
    DirectoryListBox1->SetFolder(folder);
    DriveComboBox1->SetDrive(folder);
  }
  ComboBox1->setCurrentIndex(pendrel::kForeignAsc);
  // Called explicitly because setCurrentIndex emits nothing when that row is already current, and
  // the folder change above was silenced. If the index did change, the list is simply filled twice
  // with the same names.
  ApplyFormat();
  StatusPanel0->setText(ToQt(std::to_string(charts_.size()) + " records"));
  Timer1Timer();
}

// The combo rows were added in the order of ForeignFormatItems, so the row number is also the
// index into that table; -1, no current row, becomes 0. Clearing the file list leaves ChosenFile
// empty until a row becomes current again. charts_ is not touched, so charts already read can
// still be converted after a change of folder.
void TFormSolarFireConvert::ApplyFormat() {
  source_format_ = std::max(0, ComboBox1->currentIndex());
  folder_ = DirectoryListBox1->Folder();
  const char* mask = pendrel::ForeignFormatItems()[static_cast<std::size_t>(source_format_)].Mask;
  FileListBox1->clear();
  for (const std::string& name : pendrel::platform::FindFiles(folder_, mask))
    FileListBox1->addItem(ToQt(name));
}

// Does not refill the file list itself: moving the tree changes its current folder, and that
// signal leads to ApplyFormat.
void TFormSolarFireConvert::DriveComboBox1Change() {
  DirectoryListBox1->SetFolder(DriveComboBox1->Drive());
}

// Folder and name are joined without a separator, so folder_ has to end with one: "/charts/" and
// "a.asc" give "/charts/a.asc".
std::string TFormSolarFireConvert::ChosenFile() const {
  const QListWidgetItem* item = FileListBox1->currentItem();
  return item ? folder_ + pendrel::platform::FromQtPath(item->text()) : std::string();
}

void TFormSolarFireConvert::FileListBox1Click() {
  const std::string file = ChosenFile();
  if (file.empty()) return;
  // Taken from the format list again before each read, because after a read source_format_ stands
  // for the format the file was actually read in.
  source_format_ = std::max(0, ComboBox1->currentIndex());
  std::vector<std::string> errors;
  const bool read = pendrel::ReadForeignChartFile(file, source_format_, charts_, errors);
  // Runs after a failed read too, so that the list matches whatever charts_ now holds before the
  // error message appears.
  ShowCharts(errors);
  if (!read) pendrel::platform::ShowFileError(file, pendrel::platform::FileAccess::Read);
}

// Adds the names in the order of charts_, without sorting or skipping, since BitBtn4Click uses the
// row as an index. The error group is shown or hidden afresh, so errors of the previous file do
// not linger.
void TFormSolarFireConvert::ShowCharts(const std::vector<std::string>& errors) {
  ListBox1->clear();
  for (const pendrel::TNamedBirthData& chart : charts_) ListBox1->addItem(ToQt(chart.Name));
  ListBox2->clear();
  for (const std::string& row : errors) ListBox2->addItem(ToQt(row));
  GroupBox2->setVisible(!errors.empty());
  StatusPanel0->setText(ToQt(std::to_string(charts_.size()) + " records"));
}

void TFormSolarFireConvert::BitBtn1Click() {
  const std::string chosen = ChosenFile();
  // Proposes the source file's name with the new extension, "/charts/a.asc" giving
  // "/charts/a.QRN", or just the folder when no file is chosen. No value or an empty name ends the
  // method without writing.
  const auto name = pendrel::platform::SaveFileDialog(
      "Save", chosen.empty() ? folder_ : pendrel::ChangeFileExt(chosen, ".QRN"),
      SaveFilter("Quorin File", "*.QRN"));
  if (!name || name->empty()) return;
  if (!pendrel::WriteQuorinFile(charts_, *name))
    pendrel::platform::ShowFileError(pendrel::ChangeFileExt(*name, ".QRN"),
                                     pendrel::platform::FileAccess::Write);
}

void TFormSolarFireConvert::BitBtn2Click() {
  const std::string chosen = ChosenFile();
  const auto name = pendrel::platform::SaveFileDialog(
      "Save", chosen.empty() ? folder_ : pendrel::ChangeFileExt(chosen, ".ZBS"),
      SaveFilter("Zet Format", "*.ZET"));
  if (!name || name->empty()) return;
  if (!pendrel::WriteZetFile(charts_, *name))
    pendrel::platform::ShowFileError(pendrel::ChangeFileExt(*name, ".ZBS"),
                                     pendrel::platform::FileAccess::Write);
}

void TFormSolarFireConvert::BitBtn3Click() {
  const auto name = pendrel::platform::SaveFileDialog(
      "Save", asc_file_.empty() ? folder_ : asc_file_, SaveFilter("ASC File", "*.ASC"));
  if (!name || name->empty()) return;
  // Remembered before the write, so the next dialog proposes this name even if the write fails.
  asc_file_ = *name;
  if (!pendrel::WriteAscFile(charts_, *name))
    pendrel::platform::ShowFileError(pendrel::ChangeFileExt(*name, ".ASC"),
                                     pendrel::platform::FileAccess::Write);
  // Lists the folder again, as the file just written may lie in it and match the mask. The file
  // list loses its current row in the process.
  ApplyFormat();
}

void TFormSolarFireConvert::BitBtn4Click() {
  const int row = ListBox1->currentRow();
  // A row can be current without being selected, so both are tested; the upper bound guards the
  // index into charts_.
  if (row < 0 || row >= static_cast<int>(charts_.size()) || ListBox1->selectedItems().isEmpty())
    return;
  const QDate date = DateTimePicker1->date();
  // A reference, so the stamped name replaces the one in charts_ and goes into later conversions.
  // The list row is updated by hand to match; no file changes until a convert button is used.
  std::string& name = charts_[static_cast<std::size_t>(row)].Name;
  name = pendrel::MarkTransitDate(name, date.year(), date.month(), date.day());
  ListBox1->item(row)->setText(ToQt(name));
}

void TFormSolarFireConvert::Timer1Timer() {
  const bool any = !charts_.empty();
  for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3}) b->setEnabled(any);
}

namespace pendrel {

// Returns nothing to the caller: the results are the files written while the window was open, and
// the chart list goes with the window.
void ShowChartFileConverter(const QFont& font) {
  TFormSolarFireConvert window;
  window.setFont(font);
  platform::ExecModal(window);
}

}  // namespace pendrel
