/*
 * Tests how bodies stand to one another at the current step and, for BetweenEvent, how they moved
 * since the previous one. PatternEvent gathers the longitudes of all objects and passes them to
 * PatternValue, which finds the bodies near each expected corner with ObjectsNearPoint and weighs
 * neighbouring corners with PairLinkWeight. A corner without bodies thus shows up as a link of
 * weight 0, and that ends the search in that orientation. BackFrontEvent and BetweenEvent work
 * straight from the signed and shortest arcs.
 */
#include "astro_events/kinds/pattern_events.h"

#include <cmath>

#include "astro_kernel/chart/midpoints.h"
#include "events/records/event_kind.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/real6.h"

namespace pendrel {

namespace {

// Bound for the heliocentric block array. Objects from 15 up have no heliocentric longitude there
// and stay missing, although their geocentric one can be read.
constexpr int kBodies = 15;

bool IsObject(int n) {
  return n >= 0 && n < kChartObjectCount;
}

// Geocentric (0) or heliocentric (1) longitude of one object from the
// evaluated step's chart record (source 0) or astro block; 1e10 otherwise.
double CurrentLongitude(const EventCall& call, std::uint8_t source, int object, int coordinate) {
  if (!IsObject(object)) return kMissing;
  const auto n = static_cast<std::size_t>(object);
  double v = kMissing;
  if (source == 0) {
    if (call.Charts[1] == nullptr) return kMissing;
    if (coordinate == 0) v = call.Charts[1]->GeoLongitude[n];
    if (coordinate == 1) v = call.Charts[1]->HelioLongitude[n];
  } else {
    if (call.Bars[1] == nullptr) return kMissing;
    if (coordinate == 0) v = Real6ToDouble(call.Bars[1]->Longitudes[n]);
    if (coordinate == 1 && object < kBodies)
      v = static_cast<double>(call.Bars[1]->Arrays[kHelioLongitudeArray][n]);
  }
  // Non-finite longitudes are folded into the missing value, so callers can rely on IsMissing
  // alone.
  return std::isfinite(v) ? v : kMissing;
}

// Geocentric longitude of an object at steps 1..3; a natal object moves with
// the chart records only when the other side is natal too.
bool ThreeSteps(const EventCall& call, std::uint8_t source, bool other_natal, int object,
                std::array<double, 4>& out) {
  PositionSource where = SourceOfSelector(source);
  where.Moving = !where.Natal || other_natal;
  return StepPositions(call, where, object, 0, out, 3);
}

}  // namespace

// Nearness is measured round the circle, with the orb itself included: for point 359 and orb 3, a
// body at 1 is 2 degrees away and is taken.
ObjectSet ObjectsNearPoint(const PatternPositions& positions, const ObjectSet& objects, double orb,
                           double point) {
  ObjectSet near;
  for (int i = 0; i < kChartObjectCount; ++i) {
    const double p = positions[static_cast<std::size_t>(i)];
    if (objects.Contains(i) && !IsMissing(p) && ArcDistance(p - point) <= orb) near.Add(i);
  }
  return near;
}

void PairLinkWeight(const PatternPositions& positions, const ObjectSet& objects, double orb,
                    const ObjectSet& q1, const ObjectSet& q2, double angle, long double& value) {
  // The target is folded to the shortest arc because the measured separation is one too: an angle
  // of 240 is compared as 120.
  const double expected = ArcDistance(angle);
  for (int a = 0; a < kChartObjectCount; ++a) {
    const double pa = positions[static_cast<std::size_t>(a)];
    if (!objects.Contains(a) || !q1.Contains(a) || IsMissing(pa)) continue;
    for (int b = 0; b < kChartObjectCount; ++b) {
      const double pb = positions[static_cast<std::size_t>(b)];
      // With a wide orb one object can lie near both corners, and it must not be linked with
      // itself.
      if (b == a || !objects.Contains(b) || !q2.Contains(b) || IsMissing(pb)) continue;
      // For bodies at 10 and 128 and an angle of 120 the mismatch is 118 - 120 = -2, which an orb
      // of 3 accepts.
      const double mismatch = ArcDistance(pa - pb) - expected;
      if (std::fabs(mismatch) > orb) continue;
      const double w = OrbEventWeight(mismatch, orb);
      value += std::isfinite(w) ? w : 1;
    }
  }
}

// Corner i lies at the anchor plus or minus the i-th angle. With anchor 350 and angles 120 and 240
// the corners are 110 and 230, and mirrored they are 230 and 110. A link joins corners i and i + 1
// and counts as found when its summed weight is not 0.
bool PatternValue(const TAspectPattern& pattern, const PatternPositions& positions,
                  const ObjectSet& objects, double anchor, double orb, long double& value) {
  value = 0;
  const int c = pattern.PointCount;
  if (c < 2 || c > kAspectPatternMaxPoints) return false;
  const auto angle = [&](int i) { return pattern.Angles[static_cast<std::size_t>(i - 1)]; };
  const auto corner = [&](int i, int orientation) {
    return ObjectsNearPoint(positions, objects, orb,
                            FloatMod(360, anchor + orientation * angle(i)));
  };
  const auto link = [&](int i, int orientation, long double& v) {
    PairLinkWeight(positions, objects, orb, corner(i, orientation), corner(i + 1, orientation),
                   angle(i + 1) - angle(i), v);
  };

  if (pattern.Symmetric == 1) {
    bool found = true;
    for (int i = 1; i < c && found; ++i) {
      // Cleared for each link; otherwise the weight of an earlier link would make a later empty
      // one look found.
      value = 0;
      link(i, 1, value);
      found = value != 0;
    }
    return found;
  }
  if (pattern.Symmetric != 0) return false;

  link(1, 1, value);
  if (value != 0 && c == 3) {
    // Clearing here also prepares the mirrored try: if the second link fails, value is 0 again and
    // the first link's weight does not carry over.
    value = 0;
    link(2, 1, value);
    if (value != 0) return true;
  }
  // The mirrored orientation adds to what the first one weighed, so a
  // two-point pattern found both ways counts both.
  link(1, -1, value);
  if (value == 0) return false;
  if (c != 3) return true;
  value = 0;
  link(2, -1, value);
  return value != 0;
}

bool PatternEvent(EventContext& ctx) {
  const HitFields<EventKind::PlanetaryPatterns>& k =
      *ctx.Work.Fields<EventKind::PlanetaryPatterns>();
  const EventCall& call = ctx.Call;
  const TAspectPattern* pattern = AspectPatternByNumber(k.F5);
  if (pattern == nullptr || (k.F7 != 0 && k.F7 != 1)) return false;
  // The anchor and the set have separate sources, F1 and F3, but share the coordinate F7.
  const double anchor = CurrentLongitude(call, k.F1, k.F2, k.F7);
  if (IsMissing(anchor)) return false;
  PatternPositions positions{};
  for (int i = 0; i < kChartObjectCount; ++i)
    positions[static_cast<std::size_t>(i)] = CurrentLongitude(call, k.F3, i, k.F7);
  long double value = 0;
  const bool holds = PatternValue(*pattern, positions, k.F4, anchor, k.F6, value);
  ctx.Result.Value = value;
  return holds;
}

bool BackFrontEvent(EventContext& ctx) {
  const HitFields<EventKind::BackFront>& k = *ctx.Work.Fields<EventKind::BackFront>();
  const double body = CurrentLongitude(ctx.Call, k.LR1, k.LR2, 0);
  const double reference = CurrentLongitude(ctx.Call, k.LR3, k.LR4, 0);
  if (IsMissing(body) || IsMissing(reference)) return false;
  const double d = ArcDifference(body, reference);
  if (std::fabs(d) >= k.LR6) return false;
  // The difference is negative when the body is further along: body 20 against reference 10 gives
  // -10. Equal longitudes count as ahead.
  if (k.LR5 == 0) return d <= 0;  // the body ahead of the reference
  if (k.LR5 == 1) return d > 0;
  return false;
}

bool BetweenEvent(EventContext& ctx) {
  const HitFields<EventKind::Between>& k = *ctx.Work.Fields<EventKind::Between>();
  // The natal state of one side decides whether the other, if natal, moves with the chart records;
  // both outer bodies share the selector BT3.
  const bool a_natal = k.BT1 == 0;
  const bool bc_natal = k.BT3 == 0;
  std::array<double, 4> a{}, b{}, c{};
  if (!ThreeSteps(ctx.Call, k.BT1, bc_natal, k.BT2, a) ||
      !ThreeSteps(ctx.Call, k.BT3, a_natal, k.BT4, b) ||
      !ThreeSteps(ctx.Call, k.BT3, a_natal, k.BT5, c))
    return false;
  const double width = std::fabs(ArcDifference(c[1], b[1]));
  // Tested in both directions, so it does not matter which outer body comes first in the zodiac.
  const bool between = IsBetweenArc(b[1], a[1], c[1]) || IsBetweenArc(c[1], a[1], b[1]);
  if (!between || !(width < k.BT6)) return false;
  // 1 at the midpoint of the two, 0.5 at either of them.
  if (width > 0) {
    // With the outer bodies at 10 and 30 and a at 20, off is 0 and the value 1; with a at 10 it is
    // (20 - 10) / 20 = 0.5. A width of 0 skips this and avoids the division.
    const double off = std::fabs(ArcValueByKind(1, Midpoint(c[1], b[1]), a[1]));
    ctx.Result.Value = (width - off) / width;
  }
  if (k.BT7 == 0) return true;
  // Distances are compared between the previous and the current step, with both bodies free to
  // move. An unchanged distance counts as not nearing, so BT7 2 accepts it.
  const bool nearing_b = ArcDistance(a[0] - b[0]) > ArcDistance(a[1] - b[1]);
  const bool nearing_c = ArcDistance(a[0] - c[0]) > ArcDistance(a[1] - c[1]);
  switch (k.BT7) {
    case 1:
      return nearing_b && nearing_c;
    case 2:
      return !nearing_b && !nearing_c;
    case 3:
      return nearing_b && !nearing_c;
    case 4:
      return nearing_c && !nearing_b;
    default:
      return true;
  }
}

}  // namespace pendrel
