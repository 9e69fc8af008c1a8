#pragma once
// Functions of the coordinate difference between two objects, or of one
// object's own coordinate: the difference itself with its sine, cosine and
// triangle waves, its maxima, minima, zero crossings, north and south
// states and excursions beyond the obliquity, and the speed and
// acceleration of the difference with their extremes and stations.
#include "astro_events/engine/event_value.h"

namespace pendrel {

// Kind 31 of EventValueAt.
bool AngleDifferenceValue(EventContext& ctx);

}  // namespace pendrel
