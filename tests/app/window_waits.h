#pragma once
// What a program-level test waits for, as a user waits for it: a window
// shown (on the screen, and on the place the window manager framed it at),
// active, on top at its centre; a window gone; a state of the program. Each
// wait runs the event loop until its state holds, at most 20 s
// (test::WaitFor), and returns at once when it does; one that runs out
// gives what it waited for and what it saw, for the test to report.
#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <string>

#include "platform/window_placement.h"
#include "wait_for.h"

namespace pendrel::test {

// Whether a window manager frames the test's windows (the test started
// one); without one no window ever gets a frame to be placed on.
inline bool& ManagerFramesWindows() {
  static bool frames = false;
  return frames;
}

// Where a window stands, for a failure's message: its title, whether it is
// shown and on the screen, its frame and the screen's available area.
inline std::string Seen(const QWidget& w) {
  const auto rect = [](const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
           "x" + std::to_string(r.height());
  };
  const QWindow* handle = w.windowHandle();
  std::string seen = "\"" + w.windowTitle().toStdString() + "\" " +
                     (w.isVisible() ? "shown" : "hidden") +
                     (handle != nullptr && handle->isExposed() ? ", on the screen" : "") +
                     (platform::PlacedOnItsFrame(w) ? ", placed on its frame" : "") + ", frame " +
                     rect(platform::WindowFrame(w));
  if (const QScreen* screen = w.screen())
    seen += " in the available area " + rect(screen->availableGeometry());
  return seen;
}

// Shown, on the screen and placed on its frame when a manager frames it.
inline bool OnScreen(const QWidget& w) {
  const QWindow* handle = w.windowHandle();
  return w.isVisible() && handle != nullptr && handle->isExposed() &&
         (!ManagerFramesWindows() || platform::PlacedOnItsFrame(w));
}

// The shown top-level window that `match` accepts; null when none.
inline QWidget* ShownWindow(const std::function<bool(QWidget&)>& match) {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->isVisible() && match(*top)) return top;
  return nullptr;
}

// Waits until a window that `match` accepts is on the screen; null and the
// failure in `failure` when none comes.
inline QWidget* WaitForWindow(const std::string& what, const std::function<bool(QWidget&)>& match,
                              std::string& failure) {
  QWidget* found = nullptr;
  failure = WaitFor(
      what + " on the screen",
      [&] {
        found = ShownWindow(match);
        return found != nullptr && OnScreen(*found);
      },
      [&] { return found != nullptr ? Seen(*found) : std::string("no such window shown"); });
  return failure.empty() ? found : nullptr;
}

template <class T>
T* WaitForWindowOf(const std::string& what, std::string& failure) {
  return static_cast<T*>(WaitForWindow(
      what, [](QWidget& w) { return qobject_cast<T*>(&w) != nullptr; }, failure));
}

// Waits until the window is on the screen (it was shown already).
inline std::string WaitOnScreen(const QWidget& w, const std::string& what) {
  return WaitFor(
      what + " on the screen", [&] { return OnScreen(w); }, [&] { return Seen(w); });
}

// Waits until the window is hidden or deleted.
inline std::string WaitGone(QWidget* w, const std::string& what) {
  const QPointer<QWidget> window(w);
  return WaitFor(
      what + " gone", [&] { return window.isNull() || !window->isVisible(); },
      [&] { return window ? Seen(*window) : std::string(); });
}

// Delivers what the program has queued so far (posted events, deferred
// deletes, timers due), once: for steps whose checks need no answer of the
// window system, only the program's own queue served.
inline void ServePosted() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace pendrel::test
