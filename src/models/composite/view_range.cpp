/*
 * Works out where one button step moves a shown range. ProposeViewStep computes both ends and cuts
 * them to low..high; StepViewRange first turns away ranges too narrow for the step, then stores
 * the proposed ends in place.
 */
#include "models/composite/view_range.h"

#include <algorithm>
#include <cmath>

namespace pendrel {

void ProposeViewStep(TViewStep step, std::int32_t first, std::int32_t last, std::int32_t low,
                     std::int32_t high, std::int32_t& new_first, std::int32_t& new_last) {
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
      f = std::min(first - part(0.065), first - 1);
      t = std::max(last + part(0.065), last + 1);
      break;
    case kViewZoomIn:
      // Zooming in has no floor of one point, unlike the other moves: a width of 100 loses 6 at
      // each end, but a width of 8 gives 0.48, which rounds to 0, so a range already within
      // low..high stays as it is and StepViewRange returns false.
      f = first + part(0.06);
      t = last - part(0.06);
      break;
    case kViewShiftLater:
      f = std::max(first + part(0.06), first + 1);
      t = std::max(last + part(0.06), last + 1);
      break;
    case kViewShiftEarlier:
      f = std::min(first - part(0.06), first - 1);
      t = std::min(last - part(0.06), last - 1);
      break;
  }
  new_first = std::max(f, low);
  new_last = std::min(t, high);
}

bool StepViewRange(TViewStep step, std::int32_t& first, std::int32_t& last, std::int32_t low,
                   std::int32_t high, std::int32_t zoom_out_width) {
  const std::int32_t w = last - first;
  if (step == kViewZoomOut && w < zoom_out_width) return false;
  if (step != kViewShowAll && step != kViewZoomOut && w < 5) return false;
  std::int32_t f = first, t = last;
  ProposeViewStep(step, first, last, low, high, f, t);
  const bool changed = f != first || t != last;
  first = f;
  last = t;
  return changed;
}

}  // namespace pendrel
