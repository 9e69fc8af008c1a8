/*
 * Turns the coordinates of one or two objects at neighbouring steps into the value of a difference
 * function, or into a yes/no hit with an interpolated moment. AngleDifferenceValue loads the
 * samples and packs them with the event fields and step moments into a Frame; NUMANGL5 then
 * selects difference, speed or acceleration, and NUMANGL6 the function taken of it. Index 1 is the
 * evaluated step, 0 the one before and 2 the one after. The helpers write straight into
 * ctx.Result, and the speed and difference helpers return whether the function holds at this step.
 */
#include "astro_events/kinds/angle_difference_events.h"

#include <cmath>
#include <numbers>

#include "astro_events/engine/numeric_helpers.h"
#include "astro_events/kinds/gravitation_events.h"
#include "astro_kernel/cycles/wave_forms.h"
#include "astro_kernel/reduction/coordinate_transforms.h"
#include "events/records/event_kind.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"

namespace pendrel {

namespace {

using Samples = std::array<double, 4>;

// A jump of 120 degrees or more between neighbouring steps is a wrap of the
// circle, not motion.
constexpr double kJumpGuard = 120;
constexpr double kPi = std::numbers::pi;

constexpr std::size_t kGeoLatitudeArray = 1;

// A code found neither here nor in IsLinear, such as 3, gets no samples from LoadSamples, and the
// event then keeps the value 0.
bool IsAngular(int code) {
  return code == 0 || code == 1 || code == 2 || code == 7 || code == 8;
}

bool IsLinear(int code) {
  return code == 4 || code == 5 || code == 6 || code == 11 || code == 12;
}

// The missing marker is itself a finite number, so the finiteness test alone would let it through
// as a real distance.
bool Usable(double v) {
  return std::isfinite(v) && !IsMissing(v);
}

// Distance of a body 0..9 from the Earth (11) or the Sun (12) minus its mean.
double DistanceSample(const EventCall& call, bool natal, std::size_t step, int object, int code) {
  if (object < 0 || object >= static_cast<int>(kMeanGeoDistance.size())) return kMissing;
  const auto n = static_cast<std::size_t>(object);
  double r = kMissing;
  if (natal) {
    if (call.Charts[step] == nullptr) return kMissing;
    r = code == 11 ? call.Charts[step]->GeoDistance[n] : call.Charts[step]->HelioDistance[n];
  } else {
    if (call.Bars[step] == nullptr) return kMissing;
    r = call.Bars[step]->Arrays[code == 11 ? kGeoDistanceArray : 3][n];
  }
  if (!Usable(r)) return kMissing;
  return r - (code == 11 ? kMeanGeoDistance[n] : kMeanHelioDistance[n]);
}

// The object's coordinate at the first `steps` steps; false when the
// coordinate gives no samples for it.
bool LoadSamples(const EventCall& call, bool natal, int object, int code, int steps, Samples& out) {
  // Slots that are not loaded start as the missing marker, so the fourth one cannot pass for a
  // position when only three steps are asked for.
  out.fill(kMissing);
  if (code == 7 && (object < 1 || object > 9)) return false;
  if (code == 8 && (object < 0 || object > 14)) return false;
  // Distances bypass StepPositions because the event works on the departure from the mean: with a
  // mean of 1.0, a distance of 1.02 becomes 0.02, and a zero crossing means passing the mean.
  if (code == 11 || code == 12) {
    for (int i = 0; i < steps; ++i) {
      const auto s = static_cast<std::size_t>(i);
      out[s] = DistanceSample(call, natal, s, object, code);
      if (IsMissing(out[s])) return false;
    }
    return true;
  }
  if (!IsAngular(code) && !IsLinear(code)) return false;
  return StepPositions(call, PositionSource{natal, true}, object, code, out, steps);
}

// Folds the multiplied coordinate back onto the circle: h = 5 and x = 100 give 500, which becomes
// 140.
double Harmonic(int h, double x) {
  return FloatMod(360, h * x);
}

// One evaluation's inputs, held mostly by reference, so a Frame must not outlive the
// AngleDifferenceValue call that builds it.
struct Frame {
  const HitFields<EventKind::AngleDifference>& k;
  const EventCall& call;
  EventContext& ctx;
  const Samples& a;
  const Samples& b;
  bool same;
  double t1, t, t3;  // step moments

  // Marks a yes/no hit: the value becomes 1, and the interpolated moment replaces the one in the
  // hit only when the caller asked for refinement.
  void Occur(double moment) const {
    ctx.Result.Value = 1;
    if (call.RefineMoment) ctx.Result.OutHit.Moment = moment;
  }
};

// Longitude parallax of B at the evaluated bar, degrees; 1e10 without one.
double LongitudeParallax(const EventCall& call, int object) {
  const TElementRecord* bar = call.Bars[1];
  if (bar == nullptr || object < 0 || object > 14) return kMissing;
  const auto n = static_cast<std::size_t>(object);
  const double longitude = BlockCoordinate(*bar, object, 0, call.CurBarMoment);
  double latitude = bar->Arrays[kGeoLatitudeArray][n];
  const double distance = bar->Arrays[kGeoDistanceArray][n];
  if (!Usable(longitude) || !Usable(latitude) || !Usable(distance)) return kMissing;
  // The correction works in place, so it gets a copy; the geocentric longitude is still needed for
  // the subtraction below.
  double topocentric = longitude;
  TopocentricCorrection(topocentric, latitude, call.PlaceLatitude, call.PlaceLongitude,
                        call.CurBarMoment, distance);
  return ArcDifference(longitude, topocentric);
}

bool AngularDifference(const Frame& f) {
  const int h = f.k.NUMANGL7;
  Samples s{};
  // Each position is multiplied before the arc is taken, so the difference is measured in the
  // harmonic chart: at h = 4, positions 10 and 100 both become 40 and their difference is 0. A
  // single object contributes its own multiplied position instead.
  for (std::size_t i = 0; i < 3; ++i)
    s[i] = f.same ? Harmonic(h, f.a[i]) : ArcDifference(Harmonic(h, f.a[i]), Harmonic(h, f.b[i]));
  if (s[1] == 0) return false;
  long double& value = f.ctx.Result.Value;
  const double shift = f.k.NUMANGL9;
  // Function 3 wants a maximum, 4 a minimum and 5 either. The product is positive only when the
  // middle sample lies strictly above or strictly below both neighbours, so 10, 12, 11 gives 2 * 1
  // and passes, while a plateau gives 0 and fails.
  const auto extreme = [&](int function) {
    // Without the guard a wrap would look like a turn: a single object at 350, 355, 2 gives 5 *
    // 353 > 0, a false maximum at 355.
    const bool smooth = std::fabs(s[0] - s[1]) < kJumpGuard && std::fabs(s[1] - s[2]) < kJumpGuard;
    if (!smooth || !((s[1] - s[0]) * (s[1] - s[2]) > 0)) return false;
    if (function == 3 && !(s[1] > s[2])) return false;
    if (function == 4 && !(s[1] < s[2])) return false;
    f.Occur(ParabolaVertexMoment(f.t1, s[0], f.t, s[1], f.t3, s[2]));
    return true;
  };
  switch (f.k.NUMANGL6) {
    case 0:
      value = s[1];
      return true;
    case 1:
      // The shift is a phase in degrees, so it is converted to radians together with the sample.
      value = SinRadians(kPi * s[1] / 180 + kPi * shift / 180);
      return true;
    case 2:
      value = std::cos(kPi * s[1] / 180 + kPi * shift / 180);
      return true;
    case 18:
      value = TriangleWave(s[1] + shift, f.k.NUMANGL8);
      return true;
    case 19:
      value = TriangleWaveCos(s[1] + shift, f.k.NUMANGL8);
      return true;
    case 3:
    case 4:
    case 5:
      return extreme(f.k.NUMANGL6);
    case 6: {
      // The separation from B to A, 0..360, crossing 0.
      const auto r = [&](std::size_t i) {
        return f.same ? Harmonic(h, f.a[i])
                      : FloatMod(360, Harmonic(h, f.a[i]) - Harmonic(h, f.b[i]));
      };
      // Crossings are looked for between the evaluated and the next step. From 358 to 3 the arc is
      // 5 degrees and contains 0, so it counts; a jump of 120 degrees or more is not trusted as
      // motion.
      const double r2 = r(1), r3 = r(2);
      if (!(std::fabs(ArcDifference(r2, r3)) < kJumpGuard) || !IsBetweenArc(r2, 0, r3))
        return false;
      f.Occur(InterpolateTimeOfAngle(f.t, f.t3, r2, r3, 0));
      return true;
    }
    case 17:
      value = FloatMod(360, Harmonic(h, f.b[1]) - Harmonic(h, f.a[1]));
      return true;
    case 20:
      value = ArcDifference(Harmonic(h, f.a[1]), Harmonic(h, f.b[1]));
      return true;
    case 23: {
      // The parallax concerns the second object alone and is not multiplied by the harmonic.
      const double parallax = LongitudeParallax(f.call, f.k.NUMANGL3);
      if (IsMissing(parallax)) return false;
      value = parallax;
      return true;
    }
    default:
      return false;
  }
}

bool LinearDifference(const Frame& f, int code) {
  const int h = f.k.NUMANGL7;
  Samples d{};
  // On these coordinates the harmonic is a plain scale factor, with no folding onto a circle.
  for (std::size_t i = 0; i < 3; ++i) d[i] = f.same ? h * f.a[i] : h * (f.b[i] - f.a[i]);
  long double& value = f.ctx.Result.Value;
  const int function = f.k.NUMANGL6;
  const double obliquity = TrueObliquity(f.t);
  // Compares the size of the scaled value with the obliquity at the evaluated moment, so both
  // signs count: with an obliquity of 23.4, both 25 and -25 are beyond it.
  const bool out_of_bound = std::fabs(d[1]) - obliquity >= 0;
  const bool turns = (d[1] - d[0]) * (d[1] - d[2]) > 0;
  // Once `turns` holds, the middle value is on the same side of both neighbours, so a condition
  // comparing d[1] with d[2] alone is enough to tell a maximum from a minimum.
  const auto occur_extreme = [&](bool condition) {
    if (!condition || !turns) return false;
    f.Occur(ParabolaVertexMoment(f.t1, d[0], f.t, d[1], f.t3, d[2]));
    return true;
  };
  const bool declination = code == 5;
  const bool latitude_like = code == 4 || code == 5 || code == 6;
  switch (function) {
    // Sine and cosine have no counterpart here, so functions 1 and 2 give the plain difference
    // like function 0.
    case 0:
    case 1:
    case 2:
      value = d[1];
      return true;
    case 3:
      return occur_extreme(d[1] > d[2]);
    case 14:
      return occur_extreme(out_of_bound && d[1] > d[2]);
    case 21:
      return occur_extreme(d[1] > 0 && d[1] > d[2]);
    case 4:
      return occur_extreme(d[1] < d[2]);
    case 15:
      return occur_extreme(out_of_bound && d[1] < d[2]);
    case 22:
      return occur_extreme(d[1] < 0 && d[1] < d[2]);
    case 5:
      return occur_extreme(true);
    case 16:
      return occur_extreme(out_of_bound);
    case 6:
    case 7:
    case 8: {
      // Function 6 takes a crossing either way, 7 only a rising one and 8 only a falling one. From
      // -0.2 to 0.3 the signs differ and the end is positive, so 6 and 7 accept it, with the
      // moment two fifths of the way into the step.
      if (!(d[1] * d[2] < 0)) return false;
      if (function == 7 && !(d[2] > 0)) return false;
      if (function == 8 && !(d[2] < 0)) return false;
      f.Occur(LinearInterpolate(f.t, f.t3, d[1], d[2], 0));
      return true;
    }
    case 11:
      if (!declination || !out_of_bound) return false;
      // Function 11 keeps the side in the sign, whereas 12 and 13 each accept one side and give a
      // positive excess: at -24 with an obliquity of 23.4, function 11 gives -0.6 and 13 gives
      // 0.6.
      value = d[1] < 0 ? -(std::fabs(d[1]) - obliquity) : std::fabs(d[1]) - obliquity;
      return true;
    case 12:
      if (!declination || !(d[1] - obliquity >= 0)) return false;
      value = std::fabs(d[1]) - obliquity;
      return true;
    case 13:
      if (!declination || !(-d[1] - obliquity >= 0)) return false;
      value = std::fabs(d[1]) - obliquity;
      return true;
    case 9:
    case 10:
      // The state functions report how far the value is from 0 on the wanted side; the distance
      // codes 11 and 12 are refused.
      if (!latitude_like || !(function == 9 ? d[1] > 0 : d[1] < 0)) return false;
      value = std::fabs(d[1]);
      return true;
    case 17:
      // The opposite direction to function 0: A minus B.
      value = h * f.a[1] - h * f.b[1];
      return true;
    default:
      return false;
  }
}

bool DifferenceSpeed(const Frame& f, bool angular) {
  const double step = f.call.BarStepDays;
  // Leaves the value at 0 rather than dividing by a zero or non-finite step.
  if (step == 0 || !std::isfinite(step)) return false;
  const Samples& a = f.a;
  const Samples& b = f.b;
  double v = 0;
  // Arcs keep a wrap from counting as speed: from 359 to 2 is 3 degrees, not 357. The harmonic
  // NUMANGL7 is not applied to speeds.
  if (angular)
    v = f.same ? ArcDifference(a[1], a[2])
               : ArcDifference(FloatMod(360, a[1] - b[1]), FloatMod(360, a[0] - b[0]));
  else
    v = f.same ? a[2] - a[1] : (a[1] - b[1]) - (a[0] - b[0]);
  // Functions 0, 1, 2, 18 and 19 deliver this number, because AngleDifferenceValue accepts them
  // despite the false from the switch below; an extreme or station overwrites it with 1.
  f.ctx.Result.Value = v / step;

  Samples m{};
  // Three successive motions need four samples, hence the extra step loaded for this family. Small
  // linear differences survive the circle as well: -1 followed by 1 becomes 359 and 1, still 2
  // apart.
  for (std::size_t i = 0; i < 3; ++i)
    m[i] = f.same ? ArcDifference(a[i], a[i + 1])
                  : ArcDifference(FloatMod(360, a[i] - b[i]), FloatMod(360, a[i + 1] - b[i + 1]));
  const int function = f.k.NUMANGL6;
  switch (function) {
    case 3:
    case 4:
    case 5:
    case 21:
    case 22: {
      // As with positions, the middle motion must lie strictly outside both neighbours; 21 further
      // demands a positive maximum and 22 a negative minimum.
      if (!((m[0] - m[1]) * (m[2] - m[1]) > 0)) return false;
      const bool wanted = function == 5 || (function == 3 && m[1] > m[0]) ||
                          (function == 4 && m[1] < m[0]) ||
                          (function == 21 && m[1] > m[0] && m[1] > 0) ||
                          (function == 22 && m[1] < m[0] && m[1] < 0);
      if (!wanted) return false;
      f.Occur(ParabolaVertexMoment(f.t1, m[0], f.t, m[1], f.t3, m[2]));
      return true;
    }
    case 6:
    case 7:
    case 8: {
      // A station is a change of sign in the motion; 7 wants it rising through 0 and 8 falling.
      if (!(m[1] * m[2] < 0)) return false;
      if ((function == 7 && !(m[2] > m[1])) || (function == 8 && !(m[2] < m[1]))) return false;
      f.Occur(LinearInterpolate(f.t, f.t3, m[1], m[2], 0));
      return true;
    }
    default:
      return false;
  }
}

// Gives a value but no verdict, so only the curve functions succeed in this family. For one object
// it is the second difference, not divided by the step: 10, 12, 15 gives 3 - 2 = 1.
void DifferenceAcceleration(const Frame& f, bool angular) {
  const Samples& a = f.a;
  const Samples& b = f.b;
  if (angular)
    f.ctx.Result.Value = f.same ? ArcDifference(a[1], a[2]) - ArcDifference(a[0], a[1])
                                : ArcDifference(b[1], b[2]) - ArcDifference(a[1], a[2]);
  else
    f.ctx.Result.Value = f.same ? (a[2] - a[1]) - (a[1] - a[0]) : (b[2] - b[1]) - (a[2] - a[1]);
}

bool IsCurveFunction(int function) {
  return function == 0 || function == 1 || function == 2 || function == 18 || function == 19;
}

}  // namespace

// Needs ctx.Work to carry the AngleDifference fields, since the pointer is dereferenced untested.
bool AngleDifferenceValue(EventContext& ctx) {
  const HitFields<EventKind::AngleDifference>& k = *ctx.Work.Fields<EventKind::AngleDifference>();
  const EventCall& call = ctx.Call;
  const bool natal = k.NUMANGL1 == 0;
  const int code = k.NUMANGL4;
  const int family = k.NUMANGL5;
  const bool same = k.NUMANGL2 == k.NUMANGL3;
  const StepTimes times = StepTimesOf(call, natal);
  // Cleared first, so that a curve without samples reports 0 and not a leftover from an earlier
  // evaluation.
  ctx.Result.Value = 0;
  bool result = false;

  // Stations of the speed look one step further than the other functions.
  const int steps = family == 1 ? 4 : 3;
  Samples a{}, b{};
  const bool angular = IsAngular(code);
  const bool has_samples = (family != 2 || code != 8) &&
                           LoadSamples(call, natal, k.NUMANGL2, code, steps, a) &&
                           (same || LoadSamples(call, natal, k.NUMANGL3, code, steps, b));
  if (has_samples) {
    // Some functions read b even for a single object, so it has to be filled before the Frame
    // refers to it.
    if (same) b = a;
    const Frame f{k, call, ctx, a, b, same, times.At(0), times.Moment, times.At(2)};
    switch (family) {
      case 0:
        result = angular ? AngularDifference(f) : LinearDifference(f, code);
        break;
      case 1:
        result = DifferenceSpeed(f, angular);
        break;
      case 2:
        DifferenceAcceleration(f, angular);
        break;
      default:
        break;
    }
  }
  // The curves are values at every step, even where they are 0.
  return IsCurveFunction(k.NUMANGL6) ? true : result;
}

}  // namespace pendrel
