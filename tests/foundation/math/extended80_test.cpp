#include "foundation/math/extended80.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

#include <gtest/gtest.h>

namespace pendrel {
namespace {

// The compiler's own long double is the same 80-bit format on x86: its
// first ten bytes are the reference.
TEST(Extended80, MatchesTheCompilersExtendedReal) {
  if (LDBL_MANT_DIG != 64) GTEST_SKIP() << "long double is not the 80-bit format here";
  const double values[] = {0.0,
                           -0.0,
                           1.0,
                           -1.0,
                           0.5,
                           1e10,
                           1.0263895,
                           -0.0123,
                           3.1e-5,
                           1e300,
                           5e-324,
                           DBL_MAX,
                           std::numeric_limits<double>::infinity()};
  for (double v : values) {
    SCOPED_TRACE(v);
    const long double reference = v;
    Extended80 expected{};
    std::memcpy(expected.data(), &reference, 10);
    EXPECT_EQ(DoubleToExtended80(v), expected);
    EXPECT_EQ(Extended80ToDouble(expected), v);
  }
}

TEST(Extended80, ReadsBackNanAndRoundsLongMantissas) {
  EXPECT_TRUE(std::isnan(Extended80ToDouble(DoubleToExtended80(std::nan("")))));
  // 1 + 2^-60 has no double: it reads as 1; 1 + 2^-52 + 2^-53 rounds to even (up).
  Extended80 x = DoubleToExtended80(1.0);
  x[0] = 0x08;  // bit 3 of 64: 2^-60
  EXPECT_EQ(Extended80ToDouble(x), 1.0);
  x = DoubleToExtended80(1.0);
  x[1] = 0x0C;  // bits 11 and 10: 2^-52 and 2^-53
  EXPECT_EQ(Extended80ToDouble(x), 1.0 + 2 * DBL_EPSILON);
}

}  // namespace
}  // namespace pendrel
