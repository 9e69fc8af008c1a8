#pragma once
// Trading signals over the dynamic bars, as the composite models make them
// from a model curve: -1 a buy, +1 a sell, 0 none (1e10 is no signal
// either). A bar's price is the Close of the price bar nearest to the bar's
// moment; bars after the history's last bar are future bars, which have no
// price of their own.
#include <cstdint>
#include <string>
#include <vector>

namespace pendrel {

class TFindDynamic;
class TDArray;

// Cleans the signals in place so that the kept ones alternate buy, sell,
// buy, ... from the first buy that has a price (or lies in the future), and
// inside the history each kept signal lies at least min_change_percent per
// cent from the price of the one before; future signals need only
// alternate. Every other value becomes 0. Nothing changes when there is no
// such first buy.
void FilterAlternatingSignals(const TFindDynamic& table, TDArray& marks, double min_change_percent);

struct TSignalTrades {
  // Money at the end against money at the first trade, per cent; 0 when
  // there was no trade after the first.
  double ProfitPct = 0;
  // The last sell's price against the first buy's, per cent (100 without a
  // buy or a sell with a price).
  double BuyHoldPct = 0;
  // The profit over a year at the same rate, per cent; 1e10 when the first
  // and last trades fall on one bar, without a profit or without a bar step.
  double AnnualPct = 0;
  // Units held at the end against units at the first trade, per cent.
  double UnitsPct = 0;
  std::int32_t Trades = 0;
  double MeanDaysBetweenTrades = 0;
  // A sell above the previous trade's price and a buy below it win; the
  // other way round they lose.
  std::int32_t Wins = 0;
  std::int32_t Losses = 0;
};

// Trades every signal at the bar's price (a signal rounded to the nearest
// integer: -1 buys, any other non-zero value sells), starting with 1,000 in
// money for a buy or one unit for a sell. With a list, it is emptied and
// gets one line a trade: "Buy " or "Sell ", the bar's date in the
// history's text, two blanks and the price with two decimals and "$" (a
// first trade without a price gets no line).
TSignalTrades SimulateSignalTrades(const TFindDynamic& table, const TDArray& marks,
                                   std::vector<std::string>* trade_list = nullptr);

}  // namespace pendrel
