#pragma once
// Cutting a figure's line to the chart rectangle before it reaches the
// canvas; the ends may lie far outside (rays prolonged 500 times their
// length), so they are 64-bit.
#include <cstdint>

#include "foundation/math/rect.h"

namespace pendrel {

// Moves the ends onto the rectangle's edges where the segment crosses them;
// true when both ends then lie inside, edges included. The ends are written
// back rounded whatever the result.
bool ClipSegmentToRect(const TRect& clip, std::int64_t& x1, std::int64_t& y1, std::int64_t& x2,
                       std::int64_t& y2);
// The same in doubles, for ends that may lie beyond any integer range; the
// ends are written back unrounded.
bool ClipSegmentToRect(const TRect& clip, double& x1, double& y1, double& x2, double& y2);

}  // namespace pendrel
