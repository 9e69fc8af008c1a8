/*
 * Checks a list of X/Y pairs with a tag, together with free functions that compute the same
 * statistics directly on columns. The helpers reload the list from literals and read it back as
 * pairs. Statistics are compared with hand-calculated values, or the column functions with the
 * list, whose answer for an undefined result is 1e10. The drawing tests paint into small white
 * images scaled so that the expected pixels can be worked out by hand.
 */
#include "foundation/lists/xy_series_list.h"

#include <QImage>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/lists/single_list.h"
#include "foundation/lists/typed_lists.h"
#include "platform/canvas.h"

namespace pendrel {
namespace {

// Used both as the mark of an empty value in the input and as the answer where no result can be
// given.
constexpr double E = 1e10;

// Clears before adding and gives each pair the tag 0. Returning the list lets a calculation follow
// in the same expression.
TQoraDoubleAndDoubleList& Fill(TQoraDoubleAndDoubleList& l,
                               std::initializer_list<std::pair<double, double>> pairs) {
  l.Clear();
  for (auto [x, y] : pairs) l.Add(x, y, 0);
  return l;
}

std::vector<std::pair<double, double>> Pairs(const TQoraDoubleAndDoubleList& l) {
  std::vector<std::pair<double, double>> out;
  for (std::int32_t i = 0; i < l.Count(); ++i) out.emplace_back(l.Get(i).X, l.Get(i).Y);
  return out;
}

TEST(XYSeriesList, ContainerAndSort) {
  TQoraDoubleAndDoubleList l;
  l.Add(2, 1, 7);
  l.Add(1, 2, 8);
  l.Add(2, 3, 9);
  l.Add(E, 4, 0);
  EXPECT_EQ(l.CountValid(), 3);
  l.SortByX(-1);
  // The two pairs with X = 2 keep their order of insertion, Y 1 before 3, in both directions. The
  // empty X is sorted as the number 1e10.
  EXPECT_EQ(Pairs(l), (std::vector<std::pair<double, double>>{{1, 2}, {2, 1}, {2, 3}, {E, 4}}));
  l.SortByX(1);
  EXPECT_EQ(Pairs(l), (std::vector<std::pair<double, double>>{{E, 4}, {2, 1}, {2, 3}, {1, 2}}));
  auto copy = TQoraDoubleAndDoubleList::CreateCopy(l);
  EXPECT_EQ(copy->Get(1).Tag, 7);
  EXPECT_THROW(l.Get(4), EListError);
  EXPECT_THROW(l.Delete(-1), EListError);
  l.Delete(0);
  EXPECT_EQ(l.Count(), 3);
  double a, b, c, d;
  l.MinMaxXY(a, b, c, d);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(d, 3);
  TQoraDoubleAndDoubleList empty;
  empty.MinMaxXYValid(a, b, c, d);
  // With no pair the minimum stays at 1e26 and the maximum at -1e26, so a minimum above the
  // maximum means that nothing was found.
  EXPECT_EQ(a, 1e26);
  EXPECT_EQ(b, -1e26);
}

TEST(XYSeriesList, ConcordanceAndCorrelations) {
  TQoraDoubleAndDoubleList l;
  // X rises twice, while Y rises once and falls once, which gives 50 per cent. A single pair has
  // nothing to be compared with and gives 1e10.
  EXPECT_EQ(Fill(l, {{0, 0}, {1, 1}, {2, 0}}).ConcordancePercent(), 50);
  EXPECT_EQ(Fill(l, {{0, 0}}).ConcordancePercent(), E);
  // With two pairs kind 10 gives 1 if both columns move the same way, -1 if they move in opposite
  // ways and 1e10 if one stands still.
  EXPECT_EQ(Fill(l, {{0, 0}, {1, 2}}).Correlation(10), 1);
  EXPECT_EQ(Fill(l, {{0, 2}, {1, 0}}).Correlation(10), -1);
  EXPECT_EQ(Fill(l, {{0, 1}, {1, 1}}).Correlation(10), E);
  // The last pair has an empty X and must be skipped. Taken as a number, 1e10 would pull the
  // coefficient down to about 0.8.
  Fill(l, {{1, 2}, {2, 4}, {3, 6.5}, {E, 9}});
  EXPECT_GT(l.Correlation(0), 0.99);
  EXPECT_EQ(Fill(l, {{1, 5}, {2, 5}, {3, 5}}).Correlation(0), E);  // no spread in Y
  Fill(l, {{1, -1}, {2, -2}, {3, -3}});
  EXPECT_NEAR(l.Correlation(0), -1, 1e-12);
  // On the same exactly opposite columns kind 0 gives -1 but kind 1 only -2/3, so the two are not
  // interchangeable.
  EXPECT_NEAR(l.Correlation(1), -2.0 / 3, 1e-12);
  // Normalised columns run against each other: distances 1, 0, 1.
  EXPECT_NEAR(l.Correlation(4), 2.0 / 3, 1e-12);
  // Relative paths 1, 2, 3 against 1, 2, 3: no distance.
  EXPECT_EQ(l.Correlation(5), 0);
  // A kind that is not provided gives 1e10 instead of raising an error.
  EXPECT_EQ(l.Correlation(3), E);
  EXPECT_EQ(Fill(l, {{0, 1}, {1, 2}, {2, 3}}).Correlation(5), E);  // A(0) = 0
}

TEST(XYSeriesList, ColumnsCorrelateAsTheirPairList) {
  // The gaps lie at positions 2 and 7 in x and at 3 and 7 in y, so a pair can be incomplete on
  // either side or on both.
  const std::vector<double> x = {1, 2, E, 4, 5.5, 7, 3, E, 9};
  // The extra 99 has no partner. The list below gets only x.size() pairs, so the column functions
  // must ignore the surplus to agree with it.
  const std::vector<double> y = {2, 1, 3, E, 6, 6.5, 4, E, 11, 99};  // one more than x
  TQoraDoubleAndDoubleList l;
  for (std::size_t i = 0; i < x.size(); ++i) l.Add(x[i], y[i], 0);
  for (std::uint8_t kind : {0, 1, 4, 5, 10}) {
    SCOPED_TRACE(static_cast<int>(kind));
    // Compared for equality rather than closeness: the column version must give the very number
    // the list gives.
    EXPECT_EQ(ColumnCorrelation(kind, x, y), l.Correlation(kind));
  }
  for (std::uint8_t kind : {0, 1, 2, 7, 71, 10, 11, 12, 13}) {
    SCOPED_TRACE(static_cast<int>(kind));
    EXPECT_EQ(ColumnFitStatistic(kind, x, y), l.FitStatistic(kind));
  }
  // The gap leaves two complete pairs, too few for kind 0.
  EXPECT_EQ(ColumnCorrelation(0, std::vector<double>{1, E, 3}, std::vector<double>{1, 2, 3}), E);
}

// The one-pass Pearsons against the list's kind 0 on price-like columns far
// from 0 (where plain sums of squares would cancel), and their edges; the
// concordance of clean columns against the list's.
TEST(XYSeriesList, CleanColumnsInOnePassAgreeWithTheList) {
  std::vector<double> x, y;
  std::uint32_t seed = 12345;
  // Uses the upper 24 bits of the seed, divided by 2^24 and shifted, which gives steps from -0.5
  // up to but not including 0.5.
  const auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<double>(seed >> 8) / (1 << 24) - 0.5;
  };
  double px = 20000, py = 1.1;
  // Seven more than the longest run: the fixed-column case reads x from 7 on.
  for (int i = 0; i < 507; ++i) {
    px += next();
    // The second walk is partly driven by the first one's distance from 20000, so the columns are
    // related without being proportional.
    py += 0.001 * next() + 0.0002 * (px - 20000);
    x.push_back(px);
    y.push_back(py);
  }
  TQoraDoubleAndDoubleList l;
  for (std::size_t n : {3u, 10u, 100u, 500u}) {
    SCOPED_TRACE(n);
    Fill(l, {});
    for (std::size_t i = 0; i < n; ++i) l.Add(x[i], y[i], 0);
    const std::span<const double> xs(x.data(), n), ys(y.data(), n);
    EXPECT_NEAR(ValidColumnPearson(xs, ys), l.Correlation(0), 1e-12);
    // Against the fixed column, whatever the length's remainder by four.
    for (std::size_t m : {n, n - 1, n - 2}) {
      // With fewer than three pairs no coefficient is defined, so there is nothing to compare.
      if (m < 3) continue;
      TQoraDoubleAndDoubleList head;
      // Starting x at 7 pairs the columns differently from the check above. The longest run reads
      // x[506], the last of the 507 values.
      for (std::size_t i = 0; i < m; ++i) head.Add(x[i + 7], y[i], 0);
      // The object is built once from the fixed column and then called with the other one. The
      // list gets the same pairs, as the reference.
      EXPECT_NEAR(TPearsonAgainst(ys.first(m))(std::span<const double>(x.data() + 7, m)),
                  head.Correlation(0), 1e-12)
          << m;
    }
    EXPECT_EQ(ValidColumnConcordancePercent(xs, ys), l.ConcordancePercent());
  }
  // A column without spread has a zero deviation to divide by, so the answer is 1e10 whichever
  // side it is on.
  const std::vector<double> constant(5, 7.25), line = {1, 2, 3, 4, 5};
  EXPECT_EQ(ValidColumnPearson(constant, line), E);
  EXPECT_EQ(ValidColumnPearson(line, constant), E);
  EXPECT_EQ(ValidColumnPearson(std::vector<double>{1, 2}, std::vector<double>{2, 1}), E);
  EXPECT_EQ(TPearsonAgainst(constant)(line), E);
  EXPECT_EQ(TPearsonAgainst(line)(constant), E);
  EXPECT_EQ(TPearsonAgainst(line)(std::vector<double>{1, 2, 3, 5}), E);  // another length
  EXPECT_NEAR(TPearsonAgainst(line)(std::vector<double>{10, 8, 6, 4, 2}), -1, 1e-15);
  // Here the longer column is cut to the common length and the 99 ignored, while TPearsonAgainst
  // refuses a different length.
  EXPECT_NEAR(ValidColumnPearson(line, std::vector<double>{10, 8, 6, 4, 2, 99}), -1, 1e-15);
  EXPECT_EQ(ValidColumnConcordancePercent(constant, line), E);
  EXPECT_EQ(
      ValidColumnConcordancePercent(std::vector<double>{0, 1, 2}, std::vector<double>{0, 1, 0}),
      50);
}

TEST(XYSeriesList, FitStatistics) {
  TQoraDoubleAndDoubleList l;
  Fill(l, {{0, 5}, {2, 3}, {4, 5}});
  EXPECT_EQ(l.FitStatistic(7), 37.5);  // 50 and 25; the pair with actual 0 is left out
  EXPECT_EQ(l.FitStatistic(71), 25);
  // Kind 1 divides the squared differences 25, 1 and 1 by the sum of the squared X values, 0 + 4 +
  // 16.
  EXPECT_NEAR(l.FitStatistic(1), (25.0 + 1 + 1) / 20, 1e-12);
  // The pair with X = 0 is left out and the other one matches exactly, so the result is 0.
  EXPECT_EQ(Fill(l, {{1, 1}, {0, 4}}).FitStatistic(71), 0);
  EXPECT_EQ(Fill(l, {{E, 1}}).FitStatistic(71), E);  // no valid pair
  EXPECT_EQ(Fill(l, {}).FitStatistic(71), E);
  Fill(l, {{1, 10}, {2, 20}, {3, 30}, {10, 25}});
  EXPECT_EQ(l.FitStatistic(13), 1);
  EXPECT_EQ(l.FitStatistic(10), 1);  // both start near their minimum
  // The last Y, 25, is 5 below its maximum of 30 and 15 above its minimum of 10, and X ends at its
  // maximum.
  EXPECT_EQ(l.FitStatistic(11), 1);  // both end nearer their maximum: -1 * -1
  EXPECT_EQ(Fill(l, {{1, 3}}).FitStatistic(12), E);
  EXPECT_EQ(Fill(l, {{1, 3}, {2, 3}}).FitStatistic(13), E);  // flat Y
  // An unknown kind gives 1e10, as in Correlation.
  EXPECT_EQ(l.FitStatistic(99), E);
}

TEST(XYSeriesList, LocalCorrelation) {
  TQoraDoubleAndDoubleList l;
  // Y follows 2 * X with a small ripple of 0, 1, 2, so the local coefficients are high without
  // being exactly 1.
  for (int i = 0; i < 30; ++i) l.Add(i, 2 * i + (i % 3), 0);
  TQoraDoubleList result;
  l.LocalCorrelation(0, 29, 20, ObjectSet{2}, 1, result);
  ASSERT_EQ(result.Count(), 30);
  for (std::int32_t i = 0; i < 30; ++i) EXPECT_GT(result.Get(i), 0.9) << i;

  // An empty set leaves nothing to calculate, yet the result still has one cell per pair.
  l.LocalCorrelation(0, 29, 5, ObjectSet{}, 1, result);
  for (std::int32_t i = 0; i < 30; ++i) EXPECT_EQ(result.Get(i), E);

  TQoraSingleList compact;
  // A step that does not move forward must give empty cells; taken as it stands, it would never
  // bring a loop to its end.
  for (int step : {0, -3}) {
    SCOPED_TRACE(step);
    l.LocalCorrelation(0, 29, 20, ObjectSet{2}, step, compact);
    ASSERT_EQ(compact.Count(), 30);
    for (std::int32_t i = 0; i < 30; ++i) EXPECT_EQ(compact.Get(i), E);
  }
}

TEST(XYSeriesList, PredictableZonesLieBetweenTheLbcAndTheLastBar) {
  // A model that follows its target after bar 40 and runs against it before.
  TQoraDoubleAndDoubleList l;
  for (int i = 0; i < 100; ++i) {
    const double target = std::sin(i / 4.0) + 0.1 * (i % 3);
    // Before bar 40 the model is the mirrored target, from 40 on it is the target itself. A window
    // for bar 40 or later that reached back past 40 would take in opposed bars and lose its high
    // coefficient.
    l.Add(i < 40 ? -target : target, target, i);
  }
  TQoraDoubleList zones;
  l.PredictableZones(40, 89, 16, ObjectSet{2, 4, 8, 16}, 3, zones);
  ASSERT_EQ(zones.Count(), 100) << "one value per time index";
  for (std::int32_t i = 0; i < 40; ++i) EXPECT_EQ(zones.Get(i), E) << i;
  for (std::int32_t i = 90; i < 100; ++i) EXPECT_EQ(zones.Get(i), E) << i;
  for (std::int32_t i = 40; i <= 89; ++i) EXPECT_GT(zones.Get(i), 0.9) << i;
  // An LBC after the last bar, or ends outside the list: nothing to evaluate.
  l.PredictableZones(95, 89, 16, ObjectSet{2}, 3, zones);
  ASSERT_EQ(zones.Count(), 100);
  for (std::int32_t i = 0; i < 100; ++i) EXPECT_EQ(zones.Get(i), E) << i;
  // The ends are brought into the list's 0 to 99, so the first and the last cell both receive a
  // value, here even with an empty set.
  l.PredictableZones(-10, 500, 16, ObjectSet{}, 5, zones);
  ASSERT_EQ(zones.Count(), 100);
  EXPECT_NE(zones.Get(0), E);
  EXPECT_NE(zones.Get(99), E);
}

TEST(XYSeriesList, InterpolationAndRegression) {
  TQoraDoubleAndDoubleList l;
  Fill(l, {{1, 10}, {2, 20}});
  // Halfway between X 1 and 2, so halfway between 10 and 20. X = 3 lies past the last pair and is
  // not extrapolated, while StepYAt keeps the Y of the pair to its left.
  EXPECT_EQ(l.InterpolateY(1.5), 15);
  EXPECT_EQ(l.InterpolateY(1), 10);
  EXPECT_EQ(l.InterpolateY(3), E);
  EXPECT_EQ(l.StepYAt(1.2), 10);
  // Both pairs have the same X, so the slope would divide by 0; the first Y is returned instead. A
  // lone pair encloses no interval and gives 1e10.
  EXPECT_EQ(Fill(l, {{2, 7}, {2, 9}}).InterpolateY(2), 7);
  EXPECT_EQ(Fill(l, {{2, 7}}).InterpolateY(2), E);
  // A long evenly sampled curve takes the guessed start.
  l.Clear();
  for (int i = 0; i <= 1000; ++i) l.Add(i * 0.5, i, 0);
  // The curve is Y = 2 * X, so 123.25 gives 246.5. The second query falls into the very first
  // interval, where a start guessed too far right would miss it.
  EXPECT_DOUBLE_EQ(l.InterpolateY(123.25), 246.5);
  EXPECT_DOUBLE_EQ(l.InterpolateY(0.25), 0.5);
  // No number is bracketed by any pair.
  EXPECT_EQ(l.InterpolateY(std::nan("")), E);
  EXPECT_EQ(l.StepYAt(std::nan("")), E);

  // Starting values that let the test see that a failed fit leaves its outputs alone. Two pairs
  // with the same X form a vertical line, which has no slope.
  double k = 5, b = 5;
  EXPECT_FALSE(Fill(l, {{1, 1}, {1, 2}}).LinearRegression(k, b));
  EXPECT_EQ(k, 5);
  // The points lie on Y = 2 * X + 1, and the pair with the empty Y must not take part.
  ASSERT_TRUE(Fill(l, {{0, 1}, {1, 3}, {2, 5}, {9, E}}).LinearRegression(k, b));
  EXPECT_NEAR(k, 2, 1e-12);
  EXPECT_NEAR(b, 1, 1e-12);
  double pa = 0, pb = 0, pc = 0;
  ASSERT_TRUE(Fill(l, {{-1, 6}, {0, 3}, {1, 2}, {2, 3}, {E, 1}}).PolynomialFit(pa, pb, pc));
  EXPECT_NEAR(pa, 1, 1e-9);  // x^2 - 2x + 3
  EXPECT_NEAR(pb, -2, 1e-9);
  EXPECT_NEAR(pc, 3, 1e-9);
  // A parabola needs three different X values. The coefficients of the previous fit stay as they
  // were.
  EXPECT_FALSE(Fill(l, {{1, 1}, {1, 2}}).PolynomialFit(pa, pb, pc));
  EXPECT_NEAR(pa, 1, 1e-9);
}

TEST(XYSeriesList, Intervals) {
  TQoraDoubleAndDoubleList l;
  // Ends given in reverse are swapped before they are stored.
  l.AddInterval(5, 1);
  EXPECT_EQ(Pairs(l), (std::vector<std::pair<double, double>>{{1, 5}}));
  // 4 lies inside 1 to 5, so that interval is extended to 8. The next one, 2 to 3, is already
  // covered and changes nothing.
  l.AddInterval(4, 8);
  EXPECT_EQ(Pairs(l), (std::vector<std::pair<double, double>>{{1, 8}}));
  l.AddInterval(2, 3);
  EXPECT_EQ(Pairs(l), (std::vector<std::pair<double, double>>{{1, 8}}));
  // Neither 0 nor 10 lies inside 1 to 8, so a new entry is added although it encloses the first
  // one.
  l.AddInterval(0, 10);
  EXPECT_EQ(Pairs(l), (std::vector<std::pair<double, double>>{{1, 8}, {0, 10}}));
  // The ends belong to the interval, and the first match is returned: 8 is in both entries, 9 only
  // in the second.
  EXPECT_EQ(l.IndexOfX(8), 0);
  EXPECT_EQ(l.IndexOfX(9), 1);
  EXPECT_EQ(l.IndexOfX(11), -1);

  Fill(l, {{1, 10}, {10, 100}});
  TQoraDoubleList points;
  // The ten points are split evenly, five to each interval, with equal ratios between neighbours:
  // 1, 1.78, 3.16, 5.62, 10. The shared end 10 therefore appears twice, at positions 4 and 5.
  l.SpreadLogPoints(10, points);
  ASSERT_EQ(points.Count(), 10);
  for (std::int32_t i = 0; i < 5; ++i) {
    EXPECT_NEAR(points.Get(i), std::pow(10, i / 4.0), 1e-9);
    EXPECT_NEAR(points.Get(5 + i), 10 * std::pow(10, i / 4.0), 1e-9);
  }
  l.SpreadLogPoints(10, points);
  EXPECT_EQ(points.Count(), 10);  // cleared first
  // The logarithm of 0 does not exist, so this interval yields no points, and the old ones are
  // cleared as well.
  Fill(l, {{0, 10}}).SpreadLogPoints(10, points);
  EXPECT_EQ(points.Count(), 0);
}

QImage White(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::white);
  return img;
}

std::set<QRgb> Colours(const QImage& img) {
  std::set<QRgb> out;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) out.insert(img.pixel(x, y) & 0xFFFFFF);
  return out;
}

TEST(XYSeriesList, IntervalBandsAndPolylines) {
  QImage img = White(100, 10);
  TQoraDoubleAndDoubleList l;
  // The image is 100 pixels wide for the range 0 to 100, so each value is its own column.
  Fill(l, {{10, 20}, {50, 50}, {200, 300}});
  {
    platform::TCanvas c(&img);
    c.pen.color = platform::clGreen;
    c.brush.color = platform::clRed;
    l.DrawIntervals(c, TRect{0, 0, 100, 10}, 0, 100);
    EXPECT_EQ(c.pen.color, platform::clGreen);  // restored
  }
  EXPECT_EQ(img.pixel(15, 5) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(img.pixel(25, 5) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(img.pixel(50, 5) & 0xFFFFFF, 0xFF0000u);  // a one-column interval is a line
  EXPECT_EQ(img.pixel(99, 5) & 0xFFFFFF, 0xFFFFFFu);  // the interval beyond To is not seen

  // An end too far out for any pixel is clamped to the edge on its side.
  QImage open_end = White(100, 10);
  {
    platform::TCanvas c(&open_end);
    c.brush.color = platform::clRed;
    // One interval is open to the right and one to the left. They must fill 60 to the edge and the
    // edge to 20, with the middle left white.
    Fill(l, {{60, E}, {-E, 20}});
    l.DrawIntervals(c, TRect{0, 0, 100, 10}, 0, 100);
  }
  EXPECT_EQ(open_end.pixel(80, 5) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(open_end.pixel(10, 5) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(open_end.pixel(40, 5) & 0xFFFFFF, 0xFFFFFFu);

  QImage log_img = White(100, 10);
  {
    platform::TCanvas c(&log_img);
    c.brush.color = platform::clBlue;
    // On the logarithmic axis 10 falls at a third and 100 at two thirds of the width, so the band
    // runs from about column 33 to 67.
    Fill(l, {{10, 100}});
    l.DrawIntervalsLog(c, TRect{0, 0, 100, 10}, 1, 1000);
  }
  EXPECT_EQ(log_img.pixel(32, 5) & 0xFFFFFF, 0xFFFFFFu);  // ln 10 / ln 1000 = 1/3
  EXPECT_EQ(log_img.pixel(40, 5) & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(log_img.pixel(70, 5) & 0xFFFFFF, 0xFFFFFFu);

  // A flat series lies on the bottom edge; the gradient ends in the given colours.
  QImage flat = White(20, 20);
  {
    platform::TCanvas c(&flat);
    Fill(l, {{0, 3}, {10, 3}});
    // Equal Y values leave a range of 0 to scale by. The bottom is set to 19 because that is the
    // image's last row.
    l.DrawXY(c, TRect{0, 0, 20, 19}, 0, 10);
  }
  EXPECT_EQ(flat.pixel(5, 19) & 0xFFFFFF, 0u);
  QImage gradient = White(20, 20);
  {
    platform::TCanvas c(&gradient);
    // Three points make two segments: the first gets the colour halfway between red and blue, the
    // second pure blue. Half of 255 may be rounded to 0x7F or 0x80.
    Fill(l, {{0, 0}, {1, 1}, {2, 0}});
    l.DrawXYGradient(c, TRect{0, 0, 20, 20}, 0, 2, platform::clRed, platform::clBlue);
  }
  const std::set<QRgb> used = Colours(gradient);
  EXPECT_TRUE(used.count(0x0000FF));                          // the last segment is ColorTo
  EXPECT_TRUE(used.count(0x800080) || used.count(0x7F0080));  // halfway
}

TEST(XYSeriesList, PointsTakeTheirTagAsColour) {
  QImage img = White(11, 11);
  TQoraDoubleAndDoubleList l;
  // The box spans ten units over ten pixels, so each unit is one pixel. Y grows upwards, which
  // puts the point 0, 0 in the bottom row, 10.
  l.Add(0, 0, static_cast<std::int32_t>(platform::clRed));
  // The tag equals the last argument of DrawPoints, which names the tag that is not drawn.
  l.Add(10, 10, -1);  // hidden
  l.Add(20, 20, 0);   // outside the box
  {
    platform::TCanvas c(&img);
    l.DrawPoints(c, TRect{0, 0, 10, 10}, 0, 10, 0, 10, 0, -1);
  }
  EXPECT_EQ(img.pixel(0, 10) & 0xFFFFFF, 0xFF0000u);
  // The point at 20, 20 has tag 0, black, so drawing it at the edge would show up here as a third
  // colour.
  EXPECT_EQ(Colours(img), (std::set<QRgb>{0xFFFFFF, 0xFF0000}));
}

TEST(XYSeriesList, CommonRangeOfSeveralLists) {
  TQoraDoubleList a, b, flat;
  for (double v : {1.0, E, 5.0}) a.Add(v);
  for (double v : {-2.0, 3.0}) b.Add(v);
  // Two equal values have no spread, so this list is left out; otherwise the maximum would be 100
  // rather than 5. The null entry is skipped as well.
  flat.Add(100);
  flat.Add(100);
  const std::vector<const TQoraDoubleList*> lists = {&a, &b, &flat, nullptr};
  double lo, hi;
  MinMaxOfLists(lists, -1, -1, lo, hi);
  EXPECT_EQ(lo, -2);
  EXPECT_EQ(hi, 5);
  MinMaxOfLists(lists, 0, 0, lo, hi);  // one value each: no list counts
  EXPECT_EQ(lo, 1e23);
  EXPECT_EQ(hi, -1e23);
  // The range from -2 to 5 is 7 wide. The first margin, 10 per cent, adds 0.7 at the top, and the
  // second, 50 per cent, takes 3.5 off the bottom.
  MinMaxOfListsWithMargins(lists, -1, -1, lo, hi, 10, 50);
  EXPECT_DOUBLE_EQ(lo, -5.5);
  EXPECT_DOUBLE_EQ(hi, 5.7);
}

}  // namespace
}  // namespace pendrel
