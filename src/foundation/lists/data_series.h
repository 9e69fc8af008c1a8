#pragma once
// A growable list of (X, Y) points for charts, in the manner of the typed
// lists: zero-based indexes, every bad index raises EListError before the
// series changes. Each point sits in a cell of its own, so the cell that
// GetPoint returns keeps its address while points are inserted elsewhere.
//
// AddPoint, AddXY, Clear and Delete are virtual and AddXY goes through
// AddPoint's slot, so a descendant that overrides AddPoint sees every point.
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/lists/list_error.h"

namespace pendrel {

struct TDataPoint {
  double X = 0;
  double Y = 0;
};

class TDataSeries {
 public:
  // Bytes of one cell: two doubles.
  static constexpr std::int32_t RecordSize = 16;

  TDataSeries() = default;
  TDataSeries(const TDataSeries&) = delete;
  TDataSeries& operator=(const TDataSeries&) = delete;
  virtual ~TDataSeries() = default;

  std::int32_t Count() const noexcept { return static_cast<std::int32_t>(cells_.size()); }
  // Copies the point at `index` into `point` and returns the stored cell.
  TDataPoint& GetPoint(std::int32_t index, TDataPoint& point);
  const TDataPoint& GetPoint(std::int32_t index, TDataPoint& point) const;
  // Valid indexes are 0..Count; Count appends.
  void InsertPoint(std::int32_t index, const TDataPoint& point);

  // InsertPoint at Count.
  virtual void AddPoint(const TDataPoint& point);
  // Builds the point and adds it through AddPoint.
  virtual void AddXY(double x, double y);
  virtual void Clear();
  // Later points move down by one.
  virtual void Delete(std::int32_t index);

 private:
  void CheckIndex(std::int32_t index) const;

  std::vector<std::unique_ptr<TDataPoint>> cells_;
};

}  // namespace pendrel
