/*
 * Checks how one entry of a fan's object list is built from the figure's settings: its text,
 * colour and strike-out. The text joins glyphs of the object and the basis, while the zodiac
 * setting decides whether a position exists at all. The tests change one shared figure between
 * calls, so each result must follow the fields as they stand at that moment.
 */
#include "figures/editing/fan_object_items.h"

#include <gtest/gtest.h>

#include "figures/primitive.h"
#include "foundation/chart/glyph_tables.h"
#include "program_state.h"

namespace pendrel {
namespace {

class FanObjectItemsTest : public test::ProgramStateTest {
 protected:
  // Each glyph spells its own table index, so an expected text shows which slot was read: items 10
  // and 11 use slots 18 and 27, not their own numbers.
  void SetUp() override {
    for (std::size_t i = 0; i < ObjectGlyphs().size(); ++i)
      ObjectGlyphs()[i] = "g" + std::to_string(i);
  }
  TPrimitive fan_{22, 0, nullptr, 0};
};

TEST_F(FanObjectItemsTest, GlyphsWithTheBasisAndTheObjectsColour) {
  struct Case {
    const char* name;
    int basis, item;
    const char* text;
  };
  // A basis of -1, one equal to the item, or one out of range leaves the item's glyph alone.
  const Case cases[] = {
      {"itself", -1, 0, "g0"},
      {"against a basis", 3, 0, "g0-g3"},
      {"the basis itself", 3, 3, "g3"},
      {"the ascendant", -1, 10, "g18"},
      {"the midheaven against the Sun", 0, 11, "g27-g0"},
      {"the ascendant as basis", 10, 2, "g2-g18"},
      {"a basis only a file can hold", 40, 2, "g2"},
  };
  fan_.PlLines_Zod = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fan_.PlLines_BasisObj = c.basis;
    const TFanObjectItem item = FanObjectItem(fan_, c.item);
    EXPECT_EQ(item.text, c.text);
    EXPECT_FALSE(item.struck_out);
  }
  fan_.PlLines_Color[4] = 0x123456;
  EXPECT_EQ(FanObjectItem(fan_, 4).color, 0x123456u);
  EXPECT_EQ(FanObjectItem(fan_, 11).color, 0u);
}

TEST_F(FanObjectItemsTest, HeliocentricGreysTheMoonAndEverythingMeasuredFromIt) {
  fan_.PlLines_Zod = 1;
  fan_.PlLines_BasisObj = -1;
  EXPECT_TRUE(FanObjectItem(fan_, 1).struck_out);
  EXPECT_EQ(FanObjectItem(fan_, 1).color, kNoPositionGrey);
  EXPECT_FALSE(FanObjectItem(fan_, 2).struck_out);
  // With the Moon as basis no item has a position, so the whole list turns grey.
  fan_.PlLines_BasisObj = 1;
  for (int item = 0; item < kFanObjectItems; ++item) {
    SCOPED_TRACE(item);
    EXPECT_TRUE(FanObjectItem(fan_, item).struck_out);
    EXPECT_EQ(FanObjectItem(fan_, item).color, kNoPositionGrey);
  }
  fan_.PlLines_Zod = 0;
  EXPECT_FALSE(FanObjectItem(fan_, 1).struck_out);
}

// The limit applies to the joined text: 15 + 1 + 4 = 20, so only four of the twelve b's remain.
TEST_F(FanObjectItemsTest, TextsAreCutToTwentyCharacters) {
  ObjectGlyphs()[0] = std::string(15, 'a');
  ObjectGlyphs()[5] = std::string(12, 'b');
  fan_.PlLines_BasisObj = 5;
  EXPECT_EQ(FanObjectItem(fan_, 0).text, std::string(15, 'a') + "-bbbb");
}

}  // namespace
}  // namespace pendrel
