#include "models/composite/view_range.h"

#include <algorithm>
#include <cmath>

namespace pendrel {

bool StepViewRange(TViewStep step, std::int32_t& first, std::int32_t& last, std::int32_t low,
                   std::int32_t high, std::int32_t zoom_out_width) {
  const std::int32_t w = last - first;
  // The step in points, ties to even.
  const auto part = [w](double share) {
    return static_cast<std::int32_t>(std::nearbyint(share * w));
  };
  std::int32_t f = first, t = last;
  switch (step) {
    case kViewShowAll:
      f = low;
      t = high;
      break;
    case kViewZoomOut:
      if (w < zoom_out_width) return false;
      f = std::max(std::min(first - part(0.065), first - 1), low);
      t = std::min(std::max(last + part(0.065), last + 1), high);
      break;
    case kViewZoomIn:
      if (w < 5) return false;
      f = std::max(first + part(0.06), low);
      t = std::min(last - part(0.06), high);
      break;
    case kViewShiftLater:
      if (w < 5) return false;
      f = std::max(std::max(first + part(0.06), first + 1), low);
      t = std::min(std::max(last + part(0.06), last + 1), high);
      break;
    case kViewShiftEarlier:
      if (w < 5) return false;
      f = std::max(std::min(first - part(0.06), first - 1), low);
      t = std::min(std::min(last - part(0.06), last - 1), high);
      break;
  }
  const bool changed = f != first || t != last;
  first = f;
  last = t;
  return changed;
}

}  // namespace pendrel
