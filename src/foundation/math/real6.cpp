#include "foundation/math/real6.h"

#include <cmath>

namespace pendrel {

std::optional<Real6> DoubleToReal6(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  Real6 result;
  if (value == 0) return result;
  bool negative = std::signbit(value);
  int exponent = 0;
  // value = fraction * 2^exponent with fraction in [0.5, 1).
  double fraction = std::frexp(std::fabs(value), &exponent);
  // 40 significant bits, the leading one implicit in the stored form.
  std::uint64_t mantissa = static_cast<std::uint64_t>(std::nearbyint(std::ldexp(fraction, 40)));
  if (mantissa == (std::uint64_t{1} << 40)) {  // rounded up to the next power of two
    mantissa >>= 1;
    ++exponent;
  }
  int biased = exponent + 128;  // 1.f * 2^(exponent - 1), bias 129
  if (biased > 255) return std::nullopt;
  if (biased < 1) return result;
  mantissa &= (std::uint64_t{1} << 39) - 1;
  result.bytes[0] = static_cast<std::uint8_t>(biased);
  for (int i = 1; i < 6; ++i)
    result.bytes[i] = static_cast<std::uint8_t>(mantissa >> (8 * (i - 1)));
  if (negative) result.bytes[5] |= 0x80;
  return result;
}

Real6 DoubleToReal6OrMissing(double value) {
  static const Real6 missing = *DoubleToReal6(1e10);
  return DoubleToReal6(value).value_or(missing);
}

double Real6ToDouble(const Real6& value) {
  if (value.bytes[0] == 0) return 0.0;
  std::uint64_t mantissa = 0;
  for (int i = 5; i >= 1; --i) mantissa = (mantissa << 8) | value.bytes[i];
  mantissa &= (std::uint64_t{1} << 39) - 1;
  double magnitude = std::ldexp(static_cast<double>(mantissa | (std::uint64_t{1} << 39)),
                                value.bytes[0] - 129 - 39);
  return (value.bytes[5] & 0x80) ? -magnitude : magnitude;
}

}  // namespace pendrel
