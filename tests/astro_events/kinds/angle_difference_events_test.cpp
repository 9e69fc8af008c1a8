#include "astro_events/kinds/angle_difference_events.h"

#include <cmath>

#include <gtest/gtest.h>

#include "astro_events/engine/numeric_helpers.h"
#include "astro_kernel/reduction/coordinate_transforms.h"
#include "foundation/math/angle_math.h"
#include "foundation/time/calendar.h"
#include "program_state.h"
#include "test_sky.h"

namespace pendrel {
namespace {

using test::TestSky;

constexpr std::size_t kGeoLatitude = 1, kGeoDistance = 2;

class AngleDifferenceTest : public test::ProgramStateTest {
 protected:
  TestSky sky;

  HitFields<31>& Angle(int a, int b, int code, int family, int function, int harmonic = 1) {
    auto& k = sky.Kind<31>(0);
    k.NUMANGL1 = 1;
    k.NUMANGL2 = static_cast<std::uint8_t>(a);
    k.NUMANGL3 = static_cast<std::uint8_t>(b);
    k.NUMANGL4 = static_cast<std::uint8_t>(code);
    k.NUMANGL5 = static_cast<std::uint8_t>(family);
    k.NUMANGL6 = static_cast<std::uint8_t>(function);
    k.NUMANGL7 = static_cast<std::uint8_t>(harmonic);
    return k;
  }
  double Value() const { return static_cast<double>(sky.result.Value); }
};

TEST_F(AngleDifferenceTest, OwnCoordinateAndSeparationCurves) {
  sky.Transit(4, {200, 201, 202, 203});
  sky.Transit(5, {10, 10.1, 10.2, 10.3});
  Angle(4, 4, 0, 0, 0, 3);
  ASSERT_TRUE(sky.Eval());
  EXPECT_NEAR(Value(), FloatMod(360, 3 * 201.0), 1e-9);
  Angle(4, 4, 0, 0, 17);
  ASSERT_TRUE(sky.Eval());
  EXPECT_EQ(Value(), 0);
  // The signed arc from A to B, the 0..360 separation of B from A.
  Angle(4, 5, 0, 0, 0);
  ASSERT_TRUE(sky.Eval());
  EXPECT_NEAR(Value(), ArcDifference(201, 10.1), 1e-9);
  Angle(4, 5, 0, 0, 20);
  ASSERT_TRUE(sky.Eval());
  EXPECT_NEAR(Value(), ArcDifference(201, 10.1), 1e-9);
  Angle(4, 5, 0, 0, 17);
  ASSERT_TRUE(sky.Eval());
  EXPECT_NEAR(Value(), FloatMod(360, 10.1 - 201), 1e-9);
  auto& k = Angle(4, 5, 0, 0, 1);
  k.NUMANGL9 = 30;
  ASSERT_TRUE(sky.Eval());
  EXPECT_NEAR(Value(), std::sin((ArcDifference(201, 10.1) + 30) * M_PI / 180), 1e-9);
  Angle(4, 5, 0, 0, 2).NUMANGL9 = 30;
  ASSERT_TRUE(sky.Eval());
  EXPECT_NEAR(Value(), std::cos((ArcDifference(201, 10.1) + 30) * M_PI / 180), 1e-9);

  // Curves hold where the coordinate gives no samples, with the value 0.
  for (int code : {3, 9, 10, 13}) {
    SCOPED_TRACE(code);
    Angle(4, 5, code, 0, 0);
    EXPECT_TRUE(sky.Eval());
    EXPECT_EQ(Value(), 0);
    Angle(4, 5, code, 0, 3);
    EXPECT_FALSE(sky.Eval());
  }
  // A separation of exactly 0 stops the evaluation.
  sky.Transit(5, {200, 201, 202, 203});
  Angle(4, 5, 0, 0, 2);
  EXPECT_TRUE(sky.Eval());
  EXPECT_EQ(Value(), 0);
}

TEST_F(AngleDifferenceTest, ExtremesOfTheSeparationAndItsWrap) {
  sky.call.RefineMoment = true;
  sky.Transit(0, {0, 0, 0, 0});
  struct Case {
    const char* name;
    std::array<double, 4> b;
    int function;
    bool holds;
  };
  const Case cases[] = {
      {"maximum", {40, 41, 40.5, 40}, 3, true},
      {"maximum is no minimum", {40, 41, 40.5, 40}, 4, false},
      {"maximum is an extreme", {40, 41, 40.5, 40}, 5, true},
      {"minimum", {40, 39, 39.5, 40}, 4, true},
      {"rising is no extreme", {40, 41, 42, 43}, 5, false},
      // +179 at step 2, -179 on both sides: the circle wraps, nothing turns.
      {"wrap is no maximum", {-179, 179, -179, -178}, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sky.Transit(1, c.b);
    Angle(0, 1, 0, 0, c.function);
    EXPECT_EQ(sky.Eval(), c.holds);
    EXPECT_EQ(Value(), c.holds ? 1 : 0);
    if (c.holds) {
      EXPECT_GT(sky.result.OutHit.Moment, sky.call.CurBarMoment - DayInCenturies);
      EXPECT_LT(sky.result.OutHit.Moment, sky.call.CurBarMoment + DayInCenturies);
    }
  }
  // Without refinement the occurrence keeps no moment.
  sky.call.RefineMoment = false;
  sky.Transit(1, {40, 41, 40.5, 40});
  Angle(0, 1, 0, 0, 3);
  EXPECT_TRUE(sky.Eval());
  EXPECT_EQ(sky.result.OutHit.Moment, 1e10);
}

TEST_F(AngleDifferenceTest, SeparationCrossesZero) {
  sky.call.RefineMoment = true;
  sky.Transit(0, {100, 100, 100, 100});
  sky.Transit(1, {98, 99.5, 100.5, 101.5});  // A - B: 2, 0.5, -0.5
  Angle(0, 1, 0, 0, 6);
  ASSERT_TRUE(sky.Eval());
  EXPECT_NEAR(sky.result.OutHit.Moment, sky.call.CurBarMoment + 0.5 * DayInCenturies, 1e-9);
  sky.Transit(1, {97, 98, 99, 99.5});
  EXPECT_FALSE(sky.Eval());
}

TEST_F(AngleDifferenceTest, LinearDifferencesAndTheObliquity) {
  const double e = TrueObliquity(sky.call.CurBarMoment);
  // Declinations come from the longitude and latitude: a body at 90 degrees
  // longitude and latitude x stands at declination e + x.
  struct Case {
    const char* name;
    double latitude;  // at step 2; steps 1 and 3 lie 0.1 below
    int function;
    bool holds;
    double value;
  };
  const Case cases[] = {
      {"out of bound north, signed", 1, 11, true, 1},
      {"out of bound north", 1, 12, true, 1},
      {"not out of bound south", 1, 13, false, 0},
      {"north", 1, 9, true, e + 1},
      {"not south", 1, 10, false, 0},
      {"maximum north out of bound", 1, 14, true, 1},
      {"inside the bounds", -2, 11, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sky.Transit(3, {90, 90, 90, 90});
    sky.TransitArray(kGeoLatitude, 3,
                     {c.latitude - 0.1, c.latitude, c.latitude - 0.1, c.latitude - 0.2});
    Angle(3, 3, 5, 0, c.function);
    EXPECT_EQ(sky.Eval(), c.holds);
    EXPECT_NEAR(Value(), c.value, 1e-5);
  }
  // South of the southern bound: function 11 negative, 13 unsigned.
  sky.Transit(3, {270, 270, 270, 270});
  sky.TransitArray(kGeoLatitude, 3, {-1, -1, -1, -1});  // declination -(e + 1)
  Angle(3, 3, 5, 0, 11);
  ASSERT_TRUE(sky.Eval());
  EXPECT_NEAR(Value(), -1, 1e-5);
  Angle(3, 3, 5, 0, 13);
  ASSERT_TRUE(sky.Eval());
  EXPECT_NEAR(Value(), 1, 1e-5);
  // Out of bound holds on declinations only.
  Angle(3, 3, 4, 0, 11);
  EXPECT_FALSE(sky.Eval());

  // Latitude differences: B - A, and a zero that is reached but not crossed.
  sky.TransitArray(kGeoLatitude, 2, {0, 0, 0, 0});
  sky.TransitArray(kGeoLatitude, 3, {-1, 0, 1, 2});
  Angle(2, 3, 4, 0, 0, 2);
  ASSERT_TRUE(sky.Eval());
  EXPECT_EQ(Value(), 0);
  Angle(2, 3, 4, 0, 6);
  EXPECT_FALSE(sky.Eval());
  sky.TransitArray(kGeoLatitude, 3, {-1, -0.5, 0.5, 1});
  Angle(2, 3, 4, 0, 7);  // south to north
  EXPECT_TRUE(sky.Eval());
  Angle(2, 3, 4, 0, 8);
  EXPECT_FALSE(sky.Eval());
  Angle(2, 3, 4, 0, 17);
  ASSERT_TRUE(sky.Eval());
  EXPECT_NEAR(Value(), 0.5, 1e-6);  // A - B
}

TEST_F(AngleDifferenceTest, DistancesFromTheirMeans) {
  sky.TransitArray(kGeoDistance, 4, {1.6, 1.7, 1.8, 1.9});
  Angle(4, 4, 11, 0, 0);
  ASSERT_TRUE(sky.Eval());
  EXPECT_NEAR(Value(), 1.7 - 1.6982135436, 1e-6);
  // Bodies 10..14 have no mean distance.
  sky.TransitArray(kGeoDistance, 11, {1.6, 1.7, 1.8, 1.9});
  Angle(11, 11, 11, 0, 5);
  EXPECT_FALSE(sky.Eval());
  EXPECT_EQ(Value(), 0);
}

TEST_F(AngleDifferenceTest, SpeedAndAccelerationOfTheDifference) {
  sky.call.BarStepDays = 0.5;
  sky.Transit(0, {10, 10.5, 11, 11.5});
  sky.Transit(1, {20, 26, 33, 40});
  // One object: its motion from step 2 to 3, a day.
  Angle(1, 1, 0, 1, 9);
  EXPECT_FALSE(sky.Eval());
  EXPECT_NEAR(Value(), 7 / 0.5, 1e-6);
  // A pair: the change of B - A from step 1 to 2.
  Angle(0, 1, 0, 1, 9);
  EXPECT_FALSE(sky.Eval());
  EXPECT_NEAR(Value(), (15.5 - 10) / 0.5, 1e-6);
  // Acceleration, per step and unscaled.
  Angle(1, 1, 0, 2, 0);
  ASSERT_TRUE(sky.Eval());
  EXPECT_NEAR(Value(), 1, 1e-6);
  Angle(0, 1, 0, 2, 9);
  EXPECT_FALSE(sky.Eval());
  EXPECT_NEAR(Value(), 7 - 0.5, 1e-6);

  // A station of the motion between steps 2 and 3, with its moment.
  sky.call.RefineMoment = true;
  sky.Transit(2, {100, 101, 101.5, 101});  // motions 1, 0.5, -0.5
  Angle(2, 2, 0, 1, 6);
  ASSERT_TRUE(sky.Eval());
  EXPECT_EQ(Value(), 1);
  EXPECT_NEAR(sky.result.OutHit.Moment, sky.call.CurBarMoment + 0.25 * DayInCenturies, 1e-9);
  Angle(2, 2, 0, 1, 7);  // turns from forwards to backwards, not back
  EXPECT_FALSE(sky.Eval());
  // The fastest motion at step 2.
  sky.Transit(2, {100, 101, 103, 104});  // motions 1, 2, 1
  Angle(2, 2, 0, 1, 3);
  EXPECT_TRUE(sky.Eval());
  Angle(2, 2, 0, 1, 22);
  EXPECT_FALSE(sky.Eval());
  // No step, no speed.
  sky.call.BarStepDays = 0;
  Angle(2, 2, 0, 1, 3);
  EXPECT_FALSE(sky.Eval());
  EXPECT_EQ(Value(), 0);
}

TEST_F(AngleDifferenceTest, ParallaxOfTheMoon) {
  sky.Transit(0, {10, 10, 10, 10});
  sky.Transit(1, {100, 100.5, 101, 101.5});
  sky.TransitArray(kGeoLatitude, 1, {0, 0, 0, 0});
  sky.TransitArray(kGeoDistance, 1, {0.00257, 0.00257, 0.00257, 0.00257});
  sky.call.PlaceLatitude = 40;
  sky.call.PlaceLongitude = -74;
  Angle(0, 1, 0, 0, 23);
  ASSERT_TRUE(sky.Eval());
  double l = 100.5, b = 0;
  TopocentricCorrection(l, b, 40, -74, sky.call.CurBarMoment, static_cast<float>(0.00257));
  EXPECT_NEAR(Value(), ArcDifference(100.5, l), 1e-9);
  EXPECT_GT(std::fabs(Value()), 0.1);  // the Moon's parallax is near a degree
  // Objects outside the tables compute nothing.
  Angle(0, 200, 0, 0, 23);
  EXPECT_FALSE(sky.Eval());
  Angle(0, 1, 7, 0, 3);
  sky.hit.Fields<31>()->NUMANGL2 = 0;  // the Sun has no phase
  EXPECT_FALSE(sky.Eval());
  Angle(0, 1, 0, 9, 3);  // no such family
  EXPECT_FALSE(sky.Eval());
}

}  // namespace
}  // namespace pendrel
