/*
 * Checks the Russian month and zone names against the 1251 encoding of readable text, and the step
 * from a row of TimeZoneTable to the values of the zone field. ZoneFieldForRow gives no value for
 * row 0, the user's own zone, nor for rows outside the table.
 */
#include "astro_kernel/time/zone_name_tables.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text_codec.h"

namespace pendrel {
namespace {

using platform::Cp1251;

// The kernel spells its Russian names as raw 1251 bytes; the codec checks them.
TEST(ZoneNameTables, RussianNamesAreTheirCp1251Spelling) {
  const char8_t* months[12] = {u8"Январь",   u8"Февраль", u8"Март",   u8"Апрель",
                               u8"Май",      u8"Июнь",    u8"Июль",   u8"Август",
                               u8"Сентябрь", u8"Октябрь", u8"Ноябрь", u8"Декабрь"};
  for (int m = 0; m < 12; ++m) {
    SCOPED_TRACE(m + 1);
    EXPECT_EQ(std::string(MonthNames[static_cast<std::size_t>(m)]), Cp1251(months[m]));
  }
  EXPECT_EQ(std::string(TimeZoneTable[0].Name), Cp1251(u8"Определенное Пользователем"));
  EXPECT_EQ(std::string(TimeZoneTable[8].Name), Cp1251(u8"Среднее Гринвичское"));
  EXPECT_EQ(std::string(TimeZoneTable[9].Name), Cp1251(u8"Центральное Европейское"));
  EXPECT_EQ(std::string(TimeZoneTable[10].Name), Cp1251(u8"Восточное Европейское"));
  EXPECT_EQ(std::string(TimeZoneTable[11].Name), Cp1251(u8"Зимнее Московское"));
  EXPECT_EQ(std::string(TimeZoneTable[12].Name), Cp1251(u8"Летнее Московское"));
}

TEST(ZoneNameTables, ChoosingARowFillsTheZoneField) {
  struct Case {
    int row;
    const char* name;
    double zone;
    bool east;
  };
  // Zone is written as hours and minutes without a sign, not as decimal hours: 9.3 for ACST is 9
  // hours 30 minutes. The direction is in East, which is true for a zone of zero. Row 8 has a
  // Russian name, checked in the test above, so its name is null here.
  const Case cases[] = {
      {15, "EST", 5.0, false},        {8, nullptr, 0.0, true},  {3, "ACST", 9.3, true},
      {13, "NST or ADT", 3.3, false}, {21, "HST", 10.3, false}, {1, "GST or AEST", 10.0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    if (c.name) {
      EXPECT_EQ(TimeZoneTable[static_cast<std::size_t>(c.row)].Name, c.name);
    }
    const auto choice = ZoneFieldForRow(c.row);
    ASSERT_TRUE(choice.has_value());
    EXPECT_DOUBLE_EQ(choice->Zone, c.zone);
    EXPECT_EQ(choice->East, c.east);
  }
}

TEST(ZoneNameTables, RowZeroAndRowsOutsideTheTableChangeNothing) {
  EXPECT_DOUBLE_EQ(TimeZoneTable[0].Offset, UserDefinedZoneOffset);
  EXPECT_FALSE(ZoneFieldForRow(0).has_value());
  EXPECT_FALSE(ZoneFieldForRow(-1).has_value());
  // Row 21 still gives a value in the test above, so 22 is the first row past the end.
  EXPECT_FALSE(ZoneFieldForRow(22).has_value());
}

}  // namespace
}  // namespace pendrel
