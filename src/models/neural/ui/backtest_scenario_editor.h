#pragma once
// The back-testing scenario editor TWWPD_NN_BT ("Neural Net Backtesting "):
// the outputs to forecast, the models to train, the criteria that score
// them and how the LBC moves from step to step, kept in one scenario
// record that "Close and Execute" hands to the run. Scenarios are saved to
// and opened from "Lib" ("*.bt").
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "foundation/lists/xy_series_list.h"
#include "foundation/ui/base_forms.h"
#include "models/neural/backtest/backtest_record.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTimer;
class QToolButton;
class TNumInp;

namespace pendrel {
class TFindDynamic;
class TPredictorProfile;
}  // namespace pendrel

class TWWPD_NN_BT : public TQoraFontForm {
  Q_OBJECT
 public:
  // The record is shared with the runs started from the editor.
  explicit TWWPD_NN_BT(QWidget* parent = nullptr);
  ~TWWPD_NN_BT() override;

  // Given by the workspace before each showing.
  pendrel::TFindDynamic* Table = nullptr;
  const pendrel::TQoraDoubleList* Moments = nullptr;
  pendrel::TPredictorProfile* Profile = nullptr;
  QPointer<QWidget> HostWindow;
  pendrel::TQoraDoubleAndDoubleList* LbcFilter = nullptr;
  std::int32_t BarsAvailable = 0;
  bool CurrentModelAvailable = false;
  // Makes a new output over the table (the price-events master); false on
  // Cancel.
  std::function<bool(pendrel::TOutputList&)> AddOutputDialog;

  std::shared_ptr<pendrel::TBack_Testing_Info> Info;
  bool Modified = false;

  // The controls from the record, and the testing-points text.
  void Refresh();
  void RefreshLists();
  void RefreshTestingPoints();
  // The 700 ms step: the enabled buttons and the caption.
  void Timer1Timer();
  // The record's fields from the controls.
  void StoreFields();

  void BitBtn1Click();  // "Close and Execute"
  void SpeedButton1Click();
  void SpeedButton2Click();
  void SpeedButton3Click();
  void SpeedButton4Click();
  void SpeedButton5Click();
  void SpeedButton6Click();
  void SpeedButton11Click();
  void SpeedButton7Click();
  void SpeedButton8Click();
  void SpeedButton9Click();
  // Open, Save, Save As and New; the file forms of Save and Open for a
  // given name.
  void BitBtn3Click();
  void BitBtn4Click();
  void BitBtn6Click();
  void BitBtn5Click();
  bool OpenScenario(const std::string& file_name);
  bool SaveScenario(const std::string& file_name);
  void BitBtn7Click();
  void BitBtn8Click();
  void BitBtn9Click();
  void BitBtn11Click();

  QLineEdit* Edit1;
  QListWidget* ListBox1;
  QListWidget* ListBox2;
  QListWidget* ListBox3;
  QLabel* CountOutputs;
  QLabel* CountModels;
  QLabel* CountCriteria;
  QSpinBox* SpinEdit1;
  QSpinBox* SpinEdit2;
  QCheckBox* CheckBox1;
  QComboBox* ComboBox1;
  TNumInp* NumInp1;
  TNumInp* NumInp2;
  QSpinBox* SpinEdit4;
  QToolButton* SpeedButton10;
  QCheckBox* CheckBox2;
  QCheckBox* CheckBox3;
  QLabel* Panel13;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QToolButton* SpeedButton1;
  QToolButton* SpeedButton2;
  QToolButton* SpeedButton3;
  QToolButton* SpeedButton4;
  QToolButton* SpeedButton5;
  QToolButton* SpeedButton6;
  QToolButton* SpeedButton11;
  QToolButton* SpeedButton7;
  QToolButton* SpeedButton8;
  QToolButton* SpeedButton9;
  QPushButton* BitBtn3;
  QPushButton* BitBtn4;
  QPushButton* BitBtn6;
  QPushButton* BitBtn5;
  QPushButton* BitBtn7;
  QPushButton* BitBtn8;
  QPushButton* BitBtn9;
  QPushButton* BitBtn10;
  QPushButton* BitBtn11;
  QPushButton* BitBtn12;
  QPushButton* BitBtn13;
  QTimer* Timer1;

 private:
  void MarkModified() { Modified = true; }
  bool refreshing_ = false;
};
