/*
 * Tests the lookups between names and numbers: objects, signs, coordinate captions, family roles,
 * price fields and cycle chart kinds. Russian names are held in code page 1251, one byte per
 * letter, so their size limits count letters. Unknown input is answered in three ways, depending
 * on the function: with -1, with an empty text, or by leaving the output as it was.
 */
#include "foundation/chart/name_tables.h"

#include <gtest/gtest.h>

#include "platform/text_codec.h"

namespace pendrel {
namespace {

TEST(NameTables, ObjectIndexByName) {
  const struct {
    const char* name;
    int index;
  } cases[] = {
      {"moon", 1},  {"SEL", 1},    {"H10", 27}, {"JC", 21},     {"xyz", -1},
      {"Sun", 0},   {"h1", 18},    {"ASC", 18}, {"n node", 30}, {"N-", 31},
      {"PROS", 37}, {"pictu", 34}, {"", 15},    {"MOON ", -1},
  };
  // Case is ignored but spaces are not: "moon" gives 1, while "MOON " with a space at the end
  // gives -1. An empty name gives 15, not -1.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ObjectIndexByName(c.name), c.index);
  }
}

TEST(NameTables, EveryKeyedObjectIsFoundByItsKeys) {
  for (int i = 0; i < 40; ++i) {
    SCOPED_TRACE(i);
    // Blank keys are passed over, since an empty name leads to 15 whichever object it came from.
    if (!ObjectLongKeys()[i].empty()) {
      EXPECT_EQ(ObjectIndexByName(ObjectLongKeys()[i]), i);
    }
    if (!ObjectShortKeys()[i].empty()) {
      EXPECT_EQ(ObjectIndexByName(ObjectShortKeys()[i]), i);
    }
  }
}

TEST(NameTables, RussianNamesAreCodePage1251) {
  EXPECT_EQ(ObjectNames()[0], "\xD1\xEE\xEB\xED\xF6\xE5");  // Солнце
  EXPECT_EQ(ObjectNames()[32], platform::Cp1251(u8"Белая Луна "));
  EXPECT_EQ(SignNames()[12], platform::Cp1251(u8"Рыбы"));
  for (const std::string& name : ObjectNames()) EXPECT_LE(name.size(), 14u) << name;
  for (int s = 1; s <= 12; ++s) EXPECT_LE(SignNames()[s].size(), 9u);
}

TEST(NameTables, CaptionsAndRolesLeaveOutputForUnknownValues) {
  // The old text shows whether the output was touched. A caller that reuses one string keeps the
  // previous caption when the number is unknown.
  std::string out = "keep";
  CoordinateCaption(11, out);
  EXPECT_EQ(out, "keep");
  CoordinateCaptionEn(-1, out);
  EXPECT_EQ(out, "keep");
  FamilyRoleName(5, out);
  EXPECT_EQ(out, "keep");
  CoordinateCaption(3, out);
  EXPECT_EQ(out, platform::Cp1251(u8"Склонение"));
  CoordinateCaptionEn(10, out);
  EXPECT_EQ(out, "Helio Lat");
  FamilyRoleName(3, out);
  EXPECT_EQ(out, "Doughter");
}

TEST(NameTables, PriceFieldIndex) {
  // Blanks around the name and its case do not count, but the name must match in full, so "Open
  // Interest" is not found.
  EXPECT_EQ(PriceFieldIndex("  Open Int  "), 5);
  EXPECT_EQ(PriceFieldIndex("\tclose"), 3);
  EXPECT_EQ(PriceFieldIndex("RESERVED1"), 96);
  // The reserved fields run on from 96, so number n stands at 95 + n, here 95 + 15 = 110.
  EXPECT_EQ(PriceFieldIndex("reserved15"), 110);
  EXPECT_EQ(PriceFieldIndex("Balanced Oscillator(PMD,MA50)"), 95);
  EXPECT_EQ(PriceFieldIndex("Open Interest"), -1);
  for (const std::string& name : PriceFieldNames()) EXPECT_LE(name.size(), 39u) << name;
}

TEST(NameTables, CycleChartKindTextCoversTheNineKindsOnly) {
  EXPECT_EQ(CycleChartKindText(0), "We are analysing the charts for sun rise");
  EXPECT_EQ(CycleChartKindText(2), "We are analysing the charts for new or full moon");
  EXPECT_EQ(CycleChartKindText(6),
            "We are analysing the charts for the sun ingr. in cardinal signs");
  EXPECT_EQ(CycleChartKindText(8), "We are analysing the charts for moon rise");
  for (int kind : {-1, 9, 100}) EXPECT_EQ(CycleChartKindText(kind), "") << kind;
}

}  // namespace
}  // namespace pendrel
