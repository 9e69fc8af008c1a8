// The ready-made criteria: what each row sets, what it leaves as the user
// set it, and that every result is a definition the model files keep.
#include "event_editors/standard_criteria.h"

#include <gtest/gtest.h>

#include <string>

#include "events/definitions/event_ini.h"
#include "foundation/files/settings_file.h"
#include "program_state.h"

namespace pendrel {
namespace {

// The kind set here decides which Fields<K>() block a test may use, so K has to match it.
TEventDef OfKind(int kind) {
  TEventDef def;
  def.SetKind(kind);
  return def;
}

TEST(StandardCriteriaTest, PagesHaveTheirKindsAndRows) {
  // Both arrays are indexed by page and must grow with kStandardCriteriaPages. Page and kind are
  // different numbers: page 3 holds kind 31.
  const int kinds[] = {0, 1, 2, 31};
  const std::size_t rows[] = {20, 6, 6, 14};
  for (int page = 0; page < kStandardCriteriaPages; ++page) {
    EXPECT_EQ(StandardCriteriaKind(page), kinds[page]);
    EXPECT_EQ(StandardCriteriaRows(page).size(), rows[page]) << page;
  }
  // Row names are compared exactly, so the double space here and the trailing space in the
  // Ecliptic row belong to them.
  EXPECT_EQ(StandardCriteriaRows(0)[10], "Planets  are in Mutable Signs");
  // The blank last row is part of the count of 20.
  EXPECT_EQ(StandardCriteriaRows(0)[19], "");
  EXPECT_EQ(StandardCriteriaRows(3)[4], "Planet crosses Ecliptic (planetary Nodes) ");
  // Page 4 is one past the last page and yields -1 instead of a kind.
  EXPECT_EQ(StandardCriteriaKind(4), -1);
}

TEST(StandardCriteriaTest, SignRowsKeepTheCoordinateAndMundaneRowsSwitchToInMundo) {
  struct Row {
    int row;
    ObjectSet signs;
    std::uint8_t state;
  } rows[] = {{0, {1, 5, 9}, 0},     {3, {4, 8, 12}, 0},     {5, {2, 6, 10}, 1},
              {8, {1, 4, 7, 10}, 0}, {10, {3, 6, 9, 12}, 0}, {12, {2, 5, 8, 11}, 1},
              {14, {12}, 1},         {15, {6}, 1},           {17, {3}, 1},
              {18, {3, 6, 9, 12}, 1}};
  for (const Row& r : rows)
    for (std::uint8_t coordinate : {std::uint8_t{1}, std::uint8_t{2}}) {
      TEventDef def = OfKind(0);
      // A reference into def, so the expectations below read what ApplyStandardCriterion left
      // there.
      auto& f = *def.Fields<0>();
      f.P1 = ObjectSet{4, 5};
      f.P2 = ObjectSet{7};
      f.P4 = coordinate;
      f.P6 = 2;
      // CM starts at the opposite of the expected state and P2 starts filled, so a row that
      // forgets to set either is caught.
      def.CM = 1 - r.state;
      ASSERT_TRUE(ApplyStandardCriterion(def, 0, r.row));
      EXPECT_EQ(f.P3, r.signs) << r.row;
      EXPECT_TRUE(f.P2.Empty()) << r.row;
      EXPECT_EQ(def.CM, r.state) << r.row;
      EXPECT_EQ(f.P1, (ObjectSet{4, 5})) << r.row;
      // Row 14 is the border: the rows before it keep the user's P4 and P6, those from it on force
      // 8 and 0.
      EXPECT_EQ(f.P4, r.row < 14 ? coordinate : 8) << r.row;
      EXPECT_EQ(f.P6, r.row < 14 ? 2 : 0) << r.row;
    }
  // The empty last row applies nothing.
  TEventDef def = OfKind(0);
  def.Fields<0>()->P2 = ObjectSet{7};
  const TEventDef before = def;
  // A refused row must leave the whole definition alone, including the P2 that the other rows
  // clear.
  EXPECT_FALSE(ApplyStandardCriterion(def, 0, 19));
  EXPECT_EQ(def, before);
}

TEST(StandardCriteriaTest, MotionAndExtremeRowsSetTheirCodes) {
  // Rows 0 and 4 share the code V4 = 1, and rows 1 and 3 share V4 = 2; they differ in the state
  // alone. Row 5 is the one that uses V3.
  struct Motion {
    int row;
    std::uint8_t v3, v4, state;
  } motions[] = {{0, 0, 1, 0}, {1, 0, 2, 0}, {2, 0, 3, 1},
                 {3, 0, 2, 1}, {4, 0, 1, 1}, {5, 3, 0, 1}};
  for (const Motion& m : motions) {
    TEventDef def = OfKind(1);
    def.Fields<1>()->V1 = ObjectSet{2};
    // A stale value that each row has to reset to 0, while V1, the chosen objects, must survive.
    def.Fields<1>()->V2 = 5;
    ASSERT_TRUE(ApplyStandardCriterion(def, 1, m.row));
    const auto& f = *def.Fields<1>();
    EXPECT_EQ(f.V2, 0) << m.row;
    EXPECT_EQ(f.V3, m.v3) << m.row;
    EXPECT_EQ(f.V4, m.v4) << m.row;
    EXPECT_EQ(def.CM, m.state) << m.row;
    EXPECT_EQ(f.V1, ObjectSet{2});
  }
  // A sample of the page's 14 rows. NUMANGL5 is preset to 3 below to show that a row clears it.
  struct Extreme {
    int row;
    std::uint8_t coordinate, event;
  } extremes[] = {{0, 12, 4}, {1, 12, 3}, {2, 11, 4}, {3, 11, 3}, {6, 4, 8},
                  {7, 5, 6},  {9, 5, 8},  {10, 4, 3}, {13, 5, 4}};
  for (const Extreme& e : extremes) {
    TEventDef def = OfKind(31);
    def.Fields<31>()->NUMANGL5 = 3;
    ASSERT_TRUE(ApplyStandardCriterion(def, 3, e.row));
    const auto& f = *def.Fields<31>();
    EXPECT_EQ(f.NUMANGL4, e.coordinate) << e.row;
    EXPECT_EQ(f.NUMANGL6, e.event) << e.row;
    EXPECT_EQ(f.NUMANGL5, 0);
    EXPECT_EQ(f.NUMANGL7, 0);
    EXPECT_EQ(def.CM, 1);
  }
  TEventDef def = OfKind(31);
  // Rows count from 0, so 14 is one past the last and is refused.
  EXPECT_FALSE(ApplyStandardCriterion(def, 3, 14));
}

TEST(StandardCriteriaTest, EclipsesSetTheWholeAspectAndParallelsKeepTheUsersChoices) {
  TEventDef def = OfKind(2);
  ASSERT_TRUE(ApplyStandardCriterion(def, 2, 2));
  const auto& e = *def.Fields<2>();
  EXPECT_EQ(e.A1, ObjectSet{0});
  EXPECT_EQ(e.A4, ObjectSet::Range(2, 9));
  EXPECT_EQ(e.A2, ObjectSet{1});
  EXPECT_DOUBLE_EQ(e.A6, 0.5);
  EXPECT_EQ(e.V7, 3);
  EXPECT_EQ(e.A0, 1);
  EXPECT_EQ(e.A3, 1);
  // Applied over the result of row 2, so row 1 must replace everything the two set differently:
  // A2, A4 and A6.
  ASSERT_TRUE(ApplyStandardCriterion(def, 2, 1));
  EXPECT_EQ(def.Fields<2>()->A2, ObjectSet{5});
  EXPECT_EQ(def.Fields<2>()->A4, ObjectSet{1});
  EXPECT_DOUBLE_EQ(def.Fields<2>()->A6, 1.5);

  // Indexed by row - 3, for the rows 3 to 5.
  const ObjectSet aspects[] = {ObjectSet{1}, ObjectSet{20}, ObjectSet{1, 20}};
  for (int row = 3; row <= 5; ++row) {
    TEventDef p = OfKind(2);
    auto& f = *p.Fields<2>();
    // Values a user might have chosen. The rows reduce A1 to {0}, drop 15 from A4 but keep 3 and
    // 14, and reset A9 to 1; A5, A6 and CM stay as set.
    f.A1 = ObjectSet{0, 20, 30};
    f.A4 = ObjectSet{3, 14, 15};
    f.A5 = 2;
    f.A6 = 0.75;
    f.A9 = 4;
    p.CM = 1;
    ASSERT_TRUE(ApplyStandardCriterion(p, 2, row));
    EXPECT_EQ(f.A1, ObjectSet{0}) << row;
    EXPECT_EQ(f.A4, (ObjectSet{3, 14})) << row;
    EXPECT_EQ(f.A2, aspects[row - 3]) << row;
    EXPECT_EQ(f.V7, 5);
    EXPECT_EQ(f.A9, 1);
    EXPECT_EQ(f.A5, 2);
    EXPECT_DOUBLE_EQ(f.A6, 0.75);
    EXPECT_EQ(p.CM, 1);
  }
  // An aspect criterion on a definition of another kind makes it an aspect.
  TEventDef other = OfKind(0);
  ASSERT_TRUE(ApplyStandardCriterion(other, 2, 0));
  EXPECT_EQ(other.T, 2);
}

TEST(StandardCriteriaTest, EveryResultIsKeptByTheModelFile) {
  TSpecIniFile ini("");
  int n = 0;
  for (int page = 0; page < kStandardCriteriaPages; ++page)
    for (std::size_t row = 0; row < StandardCriteriaRows(page).size(); ++row) {
      TEventDef def = OfKind(StandardCriteriaKind(page));
      // The blank row is skipped before n advances, so the sections run from Event0 to Event44
      // without a gap.
      if (!ApplyStandardCriterion(def, page, static_cast<int>(row))) continue;
      const std::string section = "Event" + std::to_string(n++);
      ASSERT_TRUE(WriteEventToIni(def, ini, section, 1.0, "", 1e10, 1e10));
      TEventDef back;
      double weight = 0, orb_prop = 0, orb_shift = 0;
      std::string name;
      ASSERT_TRUE(ReadEventFromIni(back, weight, ini, section, name, orb_prop, orb_shift, 0));
      // These three are copied over before the comparison, so a difference in them after reading
      // does not count; the rest of the definition must compare equal.
      back.SourceTag = def.SourceTag;
      back.SeriesTag = def.SeriesTag;
      back.UVL1 = def.UVL1;
      EXPECT_EQ(back, def) << "page " << page << " row " << row;
    }
  // The pages have 20 + 6 + 6 + 14 = 46 rows, and the blank one does not apply.
  EXPECT_EQ(n, 45);
}

}  // namespace
}  // namespace pendrel
