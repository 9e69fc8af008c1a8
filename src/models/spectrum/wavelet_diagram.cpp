/*
 * Turns the series into an amplitude and an oscillation matrix, one Morlet row per period, and
 * derives the ridge and top points from them. Calculate drives the work: it drops the old result,
 * reserves memory, fills the rows in turn while tracking the value ranges, then searches the
 * finished matrices. Cells are addressed through items_, the row length, so it must match the
 * matrices. Calculated becomes true only at the end; a refusal or a break leaves it false.
 */
#include "models/spectrum/wavelet_diagram.h"

#include <algorithm>
#include <limits>
#include <new>

#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/number_text.h"
#include "platform/os.h"

namespace pendrel {

namespace {

std::uint64_t FreeMemoryForMatrices() {
  return platform::FreePhysicalMemory();
}

// A local maximum of b among its neighbours a and c.
bool IsTop(double a, double b, double c) {
  // The product is positive only when b lies strictly above or strictly below both neighbours; b >
  // a keeps the first case. A flat top such as 1, 2, 2 gives 0 and is not counted.
  return (b - a) * (b - c) > 0 && b > a;
}

void UpdateRange(const TQoraDoubleList& values, double& low, double& high) {
  for (double v : values.Items()) {
    if (IsMissing(v)) continue;
    low = std::min(low, v);
    high = std::max(high, v);
  }
}

}  // namespace

std::uint64_t (*TWaveletDiagram::MatrixMemoryLimit)() = FreeMemoryForMatrices;

double TWaveletDiagram::PeriodAtRow(double row) const {
  if (Rows < 2) return MinPeriod;
  // With 5 rows from 10 to 30, row 1.5 gives 10 + 1.5 * 20 / 4 = 17.5.
  return MinPeriod + row * (MaxPeriod - MinPeriod) / (Rows - 1);
}

double TWaveletDiagram::MomentAtItem(double item) const {
  if (items_ < 2) return T0;
  return T0 + item * (T1 - T0) / (items_ - 1);
}

void TWaveletDiagram::Invalidate() {
  Calculated = false;
  amplitude_.clear();
  // clear() alone keeps the capacity; asking for its release before Allocate reads the free memory
  // keeps the old matrices from counting against the new.
  amplitude_.shrink_to_fit();
  oscillation_.clear();
  oscillation_.shrink_to_fit();
  items_ = 0;
  Skeleton.Clear();
  CycleTops.Clear();
  TopCount.Clear();
}

bool TWaveletDiagram::Allocate(std::int32_t rows, std::string& message) {
  const std::int32_t count = Series.Count();
  const std::uint64_t cells = static_cast<std::uint64_t>(count) * static_cast<std::uint64_t>(rows);
  const std::uint64_t limit = MatrixMemoryLimit != nullptr ? MatrixMemoryLimit() : 0;
  // Dividing the maximum first keeps cells * kBytesPerCell from wrapping in the second test.
  const bool too_large = cells > std::numeric_limits<std::size_t>::max() / kBytesPerCell ||
                         (limit != 0 && cells * kBytesPerCell > limit);
  auto refuse = [&] {
    message = "The wavelet diagram of " + std::to_string(count) + " items and " +
              std::to_string(rows) + " rows needs " +
              FloatToAdaptive(false, static_cast<double>(cells) * kBytesPerCell / 1048576.0) +
              " MB of memory, more than can be had. Choose a lower 'Quality' or a shorter "
              "history.";
    return false;
  };
  if (too_large) return refuse();
  try {
    amplitude_.assign(static_cast<std::size_t>(cells), kMissing);
    oscillation_.assign(static_cast<std::size_t>(cells), kMissing);
  } catch (const std::bad_alloc&) {
    // When the second matrix fails, the first is already filled and must be released too.
    amplitude_ = {};
    oscillation_ = {};
    return refuse();
  }
  return true;
}

TWaveletOutcome TWaveletDiagram::Calculate(std::int32_t rows, const bool* break_flag,
                                           TSpectrumProgress* progress, std::string& message) {
  Invalidate();
  rows = std::max(rows, 1);
  if (!Allocate(rows, message)) return TWaveletOutcome::NoMemory;
  Rows = rows;
  // Invalidate zeroed this; Cell needs it as the row length before the first copy.
  items_ = Series.Count();
  AmpMin = 1e31;
  AmpMax = -1e31;
  OscMin = 1e31;
  OscMax = -1e31;
  TQoraDoubleList amplitudes;
  TQoraDoubleList phases;
  for (std::int32_t r = 0; r < rows; ++r) {
    if (progress != nullptr) {
      progress->ServeQueue();
      progress->Gauge(static_cast<std::int32_t>(std::int64_t{r} * 100 / rows));
    }
    // Degrees of the cycle per bar: a period of 20 bars gives 360 / 20 = 18.
    const double step = 360 * BarInterval / PeriodAtRow(r);
    double total = 0;
    Series.Morlet_Wavelet_Layer(false, &amplitudes, step, &phases, break_flag, total, {}, progress);
    UpdateRange(amplitudes, AmpMin, AmpMax);
    UpdateRange(phases, OscMin, OscMax);
    if (items_ > 0) {
      std::copy(amplitudes.Items().begin(), amplitudes.Items().end(),
                amplitude_.begin() + static_cast<std::ptrdiff_t>(Cell(0, r)));
      std::copy(phases.Items().begin(), phases.Items().end(),
                oscillation_.begin() + static_cast<std::ptrdiff_t>(Cell(0, r)));
    }
    if (break_flag != nullptr && *break_flag) return TWaveletOutcome::Broken;
  }
  AmpLevel = (AmpMin + AmpMax) / 2;
  OscLevel = (OscMin + OscMax) / 2;
  // The moments of fractional items need three items at least.
  if (items_ >= 3) {
    FindSkeleton();
    FindCycleTops();
  } else {
    TopCount.Refill(items_, 0);
  }
  Calculated = true;
  return TWaveletOutcome::Done;
}

void TWaveletDiagram::FindSkeleton() {
  Skeleton.Clear();
  for (std::int32_t i = 0; i < items_; ++i)
    for (std::int32_t r = 1; r + 1 < Rows; ++r) {
      const double a0 = Amplitude(i, r - 1);
      const double a1 = Amplitude(i, r);
      const double a2 = Amplitude(i, r + 1);
      if (!IsTop(a0, a1, a2)) continue;
      // Amplitudes 1, 3, 2 at rows 4, 5, 6 put the vertex near 5.17, so the ridge can lie between
      // rows.
      const double rho = ParabolaExtremum(r - 1, a0, r, a1, r + 1, a2);
      Skeleton.Add(MomentAtItem(i), PeriodAtRow(rho), 0);
    }
}

void TWaveletDiagram::FindCycleTops() {
  TopCount.Refill(items_, 0);
  CycleTops.Clear();
  for (std::int32_t r = 0; r < Rows; ++r)
    for (std::int32_t i = 1; i + 1 < items_; ++i) {
      const double o0 = Oscillation(i - 1, r);
      const double o1 = Oscillation(i, r);
      const double o2 = Oscillation(i + 1, r);
      if (!IsTop(o0, o1, o2)) continue;
      const double iota = ParabolaExtremum(i - 1, o0, i, o1, i + 1, o2);
      CycleTops.Add(MomentAtItem(iota), PeriodAtRow(r), 0);
      // The count goes to the whole item i, though the point itself sits at the fractional iota.
      TopCount.Put(i, TopCount.Get(i) + 1);
    }
}

}  // namespace pendrel
