#pragma once
// The application object. An exception thrown in any event handler is caught
// here and shown as a message; it never ends the program. Before the toolkit
// starts, the runtime folder it asks for is set up once (PrepareRuntimeFolder),
// and the program's style draws glyph-font captions as symbols.
#include <QApplication>
#include <string>

namespace pendrel::platform {

// Qt wants XDG_RUNTIME_DIR to name a folder of the user's own with mode 0700
// and warns at every look-up of it otherwise. When the variable is unset or
// names no such folder, "runtime-<user id>" in the temporary folder ($TMPDIR
// when it names a folder, else "/tmp") is made (or taken, when it is ours
// with that mode) and the variable set to it, once, before the application
// object exists. Returns the folder in use, empty when none
// could be had (Qt then warns as before).
std::string PrepareRuntimeFolder();

class TApplication : public QApplication {
 public:
  TApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;

  // Messages of the exceptions caught so far (newest last), for tests.
  int CaughtCount() const { return caught_; }

 private:
  int caught_ = 0;
};

}  // namespace pendrel::platform
