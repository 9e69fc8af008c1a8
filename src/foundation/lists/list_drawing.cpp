/*
 * Counts values into bins and draws counts as a connected line. Both DrawCountCurve overloads pass
 * through one template, so integer and double counts follow the same scaling and the same early
 * exits.
 */
#include "foundation/lists/list_drawing.h"

#include <algorithm>

#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "platform/canvas.h"

namespace pendrel {
namespace {

template <typename T>
void CountCurve(platform::TCanvas* canvas, const TRect& r, std::span<const T> counts,
                std::int32_t n) {
  if (!canvas || n < 1) return;
  // Only counts that exist are read, while x is still scaled by n: with n 10 and 4 counts the
  // curve ends at index 3 of 0..9, a third of the way across.
  const auto used = std::min<std::size_t>(static_cast<std::size_t>(n), counts.size());
  if (used == 0) return;
  const T peak =
      *std::max_element(counts.begin(), counts.begin() + static_cast<std::ptrdiff_t>(used));
  // The negated test also stops on a NaN peak.
  if (!(peak > 0)) return;
  const auto x = [&](std::size_t k) {
    return ValueToPixel(r.Left, r.Right, 0, n - 1, static_cast<double>(k));
  };
  const auto y = [&](T c) {
    return ValueToPixel(r.Bottom, r.Top, 0, static_cast<double>(peak), static_cast<double>(c));
  };
  // A single count gives no segment.
  for (std::size_t k = 0; k + 1 < used; ++k) {
    canvas->MoveTo(x(k), y(counts[k]));
    canvas->LineTo(x(k + 1), y(counts[k + 1]));
  }
}

}  // namespace

std::vector<std::int32_t> HistogramOfValues(std::span<const double> values, std::int32_t bins,
                                            double lo, double hi) {
  // The max keeps a negative bins from turning into a huge size.
  std::vector<std::int32_t> counts(static_cast<std::size_t>(std::max(bins, 0)) + 1, 0);
  if (bins < 1) return counts;
  for (const double v : values) {
    if (v == kMissing || v < lo || v > hi) continue;
    const std::int32_t bin = ValueToPixel(0, bins - 1, lo, hi, v);
    // Keeps the index inside the counts whatever the mapping returns.
    if (bin >= 0 && bin < bins) ++counts[static_cast<std::size_t>(bin)];
  }
  return counts;
}

void DrawCountCurve(platform::TCanvas* canvas, const TRect& r, std::span<const std::int32_t> counts,
                    std::int32_t n) {
  CountCurve(canvas, r, counts, n);
}

void DrawCountCurve(platform::TCanvas* canvas, const TRect& r, std::span<const double> counts,
                    std::int32_t n) {
  CountCurve(canvas, r, counts, n);
}

}  // namespace pendrel
