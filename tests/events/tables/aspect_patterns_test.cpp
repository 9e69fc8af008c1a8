#include "events/tables/aspect_patterns.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include <gtest/gtest.h>

namespace pendrel {
namespace {

// The symmetric flag says the configuration is its own mirror image: its
// points at -angle are the same points. A wrong flag would make the pattern
// search skip an orientation it needs, or test one twice.
TEST(AspectPatterns, SymmetricFlagMatchesTheMirrorImage) {
  for (int n = 1; n <= kAspectPatternCount; ++n) {
    const TAspectPattern* p = AspectPatternByNumber(n);
    ASSERT_NE(p, nullptr);
    SCOPED_TRACE(std::string(p->Name));
    ASSERT_GE(p->PointCount, 2);
    ASSERT_LE(p->PointCount, kAspectPatternMaxPoints);
    std::set<long> points, mirrored;
    for (int k = 0; k < kAspectPatternMaxPoints; ++k) {
      const double a = p->Angles[static_cast<std::size_t>(k)];
      if (k >= p->PointCount) {
        EXPECT_EQ(a, 0);
        continue;
      }
      EXPECT_GT(a, 0);
      EXPECT_LT(a, 360);
      if (k > 0) {
        EXPECT_GT(a, p->Angles[static_cast<std::size_t>(k - 1)]);
      }
      points.insert(std::lround(a));
      mirrored.insert(std::lround(360 - a));
    }
    EXPECT_EQ(p->Symmetric == 1, points == mirrored);
  }
}

TEST(AspectPatterns, NumbersOutsideTheTableFindNothing) {
  for (int n : {-1, 0, 11, 255}) EXPECT_EQ(AspectPatternByNumber(n), nullptr) << n;
  EXPECT_EQ(AspectPatternByNumber(1), &AspectPatterns()[0]);
  EXPECT_EQ(AspectPatternByNumber(10)->Name, "GRAND SEXTILE");
  EXPECT_EQ(AspectPatternByNumber(6)->Name, "THE FINGER OF GOD");
  EXPECT_EQ(AspectPatternByNumber(6)->DisplayName, "Finger of God");
}

}  // namespace
}  // namespace pendrel
