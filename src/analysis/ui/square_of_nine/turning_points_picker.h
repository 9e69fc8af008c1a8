#pragma once
// "Turning Points" TWWPD_Sq9_Add, the modal picker behind "Auto" of the
// Square of Nine: the turning points of a zigzag over the main price
// history, computed through the "Filtered Wave (Zigzag)" dialog, listed with
// a check mark each, and which of their prices and dates to mark for tops
// and bottoms.
#include <vector>

#include "analysis/square_of_nine/turning_point_pick.h"
#include "foundation/lists/xy_series_list.h"
#include "platform/forms.h"

class QCheckBox;
class QPushButton;
class TCheckListBox;

namespace pendrel {
class TFindDynamic;
}

class TWWPD_Sq9_Add : public TForm {
  Q_OBJECT

 public:
  explicit TWWPD_Sq9_Add(QWidget* parent = nullptr);

  // "Calculate Turning Points": the zigzag dialog on the program's zigzag
  // record as a plain zigzag line, then the points of its line.
  void BitBtn1Click();
  // "Check All" and "Uncheck All".
  void BitBtn2Click();
  void BitBtn3Click();
  // The list's lines from the points, every one checked.
  void FillList();
  // The entries checked, by point.
  std::vector<bool> CheckedPoints() const;
  pendrel::TTurningPointMarks Marks() const;

  pendrel::TFindDynamic* FindDynamic = nullptr;
  pendrel::TQoraDoubleAndDoubleList TurningPoints;

  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn3;
  TCheckListBox* CheckListBox1;
  QCheckBox* CheckBox1;  // "High Price"
  QCheckBox* CheckBox2;  // "High Data"
  QCheckBox* CheckBox3;  // "Low Price"
  QCheckBox* CheckBox4;  // "Low Data"
  QPushButton* BitBtn4;  // OK
  QPushButton* BitBtn5;  // Cancel
};
