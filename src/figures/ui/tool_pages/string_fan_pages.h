#pragma once
// The pages of the Charting Tool window for the Fourier, autoregressive and
// harmonic strings, the price and planetary chart slices and the two kinds
// of planetary fans: line styles, the string's kind settings, its cycles and
// their pattern files, the target price field, the slices' objects and the
// fans' objects, scales and harmonics.
#include "figures/ui/tool_pages/tool_page_group.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QWidget;
class TCheckListBox;

namespace pendrel {
class TPrimitive;
}

class TStringFanPages : public TToolPageGroup {
 public:
  // Builds the controls on the window's pages 16, 20, 21, 22 and 24.
  explicit TStringFanPages(TToolWindowPages& window);

  void ShowFigure(pendrel::TPrimitive& figure) override;

  // The cycles of the memo into the figure, each followed by "@".
  void ApplyCycles();
  // Open and save of cycle pattern files "*.c_p" in the program folder.
  void OpenPattern();
  void SavePattern();
  // The colour of the multi-planetary fan's object list item.
  void EditObjectColour(int item);

  // Page 16 "Advanced".
  QToolButton* SpeedButton21;  // wave
  QToolButton* SpeedButton22;  // overtones
  QPushButton* BitBtn40;       // base
  QComboBox* ComboBox21;
  QSpinBox* SpinEdit8;  // overtones
  QTabWidget* PageControl4;
  QComboBox* ComboBox24;  // wave form
  QCheckBox* CheckBox30;
  QSpinBox* SpinEdit10;  // AR order
  QPlainTextEdit* MemoC;
  QPushButton* BitBtn42;  // OK
  QPushButton* BitBtn43;  // open
  QPushButton* BitBtn44;  // save
  QLabel* Panel6;         // unit of the cycles
  QListWidget* ListBox2;  // target

  // Page 20 "Price Chart Slice".
  QPushButton* BitBtn41;
  QCheckBox* CheckBox31;

  // Page 21 "Planetary Price Slice".
  QSpinBox* SpinEdit9;
  QComboBox* ComboBox23;
  QComboBox* ComboBox15A;
  QComboBox* ComboBox16A;
  QComboBox* ComboBox17A;

  // Page 22 "Multi Planetary Fan ".
  QWidget* ScaleToRow;
  QComboBox* ComboBox26;
  QWidget* ScaleRow;
  QComboBox* ComboBox28;
  QToolButton* SpeedButton23;
  QSpinBox* SpinEdit11;
  QSpinBox* SpinEdit12;
  QComboBox* ComboBox30;  // basis
  TCheckListBox* CheckListBox3;
  QComboBox* ComboBox27;
  QComboBox* ComboBox29;
  QCheckBox* CheckBox32;

  // Page 24 "Planetary Fan".
  QComboBox* ComboBox39;
  QComboBox* ComboBox38;
  QComboBox* ComboBox37;
  QComboBox* ComboBox36;
  QToolButton* SpeedButton26;
  QCheckBox* CheckBox35;
  QLineEdit* Edit9;
  QPushButton* BitBtn50;
  QPushButton* BitBtn51;

 private:
  void BuildStringPage(QWidget* page);
  void BuildSlicePages(QWidget* price_slice_page, QWidget* planetary_slice_page);
  void BuildMultiFanPage(QWidget* page);
  void BuildFanPage(QWidget* page);
  void ShowString(pendrel::TPrimitive& f);
  void ShowMultiFan(pendrel::TPrimitive& f);
  void ShowFan(pendrel::TPrimitive& f);
  // The three lists of the multi-planetary fan that are written together.
  void WriteMultiFanScale();
  // The six controls of the planetary fan, written together.
  void WriteFan();
};
