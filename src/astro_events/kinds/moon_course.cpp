/*
 * Works out where the Moon, moving linearly from A to B, meets other objects' aspect points and
 * whether that happens inside its present sign. VoidOfCourseValue tests one object at a time
 * through MoonAspectsBeforeSignEnd and MoonPerfectsBeforeSignEnd, and a single hit ends the void.
 * MoonAspectOrderValue instead fills a query, and MoonAspectBeforeSignEnd collects the meeting
 * times from MoonAspectTime, sorts them and picks one. Both entry points take steps 1 and 2 of the
 * call as A and B. The first path judges the sign's end by the Moon's sign at the meeting, the
 * second by comparing time fractions.
 */
#include "astro_events/kinds/moon_course.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "events/records/event_kind.h"
#include "events/records/position_conditions.h"
#include "foundation/chart/aspect_table.h"
#include "foundation/chart/zodiac.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"

namespace pendrel {

namespace {

constexpr int kMoon = 1;
// These two have one point on the circle each, since +180 and -180 coincide, so they are tested
// once while other aspects are tested on both sides.
constexpr int kConjunction = 1;
constexpr int kOpposition = 5;

// Aspect angles that are arcs; the table's codes for the mirror and
// declination aspects start at 500.
bool IsArcAngle(double angle) {
  return angle < 500;
}

bool MirrorOrDeclination(int aspect) {
  return aspect == kAspectAntiscion || aspect == kAspectContraAntiscion ||
         aspect == kAspectParallel || aspect == kAspectContraParallel;
}

double Shifted(double longitude, double angle) {
  return FloatMod(360, longitude + angle);
}

// Time is a fraction of the interval A..B, not a calendar moment.
struct ListedAspect {
  double Time;
  int Object;
  int Aspect;
};

}  // namespace

bool MoonPerfectsBeforeSignEnd(double moon_a, double moon_b, double point_a, double point_b) {
  const double d_a = ArcDifference(moon_a, point_a);
  if (std::fabs(d_a) > 30) return false;
  const double d_b = ArcDifference(moon_b, point_b);
  // The arc is the known quantity and time the result, read where the arc is 0. Arcs of 10 and -2
  // degrees give f = 10/12, about 0.83; arcs of 10 and 4 give 10/6, about 1.67, a meeting after B
  // that still counts.
  const double f = LinearInterpolate(0, 1, d_a, d_b, 0);
  // A negative fraction means that the gap is widening and the meeting lies before A.
  if (f < 0) return false;
  // The Moon is carried along its own shorter arc to the meeting. From 25 to 37 degrees with f =
  // 0.5 it stands at 31, already in the next sign, so the aspect comes too late.
  const double at_meeting = FloatMod(360, moon_a + f * ArcDifference(moon_a, moon_b));
  if (SignNumber(at_meeting) != SignNumber(moon_a)) return false;
  // Degrees are compared within each sign, whichever sign the point is in, and equality passes: a
  // Moon at 42 and a point at 45 compare as 12 and 15.
  return FloatMod(30, point_a) >= FloatMod(30, moon_a);
}

bool MoonAspectsBeforeSignEnd(const AspectSet& aspects, double moon_a, double moon_b,
                              double object_a, double object_b) {
  // This comes before any look at the set, so even an empty set gives true for so long a step.
  if (std::fabs(ArcDifference(moon_a, moon_b)) > 30) return true;
  if (aspects.Contains(kConjunction) &&
      MoonPerfectsBeforeSignEnd(moon_a, moon_b, object_a, object_b))
    return true;
  if (aspects.Contains(kOpposition) &&
      MoonPerfectsBeforeSignEnd(moon_a, moon_b, Shifted(object_a, 180), Shifted(object_b, 180)))
    return true;
  const int count = AspectsInUse();
  for (int k = 2; k <= count; ++k) {
    if (k == kOpposition || MirrorOrDeclination(k) || !aspects.Contains(k)) continue;
    const double angle = AspectTable()[k].Angle;
    // Shifted would wrap a code of 500 into an ordinary arc of 140 degrees, so codes have to be
    // dropped before it is called.
    if (!IsArcAngle(angle)) continue;
    if (MoonPerfectsBeforeSignEnd(moon_a, moon_b, Shifted(object_a, angle),
                                  Shifted(object_b, angle)) ||
        MoonPerfectsBeforeSignEnd(moon_a, moon_b, Shifted(object_a, -angle),
                                  Shifted(object_b, -angle)))
      return true;
  }
  return false;
}

double MoonAspectTime(double point_a, double point_b, double moon_a, double moon_b) {
  const double d_a = ArcDifference(moon_a, point_a);
  const double d_b = ArcDifference(moon_b, point_b);
  // Equal arcs at A and B mean no relative motion, hence no time to extrapolate.
  if (ArcDifference(d_a, d_b) == 0) return kMissing;
  double f = InterpolateTimeOfAngle(0, 1, d_a, d_b, 0);
  if (f < 0) {
    const double relative =
        std::fabs(ArcDifference(FloatMod(360, point_a - moon_a), FloatMod(360, point_b - moon_b)));
    if (relative == 0) return kMissing;
    // One revolution relative to the point takes 360 / relative intervals. With a gap changing by
    // 12 degrees per interval, f = -0.5 becomes -0.5 + 30 = 29.5.
    f += 360 / relative;
  }
  return std::isfinite(f) ? f : kMissing;
}

bool MoonAspectBeforeSignEnd(const MoonAspectQuery& query, const LongitudeArray& a,
                             const LongitudeArray& b, const MoonConditionRecords& records,
                             int& object, int& aspect) {
  const double moon_a = a[kMoon];
  const double moon_b = b[kMoon];
  // A Moon that stands still would also leave no motion from which to time the sign's end.
  if (IsMissing(moon_a) || IsMissing(moon_b) || moon_a == moon_b) return false;
  if (query.Mode < 0 || query.Mode > 2) return false;

  // Signs count from 1, and the modulo leads from sign 12 back to sign 1 at 0 degrees. A Moon at
  // 75 is in sign 3, so the boundary is 90; moving to 87 by B, it gets there at 15/12 = 1.25.
  const int next_sign = SignNumber(moon_a) % 12 + 1;
  const double sign_end = InterpolateTimeOfAngle(0, 1, moon_a, moon_b, (next_sign - 1) * 30.0);

  std::vector<ListedAspect> list;
  const int count = AspectsInUse();
  for (int j = 0; j < kChartObjectCount; ++j) {
    const auto n = static_cast<std::size_t>(j);
    if (j == kMoon || !query.Candidates.Contains(j) || IsMissing(a[n]) || IsMissing(b[n])) continue;
    for (int k = 1; k <= count; ++k) {
      if (k == kAspectParallel || k == kAspectContraParallel || !query.CandidateAspects.Contains(k))
        continue;
      const double angle = AspectTable()[k].Angle;
      if (!IsArcAngle(angle)) continue;
      const auto add = [&](double shift) {
        const double f = MoonAspectTime(Shifted(a[n], shift), Shifted(b[n], shift), moon_a, moon_b);
        // The comparison is strict: a meeting exactly on the boundary no longer belongs to this
        // sign.
        if (!IsMissing(f) && f < sign_end) list.push_back({f, j, k});
      };
      add(angle);
      if (k != kConjunction && k != kOpposition) add(-angle);
    }
  }
  if (list.empty()) return false;
  // Stability matters for equal times: they keep the order of object, then aspect number, which
  // settles which entry is first or last.
  std::stable_sort(list.begin(), list.end(),
                   [](const ListedAspect& x, const ListedAspect& y) { return x.Time < y.Time; });

  // The references below may bind to these blanks, so both must live until the function ends.
  TChartRec blank_chart;
  TElementRecord blank_bar;
  ClearElementRecord(blank_bar);
  const TChartRec& chart = records.Chart ? *records.Chart : blank_chart;
  const TChartRec& next_chart = records.NextChart ? *records.NextChart : blank_chart;
  const TElementRecord& bar = records.Bar ? *records.Bar : blank_bar;
  const TElementRecord& next_bar = records.NextBar ? *records.NextBar : blank_bar;
  const bool conditioned = PositionConditionUsed(query.Condition);
  // An empty required set lets nothing pass. The position condition is evaluated last, and only
  // when one is set.
  const auto passes = [&](const ListedAspect& entry) {
    return query.RequiredObjects.Contains(entry.Object) &&
           query.RequiredAspects.Contains(entry.Aspect) &&
           (!conditioned || PositionConditionHolds(entry.Object, query.Variant, query.Condition,
                                                   chart, next_chart, bar, next_bar, 0));
  };
  // Returns true so that it can end a condition chain; object and aspect stay untouched when no
  // entry is chosen.
  const auto choose = [&](const ListedAspect& entry) {
    object = entry.Object;
    aspect = entry.Aspect;
    return true;
  };
  // Modes 0 and 1 test a single entry: if the first or last aspect fails the requirements, the
  // search does not move on to its neighbour. The default branch is mode 2, as other values were
  // turned away above.
  switch (query.Mode) {
    case 0:
      return passes(list.front()) && choose(list.front());
    case 1:
      return passes(list.back()) && choose(list.back());
    default:
      for (const ListedAspect& entry : list)
        if (passes(entry)) return choose(entry);
      return false;
  }
}

bool VoidOfCourseValue(EventContext& ctx) {
  const auto* fields = ctx.Work.Fields<EventKind::VoidOfCourse>();
  if (fields == nullptr) return false;
  // Only the chart records (0) and the astro blocks (1) are sources; with any
  // other source nothing is looked at and the Moon counts as void.
  if (fields->VC0 != 0 && fields->VC0 != 1) return true;
  LongitudeArray now, next;
  const bool natal = fields->VC0 == 0;
  if (!StepLongitudes(ctx.Call, natal, 1, now) || !StepLongitudes(ctx.Call, natal, 2, next))
    return false;
  // Without the Moon's course there is nothing to call void.
  if (IsMissing(now[kMoon]) || IsMissing(next[kMoon])) return false;
  for (int j = 0; j < kChartObjectCount; ++j) {
    const auto n = static_cast<std::size_t>(j);
    if (j == kMoon || !fields->VC1.Contains(j)) continue;
    // An object without positions cannot end the void.
    if (IsMissing(now[n]) || IsMissing(next[n])) continue;
    if (MoonAspectsBeforeSignEnd(fields->VC2, now[kMoon], next[kMoon], now[n], next[n]))
      return false;
  }
  // Also reached when the set names no object or none of them has positions; the Moon then counts
  // as void.
  return true;
}

bool MoonAspectOrderValue(EventContext& ctx) {
  const auto* fields = ctx.Work.Fields<EventKind::FirstLastMoonAspect>();
  if (fields == nullptr) return false;
  const bool natal = fields->MA1 == 0;
  LongitudeArray now, next;
  if (!StepLongitudes(ctx.Call, natal, 1, now) || !StepLongitudes(ctx.Call, natal, 2, next))
    return false;
  // The cusps and the points that stand still in a chart keep their place.
  for (int n : {18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 35, 36, 38, 39})
    next[static_cast<std::size_t>(n)] = now[static_cast<std::size_t>(n)];

  MoonAspectQuery query;
  query.Mode = fields->MA2;
  query.Variant = fields->MA1;
  // The chosen entry always comes from these candidates, so a required object outside MA3A or
  // 0..9, or a required aspect outside 1..5, can never match.
  query.Candidates = fields->MA3A & ObjectSet::Range(0, 9);
  query.CandidateAspects = ObjectSet::Range(1, 5);
  query.RequiredObjects = fields->MA3;
  query.RequiredAspects = fields->MA5;
  query.Condition = fields->MA4;
  const MoonConditionRecords records{ctx.Call.Charts[1], ctx.Call.Charts[2], ctx.Call.Bars[1],
                                     ctx.Call.Bars[2]};
  int object = 0, aspect = 0;
  if (!MoonAspectBeforeSignEnd(query, now, next, records, object, aspect)) return false;
  // The hit is narrowed to the one object and aspect found, replacing the wanted sets.
  if (auto* out = ctx.Result.OutHit.Fields<EventKind::FirstLastMoonAspect>()) {
    out->MA3 = ObjectSet{object};
    out->MA5 = ObjectSet{aspect};
  }
  return true;
}

}  // namespace pendrel
