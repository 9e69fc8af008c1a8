#include "platform/window_placement.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <vector>

#include "platform/forms.h"

namespace pendrel::platform {
namespace {

// Remembers the window of ours that was active last, for dialogs opened while
// the desktop has the focus elsewhere (the window system's answer comes
// later than the user's click, or another program was active).
// Time the window system takes to answer a resize with the new frame.
constexpr int kFrameAnswerMs = 150;

class ActivationWatch : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    // The window the user pressed a button or key in last: a window manager
    // need not make a window that stays on top active when it is clicked,
    // and a dialog the press opens belongs to that window all the same.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)
      last_input = w->window();
    if (!w->isWindow()) return false;
    switch (event->type()) {
      case QEvent::WindowActivate:
        last_active = w;
        break;
      case QEvent::Show:
        // Placed on an estimated frame: checked again once the window
        // system framed it, and perhaps moved it while doing so.
        if (!Awaits(w)) awaiting_frame_.emplace_back(w);
        break;
      case QEvent::Move:
      case QEvent::Resize: {
        int delay = -1;
        // The first frame reported may be one the window manager passes
        // through while it reparents and places the window (its corner at
        // the screen's origin): acting on it would throw the window there.
        // The frame is read once the manager has settled.
        if (Awaits(w) && w->frameGeometry() != w->geometry()) {
          Forget(w);
          delay = kFrameAnswerMs;
        }
        // A window that grows itself (a layout filled in, a panel shown)
        // may push its frame off the screen. The window system reports the
        // frame of the new size a little later.
        if (event->type() == QEvent::Resize) {
          const auto* resize = static_cast<const QResizeEvent*>(event);
          const QSize old_size = resize->oldSize();
          if (old_size.isValid() && (resize->size().width() > old_size.width() ||
                                     resize->size().height() > old_size.height()))
            delay = kFrameAnswerMs;
        }
        if (delay >= 0 && w->isVisible()) {
          QPointer<QWidget> window(w);
          QTimer::singleShot(delay, w, [window] {
            if (window && window->isVisible()) KeepOnScreen(*window);
          });
        }
        break;
      }
      case QEvent::Hide:
        Forget(w);
        break;
      default:
        break;
    }
    return false;
  }
  QPointer<QWidget> last_active;
  QPointer<QWidget> last_input;

 private:
  bool Awaits(const QWidget* w) const {
    return std::any_of(awaiting_frame_.begin(), awaiting_frame_.end(),
                       [w](const QPointer<QWidget>& p) { return p == w; });
  }
  void Forget(const QWidget* w) {
    std::erase_if(awaiting_frame_,
                  [w](const QPointer<QWidget>& p) { return p.isNull() || p == w; });
  }
  std::vector<QPointer<QWidget>> awaiting_frame_;
};

ActivationWatch* Watch() {
  static QPointer<ActivationWatch> watch;
  if (watch.isNull() && qApp != nullptr) {
    watch = new ActivationWatch;
    watch->setParent(qApp);
    qApp->installEventFilter(watch);
  }
  return watch.data();
}

bool Framed(const QWidget& window) {
  if (window.windowFlags() & Qt::FramelessWindowHint) return false;
  // The offscreen and minimal platforms draw no frames.
  const QString platform = QGuiApplication::platformName();
  return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

// The frame the window has or, before the window system framed it, will
// have: a title bar of the style's height and thin borders. While the
// window system has not answered a resize yet, the frame it reports may not
// hold the new size: the estimate stands for it then.
QRect FrameOf(const QWidget& window) {
  const QRect frame = window.frameGeometry();
  if (!Framed(window)) return frame;
  if (frame != window.geometry() && frame.contains(window.geometry())) return frame;
  const int title = window.style()->pixelMetric(QStyle::PM_TitleBarHeight) + 6;
  constexpr int border = 4;
  return window.geometry().adjusted(-border, -title, border, border);
}

QScreen* ScreenOf(const QWidget& window) {
  if (QScreen* s = QGuiApplication::screenAt(window.frameGeometry().center())) return s;
  if (QScreen* s = window.screen()) return s;
  return QGuiApplication::primaryScreen();
}

bool StaysOnTop(const QWidget* w) {
  for (; w != nullptr; w = w->parentWidget()) {
    const QWidget* top = w->window();
    if (top->windowFlags() & Qt::WindowStaysOnTopHint) return true;
    if (const QWindow* handle = top->windowHandle()) {
      for (const QWindow* t = handle->transientParent(); t != nullptr; t = t->transientParent())
        if (t->flags() & Qt::WindowStaysOnTopHint) return true;
    }
    w = top;
  }
  return false;
}

bool AnyShownWindowStaysOnTop(const QWidget& besides) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != &besides && w->isVisible() && (w->windowFlags() & Qt::WindowStaysOnTopHint))
      return true;
  return false;
}

}  // namespace

QRect FitInside(const QRect& frame, const QRect& area) {
  if (!area.isValid()) return frame;
  QRect r = frame;
  r.setWidth(std::min(r.width(), area.width()));
  r.setHeight(std::min(r.height(), area.height()));
  r.moveLeft(std::clamp(r.left(), area.left(), area.right() + 1 - r.width()));
  r.moveTop(std::clamp(r.top(), area.top(), area.bottom() + 1 - r.height()));
  return r;
}

void KeepOnScreen(QWidget& window) {
  if (!window.isWindow()) return;
  if (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
    return;
  const QScreen* screen = ScreenOf(window);
  if (screen == nullptr) return;
  const QRect frame = FrameOf(window);
  const QRect fitted = FitInside(frame, screen->availableGeometry());
  if (fitted == frame) return;
  const QRect client = window.geometry();
  const int extra_w = frame.width() - client.width();
  const int extra_h = frame.height() - client.height();
  if (fitted.size() != frame.size())
    window.resize(fitted.width() - extra_w, fitted.height() - extra_h);
  // A top-level window is moved by its frame's corner.
  window.move(fitted.topLeft() + (window.pos() - frame.topLeft()));
}

QWidget* DialogOwner() {
  Watch();
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  if (ActivationWatch* watch = Watch(); watch && watch->last_input &&
                                        watch->last_input->isVisible() &&
                                        watch->last_input->windowType() != Qt::Popup)
    return watch->last_input;
  if (QWidget* active = QApplication::activeWindow()) return active;
  if (QWidget* focus = QApplication::focusWidget()) return focus->window();
  if (ActivationWatch* watch = Watch();
      watch && watch->last_active && watch->last_active->isVisible())
    return watch->last_active;
  // The newest of our windows that is shown.
  QWidget* newest = nullptr;
  for (const QPointer<TForm>& w : LiveWindows())
    if (w && w->isWindow() && w->isVisible()) newest = w;
  return newest;
}

void OwnDialog(QWidget& dialog, QWidget* owner) {
  Watch();
  if (!dialog.isWindow()) return;
  if (owner == nullptr) owner = DialogOwner();
  if (owner != nullptr) owner = owner->window();
  if (owner == &dialog) owner = nullptr;
  const bool modal = dialog.windowModality() != Qt::NonModal || dialog.isModal();
  const bool on_top =
      (owner != nullptr && StaysOnTop(owner)) || (modal && AnyShownWindowStaysOnTop(dialog));
  if (on_top && !(dialog.windowFlags() & Qt::WindowStaysOnTopHint) && !dialog.isVisible())
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  if (owner != nullptr && owner != dialog.parentWidget()) {
    // The native window is made now so that the window system learns whose
    // dialog this is before it maps it.
    dialog.winId();
    if (QWindow* handle = dialog.windowHandle()) {
      owner->winId();
      handle->setTransientParent(owner->windowHandle());
    }
  }
  if (owner != nullptr && !dialog.isVisible() && !dialog.testAttribute(Qt::WA_Moved)) {
    const QRect frame = FrameOf(dialog);
    const QPoint corner_offset = dialog.pos() - frame.topLeft();
    QRect placed = frame;
    placed.moveCenter(FrameOf(*owner).center());
    dialog.move(placed.topLeft() + corner_offset);
  }
  KeepOnScreen(dialog);
}

void TrackActiveWindows() {
  Watch();
}

void BringToFront(QWidget& window) {
  window.raise();
  window.activateWindow();
}

void ShowOwned(QWidget& dialog, QWidget* owner) {
  OwnDialog(dialog, owner);
  dialog.show();
  BringToFront(dialog);
}

QRect BesideFrame(const QRect& owner, const QSize& size, const QRect& area) {
  QRect r(QPoint(owner.right() + 1, owner.top()), size);
  if (area.isValid() && r.right() > area.right()) {
    const QRect left(QPoint(owner.left() - size.width(), owner.top()), size);
    const int room_right = area.right() - owner.right();
    const int room_left = owner.left() - area.left();
    if (left.left() >= area.left() || room_left > room_right) r = left;
  }
  return FitInside(r, area);
}

void PlaceBeside(QWidget& window, const QWidget& owner) {
  if (!window.isWindow()) return;
  const QWidget* top = owner.window();
  const QScreen* screen = ScreenOf(*top);
  const QRect frame = FrameOf(window);
  const QRect area = screen != nullptr ? screen->availableGeometry() : QRect();
  const QRect placed = BesideFrame(FrameOf(*top), frame.size(), area);
  if (placed.size() != frame.size())
    window.resize(window.width() - (frame.width() - placed.width()),
                  window.height() - (frame.height() - placed.height()));
  // A top-level window is moved by its frame's corner.
  window.move(placed.topLeft() + (window.pos() - frame.topLeft()));
}

}  // namespace pendrel::platform
