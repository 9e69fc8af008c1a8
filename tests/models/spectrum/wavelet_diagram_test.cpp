// The wavelet diagram's matrices: the ridge of a pure cycle, the tops in
// time, the break and the refusal of matrices that cannot be had, and the
// Morlet rows through the transform against scipy's fftconvolve.
#include "models/spectrum/wavelet_diagram.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "foundation/time/calendar.h"
#include "spectrum_oracle.h"

namespace pendrel {
namespace {

constexpr double kDay = kDaysToCenturies;

// A daily series of `n` items: a sine of `period` days about 100.
void Sine(TWaveletDiagram& d, int n, double period) {
  d.Series.Clear();
  for (int i = 0; i < n; ++i) d.Series.Add(100 + 10 * std::sin(2 * std::numbers::pi * i / period));
  d.T0 = 1;
  d.T1 = 1 + (n - 1) * kDay;
  d.BarInterval = kDay;
}

class WaveletDiagramTest : public ::testing::Test {
 protected:
  void TearDown() override { TWaveletDiagram::MatrixMemoryLimit = saved_limit_; }
  std::uint64_t (*saved_limit_)() = TWaveletDiagram::MatrixMemoryLimit;
  std::string message_;
};

TEST_F(WaveletDiagramTest, APureCycleSetsTheSkeletonAtItsPeriod) {
  for (double period : {23.0, 41.5, 77.0}) {
    SCOPED_TRACE(period);
    TWaveletDiagram d;
    Sine(d, 800, period);
    d.MinPeriod = 10 * kDay;
    d.MaxPeriod = 100 * kDay;
    ASSERT_EQ(d.Calculate(60, nullptr, nullptr, message_), TWaveletOutcome::Done);
    ASSERT_TRUE(d.Calculated);
    const double row_height = (d.MaxPeriod - d.MinPeriod) / 59;
    // Away from the ends (where the kernel is cut), every item has one
    // ridge point near the period, within one row of it. (Far from the
    // period the amplitudes fall to the rounding of the cut kernel, whose
    // ripples have maxima of their own.)
    const double from = d.MomentAtItem(300);
    const double to = d.MomentAtItem(500);
    std::vector<int> ridge_items(201, 0);
    for (std::int32_t k = 0; k < d.Skeleton.Count(); ++k) {
      const TDoubleAndDouble& p = d.Skeleton.Get(k);
      if (p.X < from - 1e-12 || p.X > to + 1e-12) continue;
      if (std::fabs(p.Y - period * kDay) > 4 * row_height) continue;
      ++ridge_items[static_cast<std::size_t>(std::lround((p.X - from) / kDay))];
      EXPECT_NEAR(p.Y, period * kDay, row_height) << "at " << (p.X - 1) / kDay;
    }
    for (int n : ridge_items) EXPECT_EQ(n, 1);

    // The tops of the oscillation row nearest the period come once a period.
    const std::int32_t row = static_cast<std::int32_t>(
        std::lround((period * kDay - d.MinPeriod) / (d.MaxPeriod - d.MinPeriod) * 59));
    std::vector<double> tops;
    for (std::int32_t k = 0; k < d.CycleTops.Count(); ++k)
      if (d.CycleTops.Get(k).Y == d.PeriodAtRow(row)) tops.push_back(d.CycleTops.Get(k).X);
    ASSERT_GT(tops.size(), 4u);
    for (std::size_t k = tops.size() / 2; k + 1 < tops.size() * 3 / 4; ++k)
      EXPECT_NEAR((tops[k + 1] - tops[k]) / kDay, period, 1.0);
    double counted = 0;
    for (double v : d.TopCount.Items()) counted += v;
    EXPECT_EQ(counted, d.CycleTops.Count());
    EXPECT_EQ(d.TopCount.Count(), 800);
    EXPECT_LT(d.AmpMin, d.AmpMax);
    EXPECT_DOUBLE_EQ(d.AmpLevel, (d.AmpMin + d.AmpMax) / 2);
    EXPECT_DOUBLE_EQ(d.OscLevel, (d.OscMin + d.OscMax) / 2);
  }
}

TEST_F(WaveletDiagramTest, EachRowIsTheMorletRowAtItsPeriod) {
  TWaveletDiagram d;
  Sine(d, 300, 30);
  d.Series.Put(17, 1e10);
  d.MinPeriod = 5 * kDay;
  d.MaxPeriod = 60 * kDay;
  ASSERT_EQ(d.Calculate(12, nullptr, nullptr, message_), TWaveletOutcome::Done);
  for (std::int32_t r : {0, 5, 11}) {
    SCOPED_TRACE(r);
    TQoraDoubleList amplitudes;
    TQoraDoubleList phases;
    double total = 0;
    d.Series.Morlet_Wavelet_Layer(false, &amplitudes, 360 * kDay / d.PeriodAtRow(r), &phases,
                                  nullptr, total);
    for (std::int32_t i = 0; i < 300; ++i) {
      ASSERT_EQ(d.Amplitude(i, r), amplitudes.Get(i)) << i;
      ASSERT_EQ(d.Oscillation(i, r), phases.Get(i)) << i;
    }
  }
  EXPECT_DOUBLE_EQ(d.PeriodAtRow(11), 60 * kDay);
}

TEST_F(WaveletDiagramTest, ABreakOrMissingMemoryLeavesItNotCalculated) {
  TWaveletDiagram d;
  Sine(d, 400, 30);
  d.MinPeriod = 10 * kDay;
  d.MaxPeriod = 50 * kDay;
  // The break is seen inside the third row.
  struct Breaker : TSpectrumProgress {
    bool flag = false;
    int gauges = 0;
    int served = 0;
    void Gauge(std::int32_t) override { ++gauges; }
    void ServeQueue() override {
      if (gauges == 3 && ++served == 100) flag = true;
    }
  } breaker;
  EXPECT_EQ(d.Calculate(50, &breaker.flag, &breaker, message_), TWaveletOutcome::Broken);
  EXPECT_FALSE(d.Calculated);
  EXPECT_EQ(breaker.gauges, 3);
  EXPECT_NE(d.Amplitude(0, 2), 1e10);
  EXPECT_EQ(d.Amplitude(399, 2), 1e10) << "the row ends where the break is seen";
  EXPECT_EQ(d.Amplitude(0, 3), 1e10);

  TWaveletDiagram::MatrixMemoryLimit = [] { return std::uint64_t{1000}; };
  message_.clear();
  EXPECT_EQ(d.Calculate(50, nullptr, nullptr, message_), TWaveletOutcome::NoMemory);
  EXPECT_FALSE(d.Calculated);
  EXPECT_EQ(d.Items(), 0);
  EXPECT_NE(message_.find("400 items"), std::string::npos) << message_;
  EXPECT_NE(message_.find("50 rows"), std::string::npos) << message_;
}

TEST_F(WaveletDiagramTest, ShortSeriesGiveNoPoints) {
  for (int n : {0, 1, 2}) {
    SCOPED_TRACE(n);
    TWaveletDiagram d;
    Sine(d, n, 30);
    d.MinPeriod = 10 * kDay;
    d.MaxPeriod = 50 * kDay;
    ASSERT_EQ(d.Calculate(50, nullptr, nullptr, message_), TWaveletOutcome::Done);
    EXPECT_TRUE(d.Calculated);
    EXPECT_EQ(d.Items(), n);
    EXPECT_EQ(d.Skeleton.Count(), 0);
    EXPECT_EQ(d.CycleTops.Count(), 0);
    EXPECT_EQ(d.TopCount.Count(), n);
  }
}

// A long series with wide kernels takes the rows through the transform of
// the series; scipy convolves the same kernel directly in frequency.
TEST_F(WaveletDiagramTest, TransformedRowsAgreeWithScipyAndFollowTheSeries) {
  if (!test::PythonModulesPresent("numpy, scipy"))
    GTEST_SKIP() << "Debian python3-numpy or python3-scipy is missing";
  std::mt19937 random(5);
  std::normal_distribution<double> noise(0, 1);
  std::vector<double> x(3000);
  for (std::size_t i = 0; i < x.size(); ++i)
    x[i] = 20 + 4 * std::sin(2 * std::numbers::pi * static_cast<double>(i) / 180) + noise(random);
  x[40] = 1e10;
  TQoraSpectrum series;
  for (double v : x) series.Add(v);
  const double steps[] = {2.0, 0.8, 0.25};
  const auto answers = Oracle(x, {"fftconvolve 2", "fftconvolve 0.8", "fftconvolve 0.25"});
  std::vector<TQoraDoubleList> first(3);
  for (std::size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(steps[k]);
    double total = 0;
    series.Morlet_Wavelet_Layer(false, &first[k], steps[k], nullptr, nullptr, total);
    ASSERT_EQ(answers[k].size(), 3000u);
    double largest = 0;
    for (double v : answers[k]) largest = std::max(largest, v);
    for (std::int32_t i = 0; i < 3000; ++i)
      ASSERT_NEAR(first[k].Get(i), answers[k][static_cast<std::size_t>(i)], 1e-12 * largest) << i;
  }
  // Another series through Put, then the first again: each row follows the
  // series it is asked of, never a kept transform of another.
  series.Put(1500, 500);
  TQoraDoubleList changed;
  double total = 0;
  series.Morlet_Wavelet_Layer(false, &changed, 0.8, nullptr, nullptr, total);
  EXPECT_GT(std::fabs(changed.Get(1500) - first[1].Get(1500)), 1);
  series.Put(1500, x[1500]);
  TQoraDoubleList again;
  series.Morlet_Wavelet_Layer(false, &again, 0.8, nullptr, nullptr, total);
  for (std::int32_t i = 0; i < 3000; i += 7) ASSERT_EQ(again.Get(i), first[1].Get(i)) << i;
}

}  // namespace
}  // namespace pendrel
