#include "shell/time_frame.h"

#include <algorithm>
#include <cmath>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/time/calendar.h"

namespace pendrel {

const std::array<TTickSize, kTickSizeCount> kTickSizes = {{
    {"1 sec", 1.0 / 86400},
    {"5 sec", 5.0 / 86400},
    {"10 sec", 10.0 / 86400},
    {"30 sec", 30.0 / 86400},
    {"1 min", 1.0 / 1440},
    {"2 min", 2.0 / 1440},
    {"3 min", 3.0 / 1440},
    {"4 min", 4.0 / 1440},
    {"5 min", 5.0 / 1440},
    {"10 min", 10.0 / 1440},
    {"15 min", 15.0 / 1440},
    {"30 min", 30.0 / 1440},
    {"1 h", 1.0 / 24},
    {"2 h", 2.0 / 24},
    {"3 h", 3.0 / 24},
    {"4 h", 4.0 / 24},
    {"6 h", 6.0 / 24},
    {"12 h", 12.0 / 24},
    {"1 d", 1},
    {"4 d", 4},
    {"7 d", 7},
    {"10 d", 10},
    {"15 d", 15},
    // The mean month and its three, and the tropical year.
    {"month", 30.436849899166667},
    {"3 months", 91.3105496975},
    {"1 y", 365.24219879},
}};

double TickStep(int index) {
  return kTickSizes[static_cast<std::size_t>(std::clamp(index, 0, kTickSizeCount - 1))].Days *
         DayInCenturies;
}

int NearestTickSize(double step) {
  const double days = step / DayInCenturies;
  int best = 0;
  double best_difference = 0;
  for (int i = 0; i < kTickSizeCount; ++i) {
    const double d = kTickSizes[static_cast<std::size_t>(i)].Days;
    const double difference = std::fabs(d - days) / d;
    if (i == 0 || difference < best_difference) {
      best = i;
      best_difference = difference;
    }
  }
  return best;
}

namespace {

// round(range / step) as a count that fits the table's arithmetic: NaN and
// values far beyond the table become its limit + 1, so the callers' caps
// apply.
double StepCount(double range, double step) {
  const double steps = std::nearbyint(range / step);
  if (!std::isfinite(steps) || steps > kMaxDynamicBars + 1.0) return kMaxDynamicBars + 1.0;
  return steps;
}

}  // namespace

TBarGrid GridWithBothEnds(double range, double step) {
  const double steps = std::max(StepCount(range, step), 0.0);
  if (steps + 1 > kMaxDynamicBars) return {kMaxDynamicBars, range / (kMaxDynamicBars - 1)};
  const auto bars = static_cast<std::int32_t>(steps) + 1;
  // One bar alone has no spacing; it keeps the step.
  return {bars, bars > 1 ? range / (bars - 1) : step};
}

TBarGrid GridOfSteps(double range, double step) {
  const double steps = std::clamp(StepCount(range, step), 1.0, double{kMaxDynamicBars});
  return {static_cast<std::int32_t>(steps), step};
}

}  // namespace pendrel
