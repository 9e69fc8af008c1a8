#pragma once
// The type-YES confirmation that windows ask before they delete something
// the user cannot get back: a red dialog in which the user types YES.
#include "platform/forms.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TWWAsk_Yes : public TForm {
  Q_OBJECT
 public:
  explicit TWWAsk_Yes(QWidget* parent = nullptr);

  QLabel* Panel1;
  // Every typed letter turns to upper case.
  QLineEdit* MaskEdit1;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel
};

// Shows the dialog modally with the application's font; true only when it
// ends with OK and the edit holds exactly "YES".
bool AskYes();
