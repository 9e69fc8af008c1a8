#pragma once
// Where windows go on the screen. Every window lies inside the available
// screen area with its title bar in view. A dialog or message belongs to the
// window that opened it: it is transient for that window, centred on it
// unless it placed itself, kept above it (a window that stays on top passes
// that on to its dialogs) and, when modal, takes the focus.
#include <QRect>

class QWidget;

namespace pendrel::platform {

// `frame` moved into `area`; a frame larger than the area is cut to its size
// first, so the top-left corner (the title bar and the window's menu) is
// always in view.
QRect FitInside(const QRect& frame, const QRect& area);

// Moves a top-level window (and shrinks it where it is larger than the
// screen) so that its frame lies inside the available area of its screen.
// Before the window manager has framed the window, the frame is estimated.
// Maximized, full-screen and minimized windows and child widgets are left
// alone. A shown window is placed again by itself once the window manager
// has framed it, and when it grows.
void KeepOnScreen(QWidget& window);

// The frame of a top-level window on the screen: its client area with the
// frame the window manager gave it, or the estimated frame before it did.
QRect WindowFrame(const QWidget& window);

// Whether the shown top-level `window` stands on its final place: the window
// manager has framed and mapped it and it was placed on that frame, or it
// gets no frame (a frameless window, a platform that draws none). False
// while a window manager has not framed it, and for good when none runs.
bool PlacedOnItsFrame(const QWidget& window);

// The window that a dialog opened now belongs to: the active modal dialog,
// else the shown window the user last pressed a mouse button or key in, else
// the active window, else the window of ours that was active last, else the
// newest visible one; null when no window of ours is shown.
QWidget* DialogOwner();

// Makes the top-level `dialog` belong to `owner` (DialogOwner() when null)
// before it is shown: transient for the owner's window, centred on it unless
// the dialog was moved on purpose, inside the screen. A dialog whose owner
// stays on top stays on top too, and so does a modal one while any window of
// ours stays on top, since it must not hide behind a window it blocks.
void OwnDialog(QWidget& dialog, QWidget* owner = nullptr);

// OwnDialog, then shows the dialog above its owner and gives it the focus.
void ShowOwned(QWidget& dialog, QWidget* owner = nullptr);

// Starts following which window of ours is active (for DialogOwner); every
// window's constructor calls it, later calls do nothing.
void TrackActiveWindows();

// Brings a shown window to the front and gives it the focus.
void BringToFront(QWidget& window);

// Where a frame of `size` goes beside `owner` inside `area`: right of the
// owner when it fits there, else left of it, else on the side with more
// room and pulled inside; its top level with the owner's top.
QRect BesideFrame(const QRect& owner, const QSize& size, const QRect& area);
// Moves the top-level `window` beside `owner`'s window, for a tool window
// that shows what the user points at in its owner and must not cover it.
void PlaceBeside(QWidget& window, const QWidget& owner);

}  // namespace pendrel::platform
