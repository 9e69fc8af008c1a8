#pragma once
// Reading the leading date and time of an imported price line: the date
// field and the time field are found by a time layout, day, month and year
// are taken by a date layout, and the rest of the line (where the values
// stand) is handed back.
//
// Date layouts 0..21 (YY: a two-digit year, 2000 + YY up to 10, else
// 1900 + YY):
//   0 YYMMDD          1 M-D-YY or M/D/YY    2 D-M-YY or D/M/YY
//   3 M.D.YY          4 D.M.YY              5 M-D-Y or M/D/Y
//   6 D-M-Y, D/M/Y    7 M.D.Y               8 D.M.Y or D/M/Y
//   9 day, month name, year                 10 month name, day, year
//   11 day, month name, YY                  12 Y-M-D, Y.M.D or Y/M/D
//   13 Y.D.M or Y/D/M 14 YYYYMMDD           15 M D Y or M/D/Y
//   16 D M Y or D/M/Y 17 month name and year, day 1
//   18 month name and YY, day 1             19 a year alone (1 January)
//   20 year and month (day 1)               21 month and year (day 1)
// Month names are English, long or short, in any letter case.
//
// Time layouts 0..7: 0 no time; 1, 2, 6 "H:M[:S]" as the second word; 3, 4
// the same where a ";" does not end a word; 5 "HHMM"; 7 "HHMMSS". Layouts 2
// and 4 read a 12-hour clock with "AM" or "PM" after the time.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "foundation/text/short_string.h"

namespace pendrel {

class T_TZ;

// The first words of s between the delimiters, as many as `parts` holds
// (words after those are not looked for); the count found.
std::size_t SplitFirstWords(std::string_view s, const CharSet& delims,
                            std::span<std::string_view> parts);

const std::array<std::string, 12>& EnglishMonthNames();
const std::array<std::string, 12>& EnglishShortMonthNames();

// 1..12 for the first month name contained anywhere in the text (long
// names first, then short ones, letter case ignored); 0 when none is.
int MonthIndexInText(const std::string& text);

// The day lies within its month (1..28, 29, 30 or 31 by the calendar of
// the moments: Julian leap years before 1582).
bool DayInMonth(int year, int month, int day);

// Skip modes of leading fields before the date: 1 up to the first "," (or
// tab), 2 up to the second ",", 3 up to the first blank (or tab), 4 up to
// the second blank (or tab), 5 every "," removed from the words; 0 none.
void SkipLeadingFields(std::string& text, std::uint8_t skip_mode);

// The most characters of a line's rest after its date and time.
inline constexpr std::size_t kParsedRestMax = 200;

struct TParsedDate {
  int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0;
  // The text after the last field read, at most kParsedRestMax characters.
  std::string Rest;
};

// False when the date or the time does not read; `error` (when given) then
// names the part that failed. `two_digit_years_2000` turns years 0..60 into
// 2000 + year and 61..200 into 1900 + year; a year above 3100 fails.
bool ParseDateText(const std::string& text, std::uint8_t date_layout, std::uint8_t time_layout,
                   std::uint8_t skip_mode, bool two_digit_years_2000, TParsedDate& date,
                   std::string* error = nullptr);

// ParseDateText on a work copy of the line, which it changes as it reads
// (the text whose rest is the values): the rest is not copied into
// date.Rest; `rest_begin` is where it starts in `text`, set once the date
// and time fields are found.
bool ParseDateInPlace(std::string& text, std::uint8_t date_layout, std::uint8_t time_layout,
                      std::uint8_t skip_mode, bool two_digit_years_2000, TParsedDate& date,
                      std::size_t& rest_begin, std::string* error);

// The date and time of the text as a moment in universal time: the local
// time (default_hours when the time layout is 0) less the zone's offset at
// that local time (the program's time-zone offset where the zone has none).
// 1e10 and false when the text does not read.
bool DateTextToMoment(const std::string& text, const T_TZ& zone, std::uint8_t date_layout,
                      double default_hours, std::uint8_t time_layout, std::uint8_t skip_mode,
                      bool two_digit_years_2000, double& moment, std::string* error = nullptr);

// The moment of a local date and hour at the exchange: hours less the
// zone's offset there (the program's time-zone offset, or the one given, as
// fallback).
double LocalToMoment(const T_TZ& zone, int year, int month, int day, double hours);
double LocalToMoment(const T_TZ& zone, int year, int month, int day, double hours,
                     double default_offset);

}  // namespace pendrel
