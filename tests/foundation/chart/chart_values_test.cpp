/*
 * Tests reading chart values by kind and object, first from a full chart and then from the smaller
 * positions record copied out of it. The same kind numbers drive the harmonic functions, which
 * multiply a value by the harmonic. Longitudes are then brought back into 0 to 360, signed kinds
 * such as latitude and declination keep their sign, and house cusps turn along with the ascendant.
 * The last test covers the narrower number formats, where a value that does not fit must turn into
 * the missing value. Records are filled with made-up numbers, so the expected results can be
 * worked out by hand.
 */
#include "foundation/chart/chart_values.h"

#include <array>
#include <cmath>

#include <gtest/gtest.h>

#include "foundation/math/missing_value.h"

namespace pendrel {
namespace {

// Every slot of every array holds a value that names its kind and object:
// kind k, object i holds 1000 k + i (kind 9 as a single), so a reader that
// takes the wrong array or slot shows.
template <typename Record>
void FillDistinct(Record& r) {
  for (int i = 0; i < kChartObjectCount; ++i) {
    r.GeoLongitude[i] = 0 * 1000 + i;
    r.HelioLongitude[i] = 4 * 1000 + i;
    r.SiderealLongitude[i] = 5 * 1000 + i;
    r.DraconicLongitude[i] = 6 * 1000 + i;
    r.DeclinationLongitude[i] = 8 * 1000 + i;
    r.Declination[i] = 3 * 1000 + i;
  }
  for (int i = 0; i < kChartBodyCount; ++i) {
    r.GeoLatitude[i] = 1 * 1000 + i;
    r.RightAscension[i] = 2 * 1000 + i;
    r.HelioLatitude[i] = 10 * 1000 + i;
    r.MundanePosition[i] = 7 * 1000 + i;
    r.GeoDistance[i] = 11 * 1000 + i;
  }
  // Whole numbers as small as 9009 fit a single exactly, so the tests can compare phase values
  // with plain equality.
  for (int i = 0; i < kChartPhaseCount; ++i) r.PhaseValue[i] = static_cast<float>(9 * 1000 + i);
}

TChartRec DistinctChart() {
  TChartRec chart;
  FillDistinct(chart);
  return chart;
}

TEST(ChartValues, WhereEachKindApplies) {
  const TChartRec chart = DistinctChart();
  TPositionsRec positions;
  CopyChartPositions(chart, positions);
  // Objects that carry a value, per kind; the rest read 1e10.
  struct Case {
    int kind;
    ObjectSet objects;
  } cases[] = {
      {0, ObjectSet::Range(0, 39)},
      {5, ObjectSet::Range(0, 39)},
      {6, ObjectSet::Range(0, 39)},
      {8, ObjectSet::Range(0, 39)},
      {4, ObjectSet::Range(2, 14).Add(0).Add(30).Add(34)},
      {9, ObjectSet::Range(0, 9)},
      {10, ObjectSet::Range(2, 14)},
      {1, ObjectSet::Range(0, 14)},
      {2, ObjectSet::Range(0, 14)},
      {3, ObjectSet::Range(0, 14)},
      {7, ObjectSet::Range(0, 14)},
      {11, ObjectSet()},
      {-1, ObjectSet()},
  };
  // Kinds -1 and 11 and objects -1 and 40 lie just outside the valid ranges and must read as
  // missing, not touch a neighbouring slot. Inside them the expected number names its source: kind
  // 5, object 7 gives 5007.
  for (const Case& c : cases) {
    for (int object = -1; object <= 40; ++object) {
      SCOPED_TRACE(testing::Message() << "kind " << c.kind << " object " << object);
      const double expected = c.objects.Contains(object) ? 1000.0 * c.kind + object : kMissing;
      EXPECT_EQ(ChartValue(chart, c.kind, object), expected);
      // A positions record offers kind 3 for every object.
      const bool all_declinations = c.kind == 3 && object >= 0 && object < 40;
      EXPECT_EQ(PositionsValue(positions, c.kind, object),
                all_declinations ? 3000.0 + object : expected);
    }
  }
  EXPECT_TRUE(IsMissing(ChartValue(chart, 4, 1)));  // no heliocentric Moon
  EXPECT_TRUE(IsMissing(ChartValue(chart, 3, 20)));
  EXPECT_EQ(PositionsValue(positions, 3, 20), 3020);
}

TEST(ChartValues, KindsAndSigns) {
  EXPECT_EQ(KindMax(), 10);
  for (int kind = 0; kind <= 12; ++kind) {
    SCOPED_TRACE(kind);
    // The sign decides how harmonics treat a kind: a signed one is multiplied but not wrapped into
    // a circle. Numbers above KindMax() also answer true.
    EXPECT_EQ(KindHasSign(kind), kind == 1 || kind == 3 || kind >= 10);
  }
}

TEST(PositionsRecord, CopyAndClear) {
  TChartRec chart = DistinctChart();
  chart.ObjectFlags[7] = 9;
  TPositionsRec positions;
  PositionsFromChart(positions, chart);
  // PositionsFromChart copies values and flags but leaves Filled alone; CopyChartPositions is the
  // call that sets it to 1.
  EXPECT_EQ(positions.Filled, 0);
  EXPECT_EQ(positions.Flags[7], 9);
  EXPECT_EQ(positions.GeoDistance[3], 11003);
  CopyChartPositions(chart, positions);
  EXPECT_EQ(positions.Filled, 1);

  // Clearing wipes the values but keeps Filled and Flags, so Filled being 1 does not prove that
  // the record holds any positions.
  ClearPositions(positions);
  EXPECT_EQ(positions.Filled, 1);
  EXPECT_EQ(positions.Flags[7], 9);
  for (int kind = 0; kind <= 10; ++kind)
    for (int object = 0; object < 40; ++object)
      EXPECT_TRUE(IsMissing(PositionsValue(positions, kind, object)))
          << "kind " << kind << " object " << object;
  EXPECT_TRUE(IsMissing(positions.GeoDistance[14]));
}

TEST(ChartValues, ValidSetAndFlags) {
  TChartRec chart;
  chart.GeoLongitude[0] = 10;
  chart.GeoLongitude[18] = 0;  // 0 is a value, not a gap
  // Object 5 has no longitude in this chart. It is put in beforehand to show that the set is
  // replaced and not added to.
  ObjectSet valid{5};
  ValidPositionSet(chart, valid);
  EXPECT_EQ(valid, (ObjectSet{0, 18}));
  // Object 1 is in both sets and takes the first set's flag 1, object 2 is only in the second and
  // takes 9, and object 0 is in neither and reads 0.
  SetFlagsFromSets(chart, ObjectSet{1}, ObjectSet{1, 2});
  EXPECT_EQ(chart.ObjectFlags[1], 1);
  EXPECT_EQ(chart.ObjectFlags[2], 9);
  EXPECT_EQ(chart.ObjectFlags[0], 0);
}

// A chart with the Sun at 200, latitude 3, ascendant 100 and equal houses.
TChartRec HarmonicChart() {
  TChartRec chart;
  chart.GeoLongitude[0] = 200;
  chart.GeoLatitude[0] = 3;
  chart.Declination[0] = -20;
  chart.GeoLongitude[1] = 350;
  // The cusps pass 360 on the way round: cusp 26 stands at 340 and cusp 27 at 370 - 360 = 10.
  for (int cusp = 18; cusp <= 29; ++cusp)
    chart.GeoLongitude[cusp] = std::fmod(100 + 30 * (cusp - 18), 360);
  for (int cusp = 18; cusp <= 29; ++cusp) chart.Declination[cusp] = -10;
  return chart;
}

TEST(Harmonics, PositionsHarmonicValue) {
  TPositionsRec positions;
  CopyChartPositions(HarmonicChart(), positions);
  EXPECT_EQ(PositionsHarmonicValue(positions, 0, 2, 0), 40);  // 400 normalised
  EXPECT_EQ(PositionsHarmonicValue(positions, 1, 2, 0), 6);   // signed: not normalised
  EXPECT_EQ(PositionsHarmonicValue(positions, 3, 3, 0), -60);
  EXPECT_TRUE(IsMissing(PositionsHarmonicValue(positions, 0, 2, 5)));
}

TEST(Harmonics, HousesTurnWithTheAscendant) {
  const TChartRec chart = HarmonicChart();
  std::array<double, 40> values;
  HarmonicChartValues(chart, 0, 2, values);
  EXPECT_EQ(values[0], 40);
  // 350 times 2 is 700, which less one circle is 340.
  EXPECT_EQ(values[1], 340);
  EXPECT_TRUE(IsMissing(values[2]));
  // Ascendant 100 goes to 200; every cusp moves by the same 100 degrees.
  for (int cusp = 18; cusp <= 29; ++cusp) {
    SCOPED_TRACE(cusp);
    // Cusp 19 goes from 130 to 230. Multiplying it by 2 would give 260 and stretch the houses to
    // 60 degrees each, so the cusps share the ascendant's shift and stay 30 degrees apart.
    EXPECT_DOUBLE_EQ(values[cusp], std::fmod(chart.GeoLongitude[cusp] + 100, 360));
    EXPECT_DOUBLE_EQ(HarmonicValueOfObject(chart, 0, cusp, 2), values[cusp]);
  }
  EXPECT_EQ(HarmonicValueOfObject(chart, 0, 0, 2), 40);
  EXPECT_EQ(HarmonicValueOfObject(chart, 1, 0, 2), 6);
  // Kind 1 ends at object 14, so a cusp has no value to multiply.
  EXPECT_TRUE(IsMissing(HarmonicValueOfObject(chart, 1, 20, 2)));

  HarmonicChartValues(chart, 1, 2, values);  // signed kinds stay as they are
  EXPECT_EQ(values[0], 3);

  // Without an ascendant the cusps keep their values.
  TChartRec no_ascendant = chart;
  // The shift is worked out from the ascendant, so without it cusp 19 stays at 130. The Sun does
  // not depend on it and still goes to 600 - 360 = 240.
  no_ascendant.GeoLongitude[18] = kMissing;
  HarmonicChartValues(no_ascendant, 0, 3, values);
  EXPECT_TRUE(IsMissing(values[18]));
  EXPECT_EQ(values[19], 130);
  EXPECT_EQ(values[0], 240);
}

TEST(Harmonics, HarmonicOneChangesNothing) {
  TChartRec chart = HarmonicChart();
  TPositionsRec positions;
  CopyChartPositions(chart, positions);
  std::array<double, 40> values;
  ObjectFlags all;
  all.fill(1);
  // One longitude kind and two signed kinds, so both ways of scaling are run. With harmonic 1 the
  // ascendant does not move, and the cusps must therefore come out unturned as well.
  for (int kind : {0, 1, 3}) {
    SCOPED_TRACE(kind);
    HarmonicChartValues(chart, kind, 1, values);
    for (int object = 0; object < 40; ++object)
      EXPECT_EQ(values[object], ChartValue(chart, kind, object)) << object;
    HarmonicPositionsValues(positions, kind, 1, values);
    for (int object = 0; object < 40; ++object)
      EXPECT_EQ(values[object], PositionsValue(positions, kind, object)) << object;
    // With every object flagged nothing is blanked, so the result must equal the plain values.
    ScaledChartValues(positions, all, kind, values, 1);
    for (int object = 0; object < 40; ++object)
      EXPECT_EQ(values[object], PositionsValue(positions, kind, object)) << object;
  }
}

TEST(Harmonics, ScaledValuesOfFlaggedObjects) {
  TPositionsRec positions;
  CopyChartPositions(HarmonicChart(), positions);
  ObjectFlags flags{};
  // Any flag other than 0 selects an object: 1 and 9 both work here. The remaining objects come
  // out missing even where the record has a value, as cusp 19 does at 130.
  flags[0] = 1;
  flags[18] = 9;
  std::array<double, 40> values;
  ScaledChartValues(positions, flags, 3, values, 2);
  EXPECT_EQ(values[0], -40);   // signed kinds multiplied, not normalised
  EXPECT_EQ(values[18], -10);  // a cusp's declination does not turn
  EXPECT_TRUE(IsMissing(values[1]));
  ScaledChartValues(positions, flags, 0, values, 2);
  EXPECT_EQ(values[0], 40);
  EXPECT_EQ(values[18], 200);
  EXPECT_TRUE(IsMissing(values[19]));  // not flagged
}

TEST(Conversions, FailuresBecomeMissing) {
  std::array<double, 40> doubles;
  doubles.fill(1.25);
  doubles[3] = 1e300;  // beyond the 6-byte real and the single
  doubles[4] = kMissing;
  std::array<Real6, 40> reals;
  DoublesToReal6Array(doubles, reals);
  std::array<double, 40> back;
  Real6ToDoublesArray(reals, back);
  EXPECT_EQ(back[0], 1.25);
  EXPECT_EQ(back[3], kMissing);
  // 1e10 is 9765625 times 1024, and 9765625 needs only 24 bits. The missing value therefore passes
  // through the 6-byte real and the single without rounding, and exact comparison still recognises
  // it.
  EXPECT_EQ(back[4], kMissing);

  std::array<float, 15> singles;
  Doubles40ToSingles15(doubles, singles);
  EXPECT_EQ(singles[0], 1.25f);
  EXPECT_EQ(singles[3], static_cast<float>(kMissing));
  EXPECT_EQ(singles[4], static_cast<float>(kMissing));
  // The old contents are set to 7 to show that slots 15 to 39, for which the singles have no
  // source, are overwritten with the missing value.
  back.fill(7);
  SinglesToDoubles40(singles, back);
  EXPECT_EQ(back[0], 1.25);
  EXPECT_EQ(back[4], kMissing);
  EXPECT_EQ(back[15], kMissing);
  EXPECT_EQ(back[39], kMissing);
  std::array<double, 15> fifteen;
  SinglesToDoubles15(singles, fifteen);
  EXPECT_EQ(fifteen[14], 1.25);
  std::array<float, 15> again;
  DoublesToSingles15(fifteen, again);
  EXPECT_EQ(again, singles);
}

}  // namespace
}  // namespace pendrel
