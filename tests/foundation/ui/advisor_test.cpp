/*
 * Exercises the advisor window in its modal, note and pointer-glide forms against a test clock and
 * test dialogs, so that no case waits in real time. A modal case first installs a handler with
 * AnswerModal, then makes the call that opens the window. The handler drives the window and leaves
 * its findings in locals, which are checked once the call has returned. The glide cases watch each
 * wait through the clock's OnSleep hook instead. GlobalBreakFlag and the pointer position outlive
 * a test, so the fixture resets the one and restores the other.
 */
#include "foundation/ui/advisor.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest/QTest>

#include <vector>

#include "foundation/program/program_flags.h"
#include "platform/dialogs.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"

namespace pendrel {
namespace {

using platform::Cp1251;
using platform::TestClock;
using platform::TestDialogs;

class Advisor : public ::testing::Test {
 protected:
  void SetUp() override {
    // The flag is program-wide: left set by an earlier test, it would cut a glide short.
    Program().GlobalBreakFlag = false;
    saved_pos_ = QCursor::pos();
  }
  void TearDown() override {
    Program().GlobalBreakFlag = false;
    QCursor::setPos(saved_pos_);
    // No event loop runs between tests, so widgets waiting for deleteLater are destroyed here and
    // do not leak into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  QPoint saved_pos_;
  TestClock clock_{1'000'000};
  TestDialogs dialogs_;
};

TEST_F(Advisor, ClosesAtTheFirstTickAfterItsDisplayTime) {
  struct Case {
    const char* name;
    std::string text;
    bool short_form;
    std::int64_t display_ms;
  };
  // Lengths 14 and 15 lie on either side of the step in display time: 4000 to 9000 ms in the full
  // form, 3000 to 5000 ms in the short one.
  const Case cases[] = {
      {"14 characters", std::string(14, 'a'), false, 4000},
      {"15 characters", std::string(15, 'a'), false, 9000},
      {"14 characters, short", std::string(14, 'a'), true, 3000},
      {"15 characters, short", std::string(15, 'a'), true, 5000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both start at -1, so a handler that never ran fails the checks below.
    std::int64_t open_ms = -1;
    std::int64_t closed_ms = -1;
    dialogs_.AnswerModal([&](QWidget& w) {
      auto& advisor = static_cast<TWW_MergeText1&>(w);
      EXPECT_EQ(advisor.Text(), c.text);
      w.show();
      // Time passes only through Advance, one millisecond a turn. The 20000 ms limit ends the loop
      // with a failed check if the window never closes.
      const std::int64_t start = platform::NowMs();
      while (w.isVisible() && platform::NowMs() - start < 20000) clock_.Advance(1);
      closed_ms = platform::NowMs() - start;
      open_ms = advisor.DisplayTime;
      return platform::mrOk;
    });
    if (c.short_form)
      ShowAdvisorMessageShort(c.text);
    else
      ShowAdvisorMessage(c.text, nullptr);
    EXPECT_EQ(open_ms, c.display_ms);
    // The 300 ms timer sees the time pass at its next tick.
    EXPECT_GE(closed_ms, c.display_ms);
    // With a display time of 4000 ms the window must close between 4000 and 4299 ms.
    EXPECT_LT(closed_ms, c.display_ms + 300);
  }
  ASSERT_EQ(dialogs_.Shown().size(), 4u);
  EXPECT_EQ(dialogs_.Shown()[0].caption, "TWW_MergeText1");
  EXPECT_EQ(dialogs_.Shown()[0].text, "Pendrel Advisor");
}

TEST_F(Advisor, BreakKeysSetTheFlagAndAnyKeyOrClickCloses) {
  struct Case {
    const char* name;
    std::string key;  // 1251
    bool sets_flag;
  };
  const Case cases[] = {
      {"q", "q", false},
      {"x", "x", true},
      {"X", "X", true},
      {"space", " ", false},
      {"ch", Cp1251(u8"ч"), true},
      {"CH", Cp1251(u8"Ч"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool flag = false;
    bool panel_shown = false;
    bool closed = false;
    dialogs_.AnswerModal([&](QWidget& w) {
      auto& advisor = static_cast<TWW_MergeText1&>(w);
      w.show();
      // isHidden asks about the panel itself, whereas isVisible would also depend on the windows
      // around it.
      panel_shown = !advisor.Panel1->isHidden();
      const QString text = platform::ToQt(c.key);
      // The key code is unknown on purpose: the window can tell the keys apart only by their text,
      // which is how the Cyrillic letters arrive.
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
      QCoreApplication::sendEvent(&w, &press);
      // sendEvent delivers at once, so the window must already be closed here, with no event loop
      // turn between.
      closed = !w.isVisible();
      return platform::mrOk;
    });
    ShowAdvisorMessage("Watch the chart", &flag);
    EXPECT_TRUE(panel_shown);
    EXPECT_TRUE(closed);
    EXPECT_EQ(flag, c.sets_flag);
  }

  // Starts as the opposite of what is expected, so the check fails if the handler is not called.
  bool panel_shown = true;
  bool closed = false;
  dialogs_.AnswerModal([&](QWidget& w) {
    auto& advisor = static_cast<TWW_MergeText1&>(w);
    w.show();
    panel_shown = !advisor.Panel1->isHidden();
    QTest::mouseClick(advisor.Label1, Qt::LeftButton);  // the text passes the click on
    QTest::mouseClick(&w, Qt::LeftButton);
    closed = !w.isVisible();
    return platform::mrOk;
  });
  ShowAdvisorMessage("No break flag here", nullptr);
  EXPECT_FALSE(panel_shown);
  EXPECT_TRUE(closed);
}

TEST_F(Advisor, WindowIsAnOctagonOfTheClientSizeAndBorder) {
  TWW_MergeText1 w;
  EXPECT_EQ(w.width(), 353);
  EXPECT_EQ(w.height(), 115);
  const QPolygon outline = AdvisorOutline(353, 115);
  // The last pixel of a 353 by 115 window is (352, 114), and each corner is cut 5 pixels along
  // both edges. The points run clockwise from the left edge, and the order matters to the
  // comparison.
  const QPolygon expected({QPoint(0, 5), QPoint(5, 0), QPoint(347, 0), QPoint(352, 5),
                           QPoint(352, 109), QPoint(347, 114), QPoint(5, 114), QPoint(0, 109)});
  EXPECT_EQ(outline, expected);
  EXPECT_FALSE(w.mask().contains(QPoint(0, 0)));
  EXPECT_FALSE(w.mask().contains(QPoint(352, 114)));
  EXPECT_TRUE(w.mask().contains(QPoint(176, 57)));
  // A point just inside the top edge where the corner cut ends, so a mask cut too deep fails here.
  EXPECT_TRUE(w.mask().contains(QPoint(5, 1)));
}

TEST_F(Advisor, NoteStaysUntilClosed) {
  // A QPointer turns null when its widget is destroyed, which lets the test watch the note's
  // lifetime.
  QPointer<TWW_MergeText1> note;
  ShowAdvisorNote("Computing the composite ...", note);
  ASSERT_TRUE(note);
  EXPECT_TRUE(note->isVisible());
  EXPECT_TRUE(note->Panel1->isHidden());
  EXPECT_TRUE(dialogs_.Shown().empty());  // not modal
  // A whole day passes, far beyond any display time of the modal form.
  clock_.Advance(24 * 3600 * 1000);
  EXPECT_TRUE(note->isVisible());
  CloseAdvisorNote(note);
  EXPECT_FALSE(note);
  CloseAdvisorNote(note);  // a second close is harmless

  ShowAdvisorNote("Another", note);
  // A second pointer to the old note, since the next call makes note point to the new one.
  QPointer<TWW_MergeText1> first = note;
  ShowAdvisorNote("Replaces it", note);
  // The replaced note is marked released but still exists. It goes only when the deferred
  // deletions are run, after which first is null.
  EXPECT_TRUE(first->Released());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(first);
  EXPECT_EQ(note->Text(), "Replaces it");
  CloseAdvisorNote(note);
}

// Records the pointer position and cursor shape at every step's wait.
struct GlideRecorder {
  explicit GlideRecorder(TestClock& clock, int break_after = -1) {
    // The hook keeps this, so the recorder must not be destroyed while the clock can still sleep
    // with the hook in place.
    clock.OnSleep = [this, break_after](std::int64_t) {
      points.push_back(QCursor::pos());
      const QCursor* c = QGuiApplication::overrideCursor();
      help_cursor = help_cursor && c && c->shape() == Qt::WhatsThisCursor;
      // With the default of -1 the flag is never raised; with 21 it is raised during the 21st
      // wait.
      if (break_after >= 0 && static_cast<int>(points.size()) == break_after)
        Program().GlobalBreakFlag = true;
    };
  }
  std::vector<QPoint> points;
  bool help_cursor = true;
};

TEST_F(Advisor, GlideRunsItsStepsFromControlToControl) {
  QWidget window;
  window.setGeometry(100, 200, 400, 300);
  QPushButton from(&window);
  from.setGeometry(10, 10, 40, 20);
  QListWidget list(&window);
  list.setGeometry(200, 100, 100, 150);

  // The middle of the button on the screen: 100 + 10 + 20 = 130 and 200 + 10 + 10 = 220.
  EXPECT_EQ(AdvisorTargetPoint(from), QPoint(130, 220));
  EXPECT_EQ(AdvisorTargetPoint(list), QPoint(350, 305));  // 5 pixels below the top

  struct Case {
    const char* name;
    bool slow;
    int steps;
  };
  for (const Case& c : {Case{"normal", false, 70}, Case{"slow", true, 300}}) {
    SCOPED_TRACE(c.name);
    GlideRecorder rec(clock_);
    const std::int64_t start = platform::NowMs();
    if (c.slow)
      AdvisorMoveCursorSlow(&from, list);
    else
      AdvisorMoveCursor(&from, list);
    // One wait of 4 ms at the start point and one after each step: 71 waits or 284 ms for 70
    // steps, 301 waits or 1204 ms for 300.
    EXPECT_EQ(platform::NowMs() - start, 4 * (c.steps + 1));
    ASSERT_EQ(rec.points.size(), static_cast<std::size_t>(c.steps + 1));
    EXPECT_TRUE(rec.help_cursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // Where the display lets the pointer move (offscreen does), it ran the line.
    if (rec.points.front() == QPoint(130, 220)) {
      // Halfway between the two targets: (130 + 350) / 2 = 240, and (220 + 305) / 2 = 262.5, cut
      // to 262.
      EXPECT_EQ(rec.points[static_cast<std::size_t>(c.steps / 2)], QPoint(240, 262));
      EXPECT_EQ(rec.points.back(), QPoint(350, 305));
      EXPECT_EQ(QCursor::pos(), QPoint(350, 305));
    }
  }
  // The last recorder is gone by now, so the hook must not be called again.
  clock_.OnSleep = nullptr;
}

TEST_F(Advisor, GlideWithoutStartStartsAtThePointerAndStopsOnTheBreakFlag) {
  QCursor::setPos(20, 30);
  // Some displays refuse to move the pointer; the position checks are then passed over, while the
  // count of waits still holds.
  const bool pointer_moves = QCursor::pos() == QPoint(20, 30);
  GlideRecorder rec(clock_, 21);
  AdvisorMoveCursorToPoint(nullptr, QPoint(320, 330));
  ASSERT_EQ(rec.points.size(), 21u);
  EXPECT_TRUE(rec.help_cursor);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  if (pointer_moves) {
    EXPECT_EQ(rec.points.front(), QPoint(20, 30));
    // The way is 300 pixels in each direction over 300 steps, so 20 steps add 20 to x and to y.
    EXPECT_EQ(rec.points.back(), QPoint(40, 50));  // step 20 of 300
    EXPECT_EQ(QCursor::pos(), QPoint(40, 50));     // stays where it stopped
  }
  clock_.OnSleep = nullptr;
}

}  // namespace
}  // namespace pendrel
