#include "foundation/ui/flicker_free_paint_box.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace pendrel {

TFlickerFreePaintBox::TFlickerFreePaintBox(QWidget* parent) : QWidget(parent) {
  resize(100, 100);
  setFocusPolicy(Qt::NoFocus);
  // The picture covers every pixel: nothing is erased under it.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAutoFillBackground(false);
}

void TFlickerFreePaintBox::UpdateOverlay(const QRegion& changed) {
  const QRegion inside = changed.intersected(rect());
  if (inside.isEmpty()) return;
  overlay_ += inside;
  update(inside);
}

void TFlickerFreePaintBox::UpdateBand(const QRegion& changed) {
  const QRegion inside = changed.intersected(rect());
  if (inside.isEmpty()) return;
  band_ += inside;
  update(inside);
}

// With a handler the event is handed on and stays taken; without one it
// is left for the parent.
void TFlickerFreePaintBox::HandOn(const TFFMouseEvent& handler, QMouseEvent* event) {
  if (!handler) {
    event->ignore();
    return;
  }
  const QPoint at = event->position().toPoint();
  handler(this, TBoxMouse{at.x(), at.y(), event->button(), event->buttons(), event->modifiers()});
}

void TFlickerFreePaintBox::mousePressEvent(QMouseEvent* event) {
  HandOn(OnMouseDown, event);
}

void TFlickerFreePaintBox::mouseMoveEvent(QMouseEvent* event) {
  HandOn(OnMouseMove, event);
}

void TFlickerFreePaintBox::mouseReleaseEvent(QMouseEvent* event) {
  HandOn(OnMouseUp, event);
}

void TFlickerFreePaintBox::mouseDoubleClickEvent(QMouseEvent* event) {
  // Not QWidget's, which would hand the second press on as a press.
  HandOn(OnDblClick, event);
}

void TFlickerFreePaintBox::wheelEvent(QWheelEvent* event) {
  if (OnMouseWheel)
    OnMouseWheel(this, *event);
  else
    event->ignore();
}

void TFlickerFreePaintBox::paintEvent(QPaintEvent* event) {
  const QRegion band = band_;
  const QRegion asked = overlay_ + band;
  overlay_ = band_ = QRegion();
  if (!OnPaint || width() <= 0 || height() <= 0) return;
  // Only a paint within what UpdateOverlay and UpdateBand asked for may use
  // the kept picture: an update() or an exposed part in between widens the
  // region beyond it, and the picture is painted anew.
  const bool from_kept = OnOverlay && !kept_.isNull() && kept_.size() == size() &&
                         !asked.isEmpty() && event->region().subtracted(asked).isEmpty();
  if (from_kept) {
    const QRegion redraw = band.intersected(event->region());
    if (!redraw.isEmpty()) {
      QPainter painter(&kept_);
      // As on a canvas of its own picture.
      painter.setRenderHint(QPainter::Antialiasing, false);
      painter.setRenderHint(QPainter::TextAntialiasing, true);
      painter.setClipRegion(redraw);
      painter.fillRect(redraw.boundingRect(), platform::ToQColor(Color));
      platform::TCanvas canvas(painter);
      canvas.font = Font;
      painting_band_ = redraw.boundingRect();
      OnPaint(this, canvas);
      painting_band_ = QRect();
    }
    QPainter screen(this);
    PaintOverlayBands(
        kept_, event->region(), [&](platform::TCanvas& canvas) { OnOverlay(this, canvas); },
        screen);
    return;
  }
  QImage picture(size(), QImage::Format_RGB32);
  picture.fill(platform::ToQColor(Color));
  {
    platform::TCanvas canvas(&picture);
    canvas.font = Font;
    OnPaint(this, canvas);
  }
  if (OnOverlay) {
    kept_ = picture;
    // The copy keeps the picture apart from the overlay's pixels.
    kept_.detach();
    platform::TCanvas canvas(&picture);
    canvas.font = Font;
    OnOverlay(this, canvas);
  } else {
    kept_ = QImage();
  }
  QPainter(this).drawImage(0, 0, picture);
}

namespace {

// The band of a picture as a picture of its own. The bands of a pointer
// move are a pixel or two wide and a screen high: a 32-bit picture's rows
// are copied pixel by pixel here rather than by a library call per row.
QImage BandOf(const QImage& picture, const QRect& band) {
  if (picture.depth() != 32 || band.width() > 8) return picture.copy(band);
  QImage part(band.size(), picture.format());
  if (part.isNull()) return picture.copy(band);
  part.setDevicePixelRatio(picture.devicePixelRatio());
  const int width = band.width();
  const qsizetype from_stride = picture.bytesPerLine(), to_stride = part.bytesPerLine();
  const uchar* from = picture.constBits() + band.top() * from_stride + band.left() * 4;
  uchar* to = part.bits();
  for (int y = 0; y < band.height(); ++y, from += from_stride, to += to_stride) {
    const auto* source = reinterpret_cast<const QRgb*>(from);
    auto* target = reinterpret_cast<QRgb*>(to);
    for (int x = 0; x < width; ++x) target[x] = source[x];
  }
  return part;
}

}  // namespace

void PaintOverlayBands(const QImage& picture, const QRegion& region,
                       const std::function<void(platform::TCanvas& canvas)>& overlay,
                       QPainter& target) {
  for (const QRect& band : region.intersected(picture.rect())) {
    QImage part = BandOf(picture, band);
    {
      QPainter painter(&part);
      painter.translate(-band.topLeft());
      platform::TCanvas canvas(painter);
      overlay(canvas);
    }
    target.drawImage(band.topLeft(), part);
  }
}

}  // namespace pendrel
