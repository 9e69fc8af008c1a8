// The analyzer's two statistic windows built offscreen on results set by
// hand: the Zigzag Statistic's histogram (counts or sliding density, the
// value strip, the axis unit), its toolbar per side tab and its exports;
// the Ratio Statistic's pools, their pictures, the standard-ratio lines and
// the read-out.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/ui/turning_points/ratio_statistic_window.h"
#include "analysis/ui/turning_points/zigzag_statistic_window.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/files/program_files.h"
#include "foundation/math/angle_math.h"
#include "foundation/text/number_text.h"
#include "foundation/time/calendar.h"
#include "foundation/ui/picture_paint_box.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "plot_labels.h"
#include "price/history/price_history.h"
#include "program_state.h"

namespace pendrel {
namespace {

using platform::TColor;

// Drops the alpha byte, as the pixel tests below do with 0xFFFFFF, so that a colour compares equal
// whatever alpha the picture's format reports.
QRgb Rgb(TColor c) {
  return platform::ToQColor(c).rgb() & 0xFFFFFF;
}

// Scans from left to right and leaves a column at its first hit, so the result is ascending and
// names each x once. The band's Right column counts but its Bottom row does not: a stroke for the
// highest value falls on Right itself, while the row at a curve's Bottom belongs to the purple
// line. A band reaching past the picture is cut at its right and lower edges only, so Left and Top
// must not be negative.
std::vector<int> Columns(const QImage& image, TColor color, const TRect& band) {
  std::vector<int> found;
  for (int x = band.Left; x <= band.Right && x < image.width(); ++x)
    for (int y = band.Top; y < band.Bottom && y < image.height(); ++y)
      if ((image.pixel(x, y) & 0xFFFFFF) == Rgb(color)) {
        found.push_back(x);
        break;
      }
  return found;
}

// The four edges are positions on a scale from 1 to 100 across the area, not pixels. The tests
// locate the histogram as 2, 2, 99, 33 and the strip as 2, 33, 99, 66, so a change of that layout
// in the window has to be repeated in each of them.
TRect Part(const TRect& area, int left, int top, int right, int bottom) {
  TRect r;
  MapRect(TRect{1, 1, 100, 100}, TRect{left, top, right, bottom}, area, r);
  return r;
}

// Fills the window's Result directly and calls DrawHistogram on a canvas of its own, so these
// tests need neither price bars nor a computing run.
class ZigzagInfoWindow : public test::ProgramStateTest {
 protected:
  // The histogram of `values` over [low, high] in `mode` into a picture.
  QImage Draw(const std::vector<double>& values, double low, double high, int mode = 0,
              std::vector<std::string>* texts = nullptr) {
    // One test draws several times with the same window, so the values of the last drawing have to
    // go first.
    window_.Result.Values.Clear();
    for (double v : values) window_.Result.Values.Add(v);
    window_.Result.RangeMin = low;
    window_.Result.RangeMax = high;
    // Qt emits activated for a user's choice only, so setting the index here does not raise the
    // signal that ShowingComputesInModeZeroAndBinsOnlyRedraw uses to compute anew.
    window_.ComboBox1->setCurrentIndex(mode);
    // QImage leaves new pixels uninitialised; the colour checks rely on DrawHistogram painting the
    // ground as well.
    QImage image(rect_.Right, rect_.Bottom, QImage::Format_RGB32);
    platform::TCanvas canvas(&image);
    // The hook keeps the words and drops their positions. It appends, so a caller that wants the
    // texts of one drawing passes a fresh vector.
    if (texts != nullptr)
      canvas.OnTextOut = [texts](int, int, std::string_view t, const platform::TFontSpec&) {
        texts->emplace_back(t);
      };
    window_.DrawHistogram(canvas, rect_);
    return image;
  }
  TWW_Zigzag_Info window_;
  const TRect rect_{0, 0, 500, 300};
};

// Pins the switch on both sides: 500 values are still counted into bins, 501 are drawn as a
// sliding density. The test repeats the same condition to choose its reference routine.
TEST_F(ZigzagInfoWindow, FiveHundredValuesAreCountedMoreSlide) {
  for (const int n : {500, 501}) {
    SCOPED_TRACE(n);
    std::vector<double> values;
    // 37 and 100 share no factor, so k * 37 % 100 runs through all hundred remainders in scattered
    // order. The values go from 1.0 to 10.9 in steps of 0.1 (k = 1 gives 4.7), five of each for
    // 500; the 501st is another 1.0.
    for (int k = 0; k < n; ++k) values.push_back(1 + (k * 37 % 100) / 10.0);
    const QImage image = Draw(values, 1, 11);
    // The same curve drawn by the routine the count calls for.
    QImage expected(rect_.Right, rect_.Bottom, QImage::Format_RGB32);
    expected.fill(Qt::white);
    platform::TCanvas canvas(&expected);
    canvas.pen = platform::TPen{platform::clBlack, 1};
    const TRect curve = Part(rect_, 2, 2, 99, 33);
    if (n <= 500)
      window_.Result.Values.DrawHistogram(canvas, curve, 100, 1, 11, nullptr);
    else
      window_.Result.Values.DrawSlidingDensity(&canvas, curve, 100, 12, 1, 11, 1, nullptr);
    // Only the columns holding black are compared, not the height of the curve. The band skips the
    // top twelve rows and ends above the purple line, since the reference picture holds the bare
    // curve without the window's texts and line.
    EXPECT_EQ(Columns(image, platform::clBlack,
                      {curve.Left, curve.Top + 12, curve.Right, curve.Bottom - 1}),
              Columns(expected, platform::clBlack,
                      {curve.Left, curve.Top + 12, curve.Right, curve.Bottom - 1}));
  }
}

// Of the values 1 to 20 the range 3 to 18 keeps sixteen, both ends included; 1, 2, 19 and 20 get
// no stroke. The count in the text still takes in all twenty, so it must come from the values and
// not from the strokes.
TEST_F(ZigzagInfoWindow, ValuesOutsideTheTrimmedRangeGetNoStroke) {
  std::vector<double> values;
  for (int k = 1; k <= 20; ++k) values.push_back(k);
  std::vector<std::string> texts;
  const QImage image = Draw(values, 3, 18, 0, &texts);
  const TRect strip = Part(rect_, 2, 33, 99, 66);
  const std::vector<int> strokes = Columns(image, platform::clRed, strip);
  ASSERT_EQ(strokes.size(), 16u);
  EXPECT_EQ(strokes.front(), ValueToPixel(strip.Left, strip.Right, 3, 18, 3));
  EXPECT_EQ(strokes.back(), ValueToPixel(strip.Left, strip.Right, 3, 18, 18));
  EXPECT_NE(std::find(texts.begin(), texts.end(), "20 points"), texts.end());
  // The purple line under the histogram.
  const TRect curve = Part(rect_, 2, 2, 99, 33);
  // Reads the row at curve.Bottom itself, halfway across, where the line must run whatever the
  // bars above it look like.
  EXPECT_EQ(image.pixel((curve.Left + curve.Right) / 2, curve.Bottom) & 0xFFFFFF,
            Rgb(platform::clPurple));
}

TEST_F(ZigzagInfoWindow, TheAxisUnitFollowsTheLongestSwing) {
  struct Case {
    double high;
    int mode;
    char unit;
  };
  // The pairs sit close to the two limits. With swings in days, 0.2 (288 minutes) is labelled in
  // minutes and 0.25 (6 hours) in hours; 2.9 still reads in hours and 3.0 in days. Modes 3 and 5
  // give per cent whatever the length, as 0.2 and 12 show.
  for (const Case& c : {Case{0.2, 0, 'm'}, Case{0.25, 0, 'h'}, Case{2.9, 1, 'h'}, Case{3.0, 2, 'd'},
                        Case{40, 0, 'd'}, Case{0.2, 3, '%'}, Case{12, 5, '%'}}) {
    SCOPED_TRACE(testing::Message() << c.high << " mode " << c.mode);
    std::vector<std::string> texts;
    Draw({c.high / 4, c.high / 2, c.high}, c.high / 4, c.high, c.mode, &texts);
    const bool found = std::any_of(texts.begin(), texts.end(), [&](const std::string& t) {
      // A scale label starts with a digit and ends with the unit. The count "3 points" starts with
      // a digit too but ends in "s", which is none of the units, so it cannot pass for a label.
      // The size test comes first because t may be empty.
      return t.size() > 1 && t.back() == c.unit && std::isdigit(static_cast<unsigned char>(t[0]));
    });
    EXPECT_TRUE(found);
  }
  // A range of a single value strokes the strip's middle.
  const QImage one = Draw({2, 2, 2}, 2, 2);
  const TRect strip = Part(rect_, 2, 33, 99, 66);
  // Low equals high here, so there is no width to scale by and the middle is the agreed place. The
  // three equal values share one stroke.
  EXPECT_EQ(Columns(one, platform::clRed, strip), std::vector<int>{(strip.Left + strip.Right) / 2});
  // No values: only the count.
  std::vector<std::string> texts;
  // Low above high is how a range looks that no value has narrowed yet. Comparing the whole list
  // of texts also proves that no scale label is drawn from it.
  const QImage none = Draw({}, 1e300, -1e300, 0, &texts);
  EXPECT_EQ(texts, std::vector<std::string>{"0 points"});
  EXPECT_TRUE(Columns(none, platform::clRed, strip).empty());
}

// The count, the swings' strip and the scale on pictures small and large,
// from a few swings to many, in days, hours and per cent ("10d".."100d"):
// every text inside the picture, clear of the others, of the histogram's
// bars and of the strip's strokes.
TEST_F(ZigzagInfoWindow, TextsStayClearOfTheBarsAndOfEachOther) {
  struct Case {
    int w, h, count, mode;
    double low, high;
  };
  // The 600 swings take the sliding density, the other counts the binned histogram, so the texts
  // are checked against both kinds of curve. Mode 3 puts per cent on the scale.
  const Case cases[] = {{500, 300, 186, 0, 10, 100},
                        {300, 170, 40, 0, 10, 100},
                        {800, 260, 600, 0, 1, 365},
                        {260, 150, 40, 1, 0.3, 2.9},
                        {500, 300, 92, 3, 0.5, 38}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " " << c.count << " swings");
    window_.Result.Values.Clear();
    // Most swings short, a few long: the histogram is high at its left.
    for (int k = 0; k < c.count; ++k) {
      // 37 shares no factor with any of the counts, so u takes every midpoint between 0 and 1
      // once. Squaring crowds the values at the low end: from 10 to 100, u = 0.5 gives 32.5, so
      // half of the swings lie below that.
      const double u = (k * 37 % c.count + 0.5) / c.count;
      window_.Result.Values.Add(c.low + (c.high - c.low) * u * u);
    }
    window_.Result.RangeMin = c.low;
    window_.Result.RangeMax = c.high;
    window_.ComboBox1->setCurrentIndex(c.mode);
    const TRect box{0, 0, c.w, c.h};
    const TRect curve = Part(box, 2, 2, 99, 33), strip = Part(box, 2, 33, 99, 66);
    const test::TPlotPaint paint = [&](platform::TCanvas& canvas, const TRect& r) {
      window_.DrawHistogram(canvas, r);
    };
    EXPECT_EQ(test::PlotTextFaults(
                  c.w, c.h, platform::clWhite, paint,
                  {{platform::clBlack, curve}, {platform::clRed, strip}, {platform::clPurple, {}}}),
              std::vector<std::string>{});
    // An empty list of faults would also come from a picture without any text, so the plot is
    // painted again to see that the texts are there.
    const test::TPlotTexts texts = test::PaintPlot(c.w, c.h, platform::clWhite, paint);
    EXPECT_NE(
        std::find(texts.texts.begin(), texts.texts.end(), std::to_string(c.count) + " points"),
        texts.texts.end());
    EXPECT_GE(texts.texts.size(), 4u);  // the count and at least three scale labels
  }
}

TEST_F(ZigzagInfoWindow, TheToolbarFollowsTheSideTab) {
  // isVisible is false for every child of a window that is not shown, so without this line the
  // checks for visible controls would fail and those for invisible ones would prove nothing.
  window_.show();
  window_.PageControl1->setCurrentIndex(1);
  EXPECT_FALSE(window_.ComboBox1->isVisible());
  EXPECT_EQ(window_.ComboBox2->currentText(), "Bar");
  EXPECT_EQ(window_.ComboBox4->currentText(), "Both");
  EXPECT_TRUE(window_.ComboBox3->isHidden());
  EXPECT_TRUE(window_.SpeedButton1->isVisible());
  // The side tabs are changed while the second main page stays open: the table keeps ComboBox2 but
  // loses the save button and ComboBox4, the dates bring the button back and exchange ComboBox2
  // for ComboBox3.
  window_.PageControl2->setCurrentIndex(TWW_Zigzag_Info::kTableTab);
  EXPECT_FALSE(window_.SpeedButton1->isVisible());
  EXPECT_TRUE(window_.ComboBox2->isVisible());
  EXPECT_FALSE(window_.ComboBox4->isVisible());
  window_.PageControl2->setCurrentIndex(TWW_Zigzag_Info::kDatesTab);
  EXPECT_TRUE(window_.SpeedButton1->isVisible());
  EXPECT_FALSE(window_.ComboBox2->isVisible());
  EXPECT_TRUE(window_.ComboBox3->isVisible());
  window_.PageControl1->setCurrentIndex(0);
  EXPECT_TRUE(window_.ComboBox1->isVisible());
}

// Gives the window real turning points instead of a Result set by hand, so that showing it runs
// the computation.
class ZigzagInfoOnPoints : public ZigzagInfoWindow {
 protected:
  void SetUp() override {
    TTime_Set& h = table_.History();
    h.TimeTick = DayInCenturies;
    for (int i = 0; i < 160; ++i) {
      auto b = std::make_unique<TSingle_Time_Set>();
      b->Moment = DateToCenturies(2021, 6, 1, 0) + i * DayInCenturies;
      // The sine repeats after about 25 bars, so 160 daily bars hold some six waves with two turns
      // each, well over the five points asserted below. The closes swing between 90 and 110, wide
      // against the swing height of 5.
      b->Fields[kOpen] = b->Fields[kClose] = 100 + 10 * std::sin(i / 4.0);
      b->Fields[kHigh] = b->Fields[kClose] + 1;
      b->Fields[kLow] = b->Fields[kClose] - 1;
      ASSERT_TRUE(h.AddBar(std::move(b)));
    }
    // The order matters: the bars are all in before AfterLoad, the time axis runs to the last bar,
    // and only then are turning points sought in the table.
    h.AfterLoad();
    h.BuildTimeAxis(h.LastBarTime);
    points_.BuildTurningPoints(table_, kNoAstro, nullptr, (70 << 8) | 1, 0, 5);
    ASSERT_GE(points_.Count(), 5);
    // The window gets the addresses of the fixture's own members. Nothing is computed yet; the
    // tests start that with show().
    window_.TurnPoints = &points_;
    window_.Dynamic = &table_;
    window_.SwingHeight = 5;
    window_.FilterPercent = 100;
  }
  // Binary mode keeps "\r\n" as written, which the export tests compare. A file that cannot be
  // opened reads as an empty string.
  static std::string Read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The table's history takes the program's bar limit, which another test
  // may have left small.
  struct TRoomyHistory {
    TRoomyHistory() { MaxBars() = 250000; }
  } roomy_;
  // Members are built in the order they are declared, so table_ has to stay below roomy_ to be
  // created under the raised bar limit.
  TFindDynamic table_;
  TTurnPoint_Info_List points_;
};

TEST_F(ZigzagInfoOnPoints, ShowingComputesInModeZeroAndBinsOnlyRedraw) {
  window_.ComboBox1->setCurrentIndex(3);
  window_.show();
  EXPECT_EQ(window_.ComboBox1->currentIndex(), 0);
  EXPECT_EQ(window_.windowTitle().toStdString(),
            "Zigzag Statistic: " + std::to_string(points_.Count()) + " turning points");
  // Each swing joins two neighbouring points, so n points give n - 1 values, and the text lists
  // one line for each.
  EXPECT_EQ(window_.Result.Values.Count(), points_.Count() - 1);
  EXPECT_EQ(window_.Panel4->text().toInt(), points_.Count() - 1);
  EXPECT_EQ(window_.RichEdit1->toPlainText().split('\n').size(), points_.Count() - 1);
  // The bins redraw what was computed; the mode computes anew.
  window_.Result.Values.Add(1e6);
  // The 1e6 added above is a marker. It brings the count from n - 1 to n, and a count still at n
  // after the bins change shows that nothing was computed again.
  window_.SpinEdit1->setValue(20);
  EXPECT_EQ(window_.Result.Values.Count(), points_.Count());
  window_.ComboBox1->setCurrentIndex(4);
  // Raised by hand because setCurrentIndex does not emit it. The count then falls below n - 1, so
  // the marker is gone and mode 4 yields fewer values than there are swings.
  emit window_.ComboBox1->activated(4);
  EXPECT_LT(window_.Result.Values.Count(), points_.Count() - 1);
  EXPECT_EQ(window_.Panel3->text().left(8), "Average=");
}

TEST_F(ZigzagInfoOnPoints, TheTextExportWritesTheShownLines) {
  platform::TestDialogs dialogs;
  window_.show();
  window_.PageControl1->setCurrentIndex(1);
  const std::string file = ProgramFilePath("") + "distances.txt";
  // The answer is queued before the click, since the dialog opens and closes within it.
  dialogs.AnswerText(file);
  window_.SpeedButton1->click();
  std::string expected;
  // Every line ends in "\r\n", the last one included, so the file is two characters longer for
  // each line than the bare text.
  for (const QString& line : window_.RichEdit1->toPlainText().split('\n'))
    expected += line.toStdString() + "\r\n";
  EXPECT_EQ(Read(file), expected);
  // The dates, and a cancelled dialog writes nothing.
  window_.PageControl2->setCurrentIndex(TWW_Zigzag_Info::kDatesTab);
  const std::string dates = ProgramFilePath("") + "dates.txt";
  dialogs.Answer(platform::mrCancel);
  window_.SpeedButton1->click();
  EXPECT_TRUE(platform::FindFileIgnoringCase(dates).empty());
  dialogs.AnswerText(dates);
  window_.SpeedButton1->click();
  // 18 is the length of the heading's 16 letters and blanks plus "\r\n".
  EXPECT_EQ(Read(dates).substr(0, 18), "Weekly statistic\r\n");
  // The grid as HTML.
  const std::string html = ProgramFilePath("") + "table.htm";
  dialogs.AnswerText(html);
  window_.BitBtn1->click();
  std::string page = Read(html);
  std::transform(page.begin(), page.end(), page.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  EXPECT_NE(page.find("<table"), std::string::npos);
  EXPECT_NE(page.find("***"), std::string::npos);
  // Three file names and one cancel were queued; none left over means that every click did ask.
  EXPECT_EQ(dialogs.Pending(), 0u);
}

class RatioStatisticWindow : public test::ProgramStateTest {
 protected:
  // Adds to the chosen pool without emptying it, so repeated calls accumulate. The pictures are
  // repainted here because the tests read them straight afterwards.
  void Add(const std::vector<double>& ratios, bool price = true) {
    TQoraDoubleList list;
    for (double r : ratios) list.Add(r);
    if (price)
      window_.AddPriceRatios(list);
    else
      window_.AddTimeRatios(list);
    window_.RepaintPictures();
  }
  // Also called for its effect alone: PriceMin, PriceMax and PricePlotRect are read only after a
  // painting at this size.
  QImage Price() {
    window_.PaintBox1->resize(500, 220);
    return window_.PaintBox1->Picture();
  }
  TWW_Zigzag_Stat window_;
};

TEST_F(RatioStatisticWindow, TooFewRatiosDrawNothing) {
  const QRgb ground = platform::ToQColor(platform::clBtnFace).rgb() & 0xFFFFFF;
  for (const std::vector<double>& pool :
       {std::vector<double>{}, std::vector<double>{0.4, 0.6, 1.1}}) {
    SCOPED_TRACE(pool.size());
    // Empties the pools, so that each case is judged on its own number of ratios.
    window_.BitBtn1Click();
    Add(pool);
    const QImage image = Price();
    EXPECT_EQ(window_.PriceMin, kMissing);
    EXPECT_EQ(image.pixel(250, 110) & 0xFFFFFF, ground);
    // The dots are a marker: with no range to read from, moving the mouse must leave the panel's
    // text as it was.
    window_.Panel2->setText("....");
    window_.PaintBox1MouseMove(100);
    EXPECT_EQ(window_.Panel2->text(), "....");
  }
}

TEST_F(RatioStatisticWindow, FortyRatiosLoseThreeAtEachEnd) {
  std::vector<double> pool;
  // 17 and 40 share no factor, so the pool is 0.1 to 4.0 in steps of 0.1, unsorted. Dropping 0.1,
  // 0.2, 0.3 and 3.8, 3.9, 4.0 leaves 0.4 to 3.7.
  for (int k = 1; k <= 40; ++k) pool.push_back((k * 17 % 40 + 1) / 10.0);
  Add(pool);
  Price();
  EXPECT_DOUBLE_EQ(window_.PriceMin, 0.4);
  EXPECT_DOUBLE_EQ(window_.PriceMax, 3.7);
  // The read-out, also beyond the band.
  const TRect& plot = window_.PricePlotRect;
  for (const int x : {plot.Left, (plot.Left + plot.Right) / 2, plot.Right + 40}) {
    window_.PaintBox1MouseMove(x);
    const double v = LinearInterpolate(0.4, 3.7, plot.Left, plot.Right, x);
    EXPECT_EQ(window_.Panel2->text().toStdString(), "Price Ratio=" + StrFormat("%6.4f", v));
  }
}

TEST_F(RatioStatisticWindow, FibMarksTheStandardRatiosAndTheirNegatives) {
  // The standard ratios are shared by the whole program, so the test sets the list it counts on.
  StandardRatios() = BuiltInStandardRatios();
  // 34 ratios from -0.7 to 2.1 and three beyond each end.
  std::vector<double> pool{-5, -4, -3, 7, 8, 9};
  for (int k = 0; k < 34; ++k) pool.push_back(-0.7 + 2.8 * k / 33);
  Add(pool);
  Price();
  ASSERT_NEAR(window_.PriceMin, -0.7, 1e-12);
  ASSERT_NEAR(window_.PriceMax, 2.1, 1e-12);
  EXPECT_TRUE(Columns(Price(), platform::clFuchsia, window_.PricePlotRect).empty());
  window_.CheckBox6->click();
  const QImage image = Price();
  std::vector<int> expected;
  // Only levels within -0.7 to 2.1 are expected, so -0.618 is there but -1.0 is not. They must be
  // listed in ascending order, as Columns returns them, and equality also demands lines one pixel
  // wide.
  for (double level : {-0.618, -0.5, -0.382, 0.382, 0.5, 0.618, 1.0, 1.618, 2.0})
    expected.push_back(ValueToPixel(window_.PricePlotRect.Left, window_.PricePlotRect.Right,
                                    window_.PriceMin, window_.PriceMax, level));
  EXPECT_EQ(Columns(image, platform::clFuchsia, window_.PricePlotRect), expected);
}

// The sample sizes and the ratio scale, with and without the standard-ratio
// lines, on wide and narrow pictures: every text inside the picture and
// clear of the density curve, of the ratio lines and of each other.
TEST_F(RatioStatisticWindow, TextsStayClearOfTheCurveAndOfEachOther) {
  StandardRatios() = BuiltInStandardRatios();
  // Ratios as swings give them: most near 0.6, a few up to 2.5.
  std::vector<double> pool;
  for (int k = 0; k < 92; ++k) {
    // The added 0.5 keeps u above zero, where the logarithm would be infinite. The next line turns
    // the two even spreads into a bell curve around 0.6 with a deviation of 0.35.
    const double u = (k * 29 % 92 + 0.5) / 92, v = (k * 53 % 92 + 0.5) / 92;
    pool.push_back(0.6 + 0.35 * std::sqrt(-2 * std::log(u)) * std::cos(2 * M_PI * v));
  }
  Add(pool);
  Add(pool, false);
  struct Case {
    int w, h;
    bool fib;
  };
  for (const Case& c :
       {Case{500, 220, false}, Case{500, 220, true}, Case{280, 140, true}, Case{900, 300, true}}) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << (c.fib ? " fib" : ""));
    window_.CheckBox6->setChecked(c.fib);
    for (TPicturePaintBox* box : {window_.PaintBox1, window_.PaintBox2}) {
      const test::TPlotPaint paint = [&](platform::TCanvas& canvas, const TRect& r) {
        // Calls the box's own paint routine on the test's canvas, so each size is tried without
        // resizing the control.
        box->OnPaint(canvas, r);
      };
      EXPECT_EQ(test::PlotTextFaults(c.w, c.h, platform::clWhite, paint,
                                     {{platform::clRed, {}}, {platform::clFuchsia, {}}}),
                std::vector<std::string>{});
      const test::TPlotTexts texts = test::PaintPlot(c.w, c.h, platform::clWhite, paint);
      EXPECT_TRUE(std::any_of(texts.texts.begin(), texts.texts.end(), [](const std::string& t) {
        return t.rfind("Sample Size=92", 0) == 0;
      }));
    }
  }
}

TEST_F(RatioStatisticWindow, PoolsGrowByAdditionAndOutliveAClose) {
  const std::vector<double> ratios{0.3, 0.5, 0.7, 0.9, 1.1};
  Add(ratios);
  Add(ratios);
  EXPECT_EQ(window_.PriceRatios.Count(), 10);
  // Only price ratios raise the count of zigzags: two price additions make 2, and the time ratios
  // added next leave it there.
  EXPECT_EQ(window_.ZigzagCount, 2);
  Add(ratios, false);
  EXPECT_EQ(window_.TimeRatios.Count(), 5);
  EXPECT_EQ(window_.ZigzagCount, 2);
  window_.ShowStatistic(QFont("Arial", 9));
  EXPECT_TRUE(window_.isVisible());
  EXPECT_TRUE(window_.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  window_.close();
  EXPECT_FALSE(window_.isVisible());
  window_.ShowStatistic(QFont("Arial", 9));
  EXPECT_EQ(window_.PriceRatios.Count(), 10);
  EXPECT_EQ(window_.TimeRatios.Count(), 5);
  // Closing merely hides the window and keeps both pools; this button is what empties them and
  // sets the count back to zero.
  window_.BitBtn1->click();
  EXPECT_EQ(window_.PriceRatios.Count(), 0);
  EXPECT_EQ(window_.TimeRatios.Count(), 0);
  EXPECT_EQ(window_.ZigzagCount, 0);
}

}  // namespace
}  // namespace pendrel
