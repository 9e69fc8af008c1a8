#pragma once
// Series of values over an integer index range (positions per bar or per
// day, model outputs), kept as 6-byte reals (foundation/math/real6.h), and
// sets of such rows over one range. 1e10 marks a missing value. Drawing a
// series is in astro_kernel/ui/series_drawing.h.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "foundation/chart/object_set.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/real6.h"

namespace pendrel {

// An event that a finder of TDArray appends to its caller's list.
struct TSeriesEvent {
  // 0 crossing of a level (or zero), 1 minimum, 2 maximum, 3 data begin,
  // 4 data end.
  std::uint8_t Kind = 0;
  double Position = 0;  // fractional index
  double Value = 0;     // the angle at a turn of the angular turning-point search
  double Level = 0;
  std::uint8_t Direction = 0;  // level crossings: 1 rising through, 255 falling
};
using SeriesEventList = std::vector<TSeriesEvent>;

class TDArray {
 public:
  // Zeros over first..last, with minimum 0 and maximum 1.
  TDArray(std::int32_t first, std::int32_t last);

  std::int32_t First() const { return first_; }
  std::int32_t Last() const { return last_; }

  // Indexes outside first..last are not stored (a read gives 1e10); a value
  // no 6-byte real can hold is stored as 1e10.
  // Inline: series are written and read a bar at a time in long loops.
  void SetValue(std::int32_t index, double value) {
    if (index < first_ || index > last_) return;
    values_[static_cast<std::size_t>(index - first_)] = DoubleToReal6OrMissing(value);
  }
  double GetValue(std::int32_t index) const {
    if (index < first_ || index > last_) return kMissing;
    return At(index);
  }
  // SetValue of values[0], values[1], ... at from, from + 1, ...; those
  // outside first..last are not stored.
  void SetValues(std::int32_t from, std::span<const double> values);
  void Fill(double value);
  // Some element of from..to (held to first..last) is neither 1e10 nor 0.
  bool HasData(std::int32_t from, std::int32_t to) const;

  // Least and greatest present element into Minimum and Maximum; 1e38 and
  // -1e38 when none is present.
  void FindMinMax();
  void FindMinMaxIn(std::int32_t from, std::int32_t to);
  // The range after dropping the most extreme elements, a lowest and a
  // highest per round, until (100 - keep percent) % of them or
  // `most_dropped` are dropped.
  void FindTrimmedMinMax(std::uint8_t keep_percent, std::int32_t most_dropped, double& maximum,
                         double& minimum) const;

  // In place. Method 0 simple moving average over `period` elements, 1
  // exponential, 2 centred mean weighted 1 / (distance + 1) over +-period,
  // 3 `period` passes of the three-point mean; period 0 does nothing.
  void Smooth(std::int32_t period, std::int32_t method);
  // Angles into a continuous curve: each element is its predecessor plus the
  // shorter arc between them.
  void Unwrap();

  void FindZeroCrossings(SeriesEventList& list) const;
  void FindDataEdges(SeriesEventList& list) const;
  // Levels of 1e10 are skipped. Angular: values and levels compared around
  // the circle, a crossing on the shorter arc between neighbours.
  void FindLevelCrossings(SeriesEventList& list, bool angular,
                          std::span<const double> levels) const;
  // Local minima and maxima of three neighbours (of their absolute values
  // with `absolute`); a flat triple (three equal values, or no arc at all
  // in angular mode) has no vertex and gives no turn.
  void FindTurningPoints(SeriesEventList& list, bool angular, bool absolute) const;

  double Minimum = 0;
  double Maximum = 1;

 private:
  double At(std::int32_t index) const {
    return Real6ToDouble(values_[static_cast<std::size_t>(index - first_)]);
  }
  void Put(std::int32_t index, double value);

  std::int32_t first_;
  std::int32_t last_;
  std::vector<Real6> values_;
};

// Up to 256 rows (numbers 0..255) over one index range; rows are absent
// unless made by Init or InitRows.
class T2DArray {
 public:
  T2DArray() = default;

  // Every row from first_row to last_row, filled with 1e10.
  void Init(std::uint8_t first_row, std::uint8_t last_row, std::int32_t first_index,
            std::int32_t last_index);
  // Only the rows whose number is in the set.
  void InitRows(std::uint8_t first_row, std::uint8_t last_row, std::int32_t first_index,
                std::int32_t last_index, const ObjectSet& rows);
  void Clear();

  // Absent rows are not written and read as 1e10.
  void SetValue(int row, std::int32_t index, double value);
  double GetValue(int row, std::int32_t index) const;
  void Fill(double value);
  void UnwrapAll();
  void FindMinMax();
  // The row, null when absent (any number outside the rows made).
  TDArray* Row(int row);
  const TDArray* Row(int row) const;

  int FirstRow() const { return first_row_; }
  int LastRow() const { return last_row_; }
  std::int32_t FirstIndex() const { return first_index_; }
  std::int32_t LastIndex() const { return last_index_; }
  const ObjectSet& RowSet() const { return row_set_; }

  double Minimum = 0;
  double Maximum = 0;

 private:
  int first_row_ = 1;
  int last_row_ = 0;
  std::int32_t first_index_ = 0;
  std::int32_t last_index_ = 0;
  ObjectSet row_set_;
  std::vector<std::unique_ptr<TDArray>> rows_;  // first_row_ .. last_row_
};

}  // namespace pendrel
