#include "astro_events/per_bar/lunar_day.h"

#include <cmath>

#include "astro_kernel/cycles/lunations.h"
#include "astro_kernel/time/rise_set.h"
#include "foundation/math/missing_value.h"
#include "foundation/time/calendar.h"

namespace pendrel {
namespace {

constexpr int kDaysOfLunation = 30;
// The rise on the date 1.1 days after a moonrise is the next one: the Moon
// rises some 50 minutes later each day.
constexpr double kNextRiseProbe = 1.1 * DayInCenturies;

double MoonRise(double moment, double latitude, double longitude) {
  double rise = kMissing, set = kMissing;
  FindRiseSetTime(kObjMoon, moment, latitude, longitude, rise, set);
  return rise;
}

}  // namespace

void LunarDayAt(const TBirthData& chart, std::uint8_t& lunar_day, double& start_out,
                const std::function<void()>& yield) {
  lunar_day = 100;
  start_out = kMissing;
  const double t = ChartUTCenturies(chart);
  if (IsMissing(t) || !std::isfinite(t)) return;
  const double latitude = ChartLatitude(chart);
  const double longitude = ChartLongitude(chart);

  // The new moons a <= t < b around the moment; a moment on a new moon
  // begins the lunation that follows it.
  double a = kMissing, b = kMissing;
  bool found = false;
  for (int k = -2; k <= 2 && !found; ++k) {
    a = LunationMoment(k, t);
    b = LunationMoment(k + 1, t);
    found = a <= t && t < b;
  }
  if (!found) return;

  double start = a;
  double rise = MoonRise(start, latitude, longitude);
  for (int d = 1; d <= kDaysOfLunation; ++d) {
    // The next moonrise; a date without one (the search gives 1e10) passes
    // to the following date.
    double next = kMissing;
    for (double probe = (IsMissing(rise) ? start : rise) + kNextRiseProbe;
         IsMissing(next) && probe < b + kNextRiseProbe; probe += DayInCenturies) {
      next = MoonRise(probe, latitude, longitude);
    }
    const bool last = IsMissing(next) || b <= next;
    const double end = last ? b : next;
    if (start <= t && t < end) {
      lunar_day = static_cast<std::uint8_t>(d);
      start_out = start;
    }
    if (yield) yield();
    // Later days cannot hold the moment.
    if (last || lunar_day != 100) return;
    start = end;
    rise = next;
  }
}

}  // namespace pendrel
