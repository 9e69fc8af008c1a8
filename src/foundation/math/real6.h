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
#include <cstring>
#include <optional>
#include <type_traits>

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

// The stored form of `value` as the low 48 bits of `packed` (byte 0 lowest),
// 0 for a value below the smallest 6-byte real; false for a value out of
// range, an infinity or NaN. A Real6 is built once from the result: filled
// a byte at a time inside an optional it costs more than the conversion.
constexpr bool PackReal6(double value, std::uint64_t& packed) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const int exponent = static_cast<int>((bits >> kDoubleFractionBits) & 0x7FF);
  packed = 0;
  if (exponent == 0x7FF) return false;  // infinity or NaN
  // Zero and the double's own subnormals lie far below the smallest 6-byte real.
  if (exponent == 0) return true;
  // 53 significant bits (the leading one made explicit) rounded to 40, ties
  // to even without a branch: adding just under a half, plus the kept lowest
  // bit, carries exactly when the dropped bits exceed a half or are a half
  // beside an odd kept bit.
  const std::uint64_t significand = (bits & kFractionMask) | (kFractionMask + 1);
  const std::uint64_t kept_lowest = (significand >> kDroppedBits) & 1;
  const std::uint64_t mantissa =
      (significand + ((std::uint64_t{1} << (kDroppedBits - 1)) - 1) + kept_lowest) >> kDroppedBits;
  // Rounded up to the next power of two: the stored mantissa is 0.
  const int biased = exponent - kExponentOffset + static_cast<int>(mantissa >> 40);
  if (biased > 255) return false;
  if (biased < 1) return true;
  packed =
      static_cast<std::uint64_t>(biased) | ((mantissa & kMantissaMask) << 8) | ((bits >> 63) << 47);
  return true;
}

constexpr Real6 UnpackReal6(std::uint64_t packed) {
  Real6 result;
  if (std::is_constant_evaluated() || std::endian::native != std::endian::little) {
    for (std::size_t i = 0; i < 6; ++i)
      result.bytes[i] = static_cast<std::uint8_t>(packed >> (8 * i));
  } else {
    std::memcpy(result.bytes.data(), &packed, 6);
  }
  return result;
}

}  // namespace real6_detail

// The nearest 6-byte real (ties to even); nothing for a value out of range,
// an infinity or NaN. Magnitudes below the smallest 6-byte real become 0,
// and so does -0.
constexpr std::optional<Real6> DoubleToReal6(double value) {
  std::uint64_t packed = 0;
  if (!real6_detail::PackReal6(value, packed)) return std::nullopt;
  return real6_detail::UnpackReal6(packed);
}

// The same, with the missing value 1e10 where there is none.
constexpr Real6 DoubleToReal6OrMissing(double value) {
  std::uint64_t packed = 0;
  if (!real6_detail::PackReal6(value, packed)) real6_detail::PackReal6(1e10, packed);
  return real6_detail::UnpackReal6(packed);
}

constexpr double Real6ToDouble(const Real6& value) {
  using namespace real6_detail;
  if (value.bytes[0] == 0) return 0.0;
  // Byte by byte: the compiler merges these into wide loads.
  std::uint64_t packed = 0;
  for (std::size_t i = 6; i-- > 0;) packed = (packed << 8) | value.bytes[i];
  // Every stored exponent is a normal double's, so the bits carry over as they are.
  const std::uint64_t bits =
      ((packed >> 47) << 63) |
      (static_cast<std::uint64_t>(value.bytes[0] + kExponentOffset) << kDoubleFractionBits) |
      (((packed >> 8) & kMantissaMask) << kDroppedBits);
  return std::bit_cast<double>(bits);
}

}  // namespace pendrel
