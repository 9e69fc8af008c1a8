/*
 * Computes the cycle and force values of one event. CycleGravitationValue chooses by NEV1: the
 * barycentre variants go through BarycentreAt, which collects places with HelioPlaces and hands
 * them to BarycentreOf; the waves go to WaveValue, and the distance and tide variants to
 * ForceValue. NEV2 set to 0 takes the barycentre places from the chart records instead of the
 * astro blocks; the other variants ignore it. The result goes to ctx.Result.Value, and false means
 * there is none.
 */
#include "astro_events/kinds/gravitation_events.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "astro_events/engine/numeric_helpers.h"
#include "astro_events/price_events/price_event_source.h"
#include "astro_kernel/cycles/wave_forms.h"
#include "events/records/event_kind.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/program_flags.h"
#include "foundation/time/calendar.h"

namespace pendrel {

namespace {

constexpr double kAuKm = 149597870;
constexpr double kSolarRadiusKm = 696000;
// Body 0 is the Earth in heliocentric data. The barycentre uses the mass with the Moon, since the
// Moon's own entry is skipped there, and the heliocentric force uses the Earth alone.
constexpr double kEarthMoonMass = 3.0359148729469627e-06;
constexpr double kEarthHelioMass = 2.915451895043732e-06;
// Bar steps below this many Julian centuries (5.1 hours) are intraday.
constexpr double kIntradayStep = 5.817932922375e-06;
// Barycentre speeds are scaled by this many solar radii a day.
constexpr double kBarycentreSpeedScale = 0.00123;
constexpr std::size_t kJupiter = 5;
constexpr int kBodies = 10;

// Astro block arrays of bodies 0..14.
constexpr std::size_t kGeoLatitudeArray = 1;

// Tests for NaN and infinity too, because a single such place would spoil every sum it enters.
bool Usable(double v) {
  return std::isfinite(v) && !IsMissing(v);
}

double Squared(double x) {
  return x * x;
}

// The heliocentric places of bodies 0..9 at step i of the chart records
// (natal) or the astro blocks.
bool HelioPlaces(const EventCall& call, bool natal, std::size_t i, std::array<double, 10>& l,
                 std::array<double, 10>& b, std::array<double, 10>& r) {
  for (std::size_t n = 0; n < 10; ++n) {
    if (natal) {
      const TChartRec* c = call.Charts[i];
      if (c == nullptr) return false;
      l[n] = c->HelioLongitude[n];
      b[n] = c->HelioLatitude[n];
      r[n] = c->HelioDistance[n];
    } else {
      const TElementRecord* e = call.Bars[i];
      if (e == nullptr) return false;
      l[n] = e->Arrays[kHelioLongitudeArray][n];
      b[n] = e->Arrays[kHelioLatitudeArray][n];
      r[n] = e->Arrays[kHelioDistanceArray][n];
    }
  }
  return true;
}

bool BarycentreAt(const EventCall& call, bool natal, std::size_t i, Barycentre& out,
                  double* jupiter = nullptr) {
  std::array<double, 10> l{}, b{}, r{};
  if (!HelioPlaces(call, natal, i, l, b, r) || !BarycentreOf(l, b, r, out)) return false;
  if (jupiter != nullptr) {
    if (!Usable(l[kJupiter])) return false;
    *jupiter = l[kJupiter];
  }
  return true;
}

// The value of a force variant; false when the body or its current distance
// gives none.
bool ForceValue(EventContext& ctx, int variant, int body) {
  // In the distance formulas even variants compare the current distance with the mean one, odd
  // variants with the previous bar's. Variants 12 to 17 take heliocentric distances, the others
  // geocentric ones.
  const EventCall& call = ctx.Call;
  if (body < 0 || body >= kBodies) return false;
  const auto n = static_cast<std::size_t>(body);
  const TElementRecord* cur = call.Bars[1];
  const TElementRecord* prev = call.Bars[0];
  if (cur == nullptr) return false;
  const bool helio = variant >= 12 && variant <= 17;
  const std::size_t array = helio ? kHelioDistanceArray : kGeoDistanceArray;
  const double d = cur->Arrays[array][n];
  if (!Usable(d) || d == 0) return false;
  const double mean = helio ? kMeanHelioDistance[n] : kMeanGeoDistance[n];
  const double mass = helio && body == 0 ? kEarthHelioMass : static_cast<double>(kBodyMass[n]);
  const bool intraday = call.BarStepDays * DayInCenturies < kIntradayStep;

  // The previous bar's distance, for the variants that take a change.
  double dp = kMissing;
  const bool change = variant % 2 == 1 && variant != 20;
  if (change) {
    if (prev == nullptr) return false;
    dp = prev->Arrays[array][n];
    if (!Usable(dp) || dp == 0) return false;
  }
  // Works out the tide at the call's place for one block; kMissing when longitude, latitude or
  // distance is unusable.
  const auto tide_at = [&](const TElementRecord& block, double moment, bool vertical) {
    const double l = BlockCoordinate(block, body, 0, moment);
    const double lat = block.Arrays[kGeoLatitudeArray][n];
    const double r = block.Arrays[kGeoDistanceArray][n];
    if (!Usable(l) || !Usable(lat) || !Usable(r)) return kMissing;
    return vertical ? TidalVerticalForce(body, moment, call.PlaceLatitude, call.PlaceLongitude, l,
                                         lat, r)
                    : TidalHorizontalForce(body, moment, call.PlaceLatitude, call.PlaceLongitude, l,
                                           lat, r);
  };

  double value = 0;
  switch (variant) {
    case 6:
    case 12:
    case 7:
    case 13:
      // Positive when the body is nearer than the reference: distance 0.5 against a mean of 1
      // gives (4 - 1) times the mass.
      value = (1 / Squared(d) - 1 / Squared(change ? dp : mean)) * mass;
      break;
    case 8:
    case 14:
    case 9:
    case 15:
      // Intraday bars use the vertical tide at the place instead of the cube of the distance;
      // variant 8 then gives the tide as it is, with no mean taken off.
      if ((variant == 8 || variant == 9) && intraday) {
        const double now = tide_at(*cur, call.CurBarMoment, true);
        if (!Usable(now)) return false;
        value = now;
        if (variant == 9) {
          // prev is not null here: variant 9 is odd, so the change check above has already
          // returned without it.
          const double before =
              tide_at(*prev, call.CurBarMoment - call.BarStepDays * DayInCenturies, true);
          if (!Usable(before)) return false;
          value -= before;
        }
      } else {
        const double other = change ? dp : mean;
        value = (1 / (d * d * d) - 1 / (other * other * other)) * mass;
      }
      break;
    case 10:
    case 16:
    case 11:
    case 17:
      value = (1 / d - 1 / (change ? dp : mean)) * mass;
      break;
    case 20: {
      if (!intraday) return false;
      const double side = tide_at(*cur, call.CurBarMoment, false);
      if (!Usable(side)) return false;
      value = side;
      break;
    }
    default:
      return false;
  }
  ctx.Result.Value = value;
  return true;
}

// The sine (variant 4) or triangle (25) wave of the period NEV3 and the
// phase NEV4.
bool WaveValue(EventContext& ctx, const HitFields<EventKind::CyclesGravitation>& k, bool triangle) {
  const EventCall& call = ctx.Call;
  const double period = k.NEV3;
  const double phase = k.NEV4 * std::numbers::pi / 180;
  // The sign of the period picks its unit: above 0 it is days, below 0 bars, and 0 would divide by
  // zero.
  if (!std::isfinite(period) || period == 0) return false;
  double argument = 0;
  if (period > 0) {
    const std::uint8_t origin = Program().WaveTimeOrigin;
    if (origin != 0 && origin != 1) return true;  // no time scale: the value stays 0
    // Origin 0 counts from the zero of the moment scale, origin 1 from the chart's moment.
    const double t = origin == 0 ? call.CurBarMoment : call.CurBarMoment - call.CurChartMoment;
    argument = 2 * std::numbers::pi * t / (period * DayInCenturies) + phase;
  } else {
    // Counted in bars: the bar number of the moment, which goes on past the
    // last bar.
    const TPrice_Ev_Abstract* source = call.PriceEvents;
    if (source == nullptr || source->ExtendedBar == -1) return false;
    // A period of -20 at bar 5 with phase 0 gives 2 pi * 5 / 20, a quarter turn, so the sine is 1.
    argument = 2 * std::numbers::pi * source->ExtendedBar / std::fabs(period) + phase;
  }
  ctx.Result.Value =
      triangle ? TriangleWave(argument * 180 / std::numbers::pi, k.NEV9) : SinRadians(argument);
  return true;
}

}  // namespace

bool BarycentreOf(const std::array<double, 10>& longitude, const std::array<double, 10>& latitude,
                  const std::array<double, 10>& distance, Barycentre& out) {
  // The Sun lies at the origin with mass 1, so it adds to the total but not to the sums, and the
  // body masses are fractions of the solar mass.
  long double x = 0, y = 0, z = 0, total = 1;
  for (std::size_t n = 0; n < 10; ++n) {
    if (n == 1) continue;  // the Moon travels with the Earth
    const double l = longitude[n], b = latitude[n], r = distance[n];
    if (!Usable(l) || !Usable(b) || !Usable(r)) return false;
    const long double m = n == 0 ? kEarthMoonMass : kBodyMass[n];
    x += m * r * CosDeg(l);
    y += m * r * SinDeg(l);
    z += m * r * SinDeg(b);
    total += m;
  }
  out.X = static_cast<double>(x / total);
  out.Y = static_cast<double>(y / total);
  out.Z = static_cast<double>(z / total);
  // In the plane only; Z stays out and serves the elevation of variant 18.
  out.RadiusAu = std::hypot(out.X, out.Y);
  // 0.005 au comes to about 1.07 solar radii, just outside the Sun's surface.
  out.SolarRadii = out.RadiusAu * kAuKm / kSolarRadiusKm;
  out.Direction = ArcTanFull(out.Y, out.X) * 180 / std::numbers::pi;
  return true;
}

bool CycleGravitationValue(EventContext& ctx) {
  const HitFields<EventKind::CyclesGravitation>& k =
      *ctx.Work.Fields<EventKind::CyclesGravitation>();
  const EventCall& call = ctx.Call;
  const bool natal = k.NEV2 == 0;
  Barycentre now;
  switch (k.NEV1) {
    case 0:
      ctx.Result.Value = 1;
      return true;
    case 1:
    case 19:
      if (!BarycentreAt(call, natal, 1, now)) return false;
      // Variant 19 measures from the solar surface: 1.4 radii give 0.4, and a barycentre inside
      // the Sun gives 0.
      ctx.Result.Value = k.NEV1 == 1 ? now.SolarRadii : std::max(now.SolarRadii - 1, 0.0);
      return true;
    case 2: {
      double jupiter = 0;
      if (!BarycentreAt(call, natal, 1, now, &jupiter)) return false;
      // Maps the arc from -180..180 onto 0..1; the same direction gives 0.5.
      ctx.Result.Value = (ArcDifference(now.Direction, jupiter) + 180) / 360;
      return true;
    }
    case 3: {
      // The step must belong to the records being read, as the speed is a change per day; a step
      // of 0 would divide by zero.
      const double step = natal ? call.ChartStepDays : call.BarStepDays;
      if (step == 0 || !std::isfinite(step)) return false;
      Barycentre next;
      if (!BarycentreAt(call, natal, 1, now) || !BarycentreAt(call, natal, 2, next)) return false;
      const double speed = (next.SolarRadii - now.SolarRadii) / step;
      // A distance that does not change gives 0.5, a speed of plus or minus the scale gives 1 or
      // 0, and faster motion goes outside 0..1.
      ctx.Result.Value = (speed + kBarycentreSpeedScale) / (2 * kBarycentreSpeedScale);
      return true;
    }
    case 18: {
      if (!BarycentreAt(call, natal, 1, now)) return false;
      double elevation = ArcTanFull(now.Z, now.RadiusAu) * 180 / std::numbers::pi;
      // Angles above 180 lie below the plane: 358 becomes -2.
      if (elevation > 180) elevation -= 360;
      ctx.Result.Value = elevation;
      return true;
    }
    case 4:
      return WaveValue(ctx, k, false);
    case 25:
      return WaveValue(ctx, k, true);
    default:
      if ((k.NEV1 >= 6 && k.NEV1 <= 17) || k.NEV1 == 20) return ForceValue(ctx, k.NEV1, k.NEV8);
      return false;
  }
}

}  // namespace pendrel
