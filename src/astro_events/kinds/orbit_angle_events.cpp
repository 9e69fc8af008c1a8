/*
 * Decides, for the step under evaluation, whether a pair angle, an orbit point, a distance extreme
 * or a movement relative to an aspect holds. The three evaluators read their typed fields from
 * ctx.Work and gather positions by step index: 0 is the previous step, 1 the current one, 2 the
 * next. Natal sources read the chart records and the others the astro blocks, and a position
 * missing at a step that is needed ends the test with false. What is found goes to ctx.Result,
 * with a moment when call.RefineMoment asks for one.
 */
#include "astro_events/kinds/orbit_angle_events.h"

#include <cmath>
#include <span>

#include "astro_events/engine/numeric_helpers.h"
#include "astro_kernel/chart/chart_computation.h"
#include "astro_kernel/cycles/planetary_phases.h"
#include "events/records/event_kind.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/program_flags.h"
#include "foundation/time/calendar.h"

namespace pendrel {

namespace {

// Upper bound for the object number in the distance tests. StepDistance indexes its arrays without
// a check, so OrbitPointEvent must compare the object with this first.
constexpr int kBodies = 15;

// The states are bits, so a wanted set can hold both as 1 | 2 = 3.
constexpr std::uint8_t kApplying = 1;
constexpr std::uint8_t kSeparating = 2;

// Latitudes and declination are plain numbers, every other coordinate an
// angle on the circle.
bool PlainCoordinate(int code) {
  return code == 4 || code == 5 || code == 6;
}

// A natal object stands at the evaluated step's chart record unless the
// other object of the pair is natal too.
PositionSource SourceBeside(std::uint8_t selector, std::uint8_t other) {
  PositionSource source = SourceOfSelector(selector);
  source.Moving = !source.Natal || other == 0;
  return source;
}

// The pair's illumination angle at step 0..3, from the astro blocks; 1e10
// when a block or position is missing.
double IlluminationAt(const EventCall& call, int a, int b, std::size_t step) {
  const TElementRecord* block = call.Bars[step];
  if (block == nullptr) return kMissing;
  const HelioPositionArrays arrays{std::span<const float>(block->Arrays[kHelioLongitudeArray]),
                                   std::span<const float>(block->Arrays[kHelioLatitudeArray]),
                                   std::span<const float>(block->Arrays[kHelioDistanceArray])};
  const double angle = PairPhaseAngle(a, b, arrays);
  // A non-finite angle becomes the missing value, so the caller needs a single test for a missing
  // block and a failed calculation.
  return std::isfinite(angle) ? angle : kMissing;
}

// Keeps the motion state found when it is wanted; an empty wanted set wants
// both states.
bool FilterMotion(EventContext& ctx, std::uint8_t wanted, std::uint8_t state) {
  std::uint8_t& out = ctx.Result.OutHit.Fields<EventKind::FamModel>()->AN8;
  if (wanted == 0 || (wanted & (kApplying | kSeparating)) == (kApplying | kSeparating)) {
    out = state;
    return true;
  }
  // With 1 wanted and 2 found the mask gives 0, which clears the stored state and rejects the
  // event.
  out = static_cast<std::uint8_t>(state & wanted);
  return out != 0;
}

// Angles are in degrees at the epoch. Both rates are in arc seconds, which is why
// OrbitPointLongitude divides them by 3600 before adding.
struct OrbitElements {
  double Perihelion;
  double PerihelionRate;  // arc seconds a century
  double Node;
  double NodeRate;
};

// Mean elements of Mercury .. Pluto, epoch 1950.
constexpr std::array<OrbitElements, 8> kOrbitElements = {{
    {76.67, 575.17, 47.74, -452.13},
    {130.86, 29.45, 76.23, -1001.59},
    {335.13, 1594.75, 49.16, -1062.1},
    {13.3, -28.95, 99.78, 6.61},
    {91.53, 94.29, 113.48, 6.2},
    {172.06, -357.23, 73.7, 132.62},
    {38.31, -37373.57, 131.23, 9.214},
    {222.91, -3769.07, 109.63, 2.12},
}};

// Geocentric distance of one object at a step, from the chart record or the block. The object must
// already be within the arrays; a missing record and a non-finite distance both come back as the
// missing value.
double StepDistance(const EventCall& call, bool natal, int object, std::size_t step) {
  double d = kMissing;
  const auto n = static_cast<std::size_t>(object);
  if (natal) {
    if (call.Charts[step] != nullptr) d = call.Charts[step]->GeoDistance[n];
  } else if (call.Bars[step] != nullptr) {
    d = static_cast<double>(call.Bars[step]->Arrays[kGeoDistanceArray][n]);
  }
  return std::isfinite(d) && !IsMissing(d) ? d : kMissing;
}

}  // namespace

double OrbitPointLongitude(int object, int point, double moment) {
  if (object < 2 || object > 9 || point < 0 || point > 3) return kMissing;
  const OrbitElements& e = kOrbitElements[static_cast<std::size_t>(object - 2)];
  // Shifts the origin from 1900 to the epoch of the elements. For object 2, point 0 and moment
  // 1.0, t is 0.5 and the perihelion is 76.67 + 575.17 / 3600 * 0.5, about 76.75 degrees.
  const double t = moment - 0.5;
  const double perihelion = e.Perihelion + e.PerihelionRate / 3600 * t;
  const double node = e.Node + e.NodeRate / 3600 * t;
  switch (point) {
    case 0:
      return FloatMod(360, perihelion);
    case 1:
      return FloatMod(360, perihelion + 180);
    case 2:
      return FloatMod(360, node);
    default:
      return FloatMod(360, node + 180);
  }
}

// Code 9 takes the illumination angle and is always graded by the orb. The other codes combine two
// coordinates per step; CM 0 then grades the current angle against the previous one, and CM 1
// looks for a crossing between the current step and the next.
bool FloatingAngleEvent(EventContext& ctx) {
  const HitFields<EventKind::FamModel>& k = *ctx.Work.Fields<EventKind::FamModel>();
  const EventCall& call = ctx.Call;
  const int code = k.AN7;
  if (code > 9 || k.AN61 > 1) return false;
  const double target = k.AN5;
  const double orb = k.AN6;

  if (code == 9) {
    const double a_prev = IlluminationAt(call, k.AN2, k.AN4, 0);
    const double a_cur = IlluminationAt(call, k.AN2, k.AN4, 1);
    if (IsMissing(a_prev) || IsMissing(a_cur)) return false;
    const double d = ArcDifference(a_cur, target);
    // Passing the target since the previous step is enough even outside the orb: with target 90
    // and orb 2, a move from 85 to 95 holds although the current deviation is 5.
    if (!IsBetweenArc(a_prev, target, a_cur) && !(std::fabs(d) <= orb)) return false;
    ctx.Result.Value2 = d;
    ctx.Result.Value = OrbEventWeight(d, orb);
    // Applying means the deviation has shrunk since the previous step; an unchanged one counts as
    // separating.
    const bool applying = std::fabs(ArcDifference(a_prev, target)) > std::fabs(d);
    return FilterMotion(ctx, k.AN8, applying ? kApplying : kSeparating);
  }
  if (ctx.Work.CM > 1) return false;

  const bool same = k.AN1 == k.AN3 && k.AN2 == k.AN4;
  const PositionSource source1 = SourceBeside(k.AN1, k.AN3);
  const PositionSource source2 = SourceBeside(k.AN3, k.AN1);
  std::array<double, 4> v1{}, v2{};
  if (!StepPositions(call, source2, k.AN4, code, v2, 3)) return false;
  if (same) {
    // One body against the target: its own coordinate is the angle.
    v1 = {0, 0, 0, 0};
  } else if (!StepPositions(call, source1, k.AN2, code, v1, 3)) {
    return false;
  }
  // A single body is forced to -1 whatever AN61 says, because its partner coordinate was set to
  // zero above and the difference then leaves the body's own coordinate.
  const int op = same || k.AN61 == 0 ? -1 : 1;
  std::array<double, 3> angle{};
  for (std::size_t i = 0; i < 3; ++i)
    angle[i] = CombineCoordinates(static_cast<std::uint8_t>(code), op, v2[i], v1[i]);
  // Both forms are positive while the angle still lies short of the target, so the sign test and
  // the interpolation below work alike for circular and plain coordinates.
  const auto deviation = [&](double f) {
    return PlainCoordinate(code) ? target - f : ArcDifference(f, target);
  };

  if (ctx.Work.CM == 0) {
    const double d = deviation(angle[1]);
    if (!IsBetweenArc(angle[0], target, angle[1]) && !(std::fabs(d) <= orb)) return false;
    ctx.Result.Value2 = d;
    ctx.Result.Value = OrbEventWeight(d, orb);
    const bool applying = std::fabs(deviation(angle[0])) > std::fabs(d);
    return FilterMotion(ctx, k.AN8, applying ? kApplying : kSeparating);
  }

  const double d_cur = deviation(angle[1]);
  const double d_next = deviation(angle[2]);
  // The sign change alone is not enough on a circle: with target 0, a move from 179 to 181 flips
  // the deviation from -179 to 179 on the far side. The arc test rules that out.
  if (!IsBetweenArc(angle[1], target, angle[2]) || !(d_cur * d_next < 0)) return false;
  ctx.Result.Value = 1;
  if (call.RefineMoment) {
    // The chart times apply when both objects are natal; one object from the blocks puts the pair
    // on the bar times.
    const StepTimes times = StepTimesOf(call, source1.Natal && source2.Natal);
    ctx.Result.OutHit.Moment = CrossingMoment(times.Moment, d_cur, times.At(2), d_next, 0);
  }
  return true;
}

// O3 0 to 3 compares the heliocentric longitude with a point of the mean orbit, while 4 and 5 look
// for the least and greatest distance at the current step.
bool OrbitPointEvent(EventContext& ctx) {
  const HitFields<EventKind::Orbit>& k = *ctx.Work.Fields<EventKind::Orbit>();
  const EventCall& call = ctx.Call;
  const bool natal = k.O1 == 0;
  const StepTimes times = StepTimesOf(call, natal);
  const int object = k.O2;

  if (k.O3 <= 3) {
    // The point is computed once, at the current moment, and the same longitude serves for both
    // ends of the step.
    const double point = OrbitPointLongitude(object, k.O3, times.Moment);
    if (IsMissing(point)) return false;
    std::array<double, 4> l{};
    if (!StepPositions(call, PositionSource{natal, true}, object, 2, l, 3)) return false;
    // A non-zero O4 is an orb and makes this a nearness test at the current step, without a
    // moment. Zero asks for a passage between the current step and the next.
    if (k.O4 != 0) return ArcDistance(l[1] - point) < k.O4;
    if (!IsBetweenArc(l[1], point, l[2])) return false;
    if (call.RefineMoment)
      ctx.Result.OutHit.Moment = CrossingMoment(times.Moment, l[1], times.At(2), l[2], point);
    return true;
  }
  if (k.O3 > 5 || object < 0 || object >= kBodies) return false;

  const double d0 = StepDistance(call, natal, object, 0);
  const double d1 = StepDistance(call, natal, object, 1);
  const double d2 = StepDistance(call, natal, object, 2);
  if (IsMissing(d0) || IsMissing(d1) || IsMissing(d2)) return false;
  // The product is positive when both neighbours lie on the same side of the middle distance. For
  // 1.02, 1.00, 1.01 it is -0.02 * -0.01, above 0, and d1 < d2 then marks a minimum, which is O3
  // 4. A neighbour equal to the middle gives 0 and no event.
  if (!((d1 - d0) * (d1 - d2) > 0)) return false;
  if ((k.O3 == 4) != (d1 < d2)) return false;
  if (!call.RefineMoment) return true;

  const double step = times.StepDays * DayInCenturies;
  double m =
      ParabolaVertexMoment(times.Moment - step, d0, times.Moment, d1, times.Moment + step, d2);
  if (object == 1 && times.StepDays >= 1.0 / 24 && times.StepDays <= 2) {
    // The parabola through three bar distances misses the lunar extreme by
    // up to hours; the lunar theory over shrinking spans brings it in.
    for (double h_days = 1; h_days >= 1.0 / 16; h_days /= 2) {
      // Five passes run with half-spans of 1, 1/2, 1/4, 1/8 and 1/16 day. Each is centred on the
      // moment found by the pass before, so they must go from wide to narrow.
      const double h = h_days * DayInCenturies;
      m = ParabolaVertexMoment(m - h, SunOrMoonDistance(true, m - h), m, SunOrMoonDistance(true, m),
                               m + h, SunOrMoonDistance(true, m + h));
    }
  }
  ctx.Result.OutHit.Moment = m;
  return true;
}

// Compares a measure at the current step with the same measure at the next one. The measure is the
// declination gap, the plain separation for a negative CT6, or the distance from the aspect angle
// CT6.
bool TowardsFromEvent(EventContext& ctx) {
  const HitFields<EventKind::TowardsFrom>& k = *ctx.Work.Fields<EventKind::TowardsFrom>();
  const EventCall& call = ctx.Call;
  static constexpr std::array<int, 5> kCodes = {0, 2, 7, 8, 5};
  if (k.CT0 > 4 || k.CT5 > 1) return false;
  // CT0 must have passed the range check above, since it indexes the table.
  const int code = kCodes[k.CT0];
  const bool towards = k.CT5 == 0;
  const bool declination = k.CT0 == 4;
  const bool same = k.CT2 == k.CT4 && k.CT1 == k.CT3;

  if (declination && (k.CT2 == k.CT4 || k.CT1 == 0 || k.CT3 == 0)) return false;
  std::array<double, 4> b1{}, b2{};
  if (!StepPositions(call, SourceBeside(k.CT1, k.CT3), k.CT2, code, b1, 3)) return false;
  if (!same && !StepPositions(call, SourceBeside(k.CT3, k.CT1), k.CT4, code, b2, 3)) return false;
  // CT7 multiplies the longitudes before they are compared, so CT6 is measured on the multiplied
  // circle: with CT7 4, longitude 100 becomes 400 and then 40.
  if (!declination && k.CT7 != 1) {
    for (std::size_t i = 0; i < 3; ++i) {
      b1[i] = FloatMod(360, k.CT7 * b1[i]);
      b2[i] = FloatMod(360, k.CT7 * b2[i]);
    }
  }
  // Holds when the measure shrinks (towards) or grows (from); an unchanged
  // one is neither.
  const auto moved = [towards](double now, double next) {
    return towards ? next < now : next > now;
  };

  if (declination) {
    if (!moved(std::fabs(b1[1] - b2[1]), std::fabs(b1[2] - b2[2]))) return false;
    ctx.Result.Value = 1;
    return true;
  }
  // A negative CT6 carries a limit instead of an aspect: -10 lets through pairs at most 10 degrees
  // apart at the current step, and their separation must then shrink or grow.
  if (k.CT6 < 0 && !same) {
    if (!(std::fabs(ArcDifference(b1[1], b2[1])) <= -k.CT6)) return false;
    if (!moved(std::fabs(OrbByAngle(b1[1], b2[1], 0)), std::fabs(OrbByAngle(b1[2], b2[2], 0))))
      return false;
    ctx.Result.Value = 1;
    return true;
  }

  // One body measures against the points at the aspect angle from 0.
  const double base_cur = same ? 0 : b2[1];
  const double base_next = same ? 0 : b2[2];
  const double orb_cur = std::fabs(OrbByAngle(b1[1], base_cur, k.CT6));
  const double orb_next = std::fabs(OrbByAngle(b1[2], base_next, k.CT6));
  if (!moved(orb_cur, orb_next)) return false;
  switch (Program().DynamicModelVersion) {
    case 0:
      ctx.Result.Value = 1;
      break;
    case 1: {
      // The fraction is taken from the next step's positions, the same ones that gave orb_next.
      const double room = ArcOrSupplement(b1[2], base_next, k.CT6);
      ctx.Result.Value = ThreeLevelFraction(room, 0, orb_next);
      break;
    }
    default:
      break;
  }
  return true;
}

}  // namespace pendrel
