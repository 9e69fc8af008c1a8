/*
 * Decides whether two objects, or an object and a midpoint, stand in a wanted aspect at the
 * evaluated step or become exact before the next one. Both entry points read positions at the
 * previous, evaluated and next step, apply the harmonic, and look for the same aspect at two
 * neighbouring steps. Work.CM selects the form: 0 grades the deviation using the previous and
 * evaluated steps, 1 looks for a sign change of the deviation between the evaluated and next
 * steps. Work holds the search conditions, while findings go into Result and its OutHit, which can
 * be filled even when the answer is false.
 */
#include "astro_events/kinds/aspect_events.h"

#include <algorithm>
#include <cmath>

#include "astro_events/engine/numeric_helpers.h"
#include "astro_kernel/chart/aspect_tests.h"
#include "astro_kernel/chart/midpoints.h"
#include "astro_kernel/chart/orb_settings.h"
#include "astro_kernel/reduction/angle_search.h"
#include "events/records/event_kind.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/time/calendar.h"

namespace pendrel {

namespace {

constexpr int kConjunction = 1;
constexpr int kOpposition = 5;
constexpr int kSphericCode = 3;
constexpr int kLatitudeCode = 4;
// Below this orb the graded form searches in a wider band, so that an aspect
// passed over within one step is still seen.
constexpr double kLeastSearchWidth = 5;

// Codes 9, 11 and 12 are among those refused.
bool SupportedCoordinate(int code) {
  return (code >= 0 && code <= 8) || code == 10 || code == 13;
}

// Index 0 is the previous step, 1 the evaluated and 2 the next; the fourth slot is not loaded.
// Latitudes b go with positions p, and c with q.
struct AspectSteps {
  std::array<double, 4> p{}, q{};    // raw positions of the two objects
  std::array<double, 4> hp{}, hq{};  // harmonic positions
  std::array<double, 4> b{}, c{};    // latitudes, coordinate 3 only
};

// Gives the number of the aspect found, or 0 for none. The second object's position goes first, in
// the same order as in the deviations, so that both agree on direction.
std::uint8_t FindAspect(int aspect, double width, double hq, double hp) {
  return FirstAspectOfSet(AspectSet{aspect}, width, hq, hp);
}

// A conjunction or opposition in space: the least angular separation of the
// two bodies within the step, when both ends lie within the search orb.
bool SphericalAspect(EventContext& ctx, const AspectSteps& s, const StepTimes& times) {
  const HitFields<EventKind::Aspects>& k = *ctx.Work.Fields<EventKind::Aspects>();
  HitFields<EventKind::Aspects>& out = *ctx.Result.OutHit.Fields<EventKind::Aspects>();
  const double window = Orbs().ExactAspectSearchOrb;
  double least = kMissing;
  bool found = false;
  // The conjunction needs only the differences between the bodies at both ends of the step; the
  // opposition needs the full coordinates of each.
  if (k.A2 == kConjunction) {
    found = ClosestApproachWithin(least, window, k.A6, times.Moment, times.At(2),
                                  ArcDifference(s.p[1], s.q[1]), s.c[1] - s.b[1],
                                  ArcDifference(s.p[2], s.q[2]), s.c[2] - s.b[2]);
  } else {
    found = ClosestOppositionWithin(least, window, k.A6, times.Moment, times.At(2), s.p[1], s.b[1],
                                    s.q[1], s.c[1], s.p[2], s.b[2], s.q[2], s.c[2]);
  }
  if (!found) return false;
  // A least separation is neither applying nor separating, so the motion flag is cleared.
  out.A5 = 0;
  out.A2 = k.A2;
  ctx.Result.Value2 = least;
  ctx.Result.Value = OrbEventWeight(least, k.A6);
  return true;
}

}  // namespace

// A harmonic multiplies the motion per step too: 13 degrees at harmonic 5 becomes 65, so a band
// meant for plain positions could miss one end of the step.
double ExactSearchWidth(int harmonic) {
  return harmonic == 1 ? Orbs().ExactAspectSearchOrb : 120;
}

bool AspectEvent(EventContext& ctx) {
  const HitFields<EventKind::Aspects>& k = *ctx.Work.Fields<EventKind::Aspects>();
  HitFields<EventKind::Aspects>& out = *ctx.Result.OutHit.Fields<EventKind::Aspects>();
  const EventCall& call = ctx.Call;
  if (!SupportedCoordinate(k.V7) || (ctx.Work.CM != 0 && ctx.Work.CM != 1)) return false;

  PositionSource first, second;
  PairSources(call, k.A0, k.A3, first, second);
  AspectSteps s;
  // All three steps must be available in either form, even though each form reads only two of
  // them.
  if (!StepPositions(call, first, k.A1, k.V7, s.p, 3) ||
      !StepPositions(call, second, k.A4, k.V7, s.q, 3))
    return false;
  for (std::size_t i = 0; i < 3; ++i) {
    s.hp[i] = HarmonicCoordinate(k.A9, k.V7, s.p[i]);
    s.hq[i] = HarmonicCoordinate(k.A9, k.V7, s.q[i]);
  }
  // Chart moments apply only when both sides are natal; one transit side is enough to use the bar
  // moments.
  const StepTimes times = StepTimesOf(call, first.Natal && second.Natal);

  // This route uses the raw positions and returns before the harmonic, motion and A8 conditions
  // come into play. Other aspects in coordinate 3 go the ordinary way.
  const bool spherical = k.V7 == kSphericCode && (k.A2 == kConjunction || k.A2 == kOpposition);
  if (spherical) {
    if (ctx.Work.CM != 0) return false;
    if (!StepPositions(call, first, k.A1, kLatitudeCode, s.b, 3) ||
        !StepPositions(call, second, k.A4, kLatitudeCode, s.c, 3))
      return false;
    return SphericalAspect(ctx, s, times);
  }

  // Taken from the raw positions at the evaluated step and applied only at the final return. A8 of
  // 0 sets no condition, and a value outside 0..2 matches nothing.
  bool position_ok = true;
  const double ahead = ArcDifference(s.p[1], s.q[1]);
  if (k.A8 == 1)
    position_ok = ahead <= 0;
  else if (k.A8 == 2)
    position_ok = ahead > 0;
  else if (k.A8 != 0)
    position_ok = false;

  const auto deviation = [&](int aspect, std::size_t i) {
    return ArcValueByKind(aspect, s.hq[i], s.hp[i]);
  };

  if (ctx.Work.CM == 0) {
    // Found at the previous and the evaluated step within `width`, and
    // whether the motion is one the event wants.
    std::uint8_t a1 = 0, a2 = 0;
    bool motion_ok = false;
    // Refills a1, a2, out.A5 and motion_ok on each call, so after a second, narrower search they
    // describe that one.
    const auto search = [&](double width) {
      a1 = FindAspect(k.A2, width, s.hq[0], s.hp[0]);
      a2 = FindAspect(k.A2, width, s.hq[1], s.hp[1]);
      if (a2 == 0 || a1 != a2) return false;
      // A shrinking deviation is applying: 3 degrees and then 2. Equal deviations count as
      // separating.
      const bool applying = std::fabs(deviation(a1, 0)) > std::fabs(deviation(a2, 1));
      // Bit 1 of A5 asks for applying and bit 2 for separating. With A5 = 3 an applying pair
      // reports 1 and passes; with A5 = 2 it leaves 0 and fails; A5 = 0 accepts both and reports
      // 0.
      out.A5 = static_cast<std::uint8_t>(k.A5 & (applying ? 1u : 2u));
      motion_ok = k.A5 == 0 || out.A5 != 0;
      return true;
    };
    if (!search(std::max(k.A6, kLeastSearchWidth))) return false;
    if (k.A6 < kLeastSearchWidth) {
      // A narrow orb can be jumped over within one step: exactness passed
      // between the previous and the evaluated step counts in full.
      if (deviation(a1, 0) * deviation(a2, 1) < 0) {
        ctx.Result.Value = 1;
        out.A2 = a2;
        return motion_ok && position_ok;
      }
      // With no passage through exactness the real orb decides, and it must hold at both steps: 3
      // and then 0.5 fails an orb of 1.
      if (!search(k.A6)) return false;
    }
    ctx.Result.Value2 = deviation(a2, 1);
    ctx.Result.Value = OrbEventWeight(deviation(a2, 1), k.A6);
    out.A2 = a2;
    return motion_ok && position_ok;
  }

  const double width = ExactSearchWidth(k.A9);
  const std::uint8_t a2 = FindAspect(k.A2, width, s.hq[1], s.hp[1]);
  const std::uint8_t a3 = FindAspect(k.A2, width, s.hq[2], s.hp[2]);
  if (a3 == 0 || a2 != a3) return false;
  const double d2 = deviation(a2, 1);
  const double d3 = deviation(a3, 2);
  // A change of sign alone is not proof, since the deviation can also flip where the separation
  // folds at a conjunction or opposition; AspectCrossingValid screens those out.
  const bool crossed = d2 * d3 < 0 && AspectCrossingValid(a2, s.hq[1], s.hp[1], s.hq[2], s.hp[2]);
  if (crossed) {
    ctx.Result.Value = 1;
    out.A2 = a3;
    if (call.RefineMoment)
      ctx.Result.OutHit.Moment = CrossingMoment(times.Moment, d2, times.At(2), d3, 0);
  }
  return crossed && position_ok;
}

// Both members of the pair come from one source, chosen by M0, and the third object from its own,
// chosen by M4.
bool MidpointEvent(EventContext& ctx) {
  const HitFields<EventKind::MiddlePoints>& k = *ctx.Work.Fields<EventKind::MiddlePoints>();
  HitFields<EventKind::MiddlePoints>& out = *ctx.Result.OutHit.Fields<EventKind::MiddlePoints>();
  const EventCall& call = ctx.Call;
  if ((k.M7 != 0 && k.M7 != 1 && k.M7 != 2 && k.M7 != 5) || (ctx.Work.CM != 0 && ctx.Work.CM != 1))
    return false;
  PositionSource pair, third;
  PairSources(call, k.M0, k.M4, pair, third);
  std::array<double, 4> p{}, r{}, q{};
  if (!StepPositions(call, pair, k.M1, k.M7, p, 3) ||
      !StepPositions(call, pair, k.M2, k.M7, r, 3) || !StepPositions(call, third, k.M5, k.M7, q, 3))
    return false;
  // The pair's midpoint is taken on the plain positions (negative
  // declinations reduced onto the circle first) and then multiplied.
  std::array<double, 3> mid{}, hq{};
  for (std::size_t i = 0; i < 3; ++i) {
    // Harmonic 1 leaves the scale alone, and FloatMod moves negatives onto the circle: -10 becomes
    // 350.
    const double hp = FloatMod(360, HarmonicCoordinate(1, k.M7, p[i]));
    const double hr = FloatMod(360, HarmonicCoordinate(1, k.M7, r[i]));
    // Order matters: 10 and 100 have the midpoint 55, which harmonic 4 takes to 220, whereas
    // multiplying first would put both at 40 and the midpoint there too.
    mid[i] = HarmonicMidpoint(k.M8, hp, hr);
    hq[i] = FloatMod(360, HarmonicCoordinate(k.M8, k.M7, q[i]));
  }
  // The conjunction of an object with a midpoint of its own pair is no event.
  const auto own_midpoint = [&](int aspect) {
    // M1 and M2 are the same kind of object as M5 only when both sides share a source, so a natal
    // object on a transit pair's midpoint still counts.
    return aspect == kConjunction && k.M0 == k.M4 && (k.M5 == k.M1 || k.M5 == k.M2);
  };
  const auto deviation = [&](int aspect, std::size_t i) {
    return ArcValueByKind(aspect, hq[i], mid[i]);
  };

  if (ctx.Work.CM == 0) {
    // The orb is used as given, without the wider first pass of AspectEvent.
    const std::uint8_t a1 = FindAspect(k.M3, k.M6, hq[0], mid[0]);
    const std::uint8_t a2 = FindAspect(k.M3, k.M6, hq[1], mid[1]);
    if (a2 == 0 || a1 != a2) return false;
    ctx.Result.Value2 = deviation(a2, 1);
    ctx.Result.Value = OrbEventWeight(deviation(a2, 1), k.M6);
    out.M3 = a2;
    return !own_midpoint(a1);
  }

  const double width = ExactSearchWidth(k.M8);
  const std::uint8_t a2 = FindAspect(k.M3, width, hq[1], mid[1]);
  const std::uint8_t a3 = FindAspect(k.M3, width, hq[2], mid[2]);
  if (a3 == 0 || a2 != a3) return false;
  ctx.Result.Value = 1;
  // a2 and a3 are equal here, so both deviations refer to one aspect and their signs can be
  // compared.
  const double d2 = deviation(a3, 1);
  const double d3 = deviation(a3, 2);
  const bool crossed = d2 * d3 < 0 && AspectCrossingValid(a3, hq[1], mid[1], hq[2], mid[2]);
  if (crossed) {
    out.M3 = a3;
    if (call.RefineMoment) {
      const StepTimes times = StepTimesOf(call, k.M0 == 0 && k.M4 == 0);
      ctx.Result.OutHit.Moment = CrossingMoment(times.Moment, d2, times.At(2), d3, 0);
    }
  }
  return crossed && !own_midpoint(a2);
}

}  // namespace pendrel
