/*
 * Reads one series at the lagged moment t, as a value, logarithm or change (CM 0) or as a dated
 * report (CM 1). v starts at 0, so an unmatched form ends as no event.
 */
#include "astro_events/kinds/fundamental_events.h"

#include <cmath>

#include "events/fundamentals/fundamental_series.h"
#include "events/records/event_kind.h"
#include "foundation/math/missing_value.h"
#include "foundation/time/calendar.h"

namespace pendrel {

bool FundamentalKindValue(EventContext& ctx) {
  const auto* f = ctx.Work.Fields<EventKind::Fundamentals>();
  if (f == nullptr || FundamentalSeries() == nullptr) return false;
  const double t = ctx.Call.CurBarMoment - f->F_2 * DayInCenturies;
  double v = 0;
  if (ctx.Work.CM == 0) {
    if (f->F_6 == 0 || f->F_6 == 1) v = FundamentalValue(f->F_1, t);
    if (f->F_6 == 1 && !IsMissing(v) && v > 0) {
      v = std::log(v);
      if (!std::isfinite(v)) v = kMissing;
    }
    if (f->F_6 == 2) v = FundamentalChange(f->F_1, t);
    if (!IsMissing(v) && v != 0) {
      // The product is negative between the two bounds, in whichever order they stand: with 2 and
      // 5, a value of 3 gives -2. Filter 1 keeps that side, 2 the outside, and both keep the
      // bounds.
      const double side = (v - f->F_3) * (v - f->F_4);
      if (f->F_5 == 1 && side > 0) v = kMissing;
      if (f->F_5 == 2 && side < 0) v = kMissing;
    }
  } else if (ctx.Work.CM == 1) {
    const double length = ctx.Call.BarStepDays * DayInCenturies;
    double& moment = ctx.Result.OutHit.Moment;
    if (f->F_7 == 0) v = FundamentalEventValue(f->F_1, moment, t, length);
    if (f->F_7 == 1 || f->F_7 == 2) v = FundamentalEventChange(f->F_1, f->F_7, moment, t, length);
  }
  ctx.Result.Value = v;
  return !IsMissing(v) && v != 0;
}

}  // namespace pendrel
