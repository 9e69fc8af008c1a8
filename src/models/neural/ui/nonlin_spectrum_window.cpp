/*
 * Draws a curve of sensitivity against period and lets the mouse pick the range of periods shown.
 * The paint box callbacks forward to the handlers here, which change state and then ask for a
 * repaint instead of drawing themselves. Paint stores the axis rectangle in PlotRect, and the
 * mouse handlers use it to turn pixels into periods, so their results belong to the last painting.
 * Zoom and reset touch only RangeMin and RangeMax, while the smoothing box rebuilds Curve from
 * Records.
 */
#include "models/neural/ui/nonlin_spectrum_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/drawing/value_axes.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/short_string.h"
#include "models/neural/ui/backtest_paint_box.h"
#include "platform/text_codec_qt.h"
#include "price/ui/form_parts.h"

using namespace pendrel;

TWWPD_NN_NonLinSpectr::TWWPD_NN_NonLinSpectr(QWidget* parent)
    : TForm(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
  setObjectName("WWPD_NN_NonLinSpectr");
  setWindowTitle("NonLinear Spectrum");
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  BuildPaintBox();
  BuildBottomPanel();
  layout->addWidget(PaintBox1, 1);
  layout->addWidget(Panel1);
  resize(560, 380);
}

void TWWPD_NN_NonLinSpectr::BuildPaintBox() {
  PaintBox1 = Named(new TBTPaintBox(this), "PaintBox1");
  PaintBox1->setCursor(Qt::CrossCursor);
  PaintBox1->OnPaint = [this](platform::TCanvas& canvas, int w, int h) { Paint(canvas, w, h); };
  PaintBox1->OnMouseDown = [this](Qt::MouseButtons, int x, int y) { PaintBox1MouseDown(x, y); };
  PaintBox1->OnMouseMove = [this](Qt::MouseButtons buttons, int x, int y) {
    PaintBox1MouseMove((buttons & (Qt::LeftButton | Qt::RightButton)) != 0, x, y);
  };
  PaintBox1->OnMouseUp = [this](Qt::MouseButtons, int x, int y) { PaintBox1MouseUp(x, y); };
}

void TWWPD_NN_NonLinSpectr::BuildBottomPanel() {
  Panel1 = Named(new QFrame(this), "Panel1");
  auto* row = new QHBoxLayout(Panel1);
  row->setContentsMargins(4, 2, 4, 2);
  Panel2 = Named(new QLabel("...", Panel1), "Panel2");
  Panel2->setFrameShape(QFrame::Panel);
  Panel2->setFrameShadow(QFrame::Sunken);
  Panel2->setMinimumWidth(160);
  Label1 = Named(new QLabel("Smooth Factor", Panel1), "Label1");
  SpinEdit1 = NamedSpin(Panel1, "SpinEdit1", 0, 100, 0);
  SpeedButton1 = Named(new QToolButton(Panel1), "SpeedButton1");
  SpeedButton1->setText("Reset");
  SpeedButton1->setToolTip("Show every period");
  row->addWidget(Panel2);
  row->addStretch(1);
  row->addWidget(Label1);
  row->addWidget(SpinEdit1);
  row->addWidget(SpeedButton1);
  // The range is left alone here, so a zoom survives a change of smoothing.
  connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] {
    BuildSpectrumCurve();
    PaintBox1->update();
  });
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
}

void TWWPD_NN_NonLinSpectr::BuildSpectrumCurve() {
  // The qualified name selects the free function; unqualified, the member would hide it.
  pendrel::BuildSpectrumCurve(Records, SpinEdit1->value(), Curve);
}

void TWWPD_NN_NonLinSpectr::Paint(platform::TCanvas& canvas, int width, int height) {
  const TRect client{0, 0, width, height};
  canvas.brush = {platform::clWhite, platform::BrushStyle::Solid};
  canvas.FillRect(0, 0, width, height);
  const TPeriodAxisUnits axis = PeriodAxisUnits(RangeMin, RangeMax);
  canvas.pen = {platform::clRed, 1, platform::PenStyle::Solid, platform::PenMode::Copy};
  // Curve and axis share the horizontal limits 3 and 98 percent, which keeps each point above its
  // period on the axis.
  Curve.DrawXY(canvas, PercentRect(client, 3, 98, 2, 65), RangeMin, RangeMax);
  const TRect axis_rect = PercentRect(client, 3, 98, 65, 97);
  canvas.pen = {platform::clBlack, 1, platform::PenStyle::Solid, platform::PenMode::Copy};
  DrawValueAxisVertical(canvas, axis_rect, axis.Units, axis.Min, axis.Max, 0);
  PlotRect = axis_rect;
  if (DragStart.X != kNoDrag) {
    // The rubber band of the running drag, inverted over the finished plot.
    canvas.pen = {platform::clBlack, 1, platform::PenStyle::Dot, platform::PenMode::Xor};
    canvas.brush.style = platform::BrushStyle::Clear;
    // A drag may run left or up, so the corners are sorted: from (200, 50) to (120, 90) gives 120,
    // 50, 201, 91. The added 1 keeps the box from being empty when the mouse has not moved.
    canvas.Rectangle(std::min(DragStart.X, DragEnd.X), std::min(DragStart.Y, DragEnd.Y),
                     std::max(DragStart.X, DragEnd.X) + 1, std::max(DragStart.Y, DragEnd.Y) + 1);
  }
}

double TWWPD_NN_NonLinSpectr::PeriodAtX(int x) const {
  return ValueAtPixel(PlotRect.Left, PlotRect.Right, RangeMin, RangeMax, x);
}

void TWWPD_NN_NonLinSpectr::PaintBox1MouseDown(int x, int y) {
  DragStart = DragEnd = {x, y};
}

void TWWPD_NN_NonLinSpectr::PaintBox1MouseMove(bool held, int x, int y) {
  Panel2->setText(platform::ToQt(TrimShort(PeriodToStr(0, PeriodAtX(x)))));
  if (!held) {
    DragStart.X = kNoDrag;
    return;
  }
  // A button held without a recorded press in this box starts no drag.
  if (DragStart.X == kNoDrag) return;
  DragEnd = {x, y};
  PaintBox1->update();
}

void TWWPD_NN_NonLinSpectr::PaintBox1MouseUp(int x, int y) {
  if (DragStart.X != kNoDrag) {
    // A click that did not move keeps the range: zooming to a single
    // period would leave nothing to see.
    const auto range =
        ZoomRangeOfDrag(PlotRect.Left, PlotRect.Right, RangeMin, RangeMax, DragStart.X, x);
    if (range) {
      RangeMin = range->first;
      RangeMax = range->second;
    }
  }
  DragEnd = {x, y};
  // Cleared before the repaint is requested, so that the next painting leaves out the rubber band.
  DragStart.X = kNoDrag;
  PaintBox1->update();
}

void TWWPD_NN_NonLinSpectr::SpeedButton1Click() {
  // Without a point there is no range to show: the extremes of an empty
  // list are +-1e26 the wrong way round.
  if (Curve.Count() == 0) return;
  // The y extremes are only there because the call returns them; Paint passes the curve just an x
  // range.
  double min_y = 0, max_y = 0;
  Curve.MinMaxXY(RangeMin, RangeMax, min_y, max_y);
  PaintBox1->update();
}
