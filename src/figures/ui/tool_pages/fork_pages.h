#pragma once
// The pages of the pitchfork, the channel and the parallel lines: their
// line styles and extra lines, and the pitchfork's moves (the fork widened
// or narrowed, the handle moved towards the second anchor and back).
#include "figures/ui/tool_pages/tool_page_group.h"
#include "foundation/lists/xy_series_list.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class TNumInp;

class TForkPages : public TToolPageGroup {
 public:
  explicit TForkPages(TToolWindowPages& window);
  void ShowFigure(pendrel::TPrimitive& figure) override;
  void UpdateControls() override;

  // The handle's earlier places (time, price), as "DO!" left them; kept
  // while the window is open.
  pendrel::TQoraDoubleAndDoubleList AnchorUndo;

  // Pitchfork
  QPushButton* BitBtn6;   // line style
  QComboBox* ComboBox2;   // interior lines
  QLineEdit* Edit2;       // additional lines
  QPushButton* BitBtn7;   // additional lines OK
  QCheckBox* CheckBox10;  // prolong
  QWidget* SpinButton1;   // widen (up) and narrow (down)
  QToolButton* SpinButton1Up;
  QToolButton* SpinButton1Down;
  QLineEdit* Edit6;       // super pitchfork
  QPushButton* BitBtn21;  // super pitchfork OK
  QCheckBox* CheckBox16;  // angle
  QPushButton* BitBtn17;  // angle style
  QCheckBox* CheckBox22;  // 50% retracement
  QComboBox* ComboBox18;  // "%", "%A-B way"
  TNumInp* NumInp5;
  QPushButton* BitBtn35;  // DO!
  QPushButton* BitBtn37;  // undo
  // Channel
  QToolButton* SpeedButton3;   // base line
  QComboBox* ComboBox9;        // prolongation
  QPushButton* BitBtn19;       // parallel lines
  QCheckBox* CheckBox19;       // mirrored
  QLineEdit* Edit5;            // additional lines
  QPushButton* BitBtn20;       // additional lines OK
  QToolButton* SpeedButton11;  // Fibonacci preset
  // Parallel lines
  QToolButton* SpeedButton4;  // parallel lines
  QPushButton* BitBtn11;      // base line (hidden)
};
