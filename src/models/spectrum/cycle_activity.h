#pragma once
// How strong one spectral cycle is over time, and the periodicities of that
// strength: the activity is the Morlet wavelet row of the analysed series at
// the cycle's period; its W-cycle spectrum is the plain Fourier amplitude of
// the activity at 400 periods evenly over the analyzer's period frame, on
// which the user picks peaks; and the activity laid on the rows of the
// per-bar table is the target of the cycle-activity terms search.
#include <cstdint>
#include <functional>

namespace pendrel {

class TQoraDoubleList;
class TQoraSpectrum;
class TTempArray;

inline constexpr std::int32_t kWCyclePeriods = 400;
// How far a click looks for a peak on either side, in grid steps.
inline constexpr std::int32_t kWCycleSearchSteps = 30;

// The phase advance per item of a cycle of `period_days` on a series whose
// items are `item_centuries` apart: 360 item / period.
double ActivityStep(double period_days, double item_centuries);

// The activity of the cycle: the Morlet amplitudes of the series at the step
// (no blanking at the ends, no phases). A set break flag stops the row; what
// was computed stays.
void ComputeCycleActivity(const TQoraSpectrum& series, double step, const bool* break_flag,
                          TQoraDoubleList& activity,
                          const std::function<void()>& refresh_progress = {});

// The 400 amplitudes of the activity at the periods period_min +
// (period_max - period_min) j / 399 (in the unit of `unit`: the step of
// period P is 360 unit / P), before smoothing; `progress` hears the per cent
// done. Then WCycleSpectrum smooths them (three rounds of three-point means).
void WCycleAmplitudes(const TQoraSpectrum& activity, double period_min, double period_max,
                      double unit, TQoraDoubleList& amplitudes,
                      const std::function<void(std::int32_t percent)>& progress = {});
void WCycleSpectrum(const TQoraSpectrum& activity, double period_min, double period_max,
                    double unit, TQoraDoubleList& spectrum,
                    const std::function<void(std::int32_t percent)>& progress = {});

// The fractional index of the peak at j: only for 3 <= j <= count - 4, with
// three strict steps up to j and three strict steps down after it; the
// vertex of the parabola through j - 1, j, j + 1. 1e10 otherwise.
double ActivityPeakAt(const TQoraDoubleList& w, std::int32_t j);
// The first peak from j0 outwards (j0 + k before j0 - k, k = 0..30); 1e10
// when there is none that near.
double NearestActivityPeak(const TQoraDoubleList& w, std::int32_t j0);
// The period in days of the fractional grid index f of the 400-point grid
// over period_min..period_max (centuries).
double WCyclePeriodDays(double period_min, double period_max, double f, std::int32_t count);

// The activity as a target on the table's rows: max(bars + 1, rows + 1)
// values, row k + 1 the activity of item k, the rest 1e10.
TTempArray ActivityTarget(const TQoraDoubleList& activity, std::int32_t bars, std::int32_t rows);

}  // namespace pendrel
