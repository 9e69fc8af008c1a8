/*
 * Reads event counts from the per-bar table, signs them by the model's formula, sums them to one
 * balance per bar and lays the balances out as coloured columns. ModelEventStrengths returns a
 * function that BarEventBalance calls once for each bar; BalanceColumns then scales by the
 * extremes gathered on the way. Bars count from 1 throughout, but the table's series are indexed
 * by the bar itself and the balances by bar - 1.
 */
#include "shell/state_rules/event_balance.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "astro_events/per_bar/dynamic_table.h"
#include "events/models/formula_models.h"
#include "foundation/math/angle_math.h"

namespace pendrel {

bool FormulaSubtractsEvent(const std::string& formula, int slot) {
  const std::string name = std::to_string(slot + 1);
  // Written as i + 1 < size so that an empty formula does not wrap the unsigned size; an L in last
  // place has no number after it anyway.
  for (std::size_t i = 0; i + 1 < formula.size(); ++i) {
    if (formula[i] != 'L' && formula[i] != 'l') continue;
    if (i > 0 && std::isalnum(static_cast<unsigned char>(formula[i - 1]))) continue;
    if (formula.compare(i + 1, name.size(), name) != 0) continue;
    // A further digit means another event: looking for L1, the text "L12" must not match.
    const std::size_t after = i + 1 + name.size();
    if (after < formula.size() && std::isdigit(static_cast<unsigned char>(formula[after])))
      continue;
    std::size_t before = i;
    while (before > 0 && formula[before - 1] == ' ') --before;
    // One subtracted occurrence is enough, wherever it stands; otherwise the search goes on to the
    // next.
    if (before > 0 && formula[before - 1] == '-') return true;
  }
  return false;
}

TBarEventStrengths ModelEventStrengths(const TFindDynamic& table, const TEventsList& events,
                                       const std::string& formula) {
  std::vector<bool> subtracted(kFormulaModelSlots, false);
  for (int slot = 0; slot < kFormulaModelSlots; ++slot)
    if (events.Occupied(slot))
      subtracted[static_cast<std::size_t>(slot)] = FormulaSubtractsEvent(formula, slot);
  // The signs are copied into the function, so the formula is searched only once; the table and
  // list are held by reference and read at each call.
  return [&table, &events, subtracted](std::int32_t bar) {
    std::vector<std::int8_t> strengths;
    for (int slot = 0; slot < kFormulaModelSlots && slot < kWeightArrayCount; ++slot) {
      if (!events.Occupied(slot)) continue;
      const std::vector<float>& values = table.WeightArrays[static_cast<std::size_t>(slot)].Values;
      if (bar < 1 || static_cast<std::size_t>(bar) >= values.size()) continue;
      const double count = values[static_cast<std::size_t>(bar)];
      // Rounding comes before the zero test, so a count of 0.4 adds no strength.
      if (count >= 1e10 || std::nearbyint(count) == 0) continue;
      // The cap keeps the value within a signed byte for both signs: a count of 300 becomes 127,
      // or -127 when subtracted.
      const double size = std::min(std::abs(std::nearbyint(count)), 127.0);
      strengths.push_back(
          static_cast<std::int8_t>(subtracted[static_cast<std::size_t>(slot)] ? -size : size));
    }
    return strengths;
  };
}

TEventBalance BarEventBalance(std::int32_t bars, const TBarEventStrengths& strengths) {
  TEventBalance out;
  out.Balance.assign(static_cast<std::size_t>(std::max(bars, 0)), 0.0f);
  for (std::int32_t bar = 1; bar <= bars; ++bar) {
    double plus = 0, minus = 0;
    if (strengths)
      for (const std::int8_t s : strengths(bar)) {
        if (s > 0)
          plus += s;
        else
          minus += std::abs(static_cast<int>(s));
      }
    // Strengths 3, 2 and -1 give 5 - 1 = 4. Without a strengths function each bar stays at 0.
    const double n = plus - minus;
    out.Balance[static_cast<std::size_t>(bar - 1)] = static_cast<float>(n);
    out.Lowest = std::min(out.Lowest, n);
    out.Highest = std::max(out.Highest, n);
  }
  return out;
}

std::vector<TBalanceColumn> BalanceColumns(const TEventBalance& balance, std::int32_t first,
                                           std::int32_t last, std::int32_t width,
                                           std::int32_t height) {
  std::vector<TBalanceColumn> columns;
  // Both spans are divisors of the scales below. A balance without bars also stops here, as its
  // extremes still hold their starting values.
  if (last <= first || balance.Highest <= balance.Lowest) return columns;
  const auto bars = static_cast<std::int32_t>(balance.Balance.size());
  // Pixels: x across [first, last], y from the bottom (lowest) to the top.
  const auto x = [&](double bar) {
    return ValueToPixel(0, width, static_cast<double>(first), static_cast<double>(last), bar);
  };
  const auto y = [&](double value) {
    return ValueToPixel(height, 0, balance.Lowest, balance.Highest, value);
  };
  for (std::int32_t bar = std::max(first + 1, 1); bar < last && bar <= bars; ++bar) {
    const double n = balance.Balance[static_cast<std::size_t>(bar - 1)];
    if (n == 0) continue;
    // The column reaches half a bar to either side and from the zero line to the balance; max and
    // min keep the top edge above the bottom one for negative balances too.
    TRect r{x(bar - 0.5), y(std::max(n, 0.0)), x(bar + 0.5), y(std::min(n, 0.0))};
    columns.push_back({r, n < 0 ? kBalanceDownColor : kBalanceUpColor});
  }
  return columns;
}

}  // namespace pendrel
