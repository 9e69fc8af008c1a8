// The buy/sell side of the older composite: signals at the composite
// curve's extremes, their trades and the correlation of the curve with the
// target.
#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/series/position_series.h"
#include "foundation/chart/object_cycles.h"
#include "foundation/lists/xy_series_list.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/notifications.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/number_text.h"
#include "models/composite/older/older_composite.h"
#include "shell/lbc_profile.h"
#include "shell/notifications.h"
#include "shell/run_options.h"
#include "shell/strategy_elements.h"

namespace pendrel {
namespace {

// Periods are in Julian centuries of 36525 days; dividing by this constant gives days.
constexpr double kDayInCenturies = 1.0 / 36525;
constexpr std::size_t kResultLineMax = 255;

}  // namespace

const char* CorrelationIntervalName(std::int32_t interval) {
  static constexpr std::array<const char*, kCorrelationIntervals> kNames = {"A", "B", "A+B", "C",
                                                                            "B+C"};
  // A number outside the list is named "A", matching CorrelationIntervalCells, which gives it the
  // cells of A.
  if (interval < 0 || interval >= kCorrelationIntervals) return kNames[0];
  return kNames[static_cast<std::size_t>(interval)];
}

// Both ends are inclusive and neighbouring intervals share their border cell. With lbc 100, verify
// 150 and n 200, A is 1 to 100, B 100 to 150, A+B 1 to 150, C 150 to 200 and B+C 100 to 200. A
// verify point before the LBC leaves B with from above to, which a forward loop walks zero times.
void CorrelationIntervalCells(std::int32_t interval, std::int32_t lbc, std::int32_t verify,
                              std::int32_t n, std::int32_t& from, std::int32_t& to) {
  from = 1;
  to = lbc;
  switch (interval) {
    case kIntervalB:
      from = lbc;
      to = verify;
      break;
    case kIntervalAB:
      to = verify;
      break;
    case kIntervalC:
      from = verify;
      to = n;
      break;
    case kIntervalBC:
      from = lbc;
      to = n;
      break;
    default:
      break;
  }
}

// Marks a high of the curve with 1 (sell) and a low with -1 (buy). Only extremes are written, so
// the caller has to zero the marks first. The first and last cells of the range are not examined.
void TOlderCompositeModel::FindExtremes(TDArray& marks) const {
  const TDArray& c = *composite_;
  const std::int32_t n = c.Last();
  for (std::int32_t i = marks.First() + 1; i <= marks.Last() - 1; ++i) {
    if (i < 1 || i > n || IsMissing(c.GetValue(i))) continue;
    // Gaps are skipped on both sides, and the neighbours may lie outside the range of the marks,
    // since the search runs over the whole curve.
    std::int32_t p = i - 1;
    while (p >= 1 && IsMissing(c.GetValue(p))) --p;
    std::int32_t q = i + 1;
    while (q <= n && IsMissing(c.GetValue(q))) ++q;
    if (p < 1 || q > n) continue;
    const double here = c.GetValue(i);
    const double rise = here - c.GetValue(p);
    // The product is positive only when both neighbours lie on the same side: 2, 5, 3 gives 3 x 2
    // and a high. An equal neighbour gives 0 and no mark.
    if (rise * (here - c.GetValue(q)) > 0) marks.SetValue(i, rise > 0 ? 1 : -1);
  }
}

// kind -1 moves each sell between two buys to the curve's highest point
// between them; kind +1 moves each buy between two sells to the lowest.
void TOlderCompositeModel::PlaceAtCurveExtremes(TDArray& marks, double kind) const {
  const TDArray& c = *composite_;
  const std::int32_t first = marks.First(), last = marks.Last();
  const auto next = [&](std::int32_t from, double value) {
    for (std::int32_t i = from + 1; i <= last; ++i)
      if (marks.GetValue(i) == value) return i;
    // One past the end stands for "none found", which ends the outer loop and skips the move
    // below.
    return last + 1;
  };
  const double moved = -kind;
  std::int32_t a = next(first - 1, kind);
  while (a <= last) {
    const std::int32_t b = next(a, kind);
    if (b > last) break;
    const std::int32_t s = next(a, moved);
    if (s <= last) {
      std::int32_t best = s;
      double best_value = c.GetValue(s);
      for (std::int32_t i = a + 1; i <= b - 1; ++i) {
        const double v = c.GetValue(i);
        if (IsMissing(v)) continue;
        // The comparison is strict, so a signal stays where it is unless the curve has a really
        // better point; of several equal better points the earliest is taken.
        const bool better = IsMissing(best_value) || (moved > 0 ? v > best_value : v < best_value);
        if (better) {
          best = i;
          best_value = v;
        }
      }
      // Cleared before the new mark is set, because best can be s itself; the other order would
      // erase the signal.
      marks.SetValue(s, 0);
      marks.SetValue(best, moved);
    }
    // The closing mark opens the next stretch. Signals before the first or after the last mark of
    // this kind are not moved.
    a = b;
  }
}

void TOlderCompositeModel::MakeResultLine() {
  ResultLine.clear();
  ResultImage = 0;
  // The percentages are final values of a start of 100, so 112 is a gain of 12. A value of 0 is
  // treated as no result and leaves the line empty.
  if (Trades.ProfitPct == 0) return;
  const double profit = Trades.ProfitPct - 100;
  std::string line = "Profit=" + ColouredResult(profit) +
                     "%  (B/H=" + ColouredResult(Trades.BuyHoldPct - 100) +
                     "%)  Annual=" + ColouredResult(Trades.AnnualPct - 100) + "%   " +
                     std::to_string(Trades.Trades) + " act";
  if (Trades.MeanDaysBetweenTrades != 0)
    line += " , av.l=" + PeriodToStr(0, static_cast<long double>(Trades.MeanDaysBetweenTrades));
  const std::int32_t judged = Trades.Wins + Trades.Losses;
  if (judged > 0) {
    // The share is taken of the judged trades only: 3 wins and 2 losses give 60.0%.
    line += std::string(" ") + kStyledRed + std::to_string(Trades.Wins) + "(" +
            StrFormat("%3.1f", 100.0 * Trades.Wins / judged) + "%) gains" + " " + kStyledBlue +
            std::to_string(Trades.Losses) + " losses";
  }
  if (line.size() > kResultLineMax) line.resize(kResultLineMax);
  ResultLine = std::move(line);
  // A result of exactly break-even takes the same picture as a loss; 0, set at the top, is the
  // state without a result.
  ResultImage = profit > 0 ? 1 : 2;
}

// Runs the chain from curve to result: extremes, trimmed and filtered signals, simulated trades,
// the result line and the correlation. The composite curve must be computed before. Without a
// filled table nothing changes; with the display switched off only the result line and its picture
// are reset.
void TOlderCompositeModel::ComputeBuySell() {
  if (table_ == nullptr || !table_->BarsFilled) return;
  if (!ShowBuySell) {
    ResultLine.clear();
    ResultImage = 0;
    return;
  }
  const std::int32_t n = composite_->Last();
  const std::int32_t first = std::clamp(TradeFirst, 1, n);
  // The lower limit is the already clamped first bar, so a reversed choice shrinks to a single bar
  // and the range stays valid.
  const std::int32_t last = std::clamp(TradeLast, first, n);
  trade_signals_ = std::make_unique<TDArray>(first, last);
  TDArray& marks = *trade_signals_;
  marks.Fill(0);
  FindExtremes(marks);

  // The trades start with a buy and end with a sell.
  for (std::int32_t i = first; i <= last; ++i) {
    const double s = marks.GetValue(i);
    if (s == 0) continue;
    // Only the first signal found is looked at, and it is dropped if it is a sell, since there is
    // nothing bought yet.
    if (s == 1) marks.SetValue(i, 0);
    break;
  }
  for (std::int32_t i = last; i >= first; --i) {
    const double s = marks.GetValue(i);
    if (s == 0) continue;
    // Likewise a buy as the last signal is dropped, as no sell would close it.
    if (s == -1) marks.SetValue(i, 0);
    break;
  }
  if (MinSpread != 0) FilterAlternatingSignals(*table_, marks, MinSpread);
  Trades = SimulateSignalTrades(*table_, marks, &PriceList);

  // Filtering can remove extremes, so a remaining signal need not sit at the best point between
  // its neighbours any more. Sells are moved first, and the buys are then placed between the moved
  // sells; swapping the passes can give other positions.
  PlaceAtCurveExtremes(marks, -1);
  PlaceAtCurveExtremes(marks, 1);
  // The signals have moved, so the trades are simulated anew before the result line reads them.
  Trades = SimulateSignalTrades(*table_, marks, &PriceList);
  MakeResultLine();
  ComputeCorrelation(CorrelationInterval);
}

// Correlates curve and target over the cells of one interval. Correlation keeps its value even
// when CorrelationComputed ends up false, so callers that need a reliable figure must check the
// flag; OptimizeWave reads the value alone.
void TOlderCompositeModel::ComputeCorrelation(std::int32_t interval) {
  Correlation = kMissing;
  CorrelationPairs = 0;
  CorrelationComputed = false;
  EnoughTargetPoints = false;
  const std::int32_t n = composite_->Last();
  const std::int32_t lbc = std::clamp(LbcPoint(), 1, n);
  // Without a profile the verify point is 1, so C covers the whole table and B is empty unless the
  // LBC is at point 1 too.
  const std::int32_t verify =
      profile_ != nullptr ? std::clamp(profile_->VerifyEndTableBar(), 1, n) : 1;
  std::int32_t from = 1, to = lbc;
  CorrelationIntervalCells(interval, lbc, verify, n, from, to);
  const TDArray& curve = *composite_;
  const TDArray& target = *index_;
  TQoraDoubleAndDoubleList pairs;
  std::int32_t target_points = 0;
  for (std::int32_t i = from; i <= to; ++i) {
    const double t = target.GetValue(i);
    if (IsMissing(t)) continue;
    // Counted before the curve is looked at: a bar with a target but no curve value adds to the
    // target points and not to the pairs.
    ++target_points;
    const double c = curve.GetValue(i);
    if (!IsMissing(c)) pairs.Add(c, t, 0);
  }
  CorrelationPairs = pairs.Count();
  Correlation = pairs.Count() > 0 ? pairs.Correlation(0) : kMissing;
  const std::int32_t minimum = RunOptions().MinCorrelationPoints;
  // A term without a period has no cycles before the LBC to judge by.
  const double cycles = CyclesBeforeLbc();
  // Both limits are strict: with a minimum of 30, 30 pairs are too few and 31 suffice, and exactly
  // 2 cycles before the LBC are not enough.
  CorrelationComputed =
      !IsMissing(Correlation) && CorrelationPairs > minimum && !IsMissing(cycles) && cycles > 2;
  CorrelationText = CorrelationComputed ? "Correlation=" + StrFormat("%7.4f", Correlation)
                                        : std::string("not enough information on ") +
                                              CorrelationIntervalName(interval) + " interval";
  EnoughTargetPoints = target_points > minimum;
}

// Tries a fixed grid of alphas, keeps the one with the highest correlation over interval A and
// leaves the model computed with it. The apply callback has to rebuild the composite curve, since
// the correlation is read from it right after.
double TOlderCompositeModel::OptimizeWave(const std::function<void(double alpha)>& apply,
                                          std::vector<std::string>& lines) {
  lines.clear();
  const std::int32_t kept = CorrelationInterval;
  // The member is switched as well as the argument, so an apply that itself runs ComputeBuySell
  // also correlates over A.
  CorrelationInterval = kIntervalA;
  constexpr std::int32_t kSteps = 30;
  // The starting maximum lies below any correlation, and an alpha of -1 means that none was found.
  double best_r = -100000, best_alpha = -1, alpha = 1;
  for (std::int32_t k = 1; k <= kSteps; ++k) {
    // Spreads the steps evenly from 0.01 to 1 with both ends included: k = 1 gives 0.01, k = 2
    // about 0.0441 and k = 30 gives 1.
    alpha = 0.01 + (1 - 0.01) * (k - 1) / (kSteps - 1);
    apply(alpha);
    ComputeCorrelation(kIntervalA);
    const double r = Correlation;
    if (IsMissing(r)) continue;
    lines.push_back(StrFormat("%6.4f", alpha) + "  -  r=" + StrFormat("%7.5f", r));
    // Strictly greater: of equal maxima the smallest alpha wins.
    if (r > best_r) {
      best_r = r;
      best_alpha = alpha;
    }
  }
  // The model still holds the last alpha tried, so the best one is applied again. If no step gave
  // a correlation, alpha stays at 1, which is also what was applied last.
  if (best_alpha > 0) {
    alpha = best_alpha;
    apply(alpha);
  }
  CorrelationInterval = kept;
  // Brings the correlation fields and their text back to the interval chosen before the scan.
  ComputeCorrelation(kept);
  return alpha;
}

double TOlderCompositeModel::TermPeriodDays() const {
  if (!Options.AngleBetweenPage) return kMissing;
  const std::int32_t code = OlderCoordinateCode(Options.CoordinateItem);
  double period = PairCyclePeriod(SecondObject, FirstObject, code);
  if (IsMissing(period)) return kMissing;
  // An angular term repeats H times per period: 0.01 centuries at H 3 is 365.25 / 3 = 121.75 days.
  // Linear coordinates keep the full period.
  if (!TermCoordinateIsLinear(code)) period /= H;
  return period / kDayInCenturies;
}

// Copies the curve, scaled to 0 to 1, into a free strategy element slot. False means no table, no
// free slot or a refused element; the forms are notified only after the element is accepted.
bool TOlderCompositeModel::AddCompositeElement(std::string_view name, std::uint32_t colour,
                                               std::int32_t width) {
  if (table_ == nullptr) return false;
  const TDArray& curve = *composite_;
  double low = 1e19, high = -1e19;
  for (std::int32_t i = curve.First(); i <= curve.Last(); ++i) {
    const double v = curve.GetValue(i);
    if (IsMissing(v)) continue;
    low = std::min(low, v);
    high = std::max(high, v);
  }
  const std::int32_t slot = FreeElementSlot();
  if (slot < 0) return false;
  std::vector<float> values(static_cast<std::size_t>(curve.Last()));
  for (std::int32_t i = 1; i <= curve.Last(); ++i) {
    const double v = curve.GetValue(i);
    double scaled = kMissing;
    // With a curve running from 2 to 6, a value of 3 becomes 0.25. A flat curve becomes 0
    // throughout, which avoids a division by zero; gaps stay missing.
    if (!IsMissing(v)) scaled = high > low ? (v - low) / (high - low) : 0;
    // The vector counts from 0 and the bars from 1.
    values[static_cast<std::size_t>(i - 1)] = static_cast<float>(scaled);
  }
  auto element = std::make_unique<TCurveElement>(*table_, values, name, kOwnScale);
  element->Color = colour;
  element->Width = width;
  if (!PutStrategyElement(slot, std::move(element))) return false;
  BroadcastToForms(kRepaintMessage, 0, 0);
  BroadcastToForms(kStrategyElementsMessage, 0, 0);
  return true;
}

}  // namespace pendrel
