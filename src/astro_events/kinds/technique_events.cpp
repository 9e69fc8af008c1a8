#include "astro_events/kinds/technique_events.h"

#include "astro_events/engine/numeric_helpers.h"
#include "astro_events/techniques/technique.h"
#include "astro_kernel/chart/aspect_tests.h"
#include "events/records/event_kind.h"
#include "foundation/chart/chart_values.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/time/calendar.h"

namespace pendrel {
namespace {

// The positions-record kind of the event's coordinate: geocentric
// longitude, heliocentric longitude, geocentric latitude, declination,
// heliocentric latitude.
int PositionKind(int coordinate) {
  switch (coordinate) {
    case 0:
      return 0;
    case 1:
      return 4;
    case 2:
      return 1;
    case 3:
      return 3;
    case 4:
      return 10;
    default:
      return -1;
  }
}

// The object's value now and one step later on technique n (0 the natal
// chart of the evaluated step, for both); false when the technique is not
// in the list or the chart is missing.
bool SideValues(const EventCall& call, int technique, int kind, int object, double& now,
                double& next) {
  if (technique == 0) {
    if (call.Charts[1] == nullptr) return false;
    now = next = ChartValue(*call.Charts[1], kind, object);
    return true;
  }
  TScanList& list = ProgramTechniques();
  if (technique < 1 || technique > list.Count()) return false;
  const TScan& scan = list.GetItem(technique - 1);
  now = PositionsValue(scan.Positions, kind, object);
  next = PositionsValue(scan.NextPositions, kind, object);
  return true;
}

}  // namespace

bool TechniqueAspectValue(EventContext& ctx) {
  const auto* f = ctx.Work.Fields<EventKind::AstroTechniques>();
  if (f == nullptr) return false;
  const int kind = PositionKind(f->S_7);
  if (kind < 0) return false;
  double a1, a2, b1, b2;
  if (!SideValues(ctx.Call, f->S_1, kind, f->S_2, a1, a2) ||
      !SideValues(ctx.Call, f->S_3, kind, f->S_4, b1, b2))
    return false;
  if (IsMissing(a1) || IsMissing(b1)) return false;

  AspectSet wanted;
  wanted.Add(f->S_6);
  const int p = FirstAspectOfSet(wanted, f->S_5, a1, b1);
  if (p == 0) return false;
  EventResult& r = ctx.Result;
  if (ctx.Work.CM == 0) {
    r.Value2 = ArcValueByKind(p, a1, b1);
    r.Value = OrbEventWeight(static_cast<double>(r.Value2), f->S_5);
  } else if (ctx.Work.CM == 1) {
    if (IsMissing(a2) || IsMissing(b2)) return false;
    if (FirstAspectOfSet(wanted, f->S_5, a2, b2) != p) return false;
    const double e1 = ArcValueByKind(p, a1, b1);
    const double e2 = ArcValueByKind(p, a2, b2);
    if (e1 * e2 >= 0) return false;
    if (!AspectCrossingValid(p, a1, b1, a2, b2)) return false;
    r.Value = r.Value2 = 1;
    if (ctx.Call.RefineMoment) {
      const double t0 = ctx.Call.CurBarMoment;
      r.OutHit.Moment =
          LinearInterpolate(t0, t0 + ctx.Call.BarStepDays * DayInCenturies, e1, e2, 0);
    }
  }
  return !IsMissing(static_cast<double>(r.Value)) && r.Value != 0;
}

}  // namespace pendrel
