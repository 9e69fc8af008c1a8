/*
 * Tests two composite controls: a status button with three cells, and a wider row of check boxes
 * and buttons. Status values, mouse and key input and captions are fed in, and the tests compare
 * the child controls' colours, geometry, text and focus, in one case down to painted pixels. A
 * hand-moved clock drives the repeat clicks of a held cell. For the row, setters and check boxes
 * are checked in both directions, then Configure and a click handler.
 */
#include "foundation/ui/status_buttons.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QtTest/QTest>

#include "platform/canvas.h"
#include "platform/glyph_font.h"
#include "platform/text_codec.h"
#include "platform/timers.h"

namespace {

using pendrel::platform::clBlack;
using pendrel::platform::clRed;
using pendrel::platform::TestClock;

// Status 1 marks the first cell, 9 the second and 0 the third. Another value, such as 5, is
// accepted and marks none, so no cell may keep red from the status before it.
TEST(ObjStatusButton, StatusMarksItsCellRed) {
  struct Case {
    int status;
    std::uint32_t use, no_asp, no_use;
  };
  const Case cases[] = {
      {1, clRed, clBlack, clBlack},
      {9, clBlack, clRed, clBlack},
      {0, clBlack, clBlack, clRed},
      {5, clBlack, clBlack, clBlack},
  };
  TObjStatusButton b;
  EXPECT_EQ(b.Status(), 0);
  EXPECT_EQ(b.Cell1->Caption(), "Use");
  EXPECT_EQ(b.Cell2->Caption(), "No Asp");
  EXPECT_EQ(b.Cell3->Caption(), "No Use");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    b.SetStatus(static_cast<std::uint8_t>(c.status));
    EXPECT_EQ(b.Cell1->FontColor(), c.use);
    EXPECT_EQ(b.Cell2->FontColor(), c.no_asp);
    EXPECT_EQ(b.Cell3->FontColor(), c.no_use);
  }
  // What shows: red text only in the marked cell.
  b.SetStatus(9);
  // Drawing the control into an image checks what is painted, which the FontColor values alone do
  // not show.
  const QImage image = b.grab().toImage();
  auto red_pixels = [&](const QWidget* cell) {
    int n = 0;
    const QRect r = cell->geometry();
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence <= in
    // both loops.
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) {
        const QColor c = image.pixelColor(x, y);
        // The limits leave room for smoothed letter edges, which blend the red with the
        // background.
        if (c.red() > 200 && c.green() < 80 && c.blue() < 80) ++n;
      }
    return n;
  };
  EXPECT_EQ(red_pixels(b.Cell1), 0);
  EXPECT_GT(red_pixels(b.Cell2), 0);
  EXPECT_EQ(red_pixels(b.Cell3), 0);
}

// In the object mask's columns (212 pixels of a 640-pixel panel, a line
// of 21) each word fits its cell and each name its label, in whatever font
// the window gives: the cells run into no neighbour and no name is cut.
TEST(ObjStatusButton, WordsAndNamesFitTheirCells) {
  QWidget window;
  TObjStatusButton b(&window);
  // 640 / 3 - 1 is 213 - 1 = 212 in integer arithmetic.
  b.SetBounds(0, 0, 640 / 3 - 1, 21);
  for (int points : {8, 10, 14}) {
    for (const char8_t* name :
         {u8"Солнце        ", u8"Затмение-", u8"Белая Луна ", u8"Тчк Фортуны", u8"Крест Судьбы"}) {
      SCOPED_TRACE(testing::Message()
                   << points << " points, " << reinterpret_cast<const char*>(name));
      window.setFont(QFont("DejaVu Sans", points));
      b.SetCaption(pendrel::platform::Cp1251(name));
      window.show();
      // The font change reaches the children through events, so pending ones are handled before
      // anything is measured.
      QCoreApplication::processEvents();
      for (const TTimerSpeedButton* cell : {b.Cell1, b.Cell2, b.Cell3}) {
        const QFontMetrics metrics(cell->font());
        // The 2 pixels taken off keep the word from filling its cell from edge to edge.
        EXPECT_LE(metrics.horizontalAdvance(cell->text()), cell->width() - 2);
        EXPECT_LE(metrics.height(), cell->height());
      }
      EXPECT_LE(b.Cell1->geometry().right(), b.Cell2->geometry().left());
      EXPECT_LE(b.Cell2->geometry().right(), b.Cell3->geometry().left());
      const QFontMetrics label(b.Label->font());
      EXPECT_LE(label.horizontalAdvance(b.Label->text().trimmed()), b.Label->width());
      EXPECT_LE(b.Label->geometry().right(), b.Cell1->geometry().left());
    }
  }
  // A name that fits keeps the window's font: its blanks take no room.
  window.setFont(QFont("DejaVu Sans", 8));
  b.SetCaption(pendrel::platform::Cp1251(u8"Солнце        "));
  EXPECT_EQ(QFontInfo(b.Label->font()).pixelSize(), QFontInfo(window.font()).pixelSize());
}

TEST(ObjStatusButton, CaptionsAreCutToTheirLimits) {
  // Forty characters lie between the two limits: the status button cuts them to 36, while the row
  // keeps them and cuts only beyond 50.
  const std::string forty(40, 'n');
  TObjStatusButton b;
  b.SetCaption(forty);
  EXPECT_EQ(b.Caption(), std::string(36, 'n'));
  EXPECT_EQ(b.Label->text().toStdString(), std::string(36, 'n'));
  TRaswStatus r;
  r.SetCaption(forty);
  EXPECT_EQ(r.Caption(), forty);
  EXPECT_EQ(r.ScanBox->text().toStdString(), forty);
  r.SetCaption(std::string(60, 's'));
  EXPECT_EQ(r.Caption(), std::string(50, 's'));
}

TEST(ObjStatusButton, LayOutKeepsTheMinimumWidth) {
  TObjStatusButton b;
  EXPECT_EQ(b.size(), QSize(210, 16));
  // A width of 100 is raised to 210, while the position and height are taken as given.
  b.SetBounds(5, 6, 100, 16);
  EXPECT_EQ(b.geometry(), QRect(5, 6, 210, 16));
  b.SetBounds(0, 0, 300, 20);
  // c = (300 - 69 - 38 - 3) div 3 = 63
  EXPECT_EQ(b.StarButton->geometry(), QRect(0, 0, 37, 20));
  EXPECT_EQ(b.StarButton->font().pixelSize(), 19);
  EXPECT_EQ(b.Label->geometry(), QRect(38, 0, 67, 20));
  // The cells are 63 wide with one free pixel between them, so they start 64 apart: 107, 171 and
  // 235. The last one ends inside the 300 pixels.
  EXPECT_EQ(b.Cell1->geometry(), QRect(107, 0, 63, 20));
  EXPECT_EQ(b.Cell2->geometry(), QRect(171, 0, 63, 20));
  EXPECT_EQ(b.Cell3->geometry(), QRect(235, 0, 63, 20));
}

TEST(ObjStatusButton, HeldCellRepeatsOnTheClockAndClicksOnceMoreOnRelease) {
  // Declared first, the clock is destroyed last, after the window and the button that use it.
  TestClock clock;
  QWidget window;
  TObjStatusButton b(&window);
  window.show();
  int clicks = 0;
  QObject::connect(b.Cell2, &QAbstractButton::clicked, [&] { ++clicks; });
  QTest::mousePress(b.Cell2, Qt::LeftButton);
  // The first repeat comes 400 ms after the press and later ones every 100 ms. Advancing 399 and
  // then 1 pins down that first moment exactly.
  clock.Advance(399);
  EXPECT_EQ(clicks, 0);
  clock.Advance(1);
  EXPECT_EQ(clicks, 1);
  clock.Advance(100);
  EXPECT_EQ(clicks, 2);
  clock.Advance(250);  // 600 and 700
  EXPECT_EQ(clicks, 4);
  QTest::mouseRelease(b.Cell2, Qt::LeftButton);
  // Releasing adds the ordinary click to the four repeats. The later 1000 ms then show that the
  // repeating has stopped.
  EXPECT_EQ(clicks, 5);
  EXPECT_EQ(b.Status(), 9);
  clock.Advance(1000);
  EXPECT_EQ(clicks, 5);

  // A second hold starts again with the long first delay.
  QTest::mousePress(b.Cell1, Qt::LeftButton);
  // 150 ms is longer than the repeat interval but shorter than the first delay, so a timer still
  // at the short interval would already have set status 1.
  clock.Advance(150);
  EXPECT_EQ(b.Status(), 9);
  QTest::mouseRelease(b.Cell1, Qt::LeftButton);
  EXPECT_EQ(b.Status(), 1);
  EXPECT_EQ(b.FocusedCell, b.Cell1);
}

TEST(ObjStatusButton, StarAndKeysAndFocusControl) {
  QWidget window;
  TObjStatusButton b(&window);
  QLineEdit edit(&window);
  window.show();
  b.SetStatus(9);
  // The star button leaves the status alone.
  QTest::mouseClick(b.StarButton, Qt::LeftButton);
  EXPECT_EQ(b.Status(), 9);

  QTest::keyClick(&b, Qt::Key_Up);
  EXPECT_EQ(b.Status(), 1);
  EXPECT_EQ(b.FocusedCell, b.Cell1);
  QTest::keyClick(&b, Qt::Key_Down);
  EXPECT_EQ(b.Status(), 9);
  EXPECT_EQ(b.FocusedCell, b.Cell2);
  // SetStatus does not move FocusedCell. It is still Cell2, so Space sets 9 again and not the 0
  // that belongs to Cell3.
  b.SetStatus(0);
  QTest::keyClick(&b, Qt::Key_Space);  // the focused cell
  EXPECT_EQ(b.Status(), 9);

  b.FocusControl = &edit;
  QTest::mouseClick(b.Cell3, Qt::LeftButton);
  EXPECT_EQ(b.Status(), 0);
  EXPECT_EQ(b.FocusedCell, b.Cell3);
  // After a cell click the focus goes to FocusControl. The window's focusWidget() names the child
  // that holds its focus even when the window is not active on the desktop.
  EXPECT_EQ(window.focusWidget(), &edit);
}

TEST(RaswStatus, ChildrenCaptionsLayoutAndSwitches) {
  TRaswStatus r;
  EXPECT_EQ(r.size(), QSize(620, 20));
  EXPECT_EQ(r.FocusedControl, r.RadixBox);
  EXPECT_EQ(r.OwnerIndex, 1);
  EXPECT_EQ(r.ObjButton->Caption(), "[_...");
  EXPECT_EQ(r.ObjButton->FontColor(), clRed);
  EXPECT_EQ(r.AspButton->Caption(), "\xC9\xCF...");
  EXPECT_EQ(r.AspButton->FontColor(), 16711680u);
  EXPECT_TRUE(pendrel::platform::IsGlyphFontName(r.AspButton->font().family().toStdString()));
  EXPECT_TRUE(r.OrbButton->font().bold());
  EXPECT_EQ(r.ObjButton->toolTip(), "Technique Objects");
  EXPECT_EQ(r.RadixBox->toolTip(), "Use Natal-Technique Aspects");
  EXPECT_EQ(r.PromisBox->toolTip(), "Use Technique-Technique Aspects");
  EXPECT_EQ(r.HouseBox->Caption(), "\xF7\x84..");
  EXPECT_EQ(r.IngressDegBox->Caption(), "\xF7\xB0..");
  EXPECT_EQ(r.IngressLunarBox->Caption(), "\xF7L..");
  EXPECT_EQ(r.DirectionBox->font().pointSize(), 14);

  EXPECT_EQ(r.ScanBox->geometry(), QRect(0, 0, 290, 20));
  EXPECT_EQ(r.ObjButton->geometry(), QRect(291, 1, 32, 18));
  EXPECT_EQ(r.AspButton->geometry(), QRect(324, 1, 32, 18));
  EXPECT_EQ(r.OrbButton->geometry(), QRect(357, 1, 32, 18));
  // The boxes are 45 wide and start 46 apart, which leaves one pixel between neighbours.
  EXPECT_EQ(r.RadixBox->geometry(), QRect(398, 0, 45, 20));
  EXPECT_EQ(r.IngressLunarBox->geometry(), QRect(398 + 7 * 46, 0, 45, 20));
  // The row does not shrink below 290, the width of ScanBox.
  r.SetBounds(0, 0, 100, 20);
  EXPECT_EQ(r.width(), 290);

  struct Switch {
    const char* name;
    void (TRaswStatus::*set)(bool);
    bool (TRaswStatus::*get)() const;
    QCheckBox* box;
  };
  const Switch switches[] = {
      {"scan", &TRaswStatus::SetUseScanning, &TRaswStatus::UseScanning, r.ScanBox},
      {"radix", &TRaswStatus::SetUsePromisRadix, &TRaswStatus::UsePromisRadix, r.RadixBox},
      {"promis", &TRaswStatus::SetUsePromisPromis, &TRaswStatus::UsePromisPromis, r.PromisBox},
      {"star", &TRaswStatus::SetUsePromisStar, &TRaswStatus::UsePromisStar, r.StarBox},
      {"sign", &TRaswStatus::SetUsePromisInSign, &TRaswStatus::UsePromisInSign, r.SignBox},
      {"house", &TRaswStatus::SetUsePromisInHouse, &TRaswStatus::UsePromisInHouse, r.HouseBox},
      {"direction", &TRaswStatus::SetUsePromisChangeDirection,
       &TRaswStatus::UsePromisChangeDirection, r.DirectionBox},
      {"ingress deg", &TRaswStatus::SetUsePromisIngressDeg, &TRaswStatus::UsePromisIngressDeg,
       r.IngressDegBox},
      {"ingress lunar", &TRaswStatus::SetUsePromisIngressLunar, &TRaswStatus::UsePromisIngressLunar,
       r.IngressLunarBox},
  };
  // Setting through the method must check the box, and clearing the box must reach the getter. A
  // separate copy of the state that missed the user's click would fail the second half.
  for (const Switch& s : switches) {
    SCOPED_TRACE(s.name);
    (r.*s.set)(true);
    EXPECT_TRUE(s.box->isChecked());
    s.box->setChecked(false);
    EXPECT_FALSE((r.*s.get)());
  }
  r.SetEnabledRadixPromissor(false);
  EXPECT_FALSE(r.RadixBox->isEnabled());
  EXPECT_FALSE(r.EnabledRadixPromissor());
  r.SetStatus(7);
  // The row takes a status without keeping it: Status() still gives 0 after a 7.
  EXPECT_EQ(r.Status(), 0);
}

TEST(RaswStatus, ConfigureAndClickEvents) {
  QWidget window;
  TRaswStatus r(&window);
  window.show();
  // Of the ten flags five are true and five false, matching the five controls shown and five
  // hidden below. ScanBox and OrbButton stay shown as well. isHidden() tells whether a control was
  // itself hidden, apart from its window's state.
  r.Configure("Transits", 4, false, true, true, false, true, false, true, false, true, false);
  EXPECT_EQ(r.Caption(), "Transits");
  EXPECT_EQ(r.OwnerIndex, 4);
  EXPECT_TRUE(r.ObjButton->isHidden());
  EXPECT_FALSE(r.AspButton->isHidden());
  EXPECT_FALSE(r.PromisBox->isHidden());
  EXPECT_TRUE(r.StarBox->isHidden());
  EXPECT_FALSE(r.SignBox->isHidden());
  EXPECT_TRUE(r.HouseBox->isHidden());
  EXPECT_FALSE(r.DirectionBox->isHidden());
  EXPECT_TRUE(r.IngressDegBox->isHidden());
  EXPECT_FALSE(r.IngressLunarBox->isHidden());
  EXPECT_TRUE(r.RadixBox->isHidden());
  EXPECT_FALSE(r.OrbButton->isHidden());
  EXPECT_FALSE(r.ScanBox->isHidden());

  QTest::mouseClick(r.OrbButton, Qt::LeftButton);  // unassigned: nothing happens
  TRaswStatus* sender = nullptr;
  int asp = 0;
  // The handler receives the row that was clicked, so one handler can serve several rows and tell
  // them apart by OwnerIndex.
  r.OnAspClick = [&](TRaswStatus* s) {
    sender = s;
    ++asp;
  };
  QTest::mouseClick(r.AspButton, Qt::LeftButton);
  EXPECT_EQ(asp, 1);
  EXPECT_EQ(sender, &r);
  EXPECT_EQ(sender->OwnerIndex, 4);
  EXPECT_FALSE(r.grab().isNull());  // glyph captions paint through the glyph layer
}

}  // namespace
