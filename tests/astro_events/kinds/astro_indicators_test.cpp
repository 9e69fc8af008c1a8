// Whole-sky indicators over the transit objects of one bar (and the next).
#include "astro_events/kinds/astro_indicators.h"

#include <array>
#include <cmath>
#include <string>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "astro_events/engine/numeric_helpers.h"
#include "astro_kernel/chart/calculation_settings.h"
#include "astro_kernel/chart/chart_computation.h"
#include "astro_kernel/chart/midpoints.h"
#include "astro_kernel/chart/sign_score.h"
#include "astro_kernel/ephemeris/swiss_ephemeris.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/real6.h"
#include "foundation/time/calendar.h"
#include "program_state.h"
#include "test_sky.h"

namespace pendrel {
namespace {

using test::TestSky;

HitFields<43>& Indicator(TestSky& sky, int indicator, ObjectSet set = ObjectSet::Range(0, 9),
                         double orb = 1, int harmonic = 1) {
  auto& f = sky.Kind<43>(0);
  f.I_1 = indicator;
  f.I_2 = orb;
  f.I_3 = set;
  f.I_4 = harmonic;
  return f;
}

// The same geocentric longitude at every step.
void Place(TestSky& sky, int object, double longitude) {
  sky.Transit(object, {longitude, longitude, longitude, longitude});
}
// A heliocentric longitude at every step.
void PlaceHelio(TestSky& sky, int object, double longitude) {
  sky.TransitArray(0, object, {longitude, longitude, longitude, longitude});
}

// Every indicator but the zodiacal index, which works on whole signs.
constexpr int kPairIndicators[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 18};

TEST(AstroIndicators, SeparationSums) {
  TestSky sky;
  for (int o = 0; o < 10; ++o) Place(sky, o, 123.4);
  Indicator(sky, 6);
  EXPECT_FALSE(sky.Eval());
  EXPECT_EQ(sky.result.Value, 0);

  // The Moon 10 ahead of the Sun: the faster body is measured from the
  // slower one.
  TestSky pair;
  Place(pair, 0, 100);
  Place(pair, 1, 110);
  Indicator(pair, 4, ObjectSet{0, 1});
  ASSERT_TRUE(pair.Eval());
  EXPECT_DOUBLE_EQ(static_cast<double>(pair.result.Value), 10);
  EXPECT_DOUBLE_EQ(static_cast<double>(pair.result.Value2), 10);
  Indicator(pair, 6, ObjectSet{0, 1});
  ASSERT_TRUE(pair.Eval());
  EXPECT_DOUBLE_EQ(static_cast<double>(pair.result.Value), 10);
  // Any other pair keeps the arc from the higher number to the lower.
  Place(pair, 4, 110);
  Indicator(pair, 4, ObjectSet{0, 4});
  ASSERT_TRUE(pair.Eval());
  EXPECT_DOUBLE_EQ(static_cast<double>(pair.result.Value), -10);
  // 0..360 separations less 180.
  Indicator(pair, 8, ObjectSet{0, 4});
  ASSERT_TRUE(pair.Eval());
  EXPECT_DOUBLE_EQ(static_cast<double>(pair.result.Value), 350 - 180);

  // A harmonic of 2 turns an opposition into a conjunction.
  TestSky opposition;
  Place(opposition, 0, 10);
  Place(opposition, 4, 190);
  Indicator(opposition, 6, ObjectSet{0, 4}, 1, 1);
  ASSERT_TRUE(opposition.Eval());
  EXPECT_DOUBLE_EQ(static_cast<double>(opposition.result.Value), 180);
  Indicator(opposition, 6, ObjectSet{0, 4}, 1, 2);
  EXPECT_FALSE(opposition.Eval());
  EXPECT_EQ(opposition.result.Value, 0);
}

TEST(AstroIndicators, HeliocentricSumsLeaveTheMoonAndMinorObjectsOut) {
  TestSky sky;
  PlaceHelio(sky, 0, 100);  // the Earth
  PlaceHelio(sky, 2, 110);  // Mercury, faster
  PlaceHelio(sky, 1, 300);  // the Moon never takes part
  Place(sky, 20, 250);      // no heliocentric longitude beyond object 14
  Indicator(sky, 5, ObjectSet::Range(0, 39));
  ASSERT_TRUE(sky.Eval());
  EXPECT_DOUBLE_EQ(static_cast<double>(sky.result.Value), 10);
  Indicator(sky, 7, ObjectSet::Range(0, 39));
  ASSERT_TRUE(sky.Eval());
  EXPECT_DOUBLE_EQ(static_cast<double>(sky.result.Value), 10 - 90);
  // The special pairs of the 0..360 sum are measured the other way round.
  Indicator(sky, 9, ObjectSet::Range(0, 39));
  ASSERT_TRUE(sky.Eval());
  EXPECT_DOUBLE_EQ(static_cast<double>(sky.result.Value), 10 - 180);
}

TEST(AstroIndicators, PicturesAndMidpointsCountPairsOfPairsOnce) {
  // Three objects 10 apart: the pairs (0,1) and (1,2) form one picture.
  TestSky sky;
  Place(sky, 0, 0);
  Place(sky, 1, 10);
  Place(sky, 2, 20);
  for (int indicator : {0, 2}) {
    SCOPED_TRACE(indicator);
    Indicator(sky, indicator, ObjectSet{0, 1, 2}, 0.5);
    ASSERT_TRUE(sky.Eval());
    EXPECT_DOUBLE_EQ(static_cast<double>(sky.result.Value), 1);
    EXPECT_DOUBLE_EQ(static_cast<double>(sky.result.Value2), 1);
  }
  // Pictures within the orb only.
  Place(sky, 2, 21.5);
  Indicator(sky, 0, ObjectSet{0, 1, 2}, 1);
  EXPECT_FALSE(sky.Eval());
  Indicator(sky, 0, ObjectSet{0, 1, 2}, 1.5);
  EXPECT_TRUE(sky.Eval());

  // Midpoints: (0,1) and (2,3) both at 20, (4,5) at 200 opposite them.
  TestSky mid;
  const double at[] = {10, 30, 0, 40, 190, 210};
  for (int o = 0; o < 6; ++o) Place(mid, o, at[o]);
  Indicator(mid, 10, ObjectSet{0, 1, 2, 3}, 0.5);
  ASSERT_TRUE(mid.Eval());
  // Each unordered second pair is met in both orders: one per outer pair.
  EXPECT_DOUBLE_EQ(static_cast<double>(mid.result.Value), 2);
  Indicator(mid, 12, ObjectSet{0, 1, 4, 5}, 0.5);
  ASSERT_TRUE(mid.Eval());
  // (0,1) opposite (4,5), and (0,5) at 290 opposite (1,4) at 110.
  EXPECT_DOUBLE_EQ(static_cast<double>(mid.result.Value), 4);
}

// The counts straight from their definition by the arc routines, over a
// sky where many pairs of pairs lie near the orb.
double CountByDefinition(int indicator, const std::array<double, 12>& h, double orb) {
  double total = 0;
  const int n = static_cast<int>(h.size());
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j)
      for (int k = 0; k < n; ++k)
        for (int l = 0; l < n; ++l) {
          if (k == l || ObjectPairKey(k, l) == ObjectPairKey(i, j)) continue;
          const double hi = h[static_cast<std::size_t>(i)], hj = h[static_cast<std::size_t>(j)];
          const double hk = h[static_cast<std::size_t>(k)], hl = h[static_cast<std::size_t>(l)];
          bool match = false;
          if (indicator == 0)
            match = k < l && std::fabs(OrbByAngle(hk, hl, ArcDistance(hj - hi))) <= orb;
          else if (indicator == 2)
            match = std::fabs(ArcDifference(FloatMod(360, hk - hl), FloatMod(360, hj - hi))) <= orb;
          else
            match = std::fabs(ArcDifference(
                        Midpoint(hk, hl),
                        FloatMod(360, Midpoint(hj, hi) + (indicator == 12 ? 180 : 0)))) <= orb;
          if (match) total += 0.5;
        }
  return total;
}

TEST(AstroIndicators, PairOfPairsCountsFollowTheirDefinition) {
  const std::array<double, 12> h = {3.5,   47.25, 91.0,   135.5, 179.75, 224.0,
                                    268.5, 312.0, 356.75, 20.0,  200.5,  111.25};
  TestSky sky;
  for (int o = 0; o < 12; ++o) Place(sky, o, h[static_cast<std::size_t>(o)]);
  for (int indicator : {0, 2, 10, 12}) {
    for (double orb : {0.5, 2.0, 6.0}) {
      SCOPED_TRACE(testing::Message() << indicator << " orb " << orb);
      Indicator(sky, indicator, ObjectSet::Range(0, 11), orb);
      sky.Eval();
      const double expected = CountByDefinition(indicator, h, orb);
      if (orb == 6.0) {
        EXPECT_GT(expected, 0);  // the sky does hold matches
      }
      EXPECT_DOUBLE_EQ(static_cast<double>(sky.result.Value), expected);
    }
  }
}

TEST(AstroIndicators, CyclicalVariationAcrossTwoBars) {
  TestSky sky;
  sky.Transit(0, {99, 100, 101, 102});   // the Sun
  sky.Transit(4, {50, 50, 50.5, 51});    // Mars, 50 behind, slower
  sky.Transit(5, {298, 300, 302, 304});  // a fast body at 300
  // Sun-Mars: Sun 50 ahead and drawing away, +1; Sun-Jupiter: 160 ahead,
  // Jupiter catching up, -1; Mars-Jupiter: 110 ahead, catching up, -1.
  Indicator(sky, 14, ObjectSet{0, 4, 5});
  ASSERT_TRUE(sky.Eval());
  EXPECT_DOUBLE_EQ(static_cast<double>(sky.result.Value), -1);
  EXPECT_EQ(sky.result.Value2, 0);
  // Weighed by the separations at the evaluated bar: 50 - 160 - 110.
  Indicator(sky, 17, ObjectSet{0, 4, 5});
  ASSERT_TRUE(sky.Eval());
  EXPECT_DOUBLE_EQ(static_cast<double>(sky.result.Value), -220);
  EXPECT_EQ(sky.result.Value2, 0);

  // A pair without a position at the next bar is left out.
  sky.Transit(5, {298, 300, kMissing, 304});
  Indicator(sky, 17, ObjectSet{0, 4, 5});
  ASSERT_TRUE(sky.Eval());
  EXPECT_DOUBLE_EQ(static_cast<double>(sky.result.Value), 50);
  // Without the next bar these indicators compute nothing.
  sky.call.Bars[2] = nullptr;
  EXPECT_FALSE(sky.Eval());
}

TEST(AstroIndicators, TooFewObjectsAndBadIndicators) {
  TestSky sky;
  for (int o = 0; o < 15; ++o) {
    sky.Transit(o, {o * 7.0, o * 7.0 + 1, o * 7.0 + 2, o * 7.0 + 3});
    sky.TransitArray(0, o, {o * 11.0, o * 11.0 + 1, o * 11.0 + 2, o * 11.0 + 3});
  }
  for (int indicator : kPairIndicators) {
    SCOPED_TRACE(indicator);
    Indicator(sky, indicator, ObjectSet{4}, 360);
    EXPECT_FALSE(sky.Eval());
    EXPECT_EQ(sky.result.Value, 0);
    // Objects without positions are left out of every pair.
    Indicator(sky, indicator, ObjectSet{4, 16, 17, 200}, 360);
    EXPECT_FALSE(sky.Eval());
    EXPECT_EQ(sky.result.Value, 0);
  }
  for (int indicator : {19, 43, -1}) {
    Indicator(sky, indicator, ObjectSet::Range(0, 14), 360);
    EXPECT_FALSE(sky.Eval());
    EXPECT_EQ(sky.result.Value, 0);
  }
}

class ZodiacalIndexTest : public test::ProgramStateTest {};

TEST_F(ZodiacalIndexTest, WritesTheBarIntoTheScratchChartAndScoresIt) {
  TestSky sky;
  const double now[] = {280, 15, 265, 300, 350, 40, 330, 50, 355, 300};
  const double next[] = {281, 28, 264, 301, 350.7, 40.1, 330.1, 50.01, 355.01, 300.01};
  for (int o = 0; o < 10; ++o) sky.Transit(o, {now[o], now[o], next[o], next[o]});
  Place(sky, 30, 100);  // the north node, always written
  Place(sky, 31, 280);
  Place(sky, 12, 77);  // not in the set
  auto& charts = ProgramCharts();
  SetStartupObjectFlags(charts[0]);
  charts[0].GeoLongitude[31] = 5;
  charts[5].ChartName = "left from before";

  Indicator(sky, 16);
  const bool holds = sky.Eval();
  const TChartRec& scratch = charts[5];
  EXPECT_EQ(scratch.ChartName, charts[0].ChartName);
  for (int o = 0; o < 10; ++o) {
    EXPECT_DOUBLE_EQ(scratch.GeoLongitude[static_cast<std::size_t>(o)], now[o]);
    EXPECT_NEAR(scratch.DailySpeed[static_cast<std::size_t>(o)],
                std::remainder(next[o] - now[o], 360), 1e-9);
  }
  EXPECT_DOUBLE_EQ(scratch.GeoLongitude[30], 100);
  // Outside the set: switched off, the first chart's value kept.
  EXPECT_EQ(scratch.ObjectFlags[31], 0);
  EXPECT_EQ(scratch.GeoLongitude[31], 5);
  EXPECT_EQ(scratch.ObjectFlags[12], 0);

  TSignScoreRecord score;
  ASSERT_TRUE(ComputeSignScore(6, 6, 1, score));
  EXPECT_EQ(sky.result.Value, score.Total - 270);
  EXPECT_EQ(sky.result.Value2, score.Total - 270);
  EXPECT_EQ(holds, score.Total != 270);
}

// Blocks of the chart computation on the Swiss Ephemeris: the signed sum
// over the ten planets against the library's own longitudes.
class AstroIndicatorSwissTest : public test::ProgramStateTest {};

TEST_F(AstroIndicatorSwissTest, SignedSumOfTheTenPlanetsOnNewYearsDay2024) {
  LoadSwissLibrary();
  ASSERT_TRUE(SwissBinding().loaded);
  Calculation().UseSwissEphemStatus = 2;
  // The chart computation and the reference read the same ephemeris files.
  std::string folder = "/usr/share/libswe/ephe";
  Calculation().SwessPath = folder;
  swe_set_ephe_path(folder.data());
  TChartRec chart;
  SetStartupObjectFlags(chart);
  chart.Moment = DateToCenturies(2024, 1, 1, 0);
  ASSERT_EQ(ComputeChart(chart, 1), 40);
  TestSky sky(chart.Moment, 1);
  for (int o = 0; o < 10; ++o) Place(sky, o, chart.GeoLongitude[static_cast<std::size_t>(o)]);
  Indicator(sky, 4);
  ASSERT_TRUE(sky.Eval());

  const double jd_ut = chart.Moment * 36525 + 2415020;
  const double jd_tt = jd_ut + swe_deltat(jd_ut);
  double lon[10];
  for (int o = 0; o < 10; ++o) {
    double xx[6];
    char error[AS_MAXCH];
    ASSERT_GE(swe_calc(jd_tt, o, SEFLG_SWIEPH, xx, error), 0) << error;
    lon[o] = xx[0];
  }
  double expected = 0;
  for (int i = 0; i < 10; ++i)
    for (int j = i + 1; j < 10; ++j) {
      // The signed arc from j to i; the Sun-Moon pair the other way round.
      const double s = std::remainder(lon[i] - lon[j], 360);
      expected += (i == 0 && j == 1) ? -s : s;
    }
  EXPECT_NEAR(static_cast<double>(sky.result.Value), expected, 1e-6);
}

}  // namespace
}  // namespace pendrel
