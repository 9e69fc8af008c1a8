#pragma once
// The three small windows of the worksheet commands:
//   TWTSK_Save ("Save Task"): the task options of the main price history
//     before a worksheet is written: its file, how opening updates the
//     history, the forecast horizon, the LBC on the last bar, a solution
//     to run after opening, and the exchange's time zone and the objects
//     used, each in its own dialog.
//   TWWTSK_Dowload ("Download PD Worksheet"): the worksheet to open, all
//     bars or the newest N, and real time afterwards. Its folder and file
//     are kept in "Ini/TWWTSK_Dowload.ini".
//   TWTSK_Process ("Downloading PD Worksheet ..."): two text panels showing
//     the stages of saving or opening; stays on top, no close button.
#include <QPointer>
#include <string>

#include "foundation/ui/base_forms.h"
#include "platform/forms.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class TFFr_DF;
class TFolderTree;

namespace pendrel {
class TTime_Set;
namespace platform {
class TTimer;
}
}  // namespace pendrel

class TWTSK_Save : public TForm {
  Q_OBJECT
 public:
  explicit TWTSK_Save(QWidget* parent = nullptr);

  // Fills the dialog from the history, runs it modally and, whatever the
  // answer, stores its values back into the history (the source also into
  // the data-feed window's frame); true on OK.
  static bool Execute(pendrel::TTime_Set& history, QWidget* parent = nullptr);

  void LoadFrom(const pendrel::TTime_Set& history);
  void StoreInto(pendrel::TTime_Set& history) const;

  // The worksheet's and the solution's file dialogs.
  void SpeedButton1Click();
  void SpeedButton2Click();
  // The source frame is shown exactly while "Update Automatically" is on.
  void CheckBox1Click();
  // OK is offered exactly while a file name is given.
  void Timer1Timer();
  // "Objects": the object-use dialog, modally.
  void BitBtn3Click();
  // "Exchange Time Zone": the location dialog; on OK the history's place
  // and zone history change and every bar keeps its local time.
  void BitBtn12Click();

  pendrel::TTime_Set* History = nullptr;

  QLineEdit* Edit1;           // "Save to File"
  QPushButton* SpeedButton1;  // "..."
  QGroupBox* GroupBox1;       // "Update"
  QCheckBox* CheckBox1;       // "Update Automatically"
  TFFr_DF* FFr_DF1;
  QSpinBox* SpinEdit1;   // "Forecast Horizon", bars
  QCheckBox* CheckBox2;  // "Set LBC to last price bar"
  QLineEdit* Edit2;      // "Run Solution"
  QPushButton* SpeedButton2;
  QPushButton* BitBtn12;  // "Exchange Time Zone"
  QPushButton* BitBtn3;   // "Objects"
  QPushButton* BitBtn1;   // OK
  QPushButton* BitBtn2;   // Cancel
  pendrel::platform::TTimer* Timer1;
};

class TWWTSK_Dowload : public TForm {
  Q_OBJECT
 public:
  explicit TWWTSK_Dowload(QWidget* parent = nullptr);

  // The file mask ("*.wpd;": patterns separated by ";") and the folder;
  // a folder remembered in the settings file replaces it when shown.
  void Setup(const std::string& mask, const std::string& folder);
  static std::string SettingsFile();

  // The remembered folder and file (when they still exist); the caller
  // runs it before the modal run, and FormClose (the folder and file
  // remembered) after it.
  void FormShow();
  void FormClose();
  // OK is offered exactly while a ".wpd" file (any letter case) is
  // selected.
  void FileListBox1Change();
  // OK (and a double click): the selected file becomes the chosen one.
  void BitBtn1Click();
  void BitBtn2Click();
  // The bar count is shown exactly for "Download lat %X bars".
  void ComboBox1Change();
  // The list shows the files of the tree's folder that match the mask.
  void FillFileList();
  // The selected file's full name; empty when none is.
  std::string SelectedFile() const;
  // Selects the file when the list holds it.
  void SelectFile(const std::string& path);

  std::string FileName;  // chosen on OK
  std::string Mask = "*.*";

  TFolderTree* DirectoryListBox1;
  QListWidget* FileListBox1;
  QComboBox* ComboBox1;  // all bars (0), the last N (1)
  QSpinBox* SpinEdit1;   // N
  QCheckBox* CheckBox1;  // "Run Real Time"
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel

 private:
  std::string folder_;  // of the list
};

class TWTSK_Process : public TForm {
  Q_OBJECT
 public:
  explicit TWTSK_Process(QWidget* parent = nullptr);
  void SetPanel1(const std::string& text);
  void SetPanel2(const std::string& text);

  QLabel* Panel1;
  QLabel* Panel2;

 protected:
  void resizeEvent(QResizeEvent* event) override;
};
