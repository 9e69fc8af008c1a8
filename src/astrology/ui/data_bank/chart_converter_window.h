#pragma once
// The chart-file converter "Quorin Convertor": reads every chart of a file
// of another astrology program (or of the program's own chart files) into
// its chart list, lists the lines or records it could not read, and writes
// the list as a ".QRN" chart-database file, a Zet file or a Solar Fire ASC
// file; a button stamps a transit date into one chart's name. Opened
// modally, with the caller's font, through ShowChartFileConverter.
#include <string>
#include <vector>

#include "astrology/data_bank/foreign_chart_reader.h"
#include "foundation/ui/base_forms.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QStatusBar;
class TDriveComboBox;
class TFolderTree;

namespace pendrel::platform {
class TTimer;
}

class TFormSolarFireConvert : public TQoraFontForm {
  Q_OBJECT

 public:
  explicit TFormSolarFireConvert(QWidget* parent = nullptr);

  // The chosen format's mask and the chosen folder's files in the file
  // list (a change of the format list or of the folder).
  void ApplyFormat();
  void DriveComboBox1Change();
  // Reads the file chosen in the file list into the chart list.
  void FileListBox1Click();
  void BitBtn1Click();  // to ".QRN"
  void BitBtn2Click();  // to Zet
  void BitBtn3Click();  // to Solar Fire ASC
  void BitBtn4Click();  // "Set Transit event"
  void Timer1Timer();

  const std::vector<pendrel::TNamedBirthData>& Charts() const { return charts_; }
  // The format the last file was read in (the binary versions by its size).
  int SourceFormat() const { return source_format_; }
  // The chosen file with its folder; empty when none is chosen.
  std::string ChosenFile() const;

  QComboBox* ComboBox1;  // the source format
  QGroupBox* GroupBox1;  // "Files"
  TDriveComboBox* DriveComboBox1;
  TFolderTree* DirectoryListBox1;
  QListWidget* FileListBox1;
  QListWidget* ListBox1;  // the chart names
  QGroupBox* GroupBox2;   // "Errors "
  QListWidget* ListBox2;  // the rows that could not be read
  QDateEdit* DateTimePicker1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn3;
  QPushButton* BitBtn4;
  QStatusBar* StatusBar1;
  QLabel* StatusPanel0;
  pendrel::platform::TTimer* Timer1;

 private:
  void BuildPicker();
  void BuildLists();
  void BuildButtons();
  void FormCreate();
  void ShowCharts(const std::vector<std::string>& errors);

  std::vector<pendrel::TNamedBirthData> charts_;
  int source_format_ = 0;
  std::string folder_;
  // The name last confirmed in the ASC save dialog, which proposes it again.
  std::string asc_file_;
};

namespace pendrel {

// The converter, shown modally with `font` and freed when it closes.
void ShowChartFileConverter(const QFont& font);

}  // namespace pendrel
