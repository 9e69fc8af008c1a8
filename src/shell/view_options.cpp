/*
 * Works on the history's slots bar by bar, with bars numbered from 1. Only DivideSlot changes the
 * history; the direction count is gathered first and turned into text separately.
 */
#include "shell/view_options.h"

#include <algorithm>

#include "foundation/math/missing_value.h"
#include "foundation/text/number_text.h"
#include "price/history/price_history.h"

namespace pendrel {

// Limits the choice only from above: with other slots in panels 1 and 2, a choice of 5 becomes 3,
// while 1 stays 1. With no other slot counted the limit is panel 1.
std::int32_t PanelChoiceWithoutGaps(const TTime_Set& history, std::int32_t slot,
                                    std::int32_t chosen) {
  std::int32_t highest = 0;
  for (int other = 0; other < kSlotCount; ++other) {
    if (other == slot) continue;
    const auto i = static_cast<std::size_t>(other);
    if (!history.ShownSlots.test(i) || history.Slots.IndicatorSettings[i].Kind() == -1 ||
        history.Slots.ScaleGroup[i] == 1)
      continue;
    highest = std::max(highest, history.Slots.PanelIndex[i]);
  }
  return std::min(chosen, highest + 1);
}

void DivideSlot(TTime_Set& history, std::int32_t slot, std::int32_t divisor) {
  if (slot < 0 || slot >= kSlotCount || divisor < 0 || divisor >= kSlotCount) return;
  const auto s = static_cast<std::size_t>(slot), d = static_cast<std::size_t>(divisor);
  for (std::int32_t k = 1; k <= history.BarCount(); ++k) {
    TSingle_Time_Set& bar = *history.Bar(k);
    // Both values are read before the write, so a slot divided by itself gives 1 wherever it is
    // not 0.
    const double value = bar.Fields[s], by = bar.Fields[d];
    if (IsMissing(value) || IsMissing(by)) continue;
    bar.Fields[s] = by == 0 ? kMissing : value / by;
  }
}

TDirectionCount CountBarDirections(const TTime_Set& history, std::int32_t slot) {
  TDirectionCount count;
  if (slot < 0 || slot >= kSlotCount) return count;
  const auto s = static_cast<std::size_t>(slot);
  // Stops one bar early because each step reads bar k + 1; a history of one bar counts nothing.
  for (std::int32_t k = 1; k < history.BarCount(); ++k) {
    const TSingle_Time_Set& a = *history.Bar(k);
    const TSingle_Time_Set& b = *history.Bar(k + 1);
    const double c1 = a.Fields[kClose], c2 = b.Fields[kClose], v1 = a.Fields[s], v2 = b.Fields[s];
    if (IsMissing(c1) || IsMissing(c2) || IsMissing(v1) || IsMissing(v2)) continue;
    if (c1 == c2 || v1 == v2) continue;
    // Ties are already out, so "not up" means down here: close 10 to 11 with slot 5 to 4 is
    // Opposite.
    if ((c2 > c1) == (v2 > v1))
      ++count.Same;
    else
      ++count.Opposite;
  }
  return count;
}

std::string BarDirectionsText(const TDirectionCount& count) {
  const std::int32_t total = count.Same + count.Opposite;
  // Returning here also keeps the percentages from dividing by zero.
  if (total == 0) return {};
  const double same = 100.0 * count.Same / total, opposite = 100.0 * count.Opposite / total;
  return "In " + std::to_string(count.Same) + " (" + FloatToAdaptive(false, same) +
         "%) points the same next bar direction,\n" + std::to_string(count.Opposite) + " (" +
         FloatToAdaptive(false, opposite) + "%) opposite";
}

}  // namespace pendrel
