/*
 * Moves event weights toward a target series one bar at a time and measures how well the barometer
 * then follows it. A step has the model recompute the bar, then reads the hits and factors left by
 * that recomputation, so the order of those calls matters. The training table runs parallel to the
 * model's event list: a hit's index addresses both. The remaining functions are plain arithmetic
 * on bars, lengths and ranges and share no state.
 */
#include "models/planetary/bradley_training.h"

#include <algorithm>
#include <cmath>

#include "astro_kernel/chart/orb_settings.h"
#include "events/models/model_groups.h"
#include "events/records/event_kind.h"
#include "foundation/lists/xy_series_list.h"
#include "foundation/math/missing_value.h"
#include "models/planetary/bradley_terms.h"

namespace pendrel {
namespace {

double ClampWeight(double w) {
  return std::min(std::max(w, -kWeightBound), kWeightBound);
}

std::int32_t NearestInt(double x) {
  return static_cast<std::int32_t>(std::nearbyint(x));
}

// An orb item's strength at a hit: the kernel's weight of its distance (the
// stored value while no kernel is registered). Kept out of the step's loop,
// whose other hits then keep their working values in registers.
[[gnu::noinline]] double OrbStrength(const TEvListItem& item, const TEvInfoElementAbout& hit) {
  const OrbWeightFunction orb_weight = ModelOrbWeight();
  if (orb_weight == nullptr) return hit.Value;
  return orb_weight(Orbs().OrbFigureKind, item.Orb_Prop, item.Orb_Shift, item.OrbKernelParam,
                    hit.Distance);
}

}  // namespace

std::int32_t TrainingBar(double r, std::int32_t first, std::int32_t last) {
  // With bars 1..11, r = 0.26 gives 1 + 2.6 = 3.6, so bar 4. The two end bars each cover half as
  // much of r as an inner bar.
  return NearestInt(first + r * (last - first));
}

std::int32_t BarsBeforeLbcStart(std::int32_t lbc_bar_index, std::int32_t bars_before,
                                std::int32_t history_bars) {
  // The inner max keeps the upper bound at 1 or more, because std::clamp needs its bounds in
  // order. Bar 100 less 250 gives -150, which becomes 1.
  return std::clamp(lbc_bar_index - bars_before, 1, std::max(history_bars, 1));
}

TTrainingSchedule TrainingSchedule(bool by_epochs, std::int32_t epochs, std::int32_t length) {
  TTrainingSchedule schedule;
  if (by_epochs) {
    // Widened before the multiplication so that the product is formed in 64 bits; a negative
    // length counts as no steps.
    schedule.Steps = static_cast<std::int64_t>(epochs) * std::max(length, 0);
    schedule.Interval = schedule.Steps / 5;
  } else {
    schedule.Steps = 3'000'000;
    schedule.Interval = 5000;
  }
  schedule.Interval = std::max<std::int64_t>(schedule.Interval, 1);
  return schedule;
}

void TTrainingTable::Build(const TBradleyTEvList& model) {
  const std::vector<TEvListItem>& items = model.Events.ItemList();
  items_.assign(items.size(), TTrainingItem{});
  for (std::size_t k = 0; k < items.size(); ++k) {
    const TEvListItem& item = items[k];
    TTrainingItem& entry = items_[k];
    if (item.event.SeriesTag != 0 && item.event.GrInd >= 0) entry.Group = item.event.GrInd;
    entry.CycleRate =
        item.event.T == EventKind::CyclesGravitation || item.event.T == EventKind::AngleDifference;
    entry.Orb = !IsMissing(item.Orb_Prop) && !IsMissing(item.Orb_Shift);
  }
}

bool TrainStep(TBradleyTEvList& model, TTrainingTable& table, std::span<const double> target,
               std::int32_t bar) {
  if (bar < 1 || static_cast<std::size_t>(bar) >= target.size() || bar >= model.Barometer.Count())
    return false;
  const double wanted = target[static_cast<std::size_t>(bar)];
  if (IsMissing(wanted) || IsMissing(model.Barometer.Get(bar))) return false;
  const double y = model.RecomputeBar(bar);
  if (IsMissing(y)) return false;
  std::vector<TEvListItem>& items = model.Events.ItemList();
  // Only the counts are compared, so a change of marks or orbs in a list of the same length needs
  // a Build by the caller. The span below is taken afterwards because Build refills the storage it
  // points to.
  if (table.Items().size() != items.size()) table.Build(model);
  const std::span<const TTrainingItem> entries = table.Items();
  // Each term's weight times its use switch, as the recomputation read them.
  const std::span<const double> factors = model.BarFactors();
  const double error = wanted - y;
  // The rate times the error, for cycle events and for the others.
  const double cycle_step = kCycleEventRate * error;
  const double event_step = kEventRate * error;
  bool changed = false;
  // Every hit uses the same error, taken before any weight moved. With error 2, factor 1 and
  // strength 3, an ordinary event changes by 0.0005 * 2 * 3 = 0.003.
  for (const TEvInfoElementAbout& hit : model.BarHitsRead()) {
    // One unsigned compare each rejects negative and too large numbers
    // (a group of -1 does not learn).
    const std::size_t k = static_cast<std::uint32_t>(hit.Index);
    if (k >= entries.size()) continue;
    const TTrainingItem entry = entries[k];
    const std::size_t group = static_cast<std::uint32_t>(entry.Group);
    if (group >= factors.size()) continue;
    TEvListItem& item = items[k];
    const double strength = entry.Orb ? OrbStrength(item, hit) : hit.Value;
    if (IsMissing(strength)) continue;
    const double step = entry.CycleRate ? cycle_step : event_step;
    const double change = ClampWeight(factors[group] * (step * strength));
    item.WEIGHT = ClampWeight(item.WEIGHT + change);
    changed = true;
  }
  return changed;
}

bool TrainStep(TBradleyTEvList& model, std::span<const double> target, std::int32_t bar) {
  TTrainingTable table(model);
  return TrainStep(model, table, target, bar);
}

double BarometerCorrelation(const TBradleyTEvList& model, std::span<const double> target,
                            std::int32_t first, std::int32_t last, std::int32_t* pairs) {
  std::vector<double> x, y;
  first = std::max(first, 1);
  last =
      std::min({last, model.Barometer.Count() - 1, static_cast<std::int32_t>(target.size()) - 1});
  for (std::int32_t bar = first; bar <= last; ++bar) {
    const double b = model.Barometer.Get(bar);
    const double t = target[static_cast<std::size_t>(bar)];
    if (IsMissing(b) || IsMissing(t)) continue;
    x.push_back(b);
    y.push_back(t);
  }
  // Written before the count is tested, so the caller learns the number even when no correlation
  // is returned.
  if (pairs != nullptr) *pairs = static_cast<std::int32_t>(x.size());
  if (static_cast<std::int32_t>(x.size()) < kLeastCorrelationPairs) return kMissing;
  return ColumnCorrelation(0, x, y);
}

std::vector<std::int32_t> CommitteeLengths(std::int32_t n, std::int32_t least,
                                           std::int32_t longest) {
  std::vector<std::int32_t> lengths;
  if (n < 1 || least < 1 || longest < 1) return lengths;
  const double a = std::log(static_cast<double>(least));
  const double b = std::log(static_cast<double>(longest));
  for (std::int32_t k = 1; k <= n; ++k) {
    // n = 3 from 10 to 1000 gives shares 0, 0.5 and 1, hence 10, 100 and 1000. A single length is
    // `least`, and close bounds can repeat a length after rounding.
    const double share = n > 1 ? static_cast<double>(k - 1) / (n - 1) : 0.0;
    lengths.push_back(NearestInt(std::exp(a + share * (b - a))));
  }
  return lengths;
}

std::optional<TBarRange> RectangleView(std::int32_t a, std::int32_t b, std::int32_t bars) {
  TBarRange next{std::max(std::min(a, b), 1), std::min(std::max(a, b), bars)};
  // Tested after the bounds are applied: bars 29 and 50 of 30 shrink to 29..30, one bar apart, and
  // give no view.
  if (next.Last - next.First < 2) return std::nullopt;
  return next;
}

}  // namespace pendrel
