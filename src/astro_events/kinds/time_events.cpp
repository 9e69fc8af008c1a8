/*
 * Three yes/no tests of the evaluated bar's time, which share nothing but the event context they
 * read from and write to. The period test takes the number and start of the current hour or lunar
 * day from the bar's block, and its moment form looks into the next bar's block for a period that
 * is about to begin. The wave turns a planetary time into an angle, and the date test compares the
 * bar's moment with a fixed one.
 */
#include "astro_events/kinds/time_events.h"

#include "astro_events/engine/numeric_helpers.h"
#include "astro_kernel/time/planetary_time.h"
#include "events/records/event_kind.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/time/calendar.h"

namespace pendrel {

namespace {

constexpr std::uint8_t kNotComputed = 100;
constexpr int kLastHourRuler = 9;  // the set offers 0..9; only 0..6 rule hours
constexpr int kLastLunarDay = 30;

// What one bar's block says about the period (hour or lunar day) in force.
struct TimePeriod {
  std::uint8_t Number = kNotComputed;
  double Start = kMissing;
};

TimePeriod PeriodOf(const TElementRecord& block, bool lunar) {
  return lunar ? TimePeriod{block.LunarDay, block.LunarDayStart}
               : TimePeriod{block.HourRuler, block.HourStart};
}

}  // namespace

bool PlanetaryHourValue(EventContext& ctx) {
  const auto* f = ctx.Work.Fields<EventKind::PlanetaryHours>();
  const EventCall& call = ctx.Call;
  if (f == nullptr || f->PL_HOURS2 > 1) return false;
  const bool lunar = f->PL_HOURS2 == 1;
  const int wanted = lunar ? f->PL_HOURS3 : f->PL_HOURS1;
  // The block's "not computed" marker must never match a wanted number.
  if (lunar ? (wanted < 1 || wanted > kLastLunarDay) : wanted > kLastHourRuler) return false;
  const TElementRecord* cur = call.Bars[1];
  if (cur == nullptr) return false;
  const TimePeriod now = PeriodOf(*cur, lunar);

  bool holds = false;
  if (ctx.Work.CM == 0) {
    holds = now.Number == wanted;
  } else if (ctx.Work.CM == 1) {
    // Bars[1] is the evaluated bar and Bars[2] the next, so the entry is looked for ahead of the
    // bar.
    const TElementRecord* next = call.Bars[2];
    if (next == nullptr || IsMissing(call.CurBarMoment)) return false;
    const TimePeriod coming = PeriodOf(*next, lunar);
    // A lunar day is looked for a little beyond the step, so a day that
    // begins just after the next bar is not missed between two bars.
    const double reach = (lunar ? 1.2 : 1.0) * call.BarStepDays * DayInCenturies;
    const double t = call.CurBarMoment;
    // A wanted period already running began before t and fails t <= coming.Start, so the two
    // numbers need no comparison. With BarStepDays 1, a start 1.1 days after the bar passes for a
    // lunar day (reach 1.2) but not for an hour (reach 1.0).
    holds = coming.Number == wanted && !IsMissing(now.Start) && !IsMissing(coming.Start) &&
            t <= coming.Start && coming.Start < t + reach;
    if (holds) ctx.Result.OutHit.Moment = coming.Start;
  }
  if (holds) ctx.Result.Value = 1;
  return holds;
}

bool PlanetaryTimeWaveValue(EventContext& ctx) {
  const auto* f = ctx.Work.Fields<EventKind::Experimental>();
  const EventCall& call = ctx.Call;
  if (f == nullptr) return false;
  double p = ProgramPlanetaryTime().PlanetaryTime(f->METR2, f->METR3, call.PlaceLongitude,
                                                  call.PlaceLatitude, call.CurBarMoment, f->METR1);
  ctx.Result.Value = p;
  if (IsMissing(p)) return false;
  // This reduction matters only when METR4 is not whole: p = 450 with factor 0.5 gives 45 degrees
  // after it, but 225 without it.
  if (f->METR5 == 1) p = FloatMod(360, p);
  const double theta = FloatMod(360, p * f->METR4) * kDegreesToRadians;
  switch (f->METR11) {
    case 0:
      ctx.Result.Value = SinRadians(theta);
      break;
    case 1:
      ctx.Result.Value = CosRadians(theta);
      break;
    default:
      ctx.Result.Value = theta;
      break;
  }
  return true;
}

// A moment equal to IMPORTANT_T2 counts as before. Any IMPORTANT_T1 other than 0 or 1 never holds.
bool BeforeAfterDateValue(EventContext& ctx) {
  const auto* f = ctx.Work.Fields<EventKind::BeforeAfterData>();
  const double t = ctx.Call.CurBarMoment;
  if (f == nullptr || IsMissing(t)) return false;
  bool holds = false;
  if (f->IMPORTANT_T1 == 0)
    holds = t <= f->IMPORTANT_T2;
  else if (f->IMPORTANT_T1 == 1)
    holds = t > f->IMPORTANT_T2;
  if (holds) ctx.Result.Value = 1;
  return holds;
}

}  // namespace pendrel
