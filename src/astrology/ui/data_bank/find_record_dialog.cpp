/*
 * Finds a record by name across the chart files of a folder tree. A scan lists the files in
 * ListBox1, a search collects those with a match in found_files_, and the delegate marks them with
 * a red disc. Selecting a file loads its names into names_ and ListBox2 in the same order, so the
 * row there is the position FindRecordDialog returns. Scan and search let pending messages run as
 * they work, and busy_ keeps either from starting inside the other.
 */
#include "astrology/ui/data_bank/find_record_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "astro_kernel/database/chart_files.h"
#include "foundation/files/program_files.h"
#include "foundation/program/main_window_controls.h"
#include "foundation/ui/busy_animation.h"
#include "foundation/ui/dialog_parts.h"
#include "platform/dialogs.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"
#include "price/ui/form_parts.h"

using pendrel::Named;
using pendrel::platform::Cp1251;
using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

namespace {

constexpr int kTimerMs = 300;
// Space at the left of a row for the disc, which is as wide as the row is high. In a row 16 pixels
// high the disc ends 4 pixels before the text.
constexpr int kNameIndent = 20;

}  // namespace

void TFoundFileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
  const bool selected = (option.state & QStyle::State_Selected) != 0;
  const QPalette& palette = option.palette;
  const QColor back = palette.color(selected ? QPalette::Highlight : QPalette::Base);
  const QRect row = option.rect;
  // The view passes the same painter on to further rows, so pen, brush and font are restored at
  // the end.
  painter->save();
  painter->fillRect(row, back);
  const std::string name = FromQt(index.data().toString());
  const std::vector<std::string>& found = dialog_.FoundFiles();
  // Looks the row's text up in the dialog's current result on each paint. A change of found_files_
  // therefore shows after a repaint of the viewport, with nothing stored in the items.
  if (std::find(found.begin(), found.end(), name) != found.end()) {
    // The outline takes the row's background colour, so just the red filling is visible, on a
    // selected row too.
    painter->setPen(back);
    painter->setBrush(Qt::red);
    painter->drawEllipse(QRect(row.left(), row.top(), row.height(), row.height() - 1));
  }
  painter->setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
  painter->setFont(option.font);
  painter->drawText(row.adjusted(kNameIndent, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                    index.data().toString());
  painter->restore();
}

QSize TFoundFileDelegate::sizeHint(const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
  // Every row is as high as the letter "H" in the list's font.
  const QFontMetrics metrics(option.font);
  // The width covers indent and text, a path 300 pixels wide asking for 320, so the list can
  // scroll to the end of long paths.
  return {kNameIndent + metrics.horizontalAdvance(index.data().toString()), metrics.height()};
}

TD_FindRecord::TD_FindRecord(QWidget* parent) : TQoraFontForm(parent, Qt::Dialog) {
  setObjectName("D_FindRecord");
  setWindowTitle("Find Record");
  BuildFolderColumn();
  BuildSearchColumn();
  Animate1 = Named(new pendrel::TBusyAnimation(this), "Animate1");
  Animate1->setVisible(false);
  QHBoxLayout* buttons = pendrel::NewOkCancelRow(*this, BitBtn1, BitBtn2);
  buttons->insertWidget(0, Animate1);
  // Off from the start because, with no direct call to Timer1Timer here, the first check comes one
  // interval later.
  BitBtn1->setEnabled(false);

  auto* columns = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  left->addWidget(Label1);
  left->addWidget(DriveComboBox1);
  left->addWidget(DirectoryListBox1, 1);
  left->addWidget(GroupBox1, 1);
  columns->addLayout(left, 1);
  auto* right = new QVBoxLayout;
  right->addWidget(GroupBox2);
  auto* title = new QHBoxLayout;
  title->addWidget(Panel2, 1);
  title->addWidget(SpeedButton1);
  right->addLayout(title);
  right->addWidget(ListBox2, 1);
  columns->addLayout(right, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns, 1);
  layout->addLayout(buttons);
  resize(720, 520);

  Timer1 = new pendrel::platform::TTimer(this);
  Timer1->SetInterval(kTimerMs);
  Timer1->OnTimer = [this] { Timer1Timer(); };
  Timer1->SetEnabled(true);
}

void TD_FindRecord::BuildFolderColumn() {
  Label1 = Named(new QLabel("Directory", this), "Label1");
  DriveComboBox1 = Named(new TDriveComboBox(this), "DriveComboBox1");
  DirectoryListBox1 = Named(new TFolderTree(this), "DirectoryListBox1");
  GroupBox1 = Named(new QGroupBox("Search Result", this), "GroupBox1");
  ListBox1 = Named(new QListWidget(GroupBox1), "ListBox1");
  // With uniform sizes the view would measure one row and use it for the rest, although the paths
  // differ in width.
  ListBox1->setUniformItemSizes(false);
  // setItemDelegate does not take ownership of the delegate, so ListBox1 is passed along to its
  // constructor. The delegate also reads the dialog's results while painting, so the dialog must
  // outlive it.
  ListBox1->setItemDelegate(new TFoundFileDelegate(*this, ListBox1));
  auto* box = new QVBoxLayout(GroupBox1);
  box->addWidget(ListBox1);
  connect(DriveComboBox1, &QComboBox::activated, this, [this] { DriveComboBox1Change(); });
  // A single click merely puts the folder in the group title; the scan, which may take long, waits
  // for a double click.
  connect(DirectoryListBox1, &QAbstractItemView::clicked, this,
          [this] { DirectoryListBox1Click(); });
  connect(DirectoryListBox1, &QAbstractItemView::doubleClicked, this,
          [this] { ScanChartFolderTree(); });
  connect(ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
}

void TD_FindRecord::BuildSearchColumn() {
  GroupBox2 = Named(new QGroupBox("Find records", this), "GroupBox2");
  Edit1 = Named(new QLineEdit(GroupBox2), "Edit1");
  QFont bold = Edit1->font();
  bold.setBold(true);
  Edit1->setFont(bold);
  // Two items only: a typed text would choose neither mode.
  ComboBox1 = Named(new QComboBox(GroupBox2), "ComboBox1");
  ComboBox1->addItems({"Beginning with", "Containing the fragment"});
  ComboBox1->setEditable(false);
  CheckBox1 = Named(new QCheckBox("Case sensitive", GroupBox2), "CheckBox1");
  BitBtn3 = pendrel::NewNamedButton(GroupBox2, "BitBtn3", "Find");
  auto* box = new QVBoxLayout(GroupBox2);
  box->addWidget(Edit1);
  box->addWidget(ComboBox1);
  auto* row = new QHBoxLayout;
  row->addWidget(CheckBox1);
  row->addStretch();
  row->addWidget(BitBtn3);
  box->addLayout(row);
  Panel2 = Named(new QLabel("   Record of DB", this), "Panel2");
  SpeedButton1 = Named(new QToolButton(this), "SpeedButton1");
  SpeedButton1->setText("Next");
  ListBox2 = Named(new QListWidget(this), "ListBox2");
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(ListBox2, &QListWidget::itemClicked, this, [this] { ListBox2Click(); });
}

void TD_FindRecord::showEvent(QShowEvent* event) {
  TQoraFontForm::showEvent(event);
  if (!shown_) FormShow();
}

void TD_FindRecord::FormShow() {
  // Set before anything else because the scan below runs pending messages, and another show event
  // arriving then must not start this method again.
  shown_ = true;
  setWindowTitle(ToQt(Cp1251(u8"Поиск записи")));
  GroupBox2->setTitle(ToQt(Cp1251(u8"Найти запись")));
  ComboBox1->setItemText(0, ToQt(Cp1251(u8"Начинается с")));
  ComboBox1->setItemText(1, ToQt(Cp1251(u8"Содержит фрагмент с")));
  BitBtn3->setText(ToQt(Cp1251(u8"Поиск")));
  Panel2->setText(ToQt(Cp1251(u8"Записи БД")));
  SpeedButton1->setText(ToQt(Cp1251(u8"Следующая")));
  found_files_.clear();
  busy_ = false;
  ComboBox1->setCurrentIndex(pendrel::kMatchBeginning);
  // The scan uses the tree's folder, so the caller has to set that before the dialog is first
  // shown.
  ScanChartFolderTree();
  Edit1->setFocus();
}

void TD_FindRecord::Animate(bool on) {
  Animate1->setVisible(on);
  if (on)
    Animate1->Start();
  else
    Animate1->Stop();
}

void TD_FindRecord::ScanChartFolderTree() {
  // The progress callback handles pending messages, so a double click or "Find" can arrive in
  // mid-scan. It is dropped, not queued.
  if (busy_) return;
  busy_ = true;
  const std::string folder = DirectoryListBox1->Folder();
  GroupBox1->setTitle(ToQt(folder));
  Animate(true);
  // Each scan lists the tree afresh, so its files are listed once.
  ListBox1->clear();
  std::vector<std::string> files;
  pendrel::ScanChartFolderTree(folder, files, [this, &files] {
    // The number of rows is also the index of the first file not yet shown: with 40 rows and 43
    // files, entries 40 to 42 are added. This holds because the list was cleared and rows are
    // added in the order of files.
    for (int i = ListBox1->count(); i < static_cast<int>(files.size()); ++i)
      ListBox1->addItem(ToQt(files[static_cast<std::size_t>(i)]));
    pendrel::ProcessPendingMessages();
  });
  // Picks up files found after the last progress call.
  for (int i = ListBox1->count(); i < static_cast<int>(files.size()); ++i)
    ListBox1->addItem(ToQt(files[static_cast<std::size_t>(i)]));
  // The discs belong to a search over the previous list, so they are dropped with it.
  found_files_.clear();
  Animate(false);
  busy_ = false;
}

void TD_FindRecord::DirectoryListBox1Click() {
  GroupBox1->setTitle(ToQt(DirectoryListBox1->Folder()));
}

void TD_FindRecord::DriveComboBox1Change() {
  DirectoryListBox1->SetFolder(DriveComboBox1->Drive());
}

// Copies the paths in row order, so an index into the result is also a row of ListBox1; the search
// uses this to select its first hit.
std::vector<std::string> TD_FindRecord::Files() const {
  std::vector<std::string> files;
  for (int i = 0; i < ListBox1->count(); ++i)
    files.push_back(pendrel::platform::FromQtPath(ListBox1->item(i)->text()));
  return files;
}

// The combo row itself is passed as the match mode, so the two items must stay in the order of the
// match constants. -1, no current row, becomes 0.
pendrel::TRecordQuery TD_FindRecord::Query() const {
  return {FromQt(Edit1->text()), std::max(0, ComboBox1->currentIndex()), CheckBox1->isChecked()};
}

void TD_FindRecord::BitBtn3Click() {
  if (busy_) return;
  busy_ = true;
  Animate(true);
  found_files_.clear();
  // Wipes the discs of the previous search before the new one begins.
  ListBox1->viewport()->update();
  const std::vector<std::string> files = Files();
  found_files_ = pendrel::FindMatchingChartFiles(files, Query(), [this] {
    ListBox1->viewport()->update();
    pendrel::ProcessPendingMessages();
  });
  busy_ = false;
  ListBox1->viewport()->update();
  pendrel::platform::MessageBox(
      Cp1251(u8"Найдено ") + std::to_string(found_files_.size()) + Cp1251(u8" файлов"), "",
      pendrel::platform::MsgButtons::Ok);
  Animate(false);
  // Without a hit the selected file and its names stay as they were.
  if (found_files_.empty()) return;
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (files[i] != found_files_.front()) continue;
    ListBox1->setCurrentRow(static_cast<int>(i));
    break;
  }
  // setCurrentRow does not emit itemClicked, so the names of the file just selected are loaded by
  // a direct call.
  ListBox1Click();
  pendrel::ProcessPendingMessages();
  if (HasChoice()) {
    // Enabled here instead of at the next timer tick, because a disabled button cannot take the
    // focus.
    BitBtn1->setEnabled(true);
    BitBtn1->setFocus();
  }
}

std::string TD_FindRecord::SelectedFile() const {
  const QListWidgetItem* item = ListBox1->currentItem();
  return item != nullptr && item->isSelected() ? FromQt(item->text()) : std::string();
}

void TD_FindRecord::ListBox1Click() {
  // List and names are emptied together before the tests, so having no file, or one whose format
  // is not recognised, leaves nothing to choose.
  ListBox2->clear();
  names_.clear();
  const std::string file = SelectedFile();
  if (file.empty() || pendrel::ChartFileFormat(file) < 0) return;
  Animate(true);
  names_ = pendrel::ChartFileNames(file);
  for (const std::string& name : names_) ListBox2->addItem(ToQt(name));
  Animate(false);
  // With an empty search text no record is preselected, and OK stays off until the user picks one.
  if (!Edit1->text().isEmpty()) SelectFirstMatch();
  if (BitBtn1->isEnabled()) BitBtn1->setFocus();
}

void TD_FindRecord::SelectFirstMatch() {
  // The second argument is the row to go on from; -1 lies before row 0, so the first name is
  // examined too.
  const int row = pendrel::NextMatchingName(names_, -1, Query());
  if (row >= 0) ListBox2->setCurrentRow(row);
}

void TD_FindRecord::SpeedButton1Click() {
  const int current = ListBox2->currentRow();
  if (current < 0 || ListBox2->selectedItems().isEmpty() || Edit1->text().isEmpty()) return;
  // Continues from the current row with the query as it stands now, so text or mode may be changed
  // between presses. A negative result leaves the selection where it is.
  const int next = pendrel::NextMatchingName(names_, current, Query());
  if (next >= 0) ListBox2->setCurrentRow(next);
}

void TD_FindRecord::ListBox2Click() {
  const QListWidgetItem* item = ListBox2->currentItem();
  ListBox2->setToolTip(item != nullptr && item->isSelected() ? item->text() : QString());
}

// The file is tested as well as the record, because a new scan empties ListBox1 but leaves the old
// names in ListBox2. Timer, search and FindRecordDialog share this test.
bool TD_FindRecord::HasChoice() const {
  return ListBox1->count() > 0 && ListBox2->count() > 0 && !SelectedFile().empty() &&
         ListBox2->currentRow() >= 0 && !ListBox2->selectedItems().isEmpty();
}

void TD_FindRecord::Timer1Timer() {
  BitBtn1->setEnabled(HasChoice());
}

namespace pendrel {

bool FindRecordDialog(const QFont& font, std::string& drive, std::string& folder,
                      std::string& file_name, int& position) {
  TD_FindRecord dialog;
  dialog.setFont(font);
  dialog.ListBox1->setFont(font);
  // Set before the modal run, as the first showing scans this folder at once.
  dialog.DirectoryListBox1->SetFolder(ProgramFilePath(""));
  dialog.DriveComboBox1->SetDrive(ProgramFilePath(""));
  // The choice is tested again after OK, since the button's state can be up to 300 ms old. The
  // caller's variables are untouched when false is returned.
  if (platform::ExecModal(dialog) != platform::mrOk || !dialog.HasChoice()) return false;
  const std::string file = dialog.SelectedFile();
  const std::size_t slash = file.find_last_of('/');
  drive = "/";
  // The slash stays with the folder: "/charts/people/a.qrn" gives "/charts/people/" and "a.qrn".
  // Without a slash, npos + 1 wraps to 0, so the folder is empty and the file name is the whole
  // text.
  folder = file.substr(0, slash + 1);
  file_name = file.substr(slash + 1);
  position = dialog.ListBox2->currentRow();
  return true;
}

}  // namespace pendrel
