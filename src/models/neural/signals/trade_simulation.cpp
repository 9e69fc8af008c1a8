/*
 * Turns the swing points of a line into buy and sell transactions, prices them from the loaded
 * history and derives profit figures. SimulateTrades drives the work on one TBSS: MakeSignals
 * writes marks, MakeTransactions makes a linked list of the nonzero ones, TradeCapital walks that
 * list with the money, and the remaining steps fill the statistics. MakeIndicatorSignals has to
 * run earlier when the settings ask for confirmation, because SimulateTrades only reads the
 * indicator values. A missing price or moment travels as kMissing, so the steps test for it before
 * they calculate.
 */
#include "models/neural/signals/trade_simulation.h"

#include <algorithm>
#include <span>
#include <string>
#include <utility>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/text/short_string.h"
#include "foundation/time/calendar.h"
#include "price/history/price_history.h"

namespace pendrel {

// The reference is to one shared object, so a change made through it is seen by later callers.
TBSS_Params& ProgramSignalSettings() {
  static TBSS_Params params;
  return params;
}

namespace {

bool Confirmed(std::int32_t kind) {
  return kind == 1 || kind == 2;
}

bool Priced(const TTransaction& t) {
  return !IsMissing(t.Close);
}

// Days between two moments; kMissing when either is missing.
double DaysBetween(double from, double to) {
  if (IsMissing(from) || IsMissing(to)) return kMissing;
  return (to - from) / DayInCenturies;
}

// The longest run of `wanted` in `results`, at most kMaxReportedRun.
std::int32_t LongestRun(const std::vector<std::int32_t>& results, std::int32_t wanted) {
  // Any other result, an undecided 0 included, ends the run: 1, 1, 0, 1 with 1 wanted gives 2.
  std::int32_t longest = 0, run = 0;
  for (std::int32_t r : results) {
    run = r == wanted ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return std::min(longest, kMaxReportedRun);
}

// Needed before each run: several steps return early and leave their figures untouched, and
// WinsAndLosses counts up from what it finds.
void ResetStatistics(TBSS& bss) {
  bss.AverageLength = bss.ShortestLength = bss.LongestLength = kMissing;
  bss.TradingPeriod = kMissing;
  bss.LastPricedPosition = -1;
  bss.GrossProfit = bss.GrossLoss = bss.AverageWin = bss.AverageLoss = kMissing;
  bss.LargestWin = bss.LargestLoss = kMissing;
  bss.LargestWinIndex = bss.LargestLossIndex = -1;
  bss.NetProfit = bss.BuyHoldProfit = bss.RelativeProfit = bss.GrossRatio = kMissing;
  bss.Wins = bss.Losses = 0;
  bss.LongestLosingRun = bss.LongestWinningRun = 0;
}

void MakeTransactions(TBSS& bss, const TQoraDoubleList& values, const TQoraIntegerList& marks,
                      std::int32_t first, std::int32_t last) {
  const std::span<const std::int32_t> signal = marks.Items();
  const std::span<const double> value = values.Items();
  // One past the last index taken; 0 for a range that ends before the line.
  const auto end = static_cast<std::size_t>(std::max(0, std::min(last, values.Count() - 1) + 1));
  // The bounds are clipped to the line here, so a negative first or a last beyond its end is
  // harmless: -2..500 on 100 values visits 0..99.
  for (auto i = static_cast<std::size_t>(std::max(first, 0)); i < end; ++i) {
    if (signal[i] == 0) continue;
    TTransaction& t = bss.Transactions.emplace_back();
    t.Index = static_cast<std::int32_t>(i);
    t.Signal = signal[i];
    t.LineValue = value[i];
  }
  // The prices and links once the list has its final place: the bars are
  // fetched in a loop of their own, without an allocation between them.
  const TTime_Set& history = bss.Table.History();
  for (std::size_t k = 0; k < bss.Transactions.size(); ++k) {
    TTransaction& t = bss.Transactions[k];
    if (k > 0) t.Previous = &bss.Transactions[k - 1];
    // Without a bar the prices keep their kMissing defaults, and Priced then keeps the transaction
    // out of the money steps.
    if (const TSingle_Time_Set* bar = history.Bar(t.Index + 1)) {
      t.Close = bar->Fields[kClose];
      t.High = bar->Fields[kHigh];
      t.Low = bar->Fields[kLow];
    }
  }
}

// The whole capital goes in at each buy and the whole holding out at each
// sell; a close of 0 leaves both as they are.
void TradeCapital(TBSS& bss) {
  // Capital is not reduced by a buy; it stays at the value of the last sale. A buy at 50 gives
  // holding 2 and capital 100, and a sell at 60 makes the capital 120, for a net profit of 20 and
  // a relative profit of 0.2.
  double capital = kStartCapital, holding = 0;
  for (std::size_t k = 0; k < bss.Transactions.size(); ++k) {
    TTransaction& t = bss.Transactions[k];
    if (!Priced(t)) continue;
    // The first transaction opens the position whatever its signal; its close of 0 is passed over
    // to avoid the division.
    if (k == 0) {
      if (t.Close == 0) continue;
      holding = kStartCapital / t.Close;
    } else if (t.Close != 0) {
      if (t.Signal == -1) holding = capital / t.Close;
      if (t.Signal == 1) capital = t.Close * holding;
    }
    t.Capital = capital;
    t.Holding = holding;
  }
  // With no transactions this gives 0, not kMissing.
  bss.NetProfit = capital - kStartCapital;
  bss.RelativeProfit = bss.NetProfit / kStartCapital;
}

void Lengths(TBSS& bss) {
  const auto& list = bss.Transactions;
  double sum = 0, shortest = 0, longest = 0;
  std::int32_t count = 0;
  for (std::size_t k = 1; k < list.size(); ++k) {
    const double days = DaysBetween(bss.MomentOf(list[k - 1].Index), bss.MomentOf(list[k].Index));
    if (IsMissing(days)) continue;
    // The first usable gap sets both extremes, as the starting 0 would otherwise win every
    // minimum.
    shortest = count == 0 ? days : std::min(shortest, days);
    longest = count == 0 ? days : std::max(longest, days);
    sum += days;
    ++count;
  }
  // At least four dated gaps are needed, hence five transactions; with fewer the three lengths
  // stay kMissing.
  if (count <= 3) return;
  bss.AverageLength = sum / count;
  bss.ShortestLength = shortest;
  bss.LongestLength = longest;
}

// Looks for the first priced transaction, from position 1 on, that is followed by an unpriced one.
// With five transactions of which the first three have a close, position 2 is taken. If no such
// place exists, the last transaction serves, provided it is priced and the list has more than two.
void TradingPeriod(TBSS& bss) {
  const auto& list = bss.Transactions;
  const auto n = static_cast<std::int32_t>(list.size());
  std::int32_t position = -1;
  for (std::int32_t p = 1; p <= n - 2 && position < 0; ++p)
    if (Priced(list[static_cast<std::size_t>(p)]) && !Priced(list[static_cast<std::size_t>(p) + 1]))
      position = p;
  if (position < 0 && n > 2 && Priced(list.back())) position = n - 1;
  if (position < 0) return;
  bss.TradingPeriod = DaysBetween(bss.MomentOf(list.front().Index),
                                  bss.MomentOf(list[static_cast<std::size_t>(position)].Index));
  bss.LastPricedPosition = position;
}

void BuyAndHold(TBSS& bss, std::int32_t first, std::int32_t last) {
  const TTime_Set& history = bss.Table.History();
  // Index i has bar i + 1.
  const std::int32_t from = std::max(first, 0);
  // Clipped to the last real bar, since the range may reach into future indexes. Together with the
  // next test this keeps both Bar calls within the history.
  const std::int32_t to = std::min(last, history.BarCount() - 1);
  if (to <= from) return;
  const double open_close = history.Bar(from + 1)->Fields[kClose];
  const double final_close = history.Bar(to + 1)->Fields[kClose];
  // A bar without a close gives no figure (its 1e10 would read as a price).
  if (IsMissing(open_close) || IsMissing(final_close) || open_close == 0) return;
  // The percentage equals money on a start capital of 100, which makes it comparable with
  // NetProfit: closes of 50 and 60 give 20.
  bss.BuyHoldProfit = (final_close / open_close - 1) * 100;
}

// Relies on the Capital values TradeCapital stored. Only sells yield a profit, so the list holds
// one entry per completed trade, and more than two are needed for any figure.
void TradeProfits(TBSS& bss) {
  std::vector<std::pair<double, std::int32_t>> profits;
  for (const TTransaction& t : bss.Transactions) {
    const double p = TransactionProfit(t);
    if (!IsMissing(p)) profits.emplace_back(p, t.Index);
  }
  if (profits.size() <= 2) return;
  // Ascending order puts the smallest profit in front and the greatest at the back. Being stable,
  // it reports the earliest sell among equal smallest profits and the latest among equal greatest
  // ones.
  std::stable_sort(profits.begin(), profits.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  double gain = 0, loss = 0;
  std::int32_t winners = 0, losers = 0;
  for (const auto& [p, index] : profits) {
    // A profit of exactly 0 enters neither sum nor mean, though it can still be the front or back
    // entry below.
    if (p > 0) gain += p, ++winners;
    if (p < 0) loss += p, ++losers;
  }
  if (winners > 0) {
    bss.GrossProfit = gain;
    bss.AverageWin = gain / winners;
  }
  if (losers > 0) {
    bss.GrossLoss = loss;
    bss.AverageLoss = loss / losers;
  }
  if (profits.front().first <= 0) {
    bss.LargestLoss = profits.front().first;
    bss.LargestLossIndex = profits.front().second;
  }
  bss.LargestWin = profits.back().first;
  bss.LargestWinIndex = profits.back().second;
  if (!IsMissing(bss.GrossProfit) && !IsMissing(bss.GrossLoss) && bss.GrossLoss != 0)
    bss.GrossRatio = bss.GrossProfit / bss.GrossLoss;
}

// Buys are judged here as well as sells, so Wins plus Losses can exceed the number of completed
// trades that TradeProfits sees.
void WinsAndLosses(TBSS& bss) {
  std::vector<std::int32_t> results;
  results.reserve(bss.Transactions.size());
  for (const TTransaction& t : bss.Transactions) {
    const std::int32_t r = TransactionResult(t);
    results.push_back(r);
    if (r == 1) ++bss.Wins;
    if (r == -1) ++bss.Losses;
  }
  bss.LongestWinningRun = LongestRun(results, 1);
  bss.LongestLosingRun = LongestRun(results, -1);
}

}  // namespace

TBSS_Proj_Line::TBSS_Proj_Line(const TQoraDoubleList& values, const std::string& name)
    : Name(CutToShort(name)) {
  Values.AssignValues(values);
}

TBSS::TBSS(TFindDynamic& table, const TQoraDoubleList& times) : Table(table) {
  Times.AssignValues(times);
  // Both lists start at the same length, so one axis index serves for either.
  for (std::int32_t i = 0; i < Times.Count(); ++i) IndicatorValues.Add(kMissing);
}

double TBSS::MomentOf(std::int32_t index) const {
  return index >= 0 && index < Times.Count() ? Times.Get(index) : kMissing;
}

void ClearTransactions(TBSS& bss) {
  bss.Transactions.clear();
}

// For kind 1 or 2, earlier values are wiped first, so that indexes the new series doesn't reach
// read as missing. Another kind returns before that and keeps the old values, which MakeSignals
// then ignores.
void MakeIndicatorSignals(TBSS& bss, const TBSS_Params& params) {
  if (!Confirmed(params.Kind)) return;
  bss.IndicatorValues.Fill(kMissing);
  const TTime_Set& history = bss.Table.History();
  std::vector<TSingle_Time_Set*> bars;
  bars.reserve(static_cast<std::size_t>(std::max(history.BarCount(), 0)));
  // Bars are numbered from 1 but stored from 0, which puts series value k at axis index k.
  for (std::int32_t i = 1; i <= history.BarCount(); ++i) bars.push_back(history.Bar(i));
  const std::string period = std::to_string(params.Period);
  // Kind 1 with period 7 gives "DSLOW:7:3", kind 2 gives "RSI:7".
  const std::string keyword = params.Kind == 1 ? "DSLOW:" + period + ":3" : "RSI:" + period;
  TQoraDoubleList series;
  TTime_Set::ComputeIndicatorSeries(bars, keyword, series);
  const std::int32_t n = std::min(series.Count(), bss.IndicatorValues.Count());
  for (std::int32_t k = 0; k < n; ++k) bss.IndicatorValues.Put(k, series.Get(k));
}

std::int32_t ConfirmationZone(const TBSS_Params& params, double value) {
  // Without this test a missing value, being 1e10, would pass as at least Max and confirm a sell.
  if (IsMissing(value) || !Confirmed(params.Kind)) return 0;
  if (value <= params.Min) return -1;
  if (value >= params.Max) return 1;
  return 0;
}

void MakeSignals(const TBSS_Params& params, const TQoraDoubleList& line,
                 const TQoraDoubleList& indicator, std::int32_t first, std::int32_t last,
                 TQoraIntegerList& marks) {
  line.MarkTurningPoints(first, last, 0.01 * params.MinimumSwing, marks);
  if (!Confirmed(params.Kind)) return;
  // In place: each mark is read before its entry is written. 0 waits for the
  // first buy, then the sell and the buy zone take turns.
  std::int32_t expected = 0;
  for (std::int32_t i = 0; i < marks.Count(); ++i) {
    const std::int32_t mark = marks.Get(i);
    if (mark == 0) continue;
    const double value = i < indicator.Count() ? indicator.Get(i) : kMissing;
    // The zone alone decides the sign written; the mark only says where to look. Marks with zones
    // 1, -1, -1, 1 become 0, -1, 0, 1: the first waits for a buy, the third for a sell. Zone 0
    // never matches, so a missing indicator value drops the mark.
    const std::int32_t zone = ConfirmationZone(params, value);
    const std::int32_t wanted = expected == 0 ? -1 : expected;
    if (zone == wanted) {
      marks.Put(i, wanted);
      expected = -wanted;
    } else {
      marks.Put(i, 0);
    }
  }
}

void SimulateTrades(TBSS& bss, const TBSS_Proj_Line& line, const TBSS_Params& params,
                    std::int32_t first, std::int32_t last) {
  ClearTransactions(bss);
  ResetStatistics(bss);
  TQoraIntegerList marks;
  MakeSignals(params, line.Values, bss.IndicatorValues, first, last, marks);
  MakeTransactions(bss, line.Values, marks, first, last);
  // Has to precede TradeProfits, which subtracts the stored capitals.
  TradeCapital(bss);
  Lengths(bss);
  TradingPeriod(bss);
  BuyAndHold(bss, first, last);
  TradeProfits(bss);
  WinsAndLosses(bss);
}

void SimulateTradesOnList(TBSS& bss, const TQoraDoubleList& values, const TBSS_Params& params,
                          std::int32_t first, std::int32_t last) {
  // A temporary line is enough, because the transactions copy its values and don't refer to it.
  const TBSS_Proj_Line line(values, "Name");
  SimulateTrades(bss, line, params, first, last);
}

std::int32_t TransactionResult(const TTransaction& t) {
  if (t.Previous == nullptr || t.Signal == 0 || !Priced(t) || !Priced(*t.Previous)) return 0;
  // Compares closes only, so the result doesn't depend on TradeCapital having run.
  const bool won = t.Signal == -1 ? t.Close < t.Previous->Close : t.Close > t.Previous->Close;
  return won ? 1 : -1;
}

double TransactionProfit(const TTransaction& t) {
  if (t.Signal != 1 || t.Previous == nullptr || !Priced(t) || !Priced(*t.Previous)) return kMissing;
  // The previous buy still carries the capital from before the purchase, so 120 after the sell
  // less 100 at the buy gives 20.
  return t.Capital - t.Previous->Capital;
}

}  // namespace pendrel
