#pragma once
// The view buttons of the composite windows' curve panels: a shown range
// first..last of points (or spectrum indexes) within low..high, moved by
// steps of about 6 % of its width.
#include <cstdint>

namespace pendrel {

enum TViewStep : std::int32_t {
  kViewShowAll = 0,
  kViewZoomOut,
  kViewZoomIn,
  kViewShiftLater,
  kViewShiftEarlier,
};

// Applies one step to first..last. Zooming out needs a width of at least
// `zoom_out_width` and widens by at least one point each side; the other
// steps need a width of 5 and, like every step, stay within low..high, so
// a shift against an end narrows the view. Returns whether the view
// changed.
// The range one step gives, within low..high, before any width rule: the
// zoom out and the shifts move each end by at least one point.
void ProposeViewStep(TViewStep step, std::int32_t first, std::int32_t last, std::int32_t low,
                     std::int32_t high, std::int32_t& new_first, std::int32_t& new_last);

bool StepViewRange(TViewStep step, std::int32_t& first, std::int32_t& last, std::int32_t low,
                   std::int32_t high, std::int32_t zoom_out_width);

}  // namespace pendrel
