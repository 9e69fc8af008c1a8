#pragma once
// The window base and the registry of live windows. Windows tell each other
// of changes by numbered user messages with two integer arguments, sent to
// one window or broadcast to every live window.
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

// Base of every window of the system. A window registers itself when it is
// created and leaves the registry when it is destroyed or released, so a
// broadcast never reaches a window after it closed.
class TForm : public QWidget {
  Q_OBJECT
 public:
  explicit TForm(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::Window);
  ~TForm() override;

  // A numbered user message. Windows act on the numbers they know and ignore
  // the rest; returns whether the message was acted on.
  virtual bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2);

  // Closes the window and frees it once control is back in the event loop,
  // never inside the handler that asked for it.
  void Release();
  bool Released() const { return released_; }

  // Creation serial, increasing over the run (the registry's order).
  std::uint64_t Serial() const { return serial_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  // A window is shown inside the screen, title bar in view.
  void showEvent(QShowEvent* event) override;

 private:
  std::uint64_t serial_;
  bool released_ = false;
};

namespace pendrel::platform {

// Live windows in the order they were created.
std::vector<QPointer<TForm>> LiveWindows();

// Delivers a message to one window now; false when the window is gone.
bool SendUserMessage(TForm* window, int message, std::intptr_t arg1, std::intptr_t arg2);
// Queues a message for one window; it is dropped if the window is gone by then.
void PostUserMessage(TForm* window, int message, std::intptr_t arg1, std::intptr_t arg2);

// Sends a message to every live window exactly once: windows that a handler
// opens during the walk get it too, windows closed during the walk do not.
// Returns the number of windows it reached.
int BroadcastUserMessage(int message, std::intptr_t arg1, std::intptr_t arg2);
// The same, calling `after_each` after each delivery (to let pending events
// run); windows it opens or closes are treated as those of a handler.
int BroadcastUserMessage(int message, std::intptr_t arg1, std::intptr_t arg2,
                         const std::function<void()>& after_each);

// The first live window of the given class name (QMetaObject class name).
TForm* FindWindowByClass(const char* class_name);

}  // namespace pendrel::platform
