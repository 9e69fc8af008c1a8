/*
 * Builds and runs the dialogs for saving and opening a worksheet, and the small window that shows
 * progress meanwhile. The save dialog copies the history's options into its controls, runs modally
 * and copies them back, while its time zone button writes to the history directly. The open dialog
 * lists the files of one folder that match a mask and leaves its choice in FileName; the caller
 * runs Setup, FormShow, the modal loop and FormClose in that order. Both dialogs keep their OK
 * button in step with the file name, one by a timer and the other by selection signals.
 */
#include "scripts/ui/worksheet_windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "foundation/chart/chart_record.h"
#include "foundation/files/ini_file.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/packed_dms.h"
#include "foundation/text/short_string.h"
#include "foundation/ui/dialog_parts.h"
#include "foundation/ui/named_controls.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"
#include "price/history/price_history.h"
#include "price/ui/data_feed_window.h"
#include "price/ui/market_dialogs.h"
#include "scripts/ui/worksheet_internal.h"
#include "scripts/worksheet_file.h"
#include "shell/ui/window_registry.h"

using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

namespace {

constexpr char kSolutionExtension[] = ".pd";

using pendrel::Named;
using pendrel::NamedSpin;

// Stores the answer before hiding the window. Hiding does not destroy it, so the caller can still
// read fields such as FileName afterwards.
void EndModal(QWidget& window, int result) {
  window.setProperty("modalResult", result);
  window.hide();
}

// The upper-cased extension of the file's last part, with its ".".
std::string UpperExtension(const std::string& path) {
  const QString suffix = QFileInfo(ToQt(path)).suffix();
  return suffix.isEmpty() ? std::string() : "." + FromQt(suffix.toUpper());
}

}  // namespace

// ---- Save Task ----------------------------------------------------------

TWTSK_Save::TWTSK_Save(QWidget* parent) : TForm(parent, Qt::Dialog) {
  setObjectName("TWTSK_Save");
  setWindowTitle("Save Task");
  auto* root = new QVBoxLayout(this);

  auto* file_row = new QHBoxLayout;
  file_row->addWidget(new QLabel("Save to File", this));
  Edit1 = Named(new QLineEdit(this), "Edit1");
  SpeedButton1 = pendrel::NewNamedButton(this, "SpeedButton1", "...");
  file_row->addWidget(Edit1, 1);
  file_row->addWidget(SpeedButton1);
  root->addLayout(file_row);

  GroupBox1 = Named(new QGroupBox("Update", this), "GroupBox1");
  auto* update = new QVBoxLayout(GroupBox1);
  CheckBox1 = Named(new QCheckBox("Update Automatically", GroupBox1), "CheckBox1");
  FFr_DF1 = new TFFr_DF(GroupBox1);
  // FormCreate: the feed options (bar and symbol) without "Data Manager".
  FFr_DF1->SetVisibleParts(false, true);
  update->addWidget(CheckBox1);
  update->addWidget(FFr_DF1);
  root->addWidget(GroupBox1);

  auto* horizon = new QHBoxLayout;
  horizon->addWidget(new QLabel("Forecast Horizon", this));
  SpinEdit1 = NamedSpin(this, "SpinEdit1", 10, 1'000'000, 1000);
  horizon->addWidget(SpinEdit1);
  horizon->addWidget(new QLabel("bars", this));
  horizon->addStretch();
  root->addLayout(horizon);
  CheckBox2 = Named(new QCheckBox("Set LBC to last price bar", this), "CheckBox2");
  root->addWidget(CheckBox2);

  auto* solution = new QHBoxLayout;
  solution->addWidget(new QLabel("Run Solution", this));
  Edit2 = Named(new QLineEdit(this), "Edit2");
  SpeedButton2 = pendrel::NewNamedButton(this, "SpeedButton2", "...");
  solution->addWidget(Edit2, 1);
  solution->addWidget(SpeedButton2);
  root->addLayout(solution);

  auto* sides = new QHBoxLayout;
  sides->addWidget(new QLabel("Exchange Time Zone", this));
  BitBtn12 = pendrel::NewNamedButton(this, "BitBtn12", "...");
  sides->addWidget(BitBtn12);
  sides->addWidget(new QLabel("Objects", this));
  BitBtn3 = pendrel::NewNamedButton(this, "BitBtn3", "...");
  sides->addWidget(BitBtn3);
  sides->addStretch();
  root->addLayout(sides);
  root->addLayout(pendrel::NewOkCancelRow(*this, BitBtn1, BitBtn2));

  // Polls twice a second, so OK follows the file name however the text was changed, at most about
  // half a second late.
  Timer1 = new pendrel::platform::TTimer(this);
  Timer1->SetInterval(500);
  Timer1->OnTimer = [this] { Timer1Timer(); };
  Timer1->SetEnabled(true);

  connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
  // toggled fires only when the state changes, which is why LoadFrom also calls CheckBox1Click
  // itself.
  connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(BitBtn12, &QPushButton::clicked, this, [this] { BitBtn12Click(); });
}

// Ends by calling the timer's handler directly, so OK is right from the start instead of after the
// first tick.
void TWTSK_Save::LoadFrom(const pendrel::TTime_Set& history) {
  Edit1->setText(ToQt(history.TaskFile));
  FFr_DF1->LoadInfo(history.DataSource);
  CheckBox1->setChecked(history.AutoUpdate);
  // Needed when the stored value equals the box's present state: setChecked then sends no signal
  // and the frame would keep its old visibility.
  CheckBox1Click();
  SpinEdit1->setValue(history.Horizon);
  CheckBox2->setChecked(history.LbcOnLastBar);
  Edit2->setText(ToQt(history.RunSolution));
  Timer1Timer();
}

// Does not touch the place or the zone history, so what BitBtn12Click has written to the history
// stays as it is.
void TWTSK_Save::StoreInto(pendrel::TTime_Set& history) const {
  history.DataSource = FFr_DF1->GetInfo();
  // The data-feed window, when there is one, has its own copy of this frame and is given the same
  // source.
  if (TWW_DataFeed* feed = pendrel::DataFeedWindow()) feed->FFr_DF1->LoadInfo(FFr_DF1->GetInfo());
  // The worksheet folder is passed along with the typed text, so the history may receive a fuller
  // name than the one in the edit field.
  history.TaskFile = pendrel::WorksheetFileName(
      pendrel::platform::FromQtPath(Edit1->text()),
      pendrel::AddBackslash(pendrel::ProgramFilePath(pendrel::kWorksheetFolder)));
  history.AutoUpdate = CheckBox1->isChecked();
  history.Horizon = SpinEdit1->value();
  history.LbcOnLastBar = CheckBox2->isChecked();
  history.RunSolution = pendrel::platform::FromQtPath(Edit2->text());
}

bool TWTSK_Save::Execute(pendrel::TTime_Set& history, QWidget* parent) {
  TWTSK_Save dialog(parent);
  // BitBtn12Click works through this pointer while the dialog runs, so it has to be set before
  // ExecModal. The dialog lives on the stack and the pointer ends with it.
  dialog.History = &history;
  dialog.LoadFrom(history);
  const bool ok = pendrel::platform::ExecModal(dialog) == pendrel::platform::mrOk;
  // The options are taken over on Cancel too; only the answer says not to
  // save.
  dialog.StoreInto(history);
  return ok;
}

void TWTSK_Save::SpeedButton1Click() {
  const auto chosen = pendrel::platform::SaveFileDialog(
      "Save to File", pendrel::AddBackslash(pendrel::ProgramFilePath(pendrel::kWorksheetFolder)),
      "PD Worksheet (*.wpd)");
  // Whatever extension was chosen is replaced by the worksheet's; a cancelled file dialog leaves
  // the edit field alone.
  if (chosen) Edit1->setText(ToQt(pendrel::ChangeFileExt(*chosen, pendrel::kWorksheetExtension)));
}

void TWTSK_Save::SpeedButton2Click() {
  const auto chosen = pendrel::platform::SaveFileDialog(
      "Run Solution", pendrel::AddBackslash(pendrel::ProgramFilePath("Solutions")),
      "Solutions (*.pd)");
  // A choice of "trend.txt" becomes "trend.pd".
  if (chosen) Edit2->setText(ToQt(pendrel::ChangeFileExt(*chosen, kSolutionExtension)));
}

void TWTSK_Save::CheckBox1Click() {
  FFr_DF1->setVisible(CheckBox1->isChecked());
}

void TWTSK_Save::Timer1Timer() {
  BitBtn1->setEnabled(!Edit1->text().isEmpty());
}

// The boxes of this dialog are what CurrentObjectSwitches reads while the worksheet is being
// saved, so changes made here go into the file.
void TWTSK_Save::BitBtn3Click() {
  if (QWidget* objects = pendrel::StartupWindow(pendrel::kObjectUseForm))
    pendrel::platform::ExecModal(*objects);
}

// Takes effect at once on the location dialog's OK; a later Cancel of the save dialog does not
// undo it.
void TWTSK_Save::BitBtn12Click() {
  // The pointer is null unless the dialog was started by Execute.
  if (History == nullptr) return;
  pendrel::TTime_Set& history = *History;
  // Has to be read while the old zone is still in force. A bar at 09:30 local time is remembered
  // as 09:30, so that it can be given a new moment under the new zone.
  const std::vector<double> local = pendrel::LocalBarTimes(history);
  RUR_Data location(this);
  location.setFont(font());
  location.TradingStart = history.DefaultTime;
  location.ZoneOffset = pendrel::Program().TimeZoneHours;
  location.ZoneHistory = history.ExchangeZone;
  location.Latitude = history.DLatitude;
  location.Longitude = history.DLongitude;
  location.LoadControls();
  // Up to here only the location dialog's own fields were filled, so leaving changes nothing.
  if (pendrel::platform::ExecModal(location) != pendrel::platform::mrOk) return;
  history.DefaultTime = location.TradingStart;
  history.ExchangeZone = location.ZoneHistory;
  history.DLatitude = location.Latitude;
  history.DLongitude = location.Longitude;
  pendrel::Program().TimeZoneHours = location.ZoneOffset;
  // Chart 0 repeats the place and the zone, so it is updated together with the history and the
  // program's offset.
  pendrel::TBirthData& chart0 = pendrel::ProgramCharts()[0].BirthData;
  chart0.Latitude = location.Latitude;
  chart0.Longitude = location.Longitude;
  // The chart keeps its zone as packed degrees, minutes and seconds, not as decimal hours: an
  // offset of 5.5 means 5 hours 30 minutes.
  chart0.TimeZone = pendrel::DecimalToPackedDMS(location.ZoneOffset);
  // Comes last, because the bars are recalculated from their saved local times with the zone just
  // stored.
  pendrel::RetimeBarsToLocal(history, local);
}

// ---- Download PD Worksheet ----------------------------------------------

TWWTSK_Dowload::TWWTSK_Dowload(QWidget* parent) : TForm(parent, Qt::Dialog) {
  setObjectName("TWWTSK_Dowload");
  setWindowTitle("Download PD Worksheet");
  auto* root = new QGridLayout(this);
  DirectoryListBox1 = Named(new TFolderTree(this), "DirectoryListBox1");
  FileListBox1 = Named(new QListWidget(this), "FileListBox1");
  root->addWidget(DirectoryListBox1, 0, 0);
  root->addWidget(FileListBox1, 0, 1);
  ComboBox1 = Named(new QComboBox(this), "ComboBox1");
  ComboBox1->addItems({"Download all price bars", "Download lat %X bars"});
  ComboBox1->setCurrentIndex(0);
  SpinEdit1 = NamedSpin(this, "SpinEdit1", 10, 1'000'000, 1000);
  CheckBox1 = Named(new QCheckBox("Run Real Time", this), "CheckBox1");
  auto* choice = new QHBoxLayout;
  choice->addWidget(ComboBox1);
  choice->addWidget(SpinEdit1);
  choice->addWidget(CheckBox1);
  choice->addStretch();
  root->addLayout(choice, 1, 0, 1, 2);
  BitBtn1 = pendrel::NewNamedButton(this, "BitBtn1", "OK");
  BitBtn2 = pendrel::NewNamedButton(this, "BitBtn2", "Cancel");
  BitBtn1->setEnabled(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  root->addLayout(buttons, 2, 0, 1, 2);

  // Moving to another folder in the tree refills the list, which also drops the selected file.
  connect(DirectoryListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this] { FillFileList(); });
  // A click makes the item current before it selects it: OK follows the
  // selection, not only the current row.
  connect(FileListBox1, &QListWidget::currentRowChanged, this, [this] { FileListBox1Change(); });
  connect(FileListBox1, &QListWidget::itemSelectionChanged, this, [this] { FileListBox1Change(); });
  connect(FileListBox1, &QListWidget::itemDoubleClicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
  // The index was set before the signal was connected, so the count field's first visibility is
  // settled here.
  ComboBox1Change();
}

std::string TWWTSK_Dowload::SettingsFile() {
  return pendrel::ProgramFilePath("Ini") + "TWWTSK_Dowload.ini";
}

// The mask is stored before the list is filled, since FillFileList reads it.
void TWWTSK_Dowload::Setup(const std::string& mask, const std::string& folder) {
  Mask = mask;
  DirectoryListBox1->SetFolder(folder);
  FillFileList();
}

// Splits the mask at ";" and skips empty pieces: "*.wpd;" gives one pattern and "*.wpd;*.txt"
// gives two. An empty mask gives an empty list.
void TWWTSK_Dowload::FillFileList() {
  // Remembers the folder the list was made from. SelectedFile and SelectFile use this copy, so
  // names and folder belong together even if the tree has moved on.
  folder_ = DirectoryListBox1->Folder();
  FileListBox1->clear();
  std::vector<std::string> patterns;
  std::string rest = Mask;
  while (!rest.empty()) {
    const auto end = rest.find(';');
    std::string pattern = rest.substr(0, end);
    if (!pattern.empty()) patterns.push_back(pattern);
    rest = end == std::string::npos ? std::string() : rest.substr(end + 1);
  }
  std::vector<std::string> names;
  for (const std::string& pattern : patterns)
    for (const std::string& path : pendrel::platform::FindFiles(folder_, pattern))
      names.push_back(std::filesystem::path(path).filename().string());
  // A file that matches two patterns is found twice. unique removes only neighbours that are
  // equal, so the sort has to come first.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  for (const std::string& name : names) FileListBox1->addItem(ToQt(name));
  // Clearing the list took the selection with it, so the state of OK is worked out anew.
  FileListBox1Change();
}

std::string TWWTSK_Dowload::SelectedFile() const {
  const QListWidgetItem* item = FileListBox1->currentItem();
  // The current row alone is not enough, because an item can be current without being selected.
  if (item == nullptr || !item->isSelected()) return {};
  // The name is appended directly, so folder_ has to end with a path separator.
  return folder_ + pendrel::platform::FromQtPath(item->text());
}

// A file from another folder is ignored rather than switching the tree. The folders are compared
// as text, the file's with its separator added to match folder_.
void TWWTSK_Dowload::SelectFile(const std::string& path) {
  const std::filesystem::path p(path);
  if (pendrel::AddBackslash(p.parent_path().string()) != folder_) return;
  const auto found = FileListBox1->findItems(ToQt(p.filename().string()), Qt::MatchExactly);
  if (!found.isEmpty()) FileListBox1->setCurrentItem(found.front());
  FileListBox1Change();
}

// Works on top of what Setup has shown: each remembered value has the present one as its default,
// so a missing entry changes nothing.
void TWWTSK_Dowload::FormShow() {
  ComboBox1Change();
  const std::string file = SettingsFile();
  if (!std::filesystem::exists(pendrel::platform::NativePath(file))) return;
  const pendrel::TSpecIniFile ini(file);
  // A remembered folder that is gone leaves the folder given by Setup.
  const std::string folder = ini.ReadString("OPTIONS", "DirectoryListBox1", folder_);
  // With an error code, the checks below report a bad path as false instead of throwing.
  std::error_code error;
  if (std::filesystem::is_directory(pendrel::platform::NativePath(folder), error)) {
    DirectoryListBox1->SetFolder(folder);
    FillFileList();
  }
  // Read after the folder has been restored, as SelectFile accepts only files from the folder now
  // listed.
  const std::string remembered = ini.ReadString("OPTIONS", "FileListBox1", SelectedFile());
  if (!remembered.empty() &&
      std::filesystem::is_regular_file(pendrel::platform::NativePath(remembered), error))
    SelectFile(remembered);
}

// Does not look at the answer of the dialog. With no file selected an empty name is stored, which
// FormShow then passes over.
void TWWTSK_Dowload::FormClose() {
  pendrel::TSpecIniFile ini(SettingsFile());
  ini.WriteString("OPTIONS", "DirectoryListBox1", folder_);
  ini.WriteString("OPTIONS", "FileListBox1", SelectedFile());
  ini.UpdateFile();
}

void TWWTSK_Dowload::FileListBox1Change() {
  const std::string file = SelectedFile();
  BitBtn1->setEnabled(!file.empty() && UpperExtension(file) == ".WPD");
}

void TWWTSK_Dowload::BitBtn1Click() {
  FileName = SelectedFile();
  EndModal(*this, pendrel::platform::mrOk);
}

// Clears the name so that an earlier choice cannot be taken for an answer to this run.
void TWWTSK_Dowload::BitBtn2Click() {
  FileName.clear();
  EndModal(*this, pendrel::platform::mrCancel);
}

void TWWTSK_Dowload::ComboBox1Change() {
  SpinEdit1->setVisible(ComboBox1->currentIndex() == 1);
}

// ---- Progress ------------------------------------------------------------

TWTSK_Process::TWTSK_Process(QWidget* parent)
    : TForm(parent,
            Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("TWTSK_Process");
  setWindowTitle("Downloading PD Worksheet ...");
  // Qt holds back the resize event of a window not yet shown, so resizeEvent runs only when both
  // panels exist.
  resize(360, 90);
  auto* root = new QVBoxLayout(this);
  // Makes both panels alike; they differ only in their object name.
  const auto panel = [this](const char* name) {
    auto* label = Named(new QLabel("...", this), name);
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(true);
    label->setStyleSheet("background-color: yellow; color: red; font-weight: bold;");
    return label;
  };
  Panel1 = panel("Panel1");
  Panel2 = panel("Panel2");
  root->addWidget(Panel1);
  root->addWidget(Panel2);
}

void TWTSK_Process::SetPanel1(const std::string& text) {
  Panel1->setText(ToQt(text));
}

void TWTSK_Process::SetPanel2(const std::string& text) {
  Panel2->setText(ToQt(text));
}

void TWTSK_Process::resizeEvent(QResizeEvent* event) {
  TForm::resizeEvent(event);
  // The fixed width keeps a long text from stretching the window. At 360 pixels the panels get
  // 324; below 36 the width stops at 0 instead of turning negative.
  for (QLabel* label : {Panel1, Panel2}) label->setFixedWidth(std::max(width() - 36, 0));
}
