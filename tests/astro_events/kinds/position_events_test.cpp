#include "astro_events/kinds/position_events.h"

#include <gtest/gtest.h>

#include "astro_kernel/cycles/planetary_phases.h"
#include "foundation/time/calendar.h"
#include "program_state.h"
#include "test_sky.h"

namespace pendrel {
namespace {

using test::TestSky;

class PositionEventTest : public test::ProgramStateTest {};

TEST_F(PositionEventTest, RangesCountedInASignOrAbsolute) {
  struct Case {
    const char* name;
    int sign;
    double lo, hi, at;  // the object moves at - 0.5, at, at + 0.5
    bool holds;
  };
  const Case cases[] = {
      {"third sign 10..20 is 70..80", 3, 10, 20, 75, true},
      {"third sign, not in sign 1", 3, 10, 20, 15, false},
      {"350..10 spans 0", 0, 350, 10, 2, true},
      {"350..10 leaves out 180", 0, 350, 10, 180, false},
      {"0..300 is the arc 300..360", 0, 0, 300, 330, true},
      {"0..300 leaves out 100", 0, 0, 300, 100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestSky sky;
    sky.Transit(3, {c.at - 0.5, c.at, c.at + 0.5, c.at + 1});
    auto& k = sky.Kind<4>(0);
    k.C0 = 1;
    k.C1 = 3;
    k.C2 = static_cast<std::uint8_t>(c.sign);
    k.C4 = c.lo;
    k.C5 = c.hi;
    EXPECT_EQ(sky.Eval(), c.holds);
    EXPECT_EQ(sky.result.Value, c.holds ? 1 : 0);
  }
}

TEST_F(PositionEventTest, OneDegreeIsCrossedBetweenTheStepsWithItsMoment) {
  TestSky sky;
  sky.call.RefineMoment = true;
  auto& k = sky.Kind<4>(0);
  k.C0 = 1;
  k.C1 = 3;
  k.C4 = k.C5 = 100;
  sky.Transit(3, {98.5, 99.5, 100.5, 101.5});
  EXPECT_TRUE(sky.Eval());
  EXPECT_NEAR(sky.result.OutHit.Moment, sky.call.CurBarMoment + 0.5 * DayInCenturies, 1e-12);
  // Already past it at the evaluated step: the crossing belongs to the step
  // before.
  sky.Transit(3, {99.5, 100.5, 101.5, 102.5});
  EXPECT_FALSE(sky.Eval());
  EXPECT_EQ(sky.result.OutHit.Moment, 1e10);
}

TEST_F(PositionEventTest, DeclinationIgnoresTheSignAndMissingStepsFail) {
  TestSky sky;
  for (std::size_t i = 0; i < 4; ++i)
    sky.charts[i].Declination[5] = -15 + 0.1 * static_cast<double>(i);
  auto& k = sky.Kind<4>(0);
  k.C0 = 0;  // natal: the chart records
  k.C1 = 5;
  k.C2 = 3;
  k.C3 = 5;
  k.C4 = -20;
  k.C5 = -10;
  EXPECT_TRUE(sky.Eval());
  sky.charts[0].Declination[5] = 1e10;
  EXPECT_FALSE(sky.Eval());
  // Spherical and the coordinates from 8 up are not ranges of this kind.
  sky.charts[0].Declination[5] = -15;
  for (int coordinate : {3, 8, 9, 10, 13}) {
    k.C3 = static_cast<std::uint8_t>(coordinate);
    EXPECT_FALSE(sky.Eval()) << coordinate;
  }
}

TEST_F(PositionEventTest, PhaseCoordinateAndStillPoints) {
  TestSky sky;
  // The Moon's phase angle is its elongation; each step's own record counts.
  sky.Natal(0, {10, 11, 12, 13});
  sky.Natal(1, {104, 106, 108, 110});
  auto& k = sky.Kind<4>(0);
  k.C0 = 0;
  k.C1 = 1;
  k.C3 = 7;
  k.C4 = 94;
  k.C5 = 96;
  EXPECT_TRUE(sky.Eval());
  k.C4 = 97;
  k.C5 = 99;
  EXPECT_FALSE(sky.Eval());
  // The Sun has no phase.
  k.C1 = 0;
  EXPECT_FALSE(sky.Eval());

  // The last new moon (object 17) is tested where it stands at the next step.
  sky.Natal(17, {50, 50, 80, 80});
  k.C1 = 17;
  k.C3 = 0;
  k.C4 = 75;
  k.C5 = 85;
  EXPECT_TRUE(sky.Eval());
}

TEST_F(PositionEventTest, PhaseNumberAndThird) {
  struct Case {
    const char* name;
    double elongation;
    int phase;
    ObjectSet thirds;
    bool holds;
  };
  const Case cases[] = {
      {"100: phase 3, third 1", 100, 3, {1}, true}, {"100: not third 2", 100, 3, {2, 3}, false},
      {"130: phase 3, third 3", 130, 3, {3}, true}, {"130: not phase 4", 130, 4, {1, 2, 3}, false},
      {"359: phase 8, third 3", 359, 8, {3}, true}, {"no thirds wanted: any", 130, 3, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestSky sky;
    sky.Transit(0, {20, 20, 20, 20});
    sky.Transit(1, {20 + c.elongation, 20 + c.elongation, 0, 0});
    auto& k = sky.Kind<7>(0);
    k.F0 = 1;
    k.F1 = 1;
    k.F2 = static_cast<std::uint8_t>(c.phase);
    k.F3 = c.thirds;
    EXPECT_EQ(sky.Eval(), c.holds);
    EXPECT_EQ(sky.result.Value, c.holds ? 1 : 0);
  }
}

TEST_F(PositionEventTest, PlanetPhaseReadsTheBlocksHeliocentricArrays) {
  TestSky sky;
  // Earth (entry 0) at 0, 1 AU; Mars at 90, 1.5 AU, no latitude.
  sky.Transit(0, {180, 180, 180, 180});
  sky.Transit(4, {56, 56, 56, 56});
  sky.TransitArray(0, 0, {0, 0, 0, 0});
  sky.TransitArray(3, 0, {1, 1, 1, 1});
  sky.TransitArray(0, 4, {90, 90, 90, 90});
  sky.TransitArray(3, 4, {1.5, 1.5, 1.5, 1.5});
  sky.TransitArray(4, 4, {0, 0, 0, 0});
  double angle = 0;
  const int phase = PlanetPhase(4, sky.call.CurBarMoment, 56, 90, 0, 1.5, 180, 0, 1, angle);
  ASSERT_GE(phase, 1);
  auto& k = sky.Kind<7>(0);
  k.F0 = 4;
  k.F1 = 1;
  k.F2 = static_cast<std::uint8_t>(phase);
  k.F3 = {static_cast<int>(angle / 15) % 3 + 1};
  EXPECT_TRUE(sky.Eval());
  k.F2 = static_cast<std::uint8_t>(phase % 8 + 1);
  EXPECT_FALSE(sky.Eval());
  // A missing heliocentric distance: no phase.
  sky.bars[1].Arrays[3][4] = 1e10f;
  k.F2 = static_cast<std::uint8_t>(phase);
  EXPECT_FALSE(sky.Eval());
  // Neither the Sun nor an object past Pluto has a phase.
  for (int object : {0, 10, 40}) {
    k.F0 = static_cast<std::uint8_t>(object);
    EXPECT_FALSE(sky.Eval()) << object;
  }
}

}  // namespace
}  // namespace pendrel
