#include "foundation/math/linear_solver.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

namespace pendrel {

namespace {

// Two doubles handled as one value by the compiler's vector extension.
using TTwo = double __attribute__((vector_size(2 * sizeof(double))));

}  // namespace

std::uint8_t SolveLinearSystem(int n, std::span<double> a, std::span<const double> b,
                               std::span<double> x) {
  if (n < 1 || n > kMaxLinearSystemSize) return kLinearSystemBadSize;
  std::vector<double> scratch(2 * static_cast<std::size_t>(n));
  return SolveLinearSystem(n, a, b, x, scratch);
}

std::uint8_t SolveLinearSystem(int n, std::span<double> a, std::span<const double> b,
                               std::span<double> x, std::span<double> scratch) {
  if (n < 1 || n > kMaxLinearSystemSize) return kLinearSystemBadSize;
  const auto size = static_cast<std::size_t>(n);
  if (a.size() < size * size || b.size() < size || x.size() < size || scratch.size() < 2 * size)
    return kLinearSystemBadSize;
  constexpr double kEps = 1e-12;
  auto at = [&](std::size_t r, std::size_t c) -> double& { return a[r * size + c]; };

  if (n == 1) {
    if (std::fabs(at(0, 0)) <= kEps) return kLinearSystemSingular;
    x[0] = b[0] / at(0, 0);
    return kLinearSystemSolved;
  }

  const std::span<double> rhs = scratch.first(size);
  std::copy(b.begin(), b.begin() + n, rhs.begin());
  for (std::size_t k = 0; k + 1 < size; ++k) {
    if (std::fabs(at(k, k)) < kEps) {
      std::size_t r = k + 1;
      while (r < size && !(std::fabs(at(r, k)) > kEps)) ++r;
      if (r == size) return kLinearSystemSingular;
      for (std::size_t c = 0; c < size; ++c) std::swap(at(r, c), at(k, c));
      std::swap(rhs[r], rhs[k]);
    }
    for (std::size_t i = k + 1; i < size; ++i) {
      if (!(std::fabs(at(i, k)) > kEps)) continue;
      const double f = -at(i, k) / at(k, k);
      // Columns left of k are no longer read: neither the pivot search nor
      // the back substitution looks below the diagonal, so updating them
      // would only triple the work of a large system.
      double* row = &at(i, 0);
      const double* pivot_row = &at(k, 0);
      std::size_t c = k;
      // Two columns at a time: the same product and sum for each, so the
      // same numbers as one at a time.
      const TTwo twice_f = {f, f};
      for (; c + 2 <= size; c += 2) {
        TTwo to, by;
        std::memcpy(&to, row + c, sizeof to);
        std::memcpy(&by, pivot_row + c, sizeof by);
        to += twice_f * by;
        std::memcpy(row + c, &to, sizeof to);
      }
      for (; c < size; ++c) row[c] += f * pivot_row[c];
      rhs[i] += f * rhs[k];
    }
  }
  if (std::fabs(at(size - 1, size - 1)) < kEps) return kLinearSystemSingular;

  const std::span<double> solution = scratch.subspan(size, size);
  for (std::size_t i = size; i-- > 0;) {
    double s = rhs[i];
    for (std::size_t j = i + 1; j < size; ++j) s -= at(i, j) * solution[j];
    solution[i] = s / at(i, i);
  }
  for (std::size_t i = 0; i < size; ++i) x[i] = solution[i];
  return kLinearSystemSolved;
}

}  // namespace pendrel
