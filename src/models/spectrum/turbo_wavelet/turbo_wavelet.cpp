/*
 * Analyses the closes up to a centre bar with sine and cosine wavelets and rebuilds a curve from
 * the result, one period at a time. For each period a first pass sums wavelet times close over the
 * bars up to the centre, and a second pass adds both wavelets, scaled by those two sums, onto the
 * curve on either side of it. The list overload only copies the closes out of the history, runs
 * the span overload on them and stores the values.
 */
#include "models/spectrum/turbo_wavelet/turbo_wavelet.h"

#include <algorithm>
#include <cmath>

#include "astro_kernel/cycles/wave_forms.h"
#include "foundation/lists/typed_lists.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "price/history/price_history.h"

namespace pendrel {

namespace {
constexpr int kSineWavelet = 0;
constexpr int kCosineWavelet = 1;
}  // namespace

std::vector<double> TurboWaveletPeriods(const TTurboWaveletSettings& s) {
  std::vector<double> periods;
  const std::int32_t n = std::max<std::int32_t>(1, s.Periods);
  periods.reserve(static_cast<std::size_t>(n));
  // Item k = 1 is the shortest period and k = n the longest. With 7, 50 and 5 each period is about
  // 1.635 times the one before: 7, 11.4, 18.7, 30.6, 50.
  for (std::int32_t k = 1; k <= n; ++k)
    periods.push_back(GeometricInterpolate(s.MinCycle, s.MaxCycle, 1, n, k));
  return periods;
}

void TurboWaveletProjection(std::span<const double> closes, std::int32_t axis_count,
                            const TTurboWaveletSettings& settings, std::int32_t centre,
                            std::int32_t first, std::int32_t last, std::vector<double>& curve) {
  curve.assign(static_cast<std::size_t>(std::max<std::int32_t>(0, axis_count)), kMissing);
  const auto bars = static_cast<std::int32_t>(closes.size()) - 1;
  // The curve is already sized and wholly missing here. The test also keeps the clamps below
  // valid, as their upper bounds must not fall under 1.
  if (bars < 1 || axis_count < 2) return;
  const std::int32_t c = std::clamp(centre, 1, bars);
  first = std::clamp(first, 1, axis_count - 1);
  last = std::clamp(last, 1, axis_count - 1);
  if (first > last) return;
  const double alpha = settings.Alpha;
  const double beta = settings.Beta;
  // Entries of first .. last that no wavelet reaches yet become 0 on the
  // first pass; after it every entry there holds a number.
  bool filled = false;
  for (const double period : TurboWaveletPeriods(settings)) {
    double from = 0, to = 0;
    WaveletSupport(c, period, beta, alpha, from, to);
    const auto low = std::max<std::int64_t>(1, std::llround(from));
    // The sums stop at the centre, so no close after it influences the curve, even where the
    // history holds later bars.
    const auto high = std::min<std::int64_t>(c, std::llround(to));
    double sa = 0, sb = 0;
    for (std::int64_t k = low; k <= high; ++k) {
      const double close = closes[static_cast<std::size_t>(k)];
      // The negated comparison skips a NaN close as well as an empty one; a single NaN would spoil
      // both sums.
      if (!(close < kMissing)) continue;
      const auto x = static_cast<double>(k);
      sa += WaveletValue(kSineWavelet, c, x, period, beta, alpha) * close;
      sb += WaveletValue(kCosineWavelet, c, x, period, beta, alpha) * close;
    }
    // Beyond the support both wavelets are 0: only the entries inside it
    // change, the others become 0 once.
    std::int64_t inside_from =
        std::max<std::int64_t>(first, static_cast<std::int64_t>(std::floor(from)));
    std::int64_t inside_to = std::min<std::int64_t>(last, static_cast<std::int64_t>(std::ceil(to)));
    if (!filled) {
      for (std::int32_t i = first; i <= last; ++i) curve[static_cast<std::size_t>(i)] = 0;
      filled = true;
    }
    for (std::int64_t i = inside_from; i <= inside_to; ++i) {
      const auto x = static_cast<double>(i);
      curve[static_cast<std::size_t>(i)] +=
          WaveletValue(kSineWavelet, c, x, period, beta, alpha) * sa +
          WaveletValue(kCosineWavelet, c, x, period, beta, alpha) * sb;
    }
  }
}

void TurboWaveletProjection(const TTime_Set& history, const TTurboWaveletSettings& settings,
                            std::int32_t centre, std::int32_t first, std::int32_t last,
                            TQoraDoubleList& curve) {
  const std::int32_t bars = history.BarCount();
  std::vector<double> closes(static_cast<std::size_t>(bars) + 1, kMissing);
  for (std::int32_t k = 1; k <= bars; ++k)
    closes[static_cast<std::size_t>(k)] = history.Bar(k)->Fields[kClose];
  std::vector<double> values;
  // The curve follows the time axis, not the bar count, so an axis longer than the history carries
  // it past the last bar.
  TurboWaveletProjection(closes, history.TimeAxis.Count(), settings, centre, first, last, values);
  curve.AssignValues(values);
}

}  // namespace pendrel
