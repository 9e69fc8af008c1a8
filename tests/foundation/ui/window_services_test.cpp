/*
 * Checks where a window is placed near the cursor, how a form grows with the scale setting, which
 * window a title closes, and that scrambling a text twice gives it back. The scale test writes to
 * the shared Program() settings, and the close test has to run the event loop itself.
 */
#include "foundation/ui/window_services.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include "foundation/program/program_flags.h"
#include "foundation/text/scrambled_text.h"
#include "program_state.h"

namespace pendrel {
namespace {

TEST(WindowServices, PositionNearCursor) {
  const QRect work(0, 0, 1000, 700);
  struct Case {
    const char* name;
    QPoint cursor;
    QSize size;
    QPoint place;
  } cases[] = {
      {"left of the cursor", {500, 100}, {300, 200}, {200, 100}},
      {"too near the left edge: at the cursor", {5, 100}, {300, 200}, {5, 100}},
      {"flush with the right edge", {900, 100}, {300, 200}, {700, 100}},
      {"above the cursor near the bottom", {500, 600}, {300, 200}, {200, 400}},
      {"wider than the screen", {500, 100}, {1200, 200}, {1, 100}},
      {"taller than the screen", {500, 600}, {300, 800}, {200, 1}},
  };
  // In the first case the window ends at the cursor: 500 - 300 = 200. Starting at 900 it would
  // pass the right edge, so it is set at 1000 - 300 = 700. An oversized window starts at 1, not at
  // a negative coordinate.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PositionNearCursor(c.cursor, c.size, work), c.place);
  }
  // A work area that does not start at the screen corner.
  EXPECT_EQ(PositionNearCursor({600, 150}, {300, 200}, QRect(100, 50, 1000, 700)),
            QPoint(300, 150));
}

TEST(WindowServices, ScaleFormToSetting) {
  const test::SavedProgramState saved;
  QWidget form;
  form.resize(301, 200);
  for (int percent : {100, 50}) {
    Program().FormScalePercent = percent;
    ScaleFormToSetting(form);
    EXPECT_EQ(form.size(), QSize(301, 200));
  }
  // Neither 100 nor 50 changed the size, so 125 is applied to the first 301 by 200.
  Program().FormScalePercent = 125;
  ScaleFormToSetting(form);
  EXPECT_EQ(form.size(), QSize(376, 250));  // 376.25 truncated
}

TEST(WindowServices, CloseWindowByTitleClosesOnlyThatWindow) {
  QWidget target;
  target.setWindowTitle("Ephemeris");
  target.show();
  QWidget other;
  // This title begins with the one searched for, so matching by prefix would close the wrong
  // window.
  other.setWindowTitle("Ephemeris 2");
  other.show();
  EXPECT_FALSE(CloseWindowByTitle("No such window"));
  EXPECT_TRUE(CloseWindowByTitle("Ephemeris"));
  EXPECT_TRUE(target.isVisible());  // the close waits for the event loop
  QCoreApplication::processEvents();
  EXPECT_FALSE(target.isVisible());
  EXPECT_TRUE(other.isVisible());
}

TEST(ScrambledText, IsItsOwnInverseAndKeepsTheLength) {
  for (std::string text : {std::string(), std::string("a"), std::string("time.nist.gov"),
                           std::string("\xC0\xFF\x01 x", 5)}) {
    SCOPED_TRACE(text);
    std::string scrambled = UnscrambleText(text);
    EXPECT_EQ(scrambled.size(), text.size());
    EXPECT_EQ(UnscrambleText(scrambled), text);
    if (!text.empty()) {
      EXPECT_NE(scrambled, text);
    }
  }
  EXPECT_EQ(TimeServerHost(), "time.nist.gov");
}

}  // namespace
}  // namespace pendrel
