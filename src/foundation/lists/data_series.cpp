#include "foundation/lists/data_series.h"

static_assert(sizeof(pendrel::TDataPoint) == pendrel::TDataSeries::RecordSize);

namespace pendrel {

void TDataSeries::CheckIndex(std::int32_t index) const {
  if (index < 0 || index >= Count()) ThrowListIndexError(index);
}

TDataPoint& TDataSeries::GetPoint(std::int32_t index, TDataPoint& point) {
  CheckIndex(index);
  TDataPoint& cell = *cells_[static_cast<std::size_t>(index)];
  point = cell;
  return cell;
}

const TDataPoint& TDataSeries::GetPoint(std::int32_t index, TDataPoint& point) const {
  return const_cast<TDataSeries*>(this)->GetPoint(index, point);
}

void TDataSeries::InsertPoint(std::int32_t index, const TDataPoint& point) {
  if (index < 0 || index > Count()) ThrowListIndexError(index);
  cells_.insert(cells_.begin() + index, std::make_unique<TDataPoint>(point));
}

void TDataSeries::AddPoint(const TDataPoint& point) {
  InsertPoint(Count(), point);
}

void TDataSeries::AddXY(double x, double y) {
  AddPoint(TDataPoint{x, y});
}

void TDataSeries::Clear() {
  cells_.clear();
}

void TDataSeries::Delete(std::int32_t index) {
  CheckIndex(index);
  cells_.erase(cells_.begin() + index);
}

}  // namespace pendrel
