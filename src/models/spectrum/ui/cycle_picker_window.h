#pragma once
// The Ruro Zuduv picker TWW_EdEv_PickCycle: the user drags between two
// consecutive tops (or bottoms, beginnings, half-way points) on the price
// chart, sees the cycle drawn over the history with its period, and on OK
// gets it back as a cycle event (models/spectrum/cycle_picker.h). The
// events model editor opens it through PickEasyCycle ('Create Cycle!').
#include <cstdint>

#include "foundation/math/rect.h"
#include "foundation/ui/base_forms.h"
#include "models/spectrum/cycle_picker.h"
#include "platform/canvas.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTimer;
class QWidget;
class TSpectrumPaintBox;

namespace pendrel {
class TFindDynamic;
}

class TWW_EdEv_PickCycle : public TQoraFontForm {
  Q_OBJECT

 public:
  static constexpr std::int32_t kNoDrag = -10000;
  static constexpr double kMinimumBars = 3;

  explicit TWW_EdEv_PickCycle(QWidget* parent = nullptr);

  // FormShow: the whole history in both views, the 'Time' view, 'Pick up
  // Top', no drag.
  void ShowWholeHistory();
  bool BarView() const;
  // The cycle of a drag from pixel x1 to x2 (none when they are one).
  void SetCycleFromDrag(std::int32_t x1, std::int32_t x2);
  void PaintBox1MouseDown(Qt::MouseButton button, int x, int y);
  void PaintBox1MouseMove(Qt::MouseButton button, int x, int y);
  void PaintBox1MouseUp(Qt::MouseButton button, int x, int y);
  // View buttons: 0 wider, 1 narrower, 2 later, 3 earlier.
  void StepView(int button);
  void SpeedButton8Click();
  void Timer1Timer();
  void ClearCycle();
  // The text of Panel4 for the cycle ('Time': days, 'Bar': bars).
  std::string PeriodText() const;

  pendrel::TFindDynamic* Dynamic = nullptr;
  pendrel::TPickerView View;
  pendrel::TPickedCycle Cycle;
  std::int32_t DownX = kNoDrag, CurX = 0, DownY = 0, CurY = 0;
  bool Dragging = false;
  pendrel::TRect PaintRect{};

  TSpectrumPaintBox* FlickerFreePaintBox1;
  QLabel* Panel5;
  QPushButton* SpeedButton5;  // 'Draw Cycle'
  QPushButton* SpeedButton6;  // 'Zoom'
  QPushButton* SpeedButton1;  // 'Shift Cycle'
  QPushButton* SpeedButton8;
  QPushButton* SpeedButton7;
  QPushButton* SpeedButton9;
  QPushButton* SpeedButton10;
  QPushButton* SpeedButton11;
  QComboBox* ComboBoxViewTime;
  QLabel* Panel4;
  QLabel* Panel2;
  QComboBox* ComboBox1;  // 'Mouse Action'
  QCheckBox* CheckBox2;  // 'Cycles Top'
  QCheckBox* CheckBox1;  // 'Cycles Bottom'
  QCheckBox* CheckBox3;  // 'Cycles Beginning'
  QCheckBox* CheckBox4;  // 'Cycles Half Way'
  QPushButton* BitBtn1;  // OK
  QTimer* Timer1;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildToolStrip(QWidget* parent);
  void BuildViewGroup(QWidget* parent);
  void Paint(pendrel::platform::TCanvas& canvas, const pendrel::TRect& rect);
  void Repaint();
  double MomentAtX(std::int32_t x) const;
  // The whole history in the current view's unit, and its 3-bar minimum.
  double WholeStart() const;
  double WholeEnd() const;
  double MinimumSpan() const;
  void ApplyRange(double a, double b);
  void DrawFocus();
};

namespace pendrel {
// The picker with the main window's font on the table, modally; on OK the
// drawn cycle becomes `event` and true is returned; otherwise the event is
// left untouched. The window is freed in both cases. `a` and `b` are kept
// by the caller's convention and not used.
bool PickEasyCycle(TFindDynamic& table, std::int32_t a, std::int32_t b, TEventDef& event);
}  // namespace pendrel
