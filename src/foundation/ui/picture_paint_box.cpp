/*
 * Shows an off-screen picture that its owner paints through OnPaint. Render fills the picture,
 * paintEvent copies it to the screen, and two flags decide between them: stale_ asks for a fresh
 * render, and repaint_only_ lets one paint event show the picture as it stands after
 * DrawOnPicture.
 */
#include "foundation/ui/picture_paint_box.h"

#include <QMouseEvent>
#include <QPainter>

namespace pendrel {

TPicturePaintBox::TPicturePaintBox(QWidget* parent) : QWidget(parent) {
  // paintEvent covers the whole box, so Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
}

void TPicturePaintBox::Render() {
  // A box without area still gets a picture of 1 by 1, so the canvas has something to draw on.
  const QSize size = this->size().expandedTo(QSize(1, 1));
  if (picture_.size() != size) picture_ = QImage(size, QImage::Format_RGB32);
  picture_.fill(platform::ToQColor(Color));
  if (OnPaint) {
    platform::TCanvas canvas(&picture_);
    OnPaint(canvas, {0, 0, size.width(), size.height()});
  }
  stale_ = false;
}

QImage TPicturePaintBox::Picture() {
  if (stale_ || picture_.size() != size().expandedTo(QSize(1, 1))) Render();
  return picture_;
}

void TPicturePaintBox::Invalidate() {
  stale_ = true;
  QWidget::update();
}

void TPicturePaintBox::DrawOnPicture(const std::function<void(platform::TCanvas&)>& draw) {
  // Anything drawn on a stale picture would be lost in the next render.
  if (stale_ || picture_.isNull()) return;
  {
    platform::TCanvas canvas(&picture_);
    draw(canvas);
  }
  // Shown as it is: the owner's picture is not painted again.
  repaint_only_ = true;
  QWidget::update();
}

void TPicturePaintBox::paintEvent(QPaintEvent*) {
  // An ordinary paint event renders again; stale_ set by Invalidate or a resize outlasts
  // repaint_only_.
  if (!repaint_only_) stale_ = true;
  repaint_only_ = false;
  if (stale_ || picture_.size() != size()) Render();
  QPainter painter(this);
  painter.drawImage(0, 0, picture_);
}

void TPicturePaintBox::resizeEvent(QResizeEvent* event) {
  stale_ = true;
  QWidget::resizeEvent(event);
}

void TPicturePaintBox::mousePressEvent(QMouseEvent* event) {
  if (OnMouseDown) OnMouseDown(event->button(), event->pos().x(), event->pos().y());
}

void TPicturePaintBox::mouseMoveEvent(QMouseEvent* event) {
  if (OnMouseMove) OnMouseMove(event->button(), event->pos().x(), event->pos().y());
}

void TPicturePaintBox::mouseReleaseEvent(QMouseEvent* event) {
  if (OnMouseUp) OnMouseUp(event->button(), event->pos().x(), event->pos().y());
}

}  // namespace pendrel
