#pragma once
// A rectangle as four signed 32-bit co-ordinates; right and bottom are the
// edges past the last pixel, as the drawing routines take them.
#include <cstdint>

namespace pendrel {

struct TRect {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;
  bool operator==(const TRect&) const = default;
};

}  // namespace pendrel
