#include "foundation/math/whole_part.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

#include <gtest/gtest.h>

namespace pendrel {
namespace {

// The same 80-bit pattern (sign of zero included); any NaN matches a NaN.
bool SameValue(long double a, long double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return std::memcmp(&a, &b, 10) == 0;
}

// The library's truncl and nearbyintl are the reference: the packed angles
// and dates read through these must keep every digit they gave.
TEST(WholePart, SameAsTheLibraryRoundingBitForBit) {
  if (LDBL_MANT_DIG != 64) GTEST_SKIP() << "long double is not the 80-bit format here";
  const long double inf = std::numeric_limits<long double>::infinity();
  const long double values[] = {
      0.0L, -0.0L, 0.4L, -0.4L, 0.5L, -0.5L, 0.6L, -0.6L, 1.5L, -1.5L, 2.5L, -2.5L,
      // a hair below and above whole numbers and ties
      std::nextafterl(1.0L, 0.0L), std::nextafterl(-1.0L, 0.0L), std::nextafterl(2.5L, 3.0L),
      std::nextafterl(2.5L, 2.0L), 4294967296.5L, -4294967296.5L,
      // a Julian day of the program's time span, and ten thousandths of angles
      2451545.0000000001L, 359.99995L * 10000.0L, -123.45675L * 10000.0L,
      // the last spacing below 2^63, 2^63 itself and beyond
      4611686018427387904.5L, 9223372036854775807.0L, -9223372036854775807.0L,
      9223372036854775808.0L, -9223372036854775808.0L, 1e30L, -1e30L, inf, -inf,
      std::numeric_limits<long double>::quiet_NaN(), std::numeric_limits<long double>::denorm_min(),
      -std::numeric_limits<long double>::denorm_min()};
  for (long double v : values) {
    SCOPED_TRACE(static_cast<double>(v));
    EXPECT_TRUE(SameValue(WholePart(v), std::truncl(v)));
    EXPECT_TRUE(SameValue(NearbyWhole(v), std::nearbyintl(v)));
  }
}

}  // namespace
}  // namespace pendrel
