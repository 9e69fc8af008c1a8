#pragma once
// A coarse coast outline of the world, drawn on the eclipse map when no map
// picture can be read: Natural Earth's 1:110m land (public domain), kept in
// the source as rings of points in 0.01 degree (world_outline.inc, made by
// tools/world_outline/make_world_outline.py).
#include <cstdint>
#include <span>
#include <vector>

namespace pendrel {

struct TOutlinePoint {
  std::int16_t Lon;  // 0.01 degree, east positive
  std::int16_t Lat;  // 0.01 degree, north positive
};

// Every ring, closed (its last point equals its first).
const std::vector<std::span<const TOutlinePoint>>& WorldOutlineRings();

}  // namespace pendrel
