#pragma once
// When a market trades: the trade-time record of a price history (kind of
// bars, weekends, daily or weekly session hours), the program-wide holiday
// table, the test whether a local moment is trading time, the time frame in
// words, and the record's one-line text form kept in the program options and
// in task files.
//
// The text line has ten fields separated by ";": Mode, NoWeekends (1 or 0),
// Open, Close, WeekOpenDay, WeekOpenHour, WeekCloseDay, WeekCloseHour, Open2,
// Close2; the defaults give "0;1;9.5;16.0;2;9.5;6;16.0;0.0;0.0". The holiday
// text holds "month;day@" per holiday ("1;1@12;25@").
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace pendrel {

struct TTradeTime {
  // 0 end-of-day (daily, weekly, monthly or yearly) bars; 1 a daily intraday
  // session; 2 one intraday session a week.
  std::uint8_t Mode = 0;
  // Saturdays and Sundays are no trading days.
  bool NoWeekends = true;
  // The daily session in decimal hours (9.5 is 9:30); Open >= Close runs
  // across midnight.
  double Open = 9.5;
  double Close = 16.0;
  // A second daily session; 0 and 0 for none.
  double Open2 = 0;
  double Close2 = 0;
  // The weekly session: weekdays 1 = Sunday .. 7 = Saturday and decimal hours.
  std::int32_t WeekOpenDay = 2;
  double WeekOpenHour = 9.5;
  std::int32_t WeekCloseDay = 6;
  double WeekCloseHour = 16.0;
};

// The program-wide default that every new price history copies; the option
// "Trade_Time" replaces it at start.
TTradeTime& DefaultTradeTime();

// Days of the year on which no market trades, in every year.
class THolidayTable {
 public:
  // Months 1..12 and days 1..31; other dates are never holidays and setting
  // them does nothing.
  bool IsHoliday(int month, int day) const;
  void Set(int month, int day, bool holiday);
  void Clear() { flags_ = {}; }

 private:
  std::array<std::array<bool, 31>, 12> flags_{};
};

// The program-wide table ("Gap_Holidays"), empty at start.
THolidayTable& HolidayTable();

// The holiday text, January 1 to December 31 in order, of any length.
std::string HolidaysToText(const THolidayTable& table);
// Clears the table, then marks every "month;day" (or "month,day") entry
// between "@" whose month reads as 1..12 and day as 1..31; others are skipped.
void TextToHolidays(THolidayTable& table, std::string_view text);

// True when the local date and hours (decimal) are NOT trading time. No
// record (nullptr) stands for the built-in defaults. With `test_session` the
// session hours count, without it only the days; with `weekend_trades` the
// weekend days trade in mode 0. A holiday is a date of HolidayTable(). Mode 1
// sessions include both bounds; mode 2 is closed from the weekly close over
// to the weekly open, both ends included. A date that is not a calendar date
// (year outside 1..9999, day past the month's end) is trading time, as is
// every mode other than 0, 1 and 2.
bool IsNonTradingTime(const TTradeTime* record, int year, int month, int day, double hours,
                      bool test_session, bool weekend_trades);

// kind 0: the long description ("Daily Intraday (Open 9:30  Close 16:00)"),
// kind 1: the short one ("EOD"); another mode or kind leaves `text` as it is.
void TimeFrameText(const TTradeTime& record, int kind, std::string& text);
// Decimal hours as a clock text: 9.5 gives "9:30", 16 gives "16:00".
std::string SessionHourText(double hours);

std::string TradeTimeToText(const TTradeTime& record);
// Each field that is missing or does not read takes the value of
// DefaultTradeTime(), except NoWeekends, which then is true (as is any
// number other than 0); a mode outside 0..255 does not read.
void TextToTradeTime(TTradeTime& record, std::string_view text);
// The line as the file's only line; false when it could not be written.
bool WriteTradeTimeFile(const TTradeTime& record, const std::string& file_name);
// The file's first line into the record; false, with the record unchanged,
// when the file is missing.
bool ReadTradeTimeFile(TTradeTime& record, const std::string& file_name);

// The same trading time: equal modes and, in mode 0, equal NoWeekends; in
// mode 1 equal session hours (both sessions); in mode 2 equal weekly open and
// close. Any other mode: true.
bool SameTradeTime(const TTradeTime& a, const TTradeTime& b);

}  // namespace pendrel
