#pragma once
// The pages of the text and data mark (text, bold and italic, size,
// colour, alignment, and the snap onto the nearest high or low) and of the
// shapes (colours and background).
#include "figures/ui/tool_pages/tool_page_group.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

class TTextPages : public TToolPageGroup {
 public:
  explicit TTextPages(TToolWindowPages& window);
  void ShowFigure(pendrel::TPrimitive& figure) override;

  // Text
  QComboBox* ComboBox22;  // "Text", "Data Mark"
  QLineEdit* Edit4;
  QToolButton* SpeedButton9;   // bold
  QToolButton* SpeedButton10;  // italic
  QSpinBox* SpinEdit1;         // size
  QPushButton* BitBtn14;       // colour
  QComboBox* ComboBox6;        // vertical alignment
  QGroupBox* GroupSnap;
  QSpinBox* SpinEdit2;    // snap distance in bars
  QComboBox* ComboBox5;   // what the snap writes
  QPushButton* BitBtn15;  // nearest high
  QPushButton* BitBtn16;  // nearest low
  // Shapes
  QPushButton* BitBtn18;  // colours
  QCheckBox* CheckBox17;  // background

 private:
  // The text edit and the snap group belong to a text, not a data mark.
  void ShowOrientation(int orientation);
  void Snap(bool high);
};
