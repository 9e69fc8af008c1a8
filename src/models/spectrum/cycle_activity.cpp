/*
 * A cycle's activity over time is computed here, and then the periods with which that activity
 * itself rises and falls are searched for. ComputeCycleActivity fills the activity list,
 * WCycleSpectrum scans a grid of trial periods over it, and NearestActivityPeak finds a peak as a
 * fractional grid index that WCyclePeriodDays turns into days. Missing results are passed on as
 * 1e10.
 */
#include "models/spectrum/cycle_activity.h"

#include <algorithm>
#include <cmath>

#include "foundation/lists/typed_lists.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "models/spectrum/qora_spectrum.h"
#include "price/series/temp_array.h"

namespace pendrel {

// Degrees of the cycle covered by one item: a period of 90 days with items of one day gives 4. The
// period must not be zero.
double ActivityStep(double period_days, double item_centuries) {
  return 360 * item_centuries / (period_days / 36525);
}

void ComputeCycleActivity(const TQoraSpectrum& series, double step, const bool* break_flag,
                          TQoraDoubleList& activity,
                          const std::function<void()>& refresh_progress) {
  activity.Clear();
  double total = 0;
  series.Morlet_Wavelet_Layer(false, &activity, step, nullptr, break_flag, total, refresh_progress);
}

void WCycleAmplitudes(const TQoraSpectrum& activity, double period_min, double period_max,
                      double unit, TQoraDoubleList& amplitudes,
                      const std::function<void(std::int32_t percent)>& progress) {
  amplitudes.Clear();
  // The list gets its full length first, so Put has a cell for each period and the progress
  // callback meets a complete list.
  for (std::int32_t j = 0; j < kWCyclePeriods; ++j) amplitudes.Add(0);
  for (std::int32_t j = 0; j < kWCyclePeriods; ++j) {
    const double p = period_min + (period_max - period_min) * j / (kWCyclePeriods - 1);
    amplitudes.Put(j, p > 0 ? activity.Spectrum_Simple_Fourie(360 * unit / p) : 0);
    if (progress) progress(ValueToPixel(0, 100, 0, kWCyclePeriods, j));
  }
}

void WCycleSpectrum(const TQoraSpectrum& activity, double period_min, double period_max,
                    double unit, TQoraDoubleList& spectrum,
                    const std::function<void(std::int32_t percent)>& progress) {
  WCycleAmplitudes(activity, period_min, period_max, unit, spectrum, progress);
  spectrum.Smooth(3, 3);
}

// A peak needs three strictly rising steps before it and three strictly falling after it, hence
// the margin of three at both ends; a flat top does not count. For 1 2 3 5 3 2 1 the peak is at
// index 3.
double ActivityPeakAt(const TQoraDoubleList& w, std::int32_t j) {
  if (j < 3 || j > w.Count() - 4) return kMissing;
  const auto v = [&](std::int32_t k) { return w.Get(k); };
  const bool peak = (v(j) - v(j - 1)) * (v(j) - v(j + 1)) > 0 && v(j + 1) < v(j) &&
                    v(j - 2) < v(j - 1) && v(j - 3) < v(j - 2) && v(j + 2) < v(j + 1) &&
                    v(j + 3) < v(j + 2);
  if (!peak) return kMissing;
  return ParabolaExtremum(j - 1, v(j - 1), j, v(j), j + 1, v(j + 1));
}

// Searches outwards from j0 and tries the right side first, so of two peaks equally far away the
// right one wins. Positions outside the list simply count as no peak.
double NearestActivityPeak(const TQoraDoubleList& w, std::int32_t j0) {
  for (std::int32_t k = 0; k <= kWCycleSearchSteps; ++k) {
    const double right = ActivityPeakAt(w, j0 + k);
    if (!IsMissing(right)) return right;
    const double left = ActivityPeakAt(w, j0 - k);
    if (!IsMissing(left)) return left;
  }
  return kMissing;
}

// The inverse of the period grid in WCycleAmplitudes when count is its number of periods, which
// must be above 1. From 1 to 3 centuries with count 5, f = 2 gives 2 centuries, 73050 days.
double WCyclePeriodDays(double period_min, double period_max, double f, std::int32_t count) {
  return period_min * 36525 + (period_max - period_min) * 36525 * f / (count - 1);
}

TTempArray ActivityTarget(const TQoraDoubleList& activity, std::int32_t bars, std::int32_t rows) {
  // Values 0..max(bars, rows): max(bars + 1, rows + 1) of them.
  TTempArray target(std::max(bars, rows));
  target.Fill(kMissing);
  // Item k goes to entry k + 1, so entry 0 stays missing. Three items in a target for 5 bars fill
  // entries 1 to 3 and leave 4 and 5 missing; items beyond the end are dropped.
  for (std::int32_t k = 0; k < activity.Count(); ++k)
    if (k + 1 < static_cast<std::int32_t>(target.Values.size())) target[k + 1] = activity.Get(k);
  return target;
}

}  // namespace pendrel
