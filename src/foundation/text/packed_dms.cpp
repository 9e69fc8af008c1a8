#include "foundation/text/packed_dms.h"

#include <cmath>
#include <cstdint>

#include "foundation/math/whole_part.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"

namespace pendrel {
namespace {

// The value times 10000, rounded to a whole number with ties to even.
long double Count(double x) {
  return NearbyWhole(static_cast<long double>(x) * 10000.0L);
}

// d + mm/100 + ss/10000 as the double nearest to that decimal.
double Packed(long double d, long double mm, long double ss, bool negative) {
  const double value = static_cast<double>((d * 10000.0L + mm * 100.0L + ss) / 10000.0L);
  return negative ? -value : value;
}

// The rounded count split into its sign, whole units d and the rest r
// (0..9999, the four decimals as a whole number).
struct CountFields {
  bool negative;
  long double d;
  long double r;
};

CountFields SplitCount(double x) {
  const long double c = Count(x);
  const long double a = std::fabs(c);
  const long double d = WholePart(a / 10000.0L);
  return {c < 0, d, NearbyWhole(a - d * 10000.0L)};
}

}  // namespace

void SplitPackedDMS(double x, int& whole, int& minutes, int& seconds, int& sign) {
  // Whole units beyond the integer range (the missing value 1e10 among
  // them) stop at its end rather than wrap into a plausible angle.
  constexpr long double kMaxWhole = 2147483647.0L;
  if (!std::isfinite(x)) x = 0.0;
  const auto [negative, d, r] = SplitCount(x);
  sign = negative ? -1 : 1;
  whole = static_cast<int>(std::fminl(d, kMaxWhole)) * sign;
  minutes = static_cast<int>(WholePart(100.0L * r / 10000.0L));
  seconds = static_cast<int>(NearbyWhole(r - minutes * 100.0L));
  if (seconds == 100) {
    ++minutes;
    seconds = 0;
  }
}

void SplitPackedDMS(double x, int& whole, int& minutes, int& seconds) {
  int sign = 1;
  SplitPackedDMS(x, whole, minutes, seconds, sign);
}

double PackDMS(int whole, int minutes, int seconds, int sign) {
  return Packed(std::abs(whole), minutes, seconds, whole < 0 || sign < 0);
}

double PackedDMSToDecimal(double x) {
  const auto [negative, d, r] = SplitCount(x);
  const long double mm = WholePart(r / 100.0L);
  const long double ss = r - mm * 100.0L;
  const long double value = d + mm / 60.0L + ss / 3600.0L;
  return static_cast<double>(negative ? -value : value);
}

double DecimalToPackedDMS(double x) {
  const auto [negative, d, r] = SplitCount(x);
  const long double mm = WholePart(r * 60.0L / 10000.0L);
  const long double ss = NearbyWhole((3600.0L * r - mm * 60.0L * 10000.0L) / 10000.0L);
  return Packed(d, mm, ss, negative);
}

double DecimalToPackedDMSCarry(double x) {
  const long double a = std::fabs(static_cast<long double>(x));
  long double d = WholePart(a);
  long double mm = WholePart((a - d) * 60.0L);
  long double ss = NearbyWhole(3600.0L * a - 3600.0L * d - 60.0L * mm);
  if (ss >= 60) {
    mm += 1;
    ss = 0;
  }
  // The carried second can complete a degree: 10.99999 is 11 deg 00' 00",
  // not 10 deg 60' 00".
  if (mm >= 60) {
    mm -= 60;
    d += 1;
  }
  return Packed(d, mm, ss, x < 0);
}

double RoundPackedToMinutes(double x) {
  // Fields taken from the rounded count, so that 10.0030 (stored as
  // 10.00299...) still has its 30 seconds.
  auto [negative, d, r] = SplitCount(x);
  long double mm = WholePart(r / 100.0L);
  const long double ss = r - mm * 100.0L;
  if (ss >= 30) mm += 1;
  // 60 minutes (from rounding up 59, or already in the value) are a degree.
  if (mm >= 60) {
    mm -= 60;
    d += 1;
  }
  return Packed(d, mm, 0, negative);
}

std::string PackedAngleText(int mode, double x) {
  // No angle text for a value without digits or whose running degree has no
  // 64-bit integer.
  if (!std::isfinite(x) || (mode == 0 && std::fabs(x) >= 9.2e18)) return std::string();
  switch (mode) {
    case 0:
      return IntToShortStr(static_cast<long long>(std::trunc(x)) + 1);
    case 2:
      return FloatToFixed(6, 2, RoundPackedToMinutes(DecimalToPackedDMSCarry(x)));
    case 4:
      return FloatToFixed(8, 4, DecimalToPackedDMSCarry(x));
    default:
      return std::string();
  }
}

std::string PackedAngleTextMarks(int mode, double x) {
  std::string text = PackedAngleText(mode, x);
  if (text.empty()) return text;
  switch (mode) {
    case 0:
      return text + kDegreeSign;
    case 2:
      return ReplaceFirst(".", kDegreeSign, text) + "'";
    case 4:
      text = ReplaceFirst(".", kDegreeSign, text);
      {
        const std::size_t cut = text.size() >= 2 ? text.size() - 2 : 0;
        return text.substr(0, cut) + "'" + text.substr(cut) + "\"";
      }
    default:
      return text;
  }
}

}  // namespace pendrel
