/*
 * Tests a square control with four rhombic buttons by sending it mouse and key events and by
 * counting its signals. A button is held from its press until the matching release, and the signal
 * goes out on the press alone; while one is held, further presses are ignored. Geometry is checked
 * through ButtonAt, and drawing by counting red pixels in a grabbed image. Expected points assume
 * the 100 by 100 size that SetUp gives.
 */
#include "figures/ui/rhombus_buttons.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

namespace {

using B = TEnhRombButtons;

class RhombusButtonsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    control_.resize(100, 100);
    control_.show();
  }
  // Counts of the four signals, in the order up, left, down, right.
  struct Spies {
    explicit Spies(B& c)
        : up(&c, &B::OnUpClick),
          left(&c, &B::OnLeftClick),
          down(&c, &B::OnDownClick),
          right(&c, &B::OnRightClick) {}
    std::vector<int> Counts() const {
      return {int(up.count()), int(left.count()), int(down.count()), int(right.count())};
    }
    // Members are initialised in this order, whatever the constructor's list says, so keep the two
    // alike.
    QSignalSpy up, left, down, right;
  };
  // Renders the control afresh and counts pure red only; blended edge pixels are left out, so
  // callers compare with 0 or a loose minimum.
  int RedPixels() {
    const QImage image = control_.grab().toImage();
    int red = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (image.pixelColor(x, y) == QColor(255, 0, 0)) ++red;
      }
    }
    return red;
  }
  B control_;
};

TEST_F(RhombusButtonsTest, StaysSquareAndKeepsTheSpaceInRange) {
  control_.resize(100, 60);
  // The short side grows to match the long one; the long one is not cut to 60.
  EXPECT_EQ(control_.size(), QSize(100, 100));

  // The space is limited to 2 at the bottom and a sixth of the side at the top: 72 / 6 = 12, so a
  // request for 50 ends as 12.
  control_.resize(72, 72);
  control_.SetButtonSpace(50);
  EXPECT_EQ(control_.ButtonSpace(), 12);
  control_.SetButtonSpace(0);
  EXPECT_EQ(control_.ButtonSpace(), 2);

  control_.SetButtonSpace(12);
  // Shrinking the control applies the limit again, with no new call to SetButtonSpace.
  control_.resize(36, 36);  // 36 / 6 = 6
  EXPECT_EQ(control_.ButtonSpace(), 6);
}

TEST_F(RhombusButtonsTest, HitTestOfTheFourRhombiAndTheDeadZones) {
  struct Case {
    QPoint at;
    B::TEnhRombButtonPressed expected;
  };
  const Case cases[] = {
      {{48, 23}, B::erbUp},  // centres of the rhombi
      {{23, 48}, B::erbLeft}, {{48, 75}, B::erbDown}, {{75, 48}, B::erbRight},
      {{30, 30}, B::erbNone},  // on the main diagonal
      {{70, 30}, B::erbNone},  // on the other diagonal
      {{50, 50}, B::erbNone},  // the centre
      {{3, 8}, B::erbNone},    // outer corners, outside every rhombus
      {{96, 5}, B::erbNone},  {{4, 95}, B::erbNone},  {{97, 92}, B::erbNone},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(control_.ButtonAt(c.at), c.expected) << c.at.x() << "," << c.at.y();
  }
}

TEST_F(RhombusButtonsTest, MouseFiresOnPressOnlyAndReleaseLetsGo) {
  Spies spies(control_);
  QTest::mousePress(&control_, Qt::LeftButton, {}, {75, 48});
  EXPECT_EQ(control_.ButtonDown(), B::erbRight);
  // A second press while the button is down changes nothing.
  QTest::mousePress(&control_, Qt::LeftButton, {}, {48, 23});
  // Released over the up button, not the one pressed: the release lets go wherever the pointer is,
  // and fires nothing for the button beneath it.
  QTest::mouseRelease(&control_, Qt::LeftButton, {}, {48, 23});
  EXPECT_EQ(control_.ButtonDown(), B::erbNone);
  EXPECT_EQ(spies.Counts(), (std::vector<int>{0, 0, 0, 1}));

  QTest::mouseClick(&control_, Qt::LeftButton, {}, {30, 30});  // diagonal
  EXPECT_EQ(spies.Counts(), (std::vector<int>{0, 0, 0, 1}));
}

TEST_F(RhombusButtonsTest, KeysFireOncePerPressAndReleaseByTheSameKey) {
  Spies spies(control_);
  QTest::keyPress(&control_, Qt::Key_Up);
  // Built by hand to set the last argument, the auto-repeat flag, which marks the event as coming
  // from a key held down.
  QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier, QString(), true);
  QCoreApplication::sendEvent(&control_, &repeat);  // held down: no second signal
  QTest::keyPress(&control_, Qt::Key_Left);
  EXPECT_EQ(control_.ButtonDown(), B::erbUp);
  // Left never became the held button, so its release must not let go of Up.
  QTest::keyRelease(&control_, Qt::Key_Left);
  EXPECT_EQ(control_.ButtonDown(), B::erbUp);
  QTest::keyRelease(&control_, Qt::Key_Up);
  EXPECT_EQ(control_.ButtonDown(), B::erbNone);
  EXPECT_EQ(spies.Counts(), (std::vector<int>{1, 0, 0, 0}));

  QTest::keyClick(&control_, Qt::Key_Down);
  QTest::keyClick(&control_, Qt::Key_A);
  EXPECT_EQ(spies.Counts(), (std::vector<int>{1, 0, 1, 0}));
}

TEST_F(RhombusButtonsTest, PressedButtonShowsARedArrowUnlessArrowsAreOff) {
  EXPECT_EQ(RedPixels(), 0);
  QSignalSpy up(&control_, &B::OnUpClick);
  control_.SetButtonDown(B::erbUp);  // by the program: no signal
  EXPECT_EQ(up.count(), 0);
  EXPECT_GT(RedPixels(), 10);
  // Up is still held here; the red vanishes because the arrow is no longer drawn, not because the
  // button was released.
  control_.SetWithArrows(false);
  EXPECT_EQ(RedPixels(), 0);
}

}  // namespace
