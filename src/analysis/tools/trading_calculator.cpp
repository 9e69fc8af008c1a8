/*
 * Replays the history as a chain of trades whose direction is drawn at random to be right with the
 * given probability, and repeats that for a number of runs. SimulateForecastTrading fills the run
 * lists, HistoryYears gives the time they span, and CalculatorReport turns both into text.
 */
#include "analysis/tools/trading_calculator.h"

#include <algorithm>
#include <cmath>

#include "analysis/upcoming/upcoming_statistics.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/uniform_random.h"
#include "foundation/text/number_text.h"
#include "price/history/price_history.h"

namespace pendrel {

void SimulateForecastTrading(const TTime_Set& history, const TEconomicSettings& options,
                             std::int32_t probability, std::int32_t horizon, TUniformRandom& random,
                             TCalculatorRuns& runs, std::int32_t run_count) {
  runs.FinalCapitals.Clear();
  runs.TotalProfits.Clear();
  runs.Trades = 0;
  const double p = probability / 100.0;
  const std::int32_t h = std::max(horizon, 1);
  const std::int32_t bars = history.BarCount();
  for (std::int32_t run = 0; run < run_count; ++run) {
    double capital = options.InitialCapital;
    double total = 0;
    std::int32_t trades = 0;
    // With 100 bars and a horizon of 10 the entries are bars 1, 11 and so on to 81; from 91 the
    // exit would be bar 101.
    for (std::int32_t b = 1; b + h < bars;) {
      const TSingle_Time_Set& entry_bar = *history.Bar(b);
      const double entry = h == 1 ? entry_bar.Fields[kOpen] : entry_bar.Fields[kClose];
      const double exit = h == 1 ? entry_bar.Fields[kClose] : history.Bar(b + h)->Fields[kClose];
      // The step comes before the skip below, since a skipped pair of prices would otherwise be
      // met again without end.
      b += h;
      if (entry == exit || IsMissing(entry) || IsMissing(exit)) continue;
      const bool right = random.Value() <= p;
      const bool rose = exit > entry;
      // A right forecast of a rise and a wrong one of a fall both go long. From 100 to 105 with a
      // wrong forecast, the trade is a short.
      if (right == rose)
        CloseLongTrade(options, capital, total, entry, exit);
      else
        CloseShortTrade(options, capital, total, entry, exit);
      ++trades;
    }
    runs.FinalCapitals.Add(capital);
    runs.TotalProfits.Add(total);
    runs.Trades = trades;
  }
}

double HistoryYears(const TTime_Set& history) {
  const std::int32_t bars = history.BarCount();
  if (bars < 1) return 0;
  // The factor 36525 turns the moments' difference into days: 0.1 is 3652.5 days, about ten years.
  return (history.Bar(bars)->Moment - history.Bar(1)->Moment) * 36525 / kAnalysisYearDays;
}

std::vector<std::string> CalculatorReport(const TEconomicSettings& options,
                                          const TCalculatorRuns& runs, double years) {
  const double ic = options.InitialCapital;
  // Both amounts are set against the initial capital: with 10000, a mean of 12500 reads 125%.
  const auto line = [ic](const char* head, const TQoraDoubleList& values) {
    const double mean = values.Average();
    const double spread = values.StdDev(0);
    return head + FloatToStrPoint(mean) + "=" + FloatToStrPoint(mean * 100 / ic) +
           "% (Var=" + FloatToStrPoint(spread * 100 / ic) + "%)";
  };
  // A history that spans no time has no rate of trades.
  const double per_year = years > 0 ? std::nearbyint(runs.Trades / years) : 0;
  return {"Initial capital=$" + FloatToStrPoint(ic), line("Capital=$", runs.FinalCapitals),
          line("Profit=$", runs.TotalProfits),
          "Total trades=" + std::to_string(runs.Trades) + "  (" +
              std::to_string(static_cast<long long>(per_year)) + " trades per year)"};
}

}  // namespace pendrel
