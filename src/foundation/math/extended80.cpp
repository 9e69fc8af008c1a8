#include "foundation/math/extended80.h"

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
  } else {
    // To 53 bits with ties to even, then scaled; ldexp handles the range ends.
    const int shift = 11;
    std::uint64_t top = mantissa >> shift;
    const std::uint64_t rest = mantissa & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    if (rest > half || (rest == half && (top & 1) != 0)) ++top;
    magnitude = std::ldexp(static_cast<double>(top), exponent - kBias - 63 + shift);
    if (exponent == 0) magnitude = std::ldexp(static_cast<double>(top), 1 - kBias - 63 + shift);
  }
  return negative ? -magnitude : magnitude;
}

}  // namespace pendrel
