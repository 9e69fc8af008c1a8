// The Turbo Wavelet projection: its periods, where the curve is 0 and where
// it stays empty, the clamping of its centre and range, and the sums over
// the whole range as the plain double loop forms them.
#include "models/spectrum/turbo_wavelet/turbo_wavelet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "astro_kernel/cycles/wave_forms.h"

namespace pendrel {
namespace {

constexpr double kEmpty = 1e10;

std::vector<double> Closes(int bars) {
  std::vector<double> closes(static_cast<std::size_t>(bars) + 1, kEmpty);
  for (int k = 1; k <= bars; ++k)
    closes[static_cast<std::size_t>(k)] = 100 + 5 * std::sin(k / 4.0) + 0.01 * k;
  return closes;
}

// Every period over every bar of the support and every entry of the range,
// without skipping the entries where the wavelets are 0.
std::vector<double> PlainProjection(const std::vector<double>& closes, int count,
                                    const TTurboWaveletSettings& s, int c, int first, int last) {
  std::vector<double> curve(static_cast<std::size_t>(count), kEmpty);
  for (double p : TurboWaveletPeriods(s)) {
    double from = 0, to = 0;
    WaveletSupport(c, p, s.Beta, s.Alpha, from, to);
    double a = 0, b = 0;
    for (long k = std::max(1L, std::lround(from)); k <= std::min<long>(c, std::lround(to)); ++k) {
      a += WaveletValue(0, c, k, p, s.Beta, s.Alpha) * closes[static_cast<std::size_t>(k)];
      b += WaveletValue(1, c, k, p, s.Beta, s.Alpha) * closes[static_cast<std::size_t>(k)];
    }
    for (int i = first; i <= last; ++i) {
      const double v = WaveletValue(0, c, i, p, s.Beta, s.Alpha) * a +
                       WaveletValue(1, c, i, p, s.Beta, s.Alpha) * b;
      double& cell = curve[static_cast<std::size_t>(i)];
      cell = cell == kEmpty ? v : cell + v;
    }
  }
  return curve;
}

TEST(TurboWavelet, PeriodsAreSpacedGeometricallyFromTheShortestToTheLongest) {
  const std::vector<double> periods = TurboWaveletPeriods({});
  const double expected[] = {7, 11.4, 18.7, 30.6, 50};
  ASSERT_EQ(periods.size(), 5u);
  for (std::size_t k = 0; k < 5; ++k) EXPECT_NEAR(periods[k], expected[k], 0.05) << k;
  EXPECT_DOUBLE_EQ(periods.front(), 7);
  EXPECT_DOUBLE_EQ(periods.back(), 50);
  TTurboWaveletSettings no_max;
  no_max.MaxCycle = 0;
  EXPECT_EQ(TurboWaveletPeriods(no_max), std::vector<double>(5, 7));
}

TEST(TurboWavelet, TheCurveIsZeroBeyondEverySupportAndEmptyOutsideItsRange) {
  TTurboWaveletSettings s;
  s.MinCycle = 4;
  s.MaxCycle = 6;
  s.Periods = 3;
  s.Alpha = 2;
  s.Beta = 1;
  const std::vector<double> closes = Closes(200);
  const int c = 100;
  std::vector<double> curve;
  TurboWaveletProjection(closes, 260, s, c, 20, 240, curve);
  ASSERT_EQ(curve.size(), 260u);
  // The longest period reaches 2 x 6 + 2.5 x 6 = 27 bars either side.
  for (int i = 0; i < 260; ++i) {
    const double v = curve[static_cast<std::size_t>(i)];
    if (i < 20 || i > 240) {
      EXPECT_EQ(v, kEmpty) << i;
    } else if (std::abs(i - c) >= 27) {
      EXPECT_EQ(v, 0) << i;
    } else if (std::abs(i - c) < 8) {
      EXPECT_NE(v, 0) << i;
    }
  }
  // The curve runs past the centre as the plain loop's does.
  const std::vector<double> plain = PlainProjection(closes, 260, s, c, 20, 240);
  for (int i = 0; i < 260; ++i)
    EXPECT_NEAR(curve[static_cast<std::size_t>(i)], plain[static_cast<std::size_t>(i)],
                1e-9 * (1 + std::fabs(plain[static_cast<std::size_t>(i)])))
        << i;
}

TEST(TurboWavelet, CentreAndRangeAreClampedAndEmptyClosesTakeNoPart) {
  const TTurboWaveletSettings s;
  std::vector<double> closes = Closes(120);
  std::vector<double> curve, expected;
  // A centre past the bars stands at the last one, a range past the axis
  // ends at its last entry and item 0 stays empty.
  TurboWaveletProjection(closes, 150, s, 500, -3, 900, curve);
  expected = PlainProjection(closes, 150, s, 120, 1, 149);
  ASSERT_EQ(curve.size(), 150u);
  EXPECT_EQ(curve[0], kEmpty);
  for (int i = 1; i < 150; ++i)
    EXPECT_NEAR(curve[static_cast<std::size_t>(i)], expected[static_cast<std::size_t>(i)],
                1e-9 * (1 + std::fabs(expected[static_cast<std::size_t>(i)])));
  // An unset LBC (-1) centres the bank at bar 1.
  TurboWaveletProjection(closes, 150, s, -1, 1, 149, curve);
  expected = PlainProjection(closes, 150, s, 1, 1, 149);
  EXPECT_NEAR(curve[3], expected[3], 1e-9 * (1 + std::fabs(expected[3])));
  // A bar without a close adds nothing to the sums.
  std::vector<double> gapped = closes;
  gapped[110] = kEmpty;
  closes[110] = 0;
  TurboWaveletProjection(gapped, 150, s, 115, 1, 149, curve);
  expected = PlainProjection(closes, 150, s, 115, 1, 149);
  for (int i : {100, 115, 130})
    EXPECT_NEAR(curve[static_cast<std::size_t>(i)], expected[static_cast<std::size_t>(i)],
                1e-9 * (1 + std::fabs(expected[static_cast<std::size_t>(i)])));
  // No bars: every entry stays empty.
  TurboWaveletProjection(std::vector<double>{kEmpty}, 10, s, 1, 1, 9, curve);
  EXPECT_EQ(curve, std::vector<double>(10, kEmpty));
}

}  // namespace
}  // namespace pendrel
