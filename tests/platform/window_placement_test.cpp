#include "platform/window_placement.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>
#include <memory>

#include <gtest/gtest.h>

#include "platform/dialogs.h"
#include "platform/forms.h"

namespace pendrel::platform {
namespace {

TEST(WindowPlacement, FitInsideMovesAndCutsAFrameIntoTheArea) {
  const QRect area(0, 30, 1600, 970);  // a panel of 30 pixels above
  struct Case {
    const char* name;
    QRect frame;
    QRect fitted;
  };
  const Case cases[] = {
      {"inside stays", QRect(100, 100, 400, 300), QRect(100, 100, 400, 300)},
      {"title bar above the area", QRect(200, 0, 400, 300), QRect(200, 30, 400, 300)},
      {"above the screen", QRect(200, -500, 400, 300), QRect(200, 30, 400, 300)},
      {"off the right edge", QRect(1500, 100, 400, 300), QRect(1200, 100, 400, 300)},
      {"off the bottom", QRect(100, 900, 400, 300), QRect(100, 700, 400, 300)},
      {"left of the screen", QRect(-50, 100, 400, 300), QRect(0, 100, 400, 300)},
      {"taller than the area", QRect(10, 0, 400, 1200), QRect(10, 30, 400, 970)},
      {"larger both ways", QRect(-10, -10, 2000, 1200), QRect(0, 30, 1600, 970)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FitInside(c.frame, area), c.fitted);
  }
  // No area (no screen) leaves the frame as it is.
  EXPECT_EQ(FitInside(QRect(5, 5, 10, 10), QRect()), QRect(5, 5, 10, 10));
}

TEST(WindowPlacement, BesideFrameTakesTheSideWithRoom) {
  const QRect area(0, 30, 1600, 970);
  const QSize info(220, 140);
  struct Case {
    const char* name;
    QRect owner;
    QPoint top_left;
  };
  const Case cases[] = {
      {"room on the right", QRect(100, 100, 900, 600), QPoint(1000, 100)},
      {"only room on the left", QRect(600, 100, 900, 600), QPoint(380, 100)},
      {"no room, more on the right", QRect(100, 100, 1400, 600), QPoint(1380, 100)},
      {"no room, more on the left", QRect(120, 100, 1470, 600), QPoint(0, 100)},
      {"low owner: pulled up into the area", QRect(100, 900, 300, 90), QPoint(400, 860)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BesideFrame(c.owner, info, area), QRect(c.top_left, info));
  }
}

TEST(WindowPlacement, AShownWindowLiesInsideTheScreen) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  TForm window;
  window.resize(area.width() / 2, area.height() + 200);
  window.move(area.right() - 10, area.top() - 300);
  window.show();
  // The window system frames the window after it shows it; the title bar
  // is checked again then.
  QCoreApplication::processEvents();
  EXPECT_TRUE(area.contains(window.frameGeometry()))
      << "area " << area.height() << " frame " << window.frameGeometry().top() << " "
      << window.frameGeometry().height() << " " << window.isVisible();
  EXPECT_LE(window.height(), area.height());
}

// A dialog belongs to the window it is opened from: transient for it,
// centred on it, and above it when that window stays on top.
TEST(WindowPlacement, ADialogIsOwnedByTheWindowThatOpensIt) {
  TForm owner(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
  owner.setGeometry(100, 100, 400, 300);
  owner.show();
  QDialog dialog;
  dialog.resize(200, 100);
  OwnDialog(dialog, &owner);
  ASSERT_NE(dialog.windowHandle(), nullptr);
  EXPECT_EQ(dialog.windowHandle()->transientParent(), owner.windowHandle());
  EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(dialog.frameGeometry().center(), owner.frameGeometry().center());

  // A dialog that placed itself keeps its place.
  QDialog placed;
  placed.resize(100, 50);
  placed.move(20, 40);
  OwnDialog(placed, &owner);
  EXPECT_EQ(placed.pos(), QPoint(20, 40));
}

TEST(WindowPlacement, AModalDialogStaysAboveEveryWindowThatStaysOnTop) {
  TForm plain;
  plain.show();
  TForm on_top(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
  on_top.show();
  QDialog modal;
  modal.setWindowModality(Qt::ApplicationModal);
  OwnDialog(modal, &plain);
  EXPECT_TRUE(modal.windowFlags() & Qt::WindowStaysOnTopHint);
  // A modeless one of a plain window does not.
  QDialog modeless;
  OwnDialog(modeless, &plain);
  EXPECT_FALSE(modeless.windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST(WindowPlacement, TheOwnerIsTheActiveWindowOrTheNewestShownOne) {
  auto first = std::make_unique<TForm>();
  first->show();
  auto second = std::make_unique<TForm>();
  second->show();
  QApplication::setActiveWindow(first.get());
  EXPECT_EQ(DialogOwner(), first.get());
  QApplication::setActiveWindow(nullptr);
  second->hide();
  EXPECT_EQ(DialogOwner(), first.get());
}

TEST(WindowPlacement, AWindowThatGrowsItselfIsPutBackOnTheScreen) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  TForm window;
  window.setGeometry(area.right() - 400, area.bottom() - 300, 300, 200);
  window.show();
  QCoreApplication::processEvents();
  ASSERT_TRUE(area.contains(window.frameGeometry()));
  // A panel shown or a layout filled in widens and lengthens it past the
  // corner of the screen.
  window.resize(700, 600);
  // Checked once the window system could answer with the new frame.
  QElapsedTimer clock;
  clock.start();
  while (!area.contains(window.frameGeometry()) && clock.elapsed() < 2000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_TRUE(area.contains(window.frameGeometry()))
      << window.frameGeometry().x() << "," << window.frameGeometry().y();
  EXPECT_EQ(window.size(), QSize(700, 600));
}

TEST(WindowPlacement, TheOwnerIsTheWindowTheUserPressedInLast) {
  auto active = std::make_unique<TForm>();
  active->show();
  auto on_top = std::make_unique<TForm>(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
  on_top->show();
  QApplication::setActiveWindow(active.get());
  // A window manager need not activate a window that stays on top when it
  // is clicked: the dialog the click opens is still that window's.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(on_top.get(), &press);
  EXPECT_EQ(DialogOwner(), on_top.get());
  QApplication::setActiveWindow(nullptr);
}

// With a shown answer the dialog is really on the screen while the test
// looks at it, active and owned by the window that opened it.
TEST(WindowPlacement, AShownTestAnswerShowsTheDialogOwnedAndActive) {
  TForm owner;
  owner.setGeometry(50, 50, 500, 400);
  owner.show();
  QApplication::setActiveWindow(&owner);
  TestDialogs dialogs;
  bool looked = false;
  dialogs.AnswerShown(
      [&](QWidget& shown) {
        looked = true;
        EXPECT_TRUE(shown.isVisible());
        EXPECT_EQ(shown.windowHandle()->transientParent(), owner.windowHandle());
        EXPECT_EQ(shown.windowTitle(), "Name");
        return static_cast<int>(mrOk);
      },
      "My model");
  std::string name = "old";
  EXPECT_TRUE(InputQuery("Name", "Enter the name", name));
  EXPECT_TRUE(looked);
  EXPECT_EQ(name, "My model");
  TForm window;
  window.setWindowTitle("Own modal window");
  dialogs.AnswerShown([&](QWidget& shown) {
    EXPECT_TRUE(shown.isVisible());
    EXPECT_TRUE(shown.isModal());
    return static_cast<int>(mrYes);
  });
  EXPECT_EQ(ExecModal(window), mrYes);
  EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace pendrel::platform
