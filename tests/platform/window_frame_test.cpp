// Windows placed on the frame the window manager gives them, on an X display
// of its own (xvfb-run, a screen 1000 pixels high): under openbox, and under
// a window manager of the test's own that frames at the map, frames late
// (after the window is on the screen) or never. What counts is the frame as
// the X server holds it, not what the program believes. Its own main: the
// shared test main would choose the offscreen platform.
#include <QApplication>
#include <QScreen>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "own_account.h"
#include "platform/forms.h"
#include "platform/window_placement.h"
#include "stub_window_manager.h"
#include "wait_for.h"
#include "x_display.h"

namespace pendrel::platform {
namespace {

using test::TOpenbox;
using test::TStubWindowManager;
using test::WaitFor;
using Framing = TStubWindowManager::Framing;

// The frames of the test's manager: a main window's, and a dialog's that
// is unlike it (the program's estimate of a new window's frame is the frame
// it saw last) and unlike the style's estimate.
const QMargins kMainExtents(1, 20, 1, 5);
const QMargins kExtents(3, 31, 3, 9);

std::string Text(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
         "x" + std::to_string(r.height());
}

QRect Area() {
  return QGuiApplication::primaryScreen()->availableGeometry();
}

// The stub manager, once the display is free of the last one.
std::unique_ptr<TStubWindowManager> StartStub(Framing framing) {
  std::unique_ptr<TStubWindowManager> manager;
  const std::string failed = WaitFor(
      "the test's window manager on the display",
      [&] {
        manager = std::make_unique<TStubWindowManager>(framing, kExtents);
        return manager->Running();
      },
      [&] { return manager->Error(); });
  EXPECT_EQ(failed, "");
  return manager;
}

class FramedWindows : public ::testing::Test {
 protected:
  // Shows the owner and waits until its frame is placed (under a manager
  // that frames late, once framed).
  void ShowOwner(TStubWindowManager* manager = nullptr) {
    owner_.setWindowTitle("Owner");
    owner_.setGeometry(200, 150, 800, 600);
    owner_.show();
    ASSERT_EQ(Exposed(owner_), "");
    if (manager != nullptr) manager->FrameNow();
  }

  // A dialog of the owner's, `height` pixels high, shown as the program
  // shows its dialogs.
  void ShowDialog(int width, int height) {
    dialog_.setWindowTitle("Choices");
    dialog_.resize(width, height);
    ShowOwned(dialog_, &owner_);
  }

  std::string Exposed(QWidget& w) {
    return WaitFor(
        "\"" + w.windowTitle().toStdString() + "\" on the screen",
        [&] {
          const QWindow* handle = w.windowHandle();
          return handle != nullptr && handle->isExposed();
        },
        [&] {
          return std::string(w.isVisible() ? "shown" : "hidden") + ", " +
                 server_.MapState(w.winId()) + ", frame " + Text(server_.OuterFrame(w.winId())) +
                 ", client " + Text(w.geometry());
        });
  }

  // Waits until the window is placed on its frame and that frame, as the
  // server holds it, lies inside the screen's available area.
  std::string PlacedInside(QWidget& w) {
    return WaitFor(
        "the frame placed inside the available area " + Text(Area()),
        [&] {
          return PlacedOnItsFrame(w) && Area().contains(server_.OuterFrame(w.winId())) &&
                 server_.OuterFrame(w.winId()) != w.geometry();
        },
        [&] {
          return "frame " + Text(server_.OuterFrame(w.winId())) + ", client " + Text(w.geometry()) +
                 (PlacedOnItsFrame(w) ? ", placed" : ", not placed");
        });
  }

  test::TXDisplay server_;
  TForm owner_;
  TForm dialog_{nullptr, Qt::Dialog};
};

TEST_F(FramedWindows, ATallDialogIsFittedWithItsWholeFrameUnderOpenbox) {
  TOpenbox openbox;
  if (!openbox.Ready()) GTEST_SKIP() << "openbox is not installed";
  ShowOwner();
  ShowDialog(500, 990);
  ASSERT_EQ(PlacedInside(dialog_), "");
  const QRect frame = server_.OuterFrame(dialog_.winId());
  EXPECT_TRUE(Area().contains(frame)) << Text(frame);
  // Shrunk to fit the screen with its frame.
  EXPECT_LT(dialog_.height(), 990);
  EXPECT_EQ(WindowFrame(dialog_), frame);
}

// The manager maps the dialog first and frames it later, keeping the
// client where it stands: the frame pushes past the screen's bottom, with no
// move of the window for the program to see, and the dialog is placed again.
TEST_F(FramedWindows, ADialogIsPlacedAgainOnAFrameThatComesLate) {
  const auto manager = StartStub(Framing::kLate);
  ASSERT_TRUE(manager->Running());
  manager->SetExtents(kMainExtents);
  ShowOwner(manager.get());
  ASSERT_EQ(PlacedInside(owner_), "");
  manager->SetExtents(kExtents);
  ShowDialog(500, 990);
  ASSERT_EQ(Exposed(dialog_), "");
  // On the screen with no frame yet: placed on the estimated one.
  EXPECT_FALSE(PlacedOnItsFrame(dialog_));
  EXPECT_FALSE(manager->FrameOf(dialog_.winId()).has_value());
  EXPECT_TRUE(Area().contains(WindowFrame(dialog_))) << Text(WindowFrame(dialog_));
  manager->FrameNow();
  ASSERT_EQ(PlacedInside(dialog_), "");
  const std::optional<QRect> frame = manager->FrameOf(dialog_.winId());
  ASSERT_TRUE(frame.has_value());
  EXPECT_TRUE(Area().contains(*frame)) << Text(*frame);
  EXPECT_EQ(dialog_.geometry().height(), Area().height() - kExtents.top() - kExtents.bottom());
}

// Framed before it maps, the dialog is placed once, where it was put:
// centred on its owner (the manager's first frame, before the map, is no
// place to move it to).
TEST_F(FramedWindows, ADialogFramedAtItsMapStaysCentredOnItsOwner) {
  const auto manager = StartStub(Framing::kAtMap);
  ASSERT_TRUE(manager->Running());
  ShowOwner();
  ASSERT_EQ(PlacedInside(owner_), "");
  ShowDialog(400, 300);
  ASSERT_EQ(PlacedInside(dialog_), "");
  const QRect frame = server_.OuterFrame(dialog_.winId());
  const QRect owner = server_.OuterFrame(owner_.winId());
  EXPECT_LE(std::abs(frame.center().x() - owner.center().x()), 1)
      << Text(frame) << " over " << Text(owner);
  EXPECT_LE(std::abs(frame.center().y() - owner.center().y()), kExtents.top())
      << Text(frame) << " over " << Text(owner);
  EXPECT_EQ(dialog_.size(), QSize(400, 300));
}

// A window larger than the screen both ways is cut to the screen with its
// frame, its corner (title bar and menu) in view. It is cut when it is shown,
// on the frame the manager gave the window before it (the owner's), so that
// the cut does not depend on which test ran first: the first window of a run
// is cut on the style's estimate, a pixel or two off the manager's frame.
TEST_F(FramedWindows, AWindowLargerThanTheScreenIsFittedToIt) {
  const auto manager = StartStub(Framing::kAtMap);
  ASSERT_TRUE(manager->Running());
  ShowOwner();
  ASSERT_EQ(PlacedInside(owner_), "");
  TForm window;
  window.setGeometry(-40, -40, Area().width() + 200, Area().height() + 150);
  window.show();
  ASSERT_EQ(PlacedInside(window), "");
  const QRect frame = server_.OuterFrame(window.winId());
  EXPECT_EQ(frame, Area());
}

// A window that grows itself near the screen's corner is put back with its
// whole frame, as soon as it has grown.
TEST_F(FramedWindows, AWindowThatGrowsIsPutBackWithItsFrame) {
  const auto manager = StartStub(Framing::kAtMap);
  ASSERT_TRUE(manager->Running());
  TForm window;
  window.setGeometry(Area().right() - 420, Area().bottom() - 320, 300, 200);
  window.show();
  ASSERT_EQ(PlacedInside(window), "");
  window.resize(700, 600);
  EXPECT_EQ(WaitFor(
                "the grown frame inside the area",
                [&] { return Area().contains(server_.OuterFrame(window.winId())); },
                [&] { return Text(server_.OuterFrame(window.winId())); }),
            "");
  EXPECT_EQ(window.size(), QSize(700, 600));
}

// A manager that never frames the window, or none at all: the window is
// shown and placed on its estimated frame, as at its show.
TEST_F(FramedWindows, WithoutAFrameTheWindowIsShownOnItsEstimatedFrame) {
  for (const bool with_manager : {true, false}) {
    SCOPED_TRACE(with_manager ? "a manager that never frames" : "no manager");
    std::unique_ptr<TStubWindowManager> manager;
    if (with_manager) {
      manager = StartStub(Framing::kNever);
      ASSERT_TRUE(manager->Running());
    } else {
      ASSERT_EQ(WaitFor("no manager", [&] { return !server_.ManagerRuns(); }), "");
    }
    TForm owner;
    owner.setGeometry(200, 150, 800, 600);
    owner.show();
    TForm dialog(nullptr, Qt::Dialog);
    dialog.resize(500, 990);
    ShowOwned(dialog, &owner);
    ASSERT_EQ(Exposed(dialog), "");
    const QRect client = server_.OuterFrame(dialog.winId());
    EXPECT_EQ(client, dialog.geometry());
    EXPECT_TRUE(Area().contains(WindowFrame(dialog))) << Text(WindowFrame(dialog));
    EXPECT_LT(client.height(), Area().height());
    EXPECT_FALSE(PlacedOnItsFrame(dialog));
  }
}

}  // namespace
}  // namespace pendrel::platform

int main(int argc, char** argv) {
  const pendrel::test::TOwnAccountFolders account;
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  if (std::getenv("DISPLAY") == nullptr) {
    std::fprintf(stderr, "window_frame_test: no X display (run it under xvfb-run)\n");
    return 1;
  }
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
