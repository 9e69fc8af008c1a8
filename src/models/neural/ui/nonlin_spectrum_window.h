#pragma once
// The non-linear spectrum of a trained net, TWWPD_NN_NonLinSpectr: the
// workspace groups the net's inputs by the period each carries, hands the
// window one record per period with the net's sensitivity to each of those
// inputs, and the window plots the root mean square of every record against
// its period. Dragging across the plot zooms into a range of periods; the
// reset button shows every period again. The window is not modal and frees
// itself, with its records, when closed.
//
//   auto* w = new TWWPD_NN_NonLinSpectr;
//   w->Records.push_back(std::make_unique<TNonLinSpectrInfo>(30.0));
//   ... values added, CalcRMS of each, RangeMin / RangeMax set ...
//   w->BuildSpectrumCurve();
//   w->show();
#include <QFrame>
#include <cstdint>

#include "foundation/lists/xy_series_list.h"
#include "foundation/math/rect.h"
#include "models/neural/backtest/net_inspection.h"
#include "platform/canvas.h"
#include "platform/forms.h"

class QLabel;
class QSpinBox;
class QToolButton;

namespace pendrel {
class TBTPaintBox;
}

class TWWPD_NN_NonLinSpectr : public TForm {
  Q_OBJECT

 public:
  // The drag start's x while no drag runs.
  static constexpr std::int32_t kNoDrag = -10000;

  explicit TWWPD_NN_NonLinSpectr(QWidget* parent = nullptr);

  // The curve from the records with the "Smooth Factor" of SpinEdit1.
  void BuildSpectrumCurve();
  void Paint(pendrel::platform::TCanvas& canvas, int width, int height);
  void PaintBox1MouseDown(int x, int y);
  // `held`: whether the left or right button is held (none ends a drag).
  void PaintBox1MouseMove(bool held, int x, int y);
  void PaintBox1MouseUp(int x, int y);
  // The range of every period of the curve.
  void SpeedButton1Click();

  // In the order the workspace made them; owned.
  pendrel::TNonLinSpectrRecords Records;
  pendrel::TQoraDoubleAndDoubleList Curve;
  // The periods shown, in days.
  double RangeMin = 0;
  double RangeMax = 0;
  // Where the last painting put the period axis: its left and right edges
  // map the mouse onto RangeMin..RangeMax.
  pendrel::TRect PlotRect{};
  pendrel::TPoint DragStart{kNoDrag, 0};
  pendrel::TPoint DragEnd{};

  pendrel::TBTPaintBox* PaintBox1;
  QFrame* Panel1;
  QLabel* Panel2;  // period at the mouse
  QLabel* Label1;
  QSpinBox* SpinEdit1;  // "Smooth Factor"
  QToolButton* SpeedButton1;

 private:
  void BuildPaintBox();
  void BuildBottomPanel();
  double PeriodAtX(int x) const;
};
