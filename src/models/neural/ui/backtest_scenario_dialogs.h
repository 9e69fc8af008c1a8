#pragma once
// The three dialogs through which the scenario editor fills a back-testing
// scenario: TWWPD_NN_BT_1 "Add Input" (the models and their training),
// TWWPD_NN_BT_2 "Add Backtesting Criteria" and TWWPD_NN_BT_4 "Modify Neural
// Net Models" (one setting in every model). Each is made for one use; the
// first two keep their last entries in "bt1.ini" and "bt2.ini".
#include <string>
#include <vector>

#include "foundation/ui/base_forms.h"
#include "models/neural/backtest/scenario_lists.h"
#include "shell/solution_style.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class TNumInp;

namespace pendrel {
class TFindDynamic;
}

// "Add Backtesting Criteria".
class TWWPD_NN_BT_2 : public TQoraFontForm {
  Q_OBJECT
 public:
  explicit TWWPD_NN_BT_2(QWidget* parent = nullptr);
  ~TWWPD_NN_BT_2() override;
  static std::string SettingsFile();

  // The criterion the controls describe and the bar counts of Edit1.
  pendrel::TBT_Criterion Pattern() const;
  std::vector<std::int32_t> BarCounts() const;
  // Appends the dialog's criteria.
  void AppendTo(std::vector<pendrel::TBT_Criterion>& criteria) const;
  // The controls of the chosen kind, and OK while a bar count exists.
  void ComboBox1Change();
  void Edit1Change();
  // The calculator's testing bars after the bar counts.
  void CalculatorClick();

  // The history and LBC bar (1..bars) the calculator works around; without
  // a table the calculator stays disabled.
  pendrel::TFindDynamic* Table = nullptr;
  std::int32_t LbcBar = -1;

  QComboBox* ComboBox1;
  QLabel* Heading;
  QLineEdit* Edit1;
  QComboBox* ComboBox2;
  QSpinBox* SpinEdit1;
  TNumInp* NumInp1;
  QComboBox* ComboBox3;
  QCheckBox* CheckBox1;
  QSpinBox* SpinEdit2;
  QComboBox* ComboBox4;
  QToolButton* SpeedButtonCalc;  // "Calculator"
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;

 private:
  std::vector<QObject*> KeptControls() const;
};

// "Add Input".
class TWWPD_NN_BT_1 : public TQoraFontForm {
  Q_OBJECT
 public:
  // `current_model` offers "Current Model" (the workspace has at least two
  // events).
  explicit TWWPD_NN_BT_1(bool current_model, QWidget* parent = nullptr);
  ~TWWPD_NN_BT_1() override;
  static std::string SettingsFile();

  // The names of the checked models (the file names of "Lib").
  std::vector<std::string> ChosenNames() const;
  pendrel::TBT_Model_Info Pattern() const;
  std::vector<pendrel::TIntervalPair> Intervals() const;
  pendrel::TSpectralChoice Spectral() const;
  void AppendTo(std::vector<pendrel::TBT_Model_Info>& models,
                pendrel::TUniformRandom& random) const;
  // The 500 ms step: the count text, OK and the visible controls.
  void Timer1Timer();
  // The calculator's training bars after the intervals.
  void CalculatorClick();
  // The solution-style options on the page of the focused model, over the
  // dialog's record; the program's style is put back afterwards.
  void OptionsClick();

  // The spectrum and astro options the models get; kept in "bt1.ini".
  pendrel::T_PD_All_Options Options;

  // As in the criteria dialog.
  pendrel::TFindDynamic* Table = nullptr;
  std::int32_t LbcBar = -1;

  QListWidget* CheckListBox1;
  QLabel* Panel1;
  QLabel* Panel2;
  QComboBox* ComboBox1;
  QLineEdit* Edit1;
  QToolButton* SpeedButtonCalc;  // "Calculator"
  TNumInp* NumInp1;
  QSpinBox* SpinEdit2;
  QSpinBox* SpinEdit4;
  QComboBox* ComboBox3;
  QSpinBox* SpinEdit3;
  QComboBox* ComboBox2;
  // "Spectrum Options" or "Astro Options", shown while the spectral or the
  // astro model is focused.
  QGroupBox* GroupBoxOptions;
  QLabel* LabelOptions;
  QPushButton* BitBtnOptions;
  QGroupBox* GroupBox3;  // "Spectrum Options"
  QLabel* Label10;
  QLineEdit* Edit2;
  QLineEdit* Edit3;
  QLineEdit* Edit4;
  QCheckBox* CheckBox2;
  QSpinBox* SpinEdit1;
  QPushButton* BitBtnMore;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  // The spectral variant of the program's spectrum options (1 the last
  // cycles, 2 the last bars).
  int SpectralVariant = 1;

 private:
  std::vector<QObject*> KeptControls() const;
  // The model name of each list row.
  std::vector<std::string> names_;
};

// "Modify Neural Net Models".
class TWWPD_NN_BT_4 : public TQoraFontForm {
  Q_OBJECT
 public:
  explicit TWWPD_NN_BT_4(QWidget* parent = nullptr);
  // The setting of the active page into every model.
  void ApplyTo(std::vector<pendrel::TBT_Model_Info>& models) const;

  QTabWidget* PageControl1;
  TNumInp* NumInp1;
  QSpinBox* LongEditMask1;
  QSpinBox* LongEditMask2;
  QSpinBox* SpinEdit1;
  QComboBox* ComboBox1;
  QCheckBox* CheckBox1;
  QCheckBox* CheckBox2;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
};

namespace pendrel {
// The ten texts of the criterion list, kinds 0..9.
const std::vector<std::string>& CriterionKindTexts();
}  // namespace pendrel
