/*
 * Cuts a segment to a rectangle by moving its ends onto the edge lines it crosses, left and right
 * first, then top and bottom. Each cut works on the ends left by the one before. A final test
 * tells whether both ends landed inside; a segment that misses may still come back with moved
 * ends.
 */
#include "figures/line_clip.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace pendrel {

bool ClipSegmentToRect(const TRect& clip, double& ax, double& ay, double& bx, double& by) {
  const double left = std::min(clip.Left, clip.Right), right = std::max(clip.Left, clip.Right);
  const double top = std::min(clip.Top, clip.Bottom), bottom = std::max(clip.Top, clip.Bottom);
  // Moves the end on the outer side of the line x = edge (or y = edge) onto
  // it, when the segment strictly crosses that line.
  auto cut_x = [&](double edge, bool move_smaller) {
    // Opposite signs also mean bx differs from ax, so the division below cannot be by zero. With
    // edges 0 and 100, (-50,0)-(150,100) becomes (0,25)-(150,100), then (0,25)-(100,75).
    if ((ax - edge) * (bx - edge) >= 0) return;
    const double y = ay + (by - ay) * (edge - ax) / (bx - ax);
    const bool a_moves = move_smaller ? ax < bx : ax > bx;
    if (a_moves) {
      ax = edge;
      ay = y;
    } else {
      bx = edge;
      by = y;
    }
  };
  auto cut_y = [&](double edge, bool move_smaller) {
    if ((ay - edge) * (by - edge) >= 0) return;
    const double x = ax + (bx - ax) * (edge - ay) / (by - ay);
    const bool a_moves = move_smaller ? ay < by : ay > by;
    if (a_moves) {
      ay = edge;
      ax = x;
    } else {
      by = edge;
      bx = x;
    }
  };
  cut_x(left, true);
  cut_x(right, false);
  cut_y(top, true);
  cut_y(bottom, false);
  auto inside = [&](double x, double y) {
    return (x - left) * (x - right) <= 0 && (y - top) * (y - bottom) <= 0;
  };
  // Needed because a segment passing beside the rectangle crosses edge lines too.
  return inside(ax, ay) && inside(bx, by);
}

bool ClipSegmentToRect(const TRect& clip, std::int64_t& x1, std::int64_t& y1, std::int64_t& x2,
                       std::int64_t& y2) {
  double ax = static_cast<double>(x1), ay = static_cast<double>(y1);
  double bx = static_cast<double>(x2), by = static_cast<double>(y2);
  const bool result = ClipSegmentToRect(clip, ax, ay, bx, by);
  x1 = std::llround(ax);
  y1 = std::llround(ay);
  x2 = std::llround(bx);
  y2 = std::llround(by);
  return result;
}

}  // namespace pendrel
