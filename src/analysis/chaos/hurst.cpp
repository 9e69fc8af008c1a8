#include "analysis/chaos/hurst.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <span>

#include "foundation/math/missing_value.h"
#include "price/series/temp_array.h"

namespace pendrel {

namespace {

constexpr double kNone = 1e10;
constexpr double kDayInCenturies = 1.0 / 36525;
constexpr int kFirstSize = 10;

// Halves go to the even integer (the rounding of the current FPU mode).
long double RoundHalfEven(long double x) {
  return std::nearbyint(x);
}

std::string SlopeText(const char* head, double slope) {
  char text[64];
  std::snprintf(text, sizeof text, "%s%5.3f", head, slope);
  return text;
}

// The least-squares line of the points of `from` whose X lies below
// (side -1) or above (side +1) xs, evaluated at the X of every point of
// `from`; the slope text when the set had at least five points.
void FitSide(const TQoraDoubleAndDoubleList& from, double xs, int side, const char* head,
             TQoraDoubleAndDoubleList& line, std::string& text) {
  TQoraDoubleAndDoubleList set;
  for (std::int32_t i = 0; i < from.Count(); ++i) {
    const TDoubleAndDouble& p = from.Get(i);
    if ((side < 0 && p.X < xs) || (side > 0 && p.X > xs)) set.Add(p.X, p.Y, 0);
  }
  if (set.Count() < 5) return;
  double slope = 0, intercept = 0;
  if (!set.LinearRegression(slope, intercept)) return;
  text = SlopeText(head, slope);
  for (std::int32_t i = 0; i < from.Count(); ++i) {
    const double x = from.Get(i).X;
    line.Add(x, slope * x + intercept, 0);
  }
}

}  // namespace

int HurstOverlapDivisor(int overlap_index) {
  if (overlap_index < 0 || overlap_index >= static_cast<int>(std::size(kHurstOverlapDivisors)))
    return 1;
  return kHurstOverlapDivisors[overlap_index];
}

int NextHurstWindowSize(int n) {
  return static_cast<int>(RoundHalfEven(static_cast<long double>(n) * 1.1L));
}

std::vector<int> HurstWindowSizes(int bars) {
  std::vector<int> sizes{kFirstSize};
  for (int next = NextHurstWindowSize(kFirstSize); next * 2.1 <= bars;
       next = NextHurstWindowSize(next))
    sizes.push_back(next);
  return sizes;
}

std::vector<std::int32_t> HurstWindowStarts(std::int32_t bars, int n, int overlap_divisor) {
  std::vector<std::int32_t> starts;
  const std::int32_t step = std::max(n / std::max(overlap_divisor, 1), 1);
  for (std::int32_t start = 1; start <= bars; start += step) starts.push_back(start);
  return starts;
}

namespace {

// The cells first .. end - 1 of the window that starts at bar `start`
// (at least bar 1), as far as the series reaches.
std::span<const double> WindowCells(const TTempArray& series, std::int32_t start, std::int32_t n) {
  const std::int32_t first = std::max(start, 1);
  const std::int32_t end = std::min(first + n, series.Count() + 1);
  return end > first
             ? std::span<const double>(series.Values)
                   .subspan(static_cast<std::size_t>(first), static_cast<std::size_t>(end - first))
             : std::span<const double>();
}

// HurstWindowStatistic, told whether the window's cells hold no empty one.
double WindowStatistic(const TTempArray& series, std::int32_t start, std::int32_t n,
                       THurstAlgorithm algorithm, TQoraDoubleList& work, bool no_empty_cell) {
  // Most windows hold no empty cell: R/S reads them in place, DFA takes
  // them in one step.
  if (no_empty_cell) {
    const std::span<const double> cells = WindowCells(series, start, n);
    if (algorithm == THurstAlgorithm::RescaledRange)
      return cells.size() <= 5 ? kNone : TQoraDoubleList::RescaledRangeOf(cells);
    work.AssignValues(cells);
  } else {
    work.Clear();
    for (std::int32_t bar = std::max(start, 1); bar <= series.Count() && work.Count() < n; ++bar)
      if (series[bar] != kNone) work.Add(series[bar]);
  }
  if (work.Count() <= 5) return kNone;
  return algorithm == THurstAlgorithm::Dfa ? work.CumulativeDeviation() : work.RescaledRange();
}

}  // namespace

double HurstWindowStatistic(const TTempArray& series, std::int32_t start, std::int32_t n,
                            THurstAlgorithm algorithm, TQoraDoubleList& work) {
  const std::span<const double> cells = WindowCells(series, start, n);
  return WindowStatistic(series, start, n, algorithm, work,
                         std::find(cells.begin(), cells.end(), kNone) == cells.end());
}

double ExpectedRescaledRange(int n) {
  if (n < 1) return kNone;
  double s = 0;
  for (int i = 1; i <= n - 1; ++i) s += std::sqrt(static_cast<double>(n - i) / i);
  const double norm = std::sqrt(n * std::numbers::pi / 2);
  if (n <= 20) return s * (n - 0.5) / (n * norm);
  return s / norm;
}

double LogPeriodAtPixel(int left, int right, double min, double max, int x) {
  if (max == 0) return min;
  const double t = right == left ? 0.0 : static_cast<double>(x - left) / (right - left);
  return min * std::pow(max / min, t);
}

void ClearHurstRun(THurstData& data) {
  data.FRSPoints.Clear();
  data.FVStatPoints.Clear();
  data.FNullPoints.Clear();
  data.FFitBelow.Clear();
  data.FFitAbove.Clear();
  data.FHurstBelowText.clear();
  data.FHurstAboveText.clear();
  data.FCursorPeriodDays = kNone;
  data.FCursorX = -10000;
  data.FIndexValues.Clear();
}

void ComputeHurst(const TTempArray& series, double first_moment, double last_moment,
                  THurstAlgorithm algorithm, int overlap_divisor, THurstData& data,
                  const THurstProgress& progress) {
  ClearHurstRun(data);
  const std::int32_t bars = series.Count();
  // The empty cells before each bar, counted once: whether a window holds
  // one is then a difference, not a search of the window's cells at each of
  // its starts (at "90%" every cell lies in ten windows of each size).
  std::vector<std::int32_t>& empty_before = data.FEmptyBefore;
  empty_before.assign(static_cast<std::size_t>(bars) + 2, 0);
  for (std::int32_t bar = 1; bar <= bars; ++bar) {
    const bool empty = series[bar] == kNone;
    empty_before[static_cast<std::size_t>(bar) + 1] =
        empty_before[static_cast<std::size_t>(bar)] + (empty ? 1 : 0);
    if (!empty) data.FIndexValues.Add(series[bar]);
  }
  const auto no_empty_cell = [&](std::int32_t start, std::int32_t n) {
    const std::int32_t first = std::max(start, 1);
    const std::int32_t end = std::max(std::min(first + n, bars + 1), first);
    return empty_before[static_cast<std::size_t>(end)] ==
           empty_before[static_cast<std::size_t>(first)];
  };

  // A history of one moment (or none) has no bar length.
  const double bar_days = bars > 0 ? (last_moment - first_moment) / (bars * kDayInCenturies) : 0.0;
  data.FMinPeriodDays = kFirstSize * bar_days;
  data.FMinPeriodBars = kFirstSize;

  const std::vector<int> sizes = HurstWindowSizes(bars);
  const int divisor = std::max(overlap_divisor, 1);
  std::vector<int> point_sizes;
  TQoraDoubleList window, results;
  for (std::size_t k = 0; k < sizes.size(); ++k) {
    const int n = sizes[k];
    // The same starts as HurstWindowStarts, without a list per size.
    const std::int32_t step = std::max(n / divisor, 1);
    results.Clear();
    for (std::int32_t start = 1; start <= bars; start += step) {
      const double statistic =
          WindowStatistic(series, start, n, algorithm, window, no_empty_cell(start, n));
      if (statistic != kNone) results.Add(statistic);
    }
    const double mean = results.Average();
    // A mean of 0 (profiles that are exact lines) has no logarithm.
    if (results.Count() >= 3 && mean != kNone && mean > 0) {
      data.FRSPoints.Add(std::log(static_cast<double>(n)), std::log(mean), 0);
      data.FVStatPoints.Add(std::log(static_cast<double>(n)), mean / std::sqrt(n), 0);
      point_sizes.push_back(n);
      data.FMaxPeriodDays = n * bar_days;
      data.FMaxPeriodBars = n;
    }
    const int percent = static_cast<int>(RoundHalfEven(50.0L * static_cast<long double>(k) /
                                                       static_cast<long double>(sizes.size())));
    if (progress && !progress(percent)) break;
  }

  double slope = 0, intercept = 0;
  if (data.FRSPoints.Count() >= 2 && data.FRSPoints.LinearRegression(slope, intercept))
    data.FHurstAll = slope;
  if (data.FHurstAll != kNone)
    for (std::size_t j = 0; j < point_sizes.size(); ++j)
      data.FNullPoints.Add(data.FRSPoints.Get(static_cast<std::int32_t>(j)).X,
                           std::log(ExpectedRescaledRange(point_sizes[j])), 0);
}

bool SplitHurstAtPixel(THurstData& data, int left, int right, int x) {
  data.FCursorPeriodDays = kNone;
  data.FHurstBelowText.clear();
  data.FHurstAboveText.clear();
  data.FFitBelow.Clear();
  data.FFitAbove.Clear();
  if (data.FHurstAll == kNone) return false;
  data.FCursorX = -10000;
  data.FCursorPeriodDays =
      LogPeriodAtPixel(left, right, data.FMinPeriodDays, data.FMaxPeriodDays, x);
  data.FCursorPeriodBars =
      LogPeriodAtPixel(left, right, data.FMinPeriodBars, data.FMaxPeriodBars, x);
  if (x <= left || x >= right || data.FRSPoints.Count() < 6) return false;
  data.FCursorX = x;
  const double first = data.FRSPoints.Get(0).X;
  const double last = data.FRSPoints.Get(data.FRSPoints.Count() - 1).X;
  const double xs = first + (last - first) * (x - left) / (right - left);
  FitSide(data.FRSPoints, xs, -1, "H(<period)=", data.FFitBelow, data.FHurstBelowText);
  FitSide(data.FRSPoints, xs, +1, "H(>period)=", data.FFitAbove, data.FHurstAboveText);
  return true;
}

}  // namespace pendrel
