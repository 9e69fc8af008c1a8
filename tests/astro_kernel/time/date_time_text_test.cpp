/*
 * Checks how a moment, counted in centuries, becomes date and time text. The tests store order
 * settings in the program state, call the formatter through a small helper and compare the exact
 * bytes, spaces included. Text with Russian names is compared in code page 1251, so the expected
 * UTF-8 literals are converted first. The later tests cover rounding, zone offsets and weekday
 * names, which must all agree on the date that is shown.
 */
#include "astro_kernel/time/date_time_text.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/chart/glyph_tables.h"
#include "foundation/chart/name_tables.h"
#include "foundation/program/program_flags.h"
#include "foundation/time/calendar.h"
#include "platform/text_codec.h"
#include "program_state.h"

namespace pendrel {
namespace {

using platform::Cp1251;

class DateTimeTextTest : public test::ProgramStateTest {};

std::string Text(int style, double moment) {
  // The starting value is a marker: it survives only if the formatter wrote nothing, which is how
  // unsupported styles are detected.
  std::string text = "unchanged";
  DateTimeText(static_cast<std::uint8_t>(style), text, moment);
  return text;
}

// Day 7 and month 3 differ and both have one digit, so swapped fields and missing zero padding
// both show up in the text.
const double kMarch7 = DateToCenturies(1998, 3, 7, 14 + 5 / 60.0 + 9 / 3600.0);

TEST_F(DateTimeTextTest, EveryStyleInBothOrders) {
  struct Case {
    int order;
    int style;
    std::string expected;
  };
  const Case cases[] = {
      {0, 0, "07.03.1998  14:05:09"},
      {0, 1, "07.03.1998  14:05"},
      {0, 2, "14:05"},
      {0, 3, "07.03  14:05"},
      {0, 4, "07.03.1998"},
      {0, 5, "14:05:09"},
      {0, 10, "7 " + Cp1251(u8"Март.") + " 1998"},
      {0, 11, Cp1251(u8"Март.") + " 1998"},
      {0, 12, "07 " + Cp1251(u8"Март.") + " 1998 14:05"},
      {0, 20, "07.03"},
      {0, 101, "03/07/1998"},
      {0, 102, "03/07/1998   14:05:09"},
      {1, 0, "03.07.1998  14:05:09"},
      {1, 3, "03.07  14:05"},
      {1, 4, "03.07.1998"},
      {1, 10, Cp1251(u8"Март.") + "  7 1998"},
      {1, 12, Cp1251(u8"Март.") + " 07, 1998 14:05"},
      {1, 20, "03.07"},
      {1, 101, "03/07/1998"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "order " << c.order << " style " << c.style);
    // Must be set before the call, because the order comes from program state and not from an
    // argument.
    Program().DateOrder = static_cast<std::uint8_t>(c.order);
    EXPECT_EQ(Text(c.style, kMarch7), c.expected);
  }
}

TEST_F(DateTimeTextTest, MonthAbbreviationsOnlyMayJuneJulyWithoutDot) {
  const char8_t* names[12] = {u8"Янв.", u8"Фев.", u8"Март.", u8"Апр.", u8"Май",   u8"Июнь",
                              u8"Июль", u8"Авг.", u8"Сент.", u8"Окт.", u8"Нояб.", u8"Дек."};
  for (int m = 1; m <= 12; ++m) {
    SCOPED_TRACE(m);
    EXPECT_EQ(std::string(RusMonthAbbrev[static_cast<std::size_t>(m - 1)]), Cp1251(names[m - 1]));
    // Noon on the 15th keeps the moment far from a month boundary, so rounding cannot change the
    // month.
    EXPECT_EQ(Text(11, DateToCenturies(2001, m, 15, 12)), Cp1251(names[m - 1]) + " 2001");
  }
  Program().DateOrder = 1;
  // With the month first, a one-digit day is padded with a space, not a zero: separator plus
  // padding gives two spaces before the 5.
  EXPECT_EQ(Text(10, DateToCenturies(2001, 1, 5, 0)), Cp1251(u8"Янв.") + "  5 2001");
}

TEST_F(DateTimeTextTest, TwelveHourClockExceptStyle102) {
  // Only the clock is switched; the expected dates still rely on the day-first order being in
  // force when the test starts.
  Program().TimeOrder = 1;
  EXPECT_EQ(Text(0, kMarch7), "07.03.1998  02:05:09 PM");
  EXPECT_EQ(Text(12, kMarch7), "07 " + Cp1251(u8"Март.") + " 1998 02:05 PM");
  EXPECT_EQ(Text(102, kMarch7), "03/07/1998   14:05:09");
  // The dial shows 12, never 0.
  EXPECT_EQ(Text(2, DateToCenturies(1998, 3, 7, 0.5)), "12:30 AM");
  EXPECT_EQ(Text(2, DateToCenturies(1998, 3, 7, 12)), "12:00 PM");
  EXPECT_EQ(Text(4, kMarch7), "07.03.1998");
  std::string text;
  DateTimeTextShort(text, kMarch7);
  EXPECT_EQ(text, "07.03.1998 02:05 PM");
}

TEST_F(DateTimeTextTest, RoundingCarriesIntoTheNextDayOnlyForStylesWithATime) {
  // 59.6 seconds round up to 60, and the carry runs through minute, hour, day, month and year to 1
  // January 2000. Styles showing no time keep 31 December.
  const double last_moment = DateToCenturies(1999, 12, 31, 23 + 59 / 60.0 + 59.6 / 3600);
  EXPECT_EQ(Text(0, last_moment), "01.01.2000  00:00:00");
  EXPECT_EQ(Text(102, last_moment), "01/01/2000   00:00:00");
  EXPECT_EQ(Text(4, last_moment), "31.12.1999");
  EXPECT_EQ(Text(20, last_moment), "31.12");
  // 40 seconds round up in a style that ends at minutes, but are shown as they are in one with
  // seconds.
  const double twenty_to = DateToCenturies(1999, 12, 31, 23 + 59 / 60.0 + 40 / 3600.0);
  EXPECT_EQ(Text(1, twenty_to), "01.01.2000  00:00");
  EXPECT_EQ(Text(0, twenty_to), "31.12.1999  23:59:40");
  std::string text;
  DateTimeTextShort(text, twenty_to);
  EXPECT_EQ(text, "01.01.2000 00:00");
  // Within a day the rounding moves the minute and the hour.
  EXPECT_EQ(Text(1, DateToCenturies(2000, 6, 1, 9 + 59 / 60.0 + 31 / 3600.0)), "01.06.2000  10:00");

  // The tolerance of 1e-12 century is about 3 milliseconds.
  EXPECT_NEAR(DisplayedMoment(1, twenty_to), DateToCenturies(2000, 1, 1, 0), 1e-12);
  EXPECT_EQ(DisplayedMoment(4, twenty_to), twenty_to);
  EXPECT_EQ(DisplayedMoment(1, 1e10), 1e10);
}

TEST_F(DateTimeTextTest, YearsBeforeOneAndTheMissingMoment) {
  EXPECT_EQ(Text(4, DateToCenturies(-44, 3, 15, 12)), "15.03.-44");
  // The missing moment still yields a date-like text, so the text alone does not reveal that the
  // value was missing.
  EXPECT_EQ(Text(0, 1e10), "01.01.1  00:00:00");
}

TEST_F(DateTimeTextTest, UnknownStyleOrOrderLeavesTheText) {
  // These values sit just outside the supported styles, plus the largest one that fits the 8-bit
  // parameter.
  for (int style : {6, 13, 100, 103, 255}) {
    SCOPED_TRACE(style);
    EXPECT_EQ(Text(style, kMarch7), "unchanged");
  }
  Program().DateOrder = 2;
  EXPECT_EQ(Text(0, kMarch7), "unchanged");
  // Style 101 reads the same in orders 0 and 1, yet an unknown order suppresses it too.
  EXPECT_EQ(Text(101, kMarch7), "unchanged");
  std::string text = "unchanged";
  DateTimeTextShort(text, kMarch7);
  EXPECT_EQ(text, "unchanged");
}

TEST_F(DateTimeTextTest, ZonedTextsAndTheWeekdayOfTheShownDate) {
  // 7 March 1998 was a Saturday.
  const double evening = DateToCenturies(1998, 3, 7, 22);
  std::string text;
  // 22:00 plus 3 hours is 01:00, so the date moves on to the 8th.
  ZonedDateTimeText(1, text, evening, 3);
  EXPECT_EQ(text, "08.03.1998  01:00");
  LocalDateTimeText(1, false, text, evening, 0);
  EXPECT_EQ(text, "07.03.1998  22:00");
  // Before the Russian names are set the English ones are upper-cased.
  LocalDateTimeText(1, true, text, evening, 0);
  EXPECT_EQ(text, "07.03.1998  22:00 SAT");

  // Has to come after the English check above, since it replaces the weekday names.
  InitNameTables();
  LocalDateTimeText(4, true, text, evening, 3);
  EXPECT_EQ(text, "08.03.1998 " + Cp1251(u8"Вс"));
  // The name follows the rounded text into Sunday.
  const double twenty_to = DateToCenturies(1998, 3, 7, 23 + 59 / 60.0 + 40 / 3600.0);
  LocalDateTimeText(1, true, text, twenty_to, 0);
  EXPECT_EQ(text, "08.03.1998  00:00 " + Cp1251(u8"Вс"));
  // With seconds shown nothing is rounded up, so the same moment stays on Saturday.
  LocalDateTimeText(0, true, text, twenty_to, 0);
  EXPECT_EQ(text, "07.03.1998  23:59:40 " + Cp1251(u8"Сб"));
}

TEST_F(DateTimeTextTest, WeekdayNumbersAndNames) {
  InitNameTables();
  // Numbering here runs from Sunday as 1 to Saturday as 7; 0 means no weekday is available.
  EXPECT_EQ(WeekdayNumber(kMarch7, 0), 7);
  EXPECT_EQ(WeekdayNumber(kMarch7, 10), 1);  // already Sunday east of the date line
  EXPECT_EQ(WeekdayName(kMarch7, 0), Cp1251(u8"Сб"));
  EXPECT_EQ(WeekdayName(DateToCenturies(1998, 3, 9, 12), 0), Cp1251(u8"Пн"));
  EXPECT_EQ(WeekdayNumber(DateToCenturies(-44, 3, 15, 12), 0), 0);
  EXPECT_EQ(WeekdayName(DateToCenturies(-44, 3, 15, 12), 0), "");
  EXPECT_EQ(WeekdayName(1e10, 0), "");
  // Moments 20000 centuries away on either side get no name, just like the missing one.
  EXPECT_EQ(WeekdayName(20000, 0), "");
  EXPECT_EQ(WeekdayName(-20000, 0), "");
}

}  // namespace
}  // namespace pendrel
