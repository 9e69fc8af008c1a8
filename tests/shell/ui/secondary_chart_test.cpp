/*
 * Checks the secondary chart window and the curves it lays over the main chart. Bars enter a
 * window's history, directly or through the price-file window, and loading fixes the loaded range;
 * the mouse tools and range buttons then change the shown range inside it. Mouse positions are
 * worked out from PlotRect, which painting sets, so a window has to be painted before it is
 * dragged on. The overlay function is given no windows and finds the open ones itself, so those
 * alive in a test decide what it draws.
 */
#include "shell/ui/secondary_chart.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <memory>

#include "foundation/files/program_files.h"
#include "foundation/program/program_flags.h"
#include "foundation/time/calendar.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/ui/download_dialog.h"
#include "program_state.h"
#include "shell/notifications.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

using platform::mrCancel;

// Moments are counted in centuries, so one day is a very small number and the comparisons below
// need tight tolerances.
constexpr double kDay = DayInCenturies;
constexpr double kStart = 43'831.5 * kDay;
constexpr int kBars = 100;

// Counts the repaint requests the windows broadcast.
class RepaintCounter : public TForm {
 public:
  // Broadcasts reach every TForm, so a counter only has to exist while the action runs. One
  // created later starts from zero and misses what came before.
  bool UserMessage(int message, std::intptr_t, std::intptr_t) override {
    if (message == kRepaintMessage) ++repaints;
    if (message == kCursorMovedMessage) ++cursor_moves;
    return true;
  }
  int repaints = 0;
  int cursor_moves = 0;
};

class SecondaryChartTest : public test::ProgramStateTest {
 protected:
  // A window shown offscreen, with daily bars loaded as the price-file
  // window would leave them.
  std::unique_ptr<TWWMulti_W> LoadedWindow(bool rising = true) {
    auto w = std::make_unique<TWWMulti_W>();
    // The unique_ptr owns the window. If closing it deleted it too, it would be destroyed twice.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    TTime_Set& history = w->History();
    for (int i = 0; i < kBars; ++i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = kStart + i * kDay;
      // Rising bars repeat 100 to 109 and the others fall from 110 to 104, so two windows can show
      // different curves. All four price fields get the same value.
      const double close = rising ? 100 + (i % 10) : 110 - (i % 7);
      bar->Fields[0] = bar->Fields[1] = bar->Fields[2] = bar->Fields[3] = close;
      history.AddBar(std::move(bar));
    }
    history.FieldNames[3] = "Close";
    history.Loaded = true;
    history.LoadedFileName = "sample.txt";
    // Runs once all bars are in, since it completes the history from them. Only then is the window
    // told, which takes its loaded range from the finished history.
    history.AfterLoad();
    w->HistoryLoaded();
    w->resize(500, 300);
    w->show();
    // The first paint lays out the chart area.
    w->FlickerFreePaintBox1->grab();
    return w;
  }
  // Turns a share of the plot's width into a pixel: 0.5 is the middle. It is valid only after a
  // paint.
  static int XAt(const TWWMulti_W& w, double share) {
    return w.PlotRect.Left + static_cast<int>(share * (w.PlotRect.Right - w.PlotRect.Left));
  }
  // Press, move and release at mid-height of the plot, so that only the horizontal distance
  // matters.
  static void Drag(TWWMulti_W& w, int x1, int x2, Qt::MouseButton button = Qt::LeftButton) {
    const int y = (w.PlotRect.Top + w.PlotRect.Bottom) / 2;
    QTest::mousePress(w.FlickerFreePaintBox1, button, {}, {x1, y});
    QTest::mouseMove(w.FlickerFreePaintBox1, {x2, y});
    QTest::mouseRelease(w.FlickerFreePaintBox1, button, {}, {x2, y});
  }
  // Counts exact matches only; a pixel blended with the background does not count as the curve's
  // colour.
  static int CountPixels(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) == colour) ++n;
    return n;
  }
};

TEST_F(SecondaryChartTest, GreyAndNoOverlayBeforeLoading) {
  TWWMulti_W w;
  w.resize(400, 300);
  EXPECT_EQ(w.windowTitle(), "Chart");
  EXPECT_TRUE(w.CheckBox1->isChecked());
  EXPECT_EQ(w.CurveColor(), platform::clRed);
  const QImage shown = w.FlickerFreePaintBox1->grab().toImage();
  EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(0xC0, 0xC0, 0xC0));

  QImage main_chart(300, 200, QImage::Format_RGB32);
  main_chart.fill(Qt::white);
  {
    // The canvas lives in its own block so that painting has ended before the image's pixels are
    // read.
    platform::TCanvas canvas(&main_chart);
    DrawSecondaryChartOverlays(canvas, {0, 0, 300, 200}, kStart, kStart + 10 * kDay);
  }
  // An unloaded window is open and its box is ticked, yet all 60,000 pixels must stay white.
  EXPECT_EQ(CountPixels(main_chart, qRgb(255, 255, 255)), 300 * 200);
}

TEST_F(SecondaryChartTest, LoadsThroughThePriceFileWindow) {
  const std::string folder = ProgramFilePath("TIME_SET");
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(test::WriteFileBytes(folder + "daily.txt",
                                   "01/06/2003,10,12,9,11,100\r\n01/07/2003,11,13,10,12,110\r\n"
                                   "01/08/2003,12,14,11,13,120\r\n01/09/2003,13,15,12,14,130\r\n"
                                   "01/10/2003,14,16,13,15,140\r\n01/13/2003,15,17,14,16,150\r\n"
                                   "01/14/2003,16,18,15,17,160\r\n01/15/2003,17,19,16,18,170\r\n"));
  Program().DownloadWithoutTZDialog = true;
  RepaintCounter counter;
  platform::TestDialogs dialogs;
  TWWMulti_W w;
  // This window is a local variable, so closing it must not delete it.
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  bool deletion_off = false;
  dialogs.AnswerModal([&](QWidget& q) {
    auto& f = static_cast<TFF_Open&>(q);
    // Read while the price-file window is open, because the flag is off only for that time;
    // afterwards it must be on again, or later loads would be affected.
    deletion_off = !PriceProgram().IndicatorDeletion;
    EXPECT_TRUE(f.SelectFile("daily.txt"));
    f.BitBtn1->click();
    f.BitBtn2->click();
    // The window closes with Cancel and the bars still count as loaded: what matters is that a
    // file was read, not how the window was left.
    return mrCancel;
  });
  w.SpeedButton1->click();
  EXPECT_TRUE(deletion_off);
  EXPECT_TRUE(PriceProgram().IndicatorDeletion);
  EXPECT_EQ(w.History().BarCount(), 8);
  EXPECT_EQ(w.windowTitle(), "Chart: daily.txt");
  EXPECT_EQ(w.ShownFirst, w.LoadedFirst);
  // Bars are numbered from 1, so bar 8 is the last of the eight.
  EXPECT_EQ(w.ShownLast, w.History().Bar(8)->Moment);
  EXPECT_EQ(counter.repaints, 1);
}

TEST_F(SecondaryChartTest, ZoomDragOfFivePixelsOrMore) {
  auto w = LoadedWindow();
  w->SpeedButton6->setChecked(true);
  const int x = XAt(*w, 0.5);
  // Four pixels are one too few and count as a click, so the shown range must stay exactly as it
  // was.
  Drag(*w, x, x + 4);
  EXPECT_EQ(w->ShownFirst, w->LoadedFirst);
  EXPECT_EQ(w->ShownLast, w->LoadedLast);
  // Dragged from right to left, the range still runs forward.
  const double m1 = w->MomentAt(x);
  // Both moments are read before the drag, because zooming changes which moment lies under a
  // pixel.
  const double m2 = w->MomentAt(x + 40);
  Drag(*w, x + 40, x);
  EXPECT_DOUBLE_EQ(w->ShownFirst, m1);
  EXPECT_DOUBLE_EQ(w->ShownLast, m2);
  // The whole history again.
  w->SpeedButton8->click();
  EXPECT_EQ(w->ShownFirst, w->LoadedFirst);
}

TEST_F(SecondaryChartTest, HandScrollStaysInsideTheHistory) {
  auto w = LoadedWindow();
  w->SpeedButton9->click();  // narrow: room on both sides
  const double first = w->ShownFirst;
  const double span = w->ShownLast - w->ShownFirst;
  w->SpeedButton5->setChecked(true);
  const int x = XAt(*w, 0.5);
  // A little to the left: the range moves later, the pressed moment under
  // the mouse.
  Drag(*w, x, x - 10);
  EXPECT_GT(w->ShownFirst, first);
  // Scrolling shifts both ends by the same amount, so the width of the range must not change.
  EXPECT_NEAR(w->ShownLast - w->ShownFirst, span, 1e-9);
  const double moved = w->ShownFirst;
  // Far to the right would show time before the first bar: refused.
  Drag(*w, x, w->PlotRect.Right);
  // Exact equality shows that the move is refused as a whole, not carried out as far as the first
  // bar.
  EXPECT_EQ(w->ShownFirst, moved);
  RepaintCounter counter;
  QTest::mouseMove(w->FlickerFreePaintBox1, {x, w->PlotRect.Top + 5});
  EXPECT_GE(counter.cursor_moves, 1);
  EXPECT_NEAR(w->CursorMoment, w->MomentAt(x), 1e-12);
}

TEST_F(SecondaryChartTest, RangeButtonsAreHeldToTheHistory) {
  auto w = LoadedWindow();
  const double span = w->LoadedLast - w->LoadedFirst;
  w->SpeedButton7->click();  // widen: already everything
  EXPECT_EQ(w->ShownFirst, w->LoadedFirst);
  EXPECT_EQ(w->ShownLast, w->LoadedLast);
  w->SpeedButton9->click();  // narrow
  // Narrowing takes 6 percent of the span from each side, so a span of 99 days would lose 5.94
  // days at either end.
  EXPECT_NEAR(w->ShownFirst, w->LoadedFirst + 0.06 * span, 1e-9);
  EXPECT_NEAR(w->ShownLast, w->LoadedLast - 0.06 * span, 1e-9);
  // Two clicks, so that the later range would run past the last bar if it were not held there.
  w->SpeedButton10->click();  // later, up to the last bar
  w->SpeedButton10->click();
  EXPECT_EQ(w->ShownLast, w->LoadedLast);
  w->SpeedButton11->click();  // earlier
  EXPECT_LT(w->ShownLast, w->LoadedLast);
  EXPECT_GE(w->ShownFirst, w->LoadedFirst);
}

TEST_F(SecondaryChartTest, EachCheckedWindowOverlaysInItsColour) {
  auto red = LoadedWindow();
  auto blue = LoadedWindow(false);
  auto unchecked = LoadedWindow();
  // The colour is chosen by name, so the test does not depend on the order of the list.
  blue->ColorBox1->setCurrentIndex(blue->ColorBox1->findText("Blue"));
  unchecked->ColorBox1->setCurrentIndex(unchecked->ColorBox1->findText("Lime"));
  // This window holds the same bars as the red one and differs only in its colour and the cleared
  // box, so a missing lime curve can only be due to the box.
  unchecked->CheckBox1->setChecked(false);
  QImage main_chart(400, 200, QImage::Format_RGB32);
  main_chart.fill(Qt::white);
  {
    platform::TCanvas canvas(&main_chart);
    DrawSecondaryChartOverlays(canvas, {0, 0, 400, 200}, kStart, kStart + 50 * kDay);
  }
  EXPECT_GT(CountPixels(main_chart, qRgb(255, 0, 0)), 0);
  EXPECT_GT(CountPixels(main_chart, qRgb(0, 0, 255)), 0);
  EXPECT_EQ(CountPixels(main_chart, qRgb(0, 255, 0)), 0);
}

TEST_F(SecondaryChartTest, ChartButtonMakesAnotherWindowEachTime) {
  TWWMulti_W* first = ShowSecondaryChart(QFont("DejaVu Sans", 11));
  TWWMulti_W* second = ShowSecondaryChart(QFont("DejaVu Sans", 11));
  EXPECT_NE(first, second);
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(second->font().pointSize(), 11);
  // QPointer turns null when its object is destroyed, which makes the deletion visible without
  // touching freed memory.
  QPointer<TWWMulti_W> gone(first);
  first->close();
  // A window that deletes itself on closing does so through a deferred event. No event loop runs
  // here, so the event has to be delivered by hand.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(gone.isNull());
  // This one was never closed, so nothing else deletes it.
  delete second;
}

}  // namespace
}  // namespace pendrel
