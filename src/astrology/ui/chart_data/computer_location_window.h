#pragma once
// The computer's location ("Месторасположение компьютера"): latitude,
// longitude, time zone and place that the chart-data dialog's "Here" uses,
// kept program-wide in Program()'s ComputerLocation fields. The small window
// edits them, with a town lookup in the atlas.
#include "platform/forms.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class THEditMask;

class TD_Computer_Location : public TForm {
  Q_OBJECT

 public:
  explicit TD_Computer_Location(QWidget* parent = nullptr);

  // The location into the controls; the atlas button follows the atlas
  // files.
  void LoadLocation();
  // OK: the controls into the location; the window ends with OK.
  void AcceptLocation();
  // The atlas: a town with a place and both coordinates fills the fields;
  // its zone only when the atlas knows it.
  void BitBtn3Click();
  int Result() const;

  // Julian centuries: the moment at which the atlas takes a town's zone.
  double Moment = 0;

  QLabel* Label1;
  THEditMask* LatEdit;
  QRadioButton* RadioN;
  QRadioButton* RadioS;
  QLabel* Label2;
  THEditMask* LongEdit;
  QRadioButton* RadioE;
  QRadioButton* RadioW;
  QLabel* Label3;
  THEditMask* GreenEdit;
  QRadioButton* RadioButton1;  // E
  QRadioButton* RadioButton2;  // W
  QLabel* Label4;
  QLineEdit* PlaceEdit;
  QPushButton* BitBtn3;  // atlas
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel

 private:
  void Finish(int result);
};

namespace pendrel {

// Edits the computer location modally, next to the mouse pointer, with the
// main window's font; `moment` is the moment of the atlas's zones.
void ShowComputerLocation(double moment);

}  // namespace pendrel
