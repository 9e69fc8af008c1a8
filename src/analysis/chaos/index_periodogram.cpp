#include "analysis/chaos/index_periodogram.h"

#include <cmath>
#include <numbers>

#include "analysis/chaos/hurst.h"
#include "foundation/math/angle_math.h"
#include "price/series/temp_array.h"

namespace pendrel {

namespace {
constexpr double kNone = 1e10;
constexpr double kDayInCenturies = 1.0 / 36525;

// x modulo 360 in [0, 360), inline for the inner loop of the sums. The
// remainder x - 360q is exact (360q is a whole number of degrees next to
// x), and the quotient's rounding is mended by one step either way, so it
// is FloatMod(360, x) for every finite x >= 0 without its calls, trunc and
// fmod.
double ReducedDegrees(double x) {
  double r = x - 360 * std::floor(x * (1.0 / 360));
  if (r < 0)
    r += 360;
  else if (r >= 360)
    r -= 360;
  return r;
}
}  // namespace

void ComputeIndexPeriodogram(const TTempArray& series, const TTempArray& moments,
                             double min_period_days, double max_period_days,
                             TQoraDoubleList& periodogram, const TPeriodogramProgress& progress) {
  periodogram.Clear();
  const std::int32_t bars = std::min(series.Count(), moments.Count());
  constexpr int last = kIndexPeriodogramCount - 1;
  for (int k = 0; k < kIndexPeriodogramCount; ++k) {
    const double period =
        LogPeriodAtPixel(0, last, min_period_days, max_period_days, k) * kDayInCenturies;
    double s = 0, c = 0;
    if (period > 0 && std::isfinite(period)) {
      for (std::int32_t i = 1; i <= bars; ++i) {
        const double v = series[i];
        if (v == kNone) continue;
        const double phase = ReducedDegrees(360 * moments[i] / period) * std::numbers::pi / 180;
        s += v * std::sin(phase);
        c += v * std::cos(phase);
      }
    }
    periodogram.Add(std::sqrt(s * s + c * c));
    if (progress) progress(50 + static_cast<int>(std::nearbyint(50.0 * k / last)));
  }
  periodogram.Smooth(5, 3);
}

double PeriodToPixel(int left, int right, double period, double min, double max) {
  const double t = std::log(period / min) / std::log(max / min);
  return ValueToPixel(left, right, 0, 1, t);
}

}  // namespace pendrel
