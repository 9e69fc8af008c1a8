#include "foundation/math/linear_solver.h"

#include <vector>

#include <gtest/gtest.h>

namespace pendrel {
namespace {

TEST(LinearSolver, SolvesWithAndWithoutRowExchange) {
  struct Case {
    const char* name;
    std::vector<double> a, b, expected;
  };
  const std::vector<Case> cases = {
      {"x + y = 3, x - y = 1", {1, 1, 1, -1}, {3, 1}, {2, 1}},
      {"zero first pivot", {0, 1, 1, 1}, {2, 3}, {1, 2}},
      {"one unknown", {4}, {10}, {2.5}},
      {"3 x 3 with a zero pivot in the middle", {1, 1, 1, 1, 1, 2, 2, 3, 1}, {6, 9, 11}, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<double> a = c.a, x(c.b.size(), -7);
    const std::vector<double> b = c.b;
    ASSERT_EQ(SolveLinearSystem(static_cast<int>(b.size()), a, b, x), kLinearSystemSolved);
    for (std::size_t i = 0; i < x.size(); ++i) EXPECT_NEAR(x[i], c.expected[i], 1e-12);
    EXPECT_EQ(b, c.b);  // the right-hand side is left as it was
  }
}

TEST(LinearSolver, ReportsBadSizeAndSingularSystemsWithoutTouchingX) {
  std::vector<double> x = {9, 9};
  std::vector<double> equal_rows = {1, 2, 1, 2};
  EXPECT_EQ(SolveLinearSystem(2, equal_rows, std::vector<double>{3, 3}, x), kLinearSystemSingular);
  std::vector<double> zero = {0};
  EXPECT_EQ(SolveLinearSystem(1, zero, std::vector<double>{1}, x), kLinearSystemSingular);
  std::vector<double> none;
  EXPECT_EQ(SolveLinearSystem(0, none, none, x), kLinearSystemBadSize);
  std::vector<double> short_matrix = {1, 2, 3};
  EXPECT_EQ(SolveLinearSystem(2, short_matrix, std::vector<double>{1, 1}, x), kLinearSystemBadSize);
  EXPECT_EQ(x, (std::vector<double>{9, 9}));
}

TEST(LinearSolver, TakesTheFirstUsableRowNotTheLargest) {
  // After the exchange with row 1 (the first usable one) the eliminated
  // matrix keeps row 1's entries in row 0; a largest-pivot rule would have
  // taken row 2.
  std::vector<double> a = {0, 1, 1, 1, 2, 0, 5, 0, 1};
  std::vector<double> x(3);
  ASSERT_EQ(SolveLinearSystem(3, a, std::vector<double>{2, 3, 6}, x), kLinearSystemSolved);
  EXPECT_EQ(a[0], 1);
  EXPECT_EQ(a[1], 2);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(x[static_cast<std::size_t>(i)], 1, 1e-12);
}

}  // namespace
}  // namespace pendrel
