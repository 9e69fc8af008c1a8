/*
 * Calculations behind the views of a trained net: spectrum amplitudes and curve, axis units, pixel
 * and per cent conversions, and a table of reconstructed values. The functions share no state and
 * mostly stand alone; a drag is turned into a zoom range through ValueAtPixel.
 */
#include "models/neural/backtest/net_inspection.h"

#include <algorithm>
#include <cmath>

#include "foundation/lists/typed_lists.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/number_text.h"
#include "models/neural/engine/model_request.h"

namespace pendrel {

void TNonLinSpectrInfo::CalcRMS() {
  const std::int32_t n = Values.Count();
  // Without values the amplitude keeps what it held before.
  if (n == 0) return;
  double sum = 0;
  for (std::int32_t i = 0; i < n; ++i) sum += Values.Get(i).Value * Values.Get(i).Value;
  // Values 3 and 4 give the root of 25 / 2, about 3.54.
  Amplitude = std::sqrt(sum / n);
}

void BuildSpectrumCurve(const TNonLinSpectrRecords& records, std::int32_t smooth,
                        TQoraDoubleAndDoubleList& curve) {
  curve.Clear();
  TQoraDoubleList amplitudes;
  for (const auto& record : records) amplitudes.Add(record->Amplitude);
  // Method 3: `smooth` rounds of the three-point mean, the two ends kept.
  amplitudes.Smooth(smooth, 3);
  for (std::size_t i = 0; i < records.size(); ++i)
    curve.Add(records[i]->Period, amplitudes.Get(static_cast<std::int32_t>(i)), 0);
}

TPeriodAxisUnits PeriodAxisUnits(double min_days, double max_days) {
  // The span decides and not the longest period, so a narrow zoom among long periods is still
  // shown in days.
  if (max_days - min_days > 1.5 * kSpectrumYearDays)
    return {min_days / kSpectrumYearDays, max_days / kSpectrumYearDays, "y"};
  return {min_days, max_days, "d"};
}

TRect PercentRect(const TRect& r, double left, double right, double top, double bottom) {
  const double w = r.Right - r.Left;
  const double h = r.Bottom - r.Top;
  const auto at = [](std::int32_t origin, double size, double percent) {
    // In the default rounding mode halves go to the even number: 25 per cent of a width of 50 is
    // 12.5 and becomes 12.
    return origin + static_cast<std::int32_t>(std::nearbyint(size * percent / 100.0));
  };
  return {at(r.Left, w, left), at(r.Top, h, top), at(r.Left, w, right), at(r.Top, h, bottom)};
}

double ValueAtPixel(std::int32_t left, std::int32_t right, double min, double max, std::int32_t x) {
  // A zero width would divide by zero.
  if (right == left) return min;
  // For pixels 100..300 over 0..10, pixel 150 gives 2.5. Pixels outside the edges extrapolate.
  return min + (max - min) * static_cast<double>(x - left) / static_cast<double>(right - left);
}

std::optional<std::pair<double, double>> ZoomRangeOfDrag(std::int32_t left, std::int32_t right,
                                                         double min, double max, std::int32_t x1,
                                                         std::int32_t x2) {
  if (x1 == x2) return std::nullopt;
  const double a = ValueAtPixel(left, right, min, max, x1);
  const double b = ValueAtPixel(left, right, min, max, x2);
  // Sorted so that dragging leftwards gives the same range.
  return std::make_pair(std::min(a, b), std::max(a, b));
}

double NormalisedToPercent(double p0, double p1, double y) {
  return p0 + (p1 - p0) * y;
}

std::optional<double> ZeroPercentLevel(double p0, double p1) {
  // Zero must lie strictly between the ends; written as a negation so that NaN is refused too.
  if (!(p0 * p1 < 0)) return std::nullopt;
  // Solves NormalisedToPercent for 0: ends -20 and 60 give 20 / 80 = 0.25.
  return -p0 / (p1 - p0);
}

std::vector<std::string> ReconstructionLines(const TRPO_Reconstr& record) {
  std::vector<std::string> lines;
  for (int i = 0; i <= 10; ++i) {
    const double x = i / 10.0;
    lines.push_back("NN: " + FloatToAdaptive(false, x) +
                    " RPO reconstruction: " + FloatToAdaptive(false, record.Reconstruct(x)));
  }
  return lines;
}

std::optional<std::pair<double, double>> CommonScale(std::span<const double> a,
                                                     std::span<const double> b) {
  double low = 0, high = 0;
  bool any = false;
  const auto take = [&](double v) {
    if (IsMissing(v)) return;
    low = any ? std::min(low, v) : v;
    high = any ? std::max(high, v) : v;
    any = true;
  };
  for (std::size_t i = 0; i < a.size(); ++i) {
    take(a[i]);
    // Values of b beyond the length of a don't affect the scale.
    if (i < b.size()) take(b[i]);
  }
  if (!any) return std::nullopt;
  return std::make_pair(low, high);
}

}  // namespace pendrel
