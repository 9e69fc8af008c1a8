// The Hurst run: the window sizes and starts, the statistics against numpy,
// the points a run keeps or drops, the null line and the split at a period.
#include "analysis/chaos/hurst.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "chaos_oracle.h"
#include "price/series/temp_array.h"

namespace pendrel {
namespace {

constexpr double kDay = 1.0 / 36525;

TTempArray SeriesOf(const std::vector<double>& values) {
  TTempArray series(static_cast<std::int32_t>(values.size()));
  for (std::size_t i = 0; i < values.size(); ++i)
    series[static_cast<std::int32_t>(i + 1)] = values[i];
  return series;
}

std::vector<double> Noise(int count, unsigned seed) {
  std::mt19937 engine(seed);
  std::normal_distribution<double> step(0, 1);
  std::vector<double> v(static_cast<std::size_t>(count));
  for (double& x : v) x = step(engine);
  return v;
}

// A daily run over `values` with the given overlap index.
void RunHurst(const std::vector<double>& values, THurstAlgorithm algorithm, int overlap,
              THurstData& data) {
  ComputeHurst(SeriesOf(values), 1, 1 + static_cast<double>(values.size()) * kDay, algorithm,
               HurstOverlapDivisor(overlap), data);
}

TEST(HurstSizes, GrowByTenPerCentWithHalvesToEvenWhileTheyFitTheHistory) {
  const std::vector<int> expected = {10,  11,  12,  13,  14,  15,  16,  18,  20,  22,  24,
                                     26,  29,  32,  35,  38,  42,  46,  51,  56,  62,  68,
                                     75,  82,  90,  99,  109, 120, 132, 145, 160, 176, 194,
                                     213, 234, 257, 283, 311, 342, 376, 414, 455};
  EXPECT_EQ(HurstWindowSizes(1000), expected);
  EXPECT_EQ(NextHurstWindowSize(455), 500);
  // 10 is processed even when the history is too short for it.
  EXPECT_EQ(HurstWindowSizes(0), std::vector<int>{10});
  EXPECT_EQ(HurstWindowSizes(23), std::vector<int>{10});  // 11 x 2.1 > 23
  EXPECT_EQ(HurstWindowSizes(24), (std::vector<int>{10, 11}));
}

TEST(HurstSizes, TheOverlapSetsTheStepBetweenWindowStarts) {
  EXPECT_EQ(HurstWindowStarts(1000, 455, HurstOverlapDivisor(2)),
            (std::vector<std::int32_t>{1, 152, 303, 454, 605, 756, 907}));
  for (int n = 10; n <= 19; ++n) {
    const std::vector<std::int32_t> starts = HurstWindowStarts(100, n, HurstOverlapDivisor(4));
    ASSERT_EQ(starts.size(), 100u) << n;
    EXPECT_EQ(starts.back(), 100);
  }
  EXPECT_EQ(HurstWindowStarts(30, 10, HurstOverlapDivisor(0)),
            (std::vector<std::int32_t>{1, 11, 21}));
  EXPECT_EQ(HurstWindowStarts(7, 10, HurstOverlapDivisor(3)),
            (std::vector<std::int32_t>{1, 3, 5, 7}));
}

TEST(HurstStatistic, WindowsSkipEmptyCellsAndNeedSixValues) {
  TQoraDoubleList work;
  std::vector<double> values = Noise(40, 3);
  values[2] = 1e10;
  values[5] = 1e10;
  const TTempArray series = SeriesOf(values);
  // Twelve values collected past the two empty cells.
  TQoraDoubleList expected;
  for (int i = 0; i < 14; ++i)
    if (values[static_cast<std::size_t>(i)] != 1e10)
      expected.Add(values[static_cast<std::size_t>(i)]);
  EXPECT_DOUBLE_EQ(HurstWindowStatistic(series, 1, 12, THurstAlgorithm::RescaledRange, work),
                   expected.RescaledRange());
  // The last window is shorter: six values still count, five do not.
  EXPECT_NE(HurstWindowStatistic(series, 35, 10, THurstAlgorithm::Dfa, work), 1e10);
  EXPECT_EQ(HurstWindowStatistic(series, 36, 10, THurstAlgorithm::Dfa, work), 1e10);
  // A constant window has no rescaled range.
  const TTempArray flat = SeriesOf(std::vector<double>(20, 4.0));
  EXPECT_EQ(HurstWindowStatistic(flat, 1, 10, THurstAlgorithm::RescaledRange, work), 1e10);
}

TEST(HurstStatistic, AgreesWithNumpyOnRescaledRangeDfaAndTheSlope) {
  if (!NumpyPresent()) GTEST_SKIP() << "numpy is missing";
  const std::vector<double> values = Noise(600, 11);
  const TTempArray series = SeriesOf(values);
  std::vector<std::string> requests;
  struct Window {
    int start, n;
  };
  const std::vector<Window> windows = {{1, 10}, {17, 13}, {100, 46}, {250, 120}, {1, 283}};
  for (const Window& w : windows) {
    requests.push_back("rs " + std::to_string(w.start) + " " + std::to_string(w.n));
    requests.push_back("dfa " + std::to_string(w.start) + " " + std::to_string(w.n));
  }
  THurstData data;
  RunHurst(values, THurstAlgorithm::RescaledRange, 2, data);
  ASSERT_GE(data.FRSPoints.Count(), 20);
  std::string fit = "polyfit";
  for (std::int32_t i = 0; i < data.FRSPoints.Count(); ++i) {
    char x[40];
    std::snprintf(x, sizeof x, " %.17g", data.FRSPoints.Get(i).X);
    fit += x;
  }
  for (std::int32_t i = 0; i < data.FRSPoints.Count(); ++i) {
    char y[40];
    std::snprintf(y, sizeof y, " %.17g", data.FRSPoints.Get(i).Y);
    fit += y;
  }
  requests.push_back(fit);
  const auto answers = ChaosOracle(values, {}, requests);
  TQoraDoubleList work;
  for (std::size_t k = 0; k < windows.size(); ++k) {
    const double rs = HurstWindowStatistic(series, windows[k].start, windows[k].n,
                                           THurstAlgorithm::RescaledRange, work);
    const double dfa =
        HurstWindowStatistic(series, windows[k].start, windows[k].n, THurstAlgorithm::Dfa, work);
    ASSERT_EQ(answers[2 * k].size(), 1u);
    ASSERT_EQ(answers[2 * k + 1].size(), 1u);
    EXPECT_NEAR(rs, answers[2 * k][0], 1e-12 * std::max(1.0, std::fabs(rs))) << windows[k].n;
    EXPECT_NEAR(dfa, answers[2 * k + 1][0], 1e-12 * std::max(1.0, std::fabs(dfa))) << windows[k].n;
  }
  ASSERT_EQ(answers.back().size(), 1u);
  EXPECT_NEAR(data.FHurstAll, answers.back()[0], 1e-12);
}

TEST(HurstRun, WhiteNoiseIsNeitherPersistentNorAntiPersistent) {
  THurstData data;
  RunHurst(Noise(20000, 5), THurstAlgorithm::RescaledRange, 2, data);
  EXPECT_GT(data.FHurstAll, 0.45);
  EXPECT_LT(data.FHurstAll, 0.65);
  // Each point carries its V statistic and null value at the same X.
  ASSERT_EQ(data.FVStatPoints.Count(), data.FRSPoints.Count());
  ASSERT_EQ(data.FNullPoints.Count(), data.FRSPoints.Count());
  for (std::int32_t i = 0; i < data.FRSPoints.Count(); ++i) {
    const TDoubleAndDouble& p = data.FRSPoints.Get(i);
    const double n = std::exp(p.X);
    EXPECT_NEAR(data.FVStatPoints.Get(i).Y, std::exp(p.Y) / std::sqrt(n), 1e-9);
    EXPECT_DOUBLE_EQ(data.FNullPoints.Get(i).X, p.X);
    EXPECT_NEAR(data.FNullPoints.Get(i).Y,
                std::log(ExpectedRescaledRange(static_cast<int>(std::lround(n)))), 1e-12);
  }
  // Daily bars: ten bars are ten days, the largest size its own days.
  EXPECT_DOUBLE_EQ(data.FMinPeriodBars, 10);
  EXPECT_NEAR(data.FMinPeriodDays, 10, 1e-6);
  EXPECT_NEAR(data.FMaxPeriodDays, data.FMaxPeriodBars, 1e-3);
  EXPECT_EQ(data.FIndexValues.Count(), 20000);
}

TEST(HurstRun, UndefinedWindowsAndShortHistoriesLeaveNoPoint) {
  struct Case {
    const char* what;
    std::vector<double> values;
    THurstAlgorithm algorithm;
    int points;  // -1: at least one
  };
  const std::vector<Case> cases = {
      {"constant", std::vector<double>(500, 2.5), THurstAlgorithm::RescaledRange, 0},
      // Every profile an exact line: fluctuations of 0, which have no
      // logarithm.
      {"constant, DFA", std::vector<double>(500, 2.0), THurstAlgorithm::Dfa, 0},
      {"eleven bars", Noise(11, 1), THurstAlgorithm::RescaledRange, 0},
      {"twelve bars", Noise(12, 1), THurstAlgorithm::RescaledRange, 1},
      {"all empty", std::vector<double>(300, 1e10), THurstAlgorithm::Dfa, 0},
      {"no bars", {}, THurstAlgorithm::RescaledRange, 0},
  };
  for (const Case& c : cases) {
    THurstData data;
    data.FHurstAll = 0.7;  // a slope that cannot be solved keeps the last one
    RunHurst(c.values, c.algorithm, 2, data);
    EXPECT_EQ(data.FRSPoints.Count(), c.points) << c.what;
    EXPECT_DOUBLE_EQ(data.FHurstAll, 0.7) << c.what;
    EXPECT_TRUE(std::isfinite(data.FMinPeriodDays)) << c.what;
  }
}

// A run tells each window with an empty cell from one without by its
// counts of empty cells: around gaps at the start, in the middle and at the
// end, every size's point is the mean of the windows' own statistics, and a
// second run over the same data keeps the same points.
TEST(HurstRun, PointsOverEmptyCellsAreTheMeansOfTheWindowStatistics) {
  std::vector<double> values = Noise(400, 5);
  for (std::size_t gap : {0u, 1u, 57u, 58u, 59u, 200u, 399u}) values[gap] = 1e10;
  const TTempArray series = SeriesOf(values);
  for (const THurstAlgorithm algorithm : {THurstAlgorithm::RescaledRange, THurstAlgorithm::Dfa}) {
    SCOPED_TRACE(algorithm == THurstAlgorithm::Dfa ? "DFA" : "R/S");
    THurstData data;
    RunHurst(values, algorithm, 2, data);
    const int divisor = HurstOverlapDivisor(2);
    TQoraDoubleList work;
    std::int32_t point = 0;
    for (int n : HurstWindowSizes(400)) {
      double sum = 0;
      int count = 0;
      for (std::int32_t start : HurstWindowStarts(400, n, divisor)) {
        const double v = HurstWindowStatistic(series, start, n, algorithm, work);
        if (v == 1e10) continue;
        sum += v;
        ++count;
      }
      if (count < 3 || !(sum / count > 0)) continue;
      ASSERT_LT(point, data.FRSPoints.Count()) << n;
      EXPECT_DOUBLE_EQ(data.FRSPoints.Get(point).Y, std::log(sum / count)) << n;
      ++point;
    }
    EXPECT_EQ(point, data.FRSPoints.Count());
    std::vector<double> first;
    for (std::int32_t i = 0; i < data.FRSPoints.Count(); ++i)
      first.push_back(data.FRSPoints.Get(i).Y);
    RunHurst(values, algorithm, 2, data);
    ASSERT_EQ(static_cast<std::size_t>(data.FRSPoints.Count()), first.size());
    for (std::int32_t i = 0; i < data.FRSPoints.Count(); ++i)
      EXPECT_EQ(data.FRSPoints.Get(i).Y, first[static_cast<std::size_t>(i)]) << i;
  }
}

TEST(HurstRun, ProgressRunsToHalfAndCanEndTheRunAfterASize) {
  const std::vector<double> values = Noise(2000, 9);
  std::vector<int> seen;
  THurstData data;
  ComputeHurst(SeriesOf(values), 1, 1 + 2000 * kDay, THurstAlgorithm::RescaledRange, 3, data,
               [&](int percent) {
                 seen.push_back(percent);
                 return true;
               });
  const std::size_t sizes = HurstWindowSizes(2000).size();
  ASSERT_EQ(seen.size(), sizes);
  EXPECT_EQ(seen.front(), 0);
  EXPECT_EQ(seen.back(), static_cast<int>(std::nearbyint(50.0 * (sizes - 1) / sizes)));
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  // Asked to stop after the third size: three points, still fitted.
  THurstData stopped;
  int calls = 0;
  ComputeHurst(SeriesOf(values), 1, 1 + 2000 * kDay, THurstAlgorithm::RescaledRange, 3, stopped,
               [&](int) { return ++calls < 3; });
  EXPECT_EQ(stopped.FRSPoints.Count(), 3);
  EXPECT_NE(stopped.FHurstAll, 0);
  EXPECT_EQ(stopped.FNullPoints.Count(), 3);
}

TEST(HurstNull, TheSmallSampleFactorStopsAfterTwenty) {
  const auto sum = [](int n) {
    double s = 0;
    for (int i = 1; i < n; ++i) s += std::sqrt(static_cast<double>(n - i) / i);
    return s;
  };
  EXPECT_NEAR(ExpectedRescaledRange(20),
              sum(20) * (19.5 / 20) / std::sqrt(20 * std::numbers::pi / 2), 1e-12);
  EXPECT_NEAR(ExpectedRescaledRange(21), sum(21) / std::sqrt(21 * std::numbers::pi / 2), 1e-12);
}

TEST(HurstSplit, ThePeriodUnderTheMouseAndTheTwoFits) {
  EXPECT_DOUBLE_EQ(LogPeriodAtPixel(0, 100, 10, 1000, 50), 100);
  EXPECT_DOUBLE_EQ(LogPeriodAtPixel(0, 100, 10, 1000, 0), 10);
  EXPECT_DOUBLE_EQ(LogPeriodAtPixel(0, 100, 10, 0, 70), 10);
  EXPECT_NEAR(LogPeriodAtPixel(0, 100, 10, 1000, 150), 10000, 1e-6);

  // Eleven points on two lines: slope 0.3 below ln 20 (X 3), 0.8 above.
  THurstData data;
  data.FMinPeriodDays = 10;
  data.FMaxPeriodDays = 1000;
  data.FMinPeriodBars = 10;
  data.FMaxPeriodBars = 700;
  for (int i = 0; i <= 10; ++i) {
    const double x = 2 + 0.2 * i;
    data.FRSPoints.Add(x, x < 3 ? 0.3 * x : 0.9 + 0.8 * (x - 3), 0);
  }
  data.FHurstAll = 0.55;
  // Pixel 50 of 0..100 splits at X 3: the point there is in neither set.
  EXPECT_TRUE(SplitHurstAtPixel(data, 0, 100, 50));
  EXPECT_EQ(data.FCursorX, 50);
  EXPECT_DOUBLE_EQ(data.FCursorPeriodDays, 100);
  EXPECT_EQ(data.FHurstBelowText, "H(<period)=0.300");
  EXPECT_EQ(data.FHurstAboveText, "H(>period)=0.800");
  ASSERT_EQ(data.FFitBelow.Count(), 11);
  ASSERT_EQ(data.FFitAbove.Count(), 11);
  EXPECT_NEAR(data.FFitAbove.Get(10).Y, 0.9 + 0.8 * 1.0, 1e-12);
  EXPECT_NEAR(data.FFitBelow.Get(0).Y, 0.6, 1e-12);
  // Further right the upper set is too small for a fit.
  EXPECT_TRUE(SplitHurstAtPixel(data, 0, 100, 70));
  EXPECT_FALSE(data.FHurstBelowText.empty());
  EXPECT_TRUE(data.FHurstAboveText.empty());
  EXPECT_EQ(data.FFitAbove.Count(), 0);
  // On the plot's edge: the period only, no cursor line, nothing to repaint.
  EXPECT_FALSE(SplitHurstAtPixel(data, 0, 100, 100));
  EXPECT_EQ(data.FCursorX, -10000);
  EXPECT_DOUBLE_EQ(data.FCursorPeriodDays, 1000);
  EXPECT_TRUE(data.FHurstBelowText.empty());
  // With five points the period texts come but no split.
  THurstData five;
  five.FMinPeriodDays = 10;
  five.FMaxPeriodDays = 100;
  for (int i = 0; i < 5; ++i) five.FRSPoints.Add(2 + i, 1 + i, 0);
  EXPECT_FALSE(SplitHurstAtPixel(five, 0, 100, 40));
  EXPECT_NE(five.FCursorPeriodDays, 1e10);
  EXPECT_EQ(five.FCursorX, -10000);
  EXPECT_TRUE(five.FHurstBelowText.empty());
}

}  // namespace
}  // namespace pendrel
