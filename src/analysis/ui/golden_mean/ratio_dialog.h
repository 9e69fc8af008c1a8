#pragma once
// "Retracement proportion": the name and ratio of a new retracement ratio
// of the golden-mean analyzer. A name left empty becomes the ratio written
// "%7.4f" when the user confirms.
#include "foundation/ui/base_forms.h"

class QLineEdit;
class QPushButton;
class TNumInp;

class RUR_S35Add : public TQoraFontForm {
  Q_OBJECT

 public:
  explicit RUR_S35Add(QWidget* parent = nullptr);

  QLineEdit* Edit1;      // "Name"
  TNumInp* NumInp1;      // "Ratio"
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel

  void BitBtn1Click();

 protected:
  void showEvent(QShowEvent* event) override;
};
