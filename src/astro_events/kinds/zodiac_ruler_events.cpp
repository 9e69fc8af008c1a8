/*
 * Checks whether the wanted planet rules the zodiac subdivision in which a harmonic longitude, or
 * the harmonic angle between two objects, stands. Coordinates come from the natal charts or the
 * bar blocks, are multiplied and reduced to the circle, and go to the ruler lookup. The entry form
 * repeats this for the previous step and requires a different ruler there, so it looks backward
 * from the evaluated step.
 */
#include "astro_events/kinds/zodiac_ruler_events.h"

#include "astro_kernel/chart/zodiac_rulers.h"
#include "events/records/event_kind.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/time/calendar.h"

namespace pendrel {

namespace {

constexpr int kLastWantedRuler = 9;  // Sun .. Pluto
constexpr int kMundaneBodies = 15;   // only bodies 0..14 have a mundane position

// The object's coordinate at step 0 (previous) or 1 (evaluated).
double Sample(const EventCall& call, bool natal, int object, int code, int step) {
  const auto i = static_cast<std::size_t>(step);
  if (natal) {
    const TChartRec* chart = call.Charts[i];
    return chart ? ChartCoordinate(*chart, object, code, call.CurChartMoment) : kMissing;
  }
  const TElementRecord* bar = call.Bars[i];
  return bar ? BlockCoordinate(*bar, object, code, call.CurBarMoment) : kMissing;
}

}  // namespace

bool ZodiacRulerValue(EventContext& ctx) {
  const auto* f = ctx.Work.Fields<EventKind::TermsFacesDecanates>();
  const EventCall& call = ctx.Call;
  if (f == nullptr || f->U_R_5 > kLastWantedRuler) return false;
  const int code = f->U_R_6;
  if (code != 0 && code != 2 && code != 8) return false;
  const int a = f->U_R_2, b = f->U_R_3;
  if (code == 8 && (a >= kMundaneBodies || b >= kMundaneBodies)) return false;
  const bool natal = f->U_R_1 == 0;
  const bool moment_form = ctx.Work.CM == 1;
  if (ctx.Work.CM > 1) return false;

  const int h = f->U_R_7;
  // The multiple is taken before the reduction: h = 4 turns 100 degrees into 400 and then 40.
  const auto harmonic = [h](double v) { return FloatMod(360, h * v); };
  const double a2 = Sample(call, natal, a, code, 1), b2 = Sample(call, natal, b, code, 1);
  if (IsMissing(a2) || IsMissing(b2)) return false;
  // The same object twice means its own longitude, not a zero angle. For two objects the order
  // counts: 10 and 350 give 20, swapped they give 340.
  const double x = a == b ? harmonic(a2) : FloatMod(360, harmonic(a2) - harmonic(b2));
  if (ZodiacRuler(f->U_R_4, x) != f->U_R_5) return false;
  if (!moment_form) {
    ctx.Result.Value = ctx.Result.Value2 = 1;
    return true;
  }

  // The entry happened during the last step: without the previous positions
  // there is no step to look at.
  const double a1 = Sample(call, natal, a, code, 0), b1 = Sample(call, natal, b, code, 0);
  if (IsMissing(a1) || IsMissing(b1)) return false;
  const double x1 = a == b ? harmonic(a1) : FloatMod(360, harmonic(a1) - harmonic(b1));
  // Passing between two subdivisions with the same ruler is therefore no entry.
  if (ZodiacRuler(f->U_R_4, x1) == f->U_R_5) return false;
  ctx.Result.Value = ctx.Result.Value2 = 1;
  if (call.RefineMoment) {
    const double boundary = SubdivisionBoundaryCrossed(f->U_R_4, x, x1);
    // Without a known boundary the event still holds, but no moment is written.
    if (!IsMissing(boundary)) {
      const StepTimes times = StepTimesOf(call, natal);
      const double t = times.Moment;
      // The step ends at t, so the earlier angle x1 is paired with t minus one step and x with t.
      ctx.Result.OutHit.Moment =
          InterpolateTimeOfAngle(t - times.StepDays * DayInCenturies, t, x1, x, boundary);
    }
  }
  return true;
}

}  // namespace pendrel
