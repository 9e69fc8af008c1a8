#pragma once
// The pages of the Charting Tool window for waves and regular lines and for
// the planetary lines and bars: line styles, labels and prolongation of the
// waves, their overtones; the pair of objects of the planetary lines, the
// step and initial angle that place their anchors by planetary time, the
// steps of the circle, and the export of the computed lines.
#include "figures/ui/tool_pages/tool_page_group.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QToolButton;
class QWidget;
class TCheckListBox;
class TNumInp;

namespace pendrel {
class TPrimitive;
}

class TWavesPages : public TToolPageGroup {
 public:
  // Builds the controls on the window's pages 11 and 13.
  explicit TWavesPages(TToolWindowPages& window);

  void ShowFigure(pendrel::TPrimitive& figure) override;

  // The object handler: stores the three object lists, then shows the step
  // and the initial angle.
  void ObjectsChanged();
  // The planet menu's choice: n >= 0 one body in both lists, a negative n
  // the phase of body -n against the Sun.
  void ChoosePlanet(int n);
  void PlaceSecondAnchor();
  void PlaceFirstAnchor();
  void EqualSteps();
  void ExportLines();

  // Page 11 "Waves".
  QPushButton* BitBtn24;  // base line
  QComboBox* ComboBox11;  // labels
  QGroupBox* GroupProlong;
  QSpinBox* SpinEdit4;    // ahead
  QSpinBox* SpinEdit5;    // back
  QPushButton* BitBtn31;  // overtone lines
  QGroupBox* GroupSubHarm;
  QLineEdit* Edit7;
  QPushButton* BitBtn32;
  TCheckListBox* CheckListBox2;

  // Page 13 "Equidistant Lines (Planetary Time)".
  QPushButton* BitBtn33;
  QPushButton* BitBtn34;
  QComboBox* ComboBox14;
  QComboBox* ComboBox15;
  QComboBox* ComboBox16;
  QComboBox* ComboBox17;
  QToolButton* SpeedButton15;
  QMenu* PopupMenu3;
  QSpinBox* SpinEdit17;  // font of the labels, program-wide
  QGroupBox* GroupManual;
  TNumInp* NumInp4;  // step
  QPushButton* BitBtn36;
  QLineEdit* Edit12;  // initial angle
  QComboBox* ComboBox43;
  QPushButton* BitBtn62;
  QGroupBox* GroupMaxLines;
  QSpinBox* SpinEdit6;
  QComboBox* ComboBox25;
  QGroupBox* GroupSteps;
  QSpinBox* SpinEdit14;
  QPushButton* BitBtn47;  // "H"
  QPushButton* BitBtn61;  // export, or the line style of a bar
  QCheckBox* CheckBox42;

 private:
  bool IsPlanetaryBar() const;
  // Base and overtone buttons of both pages.
  void EditBase();
  void EditOvertones();
  void ShowAnchorTexts();

  // While the planet menu sets the lists, which then run the handler once.
  bool choosing_ = false;
};
