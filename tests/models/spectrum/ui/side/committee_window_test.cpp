// The 'Spectrum Committee' window: components added as the analyzer's
// committee panel adds them, the chart with and without them, zoom and
// interval marking by mouse, the view buttons and the list commands, and
// the drawing another window borrows.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <memory>

#include "models/spectrum/spectrum_committee.h"
#include "models/spectrum/ui/committee_window.h"
#include "models/spectrum/ui/spectrum_analyzer.h"
#include "platform/check_list_box.h"
#include "program_state.h"

namespace pendrel {
namespace {

// Drives the committee window through its mouse handlers and buttons, then judges it by its axis
// values, its lists and the number of pixels of an exact colour in its picture. The fixture gives
// each test a fresh window and an empty interval list, because the intervals live outside the
// window. Synthetic spectra with one known peak go in through AddComponent, which sets the period
// range that drags, view buttons and drawing then work on. Pixel positions are turned into periods
// with the window's own axis, so expectations follow the layout instead of fixed coordinates.
QRgb Rgb(platform::TColor c) {
  // TColor holds red in its lowest byte while qRgb takes the channels by name, so they are
  // unpacked one by one: 0x0000FF becomes qRgb(255, 0, 0).
  return qRgb(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
              static_cast<int>((c >> 16) & 0xFF));
}

// Only exact matches count. Pixels blended at the edge of a line are left out, so callers compare
// with a low minimum, not an exact number.
int PixelsOf(const QImage& picture, QRgb colour) {
  int n = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (picture.pixel(x, y) == colour) ++n;
  return n;
}

class CommitteeWindowTest : public test::ProgramStateTest {
 protected:
  void SetUp() override {
    ProgramStateTest::SetUp();
    // CommitteeIntervals() is shared beyond the window's life; intervals left by another test
    // would upset the counts below.
    CommitteeIntervals().Clear();
    w_ = std::make_unique<TWSp_Committee>();
    w_->resize(800, 500);
    w_->show();
  }
  void TearDown() override {
    // The window goes first, while the program state it was built on still exists.
    w_.reset();
    CommitteeIntervals().Clear();
    ProgramStateTest::TearDown();
  }

  // A periodogram over periods from..to days with a peak at `peak`.
  static std::unique_ptr<TQoraDoubleAndDoubleList> Spectrum(double from, double to, double peak) {
    auto pairs = std::make_unique<TQoraDoubleAndDoubleList>();
    // Steps of one day make a whole-number peak land on a point: from 10 to 100 there are 91
    // points, about 1 far from the peak and exactly 11 on it.
    for (double p = from; p <= to; p += 1)
      pairs->Add(p, 1 + 10 * std::exp(-(p - peak) * (p - peak)), 0);
    return pairs;
  }

  QImage Picture() { return w_->PaintBox1->Picture(); }

  std::unique_ptr<TWSp_Committee> w_;
};

TEST_F(CommitteeWindowTest, ComponentsAreNormalisedTickedAndDrawnInTheirColours) {
  {
    // No component: a white chart with a grey hint on how to add them.
    const QImage empty = Picture();
    // Equal channels count as grey whatever their brightness, so softened letter edges still pass;
    // a single tinted pixel fails the test.
    int grey = 0, coloured = 0;
    for (int y = 0; y < empty.height(); ++y)
      for (int x = 0; x < empty.width(); ++x) {
        const QRgb p = empty.pixel(x, y);
        if (p == qRgb(255, 255, 255)) continue;
        (qRed(p) == qGreen(p) && qGreen(p) == qBlue(p) ? grey : coloured) += 1;
      }
    EXPECT_GT(grey, 100) << "the hint's letters";
    EXPECT_EQ(coloured, 0);
  }
  w_->AddComponent(*Spectrum(10, 100, 50), "LBC=first");
  w_->AddComponent(*Spectrum(20, 200, 120), "LBC=second");
  ASSERT_EQ(w_->CheckListBox1->count(), 2);
  EXPECT_EQ(w_->CheckListBox1->ItemText(1), "LBC=second");
  EXPECT_TRUE(w_->CheckListBox1->Checked(0));
  EXPECT_TRUE(w_->CheckListBox1->Checked(1));
  // The range is the union of both components, 10 to 100 and 20 to 200, and the view follows it.
  EXPECT_EQ(w_->Axis.PeriodMin, 10);
  EXPECT_EQ(w_->Axis.PeriodMax, 200);
  EXPECT_EQ(w_->Axis.ViewMin, 10);
  EXPECT_EQ(w_->Axis.ViewMax, 200);
  double mean = 0;
  const TQoraDoubleAndDoubleList& first = *w_->Components[0];
  // Shows that AddComponent rescales: the raw values of the first spectrum sum to about 108.7 over
  // 91 points, a mean near 1.19, yet the stored ones average 1.
  for (std::int32_t i = 0; i < first.Count(); ++i) mean += first.Get(i).Y / first.Count();
  EXPECT_NEAR(mean, 1, 1e-12);

  const QImage picture = Picture();
  EXPECT_GT(PixelsOf(picture, Rgb(CommitteeColour(0))), 50);
  EXPECT_GT(PixelsOf(picture, Rgb(CommitteeColour(1))), 50);
  // Unticked, a component is not drawn.
  w_->CheckListBox1->SetChecked(0, false);
  EXPECT_EQ(PixelsOf(Picture(), Rgb(CommitteeColour(0))), 0);
}

TEST_F(CommitteeWindowTest, ADragMagnifiesOrMarksAnInterval) {
  w_->AddComponent(*Spectrum(10, 1000, 100), "one");
  Picture();
  const TRect r = w_->PlotRect;
  // A quarter and three quarters of the plot lie well inside it, so neither end of the drag is
  // clamped.
  const int x1 = r.Left + (r.Right - r.Left) / 4;
  const int x2 = r.Left + (r.Right - r.Left) * 3 / 4;
  const double p1 = w_->Axis.PeriodOfX(r.Left, r.Right, x1);
  const double p2 = w_->Axis.PeriodOfX(r.Left, r.Right, x2);

  // Magnify, right to left.
  w_->PaintBox1MouseDown(Qt::LeftButton, x2, 50);
  w_->PaintBox1MouseMove(Qt::LeftButton, x1, 80);
  EXPECT_FALSE(w_->Panel3->text().isEmpty());
  w_->PaintBox1MouseUp(Qt::LeftButton, x1, 80);
  // The drag began at x2, yet the smaller period becomes ViewMin: the ends are put in order on
  // release.
  EXPECT_NEAR(w_->Axis.ViewMin, p1, 1e-9);
  EXPECT_NEAR(w_->Axis.ViewMax, p2, 1e-9);
  EXPECT_EQ(CommitteeIntervals().Count(), 0);

  // The other cursor action, or the other button, marks an interval.
  w_->SpeedButton8->click();
  // The full view has to be back before this drag, since p1 and p2 were worked out on it; on the
  // magnified view the same pixels would give other periods.
  w_->PaintBox1MouseDown(Qt::RightButton, x1, 50);
  w_->PaintBox1MouseUp(Qt::RightButton, x2, 50);
  w_->SpeedButton3->click();
  w_->PaintBox1MouseDown(Qt::LeftButton, x1, 50);
  w_->PaintBox1MouseUp(Qt::LeftButton, x2, 50);
  // Both drags cover the same span and both are kept: equal intervals are not merged.
  ASSERT_EQ(CommitteeIntervals().Count(), 2);
  EXPECT_NEAR(CommitteeIntervals().Get(0).X, p1, 1e-9);
  EXPECT_NEAR(CommitteeIntervals().Get(0).Y, p2, 1e-9);
  // Marking leaves the view alone, unlike magnifying.
  EXPECT_EQ(w_->Axis.ViewMin, 10);
  EXPECT_GT(PixelsOf(Picture(), qRgb(255, 255, 0)), 100) << "the intervals shaded yellow";
  w_->SpeedButton4->click();
  EXPECT_EQ(CommitteeIntervals().Count(), 0);
}

TEST_F(CommitteeWindowTest, AOnePeriodViewDrawsWithoutDividingByZero) {
  // A component of one point gives a range of one period.
  TQoraDoubleAndDoubleList single;
  single.Add(30, 4, 0);
  w_->AddComponent(single, "one point");
  // Equal ends make the view's width zero, the case in which a plain scaling by that width would
  // divide by zero.
  EXPECT_EQ(w_->Axis.ViewMin, w_->Axis.ViewMax);
  const QImage picture = Picture();
  EXPECT_GT(PixelsOf(picture, Rgb(CommitteeColour(0))), 0);
  // A zero-width magnify over a wider committee.
  w_->AddComponent(*Spectrum(10, 100, 50), "wide");
  // Set directly, to get a zero-width view inside a range that is itself wide, 10 to 100.
  w_->Axis.ViewMin = w_->Axis.ViewMax = 40;
  EXPECT_GT(PixelsOf(Picture(), Rgb(CommitteeColour(1))), 0);
}

TEST_F(CommitteeWindowTest, ViewButtonsAndListCommands) {
  w_->AddComponent(*Spectrum(100, 200, 150), "a");
  w_->AddComponent(*Spectrum(100, 200, 120), "b");
  w_->SpeedButton9->click();  // narrower by 5 each side
  EXPECT_DOUBLE_EQ(w_->Axis.ViewMin, 105);
  EXPECT_DOUBLE_EQ(w_->Axis.ViewMax, 195);
  // The view 105 to 195 is 90 wide, so both ends move down by 6.3: the lower would reach 98.7 and
  // stops at 100, the upper becomes 188.7. The ends are clamped separately, so the width shrinks
  // slightly.
  w_->SpeedButton11->click();  // shorter by 0.07 x 90, clamped at 100
  EXPECT_DOUBLE_EQ(w_->Axis.ViewMin, 100);
  EXPECT_DOUBLE_EQ(w_->Axis.ViewMax, 195 - 6.3);
  w_->SpeedButton8->click();
  EXPECT_DOUBLE_EQ(w_->Axis.ViewMax, 200);

  // The delete button works on the current row, so one must be selected first.
  w_->CheckListBox1->setCurrentRow(0);
  w_->SpeedButton1->click();
  ASSERT_EQ(w_->CheckListBox1->count(), 1);
  EXPECT_EQ(w_->CheckListBox1->ItemText(0), "b");
  // The list and Components are parallel by index and must shrink together.
  ASSERT_EQ(w_->Components.size(), 1u);
  // Gives the clear button a mark to remove as well, not just components.
  w_->MarkedPeriods.Add(150);
  w_->SpeedButton2->click();
  EXPECT_EQ(w_->CheckListBox1->count(), 0);
  EXPECT_TRUE(w_->Components.empty());
  EXPECT_EQ(w_->MarkedPeriods.Count(), 0);
}

TEST_F(CommitteeWindowTest, AnotherWindowDrawsTheCommitteeAndItsMarks) {
  w_->AddComponent(*Spectrum(10, 100, 50), "a");
  QImage picture(400, 300, QImage::Format_RGB32);
  picture.fill(Qt::black);
  platform::TCanvas canvas(&picture);
  // Taken before the foreign drawing: mouse handling relies on PlotRect, and a borrowed 400 by 300
  // area must not replace it.
  const TRect own = w_->PlotRect;
  w_->DrawCommittee(canvas, {0, 0, 400, 300}, false);
  EXPECT_EQ(w_->PlotRect.Right, own.Right) << "the window's own mapping is kept";
  EXPECT_GT(PixelsOf(picture, Rgb(CommitteeColour(0))), 20);
  TQoraDoubleList periods;
  periods.Add(50);
  periods.Add(5000);  // outside the range: no line
  w_->DrawMarks(canvas, {0, 0, 400, 300}, periods);
  // The plot is inset by 20 pixels on each side of the 400 wide area, hence 20 and 380. Row 150 is
  // halfway down, where the mark's vertical line must pass.
  const int x = w_->Axis.XOfPeriod(20, 380, 50);
  EXPECT_EQ(picture.pixel(x, 150), qRgb(0, 128, 128));
}

}  // namespace
}  // namespace pendrel
