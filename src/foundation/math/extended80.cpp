#include "foundation/math/extended80.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace pendrel {
namespace {

constexpr int kBias = 16383;

void Put(Extended80& out, std::uint64_t mantissa, std::uint16_t sign_exponent) {
  for (int i = 0; i < 8; ++i)
    out[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(mantissa >> (8 * i));
  out[8] = static_cast<std::uint8_t>(sign_exponent);
  out[9] = static_cast<std::uint8_t>(sign_exponent >> 8);
}

}  // namespace

Extended80 DoubleToExtended80(double value) {
  Extended80 out{};
  const std::uint16_t sign = std::signbit(value) ? 0x8000 : 0;
  if (value == 0) {
    Put(out, 0, sign);
  } else if (std::isinf(value)) {
    Put(out, std::uint64_t{1} << 63, static_cast<std::uint16_t>(sign | 0x7FFF));
  } else if (std::isnan(value)) {
    Put(out, std::uint64_t{3} << 62, static_cast<std::uint16_t>(sign | 0x7FFF));
  } else {
    // value = m * 2^e with 0.5 <= |m| < 1; the 64 mantissa bits hold |m| * 2^64
    // exactly (a double has 53 of them), subnormal doubles included.
    int e = 0;
    const double m = std::frexp(std::fabs(value), &e);
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(m, 64));
    Put(out, mantissa,
        static_cast<std::uint16_t>(sign | static_cast<std::uint16_t>(e - 1 + kBias)));
  }
  return out;
}

double Extended80ToDouble(const Extended80& value) {
  std::uint64_t mantissa = 0;
  for (int i = 7; i >= 0; --i) mantissa = (mantissa << 8) | value[static_cast<std::size_t>(i)];
  const int sign_exponent = value[8] | (value[9] << 8);
  const bool negative = (sign_exponent & 0x8000) != 0;
  const int exponent = sign_exponent & 0x7FFF;
  double magnitude = 0;
  if (exponent == 0x7FFF) {
    magnitude = (mantissa << 1) == 0 ? std::numeric_limits<double>::infinity()
                                     : std::numeric_limits<double>::quiet_NaN();
  } else if (mantissa != 0) {
    // value = mantissa * 2^(e - 63); denormals use the exponent of 1, and
    // a mantissa without its leading bit is normalised first.
    int e = (exponent == 0 ? 1 : exponent) - kBias;
    const int lead = std::countl_zero(mantissa);
    mantissa <<= lead;
    e -= lead;
    // Rounded once, with ties to even, at the last bit the double keeps: bit
    // 11 of the mantissa for a normal double, further up where the result
    // is subnormal (its last bit is 2^-1074). Rounding to 53 bits first and
    // scaling afterwards would round a subnormal twice.
    const int shift = 11 + std::max(0, -1022 - e);
    if (shift > 64) return negative ? -0.0 : 0.0;  // below half the least subnormal
    std::uint64_t top = shift == 64 ? 0 : mantissa >> shift;
    const std::uint64_t rest =
        shift == 64 ? mantissa : mantissa & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    if (rest > half || (rest == half && (top & 1) != 0)) ++top;
    // Exact: top fits the double at that scale; beyond the largest double
    // ldexp gives the infinity.
    magnitude = std::ldexp(static_cast<double>(top), e - 63 + shift);
  }
  return negative ? -magnitude : magnitude;
}

}  // namespace pendrel
