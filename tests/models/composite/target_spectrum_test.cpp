// The spectrum of a composite target: a sine shows its amplitude at its
// period and next to nothing elsewhere, wherever the series lies and
// whatever its mean; gaps are left out; bad ranges are refused.
#include "models/composite/target_spectrum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "astro_kernel/series/position_series.h"

namespace pendrel {
namespace {

// 50 + a sine of `period` days and `amplitude` at points 1..n, one a day.
TDArray Sine(int n, double period, double amplitude) {
  TDArray series(1, n);
  for (int k = 1; k <= n; ++k)
    series.SetValue(k, 50 + amplitude * std::sin(2 * std::numbers::pi * k / period));
  return series;
}

TEST(TargetSpectrum, ASinePeaksAtItsPeriodWithItsAmplitude) {
  std::string error;
  // 1/60 .. 1/20 cycles a day in 81 steps: 1/40 is the 41st.
  const auto s = TargetSpectrum(Sine(400, 40, 3), 1, 400, 1, 20, 60, 81, error);
  ASSERT_TRUE(s.has_value()) << error;
  ASSERT_EQ(s->Amplitude.size(), 81u);
  EXPECT_DOUBLE_EQ(s->FirstFrequency, 1.0 / 60);
  EXPECT_DOUBLE_EQ(s->LastFrequency, 1.0 / 20);
  EXPECT_EQ(s->Samples, 400);
  const auto peak = std::max_element(s->Amplitude.begin(), s->Amplitude.end());
  const double f = s->FirstFrequency +
                   (s->LastFrequency - s->FirstFrequency) * (peak - s->Amplitude.begin()) / 80.0;
  EXPECT_NEAR(1 / f, 40, 0.5);
  EXPECT_NEAR(*peak, 3, 0.05);
  // Ten whole cycles: 20 days is another whole number of cycles away.
  EXPECT_LT(s->Amplitude.back(), 0.05);
}

TEST(TargetSpectrum, GapsAreLeftOutAndTheStepScalesThePeriods) {
  TDArray series = Sine(400, 40, 2);
  for (int k = 100; k < 120; ++k) series.SetValue(k, 1e10);
  std::string error;
  // Points two days apart: the sine of 40 points is one of 80 days.
  const auto s = TargetSpectrum(series, 1, 400, 2, 40, 120, 161, error);
  ASSERT_TRUE(s.has_value()) << error;
  EXPECT_EQ(s->Samples, 380);
  const auto peak = std::max_element(s->Amplitude.begin(), s->Amplitude.end());
  const double f = s->FirstFrequency +
                   (s->LastFrequency - s->FirstFrequency) * (peak - s->Amplitude.begin()) / 160.0;
  EXPECT_NEAR(1 / f, 80, 1);
  EXPECT_NEAR(*peak, 2, 0.15);
}

TEST(TargetSpectrum, RefusesWhatItCannotCompute) {
  struct Case {
    const char* what;
    int first, last;
    double shortest, longest;
    int points;
  };
  const Case cases[] = {
      {"shortest above longest", 1, 400, 60, 20, 50},
      {"shortest of 0", 1, 400, 0, 20, 50},
      {"one point", 1, 400, 20, 60, 1},
      {"two bars", 1, 2, 20, 60, 50},
  };
  const TDArray series = Sine(400, 40, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_FALSE(
        TargetSpectrum(series, c.first, c.last, 1, c.shortest, c.longest, c.points, error));
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace pendrel
