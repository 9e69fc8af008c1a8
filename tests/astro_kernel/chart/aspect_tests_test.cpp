#include "astro_kernel/chart/aspect_tests.h"

#include <gtest/gtest.h>

#include "astro_kernel/chart/orb_settings.h"
#include "foundation/chart/aspect_table.h"
#include "foundation/math/missing_value.h"
#include "program_state.h"

namespace pendrel {
namespace {

// The built-in aspect table and the built-in declination orb.
class AspectTestsTest : public test::ProgramStateTest {
 protected:
  void SetUp() override {
    Orbs().ParallelOrb = 1.0 / 6.0;
    AspectTable().InUse = kBuiltInAspectCount;
  }
};

TEST_F(AspectTestsTest, SingleAspects) {
  const struct {
    double angle, orb, a, b;
    bool holds, holds_given_orb;
  } kCases[] = {
      {60, 2, 10, 68, false, false},  // the deviation, exactly 2, equals the orb
      {60, 2, 10, 68.1, true, true},
      {60, 2, 68.1, 10, true, true},   // the order does not matter
      {0, 1, 359.5, 0.2, true, true},  // conjunction across 0
      {180, 1, 359.5, 179.8, true, true},
      {1000, 5, 10, 170.5, true, true},  // antiscion: fixed 1 degree orb
      {1000, 5, 10, 172, false, true},
      {2000, 1, 10, 350.5, true, true},
      {2000, 1, 10, 348, false, false},
      {3000, 10, 12.0, 12.1, true, true},  // parallels: the declination orb
      {3000, 10, 12.0, 12.2, false, false},
      {3000, 0, 12.0, 12.1, true, true},
      {4000, 10, 12.0, -12.1, true, true},
      {4000, 10, 12.0, 12.1, false, false},
      {700, 360, 10, 10, false, false},  // not an aspect code
      {60, 2, kMissing, 70, false, false},
      {60, 2, 10, kMissing, false, false},
      {3000, 2, kMissing, kMissing, false, false},
      {60, 2, 3e9, 70, false, false},                 // too large to reduce
      {0, 1, 2100000008, -2100000008, false, false},  // each reduces, the difference does not
      {1000, 1, -2147483600, 4, false, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message()
                 << "angle " << c.angle << " orb " << c.orb << " " << c.a << ", " << c.b);
    EXPECT_EQ(AspectHolds(c.angle, c.orb, c.a, c.b), c.holds);
    EXPECT_EQ(AspectHoldsGivenOrb(c.angle, c.orb, c.a, c.b), c.holds_given_orb);
  }
}

TEST_F(AspectTestsTest, ParallelsFollowTheDeclinationOrbSetting) {
  Orbs().ParallelOrb = 0.5;
  EXPECT_TRUE(AspectHolds(3000, 0.01, 12.0, 12.4));
  EXPECT_TRUE(AspectHolds(4000, 0.01, 12.0, -12.4));
  EXPECT_FALSE(AspectHolds(3000, 10, 12.0, 12.6));
}

TEST_F(AspectTestsTest, AspectSets) {
  const AspectSet parallel_only{kAspectParallel};
  EXPECT_TRUE(AnyAspectOfSet(parallel_only, 0, 12.0, 12.1));
  EXPECT_EQ(FirstAspectOfSet(parallel_only, 0, 12.0, 12.1), 0);

  const AspectSet sextile_and_semisextile{2, 6};
  EXPECT_EQ(FirstAspectOfSet(sextile_and_semisextile, 20, 45, 0), 2);  // both hold: the lowest wins
  EXPECT_EQ(FirstAspectOfSet(sextile_and_semisextile, 5, 32, 0), 6);
  EXPECT_TRUE(AnyAspectOfSet(sextile_and_semisextile, 5, 32, 0));

  // The antiscion takes the caller's orb in the first-aspect search only.
  const AspectSet antiscion{kAspectAntiscion};
  EXPECT_EQ(FirstAspectOfSet(antiscion, 5, 10, 172), kAspectAntiscion);
  EXPECT_FALSE(AnyAspectOfSet(antiscion, 5, 10, 172));

  EXPECT_FALSE(AnyAspectOfSet(AspectSet{}, 360, 10, 10));
  EXPECT_EQ(FirstAspectOfSet(AspectSet{}, 360, 10, 10), 0);
  // Bit 0 is never looked at.
  EXPECT_FALSE(AnyAspectOfSet(AspectSet{0}, 360, 10, 10));
}

TEST_F(AspectTestsTest, OnlyEntriesInUseAreWalked) {
  const AspectSet last_builtin{24};  // 22.5 degrees
  EXPECT_TRUE(AnyAspectOfSet(last_builtin, 1, 22.5, 0));
  AspectTable().InUse = 23;
  EXPECT_FALSE(AnyAspectOfSet(last_builtin, 1, 22.5, 0));
  EXPECT_EQ(FirstAspectOfSet(last_builtin, 1, 22.5, 0), 0);
  AspectTable().InUse = 0;
  EXPECT_FALSE(AnyAspectOfSet(AspectSet{1}, 1, 0, 0));
  // A count beyond the table stops at its last entry.
  AspectTable().InUse = 255;
  EXPECT_TRUE(AnyAspectOfSet(last_builtin, 1, 22.5, 0));
}

}  // namespace
}  // namespace pendrel
