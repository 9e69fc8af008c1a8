#include "foundation/math/real6.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace pendrel {
namespace {

TEST(Real6, StoredBytesOfKnownValues) {
  // 1.0 = 1.0 * 2^0: exponent byte 129, mantissa 0; -2.5 = -1.25 * 2^1.
  struct Case {
    double value;
    Real6 bytes;
  } cases[] = {
      {0.0, {{0, 0, 0, 0, 0, 0}}},
      {1.0, {{0x81, 0, 0, 0, 0, 0}}},
      {-2.5, {{0x82, 0, 0, 0, 0, 0xA0}}},
      {0.5, {{0x80, 0, 0, 0, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    auto stored = DoubleToReal6(c.value);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(*stored, c.bytes);
    EXPECT_EQ(Real6ToDouble(c.bytes), c.value);
  }
}

TEST(Real6, RoundTripKeepsElevenDigits) {
  for (double v : {1e10, 359.99999, -123.456789012, 1e-30, 1.5e37, 23.4392911}) {
    SCOPED_TRACE(v);
    auto stored = DoubleToReal6(v);
    ASSERT_TRUE(stored.has_value());
    EXPECT_NEAR(Real6ToDouble(*stored), v, std::fabs(v) * 2e-12);
  }
  EXPECT_EQ(Real6ToDouble(*DoubleToReal6(1e10)), 1e10);  // the missing value is exact
}

TEST(Real6, OutOfRangeFailsAndTinyBecomesZero) {
  EXPECT_FALSE(DoubleToReal6(1e39).has_value());
  EXPECT_FALSE(DoubleToReal6(std::numeric_limits<double>::infinity()).has_value());
  EXPECT_FALSE(DoubleToReal6(std::nan("")).has_value());
  EXPECT_EQ(Real6ToDouble(*DoubleToReal6(1e-40)), 0.0);
}

}  // namespace
}  // namespace pendrel
