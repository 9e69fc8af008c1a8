/*
 * Turns text lines and ready-made records into price bars. For price files, ParseTextValues reads
 * the leading date and time, converts local to universal time and picks the values by column;
 * ParseTextLine adds the program's settings and updates the history. For the bar editor,
 * ParseEditorLine splits a line into words and leaves the date and time to ParseEditorMoment. On
 * both text routes an empty value is kMissing and no error, and a known Open fills a missing High,
 * Low or Close. The caller's scratch string backs the word views of the file route, so it must
 * stay unchanged while they are in use.
 */
#include "price/files/bar_text_lines.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/math/missing_value.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "price/files/date_text_parsing.h"
#include "price/history/price_history.h"
#include "price/source/data_source.h"

namespace pendrel {
namespace {

// Control characters and the blank always separate. A comma does so only where it is not the
// decimal sign, or "52,05" would fall into 52 and 05.
CharSet WordSeparators(bool with_semicolon, bool decimal_comma) {
  CharSet set{' '};
  for (int c = 0; c < 32; ++c) set.Add(static_cast<char>(c));
  if (with_semicolon) set.Add(';');
  if (!decimal_comma) set.Add(',');
  return set;
}

// The separators of a price line's values, made once.
const CharSet& ValueSeparators(bool decimal_comma) {
  // The names tell whether the comma is in the set, so decimal_comma picks without_comma. The
  // language makes the first use of both thread-safe, which matters where several threads read
  // lines.
  static const CharSet with_comma = WordSeparators(true, false);
  static const CharSet without_comma = WordSeparators(true, true);
  return decimal_comma ? without_comma : with_comma;
}

// A value word: empty is no value; otherwise it must be a number, with the
// decimal comma read as a point.
bool ReadValue(std::string word, double& value, bool decimal_comma) {
  value = kMissing;
  if (word.empty()) return true;
  if (decimal_comma) {
    const std::size_t comma = word.find(',');
    if (comma != std::string::npos) word[comma] = '.';
  }
  return StrToFloatCheck(word, value);
}

// ReadValue on a word that holds no comma unless it is read as a decimal
// one (values are split at commas otherwise): StrToFloatCheck then does the
// same replacement.
bool ReadValueWord(std::string_view word, double& value) {
  value = kMissing;
  if (word.empty()) return true;
  return StrToFloatCheck(word, value);
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A whole field "52,05" (a sign, digits, a comma, digits).
bool DecimalCommaNumber(std::string_view field) {
  while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
  while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
  if (!field.empty() && (field.front() == '-' || field.front() == '+')) field.remove_prefix(1);
  const std::size_t comma = field.find(',');
  // Both sides of the comma need digits: ",05" and "52," fail here, and a second comma as in
  // "1,234,567" fails the digit test below.
  if (comma == std::string_view::npos || comma == 0 || comma + 1 == field.size()) return false;
  for (std::size_t i = 0; i < field.size(); ++i)
    if (i != comma && !IsDigit(field[i])) return false;
  return true;
}

// The leading date and time of a price line (its double quotes blanked in
// `scratch`, the work copy) and the rest after them; false when they do
// not read.
bool ReadLeadingDate(std::string_view line, const TLineLayout& layout, std::string& scratch,
                     TParsedDate& date, std::string_view& rest) {
  scratch.assign(line);
  for (char& c : scratch)
    if (c == '"') c = ' ';
  std::size_t rest_begin = 0;
  if (!ParseDateInPlace(scratch, layout.DateLayout, layout.TimeLayout, layout.SkipMode,
                        layout.TwoDigitYears2000, date, rest_begin, nullptr))
    return false;
  // The result is a view into scratch, so reading the next line with the same scratch makes it
  // invalid.
  rest = std::string_view(scratch).substr(rest_begin, kParsedRestMax);
  return true;
}

// The words of a line's rest after its date and time; -1 when the date or
// the time does not read.
int RestWordCount(std::string_view line, const TLineLayout& layout, bool decimal_comma,
                  std::string& scratch, bool& comma_values) {
  TParsedDate date;
  std::string_view rest;
  if (!ReadLeadingDate(line, layout, scratch, date, rest)) return -1;
  comma_values = SemicolonFieldsWithDecimalComma(rest);
  return static_cast<int>(SplitWords(rest, ValueSeparators(decimal_comma)).size());
}

void ClearBar(TSingle_Time_Set& bar) {
  bar.Moment = kMissing;
  bar.Fields.fill(kMissing);
}

// A known Open stands for a missing High, Low and Close; true when it stood
// for the Close, so the values are a close-only series.
template <std::size_t N>
bool FillMissingFromOpen(std::array<double, N>& fields) {
  if (IsMissing(fields[kOpen])) return false;
  // Noted before the loop fills the Close. Open 10, High 12 and no Low or Close give 10, 12, 10,
  // 10 and true; with a Close of 11 only the Low is filled and the answer is false.
  const bool close_missing = IsMissing(fields[kClose]);
  for (int f : {kHigh, kLow, kClose})
    if (IsMissing(fields[static_cast<std::size_t>(f)]))
      fields[static_cast<std::size_t>(f)] = fields[kOpen];
  return close_missing;
}

void FillFromOpen(TSingle_Time_Set& bar, TTime_Set& history) {
  if (FillMissingFromOpen(bar.Fields)) ShowOnlyClose(history);
}

bool ReadInt(std::string_view s, int& v) {
  std::int32_t value = 0;
  if (s.empty() || !StrToIntCheck(s, value)) return false;
  v = value;
  return true;
}

}  // namespace

void TPriceData::SetValue(int field, double value) {
  if (field < 0 || field >= 6) return;
  // A value without a Real6 form is stored as a default Real6.
  Values[static_cast<std::size_t>(field)] = DoubleToReal6(value).value_or(Real6{});
}

bool AssignFromData(TSingle_Time_Set& bar, const TPriceData& data, const T_TZ& zone,
                    double default_hours) {
  const double hours = IsMissing(data.Time) ? default_hours : data.Time;
  bar.Moment = LocalToMoment(zone, data.Year, data.Month, data.Day, hours);
  bar.Fields.fill(kMissing);
  for (std::size_t f = 0; f < data.Values.size(); ++f)
    bar.Fields[f] = Real6ToDouble(data.Values[f]);
  return true;
}

bool ParseTextValues(std::string_view line, const T_TZ& zone, double default_hours,
                     const TLineLayout& layout, double default_offset, bool decimal_comma,
                     std::string& scratch, TParsedLine& parsed) {
  // Reset first, since ParseTextLine copies parsed into the bar even after a failure. When a value
  // does not read, the moment and the fields before it stay set.
  parsed.Moment = kMissing;
  parsed.Fields.fill(kMissing);
  parsed.OpenWithoutClose = false;
  TParsedDate date;
  std::string_view rest;
  if (!ReadLeadingDate(line, layout, scratch, date, rest)) return false;
  const double hours = layout.TimeLayout == 0
                           ? default_hours
                           : date.Hour + date.Minute / 60.0 + date.Second / 3600.0;
  parsed.Moment = LocalToMoment(zone, date.Year, date.Month, date.Day, hours,
                                layout.DefaultOffset.value_or(default_offset));
  // With DayChangeHour 6, a line of 3 May 02:00 moves to 4 May 02:00, while one of 06:00 stays on
  // 3 May.
  if (layout.DayChangeHour != 0 && date.Hour < layout.DayChangeHour)
    parsed.Moment += DayInCenturies;
  const bool comma = layout.DecimalComma.value_or(decimal_comma);
  // Split at their decimal commas, such values would read as twice as
  // many wrong prices.
  if (!comma && SemicolonFieldsWithDecimalComma(rest)) return false;
  // The words of the rest up to the last column taken; column n is the
  // n-th word, none where the line has fewer.
  std::size_t wanted = 0;
  for (const auto column : layout.Columns) wanted = std::max<std::size_t>(wanted, column);
  const CharSet& separators = ValueSeparators(comma);
  std::array<std::string_view, 16> near_words;
  std::vector<std::string_view> far_words;
  std::string_view* words = near_words.data();
  std::size_t found = 0;
  // A column can be as high as 255, but up to 16 words fit the fixed array, which spares a vector
  // for each line.
  if (wanted > near_words.size()) {
    far_words = SplitWords(rest, separators);
    words = far_words.data();
    found = far_words.size();
  } else {
    found = SplitFirstWords(rest, separators, std::span(near_words.data(), wanted));
  }
  for (std::size_t f = 0; f < layout.Columns.size(); ++f) {
    const std::size_t column = layout.Columns[f];
    if (column == 0) continue;
    // Columns count from 1. One beyond the words found gives an empty word, which ReadValueWord
    // takes as missing, so a short line still reads.
    const std::string_view word = column <= found ? words[column - 1] : std::string_view();
    if (!ReadValueWord(word, parsed.Fields[f])) return false;
  }
  // Only the flag is kept here; changing the history at this point would break reading lines on
  // several threads.
  parsed.OpenWithoutClose = FillMissingFromOpen(parsed.Fields);
  return true;
}

bool SemicolonFieldsWithDecimalComma(std::string_view rest) {
  std::size_t i = 0;
  while (i < rest.size() && static_cast<unsigned char>(rest[i]) <= ' ') ++i;
  // Only a rest that starts with ";" after its blanks is searched, so "52,05;53" answers false and
  // ";52,05;53" true.
  if (i >= rest.size() || rest[i] != ';') return false;
  while (i < rest.size()) {
    const std::size_t end = std::min(rest.find(';', i + 1), rest.size());
    if (DecimalCommaNumber(rest.substr(i + 1, end - i - 1))) return true;
    i = end;
  }
  return false;
}

int ValueFieldCount(std::string_view line, const TLineLayout& layout, bool decimal_comma,
                    std::string& scratch) {
  bool comma_values = false;
  return RestWordCount(line, layout, decimal_comma, scratch, comma_values);
}

bool HoldsDecimalCommaValues(std::string_view line, const TLineLayout& layout,
                             std::string& scratch) {
  bool comma_values = false;
  return RestWordCount(line, layout, false, scratch, comma_values) >= 0 && comma_values;
}

std::int32_t CutLastLine(const std::vector<std::string_view>& lines, const TLineLayout& layout,
                         bool decimal_comma, bool (*skipped)(std::string_view)) {
  std::int32_t last = -1, before = -1;
  // Walks back to the last two lines that are not skipped; with fewer than two there is nothing to
  // compare.
  for (auto k = static_cast<std::int32_t>(lines.size()) - 1; k >= 0 && before < 0; --k) {
    if (skipped(lines[static_cast<std::size_t>(k)])) continue;
    (last < 0 ? last : before) = k;
  }
  if (before < 0) return -1;
  std::string scratch;
  auto count = [&](std::int32_t k) {
    const std::string_view line = lines[static_cast<std::size_t>(k)];
    return ValueFieldCount(line.substr(0, kShortStringMax), layout, decimal_comma, scratch);
  };
  const int last_fields = count(last);
  const int before_fields = count(before);
  if (last_fields < 0 || before_fields < 0 || last_fields >= before_fields) return -1;
  // Cut where a price the line before has is gone: a last bar without a
  // Volume or Open Int is whole (the program's own files leave them out
  // where a bar has none), one without its Close would take the Open.
  for (int f : {kOpen, kHigh, kLow, kClose}) {
    // Take Open to Close in columns 1 to 4 and a line before with 5 fields: a last line of 3 lacks
    // the Close and is reported, one of 4 lacks only column 5 and is not. Column 0 never exceeds
    // last_fields, so an unmapped price cannot match.
    const int column = layout.Columns[static_cast<std::size_t>(f)];
    if (column > last_fields && column <= before_fields) return last;
  }
  return -1;
}

void ShowOnlyClose(TTime_Set& history) {
  // Acts on the whole history, so a single close-only line changes what is shown for all its bars.
  history.ShownSlots.reset();
  history.ShownSlots.set(kClose);
}

void ApplyParsedLine(const TParsedLine& parsed, TSingle_Time_Set& bar) {
  bar.Moment = parsed.Moment;
  bar.Fields.fill(kMissing);
  std::copy(parsed.Fields.begin(), parsed.Fields.end(), bar.Fields.begin());
}

bool ParseTextLine(TSingle_Time_Set& bar, const std::string& source, const T_TZ& zone,
                   double default_hours, const TLineLayout& layout, TTime_Set& history) {
  TParsedLine parsed;
  std::string scratch;
  const bool read =
      ParseTextValues(source, zone, default_hours, layout, history.TextLinesZoneOffset(),
                      PriceProgram().DecimalComma, scratch, parsed);
  ApplyParsedLine(parsed, bar);
  if (read && parsed.OpenWithoutClose) ShowOnlyClose(history);
  return read;
}

double ParseClockText(const std::string& text, bool twelve_hour) {
  if (text.find(':') == std::string::npos) return kMissing;
  // The am and pm letters are separators too, so "9:30PM" gives 9 and 30, hence 9.5 before the
  // twelve-hour step.
  const auto words = SplitWords(text, CharSet{':', 'A', 'M', 'P', 'a', 'm', 'p'});
  int h = 0, m = 0, s = 0;
  if (words.empty() || !ReadInt(words[0], h)) return kMissing;
  // An unreadable minute or second counts as 0, while an unreadable hour gives no time at all.
  if (words.size() > 1 && !ReadInt(words[1], m)) m = 0;
  if (words.size() > 2 && !ReadInt(words[2], s)) s = 0;
  const double hours = h + m / 60.0 + s / 3600.0;
  if (!twelve_hour) return hours;
  const std::string upper = UpperAscii(text);
  const bool pm = upper.find("PM") != std::string::npos;
  // A twelve-hour time without its mark is ambiguous and gives no time; a text holding both marks
  // counts as pm.
  if (!pm && upper.find("AM") == std::string::npos) return kMissing;
  return HourFrom12(pm, hours);
}

bool ParseEditorMoment(const std::string& date_word, const std::string& time_word, const T_TZ& zone,
                       double& moment, std::uint8_t time_mode, std::uint8_t date_layout,
                       double default_hours) {
  const bool in_date_word = time_mode == 1 || time_mode == 2;
  const std::size_t semicolon = date_word.find(';');
  // Without ";" the position is npos and the date is the whole word; the time text is then empty,
  // which ParseClockText answers with kMissing.
  const std::string date = in_date_word ? date_word.substr(0, semicolon) : date_word;
  double hours = default_hours;
  if (in_date_word)
    hours = ParseClockText(semicolon == std::string::npos ? "" : date_word.substr(semicolon + 1),
                           time_mode == 2);
  else if (time_mode == 3 || time_mode == 4)
    hours = ParseClockText(time_word, time_mode == 4);
  // Tested before the layout, so a bad time fails even where the date is not read.
  if (IsMissing(hours)) return false;
  // The moment stays as the caller set it; ParseEditorLine has cleared it to kMissing beforehand.
  if (date_layout > 8) return true;

  std::string d, m, y;
  if (date_layout == 0) {
    if (date.size() != 6) return false;
    d = date.substr(0, 2);
    m = date.substr(2, 2);
    y = date.substr(4, 2);
  } else {
    const char separator =
        (date_layout == 1 || date_layout == 2 || date_layout == 5 || date_layout == 6) ? '/' : '.';
    const auto parts = SplitFields(date, separator);
    if (parts.size() < 3) return false;
    // Layout 1 takes "05/31/99" as month 5 and day 31; layout 2 takes 5 as the day, and 31 then
    // fails as a month.
    const bool month_first =
        date_layout == 1 || date_layout == 4 || date_layout == 5 || date_layout == 7;
    d = std::string(parts[month_first ? 1 : 0]);
    m = std::string(parts[month_first ? 0 : 1]);
    y = std::string(parts[2]);
  }
  int day = 0, month = 0, year = 0;
  if (!ReadInt(d, day) || !ReadInt(m, month) || !ReadInt(y, year)) return false;
  // A date that is no calendar date gives no moment.
  if (month < 1 || month > 12 || day < 1 || day > 31 || year < -9999 || year > 9999) return false;
  // Layouts 0 to 4 count years from 1900, so 99 becomes 1999 and 05 becomes 1905. The day check
  // comes after this because the length of February depends on the full year.
  if (date_layout <= 4) year += 1900;
  if (!DayInMonth(year, month, day)) return false;
  moment = LocalToMoment(zone, year, month, day, hours);
  return true;
}

bool ParseEditorLine(TSingle_Time_Set& bar, const std::string& line, const T_TZ& zone,
                     TTime_Set& history, std::uint8_t time_mode, std::uint8_t date_layout,
                     double default_hours) {
  ClearBar(bar);
  const bool decimal_comma = PriceProgram().DecimalComma;
  // The semicolon is no separator here, as time modes 1 and 2 keep date and time together in one
  // word such as "31.05.99;9:30".
  const CharSet separators = WordSeparators(false, decimal_comma);
  if (!ParseEditorMoment(ExtractWord(1, line, separators), ExtractWord(2, line, separators), zone,
                         bar.Moment, time_mode, date_layout, default_hours))
    return false;
  // Values begin at word 3 only where word 2 is the time; in the other modes word 2 is already the
  // first value and ParseEditorMoment ignores it.
  const int start = time_mode == 3 || time_mode == 4 ? 3 : 2;
  for (int k = 0; k < kBarFieldCount; ++k)
    if (!ReadValue(ExtractWord(start + k, line, separators),
                   bar.Fields[static_cast<std::size_t>(k)], decimal_comma))
      return false;
  FillFromOpen(bar, history);
  return true;
}

}  // namespace pendrel
