#pragma once
// Aspect events: an aspect between two objects, each natal or transit, in any
// coordinate the engine knows and optionally in a harmonic chart. The graded
// form weighs the distance from exactness at the evaluated step and tells
// applying from separating; the yes/no form finds the step in which the
// aspect becomes exact. Conjunctions and oppositions in space (coordinate 3)
// are found by the least separation within the step. Midpoint events share
// the search.
#include "astro_events/engine/event_value.h"

namespace pendrel {

// Kind 2 of EventValueAt.
bool AspectEvent(EventContext& ctx);
// Kind 3 of EventValueAt: an aspect of a third object to the midpoint of a
// pair, with the same search, deviation and crossing test, measured from the
// midpoint and with no motion or front/back condition.
bool MidpointEvent(EventContext& ctx);

// The width within which the yes/no aspect kinds look for exactness: the
// program-wide search orb without a harmonic, 120 degrees with one.
double ExactSearchWidth(int harmonic);

}  // namespace pendrel
