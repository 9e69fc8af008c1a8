#pragma once
// The settings and the report of the naive forecast test, TWNaive_Index:
// how well simple models (linear regression, linear autoregression, a
// constant trend) would forecast the loaded history, as a yardstick for a
// net. The workspace creates the dialog once, runs it modally, computes the
// test with its settings on OK, writes the report into Memo1 and runs it
// again, until the user leaves with "Close". The dialog computes nothing.
#include <cstdint>

#include "platform/forms.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace pendrel {
class TFindDynamic;
}

class TWNaive_Index : public TForm {
  Q_OBJECT

 public:
  // Both index boxes list the field-slot names of the table's history
  // (slots 0, 1, ... up to the first unnamed one, at most 16) and select
  // the fourth, the close of the standard layout. Without a table they
  // keep "Open", "High", "Low", "Close".
  explicit TWNaive_Index(pendrel::TFindDynamic* table, QWidget* parent = nullptr);

  // Set by "Close": the workspace offers the dialog no more.
  std::uint8_t CloseFlag() const { return close_flag_; }

  QSpinBox* SpinEdit4;  // "LBC Shift (sample size)"
  QLabel* Label8;       // "times"; the workspace writes the maximum here
  QSpinBox* SpinEdit3;  // "Min Order"
  QSpinBox* SpinEdit1;  // "Max Order"
  QSpinBox* SpinEdit2;  // "Forecast Horizon"
  QCheckBox* CheckBox2;
  QCheckBox* CheckBox1;
  QCheckBox* CheckBox3;
  QCheckBox* CheckBox4;
  QCheckBox* CheckBox5;
  QCheckBox* CheckBox6;
  QSpinBox* SpinEdit5;   // "Order="
  QComboBox* ComboBox1;  // "Modeling Index"
  QComboBox* ComboBox2;  // "Forecasting Index"
  QPlainTextEdit* Memo1;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // "Close"

 private:
  QWidget* BuildTestBox();
  QWidget* BuildModelsBox();
  QWidget* BuildIndexBox();
  QWidget* BuildReportBox();
  void FillIndexNames();

  pendrel::TFindDynamic* table_;
  std::uint8_t close_flag_ = 0;
};
