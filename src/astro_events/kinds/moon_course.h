#pragma once
// The Moon's course through its current sign: whether it perfects an aspect
// before it leaves the sign (void of course, kind 15) and which aspect it
// perfects first or last on the way (kind 25).
//
// Positions are ecliptic longitudes in degrees at two moments A (now) and B
// (later); the Moon and the aspected points are taken to move linearly
// between them. Aspect numbers are entries of the program-wide aspect table.
#include "astro_events/engine/event_value.h"
#include "astro_kernel/chart/aspect_tests.h"

namespace pendrel {

// The Moon reaches the point before it leaves its sign at A: the Moon starts
// within 30 degrees of the point, meets it at a fraction f >= 0 of the
// interval (by linear extrapolation of their arc, no upper limit), its
// longitude then still lies in its sign at A, and the point's degree within
// its sign is not below the Moon's.
bool MoonPerfectsBeforeSignEnd(double moon_a, double moon_b, double point_a, double point_b);

// The Moon perfects some aspect of the set with the object before it leaves
// its sign: the conjunction (1), the opposition (5) or another angular aspect
// on either side; the mirror and declination aspects (19, 20, 22, 23) and the
// codes of 500 or more are not arcs and are never perfected. A Moon that moves
// more than 30 degrees from A to B always counts as perfecting one: the step
// is too long to decide.
bool MoonAspectsBeforeSignEnd(const AspectSet& aspects, double moon_a, double moon_b,
                              double object_a, double object_b);

// The fraction of the interval A..B (0 at A, 1 at B, larger later) at which
// the Moon next reaches the point; a meeting before A is moved on by one
// revolution of the Moon relative to the point. 1e10 when the arcs do not
// change (no motion to extrapolate).
double MoonAspectTime(double point_a, double point_b, double moon_a, double moon_b);

// What the Moon's aspect sequence is asked to find.
struct MoonAspectQuery {
  int Mode = 0;  // 0 first aspect, 1 last aspect, 2 any aspect before the sign ends
  // Source of the position condition: 0 the chart records, else the blocks.
  int Variant = 0;
  ObjectSet Candidates;        // objects whose aspects are listed (the Moon is never)
  AspectSet CandidateAspects;  // aspects listed (22 and 23 never are)
  ObjectSet RequiredObjects;
  AspectSet RequiredAspects;
  TPositionCondition Condition;  // applied to the found object when used
};

// The records the position condition reads; a missing one counts as a
// record without positions.
struct MoonConditionRecords {
  const TChartRec* Chart = nullptr;
  const TChartRec* NextChart = nullptr;
  const TElementRecord* Bar = nullptr;
  const TElementRecord* NextBar = nullptr;
};

// Lists every aspect that the Moon, moving from A to B, perfects with a
// candidate object before it reaches the next sign, sorted by time; mode 0
// takes the first entry, mode 1 the last, mode 2 the first in time that
// meets the requirements. True when the chosen entry has its object in the
// required objects, its aspect in the required aspects and meets the
// condition; then object and aspect name it. False for an empty list, a Moon
// that is missing at A or B or does not move, and any other mode.
bool MoonAspectBeforeSignEnd(const MoonAspectQuery& query, const LongitudeArray& a,
                             const LongitudeArray& b, const MoonConditionRecords& records,
                             int& object, int& aspect);

// Kind 15: the Moon is void of course (perfects no aspect of the set with an
// object of the set before it leaves its sign).
bool VoidOfCourseValue(EventContext& ctx);
// Kind 25: the first, last or any aspect of the Moon before it leaves its
// sign is a wanted one.
bool MoonAspectOrderValue(EventContext& ctx);

}  // namespace pendrel
