/*
 * Measures the jumps between neighbouring closes and rescales the bars before a chosen jump. The
 * gaps are a snapshot: after RemoveSplitGap they must be found again, since the jump at item k has
 * changed.
 */
#include "price/series/split_gaps.h"

#include <cmath>

#include "foundation/math/missing_value.h"
#include "price/history/price_history.h"

namespace pendrel {

double SplitGapPercent(double yesterday, double today) {
  // A missing close would look like an enormous jump.
  if (IsMissing(yesterday) || IsMissing(today)) return 0;
  if (yesterday == 0 || today == 0 || yesterday + today == 0) return 0;
  // Dividing by the mean gives a fall and the matching rise the same size: 100 to 50 is -66.7, 50
  // to 100 is 66.7.
  return (today - yesterday) * 100 / ((yesterday + today) * 0.5);
}

std::vector<double> FindSplitGaps(const TTime_Set& history) {
  std::vector<double> gaps;
  for (std::int32_t i = 1; i < history.BarCount(); ++i)
    gaps.push_back(
        SplitGapPercent(history.Bar(i)->Fields[kClose], history.Bar(i + 1)->Fields[kClose]));
  return gaps;
}

std::int32_t CountSplitGaps(const std::vector<double>& gaps, double min_gap) {
  std::int32_t count = 0;
  for (double gap : gaps)
    if (std::fabs(gap) > min_gap) ++count;
  return count;
}

std::int32_t NextSplitGap(const std::vector<double>& gaps, std::int32_t after, double min_gap) {
  const auto size = static_cast<std::int32_t>(gaps.size());
  // Passing -1 starts at item 0. The second loop wraps round and may return `after` itself.
  for (std::int32_t k = std::max(0, after + 1); k < size; ++k)
    if (std::fabs(gaps[static_cast<std::size_t>(k)]) >= min_gap) return k;
  for (std::int32_t k = 0; k < size; ++k)
    if (std::fabs(gaps[static_cast<std::size_t>(k)]) >= min_gap) return k;
  return -1;
}

void RemoveSplitGap(TTime_Set& history, std::int32_t k, double ratio) {
  // Bar k + 2 is the one after the jump and must exist.
  if (k < 0 || k + 2 > history.BarCount()) return;
  for (std::int32_t i = 1; i <= k + 1; ++i)
    for (const int field : {kOpen, kHigh, kLow, kClose}) {
      double& value = history.Bar(i)->Fields[static_cast<std::size_t>(field)];
      if (!IsMissing(value)) value *= ratio;
    }
}

}  // namespace pendrel
