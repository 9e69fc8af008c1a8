/*
 * Exercises the aspect search over one chart, over a pair of charts and over a bare position
 * array, along with the texts made from its records. A test builds charts holding a few flagged
 * points, runs a search into the fixture's list and checks the count and records. Each search
 * starts the list afresh, so counts may fall from one call to the next. Orbs, aspect sets and sort
 * order come from program-wide settings, which tests change before searching and which stay
 * changed for the later calls of the same test.
 */
#include "astro_kernel/chart/aspect_finder.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "astro_kernel/chart/calculation_settings.h"
#include "astro_kernel/chart/orb_settings.h"
#include "foundation/chart/aspect_table.h"
#include "foundation/chart/name_tables.h"
#include "foundation/text/short_string.h"
#include "program_state.h"

namespace pendrel {
namespace {

class AspectFinderTest : public test::ProgramStateTest {
 protected:
  // A chart with only the listed objects taking part.
  static TChartRec Chart(std::initializer_list<std::pair<int, double>> points) {
    TChartRec chart;
    for (const auto& [object, longitude] : points) {
      chart.ObjectFlags[static_cast<std::size_t>(object)] = 1;
      chart.GeoLongitude[static_cast<std::size_t>(object)] = longitude;
    }
    return chart;
  }
  static std::string Name(int object) {
    return TrimRightShort(ObjectNames()[static_cast<std::size_t>(object)]);
  }
  TAspectList list_;
  // Has no object flagged, so it fills the second chart's place when only the first is searched.
  TChartRec none_;
};

TEST_F(AspectFinderTest, SextileOfSunAndMoonPutsTheMoonFirst) {
  const TChartRec a = Chart({{kObjSun, 10}, {kObjMoon, 70}});
  // The three flags switch on, in order, pairs within B, pairs between A and B, and pairs within
  // A.
  FindChartAspects(a, none_, list_, AspectSet{}, 0, false, false, true, 0);
  ASSERT_EQ(list_.Count, 1);
  const TAspectRecord& r = list_.Records[0];
  // The kind tells where the pair was found: 10 within A, 11 between A and B, 12 within B.
  EXPECT_EQ(r.Kind, 10);
  EXPECT_EQ(r.Aspect, 2);
  EXPECT_EQ(r.First, kObjMoon);
  EXPECT_EQ(r.Second, kObjSun);
  EXPECT_FLOAT_EQ(r.FirstLongitude, 70);
  EXPECT_FLOAT_EQ(r.SecondLongitude, 10);
  // Value is the deviation from the exact angle: 70 - 10 is 60, a perfect sextile.
  EXPECT_NEAR(r.Value, 0, 1e-6);
  EXPECT_EQ(AspectRecordText(r, 100),
            Name(kObjMoon) + "-" + AspectTable()[2].Name + "-" + Name(kObjSun));
}

TEST_F(AspectFinderTest, OrbsComeFromTheTableOfBothPoints) {
  for (int object : {kObjSun, kObjMoon}) Orbs().AspectOrbTable[2][object] = 5;  // 0.5 degree
  // The separation is 61, which misses the sextile by 1 degree and so exceeds the 0.5 orb; 70.4
  // below misses by only 0.4.
  FindChartAspects(Chart({{kObjSun, 10}, {kObjMoon, 71}}), none_, list_, AspectSet{}, 0, false,
                   false, true, 0);
  EXPECT_EQ(list_.Count, 0);
  FindChartAspects(Chart({{kObjSun, 10}, {kObjMoon, 70.4}}), none_, list_, AspectSet{}, 0, false,
                   false, true, 0);
  EXPECT_EQ(list_.Count, 1);
  // Off, or not in the natal set: not found.
  Orbs().NatalAspectSet.Remove(2);
  // The sextile is exact here, so no orb can reject it and only the set decides.
  FindChartAspects(Chart({{kObjSun, 10}, {kObjMoon, 70}}), none_, list_, AspectSet{}, 0, false,
                   false, true, 0);
  EXPECT_EQ(list_.Count, 0);
  // Nothing compared within A without the flag or entry 0 of the set.
  Orbs().NatalAspectSet.Add(2);
  FindChartAspects(Chart({{kObjSun, 10}, {kObjMoon, 70}}), none_, list_, AspectSet{}, 0, false,
                   false, false, 0);
  EXPECT_EQ(list_.Count, 0);
  FindChartAspects(Chart({{kObjSun, 10}, {kObjMoon, 70}}), none_, list_, AspectSet{0}, 0, false,
                   false, false, 0);
  EXPECT_EQ(list_.Count, 1);
}

TEST_F(AspectFinderTest, ParallelsAreFoundOnDeclinationsOnly) {
  // A conjunction in longitude is no parallel; equal declinations are.
  TChartRec a = Chart({{kObjMars, 100}, {kObjVenus, 100.1}});
  // 5 and -12 are far from equal and far from opposite, so only the conjunction remains.
  a.Declination[kObjMars] = 5;
  a.Declination[kObjVenus] = -12;
  FindChartAspects(a, none_, list_, AspectSet{}, 0, false, false, true, 0);
  ASSERT_EQ(list_.Count, 1);
  EXPECT_EQ(list_.Records[0].Aspect, 1);
  a.Declination[kObjVenus] = 5.1;
  FindChartAspects(a, none_, list_, AspectSet{}, 0, false, false, true, 0);
  ASSERT_EQ(list_.Count, 2);
  // Longitude aspects come first in the list, so the parallel is the second record.
  EXPECT_EQ(list_.Records[1].Aspect, kAspectParallel);
  EXPECT_EQ(list_.Records[1].First, kObjMars);  // declination records keep the order found
  EXPECT_NEAR(list_.Records[1].Value, 0.1, 1e-5);
}

TEST_F(AspectFinderTest, SynastryNamesBothCharts) {
  const TChartRec a = Chart({{kObjVenus, 200}});
  const TChartRec b = Chart({{kObjMars, 200.5}});
  FindChartAspects(a, b, list_, AspectSet{}, 0, false, true, false, 0);
  ASSERT_EQ(list_.Count, 1);
  const TAspectRecord& r = list_.Records[0];
  EXPECT_EQ(r.Kind, 11);
  EXPECT_EQ(r.First, kObjMars);  // chart B's point
  EXPECT_EQ(r.Second, kObjVenus);
  // The text names chart A's point first and tags the charts 1 and 2, the reverse of the record's
  // order.
  EXPECT_EQ(AspectRecordText(r, 100),
            Name(kObjVenus) + " 1-" + AspectTable()[1].Name + "-" + Name(kObjMars) + " 2");
  // The synastry orb decides.
  Orbs().SynastryOrb = 0.4;
  FindChartAspects(a, b, list_, AspectSet{}, 0, false, true, false, 0);
  EXPECT_EQ(list_.Count, 0);
  // B with itself.
  FindChartAspects(a, Chart({{kObjSun, 0}, {kObjJupiter, 90.2}}), list_, AspectSet{}, 0, true,
                   false, false, 0);
  // A's Venus takes no part; 90.2 is a square missed by 0.2.
  ASSERT_EQ(list_.Count, 1);
  EXPECT_EQ(list_.Records[0].Kind, 12);
}

TEST_F(AspectFinderTest, OrderAndTexts) {
  // Sun-Moon 1.5 from a trine, Sun-Mars 0.2 from a square, Moon-Mars 1.3
  // from a semi-sextile, which the settings' aspect set holds here.
  const TChartRec a = Chart({{kObjSun, 0}, {kObjMoon, 121.5}, {kObjMars, 90.2}});
  Orbs().AspectsOn.Add(6);
  // Order 2 sorts by the size of the deviation, smallest first: 0.2, 1.3, 1.5.
  Calculation().AspectsOrder = 2;
  FindChartAspects(a, none_, list_, AspectSet{}, 0, false, false, true, 0);
  ASSERT_EQ(list_.Count, 3);
  EXPECT_EQ(list_.Records[0].Aspect, 3);
  for (int k = 1; k < list_.Count; ++k)
    EXPECT_LE(std::abs(list_.Records[k - 1].Value), std::abs(list_.Records[k].Value));

  std::vector<std::string> lines;
  AspectListToStrings(list_, lines, 1);
  ASSERT_EQ(lines.size(), 3u);
  // 0.2 degree is 12 minutes. The literal is split because a hex escape takes in every hex digit
  // after it, so the 1 and 2 would become part of the degree sign's code.
  EXPECT_NE(lines[0].find(" - 00\xB0"
                          "12'"),
            std::string::npos)
      << lines[0];
  // Form 11 puts the deviation before the names, form 1 after them, and form 100 leaves it out.
  EXPECT_EQ(AspectRecordText(list_.Records[0], 11)
                .rfind("00\xB0"
                       "12' - ",
                       0),
            0u);
  TAspectRecord odd;
  // Not one of the kinds 10 to 12, so the text falls back to asterisks.
  odd.Kind = 7;
  EXPECT_EQ(AspectRecordText(odd, 100), "****");
}

TEST_F(AspectFinderTest, ListHoldsAtMost900) {
  TAspectList list;
  TAspectRecord r;
  for (int k = 0; k < kMaxAspectRecords; ++k) EXPECT_TRUE(list.Add(r));
  // A full list refuses the record and keeps its count; identical records were accepted up to
  // there.
  EXPECT_FALSE(list.Add(r));
  EXPECT_EQ(list.Count, kMaxAspectRecords);
}

TEST_F(AspectFinderTest, PositionArrayWithOneOrb) {
  std::array<double, kChartObjectCount> positions{};
  ObjectFlags flags{};
  positions[3] = 10;
  positions[7] = 190.8;
  flags[3] = flags[7] = 1;
  // 190.8 - 10 is 180.8, an opposition missed by 0.8: inside the caller's orb of 1.0, outside 0.5.
  // That single orb serves in place of the table.
  FindAspectsWithSet(positions, flags, AspectSet{5}, list_, 1.0);
  ASSERT_EQ(list_.Count, 1);
  EXPECT_EQ(list_.Records[0].First, 7);
  EXPECT_EQ(list_.Records[0].Aspect, 5);
  FindAspectsWithSet(positions, flags, AspectSet{5}, list_, 0.5);
  EXPECT_EQ(list_.Count, 0);
}

}  // namespace
}  // namespace pendrel
