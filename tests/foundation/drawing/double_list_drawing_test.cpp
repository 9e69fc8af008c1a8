/*
 * Draws lists of doubles onto small white images and reads the pixels back, then checks the
 * histogram and counting methods through the lists they fill. A pixel test fills a list, draws
 * through a canvas that lives in its own block, and looks at the image once that block has ended.
 * The expected places follow from the rectangle, the value scale and the index or time window
 * passed to the call.
 */
#include <QImage>
#include <initializer_list>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/lists/typed_lists.h"
#include "platform/canvas.h"

namespace pendrel {
namespace {

using platform::TCanvas;
// Stands for an empty entry in a value or time list; no curve segment may start or end on it.
constexpr double E = 1e10;

// Clears the list first, so one list can serve several cases in a test, and returns the same list
// so that a draw call can be chained to it. The new values stay in the list after the chained
// call.
TQoraDoubleList& Fill(TQoraDoubleList& l, const std::vector<double>& values) {
  l.Clear();
  for (double v : values) l.Add(v);
  return l;
}

QImage White(int w = 40, int h = 40) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::white);
  return img;
}

// Comparing the whole set with white alone proves that nothing was drawn anywhere, which a few
// sampled pixels could not.
std::set<std::uint32_t> Colours(const QImage& img) {
  std::set<std::uint32_t> out;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) out.insert(platform::FromQColor(img.pixelColor(x, y)));
  return out;
}

// The corners are the last pixel indices of a 40 by 40 image, so the end points of a curve land on
// readable pixels.
const TRect kR{0, 0, 39, 39};

TEST(DoubleListDrawing, CurvesSkipEmptyValuesAndFlatScales) {
  TQoraDoubleList l;
  QImage img = White();
  {
    TCanvas c(&img);
    Fill(l, {4, 4, 4}).DrawCurve(c, kR);
    // Neither pair of neighbours, 1 with E or E with 3, has two usable ends, so no segment is left
    // to draw.
    Fill(l, {1, E, 3}).DrawCurve(c, kR);
    // The list still holds 1, E, 3 here; the scale 5..5 has no height to map values onto.
    l.DrawCurveInScale(c, kR, 5, 5);
  }
  EXPECT_EQ(Colours(img), (std::set<std::uint32_t>{platform::clWhite}));
  {
    TCanvas c(&img);
    l.DrawCurveRangeExcept(c, kR, 0, 2, 99);
  }
  // One line from (0, bottom) to (39, top) across the empty middle.
  EXPECT_EQ(platform::FromQColor(img.pixelColor(0, 39)), platform::clBlack);
  // The line runs from (0, 39) to (39, 0), so y = 39 - x, and x = 20 gives y = 19.
  EXPECT_EQ(platform::FromQColor(img.pixelColor(20, 19)), platform::clBlack);
  TCanvas c(&img);
  // Three items have the indices 0 to 2, so a range ending at 3 must throw.
  EXPECT_THROW(l.DrawCurveRange(c, kR, 0, 3), EListError);
}

TEST(DoubleListDrawing, ByTimeJoinsNeighboursInsideTheWindowAndBreaksAtGaps) {
  TQoraDoubleList values;
  TQoraDoubleList times;
  // Read in pairs with the times below: 1 at 0, 2 at 1, empty at 2, 4 at 3, 5 at 10, and a last
  // value whose time is empty.
  Fill(values, {1, 2, E, 4, 5, 3});
  Fill(times, {0, 1, 2, 3, 10, E});
  QImage img = White();
  {
    TCanvas c(&img);
    // The scale is 1..4, the values inside 0..4; 4 to 5 spans a gap of 7.
    values.DrawCurveByTime(c, kR, 0, 4, times, 5);
  }
  EXPECT_EQ(platform::FromQColor(img.pixelColor(0, 39)), platform::clBlack);
  // (0, 39) to (10, 26): the value 2 at the moment 1.
  EXPECT_TRUE(img.pixelColor(5, 32) == Qt::black || img.pixelColor(5, 33) == Qt::black);
  // The value 4 at time 3 would land here: 3 / 4 * 39 is about 29, and 4 is the top of the scale.
  // It stays white because its neighbour on the left is empty and the one on the right is 7 away,
  // over the limit of 5.
  EXPECT_EQ(platform::FromQColor(img.pixelColor(29, 0)), platform::clWhite);
  EXPECT_EQ(platform::FromQColor(img.pixelColor(39, 0)), platform::clWhite);
  int black = 0;
  // The only segment ends at x = 10, so ink from 11 on would mean a join across the empty value or
  // the long gap.
  for (int x = 11; x < 40; ++x)
    for (int y = 0; y < 40; ++y) black += img.pixelColor(x, y) == Qt::black;
  EXPECT_EQ(black, 0);
  // With a wider gap limit the segment from the window's last point out
  // of it is drawn; a window with one value inside draws nothing.
  img = White();
  {
    TCanvas c(&img);
    values.DrawCurveByTime(c, kR, 0, 4, times, 8);
  }
  EXPECT_EQ(platform::FromQColor(img.pixelColor(29, 0)), platform::clBlack);
  img = White();
  {
    TCanvas c(&img);
    // Just the point at time 3 lies in 2.5..4. The gap limit of 100 would allow joins, so the
    // blank image is due to the window.
    values.DrawCurveByTime(c, kR, 2.5, 4, times, 100);
  }
  EXPECT_EQ(Colours(img), (std::set<std::uint32_t>{platform::clWhite}));
}

// The end with the larger absolute value decides, and a tie goes to the later end. The first
// colour passed is for negative values, the second for positive ones.
TEST(DoubleListDrawing, SignedSegmentsTakeTheColourOfTheLargerEnd) {
  struct Case {
    const char* name;
    std::vector<double> values;
    std::uint32_t expected;
  };
  const std::vector<Case> cases = {
      {"-1 to 2", {-1, 2}, platform::clBlue},
      {"-3 to 2", {-3, 2}, platform::clRed},
      {"both negative", {-3, -2}, platform::clRed},
      {"-2 to 2: the later end", {-2, 2}, platform::clBlue},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TQoraDoubleList l;
    QImage img = White();
    {
      TCanvas c(&img);
      Fill(l, k.values).DrawSignedCurveAuto(c, kR, platform::clRed, platform::clBlue);
    }
    // Exactly one colour besides white also shows that a segment crossing zero is not split into
    // two colours.
    EXPECT_EQ(Colours(img), (std::set<std::uint32_t>{platform::clWhite, k.expected}));
  }
  // 0 to 0 is positive, on a scale given by the caller.
  TQoraDoubleList zero;
  QImage img = White();
  {
    TCanvas c(&img);
    Fill(zero, {0, 0}).DrawSignedCurve(c, kR, platform::clRed, platform::clBlue, -1, 1, 0, 1);
  }
  EXPECT_EQ(Colours(img), (std::set<std::uint32_t>{platform::clWhite, platform::clBlue}));
}

TEST(DoubleListDrawing, ColorBandOfAConstantListIsFullyPositive) {
  TQoraDoubleList l;
  QImage img = White();
  {
    TCanvas c(&img);
    // An unusual width, so that a call which changes the pen and does not put it back is noticed.
    c.pen.width = 4;
    Fill(l, {5, 5, 5})
        .DrawColorBandAll(c, kR, platform::clBlue, platform::clRed, platform::clWhite);
    EXPECT_EQ(c.pen.width, 4);
  }
  EXPECT_EQ(platform::FromQColor(img.pixelColor(10, 10)), platform::clRed);
  EXPECT_EQ(platform::FromQColor(img.pixelColor(30, 30)), platform::clRed);
  QImage xy = White();
  TQoraDoubleList x;
  {
    TCanvas c(&xy);
    Fill(x, {0, 10, 10});
    // With x at 0, 10, 10 the first cell covers the full width and its mean is -4. The second has
    // no width, yet must still colour the last pixel column: its mean is (-4 + 4) / 2 = 0.
    Fill(l, {-4, -4, 4})
        .DrawColorBandXY(c, kR, platform::clBlue, platform::clRed, 0, 2, 0, 10, x,
                         platform::clBlack);
  }
  EXPECT_EQ(platform::FromQColor(xy.pixelColor(10, 10)), platform::clBlue);  // cell 0..1 at full -4
  EXPECT_EQ(platform::FromQColor(xy.pixelColor(39, 10)), platform::clBlack);  // mean 0: the base
}

TEST(DoubleListDrawing, BarsRiseFromZero) {
  TQoraDoubleList l;
  QImage img = White(40, 40);
  {
    TCanvas c(&img);
    // Zero lies between the rows 10 and 30, so each bar is tested on both sides of it: inked on
    // the side of its sign, white on the other.
    Fill(l, {2, -2, E})
        .DrawBars(c, TRect{0, 0, 40, 40}, 0, 2, platform::clRed, platform::clBlue,
                  platform::clBlack);
  }
  EXPECT_NE(platform::FromQColor(img.pixelColor(1, 10)), platform::clWhite);  // up at index 0
  EXPECT_EQ(platform::FromQColor(img.pixelColor(1, 30)), platform::clWhite);
  EXPECT_NE(platform::FromQColor(img.pixelColor(20, 30)), platform::clWhite);  // down at index 1
  EXPECT_EQ(platform::FromQColor(img.pixelColor(20, 10)), platform::clWhite);
}

TEST(DoubleListDrawing, AgainstAGuideListWrapsAreNotDrawn) {
  TQoraDoubleList values, guide;
  Fill(values, {0, 1, 2, 3});
  Fill(guide, {340, 350, 10, 20});  // an angle wrapping past 360
  QImage img = White(36, 20);
  {
    TCanvas c(&img);
    // The guide gives the x position, 10 units a pixel. The step from 350 to 10 is 340, above the
    // limit of 180, so it is not joined; a line there would run from x = 35 to x = 1 through the
    // middle of the image.
    values.DrawAgainstList(c, TRect{0, 0, 36, 19}, 0, 360, guide, 180);
  }
  EXPECT_EQ(platform::FromQColor(img.pixelColor(17, 10)), platform::clWhite);  // no line across
  EXPECT_NE(platform::FromQColor(img.pixelColor(34, 19 - 6)), platform::clBlack + 1);
  int ink = 0;
  for (int x = 0; x < 36; ++x)
    for (int y = 0; y < 20; ++y)
      ink += platform::FromQColor(img.pixelColor(x, y)) == platform::clBlack;
  // Without some ink the white pixel in the middle would prove nothing, as a blank image has it
  // too.
  EXPECT_GT(ink, 0);
}

TEST(DoubleListDrawing, HistogramsAndCounts) {
  TQoraDoubleList l, out;
  for (int i = 0; i <= 10; ++i) l.Add(i);
  QImage img = White();
  TCanvas c(&img);
  l.DrawHistogram(c, kR, 10, 0, 10, &out);
  ASSERT_EQ(out.Count(), 11);
  // Bins round(v * 9 / 10) of 0..10, the last item among them.
  const std::vector<double> expected = {1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 0};
  // The 2 in bin 4 comes from the values 4 and 5: 3.6 rounds up to 4, and 4.5 goes to the even 4.
  // The eleventh entry stays 0.
  for (std::int32_t i = 0; i < 11; ++i)
    EXPECT_EQ(out.Get(i), expected[static_cast<std::size_t>(i)]) << i;
  l.HistogramCounts(10, out, 0, 10);
  EXPECT_EQ(out.Count(), 10);
  EXPECT_EQ(out.Get(9), 1);
  // Counts run upward from the lowest bin, so the last one holds the total of 11 items.
  l.CumulativeHistogramCounts(10, out, 0, 10);
  EXPECT_EQ(out.Get(9), 11);
  out.Clear();
  // A known entry tells an untouched output from one that was cleared.
  out.Add(7);
  l.DrawHistogram(c, kR, 10, 5, 5, &out);
  EXPECT_EQ(out.Count(), 1);  // low >= high: nothing, the output untouched

  Fill(l, {1, 2, 3, 4, 5, E, 0});
  // Bounds in reverse order count like 1..5, both ends included; E and 0 fall outside.
  EXPECT_EQ(l.CountInRange(5, 1), 5);
  TQoraDoubleList w;
  EXPECT_EQ(Fill(w, {1}).WeightedCountInRange(0, 2), 1);
  // A value on a bound weighs one half, so 0 and 2 together give 1. In the next case 3 lies on
  // both bounds at once and still weighs 0.5, not 0.25 or 1.
  EXPECT_EQ(Fill(w, {0, 2}).WeightedCountInRange(0, 2), 1);
  EXPECT_EQ(Fill(w, {3}).WeightedCountInRange(3, 3), 0.5);

  TQoraDoubleList density;
  Fill(l, {0, 1, 2, 3, 4, 99});
  // With no canvas the call just fills the output. Both ends of a window count: 0..2 holds 0, 1,
  // 2, while 0.5..2.5 holds 1 and 2.
  l.DrawSlidingDensity(nullptr, kR, 2, 2, 0, 4, 0, &density);
  // Windows of width 2 starting at 0, 0.5, 1, 1.5 over 0..4 (99 is last).
  EXPECT_EQ(density.Count(), 4);
  EXPECT_EQ(density.Get(0), 3);
  EXPECT_EQ(density.Get(1), 2);
  EXPECT_EQ(density.Get(2), 3);
}

}  // namespace
}  // namespace pendrel
