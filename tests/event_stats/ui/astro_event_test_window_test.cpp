// "Efficiency Test for Astrological Event" as the knowledge base editor
// opens it, through the shell's entry point, over a small history whose bar
// i lies at grid bar i and whose bar records hold the hypothesis tests' sky:
// the start, the mouse on the curve and on the strip, 'Profit', the export,
// the settings file, the guard of a running computation and the paints.
#include "event_stats/ui/astro_event_test_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <string>
#include <vector>

#include "close_price_table.h"
#include "event_stats/ui/events_information_window.h"
#include "figures/editing/time_series_export.h"
#include "foundation/chart/chart_record.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/real6.h"
#include "foundation/program/program_flags.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "hypothesis_events.h"
#include "shell/shell_entry_points.h"

namespace pendrel {
namespace {

using test::BarMoment;

// Windows that were closed go away through a deferred delete, which processEvents alone leaves
// pending when no event loop is running. Sending the DeferredDelete events explicitly lets a test
// see a QPointer turn null right after this call.
void Flush() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class AstroEventWindowTest : public test::ClosePriceTableTest {
 protected:
  // The base fixture sets up first. Registration must come before any Open, which expects the
  // shell's entry point to be filled.
  void SetUp() override {
    test::ClosePriceTableTest::SetUp();
    Program().Effic_Test_Value_Kind1 = 1;
    RegisterAstroEventEfficiencyTest();
  }
  void TearDown() override {
    // Guarded: freeing one window may free another of the list.
    std::vector<QPointer<QWidget>> made;
    // The windows are collected before any is deleted, because deleting one changes the list of
    // top-level widgets. A guard whose window went along with an earlier one yields null, and
    // deleting null does nothing.
    for (QWidget* top : QApplication::topLevelWidgets())
      if (qobject_cast<RUR_S8*>(top) != nullptr || qobject_cast<RUR_S34A*>(top) != nullptr)
        made.emplace_back(top);
    for (const QPointer<QWidget>& w : made) delete w.data();
    // Deletes still pending run here, before the base fixture's teardown.
    Flush();
    test::ClosePriceTableTest::TearDown();
  }

  // `bars` rising closes from 100 and Mars at 10 degrees a grid bar.
  void History(int bars) {
    // The closes are loaded first, then the bar records get the hypothesis sky for the same number
    // of bars, so occurrences and prices share one grid.
    Load(test::RisingFrom100(bars));
    test::FillHypothesisBars(table_, bars);
  }

  // The user's entry point, then the window it made.
  RUR_S8* Open(const TEventDef& event) {
    // Makes the window the way the program does, through the hook, and then looks it up among the
    // top-level widgets because this test gets no pointer from the call. If several are open the
    // last match wins, so tests close one before opening the next.
    EXPECT_TRUE(ShellEntryPoints().OpenAstroEventEfficiencyTest);
    ShellEntryPoints().OpenAstroEventEfficiencyTest(event, table_, nullptr, QFont("Arial", 9));
    RUR_S8* made = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* w = qobject_cast<RUR_S8*>(top)) made = w;
    EXPECT_NE(made, nullptr);
    // grab() paints at once, without waiting for the event loop. The mouse tests aim at Points, so
    // they need this paint to have happened.
    if (made != nullptr) made->PaintBox1->grab();  // the points of the curve
    return made;
  }

  // A press and release on the same pixel, with no move between them, which the curve takes as one
  // chosen offset instead of a pair.
  void Click(QWidget* box, QPoint p) {
    QTest::mousePress(box, Qt::LeftButton, {}, p);
    QTest::mouseRelease(box, Qt::LeftButton, {}, p);
  }
};

TEST_F(AstroEventWindowTest, InstantaneousEventFindsItsOccurrences) {
  // With the Moon at 20 degrees a bar and the Sun at 5, they meet at bar 0.25 and every 18 bars
  // after. Of these 0.25 lies before the first bar and 126.25 after the last, which leaves 18.25
  // to 108.25, the six hits expected below.
  History(120);
  RUR_S8* w = Open(test::NewMoon());
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Efficiency Test for Astrological Event");
  EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(w->Label8->text(), "!");
  EXPECT_TRUE(w->Label8->styleSheet().contains("red"));
  EXPECT_EQ(w->SpinEdit1->maximum(), 370);
  EXPECT_EQ(w->SpinEdit1->value(), 10);
  EXPECT_FALSE(w->Panel2->text().isEmpty());
  EXPECT_EQ(w->Panel2->font().family(), "QoraFont");
  EXPECT_EQ(w->Test.Hits.Count(), 6);
  EXPECT_EQ(w->Test.Occurrences, w->Test.Hits.Count());
  // A rising history rises after every occurrence: one point per bar.
  for (std::int32_t k = -10; k <= 10; ++k) {
    // A count above 0 shows that the mean rests on real samples. Even the outer offsets have
    // prices: the first hit less 10 bars is 8.25, the last plus 10 is 118.25, both inside 1 to
    // 120.
    EXPECT_GT(w->Test.Counts[k], 0) << k;
    EXPECT_NEAR(w->Test.Profile[k], k, 1e-9) << k;
  }
  EXPECT_DOUBLE_EQ(w->Test.Interval.End, BarMoment(120));
  // The state timer's handler is called directly, so the caption and button are brought up to date
  // without waiting for a tick.
  w->Timer1Timer();
  EXPECT_EQ(w->Label4->text(), "Stock chart");
  EXPECT_FALSE(w->BitBtn3->isEnabled());
}

TEST_F(AstroEventWindowTest, DragOnTheCurveListsTradesAndProfitHandsThemOver) {
  History(120);
  RUR_S8* w = Open(test::NewMoon());
  ASSERT_NE(w, nullptr);
  // The drag runs from right to left on purpose. The press takes offset 3 as the entry; the
  // release on -2 puts the pair in order, so the entry becomes -2 and the exit 3.
  QTest::mousePress(w->PaintBox1, Qt::LeftButton, {}, w->Points[3]);
  EXPECT_EQ(w->Test.Entry, 3);
  QTest::mouseRelease(w->PaintBox1, Qt::LeftButton, {}, w->Points[-2]);
  EXPECT_EQ(w->Test.Entry, -2);
  EXPECT_EQ(w->Test.Exit, 3);
  ASSERT_GT(w->ListBox1->count(), 0);
  EXPECT_EQ(static_cast<std::size_t>(w->ListBox1->count()), w->Test.Trades.size());
  // Closes rise on every bar, so each trade from -2 to 3 gains and the rises equal the number of
  // rows.
  EXPECT_EQ(w->Test.Rises, w->ListBox1->count());
  // This tick has to come before the click on BitBtn3 below: it enables the button, and click() on
  // a disabled button does nothing.
  w->Timer1Timer();
  EXPECT_EQ(w->Label4->text(), "Price change distribution");
  EXPECT_TRUE(w->BitBtn3->isEnabled());

  // A listed trade selects its occurrence for the chart.
  w->ListBox1->setCurrentRow(0);
  // Selecting a row is enough to move the selection: the moment comes from the trade of the same
  // index, and the slot is the bar that holds that moment.
  EXPECT_EQ(w->SelectedMoment, w->Test.Trades[0].Occurrence);
  EXPECT_EQ(w->SelectedSlot, table_.BarOfTime(w->SelectedMoment));

  w->BitBtn3->click();
  ASSERT_TRUE(w->EventsInformation);
  RUR_S34A& info = *w->EventsInformation;
  EXPECT_EQ(info.N, 10);
  EXPECT_EQ(info.SpinEdit1->minimum(), -10);
  // The information window receives one point for each occurrence, not one for each listed trade,
  // together with the chosen pair as buy and sell offsets.
  EXPECT_EQ(info.Tester.Points.size(), static_cast<std::size_t>(w->Test.Occurrences));
  EXPECT_EQ(info.Tester.BuyOffset, -2);
  EXPECT_EQ(info.Tester.SellOffset, 3);
  EXPECT_EQ(info.Profile(3), w->Test.Profile[3]);
  EXPECT_EQ(info.Panel1Caption->text(), w->Panel2->text());
  EXPECT_TRUE(info.Panel3->isHidden());
  EXPECT_DOUBLE_EQ(info.Tester.TradeEnd, w->Test.Interval.End);

  // Back to the chart.
  w->SpeedButton1->click();
  EXPECT_EQ(w->Test.Entry, kNoOffset);

  // Press and release on one point lists the bar moves; off the points
  // nothing.
  Click(w->PaintBox1, w->Points[1]);
  EXPECT_EQ(w->Test.Entry, kNoOffset);
  EXPECT_GT(w->ListBox1->count(), 0);
  // A press on a point followed by a release away from the points cancels the choice: the old
  // listing is emptied and neither offset stays set.
  QTest::mousePress(w->PaintBox1, Qt::LeftButton, {}, w->Points[1]);
  QTest::mouseRelease(w->PaintBox1, Qt::LeftButton, {}, QPoint(1, 1));
  EXPECT_EQ(w->ListBox1->count(), 0);
  EXPECT_EQ(w->Test.Entry, kNoOffset);
  EXPECT_EQ(w->Test.Exit, kNoOffset);
}

TEST_F(AstroEventWindowTest, GradedEventLeavesTheMouseIdle) {
  History(120);
  RUR_S8* w = Open(test::MarsIn(5, 25));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Label8->text(), "C");
  EXPECT_TRUE(w->Label8->styleSheet().contains("yellow"));
  // A graded event yields no moments, yet the profile has samples at offset 0. The curve is there,
  // but with no occurrences there are no trades to list, so the drag below must leave the entry
  // and the list untouched.
  EXPECT_EQ(w->Test.Hits.Count(), 0);
  EXPECT_GT(w->Test.Counts[0], 0);
  QTest::mousePress(w->PaintBox1, Qt::LeftButton, {}, w->Points[3]);
  QTest::mouseRelease(w->PaintBox1, Qt::LeftButton, {}, w->Points[-2]);
  EXPECT_EQ(w->Test.Entry, kNoOffset);
  EXPECT_EQ(w->ListBox1->count(), 0);
  w->Timer1Timer();
  EXPECT_FALSE(w->BitBtn3->isEnabled());
  // 'Smoothed' takes effect with the next computation: the rise from -K to
  // K shrinks to 1 / (2K + 1) of itself.
  const double before = w->Test.Profile[10];
  const double rise = w->Test.Profile[10] - w->Test.Profile[-10];
  w->CheckBox2->click();
  // Exact equality is meant here: ticking the box must not recompute anything, so the stored value
  // stays as it was.
  EXPECT_EQ(w->Test.Profile[10], before);
  w->BitBtn1->click();
  // K is 10, so the divisor is 2 * 10 + 1 = 21; a rise of 20, for example, would shrink to about
  // 0.952. The tolerance allows for rounding in the sums.
  EXPECT_NEAR(w->Test.Profile[10] - w->Test.Profile[-10], rise / 21, 1e-9);
}

TEST_F(AstroEventWindowTest, StripBandsInEitherDirectionAndAll) {
  History(120);
  RUR_S8* w = Open(test::NewMoon());
  ASSERT_NE(w, nullptr);
  const int width = w->PaintBox3->width();
  // Returns a copy of the interval, so the result of the first drag survives the second. The move
  // to the midpoint makes the band pass through an intermediate state, as with a real mouse.
  auto drag = [&](int from, int to) {
    QTest::mousePress(w->PaintBox3, Qt::LeftButton, {}, QPoint(from, 5));
    QTest::mouseMove(w->PaintBox3, QPoint((from + to) / 2, 5));
    QTest::mouseRelease(w->PaintBox3, Qt::LeftButton, {}, QPoint(to, 5));
    return w->Test.Interval;
  };
  const TTestingInterval forward = drag(width / 4, width / 2);
  // The same two pixels in reverse order must give the same bars and moments, so the ends are
  // sorted before they are turned into an interval.
  const TTestingInterval backward = drag(width / 2, width / 4);
  EXPECT_EQ(forward.FirstBar, backward.FirstBar);
  EXPECT_EQ(forward.LastBar, backward.LastBar);
  EXPECT_EQ(forward.Start, backward.Start);
  EXPECT_EQ(forward.End, backward.End);
  // The band stops at the middle of the strip, so its last bar must fall short of 120. This shows
  // that the drag narrowed the interval and did not leave the whole history in place.
  EXPECT_LT(forward.LastBar, 120);
  EXPECT_EQ(w->BandStart, -1000);
  w->BitBtn2->click();
  EXPECT_EQ(w->Test.Interval.FirstBar, 1);
  EXPECT_EQ(w->Test.Interval.LastBar, 120);
  EXPECT_DOUBLE_EQ(w->Test.Interval.End, table_.LastMoment());
}

TEST_F(AstroEventWindowTest, IntervalIsKeptInTheSettingsFile) {
  History(120);
  RUR_S8* w = Open(test::NewMoon());
  ASSERT_NE(w, nullptr);
  w->SpinEdit1->setValue(50);
  QPointer<RUR_S8> first = w;
  w->close();
  Flush();
  // Closing the window also frees it, once the deferred delete has run.
  EXPECT_FALSE(first);
  {
    // The path is spelled out here to pin the file's name, while the later block uses
    // SettingsFile(). The default of -1 would reveal a missing key.
    const TSpecIniFile ini(ProgramFilePath("") + "EffTest.ini");
    EXPECT_EQ(ini.ReadInteger("OPTIONS", "EffTest", -1), 50);
  }
  RUR_S8* next = Open(test::NewMoon());
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->SpinEdit1->value(), 50);
  // The second window is closed before the file is edited. Closing stores the window's own
  // interval, so a later close would overwrite the 400 written next.
  next->close();
  Flush();
  {
    TSpecIniFile ini(RUR_S8::SettingsFile());
    ini.WriteInteger("OPTIONS", "EffTest", 400);
  }
  RUR_S8* third = Open(test::NewMoon());
  ASSERT_NE(third, nullptr);
  // The stored 400 exceeds the spin box's maximum and comes back as 370.
  EXPECT_EQ(third->SpinEdit1->value(), 370);
}

TEST_F(AstroEventWindowTest, ComputationRefusesTheCloseAndEndsOn1352) {
  History(120);
  RUR_S8* w = Open(test::NewMoon());
  ASSERT_NE(w, nullptr);
  QPointer<RUR_S8> guard = w;
  std::vector<int> progress_seen;
  // Both arrive while the computation lets the event loop run.
  QTimer::singleShot(0, w, [&] {
    progress_seen.push_back(w->Computing() ? 1 : 0);
    // close() is refused while computing, so the window is still visible on the next line. The
    // message after it ends the window, but not before the computation has returned.
    w->close();
    progress_seen.push_back(w->isVisible() ? 1 : 0);
    w->UserMessage(RUR_S8::kDataInvalidMessage, 0, 0);
    // Nothing else starts meanwhile.
    w->BitBtn1Click();
  });
  w->BitBtn1Click();
  // Two entries also prove that the lambda ran once, inside BitBtn1Click: first computing, then
  // still visible.
  EXPECT_EQ(progress_seen, (std::vector<int>{1, 1}));
  // The window must outlive its own handler, which was still on the call stack when the message
  // arrived. It is freed later, by the deferred delete in Flush.
  ASSERT_TRUE(guard);
  Flush();
  EXPECT_FALSE(guard);
}

TEST_F(AstroEventWindowTest, ProfileGoesToTheTimeSeriesExport) {
  History(120);
  RUR_S8* w = Open(test::NewMoon());
  ASSERT_NE(w, nullptr);
  const SaveTimeSeriesHook saved = SaveTimeSeriesWindow();
  TTimeSeriesExport shown;
  SaveTimeSeriesWindow() = [&](const TTimeSeriesExport& s) { shown = s; };
  w->SpeedButtonExel->click();
  // The hook is put back before the first assertion that can leave the test, because the lambda
  // refers to the local variable shown.
  SaveTimeSeriesWindow() = saved;
  // Offsets -10 to 10 make 21 pairs, so offset k sits at index k + 10 and offset 3 at index 13.
  ASSERT_EQ(shown.pairs.size(), 21u);
  EXPECT_EQ(shown.pairs.front().first, -10);
  EXPECT_EQ(shown.pairs[13].second, w->Test.Profile[3]);
  EXPECT_TRUE(shown.caption.empty());
}

// The paints without a window, over a test of their own.
class AstroEventPaintTest : public test::ClosePriceTableTest {
 protected:
  // Paints into a 400 by 300 image and keeps the two results, the points and whether the profile
  // had enough to draw, in the fixture. With texts given, each text drawn is copied out of its
  // view.
  QImage Paint(TAstroEventTest& t, std::vector<std::string>* texts = nullptr) {
    QImage image(400, 300, QImage::Format_RGB32);
    platform::TCanvas canvas(&image);
    if (texts != nullptr)
      canvas.OnTextOut = [texts](int, int, std::string_view text, const platform::TFontSpec&) {
        texts->emplace_back(text);
      };
    enough_ = PaintAstroProfile(canvas, TRect{0, 0, 400, 300}, t, points_);
    return image;
  }
  TOffsetArray<QPoint> points_;
  bool enough_ = false;
};

TEST_F(AstroEventPaintTest, FlatProfileShowsOnlyNotEnoughInfo) {
  Load(test::RisingCloses(30));
  TAstroEventTest t(table_);
  std::vector<std::string> texts;
  const QImage image = Paint(t, &texts);
  EXPECT_FALSE(enough_);
  // The test object has computed nothing, so its profile is flat. Comparing the whole list shows
  // that no axis label or other text is drawn beside the notice.
  EXPECT_EQ(texts, std::vector<std::string>{"Not enough Info"});
  EXPECT_EQ(QColor(image.pixel(2, 2)), QColor(0xC0, 0xC0, 0xC0));
}

TEST_F(AstroEventPaintTest, CrossesBelow27AndCirclesBelow14) {
  Load(test::RisingCloses(30));
  TAstroEventTest t(table_);
  const QColor teal(0x00, 0x80, 0x80);
  const QColor yellow(0xFF, 0xFF, 0x00);
  const struct {
    std::int32_t k;
    bool crosses, circles;
  } cases[] = {{26, true, false}, {27, false, false}, {13, true, true}, {14, true, false}};
  // The pairs 26/27 and 13/14 fix both limits from each side.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.k);
    t.K = c.k;
    // A parabola has its single lowest point at offset 0, where the pixels are probed. Values that
    // a wider case left behind lie beyond the current K.
    for (std::int32_t k = -c.k; k <= c.k; ++k) t.Profile[k] = k * k;
    const QImage image = Paint(t);
    EXPECT_TRUE(enough_);
    // The lowest point, offset 0: the cross's arm reaches 5 pixels out, the
    // circle's inside is yellow.
    const QPoint p = points_[0];
    EXPECT_EQ(QColor(image.pixel(p.x() - 5, p.y() - 5)) == teal, c.crosses);
    // This pixel lies off both diagonals through the point, so the cross's arms do not cover it.
    EXPECT_EQ(QColor(image.pixel(p.x() + 1, p.y() - 3)) == yellow, c.circles);
  }
}

}  // namespace
}  // namespace pendrel
