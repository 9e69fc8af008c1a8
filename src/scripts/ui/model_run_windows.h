#pragma once
// Two small windows that work on all open models at once.
//
// "Train all Neural Nets" (modal) lists the neural-net windows whose
// training can start, then the simple-models windows whose lag
// optimisation can, all checked; OK trains or optimises each checked one in
// turn. A window closed meanwhile is skipped.
//
// "Random LBC" (not modal, on top, translucent) asks the main window for one
// random-LBC step (notification 1425 with itself as argument) on OK and, while
// "Auto" is down, on each timer tick. A step serves the event queue while
// the nets train; a tick or OK that comes meanwhile is dropped.
#include <QPointer>
#include <vector>

#include "foundation/ui/base_forms.h"
#include "shell/ui/window_registry.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTimer;
class QToolButton;
class TCheckListBox;

class TTPD_Train_All_NN : public TQoraFontForm {
  Q_OBJECT

 public:
  static constexpr char kClassName[] = "TTPD_Train_All_NN";

  explicit TTPD_Train_All_NN(QWidget* parent = nullptr);

  // Fills the list from the live windows.
  void FormCreate();
  // OK: the checked windows in turn; refused while a run goes on.
  void BitBtn1Click();
  // Cancel: stops the run (the current net at its next check) or closes.
  void BitBtn2Click();
  bool Running() const { return running_; }

  QSpinBox* SpinEdit1;  // thousands of steps
  QGroupBox* GroupBox1;
  TCheckListBox* CheckListBox1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  // The window of each list item, guarded: a closed one is skipped.
  std::vector<QPointer<QWidget>> Items;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  bool running_ = false;
  bool break_ = false;
  QPointer<QWidget> current_;
};

class TTPD_Random_LBC : public TQoraFontForm, public pendrel::TWindowHandOverReceiver {
  Q_OBJECT

 public:
  static constexpr char kClassName[] = "TTPD_Random_LBC";
  // The alpha-blend value while "Transp." is ticked, of 255.
  static constexpr int kAlphaBlend = 180;

  explicit TTPD_Random_LBC(QWidget* parent = nullptr);

  void TakeHandOver(const pendrel::TWindowHandOver& hand_over) override;
  static std::string SettingsFile();

  // OK: one step; dropped while one runs.
  void BitBtn1Click();
  void Timer1Timer();
  void SpeedButton1Click();
  void SpinEdit6Change();
  void CheckBox3Click();
  void PageControl1Change();
  bool Stepping() const { return stepping_; }

  QTabWidget* PageControl1;
  QSpinBox* SpinEdit1;        // "Use last price bars", %
  QSpinBox* SpinEdit5;        // "Even shift on", bars
  QSpinBox* SpinEdit2;        // bars before the LBC
  QSpinBox* SpinEdit3;        // bars after it
  QToolButton* SpeedButton1;  // "Auto"
  QSpinBox* SpinEdit6;        // "Delay", ms
  QCheckBox* CheckBox1;       // "Train NN"
  QSpinBox* SpinEdit4;        // "K steps"
  QCheckBox* CheckBox2;       // "Randomize NN"
  QCheckBox* CheckBox4;       // "Recalculate Spectrum"
  QCheckBox* CheckBox3;       // "Transp."
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QTimer* Timer1;
  QPointer<QWidget> MainWindow;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  std::vector<QObject*> SavedControls() const;
  bool stepping_ = false;
  bool close_pending_ = false;
};

namespace pendrel {
// Makes both windows known to the window registry.
void RegisterModelRunWindows();
}  // namespace pendrel
