#pragma once
// The trading calculator: what trading the loaded history would bring if
// the trader's forecasts were right with a given probability. Each run
// walks the history in steps of the forecast horizon and opens one trade
// per step in the direction such a forecast would choose, closing it after
// the horizon (or, for a horizon of one bar, trading the bar from its open
// to its close); trades never overlap and the last bar is never entered.
// The runs differ only in the random hits and misses.
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/signals/buy_sell_signals.h"
#include "foundation/lists/typed_lists.h"

namespace pendrel {

class TTime_Set;
class TUniformRandom;

inline constexpr std::int32_t kCalculatorRuns = 100;

struct TCalculatorRuns {
  TQoraDoubleList FinalCapitals;  // the capital at the end of each run
  TQoraDoubleList TotalProfits;   // the summed trade results of each run
  // Trades of the last run; every run makes the same trades, only their
  // sides differ.
  std::int32_t Trades = 0;
};

// `probability` in per cent (0..100) of a right forecast, `horizon` in
// bars (at least 1). A step whose two prices are equal, or one of which is
// missing, is no trade.
void SimulateForecastTrading(const TTime_Set& history, const TEconomicSettings& options,
                             std::int32_t probability, std::int32_t horizon, TUniformRandom& random,
                             TCalculatorRuns& runs, std::int32_t run_count = kCalculatorRuns);

// The history's length in years of 365.24219879 days, first to last bar.
double HistoryYears(const TTime_Set& history);

// The four result lines: the initial capital, the mean capital and profit
// with their spreads across runs in per cent of the initial capital, and
// the trade count with the trades per year (0 for a history that spans no
// time).
std::vector<std::string> CalculatorReport(const TEconomicSettings& options,
                                          const TCalculatorRuns& runs, double years);

}  // namespace pendrel
