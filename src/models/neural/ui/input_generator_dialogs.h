#pragma once
// The dialogs of the neural-net input generators: autoregression, price-bar
// proportions, divisors, regular wavelets and natural cycles. Each fills
// the settings of its generator (models/neural/workspace/input_generators.h)
// and keeps its controls in its settings file in "Ini": read when it is
// shown, written when it closes. Execute runs it modally and, on OK only,
// appends the generated events to the caller's list.
#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/ui/base_forms.h"
#include "models/neural/workspace/input_generators.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTimer;
class TCheckListBox;
class TNumInp;

namespace pendrel {
class TEvList;
}

// The settings file of the dialogs in the program's "Ini" folder (found
// whatever the case of its name).
std::string InputGeneratorSettingsFile(const std::string& name);

class RUR_S50_AddPrice3_PD : public TAjustXYForm {
  Q_OBJECT
 public:
  explicit RUR_S50_AddPrice3_PD(QWidget* parent = nullptr);

  bool Execute(pendrel::TEvList& list);
  pendrel::TAutoregressionSettings Settings() const;
  // The count, horizon and signature of the current settings.
  void UpdateSummary();
  void ReadSettings();
  void WriteSettings();

  QSpinBox* SpinEdit1;  // order
  QLineEdit* ARMask;
  QSpinBox* SpinEdit2;  // maximum momentum lag
  QSpinBox* SpinEdit3;  // fuzzy grade
  QPushButton* SpeedButton1;
  TCheckListBox* CheckListBox1;
  QComboBox* ComboBox1;  // mode
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* Panel1;      // count
  QLabel* Panel2;      // horizon
  QLabel* Panel3;      // long name of the clicked indicator
  QLineEdit* Edit1;    // signature, hidden
  QWidget* GroupBox2;  // momentum lag and grade
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QTimer* Timer1;
  QTimer* Timer2;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

class RUR_S50_AddPrice1_PD : public TAjustXYForm {
  Q_OBJECT
 public:
  explicit RUR_S50_AddPrice1_PD(QWidget* parent = nullptr);

  bool Execute(pendrel::TEvList& list);
  pendrel::TPriceBarSettings Settings() const;
  void UpdateSummary();
  void ReadSettings();
  void WriteSettings();

  QSpinBox* SpinEdit1;  // order
  QLineEdit* ARMask;
  QSpinBox* SpinEdit2;  // HL
  QSpinBox* SpinEdit3;  // CO
  QSpinBox* SpinEdit4;  // OL
  QPushButton* SpeedButton1;
  QPushButton* SpeedButton2;
  QPushButton* SpeedButton3;
  QComboBox* ComboBox1;  // algorithm
  QComboBox* ComboBox2;  // separation
  TCheckListBox* CheckListBox1;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;  // -nCO
  QLabel* Label5;
  QLabel* Label6;
  QPlainTextEdit* Memo2;
  QLabel* Panel1;
  QLabel* Panel2;
  QLineEdit* Edit1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QTimer* Timer1;
};

class RUR_S50_AddPrice10_PD : public TAjustXYForm {
  Q_OBJECT
 public:
  explicit RUR_S50_AddPrice10_PD(QWidget* parent = nullptr);

  bool Execute(pendrel::TEvList& list);
  pendrel::TDivisorSettings Settings() const;
  // The divisor list 2..N, every item checked.
  void RebuildDivisors();
  void UpdatePanels();
  void ReadSettings();
  void WriteSettings();

  // Set by the creator: the largest position of a bar within its day.
  std::int32_t MaxBarOfDay = 0;

  QSpinBox* SpinEdit1;
  QComboBox* ComboBox1;  // algorithm
  QComboBox* ComboBox2;  // counting
  TCheckListBox* CheckListBox1;
  QLabel* Panel1;  // "Recommend "
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
};

// The committee's picture on the second page of the wavelet dialog.
class TCommitteePicture : public QWidget {
  Q_OBJECT
 public:
  TCommitteePicture(QWidget* parent, const std::vector<double>& periods);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const std::vector<double>& periods_;
};

class RUR_S50_InteractCycles : public TAjustXYForm {
  Q_OBJECT
 public:
  explicit RUR_S50_InteractCycles(QWidget* parent = nullptr);

  bool Execute(pendrel::TEvList& list);
  // The periods of the active page.
  std::vector<double> Periods() const;
  pendrel::TWaveletForm Form() const;
  void TryClick();
  void ClearClick();
  void Timer1Timer();
  void UpdateFormControls();
  void ReadSettings();
  void WriteSettings();

  // Set by the creator: one bar's length in days.
  double BarDays = 1;
  // The committee cycles that "Try" took.
  std::vector<double> CommitteePeriods;

  QTabWidget* PageControl1;
  QWidget* TabSheet1;
  QWidget* TabSheet2;
  TNumInp* NumInp1;      // min cycle
  TNumInp* NumInp2;      // max cycle
  QSpinBox* SpinEdit1;   // N
  QComboBox* ComboBox3;  // scale
  QComboBox* ComboBox4;  // unit
  QSpinBox* SpinEdit2;   // committee N
  QSpinBox* SpinEdit3;   // overtones
  QSpinBox* SpinEdit4;   // min period, ticks
  QPushButton* Button1;  // "Try"
  QPushButton* Button2;  // "Clear"
  QLabel* Panel1;        // period count
  TCommitteePicture* PaintBox1;
  QComboBox* ComboBox1;  // classical or advanced
  QComboBox* ComboBox2;  // step
  QComboBox* ComboBox6;  // bell or Mexican hat
  QComboBox* ComboBox8;  // wave form
  QComboBox* ComboBox9;  // borders
  TNumInp* NumInp3;      // memory
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QTimer* Timer1;
};

class TPD_NN_Inputs_Sesonal : public TAjustXYForm {
  Q_OBJECT
 public:
  explicit TPD_NN_Inputs_Sesonal(QWidget* parent = nullptr);

  bool Execute(pendrel::TEvList& list);
  pendrel::TNaturalCycleSettings Settings() const;
  void Timer1Timer();
  void ReadSettings();
  void WriteSettings();

  // Set by the creator.
  bool Intraday = false;

  QCheckBox* CheckBox1;  // "Annual"
  QComboBox* ComboBox1;
  QCheckBox* CheckBox2;  // "Days of Month"
  QCheckBox* CheckBox3;  // "Days of Week"
  QCheckBox* CheckBox4;  // "Hour of Day"
  QCheckBox* CheckBox5;  // "Hour"
  QCheckBox* CheckBox6;  // "30 min"
  QCheckBox* CheckBox7;  // "20 min"
  QCheckBox* CheckBox8;  // "10 min"
  QCheckBox* CheckBox9;  // "Moon Phases"
  QComboBox* ComboBox2;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QTimer* Timer1;
};
