#pragma once
// A point and a rectangle in pixels, as signed 32-bit co-ordinates; a
// rectangle's right and bottom are the edges past the last pixel, as the
// drawing routines take them.
#include <cstdint>

namespace pendrel {

struct TPoint {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  bool operator==(const TPoint&) const = default;
};

struct TRect {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;
  bool operator==(const TRect&) const = default;
};

}  // namespace pendrel
