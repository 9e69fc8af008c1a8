#pragma once
// Buy and sell signals turned into trades: the list of signals by bar, its
// reduction to the signals that one of two trading schemes trades, and the
// settlement of those trades against the price history into a profit and a
// capital curve.
//
// A signal is an item (direction, bar, 0): a direction above 0 buys, below
// 0 sells, 0 is neither; only its sign counts. Bars are numbered 1..the
// history's bar count. Items stay in the order the caller added them (bar
// order); no operation sorts them.
//
// The signal marks of charts are DrawBuyTriangle / DrawSellTriangle
// (price/chart/trade_marks.h), also known as DrawBuyMark / DrawSellMark.
#include <cstdint>

#include "foundation/lists/pair_lists.h"

namespace pendrel {

class TTime_Set;

// The costs and sizing of settled trades.
struct TEconomicSettings {
  double InitialCapital = 100.0;
  // Price units, charged twice per trade.
  double Spread = 0.0;
  // Per trade: money (CommissionUnit 0) or per cent of the capital (1).
  double Commission = 0.0;
  // Position size in per cent of the capital.
  std::int32_t Leverage = 100;
  // Share of each trade's result added to the capital, in per cent.
  std::int32_t Reinvest = 0;
  std::int32_t CommissionUnit = 0;
};

// Writes the defaults (100, 0, 0, 100, 0, 0).
void InitEconomicSettings(TEconomicSettings& economics);

// Settle one trade from Entry to Exit on the capital C before it: the cost
// is the commission (money, or C x Commission / 100); the result R =
// (move - 2 Spread) x Leverage / 100 x C / Entry - cost, the move being
// Entry - Exit for a short and Exit - Entry for a long trade. Profit gains
// R, Capital becomes C + R x Reinvest / 100. An entry price of 0 (no price
// to size the position on) settles nothing.
void CloseShortTrade(const TEconomicSettings& economics, double& capital, double& profit,
                     double entry, double exit);
void CloseLongTrade(const TEconomicSettings& economics, double& capital, double& profit,
                    double entry, double exit);

class TBSS_List : public TQoraDoubleAndIntList {
 public:
  // Removes every signal of a bar on which two neighbouring signals
  // disagree (their product below 0), including that bar's other signals.
  void Del_Contradictional_Signals();
  // Clears dest, removes the contradicting signals of this list, then copies
  // into dest what scheme `kind` trades: 0 stop and reverse (the first
  // signal, then each one of the opposite sign to the last copied), 1 one
  // bar (the first signal of each bar). Other kinds leave dest empty.
  void Generate_BSS(std::int32_t kind, TBSS_List& dest);
  // The same reduction in place.
  void Generate_BSS1(std::int32_t kind);
  // Signals := Generate_BSS(kind) of this list, then settles them on the
  // history: kind 0 from each signal's close to the next one's, kind 1 from
  // each bar's open (the previous close when the bar has no move of its
  // own) to its close. A buy settles a short result with direction 0 and a
  // long one with 1, a sell the reverse; other directions settle nothing
  // but still write the curve points. The curves get (bar, profit) and
  // (bar, capital) after each settled signal; kind 0 starts with a point at
  // bar 0. A signal whose bar lies outside 1..bar count is passed over.
  void Trades(std::int32_t kind, std::int32_t direction, const TEconomicSettings& economics,
              const TTime_Set& history, TBSS_List& traded, TBSS_List& profit_curve,
              TBSS_List& capital_curve);
};

}  // namespace pendrel
