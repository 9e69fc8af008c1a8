/*
 * Checks how a composite term, made of a coordinate code, one or two objects and a harmonic,
 * becomes a number and then a curve. The first tests take the pieces alone: harmonic list items,
 * permitted object pairs and TermValue on one planted record. The series tests fill a table, let
 * FillTermSeries evaluate the term along it, with or without unwrapping, and ask TermValueRange
 * for the limits of the scale. For angles a harmonic h means a cycle of 360 / h degrees, so a
 * fraction below 1 needs more than one turn and hence the unwrapping.
 */
#include "models/composite/composite_term.h"

#include <gtest/gtest.h>

#include <cmath>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/series/position_series.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/real6.h"
#include "program_state.h"

namespace pendrel {
namespace {

// Plants longitudes for objects 0 to 3 on top of a cleared record; a later check relies on object
// 5 having none. Only object 1 gets a latitude other than 0, so the latitude results come from its
// 5 degrees.
TElementRecord RecordWith(double sun, double moon, double mercury, double venus) {
  TElementRecord r;
  ClearElementRecord(r);
  r.Obliquity = 23.44;
  r.Longitudes[0] = DoubleToReal6OrMissing(sun);
  r.Longitudes[1] = DoubleToReal6OrMissing(moon);
  r.Longitudes[2] = DoubleToReal6OrMissing(mercury);
  r.Longitudes[3] = DoubleToReal6OrMissing(venus);
  for (std::size_t n = 0; n < 4; ++n) r.Arrays[kLatitudeArray][n] = 0;
  r.Arrays[kLatitudeArray][1] = 5;
  // Slot 0 holds the direction opposite the Sun: 350 + 180 reduced to 170. Slot 3 at 100 lies 70
  // away from it, and the phase expected for Venus is 180 - 70 = 110.
  r.Arrays[kHelioLongitudeArray][0] = static_cast<float>(std::fmod(sun + 180, 360));
  r.Arrays[kHelioLongitudeArray][3] = 100;
  return r;
}

TEST(CompositeTerm, HarmonicItems) {
  struct Case {
    std::int32_t item;
    // Items 0 to 63 are the whole harmonics 1 to 64, the fractions follow, and item 73 hands back
    // the caller's own value, here 0.3. Numbers outside the list, -1 and 74, fall back to 1.
    double h;
  } cases[] = {{0, 1},        {1, 2},     {63, 64},   {64, 0.5}, {65, 1.0 / 3},
               {66, 2.0 / 3}, {67, 0.25}, {68, 0.75}, {69, 0.2}, {70, 0.4},
               {71, 0.6},     {72, 0.8},  {73, 0.3},  {-1, 1},   {74, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    EXPECT_DOUBLE_EQ(HarmonicOfItem(c.item, 0.3), c.h);
  }
  // Every item shows its own harmonic again.
  for (std::int32_t item = 0; item < kHarmonicItems; ++item) {
    SCOPED_TRACE(item);
    // The manual value must differ from the fixed harmonics: 0.25 would fit both item 67 and item
    // 73, and the way back would be ambiguous.
    EXPECT_EQ(HarmonicItemOf(HarmonicOfItem(item, 0.3), 0.3), item);
  }
  // A harmonic that matches no item goes to a whole one: 2.6 gives item 2, which is harmonic 3,
  // and 500 stops at item 63, the largest.
  EXPECT_EQ(HarmonicItemOf(0.7, 0.3), 0);
  EXPECT_EQ(HarmonicItemOf(2.6, 0.3), 2);
  EXPECT_EQ(HarmonicItemOf(500, 0.3), 63);
  EXPECT_FALSE(HarmonicItemIsFractional(63));
  EXPECT_TRUE(HarmonicItemIsFractional(64));
  EXPECT_TRUE(HarmonicItemIsFractional(73));
}

TEST(CompositeTerm, ObjectsEachCoordinateAccepts) {
  struct Case {
    const char* name;
    // The permitted codes for Helio are no single range: 0, 5, 30 and 34 pass while 1 and 20 do
    // not, so an upper limit alone cannot decide it.
    std::int32_t code, first, second;
    bool allowed;
  } cases[] = {
      {"Geo takes any object", kTermGeo, 25, 39, true},
      {"Right Asc needs bodies", kTermRightAscension, 2, 20, false},
      {"Phase with the Sun", kTermPhase, 0, 3, false},
      {"Phase with the Sun second", kTermPhase, 3, 0, false},
      {"Phase of Moon and Saturn", kTermPhase, 1, 6, true},
      {"Phase beyond Pluto", kTermPhase, 2, 10, false},
      {"Helio with the Moon", kTermHelio, 1, 3, false},
      {"Helio of the Earth and the centre of mass", kTermHelio, 0, 30, true},
      {"Helio of the figure formula", kTermHelio, 34, 5, true},
      {"Helio of a cusp", kTermHelio, 20, 5, false},
      {"Decl of two bodies", kTermDeclination, 0, 14, true},
      {"Geo Lat past the bodies", kTermGeoLatitude, 15, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TermObjectsAllowed(c.code, c.first, c.second), c.allowed);
  }
}

TEST(CompositeTerm, ValueByCombination) {
  const TElementRecord r = RecordWith(350, 10, 20, 300);
  struct Case {
    const char* name;
    // Angles are first minus second, modulo 360 / h: 350 - 10 = 340 at harmonic 4 leaves 70, while
    // 10 - 350 gives 20. The sixth member doubles a mid-point of longitudes but not one of
    // latitudes, where 5 and 0 still give 2.5.
    TTermShape term;
    double value;
  } cases[] = {
      {"one object at H 2", {kTermGeo, 0, 0, 2, false, true, false}, 170},
      {"difference reduced to the circle", {kTermGeo, 1, 0, 1, false, true, false}, 20},
      {"difference reduced to the half circle", {kTermGeo, 1, 0, 2, false, true, false}, 20},
      {"difference at H 4", {kTermGeo, 0, 1, 4, false, true, false}, 70},
      // Mid-point of 350 and 10 on the shorter arc is 0; of 20 and 300 it is
      // 340, doubled 680 = 320.
      {"mid-point across 0", {kTermGeo, 0, 1, 1, true, false, false}, 0},
      {"mid-point doubled", {kTermGeo, 2, 3, 1, true, true, false}, 320},
      {"mid-point not doubled", {kTermGeo, 2, 3, 1, true, false, false}, 340},
      // Signed arc from the second object to the first: Venus 300 to Mercury
      // 20 is +80; from the Sun 350 to Venus 300 is -50.
      {"signed arc forward", {kTermGeo, 2, 3, 1, false, true, true}, 80},
      {"signed arc backward", {kTermGeo, 3, 0, 1, false, true, true}, -50},
      {"latitude difference", {kTermGeoLatitude, 1, 0, 1, false, true, false}, 5},
      {"latitude mid-point", {kTermGeoLatitude, 1, 0, 1, true, true, false}, 2.5},
      {"latitude of one object", {kTermGeoLatitude, 1, 1, 3, false, true, false}, 5},
      {"phase of Venus", {kTermPhase, 3, 3, 1, false, true, false}, 110},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(TermValue(r, c.term), c.value, 1e-6);
  }
  // A body without a value in the record makes the term missing.
  EXPECT_TRUE(IsMissing(TermValue(r, {kTermGeo, 0, 5, 1, false, true, false})));
  // The Sun's longitude is present, yet it must not stand in for the absent value of this
  // coordinate.
  EXPECT_TRUE(IsMissing(TermValue(r, {kTermInMundo, 0, 0, 1, false, true, false})));
}

// Pair 2 and 3 is refused once only the mid-point flag changes, and again once only the coordinate
// code changes, so both matter besides the objects.
TEST(CompositeTerm, SignedArcOnlyForTheDifferenceOfAnInnerPair) {
  EXPECT_TRUE(TermIsSignedArc(kTermGeo, 2, 3, false));
  EXPECT_TRUE(TermIsSignedArc(kTermRightAscension, 0, 2, false));
  EXPECT_FALSE(TermIsSignedArc(kTermGeo, 2, 3, true));
  EXPECT_FALSE(TermIsSignedArc(kTermGeo, 0, 4, false));
  EXPECT_TRUE(TermIsSignedArc(kTermHelio, 30, 5, false));
  EXPECT_FALSE(TermIsSignedArc(kTermDeclination, 2, 3, false));
}

// A table of N points whose Sun runs `degrees_per_point` a point from 0.
class TermSeriesTest : public test::ProgramStateTest {
 protected:
  // The spacing of 1/1024 is a power of two, so the moments carry no rounding. Longitudes are
  // stored reduced below 360, which gives the unwrapping real jumps to undo.
  void Fill(std::int32_t n, double degrees_per_point) {
    table_.SetTimeRange(1.0, 1.0 + (n - 1) / 1024.0);
    // A failed ASSERT returns from Fill alone, not from the calling test, and it requires Fill to
    // stay void.
    ASSERT_EQ(table_.Reallocate(n), TReallocation::Done);
    for (std::int32_t i = 1; i <= n; ++i)
      table_.Bar(i)->Longitudes[0] =
          DoubleToReal6OrMissing(std::fmod((i - 1) * degrees_per_point, 360));
  }
  TFindDynamic table_;
};

TEST_F(TermSeriesTest, FractionalHarmonicsReachTheirWholeCycle) {
  Fill(400, 5);  // 5.5 turns of the Sun
  struct Case {
    const char* name;
    double h;
    double cycle;
  } cases[] = {{"1/2H", 0.5, 720}, {"Manual 1", 0.3, 1200}, {"2/3H", 2.0 / 3, 540}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTermShape term{kTermGeo, 0, 0, c.h, false, true, false};
    TDArray series(1, 400);
    FillTermSeries(table_, term, true, series);
    series.FindMinMax();
    EXPECT_NEAR(series.Minimum, 0, 1e-6);
    // The Sun moves 5 degrees a point and runs 1995 in all, more than the longest cycle of 1200.
    // The highest sample is thus one step below the cycle, 715 for 720, and 5.5 leaves room for
    // rounding.
    EXPECT_GT(series.Maximum, c.cycle - 5.5);
    EXPECT_LT(series.Maximum, c.cycle);
    // Point 73 has run 360 degrees: on the longer cycle it has not returned.
    EXPECT_NEAR(series.GetValue(73), 360, 1e-6);
    double low = 0, high = 0;
    // The range comes from the harmonic, not from the samples: 0 to 720 although the curve peaks
    // at 715.
    TermValueRange(term, series, low, high);
    EXPECT_EQ(low, 0);
    EXPECT_DOUBLE_EQ(high, c.cycle);
  }
  // Without the unwrapping a value cannot pass 360.
  TDArray plain(1, 400);
  FillTermSeries(table_, {kTermGeo, 0, 0, 0.5, false, true, false}, false, plain);
  plain.FindMinMax();
  EXPECT_LT(plain.Maximum, 360);
}

TEST_F(TermSeriesTest, UnwrappingJoinsAcrossAPointWithoutValue) {
  Fill(200, 5);
  // The gap lies after the first wrap at point 73, so losing the count of turns there would show
  // as 40 instead of 400 at point 81.
  table_.Bar(80)->Longitudes[0] = DoubleToReal6OrMissing(kMissing);
  TDArray series(1, 200);
  FillTermSeries(table_, {kTermGeo, 0, 0, 0.5, false, true, false}, true, series);
  EXPECT_TRUE(IsMissing(series.GetValue(80)));
  EXPECT_NEAR(series.GetValue(79), 390, 1e-6);
  EXPECT_NEAR(series.GetValue(81), 400, 1e-6);
  EXPECT_NEAR(series.GetValue(145), 0, 1e-6);  // 720 degrees run
}

TEST_F(TermSeriesTest, LinearRangeSkipsPointsWithoutValue) {
  Fill(50, 1);
  for (std::int32_t i = 1; i <= 50; ++i)
    table_.Bar(i)->Arrays[kLatitudeArray][0] = static_cast<float>(-2.4 + 0.1 * i);
  // Point 30 would have held 0.6, well inside the extremes, so dropping it leaves the range alone,
  // whereas counting the huge missing marker would ruin the upper limit.
  table_.Bar(30)->Arrays[kLatitudeArray][0] = static_cast<float>(kMissing);
  const TTermShape term{kTermGeoLatitude, 0, 0, 1, false, true, false};
  TDArray series(1, 50);
  FillTermSeries(table_, term, false, series);
  double low = 0, high = 0;
  TermValueRange(term, series, low, high);
  // -2.3 rounds to -2 and 2.6 to 3, each widened by 1.
  EXPECT_EQ(low, -3);
  EXPECT_EQ(high, 4);
}

}  // namespace
}  // namespace pendrel
