#pragma once
// The memory-saving twin of TQoraDoubleList: the same list of values, each
// kept in a 6-byte real cell (about 11 to 12 significant digits) instead of
// an 8-byte double. Values go in and come out as doubles; 1e10 marks an
// empty value and is stored exactly. A value the 6-byte format cannot hold
// (beyond about 1.7e38, an infinity or NaN) is stored as empty.
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/lists/list_error.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/real6.h"
#include "foundation/math/rect.h"

namespace pendrel {

namespace platform {
class TCanvas;
}
class TQoraDoubleList;

class TQoraSingleList {
 public:
  // Kept at the double list's value, though a cell takes 6 bytes.
  static constexpr std::int32_t CellSize = 8;
  static constexpr double EmptyValue = kMissing;

  TQoraSingleList() = default;
  TQoraSingleList(const TQoraSingleList&) = delete;
  TQoraSingleList& operator=(const TQoraSingleList&) = delete;
  virtual ~TQoraSingleList() = default;

  static std::unique_ptr<TQoraSingleList> CreateCopy(const TQoraSingleList& source);

  std::int32_t Count() const noexcept { return static_cast<std::int32_t>(cells_.size()); }
  double Get(std::int32_t index) const;
  void Put(std::int32_t index, double value);
  virtual void Add(double value) { Insert(Count(), value); }
  void Insert(std::int32_t index, double value);
  virtual void Clear() { cells_.clear(); }
  virtual void Delete(std::int32_t index);
  void Fill(double value);

  // Extremes of the non-empty values; +1e300 / -1e300 when there are none.
  void MinMax(double& min, double& max) const;
  // Extremes of first..last other than `excluded`; the indexes are not
  // clamped (a bad one raises EListError).
  void MinMaxInRange(double& min, double& max, std::int32_t first, std::int32_t last,
                     double excluded) const;
  // As TQoraDoubleList::MinMaxTrimmed, but at least one pass always runs,
  // also at keep = 100.
  void MinMaxTrimmed(std::uint8_t keep, std::int32_t max_removals, double& min, double& max) const;
  // The range that covers `keep` per cent of the non-empty values: the
  // trimming passes of TrimmedMinMax over those values alone, so empty
  // cells neither count towards the share nor get trimmed; keep = 100 is
  // the plain MinMax. +1e300 / -1e300 when no value is left.
  void CoveredRange(std::uint8_t keep, std::int32_t max_removals, double& min, double& max) const;
  // Counts the values of every cell in [lo, hi] into `bins` bins,
  // draws the counts as a curve over r and, when `output` is given, hands
  // back bins + 1 counts (the last always 0).
  void DrawHistogram(platform::TCanvas& canvas, const TRect& r, double lo, double hi,
                     std::int32_t bins, TQoraDoubleList* output) const;

  // The stored cell, for tests of the format.
  Real6 Cell(std::int32_t index) const;

 private:
  void CheckIndex(std::int32_t index) const {
    if (index < 0 || index >= Count()) ThrowListIndexError(index);
  }
  std::vector<Real6> cells_;
};

}  // namespace pendrel
