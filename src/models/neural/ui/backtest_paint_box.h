#pragma once
// A paint box of the back-testing windows: it paints through a canvas
// handler and hands its mouse presses, moves and releases to handlers, in
// its own coordinates.
#include <QMouseEvent>
#include <QPaintEvent>
#include <QWidget>
#include <functional>

#include "platform/canvas.h"

namespace pendrel {

class TBTPaintBox : public QWidget {
 public:
  explicit TBTPaintBox(QWidget* parent = nullptr) : QWidget(parent) { setMouseTracking(true); }

  std::function<void(platform::TCanvas& canvas, int width, int height)> OnPaint;
  // `buttons`: the buttons held (a move with none ends a drag).
  std::function<void(Qt::MouseButtons buttons, int x, int y)> OnMouseDown, OnMouseMove, OnMouseUp;

 protected:
  void paintEvent(QPaintEvent*) override {
    platform::TCanvas canvas(this);
    if (OnPaint) OnPaint(canvas, width(), height());
  }
  void mousePressEvent(QMouseEvent* e) override { Hand(OnMouseDown, e); }
  void mouseMoveEvent(QMouseEvent* e) override { Hand(OnMouseMove, e); }
  void mouseReleaseEvent(QMouseEvent* e) override { Hand(OnMouseUp, e); }

 private:
  static void Hand(const std::function<void(Qt::MouseButtons, int, int)>& handler, QMouseEvent* e) {
    if (handler)
      handler(e->buttons(), static_cast<int>(e->position().x()),
              static_cast<int>(e->position().y()));
  }
};

}  // namespace pendrel
