#pragma once
// The application object. An exception thrown in any event handler is caught
// here and shown as a message; it never ends the program.
#include <QApplication>
#include <string>

namespace pendrel::platform {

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
