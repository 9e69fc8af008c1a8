/*
 * Formats numbers as text and reads them back without depending on the user's locale. Fixed-width
 * output goes through StrFormat, which switches the calling thread to the C locale and back, while
 * FloatToShortest uses std::to_chars. The readers share two private parsers, ParseInt32 and
 * ParseFloat, and differ in how they treat blanks, commas and failure. Small helpers for colours,
 * ranges, swapping and sums with missing values follow.
 */
#include "foundation/text/number_text.h"

#include <locale.h>
#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include "foundation/math/missing_value.h"
#include "foundation/text/short_string.h"

namespace pendrel {

std::string StrFormat(const char* format, ...) {
  // The toolkit sets the process locale from the environment; numbers in our
  // texts always use the C locale's ".".
  static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  // uselocale affects only the calling thread, so other threads keep their locale; the previous
  // one must be put back before returning.
  const locale_t previous = uselocale(c_locale);
  va_list args;
  va_start(args, format);
  va_list copy;
  // The first vsnprintf uses up args, so a second pass over the same arguments needs this copy.
  va_copy(copy, args);
  char small[128];
  const int needed = std::vsnprintf(small, sizeof small, format, args);
  va_end(args);
  std::string out;
  // The returned length excludes the terminating zero: 127 characters still fit the small buffer,
  // 128 need the larger one. A negative result, a formatting error, leaves the text empty.
  if (needed >= 0 && static_cast<std::size_t>(needed) < sizeof small) {
    out.assign(small, static_cast<std::size_t>(needed));
  } else if (needed >= 0) {
    std::vector<char> big(static_cast<std::size_t>(needed) + 1);
    std::vsnprintf(big.data(), big.size(), format, copy);
    out.assign(big.data(), static_cast<std::size_t>(needed));
  }
  va_end(copy);
  uselocale(previous);
  return out;
}

std::string ByteToHex(unsigned char b) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  return std::string{kDigits[b >> 4], kDigits[b & 15]};
}

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string IntToShortStr(long long n) {
  return std::to_string(n);
}

std::string FloatToFixed(int width, int decimals, double x) {
  if (decimals < 0) decimals = 0;
  std::string text = StrFormat("%*.*f", width, decimals, x);
  // A value that rounds to zero is written without a minus sign.
  const std::size_t minus = text.find('-');
  // With width 6 and 2 decimals, -0.001 is first " -0.00"; dropping the minus and padding again
  // gives "  0.00". The finite test matters because "-inf" has no digits either and would lose its
  // sign.
  if (minus != std::string::npos && text.find_first_of("123456789", minus) == std::string::npos &&
      std::isfinite(x))
    text = PadLeft(text.substr(0, minus) + text.substr(minus + 1), ' ',
                   static_cast<std::size_t>(width > 0 ? width : 0));
  return text;
}

std::string FloatToShortest(double x) {
  if (std::isnan(x)) return "nan";  // without the sign bit's "-nan"
  // The longest shortest form of a double has 24 characters, so the buffer cannot run out.
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, x);
  return std::string(buffer, result.ptr);
}

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// Only spaces are removed here, while the parsers also skip leading tabs; a trailing tab therefore
// makes the reading fail.
std::string_view StripTrailingBlanks(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Reads the whole text as a decimal integer; on failure gives the 1-based
// position of the first character that cannot belong to it.
bool ParseInt32(std::string_view s, std::int32_t& value, int& error_pos) {
  std::size_t i = 0;
  while (i < s.size() && IsBlank(s[i])) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  const std::size_t first_digit = i;
  std::int64_t magnitude = 0;
  // The negative side reaches one further, so "-2147483648" is accepted and "2147483648" fails at
  // position 10. Testing after each digit also keeps the 64-bit magnitude from overflowing.
  const std::int64_t limit = negative ? std::int64_t{1} << 31 : (std::int64_t{1} << 31) - 1;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') break;
    magnitude = magnitude * 10 + (s[i] - '0');
    if (magnitude > limit) {
      error_pos = static_cast<int>(i) + 1;
      return false;
    }
  }
  // Covers both a text without digits and one with something left over: an empty text fails at
  // position 1, "12x" at position 3.
  if (i == first_digit || i != s.size()) {
    error_pos = static_cast<int>(i) + 1;
    return false;
  }
  value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
  return true;
}

// Reads the whole text as a decimal float: blanks, a sign, digits with at
// most one ".", an optional exponent. No locale is involved.
bool ParseFloat(std::string_view s, double& value, int& error_pos) {
  std::size_t i = 0;
  while (i < s.size() && IsBlank(s[i])) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  // The sign is handled here because std::from_chars does not accept a leading "+".
  const std::size_t number_start = i;
  std::size_t digits = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  }
  auto fail = [&](std::size_t at) {
    error_pos = static_cast<int>(at) + 1;
    return false;
  };
  // At least one digit is needed on either side of the point: "5." and ".5" pass, "." fails at
  // position 2.
  if (digits == 0) return fail(i);
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const std::size_t exponent_start = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    if (i == exponent_start) return fail(i);
  }
  if (i != s.size()) return fail(i);
  double magnitude = 0;
  const char* begin = s.data() + number_start;
  // The checks above have already ruled out "inf" and "nan", which std::from_chars would accept. A
  // number too large for a double, such as "1e400", fails at the position where its digits start.
  const auto [end, ec] = std::from_chars(begin, s.data() + s.size(), magnitude);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(magnitude))
    return fail(number_start);
  value = negative ? -magnitude : magnitude;
  return true;
}

}  // namespace

bool StrToIntCheck(std::string_view s, std::int32_t& v) {
  std::int32_t value = 0;
  int error_pos = 0;
  if (ParseInt32(StripTrailingBlanks(s), value, error_pos)) {
    v = value;
    return true;
  }
  // The caller's variable now holds a position, not a number, so it must not be used as a value
  // without checking the result.
  v = error_pos;
  return false;
}

bool StrToIntVar(std::string_view s, std::int32_t& v) {
  return StrToIntCheck(s, v);
}

bool StrToFloatCheck(std::string_view s, double& v) {
  std::string text(s);
  const std::size_t comma = text.find(',');
  // One character replaces another, so error positions still fit the caller's text. Only the first
  // comma changes: "1,5" reads as 1.5, while "1,234,5" fails at the second comma.
  if (comma != std::string::npos) text[comma] = '.';
  double value = 0;
  int error_pos = 0;
  if (ParseFloat(StripTrailingBlanks(text), value, error_pos)) {
    v = value;
    return true;
  }
  v = error_pos;
  return false;
}

bool StrToFloatPair(std::string_view s, double& v) {
  double value = 0;
  if (!StrToFloatCheck(s, value)) return false;
  v = value;
  return true;
}

bool TryStrToFloatAnySep(std::string_view s, double& v, double default_value) {
  std::string text = TrimShort(s);
  double value = 0;
  int error_pos = 0;
  if (ParseFloat(text, value, error_pos)) {
    v = value;
    return true;
  }
  const std::size_t dot = text.find('.');
  if (dot != std::string::npos) {
    text[dot] = ',';
  } else {
    // This is how "1,5" is read: the first attempt stops at the comma, the second sees "1.5".
    const std::size_t comma = text.find(',');
    if (comma != std::string::npos) text[comma] = '.';
  }
  if (ParseFloat(text, value, error_pos)) {
    v = value;
    return true;
  }
  v = default_value;
  return false;
}

bool StrToFloatStrict(std::string_view s, double& v) {
  double value = 0;
  int error_pos = 0;
  // Nothing is stripped or replaced beforehand, so a trailing blank or a comma makes the text
  // invalid.
  if (!ParseFloat(s, value, error_pos)) return false;
  v = value;
  return true;
}

double StrToFloatDefault(std::string_view s, double default_value) {
  double v = default_value;
  TryStrToFloatAnySep(s, v, default_value);
  return v;
}

std::string OrdinalSuffix(int n) {
  switch (n) {
    case 1:
      return "st";
    case 2:
      return "nd";
    case 3:
      return "rd";
    default:
      return "th";
  }
}

std::string FloatToShort2(double x) {
  // Only an exact zero takes this short form; 0.001 gives "0.00".
  if (x == 0) return "0.0";
  return TrimShort(FloatToFixed(8, 2, x));
}

std::string FloatToStrPoint(double x) {
  const double a = std::fabs(x);
  // Smaller sizes get more decimals: 0.05 gives "0.05000", 5 gives "5.0000" and 250 gives
  // "250.00".
  const char* format = a < 0.1 ? "%8.5f" : a < 10 ? "%8.4f" : "%12.2f";
  return ReplaceFirst(",", ".", TrimShort(StrFormat(format, x)));
}

std::string FloatToShortKMB(double x) {
  const double a = std::fabs(x);
  const char* suffix = nullptr;
  double v = x;
  // Each unit starts at half its size, so 500 gives "0.500K" and 500000 gives "0.500M". Below 500,
  // from 5e18 up, and for NaN, no suffix is chosen and the number is written with four decimals.
  if (a >= 500 && a < 500000) {
    v = x * 0.001;
    suffix = "K";
  } else if (a >= 500000 && a < 5e8) {
    v = x * 1e-6;
    suffix = "M";
  } else if (a >= 5e8 && a < 5e18) {
    v = x * 1e-9;
    suffix = "B";
  }
  if (suffix) return TrimShort(FloatToFixed(12, 3, v)) + suffix;
  return TrimShort(FloatToFixed(9, 4, x));
}

std::string FloatToAdaptive(bool precise, double x) {
  if (x == 0) return "0.0";
  const double a = std::fabs(x);
  int width = 0;
  int decimals = 0;
  if (a < 0.0001) {
    width = precise ? 17 : 12;
    decimals = precise ? 15 : 10;
  } else if (a < 1) {
    width = precise ? 17 : 8;
    decimals = precise ? 11 : 6;
  } else if (a < 1000) {
    width = precise ? 17 : 9;
    decimals = precise ? 10 : 5;
  } else {
    width = precise ? 19 : 15;
    decimals = precise ? 10 : 5;
  }
  std::string text = DelBlanks(FloatToFixed(width, decimals, x));
  const std::size_t dot = text.find('.');
  // One decimal always stays: "2.50000" becomes "2.5" and "3.00000" becomes "3.0". Without a
  // point, as in "inf", nothing is trimmed.
  if (dot != std::string::npos)
    while (text.size() > dot + 2 && text.back() == '0') text.pop_back();
  return text;
}

std::uint32_t ColorFromName(std::string_view s, std::uint32_t default_value) {
  struct Named {
    const char* name;
    std::uint32_t value;
  };
  static constexpr Named kColors[] = {
      {"RED", 0x0000FF},    {"BLUE", 0xFF0000},   {"GREEN", 0x008000}, {"LIME", 0x00FF00},
      {"BLACK", 0x000000},  {"WHITE", 0xFFFFFF},  {"GRAY", 0x808080},  {"FUCHSIA", 0xFF00FF},
      {"SILVER", 0xC0C0C0}, {"YELLOW", 0x00FFFF}, {"AQUA", 0xFFFF00},  {"TEAL", 0x808000},
      {"OLIVE", 0x008080},  {"MAROON", 0x000080}, {"NAVY", 0x800000},  {"PURPLE", 0x800080},
  };
  // Blanks and letter case do not matter, so " Re d" still finds RED.
  const std::string key = UpperAscii(DelBlanks(s));
  for (const Named& c : kColors)
    if (key == c.name) return c.value;
  std::int32_t v = 0;
  // A decimal number is taken as the colour value itself: "255" equals RED. On failure v holds an
  // error position, which is why default_value is returned instead.
  if (StrToIntCheck(key, v)) return static_cast<std::uint32_t>(v);
  return default_value;
}

int EnsureRangeInt(int value, int high, int low) {
  // If the bounds are crossed, high wins, because min is applied last.
  return std::min(high, std::max(value, low));
}

// Takes the lower bound first and the value last, unlike EnsureRangeInt. NaN fails both
// comparisons and is returned unchanged.
double EnsureRangeFloat(double low, double high, double value) {
  if (value < low) return low;
  if (value > high) return high;
  return value;
}

void OrderPair(double& a, double& b) {
  if (a > b) std::swap(a, b);
}

// Swaps raw bytes, so both blocks must hold size bytes and contain only types that may be copied
// bytewise.
void SwapMemory(void* a, void* b, std::size_t size) {
  std::vector<unsigned char> temp(size);
  std::memcpy(temp.data(), a, size);
  std::memmove(a, b, size);
  std::memcpy(b, temp.data(), size);
}

// Starting acc as missing keeps "nothing added" distinct from a sum of 0: missing, then 2, then 3
// gives 5, while missing values alone leave it missing.
double AddSkippingEmpty(double& acc, double v) {
  if (IsMissing(v)) return acc;
  if (IsMissing(acc)) {
    acc = v;
  } else {
    acc += v;
  }
  return acc;
}

}  // namespace pendrel
