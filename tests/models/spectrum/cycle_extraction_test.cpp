// The peak tests and the choice of the strongest cycles on small synthetic
// periodograms (a flat floor with triangular maxima), the cycle line texts
// and the Lissajous figure's end.
#include "models/spectrum/cycle_extraction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/math/angle_math.h"

namespace pendrel {
namespace {

constexpr int kPoints = 200;

double GridPeriod(std::int32_t i) {
  return 10 * std::pow(1.02, i);
}

struct Peak {
  int at;
  double height;
};

// A floor of 1 with a triangular maximum per peak (falling over six points
// on either side, a little faster on the left so that the vertex lies off
// the grid).
std::vector<double> Periodogram(const std::vector<Peak>& peaks) {
  std::vector<double> s(kPoints, 1.0);
  for (const Peak& p : peaks)
    for (int k = -6; k <= 6; ++k) {
      const int i = p.at + k;
      if (i < 0 || i >= kPoints) continue;
      const double fall = k < 0 ? 1 + k / 5.5 : 1 - k / 6.0;
      s[static_cast<std::size_t>(i)] += p.height * std::max(fall, 0.0);
    }
  return s;
}

class Spectrum {
 public:
  explicit Spectrum(const std::vector<double>& values) {
    for (double v : values) s_.Add(v);
    ComputeBackground(s_, background_);
  }
  TCyclePeaks Peaks() const { return TCyclePeaks(s_, background_, GridPeriod); }
  double Ratio(int i) const { return s_.Get(i) / background_.Get(i); }
  double Value(int i) const { return s_.Get(i); }

 private:
  TQoraDoubleList s_;
  TQoraDoubleList background_;
};

// The height of a single peak at `at` that stands `ratio` times above its
// background.
double HeightForRatio(int at, double ratio) {
  double lo = 0;
  double hi = 5;
  for (int n = 0; n < 50; ++n) {
    const double mid = (lo + hi) / 2;
    (Spectrum(Periodogram({{at, mid}})).Ratio(at) < ratio ? lo : hi) = mid;
  }
  return (lo + hi) / 2;
}

std::vector<TCyclePeaks::TCandidate> Extract(const Spectrum& s, int first, int last, int best,
                                             bool& loose) {
  loose = false;
  return s.Peaks().Strongest(
      first, last, best, [](const std::string&) { return false; }, loose);
}

TEST(CycleExtraction, OneCleanMaximumGivesTheVertexPeriodFirst) {
  const int c = 100;
  const Spectrum s(Periodogram({{c, HeightForRatio(c, 1.20)}}));
  ASSERT_NEAR(s.Ratio(c), 1.20, 1e-6);
  const double vertex = ParabolaExtremum(GridPeriod(c - 1), s.Value(c - 1), GridPeriod(c),
                                         s.Value(c), GridPeriod(c + 1), s.Value(c + 1));
  // The vertex lies between the grid periods, off the centre.
  EXPECT_GT(vertex, GridPeriod(c - 1));
  EXPECT_LT(vertex, GridPeriod(c + 1));
  EXPECT_NE(vertex, GridPeriod(c));
  bool loose = false;
  const auto one = Extract(s, 0, kPoints - 1, 1, loose);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].Index, c);
  EXPECT_DOUBLE_EQ(one[0].Period, vertex);
  // Fewer than five strict peaks: the parabola pass runs too and finds the
  // same maximum by its own rule, listed after the strict one.
  const auto all = Extract(s, 0, kPoints - 1, 5, loose);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_DOUBLE_EQ(all[0].Period, vertex);
  EXPECT_NEAR(all[1].Index, c, 1);
  EXPECT_TRUE(loose);
}

TEST(CycleExtraction, PeakTestsOfWeakAndCrowdedMaxima) {
  // Two maxima at 100 and 103 with a dip between them.
  std::vector<double> twin(kPoints, 1.0);
  const double sides[] = {1.8, 1.6, 1.4, 1.2, 1.1};
  for (int k = 0; k < 5; ++k) {
    twin[static_cast<std::size_t>(99 - k)] = sides[k];
    twin[static_cast<std::size_t>(104 + k)] = sides[k];
  }
  twin[100] = twin[103] = 2.0;
  twin[101] = twin[102] = 1.5;
  struct Row {
    const char* name;
    std::vector<double> values;
    bool strict;          // the strict test accepts some index
    std::size_t at_most;  // candidates of the whole extraction
    std::size_t at_least;
  };
  const double weak = HeightForRatio(100, 1.10);
  const std::vector<Row> rows = {
      {"10 % above: only the parabola pass", Periodogram({{100, weak}}), false, 1, 1},
      {"two maxima 3 points apart: at most one", twin, false, 1, 0},
      {"a flat line: nothing", Periodogram({}), false, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const Spectrum s(r.values);
    const TCyclePeaks peaks = s.Peaks();
    bool strict = false;
    for (int i = kPeakHalfWidth + 1; i < kPoints - kPeakHalfWidth - 1; ++i) {
      double period = -1;
      if (peaks.IsSpectrumPeak(i, kPeakHalfWidth, period, 0)) strict = true;
    }
    EXPECT_EQ(strict, r.strict);
    bool loose = false;
    const auto found = Extract(s, 0, kPoints - 1, 5, loose);
    EXPECT_LE(found.size(), r.at_most);
    EXPECT_GE(found.size(), r.at_least);
    EXPECT_EQ(loose, !found.empty());
  }
}

TEST(CycleExtraction, TheViewLimitsTheCandidatesAndBestKeepsTheStrongest) {
  // Seven clean peaks: the strict pass alone, strongest first.
  std::vector<Peak> seven;
  for (int k = 0; k < 7; ++k) seven.push_back({20 + 25 * k, 0.5 + 0.1 * k});
  const Spectrum s(Periodogram(seven));
  bool loose = false;
  const auto best = Extract(s, 0, kPoints - 1, 5, loose);
  EXPECT_FALSE(loose);
  ASSERT_EQ(best.size(), 5u);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(best[static_cast<std::size_t>(k)].Index, 20 + 25 * (6 - k));

  // The view starts 4 points right of a peak: it is still a candidate; 5
  // points right of it, it is not.
  const Spectrum one(Periodogram({{100, 0.5}}));
  const auto from_104 = Extract(one, 104, kPoints - 1, 5, loose);
  ASSERT_FALSE(from_104.empty());
  EXPECT_EQ(from_104[0].Index, 100);
  EXPECT_TRUE(Extract(one, 105, kPoints - 1, 5, loose).empty());
  // A view of fewer than six points, an empty periodogram: nothing.
  EXPECT_TRUE(Extract(one, 97, 101, 5, loose).empty());
  const Spectrum empty({});
  EXPECT_TRUE(Extract(empty, 0, 0, 5, loose).empty());

  // Lines already listed are not candidates again.
  const TCyclePeaks peaks = one.Peaks();
  const auto first = Extract(one, 0, kPoints - 1, 5, loose);
  std::vector<std::string> known;
  for (const auto& c : first) known.push_back(CycleLineText(c.Period, c.Index));
  const auto again = peaks.Strongest(
      0, kPoints - 1, 5,
      [&](const std::string& line) {
        return std::find(known.begin(), known.end(), line) != known.end();
      },
      loose);
  EXPECT_TRUE(again.empty());
}

TEST(CycleExtraction, PeakNearAGridPoint) {
  const Spectrum s(Periodogram({{100, 0.5}}));
  const TCyclePeaks peaks = s.Peaks();
  double period = 0;
  EXPECT_TRUE(peaks.PeakAt(100, period));
  EXPECT_NEAR(period, GridPeriod(100), GridPeriod(101) - GridPeriod(100));
  EXPECT_FALSE(peaks.PeakAt(50, period));
  // Too close to either end for the half-width.
  EXPECT_FALSE(peaks.PeakAt(5, period));
  EXPECT_FALSE(peaks.PeakAt(kPoints - 5, period));
}

TEST(CycleExtraction, TheParabolaTestHoldsFarAlongALongGrid) {
  // A broad maximum at grid point 45,000 of 50,000 (the largest quality):
  // the fitted vertex stays within half a step of the point.
  const int n = 50'000;
  const int c = 45'000;
  TQoraDoubleList s;
  for (int i = 0; i < n; ++i) s.Add(1 + 0.5 * std::exp(-std::pow((i - c - 0.2) / 40.0, 2)));
  TQoraDoubleList background;
  ComputeBackground(s, background);
  const TCyclePeaks peaks(s, background, [](std::int32_t i) { return 100.0 + i; });
  double period = 0;
  ASSERT_TRUE(peaks.IsSpectrumPeak(c, kPeakHalfWidth, period, 1));
  EXPECT_NEAR(period, 100.0 + c + 0.2, 0.1);
}

TEST(CycleExtraction, LineTextsReadBack) {
  const std::string line = CycleLineText(49.875, 1234);
  EXPECT_EQ(line, "       49.8750000000 1234");
  double period = 0;
  std::int32_t index = 0;
  ParseCycleLine(line, period, index);
  EXPECT_DOUBLE_EQ(period, 49.875);
  EXPECT_EQ(index, 1234);
  EXPECT_EQ(CycleLinePeriodWord(line), "49.8750000000");
  // A period too wide for the field is cut at 50 characters.
  EXPECT_EQ(CycleLineText(1e45, 7).size(), kCycleLineLength);
  // A word that is no number leaves the value as it was.
  period = 3;
  index = 4;
  ParseCycleLine("x y", period, index);
  EXPECT_EQ(period, 3);
  EXPECT_EQ(index, 4);
}

TEST(Lissajous, TheEndAndThePoints) {
  // 45 / 10 = 4.5 exceeds 2 and 4 but not 8.
  EXPECT_DOUBLE_EQ(LissajousEnd(10, 45), 7 * 45 / 4.0);
  EXPECT_DOUBLE_EQ(LissajousEnd(45, 10), 7 * 45 / 4.0);
  EXPECT_DOUBLE_EQ(LissajousEnd(10, 10), 70);
  EXPECT_DOUBLE_EQ(LissajousEnd(1, 5000), 7 * 5000 / 1024.0);
  const auto points = LissajousPoints(0, 0, 100, 60, 10, 45);
  ASSERT_FALSE(points.empty());
  // From the centre, inside the radius min(50, 30) - 2.
  EXPECT_EQ(points.front().X, 50);
  EXPECT_EQ(points.front().Y, 30);
  for (const auto& p : points) {
    EXPECT_LE(std::abs(p.X - 50), 28);
    EXPECT_LE(std::abs(p.Y - 30), 28);
  }
  // Steps of 10 / 180 up to the first past the end.
  EXPECT_NEAR(static_cast<double>(points.size() - 1), std::ceil(78.75 / (10 / 180.0)), 1);
  EXPECT_TRUE(LissajousPoints(0, 0, 100, 60, 0.000001, 45).empty());
}

}  // namespace
}  // namespace pendrel
