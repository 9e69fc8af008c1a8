// The spectrum methods of a series: their edge rules, the identities of a
// pure sinusoid, the fast paths against plain loops, and numpy and scipy
// as outside references on the same data.
#include "models/spectrum/qora_spectrum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <random>
#include <sstream>
#include <vector>

#include "foundation/lists/list_error.h"
#include "spectrum_oracle.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

constexpr double kEmpty = 1e10;

void Fill(TQoraSpectrum& series, const std::vector<double>& values) {
  series.Clear();
  for (double v : values) series.Add(v);
}

// A noisy mixture of two cycles with a level, `empty_every` items empty.
std::vector<double> MixedSeries(int n, int empty_every, unsigned seed) {
  std::mt19937 random(seed);
  std::normal_distribution<double> noise(0, 0.3);
  std::vector<double> values(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    values[static_cast<std::size_t>(i)] = 5 + 2 * std::sin(2 * std::numbers::pi * i / 37.3) +
                                          std::cos(2 * std::numbers::pi * i / 11.1) + noise(random);
    if (empty_every > 0 && i % empty_every == 3) values[static_cast<std::size_t>(i)] = kEmpty;
  }
  return values;
}

// S and C by one sine and cosine per item of the reduced angle.
void PlainSums(const std::vector<double>& x, int first, int last, double step, double& s,
               double& c) {
  s = c = 0;
  for (int j = first; j <= last; ++j) {
    if (x[static_cast<std::size_t>(j)] == kEmpty) continue;
    const double a = std::fmod(j * step, 360.0) * std::numbers::pi / 180;
    s += x[static_cast<std::size_t>(j)] * std::sin(a);
    c += x[static_cast<std::size_t>(j)] * std::cos(a);
  }
}

double MaxAbs(const std::vector<double>& values) {
  double m = 0;
  for (double v : values) m = std::max(m, std::fabs(v));
  return m;
}

TEST(QoraSpectrum, EmptySeriesAndShortRanges) {
  TQoraSpectrum series;
  EXPECT_EQ(series.Spectrum_Simple_Fourie(18), 0);
  EXPECT_EQ(series.Spectrum_Simple_Fourie1(0, 10, 18, 1), 0);
  EXPECT_EQ(series.Spectrum_Covariation_Fourie(18), 0);
  EXPECT_EQ(series.Get_Phase(18, 0), 0);
  EXPECT_EQ(series.Spectrum_Simple_Fourie1_Correlation(0, 10, 18, 1), kEmpty);
  double s = 7;
  double c = 8;
  series.Get_Sin_Cos(s, c, 18, 0);
  series.Get_Sin_Cos1(0, 5, 18, 0, s, c);
  EXPECT_EQ(s, 7);
  EXPECT_EQ(c, 8);
  series.Init_AutoCovariation(false);
  EXPECT_EQ(series.AutoCovariation().Count(), 1);  // lag 0 of nothing: no pair
  EXPECT_EQ(series.AutoCovariation().Get(0), 0);

  Fill(series, MixedSeries(100, 0, 1));
  // Items 10..48 hold 38 x 18 / 360 = 1.9 periods of 20 items: fewer than 2.
  EXPECT_EQ(series.Spectrum_Simple_Fourie1(10, 48, 18, 2), 0);
  EXPECT_EQ(series.Spectrum_Simple_Fourie1_Correlation(10, 48, 18, 2), kEmpty);
  EXPECT_GT(series.Spectrum_Simple_Fourie1(10, 50, 18, 2), 0);
  EXPECT_NE(series.Spectrum_Simple_Fourie1_Correlation(10, 50, 18, 2), kEmpty);
  // The ranges are clamped into the series.
  EXPECT_EQ(series.Spectrum_Simple_Fourie1(-50, 500, 18, 1),
            series.Spectrum_Simple_Fourie1(0, 99, 18, 1));
}

TEST(QoraSpectrum, PureCosineGivesItsPhaseAndHalfTheSumOfItsAmplitudes) {
  // A cosine of amplitude 3 and period 20 items peaking at item 0, over
  // whole periods: C = N x 3 / 2, S = 0.
  TQoraSpectrum series;
  const int n = 400;
  for (int i = 0; i < n; ++i) series.Add(3 * std::cos(2 * std::numbers::pi * i / 20));
  EXPECT_NEAR(series.Get_Phase(18, 0), 90, 1e-9);
  EXPECT_NEAR(series.Spectrum_Simple_Fourie(18), n * 3 / 2.0, 1e-9);
  // A phase offset of -90 degrees turns the sums: the point moves to S < 0.
  EXPECT_NEAR(series.Get_Phase(18, 270), 180, 1e-9);
  double s = 0;
  double c = 0;
  series.Get_Sin_Cos(s, c, 18, 0);
  EXPECT_NEAR(s, 0, 1e-9);
  EXPECT_NEAR(c, 600, 1e-9);
  // Far from its period the cosine leaves little.
  EXPECT_LT(series.Spectrum_Simple_Fourie(3.6), 10);
}

TEST(QoraSpectrum, EmptyItemsAddNothing) {
  std::vector<double> with_empty = MixedSeries(500, 7, 2);
  std::vector<double> with_zero = with_empty;
  for (double& v : with_zero)
    if (v == kEmpty) v = 0;
  TQoraSpectrum a;
  TQoraSpectrum b;
  Fill(a, with_empty);
  Fill(b, with_zero);
  for (double step : {0.7, 18.0, 97.3}) {
    SCOPED_TRACE(step);
    EXPECT_DOUBLE_EQ(a.Spectrum_Simple_Fourie(step), b.Spectrum_Simple_Fourie(step));
    EXPECT_DOUBLE_EQ(a.Spectrum_Simple_Fourie1(100, 400, step, 0),
                     b.Spectrum_Simple_Fourie1(100, 400, step, 0));
    EXPECT_DOUBLE_EQ(a.Get_Phase(step, 10), b.Get_Phase(step, 10));
  }
}

TEST(QoraSpectrum, RotatedSumsMatchOneSineAndCosinePerItem) {
  // A long series at steps that are not fractions of the circle: the
  // re-seeded rotation stays within 1e-12 of the sum of |x|.
  const std::vector<double> x = MixedSeries(100'003, 13, 3);
  TQoraSpectrum series;
  Fill(series, x);
  double sum_abs = 0;
  for (double v : x)
    if (v != kEmpty) sum_abs += std::fabs(v);
  for (double step : {0.0123456789, 1.0 / 3, 9.7315, 179.999, 359.5, 1234.5678}) {
    SCOPED_TRACE(step);
    double s = 0;
    double c = 0;
    PlainSums(x, 0, static_cast<int>(x.size()) - 1, step, s, c);
    EXPECT_NEAR(series.Spectrum_Simple_Fourie(step), std::hypot(s, c), 1e-12 * sum_abs);
    double fs = 0;
    double fc = 0;
    series.Get_Sin_Cos1(17, 90'000, step, 0, fs, fc);
    PlainSums(x, 17, 90'000, step, s, c);
    EXPECT_NEAR(fs, s, 1e-12 * sum_abs);
    EXPECT_NEAR(fc, c, 1e-12 * sum_abs);
  }
}

TEST(QoraSpectrum, LeadInCoversThreePeriodsBeforeTheRange) {
  // Step 18: periods of 20 items, a lead-in of 60 items before `from`.
  const std::vector<double> x = MixedSeries(600, 0, 4);
  TQoraSpectrum full;
  Fill(full, x);
  // Items further back than the lead-in do not matter.
  std::vector<double> cut = x;
  for (int j = 0; j < 300 - 60; ++j) cut[static_cast<std::size_t>(j)] = 0;
  TQoraSpectrum trimmed;
  Fill(trimmed, cut);
  EXPECT_DOUBLE_EQ(full.Spectrum_Simple_Fourie1(300, 599, 18, 2),
                   trimmed.Spectrum_Simple_Fourie1(300, 599, 18, 2));
  // The items inside it do.
  cut[static_cast<std::size_t>(299)] += 50;
  Fill(trimmed, cut);
  EXPECT_NE(full.Spectrum_Simple_Fourie1(300, 599, 18, 2),
            trimmed.Spectrum_Simple_Fourie1(300, 599, 18, 2));
  // Item 299 leads in with weight e^-(1/20) against its plain sums.
  double s = 0;
  double c = 0;
  full.Get_Sin_Cos1(300, 599, 18, 0, s, c);
  double ls = 0;
  double lc = 0;
  for (int j = 240; j <= 299; ++j) {
    const double g = std::exp(-(300.0 - j) * 18 / 360);
    const double a = std::fmod(j * 18.0, 360.0) * std::numbers::pi / 180;
    ls += x[static_cast<std::size_t>(j)] * g * std::sin(a);
    lc += x[static_cast<std::size_t>(j)] * g * std::cos(a);
  }
  EXPECT_NEAR(full.Spectrum_Simple_Fourie1(300, 599, 18, 2), std::hypot(s + ls, c + lc), 1e-9);
  // A range from the first item has nothing before it: item 0 counts once.
  EXPECT_NEAR(full.Spectrum_Simple_Fourie1(0, 599, 18, 2), full.Spectrum_Simple_Fourie(18), 1e-9);
}

TEST(QoraSpectrum, AutocovarianceLagsAndProgressPicture) {
  struct Picture : TSpectrumProgress {
    int shown = 0;
    int closed = 0;
    int queue = 0;
    int last = -1;
    void ShowPicture(std::int32_t percent) override {
      ++shown;
      last = percent;
    }
    void ClosePicture() override { ++closed; }
    void ServeQueue() override { ++queue; }
  };
  TQoraSpectrum series;
  Fill(series, MixedSeries(2000, 0, 5));
  Picture quiet;
  series.Init_AutoCovariation(false, &quiet);
  EXPECT_EQ(series.AutoCovariation().Count(), 1001);
  EXPECT_EQ(quiet.shown + quiet.closed, 0);

  Fill(series, MixedSeries(2001, 0, 5));
  Picture shown;
  series.Init_AutoCovariation(false, &shown);
  EXPECT_EQ(series.AutoCovariation().Count(), 1001);
  EXPECT_EQ(shown.shown, 201);  // lags 0, 5, ..., 1000
  EXPECT_EQ(shown.queue, 201);
  EXPECT_EQ(shown.last, 100);
  EXPECT_EQ(shown.closed, 1);
  // Clear empties both lists.
  series.Clear();
  EXPECT_EQ(series.AutoCovariation().Count(), 0);
}

TEST(QoraSpectrum, TransformedAutocovarianceAgreesWithTheDirectSums) {
  // Above 4,096 items the lags come from a transform; the direct sums of
  // the list give the same within 1e-9 of c(0).
  for (auto [centered, empty_every] :
       {std::pair{false, 9}, std::pair{true, 9}, std::pair{false, 0}, std::pair{true, 0}}) {
    SCOPED_TRACE(testing::Message() << centered << " " << empty_every);
    const std::vector<double> x = MixedSeries(6001, empty_every, 6);
    TQoraSpectrum series;
    Fill(series, x);
    series.Init_AutoCovariation(centered);
    const TQoraDoubleList& c = series.AutoCovariation();
    ASSERT_EQ(c.Count(), 3001);
    const double c0 = c.Get(0);
    for (int k : {0, 1, 2, 37, 1000, 2999, 3000})
      EXPECT_NEAR(c.Get(k), series.Autocovariance(k, centered ? 1 : 0), 1e-9 * c0) << k;
  }
  // A series whose pairs vanish at some lags: every other item empty.
  std::vector<double> x = MixedSeries(5000, 0, 7);
  for (std::size_t i = 1; i < x.size(); i += 2) x[i] = kEmpty;
  TQoraSpectrum series;
  Fill(series, x);
  series.Init_AutoCovariation(false);
  EXPECT_EQ(series.AutoCovariation().Get(1), 0);  // no pair at odd lags
  EXPECT_NEAR(series.AutoCovariation().Get(2), series.Autocovariance(2, 0),
              1e-9 * series.AutoCovariation().Get(0));
}

TEST(QoraSpectrum, CovarianceSpectrumSumsTheLags) {
  TQoraSpectrum series;
  Fill(series, MixedSeries(300, 0, 8));
  series.Init_AutoCovariation(false);
  std::vector<double> lags;
  for (int k = 0; k < series.AutoCovariation().Count(); ++k)
    lags.push_back(series.AutoCovariation().Get(k));
  double s = 0;
  double c = 0;
  PlainSums(lags, 0, static_cast<int>(lags.size()) - 1, 9.65, s, c);
  EXPECT_NEAR(series.Spectrum_Covariation_Fourie(9.65), std::hypot(s, c), 1e-9);
  // A smoothed lag list marked empty at one lag skips it.
  series.AutoCovariation().Put(3, kEmpty);
  lags[3] = kEmpty;
  PlainSums(lags, 0, static_cast<int>(lags.size()) - 1, 9.65, s, c);
  EXPECT_NEAR(series.Spectrum_Covariation_Fourie(9.65), std::hypot(s, c), 1e-9);
}

TEST(QoraSpectrum, MorletRowEdgesBreakAndProgress) {
  // Step 36 (period 10 items): w = pi / 5, K = 5 x round(31.83) = 160.
  TQoraSpectrum series;
  Fill(series, MixedSeries(1000, 0, 9));
  TQoraDoubleList amplitudes;
  TQoraDoubleList phases;
  double total = -1;
  series.Morlet_Wavelet_Layer(true, &amplitudes, 36, &phases, nullptr, total);
  ASSERT_EQ(amplitudes.Count(), 1000);
  for (int i : {0, 159, 840, 999}) {
    EXPECT_EQ(amplitudes.Get(i), kEmpty) << i;
    EXPECT_EQ(phases.Get(i), kEmpty) << i;
  }
  for (int i : {160, 500, 839}) {
    EXPECT_NE(amplitudes.Get(i), kEmpty) << i;
    EXPECT_LE(std::fabs(phases.Get(i)), 36 * std::numbers::pi / 180 + 1e-12) << i;
  }
  TQoraDoubleList open;
  double open_total = 0;
  series.Morlet_Wavelet_Layer(false, &open, 36, nullptr, nullptr, open_total);
  EXPECT_NE(open.Get(0), kEmpty);
  EXPECT_EQ(open.Get(500), amplitudes.Get(500));
  EXPECT_EQ(open_total, total);
  EXPECT_GT(total, 0);

  // A break set while the queue is served after item 299 leaves items
  // 300.. at 1e10 and the total of the first 300 items.
  struct Breaker : TSpectrumProgress {
    bool flag = false;
    int served = 0;
    void ServeQueue() override {
      if (++served == 300) flag = true;
    }
  } breaker;
  TQoraDoubleList broken;
  double broken_total = 0;
  series.Morlet_Wavelet_Layer(false, &broken, 36, nullptr, &breaker.flag, broken_total, {},
                              &breaker);
  EXPECT_EQ(broken.Get(299), open.Get(299));
  EXPECT_EQ(broken.Get(300), open.Get(300));  // computed, then the flag is read
  EXPECT_EQ(broken.Get(301), kEmpty);
  // The grand sums of items 0..299 by a plain loop over the kernel.
  const double w = 36 * std::numbers::pi / 180;
  double gs = 0;
  double gc = 0;
  for (int i = 0; i < 300; ++i) {
    for (int j = std::max(0, i - 160); j <= std::min(999, i + 160); ++j) {
      const double t = (j - i) * w;
      const double g = std::exp(-t * t / 500);
      gs += series.Get(j) * g * std::sin(t);
      gc += series.Get(j) * g * std::cos(t);
    }
  }
  EXPECT_NEAR(broken_total, std::hypot(gs, gc) * w, 1e-9 * broken_total);

  // Refreshes: one per 100,000 terms; 1000 items of up to 321 terms.
  int refreshes = 0;
  double t = 0;
  series.Morlet_Wavelet_Layer(false, nullptr, 36, nullptr, nullptr, t, [&] { ++refreshes; });
  std::int64_t terms = 0;
  for (int i = 0; i < 1000; ++i) terms += std::min(999, i + 160) - std::max(0, i - 160) + 1;
  EXPECT_EQ(refreshes, terms / 100'000);
}

TEST(QoraSpectrum, MorletMeansAndDispersion) {
  TQoraSpectrum series;
  Fill(series, MixedSeries(400, 0, 10));
  TQoraDoubleList amplitudes;
  double total = 0;
  series.Morlet_Wavelet_Layer(false, &amplitudes, 40, nullptr, nullptr, total);
  EXPECT_DOUBLE_EQ(series.Spectrum_MorletWavelet(40), amplitudes.Average());
  EXPECT_DOUBLE_EQ(series.Spectrum_MorletWavelet1(10, 20, 40), amplitudes.AverageRange(10, 20));
  EXPECT_EQ(series.Spectrum_MorletWavelet1(20, 10, 40), kEmpty);
  EXPECT_THROW(series.Spectrum_MorletWavelet1(10, 400, 40), EListError);
  EXPECT_DOUBLE_EQ(TQoraSpectrum::Morlet_Wavelet_Dispersion(18), 1.2 * 18 / std::sqrt(50.0));
  TQoraSpectrum empty;
  EXPECT_EQ(empty.Spectrum_MorletWavelet(40), kEmpty);
}

TEST(QoraSpectrum, AgreesWithNumpyAndScipy) {
  // The plain sums at P = N / k against numpy's real transform, on a series
  // without empty items.
  {
    const std::vector<double> x = MixedSeries(1200, 0, 11);
    TQoraSpectrum series;
    Fill(series, x);
    const auto answers = Oracle(x, {"rfft"});
    const std::vector<double>& bins = answers[0];
    ASSERT_EQ(bins.size(), 601u);
    const double largest = MaxAbs(bins);
    for (int k : {1, 2, 32, 108, 300, 599, 600})
      EXPECT_NEAR(series.Spectrum_Simple_Fourie(360.0 * k / 1200),
                  bins[static_cast<std::size_t>(k)], 1e-9 * largest)
          << k;
  }
  // Autocovariances (direct path), a Morlet row and the fit's correlation,
  // on a series with empty items.
  const std::vector<double> x = MixedSeries(1500, 11, 12);
  TQoraSpectrum series;
  Fill(series, x);
  const auto answers = Oracle(
      x, {"autocov 0", "autocov 1", "morlet 25.7", "pearson 100 1400 9.65", "pearson 0 1499 32.4"});
  for (bool centered : {false, true}) {
    SCOPED_TRACE(centered);
    series.Init_AutoCovariation(centered);
    const std::vector<double>& expected = answers[centered ? 1 : 0];
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(series.AutoCovariation().Count()));
    const double c0 = expected[0];
    for (std::size_t k = 0; k < expected.size(); ++k)
      ASSERT_NEAR(series.AutoCovariation().Get(static_cast<int>(k)), expected[k], 1e-12 * c0) << k;
  }
  TQoraDoubleList amplitudes;
  double total = 0;
  series.Morlet_Wavelet_Layer(false, &amplitudes, 25.7, nullptr, nullptr, total);
  const std::vector<double>& morlet = answers[2];
  ASSERT_EQ(morlet.size(), 1500u);
  const double largest = MaxAbs(morlet);
  for (std::size_t i = 0; i < morlet.size(); ++i)
    ASSERT_NEAR(amplitudes.Get(static_cast<int>(i)), morlet[i], 1e-10 * largest) << i;
  EXPECT_NEAR(series.Spectrum_Simple_Fourie1_Correlation(100, 1400, 9.65, 1), answers[3][0], 1e-9);
  EXPECT_NEAR(series.Spectrum_Simple_Fourie1_Correlation(0, 1499, 32.4, 1), answers[4][0], 1e-9);
}

}  // namespace
}  // namespace pendrel
