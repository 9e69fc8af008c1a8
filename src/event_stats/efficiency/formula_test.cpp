/*
 * Tests how price behaves around the bars where a formula's result is not 0. FindEventBars flags
 * those slots, ComputeProfile builds the mean curve and one change series per flagged slot, and
 * ListTrades with BuildMoveStatistics evaluates the pair of offsets in Entry and Exit. The order
 * matters: the series are sized from Flags, and the moves are later read out of the series. Mode
 * decides whether an offset follows the table's time or counts bars of the price history.
 */
#include "event_stats/efficiency/formula_test.h"

#include <algorithm>
#include <cmath>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/per_bar/grid_utilities.h"
#include "astro_events/per_bar/weight_arrays.h"
#include "foundation/math/missing_value.h"
#include "price/history/price_history.h"

namespace pendrel {

TFormulaEfficiencyTest::TFormulaEfficiencyTest(TFindDynamic& table) : table_(table) {}

void TFormulaEfficiencyTest::ResetTestedInterval() {
  Interval = HistoryTestingInterval(table_, LbcSlot);
}

void TFormulaEfficiencyTest::FindEventBars() {
  const std::int32_t n = table_.Positions();
  // The extra element lets slot i sit at index i, with index 0 unused.
  Flags.assign(static_cast<std::size_t>(n) + 1, 0);
  const std::vector<float>& result = table_.WeightArrays[kModelCurveArray].Values;
  // A result array shorter than the table leaves the remaining slots unflagged: 51 values flag at
  // most slots 1 to 50.
  for (std::int32_t i = 1; i <= n && static_cast<std::size_t>(i) < result.size(); ++i)
    Flags[static_cast<std::size_t>(i)] = result[static_cast<std::size_t>(i)] != 0 ? 1 : 0;
}

bool TFormulaEfficiencyTest::ComputeProfile(const TOffsetProgress& progress) {
  Profile.Fill(0);
  Counts.Fill(0);
  const std::int32_t n = table_.Positions();
  if (n < 2 * K) return true;
  const TTime_Set& history = table_.History();
  const double step = history.TimeTick;
  // Clearing first drops the series of the previous run. A resize alone would keep them in slots
  // that are no longer flagged.
  Series.clear();
  Series.resize(Flags.size());
  EventBars = 0;
  for (std::int32_t i = 1; i <= n; ++i)
    if (Flagged(i)) {
      // Event bars within K slots of the table's ends are counted and get a series as well, but
      // the loop below leaves them out, so their series stay missing throughout.
      ++EventBars;
      auto& s = Series[static_cast<std::size_t>(i)];
      s = std::make_unique<TDArray>(-K, K);
      s->Fill(kMissing);
    }
  Moves.assign(Flags.size(), static_cast<float>(kMissing));
  // The event bars away from the table's ends with their moments and the
  // price at them, which no offset changes: looked up once.
  tested_.clear();
  // With 100 slots and K = 10 this takes slots 11 to 90, so i + k stays between 1 and 100 for
  // every offset.
  for (std::int32_t i = K + 1; i <= n - K; ++i)
    if (Flagged(i)) {
      const double t = table_.TimeOfBar(i);
      // The raw pointer stays valid because Series is not resized again during the run; the next
      // run clears both containers before using them.
      tested_.push_back(TTestedBar{Series[static_cast<std::size_t>(i)].get(), t,
                                   history.FieldValueAtBarTime(3, 0, t),
                                   history.BarIndexAtTime(0, t)});
    }
  // The Close k bars on from the event bar's nearest bar, as
  // FieldValueAtBarOffset gives it, without looking the bar up again.
  const std::int32_t bars = history.BarCount();
  if (Mode == TFormulaOffsetMode::TradeDays) {
    closes_.resize(static_cast<std::size_t>(bars) + 1);
    for (std::int32_t i = 1; i <= bars; ++i)
      closes_[static_cast<std::size_t>(i)] = history.Bar(i)->Fields[3];
  }
  const auto close_after = [&](const TTestedBar& bar, std::int32_t k) {
    // The sum is made in 64 bits so that a large offset cannot overflow. Bar 3 with k = -5 gives
    // -2, which is before the first bar and so missing.
    const std::int64_t index = std::int64_t{bar.Bar} + k;
    return index < 1 || index > bars ? kMissing : closes_[static_cast<std::size_t>(index)];
  };
  bool stopped = false;
  for (std::int32_t k = -K; k <= K && !stopped; ++k) {
    for (const TTestedBar& bar : tested_) {
      const double a = Mode == TFormulaOffsetMode::AbsoluteTime
                           ? history.FieldValueAtBarTime(3, 0, bar.Moment + k * step)
                           : close_after(bar, k);
      // In proportional mode a Close of 110 against 100 at the event bar contributes 1.1.
      // Otherwise the price itself is averaged, and a missing price at the event bar does not
      // exclude the offset.
      const double b = bar.Price;
      double d = a;
      // A price of 0 at the event bar gives no ratio.
      if (Proportional) d = IsMissing(a) || IsMissing(b) || b == 0 ? kMissing : a / b;
      if (IsMissing(d)) continue;
      Profile[k] += d;
      bar.Series->SetValue(k, d);
      ++Counts[k];
    }
    if (progress && !progress((K + k + 1) * 100 / (2 * K + 1))) stopped = true;
  }
  // Offsets not reached because of a stop have a count of 0 and are left at 0.
  for (std::int32_t k = -K; k <= K; ++k)
    if (Profile[k] != 0 && Counts[k] != 0) Profile[k] /= Counts[k];
  return !stopped;
}

// Callers must test the prices as well as the result: in bar mode this returns true even when the
// offset leaves the history and a price is missing. Only the absolute-time branch checks the
// interval, excluding its end points.
bool TFormulaEfficiencyTest::TradePrices(std::int32_t i, double& ta, double& tb, double& pa,
                                         double& pb) const {
  const TTime_Set& history = table_.History();
  const auto inside = [&](double t) { return t > Interval.Start && t < Interval.End; };
  if (Mode == TFormulaOffsetMode::AbsoluteTime) {
    // Here the offset moves along the table's slots; in the other mode it counts price bars from
    // the one nearest to the event's moment.
    ta = table_.TimeOfBar(i + Entry);
    tb = table_.TimeOfBar(i + Exit);
    if (!inside(ta) || !inside(tb)) return false;
    std::int32_t begin_bar = 1, end_bar = 1;
    // Field code 0: Close at both ends.
    return GetInvolvedPrices(table_, begin_bar, end_bar, ta, tb, pa, pb, 0);
  }
  const double m = table_.TimeOfBar(i);
  pa = history.FieldValueAtBarOffset(3, 0, Entry, m);
  pb = history.FieldValueAtBarOffset(3, 0, Exit, m);
  ta = history.FieldValueAtBarOffset(-1, 0, Entry, m);
  tb = history.FieldValueAtBarOffset(-1, 0, Exit, m);
  return true;
}

void TFormulaEfficiencyTest::ListTrades(std::int32_t k) {
  Trades.clear();
  TradeLines.clear();
  if (k == kNoOffset) return;
  // An Entry already set makes this the end of a drag: Entry 3 with k = -2 becomes -2 to 3. A
  // release on the starting point cancels the pair and falls through to the listing of a single
  // point.
  if (Entry != kNoOffset) {
    Exit = k;
    if (Exit < Entry) std::swap(Entry, Exit);
    if (Entry == Exit) Entry = Exit = kNoOffset;
  }
  const std::int32_t n = table_.Positions();
  const TTime_Set& history = table_.History();
  auto add = [&](double moment, double p, double q, std::string line) {
    Trades.push_back(TInfo{moment, p, q, moment});
    TradeLines.push_back(std::move(line));
  };
  if (Entry == kNoOffset) {
    for (std::int32_t i = 1; i <= n; ++i) {
      const std::int32_t j = i + k;
      // The shifted slot must lie strictly inside the table: with 100 slots and k = 5, an event at
      // slot 95 is skipped.
      if (!Flagged(i) || j <= 1 || j >= n) continue;
      const std::int32_t bar = history.BarIndexAtTime(0, table_.TimeOfBar(j));
      // The move runs from this bar's Close to the next one's, so both bars must exist.
      if (history.Bar(bar) == nullptr || history.Bar(bar + 1) == nullptr) continue;
      const double p = history.Bar(bar)->Fields[3];
      const double q = history.Bar(bar + 1)->Fields[3];
      // The record carries the event's own moment, not that of the shifted slot, and equal Closes
      // are marked with asterisks instead of a trade line.
      add(table_.TimeOfBar(i), p, q, p != q ? TradeLineText(LineTemplate, p, q) : "*****");
    }
    Rises = Falls = ExpectedRises = ExpectedFalls = 0;
    return;
  }
  for (std::int32_t i = 1; i <= n; ++i) {
    // Entry is the smaller offset by now, so one lower and one upper test keep both ends inside
    // the table.
    if (!Flagged(i) || i + Entry < 1 || i + Exit > n) continue;
    double ta = 0, tb = 0, pa = kMissing, pb = kMissing;
    if (Mode == TFormulaOffsetMode::AbsoluteTime) {
      if (!TradePrices(i, ta, tb, pa, pb)) continue;
    } else {
      TradePrices(i, ta, tb, pa, pb);
    }
    if (IsMissing(pa) || IsMissing(pb)) continue;
    add(table_.TimeOfBar(i), pa, pb, TradeLineText(LineTemplate, pa, pb));
  }
  BuildMoveStatistics();
}

void TFormulaEfficiencyTest::BuildMoveStatistics() {
  if (Entry == kNoOffset) return;
  if (Exit != kNoOffset && Exit < Entry) std::swap(Entry, Exit);
  // A lone entry offset is treated as a pair of equal offsets, at distance 0.
  const std::int32_t exit = Exit != kNoOffset ? Exit : Entry;
  Rises = Falls = ExpectedRises = ExpectedFalls = 0;
  const std::int32_t n = table_.Positions();
  const double step = table_.History().TimeTick;
  const auto within = [&](double t) {
    return t >= table_.FirstMoment() && t <= table_.LastMoment() && t >= Interval.Start &&
           t <= Interval.End;
  };
  for (std::int32_t i = 1; i <= n; ++i) {
    if (!Flagged(i)) continue;
    const double m = table_.TimeOfBar(i);
    if (!within(m + Entry * step) || !within(m + exit * step)) continue;
    double ta = 0, tb = 0, pa = kMissing, pb = kMissing;
    if (!TradePrices(i, ta, tb, pa, pb)) continue;
    // Repeats the interval test for bar mode, where TradePrices does not apply it. ListTrades has
    // no such test there, so the rises and falls can total fewer than the listed trades.
    if (!(ta > Interval.Start && ta < Interval.End && tb > Interval.Start && tb < Interval.End))
      continue;
    if (IsMissing(pa) || IsMissing(pb)) continue;
    // Equal prices count as neither a rise nor a fall.
    if (pb > pa)
      ++Rises;
    else if (pb < pa)
      ++Falls;
  }
  Moves.assign(Flags.size(), static_cast<float>(kMissing));
  for (std::size_t i = 0; i < Series.size() && i < Moves.size(); ++i) {
    if (!Series[i]) continue;
    // The missing mark is tested before scaling, because multiplied by 100 it would no longer be
    // recognised and would enter the distribution as a move.
    const float move = StepDownMove(*Series[i], Entry, exit, K);
    // The moves of ratios read as per cents.
    if (!IsMissing(move)) Moves[i] = move * 100;
  }
  FillMoveDistributionInCells(Distribution, Moves, 10, LowestMove, HighestMove);
  if (LbcSlot) ResetTestedInterval();
  const TTime_Set& history = table_.History();
  history.RangeStatistics(history.BarIndexAtTime(0, Interval.Start),
                          history.BarIndexAtTime(0, Interval.End), FallShare, RiseShare,
                          std::abs(exit - Entry), 3);
  // With 9 rises, 6 falls and shares of 54 and 44 per cent, 8.1 and 6.6 round to 8 and 7. Each is
  // rounded by itself, so the two need not add up to the total.
  const std::int32_t total = Rises + Falls;
  ExpectedRises = static_cast<std::int32_t>(std::nearbyint(total * RiseShare / 100));
  ExpectedFalls = static_cast<std::int32_t>(std::nearbyint(total * FallShare / 100));
  // Filled by position, so a change in the field order of TUpDownTest has to be matched here.
  UpDown = TUpDownTest{Entry, exit, Rises, ExpectedRises, Falls, ExpectedFalls, 0, 1};
  ComputeUpDownTest(UpDown);
  UpDownText = UpDownTestText(UpDown, 0);
}

}  // namespace pendrel
