/*
 * Tests the local date and clock of a bar against one calendar condition. CalendarValue shifts the
 * bar's moment by the zone, DateAt splits it into a date, and DateMatches checks the variant in
 * DAY1; the start form runs the same check one bar earlier too and reports the local midnight.
 */
#include "astro_events/kinds/calendar_events.h"

#include <cmath>

#include "astro_kernel/time/planetary_hours.h"
#include "events/records/event_kind.h"
#include "foundation/math/missing_value.h"
#include "foundation/time/calendar.h"

namespace pendrel {

namespace {

struct LocalDate {
  int Year = 0, Month = 0, Day = 0;
  double Hours = 0;
};

LocalDate DateAt(double local_moment) {
  LocalDate date;
  double packed = 0;
  CenturiesToDate(local_moment, date.Year, date.Month, date.Day, date.Hours, packed);
  return date;
}

bool LeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The state test of variants 0..5 at a local date.
bool DateMatches(const HitFields<EventKind::Calendar>& f, const LocalDate& date) {
  switch (f.DAY1) {
    case 0:
      return WeekdayOfDate(date.Year, date.Month, date.Day) == f.DAY2;
    case 1:
      return date.Day == f.DAY3;
    case 2:
      return date.Month == f.DAY4;
    case 3: {
      // A time that rounds to 24:00 still belongs to the last minute.
      const double rounded = std::nearbyint(date.Hours * 60);
      const int minute = rounded >= 1440 ? 1439 : static_cast<int>(rounded);
      return f.DAY5 <= minute && minute <= f.DAY6;
    }
    case 4:
      // Adding 10 keeps the digit in 0..9 for negative years: -3 % 10 is -3, which becomes 7.
      return (date.Year % 10 + 10) % 10 == f.DAY7;
    case 5:
      return LeapYear(date.Year);
    default:
      return false;
  }
}

}  // namespace

bool CalendarValue(EventContext& ctx) {
  const auto* f = ctx.Work.Fields<EventKind::Calendar>();
  const EventCall& call = ctx.Call;
  if (f == nullptr || IsMissing(call.CurBarMoment)) return false;
  const double zone = call.ZoneHours * DayInCenturies / 24;
  const double local = call.CurBarMoment + zone;
  const LocalDate now = DateAt(local);
  if (ctx.Work.CM == 0) return DateMatches(*f, now);
  // The start of a weekday, day or month: true now, false one bar earlier.
  if (ctx.Work.CM != 1 || f->DAY1 > 2) return false;
  if (!DateMatches(*f, now)) return false;
  // A bar whose predecessor also matches is not a start, so a run of matching bars reports only
  // its first.
  if (DateMatches(*f, DateAt(local - call.BarStepDays * DayInCenturies))) return false;
  // Hours 0 gives local midnight; taking the zone off again returns it to the scale of
  // CurBarMoment.
  ctx.Result.OutHit.Moment = DateToCenturies(now.Year, now.Month, now.Day, 0) - zone;
  return true;
}

}  // namespace pendrel
