#include "figures/editing/planetary_placing.h"

#include <gtest/gtest.h>

#include "astro_kernel/time/planetary_time.h"
#include "figures/planetary_fixture.h"
#include "foundation/math/angle_math.h"

namespace pendrel {
namespace {

using test::Day;

class PlanetaryPlacingTest : public test::PlanetaryFigureTest {
 protected:
  // Planetary lines of the pair (a, b) in geocentric longitude.
  TPrimitive Lines(int a, int b, double t1, double t2) {
    TPrimitive f = Figure(13, 0, 100, t1, 110, t2);
    f.Pl_Time_Lines_Obj1 = a;
    f.Pl_Time_Lines_Obj2 = b;
    f.Pl_Time_Lines_Zod = 0;
    return f;
  }
  double Pt(const TPrimitive& f, double moment) {
    return ProgramPlanetaryTime().PlanetaryTime(f.Pl_Time_Lines_Obj1, f.Pl_Time_Lines_Obj2, 0, 0,
                                                moment, 0);
  }
  // The moment near Day(1) at which the Sun's longitude counted on reaches v.
  double SunAt(double v) { return ProgramPlanetaryTime().UniversalTime(0, 0, 0, 0, Day(1), v, 0); }
  // The Sun's value at Day(1) counted on, as the series holds it.
  double SunStart() { return ProgramPlanetaryTime().PlanetaryTime(0, 0, 0, 0, Day(1), 0); }
  // The Sun's counted-on value nearest Day(1) whose longitude is `lon`.
  double SunValueOf(double lon) {
    const double start = SunStart();
    return start + FloatMod(360, lon - start);
  }
};

TEST(EqualStepsText, CutsTheCircleIntoWholeOrPackedSteps) {
  EXPECT_EQ(EqualStepsText(12), " 30 60 90 120 150 180 210 240 270 300 330 360");
  // 360 / 7 = 51 deg 25' 42.86" rounds to 43 seconds.
  EXPECT_EQ(EqualStepsText(7).substr(0, 9), " 51.2543 ");
  EXPECT_EQ(EqualStepsText(7).substr(EqualStepsText(7).size() - 4), " 360");
  EXPECT_EQ(EqualStepsText(1), " 360");
  EXPECT_EQ(EqualStepsText(0), "");
}

TEST_F(PlanetaryPlacingTest, OneBodyShowsTheSignAndTheAngleWithinIt) {
  const double v1 = SunValueOf(75.5);
  TPrimitive f = Lines(0, 0, SunAt(v1), SunAt(v1 + 10.5));
  const auto texts = PlanetaryAnchorTexts(f);
  ASSERT_TRUE(texts);
  EXPECT_EQ(texts->sign, 2);  // Gemini
  EXPECT_EQ(texts->initial_angle, "15.3000");
  EXPECT_EQ(texts->step, "10.3000");
}

TEST_F(PlanetaryPlacingTest, APairShowsItsStepBackwardsAndTheAngleFromTheFullCircle) {
  TPrimitive f = Lines(0, 1, Day(10), Day(11));
  const double p1 = Pt(f, Day(10)), p2 = Pt(f, Day(11));
  const auto texts = PlanetaryAnchorTexts(f);
  ASSERT_TRUE(texts);
  EXPECT_EQ(texts->sign, -1);
  EXPECT_EQ(texts->step, PackedAngleFieldText(p1 - p2));
  EXPECT_EQ(texts->step.substr(0, 4), "-36.");  // the pair turns 36 degrees a day
  EXPECT_EQ(texts->initial_angle, PackedAngleFieldText(360 - FloatMod(360, p1)));
}

TEST_F(PlanetaryPlacingTest, TheSecondAnchorGoesTheTypedStepFromTheFirst) {
  struct Case {
    const char* name;
    int a, b;
    const char* step;
    double expected_turn;  // planetary time from the first anchor to the second
  };
  const Case cases[] = {
      {"one body, decimal point", 0, 0, "10.30", 10.5},
      {"one body, decimal comma", 0, 0, "20,1530", 20.2583333},
      {"a pair goes backwards", 0, 1, "72", -72},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPrimitive f = Lines(c.a, c.b, Day(30), Day(31));
    ASSERT_TRUE(PlaceSecondAnchorByStep(f, c.step));
    EXPECT_EQ(f.t_min, Day(30));
    EXPECT_NEAR(Pt(f, f.t_max) - Pt(f, f.t_min), c.expected_turn, 1e-3);
  }
}

TEST_F(PlanetaryPlacingTest, TheFirstAnchorTakesTheShortestArcToTheTypedAngle) {
  TPrimitive f = Lines(0, 0, Day(60), Day(70));
  const double p = Pt(f, Day(60));
  // 200 degrees ahead is 160 behind.
  const double ahead = FloatMod(360, p + 200);
  const int sign = static_cast<int>(ahead) / 30;
  ASSERT_TRUE(PlaceFirstAnchorByAngle(f, PackedAngleFieldText(ahead - 30 * sign), sign, "5"));
  EXPECT_LT(f.t_min, Day(60));
  EXPECT_NEAR(Pt(f, f.t_min), p - 160, 1e-3);
  // Then the second anchor follows at the step.
  EXPECT_NEAR(Pt(f, f.t_max) - Pt(f, f.t_min), 5, 1e-3);

  // For a pair the angle is counted back from the full circle, as shown.
  TPrimitive pair = Lines(0, 1, Day(60), Day(61));
  const double q = Pt(pair, Day(60));
  const double shown = 360 - FloatMod(360, q + 90);
  ASSERT_TRUE(PlaceFirstAnchorByAngle(pair, PackedAngleFieldText(shown), 0, "x"));
  EXPECT_NEAR(Pt(pair, pair.t_min), q + 90, 1e-3);
  EXPECT_EQ(pair.t_max, Day(61));  // "x" is no step
}

TEST_F(PlanetaryPlacingTest, ABarLaidFigureWritesAxisPositions) {
  TPrimitive f = Lines(0, 0, 0, 0);
  f.TimeBar = 1;
  f.t_min = 20;  // bar 20: Day(20)
  f.t_max = 25;
  ASSERT_TRUE(PlaceSecondAnchorByStep(f, "3"));
  const double moment = history_.AxisPositionToTime(false, f.t_max);
  EXPECT_NEAR(Pt(f, moment) - Pt(f, Day(20)), 3, 1e-2);
  EXPECT_GT(f.t_max, 22);
  EXPECT_LT(f.t_max, 24);
}

TEST_F(PlanetaryPlacingTest, BadInputLeavesTheAnchorsAlone) {
  TPrimitive f = Lines(0, 0, Day(30), Day(31));
  EXPECT_FALSE(PlaceSecondAnchorByStep(f, "ten"));
  EXPECT_FALSE(PlaceSecondAnchorByStep(f, ""));
  EXPECT_FALSE(PlaceFirstAnchorByAngle(f, "1O", 0, "5"));
  EXPECT_EQ(f.t_min, Day(30));
  EXPECT_EQ(f.t_max, Day(31));

  TPrimitive unplaced = Lines(0, 0, kNoAnchor, Day(31));
  EXPECT_FALSE(PlanetaryAnchorTexts(unplaced));
  EXPECT_FALSE(PlaceSecondAnchorByStep(unplaced, "5"));
  EXPECT_FALSE(PlaceFirstAnchorByAngle(unplaced, "5", 0, "5"));
  EXPECT_EQ(unplaced.t_max, Day(31));

  // The heliocentric Moon has no planetary time.
  TPrimitive helio = Lines(0, 1, Day(30), Day(31));
  helio.Pl_Time_Lines_Zod = 1;
  EXPECT_FALSE(PlanetaryAnchorTexts(helio));
  EXPECT_FALSE(PlaceSecondAnchorByStep(helio, "5"));
  EXPECT_EQ(helio.t_max, Day(31));
}

class NoPlanetaryScaleTest : public test::ProgramStateTest {};

TEST_F(NoPlanetaryScaleTest, NothingIsComputedOrMoved) {
  TPrimitive f(13, 0, nullptr, 0);
  f.t_min = Day(30);
  f.t_max = Day(31);
  EXPECT_FALSE(PlanetaryAnchorTexts(f));
  EXPECT_FALSE(PlaceSecondAnchorByStep(f, "5"));
  EXPECT_FALSE(PlaceFirstAnchorByAngle(f, "5", 0, "5"));
  EXPECT_EQ(f.t_min, Day(30));
  EXPECT_EQ(f.t_max, Day(31));
}

}  // namespace
}  // namespace pendrel
