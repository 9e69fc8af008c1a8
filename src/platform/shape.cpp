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

void TShape::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(contentsRect(), pendrel::platform::ToQColor(brush_color_));
  painter.end();
  QFrame::paintEvent(event);
}
