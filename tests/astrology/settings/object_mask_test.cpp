// Object masks: the three groups, a group button down and up, the house
// rule, and the button captions.
#include "astrology/settings/object_mask.h"

#include <gtest/gtest.h>

namespace pendrel {
namespace {

// A group sets the value that belongs to each member, 1 or 9, so the checks compare exact values
// and not just whether an object is on.
TEST(ObjectMask, GroupsDownFillOnlyUnusedMembersAndUpClearThemAll) {
  TObjectMask mask{};
  ApplyObjectGroup(mask, ObjectGroupCusps(), true);
  // The range covers the twelve cusps, 18 to 29. Objects 17 and 30 on either side must stay 0.
  for (int k = 18; k <= 29; ++k)
    EXPECT_EQ(mask[static_cast<std::size_t>(k)], (k == 18 || k == 27) ? 1 : 9) << k;
  EXPECT_EQ(mask[17], 0);
  EXPECT_EQ(mask[30], 0);
  ApplyObjectGroup(mask, ObjectGroupCusps(), false);
  EXPECT_EQ(mask, TObjectMask{});

  // Object 3 is a planet already in use with 9, and 12 is no planet. Button down must keep the 9,
  // while button up clears it and leaves 12 alone.
  mask[3] = 9;
  mask[12] = 1;
  ApplyObjectGroup(mask, ObjectGroupPlanets(), true);
  for (int k = 0; k <= 9; ++k) EXPECT_EQ(mask[static_cast<std::size_t>(k)], k == 3 ? 9 : 1) << k;
  EXPECT_EQ(mask[12], 1);  // not a member
  ApplyObjectGroup(mask, ObjectGroupNodes(), true);
  EXPECT_EQ(mask[30], 1);
  EXPECT_EQ(mask[31], 9);
  ApplyObjectGroup(mask, ObjectGroupPlanets(), false);
  EXPECT_EQ(mask[3], 0);
  EXPECT_EQ(mask[12], 1);
}

TEST(ObjectMask, WithoutCuspsTheHouseObjectsGo) {
  struct Case {
    const char* name;
    // One cusp in use is enough to keep the house objects; the first and the last are tried.
    int cusp;  // -1: none
    std::uint16_t expected;
  } cases[] = {{"no cusp", -1, 0}, {"the ascendant", 18, 1}, {"the twelfth cusp", 29, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TObjectMask mask{};
    for (int k : {35, 36, 38, 39}) mask[static_cast<std::size_t>(k)] = 1;
    mask[37] = 1;
    // Uses 9 where the objects have 1, as any value but 0 counts as in use.
    if (c.cusp >= 0) mask[static_cast<std::size_t>(c.cusp)] = 9;
    ApplyHouseRule(mask);
    for (int k : {35, 36, 38, 39}) EXPECT_EQ(mask[static_cast<std::size_t>(k)], c.expected) << k;
    EXPECT_EQ(mask[37], 1);  // needs no houses
  }
}

TEST(ObjectMask, CaptionsOfNamesAndOfTheEmptyEntry) {
  // One space, 4 letters and 27 spaces make 32 characters.
  EXPECT_EQ(ObjectMaskCaption("Mars"), " Mars" + std::string(27, ' '));
  EXPECT_EQ(ObjectMaskCaption(std::string(30, 'x')).size(), 42u);
  EXPECT_EQ(ObjectMaskCaption("***"), " reserved");
  EXPECT_TRUE(IsReservedObjectName("***"));
  EXPECT_FALSE(IsReservedObjectName("ASC"));
}

}  // namespace
}  // namespace pendrel
