#pragma once
// Gaussian elimination with row exchange and back substitution for the normal
// equations of the least-squares fits.
//
// The pivot is the first row below with a usable entry, not the largest one:
// fits computed before depend on that order of operations, so it stays.
#include <cstdint>
#include <span>

namespace pendrel {

inline constexpr int kMaxLinearSystemSize = 400;

enum : std::uint8_t {
  kLinearSystemSolved = 0,
  kLinearSystemBadSize = 1,  // N below 1 (or above 400, or arrays too short)
  kLinearSystemSingular = 2,
};

// Solves A x = b for N unknowns. `a` holds the N x N matrix row by row
// (a[i * N + j]) and is left with its eliminated upper triangle (the
// entries below the diagonal are left as scratch); `b` is copied and left
// as it is; `x` receives the solution and is left unchanged on an error.
// Entries smaller than 1e-12 count as zero.
std::uint8_t SolveLinearSystem(int n, std::span<double> a, std::span<const double> b,
                               std::span<double> x);
// The same with the caller's scratch of at least 2 N entries, so that a fit
// repeated in a loop allocates nothing.
std::uint8_t SolveLinearSystem(int n, std::span<double> a, std::span<const double> b,
                               std::span<double> x, std::span<double> scratch);

}  // namespace pendrel
