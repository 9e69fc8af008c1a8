#include "models/planetary/bradley_training.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "astro_kernel/chart/orb_settings.h"
#include "events/models/model_groups.h"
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

}  // namespace

std::int32_t TrainingBar(double r, std::int32_t first, std::int32_t last) {
  return NearestInt(first + r * (last - first));
}

std::int32_t BarsBeforeLbcStart(std::int32_t lbc_bar_index, std::int32_t bars_before,
                                std::int32_t history_bars) {
  return std::clamp(lbc_bar_index - bars_before, 1, std::max(history_bars, 1));
}

TTrainingSchedule TrainingSchedule(bool by_epochs, std::int32_t epochs, std::int32_t length) {
  TTrainingSchedule schedule;
  if (by_epochs) {
    schedule.Steps = static_cast<std::int64_t>(epochs) * std::max(length, 0);
    schedule.Interval = schedule.Steps / 5;
  } else {
    schedule.Steps = 3'000'000;
    schedule.Interval = 5000;
  }
  schedule.Interval = std::max<std::int64_t>(schedule.Interval, 1);
  return schedule;
}

bool TrainStep(TBradleyTEvList& model, std::span<const double> target, std::int32_t bar) {
  if (bar < 1 || static_cast<std::size_t>(bar) >= target.size() || bar >= model.Barometer.Count())
    return false;
  const double wanted = target[static_cast<std::size_t>(bar)];
  if (IsMissing(wanted) || IsMissing(model.Barometer.Get(bar))) return false;
  const double y = model.RecomputeBar(bar);
  if (IsMissing(y)) return false;
  const double error = wanted - y;
  // The rate times the error, for cycle events and for the others.
  const double cycle_step = kCycleEventRate * error;
  const double event_step = kEventRate * error;
  std::vector<TEvListItem>& items = model.Events.ItemList();
  const std::size_t item_count = items.size();
  const OrbWeightFunction orb_weight = ModelOrbWeight();
  const int kernel = Orbs().OrbFigureKind;
  const std::int32_t groups = model.GroupCount;
  // Each term's weight times its use switch, looked up once a step (files
  // hold at most 254 terms; a larger model reads the lists per hit).
  std::array<double, 256> term_factor;
  const bool factors = groups <= static_cast<std::int32_t>(term_factor.size());
  if (factors)
    for (std::int32_t g = 0; g < groups; ++g)
      term_factor[static_cast<std::size_t>(g)] = model.Weights.Get(g) * model.UseWeights.Get(g);
  bool changed = false;
  for (const TEvInfoElementAbout& hit : model.BarHits(bar)) {
    // One unsigned compare each rejects negative and too large numbers.
    if (static_cast<std::size_t>(static_cast<std::uint32_t>(hit.Index)) >= item_count) continue;
    TEvListItem& item = items[static_cast<std::size_t>(hit.Index)];
    const std::int32_t group = item.event.GrInd;
    if (item.event.SeriesTag == 0 ||
        static_cast<std::uint32_t>(group) >= static_cast<std::uint32_t>(groups))
      continue;
    double strength = hit.Value;
    if (!IsMissing(item.Orb_Prop) && !IsMissing(item.Orb_Shift) && orb_weight != nullptr)
      strength =
          orb_weight(kernel, item.Orb_Prop, item.Orb_Shift, item.OrbKernelParam, hit.Distance);
    if (IsMissing(strength)) continue;
    const double step = static_cast<unsigned>(item.event.T - 30) <= 1u ? cycle_step : event_step;
    const double factor = factors ? term_factor[static_cast<std::size_t>(group)]
                                  : model.Weights.Get(group) * model.UseWeights.Get(group);
    const double change = ClampWeight(factor * (step * strength));
    item.WEIGHT = ClampWeight(item.WEIGHT + change);
    changed = true;
  }
  return changed;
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
    const double share = n > 1 ? static_cast<double>(k - 1) / (n - 1) : 0.0;
    lengths.push_back(NearestInt(std::exp(a + share * (b - a))));
  }
  return lengths;
}

std::optional<TBarRange> RectangleView(std::int32_t a, std::int32_t b, std::int32_t bars) {
  TBarRange next{std::max(std::min(a, b), 1), std::min(std::max(a, b), bars)};
  if (next.Last - next.First < 2) return std::nullopt;
  return next;
}

}  // namespace pendrel
