/*
 * Checks the parser that reads a date, and a time if asked, from the start of a text line.
 * Numbered layouts choose the order and separators; a skip mode first removes leading fields, and
 * whatever follows the date and time is handed back in Rest. A failure returns false with a
 * message naming the part that did not read. The last test carries a parsed date on to a moment in
 * universal time.
 */
#include "price/files/date_text_parsing.h"

#include <gtest/gtest.h>

#include "astro_kernel/time/time_zone_history.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/program_flags.h"
#include "foundation/time/calendar.h"
#include "program_state.h"

namespace pendrel {
namespace {

using DateTextParsing = test::ProgramStateTest;

TEST_F(DateTextParsing, DatesAndTimesByLayout) {
  // Layout numbers decide what the same text means: 01/02/2003 is 2 January by layout 5 and 1
  // February by layout 6. In layouts 20 and 21 a month written as a lone 1 is October, as 2003.10
  // looks once its last zero is lost; January has to be written 01.
  struct Case {
    const char* text;
    int date_layout, time_layout, skip;
    // The switch acts on layout 5, where 45 becomes 2045, but not on layout 1, where it stays
    // 1945. Layout 0 has a turning point of its own: with the switch off, 10 reads as 2010 and 11
    // as 1911.
    bool years_2000;
    // Parts the text lacks are expected as 1 for month and day and 0 for the time, so "2003" gives
    // 1 January at midnight. Twelve AM becomes hour 0, and 930 without a colon reads as 9:30.
    int year, month, day, hour, minute, second;
    // The separator after the date or time stays at the front of the rest, so a reader of the
    // values has to expect it.
    const char* rest;
  } cases[] = {
      {"01/02/2003", 5, 0, 0, false, 2003, 1, 2, 0, 0, 0, ""},
      {"01/02/2003", 6, 0, 0, false, 2003, 2, 1, 0, 0, 0, ""},
      {"25.12.03", 4, 0, 0, false, 2003, 12, 25, 0, 0, 0, ""},
      {"990315", 0, 0, 0, false, 1999, 3, 15, 0, 0, 0, ""},
      {"100315", 0, 0, 0, false, 2010, 3, 15, 0, 0, 0, ""},
      {"110315", 0, 0, 0, false, 1911, 3, 15, 0, 0, 0, ""},
      {"20030102,5", 14, 0, 0, false, 2003, 1, 2, 0, 0, 0, ",5"},
      {"2003-01-02", 12, 0, 0, false, 2003, 1, 2, 0, 0, 0, ""},
      {"2003.02.01", 13, 0, 0, false, 2003, 1, 2, 0, 0, 0, ""},
      {"2003.1", 20, 0, 0, false, 2003, 10, 1, 0, 0, 0, ""},
      {"2003.01", 20, 0, 0, false, 2003, 1, 1, 0, 0, 0, ""},
      {"1/2003", 21, 0, 0, false, 2003, 10, 1, 0, 0, 0, ""},
      {"15 January, 2003,1234.5", 9, 0, 0, false, 2003, 1, 15, 0, 0, 0, ",1234.5"},
      {"January 15, 2003,7", 10, 0, 0, false, 2003, 1, 15, 0, 0, 0, ",7"},
      {"15-Mar-03,7", 11, 0, 0, false, 2003, 3, 15, 0, 0, 0, ",7"},
      {"Feb 2003,7", 17, 0, 0, false, 2003, 2, 1, 0, 0, 0, ",7"},
      {"2003,7", 19, 0, 0, false, 2003, 1, 1, 0, 0, 0, ",7"},
      {"1/ 2/2003 5", 15, 0, 0, false, 2003, 1, 2, 0, 0, 0, " 5"},
      {"01/02/2003 9:45 PM,100", 5, 4, 0, false, 2003, 1, 2, 21, 45, 0, ",100"},
      {"01/02/2003;9:45pm,100", 5, 2, 0, false, 2003, 1, 2, 21, 45, 0, ",100"},
      {"01/02/2003 12:10 AM", 5, 4, 0, false, 2003, 1, 2, 0, 10, 0, ""},
      {"01/02/2003 21:45,100", 5, 6, 0, false, 2003, 1, 2, 21, 45, 0, ",100"},
      {"01/02/2003 21:45:30", 5, 1, 0, false, 2003, 1, 2, 21, 45, 30, ""},
      {"01/02/2003,930,100", 5, 5, 0, false, 2003, 1, 2, 9, 30, 0, ",100"},
      {"01/02/2003 93015", 5, 7, 0, false, 2003, 1, 2, 9, 30, 15, ""},
      {"01/02/45", 5, 0, 0, true, 2045, 1, 2, 0, 0, 0, ""},
      {"01/02/75", 5, 0, 0, true, 1975, 1, 2, 0, 0, 0, ""},
      {"01/02/45", 1, 0, 0, true, 1945, 1, 2, 0, 0, 0, ""},
      // The two-digit switch turns at 60; without it a short year stays.
      {"12/31/60", 5, 0, 0, true, 2060, 12, 31, 0, 0, 0, ""},
      {"01/01/61", 5, 0, 0, true, 1961, 1, 1, 0, 0, 0, ""},
      {"1/2/0", 5, 0, 0, true, 2000, 1, 2, 0, 0, 0, ""},
      {"1/2/5", 5, 0, 0, false, 5, 1, 2, 0, 0, 0, ""},
      {"ES,Daily,01/02/2003,100", 5, 0, 2, false, 2003, 1, 2, 0, 0, 0, ",100"},
      {"ES 01/02/2003 100", 5, 0, 3, false, 2003, 1, 2, 0, 0, 0, " 100"},
      // The last day of February: Gregorian leap years, Julian ones before
      // 1582.
      {"2000-02-29", 12, 0, 0, false, 2000, 2, 29, 0, 0, 0, ""},
      {"29.02.1500", 8, 0, 0, false, 1500, 2, 29, 0, 0, 0, ""},
      {"02/29/00", 1, 0, 0, false, 2000, 2, 29, 0, 0, 0, ""},
      {"12/31/1999", 5, 0, 0, false, 1999, 12, 31, 0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TParsedDate d;
    // Starts with old text, to show that a successful parse clears the message.
    std::string error = "old";
    ASSERT_TRUE(ParseDateText(c.text, static_cast<std::uint8_t>(c.date_layout),
                              static_cast<std::uint8_t>(c.time_layout),
                              static_cast<std::uint8_t>(c.skip), c.years_2000, d, &error))
        << error;
    EXPECT_EQ(error, "");
    EXPECT_EQ(d.Year, c.year);
    EXPECT_EQ(d.Month, c.month);
    EXPECT_EQ(d.Day, c.day);
    EXPECT_EQ(d.Hour, c.hour);
    EXPECT_EQ(d.Minute, c.minute);
    EXPECT_EQ(d.Second, c.second);
    EXPECT_EQ(d.Rest, c.rest);
  }
}

TEST_F(DateTextParsing, FailuresNameThePart) {
  struct Case {
    const char* text;
    int date_layout, time_layout;
    bool years_2000;
    // Messages are compared whole, and they quote the text in upper case: 20x3 comes back as 20X3.
    const char* error;
  } cases[] = {
      {"25.12.03", 3, 0, false, "Can't extract Month string: 25.12.03 substring: 25"},
      {"01/32/2003", 5, 0, false, "Can't extract Day string: 01/32/2003 substring: 32"},
      // A day past its month's length fails as month 13 does.
      {"1990-02-30", 12, 0, false, "Can't extract Day string: 1990-02-30 substring: 30"},
      {"02/29/1900", 5, 0, false, "Can't extract Day string: 02/29/1900 substring: 29"},
      {"04/31/2003 10:00", 5, 3, false, "Can't extract Day string: 04/31/2003 substring: 31"},
      {"02/29/01", 5, 0, true, "Can't extract Day string: 02/29/01 substring: 29"},
      {"900230", 0, 0, false, "30 not a day"},
      {"19900230", 14, 0, false, "19900230 Can't extract day"},
      {"01/02/20x3", 5, 0, false, "Can't extract Year string: 01/02/20X3 substring: 20X3"},
      {"01/02/3101", 5, 0, true, "Can't extract Year string: 01/02/3101 substring: 3101"},
      {"01/02/2147483647", 1, 0, false,
       "Can't extract Year string: 01/02/2147483647 substring: 2147483647"},
      {"99a315", 0, 0, false, "A3 not a month"},
      {"991335", 0, 0, false, "13 not a month"},
      {"2003012", 14, 0, false, "Error in data string"},
      {"20031302", 14, 0, false, "20031302 Can't extract month"},
      {"15 Foo 2003", 9, 0, false, "Can't extract month from string: 15"},
      {"2003.10.5", 20, 0, false, "Can't extract Day string: 2003.10.5 substring: 5"},
      {"01/02/2003 10:30", 5, 4, false, "Can't extract Time string: 10:30"},
      {"01/02/2003 25:00", 5, 1, false, "Can't extract Time string: 25:00"},
      {"01/02/2003 10", 5, 1, false, "Can't extract Time string: 10"},
      {"01/02/2003,93", 5, 5, false, "Can't extract Time string: 93"},
      {"01/02/2003 9:61:00", 5, 7, false, "Can't extract Time string: 9:61:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TParsedDate d;
    std::string error;
    // A day can be judged only once the year is known: 02/29/01 fails because the switch makes it
    // 2001, which is no leap year. A time must also be complete for its layout, so 10:30 without
    // AM or PM fails in layout 4.
    EXPECT_FALSE(ParseDateText(c.text, static_cast<std::uint8_t>(c.date_layout),
                               static_cast<std::uint8_t>(c.time_layout), 0, c.years_2000, d,
                               &error));
    EXPECT_EQ(error, c.error);
  }
  TParsedDate d;
  // Date layout 22 and time layout 8 lie one past the highest numbers used above. These calls
  // leave out the error argument, so a failure must also work with nowhere to put its message.
  EXPECT_FALSE(ParseDateText("01/02/2003", 22, 0, 0, false, d));
  EXPECT_FALSE(ParseDateText("01/02/2003", 5, 8, 0, false, d));
  EXPECT_FALSE(ParseDateText("", 5, 0, 0, false, d));
}

TEST_F(DateTextParsing, SkippedLeadingFields) {
  struct Case {
    const char* text;
    int mode;
    // What remains after skipping. Modes 1 and 2 drop one or two fields ending in a comma or tab,
    // and modes 3 and 4 do the same for blanks or tabs. Mode 2 on "a,b" finds only one separator
    // and leaves "b".
    const char* left;
  } cases[] = {
      {"a,b,c", 1, "b,c"},   {"a\tb", 1, "b"},    {"a,b,c", 2, "c"},
      {"a,b", 2, "b"},       {"a b c", 3, "b c"}, {"a\tb", 3, "b"},
      {"a b c d", 4, "c d"}, {"a\tb\tc", 4, "c"}, {"1,000 2,5\t3", 5, "1000 25 3 "},
      {"a,b", 0, "a,b"},     {"a,b", 9, "a,b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string text = c.text;
    // The text is changed in place. Mode 5 skips no field: it deletes commas, turns tabs into
    // blanks and adds a blank at the end. Modes 0 and 9 leave the text alone.
    SkipLeadingFields(text, static_cast<std::uint8_t>(c.mode));
    EXPECT_EQ(text, c.left);
  }
  // Month names are found anywhere in the text and in either case, and they count from 1, so 0 can
  // stand for no name found.
  EXPECT_EQ(MonthIndexInText("15-dec-2003"), 12);
  EXPECT_EQ(MonthIndexInText("September"), 9);
  EXPECT_EQ(MonthIndexInText("01/02/2003"), 0);
}

TEST_F(DateTextParsing, MomentInUniversalTime) {
  // The zone passed below is empty, so the program's own offset of five hours behind universal
  // time applies.
  Program().TimeZoneHours = -5;
  T_TZ no_zone;
  double moment = 0;
  // Time layout 0 reads no time, so the 9.5 passed in is used: 9:30 local plus five hours is 14.5.
  ASSERT_TRUE(DateTextToMoment("01/02/2003", no_zone, 5, 9.5, 0, 0, false, moment));
  EXPECT_NEAR(moment, DateToCenturies(2003, 1, 2, 14.5), 1e-12);
  // A time in the text takes the place of 9.5, and 21.75 + 5 = 26.75 hours runs into the next day
  // at 2.75.
  ASSERT_TRUE(DateTextToMoment("01/02/2003 21:45", no_zone, 5, 9.5, 1, 0, false, moment));
  EXPECT_NEAR(moment, DateToCenturies(2003, 1, 3, 2.75), 1e-12);
  std::string error;
  EXPECT_FALSE(DateTextToMoment("13/02/2003", no_zone, 5, 9.5, 0, 0, false, moment, &error));
  // A failure overwrites the moment from the call before, so an old value cannot pass for a new
  // result.
  EXPECT_EQ(moment, kMissing);
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace pendrel
