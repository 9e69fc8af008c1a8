#include "foundation/lists/distributed_lists.h"

#include <algorithm>
#include <functional>

#include "foundation/math/angle_math.h"

namespace pendrel {
namespace {

// Every value of a source of n values when n <= threshold, else those at the
// indexes that are multiples of n div divisor; empty values never.
template <typename Source, typename Accept>
std::vector<double> Sample(const Source& source, std::int32_t threshold, std::int32_t divisor,
                           Accept accept) {
  std::vector<double> sample;
  const std::int32_t n = source.Count();
  const std::int32_t step = n <= threshold ? 1 : n / divisor;
  for (std::int32_t i = 0; i < n; i += step) {
    const double v = source.Get(i);
    if (v != kMissing && accept(v)) sample.push_back(v);
  }
  return sample;
}

// Edge j = s[round(j (m - 1) / bins)] for j = 1..bins-1, edge bins = s[m - 1].
double QuantileEdge(const std::vector<double>& sorted, std::int32_t bins, std::int32_t j) {
  const auto m = static_cast<std::int32_t>(sorted.size());
  if (j >= bins) return sorted.back();
  return sorted[static_cast<std::size_t>(ValueToPixel(0, m - 1, 0, bins, j))];
}

}  // namespace

void TQoraDoubleDistributedList::Build(std::int32_t bins) {
  std::vector<double> sample = Sample(*this, 5000, 1000, [](double) { return true; });
  if (sample.empty()) {
    BinCount = 0;
    Edges.clear();
    return;
  }
  BinCount = std::max(std::min(Count() / 5, bins), 1);
  std::stable_sort(sample.begin(), sample.end());
  Edges.assign(static_cast<std::size_t>(BinCount) + 1, 0);
  Edges[0] = sample.front();
  for (std::int32_t j = 1; j <= BinCount; ++j)
    Edges[static_cast<std::size_t>(j)] = QuantileEdge(sample, BinCount, j);
}

void TQoraDoubleDistributedListCentral::Build(const ObjectSet& levels) {
  for (int level = kMinLevel; level <= kMaxLevel; ++level) {
    if (!levels.Contains(level)) continue;
    const std::int32_t n = std::max(std::min(Count() / 5, level), 1);
    CentralBins[static_cast<std::size_t>(level - kMinLevel)] = n;
    EdgeRef(level, 0) = 0;
    std::vector<double> positive = Sample(*this, 2500, 1500, [](double v) { return v > 0; });
    if (!positive.empty()) {
      std::stable_sort(positive.begin(), positive.end());
      for (std::int32_t j = 1; j <= n; ++j) EdgeRef(level, j) = QuantileEdge(positive, n, j);
    }
    std::vector<double> negative = Sample(*this, 5000, 1000, [](double v) { return v < 0; });
    if (!negative.empty()) {
      std::stable_sort(negative.begin(), negative.end(), std::greater<double>());
      for (std::int32_t j = 1; j <= n; ++j) EdgeRef(level, -j) = QuantileEdge(negative, n, j);
    }
  }
}

}  // namespace pendrel
