/*
 * Draws four diamond-shaped arrow buttons in one square widget and turns mouse presses and arrow
 * keys into click signals. ComputeLayout places the diamonds for painting and supplies the
 * half-width that ButtonAt uses for hit testing. Press records the button in button_down_ and
 * emits its signal once; until a release clears that field, further presses are ignored. Setters
 * and focus changes only schedule a repaint, and paintEvent draws from the current state.
 */
#include "figures/ui/rhombus_buttons.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <cmath>
#include <cstdlib>

namespace {

// Here a and b are half the diamond's width and height, and the shaft reaches three fifths of them
// to each side of the centre. With a = 22, c is 13 and the shaft is 26 long; the barbs start 24
// from the tail, because 24.7 is truncated, and measure 0.7 * 24 = 16.8.
void DrawArrow(QPainter& p, TEnhRombButtons::TEnhRombButtonPressed button, QPoint centre, int a,
               int b, const QColor& colour) {
  p.setPen(QPen(colour, 1));
  p.setBrush(colour);
  const int c = (3 * a) / 5;
  const int d = (3 * b) / 5;
  const int cx = centre.x();
  const int cy = centre.y();
  QPoint tail;
  QPoint tip;
  switch (button) {
    case TEnhRombButtons::erbUp:
      tail = {cx, cy + d}, tip = {cx, cy - d};
      break;
    case TEnhRombButtons::erbLeft:
      tail = {cx + c, cy}, tip = {cx - c, cy};
      break;
    case TEnhRombButtons::erbDown:
      tail = {cx, cy - d}, tip = {cx, cy + d};
      break;
    case TEnhRombButtons::erbRight:
      tail = {cx - c, cy}, tip = {cx + c, cy};
      break;
    case TEnhRombButtons::erbNone:
      return;
  }
  const QPoint head(tail.x() + static_cast<int>(std::trunc(0.95 * (tip.x() - tail.x()))),
                    tail.y() + static_cast<int>(std::trunc(0.95 * (tip.y() - tail.y()))));
  const double length = 0.7 * std::hypot(head.x() - tail.x(), head.y() - tail.y());
  // The angle points from the head back to the tail, so the two barbs open 30 degrees to either
  // side of the shaft.
  const double theta = std::atan2(tail.y() - head.y(), tail.x() - head.x());
  for (double phi : {theta + M_PI / 6, theta - M_PI / 6}) {
    p.drawLine(head, head + QPoint(static_cast<int>(std::trunc(length * std::cos(phi))),
                                   static_cast<int>(std::trunc(length * std::sin(phi)))));
  }
  p.drawLine(tail, tip);
}

}  // namespace

TEnhRombButtons::TEnhRombButtons(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::ClickFocus);
  resize(99, 99);
}

void TEnhRombButtons::SetDrawContur(bool value) {
  if (value == draw_contur_) return;
  draw_contur_ = value;
  update();
}

// A width of 99 allows 2 to 16. The lower bound is applied last, so it wins in a widget narrower
// than 12.
void TEnhRombButtons::SetButtonSpace(int value) {
  button_space_ = std::max(2, std::min(value, width() / 6));
  update();
}

void TEnhRombButtons::SetFullPression(bool value) {
  if (value == full_pression_) return;
  full_pression_ = value;
  update();
}

void TEnhRombButtons::SetWithArrows(bool value) {
  if (value == with_arrows_) return;
  with_arrows_ = value;
  update();
}

void TEnhRombButtons::SetButtonDown(TEnhRombButtonPressed value) {
  button_down_ = value;
  update();
}

// Without the tab stop a click still gives focus, so the arrow keys keep working after one.
void TEnhRombButtons::SetTabStop(bool value) {
  setFocusPolicy(value ? Qt::StrongFocus : Qt::ClickFocus);
}

// Each corner is the top left of a diamond's bounding box, 2a wide and 2b high. At 99 by 99 with a
// space of 2, a and b are 22, Up starts at (24, 0) and Down at (24, 49). A larger space shrinks
// the diamonds but keeps their outer points in place: Right still ends at x = 93, so the gaps open
// towards the middle.
TEnhRombButtons::Layout TEnhRombButtons::ComputeLayout() const {
  const int w = width();
  const int h = height();
  const int s = button_space_;
  Layout l{};
  l.a = w / 4 - s;
  l.b = h / 4 - s;
  l.corner[erbUp] = {w / 4 + s - 2, 0};
  l.corner[erbLeft] = {0, h / 4 + s - 2};
  l.corner[erbDown] = {w / 4 + s - 2, h / 2 + 2 * (s - 2)};
  l.corner[erbRight] = {w / 2 + 2 * (s - 2), h / 4 + s - 2};
  return l;
}

TEnhRombButtons::TEnhRombButtonPressed TEnhRombButtons::ButtonAt(QPoint point) const {
  const Layout l = ComputeLayout();
  const int x = point.x();
  const int y = point.y();
  const int s = button_space_;
  const int hw = width() / 2;
  const int hh = height() / 2;
  const int dx = std::abs(hw - x);
  // Rules out the gaps along both diagonals. At 99 wide with a space of 2 these are the points
  // where y is less than 4 from x, or x + y lies between 93 and 103. The second test uses the
  // width alone and relies on the square shape that resizeEvent keeps.
  if ((x - 2 * s < y && y < x + 2 * s) || (hw + 2 * l.a - x < y && y < 3 * hw - 2 * l.a - x)) {
    return erbNone;
  }
  const TEnhRombButtonPressed side = x < hw ? erbLeft : erbRight;
  // The diagonals split what is left into top, sides and bottom, and the second comparison cuts
  // off the outer corners. At 99 by 99, (49, 20) has dx 0 and is Up; (20, 49) has dx 29 and is
  // Left. Points exactly on a diagonal have already returned above.
  if (y < hh - dx) return dx < y ? erbUp : erbNone;
  if (hh - dx < y && y < hh + dx) return (dx < y && y < height() - dx) ? side : erbNone;
  return y < height() - dx ? erbDown : erbNone;
}

void TEnhRombButtons::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const Layout l = ComputeLayout();
  const QPalette& pal = palette();
  auto draw = [&](TEnhRombButtonPressed button, bool pressed) {
    const QPoint c = l.corner[button];
    const int a = l.a;
    const int b = l.b;
    const QPoint top(c.x() + a, c.y());
    const QPoint left(c.x(), c.y() + b);
    const QPoint bottom(c.x() + a, c.y() + 2 * b);
    const QPoint right(c.x() + 2 * a, c.y() + b);
    if (with_arrows_) {
      const QPoint centre(c.x() + a, c.y() + b);
      DrawArrow(p, button, centre, a, b, pal.color(QPalette::Button));
      DrawArrow(p, button, centre, a, b, pressed ? QColor(255, 0, 0) : QColor(Qt::black));
    }
    p.setBrush(Qt::NoBrush);
    // A pressed button gets the thinner edge unless full_pression_ is set; swapping the light and
    // dark edges below makes it look sunken.
    const int pen = pressed && !full_pression_ ? 1 : 2;
    const QColor light = pal.color(QPalette::Light);
    const QColor dark = pal.color(QPalette::Dark);
    p.setPen(QPen(pressed ? dark : light, pen));
    p.drawPolyline(QPolygon({top, left, bottom}));
    p.setPen(QPen(pressed ? light : dark, pen));
    p.drawPolyline(QPolygon({top, right, bottom}));
    if (draw_contur_) {
      p.setPen(QPen(Qt::black, 1));
      p.drawPolygon(
          QPolygon({QPoint(c.x() + a, c.y() - 1), QPoint(c.x() - 1, c.y() + b),
                    QPoint(c.x() + a, c.y() + 2 * b + 1), QPoint(c.x() + 2 * a + 1, c.y() + b)}));
    }
  };
  for (auto button : {erbUp, erbLeft, erbDown, erbRight}) draw(button, false);
  // Drawn after the four raised buttons, so the pressed look covers the raised one of the same
  // button.
  if (button_down_ != erbNone) draw(button_down_, true);
  if (signal_focus_) {
    p.setPen(QPen(hasFocus() ? QColor(Qt::black) : pal.color(QPalette::Button), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(QPolygon({QPoint(0, 0), QPoint(width() - 3, 0), QPoint(width() - 3, height() - 3),
                            QPoint(0, height() - 3)}));
  }
}

void TEnhRombButtons::Press(TEnhRombButtonPressed button) {
  // Set before the signal goes out, so a slot that runs an event loop cannot be entered again by
  // another press while the button is still down.
  SetButtonDown(button);
  switch (button) {
    case erbUp:
      emit OnUpClick();
      break;
    case erbLeft:
      emit OnLeftClick();
      break;
    case erbDown:
      emit OnDownClick();
      break;
    case erbRight:
      emit OnRightClick();
      break;
    case erbNone:
      break;
  }
}

void TEnhRombButtons::mousePressEvent(QMouseEvent* event) {
  QWidget::mousePressEvent(event);
  setFocus(Qt::MouseFocusReason);
  if (button_down_ != erbNone) return;
  const TEnhRombButtonPressed button = ButtonAt(event->position().toPoint());
  if (button != erbNone) Press(button);
}

void TEnhRombButtons::mouseReleaseEvent(QMouseEvent* event) {
  // Clears the button wherever the pointer is by now, so dragging off it does not leave it stuck.
  if (button_down_ != erbNone) SetButtonDown(erbNone);
  QWidget::mouseReleaseEvent(event);
}

void TEnhRombButtons::keyPressEvent(QKeyEvent* event) {
  // While a key is held, its auto-repeat presses end here, so holding an arrow gives one click and
  // not a series.
  if (button_down_ == erbNone) {
    TEnhRombButtonPressed button = erbNone;
    switch (event->key()) {
      case Qt::Key_Left:
        button = erbLeft;
        break;
      case Qt::Key_Up:
        button = erbUp;
        break;
      case Qt::Key_Right:
        button = erbRight;
        break;
      case Qt::Key_Down:
        button = erbDown;
        break;
      default:
        break;
    }
    if (button != erbNone) {
      pressing_key_ = event->key();
      Press(button);
    }
  }
  QWidget::keyPressEvent(event);
}

void TEnhRombButtons::keyReleaseEvent(QKeyEvent* event) {
  // Only the real release of the key that pressed the button counts. Auto-repeat sends releases
  // too, and accepting them would let the next repeat click again. With Left held, tapping Up
  // changes nothing.
  if (!event->isAutoRepeat() && pressing_key_ != 0 && event->key() == pressing_key_) {
    pressing_key_ = 0;
    SetButtonDown(erbNone);
  }
  QWidget::keyReleaseEvent(event);
}

bool TEnhRombButtons::event(QEvent* event) {
  // The arrow keys belong to the control, not to a shortcut of its window.
  if (event->type() == QEvent::ShortcutOverride) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down) {
      // Accepting the override makes Qt deliver the key as an ordinary press, which reaches
      // keyPressEvent.
      event->accept();
      return true;
    }
  }
  return QWidget::event(event);
}

void TEnhRombButtons::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The height follows the width. The nested resize event finds both equal and stops there.
  if (height() != width()) resize(width(), width());
  if (button_space_ > width() / 6) button_space_ = width() / 6;
  // Comes after the upper limit so that 2 remains the minimum in a very small widget, as in
  // SetButtonSpace.
  if (button_space_ < 2) button_space_ = 2;
}

void TEnhRombButtons::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();
}

void TEnhRombButtons::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}
