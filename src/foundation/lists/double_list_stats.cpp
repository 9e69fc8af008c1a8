// Statistics of TQoraDoubleList.
#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "foundation/lists/ar_forecast.h"
#include "foundation/lists/pair_lists.h"
#include "foundation/lists/typed_lists.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/linear_solver.h"

namespace pendrel {
namespace {

constexpr double kEmpty = TQoraDoubleList::EmptyValue;
constexpr double kHuge = 1e300;

bool Empty(double v) {
  return v == kEmpty;
}

// A quotient that is no number (0 / 0, overflow) is no result.
double Guarded(double q, double fallback) {
  return std::isfinite(q) ? q : fallback;
}

// The least-squares line value = slope * index + intercept through
// value(0), value(1), ... value(count - 1), asked in that order, the empty
// ones skipped; false (outs untouched) for fewer than two or a failed fit.
template <class Value>
bool TrendOf(std::int32_t count, Value value, double& slope, double& intercept) {
  double sii = 0, si = 0, siv = 0, sv = 0;
  std::int32_t n = 0;
  for (std::int32_t i = 0; i < count; ++i) {
    const double v = value(i);
    if (Empty(v)) continue;
    sii += static_cast<double>(i) * i;
    si += i;
    siv += i * v;
    sv += v;
    ++n;
  }
  const double d = sii * n - si * si;
  if (d == 0) return false;
  const double k = (siv * n - si * sv) / d;
  const double b = (sii * sv - si * siv) / d;
  if (!std::isfinite(k) || !std::isfinite(b)) return false;
  slope = k;
  intercept = b;
  return true;
}

// The mean of the non-empty values; empty when there are none.
double MeanOf(std::span<const double> values) {
  double sum = 0;
  std::int32_t n = 0;
  for (double v : values)
    if (!Empty(v)) {
      sum += v;
      ++n;
    }
  return n == 0 ? kEmpty : Guarded(sum / n, kEmpty);
}

}  // namespace

namespace {

// The values of ranks k1 <= k2 (from 0) of `values`, which may be
// reordered. A long list is first counted into bins over its range, so that
// only the values of the two bins that hold those ranks are selected among:
// three passes over the values instead of the partitions of two selections
// over all of them.
void OrderStatistics(std::span<double> values, std::int64_t k1, std::int64_t k2, double& v1,
                     double& v2) {
  constexpr std::size_t kBins = 4096;
  constexpr std::size_t kLongList = 1 << 16;
  const auto select = [&values, k1, k2, &v1, &v2] {
    const auto at1 = values.begin() + k1, at2 = values.begin() + k2;
    std::nth_element(values.begin(), at1, values.end());
    v1 = *at1;
    // Everything from at1 on is at least v1: the second rank lies there.
    std::nth_element(at1, at2, values.end());
    v2 = *at2;
  };
  if (values.size() < kLongList) return select();
  const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
  const double low = *lowest, high = *highest;
  const double scale = kBins / (high - low);
  // Every value equal, or a range too narrow (or too wide) to be cut into
  // bins: the plain selection.
  if (!(scale > 0) || !std::isfinite(scale) || !std::isfinite(high - low)) return select();
  const auto bin_of = [low, scale](double v) {
    return std::min(kBins - 1, static_cast<std::size_t>((v - low) * scale));
  };
  std::vector<std::int64_t> counts(kBins, 0);
  for (double v : values) ++counts[bin_of(v)];
  const auto bin_holding = [&counts](std::int64_t k, std::int64_t& before) {
    std::size_t bin = 0;
    before = 0;
    while (before + counts[bin] <= k) before += counts[bin++];
    return bin;
  };
  std::int64_t before1 = 0, before2 = 0;
  const std::size_t bin1 = bin_holding(k1, before1), bin2 = bin_holding(k2, before2);
  // The two bins' values gathered, then the selection among each.
  std::vector<double> in1, in2;
  in1.reserve(static_cast<std::size_t>(counts[bin1]));
  if (bin2 != bin1) in2.reserve(static_cast<std::size_t>(counts[bin2]));
  for (double v : values) {
    const std::size_t b = bin_of(v);
    if (b == bin1)
      in1.push_back(v);
    else if (b == bin2)
      in2.push_back(v);
  }
  std::vector<double>& second = bin2 == bin1 ? in1 : in2;
  const auto at1 = in1.begin() + (k1 - before1);
  std::nth_element(in1.begin(), at1, in1.end());
  v1 = *at1;
  const auto at2 = second.begin() + (k2 - before2);
  std::nth_element(bin2 == bin1 ? at1 : second.begin(), at2, second.end());
  v2 = *at2;
}

}  // namespace

void TrimmedMinMax(std::vector<double> values, std::uint8_t keep, std::int32_t max_removals,
                   double& min, double& max) {
  TrimmedMinMaxInPlace(values, keep, max_removals, min, max);
}

void TrimmedMinMaxInPlace(std::span<double> cells, std::uint8_t keep, std::int32_t max_removals,
                          double& min, double& max) {
  // Each pass of the rule removes the least and the greatest value left
  // (one cell when all the values left are equal) and records two removals,
  // until the count recorded reaches the target share or the most removals
  // (one pass at least), or no value is left. In sorted order s: while the
  // ends differ a pass takes one from each end, so after p such passes the
  // extremes are s[p] and s[m - 1 - p]; once the ends are equal every value
  // left is, and a pass takes one. A selection finds the two order
  // statistics without a pass over the list per removal.
  const auto count = static_cast<double>(cells.size());
  const double target = std::nearbyint((100.0 - keep) * count / 100.0);
  const auto values_end = std::partition(cells.begin(), cells.end(),
                                         [](double v) { return !Empty(v) && !std::isnan(v); });
  const std::span<double> values(cells.begin(), values_end);
  const auto m = static_cast<std::int64_t>(values.size());
  const double limit = std::min(target, static_cast<double>(max_removals));
  const auto passes =
      static_cast<std::int64_t>(std::clamp(std::ceil(limit / 2), 1.0, static_cast<double>(m + 1)));
  min = kHuge;
  max = -kHuge;
  if (m == 0) return;
  if (m >= 2 * passes + 1) {
    // An early equality of the ends would leave s[p] = s[m - 1 - p] as well.
    OrderStatistics(values, passes, m - 1 - passes, min, max);
    return;
  }
  // The passes reach the middle: what is left is the run of equal values
  // they end on, if any of it is.
  std::sort(values.begin(), values.end());
  std::int64_t j = 0;
  while (j < m - 1 - j &&
         values[static_cast<std::size_t>(j)] != values[static_cast<std::size_t>(m - 1 - j)])
    ++j;
  if (j > m - 1 - j || m - j - passes <= 0) return;
  min = max = values[static_cast<std::size_t>(j)];
}

void TQoraDoubleList::MinMax(double& min, double& max) const {
  min = kHuge;
  max = -kHuge;
  for (double v : items_) {
    if (Empty(v)) continue;
    if (v < min) min = v;
    if (v > max) max = v;
  }
}

void TQoraDoubleList::MinMaxExcept(double& min, double& max, double excluded) const {
  min = kHuge;
  max = -kHuge;
  for (double v : items_) {
    if (v == excluded) continue;
    if (v < min) min = v;
    if (v > max) max = v;
  }
}

void TQoraDoubleList::MinMaxInRange(double& min, double& max, double excluded, std::int32_t first,
                                    std::int32_t last) const {
  min = kHuge;
  max = -kHuge;
  if (items_.empty()) return;
  first = std::clamp(first, 0, Count() - 1);
  last = std::clamp(last, 0, Count() - 1);
  for (std::int32_t i = first; i <= last; ++i) {
    const double v = items_[static_cast<std::size_t>(i)];
    if (v == excluded) continue;
    if (v < min) min = v;
    if (v > max) max = v;
  }
}

void TQoraDoubleList::MinMaxTrimmed(std::uint8_t keep, std::int32_t max_removals, double& min,
                                    double& max) const {
  if (keep == 100) {
    MinMax(min, max);
    return;
  }
  TrimmedMinMax(items_, keep, max_removals, min, max);
}

double TQoraDoubleList::PercentPositive(std::int32_t& positives, std::int32_t& negatives) const {
  positives = 0;
  negatives = 0;
  for (double v : items_) {
    if (Empty(v)) continue;
    if (v > 0) ++positives;
    if (v < 0) ++negatives;
  }
  if (positives + negatives == 0) return kEmpty;
  return 100.0 * positives / (positives + negatives);
}

double TQoraDoubleList::Average() const {
  return MeanOf(items_);
}

double TQoraDoubleList::AverageAbs() const {
  double sum = 0;
  std::int32_t n = 0;
  for (double v : items_)
    if (!Empty(v)) {
      sum += std::fabs(v);
      ++n;
    }
  return n == 0 ? kEmpty : Guarded(sum / n, kEmpty);
}

double TQoraDoubleList::AverageRange(std::int32_t first, std::int32_t last) const {
  if (last < first || last == 0) return kEmpty;
  double sum = 0;
  std::int32_t n = 0;
  for (std::int32_t i = first; i <= last; ++i) {
    const double v = Get(i);
    if (!Empty(v)) {
      sum += v;
      ++n;
    }
  }
  return n == 0 ? kEmpty : Guarded(sum / n, kEmpty);
}

double TQoraDoubleList::TrimmedMeanAbs(std::uint8_t trim) const {
  TQoraDoubleAndIntList sorted;
  for (std::int32_t i = 0; i < Count(); ++i) {
    const double v = items_[static_cast<std::size_t>(i)];
    if (!Empty(v)) sorted.Add(std::fabs(v), i, 0);
  }
  const std::int32_t n = sorted.Count();
  if (n == 0) return kEmpty;
  sorted.Sort(-1, 0);
  const auto k = static_cast<std::int32_t>(std::trunc((n - 1) * (100.0 - trim) / 100.0));
  if (k + 1 <= 0) return kEmpty;
  double sum = 0;
  for (std::int32_t i = 0; i <= k; ++i) sum += sorted.Get(i).Value;
  return Guarded(sum / (k + 1), kEmpty);
}

double TQoraDoubleList::StdDev(std::uint8_t mode) const {
  if (mode > 1) return 0;
  const double mean = Average();
  double sum = 0;
  std::int32_t n = 0;
  for (double v : items_)
    if (!Empty(v)) {
      sum += (v - mean) * (v - mean);
      ++n;
    }
  if (n < 2) return 0;
  return Guarded(std::sqrt(sum / (mode == 0 ? n : n - 1)), 0);
}

void TQoraDoubleList::SkewnessKurtosis(long double& skewness, long double& kurtosis,
                                       std::uint8_t mode) const {
  skewness = 0;
  kurtosis = 0;
  TQoraDoubleList values;
  for (double v : items_)
    if (!Empty(v)) values.Add(v);
  double lo, hi;
  values.MinMax(lo, hi);
  if (values.Count() <= 2 || !(hi > lo)) return;
  const long double mean = values.Average();
  const long double s = values.StdDev(mode);
  long double s3 = 0, s4 = 0;
  for (double v : values.items_) {
    const long double d = v - mean;
    s3 += d * d * d;
    s4 += d * d * d * d;
  }
  if (s == 0) return;
  const long double n = values.Count();
  skewness = s3 / (s * s * s * (n - 1));
  kurtosis = s4 / (s * s * s * s * ((n - 1) - mode)) - 3;
}

bool TQoraDoubleList::LinearTrend(double& slope, double& intercept) const {
  return TrendOf(
      Count(), [this](std::int32_t i) { return items_[static_cast<std::size_t>(i)]; }, slope,
      intercept);
}

double TQoraDoubleList::RescaledRange() const {
  return RescaledRangeOf(items_);
}

double TQoraDoubleList::RescaledRangeOf(std::span<const double> values) {
  // The Hurst run asks this of every window, straight from the series: the
  // deviations and their running sums are taken in one pass after the mean
  // (each in the same order as apart, so the results do not move).
  const double mean = MeanOf(values);
  double squares = 0, running = 0, lo = kHuge, hi = -kHuge;
  std::int32_t n = 0;
  for (double v : values) {
    if (Empty(v)) continue;
    squares += (v - mean) * (v - mean);
    ++n;
    if (mean != kEmpty) v -= mean;
    running += v;
    if (Empty(running)) continue;
    lo = std::min(lo, running);
    hi = std::max(hi, running);
  }
  const double s = n < 2 ? 0 : Guarded(std::sqrt(squares / n), 0);
  if (lo < hi && s != 0 && s != kEmpty) return Guarded(std::fabs(hi - lo) / s, kEmpty);
  return kEmpty;
}

double TQoraDoubleList::CumulativeDeviation() const {
  // The running sums are made afresh in each pass rather than kept in a
  // copy: the Hurst run asks this of every window.
  double running = 0;
  const auto running_sum = [&](std::int32_t i) {
    const double v = items_[static_cast<std::size_t>(i)];
    if (Empty(v)) return kEmpty;
    running += v;
    return running;
  };
  double slope, intercept;
  if (!TrendOf(Count(), running_sum, slope, intercept)) return kEmpty;
  running = 0;
  double sum = 0;
  std::int32_t n = 0;
  for (std::int32_t i = 0; i < Count(); ++i) {
    const double z = running_sum(i);
    if (Empty(z)) continue;
    const double d = z - (i * slope + intercept);
    sum += d * d;
    ++n;
  }
  return n == 0 ? kEmpty : Guarded(std::sqrt(sum / n), kEmpty);
}

double TQoraDoubleList::SumAbsChanges() const {
  if (StdDev(0) == 0) return kEmpty;
  double sum = 0, previous = 0;
  bool have_previous = false;
  for (double v : items_) {
    if (Empty(v)) continue;
    if (have_previous) sum += std::fabs(v - previous);
    previous = v;
    have_previous = true;
  }
  return sum;
}

double TQoraDoubleList::Entropy(std::uint8_t mode) const {
  std::vector<double> values;
  for (double v : items_)
    if (!Empty(v)) values.push_back(mode == 1 ? std::fabs(v) : v);
  double lo = 1e26, hi = -1e26;
  for (double v : values) {
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  if (!(hi > lo)) return kEmpty;
  double total = 0;
  for (double v : values) total += (v - lo) / (hi - lo);
  if (total == 0) return kEmpty;
  double result = 0;
  for (double v : values) {
    const double p = (v - lo) / (hi - lo) / total;
    if (p == 0) continue;
    const double term = p * std::log(p);
    if (std::isfinite(term)) result += term;
  }
  return result;
}

std::int32_t TQoraDoubleList::CountNonZeroRuns() const {
  std::int32_t runs = 0;
  bool in_run = false;
  for (double v : items_) {
    const bool inside = !Empty(v) && v != 0;
    if (inside && !in_run) ++runs;
    in_run = inside;
  }
  return runs;
}

double TQoraDoubleList::TotalAngularMotion() const {
  std::int32_t first = 0;
  while (first < Count() - 1 && Empty(items_[static_cast<std::size_t>(first)])) ++first;
  if (first >= Count() - 1) return 0;
  double previous = items_[static_cast<std::size_t>(first)], total = 0;
  for (std::int32_t i = first + 1; i < Count(); ++i) {
    const double v = items_[static_cast<std::size_t>(i)];
    if (Empty(v)) continue;
    total += ArcDifference(previous, v);
    previous = v;
  }
  return total;
}

void TQoraDoubleList::UnwrapAngles(std::uint8_t mode) {
  const std::vector<double> input = items_;
  std::int32_t first = 0;
  while (first < Count() - 1 && Empty(input[static_cast<std::size_t>(first)])) ++first;
  if (first >= Count() - 1) return;
  double previous = input[static_cast<std::size_t>(first)];
  double running = mode == 0 ? 0 : previous;
  items_[static_cast<std::size_t>(first)] = running;
  for (std::size_t i = static_cast<std::size_t>(first) + 1; i < input.size(); ++i) {
    if (Empty(input[i])) continue;
    running += ArcDifference(previous, input[i]);
    previous = input[i];
    items_[i] = running;
  }
}

double TQoraDoubleList::PredictNextAR(std::int32_t order) const {
  std::vector<double> work;
  return PredictNextAROf(items_, order, work);
}

double PredictNextAROf(std::span<const double> values, std::int32_t order,
                       std::vector<double>& work) {
  if (order < 1 || order > kMaxLinearSystemSize) return kEmpty;
  const std::int32_t n = order;
  const auto count = static_cast<std::int32_t>(values.size());
  const std::int32_t s = count - 2 * n;
  if (s < 0) return kEmpty;
  // The matrix, the right-hand side and the forecast together read s..count-1.
  for (std::int32_t i = s; i < count; ++i)
    if (Empty(values[static_cast<std::size_t>(i)])) return kEmpty;
  const auto size = static_cast<std::size_t>(n);
  const auto x = [&](std::int32_t i) { return values[static_cast<std::size_t>(i)]; };
  // a (n x n), b, c and the solver's scratch (2n) in one block.
  if (work.size() < size * size + 4 * size) work.resize(size * size + 4 * size);
  const std::span<double> block(work);
  const std::span<double> a = block.first(size * size);
  const std::span<double> b = block.subspan(size * size, size);
  const std::span<double> c = block.subspan(size * size + size, size);
  const std::span<double> scratch = block.subspan(size * size + 2 * size, 2 * size);
  for (std::int32_t i = 0; i < n; ++i) {
    for (std::int32_t j = 0; j < n; ++j)
      a[static_cast<std::size_t>(i) * size + static_cast<std::size_t>(j)] = x(s + i + j);
    b[static_cast<std::size_t>(i)] = x(s + n + i);
  }
  if (SolveLinearSystem(n, a, b, c, scratch) != kLinearSystemSolved) return kEmpty;
  double forecast = 0;
  for (std::int32_t j = 0; j < n; ++j)
    forecast += c[static_cast<std::size_t>(j)] * x(count - n + j);
  return Guarded(forecast, kEmpty);
}

double TQoraDoubleList::Autocovariance(std::int32_t lag, std::uint8_t mode) const {
  const double m = mode == 1 ? Average() : 0;
  double sum = 0;
  std::int32_t n = 0;
  // Both members of a pair lie inside the list, whatever the sign of the lag.
  const std::int64_t last = std::min<std::int64_t>(Count() - 1, std::int64_t{Count()} - 1 - lag);
  for (std::int64_t i = std::max<std::int64_t>(0, -std::int64_t{lag}); i <= last; ++i) {
    const double a = items_[static_cast<std::size_t>(i)];
    const double b = items_[static_cast<std::size_t>(i + lag)];
    if (Empty(a) || Empty(b)) continue;
    sum += (a - m) * (b - m);
    ++n;
  }
  return n == 0 ? 0 : Guarded(sum / n, 0);
}

bool TQoraDoubleList::IsTroughAt(std::int32_t start, std::int32_t index, double threshold) const {
  const double v = Get(index);
  if (Empty(v)) return false;
  for (std::int32_t j = std::max(start, 0); j < index; ++j) {
    const double w = items_[static_cast<std::size_t>(j)];
    if (!Empty(w) && w < v) return false;
  }
  for (std::int32_t j = index + 1; j < Count(); ++j) {
    const double w = items_[static_cast<std::size_t>(j)];
    if (Empty(w)) continue;
    if (w < v) return false;
    if (w >= v + threshold) return true;
  }
  return false;
}

bool TQoraDoubleList::IsPeakAt(std::int32_t start, std::int32_t index, double threshold) const {
  const double v = Get(index);
  if (Empty(v)) return false;
  for (std::int32_t j = std::max(start, 0); j < index; ++j) {
    const double w = items_[static_cast<std::size_t>(j)];
    if (!Empty(w) && w > v) return false;
  }
  for (std::int32_t j = index + 1; j < Count(); ++j) {
    const double w = items_[static_cast<std::size_t>(j)];
    if (Empty(w)) continue;
    if (w > v) return false;
    if (w <= v - threshold) return true;
  }
  return false;
}

std::int32_t TQoraDoubleList::FindTroughFrom(std::int32_t start, double threshold) const {
  for (std::int32_t i = std::max(start, 0); i < Count(); ++i)
    if (IsTroughAt(start, i, threshold)) return i;
  return -1;
}

namespace {

// Follows a trough (a peak) candidate from index j to `stop`: a value below
// (above) it takes its place, the first value `threshold` above (below) it
// confirms it. Returns that index, or stop + 1 when none in the range does.
// Written without a branch on the candidate's change, which a wandering line
// makes at random.
template <bool kPeak>
std::int32_t FollowCandidate(const double* values, std::int32_t j, std::int32_t stop,
                             double threshold, std::int32_t& candidate, double& extreme) {
  for (; j <= stop; ++j) {
    const double v = values[j];
    if (Empty(v)) continue;
    const bool passed = kPeak ? v > extreme : v < extreme;
    const bool confirmed = kPeak ? v <= extreme - threshold : v >= extreme + threshold;
    if (confirmed && !passed) return j;
    candidate = passed ? j : candidate;
    extreme = passed ? v : extreme;
  }
  return j;
}

}  // namespace

// The marks of FindTroughFrom, IsTroughAt and IsPeakAt in one pass. The
// candidate is the lowest value since the last mark (the highest when a
// peak is due), the earliest of equal ones. A value beyond it the wrong way
// takes its place; one the threshold away on the other side confirms it,
// and is then the lowest (highest) value since the new mark, so it becomes
// the next candidate. A later value equal to a candidate could only be
// confirmed by the same move, which marks the earlier one first. Past
// `end` the pass only tells whether the last candidate holds.
void TQoraDoubleList::MarkTurningPoints(std::int32_t start, std::int32_t end, double threshold,
                                        TQoraIntegerList& marks) const {
  marks.Refill(Count(), 0);
  const double* values = items_.data();
  const std::int32_t stop = std::min(end, Count() - 1);
  std::int32_t j = std::max(start, 0);
  while (j <= stop && Empty(values[j])) ++j;
  if (j > stop) return;
  std::int32_t candidate = j;
  double extreme = values[j];
  bool want_peak = false;
  for (;;) {
    j = want_peak ? FollowCandidate<true>(values, j + 1, stop, threshold, candidate, extreme)
                  : FollowCandidate<false>(values, j + 1, stop, threshold, candidate, extreme);
    if (j > stop) break;
    marks.Put(candidate, want_peak ? 1 : -1);
    want_peak = !want_peak;
    candidate = j;
    extreme = values[j];
  }
  // Beyond the range: the last candidate is marked when the line confirms
  // it before passing it.
  for (; j < Count(); ++j) {
    const double v = values[j];
    if (Empty(v)) continue;
    if (want_peak ? v > extreme : v < extreme) return;
    if (want_peak ? v <= extreme - threshold : v >= extreme + threshold) {
      marks.Put(candidate, want_peak ? 1 : -1);
      return;
    }
  }
}

void TQoraDoubleList::Smooth(std::int32_t period, std::int32_t method) {
  if (period <= 0) return;
  const std::vector<double> input = items_;
  const auto count = static_cast<std::int64_t>(input.size());
  const auto in = [&](std::int64_t i) { return input[static_cast<std::size_t>(i)]; };
  switch (method) {
    case 0:
      for (std::int64_t i = 0; i < count; ++i) {
        double sum = 0;
        bool empty = i - period + 1 < 0;
        for (std::int64_t j = i - period + 1; !empty && j <= i; ++j) {
          if (Empty(in(j))) empty = true;
          sum += in(j);
        }
        items_[static_cast<std::size_t>(i)] = empty ? kEmpty : sum / period;
      }
      break;
    case 1: {
      const double alpha = 2.0 / (period + 1.0);  // in doubles: no overflow at the top
      for (std::int64_t i = 1; i < count; ++i) {
        if (Empty(in(i)) || Empty(in(i - 1))) continue;
        const double previous = items_[static_cast<std::size_t>(i - 1)];
        items_[static_cast<std::size_t>(i)] = (in(i)-previous) * alpha + previous;
      }
      break;
    }
    case 2:
      for (std::int64_t i = 0; i < count; ++i) {
        double sum = 0, weights = 0;
        for (std::int64_t j = std::max<std::int64_t>(0, i - period);
             j <= std::min(count - 1, i + period); ++j) {
          if (Empty(in(j))) continue;
          const double w = 1.0 / (static_cast<double>(std::llabs(i - j)) + 1);
          sum += w * in(j);
          weights += w;
        }
        items_[static_cast<std::size_t>(i)] = weights == 0 ? kEmpty : sum / weights;
      }
      break;
    case 3:
      for (std::int32_t round = 0; round < period; ++round) {
        const std::vector<double> current = items_;
        for (std::size_t i = 1; i + 1 < current.size(); ++i) {
          double sum = 0;
          int n = 0;
          for (std::size_t j = i - 1; j <= i + 1; ++j)
            if (!Empty(current[j])) {
              sum += current[j];
              ++n;
            }
          items_[i] = n == 0 ? kEmpty : sum / n;
        }
      }
      break;
    default:
      break;
  }
}

void TQoraDoubleList::FlipAfterNegatives(std::int32_t window, std::int32_t threshold) {
  TQoraDoubleList recent;
  double sign = 1;
  for (double& v : items_) {
    recent.PushFront(window, v);
    v *= sign;  // empty cells too: the rule only looks at signs
    if (recent.Count() == window) {
      std::int32_t positives, negatives;
      recent.PercentPositive(positives, negatives);
      sign = negatives >= threshold ? -1 : 1;
    }
  }
}

void TQoraDoubleList::BestFlipRule(std::int32_t max_window, std::int32_t& window,
                                   std::int32_t& threshold) const {
  std::int32_t best = -1;
  TQoraDoubleList work;
  for (std::int32_t w = 1; w <= max_window; ++w)
    for (std::int32_t t = 1; t <= w; ++t) {
      work.AssignValues(*this);
      work.FlipAfterNegatives(w, t);
      std::int32_t positives, negatives;
      work.PercentPositive(positives, negatives);
      if (positives > best) {
        best = positives;
        window = w;
        threshold = t;
      }
    }
}

}  // namespace pendrel
