/*
 * Turns the per-step outcomes held in a back-testing record into summary figures. A recount
 * narrows the step range, flags the admitted steps, then takes the combinations of model, output,
 * k and criterion through a counting chosen by the criterion's kind. The sums fill the
 * combination's stat, while votes gather per step for the balance and the best combination is
 * tracked across the loops. The success rates read the same outcomes directly, with no filter and
 * no change to the record, and feed the automatic-break test.
 */
#include "models/neural/backtest/backtest_statistics.h"

#include <algorithm>
#include <vector>

#include "foundation/math/chi_square.h"
#include "foundation/math/missing_value.h"
#include "foundation/time/calendar.h"

namespace pendrel {

// Excluded hours matter in sample mode 3 only; the other modes limit the step range in the recount
// instead. A step without a moment has no hour to test and is admitted.
bool TBack_Testing_Info_Filter::Admits(double moment) const {
  if (SampleMode != 3 || IsMissing(moment)) return true;
  int year = 0, month = 0, day = 0;
  double hours = 0, packed = 0;
  CenturiesToDate(moment, year, month, day, hours, packed);
  // To the millisecond: a step stamped 9:30 must meet a range from 9.5.
  const double h = ClockHours(hours);
  for (std::int32_t i = 0; i < ExcludedHours.Count(); ++i) {
    const TDoubleAndDouble& range = ExcludedHours.Get(i);
    // The product is zero or negative when h lies between the ends, in whichever order they are
    // given. For 9.5 to 16, h = 10 gives 0.5 * -6 = -3 and h = 9.5 gives 0, both excluded; h = 17
    // gives 7.5 and passes.
    if ((h - range.X) * (h - range.Y) <= 0) return false;
  }
  return true;
}

namespace {

// The sums of one combination over the steps.
struct TSums {
  // Present values whatever the counting, for the effective sample size; the divisor of the mean
  // is `counted`, which can be smaller.
  std::int32_t present = 0;
  std::int32_t p = 0;
  std::int32_t m = 0;
  double sum = 0;
  std::int32_t counted = 0;
  double sum2 = 0;
  std::int32_t counted2 = 0;
};

enum class TCounting { kCorrelation, kMoves, kPercentages, kDirections, kVariance, kNone };

// An unknown kind gets kNone: its present values are still tallied, but it casts no votes and its
// mean stays missing.
TCounting CountingOf(std::int32_t kind) {
  switch (kind) {
    case 0:
      return TCounting::kCorrelation;
    case 1:
    case 3:
    case 5:
      return TCounting::kMoves;
    case 2:
    case 4:
    case 7:
    case 8:
      return TCounting::kPercentages;
    case 6:
      return TCounting::kDirections;
    case 9:
      return TCounting::kVariance;
    default:
      return TCounting::kNone;
  }
}

// Adds one step's outcome; returns +1 when it counted for the forecast, -1
// against it, 0 otherwise. Written without branches on the values, which
// vary from step to step: a missing value adds 0 to a sum, which leaves it
// as it is (the sums start at +0).
template <TCounting kCounting>
int AddOutcome(const TBTOutcome& o, TSums& s) {
  const double v = o.Value;
  const bool present = !IsMissing(v);
  s.present += present;
  int vote = 0;
  if constexpr (kCounting == TCounting::kCorrelation || kCounting == TCounting::kVariance) {
    s.sum += present ? v : 0.0;
    s.counted += present;
    // The sign of the value is the vote, and the factor `present` cancels it for a missing one.
    // Variance keeps the means but never votes.
    if constexpr (kCounting == TCounting::kCorrelation) vote = present * ((v > 0) - (v < 0));
    const bool present2 = !IsMissing(o.Value2);
    s.sum2 += present2 ? o.Value2 : 0.0;
    s.counted2 += present2;
  } else if constexpr (kCounting == TCounting::kMoves) {
    vote = present * ((v > 0) - (v < 0));
    // Summing votes, not sizes, keeps the mean within -1..1: three rises, one fall and one
    // unchanged step give 2 / 5 = 0.4.
    s.sum += vote;
    s.counted += present;
  } else if constexpr (kCounting == TCounting::kPercentages) {
    // 50 is the neutral point: a value of exactly 50 enters the mean but votes for neither side.
    vote = present * ((v > 50) - (v < 50));
    s.sum += present ? v : 0.0;
    s.counted += present;
  } else if constexpr (kCounting == TCounting::kDirections) {
    vote = (v == 1) - (v == -1);
    s.sum += vote;
    // Only exact 1 and -1 count here, so the mean is taken over the votes cast and a 0 does not
    // dilute it.
    s.counted += vote != 0;
  }
  s.p += vote > 0;
  s.m += vote < 0;
  return vote;
}

// Counts the admitted steps first..last of one combination into `sums` and
// the balance's votes; with `track_best`, raises `best_value` to the
// largest present value, true when it did.
template <TCounting kCounting>
bool CountSteps(const TBack_Testing_Info::TStepCells<TBTOutcome>& steps, std::int32_t first,
                std::int32_t last, const std::vector<std::uint8_t>& admitted,
                std::vector<std::int64_t>& votes, bool track_best, double& best_value, TSums& out) {
  TSums sums = out;
  bool raised = false;
  for (std::int32_t s = first; s <= last; ++s) {
    if (!admitted[static_cast<std::size_t>(s)]) continue;
    const TBTOutcome& cell = steps.At(s);
    votes[static_cast<std::size_t>(s)] += AddOutcome<kCounting>(cell, sums);
    // `best_value` is shared by all combinations of a recount, and the strict comparison lets the
    // earliest of equal values keep its place.
    if (track_best && !IsMissing(cell.Value) && cell.Value > best_value) {
      best_value = cell.Value;
      raised = true;
    }
  }
  out = sums;
  return raised;
}

// Resolves the counting once per combination, so the loop over the steps runs without a switch.
bool CountSteps(TCounting counting, const TBack_Testing_Info::TStepCells<TBTOutcome>& steps,
                std::int32_t first, std::int32_t last, const std::vector<std::uint8_t>& admitted,
                std::vector<std::int64_t>& votes, bool track_best, double& best_value,
                TSums& sums) {
  switch (counting) {
    case TCounting::kCorrelation:
      return CountSteps<TCounting::kCorrelation>(steps, first, last, admitted, votes, track_best,
                                                 best_value, sums);
    case TCounting::kMoves:
      return CountSteps<TCounting::kMoves>(steps, first, last, admitted, votes, track_best,
                                           best_value, sums);
    case TCounting::kPercentages:
      return CountSteps<TCounting::kPercentages>(steps, first, last, admitted, votes, track_best,
                                                 best_value, sums);
    case TCounting::kDirections:
      return CountSteps<TCounting::kDirections>(steps, first, last, admitted, votes, track_best,
                                                best_value, sums);
    case TCounting::kVariance:
      return CountSteps<TCounting::kVariance>(steps, first, last, admitted, votes, track_best,
                                              best_value, sums);
    case TCounting::kNone:
      return CountSteps<TCounting::kNone>(steps, first, last, admitted, votes, track_best,
                                          best_value, sums);
  }
  return false;
}

}  // namespace

// Without a filter everything is counted. A record without results leaves the balance zeroed and
// the sample size 0, and returns before the best combination is touched.
void RecountBackTestingStat(TBack_Testing_Info& info, const TBack_Testing_Info_Filter* filter,
                            std::int32_t& effective_sample_size, TQoraDoubleList* balance) {
  const std::int32_t n = std::max(info.Increments, 0);
  if (balance) {
    balance->Clear();
    // Increments count the moves between steps, so 10 of them make 11 entries, 0 to 10.
    for (std::int32_t s = 0; s <= n; ++s) balance->Add(0);
  }
  effective_sample_size = 0;
  if (!info.HasResults()) return;

  std::int32_t first = 0, last = n;
  bool use_k[2] = {true, true};
  std::int32_t model_first = 0, model_last = info.ModelCount() - 1;
  if (filter) {
    // A sample size or first step of -1 means no limit, and the full range stays.
    if (filter->SampleMode == 1 && filter->SampleSize != -1) last = std::min(filter->SampleSize, n);
    if (filter->SampleMode == 2 && filter->FirstStep != -1) {
      first = filter->FirstStep;
      last = filter->LastStep;
    }
    use_k[0] = filter->UseNN != 0;
    use_k[1] = filter->UseLinear != 0;
    model_first = model_last = filter->Model;
  }
  // The steps the results hold.
  first = std::max(first, 0);
  // Keeps every later index inside the stored data: with 100 increments but 40 stamped moments,
  // `last` becomes 39. With no moments it is -1 and nothing is counted.
  last = std::min(
      {last, n, static_cast<std::int32_t>(info.StepMoments.size()) - 1, info.StepRoom() - 1});
  model_last = std::min(model_last, info.ModelCount() - 1);
  // Up to four steps (0..3 gives 3 < 4) the best combination is the one with the largest single
  // value; from five on, the one with the largest chi-square.
  const bool short_range = last - first < 4;

  // Indexed by absolute step, also when `first` is above 0; the max avoids a negative size when
  // `last` is below -1.
  std::vector<std::uint8_t> admitted(static_cast<std::size_t>(std::max(last + 1, 0)), 1);
  if (filter)
    for (std::int32_t s = first; s <= last; ++s)
      admitted[static_cast<std::size_t>(s)] =
          filter->Admits(info.StepMoments[static_cast<std::size_t>(s)]) ? 1 : 0;

  // The balance's votes per step, added to it at the end (whole numbers,
  // so the sum is the same in any order).
  std::vector<std::int64_t> votes(admitted.size(), 0);
  double best_value = -10000;
  double best_chi = 0;
  std::int32_t best[4] = {-1, -1, -1, -1};

  for (std::int32_t m = model_first; m <= model_last; ++m)
    for (std::int32_t o = 0; o < info.OutputCount(); ++o)
      for (std::int32_t k = 0; k < 2; ++k) {
        if (!use_k[k]) continue;
        for (std::int32_t c = 0; c < info.CriterionCount(); ++c) {
          // The index check must come before the bit test, as the filter's set is only asked about
          // criteria 0 to 255.
          if (filter && (c >= 256 || !filter->Criteria.test(static_cast<std::size_t>(c)))) continue;
          if (!info.InResults(m, o, k, 0, c)) continue;
          TBTStat& stat = info.Stat(m, o, k, c);
          stat = TBTStat{};
          const TCounting counting = CountingOf(info.Criteria[static_cast<std::size_t>(c)].Kind);
          TSums sums;
          if (first <= last && CountSteps(counting, info.StepOutcomes(m, o, k, c), first, last,
                                          admitted, votes, short_range, best_value, sums)) {
            // A true result means this combination raised the shared maximum, so it replaces the
            // previous best.
            best[0] = m, best[1] = o, best[2] = k, best[3] = c;
          }
          // The largest count of any one combination, not a total: 40 and 35 present values give
          // 40.
          effective_sample_size = std::max(effective_sample_size, sums.present);
          stat.P = sums.p;
          stat.M = sums.m;
          stat.Mean = sums.counted > 0 ? sums.sum / sums.counted : kMissing;
          stat.Mean2 = sums.counted2 > 0 ? sums.sum2 / sums.counted2 : kMissing;
          // Compares the votes for with an even split: 30 for and 10 against are tested as 30
          // where 20 were expected. Without a majority for the forecast the term is 0, so such a
          // combination cannot win below.
          stat.ChiSquare = sums.p > sums.m ? ChiSquareTerm(sums.p, (sums.p + sums.m) / 2.0) : 0.0;
          if (!short_range && !IsMissing(stat.ChiSquare) && stat.ChiSquare > best_chi) {
            best_chi = stat.ChiSquare;
            best[0] = m, best[1] = o, best[2] = k, best[3] = c;
          }
        }
      }

  // `last` never exceeds n, so each step has its entry in the balance. Three votes for and one
  // against add 2.
  if (balance)
    for (std::int32_t s = first; s <= last; ++s)
      if (votes[static_cast<std::size_t>(s)] != 0)
        balance->Put(s, balance->Get(s) + static_cast<double>(votes[static_cast<std::size_t>(s)]));
  // Written even when nothing won: all four are then -1, which the next check must catch before
  // indexing a stat.
  info.BestModel = best[0];
  info.BestOutput = best[1];
  info.BestK = best[2];
  info.BestCriterion = best[3];
  if (best[0] >= 0) info.Stat(best[0], best[1], best[2], best[3]).Best = 1;
}

// Finds the combinations of one model with the highest and lowest share of successes; both are the
// same one if only one has decided steps. False means there was none.
bool ModelSuccessRates(const TBack_Testing_Info& info, std::int32_t model, TBTSuccessRate& best,
                       TBTSuccessRate& worst) {
  best = worst = TBTSuccessRate{};
  if (!info.HasResults() || model < 0 || model >= info.ModelCount()) return false;
  const std::int32_t last = std::min(std::max(info.Increments, 0),
                                     static_cast<std::int32_t>(info.StepMoments.size()) - 1);
  for (std::int32_t o = 0; o < info.OutputCount(); ++o)
    for (std::int32_t k = 0; k < 2; ++k)
      for (std::int32_t c = 0; c < info.CriterionCount(); ++c) {
        const std::int32_t kind = info.Criteria[static_cast<std::size_t>(c)].Kind;
        if (kind == 9 || !info.InResults(model, o, k, 0, c)) continue;
        // The kinds listed must match those CountingOf treats as percentages, or successes here
        // and votes in the recount would disagree.
        const double threshold = kind == 2 || kind == 4 || kind == 7 || kind == 8 ? 50 : 0;
        TBTSuccessRate r{o, k, c, 0, 0, 0};
        for (std::int32_t s = 0; s <= last; ++s) {
          const double v = info.Outcome(model, o, k, s, c).Value;
          if (IsMissing(v)) continue;
          if (v > threshold) ++r.Successes;
          if (v < threshold) ++r.Failures;
        }
        // Values equal to the threshold are neither success nor failure; with nothing else there
        // is no rate, and the division would be by zero.
        if (r.Successes + r.Failures == 0) continue;
        r.Rate = static_cast<double>(r.Successes) / (r.Successes + r.Failures);
        if (!best.Found() || r.Rate > best.Rate) best = r;
        if (!worst.Found() || r.Rate < worst.Rate) worst = r;
      }
  return best.Found();
}

// Judges a model by its best combination, so all others do no better. With limits of 45 percent
// and 30 samples, 12 successes in 30 (40 percent) end it, while 8 in 20 are still too few to
// decide.
bool ModelIsHopeless(const TBack_Testing_Info& info, std::int32_t model) {
  if (!info.AutoBreak || !info.HasResults()) return false;
  TBTSuccessRate best, worst;
  if (!ModelSuccessRates(info, model, best, worst)) return false;
  return 100 * best.Rate <= info.AutoBreakMinPercentage &&
         best.Successes + best.Failures >= info.AutoBreakMinSampleSize;
}

}  // namespace pendrel
