#pragma once
// The "Swiss Ephemeris" dialog: whether and for what the Swiss Ephemeris
// gives positions, its two data folders with a test of each, a search of a
// folder tree for folders that work, and a count of the numbered asteroids
// its data holds. The settings change on OK only.
#include "foundation/ui/base_forms.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace pendrel::platform {
class TTimer;
}

class TWW_Swess : public TQoraFontForm {
  Q_OBJECT

 public:
  explicit TWW_Swess(QWidget* parent = nullptr);

  void FormCreate();
  void FormShow();
  void Timer1Timer();
  void BitBtn1Click();   // OK
  void BitBtn3Click();   // "Тестируем" of the first folder
  void BitBtn7Click();   // "Тестируем" of the second folder
  void BitBtn8Click();   // "Очистить"
  void BitBtn4Click();   // "Найти директорию"
  void BitBtn5Click();   // "Прервать поиск"
  void BitBtn6Click();   // "Установить эту директорию"
  void BitBtn9Click();   // "Установить как доп. директорию"
  void BitBtn10Click();  // "Count available asteroids"
  void BitBtn11Click();  // "Break" of the count

  bool SearchStopped = true;
  bool CountBreak = false;

  QLabel* PanelTop;
  QLabel* Label1;
  QLineEdit* Edit1;
  QPushButton* BitBtn3;
  QLabel* Label2;
  QLineEdit* Edit2;
  QPushButton* BitBtn7;
  QPushButton* BitBtn8;
  QComboBox* ComboBox1;  // the mode
  QLabel* Label3;
  QComboBox* DriveComboBox1;
  QPushButton* BitBtn4;
  QPushButton* BitBtn5;
  QListWidget* ListBox1;  // the folders found
  QPushButton* BitBtn6;
  QPushButton* BitBtn9;
  QPushButton* BitBtn10;
  QPushButton* BitBtn11;
  QLabel* PanelCount;
  QLabel* StatusBar1;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel
  pendrel::platform::TTimer* Timer1;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void ReportTest(bool works);
};

namespace pendrel {

// The dialog, modal, in the caller's font.
void ShowSwissEphemerisSettings(const QFont& font);

// Fills the shell's entry that the options dialog and the events editor
// call.
void RegisterSwissSettingsDialog();

}  // namespace pendrel
