#include "foundation/math/chi_square.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace pendrel {
namespace {

TEST(ChiSquare, ProbabilityReadsTheTableByStraightLines) {
  struct Case {
    double x;
    double want;
  };
  const Case cases[] = {
      {0, 1},
      {0.1, 0.7518},
      {0.6, (0.4795 + 0.402) / 2},
      {2.5, 0.114},  // the report shows 88.60%, not the exact 88.62%
      {3.84, 0.045 + (0.061 - 0.045) * (4.0 - 3.84) / 0.5},
      {24, 0.0000015},  // the table has no point at 24
      {25, 0.000001},
      {25.0001, 0},
      {-0.5, 0},
      {std::numeric_limits<double>::quiet_NaN(), 0},
  };
  for (const Case& c : cases) EXPECT_NEAR(ChiSquareProbability(c.x), c.want, 1e-12) << c.x;
}

// The table is the chi-square tail of one degree of freedom, erfc(sqrt(x/2)),
// rounded to a few digits (6.5 the most, to 0.01 from 0.0108); a mistyped
// row shows up as a larger error.
TEST(ChiSquare, TableFollowsTheDistribution) {
  const double rows[] = {0,   0.1, 0.2, 0.3, 0.4, 0.5, 0.7, 0.85, 1.0, 1.2, 1.4, 1.6,
                         1.8, 2.0, 2.2, 2.4, 2.6, 2.8, 3.0, 3.5,  4.0, 4.5, 5.0, 5.5,
                         6.0, 6.5, 7.0, 7.5, 8.0, 8.5, 9.0, 9.5,  10,  11,  12,  13,
                         14,  15,  16,  17,  18,  19,  20,  21,   22,  23,  25};
  for (const double x : rows) {
    const double exact = std::erfc(std::sqrt(x / 2));
    EXPECT_NEAR(ChiSquareProbability(x), exact, 0.08 * exact + 1e-6) << x;
  }
  // A larger chi-square is never more likely.
  for (double x = 0; x < 25; x += 0.01)
    EXPECT_GE(ChiSquareProbability(x), ChiSquareProbability(x + 0.01)) << x;
}

TEST(ChiSquare, Term) {
  EXPECT_DOUBLE_EQ(ChiSquareTerm(10, 0), 0);
  EXPECT_DOUBLE_EQ(ChiSquareTerm(15, 10), 2.5);
  EXPECT_DOUBLE_EQ(ChiSquareTerm(5, 10), 2.5);
  EXPECT_DOUBLE_EQ(ChiSquareTerm(1e300, 1e-300), 0);  // overflow
}

}  // namespace
}  // namespace pendrel
