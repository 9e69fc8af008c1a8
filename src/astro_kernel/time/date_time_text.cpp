/*
 * Turns a moment into text in three steps: RoundingSeconds picks the unit for the style, TakeApart
 * splits the moment into a date and a second of the day, and DateTimeText prints them by the
 * style's pattern. The zone variants add the offset to the moment first and then take the same
 * path. DisplayedMoment rounds through the same TakeApart, so a weekday derived from it agrees
 * with the printed date. Date order and clock type are read from Program() at each call, so one
 * moment can read differently once those settings change.
 */
#include "astro_kernel/time/date_time_text.h"

#include <cmath>
#include <cstdio>

#include "foundation/chart/name_tables.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/program_flags.h"
#include "foundation/time/calendar.h"

namespace pendrel {

// The kernel stays free of the toolkit, so the Russian names are written as
// their 1251 bytes; the UTF-8 spelling stands beside each.
const std::array<std::string_view, 12> RusMonthAbbrev = {
    "\xDF\xED\xE2.",      // Янв.
    "\xD4\xE5\xE2.",      // Фев.
    "\xCC\xE0\xF0\xF2.",  // Март.
    "\xC0\xEF\xF0.",      // Апр.
    "\xCC\xE0\xE9",       // Май
    "\xC8\xFE\xED\xFC",   // Июнь
    "\xC8\xFE\xEB\xFC",   // Июль
    "\xC0\xE2\xE3.",      // Авг.
    "\xD1\xE5\xED\xF2.",  // Сент.
    "\xCE\xEA\xF2.",      // Окт.
    "\xCD\xEE\xFF\xE1.",  // Нояб.
    "\xC4\xE5\xEA.",      // Дек.
};

namespace {

constexpr int kSecondsPerDay = 86400;

// Seconds that a style rounds the time to; 0 for the date-only styles.
int RoundingSeconds(std::uint8_t style) {
  // Keep this in step with the patterns in DateTimeText: a style that prints a clock but falls to
  // the default would have its seconds cut instead of rounded.
  switch (style) {
    case 1:
    case 2:
    case 3:
    case 12:
      return 60;
    case 0:
    case 5:
    case 102:
      return 1;
    default:
      return 0;
  }
}

// CenturiesToDate gives year 1 for these, so rounding them means nothing.
bool HasDate(double moment) {
  return std::fabs(moment) < 2e7;
}

struct ShownMoment {
  int year = 1;
  int month = 1;
  int day = 1;
  int seconds = 0;  // of the day, 0 .. 86399
};

ShownMoment TakeApart(double moment, int unit) {
  ShownMoment shown;
  double hours = 0;
  double packed = 0;
  CenturiesToDate(moment, shown.year, shown.month, shown.day, hours, packed);
  // Without a unit the time is cut, not rounded, so 23:59:59.9 stays on its own date.
  if (unit == 0) {
    shown.seconds = static_cast<int>(std::floor(hours * 3600));
    return shown;
  }
  // Rounds the count of units, ties to even: 12:30:30 is 750.5 minutes and gives 12:30, while
  // 12:31:30 is 751.5 and gives 12:32.
  shown.seconds = static_cast<int>(std::nearbyint(hours * 3600 / unit)) * unit;
  if (shown.seconds >= kSecondsPerDay) {
    // 23:59:59.6 shown to the second is midnight of the next day, which may
    // be in the next month or year: let the calendar find that day.
    CenturiesToDate(DateToCenturies(shown.year, shown.month, shown.day, 24.0), shown.year,
                    shown.month, shown.day, hours, packed);
    // The date has moved on by a day, so 86400 becomes 0. The hours that the calendar call
    // returned are not used.
    shown.seconds -= kSecondsPerDay;
  }
  return shown;
}

// The values pass through C variable arguments, so hand in plain numbers and char pointers, not a
// std::string. Text beyond 127 characters is cut.
std::string Format(const char* pattern, auto... values) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, pattern, values...);
  return buffer;
}

// "H:N" or "H:N:S" with the clock suffix.
std::string ClockText(const ShownMoment& shown, bool with_seconds, bool always_24) {
  int hour = shown.seconds / 3600;
  const int minute = shown.seconds / 60 % 60;
  const int second = shown.seconds % 60;
  const char* suffix = "";
  // On the 12-hour clock 13:05 reads "01:05 PM"; style 102 sets always_24 and keeps "13:05"
  // whatever the setting.
  if (Program().TimeOrder == 1 && !always_24) {
    double hour12 = 0;
    bool pm = false;
    HourTo12(hour, hour12, pm);
    hour = static_cast<int>(hour12);
    suffix = pm ? " PM" : " AM";
  }
  if (with_seconds) return Format("%02d:%02d:%02d%s", hour, minute, second, suffix);
  return Format("%02d:%02d%s", hour, minute, suffix);
}

std::string_view MonthAbbrev(int month) {
  if (month < 1 || month > 12) return {};
  return RusMonthAbbrev[static_cast<std::size_t>(month - 1)];
}

}  // namespace

void DateTimeText(std::uint8_t style, std::string& text, double moment) {
  const std::uint8_t order = Program().DateOrder;
  if (order > 1) return;
  const bool day_first = order == 0;
  const ShownMoment s = TakeApart(moment, RoundingSeconds(style));
  // Day and month in the program's order, each with two digits.
  const int first = day_first ? s.day : s.month;
  const int second = day_first ? s.month : s.day;
  // The %s patterns need a terminated string. MonthAbbrev gives a view with a null pointer for a
  // month outside 1..12, and the copy turns that into a valid empty text.
  const std::string mon(MonthAbbrev(s.month));
  switch (style) {
    case 0:
      text = Format("%02d.%02d.%d  ", first, second, s.year) + ClockText(s, true, false);
      break;
    case 1:
      text = Format("%02d.%02d.%d  ", first, second, s.year) + ClockText(s, false, false);
      break;
    case 2:
      text = ClockText(s, false, false);
      break;
    case 3:
      text = Format("%02d.%02d  ", first, second) + ClockText(s, false, false);
      break;
    case 4:
      text = Format("%02d.%02d.%d", first, second, s.year);
      break;
    case 5:
      text = ClockText(s, true, false);
      break;
    case 10:
      text = day_first ? Format("%d %s %d", s.day, mon.c_str(), s.year)
                       : Format("%s  %d %d", mon.c_str(), s.day, s.year);
      break;
    case 11:
      text = Format("%s %d", mon.c_str(), s.year);
      break;
    case 12:
      text = (day_first ? Format("%02d %s %d ", s.day, mon.c_str(), s.year)
                        : Format("%s %02d, %d ", mon.c_str(), s.day, s.year)) +
             ClockText(s, false, false);
      break;
    case 20:
      text = Format("%02d.%02d", first, second);
      break;
    case 101:
      text = Format("%02d/%02d/%d", s.month, s.day, s.year);
      break;
    case 102:
      text = Format("%02d/%02d/%d   ", s.month, s.day, s.year) + ClockText(s, true, true);
      break;
    default:
      break;
  }
}

void DateText(std::string& text, double moment) {
  DateTimeText(4, text, moment);
}

void ZonedDateTimeText(std::uint8_t style, std::string& text, double moment, double zone_hours) {
  // The offset comes in hours and moments are in centuries: 3 hours are 3 / 24 = 0.125 of
  // DayInCenturies. Zones west of Greenwich are negative.
  DateTimeText(style, text, moment + zone_hours * DayInCenturies / 24);
}

void LocalDateTimeText(std::uint8_t style, bool weekday, std::string& text, double moment,
                       double zone_hours) {
  const double local = moment + zone_hours * DayInCenturies / 24;
  DateTimeText(style, text, local);
  if (!weekday) return;
  // The weekday of the date the text shows, so 23:59:40 in a minute style
  // names the next day.
  std::string name = WeekdayName(DisplayedMoment(style, local), 0);
  // Raises the ASCII letters alone; other bytes of the name stay as they are. The blank below is
  // added even when the name is empty.
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  text += ' ';
  text += name;
}

void DateTimeTextShort(std::string& text, double moment) {
  const std::uint8_t order = Program().DateOrder;
  if (order > 1) return;
  const ShownMoment s = TakeApart(moment, 60);
  const int first = order == 0 ? s.day : s.month;
  const int second = order == 0 ? s.month : s.day;
  text = Format("%02d.%02d.%d ", first, second, s.year) + ClockText(s, false, false);
}

int WeekdayNumber(double moment, double zone_hours) {
  int year = 0;
  int month = 0;
  int day = 0;
  double hours = 0;
  double packed = 0;
  CenturiesToDate(moment + zone_hours * DayInCenturies / 24, year, month, day, hours, packed);
  return DayOfWeek(year, month, day);
}

std::string WeekdayName(double moment, double zone_hours) {
  if (IsMissing(moment) || std::fabs(moment) > 10000) return {};
  const int weekday = WeekdayNumber(moment, zone_hours);
  if (weekday < 1 || weekday > 7) return {};
  return ShortDayNames()[static_cast<std::size_t>(weekday - 1)];
}

double DisplayedMoment(std::uint8_t style, double moment) {
  const int unit = RoundingSeconds(style);
  // A moment too far out for a date is returned unchanged, because taking it apart and rebuilding
  // it would yield a moment in year 1.
  if (unit == 0 || !HasDate(moment)) return moment;
  const ShownMoment s = TakeApart(moment, unit);
  // In style 1, 23:59:40 comes back as 0:00 of the next day.
  return DateToCenturies(s.year, s.month, s.day, s.seconds / 3600.0);
}

}  // namespace pendrel
