#pragma once
// Events that place bodies relative to other bodies on the ecliptic: an
// anchor completing one of the aspect patterns with bodies of a set, a body
// ahead of or behind a reference body within an arc, and a body between two
// others that stand close enough together.
#include <array>

#include "astro_events/engine/event_value.h"
#include "events/tables/aspect_patterns.h"
#include "foundation/chart/object_set.h"

namespace pendrel {

// Kinds 10, 11 and 12 of EventValueAt.
bool PatternEvent(EventContext& ctx);
bool BackFrontEvent(EventContext& ctx);
bool BetweenEvent(EventContext& ctx);

// Longitudes of objects 0..39, 1e10 where missing.
using PatternPositions = std::array<double, 40>;

// The members of `objects` with a position within `orb` of the point.
ObjectSet ObjectsNearPoint(const PatternPositions& positions, const ObjectSet& objects, double orb,
                           double point);
// Adds to `value` the orb weights of every ordered pair (a in q1, b in q2,
// a != b) of members of `objects` whose separation matches the angle within
// the orb; a pair whose weight is no number adds 1.
void PairLinkWeight(const PatternPositions& positions, const ObjectSet& objects, double orb,
                    const ObjectSet& q1, const ObjectSet& q2, double angle, long double& value);
// Whether the bodies of `objects` fill the pattern's further points around
// the anchor at `anchor` within the orb, every pair of neighbouring points
// linked; `value` (set to 0 first) receives the weight of the last link. A
// pattern that is not its own mirror image is also tried mirrored; with two
// further points the two orientations' weights add up.
bool PatternValue(const TAspectPattern& pattern, const PatternPositions& positions,
                  const ObjectSet& objects, double anchor, double orb, long double& value);

}  // namespace pendrel
