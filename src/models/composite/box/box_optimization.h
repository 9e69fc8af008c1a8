#pragma once
// Optimising the Composite Box: weights from each term's covariance with
// the target, and the choice of terms (their Selected flags) that gives the
// highest correlation of sum and target, or the highest simulated profit,
// over an interval. The "Optimization" window (TS_S22NNN_SumNew3_Opt_WW)
// fills a TBoxOptimizationChoice; the Box window runs TBoxOptimizer with
// hooks that show the progress, repaint and let the event loop run.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace pendrel {

class TCompositeBoxModel;
class TFindDynamic;
class TPredictorProfile;

using TBarIntervals = std::vector<std::pair<std::int32_t, std::int32_t>>;

// The interval combo's kinds.
enum TOptimizationIntervalKind : std::int32_t {
  kOptimizeTraining = 0,
  kOptimizeVerifying = 1,
  kOptimizeTrainAndVerify = 2,
  kOptimizeTesting = 3,
  kOptimizeBarsBeforeLbc = 4,
  kOptimizeSelected = 5,
};
enum TOptimizationMethod : std::int32_t {
  kOptimizeWeightsMethod = 0,
  kGeneticMethod = 1,
  kWeightAndGeneticMethod = 2,
  kProfitMethod = 3,
};
enum TSelectionVariant : std::int32_t {
  kSelect1D = 0,
  kSelectBestTerms = 1,
  kSelect2D = 2,
};

struct TBoxOptimizationChoice {
  std::int32_t IntervalKind = kOptimizeTraining;
  std::int32_t Method = kOptimizeWeightsMethod;
  std::int32_t Variant = kSelect1D;
  std::int32_t Terms = 7;              // "Terms", 1..100
  std::int32_t TicksBeforeLbc = 1000;  // "ticks before LBC", 10..1,000,000
  TBarIntervals SelectedIntervals;     // drawn on the mini chart
  std::int32_t FirstBar = 1;
  std::int32_t LastBar = 1;
};

// FirstBar and LastBar of the chosen kind from the profile: kinds 0..3 the
// profile's interval, kind 4 the training interval cut to the last
// TicksBeforeLbc bars, kind 5 leaves them.
void UpdateOptimizationInterval(const TPredictorProfile& profile, TBoxOptimizationChoice& choice);
// LastBar - FirstBar, or for kind 5 the bars the drawn intervals span.
std::int32_t OptimizationBarCount(const TBoxOptimizationChoice& choice);
// Whether there is enough to optimise on: more bars than the program's
// minimum for a statistic (kinds 0..4), at least one drawn interval (5).
bool OptimizationAllowed(const TBoxOptimizationChoice& choice);
// The information panel: "from ... to ...  (n bars)", "n intervals" or
// "No enough info for optimization (n price bars only)".
std::string OptimizationInfoText(const TFindDynamic& table, const TBoxOptimizationChoice& choice);
// The kind-4 share of the LBC's bar, "%5.1f" + "%", clamped to 0..100.
std::string BarsBeforeLbcShare(const TPredictorProfile& profile,
                               const TBoxOptimizationChoice& choice);

struct TBoxOptimizationHooks {
  // 0..100 while a run goes on, -1 at its end (the bar is hidden).
  std::function<void(std::int32_t percent)> Progress;
  // The sum was recomputed during a weight run: repaint the Box and chart.
  std::function<void()> Repaint;
  // After every step: let the event loop run.
  std::function<void()> Step;
  // The Selected flags or weights changed: refresh the term list.
  std::function<void()> TermsChanged;
  // Asked after every step of a weight run and of the random inversions:
  // true ends the run (the progress window's abort button).
  std::function<bool()> Aborted;
};

class TBoxOptimizer {
 public:
  explicit TBoxOptimizer(TCompositeBoxModel& box, TBoxOptimizationHooks hooks = {},
                         bool flip = false);

  // The run of the "Optimize" button or of the automatic optimisation: the
  // method on the choice's interval; nothing with fewer than 2 terms.
  // `choice` must already hold its bars (UpdateOptimizationInterval).
  void Run(const TBoxOptimizationChoice& choice);

  // Offset 0 and every W over bars 1..LBC, keeping the selection.
  void SimpleOptimization();
  // Offset 0, every term selected, every W over first..last.
  void OptimizeWeights(std::int32_t first, std::int32_t last);
  void OptimizeWeightsOnIntervals(const TBarIntervals& intervals);

  // The selection with the highest correlation over first..last by a
  // search of the variant; `best_count` is "Terms" of variant 1.
  void SelectTerms(std::int32_t first, std::int32_t last, std::int32_t variant,
                   std::int32_t best_count);
  // The 1D search scored over the intervals.
  void SelectTermsOnIntervals(const TBarIntervals& intervals);
  // The pop-up menu's one pass over the terms, scored by the correlation
  // display of a Box interval kind (which becomes the Box's).
  void OptimizeCorrelationOnKind(std::int32_t box_kind);

  // One pass over the terms keeping every toggle that does not lower the
  // profit of the marks over first..last; the "$" interval and "Buy/Sell
  // Points" are restored at the end.
  void OptimizeProfit(std::int32_t first, std::int32_t last);
  void OptimizeProfitOnIntervals(const TBarIntervals& intervals);
  // The same on the current "$" interval.
  void OptimizeProfitOnCurrentInterval();

  // A score of the current selection; 1e10 when it has no value.
  using TScore = std::function<double()>;
  // The older Box's selection search: three passes of as many steps as
  // there are terms, each inverting the Selected flag of a term drawn at
  // random and keeping it unless the score falls below the best so far (a
  // step whose score has no value keeps its inversion). Nothing when the
  // score of the selection as it stands has no value; the Aborted hook ends
  // it early, the selection reached kept.
  void InvertAtRandom(const TScore& score);
  // With the correlation display of a Box interval kind (which becomes the
  // Box's) as the score.
  void CorrelationByInversions(std::int32_t box_kind);
  // With the profit of the marks on the "$" interval as the score ("Buy/
  // Sell Points" on meanwhile); nothing when that profit is exactly 0.
  void ProfitByInversions();

 private:
  void Recalculate();
  void Progress(std::int32_t step, std::int32_t steps);
  void Done();
  void Weights(const std::function<bool(std::int32_t)>& inside);
  void SelectAll();
  void Search1D(const TScore& score);
  void SearchBest(const TScore& score, std::int32_t best_count);
  void Search2D(const TScore& score);
  // Each of terms 0..count-1 alone, the scored ones from the highest.
  std::vector<std::pair<double, std::int32_t>> ScoreSingles(const TScore& score,
                                                            std::int32_t count);
  double ScoreOnly(const std::vector<std::int32_t>& members, const TScore& score);
  void ApplyMembers(const std::vector<std::int32_t>& members);
  std::vector<bool> Selection() const;
  void Restore(const std::vector<bool>& selection);

  TCompositeBoxModel& box_;
  TBoxOptimizationHooks hooks_;
  bool flip_;
};

}  // namespace pendrel
