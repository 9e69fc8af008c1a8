#pragma once
// The 6-byte real of the stored position arrays and compact lists: one
// exponent byte biased by 129 (0 means the value 0), then a 39-bit mantissa
// with an implicit leading 1, least significant byte first, and the sign as
// the top bit of the last byte. About 11 to 12 significant decimal digits,
// magnitudes from about 2.9e-39 to 1.7e38; 1e10 is stored exactly.
#include <array>
#include <cstdint>
#include <optional>

namespace pendrel {

struct Real6 {
  std::array<std::uint8_t, 6> bytes{};
  bool operator==(const Real6&) const = default;
};

// The nearest 6-byte real (ties to even); nothing for a value out of range,
// an infinity or NaN. Magnitudes below the smallest 6-byte real become 0.
std::optional<Real6> DoubleToReal6(double value);
// The same, with the missing value 1e10 where there is none.
Real6 DoubleToReal6OrMissing(double value);
double Real6ToDouble(const Real6& value);

}  // namespace pendrel
