/*
 * Checks angle folding, arc tests, aspect lookups, interpolation and pixel mapping against results
 * worked out by hand. In most tests the calls run while the local case table is being filled; the
 * loop after it only compares, and SCOPED_TRACE names the row that failed. The aspect table is
 * program-wide state, so the test that changes it creates a test::SavedProgramState first.
 */
#include "foundation/math/angle_math.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "foundation/chart/aspect_table.h"
#include "foundation/math/missing_value.h"
#include "platform/text_codec.h"
#include "program_state.h"

namespace pendrel {
namespace {

// Negative whole numbers go one step further down: FloorInt(-2) is -3 and PositiveFrac(-2) is 1,
// so the two still add up to -2. FloatMod follows suit: a negative exact multiple folds to the
// full period (-720 gives 360), a positive one to 0. Results therefore lie in 0..360 with both
// ends possible.
TEST(AngleMath, FloorAndFolds) {
  struct Case {
    const char* name;
    double got;
    double want;
  } cases[] = {
      {"FloorInt(-2)", static_cast<double>(FloorInt(-2)), -3},
      {"FloorInt(2.7)", static_cast<double>(FloorInt(2.7)), 2},
      {"FloorInt(-0.5)", static_cast<double>(FloorInt(-0.5)), -1},
      {"PositiveFrac(-2)", PositiveFrac(-2), 1},
      {"PositiveFrac(-0.25)", PositiveFrac(-0.25), 0.75},
      {"FloatMod(360, -30)", FloatMod(360, -30), 330},
      {"FloatMod(360, -359.5)", FloatMod(360, -359.5), 0.5},
      {"FloatMod(360, -360)", FloatMod(360, -360), 360},
      {"FloatMod(360, -720)", FloatMod(360, -720), 360},
      {"FloatMod(360, -1)", FloatMod(360, -1), 359},
      {"FloatMod(360, 725.25)", FloatMod(360, 725.25), 5.25},
      {"FloatMod(360, 360)", FloatMod(360, 360), 0},
      {"FloatMod(24, -1.5)", FloatMod(24, -1.5), 22.5},
      {"FloatModPeriod(-1, 10)", FloatModPeriod(-1, 10), 9},
      {"ArcDistance(190)", ArcDistance(190), 170},
      {"ArcDistance(-360)", ArcDistance(-360), 0},
      {"ArcDifference(350, 10)", ArcDifference(350, 10), 20},
      {"ArcDifference(10, 350)", ArcDifference(10, 350), -20},
      {"ArcDifference(0, 180)", ArcDifference(0, 180), 180},
      {"ArcDifference(180, 0)", ArcDifference(180, 0), 180},
      {"ArcDifference(0, 360)", ArcDifference(0, 360), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.got, c.want, 1e-12);
  }
  // NaN needs its own check, because EXPECT_NEAR fails whenever either side is NaN.
  EXPECT_TRUE(std::isnan(FloatMod(360, std::nan(""))));
  // Floor and fraction must rebuild x. The tolerance is 1e-15 scaled by 1 + |x|, about 7.3e-13 for
  // -725.3, so it follows the rounding error of the value.
  for (double x : {-725.3, -1e-9, -3.0, 0.0, 4.5, 1e6 + 0.25}) {
    SCOPED_TRACE(x);
    EXPECT_NEAR(FloorInt(x) + PositiveFrac(x), x, 1e-9 * (1 + std::fabs(x)) * 1e-6);
  }
}

TEST(AngleMath, Arcs) {
  // The middle argument is the one tested. The shorter arc between the ends counts, here the 20
  // and 10 degrees through 0, in whichever order the ends come; 180 lies on the longer way round.
  // Both ends belong to the arc.
  EXPECT_TRUE(IsBetweenArc(350, 5, 20));
  EXPECT_TRUE(IsBetweenArc(20, 5, 350));
  EXPECT_FALSE(IsBetweenArc(350, 180, 20));
  EXPECT_TRUE(IsBetweenArc(10, 10, 40));
  EXPECT_TRUE(IsBetweenArc(10, 40, 40));
  EXPECT_FALSE(IsBetweenArc(10, 41, 40));
  EXPECT_TRUE(IsAheadWithinHalfCircle(10, 350));
  EXPECT_FALSE(IsAheadWithinHalfCircle(350, 10));
  // The ends may be given in descending order: 2 lies between 3 and 1.
  EXPECT_TRUE(IsBetweenLinear(3, 2, 1));
  EXPECT_FALSE(IsBetweenLinear(1, 3, 2));
  EXPECT_TRUE(RangesOverlap(0, 10, 5, 20));
  EXPECT_TRUE(RangesOverlap(0, 10, 2, 3));
  EXPECT_TRUE(RangesOverlap(2, 3, 0, 10));
  EXPECT_FALSE(RangesOverlap(0, 1, 2, 3));
  // Indexes run from 1 to the count, so one step back from 1 lands on 5. A step of 2 leaves the
  // index where it was.
  EXPECT_EQ(CycleIndex(1, 5, -1), 5);
  EXPECT_EQ(CycleIndex(5, 5, 1), 1);
  EXPECT_EQ(CycleIndex(3, 5, 1), 4);
  EXPECT_EQ(CycleIndex(3, 5, 2), 3);
}

// ArcTanFull takes y before x and returns radians from 0 up to, but not including, a full turn.
// With x = 0 the sign of y decides, and the origin counts as straight up, pi / 2.
TEST(AngleMath, ArcTangentAndSine) {
  const double pi = std::numbers::pi;
  struct Case {
    double y, x, want;
  } cases[] = {
      {0, 0, pi / 2}, {1, 0, pi / 2},      {-1, 0, 3 * pi / 2}, {0, 1, 0},
      {0, -1, pi},    {-1, -1, 1.25 * pi}, {-1, 1, 1.75 * pi},  {1, 1, 0.25 * pi},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.y) + "," + std::to_string(c.x));
    EXPECT_NEAR(ArcTanFull(c.y, c.x), c.want, 1e-15);
  }
  // Adding 2 * pi to an angle of -1e-300 rounds to exactly 2 * pi, so this input shows whether the
  // upper bound stays excluded.
  EXPECT_LT(ArcTanFull(-1e-300, 1), 2 * pi);
  EXPECT_EQ(ArcSinSafe(1), pi / 2);
  EXPECT_EQ(ArcSinSafe(-1), -pi / 2);
  EXPECT_NEAR(ArcSinSafe(0.5), pi / 6, 1e-15);
  EXPECT_NEAR(SinDeg(30), 0.5, 1e-15);
  EXPECT_NEAR(CosDeg(60), 0.5, 1e-15);
}

TEST(AngleMath, AspectTableAsBuiltIn) {
  const TAspectTable& table = AspectTable();
  EXPECT_EQ(table.InUse, 24);
  // Names are held as Windows-1251 bytes, so the UTF-8 literals are converted before comparing,
  // and size() counts one byte per character.
  EXPECT_EQ(table[1].Name, platform::Cp1251(u8"  0°"));
  EXPECT_EQ(table[14].Angle, 51.428571);
  EXPECT_EQ(table[19].Name, platform::Cp1251(u8"Антис"));
  EXPECT_EQ(table[20].Name.size(), 10u);
  EXPECT_EQ(table[22].Angle, 3000);
  EXPECT_EQ(table[24].Group, 3);
  EXPECT_EQ(table[24].Weight, 0.3);
  // Entries beyond InUse can still be read; they carry a bare degree sign and a zero angle.
  EXPECT_EQ(table[25].Name, platform::Cp1251(u8"  °"));
  EXPECT_EQ(table[84].Angle, 0);
}

// AspectPoint(entry, near, base) has two candidates, base + angle and base - angle, and returns
// the one closer to near. For the 90 degree entry and base 10 these are 100 and 280: near 300
// picks 280, and near 10, equally far from both, also gets 280.
TEST(AngleMath, AspectPoints) {
  struct Case {
    const char* name;
    double got;
    double want;
  } cases[] = {
      {"square ahead", AspectPoint(3, 100, 10), 100},
      {"square behind", AspectPoint(3, 300, 10), 280},
      {"conjunction", AspectPoint(1, 300, 10), 10},
      {"opposition", AspectPoint(5, 0, 270), 90},
      {"antiscion", AspectPoint(19, 0, 10), 170},
      {"contra-antiscion", AspectPoint(20, 0, 10), 350},
      {"tie gives base - angle", AspectPoint(3, 10, 10), 280},
      {"by angle 0", AspectPointByAngle(50, 20, 0), 20},
      {"by angle 180", AspectPointByAngle(50, 270, 180), 90},
      {"by angle 72", AspectPointByAngle(300, 10, 72), 298},
      {"sextile, a short of it", ArcValueByKind(2, 55, 0), 5},
      {"sextile, a past it", ArcValueByKind(2, 65, 0), -5},
      {"parallel", ArcValueByKind(22, 20, 19.5), 0.5},
      {"contra-parallel", ArcValueByKind(23, 20, -19.5), 0.5},
      {"orb by angle", OrbByAngle(65, 0, 60), -5},
      {"entry out of range", AspectPoint(85, 0, 10), kMissing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.got, c.want, 1e-12);
  }
  // The first argument is the largest deviation accepted: 51 is 0.43 from 51.428571, within 0.5,
  // so entry 14 matches. 255 means that nothing was found.
  EXPECT_EQ(FindAspectByAngle(1, 89.5), 3);
  EXPECT_EQ(FindAspectByAngle(0.5, 51), 14);
  EXPECT_EQ(FindAspectByAngle(0.1, 1000), 255);  // antiscion is skipped
  EXPECT_EQ(FindAspectByAngle(0.1, 200), 255);
  const test::SavedProgramState saved;
  // The search stops at InUse, so with 0 in use even angle 0 no longer finds entry 1.
  AspectTable().InUse = 0;
  EXPECT_EQ(FindAspectByAngle(1, 0), 255);
}

// Angles are interpolated along the shorter way: from 350 to 10 is +20, so 0.75 of it gives 365,
// folded to 5. The parabola unwraps its points likewise: 350, 0, 20 become -10, 0, 20, whose steps
// of 10 and 20 continue with 30 to reach 50.
TEST(AngleMath, Interpolation) {
  struct Case {
    const char* name;
    double got;
    double want;
  } cases[] = {
      {"linear", LinearInterpolate(10, 20, 0, 10, 2.5), 12.5},
      {"linear, equal x", LinearInterpolate(10, 20, 3, 3, 5), 10},
      {"geometric", GeometricInterpolate(1, 100, 0, 2, 1), 10},
      {"geometric y1 = 0", GeometricInterpolate(4, 0, 0, 2, 1), 4},
      {"parabola", ParabolaThrough3(0, 1, 4, 0, 1, 2, 3), 9},
      {"parabola, same x", ParabolaThrough3(0, 1, 4, 0, 1, 1, 3), kMissing},
      {"parabola, missing y", ParabolaThrough3(0, kMissing, 4, 0, 1, 2, 3), kMissing},
      {"vertex", ParabolaExtremum(0, 1, 1, 0, 2, 1), 1},
      {"vertex, shifted", ParabolaExtremum(10, 4, 12, 0, 14, 4), 12},
      {"angle across 0", InterpolateAngleLinear(350, 10, 0, 1, 0.75), 5},
      {"angle backwards", InterpolateAngleLinear(10, 350, 0, 1, 0.5), 0},
      {"angle against angle", InterpolateAngle2(350, 10, 100, 120, 105), 355},
      {"angle parabola", InterpolateAngleParabola(350, 0, 20, 0, 1, 2, 3), 50},
      {"angle parabola, no solution", InterpolateAngleParabola(350, 0, 20, 0, 1, 1, 3), 0},
      {"time of angle", InterpolateTimeOfAngle(0, 10, 350, 10, 0), 5},
      {"time of angle, no motion", InterpolateTimeOfAngle(3, 10, 20, 20, 0), 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.got, c.want, 1e-9);
  }
  // Starting values that no solution would give show that a singular system (the second equation
  // is twice the first) leaves both outputs untouched.
  double u = 7, v = 8;
  EXPECT_FALSE(Solve2x2(u, v, 1, 2, 3, 2, 4, 6));
  EXPECT_EQ(u, 7);
  EXPECT_EQ(v, 8);
  EXPECT_TRUE(Solve2x2(u, v, 1, 1, 3, 1, -1, 1));
  EXPECT_EQ(u, 2);
  EXPECT_EQ(v, 1);
}

TEST(AngleMath, ValueMapping) {
  EXPECT_EQ(ValueToPixel(0, 100, 5, 5, 7), 0);
  EXPECT_EQ(ValueToPixel(0, 100, 0, 10, 2.5), 25);
  EXPECT_EQ(ValueToPixel(0, 10, 0, 4, 1), 2);       // 2.5 rounds to even
  EXPECT_EQ(ValueToPixel(100, 0, 0, 10, 3), 70);    // pixels grow downwards
  EXPECT_EQ(ValueToPixel(0, 100, 0, 10, 20), 200);  // not clamped
  // The quotient overflows a double; the first pixel comes back, as it does for an empty value
  // range.
  EXPECT_EQ(ValueToPixel(7, 100, 0, 1e-300, 1e300), 7);
  EXPECT_EQ(BucketIndex(10, false, 0, 1, 0.55), 5);
  // The flag clamps the index to 0..9. Without it a value at the upper bound yields 10, one past
  // the last bucket.
  EXPECT_EQ(BucketIndex(10, true, 0, 1, 1.0), 9);
  EXPECT_EQ(BucketIndex(10, false, 0, 1, 1.0), 10);
  EXPECT_EQ(BucketIndex(10, true, 0, 1, -0.5), 0);
  EXPECT_EQ(BucketIndex(10, true, 1, 1, 0.5), 0);

  TRect r{};
  // The source window has its top at 100 and bottom at 0, so y is flipped: 80 maps to 20, while x
  // is scaled by 20.
  MapRect({0, 100, 10, 0}, {2, 80, 5, 20}, {0, 0, 200, 100}, r);
  EXPECT_EQ(r, (TRect{40, 20, 100, 80}));
  TRect flipped{10, 20, 0, 5};
  NormalizeRect(flipped);
  EXPECT_EQ(flipped, (TRect{0, 5, 10, 20}));
  EXPECT_TRUE(SameRect(flipped, TRect{0, 5, 10, 20}));
  EXPECT_FALSE(SameRect(flipped, TRect{0, 5, 10, 21}));

  TRect cell{};
  // Row 2, column 3, both counted from 1, in a grid of 4 columns and 2 rows: cells are 25 by 25,
  // so this one starts at (50, 25). The gap is taken off the right side only.
  GridCellRect({0, 0, 100, 50}, 4, 2, cell, 2, 3, 0.0, 0.1);
  EXPECT_EQ(cell, (TRect{50, 25, 73, 50}));  // 23 wide, gap 2

  // Channels are mixed separately, and 127.5 rounds up to 0x80. An empty range or a NaN value
  // gives white.
  EXPECT_EQ(ColorByValue(0x000000, 0xFFFFFF, 0, 10, 5), 0x808080u);
  EXPECT_EQ(ColorByValue(0x0000FF, 0xFF0000, 0, 10, 10), 0xFF0000u);
  EXPECT_EQ(ColorByValue(0x0000FF, 0xFF0000, 3, 3, 10), 0xFFFFFFu);
  EXPECT_EQ(ColorByValue(0x000000, 0x000010, 0, 1, 20), 0x000040u);  // low 8 bits of 320
  EXPECT_EQ(ColorByValue(0x000000, 0x000010, 0, 1, std::nan("")), 0xFFFFFFu);
}

TEST(AngleMath, FoldsOfValuesBeyondThe32BitRange) {
  // The remainder is exact however large the value; the 32-bit floor wraps
  // (defined) without reaching FloatMod.
  struct Case {
    double x;
    double want;
  } cases[] = {
      {-2147483648.0, 232},  // floor -2147483649, 232 above a multiple of 360
      {-2147483648.5, 231.5},
      {2147483648.0, 128},
      {1e300, std::fmod(1e300, 360)},
      {-1e300, 360 - std::fmod(1e300, 360)},
      {-9.3e18, 360 - std::fmod(9.3e18, 360)},
      {-3.6e20, 360},  // an exact multiple
  };
  // Comparison is exact, since fmod has no rounding error. 2147483648 is 128 above a multiple of
  // 360, so its negative folds to 360 - 128 = 232. The -9.3e18 row lies beyond 64-bit integers
  // too.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(FloatMod(360, c.x), c.want);
    EXPECT_GE(FloatMod(360, c.x), 0);
    EXPECT_LE(FloatMod(360, c.x), 360);
  }
  EXPECT_EQ(FloorInt(-2147483648.0), 2147483647);  // wrapped, not undefined
  EXPECT_EQ(FloorInt(-2147483647.5), -2147483648);
}

}  // namespace
}  // namespace pendrel
