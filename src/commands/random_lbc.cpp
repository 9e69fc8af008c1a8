/*
 * Chooses where the LBC goes, works out the chart view around it and then drives the analyzers and
 * nets. PlaceRandomLbc changes the profile and returns the view; RunRandomLbcWindows relies on the
 * new border being in place, so it has to come second. The random number is passed in, which makes
 * a placement repeatable.
 */
#include "commands/random_lbc.h"

#include <algorithm>
#include <cmath>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/math/angle_math.h"
#include "price/history/price_history.h"
#include "shell/lbc_profile.h"

namespace pendrel {

std::int32_t RandomLbcBar(std::int32_t bars, std::int32_t percent, double r) {
  if (bars < 1) return 0;
  percent = std::clamp(percent, 1, 100);
  // With 200 bars and 25 percent p0 is 150, and r = 0.5 gives bar 175. With 5 bars and 50 percent
  // the 2.5 rounds to the even 2. At 100 percent p0 is 0, so r = 0 would give bar 0; the final
  // clamp lifts it to 1.
  const auto p0 = static_cast<std::int32_t>(
      std::nearbyint(static_cast<double>(bars) * (100 - percent) / 100.0));
  // r in [0, 1] spread linearly over the bars p0 .. N.
  return std::clamp(ValueToPixel(p0, bars, 0.0, 1.0, r), 1, bars);
}

std::optional<TRandomLbcView> PlaceRandomLbc(TFindDynamic& table, TPredictorProfile& profile,
                                             const TRandomLbcParams& params, double r) {
  TTime_Set& history = table.History();
  const std::int32_t bars = history.BarCount();
  if (bars < 1) return std::nullopt;
  std::int32_t first_entry = 1, last_entry = 1;
  if (params.Mode == 0) {
    const std::int32_t bar = RandomLbcBar(bars, params.RecentPercent, r);
    profile.SetLbc(history.Bar(bar)->Moment);
    // Price bar k is axis entry k: the axis starts with the bars.
    first_entry = std::clamp(bar - params.BarsBefore, 1, bars);
    // For bar 95 of 100 with 20 bars on either side the view is 75 to 100: it is cut at the end,
    // not shifted back.
    last_entry = std::clamp(bar + params.BarsAfter, 1, bars);
  } else {
    profile.MoveLbcByBars(params.EvenShift);
    // Held to at least 1 because std::clamp needs a lower bound no greater than the upper one. The
    // limit is the axis, not the bars, so this view can reach past the last price bar.
    const std::int32_t entries = std::max(history.TimeAxis.Count() - 1, 1);
    const std::int32_t at = profile.LbcAxisIndex();
    first_entry = std::clamp(at - params.BarsBefore, 1, entries);
    last_entry = std::clamp(at + params.BarsAfter, 1, entries);
  }
  const auto entry_moment = [&](std::int32_t entry) {
    return entry < history.TimeAxis.Count() ? history.TimeAxis.Get(entry)
                                            : history.Bar(bars)->Moment;
  };
  TRandomLbcView view;
  // Clamped: the plain bar of the table's last moment is -1, and an axis
  // entry past the table's span would leave the view without an end.
  view.FirstSlot = table.BarOfTimeClamped(entry_moment(first_entry));
  view.LastSlot = table.BarOfTimeClamped(entry_moment(last_entry));
  // Moments and axis positions are derived from the clamped slots, not from the entries, so that
  // all three pairs describe the same two ends.
  view.FirstMoment = table.TimeOfBar(view.FirstSlot);
  view.LastMoment = table.TimeOfBar(view.LastSlot);
  view.FirstIndex = history.TimeToAxisIndex(0, view.FirstMoment);
  view.LastIndex = history.TimeToAxisIndex(0, view.LastMoment);
  return view;
}

bool RandomizeBeforeTraining(bool trained, bool randomize, std::int32_t mode) {
  return trained && (randomize || mode == 0);
}

void RunRandomLbcWindows(const TRandomLbcParams& params,
                         const std::vector<TRandomLbcSpectrum*>& spectra,
                         const std::vector<TRandomLbcNeuralNet*>& nets) {
  if (params.RecalculateSpectra)
    for (TRandomLbcSpectrum* spectrum : spectra)
      if (!spectrum->RandomLbcBusy()) spectrum->RandomLbcRecalculate();
  if (!params.TrainNets) return;
  for (TRandomLbcNeuralNet* net : nets) {
    // A busy net, or one with too few events, is passed over for this step and not queued for
    // later.
    if (net->RandomLbcBusy() || net->RandomLbcInputEvents() < 2 || net->RandomLbcOutputEvents() < 1)
      continue;
    net->RandomLbcResultsOutdated();
    if (RandomizeBeforeTraining(net->RandomLbcTrained(), params.RandomizeNets, params.Mode))
      net->RandomLbcRandomize();
    net->RandomLbcTrain(params.KSteps * 1000);
    net->RandomLbcShowResults();
  }
}

}  // namespace pendrel
