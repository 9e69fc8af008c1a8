#pragma once
// 'Intermarket' (TMMM_Intermarket_LastNBars): how many of the newest bars
// of worksheet instruments to download, asked once for all the files of
// one "From PD Worksheet" choice or one worksheet. Centred on the screen.
#include <cstdint>

#include "platform/forms.h"

class QComboBox;
class QLabel;
class QPushButton;
class QShowEvent;
class QSpinBox;

// 'Intermarket': how many bars of worksheet instruments to download.
class TMMM_Intermarket_LastNBars : public TForm {
  Q_OBJECT
 public:
  explicit TMMM_Intermarket_LastNBars(QWidget* parent = nullptr);
  QComboBox* ComboBox1;  // "Download ALL bars", "Download last"
  QSpinBox* SpinEdit1;   // 10 .. 1,000,000
  QLabel* Label1;        // "bars"
  QPushButton* BitBtnOK;

 protected:
  void showEvent(QShowEvent* event) override;
};

namespace pendrel {

// -1 with "Download ALL bars", else the spin's value; the caller has shown
// the dialog modally.
std::int32_t AskIntermarketBarCount(const TMMM_Intermarket_LastNBars& dialog);

}  // namespace pendrel
