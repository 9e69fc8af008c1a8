#pragma once
// Planetary pictures for the best planetary picture search: a picture is a
// signed sum of the ecliptic longitudes of three to six objects, modulo 360
// degrees. Here: its value at a row, its period over the rows, its name,
// the candidates of a search, the oscillator a period is scored against,
// and the score: harmonics 1 .. 10 of the picture's value fitted to a
// target over a fitting interval and the fitted curve's correlations with
// the target over the later intervals.
//
// Rows are those of the per-bar table, 1 .. N; a row's longitudes are
// given by object 0 .. 39 (1e10 when missing).
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "foundation/chart/object_set.h"
#include "foundation/math/missing_value.h"

namespace pendrel {

// One picture: object index + 1 per term, negative for a subtracted one,
// 0 for no object (terms 4 to 6 only); its period in days (1e10 unknown).
struct TPictureDef {
  double Period = kMissing;
  std::array<std::int32_t, 6> Codes{};
  bool operator==(const TPictureDef&) const = default;
};

// The sine and cosine coefficients a1, b1 .. a10, b10 and the correlations
// on the fitting, checking, validation and test intervals (1e10 when they
// cannot be formed).
struct TPictureScore {
  std::array<double, 20> Coefficients{};
  double RFit = kMissing;
  double RCheck = kMissing;
  double RValid = kMissing;
  double RTest = kMissing;
};

// The sum of the signed longitudes, in [0, 360); 1e10 when a longitude of
// the first three terms is missing (a missing further term is left out).
double PictureValue(const TPictureDef& picture, std::span<const double, 40> longitudes);
// The period in days from the total angular motion of the defined values
// over the rows between the first and the last moment; 1e10 without values
// or without motion.
double PicturePeriod(std::span<const double> values, double first_moment, double last_moment);
// "+name" or "-name" per term, runs of 6 down to 2 equal terms written
// once as "+k x name" (added terms first, then subtracted ones).
std::string PictureName(const TPictureDef& picture);

// The candidates of the chosen sizes (3 to 6 objects, `sizes[n - 3]`):
// non-decreasing sequences of the objects of `objects`, each with a sign,
// equal neighbouring objects with equal signs.
std::vector<TPictureDef> BuildPictureCandidates(const ObjectSet& objects,
                                                const std::array<bool, 4>& sizes);

// The relative price oscillators a search keeps, by their periods, and the
// one a picture period (days) is scored against: below 70 days the 10-bar
// one, below 210 the 30, below 350 the 50, below 700 the 100, else the 300.
inline constexpr std::array<std::int32_t, 5> kOscillatorPeriods = {10, 30, 50, 100, 300};
std::size_t OscillatorForPeriod(double period_days);

// The rows of one step of a search and of the intervals after the LBC.
struct TPictureRows {
  std::int32_t FitFirst = 0;   // A
  std::int32_t FitLast = 0;    // B
  std::int32_t CheckLast = 0;  // C
  std::int32_t ValidFirst = 0, ValidLast = 0;
  std::int32_t TestFirst = 0, TestLast = 0;
};

// What a score reads, by row (index 0 unused): the picture's values, the
// target at each row's bar (1e10 where the row has no bar or no value),
// and the rows' moments.
struct TPictureSeries {
  std::span<const double> Values;
  std::span<const double> Target;
  std::span<const double> Moments;
};

struct TPictureFit {
  // Harmonic h > 1 is fitted only when period / h exceeds this many bar
  // lengths (the criteria's minimum overtone), the bar length in days.
  std::int32_t MinOvertone = 7;
  double BarDays = 1;
};

// The fitted value of a score at a picture value.
double FittedValue(const TPictureScore& score, double value);
// Scores pictures, keeping its work columns from picture to picture so
// that a search allocates nothing per candidate once they have grown.
class TPictureScorer {
 public:
  // Fits the harmonics over rows A .. B (the rows where value and target
  // exist) and correlates the fitted curve with the target. False, the
  // score left without correlations, when no row of the fitting interval
  // counts.
  bool ScorePicture(const TPictureSeries& series, double period_days, const TPictureRows& rows,
                    const TPictureFit& fit, TPictureScore& score);
  // The score of a candidate: fails when the fitting interval spans less
  // than 2.1 periods, when rCheck or rFit cannot be formed, or, with the
  // filter, when either lies below the critical correlation.
  bool ScoreCandidate(const TPictureSeries& series, double period_days, const TPictureRows& rows,
                      const TPictureFit& fit, bool filter, double critical, TPictureScore& score);

 private:
  // The Pearson correlation of (target, fitted) over rows first .. last
  // where both exist; 1e10 when it cannot be formed.
  double Correlation(const TPictureSeries& series, const TPictureScore& score, std::int32_t first,
                     std::int32_t last);
  std::vector<double> targets_, fitted_;
};

// A found picture's rating: the correlations of the ticked intervals that
// are defined (rCheck for the training interval).
double PictureRating(const TPictureScore& score, bool training, bool validation, bool testing);

}  // namespace pendrel
