/*
 * Lets the user pick chart records out of chart files, in three columns that feed each other from
 * left to right. A folder change fills the file list, a click on a file reads its records into
 * FileCharts and the check list, and the pick buttons append copies of them to ChosenCharts. Rows
 * of the check list share their index with FileCharts, and rows of the chosen list with
 * ChosenCharts, so a list is refilled whenever its vector changes. The counts and the OK button
 * are not set by the click handlers: a timer derives them from the two vectors.
 */
#include "astrology/ui/search/chart_list_picker.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "astrology/search/chart_list.h"
#include "astrology/ui/data_bank/chart_converter_window.h"
#include "foundation/files/program_files.h"
#include "foundation/program/program_flags.h"
#include "foundation/ui/dialog_parts.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"
#include "price/ui/form_parts.h"

using pendrel::Named;
using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

namespace {

// The counts and the OK button can lag behind a click by about this long.
constexpr int kTimerMs = 300;

QToolButton* Button(QWidget* parent, const char* name, const char* caption) {
  auto* button = Named(new QToolButton(parent), name);
  button->setText(caption);
  return button;
}

}  // namespace

// The order of the Build calls matters: BuildChosenColumn also lays out the widgets of the first
// two columns, and Timer1Timer writes to labels and a button that must exist by then.
TDDSocio_AddList_24::TDDSocio_AddList_24(QWidget* parent) : TAjustXYForm(parent, Qt::Dialog) {
  setObjectName("DDSocio_AddList_24");
  setWindowTitle("Load from File ...");
  BuildFilesColumn();
  BuildChartsColumn();
  BuildChosenColumn();
  resize(860, 520);

  Timer1 = new pendrel::platform::TTimer(this);
  Timer1->SetInterval(kTimerMs);
  Timer1->OnTimer = [this] { Timer1Timer(); };
  Timer1->SetEnabled(true);
  // Called once by hand so that the labels have text and OK is off before the first tick.
  Timer1Timer();
}

// Creates and connects the widgets; BuildChosenColumn places them in the layout.
void TDDSocio_AddList_24::BuildFilesColumn() {
  DriveComboBox1 = Named(new TDriveComboBox(this), "DriveComboBox1");
  // The home folder beside the volumes' roots.
  const QString home = QDir::homePath();
  // Added only when missing, so a home folder that is already listed does not appear twice.
  if (DriveComboBox1->findText(home) < 0) DriveComboBox1->addItem(home);
  DirectoryListBox1 = Named(new TFolderTree(this), "DirectoryListBox1");
  FileListBox1 = Named(new QListWidget(this), "FileListBox1");
  connect(DriveComboBox1, &QComboBox::activated, this, [this] { DriveComboBox1Change(); });
  // Following the current item rather than a click means that moving through the tree with the
  // keyboard also changes the file list.
  connect(DirectoryListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this] { DirectoryListBox1Change(); });
  connect(FileListBox1, &QListWidget::itemClicked, this, [this] { FileListBox1Click(); });
}

void TDDSocio_AddList_24::BuildChartsColumn() {
  BitBtn12 = pendrel::NewNamedButton(this, "BitBtn12", "Convertor");
  BitBtn12->setToolTip("Convertor");
  Panel2 = Named(new QLabel(this), "Panel2");
  CheckListBox1 = Named(new TCheckListBox(this), "CheckListBox1");
  SpeedButton1 = Button(this, "SpeedButton1", "");
  SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
  SpeedButton1->setToolTip("Add the focused chart");
  SpeedButton2 = Button(this, "SpeedButton2", "All");
  SpeedButton3 = Button(this, "SpeedButton3", "Selected");
  SpeedButton4 = Button(this, "SpeedButton4", "Unselected");
  SpeedButton5 = Button(this, "SpeedButton5", "+");
  SpeedButton6 = Button(this, "SpeedButton6", "-");
  connect(BitBtn12, &QPushButton::clicked, this, [this] { BitBtn12Click(); });
  connect(CheckListBox1, &QListWidget::itemDoubleClicked, this,
          [this] { CheckListBox1DblClick(); });
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
  connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
  connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
  connect(SpeedButton5, &QToolButton::clicked, this, [this] { SpeedButton5Click(); });
  connect(SpeedButton6, &QToolButton::clicked, this, [this] { SpeedButton6Click(); });
}

// Besides its own widgets this builds the layout of the whole form, so it must run after the other
// two Build methods.
void TDDSocio_AddList_24::BuildChosenColumn() {
  Panel4 = Named(new QLabel(this), "Panel4");
  ListBox1 = Named(new QListWidget(this), "ListBox1");
  ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  SpeedButton7 = Button(this, "SpeedButton7", "Delete");
  SpeedButton8 = Button(this, "SpeedButton8", "Clear");
  QHBoxLayout* ok_row = pendrel::NewOkCancelRow(*this, BitBtn1, BitBtn2);
  connect(SpeedButton7, &QToolButton::clicked, this, [this] { SpeedButton7Click(); });
  connect(SpeedButton8, &QToolButton::clicked, this, [this] { SpeedButton8Click(); });

  auto* files = new QVBoxLayout;
  files->addWidget(DriveComboBox1);
  files->addWidget(DirectoryListBox1, 1);
  files->addWidget(FileListBox1, 1);
  auto* charts = new QVBoxLayout;
  auto* top = new QHBoxLayout;
  top->addWidget(BitBtn12);
  top->addWidget(Panel2, 1);
  charts->addLayout(top);
  charts->addWidget(CheckListBox1, 1);
  auto* picks = new QGridLayout;
  picks->addWidget(SpeedButton1, 0, 0);
  picks->addWidget(SpeedButton2, 0, 1);
  picks->addWidget(SpeedButton3, 0, 2);
  picks->addWidget(SpeedButton4, 0, 3);
  picks->addWidget(SpeedButton5, 1, 1);
  picks->addWidget(SpeedButton6, 1, 2);
  charts->addLayout(picks);
  auto* chosen = new QVBoxLayout;
  chosen->addWidget(Panel4);
  chosen->addWidget(ListBox1, 1);
  auto* edits = new QHBoxLayout;
  edits->addWidget(SpeedButton7);
  edits->addWidget(SpeedButton8);
  edits->addStretch();
  chosen->addLayout(edits);
  chosen->addLayout(ok_row);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(files, 1);
  layout->addLayout(charts, 1);
  layout->addLayout(chosen, 1);
}

// The setup runs at the first showing only; showing the form again keeps the folder and the lists
// as they were.
void TDDSocio_AddList_24::showEvent(QShowEvent* event) {
  TAjustXYForm::showEvent(event);
  if (!shown_) FormShow();
}

void TDDSocio_AddList_24::FormShow() {
  shown_ = true;
  const std::string folder = pendrel::ProgramFilePath("");
  {
    // Moving the tree to the folder would otherwise fire currentChanged and list the files before
    // the drive box is set as well.
    const QSignalBlocker quiet(DirectoryListBox1->selectionModel());
    DirectoryListBox1->SetFolder(folder);
    DriveComboBox1->SetDrive(folder);
  }
  // The signal was blocked above, so folder_ and the file list have to be filled by this call.
  DirectoryListBox1Change();
  RefreshChosenChartList();
}

// The explicit call lists the files even when the tree's current item did not change and so sent
// no signal.
void TDDSocio_AddList_24::DriveComboBox1Change() {
  DirectoryListBox1->SetFolder(DriveComboBox1->Drive());
  DirectoryListBox1Change();
}

// Keeps folder_ in step with the tree, as FileListBox1Click puts it before the file name. The
// check list is left alone, so charts of the last file read can still be picked after a change of
// folder.
void TDDSocio_AddList_24::DirectoryListBox1Change() {
  folder_ = DirectoryListBox1->Folder();
  FileListBox1->clear();
  for (const std::string& name : pendrel::ChartListFiles(folder_))
    FileListBox1->addItem(ToQt(name));
}

void TDDSocio_AddList_24::FileListBox1Click() {
  const QListWidgetItem* item = FileListBox1->currentItem();
  if (item != nullptr)
    LoadChartFileIntoPicker(folder_ + pendrel::platform::FromQtPath(item->text()));
}

// FileCharts and the check list are emptied and filled together, in the same order, because the
// pick buttons use a row number as an index into the vector. Charts chosen earlier are copies in
// ChosenCharts and stay.
void TDDSocio_AddList_24::LoadChartFileIntoPicker(const std::string& file_name) {
  FileCharts.clear();
  CheckListBox1->clear();
  FileCharts = pendrel::ReadChartList(file_name);
  const int order = pendrel::Program().DateOrder;
  for (const pendrel::TChartDbRecord& record : FileCharts)
    CheckListBox1->AddItem(pendrel::ChartListLine(record, order));
  // With all marks set, "Selected" pressed straight after loading covers the same charts as "All".
  for (int i = 0; i < CheckListBox1->count(); ++i) CheckListBox1->SetChecked(i, true);
}

void TDDSocio_AddList_24::CheckListBox1DblClick() {
  const int row = CheckListBox1->currentRow();
  if (row >= 0) CheckListBox1->SetChecked(row, !CheckListBox1->Checked(row));
}

// One mark per row, in the order of FileCharts. With three charts and the second unchecked the
// result is true, false, true, so "Selected" takes the first and third and "Unselected" the
// second.
std::vector<bool> TDDSocio_AddList_24::Marks() const {
  std::vector<bool> marks;
  for (int i = 0; i < CheckListBox1->count(); ++i) marks.push_back(CheckListBox1->Checked(i));
  return marks;
}

// Does nothing without a current row. There is no test for duplicates: pressing twice on one row
// puts the chart in the chosen list twice.
void TDDSocio_AddList_24::SpeedButton1Click() {
  const int row = CheckListBox1->currentRow();
  if (row < 0 || row >= static_cast<int>(FileCharts.size())) return;
  ChosenCharts.push_back(FileCharts[static_cast<std::size_t>(row)]);
  RefreshChosenChartList();
}

void TDDSocio_AddList_24::SpeedButton2Click() {
  pendrel::AppendPickedCharts(ChosenCharts, FileCharts, Marks(), pendrel::ChartPick::All);
  RefreshChosenChartList();
}

void TDDSocio_AddList_24::SpeedButton3Click() {
  pendrel::AppendPickedCharts(ChosenCharts, FileCharts, Marks(), pendrel::ChartPick::Checked);
  RefreshChosenChartList();
}

void TDDSocio_AddList_24::SpeedButton4Click() {
  pendrel::AppendPickedCharts(ChosenCharts, FileCharts, Marks(), pendrel::ChartPick::Unchecked);
  RefreshChosenChartList();
}

// Changes marks only; the chosen list is not touched until a pick button is pressed.
void TDDSocio_AddList_24::SpeedButton5Click() {
  for (int i = 0; i < CheckListBox1->count(); ++i) CheckListBox1->SetChecked(i, true);
}

void TDDSocio_AddList_24::SpeedButton6Click() {
  for (int i = 0; i < CheckListBox1->count(); ++i) CheckListBox1->SetChecked(i, false);
}

// The row can serve as the index to erase because RefreshChosenChartList adds the names in vector
// order.
void TDDSocio_AddList_24::SpeedButton7Click() {
  const int row = ListBox1->currentRow();
  if (row < 0 || row >= static_cast<int>(ChosenCharts.size())) return;
  ChosenCharts.erase(ChosenCharts.begin() + row);
  RefreshChosenChartList();
}

void TDDSocio_AddList_24::SpeedButton8Click() {
  ChosenCharts.clear();
  RefreshChosenChartList();
}

void TDDSocio_AddList_24::BitBtn12Click() {
  pendrel::ShowChartFileConverter(font());
  // Lists the folder again, so that files written there in the meantime show up.
  DirectoryListBox1Change();
}

// Must follow each change of ChosenCharts, or "Delete" would remove a different chart from the one
// shown in the row.
void TDDSocio_AddList_24::RefreshChosenChartList() {
  ListBox1->clear();
  for (const pendrel::TChartDbRecord& record : ChosenCharts) ListBox1->addItem(ToQt(record.Name));
}

// Reads the vectors, not the list widgets. After a file with 12 charts is read and 3 are picked,
// the labels say "12 persons" and "3 persons", and OK is on because at least one chart is chosen.
void TDDSocio_AddList_24::Timer1Timer() {
  Panel2->setText(ToQt(std::to_string(FileCharts.size()) + " persons"));
  Panel4->setText(ToQt(std::to_string(ChosenCharts.size()) + " persons"));
  BitBtn1->setEnabled(!ChosenCharts.empty());
}
