#pragma once
// The pages of the Charting Tool window for the counters and distances, the
// free ellipse and the spiral. The counters page hands its objects,
// alignment and scale on to the distance figures edited together with the
// one shown, steps the scale along a ladder or to the scales at which the
// distance fits one of a list, and keeps recent harmonics texts in the
// window's stack.
#include "figures/ui/tool_pages/tool_page_group.h"
#include "foundation/lists/pair_lists.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QToolButton;
class TNumInp;

class TCounterSpiralPages : public TToolPageGroup {
 public:
  // Builds the controls on the window's pages 23, 25 and 26.
  explicit TCounterSpiralPages(TToolWindowPages& window);

  void ShowFigure(pendrel::TPrimitive& figure) override;

  // The scale into the figure and the distances of its group.
  void ApplyScale();
  // One step of the scale ladder, then the scale is applied.
  void StepScale(bool up);
  // Offers the scales at which the counter's distance fits a listed one
  // ("2D_Harmonic_Angles.lst"); nothing for unknown or zero spans.
  void OfferHarmonicScales();
  void ChooseHarmonicScale(int index);
  // The harmonics text into the figure and, when new, first into the stack.
  void ApplyHarmonics();
  void ShowStackMenu();
  void ChooseStackEntry(int index);

  // Page 23 "Counters".
  QComboBox* ComboBox31;  // counter kind, never shown
  QSpinBox* SpinEdit13;   // font size
  QComboBox* ComboBox42;  // distance unit
  QPushButton* BitBtn45;  // line style
  QComboBox* ComboBox32;  // first object
  QComboBox* ComboBox35;  // second object
  QComboBox* ComboBox33;  // coordinates
  QComboBox* ComboBox34;  // text alignment
  QGroupBox* GroupBox20;  // scale
  TNumInp* NumInp7;
  QPushButton* BitBtn48;
  QToolButton* SpinButton2Up;
  QToolButton* SpinButton2Down;
  QToolButton* SpeedButton25;  // harmonic scales
  QCheckBox* CheckBox34;       // equidistant cycles
  QCheckBox* CheckBox33;       // radii written
  QGroupBox* GroupBox21;       // harmonics
  QLineEdit* Edit8;
  QPushButton* BitBtn49;
  QToolButton* SpeedButton24;  // stack menu
  QMenu* ScaleMenu = nullptr;
  QMenu* StackMenu = nullptr;
  pendrel::TQoraDoubleAndStringList HarmonicScaleList;

  // Page 25 "Free Ellipse".
  QPushButton* BitBtn52;
  QCheckBox* CheckBox36;
  QLineEdit* Edit10;
  QPushButton* BitBtn53;
  QPushButton* BitBtn54;
  QCheckBox* CheckBox37;
  QSpinBox* SpinEdit15;
  QCheckBox* CheckBox38;
  QPushButton* BitBtn55;

  // Page 26 "Spiral".
  QSpinBox* SpinEdit16;
  QComboBox* ComboBox40;
  QComboBox* ComboBox41;
  QPushButton* BitBtn56;
  QPushButton* BitBtn57;
  QPushButton* BitBtn58;
  QPushButton* BitBtn59;
  QCheckBox* CheckBox39;
  QLineEdit* Edit11;
  QPushButton* BitBtn60;
  QCheckBox* CheckBox40;
  QCheckBox* CheckBox41;

 private:
  void BuildCounterPage(QWidget* page);
  void BuildEllipsePage(QWidget* page);
  void BuildSpiralPage(QWidget* page);
  void ShowCounter(pendrel::TPrimitive& f);
  void ShowEllipse(pendrel::TPrimitive& f);
  void ShowSpiral(pendrel::TPrimitive& f);
  // Runs `set` on the figure and on the members of its group that `takes`.
  template <class Takes, class Set>
  void SetInGroup(Takes takes, Set set);
  void ShowCycleControls();
};
