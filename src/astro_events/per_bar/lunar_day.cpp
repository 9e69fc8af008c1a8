#include "astro_events/per_bar/lunar_day.h"

#include <cmath>

#include "astro_kernel/cycles/lunations.h"
#include "astro_kernel/time/rise_set.h"
#include "foundation/math/missing_value.h"
#include "foundation/time/calendar.h"

namespace pendrel {
namespace {

constexpr std::size_t kDaysOfLunation = 30;
// The rise on the date 1.1 days after a moonrise is the next one: the Moon
// rises some 50 minutes later each day.
constexpr double kNextRiseProbe = 1.1 * DayInCenturies;

double MoonRise(double moment, double latitude, double longitude) {
  double rise = kMissing, set = kMissing;
  FindRiseSetTime(kObjMoon, moment, latitude, longitude, rise, set);
  return rise;
}

}  // namespace

void LunarDayAt(const TBirthData& chart, std::uint8_t& lunar_day, double& start,
                const std::function<void()>& yield) {
  TLunarDays days;
  days.Find(chart, lunar_day, start, yield);
}

void TLunarDays::Find(const TBirthData& chart, std::uint8_t& lunar_day, double& start_out,
                      const std::function<void()>& yield) {
  lunar_day = 100;
  start_out = kMissing;
  // A block without a time (1e10) has no moment.
  if (IsMissing(chart.LocalTime)) return;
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

  // The new-moon formula drifts by a fraction of a second with the moment
  // it is asked from; within an hour it is the same new moon.
  const double same = DayInCenturies / 24;
  if (!valid_ || std::fabs(a - first_) > same || std::fabs(b - next_) > same ||
      latitude != latitude_ || longitude != longitude_) {
    valid_ = true;
    first_ = a;
    next_ = b;
    latitude_ = latitude;
    longitude_ = longitude;
    ends_.clear();
    complete_ = false;
    rise_ = MoonRise(a, latitude, longitude);
  }

  double start = a;
  for (std::size_t d = 1; d <= kDaysOfLunation; ++d) {
    if (d > ends_.size()) {
      if (complete_) return;
      // The next moonrise; a date without one (the search gives 1e10)
      // passes to the following date.
      double next = kMissing;
      for (double probe = (IsMissing(rise_) ? start : rise_) + kNextRiseProbe;
           IsMissing(next) && probe < b + kNextRiseProbe; probe += DayInCenturies) {
        next = MoonRise(probe, latitude, longitude);
      }
      complete_ = IsMissing(next) || b <= next;
      ends_.push_back(complete_ ? b : next);
      rise_ = next;
      if (yield) yield();
    }
    // The new moons as this moment's formula gives them, as LunarDayAt has
    // them: the first day's start and the last day's end.
    if (d == 1) start = a;
    const double end = complete_ && d == ends_.size() ? b : ends_[d - 1];
    if (start <= t && t < end) {
      lunar_day = static_cast<std::uint8_t>(d);
      start_out = start;
      return;
    }
    start = end;
  }
}

}  // namespace pendrel
