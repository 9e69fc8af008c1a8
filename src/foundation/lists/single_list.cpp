/*
 * Each cell is a Real6: values pass through ToCell on the way in and Real6ToDouble on the way out,
 * so a value read back may be rounded from the one given. The range and histogram methods widen
 * the cells to doubles first, and the trimming, counting and drawing are left to helpers shared
 * with other lists.
 */
#include "foundation/lists/single_list.h"

#include <algorithm>

#include "foundation/lists/list_drawing.h"
#include "foundation/lists/typed_lists.h"

namespace pendrel {
namespace {

// The fallback is dereferenced unchecked, which relies on kMissing itself fitting a cell; an
// infinity, for example, ends up as 1e10.
Real6 ToCell(double value) {
  if (auto cell = DoubleToReal6(value)) return *cell;
  return *DoubleToReal6(kMissing);
}

}  // namespace

std::unique_ptr<TQoraSingleList> TQoraSingleList::CreateCopy(const TQoraSingleList& source) {
  auto copy = std::make_unique<TQoraSingleList>();
  for (std::int32_t i = 0; i < source.Count(); ++i) copy->Add(source.Get(i));
  return copy;
}

double TQoraSingleList::Get(std::int32_t index) const {
  CheckIndex(index);
  return Real6ToDouble(cells_[static_cast<std::size_t>(index)]);
}

Real6 TQoraSingleList::Cell(std::int32_t index) const {
  CheckIndex(index);
  return cells_[static_cast<std::size_t>(index)];
}

void TQoraSingleList::Put(std::int32_t index, double value) {
  CheckIndex(index);
  cells_[static_cast<std::size_t>(index)] = ToCell(value);
}

// Count is a valid index here, unlike in Put, because Add appends through it: with 3 items, 3
// appends and 4 raises.
void TQoraSingleList::Insert(std::int32_t index, double value) {
  if (index < 0 || index > Count()) ThrowListIndexError(index);
  cells_.insert(cells_.begin() + index, ToCell(value));
}

void TQoraSingleList::Delete(std::int32_t index) {
  CheckIndex(index);
  cells_.erase(cells_.begin() + index);
}

void TQoraSingleList::Fill(double value) {
  std::fill(cells_.begin(), cells_.end(), ToCell(value));
}

void TQoraSingleList::MinMax(double& min, double& max) const {
  min = 1e300;
  max = -1e300;
  for (const Real6& cell : cells_) {
    const double v = Real6ToDouble(cell);
    // Exact comparison works because 1e10 survives the cell format unrounded.
    if (v == EmptyValue) continue;
    min = std::min(min, v);
    max = std::max(max, v);
  }
}

void TQoraSingleList::MinMaxInRange(double& min, double& max, std::int32_t first, std::int32_t last,
                                    double excluded) const {
  min = 1e300;
  max = -1e300;
  for (std::int32_t i = first; i <= last; ++i) {
    const double v = Get(i);
    // The test sees the widened cell, so `excluded` matches only in its rounded form; empty cells
    // count unless it is 1e10.
    if (v == excluded) continue;
    min = std::min(min, v);
    max = std::max(max, v);
  }
}

void TQoraSingleList::MinMaxTrimmed(std::uint8_t keep, std::int32_t max_removals, double& min,
                                    double& max) const {
  std::vector<double> values;
  values.reserve(cells_.size());
  // Empty cells go along as 1e10, unlike in CoveredRange.
  for (const Real6& cell : cells_) values.push_back(Real6ToDouble(cell));
  TrimmedMinMax(std::move(values), keep, max_removals, min, max);
}

void TQoraSingleList::CoveredRange(std::uint8_t keep, std::int32_t max_removals, double& min,
                                   double& max) const {
  // TrimmedMinMax would run a pass even at 100.
  if (keep >= 100) {
    MinMax(min, max);
    return;
  }
  std::vector<double> values;
  values.reserve(cells_.size());
  for (const Real6& cell : cells_) {
    const double v = Real6ToDouble(cell);
    if (v != EmptyValue) values.push_back(v);
  }
  TrimmedMinMax(std::move(values), keep, max_removals, min, max);
}

void TQoraSingleList::DrawHistogram(platform::TCanvas& canvas, const TRect& r, double lo, double hi,
                                    std::int32_t bins, TQoraDoubleList* output) const {
  std::vector<double> values;
  // Empty cells are not filtered out, so they are counted when lo..hi includes 1e10.
  for (const Real6& cell : cells_) values.push_back(Real6ToDouble(cell));
  const std::vector<std::int32_t> counts = HistogramOfValues(values, bins, lo, hi);
  DrawCountCurve(&canvas, r, counts, bins);
  if (output) {
    output->Clear();
    for (std::int32_t c : counts) output->Add(c);
  }
}

}  // namespace pendrel
