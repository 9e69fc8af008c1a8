#pragma once
// Lists of integers, booleans and doubles that carry series between all parts
// of the system. Indexes are 32-bit and count from 0; every access outside the
// list raises EListError before anything changes.
//
// Add, Clear and Delete are virtual, and the operations built on them
// (CreateCopy, AssignValues, PushFront) call them through the virtual slot,
// so a descendant's overrides take part. A C++ destructor cannot reach a
// descendant's Clear: a descendant that overrides Clear calls it from its own
// destructor.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "foundation/lists/list_error.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/rect.h"

namespace pendrel {

namespace platform {
class TCanvas;
}

// The part the three lists share: one value per cell, in list order.
template <typename T>
class QoraListBase {
 public:
  QoraListBase() = default;
  QoraListBase(const QoraListBase&) = delete;
  QoraListBase& operator=(const QoraListBase&) = delete;
  virtual ~QoraListBase() = default;

  std::int32_t Count() const noexcept { return static_cast<std::int32_t>(items_.size()); }
  // Every item in order, for loops over long lists; valid until the list
  // changes its count.
  std::span<const T> Items() const noexcept { return items_; }
  T Get(std::int32_t index) const {
    CheckIndex(index);
    return items_[static_cast<std::size_t>(index)];
  }

  // Appends through Insert at Count.
  virtual void Add(T value) { Insert(Count(), value); }
  // Valid indexes are 0..Count; Count appends.
  void Insert(std::int32_t index, T value) {
    if (index < 0 || index > Count()) ThrowListIndexError(index);
    items_.insert(items_.begin() + index, value);
  }
  virtual void Clear() { items_.clear(); }
  // The list becomes `count` items of `value` (none for a count below 1) in
  // one step, for long lists where Clear and an Add per item would cost a
  // call each; a descendant's Add and Clear are not called.
  void Refill(std::int32_t count, T value) {
    items_.assign(static_cast<std::size_t>(std::max<std::int32_t>(count, 0)), value);
  }
  // Later items move down by one.
  virtual void Delete(std::int32_t index) {
    CheckIndex(index);
    items_.erase(items_.begin() + index);
  }

 protected:
  void CheckIndex(std::int32_t index) const {
    if (index < 0 || index >= Count()) ThrowListIndexError(index);
  }
  void PutValue(std::int32_t index, T value) {
    CheckIndex(index);
    items_[static_cast<std::size_t>(index)] = value;
  }
  // Add of every value of `source`, in order, through the virtual slot.
  void AddAllFrom(const QoraListBase& source) {
    const std::vector<T> values(source.items_.begin(), source.items_.end());
    for (T value : values) Add(value);
  }

  std::vector<T> items_;
};

class TQoraIntegerList : public QoraListBase<std::int32_t> {
 public:
  static constexpr std::int32_t CellSize = 4;

  TQoraIntegerList() = default;
  // A new list with the values of `source`, added one by one.
  static std::unique_ptr<TQoraIntegerList> CreateCopy(const TQoraIntegerList& source);

  void Put(std::int32_t index, std::int32_t value) { PutValue(index, value); }
  void Fill(std::int32_t value);
  // Sum in 32-bit arithmetic: it wraps on overflow; 0 for an empty list.
  std::int32_t Sum() const;
  // Index of the first item equal to `value`; -1 when none is.
  std::int32_t IndexOf(std::int32_t value) const;
  // True when some item lies within `tolerance` of `value`.
  bool HasNear(std::int32_t value, std::int32_t tolerance) const;
  std::int32_t CountOf(std::int32_t value) const;
  // The most frequent value other than `sentinel`, its count in `count`. Of
  // values with equal counts the one that occurs first wins. When every item
  // is the sentinel: the sentinel with count 0. An empty list returns the
  // sentinel and leaves `count` as it was.
  std::int32_t MostFrequent(std::int32_t& count, std::int32_t sentinel) const;
};

class TQoraBooleanList : public QoraListBase<bool> {
 public:
  static constexpr std::int32_t CellSize = 1;
};

class TQoraDoubleList : public QoraListBase<double> {
 public:
  static constexpr std::int32_t CellSize = 8;
  // An empty cell; stored and moved like any other number by these
  // operations, skipped by the statistics and drawings.
  static constexpr double EmptyValue = kMissing;

  TQoraDoubleList() = default;
  // A new list with the values of `source` (empty cells included).
  static std::unique_ptr<TQoraDoubleList> CreateCopy(const TQoraDoubleList& source);

  void Put(std::int32_t index, double value) { PutValue(index, value); }
  void Fill(double value);
  // Clear, then Add of every value of `source`. Assigning a list to itself
  // leaves it as it is.
  void AssignValues(const TQoraDoubleList& source);
  // The list becomes these values (empty cells included) in one step; a
  // descendant's Add and Clear are not called.
  void AssignValues(std::span<const double> values) { items_.assign(values.begin(), values.end()); }
  // The list takes `values` as its items and hands its own items back in
  // them, in one step without a copy; a descendant's Add and Clear are not
  // called.
  void SwapValues(std::vector<double>& values) noexcept { items_.swap(values); }
  // Puts `value` at index 0; when the list then holds more than `max_count`
  // items the last one is deleted (one per call). Newest values come first.
  void PushFront(std::int32_t max_count, double value);
  // Stable sort: -1 ascending, +1 descending, any other value leaves the
  // order. Empty cells sort as the number 1e10: last ascending, first
  // descending.
  void Sort(std::int8_t direction);

  // Statistics. A value is empty when it equals 1e10 exactly; results of
  // 1e10 mean "no result". Extremes start from +1e300 (minimum) and -1e300
  // (maximum) and keep them when nothing is found.

  // Extremes of the non-empty values.
  void MinMax(double& min, double& max) const;
  // Extremes of the values other than `excluded` (1e10 counts unless it is
  // the excluded value).
  void MinMaxExcept(double& min, double& max, double excluded) const;
  // Extremes of first..last (each clamped to the list), skipping `excluded`.
  void MinMaxInRange(double& min, double& max, double excluded, std::int32_t first,
                     std::int32_t last) const;
  // Extremes after removing outliers: passes that blank the smallest and the
  // largest value until (100 - keep) per cent of Count, or `max_removals`,
  // cells are recorded. keep = 100 is plain MinMax.
  void MinMaxTrimmed(std::uint8_t keep, std::int32_t max_removals, double& min, double& max) const;
  // 100 positives / (positives + negatives) over the non-empty values (zeros
  // count in neither); 1e10 when there are none.
  double PercentPositive(std::int32_t& positives, std::int32_t& negatives) const;
  double Average() const;
  double AverageAbs() const;
  // Mean of the non-empty values of first..last (not clamped: a bad index
  // raises EListError); 1e10 when last < first or last = 0.
  double AverageRange(std::int32_t first, std::int32_t last) const;
  // Mean of the smallest trunc((n - 1)(100 - trim) / 100) + 1 absolute values.
  double TrimmedMeanAbs(std::uint8_t trim) const;
  // Divisor n (mode 0) or n - 1 (mode 1); 0 for fewer than two values or
  // another mode.
  double StdDev(std::uint8_t mode) const;
  // Both 0 unless more than two values that are not all equal.
  void SkewnessKurtosis(long double& skewness, long double& kurtosis, std::uint8_t mode) const;
  // Least-squares line value = slope * index + intercept through the
  // non-empty values; false (outs untouched) for fewer than two values.
  bool LinearTrend(double& slope, double& intercept) const;
  // Range of the cumulative deviations from the mean over the standard
  // deviation (Hurst's R/S).
  double RescaledRange() const;
  // The same of values that are not in a list (the empty ones skipped).
  static double RescaledRangeOf(std::span<const double> values);
  // Root mean square distance of the running sum from its trend line.
  double CumulativeDeviation() const;
  // Sum of |v - previous non-empty v|; 1e10 when the values are constant.
  double SumAbsChanges() const;
  // Sum of p ln p over the normalised values (mode 1: their absolute
  // values); 0 or negative, 1e10 when the values are constant.
  double Entropy(std::uint8_t mode) const;
  // Maximal runs of values that are neither empty nor 0.
  std::int32_t CountNonZeroRuns() const;
  // Sum of the signed shortest arcs between consecutive non-empty angles.
  double TotalAngularMotion() const;
  // Replaces an angle series by its continuous running sum, starting at 0
  // (mode 0) or at the first angle (mode 1); empty cells stay empty.
  void UnwrapAngles(std::uint8_t mode);
  // One-step autoregressive forecast of order 1..400 fitted to the last 2N
  // values; 1e10 for another order, too few or empty values, or a singular
  // system.
  double PredictNextAR(std::int32_t order) const;
  // Mean of (v[i] - m)(v[i + lag] - m) over the pairs of non-empty values,
  // m = 0 (mode 0) or Average (mode 1); 0 when there is no pair.
  double Autocovariance(std::int32_t lag, std::uint8_t mode) const;
  // The value at `index` is the lowest since `start` and a later rise of
  // `threshold` comes before any lower value.
  bool IsTroughAt(std::int32_t start, std::int32_t index, double threshold) const;
  bool IsPeakAt(std::int32_t start, std::int32_t index, double threshold) const;
  // First index >= start that is a trough; -1 when none is.
  std::int32_t FindTroughFrom(std::int32_t start, double threshold) const;
  // Fills `marks` with one entry per item: -1 at the confirmed troughs, +1 at
  // the confirmed peaks between them (from the first trough after `start`
  // up to `end`), 0 elsewhere.
  void MarkTurningPoints(std::int32_t start, std::int32_t end, double threshold,
                         TQoraIntegerList& marks) const;
  // In place: method 0 trailing mean, 1 exponential, 2 centred weights
  // 1 / (distance + 1), 3 `period` rounds of a three-point mean. Period 0 or
  // another method changes nothing.
  void Smooth(std::int32_t period, std::int32_t method);
  // Multiplies each value by -1 when at least `threshold` of the `window`
  // values before it are negative.
  void FlipAfterNegatives(std::int32_t window, std::int32_t threshold);
  // The window 1..max_window and threshold 1..window whose flip leaves the
  // most positive values; earlier pairs win ties. Outs untouched for
  // max_window < 1.
  void BestFlipRule(std::int32_t max_window, std::int32_t& window, std::int32_t& threshold) const;

  // Drawing into a rectangle with the canvas's pen: x maps an index onto
  // r.Left..r.Right, y a value onto r.Bottom..r.Top. A segment joins two
  // neighbouring non-empty values; a curve draws nothing unless its scale's
  // maximum exceeds its minimum. Indexes first and last are not clamped (a
  // bad one raises EListError).
  void DrawCurve(platform::TCanvas& canvas, const TRect& r) const;
  void DrawCurveInScale(platform::TCanvas& canvas, const TRect& r, double min, double max) const;
  void DrawCurveRange(platform::TCanvas& canvas, const TRect& r, std::int32_t first,
                      std::int32_t last) const;
  void DrawCurveRangeInScale(platform::TCanvas& canvas, const TRect& r, std::int32_t first,
                             std::int32_t last, double min, double max) const;
  // Item i at the moment times[i], x linear in time from t1 at r.Left to
  // t2 at r.Right: a segment joins two neighbouring items whose values and
  // moments are present, one of them at least inside t1..t2, whose moments
  // lie less than `max_gap` apart (a gap in the history breaks the line).
  // The scale runs over the present values inside t1..t2; nothing is drawn
  // when that range is empty.
  void DrawCurveByTime(platform::TCanvas& canvas, const TRect& r, double t1, double t2,
                       const TQoraDoubleList& times, double max_gap) const;
  // One polyline through the values of first..last that are neither empty
  // nor `excluded`, bridging the others.
  void DrawCurveRangeExcept(platform::TCanvas& canvas, const TRect& r, std::int32_t first,
                            std::int32_t last, double excluded) const;
  // Each segment in the positive or the negative colour by the sign of its
  // ends (the larger end decides a mixed segment; zero is positive).
  void DrawSignedCurveAuto(platform::TCanvas& canvas, const TRect& r, std::uint32_t negative,
                           std::uint32_t positive) const;
  void DrawSignedCurve(platform::TCanvas& canvas, const TRect& r, std::uint32_t negative,
                       std::uint32_t positive, double min, double max, std::int32_t first,
                       std::int32_t last) const;
  // A strip of cells shaded from `base` at 0 toward the positive or the
  // negative colour at the list's extremes.
  void DrawColorBand(platform::TCanvas& canvas, const TRect& r, std::uint32_t negative,
                     std::uint32_t positive, std::int32_t first, std::int32_t last,
                     std::uint32_t base) const;
  void DrawColorBandAll(platform::TCanvas& canvas, const TRect& r, std::uint32_t negative,
                        std::uint32_t positive, std::uint32_t base) const;
  // The same with item i at x_list[i] on x_min..x_max.
  void DrawColorBandXY(platform::TCanvas& canvas, const TRect& r, std::uint32_t negative,
                       std::uint32_t positive, std::int32_t first, std::int32_t last, double x_min,
                       double x_max, const TQoraDoubleList& x_list, std::uint32_t base) const;
  // Gradient columns of 27 steps from the base line.
  void DrawBars(platform::TCanvas& canvas, const TRect& r, std::int32_t first, std::int32_t last,
                std::uint32_t positive, std::uint32_t negative, std::uint32_t base) const;
  // The values against the guide list's values as x positions on
  // level_a..level_b; steps of the guide of max_jump or more are not drawn.
  void DrawAgainstList(platform::TCanvas& canvas, const TRect& r, double level_a, double level_b,
                       const TQoraDoubleList& guide, double max_jump) const;
  // Histogram of the values of every item in [low, high] in `bins`
  // bins; `output`, when given, receives bins + 1 counts (the last 0).
  void DrawHistogram(platform::TCanvas& canvas, const TRect& r, std::int32_t bins, double low,
                     double high, TQoraDoubleList* output) const;
  // Counts (mode 0) or centre-weighted counts (mode 1) of windows of
  // (high - low) / windows sliding in windows * steps positions.
  void DrawSlidingDensity(platform::TCanvas* canvas, const TRect& r, std::int32_t windows,
                          std::int32_t steps, double low, double high, std::uint8_t mode,
                          TQoraDoubleList* output) const;
  // The `bins` counts of DrawHistogram, or their running totals.
  void HistogramCounts(std::int32_t bins, TQoraDoubleList& output, double low, double high) const;
  void CumulativeHistogramCounts(std::int32_t bins, TQoraDoubleList& output, double low,
                                 double high) const;
  // Non-empty values between the bounds (both included, either order).
  std::int32_t CountInRange(double a, double b) const;
  // The same weighted from 1 at the centre down to 0.5 at the bounds.
  double WeightedCountInRange(double a, double b) const;

 private:
  // Segments i..i+1 for i in first..last-1 on the y scale min..max, x over
  // first..last; with colours given, each in the colour of its sign.
  void DrawSegments(platform::TCanvas& canvas, const TRect& r, std::int32_t first,
                    std::int32_t last, double min, double max, const std::uint32_t* negative,
                    const std::uint32_t* positive) const;
  void PaintColorBand(platform::TCanvas& canvas, const TRect& r, std::uint32_t negative,
                      std::uint32_t positive, std::int32_t first, std::int32_t last,
                      std::uint32_t base, const TQoraDoubleList* x_list, double x_min,
                      double x_max) const;
};

// Shared by the double and the compact real lists: the extremes left after
// the trimming passes of MinMaxTrimmed over `values` (a working copy).
void TrimmedMinMax(std::vector<double> values, std::uint8_t keep, std::int32_t max_removals,
                   double& min, double& max);
// The same over values that the caller no longer needs in their order: they
// are reordered in place, with no copy of them made.
void TrimmedMinMaxInPlace(std::span<double> values, std::uint8_t keep, std::int32_t max_removals,
                          double& min, double& max);

}  // namespace pendrel
