#include "astro_kernel/chart/sign_score.h"

#include <gtest/gtest.h>

#include "foundation/chart/chart_record.h"
#include "program_state.h"

namespace pendrel {
namespace {

class SignScoreTest : public test::ProgramStateTest {
 protected:
  // The scratch chart (number 6) with every body direct at its natural sign
  // (item k in sign 4 + k: the Moon in Cancer, the Sun in Leo, ...), the
  // middle of the sign; both nodes far from the Moon but the north node
  // nearer.
  SignScoreTest() {
    TChartRec& c = chart();
    const int items_objects[10] = {kObjMoon,    kObjSun,    kObjMercury, kObjVenus,   kObjMars,
                                   kObjJupiter, kObjSaturn, kObjUranus,  kObjNeptune, kObjPluto};
    for (int k = 0; k < 10; ++k) {
      const int sign = (3 + k) % 12 + 1;
      c.GeoLongitude[items_objects[k]] = (sign - 1) * 30 + 15;
      c.DailySpeed[items_objects[k]] = 0.5;
    }
    c.GeoLongitude[kObjNode] = 75;        // Gemini, 30 from the Moon at 105
    c.GeoLongitude[kObjSouthNode] = 255;  // Sagittarius
  }
  static TChartRec& chart() { return ProgramCharts()[5]; }
  TSignScoreRecord r_;
};

TEST_F(SignScoreTest, NaturalChartRelatesWithoutDistance) {
  ASSERT_TRUE(ComputeSignScore(6, 6, 1, r_));
  EXPECT_EQ(r_.NodeChoice, 0);
  EXPECT_EQ(r_.ChartNumber, 6);
  EXPECT_EQ(r_.Items[0].Sign, 4);
  EXPECT_EQ(r_.Items[0].NaturalSign, 4);
  EXPECT_EQ(r_.Items[10].Sign, 0);
  // The Moon with the placeholder: 0, a strong relation that counts twice.
  EXPECT_EQ(r_.Items[0].Relations[10], 0);
  // Items 0..9 all sit in their natural signs; the node (Gemini, natural 3)
  // too. Nothing differs, so every relation is 0 and the total is 0.
  EXPECT_EQ(r_.Total, 0);
  EXPECT_EQ(r_.Items[0].StrongCount, 13);  // eleven items, the placeholder twice

  // The Moon in Capricorn, opposite its natural sign: 6 to the placeholder.
  chart().GeoLongitude[kObjMoon] = 285;
  // The south node (255) is the nearer one now.
  ASSERT_TRUE(ComputeSignScore(6, 6, 1, r_));
  EXPECT_EQ(r_.Items[0].Sign, 10);
  EXPECT_EQ(r_.Items[0].Relations[10], 6);
  EXPECT_EQ(r_.NodeChoice, 1);
  EXPECT_GT(r_.Total, 0);
  EXPECT_FALSE(ComputeSignScore(7, 7, 1, r_));
}

TEST_F(SignScoreTest, LastDegreesTryTheNextSign) {
  // Mars (item 4, natural sign 8) at 27.4 degrees of Libra (7): it moves on
  // to Scorpio, its natural sign, where it relates strongly. At 26.4 it stays.
  chart().GeoLongitude[kObjMars] = 180 + 27.4;
  ASSERT_TRUE(ComputeSignScore(6, 6, 1, r_));
  EXPECT_EQ(r_.Items[4].Sign, 8);
  EXPECT_EQ(r_.Total, 0);
  chart().GeoLongitude[kObjMars] = 180 + 26.4;
  ASSERT_TRUE(ComputeSignScore(6, 6, 1, r_));
  EXPECT_EQ(r_.Items[4].Sign, 7);
  EXPECT_GT(r_.Total, 0);
}

TEST_F(SignScoreTest, RetrogradeBodiesAreMirroredUnderACardinalSun) {
  chart().GeoLongitude[kObjSun] = 105;  // Cancer (4)
  chart().GeoLongitude[kObjMars] = 75;  // Gemini (3)
  chart().DailySpeed[kObjMars] = -0.2;
  ASSERT_TRUE(ComputeSignScore(6, 6, 1, r_));
  EXPECT_EQ(r_.Items[4].Motion, 0);
  EXPECT_EQ(r_.Items[4].Sign, 6);         // the mirror of 3
  EXPECT_EQ(r_.Items[4].NaturalSign, 8);  // the mirror of the retrograde natural 1
  // Under a Leo Sun the same Mars keeps its own sign.
  chart().GeoLongitude[kObjSun] = 135;
  ASSERT_TRUE(ComputeSignScore(6, 6, 1, r_));
  EXPECT_EQ(r_.Items[4].Sign, 3);
  EXPECT_EQ(r_.Items[4].NaturalSign, 1);
}

}  // namespace
}  // namespace pendrel
