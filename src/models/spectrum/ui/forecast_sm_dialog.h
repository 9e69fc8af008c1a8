#pragma once
// The "Forecast Stock Memory" dialog RUR_S29NN1_Forecast_SM: the stock
// memory (periods of history before the LBC over which each cycle's wave
// is fitted) of the Spectrum Analyzer's cycles wave, one value on the
// "Single line" page or a committee of values on the "Committee" page. The
// six controls are kept in "Ini/Forecast_SM", section "OPTIONS", read when
// the dialog runs and written when it ends, so the page closed last is
// active again next time.
#include <string>
#include <vector>

#include "foundation/ui/base_forms.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QWidget;
class TNumInp;

class RUR_S29NN1_Forecast_SM : public TQoraFontForm {
  Q_OBJECT

 public:
  explicit RUR_S29NN1_Forecast_SM(QWidget* parent = nullptr);

  // The settings file: "Forecast_SM" in the "Ini" folder.
  static std::string SettingsFile();
  // FormShow, the modal run (next to the mouse cursor) and FormClose:
  // true on OK.
  bool Run();
  bool CommitteePage() const;

  QTabWidget* PageControl1;
  QWidget* TabSheet1;  // "Single line"
  QWidget* TabSheet2;  // "Committee"
  QLabel* Label1;
  TNumInp* NumInp1;  // SM
  QLabel* Label2;
  TNumInp* NumInp2;  // SM Min
  QLabel* Label3;
  TNumInp* NumInp3;  // SM Max
  QLabel* Label4;
  QSpinBox* SpinEdit1;  // Amount
  QCheckBox* CheckBox1;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel

 private:
  std::vector<QObject*> KeptControls() const;
};
