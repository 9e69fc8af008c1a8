#pragma once
// Series that carry a table of quantile edges computed from their own values,
// so that a later value can be placed among N equally populated bins: which
// bin, and where inside it. Long series are sampled (about 1000 or 1500
// evenly spaced values) before sorting.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "foundation/chart/object_set.h"
#include "foundation/lists/single_list.h"
#include "foundation/lists/typed_lists.h"

namespace pendrel {

class TQoraDoubleDistributedList : public TQoraDoubleList {
 public:
  TQoraDoubleDistributedList() { Reset(); }
  void Reset() { BinCount = 0; }
  // At most `bins` bins, and at most Count / 5 (at least 1). A list without
  // a sampled non-empty value gets BinCount 0 and no edges.
  void Build(std::int32_t bins);

  std::int32_t BinCount = 0;
  // BinCount + 1 edges: the smallest sampled value, the quantiles, the largest.
  std::vector<double> Edges;
};

class TQoraDoubleDistributedListCentral : public TQoraSingleList {
 public:
  static constexpr int kMinLevel = 2, kMaxLevel = 20, kMaxPosition = 21;
  // The interpolation inside a bin: (inner edge, outer edge, value, A, B).
  using Interpolation = double (*)(double, double, double, double, double);

  // For every level 2..20 in `levels`: edges of the positive and the negative
  // values apart, at most `level` bins a side (and Count / 5, at least 1).
  // A side without values keeps its earlier edges; levels not in the set
  // keep their rows.
  void Build(const ObjectSet& levels);
  // bin 1..N for a positive value, -1..-N for a negative one, 0 for 0; beyond
  // the outermost edge bin +-N with fraction 1 (the interpolation is not
  // called). A value on an inner edge belongs to the bin nearer zero.
  // Inline: a price history grades every bar's change through it.
  void LocateBin(int level, std::int32_t& bin, double value, double& fraction,
                 Interpolation interpolate, double a, double b) const;

  // Edge at `position` -21..21 of `level`'s row (0 at position 0).
  double Edge(int level, int position) const {
    return CentralEdges[static_cast<std::size_t>(level - kMinLevel)]
                       [static_cast<std::size_t>(position + kMaxPosition)];
  }
  std::int32_t Bins(int level) const {
    return CentralBins[static_cast<std::size_t>(level - kMinLevel)];
  }

  std::array<std::array<double, 2 * kMaxPosition + 1>, kMaxLevel - kMinLevel + 1> CentralEdges{};
  std::array<std::int32_t, kMaxLevel - kMinLevel + 1> CentralBins{};

 private:
  double& EdgeRef(int level, int position) {
    return CentralEdges[static_cast<std::size_t>(level - kMinLevel)]
                       [static_cast<std::size_t>(position + kMaxPosition)];
  }
};

inline void TQoraDoubleDistributedListCentral::LocateBin(int level, std::int32_t& bin, double value,
                                                         double& fraction,
                                                         Interpolation interpolate, double a,
                                                         double b) const {
  bin = 0;
  fraction = 0;
  if (value == 0 || level < kMinLevel || level > kMaxLevel) return;
  const std::int32_t n = std::min(Bins(level), kMaxPosition);
  const int side = value > 0 ? 1 : -1;
  if (value * side > Edge(level, side * n) * side) {
    bin = side * n;
    fraction = 1;
    return;
  }
  for (std::int32_t j = 0; j < n; ++j) {
    const double inner = Edge(level, side * j), outer = Edge(level, side * (j + 1));
    if ((value - inner) * (value - outer) <= 0) {
      bin = side * (j + 1);
      fraction = interpolate ? interpolate(inner, outer, value, a, b) : 0;
      return;
    }
  }
}

}  // namespace pendrel
