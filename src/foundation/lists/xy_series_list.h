#pragma once
// Pairs of doubles (X, Y) with a tag: an XY series (a sampled curve, a
// forecast against an actual series, a cloud of points to fit) or a list of
// intervals [X, Y] on one axis that are merged, searched and painted as
// bands. 1e10 marks an empty value; each operation says whether it skips it.
// A pair is valid when neither X nor Y is empty.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "foundation/chart/object_set.h"
#include "foundation/lists/list_error.h"
#include "foundation/lists/stable_items.h"
#include "foundation/math/rect.h"

namespace pendrel {

namespace platform {
class TCanvas;
}
class TQoraDoubleList;
class TQoraSingleList;

struct TDoubleAndDouble {
  double X = 0;
  double Y = 0;
  std::int32_t Tag = 0;  // DrawPoints: the point's colour, -1 hides it
};

// TQoraDoubleAndDoubleList::Correlation of the pairs (x[i], y[i]) in which
// neither value is empty, for columns kept apart (without a pair list);
// the longer column's extra values are not read.
double ColumnCorrelation(std::uint8_t kind, std::span<const double> x, std::span<const double> y);
// The same for columns known to hold no empty value, read in place: no
// copy is made, so a caller correlating many column pairs allocates
// nothing for the Pearson kinds (0 and 1).
double ValidColumnCorrelation(std::uint8_t kind, std::span<const double> x,
                              std::span<const double> y);
// The Pearson correlation (kind 0) of columns known to hold no empty value,
// from one pass of sums about the first pair: for a caller that correlates
// very many short columns. It agrees with kind 0 to rounding (some 1e-14
// for price-like columns); 1e10 for fewer than 3 pairs or a constant column.
double ValidColumnPearson(std::span<const double> x, std::span<const double> y);
// The same of many x columns against one fixed y column, whose deviations
// from its mean are taken once: a call reads one column, in one pass. A
// column of another length than y's has no value.
class TPearsonAgainst {
 public:
  explicit TPearsonAgainst(std::span<const double> y);
  double operator()(std::span<const double> x) const;

 private:
  std::vector<double> deviations_;
  double sum_ = 0;       // of the deviations (0 but for rounding)
  double squares_ = 0;   // of the deviations
  double variance_ = 0;  // n times y's variance
};
// TQoraDoubleAndDoubleList::ConcordancePercent of such columns.
double ValidColumnConcordancePercent(std::span<const double> x, std::span<const double> y);
// TQoraDoubleAndDoubleList::FitStatistic in the same way (x the reference).
double ColumnFitStatistic(std::uint8_t kind, std::span<const double> x, std::span<const double> y);

class TQoraDoubleAndDoubleList {
 public:
  TQoraDoubleAndDoubleList() = default;
  TQoraDoubleAndDoubleList(const TQoraDoubleAndDoubleList&) = delete;
  TQoraDoubleAndDoubleList& operator=(const TQoraDoubleAndDoubleList&) = delete;
  virtual ~TQoraDoubleAndDoubleList() = default;

  static std::unique_ptr<TQoraDoubleAndDoubleList> CreateCopy(
      const TQoraDoubleAndDoubleList& source);

  std::int32_t Count() const noexcept { return static_cast<std::int32_t>(items_.size()); }
  TDoubleAndDouble& Get(std::int32_t index);
  const TDoubleAndDouble& Get(std::int32_t index) const;
  // Inline: the long lists of pairs are filled one pair at a time.
  void Add(double x, double y, std::int32_t tag) { items_.Emplace(x, y, tag); }
  void Delete(std::int32_t index);
  void Clear() { items_.Clear(); }
  std::int32_t CountValid() const;
  // Stable: -1 ascending X, +1 descending, other values leave the order.
  void SortByX(std::int8_t direction);

  // Extremes over all pairs, empty markers included; +1e26 / -1e26 for an
  // empty list.
  void MinMaxXY(double& min_x, double& max_x, double& min_y, double& max_y) const;
  void MinMaxXYValid(double& min_x, double& max_x, double& min_y, double& max_y) const;
  void MinMaxAll(double& low, double& high) const;
  // Per cent of neighbouring steps in which X and Y move the same way; 1e10
  // when no step moves both.
  double ConcordancePercent() const;
  // Over the valid pairs: 0 Pearson, 1 covariance, 4 mean distance of the
  // normalised columns, 5 mean distance of the relative paths, 10 whether the
  // two columns moved the same way from first to last (+1 / -1). 1e10 when
  // it cannot be computed.
  double Correlation(std::uint8_t kind) const;
  // X is the reference and Y the estimate: 0 Pearson, 2 its square, 1 sum of
  // squared errors over sum of X^2, 7 mean absolute per cent error, 71 that
  // of the last valid pair alone, 10/11/12 agreement of the columns' places
  // against their first, last or mean value, 13 agreement of their trends.
  double FitStatistic(std::uint8_t kind) const;
  // Running Pearson correlation over windows of `base_window` and
  // base_window div m for the m in `divisors`, around the pairs first..last
  // taken every `step`, averaged per pair into `result` (one value per
  // pair, 1e10 where no window counted). A step below 1 gives 1e10 for
  // every pair.
  void LocalCorrelation(std::int32_t first, std::int32_t last, std::int32_t base_window,
                        const ObjectSet& divisors, std::int32_t step,
                        TQoraDoubleList& result) const;
  void LocalCorrelation(std::int32_t first, std::int32_t last, std::int32_t base_window,
                        const ObjectSet& divisors, std::int32_t step,
                        TQoraSingleList& result) const;
  // The predictable zones of a model whose pairs are (model value, target),
  // one per time index: the local correlation above over the pairs from
  // `lbc_index` to `last_bar_index`, every `resolution`-th of them, with the
  // window and each window div k (k in `divisors`) longer than 5 bars, into
  // one value per pair (1e10 where none, and everywhere when the range
  // holds no pair).
  void PredictableZones(std::int32_t lbc_index, std::int32_t last_bar_index, std::int32_t window,
                        const ObjectSet& divisors, std::int32_t resolution,
                        TQoraDoubleList& zones) const;
  // Linear interpolation between the pairs that bracket x (the pairs taken
  // as sorted by X); 1e10 when none do.
  double InterpolateY(double x) const;
  // Y(i+1) - Y(i) of the bracketing pairs; 1e10 when none do.
  double StepYAt(double x) const;
  // Least squares Y = slope X + intercept over the pairs with Y not empty;
  // false (outs untouched) when it cannot be solved.
  bool LinearRegression(double& slope, double& intercept) const;
  // Least squares Y = a X^2 + b X + c over the valid pairs.
  bool PolynomialFit(double& a, double& b, double& c) const;

  // Intervals. Widens the first pair that holds one end of [a, b] (either
  // order); appends the interval when none does.
  void AddInterval(double a, double b);
  // First pair whose interval holds `value` (ends included); -1 when none.
  std::int32_t IndexOfX(double value) const;
  // About n points spread over the intervals in proportion to their share of
  // a logarithmic scale, log-spaced inside each, added to `target`.
  void SpreadLogPoints(std::int32_t n, TQoraDoubleList& target) const;
  // Paints the intervals seen in from..to as bands of the brush colour over
  // the full height of r.
  void DrawIntervals(platform::TCanvas& canvas, const TRect& r, double from, double to) const;
  void DrawIntervalsLog(platform::TCanvas& canvas, const TRect& r, double from, double to) const;

  // Drawing: x over r.Left..r.Right, y over r.Bottom..r.Top.
  void DrawXY(platform::TCanvas& canvas, const TRect& r, double x_from, double x_to) const;
  void DrawXYGradient(platform::TCanvas& canvas, const TRect& r, double x_from, double x_to,
                      std::uint32_t color_from, std::uint32_t color_to) const;
  void DrawXYInBox(platform::TCanvas& canvas, const TRect& r, double x_from, double x_to,
                   double y_from, double y_to) const;
  // Colour -1: each point in its Tag.
  void DrawPoints(platform::TCanvas& canvas, const TRect& r, double x_from, double x_to,
                  double y_from, double y_to, std::int32_t radius, std::int32_t color) const;

 private:
  void CheckIndex(std::int32_t index) const {
    if (index < 0 || index >= Count()) ThrowListIndexError(index);
  }
  void ValidColumns(std::vector<double>& a, std::vector<double>& b) const;
  std::vector<double> LocalCorrelationValues(std::int32_t first, std::int32_t last,
                                             std::int32_t base_window, const ObjectSet& divisors,
                                             std::int32_t step) const;
  std::int32_t BracketingPair(double x) const;
  void DrawPolyline(platform::TCanvas& canvas, const TRect& r, double x_from, double x_to, bool box,
                    double y_from, double y_to, const std::uint32_t* color_from,
                    const std::uint32_t* color_to) const;

  // At fixed addresses in a few growing blocks: a long list of points costs
  // about log2(n) allocations, not one per point.
  TStableItems<TDoubleAndDouble> items_;
};

// The common range of several lists over first..last (first = -1: each whole
// list), empty markers skipped; a list counts only when its maximum exceeds
// its minimum. low and high stay +1e23 / -1e23 when none counts. One routine
// serves a pointer list and an array of lists alike.
void MinMaxOfLists(std::span<const TQoraDoubleList* const> lists, std::int32_t first,
                   std::int32_t last, double& low, double& high);
// The same, then widened by bottom_pct and top_pct per cent of its height.
void MinMaxOfListsWithMargins(std::span<const TQoraDoubleList* const> lists, std::int32_t first,
                              std::int32_t last, double& low, double& high, double top_pct,
                              double bottom_pct);

}  // namespace pendrel
