#include "astro_events/per_bar/weight_arrays.h"

#include <algorithm>

#include "foundation/math/missing_value.h"

namespace pendrel {

void TEventsWeightArray::SetSize(std::int32_t bars) {
  Clear();
  const std::size_t n = static_cast<std::size_t>(std::max(bars, 0)) + 2;
  Values.assign(n, 0.0f);
  Texts.assign(n, std::string());
}

void TEventsWeightArray::Clear() {
  Names.Clear();
  Values.clear();
  Values.shrink_to_fit();
  Texts.clear();
  Texts.shrink_to_fit();
}

std::int32_t TEventsWeightArray::Bars() const {
  return Values.size() < 2 ? 0 : static_cast<std::int32_t>(Values.size() - 2);
}

void TEventsWeightArray::ComputeRange() {
  double lo = 1e42, hi = -1e42;
  const std::int32_t n = Bars();
  for (std::int32_t b = 1; b <= n; ++b) {
    const double v = Values[static_cast<std::size_t>(b)];
    // A missing bar says nothing of the curve's scale.
    if (IsMissing(v)) continue;
    hi = std::max(hi, v);
    lo = std::min(lo, v);
  }
  // Each end moves to 0 on its own, so a curve without values gets 0..0
  // here and 0..1 below.
  if (hi < 0) hi = 0;
  if (lo > 0) lo = 0;
  if (lo == 0 && hi == 0) hi = 1.0;
  Minimum = lo;
  Maximum = hi;
}

void TEventsWeightArray::Invert() {
  const std::int32_t n = Bars();
  for (std::int32_t b = 1; b <= n; ++b) {
    float& v = Values[static_cast<std::size_t>(b)];
    if (!IsMissing(v)) v = -v;
  }
  ComputeRange();
}

std::int32_t EventColor(const TEventDef& event) {
  return event.C;
}

}  // namespace pendrel
