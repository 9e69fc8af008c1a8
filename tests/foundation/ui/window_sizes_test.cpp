/*
 * Saves window sizes to the settings file and restores them, checking that one entry serves a
 * whole window class and that unusable or oversized values are corrected. Later tests write the
 * file by hand and then call RestoreFormSize on a window of known size.
 */
#include "foundation/ui/window_sizes.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include "foundation/files/settings_file.h"
#include "temp_dir.h"

// Q_OBJECT gives the class its own meta-object name; without it className() would report QWidget.
// Declared outside the namespace, the name has no prefix and matches keys such as W_TWW_EphemN.
class TWW_EphemN : public QWidget {
  Q_OBJECT
};

namespace pendrel {
namespace {

class WindowSizesTest : public test::ProgramDirTest {};

TEST_F(WindowSizesTest, WindowsOfOneClassShareOneSize) {
  TWW_EphemN first, second;
  first.resize(300, 200);
  second.resize(500, 400);
  SaveFormSize(first);
  SaveFormSize(second);  // saved last, so it wins
  {
    const TSpecIniFile ini(dir_.file("FormSize.ini"));
    EXPECT_EQ(ini.ReadInteger("OPTIONS", "W_TWW_EphemN", 0), 500);
    EXPECT_EQ(ini.ReadInteger("OPTIONS", "H_TWW_EphemN", 0), 400);
  }
  TWW_EphemN third;
  third.resize(10, 10);
  RestoreFormSize(third);
  EXPECT_EQ(third.size(), QSize(500, 400));
}

TEST_F(WindowSizesTest, WithoutAUsableEntryTheDesignSizeStays) {
  TWW_EphemN window;
  window.resize(320, 240);
  RestoreFormSize(window);
  EXPECT_EQ(window.size(), QSize(320, 240));

  ASSERT_TRUE(test::WriteFileBytes(FormSizeFileName(),
                                   "[options]\r\nw_tww_ephemn=640\r\nH_TWW_EphemN=big\r\n"));
  // Width and height are judged separately: 640 is taken, while "big" is no number and the height
  // stays 240.
  RestoreFormSize(window);
  EXPECT_EQ(window.size(), QSize(640, 240));  // the key in lower case is found
}

TEST_F(WindowSizesTest, ARestoredSizeFitsTheAvailableScreen) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  ASSERT_TRUE(test::WriteFileBytes(FormSizeFileName(),
                                   "[OPTIONS]\r\nW_TWW_EphemN=20000\r\nH_TWW_EphemN=20000\r\n"));
  TWW_EphemN window;
  window.move(area.left() + 50, area.top() + 40);
  RestoreFormSize(window);
  EXPECT_EQ(window.size(), area.size());
  EXPECT_EQ(window.pos(), area.topLeft());  // moved back onto the screen

  ASSERT_TRUE(test::WriteFileBytes(FormSizeFileName(),
                                   "[OPTIONS]\r\nW_TWW_EphemN=-5\r\nH_TWW_EphemN=100\r\n"));
  // The minimum takes the place of the width -5, giving 40; the height 100 is above its minimum of
  // 30 and is kept.
  window.setMinimumSize(40, 30);
  RestoreFormSize(window);
  EXPECT_EQ(window.size(), QSize(40, 100));

  // Without a minimum a window keeps at least one pixel, on the screen.
  ASSERT_TRUE(test::WriteFileBytes(FormSizeFileName(),
                                   "[OPTIONS]\r\nW_TWW_EphemN=0\r\nH_TWW_EphemN=-5\r\n"));
  // Clears the 40 by 30 minimum, which would otherwise hide the one-pixel floor.
  window.setMinimumSize(0, 0);
  RestoreFormSize(window);
  EXPECT_EQ(window.size(), QSize(1, 1));
  EXPECT_TRUE(area.contains(window.geometry()));
}

}  // namespace
}  // namespace pendrel

#include "window_sizes_test.moc"
