/*
 * Paints a swatch in one of two ways. A rectangle is a brush-filled box whose border QFrame draws,
 * while the other two kinds are drawn wholly in paintEvent with pen and brush. The setters only
 * store state and schedule a repaint.
 */
#include "platform/shape.h"

#include <QPainter>

TShape::TShape(QWidget* parent) : QFrame(parent) {
  setFrameShape(QFrame::Box);
}

void TShape::SetBrushColor(pendrel::platform::TColor color) {
  if (color == brush_color_) return;
  brush_color_ = color;
  update();
}

void TShape::SetShapeKind(Kind kind) {
  kind_ = kind;
  setFrameShape(kind == Kind::Rectangle ? QFrame::Box : QFrame::NoFrame);
  update();
}

void TShape::SetPenColor(pendrel::platform::TColor color) {
  if (color == pen_color_) return;
  pen_color_ = color;
  update();
}

void TShape::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (kind_ != Kind::Rectangle) {
    painter.setPen(pendrel::platform::ToQColor(pen_color_));
    painter.setBrush(pendrel::platform::ToQColor(brush_color_));
    // The outline falls one pixel beyond a QRect's right and bottom edges: a 16x16 widget needs a
    // 15x15 rectangle.
    const QRect r = rect().adjusted(0, 0, -1, -1);
    if (kind_ == Kind::Circle)
      painter.drawEllipse(r);
    else
      painter.drawRoundedRect(r, r.width() / 4.0, r.height() / 4.0);
    return;
  }
  painter.fillRect(contentsRect(), pendrel::platform::ToQColor(brush_color_));
  // Ended first, because QFrame::paintEvent opens its own painter on this widget.
  painter.end();
  QFrame::paintEvent(event);
}
