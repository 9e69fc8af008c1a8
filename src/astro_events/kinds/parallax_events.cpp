/*
 * Computes two values from the current astro block: the shift in longitude that the observing
 * place gives a body, and whether two bodies stand in their chosen places. Both functions read
 * coordinates through BlockCoordinate at the current bar's moment and return false, with no value
 * written, when one is missing. DoublePositionValue also reads the next block when it has to find
 * a boundary crossing.
 */
#include "astro_events/kinds/parallax_events.h"

#include "astro_kernel/reduction/coordinate_transforms.h"
#include "events/records/event_kind.h"
#include "foundation/chart/element_record.h"
#include "foundation/chart/zodiac.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/time/calendar.h"

namespace pendrel {
namespace {

// Codes understood by BlockCoordinate. They differ from the event's own numbering, which PlaceCode
// translates: 1 becomes 2 and 2 becomes 8.
constexpr int kGeoLongitude = 0;
constexpr int kHelioLongitude = 2;
constexpr int kGeoLatitude = 4;
constexpr int kInMundo = 8;
constexpr int kArrayBodies = 15;

// The block code of the event's coordinate: geocentric, heliocentric,
// mundane position; -1 for any other.
int PlaceCode(int coordinate) {
  switch (coordinate) {
    case 0:
      return kGeoLongitude;
    case 1:
      return kHelioLongitude;
    case 2:
      return kInMundo;
    default:
      return -1;
  }
}

// Whether p stands in sign w (division 0) or 10-degree sector w (1).
bool InPlace(double p, int w, int division) {
  if (division == 0) return SignNumber(p) == w;
  if (division == 1) {
    // A boundary belongs to the sector it opens: 10.0 gives 2 and 355 gives 36. Exactly 360 would
    // give 37, so it is wrapped to 1.
    int sector = static_cast<int>(p / 10) + 1;
    if (sector == 37) sector = 1;
    return sector == w;
  }
  return false;
}

}  // namespace

bool ParallaxValue(EventContext& ctx) {
  const auto* f = ctx.Work.Fields<EventKind::Parallax>();
  const TElementRecord* bar = ctx.Call.Bars[1];
  if (f == nullptr || bar == nullptr) return false;
  const int o = f->PAR_1;
  const double t = ctx.Call.CurBarMoment;
  const double lambda = BlockCoordinate(*bar, o, kGeoLongitude, t);
  double beta = BlockCoordinate(*bar, o, kGeoLatitude, t);
  // A body without a position has no parallax to show.
  if (IsMissing(lambda) || IsMissing(beta)) return false;
  const double distance =
      o >= 0 && o < kArrayBodies
          ? static_cast<double>(bar->Arrays[kGeoDistanceArray][static_cast<std::size_t>(o)])
          : kMissing;
  // The correction changes this copy in place; lambda has to stay as it was for the difference
  // below.
  double topocentric = lambda;
  TopocentricCorrection(topocentric, beta, ctx.Call.PlaceLatitude, ctx.Call.PlaceLongitude, t,
                        distance);
  // Degrees become arc minutes, and PAR_2 1 turns those into seconds: 0.01 degree is 0.6 minutes
  // or 36 seconds.
  double v = ArcDifference(lambda, topocentric) * 60;
  if (f->PAR_2 == 1) v *= 60;
  ctx.Result.Value = v;
  return true;
}

bool DoublePositionValue(EventContext& ctx) {
  const auto* f = ctx.Work.Fields<EventKind::DoublePosition>();
  const TElementRecord* bar = ctx.Call.Bars[1];
  if (f == nullptr || bar == nullptr) return false;
  const int code = PlaceCode(f->DZ_5);
  if (code < 0) return false;
  const double t = ctx.Call.CurBarMoment;
  const double a = BlockCoordinate(*bar, f->DZ_1, code, t);
  const double b = BlockCoordinate(*bar, f->DZ_2, code, t);
  if (IsMissing(a) || IsMissing(b)) return false;
  const bool ok_a = InPlace(a, f->DZ_6, f->DZ_3);
  const bool ok_b = InPlace(b, f->DZ_7, f->DZ_4);
  // The first body must stand in its place only for this form. When a crossing is sought it may
  // still be outside and about to enter.
  if (ctx.Work.CM == 0) {
    if (!(ok_a && ok_b)) return false;
    ctx.Result.Value = 1;
    return true;
  }

  // The moment form: the first body crosses a boundary of its place.
  if (!ok_b || (f->DZ_3 != 0 && f->DZ_3 != 1)) return false;
  const TElementRecord* next = ctx.Call.Bars[2];
  if (next == nullptr) return false;
  const double a_next = BlockCoordinate(*next, f->DZ_1, code, t);
  if (IsMissing(a_next)) return false;
  const double width = f->DZ_3 == 0 ? 30 : 10;
  // Places count from 1: sign 3 runs from 60 to 90, and 10-degree sector 3 from 20 to 30.
  const double lo = (f->DZ_6 - 1) * width;
  const double hi = f->DZ_6 * width;
  double boundary;
  // The lower boundary is tried first, so it gives the moment if one step spans both.
  if (IsBetweenArc(a, lo, a_next))
    boundary = lo;
  else if (IsBetweenArc(a, hi, a_next))
    boundary = hi;
  else
    return false;
  if (!ctx.Call.RefineMoment) return false;
  ctx.Result.OutHit.Moment =
      InterpolateTimeOfAngle(t, t + ctx.Call.BarStepDays * DayInCenturies, a, a_next, boundary);
  ctx.Result.Value = 1;
  return true;
}

}  // namespace pendrel
