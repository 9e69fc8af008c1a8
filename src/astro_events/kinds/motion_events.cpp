/*
 * Turns three or four consecutive positions of an object, or of the angle between two, into rates
 * and tests them. DirectionEvent loads the steps and passes them on by CM: DirectionState judges
 * the motion in force, DirectionMoment looks for a turn or a speed extreme. SpeedEvent and
 * SpeedDifferenceEvent form three rates, leave the range or crossing test to ZoneReached and then
 * apply their own sign filter. Each entry point must be called with work fields of its own kind,
 * because it dereferences them directly.
 */
#include "astro_events/kinds/motion_events.h"

#include <cmath>

#include "astro_events/engine/numeric_helpers.h"
#include "events/definitions/event_operations.h"
#include "events/records/event_kind.h"
#include "foundation/math/angle_math.h"

namespace pendrel {

namespace {

// These values serve as bit numbers in the V4 and V3 masks: retrograde and slowing down are each
// bit 1, mask value 2.
constexpr int kDirect = 0;
constexpr int kRetrograde = 1;
constexpr int kAccelerating = 0;
constexpr int kSlowingDown = 1;

// The step is used as a divisor, so zero and non-finite values are refused; a negative step
// passes.
bool UsableStep(double step_days) {
  return step_days != 0 && std::isfinite(step_days);
}

// The divisor of the rates of kinds 5 and 6: the chart step for source 0,
// the bar step for source 1, one step for any other source byte.
double RateDivisor(const EventCall& call, std::uint8_t source) {
  if (source == 0) return call.ChartStepDays;
  if (source == 1) return call.BarStepDays;
  return 1;
}

bool DirectionState(EventContext& ctx, const HitFields<EventKind::DirectRetro>& k,
                    const std::array<double, 4>& p, double step) {
  HitFields<EventKind::DirectRetro>& out = *ctx.Result.OutHit.Fields<EventKind::DirectRetro>();
  const double v = ArcDifference(p[0], p[1]) / step;
  // Change of the daily rate per day. Positions 10, 11 and 12.5 at a step of one day give v = 1
  // and a = 0.5.
  const double a = (ArcDifference(p[1], p[2]) / step - v) / step;
  ctx.Result.Value = v;
  ctx.Result.Value2 = a;
  // A body standing still counts as retrograde.
  const int direction = v > 0 ? kDirect : kRetrograde;
  const int speed_class = SpeedClass(k.V0, k.V1, std::fabs(v));
  const int trend = a > 0 ? kAccelerating : kSlowingDown;
  // Only the bit that applies now survives in the hit: a mask of 3 with direct motion leaves 1, a
  // mask of 2 leaves 0.
  out.V4 = static_cast<std::uint8_t>(k.V4 & (1u << direction));
  out.V2 = static_cast<std::uint8_t>(k.V2 & (1u << speed_class));
  out.V3 = static_cast<std::uint8_t>(k.V3 & (1u << trend));
  // A zero mask makes no demand, and all masks that are set must match together.
  return (k.V4 == 0 || out.V4 != 0) && (k.V2 == 0 || out.V2 != 0) && (k.V3 == 0 || out.V3 != 0);
}

bool DirectionMoment(EventContext& ctx, const HitFields<EventKind::DirectRetro>& k,
                     const std::array<double, 4>& p, const StepTimes& times) {
  HitFields<EventKind::DirectRetro>& out = *ctx.Result.OutHit.Fields<EventKind::DirectRetro>();
  const double s1 = ArcDifference(p[0], p[1]);
  const double s2 = ArcDifference(p[1], p[2]);
  const double s3 = ArcDifference(p[2], p[3]);
  // The positions unwrapped along their arcs, so that a turn near 0 degrees
  // is fitted through continuous values.
  const double q1 = p[0], q2 = q1 + s1, q3 = q2 + s2, q4 = q3 + s3;
  const double t1 = times.At(0), t2 = times.At(1), t3 = times.At(2), t4 = times.At(3);

  out.V4 = 0;
  // Arcs of opposite sign enclose a turn: +0.2 then -0.1 is a turn to retrograde. An arc of
  // exactly 0 makes the product 0 and gives no turn.
  if (s1 * s2 < 0) {
    const int direction = s2 > 0 ? kDirect : kRetrograde;
    out.V4 = static_cast<std::uint8_t>(k.V4 & (1u << direction));
    if (ctx.Call.RefineMoment)
      ctx.Result.OutHit.Moment = ParabolaVertexMoment(t1, q1, t2, q2, t3, q3);
  }
  // Differences of successive arcs change sign at a speed extreme. Arcs of 1.0, 1.2 and 1.1 give
  // +0.2 and -0.1, so slowing down begins.
  const double d1 = s2 - s1;
  const double d2 = s3 - s2;
  out.V3 = 0;
  if (d1 * d2 < 0 && s3 != 0) {
    const int trend = d1 > 0 ? kSlowingDown : kAccelerating;
    out.V3 = static_cast<std::uint8_t>(k.V3 & (1u << trend));
  }
  // Runs after the turn, so when both are found in one call the moment of the speed extreme
  // replaces that of the turn.
  if (out.V3 != 0 && ctx.Call.RefineMoment)
    ctx.Result.OutHit.Moment = CubicInflectionMoment(t1, q1, t2, q2, t3, q3, t4, q4);
  // Unlike in DirectionState, one matching mask is enough here, and two zero masks never give an
  // event.
  return (k.V4 != 0 && out.V4 != 0) || (k.V3 != 0 && out.V3 != 0);
}

}  // namespace

bool DirectionEvent(EventContext& ctx) {
  const HitFields<EventKind::DirectRetro>& k = *ctx.Work.Fields<EventKind::DirectRetro>();
  if (k.V5 != 0 && k.V5 != 1) return false;
  if (ctx.Work.CM != 0 && ctx.Work.CM != 1) return false;
  const PositionSource source = SourceOfSelector(k.V0);
  const StepTimes times = StepTimesOf(ctx.Call, source.Natal);
  if (!UsableStep(times.StepDays)) return false;
  std::array<double, 4> p{};
  // The state needs three positions for one rate and its change; the moment needs a fourth for the
  // second change of speed.
  if (ctx.Work.CM == 0) {
    if (!StepPositions(ctx.Call, source, k.V1, k.V5, p, 3)) return false;
    return DirectionState(ctx, k, p, times.StepDays);
  }
  if (!StepPositions(ctx.Call, source, k.V1, k.V5, p, 4)) return false;
  return DirectionMoment(ctx, k, p, times);
}

bool SpeedEvent(EventContext& ctx) {
  const HitFields<EventKind::Speed>& k = *ctx.Work.Fields<EventKind::Speed>();
  const PositionSource source = SourceOfSelector(k.V1);
  // Coordinate 8 is accepted only when the source is not natal.
  const bool coordinate_ok =
      k.V3 == 0 || k.V3 == 1 || k.V3 == 2 || k.V3 == 7 || (k.V3 == 8 && !source.Natal);
  if (!coordinate_ok) return false;
  const double divisor = RateDivisor(ctx.Call, k.V1);
  if (!UsableStep(divisor)) return false;
  std::array<double, 4> p{};
  if (!StepPositions(ctx.Call, source, k.V2, k.V3, p, 4)) return false;
  std::array<double, 3> r{};
  for (std::size_t i = 0; i < 3; ++i) r[i] = ArcDifference(p[i], p[i + 1]) / divisor;
  // The zone is tested on the size of the speed; its sign matters only to the V6 filter below.
  bool holds =
      ZoneReached(ctx, k.V1, 0, std::fabs(r[0]), std::fabs(r[1]), std::fabs(r[2]), k.V4, k.V5);
  // V6 filters on the middle rate, and other values do not filter. Standing still passes as 1
  // here, whereas DirectionState counts it as retrograde.
  if (k.V6 == 0) holds = holds && r[1] < 0;
  if (k.V6 == 1) holds = holds && r[1] >= 0;
  return holds;
}

bool SpeedDifferenceEvent(EventContext& ctx) {
  const HitFields<EventKind::SpeedDifference>& k = *ctx.Work.Fields<EventKind::SpeedDifference>();
  if (k.D4 > 2) return false;
  const double divisor = RateDivisor(ctx.Call, k.D1);
  if (!UsableStep(divisor)) return false;
  PositionSource a_source, b_source;
  PairSources(ctx.Call, k.D1, k.D1, a_source, b_source);
  std::array<double, 4> a{}, b{};
  if (!StepPositions(ctx.Call, a_source, k.D2, k.D4, a, 4) ||
      !StepPositions(ctx.Call, b_source, k.D3, k.D4, b, 4))
    return false;
  std::array<double, 4> g{};
  // Wrapping keeps the angle continuous for the arcs below: 5 minus 355 becomes 10, and a change
  // from 359 to 1 counts as +2.
  for (std::size_t i = 0; i < 4; ++i) g[i] = FloatMod(360, a[i] - b[i]);
  // With both bounds 0 the sign of the rate tells when the angle turns.
  const bool signed_rates = k.D5 == 0 && k.D6 == 0;
  std::array<double, 3> r{};
  for (std::size_t i = 0; i < 3; ++i) {
    const double arc = ArcDifference(g[i], g[i + 1]);
    r[i] = (signed_rates ? arc : std::fabs(arc)) / divisor;
  }
  bool holds = ZoneReached(ctx, k.D1, 0, r[0], r[1], r[2], k.D5, k.D6);
  // Taken over the middle step and always signed, because r may hold absolute values. An unchanged
  // angle falls under D7 = 1.
  const double growth = ArcDifference(g[1], g[2]);
  if (k.D7 == 0) holds = holds && growth > 0;
  if (k.D7 == 1) holds = holds && growth <= 0;
  return holds;
}

}  // namespace pendrel
