#pragma once
// Bars from outside records and text lines: the bar records of the file
// readers, one line of a text price file through its column map, and one
// line typed into the bar editor. Local exchange times become universal
// time through the exchange's zone history.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/math/real6.h"
#include "foundation/time/calendar.h"

namespace pendrel {

class T_TZ;
class TSingle_Time_Set;
class TTime_Set;

// A bar record of the file readers: the date and time of day of TSData and
// the six prices Open, High, Low, Close, Volume and Open Int.
struct TPriceData : TSData {
  std::array<Real6, 6> Values{};
  void SetValue(int field, double value);
};

// How the lines of one text price file are read.
struct TLineLayout {
  std::uint8_t DateLayout = 0;  // 0..21, see date_text_parsing.h
  std::uint8_t TimeLayout = 0;  // 0..7
  std::uint8_t SkipMode = 0;    // leading fields before the date, 0..5
  bool TwoDigitYears2000 = false;
  // The value field (from 1, counted after the date and time) of each of
  // Open, High, Low, Close, Volume, Open Int and slot 6; 0 for none.
  std::array<std::uint8_t, 7> Columns{};
  // A bar whose hour lies below it belongs to the next day; 0 for none.
  std::uint8_t DayChangeHour = 0;
  // Whether a value's first "," is its decimal point; unset: the import
  // dialog's program-wide switch.
  std::optional<bool> DecimalComma;
  // The offset in hours where the zone history has no period; unset: the
  // program's time-zone offset.
  std::optional<double> DefaultOffset;
};

// The moment from the record's date and time of day (default_hours for a
// record without one), every field 1e10, then the six prices. Always true.
bool AssignFromData(TSingle_Time_Set& bar, const TPriceData& data, const T_TZ& zone,
                    double default_hours);

// One line of a text price file into the bar: the leading date and time by
// the layout, the fields from their columns of the rest of the line (words
// between control characters, blanks, ";" and, without the decimal comma,
// ","). A line with
// an Open but no High, Low or Close takes the Open for them, and without a
// Close only the Close curve is shown. False when the date, the time or a
// value does not read.
bool ParseTextLine(TSingle_Time_Set& bar, const std::string& line, const T_TZ& zone,
                   double default_hours, const TLineLayout& layout, TTime_Set& history);

// How the reading of a line ended: read, not a bar (the date, the time or
// a value does not read), or failed (the reading threw).
enum TLineOutcome : std::int32_t { kLineRead = 0, kLineUnread = 1, kLineFailed = 3 };

// What one line of a text price file gives its bar: the moment and fields
// 0..6 (every further field stays 1e10).
struct TParsedLine {
  double Moment = 1e10;
  std::array<double, 7> Fields{};
  // The line gave an Open but no Close: the history then shows only the
  // Close curve.
  bool OpenWithoutClose = false;
};

// ParseTextLine without the history and without the program-wide
// switches: `default_offset` stands where neither the zone nor the layout
// gives one, `decimal_comma` where the layout does not say. `scratch` is a
// work text that may be kept from line to line. It reads only its
// arguments, so threads may read lines of one file at once.
bool ParseTextValues(std::string_view line, const T_TZ& zone, double default_hours,
                     const TLineLayout& layout, double default_offset, bool decimal_comma,
                     std::string& scratch, TParsedLine& parsed);
// The rest of a line after its date and time holds values separated by
// ";", one of them a number with a decimal comma ("52,05"): without the
// decimal comma such a line does not read.
bool SemicolonFieldsWithDecimalComma(std::string_view rest);
// The line's date reads by the layout and its values are such.
bool HoldsDecimalCommaValues(std::string_view line, const TLineLayout& layout,
                             std::string& scratch);
// The value fields after the line's date and time (words between the
// value separators); -1 when the date or the time does not read.
int ValueFieldCount(std::string_view line, const TLineLayout& layout, bool decimal_comma,
                    std::string& scratch);
// The index of the last line that `skipped` does not pass over when it was
// cut inside its values: it reads, with fewer value fields than the line
// before it (which reads too), so few that a price column (Open, High, Low
// or Close) the line before has is missing. -1 when it was not.
std::int32_t CutLastLine(const std::vector<std::string_view>& lines, const TLineLayout& layout,
                         bool decimal_comma, bool (*skipped)(std::string_view));
// The bar's moment and fields as the line gave them (fields 7 on 1e10).
void ApplyParsedLine(const TParsedLine& parsed, TSingle_Time_Set& bar);
// Values that gave an Open but no Close are a close-only series: the
// history then shows only its Close curve.
void ShowOnlyClose(TTime_Set& history);

// Hours of a clock text "H:M[:S]" (1e10 without ":" or without an hour);
// with `twelve_hour` it must hold "am" or "pm".
double ParseClockText(const std::string& text, bool twelve_hour);

// The moment of a bar editor's date and time words. Date layouts 0
// DDMMYY, 1 MM/DD/YY, 2 DD/MM/YY, 3 DD.MM.YY, 4 MM.DD.YY (years 19YY),
// 5 MM/DD/YYYY, 6 DD/MM/YYYY, 7 MM.DD.YYYY, 8 DD.MM.YYYY; a layout above 8
// leaves the moment and answers true. Time modes 0 no time (default_hours),
// 1 and 2 "date;time" in the date word, 3 and 4 the time word; 2 and 4 on
// the 12-hour clock.
bool ParseEditorMoment(const std::string& date_word, const std::string& time_word, const T_TZ& zone,
                       double& moment, std::uint8_t time_mode, std::uint8_t date_layout,
                       double default_hours);

// One bar editor line: date, in time modes 3 and 4 a time word, then the
// values of fields 0..15.
bool ParseEditorLine(TSingle_Time_Set& bar, const std::string& line, const T_TZ& zone,
                     TTime_Set& history, std::uint8_t time_mode, std::uint8_t date_layout,
                     double default_hours);

}  // namespace pendrel
