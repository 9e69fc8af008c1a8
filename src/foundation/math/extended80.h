#pragma once
// The 80-bit extended real of stored records: a 64-bit mantissa with an
// explicit leading bit, least significant byte first, then a 15-bit exponent
// biased by 16383 with the sign as the top bit of the last byte. Every double
// converts to it exactly.
#include <array>
#include <cstdint>

namespace pendrel {

using Extended80 = std::array<std::uint8_t, 10>;

Extended80 DoubleToExtended80(double value);
// Nearest double (ties to even); infinities and NaN come back as such.
double Extended80ToDouble(const Extended80& value);

}  // namespace pendrel
