#include "astro_events/kinds/aspect_point_events.h"

#include "astro_events/engine/numeric_helpers.h"
#include "astro_kernel/chart/aspect_tests.h"
#include "astro_kernel/chart/orb_settings.h"
#include "astro_kernel/ephemeris/swiss_ephemeris.h"
#include "events/records/event_kind.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/time/calendar.h"

namespace pendrel {

namespace {

// A body and the point it aspects at two or three steps.
struct AspectPair {
  double Body;
  double Point;
};

std::uint8_t AspectFound(int aspect, double orb, const AspectPair& at) {
  return FirstAspectOfSet(AspectSet{aspect}, orb, at.Body, at.Point);
}

double Deviation(int aspect, const AspectPair& at) {
  return ArcValueByKind(aspect, at.Body, at.Point);
}

// The exact form shared by both kinds: the aspect, found within the search
// orb at both steps, becomes exact between them without the pair passing
// through a conjunction or opposition. On success `found` is the aspect and
// `moment` the interpolated moment of exactness between t1 and t2.
bool ExactWithinStep(int aspect, double search_orb, const AspectPair& now, const AspectPair& next,
                     double t1, double t2, std::uint8_t& found, double& moment) {
  const std::uint8_t a_now = AspectFound(aspect, search_orb, now);
  const std::uint8_t a_next = AspectFound(aspect, search_orb, next);
  if (a_next == 0 || a_now != a_next) return false;
  const double d_now = Deviation(aspect, now);
  const double d_next = Deviation(aspect, next);
  if (!(d_now * d_next < 0)) return false;
  if (!AspectCrossingValid(a_now, now.Body, now.Point, next.Body, next.Point)) return false;
  found = a_now;
  moment = CrossingMoment(t1, d_now, t2, d_next, 0);
  return true;
}

}  // namespace

bool PictureAspectValue(EventContext& ctx) {
  const auto* fields = ctx.Work.Fields<EventKind::PictureAspects>();
  if (fields == nullptr || (ctx.Work.CM != 0 && ctx.Work.CM != 1)) return false;
  const int aspect = fields->PT7;
  const bool body_natal = fields->PT9 == 0 || fields->PT9 == 3;
  // Previous, current and next step; the graded form reads the first two,
  // the exact form the last two.
  AspectPair at[3];
  const int from = ctx.Work.CM == 1 ? 1 : 0;
  for (int i = from; i < from + 2; ++i) {
    const auto step = static_cast<std::size_t>(i);
    const double point = PictureSum(ctx, i + 1);
    double body = kMissing;
    if (body_natal) {
      if (const TChartRec* chart = ctx.Call.Charts[step])
        body = ChartCoordinate(*chart, fields->PT8, fields->PT12, ctx.Call.CurChartMoment);
    } else if (const TElementRecord* bar = ctx.Call.Bars[step]) {
      body = BlockCoordinate(*bar, fields->PT8, fields->PT12, ctx.Call.CurBarMoment);
    }
    if (IsMissing(point) || IsMissing(body)) return false;
    // The harmonic applies to every coordinate, the declinations too.
    at[i] = {FloatMod(360, fields->PT11 * body), FloatMod(360, fields->PT11 * point)};
  }
  auto* out = ctx.Result.OutHit.Fields<EventKind::PictureAspects>();

  if (ctx.Work.CM == 1) {
    const double search = fields->PT11 == 1 ? Orbs().ExactAspectSearchOrb : 120;
    const StepTimes times = StepTimesOf(ctx.Call, fields->PT9 == 3);
    std::uint8_t found = 0;
    double moment = kMissing;
    if (!ExactWithinStep(aspect, search, at[1], at[2], times.Moment, times.At(2), found, moment))
      return false;
    ctx.Result.Value = 1;
    if (out) out->PT7 = found;
    if (ctx.Call.RefineMoment) ctx.Result.OutHit.Moment = moment;
    return true;
  }

  const double orb = fields->PT10;
  // A narrow orb is searched within 5 degrees, so that a coarse step that
  // jumps over exactness still counts.
  const double search = orb < 5 ? 5 : orb;
  std::uint8_t a_prev = AspectFound(aspect, search, at[0]);
  std::uint8_t a_cur = AspectFound(aspect, search, at[1]);
  if (a_cur == 0 || a_prev != a_cur) return false;
  const double d_prev = Deviation(aspect, at[0]);
  const double d_cur = Deviation(aspect, at[1]);
  if (orb < 5 && d_prev * d_cur < 0) {
    ctx.Result.Value = 1;
    if (out) out->PT7 = a_cur;
    return true;
  }
  if (orb < 5) {
    a_prev = AspectFound(aspect, orb, at[0]);
    a_cur = AspectFound(aspect, orb, at[1]);
    if (a_cur == 0 || a_prev != a_cur) return false;
  }
  ctx.Result.Value2 = d_cur;
  ctx.Result.Value = OrbEventWeight(d_cur, orb);
  if (out) out->PT7 = a_cur;
  return true;
}

namespace {

// The asteroid's value of coordinate 0..4 (geocentric longitude,
// heliocentric longitude, declination, geocentric latitude, heliocentric
// latitude); 1e10 for any other.
double AsteroidCoordinate(const SwissPosition& p, int coordinate) {
  switch (coordinate) {
    case 0:
      return p.geo_longitude;
    case 1:
      return p.helio_longitude;
    case 2:
      return p.declination;
    case 3:
      return p.geo_latitude;
    case 4:
      return p.helio_latitude;
    default:
      return kMissing;
  }
}

// The engine's coordinate number of asteroid coordinate 0..4.
int EngineCoordinate(int coordinate) {
  constexpr int kCodes[5] = {0, 2, 5, 4, 6};
  return coordinate >= 0 && coordinate <= 4 ? kCodes[coordinate] : -1;
}

}  // namespace

bool AsteroidAspectValue(EventContext& ctx) {
  const auto* fields = ctx.Work.Fields<EventKind::AsteroidAspects>();
  if (fields == nullptr || !SwissBinding().loaded || fields->ATA2 <= 0) return false;
  if (ctx.Work.CM != 0 && ctx.Work.CM != 1) return false;
  const int code = EngineCoordinate(fields->ATA7);
  if (code < 0) return false;
  const int aspect = fields->ATA3;
  const int body = fields->ATA5;

  double moments[2];
  if (fields->ATA1 == 0) {
    if (ctx.Call.Charts[1] == nullptr || ctx.Call.Charts[2] == nullptr) return false;
    moments[0] = ctx.Call.Charts[1]->Moment;
    moments[1] = ctx.Call.Charts[2]->Moment;
  } else {
    moments[0] = ctx.Call.CurBarMoment;
    moments[1] = ctx.Call.CurBarMoment + ctx.Call.BarStepDays * DayInCenturies;
  }

  AspectPair at[2];
  for (std::size_t i = 0; i < 2; ++i) {
    if (IsMissing(moments[i])) return false;
    double value = kMissing;
    if (fields->ATA4 == 0) {
      if (const TChartRec* chart = ctx.Call.Charts[i + 1])
        value = ChartCoordinate(*chart, body, code, moments[i]);
    } else if (const TElementRecord* bar = ctx.Call.Bars[i + 1]) {
      // The blocks hold no heliocentric values of the Moon.
      const bool helio = code == 2 || code == 6;
      if (!(helio && body == 1)) value = BlockCoordinate(*bar, body, code, moments[i]);
    }
    SwissPosition position;
    if (!SwissBodyPosition(kSwissMinorPlanetOffset + fields->ATA2, moments[i], position))
      return false;
    const double asteroid = AsteroidCoordinate(position, fields->ATA7);
    if (IsMissing(value) || IsMissing(asteroid)) return false;
    at[i] = {value, asteroid};
  }

  if (ctx.Work.CM == 1) {
    std::uint8_t found = 0;
    double moment = kMissing;
    if (!ExactWithinStep(aspect, Orbs().ExactAspectSearchOrb, at[0], at[1], moments[0], moments[1],
                         found, moment))
      return false;
    ctx.Result.Value = 1;
    ctx.Result.OutHit.Moment = moment;
    return true;
  }
  const std::uint8_t a = AspectFound(aspect, fields->ATA6, at[0]);
  if (a == 0) return false;
  ctx.Result.Value2 = Deviation(aspect, at[0]);
  ctx.Result.Value = OrbEventWeight(static_cast<double>(ctx.Result.Value2), fields->ATA6);
  return a == aspect;
}

}  // namespace pendrel
