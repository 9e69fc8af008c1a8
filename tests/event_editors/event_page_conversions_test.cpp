// The conversions between the editor's controls and the fields of event
// definitions, without a window.
#include "event_editors/event_page_conversions.h"

#include <gtest/gtest.h>

#include <array>

#include "foundation/text/packed_dms.h"

namespace pendrel {
namespace {

TEST(EventPageConversionsTest, ListWithNoChoiceKeepsTheStoredValue) {
  EXPECT_EQ(ListIndexValue(3, 9), 3);
  EXPECT_EQ(ListIndexValue(0, 9), 0);
  // Not 255: a list shown at a value it does not offer chooses no item, and
  // reading it back must not overwrite that value.
  EXPECT_EQ(ListIndexValue(-1, 37), 37);
  EXPECT_EQ(ListIndexValue(256, 4), 4);
}

TEST(EventPageConversionsTest, RangeBoundsAreOrderedBeforeTheModeIsDerived) {
  struct Case {
    double lower, upper, want_lower, want_upper;
    int mode;
  };
  for (const Case& c : {Case{10, 5, 5, 10, 0}, Case{5, 10, 5, 10, 0}, Case{7, 7, 7, 7, 1},
                        Case{-2.5, -3, -3, -2.5, 0}, Case{0, 0, 0, 0, 1}}) {
    double lower = c.lower, upper = c.upper;
    OrderBounds(lower, upper);
    EXPECT_EQ(lower, c.want_lower);
    EXPECT_EQ(upper, c.want_upper);
    EXPECT_EQ(ModeFromBounds(lower, upper), c.mode) << c.lower << " " << c.upper;
  }
}

TEST(EventPageConversionsTest, AngleDirectionItemsAndCodes) {
  // Items 'Applying', 'Separating', "It doesn't matter".
  EXPECT_EQ(AngleDirectionCode(0, 7), 1);
  EXPECT_EQ(AngleDirectionCode(1, 7), 2);
  EXPECT_EQ(AngleDirectionCode(2, 7), 0);
  EXPECT_EQ(AngleDirectionCode(-1, 7), 7);
  const std::array<std::pair<int, int>, 5> shown = {
      std::pair{0, 2}, std::pair{3, 2}, std::pair{1, 0}, std::pair{2, 1}, std::pair{9, 1}};
  for (auto [code, item] : shown)
    EXPECT_EQ(AngleDirectionItem(static_cast<std::uint8_t>(code)), item) << code;
  // Every code the list stores shows as the item it came from.
  for (int item = 0; item < 3; ++item)
    EXPECT_EQ(AngleDirectionItem(AngleDirectionCode(item, 0)), item);
}

TEST(EventPageConversionsTest, PictureFramePairsAndTheirCode) {
  // natal/natal 3, natal/transit 1, transit/natal 0, transit/transit 2
  const int want[2][2] = {{3, 1}, {0, 2}};
  for (int picture = 0; picture < 2; ++picture) {
    for (int aspected = 0; aspected < 2; ++aspected) {
      const std::uint8_t code = PictureFramesCode(picture, aspected);
      EXPECT_EQ(code, want[picture][aspected]);
      int p = -1, a = -1;
      PictureFramesFromCode(code, p, a);
      EXPECT_EQ(p, picture);
      EXPECT_EQ(a, aspected);
    }
  }
}

TEST(EventPageConversionsTest, CalendarMinutesRoundToTheNearestMinute) {
  // 13 h 30 m 20 s is 13.5056 hours: 810.33 minutes, stored as 810.
  EXPECT_EQ(MinutesFromPackedHours(13.3020), 810);
  EXPECT_DOUBLE_EQ(PackedHoursFromMinutes(810), 13.30);
  EXPECT_EQ(MinutesFromPackedHours(13.3040), 811);  // 810.67
  EXPECT_EQ(MinutesFromPackedHours(0), 0);
  EXPECT_EQ(MinutesFromPackedHours(PackedHoursFromMinutes(1439)), 1439);
  EXPECT_DOUBLE_EQ(PackedHoursFromMinutes(59), 0.59);
}

TEST(EventPageConversionsTest, CoordinateListsMapItemsOntoCodes) {
  // The aspect list: items 0..8 are codes 0..8, then "Dec Long" 13 and
  // "Sidereal" 10.
  EXPECT_EQ(CoordinateItem(AspectCoordinateCodes(), 13), 9);
  EXPECT_EQ(CoordinateItem(AspectCoordinateCodes(), 10), 10);
  EXPECT_EQ(CoordinateItem(AspectCoordinateCodes(), 8), 8);
  EXPECT_EQ(CoordinateItem(ZodiacCoordinateCodes(), 10), 3);
  EXPECT_EQ(CoordinateItem(ZodiacCoordinateCodes(), 8), 4);
  // A code the list does not offer shows no item and reads back unchanged.
  EXPECT_EQ(CoordinateItem(ZodiacCoordinateCodes(), 3), -1);
  EXPECT_EQ(CoordinateCode(ZodiacCoordinateCodes(), -1, 3), 3);
  EXPECT_EQ(CoordinateCode(MidpointCoordinateCodes(), 3, 0), 5);
  EXPECT_EQ(CoordinateCode(PictureCoordinateCodes(), 3, 0), 4);
  EXPECT_EQ(CoordinateCode(PictureCoordinateCodes(), 5, 2), 2);
}

TEST(EventPageConversionsTest, PatternOrbHasAFloor) {
  EXPECT_DOUBLE_EQ(PatternOrb(0.1), 0.2);
  EXPECT_DOUBLE_EQ(PatternOrb(0), 0.2);
  EXPECT_DOUBLE_EQ(PatternOrb(0.2), 0.2);
  EXPECT_DOUBLE_EQ(PatternOrb(3.5), 3.5);
}

TEST(EventPageConversionsTest, SetsRebuiltFromItemsLoseOtherMembers) {
  const ObjectSet phases{0, 1, 8, 9, 200};
  std::array<bool, 8> checked{};
  for (int i = 0; i < 8; ++i) checked[static_cast<std::size_t>(i)] = SetItemChecked(phases, i, 1);
  EXPECT_EQ(SetFromCheckedItems(checked, 1), (ObjectSet{1, 8}));
  const std::array<bool, 3> bits = {true, false, true};
  EXPECT_EQ(BitsFromChecks(bits), 5);
  EXPECT_EQ(YearDigitShown(ObjectSet{}), 0);
  EXPECT_EQ(YearDigitShown(ObjectSet{7, 3, 12}), 3);
}

}  // namespace
}  // namespace pendrel
