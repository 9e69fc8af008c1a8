#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/lists/typed_lists.h"
#include "foundation/math/uniform_random.h"

namespace pendrel {
namespace {

constexpr double E = 1e10;

TQoraDoubleList& Fill(TQoraDoubleList& list, std::initializer_list<double> values) {
  list.Clear();
  for (double v : values) list.Add(v);
  return list;
}

TQoraDoubleList& Fill(TQoraDoubleList& list, const std::vector<double>& values) {
  list.Clear();
  for (double v : values) list.Add(v);
  return list;
}

std::vector<double> Values(const TQoraDoubleList& list) {
  std::vector<double> out;
  for (std::int32_t i = 0; i < list.Count(); ++i) out.push_back(list.Get(i));
  return out;
}

TEST(DoubleListStats, Extremes) {
  TQoraDoubleList l;
  double lo, hi;
  Fill(l, {E, E}).MinMax(lo, hi);
  EXPECT_EQ(lo, 1e300);
  EXPECT_EQ(hi, -1e300);
  Fill(l, {3, E, -2, 7}).MinMax(lo, hi);
  EXPECT_EQ(lo, -2);
  EXPECT_EQ(hi, 7);
  l.MinMaxExcept(lo, hi, 7);
  EXPECT_EQ(hi, E);                   // 1e10 is a value here
  l.MinMaxInRange(lo, hi, E, -5, 1);  // clamped to 0..1
  EXPECT_EQ(lo, 3);
  EXPECT_EQ(hi, 3);
  l.MinMaxInRange(lo, hi, E, 3, 1);
  EXPECT_EQ(lo, 1e300);
}

TEST(DoubleListStats, MinMaxTrimmedRemovesOutliersPassByPass) {
  TQoraDoubleList l;
  for (int i = 1; i <= 100; ++i) l.Add(i);
  double lo, hi;
  l.MinMaxTrimmed(90, 100, lo, hi);
  EXPECT_EQ(lo, 6);
  EXPECT_EQ(hi, 95);
  l.MinMaxTrimmed(90, 4, lo, hi);  // stopped by the removal limit after two passes
  EXPECT_EQ(lo, 3);
  EXPECT_EQ(hi, 98);
  l.MinMaxTrimmed(100, 4, lo, hi);
  EXPECT_EQ(lo, 1);
  Fill(l, {E, E, E}).MinMaxTrimmed(50, 10, lo, hi);
  EXPECT_EQ(lo, 1e300);
  EXPECT_EQ(hi, -1e300);
}

// The trimming rule pass by pass, as the list defines it: each pass blanks
// the least and the greatest value left (the first of equals) and records
// two removals, until the record reaches the share or the limit.
void TrimPassByPass(std::vector<double> v, std::uint8_t keep, std::int32_t most, double& lo,
                    double& hi) {
  const double target = std::nearbyint((100.0 - keep) * static_cast<double>(v.size()) / 100.0);
  for (std::int32_t recorded = 0;;) {
    std::size_t a = v.size(), b = v.size();
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (v[i] == E) continue;
      if (a == v.size() || v[i] < v[a]) a = i;
      if (b == v.size() || v[i] > v[b]) b = i;
    }
    if (a == v.size()) break;
    v[a] = v[b] = E;
    recorded += 2;
    if (recorded >= target || recorded >= most) break;
  }
  lo = 1e300;
  hi = -1e300;
  for (double x : v)
    if (x != E) {
      lo = std::min(lo, x);
      hi = std::max(hi, x);
    }
}

// The trimmed range found by selection against the passes, over lists with
// repeated and empty values, every share and limit, and lists the passes
// empty.
TEST(DoubleListStats, MinMaxTrimmedMatchesThePassesOverManyLists) {
  TUniformRandom random;
  random.Seed(42);
  TQoraDoubleList l;
  for (int trial = 0; trial < 400; ++trial) {
    const int n = trial % 37;
    std::vector<double> values;
    for (int i = 0; i < n; ++i) {
      const double r = random.Value();
      values.push_back(r < 0.15 ? E : std::floor(r * 12) - 3);
    }
    Fill(l, values);
    const auto keep = static_cast<std::uint8_t>(trial % 3 == 0 ? 100 - trial % 40 : 90);
    const std::int32_t most = trial % 5 == 0 ? 0 : (trial * 7) % 23 - 2;
    double lo, hi, want_lo, want_hi;
    l.MinMaxTrimmed(keep, most, lo, hi);
    if (keep == 100)
      l.MinMax(want_lo, want_hi);
    else
      TrimPassByPass(values, keep, most, want_lo, want_hi);
    ASSERT_EQ(lo, want_lo) << trial;
    ASSERT_EQ(hi, want_hi) << trial;
  }
}

// Long lists, whose order statistics are found through a count by bins
// first: spread values, values crowded into one bin among a few far ones,
// and many repeats, against the passes.
TEST(DoubleListStats, MinMaxTrimmedOfLongListsMatchesThePasses) {
  TUniformRandom random;
  random.Seed(7);
  TQoraDoubleList l;
  for (int shape = 0; shape < 3; ++shape) {
    std::vector<double> values;
    for (int i = 0; i < 70'000; ++i) {
      const double r = random.Value();
      if (r < 0.05) {
        values.push_back(E);
      } else if (shape == 0) {
        values.push_back(r * 1000 - 300);
      } else if (shape == 1) {
        values.push_back(i % 997 == 0 ? 1e6 * r : 5 + 1e-9 * r);
      } else {
        values.push_back(std::floor(r * 4));
      }
    }
    Fill(l, values);
    for (const std::int32_t most : {1, 7, 20, 21}) {
      double lo, hi, want_lo, want_hi;
      l.MinMaxTrimmed(90, most, lo, hi);
      TrimPassByPass(values, 90, most, want_lo, want_hi);
      EXPECT_EQ(lo, want_lo) << shape << " " << most;
      EXPECT_EQ(hi, want_hi) << shape << " " << most;
    }
  }
}

TEST(DoubleListStats, MeansAndSpreads) {
  TQoraDoubleList l;
  std::int32_t pos, neg;
  EXPECT_EQ(Fill(l, {1, -1, 0, E}).PercentPositive(pos, neg), 50);
  EXPECT_EQ(pos, 1);
  EXPECT_EQ(neg, 1);
  EXPECT_EQ(Fill(l, {0, E}).PercentPositive(pos, neg), E);
  EXPECT_EQ(l.Average(), 0);
  EXPECT_EQ(Fill(l, {}).Average(), E);
  EXPECT_EQ(Fill(l, {-2, E, 4}).AverageAbs(), 3);
  EXPECT_EQ(l.AverageRange(0, 0), E);
  EXPECT_EQ(l.AverageRange(0, 1), -2);
  EXPECT_EQ(l.AverageRange(2, 1), E);
  EXPECT_THROW(l.AverageRange(0, 3), EListError);
  EXPECT_EQ(Fill(l, {2, 4}).StdDev(0), 1);
  EXPECT_NEAR(l.StdDev(1), std::sqrt(2.0), 1e-12);
  EXPECT_EQ(l.StdDev(2), 0);
  EXPECT_EQ(Fill(l, {5}).StdDev(1), 0);
  // 1, 2, 3 of the absolute values -1, 3, 2, 100 at trim 50: K = trunc(3 * 0.5) = 1.
  EXPECT_EQ(Fill(l, {-1, 3, E, 2, 100}).TrimmedMeanAbs(50), 1.5);
  EXPECT_EQ(l.TrimmedMeanAbs(0), 26.5);
  EXPECT_EQ(Fill(l, {E}).TrimmedMeanAbs(0), E);
}

TEST(DoubleListStats, SkewnessKurtosisOfASkewedSample) {
  TQoraDoubleList l;
  long double skew = 9, kurt = 9;
  Fill(l, {1, 1}).SkewnessKurtosis(skew, kurt, 0);
  EXPECT_EQ(skew, 0);
  Fill(l, {1, 2, 3, 10}).SkewnessKurtosis(skew, kurt, 1);
  // mean 4, s (n - 1) = sqrt(50 / 3); S3 = -27 - 8 - 1 + 216, S4 = 81 + 16 + 1 + 1296.
  const long double s = std::sqrt(50.0L / 3);
  EXPECT_NEAR(static_cast<double>(skew), static_cast<double>(180 / (s * s * s * 3)), 1e-12);
  EXPECT_NEAR(static_cast<double>(kurt), static_cast<double>(1394 / (s * s * s * s * 2) - 3),
              1e-12);
}

TEST(DoubleListStats, TrendAndFluctuation) {
  TQoraDoubleList l;
  double k = 7, b = 7;
  EXPECT_FALSE(Fill(l, {E, 5}).LinearTrend(k, b));
  EXPECT_EQ(k, 7);
  ASSERT_TRUE(Fill(l, {1, E, 5, 7}).LinearTrend(k, b));
  EXPECT_NEAR(k, 2, 1e-12);
  EXPECT_NEAR(b, 1, 1e-12);
  // Running sums of a straight line of slope 0 lie on their own trend line.
  EXPECT_NEAR(Fill(l, {3, 3, 3, 3}).CumulativeDeviation(), 0, 1e-12);
  EXPECT_EQ(l.SumAbsChanges(), E);  // constant values
  EXPECT_EQ(Fill(l, {1, E, 4, 2}).SumAbsChanges(), 5);
  // Deviations -1, 1 from the mean 2: running sums -1, 0; range 1 over s = 1.
  EXPECT_EQ(Fill(l, {1, 3}).RescaledRange(), 1);
  EXPECT_EQ(Fill(l, {3, 3}).RescaledRange(), E);
  EXPECT_EQ(Fill(l, {1, 1, 1}).Entropy(0), E);
  EXPECT_EQ(Fill(l, {0, 1}).Entropy(0), 0);
  EXPECT_NEAR(Fill(l, {0, 1, 1}).Entropy(0), std::log(0.5), 1e-12);
  EXPECT_NEAR(Fill(l, {-1, 0, 1}).Entropy(1), std::log(0.5), 1e-12);
  EXPECT_EQ(Fill(l, {1, 2, 0, 3, E, 4, 0}).CountNonZeroRuns(), 3);
}

TEST(DoubleListStats, Angles) {
  TQoraDoubleList l;
  EXPECT_EQ(Fill(l, {350, 10}).TotalAngularMotion(), 20);
  EXPECT_EQ(Fill(l, {10, 350}).TotalAngularMotion(), -20);
  EXPECT_EQ(Fill(l, {10}).TotalAngularMotion(), 0);
  Fill(l, {350, 10, 30}).UnwrapAngles(1);
  EXPECT_EQ(Values(l), (std::vector<double>{350, 370, 390}));
  Fill(l, {E, 350, E, 10, 30}).UnwrapAngles(0);
  EXPECT_EQ(Values(l), (std::vector<double>{E, 0, E, 20, 40}));
}

TEST(DoubleListStats, PredictNextARAndItsFailures) {
  TQoraDoubleList l;
  EXPECT_EQ(Fill(l, {1, 2, 4}).PredictNextAR(1), 8);
  // A geometric series of ratio 3 is an AR(1) and an AR(2) alike.
  Fill(l, {1, 3, 9, 27, 81});
  EXPECT_NEAR(l.PredictNextAR(1), 243, 1e-9);
  struct Case {
    const char* name;
    std::vector<double> values;
    std::int32_t order;
  };
  const std::vector<Case> failures = {
      {"order 0", {1, 2, 4}, 0},
      {"order above 400", {1, 2, 4}, 401},
      {"too few values", {1, 2, 4}, 2},
      {"empty value in the matrix", {1, E, 4}, 1},
      {"empty last value", {1, 2, E}, 1},
      {"singular", {0, 0, 0}, 1},
      {"empty list", {}, 1},
  };
  for (const Case& c : failures) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Fill(l, c.values).PredictNextAR(c.order), E);
  }
}

TEST(DoubleListStats, Autocovariance) {
  TQoraDoubleList l;
  Fill(l, {1, 2, E, 4});
  EXPECT_EQ(l.Autocovariance(1, 0), 2);  // only (1, 2) is a full pair
  EXPECT_NEAR(l.Autocovariance(0, 1), (16.0 + 1 + 25) / 9 / 3, 1e-12);
  EXPECT_EQ(l.Autocovariance(5, 0), 0);
  // A negative lag pairs each value with an earlier one and stays inside the list.
  EXPECT_EQ(l.Autocovariance(-1, 0), 2);
  EXPECT_EQ(l.Autocovariance(-5, 0), 0);
}

TEST(DoubleListStats, TurningPoints) {
  TQoraDoubleList l;
  TQoraIntegerList marks;
  Fill(l, {5, 3, 6, 2, 7}).MarkTurningPoints(0, 4, 2, marks);
  std::vector<std::int32_t> got;
  for (std::int32_t i = 0; i < marks.Count(); ++i) got.push_back(marks.Get(i));
  EXPECT_EQ(got, (std::vector<std::int32_t>{0, -1, 1, -1, 0}));
  EXPECT_TRUE(Fill(l, {3, E, 3}).IsTroughAt(0, 0, 0));
  EXPECT_FALSE(Fill(l, {3, 2}).IsTroughAt(0, 0, 0));
  EXPECT_FALSE(Fill(l, {E, 5}).IsTroughAt(0, 0, 0));
  EXPECT_TRUE(Fill(l, {5, 4, 1}).IsPeakAt(0, 0, 3));
  EXPECT_EQ(Fill(l, {5, 6, 7}).FindTroughFrom(0, 5), -1);
}

// The marks as their definition gives them, one candidate at a time: the
// first trough from `start`, then troughs and peaks in turn, each tested
// against the values since the last mark.
std::vector<std::int32_t> TurningPointsByDefinition(const TQoraDoubleList& l, std::int32_t start,
                                                    std::int32_t end, double threshold) {
  std::vector<std::int32_t> marks(static_cast<std::size_t>(l.Count()), 0);
  const std::int32_t t = l.FindTroughFrom(start, threshold);
  if (t == -1 || t > end) return marks;
  marks[static_cast<std::size_t>(t)] = -1;
  std::int32_t last = t;
  bool want_peak = true;
  for (std::int32_t i = t + 1; i <= std::min(end, l.Count() - 1); ++i) {
    if (want_peak ? l.IsPeakAt(last, i, threshold) : l.IsTroughAt(last, i, threshold)) {
      marks[static_cast<std::size_t>(i)] = want_peak ? 1 : -1;
      last = i;
      want_peak = !want_peak;
    }
  }
  return marks;
}

TEST(DoubleListStats, TurningPointsAgreeWithTheirDefinition) {
  // Walks on a coarse grid, so that equal values, flat stretches and turns
  // that the rest never confirms are common, with empty cells among them.
  TUniformRandom random;
  random.Seed(11);
  TQoraDoubleList l;
  TQoraIntegerList marks;
  for (int round = 0; round < 400; ++round) {
    SCOPED_TRACE(round);
    const std::int32_t n = 1 + random.Below(60);
    std::vector<double> values;
    double v = 0;
    for (std::int32_t i = 0; i < n; ++i) {
      v += random.Below(5) - 2;
      values.push_back(random.Below(10) == 0 ? E : v);
    }
    Fill(l, values);
    const std::int32_t start = random.Below(n + 2) - 1;
    const std::int32_t end = random.Below(n + 4) - 2;
    const double threshold = random.Below(6) * 0.5 - 0.5;
    l.MarkTurningPoints(start, end, threshold, marks);
    std::vector<std::int32_t> got;
    for (std::int32_t i = 0; i < marks.Count(); ++i) got.push_back(marks.Get(i));
    EXPECT_EQ(got, TurningPointsByDefinition(l, start, end, threshold));
  }
}

TEST(DoubleListStats, SmoothingMethods) {
  TQoraDoubleList l;
  struct Case {
    const char* name;
    std::vector<double> input;
    std::int32_t period, method;
    std::vector<double> expected;
  };
  const std::vector<Case> cases = {
      {"trailing mean", {1, 2, 3, 4}, 3, 0, {E, E, 2, 3}},
      {"trailing mean over an empty value", {1, E, 3, 4, 5}, 2, 0, {E, E, E, 3.5, 4.5}},
      {"exponential", {1, 3, E, 5, 7}, 1, 1, {1, 3, E, 5, 7}},
      {"exponential period 3", {2, 4, 8}, 3, 1, {2, 3, 5.5}},
      {"exponential, longest period", {1, 2}, 2147483647, 1, {1, 1 + 2 / 2147483648.0}},
      {"centred weights", {0, 3, E}, 1, 2, {1, 2, 3}},
      {"three-point mean twice", {0, 3, 0, 3}, 2, 3, {0, 1, 2, 3}},
      {"period 0", {1, 2}, 0, 0, {1, 2}},
      {"unknown method", {1, 2}, 2, 9, {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fill(l, c.input).Smooth(c.period, c.method);
    const std::vector<double> got = Values(l);
    ASSERT_EQ(got.size(), c.expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-12) << i;
  }
}

TEST(DoubleListStats, FlipRules) {
  TQoraDoubleList l;
  // Window 1, threshold 1: each value takes the sign of the one before.
  Fill(l, {1, -2, -3, 4, 5}).FlipAfterNegatives(1, 1);
  EXPECT_EQ(Values(l), (std::vector<double>{1, -2, 3, -4, 5}));
  std::int32_t w = -1, t = -1;
  Fill(l, {-1, -1, -1, -1}).BestFlipRule(2, w, t);
  EXPECT_EQ(w, 1);  // the first pair that makes three of four positive
  EXPECT_EQ(t, 1);
  w = t = -5;
  l.BestFlipRule(0, w, t);
  EXPECT_EQ(w, -5);
}

}  // namespace
}  // namespace pendrel
