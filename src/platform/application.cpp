#include "platform/application.h"

#include <exception>

#include "platform/dialogs.h"

namespace pendrel::platform {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  std::string message;
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    message = e.what();
  } catch (...) {
    message = "Unknown error";
  }
  ++caught_;
  // Shown after the handler has unwound, so the message box's own event
  // loop does not run inside the failed handler.
  ShowMessage(message.empty() ? std::string("Error") : message);
  return false;
}

}  // namespace pendrel::platform
