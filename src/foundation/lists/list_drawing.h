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
class TQoraDoubleList;

// bins + 1 counts (the last always 0) of the non-empty values that lie in
// [lo, hi], the last value among them, value v in bin
// ValueToPixel(0, bins - 1, lo, hi, v). Nothing is counted for bins < 1.
std::vector<std::int32_t> HistogramOfValues(std::span<const double> values, std::int32_t bins,
                                            double lo, double hi);
// A curve through counts[0..n-1]: index k at x over r.Left..r.Right, count
// over r.Bottom (0) to r.Top (the largest count); nothing when the largest
// count is not above 0 or canvas is null.
void DrawCountCurve(platform::TCanvas* canvas, const TRect& r, std::span<const std::int32_t> counts,
                    std::int32_t n);
void DrawCountCurve(platform::TCanvas* canvas, const TRect& r, std::span<const double> counts,
                    std::int32_t n);

// A bar chart of list[first..last] (clamped to the list) over r: the values
// scaled from their least (at r.Bottom) to their greatest (at r.Top), each
// present value a bar in `fill` from the base level to the value with a
// mark in `marks` across its end, the base level a line in `frame`. The
// base level is 0 when the least and the greatest value have opposite
// signs or one of them is 0, else the least value. Nothing is drawn when
// the least value equals the greatest.
void DrawScaleAndMarks(const TQoraDoubleList& list, platform::TCanvas& canvas, const TRect& r,
                       std::int32_t first, std::int32_t last, std::uint32_t frame,
                       std::uint32_t marks, std::uint32_t fill);

}  // namespace pendrel
