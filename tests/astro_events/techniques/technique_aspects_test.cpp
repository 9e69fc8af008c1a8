// The aspects of a technique chart: the orb test, the search over the
// radix and the technique's own objects, and the value of a found aspect.
#include <QImage>

#include <gtest/gtest.h>

#include "astro_events/techniques/technique.h"
#include "astro_kernel/chart/calculation_settings.h"
#include "astro_kernel/chart/orb_settings.h"
#include "foundation/math/angle_math.h"
#include "platform/canvas.h"
#include "program_state.h"

namespace pendrel {
namespace {

TEST(AspectWithinOrbTest, Cases) {
  struct Case {
    double angle, orb, a, b;
    bool expected;
  } cases[] = {
      {90, 3, 10, 98, true},   // 272: two degrees from the square
      {90, 3, 10, 97, false},  // exactly the orb is outside
      {90, 3, 98, 10, true},           {0, 1, 359.5, 0.2, true},    // across 0 degrees
      {180, 2, 10, 191.5, true},       {1000, 5, 10, 170.5, true},  // the antiscion of 10 is 170
      {1000, 5, 10, 172, false},   // it always takes an orb of 1 degree
      {2000, 5, 10, 349.2, true},  // contra-antiscion: 350
      {2000, 5, 10, 352, false},       {3000, 0.5, 12.1, 12.4, true},
      {3000, 0.5, 12.1, -12.4, false}, {4000, 0.5, 12.1, -12.4, true},
      {600, 5, 10, 10, false},  // an unknown code
      {0, 5, 1e10, 10, false},         {0, 5, 10, 1e10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.angle << " " << c.a << " " << c.b);
    EXPECT_EQ(AspectWithinOrb(c.angle, c.orb, c.a, c.b), c.expected);
  }
}

class TechniqueAspectsTest : public test::ProgramStateTest {
 protected:
  void SetUp() override {
    Calculation().AspectsOrder = 0;
    Calculation().AspectsOrderApplyFirst = false;
    for (auto& row : scan_.Orbs) row.fill(3);
    scan_.Aspects = ObjectSet{1, 4, 5};
    scan_.Situations = ObjectSet{1};
  }
  void Radix(int object, double longitude, std::uint16_t flag = 1) {
    scan_.Radix.ObjectFlags[static_cast<std::size_t>(object)] = flag;
    scan_.Radix.GeoLongitude[static_cast<std::size_t>(object)] = longitude;
  }
  void Technique(int object, double longitude, std::uint16_t mask = 1, double later = 1e10) {
    scan_.Positions.Flags[static_cast<std::size_t>(object)] = mask;
    scan_.Positions.GeoLongitude[static_cast<std::size_t>(object)] = longitude;
    scan_.NextPositions.GeoLongitude[static_cast<std::size_t>(object)] = later;
  }
  void Cusps(double first) {
    for (int h = 0; h < 12; ++h) Radix(18 + h, FloatMod(360, first + 30 * h), 9);
  }
  TScan scan_{3};
};

TEST_F(TechniqueAspectsTest, TechniqueToRadixWithMotionAndHouses) {
  Cusps(0);
  Radix(0, 100);
  Radix(4, 190);
  Technique(1, 101, 1, 100.5);           // conjunct the radix Sun, applying
  Technique(2, 12, 1, 13);               // opposite radix Mars, separating
  scan_.Positions.GeoLongitude[18] = 0;  // no complete technique cusps
  scan_.FindAspects(0, 1, true, true, true);
  ASSERT_EQ(scan_.AspectList.Count(), 2);
  const TAspElement& conj = scan_.AspectList.Items(0);
  EXPECT_EQ(conj.Kind, kEventScanToNatal);
  EXPECT_EQ(conj.Object1, 1);
  EXPECT_EQ(conj.Object2, 0);
  EXPECT_EQ(conj.Aspect, 1);
  EXPECT_EQ(conj.Technique, scan_.Handle());
  EXPECT_FLOAT_EQ(conj.Orb, 3);
  EXPECT_EQ(conj.Motion, 1);
  EXPECT_EQ(conj.House1Radix, 4);
  EXPECT_EQ(conj.House2Radix, 4);
  EXPECT_EQ(conj.House1Technique, 0);
  EXPECT_EQ(conj.Sign1, 4);
  const TAspElement& opposition = scan_.AspectList.Items(1);
  EXPECT_EQ(opposition.Object1, 2);
  EXPECT_EQ(opposition.Object2, 4);
  EXPECT_EQ(opposition.Aspect, 5);
  EXPECT_EQ(opposition.Motion, -1);
  // The values on demand are the distances the search found.
  for (int i = 0; i < 2; ++i) {
    const TAspElement& e = scan_.AspectList.Items(i);
    EXPECT_NEAR(ElementValue(scan_.Radix, scan_, e), e.Deviation, 1e-5);
  }
  // Without houses all six are 0; a missing later position gives no motion.
  scan_.NextPositions.GeoLongitude[1] = 1e10;
  scan_.FindAspects(0, 1, true, true, false);
  EXPECT_EQ(scan_.AspectList.Items(0).House1Radix, 0);
  EXPECT_EQ(scan_.AspectList.Items(0).Sign1, 0);
  EXPECT_EQ(scan_.AspectList.Items(0).Motion, 0);
}

TEST_F(TechniqueAspectsTest, OnlyMaskOneAndRadixFlagOneTakePart) {
  Radix(0, 100);
  Radix(2, 101, 9);
  Technique(1, 100.5);
  Technique(3, 100.2, 9);
  scan_.FindAspects(0, 1, true, false, false);
  ASSERT_EQ(scan_.AspectList.Count(), 1);
  EXPECT_EQ(scan_.AspectList.Items(0).Object1, 1);
  EXPECT_EQ(scan_.AspectList.Items(0).Object2, 0);
}

TEST_F(TechniqueAspectsTest, AspectsMustBeOnInTheSettingsAndTheTechnique) {
  Radix(0, 100);
  Technique(1, 280.5);  // an opposition
  Technique(2, 190.5);  // a square, which the technique does not use
  scan_.FindAspects(0, 1, true, false, false);
  ASSERT_EQ(scan_.AspectList.Count(), 1);
  Orbs().AspectsOn.Remove(5);
  scan_.FindAspects(0, 1, true, false, false);
  EXPECT_EQ(scan_.AspectList.Count(), 0);
  // ClearFirst off keeps what was found.
  Orbs().AspectsOn.Add(5);
  scan_.FindAspects(0, 1, false, false, false);
  scan_.FindAspects(0, 1, false, false, false);
  EXPECT_EQ(scan_.AspectList.Count(), 2);
}

TEST_F(TechniqueAspectsTest, HarmonicTurnsCuspsWithTheFirst) {
  Cusps(100);  // cusp 4 at 190
  for (int i = 18; i <= 29; ++i) scan_.Radix.ObjectFlags[static_cast<std::size_t>(i)] = 1;
  Radix(0, 100);
  Technique(1, 145);  // 290 in harmonic 2: on cusp 4
  Technique(4, 100);  // 200: on the Sun
  scan_.Orbs[1][0] = 0.5;
  scan_.FindAspects(0, 2, true, false, false);
  bool cusp4 = false, sun = false;
  for (int i = 0; i < scan_.AspectList.Count(); ++i) {
    const TAspElement& e = scan_.AspectList.Items(i);
    EXPECT_EQ(e.Harmonic, 2);
    EXPECT_FLOAT_EQ(e.Orb, 0.5f);
    if (e.Object1 == 1 && e.Object2 == 21 && e.Aspect == 1) cusp4 = e.Position2 == 290.0f;
    // The value on demand compares the same harmonic values as the search.
    EXPECT_NEAR(ElementValue(scan_.Radix, scan_, e), e.Deviation, 1e-5);
    if (e.Object1 == 4 && e.Object2 == 0 && e.Aspect == 1) sun = e.Position2 == 200.0f;
  }
  EXPECT_TRUE(cusp4);
  EXPECT_TRUE(sun);
}

TEST_F(TechniqueAspectsTest, PairsAmongTechniqueObjectsOnceAndFasterFirst) {
  scan_.Situations = ObjectSet{2};
  Technique(0, 50, 1, 50.1);
  Technique(1, 52, 1, 53);  // the Moon closes on the Sun
  Technique(4, 230);
  scan_.FindAspects(0, 1, true, true, false);
  ASSERT_EQ(scan_.AspectList.Count(), 3);
  int moon_sun = 0;
  for (int i = 0; i < scan_.AspectList.Count(); ++i) {
    const TAspElement& e = scan_.AspectList.Items(i);
    EXPECT_EQ(e.Kind, kEventScanToScan);
    if (e.Object1 == 1 && e.Object2 == 0) {
      ++moon_sun;
      // Found as Sun to Moon (+2, the Sun before the Moon), stored Moon
      // first with the sign turned.
      EXPECT_FLOAT_EQ(e.Deviation, -2);
      // Both objects move on: the Moon pulls away from the Sun.
      EXPECT_EQ(e.Motion, -1);
    }
  }
  EXPECT_EQ(moon_sun, 1);
}

TEST_F(TechniqueAspectsTest, DeclinationAspectsOnlyForPlainLongitudes) {
  scan_.Aspects = ObjectSet{22, 23};
  Radix(0, 10);
  scan_.Radix.Declination[0] = 20;
  Technique(2, 200);
  scan_.Positions.Declination[2] = 20.1;
  Technique(3, 300);
  scan_.Positions.Declination[3] = -19.95;
  scan_.Orbs[0][3] = 0.2;
  scan_.FindAspects(0, 1, true, true, true);
  ASSERT_EQ(scan_.AspectList.Count(), 2);
  EXPECT_EQ(scan_.AspectList.Items(0).Aspect, 22);
  EXPECT_FLOAT_EQ(scan_.AspectList.Items(0).Position1, 20.1f);
  EXPECT_EQ(scan_.AspectList.Items(1).Aspect, 23);
  EXPECT_EQ(scan_.AspectList.Items(1).Object1, 3);
  scan_.FindAspects(0, 2, true, true, true);
  EXPECT_EQ(scan_.AspectList.Count(), 0);
  scan_.FindAspects(4, 1, true, true, true);
  EXPECT_EQ(scan_.AspectList.Count(), 0);
}

TEST_F(TechniqueAspectsTest, AParallelOutsideTheAspectSetIsSoughtOnDeclinationsOnly) {
  // The settings' aspect set starts with the five major aspects.
  ASSERT_FALSE(Orbs().AspectsOn.Contains(22));
  scan_.Aspects = ObjectSet{1, 22};
  Radix(1, 100);
  scan_.Radix.Declination[1] = 20;
  Technique(0, 100.3);
  scan_.Positions.Declination[0] = -5;
  scan_.FindAspects(0, 1, true, false, false);
  ASSERT_EQ(scan_.AspectList.Count(), 1);
  EXPECT_EQ(scan_.AspectList.Items(0).Aspect, 1);

  // A parallel element is valued on the declinations, not on the
  // longitudes 0.3 degrees apart.
  TAspElement e;
  e.Kind = kEventScanToNatal;
  e.Object1 = 0;
  e.Object2 = 1;
  e.Aspect = 22;
  e.Orb = 0.5;
  EXPECT_EQ(ElementValue(scan_.Radix, scan_, e), 1e10);
  scan_.Positions.Declination[0] = 20.2;
  EXPECT_NEAR(ElementValue(scan_.Radix, scan_, e), 0.2, 1e-9);
}

TEST_F(TechniqueAspectsTest, ElementValueOutsideItsOrbOrTablesIsMissing) {
  Radix(0, 100);
  Technique(1, 101);
  TAspElement e;
  e.Kind = kEventScanToNatal;
  e.Object1 = 1;
  e.Object2 = 0;
  e.Aspect = 1;
  e.Orb = 3;
  EXPECT_NEAR(ElementValue(scan_.Radix, scan_, e), -1, 1e-9);  // past the radix Sun
  e.Orb = 0.5;
  EXPECT_EQ(ElementValue(scan_.Radix, scan_, e), 1e10);
  e.Orb = 3;
  for (auto bad : {std::uint8_t{0}, std::uint8_t{90}}) {
    e.Aspect = bad;
    EXPECT_EQ(ElementValue(scan_.Radix, scan_, e), 1e10);
  }
  e.Aspect = 1;
  e.Object2 = 45;
  EXPECT_EQ(ElementValue(scan_.Radix, scan_, e), 1e10);
  e.Object2 = 0;
  e.Kind = 11;
  EXPECT_EQ(ElementValue(scan_.Radix, scan_, e), 1e10);
}

TEST_F(TechniqueAspectsTest, WheelGetsTheChartsThroughItsHook) {
  Radix(0, 100);
  Technique(0, 120);
  for (int i = 18; i <= 29; ++i) Technique(i, 30.0 * (i - 18));
  scan_.Motions[0] = -1;  // converse
  scan_.Radix.DailySpeed[1] = 13;
  int calls = 0;
  TechniqueWheelData seen;
  SetTechniqueWheelHook([&](const TechniqueWheelData& d) {
    ++calls;
    seen = d;
  });
  QImage image(16, 16, QImage::Format_ARGB32);
  platform::TCanvas canvas(&image);
  scan_.DrawWheel(canvas, TRect{0, 0, 100, 100}, 1, 2, true, nullptr);
  ASSERT_EQ(calls, 1);
  EXPECT_TRUE(seen.HasOuter);
  EXPECT_TRUE(seen.ResetMarks);
  EXPECT_EQ(seen.Outer.Flags[18], 1);
  EXPECT_EQ(seen.Outer.Flags[27], 1);
  EXPECT_EQ(seen.Outer.Flags[19], 0);
  EXPECT_EQ(seen.OuterMotions[0], 1);
  EXPECT_EQ(seen.InnerMotions[1], -13);
  EXPECT_EQ(seen.Aspects, &scan_.AspectList);
  EXPECT_EQ(scan_.Positions.Flags[19], 1);  // only the drawing hides them
  scan_.DrawWheel(canvas, TRect{}, 2, 3, false, nullptr);
  EXPECT_EQ(calls, 1);
  SetTechniqueWheelHook({});
  scan_.DrawWheel(canvas, TRect{}, 2, 0, false, nullptr);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace pendrel
