/*
 * Builds signed combinations of objects, turns each into an angle per row, fits ten sine and
 * cosine pairs of that angle to a target, and rates the result by correlation.
 * BuildPictureCandidates writes the term codes that PictureValue and PictureName decode alike: the
 * size of a code less one is the object, its sign the direction. In TPictureScorer, ScorePicture
 * must finish the coefficients before Correlation can evaluate the curve through FittedValue, and
 * ScoreCandidate adds the acceptance tests. Absent values travel as kMissing, a large ordinary
 * number, so they are tested for before arithmetic or comparisons that they would distort.
 */
#include "models/planetary/planetary_pictures.h"

#include <cmath>
#include <cstdlib>
#include <functional>

#include "foundation/chart/name_tables.h"
#include "foundation/lists/typed_lists.h"
#include "foundation/lists/xy_series_list.h"
#include "foundation/math/angle_math.h"

namespace pendrel {
namespace {

// Moments are counted in centuries, so a difference of two moments times this gives days.
constexpr double kDaysPerCentury = 36525;
constexpr int kHarmonics = 10;

}  // namespace

double PictureValue(const TPictureDef& picture, std::span<const double, 40> longitudes) {
  double sum = 0;
  for (std::size_t i = 0; i < picture.Codes.size(); ++i) {
    const std::int32_t code = picture.Codes[i];
    if (code == 0) {
      if (i < 3) return kMissing;
      continue;
    }
    const std::int32_t object = std::abs(code) - 1;
    // Code 0 has been dealt with, so the index is not negative here; an index of 40 or more reads
    // as missing instead of running past the span.
    const double longitude = object < 40 ? longitudes[static_cast<std::size_t>(object)] : kMissing;
    if (IsMissing(longitude)) {
      if (i < 3) return kMissing;
      continue;
    }
    sum += code > 0 ? longitude : -longitude;
  }
  // The signed sum can leave the circle on either side: +10, -50 and +20 give -20, which wraps to
  // 340.
  return FloatModPeriod(sum, 360);
}

double PicturePeriod(std::span<const double> values, double first_moment, double last_moment) {
  TQoraDoubleList defined;
  for (double v : values)
    if (!IsMissing(v)) defined.Add(v);
  if (defined.Count() == 0) return kMissing;
  const double motion = defined.TotalAngularMotion();
  if (motion == 0 || IsMissing(motion)) return kMissing;
  // Time per degree times 360, made positive whichever way the picture moves. With moments 0.02
  // centuries apart and a motion of 720 degrees, one turn takes 0.01 centuries, or 365.25 days.
  return std::fabs((last_moment - first_moment) * 360 / motion) * kDaysPerCentury;
}

std::string PictureName(const TPictureDef& picture) {
  std::string name;
  for (std::int32_t code : picture.Codes) {
    if (code == 0) continue;
    const std::int32_t object = std::abs(code) - 1;
    if (object >= 40) continue;
    name += (code > 0 ? "+" : "-") + ObjectNames()[static_cast<std::size_t>(object)];
  }
  // A run of equal terms is written once with its count.
  for (int object = 0; object < 40; ++object) {
    const std::string& object_name = ObjectNames()[static_cast<std::size_t>(object)];
    // Longer runs go first; otherwise six equal terms would be broken up into pairs before the run
    // of six was looked for.
    for (int k = 6; k >= 2; --k) {
      for (const char* sign : {"+", "-"}) {
        const std::string term = sign + object_name;
        std::string run;
        for (int i = 0; i < k; ++i) run += term;
        const std::size_t at = name.find(run);
        // Replaces the first match only. "+A+A-B" becomes "+2 x A-B", and the new text no longer
        // contains "+A", so smaller counts do not match it again.
        if (at != std::string::npos)
          name.replace(at, run.size(), sign + std::to_string(k) + " x " + object_name);
      }
    }
  }
  return name;
}

std::vector<TPictureDef> BuildPictureCandidates(const ObjectSet& objects,
                                                const std::array<bool, 4>& sizes) {
  std::vector<int> members;
  for (int j = 0; j < 40; ++j)
    if (objects.Contains(j)) members.push_back(j);
  std::vector<TPictureDef> candidates;
  std::array<int, 6> object{};
  std::array<int, 6> sign{};
  // Term by term: each object not below its predecessor's, an equal one
  // with the same sign.
  std::function<void(int, int)> extend = [&](int term, int size) {
    if (term == size) {
      // Codes past the size stay 0, which the readers take as no object, and Period stays unknown.
      TPictureDef def;
      for (int i = 0; i < size; ++i)
        def.Codes[static_cast<std::size_t>(i)] =
            (object[static_cast<std::size_t>(i)] + 1) * sign[static_cast<std::size_t>(i)];
      candidates.push_back(def);
      return;
    }
    for (int o : members) {
      if (term > 0 && o < object[static_cast<std::size_t>(term - 1)]) continue;
      for (int s : {-1, 1}) {
        // An object with both signs would cancel itself and leave a smaller picture. Two objects A
        // and B at size 3 thus give 12 candidates: 2 of AAA, 4 of AAB, 4 of ABB and 2 of BBB.
        if (term > 0 && o == object[static_cast<std::size_t>(term - 1)] &&
            s != sign[static_cast<std::size_t>(term - 1)])
          continue;
        // Slots are overwritten on the way back up without a reset, because a deeper call reads
        // just the slots before its own and the finished sequence.
        object[static_cast<std::size_t>(term)] = o;
        sign[static_cast<std::size_t>(term)] = s;
        extend(term + 1, size);
      }
    }
  };
  for (int size = 3; size <= 6; ++size)
    if (sizes[static_cast<std::size_t>(size - 3)]) extend(0, size);
  return candidates;
}

std::size_t OscillatorForPeriod(double period_days) {
  // Upper bounds are exclusive: exactly 70 days gives index 1, the 30-bar oscillator. An unknown
  // period (1e10) falls through to the last one.
  if (period_days < 70) return 0;
  if (period_days < 210) return 1;
  if (period_days < 350) return 2;
  if (period_days < 700) return 3;
  return 4;
}

double FittedValue(const TPictureScore& score, double value) {
  double f = 0;
  for (int h = 1; h <= kHarmonics; ++h) {
    // Harmonic h keeps its sine coefficient at 2h - 2 and its cosine at 2h - 1, so h = 3 uses
    // slots 4 and 5. ScorePicture fills them in the same layout.
    const double angle = h * value * kDegreesToRadians;
    f += score.Coefficients[static_cast<std::size_t>(2 * h - 2)] * std::sin(angle) +
         score.Coefficients[static_cast<std::size_t>(2 * h - 1)] * std::cos(angle);
  }
  return f;
}

double TPictureScorer::Correlation(const TPictureSeries& series, const TPictureScore& score,
                                   std::int32_t first, std::int32_t last) {
  targets_.clear();
  fitted_.clear();
  const auto rows = static_cast<std::int32_t>(std::min(series.Values.size(), series.Target.size()));
  // Both ends are inclusive, row 0 is skipped, and a last row beyond the columns is cut off. An
  // interval left at 0 .. 0 therefore yields no pairs and a missing correlation.
  for (std::int32_t k = std::max(first, 1); k <= last && k < rows; ++k) {
    const double v = series.Values[static_cast<std::size_t>(k)];
    const double t = series.Target[static_cast<std::size_t>(k)];
    if (IsMissing(v) || IsMissing(t)) continue;
    targets_.push_back(t);
    fitted_.push_back(FittedValue(score, v));
  }
  if (targets_.size() < 2) return kMissing;
  return ValidColumnCorrelation(0, targets_, fitted_);
}

bool TPictureScorer::ScorePicture(const TPictureSeries& series, double period_days,
                                  const TPictureRows& rows, const TPictureFit& fit,
                                  TPictureScore& score) {
  // The sums below are accumulated in place, so a score reused from another picture has to start
  // from zero.
  score = TPictureScore{};
  const auto count =
      static_cast<std::int32_t>(std::min(series.Values.size(), series.Target.size()));
  std::int32_t n = 0;
  for (std::int32_t k = std::max(rows.FitFirst, 1); k <= rows.FitLast && k < count; ++k) {
    const double v = series.Values[static_cast<std::size_t>(k)];
    const double t = series.Target[static_cast<std::size_t>(k)];
    if (IsMissing(v) || IsMissing(t)) continue;
    ++n;
    for (int h = 1; h <= kHarmonics; ++h) {
      const double angle = h * v * kDegreesToRadians;
      score.Coefficients[static_cast<std::size_t>(2 * h - 2)] += t * std::sin(angle);
      score.Coefficients[static_cast<std::size_t>(2 * h - 1)] += t * std::cos(angle);
    }
  }
  // No counted row: nothing to fit.
  if (n == 0) {
    score.Coefficients.fill(0);
    return false;
  }
  // Sums become means over the counted rows. With a minimum of 7 and one-day bars, a period of 50
  // days keeps h = 7 (7.14 days) and zeroes h = 8 (6.25 days); the first harmonic stays at any
  // period.
  for (int h = 1; h <= kHarmonics; ++h) {
    // Overtones shorter than the minimum number of bars are left out.
    const bool kept = h == 1 || period_days / h > fit.MinOvertone * fit.BarDays;
    for (std::size_t c : {static_cast<std::size_t>(2 * h - 2), static_cast<std::size_t>(2 * h - 1)})
      score.Coefficients[c] = kept ? score.Coefficients[c] / n : 0;
  }
  // The checking interval starts at the last fitting row, so that row enters both RCheck and RFit.
  score.RCheck = Correlation(series, score, rows.FitLast, rows.CheckLast);
  score.RFit = Correlation(series, score, rows.FitFirst, rows.FitLast);
  score.RValid = Correlation(series, score, rows.ValidFirst, rows.ValidLast);
  score.RTest = Correlation(series, score, rows.TestFirst, rows.TestLast);
  return true;
}

bool TPictureScorer::ScoreCandidate(const TPictureSeries& series, double period_days,
                                    const TPictureRows& rows, const TPictureFit& fit, bool filter,
                                    double critical, TPictureScore& score) {
  if (!ScorePicture(series, period_days, rows, fit, score)) return false;
  const auto moment = [&series](std::int32_t row) {
    return row >= 0 && static_cast<std::size_t>(row) < series.Moments.size()
               ? series.Moments[static_cast<std::size_t>(row)]
               : kMissing;
  };
  // A period of 100 days needs at least 210 days of fitting rows. A missing first moment makes the
  // span hugely negative and fails the same comparison; a missing last moment would make it hugely
  // positive, hence its own test.
  const double span_days = (moment(rows.FitLast) - moment(rows.FitFirst)) * kDaysPerCentury;
  if (IsMissing(std::fabs(moment(rows.FitLast))) || span_days < 2.1 * std::fabs(period_days))
    return false;
  // Must come before the filter, since a missing correlation of 1e10 would pass as above the
  // critical value.
  if (IsMissing(score.RCheck) || IsMissing(score.RFit)) return false;
  if (filter && (score.RCheck < critical || score.RFit < critical)) return false;
  return true;
}

double PictureRating(const TPictureScore& score, bool training, bool validation, bool testing) {
  // RCheck is added without a missing test, so the score should be one ScoreCandidate accepted,
  // where it is defined. The rating is a sum, not a mean, and grows with the number of ticked
  // intervals.
  double rating = training ? score.RCheck : 0;
  if (validation && !IsMissing(score.RValid)) rating += score.RValid;
  if (testing && !IsMissing(score.RTest)) rating += score.RTest;
  return rating;
}

}  // namespace pendrel
