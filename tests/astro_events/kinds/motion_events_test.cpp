#include "astro_events/kinds/motion_events.h"

#include <gtest/gtest.h>

#include "astro_events/engine/numeric_helpers.h"
#include "foundation/time/calendar.h"
#include "program_state.h"
#include "test_sky.h"

namespace pendrel {
namespace {

using test::TestSky;

class MotionEventTest : public test::ProgramStateTest {};

// Positions from a start and the arcs travelled over the three steps.
std::array<double, 4> Path(double start, double s1, double s2, double s3) {
  return {start, start + s1, start + s1 + s2, start + s1 + s2 + s3};
}

TEST_F(MotionEventTest, DirectionSpeedClassAndTrendAtOneStep) {
  struct Case {
    const char* name;
    int object;
    std::array<double, 4> p;
    std::uint8_t classes, trends, directions;
    bool holds;
    std::uint8_t out_class, out_trend, out_direction;
  };
  const Case cases[] = {
      // Standing still is retrograde.
      {"still is retrograde", 2, Path(100, 0, 0, 0), 0, 0, 2, true, 0, 0, 2},
      {"still is not direct", 2, Path(100, 0, 0, 0), 0, 0, 1, false, 0, 0, 0},
      {"direct across 0", 2, Path(359.5, 1, 1.2, 1.2), 0, 1, 1, true, 0, 1, 1},
      {"slowing down", 2, Path(10, 1.2, 1, 1), 0, 1, 0, false, 0, 0, 0},
      // Beyond the fifteen bodies every speed is fast.
      {"point above 14 is fast", 20, Path(10, 0.001, 0.001, 0), 4, 0, 0, true, 4, 0, 0},
      {"Sun at 0.99 is slow", 0, Path(10, 0.99, 0.99, 0.99), 2, 0, 0, true, 2, 0, 0},
      {"Sun at 0.98 not fast", 0, Path(10, 0.98, 0.98, 0.98), 4, 0, 0, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestSky sky;
    sky.Transit(c.object, c.p);
    auto& k = sky.Kind<1>(0);
    k.V0 = 1;
    k.V1 = static_cast<std::uint8_t>(c.object);
    k.V2 = c.classes;
    k.V3 = c.trends;
    k.V4 = c.directions;
    EXPECT_EQ(sky.Eval(), c.holds);
    EXPECT_EQ(sky.Out<1>().V2, c.out_class);
    EXPECT_EQ(sky.Out<1>().V3, c.out_trend);
    EXPECT_EQ(sky.Out<1>().V4, c.out_direction);
  }
}

TEST_F(MotionEventTest, NothingWantedHoldsWithSpeedAndAcceleration) {
  TestSky sky(0.24, 2);
  sky.Natal(4, Path(200, 1, 1.5, 2));
  auto& k = sky.Kind<1>(0);
  k.V0 = 0;
  k.V1 = 4;
  EXPECT_TRUE(sky.Eval());
  EXPECT_DOUBLE_EQ(static_cast<double>(sky.result.Value), 0.5);
  EXPECT_DOUBLE_EQ(static_cast<double>(sky.result.Value2), (0.75 - 0.5) / 2);
  // A zero step measures no motion.
  sky.call.ChartStepDays = 0;
  EXPECT_FALSE(sky.Eval());
  EXPECT_EQ(sky.result.Value, 0);
}

TEST_F(MotionEventTest, StationAndSpeedExtremeMoments) {
  TestSky sky;
  sky.call.RefineMoment = true;
  auto& k = sky.Kind<1>(1);
  k.V0 = 1;
  k.V1 = 2;
  k.V4 = 2;  // turning retrograde
  // Arcs +0.2, -0.1, -0.3 across 0 degrees: the body turns retrograde
  // soon after step 2.
  sky.Transit(2, {359.9, 0.1, 0.0, 359.7});
  EXPECT_TRUE(sky.Eval());
  EXPECT_EQ(sky.Out<1>().V4, 2);
  const double t = sky.call.CurBarMoment;
  const double vertex =
      ParabolaVertexMoment(t - DayInCenturies, 0, t, 0.2, t + DayInCenturies, 0.1);
  EXPECT_NEAR(sky.result.OutHit.Moment, vertex, 1e-12);
  EXPECT_GT(sky.result.OutHit.Moment, t);
  EXPECT_LT(sky.result.OutHit.Moment, t + DayInCenturies);
  // Turning direct is not wanted.
  k.V4 = 1;
  EXPECT_FALSE(sky.Eval());
  EXPECT_EQ(sky.Out<1>().V4, 0);

  // A station and a speed extreme at one step: the inflection moment wins.
  k.V4 = 2;
  k.V3 = 3;
  sky.Transit(2, Path(50, 0.2, -0.1, 0.1));
  EXPECT_TRUE(sky.Eval());
  EXPECT_EQ(sky.Out<1>().V3, 1);  // from now on accelerating
  EXPECT_NEAR(sky.result.OutHit.Moment,
              CubicInflectionMoment(t - DayInCenturies, 50, t, 50.2, t + DayInCenturies, 50.1,
                                    t + 2 * DayInCenturies, 50.2),
              1e-12);
  // A last arc of exactly 0 is no extreme.
  k.V4 = 0;
  sky.Transit(2, Path(50, 0.2, -0.1, 0));
  EXPECT_FALSE(sky.Eval());
  // A state flag of neither form.
  sky.hit.CM = 2;
  EXPECT_FALSE(sky.Eval());
}

TEST_F(MotionEventTest, SpeedRangesCrossingsAndDirection) {
  struct Case {
    const char* name;
    std::array<double, 4> p;
    double lo, hi;
    std::uint8_t direction;
    bool holds;
    int cm;
  };
  const Case cases[] = {
      {"crosses 1 between 0.9 and 1.1", Path(10, 0.8, 0.9, 1.1), 1, 1, 2, true, 1},
      {"already past 1", Path(10, 0.9, 1.1, 1.2), 1, 1, 2, false, 1},
      {"absolute speed of a retrograde body", Path(10, -0.8, -0.9, -1.1), 1, 1, 2, true, 1},
      {"in the range 0.5..1.5", Path(10, 1, 1.01, 1.02), 0.5, 1.5, 2, true, 0},
      {"below the range", Path(10, 0.3, 0.31, 0.32), 0.5, 1.5, 2, false, 0},
      {"retrograde only, direct body", Path(10, 1, 1.01, 1.02), 0.5, 1.5, 0, false, 0},
      {"retrograde only, retrograde body", Path(10, -1, -1.01, -1.02), 0.5, 1.5, 0, true, 0},
      {"direct only, direct body", Path(10, 1, 1.01, 1.02), 0.5, 1.5, 1, true, 0},
      {"direct only, body at rest", Path(10, 0, 0, 0), 0, 0.5, 1, true, 0},
      {"retrograde only, body at rest", Path(10, 0, 0, 0), 0, 0.5, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestSky sky;
    sky.call.RefineMoment = true;
    sky.Transit(3, c.p);
    auto& k = sky.Kind<5>(0);
    k.V1 = 1;
    k.V2 = 3;
    k.V4 = c.lo;
    k.V5 = c.hi;
    k.V6 = c.direction;
    EXPECT_EQ(sky.Eval(), c.holds);
    if (c.holds && c.cm == 1) {
      EXPECT_NEAR(sky.result.OutHit.Moment, sky.call.CurBarMoment + 0.5 * DayInCenturies, 1e-9);
    }
    EXPECT_EQ(sky.result.Value, 0);
  }
}

TEST_F(MotionEventTest, SpeedDividesByTheStepOfItsSource) {
  TestSky sky(0.24, 0.5);
  sky.Transit(3, Path(10, 0.5, 0.5, 0.5));  // one degree a day
  auto& k = sky.Kind<5>(0);
  k.V1 = 1;
  k.V2 = 3;
  k.V4 = 0.9;
  k.V5 = 1.1;
  EXPECT_TRUE(sky.Eval());
  // Any other transit selector measures per step.
  k.V1 = 2;
  EXPECT_FALSE(sky.Eval());
  k.V4 = 0.4;
  k.V5 = 0.6;
  EXPECT_TRUE(sky.Eval());
  // A zero bar step measures nothing.
  k.V1 = 1;
  sky.call.BarStepDays = 0;
  EXPECT_FALSE(sky.Eval());
  // In mundo has no natal values; coordinates without speeds load nothing.
  sky.call.BarStepDays = 0.5;
  k.V1 = 0;
  k.V3 = 8;
  EXPECT_FALSE(sky.Eval());
  k.V1 = 1;
  k.V3 = 4;
  EXPECT_FALSE(sky.Eval());
}

TEST_F(MotionEventTest, AngleStopsGrowingOnlyWhereItsRateChangesSign) {
  // The Moon against the Sun: the angle grows, stops between steps 2 and 3,
  // then shrinks.
  TestSky sky;
  sky.call.RefineMoment = true;
  auto& k = sky.Kind<6>(0);
  k.D1 = 1;
  k.D2 = 1;
  k.D3 = 0;
  sky.Transit(0, {10, 11, 12, 13});
  sky.Transit(1, {40, 42, 43, 43.5});  // angle 30, 31, 31, 30.5: rates 1, 0, -0.5
  EXPECT_TRUE(sky.Eval());
  sky.Transit(1, {40, 42, 43.5, 44});  // rates 1, 0.5, -0.5
  EXPECT_TRUE(sky.Eval());
  EXPECT_NEAR(sky.result.OutHit.Moment, sky.call.CurBarMoment + 0.5 * DayInCenturies, 1e-9);
  sky.Transit(1, {40, 42, 44, 46});  // rates 1, 1, 1
  EXPECT_FALSE(sky.Eval());
  sky.Transit(1, {40, 42, 43.5, 44.2});  // rates 1, 0.5, -0.3
  k.D7 = 1;  // only while the angle shrinks: it still grows from step 2 to 3
  EXPECT_FALSE(sky.Eval());
  k.D7 = 0;
  EXPECT_TRUE(sky.Eval());

  // A range of rates uses their absolute values.
  k.D7 = 2;
  k.D5 = 0.9;
  k.D6 = 1.1;
  sky.Transit(1, {40, 40, 40, 40});  // the angle shrinks a degree a day
  EXPECT_TRUE(sky.Eval());
  k.D4 = 3;  // no speeds on the sphere
  EXPECT_FALSE(sky.Eval());
}

}  // namespace
}  // namespace pendrel
