#pragma once
// Training the event weights of a Bradley term model against a target
// series, and the Bradley window's rectangle zoom: plain steps that the
// window runs and a test calls without it.
//
// A training step picks one bar of the training interval, recomputes the
// barometer there from the bar's stored occurrences and moves the weight of
// every marked item that occurred there along the error target - barometer,
// in proportion to its strength and its term's weight (a least-mean-squares
// step).
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "shell/strategy_elements.h"

namespace pendrel {

class TBradleyTEvList;

// Learning rates: cycle events (kinds 30 and 31) carry strengths of a much
// larger scale than the others.
inline constexpr double kCycleEventRate = 5e-7;
inline constexpr double kEventRate = 0.0005;
// Bounds of a weight and of one change.
inline constexpr double kWeightBound = 1e10;
// The least number of (barometer, target) pairs a correlation is given for.
inline constexpr std::int32_t kLeastCorrelationPairs = 25;

// The bar r (0 <= r < 1) stands for in first..last: the nearest integer to
// first + r (last - first).
std::int32_t TrainingBar(double r, std::int32_t first, std::int32_t last);

// The first price bar of a "%x bars before LBC" interval: P - bars_before
// held to 1..history_bars (P the last price bar at or before the LBC).
std::int32_t BarsBeforeLbcStart(std::int32_t lbc_bar_index, std::int32_t bars_before,
                                std::int32_t history_bars);

// Steps of a run and the interval at which it reports.
struct TTrainingSchedule {
  std::int64_t Steps = 0;
  std::int64_t Interval = 1;
};
// "After % epochs": epochs x length steps, reported every fifth of them;
// "Correlation reaches": 3,000,000 steps, reported every 5000. The interval
// is at least 1, so that a run of fewer than 5 steps still reports.
TTrainingSchedule TrainingSchedule(bool by_epochs, std::int32_t epochs, std::int32_t length);

// What a step needs of each item, read once when a run starts (and again
// when the in-view marks change) rather than from every hit's full event
// record: whether it learns (marked, in a term of the model), at which rate
// and whether its strength comes from the orb kernel.
struct TTrainingItem {
  std::int32_t Group = -1;  // -1: does not learn
  bool CycleRate = false;   // kinds 30 and 31
  bool Orb = false;         // orb and centre set
};
class TTrainingTable {
 public:
  TTrainingTable() = default;
  explicit TTrainingTable(const TBradleyTEvList& model) { Build(model); }
  // The entries of the model's items as they stand now.
  void Build(const TBradleyTEvList& model);
  std::span<const TTrainingItem> Items() const { return items_; }

 private:
  std::vector<TTrainingItem> items_;
};

// One step at `bar` (1..N) with target[bar]: nothing when the target or the
// barometer holds no value there. Only items whose in-view mark is set
// learn. Returns whether weights were changed. The table is built anew
// should the model's number of items differ from it.
bool TrainStep(TBradleyTEvList& model, TTrainingTable& table, std::span<const double> target,
               std::int32_t bar);
// A single step outside a run: the table made for it alone.
bool TrainStep(TBradleyTEvList& model, std::span<const double> target, std::int32_t bar);

// The Pearson correlation of the barometer and the target over the bars
// first..last where both hold values; 1e10 with fewer than 25 such pairs.
// `pairs` gets their number.
double BarometerCorrelation(const TBradleyTEvList& model, std::span<const double> target,
                            std::int32_t first, std::int32_t last, std::int32_t* pairs = nullptr);

// The committee's training lengths: n lengths spread evenly on a log scale
// from `least` to `longest`, each the nearest integer.
std::vector<std::int32_t> CommitteeLengths(std::int32_t n, std::int32_t least,
                                           std::int32_t longest);

// The view between two bars in either order, held to 1..bars; none when
// they lie fewer than 2 bars apart.
// (The view buttons' moves are StepBarRange's.)
std::optional<TBarRange> RectangleView(std::int32_t a, std::int32_t b, std::int32_t bars);

}  // namespace pendrel
