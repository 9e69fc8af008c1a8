#pragma once
// The counting and the count curve that the histograms of the double and the
// compact real lists share.
#include <cstdint>
#include <span>
#include <vector>

#include "foundation/math/rect.h"

namespace pendrel {

namespace platform {
class TCanvas;
}

// bins + 1 counts (the last always 0) of the non-empty values of
// values[0..size-2] (the last value is not counted) that lie in [lo, hi],
// value v in bin ValueToPixel(0, bins - 1, lo, hi, v). Nothing is counted
// for bins < 1.
std::vector<std::int32_t> HistogramOfValues(std::span<const double> values, std::int32_t bins,
                                            double lo, double hi);
// A curve through counts[0..n-1]: index k at x over r.Left..r.Right, count
// over r.Bottom (0) to r.Top (the largest count); nothing when the largest
// count is not above 0 or canvas is null.
void DrawCountCurve(platform::TCanvas* canvas, const TRect& r, std::span<const std::int32_t> counts,
                    std::int32_t n);
void DrawCountCurve(platform::TCanvas* canvas, const TRect& r, std::span<const double> counts,
                    std::int32_t n);

}  // namespace pendrel
