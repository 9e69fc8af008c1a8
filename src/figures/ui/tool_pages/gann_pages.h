#pragma once
// The pages of the Gann fans (styles, scale, the angle ratios with their
// standard sets, point angles, mirrors) and of the Gann square (styles,
// prolongation and the cycles and overlays it draws).
#include "figures/ui/tool_pages/tool_page_group.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QToolButton;

class TGannPages : public TToolPageGroup {
 public:
  explicit TGannPages(TToolWindowPages& window);
  void ShowFigure(pendrel::TPrimitive& figure) override;
  void UpdateControls() override;

  // The elements of the square's switches (kept in Text_Style) that
  // CheckBox23 .. CheckBox29 stand for, in order.
  static constexpr int kSquareElements[7] = {1, 2, 3, 4, 10, 12, 15};

  // Gann fans
  QToolButton* SpeedButton8;   // fans style
  QComboBox* ComboBox10;       // scale
  QPushButton* BitBtn12;       // base line
  QLineEdit* Edit3;            // angle ratios
  QPushButton* BitBtn13;       // angle ratios OK
  QToolButton* SpeedButton14;  // standard sets
  QMenu* PopupMenu2;
  QCheckBox* CheckBox14;  // point angle
  QCheckBox* CheckBox15;  // visible angle
  QCheckBox* CheckBox18;  // mirrored
  QCheckBox* CheckBox20;  // price mirrored
  // Gann square
  QToolButton* SpeedButton17;  // base
  QToolButton* SpeedButton18;  // additional
  QToolButton* SpeedButton19;  // cycle
  QSpinBox* SpinEdit7;         // prolong
  QCheckBox* SquareBoxes[7];   // CheckBox23 .. CheckBox29
};
