#pragma once
// truncl and nearbyintl of an 80-bit value without switching the x87
// rounding mode, which costs more than the arithmetic around them: below 2^63
// adding and taking away 2^63 rounds to a whole number in the current mode
// (the spacing there is 1), exactly as those do. Larger values, infinities
// and NaN go to the library functions. The bound follows the mantissa of the
// build's long double, so that one of 53 bits rounds at 2^52. Valgrind
// computes x87 values with 53 bits under a build that assumed 64, so a run
// under it sees other whole parts here than the program does.
#include <cmath>
#include <limits>

namespace pendrel {

// 2^63 for the 80-bit format: one over the spacing of the values next to 1.
inline constexpr long double kWholeSpacing = 1.0L / std::numeric_limits<long double>::epsilon();

// The same value as std::truncl(x), the sign of a zero included.
inline long double WholePart(long double x) {
  const long double a = std::fabs(x);
  if (!(a < kWholeSpacing)) return std::truncl(x);
  long double r = (a + kWholeSpacing) - kWholeSpacing;
  // Rounded up past |x|: one less is its whole part.
  if (r > a) r -= 1;
  return std::copysign(r, x);
}

// The same value as std::nearbyintl(x), the sign of a zero included.
inline long double NearbyWhole(long double x) {
  if (!(std::fabs(x) < kWholeSpacing)) return std::nearbyintl(x);
  const long double r =
      x >= 0 ? (x + kWholeSpacing) - kWholeSpacing : (x - kWholeSpacing) + kWholeSpacing;
  return std::copysign(r, x);
}

}  // namespace pendrel
