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

TEST(LinearSolver, SolvesALargerSystemWithAnExchangeDeepInside) {
  // Row 3 is a mixture of rows 0..2 in its first four columns, so after the
  // elimination above it its pivot is zero and row 4 comes up: the rows
  // exchanged at step 3 must carry the whole system along.
  constexpr int kN = 12;
  std::vector<double> a(kN * kN), expected(kN), b(kN, 0);
  for (int i = 0; i < kN; ++i)
    for (int j = 0; j < kN; ++j)
      a[static_cast<std::size_t>(i * kN + j)] = 1.0 / (1 + ((i * 7 + j * 3) % 11)) + (i == j);
  for (int j = 0; j < kN; ++j)
    a[static_cast<std::size_t>(3 * kN + j)] =
        a[static_cast<std::size_t>(j)] + 2 * a[static_cast<std::size_t>(kN + j)] -
        a[static_cast<std::size_t>(2 * kN + j)] + (j >= 4 ? 0.5 + j : 0);
  for (int i = 0; i < kN; ++i) expected[static_cast<std::size_t>(i)] = i - 4.5;
  for (int i = 0; i < kN; ++i)
    for (int j = 0; j < kN; ++j)
      b[static_cast<std::size_t>(i)] +=
          a[static_cast<std::size_t>(i * kN + j)] * expected[static_cast<std::size_t>(j)];
  std::vector<double> work = a, x(kN);
  ASSERT_EQ(SolveLinearSystem(kN, work, b, x), kLinearSystemSolved);
  for (int i = 0; i < kN; ++i) EXPECT_NEAR(x[static_cast<std::size_t>(i)], i - 4.5, 1e-9);
}

}  // namespace
}  // namespace pendrel
