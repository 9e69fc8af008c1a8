/*
 * Checks the rules that decide whether a moment is closed for trading, and the text forms in which
 * those rules are kept. ExpectClosed runs a table of January 2024 moments through IsNonTradingTime
 * for one record and one pair of flags, while the tests move Mode from end-of-day bars (0) over
 * daily hours (1) to one span a week (2). The later tests write records and holidays to text or a
 * file and read them back. HolidayTable() and DefaultTradeTime() are program-wide, so a change
 * made in a test acts on the calls after it in that test.
 */
#include "astro_kernel/time/trade_time.h"

#include <gtest/gtest.h>

#include "foundation/time/calendar.h"
#include "program_state.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

using test::ReadFileBytes;
using test::WriteFileBytes;

// The program-wide default record and holiday table are restored after each
// test.
class TradeTime : public test::ProgramStateTest {};

// January 2024 began on a Monday: the 6th is a Saturday, the 7th a Sunday.
enum Day { kMonday = 1, kTuesday, kWednesday, kThursday, kFriday, kSaturday, kSunday };

// hours is a decimal hour of the day, so 16 + 1 / 60.0 means 16:01.
struct Moment {
  const char* name;
  int day;  // of January 2024
  double hours;
  bool closed;
};

// Rows may expect open moments as well as closed ones. session asks for the hours to be tested;
// weekend lets weekends trade in mode 0.
void ExpectClosed(const TTradeTime* record, bool session, bool weekend,
                  std::initializer_list<Moment> moments) {
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.name);
    EXPECT_EQ(IsNonTradingTime(record, 2024, 1, m.day, m.hours, session, weekend), m.closed);
  }
}

TEST_F(TradeTime, EndOfDayBars) {
  HolidayTable().Set(12, 25, true);
  const TTradeTime eod;
  ExpectClosed(&eod, true, false,
               {{"Monday", kMonday, 3, false},
                {"Saturday", kSaturday, 12, true},
                {"Sunday", kSunday, 0, true}});
  ExpectClosed(&eod, true, true, {{"Saturday, weekends trade", kSaturday, 12, false}});
  // 25 December 2024 is a Wednesday, so nothing but the holiday table can close it, and the
  // weekend flag does not reopen it.
  EXPECT_TRUE(IsNonTradingTime(&eod, 2024, 12, 25, 12, true, false));
  EXPECT_TRUE(IsNonTradingTime(&eod, 2024, 12, 25, 12, true, true));
  EXPECT_FALSE(IsNonTradingTime(&eod, 2024, 12, 24, 12, true, false));
  // No record stands for the built-in defaults, not for the program's.
  DefaultTradeTime().NoWeekends = false;
  // NoWeekends of the program default is false by now, so falling back on that record would report
  // this Saturday as open.
  EXPECT_TRUE(IsNonTradingTime(nullptr, 2024, 1, kSaturday, 12, true, false));
  TTradeTime every_day;
  every_day.NoWeekends = false;
  ExpectClosed(&every_day, true, false, {{"Saturday", kSaturday, 12, false}});
}

TEST_F(TradeTime, DailySessions) {
  // A new record brings its own hours, 9.5 to 16, and both ends belong to the daily session.
  TTradeTime day;
  day.Mode = 1;
  ExpectClosed(&day, true, false,
               {{"9:30", kMonday, 9.5, false},
                {"16:00", kMonday, 16, false},
                {"16:01", kMonday, 16 + 1 / 60.0, true},
                {"9:29", kMonday, 9.5 - 1 / 60.0, true},
                {"Sunday noon", kSunday, 12, true}});
  // The weekend flag does not open weekends of intraday sessions; without
  // the session flag only the days count.
  ExpectClosed(&day, true, true, {{"Sunday noon, weekend flag", kSunday, 12, true}});
  ExpectClosed(&day, false, false,
               {{"night, no session test", kMonday, 3, false}, {"Saturday", kSaturday, 3, true}});

  // A close before the open makes the session run over midnight: with 18 and 2, an hour is inside
  // when it is at least 18 or at most 2, so 23 and 1 trade and 12 does not.
  TTradeTime night = day;
  night.Open = 18;
  night.Close = 2;
  ExpectClosed(&night, true, false,
               {{"23:00", kTuesday, 23, false},
                {"1:00", kTuesday, 1, false},
                {"18:00", kTuesday, 18, false},
                {"2:00", kTuesday, 2, false},
                {"midnight", kTuesday, 0, false},
                {"12:00", kTuesday, 12, true}});

  // Two sessions, 9:30 to 12:00 and 13:00 to 16:00. A moment trades when either holds it, so 12.5
  // and 16.5 fall outside both.
  TTradeTime lunch = day;
  lunch.Close = 12;
  lunch.Open2 = 13;
  lunch.Close2 = 16;
  ExpectClosed(&lunch, true, false,
               {{"12:30", kWednesday, 12.5, true},
                {"14:00", kWednesday, 14, false},
                {"13:00", kWednesday, 13, false},
                {"16:30", kWednesday, 16.5, true},
                {"14:00 on a Saturday", kSaturday, 14, true}});
  TTradeTime half_second = lunch;
  half_second.Close2 = 0;  // a second session needs both hours
  // Read as a session over midnight, 13 to 0 would hold 14:00; with Close2 at 0 the second session
  // is left out instead.
  ExpectClosed(&half_second, true, false, {{"14:00", kWednesday, 14, true}});

  // 3 January is kWednesday, so this entry has to come after the Wednesday rows above, which
  // expect open hours.
  HolidayTable().Set(1, 3, true);
  ExpectClosed(&day, true, false, {{"holiday", kWednesday, 12, true}});
  ExpectClosed(&day, false, false, {{"holiday, no session test", kWednesday, 12, true}});
}

// The hours of a moment on the session's opening or closing minute come back
// from the day count a hair off the whole minute on many days; such a
// moment is still inside the session, and a minute outside it is not.
TEST_F(TradeTime, SessionEdgesOfMomentsOnEveryDay) {
  TTradeTime day;
  day.Mode = 1;
  // One total covers 21 working days with two edges and two moments at each, 84 checks in all.
  int wrong = 0;
  for (int d = 1; d <= 29; ++d) {
    // DayOfWeek runs from 1 for Sunday to 7 for Saturday, unlike the Day enumerators, which are
    // dates.
    if (DayOfWeek(2024, 2, d) == 1 || DayOfWeek(2024, 2, d) == 7) continue;  // the weekend
    for (const double edge : {9.5, 16.0}) {
      // The edge below 12 is the open, so the outside moment is 9:29 there and 16:01 at the close.
      const double outside = edge < 12 ? edge - 1 / 60.0 : edge + 1 / 60.0;
      int year = 0, month = 0, dd = 0;
      double hours = 0, packed = 0;
      // The trip through the day count is what disturbs the hours; passing edge straight on would
      // not test the tolerance.
      CenturiesToDate(DateToCenturies(2024, 2, d, edge), year, month, dd, hours, packed);
      if (IsNonTradingTime(&day, year, month, dd, hours, true, false)) ++wrong;
      CenturiesToDate(DateToCenturies(2024, 2, d, outside), year, month, dd, hours, packed);
      if (!IsNonTradingTime(&day, year, month, dd, hours, true, false)) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST_F(TradeTime, WeeklySession) {
  TTradeTime week;
  // The week's span runs from WeekOpenDay at WeekOpenHour to WeekCloseDay at WeekCloseHour, by
  // default Monday 9.5 to Friday 16. Unlike in the daily session, both ends lie outside it.
  week.Mode = 2;
  ExpectClosed(&week, true, false,
               {{"Monday 9:29", kMonday, 9.5 - 1 / 60.0, true},
                {"Monday 9:30, the open", kMonday, 9.5, true},
                {"Monday 9:31", kMonday, 9.5 + 1 / 60.0, false},
                {"Wednesday 3:00", kWednesday, 3, false},
                {"Friday 15:59", kFriday, 16 - 1 / 60.0, false},
                {"Friday 16:00, the close", kFriday, 16, true},
                {"Saturday noon", kSaturday, 12, true},
                {"Sunday 23:00", kSunday, 23, true}});
  // Without the session flag the hours drop out and whole days count, Monday to Friday. The start
  // is still excluded, so Monday 0:00 is closed.
  ExpectClosed(&week, false, false,
               {{"Monday 0:00", kMonday, 0, true},
                {"Monday 1:00", kMonday, 1, false},
                {"Friday 23:00", kFriday, 23, false},
                {"Saturday 0:30", kSaturday, 0.5, true},
                {"Sunday noon", kSunday, 12, true}});

  // Counted in hours from Sunday 0:00, this session runs from 18 to 24 + 17 = 41. Sunday 19:00 is
  // 19 and inside, Monday 17:30 is 41.5 and outside.
  TTradeTime short_week = week;
  short_week.WeekOpenDay = 1;
  short_week.WeekOpenHour = 18;
  short_week.WeekCloseDay = 2;
  short_week.WeekCloseHour = 17;
  ExpectClosed(&short_week, true, false,
               {{"Sunday 19:00", kSunday, 19, false},
                {"Monday 10:00", kMonday, 10, false},
                {"Monday 17:30", kMonday, 17.5, true},
                {"Wednesday noon", kWednesday, 12, true},
                {"Sunday 17:00", kSunday, 17, true}});

  // A session closing on Saturday night: the end of the week is the start of
  // the next one.
  TTradeTime to_saturday = week;
  // Without hours, day 7 ends at 7 * 24 = 168. Saturday 23:00 is 167 and inside, while Sunday 0:00
  // counts as 0, before the Monday open.
  to_saturday.WeekCloseDay = 7;
  ExpectClosed(&to_saturday, false, false,
               {{"Saturday 23:00", kSaturday, 23, false}, {"Sunday 0:00", kSunday, 0, true}});

  HolidayTable().Set(1, 3, true);
  ExpectClosed(&week, true, false, {{"holiday", kWednesday, 3, true}});
}

TEST_F(TradeTime, DatesThatAreNoDatesAndOtherModesTrade) {
  TTradeTime record;
  // A date that does not exist, or a year of 0 or 10000, is reported as not closed. On a valid
  // date 3:00 would be closed in mode 1, so the date check must come before the hours.
  for (std::uint8_t mode : {0, 1, 2}) {
    record.Mode = mode;
    SCOPED_TRACE(static_cast<int>(mode));
    EXPECT_FALSE(IsNonTradingTime(&record, 2023, 2, 29, 3, true, false));
    EXPECT_FALSE(IsNonTradingTime(&record, 0, 1, 1, 3, true, false));
    EXPECT_FALSE(IsNonTradingTime(&record, 10000, 1, 1, 3, true, false));
  }
  // A Sunday at 3:00 is closed in modes 0 to 2, but mode 3 has no rule that closes it.
  record.Mode = 3;
  EXPECT_FALSE(IsNonTradingTime(&record, 2024, 1, kSunday, 3, true, false));
}

TEST_F(TradeTime, TextLine) {
  const TTradeTime defaults;
  // The fields are Mode, NoWeekends, Open, Close, the weekly open day and hour, the weekly close
  // day and hour, then Open2 and Close2. The second session stands last, not beside the first.
  EXPECT_EQ(TradeTimeToText(defaults), "0;1;9.5;16.0;2;9.5;6;16.0;0.0;0.0");

  TTradeTime record;
  record.Mode = 1;
  record.NoWeekends = false;
  record.Open = 8.25;
  record.Close = 12;
  record.Open2 = 13.5;
  record.Close2 = 17.75;
  record.WeekOpenDay = 1;
  record.WeekOpenHour = 18;
  record.WeekCloseDay = 6;
  record.WeekCloseHour = 17;
  const std::string line = TradeTimeToText(record);
  EXPECT_EQ(line, "1;0;8.25;12.0;1;18.0;6;17.0;13.5;17.75");
  TTradeTime back;
  TextToTradeTime(back, line);
  EXPECT_EQ(TradeTimeToText(back), line);
  // In mode 1 this leaves the weekly fields out, so the text comparison above is what covers all
  // ten.
  EXPECT_TRUE(SameTradeTime(back, record));

  // Fields that are missing or do not read take the program-wide default's
  // values; NoWeekends then is true.
  DefaultTradeTime().Open = 10;
  DefaultTradeTime().WeekCloseDay = 5;
  DefaultTradeTime().Mode = 2;
  // In "x;0;9,75;;3;;z" the x and z fall back to Mode 2 and WeekCloseDay 5, the decimal comma
  // reads as 9.75 and the empty fields take 16.0 and 9.5. A mode of 300 falls back as well, and an
  // eleventh field is dropped.
  struct Case {
    const char* text;
    const char* read;
  } cases[] = {{"1", "1;1;10.0;16.0;2;9.5;5;16.0;0.0;0.0"},
               {"", "2;1;10.0;16.0;2;9.5;5;16.0;0.0;0.0"},
               {"x;0;9,75;;3;;z", "2;0;9.75;16.0;3;9.5;5;16.0;0.0;0.0"},
               {"1;7;9.5;16", "1;1;9.5;16.0;2;9.5;5;16.0;0.0;0.0"},
               {"300;0", "2;0;10.0;16.0;2;9.5;5;16.0;0.0;0.0"},
               {"1;0;9.5;16.0;2;9.5;6;16.0;0.0;0.0;extra", "1;0;9.5;16.0;2;9.5;6;16.0;0.0;0.0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The target starts with values unlike the defaults, so a field the reader skipped would show
    // as 8.25 or 13.5.
    TTradeTime read = record;
    TextToTradeTime(read, c.text);
    EXPECT_EQ(TradeTimeToText(read), c.read);
  }
  // Reading into the default itself takes its fallbacks from before the line.
  TextToTradeTime(DefaultTradeTime(), "1;;;;;;;;;");
  EXPECT_EQ(TradeTimeToText(DefaultTradeTime()), "1;1;10.0;16.0;2;9.5;5;16.0;0.0;0.0");
}

TEST_F(TradeTime, TradeTimeFile) {
  test::TempProgramDir dir;
  TTradeTime record;
  record.Mode = 1;
  record.Open = 18;
  record.Close = 2;
  ASSERT_TRUE(WriteTradeTimeFile(record, dir.file("trade.txt")));
  EXPECT_EQ(ReadFileBytes(dir.file("trade.txt")), "1;1;18.0;2.0;2;9.5;6;16.0;0.0;0.0\r\n");
  TTradeTime back;
  // The name differs in letter case from the file just written and must still be found.
  ASSERT_TRUE(ReadTradeTimeFile(back, dir.file("TRADE.txt")));
  EXPECT_EQ(TradeTimeToText(back), TradeTimeToText(record));

  // Reading stops after the first line, and a bare LF ends a line as well as CR LF does.
  ASSERT_TRUE(WriteFileBytes(dir.file("two.txt"), "2;0\nnot this one\n"));
  ASSERT_TRUE(ReadTradeTimeFile(back, dir.file("two.txt")));
  EXPECT_EQ(back.Mode, 2);
  EXPECT_FALSE(back.NoWeekends);

  // A failed read leaves the record as it was and does not fill it with defaults.
  TTradeTime untouched = record;
  EXPECT_FALSE(ReadTradeTimeFile(untouched, dir.file("missing.txt")));
  EXPECT_EQ(TradeTimeToText(untouched), TradeTimeToText(record));
}

TEST_F(TradeTime, HolidayText) {
  THolidayTable table;
  table.Set(12, 25, true);
  table.Set(1, 1, true);
  table.Set(13, 1, true);  // outside the table: ignored
  table.Set(2, 32, true);
  EXPECT_EQ(HolidaysToText(table), "1;1@12;25@");

  THolidayTable read;
  read.Set(7, 4, true);
  // Reading replaces the table, so 4 July is gone afterwards. "1,1" reads like "1;1", "5;6;7"
  // gives 5;6, and entries with a single number or out of range, such as 13;1 and 2;0, are
  // dropped.
  TextToHolidays(read, "12;25@1,1@@13;1@2;0@x;3@4@5;6;7@ 6 ; 9 @");
  EXPECT_EQ(HolidaysToText(read), "1;1@5;6@6;9@12;25@");
  EXPECT_FALSE(read.IsHoliday(7, 4));

  // Every day of the year: far past 255 characters, nothing is lost.
  THolidayTable all;
  // The table has 31 days for each month, so 30 February is stored too: 372 entries of at least
  // four characters.
  for (int month = 1; month <= 12; ++month)
    for (int day = 1; day <= 31; ++day) all.Set(month, day, true);
  const std::string text = HolidaysToText(all);
  EXPECT_GT(text.size(), 255u);
  THolidayTable again;
  TextToHolidays(again, text);
  EXPECT_TRUE(again.IsHoliday(12, 31));
  EXPECT_EQ(HolidaysToText(again), text);
}

TEST_F(TradeTime, TimeFrameTexts) {
  TTradeTime record;
  std::string text = "unchanged";
  TimeFrameText(record, 0, text);
  EXPECT_EQ(text, "Daily(EOD),Weekly,Monthly,Yearly(no weekends)");
  record.NoWeekends = false;
  TimeFrameText(record, 0, text);
  EXPECT_EQ(text, "Daily(EOD),Weekly,Monthly,Yearly");
  TimeFrameText(record, 1, text);
  EXPECT_EQ(text, "EOD");

  record.Mode = 1;
  record.Open2 = 13;
  record.Close2 = 14;
  TimeFrameText(record, 0, text);
  // The second session is set but not named in the text.
  EXPECT_EQ(text, "Daily Intraday (Open 9:30  Close 16:00)");
  TimeFrameText(record, 1, text);
  EXPECT_EQ(text, "Daily Intraday");

  record.Mode = 2;
  record.WeekOpenDay = 1;
  record.WeekOpenHour = 18.25;
  record.WeekCloseDay = 7;
  record.WeekCloseHour = 0;
  TimeFrameText(record, 0, text);
  EXPECT_EQ(text, "Weekly Intraday (Open Sunday 18:15  Close Saturnday 0:00)");
  TimeFrameText(record, 1, text);
  EXPECT_EQ(text, "Weekly Intraday");

  text = "unchanged";
  // Form 0 is the long text and form 1 the short one. Another form, or a mode without a text,
  // leaves the string untouched.
  TimeFrameText(record, 2, text);
  record.Mode = 3;
  TimeFrameText(record, 0, text);
  TimeFrameText(record, 1, text);
  EXPECT_EQ(text, "unchanged");

  EXPECT_EQ(SessionHourText(9.5), "9:30");
  EXPECT_EQ(SessionHourText(16), "16:00");
  EXPECT_EQ(SessionHourText(0.75), "0:45");
}

TEST_F(TradeTime, SameTradeTimeComparesWhatTheModeUses) {
  TTradeTime a;
  TTradeTime b;
  b.Open = 10;  // session hours do not count in mode 0
  EXPECT_TRUE(SameTradeTime(a, b));
  b.NoWeekends = false;
  EXPECT_FALSE(SameTradeTime(a, b));

  // b still has NoWeekends false from the part above, while a has it true.
  a.Mode = b.Mode = 1;
  b.Open = a.Open;
  EXPECT_TRUE(SameTradeTime(a, b));  // NoWeekends does not count in mode 1
  b.Close2 = 1;
  EXPECT_FALSE(SameTradeTime(a, b));

  // Close2 still differs here; mode 2 compares the weekly fields alone.
  a.Mode = b.Mode = 2;
  EXPECT_TRUE(SameTradeTime(a, b));
  b.WeekCloseHour = 17;
  EXPECT_FALSE(SameTradeTime(a, b));

  // Mode 9 uses no fields, so equal modes are enough even though Close2 and WeekCloseHour differ.
  a.Mode = b.Mode = 9;
  EXPECT_TRUE(SameTradeTime(a, b));
  b.Mode = 2;
  EXPECT_FALSE(SameTradeTime(a, b));
}

}  // namespace
}  // namespace pendrel
