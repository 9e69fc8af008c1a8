#pragma once
// "Load from File ...": gathers persons' charts from chart files into one
// list of chart-database records. The user browses drives and folders,
// clicks a chart file to see its charts in a check list (name and birth
// date) and moves all, the checked, the unchecked or the focused charts
// into the chosen list; several files can contribute. The caller reads
// ChosenCharts after OK. "Convertor" opens the chart-file converter for the
// formats that must be converted first.
#include <string>
#include <vector>

#include "astro_kernel/database/chart_database.h"
#include "foundation/ui/base_forms.h"

class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;
class TCheckListBox;
class TDriveComboBox;
class TFolderTree;

namespace pendrel::platform {
class TTimer;
}

class TDDSocio_AddList_24 : public TAjustXYForm {
  Q_OBJECT

 public:
  explicit TDDSocio_AddList_24(QWidget* parent = nullptr);

  // The folder list at the program folder; the chosen list refilled.
  void FormShow();
  void DriveComboBox1Change();
  void DirectoryListBox1Change();  // the file list shows the chosen folder
  void FileListBox1Click();
  // The clicked file's charts, every one checked; rejected charts, an
  // unknown extension or an empty file leave them out.
  void LoadChartFileIntoPicker(const std::string& file_name);
  void CheckListBox1DblClick();  // toggles the focused chart's mark
  void SpeedButton1Click();      // the focused chart
  void SpeedButton2Click();      // "All"
  void SpeedButton3Click();      // "Selected"
  void SpeedButton4Click();      // "Unselected"
  void SpeedButton5Click();      // "+": every chart checked
  void SpeedButton6Click();      // "-": none checked
  void SpeedButton7Click();      // "Delete": the focused chosen chart only
  void SpeedButton8Click();      // "Clear"
  void BitBtn12Click();          // "Convertor"
  void RefreshChosenChartList();
  void Timer1Timer();

  // The current folder, ending with "/".
  const std::string& Folder() const { return folder_; }

  std::vector<pendrel::TChartDbRecord> FileCharts;
  std::vector<pendrel::TChartDbRecord> ChosenCharts;

  TDriveComboBox* DriveComboBox1;
  TFolderTree* DirectoryListBox1;
  QListWidget* FileListBox1;
  QPushButton* BitBtn12;  // "Convertor"
  QLabel* Panel2;         // the file's chart count
  TCheckListBox* CheckListBox1;
  QToolButton* SpeedButton1;
  QToolButton* SpeedButton2;
  QToolButton* SpeedButton3;
  QToolButton* SpeedButton4;
  QToolButton* SpeedButton5;
  QToolButton* SpeedButton6;
  QLabel* Panel4;  // the chosen list's count
  QListWidget* ListBox1;
  QToolButton* SpeedButton7;
  QToolButton* SpeedButton8;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel
  pendrel::platform::TTimer* Timer1;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildFilesColumn();
  void BuildChartsColumn();
  void BuildChosenColumn();
  std::vector<bool> Marks() const;

  std::string folder_;
  bool shown_ = false;
};
