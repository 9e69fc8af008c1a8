#include "foundation/ui/flicker_free_paint_box.h"

#include <QImage>
#include <QPainter>

namespace pendrel {

TFlickerFreePaintBox::TFlickerFreePaintBox(QWidget* parent) : QWidget(parent) {
  resize(100, 100);
  setFocusPolicy(Qt::NoFocus);
  // The picture covers every pixel: nothing is erased under it.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAutoFillBackground(false);
}

void TFlickerFreePaintBox::paintEvent(QPaintEvent*) {
  if (!OnPaint || width() <= 0 || height() <= 0) return;
  QImage picture(size(), QImage::Format_RGB32);
  picture.fill(platform::ToQColor(Color));
  {
    platform::TCanvas canvas(&picture);
    canvas.font = Font;
    OnPaint(this, canvas);
  }
  QPainter(this).drawImage(0, 0, picture);
}

}  // namespace pendrel
