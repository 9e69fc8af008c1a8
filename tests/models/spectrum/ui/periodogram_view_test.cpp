// The periodogram on screen: the picture drawn offscreen (the extracted
// cycle's mark on the logarithmic period axis, the critical mark), the
// mouse (zoom, pick, read-out) and the naming of the nearest point cycle.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <cmath>

#include "foundation/text/angle_text.h"
#include "models/spectrum/cycle_extraction.h"
#include "platform/check_list_box.h"
#include "spectrum_window_fixture.h"

namespace pendrel {
namespace {

class PeriodogramViewTest : public SpectrumWindowTest {};

bool Is(const QImage& picture, int x, int y, int r, int g, int b) {
  const QColor c = picture.pixelColor(x, y);
  return c.red() == r && c.green() == g && c.blue() == b;
}

// Pixels of the colour in column x between the rows.
int Column(const QImage& picture, int x, int top, int bottom, int r, int g, int b) {
  int n = 0;
  for (int y = top; y < bottom; ++y) n += Is(picture, x, y, r, g, b) ? 1 : 0;
  return n;
}

TEST_F(PeriodogramViewTest, TheExtractedCycleIsMarkedAtThePixelOfItsPeriod) {
  Load(600);
  RUR_S29N1* w = Open();
  w->BitBtn1->click();
  ASSERT_FALSE(w->CycleTexts.empty());
  w->ListBox1->setCurrentRow(-1);
  double period = 0;
  std::int32_t index = 0;
  ParseCycleLine(w->CycleTexts[0], period, index);
  const QImage picture = w->PaintBox3->Picture();
  const TRect g = w->GraphRect;
  ASSERT_GT(g.Right - g.Left, 300);
  // The log scale from the view's first period to its last.
  const double p = w->Calc.PeriodAt(index);
  const double p0 = w->Calc.PeriodAt(w->ViewFirst);
  const double p1 = w->Calc.PeriodAt(w->ViewLast);
  const int x =
      g.Left +
      static_cast<int>(std::lround((g.Right - g.Left) * std::log(p / p0) / std::log(p1 / p0)));
  EXPECT_NEAR(w->PixelOfPeriod(g.Left, g.Right, p), x, 0);
  // A blue line over most of the curve band (the red periodogram crosses it).
  const int height = g.Bottom - g.Top;
  EXPECT_GT(Column(picture, x, g.Top, g.Bottom, 0, 0, 255), height * 3 / 4);
  int stray = 0;
  for (int dx : {-3, 3}) stray += Column(picture, x + dx, g.Top, g.Bottom, 0, 0, 255);
  EXPECT_LT(stray, height / 2);
  // The periodogram in red, the ground white.
  int red = 0;
  for (int cx = g.Left; cx < g.Right; ++cx) red += Column(picture, cx, g.Top, g.Bottom, 255, 0, 0);
  EXPECT_GT(red, g.Right - g.Left);
  EXPECT_TRUE(Is(picture, g.Right - 2, g.Top + 2, 255, 255, 255));
}

TEST_F(PeriodogramViewTest, TheCriticalMarkOnlyInsideTheView) {
  Load(600);
  RUR_S29N1* w = Open();
  const std::int32_t count = w->Calc.Spectrum.Count();
  w->Calc.CriticalIndex = 100;
  w->ViewFirst = 400;
  w->ViewLast = count - 1;
  w->RepaintPeriodogram();
  QImage picture = w->PaintBox3->Picture();
  const TRect a = w->AxisRect;
  int red = 0;
  int shade = 0;
  for (int x = a.Left; x < a.Right; ++x) {
    red += Column(picture, x, a.Top, a.Bottom, 255, 0, 0);
    shade += Column(picture, x, a.Top, a.Bottom, 255, 255, 160);
  }
  EXPECT_EQ(red, 0);
  EXPECT_EQ(shade, 0);

  // Inside: the red line at its pixel, the shade from the left edge to it.
  w->Calc.CriticalIndex = 900;
  w->RepaintPeriodogram();
  picture = w->PaintBox3->Picture();
  const int x = w->PixelOfIndex(900);
  EXPECT_EQ(Column(picture, x, a.Top, a.Bottom, 255, 0, 0), a.Bottom - a.Top);
  int left = 0;
  int right = 0;
  for (int cx = a.Left; cx < a.Right; ++cx)
    (cx < x ? left : right) += Column(picture, cx, a.Top, a.Bottom, 255, 255, 160);
  EXPECT_GT(left, (x - a.Left) * (a.Bottom - a.Top) / 3);
  EXPECT_EQ(right, 0);
}

TEST_F(PeriodogramViewTest, TheMouseZoomsAndPicks) {
  Load(600);
  RUR_S29N1* w = Open();
  w->PaintBox3->Picture();
  const std::int32_t count = w->Calc.Spectrum.Count();
  const int y = (w->GraphRect.Top + w->GraphRect.Bottom) / 2;
  // Magnify mode: a press and release in place neither zooms nor picks.
  w->SpeedButton6->setChecked(true);
  w->PaintBox3MouseDown(Qt::LeftButton, 200, y);
  w->PaintBox3MouseUp(Qt::LeftButton, 200, y);
  EXPECT_EQ(w->ViewFirst, 0);
  EXPECT_EQ(w->ViewLast, count - 1);
  EXPECT_TRUE(w->CycleTexts.empty());
  // A drag zooms to the grid points under its ends.
  std::int32_t a = w->IndexAtPixel(100);
  std::int32_t b = w->IndexAtPixel(250);
  w->PaintBox3MouseDown(Qt::LeftButton, 250, y);
  w->PaintBox3MouseMove(Qt::NoButton, 280, y);
  w->PaintBox3MouseUp(Qt::LeftButton, 100, y);
  EXPECT_EQ(w->ViewFirst, a);
  EXPECT_EQ(w->ViewLast, b);
  // Pick mode: a right drag zooms as well, and picks nothing.
  w->ViewFirst = 0;
  w->ViewLast = count - 1;
  w->SpeedButton1->setChecked(true);
  a = w->IndexAtPixel(60);
  b = w->IndexAtPixel(300);
  w->PaintBox3MouseDown(Qt::RightButton, 60, y);
  w->PaintBox3MouseUp(Qt::RightButton, 300, y);
  EXPECT_EQ(w->ViewFirst, a);
  EXPECT_EQ(w->ViewLast, b);
  EXPECT_TRUE(w->CycleTexts.empty());
  // A drag of ten grid points or less does not zoom.
  w->SpeedButton6->setChecked(true);
  const std::int32_t first = w->ViewFirst;
  const std::int32_t last = w->ViewLast;
  int end = 100;
  while (w->IndexAtPixel(end + 1) - w->IndexAtPixel(100) <= 10) ++end;
  w->PaintBox3MouseDown(Qt::LeftButton, 100, y);
  w->PaintBox3MouseUp(Qt::LeftButton, end, y);
  EXPECT_EQ(w->ViewFirst, first);
  EXPECT_EQ(w->ViewLast, last);
  w->SpeedButton1->setChecked(true);

  // A click near the 50-day peak picks it and selects it.
  w->ViewFirst = 0;
  w->ViewLast = count - 1;
  w->PaintBox3->Picture();
  // The 50-day peak (the price level leaks into the longest periods).
  std::int32_t peak = -1;
  for (std::int32_t i = 0; i < count; ++i) {
    const double days = w->LinePeriodAt(i);
    if (days >= 40 && days <= 60 &&
        (peak < 0 || w->Calc.Spectrum.Get(i) > w->Calc.Spectrum.Get(peak)))
      peak = i;
  }
  ASSERT_GE(peak, 0);
  const int at = w->PixelOfIndex(peak) + 2;
  w->PaintBox3MouseDown(Qt::LeftButton, at, y);
  w->PaintBox3MouseUp(Qt::LeftButton, at, y);
  ASSERT_EQ(w->CycleTexts.size(), 1u);
  double period = 0;
  std::int32_t index = 0;
  ParseCycleLine(w->CycleTexts[0], period, index);
  EXPECT_NEAR(index, peak, 1);
  EXPECT_NEAR(period, 50, 3);
  EXPECT_EQ(w->ListBox1->currentRow(), 0);

  // The read-out names the period under the pointer.
  w->PaintBox3MouseMove(Qt::NoButton, at, y);
  const double p = w->PeriodAtPixel(w->GraphRect.Left, w->GraphRect.Right, at);
  EXPECT_EQ(w->Label6->text().toStdString().substr(0, PeriodToStr(1, p * 36525).size()),
            PeriodToStr(1, p * 36525));
}

TEST_F(PeriodogramViewTest, APointCycleTwoMeanStepsAwayIsNamed) {
  Load(600);
  RUR_S29N1* w = Open();
  const double step = (w->Calc.PeriodAt(w->ViewLast) - w->Calc.PeriodAt(w->ViewFirst)) /
                      (w->ViewLast - w->ViewFirst);
  const double p = 40.0 / 36525;
  struct Row {
    double offset;  // in mean grid steps
    bool named;
  };
  for (const Row& r : {Row{0, true}, Row{-2, true}, Row{2, true}, Row{2.01, false}}) {
    SCOPED_TRACE(r.offset);
    w->PointCycles.Clear();
    w->PointCycles.Add("1H X", p + r.offset * step, 0, 0, 0);
    EXPECT_EQ(w->NearestPointCycleText(40), r.named ? "1H X" : "");
  }
}

TEST_F(PeriodogramViewTest, BeforeTheFirstCalculationTheAreaIsSilver) {
  Load(600);
  RUR_S29N1* w = Open();
  w->Calc.Spectrum.Clear();
  w->RepaintPeriodogram();
  const QImage picture = w->PaintBox3->Picture();
  EXPECT_TRUE(Is(picture, picture.width() - 2, picture.height() - 2, 192, 192, 192));
  // The mouse does nothing without a periodogram.
  w->PaintBox3MouseDown(Qt::LeftButton, 50, 50);
  EXPECT_EQ(w->DownX, -10000);
}

}  // namespace
}  // namespace pendrel
