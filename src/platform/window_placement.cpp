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

#include <QAbstractNativeEventFilter>
#if __has_include(<xcb/xproto.h>)
#include <xcb/xproto.h>
#define PENDREL_HAS_XCB_EVENTS 1
#else
#define PENDREL_HAS_XCB_EVENTS 0
#endif

#include "platform/forms.h"

namespace pendrel::platform {
namespace {

bool Framed(const QWidget& window);

// Follows which window of ours is active and where each shown window's
// frame is. A window is placed on an estimated frame when it is shown
// (the window manager frames it only after the program maps it) and placed
// again once the manager has confirmed its frame: at the first expose that
// carries the frame, or when the frame comes later than the expose (the
// manager sets the frame extents, reparents or moves the window). Nothing
// waits for a fixed time: on a loaded machine the manager's answer can come
// at any time, and a window manager that never frames a window leaves it on
// its estimated frame.
class ActivationWatch : public QObject, public QAbstractNativeEventFilter {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched->isWindowType()) {
      // The expose that maps the window: its frame may have come with it.
      if (event->type() == QEvent::Expose)
        if (QWidget* w = AwaitingWith(static_cast<QWindow*>(watched))) ScheduleCheck(w);
      return false;
    }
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
        if (Framed(*w) && !Awaits(w)) awaiting_frame_.emplace_back(w);
        break;
      case QEvent::Move:
      case QEvent::Resize: {
        if (Awaits(w)) {
          ScheduleCheck(w);
          break;
        }
        // A window that grows itself (a layout filled in, a panel shown)
        // may push its frame off the screen: its frame is known, so it is
        // checked as soon as the resize is done.
        if (event->type() == QEvent::Resize && w->isVisible()) {
          const auto* resize = static_cast<const QResizeEvent*>(event);
          const QSize old_size = resize->oldSize();
          if (old_size.isValid() && (resize->size().width() > old_size.width() ||
                                     resize->size().height() > old_size.height())) {
            QPointer<QWidget> window(w);
            QTimer::singleShot(0, w, [window] {
              if (window && window->isVisible()) KeepOnScreen(*window);
            });
          }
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

  // The X events that tell of a frame without a Qt event of their own: the
  // frame extents set, the window reparented into its frame, the manager's
  // configure notice. Qt reads the new frame once it has handled the event,
  // so the check runs after it.
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
#if PENDREL_HAS_XCB_EVENTS
    if (awaiting_frame_.empty() || type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    xcb_window_t window = XCB_NONE;
    switch (event->response_type & 0x7f) {
      case XCB_PROPERTY_NOTIFY:
        window = reinterpret_cast<const xcb_property_notify_event_t*>(event)->window;
        break;
      case XCB_REPARENT_NOTIFY:
        window = reinterpret_cast<const xcb_reparent_notify_event_t*>(event)->window;
        break;
      case XCB_CONFIGURE_NOTIFY:
        window = reinterpret_cast<const xcb_configure_notify_event_t*>(event)->window;
        break;
      default:
        return false;
    }
    for (const QPointer<QWidget>& w : awaiting_frame_)
      if (w && w->internalWinId() == static_cast<WId>(window)) ScheduleCheck(w);
#else
    (void)type;
    (void)message;
#endif
    return false;
  }

  bool Awaits(const QWidget* w) const {
    return std::any_of(awaiting_frame_.begin(), awaiting_frame_.end(),
                       [w](const QPointer<QWidget>& p) { return p == w; });
  }

  QPointer<QWidget> last_active;
  QPointer<QWidget> last_input;

 private:
  QWidget* AwaitingWith(const QWindow* handle) const {
    for (const QPointer<QWidget>& w : awaiting_frame_)
      if (w && w->windowHandle() == handle) return w;
    return nullptr;
  }
  void Forget(const QWidget* w) {
    std::erase_if(awaiting_frame_,
                  [w](const QPointer<QWidget>& p) { return p.isNull() || p == w; });
  }
  // One check per window and turn of the event loop, however many events
  // announced its frame.
  void ScheduleCheck(QWidget* w) {
    if (std::any_of(checks_due_.begin(), checks_due_.end(),
                    [w](const QPointer<QWidget>& p) { return p == w; }))
      return;
    checks_due_.emplace_back(w);
    QPointer<QWidget> window(w);
    QTimer::singleShot(0, this, [this, window] {
      std::erase_if(checks_due_,
                    [&](const QPointer<QWidget>& p) { return p.isNull() || p == window; });
      if (!window || !window->isVisible() || !Awaits(window)) return;
      const QWindow* handle = window->windowHandle();
      // Before the map the manager may still be moving its frame into
      // place; the frame counts once the window is on the screen.
      if (handle == nullptr || !handle->isExposed() || handle->frameMargins().isNull()) return;
      Forget(window);
      KeepOnScreen(*window);
    });
  }
  std::vector<QPointer<QWidget>> awaiting_frame_;
  std::vector<QPointer<QWidget>> checks_due_;
};

ActivationWatch* Watch() {
  static QPointer<ActivationWatch> watch;
  if (watch.isNull() && qApp != nullptr) {
    watch = new ActivationWatch;
    watch->setParent(qApp);
    qApp->installEventFilter(watch);
    qApp->installNativeEventFilter(watch);
  }
  return watch.data();
}

bool Framed(const QWidget& window) {
  if (window.windowFlags() & (Qt::FramelessWindowHint | Qt::BypassWindowManagerHint)) return false;
  // Menus and tips go past the window manager.
  if (window.windowType() == Qt::Popup || window.windowType() == Qt::ToolTip) return false;
  // The offscreen and minimal platforms draw no frames.
  const QString platform = QGuiApplication::platformName();
  return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

// The frame the window manager confirmed around the window, as the window
// system holds it now (a widget's own frame geometry is only brought up to
// date by a move or resize of the window); none before it framed the window.
QMargins ConfirmedMargins(const QWidget& window) {
  const QWindow* handle = window.windowHandle();
  return handle != nullptr ? handle->frameMargins() : QMargins();
}

// The frame the window has or, before the window manager framed it, will
// have: the frame the manager gave a window of ours last, else a title bar
// of the style's height and thin borders.
QRect FrameOf(const QWidget& window) {
  if (!Framed(window)) return window.frameGeometry();
  static QMargins last_confirmed;
  QMargins margins = ConfirmedMargins(window);
  if (!margins.isNull())
    last_confirmed = margins;
  else if (!last_confirmed.isNull())
    margins = last_confirmed;
  else
    margins = QMargins(4, window.style()->pixelMetric(QStyle::PM_TitleBarHeight) + 6, 4, 4);
  return window.geometry().marginsAdded(margins);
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

QRect WindowFrame(const QWidget& window) {
  return FrameOf(window);
}

bool PlacedOnItsFrame(const QWidget& window) {
  if (!window.isVisible()) return false;
  if (!Framed(window)) return true;
  const ActivationWatch* watch = Watch();
  const QWindow* handle = window.windowHandle();
  return watch != nullptr && !watch->Awaits(&window) && handle != nullptr && handle->isExposed() &&
         !handle->frameMargins().isNull();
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
