/*
 * Decides whether a local date and hour lie outside trading time, and turns the trade-time record
 * and the holiday table into text and back. IsNonTradingTime takes the hours from the record it is
 * given but the holidays from the one shared table, so a change there alters the answer for every
 * record of modes 0 to 2. The text reader leans on shared state too: a field that does not read is
 * mostly filled from DefaultTradeTime(), so that record has to be set before lines that rely on it
 * are read. The file functions wrap the one-line text form.
 */
#include "astro_kernel/time/trade_time.h"

#include <cmath>
#include <vector>

#include "foundation/files/line_reader.h"
#include "foundation/text/number_text.h"
#include "foundation/text/packed_dms.h"
#include "foundation/text/short_string.h"
#include "foundation/time/calendar.h"
#include "platform/os.h"

namespace pendrel {

// The record is built at the first call and handed out by reference, so assigning through it
// changes the default for later readers.
TTradeTime& DefaultTradeTime() {
  static TTradeTime record;
  return record;
}

bool THolidayTable::IsHoliday(int month, int day) const {
  // The check comes before the indexing because month 0, less one and cast to size_t, would wrap
  // to a huge index. Days run to 31 in every month, so February 30 has a slot too.
  if (month < 1 || month > 12 || day < 1 || day > 31) return false;
  return flags_[static_cast<std::size_t>(month - 1)][static_cast<std::size_t>(day - 1)];
}

void THolidayTable::Set(int month, int day, bool holiday) {
  if (month < 1 || month > 12 || day < 1 || day > 31) return;
  flags_[static_cast<std::size_t>(month - 1)][static_cast<std::size_t>(day - 1)] = holiday;
}

THolidayTable& HolidayTable() {
  static THolidayTable table;
  return table;
}

std::string HolidaysToText(const THolidayTable& table) {
  // Every marked day is kept, however many there are: a cut after 255
  // characters would lose the later holidays of the year.
  std::string text;
  for (int month = 1; month <= 12; ++month)
    for (int day = 1; day <= 31; ++day)
      if (table.IsHoliday(month, day))
        text += IntToShortStr(month) + ";" + IntToShortStr(day) + "@";
  return text;
}

void TextToHolidays(THolidayTable& table, std::string_view text) {
  // Emptied first, so an empty text removes all holidays.
  table.Clear();
  const CharSet entry_end{'@'};
  const CharSet separators{';', ','};
  for (int n = 1;; ++n) {
    const std::string entry = ExtractWord(n, text, entry_end);
    // Words count from 1 and the first empty one ends the loop: "1;1@12;25@" gives "1;1", "12;25",
    // then nothing. An entry such as "13;5" reads as two numbers and is dropped by the range check
    // in Set.
    if (entry.empty()) return;
    std::int32_t month = 0;
    std::int32_t day = 0;
    if (StrToIntCheck(ExtractWord(1, entry, separators), month) &&
        StrToIntCheck(ExtractWord(2, entry, separators), day))
      table.Set(month, day, true);
  }
}

namespace {

constexpr double kDayArc = 360.0 / 7;

// The week as a circle: weekday 1 = Sunday at 0 degrees, a day 360/7 wide.
double WeekPoint(int weekday, double hours) {
  // Wednesday (4) at 12:00 is 3 * 51.43 + 25.71 = 180 degrees.
  return (weekday - 1) * kDayArc + hours / 24 * kDayArc;
}

bool IsWeekendDay(int weekday) {
  return weekday == 1 || weekday == 7;
}

bool InDailySession(double open, double close, double h) {
  // A session across midnight is split in two: with 22 to 5, hour 23 passes the first half and
  // hour 3 the second. Equal bounds land there as well and cover the whole day.
  if (open < close) return open <= h && h <= close;
  return (open <= h && h <= 24) || (0 <= h && h <= close);
}

}  // namespace

bool IsNonTradingTime(const TTradeTime* record, int year, int month, int day, double hours,
                      bool test_session, bool weekend_trades) {
  // A moment on the opening or closing minute is inside the session.
  hours = ClockHours(hours);
  // A null record means the field initialisers of TTradeTime, not DefaultTradeTime(), which the
  // program may have changed.
  static const TTradeTime kBuiltIn;
  const TTradeTime& r = record != nullptr ? *record : kBuiltIn;
  const bool holiday = HolidayTable().IsHoliday(month, day);
  switch (r.Mode) {
    case 0: {
      if (r.NoWeekends && !weekend_trades) {
        const int weekday = DayOfWeek(year, month, day);
        // Weekday 0 stands for a date that is not in the calendar; it leaves before the holiday
        // test and counts as trading.
        if (weekday == 0) return false;
        if (IsWeekendDay(weekday)) return true;
      }
      return holiday;
    }
    case 1: {
      if (r.NoWeekends) {
        const int weekday = DayOfWeek(year, month, day);
        if (weekday == 0) return false;
        if (IsWeekendDay(weekday)) return true;
      }
      if (holiday) return true;
      // Without test_session the day alone decides, so a working day is trading at any hour.
      if (!test_session || InDailySession(r.Open, r.Close, hours)) return false;
      // The second session counts when both bounds are nonzero, and it is not split at midnight as
      // the first one is.
      if (r.Open2 != 0 && r.Close2 != 0 && r.Open2 <= hours && hours <= r.Close2) return false;
      return true;
    }
    case 2: {
      const int weekday = DayOfWeek(year, month, day);
      if (weekday == 0) return false;
      // Without the session test the week is open in whole days, from the start of the opening day
      // to the end of the closing day; hence the extra kDayArc on the close.
      const double open =
          test_session ? WeekPoint(r.WeekOpenDay, r.WeekOpenHour) : WeekPoint(r.WeekOpenDay, 0);
      const double close = test_session ? WeekPoint(r.WeekCloseDay, r.WeekCloseHour)
                                        : WeekPoint(r.WeekCloseDay, 0) + kDayArc;
      // Closed on the arc forward from the close to the open, both ends in.
      // The same sums on both sides keep the ends exact.
      const double closed_arc = std::fmod(open - close + 720, 360);
      // Adding 720 keeps the argument of fmod positive for weekdays 1 to 7. With the default hours
      // the open is at 71.79 and the close at 291.43, so the closed arc is 140.36. Saturday noon,
      // at 334.29, is 42.86 past the close and closed; Wednesday noon, at 180, is 248.57 past it
      // and open.
      const double from_close = std::fmod(WeekPoint(weekday, hours) - close + 720, 360);
      if (from_close <= closed_arc) return true;
      return holiday;
    }
    default:
      return false;
  }
}

std::string SessionHourText(double hours) {
  std::string text = TrimShort(FloatToFixed(7, 2, DecimalToPackedDMS(hours)));
  if (const std::size_t dot = text.find('.'); dot != std::string::npos) text[dot] = ':';
  return text;
}

void TimeFrameText(const TTradeTime& record, int kind, std::string& text) {
  static const char* const kDays[] = {"Sunday",   "Monday", "Tuesday",  "Wednesday",
                                      "Thursday", "Friday", "Saturnday"};
  // TextToTradeTime stores weekdays without a range check, so a number outside 1..7 can arrive
  // here; it gives an empty name instead of an index outside the array.
  const auto day_name = [](std::int32_t weekday) -> std::string {
    return weekday >= 1 && weekday <= 7 ? kDays[weekday - 1] : "";
  };
  if (kind == 0) {
    switch (record.Mode) {
      case 0:
        text = std::string("Daily(EOD),Weekly,Monthly,Yearly") +
               (record.NoWeekends ? "(no weekends)" : "");
        return;
      case 1:
        text = "Daily Intraday (Open " + SessionHourText(record.Open) + "  Close " +
               SessionHourText(record.Close) + ")";
        return;
      case 2:
        text = "Weekly Intraday (Open " + day_name(record.WeekOpenDay) + " " +
               SessionHourText(record.WeekOpenHour) + "  Close " + day_name(record.WeekCloseDay) +
               " " + SessionHourText(record.WeekCloseHour) + ")";
        return;
      default:
        return;
    }
  }
  if (kind == 1) {
    static const char* const kShort[] = {"EOD", "Daily Intraday", "Weekly Intraday"};
    if (record.Mode <= 2) text = kShort[record.Mode];
  }
}

std::string TradeTimeToText(const TTradeTime& r) {
  const auto number = [](double x) { return FloatToAdaptive(false, x); };
  // TextToTradeTime picks fields by position, so this order must stay in step with its numbers 1
  // to 10. Open2 and Close2 stand last, apart from Open and Close.
  return IntToShortStr(r.Mode) + ";" + (r.NoWeekends ? "1" : "0") + ";" + number(r.Open) + ";" +
         number(r.Close) + ";" + IntToShortStr(r.WeekOpenDay) + ";" + number(r.WeekOpenHour) + ";" +
         IntToShortStr(r.WeekCloseDay) + ";" + number(r.WeekCloseHour) + ";" + number(r.Open2) +
         ";" + number(r.Close2);
}

void TextToTradeTime(TTradeTime& record, std::string_view text) {
  // A copy, so that reading into the program-wide default itself takes the
  // defaults from its values before the line.
  const TTradeTime fallback = DefaultTradeTime();
  const std::vector<std::string_view> fields = SplitFields(text, ';');
  const auto field = [&](std::size_t n) {
    // Numbered from 1. A field past the end becomes an empty view, which does not read and so
    // takes its fallback; a short line is therefore accepted.
    return n <= fields.size() ? fields[n - 1] : std::string_view();
  };
  const auto integer = [&](std::size_t n, std::int32_t fallback_value) {
    std::int32_t value = 0;
    return StrToIntCheck(field(n), value) ? value : fallback_value;
  };
  const auto number = [&](std::size_t n, double fallback_value) {
    double value = 0;
    TryStrToFloatAnySep(field(n), value, fallback_value);
    return value;
  };
  const std::int32_t mode = integer(1, fallback.Mode);
  // The range is tested before narrowing, since 300 would otherwise turn into mode 44.
  record.Mode = mode >= 0 && mode <= 255 ? static_cast<std::uint8_t>(mode) : fallback.Mode;
  record.NoWeekends = integer(2, 1) != 0;
  record.Open = number(3, fallback.Open);
  record.Close = number(4, fallback.Close);
  record.WeekOpenDay = integer(5, fallback.WeekOpenDay);
  record.WeekOpenHour = number(6, fallback.WeekOpenHour);
  record.WeekCloseDay = integer(7, fallback.WeekCloseDay);
  record.WeekCloseHour = number(8, fallback.WeekCloseHour);
  record.Open2 = number(9, fallback.Open2);
  record.Close2 = number(10, fallback.Close2);
}

bool WriteTradeTimeFile(const TTradeTime& record, const std::string& file_name) {
  return platform::WriteFileAtomic(platform::NormalizeSlashes(file_name),
                                   TradeTimeToText(record) + "\r\n");
}

bool ReadTradeTimeFile(TTradeTime& record, const std::string& file_name) {
  // Tested before anything is read, so a missing file leaves the record alone. An empty file does
  // not: its line stays empty and the record takes the defaults.
  if (platform::FindFileIgnoringCase(platform::NormalizeSlashes(file_name)).empty()) return false;
  TLineReader reader;
  reader.Open(file_name);
  std::string line;
  if (!reader.Eof()) reader.ReadLine(line, static_cast<int>(kShortStringMax));
  reader.Close();
  TextToTradeTime(record, line);
  return true;
}

bool SameTradeTime(const TTradeTime& a, const TTradeTime& b) {
  // Past this test only fields of the common mode count, so two weekly records with different
  // daily hours are the same.
  if (a.Mode != b.Mode) return false;
  switch (a.Mode) {
    case 0:
      return a.NoWeekends == b.NoWeekends;
    case 1:
      return a.Open == b.Open && a.Close == b.Close && a.Open2 == b.Open2 && a.Close2 == b.Close2;
    case 2:
      return a.WeekOpenDay == b.WeekOpenDay && a.WeekOpenHour == b.WeekOpenHour &&
             a.WeekCloseDay == b.WeekCloseDay && a.WeekCloseHour == b.WeekCloseHour;
    default:
      return true;
  }
}

}  // namespace pendrel
