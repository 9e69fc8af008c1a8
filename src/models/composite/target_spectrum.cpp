/*
 * Measures how strongly each frequency of an even scale is present in a series by a direct Fourier
 * sum. Present values are collected with their times, their mean is taken off, and each frequency
 * is then correlated with a cosine and a sine. The work grows with points times samples.
 */
#include "models/composite/target_spectrum.h"

#include <cmath>
#include <numbers>

#include "astro_kernel/series/position_series.h"
#include "foundation/math/missing_value.h"

namespace pendrel {

std::optional<TTargetSpectrum> TargetSpectrum(const TDArray& series, std::int32_t first,
                                              std::int32_t last, double step_days,
                                              double shortest_days, double longest_days,
                                              std::int32_t points, std::string& error) {
  // Written as negated comparisons so that a NaN is refused too.
  if (!(shortest_days > 0) || !(longest_days > shortest_days) || !(step_days > 0)) {
    error = "The shortest period must be above 0 and below the longest one.";
    return std::nullopt;
  }
  if (points < 2) {
    error = "The spectrum needs at least 2 points.";
    return std::nullopt;
  }
  std::vector<double> times, values;
  for (std::int32_t k = first; k <= last; ++k) {
    const double v = series.GetValue(k);
    if (IsMissing(v)) continue;
    // The time comes from the index, so gaps left by missing values keep their length.
    times.push_back(k * step_days);
    values.push_back(v);
  }
  if (values.size() < 3) {
    error = "The target has too few points before the LBC.";
    return std::nullopt;
  }
  double mean = 0;
  for (double v : values) mean += v;
  mean /= static_cast<double>(values.size());

  TTargetSpectrum out;
  out.FirstFrequency = 1 / longest_days;
  out.LastFrequency = 1 / shortest_days;
  out.Samples = static_cast<std::int32_t>(values.size());
  out.Amplitude.reserve(static_cast<std::size_t>(points));
  for (std::int32_t j = 0; j < points; ++j) {
    // Even in frequency, not in period: periods 100 to 10 with 10 points give steps of 0.01, hence
    // 100, 50, 33.3 and so on. The check for 2 points keeps the divisor above 0.
    const double f =
        out.FirstFrequency + (out.LastFrequency - out.FirstFrequency) * j / (points - 1);
    double re = 0, im = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
      const double angle = 2 * std::numbers::pi * f * times[i];
      re += (values[i] - mean) * std::cos(angle);
      im -= (values[i] - mean) * std::sin(angle);
    }
    out.Amplitude.push_back(2 * std::hypot(re, im) / static_cast<double>(values.size()));
  }
  return out;
}

}  // namespace pendrel
