/*
 * Computes the index range, scale, pen colour, gap test and waiting text for projection lines,
 * each from its arguments alone. ProjectionRangeByTime rests on LastBracket for both of its ends;
 * the other functions are independent of one another, and no state is kept.
 */
#include "models/neural/workspace/projection_rules.h"

#include <algorithm>

#include "foundation/lists/typed_lists.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "price/history/price_history.h"

namespace pendrel {

namespace {

// The last i in 0..n-2 with t[i] <= m <= t[i+1]; -1 when there is none.
std::int32_t LastBracket(std::span<const double> axis, double m) {
  const auto n = static_cast<std::int32_t>(axis.size());
  if (n < 2) return -1;
  // The last index at or before m; every earlier index is too, so the
  // last bracket can only start there (or at n - 2 when that is the end).
  const auto at_or_before =
      static_cast<std::int32_t>(std::upper_bound(axis.begin(), axis.end(), m) - axis.begin()) - 1;
  if (at_or_before < 0) return -1;
  // On the axis 1, 2, 3 a moment of 3 finds index 2, is pulled back to 1 and brackets there. A
  // moment of 4 also arrives at 1, but axis[2] < 4 rejects it.
  const std::int32_t i = std::min(at_or_before, n - 2);
  return axis[static_cast<std::size_t>(i) + 1] >= m ? i : -1;
}

}  // namespace

TProjectionRange ProjectionRangeByTime(std::span<const double> axis, double first_moment,
                                       double last_moment) {
  // An empty axis leaves 0..-1, which a loop from First to Last skips.
  TProjectionRange range{0, static_cast<std::int32_t>(axis.size()) - 1};
  if (const std::int32_t i = LastBracket(axis, first_moment); i >= 0) range.First = i;
  if (const std::int32_t i = LastBracket(axis, last_moment); i >= 0) range.Last = i + 1;
  return range;
}

TLineScale ProjectionLineScale(const TQoraDoubleList& line, std::int32_t first, std::int32_t last) {
  TLineScale scale;
  line.MinMaxInRange(scale.Low, scale.High, kMissing, first, last);
  return scale;
}

std::uint32_t ProjectionSegmentColor(std::uint32_t color, std::int32_t highlight, std::int32_t lbc,
                                     std::int32_t j) {
  if (highlight == 0) return color;
  // The sum is made in 64 bits so that a large highlight cannot overflow. With lbc 100 and
  // highlight 5, indexes 100 to 105 keep the full colour.
  if (j >= lbc && static_cast<std::int64_t>(j) <= std::int64_t{lbc} + highlight) return color;
  const double fraction = highlight <= 3 ? 0.24 : 0.32;
  return ColorByValue(kProjectionPaleColor, color, 0, 1, fraction);
}

bool ProjectionSegmentCrossesGap(const TTime_Set& history, std::int32_t j) {
  const auto gap = [&history](std::int32_t index) {
    const std::int32_t bar = index + 1;
    return bar >= 1 && bar <= history.BarCount() ? history.BarSession(bar) : 0;
  };
  const std::int32_t later = gap(j + 1);
  return later != gap(j) && later != 0;
}

std::string ProjectionStatusText(std::int32_t steps, bool training,
                                 const std::string& button_caption) {
  if (training && steps < kProjectionTrainedSteps) return "Wait: Neural Net is Training...";
  // The cut applies to the whole sentence, so a long caption loses the words at its end.
  return ("Click \"" + button_caption + "\" button to calculate the result!").substr(0, 100);
}

}  // namespace pendrel
