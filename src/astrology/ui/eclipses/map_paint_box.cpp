/*
 * Forwards painting and left-button mouse events to optional callbacks, and places the box inside
 * an area to suit a map's view.
 */
#include "astrology/ui/eclipses/map_paint_box.h"

#include <QMouseEvent>

#include "astrology/eclipses/world_map.h"
#include "platform/canvas.h"
#include "platform/device_caps.h"

using namespace pendrel;

TMapPaintBox::TMapPaintBox(QWidget* parent) : QWidget(parent) {
  setCursor(Qt::CrossCursor);
  // Moves are reported with no button held too, so a drag handler must keep its own state.
  setMouseTracking(true);
  // Qt does not clear the background first, so OnPaint has to cover the whole box.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TMapPaintBox::paintEvent(QPaintEvent*) {
  platform::TCanvas canvas(this);
  if (OnPaint) OnPaint(canvas);
}

void TMapPaintBox::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && OnMouseDown)
    OnMouseDown(event->position().toPoint().x(), event->position().toPoint().y());
}

void TMapPaintBox::mouseMoveEvent(QMouseEvent* event) {
  if (OnMouseMove) OnMouseMove(event->position().toPoint().x(), event->position().toPoint().y());
}

void TMapPaintBox::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && OnMouseUp)
    OnMouseUp(event->position().toPoint().x(), event->position().toPoint().y());
}

void LayoutMapIn(QWidget& area, TMapPaintBox& box, const TMapFile& map) {
  using Cap = platform::TCanvas::DeviceCap;
  const double q = PixelAspect(platform::DeviceCapsOf(box, Cap::AspectX),
                               platform::DeviceCapsOf(box, Cap::AspectY));
  const TRect r = pendrel::LayoutMap(area.width(), area.height(), q, map);
  // The rectangle is relative to area's origin, so box must be its direct child.
  box.setGeometry(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
  // An unchanged geometry triggers no repaint, though the map's view may differ.
  box.update();
}
