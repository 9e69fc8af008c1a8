#pragma once
// The 6-byte real of the stored position arrays and compact lists: one
// exponent byte biased by 129 (0 means the value 0), then a 39-bit mantissa
// with an implicit leading 1, least significant byte first, and the sign as
// the top bit of the last byte. About 11 to 12 significant decimal digits,
// magnitudes from about 2.9e-39 to 1.7e38; 1e10 is stored exactly.
//
// The conversions work on the bits of the IEEE-754 double: they sit in the
// inner loop of every stored series, where frexp/ldexp cost more than the
// rest of the work.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace pendrel {

struct Real6 {
  std::array<std::uint8_t, 6> bytes{};
  bool operator==(const Real6&) const = default;
};

namespace real6_detail {

inline constexpr int kDoubleFractionBits = 52;
inline constexpr int kDroppedBits = kDoubleFractionBits - 39;  // 13
inline constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << kDoubleFractionBits) - 1;
inline constexpr std::uint64_t kMantissaMask = (std::uint64_t{1} << 39) - 1;
// A double's biased exponent E (bias 1023) is the stored byte plus 894:
// 1.f * 2^(E - 1023) = 1.f * 2^(byte - 129).
inline constexpr int kExponentOffset = 1023 - 129;

}  // namespace real6_detail

// The nearest 6-byte real (ties to even); nothing for a value out of range,
// an infinity or NaN. Magnitudes below the smallest 6-byte real become 0,
// and so does -0.
constexpr std::optional<Real6> DoubleToReal6(double value) {
  using namespace real6_detail;
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const int exponent = static_cast<int>((bits >> kDoubleFractionBits) & 0x7FF);
  if (exponent == 0x7FF) return std::nullopt;  // infinity or NaN
  Real6 result;
  // Zero and the double's own subnormals lie far below the smallest 6-byte real.
  if (exponent == 0) return result;
  // 53 significant bits (the leading one made explicit) rounded to 40.
  const std::uint64_t significand = (bits & kFractionMask) | (kFractionMask + 1);
  std::uint64_t mantissa = significand >> kDroppedBits;
  const std::uint64_t rest = significand & ((std::uint64_t{1} << kDroppedBits) - 1);
  constexpr std::uint64_t half = std::uint64_t{1} << (kDroppedBits - 1);
  if (rest > half || (rest == half && (mantissa & 1) != 0)) ++mantissa;
  int biased = exponent - kExponentOffset;
  if (mantissa >> 40 != 0) ++biased;  // rounded up to the next power of two; the mantissa is 0
  if (biased > 255) return std::nullopt;
  if (biased < 1) return result;
  const std::uint64_t packed =
      static_cast<std::uint64_t>(biased) | ((mantissa & kMantissaMask) << 8) | ((bits >> 63) << 47);
  for (int i = 0; i < 6; ++i)
    result.bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(packed >> (8 * i));
  return result;
}

// The same, with the missing value 1e10 where there is none.
Real6 DoubleToReal6OrMissing(double value);

constexpr double Real6ToDouble(const Real6& value) {
  using namespace real6_detail;
  if (value.bytes[0] == 0) return 0.0;
  std::uint64_t packed = 0;
  for (int i = 5; i >= 0; --i) packed = (packed << 8) | value.bytes[static_cast<std::size_t>(i)];
  // Every stored exponent is a normal double's, so the bits carry over as they are.
  const std::uint64_t bits =
      ((packed >> 47) << 63) |
      (static_cast<std::uint64_t>(value.bytes[0] + kExponentOffset) << kDoubleFractionBits) |
      (((packed >> 8) & kMantissaMask) << kDroppedBits);
  return std::bit_cast<double>(bits);
}

}  // namespace pendrel
