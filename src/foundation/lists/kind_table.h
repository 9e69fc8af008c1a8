#pragma once
// Tables with one row per kind, row K standing for kind K: the check that
// each row stands at its number (for a static_assert) and the look-up that
// refuses numbers outside the table. A row names its kind in `kind`.
#include <array>
#include <cstddef>

namespace pendrel {

template <typename Row, std::size_t N>
constexpr bool RowsInKindOrder(const std::array<Row, N>& rows) {
  for (std::size_t k = 0; k < N; ++k)
    if (static_cast<std::size_t>(rows[k].kind) != k) return false;
  return true;
}

// The row of the kind, or null for a number outside 0..N-1.
template <typename Row, std::size_t N>
constexpr const Row* FindKindRow(const std::array<Row, N>& rows, int kind) {
  if (kind < 0 || static_cast<std::size_t>(kind) >= N) return nullptr;
  return &rows[static_cast<std::size_t>(kind)];
}

}  // namespace pendrel
