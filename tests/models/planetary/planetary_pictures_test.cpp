// Planetary pictures: their values, periods and names, the candidates of a
// search (counted here independently), the oscillator chosen by a period,
// and the harmonic fit with its correlations, the coefficients checked
// against numpy's means (picture_fit_oracle.py).
#include "models/planetary/planetary_pictures.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <vector>

#include "foundation/chart/name_tables.h"
#include "foundation/math/missing_value.h"
#include "python_oracle.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

constexpr double D = 1.0 / 36525;

TPictureDef Picture(std::initializer_list<std::int32_t> codes) {
  TPictureDef def;
  std::size_t i = 0;
  for (std::int32_t c : codes) def.Codes[i++] = c;
  return def;
}

TEST(PictureValue, SumsTheSignedLongitudesModulo360) {
  std::array<double, 40> lon{};
  lon.fill(kMissing);
  lon[0] = 100;  // Sun
  lon[1] = 300;  // Moon
  lon[4] = 50;   // Mars
  lon[5] = 10;   // Jupiter
  const struct {
    const char* name;
    TPictureDef picture;
    double value;
  } cases[] = {
      {"Sun + Moon - Mars", Picture({1, 2, -5}), 350},
      {"past 360", Picture({1, 2, 1}), 140},
      {"below 0", Picture({-1, -2, 5}), 10},
      {"a fourth term", Picture({1, 2, -5, 6}), 0},
      {"a missing fourth term is left out", Picture({1, 2, -5, 4}), 350},
      {"a missing first term", Picture({4, 2, -5}), kMissing},
      {"a missing third term", Picture({1, 2, -4}), kMissing},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(PictureValue(c.picture, lon), c.value);
  }
}

TEST(PicturePeriod, FollowsTheTotalMotion) {
  // A degree a day over 99 days: a turn in 360 days.
  std::vector<double> values;
  for (int k = 0; k < 100; ++k) values.push_back(std::fmod(350 + k, 360.0));
  values[50] = kMissing;
  EXPECT_NEAR(PicturePeriod(values, 0, 99 * D), 360, 1e-9);
  // Backward motion gives the same period.
  std::vector<double> backward(values.rbegin(), values.rend());
  EXPECT_NEAR(PicturePeriod(backward, 0, 99 * D), 360, 1e-9);
  EXPECT_TRUE(IsMissing(PicturePeriod(std::vector<double>{kMissing, kMissing}, 0, D)));
  EXPECT_TRUE(IsMissing(PicturePeriod(std::vector<double>{5, 5, 5}, 0, D)));
}

TEST(PictureName, WritesRunsOfEqualTermsOnce) {
  const auto name = [](int object) { return ObjectNames()[static_cast<std::size_t>(object)]; };
  EXPECT_EQ(PictureName(Picture({1, 2, -5})), "+" + name(0) + "+" + name(1) + "-" + name(4));
  EXPECT_EQ(PictureName(Picture({1, 1, 2})), "+2 x " + name(0) + "+" + name(1));
  EXPECT_EQ(PictureName(Picture({-3, -3, -3, 4, 4, 4})), "-3 x " + name(2) + "+3 x " + name(3));
  EXPECT_EQ(PictureName(Picture({6, 6, 6, 6, 6, 6})), "+6 x " + name(5));
}

// Every signed sequence that the rule allows, counted by brute force.
int CountByRule(int objects, int size, bool negative_first_only) {
  int count = 0;
  std::vector<int> o(static_cast<std::size_t>(size)), s(static_cast<std::size_t>(size));
  const int total = static_cast<int>(std::pow(2 * objects, size));
  for (int n = 0; n < total; ++n) {
    int rest = n;
    for (int i = 0; i < size; ++i) {
      o[static_cast<std::size_t>(i)] = rest % objects;
      rest /= objects;
      s[static_cast<std::size_t>(i)] = rest % 2 == 0 ? -1 : 1;
      rest /= 2;
    }
    bool kept = true;
    for (int i = 1; i < size; ++i) {
      const auto a = static_cast<std::size_t>(i - 1), b = static_cast<std::size_t>(i);
      kept = kept && (o[b] > o[a] || (o[b] == o[a] && s[b] == s[a]));
    }
    if (kept && (!negative_first_only || s[0] < 0)) ++count;
  }
  return count;
}

TEST(PictureCandidates, AreTheSignedNonDecreasingSequences) {
  const ObjectSet planets = ObjectSet::Range(0, 9);
  const std::vector<TPictureDef> three =
      BuildPictureCandidates(planets, {true, false, false, false});
  EXPECT_EQ(static_cast<int>(three.size()), CountByRule(10, 3, false));
  EXPECT_EQ(three.size(), 1340u);
  int negative = 0;
  for (const TPictureDef& p : three) {
    negative += p.Codes[0] < 0 ? 1 : 0;
    EXPECT_EQ(p.Codes[3], 0);
    EXPECT_TRUE(IsMissing(p.Period));
  }
  EXPECT_EQ(negative, CountByRule(10, 3, true));
  EXPECT_EQ(negative, 670);
  // Sizes in order: the three-object candidates, then the four-object ones.
  const std::vector<TPictureDef> both = BuildPictureCandidates(planets, {true, true, false, false});
  EXPECT_EQ(static_cast<int>(both.size()), 1340 + CountByRule(10, 4, false));
  EXPECT_EQ(both[1339], three[1339]);
  EXPECT_NE(both[1340].Codes[3], 0);
  EXPECT_TRUE(BuildPictureCandidates(planets, {false, false, false, false}).empty());
}

TEST(PictureTarget, ThePeriodChoosesTheOscillator) {
  const struct {
    double days;
    std::int32_t oscillator;
  } cases[] = {{10, 10},   {69.9, 10},   {70, 30},   {209, 30},  {300, 50},
               {350, 100}, {699.9, 100}, {700, 300}, {5000, 300}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.days);
    EXPECT_EQ(kOscillatorPeriods[OscillatorForPeriod(c.days)], c.oscillator);
  }
}

// Rows 1 .. 400 a day apart; the picture turns once in 90 days and the
// target follows its first and third harmonics with a little noise.
class PictureFitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    values_.assign(kRows + 1, kMissing);
    target_.assign(kRows + 1, kMissing);
    moments_.assign(kRows + 1, kMissing);
    for (int k = 1; k <= kRows; ++k) {
      const double v = std::fmod(4.0 * k + 17, 360.0);
      values_[static_cast<std::size_t>(k)] = v;
      target_[static_cast<std::size_t>(k)] =
          2 * std::sin(v * M_PI / 180) + 0.5 * std::cos(3 * v * M_PI / 180) + 0.1 * std::sin(k);
      moments_[static_cast<std::size_t>(k)] = k * D;
    }
    target_[30] = kMissing;  // a row without a bar
    rows_ = {1, 200, 300, 300, 350, 350, 400};
  }
  TPictureSeries Series() const { return {values_, target_, moments_}; }
  static constexpr int kRows = 400;
  std::vector<double> values_, target_, moments_;
  TPictureRows rows_;
  TPictureScorer scorer_;
};

TEST_F(PictureFitTest, CoefficientsAreTheMeansOverTheCountedRows) {
  TPictureScore score;
  TPictureFit fit;
  fit.MinOvertone = 0;
  ASSERT_TRUE(scorer_.ScorePicture(Series(), 90, rows_, fit, score));
  test::TempProgramDir dir;
  const std::string input = dir.file("picture_fit.txt");
  {
    std::ofstream out(input);
    out.precision(17);
    for (int k = 1; k <= 200; ++k)
      if (k != 30) out << values_[static_cast<std::size_t>(k)] << ' ';
    out << '\n';
    for (int k = 1; k <= 200; ++k)
      if (k != 30) out << target_[static_cast<std::size_t>(k)] << ' ';
    out << '\n';
  }
  const std::vector<double> expected = test::RunPythonOracle("picture_fit_oracle.py", input, 1)[0];
  ASSERT_EQ(expected.size(), 20u);
  for (std::size_t c = 0; c < 20; ++c) EXPECT_NEAR(score.Coefficients[c], expected[c], 1e-12) << c;
  // The fitted curve follows the target.
  EXPECT_GT(score.RFit, 0.9);
  EXPECT_GT(score.RCheck, 0.9);
  EXPECT_GT(score.RValid, 0.9);
  EXPECT_GT(score.RTest, 0.9);
  // The means are half the amplitudes: a1 near 1, b3 near 0.25.
  EXPECT_NEAR(score.Coefficients[0], 1, 0.1);
  EXPECT_NEAR(score.Coefficients[5], 0.25, 0.1);
}

TEST_F(PictureFitTest, OvertonesShorterThanTheMinimumAreLeftOut) {
  TPictureScore score;
  // A 90-day period and a minimum of 7 bars of 20/7 days: the harmonics
  // whose period exceeds 20 days, 1 to 4 (90 / 4 = 22.5).
  TPictureFit fit{7, 20.0 / 7};
  ASSERT_TRUE(scorer_.ScorePicture(Series(), 90, rows_, fit, score));
  for (int h = 1; h <= 10; ++h) {
    SCOPED_TRACE(h);
    const bool kept = h == 1 || 90.0 / h > 20;
    EXPECT_EQ(score.Coefficients[static_cast<std::size_t>(2 * h - 2)] != 0, kept);
    EXPECT_EQ(score.Coefficients[static_cast<std::size_t>(2 * h - 1)] != 0, kept);
  }
}

// The picture with every sign reversed has the value 360 - v: its fitted
// curve is the same.
TEST_F(PictureFitTest, TheReversedPictureFitsTheSameCurve) {
  TPictureScore score, reversed_score;
  const TPictureFit fit{0, 1};
  ASSERT_TRUE(scorer_.ScorePicture(Series(), 90, rows_, fit, score));
  std::vector<double> reversed = values_;
  for (double& v : reversed)
    if (!IsMissing(v)) v = std::fmod(360 - v, 360.0);
  ASSERT_TRUE(scorer_.ScorePicture({reversed, target_, moments_}, 90, rows_, fit, reversed_score));
  for (int k = 1; k <= kRows; ++k)
    EXPECT_NEAR(FittedValue(score, values_[static_cast<std::size_t>(k)]),
                FittedValue(reversed_score, reversed[static_cast<std::size_t>(k)]), 1e-12);
  EXPECT_NEAR(score.RCheck, reversed_score.RCheck, 1e-12);
}

TEST_F(PictureFitTest, ACandidateNeedsAFitOfTwoPeriodsAndTheFilter) {
  TPictureScore score;
  const TPictureFit fit{7, 1};
  // 199 days of fitting: enough for 90 days (2.1 x 90 = 189), not for 100.
  EXPECT_TRUE(scorer_.ScoreCandidate(Series(), 90, rows_, fit, true, 0.15, score));
  EXPECT_FALSE(scorer_.ScoreCandidate(Series(), 100, rows_, fit, false, 0.15, score));
  // A target unrelated to the picture: without the filter only the
  // checking correlation has to exist.
  for (int k = 1; k <= kRows; ++k) target_[static_cast<std::size_t>(k)] = std::sin(k * 1.7);
  EXPECT_TRUE(scorer_.ScoreCandidate(Series(), 90, rows_, fit, false, 0.9, score));
  EXPECT_FALSE(scorer_.ScoreCandidate(Series(), 90, rows_, fit, true, 0.9, score));
  // No counted row in the fitting interval fails the score.
  for (int k = 1; k <= 200; ++k) target_[static_cast<std::size_t>(k)] = kMissing;
  EXPECT_FALSE(scorer_.ScoreCandidate(Series(), 90, rows_, fit, false, 0.15, score));
  EXPECT_FALSE(scorer_.ScorePicture(Series(), 90, rows_, fit, score));
}

TEST(PictureRating, SumsTheTickedIntervals) {
  TPictureScore s;
  s.RCheck = 0.3;
  s.RValid = 0.2;
  s.RTest = kMissing;
  EXPECT_DOUBLE_EQ(PictureRating(s, true, true, true), 0.5);
  EXPECT_DOUBLE_EQ(PictureRating(s, false, true, false), 0.2);
  EXPECT_DOUBLE_EQ(PictureRating(s, false, false, false), 0);
}

}  // namespace
}  // namespace pendrel
