#pragma once
// "Find Record": finds a chart by its name in every chart-database file of
// a folder tree. The dialog lists the chart files below the chosen folder;
// "Find" marks the files that hold a matching chart, loads the first of
// them with its first match selected, and "Next" walks the further
// matches of that file. FindRecordDialog tells the caller where the chosen
// chart lies.
#include <QStyledItemDelegate>
#include <string>
#include <vector>

#include "astrology/data_bank/record_search.h"
#include "foundation/ui/base_forms.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class TDriveComboBox;
class TFolderTree;

namespace pendrel {
class TBusyAnimation;
namespace platform {
class TTimer;
}
}  // namespace pendrel

class TD_FindRecord : public TQoraFontForm {
  Q_OBJECT

 public:
  explicit TD_FindRecord(QWidget* parent = nullptr);

  // Russian captions, mode 0, the scan of the folder tree, the focus in the
  // search text.
  void FormShow();
  // Lists every chart file below the tree's folder; a request while a scan
  // runs does nothing.
  void ScanChartFolderTree();
  void DirectoryListBox1Click();
  void DriveComboBox1Change();
  void BitBtn3Click();       // "Find"
  void ListBox1Click();      // loads the selected file's charts
  void SpeedButton1Click();  // "Next"
  void ListBox2Click();      // the hint
  void Timer1Timer();

  // The file list's full names and the files the last search found.
  std::vector<std::string> Files() const;
  const std::vector<std::string>& FoundFiles() const { return found_files_; }
  bool Busy() const { return busy_; }
  // The selected file's full name; empty when none is selected.
  std::string SelectedFile() const;
  // A file and a chart are selected and neither list is empty.
  bool HasChoice() const;

  QGroupBox* GroupBox1;  // caption: the folder being listed
  QLabel* Label1;        // "Directory"
  TDriveComboBox* DriveComboBox1;
  TFolderTree* DirectoryListBox1;
  QListWidget* ListBox1;  // the chart files, owner-drawn
  QGroupBox* GroupBox2;   // "Find records"
  QLineEdit* Edit1;
  QComboBox* ComboBox1;  // the mode
  QCheckBox* CheckBox1;  // "Case sensitive"
  QPushButton* BitBtn3;  // "Find"
  QLabel* Panel2;        // the title of the record list
  QToolButton* SpeedButton1;
  QListWidget* ListBox2;  // the charts of the selected file
  pendrel::TBusyAnimation* Animate1;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel
  pendrel::platform::TTimer* Timer1;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildFolderColumn();
  void BuildSearchColumn();
  pendrel::TRecordQuery Query() const;
  void Animate(bool on);
  void SelectFirstMatch();

  std::vector<std::string> found_files_;
  std::vector<std::string> names_;  // the record list's names, 1251
  bool busy_ = false;
  bool shown_ = false;
};

// Draws a row of the file list: the full name 20 pixels in, and a red
// circle in the left margin when the search found the file.
class TFoundFileDelegate : public QStyledItemDelegate {
 public:
  TFoundFileDelegate(const TD_FindRecord& dialog, QObject* parent)
      : QStyledItemDelegate(parent), dialog_(dialog) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  const TD_FindRecord& dialog_;
};

namespace pendrel {

// The dialog in `font`, its tree at the program folder, shown modally. True
// only after OK with a file and a chart selected; then `drive` is the root
// "/" (Linux has no drive letters), `folder` the file's folder ending with
// "/", `file_name` its name and `position` the chart's place in the file
// counted from 0. Otherwise nothing is changed.
bool FindRecordDialog(const QFont& font, std::string& drive, std::string& folder,
                      std::string& file_name, int& position);

}  // namespace pendrel
