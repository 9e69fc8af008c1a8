#include "foundation/math/real6.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace pendrel {
namespace {

// The conversions as first written with frexp / ldexp / nearbyint: the bit
// form must give the same bytes and doubles for every input.
std::optional<Real6> ReferenceToReal6(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  Real6 result;
  if (value == 0) return result;
  int exponent = 0;
  const double fraction = std::frexp(std::fabs(value), &exponent);
  auto mantissa = static_cast<std::uint64_t>(std::nearbyint(std::ldexp(fraction, 40)));
  if (mantissa == (std::uint64_t{1} << 40)) {
    mantissa >>= 1;
    ++exponent;
  }
  const int biased = exponent + 128;
  if (biased > 255) return std::nullopt;
  if (biased < 1) return result;
  mantissa &= (std::uint64_t{1} << 39) - 1;
  result.bytes[0] = static_cast<std::uint8_t>(biased);
  for (std::size_t i = 1; i < 6; ++i)
    result.bytes[i] = static_cast<std::uint8_t>(mantissa >> (8 * (i - 1)));
  if (std::signbit(value)) result.bytes[5] |= 0x80;
  return result;
}

double ReferenceToDouble(const Real6& value) {
  if (value.bytes[0] == 0) return 0.0;
  std::uint64_t mantissa = 0;
  for (std::size_t i = 6; i-- > 1;) mantissa = (mantissa << 8) | value.bytes[i];
  mantissa &= (std::uint64_t{1} << 39) - 1;
  const double magnitude = std::ldexp(static_cast<double>(mantissa | (std::uint64_t{1} << 39)),
                                      value.bytes[0] - 129 - 39);
  return (value.bytes[5] & 0x80) ? -magnitude : magnitude;
}

// Both conversions of `value` agree with the reference, bit for bit (so a
// signed zero or a NaN's sign would show); false on the first difference.
::testing::AssertionResult SameAsReference(double value) {
  const std::optional<Real6> expected = ReferenceToReal6(value);
  const std::optional<Real6> got = DoubleToReal6(value);
  if (expected.has_value() != got.has_value() || (expected && *expected != *got))
    return ::testing::AssertionFailure() << "DoubleToReal6 differs for " << value << " (bits 0x"
                                         << std::hex << std::bit_cast<std::uint64_t>(value) << ")";
  if (got && std::bit_cast<std::uint64_t>(Real6ToDouble(*got)) !=
                 std::bit_cast<std::uint64_t>(ReferenceToDouble(*got)))
    return ::testing::AssertionFailure() << "Real6ToDouble differs for " << value;
  return ::testing::AssertionSuccess();
}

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

TEST(Real6, BitFormMatchesReferenceOnEdgeCases) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  std::vector<double> values = {
      0.0, -0.0, inf, -inf, std::nan(""), -std::nan(""), std::numeric_limits<double>::denorm_min(),
      std::numeric_limits<double>::min(), std::numeric_limits<double>::max(), 1e10, -1e10, 1e38,
      1.7e38, 1e39, 1e-38, 2.9e-39, 1e-40,
      // The largest 6-byte real, the halfway point above it (ties to even
      // rounds it up, out of range) and the one just below that.
      std::ldexp(2.0 - std::ldexp(1.0, -39), 126), std::ldexp(2.0 - std::ldexp(1.0, -40), 126),
      std::nextafter(std::ldexp(2.0 - std::ldexp(1.0, -40), 126), 0.0),
      // The smallest 6-byte real and what rounds up to it from below.
      std::ldexp(1.0, -128), std::ldexp(1.0 - std::ldexp(1.0, -41), -128),
      std::nextafter(std::ldexp(1.0 - std::ldexp(1.0, -41), -128), 0.0),
      std::nextafter(std::ldexp(1.0, -128), 0.0)};
  // Every power of two a double holds, and its neighbours.
  for (int e = -1074; e <= 1023; ++e) {
    const double p = std::ldexp(1.0, e);
    for (double v : {p, std::nextafter(p, 0.0), std::nextafter(p, inf)}) values.push_back(v);
  }
  // Halfway cases at every exponent: the 13 dropped bits exactly one half,
  // with an even and an odd kept mantissa, and one unit either side; an all
  // ones mantissa that carries into the exponent.
  for (std::uint64_t e = 1; e < 0x7FF; ++e) {
    for (std::uint64_t kept : {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{0x2A5A5A5A5A},
                               (std::uint64_t{1} << 39) - 1}) {
      const std::uint64_t half = (kept << 13) | 0x1000;
      for (std::uint64_t fraction : {half, half - 1, half + 1, (kept << 13) | 0x1FFF}) {
        const std::uint64_t bits = (e << 52) | fraction;
        values.push_back(std::bit_cast<double>(bits));
      }
    }
  }
  for (double v : std::vector<double>(values)) values.push_back(-v);
  for (double v : values) ASSERT_TRUE(SameAsReference(v));
}

TEST(Real6, BitFormMatchesReferenceOnRandomValues) {
  std::mt19937_64 random(138);
  std::uniform_int_distribution<int> exponent(-140, 140);
  std::uniform_real_distribution<double> fraction(-1.0, 1.0);
  for (int i = 0; i < 500000; ++i) {
    // Any bit pattern (every class of double), and a value within the 6-byte range.
    ASSERT_TRUE(SameAsReference(std::bit_cast<double>(random())));
    ASSERT_TRUE(SameAsReference(std::ldexp(fraction(random), exponent(random))));
  }
  // Stored bytes of any pattern, an exponent byte of 0 with a stray mantissa
  // or sign among them, read back the same.
  for (int i = 0; i < 500000; ++i) {
    Real6 r;
    const std::uint64_t bits = random();
    for (std::size_t k = 0; k < 6; ++k) r.bytes[k] = static_cast<std::uint8_t>(bits >> (8 * k));
    if (i % 256 == 0) r.bytes[0] = 0;
    ASSERT_EQ(std::bit_cast<std::uint64_t>(Real6ToDouble(r)),
              std::bit_cast<std::uint64_t>(ReferenceToDouble(r)));
  }
}

TEST(Real6, EveryExponentRoundTrips) {
  for (int exponent = 1; exponent <= 255; ++exponent) {
    for (std::uint64_t mantissa : {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{0x5555555555},
                                   (std::uint64_t{1} << 39) - 1}) {
      for (bool negative : {false, true}) {
        Real6 r;
        r.bytes[0] = static_cast<std::uint8_t>(exponent);
        for (std::size_t k = 1; k < 6; ++k)
          r.bytes[k] = static_cast<std::uint8_t>((mantissa & ((std::uint64_t{1} << 39) - 1)) >>
                                                 (8 * (k - 1)));
        if (negative) r.bytes[5] |= 0x80;
        SCOPED_TRACE(exponent);
        const double value = Real6ToDouble(r);
        EXPECT_EQ(value, ReferenceToDouble(r));
        const std::optional<Real6> back = DoubleToReal6(value);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, r);
      }
    }
  }
}

}  // namespace
}  // namespace pendrel
