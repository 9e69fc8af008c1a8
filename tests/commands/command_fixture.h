#pragma once
// The main window with its commands installed and test windows registered
// under the class names the commands open; the windows the factories made
// are kept and freed after each test.
#include <QAction>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "daily_file_fixture.h"
#include "shell/ui/window_registry.h"

namespace pendrel::test {

class CommandWindowTest : public DailyFileTest {
 protected:
  void TearDown() override {
    for (const QPointer<QWidget>& w : opened_) delete w.data();
    FreeReleased();
    DailyFileTest::TearDown();
  }
  // `name` makes a new Window each time, kept in opened_.
  template <class Window>
  void RegisterKept(const char* name) {
    RegisterWindowClass(name, [this](QWidget*) {
      auto* made = new Window;
      opened_.emplace_back(made);
      return made;
    });
  }
  template <class T>
  T* Control(const char* name) {
    T* c = window_->findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  bool Enabled(const char* name) {
    QObject* c = window_->findChild<QObject*>(name);
    EXPECT_NE(c, nullptr) << name;
    if (auto* a = qobject_cast<QAction*>(c)) return a->isEnabled();
    if (auto* w = qobject_cast<QWidget*>(c)) return w->isEnabled();
    return false;
  }

  std::vector<QPointer<QWidget>> opened_;
};

}  // namespace pendrel::test
