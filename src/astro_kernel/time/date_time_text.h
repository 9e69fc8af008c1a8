#pragma once
// Texts of moments (Julian centuries from JD 2415020) by style number, for
// tables, captions, reports and export file names. The program's DateOrder
// ("TIME_STYLE": 0 day first, 1 month first) and TimeOrder ("MILITARY_TIME":
// 0 the 24-hour clock, 1 the 12-hour clock with " AM"/" PM") shape them.
//
// Styles (day first / month first; P is the clock suffix):
//   0   D.M.Y  H:N:S P      M.D.Y  H:N:S P
//   1   D.M.Y  H:N P        M.D.Y  H:N P
//   2   H:N P
//   3   D.M  H:N P          M.D  H:N P
//   4   D.M.Y               M.D.Y
//   5   H:N:S P
//   10  d Mon Y             Mon  d Y
//   11  Mon Y
//   12  D Mon Y H:N P       Mon D, Y H:N P
//   20  D.M                 M.D
//   101 M/D/Y               (always month first)
//   102 M/D/Y   H:N:S       (always month first and 24-hour)
// D, M, H, N, S have two digits, d is the day unpadded, Y the plain year
// (with its sign before year 1), Mon the month's entry of RusMonthAbbrev.
// Styles with minutes show the moment rounded to the whole minute, styles
// with seconds to the whole second (ties to even), carrying into the next
// day; the date-only styles cut the moment's own date.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace pendrel {

// Month abbreviations in code page 1251, January first.
extern const std::array<std::string_view, 12> RusMonthAbbrev;

// Writes the moment in `style` into `text`. An unknown style or a DateOrder
// other than 0 and 1 leaves `text` as it was. The missing moment 1e10 comes
// out as 1 January of year 1, 0:00; callers test for it first.
void DateTimeText(std::uint8_t style, std::string& text, double moment);
// The date alone, as style 4.
void DateText(std::string& text, double moment);
// The text of a UT moment seen in a zone `zone_hours` east of Greenwich.
void ZonedDateTimeText(std::uint8_t style, std::string& text, double moment, double zone_hours);
// As ZonedDateTimeText; with `weekday` set, a blank and the name of the
// weekday that the text shows are appended.
void LocalDateTimeText(std::uint8_t style, bool weekday, std::string& text, double moment,
                       double zone_hours);
// "D.M.Y H:N" (or "M.D.Y H:N") with one blank and the clock suffix; minutes
// rounded as in style 1.
void DateTimeTextShort(std::string& text, double moment);

// Weekday of the local date, 1 = Sunday .. 7 = Saturday; 0 outside the
// calendar's years 1..9999.
int WeekdayNumber(double moment, double zone_hours);
// The short name of that weekday (ShortDayNames); empty for a missing
// moment, one beyond 10000 centuries, or a date without a weekday.
std::string WeekdayName(double moment, double zone_hours);
// The moment as `style` shows it: rounded to the minute or second for the
// styles with a time, else the moment itself.
double DisplayedMoment(std::uint8_t style, double moment);

}  // namespace pendrel
