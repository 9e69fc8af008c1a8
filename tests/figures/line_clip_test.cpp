#include "figures/line_clip.h"

#include <gtest/gtest.h>

namespace pendrel {
namespace {

TEST(ClipSegmentToRect, Cases) {
  const TRect rect{0, 0, 100, 50};
  struct Case {
    std::int64_t x1, y1, x2, y2;
    bool inside;
    std::int64_t cx1, cy1, cx2, cy2;
  } cases[] = {
      {10, 10, 20, 20, true, 10, 10, 20, 20},               // wholly inside: unchanged
      {-50, 20, 200, 20, true, 0, 20, 100, 20},             // horizontal across: edge to edge
      {-50, 10, -10, 40, false, -50, 10, -10, 40},          // left of the rectangle
      {50, -100, 50, 100, true, 50, 0, 50, 50},             // vertical across
      {-50000, -25000, 50000, 25000, true, 0, 0, 100, 50},  // far diagonal
      {0, 0, 100, 50, true, 0, 0, 100, 50},                 // on the corners
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2);
    std::int64_t x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
    EXPECT_EQ(ClipSegmentToRect(rect, x1, y1, x2, y2), c.inside);
    EXPECT_EQ(x1, c.cx1);
    EXPECT_EQ(y1, c.cy1);
    EXPECT_EQ(x2, c.cx2);
    EXPECT_EQ(y2, c.cy2);
  }
  // A rectangle given with its sides swapped clips the same.
  std::int64_t x1 = -50, y1 = 20, x2 = 200, y2 = 20;
  EXPECT_TRUE(ClipSegmentToRect(TRect{100, 50, 0, 0}, x1, y1, x2, y2));
  EXPECT_EQ(x1, 0);
  EXPECT_EQ(x2, 100);
}

}  // namespace
}  // namespace pendrel
