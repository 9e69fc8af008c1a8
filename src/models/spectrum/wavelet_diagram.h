#pragma once
// The computation behind the 'Wavelet Diagram' window: a time-period map of
// cycle intensity. Row r of N stands for the period
// MinPeriod + r (MaxPeriod - MinPeriod) / (N - 1), linear in the period;
// item i for the moment T0 + i (T1 - T0) / (count - 1). Each row is one
// Morlet wavelet row of the series at that period (amplitude and phase
// oscillation per item). From the two matrices follow the ridge of maxima
// across periods (the skeleton) and the tops of each period's oscillation
// in time, with their number per item.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/lists/typed_lists.h"
#include "foundation/lists/xy_series_list.h"
#include "models/spectrum/qora_spectrum.h"

namespace pendrel {

enum class TWaveletOutcome {
  Done,
  Broken,    // the break flag stopped it after a row; not calculated
  NoMemory,  // the matrices could not be had; not calculated
};

class TWaveletDiagram {
 public:
  // 16 bytes a cell, the two matrices.
  static constexpr std::uint64_t kBytesPerCell = 2 * sizeof(double);

  // The series, one item per bar.
  TQoraSpectrum Series;
  // Moments (Julian centuries) of the first and the last item, the time of
  // one item and the period range (Julian centuries).
  double T0 = 0;
  double T1 = 0;
  double BarInterval = 0;
  double MinPeriod = 0;
  double MaxPeriod = 0;

  std::int32_t Rows = 0;
  // Points X = moment, Y = period.
  TQoraDoubleAndDoubleList Skeleton;
  TQoraDoubleAndDoubleList CycleTops;
  // Per item, the number of periods whose oscillation has a top there.
  TQoraDoubleList TopCount;
  double AmpMin = 1e31;
  double AmpMax = -1e31;
  double AmpLevel = 1e10;
  double OscMin = 1e31;
  double OscMax = -1e31;
  double OscLevel = 1e10;
  bool Calculated = false;

  std::int32_t Items() const { return items_; }
  // 1e10 where not computed.
  double Amplitude(std::int32_t item, std::int32_t row) const {
    return amplitude_[Cell(item, row)];
  }
  double Oscillation(std::int32_t item, std::int32_t row) const {
    return oscillation_[Cell(item, row)];
  }
  // The period of a (fractional) row and the moment of a (fractional) item.
  double PeriodAtRow(double row) const;
  double MomentAtItem(double item) const;

  // All `rows` rows, each after progress->ServeQueue() and with its gauge;
  // the rows poll *break_flag. Fails with a message naming items and rows
  // when the matrices cannot be had.
  TWaveletOutcome Calculate(std::int32_t rows, const bool* break_flag, TSpectrumProgress* progress,
                            std::string& message);
  // Drops the matrices and the points (after the series or the frame
  // changed).
  void Invalidate();

  // The memory the matrices may take, in bytes: the free physical memory
  // (no limit when it is unknown). Tests set a small one.
  static std::uint64_t (*MatrixMemoryLimit)();

 private:
  // Stored a period row after another, so that a row is filled and its
  // tops are found along contiguous items.
  std::size_t Cell(std::int32_t item, std::int32_t row) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(items_) +
           static_cast<std::size_t>(item);
  }
  bool Allocate(std::int32_t rows, std::string& message);
  void FindSkeleton();
  void FindCycleTops();

  std::int32_t items_ = 0;
  std::vector<double> amplitude_;
  std::vector<double> oscillation_;
};

}  // namespace pendrel
