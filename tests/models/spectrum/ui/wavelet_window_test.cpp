// The 'Wavelet Diagram' window, filled as the Spectrum Analyzer fills it:
// the period frame and its 'Calculate' rule, the diagram, the filter, the
// zoom by dragging and by buttons, the break, a refused calculation and the
// export.
#include "models/spectrum/ui/wavelet_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <sstream>

#include "models/spectrum/cycle_extraction.h"
#include "platform/dialogs.h"
#include "price/series/temp_array.h"
#include "spectrum_window_fixture.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

// Extends the analyzer's fixture with wavelet windows. The window is handed addresses of table_
// and cycles_ rather than copies, so both are members that outlive it; TearDown deletes the
// windows while these still exist.
class WaveletWindowTest : public SpectrumWindowTest {
 protected:
  // 300 daily bars with the 50-day cycle; the window filled with the
  // closes, periods 10 bars to `max` days.
  RUR_S29N_Wavelet* OpenFilled(int max = 100, int unit = 0) {
    // Load appends to the fixture's one history without clearing it, so a test calls OpenFilled
    // once.
    Load(300);
    values_.clear();
    // The same formula as the closes made by Load, but counted from 0: values_[i] belongs to day
    // i.
    for (int i = 0; i < 300; ++i)
      values_.push_back(100 + 5 * std::sin(2 * std::numbers::pi * i / 50));
    auto* w = new RUR_S29N_Wavelet;
    // A QPointer becomes null when its window is destroyed elsewhere, so the delete in TearDown
    // cannot hit the same window twice.
    wavelets_.emplace_back(w);
    cycles_ = {CycleLineText(50, 120), CycleLineText(20, 40), "no period"};
    // The moments of the first and last bar: 300 bars span 299 days. The 10 is a count of bars,
    // while `max` is read in `unit`: 0 days, 1 years of 365 days, 2 hours.
    w->Fill(values_, 1, 1 + 299 * kDay, &table_, &cycles_, nullptr, 10, max, unit);
    w->show();
    return w;
  }

  // The upkeep is called directly so that the button's state is current without waiting for the
  // timer. The ASSERT leaves only this helper, not the calling test. The click returns after the
  // calculation has ended.
  void Calculate(RUR_S29N_Wavelet* w) {
    w->Timer1Timer();
    ASSERT_TRUE(w->BitBtn1->isEnabled());
    QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
  }

  void TearDown() override {
    for (QPointer<RUR_S29N_Wavelet>& w : wavelets_) delete w.data();
    // The limit is static and shared by the whole process; left lowered, it would make later
    // tests' calculations be refused.
    TWaveletDiagram::MatrixMemoryLimit = saved_limit_;
    SpectrumWindowTest::TearDown();
  }

  // The plot's pixels that are not the background.
  static int ColouredPixels(RUR_S29N_Wavelet* w) {
    const QImage picture = w->PaintBox1->Picture();
    const TRect& r = w->PlotRect;
    int coloured = 0;
    // The outermost pixels on each side are skipped, so a border there does not count as diagram.
    for (int y = r.Top + 1; y < r.Bottom - 1; ++y)
      for (int x = r.Left + 1; x < r.Right - 1; ++x)
        if (picture.pixel(x, y) != qRgb(0, 0, 0)) ++coloured;
    return coloured;
  }

  std::vector<double> values_;
  std::vector<std::string> cycles_;
  std::vector<QPointer<RUR_S29N_Wavelet>> wavelets_;
  std::uint64_t (*saved_limit_)() = TWaveletDiagram::MatrixMemoryLimit;
};

TEST_F(WaveletWindowTest, ThePeriodFrameSetsTheRangeAndTheCalculateRule) {
  struct Case {
    const char* name;
    int max;
    int unit;
    double expected_days;
    bool enabled;
  };
  // One bar is one day here, so the minimum is 10 days and the maximum must be strictly greater:
  // 240 / 24 = 10 is refused, 241 / 24 = 10.04 is accepted. The cases share one window, each
  // starting from the frame the previous one left.
  const Case cases[] = {
      {"100 days", 100, 0, 100, true},
      {"below its minimum is one unit", 0, 1, 365, true},
      {"5 days is under 10 bars", 5, 0, 5, false},
      {"10 days equals 10 bars", 10, 0, 10, false},
      {"240 hours", 240, 2, 10, false},
      {"241 hours", 241, 2, 241.0 / 24, true},
  };
  RUR_S29N_Wavelet* w = OpenFilled();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    w->ComboBox6->setCurrentIndex(c.unit);
    w->SpinEdit2->setValue(c.max);
    EXPECT_NEAR(w->Diagram.MaxPeriod / kDay, c.expected_days, 1e-9);
    EXPECT_NEAR(w->Diagram.MinPeriod / kDay, 10, 1e-12);
    w->Timer1Timer();
    EXPECT_EQ(w->BitBtn1->isEnabled(), c.enabled);
    if (!c.enabled) {
      // Qt gives a disabled button no clicks, so the diagram must stay uncalculated.
      QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
      EXPECT_FALSE(w->Diagram.Calculated);
    }
  }
}

TEST_F(WaveletWindowTest, CalculateShowsTheDiagramAndAFrameChangeClearsIt) {
  RUR_S29N_Wavelet* w = OpenFilled();
  Calculate(w);
  ASSERT_TRUE(w->Diagram.Calculated);
  EXPECT_TRUE(w->Panel5->isHidden());
  EXPECT_TRUE(w->BitBtn1->isEnabled());
  EXPECT_EQ(w->Diagram.Items(), 300);
  EXPECT_EQ(w->Diagram.Rows, 100);
  // Items and rows count from 0, so the full view of 300 by 100 ends at 299 and 99.
  EXPECT_EQ(w->FirstItem, 0);
  EXPECT_EQ(w->LastItem, 299);
  EXPECT_EQ(w->LastRow, 99);
  EXPECT_GT(ColouredPixels(w), 0);
  EXPECT_GT(w->Diagram.Skeleton.Count(), 0);
  EXPECT_GT(w->Diagram.CycleTops.Count(), 0);
  w->CheckBox3->setChecked(true);
  w->ComboBox1->setCurrentIndex(1);
  EXPECT_GT(ColouredPixels(w), 0);

  w->SpinEdit1->setValue(60);
  EXPECT_FALSE(w->Diagram.Calculated);
  // Zero also shows that the old picture is not left standing once its result is dropped.
  EXPECT_EQ(ColouredPixels(w), 0);
}

TEST_F(WaveletWindowTest, TheFilterAtTheMaximumLeavesOnlyBackground) {
  RUR_S29N_Wavelet* w = OpenFilled();
  Calculate(w);
  // The cycle lines are switched off first; they would otherwise be counted along with the
  // diagram's own pixels.
  w->CheckBox1->setChecked(false);
  w->CheckBox2->setChecked(true);
  const int at_middle = ColouredPixels(w);
  EXPECT_GT(at_middle, 0);
  QTest::mouseClick(w->PaintBoxFilter, Qt::LeftButton, {},
                    QPoint(w->PaintBoxFilter->width() - 1, 5));
  EXPECT_DOUBLE_EQ(w->Diagram.AmpLevel, w->Diagram.AmpMax);
  EXPECT_EQ(ColouredPixels(w), 0);
  // On the background alone, the analyzer's cycles of 50 and 20 days are
  // lines at their periods (the line without a period is left out).
  w->CheckBox1->setChecked(true);
  const QImage picture = w->PaintBox1->Picture();
  const TRect& r = w->PlotRect;
  // Each plot row with a coloured pixel is entered once, from top to bottom. Longer periods lie
  // higher, so the 50-day line comes first.
  std::vector<int> lit;
  for (int y = r.Top + 1; y < r.Bottom - 1; ++y)
    for (int x = r.Left + 1; x < r.Right - 1; ++x)
      if (picture.pixel(x, y) != qRgb(0, 0, 0)) {
        lit.push_back(y);
        break;
      }
  // The plot runs linearly from 10 days at the bottom to 100 at the top: 50 days lies 40/90 of the
  // height up, 20 days 10/90. In a plot 270 pixels high that is 120 and 30 pixels.
  const int y50 = r.Bottom - static_cast<int>(std::lround((50 - 10.0) / 90 * (r.Bottom - r.Top)));
  const int y20 = r.Bottom - static_cast<int>(std::lround((20 - 10.0) / 90 * (r.Bottom - r.Top)));
  ASSERT_EQ(lit.size(), 2u);
  EXPECT_NEAR(lit[0], y50, 1);
  EXPECT_NEAR(lit[1], y20, 1);
  w->CheckBox1->setChecked(false);
  QTest::mouseClick(w->PaintBoxFilter, Qt::LeftButton, {}, QPoint(0, 5));
  EXPECT_DOUBLE_EQ(w->Diagram.AmpLevel, w->Diagram.AmpMin);
  EXPECT_GT(ColouredPixels(w), at_middle);
}

TEST_F(WaveletWindowTest, DragsOfFiveCellsZoomAndSmallerOnesChangeNothing) {
  RUR_S29N_Wavelet* w = OpenFilled();
  Calculate(w);
  // Drawing comes before PlotRect is copied, so the drags are aimed at the rectangle as drawn. The
  // copy then keeps the aim fixed while the view changes.
  w->PaintBox1->Picture();
  const TRect r = w->PlotRect;
  auto drag = [&](QPoint from, QPoint to) {
    QTest::mousePress(w->PaintBox1, Qt::LeftButton, {}, from);
    // A move names no button as its cause but reports the left one as held, which is how a drag
    // looks to the widget.
    QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(w->PaintBox1->mapToGlobal(to)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w->PaintBox1, &move);
    QTest::mouseRelease(w->PaintBox1, Qt::LeftButton, {}, to);
  };
  const int mid_y = (r.Top + r.Bottom) / 2;
  const int mid_x = (r.Left + r.Right) / 2;
  // Two pixels across (under 5 items) and two down (under 5 rows).
  drag({mid_x, mid_y}, {mid_x + 2, mid_y + 2});
  EXPECT_EQ(w->FirstItem, 0);
  EXPECT_EQ(w->LastItem, 299);
  EXPECT_EQ(w->FirstRow, 0);
  EXPECT_EQ(w->LastRow, 99);
  EXPECT_FALSE(w->Label2->text().isEmpty());
  EXPECT_FALSE(w->Label3->text().isEmpty());
  EXPECT_LT(w->CursorPeriod, 1e10);

  // A band over the left half of the time and the lower half of the
  // periods.
  drag({r.Left, mid_y}, {mid_x, r.Bottom - 1});
  EXPECT_EQ(w->FirstItem, 0);
  EXPECT_NEAR(w->LastItem, 150, 2);
  EXPECT_EQ(w->FirstRow, 0);
  EXPECT_NEAR(w->LastRow, 50, 2);
  EXPECT_DOUBLE_EQ(w->ViewMaxPeriod, w->Diagram.PeriodAtRow(w->LastRow));
  EXPECT_DOUBLE_EQ(w->ViewT1, w->Diagram.MomentAtItem(w->LastItem));

  // The buttons: 0.065 of the span, clamped to the series.
  const std::int32_t span = w->LastItem - w->FirstItem;
  // With a span near 150 this is 0.065 * 150 = 9.75, rounded to 10 items.
  const auto step = static_cast<std::int32_t>(std::nearbyint(0.065 * span));
  const std::int32_t last = w->LastItem;
  QTest::mouseClick(w->SpeedButton10, Qt::LeftButton);
  EXPECT_EQ(w->FirstItem, step);
  EXPECT_EQ(w->LastItem, last + step);
  QTest::mouseClick(w->SpeedButton11, Qt::LeftButton);
  // The first click undoes the shift; the second would pass the start and is stopped at item 0.
  QTest::mouseClick(w->SpeedButton11, Qt::LeftButton);
  EXPECT_EQ(w->FirstItem, 0);
  QTest::mouseClick(w->SpeedButton8, Qt::LeftButton);
  EXPECT_EQ(w->LastItem, 299);
  EXPECT_LE(w->LastRow, 52) << "the time range only";
  for (int k = 0; k < 40; ++k) QTest::mouseClick(w->SpeedButton9, Qt::LeftButton);
  EXPECT_GE(w->LastItem - w->FirstItem + 1, 5) << "at least five items stay";
  QTest::mouseClick(w->BitBtn2, Qt::LeftButton);
  EXPECT_EQ(w->LastRow, 99);
  EXPECT_EQ(w->LastItem, 299);
}

TEST_F(WaveletWindowTest, BreakStopsTheRowsAndLeavesItNotCalculated) {
  RUR_S29N_Wavelet* w = OpenFilled();
  w->Timer1Timer();
  // Queued before the click, because the click does not return until the calculation ends. The
  // lambda runs when the calculation lets events through between its steps.
  QTimer::singleShot(0, w->BitBtn3, [w] {
    EXPECT_TRUE(w->Calculating);
    EXPECT_FALSE(w->Panel5->isHidden());
    QTest::mouseClick(w->BitBtn3, Qt::LeftButton);
  });
  QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
  EXPECT_TRUE(w->BreakFlag);
  EXPECT_FALSE(w->Diagram.Calculated);
  EXPECT_FALSE(w->Calculating);
  EXPECT_TRUE(w->Panel5->isHidden());
  EXPECT_TRUE(w->BitBtn1->isEnabled());
  EXPECT_EQ(ColouredPixels(w), 0);
}

TEST_F(WaveletWindowTest, MatricesThatCannotBeHadAreRefusedWithAMessage) {
  RUR_S29N_Wavelet* w = OpenFilled();
  // 300 items by 100 rows make 30,000 cells, which at four bytes each would already pass these
  // 65,536 bytes.
  TWaveletDiagram::MatrixMemoryLimit = [] { return std::uint64_t{64 * 1024}; };
  platform::TestDialogs dialogs;
  dialogs.Answer(platform::mrOk);
  Calculate(w);
  EXPECT_FALSE(w->Diagram.Calculated);
  // A fatal check, since the next one reads the first message.
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_NE(dialogs.Shown()[0].text.find("300 items and 100 rows"), std::string::npos)
      << dialogs.Shown()[0].text;
  EXPECT_TRUE(w->BitBtn1->isEnabled());
}

TEST_F(WaveletWindowTest, TheExportHasOneLinePerInnerItem) {
  RUR_S29N_Wavelet* w = OpenFilled();
  Calculate(w);
  test::TempProgramDir dir;
  const std::string path = dir.file("tops.txt");
  platform::TestDialogs dialogs;
  dialogs.AnswerText(path);
  QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
  // Binary mode keeps the "\r\n" pairs as written; the split below depends on them.
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::vector<std::string> lines;
  std::string all = text.str();
  for (std::size_t at = 0, next; (next = all.find("\r\n", at)) != std::string::npos; at = next + 2)
    lines.push_back(all.substr(at, next - at));
  // The first and last of the 300 items have no line, hence 298; line k belongs to item k + 1.
  ASSERT_EQ(lines.size(), 298u);
  double sum = 0;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const std::string& line = lines[k];
    const std::size_t gap = line.find("    ");
    ASSERT_NE(gap, std::string::npos) << line;
    // The count fills the last five characters with two decimals, such as " 2.00"; std::stod skips
    // the leading blank.
    const std::string count = line.substr(line.size() - 5);
    EXPECT_EQ(count.size(), 5u);
    EXPECT_EQ(count[count.size() - 3], '.') << line;
    EXPECT_EQ(std::stod(count), w->Diagram.TopCount.Get(static_cast<std::int32_t>(k) + 1));
    sum += std::stod(count);
  }
  // Matching counts alone would also pass if every one were zero.
  EXPECT_GT(sum, 0);
  EXPECT_EQ(lines[0], w->ExportLines()[0]);
}

// The way a user opens it: the Spectrum Analyzer's 'Wavelet' button, after
// a periodogram and 'Extr'.
TEST_F(WaveletWindowTest, TheAnalyzersWaveletButtonFillsAndShowsTheWindow) {
  Load(600);
  RUR_S29N1* analyzer = Open();
  // Opening the analyzer has already calculated a periodogram, which the extraction on the next
  // line works from.
  ASSERT_GT(analyzer->Calc.Spectrum.Count(), 0);
  analyzer->BitBtn1->click();
  ASSERT_FALSE(analyzer->CycleTexts.empty());
  auto* button = analyzer->findChild<QPushButton*>("BitBtn15");
  ASSERT_NE(button, nullptr);
  button->click();
  RUR_S29N_Wavelet* w = analyzer->WaveletWindow;
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->Diagram.Series.Count(), profile_.LastPriceBarTableBar());
  // The analyzer's array counts bars from 1, the window's series from 0.
  EXPECT_EQ(w->Diagram.Series.Get(0), (*analyzer->SeriesArray)[1]);
  // The addresses are compared: the window reads the analyzer's own list, not a copy, and so
  // relies on the analyzer staying alive.
  EXPECT_EQ(w->CycleLines, &analyzer->CycleTexts);
  EXPECT_EQ(w->SpinEdit6->value(), analyzer->SpinEdit6->value());
  EXPECT_EQ(w->SpinEdit2->value(), analyzer->SpinEdit1->value());
  EXPECT_FALSE(w->Diagram.Calculated);
  Calculate(w);
  EXPECT_TRUE(w->Diagram.Calculated);
  // The extracted 50-day cycle is drawn across the plot.
  EXPECT_GT(ColouredPixels(w), 0);
}

}  // namespace
}  // namespace pendrel
