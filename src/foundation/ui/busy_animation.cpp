/*
 * Steps a frame counter from a timer and asks for a repaint at each step. The paint handler works
 * out the whole picture from that counter and the widget's current size, so no other drawing state
 * is kept between frames.
 */
#include "foundation/ui/busy_animation.h"

#include <QPainter>
#include <QTimer>
#include <cmath>
#include <numbers>

#include "platform/canvas.h"

namespace pendrel {

namespace {

// With 12 frames, one flight takes 12 * 60 = 720 ms.
constexpr int kFrameMs = 60;
constexpr platform::TColor kFolderColour = 0x4AC8F0;  // $BBGGRR, a folder's yellow

void DrawFolder(platform::TCanvas& canvas, int x, int y) {
  canvas.pen = platform::TPen{platform::clBlack, 1};
  canvas.brush = platform::TBrush{kFolderColour, platform::BrushStyle::Solid};
  canvas.Rectangle(x, y - 3, x + 9, y + 1);
  canvas.Rectangle(x, y, x + 22, y + 16);
}

}  // namespace

TBusyAnimation::TBusyAnimation(QWidget* parent) : QWidget(parent), timer_(new QTimer(this)) {
  timer_->setInterval(kFrameMs);
  connect(timer_, &QTimer::timeout, this, [this] { Advance(); });
}

void TBusyAnimation::Start() {
  frame_ = 0;
  timer_->start();
  update();
}

void TBusyAnimation::Stop() {
  timer_->stop();
}

bool TBusyAnimation::Active() const {
  return timer_->isActive();
}

void TBusyAnimation::Advance() {
  frame_ = (frame_ + 1) % kFrames;
  update();
}

void TBusyAnimation::paintEvent(QPaintEvent*) {
  platform::TCanvas canvas(this);
  const int w = width(), h = height();
  const int base = h - 18;
  DrawFolder(canvas, 2, base);
  DrawFolder(canvas, w - 24, base);
  // The sheet rises out of the left folder and drops into the right one.
  const double f = static_cast<double>(frame_) / (kFrames - 1);
  const int from = 8, to = w - 18;
  const int x = from + static_cast<int>(std::lround(f * (to - from)));
  // Half a sine wave gives the arc. At 96 by 40 base is 22: frame 0 puts the sheet at x 8, y 18;
  // frame 5 lifts it by 14 to y 4; frame 11 lands it at x 78, y 18.
  const int y =
      base - 4 - static_cast<int>(std::lround(std::sin(f * std::numbers::pi) * (base - 8)));
  canvas.pen = platform::TPen{platform::clBlack, 1};
  canvas.brush = platform::TBrush{platform::clWhite, platform::BrushStyle::Solid};
  // Drawn after the folders, so the sheet covers them where they overlap.
  canvas.Rectangle(x, y, x + 10, y + 12);
  canvas.MoveTo(x + 2, y + 4);
  canvas.LineTo(x + 8, y + 4);
  canvas.MoveTo(x + 2, y + 7);
  canvas.LineTo(x + 8, y + 7);
}

}  // namespace pendrel
