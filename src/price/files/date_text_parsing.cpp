/*
 * Turns the start of an imported line into a calendar date, a time and a moment. ParseDateInPlace
 * does the work: it drops leading fields, rewrites the text so that the date is one word and the
 * time another, cuts both out, lets a DateReader take the date apart and then checks it against
 * the calendar. The rewriting has to come before the cutting, since a date with a month name or a
 * time with AM or PM would otherwise fall into several words. ParseDateText runs the same steps on
 * a copy, and DateTextToMoment adds the zone offset. The delimiter sets and name tables are built
 * at first use and shared by later calls.
 */
#include "price/files/date_text_parsing.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "astro_kernel/time/time_zone_history.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "foundation/time/calendar.h"

namespace pendrel {
namespace {

constexpr int kLatestYear = 3100;

// The characters below 32 are added to every set, so a tab or a carriage return ends a word like a
// blank does.
CharSet ControlsAnd(std::initializer_list<char> extra) {
  CharSet set(extra);
  for (int c = 0; c < 32; ++c) set.Add(static_cast<char>(c));
  return set;
}

// Word delimiters of the date and time fields.
const CharSet& SetA() {
  static const CharSet set = ControlsAnd({' ', '"', ',', ';'});
  return set;
}
// SetA without ";", which here stays part of the word it stands in.
const CharSet& SetB() {
  static const CharSet set = ControlsAnd({' ', '"', ','});
  return set;
}
// What separates the tokens of a date written with a month name.
const CharSet& NameDateTokens() {
  static const CharSet set = ControlsAnd({' ', '"', ',', '-'});
  return set;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// `value` is written only when the whole conversion succeeds, so a caller's default survives a
// failure.
bool ToInt(std::string_view s, int& value) {
  if (s.empty()) return false;
  std::int32_t v = 0;
  if (!StrToIntCheck(s, v)) return false;
  value = v;
  return true;
}

// Refuses signs and blanks as well as an empty text. The fixed-width readers test this before
// ToInt, so that each place of a field must hold a digit.
bool AllDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!IsDigit(c)) return false;
  return true;
}

// The n-th word (from 1) of s: its first byte and the byte after it.
bool WordSpan(const std::string& s, const CharSet& delims, int n, std::size_t& begin,
              std::size_t& end) {
  std::size_t i = 0;
  for (int k = 1;; ++k) {
    while (i < s.size() && delims.Contains(s[i])) ++i;
    // Delimiters in a row count as one, so "a,,b" has two words. When the text ends before word n,
    // begin and end still hold the last word passed.
    if (i >= s.size()) return false;
    begin = i;
    while (i < s.size() && !delims.Contains(s[i])) ++i;
    end = i;
    if (k == n) return true;
  }
}

// First occurrence of "AM" or "PM" after the first character, preceded by a
// blank or a digit and standing at the end of a word; 0-based, or npos.
std::size_t FindAmPmMarker(const std::string& text) {
  for (const char* marker : {"AM", "PM"}) {
    // Just the first "AM" and the first "PM" are looked at: one inside a word fails the test on
    // the character before it, and a later one of the same kind is not tried.
    const std::size_t p = text.find(marker);
    if (p == std::string::npos || p == 0) continue;
    const char before = text[p - 1];
    if (before != ' ' && !IsDigit(before)) continue;
    const std::size_t after = p + 2;
    // The marker may end the text, have a single character after it, or be followed by a blank, a
    // control character or a comma.
    if (after >= text.size() || after == text.size() - 1 ||
        static_cast<unsigned char>(text[after]) <= 32 || text[after] == ',')
      return p;
  }
  return std::string::npos;
}

// 0 for a morning marker, 1 for an afternoon one, -1 when no marker follows
// a digit or "_".
int AmPmKind(const std::string& text) {
  const char* const markers[] = {"AM", "PM"};
  for (int kind = 0; kind < 2; ++kind) {
    const std::size_t p = text.find(markers[kind]);
    if (p == std::string::npos || p == 0) continue;
    // The "_" stands for the blanks NormalizeDateText has replaced: "9:30 PM" arrives here as
    // "9:30_PM".
    if (IsDigit(text[p - 1]) || text[p - 1] == '_') return kind;
  }
  return -1;
}

}  // namespace

bool DayInMonth(int year, int month, int day) {
  return day >= 1 && day <= DaysInMonth(year, month);
}

namespace {

bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The full month names, then the short ones, in capitals, made once.
const std::array<std::array<std::string, 12>, 2>& UpperMonthNames() {
  static const std::array<std::array<std::string, 12>, 2> names = [] {
    std::array<std::array<std::string, 12>, 2> upper;
    for (std::size_t m = 0; m < 12; ++m) {
      upper[0][m] = UpperAscii(EnglishMonthNames()[m]);
      upper[1][m] = UpperAscii(EnglishShortMonthNames()[m]);
    }
    return upper;
  }();
  return names;
}

// MonthIndexInText of a text already in capitals.
int MonthIndexInUpper(std::string_view upper) {
  // Every name is letters: a date written in digits alone, the common case,
  // is done without a search.
  if (std::none_of(upper.begin(), upper.end(), IsLetter)) return 0;
  // Names are tried in calendar order, whatever their place in the text: one holding "JUN" and
  // then "JAN" gives 1.
  for (const auto& names : UpperMonthNames())
    for (std::size_t m = 0; m < names.size(); ++m)
      if (upper.find(names[m]) != std::string_view::npos) return static_cast<int>(m) + 1;
  return 0;
}

// Puts the text in capitals and glues together what belongs to one field, using "_" because the
// word delimiters do not include it: "5 Jan 2003,10.5" becomes "5_JAN_2003,10.5". The length never
// changes, so positions in the text stay valid.
void NormalizeDateText(std::string& text) {
  // In one pass over a text without letters, the common case: it can hold
  // neither a month name nor an AM or PM.
  bool letters = false, quotes = false;
  for (char& c : text) {
    // The month table and the AM and PM tests hold capitals only, so this has to come before them.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    letters = letters || (c >= 'A' && c <= 'Z');
    quotes = quotes || c == '"';
  }
  if (!letters) {
    if (quotes) std::replace(text.begin(), text.end(), '"', ' ');
    return;
  }
  // The blanks between a time and its marker become "_"; without this the marker would be a word
  // of its own and the time word would lack it.
  const std::size_t marker = FindAmPmMarker(text);
  if (marker != std::string::npos)
    for (std::size_t i = marker; i > 0 && text[i - 1] == ' '; --i) text[i - 1] = '_';
  // Without a month name the date is left as written; only quotes turn into blanks.
  if (MonthIndexInUpper(text) == 0) {
    for (char& c : text)
      if (c == '"') c = ' ';
    return;
  }
  // Day, month name and year become one word.
  std::size_t begin = 0, end = 0, last_end = 0;
  // Takes up to three words; a shorter text is joined as far as its last word. Delimiters before
  // the first word are replaced too, so a leading quote becomes "_", which ReadNamed splits on
  // again.
  for (int n = 1; n <= 3 && WordSpan(text, NameDateTokens(), n, begin, end); ++n) last_end = end;
  for (std::size_t i = 0; i < last_end; ++i)
    if (NameDateTokens().Contains(text[i])) text[i] = '_';
}

// A date written "1/ 2/2003" or "1 /2 /2003" becomes one word.
void JoinSlashedDate(std::string& text) {
  // Looks at the first two slashes and removes at most one blank at each, the one after it before
  // the one in front.
  std::size_t from = 0;
  for (int k = 0; k < 2; ++k) {
    const std::size_t slash = text.find('/', from);
    if (slash == std::string::npos) return;
    if (slash + 1 < text.size() && text[slash + 1] == ' ') {
      text.erase(slash + 1, 1);
    } else if (slash > 0 && text[slash - 1] == ' ') {
      text.erase(slash - 1, 1);
      // The erased blank moved the slash one place left, so its old index is now the character
      // after it: in "1 /2 /2003" the slash goes from 2 to 1 and the search goes on at 2.
      from = slash;
      continue;
    }
    from = slash + 1;
  }
}

struct NumericLayout {
  const char* separators;
  char order[4];  // 'd', 'm', 'y'
  bool two_digit_year;
};

// Layouts whose parts are all numbers; a zero separator list marks the
// others.
const NumericLayout& LayoutOf(int code) {
  // The code is the index into the table and is not checked here. ParseDateInPlace refuses codes
  // above 21 before a DateReader is made.
  static const NumericLayout kNone = {nullptr, "", false};
  static const NumericLayout kLayouts[22] = {
      kNone,
      {"-/", "mdy", true},
      {"-/", "dmy", true},
      {".", "mdy", true},
      {".", "dmy", true},
      {"-/", "mdy", false},
      {"-/", "dmy", false},
      {".", "mdy", false},
      {"./", "dmy", false},
      kNone,
      kNone,
      kNone,
      {"-./", "ymd", false},
      {"./", "ydm", false},
      kNone,
      {" /", "mdy", false},
      {" /", "dmy", false},
      kNone,
      kNone,
      kNone,
      {"-./", "ym", false},
      {"-./", "my", false},
  };
  return kLayouts[code];
}

// The separator sets of the numeric layouts, made once.
const CharSet& NumericSeparators(int code) {
  // Sets of layouts without a separator list stay as default-made; Read sends those codes
  // elsewhere and does not ask for them.
  static const std::array<CharSet, 22> sets = [] {
    std::array<CharSet, 22> made;
    for (int c = 0; c < 22; ++c)
      if (LayoutOf(c).separators != nullptr)
        made[static_cast<std::size_t>(c)] = CharSet::Of(LayoutOf(c).separators);
    return made;
  }();
  return sets[static_cast<std::size_t>(code)];
}

// A part too long for a two-digit year stays as it is and fails as a year
// beyond 3100, without the century overflowing it.
int CenturyOfTwoDigits(int yy) {
  // 10 gives 2010 and 11 gives 1911. A four-digit year in a two-digit layout is pushed out of
  // range, 2003 to 3903, and so fails the test against 3100; this keeps "1/2/2003" from reading as
  // M/D/YY.
  if (yy > kLatestYear) return yy;
  return yy <= 10 ? 2000 + yy : 1900 + yy;
}

// Takes one date word apart by its layout code. Read picks one of three ways: digits at fixed
// places, numbers between separators, or a month name. Days are held to 1..31 here, and the caller
// checks the length of the month. On failure the outputs may be partly written, and the message
// goes to `error` if one was given.
class DateReader {
 public:
  DateReader(int code, const std::string& field, std::string* error)
      : code_(code), field_(field), error_(error) {}

  bool Read(int& year, int& month, int& day) {
    if (code_ == 0) return ReadFixed(6, 2, year, month, day);
    if (code_ == 14) return ReadFixed(8, 4, year, month, day);
    if (LayoutOf(code_).separators != nullptr) return ReadNumeric(year, month, day);
    return ReadNamed(year, month, day);
  }

  // For checks the caller makes after Read, so that their messages have the same form as those of
  // the reader.
  bool YearFail(int year) { return PartFail('y', std::to_string(year)); }
  bool DayFail(int day) { return PartFail('d', std::to_string(day)); }

 private:
  // YYMMDD or YYYYMMDD.
  bool ReadFixed(std::size_t length, std::size_t year_digits, int& year, int& month, int& day) {
    // The length must match exactly, which is what tells "030205" (5 February 2003) from
    // "20030205".
    if (field_.size() != length) return Fail("Error in data string");
    const std::string y = field_.substr(0, year_digits), m = field_.substr(year_digits, 2),
                      d = field_.substr(year_digits + 2, 2);
    if (!AllDigits(y) || !ToInt(y, year)) return PartFail('y', y);
    if (year_digits == 2) year = CenturyOfTwoDigits(year);
    if (!AllDigits(m) || !ToInt(m, month) || month < 1 || month > 12) return PartFail('m', m);
    if (!AllDigits(d) || !ToInt(d, day) || day < 1 || day > 31) return PartFail('d', d);
    return true;
  }

  bool ReadNumeric(int& year, int& month, int& day) {
    const NumericLayout& layout = LayoutOf(code_);
    // Three parts at most are read; a third one after a year and a month is
    // looked at too.
    std::array<std::string_view, 3> parts;
    const std::size_t count = SplitFirstWords(field_, NumericSeparators(code_), parts);
    const std::string_view order = layout.order;
    // Stands for the layouts that name no day; the others overwrite it or fail.
    day = 1;
    for (std::size_t k = 0; k < order.size(); ++k) {
      // A missing part is read as an empty text, which no number reader accepts, so "1/2" fails as
      // M/D/Y at its year.
      const std::string part = k < count ? std::string(parts[k]) : std::string();
      switch (order[k]) {
        case 'd':
          if (!ReadDay(part, day)) return false;
          break;
        case 'm':
          if (!ReadMonth(part, month)) return false;
          break;
        default:
          if (!ToInt(part, year)) return PartFail('y', part);
          if (layout.two_digit_year) year = CenturyOfTwoDigits(year);
      }
    }
    // "2003-01-15" is refused as year and month for this reason, while a third part that is no
    // number is let through.
    if (order.size() == 2 && count > 2) {
      // A year and a month with a day after them is a full date of another
      // layout.
      int third = 0;
      if (ToInt(parts[2], third)) return PartFail('d', std::string(parts[2]));
    }
    return true;
  }

  bool ReadNamed(int& year, int& month, int& day) {
    // "-" is needed for layout 19: its "1-1-2003" holds no month name, so NormalizeDateText leaves
    // the dashes in. In layouts 9 to 11 the dashes have already become "_".
    const char* separators = code_ <= 11 ? "\"_," : "\"_,-";
    const auto parts = SplitWords(field_, CharSet::Of(separators));
    auto part = [&parts](std::size_t k) {
      return k < parts.size() ? std::string(parts[k]) : std::string();
    };
    day = 1;
    month = 1;
    if (code_ != 19) {
      // The name is searched for in the whole word, so its place among the parts is not checked.
      month = MonthIndexInUpper(field_);
      if (month == 0) return Fail("Can't extract month from string: " + field_);
    }
    // The day comes first in layouts 9 and 11 and second in layout 10: "JAN_5_2003" has it at
    // index 1.
    if (code_ >= 9 && code_ <= 11 && !ReadDay(part(code_ == 10 ? 1 : 0), day)) return false;
    // The year is the third part in every named layout. With skip mode 0, ParseDateInPlace puts
    // "1-" or "1-1-" in front of layouts 17 to 19 to bring it there.
    if (!ToInt(part(2), year)) return PartFail('y', part(2));
    if (code_ == 11 || code_ == 18) year = CenturyOfTwoDigits(year);
    return true;
  }

  bool ReadDay(const std::string& part, int& day) {
    if (!ToInt(part, day) || day < 1 || day > 31) return PartFail('d', part);
    return true;
  }

  bool ReadMonth(const std::string& part, int& month) {
    if (!ToInt(part, month) || month < 1 || month > 12) return PartFail('m', part);
    // "2003.1" is October with its trailing zero dropped; "01" is January.
    if ((code_ == 20 || code_ == 21) && part == "1") month = 10;
    return true;
  }

  // Returns false in every case, so that a reader can fail and report in one statement. Without an
  // error string it leaves at once and builds no text.
  bool PartFail(char what, const std::string& part) {
    if (error_ == nullptr) return false;
    if (code_ == 0) {
      *error_ = part + (what == 'd' ? " not a day" : what == 'm' ? " not a month" : " not a year");
    } else if (code_ == 14) {
      *error_ = field_ + (what == 'd'   ? " Can't extract day"
                          : what == 'm' ? " Can't extract month"
                                        : " Can't extract year");
    } else {
      *error_ = "Can't extract " +
                std::string(what == 'd'   ? "Day"
                            : what == 'm' ? "Month"
                                          : "Year") +
                " string: " + field_ + " substring: " + part;
    }
    return false;
  }

  bool Fail(const std::string& text) {
    if (error_ != nullptr) *error_ = text;
    return false;
  }

  int code_;
  // Kept by reference: the string passed in has to outlive the reader.
  const std::string& field_;
  std::string* error_;
};

bool ReadDigitsTime(std::string field, std::size_t digits, int& hour, int& minute, int& second) {
  // A dropped leading zero is put back: "930" reads as "0930", and "93000" as "093000". A text
  // shorter by more than one digit is refused.
  if (field.size() == digits - 1) field = "0" + field;
  if (field.size() != digits || !AllDigits(field)) return false;
  // The results of ToInt are not tested because AllDigits has passed. Hour 24 is let through.
  ToInt(field.substr(0, 2), hour);
  ToInt(field.substr(2, 2), minute);
  second = 0;
  if (digits == 6) ToInt(field.substr(4, 2), second);
  return hour <= 24 && minute <= 59 && second <= 59;
}

// What separates hours, minutes and seconds: ":", "_" and every letter.
const CharSet& ClockSeparators() {
  static const CharSet set = [] {
    CharSet made{':', '_'};
    for (char c = 'A'; c <= 'Z'; ++c) made.Add(c).Add(static_cast<char>(c - 'A' + 'a'));
    return made;
  }();
  return set;
}

bool ReadClockTime(const std::string& field, bool twelve_hour, int& hour, int& minute,
                   int& second) {
  std::array<std::string_view, 3> parts;
  const std::size_t count = SplitFirstWords(field, ClockSeparators(), parts);
  // Hours and minutes are required, seconds are not. Letters separate as well, so "9:30PM" splits
  // into 9 and 30.
  if (count < 2 || !ToInt(parts[0], hour) || !ToInt(parts[1], minute)) return false;
  second = 0;
  if (count > 2 && !ToInt(parts[2], second)) return false;
  if (twelve_hour) {
    // The marker is looked for in the undivided field, since the split has dropped its letters. A
    // 12-hour layout without a marker fails.
    const int kind = AmPmKind(UpperAscii(field));
    if (kind < 0) return false;
    hour = HourFrom12Int(kind == 1, hour);
  }
  // Tested after the 12-hour conversion, so the range applies to the hour of the day. Minute 60
  // and second 60 pass here, while ReadDigitsTime stops at 59.
  return hour >= 0 && hour <= 24 && minute >= 0 && minute <= 60 && second >= 0 && second <= 60;
}

}  // namespace

// The parts are views into s and last no longer than its text. Entries beyond the count returned
// keep their old contents, so callers have to go by the count.
std::size_t SplitFirstWords(std::string_view s, const CharSet& delims,
                            std::span<std::string_view> parts) {
  std::size_t found = 0;
  for (std::size_t i = 0; found < parts.size();) {
    while (i < s.size() && delims.Contains(s[i])) ++i;
    if (i >= s.size()) break;
    const std::size_t begin = i;
    while (i < s.size() && !delims.Contains(s[i])) ++i;
    parts[found++] = s.substr(begin, i - begin);
  }
  return found;
}

const std::array<std::string, 12>& EnglishMonthNames() {
  static const std::array<std::string, 12> names = {
      "January", "February", "March",     "April",   "May",      "June",
      "July",    "August",   "September", "October", "November", "December"};
  return names;
}

const std::array<std::string, 12>& EnglishShortMonthNames() {
  static const std::array<std::string, 12> names = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  return names;
}

int MonthIndexInText(const std::string& text) {
  // Spares the copy in capitals for a text without letters.
  if (std::none_of(text.begin(), text.end(), IsLetter)) return 0;
  return MonthIndexInUpper(UpperAscii(text));
}

void SkipLeadingFields(std::string& text, std::uint8_t skip_mode) {
  // Removes the text up to and including p and tells whether there was such a place; npos leaves
  // the text as it is, which lets the cases below try one separator after another.
  auto erase_through = [&text](std::size_t p) {
    if (p != std::string::npos) text.erase(0, p + 1);
    return p != std::string::npos;
  };
  switch (skip_mode) {
    case 1:
      if (!erase_through(text.find(','))) erase_through(text.find('\t'));
      break;
    case 2:
      // "A,B,2003-01-02" becomes "2003-01-02"; with a single comma just the first field goes.
      if (erase_through(text.find(','))) erase_through(text.find(','));
      break;
    case 3:
      if (!erase_through(text.find(' '))) erase_through(text.find('\t'));
      break;
    case 4: {
      const std::size_t first = text.find(' ');
      // The second search is skipped when the first finds nothing, since npos + 1 would start
      // again at 0.
      const std::size_t second = first == std::string::npos ? first : text.find(' ', first + 1);
      if (second != std::string::npos) {
        erase_through(second);
      } else if (erase_through(text.find('\t'))) {
        erase_through(text.find('\t'));
      } else {
        // Reached with the text unchanged, so `first` still holds: a lone blank is cut through
        // when there is neither a second one nor a tab.
        erase_through(first);
      }
      break;
    }
    case 5: {
      std::string joined;
      // "Jan 5, 2003" becomes "Jan 5 2003 ": blanks and tabs in a row shrink to one blank, and one
      // is left at the end.
      for (std::string_view word : SplitWords(text, CharSet{' ', '\t'}))
        joined += DelChar(word, ',') + " ";
      text = joined;
      break;
    }
    default:
      break;
  }
}

bool ParseDateText(const std::string& source, std::uint8_t date_layout, std::uint8_t time_layout,
                   std::uint8_t skip_mode, bool two_digit_years_2000, TParsedDate& date,
                   std::string* error) {
  std::string text = source;
  std::size_t rest_begin = std::string::npos;
  const bool read = ParseDateInPlace(text, date_layout, time_layout, skip_mode,
                                     two_digit_years_2000, date, rest_begin, error);
  // A rest is handed back even when the date fails later, as long as both fields were found.
  // Otherwise date.Rest keeps what it had.
  if (rest_begin != std::string::npos) date.Rest = text.substr(rest_begin, kParsedRestMax);
  return read;
}

bool ParseDateInPlace(std::string& text, std::uint8_t date_layout, std::uint8_t time_layout,
                      std::uint8_t skip_mode, bool two_digit_years_2000, TParsedDate& date,
                      std::size_t& rest_begin, std::string* error) {
  if (error != nullptr) error->clear();
  // Fails without a message. It also keeps the code inside the layout tables, which are indexed
  // unchecked.
  if (date_layout > 21 || time_layout > 7) return false;
  if (skip_mode == 0) {
    // Missing day and month are written in front so that the named reader finds the year third:
    // "Jan 2003" becomes "1-Jan 2003", and "2003" becomes "1-1-2003".
    if (date_layout == 17 || date_layout == 18) text.insert(0, "1-");
    if (date_layout == 19) text.insert(0, "1-1-");
  }
  if (skip_mode != 0) SkipLeadingFields(text, skip_mode);
  // Comes after the skipping, so that a month name or an AM in a skipped field cannot be taken for
  // part of the date.
  NormalizeDateText(text);
  if (date_layout == 15 || date_layout == 16) JoinSlashedDate(text);

  const CharSet& date_set = time_layout == 5 ? SetB() : SetA();
  const CharSet& time_set = (time_layout >= 3 && time_layout <= 5) ? SetB() : SetA();
  std::size_t begin = 0, end = 0;
  if (!WordSpan(text, date_set, 1, begin, end)) {
    if (error != nullptr) *error = "Error in data string";
    return false;
  }
  const std::string date_field = text.substr(begin, end - begin);
  std::string time_field;
  if (time_layout != 0) {
    // The second word is counted from the start of the text with the time's own delimiters, not
    // from the end of the date word; the two sets differ in time layouts 3 and 4.
    if (!WordSpan(text, time_set, 2, begin, end)) {
      if (error != nullptr) *error = "Can't extract Time string: " + text;
      return false;
    }
    time_field = text.substr(begin, end - begin);
  }
  // `end` belongs to the last field found, the time or, without one, the date, so the rest begins
  // with the delimiter after it.
  rest_begin = end;
  DateReader reader(date_layout, date_field, error);
  if (!reader.Read(date.Year, date.Month, date.Day)) return false;
  if (date.Year > kLatestYear) return reader.YearFail(date.Year);
  // 5 gives 2005, 61 gives 1961 and 103 gives 2003. Two-digit layouts already have their century
  // here and are not moved again.
  if (two_digit_years_2000 && date.Year >= 0 && date.Year <= 200)
    date.Year += date.Year <= 60 ? 2000 : 1900;
  // A day past its month's length is no date, as month 13 is not: read
  // on, "1990-02-30" would become 2 March and replace that day's bar.
  if (!DayInMonth(date.Year, date.Month, date.Day)) return reader.DayFail(date.Day);

  bool time_ok = true;
  date.Hour = date.Minute = date.Second = 0;
  if (time_layout == 5) {
    time_ok = ReadDigitsTime(time_field, 4, date.Hour, date.Minute, date.Second);
  } else if (time_layout == 7) {
    time_ok = ReadDigitsTime(time_field, 6, date.Hour, date.Minute, date.Second);
  } else if (time_layout != 0) {
    // Layouts 2 and 4 ask for an AM or PM marker; 1, 3 and 6 read the hour as it stands.
    time_ok = ReadClockTime(time_field, time_layout == 2 || time_layout == 4, date.Hour,
                            date.Minute, date.Second);
  }
  if (!time_ok) {
    if (error != nullptr) *error = "Can't extract Time string: " + time_field;
    return false;
  }
  return true;
}

double LocalToMoment(const T_TZ& zone, int year, int month, int day, double hours) {
  return LocalToMoment(zone, year, month, day, hours, Program().TimeZoneHours);
}

double LocalToMoment(const T_TZ& zone, int year, int month, int day, double hours,
                     double default_offset) {
  // A zone without periods has the fallback offset everywhere.
  const double offset = zone.Periods.empty()
                            ? default_offset
                            : zone.OffsetAtLocal(year, month, day, hours, default_offset);
  // The offset in hours is turned into centuries and taken off: at an offset of +2, 10:00 local
  // becomes 08:00 universal.
  return DateToCenturies(year, month, day, hours) - offset * DayInCenturies / 24;
}

bool DateTextToMoment(const std::string& text, const T_TZ& zone, std::uint8_t date_layout,
                      double default_hours, std::uint8_t time_layout, std::uint8_t skip_mode,
                      bool two_digit_years_2000, double& moment, std::string* error) {
  // Set before reading, so a failure leaves the missing value and not an old moment.
  moment = kMissing;
  TParsedDate date;
  if (!ParseDateText(text, date_layout, time_layout, skip_mode, two_digit_years_2000, date, error))
    return false;
  // A time of 9:30:36 becomes 9 + 0.5 + 0.01 = 9.51 hours.
  const double hours =
      time_layout == 0 ? default_hours : date.Hour + date.Minute / 60.0 + date.Second / 3600.0;
  moment = LocalToMoment(zone, date.Year, date.Month, date.Day, hours);
  return true;
}

}  // namespace pendrel
