#pragma once
// The pages of the Fibonacci tools ("Fib": its view, its retracement levels
// and its acceleration zones) and of the "128" figure.
#include <vector>

#include "figures/ui/tool_pages/tool_page_group.h"
#include "platform/canvas.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class TCheckListBox;
class TNumInp;

// The colour the last zone was given, offered for the next one; kept for
// the whole run.
pendrel::platform::TColor& LastZoneColor();
inline constexpr pendrel::platform::TColor kFirstZoneColor = 0x7CFFFB;

class TFibonacciPages : public TToolPageGroup {
 public:
  explicit TFibonacciPages(TToolWindowPages& window);
  void ShowFigure(pendrel::TPrimitive& figure) override;
  void UpdateControls() override;

  // The table row shown by list item `item`, or -1.
  int LevelRow(int item) const;

  QTabWidget* FibPages;  // "View", "Retracements", "AZ"
  // View
  QToolButton* SpeedButton2;  // base line
  QComboBox* ComboBox1;       // prolong "All Lines", "Exp"
  QCheckBox* CheckBox11;      // reversals price
  QCheckBox* CheckBox12;      // reversals time
  QCheckBox* CheckBox1;       // lines price
  QCheckBox* CheckBox2;       // lines time
  QCheckBox* CheckBox5;       // marks digits
  QCheckBox* CheckBox8;       // marks data
  QComboBox* ComboBox4;       // "$", "%+$", "%"
  QComboBox* ComboBox8;       // prolongation mode
  // Retracements
  TCheckListBox* CheckListBox1;
  TNumInp* NumInp1;
  QPushButton* BitBtn10;  // add
  QPushButton* BitBtn9;   // delete
  QPushButton* BitBtn5;   // style
  QComboBox* ComboBox3;   // axes of the selected level
  // AZ
  TNumInp* NumInp2;
  TNumInp* NumInp3;
  QPushButton* BitBtn22;  // add zone
  QPushButton* BitBtn23;  // clear zones
  QListWidget* ListBox1;
  // 128
  QLineEdit* Edit1;
  QPushButton* BitBtn3;  // ratios OK
  QSpinBox* SpinEdit3;
  QPushButton* BitBtn4;  // snap
  QLabel* Panel2;
  QToolButton* SpeedButton6;  // base lines
  QToolButton* SpeedButton7;  // lines
  QCheckBox* CheckBox3;       // digits
  QCheckBox* CheckBox4;       // HLH
  QCheckBox* CheckBox6;       // price
  QCheckBox* CheckBox7;       // time
  QCheckBox* CheckBox9;       // data

 private:
  void BuildView(QWidget* page);
  void BuildRetracements(QWidget* page);
  void BuildZones(QWidget* page);
  void Build128(QWidget* page);
  void SetCheckListBox1();
  void SetListBox1();
  // The selected level's axes into ComboBox3, enabled while it is shown.
  void ShowSelectedLevel();
  pendrel::TRatioLevel* SelectedLevel() const;
  void AddLevel();
  void DeleteLevel();
  void EditLevelStyle();
  void AddZone();
  void Snap();

  std::vector<int> rows_;  // list item i shows table row rows_[i]
  bool showing_level_ = false;
};
