#pragma once
// Trading signals of a model curve and their simulation as trades on the
// loaded price history.
//
// The curve is a projection line with one value per axis index (as a rule a
// neural-net output on 0..1). Its swing lows become buys and its swing
// highs sells, optionally confirmed by the %D slow stochastic or the RSI of
// the price history lying in a buy or sell zone. The simulation invests the
// start capital of 100 money units at each buy and sells the whole holding
// at the next sell (never short), then computes the profit statistics.
//
// Axis: index i stands for bar i + 1 of the history (index 0 is the first
// bar); indexes from the bar count on are future moments of the projection
// and have no prices. kMissing (1e10) marks every missing value; a missing
// index is -1 and a missing count 0. Moments are Julian centuries; lengths
// and periods are in days.
//
// Use:
//   TBSS bss(table, axis_moments);       // one 1e10 indicator value per moment
//   MakeIndicatorSignals(bss, params);   // only when params.Kind is 1 or 2
//   SimulateTrades(bss, line, params, first, last);   // may be repeated
//   ProfitSummaryLine(bss); ProfitProfileText(bss, ...);   (signal_texts.h)
//   DrawTransactions(bss, canvas, rect, first, last);      (signal_marks.h)
//
// Without MakeIndicatorSignals a confirmed kind (1 or 2) sees only missing
// indicator values, confirms nothing and yields no transaction. Index ranges
// are given first, then last, both included.
//
// TBSS_Params' text form (the "OutBSS" value of a neural-net output) is
// "swing;kind;period;min;max", "10.0;0;7;40.0;60.0" by default
// (BSSParamsToText / BSSParamsFromText in signal_texts.h).
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/lists/typed_lists.h"
#include "foundation/math/missing_value.h"

namespace pendrel {

class TFindDynamic;

// The money every simulation starts with.
inline constexpr double kStartCapital = 100.0;
// The longest run of wins or of losses reported.
inline constexpr std::int32_t kMaxReportedRun = 250;

// Signal settings.
struct TBSS_Params {
  // The least rise or fall of the line between a low and the next high, in
  // hundredths of the line's unit (10 means 0.10 on a 0..1 line).
  double MinimumSwing = 10;
  // 0 turning points only, 1 confirmed by %D slow stochastic (slowing 3),
  // 2 confirmed by RSI. Any other kind counts as 0.
  std::int32_t Kind = 0;
  // Period of the confirmation indicator, in bars.
  std::int32_t Period = 7;
  // A buy needs the indicator at most Min, a sell at least Max.
  double Min = 40;
  double Max = 60;
  bool operator==(const TBSS_Params&) const = default;
};

// The program-wide signal settings, which every new output definition
// copies.
TBSS_Params& ProgramSignalSettings();

// A projection line to be traded: its own copy of the values.
class TBSS_Proj_Line {
 public:
  // The name is cut to 255 characters.
  TBSS_Proj_Line(const TQoraDoubleList& values, const std::string& name);
  TBSS_Proj_Line(const TBSS_Proj_Line&) = delete;
  TBSS_Proj_Line& operator=(const TBSS_Proj_Line&) = delete;

  TQoraDoubleList Values;
  std::string Name;
};

// One signal and what the simulation made of it.
struct TTransaction {
  std::int32_t Index = 0;
  // -1 buy, 1 sell.
  std::int32_t Signal = 0;
  // The traded line at Index.
  double LineValue = kMissing;
  // The bar's prices; kMissing for a future signal.
  double Close = kMissing;
  double High = kMissing;
  double Low = kMissing;
  // The transaction before it in its TBSS's list; nullptr for the first.
  const TTransaction* Previous = nullptr;
  // Money and units held after this transaction (0 until it is priced).
  double Capital = 0;
  double Holding = 0;
};

// One simulation: the axis, the indicator values, the transactions of the
// last SimulateTrades and their statistics.
class TBSS {
 public:
  // Copies the moments (one per axis index) and makes as many indicator
  // values, each kMissing. The table must outlive the TBSS; its price
  // history supplies the bars.
  TBSS(TFindDynamic& table, const TQoraDoubleList& times);
  TBSS(const TBSS&) = delete;
  TBSS& operator=(const TBSS&) = delete;

  TFindDynamic& Table;
  TQoraDoubleList Times;
  TQoraDoubleList IndicatorValues;
  // In axis order. Each Previous points into this vector, which
  // SimulateTrades builds whole: a caller that adds to it links them again.
  std::vector<TTransaction> Transactions;
  // Days between consecutive transactions; only with more than 3 of them.
  double AverageLength = kMissing;
  double ShortestLength = kMissing;
  double LongestLength = kMissing;
  // Days from the first transaction to the last one with a price, and that
  // one's list position.
  double TradingPeriod = kMissing;
  std::int32_t LastPricedPosition = -1;
  // Sums of the winning and of the losing trades' profits (the loss
  // negative), and their means; only with more than 2 completed trades.
  double GrossProfit = kMissing;
  double GrossLoss = kMissing;
  double AverageWin = kMissing;
  double AverageLoss = kMissing;
  // The greatest and the smallest trade profit (the latter kMissing when
  // even it is above 0), with the axis index of its sell.
  double LargestWin = kMissing;
  double LargestLoss = kMissing;
  std::int32_t LargestWinIndex = -1;
  std::int32_t LargestLossIndex = -1;
  // Money gained on the start capital.
  double NetProfit = kMissing;
  // Money gained by holding from the first to the last bar of the range.
  double BuyHoldProfit = kMissing;
  // NetProfit / start capital.
  double RelativeProfit = kMissing;
  // GrossProfit / GrossLoss (negative).
  double GrossRatio = kMissing;
  // Transactions judged won or lost by TransactionResult.
  std::int32_t Wins = 0;
  std::int32_t Losses = 0;
  // The most consecutive losses and wins, at most kMaxReportedRun.
  std::int32_t LongestLosingRun = 0;
  std::int32_t LongestWinningRun = 0;

  // The moment of an axis index; kMissing outside the axis.
  double MomentOf(std::int32_t index) const;
};

// Frees every transaction.
void ClearTransactions(TBSS& bss);

// For kind 1 or 2 the indicator values become the %D slow stochastic
// ("DSLOW:period:3") or the RSI ("RSI:period") of the history's bars, value
// k at axis index k, kMissing beyond the bars; other kinds change nothing.
void MakeIndicatorSignals(TBSS& bss, const TBSS_Params& params);

// -1 (buy zone) when the value is at most Min, else 1 (sell zone) when it is
// at least Max, else 0; 0 for a missing value and for a kind that is not 1
// or 2. Min is tested first.
std::int32_t ConfirmationZone(const TBSS_Params& params, double value);

// `out` gets one entry per line value: -1 buy, 1 sell, 0 none. The
// marks are the line's confirmed swing lows and highs within first..last
// (TQoraDoubleList::MarkTurningPoints with 0.01 x the minimum swing; the
// look-ahead runs to the line's end). With kind 1 or 2 a mark stays only
// where its indicator zone agrees: from index 0 the first mark in the buy
// zone becomes a buy, then marks in the sell and the buy zone alternate.
void MakeSignals(const TBSS_Params& params, const TQoraDoubleList& line,
                 const TQoraDoubleList& indicator, std::int32_t first, std::int32_t last,
                 TQoraIntegerList& out);

// Builds the transactions of first..last (those past the line's end are
// ignored) and every statistic of the TBSS, starting from a clear list.
void SimulateTrades(TBSS& bss, const TBSS_Proj_Line& line, const TBSS_Params& params,
                    std::int32_t first, std::int32_t last);
// The same on a plain list (wrapped in a line named "Name").
void SimulateTradesOnList(TBSS& bss, const TQoraDoubleList& values, const TBSS_Params& params,
                          std::int32_t first, std::int32_t last);

// 1 won, -1 lost, 0 undecided (no previous transaction, no signal, or a
// close missing on either side). A buy wins below the previous close (the
// move since the last sell), a sell above it (the long trade); equal closes
// lose.
std::int32_t TransactionResult(const TTransaction& transaction);
// The money a sell gained over the capital before its buy; kMissing for a
// buy, a first transaction or a missing close.
double TransactionProfit(const TTransaction& transaction);

}  // namespace pendrel
