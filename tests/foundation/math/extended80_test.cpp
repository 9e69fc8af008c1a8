#include "foundation/math/extended80.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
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

// Extended reals whose double is subnormal are rounded once, at the
// subnormal's last bit, as the hardware's own conversion does; rounding to
// 53 bits first and scaling afterwards can land one step off.
TEST(Extended80, SubnormalResultsRoundOnceLikeTheHardware) {
  if (LDBL_MANT_DIG != 64) GTEST_SKIP() << "long double is not the 80-bit format here";
  const auto make = [](std::uint64_t mantissa, std::uint16_t sign_exponent) {
    Extended80 x{};
    for (int i = 0; i < 8; ++i)
      x[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(mantissa >> (8 * i));
    x[8] = static_cast<std::uint8_t>(sign_exponent);
    x[9] = static_cast<std::uint8_t>(sign_exponent >> 8);
    return x;
  };
  constexpr std::uint64_t kLead = std::uint64_t{1} << 63;
  const struct {
    const char* name;
    Extended80 value;
  } cases[] = {
      {"found by the fuzzer", make(0x80010000000003FA, 0x3BDB)},
      // At 2^-1060 the double keeps the mantissa's bits 49..63.
      {"just below a tie, rounded up to one by a first rounding",
       make(kLead | ((std::uint64_t{1} << 48) - (std::uint64_t{1} << 10)), 16383 - 1060)},
      {"just below a tie", make(kLead | ((std::uint64_t{1} << 48) - 1), 16383 - 1060)},
      {"just above a tie", make(kLead | ((std::uint64_t{1} << 48) + 1), 16383 - 1060)},
      {"a tie to even, up", make(kLead | (std::uint64_t{3} << 48), 16383 - 1060)},
      {"a tie to even, down", make(kLead | (std::uint64_t{1} << 48), 16383 - 1060)},
      {"half the least subnormal", make(kLead, 16383 - 1075)},
      {"just above half of it", make(kLead | 1, 16383 - 1075)},
      {"below it", make(kLead | 1, 16383 - 1076)},
      {"the largest subnormal rounding up to the least normal",
       make(~std::uint64_t{0}, 16383 - 1023)},
      {"negative", make(0x80010000000003FA, 0x8000 | 0x3BDB)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    long double reference = 0;
    std::memcpy(&reference, c.value.data(), 10);
    const double got = Extended80ToDouble(c.value);
    const auto expected = static_cast<double>(reference);
    EXPECT_EQ(got, expected);
    EXPECT_EQ(std::signbit(got), std::signbit(expected));
  }
}

}  // namespace
}  // namespace pendrel
