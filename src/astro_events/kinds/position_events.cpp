/*
 * Tests a single object's coordinate against a range, or its cycle with the Sun against a chosen
 * phase. PositionEvent collects three steps of the coordinate, computing the phase angle itself
 * where that is the coordinate, and leaves the range test to ZoneReached, except for fixed points.
 * PhaseEvent needs just the current step. Both share the two PlanetPhase wrappers, one for chart
 * records and one for astro blocks, and set the value to 1 when the event holds.
 */
#include "astro_events/kinds/position_events.h"

#include <cmath>

#include "astro_kernel/cycles/planetary_phases.h"
#include "events/records/event_kind.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/real6.h"

namespace pendrel {

namespace {

// Value of C3 that asks for the phase angle, which is computed here instead of being read through
// StepPositions.
constexpr int kPhaseCode = 7;
// Astro block arrays of bodies 0..14 (entry 0 of the heliocentric ones holds
// the Earth).

bool IsPhaseBody(int body) {
  return body >= 1 && body <= 9;
}

// Points that stand still or jump (the eclipses, the last new moon and two
// drawn points) are tested where they stand at the next step, not by their
// motion.
bool IsFixedPoint(int object) {
  return object == 15 || object == 16 || object == 17 || object == 35 || object == 36;
}

// The chart supplies both the positions and their moment. Entry 0 of the geocentric and
// heliocentric arrays serves as the reference for the phase.
double PhaseFromChart(const TChartRec& chart, int body) {
  if (!IsPhaseBody(body)) return kMissing;
  const auto b = static_cast<std::size_t>(body);
  double angle = kMissing;
  PlanetPhase(body, chart.Moment, chart.GeoLongitude[b], chart.HelioLongitude[b],
              chart.HelioLatitude[b], chart.HelioDistance[b], chart.GeoLongitude[0],
              chart.HelioLongitude[0], chart.HelioDistance[0], angle);
  return angle;
}

// The moment comes from the caller and must belong to the same step as the block.
double PhaseFromBlock(const TElementRecord& block, int body, double moment) {
  if (!IsPhaseBody(body)) return kMissing;
  const auto b = static_cast<std::size_t>(body);
  const auto& helio_longitude = block.Arrays[kHelioLongitudeArray];
  const auto& helio_distance = block.Arrays[kHelioDistanceArray];
  double angle = kMissing;
  PlanetPhase(body, moment, Real6ToDouble(block.Longitudes[b]), helio_longitude[b],
              block.Arrays[kHelioLatitudeArray][b], helio_distance[b],
              Real6ToDouble(block.Longitudes[0]), helio_longitude[0], helio_distance[0], angle);
  return angle;
}

}  // namespace

bool PositionEvent(EventContext& ctx) {
  const HitFields<EventKind::Position>& k = *ctx.Work.Fields<EventKind::Position>();
  const EventCall& call = ctx.Call;
  const PositionSource source = SourceOfSelector(k.C0);
  std::array<double, 4> p{};
  // The phase loop skips steps without a record, so they have to start as missing for the check
  // after it to catch them.
  p.fill(kMissing);
  if (k.C3 == kPhaseCode) {
    // Each step's own phase, at that step's moment.
    const StepTimes times = StepTimesOf(call, source.Natal);
    for (std::size_t i = 0; i < 3; ++i) {
      if (source.Natal) {
        if (call.Charts[i] != nullptr) p[i] = PhaseFromChart(*call.Charts[i], k.C1);
      } else if (call.Bars[i] != nullptr) {
        p[i] = PhaseFromBlock(*call.Bars[i], k.C1, times.At(static_cast<int>(i)));
      }
    }
  } else if (!StepPositions(call, source, k.C1, k.C3, p, 3)) {
    return false;
  }
  // All three steps are required, even for a fixed point, which is then judged by the last one
  // alone.
  if (IsMissing(p[0]) || IsMissing(p[1]) || IsMissing(p[2])) return false;

  bool holds = false;
  switch (k.C3) {
    case 0:
    case 1:
    case 2:
    case kPhaseCode: {
      // C2 counts the range inside a sign: with C2 3, C4 5 and C5 10 it runs from 65 to 70. With
      // C2 0 the limits are absolute.
      const double offset = k.C2 != 0 ? 30.0 * (k.C2 - 1) : 0.0;
      const double lo = offset + k.C4;
      const double hi = offset + k.C5;
      holds = IsFixedPoint(k.C1) ? IsBetweenArc(lo, p[2], hi)
                                 : ZoneReached(ctx, k.C0, 1, p[0], p[1], p[2], lo, hi);
      break;
    }
    case 4:
    case 5:
    case 6:
      // Plain coordinates do not wrap and belong to no sign, so the limits are used without an
      // offset and the circle argument is 0.
      holds = ZoneReached(ctx, k.C0, 0, p[0], p[1], p[2], k.C4, k.C5);
      break;
    default:
      return false;
  }
  if (holds) ctx.Result.Value = 1;
  return holds;
}

bool PhaseEvent(EventContext& ctx) {
  const HitFields<EventKind::PlanetaryPhase>& k = *ctx.Work.Fields<EventKind::PlanetaryPhase>();
  const EventCall& call = ctx.Call;
  const PositionSource source = SourceOfSelector(k.F1);
  if (!IsPhaseBody(k.F0)) return false;
  double angle = kMissing;
  if (source.Natal) {
    if (call.Charts[1] == nullptr) return false;
    angle = PhaseFromChart(*call.Charts[1], k.F0);
  } else {
    if (call.Bars[1] == nullptr) return false;
    angle = PhaseFromBlock(*call.Bars[1], k.F0, call.CurBarMoment);
  }
  if (IsMissing(angle) || !std::isfinite(angle)) return false;
  const double a = FloatMod(360, angle);
  // For 200 degrees, 200 / 45 gives 4 and so phase 5, which starts at 180; 200 / 15 gives 13, and
  // 13 % 3 + 1 is its second third. The cap keeps an angle of exactly 360 in phase 8.
  const int phase = std::min(static_cast<int>(a / 45) + 1, 8);
  const int third = static_cast<int>(a / 15) % 3 + 1;
  const bool holds = k.F2 == phase && StateWanted(k.F3, third);
  if (holds) ctx.Result.Value = 1;
  return holds;
}

}  // namespace pendrel
