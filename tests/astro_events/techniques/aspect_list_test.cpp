// The technique aspect list: how elements are stored and the four orders.
#include "astro_events/techniques/aspect_list.h"

#include <vector>

#include <gtest/gtest.h>

#include "astro_events/techniques/technique.h"
#include "astro_kernel/chart/calculation_settings.h"
#include "program_state.h"

namespace pendrel {
namespace {

// The fixture adds nothing to its base class. It is needed because the tests write program-wide
// settings, such as the apply-first flag, and register techniques.
class AspectListTest : public test::ProgramStateTest {};

// Kind is left at its default on purpose: the list's add methods stamp it, and the tests check the
// stamp. For motion, 1 is applying, -1 separating and 0 neither.
TAspElement Element(int o1, int o2, int aspect, float deviation, std::int8_t motion = 0,
                    std::uint32_t technique = kNoScan) {
  TAspElement e;
  e.Object1 = static_cast<std::uint8_t>(o1);
  e.Object2 = static_cast<std::uint8_t>(o2);
  e.Aspect = static_cast<std::uint8_t>(aspect);
  e.Deviation = deviation;
  e.Motion = motion;
  e.Technique = technique;
  return e;
}

// The objects of the list in order, as first * 100 + second.
std::vector<int> Pairs(const TAsp_List& list) {
  // Swapped pairs stay distinct: objects 1, 0 give 100, while 0, 1 give plain 1.
  std::vector<int> out;
  for (int i = 0; i < list.Count(); ++i)
    out.push_back(list.Items(i).Object1 * 100 + list.Items(i).Object2);
  return out;
}

TEST_F(AspectListTest, OppositionToRadixCuspIsKeptAsConjunctionWithOppositeCusp) {
  TAsp_List list;
  // Object 24 is the seventh cusp, 18 the first. Turning the cusp by half a circle moves
  // everything tied to it: 24 - 6 = 18, 200 - 180 = 20 degrees, house 7 to 1, technique house 3 to
  // 9, sign 8 to 2. The deviation stays, because cusp and exact angle turn together.
  TAspElement e = Element(4, 24, 5, 1.5f);
  e.Position2 = 200;
  e.House2Radix = 7;
  e.House2Technique = 3;
  e.Sign2 = 8;
  list.AddTechniqueRadix(e);
  list.AddTechniqueRadix(Element(4, 3, 5, 1.0f));  // not a cusp: stays an opposition
  ASSERT_EQ(list.Count(), 2);
  const TAspElement& c = list.Items(0);
  EXPECT_EQ(c.Kind, kEventScanToNatal);
  EXPECT_EQ(c.Object2, 18);
  EXPECT_EQ(c.Aspect, 1);
  EXPECT_FLOAT_EQ(c.Position2, 20);
  EXPECT_EQ(c.House2Radix, 1);
  EXPECT_EQ(c.House2Technique, 9);
  EXPECT_EQ(c.Sign2, 2);
  EXPECT_FLOAT_EQ(c.Deviation, 1.5f);
  EXPECT_EQ(list.Items(1).Aspect, 5);
  EXPECT_EQ(list.Items(1).Object2, 3);
}

TEST_F(AspectListTest, PairPutsTheFasterObjectFirstAndTurnsTheDeviation) {
  TAsp_List list;
  TAspElement e = Element(0, 1, 1, 2.0f);
  e.Position1 = 10;
  e.Position2 = 12;
  list.AddTechniquePair(e);
  list.AddTechniquePair(Element(1, 4, 1, 3.0f));  // already the Moon first
  const TAspElement& swapped = list.Items(0);
  EXPECT_EQ(swapped.Kind, kEventScanToScan);
  EXPECT_EQ(swapped.Object1, 1);
  EXPECT_EQ(swapped.Object2, 0);
  EXPECT_FLOAT_EQ(swapped.Deviation, -2.0f);
  // Only the object numbers change places, so 10 is still the position that was given with object
  // 0, now the second object.
  EXPECT_FLOAT_EQ(swapped.Position1, 10);  // positions stay where they were
  EXPECT_EQ(list.Items(1).Object1, 1);
  EXPECT_FLOAT_EQ(list.Items(1).Deviation, 3.0f);
}

TEST_F(AspectListTest, SortOrders) {
  // The first technique has both the lower number and the earlier construction, so the cases do
  // not tell which of the two ranks it first.
  TScan first(1), second(2);
  // In the mode 2 case the technique outranks closeness: 607 (1.0 off) precedes 203 (2.5 off), and
  // 405 comes last although it is only 0.5 off, since it belongs to the second technique.
  struct Case {
    const char* name;
    int mode;
    bool apply_first;
    std::vector<TAspElement> elements;
    std::vector<int> expected;
  } cases[] = {
      {"mode 1 ranks the Moon before the Sun",
       1,
       false,
       {Element(0, 1, 1, 0.5f), Element(1, 0, 1, 0.5f), Element(1, 2, 1, 0.5f)},
       {100, 102, 1}},
      {"mode 1 puts a lower technique first",
       1,
       false,
       {Element(1, 0, 1, 0.5f, 0, second.Handle()), Element(2, 3, 1, 0.5f, 0, first.Handle())},
       {203, 100}},
      {"mode 2 the closest first within a technique",
       2,
       false,
       {Element(2, 3, 1, 2.5f, 0, first.Handle()), Element(4, 5, 1, -0.5f, 0, second.Handle()),
        Element(6, 7, 1, -1.0f, 0, first.Handle())},
       {607, 203, 405}},
      {"mode 3 by aspect before pair",
       3,
       false,
       {Element(1, 0, 4, 0.1f), Element(4, 6, 2, 0.1f)},
       {406, 100}},
      {"apply first: applying, separating, none, whatever the mode",
       0,
       true,
       {Element(2, 3, 1, 0.1f, 0), Element(4, 5, 1, 0.1f, -1), Element(6, 7, 1, 0.1f, 1),
        Element(8, 9, 1, 0.1f, -1)},
       {607, 405, 809, 203}},
      {"apply first outweighs mode 2",
       2,
       true,
       {Element(2, 3, 1, 0.1f, -1), Element(4, 5, 1, 5.0f, 1)},
       {405, 203}},
      {"equal keys keep their order",
       1,
       false,
       {Element(4, 5, 2, 3.0f), Element(4, 5, 1, 1.0f), Element(4, 5, 3, 2.0f)},
       {405, 405, 405}},
      {"another mode leaves the order",
       7,
       false,
       {Element(6, 7, 1, 0.1f), Element(1, 2, 1, 0.1f)},
       {607, 102}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set for each case, since the setting is program-wide and would otherwise carry over from the
    // case before.
    Calculation().AspectsOrderApplyFirst = c.apply_first;
    TAsp_List list;
    // The radix method keeps the objects as given. The pair method would turn 0, 1 into 1, 0 and
    // spoil the first case.
    for (const TAspElement& e : c.elements) list.AddTechniqueRadix(e);
    list.BuildAspectList(c.mode);
    EXPECT_EQ(Pairs(list), c.expected);
    // All three pairs read 405, so only the aspects 2, 1, 3 can show that the sort is stable. The
    // name is wrapped in a string to compare its characters and not two pointers.
    if (std::string(c.name) == "equal keys keep their order") {
      EXPECT_EQ(list.Items(0).Aspect, 2);
      EXPECT_EQ(list.Items(1).Aspect, 1);
      EXPECT_EQ(list.Items(2).Aspect, 3);
    }
  }
}

TEST_F(AspectListTest, ElementAsAspectEventRecordNamesItsTechnique) {
  TScan scan(7);
  TAspElement e = Element(1, 18, 1, -1.25f, 1, scan.Handle());
  e.Kind = kEventScanToNatal;
  const TAspectEvent record = AspectEventOfElement(e);
  EXPECT_FLOAT_EQ(record.Value, -1.25f);
  // The record carries the technique as a handle, so the scan has to be alive when it is looked
  // up.
  const TScanAbstract* found = EventScanObject(record);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->GetNumber(), 7);
}

}  // namespace
}  // namespace pendrel
