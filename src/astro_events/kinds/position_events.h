#pragma once
// Position range and phase events: a coordinate of an object inside a range
// of degrees (counted in one sign or absolute) or crossing one degree, and
// the Moon or a planet in one of the eight 45-degree phases of its cycle with
// the Sun and in one of the three thirds of that phase.
#include "astro_events/engine/event_value.h"

namespace pendrel {

// Kind 4 of EventValueAt.
bool PositionEvent(EventContext& ctx);
// Kind 7 of EventValueAt.
bool PhaseEvent(EventContext& ctx);

}  // namespace pendrel
