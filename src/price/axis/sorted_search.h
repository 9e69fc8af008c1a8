#pragma once
// Searches over the ascending moments of a time axis or of the bars, given
// as a function of the 1-based index. They find what a scan from a guessed
// index finds, in O(log d) steps for a guess d entries off: a history with
// a long gap or nights between its bars puts a proportional guess far from
// the answer.
#include <cstdint>

namespace pendrel {

// The first index in [from, to] whose moment is at least m; to + 1 when
// there is none.
template <typename At>
std::int32_t FirstAtLeast(const At& at, std::int32_t from, std::int32_t to, double m) {
  if (from > to || at(from) >= m) return from;
  // at(low) < m; the answer lies in (low, high].
  std::int32_t low = from, high = from + 1;
  for (std::int32_t step = 1; high <= to && at(high) < m; step *= 2) {
    low = high;
    high = step >= to - low ? to + 1 : low + step;
  }
  if (high > to) high = to + 1;
  while (high - low > 1) {
    const std::int32_t mid = low + (high - low) / 2;
    if (at(mid) < m)
      low = mid;
    else
      high = mid;
  }
  return high;
}

// The last index in [to, from] whose moment is at most m, searched down
// from `from`; to - 1 when there is none.
template <typename At>
std::int32_t LastAtMost(const At& at, std::int32_t from, std::int32_t to, double m) {
  if (from < to || at(from) <= m) return from;
  // at(high) > m; the answer lies in [low, high).
  std::int32_t high = from, low = from - 1;
  for (std::int32_t step = 1; low >= to && at(low) > m; step *= 2) {
    high = low;
    low = step >= high - to ? to - 1 : high - step;
  }
  if (low < to) low = to - 1;
  while (high - low > 1) {
    const std::int32_t mid = low + (high - low) / 2;
    if (at(mid) > m)
      high = mid;
    else
      low = mid;
  }
  return low;
}

}  // namespace pendrel
