#include "analysis/similarity/forecast_lines.h"

#include <algorithm>
#include <vector>

#include "analysis/similarity/small_price_arrays.h"
#include "foundation/lists/pair_lists.h"
#include "foundation/lists/single_list.h"
#include "foundation/lists/xy_series_list.h"

namespace pendrel {
namespace {

// Code 0 and code 10 of the pair list's correlation.
constexpr std::uint8_t kPearson = 0;
constexpr std::uint8_t kSameDirection = 10;

// One committee member: the sign and offset that normalise it to 1 at its
// last matched tick m.
struct TMember {
  std::int64_t M = 0;
  double Sign = 1;
  double Offset = 0;
  double Base = 1;
  double Value(const TSmallTickArray& model, std::int64_t k) const {
    return Sign * model.Ticks[static_cast<std::size_t>(k)].Close / Base + Offset;
  }
};

// The mean of one step's values, 1e10 for none (as the double list's
// Average gives it).
double MeanOf(double sum, std::int32_t count) {
  return count == 0 ? kMissing : sum / count;
}

}  // namespace

void BuildBestLine(const TSmallTickArray& model, const TQoraDoubleAndIntList& results,
                   std::int32_t order, std::int32_t horizon, std::int32_t end,
                   TQoraSingleList& line) {
  if (results.Count() == 0) return;
  line.Fill(kMissing);
  const TDoubleAndInt& best = results.Get(0);
  const double sign = best.Value < 0 ? -1 : 1;
  const std::int64_t m = best.Int1;
  const std::int64_t cells = line.Count();
  for (std::int64_t k = m - order; k <= m + horizon; ++k) {
    const std::int64_t bar = end + k - m;
    if (bar >= 1 && bar <= cells - 1 && k >= 0 && k < model.Count())
      line.Put(static_cast<std::int32_t>(bar),
               sign * model.Ticks[static_cast<std::size_t>(k)].Close);
  }
}

void ComputeCommittee(const TSmallTickArray& model, const TQoraDoubleAndIntList& results,
                      std::int32_t committee_size, std::int32_t order, std::int32_t horizon,
                      std::int32_t end, TQoraSingleList& average, TCommitteeRating& rating) {
  average.Fill(kMissing);
  if (results.Count() == 0) return;
  const std::int32_t last = std::max(0, std::min(committee_size - 1, results.Count() - 1));
  // The work columns are kept between calls (see the rating below).
  thread_local std::vector<TMember> members;
  thread_local std::vector<double> sums;
  thread_local std::vector<std::int32_t> counts;
  members.clear();
  for (std::int32_t i = 0; i <= last; ++i) {
    const TDoubleAndInt& item = results.Get(i);
    if (item.Int1 < 0 || item.Int1 >= model.Count()) continue;
    TMember member;
    member.M = item.Int1;
    member.Base = model.Ticks[static_cast<std::size_t>(item.Int1)].Close;
    // A zero base gives no value to normalise: the member is left out.
    if (member.Base == 0) continue;
    if (item.Value < 0) {
      member.Sign = -1;
      member.Offset = 2;
    }
    members.push_back(member);
  }
  const std::int64_t cells = average.Count();
  const std::int64_t count = model.Count();
  const auto steps = static_cast<std::size_t>(std::max(horizon, 0)) + 1;

  // Forward: step h after the end bar, summed in member order.
  sums.assign(steps, 0.0);
  counts.assign(steps, 0);
  for (const TMember& member : members)
    for (std::size_t h = 0; h < steps; ++h) {
      const auto k = member.M + static_cast<std::int64_t>(h);
      if (end + static_cast<std::int64_t>(h) <= cells - 1 && k <= count - 1) {
        sums[h] += member.Value(model, k);
        ++counts[h];
      }
    }
  for (std::size_t h = 0; h < steps; ++h) {
    const std::int64_t cell = end + static_cast<std::int64_t>(h);
    if (cell < 0 || cell > cells - 1) break;
    average.Put(static_cast<std::int32_t>(cell), MeanOf(sums[h], counts[h]));
  }

  // The rating, from the members whose every forward step exists.
  rating.Correlation = kMissing;
  rating.Direction = kMissing;
  rating.SizeUsed = last + 1;
  double correlation_sum = 0;
  std::int32_t correlations = 0, directions = 0, hits = 0;
  const auto span = static_cast<std::int64_t>(steps) - 1;
  // The pairs of (member, average) in which neither value is empty, as a
  // pair list's correlation takes them. A back test rates hundreds of
  // thousands of members: a list and its copies per member made the heap's
  // work most of the rating's, and its cost hung on what else the heap held.
  thread_local std::vector<double> member_column, average_column;
  for (const TMember& member : members) {
    if (end < 0 || end + span > cells - 1 || member.M + span > count - 1) continue;
    member_column.clear();
    average_column.clear();
    for (std::int64_t h = 0; h <= span; ++h) {
      const double x = member.Value(model, member.M + h);
      const double y = average.Get(static_cast<std::int32_t>(end + h));
      // Only the empty value itself is left out, not every value beyond it.
      if (x == kMissing || y == kMissing) continue;
      member_column.push_back(x);
      average_column.push_back(y);
    }
    const double r = ValidColumnCorrelation(kPearson, member_column, average_column);
    if (!IsMissing(r)) {
      correlation_sum += r;
      ++correlations;
    }
    const double same = ValidColumnCorrelation(kSameDirection, member_column, average_column);
    if (!IsMissing(same)) {
      ++directions;
      if (same > 0) ++hits;
    }
  }
  if (correlations != 0) rating.Correlation = 100 * correlation_sum / correlations;
  if (directions != 0) rating.Direction = 100.0 * hits / directions;

  // Backward: step h before the end bar; a cell beyond the line ends the
  // pass, as a write there would.
  const auto back_steps = static_cast<std::size_t>(std::max(order, 0)) + 1;
  sums.assign(back_steps, 0.0);
  counts.assign(back_steps, 0);
  for (const TMember& member : members)
    for (std::size_t h = 0; h < back_steps; ++h) {
      const std::int64_t bar = end - static_cast<std::int64_t>(h);
      const std::int64_t k = member.M - static_cast<std::int64_t>(h);
      if (bar >= 1 && bar <= cells - 1 && k >= 0 && k <= count - 1) {
        sums[h] += member.Value(model, k);
        ++counts[h];
      }
    }
  for (std::size_t h = 0; h < back_steps; ++h) {
    const std::int64_t cell = end - static_cast<std::int64_t>(h);
    if (cell < 0 || cell > cells - 1) break;
    average.Put(static_cast<std::int32_t>(cell), MeanOf(sums[h], counts[h]));
  }
}

}  // namespace pendrel
