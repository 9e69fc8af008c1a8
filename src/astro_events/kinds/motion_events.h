#pragma once
// Motion events: the direction, speed class and speed trend of one object
// with its stations and speed extremes, an object's daily speed in a range or
// crossing a value, and the same for the rate at which the angle between two
// objects changes. Motion is measured as signed shorter arcs between
// consecutive steps, so it runs across 0 and 360 degrees.
#include "astro_events/engine/event_value.h"

namespace pendrel {

// Kind 1 of EventValueAt.
bool DirectionEvent(EventContext& ctx);
// Kind 5 of EventValueAt.
bool SpeedEvent(EventContext& ctx);
// Kind 6 of EventValueAt.
bool SpeedDifferenceEvent(EventContext& ctx);

}  // namespace pendrel
