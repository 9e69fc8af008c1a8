/*
 * Checks how an exchange's .tz file is found and its Location line parsed, and how holiday lines
 * fill a table. Literal lines go straight to the location parser, while the fixture's test writes
 * files into a temporary folder and follows them from preset list to path to parsed fields. The
 * holiday test loads lines into a table and lists them back.
 */
#include "price/source/market_location.h"

#include <gtest/gtest.h>

#include "program_state.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

// Fields are read by position and fail one by one: "x;;5.0" leaves the first two empty and still
// gives zone 5.0. N and E give true, S, W or no letter false, and the value stays positive, as in
// 33.5200S.
TEST(ExchangeLocationLine, FieldsThatReadAreTaken) {
  struct Case {
    const char* line;
    std::optional<TLocationField> lat, lon, zone;
  } cases[] = {
      {"Location=40.4251N;74.0023W;5.0W", {{40.4251, true}}, {{74.0023, false}}, {{5.0, false}}},
      {"Location=51.3000;0.0730E;0E", {{51.3, false}}, {{0.073, true}}, {{0, true}}},
      {"Location=33.5200S;151.1200E", {{33.52, false}}, {{151.12, true}}, std::nullopt},
      {"Location=x;;5.0", std::nullopt, std::nullopt, {{5.0, false}}},
      {"Location=1N;2E;3E=ignored;4", {{1, true}}, {{2, true}}, {{3, true}}},
  };
  const auto same = [](const std::optional<TLocationField>& a,
                       const std::optional<TLocationField>& b) {
    return a.has_value() == b.has_value() &&
           (!a || (a->Value == b->Value && a->NorthOrEast == b->NorthOrEast));
  };
  for (const Case& c : cases) {
    const TExchangeLocation got = ParseExchangeLocation(c.line);
    EXPECT_TRUE(same(got.Latitude, c.lat)) << c.line;
    EXPECT_TRUE(same(got.Longitude, c.lon)) << c.line;
    EXPECT_TRUE(same(got.Zone, c.zone)) << c.line;
  }
}

class ExchangeLocationFiles : public test::ProgramStateTest {};

TEST_F(ExchangeLocationFiles, PresetsSkipDatedFilesAndLocationLineIsFound) {
  for (const char* name : {"London.tz", "NewYork.tz", "NY2003.tz", "TZ.tz_def", "notes.txt"})
    ASSERT_TRUE(test::WriteFileBytes(dir_.file(name), "Place=X\r\n"));
  EXPECT_EQ(ExchangeLocationPresets(), (std::vector<std::string>{"London", "NewYork"}));
  EXPECT_EQ(ExchangeLocationFile("&London"), dir_.file("London.tz"));

  ASSERT_TRUE(test::WriteFileBytes(
      dir_.file("Tokyo.tz"), "// Tokyo\r\nPlace=Tokyo\r\nLocation=35.4100N;139.4500E;9E\r\n"));
  const auto tokyo = ReadExchangeLocation(dir_.file("Tokyo.tz"));
  ASSERT_TRUE(tokyo && tokyo->Latitude && tokyo->Zone);
  EXPECT_EQ(tokyo->Latitude->Value, 35.41);
  EXPECT_TRUE(tokyo->Zone->NorthOrEast);
  // London.tz holds only a Place line, which gives the same empty result as a missing file.
  EXPECT_FALSE(ReadExchangeLocation(dir_.file("London.tz")));
  EXPECT_FALSE(ReadExchangeLocation(dir_.file("gone.tz")));
}

TEST(HolidayLinesTest, BadLinesAreDroppedAndTheTableIsListedInOrder) {
  THolidayTable table;
  table.Set(7, 4, true);  // cleared first
  // "12,25" passes with its comma and is listed with a semicolon; months 0 and 13 and day 32 lose
  // the whole line.
  HolidaysFromLines(table, {"12,25", "1;1", "13;1", "x", "", "2;30;junk", "0;5", "3;32"});
  EXPECT_EQ(HolidayLines(table), (std::vector<std::string>{"1;1", "2;30", "12;25"}));
  HolidaysFromLines(table, {});
  EXPECT_TRUE(HolidayLines(table).empty());
}

}  // namespace
}  // namespace pendrel
