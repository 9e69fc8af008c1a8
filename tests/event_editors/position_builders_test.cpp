// The chooser's gravitation and double-position builders.
#include "event_editors/position_builders.h"

#include <gtest/gtest.h>

#include "events/models/event_models.h"
#include "program_state.h"

namespace pendrel {
namespace {

// Gives choice structs to the builders and inspects the event definitions that they append to a
// TEvList. The number passed to Fields selects the field block of an event kind: 30 for
// gravitation, 51 for double positions and 0 for positions. Each test asserts the count before it
// reads items by index, so a builder that appends too little stops the test at the count.
class PositionBuildersTest : public test::ProgramStateTest {};

TEST_F(PositionBuildersTest, GravitationMeasuresLeaveTheMoonGeocentric) {
  TGravitationChoice choice;
  choice.Objects = ObjectSet{0, 1, 12};  // objects above 9 have no measure
  choice.Measures.fill(true);
  TEvList list;
  BuildGravitation(choice, list);
  // Object 0 gets twelve definitions and the Moon six. Object 12 gets none, although all measures
  // are switched on.
  ASSERT_EQ(list.Count(), 12 + 6);
  const auto& first = *list.ItemList().at(0).event.Fields<30>();
  EXPECT_EQ(first.NEV1, 6);
  EXPECT_EQ(first.NEV2, 1);
  EXPECT_EQ(first.NEV8, 0);
  // The measures of object 0 run from code 6 in the first item to code 17 in the twelfth.
  EXPECT_EQ(list.ItemList().at(11).event.Fields<30>()->NEV1, 17);
  for (int i = 12; i < 18; ++i) {
    const auto& moon = *list.ItemList().at(static_cast<std::size_t>(i)).event.Fields<30>();
    EXPECT_EQ(moon.NEV8, 1);
    EXPECT_LT(moon.NEV1, 12) << "no heliocentric measure for the Moon";
  }
}

TEST_F(PositionBuildersTest, DoublePositionDivisionsAndPairs) {
  // A part collects the signs that lie a fixed step apart: every third from 1 for a cardinality,
  // every fourth from 4 for this triplicity. A decanate part is just its own number.
  EXPECT_EQ(DivisionPart(TDivision::Cardinality, 1), (ObjectSet{1, 4, 7, 10}));
  EXPECT_EQ(DivisionPart(TDivision::Triplicity, 4), (ObjectSet{4, 8, 12}));
  EXPECT_EQ(DivisionPart(TDivision::Decanate, 36), ObjectSet{36});
  // The count is the parts of one division times those of the other, for each pair: 3 * 4 = 12, 12
  // * 12 = 144, 36 * 12 = 432. With one division on both sides the swapped pair would only repeat
  // definitions, so it is left out; with two divisions it differs and the count doubles.
  const struct {
    const char* name;
    ObjectSet first, second;
    TDivision d1, d2;
    int count;
  } rows[] = {
      {"cardinality against triplicity, one pair",
       {0},
       {2},
       TDivision::Cardinality,
       TDivision::Triplicity,
       12},
      {"one division, a pair of one set once",
       {0, 2},
       {0, 2},
       TDivision::Zodiac,
       TDivision::Zodiac,
       144},
      {"two divisions, both orders of a pair",
       {0, 2},
       {0, 2},
       TDivision::Cardinality,
       TDivision::Triplicity,
       2 * 12},
      {"decanates against signs", {0}, {1}, TDivision::Decanate, TDivision::Zodiac, 36 * 12},
      {"an object with itself", {3}, {3}, TDivision::Cardinality, TDivision::Triplicity, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TDoublePositionChoice choice;
    choice.First = row.first;
    choice.Second = row.second;
    choice.FirstDivision = row.d1;
    choice.SecondDivision = row.d2;
    choice.Coordinate = 2;
    TEvList list;
    BuildDoublePosition(choice, list);
    ASSERT_EQ(list.Count(), row.count);
    // The list is empty for this row, so there is no first item to look at.
    if (row.count == 0) continue;
    const auto& f = *list.ItemList().at(0).event.Fields<51>();
    EXPECT_EQ(f.DZ_5, 2);
    // DZ_3 and DZ_4 mark a side as decanates, because the same set {1} can mean the first decanate
    // or the first sign.
    EXPECT_EQ(f.DZ_3, row.d1 == TDivision::Decanate ? 1 : 0);
    EXPECT_EQ(f.DZ_4, row.d2 == TDivision::Decanate ? 1 : 0);
    EXPECT_EQ(f.DZ_6, DivisionPart(row.d1, 1));
    EXPECT_EQ(f.DZ_7, DivisionPart(row.d2, 1));
    const auto& second = *list.ItemList().at(1).event.Fields<51>();
    EXPECT_EQ(second.DZ_6, DivisionPart(row.d1, 1)) << "the second division runs inside";
    EXPECT_EQ(second.DZ_7, DivisionPart(row.d2, 2));
  }
}

TEST_F(PositionBuildersTest, PositionsBySignsAndHouses) {
  TPositionChoice split;
  split.Objects = ObjectSet{0, 1};
  split.Signs = ObjectSet{1, 2};
  TEvList list;
  BuildPositions(split, list);
  ASSERT_EQ(list.Count(), 4) << "two definitions per object with one part each";
  // Signs run inside objects, so the second definition is still object 0, now with sign 2.
  const auto& f = *list.ItemList().at(1).event.Fields<0>();
  EXPECT_EQ(f.P1, ObjectSet{0});
  EXPECT_EQ(f.P3, ObjectSet{2});
  EXPECT_TRUE(f.P2.Empty());
  BuildPositions(split, list);
  EXPECT_EQ(list.Count(), 4) << "held definitions are not appended again";

  TPositionChoice whole = split;
  // Without the split, both signs go into one definition, which leaves one for each of the two
  // objects.
  whole.OnePerPart = false;
  whole.Houses = ObjectSet{3};
  whole.Mode = 1;
  whole.Extension = 50;
  TEvList one_each;
  BuildPositions(whole, one_each);
  ASSERT_EQ(one_each.Count(), 2);
  const TEventDef& def = one_each.ItemList().at(0).event;
  EXPECT_EQ(def.Fields<0>()->P3, (ObjectSet{1, 2}));
  EXPECT_EQ(def.Fields<0>()->P2, ObjectSet{3});
  EXPECT_EQ(def.CM, 1);
  // An Extension of 50 arrives in the definition as a COF of 150.
  EXPECT_EQ(def.COF, 150);

  // Helio: no houses and no Moon.
  TPositionChoice helio = split;
  helio.Houses = ObjectSet{1, 2, 3};
  helio.Coordinate = 1;
  TEvList sun_only;
  BuildPositions(helio, sun_only);
  // The Moon is dropped, which leaves one object with two signs.
  ASSERT_EQ(sun_only.Count(), 2);
  for (const TEvListItem& item : sun_only.ItemList()) {
    EXPECT_EQ(item.event.Fields<0>()->P1, ObjectSet{0});
    EXPECT_TRUE(item.event.Fields<0>()->P2.Empty());
    EXPECT_EQ(item.event.Fields<0>()->P4, 2);
  }
  // The choice is a list position, not the stored code: 1 was stored as 2 above, 2 becomes 10 and
  // 3 becomes 8.
  EXPECT_EQ(PositionCoordinateCode(2), 10);
  EXPECT_EQ(PositionCoordinateCode(3), 8);
}

}  // namespace
}  // namespace pendrel
