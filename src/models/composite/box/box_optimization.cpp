/*
 * Searches for the term weights and Selected flags that make the box's sum follow its target, or
 * give the highest simulated profit, over chosen bars. A run is dispatched by method to a weight
 * calculation, a selection search or a profit pass, and all of them work directly on the shared
 * box: they change terms, recalculate the sum, then read Correlation or Profit from it. The
 * selection searches take their score as a callback, so one search serves bar ranges, drawn
 * intervals and interval kinds. A correlation can be missing, so it is tested before it is
 * compared.
 */
#include "models/composite/box/box_optimization.h"

#include <algorithm>
#include <cmath>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/series/position_series.h"
#include "foundation/lists/xy_series_list.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/uniform_random.h"
#include "foundation/text/number_text.h"
#include "models/composite/box/box_term.h"
#include "models/composite/box/composite_box.h"
#include "price/history/price_history.h"
#include "shell/lbc_profile.h"
#include "shell/run_options.h"

namespace pendrel {
namespace {

// Rounds of the 1D search, each one toggle per term.
constexpr std::int32_t kSearchRounds = 5;
// The 2D search only tries terms 0..255 as members.
constexpr std::int32_t kMostMembers = 256;
// The weight runs repaint after every tenth term.
constexpr std::int32_t kRepaintEvery = 10;

// The ends of a pair may come in either order and both count as inside: {20, 10} accepts bars 10
// to 20. An empty list accepts no bar.
bool Inside(const TBarIntervals& intervals, std::int32_t bar) {
  return std::any_of(intervals.begin(), intervals.end(), [bar](const auto& r) {
    return bar >= std::min(r.first, r.second) && bar <= std::max(r.first, r.second);
  });
}

// Scores sorted from the highest; equal scores keep the lower index first.
void SortByScore(std::vector<std::pair<double, std::int32_t>>& scored) {
  // Callers append candidates in rising index order, so the stable sort is what makes ties resolve
  // to the lower index and keeps the result repeatable.
  std::stable_sort(scored.begin(), scored.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
}

}  // namespace

// ---- the options window's interval

void UpdateOptimizationInterval(const TPredictorProfile& profile, TBoxOptimizationChoice& choice) {
  // Kinds 0..3 are handed to the profile unchanged, so their numbers must stay equal to the
  // profile's own interval kinds.
  switch (choice.IntervalKind) {
    case kOptimizeTraining:
    case kOptimizeVerifying:
    case kOptimizeTrainAndVerify:
    case kOptimizeTesting:
      profile.IntervalTableBars(choice.IntervalKind, 0, 0, 0, 0, choice.FirstBar, choice.LastBar);
      break;
    case kOptimizeBarsBeforeLbc:
      profile.IntervalTableBars(kTrainingInterval, 0, 0, 0, 0, choice.FirstBar, choice.LastBar,
                                std::max(choice.TicksBeforeLbc, 0));
      break;
    default:
      break;
  }
}

std::int32_t OptimizationBarCount(const TBoxOptimizationChoice& choice) {
  // The difference of the two bars, not an inclusive count: bars 101 to 350 give 249.
  if (choice.IntervalKind != kOptimizeSelected) return choice.LastBar - choice.FirstBar;
  std::int32_t bars = 0;
  // Each pair counts by its own length, whichever way it was drawn, so overlaps count twice: {10,
  // 20} and {25, 15} give 20.
  for (const auto& [first, last] : choice.SelectedIntervals) bars += std::abs(last - first);
  return bars;
}

bool OptimizationAllowed(const TBoxOptimizationChoice& choice) {
  if (choice.IntervalKind == kOptimizeSelected) return !choice.SelectedIntervals.empty();
  return OptimizationBarCount(choice) > RunOptions().MinCorrelationPoints;
}

std::string OptimizationInfoText(const TFindDynamic& table, const TBoxOptimizationChoice& choice) {
  const std::int32_t bars = OptimizationBarCount(choice);
  if (bars <= RunOptions().MinCorrelationPoints)
    return "No enough info for optimization (" + std::to_string(bars) + " price bars only)";
  if (choice.IntervalKind == kOptimizeSelected)
    return std::to_string(choice.SelectedIntervals.size()) + " intervals";
  std::string from, to;
  table.History().TimeToText(1, false, table.TimeOfBar(choice.FirstBar), false, false, false, from);
  table.History().TimeToText(1, false, table.TimeOfBar(choice.LastBar), false, false, false, to);
  return "from " + from + " to " + to + "  (" + std::to_string(bars) + " bars)";
}

std::string BarsBeforeLbcShare(const TPredictorProfile& profile,
                               const TBoxOptimizationChoice& choice) {
  const std::int32_t lbc = profile.LbcTableBar();
  // An LBC at bar 0 or below gives a share of 0 instead of a division by zero. With 250 bars and
  // the LBC at bar 1000 the share is 25.0.
  double share = lbc > 0 ? OptimizationBarCount(choice) * 100.0 / lbc : 0;
  share = std::clamp(share, 0.0, 100.0);
  return StrFormat("%5.1f", share) + "%";
}

// ---- the runs

TBoxOptimizer::TBoxOptimizer(TCompositeBoxModel& box, TBoxOptimizationHooks hooks, bool flip)
    : box_(box), hooks_(std::move(hooks)), flip_(flip) {}

void TBoxOptimizer::Recalculate() {
  // The flip is fixed at construction, so all sums compared within a run are built the same way.
  box_.RecalculateSum(flip_);
}

void TBoxOptimizer::Progress(std::int32_t step, std::int32_t steps) {
  // A weight run over a single term passes 0 steps; it reports 100 rather than dividing by zero.
  // Otherwise the division truncates, so step 1 of 3 shows 33.
  if (hooks_.Progress) hooks_.Progress(steps > 0 ? step * 100 / steps : 100);
  if (hooks_.Step) hooks_.Step();
}

void TBoxOptimizer::Done() {
  if (hooks_.Progress) hooks_.Progress(-1);
  if (hooks_.TermsChanged) hooks_.TermsChanged();
}

void TBoxOptimizer::Run(const TBoxOptimizationChoice& choice) {
  if (box_.Terms.size() < 2) return;
  const bool on_intervals = choice.IntervalKind == kOptimizeSelected;
  const std::int32_t first = choice.FirstBar, last = choice.LastBar;
  switch (choice.Method) {
    case kOptimizeWeightsMethod:
      if (on_intervals)
        OptimizeWeightsOnIntervals(choice.SelectedIntervals);
      else
        OptimizeWeights(first, last);
      break;
    case kGeneticMethod:
      if (on_intervals)
        SelectTermsOnIntervals(choice.SelectedIntervals);
      else
        SelectTerms(first, last, choice.Variant, choice.Terms);
      break;
    // Weights come first because the selection is scored on the weighted sum; selecting first
    // would judge the terms by their old weights.
    case kWeightAndGeneticMethod:
      SelectAll();
      if (on_intervals) {
        OptimizeWeightsOnIntervals(choice.SelectedIntervals);
        SelectTermsOnIntervals(choice.SelectedIntervals);
      } else {
        OptimizeWeights(first, last);
        SelectTerms(first, last, choice.Variant, choice.Terms);
      }
      break;
    case kProfitMethod:
      if (on_intervals)
        OptimizeProfitOnIntervals(choice.SelectedIntervals);
      else
        OptimizeProfit(first, last);
      break;
    default:
      break;
  }
}

// ---- weights

void TBoxOptimizer::Weights(const std::function<bool(std::int32_t)>& inside) {
  box_.Offset = 0;
  const TDArray& target = box_.TargetCurve();
  const std::int32_t n = box_.Points();
  const std::int32_t count = static_cast<std::int32_t>(box_.Terms.size());
  // Each weight comes from the term's own curve and the target alone, so the order of the terms
  // does not affect the result.
  for (std::int32_t k = 0; k < count; ++k) {
    const TDArray& curve = box_.Terms[static_cast<std::size_t>(k)]->Curve();
    TQoraDoubleAndDoubleList pairs;
    // Bars are counted from 1. A bar enters the statistic only when both curves have a value
    // there.
    for (std::int32_t i = 1; i <= n; ++i) {
      if (!inside(i)) continue;
      const double x = curve.GetValue(i), y = target.GetValue(i);
      if (!IsMissing(x) && !IsMissing(y)) pairs.Add(x, y, 0);
    }
    // The covariance carries the target's scale into the weight; fewer
    // than 3 pairs give none, and a term without them adds nothing.
    const double w = pairs.Count() >= 3 ? pairs.Correlation(1) : kMissing;
    box_.Terms[static_cast<std::size_t>(k)]->W = IsMissing(w) ? 0 : w;
    // True for k = 0, 10, 20 and so on, so the first repaint comes right after the first term.
    if (k % kRepaintEvery == 0) {
      Recalculate();
      if (hooks_.Repaint) hooks_.Repaint();
    }
    Progress(k, count - 1);
    // After an abort the remaining terms keep their earlier weights; the sum is still recalculated
    // and the end still reported below.
    if (hooks_.Aborted && hooks_.Aborted()) break;
  }
  Recalculate();
  Done();
}

void TBoxOptimizer::SimpleOptimization() {
  // Without a profile only bar 1 is accepted, which is too few pairs for a weight, so every term
  // gets W = 0.
  const std::int32_t lbc =
      box_.Profile() != nullptr ? std::clamp(box_.Profile()->LbcTableBar(), 1, box_.Points()) : 1;
  Weights([lbc](std::int32_t i) { return i <= lbc; });
}

void TBoxOptimizer::SelectAll() {
  for (auto& term : box_.Terms) term->Selected = true;
}

void TBoxOptimizer::OptimizeWeights(std::int32_t first, std::int32_t last) {
  SelectAll();
  Weights([first, last](std::int32_t i) { return i >= first && i <= last; });
}

void TBoxOptimizer::OptimizeWeightsOnIntervals(const TBarIntervals& intervals) {
  SelectAll();
  Weights([&intervals](std::int32_t i) { return Inside(intervals, i); });
}

// ---- selection by correlation

std::vector<bool> TBoxOptimizer::Selection() const {
  // Entry k belongs to term k, so a saved selection is only meaningful while the terms keep their
  // order.
  std::vector<bool> out;
  for (const auto& term : box_.Terms) out.push_back(term->Selected);
  return out;
}

void TBoxOptimizer::Restore(const std::vector<bool>& selection) {
  for (std::size_t k = 0; k < selection.size() && k < box_.Terms.size(); ++k)
    box_.Terms[k]->Selected = selection[k];
}

// Replaces the whole selection. The members are zero-based indices and are not checked, so each
// must be below the number of terms.
void TBoxOptimizer::ApplyMembers(const std::vector<std::int32_t>& members) {
  for (auto& term : box_.Terms) term->Selected = false;
  for (const std::int32_t k : members) box_.Terms[static_cast<std::size_t>(k)]->Selected = true;
}

// Leaves the tried members selected; a caller must apply its final choice or restore the old one
// afterwards.
double TBoxOptimizer::ScoreOnly(const std::vector<std::int32_t>& members, const TScore& score) {
  ApplyMembers(members);
  return score();
}

void TBoxOptimizer::Search1D(const TScore& score) {
  // Scored before any flag changes, so a selection without a value is left exactly as it was
  // found.
  const double start = score();
  if (IsMissing(start)) {
    Done();
    return;
  }
  // The search starts from all terms selected. If that selection has no score, the score of the
  // earlier one becomes the value to beat.
  SelectAll();
  double best = score();
  if (IsMissing(best)) best = start;
  const std::int32_t count = static_cast<std::int32_t>(box_.Terms.size());
  const std::int32_t steps = kSearchRounds * count;
  for (std::int32_t step = 0; step < steps; ++step) {
    // Terms are drawn with replacement: with 8 terms there are 40 draws, and one term may come up
    // several times and another not at all.
    auto& term = box_.Terms[static_cast<std::size_t>(ProgramRandom().Below(count))];
    term->Selected = !term->Selected;
    const double r = score();
    if (IsMissing(r)) {
      // Kept: a selection without a score is not judged.
    } else if (r < best) {
      term->Selected = !term->Selected;
      // Brings the sum back in line with the restored flags. Correlation still holds the rejected
      // value until the score is taken again, which the callers do after the search.
      Recalculate();
    } else {
      // Equal scores land here too, so a toggle that changes nothing is kept, and the best score
      // never falls.
      best = r;
    }
    Progress(step, steps);
  }
}

std::vector<std::pair<double, std::int32_t>> TBoxOptimizer::ScoreSingles(const TScore& score,
                                                                         std::int32_t count) {
  std::vector<std::pair<double, std::int32_t>> scored;
  for (std::int32_t k = 0; k < count; ++k) {
    const double r = ScoreOnly({k}, score);
    if (!IsMissing(r)) scored.emplace_back(r, k);
    Progress(k, count);
  }
  SortByScore(scored);
  return scored;
}

void TBoxOptimizer::SearchBest(const TScore& score, std::int32_t best_count) {
  // Scoring the single terms overwrites all Selected flags, so the selection has to be saved
  // first.
  const std::vector<bool> before = Selection();
  const auto scored = ScoreSingles(score, static_cast<std::int32_t>(box_.Terms.size()));
  if (scored.empty()) {
    // No term scores alone: selecting none of them would empty the sum.
    Restore(before);
    return;
  }
  // Keeps at least one term and no more than have a score: a request for 7 with 4 scored terms
  // keeps 4, a request for 0 keeps 1. The terms are ranked alone, not as a combination.
  const std::size_t keep =
      std::min(scored.size(), static_cast<std::size_t>(std::max(best_count, 1)));
  std::vector<std::int32_t> members;
  for (std::size_t j = 0; j < keep; ++j) members.push_back(scored[j].second);
  ApplyMembers(members);
}

void TBoxOptimizer::Search2D(const TScore& score) {
  const std::vector<bool> before = Selection();
  const std::int32_t count = std::min(static_cast<std::int32_t>(box_.Terms.size()), kMostMembers);
  const auto scored = ScoreSingles(score, count);
  if (scored.empty()) {
    // A greedy search needs a scored single term to start from.
    Restore(before);
    return;
  }
  std::vector<std::int32_t> members{scored.front().second};
  double best = scored.front().first;
  std::vector<bool> in(static_cast<std::size_t>(count), false);
  in[static_cast<std::size_t>(members.front())] = true;
  // Each round tries every outside term together with the current members and adds the best one.
  // Members are never removed, so the loop ends at the latest when no term is left outside.
  for (;;) {
    std::vector<std::pair<double, std::int32_t>> tried;
    for (std::int32_t k = 0; k < count; ++k) {
      if (in[static_cast<std::size_t>(k)]) continue;
      std::vector<std::int32_t> with = members;
      with.push_back(k);
      const double r = ScoreOnly(with, score);
      if (!IsMissing(r)) tried.emplace_back(r, k);
      Progress(k, count);
    }
    SortByScore(tried);
    // A tie still adds a term. From a best of 0.60, tries of 0.58 and 0.64 add the second; if the
    // next round reaches only 0.63, the search stops.
    if (tried.empty() || tried.front().first < best) break;
    members.push_back(tried.front().second);
    in[static_cast<std::size_t>(tried.front().second)] = true;
    best = tried.front().first;
  }
  // The last trial left its own, rejected members selected, so the accepted ones are set again.
  ApplyMembers(members);
}

void TBoxOptimizer::SelectTerms(std::int32_t first, std::int32_t last, std::int32_t variant,
                                std::int32_t best_count) {
  // The flags change between calls, so the sum must be recalculated before each correlation. The
  // last argument is false while searching and true only for the final result.
  const TScore score = [this, first, last] {
    Recalculate();
    box_.CorrelationOnRange(first, last, false);
    return box_.Correlation;
  };
  if (IsMissing(score())) {
    Recalculate();
    Done();
    return;
  }
  switch (variant) {
    case kSelectBestTerms:
      SearchBest(score, best_count);
      break;
    case kSelect2D:
      Search2D(score);
      break;
    default:
      Search1D(score);
      break;
  }
  // A search can end with the sum of a rejected trial, so sum and correlation are computed once
  // more for the selection it settled on.
  Recalculate();
  box_.CorrelationOnRange(first, last, true);
  Done();
}

void TBoxOptimizer::SelectTermsOnIntervals(const TBarIntervals& intervals) {
  Search1D([this, &intervals] {
    Recalculate();
    box_.CorrelationOnIntervals(intervals);
    return box_.Correlation;
  });
  Recalculate();
  box_.CorrelationOnIntervals(intervals);
  Done();
}

void TBoxOptimizer::OptimizeCorrelationOnKind(std::int32_t box_kind) {
  box_.IntervalKind = box_kind;
  const auto score = [this, box_kind] {
    Recalculate();
    box_.ShowCorrelation(box_kind);
    return box_.Correlation;
  };
  double best = score();
  if (IsMissing(best)) {
    Done();
    return;
  }
  const std::int32_t count = static_cast<std::int32_t>(box_.Terms.size());
  // One pass in term order from the current selection, without random draws: each term is toggled
  // once. A toggle without a score is kept and leaves the best value as it was.
  for (std::int32_t k = 0; k < count; ++k) {
    auto& term = box_.Terms[static_cast<std::size_t>(k)];
    term->Selected = !term->Selected;
    const double r = score();
    if (!IsMissing(r) && r < best) {
      term->Selected = !term->Selected;
      // Called for its effect: it rebuilds the sum and the displayed correlation for the restored
      // flags.
      score();
    } else if (!IsMissing(r)) {
      best = r;
    }
    Progress(k, 3 * count);
  }
  Done();
}

// ---- selection by profit

void TBoxOptimizer::OptimizeProfit(std::int32_t first, std::int32_t last) {
  const std::int32_t from = box_.ProfitFrom, to = box_.ProfitTo;
  const bool shown = box_.ShowBuySell;
  // Used on both ways out. It recalculates last, so Profit again refers to the original interval
  // and no longer to the optimised one.
  const auto restore = [&] {
    box_.ShowBuySell = shown;
    box_.ProfitFrom = from;
    box_.ProfitTo = to;
    Recalculate();
  };
  box_.ProfitFrom = first;
  box_.ProfitTo = last;
  box_.ShowBuySell = true;
  Recalculate();
  double best = box_.Profit;
  // A starting profit of exactly 0 ends the run with the selection untouched.
  if (best == 0) {
    restore();
    Done();
    return;
  }
  const std::int32_t count = static_cast<std::int32_t>(box_.Terms.size());
  for (std::int32_t k = 0; k < count; ++k) {
    auto& term = box_.Terms[static_cast<std::size_t>(k)];
    term->Selected = !term->Selected;
    Recalculate();
    if (box_.Profit < best) {
      term->Selected = !term->Selected;
      Recalculate();
    }
    // Correct in both cases, because an undone toggle was recalculated. From 120, a toggle giving
    // 90 is undone and Profit is 120 again; one giving 130 raises the best to 130.
    best = box_.Profit;
    Progress(k, 3 * count);
  }
  restore();
  Done();
}

void TBoxOptimizer::OptimizeProfitOnIntervals(const TBarIntervals& intervals) {
  // Only the first interval is used, with its ends put in order; further intervals are ignored.
  if (intervals.empty()) return;
  const auto& [a, b] = intervals.front();
  OptimizeProfit(std::min(a, b), std::max(a, b));
}

void TBoxOptimizer::OptimizeProfitOnCurrentInterval() {
  OptimizeProfit(box_.ProfitFrom, box_.ProfitTo);
}

// ---- the older Box's random inversions

void TBoxOptimizer::InvertAtRandom(const TScore& score) {
  double best = score();
  const std::int32_t count = static_cast<std::int32_t>(box_.Terms.size());
  // The count is tested as well because a random draw needs at least one term.
  if (IsMissing(best) || count == 0) {
    Done();
    return;
  }
  const std::int32_t steps = 3 * count;
  for (std::int32_t step = 1; step <= steps; ++step) {
    auto& term = box_.Terms[static_cast<std::size_t>(ProgramRandom().Below(count))];
    term->Selected = !term->Selected;
    double r = score();
    if (IsMissing(r)) continue;
    if (r < best) {
      term->Selected = !term->Selected;
      // Scoring again after the undo brings the box's sum and result back to the kept selection,
      // and gives the value that becomes the best below.
      r = score();
    }
    best = r;
    Progress(step, steps);
    if (hooks_.Aborted && hooks_.Aborted()) break;
  }
  Done();
}

void TBoxOptimizer::CorrelationByInversions(std::int32_t box_kind) {
  box_.IntervalKind = box_kind;
  InvertAtRandom([this, box_kind] {
    Recalculate();
    box_.ShowCorrelation(box_kind);
    return box_.Correlation;
  });
}

void TBoxOptimizer::ProfitByInversions() {
  const bool shown = box_.ShowBuySell;
  box_.ShowBuySell = true;
  // Profit is read on the next line, so the marks are computed first, with their display already
  // on.
  box_.ComputeBuySell();
  if (box_.Profit != 0) {
    // A profit always counts as a value.
    InvertAtRandom([this] {
      Recalculate();
      return box_.Profit;
    });
  }
  box_.ShowBuySell = shown;
}

}  // namespace pendrel
