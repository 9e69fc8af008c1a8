// The periodogram: its grid, window weights and smoothing widths, the
// values of each method and mode against the spectrum methods they combine,
// the emphasis, the critical index, the splits, the fit and the point
// cycles.
#include "models/spectrum/periodogram.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace pendrel {
namespace {

constexpr double kEmpty = 1e10;

TEST(Periodogram, GeometricGrid) {
  TPeriodogram p;
  p.Settings.PeriodMin = 10;
  p.Settings.PeriodMax = 1000;
  p.Settings.Quality = 101;
  p.ResetLists();
  EXPECT_EQ(p.Spectrum.Count(), 101);
  ASSERT_EQ(p.Periods.Count(), 102);
  EXPECT_NEAR(p.PeriodAt(0), 10, 1e-12);
  EXPECT_NEAR(p.PeriodAt(50), 100, 1e-9);
  EXPECT_NEAR(p.PeriodAt(100), 1000, 1e-9);
  EXPECT_NEAR(p.PeriodAt(-1), 10 / std::pow(100, 0.01), 1e-9);
  EXPECT_NEAR(p.Periods.Get(101), 1000 * std::pow(100, 0.01), 1e-9);
  EXPECT_EQ(p.FitValues.Get(7), kEmpty);
  p.Settings.PeriodMax = 0;
  EXPECT_EQ(p.PeriodAt(60), 10);
}

TEST(Periodogram, WindowWeightsWidthsAndEmphasis) {
  struct Row {
    const char* name;
    std::int32_t window, k, m;
    double weight;
  };
  const Row rows[] = {
      {"every window is 1 at 0", kParzenWindow, 0, 5, 1},
      {"rectangular", kRectangularWindow, 3, 5, 1},
      {"Bartlett", kBartlettWindow, 2, 5, 0.6},
      {"Bartlett negative offset", kBartlettWindow, -2, 5, 0.6},
      {"Hanning at the edge", kHanningWindow, 5, 5, 0},
      {"Hamming at the edge", kHammingWindow, 5, 5, 0.08},
      {"Parzen at M/2, lower branch", kParzenWindow, 2, 4, 0.25},
      {"Parzen above M/2, upper branch", kParzenWindow, 3, 4, 2 * 0.25 * 0.25 * 0.25},
      {"Parzen M odd: M div 2 rounds down", kParzenWindow, 2, 5, 1 - 6 * 0.16 + 6 * 0.16 * 0.4},
      {"Parzen upper branch past M div 2", kParzenWindow, 3, 5, 2 * 0.4 * 0.4 * 0.4},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_NEAR(SpectrumWindowWeight(r.window, r.k, r.m), r.weight, 1e-12);
  }
  const std::pair<double, int> widths[] = {{0, 1}, {1.5, 3},  {2.99, 3}, {3, 5},  {4.99, 5},
                                           {5, 7}, {9.99, 7}, {10, 10},  {50, 10}};
  for (auto [w, m] : widths) EXPECT_EQ(SmoothingPointCount(w), m) << w;
  EXPECT_EQ(EmphasisExponent(150), 0.75);
  EXPECT_EQ(EmphasisExponent(0), 1.5);
  EXPECT_EQ(EmphasisExponent(300), 0);
}

// A price-bar periodogram of a cycle of 50 bars over 600 bars.
void SetUpCycle(TPeriodogram& p, std::int32_t method, std::int32_t mode) {
  for (int i = 0; i < 600; ++i) {
    const double v = std::sin(2 * std::numbers::pi * i / 50) + 0.2 * std::cos(i * 0.9);
    p.SeriesSpectrum.Add(v);
    p.SeriesCopy.Add(v);
  }
  TPeriodogramSettings& s = p.Settings;
  s.Quality = 120;
  s.PeriodMin = 20;
  s.PeriodMax = 200;
  s.Unit = 1;
  s.Method = method;
  s.MultiFrameMode = mode;
  s.Cycles = 6;
  s.CriticalPeriod = 0;
  s.TrackPosition = 300;
  s.PeriodogramSmoothing = 0;
  s.SeriesStartX = 1;
  s.SeriesEndX = 600;
}

double PeakPeriod(const TPeriodogram& p) {
  std::int32_t best = 0;
  for (std::int32_t i = 1; i < p.Spectrum.Count(); ++i)
    if (p.Spectrum.Get(i) > p.Spectrum.Get(best)) best = i;
  return p.PeriodAt(best);
}

TEST(Periodogram, EachMethodAndModeFindsTheCycle) {
  struct Row {
    const char* name;
    std::int32_t method, mode;
  };
  for (const Row& r : {Row{"Fourier, all points", kFourierMethod, kAllPointsMode},
                       Row{"Fourier, last cycles", kFourierMethod, kDependingOnPeriodMode},
                       Row{"covariance, all points", kCovarianceMethod, kAllPointsMode},
                       Row{"covariance, last cycles", kCovarianceMethod, kDependingOnPeriodMode}}) {
    SCOPED_TRACE(r.name);
    TPeriodogram p;
    SetUpCycle(p, r.method, r.mode);
    ASSERT_TRUE(p.Calculate());
    EXPECT_NEAR(PeakPeriod(p), 50, 3);
  }
}

TEST(Periodogram, ValuesAreTheSpectrumMethodsDividedByTheEmphasis) {
  // Nothing short (critical period 0): each value is one measurement.
  TPeriodogram p;
  SetUpCycle(p, kFourierMethod, kAllPointsMode);
  p.Settings.DoSplit = true;
  p.Settings.Splits = 3;
  ASSERT_TRUE(p.Calculate());
  for (int i : {0, 57, 119}) {
    const double step = 360 / p.PeriodAt(i);
    EXPECT_DOUBLE_EQ(p.Spectrum.Get(i), p.SeriesSpectrum.Spectrum_Simple_Fourie(step));
    // Split 1 of 3 covers items round(599 / 3) .. round(2 x 599 / 3).
    EXPECT_DOUBLE_EQ(p.SplitSpectra[1].Get(i),
                     p.SeriesSpectrum.Spectrum_Simple_Fourie1(200, 399, step, 2));
    EXPECT_EQ(p.SplitSpectra[3].Get(i), 0);  // beyond the splits
  }
  // The default bar position divides by P^0.75.
  TPeriodogram emphasised;
  SetUpCycle(emphasised, kFourierMethod, kAllPointsMode);
  emphasised.Settings.TrackPosition = 150;
  ASSERT_TRUE(emphasised.Calculate());
  for (int i : {0, 80})
    EXPECT_NEAR(emphasised.Spectrum.Get(i) * std::pow(p.PeriodAt(i), 0.75), p.Spectrum.Get(i),
                1e-9 * p.Spectrum.Get(i));

  // Covariance, all points.
  TPeriodogram cov;
  SetUpCycle(cov, kCovarianceMethod, kAllPointsMode);
  ASSERT_TRUE(cov.Calculate());
  EXPECT_DOUBLE_EQ(cov.Spectrum.Get(33),
                   cov.SeriesSpectrum.Spectrum_Covariation_Fourie(360 / cov.PeriodAt(33)));

  // Last cycles with the fit: each period keeps its last 6 cycles.
  TPeriodogram last;
  SetUpCycle(last, kCovarianceMethod, kDependingOnPeriodMode);
  last.Settings.Fit = true;
  ASSERT_TRUE(last.Calculate());
  for (int i : {0, 47, 119}) {
    const double period = last.PeriodAt(i);
    const std::int32_t start = last.DependingOnPeriodStart(period);
    EXPECT_EQ(start, static_cast<std::int32_t>(
                         std::max(0.0, std::nearbyint((599 - period * 6) / 599 * 599))));
    EXPECT_DOUBLE_EQ(last.Spectrum.Get(i),
                     last.SeriesSpectrum.Spectrum_Simple_Fourie1(start, 599, 360 / period, 1));
    EXPECT_DOUBLE_EQ(last.FitValues.Get(i), last.SeriesCopy.Spectrum_Simple_Fourie1_Correlation(
                                                start, 599, 360 / period, 1));
  }
  EXPECT_NEAR(last.PeriodAt(47), 50, 1);
  EXPECT_GT(last.FitValues.Get(47), 90);  // at the cycle the sinusoid fits well
}

TEST(Periodogram, ShortPeriodsAreSmoothedOverTheirNeighbours) {
  TPeriodogram p;
  SetUpCycle(p, kFourierMethod, kAllPointsMode);
  p.Settings.CriticalPeriod = 60;
  p.Settings.SmoothingWindow = 0;  // M = 1: three measurements at the period itself
  p.Settings.WindowFunction = kRectangularWindow;
  ASSERT_TRUE(p.Calculate());
  const double step = 360 / p.PeriodAt(5);
  EXPECT_NEAR(p.Spectrum.Get(5), p.SeriesSpectrum.Spectrum_Simple_Fourie(step), 1e-9);
  // The critical index is the last grid point below the critical period.
  EXPECT_LT(p.PeriodAt(p.CriticalIndex), 60);
  EXPECT_GE(p.PeriodAt(p.CriticalIndex + 1), 60);

  // Mode 1: the 1-2-1 sum of the neighbouring grid points.
  TPeriodogram last;
  SetUpCycle(last, kFourierMethod, kDependingOnPeriodMode);
  last.Settings.CriticalPeriod = 60;
  ASSERT_TRUE(last.Calculate());
  const std::int32_t start = last.DependingOnPeriodStart(last.PeriodAt(5));
  const auto f1 = [&](int i) {
    return last.SeriesSpectrum.Spectrum_Simple_Fourie1(start, 599, 360 / last.PeriodAt(i), 1);
  };
  EXPECT_NEAR(last.Spectrum.Get(5), (2 * f1(5) + f1(6) + f1(4)) * 0.25, 1e-9);

  // A critical period beyond the frame makes every point short.
  TPeriodogram all_short;
  SetUpCycle(all_short, kFourierMethod, kAllPointsMode);
  all_short.Settings.CriticalPeriod = 1e6;
  ASSERT_TRUE(all_short.Calculate());
  EXPECT_EQ(all_short.CriticalIndex, 119);
}

TEST(Periodogram, InvertedFrameEqualValuesAndModeOneStart) {
  TPeriodogram inverted;
  SetUpCycle(inverted, kFourierMethod, kAllPointsMode);
  inverted.Settings.PeriodMin = 300;
  EXPECT_FALSE(inverted.Calculate());
  ASSERT_EQ(inverted.Spectrum.Count(), 120);
  EXPECT_EQ(inverted.Spectrum.Get(40), 0);
  EXPECT_EQ(inverted.FitValues.Get(40), kEmpty);

  TPeriodogram flat;
  SetUpCycle(flat, kFourierMethod, kAllPointsMode);
  flat.Settings.OtherMetricSpectrum = [](double) { return 5.0; };
  ASSERT_TRUE(flat.Calculate());
  EXPECT_EQ(flat.SpectrumMin, 5);
  EXPECT_EQ(flat.SpectrumMax, 6);

  // 100 items from 0 to 99 on the axis.
  TPeriodogram p;
  for (int i = 0; i < 100; ++i) p.SeriesSpectrum.Add(i);
  p.Settings.SeriesStartX = 0;
  p.Settings.SeriesEndX = 99;
  p.Settings.Cycles = 12;
  EXPECT_EQ(p.DependingOnPeriodStart(5), 39);    // 99 - 60
  EXPECT_EQ(p.DependingOnPeriodStart(10), 0);    // 120 items wanted: from item 0
  EXPECT_EQ(p.DependingOnPeriodStart(0.1), 90);  // fewer than 10 items left
}

TEST(Periodogram, PointCyclesInsideTheFrame) {
  TPointCycleChoice choice;
  choice.Harmonics[1] = choice.Harmonics[2] = choice.Harmonics[4] = true;
  const auto glyph = [](std::int32_t a) { return std::string(1, static_cast<char>('A' + a)); };
  // Sun-Mercury geocentric (115.87 days) with a frame of 50..200 days: 1H
  // and 2H fall inside, 4H (29 days) does not.
  TQoraDoubleAndStringList cycles;
  AddPointCycles(cycles, 0, 1, true, "", 115.87, choice, 50, 200, glyph);
  ASSERT_EQ(cycles.Count(), 2);
  EXPECT_EQ(cycles.Get(0).Text, "1H B PHASE ");
  EXPECT_EQ(cycles.Get(1).Text, "2H B PHASE ");
  EXPECT_DOUBLE_EQ(cycles.Get(1).Value, 115.87 / 2);
  // A body alone, and a pair heliocentric.
  cycles.Clear();
  AddPointCycles(cycles, 4, 4, false, "HELIO", 100, choice, 50, 200, glyph);
  AddPointCycles(cycles, 0, 1, false, "HELIO", 100, choice, 50, 200, glyph);
  ASSERT_EQ(cycles.Count(), 4);
  EXPECT_EQ(cycles.Get(0).Text, "1H E HELIO");
  EXPECT_EQ(cycles.Get(2).Text, "1H A-B HELIO");

  // Every pair a <= b of bodies 0..9, a below 9.
  int asked = 0;
  CollectPointCycles(
      cycles, choice, 0, 1e9,
      [&](std::int32_t a, std::int32_t b, std::int32_t kind) {
        ++asked;
        EXPECT_LE(a, b);
        EXPECT_EQ(kind, 0);
        return 100.0;
      },
      glyph);
  EXPECT_EQ(asked, 54);
  EXPECT_EQ(cycles.Count(), 54 * 3);
}

}  // namespace
}  // namespace pendrel
