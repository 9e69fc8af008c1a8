#pragma once
// The "Add Price Record" window: the last bars of the main history, an
// editor row that adds the next bar, deleting a bar, saving the history as
// an ASCII file, and appending the later bars of a text price file whose
// layout it detects.
// The window is TFF_Add, shown by ShowAddPriceRecord.
#include <QFont>
#include <array>
#include <cstdint>
#include <string>

#include "platform/forms.h"
#include "price/files/price_file_detection.h"

class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QTimer;
class QTreeView;
class QVBoxLayout;

namespace pendrel {
class TBusyAnimation;
class TDetectionComboBox;
class TFlickerFreePaintBox;
class TPerBarTable;
}  // namespace pendrel

class TFF_Add : public TForm {
  Q_OBJECT

 public:
  explicit TFF_Add(pendrel::TPerBarTable& dynamics, QWidget* parent = nullptr);

  QSpinBox* SpinEdit1;                       // "Show last"
  QTableWidget* StringGrid1;                 // the last bars
  pendrel::TFlickerFreePaintBox* PaintBox1;  // the small chart
  QTableWidget* StringGrid2;                 // the editor row
  QPushButton* BitBtn1;                      // "Add Record"
  QPushButton* BitBtn5;                      // "Delete Record"
  QPushButton* BitBtn3;                      // "Save to File"
  QPushButton* BitBtn2;                      // "Exit"
  QLabel* Label3;
  QLabel* Label6;
  QLabel* Label7;
  QTabWidget* PageControl1;
  QTreeView* DirectoryListBox1;
  QListWidget* FileListBox1;
  pendrel::TDetectionComboBox* ComboBox1;  // date layout
  pendrel::TDetectionComboBox* ComboBox3;  // time format
  QComboBox* ComboBox4;                    // prefix pattern
  QCheckBox* CheckBox1;                    // "Exclude weekend"
  QCheckBox* CheckBox2;                    // two-digit years
  QGroupBox* GroupBox6;                    // "Day changes at", hidden
  QSpinBox* SpinEdit2;                     // day changes at
  QRadioButton* RadioButton1;              // "5.49", shown only
  QRadioButton* RadioButton2;              // "5,49", shown only
  QLabel* Label8;                          // detection status
  QFrame* Panel14;                         // shown while a detection runs
  pendrel::TBusyAnimation* Animate1;
  QLabel* Panel15;       // import progress
  QPushButton* BitBtn4;  // "Add from File"
  QPushButton* BitBtn7;  // "Format": the column order
  // The order of the text columns, 1..7 at every showing.
  std::array<std::uint8_t, 7> ColumnMap{1, 2, 3, 4, 5, 6, 7};

  void SetDirectory(const std::string& folder);
  // The detection of the selected file; nothing while one runs.
  void DetectSelectedFile();
  void AddRecord();
  void DeleteRecord();
  void SaveToFile();
  void AddFromFile();
  const pendrel::TPriceFileDetection& Detection() const { return detection_; }
  bool Busy() const { return busy_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // The constructor's steps, one control group each, then the handlers.
  void BuildRecordViews(QVBoxLayout* layout);
  void BuildEditPage();
  QFileSystemModel* BuildFilePage();
  void BuildBottomPanel(QVBoxLayout* layout);
  void ConnectControls(QFileSystemModel* folders);
  bool eventFilter(QObject* watched, QEvent* event) override;
  void FillGrid();
  void RepaintChart();
  void FillEditor();
  void UpdateLabels();
  void RefreshLists();
  std::string SelectedFile() const;
  double ZoneHours() const;
  void Message(const std::string& text);

  pendrel::TPerBarTable& dynamics_;
  pendrel::TPriceFileDetection detection_;
  std::string directory_;
  bool busy_ = false;
  QTimer* deleteTimer_ = nullptr;
};

namespace pendrel {

// Shows the window modally on the program's history; the caller broadcasts
// 1389 afterwards.
void ShowAddPriceRecord(const QFont& font, TPerBarTable& dynamics);

}  // namespace pendrel
