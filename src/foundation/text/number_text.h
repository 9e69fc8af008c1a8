#pragma once
// Numbers to text and back. Every text written here uses "." as decimal
// separator whatever the user's locale; the readers also take ",". A reader
// that fails says so by its result and never passes 0 off as a value.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pendrel {

// printf-style formatting with the C locale's "." (no <format> on GCC 12).
std::string StrFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Two upper-case hexadecimal digits.
std::string ByteToHex(unsigned char b);
// 0..15 for "0".."9" and "A".."F" (upper case only); -1 for anything else.
int HexDigitValue(char c);

std::string IntToShortStr(long long n);
// Right-aligned in width (which grows when the number needs more room),
// the given number of decimals, "." as separator, ties to even.
std::string FloatToFixed(int width, int decimals, double x);
// The shortest text that reads back as exactly x ("0.1", "5e-324",
// "-1.7976931348623157e+308"); "inf", "-inf" and "nan" for the values
// without digits.
std::string FloatToShortest(double x);

// Trailing blanks removed, then read as a signed 32-bit decimal integer
// (leading blanks and one sign allowed). On failure the result is false and
// v receives the 1-based position of the offending character.
bool StrToIntCheck(std::string_view s, std::int32_t& v);
bool StrToIntVar(std::string_view s, std::int32_t& v);
// The first "," becomes ".", trailing blanks are removed, then the text is
// read as a float (digits, one ".", an optional exponent). On failure the
// result is false and v receives the 1-based error position.
bool StrToFloatCheck(std::string_view s, double& v);
// StrToFloatCheck, but v is written only on success.
bool StrToFloatPair(std::string_view s, double& v);
// Read with "."; failing that with the other separator; failing that v is
// set to the default and the result is false.
bool TryStrToFloatAnySep(std::string_view s, double& v, double default_value);
double StrToFloatDefault(std::string_view s, double default_value);
// The whole text as a decimal number with "." only: leading blanks, a sign,
// digits with at most one ".", an optional exponent, and nothing after it.
// A number beyond the range of a double is no number. v is written only on
// success.
bool StrToFloatStrict(std::string_view s, double& v);

// "st", "nd", "rd" for 1, 2, 3 and "th" for every other number.
std::string OrdinalSuffix(int n);
std::string FloatToShort2(double x);
std::string FloatToStrPoint(double x);
// Compact amounts: 1500 gives "1.500K", 2.5e6 "2.500M", 3e9 "3.000B".
std::string FloatToShortKMB(double x);
// Width and decimals chosen by magnitude, blanks and trailing zeros removed.
std::string FloatToAdaptive(bool precise, double x);

// A colour value (0x00BBGGRR) from one of sixteen names or a number;
// default_value when the text is neither.
std::uint32_t ColorFromName(std::string_view s, std::uint32_t default_value);

// min(high, max(value, low)): note the order value, upper bound, lower bound.
int EnsureRangeInt(int value, int high, int low);
double EnsureRangeFloat(double low, double high, double value);
void OrderPair(double& a, double& b);
void SwapMemory(void* a, void* b, std::size_t size);
// Sums values that may be missing (1e10): a missing v changes nothing, a
// missing acc becomes v.
double AddSkippingEmpty(double& acc, double v);

}  // namespace pendrel
