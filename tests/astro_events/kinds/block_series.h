#pragma once
// A run of astro blocks evaluated bar by bar, as the series builder walks
// them: every bar that has a previous one and two after it, with the bar's
// own moment and the run's step.
#include <vector>

#include "astro_events/engine/event_value.h"
#include "foundation/chart/element_record.h"

namespace pendrel::test {

// The moments of the bars at which `hit` holds (its interpolated moment
// where it gives one).
inline std::vector<double> OccurrencesOver(const TEventHit& hit,
                                           const std::vector<TElementRecord>& blocks,
                                           double step_days, bool refine = true) {
  std::vector<double> found;
  for (std::size_t i = 1; i + 2 < blocks.size(); ++i) {
    EventCall call;
    call.Hit = &hit;
    for (std::size_t s = 0; s < 4; ++s) call.Bars[s] = &blocks[i - 1 + s];
    call.BarStepDays = step_days;
    call.CurBarMoment = blocks[i].Moment;
    call.RefineMoment = refine;
    EventResult result;
    if (EventValueAt(call, result)) found.push_back(result.OutHit.Moment);
  }
  return found;
}

}  // namespace pendrel::test
