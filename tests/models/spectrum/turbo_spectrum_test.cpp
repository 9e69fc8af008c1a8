// The turbo spectrum engine: its period grid and caps, the peak test, the
// cycle lines, the harmonic fit and the projection, with numpy and scipy
// as outside references on the same data.
#include "models/spectrum/turbo_spectrum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "foundation/text/number_text.h"
#include "foundation/time/calendar.h"
#include "price/history/price_history.h"
#include "price/series/temp_array.h"
#include "spectrum_oracle.h"

namespace pendrel {
namespace {

// Marks an item that holds no value. The tests compare it with ==, which works because the marker
// is stored as it stands and not computed, so a sum or a scaled value must not be tested this way.
constexpr double kEmpty = 1e10;

// Bars 1..n: two cycles (20 and 45 bars) with some noise, about 0 as an
// oscillator target is.
TTempArray CycleSeries(int n, unsigned seed = 7) {
  // The generator gives the same numbers everywhere for one seed, but the standard leaves the
  // method of normal_distribution to the library, so the noise may differ between toolchains.
  // Expected values should therefore be worked out from the series, not written down as literals.
  std::mt19937 random(seed);
  std::normal_distribution<double> noise(0, 0.4);
  TTempArray series(n);
  series[0] = kEmpty;
  for (int j = 1; j <= n; ++j)
    series[j] = 3 * std::sin(2 * std::numbers::pi * j / 20) +
                2 * std::cos(2 * std::numbers::pi * j / 45) + noise(random);
  return series;
}

// Items 0..n of the bar array, bar j as item j (item 0 empty), for the
// oracle.
std::vector<double> Items(const TTempArray& series) {
  // The end stands one past bar n: a series of 500 bars gives 501 items. Slices and oracle
  // requests can then use bar numbers as indices without a shift.
  return {series.Values.begin(), series.Values.begin() + series.Count() + 1};
}

std::string Exact(double v) {
  // 17 significant digits bring a double back unchanged, so the oracle works at the very period
  // the engine found. A rounded period would shift the phase along the window and could exceed the
  // 1e-9 tolerance.
  return StrFormat("%.17g", v);
}

class TurboSpectrumTest : public ::testing::Test {
 protected:
  // The settings are shared by the whole process and some tests change them in place. TearDown
  // also runs after a failed ASSERT, so a test that stops halfway does not pass its settings on to
  // the next one.
  void TearDown() override { TurboSettings() = saved_; }
  TTurboSettings saved_ = TurboSettings();
};

TEST_F(TurboSpectrumTest, GridHoldsStepsPlusOneGeometricPeriodsUnderTheHistoryCaps) {
  const TTempArray series = CycleSeries(1000);
  struct Case {
    const char* name;
    std::int32_t end_index;
    double window;
    double max_period;
    double expected_max;
  };
  // Three periods must fit the data. With window 3, EndIndex 300 allows 300 / 3 = 100 bars, while
  // EndIndex 900 would allow 300 and leaves 200 alone. A negative window is a fixed length in
  // bars: 240 / 3 = 80.
  const Case cases[] = {
      {"free range", 900, 3, 200, 200},
      {"EndIndex 300 caps at 100", 300, 3, 500, 100},
      {"a fixed window caps by its length", 900, -240, 500, 80},
      {"MaxPeriod 0 repeats MinPeriod", 900, 3, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTurboSpectrum engine(nullptr, 1000);
    engine.ComputeSpectrum(c.end_index, series, c.window, 0, 12, c.max_period, 500);
    ASSERT_EQ(engine.Spectrum.Count(), 501);
    EXPECT_DOUBLE_EQ(engine.MaxPeriod, c.expected_max);
    EXPECT_DOUBLE_EQ(engine.MinPeriod, 12);
    EXPECT_DOUBLE_EQ(engine.Spectrum.Get(0).X, 12);
    // All 501 points share one period here, so neighbours have the ratio 1, while the formula
    // below would give 0. The case has to leave the loop before that check.
    if (c.expected_max == 0) {
      for (std::int32_t i = 0; i < 501; ++i) ASSERT_EQ(engine.Spectrum.Get(i).X, 12);
      EXPECT_EQ(engine.Peaks.Count(), 0);
      continue;
    }
    EXPECT_NEAR(engine.Spectrum.Get(500).X, c.expected_max, 1e-9);
    // 501 points make 500 steps, hence the 500th root. From 12 to 200 the ratio is about 1.0056,
    // so each period is some 0.56 % longer than the one before.
    const double ratio = std::pow(c.expected_max / 12, 1.0 / 500);
    for (std::int32_t i = 1; i < 501; ++i)
      ASSERT_NEAR(engine.Spectrum.Get(i).X / engine.Spectrum.Get(i - 1).X, ratio, 1e-12);
  }
}

// One grid point at (W + 1) / k over the fixed window of W + 1 bars is bin k
// of the window's discrete Fourier transform, scaled by the bar count.
TEST_F(TurboSpectrumTest, AmplitudeAtABinPeriodIsTheNumpyTransformOverTheBarCount) {
  if (!test::NumpyPresent()) GTEST_SKIP() << "Debian python3-numpy is not installed";
  TurboSettings().TurboSmoothPeriod = 0;
  const TTempArray series = CycleSeries(500);
  constexpr int kW = 255;
  constexpr int kEnd = 400;
  const std::vector<double> all = Items(series);
  // Bars 145 to 400, both ends included, which makes 256 bars for kW = 255. The transform of 256
  // real values has 129 bins, 0 to 128.
  const std::vector<double> window(all.begin() + (kEnd - kW), all.begin() + kEnd + 1);
  const std::vector<double> bins = Oracle(window, {"rfft"})[0];
  ASSERT_EQ(bins.size(), static_cast<std::size_t>((kW + 1) / 2 + 1));
  double largest = 0;
  // Bin 0 is the plain sum of the window and belongs to no period, so it is left out. The
  // tolerance follows the largest amplitude because the rounding error of a weak bin comes from
  // the whole window, not from its own size.
  for (std::size_t k = 1; k < bins.size(); ++k) largest = std::max(largest, bins[k] / (kW + 1));
  for (int k : {3, 13, 26, 60, 127}) {
    SCOPED_TRACE(testing::Message() << "bin " << k);
    TTurboSpectrum engine(nullptr, 500);
    // MaxPeriod 0 puts all five grid points on the same period, 256 / k bars: about 19.7 for bin
    // 13 and 2.02 for bin 127. Any of them would do; the middle one is read below.
    engine.ComputeSpectrum(kEnd, series, -kW, 0, (kW + 1.0) / k, 0, 4);
    ASSERT_EQ(engine.Spectrum.Count(), 5);
    EXPECT_NEAR(engine.Spectrum.Get(2).Y, bins[static_cast<std::size_t>(k)] / (kW + 1),
                1e-9 * largest);
  }
}

TEST_F(TurboSpectrumTest, PeakCorrelationsArePearsonOfTheFittedSinusoidLargestFirst) {
  if (!test::PythonModulesPresent("numpy, scipy"))
    GTEST_SKIP() << "Debian python3-numpy or python3-scipy is missing";
  const TTempArray series = CycleSeries(800);
  TTurboSpectrum engine(nullptr, 800);
  engine.ComputeSpectrum(700, series, 3, 0, 12, 150, 300);
  ASSERT_GE(engine.Peaks.Count(), 2);
  bool near20 = false;
  bool near45 = false;
  std::vector<std::string> requests;
  for (std::int32_t k = 0; k < engine.Peaks.Count(); ++k) {
    // In a peak X is the correlation, Y the period and Tag its index in Spectrum. In a spectrum
    // point X is the period and Tag is 1 where a peak was found.
    const TDoubleAndDouble& peak = engine.Peaks.Get(k);
    if (k > 0) {
      EXPECT_LE(peak.X, engine.Peaks.Get(k - 1).X);
    }
    // A peak keeps at least g + 1 grid points on either side. With 301 points and a width of 3,
    // for example, the tags run from 4 to 296.
    const std::int32_t g = TurboSettings().TurboExtractionWidth;
    EXPECT_GE(peak.Tag, g + 1);
    EXPECT_LE(peak.Tag, engine.Spectrum.Count() - g - 2);
    EXPECT_EQ(engine.Spectrum.Get(peak.Tag).Tag, 1);
    EXPECT_EQ(engine.Spectrum.Get(peak.Tag).X, peak.Y);
    near20 = near20 || std::fabs(peak.Y - 20) < 1;
    near45 = near45 || std::fabs(peak.Y - 45) < 2;
    // The window is three periods back from bar 700, both ends included: a period of 45 starts at
    // bar 565. nearbyint takes halves to the even number by default, so 136.5 becomes 136 where
    // lround gives 137, and one bar more or less changes the correlation.
    const int first = std::max(1, 700 - static_cast<int>(std::nearbyint(peak.Y * 3)));
    requests.push_back("barpearson " + std::to_string(first) + " 700 " + Exact(peak.Y));
  }
  EXPECT_TRUE(near20);
  EXPECT_TRUE(near45);

  // All requests go out in one call and the answers are read back by position, so the requests
  // must stay in the order of the peaks.
  const auto answers = Oracle(Items(series), requests);
  for (std::int32_t k = 0; k < engine.Peaks.Count(); ++k) {
    SCOPED_TRACE(engine.Peaks.Get(k).Y);
    ASSERT_EQ(answers[static_cast<std::size_t>(k)].size(), 1u);
    EXPECT_NEAR(engine.Peaks.Get(k).X, answers[static_cast<std::size_t>(k)][0], 1e-9);
  }
}

TEST_F(TurboSpectrumTest, APeakAtEitherEndOfTheGridIsNeverReported) {
  // The amplitude rises all the way to the shortest and to the longest
  // period: the maxima sit on the grid's ends.
  for (double period : {12.0, 60.0}) {
    SCOPED_TRACE(period);
    TTempArray series(600);
    for (int j = 1; j <= 600; ++j) series[j] = std::sin(2 * std::numbers::pi * j / period);
    TTurboSpectrum engine(nullptr, 600);
    engine.ComputeSpectrum(600, series, -300, 0, 12, 60, 100);
    // Smaller peaks inside the grid, such as side lobes of the fixed window, may be reported. Only
    // one within a bar of the true period fails the test, and an empty list passes.
    for (std::int32_t k = 0; k < engine.Peaks.Count(); ++k)
      EXPECT_GT(std::fabs(engine.Peaks.Get(k).Y - period), 1) << engine.Peaks.Get(k).Y;
  }
}

TEST_F(TurboSpectrumTest, AnEmptySeriesGivesZeroAmplitudesAndNoCycles) {
  TTempArray series(300);
  series.Fill(kEmpty);
  TTurboSpectrum engine(nullptr, 300);
  engine.ComputeSpectrum(300, series, 3, 1, 12, 90, 50);
  ASSERT_EQ(engine.Spectrum.Count(), 51);
  for (std::int32_t k = 0; k < 51; ++k) EXPECT_EQ(engine.Spectrum.Get(k).Y, 0);
  EXPECT_EQ(engine.Peaks.Count(), 0);
  // The old entry shows that ListCycles clears the list first. Asking for the strongest cycle
  // regardless of the threshold still gives nothing when there are no peaks.
  std::vector<std::string> lines{"old"};
  engine.ListCycles(3, lines, true, 0);
  EXPECT_TRUE(lines.empty());
}

TEST_F(TurboSpectrumTest, AnUnmeasuredCorrelationSortsLastAndPassesNoThreshold) {
  // A level with a cycle only in the early bars: the short periods' windows
  // see a flat level, where no correlation can be had.
  TTempArray series(600);
  // Bars 451 to 600 are flat. A window of three periods ending at bar 600 reaches back 147 bars
  // for period 49 and sees only the level, whose variance is 0; clearly longer periods reach into
  // the cycle.
  for (int j = 1; j <= 600; ++j)
    series[j] = j <= 450 ? 10 + 5 * std::sin(2 * std::numbers::pi * j / 50) : 10;
  TTurboSettings& settings = TurboSettings();
  settings.TurboExtractionWidth = 1;
  settings.TurboSmoothPeriod = 0;
  TTurboSpectrum engine(nullptr, 600);
  engine.ComputeSpectrum(600, series, 3, 0, 12, 190, 400);
  std::int32_t unmeasured = 0;
  std::int32_t measured = 0;
  for (std::int32_t k = 0; k < engine.Peaks.Count(); ++k) {
    // As a number the marker is larger than any correlation, so a plain descending sort would put
    // these peaks first.
    if (engine.Peaks.Get(k).X == kEmpty) {
      ++unmeasured;
    } else {
      EXPECT_EQ(unmeasured, 0) << "a measured peak after an unmeasured one";
      ++measured;
    }
  }
  ASSERT_GT(unmeasured, 0);
  ASSERT_GT(measured, 0);
  std::vector<std::string> lines;
  // The threshold is in percent, and -100 is the lowest a correlation can be, so every measured
  // peak passes and only the unmeasured ones are held back.
  engine.ListCycles(100, lines, false, -100);
  EXPECT_EQ(static_cast<std::int32_t>(lines.size()), measured);
  // The searched text is the marker times 100, 1e12, as it would look if it were printed as a
  // percentage.
  for (const std::string& line : lines) EXPECT_EQ(line.find("1000000000000"), std::string::npos);
}

TEST_F(TurboSpectrumTest, ListCyclesFlagsTheFirstMaxCountPeaksAboveTheThreshold) {
  TTurboSpectrum engine(nullptr, 100);
  const double correlations[] = {0.9, 0.8, 0.7, 0.6, 0.55, 0.2};
  // The peaks are entered by hand in the order the engine leaves them, largest first. At threshold
  // 50 the correlation 0.55 prints as 55.00 and passes, while 0.2 does not; peaks beyond MaxCount
  // are still listed, with flag 0.
  for (int k = 0; k < 6; ++k) engine.Peaks.Add(correlations[k], 20.5 + k, k + 7);
  std::vector<std::string> lines;
  engine.ListCycles(3, lines, false, 50);
  const std::vector<std::string> expected = {"1\t20.5\t90.00", "1\t21.5\t80.00", "1\t22.5\t70.00",
                                             "0\t23.5\t60.00", "0\t24.5\t55.00"};
  EXPECT_EQ(lines, expected);

  engine.ListCycles(0, lines, false, 0);
  EXPECT_TRUE(lines.empty()) << "MaxCount 0 lists nothing";
  engine.ListCycles(3, lines, true, 95);
  EXPECT_EQ(lines, std::vector<std::string>{"1\t20.5\t90.00"}) << "the strongest when none passes";

  // The only peak, unmeasured, is still the strongest there is.
  TTurboSpectrum lone(nullptr, 100);
  lone.Peaks.Add(kEmpty, 30, 9);
  lone.ListCycles(3, lines, false, -100);
  EXPECT_TRUE(lines.empty());
  lone.ListCycles(3, lines, true, 0);
  ASSERT_EQ(lines.size(), 1u);
  // Only the flag and the start of the period are checked; the text for a missing correlation is
  // left open.
  EXPECT_EQ(lines[0].substr(0, 5), "1\t30.");
}

TEST_F(TurboSpectrumTest, ParseCycleLinesReadsSignedPeriods) {
  struct Case {
    const char* line;
    double expected;  // 0: skipped
  };
  // The sign carries the unit: days are positive, bars negative. A decimal comma is read as a
  // point, so 12,5 gives -12.5. In the line with the note the D stands in the field after the
  // period and still makes it days.
  const Case cases[] = {
      {"1\t30D\t50.00", 30},
      {"1\t30\t50.00", -30},
      {"1\t30d", 30},
      {"0\t30\t50.00", 0},
      {"1\tabc\t50.00", 0},
      {"1\t12,5\t20", -12.5},
      {"1\t 40 \tDays note", 40},
      {"", 0},
      {"1", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    TQoraDoubleList periods;
    TTurboSpectrum::ParseCycleLines({c.line}, periods);
    if (c.expected == 0) {
      EXPECT_EQ(periods.Count(), 0);
    } else {
      ASSERT_EQ(periods.Count(), 1);
      EXPECT_DOUBLE_EQ(periods.Get(0), c.expected);
    }
  }
}

TEST_F(TurboSpectrumTest, HarmonicSumsAndProjectionAreNumpyDotProducts) {
  if (!test::NumpyPresent()) GTEST_SKIP() << "Debian python3-numpy is not installed";
  const TTempArray series = CycleSeries(600);
  TTurboSpectrum engine(nullptr, 600);
  TQoraDoubleList values;
  TQoraDoubleList rates;
  // Period 25 bars, window 4 periods: bars 400..500; 25 / 3 passes the
  // harmonic minimum of 7, 25 / 4 does not.
  engine.FitHarmonics(500, {"1\t25\t40.00"}, true, 520, &rates, &values, series, 0, 4, 4);
  const auto answer = Oracle(Items(series), {"barfit 400 500 25 3 1 520"})[0];
  // The answer holds three sine sums at 0 to 2, three cosine sums at 3 to 5, the curve for bars 1
  // to 520 at 6 to 525, and the scale for the tolerances last.
  ASSERT_EQ(answer.size(), 3u + 3u + 520u + 1u);
  const double scale = answer.back();
  for (int h = 1; h <= 3; ++h) {
    EXPECT_NEAR(engine.SinSum[0][h], answer[static_cast<std::size_t>(h - 1)], 1e-9 * scale);
    EXPECT_NEAR(engine.CosSum[0][h], answer[static_cast<std::size_t>(h + 2)], 1e-9 * scale);
  }
  EXPECT_EQ(engine.SinSum[0][4], 0);
  ASSERT_EQ(values.Count(), 521);
  ASSERT_EQ(rates.Count(), 521);
  EXPECT_EQ(values.Get(0), kEmpty);
  EXPECT_EQ(rates.Get(0), kEmpty);
  for (int i = 1; i <= 520; ++i)
    ASSERT_NEAR(values.Get(i), answer[static_cast<std::size_t>(5 + i)], 1e-9 * scale) << i;
}

TEST_F(TurboSpectrumTest, HarmonicsFollowTheCycleUnitAndTheirLimits) {
  const TTempArray series = CycleSeries(400);
  // Moments one day apart from 0: a cycle of 30 days runs as one of 30
  // bars.
  TQoraDoubleList axis;
  for (int j = 0; j <= 400; ++j) axis.Add(j * kDaysToCenturies);
  TTurboSpectrum days(&axis, 400);
  TTurboSpectrum bars(&axis, 400);
  days.FitHarmonics(400, {"1\t30D\t0"}, false, 0, nullptr, nullptr, series, 0, 25, 3);
  bars.FitHarmonics(400, {"1\t30\t0"}, false, 0, nullptr, nullptr, series, 0, 25, 3);
  for (int h = 1; h <= 18; ++h) {
    SCOPED_TRACE(h);
    EXPECT_NEAR(days.SinSum[0][h], bars.SinSum[0][h], 1e-8);
    EXPECT_NEAR(days.CosSum[0][h], bars.CosSum[0][h], 1e-8);
    // 30 / h >= 7 up to harmonic 4; 25 harmonics are cut to 18 anyway.
    EXPECT_EQ(bars.SinSum[0][h] != 0, h <= 4);
  }

  // A cycle of 10 bars keeps its first harmonic only; a "0" line is not
  // fitted and the next selected cycle takes index 0.
  TTurboSpectrum ten(nullptr, 400);
  ten.FitHarmonics(400, {"0\t50\t0", "1\t10\t0"}, false, 0, nullptr, nullptr, series, 0, 5, 3);
  EXPECT_NE(ten.SinSum[0][1], 0);
  for (int h = 2; h <= 5; ++h) EXPECT_EQ(ten.SinSum[0][h], 0) << h;
  for (int h = 1; h <= 5; ++h) EXPECT_EQ(ten.SinSum[1][h], 0) << h;

  // The projection beyond the time axis: a cycle in days has no phase there.
  TQoraDoubleList values;
  // The projection uses the sums left by the fit above, so the fit must come first. The four
  // values are bars 399 to 402; the axis ends at bar 400, which is value 1.
  days.BuildProjection({"1\t30D\t0"}, 3, false, 402, 399, nullptr, &values);
  ASSERT_EQ(values.Count(), 4);
  EXPECT_NE(values.Get(1), values.Get(2));
  // Without a phase the angle is 0: each sine term vanishes and each cosine is 1, which leaves the
  // sum of the three cosine sums.
  EXPECT_DOUBLE_EQ(values.Get(2), days.CosSum[0][1] + days.CosSum[0][2] + days.CosSum[0][3]);
}

TEST_F(TurboSpectrumTest, TheOscillatorFitUsesTheRelativeOscillatorOfTheCyclePeriod) {
  TTime_Set history(10000, kDaysToCenturies);
  for (int i = 0; i < 300; ++i) {
    auto bar = std::make_unique<TSingle_Time_Set>();
    bar->Moment = 1 + i * kDaysToCenturies;
    for (int f = 0; f < 4; ++f)
      bar->Fields[static_cast<std::size_t>(f)] = 100 + 5 * std::sin(2 * std::numbers::pi * i / 40);
    ASSERT_TRUE(history.AddBar(std::move(bar)));
  }
  history.ComputeTimeRange();
  struct Case {
    const char* line;
    double divisor;
    std::int32_t q;
  };
  // 40 bars over 2 is 20; 40 days over 2 with one-day bars is 20 too; a
  // period too short for an oscillator takes 2.
  const Case cases[] = {{"1\t40\t0", 2, 20}, {"1\t40D\t0", 2, 20}, {"1\t12\t0", 10, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    TIndicatorSettings oscillator = DefaultPriceIndex();
    oscillator.SetKind(kIndexRelativeOscillator);
    oscillator.SetRpoWindow1(1);
    oscillator.SetRpoWindow2(c.q);
    oscillator.SetRpoWindow3(c.q);
    oscillator.SetRpoMethod(1);
    oscillator.SetRpoField(3);
    TTempArray expected_series(300);
    // The reference takes the long way: it computes the oscillator as a series of its own and
    // gives it to the ordinary fit.
    history.ComputeIndicator(oscillator, &expected_series);
    TTurboSpectrum expected(&history.TimeAxis, 300);
    expected.FitHarmonics(250, {c.line}, false, 0, nullptr, nullptr, expected_series, 0, 2, 2);
    TTurboSpectrum engine(&history.TimeAxis, 300);
    TTempArray work(300);
    TQoraDoubleList values;
    engine.FitHarmonicsOscillator(history, 250, true, 300, nullptr, &values, c.divisor, work, 0, 2,
                                  2, {c.line});
    // Compared without a tolerance, so both ways must do the same arithmetic on the same series.
    // Only the engine was asked for a projection, which must not alter the sums.
    EXPECT_EQ(engine.SinSum, expected.SinSum);
    EXPECT_EQ(engine.CosSum, expected.CosSum);
    EXPECT_EQ(values.Count(), 301);
  }
}

}  // namespace
}  // namespace pendrel
