#pragma once
// Kind 47: the close approach of two objects in longitude and latitude, in
// which one body can cover the other. The bar from t0 (the current block) to
// t1 (the next) is cut into sub-steps, from one before the bar for a yes/no
// event, the separation of the two followed through them by linear
// interpolation of the blocks' longitudes and latitudes, and the smallest
// decides: a graded event gives the orb weight of the closest separation
// (the program's kernel, the separation its distance), a yes/no event occurs
// only when that minimum lies inside the list, at the moment of the vertex
// of the parabola through the sub-steps around it.
//
// Positions come from the previous, current and next blocks (objects 0..14
// have latitudes); moments are Julian centuries; 1e10 is no value.
#include <cstdint>

#include "astro_events/engine/event_value.h"

namespace pendrel {

// The value of the event for the objects a and b at the current block, and
// for an occurrence its moment; 1e10 when it does not occur: a position
// missing in any of the three blocks, the two more than 30 degrees apart in
// longitude at the current block, an orb of 0 or less, or a state flag other
// than 0 and 1.
long double OccultationValue(int a, int b, const TElementRecord& previous, double orb,
                             const TElementRecord& current, const TElementRecord& next,
                             std::uint8_t state, double t0, double t1, double& moment);

// arccos(cos(l2 - l1) cos(b2 - b1)) in degrees: the separation of two points
// of the ecliptic sphere taken as for small latitudes, so that equal
// latitudes give the longitude gap.
double EclipticSeparation(double l1, double b1, double l2, double b2);

// The moment of the vertex of the parabola through three equally spaced
// samples of the separation.
double ClosestApproachTime(double ta, double tb, double tc, double sa, double sb, double sc);

// The kind in EventValueAt: the value and, for an occurrence, the moment.
bool OccultationEvent(EventContext& ctx);

}  // namespace pendrel
