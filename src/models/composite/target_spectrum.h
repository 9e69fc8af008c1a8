#pragma once
// The spectrum of a composite window's target function that its "Spectrum"
// window shows: the amplitude of each frequency of an evenly spaced scale
// in the target's points before the LBC, so that the cycles the target
// holds can be read off as periods in days.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pendrel {

class TDArray;

struct TTargetSpectrum {
  // One amplitude per frequency, FirstFrequency .. LastFrequency (cycles a
  // day) in equal steps.
  std::vector<double> Amplitude;
  double FirstFrequency = 0;
  double LastFrequency = 0;
  // The points of the series that took part.
  std::int32_t Samples = 0;
};

// The amplitude spectrum of points first..last of `series` (present values
// only), point k at k x `step_days` days: for each of `points` frequencies
// from 1 / `longest_days` to 1 / `shortest_days`, 2 / n times the size of
// the sum of (value - mean) x e^(-2 pi i f t). A pure sine of amplitude A
// and a period on the scale gives A at that period. Nothing, with `error`
// saying why, when the periods or the point count are out of range or
// fewer than 3 points have a value.
std::optional<TTargetSpectrum> TargetSpectrum(const TDArray& series, std::int32_t first,
                                              std::int32_t last, double step_days,
                                              double shortest_days, double longest_days,
                                              std::int32_t points, std::string& error);

}  // namespace pendrel
