/*
 * Tries out a strategy that enters and leaves the market at fixed offsets from each point's
 * moment. ComputeTradeStatistics prices and classifies the points in ValidityPass, tallies them in
 * CountingPass, then adds the optional text lines and the buy-and-hold figure. Optimize repeats
 * this for the offset pairs in the box, keeps a record of each pair tried and sorts the records by
 * strength. Points and Stats are shared by all these steps, so FillMoveLists works on the states
 * and prices left by the latest validity pass.
 */
#include "event_stats/efficiency/simple_strategy.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/per_bar/grid_utilities.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "price/history/price_history.h"

namespace pendrel {
namespace {

// The Close slot of a bar.
constexpr std::uint8_t kCloseSlot = 3;

// Both bounds belong to the interval: a moment equal to start or end is not outside.
bool Outside(double moment, double start, double end) {
  return moment < start || moment > end;
}

// x / y when it is a finite number.
bool Ratio(double x, double y, double& r) {
  // On failure r keeps the caller's value. The finite test also rejects a quotient that overflows,
  // such as 1e300 / 1e-300.
  if (y == 0) return false;
  const double q = x / y;
  if (!std::isfinite(q)) return false;
  r = q;
  return true;
}

std::string Percent(std::int32_t part, std::int32_t whole) {
  // The 100.0 makes the division a floating one: 2 of 3 gives 66.67, where whole numbers would
  // give 66. No trades give 0 instead of a division by zero.
  const double p = whole != 0 ? part * 100.0 / whole : 0.0;
  return TrimShort(StrFormat("%5.2f", p));
}

}  // namespace

std::unique_ptr<TSimpleStrategyInfo> TSimpleStrategyInfo::Create() {
  return std::make_unique<TSimpleStrategyInfo>();
}

std::unique_ptr<TSimpleStrategyInfo> TSimpleStrategyInfo::CreateCopy(
    const TSimpleStrategyInfo& source) {
  return std::make_unique<TSimpleStrategyInfo>(source);
}

// The sign of Score picks the direction, and a score of 0 reads as short. Offsets -2 and 5 with 7
// wins, 3 losses and a positive score give "2 bef. -> 5 aft." and "70.00% Up (7/3)". The short
// form puts the losing count first, since a lost long trade is a won short one.
std::string TSimpleStrategyInfo::Description() const {
  const std::string offsets = OffsetText(BuyOffset, 1) + " -> " + OffsetText(SellOffset, 1) + " ";
  const std::int32_t n = WinningTrades + LosingTrades;
  if (Score > 0)
    return "Long  " + offsets + Percent(WinningTrades, n) + "% Up (" +
           std::to_string(WinningTrades) + "/" + std::to_string(LosingTrades) + ")";
  // Without trades the share is written 0.00.
  return "Short  " + offsets + Percent(LosingTrades, n) + "% Down (" +
         std::to_string(LosingTrades) + "/" + std::to_string(WinningTrades) + ")";
}

std::string OffsetText(std::int32_t offset, std::int32_t form) {
  const bool brief = form == 1;
  if (offset == 0) return brief ? "Culm." : "Culmination";
  // Widened before abs, because the lowest 32-bit value has no positive counterpart in 32 bits.
  const std::string number = std::to_string(std::abs(static_cast<long long>(offset)));
  if (offset < 0) return number + (brief ? " bef." : " before");
  return number + (brief ? " aft." : " after");
}

// Sets State to 0 for a point with both prices, 1 when a price cannot be had and 2 when the point,
// its entry or its exit lies outside the trading interval. Later steps depend on these values.
void TSimpleStrategyTester::ValidityPass(std::int32_t b, std::int32_t s, double step) {
  for (TPointInfo& p : Points) {
    const double d = p.Moment;
    const double entry = d + b * step;
    const double exit = d + s * step;
    if (Outside(d, TradeStart, TradeEnd) || Outside(entry, TradeStart, TradeEnd) ||
        Outside(exit, TradeStart, TradeEnd)) {
      // The prices of an earlier pass stay in place here, so a reader has to test State before
      // using them.
      p.State = 2;
      continue;
    }
    p.EntryPrice = kNoPrice;
    p.State = 0;
    std::int32_t begin_bar = 0;
    std::int32_t end_bar = 0;
    double begin_price = kNoPrice;
    double end_price = kNoPrice;
    // Without a table, each point inside the interval ends in state 1 and nothing is counted.
    if (Table == nullptr ||
        !GetInvolvedPrices(*Table, begin_bar, end_bar, entry, exit, begin_price, end_price, -1)) {
      p.State = 1;
      p.EntryPrice = kNoPrice;
      p.ExitPrice = kNoPrice;
      continue;
    }
    p.EntryPrice = begin_price;
    p.ExitPrice = end_price;
    // The lookup can succeed and still deliver a missing price at one end.
    if (begin_price == kNoPrice || end_price == kNoPrice) p.State = 1;
  }
}

void TSimpleStrategyTester::CountingPass() {
  TTradeStatistics& t = Stats;
  const bool is_long = Strategy == 0;
  for (const TPointInfo& p : Points) {
    if (p.State != 0 || p.EntryPrice == kNoPrice) continue;
    const double e = p.EntryPrice;
    const double x = p.ExitPrice;
    const double diff = x - e;
    // The short ratio is turned over so that above 1 means a gain in both directions: a long from
    // 100 to 110 and a short from 110 to 100 both give 1.1. The factors compound, so 1.1 followed
    // by 0.9 leaves 0.99 of the capital.
    double ratio = 0;
    // An entry (long) or exit (short) of 0 leaves the capital and the ratios
    // alone; an equal pair counts neither way.
    const bool has_ratio = is_long ? Ratio(x, e, ratio) : Ratio(e, x, ratio);
    if (has_ratio) t.CapitalFactor *= ratio;
    const double gain = is_long ? diff : -diff;
    if (gain > 0) {
      t.LargestWin = std::max(t.LargestWin, gain);
      ++t.WinningTrades;
      if (has_ratio) t.BestWinRatio = std::max(t.BestWinRatio, ratio);
    } else if (gain < 0) {
      // Losses are kept as negative numbers, so the largest loss is the minimum.
      t.LargestLoss = std::min(t.LargestLoss, gain);
      ++t.LosingTrades;
      if (has_ratio) t.WorstLossRatio = std::min(t.WorstLossRatio, ratio);
    }
  }
}

void TSimpleStrategyTester::BuildTransactionLines(double step) {
  TransactionLines.clear();
  const std::int32_t w = Stats.WinningTrades;
  const std::int32_t l = Stats.LosingTrades;
  if (Table == nullptr) {
    TransactionLines.push_back("All transactions:");
    return;
  }
  const TTime_Set& history = Table->History();
  // A winning short trade is a fall, so the words swap with the strategy: more wins than losses
  // announces UP for a long and DOWN for a short.
  const char* up = Strategy == 0 ? "UP" : "DOWN";
  const char* down = Strategy == 0 ? "DOWN" : "UP";
  std::string entry_text;
  std::string exit_text;
  auto span = [&](const TPointInfo& p) {
    history.FormatTime(1, false, p.Moment + BuyOffset * step, true, entry_text);
    history.FormatTime(1, false, p.Moment + SellOffset * step, true, exit_text);
    return entry_text + "   " + exit_text;
  };
  // With wins and losses level there is no direction to expect, and the listing is reduced to its
  // heading.
  if (w != l) {
    // Occurrences outside the tested interval as recommendations.
    for (const TPointInfo& p : Points)
      if (p.State == 2)
        TransactionLines.push_back(span(p) + "  ->expecting " + (w > l ? up : down));
  }
  // The heading separates the expectations from the full list, which repeats the points of every
  // state.
  TransactionLines.push_back("All transactions:");
  if (w != l)
    for (const TPointInfo& p : Points) TransactionLines.push_back(span(p));
}

bool TSimpleStrategyTester::ComputeTradeStatistics() {
  // Puts the entry before the exit, and the change stays visible to the caller.
  if (BuyOffset > SellOffset) std::swap(BuyOffset, SellOffset);
  const double step = Table != nullptr ? Table->History().TimeTick : 0.0;
  ValidityPass(BuyOffset, SellOffset, step);
  // CountingPass only adds to Stats, so the tallies of the previous run must be dropped first.
  Stats = TTradeStatistics{};
  CountingPass();
  // Trades that end at their entry price count neither way, so a run made up of them alone returns
  // false.
  const bool counted = Stats.WinningTrades + Stats.LosingTrades > 0;
  if (BuildLines) BuildTransactionLines(step);
  // Buy-and-hold from the Close of the bars nearest to the interval's ends.
  if (Table != nullptr) {
    const TTime_Set& history = Table->History();
    const double p1 = history.FieldValueAtBarTime(kCloseSlot, 0, HoldStart);
    const double p2 = history.FieldValueAtBarTime(kCloseSlot, 0, HoldEnd);
    // A bar without a close at either end gives no figure, as a start of 0
    // gives none: its 1e10 would read as a price.
    double r = 0;
    // From 100 to 120 this gives 20 per cent for a long strategy and -20 for a short one.
    Stats.BuyAndHold =
        !IsMissing(p1) && !IsMissing(p2) && Ratio(Strategy == 0 ? p2 - p1 : p1 - p2, p1, r)
            ? r * 100
            : 0;
  }
  return counted;
}

void TSimpleStrategyTester::Optimize(TStrategyCriterion criterion, const TSearchHooks& hooks) {
  Strategies.clear();
  BreakFlag = false;
  const bool keep_lines = criterion == TStrategyCriterion::Risk;
  // The caller's setting is put back after the search, on a break as well. During the search lines
  // are built only for the Risk criterion, the one whose records store them.
  const bool build_lines = BuildLines;
  BuildLines = keep_lines;
  double best = -1e16;
  std::int32_t best_b = 0;
  std::int32_t best_s = 0;
  const std::int32_t lo = BoxLow;
  const std::int32_t hi = BoxHigh;
  bool stop = false;
  // Entries stay before exits, so a box from -2 to 1 yields six pairs, beginning with -2 and -1
  // and ending with 0 and 1.
  for (std::int32_t b = lo; b <= hi - 1 && !stop; ++b) {
    for (std::int32_t s = b + 1; s <= hi; ++s) {
      if (hooks.ShowGauge) hooks.ShowGauge(ValueToPixel(1, 100, lo, hi - 1, b));
      BuyOffset = b;
      SellOffset = s;
      ComputeTradeStatistics();
      auto record = TSimpleStrategyInfo::Create();
      record->BuyOffset = b;
      record->SellOffset = s;
      record->WinningTrades = Stats.WinningTrades;
      record->LosingTrades = Stats.LosingTrades;
      record->Score = Stats.WinningTrades - Stats.LosingTrades;
      if (keep_lines) record->Lines = TransactionLines;
      Strategies.push_back(std::move(record));
      if (hooks.ProcessEvents) hooks.ProcessEvents();
      // The flag is read right after the event hook, which gives the caller the chance to set it.
      // The pair just computed keeps its record but no longer competes for the best.
      if (BreakFlag) {
        stop = true;
        break;
      }
      const double value =
          keep_lines ? static_cast<double>(Stats.WinningTrades) : Stats.CapitalFactor;
      // The strict comparison lets the earliest pair win a tie.
      if (value > best) {
        best = value;
        best_b = b;
        best_s = s;
      }
    }
  }
  BuildLines = build_lines;
  // These are 0 and 0 when no pair was compared. The statistics are not computed again, so Stats
  // and Points still describe the last pair tried; call ComputeTradeStatistics to get those of the
  // best.
  BuyOffset = best_b;
  SellOffset = best_s;
  SortStrategies();
}

void TSimpleStrategyTester::SortStrategies() {
  // Stable: a bubble sort that exchanges only on a strictly larger score
  // keeps equal scores in their order of creation, and so does this.
  std::stable_sort(Strategies.begin(), Strategies.end(),
                   [](const std::unique_ptr<TSimpleStrategyInfo>& a,
                      const std::unique_ptr<TSimpleStrategyInfo>& b) {
                     // The size of the score counts, not its sign: -8 comes before 5, because a
                     // pair that mostly loses as a long is a strong short.
                     return std::fabs(a->Score) > std::fabs(b->Score);
                   });
}

void TSimpleStrategyTester::ClearMoveLists() {
  UpList.clear();
  DownList.clear();
}

// Adds to whatever the lists already hold; ClearMoveLists empties them. Up and down refer to the
// price itself, whatever the strategy, and unchanged prices go to neither list.
void TSimpleStrategyTester::FillMoveLists(bool by_size) {
  for (const TPointInfo& p : Points) {
    if (p.State != 0 || p.EntryPrice == 0) continue;
    double r = 0;
    if (!Ratio(p.ExitPrice - p.EntryPrice, p.EntryPrice, r) || r == 0) continue;
    std::vector<TInfoBreak>& list = r < 0 ? DownList : UpList;
    const TInfoBreak item{p.Moment, std::fabs(r)};
    auto at = list.end();
    // Keeps the list in falling order of size: 0.03 goes between 0.05 and 0.02, and a second 0.02
    // goes behind the first. Otherwise the order of Points is kept.
    if (by_size)
      at = std::find_if(list.begin(), list.end(),
                        [&](const TInfoBreak& e) { return e.Move < item.Move; });
    list.insert(at, item);
  }
}

}  // namespace pendrel
