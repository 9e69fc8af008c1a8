#pragma once
// The "Orb Figure" dialog: chooses the program-wide orb-weight curve (its
// kind, the coefficient of the normal distribution and the Mexican wavelet,
// and whether the normal distribution is renormalised to reach 0 at the
// orb). The chosen curve is drawn in colour over the other kinds in grey, on
// an orb of 10 degrees.
#include <array>

#include "foundation/lists/typed_lists.h"
#include "foundation/ui/base_forms.h"

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTimer;

namespace pendrel {
class TFlickerFreePaintBox;
namespace platform {
class TCanvas;
}

// The number of curve kinds and the lists the dialog draws.
inline constexpr int kOrbCurveKinds = 6;
inline constexpr int kOrbCurveLists = 5;
// The kinds drawn in grey beside the chosen one (kind 5 is compared with 0-3).
std::array<int, 4> OrbComparisonKinds(int kind);

}  // namespace pendrel

class TDD_OrbisFigure : public TAjustXYForm {
  Q_OBJECT

 public:
  explicit TDD_OrbisFigure(QWidget* parent = nullptr);
  ~TDD_OrbisFigure() override;

  // The chosen kind (the list's row, 0 when none is chosen) and the
  // coefficient the curves are computed with.
  int ChosenKind() const;
  // Lists 0 (the chosen kind) to 4 (the comparison kinds): 201 samples each
  // for the distances -10 to 10 degrees in tenths, on an orb of 10.
  void ComputeOrbCurves();
  const pendrel::TQoraDoubleList& Curve(int list) const {
    return curves_[static_cast<std::size_t>(list)];
  }
  // The coefficient's controls are on only for the kinds that use it.
  void UpdateCoefficientControls();
  // The picture of the paint box on `canvas` of the given size.
  void PaintCurves(pendrel::platform::TCanvas& canvas, int width, int height) const;
  // The zero-at-orb switch as it was when the dialog was made.
  bool ZeroAtOrbOnEntry() const { return zero_at_orb_on_entry_; }

  pendrel::TFlickerFreePaintBox* PaintBox1;
  QLabel* LabelKind;          // "Kind"
  QListWidget* ListBoxKind;   // the six kinds
  QLabel* LabelCoof;          // "Sigmoid Coof="
  QDoubleSpinBox* EditCoof;   // 1 to 10, two decimals
  QPushButton* BitBtnCoofOk;  // "OK" beside the coefficient
  QCheckBox* CheckBoxZero;    // "Strength(Orb)=0"
  QPushButton* BitBtnOk;
  QPushButton* BitBtnCancel;
  QTimer* Timer1;

 private:
  void ApplySwitchAndRedraw();

  std::array<pendrel::TQoraDoubleList, pendrel::kOrbCurveLists> curves_;
  bool zero_at_orb_on_entry_ = true;
};

namespace pendrel {

// The dialog beside the mouse cursor in the main window's font, modally: on
// OK the three orb-curve settings take its values and the answer is true;
// otherwise the zero-at-orb switch gets its value from before the dialog
// back and the other two are untouched.
bool ShowAspectStrengthDialog();

// Publishes the dialog to the main window, the program options and the
// event editors through the shell's hooks.
void RegisterAspectStrengthDialog();

}  // namespace pendrel
