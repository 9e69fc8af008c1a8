#include "foundation/math/chi_square.h"

#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>

#include <gtest/gtest.h>

#include "python_oracle.h"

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

TEST(StudentT, CorrelationTValueUsesNMinusOne) {
  struct Case {
    std::int32_t n;
    double r;
    double want;
  };
  const double no_value = 1e10;
  const Case cases[] = {
      {10, 0.5, 0.5 * 3 / std::sqrt(0.75)},
      {10, -0.5, -0.5 * 3 / std::sqrt(0.75)},
      {1, 0.5, 0},  // sqrt(n - 1) = 0
      {10, 1.0, no_value},
      {10, -1.0, no_value},
      {10, 1.5, no_value},
      {0, 0.5, no_value},
      {-3, 0.5, no_value},
      {10, std::numeric_limits<double>::quiet_NaN(), no_value},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(CorrelationTValue(c.n, c.r), c.want, 1e-12) << c.n << " " << c.r;
}

TEST(StudentT, ConfidenceFollowsTheBrokenLine) {
  struct Case {
    double t;
    double want;
  };
  const Case cases[] = {
      {1.9999, 1e10},
      {-5, 1e10},
      {std::numeric_limits<double>::quiet_NaN(), 1e10},
      {2.0, 90 - 5 * (3.078 - 2.0) / (6.314 - 3.078)},  // about 88.334
      {3.078, 90},
      {6.314, 95},
      {9.51, 95 + 2.5 * (9.51 - 6.314) / (12.706 - 6.314)},
      {12.706, 97.5},
      {31.821, 99},
      {63.656, 99.5 - 0.5 * 0.001 / (63.657 - 31.821)},
      {63.657, 100},
      {1e6, 100},
  };
  for (const Case& c : cases) EXPECT_NEAR(TValueToConfidence(c.t), c.want, 1e-9) << c.t;
  EXPECT_NEAR(TValueToConfidence(2.0), 88.334, 5e-4);
}

// The tables stand for the one-degree-of-freedom distributions; scipy gives
// them independently. The chi-square table is coarse between its points and
// in the far tail, so the comparison is at points where it is fine.
TEST(StudentT, TablesAgreeWithScipy) {
  if (!test::PythonModulesPresent("scipy")) GTEST_SKIP() << "python3-scipy is not installed";
  const auto answers = test::RunPythonOracle("math/student_t_oracle.py", "-", 2);
  const double chi[] = {0.1, 0.5, 3, 10, 15};
  ASSERT_EQ(answers[0].size(), std::size(chi));
  for (std::size_t i = 0; i < std::size(chi); ++i)
    EXPECT_NEAR(ChiSquareProbability(chi[i]), answers[0][i], 0.005 * answers[0][i]) << chi[i];
  // One-sided levels 90, 95, 97.5, 99 and 99.5 %: the rounded quantiles are
  // the line's corners; the top corner already reads 100.
  const double table_t[] = {3.078, 6.314, 12.706, 31.821, 63.657};
  const double confidence[] = {90, 95, 97.5, 99, 100};
  ASSERT_EQ(answers[1].size(), std::size(table_t));
  for (std::size_t i = 0; i < std::size(table_t); ++i) {
    EXPECT_NEAR(answers[1][i], table_t[i], 0.0005) << i;
    EXPECT_DOUBLE_EQ(TValueToConfidence(std::round(answers[1][i] * 1000) / 1000), confidence[i])
        << i;
  }
}

}  // namespace
}  // namespace pendrel
