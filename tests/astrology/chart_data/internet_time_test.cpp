#include "astrology/chart_data/internet_time.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "daytime_server.h"
#include "foundation/time/calendar.h"
#include "program_state.h"

namespace pendrel {
namespace {

// The first word is skipped, separators may vary, and 2000 is added to a two-digit year, so 99
// gives 2099. A field that does not parse becomes -1 without spoiling the ones after it:
// "yy-12-15" still yields month 12 and day 15.
TEST(InternetTime, AnswersSplitIntoDateAndTime) {
  struct Case {
    const char* answer;
    TInternetTime time;
  } cases[] = {
      {"54815 08-12-15 22:00:00 00 0 0 736.8 UTC(NIST) *", {2008, 12, 15, 22, 0, 0}},
      {"\n54815 08-12-15 22:00:00 00 0 0 736.8 UTC(NIST) * \n", {2008, 12, 15, 22, 0, 0}},
      {"1 08;12;15 12-30-45", {2008, 12, 15, 12, 30, 45}},
      {"1  99-1-2   3;4;5 rest", {2099, 1, 2, 3, 4, 5}},
      {"x 08-1x-15 12:30", {2008, -1, 15, 12, 30, -1}},
      {"x yy-12-15", {-1, 12, 15, -1, -1, -1}},
      {"only", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    EXPECT_EQ(ParseDaytimeAnswer(c.answer), c.time);
  }
  // Zeros at midnight are real values, while the absent seconds of the second answer leave the
  // time incomplete.
  EXPECT_TRUE(ParseDaytimeAnswer("1 08-12-15 00:00:00").Complete());
  EXPECT_FALSE(ParseDaytimeAnswer("1 08-12-15 00:00").Complete());
}

// The reference: GNU date, e.g. date -u -d '2008-12-15 22:00 UTC + 3 hours'.
TLocalDateTime GnuDate(const std::string& expression) {
  TLocalDateTime t;
  const std::string command = "date -u -d '" + expression + "' '+%Y %m %d %H %M %S'";
  FILE* pipe = popen(command.c_str(), "r");
  int hour = 0, minute = 0, second = 0;
  if (pipe == nullptr) return t;
  // %d reads "08" as decimal 8. Fewer than six numbers clears the record, so a half-read date is
  // not returned.
  if (std::fscanf(pipe, "%d %d %d %d %d %d", &t.Year, &t.Month, &t.Day, &hour, &minute, &second) !=
      6)
    t = {};
  pclose(pipe);
  // Hours, minutes and seconds are packed as decimal digits: 9:00:15 becomes 9.0015.
  t.PackedTime = hour + minute / 100.0 + second / 10000.0;
  return t;
}

TEST(InternetTime, TheServersUtcTimeInTheZoneOfTheDialog) {
  struct Case {
    TInternetTime utc;
    // Plain decimal hours, not the packed form: 9.5 is 570 minutes and -3.75 is -225.
    double zone_hours;
    const char* reference;
  } cases[] = {
      {{2008, 12, 15, 22, 0, 0}, 3, "2008-12-15 22:00 UTC + 3 hours"},
      {{2008, 12, 31, 23, 30, 15}, 9.5, "2008-12-31 23:30:15 UTC + 570 minutes"},
      {{2009, 3, 1, 2, 5, 0}, -5, "2009-03-01 02:05 UTC - 5 hours"},
      {{2008, 2, 29, 10, 0, 59}, 0, "2008-02-29 10:00:59 UTC"},
      {{2008, 12, 15, 10, 3, 17}, -3.75, "2008-12-15 10:03:17 UTC - 225 minutes"},
      {{2008, 12, 15, 13, 59, 59}, 0, "2008-12-15 13:59:59 UTC"},
      // Years whose moments keep only a good part of a second: a local
      // midnight carries into the day it begins.
      {{92382, 1, 12, 16, 0, 0}, -16, "92382-01-12 16:00 UTC - 16 hours"},
      {{92382, 6, 14, 21, 0, 0}, 3, "92382-06-14 21:00 UTC + 3 hours"},
      {{92382, 12, 31, 0, 0, 0}, 0, "92382-12-31 00:00 UTC"},
      {{250000, 2, 28, 23, 59, 59}, 0, "250000-02-28 23:59:59 UTC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reference);
    const TLocalDateTime expected = GnuDate(c.reference);
    // A zero year is taken to mean that the date command gave no usable output.
    ASSERT_NE(expected.Year, 0);
    const TLocalDateTime local = InternetTimeToLocal(c.utc, c.zone_hours);
    EXPECT_EQ(local.Year, expected.Year);
    EXPECT_EQ(local.Month, expected.Month);
    EXPECT_EQ(local.Day, expected.Day);
    // One second is 0.0001 in packed form, so this tolerance absorbs rounding but still catches a
    // time one second off.
    EXPECT_NEAR(local.PackedTime, expected.PackedTime, 1e-6);
  }
  // Out-of-range fields are carried for the clock.
  EXPECT_EQ(NormalizedInternetTime({2008, 12, 31, 23, 59, 61}),
            (TInternetTime{2009, 1, 1, 0, 0, 1}));
}

// Every midnight of a far year normalizes to itself: the second before
// midnight that the moment holds is carried into 0:00:00 of the right day,
// not left as 24:00:00 of the day before.
TEST(InternetTime, MidnightsOfFarYearsStayOnTheirDays) {
  for (const int year : {2024, 92382, 250000, 9999999}) {
    SCOPED_TRACE(year);
    // Wrong days are counted, giving one failure per year instead of one for each day.
    int wrong = 0;
    for (int month = 1; month <= 12; ++month)
      for (int day = 1; day <= DaysInMonth(year, month); ++day) {
        const TInternetTime midnight{year, month, day, 0, 0, 0};
        const TLocalDateTime local = InternetTimeToLocal(midnight, 0);
        if (!(NormalizedInternetTime(midnight) == midnight) || local.Year != year ||
            local.Month != month || local.Day != day || local.PackedTime != 0)
          ++wrong;
      }
    EXPECT_EQ(wrong, 0);
  }
}

TEST(InternetTime, TheClockComparisonNamesTheServersTimeAndTheOffset) {
  const TInternetTime server{2008, 12, 15, 22, 0, 0};
  const double moment = InternetTimeMoment(server);
  // Moments count in centuries, so one day's share divided by 86400 is one second.
  const double second = kDaysToCenturies / 86400;
  const std::string close = ClockComparisonText(server, moment + 0.3 * second);
  EXPECT_EQ(close.substr(0, close.find('\n')), "Internet time (UTC): 2008-12-15 22:00:00");
  EXPECT_NE(close.find("agrees with it to the second"), std::string::npos);
  EXPECT_NE(close.find("is not set"), std::string::npos);
  // The second argument is the computer's moment: later than the server reads as ahead, earlier as
  // behind, with the difference given unsigned and in seconds.
  EXPECT_NE(ClockComparisonText(server, moment + 12 * second).find("is 12 s ahead."),
            std::string::npos);
  EXPECT_NE(ClockComparisonText(server, moment - 3600 * second).find("is 3600 s behind."),
            std::string::npos);
}

class InternetTimeQuery : public test::ProgramStateTest {};

TEST_F(InternetTimeQuery, AskTheServerOfTheSetting) {
  test::TestDaytimeServer server(" \r\n54815 08-12-15 12-30-45 00 0 0 736.8 UTC(NIST) * \r\n");
  // The call without arguments takes its host and port from this setting, so both must be filled
  // in before it.
  InternetTimeServer().Host = "127.0.0.1";
  InternetTimeServer().Port = server.Port();
  EXPECT_EQ(QueryInternetTime(), (TInternetTime{2008, 12, 15, 12, 30, 45}));
  // Blanks only, or a server that closes at once: nothing was read.
  test::TestDaytimeServer blank(" \r\n ");
  EXPECT_FALSE(QueryInternetTime("127.0.0.1", blank.Port(), 5000));
  test::TestDaytimeServer silent("");
  EXPECT_FALSE(QueryInternetTime("127.0.0.1", silent.Port(), 5000));
  // An answer that is no time still comes back.
  test::TestDaytimeServer odd("hello");
  // A present result therefore does not prove that a time was parsed; only an empty one means
  // nothing was read.
  EXPECT_EQ(QueryInternetTime("127.0.0.1", odd.Port(), 5000), TInternetTime{});
  // The setting's host is the program's own until a test or user sets one.
  EXPECT_EQ(TTimeServer{}.Port, 13);
  EXPECT_EQ(TTimeServer{}.TimeoutMs, 10000);
}

TEST_F(InternetTimeQuery, TheComputerClockComesFromItsSource) {
  // The real clock has to be read before the source is replaced further down.
  const TComputerClock real = ReadComputerClock();
  EXPECT_GE(real.Year, 2024);
  int year = 0, month = 0, day = 0;
  double hours = 0, packed = 0;
  // Converting the moment back to a date checks it separately from the Year field.
  CenturiesToDate(real.UtcMoment, year, month, day, hours, packed);
  EXPECT_GE(year, 2024);
  ComputerClockSource() = [] { return TComputerClock{2008, 3, 5, 13, 5, 9, 1.08}; };
  EXPECT_EQ(ReadComputerClock().Minute, 5);
  EXPECT_EQ(ReadComputerClock().UtcMoment, 1.08);
}

}  // namespace
}  // namespace pendrel
