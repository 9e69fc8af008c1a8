/*
 * Sums the signed event strengths of each bar into one balance, then turns the balances in view
 * into coloured rectangles. BarEventBalance also tracks the lowest and highest value, which
 * BalanceColumns uses as its vertical scale. Bars count from 1, while the balance array counts
 * from 0.
 */
#include "shell/commands/event_balance.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/math/angle_math.h"

namespace pendrel {

TEventBalance BarEventBalance(std::int32_t bars, const TBarEventStrengths& strengths) {
  TEventBalance out;
  out.Balance.assign(static_cast<std::size_t>(std::max(bars, 0)), 0.0f);
  for (std::int32_t bar = 1; bar <= bars; ++bar) {
    double plus = 0, minus = 0;
    // Without a strengths function every bar keeps a balance of 0.
    if (strengths)
      for (const std::int8_t s : strengths(bar)) {
        if (s > 0)
          plus += s;
        else
          minus += std::abs(static_cast<int>(s));
      }
    // Strengths 3, -5 and 1 give plus 4 and minus 5, so the balance is -1.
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
  // An empty bar range or a flat balance would leave a scale with no span, so no columns are made.
  if (last <= first || balance.Highest <= balance.Lowest) return columns;
  const auto bars = static_cast<std::int32_t>(balance.Balance.size());
  // Pixels: x across [first, last], y from the bottom (lowest) to the top.
  const auto x = [&](double bar) {
    return ValueToPixel(0, width, static_cast<double>(first), static_cast<double>(last), bar);
  };
  const auto y = [&](double value) {
    return ValueToPixel(height, 0, balance.Lowest, balance.Highest, value);
  };
  // Both ends of the view are left out: first 0 and last 5 draw bars 1 to 4, as far as the balance
  // reaches.
  for (std::int32_t bar = std::max(first + 1, 1); bar < last && bar <= bars; ++bar) {
    const double n = balance.Balance[static_cast<std::size_t>(bar - 1)];
    if (n == 0) continue;
    // Each column is one bar wide, centred on its bar, and starts at the zero line: a balance of 3
    // spans 3 down to 0, and one of -2 spans 0 down to -2.
    TRect r{x(bar - 0.5), y(std::max(n, 0.0)), x(bar + 0.5), y(std::min(n, 0.0))};
    columns.push_back({r, n < 0 ? kBalanceDownColor : kBalanceUpColor});
  }
  return columns;
}

}  // namespace pendrel
