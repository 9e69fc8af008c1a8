// The periodogram of the Hurst series: its sums against numpy, the smoothing
// that keeps both ends, and the flat or empty results.
#include "analysis/chaos/index_periodogram.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "chaos_oracle.h"
#include "price/series/temp_array.h"

namespace pendrel {
namespace {

constexpr double kDay = 1.0 / 36525;

struct Daily {
  explicit Daily(const std::vector<double>& values, double first_moment = 0.9)
      : series(static_cast<std::int32_t>(values.size())),
        moments(static_cast<std::int32_t>(values.size())) {
    for (std::size_t i = 0; i < values.size(); ++i) {
      series[static_cast<std::int32_t>(i + 1)] = values[i];
      moments[static_cast<std::int32_t>(i + 1)] = first_moment + static_cast<double>(i) * kDay;
    }
  }
  std::vector<double> Moments() const { return {moments.Values.begin() + 1, moments.Values.end()}; }
  TTempArray series, moments;
};

TEST(IndexPeriodogram, AmplitudesAgreeWithNumpyBeforeAndAfterTheSmoothing) {
  if (!NumpyPresent()) GTEST_SKIP() << "numpy is missing";
  std::mt19937 engine(4);
  std::normal_distribution<double> noise(0, 1);
  std::vector<double> values(700);
  for (std::size_t i = 0; i < values.size(); ++i)
    values[i] = std::sin(2 * 3.14159265358979 * static_cast<double>(i) / 37) + noise(engine);
  const Daily d(values);
  TQoraDoubleList smoothed;
  std::vector<int> progress;
  ComputeIndexPeriodogram(d.series, d.moments, 10, 320, smoothed,
                          [&](int percent) { progress.push_back(percent); });
  const auto answers = ChaosOracle(values, d.Moments(), {"periodogram 10 320"});
  ASSERT_EQ(answers[0].size(), 800u);
  ASSERT_EQ(smoothed.Count(), 400);
  for (int k = 0; k < 400; ++k)
    EXPECT_NEAR(smoothed.Get(k), answers[0][static_cast<std::size_t>(400 + k)], 1e-9) << k;
  // The smoothing never changes the first and the last amplitude.
  EXPECT_NEAR(smoothed.Get(0), answers[0][0], 1e-9);
  EXPECT_NEAR(smoothed.Get(399), answers[0][399], 1e-9);
  // The 37-day cycle stands out.
  int peak = 0;
  for (int k = 1; k < 400; ++k)
    if (smoothed.Get(k) > smoothed.Get(peak)) peak = k;
  EXPECT_NEAR(10 * std::pow(32.0, peak / 399.0), 37, 2);
  ASSERT_EQ(progress.size(), 400u);
  EXPECT_EQ(progress.front(), 50);
  EXPECT_EQ(progress[199], 75);
  EXPECT_EQ(progress.back(), 100);
}

TEST(IndexPeriodogram, HistoriesBeforeAndAcrossTheEpochAgreeWithNumpy) {
  if (!NumpyPresent()) GTEST_SKIP() << "numpy is missing";
  // Moments before the epoch are negative: their phases are reduced the
  // other way round, and a history crossing it holds both signs.
  std::vector<double> values(500);
  for (std::size_t i = 0; i < values.size(); ++i)
    values[i] = std::cos(2 * 3.14159265358979 * static_cast<double>(i) / 23) +
                0.01 * static_cast<double>(i % 7);
  for (const double first : {-1.4, -250 * kDay}) {
    const Daily d(values, first);
    TQoraDoubleList out;
    ComputeIndexPeriodogram(d.series, d.moments, 10, 200, out);
    const auto answers = ChaosOracle(values, d.Moments(), {"periodogram 10 200"});
    ASSERT_EQ(answers[0].size(), 800u);
    ASSERT_EQ(out.Count(), 400);
    for (int k = 0; k < 400; ++k)
      EXPECT_NEAR(out.Get(k), answers[0][static_cast<std::size_t>(400 + k)], 1e-9)
          << first << " " << k;
  }
}

TEST(IndexPeriodogram, WithoutARangeOrValuesTheCurveIsFlat) {
  std::vector<double> values(200);
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = std::cos(static_cast<double>(i));
  const Daily d(values);
  TQoraDoubleList out;
  // No diagram point yet: the largest period is 0 and every period the
  // smallest.
  ComputeIndexPeriodogram(d.series, d.moments, 10, 0, out);
  ASSERT_EQ(out.Count(), 400);
  for (int k = 1; k < 400; ++k) EXPECT_DOUBLE_EQ(out.Get(k), out.Get(0));
  EXPECT_GT(out.Get(0), 0);
  // Every cell empty, or no bar at all: 400 zeros.
  const Daily empty(std::vector<double>(200, 1e10));
  ComputeIndexPeriodogram(empty.series, empty.moments, 10, 300, out);
  ASSERT_EQ(out.Count(), 400);
  for (int k = 0; k < 400; ++k) EXPECT_EQ(out.Get(k), 0);
  const Daily none(std::vector<double>{});
  ComputeIndexPeriodogram(none.series, none.moments, 10, 300, out);
  EXPECT_EQ(out.Count(), 400);
  // A history of one moment has periods of 0 days: zeros, not NaN.
  const Daily one({5.0});
  ComputeIndexPeriodogram(one.series, one.moments, 0, 0, out);
  ASSERT_EQ(out.Count(), 400);
  EXPECT_EQ(out.Get(17), 0);
}

TEST(IndexPeriodogram, PeriodToPixelIsLogarithmic) {
  EXPECT_EQ(PeriodToPixel(0, 400, 10, 10, 1000), 0);
  EXPECT_EQ(PeriodToPixel(0, 400, 100, 10, 1000), 200);
  EXPECT_EQ(PeriodToPixel(0, 400, 1000, 10, 1000), 400);
}

}  // namespace
}  // namespace pendrel
