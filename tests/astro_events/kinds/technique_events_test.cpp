// Aspects between the positions of astro techniques and the natal chart.
#include "astro_events/kinds/technique_events.h"

#include <gtest/gtest.h>

#include "astro_events/techniques/technique.h"
#include "foundation/math/angle_math.h"
#include "program_state.h"
#include "temp_dir.h"
#include "test_sky.h"

namespace pendrel {
namespace {

constexpr int kConjunction = 1;

// Keeps one loaded technique in the program-wide list while a test runs. The tests write
// longitudes straight into that item and into the charts of a TestSky, then evaluate the hit.
class TechniqueAspectEvents : public test::ProgramStateTest {
 protected:
  void SetUp() override {
    const std::string file = dir_.file("t.scn");
    ASSERT_TRUE(test::WriteFileBytes(file, "[Moving point]\r\nName=Moving point\r\nKind=5\r\n"));
    ProgramTechniques().LoadFromFile(file);
    ASSERT_EQ(ProgramTechniques().Count(), 1);
  }
  // The list is shared by the whole program, so the item is removed before another test can find
  // it.
  void TearDown() override { ProgramTechniques().Clear(); }

  TScan& Technique() { return ProgramTechniques().GetItem(0); }
  // A conjunction of the technique's Sun (S_1 1) with the natal Moon.
  HitFields<46>& Conjunction(test::TestSky& sky, int cm) {
    // Kind resets the hit, and the reference returned points into it, so later changes to a field
    // take effect at the next Eval. S_4 and S_5 count objects from 1, while the longitude arrays
    // count from 0.
    auto& f = sky.Kind<46>(cm);
    f.S_1 = 1;
    f.S_2 = 0;
    f.S_3 = 0;
    f.S_4 = 1;
    f.S_5 = 2;
    f.S_6 = kConjunction;
    return f;
  }
};

TEST_F(TechniqueAspectEvents, GradedWeightInsideTheOrb) {
  test::TestSky sky;
  Conjunction(sky, 0);
  sky.Natal(1, {100, 100, 100, 100});
  Technique().Positions.GeoLongitude[0] = 101;
  EXPECT_TRUE(sky.Eval());
  EXPECT_NEAR(static_cast<double>(sky.result.Value2), ArcValueByKind(kConjunction, 101, 100),
              1e-12);
  // One degree from exact gives a weight strictly between the limits, not a plain yes or no.
  EXPECT_GT(sky.result.Value, 0);
  EXPECT_LT(sky.result.Value, 1);

  Technique().Positions.GeoLongitude[0] = 103;  // beyond the orb
  EXPECT_FALSE(sky.Eval());
  EXPECT_EQ(sky.result.Value, 0);
}

TEST_F(TechniqueAspectEvents, MomentOfExactnessAcrossTheStep) {
  test::TestSky sky(0.24, 1);
  sky.call.RefineMoment = true;
  Conjunction(sky, 1);
  sky.Natal(1, {100, 100, 100, 100});
  Technique().Positions.GeoLongitude[0] = 99.5;
  // The point covers 2 degrees in the one-day step and reaches 100 after 0.5 of them, hence the
  // quarter of a day below.
  Technique().NextPositions.GeoLongitude[0] = 101.5;
  ASSERT_TRUE(sky.Eval());
  EXPECT_EQ(sky.result.Value, 1);
  EXPECT_NEAR(sky.result.OutHit.Moment, 0.24 + 0.25 * DayInCenturies, 1e-12);

  // Not yet exact at the next step: no occurrence.
  Technique().NextPositions.GeoLongitude[0] = 99.8;
  EXPECT_FALSE(sky.Eval());
}

TEST_F(TechniqueAspectEvents, NatalOnBothSidesNeverOccurs) {
  test::TestSky sky;
  sky.call.RefineMoment = true;
  auto& f = Conjunction(sky, 1);
  // Zero selects the natal chart instead of a technique, so neither side moves and no exactness
  // can be crossed.
  f.S_1 = 0;
  sky.Natal(0, {99.9, 99.9, 99.9, 99.9});
  sky.Natal(1, {100, 100, 100, 100});
  EXPECT_FALSE(sky.Eval());
  sky.hit.CM = 0;
  EXPECT_TRUE(sky.Eval()) << "the same natal pair is in orb";
}

TEST_F(TechniqueAspectEvents, NoTechniqueNoEvent) {
  test::TestSky sky;
  auto& f = Conjunction(sky, 0);
  sky.Natal(1, {100, 100, 100, 100});
  // Half a degree from the natal Moon is within the orb, so both refusals below come from the
  // absent technique.
  Technique().Positions.GeoLongitude[0] = 100.5;
  f.S_1 = 2;  // past the loaded list
  EXPECT_FALSE(sky.Eval());
  f.S_1 = 1;
  ProgramTechniques().Clear();
  EXPECT_FALSE(sky.Eval());
  EXPECT_EQ(sky.result.Value, 0);
}

}  // namespace
}  // namespace pendrel
